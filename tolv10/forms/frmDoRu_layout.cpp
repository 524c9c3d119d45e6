// The analysis specification form built: its frames and controls in tab order (the left
// column's frames, then the population frames of the right column) and its handlers
// connected.  What the controls do is in frmDoRu.cpp, the buttons in frmDoRu_buttons.cpp.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"
#include "tolv10/core/runsetup/analysis_types.h"
#include "tolv10/core/runsetup/output_names.h"
#include "tolv10/forms/frmDoRu.h"
#include "tolv10/forms/tolv_app.h"

namespace tolv10 {

namespace {

using namespace plat::qt::builders;

// A frame with its background colour; its caption is bold, the controls in it are not.
QGroupBox* colouredFrame(const QString& name, const QString& caption, QWidget* parent, QColor colour) {
  QGroupBox* f = makeFrame(name, caption, parent);
  // Qt paints a child widget's Window colour only when auto-fill is on. Without this line the
  // palette set below would leave the frame looking like its surroundings.
  f->setAutoFillBackground(true);
  QPalette p = f->palette();
  p.setColor(QPalette::Window, colour);
  f->setPalette(p);
  // A font set on a parent passes down to its children in Qt, so the bold meant for the caption
  // reaches the controls too. The constructor takes it off them again with plainControls.
  QFont bold = f->font();
  bold.setBold(true);
  f->setFont(bold);
  return f;
}

// Gives every control inside the frame (not the frames nested in it) the normal font.
void plainControls(QGroupBox* frame, const QFont& normal) {
  // Only direct children are listed, so nested frames are entered by recursion. A nested frame's
  // own font, which draws its caption, is left alone; for FraRNG inside Frame6 the constructor
  // sets it separately. Layouts are children as well, but they are not widgets and fail both
  // casts.
  for (QObject* o : frame->children()) {
    if (auto* nested = qobject_cast<QGroupBox*>(o))
      plainControls(nested, normal);
    else if (auto* w = qobject_cast<QWidget*>(o))
      w->setFont(normal);
  }
}

// Adds an empty line of controls below those already in the frame. Once added, the line belongs to
// the column's layout, so callers keep the pointer only to fill it.
QHBoxLayout* row(QVBoxLayout* rows) {
  auto* h = new QHBoxLayout;
  h->setSpacing(4);
  rows->addLayout(h);
  return h;
}

// Building the layout on the frame installs it there. A Qt widget takes one layout, so this may be
// called once for each frame, and further lines come from row().
QVBoxLayout* rowsOf(QGroupBox* frame) {
  auto* v = new QVBoxLayout(frame);
  v->setContentsMargins(6, 2, 6, 4);
  v->setSpacing(2);
  return v;
}

// Made directly and not by one of the shared builders, so the object name has to be set here for
// the list to be found by name like the other controls.
plat::qt::DropDown* makeList(const QString& name, QWidget* parent) {
  auto* d = new plat::qt::DropDown(parent);
  d->setObjectName(name);
  return d;
}

// The fixed width keeps the box from taking up spare room in its line, as a plain makeTextBox box
// may do.
plat::qt::TextBox* narrowBox(const QString& name, QWidget* parent, int width) {
  auto* b = makeTextBox(name, parent);
  b->setFixedWidth(width);
  return b;
}

// A box for a short number: wide enough for six digits in its frame's (bold) font, so
// also in the plain one the controls get.
plat::qt::TextBox* numberBox(const QString& name, QWidget* parent) {
  // The width is measured from the parent's font, so the frame must already have its bold font
  // when the box is made; colouredFrame sees to that. With digits 8 pixels wide the box gets 6 * 8
  // + 12 = 60 pixels.
  return narrowBox(name, parent, parent->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
}

const QColor kPopulationColour(255, 192, 128);
const QColor kWhite(255, 255, 255);

// Sets a label off from the coloured frame or grey form behind it. The fill has to be switched on
// here as well, or the white would not be painted.
void whiteLabel(QLabel* l) {
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, kWhite);
  l->setPalette(p);
}

}  // namespace

// The steps build on each other: the builders create the controls, the fonts are then settled,
// keepOneLayout measures the result, and the handlers are connected last. Because of that last
// step nothing the builders set, such as the starting texts and ticks, can set off a handler while
// parts of the form do not exist yet.
frmDoRu::frmDoRu(TolvApp& app, QWidget* parent)
    : Form(parent), app_(app), calendarToggle_(app.frmCalendar, 7000, 500) {
  setObjectName("frmDoRu");
  setWindowTitle(" Tolvane Analysis Specification Form");
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(224, 224, 224));
  setPalette(p);

  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(6, 4, 6, 4);
  auto* bar = new QMenuBar(this);
  mnuExit = bar->addAction("E&xit to Main Menu");
  outer->setMenuBar(bar);

  auto* left = new QVBoxLayout;
  left->setSpacing(2);
  // The stretch factors 3 and 2 share spare width between the columns: of 100 pixels to spare,
  // about 60 go to the left one and 40 to the right, as long as the minimum sizes allow it.
  outer->addLayout(left, 3);
  auto* right = new QWidget(this);
  outer->addWidget(right, 2);

  // Built in tab order: the left column's frames from top to bottom, then the right column.
  buildGeneral();
  buildDietary();
  buildNonDietary();
  buildMonteCarlo();
  buildMoe();
  buildReports();
  for (QGroupBox* f : {Frame3, Frame4, Frame5, Frame6, Frame7, Frame8}) left->addWidget(f);
  left->addStretch();
  buildRightColumn(right);

