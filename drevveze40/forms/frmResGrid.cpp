/*
 * Presents the residue file as an editable grid and carries the user's changes back to the model.
 * ShowFoods fills the grid from the model through buildGridFill, and GridToArray stores it,
 * returning 0 or the flag of a refused row with the cursor on the bad cell. In between, one
 * floating box edits a cell at a time: CurrentRow and CurrentCol name that cell, and lastCheck_
 * keeps the latest verdict on its text. Commands close the box before they read the grid, so that
 * an accepted entry is stored with the rest. While RdlFormOpen is 1, commands that would close or
 * save the grid are refused and the list editor is brought up instead.
 */
#include "drevveze40/forms/frmResGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "drevveze40/core/editor_cropgroups.h"
#include "drevveze40/core/editor_files.h"
#include "drevveze40/core/editor_profile.h"
#include "drevveze40/core/grid_find.h"
#include "drevveze40/core/grid_store.h"
#include "drevveze40/core/grid_view.h"
#include "drevveze40/core/residuefile.h"
#include "platform/core/text.h"
#include "drevveze40/forms/editor_windows.h"
#include "drevveze40/forms/frmRDL.h"
#include "drevveze40/forms/frmResHelp.h"
#include "drevveze40/forms/frmResidueNH.h"
#include "drevveze40/forms/rdl_seam.h"
#include "platform/core/numforms.h"
#include "platform/qt/cell_editor.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"

