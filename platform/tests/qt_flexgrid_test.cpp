// FlexGrid's model and events, and the floating cell editor that the grid editors share.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QKeySequence>
#include <QPainter>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/cell_editor.h"
#include "platform/qt/controls.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/qt_text.h"
#include "testing/widget_input.h"
#include "testing/window_checks.h"

namespace plat::qt {
namespace {

using test::activate;
using test::key;

std::string cellName(int r, int c) { return "r" + std::to_string(r) + "c" + std::to_string(c); }

// A window with a 6 x 3 grid (one fixed row and column) and its floating box, wired as the
// library grid is: a key on the grid opens the box.
struct GridWindow {
  QWidget window;
  FlexGrid* grid;
  TextBox* box;
  CellEditorLink* link;
  std::vector<std::string> events;

  GridWindow() {
    window.resize(500, 400);
    grid = new FlexGrid(&window);
    grid->setGeometry(10, 10, 420, 300);
    box = new TextBox(&window);
    box->hide();
    grid->setRows(6);
    grid->setCols(3);
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 3; ++c) grid->setTextMatrix(r, c, cellName(r, c));
    link = new CellEditorLink(*grid, *box);
    QObject::connect(grid, &FlexGrid::KeyPress, grid, [this](int& k) { link->open(k); });
    activate(window);
    grid->setFocus();
    QApplication::processEvents();
  }
  void record(const char* name) { events.push_back(name); }
  void at(int r, int c) {
    grid->setRow(r);
    grid->setCol(c);
  }
};

// ---- the grid's model ----------------------------------------------------------------------

TEST(FlexGrid, ResizeKeepsTextsAndKeepsTheCurrentCellInsideTheGrid) {
  FlexGrid g;
  g.setRows(5);
  g.setCols(4);
  g.setTextMatrix(3, 2, "x");
  g.setTextMatrix(0, 1, "heading");
  g.setRow(4);
  g.setCol(3);
  g.setCols(3);
  g.setRows(4);
  EXPECT_EQ(g.textMatrix(3, 2), "x");
  EXPECT_EQ(g.textMatrix(0, 1), "heading");
  EXPECT_EQ(g.row(), 3);
  EXPECT_EQ(g.col(), 2);
  g.setRows(1);  // headings only
  EXPECT_EQ(g.rows(), 1);
  g.setRows(4);
  EXPECT_EQ(g.textMatrix(0, 1), "heading");
  EXPECT_EQ(g.textMatrix(3, 2), "");  // rows dropped and added again are empty
  EXPECT_EQ(g.row(), 1);              // back on the first non-fixed row
  // Out of range: reads give "", writes and moves are ignored.
  EXPECT_EQ(g.textMatrix(9, 9), "");
  g.setTextMatrix(9, 9, "lost");
  g.setRow(17);
  EXPECT_EQ(g.row(), 1);
}

TEST(FlexGrid, MovingTheCurrentCellRaisesLeaveThenEnterAndCollapsesTheSelection) {
  FlexGrid g;
  g.setRows(6);
  g.setCols(4);
  std::vector<std::string> events;
  QObject::connect(&g, &FlexGrid::LeaveCell, [&] { events.push_back("leave " + g.text()); });
  QObject::connect(&g, &FlexGrid::EnterCell, [&] { events.push_back("enter " + g.text()); });
  QObject::connect(&g, &FlexGrid::RowColChange, [&] { events.push_back("rowcol"); });
  QObject::connect(&g, &FlexGrid::SelChange, [&] { events.push_back("sel"); });
  g.setTextMatrix(1, 1, "a");
  g.setTextMatrix(3, 1, "b");
  g.setRow(3);
  EXPECT_EQ(events, (std::vector<std::string>{"leave a", "enter b", "rowcol", "sel"}));
  events.clear();
  g.setRow(3);  // no change, nothing raised
  EXPECT_TRUE(events.empty());

  g.setRowSel(5);
  g.setColSel(3);
  EXPECT_TRUE(g.isSelected(5, 3));
  EXPECT_TRUE(g.isSelected(4, 2));
  EXPECT_FALSE(g.isSelected(2, 1));
  EXPECT_EQ(events, (std::vector<std::string>{"sel", "sel"}));
  g.setCol(2);  // collapses the selection to the new current cell
  EXPECT_EQ(g.rowSel(), 3);
  EXPECT_EQ(g.colSel(), 2);
}

TEST(FlexGrid, ArrowKeysStayOutOfTheFixedCellsAndInsideTheGrid) {
  GridWindow w;
  FlexGrid& g = *w.grid;
  struct Case {
    int row, col;
    Qt::Key k;
    Qt::KeyboardModifiers mods;
    int row2, col2, rowSel, colSel;
  };
  const Case cases[] = {
      {1, 1, Qt::Key_Up, Qt::NoModifier, 1, 1, 1, 1},      // first non-fixed row
      {1, 1, Qt::Key_Left, Qt::NoModifier, 1, 1, 1, 1},    // first non-fixed column
      {5, 2, Qt::Key_Down, Qt::NoModifier, 5, 2, 5, 2},    // last row
      {5, 2, Qt::Key_Right, Qt::NoModifier, 5, 2, 5, 2},   // last column
      {2, 1, Qt::Key_Down, Qt::NoModifier, 3, 1, 3, 1},
      {2, 1, Qt::Key_Down, Qt::ShiftModifier, 2, 1, 3, 1}, // Shift extends the selection
      {4, 2, Qt::Key_Home, Qt::ControlModifier, 1, 1, 1, 1},
      {1, 1, Qt::Key_End, Qt::ControlModifier, 5, 2, 5, 2},
  };
  for (const Case& c : cases) {
    w.at(c.row, c.col);
    key(c.k, {}, c.mods, &g);
    EXPECT_EQ(g.row(), c.row2) << "key " << c.k << " from " << c.row << "," << c.col;
    EXPECT_EQ(g.col(), c.col2) << "key " << c.k << " from " << c.row << "," << c.col;
    EXPECT_EQ(g.rowSel(), c.rowSel) << "key " << c.k;
    EXPECT_EQ(g.colSel(), c.colSel) << "key " << c.k;
  }
}

TEST(FlexGrid, KeyDownCanCancelAKeyAndTabReachesTheHandlersWhenKept) {
  GridWindow w;
  FlexGrid& g = *w.grid;
  QObject::disconnect(&g, &FlexGrid::KeyPress, nullptr, nullptr);
  std::vector<std::pair<int, int>> downs;
  std::vector<int> presses;
  bool cancel = true;
  QObject::connect(&g, &FlexGrid::KeyDown, [&](int& code, int shift) {
    downs.push_back({code, shift});
    if (cancel) code = 0;
  });
  QObject::connect(&g, &FlexGrid::KeyPress, [&](int& k) { presses.push_back(k); });
  w.at(2, 1);
  key(Qt::Key_Down, {}, Qt::NoModifier, &g);
  EXPECT_EQ(g.row(), 2);  // cancelled: no move
  key(Qt::Key_A, "a", Qt::NoModifier, &g);
  EXPECT_TRUE(presses.empty());  // cancelled: no KeyPress either

  cancel = false;
  downs.clear();
  g.setTabKeptInGrid(true);
  key(Qt::Key_Backtab, {}, Qt::ShiftModifier, &g);
  key(Qt::Key_Tab, "\t", Qt::NoModifier, &g);
  key(Qt::Key_A, "a", Qt::NoModifier, &g);
  key(Qt::Key_Return, "\r", Qt::NoModifier, &g);
  EXPECT_EQ(downs, (std::vector<std::pair<int, int>>{{9, 1}, {9, 0}, {65, 0}, {13, 0}}));
  EXPECT_EQ(presses, (std::vector<int>{9, 9, 'a', 13}));
  EXPECT_EQ(QApplication::focusWidget(), &g);  // Tab did not move the focus
}

TEST(FlexGrid, LeftClickMovesTheCurrentCellRightPressDoesNot) {
  GridWindow w;
  FlexGrid& g = *w.grid;
  QObject::disconnect(&g, &FlexGrid::KeyPress, nullptr, nullptr);
  std::vector<std::string> events;
  QObject::connect(&g, &FlexGrid::MouseDown, [&](int b, int, int, int) { events.push_back("down" + std::to_string(b)); });
  QObject::connect(&g, &FlexGrid::MouseUp, [&](int b, int, int, int) { events.push_back("up" + std::to_string(b)); });
  QObject::connect(&g, &FlexGrid::Click, [&] { events.push_back("click"); });
  QObject::connect(&g, &FlexGrid::DblClick, [&] { events.push_back("dbl"); });
  auto inViewport = [&](int r, int c) {
    return g.cellRect(r, c).center() - g.viewport()->geometry().topLeft();
  };
  w.at(1, 1);
  test::click(g.viewport(), inViewport(3, 2));
  EXPECT_EQ(g.row(), 3);
  EXPECT_EQ(g.col(), 2);
  EXPECT_EQ(g.mouseRow(), 3);
  test::click(g.viewport(), inViewport(4, 1), Qt::RightButton);
  EXPECT_EQ(g.row(), 3);  // the right button works on the current cell
  EXPECT_EQ(g.mouseRow(), 4);
  test::mouse(g.viewport(), QEvent::MouseButtonDblClick, inViewport(3, 2), Qt::LeftButton);
  test::mouse(g.viewport(), QEvent::MouseButtonRelease, inViewport(3, 2), Qt::LeftButton);
  EXPECT_EQ(events, (std::vector<std::string>{"down1", "up1", "click", "down2", "up2", "dbl", "up1"}));

  // A press on a fixed cell reports the mouse but moves nothing.
  events.clear();
  const QPoint heading = g.cellRect(0, 2).center();
  test::click(g.horizontalHeader()->viewport(), g.horizontalHeader()->viewport()->mapFrom(&g, heading));
  EXPECT_EQ(g.row(), 3);
  EXPECT_EQ(g.mouseRow(), 0);
  EXPECT_EQ(g.mouseCol(), 2);
  EXPECT_EQ(events, (std::vector<std::string>{"down1", "up1"}));
}

TEST(FlexGrid, TopRowScrollsByWholeRowsBelowTheFixedRow) {
  QWidget window;
  window.resize(400, 300);
  FlexGrid g(&window);
  g.setGeometry(0, 0, 380, 280);
  g.setRows(200);
  g.setCols(3);
  g.setTopRow(50);  // before the grid is shown
  activate(window);
  EXPECT_EQ(g.topRow(), 50);
  EXPECT_EQ(g.cellRect(50, 1).top(), g.viewport()->geometry().top());
  EXPECT_LT(g.cellRect(0, 1).bottom(), g.viewport()->geometry().top());  // the heading stays above
  g.setTopRow(1);
  EXPECT_EQ(g.topRow(), 1);
  g.showCell(120, 1);
  EXPECT_GT(g.topRow(), 100);
  EXPECT_LE(g.topRow(), 120);
}

// A heading too wide for its column stays on one line unless the fixed cells wrap; the
// option reaches the fixed cells only.
TEST(FlexGrid, FixedCellsWrapOnlyWhenAsked) {
  FlexGrid g;
  g.setTextMatrix(0, 1, "Total commodities included in the file");
  g.setFixedAlignment(1, FlexGrid::LeftTop);
  const QRect cell(0, 0, 60, 100);
  auto inkBelowFirstLine = [&] {
    QImage img(cell.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    g.paintFixedCell(&p, cell, 0, 1);
    p.end();
    const QColor back = img.pixelColor(cell.width() / 2, cell.height() - 5);
    int ink = 0;
    for (int y = g.fontMetrics().height() + 4; y < cell.height() - 3; ++y)
      for (int x = 0; x < cell.width() - 3; ++x)
        if (img.pixelColor(x, y) != back) ++ink;
    return ink;
  };
  EXPECT_EQ(inkBelowFirstLine(), 0);
  g.setFixedCellsWrap(true);
  EXPECT_GT(inkBelowFirstLine(), 0);
  EXPECT_FALSE(g.wordWrap());
}

TEST(FlexGrid, ColumnsWidenToTheirCellTextsAsTheWindowCheckMeasuresThem) {
  FlexGrid g;
  g.setRows(4);
  g.setCols(4);
  g.setColWidth(1, 20);   // too narrow for its texts
  g.setColWidth(2, 0);    // hidden
  g.setColWidth(3, 300);  // wide enough already
  for (int c = 1; c <= 3; ++c) g.setTextMatrix(2, c, "DERIVED");
  g.setTextMatrix(3, 1, "D");
  EXPECT_EQ(test::cutGridCells(g).size(), 1u);
  g.widenToCellTexts();
  EXPECT_EQ(test::cutGridCells(g), std::vector<std::string>{});
  EXPECT_EQ(g.colWidth(1), g.cellTextWidth(2, 1));
  EXPECT_EQ(g.colWidth(2), 0);
  EXPECT_EQ(g.colWidth(3), 300);
  // One cell at a time (a record stored into the grid).
  g.setTextMatrix(1, 1, "STUDY-ABCDEFGH");
  EXPECT_EQ(test::cutGridCells(g).size(), 1u);
  g.widenToCellText(1, 1);
  EXPECT_EQ(test::cutGridCells(g), std::vector<std::string>{});
}

// ---- the floating cell editor -----------------------------------------------------------------

TEST(CellEditor, APrintableKeyOpensTheBoxOverTheCellWithThatCharacter) {
  GridWindow w;
  w.at(2, 1);
  key(Qt::Key_5, "5");
  EXPECT_FALSE(w.box->isHidden());
  EXPECT_EQ(QApplication::focusWidget(), w.box);
  EXPECT_EQ(w.box->text(), "5");
  EXPECT_EQ(w.box->cursorPosition(), 1);
  EXPECT_FALSE(w.box->hasSelectedText());
  const QRect cell = w.grid->cellRect(2, 1).translated(w.grid->pos());
  EXPECT_EQ(w.box->geometry(), cell);
  EXPECT_EQ(w.grid->textMatrix(2, 1), cellName(2, 1));  // nothing stored yet
}

TEST(CellEditor, SpaceOrEnterOpensTheBoxWithTheCellTextSelected) {
  for (auto [k, text] : {std::pair{Qt::Key_Space, QString(" ")}, std::pair{Qt::Key_Return, QString("\r")}}) {
    GridWindow w;
    w.at(3, 2);
    key(k, text);
    EXPECT_EQ(w.box->text(), "r3c2");
    EXPECT_EQ(w.box->selectedText(), "r3c2");
  }
}

TEST(CellEditor, EnterStoresTheTextAndKeepsTheRow) {
  GridWindow w;
  w.at(2, 1);
  key(Qt::Key_5, "5");
  test::type("7");
  key(Qt::Key_Return, "\r");
  EXPECT_EQ(w.grid->textMatrix(2, 1), "57");
  EXPECT_TRUE(w.box->isHidden());
  EXPECT_EQ(QApplication::focusWidget(), w.grid);
  EXPECT_EQ(w.grid->row(), 2);
}

TEST(CellEditor, UpAndDownStoreTheTextThenMoveWithinTheDataRows) {
  struct Case {
    int row;
    Qt::Key k;
    int rowAfter;
  };
  const Case cases[] = {
      {3, Qt::Key_Down, 4}, {3, Qt::Key_Up, 2},
      {5, Qt::Key_Down, 5},  // last row: stays
      {1, Qt::Key_Up, 1},    // first row below the fixed row: stays
  };
  for (const Case& c : cases) {
    GridWindow w;
    w.at(c.row, 2);
    key(Qt::Key_9, "9");
    key(c.k);
    EXPECT_EQ(w.grid->textMatrix(c.row, 2), "9") << "row " << c.row << " key " << c.k;
    EXPECT_EQ(w.grid->row(), c.rowAfter) << "row " << c.row << " key " << c.k;
    EXPECT_TRUE(w.box->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), w.grid);
    // The box does not reopen: a further Down moves the grid.
    if (c.rowAfter < 5) {
      key(Qt::Key_Down);
      EXPECT_EQ(w.grid->row(), c.rowAfter + 1);
      EXPECT_TRUE(w.box->isHidden());
    }
  }
}

TEST(CellEditor, EscapeWithAStoringLostFocusHandlerStillStoresTheTypedText) {
  GridWindow w;  // default handler: the text goes into the edited cell
  w.at(4, 1);
  key(Qt::Key_8, "8");
  key(Qt::Key_Escape, "\x1b");
  EXPECT_TRUE(w.box->isHidden());
  EXPECT_EQ(QApplication::focusWidget(), w.grid);
  EXPECT_EQ(w.grid->textMatrix(4, 1), "8");
  EXPECT_EQ(w.grid->row(), 4);
}

TEST(CellEditor, WithACheckOnlyLostFocusHandlerEscapeKeepsTheOldTextAndEnterStores) {
  GridWindow w;
  std::vector<std::string> checked;
  w.link->onLostFocus = [&](CellEditorLink& link) { checked.push_back(fromQ(link.box().text())); };
  w.at(4, 1);
  key(Qt::Key_8, "8");
  key(Qt::Key_Escape, "\x1b");
  EXPECT_TRUE(w.box->isHidden());
  EXPECT_EQ(QApplication::focusWidget(), w.grid);
  EXPECT_EQ(w.grid->textMatrix(4, 1), "r4c1");  // the cell keeps its old text
  EXPECT_EQ(checked, std::vector<std::string>{"8"});  // the check still saw the typed text

  // Enter: the grid's gain of focus stores the text (after the check).
  key(Qt::Key_6, "6");
  key(Qt::Key_Return, "\r");
  EXPECT_EQ(w.grid->textMatrix(4, 1), "6");
  EXPECT_EQ(checked, (std::vector<std::string>{"8", "6"}));
}

TEST(CellEditor, LeavingTheCellWhileTheBoxIsShownStoresIntoTheCellBeingLeft) {
  GridWindow w;
  w.link->onLostFocus = nullptr;
  w.at(2, 2);
  key(Qt::Key_4, "4");
  w.grid->setRow(3);  // a command moves the current cell while the box is open
  EXPECT_EQ(w.grid->textMatrix(2, 2), "4");
  EXPECT_EQ(w.grid->textMatrix(3, 2), "r3c2");
  EXPECT_TRUE(w.box->isHidden());
}

// A lost-focus handler that hides the grid while it sums a column, shows it again and gives
// it the focus (the focus passes back through the box on the way) runs once for each time
// the box is left, however it is left; the text is stored and the box closed.
TEST(CellEditor, ALostFocusHandlerThatMovesTheFocusItselfRunsOnce) {
  struct Way {
    const char* name;
    std::function<void(GridWindow&)> leave;
  };
  const Way ways[] = {
      {"Enter", [](GridWindow&) { key(Qt::Key_Return, "\r"); }},
      {"Down", [](GridWindow&) { key(Qt::Key_Down); }},
      {"Escape", [](GridWindow&) { key(Qt::Key_Escape, "\x1b"); }},
      {"a click on another cell",
       [](GridWindow& w) {
         test::click(w.grid->viewport(), w.grid->cellRect(4, 1).center() - w.grid->viewport()->geometry().topLeft());
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    GridWindow w;
    int runs = 0;
    w.link->onLostFocus = [&](CellEditorLink& link) {
      ++runs;
      link.storeInEditedCell();
      link.grid().setVisible(false);
      link.grid().setVisible(true);
      link.grid().setFocus();
    };
    w.at(2, 2);
    key(Qt::Key_7, "7");
    ASSERT_EQ(QApplication::focusWidget(), w.box);
    way.leave(w);
    QApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(w.grid->textMatrix(2, 2), "7");
    EXPECT_TRUE(w.box->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), w.grid);
    // The editing goes on: the next cell opens, takes its text and closes as the first did.
    w.at(3, 2);
    key(Qt::Key_8, "8");
    key(Qt::Key_Return, "\r");
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(w.grid->textMatrix(3, 2), "8");
    EXPECT_TRUE(w.box->isHidden());
  }
}

// A current cell that code left on a row number moves into the editable cells for a key that
// edits (a typed character, Space or Backspace, which the grid's editor takes), once, and for
// no other key: Escape, Enter or Ctrl+C edit nothing there and leave it where it is, as every
// key does on a grid that no key edits, and so do Delete and F2.
TEST(FlexGrid, OnlyAKeyThatEditsMovesTheCurrentCellOffAFixedCellAndOnce) {
  struct Case {
    Qt::Key k;
    QString text;
    Qt::KeyboardModifiers m;
    bool edits;  // on the grid whose keys open its editor
  };
  const Case cases[] = {
      {Qt::Key_7, "7", Qt::NoModifier, true},
      {Qt::Key_A, "A", Qt::ShiftModifier, true},
      {Qt::Key_Space, " ", Qt::NoModifier, true},
      {Qt::Key_Backspace, "\b", Qt::NoModifier, true},
      {Qt::Key_Return, "\r", Qt::NoModifier, false},
      {Qt::Key_Escape, "\x1b", Qt::NoModifier, false},
      {Qt::Key_C, "\x03", Qt::ControlModifier, false},
      {Qt::Key_Delete, "\x7f", Qt::NoModifier, false},
      {Qt::Key_F2, "", Qt::NoModifier, false},
      {Qt::Key_Shift, "", Qt::ShiftModifier, false},
  };
  for (bool editing : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(QStringLiteral("%1 on a grid that %2").arg(QKeySequence(c.k | c.m).toString(),
                                                               editing ? "edits" : "shows only").toStdString());
      GridWindow w;
      FlexGrid& g = *w.grid;
      if (!editing) QObject::disconnect(&g, &FlexGrid::KeyPress, nullptr, nullptr);
      w.at(2, 0);
      int moves = 0;
      std::vector<std::pair<int, int>> atKeyPress;
      QObject::connect(&g, &FlexGrid::RowColChange, [&] { ++moves; });
      if (editing) QObject::connect(&g, &FlexGrid::KeyPress, [&](int&) { atKeyPress.push_back({g.row(), g.col()}); });
      key(c.k, c.text, c.m, &g);
      const bool moved = editing && c.edits;
      EXPECT_EQ(moves, moved ? 1 : 0);
      EXPECT_EQ(g.row(), 2);
      EXPECT_EQ(g.col(), moved ? 1 : 0);
      if (moved) {
        // The handler records the cell it edits: the one the box opened over.
        EXPECT_EQ(atKeyPress, (std::vector<std::pair<int, int>>{{2, 1}}));
        EXPECT_EQ(w.link->editRow(), 2);
        EXPECT_EQ(w.link->editCol(), 1);
      }
      for (int r = 0; r < g.rows(); ++r) EXPECT_EQ(g.textMatrix(r, 0), cellName(r, 0));
    }
  }
}

// Code may leave the current cell on a heading or a row number (a window's set-up does): a
// typed key then edits the nearest cell that is not fixed, and the fixed cells keep their
// texts.  A press on a heading does not move the current cell.
TEST(CellEditor, ATypedKeyNeverEditsAFixedCell) {
  struct Case {
    int row, col;        // where code left the current cell
    int editRow, editCol;  // the cell the key edits
  };
  for (const Case& c : {Case{2, 0, 2, 1}, Case{0, 2, 1, 2}, Case{0, 0, 1, 1}, Case{3, 2, 3, 2}}) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    GridWindow w;
    FlexGrid& g = *w.grid;
    w.at(c.row, c.col);
    const QPoint heading = g.cellRect(0, 2).center();
    test::click(g.horizontalHeader()->viewport(), g.horizontalHeader()->viewport()->mapFrom(&g, heading));
    EXPECT_EQ(g.row(), c.row);
    EXPECT_EQ(g.col(), c.col);
    key(Qt::Key_7, "7");
    ASSERT_FALSE(w.box->isHidden());
    EXPECT_EQ(g.row(), c.editRow);
    EXPECT_EQ(g.col(), c.editCol);
    EXPECT_EQ(w.box->geometry(), g.cellRect(c.editRow, c.editCol).translated(g.pos()));
    key(Qt::Key_Return, "\r");
    EXPECT_EQ(g.textMatrix(c.editRow, c.editCol), "7");
    for (int r = 0; r < g.rows(); ++r) EXPECT_EQ(g.textMatrix(r, 0), cellName(r, 0));
    for (int col = 0; col < g.cols(); ++col) EXPECT_EQ(g.textMatrix(0, col), cellName(0, col));
  }
  // Tab is left to the grid's own rule, which moves from where the cell is.
  GridWindow w;
  FlexGrid& g = *w.grid;
  QObject::disconnect(&g, &FlexGrid::KeyPress, nullptr, nullptr);
  g.setTabKeptInGrid(true);
  std::vector<std::pair<int, int>> atTab;
  QObject::connect(&g, &FlexGrid::KeyPress, [&](int& k) { atTab.push_back({g.row(), g.col()}); });
  w.at(2, 0);
  key(Qt::Key_Tab, "\t", Qt::NoModifier, &g);
  EXPECT_EQ(atTab, (std::vector<std::pair<int, int>>{{2, 0}}));
}