  // Not bold set in so many words: a font that sets nothing takes the bold of the frame.
  QFont normal = font();
  normal.setBold(false);
  // The recursion in plainControls also reaches the options in FraRNG and the controls of the
  // population frames inside Frame1. What is left bold afterwards is the captions of the frames
  // themselves.
  for (QGroupBox* f : {Frame3, Frame4, Frame5, Frame6, Frame7, Frame8, Frame1}) plainControls(f, normal);
  QFont bold = normal;
  bold.setBold(true);
  // These nine frames lie inside Frame1, and plainControls passes over nested frames themselves,
  // so their caption font is set outright. Their controls are then made plain once more, since a
  // bold frame font passes down to any child that does not set its own weight.
  for (QGroupBox* f : {fraAge, fraSex, fraInfants, fraPregnant, fraRace, fraSeason, fraSeason2, fraRegion, fraRegion2})
    f->setFont(bold);
  for (QGroupBox* f : {fraAge, fraSex, fraInfants, fraPregnant, fraRace, fraSeason, fraSeason2, fraRegion, fraRegion2})
    plainControls(f, normal);
  // FraRNG is nested in Frame6, so its caption would otherwise take that frame's bold.
  FraRNG->setFont(normal);
  // Comes after the fonts because it reads size hints, and these change with the font: measured
  // earlier, the room set aside would be that of the bold text.
  keepOneLayout();
  connectHandlers();
  connectActionButtons();
}

// The first of the frame builders, which share one pattern: a coloured frame, a column of rows,
// controls added from left to right, and at the end the controls that start hidden. addStretch
// takes up spare width in a row, so what comes before it stays on the left and what comes after
// it, like chkbw, moves to the right edge.
void frmDoRu::buildGeneral() {
  Frame3 = colouredFrame("Frame3", "General", this, QColor(255, 224, 192));
  auto* rows = rowsOf(Frame3);
  auto* r0 = row(rows);
  lblAnalysis = addTo(r0, makeLabel("lblAnalysis", "Analysis name:", Frame3));
  txtAnalysis = addTo(r0, makeTextBox("txtAnalysis", Frame3));
  chkStatWts = addTo(r0, makeCheckBox("chkStatWts", "Use NHANES Stat Wghts?", Frame3));
  auto* rType = row(rows);
  lblType = addTo(rType, makeLabel("lblType", "Analysis Type:", Frame3));
  cmbType = addTo(rType, makeList("cmbType", Frame3));
  cmdCalendar = addTo(rType, makeButton("cmdCalendar", "&Show Calendar", Frame3));
  rType->addStretch();
  auto* r1 = row(rows);
  // The \"xxxx\" is a place holder. The caption depends on the analysis type, and the label starts
  // hidden. keepOneLayout makes room for the widest of the real captions.
  lblweek1 = addTo(r1, makeLabel("lblweek1", "xxxx", Frame3));
  txtWeek1 = addTo(r1, numberBox("txtWeek1", Frame3));
  lblweek2 = addTo(r1, makeLabel("lblweek2", "xxxx", Frame3));
  txtWeek2 = addTo(r1, numberBox("txtWeek2", Frame3));
  lblSlide = addTo(r1, makeLabel("lblSlide", "Number of combined weeks (1-13):", Frame3));
  txtSlide = addTo(r1, numberBox("txtSlide", Frame3));
  r1->addStretch();
  auto* r2 = row(rows);
  chkMaxFile = addTo(r2, makeCheckBox("chkMaxFile", "Save Max File?", Frame3));
  lblMaxFileName = addTo(r2, makeLabel("lblMaxFileName", "Filename (*.max):", Frame3));
  txtMaxFileName = addTo(r2, narrowBox("txtMaxFileName", Frame3, 120));
  r2->addStretch();
  chkbw = addTo(r2, makeCheckBox("chkbw", "Divide exposure  by body weight?", Frame3));
  // The same controls are listed in the first keepPlaceWhenHidden call of keepOneLayout. A control
  // added to this list belongs in that one too, or the frame will change its layout when the
  // control appears.
  hideAll({cmdCalendar, lblweek1, txtWeek1, lblweek2, txtWeek2, lblSlide, txtSlide, chkMaxFile, lblMaxFileName,
           txtMaxFileName},
          true);
}

// The three boxes that open up an input, chkDietary, chkAdvancedWater and chkDMF, stay visible
// from the start. The controls that go with them are hidden at the end and keep their room through
// the second list in keepOneLayout.
void frmDoRu::buildDietary() {
  Frame4 = colouredFrame("Frame4", "Dietary", this, QColor(192, 255, 255));
  auto* rows = rowsOf(Frame4);
  auto* r0 = row(rows);
  chkDietary = addTo(r0, makeCheckBox("chkDietary", "Include Dietary analysis?", Frame4));
  lblResFile = addTo(r0, makeLabel("lblResFile", "Dietary File:", Frame4));
  txtResFile = addTo(r0, makeTextBox("txtResFile", Frame4));
  lblResFile2 = addTo(r0, makeLabel("lblResFile2", "(d:\\path\\*.R10)", Frame4));
  auto* r1 = row(rows);
  chkUseSecond = addTo(r1, makeCheckBox("chkUseSecond", "Use 2nd Dietary Adj Factor?", Frame4));
  cmdShowDietaryFile = addTo(r1, makeButton("cmdShowDietaryFile", "Show Dietary File", Frame4));
  lblPotency = addTo(r1, makeLabel("lblPotency", "Dietary Residue Potency Factor:", Frame4));
  txtPotency = addTo(r1, narrowBox("txtPotency", Frame4, 60));
  // Set while no handler is connected, so the starting factor of 1 is not taken for an entry by
  // the user.
  txtPotency->setText("1");
  r1->addStretch();
  auto* r2 = row(rows);
  chkAdvancedWater = addTo(r2, makeCheckBox("chkAdvancedWater", "PRZM-EXAMS Water Res?", Frame4));
  cmdAdvancedWater = addTo(r2, makeButton("cmdAdvancedWater", "Set Up Water Analysis", Frame4));
  r2->addStretch();
  chkDrinkingWaterShared = addTo(r2, makeCheckBox("chkDrinkingWaterShared", "Drinking water from DMF?", Frame4));
  auto* r3 = row(rows);
  chkDMF = addTo(r3, makeCheckBox("chkDMF", "Use Dietary Matching File (DMF) for dietary intake?", Frame4));
  txtDMF = addTo(r3, makeTextBox("txtDMF", Frame4));
  auto* r4 = row(rows);
  lblDMFMessage = addTo(r4, makeLabel("lblDMFMessage", "Use of DMF requires substantially more analysis time.", Frame4));
  // In the Dietary frame this is the one label given a white ground, which makes the warning stand
  // out when it is shown.
  whiteLabel(lblDMFMessage);
  r4->addStretch();
  hideAll({lblResFile, lblResFile2, txtResFile, chkUseSecond, cmdShowDietaryFile, lblPotency, txtPotency,
           cmdAdvancedWater, txtDMF, lblDMFMessage, chkDrinkingWaterShared},
          true);
}

