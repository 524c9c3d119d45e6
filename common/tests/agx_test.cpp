// The AGX writer and walk: what each writer rule puts in the file, that every scenario the
// writer accepts reads back as it was, and the fault data the walk reports.  The save-time
// rules over a stored scenario.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/core/agx/rules.h"
#include "common/core/agx/walk.h"
#include "common/core/agx/writer.h"
#include "platform/core/textio.h"
#include "testing/agx_fixture.h"
#include "testing/temp_dir.h"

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

// Reads an opened walk with the editor's current-layout reading.
bool readOpened(agx::Walk& w, AgxScenario& out) {
  std::vector<std::string> docs;
  float version = 0;
  if (!w.readDocumentation(docs) || !w.readVersion(version)) return false;
  for (std::size_t i = 0; i < docs.size() && i < 10; ++i) out.DocLines[i + 1] = docs[i];
  out.VersionRead = agx::effectiveVersion(version);
  return agx::readCurrentLayout(w, out);
}

bool readBack(const std::string& text, AgxScenario& out, agx::Walk& w) {
  w.openText(text);
  return readOpened(w, out);
}

// Also from a file saved with a byte order mark: the mark is not part of the first
// documentation line.
TEST(AgxWalk, EveryScenarioTheWriterAcceptsReadsBackAsItWas) {
  plat::testing::TempDir dir("agx");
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

    AgxScenario marked;
    agx::Walk fromFile;
    ASSERT_TRUE(fromFile.open(dir.write("marked.agx", std::string(plat::kByteOrderMark) + text))) << name;
    ASSERT_TRUE(readOpened(fromFile, marked)) << name << ": " << fromFile.fault().describe();
    EXPECT_TRUE(marked == back) << name;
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
      {" 30 \r\n", " 3,5 \r\n", agx::Fault::DecimalComma, agx::Section::Assign, 42, 2, 1, "maximum persistence",
       " 3,5 ", "line 42 holds a decimal comma (3,5): numbers are written with a point"},
      {"ROUTE: Dermal", "ROUTE: Oral", agx::Fault::Keyword, agx::Section::Route, 28, 2, 0, "ROUTE", "ROUTE: Oral",
       "line 28, route 2: the ROUTE line names the Oral route where the Dermal route is due (ROUTE: Oral)"},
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

// A fault on the last line of a file that ends without a line end: the file was cut inside
// that line.  The place and the description say so, and no count is named.
TEST(AgxWalk, AFileCutInsideALineEndsThere) {
  const std::string& file = plat::testing::kDermalAgx;
  struct Case {
    const char* name;
    std::string text;
    const char* described;
  } cases[] = {
      {"inside the DAYS line", file.substr(0, file.find("DAYS") + 2),
       "line 23, DAYS: keyword DAYS is missing or out of place (DA); the file ends on line 23"},
      {"inside a residue index", file.substr(0, file.find(" 1  8  9 ")) + " 1  8  x",
       "line 49, route 2, ASSIGN.1: residue index is not a number (x); the file ends on line 49"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    agx::Walk w;
    w.openText(c.text);
    std::vector<std::string> docs;
    float v = 0;
    AgxScenario sc;
    ASSERT_TRUE(w.readDocumentation(docs) && w.readVersion(v));
    EXPECT_FALSE(agx::readCurrentLayout(w, sc));
    EXPECT_TRUE(w.fault().fileEnds);
    EXPECT_TRUE(w.fault().promises.empty());
    EXPECT_EQ(w.fault().describe(), c.described);
  }
  // The same fault on a line that ends: no end of the file named.
  agx::Walk w;
  w.openText(file.substr(0, file.find("DAYS") + 2) + "\r\n");
  std::vector<std::string> docs;
  float v = 0;
  AgxScenario sc;
  ASSERT_TRUE(w.readDocumentation(docs) && w.readVersion(v));
  EXPECT_FALSE(agx::readCurrentLayout(w, sc));
  EXPECT_FALSE(w.fault().fileEnds);
  EXPECT_EQ(w.fault().place(), "line 23");
}

// A line of numbers divided by commas alone that holds one item more than its own reads as two
// lines run together where the reading goes on right ("30,2": the maximum persistence and the
// applicator residue index), and is named as holding a decimal comma where it does not: at a
// fault met before a keyword line after it, or where the file's last line of numbers keeps an
// item that the layout does not take.  A fault after such a keyword line is its own.
TEST(AgxWalk, ALineOfCommasAloneIsNamedOnlyWhereItsReadingComesOutWrong) {
  const std::string& file = plat::testing::kDermalAgx;
  const auto edited = [](std::string text, const std::vector<std::pair<std::string, std::string>>& edits) {
    for (const auto& [from, to] : edits) {
      const std::size_t at = text.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
  };
  // The inhalation route alone: its last line of numbers is the residue scenario count.
  const std::string inhalation = plat::testing::InhalationAgx();
  const std::string closing = "Chem\r\nComment\r\n";
  const std::string unclosed = inhalation.substr(0, inhalation.size() - closing.size());
  struct Case {
    const char* name;
    std::string text;
    agx::Fault kind;
    const char* place;  // "" when the file reads
  };
  const Case cases[] = {
      {"two lines run together", edited(file, {{" 30 \r\n 2 \r\n", "30,2\r\n"}}), agx::Fault::None, ""},
      {"a decimal comma that moves the reading on by a number",
       edited(file, {{" 30 \r\n", " 30,5 \r\n"}}), agx::Fault::DecimalComma,
       "line 46 holds a decimal comma (30,5): numbers are written with a point"},
      {"two lines run together, then an ORAL line out of place",
       edited(file, {{" 30 \r\n 2 \r\n", "30,2\r\n"}, {"ORAL\r\n", "Oral\r\n"}}), agx::Fault::Keyword, "line 56"},
      {"the last line of numbers, two run together", edited(inhalation, {{" 6 \r\n 0 \r\n", "6,0\r\n"}}),
       agx::Fault::None, ""},
      {"the last line of numbers, a decimal comma", edited(inhalation, {{" 6 \r\n 0 \r\n", " 6 \r\n 0,5 \r\n"}}),
       agx::Fault::DecimalComma, "line 41 holds a decimal comma (0,5): numbers are written with a point"},
      {"the last line of the file, a decimal comma", edited(unclosed, {{" 6 \r\n 0 \r\n", " 6 \r\n 0,5 \r\n"}}),
       agx::Fault::DecimalComma, "line 41 holds a decimal comma (0,5): numbers are written with a point"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AgxScenario sc;
    agx::Walk w;
    EXPECT_EQ(readBack(c.text, sc, w), c.kind == agx::Fault::None) << w.fault().describe();
    EXPECT_EQ(w.fault().kind, c.kind);
    EXPECT_EQ(w.fault().place(), c.place);
  }
  // Run together, the two lines give what they give on lines of their own.
  AgxScenario joined, apart;
  agx::Walk w;
  ASSERT_TRUE(readBack(cases[0].text, joined, w));
  ASSERT_TRUE(readBack(file, apart, w));
  EXPECT_TRUE(joined == apart);
}

// Lines of every kind written with commas alone and a decimal comma, which hold more numbers
// than their own and whose next line does not take them, stop the walk at the line, naming the
// comma (where the line's items tell it) or the line; lines run together that read right keep
// reading as the lines apart do; and a fault after such a line is named as it is.  Under the
// editor's rules and under a run's.
TEST(AgxWalk, ALineHoldingMoreNumbersThanItsOwnIsReadOnOnlyWhereItReadsRight) {
  using namespace plat::testing;
  const auto edited = [](std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  agx::Rules run;
  run.singleContactFlags = run.anyFrequency = run.uncheckedLines = run.knownTypesOnly = run.closingItems = true;
  run.contactCodesRoute = 2;
  for (const agx::Rules& rules : {agx::Rules{}, run}) {
    SCOPED_TRACE(rules.uncheckedLines ? "a run's rules" : "the editor's rules");
    const auto read = [&rules](const std::string& text, AgxScenario& sc, agx::Walk& w) {
      w.openText(text);
      w.setRules(rules);
      return readOpened(w, sc);
    };
    AgxScenario sound;
    agx::Walk w;
    ASSERT_TRUE(read(kDermalAgx, sound, w)) << w.fault().describe();
    for (const DecimalCommaCase& c : EveryDecimalCommaCase()) {
      AgxScenario sc;
      EXPECT_FALSE(read(edited(kDermalAgx, c.from, c.to), sc, w)) << c.what;
      EXPECT_EQ(w.fault().kind, agx::Fault::DecimalComma) << c.what;
      EXPECT_EQ(w.fault().place(), c.place()) << c.what;
      EXPECT_EQ(w.fault().describe(), c.place()) << c.what;
    }
    for (const auto& [from, to] : kCommaListLines) {
      AgxScenario sc;
      EXPECT_TRUE(read(edited(kDermalAgx, from, to), sc, w)) << to << ": " << w.fault().describe();
      EXPECT_TRUE(sc == sound) << to;
    }
    for (const FaultAfterLinesRunTogether& c : kRowCodeAfterLinesRunTogether) {
      AgxScenario sc;
      EXPECT_FALSE(read(c.text(), sc, w)) << c.what;
      EXPECT_EQ(w.fault().kind, agx::Fault::RowCode) << c.what << ": " << w.fault().describe();
      EXPECT_EQ(w.fault().line, c.line) << c.what;
      EXPECT_EQ(w.fault().scenario, c.scenario) << c.what;
      EXPECT_EQ(w.fault().place(), "line " + std::to_string(c.line)) << c.what;
    }
  }
}

// A long line of numbers divided by commas is judged as the line of a few of its kind: the
// same fault, line and comma.
TEST(AgxWalk, ALongCommaLineIsJudgedAsAShortOneOfItsKind) {
  const auto read = [](const std::string& text) {
    agx::Walk w;
    w.openText(text);
    std::vector<std::string> documentation;
    float version = 0;
    AgxScenario sc;
    EXPECT_FALSE(w.readDocumentation(documentation) && w.readVersion(version) && agx::readCurrentLayout(w, sc));
    return w.fault();
  };
  // What the walk says of each line of plat::testing::kLongCommaLines.
  const char* const said[] = {
      "line 11 holds a decimal comma (0,5): numbers are written with a point",
      "line 14 holds a decimal comma (0,6): numbers are written with a point",
      "line 11, SA: schedule count beyond the limits of the model (99)",
  };
  ASSERT_EQ(std::size(said), std::size(plat::testing::kLongCommaLines));
  for (std::size_t i = 0; i < std::size(said); ++i) {
    const plat::testing::LongCommaLine& c = plat::testing::kLongCommaLines[i];
    const agx::FaultInfo few = read(c.text(2)), many = read(c.text(c.many));
    EXPECT_EQ(few.describe(), said[i]) << c.what;
    EXPECT_EQ(many.describe(), said[i]) << c.what;
    EXPECT_EQ(many.kind, few.kind) << c.what;
    EXPECT_EQ(many.comma, few.comma) << c.what;
  }
}

// Lines of numbers run together with commas that read right (every 2 to 4 lines of the test
// file that read as the lines apart), followed by a fault of each kind on a later line: the walk
// stops at the fault as it does in the file whose lines stand apart, at its line moved up by the
// lines run together, and names its place alike; never the lines run together, which the
// reading with a decimal comma among them gets no further through.  Under the editor's rules
// and under a run's.
TEST(AgxWalk, AFaultAfterLinesRunTogetherIsTheFaultOfTheFileApart) {
  using namespace plat::testing;
  agx::Rules run;
  run.singleContactFlags = run.anyFrequency = run.uncheckedLines = run.knownTypesOnly = run.closingItems = true;
  run.contactCodesRoute = 2;
  for (const agx::Rules& rules : {agx::Rules{}, run}) {
    SCOPED_TRACE(rules.uncheckedLines ? "a run's rules" : "the editor's rules");
    agx::Walk w;
    const auto read = [&rules, &w](const std::string& text, AgxScenario& sc) {
      w.openText(text);
      w.setRules(rules);
      return readOpened(w, sc);
    };
    AgxScenario sound;
    ASSERT_TRUE(read(kDermalAgx, sound)) << w.fault().describe();
    std::vector<LinesRunTogether> joins;
    for (int n = 2; n <= 4; ++n)
      for (const LinesRunTogether& j : EveryLinesRunTogether(kDermalAgx, n)) {
        AgxScenario sc;
        if (read(j.text, sc) && sc == sound) joins.push_back(j);
      }
    ASSERT_GT(joins.size(), 40u);
    int files = 0, named = 0;
    for (const FaultInText& f : FaultsOfEachKind(kDermalAgx)) {
      AgxScenario sc;
      if (read(f.in(kDermalAgx), sc)) continue;
      const agx::FaultInfo apart = w.fault();
      for (const LinesRunTogether& j : joins) {
        if (j.line + j.lines > f.line) continue;
        ++files;
        EXPECT_FALSE(read(f.in(j.text, j.lines - 1), sc));
        const agx::FaultInfo& got = w.fault();
        const bool same = got.kind == apart.kind && got.section == apart.section && got.item == apart.item &&
                          got.value == apart.value &&
                          got.line == (apart.line >= j.line + j.lines ? apart.line - (j.lines - 1) : apart.line) &&
                          got.describe() == WithLinesRunTogether(apart.describe(), j.line, j.lines);
        if (same) ++named;
        else if (files - named <= 10)
          ADD_FAILURE() << f.what << " after lines " << j.line << " to " << j.line + j.lines - 1
                        << " run together: " << got.describe() << "\nwhere the file apart gives "
                        << WithLinesRunTogether(apart.describe(), j.line, j.lines);
      }
    }
    EXPECT_GT(files, 1000);
    EXPECT_EQ(named, files);
  }
}

// A line of numbers of a current file that holds an item after its own where nothing but the
// closing lines follows it (the last hand-to-mouth line " 6  0  3  0 ", the last residue row of
// a file without the dermal route): refused at that line, where read as it stands the extra
// item became the chemical name and the name the comment.  A line of commas alone that held a
// decimal comma there is named for it; the closing lines themselves read as they stand.
TEST(AgxWalk, TheLastLineOfNumbersHoldingMoreThanItsOwnIsRefusedThere) {
  using namespace plat::testing;
  const std::string inhalation = InhalationAgx();
  struct Case {
    const char* name;
    std::string text;
    agx::Fault kind;
    std::string described;  // "" when the file reads
  };
  const Case cases[] = {
      {"the last hand-to-mouth line", replacedIn(kDermalAgx, " 6  0  3 \r\n", " 6  0  3  0 \r\n"),
       agx::Fault::ExtraItems,
       "line 59, route 2, ORAL: more items than the layout gives the hand-to-mouth line (6  0  3  0)"},
      {"the last hand-to-mouth line with a word after it", replacedIn(kDermalAgx, " 6  0  3 \r\n", " 6  0  3 x\r\n"),
       agx::Fault::ExtraItems,
       "line 59, route 2, ORAL: more items than the layout gives the hand-to-mouth line (6  0  3 x)"},
      {"the residue scenario count of the last route", replacedIn(inhalation, " 6 \r\n 0 \r\n", " 6 \r\n 0  0 \r\n"),
       agx::Fault::ExtraItems,
       "line 41, route 1: more items than the layout gives the residue scenarios (0  0)"},
      {"the last hand-to-mouth line, its last item followed by a comma",
       replacedIn(kDermalAgx, " 6  0  3 \r\n", " 6  0  3,\r\n"), agx::Fault::None, ""},
      {"a chemical name that begins with numbers", replacedIn(kDermalAgx, "Chem\r\n", "2,4-D 0 0\r\n"),
       agx::Fault::None, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AgxScenario sc;
    agx::Walk w;
    EXPECT_EQ(readBack(c.text, sc, w), c.kind == agx::Fault::None);
    EXPECT_EQ(w.fault().kind, c.kind);
    EXPECT_EQ(w.fault().describe(), c.described);
  }
}

// A count, flag or probability that promises more or fewer lines or items than follow: the
// fault the walk meets names it, with its line, where what follows shows the promise broken;
// a count that is right is never named, and the end of the file names none (the file may
// have been cut).  Every count of the layout one too high and one too low.
TEST(AgxWalk, ACountIsNamedWhereItsPromiseBreaks) {
  const std::string& file = plat::testing::kDermalAgx;
  const std::string& inhalation = plat::testing::kInhalationBlock;
  using agx::Fault;
  using agx::Section;
  const std::string kCut = "<the file ends after this>";
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> edits;
    Fault kind;
    Section section;
    const char* place;
  } cases[] = {
      // Schedule counts: the next keyword where a slot is due, a slot line where the keyword is due.
      {"SA schedule count one too low", {{"\r\n 2 \r\n 1  3  .6", "\r\n 1 \r\n 1  3  .6"}}, Fault::Keyword, Section::PA,
       "line 15; the SA schedule count on line 13 gives 1 schedule"},
      {"SA schedule count one too high", {{"\r\n 2 \r\n 1  3  .6", "\r\n 3 \r\n 1  3  .6"}}, Fault::NotANumber,
       Section::SA, "line 17; the SA schedule count on line 13 gives 3 schedules"},
      {"PA schedule count one too low", {{"\r\n 1 \r\n 1  3  1  0", "\r\n 0 \r\n 1  3  1  0"}}, Fault::Keyword,
       Section::Days, "line 21; the PA schedule count on line 20 gives 0 schedules"},
      {"PA schedule count one too high", {{"\r\n 1 \r\n 1  3  1  0", "\r\n 2 \r\n 1  3  1  0"}}, Fault::NotANumber,
       Section::PA, "line 23; the PA schedule count on line 20 gives 2 schedules"},
      // A keyword out of place after counts that are right: the line alone.
      {"PA keyword misspelled", {{"\r\nPA\r\n", "\r\nP A\r\n"}}, Fault::Keyword, Section::PA, "line 17"},
      {"DAYS before PA", {{"PA\r\n .5 \r\n 2  2  0 \r\n 1 \r\n 1  3  1  0 \r\n 5  7 \r\nDAYS\r\n 1  0  0  0  0  0  0 \r\n 0  .5  .5  0  0  0  0 \r\n",
                           "DAYS\r\n 1  0  0  0  0  0  0 \r\n 0  .5  .5  0  0  0  0 \r\nPA\r\n .5 \r\n 2  2  0 \r\n 1 \r\n 1  3  1  0 \r\n 5  7 \r\n"}},
       Fault::Keyword, Section::PA, "line 17"},
      // Follow-on intervals of a seasonal schedule: the frequency on the slot's line.
      {"schedule frequency one too low", {{" 1  3  1  0 \r\n 5  7 ", " 1  2  1  0 \r\n 5  7 "}}, Fault::Keyword,
       Section::Days, "line 22; the schedule frequency 2 on line 21 gives 1 follow-on interval, but line 22 holds 2 "
                      "follow-on intervals"},
      {"schedule frequency one too high", {{" 1  3  1  0 \r\n 5  7 ", " 1  4  1  0 \r\n 5  7 "}}, Fault::NotANumber,
       Section::PA, "line 23; the schedule frequency 4 on line 21 gives 3 follow-on intervals, but line 22 holds 2 "
                    "follow-on intervals"},
      // The schedule model decides whether follow-on intervals follow a schedule's line: a model
      // that is wrong leaves the counts right, and names none of them (the schedule count, the
      // frequency).
      {"PA schedule model 1 where its schedule has follow-on intervals", {{" 2  2  0 \r\n 1 \r\n", " 1  2  0 \r\n 1 \r\n"}},
       Fault::Keyword, Section::Days, "line 22"},
      {"SA schedule model 2 where no follow-on intervals stand",
       {{" 1  2  0 \r\n 2 \r\n 1  3  .6  0 \r\n 2  4  .4  1 \r\nMonthly\r\n", " 2  2  0 \r\n 1 \r\n 1  3  1  0 \r\n"}},
       Fault::NotANumber, Section::SA, "line 15"},
      {"SA schedule model 2 before a schedule line", {{" 1  2  0 \r\n 2 \r\n", " 2  2  0 \r\n 2 \r\n"}}, Fault::Limit,
       Section::SA, "line 15"},
      // Day-of-week values.
      {"eight day values", {{" 1  0  0  0  0  0  0 \r\n", " 1  0  0  0  0  0  0  0 \r\n"}}, Fault::Keyword,
       Section::WeeksSA, "line 25; the self-application probability .5 on line 11 gives 14 day-of-week values after DAYS"},
      {"one day line missing", {{" 0  .5  .5  0  0  0  0 \r\n", ""}}, Fault::NotANumber, Section::Days,
       "line 25; the self-application probability .5 on line 11 gives 14 day-of-week values after DAYS"},
      {"empty line after DAYS", {{"DAYS\r\n", "DAYS\r\n\r\n"}}, Fault::Keyword, Section::WeeksSA,
       "line 26; the self-application probability .5 on line 11 gives 14 day-of-week values after DAYS"},
      // Week rows.
      {"week row count one too low", {{"WEEKS.SA\r\n 1 \r\n 52  1 ", "WEEKS.SA\r\n 2 \r\n 10  .2 \r\n 20  .5 \r\n 52  1 "}},
       Fault::Keyword, Section::WeeksPA, "line 30; the WEEKS.SA row count on line 27 gives 2 rows"},
      {"week row count one too high", {{"WEEKS.SA\r\n 1 \r\n", "WEEKS.SA\r\n 2 \r\n"}}, Fault::NotANumber,
       Section::WeeksSA, "line 29; the WEEKS.SA row count on line 27 gives 2 rows"},
      {"WEEKS.PA row count one too high", {{"WEEKS.PA\r\n 0 \r\n", "WEEKS.PA\r\n 1 \r\n"}}, Fault::NotANumber,
       Section::WeeksPA, "line 31; the WEEKS.PA row count on line 30 gives 1 row"},
      // Route flags.
      // A route block given twice, its ROUTE line naming no route: the route flags; naming its
      // route: the line.
      {"route block given twice",
       {{" 0  1  0 \r\n 0  1  0 ", " 1  1  0 \r\n 1  1  0 "},
        {"ROUTE: Dermal", inhalation + "ROUTE" + inhalation.substr(17) + "ROUTE: Dermal"}},
       Fault::Keyword, Section::Oral, "line 52; the route flags on line 7 give 2 route blocks"},
      {"route block given twice, named",
       {{" 0  1  0 \r\n 0  1  0 ", " 1  1  0 \r\n 1  1  0 "}, {"ROUTE: Dermal", inhalation + inhalation + "ROUTE: Dermal"}},
       Fault::Keyword, Section::Route, "line 42 names the Inhalation route where the Dermal route is due"},
      {"route flags one too high", {{" 0  1  0 \r\n 0  1  0 ", " 0  1  1 \r\n 0  1  0 "}}, Fault::Keyword, Section::Route,
       "line 60; the route flags on line 7 give 2 route blocks"},
      {"route flags one too high, a chemical name beginning with a digit",
       {{" 0  1  0 \r\n 0  1  0 ", " 0  1  1 \r\n 0  1  0 "}, {"Chem\r\n", "2,4-D\r\n"}}, Fault::Keyword,
       Section::Route, "line 60; the route flags on line 7 give 2 route blocks"},
      {"ROUTE keyword misspelled", {{"ROUTE: Dermal", "RUTE: Dermal"}}, Fault::Keyword, Section::Route, "line 32"},
      // The weekend split: a second set where the residue scenario count is due, the ASSIGN.
      // line where the second set is due.
      {"weekend split 0 with its weekend set",
       {{" 5 \r\n 2 \r\nASSIGN.1", " 5 \r\n 1  52 \r\n 1  3 \r\n 6  4 \r\n 5 \r\n 2 \r\nASSIGN.1"}}, Fault::Keyword,
       Section::Assign, "line 41; the weekend split 0 on line 36 gives one contact set"},
      {"weekend split 1 without its weekend set", {{"CONTACT\r\n 0 \r\n", "CONTACT\r\n 1 \r\n"}}, Fault::NotANumber,
       Section::Contact, "line 42; the weekend split 1 on line 36 gives two contact sets"},
      // The contact period count and the thru weeks on its line.
      {"contact period count one too low", {{" 1  52 \r\n", " 0  52 \r\n"}}, Fault::PopulationCode, Section::Contact,
       "line 37; the contact period count on line 37 gives 0 periods, but its line holds 1 thru week"},
      {"contact period count one too high", {{" 1  52 \r\n", " 2  52 \r\n"}}, Fault::PopulationCode, Section::Contact,
       "line 38; the contact period count on line 37 gives 2 periods, but its line holds 1 thru week"},
      // The population flags and the population lines of a contact set.
      {"population flag 0 with its line", {{" 1  0  0  0  0  1 ", " 1  0  0  0  0  0 "}}, Fault::Keyword,
       Section::Assign, "line 40; the population flags on line 9 include 1 population, but line 39 holds the line of "
                        "population 6"},
      {"population flag 1 without its line", {{" 1  0  0  0  0  1 ", " 1  1  0  0  0  1 "}}, Fault::PopulationCode,
       Section::Contact, "line 39; the population flags on line 9 include population 2, but line 39 holds the line of "
                         "population 6"},
      {"last population line missing", {{" 6  4 \r\n 5 \r\n", " 5 \r\n"}}, Fault::PopulationCode, Section::Contact,
       "line 39; the population flags on line 9 include population 6, but line 39 holds no population line"},
      // A population line numbered as another population's, the other population's own line
      // standing after it: the number is wrong, not the flags.
      {"population 1's line numbered 6", {{" 1  3 \r\n 6  4 ", " 6  3 \r\n 6  4 "}}, Fault::PopulationCode,
       Section::Contact, "line 38"},
      // Residue scenarios: the ORAL line where an ASSIGN. line is due and the other way round.
      {"residue scenario count one too low", {{" 2 \r\nASSIGN.1", " 1 \r\nASSIGN.1"}}, Fault::Keyword, Section::Oral,
       "line 50; the residue scenario count on line 41 gives 1 scenario"},
      {"residue scenario count one too high", {{" 2 \r\nASSIGN.1", " 3 \r\nASSIGN.1"}}, Fault::Keyword,
       Section::Assign, "line 57; the residue scenario count on line 41 gives 3 scenarios"},
      {"ASSIGN. line numbered out of order", {{"ASSIGN.2", "ASSIGN.3"}}, Fault::Keyword, Section::Assign, "line 50"},
      // The ORAL part moved before the residue scenarios it follows: the scenarios stand after
      // it, the count is right.
      {"ORAL part before the residue scenarios",
       {{"ORAL\r\n 1  10  0 \r\n 6  0  3 \r\n", ""},
        {" 2 \r\nASSIGN.1", " 2 \r\nORAL\r\n 1  10  0 \r\n 6  0  3 \r\nASSIGN.1"}},
       Fault::Keyword, Section::Assign, "line 42"},
      // A line read as a count that holds more than it: named as read, not as the cause.
      {"applicator line holding three items", {{" 6  4 \r\n 5 \r\n", " 6  4 \r\n 5  7  8 \r\n"}}, Fault::Keyword,
       Section::Assign, "line 40; item 2 of line 40, read as the residue scenario count, gives 7 scenarios"},
      // Schedule lists and day entries on their lines.
      {"SA schedule list one too low", {{" 2  1  2 \r\n", " 1  1  2 \r\n"}}, Fault::RowCode, Section::Assign,
       "line 48; the SA schedule list count on line 44 gives 1 schedule, but its line holds 2 schedules"},
      {"SA schedule list one too high", {{" 2  1  2 \r\n", " 3  1  2 \r\n"}}, Fault::Limit, Section::Assign,
       "line 46; the SA schedule list count on line 44 gives 3 schedules, but its line holds 2 schedules"},
      {"day entry count one too low", {{" 2  0  7 ", " 1  0  7 "}}, Fault::RowCode, Section::Assign,
       "line 48; the day entry count on line 48 gives 1 day entry, but its line holds 2 thru days"},
      {"day entry count one too high", {{" 2  0  7 ", " 3  0  7 "}}, Fault::RowCode, Section::Assign,
       "line 49; the day entry count on line 48 gives 3 day entries, but its line holds 2 thru days"},
      {"a residue index short", {{" 1  8  9 ", " 1  8 "}}, Fault::NotANumber, Section::Assign,
       "line 50; the day entry count on line 48 gives 2 day entries, but line 49 holds 2 residue indices"},
      // A keyword out of place with no count before it: the line alone.
      {"SA keyword", {{"SA\r\n .5", "XA\r\n .5"}}, Fault::Keyword, Section::SA, "line 10"},
      // The end of the file: where it ends, no count.
      {"cut inside ASSIGN.2", {{" 20 \r\n 2 \r\n 1  5  1  14.5 \r\nORAL\r\n 1  10  0 \r\n 6  0  3 \r\nChem\r\nComment\r\n", " 20 \r\n"}},
       Fault::PastEnd, Section::Assign, "line 55, where the file ends"},
      {"cut after a schedule", {{"Monthly\r\n", kCut}}, Fault::PastEnd, Section::PA, "line 17, where the file ends"},
      {"cut inside a contact set", {{" 1  3 \r\n 6", kCut}}, Fault::PastEnd, Section::Contact,
       "line 39, where the file ends"},
      // Cut inside a keyword line: what is left of the line is no line of the next section
      // (nor of the closing part), and the count before it is right.
      {"cut inside the ASSIGN.2 line", {{" 9 \r\nASSIGN.2", " 9 \r\nASSIG"}, {" 9 \r\nASSIG", kCut}}, Fault::Keyword,
       Section::Assign, "line 50, where the file ends"},
      {"cut inside the WEEKS.PA line", {{" 52  1 \r\nWEEKS.PA", " 52  1 \r\nWEEK"}, {" 52  1 \r\nWEEK", kCut}},
       Fault::Keyword, Section::WeeksPA, "line 29, where the file ends"},
      {"cut inside a day-of-week value", {{" 0  .5  .5  0", " 0  ."}, {" 0  .", kCut}}, Fault::NotANumber, Section::Days,
       "line 25, where the file ends"},
  };
  {
    agx::Walk w;
    w.openText(file);
    std::vector<std::string> docs;
    float v = 0;
    AgxScenario sc;
    ASSERT_TRUE(w.readDocumentation(docs) && w.readVersion(v) && agx::readCurrentLayout(w, sc))
        << w.fault().describe();
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = file;
    for (const auto& [from, to] : c.edits) {
      const auto at = text.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      if (to == kCut) text.resize(at + from.size());
      else text.replace(at, from.size(), to);
    }
    agx::Walk w;
    w.openText(text);
    std::vector<std::string> docs;
    float v = 0;
    AgxScenario sc;
    ASSERT_TRUE(w.readDocumentation(docs) && w.readVersion(v));
    EXPECT_FALSE(agx::readCurrentLayout(w, sc));
    EXPECT_EQ(w.fault().kind, c.kind) << w.fault().describe();
    EXPECT_EQ(w.fault().section, c.section);
    EXPECT_EQ(w.fault().place(), c.place);
    // Every reader adds the place to its own message alike.
    EXPECT_EQ(agx::withPlace("Code X is out of place.", w.fault()), "Code X is out of place (" + std::string(c.place) + ").");
    EXPECT_EQ(agx::withPlace("Code X is out of place. Can't continue.", w.fault()),
              "Code X is out of place (" + std::string(c.place) + "). Can't continue.");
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
  // A line without a number there reads 0 and is told apart from one that reads 0.
  struct VersionCase {
    const char* line;
    float value;
    bool missing;
  };
  for (const VersionCase& c : {VersionCase{"Version 10.00", 10, false}, VersionCase{"Version 6.01", 6.01f, false},
                               VersionCase{"VERSION 5.5 beta", 5.5f, false}, VersionCase{"Version 0", 0, false},
                               VersionCase{"Version .5", .5f, false}, VersionCase{"Version -.5", -.5f, false},
                               VersionCase{"Version", 0, true}, VersionCase{"Version x7", 0, true},
                               VersionCase{"Version .", 0, true}, VersionCase{"", 0, true}}) {
    w.openText(std::string("doc\r\n") + c.line + "\r\n");
    std::string doc;
    ASSERT_TRUE(w.readLine(doc, "documentation"));
    ASSERT_TRUE(w.readVersion(v)) << c.line;
    EXPECT_EQ(v, c.value) << c.line;
    EXPECT_EQ(w.versionNumberMissing(), c.missing) << c.line;
    EXPECT_EQ(w.versionLine(), 2) << c.line;
  }
  EXPECT_EQ(agx::missingVersionNumberText("a.agx", 4), "The version line (line 4) of AGX file a.agx holds no version number");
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

// ---------------------------------------------------------------- scenario rules

namespace rules_tests {

using agx::WeekFault;
using agx::WeekTableReading;

// A set of schedule probabilities given in the order named (slot k's probability p[k]).
agx::ApplicationScheduleSet setOf(std::vector<std::pair<int, float>> slots) {
  agx::ApplicationScheduleSet s;
  for (const auto& [k, p] : slots) s.Schedules[static_cast<std::size_t>(k)].ScheduleProbability = p;
  return s;
}
std::vector<int> namedIn(const std::vector<std::pair<int, float>>& slots) {
  std::vector<int> named;
  for (const auto& slot : slots) named.push_back(slot.first);
  return named;
}

// A run draws the first entry whose cumulative probability lies above its draw (below 1):
// probabilities short of 1 leave the rest to the last entry with a probability above 0; an
// entry is never drawn when the entries before it reach 1, or when it lies above the last
// slot given.
TEST(ScenarioRules, AScheduleOrWeekdayIsUndrawnOnlyWhenNoDrawCanGiveIt) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, float>> slots;
    int undrawn;
  };
  const Case schedules[] = {
      {"adding up to 1", {{1, .5f}, {2, .5f}}, 0},
      {"short of 1: the last takes the rest", {{1, .2f}, {3, .75f}}, 0},
      {"above 1, the last still drawn above .7", {{1, .7f}, {2, .5f}}, 0},
      {"the first reaching 1", {{1, 1}, {2, .5f}}, 2},
      {"a probability of 0 behind 1", {{1, 1}, {2, 0}}, 0},
      {"given before the last one given", {{3, .75f}, {1, .25f}}, 3},
      {"out of order, nothing lost", {{2, .5f}, {1, .25f}, {3, .25f}}, 0},
  };
  for (const Case& c : schedules)
    EXPECT_EQ(agx::FirstUndrawnSchedule(setOf(c.slots), namedIn(c.slots)), c.undrawn) << c.name;
  const agx::ScheduleDraw d = agx::RunScheduleDraw(setOf({{3, .75f}, {1, .25f}}), {3, 1});
  EXPECT_EQ(d.highest, 1);
  EXPECT_EQ(d.cumulative[1], .25f);
  EXPECT_TRUE(d.drawn(1));

  struct DayCase {
    const char* name;
    std::array<float, 8> days;
    int undrawn;
  };
  const DayCase days[] = {
      {"adding up to 1", {0, .2f, .1f, .1f, .1f, .1f, .1f, .3f}, 0},
      {"seven zeros: every draw Saturday", {}, 0},
      {"short of 1", {0, .1f, .1f, .1f, .1f, .1f, .1f, .1f}, 0},
      {"reaching 1 by Wednesday", {0, .4f, .2f, .2f, .2f, .2f, .2f, .6f}, 5},
      {"Saturday after 1", {0, .5f, .5f, 0, 0, 0, 0, .5f}, 7},
  };
  for (const DayCase& c : days) EXPECT_EQ(agx::FirstUndrawnWeekday(c.days), c.undrawn) << c.name;
  EXPECT_TRUE(agx::RunWeekdayDraw({}).drawn(7));
  // Days that add up to just under 1 in single precision, Thursday to Saturday at 0:
  // Wednesday takes the rest, and Saturday is never drawn.
  const agx::WeekdayDraw weekdays = agx::RunWeekdayDraw({0, 0, .96f, .03f, .01f, 0, 0, 0});
  EXPECT_LT(weekdays.cumulative[7], 1.0f);
  EXPECT_TRUE(weekdays.drawn(4));
  EXPECT_FALSE(weekdays.drawn(5));
  EXPECT_FALSE(weekdays.drawn(7));
  EXPECT_EQ(agx::FirstSlotGivenTwice({1, 2, 2}), 2);
  EXPECT_EQ(agx::FirstSlotGivenTwice({2, 1, 3}), 0);
}

// The draw itself: the first entry whose cumulative probability lies above u; a draw at or
// above them all falls to the last entry with a probability above 0, never to one of 0 (a
// schedule of 0 % needs no residue scenario), and to the last entry only when none has one.
TEST(ScenarioRules, ADrawAboveTheTotalTakesTheLastEntryWithAProbability) {
  const float justBelowOne = 0.99999994f;  // 1 - 2^-24, the largest draw
  const agx::ScheduleDraw rounded = agx::RunScheduleDraw(setOf({{1, .96f}, {2, .03f}, {3, .01f}, {4, 0}}), {1, 2, 3, 4});
  ASSERT_EQ(rounded.highest, 4);
  EXPECT_EQ(rounded.cumulative[3], justBelowOne);  // .96 + .03 + .01 in single precision
  struct Case {
    const char* name;
    std::array<float, 5> cumulative;
    int n;
    float u;
    int entry;
  };
  const Case cases[] = {
      {"below the first", {0, .5f, 1, 1, 1}, 2, 0, 1},
      {"at the first", {0, .5f, 1, 1, 1}, 2, .5f, 2},
      {"above a total short of 1 by rounding", {0, .96f, .99f, justBelowOne, justBelowOne}, 4, justBelowOne, 3},
      {"above a total short of 1 as given", {0, .5f, .9f, .9f, .9f}, 4, .95f, 2},
      {"the last above 0 is the last", {0, .5f, .9f, .9f, .95f}, 4, .96f, 4},
      {"no entry with a probability", {0, 0, 0, 0, 0}, 3, .5f, 3},
      {"no entries", {0, 0, 0, 0, 0}, 0, .5f, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(agx::DrawnEntry(c.cumulative.data(), c.n, c.u), c.entry) << c.name;
    if (c.n > 0) EXPECT_TRUE(agx::CanBeDrawn(c.cumulative.data(), c.n, c.entry)) << c.name;
  }
  EXPECT_TRUE(rounded.drawn(3));
  EXPECT_FALSE(rounded.drawn(4));
  EXPECT_EQ(agx::FirstUndrawnSchedule(setOf({{1, .96f}, {2, .03f}, {3, .01f}, {4, 0}}), {1, 2, 3, 4}), 0);
  const std::array<float, 4> none{0, 0, 0, 0};
  EXPECT_TRUE(agx::CanBeDrawn(none.data(), 3, 3));
  EXPECT_FALSE(agx::CanBeDrawn(none.data(), 3, 2));
}

TEST(ScenarioRules, SeasonalSchedulesApplicationsAndIntervals) {
  EXPECT_FALSE(agx::HasApplications(0));
  EXPECT_TRUE(agx::HasApplications(0.5));
  EXPECT_TRUE(agx::HasApplications(52));
  EXPECT_FALSE(agx::HasApplications(52.5));
  EXPECT_FALSE(agx::ApplicationsInRange(0.5));
  EXPECT_TRUE(agx::ApplicationsInRange(1));
  EXPECT_FALSE(agx::ApplicationsInRange(53));

  auto schedule = [](std::vector<int> intervals) {
    agx::ApplicationSchedule a;
    a.ScheduleFrequency = static_cast<int>(intervals.size()) + 1;
    for (std::size_t j = 0; j < intervals.size(); ++j) a.FollowOnInterval[j + 2] = intervals[j];
    return a;
  };
  struct Case {
    std::vector<int> intervals;
    bool days;
    int beyond, counted, belowRun;
  };
  const Case cases[] = {
      {{30, 22}, false, 0, 3, 0},   // 52 weeks
      {{30, 23}, false, 3, 3, 0},   // 53 weeks
      {{300, 65}, true, 0, 3, 0},   // 365 days
      {{300, 66}, true, 3, 3, 0},
      {{4, 0, 8}, false, 0, 3, 0},  // a second application on the same day: counted by a run only
      {{4, -2, 8}, false, 0, 3, 3},
  };
  for (const Case& c : cases) {
    const agx::ApplicationSchedule a = schedule(c.intervals);
    EXPECT_EQ(agx::FirstApplicationBeyondYear(a, a.ScheduleFrequency, c.days), c.beyond);
    EXPECT_EQ(agx::CountedApplications(a), c.counted);
    EXPECT_EQ(agx::FirstIntervalBelow(a, agx::kLeastRunFollowOnInterval), c.belowRun);
  }
  EXPECT_EQ(agx::FirstIntervalBelow(schedule({4, 0, 8}), 1), 3);
}

// The editor's table ends at exactly 1; a run's may end below 1 before week 52 (the run
// closes it) and holds no cumulative probability above 1.
TEST(ScenarioRules, WeekTablesUnderTheEditorsAndARunsReading) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, float>> rows;
    WeekFault editor, run;
    int row;
  };
  const Case cases[] = {
      {"rising to 1", {{13, .25f}, {30, 1}}, WeekFault::None, WeekFault::None, 0},
      {"no rows: every week alike", {}, WeekFault::None, WeekFault::None, 0},
      {"a week beyond the year", {{13, .25f}, {53, 1}}, WeekFault::WeekBeyondYear, WeekFault::WeekBeyondYear, 2},
      {"a first week of 0", {{0, .25f}, {30, 1}}, WeekFault::WeeksNotRising, WeekFault::WeeksNotRising, 1},
      {"a week repeated", {{13, .5f}, {13, 1}}, WeekFault::WeeksNotRising, WeekFault::WeeksNotRising, 2},
      {"the weeks before the probabilities", {{20, .5f}, {10, .4f}}, WeekFault::WeeksNotRising,
       WeekFault::WeeksNotRising, 2},
      {"falling", {{20, .5f}, {30, .4f}, {40, 1}}, WeekFault::CumulativeFalling, WeekFault::CumulativeFalling, 2},
      {"ending below 1 before week 52", {{26, .9f}}, WeekFault::LastNotOne, WeekFault::None, 1},
      {"ending below 1 at week 52", {{26, .5f}, {52, .9f}}, WeekFault::LastNotOne, WeekFault::LastNotOne, 2},
      {"above 1", {{26, 1.2f}}, WeekFault::LastNotOne, WeekFault::CumulativeAboveOne, 1},
  };
  for (const Case& c : cases) {
    agx::FirstApplicationWeekTable t;
    t.WeekRowCount = static_cast<int>(c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      t.ThruWeek[i + 1] = c.rows[i].first;
      t.WeekCumulativeProbability[i + 1] = c.rows[i].second;
    }
    const agx::WeekTableBreak e = agx::FindWeekTableBreak(t, WeekTableReading::Editor);
    const agx::WeekTableBreak r = agx::FindWeekTableBreak(t, WeekTableReading::Run);
    EXPECT_EQ(e.fault, c.editor) << c.name;
    EXPECT_EQ(r.fault, c.run) << c.name;
    if (e) {
      EXPECT_EQ(e.row, c.row) << c.name;
    }
    if (r) {
      EXPECT_EQ(r.row, c.row) << c.name;
    }
  }
}

TEST(ScenarioRules, ResidueScenariosUnderTheEditorsAndARunsBounds) {
  struct Case {
    std::vector<int> days;
    int editor, run;  // the first bad through day
  };
  const Case cases[] = {
      {{0, 7, 14}, 0, 0}, {{5, 10}, 1, 0},  {{0, 366}, 2, 0}, {{-1, 10}, 1, 1},
      {{5, 5}, 1, 2},     {{0, 10, 5}, 3, 3}, {{}, 0, 0},
  };
  for (const Case& c : cases) {
    std::array<int, agx::kMaxDayEntries + 1> d{};
    for (std::size_t j = 0; j < c.days.size(); ++j) d[j + 1] = c.days[j];
    const int n = static_cast<int>(c.days.size());
    EXPECT_EQ(agx::FirstBadThroughDay(d, n, agx::kEditorThroughDays), c.editor) << ::testing::PrintToString(c.days);
    EXPECT_EQ(agx::FirstBadThroughDay(d, n, agx::kRunThroughDays), c.run) << ::testing::PrintToString(c.days);
  }
  for (long long days : {0LL, 366LL}) EXPECT_FALSE(agx::PersistenceInRange(days)) << days;
  for (long long days : {1LL, 365LL}) EXPECT_TRUE(agx::PersistenceInRange(days)) << days;
  for (long long days : {-30LL, 0LL, 365LL}) EXPECT_TRUE(agx::PersistenceWithinCarryOver(days)) << days;
  EXPECT_FALSE(agx::PersistenceWithinCarryOver(366));
  EXPECT_EQ(agx::PersistenceRangeMessage(), "Maximum period of residue persistence must be between 1 and 365.");
  for (long long code : {1LL, 2LL}) EXPECT_TRUE(agx::DegradationCodeValid(code));
  for (long long code : {0LL, 3LL}) EXPECT_FALSE(agx::DegradationCodeValid(code));
  for (double days : {0.0, 365.0}) EXPECT_TRUE(agx::DegradationDaysValid(days));
  for (double days : {-1.0, 365.5}) EXPECT_FALSE(agx::DegradationDaysValid(days));
}

// Time units: weeks for regular schedules, days or weeks for any other model.
TEST(ScenarioRules, TimeUnitsARunCanRead) {
  struct Case {
    int model;
    long long units;
    bool held;
  };
  const Case cases[] = {{1, 2, true},  {1, 1, false}, {1, 3, false}, {2, 1, true}, {2, 2, true},
                        {2, 3, false}, {2, 0, false}, {3, 1, true},  {3, -1, false}};
  for (const Case& c : cases) EXPECT_EQ(agx::TimeUnitsHeld(c.model, c.units), c.held) << c.model << " " << c.units;
}

// Contact periods as a run reads them: rising weeks from 1, only the last reaching week 52.
TEST(ScenarioRules, ContactWeeksUnderARunsReading) {
  struct Case {
    std::vector<int> weeks;
    int bad;
  };
  const Case cases[] = {{{10, 26, 52}, 0}, {{52}, 0}, {{20, 60}, 0}, {{}, 0},      {{0}, 1},
                        {{-3, 10}, 1},     {{10, 10}, 2}, {{30, 10}, 2}, {{52, 60}, 1}, {{10, 53, 60}, 2}};
  for (const Case& c : cases) {
    std::array<int, agx::kMaxContactPeriods + 1> w{};
    for (std::size_t j = 0; j < c.weeks.size(); ++j) w[j + 1] = c.weeks[j];
    EXPECT_EQ(agx::FirstBadContactWeek(w, static_cast<int>(c.weeks.size())), c.bad) << ::testing::PrintToString(c.weeks);
  }
}

// Schedule use: a list holding -1 serves every schedule of its set; a run looks for it first.
TEST(ScenarioRules, TheScenariosServingASchedule) {
  agx::RouteExposure r;
  r.ResidueScenarioCount = 3;
  r.ResidueScenarios[1].SaScheduleCount = 2;
  r.ResidueScenarios[1].SaSchedules = {0, 3, -1};
  r.ResidueScenarios[2].SaScheduleCount = 1;
  r.ResidueScenarios[2].SaSchedules[1] = 1;
  r.ResidueScenarios[3].PaScheduleCount = 1;
  r.ResidueScenarios[3].PaSchedules[1] = 2;
  EXPECT_EQ(agx::MisplacedEverySchedule(r.ResidueScenarios[1], agx::kSA), 2);
  EXPECT_EQ(agx::MisplacedEverySchedule(r.ResidueScenarios[1], agx::kPA), 0);
  const agx::ScheduleService one = agx::ServingScenarios(r, agx::kSA, 1);
  EXPECT_EQ(one.first, 1);
  EXPECT_TRUE(one.firstAll);
  EXPECT_EQ(one.second, 2);
  EXPECT_FALSE(one.secondAll);
  EXPECT_EQ(agx::ServingScenarios(r, agx::kPA, 2).first, 3);
  EXPECT_EQ(agx::ServingScenarios(r, agx::kPA, 2).second, 0);
  EXPECT_EQ(agx::ServingScenarios(r, agx::kPA, 1).first, 0);
}

}  // namespace rules_tests
