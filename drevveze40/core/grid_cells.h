#pragma once
// The cells of the residue assignment grid as its Qt-free logic reads and writes them:
// the window's flex grid, or a grid in memory in tests.
//
// Row 0 holds the headings; data rows are 1..rowCount()-1.  Column 0 is the row marker
// (the commodity index on a commodity row, empty on a food-form row), 1 the code, 2 the
// crop group, 3 the name or food-form text, 4 NFF, 5 the residue, 6 and 7 the factors,
// 6 + 2k and 7 + 2k pointer and ratio k, then the comment column.
#include <string>
#include <vector>

namespace drev {

class GridCells {
 public:
  virtual ~GridCells() = default;
  virtual int rowCount() const = 0;  // rows including the heading row
  virtual std::string cell(int r, int c) const = 0;
  virtual void setCell(int r, int c, const std::string& text) = 0;
};

// A grid in memory (tests, and building rows before they go to the window).
class MemoryCells : public GridCells {
 public:
  MemoryCells(int rows, int cols) : rows_(rows), cols_(cols), cells_(static_cast<std::size_t>(rows * cols)) {}
  int rowCount() const override { return rows_; }
  int colCount() const { return cols_; }
  std::string cell(int r, int c) const override { return ok(r, c) ? cells_[at(r, c)] : std::string(); }
  void setCell(int r, int c, const std::string& text) override {
    if (ok(r, c)) cells_[at(r, c)] = text;
  }

 private:
  bool ok(int r, int c) const { return r >= 0 && r < rows_ && c >= 0 && c < cols_; }
  std::size_t at(int r, int c) const { return static_cast<std::size_t>(r * cols_ + c); }
  int rows_, cols_;
  std::vector<std::string> cells_;
};

// The row marker of a row read as a whole number (0 for a food-form row).
int gridMarker(const GridCells& g, int r);

}  // namespace drev
