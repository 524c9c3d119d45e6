// The residue assignment grid window: load and fill, cell editing with the entry rules,
// block fill, copy by double-click, food forms by the right button, the pointer-pair
// chooser, Close, Quick Save, the close box, Show RDL, the view toggles, the quick finds
// and the help.
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <functional>
#include <QMenu>
#include <QPushButton>

#include "drevveze40/forms/frmRDL.h"
#include "drevveze40/forms/frmResGrid.h"
#include "drevveze40/forms/frmResHelp.h"
#include "drevveze40/tests/editor_forms_fixture.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/qt_text.h"
#include "testing/widget_input.h"

namespace {

using drevtest::EditorFormsTest;
using plat::Answer;
namespace qtest = plat::qt::test;

// The example file in code order: rows 1 (commodity 1), 2 (531), 3 (532), 4 (549), 5 and 6
// (its food forms), 7 (550), 8 (560).
class GridWindowTest : public EditorFormsTest {
 protected:
  void SetUp() override {
    EditorFormsTest::SetUp();
    openExample();
    editor().mnuFoodSelTAS_Click();
    ASSERT_TRUE(w->frmResGrid.isLoaded());
    ui.clearCalls();
  }
  drevveze40::frmResGrid& grid() { return *w->frmResGrid; }
  plat::qt::FlexGrid& g() { return *grid().grdRes; }
  std::string cell(int r, int c) { return g().textMatrix(r, c); }
  std::vector<std::string> column(int c) {
    std::vector<std::string> out;
    for (int r = 1; r < g().rows(); ++r) out.push_back(cell(r, c));
    return out;
  }
  void at(int r, int c) {
    g().setRow(r);
    g().setCol(c);
  }
  void focusGrid() {
    ASSERT_TRUE(qtest::activate(grid()));
    g().setFocus();
    QApplication::processEvents();
  }
};

TEST_F(GridWindowTest, LoadFillsTheGrid) {
  EXPECT_EQ(plat::qt::pathFromQ(grid().windowTitle()),
            "Residue Assignment Grid: Residue file = " + dir.file("example.R10"));
  EXPECT_EQ(g().cols(), 10);
  EXPECT_EQ(g().rows(), 9);
  EXPECT_EQ(column(0), (std::vector<std::string>{"1", "531", "532", "549", "", "", "550", "560"}));
  EXPECT_EQ(column(5), (std::vector<std::string>{"", "", "", ".5", ".25", "0", "1.5", ""}));
  EXPECT_EQ(cell(0, 9), "Comment (documentation)");
  EXPECT_EQ(cell(4, 9), "field trials");
  EXPECT_EQ(cell(5, 3), " 11-Cooked Fresh N/S");
  EXPECT_EQ(cell(8, 1), "01234567");
  EXPECT_EQ(grid().Label1->text(), "Commodities with NFF=0 are not consumed in NHANES 2005-2010 test survey");
  EXPECT_EQ(grid().txtTotal->text(), "2");
  EXPECT_EQ(grid().txtTotFF->text(), "1");
  EXPECT_EQ(grid().txtTotF->text(), "1");
  EXPECT_EQ(grid().cmbNIndices->count(), 5);
  EXPECT_EQ(grid().cmbNIndices->text(), "1");
  EXPECT_EQ(grid().cmdsort1->text(), "Resort to &Alpha Order");
  EXPECT_EQ(grid().cmdSort2->text(), "Turn CropGrps &On");
  EXPECT_EQ(grid().cmdQuickSave->text(), "&Quick Save");
  EXPECT_EQ(grid().cmdHelp->text(), "&Help");
  EXPECT_EQ(grid().cmdShowDist->text(), "Show &RDL");
  EXPECT_EQ(grid().cmdOkay->text(), "&Close (Exit)");
  EXPECT_EQ(g().row(), 1);
  EXPECT_EQ(g().col(), 5);
  EXPECT_EQ(grid().CurrentCol, 4);
}

TEST_F(GridWindowTest, TypedEntriesAreCheckedAndStoredOrRefused) {
  focusGrid();
  at(7, 5);
  qtest::key(Qt::Key_2, "2");
  EXPECT_FALSE(grid().txtEdit->isHidden());
  EXPECT_EQ(grid().txtEdit->text(), "2");
  qtest::key(Qt::Key_Return, "\r");
  EXPECT_EQ(cell(7, 5), "2");
  EXPECT_TRUE(grid().txtEdit->isHidden());

  // A refused entry: the message, the cell keeps its text, the box reopens over it.
  qtest::type("x");
  qtest::key(Qt::Key_Return, "\r");
  EXPECT_EQ(lastText(), "Non-numeric values (x) are illegal.");
  EXPECT_EQ(lastTitle(), "Residue input error");
  drevtest::EditorFormsTest::settle();
  EXPECT_EQ(cell(7, 5), "2");
  EXPECT_FALSE(grid().txtEdit->isHidden());
  EXPECT_EQ(grid().txtEdit->text(), "2");
  EXPECT_EQ(grid().txtEdit->selectedText(), "2");

  // Escape keeps the old text.
  qtest::key(Qt::Key_Escape, "\x1b");
  qtest::type("9");
  qtest::key(Qt::Key_Escape, "\x1b");
  EXPECT_EQ(cell(7, 5), "2");

  // Down stores and moves; Tab and Shift+Tab move between the editable cells.
  qtest::type("7");
  qtest::key(Qt::Key_Down);
  EXPECT_EQ(cell(7, 5), "7");
  EXPECT_EQ(g().row(), 8);
  qtest::key(Qt::Key_Tab, "\t", Qt::NoModifier, grid().grdRes);
  EXPECT_EQ(g().col(), 6);
  qtest::key(Qt::Key_Backtab, "\t", Qt::ShiftModifier, grid().grdRes);
  EXPECT_EQ(g().col(), 5);
  qtest::key(Qt::Key_Backtab, "\t", Qt::ShiftModifier, grid().grdRes);
  EXPECT_EQ(g().row(), 7);
  EXPECT_EQ(g().col(), 9);

  // A command button closes an open box: its text is checked and stored when accepted.
  at(4, 9);
  qtest::type("new note");
  grid().cmdsort1_Click();
  EXPECT_EQ(s.model.ComComment[549], "new note");
}

TEST_F(GridWindowTest, BlockFillDoubleClickCopy) {
  // Commodity block 1..3, column 5: top blank -> nothing asked.
  at(1, 5);
  g().setRowSel(3);
  grid().grdRes_Click();
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(g().row(), 1);
  EXPECT_EQ(g().rowSel(), 1);

  // Factor 2 of rows 1..3 from the top row, confirmed.
  g().setTextMatrix(1, 7, "0.50");
  at(1, 7);
  g().setRowSel(3);
  ui.answerMessage(Answer::Yes);
  grid().grdRes_Click();
  EXPECT_EQ(lastTitle(), "Confirmation!");
  EXPECT_EQ(column(7)[1], "0.5");
  EXPECT_EQ(column(7)[2], "0.5");
  EXPECT_EQ(cell(1, 7), "0.50");
  EXPECT_EQ(g().row(), 3);
  EXPECT_EQ(plat::qt::fromQ(grid().txtQuickFind->text()), "86010000");

  // Residues 0 -> 1 raise the counts.
  g().setTextMatrix(1, 5, "1");
  at(1, 5);
  g().setRowSel(3);
  ui.answerMessage(Answer::Yes);
  grid().grdRes_Click();
  EXPECT_EQ(grid().txtTotal->text(), "4");
  EXPECT_EQ(s.model.IncludedCount, 4);

  // Commodity and food-form rows mixed: refused.
  at(4, 6);
  g().setRowSel(5);
  ui.answerMessage(Answer::Yes);
  grid().grdRes_Click();
  EXPECT_EQ(lastText(), "You can't mix commodities and foodforms when selecting a block of values.");
  EXPECT_EQ(cell(5, 6), ".8");

  // Copy: click a cell, then double-click another in the same column.
  g().setTextMatrix(2, 9, "copied");
  at(2, 9);
  grid().grdRes_Click();
  at(8, 9);
  grid().grdRes_Click();
  grid().grdRes_DblClick();
  EXPECT_EQ(cell(8, 9), "copied");
}

// A block filled as a person fills it, by a drag of the mouse or by Shift+Down and Enter: the
// grid keeps the focus through the question and the fill, so the next key typed edits the
// block's bottom cell.  A block refused for mixing commodities and food forms keeps it too.
TEST_F(GridWindowTest, ABlockFilledByHandKeepsTheFocusOnTheGrid) {
  struct Way {
    const char* name;
    std::function<void(int top, int bottom, int col)> select;
  };
  const Way ways[] = {
      {"a drag",
       [this](int top, int bottom, int col) {
         g().showCell(top, col);
         const QPoint from = g().cellRect(top, col).center(), to = g().cellRect(bottom, col).center();
         qtest::windowMouse(&g(), QEvent::MouseButtonPress, from, Qt::LeftButton);
         qtest::windowMouse(&g(), QEvent::MouseMove, to, Qt::LeftButton);
         qtest::windowMouse(&g(), QEvent::MouseButtonRelease, to, Qt::LeftButton);
       }},
      {"Shift+Down and Enter",
       [this](int top, int bottom, int col) {
         at(top, col);
         for (int r = top; r < bottom; ++r) qtest::key(Qt::Key_Down, {}, Qt::ShiftModifier);
         qtest::key(Qt::Key_Return, "\r");
       }},
  };
  focusGrid();
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    for (int r = 1; r <= 3; ++r) g().setTextMatrix(r, 7, r == 1 ? "0.5" : "1");
    ui.clearCalls();
    ui.answerMessage(Answer::Yes);
    way.select(1, 3, 7);
    EXPECT_EQ(lastTitle(), "Confirmation!");
    EXPECT_EQ(column(7)[1], "0.5");
    EXPECT_EQ(column(7)[2], "0.5");
    EXPECT_TRUE(g().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &g());
    EXPECT_EQ(g().row(), 3);
    qtest::type("2");
    EXPECT_FALSE(grid().txtEdit->isHidden());
    qtest::key(Qt::Key_Return, "\r");
    EXPECT_EQ(cell(3, 7), "2");
    EXPECT_EQ(QApplication::focusWidget(), &g());

    ui.answerMessage(Answer::Yes);
    way.select(4, 5, 6);
    EXPECT_EQ(lastText(), "You can't mix commodities and foodforms when selecting a block of values.");
    EXPECT_EQ(cell(5, 6), ".8");
    EXPECT_EQ(QApplication::focusWidget(), &g());
    EXPECT_TRUE(ui.allAnswersUsed());
  }
}

