#pragma once
// The route screen's Edit Current Library and Create New Library: the library manager's
// window frmShelver shown inside the editor on the route's subset library (or on a new
// one), and the library handed back when the manager is left.
//
// The hand-off block LibraryEditRequest holds what only the hand-over needs.  The rest of
// what the screen and the manager tell each other is the manager's own state in
// EditorState::Manager, one home for each value:
//   kind name, kind, file type   Manager.lib.KindName, Manager.lib.Kind, Manager.lib.FileType (4)
//   library file name            Manager.lib.FileName ("" asks for the name of a new file)
//   library folder               Manager.SubsetFolder (set to the working folder)
//   hosted flag                  Manager.HostedFlag (set by OpenLibraryForHost, never cleared)
//   written flag                 Manager.SavedAsFlag (set by the manager's Save and Save As)
//   subset confirmation flag     Manager.SubsetConfirmPending
//
// While the manager is open, a second Edit, Create or Load and the route commands of the
// main window only bring its window to the front: the hand-over belongs to one route and
// one library until the manager's Exit.
#include <string>

#include "platform/core/ui.h"
#include "shelver10/core/host.h"

namespace shelver10 {
class LibraryManager;
class LibraryWindow;
}  // namespace shelver10

namespace skedit10 {

struct EditorState;

struct LibraryEditRequest {
  // The route's library path of the kind when Edit or Create was pressed; put back by the
  // manager's Exit when nothing was written.
  std::string PreviousLibraryPath;
  // 1 once the manager's file-name dialog was opened for a new library.
  int NewFileFlag = 0;
};

// What the hand-over asks of the editor's windows.
class ManagerWindows {
 public:
  virtual ~ManagerWindows() = default;
  // frmShelver loaded when it is not (afresh after an unload) and shown modeless.
  virtual void showManager() = 0;
  // The loaded manager's decisions and widgets (loading frmShelver when it is not).
  virtual shelver10::LibraryManager& manager() = 0;
  virtual shelver10::LibraryWindow& managerWindow() = 0;
  // frmShelver is loaded (the manager is hosted).
  virtual bool managerOpen() const = 0;
  // frmShelver brought to the front.
  virtual void raiseManager() = 0;
  // frmShelver unloaded by the program (the caller sets the exit guard flag around it).
  virtual void unloadManager() = 0;
  // The manager's Exit, as its File menu runs it.
  virtual void runManagerExit() = 0;
  // frmDoc and frmStandBy of the manager and the report viewer unloaded.
  virtual void unloadManagerCompanions() = 0;
  // The focus on the Help button of a library frame (kContactKind, kResidueKind).
  virtual void focusLibraryHelp(int kind) = 0;
  // The route screen frmContact shown (modeless), which makes it the active window.
  virtual void showScreen() = 0;
};

// True when the manager is hosted: its window is brought to the front.
bool RaiseHostedManager(ManagerWindows& w);

// Edit Current Library and Create New Library of a kind (kContactKind, kResidueKind) on
// the current route.
void EditCurrentLibrary(EditorState& st, plat::Ui& ui, ManagerWindows& w, int kind);
void CreateNewLibrary(EditorState& st, plat::Ui& ui, ManagerWindows& w, int kind);

// The manager's tables re-created and the library of Manager.lib.FileName read into them,
// or, for an empty name, the name of a new subset file asked for and an empty library
// started under it; then the window set up for a hosted subset (menus that change the
// file disabled, Quick Save/Exit shown, the caption of the kind) with record 1 shown.
// status: 0 the manager holds a library; 1 the file-name dialog was cancelled (the
// manager has been left through its Exit); else ReadLibraryFile's status (the manager
// still open; the caller leaves it).
void OpenLibraryForHost(EditorState& st, plat::Ui& ui, ManagerWindows& w, int& status);

// The editor's side of the hosted manager (shelver10::LibraryHost).
class EditorLibraryHost : public shelver10::LibraryHost {
 public:
  EditorLibraryHost(EditorState& st, plat::Ui& ui, ManagerWindows& w) : st_(st), ui_(ui), w_(w) {}

  std::string& WorkingFolder() override;
  std::string ProgramFolder() override;
  // Written flag set: the route's library of the kind re-imported from the route's path.
  void NotifyHostOfLibrary() override;
  // Written flag clear: the previous library path back in the route and the label, the
  // focus on the frame's Help button; the grid is not touched.
  void RestorePreviousLibrary() override;
  // frmShelver unloaded under the exit guard flag, the route screen shown.
  void ReturnFromLibraryManager() override;
  // The dialog was cancelled: the label shows the previous library path again.
  void LibraryNameCancelled() override;
  // Save As wrote a new name: it is the route's library path of the kind.
  void LibrarySavedAs(const std::string& path) override;
  bool RefusesLibraryName(const std::string& path) override;

 private:
  EditorState& st_;
  plat::Ui& ui_;
  ManagerWindows& w_;
};

}  // namespace skedit10
