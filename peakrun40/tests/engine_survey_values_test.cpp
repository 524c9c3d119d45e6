// Whole runs over a generated survey whose intake file holds a value no sound intake file
// holds: a negative sample weight, food grams that are not a number, infinite or
// negative.  Each stops the run before any report, naming the file, the participant, the
// entry and the value; a zero amount still runs.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "peakrun40/tests/generated_engine_run.h"
#include "testing/stray_bytes.h"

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

// Whole runs over a generated survey whose intake data give one participant twice (its
// header, days and foods repeated, as a file copied together by hand would): in the same
// file, in a later file of the list, or the list naming one file twice.  Each stops the run
// before any report, naming the files, the participant and where each copy stands; without
// the refusal the copy counts as a second person in every total.
class EngineParticipantGivenTwice : public GeneratedEngineRun {};

TEST_F(EngineParticipantGivenTwice, StopsTheRunBeforeAnyReport) {
  struct Case {
    const char* name;
    bool eatingOccasion;
    size_t into;       // the intake file the copy goes into (the list names 2 or more)
    bool listedTwice;  // the list names the first file again in place of the second
  };
  const Case cases[] = {
      {"right after itself, daily totals", false, 0, false},
      {"right after itself, eating occasions", true, 0, false},
      {"at the end of the second file", false, 1, false},
      {"the list naming the first file twice", false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    generate();
    FillStateFromSample(f.state, sum);
    const std::vector<std::string>& names = c.eatingOccasion ? sum.eatingOccasionFiles : sum.dailyTotalFiles;
    ASSERT_GE(names.size(), 2u);
    const size_t entrySize = c.eatingOccasion ? 8 : 6;
    // The fourth person of the first file: its header, flag, records and entries.
    const std::string first = intakeFile(0, c.eatingOccasion);
    const PersonAt p = personsOf(first, entrySize).at(3);
    const size_t header = p.recordA - 2 - 33;
    const size_t end = p.day2 + static_cast<size_t>(p.k2) * entrySize;
    const std::string block = first.substr(header, end - header);
    std::string expected;
    const std::string who = "participant " + std::to_string(p.id) + " (sample person " +
                            std::to_string(p.samplePerson) + ")";
    if (c.listedTwice) {
      auto& list = c.eatingOccasion ? f.state.SupportListB : f.state.SupportListA;
      list[sum.firstIntakeFile + 1] = list[sum.firstIntakeFile];
      expected = "DrevSupport.txt names the food consumption file " + names[0] + " twice, as intake file " +
                 std::to_string(sum.firstIntakeFile) + " and as intake file " + std::to_string(sum.firstIntakeFile + 1) +
                 ": its participants would count twice. Restore the shipped support file. Can't continue.";
    } else if (c.into == 0) {
      std::string bytes = first;
      bytes.insert(end, block);
      f.dir.write("consumption/" + names[0], bytes);
      expected = "File " + names[0] + " gives " + who + " twice: at byte " + std::to_string(header + 1) +
                 " and again at byte " + std::to_string(end + 1);
    } else {
      const std::string second = intakeFile(1, c.eatingOccasion);
      f.dir.write("consumption/" + names[1], second + block);
      expected = "Files " + names[0] + " and " + names[1] + " give " + who + " twice: at byte " +
                 std::to_string(header + 1) + " of " + names[0] + " and again at byte " +
                 std::to_string(second.size() + 1) + " of " + names[1];
    }
    if (!c.listedTwice)
      expected += ". A participant stands once in the survey's intake data: a second copy would count as a second "
                  "person. Restore the shipped food consumption files. Can't continue.";
    spec.eatingOccasion = c.eatingOccasion;
    f.dir.remove("acute.tmp");
    f.writeRun(spec);
    f.ui.clearCalls();
    EXPECT_EQ(f.run(), 1);
    ASSERT_EQ(f.ui.messages().size(), 1u);
    EXPECT_EQ(f.ui.lastMessage()->text, expected);
    EXPECT_EQ(f.ui.lastMessage()->title, "Food consumption data");
    EXPECT_FALSE(f.dir.exists("acute.tmp"));
  }
  // The sound survey runs.
  generate();
  FillStateFromSample(f.state, sum);
  spec.eatingOccasion = false;
  f.dir.remove("acute.tmp");
  f.writeRun(spec);
  EXPECT_EQ(f.run(), 0);
  EXPECT_TRUE(f.dir.exists("acute.tmp"));
}

}  // namespace
}  // namespace peakrun40

