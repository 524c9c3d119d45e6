/*
 * Lends the library manager's window to the editor so that a route's contact or residue library
 * can be edited or started anew. EditCurrentLibrary and CreateNewLibrary go through openManager,
 * which keeps the old path, fills the manager's state and calls OpenLibraryForHost. The manager
 * later answers through EditorLibraryHost, which finds the library kind in the manager's state and
 * the route in Session.CurrentRoute. Both must therefore stay the same while the manager is open.
 */
#include "skedit10/core/library_edit.h"

#include "platform/core/held_messages.h"
#include "platform/core/text.h"
#include "shelver10/core/manager.h"
#include "skedit10/core/state.h"

namespace skedit10 {

namespace {

// Route numbers start at 1; anything outside 1 to kRouteCount means that no route is on the
// screen. routePath() subscripts with the number unchecked, so callers test this first.
bool routeShown(const EditorState& st) {
  return st.Session.CurrentRoute >= 1 && st.Session.CurrentRoute <= agx::kRouteCount;
}

// The current route's library path of a kind.
std::string& routePath(EditorState& st, int kind) {
  agx::RouteExposure& r = st.Scenario.Routes[st.Session.CurrentRoute];
  return kind == kContactKind ? r.ContactLibraryPath : r.ResidueLibraryPath;
}

// A store of the route's library path: the scenario is changed.
void storeRoutePath(EditorState& st, int kind, const std::string& path) {
  // Without a shown route nothing is stored or marked. With one, storing an equal path still
  // counts as a change.
  if (!routeShown(st)) return;
  routePath(st, kind) = path;
  st.Session.scenarioChanged();
}

void showLabel(EditorState& st, int kind, const std::string& path) {
  if (st.LibraryView) st.LibraryView->showPath(kind, path);
}

// Any kind other than kResidueKind counts as contact.
int hostedKind(const EditorState& st) { return st.Manager.lib.Kind == kResidueKind ? kResidueKind : kContactKind; }

// Edit's and Create's common start: the previous path kept, the manager shown and set up
// for the kind with the library file name given, then opened.  The status of
// OpenLibraryForHost.
int openManager(EditorState& st, plat::Ui& ui, ManagerWindows& w, int kind, const std::string& fileName,
                const std::string& showFilesCaption) {
  // Kept before the manager starts, because RestorePreviousLibrary() and LibraryNameCancelled()
  // read it back.
  st.EditRequest.PreviousLibraryPath = routePath(st, kind);
  shelver10::ShelverState& m = st.Manager;
  shelver10::InitLibraryTables(m);
  w.showManager();
  // These fields are set after InitLibraryTables(), so they hold whatever that call resets, and
  // before OpenLibraryForHost(), which branches on FileName.
  m.SubsetConfirmPending = 0;
  m.SubsetFolder = st.Session.WorkingFolder;
  m.lib.FileName = fileName;
  m.lib.FileType = library::kSubsetFile;
  w.manager().ShowHostedKind(kind, showFilesCaption);
  int status = 0;
  OpenLibraryForHost(st, ui, w, status);
  return status;
}

}  // namespace

bool RaiseHostedManager(ManagerWindows& w) {
  if (!w.managerOpen()) return false;
  w.raiseManager();
  return true;
}

void EditCurrentLibrary(EditorState& st, plat::Ui& ui, ManagerWindows& w, int kind) {
  if (RaiseHostedManager(w) || !routeShown(st)) return;
  // The path in the label is preferred to the stored one when there is a view. An empty path makes
  // OpenLibraryForHost() ask for a new file name.
  const std::string shown = st.LibraryView ? st.LibraryView->shownPath(kind) : routePath(st, kind);
  const int status = openManager(st, ui, w, kind, shown,
                                 kind == kContactKind ? "Show Available CDFs" : "Show Available RDF/EDFs");
  if (status != 0) {
    // Left through the manager's Exit, which puts the previous path back.
    if (w.managerOpen()) w.runManagerExit();
    return;
  }
  // The name as the manager completed it (a bare name gets the working folder).
  storeRoutePath(st, kind, st.Manager.lib.FileName);
  showLabel(st, kind, st.Manager.lib.FileName);
}

void CreateNewLibrary(EditorState& st, plat::Ui& ui, ManagerWindows& w, int kind) {
  if (RaiseHostedManager(w) || !routeShown(st)) return;
  const bool contact = kind == kContactKind;
  const std::string word = contact ? "Contact" : "Residue";
  // The question is asked only when the route already names a library, since otherwise nothing
  // would be replaced. Any answer but Yes ends here, before openManager() has touched the manager
  // or the kept path.
  if (!routePath(st, kind).empty()) {
    const plat::Answer a =
        ui.msg("If you start a new " + word + " Function Library, the " + (contact ? "contact" : "residue") +
                   " distributions displayed on this form will be replaced with the distributions from the new "
                   "library.\n\r\n\rAre you sure you want to create a new " +
                   word + " Function Library?",
               "Create New " + word + " Distribution Library", plat::Buttons::YesNo, plat::Icon::Exclamation);
    if (a != plat::Answer::Yes) {
      w.focusLibraryHelp(kind);
      return;
    }
  }
  // The empty name selects the new-library branch. After a cancelled name dialog the manager has
  // already been through its Exit, hence the managerOpen() test before running it again.
  if (openManager(st, ui, w, kind, "", contact ? "Show Available CDFs" : "Show Available RDFs") != 0) {
    if (w.managerOpen()) w.runManagerExit();
    return;
  }
  // A blank name leaves the route's path alone; the label then shows that path again.
  if (!plat::trim(st.Manager.lib.FileName).empty()) storeRoutePath(st, kind, st.Manager.lib.FileName);
  showLabel(st, kind, routePath(st, kind));
}

void OpenLibraryForHost(EditorState& st, plat::Ui& ui, ManagerWindows& w, int& status) {
  shelver10::ShelverState& m = st.Manager;
  shelver10::LibraryManager& manager = w.manager();
  shelver10::LibraryWindow& win = w.managerWindow();
  shelver10::ShelverForm& f = manager.form();
  library::FunctionLibrary& lib = m.lib;

  // 1. The tables empty, row i showing record i.
  lib.recreate();
  // One element more than kMaxRecords, because records count from 1 and element 0 is only a
  // filler.
  m.RecordGridRow.assign(library::kMaxRecords + 1, 0);
  for (int i = 1; i <= library::kMaxRecords; ++i) m.RecordGridRow[i] = i;
  m.HostedFlag = 1;
  m.SavedAsFlag = 0;
  lib.FileDocumentation.clear();
  m.LibraryOpen = 0;

  // 2, 3. The library read under the stand-by notice.
  win.showStandBy("Please stand by while file is loaded.");
  status = 0;
  if (!lib.FileName.empty()) {
    // The reader's messages wait until the notice is gone.
    plat::HeldMessagesUi held(ui);
    status = manager.ReadLibraryIntoGrid(held).status;
    win.hideStandBy();
    // The notice is hidden first, so the reader's messages do not appear together with it. On a
    // failed read the function returns with LibraryOpen still 0 and the menus unchanged.
    held.release();
    if (status != 0) return;
  } else {
    // 4. A new library: its name first.
    st.EditRequest.NewFileFlag = 1;
    // GetLibraryFileName() fills in the name; one still empty afterwards is taken as a cancel.
    manager.GetLibraryFileName(lib.FileName, 1);
    if (lib.FileName.empty()) {
      w.unloadManagerCompanions();
      w.runManagerExit();
      // Nothing below may run after the manager's Exit, because win and f belong to a window that
      // Exit can unload.
      status = 1;
      return;
    }
    f.lblCFName = lib.FileName;
    win.showStandBy("Please stand by while data grid is cleared.");
    lib.recreate();
    win.RewriteLibraryGrid(shelver10::kFullView);
    f.lblHighestRec = "0";
    win.hideStandBy();
  }

  // 5. The window of a hosted subset.
  f.mnuFileTypeEnabled = false;
  f.mnuNewEnabled = false;
  f.mnuOpenEnabled = false;
  f.mnuAppendEnabled = false;
  f.mnuWriteSubsetEnabled = false;
  f.mnuCloseEnabled = false;
  m.LibraryOpen = 1;
  f.fraQuickFindVisible = true;
  f.lblFileType2 = "Subset " + lib.KindName;
  f.cmdQuickSaveVisible = true;
  f.caption = lib.Kind == kContactKind ? "Tolvane Library Manager - Contact Functions"
                                       : "Tolvane Library Manager - Residue Functions";
  win.refresh();
  win.setGridPosition(1, 1);
  // Called directly, as if the user had clicked row 1, so that the record display follows the grid
  // position just set.
  win.grdLib_Click();
}

// ---------------------------------------------------------------- EditorLibraryHost

std::string& EditorLibraryHost::WorkingFolder() { return st_.Session.WorkingFolder; }

std::string EditorLibraryHost::ProgramFolder() { return st_.Session.ProgramFolder; }

// Only the kind that was edited is imported again; the route's other library stays as loaded.
void EditorLibraryHost::NotifyHostOfLibrary() {
  if (hostedKind(st_) == kContactKind)
    ReloadContactLibrary(st_, ui_);
  else
    ReloadResidueLibrary(st_, ui_);
}

void EditorLibraryHost::RestorePreviousLibrary() {
  const int kind = hostedKind(st_);
  const std::string previous = st_.EditRequest.PreviousLibraryPath;
  showLabel(st_, kind, previous);
  storeRoutePath(st_, kind, previous);
  w_.focusLibraryHelp(kind);
}

// The guard is 1 only around the unload, which marks it as the program's own rather than a close
// by the user.
void EditorLibraryHost::ReturnFromLibraryManager() {
  st_.Session.ExitGuard = 1;
  w_.unloadManager();
  st_.Session.ExitGuard = 0;
  w_.showScreen();
}

// Only the label is put back; the route's path is not touched here.
void EditorLibraryHost::LibraryNameCancelled() {
  showLabel(st_, hostedKind(st_), st_.EditRequest.PreviousLibraryPath);
}

// The manager's file name and the route's path are set together, so a later NotifyHostOfLibrary()
// and the manager refer to the same file.
void EditorLibraryHost::LibrarySavedAs(const std::string& path) {
  st_.Manager.lib.FileName = path;
  storeRoutePath(st_, hostedKind(st_), path);
}

bool EditorLibraryHost::RefusesLibraryName(const std::string& path) { return RefuseUnquotableLibraryName(ui_, path); }

}  // namespace skedit10
