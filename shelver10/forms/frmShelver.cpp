/*
 * Shows the library as a grid with an entry panel for one record and passes clicks and keys to the
 * LibraryManager, which carries out the commands. The manager leaves captions, flags and check
 * marks in form, and refresh copies them to the controls, so the menu handlers call refresh after
 * a command unless the window is going. A grid click fills the panel, the panel's change handlers
 * raise RecordChanged, and Enter reads the panel back to store it. displaying_ must be set while
 * the program fills the panel, or the filling would count as an edit.
 */
#include "shelver10/forms/frmShelver.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "platform/core/numforms.h"
#include "platform/core/text.h"
#include "platform/qt/cell_editor.h"
#include "platform/qt/controls.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"
#include "shelver10/core/panel_layout.h"
#include "shelver10/core/record_entry.h"

namespace shelver10 {

using namespace plat::qt::builders;
using plat::qt::FlexGrid;
using plat::qt::toQ;
using plat::qt::fromQ;
using plat::qt::twips;

namespace {

const QColor kLightYellow(255, 255, 192);
const QColor kPanelColour(192, 255, 255);
const QColor kSelectionColour(192, 255, 255);

// Puts a control at its place inside the entry panel (twips).
template <class W>
W* place(W* w, int left, int top, int width, int height) {
  // Places are kept in twips and turned into pixels here, so the numbers of the panel can be
  // compared with each other whatever the screen.
  w->setGeometry(twips(left), twips(top), twips(width), twips(height));
  return w;
}

void setBackground(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
  // A child widget does not paint its own Window colour by default, so without this the palette
  // change would not show.
  w->setAutoFillBackground(true);
}

// The whole number a record-number cell stands for.
int cellRecord(const std::string& text, bool nonNumericIsOne) {
  // Text that is no number gives 1 or its rounded leading value, as the profile asks. A number is
  // rounded half to even, so "2.5" gives 2 and "3.5" gives 4; one at or beyond a million either
  // way gives 0, which keeps the cast to int in range. Callers still have to test the result
  // against 1..kMaxRecords.
  if (!plat::isNumeric(text)) return nonNumericIsOne ? 1 : static_cast<int>(plat::roundHalfEven(plat::val(text)));
  const double v = plat::val(text);
  return v > -1e6 && v < 1e6 ? static_cast<int>(plat::roundHalfEven(v)) : 0;
}

}  // namespace

// The manager receives this window and form before the controls exist; they are built in the body,
// and the grids are filled only in Form_Load. The two small windows are given as functions that
// create them, so neither is built here.
frmShelver::frmShelver(ShelverState& s, plat::Ui& ui, QWidget* parent)
    : plat::qt::Form(parent),
      standBy([this] { return new frmStandBy(this); }),
      doc([this] { return new frmDoc(this); }),
      manager(s, form, ui, *this),
      s_(s),
      ui_(ui) {
  setObjectName("frmShelver");
  QFont small = font();
  small.setPointSize(8);
  setFont(small);
  setBackground(this, kLightYellow);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->setSpacing(4);
  menuBar = new QMenuBar(this);
  menuBar->setObjectName("menuBar");
  layout->setMenuBar(menuBar);
  buildMenus();

  auto* top = new QHBoxLayout;
  lblFileType = addTo(top, makeLabel("lblFileType", "Library Type:", this));
  lblFileType2 = addTo(top, makeLabel("lblFileType2", "", this));
  lblFileType2->setMinimumWidth(twips(1800));
  lblCurrentFile = addTo(top, makeLabel("lblCurrentFile", "Current Library File Name:", this));
  lblCFName = addTo(top, makeLabel("lblCFName", "No File Open", this));
  setBackground(lblCFName, QColor(224, 224, 224));
  lblCFName->setMinimumWidth(twips(5200));
  lblCFName->setElidedInMiddle();  // a long library path never widens the window
  plat::qt::setHoldsPath(*lblCFName);
  top->addStretch(1);
  cmdXAll = addTo(top, makeButton("cmdXAll", "X On All", this));
  cmdXOff = addTo(top, makeButton("cmdXOff", "X Off All", this));
  // Both buttons stay off until refresh copies xButtonsEnabled from form.
  cmdXAll->setEnabled(false);
  cmdXOff->setEnabled(false);
  layout->addLayout(top);

  grdLib = new FlexGrid(this);
  grdLib->setObjectName("grdLib");
  grdLib->setMinimumSize(twips(11775), twips(3615));
  layout->addWidget(grdLib, 1);
  connect(grdLib, &FlexGrid::Click, this, [this] { grdLib_Click(); });
  connect(grdLib, &FlexGrid::DblClick, this, [this] { grdLib_DblClick(); });

  // Has to come before the minimum height is set below, which reads the panel's height.
  buildEntryPanel();
  layout->addWidget(fraDataEntry);

  auto* bottom = new QHBoxLayout;
  buildQuickFind();
  bottom->addWidget(fraQuickFind);
  fraHighestRec = addTo(bottom, makeFrame("fraHighestRec", "", this));
  auto* highest = new QHBoxLayout(fraHighestRec);
  Label2 = addTo(highest, makeLabel("Label2", "Highest Record =", fraHighestRec));
  lblHighestRec = addTo(highest, makeLabel("lblHighestRec", "0", fraHighestRec));
  bottom->addStretch(1);
  cmdQuickSave = addTo(bottom, makeButton("cmdQuickSave", "&Quick Save/Exit", this));
  cmdQuickSave->hide();
  connect(cmdQuickSave, &QPushButton::clicked, this, [this] { cmdQuickSave_Click(); });
  layout->addLayout(bottom);
  buildSubsetFrame();
  // The window keeps room for the entry panel under the grid from the start: a record's
  // panel takes it from the grid, so the window neither grows when the panel shows nor
  // keeps an empty band when it hides, and the frames under it stay where they are.
  setMinimumHeight(minimumSizeHint().height() + fraDataEntry->minimumHeight() + layout->spacing());

  // C&ancel is the window's Escape button; in the cumulative grid's box Escape ends the
  // cell's editing instead.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // The shortcut can take Escape before the focused box sees it, so the key is handed to the cell
  // editor as code 27. Otherwise it acts as Cancel, and only while that button shows: with the
  // panel hidden the button is not visible either, and Escape does nothing.
  connect(escape, &QShortcut::activated, this, [this] {
    if (QApplication::focusWidget() == txtEditCum) {
      plat::qt::HandleCellEditorKey(*grdCumDist, *txtEditCum, 27, 0);
      return;
    }
    if (cmdCancel->isVisible() && cmdCancel->isEnabled()) cmdCancel_Click();
  });
}

frmShelver::~frmShelver() = default;

void frmShelver::buildEntryPanel() {
  fraDataEntry = makeFrame("fraDataEntry", "", this);
  // Fixing the size also sets the minimum height, which the constructor reads to reserve the
  // panel's room while it is hidden.
  fraDataEntry->setFixedSize(twips(11775), twips(3675));
  setBackground(fraDataEntry, kPanelColour);
  QWidget* p = fraDataEntry;

  // From here the controls stand at fixed places in the panel. The first three caption and box
  // rows are 360 twips apart (1080, 1440, 1800), and cmbDistType_Click computes the captions'
  // places from the same numbers, so a change here needs one there too.
  lblDistType = place(makeLabel("lblDistType", "Distribution Type:", p), 240, 300, 1650, 300);
  cmbDistType = place(new plat::qt::DropDown(p), 1920, 270, 3300, 330);
  cmbDistType->setObjectName("cmbDistType");
  Label3 = place(makeLabel("Label3", "Parameter:", p), 240, 720, 1650, 300);
  lblParam1 = place(makeLabel("lblParam1", "xxx", p), 240, 1080, 1650, 315);
  txtParam1 = place(makeTextBox("txtParam1", p), 1920, 1080, 1000, 315);
  plat::qt::setHoldsPath(*txtParam1);  // a number, or the file of an RDF or library record
  lblParam2 = place(makeLabel("lblParam2", "xxx", p), 240, 1440, 1650, 315);
  txtParam2 = place(makeTextBox("txtParam2", p), 1920, 1440, 1000, 315);
  lblParam3 = place(makeLabel("lblParam3", "xxx", p), 240, 1800, 1650, 315);
  txtParam3 = place(makeTextBox("txtParam3", p), 1920, 1800, 1000, 315);
  lblOptional = place(makeLabel("lblOptional", "(Optional)", p), 3000, 1800, 1000, 315);
  lblArithmeticMsg = place(makeLabel("lblArithmeticMsg", "* Use arithmetic mean and standard deviation", p), 240,
                           2200, 2900, 500);
  lblIndConstMsg = place(
      makeLabel("lblIndConstMsg", "* Must be valid \"*.SCN\", \"*.MCN\", \"*.SRS\" or \"*.MRS\" file.", p), 240, 2200,
      2900, 500);
  for (plat::qt::Label* l : {lblParam1, lblParam2, lblParam3, lblArithmeticMsg, lblIndConstMsg}) l->setWordWrap(true);
  hideAll({lblOptional, lblArithmeticMsg, lblIndConstMsg}, true);
  cmdShowRDF = place(makeButton("cmdShowRDF", "Show Available CDFs", p), 240, 3000, 2700, 400);
  cmdShowRDF->setEnabled(false);

  lblCumDist = place(makeLabel("lblCumDist", "Cumulative Distribution (2-20 pairs)", p), 3150, 720, 3100, 300);
  grdCumDist = place(new FlexGrid(p), 3150, 1020, 3150, 2500);
  grdCumDist->setObjectName("grdCumDist");
  txtEditCum = makeTextBox("txtEditCum", p);
  txtEditCum->hide();
  hideAll({lblCumDist, grdCumDist}, true);

  lblDocSF = place(makeLabel("lblDocSF", "Description: ", p), 6450, 300, 1100, 300);
  txtDocSF = place(makeTextBox("txtDocSF", p), 7550, 270, 2600, 330);
  lblGroupCode = place(makeLabel("lblGroupCode", "Group Code:", p), 6450, 720, 1100, 300);
  txtGroupCode = place(makeTextBox("txtGroupCode", p), 7550, 690, 750, 330);
  lblSourceCode = place(makeLabel("lblSourceCode", "Source Code:", p), 8350, 720, 1150, 300);
  txtSourceCode = place(makeTextBox("txtSourceCode", p), 9500, 690, 780, 330);
  lblDocLF = place(makeLabel("lblDocLF", "Documentation:", p), 6450, 1080, 1500, 300);
  rtbDocLF = place(new QPlainTextEdit(p), 6450, 1380, 3700, 2150);
  rtbDocLF->setObjectName("rtbDocLF");
  plat::qt::keepEightBitText(*rtbDocLF);

  cmdEnter = place(makeButton("cmdEnter", "&Enter", p), 10300, 300, 1300, 400);
  cmdCancel = place(makeButton("cmdCancel", "C&ancel", p), 10300, 750, 1300, 400);
  cmdDelete = place(makeButton("cmdDelete", "&Delete", p), 10300, 1200, 1300, 400);
  cmdCopy = place(makeButton("cmdCopy", "Cop&y to...", p), 10300, 1650, 1300, 400);
  cmdMove = place(makeButton("cmdMove", "&Move to...", p), 10300, 2100, 1300, 400);
  cmdShowRecursive = place(makeButton("cmdShowRecursive", "Mark &Refs", p), 10300, 2550, 1300, 400);
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
  connect(cmdCopy, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
  connect(cmdMove, &QPushButton::clicked, this, [this] { cmdMove_Click(); });
  connect(cmdShowRecursive, &QPushButton::clicked, this, [this] { cmdShowRecursive_Click(); });
  connect(cmdShowRDF, &QPushButton::clicked, this, [this] { cmdShowRDF_Click(); });
  // Wired only once all its controls exist, since wireEntryPanel connects every box and the
  // cumulative grid.
  fraDataEntry->hide();
  wireEntryPanel();
}

void frmShelver::wireEntryPanel() {
  connect(cmbDistType, &plat::qt::DropDown::Click, this, [this] { cmbDistType_Click(); });
  connect(cmbDistType, &plat::qt::DropDown::LostFocus, this, [this] { cmbDistType_LostFocus(); });
  // A change in any of these boxes goes to markChanged. The description has a handler of its own
  // because it also limits the length.
  for (plat::qt::TextBox* b : {txtParam1, txtParam2, txtParam3, txtGroupCode, txtSourceCode})
    connect(b, &plat::qt::TextBox::Change, this, [this] { markChanged(); });
  connect(txtDocSF, &plat::qt::TextBox::Change, this, [this] { txtDocSF_Change(); });
  // QPlainTextEdit sends textChanged for text set by the program as well, so it is displaying_ in
  // markChanged that tells a shown record from a typed change.
  connect(rtbDocLF, &QPlainTextEdit::textChanged, this, [this] { markChanged(); });
  connect(cmdEnter, &QPushButton::clicked, this, [this] { cmdEnter_Click(); });

  // Tab has to reach the grid's key handlers, which move the cursor from cell to cell; without
  // this it could leave the grid.
  grdCumDist->setTabKeptInGrid(true);
  cumLink_ = new plat::qt::CellEditorLink(*grdCumDist, *txtEditCum, this);
  // When the box loses the focus, its text is stored by txtEditCum_LostFocus in the cell recorded
  // in EditCellRow and EditCellCol.
  cumLink_->onLostFocus = [this](plat::qt::CellEditorLink&) { txtEditCum_LostFocus(); };
  connect(grdCumDist, &FlexGrid::Click, this, [this] { grdCumDist_Click(); });
  connect(grdCumDist, &FlexGrid::KeyDown, this, [this](int& code, int shift) { grdCumDist_KeyDown(code, shift); });
  connect(grdCumDist, &FlexGrid::KeyPress, this, [this](int& key) { grdCumDist_KeyPress(key); });
}

void frmShelver::buildQuickFind() {
  fraQuickFind = makeFrame("fraQuickFind", "Quick Find:", this);
  setBackground(fraQuickFind, kLightYellow);
  auto* row = new QHBoxLayout(fraQuickFind);
  row->setContentsMargins(6, 2, 6, 4);
  // Adds a label and a text box to the row; the box is returned and the label goes out through l,
  // so one call fills two members.
  auto box = [&](const char* label, const char* caption, const char* name, int width, plat::qt::Label*& l) {
    l = addTo(row, makeLabel(label, caption, fraQuickFind));
    plat::qt::TextBox* b = addTo(row, makeTextBox(name, fraQuickFind));
    b->setFixedWidth(twips(width));
    l->setBuddy(b);  // a label with a buddy shows "&&" as one ampersand
    return b;
  };
  txtQFGroup = box("lblQFGroup", "Group:", "txtQFGroup", 900, lblQFGroup);
  txtQFRec = box("lblQFRec", "Record #:", "txtQFRec", 800, lblQFRec);
  txtQFDoc = box("lblQFText", "Desc. && Doc Text:", "txtQFDoc", 1800, lblQFText);
  txtQFSource = box("lblQFSource", "Source:", "txtQFSource", 900, lblQFSource);
  using Key = void (frmShelver::*)(int, int);
  const std::pair<plat::qt::TextBox*, Key> boxes[] = {{txtQFGroup, &frmShelver::txtQFGroup_KeyUp},
                                                      {txtQFRec, &frmShelver::txtQFRec_KeyUp},
                                                      {txtQFDoc, &frmShelver::txtQFDoc_KeyUp},
                                                      {txtQFSource, &frmShelver::txtQFSource_KeyUp}};
  for (const auto& [b, handler] : boxes) {
    connect(b, &plat::qt::TextBox::KeyUp, this, [this, handler](int code, int shift) { (this->*handler)(code, shift); });
    // A double click runs the box's own key handler with code 13, so it searches just as Enter
    // does.
    connect(b, &plat::qt::TextBox::DblClick, this, [this, handler] { (this->*handler)(13, 0); });
  }
  fraQuickFind->hide();
}

void frmShelver::buildSubsetFrame() {
  // The frame is given to no layout: refresh places it over the grid itself, so showing it does
  // not move the other controls.
  fraSaveSubset = makeFrame("fraSaveSubset", "Confirmation:", this);
  setBackground(fraSaveSubset, kLightYellow);
  auto* v = new QVBoxLayout(fraSaveSubset);
  lblNrecords = addTo(v, makeLabel("lblNrecords", "", fraSaveSubset));
  lblYellowRecords = addTo(v, makeLabel("lblYellowRecords",
                                        "Records marked with yellow are referenced by included recursive distributions "
                                        "(types 8, 9, 10, 11) .",
                                        fraSaveSubset));
  lblSubset2 = addTo(v, makeLabel("lblSubset2",
                                  "Note: Grid can be scrolled but other functions are locked out while this box is "
                                  "displayed. ",
                                  fraSaveSubset));
  for (plat::qt::Label* l : {lblNrecords, lblYellowRecords, lblSubset2}) l->setWordWrap(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  // "Cop&y to..." of the entry panel has the key Y.
  cmdSubsetYes = addTo(buttons, makeButton("cmdSubsetYes", "Ye&s", fraSaveSubset));
  cmdSubsetNo = addTo(buttons, makeButton("cmdSubsetNo", "&No", fraSaveSubset));
  cmdSubsetCancel = addTo(buttons, makeButton("cmdSubsetCancel", "&Cancel", fraSaveSubset));
  v->addLayout(buttons);
  // These buttons call no refresh: they only set an answer, and WriteLibrarySubset, waiting for
  // it, goes on and refreshes the window itself.
  connect(cmdSubsetYes, &QPushButton::clicked, this, [this] { manager.cmdSubsetYes_Click(); });
  connect(cmdSubsetNo, &QPushButton::clicked, this, [this] { manager.cmdSubsetNo_Click(); });
  connect(cmdSubsetCancel, &QPushButton::clicked, this, [this] { manager.cmdSubsetCancel_Click(); });
  connect(cmdXAll, &QPushButton::clicked, this, [this] { manager.cmdXAll_Click(); });
  connect(cmdXOff, &QPushButton::clicked, this, [this] { manager.cmdXOff_Click(); });
  fraSaveSubset->hide();
}

// ------------------------------------------------------------------ start

void frmShelver::Form_Load() {
  // Run before the controls are filled, so that what the manager puts into form is there for the
  // refresh at the end.
  manager.Form_Load();
  FlexGrid& g = *grdLib;
  g.setRedraw(false);
  g.setCols(kLibraryGridCols);
  // One row for each possible record and one for the headings, so at the start row r can stand for
  // record r.
  g.setRows(library::kMaxRecords + 1);
  g.setFixedRows(1);
  g.setFixedCols(1);
  // Read before any cell is coloured; later each removal of a highlight paints with this colour.
  DefaultCellColor = g.cellBackColor(g.row(), g.col());
  static const int widths[] = {600, 4325, 700, 2000, 1000, 1000, 600, 600, 600};
  static const char* const headings[] = {"Record", "Description", "DistType", "Parameter #1", "Param #2",
                                         "Param #3", "Group",       "Source",   "Extract"};
  for (int c = 0; c < kLibraryGridCols; ++c) {
    g.setColWidth(c, twips(widths[c]));
    // Description and the three parameters stand at the left, the short codes and numbers in the
    // middle.
    const bool left = c == 1 || (c >= 3 && c <= 5);
    g.setColAlignment(c, left ? FlexGrid::LeftCenter : FlexGrid::CenterTop);
    g.setFixedAlignment(c, FlexGrid::CenterCenter);
    g.setTextMatrix(0, c, headings[c]);
  }
  g.widenToFixedTexts();
  g.setRowHeight(0, twips(400));
  g.setBackColorFixed(kLightYellow);
  g.setRedraw(true);

  FlexGrid& cum = *grdCumDist;
  cum.setRedraw(false);
  cum.setCols(3);
  cum.setRows(library::kMaxPairs + 1);
  cum.setFixedRows(1);
  cum.setFixedCols(1);
  cum.setRowHeight(0, twips(600));
  cum.setFixedCellsWrap(true);
  cum.setColWidth(0, twips(600));
  cum.setColWidth(1, twips(1200));
  cum.setColWidth(2, twips(1100));
  cum.setColAlignment(0, FlexGrid::CenterBottom);
  cum.setColAlignment(1, FlexGrid::LeftCenter);
  cum.setColAlignment(2, FlexGrid::LeftCenter);
  cum.setTextMatrix(0, 0, "Pair   #");
  cum.setTextMatrix(0, 1, "Cumulative   Prob(%)");
  cum.setTextMatrix(0, 2, "   Value");
  cum.setBackColorFixed(kPanelColour);
  // Column 0 holds the pair numbers and is written only here; the clearing loops elsewhere start
  // at column 1 and leave it alone.
  for (int r = 1; r <= library::kMaxPairs; ++r) cum.setTextMatrix(r, 0, std::to_string(r));
  // A cumulative table begins at 0 percent, so the first probability is filled in and the handlers
  // that show a table put it back.
  cum.setTextMatrix(1, 1, "0");
  cum.setRow(1);
  cum.setCol(1);
  cum.setRedraw(true);
  refresh();
}

// ------------------------------------------------------------------ LibraryWindow

void frmShelver::refresh() {
  // Copies one way, from form to the controls, and asks the manager nothing, so it can be called
  // at any time and more than once. A value set in a control alone is overwritten by the next
  // call, which is why lasting changes belong in form.
  setWindowTitle(toQ(form.caption));
  plat::qt::setControlText(lblCFName, form.lblCFName);
  lblFileType2->setText(toQ(form.lblFileType2));
  lblHighestRec->setText(toQ(form.lblHighestRec));
  cmdShowRDF->setText(toQ(form.cmdShowRDF));
  // A checkable menu item turns its own mark when clicked; setting it from form puts back the mark
  // of a command that was refused.
  mnuContact->setChecked(form.mnuContactChecked);
  mnuResidue->setChecked(form.mnuResidueChecked);
  mnuFileType->menuAction()->setEnabled(form.mnuFileTypeEnabled);
  mnuNew->setEnabled(form.mnuNewEnabled);
  mnuOpen->menuAction()->setEnabled(form.mnuOpenEnabled);
  mnuAppend->menuAction()->setEnabled(form.mnuAppendEnabled);
  mnuWriteSubset->menuAction()->setEnabled(form.mnuWriteSubsetEnabled);
  mnuClose->setEnabled(form.mnuCloseEnabled);
  for (QAction* a : {mnuOpenMaster, mnuAppendMaster}) a->setText(toQ(form.masterItemCaption));
  for (QAction* a : {mnuOpenSubset, mnuAppendSubset}) a->setText(toQ(form.subsetItemCaption));
  mnuAppendContact->setVisible(form.mnuAppendContactVisible);
  mnuAppendCumDist->setVisible(form.mnuAppendCumDistVisible);
  mnuCloseUP->setChecked(form.mnuCloseUPChecked);
  cmdXAll->setEnabled(form.xButtonsEnabled);
  cmdXOff->setEnabled(form.xButtonsEnabled);
  fraQuickFind->setVisible(form.fraQuickFindVisible);
  cmdQuickSave->setVisible(form.cmdQuickSaveVisible);
  cmdShowRecursive->setText(toQ(form.cmdShowRecursive));
  lblNrecords->setText(toQ(form.lblNrecords));
  lblYellowRecords->setVisible(form.lblYellowRecordsVisible);
  if (form.fraSaveSubsetVisible) {
    // Over the middle of the grid, which can still be scrolled beside it.
    const QRect g = grdLib->geometry();
    // At least 40 pixels narrower than the grid and no wider than 8000 twips, with the height its
    // texts ask for. The place is computed on each refresh while the frame shows, so it follows a
    // change of lblNrecords.
    const QSize size(std::min(g.width() - 40, twips(8000)), fraSaveSubset->sizeHint().height());
    fraSaveSubset->setGeometry(QRect(g.center() - QPoint(size.width() / 2, size.height() / 2), size));
    fraSaveSubset->raise();
  }
  fraSaveSubset->setVisible(form.fraSaveSubsetVisible);
  // The type list, rebuilt only when the kind's entries differ (rebuilding chooses
  // nothing); an entry added for the record shown stays after them.
  QStringList wanted;
  for (const std::string& t : form.typeList) wanted << toQ(t);
  QStringList shown;
  // Compares only as many entries as form has. With three wanted entries and a fourth added by
  // showTypeName, the first three still agree and the list, with its fourth entry, is left alone.
  for (int i = 0; i < cmbDistType->count() && i < wanted.size(); ++i) shown << cmbDistType->itemText(i);
  if (shown != wanted) {
    // Without the block, emptying and filling the list could run cmbDistType_Click and lay out the
    // panel for a choice nobody made.
    const QSignalBlocker block(cmbDistType);
    cmbDistType->clear();
    cmbDistType->addItems(wanted);
    cmbDistType->setCurrentIndex(-1);
  }
}

// Lays the grid out afresh for the view: layoutLibraryGrid tells which record each row shows, and
// rows[0] stands for the headings, so filling starts at 1. Redrawing is off meanwhile, so the rows
// appear together at the end.
void frmShelver::RewriteLibraryGrid(int view) {
  // From record 101 up the stand-by notice is shown; a smaller library is rewritten without it.
  const bool notice = s_.lib.HighestRecord >= 101;
  if (notice) showStandBy("Please stand by while form is rewritten.");
  FlexGrid& g = *grdLib;
  g.setRedraw(false);
  const std::vector<int> rows = layoutLibraryGrid(s_, view);
  g.setRows(static_cast<int>(rows.size()));
  for (int r = 1; r < static_cast<int>(rows.size()); ++r) {
    const auto cells = libraryRowCells(s_, rows[r]);
    for (int c = 0; c < kLibraryGridCols; ++c) g.setTextMatrix(r, c, cells[c]);
  }
  // Group and source codes are free texts: a column grows to its widest text.
  g.widenToCellTexts();
  g.setRedraw(true);
  if (notice) hideStandBy();
  // Lets waiting window events run, so the new grid is painted before the caller goes on.
  ui_.yield();
}

void frmShelver::clearLibraryGrid(int highestRecord) {
  FlexGrid& g = *grdLib;
  g.setRedraw(false);
  // Bounded by the grid's rows as well, since the grid may hold fewer rows than the highest
  // record. Column 0 keeps its record numbers.
  for (int r = 1; r <= highestRecord && r < g.rows(); ++r)
    for (int c = 1; c < kLibraryGridCols; ++c) g.setTextMatrix(r, c, "");
  g.setTopRow(1);
  g.setRedraw(true);
}

void frmShelver::setGridPosition(int row, int topRow) {
  grdLib->setRow(row);
  grdLib->setTopRow(topRow);
}

void frmShelver::showLibraryGrid() { grdLib->show(); }

void frmShelver::hideEntryPanel(int selectedGridRow) {
  txtEditCum->hide();  // the box goes with its panel, whatever was typed in it
  fraDataEntry->hide();
  // A row below 1 or past the grid is ignored by setRowColour, so this may be called with no row
  // selected.
  setRowColour(selectedGridRow, DefaultCellColor);
}

// The window is created on its first use. The yield lets it paint, because the work that follows
// keeps the program from handling paint events.
void frmShelver::showStandBy(const std::string& text) {
  frmStandBy& f = standBy.get();
  f.lblStandBy->setText(toQ(text));
  plat::qt::showOwned(f, *this);
  ui_.yield();
}

void frmShelver::hideStandBy() {
  // Asks for the window only if it is loaded; get would create one just to hide it.
  if (frmStandBy* f = standBy.ifLoaded()) f->hide();
}

void frmShelver::focusEnterButton() { cmdEnter->setFocus(); }

// Sets the flags first: ending_ makes Form_QueryUnload let the close pass without running Exit
// again, and ended_ keeps cmdQuickSave_Click from refreshing. The own windows go next, then the
// program is told. The window's own unload is queued, so the handler that led here can return
// before the window goes.
void frmShelver::endProgram() {
  ended_ = true;
  ending_ = true;
  doc.unload();
  standBy.unload();
  ui_.unloadReportViewer();
  emit programEnd();
  QMetaObject::invokeMethod(this, [this] { unload(plat::qt::UnloadMode::Code); }, Qt::QueuedConnection);
}

void frmShelver::Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) {
  // An unload asked for by code is not stopped, and neither is one after endProgram; only the
  // close box leads to Exit.
  if (ending_ || mode != plat::qt::UnloadMode::CloseBox) return;
  // The close box runs Exit.  The stand-alone Exit ends the program itself; the hosted
  // one hands the library back to its host, and the window goes with this close.  When
  // Exit stops, the window stays.
  const bool left = manager.mnuExit_Click();
  if (!left) refresh();
  // A nonzero cancel keeps the window for now. Stand-alone it is 1 even when Exit went through,
  // since endProgram has already queued the unload; hosted it is 0 after Exit and 1 when Exit
  // stopped.
  cancel = left && s_.profile.hosted ? 0 : 1;
}

int frmShelver::gridRows() { return grdLib->rows(); }

void frmShelver::setGridRedraw(bool on) { grdLib->setRedraw(on); }

void frmShelver::setCellColour(int row, int col, CellColour colour) {
  // Stays an invalid colour for Fixed; the other cases set it.
  QColor c;
  switch (colour) {
    case CellColour::Default: c = DefaultCellColor; break;
    case CellColour::Selection: c = kSelectionColour; break;
    case CellColour::TakenAlong: c = kLightYellow; break;
    case CellColour::ReferenceMark: c = QColor(128, 255, 255); break;
    case CellColour::Fixed: break;  // the fixed cells' own colour
  }
  grdLib->setCellBackColor(row, col, c);
}

void frmShelver::setCellText(int row, int col, const std::string& text) {
  grdLib->setTextMatrix(row, col, text);
  grdLib->widenToCellText(row, col);
}

std::string frmShelver::cellText(int row, int col) { return grdLib->textMatrix(row, col); }

void frmShelver::setCurrentRow(int row) { grdLib->setRow(row); }

void frmShelver::selectGridRow(int row) {
  FlexGrid& g = *grdLib;
  // A row outside the grid, or the heading row, leaves the selection as it is.
  if (row < 1 || row >= g.rows()) return;
  g.setRow(row);
  g.setRowSel(row);
  g.setColSel(1);
  g.setTopRow(topRowShowing(row));
}

void frmShelver::hidePanel() {
  txtEditCum->hide();
  fraDataEntry->hide();
}

void frmShelver::clearCumulativeGrid(int pairs) {
  // The grid is hidden as well as emptied; cmbDistType_Click or a click on a type 7 record shows
  // it again.
  grdCumDist->hide();
  for (int r = 1; r <= pairs && r <= library::kMaxPairs; ++r) {
    grdCumDist->setTextMatrix(r, 1, "");
    grdCumDist->setTextMatrix(r, 2, "");
  }
}

// Shows the editor and waits until it is hidden or unloaded. Still loaded means Doc Complete: the
// text is copied out before the unload, because completedText only refers to a string inside the
// window.
std::optional<std::string> frmShelver::editDocumentation(const std::string& fileName, const std::string& text) {
  doc->start(fileName, text);
  plat::qt::showModal(*doc);
  frmDoc* d = doc.ifLoaded();
  if (!d) return std::nullopt;  // Cancel or the close box unloaded it
  std::optional<std::string> edited = d->completedText();
  doc.unload();
  return edited;
}

void frmShelver::txtQFGroup_KeyUp(int keyCode, int) {
  // Searches on Enter alone, when the key is let go; other keys only edit the box.
  if (keyCode == 13) manager.QuickFindText(QuickFindBox::Group, fromQ(txtQFGroup->text()));
}
void frmShelver::txtQFRec_KeyUp(int keyCode, int) {
  if (keyCode == 13) manager.QuickFindRecord(fromQ(txtQFRec->text()));
}
void frmShelver::txtQFDoc_KeyUp(int keyCode, int) {
  if (keyCode == 13) manager.QuickFindText(QuickFindBox::Text, fromQ(txtQFDoc->text()));
}
void frmShelver::txtQFSource_KeyUp(int keyCode, int) {
  if (keyCode == 13) manager.QuickFindText(QuickFindBox::Source, fromQ(txtQFSource->text()));
}

// ------------------------------------------------------------------ the grid

void frmShelver::setRowColour(int row, const QColor& colour) {
  // Row 0 and rows beyond the grid are ignored, so callers can pass "no row" as it stands. Column
  // 0 keeps the fixed cells' colour.
  if (row < 1 || row >= grdLib->rows()) return;
  for (int c = 1; c < kLibraryGridCols; ++c) grdLib->setCellBackColor(row, c, colour);
}

// Shows a type name that the kind's list may not have. An unlisted name is added at the end; when
// one of the kind's own names is shown next, what stands after the kind's entries is removed. With
// five kind entries and one added, showing entry 2 brings the list back to five, while showing the
// added name again leaves six.
void frmShelver::showTypeName(const std::string& name) {
  const QString q = toQ(name);
  const int kindEntries = static_cast<int>(form.typeList.size());
  const int at = cmbDistType->findText(q, Qt::MatchExactly);
  if (at < 0) {
    cmbDistType->addItem(q);
  } else if (at < kindEntries) {
    // Removing entries must not pass for a choice by the user.
    const QSignalBlocker block(cmbDistType);
    while (cmbDistType->count() > kindEntries) cmbDistType->removeItem(cmbDistType->count() - 1);
  }
  cmbDistType->setText(q);
}

// Selects the clicked row and loads its record into the panel. The order matters: an edited record
// is settled first, since the panel is about to be overwritten; then old marks and highlight go,
// the new row is taken and coloured, and the boxes are filled under displaying_. Texts come from
// the grid's cells, but documentation and the cumulative table come from the library, since the
// grid does not show them.
void frmShelver::grdLib_Click() {
  if (s_.SubsetConfirmPending) return;
  if (!s_.LibraryOpen) {
    ui_.msg("You must open a library file before clicking in the library grid.", "", plat::Buttons::OK,
            plat::Icon::Information);
    return;
  }
  // Text still in the cell editor is taken into its cell before the edited record is confirmed, so
  // it is not left behind.
  takeOpenEdit();
  if (form.RecordChanged) {
    manager.ConfirmRecordChange(form.RecordChanged);
    // A flag still set means the change was not settled, so the panel stays on the old record.
    // Some profiles also drop the click after a settled warning, and the user has to click again.
    if (form.RecordChanged || s_.profile.dropClickAfterWarning) return;
  }
  FlexGrid& g = *grdLib;
  if (form.ReferencesMarked) {
    manager.removeReferenceMarks(kMarkRefsAfterClick);
    cmdShowRecursive->setText(toQ(form.cmdShowRecursive));
  }
  txtEditCum->hide();
  g.setRedraw(false);
  form.SelectedGridRow = g.row();
  // The old row loses its colour before the new one is noted, or two rows would stay highlighted.
  if (form.HighlightedGridRow > 0) setRowColour(form.HighlightedGridRow, DefaultCellColor);
  form.HighlightedGridRow = form.SelectedGridRow;
  // A click on the headings selects nothing: the panel is hidden, and redrawing has to be turned
  // on again before leaving.
  if (form.SelectedGridRow < 1) {
    fraDataEntry->hide();
    g.setRedraw(true);
    form.RecordChanged = 0;
    return;
  }
  const int row = form.SelectedGridRow;
  // Read from the row's first cell and not from the row number, which can differ from the record
  // once rows are closed up.
  form.SelectedRecord = cellRecord(plat::trim(g.textMatrix(row, 0)), s_.profile.nonNumericRecordIsOne);
  fraDataEntry->setTitle(toQ("Record #" + std::to_string(form.SelectedRecord)));
  fraDataEntry->show();
  setRowColour(row, kSelectionColour);

  // From here to the matching false, filling the boxes is not an edit. Without it, only looking at
  // a record would raise RecordChanged and clear LibrarySaved.
  displaying_ = true;
  const std::string typeCell = plat::trim(g.textMatrix(row, 2));
  int type = 0;
  // A blank cell gives type 0. The test against -1 still lets -0.6 through, which rounds to -1, so
  // the next line sends negative types, and those past the name table, to 0 before the type is
  // used as an index.
  if (!typeCell.empty() && plat::val(typeCell) > -1) type = static_cast<int>(plat::roundHalfEven(plat::val(typeCell)));
  if (type < 0 || type >= static_cast<int>(s_.DistributionTypeNames.size())) type = 0;
  showTypeName(s_.DistributionTypeNames[type]);
  auto cellText = [&](plat::qt::TextBox* box, int c) {
    // A cell of blanks alone empties the box; other text is shown with its own blanks kept.
    plat::qt::setControlText(box, plat::trim(g.textMatrix(row, c)).empty() ? "" : g.textMatrix(row, c));
  };
  cellText(txtParam1, 3);
  cellText(txtParam2, 4);
  cellText(txtParam3, 5);
  cellText(txtDocSF, 1);
  cellText(txtGroupCode, 6);
  cellText(txtSourceCode, 7);
  const int record = form.SelectedRecord;
  const bool valid = record >= 1 && record <= library::kMaxRecords;
  // Stands in for a record number outside 1..kMaxRecords, so the panel shows blanks and Records is
  // not read out of range.
  const library::LibraryRecord empty;
  const library::LibraryRecord& rec = valid ? s_.lib.Records[record] : empty;
  rtbDocLF->setPlainText(toQ(plat::replaceAll(rec.RecordDocumentation, "\r\n", "\n")));
  g.setRedraw(true);

  if (type == 7) {
    FlexGrid& cum = *grdCumDist;
    cum.setRedraw(false);
    // For type 7, parameter 2 is the number of pairs and parameter 1 the table. With parameters 3
    // and 5, rows 1 to 5 show table 3 and the later rows are blanked. A count outside 0..kMaxPairs
    // is brought into it, and a table number outside 0..kMaxTables shows no pairs.
    const long long n = std::clamp<long long>(plat::roundHalfEven(rec.RecordParam[2]), 0, library::kMaxPairs);
    const long long t = plat::roundHalfEven(rec.RecordParam[1]);
    const bool table = t >= 0 && t <= library::kMaxTables;
    for (int k = 1; k <= library::kMaxPairs; ++k) {
      const bool pair = table && k <= n;
      cum.setTextMatrix(k, 1, pair ? plat::plainForm(s_.lib.Tables[t].CumulativePercent[k]) : "");
      cum.setTextMatrix(k, 2, pair ? plat::plainForm(s_.lib.Tables[t].CumulativeAmount[k]) : "");
    }
    cum.setTextMatrix(1, 1, "0");
    cum.setRow(1);
    cum.setCol(2);
    cum.setRedraw(true);
    cum.show();
  }
  displaying_ = false;
  // Set last, so the record starts as unchanged whatever the filling did.
  form.RecordChanged = 0;
  txtDocSF->setFocus();
}

void frmShelver::grdLib_DblClick() {
  if (s_.SubsetConfirmPending || !s_.LibraryOpen) return;
  FlexGrid& g = *grdLib;
  const int row = g.row();
  // Only a double click in the Extract column of a record row turns the mark.
  if (g.col() != 8 || row < 1) return;
  const int record = cellRecord(plat::trim(g.textMatrix(row, 0)), s_.profile.nonNumericRecordIsOne);
  if (record < 1 || record > library::kMaxRecords) return;
  // The X in the cell decides the new state, and the record is set to match, so grid and record
  // agree afterwards even if they did not before.
  const bool marked = plat::trim(g.textMatrix(row, 8)) == "X";
  g.setTextMatrix(row, 8, marked ? "" : "X");
  s_.lib.Records[record].RecordExtract = marked ? 0 : 1;
  form.SelectedRecord = record;
}

// Switches between the full and the closed-up view and keeps the selected record selected. An
// edited record is settled first, and each early return refreshes, because the menu item has
// already turned its own check mark.
void frmShelver::mnuCloseUP_Click() {
  if (s_.SubsetConfirmPending) {
    refresh();  // the item's check mark stays as it was
    return;
  }
  if (!s_.LibraryOpen) {
    ui_.msg("No Library File is currently open.", "Close Up Rows", plat::Buttons::OK, plat::Icon::Information);
    refresh();  // the item's check mark stays as it was
    return;
  }
  if (!manager.recordSettled()) {
    refresh();
    return;
  }
  form.mnuCloseUPChecked = !form.mnuCloseUPChecked;
  FlexGrid& g = *grdLib;
  g.setRedraw(false);
  // Done before the rewrite, while SelectedGridRow still names the row that carries the colour.
  setRowColour(form.SelectedGridRow, DefaultCellColor);
  g.setRedraw(true);
  manager.removeReferenceMarks(kMarkRefsAfterButton);
  RewriteLibraryGrid(form.mnuCloseUPChecked ? kCloseUpView : kFullView);
  const int record = form.SelectedRecord;
  // Read after the rewrite, since the row belongs to the new view: record 9 stands in row 9 of the
  // full view but can stand higher when rows are closed up. 0 means no selected record or no row
  // for it, and the grid then goes back to its top.
  const int row = record >= 1 && record <= library::kMaxRecords ? s_.RecordGridRow[record] : 0;
  form.SelectedGridRow = form.HighlightedGridRow = row;
  if (row > 0) {
    g.setTopRow(topRowShowing(row));
    g.setRow(row);
    setRowColour(row, kSelectionColour);
  } else {
    g.setTopRow(1);
  }
  refresh();
}

// Drops the edits without asking: the panel is emptied under displaying_, hidden, and the record
// counts as unchanged. The library keeps its stored values, so clicking the row again brings them
// back.
void frmShelver::cmdCancel_Click() {
  txtEditCum->hide();  // what the box holds goes with the rest of the panel
  displaying_ = true;
  // Only type 7 uses the cumulative cells, so they are emptied only when its name is shown. This
  // has to come before showTypeName changes the choice.
  if (cmbDistType->text().startsWith('7')) {
    for (int r = 1; r <= library::kMaxPairs; ++r) {
      grdCumDist->setTextMatrix(r, 1, "");
      grdCumDist->setTextMatrix(r, 2, "");
    }
  }
  showTypeName(s_.DistributionTypeNames[0]);
  for (plat::qt::TextBox* b : {txtParam1, txtParam2, txtParam3, txtDocSF}) b->setText("");
  rtbDocLF->clear();
  displaying_ = false;
  fraDataEntry->hide();
  setRowColour(grdLib->row(), DefaultCellColor);
  form.RecordChanged = 0;
}

// ------------------------------------------------------------------ the entry panel

void frmShelver::markChanged() {
  // Texts set by the program pass here without effect. A typed change marks both the record, so
  // that a move to another row asks first, and the library as unsaved.
  if (displaying_) return;
  form.RecordChanged = 1;
  s_.LibrarySaved = 0;
}

void frmShelver::cmbDistType_Click() {
  // 1. Reset.
  for (QWidget* w : {static_cast<QWidget*>(lblParam1), static_cast<QWidget*>(lblParam2),
                     static_cast<QWidget*>(lblParam3), static_cast<QWidget*>(txtParam1),
                     static_cast<QWidget*>(txtParam2), static_cast<QWidget*>(txtParam3)})
    w->setEnabled(true);
  hideAll({lblCumDist, grdCumDist, lblOptional, lblArithmeticMsg, lblIndConstMsg}, true);
  lblParam1->show();
  txtParam1->show();
  cmdShowRDF->setEnabled(false);
  // 2. The selected record.
  form.SelectedGridRow = grdLib->row();
  form.SelectedRecord = cellRecord(plat::trim(grdLib->textMatrix(form.SelectedGridRow, 0)),
                                   s_.profile.nonNumericRecordIsOne);
  // 3, 4. The type's layout.
  const int type = typeOfChoice(fromQ(cmbDistType->text()));
  const PanelLayout l = panelLayout(type);
  plat::qt::Label* labels[] = {nullptr, lblParam1, lblParam2, lblParam3};
  plat::qt::TextBox* boxes[] = {nullptr, txtParam1, txtParam2, txtParam3};
  // A type without a caption for a row leaves the old caption standing. An unused row is switched
  // off and emptied, so a value of the earlier type is not read back on Enter; the reset in step 1
  // switched all rows on, since this loop only switches off.
  for (int k = 1; k <= 3; ++k) {
    if (!l.caption[k].empty()) labels[k]->setText(toQ(l.caption[k]));
    if (!l.off[k]) continue;
    labels[k]->setEnabled(false);
    boxes[k]->setEnabled(false);
    boxes[k]->setText("");
  }
  place(txtParam1, l.param1Left, 1080, l.param1Width, 315);
  place(txtParam2, l.param2Left, 1440, 1000, 315);
  // Each caption has the room up to its box (a box stands further right for a long caption),
  // on one line where it fits there; one that takes more lines rises from its box's foot into
  // the room above it, up to the caption over it ("Parameter:" over the first).
  const int boxLeft[] = {0, l.param1Left, l.param2Left, 1920};
  int above = Label3->geometry().bottom() + 1;
  for (int k = 1; k <= 3; ++k) {
    plat::qt::Label* label = labels[k];
    // The caption runs from 240 to 45 twips before its box: with the box at 1920 it has 1635
    // twips, with one at 2600 it has 2315. Its top follows the row, so the third stands at 1800.
    place(label, 240, 1080 + 360 * (k - 1), boxLeft[k] - 240 - 45, 315);
    label->setWordWrap(label->fontMetrics().horizontalAdvance(label->text()) > label->width());
    if (label->wordWrap()) {
      const QRect row = label->geometry();
      const int height = std::max(row.height(), label->heightForWidth(row.width()));
      // The foot stays and the top moves up. In pixels, a row from 72 with height 21 has bottom
      // 92; if the text needs 34, the top becomes 93 - 34 = 59. Should the caption above end at
      // 65, the top stops there and the height is 28. QRect's bottom is its last pixel, hence the
      // + 1.
      const int top = std::max(above, row.bottom() + 1 - height);
      label->setGeometry(row.x(), top, row.width(), row.bottom() + 1 - top);
    }
    above = label->geometry().bottom() + 1;
  }
  lblOptional->setVisible(l.optionalNote);
  lblArithmeticMsg->setVisible(l.arithmeticNote);
  lblIndConstMsg->setVisible(l.libraryFileNote);
  cmdShowRDF->setEnabled(l.fileChooser);
  lblCumDist->setVisible(l.cumulative);
  grdCumDist->setVisible(l.cumulative);
  // 5. A cumulative record shows its table number and pair count; another record starts
  // a new table.
  if (type == 7) {
    const int n = form.SelectedRecord;
    const library::LibraryRecord none;
    const library::LibraryRecord& rec = n >= 1 && n <= library::kMaxRecords ? s_.lib.Records[n] : none;
    txtParam1->setText(toQ(plat::plainForm(rec.RecordParam[1])));
    txtParam2->setText(toQ(plat::plainForm(rec.RecordParam[2])));
    txtParam3->setText("");
    // A record stored under another type keeps other values in its parameters. Parameters 5 and 2
    // of such a record would read as table 5 with 2 pairs, so the boxes and the pairs are emptied
    // and a new table begins.
    if (rec.RecordType != 7) {
      for (plat::qt::TextBox* b : {txtParam1, txtParam2, txtParam3}) b->setText("");
      for (int r = 1; r <= library::kMaxPairs; ++r) {
        grdCumDist->setTextMatrix(r, 1, "");
        grdCumDist->setTextMatrix(r, 2, "");
      }
    }
    // 6. The cursor on the first value.
    if (plat::trim(grdCumDist->textMatrix(1, 1)).empty()) grdCumDist->setTextMatrix(1, 1, "0");
    grdCumDist->setRow(1);
    grdCumDist->setCol(2);
    // The focus goes to the table instead of the first parameter, and the return keeps the last
    // line from moving it there.
    grdCumDist->setFocus();
    return;
  }
  txtParam1->setFocus();
}

void frmShelver::cmbDistType_LostFocus() {
  const int n = form.SelectedRecord;
  // A record number outside the library counts as no record. Only a type that differs from the
  // stored one is a change, so opening the list and leaving it on the same type is not an edit.
  const int stored = n >= 1 && n <= library::kMaxRecords ? s_.lib.Records[n].RecordType : library::kNoRecord;
  if (typeOfName(fromQ(cmbDistType->text())) != stored) markChanged();
}

// Gathers what the panel shows without testing it; the checks belong to EnterLibraryRecord. The
// open cell edit is taken first, or the value still being typed would be missing from the pairs.
EntryPanel frmShelver::readEntryPanel() {
  takeOpenEdit();
  EntryPanel p;
  p.cmbDistType = fromQ(cmbDistType->text());
  // Read with controlText because this box can hold a path and is filled with setControlText; the
  // two have to be used together.
  p.txtParam1 = plat::qt::controlText(txtParam1);
  p.txtParam2 = fromQ(txtParam2->text());
  p.txtParam3 = fromQ(txtParam3->text());
  p.txtDocSF = fromQ(txtDocSF->text());
  p.txtGroupCode = fromQ(txtGroupCode->text());
  p.txtSourceCode = fromQ(txtSourceCode->text());
  // The library keeps documentation with CR LF, while the editor gives LF.
  p.rtbDocLF = plat::replaceAll(fromQ(rtbDocLF->toPlainText()), "\n", "\r\n");
  for (int r = 1; r <= library::kMaxPairs; ++r) {
    p.cumProbability[r] = grdCumDist->textMatrix(r, 1);
    p.cumAmount[r] = grdCumDist->textMatrix(r, 2);
  }
  return p;
}

void frmShelver::showEntryOutcome(const EntryOutcome& out) {
  // A refused entry changes nothing in the grid: the focus only moves to the box or cell that was
  // refused, for the user to mend.
  if (!out.stored) {
    switch (out.focus) {
      case EntryFocus::Description: txtDocSF->setFocus(); break;
      case EntryFocus::DistType: cmbDistType->setFocus(); break;
      case EntryFocus::Param1: txtParam1->setFocus(); break;
      case EntryFocus::Param2: txtParam2->setFocus(); break;
      case EntryFocus::Param3: txtParam3->setFocus(); break;
      case EntryFocus::CumulativeCell:
        grdCumDist->setRow(out.focusRow);
        grdCumDist->setCol(out.focusCol);
        grdCumDist->setFocus();
        break;
      case EntryFocus::Unchanged: break;
    }
    return;
  }
  FlexGrid& g = *grdLib;
  // Tested because the stored record may have no row in the present grid. A cell without a value
  // in the outcome keeps its text.
  if (out.gridRow >= 1 && out.gridRow < g.rows())
    for (int c = 1; c < kLibraryGridCols; ++c)
      if (out.cells[c]) setCellText(out.gridRow, c, *out.cells[c]);
  if (out.lblParam1) lblParam1->setText(toQ(*out.lblParam1));
  if (out.lblParam2) lblParam2->setText(toQ(*out.lblParam2));
  form.lblHighestRec = std::to_string(s_.lib.HighestRecord);
}

// Stores the panel in the selected record and shows the result. Because the stored texts can
// differ from those typed, the boxes are then filled again from the record, under displaying_ so
// that this is no new edit.
void frmShelver::cmdEnter_Click() {
  const EntryOutcome out = EnterLibraryRecord(s_, ui_, readEntryPanel(), form.SelectedRecord);
  showEntryOutcome(out);
  // A refused entry leaves the panel as typed, and the record counts as changed.
  if (!out.stored) return;
  // The texts as stored (a double quote is kept as an apostrophe).
  displaying_ = true;
  const library::LibraryRecord& rec = s_.lib.Records[form.SelectedRecord];
  txtDocSF->setText(toQ(rec.RecordDescription));
  txtGroupCode->setText(toQ(rec.RecordGroup));
  txtSourceCode->setText(toQ(rec.RecordSource));
  // Types 6 and 13 keep a file name in the first parameter, and only these take the box's text
  // from RecordFileName.
  if (rec.RecordType == 6 || rec.RecordType == 13) plat::qt::setControlText(txtParam1, rec.RecordFileName);
  // The documentation is set again only when a double quote was typed; setPlainText puts the
  // cursor back at the start, so it is spared otherwise.
  if (fromQ(rtbDocLF->toPlainText()).find('"') != std::string::npos)
    rtbDocLF->setPlainText(toQ(plat::replaceAll(rec.RecordDocumentation, "\r\n", "\n")));
  displaying_ = false;
  form.RecordChanged = 0;
  refresh();
}

void frmShelver::txtDocSF_Change() {
  markChanged();
  std::string text = fromQ(txtDocSF->text());
  // When limitDescription reports a change, the box takes the text it left behind; a text within
  // the limit is not set again, which would move the cursor while typing.
  if (manager.limitDescription(text)) txtDocSF->setText(toQ(text));
}

void frmShelver::cmdShowRDF_Click() {
  const std::optional<std::string> name = manager.ChooseDistributionFile(plat::qt::controlText(txtParam1));
  // No name means the choice was cancelled, and the box keeps its text.
  if (name) plat::qt::setControlText(txtParam1, *name);
}

void frmShelver::cmdCopy_Click() { run<&LibraryManager::cmdCopy_Click>(); }
void frmShelver::cmdMove_Click() { run<&LibraryManager::cmdMove_Click>(); }
void frmShelver::cmdDelete_Click() { run<&LibraryManager::cmdDelete_Click>(); }
void frmShelver::cmdShowRecursive_Click() { run<&LibraryManager::cmdShowRecursive_Click>(); }

// The first click on a cell only selects it and the second opens it. Clicking (3, 2) sets the edit
// cell to 3, 2 while the last one is another cell; clicking there again makes both equal, and the
// editor opens as if the space bar (32) had been pressed.
void frmShelver::grdCumDist_Click() {
  LastCellCol = EditCellCol;
  LastCellRow = EditCellRow;
  EditCellCol = grdCumDist->col();
  EditCellRow = grdCumDist->row();
  if (EditCellCol == LastCellCol && EditCellRow == LastCellRow) cumLink_->open(32);
}

void frmShelver::grdCumDist_KeyDown(int& keyCode, int shift) {
  // The key press that follows carries no Shift state, so a back tab is noted here for
  // grdCumDist_KeyPress to read.
  BackTabFlag = keyCode == 9 && shift == 1 ? 1 : 0;
}

// Tab and back tab walk through the cells row by row and stop at the ends of the table. With three
// columns, Tab in (3, 2) goes to (4, 1) and back tab there returns to (3, 2); column 0 is skipped.
// Another key opens the editor with that key.
void frmShelver::grdCumDist_KeyPress(int& keyAscii) {
  FlexGrid& g = *grdCumDist;
  const int row = g.row(), col = g.col();
  // With several columns selected, a key only brings the selection back to one column and is then
  // used up.
  if (g.colSel() != col) {
    g.setColSel(col);
    return;
  }
  // Tested before the plain Tab, because both arrive here as key 9.
  if (BackTabFlag == 1) {
    if (col > 1) {
      g.setCol(col - 1);
    } else if (row > 1) {
      g.setRow(row - 1);
      g.setCol(g.cols() - 1);
    }
    return;
  }
  if (keyAscii == 9) {
    if (col < g.cols() - 1) {
      g.setCol(col + 1);
    } else if (row < g.rows() - 1) {
      g.setRow(row + 1);
      g.setCol(1);
    }
    return;
  }
  // Enter over several selected rows acts as a click on the current cell, so the first press may
  // only select it.
  if (g.rowSel() != row && keyAscii == 13) {
    grdCumDist_Click();
    return;
  }
  // Noted before the editor opens, since txtEditCum_LostFocus stores the text in the cell named by
  // these two.
  EditCellCol = col;
  EditCellRow = row;
  cumLink_->open(keyAscii);
}

void frmShelver::takeOpenEdit() { cumLink_->takeOpenEdit(); }

void frmShelver::txtEditCum_LostFocus() {
  form.RecordChanged = 1;
  s_.LibrarySaved = 0;
  // The grid's cursor may already stand elsewhere when the focus goes, so the cell where the edit
  // began is named again before the text is stored there.
  cumLink_->setEditCell(EditCellRow, EditCellCol);
  cumLink_->storeInEditedCell();
}

void frmShelver::mnuAbout_Click() {
  ui_.msg("The Tolvane Library Manager (Shelver10) was developed by Halvern Software for Quarlen Sciences. It sets "
          "up the contact and residue distributions that treatment scenario (AGX) files of the scenario editor "
          "use.",
          "Notice:", plat::Buttons::OK, plat::Icon::Information);
}

// ------------------------------------------------------------------ menu commands

void frmShelver::mnuContact_Click() {
  // The menu handlers follow one pattern: the manager does the work and leaves its result in form,
  // and refresh then shows it, also after a command that was refused.
  manager.mnuContact_Click();
  refresh();
}
void frmShelver::mnuResidue_Click() {
  manager.mnuResidue_Click();
  refresh();
}
void frmShelver::mnuNew_Click() {
  manager.mnuNew_Click();
  refresh();
}
void frmShelver::mnuOpenMaster_Click() {
  manager.mnuOpenMaster_Click();
  refresh();
}
void frmShelver::mnuOpenSubset_Click() {
  manager.mnuOpenSubset_Click();
  refresh();
}
void frmShelver::mnuSave_Click() {
  manager.mnuSave_Click();
  refresh();
}
void frmShelver::mnuSaveAs_Click() {
  manager.mnuSaveAs_Click();
  refresh();
}
void frmShelver::cmdQuickSave_Click() {
  manager.cmdQuickSave_Click();
  // Quick save can end the program or unload the window, and then the controls must not be
  // touched.
  if (!ended_ && isLoaded()) refresh();
}
void frmShelver::mnuClose_Click() {
  manager.mnuClose_Click();
  refresh();
}
void frmShelver::mnuExit_Click() {
  // Refreshed only when Exit stopped; after a completed Exit the window is on its way out.
  if (!manager.mnuExit_Click()) refresh();
}

}  // namespace shelver10
