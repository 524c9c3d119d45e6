// The run set-up's AGX reader in its three passes and the two function library loaders,
// on small hand-written scenario and library files.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/core/text.h"
#include "skedit10/tests/main_fixture.h"
#include "testing/agx_fixture.h"
#include "tolv10/core/readers/agx_setup.h"
#include "tolv10/core/readers/run_library_loaders.h"
#include "tolv10/tests/fixture.h"

namespace tolv10 {
namespace {

using plat::testing::TempFolder;
using testing::replaced;

const std::string& kAgx = plat::testing::kDermalAgx;

const std::string kContactLibrary =
    "\"contact records\"\r\nCONTACTSUBSET\r\n"
    "1,0,.5,\"fixed\",\"g\",\"s\",0\r\n"
    "3,1,1,2,\"Hours Time@In\",\"g\",\"s\",0\r\n"
    "4,7,2,3,0,1,.5,2,1,4,\"table\",\"g\",\"s\",1\r\n\"doc line\"\r\n"
    "5,6,\"skin.cdf\",\"file\",\"g\",\"s\",0\r\n";
const std::string kResidueLibrary =
    "RESIDUESUBSET\r\n"
    "8,0,1.5,\"r\",\"g\",\"s\",0\r\n"
    "9,3,1,2,3,\"r\",\"g\",\"s\",0\r\n"
    "5,7,1,2,0,1,1,2,\"table\",\"g\",\"s\",0\r\n"
    "1,13,\"const.scn\",3,\"constant\",\"g\",\"s\",0\r\n";


// One temporary folder holding an AGX file and its two libraries, with the tables the reader fills
// and a scripted UI that keeps the messages. A test builds a fresh one for each edited text, so no
// counter, extent or message carries over from another case.
struct SetupRun {
  TempFolder dir{"tolv10"};
  AgxSetupTables tables;
  AgxExtents extents;
  LibraryTables libraries;
  plat::ScriptedUi ui;
  // The context is built from the tables, extents, libraries and UI declared above it, so it stays
  // after them. A test reads the results straight from those members once a pass has run.
  AgxReadContext ctx{tables, extents, libraries, "", ui};

