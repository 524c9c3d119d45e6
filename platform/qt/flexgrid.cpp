/*
 * A table view whose row and column numbers include heading rows and columns that do not scroll,
 * while the Qt model covers just the cells after them, so a model index is the grid index minus
 * fixedRows_ or fixedCols_. FlexGrid owns the texts, sizes, alignments and colours; the model,
 * both headers and the corner widget read them through a pointer back to it. Changes of dimension
 * run through resizeMatrix and then resetView. Keys and mouse lead to moveCurrent or
 * extendSelection, which emit the signals; a handler may destroy the grid, hence the QPointer
 * checks between them.
 */
#include "platform/qt/flexgrid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "platform/core/numforms.h"
#include "platform/qt/qt_text.h"

namespace plat::qt {

// Blanks left and right of a fixed cell's text.
constexpr int kFixedTextMargin = 6;


// ---- the model over the non-fixed cells ----------------------------------------------------

class FlexGridModel : public QAbstractTableModel {
 public:
  explicit FlexGridModel(FlexGrid* g) : QAbstractTableModel(g), g_(g) {}
  int rowCount(const QModelIndex& p = {}) const override {
    return p.isValid() ? 0 : g_->rows_ - g_->fixedRows_;
  }
  int columnCount(const QModelIndex& p = {}) const override {
    return p.isValid() ? 0 : g_->cols_ - g_->fixedCols_;
  }
  Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled; }
  QVariant data(const QModelIndex& idx, int role) const override {
    // From here on r and c are grid numbers: with one fixed row and two fixed columns, model cell
    // (0, 0) is grid cell (1, 2).
    const int r = idx.row() + g_->fixedRows_, c = idx.column() + g_->fixedCols_;
    if (!g_->valid(r, c)) return {};
    switch (role) {
      // A cell may hold a file name (a distribution list's RDF file): shown readable.
      case Qt::DisplayRole: return displayText(g_->cells_[g_->at(r, c)]);
      case Qt::TextAlignmentRole:
        return static_cast<int>(g_->qtAlignment(static_cast<FlexGrid::Align>(g_->colAlign_[c]),
                                                g_->cells_[g_->at(r, c)]));
      case Qt::BackgroundRole: {
        // The selection colour wins over a cell's own colour, but the current cell is left out of
        // it and so stands out inside the selected block. The foreground below follows the same
        // test, so that text and background change together.
        if (g_->isSelected(r, c) && !(r == g_->row_ && c == g_->col_))
          return g_->palette().brush(QPalette::Highlight);
        auto it = g_->styles_.find(g_->styleKey(r, c));
        if (it != g_->styles_.end() && it->second.back.isValid()) return QBrush(it->second.back);
        return {};
      }
      case Qt::ForegroundRole: {
        if (g_->isSelected(r, c) && !(r == g_->row_ && c == g_->col_))
          return g_->palette().brush(QPalette::HighlightedText);
        auto it = g_->styles_.find(g_->styleKey(r, c));
        if (it != g_->styles_.end() && it->second.fore.isValid()) return QBrush(it->second.fore);
        return {};
      }
      default: return {};
    }
  }
  // Header sections are rebuilt on a model reset, so explicit sizes are lost here; resetView puts
  // them back.
  void reset() {
    beginResetModel();
    endResetModel();
  }
  // Takes model numbers, so the caller has already subtracted the fixed rows and columns.
  void cellChanged(int mr, int mc) {
    QModelIndex i = index(mr, mc);
    emit dataChanged(i, i, {Qt::DisplayRole});
  }

 private:
  FlexGrid* g_;
};

// ---- the fixed rows (horizontal header) and fixed columns (vertical header) ---------------

class FlexGridHeader : public QHeaderView {
 public:
  FlexGridHeader(Qt::Orientation o, FlexGrid* g) : QHeaderView(o, g), g_(g) {
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setHighlightSections(false);
    // Qt's default minimum would keep a column from shrinking to nothing; width or height 0 is how
    // the grid hides one.
    setMinimumSectionSize(0);
    setFocusPolicy(Qt::NoFocus);
  }
  // Only the thickness matters, and it is the sum of the fixed rows or columns. This is why
  // changing the size of a fixed row or column calls updateGeometry on the header across from it.
  QSize sizeHint() const override {
    return orientation() == Qt::Horizontal ? QSize(0, g_->fixedRowsHeight()) : QSize(g_->fixedColsWidth(), 0);
  }

 protected:
  // Qt knows one section for each scrolling column or row, so each section paints all its fixed
  // cells itself. With fixed rows 20 and 30 high, a horizontal section paints row 0 at y 0 and row
  // 1 at y 20.
  void paintSection(QPainter* p, const QRect& rect, int logical) const override {
    if (orientation() == Qt::Horizontal) {
      const int c = logical + g_->fixedCols();
      int y = rect.top();
      for (int r = 0; r < g_->fixedRows(); ++r) {
        const int h = g_->rowHeight(r);
        g_->paintFixedCell(p, QRect(rect.left(), y, rect.width(), h), r, c);
        y += h;
      }
    } else {
      const int r = logical + g_->fixedRows();
      int x = rect.left();
      for (int c = 0; c < g_->fixedCols(); ++c) {
        const int w = g_->colWidth(c);
        g_->paintFixedCell(p, QRect(x, rect.top(), w, rect.height()), r, c);
        x += w;
      }
    }
  }
  // Header presses and releases go to the grid, which reports them in its own coordinates. Moves
  // and double clicks are swallowed, so Qt's own header handling does not run.
  void mousePressEvent(QMouseEvent* e) override { g_->mouseFromHeader(e, viewport(), true); }
  void mouseReleaseEvent(QMouseEvent* e) override { g_->mouseFromHeader(e, viewport(), false); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
  void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }

 private:
  FlexGrid* g_;
};

// The fixed cells where fixed rows and fixed columns meet.
class FlexGridCorner : public QWidget {
 public:
  explicit FlexGridCorner(FlexGrid* g) : QWidget(g), g_(g) {}

 protected:
  // Neither header covers this area, so its cells are laid out from the widget's own origin with
  // the same sizes the headers use.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    int y = 0;
    for (int r = 0; r < g_->fixedRows(); ++r) {
      int x = 0;
      const int h = g_->rowHeight(r);
      for (int c = 0; c < g_->fixedCols(); ++c) {
        const int w = g_->colWidth(c);
        g_->paintFixedCell(&p, QRect(x, y, w, h), r, c);
        x += w;
      }
      y += h;
    }
  }
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  FlexGrid* g_;
};

// ---- FlexGrid --------------------------------------------------------------------------------

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent) {
  defaultRowHeight_ = fontMetrics().height() + 6;
  backColorFixed_ = palette().color(QPalette::Button);
  // The matrix must have its size before the model exists, since the model answers row and column
  // counts from it. resizeMatrix touches neither model nor headers and can run this early.
  resizeMatrix(rows_, cols_);
  model_ = new FlexGridModel(this);
  top_ = new FlexGridHeader(Qt::Horizontal, this);
  left_ = new FlexGridHeader(Qt::Vertical, this);
  setHorizontalHeader(top_);
  setVerticalHeader(left_);
  setModel(model_);
  corner_ = new FlexGridCorner(this);
  setCornerButtonEnabled(false);
  // Qt's own selection stays off because the selected block is kept in row_, col_, rowSel_ and
  // colSel_ and coloured by the model.
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setAutoScroll(false);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  // With scrolling per item a scroll bar value is a row or column number, which topRow, leftCol
  // and their setters rely on.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  setFocusPolicy(Qt::StrongFocus);
  resetView();
}

FlexGrid::~FlexGrid() = default;

// Changes the dimensions, keeps what still fits and brings every dependent value back into range.
// Callers run resetView afterwards, because the model is not told here. It emits no signals, even
// when the current cell moves.
void FlexGrid::resizeMatrix(int rows, int cols) {
  rows = std::max(0, rows);
  cols = std::max(0, cols);
  std::vector<std::string> cells(static_cast<size_t>(rows) * static_cast<size_t>(cols));
  const int keepRows = std::min(rows, rows_), keepCols = std::min(cols, cols_);
  // In the constructor rows_ and cols_ are already set while cells_ is still empty, so there is
  // nothing to move and at() would index past the end.
  if (!cells_.empty()) {
    for (int r = 0; r < keepRows; ++r)
      for (int c = 0; c < keepCols; ++c)
        cells[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)] = std::move(cells_[at(r, c)]);
  }
  cells_ = std::move(cells);
  // In these vectors -1 means no value of its own: sizes fall back to the grid's default and
  // fixedAlign_ to the column's alignment.
  colWidth_.resize(static_cast<size_t>(cols), -1);
  colAlign_.resize(static_cast<size_t>(cols), General);
  fixedAlign_.resize(static_cast<size_t>(cols), -1);
  rowHeight_.resize(static_cast<size_t>(rows), -1);
  for (auto it = styles_.begin(); it != styles_.end();) {
    // The style key holds row * 100000 + column, so 300002 is row 3, column 2. Colours of cells
    // that drop out are erased, or they would return when the grid grows again.
    const int r = static_cast<int>(it->first / 100000), c = static_cast<int>(it->first % 100000);
    it = (r >= rows || c >= cols) ? styles_.erase(it) : std::next(it);
  }
  rows_ = rows;
  cols_ = cols;
  fixedRows_ = std::min(fixedRows_, rows_);
  fixedCols_ = std::min(fixedCols_, cols_);
  // Brings a current row or column into the scrolling part where there is one. With one fixed row
  // of five, 0 becomes 1 and 7 becomes 4; if the only row is fixed, 0 stays 0. The fixed counts
  // must be cut to size before this runs.
  auto clampCell = [](int v, int fixed, int n) {
    if (n <= 0) return 0;
    if (v >= n) v = n - 1;
    if (v < fixed && n > fixed) v = fixed;
    return std::max(v, 0);
  };
  row_ = clampCell(row_, fixedRows_, rows_);
  col_ = clampCell(col_, fixedCols_, cols_);
  rowSel_ = row_;
  colSel_ = col_;
}

void FlexGrid::setRows(int n) {
  if (n < 0 || n == rows_) return;
  resizeMatrix(n, cols_);
  resetView();
}

void FlexGrid::setCols(int n) {
  if (n < 0 || n == cols_) return;
  resizeMatrix(rows_, n);
  resetView();
}

void FlexGrid::setFixedRows(int n) {
  n = std::clamp(n, 0, rows_);
  if (n == fixedRows_) return;
  fixedRows_ = n;
  // The dimensions stay the same; the call is for its clamping, which moves the current cell out
  // of rows that have just become fixed.
  resizeMatrix(rows_, cols_);
  resetView();
}

