// Runs launched from the main window with the exposure engine on the generated survey:
// the report, the run guard, Cancel Run, a failed run, Redo Last CEC and the report
// specifications the launch needs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>

#include "peakrun40/forms/frmReportSpecs.h"
#include "peakrun40/tests/window_fixture.h"
#include "platform/core/paths.h"
#include "platform/qt/controls.h"
#include "testing/widget_input.h"

namespace {

using acutewin::AcuteWindow;
using acutewin::ResidueFileSpec;
using plat::qt::fromQ;

// Report specifications saved through their window with its defaults.
void saveDefaultSpecs(AcuteWindow& a) {
  plat::qt::ScriptedModalHost host;
  plat::qt::ScopedModalHost scope(host);
  host.expectForm<peakrun40::frmReportSpecs>([](peakrun40::frmReportSpecs& f) { f.cmdSave_Click(); });
  a.w->mnuReportSpecs_Click();
  EXPECT_TRUE(host.problems().isEmpty());
}

const plat::UiCall* message(const AcuteWindow& a, const std::string& title) {
  for (const auto& c : a.ui.calls())
    if (c.kind == plat::UiCall::Kind::Message && c.title == title) return &c;
  return nullptr;
}

TEST(AcuteWindowLaunch, RunsTheEngineOnTheGeneratedSurveyForBothDatabases) {
  for (int type : {2, 0}) {
    SCOPED_TRACE(type);
    AcuteWindow a(type);
    auto& w = *a.w;
    // Without report specifications the launch refuses.
    ASSERT_TRUE(a.open(a.residueFile("one.R10")));
    w.chkStandard[0]->setValue(1);
    w.mnuStart_Click();
    EXPECT_NE(message(a, "Run DREV Acute Analysis"), nullptr);
    EXPECT_FALSE(a.suite.dir.exists("drevpass.tmp"));
    saveDefaultSpecs(a);
    EXPECT_EQ(a.suite.dir.read("AcutSpec.txt"),
              " 1             1             1 \r\n 0 \r\n 1             3             6 \r\n");
    a.ui.clearCalls();
    int yields = 0;  // while the engine works: window disabled, the run guard set
    a.ui.onYield = [&] {
      if (!w.isEnabled() && a.s.AnalysisRunning == 1) ++yields;
    };
    w.mnuStart_Click();
    const plat::UiCall* done = message(a, "DREV-VEZE Acute Module");
    ASSERT_NE(done, nullptr) << (a.ui.messages().empty() ? "" : a.ui.messages()[0].text);
    EXPECT_EQ(done->text.rfind("Analysis Completed.", 0), 0u);
    EXPECT_GT(yields, 0);
    EXPECT_TRUE(a.suite.dir.exists("acute.tmp"));
    EXPECT_EQ(a.s.AnalysisRunning, 0);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(w.progress(), nullptr);
    EXPECT_EQ(a.s.RunCompleted, 1);
    EXPECT_EQ(a.s.LastRunSettings.SelectedStandardCount, 1);
  }
}

TEST(AcuteWindowLaunch, CancelRunAndAFailedRunEndWithTheMessage) {
  AcuteWindow a;
  auto& w = *a.w;
  a.writeSpec();
  ASSERT_TRUE(a.open(a.residueFile("one.R10")));
  w.chkStandard[0]->setValue(1);
  // The progress window's Cancel Run, confirmed, stops the run at its next check.
  a.ui.onYield = [&] {
    if (w.progress()) {
      EXPECT_TRUE(w.progress()->cmdCancel->isEnabled());  // usable while the main window is not
    }
    if (w.progress() && a.s.CancelRequested == 0) {
      a.ui.answerMessage(plat::Answer::Yes);
      w.progress()->cmdCancel_Click();
    }
  };
  w.mnuStart_Click();
  EXPECT_NE(message(a, "Cancel Confirmation"), nullptr);
  const plat::UiCall* failed = message(a, "DREV-VEZE Acute");
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->text, "Acute Analysis was not completed.");
  EXPECT_EQ(a.s.AnalysisRunning, 0);
  EXPECT_TRUE(w.isEnabled());
  EXPECT_EQ(w.progress(), nullptr);

  // A second launch works at once.
  a.ui.onYield = nullptr;
  a.ui.clearCalls();
  w.mnuStart_Click();
  EXPECT_NE(message(a, "DREV-VEZE Acute Module"), nullptr);
}

