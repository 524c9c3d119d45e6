// The run check: the run settings and the population choice, without a window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"
#include "tolv10/core/runsetup/analysis_types.h"
#include "tolv10/core/runsetup/pass_file.h"
#include "tolv10/core/runsetup/run_check.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "testing/golden.h"
#include "tolv10/tests/agm_testing.h"
#include "tolv10/tests/fixture.h"

namespace {

using plat::Answer;
using plat::Icon;
using tolv10::CheckMode;
using tolv10::RunCheckWindow;
using tolv10::TolvState;
using tolv10::testing::replaced;

// Records what the check does to the windows.
struct RecordingServices : tolv10::RunCheckServices {
  std::vector<std::string> focused;
  std::vector<std::pair<std::string, std::string>> texts;
  std::vector<std::pair<std::string, int>> checks;
  int individualHidden = 0, progressUnloaded = 0, enabled = 0, shown = 0;
  void focus(const std::string& control) override { focused.push_back(control); }
  void setText(const std::string& control, const std::string& text) override { texts.emplace_back(control, text); }
  void setCheck(const std::string& control, int value) override { checks.emplace_back(control, value); }
  void hideIndividualRecs() override { ++individualHidden; }
  void unloadProgress() override { ++progressUnloaded; }
  void enableAnalysisForm(bool on) override { enabled += on ? 1 : 0; }
  void showAnalysisForm() override { ++shown; }
  std::string lastFocus() const { return focused.empty() ? "" : focused.back(); }
};

// A point-estimate residue file (no distribution list).
const std::string kPointR10 =
    "\"Permethrin\"\r\n .005 \r\n05-10-cNH2, .01 \r\nNOEL,          5  10  0 \r\n09-26-2014/15:45:27\r\n 999  0 \r\n";

class RunCheck : public ::testing::Test {
 protected:
  RunCheck() {
    state.setup.g_WorkingFolder = dir.folder();
    state.support.g_NRegions = 9;
    for (const char* name : tolv10::kAgeGroupNames) state.AgeGroupNames.push_back(name);
    state.run.g_AnalysisType = 1;
    // A window that passes: a residential run of type 1 with every endpoint 1.
    w.txtAnalysis = "test run";
    w.chkNonDietary = 1;
    w.txtApplicatorAge = "18";
    w.txtMOEOral = w.txtMOEDerm = w.txtMOEInhal = "1";
    w.chkIncludeOral = w.chkIncludeInhal = w.chkIncludeDermal = 1;
    // One dermal scenario file with its libraries.
    state.g_ProgramFolder = dir.path();
    // Every population group, so that any age range finds its scenarios.
    w.txtAGM = tolv10::testing::writeScenarioSetForEveryGroup(dir.folder());
  }

  int check(CheckMode mode = CheckMode::Run, long participant = 0, int populationSizeOnly = 0) {
    int error = 0;
    tolv10::RunSettings& r = state.run;
    tolv10::CheckRunParameters(state, w, svc, ui, participant, 0, r.g_FirstPeriod, r.g_LastPeriod,
                               r.g_CombinedWeeks, mode, populationSizeOnly, error);
    return error;
  }
  void type(int t) { state.run.g_AnalysisType = t; }
  void periods(const std::string& w1, const std::string& w2, const std::string& n) {
    w.txtWeek1 = w1;
    w.txtWeek2 = w2;
    w.txtSlide = n;
  }
  std::string lastMessage() const { return ui.lastMessage() ? ui.lastMessage()->text : ""; }

