/*
 * Supplies what the schedule editing windows share: the heading, day boxes and buttons, and the
 * grids with their floating cell editors. Return moves any open editor's text into its cell,
 * copies both grids to plain texts, has checkAndStore judge them and writes the texts back. It
 * then either points at the refused cell or clears the grids and leaves. Cancel and the close box
 * leave without storing. Leaving hides the form and shows the owner again, so the grids and
 * editors must be left ready for the next use.
 */
#include "skedit10/forms/schedule_editor_form.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <memory>
#include <QVBoxLayout>

#include "platform/core/numforms.h"
#include "platform/qt/cell_editor.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"

namespace skedit10 {

using namespace plat::qt::builders;
using plat::qt::CellEditorLink;
using plat::qt::FlexGrid;
using plat::qt::fromQ;
using plat::qt::toQ;

namespace {
const char* const kDayCaptions[] = {"Sunday", "Monday", "Tuesday", "Wednes", "Thurs", "Friday", "Saturday", "Total"};
constexpr const char* kStandBy = "Stand by while the data are checked.";
}  // namespace

// The owner is kept in owner_ and not made the Qt parent, so this form is not deleted along with
// the owner's children.
ScheduleEditorForm::ScheduleEditorForm(EditorState& st, plat::Ui& ui, int model, QWidget* owner)
    : plat::qt::Form(nullptr), st_(st), ui_(ui), model_(model), owner_(owner) {
  setWindowFlags(Qt::Window);
}

QWidget* ScheduleEditorForm::buildHeading(const QString& title) {
  auto* panel = new QWidget(this);
  auto* g = new QGridLayout(panel);
  g->setContentsMargins(0, 0, 0, 0);
  if (!title.isEmpty()) {
    auto* t = makeLabel("Label4", title, panel);
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    g->addWidget(t, 0, 0, 1, 2);
  }
  lblProforSelf = makeLabel("lblProforSelf", "Self-application schedules", panel);
  QFont big = lblProforSelf->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.2);
  lblProforSelf->setFont(big);
  g->addWidget(lblProforSelf, 1, 0, 1, 2);
  lblFileName2 = makeLabel("lblFileName2", "", panel);
  plat::qt::setHoldsPath(*lblFileName2);
  lblTreatName2 = makeLabel("lblTreatName2", "", panel);
  addRow(g, 2, {makeLabel("lblFileName", "AGX File Name:", panel), lblFileName2});
  addRow(g, 3, {makeLabel("lblTreatName", "Treatment Name:", panel), lblTreatName2});
  g->setColumnStretch(1, 1);
  return panel;
}

QGroupBox* ScheduleEditorForm::buildDays() {
  Frame2 = makeFrame("Frame2", "Probability of application by day of week (0-100)", this);
  auto* g = new QGridLayout(Frame2);
  txtAppday = new plat::qt::ControlArray<plat::qt::TextBox>(this);
  for (int d = 0; d < 7; ++d) {
    auto* box = makeTextBox(QString("txtAppday%1").arg(d), Frame2);
    fitDigits(box, 6, 800);
    txtAppday->add(d, box);
    g->addWidget(box, 0, d);
  }
  lblTotal = makeLabel("lblTotal", "", Frame2);
  lblTotal->setFrameShape(QFrame::Panel);
  lblTotal->setFrameShadow(QFrame::Sunken);
  g->addWidget(lblTotal, 0, 7);
  for (int d = 0; d <= 7; ++d) g->addWidget(makeLabel(QString("lbSADay%1").arg(d), kDayCaptions[d], Frame2), 1, d);
  // Each change of a day box sums all seven again. input() also reads chkRandomWeek, so that box
  // must exist before any day text is set.
  connect(txtAppday, &plat::qt::ControlArrayBase::Change, this, [this](int) {
    lblTotal->setText(toQ(plat::strForm(RunningDayTotal(input().days))));
  });
  return Frame2;
}

