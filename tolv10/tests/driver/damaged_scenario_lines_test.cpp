// Whole runs over the generated residential scenario set with a line of LAWN.AGX that the
// item rules would read otherwise than it was meant: a number written with a decimal comma,
// and the route blocks in each other's place (each named by its ROUTE line).  The run check
// refuses the file naming the line; changed after a sound check, the run's own reading names
// it alike.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/textio.h"
#include "testing/agx_fixture.h"
#include "tolv10/core/driver/run_finish.h"
#include "tolv10/tests/generated_run.h"

namespace tolv10 {
namespace {

class DamagedScenarioLines : public testing::LawnRun {
 protected:
  // The check's refusal of damaged, then the run's own after a sound check.
  void expectRefused(const std::string& damaged, const std::string& check, const std::string& run) {
    ASSERT_TRUE(plat::writeFileAtomic(path(), damaged));
    ui.clearCalls();
    EXPECT_NE(this->check(), 0);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages()[0].text, check);

    ASSERT_TRUE(plat::writeFileAtomic(path(), sound_));
    ui.clearCalls();
    ASSERT_EQ(this->check(), 0) << lastMessage();
    ASSERT_TRUE(plat::writeFileAtomic(path(), damaged));
    ui.clearCalls();
    EXPECT_NE(analyse(), 0);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages()[0].text, run);
    ASSERT_TRUE(plat::writeFileAtomic(path(), sound_));
  }
  // Where the SA line and the self-application probability after it (line 13, alone on its
  // line) stand in LAWN.AGX: at, and the text of the two lines.
  void findSelfApplication(std::size_t& at, std::string& from) {
    const std::vector<std::string> lines = plat::splitLines(sound_);
    ASSERT_GT(lines.size(), 13u);
    ASSERT_EQ(lines[11], "SA");
    from = "SA\r\n" + lines[12] + "\r\n";
    at = sound_.find(from);
    ASSERT_NE(at, std::string::npos);
  }
};

// LAWN.AGX's self-application probability (line 13, alone on its line) written 0,6.
TEST_F(DamagedScenarioLines, ADecimalCommaIsNamedWithItsLine) {
  std::size_t at = 0;
  std::string from;
  ASSERT_NO_FATAL_FAILURE(findSelfApplication(at, from));
  std::string damaged = sound_;
  damaged.replace(at, from.size(), "SA\r\n 0,6 \r\n");
  const std::string place = "line 13 holds a decimal comma (0,6): numbers are written with a point";
  expectRefused(damaged, "The AGX file " + path() + " cannot be read: " + place + ". Can't continue.",
                "AGX file " + path() + " cannot be read: " + place + ". Can't continue.");
}

// LAWN.AGX's self-application probability written as a line of numbers divided by commas,
// with a few of them and with half a million (1 MB): the check and the run refuse both alike,
// naming the line and its decimal comma.
TEST_F(DamagedScenarioLines, ALongCommaLineIsRefusedAsAShortOneOfItsKind) {
  std::size_t at = 0;
  std::string from;
  ASSERT_NO_FATAL_FAILURE(findSelfApplication(at, from));
  const std::string place = "line 13 holds a decimal comma (0,6): numbers are written with a point";
  // Its numbers then a word (read as points, the commas make it one number), and its numbers
  // alone (read on as lines run together, up to the PA keyword line due on it).
  for (const char* item : {",6", ",0"}) {
    for (const int more : {2, 1 << 19}) {
      SCOPED_TRACE(std::string(item) + " " + std::to_string(more) + " times");
      std::string line = "0,6";
      for (int i = 0; i < more; ++i) line += item;
      std::string damaged = sound_;
      damaged.replace(at, from.size(), "SA\r\n" + line + (item[1] == '6' ? " then a word" : "") + "\r\n");
      expectRefused(damaged, "The AGX file " + path() + " cannot be read: " + place + ". Can't continue.",
                    "AGX file " + path() + " cannot be read: " + place + ". Can't continue.");
    }
  }
}