  plat::testing::TempFolder dir{"runcheck"};
  TolvState state;
  RunCheckWindow w;
  RecordingServices svc;
  plat::ScriptedUi ui;
};

TEST_F(RunCheck, AWindowOfDefaultsPasses) {
  EXPECT_EQ(check(), 0) << lastMessage();
  for (auto& m : ui.messages()) ADD_FAILURE() << m.text;
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(state.run.g_WorkFolder, dir.folder());
  EXPECT_EQ(state.run.g_IncludeNonDietary, "Y");
  EXPECT_EQ(state.run.g_MinApplicatorAge, 18);
  EXPECT_EQ(state.run.g_RngType, 1);
  EXPECT_EQ(state.run.g_PopulationName, "Infants (<1 yr)");
  EXPECT_TRUE(dir.exists("doru2.tmp"));
}

// ------------------------------------------------------------------ refusals

struct Refusal {
  std::string name;
  std::function<void(RunCheckWindow&, TolvState&, const plat::testing::TempFolder&)> set;
  std::string message, title;
  Icon icon;
  std::string focus;
};

const std::string kDefault = tolv10::kRunCheckTitle;
const std::string kWeeks =
    "You must specify the first week (1-52) and the number of combined weeks (<=52) to conduct this analysis.";
const std::string kXDays = "You must specify 'X', the number of days over which exposure is to be computed.";

std::vector<Refusal> refusals() {
  using W = RunCheckWindow;
  using S = TolvState;
  using D = plat::testing::TempFolder;
  const auto type = [](S& s, int t) { s.run.g_AnalysisType = t; };
  const auto periods = [](W& w, std::string a, std::string b, std::string n) {
    w.txtWeek1 = std::move(a);
    w.txtWeek2 = std::move(b);
    w.txtSlide = std::move(n);
  };
  return {
      {"EmptyName", [](W& w, S&, const D&) { w.txtAnalysis = ""; },
       "You must name the analysis to be conducted.", kDefault, Icon::Exclamation, "txtAnalysis"},
      {"DumpWithoutName", [](W& w, S&, const D&) { w.chkDataDump = 1; w.txtDataDump = "  "; },
       "If you want to generate a data dump with this analysis, you must provide a file name", kDefault,
       Icon::Information, "txtDataDump"},
      {"DietaryResidueNameEmpty", [](W& w, S&, const D&) { w.chkDietary = 1; },
       "You must name provide the name of the dietary residue file (*.R10).", kDefault, Icon::Exclamation,
       "txtResFile"},
      {"ResidueExtensionWrong",
       [](W& w, S&, const D& d) { w.chkDietary = 1; w.txtResFile = d.write("a.b/res.r08", "x"); },
       "Residue file has invalid extension (R08). Must be *.R10.", kDefault, Icon::Exclamation, "txtResFile"},
      {"ResidueWithoutExtensionIsLookedFor",
       [](W& w, S&, const D&) { w.chkDietary = 1; w.txtResFile = "/nowhere.d/res"; },
       "Can't find residue file /nowhere.d/res. Please respecify or check this file.\r\nNote: You can respecify "
       "this file by clicking the dietary analysis check box off and then on again.",
       kDefault, Icon::Exclamation, "txtResFile"},
      {"MatchingFileMissing",
       [](W& w, S&, const D& d) {
         w.chkDietary = 1;
         w.txtResFile = d.write("res.R10", "x");
         w.chkDMF = 1;
         w.txtDMF = " gone.DMFN ";
       },
       "Can't find Dietary Matching Filegone.DMFN. Please respecify or check this file.", kDefault, Icon::Exclamation,
       "txtDMF"},
      {"NothingIncluded", [](W& w, S&, const D&) { w.chkNonDietary = 0; },
       "At a minimum you must include Dietary, Advanced Water, or Non-dietary analysis.",
       "Insufficient information to procede", Icon::Exclamation, ""},
      {"PotencyZero", [](W& w, S&, const D&) { w.txtPotency = "0"; },
       "Dietary residue potency value must be greater than 0.", kDefault, Icon::Exclamation, "txtPotency"},
      {"AgmMissing", [](W& w, S&, const D&) { w.txtAGM = "/nowhere/list.AGM"; },
       "Can't find /nowhere/list.AGM in designated directory.", "Can't continue.", Icon::Exclamation, ""},
      {"DiskWithoutName", [](W& w, S&, const D&) { w.cmbSPD = "Disk"; },
       "No output file is specified for saving your reports to disk. Please specify.", "Warning.",
       Icon::Exclamation, "txtSPD"},
      {"Type2DayZero", [=](W& w, S& s, const D&) { type(s, 2); periods(w, "0", "", ""); },
       "You must specify a specific day of the year (1-365) to conduct an daily analysis for that day.", kDefault,
       Icon::Exclamation, "txtWeek1"},
      {"Type3FirstDay365", [=](W& w, S& s, const D&) { type(s, 3); periods(w, "365", "365", ""); },
       "You must specify a specific day of the year (1-364) to begin the sequential day analysis.", kDefault,
       Icon::Exclamation, "txtWeek1"},
      {"Type3LastDayNamesTheRange", [=](W& w, S& s, const D&) { type(s, 3); periods(w, "10", "10", ""); },
       "You must specify a specific day of the year (11-365) to end the sequential day analysis.", kDefault,
       Icon::Exclamation, "txtWeek2"},
      {"Type4Beyond53", [=](W& w, S& s, const D&) { type(s, 4); periods(w, "40", "", "14"); },
       "The first week plus the number of combined weeks cannot exceed 53.", kDefault, Icon::Exclamation,
       "txtSlide"},
      {"Type4FractionalFirstWeek", [=](W& w, S& s, const D&) { type(s, 4); periods(w, "0.4", "", "2"); }, kWeeks,
       kDefault, Icon::Exclamation, "txtWeek1"},
      {"Type8FirstWeek53", [=](W& w, S& s, const D&) { type(s, 8); periods(w, "53", "", "1"); },
       "To conduct an analysis for one or more weeks, the first week must be in the range 1-52.", kDefault,
       Icon::Exclamation, "txtWeek1"},
      {"Type5EqualWeeks", [=](W& w, S& s, const D&) { type(s, 5); periods(w, "10", "10", "2"); },
       "To conduct sequential weekly analyses for a specific set of weeks, the second week must greater than the "
       "first week.",
       kDefault, Icon::Exclamation, "txtWeek2"},
      {"Type6OneCombinedWeek", [=](W& w, S& s, const D&) { type(s, 6); periods(w, "10", "12", "1"); },
       "You must specify the number of combined weeks (2-13) for which the exposure analysis is to computed during "
       "each sequential analysis.",
       kDefault, Icon::Exclamation, "txtSlide"},
      {"Type7LastWeekFirst", [=](W& w, S& s, const D&) { type(s, 7); periods(w, "10", "9", "1"); },
       "The second week must greater than the first week.", kDefault, Icon::Exclamation, "txtWeek2"},
      {"Type9NoX", [=](W& w, S& s, const D&) { type(s, 9); periods(w, "1", "", "2"); }, kXDays, kDefault,
       Icon::Exclamation, "txtWeek2"},
      {"Type9OneWeek", [=](W& w, S& s, const D&) { type(s, 9); periods(w, "1", "1", "1"); }, kWeeks, kDefault,
       Icon::Exclamation, "txtWeek1"},
      {"Type9XBeyondTheWeeks", [=](W& w, S& s, const D&) { type(s, 9); periods(w, "1", "15", "2"); }, kXDays,
       kDefault, Icon::Exclamation, "txtWeek2"},
      {"Type9XBeyond16Bits", [=](W& w, S& s, const D&) { type(s, 9); periods(w, "1", "99999", "2"); }, kXDays,
       kDefault, Icon::Exclamation, "txtWeek2"},
      {"ApplicatorAgeTooLow", [](W& w, S&, const D&) { w.txtApplicatorAge = "13"; },
       "Minimum age of applicator must be entered (14-25)", "Tolvane run parameters", Icon::Exclamation,
       "txtApplicatorAge"},
      {"PlotWithoutName", [](W& w, S&, const D&) { w.chkSavePlot = 1; },
       "You must provide a valid file name for the plot file if you wish to save it.", kDefault, Icon::Exclamation,
       ""},
      {"CsvWithoutName", [=](W& w, S& s, const D&) { type(s, 5); periods(w, "1", "2", "1"); w.chkSavePlot = 1; },
       "You must provide a valid file name for the CSV summary file if you wish to save it.", kDefault,
       Icon::Exclamation, ""},
      {"OralEndpointZero", [](W& w, S&, const D&) { w.txtMOEOral = ""; },
       "Oral NOEL or RfD value must be greater than zero. Use 1 if not needed.", kDefault, Icon::Exclamation,
       "txtMOEOral"},
      {"InhalationEndpointZero", [](W& w, S&, const D&) { w.txtMOEInhal = "-1"; },
       "Inhalation NOEL or RfD value must be greater than zero. Use 1 if not needed.", kDefault, Icon::Exclamation,
       "txtMOEInhal"},
      {"MaximumWithoutRoute",
       [=](W& w, S& s, const D&) {
         type(s, 8);
         periods(w, "1", "", "2");
         w.chkIncludeOral = w.chkIncludeInhal = w.chkIncludeDermal = 0;
       },
       "When you are conducting an exposure analysis to find the maximum daily or weekly exposure for each "
       "individual in the assigned time period, you must check the exposure routes that are to be combined and used "
       "as the basis for the maximum exposure amount. (Under 'margin of exposure calculations,' see boxes labeled "
       "'include in total calc.') ",
       "Warning!", Icon::Information, ""},
      {"IterationsAbove5000", [](W& w, S&, const D&) { w.txtNSIMS = "5001"; },
       "Number of Monte Carlo iterations must be greater than zero.", kDefault, Icon::Exclamation, "txtNSIMS"},
      {"SeedAbove1000", [](W& w, S&, const D&) { w.txtSeed = "1001"; },
       "Seed value for MCA must be between 0 and 1000.", "Invalid Seed", Icon::Information, "txtSeed"},
      {"NoGenerator", [](W& w, S&, const D&) { w.optRNGMT = false; },
       "You must designate the Random Number Generator type.", "No Random Number Generator Designated",
       Icon::Information, "optRNGMS"},
      {"OtherLowAgeNotNumeric", [](W& w, S&, const D&) { w.optInfants = false; w.optOther = true; },
       "Age in years must be specified (0-100)", "Tolvane Run Parameters", Icon::Exclamation, "txtOtherYear1"},
      {"OtherLowAge100",
       [](W& w, S&, const D&) { w.optInfants = false; w.optOther = true; w.txtOtherYear1 = "100"; },
       "Low age (years) must be specified (0-99)", "Tolvane Run Parameters", Icon::Exclamation, "txtOtherYear1"},
      {"OtherHighAgeNotNumeric",
       [](W& w, S&, const D&) {
         w.optInfants = false;
         w.optOther = true;
         w.txtOtherYear1 = "5";
         w.txtOtherYear2 = "old";
       },
       "Age in years must be specified (5-100 years)", "Tolvane Run Parameters", Icon::Exclamation, "txtOtherYear2"},
      {"OtherHighBelowLow",
       [](W& w, S&, const D&) {
         w.optInfants = false;
         w.optOther = true;
         w.txtOtherYear1 = "30";
         w.txtOtherYear2 = "20";
       },
       "High age in years must be specified in range (30-100)", "Tolvane Run Parameters", Icon::Exclamation,
       "txtOtherYear2"},
      {"NoSeasonWithScenarios", [](W& w, S&, const D&) { w.chkSeasonAll = 0; },
       "You must check All Year or one Season.", "Can't continue.", Icon::Exclamation, "chkSeasonAll"},
      {"NoRace", [](W& w, S&, const D&) { w.chkRaceAll = 0; }, "You must check at least one Race.",
       "Can't continue.", Icon::Exclamation, "chkRaceAll"},
      {"NoRegion", [](W& w, S&, const D&) { w.chkRegion[0] = 0; }, "You must specify at least one region.",
       "Can't continue.", Icon::Exclamation, "chkRegion(0)"},
  };
}

class RunCheckRefusal : public RunCheck, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RunCheckRefusal, ShowsOneMessageAndMovesTheFocus) {
  const Refusal& r = GetParam();
  r.set(w, state, dir);
  EXPECT_EQ(check(), 1);
  ASSERT_EQ(ui.messages().size(), 1u);
  const plat::UiCall m = ui.messages()[0];
  EXPECT_EQ(m.text, r.message);
  EXPECT_EQ(m.title, r.title);
  EXPECT_EQ(m.icon, r.icon);
  EXPECT_EQ(svc.lastFocus(), r.focus);
}

