#include "peakrun40/forms/frmAcute.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/forms/frmPAD.h"
#include "common/forms/frmProgress.h"
#include "common/forms/frmSPD.h"
#include "peakrun40/core/acute_batch.h"
#include "peakrun40/core/acute_custom.h"
#include "peakrun40/core/acute_listing.h"
#include "peakrun40/core/acute_residue.h"
#include "peakrun40/core/acute_startup.h"
#include "peakrun40/core/acute_text.h"
#include "peakrun40/core/engine.h"
#include "peakrun40/forms/frmBatchEdit.h"
#include "peakrun40/forms/frmCustom.h"
#include "peakrun40/forms/frmReportSpecs.h"
#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"

namespace peakrun40 {

using plat::qt::CheckBox;
using plat::qt::DropDown;
using plat::qt::OptionButton;
using plat::qt::TextBox;
using plat::qt::toQ;
using namespace plat::qt::builders;

namespace {

const char* const kCrLf = "\r\n";

std::string text(const TextBox* t) { return plat::qt::fromQ(t->text()); }
void setText(TextBox* t, const std::string& s) { t->setText(toQ(s)); }

// A name with the extension of its kind: one of the two exchanged, any other ending
// appended to.
std::string withExtension(const std::string& name, const std::string& wanted, const std::string& other) {
  if (EndsWithNoCase(name, other)) return name.substr(0, name.size() - other.size()) + wanted;
  if (EndsWithNoCase(name, wanted)) return name;
  return name + wanted;
}

// A chosen file that does not exist: OK shows the dialog again (true), Cancel ends.
bool retryPath(plat::Ui& ui, const std::string& name) {
  return ui.msg("Can't find file " + name +
                    ". The pathname is probably incorrect. Press 'OK' to return to dialog box and make sure that the "
                    "path name and file name are correctly matched, or press 'Cancel' to return to main menu.",
                "Path Error", plat::Buttons::OKCancel, plat::Icon::Information) == plat::Answer::OK;
}

// The engine's view of the progress window and of this window.
class EngineProgress : public AcuteProgressView {
 public:
  explicit EngineProgress(std::function<void(const std::string&)> show, std::function<void(const std::string&)> text,
                          std::function<void()> unload, std::function<void(bool)> enable, std::function<void()> front)
      : show_(std::move(show)), text_(std::move(text)), unload_(std::move(unload)), enable_(std::move(enable)),
        front_(std::move(front)) {}
  void showProgress(const std::string& caption) override { show_(caption); }
  void setProgressText(const std::string& t) override { text_(t); }
  void unloadProgress() override { unload_(); }
  void setMainWindowEnabled(bool enabled) override { enable_(enabled); }
  void showMainWindow() override { front_(); }

 private:
  std::function<void(const std::string&)> show_, text_;
  std::function<void()> unload_;
  std::function<void(bool)> enable_;
  std::function<void()> front_;
};

// The RDF reading's view of the progress window.
class RdfProgress : public AcuteRdfProgress {
 public:
  RdfProgress(frmAcute& w, AcuteRunState& s, plat::Ui& ui, std::function<void(const std::string&)> show,
              std::function<void()> unload)
      : w_(w), s_(s), ui_(ui), show_(std::move(show)), unload_(std::move(unload)) {}
  void show(const std::string& caption) override { show_(caption); }
  void setText(const std::string& text) override {
    if (w_.progress()) w_.progress()->setProgress(text);
  }
  void yield() override { ui_.yield(); }
  bool cancelRequested() override { return s_.CancelRequested != 0; }
  void clearCancel() override { s_.CancelRequested = 0; }
  void end() override { unload_(); }

