// The residue assignment grid under the older profiles: the fill in every view (rows, cell
// texts, food forms in use, crop-group views of both schemes, the cursor after a refill)
// and the grid commands (load, Close, Quick Save, the crop-group toggle, food-form rows by
// the right button) with the older texts and the editor window of the database.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drevveze3/core/profile.h"
#include "drevveze3/tests/grid_fixture.h"
#include "drevveze40/core/grid_view.h"
#include "drevveze40/core/residuefile.h"
#include "drevveze40/core/startup.h"
#include "drevveze40/forms/editor_windows.h"
#include "drevveze40/forms/frmResGrid.h"
#include "drevveze40/forms/frmResidueNH.h"
#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/form.h"
#include "platform/qt/qt_text.h"
#include "testing/generated_suite.h"

namespace {

using drev3test::OlderGridFill;
using drev3test::OlderGridWindow;
using drev3test::settle;
using drevveze40::DrevState;
using drevveze40::GridFill;
using plat::Answer;
using plat::qt::fromQ;

TEST_F(OlderGridFill, ViewsFoodFormsInUseAndCounts) {
  start(0);
  drevveze40::ResidueFileModel& m = s.model;
  // Included only on a file without included commodities: every commodity, view reset.
  s.ViewIncludedOnly = 1;
  GridFill f = fill();
  EXPECT_TRUE(f.includedOnlyFallback);
  EXPECT_EQ(s.ViewIncludedOnly, 0);
  EXPECT_EQ(f.rows.size(), static_cast<std::size_t>(m.CommodityCount));
  EXPECT_EQ(f.caption, "Residue Assignment Grid: Residue file = " + m.ResidueFileName);

  // A stale count: the included-only view has nothing to show.
  m.IncludedCount = 5;
  s.ViewIncludedOnly = 1;
  f = fill();
  EXPECT_TRUE(f.empty);
  EXPECT_EQ(f.emptyMessage,
            "The current file has no active commodities and thus cannot be displayed. You must use the 'View/select "
            "all' mode.");
  EXPECT_EQ(s.GridEmpty, 1);
  EXPECT_EQ(f.caption, "Residue Assignment Grid: Selected Commodity codes only. Residue file = " + m.ResidueFileName);

  const int zero = withFoodForms(1);            // residue 0, a food-form residue
  const int some = withFoodForms(3, zero);      // 2.5 with food-form residues 0, 0, 0.1
  const int none = withFoodForms(1, some);      // 2.5 with only zero food-form residues
  m.FFResidue[m.ComFFFirst[zero]] = 1;
  m.ComResidue[some] = 2.5f;
  m.FFResidue[m.ComFFFirst[some] + 2] = 0.1f;
  m.ComResidue[none] = 2.5f;
  m.ComNFF[none] = m.ComFFCount[none];
  m.IncludedCount = 2;
  s.ViewIncludedOnly = 0;
  f = fill();
  EXPECT_EQ(s.GridEmpty, 0);
  EXPECT_EQ(m.ComNFF[zero], 0);
  EXPECT_EQ(m.ComNFF[some], m.ComFFCount[some]);
  EXPECT_EQ(m.ComNFF[none], 0);
  EXPECT_EQ(f.rows.size(), static_cast<std::size_t>(m.CommodityCount + m.ComFFCount[some]));
  const auto rowOf = [&f](int c) {
    for (std::size_t r = 0; r < f.rows.size(); ++r)
      if (f.rows[r][0] == std::to_string(c)) return r;
    return f.rows.size();
  };
  EXPECT_EQ(f.rows[rowOf(zero)][5], "");
  EXPECT_NE(f.rows[rowOf(zero) + 1][0], "");  // no food-form row under it
  const std::size_t r = rowOf(some);
  EXPECT_EQ(f.rows[r][5], "2.5");
  EXPECT_EQ(f.rows[r + 1][5], "0");
  EXPECT_EQ(f.rows[r + 2][5], "0");
  EXPECT_EQ(f.rows[r + 3][5], ".1");
  EXPECT_EQ(m.IncludedCount, 2);
  EXPECT_EQ(s.CountWithFoodforms, 1);
  EXPECT_EQ(s.CountWithoutFoodforms, 1);

  // Included only: the two included commodities.
  s.ViewIncludedOnly = 1;
  f = fill();
  std::vector<std::string> expected;
  for (int k = 1; k <= m.CommodityCount; ++k)
    if (m.CodeOrder[k] == some || m.CodeOrder[k] == none) expectRows(expected, m.CodeOrder[k]);
  EXPECT_EQ(markers(f), expected);
}

TEST_F(OlderGridFill, CellTexts) {
  start(2);
  drevveze40::ResidueFileModel& m = s.model;
  const int a = withFoodForms(1), b = withFoodForms(1, a), c = withFoodForms(1, b);
  m.ComResidue[a] = 0.05f;
  m.ComResidue[b] = 0.000001f;
  m.ComResidue[c] = 1000;
  m.FFResidue[m.ComFFFirst[c]] = 1;
  m.FFCode[m.ComFFFirst[c]] = 12;
  m.ComRdlPointer[a][1] = 3;                          // ratios 0: ratio 1 completed with two or more pairs
  m.ComRdlPointer[b][2] = 4;
  m.ComRdlRatio[b][2] = 0.5f;
  m.FFRdlPointer[m.ComFFFirst[c]][5] = 9;
  m.FFRdlRatio[m.ComFFFirst[c]][5] = 0.2f;
  m.IncludedCount = 3;
  s.ViewIncludedOnly = 1;

  m.ShownPointerColumns = 1;
  GridFill f = fill();
  ASSERT_GE(f.rows.size(), 4u);
  const auto row = [&f](int c) {
    for (const auto& r : f.rows)
      if (r[0] == std::to_string(c)) return r;
    return std::vector<std::string>{};
  };
  EXPECT_EQ(row(a).size(), 10u);  // no ratio column beside a single pointer
  EXPECT_EQ(row(a)[8], "3");
  EXPECT_EQ(m.ComRdlRatio[a][1], 0.0f);

  m.ShownPointerColumns = 3;
  f = fill();
  EXPECT_EQ(row(a).size(), 15u);
  EXPECT_EQ(row(a)[9], "1");
  EXPECT_EQ(m.ComRdlRatio[a][1], 1.0f);

  m.ShownPointerColumns = 5;
  f = fill();
  EXPECT_EQ(row(a)[5], ".05");
  EXPECT_EQ(row(a)[8], "3");
  EXPECT_EQ(row(a)[9], "1");
  EXPECT_EQ(m.ComRdlRatio[a][1], 1.0f);
  EXPECT_EQ(row(b)[5], "1E-06");
  EXPECT_EQ(row(b)[8], "");
  EXPECT_EQ(row(b)[9], "");
  EXPECT_EQ(row(b)[10], "4");
  EXPECT_EQ(row(b)[11], ".5");
  EXPECT_EQ(m.ComRdlRatio[b][1], 0.0f);
  EXPECT_EQ(row(c)[5], "1000");
  EXPECT_EQ(row(c)[1], plat::trim(m.ComCode[c]));  // a 10-character code as stored
  const auto it = std::find_if(f.rows.begin(), f.rows.end(), [c](const auto& r) { return r[0] == std::to_string(c); });
  const auto& ff = *(it + 1);
  EXPECT_EQ(ff[3], " 12-" + m.FFDigitText[0][0] + " " + m.FFDigitText[1][1] + " " + m.FFDigitText[2][2]);
  EXPECT_EQ(ff[16], "9");
  EXPECT_EQ(ff[17], ".2");

  // A 7-character code of the agency database: "0" in front, as the files hold it.
  EXPECT_EQ(drevveze40::gridCode(" 1234567 "), "01234567");
}

TEST_F(OlderGridFill, CropGroupViewsOfTheAgencyScheme) {
  start(0);
  drevveze40::ResidueFileModel& m = s.model;
  // A commodity of group 6 (code 1) with its food forms in use.
  int inSix = 0;
  for (int c = 1; c <= m.MaxCommodityIndex && !inSix; ++c)
    if (inGroup(c, 6) && m.ComFFCount[c] >= 1) inSix = c;
  ASSERT_NE(inSix, 0);
  m.ComResidue[inSix] = 1;
  m.FFResidue[m.ComFFFirst[inSix]] = 1;
  m.IncludedCount = 1;
  s.ViewByCropGroup = 1;
  s.ViewAlphabetic = 1;
  GridFill f = fill({6, 13});
  std::vector<std::string> expected;
  for (int g : {6, 13})
    for (int k = 1; k <= m.CommodityCount; ++k)
      if (inGroup(m.AlphaOrder[k], g)) expectRows(expected, m.AlphaOrder[k]);
  EXPECT_GT(expected.size(), 3u);
  EXPECT_EQ(markers(f), expected);
  EXPECT_EQ(m.ComNFF[inSix], m.ComFFCount[inSix]);
  EXPECT_EQ(f.caption, "Residue Assignment Grid: Commodity codes by Crop Group. Residue file = " + m.ResidueFileName);

  // A commodity of a subgroup lies in two groups: checked together, it is written under
  // both, and the grid holds exactly the rows written.
  expected.clear();
  for (int g : {6, 7})
    for (int k = 1; k <= m.CommodityCount; ++k)
      if (inGroup(m.AlphaOrder[k], g)) expectRows(expected, m.AlphaOrder[k]);
  f = fill({6, 7});
  EXPECT_EQ(markers(f), expected);
  EXPECT_EQ(std::count(expected.begin(), expected.end(), std::to_string(inSix)), inGroup(inSix, 7) ? 2 : 1);
  EXPECT_LT(m.CropGroupMemberCount[6] + m.CropGroupMemberCount[7], static_cast<int>(expected.size()) + 1);

  // No box checked: nothing to show.
  f = fill();
  EXPECT_TRUE(f.empty);
  EXPECT_EQ(f.emptyMessage,
            "The current file has no active commodities in the selected food groups and thus cannot be displayed.");
  EXPECT_EQ(m.ComNFF[inSix], m.ComFFCount[inSix]);  // kept for the rows still on the grid

  // A display-order position holding 0 gives no row.
  s.ViewByCropGroup = 0;
  s.ViewAlphabetic = 0;
  const std::size_t all = fill().rows.size();
  m.CodeOrder[3] = 0;
  f = fill();
  EXPECT_EQ(f.rows.size(), all - 1);
  const std::vector<std::string> rows = markers(f);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "0"), 0);
}

