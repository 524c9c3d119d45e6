// The scenario editor opens a treatment scenario that breaks one of its own save-time rules
// (a copy of the generated LAWN.AGX edited by hand), as it stands and without a message, so
// that the user can mend it on its screens; the aggregate run refuses such a file.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/textio.h"
#include "skedit10/tests/editor_fixture.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/scenario_set.h"

namespace {

TEST(DamagedScenarios, OpenAsTheyStandWithoutAMessage) {
  plat::testing::TempFolder set("scenarios");
  sampledata::Options o;
  std::string error;
  sampledata::ScenarioSetSummary summary;
  ASSERT_TRUE(sampledata::writeScenarioSet(o, set.path(), &error, &summary)) << error;
  std::string lawn;
  ASSERT_TRUE(plat::readWholeFile(summary.folder + "LAWN.AGX", lawn));

  struct Case {
    std::string from, to;
    std::function<bool(const agx::AgxScenario&)> asWritten;
  };
  const Case cases[] = {
      {"DAYS\r\n .2 ", "DAYS\r\n .4 ",
       [](const agx::AgxScenario& s) { return s.ScheduleSets[agx::kSA].DayOfWeekProbability[1] == 0.4f; }},
      {" 1  2  .5  1 ", " 1  2  .7  1 ",
       [](const agx::AgxScenario& s) { return s.ScheduleSets[agx::kSA].Schedules[1].ScheduleProbability == 0.7f; }},
      {" 30  45 ", " 300  145 ",
       [](const agx::AgxScenario& s) { return s.ScheduleSets[agx::kPA].Schedules[1].FollowOnInterval[2] == 300; }},
      {" 16  .5 \r\n 35  1 ", " 16  .5 \r\n 60  1 ",
       [](const agx::AgxScenario& s) { return s.WeekTables[agx::kPA].ThruWeek[2] == 60; }},
      {" 4  0  7  14  29 ", " 4  29  14  7  0 ",
       [](const agx::AgxScenario& s) { return s.Routes[2].ResidueScenarios[1].ThruDay[1] == 29; }},
      {" 30 \r\n 1 \r\n 4 ", " -30 \r\n 1 \r\n 4 ",
       [](const agx::AgxScenario& s) { return s.Routes[2].ResidueScenarios[1].MaxPersistenceDays == -30; }},
      {" 1  1  2  45 ", " 1  1  3  400 ",
       [](const agx::AgxScenario& s) {
         return s.Routes[2].ResidueScenarios[2].ResidueIndex[2] == 3 &&
                s.Routes[2].ResidueScenarios[2].DegradationDays == 400.0f;
       }},
      {" 4 \r\n 1  2 \r\n 0 \r\n 90 ", " 4 \r\n 1  1 \r\n 1  2 \r\n 90 ",
       [](const agx::AgxScenario& s) { return s.Routes[2].ResidueScenarios[2].SaSchedules[1] == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    skedit10test::Editor e;
    e.st.Session.WorkingFolder = summary.folder;
    const std::string copy = summary.folder + "DAMAGED.AGX";
    ASSERT_TRUE(plat::writeFileAtomic(copy, skedit10test::replaced(lawn, c.from, c.to)));
    int status = 0;
    skedit10::ReadAGXScenario(e.st, e.ui, copy, 0, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(e.ui.messages().empty()) << e.ui.messages().front().text;
    EXPECT_TRUE(c.asWritten(e.st.Scenario));
  }
}

}  // namespace
