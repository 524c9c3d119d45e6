// The empirical distribution table: zero and LOD shares in front of the sorted values.
#include <gtest/gtest.h>

#include <vector>

#include "common/core/dist_table.h"

using namespace dist;

namespace {

// In the tests below the spans of one table run from row 0 to row 99 without a gap, so no row goes
// unchecked.
struct Expect {
  int from, to;  // rows from..to (inclusive) hold value
  float value;
};

// The top value is checked apart from the rows because it can differ from row 99.
void expectRows(const DistTable& t, const std::vector<Expect>& spans, float top) {
  for (const auto& s : spans)
    for (int k = s.from; k <= s.to; ++k) EXPECT_EQ(t.rows[k], s.value) << "row " << k;
  EXPECT_EQ(t.top, top);
}

}  // namespace

TEST(DistTable, SortedValuesWithoutZerosOrLods) {
  std::vector<float> v = {1, 2, 3, 4};
  DistTable t;
  // Each value has a share of .25, and a row on a boundary goes to the next value: row 25 already
  // holds 2.
  ASSERT_EQ(buildEmpiricalTable(0, 0, 0, v.data(), 4, t), TableStatus::Ok);
  expectRows(t, {{0, 24, 1}, {25, 49, 2}, {50, 74, 3}, {75, 99, 4}}, 4);
}

TEST(DistTable, ZerosComeFirst) {
  std::vector<float> v = {5, 7};
  DistTable t;
  ASSERT_EQ(buildEmpiricalTable(2, 0, 0, v.data(), 2, t), TableStatus::Ok);
  expectRows(t, {{0, 49, 0}, {50, 74, 5}, {75, 99, 7}}, 7);

  std::vector<float> one = {3.5f};
  // The table is used again, so the build must replace the rows left by the call before.
  ASSERT_EQ(buildEmpiricalTable(99, 0, 0, one.data(), 1, t), TableStatus::Ok);
  expectRows(t, {{0, 98, 0}, {99, 99, 3.5f}}, 3.5f);
}

TEST(DistTable, LodResidueBetweenZerosAndValues) {
  DistTable t;
  // A null pointer is accepted when the value count is 0.
  ASSERT_EQ(buildEmpiricalTable(0, 4, 0.01f, nullptr, 0, t), TableStatus::Ok);  // LODs only
  expectRows(t, {{0, 99, 0.01f}}, 0.01f);

  ASSERT_EQ(buildEmpiricalTable(1, 3, 0.01f, nullptr, 0, t), TableStatus::Ok);  // zeros and LODs
  expectRows(t, {{0, 24, 0}, {25, 99, 0.01f}}, 0.01f);

  ASSERT_EQ(buildEmpiricalTable(5, 0, 0, nullptr, 0, t), TableStatus::Ok);  // zeros only
  expectRows(t, {{0, 99, 0}}, 0);

  std::vector<float> v = {2, 9};
  // Of 8 in all, zeros end at .25, LODs at .75 and the first value at .875, so row 87 holds 2 and
  // row 88 holds 9.
  ASSERT_EQ(buildEmpiricalTable(2, 4, 0.5f, v.data(), 2, t), TableStatus::Ok);  // shares .25, .5, .125 each
  expectRows(t, {{0, 24, 0}, {25, 74, 0.5f}, {75, 87, 2}, {88, 99, 9}}, 9);
}

TEST(DistTable, ZeroShareEndingBetweenTheLastRows) {
  // 197 zeros of 200: the zero share .985 ends between .98 and .99; row .99 takes a value.
  std::vector<float> v = {1, 2, 3};
  DistTable t;
  ASSERT_EQ(buildEmpiricalTable(197, 0, 0, v.data(), 3, t), TableStatus::Ok);
  // Each value has a share of .005: 1 covers .985 to .99 and falls between two rows, 2 starts at
  // .99, and 3 appears only as the top.
  expectRows(t, {{0, 98, 0}, {99, 99, 2}}, 3);
}

TEST(DistTable, NothingToTabulateIsRefused) {
  DistTable t;
  EXPECT_EQ(buildEmpiricalTable(0, 0, 0, nullptr, 0, t), TableStatus::EmptySample);
  EXPECT_EQ(buildEmpiricalTable(-3, 0, 0, nullptr, 0, t), TableStatus::NegativeCount);
  std::vector<float> v = {1};
  // One negative count is refused even though the three counts add up to 2.
  EXPECT_EQ(buildEmpiricalTable(2, -1, 0, v.data(), 1, t), TableStatus::NegativeCount);
}

TEST(DistTable, HighValueWarning) {
  DistTable t;
  // Exactly 1000 does not exceed the limit.
  t.top = 1000;
  EXPECT_FALSE(exceedsHighValueLimit(t, true));
  t.top = 1000.1f;
  EXPECT_TRUE(exceedsHighValueLimit(t, false));
  t.top = 5;
  t.rows[40] = 1200;
  EXPECT_FALSE(exceedsHighValueLimit(t, false));  // only the top value is looked at
  EXPECT_TRUE(exceedsHighValueLimit(t, true));
}

TEST(DistTable, SamplingValuesAreSingles) {
  EXPECT_EQ(samplingValue(0), 0.0f);
  EXPECT_EQ(samplingValue(1), 0.01f);
  EXPECT_EQ(samplingValue(99), 0.99f);
  // The divisor is 2^23, so this lies just below 1, where GetParetoQuantile still gives a
  // quantile; at 1 it gives 0.
  EXPECT_EQ(kTopSamplingValue, 1.0f - 1.0f / 8388608.0f);
}

TEST(DistTable, ParametricTypes) {
  DistTable t;
  ASSERT_TRUE(buildParametricTable(1, 2, 4, 0, t));  // uniform 2, 4
  EXPECT_EQ(t.rows[0], 2);
  EXPECT_EQ(t.rows[50], 3);
  EXPECT_FLOAT_EQ(t.top, 4);
  // At .01 the quantile is about 1 - 2 * 2.33 = -3.65, shown as 0; at .99 it is about 5.65.
  ASSERT_TRUE(buildParametricTable(4, 1, 2, 0, t));  // normal: rows below 0 show 0
  EXPECT_EQ(t.rows[0], 0);
  EXPECT_EQ(t.rows[50], 1);
  EXPECT_GT(t.rows[99], 5);
  ASSERT_TRUE(buildParametricTable(4, -10, 1, 0, t));  // the top value keeps its sign
  EXPECT_EQ(t.rows[99], 0);
  EXPECT_LT(t.top, 0);
  // Without the bound of 3, row 99 would be about 1 / .01 = 100.
  ASSERT_TRUE(buildParametricTable(2, 1, 1, 3, t));  // Pareto: location first in the list, bound
  EXPECT_EQ(t.rows[0], 1);
  EXPECT_EQ(t.rows[99], 3);
  EXPECT_FALSE(buildParametricTable(6, 1, 1, 1, t));
}