  explicit SetupRun(const std::string& agx = kAgx, const std::string& contact = kContactLibrary,
                 const std::string& residue = kResidueLibrary) {
    // The folder is known only once dir exists, so it is filled in here. It ends in a slash: the
    // stored name of skin.cdf is later expected to be this folder followed by the bare name.
    ctx.agmFolder = dir.path() + "/";
    dir.write("t.agx", agx);
    // The libraries are written in capitals although the AGX text lists c.scn and r.srs. The
    // messages that give a name as listed and those that give it as the disk spells it can so be
    // told apart.
    dir.write("C.SCN", contact);
    dir.write("R.SRS", residue);
    // Residue record 1 refers to record 3 of this library, yet the file holds no record at all.
    // The set-up passes still end with status 0, so they need the file to be there and not the
    // record.
    dir.write("const.scn", "CONTACTSUBSET\r\n");
    // Rows are numbered from 1 and the tests work on row 1. The second row lets a test see that a
    // neighbour is left alone.
    tables.prepareRows(2);
    libraries.prepareRows(2);
  }
  // Pass 1 with route -1 is the format pass, pass 1 with a route number measures the extents and
  // pass 0 stores. Route 1 is inhalation and 2 dermal. The version result is dropped here; tests
  // that check it call ReadAGXFile themselves.
  int read(int t, int pass, int route, const std::string& name = "t.agx") {
    int version = -1, status = 0;
    ReadAGXFile(ctx, name, t, pass, route, version, status);
    return status;
  }
  // The run set-up's passes for one file whose only route row (row 1) is `route`.
  int allPasses(int route) {
    // Returns the status of the first pass that refuses the file, without starting the next. Tests
    // that expect a single message rely on this, since a later pass could report the same text
    // again.
    if (int s = read(1, 1, -1)) return s;
    if (int s = read(1, 1, route)) return s;
    // Sizing stands between the passes because the extents are known only after the counting pass,
    // while the storing pass writes into tables of that size.
    tables.sizeFromExtents(extents);
    libraries.sizeFromExtents(extents);
    // The storing pass starts its list of constant references from zero, so the counts checked
    // after allPasses are those of that pass.
    libraries.g_ConstantRefCount = 0;
    return read(1, 0, route);
  }
  // Gives an empty text when nothing was said, because back() on an empty list is undefined. That
  // lets the checks print it on failure whether or not a message came.
  std::string lastMessage() const { return ui.messages().empty() ? "" : ui.messages().back().text; }
};

// Taking a version is no plain numeric floor: 6.04 passes while the larger 6.5 is refused. A
// refused version gives status 1 and version 0 with one message; an accepted one gives status 0
// and version 1.
TEST(AgxSetup, VersionsFromSevenOnAreRead) {
  struct Case {
    const char* version;
    bool ok;
  };
  for (const Case& c : {Case{"6.04", true}, Case{"7", true}, Case{"10.00", true}, Case{"6.03", false},
                        Case{"6.5", false}}) {
    SetupRun s(replaced(kAgx, "Version 10.00", std::string("Version ") + c.version));
    int version = -1, status = 0;
    ReadAGXFile(s.ctx, "t.agx", 1, 1, -1, version, status);
    EXPECT_EQ(status, c.ok ? 0 : 1) << c.version;
    EXPECT_EQ(version, c.ok ? 1 : 0) << c.version;
    if (!c.ok) {
      ASSERT_EQ(s.ui.messages().size(), 1u);
      EXPECT_EQ(s.ui.messages()[0].text,
                "Sorry. When using the advanced Tolvane computation method you cannot use an old-style AGX file (" +
                    s.dir.path() + "/t.agx) built with the AGX file editor before version 7.0.");
      EXPECT_EQ(s.ui.messages()[0].title, "Reading AGX files");
    } else {
      // The three accepted versions, 6.04, 7 and 10.00, end at the same format level.
      EXPECT_EQ(s.tables.rows[1].g_AgxFormatLevel, 4);
    }
  }
}

// One edit of the sample and the message it must give. The first % in the message stands for the
// file name as listed, and an empty message means that the edited file must pass every pass.
struct KeywordCase {
  std::string name, from, to, message, title;
  int status = 1;
};
// GoogleTest finds this overload by argument lookup and prints the case name with a failure.
// Without it the parameter would be shown as a dump of its bytes.
void PrintTo(const KeywordCase& c, std::ostream* os) { *os << c.name; }

class AgxKeywords : public ::testing::TestWithParam<KeywordCase> {};

TEST_P(AgxKeywords, AreCheckedWithTheirMessages) {
  const KeywordCase& c = GetParam();
  SetupRun s(replaced(kAgx, c.from, c.to));
  const int status = s.allPasses(2);
  std::string message = c.message;
  const auto at = message.find('%');
  // The name goes in at run time, and one replacement is enough because no message of this list
  // holds a second %.
  if (at != std::string::npos) message.replace(at, 1, "t.agx");
  if (message.empty()) {
    EXPECT_EQ(status, 0) << s.lastMessage();
    return;
  }
  EXPECT_EQ(status, c.status);
  // ASSERT and not EXPECT: the next lines index the first message, which would be out of bounds if
  // there were none.
  ASSERT_EQ(s.ui.messages().size(), 1u);
  EXPECT_EQ(s.ui.messages()[0].text, message);
  EXPECT_EQ(s.ui.messages()[0].title, c.title);
}

// The first four cases fix how loosely a keyword may be written: SAMPLE passes as SA, assign.2 and
// weeks.pa pass in lower case and text may follow OCCEXPOS. The others show the limits: CONTACTS
// is refused for CONTACT and oral for ORAL. The status is 1 except where the contact library has
// no name, which gives 2, the status the library loaders give for their refusals.
INSTANTIATE_TEST_SUITE_P(
    Keywords, AgxKeywords,
    ::testing::Values(
        KeywordCase{"SampleReadsAsSa", "SA\r\n .5", "SAMPLE\r\n .5", "", ""},
        KeywordCase{"LowerCaseAssign", "ASSIGN.2", "assign.2", "", ""},
        KeywordCase{"LowerCaseWeeksPa", "WEEKS.PA", "weeks.pa", "", ""},
        KeywordCase{"OccexposWithTrailingText", "OCCEXPOS", "OCCEXPOS (routes)", "", ""},
        KeywordCase{"NoStart", "START\r\n", "BEGIN\r\n",
                    "Reached end of file without encountering START in %. Can't continue.",
                    "Tolvane Computational Module"},
        KeywordCase{"Sa", "SA\r\n .5", "XX\r\n .5", "File %: code SA is missing or out of place (line 10).", "Warning"},
        KeywordCase{"Pa", "PA\r\n .5", "XX\r\n .5",
                    "In file % code PA is missing or out of place (line 17).",
                    "Warning"},
        KeywordCase{"Days", "DAYS", "WEEK",
                    "File %: code DAYS is missing or out of place (line 23).",
                    "Warning"},
        KeywordCase{"WeeksSa", "WEEKS.SA", "WEEKS.XX",
                    "File %: code WEEKS.SA is missing or out of place (line 26).",
                    "Warning"},
        KeywordCase{"WeeksPa", "WEEKS.PA", "WEEKS",
                    "File %: code WEEKS.PA is missing or out of place (line 29).",
                    "Warning"},
        KeywordCase{"Occexpos", "OCCEXPOS", "OCCEXPO",
                    "In file % code OCCEXPOS is missing or out of place (line 31).",
                    "Warning"},
        KeywordCase{"Route", "ROUTE: Dermal", "RUTE: Dermal",
                    "AGX File % does not have keyword 'ROUTE' in proper location (line 32). Can't continue.",
                    "Reading AGX file"},
        KeywordCase{"Contact", "CONTACT\r\n", "CONTACTS\r\n",
                    "In AGX file % the contact key word is missing or out of place (line 35). Version 7 and higher only. "
                    "Can't continue.",
                    "Reading AGX file"},
        KeywordCase{"Assign", "ASSIGN.2", "ASSIGN.3",
                    "In file % code ASSIGN.2 is missing or out of place (line 50).",
                    "Warning"},
        KeywordCase{"RowCode", " 1  8  9 ", " 2  8  9 ",
                    "In AGX file % at ASSIGN.1 the row of residue values is not initiated properly (line 49). Can't "
                    "continue.",
                    "Reading AGX file"},
        KeywordCase{"OralInLowerCase", "ORAL", "oral",
                    "In file % code ORAL is missing or out of place (line 57).",
                    "Warning"},
        KeywordCase{"OralPopulation", " 6  0  3 ", " 5  0  3 ",
                    "In file % at ORAL the population code is incorrect (line 59).", "Warning"},
        KeywordCase{"ContactPopulation", " 6  4 \r\n 5 ", " 2  4 \r\n 5 ",
                    "In AGX file % at ASSIGN.0 the population code for contact weeks is incorrect (line 39). Can't use "
                    "this AGX file until this is corrected. Can't continue.",
                    "Reading AGX file"},
        KeywordCase{"EmptyContactLibrary", "\"c.scn\"", "\"\"",
                    "The contact file needed for this analysis does not have a file name.", "Set up error", 2}),
    [](const ::testing::TestParamInfo<KeywordCase>& i) { return i.param.name; });

// A count, flag or probability that promises more or fewer lines than follow: the message
// of the keyword the reader meets out of place names the count, its line and the line where
// the reader found something else.
struct CountCase {
  std::string name;
  // The edits are applied in this order, each to the result of the one before, so a later one must
  // match the text as already changed.
  std::vector<std::pair<std::string, std::string>> edits;
  std::string message;  // % the file as listed
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class AgxCounts : public ::testing::TestWithParam<CountCase> {};

// Inhalation and dermal, the inhalation block written twice (the second read as the dermal one).
// The second inhalation block's ROUTE line names no route (one naming its route is refused
// at that line).
std::string inhalationTwice() {
  // The block is expected to open with ROUTE: Inhalation, which is 17 characters long. substr(17)
  // drops that and ROUTE takes its place, so the second copy starts with a bare keyword.
  const std::string& inhalation = plat::testing::kInhalationBlock;
  return replaced(replaced(kAgx, " 0  1  0 \r\n 0  1  0 ", " 1  1  0 \r\n 1  1  0 "), "ROUTE: Dermal",
                  inhalation + "ROUTE" + inhalation.substr(17) + "ROUTE: Dermal");
}

TEST_P(AgxCounts, NameTheCountWhereItsPromiseBreaks) {
  const CountCase& c = GetParam();
  // The base text is chosen by the name of the case, so renaming RouteBlockGivenTwice in the list
  // would silently put it back on the plain sample.
  std::string agx = c.name == "RouteBlockGivenTwice" ? inhalationTwice() : kAgx;
  for (const auto& [from, to] : c.edits) agx = replaced(agx, from, to);
  SetupRun s(agx);
  EXPECT_EQ(s.allPasses(2), 1);
  ASSERT_EQ(s.ui.messages().size(), 1u) << s.lastMessage();
  EXPECT_EQ(s.lastMessage(), replaced(c.message, "%", "t.agx"));
  EXPECT_EQ(s.ui.messages()[0].title, "Warning");
}

INSTANTIATE_TEST_SUITE_P(
    Counts, AgxCounts,
    ::testing::Values(
        CountCase{"ScheduleCountOneTooLow",
                  {{"SA\r\n .5 \r\n 1  2  0 \r\n 2 ", "SA\r\n .5 \r\n 1  2  0 \r\n 1 "}},
                  "In file % code PA is missing or out of place (line 15; the SA schedule count on line 13 gives 1 "
                  "schedule)."},
        CountCase{"ResidueScenarioCountOneTooLow",
                  {{" 2 \r\nASSIGN.1", " 1 \r\nASSIGN.1"}},
                  "In file % code ORAL is missing or out of place (line 50; the residue scenario count on line 41 "
                  "gives 1 scenario)."},
        CountCase{"WeekRowCountOneTooLow",
                  {{"WEEKS.SA\r\n 1 \r\n 52  1 ", "WEEKS.SA\r\n 2 \r\n 10  .2 \r\n 20  .5 \r\n 52  1 "}},
                  "File %: code WEEKS.PA is missing or out of place (line 30; the WEEKS.SA row count on line 27 gives "
                  "2 rows)."},
        CountCase{"RouteBlockGivenTwice",
                  {},
                  "In file % code ORAL is missing or out of place (line 52; the route flags on line 7 give 2 route "
                  "blocks)."},
        CountCase{"EmptyLineAfterDays",
                  {{"DAYS\r\n", "DAYS\r\n\r\n"}},
                  "File %: code WEEKS.SA is missing or out of place (line 26; the self-application probability .5 on "
                  "line 11 gives 14 day-of-week values after DAYS)."},
        CountCase{"WeekendSplitZeroWithItsWeekendSet",
                  {{" 5 \r\n 2 \r\nASSIGN.1", " 5 \r\n 1  52 \r\n 1  3 \r\n 6  4 \r\n 5 \r\n 2 \r\nASSIGN.1"}},
                  "In file % code ASSIGN.1 is missing or out of place (line 41; the weekend split 0 on line 36 gives "
                  "one contact set)."},
        CountCase{"EightDayValues",
                  {{" 1  0  0  0  0  0  0 \r\n", " 1  0  0  0  0  0  0  0 \r\n"}},
                  "File %: code WEEKS.SA is missing or out of place (line 25; the self-application probability .5 on "
                  "line 11 gives 14 day-of-week values after DAYS)."},
        CountCase{"ResidueScenarioCountOneTooHigh",
                  {{" 2 \r\nASSIGN.1", " 3 \r\nASSIGN.1"}},
                  "In file % code ASSIGN.3 is missing or out of place (line 57; the residue scenario count on line 41 "
                  "gives 3 scenarios)."},
        CountCase{"PopulationFlagZeroWithItsLine",
                  {{" 1  0  0  0  0  1 ", " 1  0  0  0  0  0 "}},
                  "In file % code ASSIGN.1 is missing or out of place (line 40; the population flags on line 9 "
                  "include 1 population, but line 39 holds the line of population 6)."}),
    [](const ::testing::TestParamInfo<CountCase>& i) { return i.param.name; });

// A count one too high reads the next keyword as an entry: the walk's account of where names
// the count too.
TEST(AgxSetup, ACountOneTooHighIsNamedWhereTheKeywordIsReadAsAnEntry) {
  SetupRun s(replaced(kAgx, "SA\r\n .5 \r\n 1  2  0 \r\n 2 ", "SA\r\n .5 \r\n 1  2  0 \r\n 3 "));
  EXPECT_EQ(s.allPasses(2), 1);
  ASSERT_EQ(s.ui.messages().size(), 1u);
  EXPECT_EQ(s.lastMessage(), "The AGX file " + s.dir.path() +
                                 "/t.agx cannot be read: line 17, SA: schedule number is not a number (PA); the SA "
                                 "schedule count on line 13 gives 3 schedules. Can't continue.");
}

// The professional-application schedules are in the file where the self-application
// probability leaves professional application a share, whatever the file's own PA value: the
// set-up reads a file as the run reads it, so a file it takes is one the run takes.
TEST(AgxSetup, TheProfessionalSchedulesAreReadWhereTheRunReadsThem) {
  const std::string paSet = "PA\r\n .5 \r\n 2  2  0 \r\n 1 \r\n 1  3  1  0 \r\n 5  7 \r\n";
  const std::string paDays = " 0  .5  .5  0  0  0  0 \r\n";
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::string>> edits;
    int status;
  };
  // With SA at .5 a share is left, so the PA set must be there even beside a PA value of 0. With
  // SA at 1 none is left and the set is too much. That case also drops the PA day line, so that
  // the set is the one thing out of place.
  const std::vector<Case> cases = {
      {"a PA value of 0 beside a share, without the set", {{paSet, "PA\r\n 0 \r\n"}}, 1},
      {"a PA value beside no share, with the set", {{"SA\r\n .5 ", "SA\r\n 1 "}, {paDays, ""}}, 1},
      {"a PA value that is not the share, with the set", {{"PA\r\n .5 ", "PA\r\n .3 "}}, 0},
      {"a PA value of 0 beside a share, with the set", {{"PA\r\n .5 ", "PA\r\n 0 "}}, 0},
  };
  for (const Case& c : cases) {
    std::string agx = kAgx;
    for (const auto& [from, to] : c.edits) agx = replaced(agx, from, to);
    // Guards against an edit that matches nothing: the unchanged sample passes, so a case with
    // status 0 would then prove nothing.
    ASSERT_NE(agx, kAgx) << c.name;
    SetupRun s(agx);
    EXPECT_EQ(s.allPasses(2), c.status) << c.name << ": " << s.lastMessage();
    agx::Walk w;
    ASSERT_TRUE(w.open(s.dir.path() + "/t.agx"));
    AgxRunScenario read;
    // The run's own reader returns a value when it refuses the file, so has_value() must agree
    // with a set-up status other than 0. This holds the two readers to the same verdict on the
    // same bytes.
    EXPECT_EQ(ReadAgxScenarioForRun(w, "t.agx", "t.agx", 2, read).has_value(), c.status != 0) << c.name;
  }
}

// A version line without a number is not an old-style file: its number is missing.
TEST(AgxSetup, AVersionLineWithoutANumberIsNamedSo) {
  // Version x10 holds digits but does not start with a number, so it counts as having none.
  // Version 1 does hold one and gets the old-style message instead.
  for (const char* line : {"Version", "Version 1", "Version x10"}) {
    SetupRun s(replaced(kAgx, "Version 10.00", line));
    int version = -1, status = 0;
    ReadAGXFile(s.ctx, "t.agx", 1, 1, -1, version, status);
    EXPECT_EQ(status, 1) << line;
    EXPECT_EQ(version, 0) << line;
    ASSERT_EQ(s.ui.messages().size(), 1u) << line;
    if (std::string(line) == "Version 1") {
      EXPECT_NE(s.lastMessage().find("before version 7.0"), std::string::npos) << s.lastMessage();
      continue;
    }
    EXPECT_EQ(s.lastMessage(), "The version line (line 3) of AGX file " + s.dir.path() +
                                   "/t.agx holds no version number. Can't continue.")
        << line;
    EXPECT_EQ(s.ui.messages()[0].title, "Reading AGX files");
  }
}

// A number written with a decimal comma, and a ROUTE line that names another route than the
// block due: refused in the first pass that reads the line, naming it; comma lists that hold
// their items and ROUTE lines naming their own route, or none, pass every pass.
TEST(AgxSetup, ADecimalCommaOrAnotherRouteIsRefusedNamingItsLine) {
  // The shared cases carry the place each message must name, so the set-up is held to the same
  // wording as the other users of this list. One message per case shows that the refusal comes in
  // a single pass.
  for (const plat::testing::DecimalCommaCase& c : plat::testing::EveryDecimalCommaCase()) {
    SetupRun s(replaced(kAgx, c.from, c.to));
    EXPECT_EQ(s.allPasses(2), 1) << c.what;
    ASSERT_EQ(s.ui.messages().size(), 1u) << c.what;
    EXPECT_EQ(s.lastMessage(), "The AGX file " + s.dir.path() + "/t.agx cannot be read: " + c.place() +
                                   ". Can't continue.")
        << c.what;
  }
  {  // The reading ends with a number of the last line unread.
    const plat::testing::DecimalCommaCase& c = plat::testing::kLastLineDecimalComma;
    // Needs the inhalation sample and route 1, where a number of the last line is left over. A
    // decimal comma there is met by no further read, so it has to be looked for at the end.
    SetupRun s(replaced(plat::testing::InhalationAgx(), c.from, c.to));
    EXPECT_EQ(s.allPasses(1), 1);
    EXPECT_EQ(s.lastMessage(), "The AGX file " + s.dir.path() + "/t.agx cannot be read: " + c.place() +
                                   ". Can't continue.");
  }
  for (const auto& [from, to] : plat::testing::kCommaListLines) {
    SetupRun s(replaced(kAgx, from, to));
    EXPECT_EQ(s.allPasses(2), 0) << to << ": " << s.lastMessage();
  }
  for (const plat::testing::RouteLineCase& c : plat::testing::kRouteLineCases) {
    SetupRun s(replaced(kAgx, "ROUTE: Dermal", c.line));
    const int status = s.allPasses(2);
    // An empty name marks a ROUTE line that names its own route or none, which must pass.
    // Otherwise the case gives the route that the message has to name.
    if (*c.named == 0) {
      EXPECT_EQ(status, 0) << c.line << ": " << s.lastMessage();
      continue;
    }
    EXPECT_EQ(status, 1) << c.line;
    ASSERT_EQ(s.ui.messages().size(), 1u) << c.line;
    EXPECT_EQ(s.lastMessage(),
              "AGX File t.agx does not have keyword 'ROUTE' in proper location (" + c.place() + "). Can't continue.");
    EXPECT_EQ(s.ui.messages()[0].title, "Reading AGX file");
  }
  SetupRun s(plat::testing::SwappedRouteBlocksAgx());
  EXPECT_EQ(s.read(1, 1, 1), 1);
  EXPECT_EQ(s.lastMessage(), "AGX File t.agx does not have keyword 'ROUTE' in proper location (line 32 names the Oral "
                             "route where the Inhalation route is due). Can't continue.");
}

// A residue row out of place after two lines run together that read right ("30,2"): named as
// it is, at its own line, as every AGX reader names it.
TEST(AgxSetup, ARowOutOfPlaceAfterLinesRunTogetherIsNamedAsItIs) {
  for (const plat::testing::FaultAfterLinesRunTogether& c : plat::testing::kRowCodeAfterLinesRunTogether) {
    SetupRun s(c.text());
    EXPECT_EQ(s.allPasses(2), 1) << c.what;
    ASSERT_EQ(s.ui.messages().size(), 1u) << c.what;
    // Scenario and line come from the case, because joining lines moves the row up in the text
    // while its scenario number stays the same.
    EXPECT_EQ(s.lastMessage(), "In AGX file t.agx at ASSIGN." + std::to_string(c.scenario) +
                                   " the row of residue values is not initiated properly (line " +
                                   std::to_string(c.line) + "). Can't continue.")
        << c.what;
  }
}

// Lines of numbers run together with commas that read right (every 2 to 4 lines of the file
// that pass every pass as the lines apart do), followed by a fault of each kind on a later line
// (a population code or a row code of 99, a keyword misspelled, a count beyond the model, a word
// for a number): the set-up names the fault as it names it in the file whose lines stand apart,
// its line moved up by the lines run together, never the lines run together as a decimal comma.
TEST(AgxSetup, AFaultAfterLinesRunTogetherIsNamedAsInTheFileApart) {
  // The status of every pass over text and the first message.
  const auto passes = [](const std::string& text, std::string& message) {
    SetupRun s(text);
    const int status = s.allPasses(2);
    // Every SetupRun has its own temporary folder. Replacing it with @ makes messages from
    // different runs comparable as text.
    message = s.ui.messages().empty() ? "" : plat::replaceAll(s.ui.messages()[0].text, s.dir.path(), "@");
    return status;
  };
  std::string message;
  std::vector<plat::testing::LinesRunTogether> joins;
  // Collects the joins of 2, 3 and 4 lines that are harmless by themselves: status 0 and no
  // message. A join that is refused on its own could not show how a later fault is named.
  for (int n = 2; n <= 4; ++n)
    for (const plat::testing::LinesRunTogether& j : plat::testing::EveryLinesRunTogether(kAgx, n))
      if (passes(j.text, message) == 0 && message.empty()) joins.push_back(j);
  // The two lower bounds in this test keep it from passing on an empty or nearly empty set, should
  // the shared generators yield fewer texts.
  ASSERT_GT(joins.size(), 40u);
  int files = 0, named = 0;
  for (const plat::testing::FaultInText& f : plat::testing::FaultsOfEachKind(kAgx)) {
    std::string apart;
    // A fault the set-up does not refuse, or refuses without a word, gives no message to compare
    // with and is left out.
    if (passes(f.in(kAgx), apart) == 0 || apart.empty()) continue;
    for (const plat::testing::LinesRunTogether& j : joins) {
      if (j.line + j.lines > f.line) continue;
      ++files;
      // Joining n lines into one removes n - 1 lines, so the fault is placed that many lines
      // higher. The expected text is the message of the file apart with its line numbers moved in
      // the same way.
      EXPECT_NE(passes(f.in(j.text, j.lines - 1), message), 0);
      const std::string expected = plat::testing::WithLinesRunTogether(apart, j.line, j.lines);
      // files has already counted this pair, so files - named is the running number of mismatches.
      // Only the first ten are printed, while the final comparison still fails on any of them.
      if (message == expected) ++named;
      else if (files - named <= 10)
        ADD_FAILURE() << f.what << " after lines " << j.line << " to " << j.line + j.lines - 1 << " run together:\n  "
                      << message << "\nwhere the file apart gives\n  " << expected;
    }
  }
  EXPECT_GT(files, 500);
  EXPECT_EQ(named, files);
}

// A line of numbers holding one item more than its own where the rest reads on without a
// fault for some way: the schedule model line of PA (" 2  2  0  0 ": the PA schedule count
// read from it gives no schedule where the probability gives the side a share) and the last
// hand-to-mouth line, whose extra item the closing lines would take.  The set-up names the
// line and the item as the editor does, not the side's missing schedules.
TEST(AgxSetup, ALineHoldingOneItemTooManyIsNamedWhereTheReadingGoesOutOfStep) {
  {
    SetupRun s(replaced(kAgx, "PA\r\n .5 \r\n 2  2  0 \r\n", "PA\r\n .5 \r\n 2  2  0  0 \r\n"));
    EXPECT_EQ(s.allPasses(2), 1);
    ASSERT_EQ(s.ui.messages().size(), 1u);
    EXPECT_EQ(s.lastMessage(), "File t.agx: code DAYS is missing or out of place (line 20; item 4 of line 19, read "
                               "as the PA schedule count, gives 0 schedules).");
  }
  {
    SetupRun s(replaced(kAgx, " 6  0  3 \r\n", " 6  0  3  0 \r\n"));
    EXPECT_EQ(s.allPasses(2), 1);
    ASSERT_EQ(s.ui.messages().size(), 1u);
    EXPECT_EQ(s.lastMessage(), "The AGX file " + s.dir.path() +
                                   "/t.agx cannot be read: line 59, ORAL: more items than the layout gives "
                                   "the hand-to-mouth line (6  0  3  0). Can't continue.");
  }
  {  // The count alone on its line that gives no schedule is the rule's, as before.
    // The contrast to the first block: here the 0 stands on its own line as a real count, so the
    // message is about the missing schedules and not about an item too many.
    SetupRun s(replaced(kAgx, "PA\r\n .5 \r\n 2  2  0 \r\n 1 \r\n 1  3  1  0 \r\n 5  7 \r\n",
                        "PA\r\n .5 \r\n 2  2  0 \r\n 0 \r\n"));
    EXPECT_EQ(s.allPasses(2), 1);
    EXPECT_NE(s.lastMessage().find("There are no professional scenarios but probability of prof app > 0"),
              std::string::npos)
        << s.lastMessage();
  }
}

// The scenario editor held against the run check: every refusal of the run check on a copy of
// kDermalAgx (made to open in the editor without a word: a national household percentage of
// 0, each residue scenario serving every schedule of its set) is one that the editor's Open
// refuses too (the file is not opened), or names as it opens the file as it stands: as what an
// analysis refuses (a save refuses it until it is corrected), as a value its windows cannot
// hold (a save writes another), or as a library it cannot load.  The libraries hold records
// 1 to 20 of each kind.
TEST(AgxSetup, EveryRefusalIsRefusedOrNamedByTheEditorsOpen) {
  // Records 1 to 20 cover the record numbers the sample uses, so a case that passes or fails does
  // so because of its own edit. Record 30, used by the last case, lies beyond them.
  std::string contact = "CONTACTSUBSET\r\n", residue = "RESIDUESUBSET\r\n";
  for (int i = 1; i <= 20; ++i) {
    const std::string record = std::to_string(i) + ",0,1.5,\"Record " + std::to_string(i) + "\",\"g\",\"s\",0\r\n";
    contact += record;
    residue += record;
  }
  // These three edits make the sample one that the editor opens without a message. A case could
  // otherwise be named by the editor for a reason that has nothing to do with its edit.
  std::string base = replaced(kAgx, " 10  1  2  3 ", " 0  1  2  3 ");
  // The list " 1  -1 " is one entry, and -1 stands for every schedule of the set, in place of
  // naming schedules 1 and 2. The next edit does the same for the professional schedules of
  // scenario 2.
  base = replaced(base, "ASSIGN.1\r\n 3 \r\n 2  1  2 ", "ASSIGN.1\r\n 3 \r\n 1  -1 ");
  base = replaced(base, "ASSIGN.2\r\n 4 \r\n 0 \r\n 1  1 ", "ASSIGN.2\r\n 4 \r\n 0 \r\n 1  -1 ");
  // What the editor must do with a file the run check refuses: not open it, open it and name the
  // refusal, open it and name values its windows cannot hold, or open it and name the library it
  // could not find.
  enum class Editor { Refuses, NamesRefusal, NamesUnheld, NamesLibrary };
  struct Case {
    const char* refusal;
    std::vector<std::pair<std::string, std::string>> edits;
    Editor editor;
  };
  // These are the texts as they stand in base after the edits above, not as in kAgx. The cases
  // edit base, so a change to the edits above must be repeated here.
  const std::string saSet = "SA\r\n .5 \r\n 1  2  0 \r\n 2 \r\n 1  3  .6  0 \r\n 2  4  .4  1 \r\nMonthly\r\n";
  const std::string saList = "ASSIGN.1\r\n 3 \r\n 1  -1 ", paList = "ASSIGN.2\r\n 4 \r\n 0 \r\n 1  -1 ";
  // Many cases go just past a rule: follow-on intervals 300 and 145 add up to 445, week 60 lies
  // beyond 52, and a first share of 1 leaves the second schedule nothing to be drawn from. A new
  // case needs an edit that matches base and the editor's expected response.
  const Case cases[] = {
      {"no START line", {{"START\r\n", "BEGIN\r\n"}}, Editor::Refuses},
      {"version below 7", {{"Version 10.00", "Version 6.5"}}, Editor::Refuses},
      {"version line without a number", {{"Version 10.00", "Version x"}}, Editor::Refuses},
      {"SA keyword", {{"SA\r\n .5", "XA\r\n .5"}}, Editor::Refuses},
      {"self-application probability above 1", {{"SA\r\n .5 ", "SA\r\n 1.5 "}}, Editor::Refuses},
      {"text where a number is due", {{" 30 ", " thirty "}}, Editor::Refuses},
      {"schedule number beyond 20", {{" 2  4  .4  1 ", " 21  4  .4  1 "}}, Editor::Refuses},
      {"regular interval of 0 weeks", {{" 1  3  .6  0 ", " 1  0  .6  0 "}}, Editor::NamesUnheld},
      {"regular interval below 0", {{" 1  3  .6  0 ", " 1  -3  .6  0 "}}, Editor::Refuses},
      {"seasonal schedule of 53 applications", {{" 1  3  1  0 \r\n 5  7 ", " 1  53  1  0 \r\n 5  7 "}},
       Editor::Refuses},
      {"no self-application schedule", {{saSet, "SA\r\n .5 \r\n 1  2  0 \r\n 0 \r\n"}}, Editor::NamesRefusal},
      {"PA keyword", {{"PA\r\n .5", "XA\r\n .5"}}, Editor::Refuses},
      {"DAYS keyword", {{"DAYS", "DAY"}}, Editor::Refuses},
      {"WEEKS.SA keyword", {{"WEEKS.SA", "WEEKS.XX"}}, Editor::Refuses},
      {"WEEKS.PA keyword", {{"WEEKS.PA", "WEEKS"}}, Editor::Refuses},
      {"OCCEXPOS keyword", {{"OCCEXPOS", "OCCEXPO"}}, Editor::Refuses},
      {"ROUTE keyword", {{"ROUTE: Dermal", "RUTE: Dermal"}}, Editor::Refuses},
      {"ROUTE line naming another route", {{"ROUTE: Dermal", "ROUTE: Oral"}}, Editor::Refuses},
      {"contact library without a name", {{"\"c.scn\"", "\"\""}}, Editor::NamesRefusal},
      {"residue library without a name", {{"\"r.srs\"", "\"\""}}, Editor::NamesRefusal},
      {"contact library missing", {{"\"c.scn\"", "\"gone.scn\""}}, Editor::NamesLibrary},
      {"CONTACT keyword", {{"CONTACT", "CONTACTS"}}, Editor::Refuses},
      {"contact population code", {{" 6  4 \r\n 5 \r\n", " 5  4 \r\n 5 \r\n"}}, Editor::Refuses},
      {"41 residue scenarios", {{" 2 \r\nASSIGN.1", " 41 \r\nASSIGN.1"}}, Editor::Refuses},
      {"ASSIGN number", {{"ASSIGN.2", "ASSIGN.3"}}, Editor::Refuses},
      {"scenario type 5", {{"ASSIGN.2\r\n 4 ", "ASSIGN.2\r\n 5 "}}, Editor::Refuses},
      {"no through days", {{" 2  0  7 \r\n 1  8  9", " 0 \r\n 1 "}}, Editor::NamesRefusal},
      {"102 through days", {{" 2  0  7 ", " 102  0  7 "}}, Editor::Refuses},
      {"residue row code", {{" 1  8  9 ", " 2  8  9 "}}, Editor::Refuses},
      {"ORAL keyword", {{"ORAL", "Oral"}}, Editor::Refuses},
      {"ORAL population code", {{" 6  0  3 ", " 5  0  3 "}}, Editor::Refuses},
      {"decimal comma", {{"SA\r\n .5 ", "SA\r\n 0,5 "}}, Editor::Refuses},
      {"household percent below 0", {{" 0  1  2  3 ", " 0  -1  2  3 "}}, Editor::NamesRefusal},
      {"hand-to-mouth percent below 0", {{" 1  10  0 ", " 1  -10  0 "}}, Editor::NamesRefusal},
      {"regular schedules counted in days", {{"SA\r\n .5 \r\n 1  2  0 ", "SA\r\n .5 \r\n 1  1  0 "}},
       Editor::NamesRefusal},
      {"follow-on intervals beyond the year", {{" 5  7 ", " 300  145 "}}, Editor::NamesRefusal},
      {"a schedule given twice", {{" 2  4  .4  1 ", " 1  4  .4  1 "}}, Editor::NamesRefusal},
      {"a schedule never drawn", {{" 1  3  .6  0 ", " 1  3  1  0 "}}, Editor::NamesRefusal},
      {"first-application weeks beyond the year", {{"WEEKS.PA\r\n 0 ", "WEEKS.PA\r\n 1 \r\n 60  1 "}},
       Editor::NamesRefusal},
      {"contact periods not rising",
       {{" 1  52 \r\n 1  3 \r\n 6  4 \r\n 5 \r\n", " 2  30  20 \r\n 1  3  3 \r\n 6  4  4 \r\n 5 \r\n 5 \r\n"}},
       Editor::NamesRefusal},
      {"through days not rising", {{" 2  0  7 ", " 2  7  0 "}}, Editor::NamesRefusal},
      {"persistence beyond a year", {{" 30 \r\n 2 \r\n 2  0  7", " 400 \r\n 2 \r\n 2  0  7"}}, Editor::NamesRefusal},
      {"every schedule listed second", {{saList, "ASSIGN.1\r\n 3 \r\n 2  1  -1 "}}, Editor::NamesRefusal},
      {"a schedule served by no scenario", {{saList, "ASSIGN.1\r\n 3 \r\n 1  1 "}}, Editor::NamesRefusal},
      {"a schedule served twice", {{"ASSIGN.2\r\n 4 \r\n 0 ", "ASSIGN.2\r\n 4 \r\n 1  1 "}}, Editor::NamesRefusal},
      {"a record below 0", {{" 1  3 \r\n 6  4", " 1  -3 \r\n 6  4"}}, Editor::NamesRefusal},
      {"a record beyond the libraries", {{" 1  3 \r\n 6  4", " 1  30 \r\n 6  4"}}, Editor::NamesRefusal},
  };
  // The libraries are written before the file is opened, since the editor looks for them while
  // opening. Without them every case would also report a missing library.
  const auto openInTheEditor = [&](const std::string& agx, skedit10test::Main& m) {
    m.dir.write("c.scn", contact);
    m.dir.write("r.srs", residue);
    m.open(m.dir.write("t.agx", agx));
  };
  {
    // The control for the whole list: the unedited base passes the run check and opens in the
    // editor without a message. If this fails, the results of the cases below say nothing.
    SetupRun s(base, contact, residue);
    ASSERT_EQ(s.allPasses(2), 0) << s.lastMessage();
    skedit10test::Main m;
    openInTheEditor(base, m);
    ASSERT_EQ(m.st.Session.FileOpen, 1);
    ASSERT_TRUE(m.ui.messages().empty()) << m.ui.messages().front().text;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    std::string agx = base;
    for (const auto& [from, to] : c.edits) agx = replaced(agx, from, to);
    SetupRun s(agx, contact, residue);
    // Keeps the list to true refusals: an edit that the run check lets through fails here,
    // whatever the editor says about it.
    EXPECT_NE(s.allPasses(2), 0) << "the run check reads it";

    skedit10test::Main m;
    openInTheEditor(agx, m);
    // Refuses is the one outcome that leaves no file open. The other three must open it as it
    // stands and still say something, which the switch checks by a part of the text.
    EXPECT_EQ(m.st.Session.FileOpen, c.editor == Editor::Refuses ? 0 : 1);
    const std::vector<std::string> texts = testing::messageTexts(m.ui);
    const auto says = [&](const std::string& part) {
      return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
    };
    switch (c.editor) {
      case Editor::Refuses: EXPECT_TRUE(says(" is not a valid AGX file.")); break;
      case Editor::NamesRefusal: EXPECT_TRUE(says(" holds what an analysis (Tolvane) refuses:")); break;
      case Editor::NamesUnheld: EXPECT_TRUE(says(" holds values that the editor's windows cannot hold")); break;
      case Editor::NamesLibrary: EXPECT_TRUE(says("Can't find contact library file 'gone.scn'")); break;
    }
  }
}

// A side the self-application probability gives a share of the applications, with no
// schedule: the run check refuses it in the run's words, naming the file as listed.
TEST(AgxSetup, ASideWithAShareAndNoScheduleIsRefusedAsTheRunRefusesIt) {
  struct Case {
    const char* side;
    std::string from, to, text;
    plat::Icon icon;
  };
  // Each edit sets the count to 0 and removes the schedules themselves, so the file stays in step
  // and the missing share rule is what is met. The two texts differ in their closing full stop and
  // in their icon, and both are compared exactly.
  const Case cases[] = {
      {"self application", " 1  2  0 \r\n 2 \r\n 1  3  .6  0 \r\n 2  4  .4  1 \r\nMonthly\r\n", " 1  2  0 \r\n 0 \r\n",
       "There are no self application scenarios but probability of self app > 0 in file t.agx. Can't continue",
       plat::Icon::Information},
      {"professional application", " 2  2  0 \r\n 1 \r\n 1  3  1  0 \r\n 5  7 \r\n", " 2  2  0 \r\n 0 \r\n",
       "There are no professional scenarios but probability of prof app > 0 in file t.agx. Can't continue.",
       plat::Icon::Critical},
  };
  for (const Case& c : cases) {
    SetupRun s(replaced(kAgx, c.from, c.to));
    EXPECT_EQ(s.allPasses(2), 1) << c.side;
    ASSERT_EQ(s.ui.messages().size(), 1u) << c.side;
    EXPECT_EQ(s.lastMessage(), c.text);
    EXPECT_EQ(s.ui.messages()[0].title, "Tolvane computational module");
    EXPECT_EQ(s.ui.messages()[0].icon, c.icon);
  }
}

TEST(AgxSetup, RefusesWhatWouldBreakItsTablesNamingTheFile) {
  struct Case {
    std::string name, from, to, part;
  };
  // An empty part is found in any text, so the case that ends inside a block is checked only for
  // its status, its single message and the file's path.
  const std::vector<Case> cases = {
      {"interval 0", " 1  3  .6  0 ", " 1  0  .6  0 ", "a regular interval of 0 weeks"},
      {"text", " 30 \r\n 2 \r\n 2  0  7", " thirty \r\n 2 \r\n 2  0  7", "maximum persistence is not a number"},
      {"schedule 21", " 2  4  .4  1 ", " 21  4  40  1 ", "schedule number beyond the limits"},
      {"no day entries", " 2  0  7 \r\n 1  8  9", " 0 \r\n 1 ", "through-day entries beyond the limits"},
      {"102 day entries", " 2  0  7 \r\n", " 102 \r\n", "through-day entries beyond the limits"},
      {"ends in a block", "ASSIGN.2\r\n 4 \r\n 0 ", "ASSIGN.2\r\n 4 \r\n", ""},
      {"type 5 scenario", "ASSIGN.2\r\n 4 ", "ASSIGN.2\r\n 5 ", "the scenario type 5 is neither 3 nor 4"},
  };
  for (const Case& c : cases) {
    std::string agx = replaced(kAgx, c.from, c.to);
    // The type line of scenario 2 ends 15 characters after the start of ASSIGN.2, and the 16th is
    // the carriage return after it. The text so stops where the schedule lists of that scenario
    // are due.
    if (c.name == "ends in a block") agx = agx.substr(0, agx.find("ASSIGN.2\r\n 4 \r\n") + 16);
    SetupRun s(agx);
    EXPECT_EQ(s.allPasses(2), 1) << c.name;
    ASSERT_EQ(s.ui.messages().size(), 1u) << c.name;
    EXPECT_NE(s.lastMessage().find(s.dir.path() + "/t.agx"), std::string::npos) << s.lastMessage();
    EXPECT_NE(s.lastMessage().find(c.part), std::string::npos) << s.lastMessage();
  }
}

TEST(AgxSetup, TheFormatPassReadsOnlyWhatItNeeds) {
  // Without the dermal route: up to the contact unit flags.
  const std::string head = kAgx.substr(0, kAgx.find(" 1  0  0  0  0  1 \r\nSA"));
  {
    SetupRun s(replaced(head, " 0  1  0 \r\n 0  1  0 ", " 1  0  1 \r\n 1  0  0 "));
    EXPECT_EQ(s.read(1, 1, -1), 0) << s.lastMessage();
    // The array is indexed by route number and entry 0 is not a route. The flags 1 0 1 thus give
    // entries 1 and 3.
    EXPECT_EQ(s.tables.g_RouteIncluded, (std::array<int, 4>{0, 1, 0, 1}));
    EXPECT_EQ(s.tables.rows[1].g_HouseholdPct[9], 9);
    EXPECT_EQ(s.tables.rows[1].g_Treatment, "Turf");
  }
  // With it: on to the first population with hand-to-mouth transfer.
  {
    // The text ends before the line of population 6. The line of population 1, " 1  10  0 ",
    // already has a percentage of 10, so the pass can set its flag and stop there.
    SetupRun s(kAgx.substr(0, kAgx.find(" 6  0  3 ")));
    EXPECT_EQ(s.read(1, 1, -1), 0) << s.lastMessage();
    EXPECT_EQ(s.tables.rows[1].g_HtMUsed, 1);
  }
  {
    // With the percentage of population 1 at 0 the pass must go on to population 6, whose line " 6
    // 0  3 " has no percentage but a contact index of 3. Either value counts as use.
    SetupRun s(replaced(kAgx, " 1  10  0 ", " 1  0  0 "));
    EXPECT_EQ(s.read(1, 1, -1), 0);
    EXPECT_EQ(s.tables.rows[1].g_HtMUsed, 1) << "population 6 has a contact index";
    // Both lines now hold zeros after the population code, so the flag stays 0.
    SetupRun none(replaced(replaced(kAgx, " 1  10  0 ", " 1  0  0 "), " 6  0  3 ", " 6  0  0 "));
    EXPECT_EQ(none.read(1, 1, -1), 0);
    EXPECT_EQ(none.tables.rows[1].g_HtMUsed, 0);
  }
  // No route at all: read up to OCCEXPOS.
  {
    // With both flag lines at zero there is no route to read, so the text may end before ROUTE.
    // Route 0 is passed for the same reason.
    SetupRun s(replaced(kAgx.substr(0, kAgx.find("ROUTE:")), " 0  1  0 \r\n 0  1  0 ", " 0  0  0 \r\n 0  0  0 "));
    EXPECT_EQ(s.read(1, 1, 0), 0) << s.lastMessage();
  }
  // SA probability 0: no SA items, no SA day line; 1: no PA items, no PA day line.
  {
    // At a probability of 0 the SA part is its value alone: model line, count and schedules are
    // gone. The first day line goes as well, leaving 7 day values after DAYS in place of 14.
    std::string agx = replaced(kAgx, "SA\r\n .5 \r\n 1  2  0 \r\n 2 \r\n 1  3  .6  0 \r\n 2  4  .4  1 \r\nMonthly\r\n",
                               "SA\r\n 0 \r\n");
    agx = replaced(agx, "DAYS\r\n 1  0  0  0  0  0  0 \r\n", "DAYS\r\n");
    SetupRun s(agx);
    EXPECT_EQ(s.allPasses(2), 0) << s.lastMessage();
    // The mirror case: at 1 the SA part stays whole, the PA part shrinks to its value and the
    // second day line is dropped.
    agx = replaced(kAgx, "SA\r\n .5 ", "SA\r\n 1 ");
    agx = replaced(agx, "PA\r\n .5 \r\n 2  2  0 \r\n 1 \r\n 1  3  1  0 \r\n 5  7 \r\n", "PA\r\n 0 \r\n");
    agx = replaced(agx, " 0  .5  .5  0  0  0  0 \r\n", "");
    SetupRun t(agx);
    EXPECT_EQ(t.allPasses(2), 0) << t.lastMessage();
  }
}

TEST(AgxSetup, ExtentAndStoringPassesFillTheRowsRoute) {
  SetupRun s;
  ASSERT_EQ(s.read(1, 1, -1), 0);
  ASSERT_EQ(s.read(1, 1, 2), 0) << s.lastMessage();
  // A reference, so the checks below see each change that later passes or the test itself make to
  // the extents.
  const AgxExtents& x = s.extents;
  // Schedule 1 repeats every 3 weeks: 52 / 3 is 17.3, hence 18 applications. Schedule 2 repeats
  // every 4 weeks: 52 / 4 = 13. The larger of the two becomes the extent checked next.
  EXPECT_EQ(s.tables.rows[1].schedules[kScheduleSA].g_AppsPerYear[1], 18) << "52 / 3 rounded up";
  EXPECT_EQ(s.tables.rows[1].schedules[kScheduleSA].g_AppsPerYear[2], 13);
  EXPECT_EQ(x.g_MaxSAApps, 18);
  EXPECT_EQ(x.g_MaxSAScheduleNo, 2);
  EXPECT_EQ(x.g_MaxPAApps, 3);
  EXPECT_EQ(x.g_MaxContactPeriods, 1);
  EXPECT_EQ(x.g_MaxScenarios, 2);
  EXPECT_EQ(x.g_MaxFirstWeekRows, 1);
  EXPECT_EQ(x.g_MaxHtMParams, 3);
  EXPECT_EQ(x.g_DegradationInUse, 1);
  EXPECT_EQ(x.g_MaxCumulativeTables, 3) << "contact tables 1..2 + residue table 1";
  // Counters are only raised.
  s.extents.g_MaxSAApps = 30;
  ASSERT_EQ(s.read(1, 1, 2), 0);
  EXPECT_EQ(x.g_MaxSAApps, 30);
  // Put back before sizing, so that the tables are made for what this file needs.
  s.extents.g_MaxSAApps = 18;

  s.tables.sizeFromExtents(x);
  s.libraries.sizeFromExtents(x);
  s.libraries.g_ConstantRefCount = 0;
  ASSERT_EQ(s.read(1, 0, 2), 0) << s.lastMessage();
  const AgxScenarioRow& r = s.tables.rows[1];
  // The same field held 18 after the extent pass. The storing pass writes the interval of 3 weeks
  // back over the derived count, so its meaning depends on which pass ran last.
  EXPECT_EQ(r.schedules[kScheduleSA].g_AppsPerYear[1], 3) << "the interval as written";
  // Shares are stored as running sums: .6 for schedule 1, then .6 + .4 = 1 for schedule 2.
  EXPECT_FLOAT_EQ(r.schedules[kScheduleSA].g_ScheduleCumPct[2], 1);
  // The professional schedule has 3 applications and the follow-on intervals 5 and 7. They belong
  // to applications 2 and 3, so the last stands at index 3.
  EXPECT_EQ(r.schedules[kSchedulePA].g_FollowOnInterval[1][3], 7);
  // The professional day values are 0, .5, .5 and then zeros, so the running sum reaches 1 on day
  // 3.
  EXPECT_FLOAT_EQ(r.schedules[kSchedulePA].g_DayCumPct[3], 1);
  EXPECT_EQ(r.g_ContactLibraryPath, "c.scn");
  EXPECT_EQ(r.g_ContactPeriodCount[1], 1);
  EXPECT_EQ(r.g_ContactIndex[1][6][1], 4);
  EXPECT_EQ(r.g_ApplicatorContactIndex[1][1], 5);
  EXPECT_EQ(r.g_ScenarioType[2], 4);
  EXPECT_EQ(r.g_ScenarioPAList[2][1], 1);
  EXPECT_EQ(r.g_MaxPersistence[1], 30);
  // The row " 1  8  9 " starts with its row code. The residue indexes follow it, so entry 2 is 9,
  // in step with through day 7.
  EXPECT_EQ(r.g_ScenarioResidueIndex[1][2], 9);
  EXPECT_FLOAT_EQ(r.g_DegradationParameter[2], 14.5f);
  EXPECT_EQ(s.tables.scratch.g_ThruDay[1][2], 7);
  EXPECT_EQ(s.tables.scratch.g_FirstWeekThru[kScheduleSA][1], 52);
  // The larger of the two scenarios' values, 30 and 20.
  EXPECT_EQ(x.g_MaxPersistenceAll, 30);
}

TEST(AgxSetup, ARouteThatIsNotTheRowsIsReadThroughAndNotStored) {
  // Inhalation and dermal; the inhalation block holds a wrong population code, which only
  // its own row checks, and a syntax fault, which every row meets.
  const std::string inhalation =
      "ROUTE: Inhalation\r\n\"c.scn\"\r\n\"r.srs\"\r\nCONTACT\r\n 0 \r\n 1  52 \r\n 1  7 \r\n 2  8 \r\n 6 \r\n 0 \r\n";
  // Both routes are flagged, so two blocks are due in route order, with the inhalation block put
  // in front of the dermal one.
  std::string agx = replaced(kAgx, " 0  1  0 \r\n 0  1  0 ", " 1  1  0 \r\n 1  1  0 ");
  agx = replaced(agx, "ROUTE: Dermal", inhalation + "ROUTE: Dermal");
  SetupRun s(agx);
  EXPECT_EQ(s.allPasses(2), 0) << s.lastMessage();
  // The dermal line for population 1 is " 1  3 " and the inhalation line " 1  7 ". A 7 here would
  // mean that the block of the other route had been stored.
  EXPECT_EQ(s.tables.rows[1].g_ContactIndex[1][1][1], 3) << "the dermal route's index, not the inhalation one";
  EXPECT_EQ(s.tables.rows[1].g_ContactUnitCode, 1);
  // The same file read for route 1 is refused: populations 1 and 6 are flagged, so code 6 is due
  // where the block has " 2  8 ".
  SetupRun inhal(agx);
  EXPECT_EQ(inhal.allPasses(1), 1);
  EXPECT_NE(inhal.lastMessage().find("at ASSIGN.0 the population code"), std::string::npos);

  // The x takes the place of a number in the inhalation block. The block has to be read through to
  // reach the dermal one, so the dermal row meets it too.
  SetupRun broken(replaced(agx, "CONTACT\r\n 0 \r\n 1  52 \r\n 1  7", "CONTACT\r\n 0 \r\n 1  52 \r\n 1  x"));
  EXPECT_EQ(broken.allPasses(2), 1);
  EXPECT_NE(broken.lastMessage().find("cannot be read"), std::string::npos) << broken.lastMessage();
}

TEST(AgxSetup, ScenarioNumbersAreTheTwoCharactersAfterAssign) {
  // Builds twelve scenarios of type 4. The first serves every schedule of both sets through the
  // entry -1; the others have empty lists, so that no schedule is served twice.
  std::string scenarios = " 12 \r\n";
  for (int n = 1; n <= 12; ++n)
    scenarios += "ASSIGN." + std::to_string(n) + "\r\n 4 \r\n" + (n == 1 ? " 1 -1 \r\n 1 -1 " : " 0 \r\n 0 ") +
                 "\r\n 5 \r\n 2 \r\n 1  5  1  3 \r\n";
  SetupRun s(replaced(kAgx,
                   " 2 \r\nASSIGN.1\r\n 3 \r\n 2  1  2 \r\n 0 \r\n 30 \r\n 2 \r\n 2  0  7 \r\n 1  8  9 \r\n"
                   "ASSIGN.2\r\n 4 \r\n 0 \r\n 1  1 \r\n 20 \r\n 2 \r\n 1  5  1  14.5 \r\n",
                   scenarios));
  EXPECT_EQ(s.allPasses(2), 0) << s.lastMessage();
  // Twelve scenarios can be read only if ASSIGN.10 to ASSIGN.12 are matched on both digits, while
  // ASSIGN.1 to ASSIGN.9 have a single one.
  EXPECT_EQ(s.extents.g_MaxScenarios, 12);
  EXPECT_EQ(s.tables.rows[1].g_ScenarioType[12], 4);
}

// ---- the loaders

struct LoaderCase {
  std::string name;
  std::string contact, residue;  // replacements in the libraries: "from|to" ("" none)
  int status;
  std::string message;           // part of the one message ("" none)
  // Runs after the status and message checks, also for a refused library. A case uses it as well
  // when the whole message must match, since the folder in it is known only at run time.
  std::function<void(const SetupRun&)> check;
};
void PrintTo(const LoaderCase& c, std::ostream* os) { *os << c.name; }

// Splits at the first bar, so the text to be replaced cannot itself hold one. An empty change
// returns the library as it is.
std::string edit(const std::string& text, const std::string& change) {
  if (change.empty()) return text;
  const auto bar = change.find('|');
  // A lone + before the bar appends. Both sample libraries end with a line break, so the added
  // text starts a line of its own.
  if (change.substr(0, bar) == "+") return text + change.substr(bar + 1);
  return replaced(text, change.substr(0, bar), change.substr(bar + 1));
}

class Loaders : public ::testing::TestWithParam<LoaderCase> {};

TEST_P(Loaders, CheckAndStoreTheLibraries) {
  const LoaderCase& c = GetParam();
  SetupRun s(kAgx, edit(kContactLibrary, c.contact), edit(kResidueLibrary, c.residue));
  EXPECT_EQ(s.allPasses(2), c.status) << s.lastMessage();
  // An empty expected text means no message at all, so a case that passes with a warning would
  // fail here.
  if (c.message.empty()) {
    EXPECT_TRUE(s.ui.messages().empty()) << s.lastMessage();
  } else {
    ASSERT_EQ(s.ui.messages().size(), 1u);
    EXPECT_NE(s.lastMessage().find(c.message), std::string::npos) << s.lastMessage();
  }
  if (c.check) c.check(s);
}

// Row 1 is the row allPasses reads into.
const LibraryRowTables& lib(const SetupRun& s) { return s.libraries.rows[1]; }

INSTANTIATE_TEST_SUITE_P(
    Records, Loaders,
    ::testing::Values(
        LoaderCase{"BothLibrariesStored", "", "", 0, "",
                   [](const SetupRun& s) {
                     EXPECT_EQ(lib(s).g_ContactDistType[1], -1) << "type 0 is held as -1";
                     EXPECT_FLOAT_EQ(lib(s).g_ContactDistParam[1][1], .5f);
                     // Record 9 is written 9,3,1,2,3: type 3 with the parameters 1, 2 and 3, so
                     // the type and the third parameter are both 3.
                     EXPECT_EQ(lib(s).g_ResidueDistType[9], 3);
                     EXPECT_FLOAT_EQ(lib(s).g_ResidueDistParam[9][3], 3);
                     // Contact tables keep their numbers, residue tables follow them.
                     EXPECT_FLOAT_EQ(lib(s).g_ContactDistParam[4][1], 2);
                     // The record gives table 1. The highest contact table is 2, so it is stored
                     // as 2 + 1 = 3, which keeps both libraries in one set of cumulative tables
                     // without a clash.
                     EXPECT_FLOAT_EQ(lib(s).g_ResidueDistParam[5][1], 3);
                     EXPECT_EQ(lib(s).g_CumPairCount[3], 2);
                     // The pairs of that table are 0,1 and 1,2. The second item of a pair is the
                     // amount, so pair 2 gives 2.
                     EXPECT_FLOAT_EQ(lib(s).g_CumAmount[3][2], 2);
                     EXPECT_EQ(lib(s).g_NCDFiles, 1);
                     EXPECT_EQ(lib(s).g_CdfName[1], s.dir.path() + "/skin.cdf");
                     EXPECT_EQ(s.libraries.g_ConstantRefCount, 1);
                     // The record number asked for in const.scn, not the number of the residue
                     // record that refers to it.
                     EXPECT_EQ(s.libraries.g_ConstantRefRecord[1], 3);
                     EXPECT_EQ(s.extents.g_ResidueDistParamCount, 3);
                     EXPECT_EQ(s.extents.g_MaxContactIndex, 5);
                     EXPECT_EQ(s.extents.g_MaxResidueIndex, 9);
                   }},
        LoaderCase{"ResidueTypes15And16AreOutOfBounds", "", "+|6,15,1,2,\"x\",\"g\",\"s\",0\r\n", 2,
                   "At index6 in r.srs the distribution type is out of bounds (0-16 only).", nullptr},
        LoaderCase{"ContactType16TakesTwoParameters", "+|6,16,1.5,2.5,\"x\",\"g\",\"s\",0\r\n", "", 0, "",
                   [](const SetupRun& s) { EXPECT_FLOAT_EQ(lib(s).g_ContactDistParam[6][2], 2.5f); }},
        LoaderCase{"MinusOneIsHeldAsMinusOne", "", "+|7,-1,4,\"x\",\"g\",\"s\",0\r\n", 0, "",
                   [](const SetupRun& s) { EXPECT_EQ(lib(s).g_ResidueDistType[7], -1); }},
        LoaderCase{"Index2000IsKept", "", "+|2000,0,4,\"x\",\"g\",\"s\",0\r\n", 0, "",
                   [](const SetupRun& s) { EXPECT_FLOAT_EQ(lib(s).g_ResidueDistParam[2000][1], 4); }},
        LoaderCase{"Index2001IsRefused", "", "+|2001,0,4,\"x\",\"g\",\"s\",0\r\n", 2,
                   "Residue file r.srs is invalid. Last valid Function index number was 2001  Residue library was "
                   "not completely loaded.",
                   nullptr},
        LoaderCase{"ANegativeIndexIsRefused", "", "+|-3,0,4,\"x\",\"g\",\"s\",0\r\n", 2, "All index numbers must be",
                   nullptr},
        LoaderCase{"AMasterLibraryIsNotValid", "", "RESIDUESUBSET|RESIDUEMASTER", 2,
                   "r.srs is not a valid Residue Function Library file.", nullptr},
        LoaderCase{"AKeywordWithATrailingBlankIsNone", "CONTACTSUBSET|CONTACTSUBSET ", "", 2,
                   "c.scn is not a valid Contact Function Library file.", nullptr},
        LoaderCase{"NamesDifferingInCaseCountOnce",
                   "+|6,6,\"SKIN.cdf\",\"x\",\"g\",\"s\",0\r\n7,6,\"other.cdf\",\"x\",\"g\",\"s\",0\r\n", "", 0, "",
                   [](const SetupRun& s) {
                     EXPECT_EQ(lib(s).g_NCDFiles, 2);
                     // For a type 6 record the first parameter holds the number of its file name.
                     // SKIN.cdf is the same name as skin.cdf, number 1, and other.cdf becomes
                     // number 2.
                     EXPECT_FLOAT_EQ(lib(s).g_ContactDistParam[6][1], 1);
                     EXPECT_FLOAT_EQ(lib(s).g_ContactDistParam[7][1], 2);
                   }},
        LoaderCase{"OneConstantReferencePerPair", "+|8,13,\"CONST.SCN\",3,\"c\",\"g\",\"s\",0\r\n",
                   "+|2,13,\"const.scn\",4,\"c\",\"g\",\"s\",0\r\n", 0, "",
                   [](const SetupRun& s) {
                     // Three records refer to a constant library but only two pairs differ.
                     // CONST.SCN with record 3 and const.scn with record 3 are one, and const.scn
                     // with record 4 is the other.
                     EXPECT_EQ(s.libraries.g_ConstantRefCount, 2);
                     EXPECT_FLOAT_EQ(lib(s).g_ContactDistParam[8][1], 1) << "the contact library is loaded first";
                     EXPECT_FLOAT_EQ(lib(s).g_ResidueDistParam[2][1], 2);
                   }},
        LoaderCase{"AMissingConstantLibrary", "", "\"const.scn\",3|\"gone.scn\",3", 2,
                   "At index1 in r.srs distribution type 13 is used with library file", nullptr},
        LoaderCase{"BlankLinesEndAResidueLibraryQuietly", "", "+|\r\n\r\n", 0, "", nullptr},
        LoaderCase{"AnEmptyContactIndexIsIndexZero", "+|\r\n", "", 2,
                   "Contact file c.scn is invalid. Index number must be between 1 and 2000.", nullptr},
        // A library keeps one record a number: of two, the later would take the earlier's
        // place without a word.  Refused naming the file as the disk spells it and the lines.
        LoaderCase{"AResidueIndexGivenTwiceIsRefused", "", "+|9,0,7,\"again\",\"g\",\"s\",0\r\n", 2,
                   "/R.SRS is invalid: it gives record 9 on lines 3 and 6. Each record number may stand only once.  "
                   "Residue library was not completely loaded.",
                   nullptr},
        LoaderCase{"AContactIndexGivenThreeTimesIsRefused",
                   "+|1,0,2,\"again\",\"g\",\"s\",0\r\n4,0,1,\"x\",\"g\",\"s\",0\r\n1,0,3,\"and again\",\"g\",\"s\",0\r\n",
                   "", 2,
                   "Contact file " /* folder */,
                   [](const SetupRun& s) {
                     EXPECT_EQ(s.lastMessage(), "Contact file " + s.dir.path() +
                                                    "/C.SCN is invalid: it gives record 1 on lines 3, 8 and 10; record 4 "
                                                    "on lines 5 and 9. Each record number may stand only once.  Contact "
                                                    "library was not completely loaded.");
                   }},
        LoaderCase{"ATableNumberBelowOne", "4,7,2,3|4,7,0,3", "", 2, "Cumulative table number or pair count",
                   nullptr},
        // A documentation line count that does not match its lines is named where they show
        // it: the next record line where a documentation line is due (too high), a
        // documentation line where the next record is due (too low).  The end of the file
        // inside them names no count: the file was cut.  (Before, one too high took the next
        // record's number for a documentation line and its type for a record number.)
        LoaderCase{"AContactDocumentationCountOneTooHigh", "\"s\",0\r\n3,1|\"s\",3\r\n\"a\"\r\n\"b\"\r\n3,1", "", 2,
                   "/C.SCN is invalid: line 6 holds a record line where documentation line 3 is due: the documentation "
                   "line count 3 of record 1 (line 3) does not match the documentation lines that follow it.  Contact "
                   "library was not completely loaded.",
                   nullptr},
        LoaderCase{"AContactDocumentationCountOneTooLow", "\"s\",0\r\n3,1|\"s\",0\r\n\"a\"\r\n3,1", "", 2,
                   "/C.SCN is invalid: line 4 holds a documentation line where the next record is due: the "
                   "documentation line count 0 of record 1 (line 3) does not match the documentation lines that follow "
                   "it.  Contact library was not completely loaded.",
                   nullptr},
        LoaderCase{"AResidueDocumentationCountOneTooHigh", "", "\"r\",\"g\",\"s\",0\r\n9,|\"r\",\"g\",\"s\",1\r\n9,", 2,
                   "/R.SRS is invalid: line 3 holds a record line where documentation line 1 is due: the documentation "
                   "line count 1 of record 8 (line 2) does not match the documentation lines that follow it.  Residue "
                   "library was not completely loaded.",
                   nullptr},
        LoaderCase{"AResidueDocumentationCountOneTooLow", "", "\"s\",0\r\n9,|\"s\",0\r\n\"a\"\r\n9,", 2,
                   "/R.SRS is invalid: line 3 holds a documentation line where the next record is due: the "
                   "documentation line count 0 of record 8 (line 2) does not match the documentation lines that follow "
                   "it.  Residue library was not completely loaded.",
                   nullptr},
        LoaderCase{"AResidueLibraryCutInsideDocumentation", "", "+|7,0,1,\"x\",\"g\",\"s\",2\r\n\"a\"\r\n", 2,
                   "/R.SRS cannot be read: the file ends at line 8, where documentation line 2 of record 7 is due.  "
                   "Residue library was not completely loaded.",
                   nullptr},
        // A cumulative table's pair count that does not match the pairs its record's line
        // holds is named (0 where pairs follow took the rest of the line for documentation); so
        // is a record line that runs on after its documentation line count.
        LoaderCase{"AContactPairCountOneTooHigh", "4,7,2,3,|4,7,2,4,", "", 2,
                   "/C.SCN is invalid: line 5 holds 3 pairs of record 4: its pair count 4 does not match the pairs "
                   "that follow it.  Contact library was not completely loaded.",
                   nullptr},
        LoaderCase{"AContactPairCountZeroWherePairsFollow", "4,7,2,3,|4,7,2,0,", "", 2,
                   "/C.SCN is invalid: line 5 holds 3 pairs of record 4: its pair count 0 does not match the pairs "
                   "that follow it.  Contact library was not completely loaded.",
                   nullptr},
        LoaderCase{"AResiduePairCountOneTooLow", "", "5,7,1,2,|5,7,1,1,", 2,
                   "/R.SRS is invalid: line 4 holds 2 pairs of record 5: its pair count 1 does not match the pairs "
                   "that follow it.  Residue library was not completely loaded.",
                   nullptr},
        LoaderCase{"ARecordRunningOnAfterItsDocumentationCount", "", "\"r\",\"g\",\"s\",0\r\n9,|\"r\",\"g\",\"s\",0,4\r\n9,", 2,
                   "/R.SRS is invalid: line 2 holds items of record 8 after its documentation line count.  Residue "
                   "library was not completely loaded.",
                   nullptr},
        LoaderCase{"AnUnquotedDocumentationLineIsTaken", "+|6,0,1,\"x\",\"g\",\"s\",1\r\nfive samples\r\n", "", 0, "",
                   nullptr},
        LoaderCase{"ATextWhereANumberIsDue", "", "9,3,1,2,3|9,3,1,two,3", 2, "cannot be read at line 3", nullptr},
        LoaderCase{"TimeKeywordsInAnyCase", "+|6,0,1,\"time@out and TIME@IN\",\"g\",\"s\",0\r\n", "", 0, "",
                   [](const SetupRun& s) {
                     // The set-up reader's own flag: the first time record sets it, later
                     // ones of the same library are tagged.
                     EXPECT_EQ(lib(s).g_ContactTimeTag[3], 0);
                     EXPECT_EQ(lib(s).g_ContactTimeTag[6], 1);
                     EXPECT_EQ(s.libraries.g_TimekeepingInUse, 0) << "the run's flag is the run's";
                   }}),
    [](const ::testing::TestParamInfo<LoaderCase>& i) { return i.param.name; });

// Calls the loader directly, first to count and then to store, as the AGX reader does between its
// passes. These plain tests do not use the parameterised fixture; its cases are listed under
// Records/Loaders.
TEST(Loaders, TagEveryTimeRecordInTheRunsMode) {
  SetupRun s;
  LibraryLoad load{s.libraries, s.extents, "c.scn", s.dir.path() + "/t.agx", s.ctx.agmFolder, s.ui};
  int names = 0, tables = 0, status = 0, check = 0;
  LoadContactLibrary(load, 1, 1, names, tables, status, check);
  // The table count comes back through the argument and has to be in the extents before sizing, or
  // the storing pass would have no room for table 2.
  s.extents.g_MaxCumulativeTables = tables;  // the AGX reader raises it from the loaders' counts
  s.libraries.sizeFromExtents(s.extents);
  // The starting value picks the way of tagging. With -1 the first time record, record 3, is
  // tagged too and the run's flag is set; in the set-up's passes that record stays at 0.
  int mode = -1;
  // Both counts are running totals that the loader adds to, so the storing pass begins again from
  // zero.
  names = tables = 0;
  LoadContactLibrary(load, 1, 0, names, tables, status, mode);
  ASSERT_EQ(status, 0) << s.lastMessage();
  EXPECT_EQ(lib(s).g_ContactTimeTag[3], 1);
  EXPECT_EQ(lib(s).g_RowHasTimeTags, 1);
  EXPECT_EQ(s.libraries.g_TimekeepingInUse, -1);
}

TEST(Loaders, OpenBareNamesInTheAgxFolderAndCountNamesAgainInTheStoringPass) {
  SetupRun s;
  s.dir.write("sub/lib.SCN", kContactLibrary);
  // A name with a folder is opened as given.
  LibraryLoad load{s.libraries, s.extents, s.dir.path() + "/sub/lib.SCN", "elsewhere.agx", "/none/", s.ui};
  int names = 0, tables = 0, status = 0, mode = 0;
  LoadContactLibrary(load, 1, 1, names, tables, status, mode);
  EXPECT_EQ(status, 0) << s.lastMessage();
  EXPECT_EQ(lib(s).g_NCDFiles, 1);
  // A storing pass that meets another number of file names.
  s.extents.g_MaxCumulativeTables = tables;
  s.libraries.sizeFromExtents(s.extents);
  // The counting pass found one file name, skin.cdf. Setting 2 by hand makes the storing pass,
  // which counts again, disagree and refuse with status 1.
  s.libraries.rows[1].g_NCDFiles = 2;
  names = tables = 0;
  LoadContactLibrary(load, 1, 0, names, tables, status, mode);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(s.lastMessage(), "Ncdftest <> g_NCDFiles(t) in Contact Function Library file " + s.dir.path() +
                                 "/sub/lib.SCN. Can't continue.");
  // A missing library names the full name it looked for.
  LibraryLoad bare{s.libraries, s.extents, "nolib.scn", s.dir.path() + "/t.agx", "", s.ui};
  status = 0;
  LoadContactLibrary(bare, 1, 1, names, tables, status, mode);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(s.lastMessage(), "Can't find file " + s.dir.path() + "/nolib.scn");
}

TEST(Loaders, TheRunsLoadersFillTheRunsTablesOfTheRow) {
  SetupRun s;
  // The run's loaders work on libraries and extents that the set-up has already counted and sized,
  // so all passes come first.
  ASSERT_EQ(s.allPasses(2), 0) << s.lastMessage();
  RunLibraryTables run;
  LibraryRunLoaders loaders(s.libraries, s.extents, run, s.ctx.agmFolder, s.ui);
  // Makes run tables for rows 1 and 2, which is why row 3 is refused at the end of this test. The
  // parameter count of 3 comes from the extents.
  loaders.prepare(2);
  EXPECT_EQ(run.g_ResidueDistParamCount, 3);
  int cdf = 0, contactTables = 0, edf = 0, residueTables = 0, status = 0, mode = -1;
  // The contact library goes first: it leaves its table count in contactTables, which the residue
  // loader below takes to number its own tables behind it. mode starts at -1, so record 3 gets its
  // time tag.
  loaders.LoadContactLibrary(s.dir.path() + "/c.scn", 1, cdf, contactTables, status, mode);
  ASSERT_EQ(status, 0) << s.lastMessage();
  loaders.LoadResidueLibrary(s.dir.path() + "/r.srs", 1, edf, residueTables, contactTables, status);
  ASSERT_EQ(status, 0) << s.lastMessage();
  EXPECT_EQ(cdf, 1);
  EXPECT_EQ(run.contactType(1, 1), -1);
  EXPECT_FLOAT_EQ(run.contactParam(1, 1, 1), .5f);
  EXPECT_EQ(run.contactTimeTag(1, 3), 1);
  EXPECT_EQ(run.g_RowHasTimeTags[1], 1);
  EXPECT_EQ(run.residueType(1, 9), 3);
  EXPECT_FLOAT_EQ(run.residueParam(1, 9, 3), 3);
  EXPECT_FLOAT_EQ(run.residueParam(1, 5, 1), 3) << "residue tables follow the contact tables";
  EXPECT_EQ(run.cumulative.pairCount(1, 3), 2);
  EXPECT_FLOAT_EQ(run.cumulative.amount(1, 3, 2), 2);
  EXPECT_EQ(run.residueType(2, 9), 0) << "another row is left alone";
  // A row the run has no tables for is refused without reading.
  status = 0;
  // The file itself is good and loaded for row 1 above, so the status of 1 comes from the row
  // number alone.
  loaders.LoadContactLibrary(s.dir.path() + "/c.scn", 3, cdf, contactTables, status, mode);
  EXPECT_EQ(status, 1);
}

}  // namespace
}  // namespace tolv10
