// Show RDL: the distribution list editor frmRDL, owned by the residue assignment grid.
#include "drevveze40/forms/rdl_seam.h"

#include <QPointer>

#include "drevveze40/core/editor_files.h"
#include "drevveze40/forms/editor_windows.h"
#include "drevveze40/forms/frmRDL.h"
#include "drevveze40/forms/frmResGrid.h"
#include "drevveze40/forms/frmResidueNH.h"

namespace drevveze40 {

namespace {

// What the list editor uses of the grid window and of the editor's save dialogs.
class GridOwner : public RdlOwner {
 public:
  GridOwner(EditorWindows& w, frmResGrid& grid) : w_(w), grid_(&grid) {}
  QWidget* window() override { return grid_.data(); }
  void showWindow() override {
    if (grid_) grid_->showWindow();
  }
  void setWindowEnabled(bool on) override {
    if (grid_) grid_->setWindowEnabled(on);
  }
  CellGrid& pointerCells() override { return grid_->pointerCells(); }
  void setPointerGridVisible(bool on) override {
    if (grid_) grid_->setPointerGridVisible(on);
  }
  int GridToArray(int mode) override { return grid_ ? grid_->GridToArrayValue(mode) : 0; }
  void ShowFoods(int mode) override {
    if (grid_) grid_->ShowFoodsValue(mode);
  }
  std::optional<std::string> GetNewFileName(const std::string& name, int mode) override {
    std::string chosen = name;
    if (drevveze40::GetNewFileName(w_.s, w_.ui, chosen, mode) != 0) return std::nullopt;
    return chosen;
  }
  // The save dialog of the editor window of the database.
  std::optional<std::string> SaveAs(const std::string& name, int saveMode) override {
    std::string chosen = name;
    int cancelled = 0;
    w_.editorWindow().SaveAs(chosen, saveMode, cancelled);
    if (cancelled != 0) return std::nullopt;
    return chosen;
  }

 private:
  EditorWindows& w_;
  QPointer<frmResGrid> grid_;
};

}  // namespace

plat::qt::Form* makeRdlEditor(EditorWindows& w, frmResGrid& grid) {
  auto* owner = new GridOwner(w, grid);
  auto* form = new frmRDL(w.s, w.ui, *owner);
  // The owner goes with the form (after the form's own destructor has run).
  QObject::connect(form, &QObject::destroyed, [owner] { delete owner; });
  return form;
}

}  // namespace drevveze40
