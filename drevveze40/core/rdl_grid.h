#pragma once
// The cells of a grid as the distribution list commands read and rewrite them.  The
// list editor's grid and the residue assignment grid implement it over their flex
// grids; tests use MemoryGrid.
//
// The list grid: rows 1..500 are list rows 1..500; column 0 the index, 1 the type as
// entered, 2 parameter #1 or the RDF file name, 3 parameter #2, 4 parameter #3, 5 the
// comment.
#include <string>
#include <vector>

namespace drevveze40 {

constexpr int kRdlGridCols = 6;

class CellGrid {
 public:
  virtual ~CellGrid() = default;
  virtual int rowCount() const = 0;  // rows including the heading row 0
  virtual std::string cell(int r, int c) const = 0;
  virtual void setCell(int r, int c, const std::string& text) = 0;
};

class MemoryGrid : public CellGrid {
 public:
  MemoryGrid(int rows, int cols) : rows_(rows), cols_(cols), cells_(static_cast<std::size_t>(rows * cols)) {}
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

// A cell's whole number: the number at the start of its text rounded half to even
// (empty or non-numeric text: 0).
int cellInteger(const std::string& text);

}  // namespace drevveze40