QWidget* ScheduleEditorForm::buildButtons(const QString& extraName, const QString& extraCaption) {
  auto* panel = new QWidget(this);
  auto* h = new QHBoxLayout(panel);
  h->setContentsMargins(0, 0, 0, 0);
  cmdReturn = addTo(h, makeButton("cmdReturn", "E&xit to AGX Menu", panel));
  cmdCancel = addTo(h, makeButton("cmdCancel", "&Cancel Changes", panel));
  cmdHelp = addTo(h, makeButton("cmdHelp", "&Help", panel));
  if (!extraName.isEmpty()) extraButton = addTo(h, makeButton(extraName, extraCaption, panel));
  h->addStretch(1);
  connect(cmdReturn, &QPushButton::clicked, this, [this] { cmdReturn_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
  return panel;
}

FlexGrid* ScheduleEditorForm::makeGrid(const QString& name, int rows, int cols, int fixedRows, int fixedCols) {
  auto* g = new FlexGrid(this);
  g->setObjectName(name);
  g->setRows(rows);
  g->setCols(cols);
  g->setFixedRows(fixedRows);
  g->setFixedCols(fixedCols);
  // Tab has to reach the grid's KeyPress handler as key 9 for the cell moves in wireGrid to work.
  g->setTabKeptInGrid(true);
  return g;
}

// Ties a grid to its editor box and records both under weeks_ or schedules_, which Return, Cancel
// and clearGrids go by. The rules are copied into the handlers, so later changes to the caller's
// object have no effect.
void ScheduleEditorForm::wireGrid(ApGrid which, FlexGrid* g, plat::qt::TextBox* box, GridRules rules) {
  auto* link = new CellEditorLink(*g, *box, this);
  box->setPartner(g);
  (which == ApGrid::Weeks ? weeks_ : schedules_) = g;
  (which == ApGrid::Weeks ? weekLink_ : scheduleLink_) = link;
  // KeyPress gets no shift state, so KeyDown leaves it here. The flag is shared because both
  // handlers outlive this call, and every KeyDown sets it anew, so it does not linger after
  // Shift+Tab.
  auto backTab = std::make_shared<bool>(false);
  // However the editor is left (Enter, Escape, an arrow, Tab, a click on another cell or
  // elsewhere), its text goes into the edit cell and it closes; a probability updates the
  // total.  The focus stays where the user moved it: the grid takes it only when it went
  // nowhere.
  link->onLostFocus = [this, rules](CellEditorLink& l) {
    // The text must be in the cell before the column is widened to it and the total is summed from
    // the grid. A negative totalCol means the grid has no total.
    l.storeAndClose();
    widenToCell(&l.grid(), l.editRow(), l.editCol());
    if (rules.totalCol >= 0 && l.editCol() == rules.totalCol) {
      showProbabilityTotal(rules.totalCol);
      if (!QApplication::focusWidget() && isVisible()) l.grid().setFocus();
    }
  };
  // A second click on the edit cell opens the editor; a first one makes it the edit cell.
  connect(g, &FlexGrid::Click, this, [link, g] {
    if (g->row() == link->editRow() && g->col() == link->editCol())
      link->open(32);
    else
      link->setEditCell(g->row(), g->col());
  });
  // No cell matches -1, -1, so after the grid regains the focus a click marks a cell before
  // another one opens it.
  if (rules.forgetsEditCell) connect(g, &FlexGrid::GotFocus, this, [link] { link->setEditCell(-1, -1); });
  connect(g, &FlexGrid::KeyDown, this, [backTab](int& code, int shift) { *backTab = code == 9 && shift == 1; });
  connect(g, &FlexGrid::KeyPress, this, [g, link, backTab, rules](int& key) {
    const int row = g->row(), col = g->col(), lastCol = g->cols() - 1, lastRow = g->rows() - 1;
    // With several columns selected, a key only shrinks the selection to the current column.
    if (g->colSel() != col) {
      g->setColSel(col);
      return;
    }
    // With firstCol 1 and lastCol 5 the limit is 2: column 3 steps back to 2, while columns 2 and
    // 1 go to the last column of the row above. With lastCol 3 the limit is 1, so column 2 still
    // steps back to 1. On the first row below the headings the cell stays where it is.
    if (*backTab) {
      // Never onto the name column from the right: from the first two data columns of the
      // schedule grid it goes to the row above.
      if (col > rules.firstCol + (rules.firstCol == 1 && lastCol > 3 ? 1 : 0)) {
        g->setCol(col - 1);
      } else if (row > g->fixedRows()) {
        g->setRow(row - 1);
        g->setCol(lastCol);
      }
      return;
    }
    // Tab past the last column goes to firstCol of the next row; in the last cell of the last row
    // it does nothing.
    if (key == 9) {
      if (col < lastCol) {
        g->setCol(col + 1);
      } else if (row < lastRow) {
        g->setRow(row + 1);
        g->setCol(rules.firstCol);
      }
      return;
    }
    // Enter with several rows selected acts like a click: it marks the current cell, or opens it
    // if it is already the edit cell.
    if (key == 13 && g->rowSel() != row) {
      if (row == link->editRow() && col == link->editCol())
        link->open(32);
      else
        link->setEditCell(row, col);
      return;
    }
    link->open(key);
  });
  connect(box, &plat::qt::TextBox::KeyPress, this, [](int& key) {
    if (key == 13) key = 0;
  });
  if (rules.maxLength > 0)
    connect(box, &plat::qt::TextBox::Change, this, [this, box, rules] {
      // The surplus is cut from the end, even when the new character was typed in the middle.
      // setText raises Change again, but the text then fits and the handler returns, so there is
      // one beep.
      if (box->text().size() <= rules.maxLength) return;
      ui_.beep();
      box->setText(box->text().left(rules.maxLength));
    });
}

// Heading rows and an edit cell of -1 are passed over. The grid's own width is fitted again only
// if the column really changed.
void ScheduleEditorForm::widenToCell(FlexGrid* g, int row, int col) {
  if (!g || row < g->fixedRows() || col < 0) return;
  const int before = g->colWidth(col);
  g->widenToCellText(row, col);
  if (g->colWidth(col) != before) fitGridWidth(g);
}

void ScheduleEditorForm::showProbabilityTotal(int col) {
  // Not drawn while it is summed; hiding the grid instead would take the focus from it.
  FlexGrid* g = schedules_;
  g->setRedraw(false);
  float total = 0;
  // Slot n stands on grid row n + 1, so the sum starts at row 2, under the two heading rows.
  for (int r = 2; r <= agx::kScheduleSlots + 1; ++r) total += static_cast<float>(plat::val(g->textMatrix(r, col)));
  lblProbTotal2->setText(toQ(plat::strForm(total)));
  g->setRedraw(true);
}

// Gathers the widgets' present state without checking it. A tick box counts as ticked only at
// value 1. Where control() gives no widget of the expected type for optDays or chkWeekProbSame,
// the cast yields null and that field keeps its default.
ScheduleEditorInput ScheduleEditorForm::input() const {
  ScheduleEditorInput in;
  for (int d = 0; d < 7; ++d) in.days[d] = fromQ(txtAppday->at(d)->text());
  in.sameWeekday = chkRandomWeek->value() == 1;
  if (auto* days = qobject_cast<plat::qt::OptionButton*>(control(ApCtl::optDays))) in.unitDays = days->value();
  if (auto* equal = qobject_cast<plat::qt::CheckBox*>(control(ApCtl::chkWeekProbSame)))
    in.equalWeeks = equal->value() == 1;
  return in;
}

// Any type other than SA or PA answers 0 before ScheduleSets is indexed with it.
int ScheduleEditorForm::heldWeekdayRule() const {
  const int type = st_.Session.ScheduleEditorType[model_];
  return type == agx::kSA || type == agx::kPA ? st_.Scenario.ScheduleSets[type].SameWeekday : 0;
}

// The copy includes the headings, so its row and column numbers are the grid's own. A grid this
// editor does not have gives an empty table.
GridTexts ScheduleEditorForm::textsOf(FlexGrid* g) const {
  if (!g) return {};
  GridTexts t = EmptyGridTexts(g->rows(), g->cols());
  for (int r = 0; r < g->rows(); ++r)
    for (int c = 0; c < g->cols(); ++c) t[r][c] = g->textMatrix(r, c);
  return t;
}

// t must have at least the grid's rows and columns, as a table from textsOf has. Only cells that
// differ are set, and the fixed heading rows are left out.
void ScheduleEditorForm::writeBack(FlexGrid* g, const GridTexts& t) {
  if (!g) return;
  for (int r = g->fixedRows(); r < g->rows(); ++r)
    for (int c = 0; c < g->cols(); ++c)
      if (g->textMatrix(r, c) != t[r][c]) g->setTextMatrix(r, c, t[r][c]);
}

void ScheduleEditorForm::cmdReturn_Click() {
  // An open cell editor first hands its text to its cell.
  for (CellEditorLink* l : {scheduleLink_, weekLink_})
    if (l) l->storeIfShown();
  const QString caption = windowTitle();
  setWindowTitle(kStandBy);
  // The check works on copies and may change them; they are written back after a refusal too, so
  // the user sees the texts as the check left them.
  GridTexts schedules = textsOf(schedules_), weeks = textsOf(weeks_);
  CheckFocus focus;
  const bool stored = checkAndStore(schedules, weeks, focus);
  writeBack(schedules_, schedules);
  writeBack(weeks_, weeks);
  setWindowTitle(caption);
  if (!stored) {
    // A refusal that names no grid ends here, with the form still open.
    FlexGrid* g = focus.grid == CheckFocus::Grid::Weeks ? weeks_ : focus.grid == CheckFocus::Grid::Schedules ? schedules_ : nullptr;
    if (!g) return;
    // Shown first, because a hidden widget cannot take the focus. A negative row or column leaves
    // the current one alone.
    g->setVisible(true);
    if (focus.row >= 0) g->setRow(focus.row);
    if (focus.col >= 0) g->setCol(focus.col);
    if (focus.takesFocus) g->setFocus();
    return;
  }
  st_.Session.scenarioChanged();
  clearGrids();
  // Must follow clearGrids, which puts back the visibility it found. The weeks grid stays visible
  // only if the stored table has week rows.
  if (weeks_) weeks_->setVisible(st_.Scenario.WeekTables[st_.Session.ScheduleEditorType[model_]].WeekRowCount != 0);
  // The next use starts at the first data cell, row 2 and column 1, scrolled to the top left.
  schedules_->setRow(2);
  schedules_->setCol(1);
  schedules_->setTopRow(2);
  schedules_->setLeftCol(1);
  leave();
}

void ScheduleEditorForm::cmdCancel_Click() {
  if (!AskScheduleEditorCancel(ui_)) return;
  dropAndLeave();
}

// Puts no question, so the caller must already have the user's consent.
void ScheduleEditorForm::dropAndLeave() {
  clearGrids();
  leave();
}

void ScheduleEditorForm::Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) {
  if (mode != plat::qt::UnloadMode::CloseBox) return;
  // Closing is refused whatever the answer: a Yes hides the form through leave(), so the object
  // lives on for its next use, and a No simply leaves it open.
  cancel = 1;
  cmdCancel_Click();
}

void ScheduleEditorForm::leave() {
  // No box stays open over a cell for the editor's next use: Return has stored what it held,
  // Cancel drops it with the rest.
  for (CellEditorLink* l : {scheduleLink_, weekLink_}) {
    if (!l || l->box().isHidden()) continue;
    // Has to outlive the hide() below, since hiding a box that has the focus makes it lose the
    // focus.
    plat::qt::FocusHandlerScope scope(l->box());
    l->box().hide();
  }
  hide();
  if (owner_) plat::qt::showAgain(*owner_);
}

QWidget* ScheduleEditorForm::control(ApCtl c) const {
  const int i = static_cast<int>(c);
  // Relies on txtAppday0 to txtAppday6 being consecutive in ApCtl, so that txtAppday3 gives box 3.
  if (i >= static_cast<int>(ApCtl::txtAppday0) && i <= static_cast<int>(ApCtl::txtAppday6))
    return txtAppday->at(i - static_cast<int>(ApCtl::txtAppday0));
  switch (c) {
    case ApCtl::lblFileName2: return lblFileName2;
    case ApCtl::lblTreatName2: return lblTreatName2;
    case ApCtl::lblProbTotal2: return lblProbTotal2;
    case ApCtl::lblProforSelf: return lblProforSelf;
    case ApCtl::chkRandomWeek: return chkRandomWeek;
    // Null means that this form has no such widget, which input() allows for.
    default: return nullptr;
  }
}

void ScheduleEditorForm::setText(ApCtl c, const std::string& t) { plat::qt::setControlText(control(c), t); }

void ScheduleEditorForm::setValue(ApCtl c, bool on) { plat::qt::setControlValue(control(c), on); }

void ScheduleEditorForm::setVisible(ApCtl c, bool on) { plat::qt::setControlVisible(control(c), on); }

void ScheduleEditorForm::setCell(ApGrid g, int row, int col, const std::string& t) {
  if (FlexGrid* f = grid(g)) {
    f->setTextMatrix(row, col, t);
    widenToCell(f, row, col);
  }
}

void ScheduleEditorForm::setCurrentCell(ApGrid g, int row, int col, bool scrollToTop) {
  FlexGrid* f = grid(g);
  if (!f) return;
  f->setRow(row);
  f->setCol(col);
  // Without scrollToTop the cell becomes current and no scroll position is set here.
  if (scrollToTop) {
    f->setTopRow(row);
    f->setLeftCol(col);
  }
}

void ScheduleEditorForm::clearGrids() {
  for (FlexGrid* g : {schedules_, weeks_}) {
    if (!g) continue;
    // isHidden tells the grid's own state. isVisible would also be false while the whole form is
    // hidden, and the grid would then stay hidden at the next opening.
    const bool shown = !g->isHidden();
    g->setVisible(false);
    // Column 0 of the schedule grid keeps its texts, while in the weeks grid it is emptied with
    // the rest. Rows 0 and 1 are kept in both.
    const int firstCol = g == schedules_ ? 1 : 0;
    for (int r = 2; r < g->rows(); ++r)
      for (int c = firstCol; c < g->cols(); ++c)
        if (!g->textMatrix(r, c).empty()) g->setTextMatrix(r, c, "");
    g->setVisible(shown);
  }
}

void ScheduleEditorForm::show() { plat::qt::showOwned(*this, *owner_); }

}  // namespace skedit10
