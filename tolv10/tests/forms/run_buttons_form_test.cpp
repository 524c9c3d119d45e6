// The analysis form's action buttons in the window: Start Analysis and the population-size
// count over a dietary set-up that passes the check, a show-last report through the output
// chooser and its disk step, the calendar button, and the single-individual form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPageSize>
#include <QPlainTextEdit>
#include <fstream>
#include <functional>

#include "common/forms/frmCalendar.h"
#include "common/forms/frmProgress.h"
#include "common/forms/frmSPD.h"
#include "platform/core/paths.h"
#include "platform/core/report_print.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_ui.h"
#include "platform/qt/report_viewer.h"
#include "platform/tests/pdf_text.h"
#include "testing/lock_holder.h"
#include "testing/window_checks.h"
#include "tolv10/core/driver/run_driver.h"
#include "tolv10/core/runsetup/analysis_types.h"
#include "tolv10/core/startup/lookup_files.h"
#include "tolv10/forms/frmIndividualRecs.h"
#include "tolv10/tests/analysis_window.h"

namespace tolv10 {
namespace {

using plat::qt::fromQ;
using plat::qt::toQ;

struct ButtonsForm : testing::AnalysisWindow {
  plat::qt::ScriptedModalHost host;
  plat::qt::ScopedModalHost scoped{host};
  std::vector<std::string> runs;  // the calls of the run: "pid iteration popsize"
  int runStatus = 0;