// The distribution list's Del Unused Rows and Renum Pointers while a pointer is being typed in
// the grid: the typed pointer goes into its cell first and is renumbered or stored with the
// rest; no box stays open to write it later over the new numbers.
TEST_F(GridWindowTest, ListCommandsTakeAPointerBeingTyped) {
  grid().cmdShowDist_Click();
  auto* rdl = qobject_cast<drevveze40::frmRDL*>(grid().rdlEditor());
  ASSERT_NE(rdl, nullptr);
  plat::qt::FlexGrid& list = *rdl->grdExposLib;
  list.setTextMatrix(2, 1, "0");  // list rows 2 and 4 in use: Del Unused Rows makes them 1 and 2
  list.setTextMatrix(2, 2, "1");
  list.setTextMatrix(4, 1, "0");
  list.setTextMatrix(4, 2, "2");
  const auto typePointer = [this](int row, const char* pointer) {
    focusGrid();
    at(row, 8);
    qtest::type(pointer);
    ASSERT_FALSE(grid().txtEdit->isHidden());
  };

  typePointer(7, "4");
  ASSERT_TRUE(qtest::activate(*rdl));  // the box keeps its text while the list is worked on
  ui.answerMessage(Answer::Yes);
  rdl->cmdCloseUp_Click();
  EXPECT_EQ(list.textMatrix(2, 2), "2");
  EXPECT_TRUE(grid().txtEdit->isHidden());
  EXPECT_EQ(cell(7, 8), "2");

  // Renum Pointers changes the pointers of commodities with a residue (550 has 1.5).
  typePointer(7, "1");
  ASSERT_TRUE(qtest::activate(*rdl));
  rdl->txtFrom->setText("1");
  rdl->txtTo->setText("3");
  ui.answerMessage(Answer::Yes);
  rdl->cmdRenumber_Click();
  EXPECT_EQ(lastTitle(), "Change completed!");
  EXPECT_TRUE(grid().txtEdit->isHidden());
  EXPECT_EQ(s.model.ComRdlPointer[550][1], 3);
  EXPECT_EQ(cell(7, 8), "3");
  EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(GridWindowTest, FoodFormsByTheRightButton) {
  at(7, 5);  // 550 with residue 1.5 and one food form not in use
  ui.answerMessage(Answer::Yes);
  grid().grdRes_MouseDown(plat::qt::RightButton, 0, 0, 0);
  EXPECT_EQ(ui.messages().front().text, "Include foodforms for Second commodity?");
  EXPECT_EQ(s.model.ComNFF[550], 1);
  EXPECT_EQ(s.model.FFResidue[5], 1.5f);
  EXPECT_EQ(g().rows(), 10);
  EXPECT_EQ(cell(8, 3), " 11-Cooked Fresh N/S");
  EXPECT_TRUE(grid().isEnabled());

  ui.clearCalls();
  at(7, 5);
  ui.answerMessage(Answer::Yes);
  grid().grdRes_MouseDown(plat::qt::RightButton, 0, 0, 0);
  EXPECT_EQ(ui.messages().front().text, "Delete foodforms for this commodity and set residue level of commodity to 1.5?");
  EXPECT_EQ(s.model.ComNFF[550], 0);
  EXPECT_EQ(s.model.FFResidue[5], 0.0f);
  EXPECT_EQ(g().rows(), 9);

  ui.clearCalls();
  g().setTextMatrix(3, 5, "2");  // 532 has no food forms
  at(3, 5);
  grid().grdRes_MouseDown(plat::qt::RightButton, 0, 0, 0);
  EXPECT_EQ(lastText(), "There are no foodforms available for this commodity in NHANES 2005-2010 test survey.");
  ui.clearCalls();
  at(5, 5);  // a food-form row
  grid().grdRes_MouseDown(plat::qt::RightButton, 0, 0, 0);
  at(1, 5);  // residue 0, food forms not in use
  grid().grdRes_MouseDown(plat::qt::RightButton, 0, 0, 0);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(GridWindowTest, PointerPairChooser) {
  ui.answerMessage(Answer::OK);
  grid().cmbNIndices->setText("3");
  EXPECT_EQ(lastTitle(), "Confirm Grid Change");
  EXPECT_EQ(g().cols(), 15);
  EXPECT_EQ(s.model.ShownPointerColumns, 3);
  EXPECT_EQ(cell(0, 14), "Comment (documentation)");

  g().setTextMatrix(4, 10, "1");  // a pointer in slot 2
  ui.answerMessage(Answer::OK);
  grid().cmbNIndices->setText("1");
  EXPECT_EQ(lastTitle(), "Residue data grid");
  EXPECT_EQ(lastText(),
            "Can't reduce number of RDL pointer columns displayed. Number of columns displayed must be at least as "
            "many as the maximum number of RDL pointers on any one row in the current residue file ( 2).");
  EXPECT_EQ(g().cols(), 15);
  EXPECT_EQ(grid().cmbNIndices->text(), "3");
  EXPECT_EQ(s.model.ShownPointerColumns, 3);

  ui.answerMessage(Answer::Cancel);
  grid().cmbNIndices->setText("5");
  EXPECT_EQ(grid().cmbNIndices->text(), "3");
  EXPECT_EQ(g().cols(), 15);
}

TEST_F(GridWindowTest, CloseStoresAndChecks) {
  g().setTextMatrix(7, 5, "3");
  g().setTextMatrix(7, 8, "9");  // a pointer without a distribution list
  grid().cmdOkay_Click();
  EXPECT_EQ(lastTitle(), "RDL pointer error");
  EXPECT_TRUE(w->frmResGrid.isLoaded());
  EXPECT_EQ(g().row(), 7);
  EXPECT_EQ(s.model.ComResidue[550], 3.0f);  // stored all the same
  g().setTextMatrix(7, 8, "");
  g().setTextMatrix(1, 5, "2");
  grid().cmdOkay_Click();
  settle();
  EXPECT_FALSE(w->frmResGrid.isLoaded());
  EXPECT_EQ(s.model.IncludedCount, 3);
  EXPECT_TRUE(editor().isVisible());
  EXPECT_EQ(s.ClosingByButton, 0);
}

TEST_F(GridWindowTest, CloseBoxAsksAndDropsEdits) {
  g().setTextMatrix(7, 5, "3");
  ui.answerMessage(Answer::No);
  grid().close();
  EXPECT_TRUE(w->frmResGrid.isLoaded());
  EXPECT_EQ(lastTitle(), "Closing Residue Data Screen");
  ui.answerMessage(Answer::Yes);
  grid().close();
  settle();
  EXPECT_FALSE(w->frmResGrid.isLoaded());
  EXPECT_EQ(s.model.ComResidue[550], 1.5f);
}

TEST_F(GridWindowTest, QuickSave) {
  s.FileSaved = 1;
  g().setTextMatrix(7, 5, "2");
  ui.answerMessage(Answer::Yes);
  grid().cmdQuickSave_Click();
  EXPECT_EQ(titles(), (std::vector<std::string>{"Quick Save", "File saved"}));
  EXPECT_EQ(ui.messages().front().text, "Overwrite existing file? (" + dir.file("example.R10") +
                                            ")\r\n\r\nNote: This form will be disabled during file save operation.");
  EXPECT_NE(drevtest::slurp(dir.file("example.R10")).find("\"86012000\",\"86A\", 2 "), std::string::npos);
  EXPECT_EQ(s.FileSaved, 0);
  EXPECT_TRUE(grid().isEnabled());
  EXPECT_EQ(g().row(), 1);
  EXPECT_EQ(g().col(), 4);

  // No, then Cancel in the save dialog: nothing written, the name kept.
  ui.clearCalls();
  const std::string before = drevtest::slurp(dir.file("example.R10"));
  g().setTextMatrix(7, 5, "5");
  ui.answerMessage(Answer::No);
  ui.answerFile(std::nullopt);
  grid().cmdQuickSave_Click();
  EXPECT_EQ(drevtest::slurp(dir.file("example.R10")), before);
  EXPECT_EQ(s.model.ResidueFileName, dir.file("example.R10"));

  // The water check refuses; a missing chemical name only warns.
  ui.clearCalls();
  g().setTextMatrix(3, 5, "1");  // 532 beside 549 and 550
  ui.answerMessage(Answer::Yes);
  grid().cmdQuickSave_Click();
  EXPECT_EQ(lastTitle(), "Warning!");
  EXPECT_EQ(drevtest::slurp(dir.file("example.R10")), before);
  g().setTextMatrix(3, 5, "");
  s.model.ChemicalName.clear();
  ui.clearCalls();
  ui.answerMessage(Answer::Yes);
  grid().cmdQuickSave_Click();
  EXPECT_EQ(titles(), (std::vector<std::string>{"Quick Save", "Header missing", "File saved"}));

  // No, then another name: written there, the editor's and the grid's captions name it.
  ui.clearCalls();
  ui.answerMessage(Answer::No);
  ui.answerFile(dir.file("example x2.R10"));
  grid().cmdQuickSave_Click();
  EXPECT_EQ(s.model.ResidueFileName, dir.file("example x2.R10"));
  EXPECT_TRUE(plat::fileExists(dir.file("example x2.R10")));
  EXPECT_EQ(plat::qt::pathFromQ(editor().windowTitle()), "Editing existing file: " + dir.file("example x2.R10"));
  EXPECT_TRUE(plat::qt::pathFromQ(grid().windowTitle()).ends_with("Residue file = " + dir.file("example x2.R10")));
}

TEST_F(GridWindowTest, OpenDistributionListBlocksClosingSavingGroupingAndFoodForms) {
  grid().cmdShowDist_Click();
  EXPECT_EQ(s.RdlFormOpen, 1);
  ASSERT_NE(grid().rdlEditor(), nullptr);
  EXPECT_TRUE(grid().rdlEditor()->isVisible());
  grid().cmdOkay_Click();
  EXPECT_EQ(lastText(),
            "You must close the Residue Distribution List form before closing the residue assignment grid.");
  EXPECT_EQ(lastTitle(), "RDL list is still open");
  grid().cmdQuickSave_Click();
  EXPECT_EQ(lastText(), "You must close the Residue Distribution List form before using the Quick Save feature.");
  grid().cmdSort2_Click();
  EXPECT_EQ(lastText(), "You must close the Residue Distribution List form before changing crop group order.");
  at(7, 5);
  grid().grdRes_MouseDown(plat::qt::RightButton, 0, 0, 0);
  EXPECT_EQ(lastText(), "You must close the RDL list form first before adding or removing foodforms.");
  grid().close();
  EXPECT_EQ(lastText(), "You must close the Residue Distribution List form before closing the residue assignment grid");
  EXPECT_TRUE(w->frmResGrid.isLoaded());
  editor().mnuSave_Click();
  EXPECT_EQ(lastTitle(), "RDL list is still open");
  EXPECT_TRUE(ui.allAnswersUsed());

  auto* rdl = qobject_cast<drevveze40::frmRDL*>(grid().rdlEditor());
  ASSERT_NE(rdl, nullptr);
  rdl->cmdExit_Click();  // Close RDL: the list is checked and stored, the grid shown again
  settle();
  EXPECT_EQ(s.RdlFormOpen, 0);
  EXPECT_EQ(grid().rdlEditor(), nullptr);
  grid().cmdOkay_Click();
  settle();
  EXPECT_FALSE(w->frmResGrid.isLoaded());
}

TEST_F(GridWindowTest, OrderAndCropGroupToggles) {
  grid().cmdsort1_Click();
  EXPECT_EQ(s.ViewAlphabetic, 1);
  EXPECT_EQ(column(0).front(), "549");
  EXPECT_EQ(grid().cmdsort1->text(), "Resort to &Code Order");
  EXPECT_EQ(grid().cmdOkay->text(), "&Close (Exit)");  // the same key C: Alt+C goes from one to the other
  grid().cmdsort1_Click();
  EXPECT_EQ(column(0).front(), "1");

  // A refused store keeps the plain view.
  g().setTextMatrix(7, 8, "-1");
  grid().cmdSort2_Click();
  EXPECT_EQ(lastTitle(), "RDL pointer error");
  EXPECT_EQ(s.ViewByCropGroup, 0);
  EXPECT_TRUE(w->frmResGrid.isLoaded());
  g().setTextMatrix(7, 8, "");

  grid().cmdSort2_Click();
  settle();
  EXPECT_EQ(s.ViewByCropGroup, 1);
  EXPECT_FALSE(w->frmResGrid.isLoaded());
  EXPECT_FALSE(editor().frameCGChoice->isHidden());
  EXPECT_FALSE(editor().mnuHlp->menuAction()->isEnabled());
  EXPECT_TRUE(editor().chkCG[3]->isEnabled());  // all commodities: every box
  editor().chkCG[81]->setValue(1);
  editor().cmdDisplay_Click();
  ASSERT_TRUE(w->frmResGrid.isLoaded());
  EXPECT_EQ(grid().cmdSort2->text(), "Turn CropGrps &Off");
  EXPECT_EQ(column(0), (std::vector<std::string>{"549", "", "", "550"}));
  grid().cmdSort2_Click();
  EXPECT_EQ(s.ViewByCropGroup, 0);
  EXPECT_EQ(g().rows(), 9);
}

TEST_F(GridWindowTest, QuickFinds) {
  int enter = plat::qt::key::Enter;
  grid().txtQuickFind->setText("86012000");
  grid().txtQuickFind_KeyPress(enter);
  EXPECT_EQ(enter, 0);
  EXPECT_EQ(g().row(), 7);
  EXPECT_EQ(g().col(), 5);
  grid().txtQuickFind->setText("nothing");
  grid().FindCommodityCode();
  EXPECT_EQ(lastText(), "Sorry! Food code nothing is not available.");
  EXPECT_EQ(g().row(), 1);

  grid().txtQuickWord->setText("frozen");
  grid().FindCommodityName();
  EXPECT_EQ(g().row(), 6);
  EXPECT_EQ(grid().txtQuickFind->text(), "86011000");
  // Typed in the other case in every letter of the 8-bit text; ß and µ have no other case.
  g().setTextMatrix(8, 3, "\x8c" "ufs \xff \xb5g stra\xdf" "e \xe9t\xe9 \x9a\x9e");
  grid().txtQuickWord->setText(QStringLiteral("œUFS Ÿ µG STRAßE ÉTÉ ŠŽ"));
  grid().FindCommodityName();
  EXPECT_EQ(g().row(), 8);
  EXPECT_EQ(grid().txtQuickFind->text(), "01234567");

  ui.clearCalls();
  grid().txtQuickIndex->setText("");
  grid().FindRDLPointer();
  EXPECT_TRUE(ui.messages().empty());
  g().setTextMatrix(8, 8, "4");
  grid().txtQuickIndex->setText("4");
  grid().FindRDLPointer();
  EXPECT_EQ(g().row(), 8);
  EXPECT_EQ(g().col(), 8);
  EXPECT_EQ(grid().txtQuickFind->text(), "01234567");
}

TEST_F(GridWindowTest, HelpTopics) {
  modal.expectForm<drevveze40::frmResHelp>([this](drevveze40::frmResHelp& h) {
    EXPECT_EQ(h.windowTitle(), "Residue Data Entry Help");
    h.cmdShow_Click();  // nothing selected: nothing shown
    EXPECT_TRUE(ui.messages().empty());
    h.btnCol->setValue(true);
    ui.answerMessage(Answer::OK);
    h.cmdShow_Click();
    h.btnCommand->setValue(true);
    h.cmdShow_Click();
    h.hide();
  });
  grid().cmdHelp_Click();
  EXPECT_EQ(titles(), (std::vector<std::string>{"Residue Assignment Grid: Column Headings",
                                                "Residue Assignment Grid: RDL Pointers and Ratios",
                                                "Residue Assignment Grid: Command buttons:"}));
  EXPECT_EQ(ui.messages()[1].text.find("The current Residue Distribution List can be displayed by pressing 'Show RDL.'"),
            ui.messages()[1].text.find("The current"));
  EXPECT_EQ(g().row(), 1);
  EXPECT_EQ(g().col(), 4);
}

}  // namespace
