// Every window of the acute program fits the smallest common laptop screen (1366 x 768),
// shows its texts whole and gives each access key once: the main window (menus and buttons)
// empty, with a residue file open and with every optional frame shown, the batch editor, the
// custom population and report specification windows, the PAD window, the output chooser and
// the progress window; the dialogs close on Escape.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <filesystem>
#include <string>
#include <vector>

#include "common/forms/frmPAD.h"
#include "common/forms/frmProgress.h"
#include "common/forms/frmSPD.h"
#include "peakrun40/forms/frmBatchEdit.h"
#include "peakrun40/forms/frmCustom.h"
#include "peakrun40/forms/frmReportSpecs.h"
#include "peakrun40/tests/window_fixture.h"
#include "testing/widget_input.h"
#include "testing/window_checks.h"

namespace {

using acutewin::AcuteWindow;

TEST(AcuteWindowLayout, EveryWindowFitsTheScreenWithUniqueAccessKeys) {
  AcuteWindow a;
  peakrun40::frmBatchEdit batch(a.s, a.ui);
  peakrun40::frmCustom custom(a.s, a.ui);
  peakrun40::frmReportSpecs specs(a.s, a.ui);
  std::vector<float> pads(40, 0.0f);
  std::vector<std::string> names(40, "Population");
  common::frmPAD pad(a.ui, pads, names, {"Acute", "Command1", 1, 30});
  common::OutputChoice choice;
  common::frmSPD chooser(choice, [](common::OutputChoice&) { return true; });
  int cancel = 0;
  common::frmProgress progress(cancel, a.ui, common::ProgressVariant::analysis());
  for (plat::qt::Form* f : std::initializer_list<plat::qt::Form*>{&batch, &custom, &specs, &pad, &chooser, &progress})
    f->load();
  std::vector<std::string> problems;
  for (QWidget* w : std::vector<QWidget*>{a.w.get(), &batch, &custom, &specs, &pad, &chooser, &progress}) {
    const auto found = plat::qt::test::windowProblems(*w);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << all;
}

TEST(AcuteWindowLayout, TheMainWindowFitsInEveryStateTheUserBringsItTo) {
 for (int database : {2, 0}) {
  SCOPED_TRACE(database);
  AcuteWindow a(database);
  peakrun40::frmAcute& w = *a.w;
  w.show();
  EXPECT_EQ(plat::qt::test::problemsOf({&w}), "") << "empty";
  acutewin::ResidueFileSpec spec;
  spec.tag = "MC";
  spec.pointerColumns = 1;
  spec.rows = {acutewin::ResidueFileSpec::row(1, 1, {0.5f, 2, 0})};
  ASSERT_TRUE(a.open(a.residueFile("mc.R10", spec)));
  QApplication::processEvents();
  EXPECT_EQ(plat::qt::test::problemsOf({&w}), "") << "a residue file open";
  // Every optional frame and box shown: Monte Carlo with its generator and foods frame, the
  // saved reports and plot files, the CEC file generator, the PADs.
  for (plat::qt::CheckBox* box : {w.chkMonteCarlo, w.chkSaveRpt, w.chkSavePlot, w.chkDWLOC, w.chkSaveCEC, w.chkPAD})
    box->setValue(1);
  w.optLineItem->setValue(true);  // (residue reversal would hide the CEC frame)
  for (QWidget* hidden : {static_cast<QWidget*>(w.cmdDWLOC), static_cast<QWidget*>(w.cmdDWLOCPlot),
                          static_cast<QWidget*>(w.cmdRepeatCEC), static_cast<QWidget*>(w.chkQA),
                          static_cast<QWidget*>(w.lblPrinterMsg)})
    hidden->show();
  QApplication::processEvents();
  EXPECT_TRUE(w.fraCEC->isVisible() && w.fraLineItem->isVisible());
  EXPECT_EQ(plat::qt::test::problemsOf({&w}), "") << "every frame shown";
  const QSize s = w.frameGeometry().size();
  EXPECT_LE(s.width(), 1366);
  EXPECT_LE(s.height(), 768 - 40);
 }
}

// The main window keeps one layout from its start-up look through a residue file opened and
// every option of it ticked (Monte Carlo, eating occasions, residue reversal, the saved
// reports, the CEC file generator with exposure amounts, the PADs, no body weight, the redo
// of the last CEC report), the file closed, a batch opened and closed, and the controls
// that no command shows (the generator frame, the DWLOC row and buttons): it neither grows
// nor leaves a gap, the buttons beside those that come and go stay where they are, it fits
// the screen and its texts show whole; with either survey's populations.
TEST(AcuteWindowLayout, TheMainWindowKeepsOneLayoutInEveryState) {
  for (int database : {2, 0}) {
    SCOPED_TRACE(database);
    AcuteWindow a(database);
    peakrun40::frmAcute& w = *a.w;
    w.show();
    w.move(2, 30);  // placed, so that its frame is checked on the screen
    const plat::qt::test::WindowLayout start = plat::qt::test::layoutOf(w);
    std::string changes;
    const auto check = [&](const std::string& state) { changes += plat::qt::test::stateProblems(start, w, state); };
    acutewin::ResidueFileSpec spec;
    spec.tag = "MC";
    spec.pointerColumns = 1;
    spec.rows = {acutewin::ResidueFileSpec::row(1, 1, {0.5f, 2, 0})};
    ASSERT_TRUE(a.open(a.residueFile("mc.R10", spec)));
    check("a residue file open");
    w.chkMonteCarlo->setValue(1);
    w.optLineItem->setValue(true);
    w.chkHoldRes->setValue(1);
    check("Monte Carlo over eating occasions");
    w.chkReversal->setValue(1);
    check("residue reversal");
    w.chkReversal->setValue(0);
    w.chkSaveRpt->setValue(1);
    w.chkSavePlot->setValue(1);
    check("the saved reports");
    w.chkSaveCEC->setValue(1);
    w.optExpAmt->setValue(true);
    w.chkExcel->setValue(1);
    check("the CEC file generator");
    w.chkPAD->setValue(1);
    check("the PADs");
    w.chkBW->setValue(0);
    check("no body weight");
    w.chkBW->setValue(1);
    a.s.RedoCecAvailable = 1;  // as a run with a CEC file leaves it
    w.chkSaveCEC->setValue(0);
    w.chkSaveCEC->setValue(1);
    ASSERT_TRUE(w.cmdRepeatCEC->isVisible());
    check("the redo of the last CEC report");
    for (QWidget* never : std::initializer_list<QWidget*>{w.fraRNG, w.chkDWLOC, w.lblDWLOC, w.txtDWLOC, w.cmdDWLOC,
                                                          w.cmdDWLOCPlot, w.chkQA})
      never->show();
    check("the controls no command shows");
    for (QWidget* never : std::initializer_list<QWidget*>{w.fraRNG, w.chkDWLOC, w.lblDWLOC, w.txtDWLOC, w.cmdDWLOC,
                                                          w.cmdDWLOCPlot, w.chkQA})
      never->hide();
    w.mnuClose_Click();
    check("the file closed");
    a.residueFile("A." + a.s.ResidueFileExtension);
    a.ui.answerFile(a.suite.dir.write("residues/run." + a.s.BatchFileExtension,
                                      acutewin::crlf({"One file", "START", " 1 ", "A." + a.s.ResidueFileExtension + ", first"})));
    w.mnuOpenBatch_Click();
    ASSERT_EQ(a.s.BatchLoaded, 1) << (a.ui.messages().empty() ? "" : a.ui.messages().back().text);
    w.chkSavePlot->setValue(1);
    check("a batch open");
    w.mnuClose_Click();
    check("the batch closed");
    EXPECT_EQ(changes, "");
  }
}

// Printing a report neither grows the window nor leaves a gap above its buttons afterwards:
// the printer's note shows in the line kept for it.
TEST(AcuteWindowLayout, PrintingKeepsTheWindowsLayout) {
  AcuteWindow a;
  peakrun40::frmAcute& w = *a.w;
  w.show();
  ASSERT_TRUE(a.open(a.residueFile("a.R10")));
  const plat::qt::test::WindowLayout open = plat::qt::test::layoutOf(w);
  std::string changes;
  const auto check = [&](const std::string& state) { changes += plat::qt::test::stateProblems(open, w, state); };
  a.chooser = [](common::frmSPD& spd) { spd.cmdPrinter_Click(); };
  bool noteShown = false;
  a.ui.onYield = [&] {
    if (w.lblPrinterMsg->isHidden()) return;
    noteShown = true;
    check("printing");
  };
  w.cmdPrintResFl_Click();
  a.ui.onYield = nullptr;
  EXPECT_TRUE(noteShown);
  check("printed");
  EXPECT_EQ(changes, "");
}

// The batch editor keeps its layout when it names a new batch file in a folder of about 200
// characters, and the report specifications keep theirs when the minimum percent's box is
// ticked and cleared: neither window grows, the controls under the changes stay where they
// were, each fits the screen and shows its texts whole.
TEST(AcuteWindowLayout, TheBatchEditorAndTheReportSpecificationsKeepTheirLayouts) {
  namespace qtest = plat::qt::test;
  AcuteWindow a;
  a.w->show();
  a.w->mnuBatchEdit_Click();
  peakrun40::frmBatchEdit& batch = *a.w->batchEditor();
  const std::string folder =
      a.suite.dir.path() + "/" + std::string(70, 'a') + ".v1 2/" + std::string(70, 'b') + " c.d/";
  std::filesystem::create_directories(folder);
  EXPECT_EQ(qtest::walkStates(batch, qtest::layoutOf(batch),
                              {{"a batch file of a long path",
                                [&] {
                                  a.ui.answerFile(folder + "run." + a.s.BatchFileExtension);
                                  batch.mnuNewFile_Click();
                                  ASSERT_EQ(batch.EditorFileOpen, 1);
                                }}}),
            "");

  peakrun40::frmReportSpecs specs(a.s, a.ui);
  specs.load();
  EXPECT_EQ(qtest::walkStates(specs, qtest::layoutOf(specs),
                              {{"a minimum percent",
                                [&] {
                                  specs.chkSpecMinPerc->setValue(1);
                                  ASSERT_FALSE(specs.txtMinPerc->isHidden());
                                }},
                               {"no minimum percent", [&] { specs.chkSpecMinPerc->setValue(0); }}}),
            "");
}

TEST(AcuteWindowLayout, DialogsCloseOnEscapeAndOpenOverTheMainWindow) {
  AcuteWindow a;
  a.w->show();
  a.w->move(200, 40);
  for (plat::qt::Form* f : std::initializer_list<plat::qt::Form*>{new peakrun40::frmReportSpecs(a.s, a.ui),
                                                                  new peakrun40::frmCustom(a.s, a.ui)}) {
    QPointer<plat::qt::Form> form(f);
    plat::qt::test::activate(*a.w);
    a.modal.expect("", [&](plat::qt::Form& shown) {
      EXPECT_EQ(plat::qt::test::placementProblem(shown, *a.w), "");
      EXPECT_EQ(plat::qt::test::escapeProblem(shown), "");
    });
    plat::qt::showModal(*f);
    delete form.data();
  }
  // The batch editor, modeless over the main window.  Escape leaves it through Cancel, which
  // asks first (what was typed is not dropped without a word).
  plat::qt::test::activate(*a.w);
  a.w->mnuBatchEdit_Click();
  peakrun40::frmBatchEdit* batch = a.w->batchEditor();
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(plat::qt::test::placementProblem(*batch, *a.w), "");
  a.ui.clearCalls();
  a.ui.answerMessage(plat::Answer::Yes);
  EXPECT_EQ(plat::qt::test::escapeProblem(*batch), "");
  ASSERT_EQ(a.ui.messages().size(), 1u);
  EXPECT_EQ(a.ui.messages()[0].text.rfind("Are you sure you want to cancel?", 0), 0u);
}

}  // namespace
