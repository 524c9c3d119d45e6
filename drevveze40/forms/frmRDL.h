#pragma once
// The residue distribution list editor: the list of the open residue file as a grid of
// 500 rows, edited through the shared floating cell editor.  The model's list changes
// only through the check (Close RDL and the commands that run it first); Cancel/Close
// drops the grid's changes.  The residue assignment grid window opens it, modeless and
// owned by that window.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drevveze40/core/rdl_check.h"
#include "drevveze40/core/rdl_dist.h"
#include "drevveze40/core/rdl_grid.h"
#include "drevveze40/core/state.h"
#include "drevveze40/forms/frmDistHelp.h"
#include "drevveze40/forms/frmDistType.h"
#include "drevveze40/forms/frmPrintOption.h"
#include "platform/core/ui.h"
#include "platform/qt/form.h"

class QLabel;
class QPushButton;

namespace plat::qt {
class CellEditorLink;
class FlexGrid;
class TextBox;
}  // namespace plat::qt

namespace drevveze40 {

// The cells of a flex grid as the list commands read and write them.
class FlexGridCells : public CellGrid {
 public:
  explicit FlexGridCells(plat::qt::FlexGrid& g) : g_(g) {}
  int rowCount() const override;
  std::string cell(int r, int c) const override;
  void setCell(int r, int c, const std::string& text) override;

 private:
  plat::qt::FlexGrid& g_;
};

// What the list editor uses of the residue assignment grid window that owns it, and of
// the editor window's save dialogs.  The grid window implements it.
class RdlOwner {
 public:
  virtual ~RdlOwner() = default;
  // frmResGrid: the owner of the list editor.
  virtual QWidget* window() = 0;
  // Shows frmResGrid (modeless, without an owner).
  virtual void showWindow() = 0;
  virtual void setWindowEnabled(bool on) = 0;
  // The cells of grdRes (pointer cells in columns 2k + 6), and hiding it while they are
  // rewritten.
  virtual CellGrid& pointerCells() = 0;
  virtual void setPointerGridVisible(bool on) = 0;
  // frmResGrid.GridToArray(mode): stores the grid's rows; returns the mode as it left it.
  virtual int GridToArray(int mode) = 0;
  // frmResGrid.ShowFoods(mode): refills the grid from the model.
  virtual void ShowFoods(int mode) = 0;
  // GetNewFileName with an empty name and mode 2 (an RDL file name), with its overwrite
  // question: the chosen name, or nothing when cancelled.
  virtual std::optional<std::string> GetNewFileName(const std::string& name, int mode) = 0;
  // frmResidueNH.SaveAs with SaveMode 3 (a distribution listing): the accepted name, or
  // nothing when cancelled.
  virtual std::optional<std::string> SaveAs(const std::string& name, int saveMode) = 0;
};

class frmRDL : public plat::qt::Form {
  Q_OBJECT
 public:
  frmRDL(DrevState& s, plat::Ui& ui, RdlOwner& owner, QWidget* parent = nullptr);
  ~frmRDL() override;

  // Controls.
  plat::qt::FlexGrid* grdExposLib;
  plat::qt::TextBox* txtEdit1;
  QPushButton *cmdExit, *cmdCancel, *cmdShowDisttypes, *cmdHelp, *cmdLoadLib, *cmdSaveLib, *cmdComputeDist,
      *cmdPrint, *cmdCloseUp, *cmdRenumber;
  plat::qt::TextBox *txtFrom, *txtTo;
  QLabel *lblFrom, *lblTo;

  // The modal forms it opens (loaded on first use).
  plat::qt::FormHolder<frmDistType> distType;
  plat::qt::FormHolder<frmDistHelp> distHelp;
  plat::qt::FormHolder<frmPrintOption> printOption;

  // Public methods.
  // The list check: stores the grid in the model or refuses the first bad row (the
  // failing cell is then current).  Returns the error flag (0 stored).
  int ReadRDL();
  // The program is ending with the list open: edits since the list was shown or last
  // checked are kept (checked and stored, as Close RDL does) or dropped as the user
  // answers.  False when the end is cancelled (Cancel, or a row the check refuses).
  bool settleForProgramEnd();
  int writeRDLfile(const std::string& fileName);
  int readRDLfile(const std::string& fileName);

  // Handlers.
  void grdExposLib_Click();
  void grdExposLib_DblClick();
  void grdExposLib_KeyDown(int& keyCode, int shift);
  void grdExposLib_KeyPress(int& keyAscii);
  void txtEdit1_GotFocus();
  void txtEdit1_Change();
  void txtEdit1_KeyPress(int& keyAscii);
  void txtEdit1_LostFocus();
  void cmdExit_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();
  void cmdShowDisttypes_Click();
  void cmdSaveLib_Click();
  void cmdLoadLib_Click();
  void cmdCloseUp_Click();
  void cmdRenumber_Click();
  void cmdComputeDist_Click();
  void cmdprint_Click();

  // How Compute Dist words its report and messages: the profile's, taken at the load.
  DistOptions distOptions;

  // Form-level state.  SavedCellText is the text of the cell the box edits as the box found
  // it: what the type rule puts back after a type above 6.
  std::string SavedCellText;
  int CurrentCellRow = 0, CurrentCellCol = 0, PreviousCellRow = 0, PreviousCellCol = 0;
  int ShiftTabPressed = 0;

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) override;

 private:
  // Opens the floating editor over the current cell (frmResGrid.MsFlexGridEdit).
  void MsFlexGridEdit(int keyCode);
  void chooseRdfFile();
  void resetRenumber();
  void showAgain();  // frmRDL modeless, owned by frmResGrid
  bool closeChecked();  // Close RDL: true when stored and the form may go
  void setBoxText(const std::string& t);
  // The box's text into its cell, the box closed; commitOpenEdit only while it is open (the
  // commands that read the whole grid without taking the focus from it).
  void storeOpenEdit();
  void commitOpenEdit();
  void sendDistribution(const std::string& reportPath);

  DrevState& s_;
  plat::Ui& ui_;
  RdlOwner& owner_;
  std::unique_ptr<FlexGridCells> cells_;
  // The grid's texts when the list was shown or last stored: anything else is an edit
  // not yet in the model.
  std::vector<std::string> checkedTexts_;
  std::vector<std::string> gridTexts() const;
  plat::qt::CellEditorLink* link_ = nullptr;
  // The edited row's cells (columns 1 to 5) as the box found them, while the box's text is
  // not stored: Escape puts them back, also the parameters the type rules emptied meanwhile.
  std::vector<std::string> openedRow_;
  bool opening_ = false, inChange_ = false;
  std::string lastBoxText_;
  std::string lastImportName_;
};

}  // namespace drevveze40
