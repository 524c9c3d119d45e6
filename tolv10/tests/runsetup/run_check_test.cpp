// The run check: the run settings and the population choice, without a window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/textio.h"
#include "tolv10/tests/fixture.h"
#include "tolv10/tests/run_check_fixture.h"

namespace {

using plat::Answer;
using plat::Icon;
using tolv10::CheckMode;
using tolv10::RunCheckWindow;
using tolv10::TolvState;
using tolv10::testing::kDefault;
using tolv10::testing::kPointR10;
using tolv10::testing::RecordingServices;
using tolv10::testing::RunCheck;

TEST_F(RunCheck, AWindowOfDefaultsPasses) {
  EXPECT_EQ(check(), 0) << lastMessage();
  // Prints the text of each unexpected message, which the emptiness test below would not show.
  for (auto& m : ui.messages()) ADD_FAILURE() << m.text;
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(state.run.g_WorkFolder, dir.folder());
  EXPECT_EQ(state.run.g_IncludeNonDietary, "Y");
  EXPECT_EQ(state.run.g_MinApplicatorAge, 18);
  EXPECT_EQ(state.run.g_RngType, 1);
  EXPECT_EQ(state.run.g_PopulationName, "Infants (<1 yr)");
  // A passed check also leaves this file in the working folder.
  EXPECT_TRUE(dir.exists("doru2.tmp"));
}

// ------------------------------------------------------------------ refusals

struct Refusal {
  // Becomes the suffix of the generated test's name, so it must be unique and hold only letters,
  // digits and underscores.
  std::string name;
  // Puts one fault into a window that would otherwise pass. It gets the folder as an argument
  // because the table is built before any fixture, and so any temporary folder, exists.
  std::function<void(RunCheckWindow&, TolvState&, const plat::testing::TempFolder&)> set;
  std::string message, title;
  Icon icon;
  // Control that must receive the focus; empty for the refusals that point to no control.
  std::string focus;
};

// Shared by types 4 and 9, which refuse a bad first week or number of weeks in the same words.
const std::string kWeeks =
    "You must specify the first week (1-52) and the number of combined weeks (<=52) to conduct this analysis.";
const std::string kXDays = "You must specify 'X', the number of days over which exposure is to be computed.";

// The refusal table, one row per rule. The messages are compared letter by letter, so their
// wording, spacing and spelling must match what the check shows.
std::vector<Refusal> refusals() {
  using W = RunCheckWindow;
  using S = TolvState;
  using D = plat::testing::TempFolder;
  // The analysis type lives in the run settings, not in the window, so it is set on the state.
  const auto type = [](S& s, int t) { s.run.g_AnalysisType = t; };
  // Fills the three period boxes as typed text. Their meaning depends on the type: week1 may be a
  // day or a week, and week2 is the last period or, for type 9, the number of days X.
  const auto periods = [](W& w, std::string a, std::string b, std::string n) {
    w.txtWeek1 = std::move(a);
    w.txtWeek2 = std::move(b);
    w.txtSlide = std::move(n);
  };
  // Many rows sit just past a limit. For type 4, 40 + 14 = 54 exceeds 53, and 0.4 rounds to week
  // 0. For type 3, day 365 leaves no later day to end on, and a start of 10 makes the message ask
  // for 11-365. For type 9, 15 days don't fit in 2 weeks, which hold 14, and 99999 must be refused
  // rather than wrapped into a 16-bit value. Type 5 refuses equal weeks, though types 6 and 7
  // accept them.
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
         // The residue file has to exist, so that the matching file is the only one missing.
         w.txtResFile = d.write("res.R10", "x");
         w.chkDMF = 1;
         // The blanks around the name are trimmed before it goes into the message, which is why
         // the expected text shows none.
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
         // Type 8 with valid weeks, so that the missing routes are the only thing left to refuse.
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
         // The option buttons are independent flags here, so choosing one does not clear the
         // default infants choice; it has to be switched off by hand.
         w.optInfants = false;
         w.optOther = true;
         w.txtOtherYear1 = "5";
         // The low age is already accepted at this point, and the message uses it as the lower
         // bound: 5-100.
         w.txtOtherYear2 = "old";
       },
       "Age in years must be specified (5-100 years)", "Tolvane Run Parameters", Icon::Exclamation, "txtOtherYear2"},
      {"OtherHighBelowLow",
       [](W& w, S&, const D&) {
         w.optInfants = false;
         w.optOther = true;
         // A high age below the low one is refused with the low age as the start of the range,
         // 30-100. Equal ages are accepted, as TheOtherGroupTakesItsAges shows.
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

// Joins the window fixture with one row of the table, so each refusal runs as its own test on a
// new window, state and folder.
class RunCheckRefusal : public RunCheck, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RunCheckRefusal, ShowsOneMessageAndMovesTheFocus) {
  const Refusal& r = GetParam();
  // Runs after the fixture's set-up, so the row's fault is laid over the passing defaults.
  r.set(w, state, dir);
  EXPECT_EQ(check(), 1);
  // Exactly one message: the check stops at the first fault and does not list others. The
  // assertion is fatal because the next line reads element 0.
  ASSERT_EQ(ui.messages().size(), 1u);
  const plat::UiCall m = ui.messages()[0];
  EXPECT_EQ(m.text, r.message);
  EXPECT_EQ(m.title, r.title);
  EXPECT_EQ(m.icon, r.icon);
  EXPECT_EQ(svc.lastFocus(), r.focus);
}

// Names each test after its row, so a failure points to the refusal and not to an index.
INSTANTIATE_TEST_SUITE_P(Table, RunCheckRefusal, ::testing::ValuesIn(refusals()),
                         [](const ::testing::TestParamInfo<Refusal>& p) { return p.param.name; });

// ------------------------------------------------------------------ the run settings

TEST_F(RunCheck, ANameOfBlanksPasses) {
  // Only an empty name is refused; blanks are neither trimmed nor rejected, and they are stored as
  // typed.
  w.txtAnalysis = "   ";
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_AnalysisName, "   ");
}

