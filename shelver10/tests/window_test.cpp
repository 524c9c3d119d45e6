// The main window offscreen: the library grid, selecting records into the entry panel,
// the Extract mark, the close-up view, the kind switch's widgets and the close box.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/core/scripted_ui.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/qt_text.h"
#include "testing/temp_dir.h"
#include "shelver10/forms/frmShelver.h"
#include "shelver10/tests/window_fixture.h"

namespace {

using namespace shelver10;
using plat::Answer;
using plat::qt::fromQ;
using plat::testing::TempDir;
using shelver10::testing::Window;
using shelver10::testing::kSelection;

// Reads the window as the fixture leaves it, with no library open: the contact kind, a blank grid
// and the panels put away.
TEST(MainWindow, StartsWithTheContactStateAndAnEmptyGrid) {
  Window t;
  frmShelver& w = *t.w;
  EXPECT_EQ(fromQ(w.windowTitle()), "Tolvane Library Manager (ver. 10.00) - Contact Functions");
  EXPECT_EQ(fromQ(w.lblCFName->text()), "No File Open");
  EXPECT_EQ(fromQ(w.lblFileType2->text()), "Contact");
  // Row 0 holds the headings, so 1001 rows leave 1000 for records, and in the full view a record's
  // number is also its row.
  EXPECT_EQ(w.grdLib->rows(), 1001);
  EXPECT_EQ(w.grdLib->cols(), 9);
  EXPECT_EQ(t.cell(0, 3), "Parameter #1");
  EXPECT_EQ(w.cmbDistType->count(), 17);
  EXPECT_FALSE(w.mnuAppendContact->isVisible());
  EXPECT_TRUE(w.mnuAppendCumDist->isVisible());
  EXPECT_FALSE(w.cmdXAll->isEnabled());
  // isHidden() asks for the widget's own state, so the answer does not depend on whether the
  // window itself is shown; isVisible() on a child would.
  EXPECT_TRUE(w.fraDataEntry->isHidden());
  EXPECT_TRUE(w.fraQuickFind->isHidden());
  EXPECT_TRUE(w.cmdQuickSave->isHidden());
  EXPECT_EQ(w.grdCumDist->textMatrix(0, 1), "Cumulative   Prob(%)");
  EXPECT_EQ(w.grdCumDist->textMatrix(1, 1), "0");
  EXPECT_EQ(w.grdCumDist->textMatrix(20, 0), "20");
  // It fits the screen.
  w.adjustSize();
  EXPECT_LE(w.sizeHint().width(), 1366);
  EXPECT_LE(w.sizeHint().height(), 740);
}

TEST(MainWindow, KindSwitchChangesTheTypeListAndTheOldFileItems) {
  Window t;
  frmShelver& w = *t.w;
  w.mnuResidue_Click();
  EXPECT_EQ(w.cmbDistType->count(), 15);
  EXPECT_FALSE(w.mnuAppendContact->isVisible());
  EXPECT_FALSE(w.mnuAppendCumDist->isVisible());
  EXPECT_TRUE(w.mnuResidue->isChecked());
  EXPECT_FALSE(w.mnuContact->isChecked());
  EXPECT_EQ(fromQ(w.mnuOpenMaster->text()), "&Master (*.MRS)");
  EXPECT_EQ(fromQ(w.cmdShowRDF->text()), "Show Available RDF/EDFs");
  EXPECT_EQ(fromQ(w.windowTitle()), "Tolvane Library Manager (ver. 10.00) - Residue Functions");
  w.mnuContact_Click();
  EXPECT_EQ(w.cmbDistType->count(), 17);
  EXPECT_TRUE(w.mnuAppendContact->isVisible());
  EXPECT_TRUE(w.mnuAppendCumDist->isVisible());
  // From here a library is open, so the switch to residue brings only the message: the list keeps
  // its 17 contact types and the check mark stays on Contact.
  t.open({1});
  w.mnuResidue_Click();
  EXPECT_EQ(t.ui.lastMessage()->title, "Select File Type");
  EXPECT_EQ(w.cmbDistType->count(), 17);
  EXPECT_TRUE(w.mnuContact->isChecked());
  EXPECT_FALSE(w.mnuResidue->isChecked());
}

TEST(MainWindow, SelectingARowFillsThePanelFromItsCells) {
  Window t;
  frmShelver& w = *t.w;
  t.open({1, 2, 3, 4});
  auto& lib = t.s.lib;
  // Drops the type and description that open() gave the record, so what the panel shows can come
  // only from the fields set below.
  lib.Records[2] = {};
  lib.Records[2].RecordType = 6;
  lib.Records[2].RecordFileName = "dose.cdf";
  lib.Records[2].RecordDescription = "file";
  lib.Records[2].RecordDocumentation = "line 1\r\nline 2";
  lib.Records[3].RecordType = 7;
  // For a cumulative table, parameter 1 is the table number and parameter 2 its count of pairs: 2
  // and 5 here, which is why Tables[2] gets entries 1 to 5. Element 0 of the array is not used.
  lib.Records[3].RecordParam = {0, 2, 5, 0};
  for (int k = 1; k <= 5; ++k) {
    // Five pairs at 0, 25, 50, 75 and 100 percent with the amounts 1 to 5; the checks below expect
    // 0 in the first row, 100 in the fifth and a blank sixth.
    lib.Tables[2].CumulativePercent[k] = (k - 1) * 25.0f;
    lib.Tables[2].CumulativeAmount[k] = static_cast<float>(k);
  }
  lib.Records[4].RecordType = 3;
  lib.Records[4].RecordParam = {0, 0, .5f, 0};
  // The records were changed after open() drew the grid, so it is rewritten before its cells are
  // read. Record 4 then shows "0" for parameter 1 but a blank for parameter 3, though both are 0:
  // the blank does not come from the value.
  w.RewriteLibraryGrid(kFullView);
  EXPECT_EQ(t.cell(2, 3), "dose.cdf");
  EXPECT_EQ(t.cell(4, 3), "0");
  EXPECT_EQ(t.cell(4, 4), "0.5");
  EXPECT_EQ(t.cell(4, 5), "");

  t.click(2);
  EXPECT_EQ(fromQ(w.fraDataEntry->title()), "Record #2");
  EXPECT_FALSE(w.fraDataEntry->isHidden());
  EXPECT_EQ(fromQ(w.cmbDistType->text()), "6 - CDF File");
  EXPECT_EQ(fromQ(w.txtParam1->text()), "dose.cdf");
  EXPECT_EQ(fromQ(w.txtDocSF->text()), "file");
  EXPECT_EQ(fromQ(w.rtbDocLF->toPlainText()), "line 1\nline 2");

  t.click(3);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(w.grdCumDist->textMatrix(k, 2), std::to_string(k)) << k;
  EXPECT_EQ(w.grdCumDist->textMatrix(1, 1), "0");
  EXPECT_EQ(w.grdCumDist->textMatrix(5, 1), "100");
  EXPECT_EQ(w.grdCumDist->textMatrix(6, 1), "");
  EXPECT_EQ(w.grdCumDist->row(), 1);
  EXPECT_EQ(w.grdCumDist->col(), 2);

  t.click(9);  // a number with no record
  EXPECT_EQ(fromQ(w.fraDataEntry->title()), "Record #9");
  EXPECT_EQ(fromQ(w.cmbDistType->text()), "0 - Deterministic");
  EXPECT_EQ(fromQ(w.txtParam1->text()), "");
  EXPECT_EQ(fromQ(w.txtDocSF->text()), "");
  // Only the last selected row is coloured, never column 0.
  EXPECT_TRUE(t.coloured(9));
  EXPECT_FALSE(t.coloured(2));
  EXPECT_FALSE(t.coloured(3));
  EXPECT_NE(w.grdLib->cellBackColor(9, 0), kSelection);
  // Filling the panel writes into the same fields a user edits, yet must not count as an edit, or
  // the next click would bring the Save Record question.
  EXPECT_EQ(w.form.RecordChanged, 0);
  EXPECT_EQ(t.s.LibrarySaved, 0);
}

TEST(MainWindow, AResidueRecordOfATypeTheKindDoesNotOfferKeepsItsType) {
  Window t;
  frmShelver& w = *t.w;
  w.mnuResidue_Click();
  t.open({1, 2});
  t.s.lib.Records[2].RecordType = 15;
  t.s.lib.Records[2].RecordParam = {0, 1, 1, 0};
  w.RewriteLibraryGrid(kFullView);
  t.click(2);
  w.refresh();
  EXPECT_EQ(fromQ(w.cmbDistType->text()), "15 - Subtraction");
  EXPECT_EQ(fromQ(w.lblParam1->text()), "#1. Subtract record");
  t.click(1);
  EXPECT_EQ(fromQ(w.cmbDistType->text()), "0 - Deterministic");
  // Showing type 15 for record 2 must leave nothing behind in the list: once a record of an
  // offered type is selected, the count is again the 15 of the residue kind.
  EXPECT_EQ(w.cmbDistType->count(), 15);
}

TEST(MainWindow, AChangedRecordIsAskedForBeforeAnotherIsSelected) {
  Window t;
  frmShelver& w = *t.w;
  t.open({1, 2});
  t.click(1);
  w.form.RecordChanged = 1;
  // Yes keeps the user on record 1 with its change still marked. No, further down, clears the mark
  // and lets the same click go on to record 2.
  t.ui.answerMessage(Answer::Yes);
  t.click(2);
  EXPECT_EQ(t.ui.lastMessage()->title, "Save Record");
  EXPECT_EQ(w.form.SelectedRecord, 1);
  EXPECT_EQ(w.form.RecordChanged, 1);
  t.ui.answerMessage(Answer::No);
  t.click(2);
  EXPECT_EQ(w.form.SelectedRecord, 2);
  EXPECT_EQ(w.form.RecordChanged, 0);
  EXPECT_TRUE(t.coloured(2));
  EXPECT_FALSE(t.coloured(1));
}

TEST(MainWindow, WithoutALibraryTheGridRefusesClicksAndDoubleClicks) {
  Window t;
  t.click(3);
  EXPECT_EQ(t.ui.lastMessage()->text, "You must open a library file before clicking in the library grid.");
  EXPECT_EQ(t.ui.lastMessage()->shownTitle, t.ui.appTitle());
  t.w->grdLib->setRow(3);
  t.w->grdLib->setCol(8);
  t.w->grdLib_DblClick();
  EXPECT_EQ(t.cell(3, 8), "");
}

TEST(MainWindow, ADoubleClickInTheExtractColumnTogglesTheMark) {
  Window t;
  frmShelver& w = *t.w;
  t.open({4});
  w.grdLib->setRow(4);
  w.grdLib->setCol(8);
  // No click comes before this, so the double click must select record 4 by itself as well as set
  // the mark in both the cell and the record.
  w.grdLib_DblClick();
  EXPECT_EQ(t.cell(4, 8), "X");
  EXPECT_EQ(t.s.lib.Records[4].RecordExtract, 1);
  EXPECT_EQ(w.form.SelectedRecord, 4);
  // A rewrite shows the mark again.
  w.RewriteLibraryGrid(kFullView);
  EXPECT_EQ(t.cell(4, 8), "X");
  w.grdLib_DblClick();
  EXPECT_EQ(t.cell(4, 8), "");
  EXPECT_EQ(t.s.lib.Records[4].RecordExtract, 0);
  // The mark is off at this point, so a toggle from column 2 would show as an "X"; the blank
  // proves that only column 8 reacts.
  w.grdLib->setCol(2);
  w.grdLib_DblClick();
  EXPECT_EQ(t.cell(4, 8), "");
}

TEST(MainWindow, TheCloseUpViewKeepsTheSelectedRecordInView) {
  struct Case {
    int nth;  // the selected record is the nth in use
    int row, top;
  };
  // Every third record is in use, so the 25th is record 75 and stands in row 25 of the close-up
  // view. The top row is then nine above, 16; for the 7th that would be -2, and the view starts at
  // row 1 instead.
  for (const Case c : {Case{25, 25, 16}, Case{7, 7, 1}}) {
    Window t;
    frmShelver& w = *t.w;
    std::initializer_list<int> none{};
    t.open(none);
    for (int k = 1; k <= 40; ++k) t.s.lib.Records[3 * k].RecordType = 0;
    // open() takes the highest record from its own list, which is empty here, so it is set by
    // hand. The close-up view has the heading, the 40 records in use and the 880 numbers from 121
    // to 1000, so row 41 shows 121.
    t.s.lib.HighestRecord = 120;
    w.RewriteLibraryGrid(kFullView);
    t.click(3 * c.nth);
    w.mnuCloseUP_Click();
    EXPECT_TRUE(w.mnuCloseUP->isChecked());
    EXPECT_EQ(w.grdLib->rows(), 1 + 40 + 880);
    EXPECT_EQ(w.grdLib->row(), c.row);
    EXPECT_EQ(w.grdLib->topRow(), c.top);
    EXPECT_EQ(t.cell(c.row, 0), std::to_string(3 * c.nth));
    EXPECT_TRUE(t.coloured(c.row));
    EXPECT_EQ(t.cell(41, 0), "121");
    w.mnuCloseUP_Click();
    EXPECT_FALSE(w.mnuCloseUP->isChecked());
    EXPECT_EQ(w.grdLib->rows(), 1001);
    EXPECT_EQ(w.grdLib->row(), 3 * c.nth);
  }
}

TEST(MainWindow, TheStandByNoticeServesOnlyLongRewrites) {
  Window t;
  // The two calls stand on either side of the limit: a rewrite up to record 100 does not load the
  // notice, one up to 101 does. After the rewrite it stays loaded but is no longer visible.
  t.open({100});
  EXPECT_FALSE(t.w->standBy.isLoaded());
  t.open({101});
  EXPECT_TRUE(t.w->standBy.isLoaded());
  EXPECT_EQ(fromQ(t.w->standBy->lblStandBy->text()), "Please stand by while form is rewritten.");
  EXPECT_FALSE(t.w->standBy->isVisible());
}

TEST(MainWindow, TheHostedWindowDropsAClickAfterTheWarningAndReadsAnOddRecordCellAsRecord1) {
  Window t(hostedProfile());
  frmShelver& w = *t.w;
  EXPECT_EQ(fromQ(w.windowTitle()), "Tolvane(TM) Library Manager (ver. 10.00) - Contact Functions");
  EXPECT_EQ(w.cmbDistType->count(), 15);
  t.open({1, 2, 3});
  t.click(1);
  w.form.RecordChanged = 1;
  // Unlike the stand-alone window, No here clears the change mark but drops the click, so record 1
  // stays selected and a second click is needed to reach record 2.
  t.ui.answerMessage(Answer::No);
  t.click(2);
  EXPECT_EQ(w.form.SelectedRecord, 1);
  EXPECT_EQ(w.form.RecordChanged, 0);
  t.click(2);
  EXPECT_EQ(w.form.SelectedRecord, 2);
  // Column 0 gives the record number of the clicked row. Text that is no number is read as 1, so
  // the click on row 3 selects record 1.
  w.grdLib->setTextMatrix(3, 0, "x");
  t.click(3);
  EXPECT_EQ(w.form.SelectedRecord, 1);
}

TEST(MainWindow, CancelEmptiesThePanelWithoutMarkingAnything) {
  Window t;
  frmShelver& w = *t.w;
  t.open({1});
  t.click(1);
  w.txtParam1->setText("5");
  w.txtGroupCode->setText("G");
  w.form.RecordChanged = 1;
  w.cmdCancel_Click();
  EXPECT_TRUE(w.fraDataEntry->isHidden());
  EXPECT_EQ(fromQ(w.txtParam1->text()), "");
  // Cancel blanks the parameter and sets the type back to 0, but the group code keeps its text.
  EXPECT_EQ(fromQ(w.txtGroupCode->text()), "G");
  EXPECT_EQ(fromQ(w.cmbDistType->text()), "0 - Deterministic");
  EXPECT_EQ(w.form.RecordChanged, 0);
  EXPECT_FALSE(t.coloured(1));
}

TEST(MainWindow, TheCloseBoxRunsExitAndCancelKeepsTheWindow) {
  Window t;
  frmShelver& w = *t.w;
  // The answer is scripted before the call that asks for it, here the file name for the new
  // library.
  t.ui.answerFile(t.dir / "A.MCN");
  w.mnuNew_Click();
  ASSERT_EQ(t.s.LibraryOpen, 1);
  w.show();
  t.ui.answerMessage(Answer::Cancel);
  // close() goes through the same question as Exit. Cancel must refuse the close event, so the
  // window stays visible and the program goes on; No, below, ends it.
  w.close();
  EXPECT_EQ(t.ui.lastMessage()->title, "Exit Library Manager");
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.programEnded());
  t.ui.answerMessage(Answer::No);
  w.close();
  EXPECT_TRUE(w.programEnded());
}

}  // namespace
