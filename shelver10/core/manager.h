#pragma once
// The decisions of the library manager's main window frmShelver: its start, the kind
// switch, the unsaved-record prompt, the File menu (New Master, Open, Save, Save As,
// Quick Save/Exit, Close, Exit; manager.cpp), the record buttons Copy, Move, Delete and
// Mark Refs (record_commands.cpp), quick find (quick_find.cpp), the file documentation,
// help pages and the distribution file chooser (documentation.cpp), Write Subset with
// the X buttons (subsets.cpp), Append (appends.cpp) and Print Report (report.cpp).  The window keeps its
// captions, menus and buttons in a ShelverForm, calls these handlers and shows the form
// again (LibraryWindow::refresh); what only the widgets can do (the grid, the entry
// panel, the documentation window, the stand-by notice, ending the program) it does
// through LibraryWindow.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ui.h"
#include "shelver10/core/grid_view.h"
#include "shelver10/core/libfile.h"
#include "shelver10/core/record_entry.h"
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
  // Mark Refs: "Mark &Refs" at start, "&Unmark Refs" while marked, "Mar&k Refs" after the
  // button or a change of view removed the marking, "Mark Refs" after a grid click did
  // ("&Move to..." has the key M).
  std::string cmdShowRecursive = "Mark &Refs";
  // Quick find: the record each text box found last (0 at start).
  int QuickFindGroupPosition = 0, QuickFindTextPosition = 0, QuickFindSourcePosition = 0;
  // The subset confirmation frame fraSaveSubset.
  bool fraSaveSubsetVisible = false;
  bool lblYellowRecordsVisible = false;
  std::string lblNrecords;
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

inline const char* const kUnmarkRefsCaption = "&Unmark Refs";
inline const char* const kMarkRefsAfterButton = "Mar&k Refs";
inline const char* const kMarkRefsAfterClick = "Mark Refs";

// Backgrounds of library grid cells.
enum class CellColour {
  Default,        // DefaultCellColor
  Selection,      // (192, 255, 255): the selected row; a record chosen for a subset
  TakenAlong,     // (255, 255, 192): a record a subset takes along
  ReferenceMark,  // (128, 255, 255): column 0 of a record found by Mark Refs
  Fixed,          // the colour of the fixed cells
};

// The quick find boxes that search texts.
enum class QuickFindBox { Group, Text, Source };