 private:
  frmAcute& w_;
  AcuteRunState& s_;
  plat::Ui& ui_;
  std::function<void(const std::string&)> show_;
  std::function<void()> unload_;
};

}  // namespace

frmAcute::frmAcute(AcuteRunState& s, plat::Ui& ui, AcuteEngine& engine, QWidget* parent)
    : QMainWindow(parent),
      chkStandard(this),
      txtCustomName(this),
      lblCustomIndex(this),
      s_(s),
      ui_(ui),
      engine_(engine) {
  setObjectName("frmAcute");
  batchEdit_ = std::make_unique<plat::qt::FormHolder<frmBatchEdit>>([this] { return new frmBatchEdit(s_, ui_); });
  custom_ = std::make_unique<plat::qt::FormHolder<frmCustom>>([this] { return new frmCustom(s_, ui_); });
  build();
  connectHandlers();
}

frmAcute::~frmAcute() {
  batchEdit_.reset();
  custom_.reset();
  delete progress_.data();
}

frmBatchEdit* frmAcute::batchEditor() const { return batchEdit_->ifLoaded(); }
frmCustom* frmAcute::customWindow() const { return custom_->ifLoaded(); }
frmCustom& frmAcute::loadCustomWindow() { return custom_->get(); }

// ------------------------------------------------------------------------------ layout

void frmAcute::build() {
  setWindowTitle("Drev Acute Analysis");
  mnuFile = menuBar()->addMenu("&File");
  mnuOpenRes = mnuFile->addAction("Open &Residue File...");
  mnuOpenBatch = mnuFile->addAction("Open &Batch File...");
  mnuClose = mnuFile->addAction("&Close");
  mnuBatchEdit = mnuFile->addAction("&Create/Edit Batch Files...");
  mnuExit = mnuFile->addAction("E&xit");
  mnuRunAnalysis = menuBar()->addMenu("&Run Analysis");
  mnuStart = mnuRunAnalysis->addAction("&Acute Analysis");
  mnuDWLOC = mnuRunAnalysis->addAction("&DWLOC Analysis");
  mnuDWLOC->setVisible(false);
  mnuDWLOC->setEnabled(false);
  mnuReportSpecs = menuBar()->addAction("&Set Report Specs");
  mnuHlp = menuBar()->addMenu("&Help");
  mnuHelp = mnuHlp->addAction("&Acute Help");

  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* outer = new QVBoxLayout(central);
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;

  lblStart = makeLabel("lblStart", "  Start by opening a residue file or a batch file.", central);
  left->addWidget(lblStart);
  fraResFile = makeFrame("fraResFile", "", central);
  auto* res = new QGridLayout(fraResFile);
  lblResfl1 = makeLabel("lblResfl1", "Filename:", fraResFile);
  lblResfl2 = makeLabel("lblResfl2", "", fraResFile);
  lblChemName = makeLabel("lblChemName", "Chemical Name:", fraResFile);
  lblChemName2 = makeLabel("lblChemName2", "", fraResFile);
  lblDate1 = makeLabel("lblDate1", "Date last saved:", fraResFile);
  lblDate2 = makeLabel("lblDate2", "", fraResFile);
  lblWorkingFile = makeLabel("lblWorkingFile", "Working Folder:", fraResFile);
  lblDefault = makeLabel("lblDefault", "", fraResFile);
  addRow(res, 0, {lblResfl1, lblResfl2});
  addRow(res, 1, {lblChemName, lblChemName2});
  addRow(res, 2, {lblDate1, lblDate2});
  addRow(res, 3, {lblWorkingFile, lblDefault});
  res->setColumnStretch(1, 1);
  left->addWidget(fraResFile);

  Frame2 = makeFrame("Frame2", "Run Comment", central);
  auto* comment = new QVBoxLayout(Frame2);
  txtComment = new QPlainTextEdit(Frame2);
  txtComment->setObjectName("txtComment");
  txtComment->setMaximumHeight(plat::qt::twips(900));
  comment->addWidget(txtComment);
  left->addWidget(Frame2);

  frmSupPop = makeFrame("frmSupPop", "Standard Populations ", central);
  auto* pops = new QGridLayout(frmSupPop);
  auto* first = makeCheckBox("chkStandard", "U.S. Population", frmSupPop);
  chkStandard.add(0, first);
  pops->addWidget(first, 0, 0);
  left->addWidget(frmSupPop);

  Frame1 = makeFrame("Frame1", "Custom Subpopulations (Enter name, then click on number to open)", central);
  auto* customs = new QGridLayout(Frame1);
  customs->addWidget(makeLabel("Label2", "Name", Frame1), 0, 1);
  customs->addWidget(makeLabel("Label2", "Name", Frame1), 0, 3);
  auto* index0 = makeLabel("lblCustomIndex", "(1)", Frame1);
  index0->setCursor(Qt::PointingHandCursor);
  lblCustomIndex.add(0, index0);
  auto* name0 = makeTextBox("txtCustomName", Frame1);
  txtCustomName.add(0, name0);
  addRow(customs, 1, {index0, name0});
  left->addWidget(Frame1);
  left->addStretch(1);

  columns->addLayout(left, 1);
  columns->addWidget(buildParameters(central), 1);
  outer->addLayout(columns, 1);

  auto* buttons = new QGridLayout;
  cmdPrintResFl = makeButton("cmdPrintResFl", "Show R&esidue File", central);
  cmdBatch = makeButton("cmdBatch", "Show &Batch File", central);
  cmdPrintRdfSum = makeButton("cmdPrintRdfSum", "Show RDF &Summary", central);
  cmdPrintAnalysis = makeButton("cmdPrintAnalysis", "Show Last &Acute Report", central);
  cmdPlotFile = makeButton("cmdPlotFile", "Show Last Acute &Plot File", central);
  cmdCECReport = makeButton("cmdCECReport", "Show Last &CEC Report", central);
  cmdDWLOC = makeButton("cmdDWLOC", "Show Last &DWLOC Report", central);
  cmdDWLOCPlot = makeButton("cmdDWLOCPlot", "Show Last D&WLOC Plot File", central);
  cmdRepeatCEC = makeButton("cmdRepeatCEC", "Red&o Last CEC ", central);
  cmdClear = makeButton("cmdClear", "&Clear Form", central);
  chkQA = makeCheckBox("chkQA", "QA DWLOC", central);
  addRow(buttons, 0, {cmdPrintResFl, cmdBatch, cmdPrintRdfSum, cmdPrintAnalysis, cmdPlotFile});
  addRow(buttons, 1, {cmdCECReport, cmdDWLOC, cmdDWLOCPlot, cmdRepeatCEC, cmdClear, chkQA});
  outer->addLayout(buttons);
  lblPrinterMsg = makeLabel("lblPrinterMsg",
                            "Sending the report to the printer. If the printer reports a problem, check the printer "
                            "and send the report again.",
                            central);
  outer->addWidget(lblPrinterMsg);

  // The start-up look: no file open.
  hideAll({fraResFile, cmdPrintResFl, cmdBatch, cmdPrintRdfSum, cmdPAD, cmdDWLOC, cmdDWLOCPlot, cmdRepeatCEC,
           lblPrinterMsg, chkQA},
          true);
}

QWidget* frmAcute::buildParameters(QWidget* parent) {
  frmParam = makeFrame("frmParam", "Analysis parameters", parent);
  auto* grid = new QGridLayout(frmParam);
  int row = 0;
  chkBW = makeCheckBox("chkBW", "Divide by body weight", frmParam);
  chkSecondAdj = makeCheckBox("chkSecondAdj", "Use second adjustment factor", frmParam);
  grid->addWidget(chkBW, row, 0, 1, 2);
  grid->addWidget(chkSecondAdj, row++, 2, 1, 2);

  lblTox0 = makeLabel("lblTox0", "Toxicology endpoints:", frmParam);
  grid->addWidget(lblTox0, row++, 0, 1, 4);
  lblTox1 = makeLabel("lblTox1", "NOEL", frmParam);
  txtMOE = makeTextBox("txtMOE", frmParam);
  lblUnits = makeLabel("lblUnits", "mg/kg bw-day", frmParam);
  addRow(grid, row, {lblTox1, txtMOE});
  grid->addWidget(lblUnits, row++, 2, 1, 2);
  lblTox2 = makeLabel("lblTox2", "aRfD", frmParam);
  txtMOE2 = makeTextBox("txtMOE2", frmParam);
  lblUnits2 = makeLabel("lblUnits2", "mg/kg bw-day", frmParam);
  addRow(grid, row, {lblTox2, txtMOE2});
  grid->addWidget(lblUnits2, row++, 2, 1, 2);
  chkPAD = makeCheckBox("chkPAD", "Use PAD", frmParam);
  cmdPAD = makeButton("cmdPAD", "Edit PA&Ds", frmParam);
  grid->addWidget(chkPAD, row, 0, 1, 2);
  grid->addWidget(cmdPAD, row++, 2);

  chkMonteCarlo = makeCheckBox("chkMonteCarlo", "Monte Carlo Analysis", frmParam);
  grid->addWidget(chkMonteCarlo, row++, 0, 1, 4);
  lblIterations = makeLabel("lblIterations", "Iterations  (1-5000)", frmParam);
  txtIterations = makeTextBox("txtIterations", frmParam);
  lblSeed = makeLabel("lblSeed", "Seed (0-32000)", frmParam);
  txtSeed = makeTextBox("txtSeed", frmParam);
  addRow(grid, row++, {lblIterations, txtIterations, lblSeed, txtSeed});
  fraRNG = makeFrame("fraRNG", "Random Number Generator", frmParam);
  auto* rng = new QHBoxLayout(fraRNG);
  optMT = makeOption("optMT", "Mersenne Twister", fraRNG);
  optMS = makeOption("optMS", "Builtin", fraRNG);
  addAll(rng, {optMT, optMS});
  grid->addWidget(fraRNG, row++, 0, 1, 4);
  chkHoldRes = makeCheckBox("chkHoldRes", "Hold daily res amount constant", frmParam);
  chkTwoDayAvg = makeCheckBox("chkTwoDayAvg", "Two Day Average", frmParam);
  grid->addWidget(chkHoldRes, row, 0, 1, 2);
  grid->addWidget(chkTwoDayAvg, row++, 2, 1, 2);

  fraLineItem = makeFrame("fraLineItem", "Foods/Foodforms", frmParam);
  auto* items = new QGridLayout(fraLineItem);
  optDaily = makeOption("optDaily", "Daily Total ", fraLineItem);
  optLineItem = makeOption("optLineItem", "Eating Occasion", fraLineItem);
  chkReversal = makeCheckBox("chkReversal", "Residue Reversal", fraLineItem);
  lblHalfLife = makeLabel("lblHalfLife", "Half Life (hrs):", fraLineItem);
  txtHalfLife = makeTextBox("txtHalfLife", fraLineItem);
  addRow(items, 0, {optDaily, optLineItem});
  addRow(items, 1, {chkReversal, lblHalfLife, txtHalfLife});
  grid->addWidget(fraLineItem, row++, 0, 1, 4);

  chkSaveRpt = makeCheckBox("chkSaveRpt", "Save Acute Rpt", frmParam);
  lblRptFile = makeLabel("lblRptFile", "File Name (*.AC10)", frmParam);
  txtRptFile = makeTextBox("txtRptFile", frmParam);
  addRow(grid, row, {chkSaveRpt, lblRptFile});
  grid->addWidget(txtRptFile, row++, 2, 1, 2);
  chkSavePlot = makeCheckBox("chkSavePlot", "Save Plot File", frmParam);
  lblPlotFile = makeLabel("lblPlotFile", "File Name ", frmParam);
  txtPlotfile = makeTextBox("txtPlotfile", frmParam);
  addRow(grid, row, {chkSavePlot, lblPlotFile});
  grid->addWidget(txtPlotfile, row++, 2, 1, 2);
  chkDWLOC = makeCheckBox("chkDWLOC", "Save DWLOC Rpt", frmParam);
  lblDWLOC = makeLabel("lblDWLOC", "File Name (*.DWL)", frmParam);
  txtDWLOC = makeTextBox("txtDWLOC", frmParam);
  addRow(grid, row, {chkDWLOC, lblDWLOC});
  grid->addWidget(txtDWLOC, row++, 2, 1, 2);

  fraCEC = makeFrame("fraCEC", "CEC File Generator", frmParam);
  auto* cec = new QGridLayout(fraCEC);
  int r = 0;
  chkSaveCEC = makeCheckBox("chkSaveCEC", "Save CEC File", fraCEC);
  cec->addWidget(chkSaveCEC, r++, 0, 1, 2);
  lblCECFlName = makeLabel("lblCECFlName", "File Name (*.CEC)", fraCEC);
  txtCECFlName = makeTextBox("txtCECFlName", fraCEC);
  addRow(cec, r++, {lblCECFlName, txtCECFlName});
  lblNrecords = makeLabel("lblNrecords", "Max number of printed records (1-40000)", fraCEC);
  txtNRecords = makeTextBox("txtNRecords", fraCEC);
  addRow(cec, r++, {lblNrecords, txtNRecords});
  lblMinPerc = makeLabel("lblMinPerc", "Minimum  Individual  Exposure Contribution by Food  (%, 1-50) :", fraCEC);
  txtMinPerc = makeTextBox("txtMinPerc", fraCEC);
  addRow(cec, r++, {lblMinPerc, txtMinPerc});
  fraCECBase = makeFrame("fraCECBase", "CEC Boundary Basis:", fraCEC);
  auto* base = new QHBoxLayout(fraCECBase);
  optPercentile = makeOption("optPercentile", "Percentile Amounts", fraCECBase);
  optExpAmt = makeOption("optExpAmt", "Exposure Amounts", fraCECBase);
  addAll(base, {optPercentile, optExpAmt});
  cec->addWidget(fraCECBase, r++, 0, 1, 2);
  lblLowPctl = makeLabel("lblLowPctl", "Low Percentile", fraCEC);
  cmbLowPctl = makeEditableDropDown("cmbLowPctl", fraCEC);
  txtLowExpAmt = makeTextBox("txtLowExpAmt", fraCEC);
  auto* lowCell = new QHBoxLayout;
  addAll(lowCell, {cmbLowPctl, txtLowExpAmt});
  cec->addWidget(lblLowPctl, r, 0);
  cec->addLayout(lowCell, r++, 1);
  lblHighPctl = makeLabel("lblHighPctl", "High Percentile", fraCEC);
  cmbHighPctl = makeEditableDropDown("cmbHighPctl", fraCEC);
  txtHighExpAmt = makeTextBox("txtHighExpAmt", fraCEC);
  auto* highCell = new QHBoxLayout;
  addAll(highCell, {cmbHighPctl, txtHighExpAmt});
  cec->addWidget(lblHighPctl, r, 0);
  cec->addLayout(highCell, r++, 1);
  chkCumulative = makeCheckBox("chkCumulative", "Cumulative CEC", fraCEC);
  chkExcel = makeCheckBox("chkExcel", "Excel Format", fraCEC);
  chkSurpress = makeCheckBox("chkSurpress", "Suppress CEC warning", fraCEC);
  cmdCumCECHelp = makeButton("cmdCumCECHelp", "Cumul. CEC Help", fraCEC);
  addRow(cec, r++, {chkCumulative, chkExcel});
  addRow(cec, r++, {chkSurpress, cmdCumCECHelp});
  grid->addWidget(fraCEC, row++, 0, 1, 4);
  grid->setRowStretch(row, 1);

  hideAll({lblIterations, txtIterations, lblSeed, txtSeed, chkMonteCarlo, fraRNG, chkHoldRes, fraLineItem,
           chkReversal, lblHalfLife, txtHalfLife, chkSaveRpt, lblRptFile, txtRptFile, chkSavePlot, lblPlotFile,
           txtPlotfile, chkDWLOC, lblDWLOC, txtDWLOC, fraCEC, lblCECFlName, txtCECFlName, lblNrecords, txtNRecords,
           lblMinPerc, txtMinPerc, fraCECBase, lblLowPctl, cmbLowPctl, lblHighPctl, cmbHighPctl, txtLowExpAmt,
           txtHighExpAmt, chkCumulative, chkExcel, chkSurpress, cmdCumCECHelp},
          true);
  chkCumulative->setEnabled(false);
  return frmParam;
}

void frmAcute::connectHandlers() {
  connect(mnuOpenRes, &QAction::triggered, this, [this] { mnuOpenRes_Click(); });
  connect(mnuOpenBatch, &QAction::triggered, this, [this] { mnuOpenBatch_Click(); });
  connect(mnuClose, &QAction::triggered, this, [this] { mnuClose_Click(); });
  connect(mnuBatchEdit, &QAction::triggered, this, [this] { mnuBatchEdit_Click(); });
  connect(mnuExit, &QAction::triggered, this, [this] { mnuExit_Click(); });
  connect(mnuFile, &QMenu::aboutToShow, this, [this] { mnuFile_Click(); });
  connect(mnuStart, &QAction::triggered, this, [this] { mnuStart_Click(); });
  connect(mnuDWLOC, &QAction::triggered, this, [this] { mnuDWLOC_Click(); });
  connect(mnuReportSpecs, &QAction::triggered, this, [this] { mnuReportSpecs_Click(); });
  connect(mnuHelp, &QAction::triggered, this, [this] { mnuHelp_Click(); });

  connect(chkBW, &CheckBox::Click, this, &frmAcute::chkBW_Click);
  connect(chkPAD, &CheckBox::Click, this, &frmAcute::chkPAD_Click);
  connect(cmdPAD, &QPushButton::clicked, this, [this] { cmdPAD_Click(); });
  connect(chkSaveRpt, &CheckBox::Click, this, &frmAcute::chkSaveRpt_Click);
  connect(chkSavePlot, &CheckBox::Click, this, &frmAcute::chkSavePlot_Click);
  connect(chkTwoDayAvg, &CheckBox::Click, this, &frmAcute::chkTwoDayAvg_Click);
  connect(chkMonteCarlo, &CheckBox::Click, this, &frmAcute::chkMonteCarlo_Click);
  connect(chkReversal, &CheckBox::Click, this, &frmAcute::chkReversal_Click);
  connect(optDaily, &OptionButton::Click, this, &frmAcute::optDaily_Click);
  connect(optLineItem, &OptionButton::Click, this, &frmAcute::optLineItem_Click);
  connect(chkSaveCEC, &CheckBox::Click, this, &frmAcute::chkSaveCEC_Click);
  connect(optExpAmt, &OptionButton::Click, this, &frmAcute::optExpAmt_Click);
  connect(optPercentile, &OptionButton::Click, this, &frmAcute::optPercentile_Click);
  connect(chkExcel, &CheckBox::Click, this, &frmAcute::chkExcel_Click);
  connect(cmbHighPctl, &DropDown::Click, this, &frmAcute::cmbHighPctl_Click);
  connect(cmbLowPctl, &DropDown::Click, this, &frmAcute::cmbLowPctl_Click);
  connect(cmbHighPctl, &DropDown::LostFocus, this, &frmAcute::cmbHighPctl_LostFocus);
  connect(cmbLowPctl, &DropDown::LostFocus, this, &frmAcute::cmbLowPctl_LostFocus);
  connect(cmdCumCECHelp, &QPushButton::clicked, this, [this] { cmdCumCECHelp_Click(); });
  connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });

  // Leave checks, and Enter runs them at once (not in the printed-records box).
  const std::pair<TextBox*, void (frmAcute::*)()> leaving[] = {
      {txtIterations, &frmAcute::txtIterations_LostFocus}, {txtSeed, &frmAcute::txtSeed_LostFocus},
      {txtMinPerc, &frmAcute::txtMinPerc_LostFocus},       {txtMOE, &frmAcute::txtMOE_LostFocus},
      {txtMOE2, &frmAcute::txtMOE2_LostFocus},             {txtRptFile, &frmAcute::txtRptFile_LostFocus},
      {txtPlotfile, &frmAcute::txtPlotfile_LostFocus},     {txtCECFlName, &frmAcute::txtCECFlName_LostFocus}};
  for (const auto& [box, handler] : leaving) {
    connect(box, &TextBox::LostFocus, this, handler);
    connect(box, &TextBox::KeyPress, this, [this, handler](int& key) {
      if (key == plat::qt::key::Enter) (this->*handler)();
    });
  }
  connect(txtNRecords, &TextBox::LostFocus, this, &frmAcute::txtNRecords_LostFocus);

  connect(&lblCustomIndex, &plat::qt::ControlArrayBase::Click, this, &frmAcute::lblCustomIndex_Click);
  connect(&txtCustomName, &plat::qt::ControlArrayBase::LostFocus, this, &frmAcute::txtCustomName_LostFocus);
  connect(&txtCustomName, &plat::qt::ControlArrayBase::KeyPress, this, [this](int index, int& key) {
    if (key == plat::qt::key::Enter) txtCustomName_LostFocus(index);
  });

  connect(cmdPrintResFl, &QPushButton::clicked, this, [this] { cmdPrintResFl_Click(); });
  connect(cmdBatch, &QPushButton::clicked, this, [this] { cmdBatch_Click(); });
  connect(cmdPrintRdfSum, &QPushButton::clicked, this, [this] { cmdPrintRdfSum_Click(); });
  connect(cmdPrintAnalysis, &QPushButton::clicked, this, [this] { cmdPrintAnalysis_Click(); });
  connect(cmdPlotFile, &QPushButton::clicked, this, [this] { cmdPlotFile_Click(); });
  connect(cmdCECReport, &QPushButton::clicked, this, [this] { cmdCECReport_Click(); });
  connect(cmdDWLOC, &QPushButton::clicked, this, [this] { cmdDWLOC_Click(); });
  connect(cmdDWLOCPlot, &QPushButton::clicked, this, [this] { cmdDWLOCPlot_Click(); });
  connect(cmdRepeatCEC, &QPushButton::clicked, this, [this] { cmdRepeatCEC_Click(); });
}

