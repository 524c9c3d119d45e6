// The run check's set-up after the settings and the population have passed: the AGM list
// and the scenario passes, the checks against the scenario files, the loading and the
// pass file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "testing/file_size_limit.h"
#include "testing/golden.h"
#include "tolv10/core/runsetup/pass_file.h"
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
using tolv10::testing::replaced;
using tolv10::testing::RunCheck;

namespace setup {

using tolv10::testing::AgmEntry;
using tolv10::testing::agmText;

// The pass file written, with the test's folder shown as "@/".
std::string passFile(const plat::testing::TempFolder& dir) {
  // The temporary folder's path is not fixed, so a text that holds it can match a golden file only
  // once the folder is masked. The value of folder() ends with its separator, as the joins such as
  // dir.folder() + "crit.CEC" below rely on, so the mark takes the separator's place too: the
  // folder followed by a.AGX reads "@/a.AGX".
  return plat::replaceAll(dir.read("doru2.tmp"), dir.folder(), "@/");
}

// Keeps the progress texts in the order they were shown. An empty vector is how the tests below
// see that the setting up of the distribution files was never announced, and a single entry that
// it was announced once.
struct SetupServices : RecordingServices {
  std::vector<std::string> progressTexts;
  int cecShown = 0;
  void showCecDialog() override { ++cecShown; }
  void showProgress(const std::string& text) override { progressTexts.push_back(text); }
};

// Drives CheckRunParameters directly, on top of the files and window settings RunCheck prepares.
// The services member here is a different object from the base's svc: calls made by the set-up are
// recorded in services, so a test that looked at svc for a focus or a progress text would find
// nothing.
class RunSetUp : public RunCheck {
 protected:
  // These values end up in the golden files, so changing one means changing those files as well.
  // The quotation marks and the line break are there to show how such characters travel through
  // the pass file, and the version text is fixed so that the expected text does not depend on the
  // program's version.
  RunSetUp() {
    w.txtAnalysis = "Setup, \"quoted\"";
    w.txtComment = "first \"line\"\r\nsecond";
    state.g_VersionText = "10.00";
  }
  // Returns the error the check hands back through its last argument, 0 meaning that it passed.
  // The argument before it is the population-size switch, held at 0 here; the test that needs it
  // at 1 calls CheckRunParameters itself. A participant other than 0 asks for a single individual.
  int run(CheckMode mode = CheckMode::Run, long participant = 0) {
    int error = 0;
    tolv10::RunSettings& r = state.run;
    tolv10::CheckRunParameters(state, w, services, ui, participant, 0, r.g_FirstPeriod, r.g_LastPeriod,
                               r.g_CombinedWeeks, mode, 0, error);
    return error;
  }
  // Replaces the list the window points at. In each entry the file name comes first, then the link
  // code, the link percentage and three potency factors, of which the second is the dermal and the
  // third the oral one.
  void agm(const std::vector<AgmEntry>& rows) { w.txtAGM = dir.write("list.AGM", agmText(rows)); }
  SetupServices services;
};

// The macro has to expand to a string literal, because the two parts are joined by literal
// concatenation at compile time.
const std::string kGolden = TOLV10_TEST_DATA "/passfile";

// Route code 4 marks a dermal row with the hand-to-mouth option; the plain dermal row in the
// two-route test further down has code 2. The entry gives potencies 1, 2 and 3, so the golden file
// can tell the oral factor 3 from the dermal factor 2.
TEST_F(RunSetUp, AHandToMouthDermalRowCarriesTheOralPotency) {
  agm({{"a.AGX", "A", "50", "1", "2", "3"}});
  w.chkCEC = 1;
  w.txtCECFlName = "crit.CEC";
  w.txtLowPctl = "95";
  // The percent sign is typed on purpose: the box accepts it, and 99.5 is what reaches
  // g_CecHighPercentile.
  w.txtHighPctl = "99.5%";
  ASSERT_EQ(run(), 0) << lastMessage();
  EXPECT_EQ(services.progressTexts, std::vector<std::string>{"Setting up RDF/EDF/CDF files"});
  const tolv10::RunInputs& in = state.inputs;
  ASSERT_EQ(in.routeRowCount(), 1);
  EXPECT_EQ(in.routeRows[1].g_RowRouteCode, 4);
  // RouteRowIndex maps a scenario file and a route to a row number, with 0 for a route the file
  // does not use. Slot 1 is inhalation and slot 2 dermal, so a file with the dermal route alone
  // has its row 1 in slot 2.
  EXPECT_EQ(in.RouteRowIndex[1], (std::array<int, 4>{0, 0, 1, 0}));
  EXPECT_FLOAT_EQ(state.run.g_CecHighPercentile, 99.5f);
  plat::testing::ExpectGoldenFile(passFile(dir), kGolden, "handtomouth_cec.tmp");
}

// With the scenarios switched off, the pass file must leave out the whole AGM block and not write
// an empty one. The count under TEST is 0 because this residue file brings in no distribution
// files, and TEST2 has to follow it directly.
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

// The residue index survives in the state between runs. A water run reads no residue file and so
// does not overwrite the 7; if the set-up took its count from there, the pass file would announce
// seven records that do not belong to this run.
TEST_F(RunSetUp, WaterOnlyWritesNoStaleDistributionCount) {
  w.chkNonDietary = 0;
  w.chkAdvancedWater = 1;
  state.run.g_PE1File = dir.write("w.PE1", "\"src.csv\"\r\n 1961 , 1962 \r\n");
  // Two years are named in the PE1 file, 1961 and 1962, and the PE2 file is sized to match: 2 x
  // 365 x 4 = 2920 zero bytes, that is, 365 four-byte values for each year.
  state.run.g_PE2File = dir.write("w.PE2", std::string(2 * 365 * 4, '\0'));
  state.rdl.RdlHighIndex = 7;  // left by an earlier residue file
  w.txtAGM = "";
  type(2);
  periods("100", "", "");
  ASSERT_EQ(run(), 0) << lastMessage();
  plat::testing::ExpectGoldenFile(passFile(dir), kGolden, "water_only.tmp");
}

// The switch before the error argument is 1 here. The check then ends before the scenario files
// are read and before anything is loaded, which is why there are no route rows and no progress
// text, and it writes the short form of the pass file.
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

