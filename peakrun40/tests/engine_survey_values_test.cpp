// Whole runs over a generated survey whose intake file holds a value no sound intake file
// holds: a negative sample weight, food grams that are not a number, infinite or
// negative.  Each stops the run before any report, naming the file, the participant, the
// entry and the value; a zero amount still runs.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "peakrun40/tests/engine_test_support.h"
#include "platform/core/records.h"
#include "tools/sampledata/sampledata.h"

namespace peakrun40 {
namespace {

using namespace testing;

int16_t i16At(const std::string& b, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}
int32_t i32At(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return static_cast<int32_t>(v);
}

// Where a person of an intake file stands: its header's id, its sample person number, its
// record A and the first food entry of each survey day.
struct PersonAt {
  int32_t id = 0;
  int16_t samplePerson = 0;
  size_t recordA = 0;
  size_t day1 = 0, day2 = 0;
  int k1 = 0, k2 = 0;
};

// The persons of an intake file in file order.
std::vector<PersonAt> personsOf(const std::string& b, size_t entrySize) {
  std::vector<PersonAt> out;
  size_t at = 0;
  while (b.size() - at >= 33) {
    const int32_t id = i32At(b, at + 1);
    const int groups = i16At(b, at + 29);
    at += 33;
    if (id == 0) continue;
    for (int g = 0; g < groups; ++g) {
      const int flag = i16At(b, at);
      at += 2;
      if (flag == 0) continue;
      PersonAt p;
      p.id = id;
      p.samplePerson = i16At(b, at + 5);
      p.recordA = at;
      p.k1 = i16At(b, at + 39 + 17);
      p.k2 = i16At(b, at + 39 + 29);
      p.day1 = at + 74;
      p.day2 = p.day1 + p.k1 * entrySize;
      at = p.day2 + p.k2 * entrySize;
      out.push_back(p);
    }
  }
  return out;
}

class SurveyValues : public ::testing::Test {
 protected:
  // The generated survey, written afresh.
  void generate() {
    sampledata::Options o;
    o.participants = 120;
    o.seed = 2718;
    o.intakeSubfolder = "consumption";
    std::string error;
    ASSERT_TRUE(sampledata::generate(o, f.dir.path(), &error, &sum)) << error;
  }
  void SetUp() override {
    generate();
    FillStateFromSample(f.state, sum);
    spec.selected = {1};
    // Residues on every food of the master but water.
    plat::RecordFile master;
    ASSERT_TRUE(master.open(f.dir.file(sum.supportFiles[1]), 62));
    plat::RecordBuffer rec(62);
    for (int c = 1; c <= sum.maxCommodityIndex; ++c) {
      master.read(c, rec);
      if (rec.i16(0) == 0 || (c >= 531 && c <= 556)) continue;
      spec.residues.push_back({c, 0.5f});
    }
  }

  EngineFolder f{2, false};
  sampledata::Summary sum;
  RunSpec spec;
};

TEST_F(SurveyValues, AValueNoIntakeFileHoldsStopsTheRunBeforeAnyReport) {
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
                                                   std::to_string(i16At(bytes, person.day2 + entrySize)) + ") of ";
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