void frmAcute::buildPopulationBoxes() {
  auto* grid = static_cast<QGridLayout*>(frmSupPop->layout());
  for (int i = 1; i < s_.StandardPopulationCount; ++i) {
    auto* box = new CheckBox(toQ(s_.StandardPopulationNames[i + 1]), frmSupPop);
    box->setObjectName("chkStandard");
    chkStandard.add(i, box);
    if (i > 15)
      grid->addWidget(box, i - 16, 1);
    else
      grid->addWidget(box, i, 0);
    setTabOrder(chkStandard[i - 1], box);
  }
  auto* customs = static_cast<QGridLayout*>(Frame1->layout());
  for (int i = 1; i < kCustomPopulations; ++i) {
    auto* index = makeLabel("lblCustomIndex", QString("(%1)").arg(i + 1), Frame1);
    index->setCursor(Qt::PointingHandCursor);
    lblCustomIndex.add(i, index);
    auto* name = makeTextBox("txtCustomName", Frame1);
    txtCustomName.add(i, name);
    const int row = (i > 2 ? i - 3 : i) + 1, col = i > 2 ? 2 : 0;
    customs->addWidget(index, row, col);
    customs->addWidget(name, row, col + 1);
    setTabOrder(txtCustomName[i - 1], name);
  }
}

