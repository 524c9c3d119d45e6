#pragma once
// FlexGrid: the text grid of the suite's editors.
//
// The grid is a matrix of texts, rows 0..rows()-1 and columns 0..cols()-1.  The first
// fixedRows() rows and fixedCols() columns are fixed: gray headings that stay in view while
// the rest scrolls, and that the user cannot make current.  Texts are the suite's 8-bit
// strings.  The current cell is (row(), col()); the selection is the rectangle from the
// current cell to (rowSel(), colSel()).  Setting row() or col() collapses the selection to
// the current cell.  Sizes are pixels (twips() converts the forms' twips).  An index out of
// range is ignored (reads give "" or -1).
//
// Events (signals; connect directly): Click (left button released after a press on the
// grid), DblClick, GotFocus, LostFocus, KeyDown (code by reference: 0 cancels the key),
// KeyPress (character by reference; but for Tab, after enterEditableCells), LeaveCell
// (before the current cell changes, while row() and col() still name the cell being left),
// EnterCell and RowColChange (after it changed), SelChange, MouseDown and MouseUp (button 1
// left / 2 right / 4 middle, shift state, x, y in the grid's pixels).  A right press does not
// move the current cell.  The current cell changes raise LeaveCell/EnterCell/RowColChange
// whether the user or code changes it.
//
// The floating cell editor that every grid editor shares is in cell_editor.h.
#include <QColor>
#include <QTableView>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat::qt {

class FlexGridModel;
class FlexGridHeader;
class FlexGridCorner;

class FlexGrid : public QTableView {
  Q_OBJECT
 public:
  // Cell alignment codes (horizontal x vertical), General = text left, numbers right.
  enum Align {
    LeftTop = 0, LeftCenter, LeftBottom, CenterTop, CenterCenter, CenterBottom,
    RightTop, RightCenter, RightBottom, General
  };

  explicit FlexGrid(QWidget* parent = nullptr);
  ~FlexGrid() override;

  // ---- size and texts
  int rows() const { return rows_; }
  void setRows(int n);
  int cols() const { return cols_; }
  void setCols(int n);
  int fixedRows() const { return fixedRows_; }
  void setFixedRows(int n);
  int fixedCols() const { return fixedCols_; }
  void setFixedCols(int n);

  std::string textMatrix(int r, int c) const;
  void setTextMatrix(int r, int c, const std::string& s);
  // Text of the current cell.
  std::string text() const { return textMatrix(row_, col_); }
  void setText(const std::string& s) { setTextMatrix(row_, col_, s); }
  // Empties every cell (sizes, colours and the current cell stay).
  void clearTexts();

  // ---- current cell and selection
  int row() const { return row_; }
  void setRow(int r);
  int col() const { return col_; }
  void setCol(int c);
  int rowSel() const { return rowSel_; }
  void setRowSel(int r);
  int colSel() const { return colSel_; }
  void setColSel(int c);
  bool isSelected(int r, int c) const;
  // A current cell in a fixed row or column (code may put it there: a window's set-up) moves
  // to the nearest cell below and right of the fixed ones, where the user can edit; nothing
  // happens when it is not fixed or the grid has no such cell.  On a grid that edits by keys
  // (one with a KeyPress handler) a key other than Tab reaches KeyPress only after this, so
  // that it never edits a heading or a row number; on any other grid keys never run it.
  void enterEditableCells();

  // ---- scrolling: the first non-fixed row / column in view
  int topRow() const;
  void setTopRow(int r);
  int leftCol() const;
  void setLeftCol(int c);
  // Scrolls so that the cell is in view.
  void showCell(int r, int c);

