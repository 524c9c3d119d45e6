// The shared output chooser, report viewer and progress form, driven through their
// handlers (and one modal show driven from the event loop).
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "common/forms/frmProgress.h"
#include "common/forms/frmReport2.h"
#include "common/forms/frmSPD.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/textio.h"
#include "platform/testing/temp_dir.h"

namespace {

using common::OutputChoice;

TEST(FormsSPD, ButtonsSetTheDestinationAndClose) {
  struct Case {
    void (common::frmSPD::*handler)();
    int destination;
  };
  const Case cases[] = {{&common::frmSPD::cmdScreen_Click, 1},
                        {&common::frmSPD::cmdPrinter_Click, 2},
                        {&common::frmSPD::cmdCancel_Click, 0}};
  for (const auto& c : cases) {
    OutputChoice choice;
    choice.ReportDestination = 7;
    common::frmSPD form(choice, nullptr);
    form.show();
    (form.*c.handler)();
    EXPECT_EQ(choice.ReportDestination, c.destination);
    EXPECT_FALSE(form.isVisible());
  }
}

TEST(FormsSPD, DiskFileRunsTheProgramsStep) {
  OutputChoice choice;
  bool accept = false;
  int calls = 0;
  common::frmSPD form(choice, [&](OutputChoice& c) {
    ++calls;
    if (accept) c.DiskFileName = "/tmp/list.CGL";
    return accept;
  });
  form.show();
  form.cmdDiskFile_Click();  // cancelled step: the chooser stays open, nothing changes
  EXPECT_EQ(choice.ReportDestination, 0);
  EXPECT_TRUE(form.isVisible());
  accept = true;
  form.cmdDiskFile_Click();
  EXPECT_EQ(choice.ReportDestination, 3);
  EXPECT_EQ(choice.DiskFileName, "/tmp/list.CGL");
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(calls, 2);
}

TEST(FormsSPD, ModalShowEndsWithTheButtonPressed) {
  OutputChoice choice;
  choice.ReportDestination = 5;
  QTimer::singleShot(0, [] {
    auto* form = qobject_cast<common::frmSPD*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Send Crop Group List to:");
    form->cmdPrinter->click();
  });
  EXPECT_EQ(common::chooseOutput(choice, "Send Crop Group List to:", nullptr), 2);
}

TEST(FormsReport2, LoadsAFileAndEscapeHidesIt) {
  plat::testing::TempFolder dir;
  const std::string path = dir.file("forms_report2_test.tmp");
  ASSERT_TRUE(plat::writeFileAtomic(path, "Line one\r\n  Line two\r\n"));
  common::frmReport2 viewer;
  ASSERT_TRUE(viewer.loadFile(path));
  viewer.setCaption("Residue File Report");
  EXPECT_EQ(viewer.rtbreport->toPlainText(), "Line one\n  Line two\n");
  EXPECT_TRUE(viewer.rtbreport->isReadOnly());
  viewer.showReport(false);
  EXPECT_TRUE(viewer.isVisible());
  EXPECT_FALSE(viewer.rtbreport_KeyPress('a'));
  EXPECT_TRUE(viewer.isVisible());
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(viewer.rtbreport, &esc);
  EXPECT_FALSE(viewer.isVisible());
  EXPECT_FALSE(viewer.loadFile(path + ".missing"));
  std::filesystem::remove(path);

  // A modal show returns when Escape hides the viewer.
  ASSERT_TRUE(plat::writeFileAtomic(path, "x\r\n"));
  QTimer::singleShot(0, [] {
    auto* v = qobject_cast<common::frmReport2*>(QApplication::activeModalWidget());
    ASSERT_NE(v, nullptr);
    v->rtbreport_KeyPress(27);
  });
  EXPECT_TRUE(common::showReportFile(path, "Report", true));
  std::filesystem::remove(path);
}

TEST(FormsProgress, CancelSetsTheFlagOnlyOnYes) {
  struct Case {
    common::ProgressVariant variant;
    plat::Answer answer;
    int flag;
    const char* question;
    const char* caption;
  };
  const Case cases[] = {
      {common::ProgressVariant::dietary(), plat::Answer::No, 0,
       "Are you sure that you want to cancel this distribution calculation", "Cancel"},
      {common::ProgressVariant::dietary(), plat::Answer::Yes, 1,
       "Are you sure that you want to cancel this distribution calculation", "Cancel"},
      {common::ProgressVariant::analysis(), plat::Answer::No, 0, "Are you sure that you want to cancel this analysis?",
       "Cancel Run"},
      {common::ProgressVariant::analysis(), plat::Answer::Yes, 1,
       "Are you sure that you want to cancel this analysis?", "Cancel Run"},
  };
  for (const auto& c : cases) {
    int cancel = 0;
    plat::ScriptedUi ui;
    ui.answerMessage(c.answer);
    common::frmProgress form(cancel, ui, c.variant);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Progress");
    EXPECT_EQ(form.cmdCancel->text().toStdString(), c.caption);
    EXPECT_EQ(form.lblProgress != nullptr, c.variant.useLabel);
    EXPECT_EQ(form.txtProgress == nullptr, c.variant.useLabel);
    form.setProgress("Reading a.rdf");
    EXPECT_EQ(form.progressText(), "Reading a.rdf");
    form.cmdCancel_Click();
    EXPECT_EQ(cancel, c.flag);
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.lastMessage()->title, "Cancel Confirmation");
    EXPECT_EQ(ui.lastMessage()->text, c.question);
    EXPECT_EQ(ui.lastMessage()->buttons, plat::Buttons::YesNo);
    EXPECT_EQ(ui.lastMessage()->icon, plat::Icon::Question);
    form.close();  // the work ends
    EXPECT_FALSE(form.isVisible());
  }
}

// A progress line longer than the form's width widens the form: the whole line shows.
TEST(FormsProgress, ALongProgressLineWidensTheForm) {
  int cancel = 0;
  plat::ScriptedUi ui;
  common::frmProgress form(cancel, ui, common::ProgressVariant::analysis());
  form.show();
  QApplication::processEvents();
  const int before = form.width();
  form.setProgress("Residue file: /a/folder/with/a/long/name/residues.R10\r\nCompleting CEC report: step 4 of 4; "
                   "population # 12  Sorting...");
  QApplication::processEvents();
  EXPECT_GT(form.width(), before);
  EXPECT_GE(form.lblProgress->width(), form.lblProgress->sizeHint().width());
  form.close();
}

}  // namespace
