/*
 * Builds the main window of the acute analysis and ties it to the shared run state s_, which the
 * core's launch, file-reading and engine code works on. build() and connectHandlers() run in the
 * constructor; Form_Load() must follow, since it loads the state that fixes the captions and the
 * number of population boxes. A run command copies the controls into a LaunchWindow and hands it
 * to the core together with this window, which the core calls back to read RDFs, run the engine
 * and move the focus. Progress and cancelling go through one progress window and the flag
 * s_.CancelRequested.
 */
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
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "common/forms/frmPAD.h"
#include "common/forms/frmProgress.h"
#include "common/forms/frmSPD.h"
#include "common/forms/residue_file_frame.h"
#include "peakrun40/core/acute_batch.h"
#include "peakrun40/core/acute_custom.h"
#include "peakrun40/core/acute_listing.h"
#include "peakrun40/core/acute_residue.h"
#include "peakrun40/core/acute_startup.h"
#include "platform/core/text.h"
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
#include "peakrun40/forms/frmAcute_helpers.h"

namespace peakrun40 {

using namespace acute_window;

namespace {

const char* const kCrLf = "\r\n";

// The engine's view of the progress window and of this window.
class EngineProgress : public AcuteProgressView {
 public:
  // The callbacks are told apart only by position: show and text have one type, unload and front
  // another, so two swapped arguments would still compile. Keep the order the same here and in
  // RunEngine.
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
  // Holds references and callbacks only, so the window, the state and the Ui must outlive it.
  // SetUpRdfsWithProgress makes it as a local for the length of one reading.
  RdfProgress(frmAcute& w, AcuteRunState& s, plat::Ui& ui, std::function<void(const std::string&)> show,
              std::function<void()> unload)
      : w_(w), s_(s), ui_(ui), show_(std::move(show)), unload_(std::move(unload)) {}
  void show(const std::string& caption) override { show_(caption); }
  void setText(const std::string& text) override {
    // The progress window exists only after show() and until end(), so a text that comes outside
    // that span is dropped.
    if (w_.progress()) w_.progress()->setProgress(text);
  }
  // Cancel Run is a click, and it is handled only when events get a turn. Without these yields the
  // flag tested in cancelRequested() could not change during a reading.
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

// State, Ui and engine are kept as references and must outlive the window. build() has to come
// before connectHandlers(), because the connections use the control pointers that build() fills
// in.
frmAcute::frmAcute(AcuteRunState& s, plat::Ui& ui, AcuteEngine& engine, QWidget* parent)
    : QMainWindow(parent),
      chkStandard(this),
      txtCustomName(this),
      lblCustomIndex(this),
      s_(s),
      ui_(ui),
      engine_(engine) {
  setObjectName("frmAcute");
  // The holders get a factory, not a finished window. The factories capture this, so the holders
  // must not be used after the main window is gone.
  batchEdit_ = std::make_unique<plat::qt::FormHolder<frmBatchEdit>>([this] { return new frmBatchEdit(s_, ui_); });
  custom_ = std::make_unique<plat::qt::FormHolder<frmCustom>>([this] { return new frmCustom(s_, ui_); });
  build();
  connectHandlers();
}

// The two holders and the progress window are let go here, while the main window is still whole,
// since their callbacks refer to it. Deleting a progress window that was never made is harmless:
// the pointer is then null.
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
  // This title stands only until Form_Load() replaces it with the caption worked out from the
  // loaded state.
  setWindowTitle("Drev Acute Analysis");
  mnuFile = menuBar()->addMenu("&File");
  mnuOpenRes = mnuFile->addAction("Open &Residue File...");
  mnuOpenBatch = mnuFile->addAction("Open &Batch File...");
  mnuClose = mnuFile->addAction("&Close");
  mnuBatchEdit = mnuFile->addAction("Crea&te/Edit Batch Files...");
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
  outer->setContentsMargins(4, 4, 4, 4);
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;

  lblStart = makeLabel("lblStart", "  Start by opening a residue file or a batch file.", central);
  using common::ResidueFileRow;
  const common::ResidueFileFrame res = common::BuildResidueFileFrame(
      central, "", "Filename:", {ResidueFileRow::File, ResidueFileRow::Chemical, ResidueFileRow::Date});
  fraResFile = res.frame;
  lblResfl1 = res.fileCaption;
  lblResfl2 = res.fileName;
  lblChemName = res.chemicalCaption;
  lblChemName2 = res.chemical;
  lblDate1 = res.dateCaption;
  lblDate2 = res.date;
  lblWorkingFile = makeLabel("lblWorkingFile", "Working Folder:", fraResFile);
  auto* folder = makeLabel("lblDefault", "", fraResFile);
  folder->setElidedInMiddle();
  plat::qt::setHoldsPath(*folder);
  lblDefault = folder;
  // The working folder goes in the first row after those the shared frame has filled, which is why
  // its row count comes back with the frame.
  addRow(res.grid, res.rows, {lblWorkingFile, lblDefault});
  // The prompt stands where the file's frame comes when a file is open: one place for the two.
  auto* fileOrPrompt = new QGridLayout;
  fileOrPrompt->addWidget(fraResFile, 0, 0);
  fileOrPrompt->addWidget(lblStart, 0, 0, Qt::AlignTop);
  left->addLayout(fileOrPrompt);