void FlexGrid::setFixedCols(int n) {
  n = std::clamp(n, 0, cols_);
  if (n == fixedCols_) return;
  fixedCols_ = n;
  resizeMatrix(rows_, cols_);
  resetView();
}

// The order matters: the default sizes must be in place when the reset rebuilds the sections,
// explicit sizes can go on only after it, and the current index, which a reset clears, has to be
// set again.
void FlexGrid::resetView() {
  horizontalHeader()->setDefaultSectionSize(defaultColWidth_);
  verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
  model_->reset();
  applySizes();
  syncCurrentIndex();
  updateGeometries();
  repaintFixed();
}

void FlexGrid::applySizes() {
  // Columns are all resized, unset ones getting the default from colWidth. Rows without a height
  // of their own already have it from setDefaultSectionSize, so just the explicit ones are set.
  for (int c = fixedCols_; c < cols_; ++c) horizontalHeader()->resizeSection(c - fixedCols_, colWidth(c));
  for (int r = fixedRows_; r < rows_; ++r)
    if (rowHeight_[static_cast<size_t>(r)] >= 0) verticalHeader()->resizeSection(r - fixedRows_, rowHeight(r));
  horizontalHeader()->setVisible(fixedRows_ > 0);
  verticalHeader()->setVisible(fixedCols_ > 0);
  horizontalHeader()->updateGeometry();
  verticalHeader()->updateGeometry();
}

std::string FlexGrid::textMatrix(int r, int c) const { return valid(r, c) ? cells_[at(r, c)] : std::string(); }

void FlexGrid::setTextMatrix(int r, int c, const std::string& s) {
  if (!valid(r, c)) return;
  std::string& cell = cells_[at(r, c)];
  if (cell == s) return;
  cell = s;
  // With redraw off the text is stored silently; setRedraw(true) repaints everything, so nothing
  // stays stale. This keeps long fills cheap.
  if (!redraw_) return;
  // Only scrolling cells exist in the model. A heading is painted by a header or the corner, so
  // those are repainted instead.
  if (r >= fixedRows_ && c >= fixedCols_)
    model_->cellChanged(r - fixedRows_, c - fixedCols_);
  else
    repaintFixed();
}

void FlexGrid::clearTexts() {
  for (auto& s : cells_) s.clear();
  refreshCells();
  repaintFixed();
}

// Makes a cell current and collapses the selection to it. LeaveCell goes out while row() and col()
// still give the old cell, the other signals after the change. The grid may be gone after any of
// them, so self is checked before members are used again.
void FlexGrid::moveCurrent(int r, int c) {
  if (!valid(r, c)) return;
  if (r != row_ || c != col_) {
    QPointer<FlexGrid> self(this);
    emit LeaveCell();
    if (!self) return;
    row_ = rowSel_ = r;
    col_ = colSel_ = c;
    syncCurrentIndex();
    refreshCells();
    emit EnterCell();
    if (!self) return;
    emit RowColChange();
    if (!self) return;
    // The target is already current but a block is selected: the block shrinks to that cell and
    // only SelChange is due, as no cell was left or entered.
    emit SelChange();
  } else if (rowSel_ != r || colSel_ != c) {
    rowSel_ = r;
    colSel_ = c;
    refreshCells();
    emit SelChange();
  }
}

// Moves the free corner of the selected block; row_ and col_ stay as its anchor, so LeaveCell and
// EnterCell are not raised.
void FlexGrid::extendSelection(int r, int c) {
  if (!valid(r, c) || (r == rowSel_ && c == colSel_)) return;
  rowSel_ = r;
  colSel_ = c;
  refreshCells();
  emit SelChange();
}

// Keeps the column but, going through moveCurrent, drops any selected block. To select several
// rows, set the row first and the other end with setRowSel afterwards.
void FlexGrid::setRow(int r) {
  if (r >= 0 && r < rows_) moveCurrent(r, col_);
}

void FlexGrid::setCol(int c) {
  if (c >= 0 && c < cols_) moveCurrent(row_, c);
}

void FlexGrid::setRowSel(int r) {
  if (r >= 0 && r < rows_) extendSelection(r, colSel_);
}

void FlexGrid::setColSel(int c) {
  if (c >= 0 && c < cols_) extendSelection(rowSel_, c);
}

// The anchor may lie on either side of the free corner: anchor (3, 1) and corner (1, 2) select
// rows 1 to 3 and columns 1 to 2.
bool FlexGrid::isSelected(int r, int c) const {
  return r >= std::min(row_, rowSel_) && r <= std::max(row_, rowSel_) && c >= std::min(col_, colSel_) &&
         c <= std::max(col_, colSel_);
}

// Raises just the coordinate that lies in the fixed part: with one fixed row and column, (0, 3)
// becomes (1, 3). It raises the same signals as any other move and does nothing when there is no
// scrolling cell.
void FlexGrid::enterEditableCells() {
  if (rows_ <= fixedRows_ || cols_ <= fixedCols_ || (row_ >= fixedRows_ && col_ >= fixedCols_)) return;
  moveCurrent(std::max(row_, fixedRows_), std::max(col_, fixedCols_));
}

