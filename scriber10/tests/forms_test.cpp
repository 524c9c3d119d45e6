// The documenter's window: start-up, designation states, the guards of a run, Generate
// Report's checks and Exit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <memory>

#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/qt/qt_text.h"
#include "testing/temp_dir.h"
#include "testing/window_checks.h"
#include "scriber10/forms/frmScriber.h"

namespace scriber10 {
namespace {

using plat::Answer;
using plat::qt::fromQ;

// Each test gets its own temporary folder as the current folder, a scripted Ui that answers
// dialogs and records messages, and a state the window works on directly. A test drives the window
// through its controls and reads the outcome from them, from ui and from s; setting BusyFlag or
// reading FileTypeCode here works because s is shared with the window, not copied.
class Window : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(plat::setCurrentFolder(dir.path())); }
  // Runs before the members are destroyed, so the process has left the temporary folder when dir
  // goes.
  void TearDown() override { plat::setCurrentFolder(oldFolder); }
  // Puts a set-up file naming the temporary folder, with its closing slash, where the window looks
  // at start-up. A test of a failing start-up must build the window itself instead.
  std::unique_ptr<frmScriber> load() {
    dir.write("setuptolv.txt", "\"" + dir.path() + "/\",1\r\n");
    auto w = std::make_unique<frmScriber>(s, ui);
    w->load();
    return w;
  }
  // isHidden() tells whether a control was hidden explicitly. isVisible() would be false for the
  // controls until the window itself is shown, which several tests never do.
  static bool shown(QWidget* w) { return !w->isHidden(); }

  // Read while the fixture is constructed, before SetUp changes the folder.
  std::string oldFolder = plat::currentFolder();
  plat::testing::TempDir dir{"scriber10"};
  ScriberState s;
  plat::ScriptedUi ui;
};

TEST_F(Window, WithoutSetUpFileTheProgramEnds) {
  auto w = std::make_unique<frmScriber>(s, ui);
  w->load();
  EXPECT_FALSE(w->started());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.lastMessage()->title, "Sorry!");
}

TEST_F(Window, StartUpState) {
  auto w = load();
  ASSERT_TRUE(w->started());
  EXPECT_EQ(fromQ(w->windowTitle()), "Scriber Residue Distribution File Documentation Utility, Version 10.00");
  EXPECT_TRUE(w->optScreen->value());
  EXPECT_TRUE(w->optSingleRDF->value());
  for (QWidget* c : {static_cast<QWidget*>(w->cmdGenReport), static_cast<QWidget*>(w->cmdDistribution),
                     static_cast<QWidget*>(w->lblFiletoDocument), static_cast<QWidget*>(w->lblSaveFile),
                     static_cast<QWidget*>(w->cmdSaveFile), static_cast<QWidget*>(w->optEDFinAGX),
                     static_cast<QWidget*>(w->lblprogress)})
    EXPECT_FALSE(shown(c)) << fromQ(c->objectName());
  EXPECT_EQ(plat::qt::controlText(w->lblDefaultPath), dir.path() + "/");
  // The frame's size is settled once the window has been shown and its events handled; the window,
  // frame included, has to fit 1366 by 768 pixels.
  w->show();
  QApplication::processEvents();
  EXPECT_LE(w->frameGeometry().width(), 1366);
  EXPECT_LE(w->frameGeometry().height(), 768);
  EXPECT_EQ(plat::qt::test::problemsOf({w.get()}), "");

  w->optFile->setValue(true);
  EXPECT_TRUE(shown(w->cmdSaveFile));
  EXPECT_TRUE(shown(w->lblFileName));
  w->optPrinter->setValue(true);
  EXPECT_FALSE(shown(w->cmdSaveFile));
  EXPECT_EQ(w->destination(), kToPrinter);
}

