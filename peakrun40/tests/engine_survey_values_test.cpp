// Whole runs over a generated survey whose intake file holds a value no sound intake file
// holds: a negative sample weight, food grams that are not a number, infinite or
// negative.  Each stops the run before any report, naming the file, the participant, the
// entry and the value; a zero amount still runs.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "peakrun40/tests/generated_engine_run.h"

namespace peakrun40 {
namespace {

using namespace testing;

class EngineSurveyValues : public GeneratedEngineRun {};

TEST_F(EngineSurveyValues, AValueNoIntakeFileHoldsStopsTheRunBeforeAnyReport) {
  struct Case {
    const char* name;
    bool eatingOccasion;
    bool sampleWeight;  // else the grams of the second entry of survey day 2
    float value;
    const char* what;   // "" when the run goes on
  };
  const Case cases[] = {
      {"negative grams", false, false, -25.0f, "the negative value -25"},
      {"grams not a number", false, false, std::numeric_limits<float>::quiet_NaN(), "a value that is not a number"},
      {"infinite grams, eating occasions", true, false, std::numeric_limits<float>::infinity(), "an infinite value"},
      {"negative sample weight", false, true, -3500.0f, "the negative value -3500"},
      {"zero grams", false, false, 0.0f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    generate();
    // The second intake file, its fifth person with two entries or more on survey day 2.
    const std::string name = (c.eatingOccasion ? sum.eatingOccasionFiles : sum.dailyTotalFiles)[1];
    const size_t entrySize = c.eatingOccasion ? 8 : 6;
    std::string bytes = TempFolder::readPath(sum.intakeFolder + name);
    int seen = 0;
    PersonAt person;
    for (const PersonAt& p : personsOf(bytes, entrySize))
      if (p.k2 >= 2 && ++seen == 5) person = p;
    ASSERT_NE(person.id, 0);
    if (c.sampleWeight) {
      const int32_t w = static_cast<int32_t>(c.value);
      std::memcpy(&bytes[person.recordA + 23], &w, 4);
    } else {
      std::memcpy(&bytes[person.day2 + entrySize + 2], &c.value, 4);
    }
    f.dir.write("consumption/" + name, bytes);
    spec.eatingOccasion = c.eatingOccasion;
    f.dir.remove("acute.tmp");
    f.writeRun(spec);
    const size_t before = f.ui.messages().size();
    const int16_t failed = f.run();
    if (!*c.what) {
      EXPECT_EQ(failed, 0) << f.ui.lastMessage()->text;
      EXPECT_TRUE(f.dir.exists("acute.tmp"));
      continue;
    }
    EXPECT_EQ(failed, 1);
    ASSERT_EQ(f.ui.messages().size(), before + 1);
    const std::string entry = c.sampleWeight ? " as the sample weight of "
                                             : " as the grams of food entry 2 of survey day 2 (food-form combination " +
                                                   std::to_string(I16At(bytes, person.day2 + entrySize)) + ") of ";
    EXPECT_EQ(f.ui.lastMessage()->text,
              "File " + name + " holds " + c.what + entry + "participant " + std::to_string(person.id) +
                  " (sample person " + std::to_string(person.samplePerson) + "), where only " +
                  (c.sampleWeight ? "sample weights of 0 or more" : "amounts eaten of 0 grams or more") +
                  " can stand. Restore the shipped food consumption files. Can't continue.");
    EXPECT_FALSE(f.dir.exists("acute.tmp"));
  }
}

}  // namespace
}  // namespace peakrun40