  // A pass file that cannot be written (a disk that fills up) stops the check saying why.
  {
    // The limit holds for this block only, so that the expectations after it run without it. The
    // first call left error at 0, so a nonzero value afterwards can come only from the second
    // call.
    plat::testing::FileSizeLimit full(10);
    tolv10::CheckRunParameters(state, w, services, ui, 0, 0, r.g_FirstPeriod, r.g_LastPeriod, r.g_CombinedWeeks,
                               CheckMode::Run, 1, error);
  }
  EXPECT_NE(error, 0);
  EXPECT_EQ(lastMessage(), "Can't write the pass file " + dir.file("doru2.tmp") +
                               ".\r\nThe file is larger than the system lets a file grow.");
}

// Both modes stop short of the load, so DistributionsLoaded stays 0 and no progress text appears.
// The scenario files are still read, since the checks against their contents have to work before a
// run is started; that leaves one route row in the inputs.
TEST_F(RunSetUp, CheckAndSaveLoadNothingAndWriteNoPassFile) {
  for (CheckMode mode : {CheckMode::Check, CheckMode::Save}) {
    EXPECT_EQ(run(mode), 0) << lastMessage();
    EXPECT_FALSE(dir.exists("doru2.tmp"));
    EXPECT_TRUE(services.progressTexts.empty());
    EXPECT_EQ(state.DistributionsLoaded, 0);
  }
  EXPECT_EQ(state.inputs.routeRowCount(), 1) << "the AGX files are read in every mode";
}

// DistributionsLoaded carries the loaded state from one run to the next. Between the two runs just
// a treatment text in a.AGX is changed, which leaves the distribution files as they were. The new
// text must show up all the same, because a scenario file may be edited between runs.
TEST_F(RunSetUp, ASecondRunReusesTheLoadButRereadsTheScenarios) {
  ASSERT_EQ(run(), 0) << lastMessage();
  EXPECT_EQ(state.DistributionsLoaded, 1);
  dir.write("a.AGX", replaced(dir.read("a.AGX"), "Lawn care", "Pet care"));
  ASSERT_EQ(run(), 0) << lastMessage();
  EXPECT_EQ(state.DistributionsLoaded, 1);
  EXPECT_EQ(state.inputs.agx.rows[1].g_Treatment, "Pet care");
}