// Only chkNonDietary is visible when the form opens. The rest of the frame is hidden and has its
// own list in keepOneLayout, with the same six controls.
void frmDoRu::buildNonDietary() {
  Frame5 = colouredFrame("Frame5", "Non-dietary", this, QColor(192, 192, 255));
  auto* rows = rowsOf(Frame5);
  auto* r0 = row(rows);
  chkNonDietary = addTo(r0, makeCheckBox("chkNonDietary", "Include Non-Dietary Analysis?", Frame5));
  lblAGM = addTo(r0, makeLabel("lblAGM", "AGM file name:", Frame5));
  txtAGM = addTo(r0, makeTextBox("txtAGM", Frame5));
  lblAGM2 = addTo(r0, makeLabel("lblAGM2", "(d:\\path\\*.AGM)", Frame5));
  auto* r1 = row(rows);
  cmdShowAGM = addTo(r1, makeButton("cmdShowAGM", "Show AGM file", Frame5));
  lblApplicator = addTo(r1, makeLabel("lblApplicator", "Minimum applicator age (14-25 years)", Frame5));
  txtApplicatorAge = addTo(r1, numberBox("txtApplicatorAge", Frame5));
  r1->addStretch();
  hideAll({lblAGM, lblAGM2, txtAGM, cmdShowAGM, lblApplicator, txtApplicatorAge}, true);
}

void frmDoRu::buildMonteCarlo() {
  Frame6 = colouredFrame("Frame6", "Monte Carlo Analysis", this, QColor(255, 192, 192));
  auto* rows = rowsOf(Frame6);
  auto* r0 = row(rows);
  // The two boxes one over the other, the generator frame beside them.
  auto* boxes = new QGridLayout;
  boxes->setSpacing(2);
  r0->addLayout(boxes);
  lblIterations = makeLabel("lblIterations", "Iterations: (1-5000)", Frame6);
  txtNSIMS = narrowBox("txtNSIMS", Frame6, 60);
  lblSeed = makeLabel("lblSeed", "Seed: (0-1000)", Frame6);
  txtSeed = narrowBox("txtSeed", Frame6, 60);
  // Each label and its box share a grid row, so the two boxes line up under each other whatever
  // the lengths of their labels.
  addRow(boxes, 0, {lblIterations, txtNSIMS});
  addRow(boxes, 1, {lblSeed, txtSeed});
  // Both starting values lie within the ranges their labels give, 1-5000 for the iterations and
  // 0-1000 for the seed, so the form opens with usable numbers.
  txtNSIMS->setText("1");
  txtSeed->setText("1");
  FraRNG = addTo(r0, makeFrame("FraRNG", "Random Number Generator", Frame6));
  // The three generators in two rows, so that the frame stands beside the two boxes.
  auto* rng = new QGridLayout(FraRNG);
  rng->setContentsMargins(4, 0, 4, 2);
  rng->setSpacing(0);
  optRNGMS = makeOption("optRNGMS", "Builtin", FraRNG);
  optRNGMT = makeOption("optRNGMT", "Mersenne Twister w/o reinitialization", FraRNG);
  optRNGMT2 = makeOption("optRNGMT2", "Mers. Twister with reinitial", FraRNG);
  addRow(rng, 0, {optRNGMS, optRNGMT});
  // Placed in the second column, under optRNGMT. The cell under optRNGMS stays empty, so the two
  // Mersenne Twister options stand one over the other.
  rng->addWidget(optRNGMT2, 1, 1);
  r0->addStretch();
  // The generator cannot be chosen on the form: the built-in one stays.
  FraRNG->hide();
}

// The frame opens with a single amount: lblOral and txtMOEOral stay visible while the inhalation
// and dermal boxes start hidden.
void frmDoRu::buildMoe() {
  Frame7 = colouredFrame("Frame7", "Margin of Exposure Calculations:", this, QColor(255, 255, 192));
  auto* rows = rowsOf(Frame7);
  auto* r0 = row(rows);
  Label3 = addTo(r0, makeLabel("Label3", "Basis:", Frame7));
  cmbMOE = addTo(r0, makeList("cmbMOE", Frame7));
  lblMOEAmount = addTo(r0, makeLabel("lblMOEAmount", "Amount:", Frame7));
  lblOral = addTo(r0, makeLabel("lblOral", "Oral:", Frame7));
  txtMOEOral = addTo(r0, narrowBox("txtMOEOral", Frame7, 62));
  lblInhal = addTo(r0, makeLabel("lblInhal", "Inhalation:", Frame7));
  txtMOEInhal = addTo(r0, narrowBox("txtMOEInhal", Frame7, 62));
  lblDermal = addTo(r0, makeLabel("lblDermal", "Dermal:", Frame7));
  txtMOEDerm = addTo(r0, narrowBox("txtMOEDerm", Frame7, 62));
  lblMoe2 = addTo(r0, makeLabel("lblMoe2", "(mg/day)", Frame7));
  r0->addStretch();
  auto* r1 = row(rows);
  lblMaxExp = addTo(r1, makeLabel("lblMaxExp", "Estimate of    Max Exposure:", Frame7));
  cmbMaxExpOral = addTo(r1, makeList("cmbMaxExpOral", Frame7));
  cmbMaxExpInhal = addTo(r1, makeList("cmbMaxExpInhal", Frame7));
  cmbMaxExpDermal = addTo(r1, makeList("cmbMaxExpDermal", Frame7));
  lblMaxexp1 = addTo(r1, makeLabel("lblMaxexp1", "(mg/day)", Frame7));
  r1->addStretch();
  auto* r2 = row(rows);
  lblIncludeTot = addTo(r2, makeLabel("lblIncludeTot", "Include in total exposure calc:", Frame7));
  // The three boxes have no text of their own. They are told apart by position only, in the same
  // order as the amounts and the maximum exposures above: oral, inhalation, dermal. That order has
  // to stay the same in all three rows.
  chkIncludeOral = addTo(r2, makeCheckBox("chkIncludeOral", "", Frame7));
  chkIncludeInhal = addTo(r2, makeCheckBox("chkIncludeInhal", "", Frame7));
  chkIncludeDermal = addTo(r2, makeCheckBox("chkIncludeDermal", "", Frame7));
  r2->addStretch();
  chkSelfCal = addTo(r2, makeCheckBox("chkSelfCal", "Self-Calibrate Max Exposure", Frame7));
  // Ticked before they are hidden, so all three routes count as included while the user has no way
  // to see or change the boxes.
  for (auto* c : {chkIncludeOral, chkIncludeInhal, chkIncludeDermal}) c->setValue(1);
  hideAll({lblInhal, txtMOEInhal, lblDermal, txtMOEDerm, lblIncludeTot, chkIncludeOral, chkIncludeInhal,
           chkIncludeDermal},
          true);
}

