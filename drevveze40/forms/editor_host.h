#pragma once
// The seam between the main menu and the residue file editor's windows (the editor
// window, header form, crop-group window, grid and distribution list editor).  The
// main menu owns one host for the run; the editor layer makes it.
#include <memory>

#include "drevveze40/core/state.h"
#include "platform/core/ui.h"

class QWidget;

namespace drevveze40 {

class ResidueEditorHost {
 public:
  virtual ~ResidueEditorHost() = default;
  // File > Residue File Editor: shows the editor window (modeless) beside the main window.
  virtual void showEditor() = 0;
  // The program is ending: edits in an open residue assignment grid go into the model
  // first, so that the question about unsaved changes sees them.
  virtual void storeOpenGrid() {}
  // The program is ending: edits in an open distribution list editor that are not yet
  // stored are kept or dropped as the user answers.  False: the program stays.
  virtual bool settleListEdits() { return true; }
  // The program is ending, a residue file is open with unsaved changes and the user
  // asked to save: the editor's own save (chemical-name check, save dialog, write).
  // True when the file was saved.
  virtual bool saveBeforeProgramEnd() = 0;
  // Closes every window of the editor, in the order of the program's exit: crop-group
  // window, header form, distribution list editor, distribution help and type forms,
  // report viewer, grid, grid help, editor window, print option form.  Nothing is asked.
  virtual void closeAllWindows() = 0;
};

// Makes the editor layer for the profile of the state (DrevVEZE40: frmResidueNH).
std::unique_ptr<ResidueEditorHost> makeResidueEditorHost(DrevState& s, plat::Ui& ui, QWidget* mainWindow);

}  // namespace drevveze40