// ------------------------------------------------------------------------------ start-up

bool frmAcute::Form_Load() {
  if (!FindAcuteProgramFolder(s_, ui_)) return false;
  if (!LoadAcuteStartUpState(s_, ui_)) return false;
  optMS->setValue(true);
  optDaily->setValue(true);
  s_.RedoCecAvailable = 0;
  s_.CumulativeRdfs = 0;
  cmdRepeatCEC->hide();
  setWindowTitle(toQ(AcuteCaption(s_)));
  cmdPAD->hide();
  buildPopulationBoxes();
  if (chkBW->value() == 1)
    chkBW_Click();
  else
    chkBW->setValue(1);
  cmbLowPctl->clear();
  for (const char* p : {"95%", "96%", "97%", "97.5%", "98%", "99%", "99.5%", "99.9%"}) cmbLowPctl->addItem(p);
  cmbLowPctl->setText("99%");
  cmbHighPctl->clear();
  cmbHighPctl->addItem("99.9%");
  cmbHighPctl->addItem("100%");
  cmbHighPctl->setText("99.9%");
  return true;
}

// ------------------------------------------------------------------------------ helpers

void frmAcute::focusOn(const std::string& control, bool cursorAtStart) {
  if (control.empty()) return;
  QWidget* w = control == "chkRegion0" ? nullptr : findChild<QWidget*>(toQ(control));
  if (!w) return;
  w->setFocus();
  if (cursorAtStart)
    if (auto* t = qobject_cast<TextBox*>(w)) t->setCursorPosition(0);
}

std::string frmAcute::commentText() const {
  std::string t = plat::qt::fromQ(txtComment->toPlainText());
  std::string out;
  for (char c : t) {
    if (c == '\n')
      out += kCrLf;
    else
      out += c;
  }
  return out;
}

void frmAcute::setEndpointBoxes() {
  setText(txtMOE, plat::plainForm(s_.Res.NoelAcute));
  setText(txtMOE2, plat::plainForm(s_.Res.RfdAcute));
}

void frmAcute::hideTox() {
  hideAll({lblTox0, lblTox1, lblTox2, txtMOE, lblUnits, txtMOE2, chkPAD, cmdPAD, lblUnits2}, true);
}

void frmAcute::showProgress(const std::string& caption) {
  setEnabled(false);
  // Cancel Run stops the RDF reading and the engine alike: each tests its own flag.
  if (!progress_) {
    progress_ = new common::frmProgress([this] { s_.CancelRequested = 1; }, ui_,
                                        common::ProgressVariant::analysis());
  }
  progress_->setCaption(caption);
  progress_->setCancelVisible(true);
  plat::qt::showOwned(*progress_, *this);
}

void frmAcute::unloadProgress() {
  delete progress_.data();
  progress_ = nullptr;
  setEnabled(true);
  show();
  raise();
}

// ------------------------------------------------------------------------------ menus

void frmAcute::mnuFile_Click() {
  chkBW->setFocus();
  ui_.yield();
}

void frmAcute::mnuHelp_Click() { ShowAcuteHelp(s_, ui_); }

void frmAcute::mnuClose_Click() {
  if (s_.AnalysisRunning != 0) return;
  s_.ResidueFileOpen = 0;
  s_.BatchLoaded = 0;
  s_.MonteCarloRunFlag = 0;
  s_.Res.List.RdlCount = 0;
  s_.Batch.BatchFileCount = 0;
  s_.CumulativeRdfs = 0;
  s_.RdfsRead = 0;
  s_.g_ResFl.clear();
  s_.Batch.BatchFileName.clear();
  for (QLabel* l : {lblResfl2, lblDate2, lblChemName2}) l->clear();
  fraResFile->hide();
  lblStart->show();
  chkMonteCarlo->setValue(0);
  chkMonteCarlo->hide();
  hideAll({txtIterations, txtSeed, lblIterations, lblSeed, cmdBatch, cmdPrintResFl, cmdPrintRdfSum}, true);
  txtComment->clear();
  chkSaveRpt->hide();
  chkSaveRpt->setValue(0);
  chkSavePlot->hide();
  chkSavePlot->setValue(0);
  chkSaveCEC->setValue(0);
  chkSaveCEC->hide();
  chkDWLOC->setValue(0);
  chkDWLOC->hide();
  fraCEC->hide();
  chkCumulative->setValue(0);
  hideAll({txtRptFile, txtPlotfile, lblRptFile, lblPlotFile, fraLineItem}, true);
  fraResFile->setTitle("");
}

void frmAcute::mnuExit_Click() {
  if (s_.AnalysisRunning != 0) return;
  batchEdit_->unload(plat::qt::UnloadMode::AppEnding);
  custom_->unload(plat::qt::UnloadMode::AppEnding);
  ui_.unloadReportViewer();
  delete progress_.data();
  progress_ = nullptr;
  ending_ = true;
  hide();
  emit programEnded();
}

void frmAcute::closeEvent(QCloseEvent* e) {
  if (ending_) {
    e->accept();
    return;
  }
  // A run holds the program's state while it lets events run: the window stays.
  if (s_.AnalysisRunning != 0) {
    e->ignore();
    return;
  }
  mnuExit_Click();
  e->accept();
}

void frmAcute::mnuReportSpecs_Click() {
  QPointer<frmReportSpecs> form(new frmReportSpecs(s_, ui_));
  plat::qt::showModal(*form);
  delete form.data();
}

void frmAcute::mnuBatchEdit_Click() {
  if (s_.AnalysisRunning != 0) return;
  chkBW->setFocus();
  if (!LocateDietarySetupFile(s_, ui_)) {
    mnuExit_Click();
    return;
  }
  lblDefault->setText(toQ(s_.WorkingFolder));
  frmBatchEdit& editor = batchEdit_->get();
  editor.lblResFileType->setText(toQ(s_.ResidueFileExtension + " Files"));
  plat::qt::showOwned(editor, *this);
  editor.cmdCancel->setFocus();
}

void frmAcute::mnuStart_Click() {
  s_.DwlocMode = 0;
  LaunchAnalysis();
}

void frmAcute::mnuDWLOC_Click() {
  s_.DwlocMode = 1;
  LaunchAnalysis();
}

// ------------------------------------------------------------------------------ residue file

void frmAcute::chkBW_Click() {
  if (chkBW->value() == 1) {
    if (s_.BatchMode != 0) return;
    lblUnits->setText("mg/kg bw/day");
    lblUnits2->setText("mg/kg bw/day");
    hideAll({lblTox0, lblTox1, lblTox2, txtMOE, lblUnits, txtMOE2, chkPAD}, false);
    if (chkPAD->value() == 1) cmdPAD->show();
    lblUnits2->show();
  } else {
    hideTox();
  }
}

void frmAcute::mnuOpenRes_Click() {
  if (s_.AnalysisRunning != 0) return;
  if (s_.ResidueFileOpen != 0) {
    ui_.msg(s_.BatchMode != 0 ? "Can't open new residue file before you close the current batch file."
                              : "Can't open new residue file before you close the current residue file.",
            "Warning", plat::Buttons::OK, plat::Icon::Information);
    return;
  }
  s_.DataFileSelector = 4;
  s_.BatchMode = 0;
  if (!LocateDietarySetupFile(s_, ui_)) {
    mnuExit_Click();
    return;
  }
  lblDefault->setText(toQ(s_.WorkingFolder));
  int status = 0;
  OpenAcuteResidueFile(status);
  if (status != 0) return;
  s_.RedoCecAvailable = 0;
  cmdRepeatCEC->hide();
  hideAll({cmdPrintAnalysis, cmdPrintResFl}, false);
  hideAll({cmdBatch, lblStart}, true);
  hideAll({chkSaveRpt, chkSaveCEC, fraCEC}, false);
  chkCumulative->setEnabled(false);
  fraResFile->setTitle("Residue File:");
  const bool monteCarlo = s_.Res.List.RdlCount > 0 && s_.Res.PointerColumns > 0;
  chkMonteCarlo->setVisible(monteCarlo);
  cmdPrintRdfSum->setVisible(monteCarlo);
  s_.RdfsRead = 0;
  chkBW->setValue(1);
  chkBW_Click();
}