// Must run after buildGeneral, buildDietary and buildNonDietary. The loop over the path boxes uses
// txtMaxFileName, txtResFile, txtDMF and txtAGM, which those three create; called earlier, it
// would work on pointers not yet set.
void frmDoRu::buildReports() {
  Frame8 = colouredFrame("Frame8", "Reports", this, QColor(255, 255, 128));
  auto* rows = rowsOf(Frame8);
  auto* r0 = row(rows);
  lblSPD = addTo(r0, makeLabel("lblSPD", "Write Report to:", Frame8));
  cmbSPD = addTo(r0, makeList("cmbSPD", Frame8));
  lblSPD2 = addTo(r0, makeLabel("lblSPD2", "Report Filename (*.txt):", Frame8));
  txtSPD = addTo(r0, narrowBox("txtSPD", Frame8, 140));
  r0->addStretch();
  chkCEC = addTo(r0, makeCheckBox("chkCEC", "CEC Analysis", Frame8));
  cmdCEC = addTo(r0, makeButton("cmdCEC", "Set UP CEC", Frame8));
  auto* r1 = row(rows);
  chkSavePlot = addTo(r1, makeCheckBox("chkSavePlot", "Save Plot File", Frame8));
  lblPlotFN = addTo(r1, makeLabel("lblPlotFN", "Plot Filename (*.plt):", Frame8));
  txtPlotFN = addTo(r1, narrowBox("txtPlotFN", Frame8, 140));
  r1->addStretch();
  auto* dump = row(rows);
  chkDataDump = addTo(dump, makeCheckBox("chkDataDump", "Data Dump", Frame8));
  lblDataDump = addTo(dump, makeLabel("lblDataDump", "DataDump Filename (*.txt):", Frame8));
  txtDataDump = addTo(dump, narrowBox("txtDataDump", Frame8, 140));
  // All the boxes for file names in the left column are marked in one place. A new one has to be
  // added here, and its builder has to have run before this line.
  for (TextBox* name : {txtMaxFileName, txtResFile, txtDMF, txtAGM, txtSPD, txtPlotFN, txtDataDump})
    plat::qt::setHoldsPath(*name);
  dump->addStretch();
  auto* r2 = row(rows);
  Label1 = addTo(r2, makeLabel("Label1", "Comment:", Frame8));
  // A plain Qt edit and not one of the form's TextBox controls, so its name, its handling of text
  // and its use of the Tab key are all set by hand below.
  txtComment = addTo(r2, new QPlainTextEdit(Frame8));
  txtComment->setObjectName("txtComment");
  plat::qt::keepEightBitText(*txtComment);
  // By default Tab types a tab character into a QPlainTextEdit. With this it moves on to the next
  // control, as it does in the other boxes.
  txtComment->setTabChangesFocus(true);
  // Room for two lines of text and 10 pixels more: with a line spacing of 16 that is 42 pixels. It
  // is measured in the frame's font, before the constructor makes the controls plain.
  txtComment->setFixedHeight(txtComment->fontMetrics().lineSpacing() * 2 + 10);
  hideAll({lblSPD2, txtSPD, lblPlotFN, txtPlotFN, cmdCEC, lblDataDump, txtDataDump}, true);
  // Unlike the controls just hidden, this box is visible but greyed. It cannot be ticked until it
  // is enabled, and its file name box is out of sight until then.
  chkDataDump->setEnabled(false);
}

