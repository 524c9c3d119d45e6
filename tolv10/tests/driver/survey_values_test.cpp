// Whole runs over a generated survey whose intake data set holds a value no sound intake
// file holds: a negative sample weight, food grams that are not a number, infinite or
// negative.  Each stops the run before any report, naming the file, the participant, the
// entry and the value; a zero amount still runs.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tolv10/core/driver/run_finish.h"
#include "tolv10/tests/generated_run.h"

namespace tolv10 {
namespace {

class SurveyValues : public testing::GeneratedRun<> {};

TEST_F(SurveyValues, AValueNoIntakeFileHoldsStopsTheRunBeforeAnyReport) {
  struct Case {
    const char* name;
    bool sampleWeight;  // else the grams of the second entry of survey day 2
    float value;
    const char* what;   // "" when the run goes on
  };
  const Case cases[] = {
      {"negative grams", false, -12.5f, "the negative value -12.5"},
      {"grams not a number", false, std::numeric_limits<float>::quiet_NaN(), "a value that is not a number"},
      {"infinite grams", false, -std::numeric_limits<float>::infinity(), "an infinite value"},
      {"negative sample weight", true, -4200.0f, "the negative value -4200"},
      {"zero grams", false, 0.0f, ""},
  };
  writeResidueFile(false);
  // The sixth participant of set 2 with two food entries or more on survey day 2.
  const IntakeSetRange& set = survey.Sets[2];
  const IntakeParticipant* who = nullptr;
  int seen = 0;
  for (int32_t i = set.First; i < set.First + set.Count && !who; ++i) {
    const IntakeParticipant& p = survey.Participants[static_cast<std::size_t>(i)];
    if (p.HasDays && p.FoodEntryCount[2] >= 2 && ++seen == 6) who = &p;
  }
  ASSERT_NE(who, nullptr);
  const std::string file = state.setup.g_IntakeDataFolder + state.support.g_Exp4Fl[2];
  const std::string sound = plat::testing::TempDir::readPath(file);
  ASSERT_FALSE(sound.empty());
  const std::size_t grams = static_cast<std::size_t>(IntakeSurvey::DayEntryPosition(*who, 2) - 1) + 6 + 2;
  const std::size_t weight = static_cast<std::size_t>(who->DayRecordPosition - 1) + 23;
  int16_t combination = 0;
  std::memcpy(&combination, sound.data() + grams - 2, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = sound;
    if (c.sampleWeight) {
      const int32_t w = static_cast<int32_t>(c.value);
      std::memcpy(&bytes[weight], &w, 4);
    } else {
      std::memcpy(&bytes[grams], &c.value, 4);
    }
    ASSERT_TRUE(plat::writeFileAtomic(file, bytes));
    suite.remove(kExposureReportTemp);
    ui.clearCalls();
    const int status = run();
    if (!*c.what) {
      EXPECT_EQ(status, 0) << lastMessage();
      EXPECT_TRUE(suite.exists(kExposureReportTemp));
      continue;
    }
    EXPECT_EQ(status, 1);
    const std::string entry = c.sampleWeight ? " as the sample weight of "
                                             : " as the grams of food entry 2 of survey day 2 (food-form combination " +
                                                   std::to_string(combination) + ") of ";
    EXPECT_EQ(testing::messageTexts(ui),
              std::vector<std::string>{"File " + file + " holds " + c.what + entry + "participant " +
                                       std::to_string(who->HeaderId) + " (sample person " +
                                       std::to_string(who->SamplePersonNumber) + "), where only " +
                                       (c.sampleWeight ? "sample weights of 0 or more"
                                                       : "amounts eaten of 0 grams or more") +
                                       " can stand. Restore the shipped food consumption files. Can't continue."});
    EXPECT_FALSE(suite.exists(kExposureReportTemp));
  }
}

}  // namespace
}  // namespace tolv10
