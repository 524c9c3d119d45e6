// The main window itself: its layout, access keys, the start message, the close box and the
// controls as the decisions see them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <map>

#include "platform/core/scripted_ui.h"
#include "platform/qt/controls.h"
#include "platform/qt/qt_text.h"
#include "testing/temp_dir.h"
#include "testing/window_checks.h"
#include "skedit10/forms/frmAGXmain.h"
#include "skedit10/tests/main_fixture.h"
#include "skedit10/tests/window_fixture.h"

namespace {

using plat::qt::fromQ;
using skedit10::Ctl;

using Window = skedit10test::MainWindowFixture;

TEST(MainWindowForm, FitsTheScreenWithUniqueAccessKeys) {
  Window t;
  EXPECT_EQ(fromQ(t.w.windowTitle()), "AGX File Editor (version 10.00)");
  EXPECT_TRUE(plat::qt::test::fitsScreen(t.w));
  EXPECT_LE(t.w.width(), 1366);
  // Leaves 60 pixels of a 768 pixel high screen free, so the window may be at most 708 high.
  EXPECT_LE(t.w.height(), 768 - 60);
  EXPECT_EQ(plat::qt::test::problemsOf({&t.w}), "");
  t.nameFileWithHeader();
  // Checked a second time because naming a file and entering its header puts the window in another
  // state, which must be free of problems as well.
  EXPECT_EQ(plat::qt::test::problemsOf({&t.w}), "") << "a file named, its header entered";
}

TEST(MainWindowForm, OpeningTheFileMenuHidesTheStartMessage) {
  Window t;
  // Qt reports a child widget as visible only once its window is shown, so without this call the
  // first check would fail.
  t.w.show();
  EXPECT_TRUE(t.w.lblStartMsg->isVisible());
  // Qt sends this signal just before a menu opens; emitting it runs the connected code without
  // popping up a real menu.
  emit t.w.mnufile->aboutToShow();
  EXPECT_FALSE(t.w.lblStartMsg->isVisible());
  EXPECT_FALSE(t.w.Line3->isVisible());
}

TEST(MainWindowForm, TheCloseBoxRunsExit) {
  Window t;
  t.w.show();
  // An unsaved file is what makes Exit ask "Save file first?".
  t.st.Session.FileSaved = 0;
  t.ui.answerMessage(plat::Answer::Cancel);
  // close() returns false when the close event is ignored, which is how Cancel has to reach Qt to
  // keep the window open.
  EXPECT_FALSE(t.w.close());
  EXPECT_TRUE(t.w.isVisible());
  EXPECT_FALSE(t.w.programEnded());
  EXPECT_EQ(t.ui.lastMessage()->text, "Save file first?");

  bool ended = false;
  // Connected after the cancelled attempt, so the flag can be set only by the second close.
  QObject::connect(&t.w, &skedit10::frmAGXmain::programEnd, [&] { ended = true; });
  t.ui.answerMessage(plat::Answer::No);
  EXPECT_TRUE(t.w.close());
  EXPECT_TRUE(ended);
}

TEST(MainWindowForm, ControlsAsTheDecisionsSeeThem) {
  Window t;
  // The window is driven through the interface the decisions use, while the checks read the
  // widgets themselves, so both sides of the mapping are covered.
  skedit10::MainView& v = t.w;
  v.setText(Ctl::txtDoc, "one\r\ntwo\r\n");
  EXPECT_EQ(fromQ(t.w.txtDoc->toPlainText()), "one\ntwo\n");
  // The edit box keeps plain \n line ends; the view has to turn them back into \r\n, or the text
  // would change on each pass.
  EXPECT_EQ(v.text(Ctl::txtDoc), "one\r\ntwo\r\n");
  v.setText(skedit10::regionBox(9), "5");
  EXPECT_EQ(fromQ(t.w.txtRegionProb->at(9)->text()), "5");
  v.setValue(skedit10::popBox(5), true);
  EXPECT_EQ(t.w.chkPop->at(5)->value(), 1);
  v.setValue(Ctl::optSAModel2, true);
  // The two model options exclude each other, so choosing the second must clear the first.
  EXPECT_FALSE(v.value(Ctl::optSAModel1));
  v.setEnabled(Ctl::mnuAppScenPA, false);
  EXPECT_FALSE(t.w.mnuAppScenPA->isEnabled());
  v.setText(Ctl::lblOral, " X");
  EXPECT_EQ(fromQ(t.w.lblOral->text()), " X");
  v.setText(Ctl::cmbTreatment, "Pet");
  EXPECT_EQ(v.text(Ctl::cmbTreatment), "Pet");
  // The file's name and folder show readable and read back as set (the file system's
  // bytes); the scenario's texts stay Latin-1.
  for (const auto& [path, label] : {std::pair{Ctl::lblFileName2, t.w.lblFileName2}, {Ctl::lblPath2, t.w.lblPath2}}) {
    // The typographic apostrophe has no Latin-1 code and the accents take two bytes in UTF-8, so a
    // wrong conversion would show. The trailing blank must survive too.
    const std::string folder = "/home/José/Données d’été v1.2 ";
    v.setText(path, folder);
    EXPECT_EQ(label->text(), QString::fromUtf8(folder));
    EXPECT_EQ(v.text(path), folder);
  }
  // The single byte E9 is é in Latin-1 but is not valid UTF-8 by itself, so treating this text
  // like the paths above would spoil it.
  v.setText(Ctl::txtChemName, "Caf\xE9ine");
  EXPECT_EQ(t.w.txtChemName->text(), QString::fromLatin1("Caf\xE9ine"));
  EXPECT_EQ(v.text(Ctl::txtChemName), "Caf\xE9ine");
}

}  // namespace