TEST(OlderGridCursor, PlacementAfterARefill) {
  struct Case {
    const char* what;
    int rows, status, anchor, rememberedRow, rememberedCol;
    int row, col, top, anchorAfter;
  };
  const Case cases[] = {
      {"status 30 on 200 data rows", 201, 30, 1, 12, 6, 12, 6, 24, 24},
      {"status 30 on 40 data rows", 41, 30, 1, 12, 6, 12, 6, 18, 24},
      {"status 30 on 22 data rows", 23, 30, 1, 12, 6, 12, 6, 1, 24},
      {"status 0 on 22 data rows", 23, 0, 9, 12, 6, 1, 5, 1, 9},
      {"status 0 with anchor 50 on 60 data rows", 61, 0, 50, 12, 6, 1, 5, 38, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int anchor = c.anchor;
    const auto p = drevveze40::placeGridCursor(c.rows, c.status, anchor, c.rememberedRow, c.rememberedCol);
    EXPECT_EQ(p.row, c.row);
    EXPECT_EQ(p.col, c.col);
    EXPECT_EQ(p.topRow, c.top);
    EXPECT_EQ(anchor, c.anchorAfter);
  }
}

TEST_F(OlderGridWindow, LoadTakesTheOlderTextsInEveryDatabase) {
  for (int database : {0, 2}) {
    SCOPED_TRACE("database " + std::to_string(database));
    TearDown();
    open(database);
    EXPECT_EQ(grid().Label1->text(), "Commodities with NFF=0 are not consumed in CSFII 1994-98.");
    EXPECT_TRUE(grid().cmdUndo->isHidden());
    EXPECT_EQ(grid().cmdOkay->text(), "&Close (Exit)");
    EXPECT_EQ(plat::qt::pathFromQ(grid().windowTitle()),
              "Residue Assignment Grid: Residue file = " + s.model.ResidueFileName);
    EXPECT_EQ(grid().txtTotal->text(), "2");
    EXPECT_EQ(grid().txtTotFF->text(), "1");
    EXPECT_EQ(grid().txtTotF->text(), "1");
    EXPECT_EQ(g().textMatrix(rowOf(b) + 1, 0), "");  // its food forms under it

    // Right button on a commodity without food forms: the older text.
    const int bare = withFoodForms(1, b);
    s.model.ComFFCount[bare] = 0;
    g().setTextMatrix(rowOf(bare), 5, "1");
    at(rowOf(bare), 5);
    ui.clearCalls();
    grid().grdRes_MouseDown(plat::qt::RightButton, 0, 0, 0);
    EXPECT_EQ(lastText(), "There are no foodforms available for this commodity in NFCS 94-98.");
    EXPECT_EQ(lastTitle(), "Sorry!");
  }
}

TEST_F(OlderGridWindow, PointerChoicesAtLoadAndTheShowAllFallback) {
  start(1);
  modalScope = std::make_unique<plat::qt::ScopedModalHost>(modal);
  w = std::make_unique<drevveze40::EditorWindows>(s, ui, nullptr);
  w->showEditor();
  ui.answerFile(suite->dir.file("p.R1D"));
  editor().mnuNew_Click();
  s.model.PointerColumns = 3;
  s.model.ShownPointerColumns = 4;
  s.model.IncludedCount = 0;
  s.ViewIncludedOnly = 1;
  s.ViewByCropGroup = 0;
  ui.clearCalls();
  grid();  // the load
  EXPECT_EQ(grid().cmbNIndices->count(), 3);
  EXPECT_EQ(grid().cmbNIndices->itemText(0), "3");
  EXPECT_EQ(grid().cmbNIndices->itemText(2), "5");
  EXPECT_EQ(grid().cmbNIndices->text(), "4");
  EXPECT_EQ(titles(), std::vector<std::string>{"Warning"});  // the "Show all" message, once
  EXPECT_EQ(s.ViewIncludedOnly, 0);
  EXPECT_EQ(g().rows(), s.model.CommodityCount + 1);
}

TEST_F(OlderGridWindow, CommandsRefuseWhileTheListIsOpen) {
  open(0);
  grid().cmdShowDist_Click();
  ASSERT_EQ(s.RdlFormOpen, 1);
  const std::string before = saved();
  grid().cmdOkay_Click();
  EXPECT_EQ(lastText(), "You must close the Residue Distribution List form before closing the residue assignment grid.");
  EXPECT_EQ(lastTitle(), "RDL list is still open");
  grid().cmdQuickSave_Click();
  EXPECT_EQ(lastText(), "You must close the Residue Distribution List form before using the Quick Save feature.");
  grid().cmdSort2_Click();
  EXPECT_EQ(lastText(), "You must close the Residue Distribution List form before changing crop group order.");
  at(rowOf(a), 5);
  grid().grdRes_MouseDown(plat::qt::RightButton, 0, 0, 0);
  EXPECT_EQ(lastText(), "You must close the RDL list form first before adding or removing foodforms.");
  EXPECT_EQ(titles(), std::vector<std::string>(4, "RDL list is still open"));
  EXPECT_TRUE(w->frmResGrid.isLoaded());
  EXPECT_EQ(s.ViewByCropGroup, 0);
  EXPECT_EQ(saved(), before);
  EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(OlderGridWindow, CloseReturnsToTheDatabasesWindow) {
  for (int database : {0, 2}) {
    SCOPED_TRACE("database " + std::to_string(database));
    TearDown();
    open(database);
    g().setTextMatrix(rowOf(a), 5, "");
    g().setTextMatrix(rowOf(b), 5, "");
    grid().cmdOkay_Click();
    settle();
    EXPECT_FALSE(w->frmResGrid.isLoaded());
    EXPECT_EQ(s.model.IncludedCount, 0);
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(editor().objectName(), database == 0 ? "frmResidueRGA" : "frmResidueNH");
    EXPECT_FALSE(editor().mnuFoodViewInc->menuAction()->isEnabled());
    EXPECT_TRUE(editor().frameCGChoice->isHidden());
  }
}

TEST_F(OlderGridWindow, QuickSave) {
  open(0);
  const std::string name = s.model.ResidueFileName;
  // Yes: written under the open name; the file counts as changed afterwards.
  g().setTextMatrix(rowOf(a), 5, "3");
  ui.answerMessage(Answer::Yes);
  grid().cmdQuickSave_Click();
  EXPECT_EQ(titles(), (std::vector<std::string>{"Quick Save", "File saved"}));
  EXPECT_TRUE(plat::fileExists(name));
  EXPECT_EQ(s.FileSaved, 0);
  EXPECT_TRUE(grid().isEnabled());
  const std::string first = saved();

  // No, then a cancelled dialog: nothing written, the grid refilled.
  ui.clearCalls();
  g().setTextMatrix(rowOf(a), 5, "4");
  ui.answerMessage(Answer::No);
  ui.answerFile(std::nullopt);
  grid().cmdQuickSave_Click();
  EXPECT_EQ(saved(), first);
  EXPECT_EQ(s.model.ResidueFileName, name);
  EXPECT_EQ(g().textMatrix(rowOf(a), 5), "4");
  EXPECT_EQ(s.model.ComResidue[a], 4.0f);

  // An empty chemical name warns and the file is written all the same.
  s.model.ChemicalName.clear();
  ui.clearCalls();
  ui.answerMessage(Answer::Yes);
  grid().cmdQuickSave_Click();
  EXPECT_EQ(titles(), (std::vector<std::string>{"Quick Save", "Header missing", "File saved"}));
  EXPECT_NE(saved(), first);
  EXPECT_EQ(s.FileSaved, 0);

  // Water: all sources beside a source (direct), or indirect water in the agency window.
  const std::string before = saved();
  s.model.ChemicalName = "Chem";
  g().setTextMatrix(rowOf(533), 5, "1");
  int indirectTap = 0;
  for (int c = 1; c <= s.model.MaxCommodityIndex; ++c)
    if (plat::trim(s.model.ComCode[c]) == "86021000") indirectTap = c;
  ASSERT_GT(rowOf(indirectTap), 0);
  g().setTextMatrix(rowOf(indirectTap), 5, "1");
  ui.clearCalls();
  ui.answerMessage(Answer::Yes);
  grid().cmdQuickSave_Click();
  EXPECT_EQ(titles(), (std::vector<std::string>{"Quick Save", "Warning!"}));
  EXPECT_EQ(saved(), before);
  EXPECT_TRUE(grid().isEnabled());
}

TEST_F(OlderGridWindow, CropGroupToggle) {
  // Included-only view: boxes of groups without an included commodity cleared and disabled.
  open(0, true);
  const auto& groupsOfA = s.model.ComCropGroups[a];
  ASSERT_GT(groupsOfA[0], 0) << "commodity " << a << " has no crop group";
  int emptyGroup = 0;
  for (int g = 1; g <= s.model.CropGroupCount && !emptyGroup; ++g) {
    bool used = false;
    for (int c : {a, b})
      for (int k = 1; k <= s.model.ComCropGroups[c][0]; ++k) used = used || s.model.ComCropGroups[c][k] == g;
    if (!used) emptyGroup = g;
  }
  editor().CheckBoxesBusy = 1;
  editor().chkCG[emptyGroup]->setValue(1);
  editor().CheckBoxesBusy = 0;
  grid().cmdSort2_Click();
  settle();
  EXPECT_EQ(s.ViewByCropGroup, 1);
  EXPECT_FALSE(w->frmResGrid.isLoaded());
  EXPECT_FALSE(editor().frameCGChoice->isHidden());
  EXPECT_FALSE(editor().mnuHlp->menuAction()->isEnabled());
  EXPECT_EQ(editor().chkCG[emptyGroup]->value(), 0);
  EXPECT_FALSE(editor().chkCG[emptyGroup]->isEnabled());
  EXPECT_TRUE(editor().chkCG[groupsOfA[1]]->isEnabled());
  EXPECT_EQ(fromQ(editor().chkCG[0]->text()), "All crop groups");
  EXPECT_EQ(fromQ(editor().chkCG[emptyGroup]->text()), s.model.CropGroupName[emptyGroup]);

  // Display shows the grid by crop group; the toggle again returns to plain order in place.
  editor().chkCG[groupsOfA[1]]->setValue(1);
  editor().cmdDisplay_Click();
  ASSERT_TRUE(w->frmResGrid.isLoaded());
  EXPECT_EQ(grid().cmdSort2->text(), "Turn CropGrps &Off");
  EXPECT_GT(rowOf(a), 0);
  grid().cmdSort2_Click();
  EXPECT_TRUE(w->frmResGrid.isLoaded());
  EXPECT_EQ(s.ViewByCropGroup, 0);
  EXPECT_EQ(grid().cmdSort2->text(), "Turn CropGrps &On");
  EXPECT_EQ(g().rows(), 1 + 2 + s.model.ComFFCount[b]);

  // The view of all commodities enables every box.
  grid().cmdOkay_Click();
  settle();
  editor().mnuFoodSelTAS_Click();
  grid().cmdSort2_Click();
  settle();
  for (int g = 1; g <= s.model.CropGroupCount; ++g) EXPECT_TRUE(editor().chkCG[g]->isEnabled()) << g;
}

TEST_F(OlderGridWindow, FoodFormsByTheRightButton) {
  open(2);
  drevveze40::ResidueFileModel& m = s.model;
  // Including with three shown pairs: pointers and ratios 4 and 5 become 0.
  ui.answerMessage(Answer::OK);
  grid().cmbNIndices->setText("3");
  ASSERT_EQ(m.ShownPointerColumns, 3);
  const int first = m.ComFFFirst[a];
  m.FFRdlPointer[first][4] = 7;
  m.FFRdlRatio[first][5] = 0.5f;
  ui.clearCalls();
  at(rowOf(a), 5);
  ui.answerMessage(Answer::Yes);
  grid().grdRes_MouseDown(plat::qt::RightButton, 0, 0, 0);
  EXPECT_EQ(ui.messages().front().text, "Include foodforms for " + m.ComName[a] + "?");
  EXPECT_EQ(m.ComNFF[a], m.ComFFCount[a]);
  EXPECT_EQ(m.FFResidue[first], 1.5f);
  EXPECT_EQ(m.FFRdlPointer[first][4], 0);
  EXPECT_EQ(m.FFRdlRatio[first][5], 0.0f);
  EXPECT_EQ(g().textMatrix(rowOf(a) + 1, 0), "");

  // Included food forms: the delete question even at residue 0 (" 0").
  g().setTextMatrix(rowOf(b), 5, "0");
  ui.clearCalls();
  at(rowOf(b), 5);
  ui.answerMessage(Answer::Yes);
  grid().grdRes_MouseDown(plat::qt::RightButton, 0, 0, 0);
  EXPECT_EQ(ui.messages().front().text,
            "Delete foodforms for this commodity and set residue level of commodity to 0?");
  EXPECT_EQ(m.ComNFF[b], 0);
  EXPECT_EQ(m.FFResidue[m.ComFFFirst[b]], 0.0f);

  // Residue 0 with food forms not in use: nothing, no message.  A food-form row and an
  // index above 950 do nothing either.
  ui.clearCalls();
  at(rowOf(b), 5);
  grid().grdRes_MouseDown(plat::qt::RightButton, 0, 0, 0);
  at(rowOf(a) + 1, 5);
  grid().grdRes_MouseDown(plat::qt::RightButton, 0, 0, 0);
  g().setTextMatrix(rowOf(a), 0, "951");
  at(rowOf(951), 5);
  grid().grdRes_MouseDown(plat::qt::RightButton, 0, 0, 0);
  EXPECT_TRUE(ui.messages().empty());
  g().setTextMatrix(rowOf(951), 0, std::to_string(a));
}

TEST_F(OlderGridWindow, IncludingWithOnePairCopiesPointerOneAndRatioZero) {
  open(0);
  drevveze40::ResidueFileModel& m = s.model;
  m.RdlType[1] = 1;  // a distribution for pointer 1
  m.RdlCount = 1;
  g().setTextMatrix(rowOf(a), 8, "1");
  at(rowOf(a), 5);
  ui.answerMessage(Answer::Yes);
  grid().grdRes_MouseDown(plat::qt::RightButton, 0, 0, 0);
  const int first = m.ComFFFirst[a];
  EXPECT_EQ(m.FFRdlPointer[first][1], 1);
  EXPECT_EQ(m.FFRdlRatio[first][1], 0.0f);
  EXPECT_EQ(g().textMatrix(rowOf(a) + 1, 8), "1");
  // The next store gives the lone pointer the ratio 1.
  grid().cmdOkay_Click();
  settle();
  EXPECT_FALSE(w->frmResGrid.isLoaded());
  EXPECT_EQ(m.FFRdlRatio[first][1], 1.0f);
}

}  // namespace