void frmDoRu::buildRightColumn(QWidget* column) {
  auto* v = new QVBoxLayout(column);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(3);
  auto* grid = new QGridLayout;
  grid->setSpacing(2);
  v->addLayout(grid);
  // Created in the order in which they stand in the grid, row by row, because Qt takes the tab
  // order from the order of creation. A button moved in the grid should be moved in this list too.
  cmdRun = makeButton("cmdRun", "Start &Analysis", column);
  cmdreport = makeButton("cmdreport", "Show &Last Analysis ", column);
  cmdRDFsum = makeButton("cmdRDFsum", "Show Last &RDF Sum.", column);
  cmdCheck = makeButton("cmdCheck", "Print   &Check List", column);
  cmdClearForm = makeButton("cmdClearForm", "Clear &Form", column);
  cmdLastPlot = makeButton("cmdLastPlot", "Show Last &Plot File", column);
  cmdShowCEC = makeButton("cmdShowCEC", "Show Last CEC Report", column);
  cmdSaveRun = makeButton("cmdSaveRun", "Save Run Parameters", column);
  cmdRecallRun = makeButton("cmdRecallRun", "Recall Run Parameters", column);
  cmdShowCECRecs = makeButton("cmdShowCECRecs", "Show Last CEC Group Exposures ", column);
  cmdSingleInd = makeButton("cmdSingleInd", "Individual Exposure Calcs", column);
  cmdZenithcalc = makeButton("cmdZenithcalc", "Run Zenithcalc", column);
  cmdLastMax = makeButton("cmdLastMax", "Show Last Zenithcalc ", column);
  cmdPopSize = makeButton("cmdPopSize", "Compute Current Pop Size", column);
  // The grid has four columns. Start Analysis takes two of them, which leaves columns 2 and 3 for
  // the next two buttons; cmdPopSize fills the same two columns in the last row.
  grid->addWidget(cmdRun, 0, 0, 1, 2);
  grid->addWidget(cmdreport, 0, 2);
  grid->addWidget(cmdRDFsum, 0, 3);
  addRow(grid, 1, {cmdCheck, cmdClearForm, cmdLastPlot, cmdShowCEC});
  addRow(grid, 2, {cmdSaveRun, cmdRecallRun, cmdShowCECRecs, cmdSingleInd});
  addRow(grid, 3, {cmdZenithcalc, cmdLastMax});
  grid->addWidget(cmdPopSize, 3, 2, 1, 2);
  // Runs before Frame1 is put into the column, so it meets only the grid's buttons. Each gets nine
  // tenths of its font size, 8.1 points from 9, to help the longer captions fit into four columns.
  for (QPushButton* b : column->findChildren<QPushButton*>()) {
    QFont f = b->font();
    f.setPointSizeF(f.pointSizeF() * 0.9);
    b->setFont(f);
  }
  Label4 = addTo(v, makeLabel("Label4", "'Run Zenithcalc' works with Analysis Types 8 and 9 only.", column));
  whiteLabel(Label4);
  buildPopulation();
  // buildPopulation makes Frame1 as a child of the form. Here it passes to the column widget,
  // which owns it from now on, before it joins that widget's layout.
  Frame1->setParent(column);
  v->addWidget(Frame1);
  // Under the population frame the default-folder label, and the printer message over it.
  lbldefaultdir = makeLabel("lbldefaultdir", "", column);
  lbldefaultdir->setWordWrap(true);
  lbldefaultdir->setElidedInMiddle();  // a long working folder never widens the window
  plat::qt::setHoldsPath(*lbldefaultdir);
  whiteLabel(lbldefaultdir);
  // Its room: the sentence, the folder and the note on the set-up, a line each when the
  // folder is long.
  lbldefaultdir->setMinimumHeight(3 * lbldefaultdir->fontMetrics().lineSpacing() + 4);
  lblprintermsg = makeLabel("lblprintermsg",
                            "If printer error message is displayed with 'parameter is incorrect' the printer is "
                            "probably off line. Please correct and try again.  Ignore 'Report sent to printer' "
                            "message.           ",
                            column);
  lblprintermsg->setWordWrap(true);
  whiteLabel(lblprintermsg);
  lblprintermsg->hide();
  auto* bottom = new QGridLayout;
  bottom->addWidget(lbldefaultdir, 0, 0);
  // Both labels lie in the same cell. lblprintermsg was created later, so Qt stacks it on top, and
  // its white fill hides the folder text for as long as the message is shown. It is switched by
  // showPrinterLabel in frmDoRu_buttons.cpp.
  bottom->addWidget(lblprintermsg, 0, 0);
  v->addLayout(bottom);
  // Off from the start, in keeping with Label4: the button has a use for analysis types 8 and 9
  // only.
  cmdZenithcalc->setEnabled(false);
  v->addStretch();
}

