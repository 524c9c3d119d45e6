// The AGX writer and walk: what each writer rule puts in the file, that every scenario the
// writer accepts reads back as it was, and the fault data the walk reports.  The save-time
// rules over a stored scenario.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/core/agx/rules.h"
#include "common/core/agx/walk.h"
#include "common/core/agx/writer.h"

namespace {

using agx::AgxScenario;

const agx::WriteSettings kSettings{"10.00", "/work/agx/", "01-02-2020/03:04:05"};

// Dermal route with one type-3 scenario, populations 1 and 6, both sets under model 1.
AgxScenario baseScenario() {
  AgxScenario sc;
  sc.TreatmentName = "Turf";
  sc.RouteIncluded = {0, 0, 1, 0};
  sc.ContactNormalized = {0, 0, 1, 0};
  sc.PopulationIncluded = {0, 1, 0, 0, 0, 0, 1};
  sc.SelfApplicationProbability = 0.5f;
  for (int set : {agx::kSA, agx::kPA}) {
    agx::ApplicationScheduleSet& s = sc.ScheduleSets[set];
    s.ScheduleModel = 1;
    s.TimeUnits = 2;
    s.ScheduleCount = 1;
    s.Schedules[1].ScheduleFrequency = 4;
    s.Schedules[1].ScheduleProbability = 1;
    s.DayOfWeekProbability[set] = 1;
  }
  agx::RouteExposure& r = sc.Routes[2];
  r.ContactLibraryPath = "C.SCN";
  r.ResidueLibraryPath = "R.SRS";
  r.ContactSets[1].PeriodCount = 1;
  r.ContactSets[1].PeriodThruWeek[1] = 52;
  r.ContactSets[1].ContactIndex[1][1] = 3;
  r.ContactSets[1].ContactIndex[6][1] = 4;
  r.ContactSets[1].ApplicatorContactIndex[1] = 5;
  r.ResidueScenarioCount = 1;
  agx::ResidueScenario& rs = r.ResidueScenarios[1];
  rs.ScenarioType = 3;
  rs.SaScheduleCount = 1;
  rs.SaSchedules[1] = 1;
  rs.PaScheduleCount = 1;
  rs.PaSchedules[1] = 1;
  rs.MaxPersistenceDays = 30;
  rs.DayEntryCount = 2;
  rs.ThruDay = {0, 0, 7};
  rs.ResidueIndex = {0, 8, 9};
  sc.HandToMouth[1].HtmPercent = 10;
  sc.HandToMouth[6].HtmContactIndex = 3;
  sc.ChemicalName = "Chem";
  sc.Comment = "Comment";
  return sc;
}

struct WriterCase {
  const char* name;
  std::function<void(AgxScenario&)> change;
  std::vector<std::string> present;  // each must stand in the file
  std::vector<std::string> absent;   // none may
};

void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

class WriterRules : public ::testing::TestWithParam<WriterCase> {};

TEST_P(WriterRules, WriteWhatTheLayoutAsks) {
  AgxScenario sc = baseScenario();
  GetParam().change(sc);
  const std::string text = agx::scenarioText(sc, kSettings);
  for (const std::string& p : GetParam().present) EXPECT_NE(text.find(p), std::string::npos) << p << "\n" << text;
  for (const std::string& a : GetParam().absent) EXPECT_EQ(text.find(a), std::string::npos) << a << "\n" << text;
}

const std::string kSet2Day = " 0  1  0  0  0  0  0 \r\n";
const std::string kSet1Day = " 1  0  0  0  0  0  0 \r\n";

INSTANTIATE_TEST_SUITE_P(
    Agx, WriterRules,
    ::testing::Values(
        WriterCase{"SelfApplicationZeroWritesOnlyProfessionalDetails",
                   [](AgxScenario& s) { s.SelfApplicationProbability = 0; },
                   {"\r\nSA\r\n 0 \r\nPA\r\n 1 \r\n 1  2  0 \r\n 1 \r\n 1  4  1  0 \r\nDAYS\r\n" + kSet2Day +
                    "WEEKS.SA\r\n"},
                   {}},
        WriterCase{"SelfApplicationOneWritesOnlySelfDetails",
                   [](AgxScenario& s) { s.SelfApplicationProbability = 1; },
                   {"\r\nSA\r\n 1 \r\n 1  2  0 \r\n 1 \r\n 1  4  1  0 \r\nPA\r\n 0 \r\nDAYS\r\n" + kSet1Day +
                    "WEEKS.SA\r\n"},
                   {}},
        WriterCase{"EmptyNameGivesFlagZeroAndNoNameLine", [](AgxScenario&) {},
                   {"\r\n 1  4  1  0 \r\nPA\r\n"}, {}},
        WriterCase{"NamedSlotGivesFlagOneAndItsLine",
                   [](AgxScenario& s) { s.ScheduleSets[1].Schedules[1].ScheduleName = "Spring, early"; },
                   {"\r\n 1  4  1  1 \r\nSpring, early\r\nPA\r\n"}, {}},
        WriterCase{"ModelTwoFollowOnIntervalsOnlyAboveOneApplication",
                   [](AgxScenario& s) {
                     auto& set = s.ScheduleSets[1];
                     set.ScheduleModel = 2;
                     set.ScheduleCount = 2;
                     set.Schedules[1].ScheduleFrequency = 1;
                     set.Schedules[1].FollowOnInterval[2] = 77;  // not written: one application
                     set.Schedules[2].ScheduleFrequency = 3;
                     set.Schedules[2].FollowOnInterval = {0, 0, 10, 20};
                   },
                   {"\r\n 2  2  0 \r\n 2 \r\n 1  1  1  0 \r\n 2  3  0  0 \r\n 10  20 \r\nPA\r\n"}, {" 77 "}},
        WriterCase{"ScheduleCountIsTheNumberOfSlotsWritten",
                   [](AgxScenario& s) {
                     s.ScheduleSets[1].ScheduleCount = 3;  // stored count disagrees with the slots
                     s.ScheduleSets[1].Schedules[5].ScheduleFrequency = 2;
                   },
                   {"SA\r\n .5 \r\n 1  2  0 \r\n 2 \r\n 1  4  1  0 \r\n 5  2  0  0 \r\nPA"}, {}},
        WriterCase{"WeekRowCountZeroWritesTheCountOnly", [](AgxScenario&) {},
                   {"WEEKS.SA\r\n 0 \r\nWEEKS.PA\r\n 0 \r\nOCCEXPOS\r\n"}, {}},
        WriterCase{"WeekRowsOnePerLine",
                   [](AgxScenario& s) {
                     s.WeekTables[2].WeekRowCount = 2;
                     s.WeekTables[2].ThruWeek = {0, 13, 52};
                     s.WeekTables[2].WeekCumulativeProbability = {0, 0.25f, 1};
                   },
                   {"WEEKS.PA\r\n 2 \r\n 13  .25 \r\n 52  1 \r\nOCCEXPOS"}, {}},
        WriterCase{"ZeroPeriodsGiveOnlyThePopulationNumbers",
                   [](AgxScenario& s) { s.Routes[2].ContactSets[1].PeriodCount = 0; },
                   {"\r\nCONTACT\r\n 0 \r\n 0 \r\n 1 \r\n 6 \r\n 1 \r\nASSIGN.1\r\n"}, {}},
        WriterCase{"WeekendSetOnlyWithTheSplit",
                   [](AgxScenario& s) {
                     auto& r = s.Routes[2];
                     r.WeekendSplit = 1;
                     r.ContactSets[2].PeriodCount = 2;
                     r.ContactSets[2].PeriodThruWeek = {0, 20, 52};
                     r.ContactSets[2].ContactIndex[1] = {0, 1, 2};
                     r.ContactSets[2].ContactIndex[6] = {0, 3, 4};
                     r.ContactSets[2].ApplicatorContactIndex = {0, 7, 8};
                   },
                   {"CONTACT\r\n 1 \r\n 1  52 \r\n 1  3 \r\n 6  4 \r\n 5 \r\n 2  20  52 \r\n 1  1  2 \r\n 6  3  4 \r\n"
                    " 7 \r\n 8 \r\n 1 \r\nASSIGN.1"},
                   {}},
        WriterCase{"AbsentRouteHasNoBlockAndOralClosesTheDermalBlock",
                   [](AgxScenario& s) {
                     s.RouteIncluded = {0, 0, 1, 1};
                     s.Routes[3] = s.Routes[2];
                     s.Routes[3].ContactLibraryPath = "ORALCON.SCN";
                   },
                   {"\r\n 1  8  9 \r\nORAL\r\n 1  10  0 \r\n 6  0  3 \r\nROUTE: Oral\r\n\"ORALCON.SCN\"\r\n",
                    "\r\n 1  8  9 \r\nChem\r\nComment\r\n"},
                   {"ROUTE: Inhalation"}},
        WriterCase{"TypeFourWritesRowIndexTypeAndDays",
                   [](AgxScenario& s) {
                     auto& rs = s.Routes[2].ResidueScenarios[1];
                     rs.ScenarioType = 4;
                     rs.ResidueIndex = {0, 12, 1};
                     rs.DegradationDays = 30;
                   },
                   {"\r\n 30 \r\n 0 \r\n 1  12  1  30 \r\nORAL\r\n"}, {}},
        WriterCase{"TenScenariosAreNumberedWithoutBlanks",
                   [](AgxScenario& s) {
                     auto& r = s.Routes[2];
                     r.ResidueScenarioCount = 10;
                     for (int i = 2; i <= 10; ++i) r.ResidueScenarios[i] = r.ResidueScenarios[1];
                   },
                   {"\r\n 10 \r\nASSIGN.1\r\n", "\r\nASSIGN.9\r\n", "\r\nASSIGN.10\r\n"}, {"ASSIGN.11", "ASSIGN. "}},
        WriterCase{"NoDocumentationStartsWithStart", [](AgxScenario&) {},
                   {"START\r\nVersion 10.00\r\n01-02-2020/03:04:05\r\nTurf\r\n 0 \r\n"}, {}},
        WriterCase{"EmptyDocumentationLinesAreLeftOut",
                   [](AgxScenario& s) {
                     s.DocLines[2] = "second";
                     s.DocLines[5] = " fifth";
                   },
                   {"second\r\n fifth\r\nSTART\r\n"}, {}},
        WriterCase{"FlagsZonedAndPercentsAdjacent",
                   [](AgxScenario& s) {
                     s.HouseholdPercent = {0, 12.5f, 0, 3};
                     s.RouteIncluded = {0, 1, 1, 0};
                   },
                   {"Turf\r\n 0 \r\n 12.5  0  3  0  0  0  0  0  0 \r\n 1             1             0 \r\n"
                    " 0             1             0 \r\n 1  0  0  0  0  1 \r\nSA\r\n"},
                   {}},
        WriterCase{"LibraryPathInTheWorkingFolderIsWrittenBare",
                   [](AgxScenario& s) {
                     s.Routes[2].ContactLibraryPath = "/WORK/Agx/C.SCN";
                     s.Routes[2].ResidueLibraryPath = "/work/other/R.SRS";
                   },
                   {"ROUTE: Dermal\r\n\"C.SCN\"\r\n\"/work/other/R.SRS\"\r\nCONTACT\r\n"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AgxWriter, LibraryPathShortening) {
  struct Case {
    const char* path;
    const char* folder;
    const char* written;
  } cases[] = {
      {"/work/agx/lib.SCN", "/work/agx/", "lib.SCN"},
      {"/Work/AGX/lib.SCN", "/work/agx/", "lib.SCN"},     // letter case ignored
      {"/work/other/lib.SCN", "/work/agx/", "/work/other/lib.SCN"},
      {"/work/agx/sub/lib.SCN", "/work/agx/", "/work/agx/sub/lib.SCN"},
      {"lib.SCN", "/work/agx/", "lib.SCN"},               // a bare name stays bare
      {"C:\\AGX\\lib.SCN", "c:\\agx\\", "lib.SCN"},       // the drive form of older files
      {"C:\\AGX\\lib.SCN", "/work/agx/", "C:\\AGX\\lib.SCN"},
  };
  for (const Case& c : cases) EXPECT_EQ(agx::shortenLibraryPath(c.path, c.folder), c.written) << c.path;
}

TEST(AgxWriter, RefusesWhatWouldNotReadBack) {
  using K = agx::Unwritable::Kind;
  struct Case {
    const char* name;
    std::function<void(AgxScenario&)> change;
    K kind;
    int route, scenario;
    std::string field;
  } cases[] = {
      {"type 5", [](AgxScenario& s) { s.Routes[2].ResidueScenarios[1].ScenarioType = 5; }, K::ScenarioType, 2, 1,
       "scenario type"},
      {"START as documentation", [](AgxScenario& s) { s.DocLines[3] = "Start"; }, K::StartLine, 0, 0,
       "documentation line 3"},
      {"line break in a name",
       [](AgxScenario& s) { s.ScheduleSets[2].Schedules[1].ScheduleName = "a\r\nb"; }, K::LineBreak, 0, 0,
       "PA schedule 1 name"},
      {"quote in a path", [](AgxScenario& s) { s.Routes[2].ResidueLibraryPath = "my\"lib.SRS"; }, K::Quote, 2, 0,
       "residue library"},
      {"frequency above 52", [](AgxScenario& s) { s.ScheduleSets[1].Schedules[1].ScheduleFrequency = 53; },
       K::Limit, 0, 0, "SA schedule 1 frequency"},
      {"too many day entries", [](AgxScenario& s) { s.Routes[2].ResidueScenarios[1].DayEntryCount = 102; },
       K::Limit, 2, 1, "day entries"},
      {"probability above 1", [](AgxScenario& s) { s.SelfApplicationProbability = 1.5f; }, K::Limit, 0, 0,
       "self-application probability"},
  };
  for (const Case& c : cases) {
    AgxScenario sc = baseScenario();
    c.change(sc);
    const agx::Unwritable u = agx::findUnwritable(sc);
    EXPECT_EQ(u.kind, c.kind) << c.name;
    EXPECT_EQ(u.route, c.route) << c.name;
    EXPECT_EQ(u.scenario, c.scenario) << c.name;
    EXPECT_EQ(u.field, c.field) << c.name;
    EXPECT_EQ(agx::scenarioText(sc, kSettings), "") << c.name;
  }
  // A type in an excluded route, or beyond the route's count, is not written: no refusal.
  AgxScenario sc = baseScenario();
  sc.Routes[1].ResidueScenarioCount = 1;
  sc.Routes[1].ResidueScenarios[1].ScenarioType = 5;
  sc.Routes[2].ResidueScenarios[2].ScenarioType = 5;
  EXPECT_EQ(agx::findUnwritable(sc).kind, K::None);
}

// Reads text with the editor's current-layout reading.
bool readBack(const std::string& text, AgxScenario& out, agx::Walk& w) {
  w.openText(text);
  std::vector<std::string> docs;
  float version = 0;
  if (!w.readDocumentation(docs) || !w.readVersion(version)) return false;
  for (std::size_t i = 0; i < docs.size() && i < 10; ++i) out.DocLines[i + 1] = docs[i];
  out.VersionRead = agx::effectiveVersion(version);
  return agx::readCurrentLayout(w, out);
}

TEST(AgxWalk, EveryScenarioTheWriterAcceptsReadsBackAsItWas) {
  std::vector<std::pair<const char*, std::function<void(AgxScenario&)>>> variants = {
      {"base", [](AgxScenario&) {}},
      {"self application only",
       [](AgxScenario& s) {
         s.SelfApplicationProbability = 1;
         s.ScheduleSets[2] = {};
       }},
      {"professional only",
       [](AgxScenario& s) {
         s.SelfApplicationProbability = 0;
         s.ScheduleSets[1] = {};
       }},
      {"all routes, weekend split, type 4, model 2, week rows, documentation",
       [](AgxScenario& s) {
         s.DocLines = {"", "one", "two, with a comma", " three "};
         s.RouteIncluded = {0, 1, 1, 1};
         s.Routes[1] = s.Routes[2];
         s.Routes[3] = s.Routes[2];
         s.Routes[1].ContactLibraryPath = "/elsewhere/Inh Lib.SCN";
         auto& r = s.Routes[2];
         r.WeekendSplit = 1;
         r.ContactSets[2] = r.ContactSets[1];
         r.ResidueScenarioCount = 2;
         r.ResidueScenarios[2].ScenarioType = 4;
         r.ResidueScenarios[2].DayEntryCount = 2;
         r.ResidueScenarios[2].ResidueIndex = {0, 12, 2};
         r.ResidueScenarios[2].DegradationDays = 0.125f;
         r.ResidueScenarios[2].PaScheduleCount = 1;
         r.ResidueScenarios[2].PaSchedules[1] = -1;
         auto& set = s.ScheduleSets[2];
         set.ScheduleModel = 2;
         set.TimeUnits = 1;
         set.SameWeekday = 1;
         set.Schedules[1].ScheduleFrequency = 3;
         set.Schedules[1].FollowOnInterval = {0, 0, 10, 20};
         set.Schedules[1].ScheduleName = "  named  ";
         set.Schedules[1].ScheduleProbability = 0.3f;
         set.Schedules[2].ScheduleFrequency = 1;
         set.Schedules[2].ScheduleProbability = 0.7f;
         set.ScheduleCount = 2;
         s.WeekTables[1].WeekRowCount = 3;
         s.WeekTables[1].ThruWeek = {0, 13, 17, 21};
         s.WeekTables[1].WeekCumulativeProbability = {0, 0, 0.8f, 1};
         s.HouseholdPercent = {0, 12.5f, 0, 3, 0, 0, 0, 0, 0, 1e-5f};
       }},
      {"no routes and empty closing lines",
       [](AgxScenario& s) {
         s.RouteIncluded = {};
         s.Routes = {};
         s.HandToMouth = {};
         s.ChemicalName.clear();
         s.Comment.clear();
       }},
  };
  for (auto& [name, change] : variants) {
    AgxScenario sc = baseScenario();
    change(sc);
    sc.LastSaved = kSettings.stamp;
    sc.VersionRead = 10;
    const std::string text = agx::scenarioText(sc, kSettings);
    ASSERT_FALSE(text.empty()) << name;
    AgxScenario back;
    agx::Walk w;
    ASSERT_TRUE(readBack(text, back, w)) << name << ": " << w.fault().describe();
    if (sc.RouteIncluded[2] == 0) sc.HandToMouth = {};
    EXPECT_TRUE(back == sc) << name;
    EXPECT_EQ(agx::scenarioText(back, kSettings), text) << name;
  }
}

TEST(AgxWalk, FaultsNameLineSectionAndValue) {
  const std::string good = agx::scenarioText(baseScenario(), kSettings);
  struct Case {
    const char* from;
    const char* to;
    agx::Fault kind;
    agx::Section section;
    int line, route, scenario;
    const char* item;
    const char* value;
    const char* described;
  } cases[] = {
      {"\r\nSA\r\n", "\r\nsample\r\n", agx::Fault::None, agx::Section::Closing, 0, 0, 0, "", "", ""},
      {"\r\nDAYS\r\n", "\r\nDAY\r\n", agx::Fault::Keyword, agx::Section::Days, 20, 0, 0, "DAYS", "DAY",
       "line 20, DAYS: keyword DAYS is missing or out of place (DAY)"},
      {" 1  8  9 ", " 2  8  9 ", agx::Fault::RowCode, agx::Section::Assign, 45, 2, 1, "row code", "2",
       "line 45, route 2, ASSIGN.1: row code 1 expected (2)"},
      {" 6  4 \r\n", " 5  4 \r\n", agx::Fault::PopulationCode, agx::Section::Contact, 35, 2, 0, "population number",
       "5", "line 35, route 2, contact set 1: population 6 expected (5)"},
      {" 2  0  7 ", " 102  0  7 ", agx::Fault::Limit, agx::Section::Assign, 44, 2, 1, "day entries", "102",
       "line 44, route 2, ASSIGN.1: day entries beyond the limits of the model (102)"},
      {" 30 \r\n", " 3x0 \r\n", agx::Fault::NotANumber, agx::Section::Assign, 42, 2, 1, "maximum persistence",
       "3x0", "line 42, route 2, ASSIGN.1: maximum persistence is not a number (3x0)"},
      {" 30 \r\n", " 32768 \r\n", agx::Fault::OutOfRange, agx::Section::Assign, 42, 2, 1, "maximum persistence",
       "32768", "line 42, route 2, ASSIGN.1: maximum persistence is too large (32768)"},
      {"ORAL\r\n 1  10  0 \r\n", "ORAL\r\n", agx::Fault::PopulationCode, agx::Section::Oral, 47, 2, 0,
       "population number", "6", "line 47, route 2, ORAL: population 1 expected (6)"},
      {"Chem\r\nComment\r\n", "", agx::Fault::None, agx::Section::Closing, 0, 0, 0, "", "", ""},
  };
  for (const Case& c : cases) {
    std::string text = good;
    const auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, std::string(c.from).size(), c.to);
    AgxScenario sc;
    agx::Walk w;
    readBack(text, sc, w);
    const agx::FaultInfo& f = w.fault();
    EXPECT_EQ(f.kind, c.kind) << c.from;
    if (c.kind == agx::Fault::None) continue;
    EXPECT_EQ(f.section, c.section) << c.from;
    EXPECT_EQ(f.line, c.line) << c.from;
    EXPECT_EQ(f.route, c.route) << c.from;
    EXPECT_EQ(f.scenario, c.scenario) << c.from;
    EXPECT_EQ(f.item, c.item) << c.from;
    EXPECT_EQ(f.value, c.value) << c.from;
    EXPECT_EQ(f.describe(), c.described) << c.from;
  }
}

TEST(AgxWalk, EndsAndStarts) {
  agx::Walk w;
  std::vector<std::string> docs;
  // Only the whole word, in any letter case, ends the documentation.
  w.openText(" START\r\nSTART \r\nstart\r\nVersion 6.04\r\n");
  ASSERT_TRUE(w.readDocumentation(docs));
  EXPECT_EQ(docs, (std::vector<std::string>{" START", "START "}));
  float v = 0;
  ASSERT_TRUE(w.readVersion(v));
  EXPECT_FLOAT_EQ(v, 6.04f);
  EXPECT_EQ(w.version(), 7.0f);

  w.openText("doc\r\nno start here\r\n");
  EXPECT_FALSE(w.readDocumentation(docs));
  EXPECT_EQ(w.fault().kind, agx::Fault::NoStart);

  // The version is the number from the 9th character on; a short line gives 0.
  for (auto [line, value] : std::vector<std::pair<const char*, float>>{
           {"Version 10.00", 10}, {"Version 6.01", 6.01f}, {"VERSION 5.5 beta", 5.5f}, {"Version", 0}, {"", 0}}) {
    w.openText(std::string(line) + "\r\n");
    ASSERT_TRUE(w.readVersion(v)) << line;
    EXPECT_EQ(v, value) << line;
  }
  EXPECT_TRUE(agx::isRefusedVersion(6.01f));
  EXPECT_FALSE(agx::isRefusedVersion(6.0f));
}

TEST(AgxWalk, KeywordTests) {
  struct Case {
    agx::Section keyword;
    const char* line;
    bool accepted;
  } cases[] = {
      {agx::Section::SA, "SA", true},          {agx::Section::SA, "sample", true},
      {agx::Section::SA, " SA", false},        {agx::Section::PA, "pa", true},
      {agx::Section::Days, "Days of week", true}, {agx::Section::Days, "DAY", false},
      {agx::Section::WeeksSA, "weeks.sa", true}, {agx::Section::WeeksPA, "WEEKS.SA", false},
      {agx::Section::Occexpos, "OCCEXPOS", true}, {agx::Section::Occexpos, "occexpos", true},
      {agx::Section::Occexpos, "OCCEXPOS ", false}, {agx::Section::Occexpos, "OCCEXPOSE", false},
  };
  for (const Case& c : cases) {
    agx::Walk w;
    w.openText(std::string(c.line) + "\r\n");
    EXPECT_EQ(w.expectKeyword(c.keyword), c.accepted) << c.line;
  }
  struct AssignCase {
    const char* line;
    bool names7;
  } assigns[] = {{"ASSIGN.7", true}, {"ASSIGN.07", true}, {"ASSIGN.7 ", true}, {"assign.7", true},
                 {"ASSIGN.70", false}, {"ASSIGN.8", false}, {"ASSIGN 7", false}, {"ASSIGN.", false}};
  for (const AssignCase& c : assigns) {
    agx::Walk w;
    w.openText(std::string(c.line) + "\r\n");
    EXPECT_EQ(w.expectAssign(7), c.names7) << c.line;
  }
  agx::Walk w;
  w.openText("ASSIGN.123\r\n");
  EXPECT_TRUE(w.expectAssign(12));  // only two characters count
}

}  // namespace

// ---------------------------------------------------------------- save-time rules

namespace rules_tests {

// The slots baseScenario's sets name, in file order.
std::array<std::vector<int>, 3> namedOf(const AgxScenario& sc) {
  std::array<std::vector<int>, 3> named;
  for (int set : {agx::kSA, agx::kPA})
    for (int k = 1; k <= agx::kScheduleSlots; ++k)
      if (sc.ScheduleSets[set].Schedules[k].ScheduleFrequency != 0) named[set].push_back(k);
  return named;
}

// The dermal route of baseScenario with a second, degradation scenario serving PA schedule
// 2, and a model 2 PA set of two schedules (days) with a week table.
AgxScenario ruledScenario() {
  AgxScenario sc = baseScenario();
  agx::ApplicationScheduleSet& pa = sc.ScheduleSets[agx::kPA];
  pa.ScheduleModel = 2;
  pa.TimeUnits = 1;
  pa.ScheduleCount = 2;
  pa.Schedules[1] = {3, 0.4f, "", {0, 0, 100, 200}};
  pa.Schedules[2] = {1, 0.6f, "", {}};
  pa.DayOfWeekProbability = {0, 0.2f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.3f};
  sc.WeekTables[agx::kPA].WeekRowCount = 2;
  sc.WeekTables[agx::kPA].ThruWeek = {0, 13, 30};
  sc.WeekTables[agx::kPA].WeekCumulativeProbability = {0, 0.25f, 1};
  agx::RouteExposure& r = sc.Routes[2];
  r.ResidueScenarioCount = 2;
  agx::ResidueScenario& d = r.ResidueScenarios[2];
  d.ScenarioType = agx::kTypeDegradation;
  d.PaScheduleCount = 1;
  d.PaSchedules[1] = 2;
  d.MaxPersistenceDays = 365;
  d.DayEntryCount = 2;
  d.ResidueIndex = {0, 8, 2};
  d.DegradationDays = 365;
  return sc;
}

struct BreachCase {
  const char* name;
  std::function<void(AgxScenario&, std::array<std::vector<int>, 3>&)> change;
  int set, slot, route, scenario;
  std::string value, message;
};

void PrintTo(const BreachCase& c, std::ostream* os) { *os << c.name; }

class SavedRules : public ::testing::TestWithParam<BreachCase> {};

// Each rule's breach is found for the dermal row, named where it lies with the value and the
// editor's message; the editor's reading (and so the documenter's) still reads the file.
TEST_P(SavedRules, FindTheBreachAndTheFileStillReads) {
  AgxScenario sc = ruledScenario();
  std::array<std::vector<int>, 3> named = namedOf(sc);
  ASSERT_FALSE(agx::FindSavedRuleBreach(sc, named, 2));
  GetParam().change(sc, named);
  const std::optional<agx::RuleBreach> b = agx::FindSavedRuleBreach(sc, named, 2);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->set, GetParam().set);
  EXPECT_EQ(b->slot, GetParam().slot);
  EXPECT_EQ(b->route, GetParam().route);
  EXPECT_EQ(b->scenario, GetParam().scenario);
  EXPECT_EQ(b->value, GetParam().value);
  EXPECT_EQ(b->message, GetParam().message);
  // Another route's row does not hold the route's rules against it.
  if (GetParam().route != 0) {
    EXPECT_FALSE(agx::FindSavedRuleBreach(sc, named, 1));
  }

  sc.LastSaved = kSettings.stamp;
  sc.VersionRead = 10;
  AgxScenario back;
  agx::Walk w;
  EXPECT_TRUE(readBack(agx::scenarioText(sc, kSettings), back, w)) << w.fault().describe();
}

const std::string kWeeksNotRising =
    "In the column headed 'Thru week' each successive week listed must be larger than the one above, not to exceed "
    "52. Once the cumulative probability = 100%, you do not need to continue adding weeks up to 52.";

const BreachCase kBreaches[] = {
    {"DaysAddingUpToTwo",
     [](AgxScenario& s, auto&) { s.ScheduleSets[1].DayOfWeekProbability = {0, .4f, .2f, .2f, .2f, .2f, .2f, .6f}; },
     agx::kSA, 0, 0, 0, "the day-of-week probabilities .4 .2 .2 .2 .2 .2 .6 (total 2)",
     "Application day of week probabilities for Self-Application do not add to 100%"},
    {"ProfessionalDaysShort", [](AgxScenario& s, auto&) { s.ScheduleSets[2].DayOfWeekProbability[7] = 0.2f; },
     agx::kPA, 0, 0, 0, "the day-of-week probabilities .2 .1 .1 .1 .1 .1 .2 (total .9)",
     "Application day of week probabilities for Prof-Application do not add to 100%"},
    {"RegularScheduleTotal", [](AgxScenario& s, auto&) { s.ScheduleSets[1].Schedules[1].ScheduleProbability = 0.9f; },
     agx::kSA, 0, 0, 0, "the schedule probabilities .9 (total .9)",
     "Total probability of valid application schedules must add to 100.00"},
    {"SeasonalScheduleTotal", [](AgxScenario& s, auto&) { s.ScheduleSets[2].Schedules[2].ScheduleProbability = 0.7f; },
     agx::kPA, 0, 0, 0, "the schedule probabilities .4 .7 (total 1.1)",
     "The total probability of all Application Schedules does not equal 100."},
    {"SlotNamedTwice", [](AgxScenario&, auto& n) { n[2] = {1, 2, 2}; }, agx::kPA, 2, 0, 0, "schedule 2 given twice",
     "Each schedule is given once, in the order of its number."},
    {"SlotsOutOfOrder", [](AgxScenario&, auto& n) { n[2] = {2, 1}; }, agx::kPA, 1, 0, 0,
     "schedule 1 given after schedule 2", "Each schedule is given once, in the order of its number."},
    {"SeasonalProbabilityWithoutApplications",
     [](AgxScenario& s, auto&) { s.ScheduleSets[2].Schedules[2].ScheduleFrequency = 0; }, agx::kPA, 2, 0, 0,
     "schedule 2 with the probability .6 and 0 applications",
     "Schedule #2 has a probability assigned but no applications."},
    {"SeasonalIntervalOfZero",
     [](AgxScenario& s, auto&) { s.ScheduleSets[2].Schedules[1].FollowOnInterval[3] = 0; }, agx::kPA, 1, 0, 0,
     "schedule 1 with 3 applications and the follow-on intervals 100 0 (days)",
     "For Application Schedule #1 the number of declared applications (3) does not equal the initial application "
     "plus the number of valid entries in this row (2)."},
    {"SeasonalIntervalsBeyondTheYear",
     [](AgxScenario& s, auto&) { s.ScheduleSets[2].Schedules[1].FollowOnInterval[3] = 266; }, agx::kPA, 1, 0, 0,
     "schedule 1 with 3 applications and the follow-on intervals 100 266 (days)",
     "For Application Schedule # 1 at app # 3 the sum of the application intervals exceeds 365 days."},
    {"SeasonalIntervalsBeyond52Weeks",
     [](AgxScenario& s, auto&) {
       s.ScheduleSets[2].TimeUnits = 2;
       s.ScheduleSets[2].Schedules[1].FollowOnInterval = {0, 0, 30, 23};
     },
     agx::kPA, 1, 0, 0, "schedule 1 with 3 applications and the follow-on intervals 30 23 (weeks)",
     "For Application Schedule # 1 at app # 3 the sum of the application intervals exceeds 52 weeks."},
    {"WeekAbove52", [](AgxScenario& s, auto&) { s.WeekTables[2].ThruWeek[2] = 53; }, agx::kPA, 0, 0, 0,
     "row 2 (week 53, cumulative probability 1) of the first-application week table",
     "In the cumulative probability schedule for week of initial application, the week numbers cannot exceed 52."},
    {"WeeksNotRising", [](AgxScenario& s, auto&) { s.WeekTables[2].ThruWeek[2] = 13; }, agx::kPA, 0, 0, 0,
     "row 2 (week 13, cumulative probability 1) of the first-application week table", kWeeksNotRising},
    {"FirstWeekZero", [](AgxScenario& s, auto&) { s.WeekTables[2].ThruWeek[1] = 0; }, agx::kPA, 0, 0, 0,
     "row 1 (week 0, cumulative probability .25) of the first-application week table", kWeeksNotRising},
    {"CumulativeFalling",
     [](AgxScenario& s, auto&) {
       s.WeekTables[2].WeekRowCount = 3;
       s.WeekTables[2].ThruWeek[3] = 40;
       s.WeekTables[2].WeekCumulativeProbability = {0, 0.5f, 0.4f, 1};
     },
     agx::kPA, 0, 0, 0, "row 2 (week 30, cumulative probability .4) of the first-application week table",
     "In the cumulative probability schedule for week of initial application, each success probability must be >= "
     "the one above, up to 100%. Once the cumulative probability = 100%, you do not need to continue adding weeks up "
     "to 52."},
    {"LastCumulativeNotOne", [](AgxScenario& s, auto&) { s.WeekTables[2].WeekCumulativeProbability[2] = 0.9f; },
     agx::kPA, 0, 0, 0, "row 2 (week 30, cumulative probability .9) of the first-application week table",
     "In the cumulative probability schedule for week of initial application, the last cumulative probability must "
     "be 100%."},
    {"ThroughDaysFallingToZero",
     [](AgxScenario& s, auto&) {
       agx::ResidueScenario& r = s.Routes[2].ResidueScenarios[1];
       r.DayEntryCount = 4;
       r.ThruDay = {0, 29, 14, 7, 0};
       r.ResidueIndex = {0, 5, 12, 9, 8};
     },
     0, 0, 2, 1, "the through days 29 14 7 0",
     "The 'Through day' entries under Post Application Residue Assignments for this schedule has a problem. The "
     "appication day must be set to 0 and each subsequent day must have a value greater than the day before. The "
     "highest day value cannot exceed 365."},
    {"ThroughDayAbove365",
     [](AgxScenario& s, auto&) { s.Routes[2].ResidueScenarios[1].ThruDay[2] = 366; }, 0, 0, 2, 1,
     "the through days 0 366",
     "The 'Through day' entries under Post Application Residue Assignments for this schedule has a problem. The "
     "appication day must be set to 0 and each subsequent day must have a value greater than the day before. The "
     "highest day value cannot exceed 365."},
    {"PersistenceBelowZero", [](AgxScenario& s, auto&) { s.Routes[2].ResidueScenarios[1].MaxPersistenceDays = -30; },
     0, 0, 2, 1, "the maximum residue persistence -30", "Maximum period of residue persistence must be between 1 and 365."},
    {"PersistenceAbove365", [](AgxScenario& s, auto&) { s.Routes[2].ResidueScenarios[2].MaxPersistenceDays = 366; },
     0, 0, 2, 2, "the maximum residue persistence 366", "Maximum period of residue persistence must be between 1 and 365."},
    {"DegradationCode", [](AgxScenario& s, auto&) { s.Routes[2].ResidueScenarios[2].ResidueIndex[2] = 3; }, 0, 0, 2,
     2, "the degradation code 3",
     "Under Residue Index Assignment, the degradation function code can only be 1 (half-life method) or 2 "
     "(straight-line method)."},
    {"DegradationParameter", [](AgxScenario& s, auto&) { s.Routes[2].ResidueScenarios[2].DegradationDays = 365.5f; }, 0,
     0, 2, 2, "the degradation parameter 365.5",
     "Under Residue Index Assignment, the degradation parameter must be greater than zero and less than 365."},
    {"AllEntryAmongOthers",
     [](AgxScenario& s, auto&) {
       agx::ResidueScenario& r = s.Routes[2].ResidueScenarios[1];
       r.SaScheduleCount = 2;
       r.SaSchedules[2] = -1;
     },
     agx::kSA, 0, 2, 1, "the self-application schedule list 1 -1",
     "A list serving every self-application schedule holds the one entry -1 and nothing else."},
    {"ScheduleServedTwice", [](AgxScenario& s, auto&) { s.Routes[2].ResidueScenarios[2].PaSchedules[1] = 1; },
     agx::kPA, 1, 2, 2, "the professional-application schedule 1 served by residue scenarios 1 and 2",
     "Professional Application Schedule #1 has already been assigned to residue scenario #1."},
    {"AllServedAndOneMore",
     [](AgxScenario& s, auto&) {
       s.Routes[2].ResidueScenarios[1].SaSchedules[1] = -1;
       s.Routes[2].ResidueScenarios[2].SaScheduleCount = 1;
       s.Routes[2].ResidueScenarios[2].SaSchedules[1] = 1;
     },
     agx::kSA, 1, 2, 2, "the self-application schedule 1 served by residue scenarios 1 and 2",
     "All Self-Application schedules are currently assigned to scenario #1. Before saving this file you must return "
     "to that scenario and reassign individual Self-Application schedules. "},
    {"OneServedAndAllAfterIt",
     [](AgxScenario& s, auto&) {
       s.Routes[2].ResidueScenarios[2].PaSchedules[1] = -1;
     },
     agx::kPA, 1, 2, 2, "the professional-application schedule 1 served by residue scenarios 1 and 2",
     "All Professional Application schedules are currently assigned to residue scenario #2. You must return to that "
     "scenario and g_Assign individual PA schedules before you can g_Assign scenario #1 to any Professional "
     "Application schedule."},
};

INSTANTIATE_TEST_SUITE_P(Cases, SavedRules, ::testing::ValuesIn(kBreaches),
                         [](const auto& info) { return std::string(info.param.name); });

// What the rules leave: values a run gives a meaning to, and the sides and routes a run does
// not read.
TEST(SavedRulesKept, LeaveWhatARunGivesAMeaningTo) {
  const std::vector<std::pair<const char*, std::function<void(AgxScenario&)>>> kept = {
      {"a model 1 interval above 52 weeks (once a year)",
       [](AgxScenario& s) { s.ScheduleSets[1].Schedules[1].ScheduleFrequency = 60; }},
      {"a persistence of 0", [](AgxScenario& s) { s.Routes[2].ResidueScenarios[1].MaxPersistenceDays = 0; }},
      {"a degradation parameter of 0", [](AgxScenario& s) { s.Routes[2].ResidueScenarios[2].DegradationDays = 0; }},
      {"a list naming a schedule the set does not have",
       [](AgxScenario& s) { s.Routes[2].ResidueScenarios[2].PaSchedules[1] = 25; }},
      {"two scenarios naming a schedule the set does not have",
       [](AgxScenario& s) {
         s.Routes[2].ResidueScenarios[1].SaSchedules[1] = 7;
         s.Routes[2].ResidueScenarios[2].SaScheduleCount = 2;
         s.Routes[2].ResidueScenarios[2].SaSchedules = {0, 7, 1};
       }},
      {"day probabilities within the save's margin",
       [](AgxScenario& s) { s.ScheduleSets[2].DayOfWeekProbability = {0, .1428571f, .1428571f, .1428571f, .1428571f, .1428571f, .1428571f, .1428571f}; }},
      {"schedule probabilities of a third each",
       [](AgxScenario& s) {
         s.ScheduleSets[2].Schedules[1].ScheduleProbability = 0.3333333f;
         s.ScheduleSets[2].Schedules[2].ScheduleProbability = 0.6666667f;
       }},
      {"a model 1 side's week table",
       [](AgxScenario& s) {
         s.WeekTables[1].WeekRowCount = 1;
         s.WeekTables[1].ThruWeek[1] = 60;
         s.WeekTables[1].WeekCumulativeProbability[1] = 0.5f;
       }},
      {"a week table without rows", [](AgxScenario& s) { s.WeekTables[2].WeekRowCount = 0; }},
      {"the unread professional side",
       [](AgxScenario& s) {
         s.SelfApplicationProbability = 1;
         s.ScheduleSets[2].DayOfWeekProbability = {};
         s.ScheduleSets[2].Schedules[1].ScheduleProbability = 0.9f;
       }},
      {"the unread self-application side",
       [](AgxScenario& s) {
         s.SelfApplicationProbability = 0;
         s.ScheduleSets[1].DayOfWeekProbability = {};
         s.Routes[2].ResidueScenarios[2].SaScheduleCount = 1;
         s.Routes[2].ResidueScenarios[2].SaSchedules[1] = 1;
       }},
  };
  for (const auto& [name, change] : kept) {
    AgxScenario sc = ruledScenario();
    change(sc);
    EXPECT_FALSE(agx::FindSavedRuleBreach(sc, namedOf(sc), 2)) << name;
  }
  // A route the row does not take: its scenarios are not looked at.
  AgxScenario sc = ruledScenario();
  sc.Routes[2].ResidueScenarios[1].MaxPersistenceDays = -30;
  EXPECT_FALSE(agx::FindSavedRuleBreach(sc, namedOf(sc), 3));
}

}  // namespace rules_tests