namespace peakrun40 {
namespace {

using namespace testing;

// A commodity master whose record gives a food-form combination that an earlier record gives
// already (a record copied over another's range): the later record would take the
// combination without a word, and the run's reports name its foods under the other
// commodity.  The run stops before any report, naming both records and the combination.
class EngineCommodityMaster : public GeneratedEngineRun {
 protected:
  // The run over the table name holding bytes stops before any report with the one message
  // refusal (under the run's title); with the sound bytes back, it runs.
  void expectRefusedUntilRestored(const std::string& name, const std::string& bytes, const std::string& sound,
                                  const std::string& refusal) {
    f.dir.write(name, bytes);
    f.writeRun(spec);
    f.dir.remove("acute.tmp");
    EXPECT_EQ(f.run(), 1);
    ASSERT_EQ(f.ui.messages().size(), 1u);
    EXPECT_EQ(f.ui.lastMessage()->text, refusal);
    EXPECT_EQ(f.ui.lastMessage()->title, "DREV");
    EXPECT_FALSE(f.dir.exists("acute.tmp"));
    f.dir.write(name, sound);
    f.ui.clearCalls();
    EXPECT_EQ(f.run(), 0);
    EXPECT_TRUE(f.dir.exists("acute.tmp"));
  }
};

TEST_F(EngineCommodityMaster, ACombinationGivenByTwoRecordsStopsTheRun) {
  const std::string name = sum.supportFiles[1];
  const std::string sound = f.dir.read(name);
  const auto i16 = [](const std::string& b, size_t at) { return I16At(b, at); };
  // The first two commodities with food forms.
  int first = 0, second = 0;
  for (int c = 1; c <= sum.maxCommodityIndex && second == 0; ++c) {
    const size_t at = 62 * static_cast<size_t>(c - 1);
    if (i16(sound, at) == 0 || i16(sound, at + 58) <= 0) continue;
    (first == 0 ? first : second) = c;
  }
  ASSERT_NE(second, 0);
  std::string bytes = sound;
  const int16_t combination = i16(sound, 62 * static_cast<size_t>(first - 1) + 60);
  std::memcpy(&bytes[62 * static_cast<size_t>(second - 1) + 60], &combination, 2);
  expectRefusedUntilRestored(
      name, bytes, sound,
      "Records " + std::to_string(first) + " and " + std::to_string(second) + " of the commodity master file " + name +
          " both give food-form combination " + std::to_string(combination) +
          ": a combination belongs to one commodity. Restore the shipped commodity master file. Can't continue.");
}

// A food-form file that gives one code to two combinations of a commodity (a record copied
// over its neighbour): a residue file's line of that code would take the first combination and
// the second would never take a residue.  The run stops before any report, naming both
// records, the code and the commodity's record.
TEST_F(EngineCommodityMaster, AFoodFormCodeGivenTwiceToACommodityStopsTheRun) {
  const std::string master = f.dir.read(sum.supportFiles[1]);
  const std::string name = sum.supportFiles[2];
  const std::string sound = f.dir.read(name);
  // The first commodity with two food forms or more.
  int commodity = 0, first = 0;
  for (int c = 1; c <= sum.maxCommodityIndex && commodity == 0; ++c) {
    const size_t at = 62 * static_cast<size_t>(c - 1);
    if (I16At(master, at) == 0 || I16At(master, at + 58) < 2) continue;
    commodity = c;
    first = I16At(master, at + 60);
  }
  ASSERT_NE(commodity, 0);
  std::string bytes = sound;
  bytes.replace(6 * static_cast<size_t>(first), 2, sound.substr(6 * static_cast<size_t>(first - 1), 2));
  expectRefusedUntilRestored(
      name, bytes, sound,
      "Records " + std::to_string(first) + " and " + std::to_string(first + 1) + " of the food-form file " + name +
          " both give food-form code " + std::to_string(I16At(sound, 6 * static_cast<size_t>(first - 1))) +
          " to the commodity of record " + std::to_string(commodity) + " of the commodity master file " +
          sum.supportFiles[1] +
          ": a food form stands once among its commodity's food forms (a residue file names it by its code), and the "
          "second would never take a residue. Restore the shipped food-form file. Can't continue.");
}

// The commodity master and the food-form file with stray bytes before their first record
// (every field of every record read shifted) or after their last (a record cut short): the
// run stops before it writes anything, naming the file, its length and the record length.
TEST_F(EngineCommodityMaster, ATableThatIsNotWholeRecordsStopsTheRun) {
  struct Case {
    std::string name, kind;
    std::size_t recordLength;
  };
  const Case cases[] = {{sum.supportFiles[1], "commodity master file", 62}, {sum.supportFiles[2], "food-form file", 6}};
  for (const Case& c : cases) {
    const std::string sound = f.dir.read(c.name);
    for (const plat::testing::StrayBytes& stray : plat::testing::kStrayBytes) {
      SCOPED_TRACE(c.name + ", " + stray.name);
      const std::string damaged = plat::testing::WithStrayBytes(sound, stray);
      f.dir.write(c.name, damaged);
      f.writeRun(spec);
      f.dir.remove("acute.tmp");
      f.ui.clearCalls();
      const plat::testing::FolderContents before = plat::testing::ReadFolderContents(f.dir.path());
      EXPECT_EQ(f.run(), 1);
      ASSERT_EQ(f.ui.messages().size(), 1u);
      EXPECT_EQ(f.ui.lastMessage()->text, "The " + c.kind + " " + c.name + " is damaged: it is " +
                                              std::to_string(damaged.size()) +
                                              " bytes long, not a whole number of records of " +
                                              std::to_string(c.recordLength) + " bytes. Can't continue.");
      EXPECT_EQ(f.ui.lastMessage()->title, "DREV");
      EXPECT_EQ(plat::testing::ChangedFiles(before, plat::testing::ReadFolderContents(f.dir.path())), "");
    }
    f.dir.write(c.name, sound);
  }
  f.writeRun(spec);
  f.ui.clearCalls();
  EXPECT_EQ(f.run(), 0);
  EXPECT_TRUE(f.dir.exists("acute.tmp"));
}

}  // namespace
}  // namespace peakrun40