TEST_F(RunCheck, SeedZeroIsRefusedForAnIndividualBeforeAnythingButTheName) {
  w.txtSeed = "0.4";  // rounds to 0
  w.txtNSIMS = "7";
  // A marker value: if the check had got as far as the iterations, the 7 in the window would have
  // replaced it.
  state.run.g_NIterations = 3;
  // The second argument picks one individual's record; 0, the default, means a population run.
  EXPECT_EQ(check(CheckMode::Run, 12345), 1);
  EXPECT_EQ(svc.individualHidden, 1);
  EXPECT_EQ(lastMessage(),
            "You cannot reproduce individual records (or any Tolvane Analysis) when the Monte Carlo seed is set to 0.");
  EXPECT_EQ(svc.lastFocus(), "txtSeed");
  // The name is stored before the seed is tested, so a refused check can still leave part of the
  // settings changed.
  EXPECT_EQ(state.run.g_AnalysisName, "test run");
  EXPECT_EQ(state.run.g_NIterations, 3);
  // A population run takes seed 0.
  ui.clearCalls();
  // The same window, seed box included, passes once no individual is asked for.
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_Seed, 0);
}

TEST_F(RunCheck, TheDataDumpQuestionComesInEveryMode) {
  dir.write("dump.txt", "old");
  w.chkDataDump = 1;
  // The blanks are trimmed; both the question and the stored names use dump.txt.
  w.txtDataDump = " dump.txt ";
  for (CheckMode mode : {CheckMode::Run, CheckMode::Check, CheckMode::Save}) {
    ui.clearCalls();
    // The scripted answer must be queued before the check that asks the question.
    ui.answerMessage(Answer::No);
    EXPECT_EQ(check(mode), 1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Data Dump file " + dir.folder() + "dump.txt  already exists. Write over?");
    // A No refuses the check and leaves the dump switched off, so the existing file is not marked
    // for writing.
    EXPECT_EQ(state.run.g_DataDumpFlag, 0);
  }
  ui.answerMessage(Answer::Yes);
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_DataDumpFlag, 1);
  // The full path and the bare file name are stored separately.
  EXPECT_EQ(state.run.g_DataDumpFile, dir.folder() + "dump.txt");
  EXPECT_EQ(state.run.g_DataDumpName, "dump.txt");
}