INSTANTIATE_TEST_SUITE_P(Table, RunCheckRefusal, ::testing::ValuesIn(refusals()),
                         [](const ::testing::TestParamInfo<Refusal>& p) { return p.param.name; });

// ------------------------------------------------------------------ the run settings

TEST_F(RunCheck, ANameOfBlanksPasses) {
  w.txtAnalysis = "   ";
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_AnalysisName, "   ");
}

TEST_F(RunCheck, SeedZeroIsRefusedForAnIndividualBeforeAnythingButTheName) {
  w.txtSeed = "0.4";  // rounds to 0
  w.txtNSIMS = "7";
  state.run.g_NIterations = 3;
  EXPECT_EQ(check(CheckMode::Run, 12345), 1);
  EXPECT_EQ(svc.individualHidden, 1);
  EXPECT_EQ(lastMessage(),
            "You cannot reproduce individual records (or any Tolvane Analysis) when the Monte Carlo seed is set to 0.");
  EXPECT_EQ(svc.lastFocus(), "txtSeed");
  EXPECT_EQ(state.run.g_AnalysisName, "test run");
  EXPECT_EQ(state.run.g_NIterations, 3);
  // A population run takes seed 0.
  ui.clearCalls();
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_Seed, 0);
}

TEST_F(RunCheck, TheDataDumpQuestionComesInEveryMode) {
  dir.write("dump.txt", "old");
  w.chkDataDump = 1;
  w.txtDataDump = " dump.txt ";
  for (CheckMode mode : {CheckMode::Run, CheckMode::Check, CheckMode::Save}) {
    ui.clearCalls();
    ui.answerMessage(Answer::No);
    EXPECT_EQ(check(mode), 1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Data Dump file " + dir.folder() + "dump.txt  already exists. Write over?");
    EXPECT_EQ(state.run.g_DataDumpFlag, 0);
  }
  ui.answerMessage(Answer::Yes);
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_DataDumpFlag, 1);
  EXPECT_EQ(state.run.g_DataDumpFile, dir.folder() + "dump.txt");
  EXPECT_EQ(state.run.g_DataDumpName, "dump.txt");
}

TEST_F(RunCheck, ADataDumpNameNeverLeavesTheWorkingFolder) {
  w.chkDataDump = 1;
  for (const std::string name : {"..\\x", "a/b", "c:dump", "d\"q"}) {
    ui.clearCalls();
    svc = RecordingServices{};
    w.txtDataDump = name;
    EXPECT_EQ(check(), 1) << name;
    EXPECT_EQ(lastMessage(), "Error in Data Dump FileName " + name);
    EXPECT_EQ(svc.progressUnloaded, 1);
    EXPECT_EQ(svc.enabled, 1);
    EXPECT_EQ(svc.shown, 1);
    EXPECT_EQ(state.run.g_DataDumpFlag, 0);
  }
}

TEST_F(RunCheck, OnlyTypes124WriteADump) {
  w.chkDataDump = 1;
  w.txtDataDump = "dump.txt";
  type(3);
  periods("1", "2", "");
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_DataDumpFlag, 0);
  type(4);
  periods("1", "", "2");
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_DataDumpFlag, 1);
}

TEST_F(RunCheck, ResidueFileExtensionIsTakenFromTheFileName) {
  w.chkDietary = 1;
  for (const std::string rel : {"dot.folder/res.R10", "dot.folder/low.r10", "dot.folder/bare"}) {
    ui.clearCalls();
    w.txtResFile = dir.write(rel, kPointR10);
    EXPECT_EQ(check(), 0) << rel << ": " << lastMessage();
    EXPECT_EQ(state.run.g_ResidueFile, w.txtResFile);
    EXPECT_EQ(state.run.g_IncludeDietary, "Y");
  }
  // A checked matching-file box with an empty name passes with no matching file.
  w.chkDMF = 1;
  w.txtDMF = "  ";
  state.run.g_DmfFile = "old.DMFN";
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_DmfFile, "");
  // Dietary off empties the residue file and keeps the matching file.
  w.chkDietary = 0;
  state.run.g_DmfFile = "kept.DMFN";
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_ResidueFile, "");
  EXPECT_EQ(state.run.g_DmfFile, "kept.DMFN");
}

TEST_F(RunCheck, APathWithADoubleQuoteIsRefusedNamingIt) {
  w.chkDietary = 1;
  w.txtResFile = dir.write("a\"b.R10", "x");
  EXPECT_EQ(check(), 1);
  EXPECT_EQ(lastMessage(), "The name " + w.txtResFile +
                               " holds a double quote (\") or a line end, which the analysis cannot read. Rename the "
                               "file or folder and try again.");
  EXPECT_EQ(svc.lastFocus(), "txtResFile");
}

TEST_F(RunCheck, TheReportNameIsNormalisedAndItsQuestionSkippedBySave) {
  w.cmbSPD = "Disk";
  w.txtSPD = "out";
  dir.write("out.TXT", "old");
  ui.answerMessage(Answer::No);
  EXPECT_EQ(check(), 1);
  EXPECT_EQ(w.txtSPD, "out.TXT");
  ASSERT_FALSE(svc.texts.empty());
  EXPECT_EQ(svc.texts.back(), (std::pair<std::string, std::string>{"txtSPD", "out.TXT"}));
  EXPECT_EQ(lastMessage(), "Report file already exists under the file name " + dir.folder() +
                               "out.TXT.  Do you want to write over this file?");
  EXPECT_EQ(svc.lastFocus(), "txtSPD");
  // Save asks neither the report nor the plot question.
  ui.clearCalls();
  w.chkSavePlot = 1;
  w.txtPlotFN = "plot";
  dir.write("plot.PLT", "old");
  EXPECT_EQ(check(CheckMode::Save), 0);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(state.run.g_ReportDestination, "D");
  EXPECT_EQ(state.run.g_ReportFile, dir.folder() + "out.TXT");
  EXPECT_EQ(state.run.g_PlotFile, dir.folder() + "plot.PLT");
  EXPECT_EQ(state.run.g_PlotFileName, "plot.PLT");
  // A single individual asks no report question and names no plot file.
  EXPECT_EQ(check(CheckMode::Run, 7), 0);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(state.run.g_PlotFile, "");
}

TEST_F(RunCheck, ACsvSummaryNamesItsMarginFile) {
  type(5);
  periods("1", "3", "2");
  w.chkSavePlot = 1;
  w.txtPlotFN = "out.csv";
  w.cmbMOE = "RfD";
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_PlotFile, dir.folder() + "out.csv");
  EXPECT_EQ(state.run.g_MoeCsvFile, dir.folder() + "outRDF.CSV");
  w.cmbMOE = "NOEL";
  dir.write("out.csv", "old");
  ui.answerMessage(Answer::Cancel);
  EXPECT_EQ(check(), 1);
  const plat::UiCall q = ui.messages().back();
  EXPECT_EQ(q.text, "CSV file already exist under the file name " + dir.folder() +
                        "out.csv.  Do you want to write over this file?");
  EXPECT_EQ(q.buttons, plat::Buttons::YesNoCancel);
  EXPECT_EQ(q.defaultButton, 2);
  EXPECT_EQ(svc.lastFocus(), "txtPlotFN");
}

