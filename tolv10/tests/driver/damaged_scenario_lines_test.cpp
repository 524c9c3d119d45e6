// Whole runs over the generated residential scenario set with a line of LAWN.AGX that the
// item rules would read otherwise than it was meant: a number written with a decimal comma,
// and the route blocks in each other's place (each named by its ROUTE line).  The run check
// refuses the file naming the line; changed after a sound check, the run's own reading names
// it alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/textio.h"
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
};

// LAWN.AGX's self-application probability (line 13, alone on its line) written 0,6.
TEST_F(DamagedScenarioLines, ADecimalCommaIsNamedWithItsLine) {
  const std::vector<std::string> lines = plat::splitLines(sound_);
  ASSERT_GT(lines.size(), 13u);
  ASSERT_EQ(lines[11], "SA");
  const std::string from = "SA\r\n" + lines[12] + "\r\n";
  const std::size_t at = sound_.find(from);
  ASSERT_NE(at, std::string::npos);
  std::string damaged = sound_;
  damaged.replace(at, from.size(), "SA\r\n 0,6 \r\n");
  const std::string place = "line 13 holds a decimal comma (0,6): numbers are written with a point";
  expectRefused(damaged, "The AGX file " + path() + " cannot be read: " + place + ". Can't continue.",
                "AGX file " + path() + " cannot be read: " + place + ". Can't continue.");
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