void frmAcute::OpenAcuteResidueFile(int& status) {
  s_.ResidueFileOpen = 0;
  for (;;) {
    plat::FileDialogSpec d;
    switch (s_.ConsumptionDatabase) {
      case 0: d.filter = "Residue files (*.R98)|*.R98;*.r98"; break;
      case 1: d.filter = "Residue files (*.R1D)|*.R1D;*.r1d"; break;
      default: d.filter = "Residue files (*.R10)|*.R10;*.r10"; break;
    }
    if (!EndsWithNoCase(s_.g_ResFl, ".R98")) s_.g_ResFl.clear();
    d.title = "Open Residue File";
    d.fileName = s_.g_ResFl;
    d.initialFolder = s_.WorkingFolder;
    d.filterIndex = 1;
    const auto chosen = ui_.openFile(d);
    if (!chosen) {
      status = 1;
      return;
    }
    s_.g_ResFl = *chosen;
    if (plat::fileExists(s_.g_ResFl, s_.ProgramFolder)) break;
    if (!retryPath(ui_, s_.g_ResFl)) {
      status = 1;
      return;
    }
  }
  ReadAcuteResidueHeader(s_, ui_, status);
  if (status != 0) return;
  fraResFile->show();
  lblResfl1->setText("Filename:");
  lblChemName2->show();
  lblChemName->show();
  lblResfl2->setText(plat::qt::displayText(ShortFileLabel(s_.g_ResFl)));
  lblDate2->setText(toQ(plat::fileDateText(s_.g_ResFl)));
  lblChemName2->setText(toQ(s_.Res.ChemicalName));
  txtComment->setPlainText(toQ(s_.Res.FileComment));
  frmParam->setTitle("Acute Analysis Parameters");
  setEndpointBoxes();
  s_.ResidueFileOpen = 1;
  if (const size_t sep = s_.g_ResFl.find_last_of("\\/"); sep != std::string::npos)
    s_.WorkingFolder = s_.g_ResFl.substr(0, sep + 1);
  lblDefault->setText(toQ(s_.WorkingFolder));
  fraLineItem->show();
}

// ------------------------------------------------------------------------------ batch

void frmAcute::mnuOpenBatch_Click() {
  if (s_.AnalysisRunning != 0) return;
  if (s_.ResidueFileOpen != 0) {
    ui_.msg(s_.BatchMode != 0 ? "Can't open new batch file before you close the current batch file."
                              : "Can't open new batch file before you close the current residue file.",
            "Warning", plat::Buttons::OK, plat::Icon::Information);
    return;
  }
  s_.BatchMode = 1;
  s_.DataFileSelector = 4;
  int bu = 0;
  batchsetup(bu);
  if (bu == 0) {
    chkSavePlot->show();
    fraResFile->setTitle("Batch File:");
  } else {
    fraResFile->hide();
    for (QLabel* l : {lblResfl1, lblDate2, lblResfl2}) l->clear();
    s_.ResidueFileOpen = 0;
    s_.BatchMode = 0;
  }
}

void frmAcute::batchsetup(int& bu) {
  std::string folder;
  int err = 0;
  OpenAcuteBatchFile(folder, err);
  if (err != 0) {
    cmdBatch->hide();
    cmdPrintAnalysis->show();
    bu = 1;
    return;
  }
  if (chkSavePlot->value() == 1) txtPlotfile->hide();
  if (chkDWLOC->value() == 1) txtDWLOC->hide();
  bool anyList = false;
  if (!ReadBatchResidueHeaders(s_, ui_, anyList)) {
    bu = 1;
    return;
  }
  chkMonteCarlo->setVisible(anyList);
  hideAll({lblTox0, lblTox1, lblTox2, txtMOE, txtMOE2, chkPAD, cmdPAD, lblUnits, lblUnits2, lblStart, lblPlotFile,
             txtPlotfile, lblRptFile, txtRptFile, chkSaveRpt, chkSaveCEC, chkDWLOC, fraCEC},
            true);
  s_.BatchLoaded = 1;
  cmdBatch->show();
  cmdPrintAnalysis->hide();
  frmParam->setTitle("Batch Analysis Parameters");
}

void frmAcute::OpenAcuteBatchFile(std::string& folder, int& err) {
  if (!LocateDietarySetupFile(s_, ui_)) {
    err = 1;
    mnuExit_Click();
    return;
  }
  std::string& name = s_.Batch.BatchFileName;
  for (;;) {
    s_.ResidueFileOpen = 0;
    cmdBatch->hide();
    if (!EndsWithExtension(name, s_.BatchFileExtension)) name.clear();
    plat::FileDialogSpec d{"Open New Batch File",
                           "Batch files (*." + s_.BatchFileExtension + ")|*." + s_.BatchFileExtension, 1,
                           s_.WorkingFolder, name};
    const auto chosen = ui_.openFile(d);
    if (!chosen) {
      err = 1;
      return;
    }
    name = *chosen;
    if (plat::fileExists(name, s_.ProgramFolder)) {
      if (const size_t sep = name.find_last_of("\\/"); sep != std::string::npos)
        s_.WorkingFolder = name.substr(0, sep + 1);
      break;
    }
    if (!retryPath(ui_, name)) {
      err = 1;
      return;
    }
  }
  lblDefault->setText(toQ(s_.WorkingFolder));
  const std::string chosenName = name;
  if (!ReadAcuteBatchFile(s_, chosenName, ui_)) {
    err = 1;
    return;
  }
  txtComment->setPlainText(plat::qt::normalizeLineBreaks(toQ(s_.Batch.Documentation)));
  fraLineItem->show();
  fraResFile->show();
  lblResfl1->setText("Filename:");
  lblDate2->setText(toQ(plat::fileDateText(s_.Batch.BatchFileName)));
  lblResfl2->setText(plat::qt::displayText(ShortFileLabel(s_.Batch.BatchFileName)));
  lblChemName->hide();
  lblChemName2->hide();
  s_.ResidueFileOpen = 1;
  folder = s_.Batch.BatchFolder;
}

// ------------------------------------------------------------------------------ launch

LaunchWindow frmAcute::launchWindow() const {
  LaunchWindow w;
  w.optMT = optMT->value();
  w.chkQA = chkQA->value() == 1;
  w.chkBW = chkBW->value() == 1;
  w.chkSecondAdj = chkSecondAdj->value() == 1;
  w.chkMonteCarlo = chkMonteCarlo->value() == 1;
  w.chkPAD = chkPAD->value() == 1;
  w.chkSavePlot = chkSavePlot->value() == 1;
  w.chkSaveRpt = chkSaveRpt->value() == 1;
  w.chkDWLOC = chkDWLOC->value() == 1;
  w.chkSaveCEC = chkSaveCEC->value() == 1;
  w.chkHoldRes = chkHoldRes->value() == 1;
  w.chkReversal = chkReversal->value() == 1;
  w.chkCumulative = chkCumulative->value() == 1;
  w.chkExcel = chkExcel->value() == 1;
  w.chkSurpress = chkSurpress->value() == 1;
  w.optLineItem = optLineItem->value();
  w.optPercentile = optPercentile->value();
  w.optExpAmt = optExpAmt->value();
  w.txtPlotfile = text(txtPlotfile);
  w.txtRptFile = text(txtRptFile);
  w.txtDWLOC = text(txtDWLOC);
  w.txtCECFlName = text(txtCECFlName);
  w.txtNRecords = text(txtNRecords);
  w.txtMinPerc = text(txtMinPerc);
  w.txtLowExpAmt = text(txtLowExpAmt);
  w.txtHighExpAmt = text(txtHighExpAmt);
  w.cmbLowPctl = plat::qt::fromQ(cmbLowPctl->text());
  w.cmbHighPctl = plat::qt::fromQ(cmbHighPctl->text());
  w.txtIterations = text(txtIterations);
  w.txtSeed = text(txtSeed);
  w.txtMOE = text(txtMOE);
  w.txtMOE2 = text(txtMOE2);
  w.txtHalfLife = text(txtHalfLife);
  w.txtComment = commentText();
  for (int i = 0; i < s_.StandardPopulationCount; ++i) w.chkStandard.push_back(chkStandard[i] && chkStandard[i]->value() == 1);
  for (int i = 0; i < kCustomPopulations; ++i) w.txtCustomName[i] = txtCustomName[i] ? text(txtCustomName[i]) : "";
  return w;
}