  Frame2 = makeFrame("Frame2", "Run Comment", central);
  auto* comment = new QVBoxLayout(Frame2);
  txtComment = new QPlainTextEdit(Frame2);
  txtComment->setObjectName("txtComment");
  plat::qt::keepEightBitText(*txtComment);
  txtComment->setMaximumHeight(plat::qt::twips(900));
  comment->addWidget(txtComment);

  frmSupPop = makeFrame("frmSupPop", "Standard Populations ", central);
  auto* pops = new QGridLayout(frmSupPop);
  pops->setContentsMargins(4, 4, 4, 4);
  pops->setHorizontalSpacing(4);
  // Only element 0 is made here. The others wait for buildPopulationBoxes(), because their number
  // and names are known only once the start-up state is loaded.
  auto* first = makeCheckBox("chkStandard", "U.S. Population", frmSupPop);
  chkStandard.add(0, first);
  pops->addWidget(first, 0, 0);
  left->addWidget(frmSupPop);

  Frame1 = makeFrame("Frame1", "Custom Subpopulations (Enter name, then click on number to open)", central);
  auto* customs = new QGridLayout(Frame1);
  customs->addWidget(makeLabel("Label2", "Name", Frame1), 0, 1);
  customs->addWidget(makeLabel("Label2", "Name", Frame1), 0, 3);
  // Array indexes count from 0 and the captions from 1, so element 0 shows "(1)". As with the
  // standard populations, the further elements are added in buildPopulationBoxes().
  auto* index0 = makeLabel("lblCustomIndex", "(1)", Frame1);
  index0->setCursor(Qt::PointingHandCursor);
  lblCustomIndex.add(0, index0);
  auto* name0 = makeTextBox("txtCustomName", Frame1);
  txtCustomName.add(0, name0);
  addRow(customs, 1, {index0, name0});
  left->addStretch(1);

  // Beside the file and the populations: the parameters and the CEC frame side by side, the
  // custom subpopulations and the run comment under them (the window fits a screen of
  // 1366 x 768 in every state, with either survey's populations).
  columns->addLayout(left, 1);
  auto* right = new QGridLayout;
  // This call also creates fraCEC and cmdPAD, which are used further down in build(), so it must
  // stay ahead of those uses.
  right->addWidget(buildParameters(central), 0, 0, Qt::AlignTop);
  // The printer's note shows under the CEC frame while a report prints.
  lblPrinterMsg = makeLabel("lblPrinterMsg",
                            "Sending the report to the printer. If the printer reports a problem, check the printer "
                            "and send the report again.",
                            central);
  lblPrinterMsg->setWordWrap(true);
  auto* cecAndNote = new QVBoxLayout;
  addAll(cecAndNote, {fraCEC, lblPrinterMsg});
  cecAndNote->addStretch(1);
  right->addLayout(cecAndNote, 0, 1);
  right->addWidget(Frame1, 1, 0);
  right->addWidget(Frame2, 1, 1);
  right->setRowStretch(2, 1);
  right->setColumnStretch(0, 1);
  right->setColumnStretch(1, 1);
  columns->addLayout(right, 2);
  outer->addLayout(columns, 1);

