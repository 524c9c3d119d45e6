#pragma once
// The main window of Peakrun40: the open residue file or batch, the run comment, the
// standard and custom populations, the analysis options, the show-last buttons, and the
// menus that open files, edit batch files, set the report specifications and launch a
// run.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "common/forms/frmProgress.h"
#include "peakrun40/core/acute_launch.h"
#include "peakrun40/core/acute_rdf.h"
#include "peakrun40/core/acute_report.h"
#include "peakrun40/core/acute_run_state.h"
#include "peakrun40/core/engine.h"
#include "platform/core/ui.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;


namespace peakrun40 {

class frmBatchEdit;
class frmCustom;

class frmAcute : public QMainWindow, private LaunchServices {
  Q_OBJECT
 public:
  // s: the program's state; engine: what runs the exposure engine on the pass file.
  frmAcute(AcuteRunState& s, plat::Ui& ui, AcuteEngine& engine = DefaultAcuteEngine(), QWidget* parent = nullptr);
  ~frmAcute() override;

  // Start-up: the folder of the support list, the support list and set-up file checks,
  // the caption, defaults and the control arrays.  False when the program ends.
  bool Form_Load();


  // --- Menus ---
  void mnuOpenRes_Click();
  void mnuOpenBatch_Click();
  void mnuClose_Click();
  void mnuBatchEdit_Click();
  void mnuExit_Click();
  void mnuFile_Click();
  void mnuStart_Click();
  void mnuDWLOC_Click();
  void mnuReportSpecs_Click();
  void mnuHelp_Click();

  // --- Files ---
  void OpenAcuteResidueFile(int& status);
  void batchsetup(int& bu);
  void OpenAcuteBatchFile(std::string& folder, int& err);
  // SetUpRdfs with the window's progress form; File > Close after a refusal.
  int SetUpRdfsWithProgress(const std::string& batchValueFile);

  // --- Launch ---
  void LaunchAnalysis();
  // The controls a launch reads.
  LaunchWindow launchWindow() const;
  void cmdRepeatCEC_Click();

  // --- Options (their click and leave handling) ---
  void chkBW_Click();
  void chkPAD_Click();
  void cmdPAD_Click();
  void chkSaveRpt_Click();
  void chkSavePlot_Click();
  void chkTwoDayAvg_Click();
  void chkMonteCarlo_Click();
  void chkReversal_Click();
  void optDaily_Click();
  void optLineItem_Click();
  void chkSaveCEC_Click();
  void optExpAmt_Click();
  void optPercentile_Click();
  void chkExcel_Click();
  void cmbHighPctl_Click();
  void cmbLowPctl_Click();
  void cmbHighPctl_LostFocus();
  void cmbLowPctl_LostFocus();
  void cmdCumCECHelp_Click();
  void cmdClear_Click();
  void txtIterations_LostFocus();
  void txtSeed_LostFocus();
  void txtMinPerc_LostFocus();
  void txtNRecords_LostFocus();
  void txtMOE_LostFocus();
  void txtMOE2_LostFocus();
  void txtRptFile_LostFocus();
  void txtPlotfile_LostFocus();
  void txtCECFlName_LostFocus();

  // --- Custom subpopulations ---
  void lblCustomIndex_Click(int index);
  void txtCustomName_LostFocus(int index);

  // --- Reports ---
  void cmdPrintResFl_Click();
  void cmdBatch_Click();
  void cmdPrintRdfSum_Click();
  void cmdPrintAnalysis_Click();
  void cmdDWLOC_Click();
  void cmdPlotFile_Click();
  void cmdDWLOCPlot_Click();
  void cmdCECReport_Click();
  void showreport();

  // The forms this window opens (tests reach them through these).
  frmBatchEdit* batchEditor() const;
  frmCustom* customWindow() const;
  frmCustom& loadCustomWindow();
  common::frmProgress* progress() const { return progress_; }

  // --- Controls ---
  QMenu* mnuFile;
  QAction* mnuOpenRes;
  QAction* mnuOpenBatch;
  QAction* mnuClose;
  QAction* mnuBatchEdit;
  QAction* mnuExit;
  QMenu* mnuRunAnalysis;
  QAction* mnuStart;
  QAction* mnuDWLOC;
  QAction* mnuReportSpecs;
  QMenu* mnuHlp;
  QAction* mnuHelp;

  QLabel* lblStart;
  QGroupBox* fraResFile;
  QLabel* lblResfl1;
  QLabel* lblResfl2;
  QLabel* lblChemName;
  QLabel* lblChemName2;
  QLabel* lblDate1;
  QLabel* lblDate2;
  QLabel* lblWorkingFile;
  QLabel* lblDefault;
  QGroupBox* Frame2;
  QPlainTextEdit* txtComment;
  QGroupBox* frmSupPop;
  plat::qt::ControlArray<plat::qt::CheckBox> chkStandard;
  QGroupBox* Frame1;
  plat::qt::ControlArray<plat::qt::TextBox> txtCustomName;
  plat::qt::ControlArray<plat::qt::Label> lblCustomIndex;