// A name typed into a box and not left, then Run Analysis: the launch moves the focus to its
// run button, and the name's leave check runs.  A check that refuses ends the launch there:
// its message, the focus kept in the box, nothing run or written, the run guard down; the
// corrected name runs.
TEST(AcuteWindowLaunch, ARefusalOfTheCheckThatTheLaunchsFocusMoveRaisesEndsTheLaunch) {
  const struct {
    const char* box;
    const char* tick;
    const char* refused;
    const char* title;
    const char* corrected;
    const char* written;
  } cases[] = {
      {"txtRptFile", "chkSaveRpt", "out/acute", "Illegal filename", "acute", "acute.AC10"},
      {"txtPlotfile", "chkSavePlot", "c:plot", "DREV-VEZE Acute Module", "plot", "plot.PLT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    AcuteWindow a;
    auto& w = *a.w;
    a.writeSpec();
    ASSERT_TRUE(a.open(a.residueFile("one.R10")));
    w.chkStandard[0]->setValue(1);
    w.findChild<plat::qt::CheckBox*>(c.tick)->setValue(1);
    auto* box = w.findChild<plat::qt::TextBox*>(c.box);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(plat::qt::test::activate(w));
    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);
    box->setText(c.refused);
    a.ui.clearCalls();
    int runs = 0;
    a.engine.standIn = [&](int16_t, int16_t&) { ++runs; };
    w.mnuStart_Click();
    ASSERT_EQ(a.ui.messages().size(), 1u);
    EXPECT_EQ(a.ui.messages()[0].title, c.title);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(a.suite.dir.exists("drevpass.tmp"));
    EXPECT_EQ(a.s.AnalysisRunning, 0);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(fromQ(box->text()), c.refused);
    EXPECT_FALSE(plat::fileExists(peakrun40::OutputPath(a.s, c.refused)));

    box->setText(c.corrected);
    a.ui.clearCalls();
    a.engine.standIn = nullptr;
    w.mnuStart_Click();
    EXPECT_TRUE(a.suite.dir.exists("drevpass.tmp"));
    EXPECT_EQ(fromQ(box->text()), c.written);
    EXPECT_EQ(a.s.AnalysisRunning, 0);
    EXPECT_TRUE(plat::fileExists(peakrun40::OutputPath(a.s, c.written)))
        << (a.ui.messages().empty() ? "" : a.ui.messages().back().text);
  }
}

// The name of a defined custom population emptied and not left, then Run Analysis: the
// launch's focus move asks whether to delete the population.  No gives the name back and
// keeps the focus in its box: the launch ends there, as a refused check ends it; Yes deletes
// it and the run goes on without it.
TEST(AcuteWindowLaunch, KeepingACustomPopulationAtTheLaunchsFocusMoveEndsTheLaunch) {
  AcuteWindow a;
  auto& w = *a.w;
  a.writeSpec();
  ASSERT_TRUE(a.open(a.residueFile("one.R10")));
  w.chkStandard[0]->setValue(1);
  w.txtCustomName[0]->setText("kids");
  a.s.SavedCustomNames[0] = "kids";
  a.s.CustomDefinitionComplete[0] = 1;
  a.s.CustomDemographics[1][4][0] = 1;
  ASSERT_TRUE(plat::qt::test::activate(w));
  w.txtCustomName[0]->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), w.txtCustomName[0]);
  w.txtCustomName[0]->clear();
  int runs = 0;
  a.engine.standIn = [&](int16_t, int16_t&) { ++runs; };
  a.ui.clearCalls();
  a.ui.answerMessage(plat::Answer::No);
  w.mnuStart_Click();
  ASSERT_EQ(a.ui.messages().size(), 1u);
  EXPECT_EQ(a.ui.messages()[0].title, "Confirmation");
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(a.suite.dir.exists("drevpass.tmp"));
  EXPECT_EQ(fromQ(w.txtCustomName[0]->text()), "kids");
  EXPECT_EQ(QApplication::focusWidget(), w.txtCustomName[0]);
  EXPECT_EQ(a.s.CustomDefinitionComplete[0], 1);
  // Emptied again and Yes: deleted, and the run goes on.
  w.txtCustomName[0]->clear();
  a.ui.clearCalls();
  a.ui.answerMessage(plat::Answer::Yes);
  w.mnuStart_Click();
  EXPECT_EQ(a.s.CustomDefinitionComplete[0], 0);
  EXPECT_EQ(runs, 1);
}