  auto* buttons = new QGridLayout;
  cmdPrintResFl = makeButton("cmdPrintResFl", "Show R&esidue File", central);
  cmdBatch = makeButton("cmdBatch", "Show &Batch File", central);
  // S, C and D belong to the Set Report Specs menu, Clear Form and the DWLOC report: these
  // captions take other letters of their own.
  cmdPrintRdfSum = makeButton("cmdPrintRdfSum", "Show RDF S&ummary", central);
  cmdPrintAnalysis = makeButton("cmdPrintAnalysis", "Show Last &Acute Report", central);
  cmdPlotFile = makeButton("cmdPlotFile", "Show Last Acute &Plot File", central);
  cmdCECReport = makeButton("cmdCECReport", "Show Las&t CEC Report", central);
  cmdDWLOC = makeButton("cmdDWLOC", "Show Last &DWLOC Report", central);
  cmdDWLOCPlot = makeButton("cmdDWLOCPlot", "Show Last D&WLOC Plot File", central);
  cmdRepeatCEC = makeButton("cmdRepeatCEC", "Red&o Last CEC ", central);
  cmdClear = makeButton("cmdClear", "&Clear Form", central);
  chkQA = makeCheckBox("chkQA", "QA DWLOC", central);
  // The listing of the open file (a residue file's or a batch's: one is open at a time) in one
  // place, the show-last reports beside it; under them the DWLOC buttons, which no command of
  // the window shows, the redo of the last CEC report and Clear Form.
  buttons->addWidget(cmdPrintResFl, 0, 0);
  buttons->addWidget(cmdBatch, 0, 0);
  // Starts in column 1, because column 0 of this row belongs to the two listing buttons that share
  // one cell.
  addRow(buttons, 0, {cmdPrintRdfSum, cmdPrintAnalysis, cmdPlotFile, cmdCECReport}, 1);
  addRow(buttons, 1, {cmdDWLOC, cmdDWLOCPlot, chkQA, cmdRepeatCEC, cmdClear});
  for (int c = 0; c < 5; ++c) buttons->setColumnStretch(c, 1);
  outer->addLayout(buttons);

