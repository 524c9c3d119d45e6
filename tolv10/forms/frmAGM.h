#pragma once
// The AGM file editor: one AGM list of up to 50 AGX files at a time, as a grid of names,
// link codes, link percentages and route potencies, with a documentation box.  Files enter
// only through the file dialogs and are read at once for their routes; the potency cells of
// the routes a file uses are yellow.  Cell values are checked when the floating cell editor
// loses the focus, the whole list again when it is saved (tolv10/core/agm/agm_editor.h).
// The main menu shows it modeless.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ui.h"
#include "platform/qt/form.h"
#include "tolv10/core/agm/agm_editor.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace plat::qt {
class CellEditorLink;
class FlexGrid;
class TextBox;
class Label;
}  // namespace plat::qt

namespace tolv10 {

class TolvApp;

class frmAGM : public plat::qt::Form {
  Q_OBJECT
 public:
  explicit frmAGM(TolvApp& app, QWidget* parent = nullptr);
  ~frmAGM() override;

  // Controls.
  plat::qt::FlexGrid* grdAGM;
  QPlainTextEdit* txtDoc;
  plat::qt::TextBox* txtEdit;
  QPushButton *cmdShowLinkCodes, *Command1;
  QLabel *lblDoc, *lblFileName, *lblFileDate, *lblFileDate2, *lblYellowCells, *lblInstructions, *lblNotes, *lblNotes2;
  plat::qt::Label* lblFileName2;  // the open file's path
  QMenu *mnuFile, *mnuPrint, *mnuHelp;
  QAction *mnuNew, *mnuOpen, *mnusave, *mnuSaveAs, *mnuScreen, *mnuPrinter, *mnuDiskFile, *mnuClose, *mnuExit,
      *mnuHelpAGM;

  // Public methods.
  // Save dialog, then the save; status 0 saved, 1 not saved.  path: in the current path,
  // out the chosen one.
  void SaveAs(std::string& path, int& status);
  // Dialog for the name of a new AGM file; status 1 when cancelled.
  void getfilename(std::string& path, int& status);
  // Empties the documentation box and the cells of rows 1..50 and their colours.
  void ClearAGM();
  // The save with its checks (a refusal is shown, its cell made current).
  void WriteAGMfl(const std::string& path, int& status);
  void readagmfl(const std::string& path, int& status);
  // The listing: destination 1 printer, 2 screen.
  void PrintAGMfile(int destination, int& status);

  // Handlers.
  void mnuNew_Click();
  void mnuOpen_Click();
  void mnusave_Click();
  void mnuSaveAs_Click();
  void mnuScreen_Click();
  void mnuPrinter_Click();
  void mnuDiskFile_Click();
  void mnuClose_Click();
  void mnuExit_Click();
  // A value still in the cell editor taken first (a refusal of its check stops here); then,
  // an open file with unsaved edits: "Save file first?" and, on Yes, the save.  False when
  // the user cancelled or the save did not happen (the edits stay).
  bool SaveBeforeLeaving();
  void mnuHelpAGM_Click();
  void cmdShowLinkCodes_Click();
  void Command1_Click();
  void grdAGM_Click();
  void grdAGM_MouseDown(int button, int shift, int x, int y);
  void grdAGM_KeyDown(int& keyCode, int shift);
  void grdAGM_KeyPress(int& keyAscii);
  void txtEdit_KeyPress(int& keyAscii);
  void txtEdit_LostFocus();
  void txtDoc_Change();
  void txtDoc_Click();

  // Window state.
  int FileOpen = 0;
  int Saved = 1;
  std::string Path;
  std::vector<std::string> DocLines;
  int RowCount = 0;
  std::string AgxDialogName, AgxDialogFolder;
  int EditCol = 0, EditRow = 0, PrevCol = 0, PrevRow = 0;
  int BackTab = 0;
  int LastCol = kAgmLastCol;
  // The list as the last save or Open left it.
  AgmList list;
  // Route flags by grid row (1..50) and route (1..3).
  std::array<std::array<int, 4>, kMaxAgmRows + 1> RouteActive{};

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void AddAgxFileName(int editCol, int editRow, int prevCol, int prevRow);
  void MsFlexGridEdit(int key);
  // The add dialog on the name cell of the edit row.
  void addDialog();
  // The AGX dialog loop of the add and insert dialogs: the chosen existing file, or ""
  // when the user cancelled or the file was refused.
  std::string chooseAgxFile(const std::string& title, const std::string& initialName);
  // The name a chosen file is listed by: bare when it lies in the list's folder.
  std::string listedName(const std::string& fullPath) const;
  void setRow(int r, const AgmGridRow& row);
  AgmGrid snapshot() const;
  void show(const AgmGrid& g);
  void paintRoutes(int r);
  void showFileState(bool open);
  void closeFile();
  void ensureAgmFolder();
  void updateAgmFolder(const std::string& chosenPath);
  void restoreFolder();
  // The save dialog until a name is chosen: the extension added when missing, a name that
  // exists asked about (No asks again); nothing on Cancel.
  std::optional<std::string> askSaveName(plat::FileDialogSpec d, plat::Icon writeOverIcon);
  // The editor goes back over the edit cell (after a refused value), with the cell's text.
  void reopenEditor();
  // The editor's text checked and written into the edit cell, the editor hidden; false when
  // the check refused it (its message shown, the editor open again over the cell).
  bool commitEditor();
  // A value still in the editor taken as leaving the cell takes it: the first step of the
  // File menu and of every way out of the window; false when its check refused it.
  bool takeOpenEdit();
  void message(const std::string& text, const std::string& title = "AGM File Editor");

  TolvApp& app_;
  plat::qt::CellEditorLink* link_ = nullptr;
  bool fillingDoc_ = false;
};

}  // namespace tolv10
