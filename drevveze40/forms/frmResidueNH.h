#pragma once
// frmResidueNH: the residue file editor window ("DREV Residue File Editor").  File
// commands (New, Open, Save, Save As, Close, Exit to Main Menu), the header, the six
// views of the residue assignment grid with the crop-group panel, the crop-group
// actions, the residue file report with its print-options panel, and help.  Loaded once
// per run; its close box does nothing.
#include <string>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

class QAction;
class QGroupBox;
class QMenu;
class QMenuBar;
class QPushButton;

namespace drevveze40 {

class EditorWindows;
class frmCropGroupNH;
struct DrevState;

class frmResidueNH : public plat::qt::Form {
  Q_OBJECT
 public:
  explicit frmResidueNH(EditorWindows& w);
  ~frmResidueNH() override;

  // ---- controls
  QMenuBar* menuBar;
  QMenu *mnuFile, *mnuPrintAll, *mnuPrintIncluded, *mnuHdr, *mnuFood, *mnuFoodSelect, *mnuFoodViewInc,
      *mnuCropGroupActions, *mnuHlp;
  QAction *mnuNew, *mnuOpen, *mnuSave, *mnuSaveAS, *mnuPrintAllTAS, *mnuPrintAllAlph, *mnuPrintallCG,
      *mnuPrintIncRAC, *mnuPrintIncAlpha, *mnuPrintIncCG, *mnuClose, *mnuExit2, *mnuHeader, *mnuFoodSelTAS,
      *mnuFoodSelAlph, *mnuFoodSelCrop, *mnuFoodIncTAS, *mnuFoodIncAlph, *mnuFoodIncCG, *mnuCGAdd, *mnuCGDrop,
      *mnuHelp;
  QGroupBox* frameCGChoice;
  plat::qt::ControlArray<plat::qt::CheckBox> chkCG;
  plat::qt::Label* lblCGCheck;
  QPushButton *cmdDisplay, *cmdCancel, *cmdClearAll;
  QGroupBox* fraPrintOptions;
  plat::qt::OptionButton *btnScreen, *btnTextFile, *btnPrinter;
  QPushButton *cmdprint, *cmdCancelPrint;
  plat::qt::Label* lblprintermsg;

  // ---- public methods
  // SaveAs(FileName, SaveMode, Cancelled): the save dialog of residue files (mode 1,
  // which also writes the file and names it in the caption), report listings (2) and
  // distribution listings (3).
  void SaveAs(std::string& FileName, int SaveMode, int& Cancelled);
  // CheckWater(Refused): 1 after its message when the file mixes direct water of all
  // sources with its source components.
  void CheckWater(int& Refused);
  // Enables "View Included Only..." exactly when the file has included commodities.
  void updateViewIncluded();
  // The crop-group panel up, its menus disabled (the grid's crop-group button also
  // disables Help); boxes set up for all groups or only those present in the file.
  void openCropGroupPanel(bool onlyPresentGroups, bool enableAllBox, bool disableHelp);
  // Panel hidden, menus enabled.
  void closeCropGroupPanel();
  // Shows or hides the panel (its frame, its buttons and its prompt) and nothing else.
  void setCropGroupPanelVisible(bool visible);

  // ---- handlers
  void mnuNew_Click();
  void mnuOpen_Click();
  void mnuSave_Click();
  void mnuSaveAS_Click();
  void mnuClose_Click();
  void mnuExit2_Click();
  void mnuHeader_Click();
  void mnuHelp_Click();
  // Crop Group Actions Add and Drop (a window of the older build may give its own).
  virtual void mnuCGAdd_Click();
  virtual void mnuCGDrop_Click();
  void mnuFoodSelTAS_Click();
  void mnuFoodSelAlph_Click();
  void mnuFoodSelCrop_Click();
  void mnuFoodIncTAS_Click();
  void mnuFoodIncAlph_Click();
  void mnuFoodIncCG_Click();
  void chkCG_Click(int Index);
  void cmdDisplay_Click();
  void cmdCancel_Click();
  void cmdClearAll_Click();
  void mnuPrintAllTAS_Click();
  void mnuPrintAllAlph_Click();
  void mnuPrintallCG_Click();
  void mnuPrintIncRAC_Click();
  void mnuPrintIncAlpha_Click();
  void mnuPrintIncCG_Click();
  void cmdprint_Click();
  void cmdCancelPrint_Click();
  void btnPrinter_Click();

  // Form-level state.
  int CheckBoxesBusy = 0;
  int PrintOrder = 0;

  // The editor's save as the program ends (the main menu's question answered Yes).
  bool saveForProgramEnd();

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) override;
  // The residue file report of the chosen order to the chosen destination.
  virtual void PrintResidueFile();
  // The open-file test of the commands (false after its message).
  bool needFileOpen(const char* text);
  // The grid's edits stored and checked first (false: the grid refused them).
  bool storeGridFirst();

  EditorWindows& w_;
  DrevState& s_;

 private:
  void buildMenus();
  void buildCropGroupPanel();
  void buildPrintOptions();
  bool saveChecks();
  bool saveWithDialog();
  bool leaveFile(const char* question, const char* title, bool noMarksSaved);
  void closeCompanions();
  // The caption of a file the window edits as it stands on disk (after Open and a save
  // under a chosen name).
  void showEditingCaption(const std::string& name);
  void setCommandMenusEnabled(bool on, bool includingHelp);
  void viewCommand(int includedOnly, int alphabetic, int byCropGroup, bool refuseWithoutCommodities = false);
  void printCommand(int order);
  void showCropGroupWindow(frmCropGroupNH& cg);

  bool exitingToMainMenu_ = false;
};

}  // namespace drevveze40