  // The start-up look: no file open.
  hideAll({fraResFile, cmdPrintResFl, cmdBatch, cmdPrintRdfSum, cmdPAD, cmdDWLOC, cmdDWLOCPlot, cmdRepeatCEC,
           lblPrinterMsg, chkQA},
          true);
  // What comes and goes with the file open, a run or a report printing keeps its room while
  // hidden: the window has one size and its controls their places from the start-up look to
  // the fullest state and back (the printer's note neither grows the window nor leaves a gap
  // above the buttons afterwards).
  keepPlaceWhenHidden({lblStart, fraResFile, lblChemName, lblChemName2, cmdPrintResFl, cmdBatch, cmdPrintRdfSum,
                       cmdPrintAnalysis, cmdRepeatCEC, cmdDWLOC, cmdDWLOCPlot, chkQA, lblPrinterMsg});
  // The captions that change with the file open or a box ticked take the room of the largest.
  roomForCaptions(fraResFile, {"Residue File:", "Batch File:"});
  roomForCaptions(frmParam, {"Acute Analysis Parameters", "Batch Analysis Parameters"});
  roomForCaptions(lblPlotFile, {"File Name (*.PLT)"});
  roomForCaptions(lblCECFlName, {"File Name (*.CSV)"});
  roomForCaptions(lblLowPctl, {"Low Exposure Amt"});
  roomForCaptions(lblHighPctl, {"High Exposure Amt"});
}

// Builds two frames but returns only the parameter frame. The CEC frame is a child of the same
// parent and is left in fraCEC for build() to place in the next column.
QWidget* frmAcute::buildParameters(QWidget* parent) {
  frmParam = makeFrame("frmParam", "Analysis parameters", parent);
  auto* grid = new QGridLayout(frmParam);
  int row = 0;
  chkBW = makeCheckBox("chkBW", "Divide by body weight", frmParam);
  chkSecondAdj = makeCheckBox("chkSecondAdj", "Use second adjustment factor", frmParam);
  auto* factors = new QHBoxLayout;
  addAll(factors, {chkBW, chkSecondAdj});
  factors->addStretch(1);
  grid->addLayout(factors, row++, 0, 1, 4);

  // The endpoints under their heading, the PADs beside it (made first: the tab order follows).
  lblTox0 = makeLabel("lblTox0", "Toxicology endpoints:", frmParam);
  chkPAD = makeCheckBox("chkPAD", "Use PAD", frmParam);
  cmdPAD = makeButton("cmdPAD", "Ed&it PADs", frmParam);
  addRow(grid, row++, {lblTox0, chkPAD, cmdPAD});
  lblTox1 = makeLabel("lblTox1", "NOEL", frmParam);
  txtMOE = makeTextBox("txtMOE", frmParam);
  lblUnits = makeLabel("lblUnits", "mg/kg bw-day", frmParam);
  // The row counter moves on only with the last item of a line. Here addRow uses row as it stands
  // and the units label, in columns 2 and 3 of the same line, advances it. An item added after the
  // label would land one line lower.
  addRow(grid, row, {lblTox1, txtMOE});
  grid->addWidget(lblUnits, row++, 2, 1, 2);
  lblTox2 = makeLabel("lblTox2", "aRfD", frmParam);
  txtMOE2 = makeTextBox("txtMOE2", frmParam);
  lblUnits2 = makeLabel("lblUnits2", "mg/kg bw-day", frmParam);
  addRow(grid, row, {lblTox2, txtMOE2});
  grid->addWidget(lblUnits2, row++, 2, 1, 2);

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

  // The CEC frame stands in a column of its own beside the parameters, so that the window
  // fits a screen 768 pixels high.
  fraCEC = makeFrame("fraCEC", "CEC File Generator", parent);
  auto* cec = new QGridLayout(fraCEC);
  // The CEC frame has a grid of its own and so a counter of its own; row goes on counting the
  // parameter grid and is used once more at the end.
  int r = 0;
  chkSaveCEC = makeCheckBox("chkSaveCEC", "Save CEC File", fraCEC);
  cec->addWidget(chkSaveCEC, r++, 0, 1, 2);
  lblCECFlName = makeLabel("lblCECFlName", "File Name (*.CEC)", fraCEC);
  txtCECFlName = makeTextBox("txtCECFlName", fraCEC);
  for (TextBox* name : {txtRptFile, txtPlotfile, txtDWLOC, txtCECFlName}) plat::qt::setHoldsPath(*name);
  addRow(cec, r++, {lblCECFlName, txtCECFlName});
  lblNrecords = makeLabel("lblNrecords", "Max number of printed records (1-40000)", fraCEC);
  txtNRecords = makeTextBox("txtNRecords", fraCEC);
  addRow(cec, r++, {lblNrecords, txtNRecords});
  lblMinPerc = makeLabel("lblMinPerc", "Minimum  Individual  Exposure Contribution by Food  (%, 1-50) :", fraCEC);
  lblMinPerc->setWordWrap(true);
  txtMinPerc = makeTextBox("txtMinPerc", fraCEC);
  addRow(cec, r++, {lblMinPerc, txtMinPerc});
  fraCECBase = makeFrame("fraCECBase", "CEC Boundary Basis:", fraCEC);
  auto* base = new QHBoxLayout(fraCECBase);
  optPercentile = makeOption("optPercentile", "Percentile Amounts", fraCECBase);
  optExpAmt = makeOption("optExpAmt", "Exposure Amounts", fraCECBase);
  addAll(base, {optPercentile, optExpAmt});
  cec->addWidget(fraCECBase, r++, 0, 1, 2);
  // An amount box stands in the place of its percentile list: one or the other shows.
  lblLowPctl = makeLabel("lblLowPctl", "Low Percentile", fraCEC);
  // The list can be typed in as well as picked from, so connectHandlers() gives it a leave check
  // besides its click handler.
  cmbLowPctl = makeEditableDropDown("cmbLowPctl", fraCEC);
  txtLowExpAmt = makeTextBox("txtLowExpAmt", fraCEC);
  addRow(cec, r, {lblLowPctl, cmbLowPctl});
  cec->addWidget(txtLowExpAmt, r++, 1);
  lblHighPctl = makeLabel("lblHighPctl", "High Percentile", fraCEC);
  cmbHighPctl = makeEditableDropDown("cmbHighPctl", fraCEC);
  txtHighExpAmt = makeTextBox("txtHighExpAmt", fraCEC);
  addRow(cec, r, {lblHighPctl, cmbHighPctl});
  cec->addWidget(txtHighExpAmt, r++, 1);
  chkCumulative = makeCheckBox("chkCumulative", "Cumulative CEC", fraCEC);
  chkExcel = makeCheckBox("chkExcel", "Excel Format", fraCEC);
  chkSurpress = makeCheckBox("chkSurpress", "Suppress CEC warning", fraCEC);
  cmdCumCECHelp = makeButton("cmdCumCECHelp", "Cumul. CEC Help", fraCEC);
  addRow(cec, r++, {chkCumulative, chkExcel});
  addRow(cec, r++, {chkSurpress, cmdCumCECHelp});
  // row now stands one past the last line in use, so spare height collects under the parameters
  // and does not spread the lines apart.
  grid->setRowStretch(row, 1);
  // Number boxes wide enough for the numbers they take.
  for (QWidget* box : {txtMOE, txtMOE2}) fitDigits(box, 10);
  for (QWidget* box : {txtIterations, txtSeed, txtHalfLife, txtNRecords, txtMinPerc}) fitDigits(box, 7);

  hideAll({lblIterations, txtIterations, lblSeed, txtSeed, chkMonteCarlo, fraRNG, chkHoldRes, fraLineItem,
           chkReversal, lblHalfLife, txtHalfLife, chkSaveRpt, lblRptFile, txtRptFile, chkSavePlot, lblPlotFile,
           txtPlotfile, chkDWLOC, lblDWLOC, txtDWLOC, fraCEC, lblCECFlName, txtCECFlName, lblNrecords, txtNRecords,
           lblMinPerc, txtMinPerc, fraCECBase, lblLowPctl, cmbLowPctl, lblHighPctl, cmbHighPctl, txtLowExpAmt,
           txtHighExpAmt, chkCumulative, chkExcel, chkSurpress, cmdCumCECHelp},
          true);
  chkCumulative->setEnabled(false);
  // Every row and control of the parameters and of the CEC frame keeps its room while hidden
  // (a residue file or a batch opened and closed, a box ticked): the window keeps one layout.
  // The generator frame and the DWLOC row, which no command of the window shows, keep theirs.
  keepPlaceWhenHidden({lblTox0, lblTox1, lblTox2, txtMOE, lblUnits, txtMOE2, lblUnits2, chkPAD, cmdPAD, chkMonteCarlo,
                       lblIterations, txtIterations, lblSeed, txtSeed, fraRNG, chkHoldRes, fraLineItem, chkReversal,
                       lblHalfLife, txtHalfLife, chkSaveRpt, lblRptFile, txtRptFile, chkSavePlot, lblPlotFile,
                       txtPlotfile, chkDWLOC, lblDWLOC, txtDWLOC});
  keepPlaceWhenHidden({fraCEC, lblCECFlName, txtCECFlName, lblNrecords, txtNRecords, lblMinPerc, txtMinPerc,
                       fraCECBase, lblLowPctl, cmbLowPctl, txtLowExpAmt, lblHighPctl, cmbHighPctl, txtHighExpAmt,
                       chkCumulative, chkExcel, chkSurpress, cmdCumCECHelp});
  return frmParam;
}

// Connects a box's LostFocus to its check through one test: the box noted in refusedForFileMenu_
// may lose the focus without being checked again. The pointer is compared each time the focus
// leaves, not when the connection is made, so the exception lasts only as long as mnuFile_Click
// keeps it set. It is a template because text boxes and drop-downs are separate classes that both
// have this signal.
template <class Box>
void frmAcute::connectLeaveCheck(Box* box, void (frmAcute::*check)()) {
  connect(box, &Box::LostFocus, this, [this, box, check] {
    if (box != refusedForFileMenu_) (this->*check)();
  });
}

// Runs once, from the constructor. Boxes that buildPopulationBoxes() adds later need no
// connections here: the custom name and index arrays send one signal for all their elements and
// pass the index along.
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
  connectLeaveCheck(cmbHighPctl, &frmAcute::cmbHighPctl_LostFocus);
  connectLeaveCheck(cmbLowPctl, &frmAcute::cmbLowPctl_LostFocus);
  connect(cmdCumCECHelp, &QPushButton::clicked, this, [this] { cmdCumCECHelp_Click(); });
  connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });

  // Leave checks, and Enter runs them at once (not in the printed-records box).
  const std::pair<TextBox*, void (frmAcute::*)()> leaving[] = {
      {txtIterations, &frmAcute::txtIterations_LostFocus}, {txtSeed, &frmAcute::txtSeed_LostFocus},
      {txtMinPerc, &frmAcute::txtMinPerc_LostFocus},       {txtMOE, &frmAcute::txtMOE_LostFocus},
      {txtMOE2, &frmAcute::txtMOE2_LostFocus},             {txtRptFile, &frmAcute::txtRptFile_LostFocus},
      {txtPlotfile, &frmAcute::txtPlotfile_LostFocus},     {txtCECFlName, &frmAcute::txtCECFlName_LostFocus}};
  // Leaving the box goes through connectLeaveCheck and its exception, while Enter calls the
  // handler directly. A new box with a check belongs in the table above to get both.
  for (const auto& [box, handler] : leaving) {
    connectLeaveCheck(box, handler);
    connect(box, &TextBox::KeyPress, this, [this, handler](int& key) {
      if (key == plat::qt::key::Enter) (this->*handler)();
    });
  }
  connectLeaveCheck(txtNRecords, &frmAcute::txtNRecords_LostFocus);

  connect(&lblCustomIndex, &plat::qt::ControlArrayBase::Click, this, &frmAcute::lblCustomIndex_Click);
  connect(&txtCustomName, &plat::qt::ControlArrayBase::LostFocus, this, &frmAcute::txtCustomName_LostFocus);
  // The same check serves leaving and Enter; the index tells it which custom population the name
  // belongs to.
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