TEST_F(RunCheck, ADataDumpNameNeverLeavesTheWorkingFolder) {
  w.chkDataDump = 1;
  // One name for each way out of the folder or out of a quoted string: a backslash with a parent
  // folder, a slash, a drive colon and a double quote.
  for (const std::string name : {"..\\x", "a/b", "c:dump", "d\"q"}) {
    ui.clearCalls();
    // Starts the counts at zero again, so the expected 1s below belong to this name alone.
    svc = RecordingServices{};
    w.txtDataDump = name;
    EXPECT_EQ(check(), 1) << name;
    EXPECT_EQ(lastMessage(), "Error in Data Dump FileName " + name);
    // This refusal also closes the progress window and brings the form back, enabled and shown
    // once each.
    EXPECT_EQ(svc.progressUnloaded, 1);
    EXPECT_EQ(svc.enabled, 1);
    EXPECT_EQ(svc.shown, 1);
    EXPECT_EQ(state.run.g_DataDumpFlag, 0);
  }
}

TEST_F(RunCheck, OnlyTypes124WriteADump) {
  w.chkDataDump = 1;
  w.txtDataDump = "dump.txt";
  // Type 3 passes with the box checked and a name given, but the flag stays 0: the dump is dropped
  // without a message.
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
  // The folder's own dot is the trap. A search for the last dot in the whole path would take
  // "folder/bare" as the extension of the third name and refuse it. The second name shows that the
  // extension's case doesn't matter.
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
  // A name left over from an earlier check, which the empty box must clear.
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
  // The file really exists, so the refusal comes from the quote in its name and not from a missing
  // file.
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
  // Holds the name with its extension added, so the question comes up only if "out" is completed
  // to out.TXT before the check looks for the file.
  dir.write("out.TXT", "old");
  ui.answerMessage(Answer::No);
  EXPECT_EQ(check(), 1);
  // The completed name goes back into the window even though the answer No refuses the check.
  EXPECT_EQ(w.txtSPD, "out.TXT");
  ASSERT_FALSE(svc.texts.empty());
  // The form's box is also updated through the services, so the user sees the same name as the
  // window holds.
  EXPECT_EQ(svc.texts.back(), (std::pair<std::string, std::string>{"txtSPD", "out.TXT"}));
  EXPECT_EQ(lastMessage(), "Report file already exists under the file name " + dir.folder() +
                               "out.TXT.  Do you want to write over this file?");
  EXPECT_EQ(svc.lastFocus(), "txtSPD");
  // Save asks neither the report nor the plot question.
  ui.clearCalls();
  w.chkSavePlot = 1;
  w.txtPlotFN = "plot";
  dir.write("plot.PLT", "old");
  // Both files exist, yet Save passes without asking, and it still stores the full paths.
  EXPECT_EQ(check(CheckMode::Save), 0);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(state.run.g_ReportDestination, "D");
  EXPECT_EQ(state.run.g_ReportFile, dir.folder() + "out.TXT");
  EXPECT_EQ(state.run.g_PlotFile, dir.folder() + "plot.PLT");
  EXPECT_EQ(state.run.g_PlotFileName, "plot.PLT");
  // A single individual asks no report question and names no plot file.
  EXPECT_EQ(check(CheckMode::Run, 7), 0);
  EXPECT_TRUE(ui.messages().empty());
  // Replaces the path stored by the Save above, so an individual's run can't write to the plot
  // file.
  EXPECT_EQ(state.run.g_PlotFile, "");
}