TEST_F(Window, DesignationStates) {
  auto w = load();
  const std::string rdf = dir.write("a.rdf", "1\r\n");
  // Scripted before the click, because the click opens the dialog and takes its answer at once.
  ui.answerFile(rdf);
  w->cmdSelectFile->click();
  EXPECT_TRUE(shown(w->cmdGenReport));
  EXPECT_TRUE(shown(w->cmdDistribution));
  EXPECT_EQ(plat::qt::controlText(w->lblFiletoDocument), rdf);
  // A cancelled single-file dialog: nothing designated.
  ui.answerFile(std::nullopt);
  w->cmdSelectFile->click();
  EXPECT_FALSE(shown(w->cmdGenReport));
  EXPECT_FALSE(shown(w->cmdDistribution));
  EXPECT_FALSE(shown(w->lblFiletoDocument));
  EXPECT_EQ(fromQ(w->lblFiletoDocument->text()), "");

  // A list source: Generate Report only; a cancelled dialog keeps it.
  const std::string r10 = dir.write("b.R10", "x");
  w->optRDFinR08->setValue(true);
  // The file holds a single letter, yet it is accepted: designating a list source does not require
  // a readable list.
  ui.answerFile(r10);
  w->cmdSelectFile->click();
  EXPECT_TRUE(shown(w->cmdGenReport));
  EXPECT_FALSE(shown(w->cmdDistribution));
  ui.answerFile(std::nullopt);
  w->cmdSelectFile->click();
  EXPECT_TRUE(shown(w->cmdGenReport));
  EXPECT_EQ(plat::qt::controlText(w->lblFiletoDocument), r10);
  // With a file designated and the report going to a file the window still shows whole.
  w->optFile->setValue(true);
  EXPECT_EQ(plat::qt::test::problemsOf({w.get()}), "");

  // Options: the designation goes; CDF in AGX also hides "Current file:".
  EXPECT_TRUE(shown(w->lblCurrent));
  w->optRDFinAGX->setValue(true);
  EXPECT_TRUE(shown(w->lblCurrent));
  EXPECT_FALSE(shown(w->cmdGenReport));
  w->optCDFinAGX->setValue(true);
  EXPECT_FALSE(shown(w->lblCurrent));
  EXPECT_EQ(s.FileTypeCode, kCdfInAgx);
  EXPECT_EQ(s.DistributionKind, "CDF");
  EXPECT_EQ(ui.unexpectedCalls(), 0);
}

TEST_F(Window, GenerateReportNeedsADesignation) {
  auto w = load();
  // The button is hidden until a file is designated, so the handler is called directly; its own
  // check has to hold whether or not the button shows.
  w->cmdGenReport_Click();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.lastMessage()->text, "You have not designated a file to document.");
  EXPECT_EQ(ui.lastMessage()->title, "Scriber");
  EXPECT_EQ(ui.lastMessage()->icon, plat::Icon::Critical);
}

TEST_F(Window, GenerateReportDocumentsTheFile) {
  auto w = load();
  // Four header lines, then the one value 1.
  const std::string rdf = dir.write("a.rdf", "' x\r\n'\r\n'\r\n'\r\n1\r\n");
  ui.answerFile(rdf);
  w->cmdSelectFile->click();
  w->cmdGenReport->click();
  ASSERT_NE(ui.lastShownText(), nullptr);
  EXPECT_EQ(ui.lastShownText()->title, "RDF file documentation");
  // Showing a report on the screen also leaves a work file, here in the temporary folder.
  EXPECT_TRUE(dir.exists("temprdf.fil"));
  w->cmdDistribution->click();
  EXPECT_EQ(ui.lastShownText()->title, "RDF file distribution");
  EXPECT_EQ(s.BusyFlag, 0);
}

// While a run is under way the buttons that start one do nothing.
TEST_F(Window, BusyRunIgnoresTheButtons) {
  auto w = load();
  const std::string rdf = dir.write("a.rdf", "1\r\n");
  ui.answerFile(rdf);
  w->cmdSelectFile->click();
  // Forgets the dialog of the designation, so that the empty call list below covers the four
  // clicks alone.
  ui.clearCalls();
  s.BusyFlag = 1;
  w->optFile->setValue(true);
  for (QPushButton* b : {w->cmdSelectFile, w->cmdGenReport, w->cmdDistribution, w->cmdSaveFile}) b->click();
  EXPECT_TRUE(ui.calls().empty());
  // Exit during a run ends nothing at once: the run stops at its next progress point.
  w->cmdExit->click();
  EXPECT_EQ(ui.viewerUnloads(), 0);
  s.BusyFlag = 0;
}

TEST_F(Window, ExitClosesTheReportViewer) {
  auto w = load();
  // A top-level window counts as hidden until it is first shown, so without this the last check
  // would pass whatever Exit did.
  w->show();
  w->cmdExit->click();
  EXPECT_EQ(ui.viewerUnloads(), 1);
  EXPECT_TRUE(w->isHidden());
}

}  // namespace
}  // namespace scriber10
