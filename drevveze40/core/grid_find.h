#pragma once
// The quick finds of the residue assignment grid: by commodity code, by a part of a
// commodity name and by a distribution pointer.
#include <optional>
#include <string>

#include "drevveze40/core/grid_store.h"
#include "platform/core/ui.h"

namespace drevveze40 {

struct FindOutcome {
  bool searched = true;  // false: an empty box, nothing to do but show the grid
  bool found = false;
  int row = 1, col = 5, topRow = 1;
  int leftCol = -1;                       // the grid's new left column (-1: unchanged)
  std::optional<std::string> quickFind;   // new text of the code box
  plat::MessageSpec notFound;             // shown (after the grid) when nothing was found
};

// The first row shown for a found row: the row before it, within 1..rowCount - 23.
int findTopRow(int foundRow, int rowCount);

// The code (column 1) of the commodity row at or above row r: rows whose column-1 number
// is at most 1000 are food-form rows.
std::string commodityCodeAt(const CellGrid& g, int r);

// FindCommodityCode: the first row whose code column equals the box's text exactly.
FindOutcome findCommodityCode(const CellGrid& g, const std::string& box);
// FindCommodityName: the next row after currentRow (then from row 1) whose name column
// contains the box's text, letter case ignored.
FindOutcome findCommodityName(const CellGrid& g, const std::string& box, int currentRow);
// FindRDLPointer: the next shown pointer cell after the current cell holding the box's
// number.
FindOutcome findRdlPointer(const CellGrid& g, const std::string& box, int currentRow, int currentCol,
                           int shownPointerColumns);

}  // namespace drevveze40
