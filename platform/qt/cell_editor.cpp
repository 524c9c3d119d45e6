/*
 * Lays a text box over the current cell of a grid and carries the edited text back when the box is
 * left. A link records the edited cell on opening, then relies on focus and cell-change signals to
 * store the text. When the box loses the focus, onLostFocus runs and may write to the recorded
 * cell. If the box is still shown when the grid gains the focus or leaves a cell, the text goes
 * into the current cell instead.
 */
#include "platform/qt/cell_editor.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

#include "platform/qt/controls.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/qt_text.h"

namespace plat::qt {

namespace {

// The box opened over the current cell, which is an editable one.
void openOverCurrentCell(FlexGrid& grid, TextBox& box, int key) {
  const bool typed = key < 0 || key > 32;
  if (typed) {
    // A negative key carries its character in the low byte: -23 & 0xFF is 233, which is "é".
    const int code = key < 0 ? (key & 0xFF) : key;
    box.setText(QString(QChar(code)));
  } else {
    setControlText(&box, grid.text());
  }
  // Hiding the box while it has the focus, or Tab in it, hands the focus back to the grid.
  box.setPartner(&grid);
  // Scrolling comes first, as it can change the rectangle read next.
  grid.showCell(grid.row(), grid.col());
  const QRect cell = grid.currentCellRect();
  QWidget* container = box.parentWidget();
  QPoint topLeft = grid.mapTo(grid.window(), cell.topLeft());
  if (container) topLeft = container->mapFrom(grid.window(), topLeft);
  box.setGeometry(QRect(topLeft, cell.size()));
  box.show();
  box.raise();
  box.setFocus(Qt::OtherFocusReason);
  if (typed)
    box.setCursorPosition(static_cast<int>(box.text().size()));
  else
    box.selectAll();
}

}  // namespace

void PlaceCellEditor(FlexGrid& grid, TextBox& box, int key) {
  grid.enterEditableCells();
  openOverCurrentCell(grid, box, key);
}

void HandleCellEditorKey(FlexGrid& grid, TextBox& box, int keyCode, int shift) {
  switch (keyCode) {
    case key::Enter:
      grid.setFocus(Qt::OtherFocusReason);
      break;
    case key::Escape:
      // Hidden before the grid takes the focus, so storeIfShown finds the box closed and writes
      // nothing; whether the text is stored rests with onLostFocus.
      box.hide();
      grid.setFocus(Qt::OtherFocusReason);
      break;
    case key::Up:
    case key::Down: {
      grid.setFocus(Qt::OtherFocusReason);
      QCoreApplication::processEvents();
      // Read only now, since handlers run by the events above may have moved the row. With one
      // fixed row and ten rows in all, Up stops at row 1 and Down at row 9.
      const int r = grid.row();
      if (keyCode == key::Up && r > grid.fixedRows()) {
        grid.setRow(r - 1);
        grid.showCell(r - 1, grid.col());
      } else if (keyCode == key::Down && r < grid.rows() - 1) {
        grid.setRow(r + 1);
        grid.showCell(r + 1, grid.col());
      }
      break;
    }
    default:
      break;
  }
}

CellEditorLink::CellEditorLink(FlexGrid& grid, TextBox& box, QObject* parent)
    : QObject(parent ? parent : &grid), grid_(grid), box_(box) {
  onLostFocus = [](CellEditorLink& link) { link.storeAndClose(); };
  box_.setPartner(&grid_);
  connect(&box_, &TextBox::KeyDown, this, [this](int& code, int shift) {
    HandleCellEditorKey(grid_, box_, code, shift);
  });
  connect(&box_, &TextBox::DblClick, this, [this] { grid_.setFocus(Qt::OtherFocusReason); });
  // The controls raise no focus event of the window while this handler runs (FocusEvents in
  // controls.h): the focus it moves cannot bring it back.
  connect(&box_, &TextBox::LostFocus, this, [this] {
    if (onLostFocus) onLostFocus(*this);
  });
  connect(&grid_, &FlexGrid::GotFocus, this, [this] { storeIfShown(); });
  box_.installEventFilter(this);
  connect(&grid_, &FlexGrid::LeaveCell, this, [this] { storeIfShown(); });
}

bool CellEditorLink::eventFilter(QObject* watched, QEvent* e) {
  if (watched != &box_ || e->type() != QEvent::KeyPress || !grid_.tabKeptInGrid()) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  if ((k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) ||
      (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return false;
  if (!grid_.isVisible() || !grid_.isEnabled()) return false;
  // Handlers run by processEvents may delete the grid, and with it a link it owns, so the test
  // below checks this pointer before touching any member.
  QPointer<FlexGrid> grid(&grid_);
  grid_.setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  if (!grid || (box_.isVisible() && box_.hasFocus())) return true;  // a check kept the focus in the box
  QKeyEvent again(QEvent::KeyPress, k->key(), k->modifiers(), k->text());
  QCoreApplication::sendEvent(grid, &again);
  return true;
}

void CellEditorLink::open(int key) {
  grid_.enterEditableCells();
  // Recorded after enterEditableCells, which may move the current cell, and before the box's text
  // is set, which raises Change.
  editRow_ = grid_.row();
  editCol_ = grid_.col();
  openOverCurrentCell(grid_, box_, key);
}

void CellEditorLink::storeInEditedCell() {
  grid_.setTextMatrix(editRow_, editCol_, controlText(&box_));
}

void CellEditorLink::storeAndClose() {
  storeInEditedCell();
  box_.hide();
}

void CellEditorLink::storeIfShown() {
  // isHidden is false for a box whose window alone is hidden, so its text is still stored.
  if (box_.isHidden()) return;
  grid_.setText(controlText(&box_));
  box_.hide();
}

void CellEditorLink::takeOpenEdit() {
  if (box_.isHidden()) return;
  const bool focused = box_.hasFocus();
  {
    // Keeps the hide below from raising LostFocus and running onLostFocus a second time.
    const FocusHandlerScope handling(box_);
    if (onLostFocus) onLostFocus(*this);
    box_.hide();
  }
  if (focused && grid_.isVisible()) grid_.setFocus();
}

}  // namespace plat::qt
