#pragma once
// frmShelver: the library manager's main window.  The library grid grdLib (one row per
// record number, full or close-up view), the record entry panel fraDataEntry below it and
// the menus of every command.  The decisions of its start, the kind switch and the File
// menu are the LibraryManager's (shelver10/core/manager.h); the window shows what the
// ShelverForm holds and does what only the widgets can do.  The scenario editor shows the
// same window over its own ShelverState (hosted profile).
#include <QColor>
#include <memory>
#include <string>

#include "platform/core/ui.h"
#include "platform/qt/form.h"
#include "shelver10/core/manager.h"
#include "shelver10/core/state.h"
#include "shelver10/forms/frmDoc.h"
#include "shelver10/forms/frmStandBy.h"

class QAction;
class QGroupBox;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace plat::qt {
class CellEditorLink;
class DropDown;
class FlexGrid;
class Label;
class TextBox;
}  // namespace plat::qt

namespace shelver10 {

class frmShelver : public plat::qt::Form, public LibraryWindow {
  Q_OBJECT
 public:
  frmShelver(ShelverState& s, plat::Ui& ui, QWidget* parent = nullptr);
  ~frmShelver() override;

  // ---- menus
  QMenuBar* menuBar;
  QMenu *mnuFile, *mnuFileType, *mnuOpen, *mnuAppend, *mnuWriteSubset, *mnuPrintReport, *mnuView, *mnuUnits,
      *mnuHelpMenu, *mnuHelp2;
  QAction *mnuContact, *mnuResidue, *mnuNew, *mnuOpenMaster, *mnuOpenSubset, *mnuAppendMaster, *mnuAppendSubset,
      *mnuAppendContact, *mnuAppendCumDist, *mnuSave, *mnuSaveAs, *mnuGroupCode, *mnuExtract, *mnuBoth,
      *mnuReportScreen, *mnuReportPrinter, *mnuReportFile, *mnuClose, *mnuExit, *mnuCloseUP, *mnuFileDoc,
      *mnuContactUnits, *mnuResidueUnits, *mnuAbout, *mnuHelpMenuBar, *mnuHelpGrid, *mnuHelpButtons;

  // ---- top of the window
  plat::qt::Label *lblFileType, *lblFileType2, *lblCurrentFile, *lblCFName;
  QPushButton *cmdXAll, *cmdXOff;
  plat::qt::FlexGrid* grdLib;

  // ---- the record entry panel
  QGroupBox* fraDataEntry;
  plat::qt::Label *lblDistType, *Label3, *lblParam1, *lblParam2, *lblParam3, *lblOptional, *lblArithmeticMsg,
      *lblIndConstMsg, *lblDocSF, *lblGroupCode, *lblSourceCode, *lblDocLF, *lblCumDist;
  plat::qt::DropDown* cmbDistType;
  plat::qt::TextBox *txtParam1, *txtParam2, *txtParam3, *txtDocSF, *txtGroupCode, *txtSourceCode;
  QPlainTextEdit* rtbDocLF;
  plat::qt::FlexGrid* grdCumDist;
  plat::qt::TextBox* txtEditCum;
  QPushButton *cmdEnter, *cmdCancel, *cmdDelete, *cmdCopy, *cmdMove, *cmdShowRecursive, *cmdShowRDF;

  // ---- bottom of the window
  QGroupBox *fraQuickFind, *fraHighestRec;
  plat::qt::Label *lblQFGroup, *lblQFRec, *lblQFText, *lblQFSource;
  plat::qt::TextBox *txtQFGroup, *txtQFRec, *txtQFDoc, *txtQFSource;
  plat::qt::Label *Label2, *lblHighestRec;
  QPushButton* cmdQuickSave;

  // ---- the subset confirmation frame, laid over the grid while it waits
  QGroupBox* fraSaveSubset;
  plat::qt::Label *lblNrecords, *lblYellowRecords, *lblSubset2;
  QPushButton *cmdSubsetYes, *cmdSubsetNo, *cmdSubsetCancel;