// Builds the selection frames first and places them at the end, because tab order follows creation
// and not position. Seasons and regions each come as a pair: a frame with the choices and a frame
// with a note saying when they apply.
void frmDoRu::buildPopulation() {
  Frame1 = colouredFrame("Frame1", "Population Specifications", this, kPopulationColour);
  auto* grid = new QGridLayout(Frame1);
  grid->setContentsMargins(4, 2, 4, 4);
  grid->setSpacing(3);
  // A note frame gets no fill of its own, so the orange of Frame1 shows through; a selection frame
  // is filled with that same colour.
  auto sub = [&](const QString& name, const QString& caption, bool note) {
    QGroupBox* f = note ? makeFrame(name, caption, Frame1) : colouredFrame(name, caption, Frame1, kPopulationColour);
    return f;
  };
  // Installs a tight single-column layout on the frame. As with rowsOf, a frame may be passed once
  // only; the two note frames call it in passing because they hold nothing but one label.
  auto column = [](QGroupBox* f) {
    auto* v = new QVBoxLayout(f);
    v->setContentsMargins(4, 0, 4, 2);
    v->setSpacing(0);
    return v;
  };

  fraAge = sub("fraAge", "Age Group:", false);
  auto* age = column(fraAge);
  optInfants = addTo(age, makeOption("optInfants", "Infants <1yr", fraAge));
  optChildren1_2 = addTo(age, makeOption("optChildren1_2", "Children 1-2 yrs", fraAge));
  // Go by the captions here, not the member names: this group is 3-5 years and the next 6-12. Read
  // that way the first seven groups join without gap or overlap from infants to 50+, while Female
  // 13-49 cuts across the teens and the adults.
  optChildren3_6 = addTo(age, makeOption("optChildren3_6", "Children 3-5 yrs", fraAge));
  optchildren7_12 = addTo(age, makeOption("optchildren7_12", "Children 6-12 yrs", fraAge));
  optTeens = addTo(age, makeOption("optTeens", "Teens 13-19 yrs", fraAge));
  optAdults20_49 = addTo(age, makeOption("optAdults20_49", "Adults 20-49", fraAge));
  optAdults50 = addTo(age, makeOption("optAdults50", "Adults 50+", fraAge));
  optFemale13_49 = addTo(age, makeOption("optFemale13_49", "Female 13-49", fraAge));
  optOther = addTo(age, makeOption("optOther", "Other (0-100)", fraAge));
  auto* other = new QHBoxLayout;
  age->addLayout(other);
  txtOtherYear1 = addTo(other, numberBox("txtOtherYear1", fraAge));
  lblOtherYearto = addTo(other, makeLabel("lblOtherYearto", "to", fraAge));
  txtOtherYear2 = addTo(other, numberBox("txtOtherYear2", fraAge));
  lblOtherYear2 = addTo(other, makeLabel("lblOtherYear2", "years", fraAge));
  other->addStretch();
  hideAll({txtOtherYear1, lblOtherYearto, txtOtherYear2, lblOtherYear2}, true);
  // These two boxes are both hidden and disabled, so whoever shows them must also enable them
  // before a year can be typed.
  txtOtherYear1->setEnabled(false);
  txtOtherYear2->setEnabled(false);

  fraSex = sub("fraSex", "Sex:", false);
  auto* sex = column(fraSex);
  optMF = addTo(sex, makeOption("optMF", "Both Sexes", fraSex));
  optMale = addTo(sex, makeOption("optMale", "Male only", fraSex));
  optFemale = addTo(sex, makeOption("optFemale", "Female only", fraSex));

  fraRace = sub("fraRace", "Race:", false);
  auto* race = column(fraRace);
  chkRaceAll = addTo(race, makeCheckBox("chkRaceAll", "All", fraRace));
  chkRaceHisp = addTo(race, makeCheckBox("chkRaceHisp", "Hispanic", fraRace));
  chkRaceWhite = addTo(race, makeCheckBox("chkRaceWhite", "Non-Hisp White", fraRace));
  chkRaceBlack = addTo(race, makeCheckBox("chkRaceBlack", "Non-Hisp Black", fraRace));
  chkRaceOther = addTo(race, makeCheckBox("chkRaceOther", "Other", fraRace));

  fraSeason = sub("fraSeason", "Season:", false);
  auto* season = column(fraSeason);
  chkSeasonAll = addTo(season, makeCheckBox("chkSeasonAll", "All Year", fraSeason));
  chkSpring = addTo(season, makeCheckBox("chkSpring", "Spring", fraSeason));
  chkSummer = addTo(season, makeCheckBox("chkSummer", "Summer", fraSeason));
  chkFall = addTo(season, makeCheckBox("chkFall", "Fall", fraSeason));
  chkWinter = addTo(season, makeCheckBox("chkWinter", "Winter", fraSeason));
  Label5 = addTo(season, makeLabel("Label5", "Select only one", fraSeason));
  fraSeason2 = sub("fraSeason2", "Season", true);
  lblSeasonNote = addTo(column(fraSeason2),
                        makeLabel("lblSeasonNote",
                                  "Season parameters are only used with non-dietary analysis (single-day exposure, "
                                  "random day)",
                                  fraSeason2));
  lblSeasonNote->setWordWrap(true);

  fraRegion = sub("fraRegion", "Region:", false);
  auto* region = column(fraRegion);
  // The position in this table is the index of the box in chkRegion: 0 is the whole country and 1
  // to 9 are the single regions. Reordering the strings would change what each index stands for.
  const char* regions[] = {"All U.S.",           "New England",        "Middle Atlantic", "East North Central",
                           "West North Central", "South Atlantic",     "East South Central",
                           "West South Central", "Mountain",           "Pacific"};
  // All ten boxes are given the same object name, so the index is what tells them apart. The upper
  // limit 9 goes with the ten strings above; a longer table needs a higher limit.
  for (int i = 0; i <= 9; ++i) chkRegion.add(i, addTo(region, makeCheckBox("chkRegion", regions[i], fraRegion)));
  fraRegion2 = sub("fraRegion2", "Region", true);
  lblRegionNote = addTo(column(fraRegion2), makeLabel("lblRegionNote",
                                                      "Region parameters are only used with non-dietary analysis ",
                                                      fraRegion2));
  lblRegionNote->setWordWrap(true);

  fraInfants = sub("fraInfants", "Infant Status:", false);
  auto* infants = column(fraInfants);
  optAllInfants = addTo(infants, makeOption("optAllInfants", "Nursing + NonN", fraInfants));
  optNursing = addTo(infants, makeOption("optNursing", "Nursing only", fraInfants));
  optNonNursing = addTo(infants, makeOption("optNonNursing", "Non-nursing only", fraInfants));

  fraPregnant = sub("fraPregnant", "Preg\\Lactating (females 13-49 only) ", false);
  auto* preg = new QGridLayout(fraPregnant);
  preg->setContentsMargins(4, 0, 4, 2);
  preg->setSpacing(0);
  optAllFemales = makeOption("optAllFemales", "All ", fraPregnant);
  optNotPregLac = makeOption("optNotPregLac", "Not Preg/Lac", fraPregnant);
  optPregnant = makeOption("optPregnant", "Pregnant", fraPregnant);
  optLactating = makeOption("optLactating", "Lactating", fraPregnant);
  // Created as All, Not Preg/Lac, Pregnant, Lactating but laid out in two columns, so the creation
  // order runs down the first column and then down the second.
  addRow(preg, 0, {optAllFemales, optPregnant});
  addRow(preg, 1, {optNotPregLac, optLactating});

  // Three columns: the age groups; the sexes, races and infant status; the seasons and the
  // regions, each selection frame sharing its place with its note frame.  The pregnancy
  // frame stands under the first two.
  auto* middleColumn = new QVBoxLayout;
  auto* rightColumn = new QVBoxLayout;
  grid->addWidget(fraAge, 0, 0, Qt::AlignTop);
  grid->addLayout(middleColumn, 0, 1);
  // Spans rows 0 and 1, so the seasons and regions run down beside both the age groups and the
  // pregnancy frame, which itself spans columns 0 and 1.
  grid->addLayout(rightColumn, 0, 2, 2, 1);
  grid->addWidget(fraPregnant, 1, 0, 1, 2, Qt::AlignTop);
  // Row 2 holds nothing. Giving it the stretch sends spare height below the frames instead of
  // spreading them apart.
  grid->setRowStretch(2, 1);
  addAll(middleColumn, {fraSex, fraRace, fraInfants});
  middleColumn->addStretch();
  auto* seasonPlace = new QGridLayout;
  seasonPlace->addWidget(fraSeason, 0, 0);
  seasonPlace->addWidget(fraSeason2, 0, 0);
  auto* regionPlace = new QGridLayout;
  regionPlace->addWidget(fraRegion, 0, 0);
  regionPlace->addWidget(fraRegion2, 0, 0);
  rightColumn->addLayout(seasonPlace);
  rightColumn->addLayout(regionPlace);
  rightColumn->addStretch();
  // Hides the choices and leaves the notes: in each shared cell the note frame is the one seen
  // when the form opens. Whoever shows fraSeason or fraRegion has to hide its partner, or the two
  // lie over each other.
  hideAll({fraSeason, fraRegion, fraPregnant}, true);
}

