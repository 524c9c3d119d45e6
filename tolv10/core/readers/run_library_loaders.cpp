/*
 * Runs the set-up's library loaders for one row and, when the load ends with status 0, copies that
 * row into the run's flat tables. The row sizes that prepare sets decide which rows the two load
 * methods accept, so it has to run before them. The loaders fill the set-up's row first, and
 * copyRow then carries over only what fits on both sides.
 */
#include "tolv10/core/readers/run_library_loaders.h"

#include <algorithm>

namespace tolv10 {

void LibraryRunLoaders::prepare(int rowCount) {
  // Rows count from 1, so element 0 is a spare: a rowCount of 3 needs 4 elements.
  const std::size_t rows = static_cast<std::size_t>(std::max(rowCount, 0)) + 1;
  if (setup_.rows.size() < rows) setup_.rows.resize(rows);
  setup_.sizeFromExtents(extents_);
  run_.resize(rowCount, extents_.g_MaxResidueIndex, extents_.g_MaxContactIndex, extents_.g_MaxCumulativeTables,
              extents_.g_MaxCumPairs);
  run_.g_ResidueDistParamCount = extents_.g_ResidueDistParamCount;
}

LibraryLoad LibraryRunLoaders::load(const std::string& path) {
  return LibraryLoad{setup_, extents_, path, std::string(), agmFolder_, ui_};
}

void LibraryRunLoaders::LoadContactLibrary(const std::string& path, int row, int& cdfCount, int& highestTable,
                                           int& status, int& timeTagMode) {
  // A row outside either table is refused before the loader runs, since copyRow indexes both
  // without a check of its own.
  if (row < 1 || row > run_.rows || static_cast<std::size_t>(row) >= setup_.rows.size()) {
    status = 1;
    return;
  }
  LibraryLoad l = load(path);
  tolv10::LoadContactLibrary(l, row, 0, cdfCount, highestTable, status, timeTagMode);
  if (status == 0) copyRow(row);
}

void LibraryRunLoaders::LoadResidueLibrary(const std::string& path, int row, int& edfCount, int& highestTable,
                                           int tableOffset, int& status) {
  if (row < 1 || row > run_.rows || static_cast<std::size_t>(row) >= setup_.rows.size()) {
    status = 1;
    return;
  }
  LibraryLoad l = load(path);
  tolv10::LoadResidueLibrary(l, row, 0, edfCount, highestTable, tableOffset, status);
  // After a failed load the run's row keeps what it held, even if the set-up's row was partly
  // filled.
  if (status == 0) copyRow(row);
}

void LibraryRunLoaders::copyRow(int row) {
  const LibraryRowTables& from = setup_.rows[static_cast<std::size_t>(row)];
  const int residue = std::min(run_.g_MaxResidueIndex + 1, static_cast<int>(from.g_ResidueDistType.size()));
  for (int i = 0; i < residue; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    run_.residueType(row, i) = static_cast<int16_t>(from.g_ResidueDistType[ii]);
    for (int k = 1; k <= 3; ++k) run_.residueParam(row, i, k) = from.g_ResidueDistParam[ii][static_cast<std::size_t>(k)];
  }
  const int contact = std::min(run_.g_MaxContactIndex + 1, static_cast<int>(from.g_ContactDistType.size()));
  for (int i = 0; i < contact; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    run_.contactType(row, i) = static_cast<int16_t>(from.g_ContactDistType[ii]);
    for (int k = 1; k <= 3; ++k) run_.contactParam(row, i, k) = from.g_ContactDistParam[ii][static_cast<std::size_t>(k)];
    // The time tags can be shorter than the types, so they have their own bound.
    if (ii < from.g_ContactTimeTag.size()) run_.contactTimeTag(row, i) = static_cast<int16_t>(from.g_ContactTimeTag[ii]);
  }
  run_.g_RowHasTimeTags[static_cast<std::size_t>(row)] = static_cast<int16_t>(from.g_RowHasTimeTags);
  CumulativeTables& cum = run_.cumulative;
  const int tables = std::min(cum.tables + 1, static_cast<int>(from.g_CumPairCount.size()));
  for (int t = 1; t < tables; ++t) {
    const auto tt = static_cast<std::size_t>(t);
    // Pairs start at element 1, hence the size less one: a count of 5, room for 4 and 6 elements
    // give 4. An empty vector gives -1, which is stored as 0 and copies nothing.
    const int pairs = std::min({from.g_CumPairCount[tt], cum.pairs, static_cast<int>(from.g_CumProbability[tt].size()) - 1});
    cum.pairCount(row, t) = static_cast<int16_t>(std::max(pairs, 0));
    for (int p = 1; p <= pairs; ++p) {
      cum.probability(row, t, p) = from.g_CumProbability[tt][static_cast<std::size_t>(p)];
      cum.amount(row, t, p) = from.g_CumAmount[tt][static_cast<std::size_t>(p)];
    }
  }
}

}  // namespace tolv10