// Mirrors the current cell into Qt's current index. A fixed cell has no model index, so Qt then
// gets an invalid one. NoUpdate keeps Qt's selection untouched.
void FlexGrid::syncCurrentIndex() {
  if (row_ >= fixedRows_ && col_ >= fixedCols_ && valid(row_, col_))
    selectionModel()->setCurrentIndex(model_->index(row_ - fixedRows_, col_ - fixedCols_),
                                      QItemSelectionModel::NoUpdate);
  else
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void FlexGrid::refreshCells() {
  if (redraw_) viewport()->update();
}

void FlexGrid::repaintFixed() {
  if (!redraw_) return;
  horizontalHeader()->viewport()->update();
  verticalHeader()->viewport()->update();
  corner_->update();
}

// ---- scrolling ------------------------------------------------------------------------------

int FlexGrid::topRow() const {
  // A position that was asked for but not yet settled is reported as if it were reached, so a
  // caller reads back what it set even on a hidden grid.
  if (wantedTop_ >= 0) return wantedTop_;
  return fixedRows_ + verticalScrollBar()->value();
}

// Records the wish and lets updateGeometries carry it out. With one fixed row, row 5 becomes
// scroll bar value 4.
void FlexGrid::setTopRow(int r) {
  if (rows_ <= fixedRows_) return;
  wantedTop_ = std::clamp(r, fixedRows_, rows_ - 1);
  updateGeometries();
}

int FlexGrid::leftCol() const {
  if (wantedLeft_ >= 0) return wantedLeft_;
  return fixedCols_ + horizontalScrollBar()->value();
}

void FlexGrid::setLeftCol(int c) {
  if (cols_ <= fixedCols_) return;
  wantedLeft_ = std::clamp(c, fixedCols_, cols_ - 1);
  updateGeometries();
}

// Scrolls as little as needed to show the cell. A number that is fixed or out of range leaves that
// direction alone, as the present top row or left column is used: showCell(-1, 4) asks just for
// column 4.
void FlexGrid::showCell(int r, int c) {
  if (rows_ <= fixedRows_ || cols_ <= fixedCols_) return;
  const int mr = r >= fixedRows_ && r < rows_ ? r - fixedRows_ : topRow() - fixedRows_;
  const int mc = c >= fixedCols_ && c < cols_ ? c - fixedCols_ : leftCol() - fixedCols_;
  // Pending positions go in first so that scrollTo starts from them. They are dropped afterwards,
  // or the next layout would undo this scroll.
  if (wantedTop_ >= 0 || wantedLeft_ >= 0) updateGeometries();
  scrollTo(model_->index(std::max(mr, 0), std::max(mc, 0)), QAbstractItemView::EnsureVisible);
  wantedTop_ = wantedLeft_ = -1;
}

// Qt calls this on layout changes, and the grid calls it itself to apply scroll positions and
// place the corner. The base call comes first because it sets the scroll bar ranges that setValue
// is limited to.
void FlexGrid::updateGeometries() {
  QTableView::updateGeometries();
  if (!corner_) return;  // still being built
  // Scroll positions asked for before the grid could take them (hidden, not laid out).
  if (wantedTop_ >= 0) {
    verticalScrollBar()->setValue(wantedTop_ - fixedRows_);
    // While the grid is hidden its ranges may not be final, so the wish is kept and applied again
    // by a later call, at the latest from showEvent.
    if (isVisible()) wantedTop_ = -1;
  }
  if (wantedLeft_ >= 0) {
    horizontalScrollBar()->setValue(wantedLeft_ - fixedCols_);
    if (isVisible()) wantedLeft_ = -1;
  }
  const QRect vg = viewport()->geometry();
  const int w = verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
  const int h = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
  if (w > 0 && h > 0) {
    // The corner is a child of the grid and not of the viewport, so it sits up and left of the
    // viewport's origin by the headers' thickness.
    corner_->setGeometry(vg.left() - w, vg.top() - h, w, h);
    corner_->show();
    corner_->raise();
  } else {
    corner_->hide();
  }
}

// The grid now counts as visible, so pending scroll positions are applied and cleared.
void FlexGrid::showEvent(QShowEvent* e) {
  QTableView::showEvent(e);
  if (wantedTop_ >= 0 || wantedLeft_ >= 0) updateGeometries();
}

// ---- layout and colours ---------------------------------------------------------------------

int FlexGrid::colWidth(int c) const {
  // Out of range gives -1, an unset column the default width, and a hidden one 0.
  if (c < 0 || c >= cols_) return -1;
  const int w = colWidth_[static_cast<size_t>(c)];
  return w >= 0 ? w : defaultColWidth_;
}

// Negative widths become 0 and hide the column; they do not restore the default. A fixed column
// has no section of its own: its width is part of the vertical header's thickness, so the layout
// is redone instead.
void FlexGrid::setColWidth(int c, int px) {
  if (c < 0 || c >= cols_) return;
  colWidth_[static_cast<size_t>(c)] = std::max(px, 0);
  if (c >= fixedCols_) {
    horizontalHeader()->resizeSection(c - fixedCols_, std::max(px, 0));
  } else {
    verticalHeader()->updateGeometry();
    updateGeometries();
    repaintFixed();
  }
}

int FlexGrid::rowHeight(int r) const {
  if (r < 0 || r >= rows_) return -1;
  const int h = rowHeight_[static_cast<size_t>(r)];
  return h >= 0 ? h : defaultRowHeight_;
}

// Works as setColWidth does, with the headers swapped: a fixed row adds to the thickness of the
// horizontal header.
void FlexGrid::setRowHeight(int r, int px) {
  if (r < 0 || r >= rows_) return;
  rowHeight_[static_cast<size_t>(r)] = std::max(px, 0);
  if (r >= fixedRows_) {
    verticalHeader()->resizeSection(r - fixedRows_, std::max(px, 0));
  } else {
    horizontalHeader()->updateGeometry();
    updateGeometries();
    repaintFixed();
  }
}

FlexGrid::Align FlexGrid::colAlignment(int c) const {
  return c >= 0 && c < cols_ ? static_cast<Align>(colAlign_[static_cast<size_t>(c)]) : General;
}

void FlexGrid::setColAlignment(int c, Align a) {
  if (c < 0 || c >= cols_) return;
  colAlign_[static_cast<size_t>(c)] = a;
  refreshCells();
  repaintFixed();
}

// Overrides the column's alignment for its fixed cells only; paintFixedCell uses colAlign_ while
// this is negative.
void FlexGrid::setFixedAlignment(int c, Align a) {
  if (c < 0 || c >= cols_) return;
  fixedAlign_[static_cast<size_t>(c)] = a;
  repaintFixed();
}

// An invalid colour means the cell has none of its own. The lookup adds no entry to styles_.
QColor FlexGrid::cellBackColor(int r, int c) const {
  auto it = styles_.find(styleKey(r, c));
  return it == styles_.end() ? QColor() : it->second.back;
}

// Passing an invalid QColor takes the colour away again, since both painters test isValid before
// using it.
void FlexGrid::setCellBackColor(int r, int c, const QColor& color) {
  if (!valid(r, c)) return;
  styles_[styleKey(r, c)].back = color;
  refreshCells();
  repaintFixed();
}

void FlexGrid::setCellForeColor(int r, int c, const QColor& color) {
  if (!valid(r, c)) return;
  styles_[styleKey(r, c)].fore = color;
  refreshCells();
  repaintFixed();
}

void FlexGrid::setBackColorFixed(const QColor& color) {
  backColorFixed_ = color;
  repaintFixed();
}

void FlexGrid::setFixedCellsWrap(bool on) {
  wrapFixed_ = on;
  repaintFixed();
}

// Calls do not nest: one setRedraw(true) ends any number of setRedraw(false). redraw_ is set
// before the repaint because repaintFixed does nothing while it is false.
void FlexGrid::setRedraw(bool on) {
  if (on == redraw_) return;
  redraw_ = on;
  setUpdatesEnabled(on);
  if (on) {
    viewport()->update();
    repaintFixed();
  }
}

int FlexGrid::fixedRowsHeight() const {
  int h = 0;
  for (int r = 0; r < fixedRows_; ++r) h += rowHeight(r);
  return h;
}

int FlexGrid::fixedColsWidth() const {
  int w = 0;
  for (int c = 0; c < fixedCols_; ++c) w += colWidth(c);
  return w;
}

Qt::Alignment FlexGrid::qtAlignment(Align a, const std::string& text) const {
  switch (a) {
    case LeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case LeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case LeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case CenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case CenterCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case CenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case RightTop: return Qt::AlignRight | Qt::AlignTop;
    case RightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case RightBottom: return Qt::AlignRight | Qt::AlignBottom;
    case General:
    // General looks at the text itself: numbers go right, other text left.
    default: return (plat::isNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  }
}

// The margin added here is what paintFixedCell takes off, half on each side: a text 40 wide needs
// 46.
int FlexGrid::fixedTextWidth(int r, int c) const {
  if (!valid(r, c)) return 0;
  const std::string& s = cells_[at(r, c)];
  return s.empty() ? 0 : fontMetrics().horizontalAdvance(toQ(s)) + kFixedTextMargin;
}

int FlexGrid::cellTextWidth(int r, int c) const {
  if (!valid(r, c)) return 0;
  if (r < fixedRows_ || c < fixedCols_) return fixedTextWidth(r, c);
  const std::string& s = cells_[at(r, c)];
  if (s.empty()) return 0;
  // The item view's text margin on either side and the grid line (QTableView, QStyle).
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  // Measures the text as displayed, which can differ from the stored one. With a style margin of 2
  // and grid lines on, a text 40 wide needs 40 + 2 * 3 + 1 = 47.
  return fontMetrics().horizontalAdvance(displayText(s)) + 2 * margin + (showGrid() ? 1 : 0);
}

// Grows a column but never narrows it, and leaves a hidden one hidden.
void FlexGrid::widenToCellText(int r, int c) {
  if (!valid(r, c) || colWidth(c) <= 0) return;
  const int need = cellTextWidth(r, c);
  if (need > colWidth(c)) setColWidth(c, need);
}

void FlexGrid::widenToCellTexts() {
  for (int c = 0; c < cols_; ++c) {
    if (colWidth(c) <= 0) continue;
    int need = 0;
    // Heading rows are skipped, as widenToFixedTexts takes care of them. Fixed columns are
    // included, and cellTextWidth measures those with the fixed margin.
    for (int r = fixedRows_; r < rows_; ++r)
      if (!cells_[at(r, c)].empty()) need = std::max(need, cellTextWidth(r, c));
    if (need > colWidth(c)) setColWidth(c, need);
  }
}

int FlexGrid::widthShowingAllCols(bool besideScrollBar) const {
  int w = 2 * frameWidth();
  if (besideScrollBar) w += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
  for (int c = 0; c < cols_; ++c) w += colWidth(c);
  return w;
}

// Here cols is a width in pixels. Room for the horizontal scroll bar is added if the columns do
// not fit the grid's present width, so set the width before asking for the height.
int FlexGrid::heightShowingAllRows() const {
  int cols = 2 * frameWidth();
  for (int c = 0; c < cols_; ++c) cols += colWidth(c);
  int h = 2 * frameWidth();
  for (int r = 0; r < rows_; ++r) h += rowHeight(r);
  if (cols > width()) h += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, horizontalScrollBar());
  return h;
}

void FlexGrid::widenToFixedTexts() {
  if (wrapFixed_) {
    // Wrapped headings: each column as wide as the longest word of its headings (a word is
    // never broken), then the fixed rows grow to the lines their texts take.
    const QFontMetrics fm = fontMetrics();
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (int c = 0; c < cols_; ++c) {
      int need = 0;
      for (int r = 0; r < std::min(fixedRows_, rows_); ++r)
        for (const QString& word : toQ(cells_[at(r, c)]).split(blanks, Qt::SkipEmptyParts))
          need = std::max(need, fm.horizontalAdvance(word) + kFixedTextMargin);
      if (colWidth(c) > 0 && need > colWidth(c)) setColWidth(c, need);
    }
    // Rows come after the columns because the number of lines depends on the final widths.
    for (int r = 0; r < std::min(fixedRows_, rows_); ++r) {
      int need = 0;
      for (int c = 0; c < cols_; ++c) {
        const std::string& s = cells_[at(r, c)];
        const int room = colWidth(c) - kFixedTextMargin;
        if (s.empty() || room <= 0) continue;
        // The added 3 matches the 1 above and 2 below that paintFixedCell leaves free, so text 32
        // high needs a row of 35. The tall rectangle leaves the text free to wrap downwards.
        need = std::max(need, fm.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, toQ(s)).height() + 3);
      }
      if (need > rowHeight(r)) setRowHeight(r, need);
    }
    return;
  }
  for (int c = 0; c < cols_; ++c) {
    int need = 0;
    for (int r = 0; r < std::min(fixedRows_, rows_); ++r) need = std::max(need, fixedTextWidth(r, c));
    if (colWidth(c) > 0 && need > colWidth(c)) setColWidth(c, need);
  }
}