// A cell may hold a file name (UTF-8, as the file system holds it) or a text of the suite
// (8-bit): the grid shows either readable.  A box marked as holding paths opens with the
// file name readable and stores it back as it was (a name in Windows-1252 too, beside one in
// UTF-8), or what is typed as the file system's bytes; an unmarked box keeps an 8-bit text
// as it was, and leaves out what it cannot hold.
TEST(CellEditor, AFileNameOpensReadableAndGoesBackAsTheFileSystemsBytes) {
  const std::string path = "/data/Données d’été v1.2 /APPLES.RDF";
  const std::string phonetic = "/data/Sənədlər ɔ ʃ/APPLES.RDF";  // "ə" is "É™" in 8-bit text
  const std::string latin1 = "caf\xE9 au lait";
  const std::string eightBitName = "/data/caf\xE9 \xC3\xA9t\xE9/APPLES.RDF";  // "é" in Windows-1252 and in UTF-8
  struct Case {
    bool path;
    std::string cell;
    const char* typed;  // UTF-8; "" leaves the cell's text as it opens
    std::string stored;
  };
  for (const Case& c : {Case{true, path, "", path}, Case{true, phonetic, "", phonetic},
                        Case{true, eightBitName, "", eightBitName}, Case{true, latin1, "", latin1},
                        Case{true, "x", "Übungen’s.RDF", "Übungen’s.RDF"}, Case{false, latin1, "", latin1},
                        Case{false, "x", "é", "\xE9"}, Case{false, "x", "d’été → x", "d\x92\xE9t\xE9  x"}}) {
    GridWindow w;
    w.grid->setTextMatrix(2, 1, c.cell);
    EXPECT_EQ(w.grid->model()->index(1, 0).data().toString(), displayText(c.cell));
    setHoldsPath(*w.box, c.path);
    w.at(2, 1);
    key(Qt::Key_Space, " ");
    EXPECT_EQ(w.box->text(), c.path ? pathControlText(c.cell) : toQ(c.cell));
    if (*c.typed) test::type(QString::fromUtf8(c.typed));
    key(Qt::Key_Return, "\r");
    EXPECT_EQ(w.grid->textMatrix(2, 1), c.stored) << c.cell;
  }
  EXPECT_EQ(pathControlText(eightBitName), QString::fromUtf8("/data/café été/APPLES.RDF"));
  EXPECT_EQ(displayText(path), QString::fromUtf8(path));
  EXPECT_EQ(displayText(latin1), QString::fromLatin1(latin1));
}

TEST(CellEditor, ADoubleClickInTheBoxGivesTheFocusBackToTheGrid) {
  GridWindow w;
  w.at(1, 2);
  key(Qt::Key_3, "3");
  test::mouse(w.box, QEvent::MouseButtonDblClick, QPoint(3, 3), Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), w.grid);
  EXPECT_EQ(w.grid->textMatrix(1, 2), "3");
  EXPECT_TRUE(w.box->isHidden());
}

}  // namespace
}  // namespace plat::qt