void frmAcute::LaunchAnalysis() {
  if (s_.AnalysisRunning != 0) return;
  if (s_.BatchMode == 0) (s_.DwlocMode == 1 ? cmdDWLOC : cmdPrintAnalysis)->setFocus();
  LaunchWindow w = launchWindow();
  const LaunchOutcome out = peakrun40::LaunchAnalysis(s_, w, ui_, *this);
  focusOn(out.focus, out.cursorAtStart);
}

void frmAcute::cmdRepeatCEC_Click() {
  const LaunchOutcome out = peakrun40::RedoLastCec(s_, launchWindow(), ui_, *this);
  focusOn(out.focus, out.cursorAtStart);
}

int frmAcute::SetUpRdfs(AcuteRunState&, const std::string& batchValueFile) {
  return SetUpRdfsWithProgress(batchValueFile);
}

int frmAcute::SetUpRdfsWithProgress(const std::string& batchValueFile) {
  RdfProgress p(*this, s_, ui_, [this](const std::string& caption) { showProgress(caption); },
                [this] { unloadProgress(); });
  const int status = peakrun40::SetUpRdfs(s_, batchValueFile, ui_, p);
  if (status == 1) mnuClose_Click();
  return status;
}

void frmAcute::RunEngine(AcuteRunState&, int16_t redo, int16_t& failed) {
  s_.CancelRequested = 0;
  EngineProgress view([this](const std::string& caption) {
        if (!progress_ || progress_->isHidden()) showProgress(caption);
        progress_->setCaption(caption);
      },
      [this](const std::string& t) {
        if (progress_) progress_->setProgress(t);
      },
      [this] {
        delete progress_.data();
        progress_ = nullptr;
      },
      [this](bool enabled) { setEnabled(enabled); },
      [this] {
        show();
        raise();
      });
  AcuteEngineServices services;
  services.view = &view;
  engine_.Compute(s_, ui_, redo, failed, services);
  if (progress_ && redo == 0) unloadProgress();
  setEnabled(true);
  if (redo == 0) cmdRepeatCEC->setVisible(TakeEngineResults(s_) && chkSaveCEC->value() == 1);
}

void frmAcute::UncheckSaveCec() { chkSaveCEC->setValue(0); }

void frmAcute::BeginRedo(const std::string& caption) {
  showProgress(caption);
  progress_->setCancelVisible(false);
}

void frmAcute::EndRedo() {
  if (progress_) progress_->setCancelVisible(true);
  unloadProgress();
  activateWindow();
}

// ------------------------------------------------------------------------------ options

void frmAcute::chkPAD_Click() {
  const bool on = chkPAD->value() == 1;
  cmdPAD->setVisible(on);
  loadCustomWindow().fraPADCustom->setVisible(on);
}

void frmAcute::cmdPAD_Click() {
  // Rows stop with the standard populations: the slots behind them belong to the custom
  // populations of a run.
  const int rows = std::min<int>(s_.PadRowCount, s_.StandardPopulationCount - s_.FirstPadPopulation + 1);
  common::PadWindowSetup setup{"Acute", "Command1", s_.FirstPadPopulation, std::max(rows, 0)};
  common::showPadWindow(ui_, s_.PADValues, s_.StandardPopulationNames, setup);
}

void frmAcute::chkSaveRpt_Click() {
  if (chkSaveRpt->value() == 1) {
    chkDWLOC->setValue(0);
    chkSavePlot->show();
    chkSavePlot->setValue(0);
    lblPlotFile->setText("File Name (*.PLT)");
    if (s_.BatchMode == 0) {
      hideAll({lblRptFile, txtRptFile}, false);
      txtRptFile->setFocus();
    } else {
      hideAll({lblRptFile, txtRptFile}, true);
    }
  } else {
    hideAll({lblRptFile, txtRptFile, chkSavePlot, lblPlotFile, txtPlotfile}, true);
  }
}

void frmAcute::chkSavePlot_Click() {
  if (chkSavePlot->value() == 1 && s_.BatchMode == 0) {
    hideAll({lblPlotFile, txtPlotfile}, false);
    txtPlotfile->setFocus();
  } else {
    hideAll({lblPlotFile, txtPlotfile}, true);
  }
}

void frmAcute::chkTwoDayAvg_Click() { s_.TwoDayAverage = chkTwoDayAvg->value() == 1 ? 1 : 0; }

void frmAcute::optDaily_Click() {
  chkReversal->hide();
  chkReversal->setValue(0);
  hideAll({lblHalfLife, txtHalfLife}, true);
  txtHalfLife->clear();
  chkHoldRes->hide();
  chkHoldRes->setValue(0);
}

void frmAcute::optLineItem_Click() {
  chkReversal->show();
  if (chkMonteCarlo->value() == 1) {
    chkHoldRes->show();
  } else {
    chkHoldRes->hide();
    chkHoldRes->setValue(0);
  }
}

void frmAcute::chkReversal_Click() {
  if (chkReversal->value() == 1) {
    hideAll({lblHalfLife, txtHalfLife}, false);
    fraCEC->hide();
  } else {
    hideAll({lblHalfLife, txtHalfLife}, true);
    if (s_.BatchLoaded == 0) fraCEC->show();
  }
}

void frmAcute::chkMonteCarlo_Click() {
  if (chkMonteCarlo->value() == 1) {
    hideAll({lblIterations, txtIterations, lblSeed, txtSeed}, false);
    txtIterations->setFocus();
    if (chkSaveCEC->value() == 1 && s_.RdfSummaryNotCumulative == 0 && s_.CumulativeRdfs == 1) {
      chkCumulative->setEnabled(true);
    } else {
      chkCumulative->setEnabled(false);
      chkCumulative->setValue(0);
    }
    if (optLineItem->value()) {
      chkHoldRes->show();
    } else {
      chkHoldRes->hide();
      chkHoldRes->setValue(0);
    }
  } else {
    hideAll({lblIterations, txtIterations, lblSeed, txtSeed}, true);
    chkCumulative->setEnabled(false);
    chkCumulative->setValue(0);
    fraRNG->hide();
    chkHoldRes->hide();
    chkHoldRes->setValue(0);
  }
}

void frmAcute::chkSaveCEC_Click() {
  if (chkSaveCEC->value() == 1) {
    hideAll({lblCECFlName, txtCECFlName, lblNrecords, txtNRecords, lblMinPerc, txtMinPerc, chkSurpress,
               chkCumulative},
              false);
    txtCECFlName->setFocus();
    hideAll({lblLowPctl, cmdCumCECHelp, chkExcel}, false);
    chkExcel->setEnabled(true);
    if (s_.RedoCecAvailable != 0) cmdRepeatCEC->show();
    lblHighPctl->show();
    if (chkMonteCarlo->value() == 1 && s_.RdfSummaryNotCumulative == 0 && s_.CumulativeRdfs == 1) {
      chkCumulative->setEnabled(true);
    } else {
      chkCumulative->setEnabled(false);
      chkCumulative->setValue(0);
    }
    fraCECBase->show();
    if (optExpAmt->value()) {
      hideAll({txtLowExpAmt, txtHighExpAmt}, false);
      hideAll({cmbLowPctl, cmbHighPctl}, true);
    } else {
      optPercentile->setValue(true);
      hideAll({cmbLowPctl, cmbHighPctl}, false);
      hideAll({txtLowExpAmt, txtHighExpAmt}, true);
    }
  } else {
    hideAll({lblCECFlName, txtCECFlName, lblNrecords, txtNRecords, lblMinPerc, txtMinPerc, chkExcel, chkCumulative,
               chkSurpress, lblLowPctl, cmbLowPctl, lblHighPctl, cmbHighPctl, cmdRepeatCEC, cmdCumCECHelp, fraCECBase,
               txtLowExpAmt, txtHighExpAmt},
              true);
    chkCumulative->setEnabled(false);
    chkCumulative->setValue(0);
  }
}

void frmAcute::optExpAmt_Click() {
  lblLowPctl->setText("Low Exposure Amt");
  lblHighPctl->setText("High Exposure Amt");
  hideAll({cmbLowPctl, cmbHighPctl}, true);
  hideAll({txtLowExpAmt, txtHighExpAmt}, false);
}

void frmAcute::optPercentile_Click() {
  lblLowPctl->setText("Low Percentile");
  lblHighPctl->setText("High Percentile");
  hideAll({cmbLowPctl, cmbHighPctl}, false);
  hideAll({txtLowExpAmt, txtHighExpAmt}, true);
}

