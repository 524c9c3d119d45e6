#pragma once
// The residue file editor's windows for one run of the program: the editor window, the
// header form, the crop-group actions window, the residue assignment grid and its help.
// Each is loaded on first reference and afresh after an unload.  The main menu owns the
// one instance (through ResidueEditorHost).
//
// The editor window and the crop-group actions window serving the run are chosen by the
// profile's editor kind each time they are needed: frmResidueNH / frmCropGroupNH, or the
// older build's agency windows frmResidueRGA / frmCropGroupRGA (database 0).
//   w.editorWindow().mnuOpen_Click();          // loads the window of the run when needed
//   if (auto* e = w.editorWindowIfLoaded()) ...
#include <string>

#include "drevveze40/core/state.h"
#include "drevveze40/forms/editor_host.h"
#include "platform/core/ui.h"
#include "platform/qt/form.h"

namespace drevveze40 {

class frmResidueNH;
class frmResidueRGA;
class frmHeader;
class frmCropGroupNH;
class frmCropGroupRGA;
class frmResGrid;
class frmResHelp;

class EditorWindows : public ResidueEditorHost {
 public:
  EditorWindows(DrevState& s, plat::Ui& ui, QWidget* mainWindow);
  ~EditorWindows() override;

  DrevState& s;
  plat::Ui& ui;
  QWidget* const mainWindow;  // frmStartUp (may be null in tests)

  plat::qt::FormHolder<drevveze40::frmResidueNH> frmResidueNH;
  plat::qt::FormHolder<drevveze40::frmResidueRGA> frmResidueRGA;
  plat::qt::FormHolder<drevveze40::frmHeader> frmHeader;
  plat::qt::FormHolder<drevveze40::frmCropGroupNH> frmCropGroupNH;
  plat::qt::FormHolder<drevveze40::frmCropGroupRGA> frmCropGroupRGA;
  plat::qt::FormHolder<drevveze40::frmResGrid> frmResGrid;
  plat::qt::FormHolder<drevveze40::frmResHelp> frmResHelp;

  // The editor window of the run (loaded when needed), or null when it is not loaded.
  drevveze40::frmResidueNH& editorWindow();
  drevveze40::frmResidueNH* editorWindowIfLoaded() const;
  // Shows the editor window of the run (modeless), loading it when needed.
  void showEditorWindow();
  // The crop-group actions window of the run (loaded when needed), or null when not loaded.
  drevveze40::frmCropGroupNH& cropGroupDialog();
  drevveze40::frmCropGroupNH* cropGroupDialogIfLoaded() const;

  // ResidueEditorHost.
  void showEditor() override;
  void storeOpenGrid() override;
  bool settleListEdits() override;
  bool saveBeforeProgramEnd() override;
  void closeAllWindows() override;

  // Shows the main menu again (Exit to Main Menu).
  void showMainMenu();
  // True while closeAllWindows runs (windows that refuse their unload let it through).
  bool programEnding() const { return ending_; }

 private:
  bool agency() const;
  bool ending_ = false;
};

}  // namespace drevveze40