TEST(AcuteWindowLaunch, RedoLastCecAfterARunThatSavedCecData) {
  AcuteWindow a;
  auto& w = *a.w;
  a.writeSpec();
  ASSERT_TRUE(a.open(a.residueFile("one.R10")));
  w.chkStandard[0]->setValue(1);
  w.chkSaveCEC->setValue(1);
  w.txtCECFlName->setText("RUN1.CEC");
  w.txtNRecords->setText("100");
  w.txtMinPerc->setText("1");
  int16_t redo = -1;
  // A stand-in engine that left CEC work files: the button shows when the engine asks
  // for it.
  a.engine.standIn = [&](int16_t r, int16_t& failed) {
    redo = r;
    a.s.RepeatCecVisible = r == 0 ? 1 : 0;
    failed = 0;
  };
  w.mnuStart_Click();
  EXPECT_EQ(redo, 0);
  EXPECT_EQ(a.s.RedoCecAvailable, 1);
  a.engine.standIn = [](int16_t, int16_t&) {};
  w.chkSaveCEC->setValue(0);
  w.chkSaveCEC->setValue(1);
  EXPECT_FALSE(w.cmdRepeatCEC->isHidden());
  // The redo checks the last run's work file.
  a.ui.clearCalls();
  w.cmdRepeatCEC_Click();
  EXPECT_EQ(a.ui.messages().at(0).text,
            "The CEC report cannot be recomputed. There is no data file on which to base this analysis.");
  a.suite.dir.write("cec2.tmp", " 0 \r\nx\r\n 10 \r\n 0 \r\n 99  .5  99.9  .1 \r\n");
  w.cmbLowPctl->setText("99.5%");
  a.ui.clearCalls();
  a.engine.standIn = [&](int16_t r, int16_t&) {
    redo = r;
    ASSERT_NE(w.progress(), nullptr);
    EXPECT_TRUE(w.progress()->cmdCancel->isHidden());
    EXPECT_EQ(fromQ(w.progress()->windowTitle()), "Acute Analysis Progress Report");
    EXPECT_FALSE(w.isEnabled());
  };
  w.cmdRepeatCEC_Click();
  EXPECT_EQ(redo, 1);
  EXPECT_TRUE(a.ui.messages().empty());
  EXPECT_EQ(w.progress(), nullptr);
  EXPECT_TRUE(w.isEnabled());
  EXPECT_EQ(a.suite.dir.read("drevpass.tmp").substr(0, 17), "ACUTE PASS FILE\r\n");
}

TEST(AcuteWindowLaunch, ReportSpecificationWindow) {
  AcuteWindow a;
  plat::qt::ScriptedModalHost host;
  plat::qt::ScopedModalHost scope(host);
  // Defaults without a file; Cancel writes nothing.
  host.expectForm<peakrun40::frmReportSpecs>([](peakrun40::frmReportSpecs& f) {
    EXPECT_EQ(f.chkUsers->value(), 1);
    EXPECT_EQ(f.chkSpecMinPerc->value(), 0);
    EXPECT_EQ(f.chkSumPerc[1]->value() + f.chkSumPerc[3]->value() + f.chkSumPerc[6]->value(), 3);
    f.cmdCancel_Click();
  });
  a.w->mnuReportSpecs_Click();
  EXPECT_FALSE(a.suite.dir.exists("AcutSpec.txt"));
  // A fourth percentile is unchecked again; the minimum is checked on saving.
  host.expectForm<peakrun40::frmReportSpecs>([&](peakrun40::frmReportSpecs& f) {
    f.chkSumPerc[0]->setValue(1);
    EXPECT_EQ(f.chkSumPerc[0]->value(), 0);
    EXPECT_EQ(a.ui.messages().back().text, "You cannot check more than 3 percentiles");
    f.chkSpecMinPerc->setValue(1);
    EXPECT_FALSE(f.txtMinPerc->isHidden());
    f.txtMinPerc->setText("50.01");
    f.cmdSave_Click();
    EXPECT_EQ(a.ui.messages().back().text, "Minimum Percent Contribution for CEC reports cannot be greater than 50%.");
    f.txtMinPerc->setText("5");
    f.chkSumPerc[6]->setValue(0);
    f.chkSumPerc[0]->setValue(1);
    f.chkUsers->setValue(0);
    f.cmdSave_Click();
  });
  a.w->mnuReportSpecs_Click();
  EXPECT_EQ(a.suite.dir.read("AcutSpec.txt"),
            " 0             1             1 \r\n .05 \r\n 0             1             3 \r\n");
  // Reopened from the file; a repeated index checks one box, and saving asks for three.
  a.suite.dir.write("AcutSpec.txt", " 1  0  0 \r\n .05 \r\n 3  3  6 \r\n");
  host.expectForm<peakrun40::frmReportSpecs>([&](peakrun40::frmReportSpecs& f) {
    EXPECT_EQ(fromQ(f.txtMinPerc->text()), "5");
    EXPECT_EQ(f.chkSumPerc[3]->value() + f.chkSumPerc[6]->value(), 2);
    f.cmdSave_Click();
    EXPECT_EQ(a.ui.messages().back().text, "You must specify exactly 3 exposure percentiles for the Acute summary reports.");
    f.cmdCancel_Click();
  });
  a.w->mnuReportSpecs_Click();
  EXPECT_TRUE(host.problems().isEmpty());
}

}  // namespace