// The help and units pages (shown from the Help and View menus).
enum class HelpPage { CommandButtons, LibraryGrid, MenuBar, ContactUnits, ResidueUnits };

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
  // A value still being typed in the cumulative grid's box goes into its cell as leaving
  // the cell puts it there (the record marked changed), and the box closes.  Every command
  // that asks about a changed record or reads the panel takes it first.
  virtual void takeOpenEdit() {}

  // ---- the library grid
  virtual int gridRows() = 0;
  // Off while many cells change (the grid is hidden), on again afterwards.
  virtual void setGridRedraw(bool on) = 0;
  virtual void setCellColour(int row, int col, CellColour colour) = 0;
  virtual void setCellText(int row, int col, const std::string& text) = 0;
  virtual std::string cellText(int row, int col) = 0;
  virtual void setCurrentRow(int row) = 0;
  // The row current and selected (column selection 1), shown as the tenth visible row.
  virtual void selectGridRow(int row) = 0;

  // ---- the entry panel
  // The panel's values as Enter reads them.
  virtual EntryPanel readEntryPanel() = 0;
  // What a store wrote (the cells of the record's row, the captions of a cumulative
  // record, lblHighestRec) or, after a refusal, the focus on the field at fault.
  virtual void showEntryOutcome(const EntryOutcome& out) = 0;
  // The panel hidden, the selection colour left where it is.
  virtual void hidePanel() = 0;
  // The cumulative grid hidden, columns 1 and 2 of its rows 1..pairs emptied.
  virtual void clearCumulativeGrid(int pairs) = 0;

  // frmDoc shown modal with the file name and the text: the edited text after "Doc
  // Complete", nothing after "Cancel".
  virtual std::optional<std::string> editDocumentation(const std::string& fileName, const std::string& text) = 0;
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
  // The first step of every command that leaves the record shown: an edit still open in a
  // cell taken, then ConfirmRecordChange when the record is changed; false when the command
  // must stop.
  bool recordSettled();
  // Asks for the library of the current FileType and reads it, until one is accepted;
  // cancelled = 1 when the user gives up.
  void OpenLibraryFile(int& cancelled);
  // The open dialog for FileName: newFile 1 names a new file, 0 an existing one; name is
  // emptied when the user gives up.
  void GetLibraryFileName(std::string& name, int newFile);
  // Save As; true when the library was written.
  bool SaveLibraryAs();
  // ReadLibraryFile of FileName into the emptied library; a completed read rewrites the
  // grid in the full view with row 1 current and shows the name and the highest record.
  // The reader's messages go through ui (the manager's own when none is given).
  LibraryReadResult ReadLibraryIntoGrid();
  LibraryReadResult ReadLibraryIntoGrid(plat::Ui& ui);
  // A host's set-up of the window for a kind before it opens a library: the kind (with
  // its name of type 6), lblFileType2, cmdShowRDF's caption and the type list.
  void ShowHostedKind(int kind, const std::string& showFilesCaption);

  // The type list of the kind (DistributionTypeNames 0..14 for residue, else all).
  std::vector<std::string> typeListOfKind() const;

  // ---- record buttons (record_commands.cpp)
  void cmdCopy_Click();
  void cmdMove_Click();
  void cmdDelete_Click();
  void cmdShowRecursive_Click();
  // Empties record n unless another record refers to it; deleted = 1 when it did.
  void DeleteLibraryRecord(int n, int& deleted);
  // Column 0 of rows 1..HighestRecord back to the fixed colour, the caption given, and
  // ReferencesMarked 0 (a grid click and a change of view).
  void removeReferenceMarks(const std::string& caption);

  // ---- quick find (quick_find.cpp): Enter released in a box, or a double click.
  void QuickFindText(QuickFindBox box, const std::string& boxText);
  void QuickFindRecord(const std::string& boxText);

  // ---- documentation, help and the file chooser (documentation.cpp)
  void mnuFileDoc_Click();
  // The description box's text after a change: more than 50 characters are cut to 50
  // with a message (not while a subset waits for its answer); true when it was cut.
  bool limitDescription(std::string& text);
  void ShowHelpPage(HelpPage page);
  // The file dialog behind cmdShowRDF, starting from parameter 1's text: the name to put
  // into parameter 1 (bare for a file in the library's folder), nothing when the user
  // gave up.
  std::optional<std::string> ChooseDistributionFile(const std::string& current);

  // ---- subsets (subsets.cpp)
  void mnuGroupCode_Click();
  void mnuExtract_Click();
  void mnuBoth_Click();
  // The cycles of a subset command in mode 1 (group code), 2 (Extract X) or 3 (both): 1
  // when a subset file was written.
  int WriteLibrarySubset(int mode);
  // The save dialog of a subset file (with the folder advice while the subset folder is
  // the start folder): the full name, or "" when the user cancelled.
  std::string GetSubsetFileName(std::string name);
  void cmdSubsetYes_Click();
  void cmdSubsetNo_Click();
  void cmdSubsetCancel_Click();
  void cmdXAll_Click();
  void cmdXOff_Click();

  // ---- appends (appends.cpp)
  void mnuAppendMaster_Click();
  void mnuAppendSubset_Click();
  void mnuAppendContact_Click();
  void mnuAppendCumDist_Click();
  // fileType 1 (obsolete contact file), 3 (master) or 4 (subset).
  void AppendLibraryFile(int fileType);
  // status 0 when the file may be appended, 1 for the table limit, 2 for any other
  // problem (its message shown).
  void PrescanAppendFile(const std::string& name, int& recordLines, int& tables, int& highest, int& status);
  void AppendCumulativeLibrary();
  void PrescanCumulativeLibrary(const std::string& name, int& tables, int& highestIndex, int& status);
  void ReadCumulativeLibrary(const std::string& name, int& status);

  // ---- Print Report (report.cpp): temprept.tmp shown, printed or copied.
  void mnuReporttoScreen_Click();
  void mnuReporttoPrinter_Click();
  void mnuReporttoFile_Click();

  ShelverState& state() { return s_; }
  ShelverForm& form() { return f_; }

 private:
  // The advice to keep subset files in a project folder (naming the folder), with the
  // note on referenced files after the line breaks given, which the hosted build leaves out.
  std::string subsetFolderAdvice(const std::string& folder, const std::string& breaks) const;
  void writeSubsetCommand(int mode);
  // The Group cells of the records in use with a level: marked in their colours, or back
  // to the default colour.
  void colourGroupCells(const std::vector<int>& levels, bool marked);
  void setExtractMarks(int mark);
  // The common start of the append items; false when the command stops.
  bool appendAllowed();
  // The open dialog of an append, until an existing file is chosen; "" when the user
  // gave up.
  std::string chooseAppendFile(const plat::FileDialogSpec& spec, const std::string& ext, const std::string& cancelText);
  bool reportAllowed();
  // The report written to temprept.tmp in the start folder: its path, "" after a message
  // when it could not be written.
  std::string writeReportFile();
  // Copy and Move: the target number asked for (0: the command ends).
  int askTarget(bool move);
  void copyOrMove(bool move);
  // Cells 1 to 8 of a row in one colour.
  void colourRow(int row, CellColour colour);
  // The end of Copy and Move (which colour the row first) and of a quick find: record n
  // selected and shown.
  void selectRecord(int n, int highlightedRow, bool colour);
  void setKind(int kind);
  void returnToStartFolder();
  // The one message of a file the reader refused: its finding (why) first held, then
  // shown in the box that asks for another file.
  void showNotValid(const std::string& why);

  ShelverState& s_;
  ShelverForm& f_;
  plat::Ui& ui_;
  LibraryWindow& w_;
};

}  // namespace shelver10