// Adds elements 1 and up to the arrays whose element 0 build() made. Form_Load() calls it once,
// after the state is loaded; a second call would create the boxes again.
void frmAcute::buildPopulationBoxes() {
  auto* grid = static_cast<QGridLayout*>(frmSupPop->layout());
  // Two columns of equal length, so that the window fits a screen 768 pixels high.
  const int rows = std::max(1, (s_.StandardPopulationCount + 1) / 2);
  for (int i = 1; i < s_.StandardPopulationCount; ++i) {
    // Names are stored from 1 and boxes from 0, so box 1 shows name 2. Name 1 belongs to box 0,
    // which has its caption from build().
    auto* box = new CheckBox(toQ(s_.StandardPopulationNames[i + 1]), frmSupPop);
    box->setObjectName("chkStandard");
    chkStandard.add(i, box);
    // The boxes run down a column before going across. With rows at 5, box 6 gets row 6 % 5 = 1
    // and column 6 / 5 = 1.
    grid->addWidget(box, i % rows, i / rows);
    // A widget made this late would come at the end of the tab order, after the buttons. Chaining
    // each box to the one before it keeps the populations together.
    setTabOrder(chkStandard[i - 1], box);
  }
  auto* customs = static_cast<QGridLayout*>(Frame1->layout());
  for (int i = 1; i < kCustomPopulations; ++i) {
    auto* index = makeLabel("lblCustomIndex", QString("(%1)").arg(i + 1), Frame1);
    index->setCursor(Qt::PointingHandCursor);
    lblCustomIndex.add(i, index);
    auto* name = makeTextBox("txtCustomName", Frame1);
    txtCustomName.add(i, name);
    // Row 0 holds the headings, hence the + 1. Indexes 0 to 2 go into the left pair of columns and
    // the rest into the right pair: index 2 gets row 3, column 0, and index 3 gets row 1, column
    // 2.
    const int row = (i > 2 ? i - 3 : i) + 1, col = i > 2 ? 2 : 0;
    customs->addWidget(index, row, col);
    customs->addWidget(name, row, col + 1);
    setTabOrder(txtCustomName[i - 1], name);
  }
}

