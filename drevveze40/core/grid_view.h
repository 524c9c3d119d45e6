#pragma once
// The residue assignment grid's columns (SetUpGrid) and its fill from the model in the
// current view (ShowFoods), without the window.
#include <string>
#include <vector>

#include "drevveze40/core/state.h"

namespace drevveze40 {

// ---- columns

enum class CellAlign { LeftCenter, LeftBottom, CenterCenter, CenterBottom };

struct GridColumn {
  int widthTwips = 0;
  CellAlign align = CellAlign::LeftCenter;
  std::string heading;
  int headColor = -1;  // 0xRRGGBB of the heading cell; -1: the fixed colour
};

struct GridColumns {
  int CommentColumn = 9;
  std::vector<GridColumn> columns;  // one per grid column
};

// The layout for ShownPointerColumns pairs (0 counts as 1): 1 pair gives 10 columns (a
// single pointer has no ratio column), k = 2..5 give 9 + 2k.
GridColumns SetUpGridColumns(int shownPointerColumns);

// ---- fill

struct GridFill {
  bool includedOnlyFallback = false;  // "This file has no commodity codes ..." was due
  bool empty = false;                 // the view has no row: nothing to write
  std::string emptyMessage;
  std::string caption, sort1Caption, sort2Caption;
  // Rows 1..N of the grid, each with CommentColumn + 1 cells.
  std::vector<std::vector<std::string>> rows;
};

// ShowFoods on the model: clears ViewIncludedOnly when no commodity is included, sets
// every ComNFF (kept as it was when the view is empty), completes ratio 1 of a pointer
// shown alone with its ratios at 0 (two or more pairs shown), recounts IncludedCount,
// CountWithFoodforms and CountWithoutFoodforms (not for an empty view) and sets GridEmpty.
// checked[g] is the state of the editor's crop-group box g (1..CropGroupCount).
GridFill buildGridFill(DrevState& s, const std::vector<int>& checked, int CommentColumn);

// The cell text of a number: the print form without its blanks (".25", "1", "1E-06").
std::string gridNumber(float v);
std::string gridNumber(int v);
// The code column of a commodity: the code without blanks, "0" in front of 7 characters.
std::string gridCode(const std::string& comCode);

// ---- cursor

struct GridPlacement {
  int row = 1, col = 5, topRow = 1;
};
// Where the cursor and the first visible row go after a fill of rowCount rows (heading
// included).  selectRow > 1 keeps the remembered cell (its row clipped to the grid) and
// moves the anchor; remembered column 0 or a selectRow of 0/1 gives column 5.
GridPlacement placeGridCursor(int rowCount, int selectRow, int& topRowAnchor, int rememberedRow, int rememberedCol);

}  // namespace drevveze40