  // ---- layout and colours
  int colWidth(int c) const;
  void setColWidth(int c, int px);
  int rowHeight(int r) const;
  void setRowHeight(int r, int px);
  Align colAlignment(int c) const;
  void setColAlignment(int c, Align a);
  // Widens each column that is narrower than a text of its fixed rows (its headings), so that
  // every heading shows whole; wider columns keep their width. With wrapped fixed cells a
  // column is widened to the longest word of its headings instead, and the fixed rows grow to
  // the lines their texts take.
  void widenToFixedTexts();
  // Pixels a fixed cell needs for its text (the text and the cell's margins).
  int fixedTextWidth(int r, int c) const;
  // Pixels any cell needs for its text as the grid paints it (the text, the cell's margins
  // and, below the fixed rows and right of the fixed columns, the grid line); 0 when empty.
  int cellTextWidth(int r, int c) const;
  // Widens column c when the text of cell (r, c) needs more room; a column of width 0 stays
  // hidden and a wider column keeps its width.
  void widenToCellText(int r, int c);
  // The same for every cell below the fixed rows (a grid of free texts: no text is cut).
  void widenToCellTexts();
  // The width at which every column shows whole (beside the vertical scroll bar of a grid
  // whose rows scroll), and the height at which every row shows whole (above the horizontal
  // scroll bar where the columns are wider than the grid is); the grid's frame included.
  int widthShowingAllCols(bool besideScrollBar) const;
  int heightShowingAllRows() const;
  // Alignment of the fixed cells of a column (by default that of the column).
  void setFixedAlignment(int c, Align a);
  QColor cellBackColor(int r, int c) const;  // invalid when the cell has no colour of its own
  void setCellBackColor(int r, int c, const QColor& color);
  void setCellForeColor(int r, int c, const QColor& color);
  void setBackColorFixed(const QColor& color);
  // Texts of the fixed cells wrap at word boundaries (headings in a tall fixed row); the other
  // cells never wrap.  Off by default.
  void setFixedCellsWrap(bool on);
  bool fixedCellsWrap() const { return wrapFixed_; }
  // While false the grid does not repaint (bulk filling); true repaints it.
  void setRedraw(bool on);
  bool redraw() const { return redraw_; }

  // ---- geometry of a cell in the grid's own pixels (the grid's CellLeft/Top/Width/Height)
  QRect cellRect(int r, int c) const;
  QRect currentCellRect() const { return cellRect(row_, col_); }
  // Cell under the mouse at the last mouse event (-1 outside the cells).
  int mouseRow() const { return mouseRow_; }
  int mouseCol() const { return mouseCol_; }
  // Row and column at a point of the grid (-1 outside the cells).
  int rowAt(const QPoint& gridPos) const;
  int colAt(const QPoint& gridPos) const;

  // Tab and Shift+Tab reach the grid's key handlers (KeyDown 9, KeyPress 9) instead of moving
  // the focus to the next control.
  void setTabKeptInGrid(bool on) { keepTab_ = on; }
  bool tabKeptInGrid() const { return keepTab_; }

  // For the fixed-cell painters.
  int fixedRowsHeight() const;
  int fixedColsWidth() const;
  void paintFixedCell(QPainter* p, const QRect& rect, int r, int c) const;

 signals:
  void Click();
  void DblClick();
  void GotFocus();
  void LostFocus();
  void KeyDown(int& keyCode, int shift);
  void KeyPress(int& keyAscii);
  void LeaveCell();
  void EnterCell();
  void RowColChange();
  void SelChange();
  void MouseDown(int button, int shift, int x, int y);
  void MouseUp(int button, int shift, int x, int y);

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void updateGeometries() override;

 private:
  friend class FlexGridModel;
  friend class FlexGridHeader;
  friend class FlexGridCorner;
  struct CellStyle {
    QColor back, fore;
  };

  size_t at(int r, int c) const { return static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c); }
  bool valid(int r, int c) const { return r >= 0 && r < rows_ && c >= 0 && c < cols_; }
  long long styleKey(int r, int c) const { return static_cast<long long>(r) * 100000 + c; }
  void resizeMatrix(int rows, int cols);
  void resetView();
  void applySizes();
  void syncCurrentIndex();
  void refreshCells();
  void repaintFixed();
  // Moves the current cell (one LeaveCell/EnterCell pair) and collapses the selection.
  void moveCurrent(int r, int c);
  void extendSelection(int r, int c);
  void handleKey(QKeyEvent* e);
  int pageRows() const;
  QPoint toGrid(const QPoint& viewportPos) const;
  void mouseFromHeader(QMouseEvent* e, QWidget* header, bool press);
  Qt::Alignment qtAlignment(Align a, const std::string& text) const;

  FlexGridModel* model_ = nullptr;
  FlexGridHeader* top_ = nullptr;
  FlexGridHeader* left_ = nullptr;
  FlexGridCorner* corner_ = nullptr;

  int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
  std::vector<std::string> cells_;
  std::vector<int> colWidth_, rowHeight_, colAlign_, fixedAlign_;
  std::unordered_map<long long, CellStyle> styles_;
  QColor backColorFixed_;
  int defaultColWidth_ = 64, defaultRowHeight_ = 20;
  int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
  int mouseRow_ = -1, mouseCol_ = -1;
  int wantedTop_ = -1, wantedLeft_ = -1;
  bool redraw_ = true, keepTab_ = false, wrapFixed_ = false;
  bool dragging_ = false, pressedLeft_ = false, afterDoubleClick_ = false;
};

}  // namespace plat::qt