void frmDoRu::keepOneLayout() {
  // Everything that comes and goes with the analysis type, the inputs and outputs ticked,
  // the population chosen or a report printing keeps its room while hidden: the window has
  // one size from its opening to its fullest state and back, and its controls stay where
  // they are.
  keepPlaceWhenHidden({cmdCalendar, lblweek1, txtWeek1, lblweek2, txtWeek2, lblSlide, txtSlide, chkMaxFile,
                       lblMaxFileName, txtMaxFileName});
  keepPlaceWhenHidden({lblResFile, lblResFile2, txtResFile, chkUseSecond, cmdShowDietaryFile, lblPotency, txtPotency,
                       cmdAdvancedWater, txtDMF, lblDMFMessage, chkDrinkingWaterShared});
  keepPlaceWhenHidden({lblAGM, lblAGM2, txtAGM, cmdShowAGM, lblApplicator, txtApplicatorAge});
  keepPlaceWhenHidden({FraRNG});  // hidden for good, in the room the frame was given
  // The whole row for the maximum exposure is kept here, though buildMoe leaves it visible.
  // Without this, hiding it would let the row below move up.
  keepPlaceWhenHidden({lblInhal, txtMOEInhal, lblDermal, txtMOEDerm, lblIncludeTot, chkIncludeOral, chkIncludeInhal,
                       chkIncludeDermal, lblMaxExp, cmbMaxExpOral, cmbMaxExpInhal, cmbMaxExpDermal, lblMaxexp1});
  keepPlaceWhenHidden({lblSPD2, txtSPD, lblPlotFN, txtPlotFN, chkCEC, cmdCEC, lblDataDump, txtDataDump});
  keepPlaceWhenHidden({txtOtherYear1, lblOtherYearto, txtOtherYear2, lblOtherYear2, fraInfants, fraPregnant, fraSeason,
                       fraSeason2, fraRegion, fraRegion2, lbldefaultdir, lblprintermsg});
  // The captions each analysis type gives: the widest sets the room.
  QStringList week1, week2, slide, savePlot, plotFileName;
  // Asks for the layout of each of the ten analysis types in turn, so room is made for captions
  // the user may not have met yet. An eleventh type would need the limit raised, or a longer
  // caption of its own could still widen the form.
  for (int type = 1; type <= 10; ++type) {
    const AnalysisTypeLayout& l = AnalysisTypeLayoutOf(type);
    // Writing the first entry as std::pair fixes the type for the braced entries after it. A null
    // caption means the type gives none for that control, and it is left out of the measuring.
    for (auto [list, caption] : {std::pair{&week1, l.week1}, {&week2, l.week2}, {&slide, l.slide},
                                 {&savePlot, l.savePlot}, {&plotFileName, l.plotFileName}})
      if (caption) list->append(QString::fromLatin1(caption));
  }
  // The note frames wrap their notes in the width of the frames whose place they share.
  const int selection = std::max(fraSeason->minimumSizeHint().width(), fraRegion->minimumSizeHint().width());
  for (QGroupBox* f : {fraSeason, fraSeason2, fraRegion, fraRegion2}) f->setMaximumWidth(selection);
  roomForCaptions(lblweek1, week1);
  roomForCaptions(lblweek2, week2);
  roomForCaptions(lblSlide, slide);
  roomForCaptions(chkSavePlot, savePlot);
  roomForCaptions(lblPlotFN, plotFileName);
  // The units do not come from the analysis type layouts, so their two forms are written out here.
  // Both labels open with the shorter one, \"(mg/day)\", and need the room of the longer.
  for (Label* units : {lblMoe2, lblMaxexp1}) roomForCaptions(units, {"(mg/kg- BodyWt/day)", "(mg/day)"});
}

