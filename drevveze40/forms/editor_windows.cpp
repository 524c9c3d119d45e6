#include "drevveze40/forms/editor_windows.h"

#include "drevveze40/forms/frmCropGroupNH.h"
#include "drevveze40/forms/frmHeader.h"
#include "drevveze40/forms/frmRDL.h"
#include "drevveze40/forms/frmResGrid.h"
#include "drevveze40/forms/frmResHelp.h"
#include "drevveze40/forms/frmResidueNH.h"
#include "platform/qt/flexgrid.h"

namespace drevveze40 {

EditorWindows::EditorWindows(DrevState& state, plat::Ui& u, QWidget* main)
    : s(state),
      ui(u),
      mainWindow(main),
      frmResidueNH([this] { return new drevveze40::frmResidueNH(*this); }),
      frmHeader([this] { return new drevveze40::frmHeader(s, ui); }),
      frmCropGroupNH([this] { return new drevveze40::frmCropGroupNH(*this); }),
      frmResGrid([this] { return new drevveze40::frmResGrid(*this); }),
      frmResHelp([this] {
        return new drevveze40::frmResHelp(ui, [this] {
          if (auto* grid = frmResGrid.ifLoaded()) {
            grid->grdRes->setRow(1);
            grid->grdRes->setCol(4);
            grid->grdRes->setFocus();
          }
        });
      }) {}

EditorWindows::~EditorWindows() { ending_ = true; }

void EditorWindows::showEditor() { frmResidueNH.show(); }

void EditorWindows::storeOpenGrid() {
  if (auto* grid = frmResGrid.ifLoaded()) grid->StoreQuietly();
}

bool EditorWindows::settleListEdits() {
  auto* grid = frmResGrid.ifLoaded();
  auto* list = grid ? qobject_cast<drevveze40::frmRDL*>(grid->rdlEditor()) : nullptr;
  return list == nullptr || list->settleForProgramEnd();
}

bool EditorWindows::saveBeforeProgramEnd() { return frmResidueNH->saveForProgramEnd(); }

void EditorWindows::closeAllWindows() {
  ending_ = true;
  frmCropGroupNH.unload();
  frmHeader.unload();
  if (auto* grid = frmResGrid.ifLoaded())
    if (auto* rdl = grid->rdlEditor()) rdl->unload();
  frmResHelp.unload();
  frmResGrid.unload();
  frmResidueNH.unload();
}

void EditorWindows::showMainMenu() {
  if (mainWindow) {
    mainWindow->show();
    mainWindow->raise();
    mainWindow->activateWindow();
  }
}

std::unique_ptr<ResidueEditorHost> makeResidueEditorHost(DrevState& s, plat::Ui& ui, QWidget* mainWindow) {
  return std::make_unique<EditorWindows>(s, ui, mainWindow);
}

}  // namespace drevveze40
