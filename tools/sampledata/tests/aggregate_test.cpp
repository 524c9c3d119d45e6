// The aggregate program's files: written beside the dietary files without changing them,
// the support file's keys, the set-up file, and the survey as intake data sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tools/sampledata/tests/test_support.h"

namespace {

using namespace sdtest;

// Generates data sets with the aggregate option on and reads the written files back.
// generateAggregate fills one of these structs per test: the folder, the summary the generator
// returned, and its error text. The tests then compare the files with that summary, with a plain
// dietary run of the same seed and size, or with the dietary intake files of the same folder. Each
// test asserts ok first, since the later reads depend on the files being there.
struct AggregateSet {
  TempFolder dir;
  sampledata::Summary summary;
  std::string error;
  bool ok = false;
};

// The default seed and the 200 participants match the plain run of the first test; with other
// values the two surveys would differ and the file comparison would fail.
void generateAggregate(AggregateSet& g, int sets, uint32_t seed = 77) {
  sampledata::Options o;
  o.participants = 200;
  o.seed = seed;
  o.aggregate = true;
  o.aggregateIntakeSets = sets;
  g.ok = sampledata::generate(o, g.dir.path(), &g.error, &g.summary);
}

std::string replaceFolder(std::string text, const std::string& folder) {
  // Searches from the start again after each replacement until no match is left. The folder must
  // not be empty, because an empty text is found every time.
  for (std::size_t at; (at = text.find(folder)) != std::string::npos;) text.replace(at, folder.size(), "<dir>");
  return text;
}

TEST(AggregateFiles, LeaveEveryDietaryFileAsItWas) {
  Generated plain;
  generateInto(plain, 2, 200, 77);
  AggregateSet agg;
  generateAggregate(agg, 3);
  ASSERT_TRUE(plain.ok && agg.ok) << plain.error << agg.error;
  const std::vector<std::string> plainFiles = filesBelow(plain.dir.path());
  const std::vector<std::string> aggFiles = filesBelow(agg.dir.path());
  for (const std::string& f : plainFiles) {
    // Stops here if a file is absent, before its contents are compared. The folder texts are
    // masked below because the two runs write to different folders.
    ASSERT_TRUE(std::find(aggFiles.begin(), aggFiles.end(), f) != aggFiles.end()) << f;
    EXPECT_EQ(replaceFolder(readFile(plain.dir / f), plain.dir.path()),
              replaceFolder(readFile(agg.dir / f), agg.dir.path()))
        << f;
  }
  // support, set-up, two look-ups, calendar, water series; three data sets
  EXPECT_EQ(aggFiles.size(), plainFiles.size() + 6 + 3);
}

TEST(AggregateFiles, SupportFileHoldsTheKeysInOrder) {
  AggregateSet g;
  generateAggregate(g, 4);
  ASSERT_TRUE(g.ok) << g.error;
  std::vector<std::string> keys;
  std::vector<std::string> values;
  Items in(readFile(g.dir / sampledata::kAggregateSupportFileName));
  while (!in.atEnd()) {
    const std::string line = in.line();
    const auto eq = line.find('=');
    if (line.empty() || line[0] == '\'' || eq == std::string::npos) continue;
    // Cuts the key at the first blank, equals sign or bracket, so numbered entries such as name(2)
    // count under the plain name. The value loses any trailing remark after an apostrophe, then
    // the blanks around it.
    keys.push_back(line.substr(0, line.find_first_of(" =(")));
    std::string v = line.substr(eq + 1);
    v = v.substr(0, v.find('\''));
    values.push_back(v.substr(v.find_first_not_of(' '), v.find_last_not_of(' ') - v.find_first_not_of(' ') + 1));
  }
  const std::vector<std::string> expected = {
      "g_MakeCode$",        "g_NSetsIntakeData",     "g_Exp4Fl$",         "g_Exp4Fl$",         "g_Exp4Fl$",
      "g_Exp4Fl$",          "g_FirstHHIDNHANES&",    "g_LastHHIDNHANES&", "g_FirstPIDNHANES&", "g_LastPIDNHANES&",
      "g_SurveyName$",      "g_HighRACIndex",        "g_NRAC",            "g_NRACFF",          "g_Flx$",
      "g_Flx$",             "g_Flx$",                "g_Flx$",            "g_WaterFFDirectAll", "g_WaterFFIndirectAll",
      "g_NFFWaterIndirect", "g_WaterFFDirectTap",    "g_WaterFFDirectBottled", "g_TNHH"};
  // Has to be an assertion: the fixed positions into values below, such as 9 for the last
  // participant and 23 for the household count, hold only if the keys match.
  ASSERT_EQ(keys, expected);
  const sampledata::AggregateSummary& a = g.summary.aggregate;
  EXPECT_EQ(values[0], "05-10-c");  // lower case, as the reader keeps it
  EXPECT_EQ(values[1], "4");
  EXPECT_EQ(values[2], "aggdt.1");
  EXPECT_EQ(values[9], std::to_string(a.lastParticipantId));
  EXPECT_EQ(values[23], std::to_string(g.summary.headerCount));
  EXPECT_EQ(a.headerRecords, g.summary.headerCount);

  // The water positions: 532's food form, 533's three, then tap and bottled water next to
  // each other.
  const std::vector<MasterRecord> master = readMaster(g.dir / "racmast.dat", 2);
  EXPECT_EQ(a.waterDirectAll, master[532].ffFirst);
  EXPECT_EQ(a.waterIndirectFirst, master[533].ffFirst);
  EXPECT_EQ(a.waterIndirectCount, 3);
  EXPECT_EQ(a.waterDirectTap + 1, a.waterDirectBottled);
  EXPECT_EQ(a.waterDirectTap, master[549].ffFirst);
}

TEST(AggregateFiles, SetUpFileNamesTheWorkingAndIntakeFolders) {
  AggregateSet g;
  generateAggregate(g, 3);
  ASSERT_TRUE(g.ok) << g.error;
  const std::string text = readFile(g.dir / sampledata::kAggregateSetupFileName);
  std::vector<std::string> lines;
  // Collects just the lines that end in CR LF, so an unfinished last line would not count and an
  // empty one between two line ends does.
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");  // six lines, the last one empty
  EXPECT_EQ(lines[0], g.summary.aggregate.workFolder);
  EXPECT_EQ(lines[1], g.summary.intakeFolder);
  EXPECT_TRUE(std::filesystem::is_directory(lines[0]));
  // The name is appended directly, so the folder line must already end with its separator.
  for (const std::string& name : g.summary.aggregate.intakeFiles)
    EXPECT_TRUE(std::filesystem::exists(lines[1] + name)) << name;
  EXPECT_EQ((std::vector<std::string>{lines[3], lines[4], lines[5]}), (std::vector<std::string>{"Y", "A", ""}));
}

TEST(AggregateFiles, DataSetsHoldTheSurveyInOrderWithMostHeightsMeasured) {
  AggregateSet g;
  generateAggregate(g, 3);
  ASSERT_TRUE(g.ok) << g.error;
  const IntakeWalk dietary = walkIntake(g.summary.intakeFolder, g.summary.dailyTotalFiles, false,
                                        g.summary.foodFormCount);
  const IntakeWalk sets = walkIntake(g.summary.intakeFolder, g.summary.aggregate.intakeFiles, false,
                                     g.summary.foodFormCount);
  ASSERT_TRUE(dietary.error.empty() && sets.error.empty()) << dietary.error << sets.error;
  // Equal sizes are asserted because the loop below uses one index for both walks.
  ASSERT_EQ(sets.persons.size(), dietary.persons.size());
  std::set<int> setsUsed;
  for (std::size_t i = 0; i < sets.persons.size(); ++i) {
    EXPECT_EQ(sets.persons[i].participantId, dietary.persons[i].participantId);
    EXPECT_EQ(sets.persons[i].days[1].size(), dietary.persons[i].days[1].size());
    setsUsed.insert(sets.persons[i].fileNumber);
  }
  EXPECT_EQ(setsUsed, (std::set<int>{1, 2, 3}));
  const int n = static_cast<int>(sets.persons.size());
  // For 200 persons this asks for 161 to 199 measured heights: most of them, but not all.
  EXPECT_GT(g.summary.aggregate.measuredHeights, n * 8 / 10);
  EXPECT_LT(g.summary.aggregate.measuredHeights, n);
}

TEST(AggregateFiles, RefuseTheOlderSurveyAndOtherSetCounts) {
  struct Case {
    int type;
    int sets;
  };
  // Type 0 is refused even with 3 sets, a number that type 2 accepts; for type 2 the cases lie
  // just outside the accepted 3 and 4.
  for (const Case& c : {Case{0, 3}, Case{2, 2}, Case{2, 5}}) {
    TempFolder dir;
    sampledata::Options o;
    o.databaseType = c.type;
    o.aggregate = true;
    o.aggregateIntakeSets = c.sets;
    std::string error;
    EXPECT_FALSE(sampledata::generate(o, dir.path(), &error)) << c.type << " " << c.sets;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
