#pragma once
// The main window of Longrun40: residue file panel, toxicology endpoints, run options,
// commodity analysis settings, subpopulation boxes and the show-last buttons.
#include <QMainWindow>
#include <string>

#include "longrun40/core/chronic_state.h"
#include "longrun40/core/report_output.h"
#include "longrun40/core/run_check.h"
#include "platform/core/ui.h"
#include "platform/qt/controls.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLayout;
class QMenu;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace longrun40 {

class frmChronic : public QMainWindow, public ReportWindow {
  Q_OBJECT
 public:
  frmChronic(ChronicState& s, plat::Ui& ui, QWidget* parent = nullptr);
  ~frmChronic() override;

  // Start-up: the folder question, the support, set-up and reference files, then the
  // subpopulation boxes.  False when the program ends (its message has been shown).
  bool Form_Load();

  // Menus.
  void mnuOpenRes_Click();
  void mnuClose_Click();
  void mnuExit_Click();
  void mnuHelp_Click();
  void mnuStart_Click() { checkstart(1); }
  void mnuCommodity_Click() { checkstart(2); }
  // The run check and the dispatch to the analysis (report 1 chronic, 2 commodity).
  void checkstart(int report);
  // What the run check reads from the controls.
  RunForm runForm() const;

  // Endpoint and option boxes.
  void chkMOE1_Click();
  void chkMOE2_Click();
  void chkMOE3_Click();
  void chkMOE4_Click();
  void chkComplete_Click();
  void chkCritical_Click();
  void chkSaveRpt_Click();
  // Text checks on leaving a box (also on Enter in txtMOE1, txtMOE2, txtRptFile).
  void txtMOE_LostFocus(int which);
  void txtRptFile_LostFocus();
  void cmdClear_Click();
  void cmdPAD_Click();

  // Reports.
  void cmdPrintChronicAnalysis_Click();
  void cmdCommodity_Click();
  void cmdPrintResFl_Click();
  void ShowChronicReport();
  void showCCCreport();
  void printfile();

  // ReportWindow.
  void ShowChooser(const std::string& caption) override;
  void ShowViewer(const std::string& path, const std::string& caption) override;
  void UnloadViewer() override;
  void SetPrinterNote(bool visible) override;

  // Controls.
  QMenu* mnuFile;
  QAction* mnuOpenRes;
  QAction* mnuClose;
  QAction* mnuExit;
  QMenu* mnuAnalysis;
  QAction* mnuStart;
  QAction* mnuCommodity;
  QMenu* mnuHelpMenu;
  QAction* mnuHelp;

  QLabel* lblWorkingFile;
  plat::qt::Label* lblDefault;  // the working folder, any length
  QLabel* lblStart;
  QGroupBox* fraResFile;
  QLabel* lblResfl1;
  QLabel* lblResfl2;
  QLabel* lblDate1;
  QLabel* lblDate2;
  QLabel* lblChemName;
  QLabel* lblChemName2;

  QGroupBox* frmParam;
  QLabel* lblTox0;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* lblTox1;
  QLabel* lblTox2;
  QLabel* lblTox3;
  QLabel* lblTox4;
  plat::qt::CheckBox* chkMOE1;
  plat::qt::CheckBox* chkMOE2;
  plat::qt::CheckBox* chkMOE3;
  plat::qt::CheckBox* chkMOE4;
  plat::qt::TextBox* txtMOE1;
  plat::qt::TextBox* txtMOE2;
  plat::qt::TextBox* txtMOE3;
  QPushButton* cmdPAD;
  QLabel* lblUnits;
  QLabel* lblUnits2;

  plat::qt::CheckBox* chkSecondAdj;
  plat::qt::CheckBox* chkSaveRpt;
  QLabel* lblRptFile;
  plat::qt::TextBox* txtRptFile;
  QLabel* lblComment;
  plat::qt::TextBox* txtComment;
  QPushButton* cmdClear;

  QGroupBox* Frame1;
  plat::qt::CheckBox* chkComplete;
  plat::qt::CheckBox* chkCritical;
  QLabel* lblCrit1;
  QLabel* lblCrit2;
  QLabel* lblCrit3;
  plat::qt::TextBox* txtCrit1;
  plat::qt::TextBox* txtCrit2;
  QFrame* lineCrit1;
  QFrame* lineCrit2;
  QFrame* lineCrit3;

  QGroupBox* frmSubPop;
  plat::qt::ControlArray<plat::qt::CheckBox> chkStandard;

  QPushButton* cmdPrintChronicAnalysis;
  QPushButton* cmdCommodity;
  QPushButton* cmdPrintResFl;
  QLabel* lblPrinterMsg;

 signals:
  // File > Exit: the program ends (main quits the application).
  void programEnded();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void build();
  void buildMenus();
  QWidget* buildParameters(QWidget* parent);
  QLayout* buildOptions(QWidget* parent);
  void buildCommodityFrames(QWidget* parent, QVBoxLayout* right);
  void connectHandlers();
  void buildSubpopulationBoxes();
  void setCriticalVisible(bool visible);
  void updateCommodityState();
  void focusOn(Focus f);

  ChronicState& s_;
  plat::Ui& ui_;
  QWidget* subPopGrid_ = nullptr;
  bool ending_ = false;
};

}  // namespace longrun40
