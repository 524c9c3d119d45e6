// The run-time AGX reader: a treatment scenario file read into one route row's scenario
// tables, its libraries loaded through the run's loaders.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "testing/agx_fixture.h"
#include "testing/temp_dir.h"
#include "tolv10/core/readers/agx_run_reader.h"

namespace {

using plat::Icon;
using tolv10::AgxRowTables;
using tolv10::AgxRowTexts;

// Message titles the cases compare exactly, next to the text and the icon. The reader shows the
// keyword checks ("QA check ..."), a missing START and the population mismatches under the module
// title, and the "cannot be read" lines and broken rules under the reading title, so a message
// moved from one group to the other fails a case even when its words stay the same.
constexpr const char* kModule = "Tolvane computational module";
constexpr const char* kReading = "Reading AGX file";
// Closing words of the messages that quote a rule. It opens with a blank because it is joined
// straight after the full stop of the rule, and it is a std::string so that a string literal can
// be joined to it with +.
const std::string kCorrect = " Correct the scenario and run the analysis again. Can't continue.";
// The rules the run holds, in its words.
const std::string kUndrawnSchedule =
    "Every schedule with a probability above 0 must be one a run can draw: a run draws among the schedules up to the "
    "one given last and takes the first whose cumulative probability is above its draw, which is below 1.";
// Expected both for a schedule with a probability above 0 and for the last one given in a set
// where no probability is above 0, since a run can draw either. A last schedule of 0 after one of
// .6 is not held to it, as the header cases show.
const std::string kNoApplications =
    "A schedule a run can draw has at least 1 application a year: a run places its first application, then the "
    "follow-on ones.";
// Covers both halves of the rule: 29 14 7 0 breaks the rise, and -1 10 rises but starts below 0.
const std::string kThroughDays =
    "The through days of a residue scenario start at 0 or later and each is above the one before it: a run takes "
    "the columns in turn as the days pass, so a column out of order is used on days that are not its own, or never.";
// Two ways to break it are tested: the same number in the lists of two scenarios, and a number in
// one list while another scenario has the entry for every schedule. The message names the later
// scenario first and then both.
const std::string kServedTwice =
    "A schedule is served by one residue scenario of a route: a run takes the first scenario that serves it, and "
    "never the other.";
// Holds for schedule model 1 only. The cases try units 1 and 3, since a unit that is known but not
// in weeks is refused just as an unknown one is.
const std::string kRegularUnits =
    "The intervals of regular schedules are counted in weeks (time unit 2): a run draws the first week of a regular "
    "schedule from its interval in weeks, and has none for an interval counted in days or in any other unit.";
// Holds for the sets that list their follow-on intervals. Unit 1 is accepted there, unlike in a
// regular set: 4, 4 and 8 then end on day 16 instead of day 112.
const std::string kSeasonalUnits =
    "The follow-on intervals of a schedule set are counted in days (time unit 1) or in weeks (2): a run takes those "
    "of any other unit as days, where the scenario editor shows them as weeks.";
// Opens with a full stop because it follows the list of schedule numbers, as in "Scenarios:  1 3.
// A run that draws ...".
const std::string kUnserved = ". A run that draws such a schedule finds no residue scenario for it and stops.";
// The same text serves weekdays and weekends; the words before it say which set and list its
// weeks. The cases break it by falling weeks (30 10), by week 52 before the last period (52 60)
// and by a week 0.
const std::string kContactWeeks =
    "The contact periods of a route run through rising weeks from week 1, and only the last one reaches week 52: a "
    "run takes for each day the first period that runs through its week (the last period after week 51) and gives "
    "no contact after the last period, so a period out of order is used on days that are not its own, or never.";

// A dermal-only file: SA model I (schedules 1 and 3), PA model II with listed intervals,
// a weekend split, a type-3 and a type-4 scenario and hand-to-mouth entries.
const std::string kDermal =
    "A turf treatment\r\n"
    "START\r\n"
    "Version 10.00\r\n"
    "01-02-2026/03:04:05\r\n"
    "Turf\r\n"
    " 0 \r\n"
    " 10  20  30  40  50  60  70  80  90 \r\n"
    " 0  1  0 \r\n"
    " 0  1  0 \r\n"
    " 1  0  0  0  0  1 \r\n"
    "SA\r\n"
    " .5 \r\n"
    " 1  2  0 \r\n"
    " 2 \r\n"
    " 1  3  .25  0 \r\n"
    " 3  4  .75  1 \r\n"
    "Monthly\r\n"
    "PA\r\n"
    " .5 \r\n"
    " 2  2  1 \r\n"
    " 1 \r\n"
    " 1  4  1  0 \r\n"
    " 4  4  8 \r\n"
    "DAYS\r\n"
    " 1  0  0  0  0  0  0 \r\n"
    " 0  .5  .5  0  0  0  0 \r\n"
    "WEEKS.SA\r\n"
    " 0 \r\n"
    "WEEKS.PA\r\n"
    " 1 \r\n"
    " 26  1 \r\n"
    "OCCEXPOS\r\n"
    "ROUTE: Dermal\r\n"
    "\"C.SCN\"\r\n"
    "\"R.SRS\"\r\n"
    "CONTACT\r\n"
    " 1 \r\n"
    " 2  10  52 \r\n"
    " 1  3  4 \r\n"
    " 6  5  6 \r\n"
    " 7  8 \r\n"
    " 1  52 \r\n"
    " 1  9 \r\n"
    " 6  10 \r\n"
    " 11 \r\n"
    " 2 \r\n"
    "ASSIGN.1\r\n"
    " 3 \r\n"
    " 1  -1 \r\n"
    " 1  2 \r\n"
    " 15 \r\n"
    " 12 \r\n"
    " 2  5  10 \r\n"
    " 1  13  14 \r\n"
    "ASSIGN.2\r\n"
    " 4 \r\n"
    " 0 \r\n"
    " 1  1 \r\n"
    " 20 \r\n"
    " 12 \r\n"
    " 1  15  1 \r\n"
    " 10 \r\n"
    "ORAL\r\n"
    " 1  10  0 \r\n"
    " 6  0  3 \r\n"
    "Chem\r\n"
    "Comment\r\n";

// The route section of kDermal, for files with more routes.
std::string Section(const std::string& route, const std::string& file = kDermal) {
  // Cuts from the ROUTE line up to the ORAL line, which stays out because the hand-to-mouth
  // entries follow the dermal block only; a caller adds them where they belong. The file given
  // must hold both keywords in that order, as neither position is checked before the subtraction.
  const std::size_t from = file.find("ROUTE: Dermal");
  const std::size_t to = file.find("ORAL\r\n");
  std::string s = file.substr(from, to - from);
  // 13 is the length of "ROUTE: Dermal". An empty route leaves "ROUTE: ", a line that names no
  // route, which the case with a route block given twice relies on.
  s.replace(0, 13, "ROUTE: " + route);
  return s;
}

// text with its first `from` replaced (the fixture must hold it).
std::string With(std::string text, const std::string& from, const std::string& to) {
  // Only the first match is replaced, so an edit of a line that occurs more than once must carry
  // its neighbours: " 0  1  0 " stands on two lines running, and the edits of the route flags give
  // both. A miss marks the test as failed and returns the text unchanged, so the test runs on with
  // the unedited file.
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The run's library loaders as a test stands them in: each call is logged, the library
// must exist under the path given, and the row's records are filled from a small set.
struct FakeLoaders : tolv10::RunLibraryLoaders {
  // Points at the fixture's own tables and is not owned. The fixture sets it, and ui as well,
  // before the first load; both loaders write through them without a check.
  tolv10::RunLibraryTables* libraries = nullptr;
  // Paths in the order of the calls, noted before the file is looked for, so a refused call is
  // counted too. The size tells how often the reader went to the libraries.
  std::vector<std::string> contactPaths, residuePaths;
  std::vector<int> timeTagModes;
  // A status other than 0 makes its loader refuse a library that exists, and is handed back as it
  // is. edfCount is the count the residue loader reports; the reader holds it against the row's
  // entry in nedf, so 2 against 1 is refused.
  int contactStatus = 0, residueStatus = 0, edfCount = 1;
  plat::Ui* ui = nullptr;

  void LoadContactLibrary(const std::string& path, int row, int& cdfCount, int& highestTable, int& status,
                          int& timeTagMode) override {
    contactPaths.push_back(path);
    timeTagModes.push_back(timeTagMode);
    // A refusal shows its own message, sets the status and leaves the tables as they were. Without
    // a forced status a missing file gives 2, which differs from the reader's own 1, so a test can
    // see that the reader passes a loader's status on. On success the status is not touched.
    if (!plat::fileExists(path) || contactStatus != 0) {
      ui->msg("Can't find file " + path, "Warning");
      status = contactStatus != 0 ? contactStatus : 2;
      return;
    }
    // Record 3 is the one the hand-to-mouth line " 6  0  3 " of kDermal names, so its type 1 and
    // parameters .5 and 1.5 must turn up again in the row for population 6.
    libraries->contactType(row, 3) = 1;
    libraries->contactParam(row, 3, 1) = 0.5f;
    libraries->contactParam(row, 3, 2) = 1.5f;
    // The reader has to hand this number on to the residue loader as its table offset, so that the
    // residue tables are counted on after the contact tables.
    highestTable = 2;
    cdfCount = 0;
  }
  void LoadResidueLibrary(const std::string& path, int row, int& count, int& highestTable, int tableOffset,
                          int& status) override {
    residuePaths.push_back(path);
    // Ties the two loaders together: 2 is what the contact loader gave as its highest table, so
    // this fails if the residue library is loaded first or with an offset of its own.
    EXPECT_EQ(tableOffset, 2);
    if (!plat::fileExists(path) || residueStatus != 0) {
      ui->msg("Residue file " + path + " is not a valid Residue Function Library file.", "Warning");
      status = residueStatus != 0 ? residueStatus : 2;
      return;
    }
    // Record 13 is the first residue column of scenario 1 in kDermal. The highest table then stays
    // at the offset, which tells the reader that this library added no tables.
    libraries->residueType(row, 13) = -1;
    highestTable = tableOffset;
    count = edfCount;
  }
};

// One run's tables (three rows, up to 4 scenarios a route, records up to 20) and a
// working folder holding the libraries.
class AgxRunReaderTest : public ::testing::Test {
 protected:
  // The sizes are the limits that the failure cases step over: a fifth residue scenario where 4
  // fit, and contact records 21 and 30 where 20 fit. The two libraries need only exist, since the
  // test's loaders look for the file and do not read it. They lie in the working folder, where a
  // bare name in a bare scenario file leads.
  AgxRunReaderTest() {
    tables.resize(3, 4);
    libraries.resize(3, 20, 20, 4, 8);
    loaders.libraries = &libraries;
    loaders.ui = &ui;
    dir.write("C.SCN", "CONTACTSUBSET\r\n");
    dir.write("R.SRS", "RESIDUESUBSET\r\n");
  }

  // Reads text (saved as name in the working folder) for row and route; the status.
  int load(const std::string& text, int row = 1, int route = 2, const std::string& name = "T.AGX") {
    // The reader gets the bare name, so its messages say "T.AGX", while a test that calls loadPath
    // with a full path sees that path in them. A later call with the same name overwrites the
    // file.
    dir.write(name, text);
    return loadPath(name, row, route);
  }
  int loadPath(const std::string& path, int row = 1, int route = 2) {
    // The context is made anew for each reading, but the tables, the library tables and the
    // messages belong to the fixture and carry over from one load to the next. Tests of several
    // rows build on that, and a test that counts messages over several loads must clear them in
    // between.
    tolv10::AgxRunReading run{tables, libraries, loaders, nedf, dir.path() + "/", ui};
    int status = 0;
    tolv10::LoadAgxForRun(path, row, route, status, run);
    return status;
  }
  // Rows count from 1, as the row given to load does; the same goes for the texts.
  const AgxRowTables& row(int r = 1) const { return tables.rows[static_cast<std::size_t>(r)]; }
  const AgxRowTexts& texts(int r = 1) const { return tables.texts[static_cast<std::size_t>(r)]; }

  plat::testing::TempDir dir{"tolv10agx"};
  plat::ScriptedUi ui;
  tolv10::AgxScenarioTables tables;
  tolv10::RunLibraryTables libraries;
  FakeLoaders loaders;
  // The residue counts the reader expects, by row from index 1. They match the 1 that the residue
  // loader reports unless a test changes it.
  std::vector<int16_t> nedf{0, 1, 1, 1};
};

// Follows kDermal from top to bottom, so a value that fails here points to the line of the file
// where the reading went astray. The tables are filled by side, with index 1 for self application
// and 2 for professional application, and by numbers that count from 1.
TEST_F(AgxRunReaderTest, ReadsEveryTableOfADermalRow) {
  ASSERT_EQ(load(kDermal), 0) << (ui.lastMessage() ? ui.lastMessage()->text : "");
  EXPECT_TRUE(ui.messages().empty());
  const AgxRowTables& r = row();
  EXPECT_EQ(texts().TreatmentName, "Turf");
  // The file gives percentages and the row holds fractions. The national value at index 0 is 0
  // here, so the nine regional values stand; a national value of 5 would replace all of them with
  // .05.
  EXPECT_EQ(r.HouseholdUseProbability[0], 0.0f);
  EXPECT_EQ(r.HouseholdUseProbability[1], 10.0f / 100.0f);
  EXPECT_EQ(r.HouseholdUseProbability[9], 90.0f / 100.0f);
  // The flags keep their place in the line, counted from 1 with index 0 left at 0: " 0  1  0 "
  // marks route 2.
  EXPECT_EQ(tables.FileRouteFlags, (std::array<int16_t, 4>{0, 0, 1, 0}));
  EXPECT_EQ(tables.FilePopulationFlags, (std::array<int16_t, 7>{0, 1, 0, 0, 0, 0, 1}));
  EXPECT_EQ(r.RowRouteCode, 2);
  // The code depends on the route as well as the flag: a flag of 1 gives 1 for this dermal row and
  // 2 for an inhalation row, and a flag of 0 gives 0.
  EXPECT_EQ(r.ContactUnitCode, 1);
  EXPECT_EQ(r.SelfApplicationProbability, 0.5f);

  // SA: model I in weeks, intervals 3 and 4.
  EXPECT_EQ(r.SaScheduleModel, 1);
  EXPECT_EQ(r.ScheduleTimeUnit[1], 2);
  EXPECT_EQ(r.SaHighestSchedule, 3);
  // A regular schedule has as many applications as start within 52 weeks. Every 3 weeks they start
  // at weeks 0, 3 and so on to 51, which is 18; every 4 weeks at 0 to 48, which is 13. Schedule 2
  // is not in the file and has none.
  EXPECT_EQ(r.SaApplicationsPerYear[1], 18);
  EXPECT_EQ(r.SaApplicationsPerYear[2], 0);
  EXPECT_EQ(r.SaApplicationsPerYear[3], 13);
  // Offsets are days after the first application, whatever the unit in the file: 3 weeks are 21
  // days, so the 18th application comes 357 days after the first. The first has no entry to check,
  // and places past the last application stay 0, as the 14th of schedule 3 does.
  for (int j = 2; j <= 18; ++j) EXPECT_EQ(r.SaApplicationOffset[1][j], 21 * (j - 1));
  for (int j = 2; j <= 13; ++j) EXPECT_EQ(r.SaApplicationOffset[3][j], 28 * (j - 1));
  EXPECT_EQ(r.SaApplicationOffset[3][14], 0);
  // Running sums by schedule number. The missing schedule 2 repeats the .25 of schedule 1, so no
  // draw can land on it: below .25 gives schedule 1 and from .25 on gives schedule 3.
  EXPECT_EQ(r.SaScheduleCumProbability[1], 0.25f);
  EXPECT_EQ(r.SaScheduleCumProbability[2], 0.25f);
  EXPECT_EQ(r.SaScheduleCumProbability[3], 1.0f);
  // PA: model II in weeks, intervals 4, 4, 8; the weekday rule kept for weeks.
  EXPECT_EQ(r.PaScheduleModel, 2);
  EXPECT_EQ(r.WeekdayRule[2], 1);
  EXPECT_EQ(r.PaHighestSchedule, 1);
  // The line " 1  4  1  0 " gives schedule 1 four applications, so three follow-on intervals are
  // read after it. In weeks 4, 4 and 8 add up to 28, 56 and 112 days.
  EXPECT_EQ(r.PaApplicationsPerYear[1], 4);
  EXPECT_EQ(r.PaApplicationOffset[1][2], 28);
  EXPECT_EQ(r.PaApplicationOffset[1][3], 56);
  EXPECT_EQ(r.PaApplicationOffset[1][4], 112);
  // Running sums from Sunday at index 1 to Saturday at index 7. A 1 on the first day makes each
  // later sum 1, so that day is drawn every time; .5 and .5 on the second and third day split the
  // draws between Monday and Tuesday.
  EXPECT_EQ(r.SaWeekdayCumProbability, (std::array<float, 8>{0, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(r.PaWeekdayCumProbability, (std::array<float, 8>{0, 0, 0.5f, 1, 1, 1, 1, 1}));

  // Week tables: no rows gives the running single sums of 1/52; (26, 1.0) stays flat after 26.
  EXPECT_EQ(r.FirstWeekCumProbability[26][1], 0.5000002f);
  EXPECT_EQ(r.FirstWeekCumProbability[52][1], 1.0000005f);
  // The row (26, 1) spreads its probability evenly over weeks 1 to 26, so week 26 reaches 1 by a
  // sum of 26 parts, which is why this is compared with a tolerance.
  EXPECT_NEAR(r.FirstWeekCumProbability[26][2], 1.0f, 1e-6f);
  for (int w = 27; w <= 52; ++w) EXPECT_EQ(r.FirstWeekCumProbability[w][2], r.FirstWeekCumProbability[26][2]);

  // Route section.
  EXPECT_EQ(r.WeekendSplitFlag, 1);
  EXPECT_EQ(r.ContactPeriodCount[1], 2);
  EXPECT_EQ(r.ContactPeriodLastWeek[1][1], 10);
  EXPECT_EQ(r.ContactPeriodLastWeek[1][2], 52);
  // Indexed by set, population and period: the line " 1  3  4 " gives population 1 contact record
  // 3 through week 10 and record 4 through week 52. The applicators' line holds records only, with
  // no population code before them.
  EXPECT_EQ(r.ContactAssignment[1][1][1], 3);
  EXPECT_EQ(r.ContactAssignment[1][1][2], 4);
  EXPECT_EQ(r.ContactAssignment[1][6][2], 6);
  EXPECT_EQ(r.ApplicatorContactAssignment[1][2], 8);
  EXPECT_EQ(r.ContactPeriodCount[2], 1);
  EXPECT_EQ(r.ContactAssignment[2][6][1], 10);
  EXPECT_EQ(r.ApplicatorContactAssignment[2][1], 11);
  EXPECT_EQ(r.ResidueScenarioCount, 2);

  const tolv10::AgxResidueScenario& s1 = r.scenarios[1];
  EXPECT_EQ(s1.ResidueScenarioType, 3);
  EXPECT_EQ(s1.SaScheduleCount, 1);
  // The -1 in the file stands for every schedule, and so serves both self-application schedules of
  // this file with one entry.
  EXPECT_EQ(s1.SaScheduleList[1], tolv10::kAllSchedules);
  EXPECT_EQ(s1.PaScheduleCount, 1);
  EXPECT_EQ(s1.PaScheduleList[1], 2);
  EXPECT_EQ(s1.PersistenceDays, 15);
  EXPECT_EQ(s1.ApplicatorResidueRecord, 12);
  // Through days 5 and 10 over 15 days: days 0-5 column 1, 6-10 column 2, 11-14 none.
  for (int d = 0; d <= 15; ++d) EXPECT_EQ(s1.columnOnDay(d), d <= 5 ? 1 : d <= 10 ? 2 : 0) << d;
  EXPECT_EQ(s1.ResidueAssignment[1], 13);
  EXPECT_EQ(s1.ResidueAssignment[2], 14);

  const tolv10::AgxResidueScenario& s2 = r.scenarios[2];
  EXPECT_EQ(s2.ResidueScenarioType, 4);
  EXPECT_EQ(s2.SaScheduleCount, 0);
  EXPECT_EQ(s2.PersistenceDays, 20);
  // A type-4 scenario has a residue column on day 0 only; later days get their residue from the
  // degradation code and parameter, although the persistence is 20 days.
  EXPECT_EQ(s2.columnOnDay(0), 1);
  EXPECT_EQ(s2.columnOnDay(1), 0);
  EXPECT_EQ(s2.ResidueAssignment[1], 15);
  // In a type-4 scenario the second place of the residue row is the degradation code, not a
  // residue record. It must not be held to the range of the library records.
  EXPECT_EQ(s2.ResidueAssignment[2], 1);
  EXPECT_EQ(s2.DegradationParameter, 10.0f);

  // Hand-to-mouth: a fixed 10 percent for population 1, contact record 3 for population 6.
  EXPECT_EQ(r.HandToMouthFlag, 1);
  // The line " 1  10  0 " has a value and no record, which gives type -1 with the value as its
  // parameter. A line with a record takes the type and parameters from the contact library
  // instead, here the ones the test's loader put in record 3, so the library has to be loaded
  // before this line is worked out.
  EXPECT_EQ(r.HandToMouthType[1], -1);
  EXPECT_EQ(r.HandToMouthParam[1][1], 10.0f);
  EXPECT_EQ(r.HandToMouthType[6], 1);
  EXPECT_EQ(r.HandToMouthParam[6][1], 0.5f);
  EXPECT_EQ(r.HandToMouthParam[6][2], 1.5f);

  EXPECT_EQ(texts().ChemicalName, "Chem");
  EXPECT_EQ(texts().ScenarioComment, "Comment");
  EXPECT_EQ(loaders.timeTagModes, std::vector<int>{-1});
}

// One edit of kDermal and what the row then holds.
struct HeaderCase {
  // Also becomes the end of the test's name, so it has to be unique in the table and made of
  // letters and digits only.
  const char* name;
  // Applied in order, each to the result of the one before, so a later edit has to match the text
  // as already changed.
  std::vector<std::pair<std::string, std::string>> edits;
  // Takes the row and its texts as const; the cases pass generic lambdas, whose auto parameters
  // get their types from this signature.
  std::function<void(const AgxRowTables&, const AgxRowTexts&)> check;
};

// Without this the test library prints a failing case as raw bytes.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class AgxRunReaderHeader : public AgxRunReaderTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(AgxRunReaderHeader, ReadsTheEditedFile) {
  std::string text = kDermal;
  for (const auto& [from, to] : GetParam().edits) text = With(text, from, to);
  // A load that fails ends the test here, so a check does not run on a row that was not filled.
  ASSERT_EQ(load(text), 0) << (ui.lastMessage() ? ui.lastMessage()->text : "");
  GetParam().check(row(), texts());
}

const HeaderCase kHeaderCases[] = {
    {"StartInLowerCase", {{"START\r\n", "start\r\n"}}, [](auto& r, auto&) { EXPECT_EQ(r.SaHighestSchedule, 3); }},
    {"Version604", {{"Version 10.00", "Version 6.04"}}, [](auto& r, auto&) { EXPECT_EQ(r.PaApplicationsPerYear[1], 4); }},
    {"NationalFiveGoesToEveryRegion",
     {{" 0 \r\n 10 ", " 5 \r\n 10 "}},
     [](auto& r, auto&) {
       // Runs over index 0 too: the national place and the nine regions hold 5 / 100, and the 10
       // to 90 of the next line are read but not kept.
       for (float p : r.HouseholdUseProbability) EXPECT_EQ(p, 0.05f);
     }},
    {"LowerCaseSaAndAnyTail", {{"SA\r\n", "sa and more\r\n"}}, [](auto& r, auto&) { EXPECT_EQ(r.SaHighestSchedule, 3); }},
    {"PaProbabilityItemIsNotUsed",
     {{"SA\r\n .5 ", "SA\r\n .2 "}},
     [](auto& r, auto&) {
       // The share of self application comes from the line under SA alone. The file's PA line
       // still says .5, which no longer adds up to 1 with .2, and the file is read all the same.
       EXPECT_EQ(r.SelfApplicationProbability, 0.2f);
       EXPECT_EQ(r.PaApplicationsPerYear[1], 4);
     }},
    {"SelfApplicationOneSkipsThePaSetAndDays",
     {{"SA\r\n .5 ", "SA\r\n 1 "}, {" 2  2  1 \r\n 1 \r\n 1  4  1  0 \r\n 4  4  8 \r\n", ""}, {" 0  .5  .5  0  0  0  0 \r\n", ""}},
     [](auto& r, auto&) {
       // With a probability of 1 the file has no schedule lines after the PA probability and one
       // day line instead of two, so the edits take both away. Were they left in, the reader would
       // meet them where it expects the next keyword.
       EXPECT_EQ(r.PaHighestSchedule, 0);
       EXPECT_EQ(r.PaWeekdayCumProbability[7], 0.0f);
       EXPECT_EQ(r.SaWeekdayCumProbability[7], 1.0f);
       // The week table is read for both sides even when one has no schedules; leaving it out
       // would put the lines after it out of step.
       EXPECT_NEAR(r.FirstWeekCumProbability[26][2], 1.0f, 1e-6f);
     }},
    {"SelfApplicationZeroSkipsTheSaSetAndDays",
     {{"SA\r\n .5 \r\n 1  2  0 \r\n 2 \r\n 1  3  .25  0 \r\n 3  4  .75  1 \r\nMonthly\r\n", "SA\r\n 0 \r\n"},
      {" 1  0  0  0  0  0  0 \r\n", ""}},
     [](auto& r, auto&) {
       // The mirror case: PA follows straight after the 0, and the single day line that is left
       // belongs to the professional side. The sums at Saturday show which side got it.
       EXPECT_EQ(r.SaHighestSchedule, 0);
       EXPECT_EQ(r.SaWeekdayCumProbability[7], 0.0f);
       EXPECT_EQ(r.PaWeekdayCumProbability[7], 1.0f);
     }},
    {"WeekdayRuleOneInDaysBecomesZero",
     {{" 2  2  1 \r\n", " 2  1  1 \r\n"}},
     [](auto& r, auto&) {
       // Keeping to a weekday makes sense only for intervals in whole weeks, so the rule is
       // dropped when the unit is days. The offset of 16 is 4 + 4 + 8 days, where the same line in
       // weeks gives 112.
       EXPECT_EQ(r.WeekdayRule[2], 0);
       EXPECT_EQ(r.PaApplicationOffset[1][4], 16);
     }},
    {"NoClosingLines", {{"Chem\r\nComment\r\n", ""}},
     [](auto&, auto& t) {
       EXPECT_EQ(t.ChemicalName, "");
       EXPECT_EQ(t.ScenarioComment, "");
     }},
    {"BlankTailReadsAsNoClosingLines", {{"Chem\r\nComment\r\n", "\r\n  \r\n"}},
     [](auto&, auto& t) { EXPECT_EQ(t.ChemicalName, ""); }},
    {"ACommaIsPartOfTheChemicalName", {{"Chem\r\nComment\r\n", "Chem, with comma\r\n"}},
     [](auto&, auto& t) {
       EXPECT_EQ(t.ChemicalName, "Chem, with comma");
       EXPECT_EQ(t.ScenarioComment, "");
     }},
    {"PersistenceZeroLeavesTheDayTableEmpty", {{" 15 \r\n", " 0 \r\n"}},
     [](auto& r, auto&) { EXPECT_EQ(r.scenarios[1].columnOnDay(0), 0); }},
    {"ZeroHandToMouthLeavesTheFlag", {{" 1  10  0 \r\n 6  0  3 ", " 1  0  0 \r\n 6  0  0 "}},
     [](auto& r, auto&) {
       // A line with neither a value nor a record counts as no hand-to-mouth at all: the flag is
       // set by an entry that holds something, not by the ORAL part being there.
       EXPECT_EQ(r.HandToMouthFlag, 0);
       EXPECT_EQ(r.HandToMouthType[6], 0);
     }},
    // Rules of the run's reading that the scenario editor's reading does not share.
    {"ContactFlagsAreSingles", {{" 0  1  0 \r\n 0  1  0 \r\n", " 0  1  0 \r\n 0  .4  0 \r\n"}},
     [](auto& r, auto&) { EXPECT_EQ(r.ContactUnitCode, 1); }},
    {"ModelOneIntervalAbove52", {{" 1  3  .25  0 ", " 1  60  .25  0 "}},
     [](auto& r, auto&) {
       // An interval longer than the year leaves the first application alone, and the place of a
       // second one stays 0.
       EXPECT_EQ(r.SaApplicationsPerYear[1], 1);
       EXPECT_EQ(r.SaApplicationOffset[1][2], 0);
     }},
    {"LinesTheRunDoesNotLookAt",
     {{"WEEKS.PA\r\n", "weeks of the PA side\r\n"}, {"OCCEXPOS\r\n", "OCCEXPOSURE\r\n"}, {"ASSIGN.1", "BLOCK 1"},
      {"ORAL\r\n", "Oral part\r\n"}},
     [](auto& r, auto&) {
       // The reader steps over these lines by position, so their words do not matter. OCCEXPOSURE
       // passes for another reason: it begins with the keyword, while the shorter OCCEXPO is
       // refused in the failure cases.
       EXPECT_NEAR(r.FirstWeekCumProbability[26][2], 1.0f, 1e-6f);
       EXPECT_EQ(r.scenarios[1].PersistenceDays, 15);
       EXPECT_EQ(r.HandToMouthType[6], 1);
     }},
    // What the run gives a meaning to, whatever the scenario editor would have saved: a list
    // naming a schedule the set does not have (the run never finds it), and the readings below.
    {"AListNamingNoScheduleOfTheSet", {{" 1  2 \r\n 15 ", " 1  25 \r\n 15 "}},
     [](auto& r, auto&) { EXPECT_EQ(r.scenarios[1].PaScheduleList[1], 25); }},
    // A day line of seven zeros leaves the table as it was: every draw gives Saturday.
    {"DaysAllZeroLeaveTheTable", {{" 1  0  0  0  0  0  0 \r\n", " 0  0  0  0  0  0  0 \r\n"}},
     [](auto& r, auto&) { EXPECT_EQ(r.SaWeekdayCumProbability, (std::array<float, 8>{})); }},
    // Below 1 before week 52: the table is closed with week 52 at 1.
    {"WeekTableBelowOneBeforeWeek52IsClosed", {{" 1 \r\n 26  1 \r\n", " 1 \r\n 26  .9 \r\n"}},
     [](auto& r, auto&) {
       EXPECT_NEAR(r.FirstWeekCumProbability[26][2], 0.9f, 1e-5f);
       // The .1 that is left is spread over weeks 27 to 52. Week 39 is 13 of those 26 weeks on, so
       // half of it, .05, has been added to .9.
       EXPECT_NEAR(r.FirstWeekCumProbability[39][2], 0.95f, 1e-5f);
       EXPECT_NEAR(r.FirstWeekCumProbability[52][2], 1.0f, 1e-5f);
     }},
    // A last schedule of 0 % after probabilities short of 1 (the rest goes to the schedule
    // before it, the last above 0): never drawn, it needs no residue scenario, nor any
    // application.
    {"LastScheduleOfZeroServedByNone",
     {{" 1 \r\n 1  4  1  0 \r\n 4  4  8 ", " 2 \r\n 1  4  .6  0 \r\n 4  4  8 \r\n 2  1  0  0 "},
      {" 1  2 \r\n 15 ", " 0 \r\n 15 "}},
     [](auto& r, auto&) {
       // The highest schedule counts what the file gives, drawn or not, so it is 2 although the
       // sum stops at .6. A schedule with one application has no follow-on intervals, and so no
       // line for them in the edit.
       EXPECT_EQ(r.PaHighestSchedule, 2);
       EXPECT_NEAR(r.PaScheduleCumProbability[2], 0.6f, 1e-6f);
       EXPECT_EQ(r.scenarios[1].PaScheduleCount, 0);
     }},
    {"LastSeasonalScheduleOfZeroWithoutApplications",
     {{" 1 \r\n 1  4  1  0 \r\n 4  4  8 ", " 2 \r\n 1  4  .6  0 \r\n 4  4  8 \r\n 2  0  0  0 "}},
     [](auto& r, auto&) {
       EXPECT_EQ(r.PaHighestSchedule, 2);
       EXPECT_EQ(r.PaApplicationsPerYear[2], 0);
     }},
    // Probabilities short of 1: the last schedule, and Saturday, with a probability above 0
    // take the rest.
    {"ProbabilitiesShortOfOne", {{" 1  3  .25  0 ", " 1  3  .2  0 "}, {" 0  .5  .5  0  0  0  0 ", " 0  .5  .4  0  0  0  0 "}},
     [](auto& r, auto&) {
       // .2 + .75. The sum is stored as it is and not stretched to 1; a draw of .97 lies above it
       // and is left to the last schedule.
       EXPECT_NEAR(r.SaScheduleCumProbability[3], 0.95f, 1e-6f);
       EXPECT_NEAR(r.PaWeekdayCumProbability[7], 0.9f, 1e-6f);
     }},
    {"ThroughDaysBeyondTheYear", {{" 2  5  10 ", " 2  5  400 "}},
     [](auto& r, auto&) {
       // The persistence ends the table, not the last through day: column 2 would run to day 400,
       // but days from 15 on have no column.
       for (int d = 0; d <= 15; ++d) EXPECT_EQ(r.scenarios[1].columnOnDay(d), d <= 5 ? 1 : d < 15 ? 2 : 0) << d;
     }},
    {"PersistenceBelowZeroIsNeverActive", {{" 15 \r\n", " -30 \r\n"}},
     [](auto& r, auto&) {
       EXPECT_EQ(r.scenarios[1].PersistenceDays, -30);
       EXPECT_EQ(r.scenarios[1].columnOnDay(0), 0);
     }},
    {"AnyDegradationCodeAndParameter", {{" 1  15  1 \r\n 10 \r\n", " 1  15  3 \r\n-5 \r\n"}},
     [](auto& r, auto&) {
       EXPECT_EQ(r.scenarios[2].ResidueAssignment[2], 3);
       EXPECT_EQ(r.scenarios[2].DegradationParameter, -5.0f);
     }},
    {"SeasonalIntervalOfZeroIsTheSameDay", {{" 4  4  8 ", " 4  0  8 "}},
     [](auto& r, auto&) {
       EXPECT_EQ(r.PaApplicationOffset[1][2], 28);
       // 4, 0 and 8 weeks give day 28 twice and then day 84: an interval of 0 is accepted between
       // listed applications, while a regular schedule needs at least 1.
       EXPECT_EQ(r.PaApplicationOffset[1][3], 28);
       EXPECT_EQ(r.PaApplicationOffset[1][4], 84);
     }},
    {"EveryScheduleFirstThenNumbers", {{" 1  -1 \r\n", " 2  -1  3 \r\n"}},
     [](auto& r, auto&) { EXPECT_EQ(r.scenarios[1].SaScheduleList[1], tolv10::kAllSchedules); }},
    // A model 1 side draws no first week from its table: whatever the table holds.
    {"ARegularSidesWeekTableIsNotHeld", {{"WEEKS.SA\r\n 0 \r\n", "WEEKS.SA\r\n 3 \r\n 26 -.5 \r\n 26  1 \r\n 60  2 \r\n"}},
     [](auto& r, auto&) { EXPECT_EQ(r.SaScheduleModel, 1); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, AgxRunReaderHeader, ::testing::ValuesIn(kHeaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file with routes 1 and 3 read for its route-3 row: the route-1 section is read
// through with its keywords and row codes checked and its population codes not.
TEST_F(AgxRunReaderTest, ReadsOtherRoutesThroughAndStoresTheRowsOwn) {
  // The edit gives a population code the file does not have. It passes because this section is
  // only read through for the row of another route; in the row's own section the same edit is an
  // error.
  std::string other = With(Section("Inhalation"), " 6  5  6 \r\n", " 5  5  6 \r\n");  // wrong code, not checked
  // Count and blocks have to change together: the count says how many ASSIGN blocks are read, so
  // the next line cuts off the second one.
  other = With(other, " 2 \r\nASSIGN.1", " 1 \r\nASSIGN.1");
  other = other.substr(0, other.find("ASSIGN.2"));
  // Swapping 3 and 4 marks this section, so the 4 checked below can only come from the row's own
  // route and not from the one before it.
  std::string own = With(Section("Oral"), " 1  3  4 \r\n", " 1  4  3 \r\n");
  std::string text = With(kDermal, " 0  1  0 \r\n 0  1  0 \r\n", " 1  0  1 \r\n 1  0  1 \r\n");
  // Takes the hand-to-mouth lines out along with the dermal block, as a file without the dermal
  // route has none, and the closing lines follow the last route directly.
  text = With(text, Section("Dermal") + "ORAL\r\n 1  10  0 \r\n 6  0  3 \r\n", other + own);
  ASSERT_EQ(load(text, 2, 3), 0) << (ui.lastMessage() ? ui.lastMessage()->text : "");
  EXPECT_EQ(row(2).RowRouteCode, 3);
  EXPECT_EQ(row(2).ContactAssignment[1][1][1], 4);
  EXPECT_EQ(row(2).ResidueScenarioCount, 2);
  EXPECT_EQ(row(2).HandToMouthFlag, 0);
  EXPECT_EQ(tables.FileRouteFlags, (std::array<int16_t, 4>{0, 1, 0, 1}));
  // The section of the other route names libraries as well, but one load means only those of the
  // row's own route are fetched.
  EXPECT_EQ(loaders.contactPaths.size(), 1u);

  // The read-through section's CONTACT item and residue row code are still checked.
  EXPECT_EQ(load(With(text, "CONTACT", "CONTRACT"), 2, 3), 1);
  EXPECT_EQ(ui.lastMessage()->text, "In AGX file T.AGX the contact key word is missing or out of place (line 36). "
                                    "Version 7 and higher only. Can't continue.");
  EXPECT_EQ(load(With(text, " 1  13  14 ", " 2  13  14 "), 2, 3), 1);
  EXPECT_EQ(ui.lastMessage()->text,
            "In file T.AGX at ASSIGN.1 the row of residue values is not initiated properly (line 54).");
}

// A dermal section read for an inhalation row: hand-to-mouth codes checked, nothing stored.
TEST_F(AgxRunReaderTest, ReadsTheDermalSectionThroughForAnInhalationRow) {
  std::string text = With(kDermal, " 0  1  0 \r\n 0  1  0 \r\n", " 1  1  0 \r\n 1  1  0 \r\n");
  // The new block goes in front because the blocks stand in the order of the route numbers. It has
  // no ORAL part, which stays behind the dermal block at the end.
  text = With(text, "ROUTE: Dermal", Section("Inhalation") + "ROUTE: Dermal");
  ASSERT_EQ(load(text, 1, 1), 0) << (ui.lastMessage() ? ui.lastMessage()->text : "");
  EXPECT_EQ(row().RowRouteCode, 1);
  EXPECT_EQ(row().ContactUnitCode, 2);
  EXPECT_EQ(row().HandToMouthFlag, 0);
  EXPECT_EQ(row().HandToMouthType[1], 0);
  EXPECT_EQ(load(With(text, " 6  0  3 ", " 5  0  3 "), 1, 1), 1);
  EXPECT_EQ(ui.lastMessage()->text, "Population type mismatch in T.AGX (line 95). Can't continue.");
}

// A file with three routes read for its three rows: each row keeps its own route.
TEST_F(AgxRunReaderTest, StoresEachRouteInItsOwnRow) {
  // Clears the flag of population 6 together with the route flags. Its lines in both contact sets
  // and in the ORAL part then have to go as well, which the next three edits do, as the reader
  // expects one line for each flagged population.
  std::string text = With(kDermal, " 0  1  0 \r\n 0  1  0 \r\n 1  0  0  0  0  1", " 1  1  1 \r\n 1  1  0 \r\n 1  0  0  0  0  0");
  text = With(text, " 6  5  6 \r\n", "");
  text = With(text, " 6  10 \r\n", "");
  text = With(text, " 6  0  3 \r\n", "");
  const std::string dermal = Section("Dermal", text) + "ORAL\r\n 1  10  0 \r\n";
  // Builds the file in route order and marks each section by its first contact records: 5 for
  // inhalation, 3 for dermal and 7 for oral. A row that took its values from the wrong block shows
  // at once.
  text = With(text, dermal, With(Section("Inhalation", text), " 1  3  4 ", " 1  5  5 ") + dermal +
                                 With(Section("Oral", text), " 1  3  4 ", " 1  7  7 "));
  // The same file is read three times, once for each row; the checks after the loop show that a
  // later reading leaves the rows before it alone.
  for (int route = 1; route <= 3; ++route)
    ASSERT_EQ(load(text, route, route), 0) << (ui.lastMessage() ? ui.lastMessage()->text : "");
  EXPECT_EQ(row(1).ContactAssignment[1][1][1], 5);
  EXPECT_EQ(row(2).ContactAssignment[1][1][1], 3);
  EXPECT_EQ(row(3).ContactAssignment[1][1][1], 7);
  EXPECT_EQ(row(1).HandToMouthFlag, 0);
  EXPECT_EQ(row(2).HandToMouthFlag, 1);
  // The third contact flag is 0 in this file, so the oral row has no unit code although its route
  // is present.
  EXPECT_EQ(row(3).ContactUnitCode, 0);
  EXPECT_EQ(tables.FilePopulationFlags, (std::array<int16_t, 7>{0, 1, 0, 0, 0, 0, 0}));

  // FileRouteFlags and FilePopulationFlags hold the file read last.
  ASSERT_EQ(load(kDermal, 3, 2, "U.AGX"), 0);
  EXPECT_EQ(tables.FileRouteFlags, (std::array<int16_t, 4>{0, 0, 1, 0}));
  EXPECT_EQ(tables.FilePopulationFlags[6], 1);
  EXPECT_EQ(row(1).ContactAssignment[1][1][1], 5);
}

// Library names: a bare one gets the scenario file's folder as the disk spells it; one with
// a folder stays as written.  Both are found on disk.
TEST_F(AgxRunReaderTest, PutsTheScenarioFolderBeforeABareLibraryName) {
  // One library is given with its folder and the other bare, so one file tests both rules. C.SCN
  // also lies in the working folder, which is why the stored path is compared: finding a file
  // alone would not show which folder was taken.
  dir.write("sub/T.AGX", With(kDermal, "\"R.SRS\"", "\"" + dir.path() + "/R.SRS\""));
  dir.write("sub/C.SCN", "CONTACTSUBSET\r\n");
  ASSERT_EQ(loadPath(dir.path() + "/sub/T.AGX"), 0) << (ui.lastMessage() ? ui.lastMessage()->text : "");
  EXPECT_EQ(texts().ContactLibraryPath, dir.path() + "/sub/C.SCN");
  EXPECT_EQ(texts().ResidueLibraryPath, dir.path() + "/R.SRS");
  // A bare scenario name lies in the working folder, and so do its libraries.
  ASSERT_EQ(load(kDermal), 0);
  EXPECT_EQ(texts().ContactLibraryPath, dir.path() + "/C.SCN");
}

// More residue scenarios than 20, as the editor writes up to 40.
TEST_F(AgxRunReaderTest, HoldsAsManyScenariosAsTheRunsLargestCount) {
  // Replaces the fixture's limit of 4 scenarios; with that limit the file would be refused after
  // it was read.
  tables.resize(3, 40);
  std::string blocks;
  for (int s = 1; s <= 25; ++s)
    blocks += "ASSIGN." + std::to_string(s) + "\r\n 4 \r\n" + (s == 1 ? " 1 -1 " : " 0 ") + "\r\n 1  " +
              std::to_string(s) + " \r\n " + std::to_string(s) + " \r\n 12 \r\n 1  15  1 \r\n 10 \r\n";
  std::string text = With(kDermal, " 2 \r\nASSIGN.1", " 25 \r\nASSIGN.1");
  // Swaps both old blocks for the 25 new ones in one edit; the count was changed just above and
  // must agree with them.
  text = With(text, text.substr(text.find("ASSIGN.1"), text.find("ORAL") - text.find("ASSIGN.1")), blocks);
  ASSERT_EQ(load(text), 0) << (ui.lastMessage() ? ui.lastMessage()->text : "");
  EXPECT_EQ(row().ResidueScenarioCount, 25);
  EXPECT_EQ(row().scenarios[25].PersistenceDays, 25);
  EXPECT_EQ(row().scenarios[25].PaScheduleList[1], 25);
}

// A failing file: the message, its title and icon, and the status.
struct FailureCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> edits;
  // $P stands for the path of the scenario file and $L for its folder with the closing slash. Both
  // are put in when the test runs, since the temporary folder is not known when the table is
  // built.
  std::string text;
  const char* title;
  Icon icon;
  // 1 is the reader's own refusal; a refusal by a library loader carries the loader's status.
  int status = 1;
  // Refused by the run's checks after the file was read whole: what they stored before the
  // refusal stays.  A file refused while it is read (or by a library loader) stores nothing.
  bool stored = false;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class AgxRunReaderFailure : public AgxRunReaderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AgxRunReaderFailure, ShowsOneMessageAndSetsTheStatus) {
  std::string text = kDermal;
  for (const auto& [from, to] : GetParam().edits) text = With(text, from, to);
  // These two cases have no edits, as the file itself is in order; the loader is what differs.
  // They are picked by name, so renaming one in the table without changing it here would leave a
  // plain load that succeeds.
  if (std::string(GetParam().name) == "LoaderRefusesTheContactLibrary") loaders.contactStatus = 2;
  if (std::string(GetParam().name) == "EdfCountDiffers") loaders.edfCount = 2;
  const std::string path = dir.path() + "/T.AGX";
  dir.write("T.AGX", text);
  EXPECT_EQ(loadPath(path), GetParam().status);
  // Exactly one: a reader that added a message of its own after a loader's, or went on to a second
  // check, would show the user two boxes for one cause.
  ASSERT_EQ(ui.messages().size(), 1u);
  std::string expected = GetParam().text;
  for (std::size_t at; (at = expected.find("$P")) != std::string::npos;) expected.replace(at, 2, path);
  for (std::size_t at; (at = expected.find("$L")) != std::string::npos;) expected.replace(at, 2, dir.path() + "/");
  EXPECT_EQ(ui.lastMessage()->text, expected);
  EXPECT_EQ(ui.lastMessage()->title, GetParam().title);
  EXPECT_EQ(ui.lastMessage()->icon, GetParam().icon);
  // The treatment name stands near the top of the file, so an empty one shows that nothing was
  // stored while reading, even where the trouble lies many lines further on.
  EXPECT_EQ(texts().TreatmentName, GetParam().stored ? "Turf" : "");
}

const FailureCase kFailureCases[] = {
    {"NoStart", {{"START\r\n", " START\r\n"}}, "Reached end of file without encountering START in $P. Can't continue.", kModule,
     Icon::Critical},
    {"StartWithTrailingBlank", {{"START\r\n", "START \r\n"}},
     "Reached end of file without encountering START in $P. Can't continue.", kModule, Icon::Critical},
    {"SaKeyword", {{"SA\r\n", "XSA\r\n"}}, "QA check SA <> XS in $P (line 11). Can't continue.", kModule, Icon::Critical},
    // A keyword mistyped after counts that are right: the line alone.
    {"PaKeyword", {{"PA\r\n", "pX\r\n"}}, "QA check PA <> PX in $P (line 18). Can't continue.", kModule, Icon::Critical},
    {"DaysKeyword", {{"DAYS\r\n", "DAY\r\n"}}, "QA check DAYS <> DAY in $P (line 24). Can't continue.", kModule, Icon::Critical},
    {"WeeksKeyword", {{"WEEKS.SA\r\n", "WEEKS.PA\r\n"}}, "QA check WEEKS.SA <> WEEKS.PA in $P (line 27). Can't continue.", kModule,
     Icon::Critical},
    {"OccexposKeyword", {{"OCCEXPOS\r\n", "OCCEXPO\r\n"}}, "QA check OCCEXPOS <> OCCEXPO in $P (line 32). Can't continue.", kModule,
     Icon::Critical},
    {"NoSaSchedules", {{" 1  2  0 \r\n 2 \r\n 1  3  .25  0 \r\n 3  4  .75  1 \r\nMonthly\r\n", " 1  2  0 \r\n 0 \r\n"}},
     "There are no self application scenarios but probability of self app > 0 in file $P. Can't continue",
     kModule, Icon::Information, 1, true},
    {"NoPaSchedules", {{" 1 \r\n 1  4  1  0 \r\n 4  4  8 \r\n", " 0 \r\n"}},
     "There are no professional scenarios but probability of prof app > 0 in file $P. Can't continue.", kModule,
     Icon::Critical, 1, true},
    {"NoRouteLine", {{"ROUTE: Dermal", "RUTE: Dermal"}},
     "AGX File $P does not have keyword 'ROUTE' in proper location (line 33). Can't continue.",
     kReading, Icon::Information},
    {"ContactKeyword", {{"CONTACT", "CONTACTS"}},
     "In AGX file $P the contact key word is missing or out of place (line 36). Version 7 and higher only. Can't "
     "continue.",
     kReading, Icon::Information},
    {"ContactPopulationCodeOfSetTwo", {{" 6  10 ", " 5  10 "}},
     "In AGX file $P at ASSIGN.2 the population code for contact weeks is incorrect (line 44). Can't use this AGX "
     "file until this is corrected. Can't continue.",
     kReading, Icon::Information},
    {"ResidueRowCode", {{" 1  15  1 ", " 0  15  1 "}},
     "In file $P at ASSIGN.2 the row of residue values is not initiated properly (line 61).", kReading, Icon::Information},
    {"HandToMouthPopulationCode", {{" 6  0  3 ", " 2  0  3 "}}, "Population type mismatch in $P (line 65). Can't continue.",
     kModule, Icon::Critical},
    {"EdfCountDiffers", {}, "QA check nedftest = 2 <> g_NEDFiles(t) = 1 in $P. Can't continue.", kModule,
     Icon::Critical, 1, true},
    {"LoaderRefusesTheContactLibrary", {}, "Can't find file $LC.SCN", "Warning",
     Icon::None, 2},
    // A count, flag or probability that promises more or fewer lines than follow, named with
    // its line where the reader found something else.
    {"ScheduleCountOneTooLow", {{"SA\r\n .5 \r\n 1  2  0 \r\n 2 ", "SA\r\n .5 \r\n 1  2  0 \r\n 1 "}},
     "QA check PA <>  3 in $P (line 16; the SA schedule count on line 14 gives 1 schedule). Can't continue.", kModule,
     Icon::Critical},
    {"ScheduleCountOneTooHigh", {{"SA\r\n .5 \r\n 1  2  0 \r\n 2 ", "SA\r\n .5 \r\n 1  2  0 \r\n 3 "}},
     "AGX file $P cannot be read: line 18, SA: schedule slot is not a number (PA); the SA schedule count on line 14 "
     "gives 3 schedules. Can't continue.",
     kReading, Icon::Information},
    {"ResidueScenarioCountOneTooLow", {{" 2 \r\nASSIGN.1", " 1 \r\nASSIGN.1"}},
     "Population type mismatch in $P (line 56; the residue scenario count on line 46 gives 1 scenario). Can't "
     "continue.",
     kModule, Icon::Critical},
    {"WeekRowCountOneTooLow", {{"WEEKS.PA\r\n 1 \r\n 26  1 ", "WEEKS.PA\r\n 2 \r\n 10  .2 \r\n 20  .5 \r\n 26  1 "}},
     "QA check OCCEXPOS <>  26  1  in $P (line 33; the WEEKS.PA row count on line 30 gives 2 rows). Can't continue.",
     kModule, Icon::Critical},
    // The second block's ROUTE line names no route (one naming its route is refused there).
    {"RouteBlockGivenTwice",
     {{" 0  1  0 \r\n 0  1  0 ", " 1  1  0 \r\n 1  1  0 "},
      {"ROUTE: Dermal", Section("Inhalation") + Section("") + "ROUTE: Dermal"}},
     "AGX file $P cannot be read: line 94, route 2, ORAL: population number is not a number (\"C.SCN\"); the route "
     "flags on line 8 give 2 route blocks. Can't continue.",
     kReading, Icon::Information},
    {"EmptyLineAfterDays", {{"DAYS\r\n", "DAYS\r\n\r\n"}},
     "QA check WEEKS.SA <> 0  in $P (line 27; the self-application probability .5 on line 12 gives 14 day-of-week "
     "values after DAYS). Can't continue.",
     kModule, Icon::Critical},
    {"WeekendSplitZeroWithItsWeekendSet", {{"CONTACT\r\n 1 \r\n", "CONTACT\r\n 0 \r\n"}},
     "In AGX file $P residue scenario 1 of route 2 has the type 1 (3 or 4 only) (line 43; the weekend split 0 on "
     "line 37 gives one contact set). Can't continue.",
     kReading, Icon::Information},
    {"EightDayValues", {{" 1  0  0  0  0  0  0 \r\n", " 1  0  0  0  0  0  0  0 \r\n"}},
     "QA check WEEKS.SA <> 0  in $P (line 26; the self-application probability .5 on line 12 gives 14 day-of-week "
     "values after DAYS). Can't continue.",
     kModule, Icon::Critical},
    // A version line without a number is not a file of version 0.
    {"VersionNumberMissing", {{"Version 10.00", "Version"}},
     "The version line (line 3) of AGX file $P holds no version number (a run reads version 7 and later only). "
     "Can't continue.",
     kReading, Icon::Information},
    // A file changed since the run check or edited by hand.
    {"EndsEarly", {{" 6  0  3 \r\nChem\r\nComment\r\n", " 6  0"}},
     "AGX file $P cannot be read: line 65, route 2, ORAL: the file ends before the hand-to-mouth contact index. Can't continue.", kReading,
     Icon::Information},
    {"TextForANumber", {{" 15 \r\n", " fifteen \r\n"}},
     "AGX file $P cannot be read: line 51, route 2, ASSIGN.1: maximum persistence is not a number (fifteen). Can't continue.",
     kReading, Icon::Information},
    {"ScheduleNumberAbove20", {{" 3  4  .75  1 ", " 21  4  .75  1 "}},
     "AGX file $P cannot be read: line 16, SA: schedule slot beyond the limits of the model (21). Can't continue.",
     kReading, Icon::Information},
    {"MoreThan52Applications", {{" 1  4  1  0 \r\n 4  4  8 ", " 1  53  1  0 \r\n 4  4  8 "}},
     "In AGX file $P the professional-application schedule 1 has 53 applications per year (at most 52). Can't continue.",
     kReading, Icon::Information},
    {"IntervalZero", {{" 1  3  .25  0 ", " 1  0  .25  0 "}},
     "In AGX file $P the self-application schedule 1 has an interval of 0 (at least 1 is needed). Can't continue.",
     kReading, Icon::Information, 1, true},
    {"MoreThan5ContactPeriods", {{" 2  10  52 \r\n", " 6  10  52 \r\n"}},
     "AGX file $P cannot be read: line 38, route 2, contact set 1: contact periods beyond the limits of the model (6). Can't "
     "continue.",
     kReading, Icon::Information},
    {"MoreScenariosThanTheRunHolds",
     {{" 2 \r\nASSIGN.1", " 5 \r\nASSIGN.1"},
      {"ORAL\r\n",
       "ASSIGN.3\r\n 4 \r\n 0 \r\n 0 \r\n 5 \r\n 12 \r\n 1  15  1 \r\n 10 \r\n"
       "ASSIGN.4\r\n 4 \r\n 0 \r\n 0 \r\n 5 \r\n 12 \r\n 1  15  1 \r\n 10 \r\n"
       "ASSIGN.5\r\n 4 \r\n 0 \r\n 0 \r\n 5 \r\n 12 \r\n 1  15  1 \r\n 10 \r\nORAL\r\n"}},
     "In AGX file $P route 2 has 5 residue scenarios (the run holds 4). Can't continue.", kReading,
     Icon::Information, 1, true},
    {"ColumnsAbove101", {{" 2  5  10 \r\n", " 102  5  10 \r\n"}},
     "AGX file $P cannot be read: line 53, route 2, ASSIGN.1: day entries beyond the limits of the model (102). Can't "
     "continue.",
     kReading, Icon::Information},
    {"TypeThreeWithoutColumns", {{" 2  5  10 \r\n 1  13  14 ", " 0 \r\n 1 "}},
     "In AGX file $P residue scenario 1 of route 2 has no residue columns. Can't continue.", kReading,
     Icon::Information, 1, true},
    {"ScenarioTypeFive", {{"ASSIGN.2\r\n 4 ", "ASSIGN.2\r\n 5 "}},
     "In AGX file $P residue scenario 2 of route 2 has the type 5 (3 or 4 only) (line 56). Can't continue.", kReading,
     Icon::Information},
    {"ContactRecordBeyondTheTables", {{" 7  8 \r\n", " 7  21 \r\n"}},
     "In AGX file $P the applicator contact record 21 is not a record of the run's contact libraries. Can't "
     "continue.",
     kReading, Icon::Information, 1, true},
    {"ResidueRecordBelowZero", {{" 1  13  14 ", " 1  13  -3 "}},
     "In AGX file $P the residue record -3 is not a record of the run's residue libraries. Can't continue.", kReading,
     Icon::Information, 1, true},
    {"HandToMouthRecordBeyondTheTables", {{" 6  0  3 ", " 6  0  30 "}},
     "In AGX file $P the hand-to-mouth contact record 30 is not a record of the run's contact libraries. Can't "
     "continue.",
     kReading, Icon::Information, 1, true},
    // Values no sound file holds, and readings of the run that would go wrong: refused before
    // anything is stored, naming the file, the place, the value and the rule the run holds.
    {"SelfApplicationAboveOne", {{"SA\r\n .5 ", "SA\r\n 1.5 "}},
     "File $P holds the probability 1.5 as the self-application probability, where only probabilities from 0 to 1 "
     "can stand." + kCorrect,
     kReading, Icon::Information},
    {"DayNeverDrawn", {{" 1  0  0  0  0  0  0 \r\n", " .4  .2  .2  .2  .2  .2  .6 \r\n"}},
     "In AGX file $P, self-application schedules, Thursday with the probability .2 after a cumulative probability of "
     "1 (the day-of-week probabilities .4 .2 .2 .2 .2 .2 .6): Every day of the week with a probability above 0 must "
     "be one a run can draw: a run takes the first day whose cumulative probability is above its draw, which is "
     "below 1." + kCorrect,
     kReading, Icon::Information},
    {"ScheduleNeverDrawn", {{" 1  3  .25  0 ", " 1  3  1  0 "}},
     "In AGX file $P, self-application schedules, schedule 3 with the probability .75 after a cumulative probability "
     "of 1: " + kUndrawnSchedule + kCorrect,
     kReading, Icon::Information},
    {"ScheduleGivenTwice", {{" 3  4  .75  1 ", " 1  4  .75  1 "}},
     "In AGX file $P, self-application schedules, schedule 1 given twice: A schedule is given once: a run keeps what "
     "is given last, and the schedule given first is lost." + kCorrect,
     kReading, Icon::Information},
    {"ScheduleGivenBeforeALowerOne",
     {{" 1  3  .25  0 \r\n 3  4  .75  1 \r\nMonthly\r\n", " 3  4  .75  1 \r\nMonthly\r\n 1  3  .25  0 \r\n"}},
     "In AGX file $P, self-application schedules, schedule 3 with the probability .75, given before schedule 1, the "
     "last one given: " + kUndrawnSchedule + kCorrect,
     kReading, Icon::Information},
    {"SeasonalWithoutApplications", {{" 1  4  1  0 \r\n 4  4  8 ", " 1  0  1  0 "}},
     "In AGX file $P, professional-application schedules, schedule 1 with the probability 1 and 0 applications: " +
         kNoApplications + kCorrect,
     kReading, Icon::Information},
    {"OnlySeasonalScheduleOfZeroWithoutApplications", {{" 1  4  1  0 \r\n 4  4  8 ", " 1  0  0  0 "}},
     "In AGX file $P, professional-application schedules, schedule 1, the last one given, with the probability 0 (no "
     "schedule of the set has a probability above 0: every draw takes the last one given), and 0 applications: " +
         kNoApplications + kCorrect,
     kReading, Icon::Information},
    {"SeasonalIntervalBelowZero", {{" 4  4  8 ", " 4  -2  8 "}},
     "In AGX file $P, professional-application schedules, schedule 1 with 4 applications and the follow-on intervals "
     "4 -2 8 (weeks): A follow-on interval is 0 or more: a run places each application its interval after the one "
     "before it and takes the dates of a schedule as rising." + kCorrect,
     kReading, Icon::Information},
    {"SeasonalIntervalsBeyond52Weeks", {{" 4  4  8 ", " 4  44  8 "}},
     "In AGX file $P, professional-application schedules, schedule 1 with 4 applications and the follow-on intervals "
     "4 44 8 (weeks): The follow-on intervals of a schedule add up to at most 52 weeks: a run moves an application "
     "beyond the year's end into the year once only." + kCorrect,
     kReading, Icon::Information},
    {"SeasonalWeeksDoNotRise", {{" 1 \r\n 26  1 \r\n", " 2 \r\n 26  .5 \r\n 26  1 \r\n"}},
     "In AGX file $P, professional-application schedules, row 2 (week 26, cumulative probability 1) of the "
     "first-application week table: The weeks of a first-application week table rise from row to row from week 1 on: "
     "a run spreads the probability of a row over the weeks after the row before it." + kCorrect,
     kReading, Icon::Information},
    {"SeasonalWeekAbove52", {{" 1 \r\n 26  1 \r\n", " 1 \r\n 60  1 \r\n"}},
     "In AGX file $P, professional-application schedules, row 1 (week 60, cumulative probability 1) of the "
     "first-application week table: The weeks of a first-application week table are weeks of the year, 1 to 52." +
         kCorrect,
     kReading, Icon::Information},
    {"SeasonalCumulativeFalling", {{" 1 \r\n 26  1 \r\n", " 3 \r\n 20  .5 \r\n 30  .4 \r\n 40  1 \r\n"}},
     "In AGX file $P, professional-application schedules, row 2 (week 30, cumulative probability .4) of the "
     "first-application week table: The cumulative probabilities of a first-application week table do not fall from "
     "row to row: a run would give the weeks between two rows a probability below 0." + kCorrect,
     kReading, Icon::Information},
    {"SeasonalCumulativeAboveOne", {{" 1 \r\n 26  1 \r\n", " 2 \r\n 20  .5 \r\n 30  1.2 \r\n"}},
     "In AGX file $P, professional-application schedules, row 2 (week 30, cumulative probability 1.2) of the "
     "first-application week table: A cumulative probability of a first-application week table is at most 1: a run "
     "draws no week after the table reaches 1." + kCorrect,
     kReading, Icon::Information},
    {"SeasonalBelowOneAtWeek52", {{" 1 \r\n 26  1 \r\n", " 2 \r\n 26  .5 \r\n 52  .9 \r\n"}},
     "In AGX file $P, professional-application schedules, row 2 (week 52, cumulative probability .9) of the "
     "first-application week table: A first-application week table that runs to week 52 ends at the cumulative "
     "probability 1: a run draws no first week for a draw above its last cumulative probability (a table that ends "
     "before week 52 is closed with week 52 at 1)." + kCorrect,
     kReading, Icon::Information},
    {"ThroughDaysFalling", {{" 2  5  10 \r\n 1  13  14 ", " 4  29  14  7  0 \r\n 1  5  12  9  13 "}},
     "In AGX file $P, route 2 (Dermal), residue scenario 1, the through days 29 14 7 0: " + kThroughDays + kCorrect,
     kReading, Icon::Information},
    {"FirstThroughDayBelowZero", {{" 2  5  10 ", " 2  -1  10 "}},
     "In AGX file $P, route 2 (Dermal), residue scenario 1, the through days -1 10: " + kThroughDays + kCorrect,
     kReading, Icon::Information},
    {"PersistenceAbove365", {{" 20 \r\n", " 400 \r\n"}},
     "In AGX file $P, route 2 (Dermal), residue scenario 2, the maximum residue persistence 400: The maximum residue "
     "persistence is at most 365 days: a run carries the applications of the previous year into the year, not those "
     "of earlier years." + kCorrect,
     kReading, Icon::Information},
    {"EveryScheduleAfterANumber", {{" 1  -1 \r\n", " 2  3  -1 \r\n"}},
     "In AGX file $P, route 2 (Dermal), residue scenario 1, the self-application schedule list 3 -1: The entry -1 "
     "(every schedule) stands first in a schedule list: a run looks for it there only, and elsewhere it serves no "
     "schedule." + kCorrect,
     kReading, Icon::Information},
    {"ProfessionalScheduleServedTwice", {{" 1  2 \r\n 15 ", " 1  1 \r\n 15 "}},
     "In AGX file $P, route 2 (Dermal), residue scenario 2, the professional-application schedule 1 served by "
     "residue scenarios 1 and 2: " + kServedTwice + kCorrect,
     kReading, Icon::Information},
    {"AllSelfApplicationSchedulesAndOneMore", {{"ASSIGN.2\r\n 4 \r\n 0 \r\n", "ASSIGN.2\r\n 4 \r\n 1  3 \r\n"}},
     "In AGX file $P, route 2 (Dermal), residue scenario 2, the self-application schedule 3 served by residue "
     "scenarios 1 (every schedule) and 2: " + kServedTwice + kCorrect,
     kReading, Icon::Information},
    {"RegularScheduleInDays", {{" 1  2  0 \r\n 2 \r\n", " 1  1  0 \r\n 2 \r\n"}},
     "In AGX file $P, self-application schedules, schedule model 1 with the time unit 1: " + kRegularUnits + kCorrect,
     kReading, Icon::Information},
    {"RegularScheduleInAnotherUnit", {{" 1  2  0 \r\n 2 \r\n", " 1  3  0 \r\n 2 \r\n"}},
     "In AGX file $P, self-application schedules, schedule model 1 with the time unit 3: " + kRegularUnits + kCorrect,
     kReading, Icon::Information},
    {"SeasonalScheduleInAnotherUnit", {{" 2  2  1 \r\n", " 2  3  1 \r\n"}},
     "In AGX file $P, professional-application schedules, schedule model 2 with the time unit 3: " + kSeasonalUnits +
         kCorrect,
     kReading, Icon::Information},
    // A model the run does not know is read as seasonal: its schedules need applications.
    {"ModelThreeWithoutApplications",
     {{" 2  2  1 \r\n 1 \r\n 1  4  1  0 \r\n 4  4  8 ", " 3  2  1 \r\n 1 \r\n 1  0  1  0 "}},
     "In AGX file $P, professional-application schedules, schedule 1 with the probability 1 and 0 applications: " +
         kNoApplications + kCorrect,
     kReading, Icon::Information},
    {"ContactWeeksFalling", {{" 2  10  52 \r\n", " 2  30  10 \r\n"}},
     "In AGX file $P, route 2 (Dermal), the contact periods for weekdays through the weeks 30 10: " + kContactWeeks +
         kCorrect,
     kReading, Icon::Information},
    {"ContactWeek52BeforeTheLastPeriod", {{" 2  10  52 \r\n", " 2  52  60 \r\n"}},
     "In AGX file $P, route 2 (Dermal), the contact periods for weekdays through the weeks 52 60: " + kContactWeeks +
         kCorrect,
     kReading, Icon::Information},
    {"WeekendContactWeekZero", {{" 1  52 \r\n", " 1  0 \r\n"}},
     "In AGX file $P, route 2 (Dermal), the contact periods for weekends through the weeks 0: " + kContactWeeks +
         kCorrect,
     kReading, Icon::Information},
    {"SelfApplicationSchedulesServedByNone", {{" 1  -1 \r\n", " 0 \r\n"}},
     "In AGX file $P, route 2 (Dermal), the self-application schedule 1 with the probability .25: With route Dermal "
     "the following Self-Application Schedules do not have assigned Residue Assignment Scenarios:  1 3" +
         kUnserved + kCorrect,
     kReading, Icon::Information},
    {"ProfessionalScheduleServedByNone", {{" 0 \r\n 1  1 \r\n 20 ", " 0 \r\n 0 \r\n 20 "}},
     "In AGX file $P, route 2 (Dermal), the professional-application schedule 1 with the probability 1: With route "
     "Dermal the following Professional Application Schedules do not have assigned Residue Assignment Scenarios:  1" +
         kUnserved + kCorrect,
     kReading, Icon::Information},
    // A route without residue scenarios serves no schedule a run draws.
    {"ScenarioCountZero",
     {{" 2 \r\nASSIGN.1", " 0 \r\nASSIGN.1"}, {"ASSIGN.1\r\n 3 \r\n 1  -1 \r\n 1  2 \r\n 15 \r\n 12 \r\n 2  5  10 \r\n 1  13  14 \r\n", ""},
      {"ASSIGN.2\r\n 4 \r\n 0 \r\n 1  1 \r\n 20 \r\n 12 \r\n 1  15  1 \r\n 10 \r\n", ""}},
     "In AGX file $P, route 2 (Dermal), the self-application schedule 1 with the probability .25: With route Dermal "
     "the following Self-Application Schedules do not have assigned Residue Assignment Scenarios:  1 3" +
         kUnserved + kCorrect,
     kReading, Icon::Information},
    // Where no schedule has a probability above 0, every draw takes the last one given.
    {"OnlyScheduleOfZeroServedByNone",
     {{" 1  4  1  0 \r\n 4  4  8 ", " 1  4  0  0 \r\n 4  4  8 "}, {" 1  1 \r\n 20 ", " 0 \r\n 20 "}},
     "In AGX file $P, route 2 (Dermal), the professional-application schedule 1, the last one given, with the "
     "probability 0 (no schedule of the set has a probability above 0: every draw takes the last one given): With "
     "route Dermal the following Professional Application Schedules do not have assigned Residue Assignment "
     "Scenarios:  1" +
         kUnserved + kCorrect,
     kReading, Icon::Information},
};

INSTANTIATE_TEST_SUITE_P(Cases, AgxRunReaderFailure, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgxRunReaderTest, MissingFileNamesTheResolvedPath) {
  // Calls loadPath because load would write the file first. The message gives the working folder
  // with the name, so the user sees where the run looked.
  EXPECT_EQ(loadPath("NONE.AGX"), 1);
  ASSERT_NE(ui.lastMessage(), nullptr);
  EXPECT_EQ(ui.lastMessage()->text, "Can't find file " + dir.path() + "/NONE.AGX");
  EXPECT_EQ(ui.lastMessage()->title, "Warning");
  // A row outside the run's tables is refused, never written.
  EXPECT_EQ(load(kDermal, 4, 2), 1);
}

// A number written with a decimal comma, and a ROUTE line that names another route than the
// block due: refused naming the line; comma lists that hold their items and ROUTE lines
// naming their own route, or none, are read.
TEST_F(AgxRunReaderTest, ADecimalCommaOrAnotherRouteIsRefusedNamingItsLine) {
  // The shared file names its own libraries, so they are written here under those names. It is
  // loaded once unchanged, so that a refusal below is due to the edit and not to the file.
  const std::string& agx = plat::testing::kDermalAgx;
  dir.write("c.scn", "CONTACTSUBSET\r\n");
  dir.write("r.srs", "RESIDUESUBSET\r\n");
  ASSERT_EQ(load(agx), 0) << (ui.lastMessage() ? ui.lastMessage()->text : "");
  for (const plat::testing::DecimalCommaCase& c : plat::testing::EveryDecimalCommaCase()) {
    ui.clearCalls();
    // Each case is one edit of the unchanged file, and the place in the message comes from the
    // case, so the line and the item are checked along with the refusal.
    EXPECT_EQ(load(With(agx, c.from, c.to)), 1) << c.what;
    ASSERT_EQ(ui.messages().size(), 1u) << c.what;
    EXPECT_EQ(ui.messages()[0].text, "AGX file T.AGX cannot be read: " + c.place() + ". Can't continue.") << c.what;
  }
  {  // The reading ends with a number of the last line unread.
    const plat::testing::DecimalCommaCase& c = plat::testing::kLastLineDecimalComma;
    ui.clearCalls();
    // Uses a file whose last block is an inhalation route, so there are no hand-to-mouth lines
    // after the number in question to bring the trouble to light later.
    EXPECT_EQ(load(With(plat::testing::InhalationAgx(), c.from, c.to), 1, 1), 1);
    EXPECT_EQ(ui.lastMessage() ? ui.lastMessage()->text : "",
              "AGX file T.AGX cannot be read: " + c.place() + ". Can't continue.");
  }
  for (const auto& [from, to] : plat::testing::kCommaListLines) {
    ui.clearCalls();
    EXPECT_EQ(load(With(agx, from, to)), 0) << to << ": " << (ui.lastMessage() ? ui.lastMessage()->text : "");
  }
  for (const plat::testing::RouteLineCase& c : plat::testing::kRouteLineCases) {
    ui.clearCalls();
    const int status = load(With(agx, "ROUTE: Dermal", c.line));
    // An empty name marks a line that must be read without complaint. The other lines have to be
    // refused with the single message below.
    if (*c.named == 0) {
      EXPECT_EQ(status, 0) << c.line << ": " << (ui.lastMessage() ? ui.lastMessage()->text : "");
      continue;
    }
    EXPECT_EQ(status, 1) << c.line;
    ASSERT_EQ(ui.messages().size(), 1u) << c.line;
    EXPECT_EQ(ui.messages()[0].text,
              "AGX File T.AGX does not have keyword 'ROUTE' in proper location (" + c.place() + "). Can't continue.");
    EXPECT_EQ(ui.messages()[0].title, kReading);
  }
  // Read for the row of either route, the swapped blocks are refused at the first.
  for (const int route : {1, 3}) {
    ui.clearCalls();
    // The row's route is not in its place in either reading, yet both stop at the first block: the
    // order is checked for the blocks that are read through too.
    EXPECT_EQ(load(plat::testing::SwappedRouteBlocksAgx(), 1, route), 1);
    EXPECT_EQ(ui.lastMessage() ? ui.lastMessage()->text : "",
              "AGX File T.AGX does not have keyword 'ROUTE' in proper location (line 32 names the Oral route where "
              "the Inhalation route is due). Can't continue.");
  }
}

// A residue row out of place after two lines run together that read right ("30,2"): named as
// it is, at its own line, as every AGX reader names it.
TEST_F(AgxRunReaderTest, ARowOutOfPlaceAfterLinesRunTogetherIsNamedAsItIs) {
  dir.write("c.scn", "CONTACTSUBSET\r\n");
  dir.write("r.srs", "RESIDUESUBSET\r\n");
  for (const plat::testing::FaultAfterLinesRunTogether& c : plat::testing::kRowCodeAfterLinesRunTogether) {
    ui.clearCalls();
    // The case builds its whole file and knows the scenario and line at which the row stands, from
    // which the expected message is put together.
    EXPECT_EQ(load(c.text()), 1) << c.what;
    ASSERT_EQ(ui.messages().size(), 1u) << c.what;
    EXPECT_EQ(ui.messages()[0].text, "In file T.AGX at ASSIGN." + std::to_string(c.scenario) +
                                         " the row of residue values is not initiated properly (line " +
                                         std::to_string(c.line) + ").")
        << c.what;
  }
}

// The closing lines: the chemical name is its whole line (a comma in it is part of the name)
// and the comment the line after it; a quoted name keeps what its quotes hold.
TEST_F(AgxRunReaderTest, TheChemicalNameIsItsWholeLineAndTheCommentTheNext) {
  const std::string end = "Chem\r\nComment\r\n";
  struct Case {
    std::string closing, chemical, comment;
  };
  // Blanks around the name are dropped, and so is what follows a closing quote. An empty first
  // line still takes the place of the name, so the next line is the comment and does not move up.
  // The last case has no line end.
  const Case cases[] = {
      {end, "Chem", "Comment"},
      {"2,4-D\r\nLawn use\r\n", "2,4-D", "Lawn use"},
      {"2,4-D, amine salt  \r\nnote, more\r\n", "2,4-D, amine salt", "note, more"},
      {"\"2,4-D\", an ester\r\nnote\r\n", "2,4-D", "note"},
      {"  MCPP  \r\n", "MCPP", ""},
      {"\r\nnote\r\n", "", "note"},
      {"", "", ""},
      {"2,4-D", "2,4-D", ""},
  };
  // The loads share one row, so a case with an empty text that follows one with a text also shows
  // that the earlier name or comment does not stay behind.
  for (const Case& c : cases) {
    ASSERT_EQ(load(With(kDermal, end, c.closing)), 0) << c.closing << ": " << (ui.lastMessage() ? ui.lastMessage()->text : "");
    EXPECT_EQ(texts().ChemicalName, c.chemical) << c.closing;
    EXPECT_EQ(texts().ScenarioComment, c.comment) << c.closing;
  }
}

// The libraries are loaded in time-tag mode -1, so every time record is tagged.
TEST_F(AgxRunReaderTest, LoadsTheContactLibraryInTimeTagModeMinusOne) {
  ASSERT_EQ(load(kDermal), 0);
  ASSERT_EQ(load(kDermal, 2), 0);
  // One entry for each load and the same mode for both rows, so the mode does not depend on what
  // an earlier load left behind.
  EXPECT_EQ(loaders.timeTagModes, (std::vector<int>{-1, -1}));
}

}  // namespace