// Every line of LAWN.AGX that holds one number alone, written with a decimal comma: the run
// check refuses the file naming the line and the number, and so does the run's own reading
// after a sound check.  Among them the professional-application probability (line 20, " 0,4 "),
// which the check took as 0 and 4 and refused as a side with a share and no schedule.
TEST_F(DamagedScenarioLines, EveryOneNumberLineWithADecimalCommaIsNamedWithItsLine) {
  const std::vector<plat::testing::DecimalCommaLine> lines = plat::testing::OneNumberLinesWithADecimalComma(sound_);
  ASSERT_EQ(lines.size(), 25u);
  for (const plat::testing::DecimalCommaLine& d : lines) {
    SCOPED_TRACE(d.number + " on line " + std::to_string(d.line));
    expectRefused(d.text, "The AGX file " + path() + " cannot be read: " + d.place() + ". Can't continue.",
                  "AGX file " + path() + " cannot be read: " + d.place() + ". Can't continue.");
  }
}

// Every two lines of numbers of LAWN.AGX run together with commas: the run check (with its
// reading of the file as the run reads it) passes each.
TEST_F(DamagedScenarioLines, EveryTwoLinesRunTogetherPassTheCheck) {
  const std::vector<plat::testing::LinesRunTogether> joined = plat::testing::EveryTwoLinesRunTogether(sound_);
  ASSERT_GT(joined.size(), 40u);
  for (const plat::testing::LinesRunTogether& j : joined) {
    ASSERT_TRUE(plat::writeFileAtomic(path(), j.text));
    ui.clearCalls();
    EXPECT_EQ(check(), 0) << "line " << j.line << ": " << lastMessage();
  }
  ASSERT_TRUE(plat::writeFileAtomic(path(), sound_));
}

// The dermal route's first maximum persistence and applicator residue index run together with
// a comma ("30,1"), which reads right: the run reports what it reports over LAWN.AGX as
// generated.  With that scenario's residue row then not beginning with 1, the check and the
// run name the row as it is, at its line, not the line run together.
TEST_F(DamagedScenarioLines, LinesRunTogetherReadAndAFaultAfterThemIsNamedAsItIs) {
  const plat::FixedClock clock({2026, 3, 14, 9, 26, 53, 0});
  const std::string from = " 30 \r\n 1 \r\n 4  0  7  14  29 \r\n 1  2  5  12  9 \r\n";
  const std::size_t at = sound_.find(from);
  ASSERT_NE(at, std::string::npos);
  const int line = static_cast<int>(plat::splitLines(sound_.substr(0, at)).size()) + 1;
  std::string together = sound_;
  together.replace(at, from.size(), "30,1\r\n 4  0  7  14  29 \r\n 1  2  5  12  9 \r\n");

  ui.clearCalls();
  ASSERT_EQ(run(), 0) << lastMessage();
  const std::string report = suite.read(kExposureReportTemp);
  ASSERT_TRUE(plat::writeFileAtomic(path(), together));
  ui.clearCalls();
  ASSERT_EQ(run(), 0) << lastMessage();
  EXPECT_EQ(suite.read(kExposureReportTemp), report);

  std::string damaged = together;
  damaged.replace(damaged.find(" 1  2  5  12  9 "), 16, " 2  2  5  12  9 ");
  const std::string place = " (line " + std::to_string(line + 2) + ")";
  expectRefused(damaged,
                "In AGX file " + path() + " at ASSIGN.1 the row of residue values is not initiated properly" + place +
                    ". Can't continue.",
                "In file " + path() + " at ASSIGN.1 the row of residue values is not initiated properly" + place + ".");
}

// LAWN.AGX's dermal contact set: its period line and first population line run together
// ("1,52,1,8", which reads right) and the next population line's code made 99.  The check and
// the run name the population code as they name it in the file whose lines stand apart (its line
// one line higher), never the lines run together as a decimal comma.
TEST_F(DamagedScenarioLines, AFaultAfterLinesRunTogetherIsNamedAsInTheFileApart) {
  const std::string lines = " 1  52 \r\n 1  8 \r\n 2  8 \r\n";
  const std::size_t at = sound_.find(lines, sound_.find("ROUTE: Dermal"));
  ASSERT_NE(at, std::string::npos);
  const int line = static_cast<int>(plat::splitLines(sound_.substr(0, at)).size()) + 1;
  std::string apart = sound_;
  apart.replace(at, lines.size(), " 1  52 \r\n 1  8 \r\n 99  8 \r\n");
  std::string together = apart;
  together.replace(at, 18, "1,52,1,8\r\n");
  // The first message of the check, and of the run after a sound check.
  const auto messages = [this](const std::string& text) {
    std::pair<std::string, std::string> m;
    EXPECT_TRUE(plat::writeFileAtomic(path(), text));
    ui.clearCalls();
    EXPECT_NE(check(), 0);
    m.first = ui.messages().empty() ? "" : ui.messages()[0].text;
    EXPECT_TRUE(plat::writeFileAtomic(path(), sound_));
    ui.clearCalls();
    EXPECT_EQ(check(), 0) << lastMessage();
    EXPECT_TRUE(plat::writeFileAtomic(path(), text));
    ui.clearCalls();
    EXPECT_NE(analyse(), 0);
    m.second = ui.messages().empty() ? "" : ui.messages()[0].text;
    EXPECT_TRUE(plat::writeFileAtomic(path(), sound_));
    return m;
  };
  const auto [checkApart, runApart] = messages(apart);
  ASSERT_NE(checkApart.find("line " + std::to_string(line + 2)), std::string::npos) << checkApart;
  const auto [checkTogether, runTogether] = messages(together);
  EXPECT_EQ(checkTogether, plat::testing::WithLinesRunTogether(checkApart, line, 2));
  EXPECT_EQ(runTogether, plat::testing::WithLinesRunTogether(runApart, line, 2));
}

