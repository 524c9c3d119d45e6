// A walk of every listed intake data file with the record layout, and what the
// survey in them looks like.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "tools/sampledata/tests/test_support.h"

namespace {

using namespace sdtest;

// One generated data set with everything parsed out of it. The two walks cover the same people in
// the same order, so the tests pair them by position.
struct Survey {
  Generated data;
  SupportList list;
  std::vector<MasterRecord> master;
  std::vector<int> commodityOf;  // combination -> commodity index
  IntakeWalk totals, occasions;
};

// Builds the data set for a type on first use and hands every later caller the same object, so the
// tests must treat it as read-only. The slot is filled before generation runs, so a failed build
// is kept and not retried.
const Survey& survey(int type) {
  static std::map<int, std::unique_ptr<Survey>> cache;
  auto& slot = cache[type];
  if (!slot) {
    slot = std::make_unique<Survey>();
    Survey& s = *slot;
    generateInto(s.data, type, 1000, 11);
    // After a failure the list, master and walks stay empty, which is why each test asserts
    // data.ok before touching them.
    if (!s.data.ok) return s;
    s.list = readSupportList(s.data.dir.path());
    s.master = readMaster(s.data.dir / s.list.files[1], type);
    // One extra slot lets combination numbers, which count from 1, index directly; 0 means no
    // commodity claims the combination.
    s.commodityOf.assign(s.list.foodForms + 1, 0);
    // Each commodity owns a consecutive run of combinations: first 10 with count 3 fills slots 10,
    // 11 and 12. Records with index 0 are skipped, and the bound on k keeps a run from writing
    // past the vector.
    for (const MasterRecord& r : s.master)
      for (int k = r.ffFirst; r.index && k < r.ffFirst + r.ffCount && k <= s.list.foodForms; ++k)
        s.commodityOf[k] = r.index;
    const std::string folder = s.data.summary.intakeFolder;
    s.totals = walkIntake(folder, s.list.dailyTotal, false, s.list.foodForms);
    s.occasions = walkIntake(folder, s.list.occasions, true, s.list.foodForms);
  }
  return *slot;
}

class IntakeFiles : public ::testing::TestWithParam<int> {
 protected:
  const Survey& s() const { return survey(GetParam()); }
  bool older() const { return GetParam() == 0; }
};

// Every test runs once per type, with names ending in Type2 or Type0.
INSTANTIATE_TEST_SUITE_P(BothDatabases, IntakeFiles, ::testing::Values(2, 0),
                         [](const auto& info) { return "Type" + std::to_string(info.param); });

TEST_P(IntakeFiles, EveryListedFileWalksCleanlyToItsEnd) {
  ASSERT_TRUE(s().data.ok) << s().data.error;
  for (const IntakeWalk* walk : {&s().totals, &s().occasions}) {
    EXPECT_EQ(walk->error, "");
    EXPECT_EQ(walk->headers, s().data.summary.headerCount);
    EXPECT_EQ(static_cast<int>(walk->persons.size()), 1000);
  }
  // Both files describe the same people, so they must agree on how many groups are absent.
  EXPECT_EQ(s().totals.absentGroups, s().occasions.absentGroups);
  if (older()) {
    EXPECT_GT(s().totals.absentGroups, 0) << "households hold persons without survey data";
  } else {
    EXPECT_EQ(s().totals.absentGroups, 0);
    EXPECT_EQ(s().totals.headers, 1000) << "one participant per header";
  }
  for (const PersonRecord& p : s().totals.persons)
    for (const auto& day : p.days) {
      // A day is either wholly empty or holds 5 to 40 entries; anything between 1 and 4 fails.
      EXPECT_TRUE(day.empty() || (day.size() >= 5 && day.size() <= 40)) << day.size() << " daily-total entries";
      // The finite check is needed beside the sign check because infinity is also greater than
      // zero.
      for (const FoodEntry& e : day) EXPECT_TRUE(std::isfinite(e.grams) && e.grams > 0.0f);
    }
  // Clocks are hours times 100 plus minutes and may run past midnight up to 2559. So 2530 passes,
  // while 1875 fails because its minutes would be 75.
  for (const PersonRecord& p : s().occasions.persons)
    for (const auto& day : p.days)
      for (const FoodEntry& e : day) EXPECT_TRUE(e.clock >= 0 && e.clock <= 2559 && e.clock % 100 < 60) << e.clock;
}

TEST_P(IntakeFiles, DailyTotalsAddUpTheEatingOccasions) {
  ASSERT_TRUE(s().data.ok) << s().data.error;
  const auto& totals = s().totals.persons;
  const auto& occasions = s().occasions.persons;
  // This must stop the test on failure, since the loop uses one index for both vectors.
  ASSERT_EQ(totals.size(), occasions.size());
  for (std::size_t i = 0; i < totals.size(); ++i) {
    const PersonRecord& t = totals[i];
    const PersonRecord& o = occasions[i];
    // A mismatch in identity ends the test, because comparing two different people would only
    // produce misleading failures.
    ASSERT_EQ(t.participantId, o.participantId);
    ASSERT_EQ(t.personNumber, o.personNumber);
    EXPECT_EQ(t.age, o.age);
    EXPECT_EQ(t.bodyWeight, o.bodyWeight);
    EXPECT_EQ(t.sampleWeight, o.sampleWeight);
    for (int d = 0; d < 2; ++d) {
      std::map<int, double> sum;
      for (const FoodEntry& e : o.days[d]) sum[e.combination] += e.grams;
      // Equal counts mean one daily total per distinct combination eaten. This has to come before
      // the next loop, whose map lookup inserts a zero for an unknown combination and would change
      // the size.
      EXPECT_EQ(sum.size(), t.days[d].size()) << "person " << i << " day " << d + 1;
      // The tolerance grows with the amount: 200 g may differ by about 0.2 g.
      for (const FoodEntry& e : t.days[d]) EXPECT_NEAR(e.grams, sum[e.combination], 1e-3 * (1 + e.grams));
      // Starting at 1 skips days with no entry or a single one; equal clocks are accepted.
      for (std::size_t k = 1; k < o.days[d].size(); ++k)
        EXPECT_LE(o.days[d][k - 1].clock, o.days[d][k].clock) << "occasions in clock order";
    }
  }
}

TEST_P(IntakeFiles, HouseholdLookupHasOneRecordPerPresentPersonInReadingOrder) {
  ASSERT_TRUE(s().data.ok) << s().data.error;
  // Type 2 lists six files and has no lookup file, so the check ends here; for type 0 the lookup
  // is the seventh.
  if (!older()) {
    EXPECT_EQ(s().list.files.size(), 6u);
    return;
  }
  const std::string b = readFile(s().data.dir / s().list.files[6]);
  const auto& persons = s().totals.persons;
  // Each record is six bytes, a four-byte participant id and a two-byte person number. The exact
  // size also keeps the reads below inside the buffer: the third record starts at byte 12.
  ASSERT_EQ(b.size(), persons.size() * 6);
  for (std::size_t n = 0; n < persons.size(); ++n) {
    EXPECT_EQ(le32(b, n * 6), persons[n].participantId) << "record " << n + 1;
    EXPECT_EQ(le16(b, n * 6 + 4), persons[n].personNumber) << "record " << n + 1;
  }
}

TEST_P(IntakeFiles, SurveyLooksLikeANationalSurvey) {
  ASSERT_TRUE(s().data.ok) << s().data.error;
  const Survey& sv = s();
  // The first combination of master record 532 stands for water drunk directly, and is matched
  // against the intake entries below.
  const int directWater = sv.master[532].ffFirst;
  int infants = 0, elderly = 0, males = 0, females = 0, pregnant = 0, lactating = 0, nursing = 0;
  int missingWater = 0, emptyDays = 0, waterDays = 0, heavyWeights = 0, lateClocks = 0;
  std::map<char, int> races;
  for (std::size_t i = 0; i < sv.totals.persons.size(); ++i) {
    const PersonRecord& p = sv.totals.persons[i];
    // Comparisons add 0 or 1 to the counters, here and below. Ages of zero and less count as
    // infants.
    infants += p.age <= 0;
    elderly += p.age >= 65;
    EXPECT_GE(p.age, -11);
    EXPECT_LE(p.age, 90);
    males += p.sex == '1';
    females += p.sex == '2';
    EXPECT_TRUE(p.sex == '1' || p.sex == '2');
    races[p.race]++;
    pregnant += p.pregnancy == '1';
    lactating += p.pregnancy == '2' || p.pregnancy == '3';
    // Pregnancy must be blank for males and for anyone under 12, so a code there is an error and
    // not just an unusual value.
    if (p.sex == '1' || p.age < 12) {
      EXPECT_EQ(p.pregnancy, ' ');
    }
    if (p.age > 3) {
      EXPECT_EQ(p.nursing, ' ');
    }
    nursing += p.nursing == '1';
    // Body weight fits the age.
    const float bw = p.bodyWeight;
    if (p.age <= 0) {
      EXPECT_TRUE(bw >= 2.0f && bw <= 15.0f) << bw;
    } else if (p.age <= 12) {
      EXPECT_TRUE(bw >= 7.0f && bw <= 60.0f) << p.age << " years, " << bw << " kg";
    } else {
      EXPECT_TRUE(bw >= 30.0f && bw <= 130.0f) << p.age << " years, " << bw << " kg";
    }
    EXPECT_GT(p.sampleWeight, 0);
    heavyWeights += p.sampleWeight > 50000;
    // Region and survey date are checked for type 0 only.
    if (sv.data.summary.databaseType == 0) {
      EXPECT_TRUE(p.region >= '1' && p.region <= '4');
      EXPECT_TRUE(p.month >= 1 && p.month <= 12);
      EXPECT_TRUE(p.dayOfMonth >= 1 && p.dayOfMonth <= 31);
    }
    for (int d = 0; d < 2; ++d) {
      // The marker for missing water data depends on the type: 998 or more for type 0, a negative
      // code for type 2.
      const bool missing = older() ? p.waterCode[d] >= 998 : p.waterCode[d] < 0;
      missingWater += missing;
      emptyDays += p.days[d].empty();
      bool water = false;
      for (const FoodEntry& e : p.days[d]) water = water || e.combination == directWater;
      if (missing) {
        EXPECT_FALSE(water) << "water entries on a day whose water data are missing";
      }
      waterDays += water;
      // Reads the occasions of the same person through the shared index i. A clock of 2400 is not
      // counted, 2430 is.
      for (const FoodEntry& e : sv.occasions.persons[i].days[d]) lateClocks += e.clock > 2400;
    }
  }
  // These are loose lower bounds that show each group occurs at all, not exact shares.
  EXPECT_GT(infants, 10);
  EXPECT_GT(elderly, 30);
  EXPECT_GT(males, 300);
  EXPECT_GT(females, 300);
  EXPECT_GT(pregnant, 0);
  EXPECT_GT(lactating, 0);
  EXPECT_GT(nursing, 0);
  EXPECT_GE(races.size(), 4u);
  EXPECT_GT(missingWater, 0);
  EXPECT_GT(emptyDays, 0);
  // With 1000 persons and two days each, this asks for direct water on more than half of the 2000
  // person-days.
  EXPECT_GT(waterDays, 1000);
  EXPECT_GT(heavyWeights, 0);
  EXPECT_GT(lateClocks, 0) << "some eating occasions pass 2400";
}

}  // namespace