TEST_F(RunCheck, ACsvSummaryNamesItsMarginFile) {
  // Type 5 makes the saved file a CSV summary instead of a plot.
  type(5);
  periods("1", "3", "2");
  w.chkSavePlot = 1;
  w.txtPlotFN = "out.csv";
  w.cmbMOE = "RfD";
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_PlotFile, dir.folder() + "out.csv");
  // The margin file takes the summary's name without its extension and adds RDF.CSV, so out.csv
  // gives outRDF.CSV, while the summary keeps the extension as typed.
  EXPECT_EQ(state.run.g_MoeCsvFile, dir.folder() + "outRDF.CSV");
  w.cmbMOE = "NOEL";
  dir.write("out.csv", "old");
  // Cancel refuses the check just as No does.
  ui.answerMessage(Answer::Cancel);
  EXPECT_EQ(check(), 1);
  const plat::UiCall q = ui.messages().back();
  EXPECT_EQ(q.text, "CSV file already exist under the file name " + dir.folder() +
                        "out.csv.  Do you want to write over this file?");
  EXPECT_EQ(q.buttons, plat::Buttons::YesNoCancel);
  // The second of the three buttons, No, is the default, so pressing Enter does not overwrite the
  // file.
  EXPECT_EQ(q.defaultButton, 2);
  EXPECT_EQ(svc.lastFocus(), "txtPlotFN");
}

// w1, w2 and n are the box texts; first, last and combined are the values that must be stored. A
// period that the type doesn't use is expected as 0.
struct PeriodCase {
  std::string name;
  int type;
  std::string w1, w2, n;
  int first, last, combined;
};

TEST_F(RunCheck, PeriodsThatPassAreStoredRounded) {
  // These rows sit on the allowed side of the limits in the refusal table: 40 + 13 is exactly 53,
  // day 365 may end a sequence, and 14 days fill 2 weeks. Halves round to the even number, so 2.5
  // becomes week 2 and 3.5 becomes 4 weeks. Types 1 and 10 ignore the boxes and store zeros.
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
  // Filled again so that the check has something to clear.
  periods("5", "6", "7");
  check();
  // The joined text is empty only if all three boxes are.
  EXPECT_EQ(w.txtWeek1 + w.txtWeek2 + w.txtSlide, "");
}

TEST_F(RunCheck, DifferentReferenceDosesCannotBeCombined) {
  w.cmbMOE = "RfD";
  w.txtMOEOral = ".1";
  w.txtMOEDerm = ".1";
  // Only the inhalation dose differs, which is enough to refuse the total while all three routes
  // are included.
  w.txtMOEInhal = ".2";
  EXPECT_EQ(check(), 1);
  EXPECT_EQ(lastMessage(), "Sorry. You cannot combine exposure pathways using different RfD's.");
  EXPECT_EQ(ui.lastMessage()->title, "Exposure run parameters");
  // The refusal clears all three boxes, so a second check without a new choice would not combine
  // the same unequal doses.
  EXPECT_EQ(w.chkIncludeOral + w.chkIncludeInhal + w.chkIncludeDermal, 0);
  // One update of the form for each cleared box.
  EXPECT_EQ(svc.checks.size(), 3u);
  // Oral and dermal alone are equal.
  w.chkIncludeOral = w.chkIncludeDermal = 1;
  // The inhalation dose is still .2, but only included routes are compared.
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_ToxBasis, "R");
  EXPECT_FLOAT_EQ(state.run.g_RfdInhal, 0.2f);
  // With the RfD basis the doses go to the RfD fields and the NOEL field stays 0.
  EXPECT_EQ(state.run.g_NoelInhal, 0.0f);
}

TEST_F(RunCheck, WithoutNonDietaryTheOralRouteIsCounted) {
  w.chkNonDietary = 0;
  w.chkDietary = 1;
  w.txtResFile = dir.write("res.R10", kPointR10);
  w.chkIncludeOral = w.chkIncludeInhal = w.chkIncludeDermal = 0;
  w.txtMOEDerm = w.txtMOEInhal = "";  // not tested without non-dietary exposure
  // Type 8 needs at least one included route, so it would be refused with every box off if the
  // oral route were not counted by itself.
  type(8);
  periods("1", "", "2");
  EXPECT_EQ(check(), 0) << lastMessage();
  EXPECT_EQ(state.run.g_IncludeOral, 1);
  // Only the oral route counts; the other two stay out of the total.
  EXPECT_EQ(state.run.g_IncludedRouteCount, 1);
}

