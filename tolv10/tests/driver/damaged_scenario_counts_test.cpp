// Whole runs over the generated residential scenario set with a count of LAWN.AGX one too
// low: the run check's reading stops at the keyword it meets out of place and names the
// count, its line and the line where it found something else; changed after a sound check,
// the run's own reading names them alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "tolv10/tests/generated_run.h"

namespace tolv10 {
namespace {

class DamagedScenarioCounts : public testing::GeneratedRun<> {
 protected:
  void SetUp() override {
    testing::GeneratedRun<>::SetUp();
    residential();
    ASSERT_TRUE(plat::readWholeFile(path(), sound_));
  }
  std::string path() const { return scenarioSet.folder + "LAWN.AGX"; }
  std::string sound_;
};

TEST_F(DamagedScenarioCounts, ASelfApplicationScheduleCountOneTooLowIsNamedWithItsLine) {
  // LAWN.AGX's self-application set: SA, the probability, the model line, the count 2, the
  // first schedule with its name line, the second schedule.
  const std::vector<std::string> lines = plat::splitLines(sound_);
  std::size_t sa = 0;
  while (sa < lines.size() && lines[sa] != "SA") ++sa;
  ASSERT_LT(sa + 7, lines.size());
  ASSERT_EQ(lines[sa + 3], " 2 ");
  ASSERT_EQ(lines[sa + 4], " 1  2  .5  1 ");
  ASSERT_EQ(lines[sa + 6], " 2  4  .5  0 ");
  const std::string from = "SA\r\n" + lines[sa + 1] + "\r\n" + lines[sa + 2] + "\r\n 2 \r\n";
  std::string damaged = sound_;
  damaged.replace(damaged.find(from), from.size(), "SA\r\n" + lines[sa + 1] + "\r\n" + lines[sa + 2] + "\r\n 1 \r\n");
  const std::string place = " (line " + std::to_string(sa + 7) + "; the SA schedule count on line " +
                            std::to_string(sa + 4) + " gives 1 schedule)";

  ASSERT_TRUE(plat::writeFileAtomic(path(), damaged));
  ui.clearCalls();
  EXPECT_NE(check(), 0);
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages()[0].text, "In file " + path() + " code PA is missing or out of place" + place + ".");
  EXPECT_EQ(ui.messages()[0].title, "Warning");

  // Changed after a sound check: the run's own reading names the count alike.
  ASSERT_TRUE(plat::writeFileAtomic(path(), sound_));
  ui.clearCalls();
  ASSERT_EQ(check(), 0) << lastMessage();
  ASSERT_TRUE(plat::writeFileAtomic(path(), damaged));
  ui.clearCalls();
  EXPECT_NE(analyse(), 0);
  ASSERT_EQ(ui.messages().size(), 1u) << lastMessage();
  EXPECT_EQ(ui.messages()[0].text, "QA check PA <>  2 in " + path() + place + ". Can't continue.");
  EXPECT_EQ(ui.messages()[0].title, "Tolvane computational module");
}

}  // namespace
}  // namespace tolv10
