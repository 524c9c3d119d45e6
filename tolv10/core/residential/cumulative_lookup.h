#pragma once
// The cumulative tables of the run's libraries and the look-up that turns a draw into a
// value of one of them.
//
// A table is a list of pairs (cumulative probability P, amount V), probabilities as
// fractions in ascending order.  The contact library's tables of a route row keep their
// numbers, the residue library's follow them (the loaders number them).
#include <cstdint>
#include <vector>

namespace tolv10 {

struct CumulativeTables {
  // Extents: rows 1 to rows, tables 1 to tables, pairs 1 to pairs (index 0 not used).
  int rows = 0, tables = 0, pairs = 0;
  std::vector<int16_t> g_CumPairCount;     // (row, table): pairs of the table
  std::vector<float> g_CumProbability;     // (row, table, pair)
  std::vector<float> g_CumAmount;          // (row, table, pair)

  // Sizes every table to the extents, all 0.
  void resize(int rowCount, int tableCount, int pairCount);

  std::size_t tableIndex(int row, int table) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(tables + 1) + static_cast<std::size_t>(table);
  }
  std::size_t pairIndex(int row, int table, int pair) const {
    return tableIndex(row, table) * static_cast<std::size_t>(pairs + 1) + static_cast<std::size_t>(pair);
  }
  int16_t& pairCount(int row, int table) { return g_CumPairCount[tableIndex(row, table)]; }
  float& probability(int row, int table, int pair) { return g_CumProbability[pairIndex(row, table, pair)]; }
  float& amount(int row, int table, int pair) { return g_CumAmount[pairIndex(row, table, pair)]; }
};

// The value of table (row, table) at the draw u: with n pairs and the segment k (P(k) <=
// u < P(k + 1)), V(k) + (V(k + 1) - V(k)) (u - P(k)) / (P(k + 1) - P(k)) worked in double
// precision and stored as a single; a value below 0 becomes 0.  The search starts at the
// middle pair Int(n / 2).  Outside the table's probabilities the first or last segment is
// extended; a segment of zero width gives V(k + 1); a one-pair table gives its amount; a
// table without pairs, or one outside the extents, gives 0.
float LookupCumulativeDistribution(float u, int row, int table, const CumulativeTables& tables);

}  // namespace tolv10