// One file with inhalation and plain dermal exposure becomes two rows, numbered in route order:
// inhalation is row 1, dermal row 2. The first row keeps the code "2" and the 30 percent from the
// AGM list. The second row gets the code "1", the number of the first row, and percentage 0, so
// that the list's link is not counted twice for one file.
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
  // The row count is also copied to the run settings, where the writer and the reader of the pass
  // file look for it.
  EXPECT_EQ(state.run.g_NRouteRows, 2);
}

// One way for the set-up to refuse. The set function changes a setting that would otherwise pass,
// and answers holds the replies to the questions asked on the way, in order. In message the test's
// folder is written as "@/", and an empty focus means that no box is given the focus.
struct SetupRefusal {
  std::string name;
  std::function<void(RunCheckWindow&, TolvState&, const plat::testing::TempFolder&)> set;
  std::vector<Answer> answers;
  std::string message, title;
  Icon icon;
  std::string focus;
};

// The returned cases outlive this function, so their functions capture the helpers below by value;
// a capture by reference would dangle by the time a test calls it. The order of the cases matters
// as well, because a later test picks one of them by its index.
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
  // Makes the AGM list consist of the one entry given, so that the file under test is the first
  // the set-up meets.
  const auto list = [](W& w, const D& d, const AgmEntry& e) { w.txtAGM = d.write("list.AGM", agmText({e})); };
  // The end of the message after the route's name. The texts are compared character by character,
  // so the wording and the spacing here must stay exactly as the program writes them.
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
         // The CEC settings are valid here, so the missing routes are the one reason left to
         // refuse. No single box is at fault, and the focus stays where it is.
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
         // Dermal is the route that the default file uses. With it switched off the file still
         // reads well but holds no exposure route.
         tolv10::testing::AgxFileSpec spec;
         spec.dermal = false;
         d.write("n.AGX", tolv10::testing::agxText(spec));
         list(w, d, {"n.AGX", ""});
       },
       {}, "In AGX file @/n.AGX no exposure routes were detected. Can't continue.", "Reading AGX files",
       Icon::Information, ""},
      {"TargetPopulationMissing",
       [=](W& w, S&, const D& d) {
         // Years 0 to 15 begin with the infants, group 1, which the file has, and go on to
         // children 1-2, which it lacks. The message names that first missing group and then lists
         // the groups that could be used, 1 and 6.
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
         // The first household figure is the nation's and the following nine are the regions', so
         // this row gives 0 to the nation and to region 3. The zero for the nation is what makes
         // the check look at the regions at all.
         tolv10::testing::AgxFileSpec spec;
         spec.household = " 0  40  40  0  40  40  40  40  40  40 ";
         std::string agx = tolv10::testing::agxText(spec);
         // Switches on all six age groups. Groups 2 to 5 then need a row in both of the per-group
         // tables, which the next two replacements add; a flag without its rows would leave the
         // file inconsistent.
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
         // Analysis type 8 is set in the run settings directly, because the settings check that
         // would normally set it has already passed at this point. A name made of blanks counts as
         // no name.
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
         // The blanks around the name are trimmed before the file is looked for, so the question
         // is about top.MAX in the working folder. On No the focus goes back to the name.
         w.txtMaxFileName = " top.MAX ";
         d.write("top.MAX", "old");
       },
       {Answer::No}, "'Max file' @/top.MAX (for Analysis Type 8) already exists. Write over?",
       "Tolvane Run Parameters", Icon::Question, "txtMaxFileName"},
  };
}

// Adds the table's cases to the set-up fixture, so each case starts from fresh files, window and
// state.
class RunSetUpRefusal : public RunSetUp, public ::testing::WithParamInterface<SetupRefusal> {};

// The answers must be queued before the run, because the questions are asked while it is under
// way. The last message is the one compared, as a question answered earlier may stand before it. A
// refusal must also leave no pass file behind, or a later step could take it for a finished
// set-up.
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

// The case names become part of the test names, so googletest needs them to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, RunSetUpRefusal, ::testing::ValuesIn(setupRefusals()),
                         [](const ::testing::TestParamInfo<SetupRefusal>& p) { return p.param.name; });

