// The sort of the CEC report and the sizing rules of a CEC run.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "peakrun40/core/cec_steps.h"

namespace peakrun40 {
namespace {

// Pins the order in which SortIndexBySingle leaves an index list and the numbers the CEC sizing
// functions return. Both sort tests go through this helper: slot 0 of its arrays is padding
// because the sort counts from 1, and the result drops that slot but keeps the 1-based numbers.
// The sizing test calls its functions directly.
std::vector<int32_t> sortedIndex(const std::vector<float>& v) {
  const int32_t n = static_cast<int32_t>(v.size());
  std::vector<float> values(1, 0.0f);
  values.insert(values.end(), v.begin(), v.end());
  std::vector<int32_t> index(static_cast<size_t>(n) + 1);
  std::iota(index.begin(), index.end(), 0);
  SortIndexBySingle(n, index, values);
  return std::vector<int32_t>(index.begin() + 1, index.end());
}

// The tie cases make this stricter than an ascending check: five equal values must give 1, 5, 4,
// 2, 3, so a stable sort would fail here.
TEST(CecSort, OrderOfTheReportSort) {
  struct Case {
    std::vector<float> values;
    std::vector<int32_t> index;
  } cases[] = {
      {{3, 1, 2}, {2, 3, 1}},
      {{5, 5, 5, 5, 5}, {1, 5, 4, 2, 3}},
      {{7}, {1}},
      {{2, 1}, {2, 1}},
      {{1, 2}, {1, 2}},
      {{4, 4}, {1, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sortedIndex(c.values), c.index) << ::testing::PrintToString(c.values);
  }
}

TEST(CecSort, LargeListsComeOutAscendingAndComplete) {
  uint32_t x = 12345;
  for (int n : {3, 10, 257, 5000}) {
    std::vector<float> v;
    for (int i = 0; i < n; ++i) {
      x = x * 1103515245u + 12345u;
      v.push_back(static_cast<float>((x >> 10) % 50));  // many equal values
    }
    const std::vector<int32_t> index = sortedIndex(v);
    for (int i = 1; i < n; ++i) ASSERT_LE(v[index[i - 1] - 1], v[index[i] - 1]) << n;
    // Ascending values alone would also pass with a repeated entry; once sorted, the index has to
    // read 1 to n.
    std::vector<int32_t> seen = index;
    std::sort(seen.begin(), seen.end());
    for (int i = 0; i < n; ++i) ASSERT_EQ(seen[i], i + 1) << n;
  }
}

TEST(CecSizing, PassIterationsEstimateAndIterationLimit) {
  struct Iterations {
    bool monteCarlo;
    int N, n;
  } passes[] = {{false, 1, 1}, {true, 1, 1}, {true, 20, 20}, {true, 21, 20}, {true, 100, 28},
                {true, 101, 40}, {true, 1000, 130}, {true, 5000, 530}};
  for (const Iterations& c : passes) EXPECT_EQ(CecSizingIterations(c.monteCarlo, c.N), c.n) << c.N;

  // 400 * 1000 / 130 is 3076.9, which rounds to 3077.
  EXPECT_EQ(CecRecordEstimate(400, 1000, 130), 3077);
  EXPECT_EQ(CecRecordEstimate(7000, 1000, 130), 53846);
  EXPECT_EQ(CecRecordEstimate(1, 5, 2), 2);  // 2.5: halves to even
  EXPECT_EQ(CecRecordEstimate(3, 5, 2), 8);  // 7.5
  // Beyond 32 bits: 30 million person-days in the window of a 5000-iteration run.
  EXPECT_EQ(CecRecordEstimate(30000000, 5000, 530), 283018868);

  // 95th to 99th percentile: a band of 4 percent.
  EXPECT_EQ(CecIterationLimitCandidate(120000, 130, 5, 1), 1083);
  // 80 / 300000 times a million is 266.67, cut to 266; by the same factor 130 / 120000 above gives
  // 1083.33.
  EXPECT_EQ(CecIterationLimitCandidate(300000, 80, 5, 1), 266);
  EXPECT_GT(CecIterationLimitCandidate(1000, 10, 5, 5), 5000);  // no band: no limit
}

}  // namespace
}  // namespace peakrun40