  // The stand-by notice and the documentation editor (loaded on first use).
  plat::qt::FormHolder<frmStandBy> standBy;
  plat::qt::FormHolder<frmDoc> doc;

  // The form-level state and what the window shows; the decisions.
  ShelverForm form;
  LibraryManager manager;
  QColor DefaultCellColor;
  // The cumulative grid's edited cell and the one recorded before it, and Shift+Tab.
  int EditCellCol = 1, EditCellRow = 1, LastCellCol = 0, LastCellRow = 0;
  int BackTabFlag = 0;

  // ---- handlers
  void grdLib_Click() override;
  void grdLib_DblClick();
  void mnuCloseUP_Click();
  void cmdCancel_Click();
  void mnuAbout_Click();
  // The entry panel.
  void cmbDistType_Click();
  void cmbDistType_LostFocus();
  void cmdEnter_Click();
  void txtDocSF_Change();
  void cmdShowRDF_Click();
  void cmdCopy_Click();
  void cmdMove_Click();
  void cmdDelete_Click();
  void cmdShowRecursive_Click();
  void grdCumDist_Click();
  void grdCumDist_KeyDown(int& keyCode, int shift);
  void grdCumDist_KeyPress(int& keyAscii);
  void txtEditCum_LostFocus();
  // Menu commands of the manager, with the window shown again afterwards.
  void mnuContact_Click();
  void mnuResidue_Click();
  void mnuNew_Click();
  void mnuOpenMaster_Click();
  void mnuOpenSubset_Click();
  void mnuSave_Click();
  void mnuSaveAs_Click();
  void cmdQuickSave_Click();
  void mnuClose_Click();
  void mnuExit_Click();
  // The menu commands and buttons that only call the manager and show the window again.
  template <void (LibraryManager::*Handler)()>
  void run() {
    (manager.*Handler)();
    refresh();
  }
  // Quick find: Enter released in a box (or a double click).
  void txtQFGroup_KeyUp(int keyCode, int shift);
  void txtQFRec_KeyUp(int keyCode, int shift);
  void txtQFDoc_KeyUp(int keyCode, int shift);
  void txtQFSource_KeyUp(int keyCode, int shift);

  // True once Exit has ended the program.
  bool programEnded() const { return ended_; }

  // ---- LibraryWindow
  void refresh() override;
  void RewriteLibraryGrid(int view) override;
  void clearLibraryGrid(int highestRecord) override;
  void setGridPosition(int row, int topRow) override;
  void showLibraryGrid() override;
  void hideEntryPanel(int selectedGridRow) override;
  void showStandBy(const std::string& text) override;
  void hideStandBy() override;
  void focusEnterButton() override;
  void takeOpenEdit() override;
  void endProgram() override;
  int gridRows() override;
  void setGridRedraw(bool on) override;
  void setCellColour(int row, int col, CellColour colour) override;
  void setCellText(int row, int col, const std::string& text) override;
  std::string cellText(int row, int col) override;
  void setCurrentRow(int row) override;
  void selectGridRow(int row) override;
  EntryPanel readEntryPanel() override;
  void showEntryOutcome(const EntryOutcome& out) override;
  void hidePanel() override;
  void clearCumulativeGrid(int pairs) override;
  std::optional<std::string> editDocumentation(const std::string& fileName, const std::string& text) override;

 signals:
  // Exit ended the program: the application quits.
  void programEnd();

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) override;

 private:
  void buildMenus();
  void buildEntryPanel();
  void buildQuickFind();
  void buildSubsetFrame();
  void setRowColour(int row, const QColor& colour);
  // An edit of the panel by the user: the record and the library are changed.
  void markChanged();
  void wireEntryPanel();
  // Puts the type name into cmbDistType (adding a name the kind's list lacks: a record
  // of a type the kind does not offer keeps its own type).
  void showTypeName(const std::string& name);

  ShelverState& s_;
  plat::Ui& ui_;
  bool ended_ = false;
  bool ending_ = false;
  // Set while the program itself fills the entry panel: the change handlers mark nothing.
  bool displaying_ = false;
  plat::qt::CellEditorLink* cumLink_ = nullptr;
};

}  // namespace shelver10