// ------------------------------------------------------------------------------ start-up

bool frmAcute::Form_Load() {
  // The folder has to be found before the state is loaded, and both must succeed before a control
  // is touched, because the caption and the population boxes are taken from s_. On false the
  // caller has a window that is still as the constructor left it.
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
  // The box must end up ticked and its handler must have run. If it is ticked already, setting 1
  // again would change nothing, so the handler is called directly; otherwise the change is left to
  // raise Click, which leads to the same handler.
  if (chkBW->value() == 1)
    chkBW_Click();
  else
    chkBW->setValue(1);
  cmbLowPctl->clear();
  for (const char* p : {"95%", "96%", "97%", "97.5%", "98%", "99%", "99.5%", "99.9%"}) cmbLowPctl->addItem(p);
  // Set after the list is filled, since clear() has just emptied it. Together with the high
  // default below, the CEC window starts out as 99% to 99.9%.
  cmbLowPctl->setText("99%");
  cmbHighPctl->clear();
  cmbHighPctl->addItem("99.9%");
  cmbHighPctl->addItem("100%");
  cmbHighPctl->setText("99.9%");
  return true;
}

// ------------------------------------------------------------------------------ helpers

void frmAcute::focusOn(const std::string& control, bool cursorAtStart) {
  // The launch code names the control to go to, and an empty name leaves the focus where it is.
  // The search goes by object name, so the names given in build() must match those the launch code
  // returns; a name that is not found is ignored without a message.
  if (control.empty()) return;
  QWidget* w = control == "chkRegion0" ? nullptr : findChild<QWidget*>(toQ(control));
  if (!w) return;
  w->setFocus();
  // The cursor request has a meaning only for a text box; for other controls the cast gives null
  // and the focus alone is set.
  if (cursorAtStart)
    if (auto* t = qobject_cast<TextBox*>(w)) t->setCursorPosition(0);
}

std::string frmAcute::commentText() const {
  // The editor separates lines by a single newline, while the run comment is passed on with CR LF.
  // Each newline therefore becomes two characters: "a", newline, "b" goes out as four characters.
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
  // The main window stays disabled while the progress window is up, because events keep running
  // during the work and a menu or button could otherwise start a second command. Each path that
  // comes through here must enable it again, by unloadProgress() or as the end of RunEngine does.
  setEnabled(false);
  // Cancel Run stops the RDF reading and the engine alike: each tests its own flag.
  if (!progress_) {
    // The window is made on first need and used again until it is deleted. Its callback only sets
    // the flag, so the work goes on until the code doing it next tests for a cancel.
    progress_ = new common::frmProgress([this] { s_.CancelRequested = 1; }, ui_,
                                        common::ProgressVariant::analysis());
  }
  progress_->setCaption(caption);
  // Set on each call, because the window may be one in which BeginRedo() hid the button. For the
  // same reason BeginRedo() has to hide it after calling this method, not before.
  progress_->setCancelVisible(true);
  plat::qt::showOwned(*progress_, *this);
}

void frmAcute::unloadProgress() {
  // Clearing the pointer lets the next showProgress() make a new window. The main window is
  // enabled before it is raised, so that it can take input as soon as it is in front.
  delete progress_.data();
  progress_ = nullptr;
  setEnabled(true);
  show();
  raise();
}

