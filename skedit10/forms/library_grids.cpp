/*
 * Copies the loaded contact and residue libraries into the route screen's two grids, placing each
 * record by its number and not by its position in the load order. LibraryGridsView picks the grid,
 * label and path by kind, and keeps its own copy of each path so that shownPath need not read the
 * label.
 */
#include "skedit10/forms/library_grids.h"

#include "platform/qt/controls.h"

namespace skedit10 {

void FillLibraryGrid(plat::qt::FlexGrid& grid, const LoadedRouteLibrary& lib, int kind) {
  grid.setRedraw(false);
  grid.setRows(lib.HighestLoadedIndex + 1);
  // The second bound keeps the reads inside the library's arrays should the count be larger than
  // their size.
  for (int row = 1; row <= lib.LoadedCount && row <= lib.sizedRows(); ++row) {
    // With loaded numbers 3 and 7 the grid has 8 rows, and the two records go to rows 3 and 7.
    const int k = lib.LoadedIndex[row];
    const std::array<std::string, 6> cells = LibraryGridCells(lib, row, kind);
    for (int c = 0; c < 6; ++c)
      if (!cells[c].empty()) grid.setTextMatrix(k, c, cells[c]);
  }
  // Fixed parts are set just when a row is left over to scroll below the heading.
  if (grid.rows() > 1) {
    grid.setFixedRows(1);
    grid.setFixedCols(1);
  }
  if (lib.LoadedCount > 0) {
    grid.setTopRow(1);
    grid.setLeftCol(1);
  }
  grid.setRedraw(true);
}

void FillContactLibraryGrid(const EditorState& st, plat::qt::FlexGrid& grid) {
  FillLibraryGrid(grid, st.Libraries.Contact, kContactKind);
}

void FillResidueLibraryGrid(const EditorState& st, plat::qt::FlexGrid& grid) {
  FillLibraryGrid(grid, st.Libraries.Residue, kResidueKind);
}

void ClearLibraryGrid(plat::qt::FlexGrid& grid, QLabel& label) {
  label.setText(QString());
  grid.setRedraw(false);
  // The cells are emptied before the rows are cut; heading row 0 keeps its texts.
  for (int r = 1; r < grid.rows(); ++r)
    for (int c = 0; c < grid.cols(); ++c) grid.setTextMatrix(r, c, "");
  grid.setRows(1);
  grid.setRedraw(true);
}

LibraryGridsView::LibraryGridsView(plat::qt::FlexGrid& contactGrid, QLabel& contactLabel,
                                   plat::qt::FlexGrid& residueGrid, QLabel& residueLabel)
    : contactGrid_(contactGrid), contactLabel_(contactLabel), residueGrid_(residueGrid), residueLabel_(residueLabel) {
  for (QLabel* label : {&contactLabel_, &residueLabel_}) plat::qt::setHoldsPath(*label);
}

// The kept path goes together with the label, so shownPath answers empty afterwards.
void LibraryGridsView::clearGrid(int kind) {
  (kind == kContactKind ? contactPath_ : residuePath_).clear();
  if (kind == kContactKind) ClearLibraryGrid(contactGrid_, contactLabel_);
  else ClearLibraryGrid(residueGrid_, residueLabel_);
}

void LibraryGridsView::fillGrid(int kind, const LoadedRouteLibrary& lib) {
  FillLibraryGrid(kind == kContactKind ? contactGrid_ : residueGrid_, lib, kind);
}

void LibraryGridsView::showPath(int kind, const std::string& path) {
  (kind == kContactKind ? contactPath_ : residuePath_) = path;
  plat::qt::setControlText(kind == kContactKind ? &contactLabel_ : &residueLabel_, path);
}

}  // namespace skedit10
