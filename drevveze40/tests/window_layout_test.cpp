// Every window of the editor and launcher fits the smallest common laptop screen
// (1366 x 768) and gives each access key once; the distribution list opens showing every
// column, over the residue grid; the Code Defs window closes with Enter; Tab in the list's
// cell editor moves on along the row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <functional>
#include <memory>

#include "drevveze40/forms/frmCropGroupNH.h"
#include "drevveze40/forms/frmDistHelp.h"
#include "drevveze40/forms/frmDistType.h"
#include "drevveze40/forms/frmHeader.h"
#include "drevveze40/forms/frmPrintOption.h"
#include "drevveze40/forms/frmRDL.h"
#include "drevveze40/forms/frmResGrid.h"
#include "drevveze40/forms/frmResHelp.h"
#include "drevveze40/forms/frmStartUp.h"
#include "drevveze40/tests/editor_forms_fixture.h"
#include "platform/qt/controls.h"
#include "platform/qt/flexgrid.h"
#include "testing/widget_input.h"
#include "testing/window_checks.h"

namespace {

using drevtest::EditorFormsTest;
namespace qtest = plat::qt::test;

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

class WindowLayoutTest : public EditorFormsTest {
 protected:
  void SetUp() override {
    EditorFormsTest::SetUp();
    openExample();
    editor().mnuFoodSelTAS_Click();
    ASSERT_TRUE(w->frmResGrid.isLoaded());
    ui.clearCalls();
  }
  drevveze40::frmResGrid& grid() { return *w->frmResGrid; }
  drevveze40::frmRDL& openList() {
    grid().cmdShowDist_Click();
    auto* rdl = qobject_cast<drevveze40::frmRDL*>(grid().rdlEditor());
    EXPECT_NE(rdl, nullptr);
    return *rdl;
  }
};

TEST_F(WindowLayoutTest, EveryWindowFitsTheScreenWithUniqueAccessKeys) {
  drevveze40::frmStartUp start(s, ui);
  drevveze40::frmDistType codes;
  drevveze40::frmDistHelp distHelp(ui);
  drevveze40::frmPrintOption printOption;
  for (plat::qt::Form* f : std::initializer_list<plat::qt::Form*>{&codes, &distHelp, &printOption}) f->load();
  editor().mnuCGAdd_Click();  // the crop-group window as Add shows it: every residue box shown
  std::vector<QWidget*> windows = {&start, &codes, &distHelp, &printOption, &editor(), &*w->frmHeader,
                                   &*w->frmCropGroupNH, &grid(), &*w->frmResHelp, &openList()};
  std::vector<std::string> problems;
  for (QWidget* window : windows) {
    const auto found = qtest::windowProblems(*window);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_F(WindowLayoutTest, TheDistributionListOpensOverTheGridShowingEveryColumn) {
  grid().move(40, 30);
  drevveze40::frmRDL& rdl = openList();
  plat::qt::FlexGrid& g = *rdl.grdExposLib;
  QApplication::processEvents();
  int columns = 0;
  for (int c = 0; c < g.cols(); ++c) columns += g.colWidth(c);
  // Every column shows where the screen is wide enough; on a narrower one the window takes
  // its whole width.
  const QRect room = rdl.screen()->availableGeometry();
  // (The fixed column stands in the grid's left header, beside the viewport.)
  if (room.width() >= columns + 300)
    EXPECT_GE(g.viewport()->width() + g.verticalHeader()->width(), columns) << rdl.width();
  else
    EXPECT_GE(rdl.width(), room.width() - 40) << rdl.width();
  EXPECT_LE(rdl.frameGeometry().width(), room.width());
  EXPECT_LE(rdl.frameGeometry().height(), room.height());
  // Its centre lies over the grid window.
  EXPECT_TRUE(grid().frameGeometry().contains(rdl.frameGeometry().center()))
      << rdl.frameGeometry().x() << "," << rdl.frameGeometry().y();
}

TEST_F(WindowLayoutTest, EnterClosesTheCodeDefsWindow) {
  drevveze40::frmDistType& codes = *new drevveze40::frmDistType;
  QPointer<drevveze40::frmDistType> alive(&codes);
  codes.showForm();
  ASSERT_TRUE(qtest::activate(codes));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(&codes, &enter);
  settle();
  EXPECT_TRUE(!alive || !alive->isVisible());
  delete alive.data();
}

TEST_F(WindowLayoutTest, TabInTheListsCellEditorMovesAlongTheRow) {
  drevveze40::frmRDL& rdl = openList();
  ASSERT_TRUE(qtest::activate(rdl));
  plat::qt::FlexGrid& g = *rdl.grdExposLib;
  g.setRow(2);
  g.setCol(2);
  g.setFocus();
  QApplication::processEvents();
  qtest::type("0.5");  // the first character opens the cell editor
  QApplication::processEvents();
  ASSERT_TRUE(rdl.txtEdit1->isVisible());
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
  QApplication::sendEvent(rdl.txtEdit1, &tab);
  QApplication::processEvents();
  EXPECT_EQ(g.textMatrix(2, 2), "0.5");
  EXPECT_EQ(g.row(), 2);
  EXPECT_EQ(g.col(), 3);
  EXPECT_TRUE(rdl.txtEdit1->isHidden());
  // Shift+Tab goes back.
  QKeyEvent back(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier, "");
  QApplication::sendEvent(&g, &back);
  EXPECT_EQ(g.col(), 2);
}

// The dialogs open over the window they belong to and close on Escape: the header and the
// crop-group dialog over the editor, the grid's help over the grid, the distribution list's
// help and code windows over the list, and the list itself (its question answered).
TEST_F(WindowLayoutTest, DialogsOpenOverTheirOwnerAndCloseOnEscape) {
  auto closesOverItsOwner = [&](const char* what, QWidget& owner, const std::function<void()>& open) {
    SCOPED_TRACE(what);
    owner.show();
    ASSERT_TRUE(qtest::activate(owner));
    std::string found = "not shown";
    modal.expect("", [&](plat::qt::Form& f) {
      found = qtest::placementProblem(f, owner);
      found += qtest::escapeProblem(f);
    });
    open();
    EXPECT_EQ(found, "");
  };
  closesOverItsOwner("header", editor(), [&] { editor().mnuHeader_Click(); });
  closesOverItsOwner("grid help", grid(), [&] { grid().cmdHelp_Click(); });
  drevveze40::frmRDL& rdl = openList();
  closesOverItsOwner("list help", rdl, [&] { rdl.cmdHelp_Click(); });
  closesOverItsOwner("code defs", rdl, [&] { rdl.cmdShowDisttypes_Click(); });
  ui.answerMessage(plat::Answer::Yes);
  EXPECT_EQ(qtest::escapeProblem(rdl), "");
  editor().showForm();
  ASSERT_TRUE(qtest::activate(editor()));
  editor().mnuCGAdd_Click();
  drevveze40::frmCropGroupNH& cg = *w->frmCropGroupNH;
  EXPECT_EQ(qtest::placementProblem(cg, editor()), "");
  EXPECT_EQ(qtest::escapeProblem(cg), "");
  // Whichever control holds the focus: ticking a group puts it into the group's residue box,
  // which takes digits only.
  editor().mnuCGAdd_Click();
  EXPECT_EQ(qtest::escapeProblemFromEachControl(cg), "") << "Add";
  EXPECT_FALSE(cg.isVisible());
  editor().mnuCGDrop_Click();
  EXPECT_EQ(qtest::escapeProblemFromEachControl(cg), "") << "Drop";
}

}  // namespace
