// The schedule editors as windows: Return and Cancel through the buttons (the store into the
// set the editor was filled for, the caption put back, the grids emptied), the grid keys
// and the floating editor, and the calendar button.
#include <gtest/gtest.h>

#include "platform/core/scripted_ui.h"
#include "platform/qt/cell_editor.h"
#include "platform/qt/controls.h"
#include "platform/qt/qt_text.h"
#include "testing/temp_dir.h"
#include "testing/widget_input.h"
#include "skedit10/forms/frmAGXmain.h"
#include "skedit10/tests/window_fixture.h"

namespace {

using plat::qt::fromQ;
using skedit10::Ctl;

// A named file with a valid header, the main window shown.
struct Editors : skedit10test::MainWindowFixture {
  Editors() {
    nameFileWithHeader();
    w.show();
  }
};

TEST(ScheduleEditorForm, ModelOneReturnStoresIntoTheTypeItWasFilledFor) {
  Editors t;
  t.w.mnuAppScenPA->trigger();
  skedit10::frmApps1& e = *t.w.apps1.ifLoaded();
  ASSERT_TRUE(e.isVisible());
  const QString caption = e.windowTitle();
  e.txtAppday->at(0)->setText("100");
  e.grdModel1->setTextMatrix(3, 1, "monthly");
  e.grdModel1->setTextMatrix(3, 2, "4");
  e.grdModel1->setTextMatrix(3, 3, "90");
  t.st.Session.FileSaved = 1;  // a save made while the editor was open

  e.cmdReturn->click();  // 90 %: refused, nothing stored
  EXPECT_EQ(t.ui.lastMessage()->text, "Total probability of valid application schedules must add to 100.00");
  EXPECT_TRUE(e.isVisible());
  EXPECT_EQ(e.windowTitle(), caption);
  EXPECT_EQ(t.st.Scenario.ScheduleSets[agx::kPA].ScheduleCount, 0);

  e.grdModel1->setTextMatrix(3, 3, "100");
  e.cmdReturn->click();
  EXPECT_FALSE(e.isVisible());
  const agx::ApplicationScheduleSet& pa = t.st.Scenario.ScheduleSets[agx::kPA];
  EXPECT_EQ(pa.ScheduleCount, 1);
  EXPECT_EQ(pa.Schedules[2].ScheduleFrequency, 4);
  EXPECT_EQ(pa.Schedules[2].ScheduleName, "monthly");
  EXPECT_EQ(pa.DayOfWeekProbability[1], 1.0f);
  EXPECT_EQ(t.st.Scenario.ScheduleSets[agx::kSA].ScheduleCount, 0);
  EXPECT_EQ(e.grdModel1->textMatrix(3, 2), "");
  EXPECT_EQ(t.st.Session.FileSaved, 0);
}

TEST(ScheduleEditorForm, CancelAsksAndEmptiesTheGrids) {
  Editors t;
  t.w.optSAModel2->click();
  t.w.mnuAppScenSA->trigger();
  skedit10::frmApps2& e = *t.w.apps2.ifLoaded();
  e.grdModel2->setTextMatrix(2, 2, "100");
  e.grdWeekProb->setTextMatrix(2, 0, "13");
  t.ui.answerMessage(plat::Answer::No);
  e.cmdCancel->click();
  EXPECT_TRUE(e.isVisible());
  EXPECT_EQ(e.grdModel2->textMatrix(2, 2), "100");
  t.ui.answerMessage(plat::Answer::Yes);
  e.cmdCancel->click();
  EXPECT_FALSE(e.isVisible());
  EXPECT_EQ(e.grdModel2->textMatrix(2, 2), "");
  EXPECT_EQ(e.grdWeekProb->textMatrix(2, 0), "");
  EXPECT_EQ(e.grdModel2->textMatrix(2, 0), " 1");
}

TEST(ScheduleEditorForm, ModelTwoReturnPutsTheCaptionBackOnEveryWayOut) {
  Editors t;
  t.w.optSAModel2->click();
  t.w.mnuAppScenSA->trigger();
  skedit10::frmApps2& e = *t.w.apps2.ifLoaded();
  const QString caption = e.windowTitle();
  e.txtAppday->at(6)->setText("100");
  e.grdModel2->setTextMatrix(2, 2, "100");
  e.grdModel2->setTextMatrix(2, 3, "2");
  e.grdModel2->setTextMatrix(2, 4, "abc");  // emptied by the check
  e.cmdReturn->click();
  EXPECT_EQ(t.ui.lastMessage()->title, "Warning");
  EXPECT_EQ(e.windowTitle(), caption);
  EXPECT_EQ(e.grdModel2->textMatrix(2, 4), "");
  EXPECT_EQ(e.grdModel2->row(), 2);
  EXPECT_EQ(e.grdModel2->col(), 3);

  e.grdModel2->setTextMatrix(2, 5, "9");
  e.optDays->click();
  e.cmdReturn->click();
  EXPECT_FALSE(e.isVisible());
  EXPECT_EQ(e.windowTitle(), caption);
  const agx::ApplicationScheduleSet& sa = t.st.Scenario.ScheduleSets[agx::kSA];
  EXPECT_EQ(sa.TimeUnits, 1);
  EXPECT_EQ(sa.Schedules[1].FollowOnInterval[2], 9);
  EXPECT_EQ(t.st.Scenario.WeekTables[agx::kSA].WeekRowCount, 0);
  EXPECT_EQ(e.grdModel2->textMatrix(0, 4), "Days to");
}

TEST(ScheduleEditorForm, GridKeysMoveByTheTabRulesAndOpenTheEditor) {
  Editors t;
  t.w.optSAModel2->click();
  t.w.mnuAppScenSA->trigger();
  skedit10::frmApps2& e = *t.w.apps2.ifLoaded();
  ASSERT_TRUE(plat::qt::test::activate(e));
  plat::qt::FlexGrid& g = *e.grdModel2;
  g.setFocus();
  g.setRow(5);
  g.setCol(2);
  plat::qt::test::key(Qt::Key_Backtab, "\t", Qt::ShiftModifier, &g);
  EXPECT_EQ(g.row(), 4);
  EXPECT_EQ(g.col(), 54);
  g.setRow(5);
  g.setCol(54);
  plat::qt::test::key(Qt::Key_Tab, "\t", Qt::NoModifier, &g);
  EXPECT_EQ(g.row(), 6);
  EXPECT_EQ(g.col(), 1);

  // A typed key starts a new text; the editor hands it to the cell when it is left.
  g.setTextMatrix(6, 1, "old");
  plat::qt::test::key(Qt::Key_N, "n", Qt::NoModifier, &g);
  ASSERT_TRUE(e.txtEdit1->isVisible());
  EXPECT_EQ(fromQ(e.txtEdit1->text()), "n");
  plat::qt::test::key(Qt::Key_Escape, "", Qt::NoModifier, e.txtEdit1);
  QApplication::processEvents();
  EXPECT_EQ(g.textMatrix(6, 1), "n");
}

TEST(ScheduleEditorForm, TheModelOneEditorCutsLongNamesWithABeep) {
  Editors t;
  t.w.mnuAppScenSA->trigger();
  skedit10::frmApps1& e = *t.w.apps1.ifLoaded();
  ASSERT_TRUE(plat::qt::test::activate(e));
  e.grdModel1->setFocus();
  e.grdModel1->setRow(2);
  e.grdModel1->setCol(1);
  e.editorOf(skedit10::ApGrid::Schedules)->open(32);
  e.txtEdit->setText(QString(45, 'a'));
  EXPECT_EQ(e.txtEdit->text().size(), 40);
  int beeps = 0;
  for (const auto& c : t.ui.calls()) beeps += c.kind == plat::UiCall::Kind::Beep;
  EXPECT_EQ(beeps, 1);
}

TEST(ScheduleEditorForm, TheCalendarButtonTogglesTheCalendar) {
  Editors t;
  t.w.optSAModel2->click();
  t.st.Scenario.WeekTables[agx::kSA].WeekRowCount = 1;
  t.st.Scenario.WeekTables[agx::kSA].ThruWeek[1] = 20;
  t.st.Scenario.WeekTables[agx::kSA].WeekCumulativeProbability[1] = 1;
  t.w.mnuAppScenSA->trigger();
  skedit10::frmApps2& e = *t.w.apps2.ifLoaded();
  ASSERT_TRUE(e.cmdCalendar->isVisible());
  e.cmdCalendar->click();
  ASSERT_NE(t.w.calendar.ifLoaded(), nullptr);
  EXPECT_TRUE(t.w.calendar->isVisible());
  e.cmdCalendar->click();
  EXPECT_FALSE(t.w.calendar->isVisible());
}

}  // namespace
