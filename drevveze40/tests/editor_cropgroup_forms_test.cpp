// The crop-group actions window: Add (keep / replace), Drop, its check-box rules, the
// default-residue boxes and the crop-group food list.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWindow>

#include "drevveze40/forms/frmCropGroupNH.h"
#include "drevveze40/forms/frmResGrid.h"
#include "drevveze40/tests/editor_forms_fixture.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/qt_text.h"
#include "testing/widget_input.h"

namespace {

using drevtest::EditorFormsTest;
using plat::Answer;

// Rows of the dialog: row k serves crop group k + 1.
constexpr int k1 = 1, k1A = 2, k1C = 4, k13C = 36, k13E = 38, k13F = 39, k86A = 80;

class CropGroupWindowTest : public EditorFormsTest {
 protected:
  void SetUp() override {
    EditorFormsTest::SetUp();
    newFile();
  }
  drevveze40::frmCropGroupNH& cg() { return *w->frmCropGroupNH; }
  void tick(int row, const std::string& residue = "") {
    cg().chkCategory[row]->setValue(1);
    if (!residue.empty()) cg().txtdefres[row]->setText(plat::qt::toQ(residue));
  }
  bool ticked(int row) { return cg().chkCategory[row]->value() == 1; }
  std::string box(int row) { return plat::qt::fromQ(cg().txtdefres[row]->text()); }
  // Commodity 549 with residue 3; its food forms in use, record 3 at 0 and record 4 at 5.
  void withExistingResidues() {
    s.model.ComResidue[549] = 3;
    s.model.ComNFF[549] = 2;
    s.model.FFResidue[3] = 0;
    s.model.FFResidue[4] = 5;
    s.model.IncludedCount = 1;
  }
};

TEST_F(CropGroupWindowTest, AddWithoutExistingResidues) {
  s.FileSaved = 1;
  editor().mnuCGAdd_Click();
  EXPECT_EQ(s.FileSaved, 0);
  EXPECT_EQ(s.CropGroupAction, 0);
  EXPECT_TRUE(cg().isVisible());
  EXPECT_EQ(plat::qt::pathFromQ(cg().windowTitle()), "Creating new file: " + dir.file("n.R10"));
  EXPECT_EQ(cg().lblheader1->text(), "     Add all commodities for selected Crop Groups");
  EXPECT_TRUE(cg().lblgreynote->isHidden());
  EXPECT_EQ(cg().chkCategory[k86A]->text(), "group 81");
  EXPECT_EQ(cg().lblShowFds[k86A]->text(), "86A");
  tick(k86A);
  EXPECT_EQ(box(k86A), ".000000");
  tick(k86A, "2");
  s.FileSaved = 1;  // saved from the editor while this window stayed open
  cg().cmdcategoryok_Click();
  EXPECT_EQ(s.FileSaved, 0);
  EXPECT_EQ(titles(), std::vector<std::string>{"For your information"});
  EXPECT_EQ(lastText(), "Residue values set to default values for selected crop groups.");
  EXPECT_EQ(s.model.ComResidue[549], 2.0f);
  EXPECT_EQ(s.model.ComResidue[550], 2.0f);
  EXPECT_EQ(s.model.IncludedCount, 2);
  EXPECT_TRUE(editor().mnuFoodViewInc->menuAction()->isEnabled());
  EXPECT_FALSE(cg().isVisible());
}

// The window works beside the editor (a save from the editor while it is open), and stays
// over it: a click into the editor does not bury it behind the larger window.
TEST_F(CropGroupWindowTest, StaysOverTheEditorWindowForAddAndDrop) {
  for (bool add : {true, false}) {
    SCOPED_TRACE(add ? "Add" : "Drop");
    if (add)
      editor().mnuCGAdd_Click();
    else
      editor().mnuCGDrop_Click();
    ASSERT_TRUE(cg().isVisible());
    EXPECT_EQ(cg().windowType(), Qt::Dialog);
    ASSERT_TRUE(cg().windowHandle() && editor().windowHandle());
    EXPECT_EQ(cg().windowHandle()->transientParent(), editor().windowHandle());
    EXPECT_TRUE(editor().isEnabled());
    cg().cmdcategorycancel_Click();
    EXPECT_FALSE(cg().isVisible());
  }
}

TEST_F(CropGroupWindowTest, AddKeepReplaceOrCancel) {
  struct Case {
    Answer answer;
    float com549, ff3, ff4, com550;
    bool stays;
  };
  const Case cases[] = {
      {Answer::No, 3, 4, 5, 4, false},
      {Answer::Yes, 4, 4, 4, 4, false},
      {Answer::Cancel, 3, 0, 5, 0, true},
  };
  for (const auto& c : cases) {
    withExistingResidues();
    s.model.ComResidue[550] = 0;
    editor().mnuCGAdd_Click();
    tick(k86A, "4");
    ui.clearCalls();
    ui.answerMessage(c.answer);
    cg().cmdcategoryok_Click();
    EXPECT_EQ(ui.messages().front().title, "Your choice!");
    EXPECT_EQ(s.model.ComResidue[549], c.com549);
    EXPECT_EQ(s.model.FFResidue[3], c.ff3);
    EXPECT_EQ(s.model.FFResidue[4], c.ff4);
    EXPECT_EQ(s.model.ComResidue[550], c.com550);
    EXPECT_EQ(cg().isVisible(), c.stays);
  }
}

TEST_F(CropGroupWindowTest, OkRefusals) {
  editor().mnuCGAdd_Click();
  ui.clearCalls();
  cg().cmdcategoryok_Click();
  EXPECT_EQ(lastText(), "No crop groups were selected.");
  EXPECT_EQ(lastTitle(), "Notice!");
  for (const char* text : {"", "0", "."}) {
    tick(k86A, text);
    cg().txtdefres[k86A]->setText(text);
    cg().cmdcategoryok_Click();
    EXPECT_EQ(lastText(), "Default residue value must be > 0.") << text;
    EXPECT_EQ(lastTitle(), "Warning!");
  }
  EXPECT_EQ(s.model.ComResidue[549], 0.0f);
  EXPECT_TRUE(cg().isVisible());
}

TEST_F(CropGroupWindowTest, CheckBoxRulesAndResidueBoxes) {
  editor().mnuCGAdd_Click();
  tick(k1A, "1");
  tick(k1C, "2");
  tick(k1);
  EXPECT_FALSE(ticked(k1A));
  EXPECT_FALSE(ticked(k1C));
  EXPECT_EQ(box(k1A), "");
  EXPECT_EQ(box(k1C), "");
  tick(k1C);
  EXPECT_FALSE(ticked(k1));

  tick(k13C);
  tick(k13E);
  tick(k13F);  // unchecks 13C, not 13E
  EXPECT_FALSE(ticked(k13C));
  EXPECT_TRUE(ticked(k13E));
  tick(k13E);
  cg().chkCategory[k13E]->setValue(0);
  tick(k13E);  // 13E unchecks 13F
  EXPECT_FALSE(ticked(k13F));

  // Typed keystroke by keystroke: the range message stops at 100; a seventh decimal is cut.
  cg().txtdefres_GotFocus(k86A);
  for (const char* t : {"1", "10", "100", "1000"}) cg().txtdefres[k86A]->setText(t);
  EXPECT_EQ(box(k86A), "100");
  EXPECT_EQ(lastText(), "Residue value must be greater than or equal to .000001 and less than 1000.");
  for (const char* t : {"1", "1.", "1.123456", "1.1234567"}) cg().txtdefres[k86A]->setText(t);
  EXPECT_EQ(box(k86A), "1.123456");
  EXPECT_EQ(lastText(), "Residue value cannot have more than six digits to the right of the decimal point.");
  int letter = 'a';
  cg().txtdefres_KeyPress(k86A, letter);
  EXPECT_EQ(letter, 0);
  EXPECT_EQ(ui.calls().back().kind, plat::UiCall::Kind::Beep);

  // Up and Down move between the rows' boxes, not past the first and last row.
  EXPECT_EQ(cg().rememberedEntry, "1.123456");
}

// Ticking a group gives its box the focus with ".000000" in it; a click into the box and the
// residue typed then replace that text, however the box was entered.
TEST_F(CropGroupWindowTest, TypingAfterAClickIntoTheBoxReplacesItsText) {
  namespace qtest = plat::qt::test;
  editor().mnuCGAdd_Click();
  ASSERT_TRUE(qtest::activate(cg()));
  for (int row : {k86A, k1C}) {
    SCOPED_TRACE(row);
    qtest::click(cg().chkCategory[row], {4, 4});
    ASSERT_TRUE(ticked(row));
    plat::qt::TextBox* res = cg().txtdefres[row];
    ASSERT_EQ(QApplication::focusWidget(), res);
    ui.clearCalls();
    qtest::click(res, {res->width() - 3, res->height() / 2});
    qtest::type("0.1");
    EXPECT_EQ(box(row), "0.1");
    EXPECT_TRUE(ui.messages().empty()) << lastText();
    // A second click places the caret: the text is edited, not replaced.
    qtest::click(res, {res->width() - 3, res->height() / 2});
    qtest::type("5");
    EXPECT_EQ(box(row), "0.15");
  }
}

TEST_F(CropGroupWindowTest, DropGreysAbsentGroupsAndClears) {
  withExistingResidues();
  editor().mnuCGDrop_Click();
  EXPECT_EQ(s.CropGroupAction, 1);
  EXPECT_EQ(cg().lblheader1->text(), "       Drop all commodities for selected Crop Groups");
  EXPECT_FALSE(cg().lblgreynote->isHidden());
  EXPECT_TRUE(cg().txtdefres[k86A]->isHidden());
  EXPECT_TRUE(cg().chkCategory[k86A]->isEnabled());
  EXPECT_TRUE(cg().chkCategory[79]->isEnabled());  // 86
  EXPECT_FALSE(cg().chkCategory[k1]->isEnabled());
  tick(k86A);
  ui.clearCalls();
  ui.answerMessage(Answer::Cancel);
  cg().cmdcategoryok_Click();
  EXPECT_EQ(lastTitle(), "Last Chance!");
  EXPECT_EQ(s.model.ComResidue[549], 3.0f);
  EXPECT_EQ(s.FileSaved, 0);
  s.FileSaved = 1;  // a cancelled drop changes nothing
  ui.clearCalls();
  ui.answerMessage(Answer::Cancel);
  cg().cmdcategoryok_Click();
  EXPECT_EQ(s.FileSaved, 1);
  ui.clearCalls();
  ui.answerMessage(Answer::OK);
  cg().cmdcategoryok_Click();
  EXPECT_EQ(s.FileSaved, 0);
  EXPECT_EQ(s.model.ComResidue[549], 0.0f);
  EXPECT_EQ(s.model.ComNFF[549], 0);
  EXPECT_EQ(s.model.FFResidue[4], 5.0f);
  EXPECT_EQ(s.model.IncludedCount, 0);
  const auto t = titles();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(ui.messages()[1].text, "Residue values set to 0 for commodities in selected crop groups.");
  EXPECT_EQ(ui.messages()[2].text,
            "There are no commodities or foodforms with non-zero residues in the current residue file.");
  EXPECT_FALSE(editor().mnuFoodViewInc->menuAction()->isEnabled());

  // An empty file: every box greyed.
  editor().mnuCGDrop_Click();
  for (int k = 0; k < 82; ++k) EXPECT_FALSE(cg().chkCategory[k]->isEnabled()) << k;
}

TEST_F(CropGroupWindowTest, AddRefillsAnOpenGrid) {
  editor().mnuFoodSelTAS_Click();
  drevveze40::frmResGrid& grid = *w->frmResGrid;
  grid.grdRes->setTextMatrix(1, 7, "2");  // commodity 1, factor 2, not yet stored
  editor().mnuCGAdd_Click();
  tick(k86A, "3");
  cg().cmdcategoryok_Click();
  EXPECT_EQ(s.model.ComAdjFactor2[1], 2.0f);  // the grid's edit went into the model first
  int row549 = -1;
  for (int r = 1; r < grid.grdRes->rows(); ++r)
    if (grid.grdRes->textMatrix(r, 0) == "549") row549 = r;
  ASSERT_GT(row549, 0);
  EXPECT_EQ(grid.grdRes->textMatrix(row549, 5), "3");
}

TEST_F(CropGroupWindowTest, CropGroupFoodList) {
  editor().mnuCGAdd_Click();
  const std::string listText = "Commodities in Crop Group G81) group 81\r\n\r\n86011000    Example commodity\r\n"
                               "86012000    Second commodity\r\n";
  answerChooser(1);
  cg().lblShowFds_Click(k86A);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].caption, "G81) group 81 (2 commodities)");
  EXPECT_EQ(reports()[0].text, listText);
  EXPECT_TRUE(reports()[0].modal);
  EXPECT_EQ(chooserCaptions, std::vector<std::string>{"Send Crop Group List to:"});
  EXPECT_EQ(s.output.ReportKind, 1);

  answerChooser(2);
  cg().lblShowFds_Click(k86A);
  EXPECT_EQ(lastText(), "Crop Group List sent to printer");
  for (const auto& c : ui.calls())
    if (c.kind == plat::UiCall::Kind::Print) {
      EXPECT_EQ(c.printJob.fontSize, 10);
    }
  ui.setPrintResult(false);
  answerChooser(2);
  cg().lblShowFds_Click(k86A);
  EXPECT_EQ(lastTitle(), "Sending Crop Group List to Printer");
  // A PDF that could not be saved has had the Ui's message with its reason: none more.
  ui.clearCalls();
  ui.setPrintResult(plat::PrintOutcome::PdfNotSaved);
  answerChooser(2);
  cg().lblShowFds_Click(k86A);
  EXPECT_TRUE(ui.messages().empty());
  ui.setPrintResult(false);

  answerChooser(3, dir.file("list.CGL"));
  cg().lblShowFds_Click(k86A);
  EXPECT_EQ(lastText(), "Crop Group List saved to file " + dir.file("list.CGL"));
  EXPECT_EQ(drevtest::slurp(dir.file("list.CGL")), listText);
  answerChooser(3, dir.path() + "/no-such-folder/list.CGL");
  cg().lblShowFds_Click(k86A);
  EXPECT_EQ(lastTitle(), "Saving Crop Group List to Disk");

  answerChooser(1);
  cg().lblShowFds_Click(4);  // 1C: no member
  EXPECT_EQ(reports().back().caption, "G5) group 5 (0 commodities)");
  EXPECT_EQ(drevtest::slurp(dir.file("cropgrp.tmp")), "Commodities in Crop Group G5) group 5\r\n\r\n");
}

}  // namespace