TEST_F(RunSetUp, TheRegionQuestionsCancelEndsTheCheckAndYesGoesOn) {
  // Index 11, counted from 0, is the RegionQuestionNo case. A case inserted above it in the table
  // shifts this number.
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
  // Region 3 still has probability 0 after this change; only the nation's figure goes from 0 to
  // 10. That alone is enough to stop the questions.
  dir.write("a.AGX", replaced(dir.read("a.AGX"), " 0  40  40  0 ", " 10  40  40  0 "));
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(ui.messages().empty());
}

// Entry 3 names a folder that does not exist, so the file is looked for next to the residue file
// instead. It is found there as apple.rdf, which shows that letter case does not matter, and the
// stored path keeps the spelling of the residue file. Entry 4 has no file in either place until
// the test writes one.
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
  // Index 0 of the store is unused, so one record needs a vector of two. The third argument of
  // PassFileText is the highest record number and the fourth the CEC switch. The fraction .01 is
  // written without a leading zero.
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
  // Commas are put into names and folders because the pass file separates items by them: a text
  // written without its quotation marks would come back split in two and the comparison would
  // fail.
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
  // Mode 1 means that the CEC bounds are exposures, so the low and high exposure values below are
  // the ones that have to travel.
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
  // Rows and files both count from 1, so three rows of two entries hold two rows with one file
  // each. Just row 2 announces a file, through g_NEDFiles above, and only its record is filled.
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
  // The file counts live in the libraries, which the reader does not fill. They are worked out
  // from the records read: a row with entries 0 and 1 has size 2 and therefore one file.
  for (int row = 1; row <= back.run.g_NRouteRows; ++row) {
    again.libraries.rows[static_cast<std::size_t>(row)].g_NEDFiles =
        static_cast<int>(back.edf[static_cast<std::size_t>(row)].size()) - 1;
  }
  EXPECT_EQ(tolv10::PassFileText(back.run, again, static_cast<int>(back.rdf.size()) - 1, back.cecOn), text);
  EXPECT_EQ(back.run.g_ResidueFile, r.g_ResidueFile);
  EXPECT_EQ(back.run.g_AnalysisName, "a, b");
  EXPECT_EQ(back.routeRows[1], in.routeRows[1]);

  const std::string shortText = tolv10::ShortPassFileText(r);
  // The flag true tells the reader to expect the short form. The data of the full file is still in
  // back, so the comparison covers just those items the short form writes.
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
  // The record is appended to a complete library, so everything before it stays valid and the file
  // name is the one thing under test.
  return std::string(tolv10::testing::kScenarioContactLibrary) + "7,6,\"" + name + "\",\"file\",\"g\",\"s\",0\r\n";
}

// The first two names fail on their extension although no such file exists either, so the
// extension is tested before the existence. The last case has a point in its folder name, which
// must not be taken for the start of the extension. Its content is not a distribution, yet Check
// passes, because that mode does not load the file.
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
  // Leaves p.AGX with group 6 and q.AGX with group 1. Each time the group's flag and its rows in
  // both tables go together, so that each file is valid alone and the refusal comes from comparing
  // the two.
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

// One set of settings is carried through four runs: an existing CEC file, 200 iterations and an
// existing max file, each of which can raise a question. The number of messages after each run
// shows which of them were asked.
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
  // With an empty name the CEC block would refuse, as the table above shows, so passing proves
  // that participant 4 skipped it. The one message left is the max-file question.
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
  // Ten iterations and no max file leave the CEC overwrite as the only question, so one answer is
  // enough.
  w.txtNSIMS = "10";
  w.chkMaxFile = 0;
  ui.clearCalls();
  ui.answerMessage(Answer::Yes);
  ASSERT_EQ(run(), 0) << lastMessage();
  const std::string text = setup::passFile(dir);
  // Under TEST2 the first 1 says that CEC is on and the second is the bounds mode.
  EXPECT_NE(text.find("TEST2\r\n 1 \r\n\"crit.CEC\"\r\n 1 \r\n .001          2.5 \r\n"), std::string::npos) << text;
}

TEST_F(RunSetUp, AFailedLoadRestoresTheFormsAndLeavesTheStoreUnloaded) {
  dir.write("c.scn", contactWithFile("skin.cdf"));
  // The file exists with a proper extension, so it passes the checks and fails only when it is
  // loaded. The progress window must then be closed and the forms enabled and shown again, or the
  // user could not go on working, and DistributionsLoaded must stay 0 so that the next run does
  // not reuse a half-filled store.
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