// Shared by both headers and the corner, so all fixed cells look alike. The rectangle comes from
// the caller, as a heading over a scrolling column moves with it.
void FlexGrid::paintFixedCell(QPainter* p, const QRect& rect, int r, int c) const {
  if (!valid(r, c) || rect.width() <= 0 || rect.height() <= 0) return;
  QColor back = backColorFixed_, fore = palette().color(QPalette::ButtonText);
  auto it = styles_.find(styleKey(r, c));
  if (it != styles_.end()) {
    if (it->second.back.isValid()) back = it->second.back;
    if (it->second.fore.isValid()) fore = it->second.fore;
  }
  p->save();
  // Long texts would otherwise run into the neighbouring cell; save and restore keep the clip and
  // pen from reaching the next one.
  p->setClipRect(rect);
  p->fillRect(rect, back);
  p->setPen(palette().color(QPalette::Dark));
  p->drawLine(rect.topRight(), rect.bottomRight());
  p->drawLine(rect.bottomLeft(), rect.bottomRight());
  const std::string& s = cells_[at(r, c)];
  if (!s.empty()) {
    const int a = fixedAlign_[static_cast<size_t>(c)] >= 0 ? fixedAlign_[static_cast<size_t>(c)]
                                                           : colAlign_[static_cast<size_t>(c)];
    int flags = static_cast<int>(qtAlignment(static_cast<Align>(a), s));
    if (wrapFixed_) flags |= Qt::TextWordWrap;
    p->setPen(fore);
    p->setFont(font());
    p->drawText(rect.adjusted(kFixedTextMargin / 2, 1, -kFixedTextMargin / 2, -2), flags, toQ(s));
  }
  p->restore();
}