  QGroupBox* frmParam;
  plat::qt::CheckBox* chkBW;
  plat::qt::CheckBox* chkSecondAdj;
  QLabel* lblTox0;
  QLabel* lblTox1;
  QLabel* lblTox2;
  plat::qt::TextBox* txtMOE;
  plat::qt::TextBox* txtMOE2;
  QLabel* lblUnits;
  QLabel* lblUnits2;
  plat::qt::CheckBox* chkPAD;
  QPushButton* cmdPAD;
  plat::qt::CheckBox* chkMonteCarlo;
  QLabel* lblIterations;
  plat::qt::TextBox* txtIterations;
  QLabel* lblSeed;
  plat::qt::TextBox* txtSeed;
  QGroupBox* fraRNG;
  plat::qt::OptionButton* optMT;
  plat::qt::OptionButton* optMS;
  plat::qt::CheckBox* chkHoldRes;
  plat::qt::CheckBox* chkTwoDayAvg;
  QGroupBox* fraLineItem;
  plat::qt::OptionButton* optDaily;
  plat::qt::OptionButton* optLineItem;
  plat::qt::CheckBox* chkReversal;
  QLabel* lblHalfLife;
  plat::qt::TextBox* txtHalfLife;
  plat::qt::CheckBox* chkSaveRpt;
  QLabel* lblRptFile;
  plat::qt::TextBox* txtRptFile;
  plat::qt::CheckBox* chkSavePlot;
  QLabel* lblPlotFile;
  plat::qt::TextBox* txtPlotfile;
  plat::qt::CheckBox* chkDWLOC;
  QLabel* lblDWLOC;
  plat::qt::TextBox* txtDWLOC;
  QGroupBox* fraCEC;
  plat::qt::CheckBox* chkSaveCEC;
  QLabel* lblCECFlName;
  plat::qt::TextBox* txtCECFlName;
  QLabel* lblNrecords;
  plat::qt::TextBox* txtNRecords;
  QLabel* lblMinPerc;
  plat::qt::TextBox* txtMinPerc;
  QGroupBox* fraCECBase;
  plat::qt::OptionButton* optPercentile;
  plat::qt::OptionButton* optExpAmt;
  QLabel* lblLowPctl;
  plat::qt::DropDown* cmbLowPctl;
  QLabel* lblHighPctl;
  plat::qt::DropDown* cmbHighPctl;
  plat::qt::TextBox* txtLowExpAmt;
  plat::qt::TextBox* txtHighExpAmt;
  plat::qt::CheckBox* chkCumulative;
  plat::qt::CheckBox* chkExcel;
  plat::qt::CheckBox* chkSurpress;
  QPushButton* cmdCumCECHelp;
  plat::qt::CheckBox* chkQA;

  QPushButton* cmdPrintResFl;
  QPushButton* cmdBatch;
  QPushButton* cmdPrintRdfSum;
  QPushButton* cmdPrintAnalysis;
  QPushButton* cmdPlotFile;
  QPushButton* cmdCECReport;
  QPushButton* cmdDWLOC;
  QPushButton* cmdDWLOCPlot;
  QPushButton* cmdRepeatCEC;
  QPushButton* cmdClear;
  QLabel* lblPrinterMsg;

 signals:
  // File > Exit: the program ends (main quits the application).
  void programEnded();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  // LaunchServices.
  int SetUpRdfs(AcuteRunState& s, const std::string& batchValueFile) override;
  void RunEngine(AcuteRunState& s, int16_t redo, int16_t& failed) override;
  void UncheckSaveCec() override;
  std::string FocusRunButton(const AcuteRunState& s, LaunchWindow& w) override;
  void BeginRedo(const std::string& caption) override;
  void EndRedo() override;

  void build();
  QWidget* buildParameters(QWidget* parent);
  void buildPopulationBoxes();
  void connectHandlers();
  void focusOn(const std::string& control, bool cursorAtStart = false);
  std::string commentText() const;
  void hideTox();
  void setEndpointBoxes();
  void showProgress(const std::string& caption);
  void unloadProgress();
  // The output chooser and the destination flow: kind, preset, texts; write() makes the
  // report file of a listing (false: nothing to send).
  void sendReport(const std::string& chooserCaption, int kind, int preset, const std::string& file,
                  const ReportTexts& texts, const std::function<bool()>& write);
  void fileNameLeft(plat::qt::TextBox* box, const std::string& pathMessage);
  void refuseLeave(QWidget* box, const std::string& text, const std::string& title);
  bool numberLeft(plat::qt::TextBox* box, double low, double high, bool numericTest, const std::string& text,
                  const std::string& title);
  void refillHighPercentiles(float low, float high);

  AcuteRunState& s_;
  plat::Ui& ui_;
  AcuteEngine& engine_;
  std::unique_ptr<plat::qt::FormHolder<frmBatchEdit>> batchEdit_;
  std::unique_ptr<plat::qt::FormHolder<frmCustom>> custom_;
  QPointer<common::frmProgress> progress_;
  int16_t MinPercWarned = 0;
  bool ending_ = false;
  // The box whose leave check refused last (set by refuseLeave).
  QPointer<QWidget> leaveRefused_;
  // The box whose check the File menu's focus move has just refused: the menu bar taking
  // the keys right after (the menu opened by its key) does not check it again.
  QPointer<QWidget> refusedForFileMenu_;
  // Connects a box's leave check, skipped for that second leave.
  template <class Box>
  void connectLeaveCheck(Box* box, void (frmAcute::*check)());
};

}  // namespace peakrun40