namespace drevveze40 {

namespace {

using plat::Answer;
using plat::Buttons;
using plat::Icon;
using plat::qt::FlexGrid;
using plat::qt::fromQ;
using plat::qt::toQ;
namespace key = plat::qt::key;
using namespace plat::qt::builders;

constexpr const char* kRdlOpenTitle = "RDL list is still open";

// The switch has no default, so a compiler can warn when CellAlign gains a value; anything outside
// the four cases ends as General.
FlexGrid::Align flexAlign(CellAlign a) {
  switch (a) {
    case CellAlign::LeftCenter: return FlexGrid::LeftCenter;
    case CellAlign::LeftBottom: return FlexGrid::LeftBottom;
    case CellAlign::CenterCenter: return FlexGrid::CenterCenter;
    case CellAlign::CenterBottom: return FlexGrid::CenterBottom;
  }
  return FlexGrid::General;
}

}  // namespace

frmResGrid::frmResGrid(EditorWindows& w) : w_(w), s_(w.s) {
  setObjectName("frmResGrid");
  setWindowTitle("Residue Assignment Grid");
  auto* outer = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  auto* quick = new QGridLayout;
  txtQuickFind = new plat::qt::TextBox(this);
  txtQuickFind->setMaximumWidth(110);
  quick->addWidget(txtQuickFind, 0, 0);
  quick->addWidget(makeLabel("<< Quick ", this), 0, 1);
  quick->addWidget(makeLabel("     commodity code find", this), 1, 0, 1, 2);
  top->addLayout(quick);
  cmdQuickSave = new QPushButton("&Quick Save", this);
  cmdHelp = new QPushButton("&Help", this);
  Label1 = makeLabel("", this);
  Label1->setWordWrap(true);
  Label1->setAutoFillBackground(true);
  Label1->setStyleSheet("background-color: rgb(255, 255, 128);");
  cmdsort1 = new QPushButton("Resort to &Alpha Order", this);
  cmdSort2 = new QPushButton("Turn CropGrps &On", this);
  cmdShowDist = new QPushButton("Show &RDL", this);
  // Alt+C is also the key of the code order's caption ("Resort to &Code Order"): the key
  // moves the focus between the two buttons, and Space or Enter presses the one it is on.
  cmdOkay = new QPushButton("&Close (Exit)", this);
  // The sort buttons change their captions with the view: each has the room of its wider
  // caption, so that the buttons beside them stay put.
  roomForCaptions(cmdsort1, {"Resort to &Code Order"});
  roomForCaptions(cmdSort2, {"Turn CropGrps &Off"});
  top->addWidget(cmdQuickSave);
  top->addWidget(cmdHelp);
  top->addWidget(Label1, 1);
  for (auto* b : {cmdsort1, cmdSort2, cmdShowDist, cmdOkay}) top->addWidget(b);
  outer->addLayout(top);

  // The grid and, underneath it, the stand-by label that shows while the grid is hidden.
  auto* area = new QWidget(this);
  auto* areaLayout = new QGridLayout(area);
  areaLayout->setContentsMargins(0, 0, 0, 0);
  Label3 = makeLabel("", area);
  Label3->setAlignment(Qt::AlignCenter);
  Label3->setStyleSheet("background-color: rgb(255, 255, 0);");
  Label3->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
  // Created after Label3 under the same parent and put in the same layout cell, so Qt stacks it
  // above the label. Created the other way round, the label would lie over the visible grid.
  grdRes = new FlexGrid(area);
  areaLayout->addWidget(Label3, 0, 0, Qt::AlignCenter);
  areaLayout->addWidget(grdRes, 0, 0);
  // Left out of the layout, since its place is over whichever cell is being edited. It shares the
  // grid's parent, so both use the same coordinates.
  txtEdit = new plat::qt::TextBox(area);
  txtEdit->hide();
  outer->addWidget(area, 1);

  auto* line1 = new QHBoxLayout;
  cmbNIndices = new plat::qt::DropDown(this);
  txtQuickIndex = new plat::qt::TextBox(this);
  txtQuickIndex->setMaximumWidth(60);
  line1->addWidget(makeLabel("Max RDL Pointers", this));
  line1->addWidget(cmbNIndices);
  line1->addWidget(makeLabel("Quick RDL pointer find", this));
  line1->addWidget(txtQuickIndex);
  line1->addWidget(makeLabel("The following commodity counts are only valid when the grid is updated.", this));
  line1->addStretch();
  outer->addLayout(line1);
  auto* line2 = new QHBoxLayout;
  cmdUndo = new QPushButton("&Undo", this);
  txtQuickWord = new plat::qt::TextBox(this);
  txtTotal = new plat::qt::TextBox(this);
  txtTotF = new plat::qt::TextBox(this);
  txtTotFF = new plat::qt::TextBox(this);
  line2->addWidget(cmdUndo);
  line2->addWidget(makeLabel("Quick commodity name find", this));
  line2->addWidget(txtQuickWord);
  line2->addWidget(makeLabel("Total commodities included", this));
  line2->addWidget(txtTotal);
  line2->addWidget(makeLabel("Total w/o ff", this));
  line2->addWidget(txtTotF);
  line2->addWidget(makeLabel("Total w/ ff", this));
  line2->addWidget(txtTotFF);
  for (auto* t : {txtTotal, txtTotF, txtTotFF}) t->setMaximumWidth(60);
  line2->addStretch();
  outer->addLayout(line2);

  // Wraps the grid by reference, so the grid must exist first. The core's store, find and fill
  // functions and the list editor all work on the grid through this one object.
  cells_ = std::make_unique<FlexGridCells>(*grdRes);
  grdRes->setFixedCellsWrap(true);  // the headings wrap in their tall row
  grdRes->setTabKeptInGrid(true);
  txtEdit->setPartner(grdRes);

  connect(grdRes, &FlexGrid::Click, this, &frmResGrid::grdRes_Click);
  connect(grdRes, &FlexGrid::DblClick, this, &frmResGrid::grdRes_DblClick);
  connect(grdRes, &FlexGrid::KeyDown, this, &frmResGrid::grdRes_KeyDown);
  connect(grdRes, &FlexGrid::KeyPress, this, &frmResGrid::grdRes_KeyPress);
  connect(grdRes, &FlexGrid::MouseDown, this, &frmResGrid::grdRes_MouseDown);
  connect(grdRes, &FlexGrid::GotFocus, this, &frmResGrid::grdRes_GotFocus);
  connect(grdRes, &FlexGrid::LeaveCell, this, &frmResGrid::grdRes_LeaveCell);
  // EditKeyCode takes both arguments by reference. A change to code goes back to the box, while
  // shift is bound to the lambda's own copy and a change to it ends here.
  connect(txtEdit, &plat::qt::TextBox::KeyDown, this, [this](int& code, int shift) {
    EditKeyCode(*grdRes, *txtEdit, code, shift);
  });
  connect(txtEdit, &plat::qt::TextBox::KeyPress, this, &frmResGrid::txtEdit_KeyPress);
  connect(txtEdit, &plat::qt::TextBox::DblClick, this, [this] { grdRes->setFocus(); });
  connect(txtEdit, &plat::qt::TextBox::LostFocus, this, &frmResGrid::txtEdit_LostFocus);
  connect(cmbNIndices, &plat::qt::DropDown::Click, this, &frmResGrid::cmbNIndices_Click);
  connect(cmdOkay, &QPushButton::clicked, this, &frmResGrid::cmdOkay_Click);
  connect(cmdQuickSave, &QPushButton::clicked, this, &frmResGrid::cmdQuickSave_Click);
  connect(cmdShowDist, &QPushButton::clicked, this, &frmResGrid::cmdShowDist_Click);
  connect(cmdHelp, &QPushButton::clicked, this, &frmResGrid::cmdHelp_Click);
  connect(cmdsort1, &QPushButton::clicked, this, &frmResGrid::cmdsort1_Click);
  connect(cmdSort2, &QPushButton::clicked, this, &frmResGrid::cmdSort2_Click);
  connect(txtQuickFind, &plat::qt::TextBox::KeyPress, this, &frmResGrid::txtQuickFind_KeyPress);
  connect(txtQuickWord, &plat::qt::TextBox::KeyPress, this, &frmResGrid::txtQuickWord_KeyPress);
  connect(txtQuickIndex, &plat::qt::TextBox::KeyPress, this, &frmResGrid::txtQuickIndex_KeyPress);
  connect(txtQuickFind, &plat::qt::TextBox::DblClick, this, &frmResGrid::FindCommodityCode);
  connect(txtQuickWord, &plat::qt::TextBox::DblClick, this, &frmResGrid::FindCommodityName);
  connect(txtQuickIndex, &plat::qt::TextBox::DblClick, this, &frmResGrid::FindRDLPointer);
  resize(1100, 700);
}

frmResGrid::~frmResGrid() {
  // The list editor is made on first use, so there may be none. It was given this window as its
  // owner, and deleting it in the destructor's body means that the members it can reach through
  // the owner still exist.
  if (rdl_) delete rdl_.data();
}

// ------------------------------------------------------------------ load, layout, fill

void frmResGrid::Form_Load() {
  Label3->setText("      Please stand by for grid update. Do not click any buttons...     ");
  show();
  const int pc = s_.model.PointerColumns;
  // The choices start at the number of pointer columns the file already needs: with PointerColumns
  // 3 the first entry is 3, with 0 or 1 it is 1. cmbNIndices_Click refuses smaller counts for the
  // same reason.
  const int first = pc < 2 ? 1 : pc;
  if (pc <= kPointerSlots)
    for (int n = first; n <= kPointerSlots; ++n) cmbNIndices->addItem(QString::number(n));
  // Until a command sets this to 1, Form_QueryUnload takes a close as one by the X and asks before
  // the grid's edits are dropped.
  s_.ClosingByButton = 0;
  Label1->setText(toQ(withSurvey(s_.profile.editor->gridFoodFormNote, s_.support.SurveyName)));
  cmdUndo->hide();
  grdRes->setEnabled(false);
  SetUpGrid();
  TopRowAnchor = 1;
  int zero = 0;
  ShowFoods(zero);
  grdRes->setEnabled(true);
  grdRes->setVisible(true);
  grdRes->setFocus();
  CurrentCol = 4;
  // Read after SetUpGrid, which raises a count of 0 to 1. Because the text equals the shown count,
  // cmbNIndices_Click would see no change and leave the grid alone.
  cmbNIndices->setText(QString::number(s_.model.ShownPointerColumns));
}

void frmResGrid::SetUpGrid() {
  // Hides the grid and leaves it hidden: the caller refills it with ShowFoods first and shows it
  // afterwards, so that new columns are not seen with old rows.
  grdRes->setVisible(false);
  if (s_.model.ShownPointerColumns == 0) s_.model.ShownPointerColumns = 1;
  const GridColumns layout = SetUpGridColumns(s_.model.ShownPointerColumns);
  // The comment column moves with the number of pointer columns. Storing, filling, entry checks
  // and the Tab order all use this value, so it has to be renewed with each new layout.
  CommentColumn = layout.CommentColumn;
  grdRes->setCols(static_cast<int>(layout.columns.size()));
  grdRes->setFixedRows(1);
  // Columns 0 to 4 are fixed, which makes 5 the first editable column. The key handling and
  // FillGridBlock use that 5 directly, so a change here must be made there too.
  grdRes->setFixedCols(5);
  grdRes->setRowHeight(0, plat::qt::twips(650));
  for (int c = 0; c < static_cast<int>(layout.columns.size()); ++c) {
    const GridColumn& col = layout.columns[static_cast<std::size_t>(c)];
    grdRes->setColWidth(c, plat::qt::twips(col.widthTwips));
    grdRes->setColAlignment(c, flexAlign(col.align));
    grdRes->setTextMatrix(0, c, col.heading);
    // A negative colour keeps the grid's own heading colour. Otherwise the value is packed as red,
    // green, blue from the high byte down: 0xFFFF80 gives 255, 255, 128.
    if (col.headColor >= 0)
      grdRes->setCellBackColor(0, c, QColor((col.headColor >> 16) & 0xFF, (col.headColor >> 8) & 0xFF, col.headColor & 0xFF));
  }
  grdRes->widenToFixedTexts();
}

// Refills the grid from the model. A selectRow above 1 asks for the present cursor to be taken
// into account, and it is read at the start, before the refill changes rows. Unless the fill is
// empty, the method ends with the grid drawn again but does not make a hidden grid visible;
// callers do that.
void frmResGrid::ShowFoods(int& selectRow) {
  int rememberedRow = 0, rememberedCol = 0;
  if (selectRow > 1) {
    rememberedRow = grdRes->row();
    rememberedCol = grdRes->col();
  }
  if (TopRowAnchor == 0) TopRowAnchor = 1;
  w_.ui.yield();
  frmResidueNH& editor = w_.editorWindow();
  // Indexed by crop group number from 1, so slot 0 is unused. A group without a check box in the
  // editor window counts as unchecked.
  std::vector<int> checked(static_cast<std::size_t>(s_.model.CropGroupCount) + 1, 0);
  for (int g = 1; g <= s_.model.CropGroupCount; ++g)
    if (auto* box = editor.chkCG[g]) checked[static_cast<std::size_t>(g)] = box->value();
  // Taken before buildGridFill, which is handed the whole state: the message is meant for a file
  // that was in the 'Selected only' view when this refill began.
  const bool wasIncludedOnly = s_.ViewIncludedOnly != 0;
  GridFill fill = buildGridFill(s_, checked, CommentColumn);
  if (fill.includedOnlyFallback && wasIncludedOnly)
    w_.ui.msg("This file has no commodity codes with residue values greater than 0.\r\nIt can't be displayed in "
              "'Selected only' mode.\r\nThe display mode is being changed to the 'Show all' mode.",
              "Warning", Buttons::OK, Icon::Information);
  cmdsort1->setText(toQ(fill.sort1Caption));
  cmdSort2->setText(toQ(fill.sort2Caption));
  setWindowTitle(plat::qt::displayText(fill.caption));  // names the residue file
  // With nothing to show, the captions are already renewed but the grid keeps its earlier rows.
  // The user is sent to the editor window, either to its cmdDisplay button or, when that is not
  // visible, to the window with the crop group panel closed.
  if (fill.empty) {
    w_.ui.msg(fill.emptyMessage, "Warning", Buttons::OK, Icon::Information);
    editor.showForm();
    if (editor.cmdDisplay->isVisible()) {
      editor.cmdDisplay->setFocus();
    } else {
      editor.setCropGroupPanelVisible(false);
      editor.activateWindow();
    }
    return;
  }
  const int n = static_cast<int>(fill.rows.size());
  // Drawing stays off until the rows, cursor and counts are all in place. There is no return
  // between here and setRedraw(true), and one added there would leave the grid undrawn.
  grdRes->setRedraw(false);
  // Row 0 holds the headings, so n data rows need n + 1 grid rows, and fill.rows[r - 1] belongs to
  // grid row r.
  grdRes->setRows(n + 1);
  show();
  for (int r = 1; r <= n; ++r) {
    const auto& row = fill.rows[static_cast<std::size_t>(r - 1)];
    for (int c = 0; c <= CommentColumn && c < static_cast<int>(row.size()); ++c)
      grdRes->setTextMatrix(r, c, row[static_cast<std::size_t>(c)]);
  }
  const GridPlacement p = placeGridCursor(n + 1, selectRow, TopRowAnchor, rememberedRow, rememberedCol);
  grdRes->setRow(p.row);
  // A remembered column can lie beyond the present layout, so it is held to the comment column.
  grdRes->setCol(std::min(p.col, CommentColumn));
  grdRes->setTopRow(p.topRow);
  showCounts();
  grdRes->setRedraw(true);
}

void frmResGrid::showCounts() {
  txtTotal->setText(QString::number(s_.model.IncludedCount));
  txtTotFF->setText(QString::number(s_.CountWithFoodforms));
  txtTotF->setText(QString::number(s_.CountWithoutFoodforms));
}

// The mode goes in and the store's flag comes out in the same variable, so callers test it
// afterwards. With flag 0 the grid stays hidden, ready for a refill or a close. With any other
// flag it is shown again, the reason is given, and the cursor is put on the cell that stopped the
// store.
void frmResGrid::GridToArray(int& mode) {
  grdRes->setVisible(false);
  // The namespace is needed: inside this class the bare name finds the member, not the core
  // function that does the storing.
  const GridStoreResult r = drevveze40::GridToArray(s_, *cells_, mode, CommentColumn);
  mode = r.flag;
  if (r.flag == 0) return;
  grdRes->setVisible(true);
  w_.ui.msg(r.message, r.title, Buttons::OK, Icon::Information);
  grdRes->setRow(r.row);
  grdRes->setCol(r.col);
  grdRes->showCell(r.row, r.col);
}

// The window disabled and the grid hidden while the grid is stored (the stand-by text
// shows); returns GridToArray's flag.
int frmResGrid::storeWhileDisabled(int mode) {
  // The window is still disabled on return, whatever the flag. Each caller has to enable it again,
  // directly or through redrawAt.
  setEnabled(false);
  grdRes->setVisible(false);
  w_.ui.yield();
  GridToArray(mode);
  return mode;
}

// The common ending of a Quick Save that got as far as storing, whether written or given up. The
// focus comes last because Qt ignores setFocus on a disabled widget, so the window must be enabled
// before it.
void frmResGrid::redrawAt(int selectRow, int row, int col) {
  ShowFoods(selectRow);
  grdRes->setRow(row);
  grdRes->setCol(col);
  grdRes->setVisible(true);
  setEnabled(true);
  grdRes->setFocus();
}

// ------------------------------------------------------------------ cell editor

void frmResGrid::MsFlexGridEdit(FlexGrid& grid, plat::qt::TextBox& box, int& keyCode) {
  // A newly opened box starts without a verdict. Otherwise a text refused earlier in the same cell
  // would match lastCheck_ when typed again, and txtEdit_LostFocus would pass over it without a
  // message.
  if (&box == txtEdit) lastCheck_ = LastCheck{};
  plat::qt::PlaceCellEditor(grid, box, keyCode);
}

void frmResGrid::EditKeyCode(FlexGrid& grid, plat::qt::TextBox& box, int& keyCode, int& shift) {
  plat::qt::HandleCellEditorKey(grid, box, keyCode, shift);
}

void frmResGrid::txtEdit_KeyPress(int& keyAscii) {
  if (keyAscii == key::Enter) keyAscii = 0;
}

// The entry check when the box loses the focus.  A refused entry reopens the box over its
// cell once the focus change has settled; the cell keeps its text.
void frmResGrid::txtEdit_LostFocus() {
  const std::string text = fromQ(txtEdit->text());
  // The same text in the same cell has been judged already, so the message is not given twice.
  if (lastCheck_.row == CurrentRow && lastCheck_.col == CurrentCol && lastCheck_.text == text) return;
  const auto refusal = checkGridEntry(CurrentCol, CommentColumn, text);
  // Recorded before the message is shown: the message box moves the focus too, and a second
  // LostFocus caused by it then finds this verdict and returns.
  lastCheck_ = LastCheck{CurrentRow, CurrentCol, text, !refusal};
  if (!refusal) return;
  w_.ui.msg(refusal->message, refusal->title, Buttons::OK, Icon::Information);
  reopenText_ = refusal->cutText;
  reopenPending_ = true;
  // Copied now, because the click or key that took the focus away may set CurrentRow and
  // CurrentCol to another cell before the timer runs. Passing this as the timer's context also
  // drops the call if the window is destroyed first.
  const int row = CurrentRow, col = CurrentCol;
  QTimer::singleShot(0, this, [this, row, col] {
    CurrentRow = row;
    CurrentCol = col;
    reopenAfterRefusal();
  });
}

void frmResGrid::reopenAfterRefusal() {
  // closeEditBox clears the flag, so a command that has dealt with the entry in the meantime is
  // not followed by the box opening again.
  if (!reopenPending_ || !isVisible()) return;
  reopenPending_ = false;
  // Hidden before the cursor moves, so that a LeaveCell raised by the move finds no open box to
  // store from.
  if (!txtEdit->isHidden()) txtEdit->hide();
  grdRes->setRow(CurrentRow);
  grdRes->setCol(CurrentCol);
  // FillGridBlock opens the editor on a single cell when the current and previous cell are the
  // same; making them equal here is what brings the box back.
  PreviousRow = CurrentRow;
  PreviousCol = CurrentCol;
  FillGridBlock(CurrentCol, CurrentRow, PreviousCol, PreviousRow);
  if (reopenText_ && !txtEdit->isHidden()) {
    txtEdit->setText(toQ(*reopenText_));
    txtEdit->selectAll();
  }
  reopenText_.reset();
}

// The text of an open box goes into the cell it edits when it passed its check.
void frmResGrid::grdRes_GotFocus() {
  if (txtEdit->isHidden()) return;
  const std::string text = fromQ(txtEdit->text());
  // Qt delivers the focus loss of the box before the grid's focus gain, so txtEdit_LostFocus has
  // judged the text by now. A text is held back only by a bad verdict for exactly this cell and
  // text, and the cell then keeps what it had.
  const bool refused = lastCheck_.row == CurrentRow && lastCheck_.col == CurrentCol && lastCheck_.text == text &&
                       !lastCheck_.ok;
  if (!refused) grdRes->setText(text);
  txtEdit->hide();
}

void frmResGrid::grdRes_LeaveCell() { grdRes_GotFocus(); }

// What the command buttons do with an open box: the entry check, the text into its cell
// when accepted, the box hidden.
void frmResGrid::closeEditBox() {
  // The command settles the entry here, so a reopening still waiting on the timer is called off,
  // even when the box is already hidden.
  reopenPending_ = false;
  if (txtEdit->isHidden()) return;
  const std::string text = fromQ(txtEdit->text());
  bool ok = lastCheck_.ok;
  // A verdict for another cell or text is of no use, so the entry is checked afresh. A text
  // already refused gets no second message; it is dropped and the cell stays as it was.
  if (!(lastCheck_.row == CurrentRow && lastCheck_.col == CurrentCol && lastCheck_.text == text)) {
    const auto refusal = checkGridEntry(CurrentCol, CommentColumn, text);
    ok = !refusal;
    lastCheck_ = LastCheck{CurrentRow, CurrentCol, text, ok};
    if (refusal) w_.ui.msg(refusal->message, refusal->title, Buttons::OK, Icon::Information);
  }
  // Hiding a focused box raises LostFocus. The verdict was recorded above, so that handler returns
  // at once instead of checking and reporting again.
  txtEdit->hide();
  if (ok) grdRes->setTextMatrix(CurrentRow, CurrentCol, text);
}

void frmResGrid::grdRes_KeyDown(int& keyCode, int shift) {
  // KeyPress gets no modifier state, so Shift+Tab is noted here for grdRes_KeyPress, which
  // follows. Any other key resets the note, also Tab with a further modifier besides Shift.
  ShiftTabPressed = keyCode == key::Tab && shift == plat::qt::ShiftMask ? 1 : 0;
}

void frmResGrid::grdRes_KeyPress(int& keyAscii) {
  FlexGrid& g = *grdRes;
  // A selection several columns wide is cut back to one column, and the key does nothing more.
  if (g.colSel() != g.col()) {
    g.setColSel(g.col());
  } else if (ShiftTabPressed == 1) {
    // Shift+Tab goes left as far as column 5, then to the comment column of the row above. In row
    // 1, column 5 it stays put. Plain Tab below takes the same path forwards.
    if (g.col() > 5) {
      g.setCol(g.col() - 1);
    } else if (g.row() > 1) {
      g.setRow(g.row() - 1);
      g.setCol(CommentColumn);
    }
  } else if (keyAscii != key::Tab) {
    // Enter on a selection of several rows means a block fill. Any other key, or Enter on one row,
    // opens the editor with that key.
    if (keyAscii == key::Enter && g.rowSel() != g.row()) {
      PreviousCol = CurrentCol;
      PreviousRow = CurrentRow;
      CurrentCol = g.col();
      CurrentRow = g.row();
      FillGridBlock(CurrentCol, CurrentRow, PreviousCol, PreviousRow);
    } else {
      CurrentCol = g.col();
      CurrentRow = g.row();
      // The editor gets a copy, so what it does with the key does not alter the caller's keyAscii.
      int k = keyAscii;
      MsFlexGridEdit(g, *txtEdit, k);
    }
  } else if (g.col() < CommentColumn) {
    g.setCol(g.col() + 1);
  } else if (g.row() < g.rows() - 1) {
    g.setRow(g.row() + 1);
    g.setCol(5);
  }
  g.showCell(g.row(), g.col());
}

void frmResGrid::grdRes_Click() {
  // The old current cell becomes the previous one before the new is read. A click on row 7 after
  // row 3 leaves them different and only moves the cursor; a second click on row 7 makes them
  // equal, and FillGridBlock opens the editor.
  PreviousCol = CurrentCol;
  PreviousRow = CurrentRow;
  CurrentCol = grdRes->col();
  CurrentRow = grdRes->row();
  FillGridBlock(CurrentCol, CurrentRow, PreviousCol, PreviousRow);
}

// Decides what a selection means: a cell chosen twice opens the editor, a newly chosen one only
// moves the cursor, and several rows of one column are filled from the top cell after a question.
// The callers pass the members themselves, so a corrected currentCol is written back to
// CurrentCol.
void frmResGrid::FillGridBlock(int& currentCol, int& currentRow, int& previousCol, int& previousRow) {
  FlexGrid& g = *grdRes;
  // A block must lie within one editable column. A selection in the fixed columns, or across
  // columns, ends with the cursor in column 5.
  if (g.colSel() < 5 || g.colSel() != g.col()) {
    g.setCol(5);
    g.setColSel(5);
    return;
  }
  // Blocks run from the current row down. A selection dragged upwards is not filled.
  if (g.rowSel() < g.row()) {
    g.setRow(g.row());
    return;
  }
  const int top = g.row(), bottom = g.rowSel(), col = g.col();
  // Gives up the fill and puts the cursor back on the top row, in column 5 at least.
  auto reset = [&] {
    if (currentCol < 5) currentCol = 5;
    g.setRow(top);
    g.setCol(currentCol);
    g.setVisible(true);
  };
  if (bottom == top) {
    if (currentRow == previousRow && currentCol == previousCol) {
      int k = key::Space;
      MsFlexGridEdit(g, *txtEdit, k);
      g.setVisible(true);
      return;
    }
  } else {
    // An empty top cell has no value to spread, so nothing is asked.
    if (plat::trim(g.textMatrix(top, col)).empty()) return reset();
    if (w_.ui.msg("Do you want to set the values for the entire highlighted area with the same value?",
                  "Confirmation!", Buttons::YesNo, Icon::Question) != Answer::Yes)
      return reset();
    // The block is scanned and filled with the grid not drawn.  Hiding it instead would take
    // the focus from it (the grid holds it here: the click or Enter came to it), and the
    // focus would not come back when it is shown again.
    const bool mixed = blockMixesRowKinds(*cells_, top, bottom);
    if (mixed) {
      w_.ui.msg("You can't mix commodities and foodforms when selecting a block of values.", "Sorry!", Buttons::OK,
                Icon::Information);
      return reset();
    }
    // Mixed blocks have been turned away, so the marker of the top row speaks for all of them: 1
    // or more means commodities. The totals are shown anew for those alone.
    const bool commodities = gridMarker(*cells_, top) >= 1;
    g.setRedraw(false);
    // The top cell supplies the value: with rows 4 to 9 selected, the text of row 4 passes through
    // blockFillValue and is used for the block from 4 to 9.
    fillGridBlock(s_, *cells_, top, bottom, col, CommentColumn, blockFillValue(g.textMatrix(top, col), col, CommentColumn));
    g.setRedraw(true);
    if (commodities) showCounts();
    g.setRow(bottom);
  }
  // Keeps the quick find box on the cursor's row, after a fill the bottom one. FindCommodityCode
  // reads this box when it returns to a commodity after a redraw.
  txtQuickFind->setText(toQ(g.textMatrix(g.row(), 1)));
  g.setCol(currentCol);
  g.setVisible(true);
}

void frmResGrid::grdRes_DblClick() {
  // Copies the previously chosen cell of the same column: with row 3 chosen before row 7, row 7
  // takes the text of row 3. A previous row of 0, the headings, is not a source.
  if (CurrentCol == PreviousCol && PreviousRow >= 1 && PreviousCol >= 4)
    grdRes->setTextMatrix(CurrentRow, CurrentCol, grdRes->textMatrix(PreviousRow, PreviousCol));
}

// ------------------------------------------------------------------ food forms, pointer pairs

void frmResGrid::grdRes_MouseDown(int button, int, int, int) {
  if (button != plat::qt::RightButton || grdRes->col() < 5) return;
  foodFormsByRightButton();
}

void frmResGrid::foodFormsByRightButton() {
  FlexGrid& g = *grdRes;
  CurrentRow = g.row();
  const int c = gridMarker(*cells_, CurrentRow);
  g.setCol(5);
  // The range is tested first so that isCommodity is not asked about a number outside 1 to 950.
  // Rows with other markers have no food forms to add or remove.
  if (c < 1 || c > 950 || !s_.model.isCommodity(c)) {
    g.setVisible(true);
    return;
  }
  // Read from the grid before anything is stored or refilled, since the refill can put another row
  // at CurrentRow.
  const GridRowValues values = readGridRow(*cells_, CurrentRow, s_.model.ShownPointerColumns, CommentColumn);
  if (s_.RdlFormOpen == 1) {
    showRdl();
    w_.ui.msg("You must close the RDL list form first before adding or removing foodforms.", kRdlOpenTitle,
              Buttons::OK, Icon::Exclamation);
    return;
  }
  ResidueFileModel& m = s_.model;
  // GridToArray replaces mode with its flag, so ShowFoods gets the outcome and not the mode passed
  // in. FindCommodityCode then looks up the code in the quick find box, and its search enables the
  // window again.
  auto storeAndRedraw = [this](int mode) {
    setEnabled(false);
    GridToArray(mode);
    ShowFoods(mode);
    FindCommodityCode();
  };
  // ComNFF at 0 means that no food forms are included yet, so they are offered, provided the
  // commodity has some and its residue is above 0. Otherwise their removal is offered. No and
  // Cancel both leave everything as it is.
  if (m.ComNFF[c] == 0) {
    if (m.ComFFCount[c] == 0) {
      w_.ui.msg(withSurvey(s_.profile.editor->gridNoFoodFormsMessage, s_.support.SurveyName), "Sorry!", Buttons::OK,
                Icon::Information);
    } else if (values.residue > 0 &&
               w_.ui.msg("Include foodforms for " + m.ComName[c] + "?", "Confirmation", Buttons::YesNoCancel,
                         Icon::Question) == Answer::Yes) {
      includeFoodForms(s_, c, values);
      storeAndRedraw(0);
    }
  } else if (w_.ui.msg("Delete foodforms for this commodity and set residue level of commodity to" +
                           plat::strForm(values.residue) + "?",
                       "Confirmation", Buttons::YesNoCancel, Icon::Question) == Answer::Yes) {
    m.ComNFF[c] = 0;
    s_.FileSaved = 0;
    storeAndRedraw(1);
  }
  g.setCol(5);
  // Removing food forms can shorten the grid. If CurrentRow was 40 and 38 rows remain, the cursor
  // goes to row 1.
  g.setRow(CurrentRow < g.rows() ? CurrentRow : 1);
  g.setVisible(true);
}

void frmResGrid::cmbNIndices_Click() {
  closeEditBox();
  const std::string text = fromQ(cmbNIndices->text());
  const int shown = s_.model.ShownPointerColumns;
  // Accepts a single digit from 1 to 5: "3" gives 3, while "12" or an empty text gives 0, which is
  // treated as no change.
  const int wanted = text.size() == 1 && text[0] >= '1' && text[0] <= '5' ? text[0] - '0' : 0;
  if (wanted == 0 || wanted == shown) {
    grdRes->setFocus();
    return;
  }
  if (w_.ui.msg("Change number of RDL pointers on grid to" + plat::strForm(wanted) +
                    "?\r\n\r\nNote: This form will be disabled during this operation.\r\n\r\nIf you want to change "
                    "the number of RDL pointers allowed on the form by more than one at a time, you must click on the "
                    "control box with the mouse to show the available numbers, then click again on the desired "
                    "number.",
                "Confirm Grid Change", Buttons::OKCancel, Icon::Question) != Answer::OK) {
    cmbNIndices->setText(QString::number(shown));
    grdRes->setFocus();
    return;
  }
  grdRes->setVisible(false);
  setEnabled(false);
  int mode = 1;
  GridToArray(mode);
  // The file's own need is the lower limit: with PointerColumns 3, a wish for 2 is refused and the
  // dropdown goes back to the shown count. The grid was stored just before, so no edit is lost to
  // the rebuild below.
  if (wanted < s_.model.PointerColumns) {
    w_.ui.msg("Can't reduce number of RDL pointer columns displayed. Number of columns displayed must be at least as "
              "many as the maximum number of RDL pointers on any one row in the current residue file (" +
                  plat::strForm(s_.model.PointerColumns) + ").",
              "Residue data grid", Buttons::OK, Icon::Information);
    setEnabled(true);
    grdRes->setRow(1);
    grdRes->setCol(4);
    grdRes->setVisible(true);
    grdRes->setFocus();
    cmbNIndices->setText(QString::number(shown));
    return;
  }
  // The order matters: SetUpGrid builds the columns from this count and sets CommentColumn, and
  // ShowFoods then fills up to that column.
  s_.model.ShownPointerColumns = wanted;
  SetUpGrid();
  int zero = 0;
  ShowFoods(zero);
  setEnabled(true);
  grdRes->setVisible(true);
  grdRes->setFocus();
  grdRes->setRow(1);
  grdRes->setCol(4);
  CurrentRow = 1;
  CurrentCol = 4;
  cmbNIndices->setText(QString::number(wanted));
}

// ------------------------------------------------------------------ close, save, list

bool frmResGrid::refuseWhileRdlOpen(const char* text) {
  // Returns true when the caller must stop. The list is brought to the front before the message,
  // so that the user sees which form has to be closed.
  if (s_.RdlFormOpen != 1) return false;
  showRdl();
  w_.ui.msg(text, kRdlOpenTitle, Buttons::OK, Icon::Exclamation);
  return true;
}

void frmResGrid::showRdl() {
  // Made on first use and kept for later calls. The second test covers makeRdlEditor returning
  // nothing.
  if (!rdl_) rdl_ = makeRdlEditor(w_, *this);
  if (rdl_) plat::qt::showOwned(*rdl_, *this);
}

void frmResGrid::cmdOkay_Click() {
  closeEditBox();
  if (refuseWhileRdlOpen("You must close the Residue Distribution List form before closing the residue assignment "
                         "grid."))
    return;
  grdRes->setVisible(false);
  Label3->setText("         Reading and closing grid. Please do not click any buttons....   ");
  setEnabled(false);
  w_.ui.yield();
  // The list form may still be loaded although it no longer counts as open, so it is unloaded
  // before its owner goes.
  if (rdl_) rdl_->unload();
  int mode = 0;
  GridToArray(mode);
  // The store was refused: the window stays open, with the cursor already on the cell that
  // GridToArray pointed out.
  if (mode != 0) {
    Label3->setText("   Please stand by for grid update. Do not click any buttons....   ");
    setEnabled(true);
    grdRes->setFocus();
    return;
  }
  setEnabled(true);
  // Tells Form_QueryUnload that the grid has been stored, so that unload goes through without its
  // question.
  s_.ClosingByButton = 1;
  Label3->setText("      Please stand by for grid update. Do not click any buttons....     ");
  // Taken into locals because w_ and s_ are members and can't be read once unload has destroyed
  // the window.
  EditorWindows& w = w_;
  DrevState& s = s_;
  unload();
  // This window is gone now: only the editor is touched.
  s.model.IncludedCount = countIncludedCommodities(s.model);
  frmResidueNH& editor = w.editorWindow();
  editor.updateViewIncluded();
  editor.setCropGroupPanelVisible(false);
  editor.showForm();
}

void frmResGrid::cmdQuickSave_Click() {
  closeEditBox();
  if (refuseWhileRdlOpen("You must close the Residue Distribution List form before using the Quick Save feature."))
    return;
  const Answer a = w_.ui.msg("Overwrite existing file? (" + s_.model.ResidueFileName +
                                 ")\r\n\r\nNote: This form will be disabled during file save operation.",
                             "Quick Save", Buttons::YesNoCancel, Icon::Question);
  // Yes overwrites the file and No asks for another name; every other answer gives up before
  // anything is stored.
  if (a != Answer::Yes && a != Answer::No) {
    grdRes->setRow(1);
    grdRes->setCol(4);
    setEnabled(true);
    grdRes->setFocus();
    return;
  }
  int mode = storeWhileDisabled(0);
  if (mode != 0) return redrawAt(mode, 1, 4);
  frmResidueNH& editor = w_.editorWindow();
  int refused = 0;
  editor.CheckWater(refused);
  // A refusal by CheckWater stops the save, but the grid is already stored in the model, so it is
  // only redrawn.
  if (refused != 0) return redrawAt(mode, 1, 4);
  if (s_.model.ChemicalName.empty())
    w_.ui.msg("Warning.  You have not yet named the chemical in the header form. This file will be saved now, but "
              "before you close this file you should go to the header screen and enter a chemical name.",
              "Header missing", Buttons::OK, Icon::Exclamation);
  if (a == Answer::Yes) {
    WriteResidueFile(s_, w_.ui);
  } else {
    std::string name = s_.model.ResidueFileName;
    // SaveAs works on a copy of the name. The model takes it over only when the dialog was not
    // cancelled, so a cancelled save keeps the old file name.
    int cancelled = 0;
    editor.SaveAs(name, kSaveResidueFile, cancelled);
    if (cancelled != 0) return redrawAt(mode, 1, 4);
    s_.model.ResidueFileName = name;
  }
  redrawAt(mode, 1, 4);
  // The grid stays open for further edits.
  s_.FileSaved = 0;
}

void frmResGrid::cmdShowDist_Click() {
  closeEditBox();
  grdRes->setFocus();
  showRdl();
  // From here on refuseWhileRdlOpen holds back closing and saving. Nothing in this window's
  // methods sets it back to 0.
  s_.RdlFormOpen = 1;
}

void frmResGrid::cmdHelp_Click() {
  closeEditBox();
  plat::qt::showModal(*w_.frmResHelp);
}

void frmResGrid::Form_QueryUnload(int& cancel, plat::qt::UnloadMode) {
  // When the whole program ends, none of the questions below are asked and the close is not held
  // up.
  if (w_.programEnding()) return;
  if (refuseWhileRdlOpen("You must close the Residue Distribution List form before closing the residue assignment "
                         "grid")) {
    cancel = 1;
    return;
  }
  // Without the flag the close came by the X: No keeps the window, and Yes closes it without
  // storing the grid.
  if (s_.ClosingByButton == 0) {
    if (w_.ui.msg("If you close this screen by clicking the X in the upper right corner, changes made since the last "
                  "time the screen was redrawn will not be checked or saved internally. Are you sure you want to do "
                  "this?",
                  "Closing Residue Data Screen", Buttons::YesNo, Icon::Question) != Answer::Yes)
      cancel = 1;
    return;
  }
  // Used up by this close, so a later one has to set it again to go unasked.
  s_.ClosingByButton = 0;
}

// ------------------------------------------------------------------ view toggles

void frmResGrid::cmdsort1_Click() {
  closeEditBox();
  int mode = storeWhileDisabled(1);
  s_.ViewAlphabetic = s_.ViewAlphabetic == 1 ? 0 : 1;
  ShowFoods(mode);
  setEnabled(true);
  grdRes->setVisible(true);
  grdRes->setFocus();
}

void frmResGrid::cmdSort2_Click() {
  closeEditBox();
  if (refuseWhileRdlOpen("You must close the Residue Distribution List form before changing crop group order."))
    return;
  int mode = storeWhileDisabled(0);
  // Covers a refused store and switching the crop group order off: both are redrawn here. The view
  // changes only if the store succeeded, so a refused row is shown in the order in which it was
  // edited.
  if (mode != 0 || s_.ViewByCropGroup == 1) {
    if (mode == 0) s_.ViewByCropGroup = 0;
    ShowFoods(mode);
    setEnabled(true);
    grdRes->setVisible(true);
    grdRes->setFocus();
    return;
  }
  s_.ViewByCropGroup = 1;
  EditorWindows& w = w_;
  // Switching the order on needs the crop group panel, which is in the editor window. This window
  // therefore unloads after the store and the user goes on there.
  w.editorWindow().openCropGroupPanel(s_.ViewIncludedOnly != 0, false, true);
  s_.ClosingByButton = 1;
  setEnabled(true);
  unload();
  w.showEditorWindow();
}

// ------------------------------------------------------------------ quick finds

void frmResGrid::txtQuickFind_KeyPress(int& keyAscii) {
  if (keyAscii != key::Enter) return;
  keyAscii = 0;
  FindCommodityCode();
}

void frmResGrid::txtQuickWord_KeyPress(int& keyAscii) {
  if (keyAscii != key::Enter) return;
  keyAscii = 0;
  FindCommodityName();
}

void frmResGrid::txtQuickIndex_KeyPress(int& keyAscii) {
  if (keyAscii != key::Enter) return;
  keyAscii = 0;
  FindRDLPointer();
}

// Ends a find. The finders hide the grid before searching, so every path here has to show it
// again. After a failed search the cursor is still placed at the row and column the outcome names.
void frmResGrid::applyFind(const FindOutcome& o, bool enableWindow) {
  FlexGrid& g = *grdRes;
  if (!o.searched) {
    g.setVisible(true);
    return;
  }
  if (!o.found) {
    g.setVisible(true);
    w_.ui.message(o.notFound);
  }
  g.setRow(o.row);
  g.setCol(o.col);
  g.setTopRow(o.topRow);
  // A negative column means that the sideways scroll position is to stay as it is.
  if (o.leftCol >= 0) g.setLeftCol(o.leftCol);
  if (o.quickFind) txtQuickFind->setText(toQ(*o.quickFind));
  g.setVisible(true);
  // Asked for by FindCommodityCode alone, which also runs after a food form change that left the
  // window disabled.
  if (enableWindow) setEnabled(true);
  g.setFocus();
}

void frmResGrid::FindCommodityCode() {
  grdRes->setVisible(false);
  grdRes->setCol(1);
  applyFind(findCommodityCode(*cells_, fromQ(txtQuickFind->text())), true);
}

void frmResGrid::FindCommodityName() {
  grdRes->setVisible(false);
  applyFind(findCommodityName(*cells_, fromQ(txtQuickWord->text()), grdRes->row()), false);
}

void frmResGrid::FindRDLPointer() {
  grdRes->setVisible(false);
  applyFind(findRdlPointer(*cells_, fromQ(txtQuickIndex->text()), grdRes->row(), grdRes->col(),
                           s_.model.ShownPointerColumns),
            false);
}

// ------------------------------------------------------------------ for the editor and the list editor

bool frmResGrid::StoreForEditor() {
  // Returns false when the list is open or a row is refused, and the editor must then not go on.
  // On success the grid is refilled from the model and the cursor's column is restored.
  closeEditBox();
  if (refuseWhileRdlOpen("You must close the Residue Distribution List form before the residue file is saved, "
                         "closed or changed by a crop group action."))
    return false;
  const int row = grdRes->row(), col = grdRes->col();
  int mode = 0;
  GridToArray(mode);
  if (mode != 0) {
    showForm();
    grdRes->setFocus();
    return false;
  }
  // ShowFoods remembers the cursor only for values above 1, so the row is passed one higher and at
  // least as 2: row 0 or 1 gives 2, row 7 gives 8.
  int keep = row + 1 > 1 ? row + 1 : 2;
  ShowFoods(keep);
  grdRes->setCol(col);
  grdRes->setVisible(true);
  return true;
}

void frmResGrid::StoreQuietly() {
  // Stores without messages. An open entry that fails its check is left out silently, and calling
  // the core function directly skips the report and the hiding done by the member.
  if (!txtEdit->isHidden()) {
    const std::string text = fromQ(txtEdit->text());
    if (!checkGridEntry(CurrentCol, CommentColumn, text)) grdRes->setTextMatrix(CurrentRow, CurrentCol, text);
  }
  drevveze40::GridToArray(s_, *cells_, 1, CommentColumn);
}

CellGrid& frmResGrid::pointerCells() { return *cells_; }

// The list editor renumbers the pointer cells (Del Unused Rows) or stores and refills the grid
// (Renum Pointers) while this window may hold an open cell edit: the edit is closed first, as
// the command buttons close it, so that its text is renumbered or stored with the rest rather
// than written later over the new numbers, or into whatever cell the refill put under the box.
void frmResGrid::setPointerGridVisible(bool on) {
  if (!on) closeEditBox();
  grdRes->setVisible(on);
}
void frmResGrid::setWindowEnabled(bool on) { setEnabled(on); }
void frmResGrid::showWindow() { showForm(); }

// For callers that have no variable to pass by reference: the mode comes by value, and the flag is
// returned, 0 when the grid was stored.
int frmResGrid::GridToArrayValue(int mode) {
  closeEditBox();
  GridToArray(mode);
  return mode;
}

void frmResGrid::ShowFoodsValue(int mode) {
  ShowFoods(mode);
  // ShowFoods leaves a hidden grid hidden, and the store before it may have hidden this one.
  grdRes->setVisible(true);
}

}  // namespace drevveze40
