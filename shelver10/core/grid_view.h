#pragma once
// The library grid grdLib as data: which record each row shows in the full and the
// close-up view (and the record-to-row map RecordGridRow), and the texts of a record's
// cells.  The window writes them into its grid.
#include <array>
#include <string>
#include <vector>

#include "shelver10/core/state.h"

namespace shelver10 {

inline constexpr int kFullView = 0;
inline constexpr int kCloseUpView = 1;
inline constexpr int kLibraryGridCols = 9;

// Rebuilds RecordGridRow for the view and returns the record number each grid row shows
// (index 0, the heading row, holds 0; the size is the grid's row count).  Full view: row i
// shows record number i, 1 to 1000.  Close-up view: the records in use from 1 to
// HighestRecord in order, then the numbers HighestRecord + 1 to 1000; numbers not in use
// up to HighestRecord get no row (RecordGridRow 0).
std::vector<int> layoutLibraryGrid(ShelverState& s, int view);

// The texts of columns 0 to 8 of a row that shows record i: the number; for a record in
// use its description, type, parameter 1 (the file name for types 6 and 13), parameters 2
// and 3 (empty when 0), group and source, numbers in the plain form; column 8 "X" when
// the record number is marked for extraction.  A number not in use shows only its number
// and its mark.
std::array<std::string, kLibraryGridCols> libraryRowCells(const ShelverState& s, int i);

// The first visible row that makes a row the tenth visible one (row 1 up to row 10).
int topRowShowing(int row);

}  // namespace shelver10
