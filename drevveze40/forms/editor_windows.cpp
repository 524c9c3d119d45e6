/*
 * Creates the residue editor's windows when they are first needed and passes the main menu's
 * requests on to them. Every window sits in a holder with its own factory, and the profile's
 * editor kind decides which of the paired windows answers. Storing the grid and settling list
 * edits look only at windows already loaded, so nothing is opened for them. The ending_ flag tells
 * the windows that their unload is final.
 */
#include "drevveze40/forms/editor_windows.h"

#include "drevveze40/forms/frmCropGroupRGA.h"
#include "drevveze40/forms/frmHeader.h"
#include "drevveze40/forms/frmRDL.h"
#include "drevveze40/forms/frmResGrid.h"
#include "drevveze40/forms/frmResHelp.h"
#include "drevveze40/forms/frmResidueRGA.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/form.h"

namespace drevveze40 {

EditorWindows::EditorWindows(DrevState& state, plat::Ui& u, QWidget* main)
    : s(state),
      ui(u),
      mainWindow(main),
      frmResidueNH([this] { return new drevveze40::frmResidueNH(*this); }),
      frmResidueRGA([this] { return new drevveze40::frmResidueRGA(*this); }),
      frmHeader([this] { return new drevveze40::frmHeader(s, ui); }),
      frmCropGroupNH([this] { return new drevveze40::frmCropGroupNH(*this); }),
      frmCropGroupRGA([this] { return new drevveze40::frmCropGroupRGA(*this); }),
      frmResGrid([this] { return new drevveze40::frmResGrid(*this); }),
      frmResHelp([this] {
        // The callback puts the cursor back at row 1, column 4 of the grid, and does nothing when
        // the grid has been unloaded in the meantime.
        return new drevveze40::frmResHelp(ui, [this] {
          if (auto* grid = frmResGrid.ifLoaded()) {
            grid->grdRes->setRow(1);
            grid->grdRes->setCol(4);
            grid->grdRes->setFocus();
          }
        });
      }) {}

// The holders are destroyed after this body, so a window that asks programEnding() while it goes
// already gets true.
EditorWindows::~EditorWindows() { ending_ = true; }

// Read from the profile at each call, because start-up can exchange the profile.
bool EditorWindows::agency() const { return s.profile.editorKind == EditorKind::RGA; }

drevveze40::frmResidueNH& EditorWindows::editorWindow() {
  if (agency()) return *frmResidueRGA;
  return *frmResidueNH;
}

drevveze40::frmResidueNH* EditorWindows::editorWindowIfLoaded() const {
  if (agency()) return frmResidueRGA.ifLoaded();
  return frmResidueNH.ifLoaded();
}

void EditorWindows::showEditorWindow() { editorWindow().showForm(); }

drevveze40::frmCropGroupNH& EditorWindows::cropGroupDialog() {
  if (agency()) return *frmCropGroupRGA;
  return *frmCropGroupNH;
}

drevveze40::frmCropGroupNH* EditorWindows::cropGroupDialogIfLoaded() const {
  if (agency()) return frmCropGroupRGA.ifLoaded();
  return frmCropGroupNH.ifLoaded();
}

void EditorWindows::showEditor() { showEditorWindow(); }

void EditorWindows::storeOpenGrid() {
  if (auto* grid = frmResGrid.ifLoaded()) grid->StoreQuietly();
}

bool EditorWindows::settleListEdits() {
  auto* grid = frmResGrid.ifLoaded();
  // The cast gives null when there is no list editor or it is of another class; then there is
  // nothing to settle and the program may end.
  auto* list = grid ? qobject_cast<drevveze40::frmRDL*>(grid->rdlEditor()) : nullptr;
  return list == nullptr || list->settleForProgramEnd();
}

bool EditorWindows::saveBeforeProgramEnd() { return editorWindow().saveForProgramEnd(); }

void EditorWindows::closeAllWindows() {
  // Must be set before the first unload: frmCropGroupNH cancels its unload as long as
  // programEnding() is false.
  ending_ = true;
  frmCropGroupNH.unload();
  frmCropGroupRGA.unload();
  frmHeader.unload();
  // The list editor is reached through the grid, so it has to go while the grid is still loaded.
  if (auto* grid = frmResGrid.ifLoaded())
    if (auto* rdl = grid->rdlEditor()) rdl->unload();
  frmResHelp.unload();
  frmResGrid.unload();
  frmResidueNH.unload();
  frmResidueRGA.unload();
}

void EditorWindows::showMainMenu() {
  if (mainWindow) plat::qt::showAgain(*mainWindow);
}

std::unique_ptr<ResidueEditorHost> makeResidueEditorHost(DrevState& s, plat::Ui& ui, QWidget* mainWindow) {
  return std::make_unique<EditorWindows>(s, ui, mainWindow);
}

}  // namespace drevveze40