// The result is in the grid widget's coordinates, the same ones the mouse signals use, and may lie
// outside the visible part when the cell is scrolled away. Fixed cells are measured back from the
// viewport: with fixed columns 20 and 30 wide, column 1 starts 30 left of it.
QRect FlexGrid::cellRect(int r, int c) const {
  if (!valid(r, c)) return {};
  const QRect vg = viewport()->geometry();
  int x = 0, y = 0;
  if (c >= fixedCols_) {
    x = vg.left() + columnViewportPosition(c - fixedCols_);
  } else {
    x = vg.left() - fixedColsWidth();
    for (int i = 0; i < c; ++i) x += colWidth(i);
  }
  if (r >= fixedRows_) {
    y = vg.top() + rowViewportPosition(r - fixedRows_);
  } else {
    y = vg.top() - fixedRowsHeight();
    for (int i = 0; i < r; ++i) y += rowHeight(i);
  }
  return QRect(x, y, colWidth(c), rowHeight(r));
}

// Takes grid coordinates and gives a grid row, or -1 where there is none. Above the viewport the
// fixed rows are walked by height, where a row of height 0 can't be hit; below that Qt finds the
// model row.
int FlexGrid::rowAt(const QPoint& gp) const {
  const QRect vg = viewport()->geometry();
  if (gp.y() < vg.top()) {
    int y = vg.top() - fixedRowsHeight();
    for (int r = 0; r < fixedRows_; ++r) {
      const int h = rowHeight(r);
      if (gp.y() >= y && gp.y() < y + h) return r;
      y += h;
    }
    return -1;
  }
  // QRect::bottom() is the last line inside, so bottom() + 1 is the first one past the viewport,
  // where a scroll bar may lie.
  if (gp.y() >= vg.bottom() + 1) return -1;
  const int mr = QTableView::rowAt(gp.y() - vg.top());
  return mr < 0 ? -1 : mr + fixedRows_;
}

