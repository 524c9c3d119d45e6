#pragma once
// Keeping the distribution list and the residue file's RDL pointers in step: closing
// up the unused rows of the list (Del Unused Rows) and replacing one pointer value by
// another (Renum Pointers).
#include <array>

#include "drevveze40/core/model.h"
#include "drevveze40/core/rdl_grid.h"

namespace drevveze40 {

struct CloseUpPlan {
  int used = 0;      // rows in use
  int lastUsed = 0;  // the last row in use
  bool gap = false;  // a row in use follows a row not in use
  // New row of each old row in use (0 for rows not in use); entry 0 is 0.
  std::array<int, kRdlRows + 1> map{};
};

// Scans the model's list (just stored by the check).
CloseUpPlan planCloseUp(const ResidueFileModel& m);

// Writes the rows in use to list grid rows 1..used in their order and empties columns
// 1..5 of rows used+1..lastUsed.  Numbers in the plain form ("0.5").
void writeClosedUpList(CellGrid& list, const ResidueFileModel& m, const CloseUpPlan& plan);

// The new value of a pointer: unchanged outside 0..500 and for rows before the first
// gap; the row's new number; -1 for a row that was not in use.
int renumberedPointer(int v, const CloseUpPlan& plan);

// Rewrites the pointer cells of the residue assignment grid (rows 1..rowCount-1,
// columns 2k+6 for k = 1..shownPointerColumns); a cell is rewritten only when its
// value changes, in plain digits.
void renumberGridPointers(CellGrid& resGrid, int shownPointerColumns, const CloseUpPlan& plan);

// Renumbers pointers #1..#5 of every commodity and food-form record of the model.
void renumberModelPointers(ResidueFileModel& m, const CloseUpPlan& plan);

// Renum Pointers: the From and To numbers must lie in -1..500 and 0..500.
bool renumberRangeOk(double from, double to);

// For every commodity with a residue above 0, and the food forms of those whose ComNFF is
// not 0: each pointer #1..#shownPointerColumns equal to from becomes to rounded half to
// even.  Ratios are not changed.
void renumberPointers(ResidueFileModel& m, double from, double to, int shownPointerColumns);

}  // namespace drevveze40