// ------------------------------------------------------------------------------ menus

void frmAcute::mnuFile_Click() {
  // Moving the focus to chkBW makes the box being edited lose it, which runs its leave check
  // before a File command can act on an unchecked entry. The yield gives a refusal time to take
  // the focus back. leaveRefused_ is cleared first, so that only a refusal from this very leave
  // counts.
  leaveRefused_ = nullptr;
  chkBW->setFocus();
  ui_.yield();
  // Opened by its key, the menu bar takes the keys once the menu is shown: a second leave of
  // a box whose check has just refused and taken the focus back.  Its message has been
  // shown; the menu opens, as it does from the mouse.  (Until the next turn of the events.)
  if (leaveRefused_) {
    refusedForFileMenu_ = leaveRefused_;
    QTimer::singleShot(0, this, [this] { refusedForFileMenu_ = nullptr; });
  }
}

void frmAcute::mnuHelp_Click() { ShowAcuteHelp(s_, ui_); }

void frmAcute::mnuClose_Click() {
  // Returns state and window to the look with no file open. SetUpRdfsWithProgress() also comes
  // here when a reading ends with status 1. During a run it does nothing, since the run is working
  // on the same state.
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
  // The boxes are cleared as well as hidden because launchWindow() reads their values whether they
  // show or not. A tick left in a hidden box would go into the next run.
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
  // Also reached from closeEvent() and from a failed set-up file search in mnuBatchEdit_Click().
  // The secondary windows, the report viewer and the progress window go first, and programEnded
  // comes last, when none of them is left open.
  if (s_.AnalysisRunning != 0) return;
  batchEdit_->unload(plat::qt::UnloadMode::AppEnding);
  custom_->unload(plat::qt::UnloadMode::AppEnding);
  ui_.unloadReportViewer();
  delete progress_.data();
  progress_ = nullptr;
  // Must be set before programEnded goes out: a close event that follows is then simply accepted
  // and does not run the exit steps a second time.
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
  // Closing the window by its frame takes the same path as File, Exit, so the other windows are
  // unloaded in both cases.
  mnuExit_Click();
  e->accept();
}

void frmAcute::mnuReportSpecs_Click() {
  // The modal dialog runs its own event loop. Should the form be destroyed during it, the QPointer
  // turns null and the delete below does nothing; a plain pointer would then be deleted twice.
  QPointer<frmReportSpecs> form(new frmReportSpecs(s_, ui_));
  plat::qt::showModal(*form);
  delete form.data();
}

void frmAcute::mnuBatchEdit_Click() {
  if (s_.AnalysisRunning != 0) return;
  // Takes the focus out of the box being edited, so that its leave check runs before the editor
  // opens.
  chkBW->setFocus();
  // Without the set-up file the whole program ends, not just this command. The return is needed
  // because the exit has already unloaded the batch editor, and get() below must not be reached
  // after that.
  if (!LocateDietarySetupFile(s_, ui_)) {
    mnuExit_Click();
    return;
  }
  // Written after the search, so the label shows the working folder as the state holds it at this
  // point.
  plat::qt::setControlText(lblDefault, s_.WorkingFolder);
  frmBatchEdit& editor = batchEdit_->get();
  editor.lblResFileType->setText(toQ(s_.ResidueFileExtension + " Files"));
  plat::qt::showOwned(editor, *this);
  editor.cmdCancel->setFocus();
}

void frmAcute::mnuStart_Click() {
  // The mode must be in the state before the launch: FocusRunButton() reads it from there to
  // choose its button.
  s_.DwlocMode = 0;
  LaunchAnalysis();
}

void frmAcute::mnuDWLOC_Click() {
  s_.DwlocMode = 1;
  LaunchAnalysis();
}

// ------------------------------------------------------------------------------ launch

LaunchWindow frmAcute::launchWindow() const {
  // Copies the controls into plain values, so the launch code can work without touching a widget.
  // Only the value 1 counts as ticked. Numbers go over as the text typed, neither parsed nor
  // checked here. A control added to the window has no effect on a run until it is copied here
  // too.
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
  // A missing box counts as not ticked instead of being skipped, so entry i always stands for box
  // i and the list is as long as the population count.
  for (int i = 0; i < s_.StandardPopulationCount; ++i) w.chkStandard.push_back(chkStandard[i] && chkStandard[i]->value() == 1);
  for (int i = 0; i < kCustomPopulations; ++i) w.txtCustomName[i] = txtCustomName[i] ? text(txtCustomName[i]) : "";
  return w;
}

