// The commodity and food-form look-up tables, the height model, and the look-up files of
// the generated survey walked into its intake data sets.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/records.h"
#include "tolv10/core/startup/commodity_tables.h"
#include "tolv10/core/startup/height_model.h"
#include "tolv10/core/startup/lookup_files.h"
#include "tolv10/tests/fixture.h"

namespace tolv10 {
namespace {

using plat::testing::TempFolder;

// Commodity records: {mark, food-form count, first position}.
struct Commodity {
  // The positions count from 1 in the food-form file, and a record covers first to first + count -
  // 1: {3, 3, 3} covers positions 3 to 5. A mark of 0 makes the record empty, whatever its count
  // and position say.
  int mark, count, first;
};

// Builds the bytes of a master file with 62 bytes to a record. Only the three 16-bit fields the
// tests vary are set: the mark at offset 0, the count at 58 and the first position at 60, which
// ends the record.
std::string masterFile(const std::vector<Commodity>& records) {
  plat::RecordWriter w(62);
  plat::RecordBuffer r(62);
  for (const Commodity& c : records) {
    r.clear();
    r.setI16(0, static_cast<int16_t>(c.mark));
    r.setI16(58, static_cast<int16_t>(c.count));
    r.setI16(60, static_cast<int16_t>(c.first));
    w.append(r);
  }
  return w.bytes();
}

std::string foodFormFile(const std::vector<int>& codes) {
  plat::RecordWriter w(6);
  plat::RecordBuffer r(6);
  // The buffer needs no clearing between records, because the one field written is overwritten
  // each time and the other four bytes are never set.
  for (int code : codes) {
    r.setI16(0, static_cast<int16_t>(code));
    w.append(r);
  }
  return w.bytes();
}

struct TablesFolder : TempFolder {
  TablesFolder() : TempFolder("tolv10") {}
  // Sets only what these tests need of the settings: the two counts and the two file names.
  // Element 0 of g_Flx is the unused filler, so master.dat is entry 1 and forms.dat entry 2.
  SupportSettings support(int highIndex, int foodForms) const {
    SupportSettings s;
    s.g_HighRACIndex = highIndex;
    s.g_NRACFF = foodForms;
    s.g_Flx = {"", "master.dat", "forms.dat", "", ""};
    return s;
  }
};

TEST(CommodityTables, FillTheCountsPositionsAndCodesWithElevenLast) {
  TablesFolder dir;
  // Record 1 covers positions 1 and 2, and record 3 covers 3 to 5. Record 2 has mark 0 and claims
  // positions 3 to 5 as well, which would clash with record 3 if it were not treated as empty.
  dir.write("master.dat", masterFile({{1, 2, 1}, {0, 3, 3}, {3, 3, 3}}));
  dir.write("forms.dat", foodFormFile({101, 102, 201, 202, 203}));
  plat::ScriptedUi ui;
  CommodityTables t;
  ASSERT_TRUE(LoadCommodityTables(dir.support(3, 5), dir.path(), t, ui));
  EXPECT_EQ(t.CommodityFoodFormCount, (std::vector<int>{0, 2, 0, 3}));  // an empty record leaves 0/0
  EXPECT_EQ(t.CommodityFirstFoodForm, (std::vector<int>{0, 1, 0, 3}));
  // The 203 of the file's last record is replaced by 11. Element 0 is a filler, so the positions
  // of the master file index this table directly.
  EXPECT_EQ(t.FoodFormCode, (std::vector<int>{0, 101, 102, 201, 202, 11}));
  EXPECT_TRUE(ui.messages().empty());
}

TEST(CommodityTables, CountsOfZeroReadNothing) {
  TablesFolder dir;
  dir.write("master.dat", "");
  dir.write("forms.dat", "");
  plat::ScriptedUi ui;
  CommodityTables t;
  ASSERT_TRUE(LoadCommodityTables(dir.support(0, 0), dir.path(), t, ui));
  EXPECT_EQ(t.CommodityFoodFormCount, std::vector<int>{0});
  // With no food forms the last position is 0, so the 11 lands in the filler element.
  EXPECT_EQ(t.FoodFormCode, std::vector<int>{11});
}

TEST(CommodityTables, RefuseFilesShorterThanTheirCountsAndFoodFormsOutsideTheTable) {
  struct Case {
    const char* name;
    std::vector<Commodity> master;
    std::vector<int> forms;
    // An empty message still means a refusal here. Only the record it names is then checked, not
    // the full wording.
    std::string message;
  };
  // All cases are loaded with counts of 3 and 5. In the third, record 2 has two food forms from
  // position 5, so it needs position 6 of a table of 5. In the fourth it starts at position 0,
  // before the first.
  const std::vector<Case> cases = {
      {"short master", {{1, 1, 1}, {2, 1, 2}}, {1, 2, 3, 4, 5},
       "The support data file master.dat holds 2 records, fewer than the 3 of g_HighRACIndex in TolvSupport.txt. "
       "Can't continue."},
      {"short food forms", {{1, 1, 1}, {2, 1, 2}, {3, 1, 3}}, {1, 2, 3, 4},
       "The support data file forms.dat holds 4 records, fewer than the 5 of g_NRACFF in TolvSupport.txt. "
       "Can't continue."},
      {"food forms past the table", {{1, 1, 1}, {2, 2, 5}, {3, 1, 3}}, {1, 2, 3, 4, 5}, ""},
      {"food forms before the table", {{1, 1, 1}, {2, 2, 0}, {3, 1, 3}}, {1, 2, 3, 4, 5}, ""},
  };
  for (const Case& c : cases) {
    TablesFolder dir;
    dir.write("master.dat", masterFile(c.master));
    dir.write("forms.dat", foodFormFile(c.forms));
    plat::ScriptedUi ui;
    CommodityTables t;
    // A marker that must survive the refusal, also when the fault lies in the second file and the
    // first could be read.
    t.FoodFormCode = {7};
    EXPECT_FALSE(LoadCommodityTables(dir.support(3, 5), dir.path(), t, ui)) << c.name;
    EXPECT_EQ(t.FoodFormCode, std::vector<int>{7}) << c.name << ": a refusal leaves the tables";
    ASSERT_EQ(ui.messages().size(), 1u) << c.name;
    if (!c.message.empty())
      EXPECT_EQ(ui.messages()[0].text, c.message) << c.name;
    else
      EXPECT_NE(ui.messages()[0].text.find("Record 2 of the support data file master.dat"), std::string::npos)
          << ui.messages()[0].text;
  }
}

// A combination claimed by two commodity records, or a food-form code given to two of a
// commodity's combinations: the run would read the residue file's lines into the wrong
// combinations.  Refused naming both records; the last combination, whose code is always 11,
// is not compared.
TEST(CommodityTables, RefuseACombinationOrACodeGivenTwice) {
  struct Case {
    const char* name;
    std::vector<Commodity> master;
    std::vector<int> forms;
    std::string message;  // "" when the tables load
  };
  // In the first case record 1 covers positions 1 to 3 and record 3 covers 3 and 4, so they meet
  // at 3. In the other two, record 2 covers positions 3 to 5: its codes 201, 202, 201 pass because
  // position 5 becomes 11, while 201, 201, 203 repeat a code at positions 3 and 4.
  const std::vector<Case> cases = {
      {"a range over the next one", {{1, 3, 1}, {0, 0, 0}, {3, 2, 3}}, {101, 102, 103, 201, 202},
       "Records 1 and 3 of the commodity master file master.dat both give food-form combination 3: a combination "
       "belongs to one commodity. Restore the shipped commodity master file. Can't continue."},
      {"a code twice", {{1, 2, 1}, {2, 3, 3}, {0, 0, 0}}, {101, 102, 201, 202, 201},
       ""},  // the last record's 201 becomes 11
      {"a code twice before the last record", {{1, 2, 1}, {2, 3, 3}, {0, 0, 0}}, {101, 102, 201, 201, 203},
       "Records 3 and 4 of the food-form file forms.dat both give food-form code 201 to the commodity of record 2 "
       "of the commodity master file master.dat: a food form stands once among its commodity's food forms (a "
       "residue file names it by its code), and the second would never take a residue. Restore the shipped "
       "food-form file. Can't continue."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TablesFolder dir;
    dir.write("master.dat", masterFile(c.master));
    dir.write("forms.dat", foodFormFile(c.forms));
    plat::ScriptedUi ui;
    CommodityTables t;
    // The expected result follows from the message: a case without one must load.
    EXPECT_EQ(LoadCommodityTables(dir.support(3, 5), dir.path(), t, ui), c.message.empty());
    if (c.message.empty()) {
      EXPECT_TRUE(ui.messages().empty());
      continue;
    }
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, c.message);
    EXPECT_EQ(ui.messages()[0].title, "Tolvane support file error");
  }
}

TEST(CommodityTables, TheGeneratedTablesPlaceEveryCommoditysFoodForms) {
  testing::GeneratedSuite suite(20);
  ASSERT_TRUE(suite.ok()) << suite.error();
  SupportSettings s;
  s.g_HighRACIndex = static_cast<int>(suite.summary().maxCommodityIndex);
  s.g_NRACFF = suite.summary().foodFormCount;
  s.g_Flx = {"", "racmast.dat", "foodform.dat", "", ""};
  plat::ScriptedUi ui;
  CommodityTables t;
  ASSERT_TRUE(LoadCommodityTables(s, suite.path(), t, ui));
  // Commodity 533 (indirect water) holds three food forms at the position the support file gives.
  EXPECT_EQ(t.CommodityFoodFormCount[533], 3);
  // Ties the master file to the support file: the support file tests compare g_WaterFFIndirectAll
  // with the same summary value.
  EXPECT_EQ(t.CommodityFirstFoodForm[533], suite.summary().aggregate.waterIndirectFirst);
}

// Rounds to float twice, once for the inches and once for the centimetres, with the product formed
// in double. The exact comparisons below need the same roundings in the same places, as a single
// rounding could differ in the last bit.
float inchesToCm(double inches) { return static_cast<float>(static_cast<double>(static_cast<float>(inches)) * 2.54); }

TEST(HeightModel, FollowsTheModelAtItsEdges) {
  HeightTables t;
  float untouched = -1;
  // The last argument of 1 marks the initialising call, which comes before any estimate with these
  // tables. It accepts zeros for sex, race and weight, which an ordinary call refuses.
  ASSERT_TRUE(EstimateHeight(t, 0, 0, 0, 0, 0, untouched, 1));
  EXPECT_EQ(untouched, -1) << "the initialising call leaves the result alone";

  // Age 18 has the age term, 19 not: the step is slope x 18 inches.
  for (int sex : {1, 2}) {
    for (int race : {1, 2, 3, 4}) {
      float h18 = 0, h19 = 0;
      ASSERT_TRUE(EstimateHeight(t, sex, race, 18, 0, 60, h18, 0));
      ASSERT_TRUE(EstimateHeight(t, sex, race, 19, 0, 60, h19, 0));
      // Weight, sex and race are the same in both calls, so all but the age term cancels out. The
      // tolerance covers the rounding of the two float results.
      EXPECT_NEAR(h18 - h19, t.g_HeightAgeSlope[0][sex][race] * 18 * 2.54, 1e-3) << sex << "/" << race;
    }
  }
  // Infants: linear in months and weight (row 1).
  float infant = 0;
  ASSERT_TRUE(EstimateHeight(t, 2, 2, 0, 6, 7.5f, infant, 0));
  // About 19.71 + 1.00 + 3.37 = 24.08 inches, or 61.2 cm. The constants are float literals widened
  // to double, because writing them as doubles would give slightly different numbers and break the
  // exact comparison.
  EXPECT_EQ(infant, inchesToCm(double(19.7144f) + double(0.1664f) * 6 + double(0.4494f) * double(7.5f)));
  float older = 0;
  ASSERT_TRUE(EstimateHeight(t, 2, 2, 0, 9, 7.5f, older, 0));
  EXPECT_NEAR(older - infant, 0.1664f * 3 * 2.54, 1e-3);

  // An adult man of group 1 weighing 80 kg: 24.142 + 59.958^(1 - 13.584/80) inches.
  float adult = 0;
  ASSERT_TRUE(EstimateHeight(t, 1, 1, 30, 0, 80, adult, 0));
  // The exponent is 1 - 0.1698 = 0.8302 and the power about 29.9, which gives 54.1 inches or 137.3
  // cm.
  EXPECT_EQ(adult, inchesToCm(double(24.142f) + std::pow(double(59.958f), 1.0 - double(13.584f) / 80.0)));
  EXPECT_NEAR(adult, 137.3, 0.1);

  // A weight below the scale: the power term is below 1, the height near the intercept.
  float light = 0;
  ASSERT_TRUE(EstimateHeight(t, 1, 1, 30, 0, 10, light, 0));
  // At 10 kg the exponent is 1 - 1.3584 = -0.3584 and the power about 0.23. The limit adds a full
  // inch to the intercept, which a power term below 1 cannot reach.
  EXPECT_LT(light, (24.142f + 1.0f) * 2.54f);
}

TEST(HeightModel, RefusesWhatTheTablesCannotTake) {
  HeightTables t;
  float h = 0;
  EstimateHeight(t, 0, 0, 0, 0, 0, h, 1);
  struct Case {
    int sex, race, years;
    float weight;
  };
  // Sex must be 1 or 2, race 1 to 4, the age not negative and the weight above 0. A weight of 0
  // would also be a divisor in the exponent of the adult formula.
  for (const Case& c : {Case{0, 1, 30, 70}, Case{3, 1, 30, 70}, Case{1, 0, 30, 70}, Case{1, 5, 30, 70},
                        Case{1, 1, -1, 70}, Case{1, 1, 30, 0}, Case{1, 1, 30, -4}}) {
    // Set again for each case, so that a result written in spite of the refusal shows at once.
    h = -1;
    EXPECT_FALSE(EstimateHeight(t, c.sex, c.race, c.years, 0, c.weight, h, 0))
        << c.sex << " " << c.race << " " << c.years << " " << c.weight;
    EXPECT_EQ(h, -1);
  }
}

// Every participant record points at the header and IntakeRecordA of the p-th participant
// of the data sets, and every household record at the participant of that household.
TEST(LookupFiles, LeadFromEveryIdIntoTheIntakeDataSets) {
  testing::GeneratedSuite suite(40, 4);
  ASSERT_TRUE(suite.ok()) << suite.error();
  const sampledata::AggregateSummary& a = suite.summary().aggregate;
  const std::string pidPath = suite.file(a.supportDataFiles[2]);
  const std::string hhPath = suite.file(a.supportDataFiles[3]);

  // What the walk through the intake files finds for one participant, to be compared with the
  // look-up record of the same number. Both positions are byte positions counted from 1 within the
  // file of the set.
  struct Participant {
    int set;
    int32_t header, recordA, household;
  };
  std::vector<Participant> walked;  // in order over the sets
  for (int set = 1; set <= 4; ++set) {
    plat::BinaryFile f;
    ASSERT_TRUE(f.open(suite.summary().intakeFolder + a.intakeFiles[static_cast<std::size_t>(set - 1)]));
    // Positions start at 1, so the last byte stands at f.length() and the loop condition includes
    // it.
    std::size_t pos = 1;
    while (pos <= f.length()) {
      int32_t id = 0;
      int16_t groups = 0, flag = 0, k1 = 0, k2 = 0;
      ASSERT_TRUE(f.i32(pos + 1, id) && f.i16(pos + 29, groups));
      // The step to the next participant below assumes one group and a flag of 1. With other
      // values the walk would lose its place, so it stops here.
      ASSERT_EQ(groups, 1);
      ASSERT_TRUE(f.i16(pos + 33, flag));
      ASSERT_EQ(flag, 1);
      const std::size_t recordA = pos + 35;
      ASSERT_TRUE(f.i16(recordA + 39 + 17, k1) && f.i16(recordA + 39 + 29, k2));
      walked.push_back({set, static_cast<int32_t>(pos), static_cast<int32_t>(recordA), id});
      // The record takes 35 + 39 + 35 bytes and 6 more for each of the k1 + k2 items. With k1 = 2
      // and k2 = 1, a header at position 1 puts recordA at 36 and the next header at 36 + 39 + 35
      // + 18 = 128.
      pos = recordA + 39 + 35 + static_cast<std::size_t>(k1 + k2) * 6;
    }
  }
  // Participant numbers therefore run from 1 without gaps, and participant p is element p - 1 of
  // the walk.
  ASSERT_EQ(static_cast<int>(walked.size()), a.lastParticipantId);

  for (std::size_t p = 1; p <= walked.size(); ++p) {
    ParticipantLookupRecord r;
    ASSERT_EQ(ReadParticipantLookup(pidPath, static_cast<long long>(p), r), LookupResult::Found) << p;
    const Participant& w = walked[p - 1];
    EXPECT_EQ(r.intakeSet, w.set) << p;
    EXPECT_EQ(r.headerPosition, w.header) << p;
    EXPECT_EQ(r.dayRecordPosition, w.recordA) << p;
    EXPECT_EQ(r.householdId, w.household) << p;
  }
  ParticipantLookupRecord none;
  // A number past the end and the number 0 are both answered as no such record, which is kept
  // apart from a file that cannot be opened.
  EXPECT_EQ(ReadParticipantLookup(pidPath, a.lastParticipantId + 1, none), LookupResult::NoSuchRecord);
  EXPECT_EQ(ReadParticipantLookup(pidPath, 0, none), LookupResult::NoSuchRecord);

  int households = 0;
  for (int32_t h = 1; h <= a.lastHouseholdId; ++h) {
    // Starts at -1, so a look-up that reports Found without setting the participant fails the
    // range check below.
    int32_t p = -1;
    ASSERT_EQ(ReadHouseholdLookup(hhPath, h, p), LookupResult::Found) << h;
    // A record of 0 means that no participant belongs to this household number, so gaps in the
    // numbers are allowed.
    if (p == 0) continue;
    ++households;
    ASSERT_GE(p, 1);
    ASSERT_LE(p, a.lastParticipantId);
    EXPECT_EQ(walked[static_cast<std::size_t>(p - 1)].household, h) << "household " << h;
  }
  // Two households cannot have passed the check above with the same participant, so equal counts
  // mean that each participant is reached from exactly one household record.
  EXPECT_EQ(households, a.lastParticipantId);
  int32_t p = 0;
  EXPECT_EQ(ReadHouseholdLookup(hhPath, a.lastHouseholdId + 1, p), LookupResult::NoSuchRecord);
  EXPECT_EQ(ReadHouseholdLookup(suite.file("nothere.dat"), 1, p), LookupResult::CannotOpen);
}

}  // namespace
}  // namespace tolv10