  // The run replaced by one that logs its arguments and returns runStatus, the progress
  // form still loaded (as a stopped run leaves it before the Run button's end).
  void fakeRun() {
    app.runAggregateAnalysis = [this](long long& pid, int& it, int& pop, int& status) {
      runs.push_back(std::to_string(pid) + " " + std::to_string(it) + " " + std::to_string(pop));
      if (pop == 0) { EXPECT_FALSE(f().isEnabled()) << "the check disables the analysis form for the run"; }
      status = runStatus;
    };
  }
};

// A run that stops: the message for status 1 (none for 3), the progress form gone, the
// analysis form enabled and shown.  A finished run (0) leaves the windows to the run.
TEST_F(ButtonsForm, StartAnalysisActsOnTheRunStatus) {
  fakeRun();
  dietarySetUp();
  for (int status : {1, 3, 0}) {
    SCOPED_TRACE(status);
    ui.clearCalls();
    runs.clear();
    runStatus = status;
    f().cmdRun->click();
    ASSERT_EQ(runs, std::vector<std::string>{"0 0 0"}) << (ui.lastMessage() ? ui.lastMessage()->text : "");
    if (status == 1)
      EXPECT_EQ(testing::messageTexts(ui), std::vector<std::string>{"Exposure analysis was not completed."});
    else
      EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(app.frmProgress.isLoaded(), status == 0);
    EXPECT_EQ(f().isEnabled(), status != 0);
    f().setEnabled(true);
  }
  // The population-size count runs after its own check, with the flag set.
  runs.clear();
  f().cmdPopSize->click();
  EXPECT_EQ(runs, std::vector<std::string>{"0 0 1"});
}

// The population-size count with the real run: the count is shown in the viewer.
TEST_F(ButtonsForm, ThePopulationSizeCountRunsInTheWindows) {
  dietarySetUp();
  f().cmdPopSize->click();
  ASSERT_NE(ui.lastShownText(), nullptr) << (ui.lastMessage() ? ui.lastMessage()->text : "");
  EXPECT_EQ(ui.lastShownText()->view.caption, kPopSizeReportCaption);
  EXPECT_TRUE(f().isEnabled());
  EXPECT_FALSE(app.frmProgress.isLoaded());
}

// A dietary analysis with the real run, from the Run button to the report shown again
// through the show-last button.
TEST_F(ButtonsForm, ADietaryAnalysisRunsAndItsReportIsShownAgain) {
  dietarySetUp();
  f().cmdRun->click();
  EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
  EXPECT_TRUE(f().isEnabled());
  EXPECT_FALSE(app.frmProgress.isLoaded());
  ASSERT_TRUE(plat::fileExists(suite.path() + "/tolvrept.tmp"));
  ui.clearCalls();
  host.expectForm<common::frmSPD>([](common::frmSPD& c) { c.cmdScreen->click(); });
  f().cmdreport->click();
  ASSERT_NE(ui.lastShownText(), nullptr) << (ui.lastMessage() ? ui.lastMessage()->text : "");
  EXPECT_EQ(ui.lastShownText()->view.caption, "Last Tolvane Exposure Analysis generated");
}

// An analysis name typed with the desktop's own signs, upper-cased in the report's heading
// ("CAFÉ’S ÉTÉ—TEST “MAÇÃ” «PURÊ»", whose "É’", "É—", "Ã”" and "Ê»" are valid UTF-8
// too), beside the residue file's path in a folder with accented
// letters: the report shown again by Show Last, in the report viewer and on paper, reads both
// as they were typed and named.
TEST_F(ButtonsForm, ATypedAnalysisNameShowsAndPrintsAsTypedBesideAPath) {
  dietarySetUp();
  f().txtAnalysis->setText(QStringLiteral("Café’s été—test “Maçã” «Purê»"));
  f().cmdRun->click();
  ASSERT_TRUE(ui.messages().empty()) << ui.messages().front().text;
  ui.clearCalls();
  host.expectForm<common::frmSPD>([](common::frmSPD& c) { c.cmdScreen->click(); });
  f().cmdreport->click();
  ASSERT_NE(ui.lastShownText(), nullptr) << (ui.lastMessage() ? ui.lastMessage()->text : "");
  const std::string report = ui.lastShownText()->text;
  EXPECT_NE(plat::testing::TempDir::readPath(report).find("CAF\xc9\x92S \xc9T\xc9\x97TEST \x93MA\xc7\xc3\x94 \xabPUR\xca\xbb"),
            std::string::npos);
  const QString heading = QStringLiteral("CAFÉ’S ÉTÉ—TEST “MAÇÃ” «PURÊ»");
  const QString path = plat::qt::pathToQ(work.file("diet.R10"));
  ASSERT_TRUE(path.contains(QStringLiteral("Données d’été")));

  // The program's report viewer and print route, as the window's Ui shows and prints.
  plat::qt::QtUi real("Tolvane-VEZE");
  QString screen;
  host.expectForm<plat::qt::frmReport2>([&](plat::qt::frmReport2& v) { screen = v.rtbreport->toPlainText(); });
  real.showTextFile(report, "Last Tolvane Exposure Analysis generated", true);
  EXPECT_TRUE(screen.contains(heading)) << screen.toStdString();
  EXPECT_TRUE(screen.contains(path)) << screen.toStdString();
  const QString pdf = plat::qt::pathToQ(work.file("report été.pdf"));
  real.setPrinterForTests({QPageSize(QPageSize::Letter), {}}, pdf.toStdString());
  ASSERT_EQ(plat::PrintReportFile(real, report), plat::PrintOutcome::Printed);
  QString paper;  // a line wider than the page is its printed pieces put together
  for (const auto& page : plat::testing::pdfText(pdf))
    for (const auto& line : page) paper += line.text;
  EXPECT_TRUE(paper.contains(heading)) << paper.toStdString();
  EXPECT_TRUE(paper.contains(path)) << paper.toStdString();
}

// Start Analysis while another run of the suite holds the folder: its message only, the
// analysis form usable; after that run was killed the same click runs.
TEST_F(ButtonsForm, StartAnalysisWaitsForTheFolderHeldByAnotherRun) {
  dietarySetUp();
  plat::testing::LockHolder other;
  ASSERT_TRUE(other.start(suite.path()));
  f().cmdRun->click();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(ui.messages()[0].text.find("running in the folder " + app.state.g_ProgramFolder + "."), std::string::npos)
      << ui.messages()[0].text;
  EXPECT_TRUE(f().isEnabled());
  EXPECT_FALSE(app.frmProgress.isLoaded());
  EXPECT_FALSE(plat::fileExists(suite.path() + "/tolvrept.tmp"));
  other.end(SIGKILL);
  ui.clearCalls();
  f().cmdRun->click();
  EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
  EXPECT_TRUE(plat::fileExists(suite.path() + "/tolvrept.tmp"));
}

// Type 10 with non-dietary exposure and the oral box off: the message, then the three
// include boxes checked on the form before the check (which refuses the unnamed analysis).
TEST_F(ButtonsForm, TypeTenChecksTheIncludeBoxesOnTheForm) {
  fakeRun();
  f().cmbType->setText(kAnalysisTypeTexts[9]);
  tickQuietly(f().chkNonDietary);
  f().chkIncludeOral->setValue(0);
  f().cmdRun->click();
  EXPECT_EQ(testing::messageTexts(ui),
            (std::vector<std::string>{"'Include in total exposure calc' check boxes' will all be checked for type 10 "
                                      "analysis",
                                      "You must name the analysis to be conducted."}));
  for (auto* box : {f().chkIncludeOral, f().chkIncludeDermal, f().chkIncludeInhal}) EXPECT_EQ(box->value(), 1);
  EXPECT_TRUE(runs.empty());

  // With every box on, no message.
  ui.clearCalls();
  f().cmdRun->click();
  EXPECT_EQ(testing::messageTexts(ui), std::vector<std::string>{"You must name the analysis to be conducted."});
}

// A failed check: no run, the analysis form enabled and shown.
TEST_F(ButtonsForm, AFailedCheckRunsNothing) {
  fakeRun();
  f().cmdRun->click();
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(testing::messageTexts(ui), std::vector<std::string>{"You must name the analysis to be conducted."});
  EXPECT_TRUE(f().isEnabled());
}

// The last report copied through the chooser's Disk File as week1, then the plot file
// proposed as week1.PLT and shown on the screen.
TEST_F(ButtonsForm, ShowLastThroughTheChooser) {
  const std::string report = std::string(120, 'x');
  std::ofstream(suite.path() + "/tolvrept.tmp", std::ios::binary) << report;
  std::ofstream(suite.path() + "/PlotFile.tmp", std::ios::binary) << std::string(100, 'p');
  host.expectForm<common::frmSPD>([this](common::frmSPD& c) {
    EXPECT_EQ(fromQ(c.windowTitle()), "Send last Tolvane analysis to:");
    EXPECT_EQ(fromQ(c.lblPrompt->text()),
              "Enter Tolvane report filename (*.TXT); then press Enter or double click to continue.");
    ui.answerInput("week1");
    c.cmdDiskFile->click();
  });
  f().cmdreport->click();
  EXPECT_EQ(work.read("week1.TXT"), report);
  EXPECT_EQ(testing::messageTexts(ui),
            std::vector<std::string>{"Tolvane Report saved as file " + work.file("week1.TXT")});

  ui.clearCalls();
  host.expectForm<common::frmSPD>([this](common::frmSPD& c) {
    ui.answerInput("", true);
    c.cmdDiskFile->click();
    EXPECT_TRUE(c.isVisible()) << "a cancelled name keeps the chooser";
    c.cmdScreen->click();
  });
  f().cmdLastPlot->click();
  ASSERT_EQ(ui.calls().size(), 2u);
  EXPECT_EQ(ui.calls()[0].inputSpec.defaultText, "week1.PLT");
  ASSERT_NE(ui.lastShownText(), nullptr);
  EXPECT_EQ(ui.lastShownText()->view.caption, "Last plot file generated");
  EXPECT_FALSE(ui.lastShownText()->view.modal);
  EXPECT_TRUE(host.allStepsUsed());
  EXPECT_TRUE(host.problems().isEmpty());
}

TEST_F(ButtonsForm, TheCalendarButtonShowsThenHidesTheCalendar) {
  f().cmdCalendar->click();
  ASSERT_TRUE(app.frmCalendar.isLoaded());
  EXPECT_TRUE(app.frmCalendar->isVisible());
  EXPECT_EQ(f().CalendarShown(), 1);
  f().cmdCalendar->click();
  EXPECT_FALSE(app.frmCalendar->isVisible());
  EXPECT_EQ(f().CalendarShown(), 0);
}

TEST_F(ButtonsForm, TheSingleIndividualForm) {
  f().cmdSingleInd->click();
  EXPECT_FALSE(app.frmIndividualRecs.isLoaded());
  EXPECT_EQ(testing::messageTexts(ui),
            std::vector<std::string>{"You must specify a dietary residue file and/or an AGM file (list of AGX files "
                                     "to be evaluated) before you can examine individual exposure calculations."});

  f().txtAGM->setText("x.AGM");
  f().cmdSingleInd->click();
  ASSERT_TRUE(app.frmIndividualRecs.isLoaded());
  frmIndividualRecs& r = *app.frmIndividualRecs;
  EXPECT_TRUE(r.isVisible());
  EXPECT_EQ(r.windowTitle(), "Tolvane Individual Exposure Records");
  EXPECT_EQ(plat::qt::test::problemsOf({&r}), "");
  EXPECT_EQ(r.chkScreen->value(), 1);
  EXPECT_EQ(r.ShowOnScreen, 1);
  const SupportSettings& sup = state.support;
  EXPECT_EQ(fromQ(r.Label1->text()), IdRangeLabel(sup.g_FirstPIDNHANES, sup.g_LastPIDNHANES));
  EXPECT_EQ(fromQ(r.lblHHIDBound->text()), IdRangeLabel(sup.g_FirstHHIDNHANES, sup.g_LastHHIDNHANES));
  EXPECT_EQ(fromQ(r.Survey->text()),
            "SEQNs are the NHANES ID for the valid two-day participants in " + sup.g_SurveyName);
  EXPECT_FALSE(r.txtFileName->isVisibleTo(&r));
  // Ticking "Save Report to Disk" shows the file row in the room kept for it: the window keeps
  // its size and layout, the explanation above shows whole; and so when it is unticked.
  const plat::qt::test::WindowLayout unticked = plat::qt::test::layoutOf(r);
  r.chkSaveFile->click();
  EXPECT_TRUE(r.txtFileName->isVisibleTo(&r));
  EXPECT_EQ(r.SaveToDisk, 1);
  EXPECT_EQ(plat::qt::test::layoutChanges(unticked, r), std::vector<std::string>{});
  EXPECT_EQ(plat::qt::test::problemsOf({&r}), "");
  EXPECT_GE(r.lblNote1->height(), r.lblNote1->heightForWidth(r.lblNote1->width()));
  r.chkSaveFile->click();
  EXPECT_EQ(plat::qt::test::layoutChanges(unticked, r), std::vector<std::string>{});
  r.chkSaveFile->click();

  // Cancel keeps what was typed and gives the analysis form back.
  r.txtPID->setText("123");
  f().setEnabled(false);
  r.cmdCancel->click();
  EXPECT_FALSE(r.isVisible());
  EXPECT_TRUE(f().isEnabled());
  f().cmdSingleInd->click();
  EXPECT_EQ(fromQ(app.frmIndividualRecs->txtPID->text()), "123");

  ui.clearCalls();
  r.cmdHelp->click();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "Tolvane Individual Exposure Report");
  EXPECT_EQ(ui.messages()[0].text.substr(0, 40), "Individual exposure calculations can be ");
  EXPECT_EQ(ui.messages()[0].text.back(), ' ');
}

// The single-individual form goes with the analysis form, by its Exit to Main Menu and by
// its close box, keeping what was typed in it; before, it stayed on screen alone, and after
// the close box its Get Calculations loaded a new analysis form with the opening defaults.
TEST_F(ButtonsForm, TheSingleIndividualFormGoesWithTheAnalysisForm) {
  const struct {
    const char* way;
    std::function<void(TolvApp&)> leave;
  } ways[] = {
      {"Exit to Main Menu", [](TolvApp& a) { a.frmDoRu->mnuExit_Click(); }},
      {"close box", [](TolvApp& a) { a.frmDoRu.unload(plat::qt::UnloadMode::CloseBox); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    f().show();
    f().txtAGM->setText("x.AGM");
    f().cmdSingleInd->click();
    ASSERT_TRUE(app.frmIndividualRecs->isVisible());
    app.frmIndividualRecs->txtPID->setText("123");
    way.leave(app);
    EXPECT_FALSE(app.frmIndividualRecs->isVisible());
    f().show();
    f().txtAGM->setText("x.AGM");
    f().cmdSingleInd->click();
    EXPECT_TRUE(app.frmIndividualRecs->isVisible());
    EXPECT_EQ(fromQ(app.frmIndividualRecs->txtPID->text()), "123");
    app.frmIndividualRecs->cmdCancel->click();
  }
}

// Get Calculations in the window: the participant of a household, the check over the
// analysis form and the run for that participant.
TEST_F(ButtonsForm, GetCalculationsRunsForOneParticipant) {
  fakeRun();
  dietarySetUp();
  f().cmdSingleInd->click();
  frmIndividualRecs& r = *app.frmIndividualRecs;
  const SupportSettings& sup = state.support;
  int32_t pid = 0;
  long long hhid = sup.g_FirstHHIDNHANES;
  for (; hhid <= sup.g_LastHHIDNHANES && pid == 0; ++hhid)
    ReadHouseholdLookup(suite.path() + "/" + sup.g_Flx[4], hhid, pid);
  ASSERT_NE(pid, 0);
  r.txtHHID->setText(toQ(std::to_string(hhid - 1)));
  r.txtIteration->setText("12");
  f().txtSeed->setText("3");
  bool reportAsked = false;
  app.writeIndividualExposureReport = [&](int& status) {
    reportAsked = true;
    status = 1;
  };
  r.cmdIndivCalcs->click();
  EXPECT_EQ(fromQ(r.txtPID->text()), std::to_string(pid));
  EXPECT_EQ(runs, std::vector<std::string>{std::to_string(pid) + " 12 0"})
      << (ui.lastMessage() ? ui.lastMessage()->text : "");
  EXPECT_TRUE(reportAsked);
}

}  // namespace
}  // namespace tolv10
