/*
 * Builds the main window of the chronic exposure program and turns its clicks into calls on the
 * analysis functions, which work on the one ChronicState that the window holds by reference. The
 * constructor makes, lays out and connects the controls; Form_Load must then succeed before the
 * window is shown, because it loads the state and adds the subpopulation boxes. A run goes from a
 * menu item to checkstart, which takes a snapshot of the controls with runForm, has it checked,
 * and then either writes a report or moves the focus. The report functions receive the window as a
 * ReportWindow and come back through ShowChooser, ShowViewer and SetPrinterNote.
 */
#include "longrun40/forms/frmChronic.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/forms/frmPAD.h"
#include "common/forms/frmSPD.h"
#include "common/forms/residue_file_frame.h"
#include "longrun40/core/chronic_report.h"
#include "longrun40/core/commodity_analysis.h"
#include "longrun40/core/listing_residue.h"
#include "longrun40/core/residue_reader.h"
#include "longrun40/core/support.h"
#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"

namespace longrun40 {

using plat::qt::CheckBox;
using plat::qt::TextBox;
using plat::qt::toQ;
using namespace plat::qt::builders;

// The controls are built here, before Form_Load has filled the state, so nothing called from build
// may rely on values in s_.
frmChronic::frmChronic(ChronicState& s, plat::Ui& ui, QWidget* parent)
    : QMainWindow(parent), chkStandard(this), s_(s), ui_(ui) {
  setObjectName("frmChronic");
  build();
}

frmChronic::~frmChronic() = default;

// The control pointers have no initial value in the class, so a control must be made here before
// the later steps hide it, reserve its place or connect it.
void frmChronic::build() {
  buildMenus();
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;

  auto* folderRow = new QHBoxLayout;
  lblWorkingFile = makeLabel("lblWorkingFile", "Working Folder:", central);
  lblDefault = makeLabel("lblDefault", "", central);
  lblDefault->setElidedInMiddle();  // a long working folder never widens the window
  plat::qt::setHoldsPath(*lblDefault);
  folderRow->addWidget(lblWorkingFile);
  // The stretch of 1 gives the spare width to the path, while the caption keeps its own width.
  folderRow->addWidget(lblDefault, 1);
  left->addLayout(folderRow);

  lblStart = makeLabel("lblStart", "   Start by opening a residue file.   ", central);
  using common::ResidueFileRow;
  // The helper makes the frame with its captions and value labels. The pointers are copied to
  // members because mnuOpenRes_Click fills the labels and mnuClose_Click empties them.
  const common::ResidueFileFrame res = common::BuildResidueFileFrame(
      central, "Residue File:", "Residue file:", {ResidueFileRow::File, ResidueFileRow::Date, ResidueFileRow::Chemical});
  fraResFile = res.frame;
  lblResfl1 = res.fileCaption;
  lblResfl2 = res.fileName;
  lblDate1 = res.dateCaption;
  lblDate2 = res.date;
  lblChemName = res.chemicalCaption;
  lblChemName2 = res.chemical;
  // The prompt stands where the residue file's frame comes when a file is open: one place for
  // the two.
  auto* fileOrPrompt = new QGridLayout;
  fileOrPrompt->addWidget(fraResFile, 0, 0);
  fileOrPrompt->addWidget(lblStart, 0, 0, Qt::AlignTop);
  left->addLayout(fileOrPrompt);

  left->addWidget(buildParameters(central));
  left->addLayout(buildOptions(central));

  buildCommodityFrames(central, right);

  columns->addLayout(left);
  columns->addLayout(right);
  auto* outer = new QVBoxLayout(central);
  outer->addLayout(columns);
  // The caption's runs of blanks broke its lines in a label of a fixed width: here they are
  // the line breaks themselves, so that the note reads as lines at any width.  It shows while a
  // report prints, under the run options (beside the subpopulations' frame).
  lblPrinterMsg = makeLabel(
      "lblPrinterMsg",
      toQ(plat::blankRunsAsLineBreaks(
          "  If printer error message is displayed with              'parameter is incorrect' the printer is "
          "probably       off line.    Please correct and try again.              Ignore 'Report sent to printer' "
          "message.            ")),
      central);
  lblPrinterMsg->setWordWrap(true);
  lblPrinterMsg->hide();
  left->addWidget(lblPrinterMsg);
  // The stretch takes up spare height below the note, so the rows above stay together at the top
  // of the column.
  left->addStretch();
  auto* buttons = new QHBoxLayout;
  // H is the Help menu's key.
  cmdPrintChronicAnalysis = makeButton("cmdPrintChronicAnalysis", "Show Last Chr&onic Rpt", central);
  cmdCommodity = makeButton("cmdCommodity", "Show Last Co&mmodity Rpt", central);
  cmdPrintResFl = makeButton("cmdPrintResFl", "Show &Res File", central);
  addAll(buttons, {cmdPrintChronicAnalysis, cmdCommodity, cmdPrintResFl});
  outer->addLayout(buttons);

  // Designed state: no residue file, the frames and boxes of later steps hidden.
  fraResFile->hide();
  cmdPAD->hide();
  lblRptFile->hide();
  txtRptFile->hide();
  chkSaveRpt->hide();
  cmdPrintResFl->hide();
  // Both run items wait for a residue file. The commodity item also needs one of the two commodity
  // boxes ticked, see updateCommodityState.
  mnuStart->setEnabled(false);
  mnuCommodity->setEnabled(false);
  frmSubPop->hide();
  setCriticalVisible(false);
  // Everything that comes and goes with a state of the window (a residue file open, a box
  // ticked, a report printing) keeps its room while hidden: the window keeps one size and
  // its controls their places, from the start to the fullest state and back.
  keepPlaceWhenHidden({lblStart, fraResFile, cmdPAD, chkSaveRpt, lblRptFile, txtRptFile, lblCrit1, lblCrit2, lblCrit3,
                       txtCrit1, txtCrit2, lineCrit1, lineCrit2, lineCrit3, frmSubPop, lblPrinterMsg, cmdPrintResFl});

  // Comes last because connect needs the controls to exist, and it reaches into the parts made by
  // the three build helpers above.
  connectHandlers();
}

void frmChronic::buildMenus() {
  // Stands only until Form_Load replaces it with the caption from the state.
  setWindowTitle("Drev-VEZE Chronic Analysis for CSFII 1994-96, 1998");
  mnuFile = menuBar()->addMenu("&File");
  mnuOpenRes = addMenuItem(mnuFile, "&Open Residue File...", this, &frmChronic::mnuOpenRes_Click);
  mnuClose = addMenuItem(mnuFile, "&Close Residue File", this, &frmChronic::mnuClose_Click);
  mnuExit = addMenuItem(mnuFile, "E&xit", this, &frmChronic::mnuExit_Click);
  mnuAnalysis = menuBar()->addMenu("Run &Analysis");
  mnuStart = addMenuItem(mnuAnalysis, "&Chronic Analysis", this, &frmChronic::mnuStart_Click);
  mnuCommodity = addMenuItem(mnuAnalysis, "Co&mmodity Analysis", this, &frmChronic::mnuCommodity_Click);
  mnuHelpMenu = menuBar()->addMenu("&Help");
  mnuHelp = addMenuItem(mnuHelpMenu, "&Chronic Help", this, &frmChronic::mnuHelp_Click);
}

// Lays out one endpoint per row in four columns: name, use box, value, units. The Q* row has no
// unit, and the PAD row has a button in place of a value box because its values are edited in a
// window of their own.
QWidget* frmChronic::buildParameters(QWidget* parent) {
  frmParam = makeFrame("frmParam", "Chronic Analysis Parameters", parent);
  auto* par = new QGridLayout(frmParam);
  lblTox0 = makeLabel("lblTox0", "Toxicology endpoints (chronic):", frmParam);
  Label1 = makeLabel("Label1", "Use:", frmParam);
  Label2 = makeLabel("Label2", "Value:", frmParam);
  addRow(par, 0, {lblTox0, Label1, Label2});
  lblTox1 = makeLabel("lblTox1", "NOEL", frmParam);
  lblTox2 = makeLabel("lblTox2", "RfD", frmParam);
  lblTox3 = makeLabel("lblTox3", "Q*", frmParam);
  lblTox4 = makeLabel("lblTox4", "PAD", frmParam);
  chkMOE1 = makeCheckBox("chkMOE1", "", frmParam);
  chkMOE2 = makeCheckBox("chkMOE2", "", frmParam);
  chkMOE3 = makeCheckBox("chkMOE3", "", frmParam);
  chkMOE4 = makeCheckBox("chkMOE4", "", frmParam);
  txtMOE1 = makeTextBox("txtMOE1", frmParam);
  txtMOE2 = makeTextBox("txtMOE2", frmParam);
  txtMOE3 = makeTextBox("txtMOE3", frmParam);
  cmdPAD = makeButton("cmdPAD", "Edit &PADs", frmParam);
  lblUnits = makeLabel("lblUnits", "mg/kg bw/day", frmParam);
  lblUnits2 = makeLabel("lblUnits2", "mg/kg bw/day", frmParam);
  // The value boxes keep room for a value of a dozen characters when the window's other
  // column grows (the subpopulation boxes of the commodity analysis).
  for (TextBox* t : {txtMOE1, txtMOE2, txtMOE3}) t->setMinimumWidth(t->fontMetrics().horizontalAdvance('0') * 14);
  addRow(par, 1, {lblTox1, chkMOE1, txtMOE1, lblUnits});
  addRow(par, 2, {lblTox2, chkMOE2, txtMOE2, lblUnits2});
  addRow(par, 3, {lblTox3, chkMOE3, txtMOE3});
  addRow(par, 4, {lblTox4, chkMOE4, cmdPAD});
  return frmParam;
}

// Returns a bare layout, not a widget, so the controls take the passed parent and the caller must
// add the layout to one of that parent's layouts.
QLayout* frmChronic::buildOptions(QWidget* parent) {
  auto* options = new QGridLayout;
  chkSecondAdj = makeCheckBox("chkSecondAdj", "Use second adjustment factor", parent);
  chkSaveRpt = makeCheckBox("chkSaveRpt", "Save Reports to File", parent);
  lblRptFile = makeLabel("lblRptFile", "Report File Name (w/o extension)", parent);
  txtRptFile = makeTextBox("txtRptFile", parent);
  plat::qt::setHoldsPath(*txtRptFile);
  lblComment = makeLabel("lblComment", "Run Comment:", parent);
  txtComment = makeTextBox("txtComment", parent);
  cmdClear = makeButton("cmdClear", "&Clear Form", parent);
  options->addWidget(chkSecondAdj, 0, 0, 1, 2);
  options->addWidget(chkSaveRpt, 1, 0, 1, 2);
  addRow(options, 2, {lblRptFile, txtRptFile});
  addRow(options, 3, {lblComment, txtComment});
  options->addWidget(cmdClear, 4, 0);
  return options;
}

// Makes the two frames of the right column. Only the first subpopulation box is made here, as
// number and names of the others are known only after start-up.
void frmChronic::buildCommodityFrames(QWidget* parent, QVBoxLayout* right) {
  Frame1 = makeFrame("Frame1", "Commodity Analysis", parent);
  auto* com = new QGridLayout(Frame1);
  chkComplete = makeCheckBox("chkComplete", "Complete Commodity Contribution Analysis", Frame1);
  chkCritical = makeCheckBox("chkCritical", "Critical Commodity Contribution Analysis", Frame1);
  lblCrit1 = makeLabel("lblCrit1", "Critical value for Foods/Foodforms", Frame1);
  lblCrit2 = makeLabel("lblCrit2", "Critical value for Crop Groups", Frame1);
  lblCrit3 = makeLabel("lblCrit3", "% of total exposure (.1 to 99)", Frame1);
  txtCrit1 = makeTextBox("txtCrit1", Frame1);
  txtCrit2 = makeTextBox("txtCrit2", Frame1);
  lineCrit1 = makeLine("lineCrit1", Frame1);
  lineCrit2 = makeLine("lineCrit2", Frame1);
  lineCrit3 = makeLine("lineCrit3", Frame1);
  com->addWidget(chkComplete, 0, 0, 1, 2);
  com->addWidget(chkCritical, 1, 0, 1, 2);
  com->addWidget(lineCrit1, 2, 0, 1, 2);
  com->addWidget(lblCrit3, 3, 1);
  addRow(com, 4, {lblCrit1, txtCrit1});
  com->addWidget(lineCrit2, 5, 0, 1, 2);
  addRow(com, 6, {lblCrit2, txtCrit2});
  com->addWidget(lineCrit3, 7, 0, 1, 2);
  right->addWidget(Frame1);

  frmSubPop = makeFrame("frmSubPop", "Standard Subpopulations for Commodity Analysis", parent);
  auto* subLayout = new QGridLayout(frmSubPop);
  // Box 0 holds the first grid cell. Its text is replaced by the first subpopulation name in
  // buildSubpopulationBoxes.
  auto* first = makeCheckBox("chkStandard_0", " U.S Population", frmSubPop);
  chkStandard.add(0, first);
  subLayout->addWidget(first, 0, 0);
  right->addWidget(frmSubPop);
  right->addStretch();
}

void frmChronic::connectHandlers() {
  connect(chkMOE1, &CheckBox::Click, this, [this] { chkMOE1_Click(); });
  connect(chkMOE2, &CheckBox::Click, this, [this] { chkMOE2_Click(); });
  connect(chkMOE3, &CheckBox::Click, this, [this] { chkMOE3_Click(); });
  connect(chkMOE4, &CheckBox::Click, this, [this] { chkMOE4_Click(); });
  connect(chkComplete, &CheckBox::Click, this, [this] { chkComplete_Click(); });
  connect(chkCritical, &CheckBox::Click, this, [this] { chkCritical_Click(); });
  connect(chkSaveRpt, &CheckBox::Click, this, [this] { chkSaveRpt_Click(); });
  // Counts 1, 2, 3 along with the boxes in the loop, giving the numbers by which txtMOE_LostFocus
  // tells them apart.
  int which = 1;
  for (TextBox* box : {txtMOE1, txtMOE2, txtMOE3}) {
    // The number is captured by value, so the handler of a box keeps its own; a reference would
    // point to a local that is gone when the signal arrives.
    connect(box, &TextBox::LostFocus, this, [this, which] { txtMOE_LostFocus(which); });
    // The third box gets no Enter handler and is checked only when the focus leaves it.
    if (which != 3)
      connect(box, &TextBox::KeyPress, this, [this, which](int& key) {
        if (key == plat::qt::key::Enter) txtMOE_LostFocus(which);
      });
    ++which;
  }
  connect(txtRptFile, &TextBox::LostFocus, this, [this] { txtRptFile_LostFocus(); });
  connect(txtRptFile, &TextBox::KeyPress, this, [this](int& key) {
    if (key == plat::qt::key::Enter) txtRptFile_LostFocus();
  });
  connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
  connect(cmdPAD, &QPushButton::clicked, this, [this] { cmdPAD_Click(); });
  connect(cmdPrintChronicAnalysis, &QPushButton::clicked, this, [this] { cmdPrintChronicAnalysis_Click(); });
  connect(cmdCommodity, &QPushButton::clicked, this, [this] { cmdCommodity_Click(); });
  connect(cmdPrintResFl, &QPushButton::clicked, this, [this] { cmdPrintResFl_Click(); });
}

// Stops at the first failure, before caption, folder or boxes are set, and main then ends the
// program. To be called once, since a second call would create another set of subpopulation boxes.
bool frmChronic::Form_Load() {
  if (!ChronicStartUp(s_, ui_)) return false;
  setWindowTitle(toQ(s_.Caption));
  plat::qt::setControlText(lblDefault, s_.ResidueFolder);
  buildSubpopulationBoxes();
  return true;
}

// Boxes count from 0 and names from 1, so box i carries name i + 1. Box 0 already exists and is
// only renamed; the loop makes the others.
void frmChronic::buildSubpopulationBoxes() {
  // The cast holds because buildCommodityFrames gives this frame a QGridLayout; a change of layout
  // there must be followed here.
  auto* grid = static_cast<QGridLayout*>(frmSubPop->layout());
  chkStandard[0]->setText(toQ(s_.SubpopulationNames[1]));
  QWidget* previous = chkStandard[0];
  // The boxes fill three columns top to bottom, so that the frame under the commodity
  // analysis frame stays within the screen's height.
  const int perColumn = std::max(1, (s_.SubpopulationCount + 2) / 3);
  for (int i = 1; i < s_.SubpopulationCount; ++i) {
    auto* box = new CheckBox(toQ(s_.SubpopulationNames[i + 1]), frmSubPop);
    box->setObjectName(QString("chkStandard_%1").arg(i));
    chkStandard.add(i, box);
    // The remainder is the row and the quotient the column: with 9 rows, box 10 goes to row 1 of
    // column 1.
    grid->addWidget(box, i % perColumn, i / perColumn);
    // These boxes are made after the rest of the window, so without this chain the Tab key would
    // reach them last instead of right after box 0.
    setTabOrder(previous, box);
    previous = box;
  }
}

void frmChronic::setCriticalVisible(bool visible) {
  // hideAll takes the wish to hide, hence the negation.
  hideAll({lblCrit1, lblCrit2, lblCrit3, txtCrit1, txtCrit2, lineCrit1, lineCrit2, lineCrit3}, !visible);
}

// Derives the menu item and the frame from the two commodity boxes. The frame needs only a ticked
// box, so subpopulations can be picked before a file is open; the menu item needs the open file as
// well.
void frmChronic::updateCommodityState() {
  const bool any = chkComplete->value() == 1 || chkCritical->value() == 1;
  mnuCommodity->setEnabled(any && s_.ResidueFileOpen == 1);
  frmSubPop->setVisible(any);
}

// Turns the focus named by a run check into a control of this window. The core names boxes by enum
// value and so needs no knowledge of the widgets.
void frmChronic::focusOn(Focus f) {
  QWidget* w = nullptr;
  switch (f) {
    case Focus::Unchanged: return;
    case Focus::txtRptFile: w = txtRptFile; break;
    case Focus::chkMOE1: w = chkMOE1; break;
    case Focus::txtMOE1: w = txtMOE1; break;
    case Focus::txtMOE2: w = txtMOE2; break;
    case Focus::txtMOE3: w = txtMOE3; break;
    case Focus::cmdPAD: w = cmdPAD; break;
    case Focus::txtCrit1: w = txtCrit1; break;
    case Focus::txtCrit2: w = txtCrit2; break;
    // Aims at box 1, the second subpopulation, and falls back to box 0 when there is no second
    // one.
    case Focus::chkStandard1: w = chkStandard[1] ? chkStandard[1] : chkStandard[0]; break;
  }
  if (w) w->setFocus();
}

// ---- Residue file ----

void frmChronic::mnuOpenRes_Click() {
  // One residue file at a time: the user has to close the current one first, which sets this flag
  // back to 0.
  if (s_.ResidueFileOpen != 0) {
    ui_.msg("Can't open new residue file before you close the current residue file.", "Warning", plat::Buttons::OK,
            plat::Icon::Information);
    return;
  }
  // A result other than 0 means that no file was opened. The window is left untouched, so the
  // start prompt stays.
  if (OpenChronicResidueFile(s_, ui_) != 0) return;
  fraResFile->show();
  lblResfl1->show();
  lblResfl1->setText("Residue file:");
  lblDate1->show();
  lblChemName->show();
  plat::qt::setControlText(lblResfl2, plat::shortFileLabel(s_.ResidueFileName));
  // When no existing path is found for the name, the name itself is used for the date lookup.
  lblDate2->setText(toQ(plat::fileDateText(plat::resolveExisting(s_.ResidueFileName).value_or(s_.ResidueFileName))));
  lblChemName2->setText(toQ(s_.ChemicalName));
  // The comment and the three endpoint values come from the state after opening and replace
  // whatever was typed before.
  txtComment->setText(toQ(s_.RunComment));
  frmParam->setTitle("Chronic Analysis Parameters");
  txtMOE1->setText(toQ(EndpointBoxText(s_.EndpointNoel)));
  txtMOE2->setText(toQ(EndpointBoxText(s_.EndpointRfd)));
  txtMOE3->setText(toQ(EndpointBoxText(s_.EndpointQStar)));
  // Shown again because the working folder in the state may differ once a file has been opened.
  plat::qt::setControlText(lblDefault, s_.ResidueFolder);

  cmdPrintChronicAnalysis->show();
  cmdPrintResFl->show();
  mnuStart->setEnabled(true);
  // A commodity box may have been ticked before the file was opened; this enables the menu item
  // without another click.
  updateCommodityState();
  lblStart->hide();
  chkSaveRpt->show();
  // Saving starts unticked and without a name for a newly opened file, so a report name given for
  // the previous file is not carried over.
  chkSaveRpt->setValue(0);
  txtRptFile->setText("");
}

// The menu item stays enabled with no file open, and the call then sets the same closed state
// again. Endpoint values and commodity choices are kept for the next file.
void frmChronic::mnuClose_Click() {
  fraResFile->hide();
  // mnuOpenRes_Click tests this flag, and would refuse a new file if it stayed set.
  s_.ResidueFileOpen = 0;
  s_.ResidueFileName.clear();
  lblResfl2->setText("");
  lblDate2->setText("");
  lblChemName2->setText("");
  lblStart->show();
  cmdPrintResFl->hide();
  txtComment->setText("");
  chkSaveRpt->hide();
  txtRptFile->hide();
  lblRptFile->hide();
  mnuStart->setEnabled(false);
  mnuCommodity->setEnabled(false);
}

void frmChronic::mnuExit_Click() {
  // close() delivers a close event, and closeEvent calls this function again. The flag ends that
  // second call, so programEnded is emitted once whether the user leaves by the menu or by the
  // window's own close button.
  if (ending_) return;
  ending_ = true;
  UnloadViewer();
  close();
  emit programEnded();
}

void frmChronic::closeEvent(QCloseEvent* e) {
  // Closing the window by its frame takes the same path as the menu item, so the viewer is
  // unloaded and the program ends in this case too.
  mnuExit_Click();
  e->accept();
}

void frmChronic::mnuHelp_Click() { ShowChronicHelp(ui_); }

// ---- Run check ----

RunForm frmChronic::runForm() const {
  // Takes a plain copy of the controls, so the checks need no widgets. Texts are passed on
  // unparsed, and a check box counts as ticked only at value 1.
  RunForm f;
  auto text = [](const TextBox* t) { return plat::qt::controlText(t); };
  f.chkSaveRpt = chkSaveRpt->value() == 1;
  f.txtRptFile = text(txtRptFile);
  f.chkMOE1 = chkMOE1->value() == 1;
  f.chkMOE2 = chkMOE2->value() == 1;
  f.chkMOE3 = chkMOE3->value() == 1;
  f.chkMOE4 = chkMOE4->value() == 1;
  f.txtMOE1 = text(txtMOE1);
  f.txtMOE2 = text(txtMOE2);
  f.txtMOE3 = text(txtMOE3);
  f.chkSecondAdj = chkSecondAdj->value() == 1;
  f.chkComplete = chkComplete->value() == 1;
  f.chkCritical = chkCritical->value() == 1;
  f.txtCrit1 = text(txtCrit1);
  f.txtCrit2 = text(txtCrit2);
  f.txtComment = text(txtComment);
  // Adds one entry per subpopulation, counted from 0. A box that does not exist counts as unticked
  // rather than being skipped, which keeps the positions in step with the subpopulations.
  for (int i = 0; i < s_.SubpopulationCount; ++i) f.chkStandard.push_back(chkStandard[i] && chkStandard[i]->value() == 1);
  return f;
}

void frmChronic::checkstart(int report) {
  // One analysis at a time in the folder: the temporary report is written there and read
  // back when it is shown.
  const plat::FolderLockScope lock(s_.runLock, s_.ProgramFolder);
  // The lock lives until this function returns, so it also covers the display of the finished
  // report by the button handlers called below.
  if (!plat::RunLockTaken(lock, ui_, kChronicRunTitle)) return;
  // The qualified name is needed: inside the class, plain checkstart finds this member, which
  // hides the function of the same name in the namespace.
  RunCheckResult r = longrun40::checkstart(s_, ui_, runForm(), report);
  // Comes before the test of passed, because a failed check also says where the user should
  // continue. Focus::Unchanged leaves the focus alone.
  focusOn(r.focus);
  if (!r.passed) return;
  if (report == 1) {
    switch (WriteChronicReport(s_, ui_, r.ReportPath)) {
      // A report to be offered goes through the handler of the show button, so a fresh report and
      // the last one are displayed by the same code. A saved report only puts the focus on that
      // button.
      case ChronicReportOutcome::Offer: cmdPrintChronicAnalysis_Click(); break;
      case ChronicReportOutcome::Saved: cmdPrintChronicAnalysis->setFocus(); break;
      case ChronicReportOutcome::InvalidPath: txtRptFile->setFocus(); break;
      case ChronicReportOutcome::Stopped: break;
    }
  } else {
    switch (RunCommodityAnalysis(s_, ui_, r.ReportPath)) {
      case CommodityOutcome::Show: cmdCommodity_Click(); break;
      case CommodityOutcome::Saved: cmdCommodity->setFocus(); break;
      case CommodityOutcome::InvalidPath: txtRptFile->setFocus(); break;
      case CommodityOutcome::Stopped: break;
    }
  }
}

// ---- Box rules ----

void frmChronic::chkMOE1_Click() {
  // Unticking needs no action. Ticking NOEL excludes Q*, but leaves RfD and PAD as they are.
  if (chkMOE1->value() != 1) return;
  chkMOE3->setValue(0);
  txtMOE1->setFocus();
}

void frmChronic::chkMOE2_Click() {
  if (chkMOE2->value() == 1) {
    chkMOE3->setValue(0);
    txtMOE2->setFocus();
  } else {
    // PAD is used only together with RfD, so giving up RfD gives up PAD and its edit button as
    // well.
    chkMOE4->setValue(0);
    cmdPAD->hide();
  }
}

void frmChronic::chkMOE3_Click() {
  if (chkMOE3->value() != 1) return;
  // Q* stands alone: ticking it clears the other three endpoints. Their own handlers clear Q* in
  // turn, so the two groups are not used together.
  chkMOE1->setValue(0);
  chkMOE2->setValue(0);
  chkMOE4->setValue(0);
  cmdPAD->hide();
  txtMOE3->setFocus();
}

void frmChronic::chkMOE4_Click() {
  if (chkMOE4->value() == 1) {
    chkMOE3->setValue(0);
    // Ticking PAD brings RfD with it, the counterpart of chkMOE2_Click, which drops PAD when RfD
    // is unticked.
    chkMOE2->setValue(1);
    cmdPAD->show();
    cmdPAD->setFocus();
  } else {
    cmdPAD->hide();
  }
}

void frmChronic::chkComplete_Click() { updateCommodityState(); }

void frmChronic::chkCritical_Click() {
  updateCommodityState();
  // The critical values matter only to the critical analysis, while the complete analysis needs
  // just the subpopulations.
  setCriticalVisible(chkCritical->value() == 1);
}

// Unticking hides the name box but keeps its text, so ticking again brings the name back.
void frmChronic::chkSaveRpt_Click() {
  const bool on = chkSaveRpt->value() == 1;
  lblRptFile->setVisible(on);
  txtRptFile->setVisible(on);
  if (on) txtRptFile->setFocus();
}

void frmChronic::txtMOE_LostFocus(int which) {
  // A number other than 1 or 2 selects the third box.
  TextBox* box = which == 1 ? txtMOE1 : which == 2 ? txtMOE2 : txtMOE3;
  // A refused value sends the focus back to its box, so the user cannot move on before the text is
  // accepted.
  if (!CheckEndpointBox(ui_, which, plat::qt::fromQ(box->text()))) box->setFocus();
}

void frmChronic::txtRptFile_LostFocus() {
  if (!CheckReportNameBox(ui_, plat::qt::controlText(txtRptFile))) txtRptFile->setFocus();
}

void frmChronic::cmdClear_Click() {
  // Only the answer No leaves the form as it is. The residue file stays open in either case, as
  // the message tells the user.
  if (ui_.msg("Are you sure you want to clear this form? Note: Use File/Close to clear residue file name and "
              "information.",
              "Confirmation", plat::Buttons::YesNo, plat::Icon::Question) == plat::Answer::No)
    return;
  for (int i = 0; i < s_.SubpopulationCount; ++i)
    if (chkStandard[i]) chkStandard[i]->setValue(0);
  chkMOE1->setValue(0);
  chkMOE2->setValue(0);
  chkMOE3->setValue(0);
  for (TextBox* t : {txtMOE1, txtMOE2, txtMOE3, txtComment, txtRptFile}) t->setText("");
  chkSecondAdj->setValue(0);
  chkCritical->setValue(0);
  chkComplete->setValue(0);
  chkSaveRpt->setValue(0);
}

void frmChronic::cmdPAD_Click() {
  common::showPadWindow(ui_, s_.PadValues, s_.SubpopulationNames,
                        {"Chronic", "cmdClear", s_.PadFirstPopulation, s_.PadPopulationCount});
}

// ---- Reports ----

void frmChronic::cmdPrintChronicAnalysis_Click() { ShowLastReport(s_, ui_, *this, kKindChronic); }
void frmChronic::cmdCommodity_Click() { ShowLastReport(s_, ui_, *this, kKindCommodity); }
void frmChronic::ShowChronicReport() { SendReport(s_, ui_, *this, kKindChronic); }
void frmChronic::showCCCreport() { SendReport(s_, ui_, *this, kKindCommodity); }

void frmChronic::cmdPrintResFl_Click() {
  if (s_.ReportDestination != 2) {  // printfile prints the listing again without checks
    const RunCheckResult r = CheckListingRequest(s_, ui_, runForm());
    focusOn(r.focus);
    // focusOn has already moved to the box named by the check, so a refused request ends here
    // without a listing.
    if (!r.passed) return;
  }
  // The listing is handed over as a function, so SendReport decides when it is made. The controls
  // are read anew when that function runs, not at this point.
  SendReport(s_, ui_, *this, kKindListing,
             [this] { return ListChronicResidueFile(s_, ui_, runForm(), ProgramFile(s_, kListingTempFile)); });
}

void frmChronic::printfile() {
  // The qualified name reaches the namespace function instead of calling this member again. The
  // callback lets it start the residue listing through the button's handler.
  longrun40::printfile(s_, ui_, *this, [this] { cmdPrintResFl_Click(); });
}

// The dialog works on a copy of the output choice, and the state is updated from that copy once
// the dialog returns. The report kind is only passed in, not copied back.
void frmChronic::ShowChooser(const std::string& caption) {
  common::OutputChoice choice;
  choice.ReportDestination = s_.ReportDestination;
  choice.ReportKind = s_.ReportKind;
  choice.DiskFileName = s_.DiskFileName;
  auto diskFile = [this](common::OutputChoice& c) {
    // ChooseDiskFile works on the state, so the dialog's current choice is put there first.
    s_.ReportDestination = c.ReportDestination;
    s_.DiskFileName = c.DiskFileName;
    const bool accepted = ChooseDiskFile(s_, ui_);
    // The file name is copied back even after a refusal, but the destination only after
    // acceptance, so a refused file leaves the dialog's destination as it was.
    c.DiskFileName = s_.DiskFileName;
    if (accepted) c.ReportDestination = s_.ReportDestination;
    return accepted;
  };
  common::chooseOutput(choice, caption, diskFile, this);
  // Overwrites what the callback left in the state, so the dialog's final choice is the one that
  // counts.
  s_.ReportDestination = choice.ReportDestination;
  s_.DiskFileName = choice.DiskFileName;
}

void frmChronic::ShowViewer(const std::string& path, const std::string& caption) {
  ui_.showTextFile(path, caption, false);
}

void frmChronic::UnloadViewer() { ui_.unloadReportViewer(); }

void frmChronic::SetPrinterNote(bool visible) {
  lblPrinterMsg->setVisible(visible);
  // Yields only when the note appears, to let it be seen before the printing goes on.
  if (visible) ui_.yield();
}

}  // namespace longrun40