void frmAcute::LaunchAnalysis() {
  // Events run during an analysis, so this can be reached while one is still going; the second
  // request is dropped.
  if (s_.AnalysisRunning != 0) return;
  LaunchWindow w = launchWindow();
  // The namespace must be written out, because the plain name would find this method itself. The
  // snapshot is passed as a variable that can be changed, since FocusRunButton() may fill it anew
  // during the launch. The last argument is this window, through which the launch code calls back.
  const LaunchOutcome out = peakrun40::LaunchAnalysis(s_, w, ui_, *this);
  focusOn(out.focus, out.cursorAtStart);
}

void frmAcute::cmdRepeatCEC_Click() {
  // The controls are read afresh for a redo; no snapshot is kept from the run before it.
  const LaunchOutcome out = peakrun40::RedoLastCec(s_, launchWindow(), ui_, *this);
  focusOn(out.focus, out.cursorAtStart);
}

int frmAcute::SetUpRdfs(AcuteRunState&, const std::string& batchValueFile) {
  // The state parameter is left unused because the launch was given s_ itself, which the window
  // already holds. RunEngine() does the same.
  return SetUpRdfsWithProgress(batchValueFile);
}

int frmAcute::SetUpRdfsWithProgress(const std::string& batchValueFile) {
  RdfProgress p(*this, s_, ui_, [this](const std::string& caption) { showProgress(caption); },
                [this] { unloadProgress(); });
  const int status = peakrun40::SetUpRdfs(s_, batchValueFile, ui_, p);
  // Status 1 also closes the open file and resets the window; the other values leave both as they
  // are. The caller gets the status in either case.
  if (status == 1) mnuClose_Click();
  return status;
}

void frmAcute::RunEngine(AcuteRunState&, int16_t redo, int16_t& failed) {
  // A cancel left over from an earlier run or reading would otherwise stop this one at its first
  // test.
  s_.CancelRequested = 0;
  EngineProgress view([this](const std::string& caption) {
        // showProgress() is called only when no window is up, because it also brings the Cancel
        // button back. During a redo BeginRedo() has already shown the window without that button,
        // and then only the caption may change.
        if (!progress_ || progress_->isHidden()) showProgress(caption);
        progress_->setCaption(caption);
      },
      [this](const std::string& t) {
        if (progress_) progress_->setProgress(t);
      },
      [this] {
        // Unlike unloadProgress(), this only removes the progress window. Enabling the main window
        // and bringing it to the front are separate callbacks that the engine can call on its own.
        delete progress_.data();
        progress_ = nullptr;
      },
      [this](bool enabled) { setEnabled(enabled); },
      [this] {
        show();
        raise();
      });
  AcuteEngineServices services;
  // The view is a local object whose callbacks refer to this window, so the pointer is good only
  // until Compute returns.
  services.view = &view;
  engine_.Compute(s_, ui_, redo, failed, services);
  // After a normal run a progress window that is still up is removed here. In a redo it stays,
  // because EndRedo() takes it down.
  if (progress_ && redo == 0) unloadProgress();
  // Done whatever the engine last asked for, so that a failed or cancelled run cannot leave the
  // main window disabled.
  setEnabled(true);
  // TakeEngineResults() must stay on the left of the &&: there it is called after each normal run,
  // while on the right it would be skipped whenever Save CEC is not ticked. The redo button shows
  // only if it returns true and the box is ticked.
  if (redo == 0) cmdRepeatCEC->setVisible(TakeEngineResults(s_) && chkSaveCEC->value() == 1);
}

void frmAcute::UncheckSaveCec() { chkSaveCEC->setValue(0); }

std::string frmAcute::FocusRunButton(const AcuteRunState& s, LaunchWindow& w) {
  // Giving the focus to the run button makes the box being edited run its leave check. The mark is
  // cleared first, so that a refusal from an earlier leave is not taken for one from this move.
  leaveRefused_ = nullptr;
  (s.DwlocMode == 1 ? cmdDWLOC : cmdPrintAnalysis)->setFocus();
  // Read again after the focus move, since a leave check may have changed a box; the snapshot
  // taken before it could hold the old text.
  w = launchWindow();
  // The object name of the box that refused, in the form focusOn() looks up, or an empty string
  // when no check refused.
  return leaveRefused_ ? plat::qt::fromQ(leaveRefused_->objectName()) : std::string();
}

void frmAcute::BeginRedo(const std::string& caption) {
  // Must come before the button is hidden: it creates the progress window if there is none, and it
  // turns the Cancel button on.
  showProgress(caption);
  progress_->setCancelVisible(false);
}

void frmAcute::EndRedo() {
  // The engine's unload callback may already have deleted the progress window, hence the test.
  // unloadProgress() is called in either case, because it also enables the main window and brings
  // it back to the front.
  if (progress_) progress_->setCancelVisible(true);
  unloadProgress();
  activateWindow();
}

}  // namespace peakrun40
