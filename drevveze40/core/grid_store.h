#pragma once
// The residue assignment grid's rules without the window: the entry check of an edited
// cell, storing the grid into the model with its checks (GridToArray), the block fill and
// the inclusion of a commodity's food forms.
#include <optional>
#include <string>

#include "drevveze40/core/rdl_grid.h"
#include "drevveze40/core/state.h"

namespace drevveze40 {

// The cells of the residue assignment grid, as the rules below read them: row 0 holds the
// headings, data rows are 1..rowCount()-1.  Column 0 is the row marker (the commodity
// index on a commodity row, empty on a food-form row), 1 the code, 2 the crop group, 3 the
// name or food-form text, 4 NFF, 5 the residue, 6 and 7 the factors, 6 + 2k and 7 + 2k
// pointer and ratio k, then the comment column.

// The row marker of a row read as a whole number (0 for a food-form row).
int gridMarker(const CellGrid& g, int r);

// ---- entry rules

struct EntryRefusal {
  std::string message, title;
  std::optional<std::string> cutText;  // a comment cut to 50 characters
};

// The check of the text typed into the cell editor of column col; nothing when accepted.
std::optional<EntryRefusal> checkGridEntry(int col, int CommentColumn, const std::string& text);

// Digits after the decimal point of a single written in plain decimal form without
// trailing zeros (0.1234567 gives 7, 1E-06 gives 6, 12 gives 0).
int plainDecimalPlaces(float v);

// ---- GridToArray

struct GridStoreResult {
  int flag = 0;  // 0 stored (and checked); else the refused row + 1
  std::string message, title;
  int row = 0, col = 0;  // the refused cell
};

// Stores every row of the grid into the model (mode 0 with the checks, any other mode
// without) and sets PointerColumns to the highest pointer slot in use.  Only the first
// refusal is reported; every row is stored all the same.  A store that changes the model
// sets FileSaved to 0.
GridStoreResult GridToArray(DrevState& s, const CellGrid& g, int mode, int CommentColumn);

// The ratio-sum window of the check (the singles nearest 0.999999 and 1.000001).
bool ratioSumAccepted(float sum);

// ---- block fill

// True when the rows below top down to bottom are not all of the top row's kind
// (commodity rows and food-form rows mixed).
bool blockMixesRowKinds(const CellGrid& g, int top, int bottom);

// The value a block fill writes: the comment column's text unchanged, else the number of
// the text in its shortest form ("0.50" gives "0.5").
std::string blockFillValue(const std::string& topText, int col, int CommentColumn);

// Writes value into column col of the rows below top down to bottom.  Food-form blocks
// fill columns 5 to CommentColumn only; commodity blocks adjust IncludedCount and the
// food-form counts when their residue column turns from 0 to above 0 or back.
void fillGridBlock(DrevState& s, CellGrid& g, int top, int bottom, int col, int CommentColumn,
                   const std::string& value);

// ---- food forms by the right mouse button

// The values of a commodity row as the food-form inclusion reads them.
struct GridRowValues {
  float residue = 0, factor1 = 0, factor2 = 0;
  PointerSlots pointer{};
  RatioSlots ratio{};
  std::string comment;
};
GridRowValues readGridRow(const CellGrid& g, int r, int shownPointerColumns, int CommentColumn);

// Every food form of commodity c takes the row's values; the food forms are then in use.
// Sets FileSaved to 0 when the model changes.
void includeFoodForms(DrevState& s, int c, const GridRowValues& v);

}  // namespace drevveze40
