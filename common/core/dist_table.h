#pragma once
// The distribution computation table: the value a draw takes at the sampling values
// 0.00, 0.01, ..., 0.99 and at the top sampling value 0.99999988 (shown as 1.00).
//
// The empirical table is built from plain inputs: the declared zero count, the LOD count
// and LOD residue and the listed values sorted ascending.  A sampling value below the
// zero share gives 0, one below the zero and LOD shares together the LOD residue, and
// any other the sorted value whose cumulative share first exceeds it.
#include <array>
#include <cstdint>

namespace dist {

constexpr int kTableRows = 100;
// The largest sampling value a generator gives: 1 - 2^-23, the second-largest single
// below 1.
constexpr float kTopSamplingValue = 0.99999988f;
// A tabulated value above this many ppm draws the report's warning.
constexpr float kHighValueLimit = 1000.0f;

struct DistTable {
  std::array<float, kTableRows> rows{};  // rows[k]: at the sampling value k / 100
  float top = 0;                         // at kTopSamplingValue
};

enum class TableStatus {
  Ok,
  EmptySample,    // no value, no zero and no LOD count: nothing to tabulate
  NegativeCount   // a negative zero or LOD count
};

// The sampling value k / 100 rounded to single precision.
float samplingValue(int k);

// zeroCount Z, lodCount L, lodResidue R, and the n listed values sorted ascending.
TableStatus buildEmpiricalTable(int64_t zeroCount, int64_t lodCount, float lodResidue, const float* sorted,
                                int64_t n, DistTable& out);

// A parametric distribution of list types 1 to 5 through the quantile functions (a fresh
// sampling value for every call).  Types 1 to 3 take parameters #1..#3 as the list holds
// them (uniform low, high; Pareto location, shape, bound; triangular low, mode, high);
// types 4 and 5 mean, standard deviation, bound.  A normal value below 0 is shown as 0
// in the rows; the top value keeps its sign.  Another type leaves the table empty and
// gives false.
bool buildParametricTable(int type, float p1, float p2, float p3, DistTable& out);

// The warning test: the top value, and with rowsToo every row, against kHighValueLimit.
bool exceedsHighValueLimit(const DistTable& t, bool rowsToo);

}  // namespace dist