// Called once, from the constructor, when all controls exist. A second call would connect
// everything again and run each handler twice for one event.
void frmDoRu::connectHandlers() {
  using plat::qt::CheckBox;
  using plat::qt::OptionButton;
  connect(mnuExit, &QAction::triggered, this, &frmDoRu::mnuExit_Click);
  connect(cmdClearForm, &QPushButton::clicked, this, &frmDoRu::cmdClearForm_Click);
  connect(cmbType, &DropDown::Click, this, &frmDoRu::cmbType_Click);
  const std::pair<OptionButton*, void (frmDoRu::*)()> options[] = {
      {optInfants, &frmDoRu::optInfants_Click},         {optChildren1_2, &frmDoRu::optChildren1_2_Click},
      {optChildren3_6, &frmDoRu::optChildren3_6_Click}, {optchildren7_12, &frmDoRu::optchildren7_12_Click},
      {optTeens, &frmDoRu::optTeens_Click},             {optAdults20_49, &frmDoRu::optAdults20_49_Click},
      {optAdults50, &frmDoRu::optAdults50_Click},       {optFemale13_49, &frmDoRu::optFemale13_49_Click},
      {optOther, &frmDoRu::optOther_Click},             {optFemale, &frmDoRu::optFemale_Click},
      {optMale, &frmDoRu::optMale_Click},               {optMF, &frmDoRu::optMF_Click}};
  for (const auto& [button, handler] : options) connect(button, &OptionButton::Click, this, handler);
  connect(txtOtherYear1, &TextBox::LostFocus, this, &frmDoRu::txtOtherYear1_LostFocus);
  // Key 13 is Enter. It runs the same check as leaving the box, but the focus stays, so the check
  // runs again when the user moves on; a handler used this way has to give the same result the
  // second time. The seed, iteration and AGM boxes work alike.
  connect(txtOtherYear1, &TextBox::KeyPress, this, [this](int& key) {
    if (key == 13) txtOtherYear1_LostFocus();
  });
  connect(chkRaceAll, &CheckBox::Click, this, &frmDoRu::chkRaceAll_Click);
  // The four single races share one handler that is told which box was clicked, while \"All\" has
  // its own. The pointer is captured by value, as the loop variable is gone by the time a click
  // arrives.
  for (CheckBox* box : {chkRaceHisp, chkRaceWhite, chkRaceBlack, chkRaceOther})
    connect(box, &CheckBox::Click, this, [this, box] { raceBox_Click(box); });
  // Here \"All Year\" goes through the same handler as the single seasons, so seasonBox_Click has
  // to tell it apart by the pointer it receives.
  for (CheckBox* box : {chkSeasonAll, chkSpring, chkSummer, chkFall, chkWinter})
    connect(box, &CheckBox::Click, this, [this, box] { seasonBox_Click(box); });
  // One connection serves all ten region boxes: the signal comes from the control array, not from
  // the single boxes. chkRegion is a member object and not a pointer, hence the address.
  connect(&chkRegion, &plat::qt::ControlArrayBase::Click, this, &frmDoRu::chkRegion_Click);
  connect(txtNSIMS, &TextBox::LostFocus, this, &frmDoRu::txtNSIMS_LostFocus);
  connect(txtNSIMS, &TextBox::KeyPress, this, [this](int& key) {
    if (key == 13) txtNSIMS_LostFocus();
  });
  connect(txtSeed, &TextBox::LostFocus, this, &frmDoRu::txtSeed_LostFocus);
  connect(txtSeed, &TextBox::KeyPress, this, [this](int& key) {
    if (key == 13) txtSeed_LostFocus();
  });
  connect(chkDietary, &CheckBox::Click, this, &frmDoRu::chkDietary_Click);
  connect(chkNonDietary, &CheckBox::Click, this, &frmDoRu::chkNonDietary_Click);
  connect(chkDMF, &CheckBox::Click, this, &frmDoRu::chkDMF_Click);
  connect(chkAdvancedWater, &CheckBox::Click, this, &frmDoRu::chkAdvancedWater_Click);
  connect(cmdAdvancedWater, &QPushButton::clicked, this, &frmDoRu::cmdAdvancedWater_Click);
  connect(txtDMF, &TextBox::LostFocus, this, &frmDoRu::txtDMF_LostFocus);
  connect(txtAGM, &TextBox::Change, this, &frmDoRu::txtAGM_Change);
  connect(txtAGM, &TextBox::GotFocus, this, &frmDoRu::txtAGM_GotFocus);
  connect(txtAGM, &TextBox::LostFocus, this, &frmDoRu::txtAGM_LostFocus);
  connect(txtAGM, &TextBox::KeyPress, this, [this](int& key) {
    if (key == 13) txtAGM_LostFocus();
  });
  connect(cmdShowDietaryFile, &QPushButton::clicked, this, &frmDoRu::cmdShowDietaryFile_Click);
  connect(cmdCEC, &QPushButton::clicked, this, &frmDoRu::cmdCEC_Click);
  connect(chkbw, &CheckBox::Click, this, &frmDoRu::chkbw_Click);
  connect(chkSelfCal, &CheckBox::Click, this, &frmDoRu::chkSelfCal_Click);
  connect(chkCEC, &CheckBox::Click, this, &frmDoRu::chkCEC_Click);
  connect(cmbSPD, &DropDown::Click, this, &frmDoRu::cmbSPD_Click);
  connect(chkDataDump, &CheckBox::Click, this, &frmDoRu::chkDataDump_Click);
  connect(chkMaxFile, &CheckBox::Click, this, &frmDoRu::chkMaxFile_Click);
  connect(chkSavePlot, &CheckBox::Click, this, &frmDoRu::chkSavePlot_Click);
  // The four output name boxes share one check. The second value tells CheckOutputFileName which
  // kind of file the name is for.
  const std::pair<TextBox*, OutputNameBox> names[] = {{txtSPD, OutputNameBox::Report},
                                                      {txtDataDump, OutputNameBox::DataDump},
                                                      {txtMaxFileName, OutputNameBox::MaxFile},
                                                      {txtPlotFN, OutputNameBox::PlotFile}};
  for (const auto& [box, kind] : names) {
    // Box and kind are copied into the lambda by name because they are structured bindings of the
    // loop and do not outlive it. The analysis type and working folder are not copied: they are
    // read through the form at each check, so a name is judged by the type chosen at that moment.
    const auto check = [this, box = box, kind = kind] {
      const OutputNameCheck r = CheckOutputFileName(kind, plat::qt::controlText(box), app_.state.run.g_AnalysisType,
                                                    app_.state.setup.g_WorkingFolder);
      // A refused name stays in the box as typed, and the focus goes back to it so that the user
      // can correct it. The early return keeps the result's text from being written.
      if (r.refused) {
        app_.ui.msg(r.message, r.title, plat::Buttons::OK, plat::Icon::Information);
        box->setFocus();
        return;
      }
      // An accepted name can come back in another form than it was typed. The box is written only
      // if the two differ, so a name that is already right causes no change in the box.
      if (plat::qt::controlText(box) != r.text) plat::qt::setControlText(box, r.text);
    };
    connect(box, &TextBox::LostFocus, this, check);
    connect(box, &TextBox::KeyPress, this, [check](int& key) {
      if (key == 13) check();
    });
  }
}

}  // namespace tolv10
