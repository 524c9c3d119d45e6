// Reading and writing the editor's scenario file: the golden scenario byte for byte, the
// reader's messages and statuses, the refused inputs, Append and its refusals, failed writes.
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "testing/agx_fixture.h"
#include "testing/generated_lawn.h"
#include "testing/temp_dir.h"
#include "skedit10/core/agx_file.h"
#include "skedit10/tests/editor_fixture.h"

namespace {

using plat::testing::TempFolder;
using skedit10test::Editor;
using skedit10test::replaced;

std::string golden() { return TempFolder::readPath(std::string(SKEDIT10_TEST_DATA) + "/golden.agx"); }

// A small current-layout file: Dermal only, populations 1 and 6, one type-3 scenario.
const std::string kSmall =
    "START\r\nVersion 10.00\r\n01-02-2020/03:04:05\r\nTurf\r\n 0 \r\n 0  0  0  0  0  0  0  0  0 \r\n"
    " 0             1             0 \r\n 0             1             0 \r\n 1  0  0  0  0  1 \r\n"
    "SA\r\n .5 \r\n 2  2  0 \r\n 1 \r\n 1  2  1  0 \r\n 4 \r\n"
    "PA\r\n .5 \r\n 1  2  0 \r\n 1 \r\n 1  4  1  0 \r\n"
    "DAYS\r\n 1  0  0  0  0  0  0 \r\n 0  1  0  0  0  0  0 \r\n"
    "WEEKS.SA\r\n 1 \r\n 52  1 \r\nWEEKS.PA\r\n 0 \r\nOCCEXPOS\r\n"
    "ROUTE: Dermal\r\n\"C.SCN\"\r\n\"R.SRS\"\r\nCONTACT\r\n 0 \r\n 1  52 \r\n 1  3 \r\n 6  4 \r\n 5 \r\n"
    " 1 \r\nASSIGN.1\r\n 3 \r\n 1  1 \r\n 1  1 \r\n 30 \r\n 2 \r\n 2  0  7 \r\n 1  8  9 \r\n"
    "ORAL\r\n 1  10  0 \r\n 6  0  3 \r\nChem\r\nComment\r\n";

std::string small(const std::string& from, const std::string& to) { return replaced(kSmall, from, to); }

// An older single-route file up to its week tables (the route code names the route).
std::string older(const std::string& version, int routeCode, const std::string& populations) {
  return "Old documentation\r\nSTART\r\nVersion " + version + "\r\n05-06-1999/10:11:12\r\nTurf\r\n 0 \r\n"
         " 0  0  0  0  0  0  0  0  0 \r\n " + std::to_string(routeCode) + " \r\n 1 \r\n" + populations +
         "\r\nSA\r\n .5 \r\n 1  2  4  0 \r\n 1 \r\n 1  2  1  0 \r\nPA\r\n .5 \r\n 1  2  4  0 \r\n 1 \r\n 1  2  1  0 \r\n"
         "DAYS\r\n 1  0  0  0  0  0  0 \r\n 1  0  0  0  0  0  0 \r\nWEEKS.SA\r\n 0 \r\nWEEKS.PA\r\n 0 \r\n"
         "OCCEXPOS\r\n";
}


const plat::ClockReading kGoldenStamp{2014, 9, 25, 16, 5, 9};

TEST(AgxFile, GoldenScenarioReadsAndWritesBackByteForByte) {
  Editor e;
  const std::string text = golden();
  ASSERT_FALSE(text.empty());
  ASSERT_EQ(e.read(text), 0);
  // The one thing an analysis refuses of the file is named: a schedule that no residue
  // scenario of the inhalation route serves.
  ASSERT_EQ(e.ui.calls().size(), 1u);
  EXPECT_EQ(e.ui.calls()[0].title, "Opening AGX file");
  EXPECT_NE(e.ui.calls()[0].text.find("\r\n\r\nIn the scenario, route 1 (Inhalation), the self-application schedule 3 "
                                      "with the probability .75: "),
            std::string::npos)
      << e.ui.calls()[0].text;
  const agx::AgxScenario& sc = e.st.Scenario;
  EXPECT_EQ(sc.DocLines[2], "  Second line, indented, with a comma");
  EXPECT_EQ(sc.VersionRead, 10.0f);
  EXPECT_EQ(sc.LastSaved, "09-25-2014/16:05:09");
  EXPECT_EQ(sc.HouseholdPercent[1], 12.5f);
  EXPECT_EQ(sc.ScheduleSets[agx::kSA].Schedules[1].ScheduleName, "Spring feed");
  EXPECT_EQ(sc.ScheduleSets[agx::kPA].Schedules[1].FollowOnInterval[3], 20);
  EXPECT_EQ(sc.WeekTables[agx::kPA].WeekCumulativeProbability[2], 0.8f);
  EXPECT_EQ(sc.Routes[2].ContactSets[2].ContactIndex[6][1], 11);
  EXPECT_EQ(sc.Routes[2].ResidueScenarios[2].DegradationDays, 30.0f);
  EXPECT_EQ(sc.Routes[2].ResidueScenarios[2].PaSchedules[1], -1);
  EXPECT_EQ(sc.HandToMouth[3].HtmContactIndex, 15);
  EXPECT_EQ(sc.Comment, "Applied in spring and fall");

  plat::FixedClock clock(kGoldenStamp);
  int error = 0;
  skedit10::WriteAGXScenario(e.st, e.ui, e.path("copy.agx"), error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(e.dir.read("copy.agx"), text);
  EXPECT_EQ(e.st.Session.FileDateText, plat::fileDateText(e.path("copy.agx")));
}

struct MessageCase {
  const char* name;
  std::string text;        // the file
  std::string title;
  std::string message;     // "%" stands for the path; the line where the reading stopped ends it
  plat::Icon icon;
  int status;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class ReaderMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ReaderMessages, ShowTheirTitleTextAndStatus) {
  const MessageCase& c = GetParam();
  Editor e;
  const int status = e.read(c.text);
  EXPECT_EQ(status, c.status);
  const auto messages = e.ui.messages();
  ASSERT_EQ(messages.size(), 1u);
  std::string expected = c.message;
  if (auto at = expected.find('%'); at != std::string::npos) expected.replace(at, 1, e.path());
  EXPECT_EQ(messages[0].title, c.title);
  EXPECT_EQ(messages[0].text, expected);
  EXPECT_EQ(messages[0].icon, c.icon);
  EXPECT_EQ(messages[0].buttons, plat::Buttons::OK);
}

const plat::Icon kNone = plat::Icon::None;

INSTANTIATE_TEST_SUITE_P(
    Agx, ReaderMessages,
    ::testing::Values(
        MessageCase{"Version601", small("Version 10.00", "Version 6.01"), "Reading AGX file",
                    "Sorry, this program no longer supports AGX version 6.01.  Can't continue.",
                    plat::Icon::Information, 1},
        MessageCase{"NoSA", small("\r\nSA\r\n", "\r\nAS\r\n"), "Warning",
                    "File %: code SA is missing or out of place (line 10).", kNone, 1},
        // A keyword mistyped after counts that are right: the line alone.
        MessageCase{"NoPA", small("\r\nPA\r\n", "\r\nP\r\n"), "Warning",
                    "In file % code PA is missing or out of place (line 16).", kNone, 1},
        MessageCase{"NoDays", small("\r\nDAYS\r\n", "\r\nDAY\r\n"), "Warning",
                    "File %: code DAYS is missing or out of place (line 21).", kNone, 1},
        MessageCase{"NoWeeksSA", small("WEEKS.SA", "WEEKS SA"), "Warning",
                    "File %: code WEEKS.SA is missing or out of place (line 24).", kNone, 1},
        MessageCase{"NoWeeksPA", small("WEEKS.PA", "WEEKS.SA"), "Warning",
                    "File %: code WEEKS.PA is missing or out of place (line 27).", kNone, 1},
        MessageCase{"OccexposWithTrailingBlank", small("OCCEXPOS", "OCCEXPOS "), "Warning",
                    "In file % code OCCEXPOS is missing or out of place (line 29).", kNone, 1},
        MessageCase{"NoRoute", small("ROUTE: Dermal", "RUTE: Dermal"), "Warning",
                    "File %: ROUTE keyword missing or out of place (line 30).", kNone, 1},
        MessageCase{"NoContact", small("CONTACT", "CONTACTS"), "Warning",
                    "In file % the CONTACT array is missing or out of place (version 6.0 and higher) (line 33).", kNone, 1},
        MessageCase{"AssignOutOfPlace", small("ASSIGN.1", "ASSIGN.2"), "Warning",
                    "In file % code ASSIGN.1 is missing or out of place (line 40).", kNone, 1},
        MessageCase{"RowCodeNotOne", small(" 1  8  9 ", " 6  8  9 "), "Warning",
                    "In file % at ASSIGN.1 the row of residue values is not ititiated properly (line 47).", kNone, 1},
        MessageCase{"OralInMixedCase", small("ORAL", "Oral"), "Warning",
                    "In file % code ORAL is missing or out of place (line 48).", kNone, 1},
        MessageCase{"OralPopulationCode", small(" 6  0  3 ", " 5  0  3 "), "Warning",
                    "In file % at ORAL the population code is incorrect (line 50).", kNone, 1},
        MessageCase{"ContactPopulationCode", small(" 6  4 ", " 2  4 "), "Warning",
                    "In file % the population code in contact set 1 of the Dermal route is incorrect (line 37).", kNone, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AgxFile, MissingFileIsNamed) {
  Editor e;
  int status = 0;
  skedit10::ReadAGXScenario(e.st, e.ui, e.path("none.agx"), 0, status);
  EXPECT_EQ(status, 1);
  ASSERT_NE(e.ui.lastMessage(), nullptr);
  EXPECT_EQ(e.ui.lastMessage()->title, "Warning");
  EXPECT_EQ(e.ui.lastMessage()->text, "Can't find file " + e.path("none.agx"));
}

// Inputs the layout cannot hold: refused with status 1 and one message naming the file.
TEST(AgxFile, InputBeyondTheModelIsRefused) {
  std::string elevenDocs;
  for (int i = 0; i < 11; ++i) elevenDocs += "doc\r\n";
  struct Case {
    const char* name;
    std::string text;
    const char* detail;  // part of the message
  } cases[] = {
      {"early end", kSmall.substr(0, kSmall.find("ASSIGN.1") + 14), "the file ends before the SA schedule list"},
      {"no START", small("START\r\n", ""), "the file ends without a START line"},
      {"not a number", small(" .5 ", " x5 "), "self-application probability is not a number (x5)"},
      {"eleven documentation lines", elevenDocs + kSmall, "documentation lines beyond the limits of the model (11)"},
      {"slot 21", small(" 1  2  1  0 ", " 21  2  1  0 "), "schedule slot beyond the limits of the model (21)"},
      {"slot 0", small(" 1  2  1  0 ", " 0  2  1  0 "), "schedule slot beyond"},
      {"frequency 53", small(" 1  2  1  0 ", " 1  53  1  0 "), "schedule frequency beyond"},
      {"schedule count 21", small(" 2  2  0 \r\n 1 ", " 2  2  0 \r\n 21 "), "schedule count beyond"},
      {"53 week rows", small("WEEKS.SA\r\n 1 ", "WEEKS.SA\r\n 53 "), "week rows beyond"},
      {"six periods", small(" 1  52 ", " 6  52 "), "contact periods beyond"},
      {"41 scenarios", small(" 1 \r\nASSIGN.1", " 41 \r\nASSIGN.1"), "residue scenarios beyond"},
      {"list of 21", small("ASSIGN.1\r\n 3 \r\n 1  1 ", "ASSIGN.1\r\n 3 \r\n 21  1 "), "SA schedule list beyond"},
      {"102 day entries", small(" 2  0  7 ", " 102  0  7 "), "day entries beyond"},
      {"value beyond 16 bits", small(" 30 ", " 40000 "), "maximum persistence is too large (40000)"},
      {"negative count", small(" 1  52 ", " -1  52 "), "contact periods beyond"},
      {"self application above 1", small(" .5 ", " 1.5 "), "self-application probability beyond"},
  };
  for (const Case& c : cases) {
    Editor e;
    EXPECT_EQ(e.read(c.text), 1) << c.name;
    const auto messages = e.ui.messages();
    ASSERT_EQ(messages.size(), 1u) << c.name;
    EXPECT_EQ(messages[0].title, "Warning") << c.name;
    EXPECT_EQ(messages[0].text.rfind("File " + e.path() + " cannot be read: ", 0), 0u) << c.name;
    EXPECT_NE(messages[0].text.find(c.detail), std::string::npos) << c.name << ": " << messages[0].text;
  }
}

// A number written with a decimal comma, and a ROUTE line that names another route than the
// block due: refused naming the line; comma lists that hold their items and ROUTE lines
// naming their own route, or none, are read.
TEST(AgxFile, ADecimalCommaOrAnotherRouteIsRefusedNamingItsLine) {
  const std::string& agx = plat::testing::kDermalAgx;
  for (const plat::testing::DecimalCommaCase& c : plat::testing::EveryDecimalCommaCase()) {
    Editor e;
    EXPECT_EQ(e.read(replaced(agx, c.from, c.to)), 1) << c.what;
    ASSERT_EQ(e.ui.messages().size(), 1u) << c.what;
    EXPECT_EQ(e.ui.messages()[0].text, "File " + e.path() + " cannot be read: " + c.place() + ".") << c.what;
  }
  {  // The reading ends with a number of the last line unread.
    const plat::testing::DecimalCommaCase& c = plat::testing::kLastLineDecimalComma;
    Editor e;
    EXPECT_EQ(e.read(replaced(plat::testing::InhalationAgx(), c.from, c.to)), 1);
    ASSERT_EQ(e.ui.messages().size(), 1u);
    EXPECT_EQ(e.ui.messages()[0].text, "File " + e.path() + " cannot be read: " + c.place() + ".");
  }
  for (const auto& [from, to] : plat::testing::kCommaListLines) {
    Editor e, sound;
    ASSERT_EQ(e.read(replaced(agx, from, to)), 0) << to << ": " << (e.ui.messages().empty() ? "" : e.ui.messages()[0].text);
    ASSERT_EQ(sound.read(agx), 0);
    EXPECT_TRUE(e.st.Scenario == sound.st.Scenario) << to;
  }
  for (const plat::testing::RouteLineCase& c : plat::testing::kRouteLineCases) {
    Editor e;
    const int status = e.read(replaced(agx, "ROUTE: Dermal", c.line));
    if (*c.named == 0) {
      EXPECT_EQ(status, 0) << c.line;
      EXPECT_TRUE(e.ui.messages().empty()) << c.line;
      continue;
    }
    EXPECT_EQ(status, 1) << c.line;
    ASSERT_EQ(e.ui.messages().size(), 1u) << c.line;
    EXPECT_EQ(e.ui.messages()[0].text,
              "File " + e.path() + ": ROUTE keyword missing or out of place (" + c.place() + ").");
  }
  Editor e;
  EXPECT_EQ(e.read(plat::testing::SwappedRouteBlocksAgx()), 1);
  ASSERT_EQ(e.ui.messages().size(), 1u);
  EXPECT_EQ(e.ui.messages()[0].text, "File " + e.path() + ": ROUTE keyword missing or out of place (line 32 names "
                                     "the Oral route where the Inhalation route is due).");
}

// A residue row out of place after two lines run together that read right ("30,2"): named as
// it is, at its own line, as every AGX reader names it.
TEST(AgxFile, ARowOutOfPlaceAfterLinesRunTogetherIsNamedAsItIs) {
  for (const plat::testing::FaultAfterLinesRunTogether& c : plat::testing::kRowCodeAfterLinesRunTogether) {
    Editor e;
    EXPECT_EQ(e.read(c.text()), 1) << c.what;
    ASSERT_EQ(e.ui.messages().size(), 1u) << c.what;
    EXPECT_EQ(e.ui.messages()[0].text, "In file " + e.path() + " at ASSIGN." + std::to_string(c.scenario) +
                                           " the row of residue values is not ititiated properly (line " +
                                           std::to_string(c.line) + ").")
        << c.what;
  }
}

// Every two lines of numbers of the generated LAWN.AGX run together with commas: Open reads
// each as it reads the file as generated, without a word.
TEST(AgxFile, EveryTwoLinesOfTheSampleScenarioRunTogetherRead) {
  const plat::testing::GeneratedLawn lawn;
  Editor sound;
  sound.st.Session.WorkingFolder = lawn.folder;
  ASSERT_EQ(sound.read(lawn.text), 0);
  const std::vector<plat::testing::LinesRunTogether> joined = plat::testing::EveryTwoLinesRunTogether(lawn.text);
  ASSERT_GT(joined.size(), 40u);
  for (const plat::testing::LinesRunTogether& j : joined) {
    Editor e;
    e.st.Session.WorkingFolder = lawn.folder;
    EXPECT_EQ(e.read(j.text), 0) << "line " << j.line;
    EXPECT_TRUE(e.ui.messages().empty()) << "line " << j.line << ": " << e.ui.messages().front().text;
    EXPECT_TRUE(e.st.Scenario == sound.st.Scenario) << "line " << j.line;
  }
}

// Lines of numbers of the generated LAWN.AGX run together with commas (every 2 to 4 lines that
// read as the lines apart: "1,52,1,8" for a contact set's period line and first population
// line), followed by a fault of each kind on a later line (a population code of 99, a residue
// row that does not begin with 1, a keyword misspelled, a count beyond the model, a word for a
// number): Open names the fault as it names it in the file whose lines stand apart, its line
// moved up by the lines run together, never the lines run together as a decimal comma.
TEST(AgxFile, AFaultAfterLinesRunTogetherIsNamedAsInTheFileApart) {
  const plat::testing::GeneratedLawn lawn;
  Editor e;
  e.st.Session.WorkingFolder = lawn.folder;
  // The status of Open over text (the file named "@") and its first message.
  const auto open = [&e](const std::string& text, std::string& message) {
    e.ui = plat::ScriptedUi{};
    skedit10::ResetScenarioArrays(e.st);
    int status = 0;
    skedit10::ReadAGXText(e.st, e.ui, "@", text, 0, status);
    message = e.ui.messages().empty() ? "" : e.ui.messages()[0].text;
    return status;
  };
  std::string message;
  ASSERT_EQ(open(lawn.text, message), 0) << message;
  const agx::AgxScenario sound = e.st.Scenario;
  std::vector<plat::testing::LinesRunTogether> joins;
  for (int n = 2; n <= 4; ++n)
    for (const plat::testing::LinesRunTogether& j : plat::testing::EveryLinesRunTogether(lawn.text, n))
      if (open(j.text, message) == 0 && message.empty() && e.st.Scenario == sound) joins.push_back(j);
  ASSERT_GT(joins.size(), 100u);
  int files = 0, named = 0;
  for (const plat::testing::FaultInText& f : plat::testing::FaultsOfEachKind(lawn.text)) {
    std::string apart;
    if (open(f.in(lawn.text), apart) == 0 || apart.empty()) continue;
    for (const plat::testing::LinesRunTogether& j : joins) {
      if (j.line + j.lines > f.line) continue;
      ++files;
      EXPECT_EQ(open(f.in(j.text, j.lines - 1), message), 1);
      const std::string expected = plat::testing::WithLinesRunTogether(apart, j.line, j.lines);
      if (message == expected) ++named;
      else if (files - named <= 10)
        ADD_FAILURE() << f.what << " after lines " << j.line << " to " << j.line + j.lines - 1 << " run together:\n  "
                      << message << "\nwhere the file apart gives\n  " << expected;
    }
  }
  EXPECT_GT(files, 3000);
  EXPECT_EQ(named, files);
}

// The last hand-to-mouth line of the generated LAWN.AGX holding one item too many (line 105,
// " 6  0  0  0 "): refused naming the line, where the extra item became the chemical name, the
// name the comment, and Save As lost the comment.
TEST(AgxFile, TheLastLineOfNumbersHoldingOneItemTooManyIsNamed) {
  const plat::testing::GeneratedLawn lawn;
  std::string damaged = lawn.text;
  ASSERT_EQ(damaged.rfind(" 6  0  0 \r\nSample chemical\r\n"), damaged.rfind(" 6  0  0 \r\n"));
  damaged.replace(damaged.rfind(" 6  0  0 \r\n"), 11, " 6  0  0  0 \r\n");
  Editor e;
  e.st.Session.WorkingFolder = lawn.folder;
  EXPECT_EQ(e.read(damaged), 1);
  ASSERT_EQ(e.ui.messages().size(), 1u);
  EXPECT_EQ(e.ui.messages()[0].text, "File " + e.path() + " cannot be read: line 105, route 2, ORAL: more items than "
                                     "the layout gives the hand-to-mouth line (6  0  0  0).");
  EXPECT_EQ(e.ui.messages()[0].title, "Warning");
}

// Every line of the generated LAWN.AGX that holds one number alone, written with a decimal
// comma: Open refuses each, naming its line and the number.
TEST(AgxFile, EveryOneNumberLineOfTheSampleScenarioWithADecimalCommaIsNamed) {
  const plat::testing::GeneratedLawn lawn;
  const std::vector<plat::testing::DecimalCommaLine> lines = plat::testing::OneNumberLinesWithADecimalComma(lawn.text);
  ASSERT_EQ(lines.size(), 25u);
  for (const plat::testing::DecimalCommaLine& d : lines) {
    Editor e;
    e.st.Session.WorkingFolder = lawn.folder;
    EXPECT_EQ(e.read(d.text), 1) << d.number << " on line " << d.line;
    ASSERT_EQ(e.ui.messages().size(), 1u) << d.number << " on line " << d.line;
    EXPECT_EQ(e.ui.messages()[0].text, "File " + e.path() + " cannot be read: " + d.place() + ".");
  }
}

TEST(AgxFile, ReaderEdgeCases) {
  {  // "start" in lower case ends the documentation; " START" is a documentation line.
    Editor e;
    ASSERT_EQ(e.read(" START\r\nfirst\r\nstart\r\n" + kSmall.substr(7)), 0);
    EXPECT_EQ(e.st.Scenario.DocLines[1], " START");
    EXPECT_EQ(e.st.Scenario.DocLines[2], "first");
    EXPECT_EQ(e.st.Scenario.DocLines[3], "");
  }
  {  // 6.04 is version 7, without a message.
    Editor e;
    ASSERT_EQ(e.read(small("Version 10.00", "Version 6.04")), 0);
    EXPECT_EQ(e.st.Scenario.VersionRead, 7.0f);
    EXPECT_TRUE(e.ui.calls().empty());
  }
  {  // Versions below 7 are announced before they are read.
    Editor e;
    e.read(older("6", 2, " 1  0  0  0  0  1 "));
    const auto messages = e.ui.messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].title, "Loading AGX file");
    EXPECT_EQ(messages[0].text,
              "Warning! This is an older AGX file format in which residue values were entered separately by age "
              "group and contact values may have been differentiated by application schedule. \n\r\n\rBe sure "
              "to check the current status of residue and contact values under 'Exposure Scenarios'.");
    EXPECT_EQ(messages[0].icon, plat::Icon::Information);
  }
  {  // OCCEXPOS in lower case is accepted.
    Editor e;
    EXPECT_EQ(e.read(small("OCCEXPOS", "occexpos")), 0);
  }
  {  // A type-5 scenario reads no day entry count: only the row code follows.
    Editor e;
    ASSERT_EQ(e.read(small(" 3 \r\n 1  1 \r\n 1  1 \r\n 30 \r\n 2 \r\n 2  0  7 \r\n 1  8  9 ",
                           " 5 \r\n 1  1 \r\n 1  1 \r\n 30 \r\n 2 \r\n 1 ")),
              0);
    EXPECT_EQ(e.st.Scenario.Routes[2].ResidueScenarios[1].ScenarioType, 5);
    EXPECT_EQ(e.st.Scenario.Routes[2].ResidueScenarios[1].DayEntryCount, 0);
    EXPECT_EQ(e.st.Scenario.HandToMouth[6].HtmContactIndex, 3);
  }
  {  // Slots 3 and 7 with count 2 fill slots 3 and 7.
    Editor e;
    ASSERT_EQ(e.read(small(" 1 \r\n 1  2  1  0 \r\n 4 ", " 2 \r\n 3  2  .5  0 \r\n 4 \r\n 7  1  .5  0 ")), 0);
    const auto& set = e.st.Scenario.ScheduleSets[agx::kSA];
    EXPECT_EQ(set.Schedules[3].ScheduleFrequency, 2);
    EXPECT_EQ(set.Schedules[3].FollowOnInterval[2], 4);
    EXPECT_EQ(set.Schedules[7].ScheduleFrequency, 1);
    EXPECT_EQ(set.slotsInUse(), 2);
  }
  {  // A file ending after its last route section reads without a message.
    Editor e;
    EXPECT_EQ(e.read(small("Chem\r\nComment\r\n", "")), 0);
    EXPECT_TRUE(e.ui.calls().empty());
    EXPECT_EQ(e.st.Scenario.ChemicalName, "");
  }
  {  // A slot named twice: the file that the writer makes of it reads back.
    Editor e;
    ASSERT_EQ(e.read(small(" 1 \r\n 1  2  1  0 \r\n 4 ", " 2 \r\n 1  2  1  0 \r\n 4 \r\n 1  1  1  0 ")), 0);
    EXPECT_EQ(e.st.Scenario.ScheduleSets[agx::kSA].ScheduleCount, 2);
    int error = 0;
    skedit10::WriteAGXScenario(e.st, e.ui, e.path("again.agx"), error);
    ASSERT_EQ(error, 0);
    Editor again;
    EXPECT_EQ(again.read(e.dir.read("again.agx")), 0);
    EXPECT_EQ(again.st.Scenario.ScheduleSets[agx::kSA].Schedules[1].ScheduleFrequency, 1);
  }
}

// The open scenario of the Append tests: Inhalation and Dermal, populations 1 and 6.
void openScenario(Editor& e) {
  const std::string inhalation =
      "ROUTE: Inhalation\r\n\"I.SCN\"\r\n\"I.SRS\"\r\nCONTACT\r\n 0 \r\n 0 \r\n 1 \r\n 6 \r\n 0 \r\n";
  EXPECT_EQ(e.read(replaced(small("ROUTE: Dermal", inhalation + "ROUTE: Dermal"), " 0             1             0 ",
                            " 1             1             0 ")),
            0);
  e.st.Scenario.DocLines = {"", "open 1", "open 2"};
  e.st.Session.CurrentRoute = 1;
}

TEST(AgxFile, RefusedAppendLeavesTheOpenScenarioAsItWas) {
  struct Case {
    const char* name;
    std::string file;
    int status;
    std::string title;
    std::string message;  // "%" stands for the path
  } cases[] = {
      {"version 10", kSmall, 3, "Appending AGX File",
       "AGX file % is not a pre-version 7 file that could only contain a single exposure route. This file "
       "cannot be appended to the current AGX file."},
      {"dermal into dermal", older("5", 2, " 1  0  0  0  0  1 "), 3, "Appending AGX file",
       "The exposure route (Dermal) in the AGX file to be appended (%) is the same as the exposure route in the "
       "current AGX file. This AGX file cannot be appended."},
      {"dermal with oral into dermal", older("3", 4, " 1  0  0  0  0  1 "), 3, "Appending AGX file",
       "The exposure route (Dermal) in the AGX file to be appended (%) is the same as the exposure route in the "
       "current AGX file. This AGX file cannot be appended."},
      {"other populations", older("5", 3, " 1  0  0  0  1  1 "), 1, "Appending AGX file",
       "The age groups included in the appended file do not match the age groups included in the master file. "
       "Can't append this AGX file."},
  };
  for (const Case& c : cases) {
    Editor e;
    openScenario(e);
    const agx::AgxScenario before = e.st.Scenario;
    e.ui.clearCalls();
    EXPECT_EQ(e.read(c.file, 1, "appended.agx"), c.status) << c.name;
    const auto messages = e.ui.messages();
    ASSERT_FALSE(messages.empty()) << c.name;
    std::string expected = c.message;
    if (auto at = expected.find('%'); at != std::string::npos) expected.replace(at, 1, e.path("appended.agx"));
    EXPECT_EQ(messages.back().title, c.title) << c.name;
    EXPECT_EQ(messages.back().text, expected) << c.name;
    EXPECT_EQ(messages.back().icon, plat::Icon::Information) << c.name;
    EXPECT_TRUE(e.st.Scenario == before) << c.name;
    EXPECT_EQ(e.st.Session.CurrentRoute, 1) << c.name;
  }
}

// Sets FS_IMMUTABLE_FL on a folder (so that even the superuser cannot create files in
// it) for the life of the object, where the file system allows it.
class ImmutableFolder {
 public:
  explicit ImmutableFolder(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY)) {
    if (fd_ < 0 || ::ioctl(fd_, FS_IOC_GETFLAGS, &old_) != 0) return;
    int flags = old_ | FS_IMMUTABLE_FL;
    set_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ~ImmutableFolder() {
    if (set_) ::ioctl(fd_, FS_IOC_SETFLAGS, &old_);
    if (fd_ >= 0) ::close(fd_);
  }
  bool set() const { return set_; }

 private:
  int fd_ = -1;
  int old_ = 0;
  bool set_ = false;
};

TEST(AgxFile, WriteIntoAFolderThatCannotBeWrittenKeepsTheOldFile) {
  Editor e;
  ASSERT_EQ(e.read(kSmall), 0);
  const std::string folder = e.dir.file("locked");
  const std::string target = e.dir.write("locked/old.agx", "old contents");
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  {
    ImmutableFolder lock(folder);
    if (::access(folder.c_str(), W_OK) == 0 && !lock.set()) {
      std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
      GTEST_SKIP() << "this user can write into any folder";
    }
    int error = 0;
    skedit10::WriteAGXScenario(e.st, e.ui, target, error);
    EXPECT_NE(error, 0);
    EXPECT_EQ(error, 1);
    EXPECT_TRUE(e.ui.messages().empty());  // the caller tells the user
  }
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  EXPECT_EQ(TempFolder::readPath(target), "old contents");
  EXPECT_EQ(e.st.Session.FileDateText, "(not yet saved)");
}

TEST(AgxFile, ScenarioTypeWithoutLayoutIsRefusedBeforeWriting) {
  Editor e;
  ASSERT_EQ(e.read(kSmall), 0);
  e.st.Scenario.Routes[2].ResidueScenarios[1].ScenarioType = 5;
  int error = 0;
  skedit10::WriteAGXScenario(e.st, e.ui, e.path("out.agx"), error);
  EXPECT_EQ(error, 2);
  EXPECT_FALSE(e.dir.exists("out.agx"));
  const auto messages = e.ui.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "Can't save the AGX file: residue scenario ASSIGN.1 of the Dermal route has the scenario type 5. Only "
            "types 3 (residue indices) and 4 (degradation functions) can be saved; choose one under 'Exposure "
            "Scenarios'.");
}

TEST(AgxFile, WorkingFolderGetsItsSeparatorAndLibrariesInItAreStoredByName) {
  for (const char* folder : {"/Data/AGX", "/data/agx/"}) {
    Editor e;
    ASSERT_EQ(e.read(kSmall), 0);
    e.st.Session.WorkingFolder = folder;
    e.st.Scenario.Routes[2].ContactLibraryPath = "/data/agx/Lawn.SCN";
    e.st.Scenario.Routes[2].ResidueLibraryPath = "/data/other/Lawn.SRS";
    int error = 0;
    skedit10::WriteAGXScenario(e.st, e.ui, e.path("out.agx"), error);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(e.st.Session.WorkingFolder.back(), '/');
    EXPECT_NE(e.dir.read("out.agx").find("\r\n\"Lawn.SCN\"\r\n\"/data/other/Lawn.SRS\"\r\n"), std::string::npos)
        << folder;
  }
}

TEST(AgxFile, ResetEmptiesTheScenarioAndSetsTheLimits) {
  Editor e;
  ASSERT_EQ(e.read(golden()), 0);
  e.st.LibraryHandOverPath = "x.SCN";
  e.st.ScenarioTypeWorkingCopy[40] = 4;
  skedit10::ResetScenarioArrays(e.st);
  EXPECT_TRUE(e.st.Scenario == agx::AgxScenario{});
  EXPECT_EQ(e.st.Scenario.SelfApplicationProbability, 0.0f);
  EXPECT_EQ(e.st.Scenario.Routes[3].ResidueScenarios.size(), 41u);
  EXPECT_EQ(e.st.LibraryHandOverPath, "");
  EXPECT_EQ(e.st.ScenarioTypeWorkingCopy, std::vector<int>(41, 0));
  EXPECT_EQ(e.st.Limits.MaxResidueScenarios, 40);
  EXPECT_EQ(e.st.Limits.MaxDayEntries, 101);
  EXPECT_EQ(e.st.Limits.MaxContactPeriods, 5);
  EXPECT_EQ(e.st.Limits.PopulationSlots, 6);
}

}  // namespace