void frmAcute::chkExcel_Click() {
  const bool excel = chkExcel->value() == 1;
  setText(txtCECFlName, withExtension(text(txtCECFlName), excel ? ".CSV" : ".CEC", excel ? ".CEC" : ".CSV"));
  lblCECFlName->setText(excel ? "File Name (*.CSV)" : "File Name (*.CEC)");
}

void frmAcute::cmbHighPctl_Click() { cmbHighPctl->update(); }
void frmAcute::cmbLowPctl_Click() { cmbLowPctl->update(); }

void frmAcute::cmbHighPctl_LostFocus() {
  if (leaveRefusing_) return;
  cmbHighPctl->update();
  const float high = PercentileValue(plat::qt::fromQ(cmbHighPctl->text()));
  const float low = PercentileValue(plat::qt::fromQ(cmbLowPctl->text()));
  if (high <= 95)
    refuseLeave(cmbHighPctl, "High Percentile for CEC records must be greater than 95%.)", "CEC High Percentile");
  else if (high <= low)
    refuseLeave(cmbLowPctl, "High Percentile for CEC records cannot be equal to or less than the Low Percentile.)",
                "CEC Low Percentile");
}

void frmAcute::refillHighPercentiles(float low, float high) {
  static const std::vector<std::vector<const char*>> lists = {
      {"96%", "97%", "97.5%", "98%", "99%", "99.9%", "100%"},
      {"97%", "97.5%", "98%", "99%", "99.9%", "100%", "  "},
      {"97.5%", "98%", "99%", "99.9%", "100%", "  ", "  "},
      {"98%", "99%", "99.9%", "100%", "  ", "  ", "  "},
      {"99%", "99.9%", "100%", "   ", "   ", "   ", "   "},
      {"99.9%", "100%", "   ", "   ", "   ", "   ", "   "},
      {"100%", "   ", "   ", "   ", "   ", "   ", "   "}};
  const float bounds[] = {96, 97, 97.5f, 98, 99, 99.9f};
  size_t pick = 0;
  while (pick < 6 && low >= bounds[pick]) ++pick;
  cmbHighPctl->clear();
  for (const char* entry : lists[pick]) cmbHighPctl->addItem(entry);
  cmbHighPctl->setText(toQ(plat::bareForm(high) + "%"));
}

void frmAcute::cmbLowPctl_LostFocus() {
  if (leaveRefusing_) return;
  cmbLowPctl->update();
  float high = PercentileValue(plat::qt::fromQ(cmbHighPctl->text()));
  const float low = PercentileValue(plat::qt::fromQ(cmbLowPctl->text()));
  if (high <= low) high = 100;
  if (low < 95) {
    refuseLeave(cmbLowPctl, "Low Percentile for CEC records cannot be less than 95%.)", "CEC Low Percentile");
    return;
  }
  refillHighPercentiles(low, high);
}

void frmAcute::cmdCumCECHelp_Click() {
  ui_.msg(
      "The Cumulative CEC function will only be activated when the following conditions are met:\r\n\r\n"
      "(1) Every commodity in the current residue file must have an associated RDF file.\r\n\r\n"
      "(2) Every referenced RDF file in the residue file must have the RDF keyword 'NCHEMCIALS' inside the RDF file "
      "and the appropriate aggregate and disaggregate residue data for each residue observation in the file.\r\n\r\n"
      "(3) You must click on 'Monte Carlo Analysis' and specify the number of iterations and the seed number.\r\n\r\n"
      "(4) You must click on 'Save CEC File' and specify the CEC report criteria.\r\n\r\n"
      "(5) You must click on 'RDF Summary' at the bottom of the form, which will display a list of RDF files "
      "associated with this analysis. If the first 4 criteria are met, then the RDF Summary report will show the "
      "assignment of chemicals in each of the RDF files for use in the cumulative analysis.\r\n\r\n"
      "(6) If all of the above conditions are met, the 'Cumulative CEC' check box will be enabled; you must check "
      "this to perform the cumulative analysis.",
      "Cumulative CEC analysis", plat::Buttons::OK, plat::Icon::Information);
}

void frmAcute::cmdClear_Click() {
  if (s_.AnalysisRunning != 0) return;
  if (ui_.msg("Are you sure you want to clear this form? Note: Use File/Close to clear residue file name and "
              "information.",
              "Confirmation", plat::Buttons::YesNo, plat::Icon::Question) != plat::Answer::Yes)
    return;
  chkMonteCarlo->setValue(0);
  txtIterations->clear();
  txtSeed->clear();
  for (int i : chkStandard.indices()) chkStandard[i]->setValue(0);
  for (int i : txtCustomName.indices()) txtCustomName[i]->clear();
  s_.CustomDefinitionComplete = {};
  s_.SavedCustomNames = {};
  s_.CustomPAD = {};
  txtMOE->clear();
  txtMOE2->clear();
  txtComment->clear();
  chkPAD->setValue(0);
  cmdPAD->hide();
  chkSavePlot->setValue(0);
  chkSaveRpt->setValue(0);
  chkSaveCEC->setValue(0);
  chkDWLOC->setValue(0);
  txtPlotfile->clear();
  txtRptFile->clear();
  if (chkBW->value() == 1)
    chkBW_Click();
  else
    chkBW->setValue(1);
  chkSecondAdj->setValue(0);
  txtMinPerc->clear();
  txtCECFlName->clear();
  chkExcel->setValue(0);
  chkCumulative->setValue(0);
  chkCumulative->setEnabled(false);
  chkCumulative->setValue(0);
  chkSurpress->setValue(0);
  cmbLowPctl->setText("99%");
  cmbHighPctl->clear();
  cmbHighPctl->addItem("99.9%");
  cmbHighPctl->addItem("100%");
  cmbHighPctl->setText("100%");
  optDaily->setValue(true);
  optPercentile->setValue(true);
  hideAll({cmbLowPctl, cmbHighPctl}, true);
}

// A refused leave check: its message, then the focus back in the box.  The focus move
// makes another box lose the focus; its own check waits for its next leave, so that two
// refused boxes do not hand the focus back and forth.
void frmAcute::refuseLeave(QWidget* box, const std::string& text, const std::string& title) {
  leaveRefusing_ = true;
  ui_.msg(text, title, plat::Buttons::OK, plat::Icon::Information);
  box->setFocus();
  leaveRefusing_ = false;
}

// The leave checks of the file name boxes: path, forbidden characters, extension.
void frmAcute::fileNameLeft(TextBox* box, const std::string& pathMessage) {
  const std::string name = TrimBlanks(text(box));
  if (name.empty() || leaveRefusing_) return;
  if (name.find(':') != std::string::npos || name.find('\\') != std::string::npos) {
    refuseLeave(box, pathMessage, "DREV-VEZE Acute Module");
    return;
  }
  if (name.find_first_of("?*/<>|\"") != std::string::npos) {
    refuseLeave(box, "Illegal character in filename " + name + "  Do not use the following characters: ?*/<>|\"",
                "Illegal filename");
    return;
  }
  std::string fixed = name;
  if (box == txtRptFile) {
    if (!EndsWithNoCase(name, ".AC10")) fixed = name + ".AC10";
  } else if (box == txtCECFlName) {
    const bool excel = chkExcel->value() == 1;
    fixed = withExtension(name, excel ? ".CSV" : ".CEC", excel ? ".CEC" : ".CSV");
  } else if (name.find('.') == std::string::npos) {
    fixed = name + ".PLT";
  } else if (EndsWithNoCase(name, ".DWP")) {
    fixed = name.substr(0, name.size() - 4) + ".PLT";
  } else if (!EndsWithNoCase(name, ".PLT")) {
    fixed = name + ".PLT";
  }
  setText(box, fixed);
}

void frmAcute::txtRptFile_LostFocus() {
  fileNameLeft(txtRptFile,
               "Do not include a path with the report filename (or do not use the characters \\ or : in the filename).");
}

void frmAcute::txtPlotfile_LostFocus() {
  fileNameLeft(txtPlotfile,
               "Do not include a path with the plot filename (or do not use the characters \\ or : in the filename).");
}

void frmAcute::txtCECFlName_LostFocus() {
  MinPercWarned = 0;
  fileNameLeft(txtCECFlName,
               "Do not include a path with the CEC filename (or do not use the characters \\ or : in the filename).");
}

bool frmAcute::numberLeft(TextBox* box, double low, double high, bool numericTest, const std::string& message,
                          const std::string& title) {
  if (leaveRefusing_) return true;
  const std::string t = text(box);
  const double v = plat::val(t);
  if ((numericTest && !plat::isNumeric(t)) || v < low || v > high) {
    refuseLeave(box, message, title);
    return false;
  }
  return true;
}

void frmAcute::txtIterations_LostFocus() {
  if (TrimBlanks(text(txtIterations)).empty()) return;
  numberLeft(txtIterations, 1, 5000, true, "Number of iterations must be 1-5000.", "Warning");
}

