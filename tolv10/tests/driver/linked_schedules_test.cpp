// Whole runs over the generated residential scenario set where WEEDS.AGX (linked "2" to the
// lawn feed, which is linked "1" to the lawn) gives its second professional schedule 0 % and
// serves only the first with a residue scenario, as the scenario editor saves such a file.
// On its own the file never draws that schedule; linked, it takes the schedule the lawn
// drew.  The check refuses the set where the lawn can draw the schedule, naming the linked
// file, its route, the schedule and the file that draws it; where nothing above draws it,
// the set runs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/textio.h"
#include "tolv10/tests/generated_run.h"

namespace tolv10 {
namespace {

class LinkedSchedules : public testing::GeneratedRun<> {
 protected:
  void SetUp() override {
    testing::GeneratedRun<>::SetUp();
    residential();
    w.txtNSIMS = "50";
  }
  std::string file(const char* name) const { return scenarioSet.folder + name; }
  void change(const char* name, const std::vector<std::pair<std::string, std::string>>& changes) {
    std::string text;
    ASSERT_TRUE(plat::readWholeFile(file(name), text));
    for (const auto& [from, to] : changes) {
      const std::size_t at = text.find(from);
      ASSERT_NE(at, std::string::npos) << name << ": " << from;
      text.replace(at, from.size(), to);
    }
    ASSERT_TRUE(plat::writeFileAtomic(file(name), text));
  }
  // The professional schedules 1 and 2 of the lawn's set at p1 and p2.
  static std::vector<std::pair<std::string, std::string>> professional(const char* p1, const char* p2) {
    return {{" 1  3  .6  1 ", std::string(" 1  3  ") + p1 + "  1 "}, {" 2  1  .4  0 ", std::string(" 2  1  ") + p2 + "  0 "}};
  }
};

TEST_F(LinkedSchedules, ALinkedFileServesEveryScheduleTheFileAboveCanDraw) {
  // WEEDS.AGX: professional schedule 2 at 0 %, its dermal and oral scenarios serving the
  // professional schedule 1 only.
  auto weeds = professional("1", "0");
  weeds.push_back({"ASSIGN.1\r\n 4 \r\n 1 -1 \r\n 1 -1 ", "ASSIGN.1\r\n 4 \r\n 1 -1 \r\n 1  1 "});
  weeds.push_back({"ASSIGN.1\r\n 3 \r\n 1 -1 \r\n 1 -1 ", "ASSIGN.1\r\n 3 \r\n 1 -1 \r\n 1  1 "});
  change("WEEDS.AGX", weeds);
  ui.clearCalls();
  EXPECT_NE(check(), 0);
  ASSERT_EQ(testing::messageTexts(ui).size(), 1u);
  EXPECT_EQ(ui.lastMessage()->text,
            "In AGX file " + file("WEEDS.AGX") +
                ", route 2 (Dermal), no residue scenario serves the professional-application schedule 2, which AGX "
                "file " +
                file("LAWN.AGX") +
                " can draw: the file is linked to the route row above it (link code 2) and takes its schedule, so a "
                "run that takes this one finds no residue scenario for it and stops. Assign a residue scenario to the "
                "schedule, or change the link in the AGM file. Can't continue.");
  EXPECT_EQ(ui.lastMessage()->title, "Reading AGX files in the AGM file");

  // The lawn and its feed never draw the schedule either: the set runs.
  change("LAWN.AGX", professional("1", "0"));
  change("LAWNFEED.AGX", professional("1", "0"));
  ui.clearCalls();
  EXPECT_EQ(run(), 0) << lastMessage();
}

}  // namespace
}  // namespace tolv10
