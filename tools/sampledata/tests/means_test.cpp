// The mean-consumption files against a computation of their own from the intake
// files: weighted mean grams per kg body weight per day of each standard population.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/sampledata/tests/test_support.h"

namespace {

using namespace sdtest;

// A person belongs to a population when attributeOf gives this value for this attribute. Attribute
// 0 admits everyone.
struct PopulationTest {
  int attribute;
  int value;
};

// Population membership tests of the standard populations, in support-list order.
std::vector<PopulationTest> populationTests(int type) {
  // The position in these tables is the population number less one, so reordering a row would
  // compare against the wrong column. Type 0 has 33 populations, type 2 has 24.
  if (type == 0)
    return {{0, 0},  {1, 1},  {1, 2},  {1, 3},  {1, 4},  {2, 1},  {2, 2},  {2, 3},  {2, 4},  {7, 1},  {7, 2},
            {7, 3},  {7, 4},  {12, 2}, {8, 1},  {8, 2},  {8, 5},  {8, 6},  {8, 3},  {8, 4},  {8, 8},  {8, 10},
            {12, 3}, {8, 7},  {8, 9},  {12, 1}, {13, 1}, {13, 2}, {13, 3}, {13, 4}, {13, 5}, {13, 6}, {14, 1}};
  return {{0, 0}, {7, 1},  {7, 2},  {7, 3},  {7, 4},  {8, 1},  {8, 2},  {8, 3},  {8, 5},  {8, 6},  {8, 7},  {8, 8},
          {8, 9}, {8, 10}, {12, 1}, {12, 2}, {12, 3}, {13, 1}, {13, 2}, {13, 3}, {13, 4}, {13, 5}, {13, 6}, {14, 1}};
}

// Column of the mean records that holds population p (support-list order).
int columnOf(int type, int p) {
  // Only type 0 stores populations 14 to 26 in a different order; elsewhere column and number
  // agree. Both count from 1, so population 14 is found in column 25 and population 15 in column
  // 14.
  if (type != 0 || p < 14 || p > 26) return p;
  static const int older[] = {25, 14, 15, 18, 19, 21, 23, 26, 16, 17, 20, 22, 24};
  return older[p - 14];
}

// The attribute value a person has for one population test.
int attributeOf(int type, const PersonRecord& p, int attribute) {
  const int a = p.age;
  const bool female = p.sex == '2';
  switch (attribute) {
    case 1: {  // season of survey day 1: spring from 21 March, summer from 21 June, ...
      // Month and day combine into one sortable number: 21 March becomes 321 and is spring, 20
      // March becomes 320 and falls through to winter, which wraps around the year end.
      const int md = p.month * 100 + p.dayOfMonth;
      if (md >= 321 && md <= 620) return 1;
      if (md >= 621 && md <= 920) return 2;
      if (md >= 921 && md <= 1220) return 3;
      return 4;
    }
    case 2:
      return p.region - '0';
    case 7:
      if (type == 0) {
        // For type 0 a Hispanic code of 1 to 4 takes precedence over race, and the remaining race
        // codes shift up by one.
        if (p.hispanic >= '1' && p.hispanic <= '4') return 1;
        return p.race == '1' ? 2 : p.race == '2' ? 3 : 4;
      }
      return p.race - '0';
    case 8:
      // The order of the checks decides the group: infants first, then pregnancy and nursing
      // status, then age. A pregnant girl of 16 is therefore 3 and not 8, while a girl of 12 goes
      // by age alone and gets 6.
      if (a <= 0) return p.nursing == '1' ? 1 : 2;
      if (female && a > 12) {
        if (p.pregnancy == '1') return 3;
        if (p.pregnancy == '2' || p.pregnancy == '3') return 4;
        return a < 20 ? 8 : 10;
      }
      if (a < 7) return 5;
      if (a < 13) return 6;
      return a < 20 ? 7 : 9;
    case 12:
      // Women of 13 to 50 are tested first. Those outside all three groups, such as a man of 30 or
      // a woman of 52, get 0, which no population asks for.
      return (female && a >= 13 && a <= 50) ? 3 : a <= 0 ? 2 : a >= 55 ? 1 : 0;
    case 13: {
      const int bounds[] = {0, 2, 5, 12, 19, 49};
      int group = 0;
      // Counts the bounds the age exceeds: 20 passes 0, 2, 5, 12 and 19 and lands in group 5, as
      // does 49, while 50 lands in group 6.
      for (int b : bounds) group += a > b;
      return a >= 1 ? group : 0;
    }
    case 14:
      // The upper limit here is 49, one year below that of attribute 12.
      return female && a >= 13 && a <= 49;
  }
  // No population has this value, so an unknown attribute matches nobody.
  return -1;
}

class MeanFiles : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(BothDatabases, MeanFiles, ::testing::Values(2, 0),
                         [](const auto& info) { return "Type" + std::to_string(info.param); });

TEST_P(MeanFiles, AgreeWithTheIntakeFiles) {
  const int type = GetParam();
  const Generated& g = cachedDataset(type, 300, 77);
  ASSERT_TRUE(g.ok) << g.error;
  const SupportList list = readSupportList(g.dir.path());
  const auto master = readMaster(g.dir / list.files[1], type);
  const std::string forms = readFile(g.dir / list.files[2]);
  const IntakeWalk walk = walkIntake(g.summary.intakeFolder, list.dailyTotal, false, list.foodForms);
  ASSERT_EQ(walk.error, "");
  const std::vector<PopulationTest> tests = populationTests(type);
  // The tables and the support list must have the same length, as populations are paired by
  // position alone.
  ASSERT_EQ(tests.size(), list.populations.size());
  const int pops = static_cast<int>(tests.size());
  const int n = list.foodForms;

  std::vector<int> commodityOf(n + 1, 0);
  for (const MasterRecord& r : master)
    for (int k = r.ffFirst; r.index && k < r.ffFirst + r.ffCount; ++k) commodityOf[k] = r.index;

  std::vector<double> weight(pops, 0.0);
  std::vector<std::vector<double>> byForm(pops, std::vector<double>(n + 1, 0.0));
  std::vector<std::vector<double>> byCommodity(pops, std::vector<double>(master.size(), 0.0));
  for (const PersonRecord& p : walk.persons) {
    for (int q = 0; q < pops; ++q) {
      if (tests[q].attribute && attributeOf(type, p, tests[q].attribute) != tests[q].value) continue;
      // Added before looking at any food, so people who ate nothing still count in the denominator
      // and the result is a mean over the whole population, not over eaters.
      weight[q] += p.sampleWeight;
      for (const auto& day : p.days)
        for (const FoodEntry& e : day) {
          // Halving averages over the two survey days, an empty day counting as zero. With weight
          // 1000, 100 g on one day and 50 kg body weight, this adds 1000 * (100 / 2 / 50) = 1000.
          const double v = p.sampleWeight * (e.grams / 2.0 / p.bodyWeight);
          byForm[q][e.combination] += v;
          byCommodity[q][commodityOf[e.combination]] += v;
        }
    }
  }
  ASSERT_GT(weight[0], 0.0);

  // Four leading bytes, the code, then one four-byte float per population: 4 + 8 + 33 * 4 = 144
  // for type 0 and 4 + 10 + 24 * 4 = 110 for type 2.
  const std::size_t len = type == 0 ? 144 : 110;
  const std::size_t codeWidth = type == 0 ? 8 : 10;
  // Compares one mean file, record by record, with the sums above. Records count from 1, and a
  // failed assertion leaves only this lambda, so the next file is still checked.
  auto check = [&](const std::string& file, std::size_t records, auto expectedCode, auto expectedValue) {
    const std::string b = readFile(g.dir / file);
    ASSERT_EQ(b.size(), records * len);
    int nonZero = 0;
    for (std::size_t r = 1; r <= records; ++r) {
      const std::size_t off = (r - 1) * len;
      std::string code = b.substr(off + 4, codeWidth);
      while (!code.empty() && code.back() == ' ') code.pop_back();
      ASSERT_EQ(code, expectedCode(r)) << file << " record " << r;
      for (int q = 0; q < pops; ++q) {
        // A population without members must be stored as zero, which also avoids dividing by zero.
        const double want = weight[q] > 0 ? expectedValue(q, r) / weight[q] : 0.0;
        // For type 0, population 14 sits in column 25, so its float starts 4 + 8 + 4 * 24 = 108
        // bytes into the record.
        const float got = leF32(b, off + 4 + codeWidth + 4 * (columnOf(type, q + 1) - 1));
        ASSERT_NEAR(got, want, 1e-5 * want + 1e-9) << file << " record " << r << " population " << q + 1;
        nonZero += got != 0.0f;
      }
    }
    // Guards against a file of zeros agreeing with sums that are zero too.
    EXPECT_GT(nonZero, static_cast<int>(records)) << file;
  };
  // Slot 0 of the master is no record, hence one fewer.
  check(list.files[4], master.size() - 1, [&](std::size_t i) { return master[i].code; },
        [&](int q, std::size_t i) { return byCommodity[q][i]; });
  // Here each record is a food form but carries the code of the commodity that owns it.
  check(list.files[5], static_cast<std::size_t>(n),
        [&](std::size_t k) { return master[commodityOf[k]].code; },
        [&](int q, std::size_t k) { return byForm[q][k]; });
  // Bytes 2 and 3 of a mean record must repeat the first two bytes of the matching six-byte
  // food-form record.
  const std::string ffMeans = readFile(g.dir / list.files[5]);
  for (int k = 1; k <= n; ++k)
    EXPECT_EQ(le16(ffMeans, (k - 1) * len + 2), le16(forms, (k - 1) * 6u)) << "food-form code of record " << k;
}

}  // namespace