void frmAcute::txtSeed_LostFocus() {
  if (TrimBlanks(text(txtSeed)).empty()) return;
  numberLeft(txtSeed, 0, 32000, true, "Seed Number must be 0-32000.", "Warning");
}

void frmAcute::txtMinPerc_LostFocus() {
  if (MinPercWarned != 0) {
    MinPercWarned = 0;
    return;
  }
  if (TrimBlanks(text(txtMinPerc)).empty()) return;
  if (!numberLeft(txtMinPerc, 0.1, 50, true,
                  "When generating a CEC file, you must specify a minimum exposure contribution for individual "
                  "ingredient and foodform combination of between .1 and 50%.",
                  "Warning"))
    MinPercWarned = 1;
}

void frmAcute::txtNRecords_LostFocus() {
  numberLeft(txtNRecords, 1, 40000, false, "Number of printed CEC records must be between 1 and 40000.", "CEC Setup");
}

void frmAcute::txtMOE_LostFocus() {
  if (!TrimBlanks(text(txtMOE)).empty()) s_.Res.NoelAcute = static_cast<float>(plat::val(text(txtMOE)));
}

void frmAcute::txtMOE2_LostFocus() {
  if (!TrimBlanks(text(txtMOE2)).empty()) s_.Res.RfdAcute = static_cast<float>(plat::val(text(txtMOE2)));
}

// ------------------------------------------------------------------------------ custom populations

void frmAcute::lblCustomIndex_Click(int index) {
  const std::string name = text(txtCustomName[index]);
  if (TrimBlanks(name).empty()) {
    ui_.msg("You can't define custom subpopulation until you enter a name into the subpopulation name field.",
            "Warning", plat::Buttons::OK, plat::Icon::Information);
    return;
  }
  if (s_.ResidueFileOpen == 0) {
    ui_.msg("Can't show custom population screen until a residue file is loaded.", "Warning", plat::Buttons::OK,
            plat::Icon::Information);
    return;
  }
  s_.SavedCustomNames[index] = name;
  frmCustom& window = loadCustomWindow();
  window.fraPADCustom->setVisible(chkPAD->value() == 1);
  plat::qt::showOwned(window, *this);
  window.openDefinition(index + 1, name);
}

void frmAcute::txtCustomName_LostFocus(int index) {
  if (BlankCustomNameLeft(s_, index, text(txtCustomName[index]), ui_)) {
    setText(txtCustomName[index], s_.SavedCustomNames[index]);
    txtCustomName[index]->setFocus();
  }
}

// ------------------------------------------------------------------------------ reports

void frmAcute::sendReport(const std::string& chooserCaption, int kind, int preset, const std::string& file,
                          const ReportTexts& texts, const std::function<bool()>& write) {
  s_.Output.ReportDestination = preset;
  s_.Output.ReportKind = kind;
  const int destination = common::chooseOutput(
      s_.Output, chooserCaption, [this](common::OutputChoice&) { return AcuteDiskFileStep(s_, ui_); }, this);
  if (destination == 0) return;
  if (write && !write()) return;
  const std::string path = s_.programFile(file);
  if (destination == 2) {
    s_.Output.ReportDestination = 0;
    lblPrinterMsg->show();
    ui_.yield();
    PrintReportFile(path, ui_, texts);
    lblPrinterMsg->hide();
  } else if (destination == 3) {
    SaveReportCopy(s_, path, ui_, texts);
  } else {
    ui_.showTextFile(path, texts.viewerCaption, false);
  }
}

void frmAcute::cmdPrintResFl_Click() {
  if (s_.AnalysisRunning != 0) return;
  if (s_.ResidueFileOpen == 0) {
    ui_.msg("You need to open a residue file before you print the file.", "Warning", plat::Buttons::OK,
            plat::Icon::Information);
    return;
  }
  sendReport("Send Residue File report to:", 1, 0, "acuteres.tmp",
             {"Residue File Report sent to Printer", "Residue File Report saved as file ", "Current Residue File"}, [this] {
               s_.DivideByBodyWeight = chkBW->value() == 1 ? 1 : 0;
               return ListAcuteResidueFile(s_, ui_, s_.programFile("acuteres.tmp"),
                                           {text(txtMOE), text(txtMOE2), commentText()});
             });
}

void frmAcute::cmdBatch_Click() {
  if (s_.AnalysisRunning != 0) return;
  if (s_.BatchLoaded == 0) {
    ui_.msg("You need to open a batch file before you print the file.", "Warning", plat::Buttons::OK,
            plat::Icon::Information);
    return;
  }
  sendReport("Send Batch File report to:", 2, 0, "batch.tmp",
             {"Batch File Report sent to Printer", "Batch File Report saved as file ", "Current Batch File"}, [this] {
               plat::PrintWriter w;
               w.text(BatchListingText(s_));
               return w.saveTo(s_.programFile("batch.tmp"));
             });
}

void frmAcute::cmdPrintRdfSum_Click() {
  if (s_.AnalysisRunning != 0) return;
  if (s_.Res.List.RdlCount == 0) {
    ui_.msg("The current residue file has no RDF files to summarize.", "Sorry!", plat::Buttons::OK,
            plat::Icon::Exclamation);
    return;
  }
  if (s_.ResidueFileOpen == 0) {
    ui_.msg("You need to open a residue file before you can summarize the RDF files in a residue file.", "Warning",
            plat::Buttons::OK, plat::Icon::Information);
    return;
  }
  sendReport("Send RDF File report to:", 3, 0, "rdf.tmp",
             {"RDF Report sent to Printer", "RDF Summary Report saved as file ", "RDF Summary"}, [this] {
               if (s_.RdfsRead == 0) {
                 if (SetUpRdfsWithProgress("") != 0) return false;
                 s_.RdfsRead = 1;
               }
               plat::PrintWriter w;
               w.text(RdfSummaryText(s_));
               const bool written = w.saveTo(s_.programFile("rdf.tmp"));
               s_.RdfSummaryNotCumulative = 0;
               if (s_.CumulativeRdfs == 1 && chkMonteCarlo->value() == 1) chkCumulative->setEnabled(true);
               return written;
             });
}

void frmAcute::showreport() {
  sendReport("Send Acute Analysis Report to:", 4, 0, s_.LastReportFile,
             {"Report sent to Printer", "Report saved as file ", "Last Acute Analysis"}, nullptr);
}

void frmAcute::cmdPrintAnalysis_Click() {
  if (s_.AnalysisRunning != 0) return;
  if (!plat::fileExists("acute.tmp", s_.ProgramFolder)) {
    ui_.msg("There is no Acute analysis in the current directory to display.", "Show last Acute Analysis");
    return;
  }
  s_.LastReportFile = "acute.tmp";
  showreport();
}

void frmAcute::cmdDWLOC_Click() {
  if (s_.AnalysisRunning != 0) return;
  if (!plat::fileExists("dwloc.tmp", s_.ProgramFolder)) {
    ui_.msg("There is no DWLOC analysis in the current directory to display.", "Show last DWLOC Analysis");
    return;
  }
  s_.LastReportFile = "dwloc.tmp";
  showreport();
}

void frmAcute::cmdPlotFile_Click() {
  if (s_.AnalysisRunning != 0) return;
  if (!plat::fileExists("plot.tmp", s_.ProgramFolder)) {
    ui_.msg("There is no last plot file in the current directory to display.", "Show Last Plot File");
    return;
  }
  sendReport("Send Plot file to:", 6, 1, "plot.tmp",
             {"Plot file sent to Printer", "Plot file saved as file ", "Last Plot File"}, nullptr);
}

void frmAcute::cmdDWLOCPlot_Click() {
  if (s_.AnalysisRunning != 0) return;
  if (!plat::fileExists("DWPlot.tmp", s_.ProgramFolder)) {
    ui_.msg("There is no last DWLOC plot file in the current directory to display.", "Show Last DWLOC Plot File");
    return;
  }
  sendReport("Send DWLOC Plot file to:", 6, 1, "DWPlot.tmp",
             {"DWLOC Plot file sent to Printer", "DWLOC Plot file saved as file ", "Last DWLOC Plot File"}, nullptr);
}

void frmAcute::cmdCECReport_Click() {
  if (s_.AnalysisRunning != 0) return;
  if (!plat::fileExists("cec4.tmp", s_.ProgramFolder)) {
    ui_.msg("There is no CEC file in the current directory to display.", "Show Last CEC File");
    return;
  }
  sendReport("Send CEC file to:", 7, 1, "cec4.tmp", {"CEC report sent to Printer", "Report saved as file ", "Last CEC file"},
             nullptr);
}

}  // namespace peakrun40