// A line of LAWN.AGX holding one item too many where the reading goes on without a fault for a
// while: the PA schedule model line (line 21, " 2  1  0  0 "), whose extra item the reading took
// for the PA schedule count, and the last hand-to-mouth line (line 105, " 6  0  0  0 "), whose
// extra item the closing lines would take for the chemical name.  The check and the run name
// the line and the item, as the editor and the documenter do.
TEST_F(DamagedScenarioLines, ALineHoldingOneItemTooManyIsNamedWithItsLine) {
  const std::vector<std::string> lines = plat::splitLines(sound_);
  ASSERT_GT(lines.size(), 105u);
  ASSERT_EQ(lines[18], "PA");
  ASSERT_EQ(lines[104], " 6  0  0 ");
  {
    std::string damaged = sound_;
    damaged.replace(damaged.find("PA\r\n" + lines[19] + "\r\n" + lines[20] + "\r\n"), 4 + lines[19].size() + 2 + lines[20].size(),
                    "PA\r\n" + lines[19] + "\r\n" + lines[20] + " 0 ");
    ASSERT_TRUE(plat::writeFileAtomic(path(), damaged));
    ui.clearCalls();
    EXPECT_NE(check(), 0);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages()[0].text, "File " + path() + ": code DAYS is missing or out of place (line 22; item 4 of "
                                                        "line 21, read as the PA schedule count, gives 0 schedules).");
  }
  {
    std::string damaged = sound_;
    damaged.replace(damaged.rfind(" 6  0  0 \r\n"), 11, " 6  0  0  0 \r\n");
    // The check names the line by its section, the run by its route and section.
    const std::string what = "more items than the layout gives the hand-to-mouth line (6  0  0  0)";
    expectRefused(damaged, "The AGX file " + path() + " cannot be read: line 105, ORAL: " + what + ". Can't continue.",
                  "AGX file " + path() + " cannot be read: line 105, route 2, ORAL: " + what + ". Can't continue.");
  }
  ASSERT_TRUE(plat::writeFileAtomic(path(), sound_));
}

// LAWN.AGX's dermal block (with its ORAL part) moved before its inhalation block.
TEST_F(DamagedScenarioLines, ARouteBlockInAnothersPlaceIsNamedAtItsRouteLine) {
  const std::size_t inhalation = sound_.find("ROUTE: Inhalation"), dermal = sound_.find("ROUTE: Dermal");
  const std::size_t oralEnd = sound_.find(" 6  0  0 \r\n", sound_.find("ORAL\r\n")) + 11;
  ASSERT_TRUE(inhalation < dermal && dermal < oralEnd && oralEnd <= sound_.size());
  std::string damaged = sound_;
  const std::string block = damaged.substr(dermal, oralEnd - dermal);
  damaged.erase(dermal, block.size());
  damaged.insert(inhalation, block);
  const int line = static_cast<int>(plat::splitLines(sound_.substr(0, inhalation)).size()) + 1;
  const std::string place = "line " + std::to_string(line) + " names the Dermal route where the Inhalation route is due";
  expectRefused(damaged,
                "AGX File " + path() + " does not have keyword 'ROUTE' in proper location (" + place +
                    "). Can't continue.",
                "AGX File " + path() + " does not have keyword 'ROUTE' in proper location (" + place +
                    "). Can't continue.");
}

}  // namespace
}  // namespace tolv10
