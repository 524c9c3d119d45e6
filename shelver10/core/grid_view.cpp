/*
 * Works out what the library grid shows, without touching the window: which record stands in which
 * row, what text its cells hold, and how far to scroll.
 */
#include "shelver10/core/grid_view.h"

#include <algorithm>

#include "platform/core/numforms.h"

namespace shelver10 {

// Fills both directions: the result maps row to record, with row 0 as heading, and RecordGridRow
// maps record to row, 0 meaning not shown. With records 1 and 3 used, the close-up view puts 3 in
// row 2 and the empty 4 in row 3.
std::vector<int> layoutLibraryGrid(ShelverState& s, int view) {
  const library::FunctionLibrary& lib = s.lib;
  std::fill(s.RecordGridRow.begin(), s.RecordGridRow.end(), 0);
  std::vector<int> rows{0};
  const int highest = std::clamp(lib.HighestRecord, 0, library::kMaxRecords);
  for (int i = 1; i <= library::kMaxRecords; ++i) {
    if (view == kCloseUpView && i <= highest && !lib.inUse(i)) continue;
    s.RecordGridRow[i] = static_cast<int>(rows.size());
    rows.push_back(i);
  }
  return rows;
}

std::array<std::string, kLibraryGridCols> libraryRowCells(const ShelverState& s, int i) {
  std::array<std::string, kLibraryGridCols> c;
  c[0] = std::to_string(i);
  if (i < 1 || i > library::kMaxRecords) return c;
  const library::LibraryRecord& r = s.lib.Records[i];
  // Marked before the test for use, so an empty record can show its X too.
  if (r.RecordExtract) c[8].push_back('X');
  if (!r.inUse()) return c;
  c[1] = r.RecordDescription;
  c[2] = std::to_string(r.RecordType);
  if (r.RecordType == 6 || r.RecordType == 13)
    c[3] = r.RecordFileName;
  else
    c[3] = plat::plainForm(r.RecordParam[1]);
  for (int k = 2; k <= 3; ++k)
    if (r.RecordParam[k] != 0) c[k + 2] = plat::plainForm(r.RecordParam[k]);
  c[6] = r.RecordGroup;
  c[7] = r.RecordSource;
  return c;
}

// Leaves the row tenth from the top: row 25 gives 16, and rows up to 10 give 1.
int topRowShowing(int row) { return row >= 11 ? row - 9 : 1; }

}  // namespace shelver10