struct PeriodCase {
  std::string name;
  int type;
  std::string w1, w2, n;
  int first, last, combined;
};

TEST_F(RunCheck, PeriodsThatPassAreStoredRounded) {
  const std::vector<PeriodCase> cases = {
      {"Type1", 1, "5", "6", "7", 0, 0, 0},        {"Type3EndOfYear", 3, "364", "365", "", 364, 365, 0},
      {"Type4At53", 4, "40", "", "13", 40, 0, 13}, {"Type6EqualWeeks", 6, "10", "10", "2", 10, 10, 2},
      {"Type7EqualWeeks", 7, "10", "10", "1", 10, 10, 1}, {"Type9OneDay", 9, "1", "1", "2", 1, 1, 2},
      {"Type9FullWindow", 9, "1", "14", "2", 1, 14, 2},   {"Type4Halves", 4, "2.5", "", "3.5", 2, 0, 4},
      {"Type10", 10, "5", "6", "7", 0, 0, 0},
  };
  for (const PeriodCase& p : cases) {
    ui.clearCalls();
    type(p.type);
    periods(p.w1, p.w2, p.n);
    EXPECT_EQ(check(), 0) << p.name << ": " << lastMessage();
    EXPECT_EQ(state.run.g_FirstPeriod, p.first) << p.name;
    EXPECT_EQ(state.run.g_LastPeriod, p.last) << p.name;
    EXPECT_EQ(state.run.g_CombinedWeeks, p.combined) << p.name;
  }
  // Type 1 empties the three boxes, type 4 the second.
  type(1);
  periods("5", "6", "7");
  check();
  EXPECT_EQ(w.txtWeek1 + w.txtWeek2 + w.txtSlide, "");
}

TEST_F(RunCheck, DifferentReferenceDosesCannotBeCombined) {
  w.cmbMOE = "RfD";
  w.txtMOEOral = ".1";
  w.txtMOEDerm = ".1";
  w.txtMOEInhal = ".2";
  EXPECT_EQ(check(), 1);
  EXPECT_EQ(lastMessage(), "Sorry. You cannot combine exposure pathways using different RfD's.");
  EXPECT_EQ(ui.lastMessage()->title, "Exposure run parameters");
  EXPECT_EQ(w.chkIncludeOral + w.chkIncludeInhal + w.chkIncludeDermal, 0);
  EXPECT_EQ(svc.checks.size(), 3u);
  // Oral and dermal alone are equal.
  w.chkIncludeOral = w.chkIncludeDermal = 1;
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_ToxBasis, "R");
  EXPECT_FLOAT_EQ(state.run.g_RfdInhal, 0.2f);
  EXPECT_EQ(state.run.g_NoelInhal, 0.0f);
}

TEST_F(RunCheck, WithoutNonDietaryTheOralRouteIsCounted) {
  w.chkNonDietary = 0;
  w.chkDietary = 1;
  w.txtResFile = dir.write("res.R10", kPointR10);
  w.chkIncludeOral = w.chkIncludeInhal = w.chkIncludeDermal = 0;
  w.txtMOEDerm = w.txtMOEInhal = "";  // not tested without non-dietary exposure
  type(8);
  periods("1", "", "2");
  EXPECT_EQ(check(), 0) << lastMessage();
  EXPECT_EQ(state.run.g_IncludeOral, 1);
  EXPECT_EQ(state.run.g_IncludedRouteCount, 1);
}

TEST_F(RunCheck, IterationsAndSeedAreRoundedHalvesToEven) {
  w.txtNSIMS = "2.5";
  w.txtSeed = "3.5";
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_NIterations, 2);
  EXPECT_EQ(state.run.g_Seed, 4);
  w.txtNSIMS = "5000";
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_NIterations, 5000);
}

TEST_F(RunCheck, CommentsKeepTenLinesWithQuotesTurned) {
  std::string text;
  for (int i = 1; i <= 12; ++i) text += "line \"" + std::to_string(i) + "\"\r\n";
  w.txtComment = text;
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_NCommentLines, 10);
  EXPECT_EQ(state.run.g_CommentLines[1], "line '1'");
  EXPECT_EQ(state.run.g_CommentLines[10], "line '10'");
  w.txtComment = "";
  check();
  EXPECT_EQ(state.run.g_NCommentLines, 1);
  EXPECT_EQ(state.run.g_CommentLines[1], "");
  w.txtComment = "a\nb";  // the form's own line ends
  check();
  EXPECT_EQ(state.run.g_NCommentLines, 2);
  EXPECT_EQ(state.run.g_CommentLines[2], "b");
}

TEST_F(RunCheck, AnUnreadableWaterFileIsRefusedNamingIt) {
  w.chkAdvancedWater = 1;
  state.run.g_PE1File = dir.write("w.PE1", "\"src.csv\"\r\nnot years\r\n");
  EXPECT_EQ(check(), 1);
  EXPECT_EQ(lastMessage(), "Can't read the water years of the water residue file " + state.run.g_PE1File +
                               ". Please respecify it under the advanced water options.");
  dir.write("w.PE1", "\"src.csv\"\r\n 1961 , 1990 \r\n");
  // Every day of the thirty years must be in the .PE2.
  state.run.g_PE2File = dir.write("w.PE2", std::string(30 * 365 * 4 - 4, '\0'));
  EXPECT_EQ(check(), 1);
  EXPECT_EQ(lastMessage(), "The years 1961 to 1990 of " + state.run.g_PE1File +
                               " need 10950 days of water residues, but the water residue file " +
                               state.run.g_PE2File +
                               " holds 10949. Convert the PRZM-EXAMS series again or choose another water residue "
                               "file. Can't continue.");
  dir.write("w.PE2", std::string(30 * 365 * 4, '\0'));
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_NPEYears, 30);
  EXPECT_EQ(state.run.g_PEFirstYear, 1961);
}

// ------------------------------------------------------------------ the population choice

TEST_F(RunCheck, TheOtherGroupTakesItsAges) {
  w.optInfants = false;
  w.optOther = true;
  w.optNursing = true;
  w.optAllInfants = false;
  state.run.g_IncludeNursing = 0;
  state.run.g_IncludeNonNursing = 0;
  w.txtOtherYear1 = w.txtOtherYear2 = "5";
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_AgeGroupCode, 7);
  EXPECT_EQ(state.run.g_AgeLow, 5);
  EXPECT_EQ(state.run.g_AgeHigh, 5);
  EXPECT_EQ(state.run.g_IncludeNursing + state.run.g_IncludeNonNursing, 0);  // unchanged
  EXPECT_EQ(state.run.g_ApplicatorsInPopulation, 0);
  EXPECT_EQ(state.run.g_PopulationName, "Other");
  w.txtOtherYear1 = "2";
  w.txtOtherYear2 = "30";
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_IncludeNursing, 1);
  EXPECT_EQ(state.run.g_IncludeNonNursing, 0);
  EXPECT_EQ(state.run.g_ApplicatorsInPopulation, 1);
}

TEST_F(RunCheck, FemaleStatusOnlyForFemalesOfChildbearingAge) {
  struct Case {
    bool female, adults, other;
    std::string low, high;
    int status;
  };
  w.optPregnant = true;
  w.optAllFemales = false;
  for (const Case& k : {Case{true, true, false, "", "", 3}, Case{false, true, false, "", "", 0},
                        Case{true, false, true, "10", "40", 0}, Case{true, false, true, "13", "49", 3}}) {
    w.optMF = !k.female;
    w.optFemale = k.female;
    w.optInfants = false;
    w.optAdults20_49 = k.adults;
    w.optOther = k.other;
    w.txtOtherYear1 = k.low;
    w.txtOtherYear2 = k.high;
    EXPECT_EQ(check(), 0) << lastMessage();
    EXPECT_EQ(state.run.g_FemaleStatus, k.status) << k.female << k.adults << k.low;
  }
}