TEST_F(RunCheck, IterationsAndSeedAreRoundedHalvesToEven) {
  // Both boxes hold halves: 2.5 goes down to 2 and 3.5 goes up to 4. Rounding halves up would give
  // 3 and 4.
  w.txtNSIMS = "2.5";
  w.txtSeed = "3.5";
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_NIterations, 2);
  EXPECT_EQ(state.run.g_Seed, 4);
  // The upper limit itself is accepted; 5001 is refused in the table above.
  w.txtNSIMS = "5000";
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_NIterations, 5000);
}

TEST_F(RunCheck, CommentsKeepTenLinesWithQuotesTurned) {
  std::string text;
  // Twelve lines are two more than the settings keep, and each has double quotes that must become
  // apostrophes.
  for (int i = 1; i <= 12; ++i) text += "line \"" + std::to_string(i) + "\"\r\n";
  w.txtComment = text;
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_NCommentLines, 10);
  // Comment lines are stored from index 1.
  EXPECT_EQ(state.run.g_CommentLines[1], "line '1'");
  EXPECT_EQ(state.run.g_CommentLines[10], "line '10'");
  w.txtComment = "";
  check();
  // An empty box still counts as one line, which is empty, so the count is 1 and not 0.
  EXPECT_EQ(state.run.g_NCommentLines, 1);
  EXPECT_EQ(state.run.g_CommentLines[1], "");
  w.txtComment = "a\nb";  // the form's own line ends
  check();
  EXPECT_EQ(state.run.g_NCommentLines, 2);
  EXPECT_EQ(state.run.g_CommentLines[2], "b");
}

TEST_F(RunCheck, AnUnreadableWaterFileIsRefusedNamingIt) {
  w.chkAdvancedWater = 1;
  // The second line should hold the first and last year; text there makes the file unreadable.
  state.run.g_PE1File = dir.write("w.PE1", "\"src.csv\"\r\nnot years\r\n");
  EXPECT_EQ(check(), 1);
  EXPECT_EQ(lastMessage(), "Can't read the water years of the water residue file " + state.run.g_PE1File +
                               ". Please respecify it under the advanced water options.");
  // Same name, so the stored path stays valid. The blanks around the two years are accepted.
  dir.write("w.PE1", "\"src.csv\"\r\n 1961 , 1990 \r\n");
  // Every day of the thirty years must be in the .PE2.
  state.run.g_PE2File = dir.write("w.PE2", std::string(30 * 365 * 4 - 4, '\0'));
  EXPECT_EQ(check(), 1);
  EXPECT_EQ(lastMessage(), "The years 1961 to 1990 of " + state.run.g_PE1File +
                               " need 10950 days of water residues, but the water residue file " +
                               state.run.g_PE2File +
                               " holds 10949. Convert the PRZM-EXAMS series again or choose another water residue "
                               "file. Can't continue.");
  // Exactly 10950 days is enough.
  dir.write("w.PE2", std::string(30 * 365 * 4, '\0'));
  EXPECT_EQ(check(), 0);
  // Both end years count: 1990 - 1961 + 1 = 30.
  EXPECT_EQ(state.run.g_NPEYears, 30);
  EXPECT_EQ(state.run.g_PEFirstYear, 1961);
}

// ------------------------------------------------------------------ the population choice

TEST_F(RunCheck, TheOtherGroupTakesItsAges) {
  w.optInfants = false;
  w.optOther = true;
  w.optNursing = true;
  w.optAllInfants = false;
  // Both flags at 0 are markers, since the nursing choice below would set one of them if it were
  // applied.
  state.run.g_IncludeNursing = 0;
  state.run.g_IncludeNonNursing = 0;
  // One single age is a valid range. At 5 the group holds no child young enough for the nursing
  // choice to matter.
  w.txtOtherYear1 = w.txtOtherYear2 = "5";
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_AgeGroupCode, 7);
  EXPECT_EQ(state.run.g_AgeLow, 5);
  EXPECT_EQ(state.run.g_AgeHigh, 5);
  EXPECT_EQ(state.run.g_IncludeNursing + state.run.g_IncludeNonNursing, 0);  // unchanged
  // Nobody aged 5 reaches the minimum applicator age of 18.
  EXPECT_EQ(state.run.g_ApplicatorsInPopulation, 0);
  EXPECT_EQ(state.run.g_PopulationName, "Other");
  // From 2 to 30 the group includes two-year-olds, so the nursing choice is now stored, and ages
  // from 18 up, so applicators are present.
  w.txtOtherYear1 = "2";
  w.txtOtherYear2 = "30";
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_IncludeNursing, 1);
  EXPECT_EQ(state.run.g_IncludeNonNursing, 0);
  EXPECT_EQ(state.run.g_ApplicatorsInPopulation, 1);
}

