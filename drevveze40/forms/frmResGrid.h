#pragma once
// frmResGrid: the residue assignment grid ("Residue Assignment Grid").  One row per
// commodity of the view and, under a commodity whose food forms are in use, one row per
// food form; cells are edited through the shared floating cell editor and stored into
// the model only by GridToArray (Close, Quick Save, the view buttons, the food-form and
// pointer-column actions, and the editor's save commands).
#include <QPointer>
#include <memory>
#include <optional>
#include <string>

#include "drevveze40/core/rdl_grid.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"

class QPushButton;

namespace plat::qt {
class FlexGrid;
}

namespace drevveze40 {

class EditorWindows;
class FlexGridCells;
struct DrevState;
struct FindOutcome;

class frmResGrid : public plat::qt::Form {
  Q_OBJECT
 public:
  explicit frmResGrid(EditorWindows& w);
  ~frmResGrid() override;

  // ---- controls
  plat::qt::FlexGrid* grdRes;
  plat::qt::TextBox* txtEdit;
  plat::qt::TextBox *txtQuickFind, *txtQuickWord, *txtQuickIndex;
  plat::qt::TextBox *txtTotal, *txtTotF, *txtTotFF;
  plat::qt::DropDown* cmbNIndices;
  QPushButton *cmdQuickSave, *cmdHelp, *cmdsort1, *cmdSort2, *cmdShowDist, *cmdOkay, *cmdUndo;
  plat::qt::Label *Label1, *Label3;

  // ---- public methods
  // Lays the columns out for ShownPointerColumns.
  void SetUpGrid();
  // Refills the grid from the model in the current view; selectRow > 1 keeps the current
  // cell and shows row selectRow - 1 about five rows below the top.
  void ShowFoods(int& selectRow);
  // Stores the grid into the model: mode 0 with the checks (on return 0, or the refused
  // row + 1 after its message, with the refused cell current), any other mode without.
  void GridToArray(int& mode);
  // The floating cell editor over a flex grid's current cell, and its keys (the
  // distribution list editor uses them for its own grid).
  void MsFlexGridEdit(plat::qt::FlexGrid& grid, plat::qt::TextBox& box, int& keyCode);
  void EditKeyCode(plat::qt::FlexGrid& grid, plat::qt::TextBox& box, int& keyCode, int& shift);
  // The quick finds.
  void FindCommodityCode();
  void FindCommodityName();
  void FindRDLPointer();

  // The editor window's save commands: close an open cell edit, store the grid with its
  // checks and show it again.  False (after the grid's message) when the grid refuses or
  // the distribution list editor is open.
  bool StoreForEditor();
  // Stores the grid without checks (the program is ending).
  void StoreQuietly();

  // What the distribution list editor uses of this window.
  CellGrid& pointerCells();
  void setPointerGridVisible(bool on);
  void setWindowEnabled(bool on);
  void showWindow();
  int GridToArrayValue(int mode);
  void ShowFoodsValue(int mode);
  // The distribution list editor while it is loaded (nullptr otherwise).
  plat::qt::Form* rdlEditor() const { return rdl_.data(); }

  // ---- handlers
  void grdRes_Click();
  void grdRes_DblClick();
  void grdRes_KeyDown(int& keyCode, int shift);
  void grdRes_KeyPress(int& keyAscii);
  void grdRes_MouseDown(int button, int shift, int x, int y);
  void grdRes_GotFocus();
  void grdRes_LeaveCell();
  void txtEdit_KeyPress(int& keyAscii);
  void txtEdit_LostFocus();
  void cmbNIndices_Click();
  void cmdOkay_Click();
  void cmdQuickSave_Click();
  void cmdShowDist_Click();
  void cmdHelp_Click();
  void cmdsort1_Click();
  void cmdSort2_Click();
  void txtQuickFind_KeyPress(int& keyAscii);
  void txtQuickWord_KeyPress(int& keyAscii);
  void txtQuickIndex_KeyPress(int& keyAscii);

  // FillGridBlock(CurrentCol, CurrentRow, PreviousCol, PreviousRow).
  void FillGridBlock(int& currentCol, int& currentRow, int& previousCol, int& previousRow);

  // Form variables.
  int CommentColumn = 9;
  int TopRowAnchor = 1;
  int CurrentCol = 0, CurrentRow = 0, PreviousCol = 0, PreviousRow = 0;
  int ShiftTabPressed = 0;

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) override;

 private:
  void closeEditBox();
  void reopenAfterRefusal();
  bool refuseWhileRdlOpen(const char* text);
  void showRdl();
  void applyFind(const FindOutcome& o, bool enableWindow);
  int storeWhileDisabled(int mode);
  void redrawAt(int selectRow, int row, int col);
  void showCounts();
  void foodFormsByRightButton();

  EditorWindows& w_;
  DrevState& s_;
  std::unique_ptr<FlexGridCells> cells_;
  QPointer<plat::qt::Form> rdl_;
  // The entry check of the last edit: its cell and text, and whether it passed.
  struct LastCheck {
    int row = -1, col = -1;
    std::string text;
    bool ok = true;
  } lastCheck_;
  std::optional<std::string> reopenText_;  // a refused entry waiting to reopen the box
  bool reopenPending_ = false;
};

}  // namespace drevveze40