TEST_F(RunCheck, SeasonsRacesAndRegions) {
  w.chkSummer = 1;
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_Seasons, (std::array<int, 5>{1, 0, 0, 0, 0}));
  EXPECT_EQ(state.run.g_Races, (std::array<int, 5>{1, 1, 1, 1, 1}));
  EXPECT_EQ(state.run.g_Regions, (std::array<int, 10>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  w.chkSeasonAll = 0;
  w.chkRaceAll = 0;
  w.chkRaceBlack = 1;
  w.chkRegion[0] = 0;
  w.chkRegion[9] = 1;
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_Seasons, (std::array<int, 5>{0, 0, 1, 0, 0}));
  EXPECT_EQ(state.run.g_Races, (std::array<int, 5>{0, 0, 0, 1, 0}));
  EXPECT_EQ(state.run.g_Regions, (std::array<int, 10>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
  // No season is refused only for type 1 with an AGM file named.
  w.chkSummer = 0;
  type(2);
  periods("5", "", "");
  EXPECT_EQ(check(), 0);
  type(1);
  EXPECT_EQ(check(), 1);
}

TEST_F(RunCheck, PopulationSizeModeChecksOnlyThePopulation) {
  w.txtAnalysis = "";       // would be refused by the run settings
  state.run.g_AnalysisName = "kept";
  state.run.g_AgmFile = "list.AGM";  // stored by the last full check
  state.run.g_MinApplicatorAge = 25;
  w.chkSeasonAll = 0;
  EXPECT_EQ(check(CheckMode::Run, 0, 1), 1);
  EXPECT_EQ(lastMessage(), "You must check All Year or one Season.");
  w.chkSeasonAll = 1;
  w.optInfants = false;
  w.optOther = true;
  w.txtOtherYear1 = "20";
  w.txtOtherYear2 = "24";
  EXPECT_EQ(check(CheckMode::Run, 0, 1), 0);
  EXPECT_EQ(state.run.g_ApplicatorsInPopulation, 0);  // the stored minimum age, 25
  EXPECT_EQ(state.run.g_AnalysisName, "kept");
}

// ------------------------------------------------------------------ the run set-up and the pass file

namespace setup {

using tolv10::testing::AgmEntry;
using tolv10::testing::agmText;

// The pass file written, with the test's folder shown as "@/".
std::string passFile(const plat::testing::TempFolder& dir) {
  return plat::replaceAll(dir.read("doru2.tmp"), dir.folder(), "@/");
}

struct SetupServices : RecordingServices {
  std::vector<std::string> progressTexts;
  int cecShown = 0;
  void showCecDialog() override { ++cecShown; }
  void showProgress(const std::string& text) override { progressTexts.push_back(text); }
};

class RunSetUp : public RunCheck {
 protected:
  RunSetUp() {
    w.txtAnalysis = "Setup, \"quoted\"";
    w.txtComment = "first \"line\"\r\nsecond";
    state.g_VersionText = "10.00";
  }
  int run(CheckMode mode = CheckMode::Run, long participant = 0) {
    int error = 0;
    tolv10::RunSettings& r = state.run;
    tolv10::CheckRunParameters(state, w, services, ui, participant, 0, r.g_FirstPeriod, r.g_LastPeriod,
                               r.g_CombinedWeeks, mode, 0, error);
    return error;
  }
  void agm(const std::vector<AgmEntry>& rows) { w.txtAGM = dir.write("list.AGM", agmText(rows)); }
  SetupServices services;
};

const std::string kGolden = TOLV10_TEST_DATA "/passfile";

TEST_F(RunSetUp, AHandToMouthDermalRowCarriesTheOralPotency) {
  agm({{"a.AGX", "A", "50", "1", "2", "3"}});
  w.chkCEC = 1;
  w.txtCECFlName = "crit.CEC";
  w.txtLowPctl = "95";
  w.txtHighPctl = "99.5%";
  ASSERT_EQ(run(), 0) << lastMessage();
  EXPECT_EQ(services.progressTexts, std::vector<std::string>{"Setting up RDF/EDF/CDF files"});
  const tolv10::RunInputs& in = state.inputs;
  ASSERT_EQ(in.routeRowCount(), 1);
  EXPECT_EQ(in.routeRows[1].g_RowRouteCode, 4);
  EXPECT_EQ(in.RouteRowIndex[1], (std::array<int, 4>{0, 0, 1, 0}));
  EXPECT_FLOAT_EQ(state.run.g_CecHighPercentile, 99.5f);
  plat::testing::ExpectGoldenFile(passFile(dir), kGolden, "handtomouth_cec.tmp");
}

TEST_F(RunSetUp, ADietaryOnlyRunHasNoScenarioBlocks) {
  w.chkNonDietary = 0;
  w.chkDietary = 1;
  w.txtResFile = dir.write("res.R10", kPointR10);
  w.cmbMOE = "RfD";
  w.cmbSPD = "Disk";
  w.txtSPD = "out";
  ASSERT_EQ(run(), 0) << lastMessage();
  const std::string text = passFile(dir);
  EXPECT_EQ(text.find("MODIFIED AGM"), std::string::npos);
  EXPECT_NE(text.find("TEST\r\n 0 \r\nTEST2\r\n"), std::string::npos);
  plat::testing::ExpectGoldenFile(text, kGolden, "dietary_only.tmp");
}

TEST_F(RunSetUp, WaterOnlyWritesNoStaleDistributionCount) {
  w.chkNonDietary = 0;
  w.chkAdvancedWater = 1;
  state.run.g_PE1File = dir.write("w.PE1", "\"src.csv\"\r\n 1961 , 1962 \r\n");
  state.run.g_PE2File = dir.write("w.PE2", std::string(2 * 365 * 4, '\0'));
  state.rdl.RdlHighIndex = 7;  // left by an earlier residue file
  w.txtAGM = "";
  type(2);
  periods("100", "", "");
  ASSERT_EQ(run(), 0) << lastMessage();
  plat::testing::ExpectGoldenFile(passFile(dir), kGolden, "water_only.tmp");
}

TEST_F(RunSetUp, PopulationSizeWritesOnlyTheShortFile) {
  w.chkRegion[0] = 0;
  w.chkRegion[3] = 1;
  int error = 0;
  tolv10::RunSettings& r = state.run;
  tolv10::CheckRunParameters(state, w, services, ui, 0, 0, r.g_FirstPeriod, r.g_LastPeriod, r.g_CombinedWeeks,
                             CheckMode::Run, 1, error);
  ASSERT_EQ(error, 0);
  EXPECT_TRUE(services.progressTexts.empty());
  EXPECT_EQ(state.inputs.routeRowCount(), 0);
  plat::testing::ExpectGoldenFile(passFile(dir), kGolden, "popsize.tmp");
}

TEST_F(RunSetUp, CheckAndSaveLoadNothingAndWriteNoPassFile) {
  for (CheckMode mode : {CheckMode::Check, CheckMode::Save}) {
    EXPECT_EQ(run(mode), 0) << lastMessage();
    EXPECT_FALSE(dir.exists("doru2.tmp"));
    EXPECT_TRUE(services.progressTexts.empty());
    EXPECT_EQ(state.DistributionsLoaded, 0);
  }
  EXPECT_EQ(state.inputs.routeRowCount(), 1) << "the AGX files are read in every mode";
}

TEST_F(RunSetUp, ASecondRunReusesTheLoadButRereadsTheScenarios) {
  ASSERT_EQ(run(), 0) << lastMessage();
  EXPECT_EQ(state.DistributionsLoaded, 1);
  dir.write("a.AGX", replaced(dir.read("a.AGX"), "Lawn care", "Pet care"));
  ASSERT_EQ(run(), 0) << lastMessage();
  EXPECT_EQ(state.DistributionsLoaded, 1);
  EXPECT_EQ(state.inputs.agx.rows[1].g_Treatment, "Pet care");
}

TEST_F(RunSetUp, TwoRoutesGiveTwoRowsLinkedToTheFirst) {
  tolv10::testing::AgxFileSpec spec;
  spec.inhalation = true;
  spec.handToMouth = false;
  dir.write("b.AGX", tolv10::testing::agxText(spec));
  agm({{"b.AGX", "2", "30"}});
  w.optInfants = false;
  w.optAdults20_49 = true;  // group 6 is in every row
  ASSERT_EQ(run(CheckMode::Check), 0) << lastMessage();
  const tolv10::RunInputs& in = state.inputs;
  ASSERT_EQ(in.routeRowCount(), 2);
  EXPECT_EQ(in.RouteRowIndex[1], (std::array<int, 4>{0, 1, 2, 0}));
  EXPECT_EQ(in.routeRows[1].g_RowLinkCode, "2");
  EXPECT_FLOAT_EQ(in.routeRows[1].g_RowLinkPercent, 30);
  EXPECT_EQ(in.routeRows[2].g_RowLinkCode, "1");
  EXPECT_EQ(in.routeRows[2].g_RowLinkPercent, 0);
  EXPECT_EQ(in.routeRows[2].g_RowRouteCode, 2);
  EXPECT_EQ(state.run.g_NRouteRows, 2);
}

struct SetupRefusal {
  std::string name;
  std::function<void(RunCheckWindow&, TolvState&, const plat::testing::TempFolder&)> set;
  std::vector<Answer> answers;
  std::string message, title;
  Icon icon;
  std::string focus;
};

std::vector<SetupRefusal> setupRefusals() {
  using W = RunCheckWindow;
  using S = TolvState;
  using D = plat::testing::TempFolder;
  const auto cec = [](W& w, std::string low, std::string high) {
    w.chkCEC = 1;
    w.txtCECFlName = "crit.CEC";
    w.txtLowPctl = std::move(low);
    w.txtHighPctl = std::move(high);
  };
  const auto list = [](W& w, const D& d, const AgmEntry& e) { w.txtAGM = d.write("list.AGM", agmText({e})); };
  const std::string potency =
      " exposure route is used, but the potency factor for that that route set for this AGX file in the current AGM "
      "file is zero. Can 't continue until this is corrected in the AGM file.";
  return {
      {"CecWithoutName", [](W& w, S&, const D&) { w.chkCEC = 1; }, {},
       "CEC analysis requires a CEC file name.", kDefault, Icon::Exclamation, "frmCEC.txtCECFlName"},
      {"CecNameWithAFolder", [](W& w, S&, const D&) { w.chkCEC = 1; w.txtCECFlName = "..\\crit.CEC"; }, {},
       "Do not include a path with the CEC filename (do not use the characters '\\' or ':' in the filename). The CEC "
       "report will be saved to the default folder (@/) established from 'File|Set Up' on the main menu.",
       "Tolvane Report File", Icon::Exclamation, "frmCEC.txtCECFlName"},
      {"CecHighAbove100", [=](W& w, S&, const D&) { cec(w, "95", "100.5"); }, {},
       "In CEC setup, High Percentile for CEC Analysis must be greater than Low Exposure Percentile and <= 100%.",
       kDefault, Icon::Exclamation, "frmCEC.txtHighPctl"},
      {"CecLowBelow50", [=](W& w, S&, const D&) { cec(w, "49", "100"); }, {},
       "In CEC setup, Low Percentile for CEC Analysis must be >=50 and <100.", kDefault, Icon::Exclamation,
       "frmCEC.txtLowPctl"},
      {"CecExposureHighNotAboveLow",
       [=](W& w, S&, const D&) { cec(w, ".5", ".5"); w.optPctlBounds = false; w.optExpBounds = true; }, {},
       "In CEC setup, High Exposure value for CEC Analysis must be greater than Low Exposure value.", kDefault,
       Icon::Exclamation, "frmCEC.txtHighPctl"},
      {"CecWithoutRouteInTotal",
       [=](W& w, S&, const D&) {
         cec(w, "95", "100");
         w.chkIncludeOral = w.chkIncludeInhal = w.chkIncludeDermal = 0;
       },
       {},
       "At least one exposure route (inhalation, dermal, oral) must be checked for inclusion in the exposure total "
       "when requesting a CEC report as this is the total that is reported in the CEC records.",
       kDefault, Icon::Exclamation, ""},
      {"CecManyIterationsDeclined", [=](W& w, S&, const D&) { cec(w, "95", "100"); w.txtNSIMS = "101"; },
       {Answer::No},
       "Warning. Large numbers of iterations (>100) can create very large temporary files (over 100 MB) to store "
       "intermediate exposure results for use in generating the CEC report. If large numbers of iterations are "
       "needed, try to restrict the population size to a small subset of the total NHANES population or enter tight "
       "boundaries for the CEC report (e.g., 99.5 to 100% instead of 95 to 100%). Do you want to continue?",
       "CEC Report with Monte Carlo Analysis", Icon::Exclamation, ""},
      {"DermalPotencyZero", [=](W& w, S&, const D& d) { list(w, d, {"a.AGX", "", "0", "1", "0", "1"}); }, {},
       "In AGX file @/a.AGX the Dermal" + potency, "Reading AGX files in the AGM file", Icon::Information, ""},
      {"HandToMouthOralPotencyZero", [=](W& w, S&, const D& d) { list(w, d, {"a.AGX", "", "0", "1", "1", "0"}); },
       {},
       "In AGX file @/a.AGX the dermal exposure route with hand-to-mouth option is used, but the potency factor for "
       "the oral exposure route set for this AGX file in the current AGM file is zero. Can 't continue until this is "
       "corrected in the AGM file.",
       "Reading AGX files in the AGM file", Icon::Information, ""},
      {"FileWithoutRoute",
       [=](W& w, S&, const D& d) {
         tolv10::testing::AgxFileSpec spec;
         spec.dermal = false;
         d.write("n.AGX", tolv10::testing::agxText(spec));
         list(w, d, {"n.AGX", ""});
       },
       {}, "In AGX file @/n.AGX no exposure routes were detected. Can't continue.", "Reading AGX files",
       Icon::Information, ""},
      {"TargetPopulationMissing",
       [=](W& w, S&, const D& d) {
         d.write("g.AGX", tolv10::testing::agxText());  // groups 1 and 6 only
         list(w, d, {"g.AGX", ""});
         w.optInfants = false;
         w.optOther = true;
         w.txtOtherYear1 = "0";
         w.txtOtherYear2 = "15";
       },
       {},
       "The target population (Children 1-2) needed for the designated age group is not included in AGX file(s)   "
       "@/g.AGX.   Can't continue until you change ages for analysis. Note: the only age group(s) for which contact "
       "and residue data are present in all the AGX files in this AGM file are   Infants (<1 yr)  Adults (20-49)",
       "Tolvane Run Parameters", Icon::Exclamation, ""},
      {"RegionQuestionNo",
       [=](W& w, S&, const D& d) {
         tolv10::testing::AgxFileSpec spec;
         spec.household = " 0  40  40  0  40  40  40  40  40  40 ";
         std::string agx = tolv10::testing::agxText(spec);
         agx = replaced(agx, " 1  0  0  0  0  1 ", " 1  1  1  1  1  1 ");
         agx = replaced(agx, " 1  3 \r\n 6  4 \r\n", " 1  3 \r\n 2  3 \r\n 3  3 \r\n 4  3 \r\n 5  3 \r\n 6  4 \r\n");
         agx = replaced(agx, " 1  10  0 \r\n 6  0  3 \r\n",
                        " 1  10  0 \r\n 2  0  0 \r\n 3  0  0 \r\n 4  0  0 \r\n 5  0  0 \r\n 6  0  3 \r\n");
         d.write("a.AGX", agx);
       },
       {Answer::No},
       "You have requested analysis for region  3 but in AGX file @/a.AGX for region  3 the usage probability is set "
       "to 0. Do you want to continue? Press 'Cancel' if you do not want to check regions further.",
       kDefault, Icon::None, ""},
      {"MaxFileWithoutName",
       [](W& w, S& s, const D&) {
         s.run.g_AnalysisType = 8;
         w.txtWeek1 = "1";
         w.txtSlide = "2";
         w.chkMaxFile = 1;
         w.txtMaxFileName = "  ";
       },
       {}, "You still need a filename for the Max File.", "Tolvane Run Parameters", Icon::Information,
       "txtMaxFileName"},
      {"MaxFileOverwriteDeclined",
       [](W& w, S& s, const D& d) {
         s.run.g_AnalysisType = 8;
         w.txtWeek1 = "1";
         w.txtSlide = "2";
         w.chkMaxFile = 1;
         w.txtMaxFileName = " top.MAX ";
         d.write("top.MAX", "old");
       },
       {Answer::No}, "'Max file' @/top.MAX (for Analysis Type 8) already exists. Write over?",
       "Tolvane Run Parameters", Icon::Question, "txtMaxFileName"},
  };
}

class RunSetUpRefusal : public RunSetUp, public ::testing::WithParamInterface<SetupRefusal> {};

TEST_P(RunSetUpRefusal, StopsWithItsMessage) {
  const SetupRefusal& r = GetParam();
  r.set(w, state, dir);
  for (Answer a : r.answers) ui.answerMessage(a);
  EXPECT_EQ(run(), 1);
  ASSERT_FALSE(ui.messages().empty());
  const plat::UiCall m = ui.messages().back();
  EXPECT_EQ(plat::replaceAll(m.text, dir.folder(), "@/"), r.message);
  EXPECT_EQ(m.title, r.title);
  EXPECT_EQ(m.icon, r.icon);
  EXPECT_EQ(svc.lastFocus(), "");  // the set-up's services are its own
  EXPECT_EQ(services.lastFocus(), r.focus);
  EXPECT_FALSE(dir.exists("doru2.tmp"));
}

INSTANTIATE_TEST_SUITE_P(Table, RunSetUpRefusal, ::testing::ValuesIn(setupRefusals()),
                         [](const ::testing::TestParamInfo<SetupRefusal>& p) { return p.param.name; });

TEST_F(RunSetUp, TheRegionQuestionsCancelEndsTheCheckAndYesGoesOn) {
  SetupRefusal same = setupRefusals()[11];
  same.set(w, state, dir);
  ui.answerMessage(Answer::Cancel);
  EXPECT_EQ(run(), 0) << lastMessage();
  EXPECT_EQ(ui.messages().size(), 1u);
  ui.clearCalls();
  ui.answerMessage(Answer::Yes);
  ui.answerMessage(Answer::Yes);  // regions 3 and ... none else: only region 3 is 0 besides the nation
  EXPECT_EQ(run(), 0) << lastMessage();
  // With every file's national probability above 0 nothing is asked.
  ui.clearCalls();
  dir.write("a.AGX", replaced(dir.read("a.AGX"), " 0  40  40  0 ", " 10  40  40  0 "));
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RunSetUp, MissingRdfFilesAreRetriedInTheResidueFolder) {
  const std::string r10 =
      "\"Permethrin\"\r\n .005 \r\n05-10-cMCNH2, .01 \r\nNOEL,          5  10  0 \r\n09-26-2014/15:45:27\r\n"
      " 2 \r\n 3  6 \"C:\\elsewhere\\APPLE.RDF\", 1 \r\nField trial residues\r\n 4  6 \"GONE.RDF\", 1 \r\nx\r\n"
      " 999  0 \r\n";
  w.chkNonDietary = 0;
  w.chkDietary = 1;
  w.txtResFile = dir.write("res/res.R10", r10);
  dir.write("res/apple.rdf", "x");
  EXPECT_EQ(run(CheckMode::Check), 1);
  EXPECT_EQ(lastMessage(), "Can't find the following RDF file(s) required by dietary residue file (" + w.txtResFile +
                               "):\r\n    GONE.RDF  ");
  EXPECT_EQ(ui.lastMessage()->title, "Can't continue!");
  dir.write("res/GONE.RDF", "x");
  ui.clearCalls();
  EXPECT_EQ(run(CheckMode::Check), 0) << lastMessage();
  EXPECT_EQ(state.rdl.RdlRdfName[3], dir.folder() + "res/APPLE.RDF");
}

// ------------------------------------------------------------------ the pass file alone

TEST(PassFile, AStatisticsLineIsDividedByBlanks) {
  tolv10::RunSettings run;
  run.g_IncludeDietary = "Y";
  tolv10::RunInputs in;
  in.store.rdf.resize(2);
  in.store.rdf[1] = {0, 12, 0, .01f, 12, 12, 12, 1};
  const std::string text = tolv10::PassFileText(run, in, 1, 0);
  EXPECT_NE(text.find("TEST\r\n 1 \r\n 0  12  0  .01  12  12  12  1 \r\nTEST2\r\n"), std::string::npos) << text;
}

// Written, read back and written again: the same text.
TEST(PassFile, EveryItemTravelsBothVariants) {
  tolv10::RunSettings r;
  r.g_AnalysisName = "a, b";
  r.g_IncludeDietary = r.g_IncludeNonDietary = "Y";
  r.g_ResidueFile = "/res, data/  apples.R10";
  r.g_AgmFile = "/x/list.AGM";
  r.g_ReportFile = "/out/rep.TXT";
  r.g_ReportDestination = "D";
  r.g_WorkFolder = "/work, here/";
  r.g_NPEYears = 2;
  r.g_PE1File = "/w/a.PE1";
  r.g_PE2File = "/w/a.PE2";
  r.g_DataDumpFlag = 1;
  r.g_DataDumpFile = "/work, here/dump.txt";
  r.g_NCommentLines = 2;
  r.g_CommentLines[1] = "one, two";
  r.g_CommentLines[2] = "three";
  r.g_AnalysisType = 9;
  r.g_FirstPeriod = 3;
  r.g_LastPeriod = 5;
  r.g_CombinedWeeks = 2;
  r.g_WriteMaxFile = 1;
  r.g_MaxFileName = "top.MAX";
  r.g_NRouteRows = 2;
  r.g_RfdOral = .1f;
  r.g_CecFileName = "crit.CEC";
  r.g_CecBoundsMode = 1;
  r.g_CecLowExposure = .001f;
  r.g_CecHighExposure = 2.5f;
  r.g_Regions = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  tolv10::RunInputs in;
  in.extents.g_MaxScenarios = 4;
  in.extents.g_MaxEdfFiles = 1;
  in.extents.g_MaxCumPairs = 3;
  in.routeRows.resize(3);
  in.routeRows[1] = {"/a, b/x.AGX", 2, 1, {0, 0, 2, 3}, "A", 50, 0};
  in.routeRows[2] = {"/a, b/x.AGX", 3, 1, {0, 0, 0, 3}, "1", 0, 0};
  in.libraries.prepareRows(2);
  in.libraries.rows[2].g_NEDFiles = 1;
  in.store.rdf.resize(3);
  in.store.rdf[2] = {1, 2, 3, .5f, 4, 5, 6, 7};
  in.store.edf.assign(3, std::vector<tolv10::DistributionFileStats>(2));
  in.store.edf[2][1] = {0, 9, 0, 0, 9, 9, 9, 1};
  const std::string text = tolv10::PassFileText(r, in, 2, 1);

  plat::ItemReader reader;
  reader.openText(text);
  tolv10::PassFileData back;
  std::string problem;
  ASSERT_TRUE(tolv10::ReadPassFile(reader, false, back, problem)) << problem << "\n" << text;
  tolv10::RunInputs again;
  again.extents = back.extents;
  again.routeRows = back.routeRows;
  again.store.rdf = back.rdf;
  again.store.edf = back.edf;
  again.store.cdf = back.cdf;
  again.libraries.prepareRows(back.run.g_NRouteRows);
  for (int row = 1; row <= back.run.g_NRouteRows; ++row) {
    again.libraries.rows[static_cast<std::size_t>(row)].g_NEDFiles =
        static_cast<int>(back.edf[static_cast<std::size_t>(row)].size()) - 1;
  }
  EXPECT_EQ(tolv10::PassFileText(back.run, again, static_cast<int>(back.rdf.size()) - 1, back.cecOn), text);
  EXPECT_EQ(back.run.g_ResidueFile, r.g_ResidueFile);
  EXPECT_EQ(back.run.g_AnalysisName, "a, b");
  EXPECT_EQ(back.routeRows[1], in.routeRows[1]);

  const std::string shortText = tolv10::ShortPassFileText(r);
  reader.openText(shortText);
  ASSERT_TRUE(tolv10::ReadPassFile(reader, true, back, problem)) << problem;
  EXPECT_EQ(tolv10::ShortPassFileText(back.run), shortText);
  // A cut file names where it ends.
  reader.openText(text.substr(0, text.find("TEST2")));
  EXPECT_FALSE(tolv10::ReadPassFile(reader, false, back, problem));
  EXPECT_NE(problem.find("TEST2"), std::string::npos) << problem;
}

}  // namespace setup

namespace more {

using setup::RunSetUp;

// The contact library with one distribution-file record (named as given).
std::string contactWithFile(const std::string& name) {
  return std::string(tolv10::testing::kScenarioContactLibrary) + "7,6,\"" + name + "\",\"file\",\"g\",\"s\",0\r\n";
}

TEST_F(RunSetUp, DistributionFilesNeedTheirExtensionAndMustExist) {
  struct Case {
    std::string name;   // as the library names it
    std::string write;  // a file written first ("" none)
    std::string message;  // "" passes; "@" the working folder
    std::string title;
  };
  const std::vector<Case> cases = {
      {"skin", "", "In AGX file @/a.AGX distribution file @/skin must have extension EDF, RDF, or CDF. Can't continue.",
       kDefault},
      {"skin.txt", "",
       "In AGX file @/a.AGX distribution file @/skin.txt has improper extension. Must be EDF, RDF, or CDF. Can't "
       "continue.",
       kDefault},
      {"skin.cdf", "",
       "The following CDF, RDF, or EDF files named in file @/a.AGX cannot be found:\r\n@/skin.cdf  ", "Can't continue"},
      {"@d.x/skin.cdf", "d.x/skin.cdf", "", ""},
  };
  for (const Case& k : cases) {
    ui.clearCalls();
    if (!k.write.empty()) dir.write(k.write, "x");
    dir.write("c.scn", contactWithFile(plat::replaceAll(k.name, "@", dir.folder())));
    EXPECT_EQ(run(CheckMode::Check), k.message.empty() ? 0 : 1) << k.name << ": " << lastMessage();
    if (k.message.empty()) continue;
    // The library keeps its names with its folder, as written.
    EXPECT_EQ(plat::replaceAll(lastMessage(), dir.folder(), "@/"), k.message) << k.name;
    EXPECT_EQ(ui.lastMessage()->title, k.title);
  }
}

TEST_F(RunSetUp, ScenarioFilesWithoutACommonAgeGroupAreRefused) {
  std::string agx = tolv10::testing::agxText();
  dir.write("p.AGX", replaced(replaced(replaced(agx, " 1  0  0  0  0  1 ", " 0  0  0  0  0  1 "), " 1  3 \r\n", ""),
                              " 1  10  0 \r\n", ""));
  dir.write("q.AGX", replaced(replaced(replaced(agx, " 1  0  0  0  0  1 ", " 1  0  0  0  0  0 "), " 6  4 \r\n", ""),
                              " 6  0  3 \r\n", ""));
  agm({{"p.AGX", ""}, {"q.AGX", ""}});
  EXPECT_EQ(run(CheckMode::Check), 1);
  EXPECT_EQ(lastMessage(),
            "There are no age groups common to all the AGX files in the current AGM file. You cannot use this "
            "collection of AGX files in a Tolvane analysis.");
  EXPECT_EQ(ui.lastMessage()->icon, Icon::None);
}

TEST_F(RunSetUp, ModesAndTheSingleIndividualShapeTheCecQuestions) {
  w.chkCEC = 1;
  w.txtCECFlName = "crit.CEC";
  dir.write("crit.CEC", "old");
  w.txtLowPctl = "95";
  w.txtHighPctl = "100";
  w.txtNSIMS = "200";
  type(8);
  periods("1", "", "2");
  w.chkMaxFile = 1;
  w.txtMaxFileName = "top.MAX";
  dir.write("top.MAX", "old");
  // Save asks neither CEC question, but the max-file question.
  ui.answerMessage(Answer::Yes);
  EXPECT_EQ(run(CheckMode::Save), 0) << lastMessage();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text.substr(0, 11), "'Max file' ");
  // A single individual skips the CEC block whole.
  ui.clearCalls();
  w.txtCECFlName = "";
  ui.answerMessage(Answer::Yes);
  EXPECT_EQ(run(CheckMode::Check, 4), 0) << lastMessage();
  EXPECT_EQ(ui.messages().size(), 1u);
  // Check asks both: the overwrite, then the large iteration count.
  ui.clearCalls();
  w.txtCECFlName = "crit.CEC";
  for (int i = 0; i < 3; ++i) ui.answerMessage(Answer::Yes);
  EXPECT_EQ(run(CheckMode::Check), 0) << lastMessage();
  ASSERT_EQ(ui.messages().size(), 3u);
  EXPECT_EQ(ui.messages()[0].text, "CEC file " + dir.folder() + "crit.CEC already exists. Write over?");
  EXPECT_EQ(ui.messages()[1].title, "CEC Report with Monte Carlo Analysis");
  // Exposure bounds travel as mode 1.
  w.optPctlBounds = false;
  w.optExpBounds = true;
  w.txtLowPctl = ".001";
  w.txtHighPctl = "2.5";
  w.txtNSIMS = "10";
  w.chkMaxFile = 0;
  ui.clearCalls();
  ui.answerMessage(Answer::Yes);
  ASSERT_EQ(run(), 0) << lastMessage();
  const std::string text = setup::passFile(dir);
  EXPECT_NE(text.find("TEST2\r\n 1 \r\n\"crit.CEC\"\r\n 1 \r\n .001          2.5 \r\n"), std::string::npos) << text;
}

TEST_F(RunSetUp, AFailedLoadRestoresTheFormsAndLeavesTheStoreUnloaded) {
  dir.write("c.scn", contactWithFile("skin.cdf"));
  dir.write("skin.cdf", "not a distribution file\r\n");
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(state.DistributionsLoaded, 0);
  EXPECT_EQ(services.progressUnloaded, 1);
  EXPECT_EQ(services.enabled, 1);
  EXPECT_EQ(services.shown, 1);
  EXPECT_FALSE(dir.exists("doru2.tmp"));
}

}  // namespace more
}  // namespace