TEST_F(RunCheck, FemaleStatusOnlyForFemalesOfChildbearingAge) {
  // Other ages are given as box text and are left empty for the fixed adult group, which doesn't
  // use them.
  struct Case {
    bool female, adults, other;
    std::string low, high;
    int status;
  };
  // Pregnant stays chosen in every case, so an expected 0 means that the check left the choice
  // out, not that none was made.
  w.optPregnant = true;
  w.optAllFemales = false;
  // The status counts when females are chosen and the whole age range lies within 13-49. Adults
  // 20-49 qualify, and so does 13 to 49, but 10 to 40 starts too low and gives 0, as does the
  // choice of both sexes.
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
  // Summer is checked beside All Year, which wins: only slot 0 is set below.
  w.chkSummer = 1;
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(state.run.g_Seasons, (std::array<int, 5>{1, 0, 0, 0, 0}));
  // All Races fills every slot, whereas All Year sets slot 0 alone; for regions, the All box also
  // fills all ten.
  EXPECT_EQ(state.run.g_Races, (std::array<int, 5>{1, 1, 1, 1, 1}));
  EXPECT_EQ(state.run.g_Regions, (std::array<int, 10>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  w.chkSeasonAll = 0;
  w.chkRaceAll = 0;
  w.chkRaceBlack = 1;
  w.chkRegion[0] = 0;
  w.chkRegion[9] = 1;
  EXPECT_EQ(check(), 0);
  // Each single choice sets its own slot only, and slot 0 stays 0.
  EXPECT_EQ(state.run.g_Seasons, (std::array<int, 5>{0, 0, 1, 0, 0}));
  EXPECT_EQ(state.run.g_Races, (std::array<int, 5>{0, 0, 0, 1, 0}));
  EXPECT_EQ(state.run.g_Regions, (std::array<int, 10>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
  // No season is refused only for type 1 with an AGM file named.
  w.chkSummer = 0;
  // Type 2 needs a day of the year, so one is given; the empty season choice then passes.
  type(2);
  periods("5", "", "");
  EXPECT_EQ(check(), 0);
  type(1);
  EXPECT_EQ(check(), 1);
}

TEST_F(RunCheck, PopulationSizeModeChecksOnlyThePopulation) {
  w.txtAnalysis = "";       // would be refused by the run settings
  state.run.g_AnalysisName = "kept";
  // The season is required only when an AGM file is named, and this mode takes that name from the
  // stored settings, not from the window.
  state.run.g_AgmFile = "list.AGM";  // stored by the last full check
  // The window's age box still holds the default 18. Ages 20 to 24 would count as applicators
  // under 18 but not under 25, so the 0 below shows which value was used.
  state.run.g_MinApplicatorAge = 25;
  w.chkSeasonAll = 0;
  // The third argument, 1, asks for the population size only.
  EXPECT_EQ(check(CheckMode::Run, 0, 1), 1);
  EXPECT_EQ(lastMessage(), "You must check All Year or one Season.");
  w.chkSeasonAll = 1;
  w.optInfants = false;
  w.optOther = true;
  w.txtOtherYear1 = "20";
  w.txtOtherYear2 = "24";
  EXPECT_EQ(check(CheckMode::Run, 0, 1), 0);
  EXPECT_EQ(state.run.g_ApplicatorsInPopulation, 0);  // the stored minimum age, 25
  // The run settings were skipped, so the empty name in the window neither caused a refusal nor
  // replaced the stored one.
  EXPECT_EQ(state.run.g_AnalysisName, "kept");
}

}  // namespace