int FlexGrid::colAt(const QPoint& gp) const {
  const QRect vg = viewport()->geometry();
  if (gp.x() < vg.left()) {
    int x = vg.left() - fixedColsWidth();
    for (int c = 0; c < fixedCols_; ++c) {
      const int w = colWidth(c);
      if (gp.x() >= x && gp.x() < x + w) return c;
      x += w;
    }
    return -1;
  }
  if (gp.x() >= vg.right() + 1) return -1;
  const int mc = QTableView::columnAt(gp.x() - vg.left());
  return mc < 0 ? -1 : mc + fixedCols_;
}

// Qt delivers the view's mouse events relative to the viewport; the headers shift its origin
// inside the grid.
QPoint FlexGrid::toGrid(const QPoint& viewportPos) const { return viewportPos + viewport()->geometry().topLeft(); }

// One row less than is visible, so paging keeps a row of context: with rows 0 to 9 in view it
// gives 9. If the rows end above the bottom edge, the last row counts as the end. At least 1, so a
// page key still moves.
int FlexGrid::pageRows() const {
  const int first = QTableView::rowAt(0);
  const int last = QTableView::rowAt(viewport()->height() - 1);
  if (first < 0) return 1;
  return std::max(1, (last < 0 ? model_->rowCount() - 1 : last) - first);
}

// ---- keys -------------------------------------------------------------------------------------

bool FlexGrid::event(QEvent* e) {
  // QWidget::event uses Tab to change focus before keyPressEvent would see it, so with keepTab_
  // set the key is taken here. With Ctrl or Alt held it goes the normal way.
  if (keepTab_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
        !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      handleKey(k);
      return true;
    }
  }
  return QTableView::event(e);
}

void FlexGrid::keyPressEvent(QKeyEvent* e) { handleKey(e); }

void FlexGrid::handleKey(QKeyEvent* e) {
  e->accept();
  QPointer<FlexGrid> self(this);
  int code = keyCodeOf(e);
  if (code != 0) {
    emit KeyDown(code, shiftStateOf(e->modifiers()));
    // KeyDown can change code: a handler that sets it to 0 has used up the key, and neither
    // movement nor KeyPress follows. The event stays accepted, so Escape does not reach the window
    // then.
    if (!self || code == 0) return;
  }
  const bool extend = e->modifiers() & Qt::ShiftModifier;
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  // Shift moves the free corner of the block and so starts from it; otherwise the move starts at
  // the current cell.
  int r = extend ? rowSel_ : row_, c = extend ? colSel_ : col_;
  bool nav = true;
  switch (e->key()) {
    case Qt::Key_Up: r = r > fixedRows_ ? r - 1 : r; break;
    case Qt::Key_Down: r = r < rows_ - 1 ? r + 1 : r; break;
    case Qt::Key_Left: c = c > fixedCols_ ? c - 1 : c; break;
    case Qt::Key_Right: c = c < cols_ - 1 ? c + 1 : c; break;
    case Qt::Key_PageUp: r = std::max(fixedRows_, r - pageRows()); break;
    case Qt::Key_PageDown: r = std::min(rows_ - 1, r + pageRows()); break;
    case Qt::Key_Home:
      c = fixedCols_;
      if (ctrl) r = fixedRows_;
      break;
    case Qt::Key_End:
      c = cols_ - 1;
      if (ctrl) r = rows_ - 1;
      break;
    default: nav = false;
  }
  if (nav) {
    if (rows_ > fixedRows_ && cols_ > fixedCols_) {
      // A current cell in a fixed row or column is brought into the scrolling part by any movement
      // key. With one fixed row and column, Left on (0, 3) gives (0, 2) above and (1, 2) here.
      r = std::max(r, fixedRows_);
      c = std::max(c, fixedCols_);
      if (extend)
        extendSelection(r, c);
      else
        moveCurrent(r, c);
      if (self) showCell(r, c);
    }
    return;
  }
  const int asked = keyAsciiOf(e);
  int ascii = asked;
  if (ascii != 0) {
    // Tab and Shift+Tab move by the grid's own rules.  A typed character, Space or Backspace
    // edits the current cell on a grid that edits by keys (its handler opens the cell editor
    // with the key): such a key first moves a current cell left in a fixed row or column into
    // the editable cells, so that the handler records and edits that cell.  A control key
    // (Escape, Enter, Ctrl+C ...) on a fixed cell edits nothing: it leaves the cell where it
    // is and raises no KeyPress.  On a grid that no key edits (no KeyPress handler) no key
    // moves the current cell.
    const bool onFixedCell = row_ < fixedRows_ || col_ < fixedCols_;
    // Codes below 0 count as typed characters along with those from 32 up, and 8 is Backspace.
    // Enter (13) and Escape (27) do not edit.
    const bool edits = ascii < 0 || ascii >= 32 || ascii == 8;
    if (ascii == 9 || !onFixedCell || edits) {
      if (ascii != 9 && isSignalConnected(QMetaMethod::fromSignal(&FlexGrid::KeyPress))) enterEditableCells();
      if (!self) return;
      emit KeyPress(ascii);
    }
  }
  // Escape that no handler took goes on to the window: a dialog closes on it.
  if (self && e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && (asked == 0 || ascii != 0)) e->ignore();
}

