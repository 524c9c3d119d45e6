// Whole runs over a generated survey whose intake data set holds a value no sound intake
// file holds: a negative sample weight, food grams that are not a number, infinite or
// negative.  Each stops the run before any report, naming the file, the participant, the
// entry and the value; a zero amount still runs.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/textio.h"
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

namespace tolv10 {
namespace {

// Whole runs over a generated survey whose intake data give one participant twice (its
// header, days and foods repeated, as a set copied together by hand would): in the same
// set, in a later set, or the support file naming one set's file twice.  Each stops the
// run before any report, naming the files, the participant's survey id and where each copy
// stands; without the refusal the copy counts as a second person in every total.
class ParticipantGivenTwice : public testing::GeneratedRun<> {};

TEST_F(ParticipantGivenTwice, StopsTheRunBeforeAnyReport) {
  writeResidueFile(false);
  // The fifth participant with days of set 1: its header record to its last food entry.
  const IntakeSetRange& set = survey.Sets[1];
  const IntakeParticipant* who = nullptr;
  int seen = 0;
  for (int32_t i = set.First; i < set.First + set.Count && !who; ++i) {
    const IntakeParticipant& p = survey.Participants[static_cast<std::size_t>(i)];
    if (p.HasDays && ++seen == 5) who = &p;
  }
  ASSERT_NE(who, nullptr);
  const std::string folder = state.setup.g_IntakeDataFolder;
  const std::string first = folder + state.support.g_Exp4Fl[1], second = folder + state.support.g_Exp4Fl[2];
  const std::string firstSound = plat::testing::TempDir::readPath(first);
  const std::string secondSound = plat::testing::TempDir::readPath(second);
  const std::size_t header = static_cast<std::size_t>(who->HeaderPosition - 1);
  const std::size_t end = static_cast<std::size_t>(IntakeSurvey::DayEntryPosition(*who, 2) - 1) +
                          6 * static_cast<std::size_t>(who->FoodEntryCount[2]);
  const std::string block = firstSound.substr(header, end - header);
  const std::string person = "participant " + std::to_string(who->HeaderId) + " (sample person " +
                             std::to_string(who->SamplePersonNumber) + ")";
  const std::string tail = ". A participant stands once in the survey's intake data: a second copy would count as a "
                           "second person. Restore the shipped food consumption files. Can't continue.";
  struct Case {
    const char* name;
    std::string firstBytes, secondBytes;
    std::string expected;
  };
  std::string doubled = firstSound;
  doubled.insert(end, block);
  const std::vector<Case> cases = {
      {"right after itself", doubled, secondSound,
       "File " + first + " gives " + person + " twice: at byte " + std::to_string(header + 1) +
           " and again at byte " + std::to_string(end + 1) + tail},
      {"at the end of the next set", firstSound, secondSound + block,
       "Files " + first + " and " + second + " give " + person + " twice: at byte " + std::to_string(header + 1) +
           " of " + first + " and again at byte " + std::to_string(secondSound.size() + 1) + " of " + second + tail},
      {"the support file naming one file for two sets", firstSound, secondSound,
       "TolvSupport.txt names the food consumption file " + first + " twice, as intake file 1 and as intake file 2: "
       "its participants would count twice. Restore the shipped support file. Can't continue."},
  };
  const std::string supportSound = suite.read("TolvSupport.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(plat::writeFileAtomic(first, c.firstBytes));
    ASSERT_TRUE(plat::writeFileAtomic(second, c.secondBytes));
    std::string support = supportSound;
    if (std::string(c.name).find("support") != std::string::npos) {
      const std::size_t at = support.find(state.support.g_Exp4Fl[2]);
      ASSERT_NE(at, std::string::npos);
      support.replace(at, state.support.g_Exp4Fl[2].size(), state.support.g_Exp4Fl[1]);
    }
    suite.write("TolvSupport.txt", support);
    suite.remove(kExposureReportTemp);
    ui.clearCalls();
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(testing::messageTexts(ui), std::vector<std::string>{c.expected});
    EXPECT_FALSE(suite.exists(kExposureReportTemp));
  }
  // The sound survey runs.
  ASSERT_TRUE(plat::writeFileAtomic(first, firstSound));
  ASSERT_TRUE(plat::writeFileAtomic(second, secondSound));
  suite.write("TolvSupport.txt", supportSound);
  ui.clearCalls();
  EXPECT_EQ(run(), 0) << lastMessage();
  EXPECT_TRUE(suite.exists(kExposureReportTemp));
}

}  // namespace
}  // namespace tolv10

namespace tolv10 {
namespace {

// The support file giving a key in a line too many: the run, which reads it again, would
// pass over one without a word (here a second "g_Exp4Fl$(1)" line: the intake data files are
// read from the first three lines in order, so the sets would shift by one and the last be
// passed over).  The run stops before any report, naming the file, the key and the lines.
class SupportKeyGivenTwice : public testing::GeneratedRun<> {};

TEST_F(SupportKeyGivenTwice, StopsTheRunBeforeAnyReport) {
  writeResidueFile(false);
  const std::string sound = suite.read("TolvSupport.txt");
  const std::vector<std::string> lines = plat::splitLines(sound);
  std::size_t at = 0;
  while (at < lines.size() && lines[at].rfind("g_Exp4Fl$(1)", 0) != 0) ++at;
  ASSERT_LT(at, lines.size());
  const std::size_t end = sound.find(lines[at]) + lines[at].size() + 2;
  suite.write("TolvSupport.txt", sound.substr(0, end) + lines[at] + "\r\n" + sound.substr(end));
  ASSERT_EQ(check(), 0) << lastMessage();
  ui.clearCalls();
  EXPECT_EQ(analyse(), 1);
  EXPECT_EQ(testing::messageTexts(ui),
            std::vector<std::string>{"In file TolvSupport.txt the key 'g_Exp4Fl$' is given in more lines than its 3 "
                                     "entries (g_NSetsIntakeData on line " +
                                     std::to_string(at) + "): lines " +
                                     std::to_string(at + 1) + ", " + std::to_string(at + 2) + " and " +
                                     std::to_string(at + 3) + " would be read as entries 1 to 3 and line " +
                                     std::to_string(at + 4) +
                                     " passed over. Give each entry in one line, in order. Can't continue."});
  EXPECT_FALSE(suite.exists(kExposureReportTemp));
  suite.write("TolvSupport.txt", sound);
  ui.clearCalls();
  EXPECT_EQ(run(), 0) << lastMessage();
}

}  // namespace
}  // namespace tolv10
