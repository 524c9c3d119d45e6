/*
 * Searches the assignment grid by commodity code, name or RDL pointer and reports where the hit is
 * and how to scroll to it, without moving anything itself. The name and pointer searches begin
 * after the current position and wrap round, so repeating them from the last hit steps on; the
 * code search starts at the top each time. Those two begin with a not-found outcome whose message
 * stays in place after a hit, so test found before showing it.
 */
#include "drevveze40/core/grid_find.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/core/numforms.h"

namespace drevveze40 {

namespace {

FindOutcome notFound(std::string text, std::string title, plat::Icon icon) {
  FindOutcome o;
  o.notFound = plat::MessageSpec{std::move(text), std::move(title), plat::Buttons::OK, icon};
  return o;
}

void place(FindOutcome& o, int row, int col, int rowCount) {
  o.found = true;
  o.row = row;
  o.col = col;
  o.topRow = findTopRow(row, rowCount);
}

}  // namespace

// Puts the row above the hit on top, but no further down than rowCount - 23 and never above row 1.
// With 100 rows, row 50 gives 49 and row 95 gives 77; the outer max also covers grids of fewer
// than 24 rows.
int findTopRow(int foundRow, int rowCount) { return std::max(std::min(foundRow - 1, rowCount - 23), 1); }

// Climbs past rows whose code reads as 1000 or less to the commodity row above them, stopping at
// row 1 whatever it holds.
std::string commodityCodeAt(const CellGrid& g, int r) {
  while (r > 1 && plat::val(g.cell(r, 1)) <= 1000) --r;
  return g.cell(r, 1);
}

FindOutcome findCommodityCode(const CellGrid& g, const std::string& box) {
  for (int r = 1; r < g.rowCount(); ++r) {
    if (g.cell(r, 1) != box) continue;
    FindOutcome o;
    place(o, r, 5, g.rowCount());
    return o;
  }
  return notFound("Sorry! Food code " + box + " is not available.", "Quick Commodity Code Search",
                  plat::Icon::Information);
}

FindOutcome findCommodityName(const CellGrid& g, const std::string& box, int currentRow) {
  if (box.empty()) {
    FindOutcome o;
    // Tells an empty box apart from a failed search.
    o.searched = false;
    return o;
  }
  const int last = g.rowCount() - 1;
  auto matches = [&](int r) { return plat::containsTextNoCase(g.cell(r, 3), box); };
  FindOutcome o = notFound("Sorry! Commodity name '" + box + "' not found.", "Commodity name search",
                           plat::Icon::Exclamation);
  // With 10 rows and the current row 4, this looks at rows 5 to 9 and the next loop at 1 to 4, so
  // the current row comes last.
  for (int r = currentRow + 1; r <= last && !o.found; ++r)
    if (matches(r)) place(o, r, 5, g.rowCount());
  for (int r = 1; r <= std::min(currentRow, last) && !o.found; ++r)
    if (matches(r)) place(o, r, 5, g.rowCount());
  o.quickFind = commodityCodeAt(g, o.row);
  return o;
}

FindOutcome findRdlPointer(const CellGrid& g, const std::string& box, int currentRow, int currentCol,
                           int shownPointerColumns) {
  if (box.empty()) {
    FindOutcome o;
    o.searched = false;
    return o;
  }
  const long long p = plat::roundHalfEven(plat::val(box));
  const int n = std::clamp(shownPointerColumns, 1, 5);
  // Pointers sit in every second column from 8, with ratios between them: three shown pointers end
  // at column 12.
  const int lastCol = 2 * n + 6;
  const int last = g.rowCount() - 1;
  const int s = currentRow, c = currentCol;
  // The search starts at the next shown pointer column to the right. With three pointers, column 9
  // leads to column 10, and column 12 leads to column 8 of the next row.
  int startRow = s, startCol = 8;
  if (c < 8)
    startCol = 8;
  else if (c < 10 && n >= 2)
    startCol = 10;
  else if (c < 12 && n >= 3)
    startCol = 12;
  else if (c < 14 && n >= 4)
    startCol = 14;
  else if (n == 5 && c < 16)
    startCol = 16;
  else
    startRow = s + 1;

  FindOutcome o = notFound("Sorry! RDL Pointer " + box + " not found.", "Searching for RDL Pointer",
                           plat::Icon::Exclamation);
  auto search = [&](int fromRow, int fromCol, int toRow) {
    for (int r = fromRow; r <= toRow && !o.found; ++r)
      for (int col = r == fromRow ? fromCol : 8; col <= lastCol && !o.found; col += 2)
        if (plat::val(g.cell(r, col)) == static_cast<double>(p)) place(o, r, col, g.rowCount());
  };
  search(std::max(startRow, 1), startCol, last);
  // The wrapped pass includes the whole current row, since the first pass skipped its columns up
  // to the current one.
  if (!o.found && s > 1) search(1, 8, std::min(s, last));
  if (o.col < 15) o.leftCol = 5;
  o.quickFind = commodityCodeAt(g, o.row);
  return o;
}

}  // namespace drevveze40