// ---- mouse ------------------------------------------------------------------------------------

void FlexGrid::mousePressEvent(QMouseEvent* e) {
  e->accept();
  QPointer<FlexGrid> self(this);
  const QPoint gp = toGrid(e->position().toPoint());
  mouseRow_ = rowAt(gp);
  mouseCol_ = colAt(gp);
  const int shift = shiftStateOf(e->modifiers());
  afterDoubleClick_ = false;
  if (e->button() == Qt::LeftButton) {
    pressedLeft_ = true;
    // Outside the cells rowAt and colAt give -1, which fails this test, so a press on empty space
    // moves nothing but still raises MouseDown.
    if (mouseRow_ >= fixedRows_ && mouseCol_ >= fixedCols_) {
      dragging_ = true;
      if (shift & ShiftMask)
        extendSelection(mouseRow_, mouseCol_);
      else
        moveCurrent(mouseRow_, mouseCol_);
      if (!self) return;
    }
  }
  emit MouseDown(buttonCodeOf(e->button()), shift, gp.x(), gp.y());
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e) {
  e->accept();
  const QPoint vp = e->position().toPoint();
  const QPoint gp = toGrid(vp);
  mouseRow_ = rowAt(gp);
  mouseCol_ = colAt(gp);
  if (!dragging_ || !(e->buttons() & Qt::LeftButton) || rows_ <= fixedRows_ || cols_ <= fixedCols_) return;
  // Dragging past an edge extends the selection by one row or column and scrolls.
  int r = QTableView::rowAt(std::clamp(vp.y(), 0, viewport()->height() - 1));
  int c = QTableView::columnAt(std::clamp(vp.x(), 0, viewport()->width() - 1));
  r = r < 0 ? rows_ - 1 : r + fixedRows_;
  c = c < 0 ? cols_ - 1 : c + fixedCols_;
  if (vp.y() < 0) r = std::max(fixedRows_, topRow() - 1);
  if (vp.y() >= viewport()->height()) r = std::min(rows_ - 1, r + 1);
  if (vp.x() < 0) c = std::max(fixedCols_, leftCol() - 1);
  if (vp.x() >= viewport()->width()) c = std::min(cols_ - 1, c + 1);
  extendSelection(r, c);
  showCell(r, c);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  QPointer<FlexGrid> self(this);
  const QPoint gp = toGrid(e->position().toPoint());
  mouseRow_ = rowAt(gp);
  mouseCol_ = colAt(gp);
  // Worked out before the flags are cleared and before MouseUp, whose handler may destroy the
  // grid. A double click gives MouseDown, MouseUp, Click, DblClick, MouseUp: its second release
  // raises no Click.
  const bool click = e->button() == Qt::LeftButton && pressedLeft_ && !afterDoubleClick_;
  if (e->button() == Qt::LeftButton) {
    dragging_ = false;
    pressedLeft_ = false;
    afterDoubleClick_ = false;
  }
  emit MouseUp(buttonCodeOf(e->button()), shiftStateOf(e->modifiers()), gp.x(), gp.y());
  if (self && click) emit Click();
}

// Qt sends this in place of the second press, so no MouseDown goes out and no drag begins.
void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  e->accept();
  const QPoint gp = toGrid(e->position().toPoint());
  mouseRow_ = rowAt(gp);
  mouseCol_ = colAt(gp);
  if (e->button() != Qt::LeftButton) return;
  afterDoubleClick_ = true;
  pressedLeft_ = true;
  emit DblClick();
}

// Handles presses on headings, with from being the widget the position is relative to. They
// neither move the current cell nor raise Click. The headers take no focus, so the grid takes it
// here, before MouseDown.
void FlexGrid::mouseFromHeader(QMouseEvent* e, QWidget* from, bool press) {
  e->accept();
  const QPoint gp = from->mapTo(this, e->position().toPoint());
  mouseRow_ = rowAt(gp);
  mouseCol_ = colAt(gp);
  const int b = buttonCodeOf(e->button()), s = shiftStateOf(e->modifiers());
  if (press) {
    if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
    emit MouseDown(b, s, gp.x(), gp.y());
  } else {
    emit MouseUp(b, s, gp.x(), gp.y());
  }
}

void FlexGridCorner::mousePressEvent(QMouseEvent* e) { g_->mouseFromHeader(e, this, true); }
void FlexGridCorner::mouseReleaseEvent(QMouseEvent* e) { g_->mouseFromHeader(e, this, false); }

// ---- focus ------------------------------------------------------------------------------------

void FlexGrid::focusInEvent(QFocusEvent* e) {
  QTableView::focusInEvent(e);
  // The base class may pick a current index of its own when there is none, as with a current fixed
  // cell; this puts the grid's own state back.
  syncCurrentIndex();
  // Switching windows or closing a popup is not a change of focus between controls, so GotFocus
  // stays silent; focusOutEvent leaves out the same two reasons.
  if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) emit GotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent* e) {
  QTableView::focusOutEvent(e);
  if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) emit LostFocus();
}

}  // namespace plat::qt
