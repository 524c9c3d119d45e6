#pragma once
// The decisions of the library manager's main window frmShelver: its start, the kind
// switch, the unsaved-record prompt and the File menu (New Master, Open, Save, Save As,
// Quick Save/Exit, Close, Exit).  The window keeps its captions, menus and buttons in a
// ShelverForm, calls these handlers and shows the form again (LibraryWindow::refresh);
// what only the widgets can do (the grid, the entry panel, the stand-by notice, ending
// the program) it does through LibraryWindow.
#include <string>
#include <vector>

#include "platform/core/ui.h"
#include "shelver10/core/grid_view.h"
#include "shelver10/core/state.h"

namespace shelver10 {

// frmShelver's form-level state and what it shows outside the grid and the panel.
struct ShelverForm {
  int SelectedGridRow = 0;
  int SelectedRecord = 0;
  int HighlightedGridRow = 0;
  int ReferencesMarked = 0;
  int RecordChanged = 0;
  int SaveRefused = 0;

  std::string caption;
  std::string lblCFName = "No File Open";
  std::string lblFileType2;
  std::string lblHighestRec = "0";
  std::string cmdShowRDF = "Show Available CDFs";
  bool mnuContactChecked = true, mnuResidueChecked = false;
  bool mnuFileTypeEnabled = true, mnuNewEnabled = true, mnuOpenEnabled = true;
  bool mnuAppendEnabled = true, mnuWriteSubsetEnabled = true, mnuCloseEnabled = true;
  std::string masterItemCaption = "&Master (*.MCN)";  // the Master items of Open and Append
  std::string subsetItemCaption = "&Subset (*.SCN)";
  bool mnuAppendContactVisible = false, mnuAppendCumDistVisible = true;
  bool mnuCloseUPChecked = false;
  bool xButtonsEnabled = false;
  bool fraQuickFindVisible = false;
  bool cmdQuickSaveVisible = false;
  std::vector<std::string> typeList;  // entries of cmbDistType
};

// What the handlers ask of the window's widgets.
class LibraryWindow {
 public:
  virtual ~LibraryWindow() = default;
  // Shows captions, menus and buttons as the ShelverForm holds them.
  virtual void refresh() = 0;
  // RewriteLibraryGrid: the grid rewritten from the library in the view (kFullView,
  // kCloseUpView), with the stand-by notice from HighestRecord 101 on.
  virtual void RewriteLibraryGrid(int view) = 0;
  // Close: cells 1 to 8 of rows 1..highestRecord emptied, row 1 the first visible row.
  virtual void clearLibraryGrid(int highestRecord) = 0;
  // Makes a row current and another the first visible one.
  virtual void setGridPosition(int row, int topRow) = 0;
  // The grid shown again (after a read that failed).
  virtual void showLibraryGrid() = 0;
  // grdLib_Click: the record of the current row into the entry panel.
  virtual void grdLib_Click() = 0;
  // The entry panel hidden and the selection colour of a row removed.
  virtual void hideEntryPanel(int selectedGridRow) = 0;
  // frmStandBy with its text, shown modeless and painted; hidden again.
  virtual void showStandBy(const std::string& text) = 0;
  virtual void hideStandBy() = 0;
  // The Enter button takes the focus.
  virtual void focusEnterButton() = 0;
  // Unloads the manager's windows and ends the program (stand-alone Exit).
  virtual void endProgram() = 0;
};

class LibraryManager {
 public:
  LibraryManager(ShelverState& s, ShelverForm& f, plat::Ui& ui, LibraryWindow& w) : s_(s), f_(f), ui_(ui), w_(w) {}

  // The window's start: caption, labels, type list, StartFolder (the current folder),
  // HighestRecord 0; lblFileType2 shows the kind.
  void Form_Load();

  // File > Set File Type.
  void mnuContact_Click();
  void mnuResidue_Click();
  // File menu.
  void mnuNew_Click();
  void mnuOpenMaster_Click();
  void mnuOpenSubset_Click();
  void mnuSave_Click();
  void mnuSaveAs_Click();
  void cmdQuickSave_Click();
  void mnuClose_Click();
  // False when the program goes on (the user cancelled, or a save did not happen).
  bool mnuExit_Click();

  // The unsaved-record prompt; RecordChanged stays 1 on Yes (the caller stops).
  void ConfirmRecordChange(int& recordChanged);
  // Asks for the library of the current FileType and reads it, until one is accepted;
  // cancelled = 1 when the user gives up.
  void OpenLibraryFile(int& cancelled);
  // The open dialog for FileName: newFile 1 names a new file, 0 an existing one; name is
  // emptied when the user gives up.
  void GetLibraryFileName(std::string& name, int newFile);
  // Save As; true when the library was written.
  bool SaveLibraryAs();

  // The type list of the kind (DistributionTypeNames 0..14 for residue, else all).
  std::vector<std::string> typeListOfKind() const;

 private:
  void setKind(int kind);
  void returnToStartFolder();
  void showNotValid();

  ShelverState& s_;
  ShelverForm& f_;
  plat::Ui& ui_;
  LibraryWindow& w_;
};

}  // namespace shelver10
