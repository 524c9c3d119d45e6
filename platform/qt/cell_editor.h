#pragma once
// The floating cell editor that every grid editor of the suite shares: a one-line text box,
// placed in the same container as its grid, laid over the grid's current cell while a cell
// is edited.
#include <QObject>
#include <functional>

namespace plat::qt {

class FlexGrid;
class TextBox;

// Opens the box over the grid's current cell.  A key above 32 or below 0 (a typed
// character) starts the box's text with that character, the caret after it; a key from 0
// to 32 (Space, Enter, control codes) copies the cell's text into the box, all selected.
// A current cell that code left in a fixed row or column (a heading, a row number) is first
// moved to the nearest cell below and right of the fixed ones: the box never covers a
// fixed cell, and no text goes into one.
// Setting the text raises the box's Change before the box gets the focus.  The cell's text
// goes into the box and back as the box's path mark says (setHoldsPath: a grid editor marks
// its box while it edits a column of file names).
void PlaceCellEditor(FlexGrid& grid, TextBox& box, int key);

// The key-down handling of the box: Enter gives the grid the focus; Escape hides the box,
// then gives the grid the focus; Up and Down give the grid the focus, let pending events
// run (so that the box's focus-loss handling and the grid's gain of focus are done), then
// move the current row by one within the non-fixed rows.  Other keys are left to the box.
void HandleCellEditorKey(FlexGrid& grid, TextBox& box, int keyCode, int shift);

// Wires a grid and its box the way the grid editors of the suite use them:
//   box KeyDown             -> HandleCellEditorKey
//   box DblClick            -> the grid takes the focus
//   grid GotFocus, LeaveCell -> while the box is shown, its text goes into the grid's current
//                              cell (the cell being left, for LeaveCell) and the box is hidden
//   box Tab, Shift+Tab      -> in a grid that keeps Tab (setTabKeptInGrid), the grid takes
//                              the focus (the text goes into the cell) and then the key, so
//                              its own Tab rule moves along the row as in a spreadsheet
//   box LostFocus           -> onLostFocus, the grid's own handler: storeAndClose (the
//                              scenario grids), storeInEditedCell (the library grids, whose box
//                              stays until the grid takes the focus) or a check that writes
//                              nothing (the residue grid, whose cell then keeps its old text on
//                              Escape).
//                              A handler may move the focus itself (hide and show the grid,
//                              give it the focus): while it runs, the box raises no other
//                              focus event (the controls' rule, controls.h), so the focus
//                              cannot pass to and fro between the box and the grid without end.
// What opens the box (a key on the grid, a second click on a cell) is each grid's own rule:
// it calls open().
class CellEditorLink : public QObject {
  Q_OBJECT
 public:
  CellEditorLink(FlexGrid& grid, TextBox& box, QObject* parent = nullptr);

  FlexGrid& grid() const { return grid_; }
  TextBox& box() const { return box_; }

  // Records the current cell as the edited cell and opens the box over it.
  void open(int key);
  int editRow() const { return editRow_; }
  int editCol() const { return editCol_; }
  void setEditCell(int row, int col) {
    editRow_ = row;
    editCol_ = col;
  }

  // The box's lost-focus handler.  Default: storeAndClose.
  std::function<void(CellEditorLink&)> onLostFocus;

  // Writes the box's text into the edited cell; the current cell does not move.
  void storeInEditedCell();
  // The same, then the box hidden: a box left by a click elsewhere does not stay open over
  // its cell (where a later gain of focus would write its text again, into whatever the
  // cell then holds).
  void storeAndClose();
  // While the box is shown: its text into the grid's current cell, then the box hidden.
  void storeIfShown();
  // While the box is shown: what is typed in it taken as leaving the cell takes it (the
  // box's own leave, onLostFocus, run here), then the box hidden; the focus that its closing
  // moves raises no further focus event, and a box that had the focus hands it to the grid.
  // For a command that reads the grid, or puts it away, with a cell still being edited.
  void takeOpenEdit();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  FlexGrid& grid_;
  TextBox& box_;
  int editRow_ = -1, editCol_ = -1;
};

}  // namespace plat::qt
