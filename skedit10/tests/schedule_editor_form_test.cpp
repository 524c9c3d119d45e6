// The schedule editors as windows: Return and Cancel through the buttons (the store into the
// set the editor was filled for, the caption put back, the grids emptied), the grid keys
// and the floating editor (also as a person uses them, by mouse and keyboard, on the shipped
// LAWN.AGX), and the calendar button.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/scripted_ui.h"
#include "platform/qt/cell_editor.h"
#include "platform/qt/controls.h"
#include "platform/qt/qt_text.h"
#include "testing/temp_dir.h"
#include "testing/widget_input.h"
#include "skedit10/core/agx_file.h"
#include "skedit10/forms/frmAGXmain.h"
#include "skedit10/forms/frmApps1.h"
#include "skedit10/forms/frmApps2.h"
#include "skedit10/tests/editor_fixture.h"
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

// ---- the floating editors by mouse and keyboard, on the shipped LAWN.AGX

// One schedule editor as the tests drive it.
struct ScheduleWindow {
  skedit10::ScheduleEditorForm* form;
  plat::qt::FlexGrid* grid;
  plat::qt::TextBox* box;
  int probCol;
};

// The generated suite's LAWN.AGX opened through File Open, and its schedule editors.
class LawnSchedules : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(path.empty());
    t.w.show();
    t.ui.answerFile(path);
    t.w.mnuOpen->trigger();
    ASSERT_EQ(t.st.Session.FileOpen, 1) << plat::testing::firstMessage(t.ui);
  }
  // The editor of the application type through its menu item, made the active window.
  ScheduleWindow open(int type) {
    ScheduleWindow s{};
    if (type == agx::kSA) {
      t.w.mnuAppScenSA->trigger();
      skedit10::frmApps1& e = *t.w.apps1.ifLoaded();
      s = {&e, e.grdModel1, e.txtEdit, 3};
    } else {
      t.w.mnuAppScenPA->trigger();
      skedit10::frmApps2& e = *t.w.apps2.ifLoaded();
      s = {&e, e.grdModel2, e.txtEdit1, 2};
    }
    EXPECT_TRUE(plat::qt::test::activate(*s.form));
    return s;
  }

  plat::testing::ShippedSuite suite;
  skedit10test::MainWindowFixture t;
  const std::string path = skedit10test::shippedLawn(suite);
};

// Clicks go through the window, as on a screen: the focus moves before the grid sees the press.
void clickCell(plat::qt::FlexGrid& g, int row, int col) {
  g.showCell(row, col);
  plat::qt::test::windowClick(&g, g.cellRect(row, col).center());
}

// A click on the cell the editor edits opens it (the first click makes it the edit cell).
void openByClicks(const ScheduleWindow& s, int row, int col) {
  clickCell(*s.grid, row, col);
  if (s.box->isHidden()) clickCell(*s.grid, row, col);
}

QRect cellInForm(const ScheduleWindow& s, int row, int col) {
  const QRect cell = s.grid->cellRect(row, col);
  return QRect(s.grid->mapTo(s.form, cell.topLeft()), cell.size());
}

// Schedule 1's probability made 40 % (self-application, model 1, from 50) or 50 % (professional
// application, model 2, from 60), and the editor left in each of the ways a person leaves it:
// the cell holds the number, the editor is closed, "Current Total" shows 90, the focus is
// where the user put it, and the next cell edits as the first did.
TEST_F(LawnSchedules, AProbabilityIsStoredAndTotalledHoweverTheEditorIsLeft) {
  using plat::qt::test::key;
  struct Way {
    const char* name;
    std::function<void(const ScheduleWindow&)> leave;
    bool focusOnDayBox = false;
  };
  const Way ways[] = {
      {"Enter", [](const ScheduleWindow&) { key(Qt::Key_Return, "\r"); }},
      {"Tab", [](const ScheduleWindow&) { key(Qt::Key_Tab, "\t"); }},
      {"Down", [](const ScheduleWindow&) { key(Qt::Key_Down); }},
      {"Up", [](const ScheduleWindow&) { key(Qt::Key_Up); }},
      {"Escape", [](const ScheduleWindow&) { key(Qt::Key_Escape, "\x1b"); }},
      {"a click on another cell", [](const ScheduleWindow& s) { clickCell(*s.grid, 5, 1); }},
      {"a double click in the editor",
       [](const ScheduleWindow& s) {
         plat::qt::test::windowMouse(s.box, QEvent::MouseButtonDblClick, QPoint(3, 3), Qt::LeftButton);
         plat::qt::test::windowMouse(s.box, QEvent::MouseButtonRelease, QPoint(3, 3), Qt::LeftButton);
       }},
      {"a click on a day box",
       [](const ScheduleWindow& s) {
         plat::qt::TextBox* sunday = s.form->txtAppday->at(0);
         plat::qt::test::windowClick(sunday, sunday->rect().center());
       },
       true},
  };
  for (int type : {agx::kSA, agx::kPA}) {
    const std::string typed = type == agx::kSA ? "40" : "50", second = type == agx::kSA ? "60" : "50";
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(type == agx::kSA ? "model 1, " : "model 2, ") + way.name);
      const ScheduleWindow s = open(type);
      plat::qt::FlexGrid& g = *s.grid;
      ASSERT_EQ(s.form->lblProbTotal2->text(), " 100");
      openByClicks(s, 2, s.probCol);
      ASSERT_EQ(QApplication::focusWidget(), s.box);
      EXPECT_EQ(s.box->geometry(), cellInForm(s, 2, s.probCol));
      plat::qt::test::type(QString::fromStdString(typed));
      way.leave(s);
      QApplication::processEvents();
      EXPECT_EQ(g.textMatrix(2, s.probCol), typed);
      EXPECT_TRUE(s.box->isHidden());
      EXPECT_EQ(s.form->lblProbTotal2->text(), " 90");
      EXPECT_EQ(QApplication::focusWidget(),
                way.focusOnDayBox ? static_cast<QWidget*>(s.form->txtAppday->at(0)) : static_cast<QWidget*>(&g));
      EXPECT_EQ(g.textMatrix(2, 0), " 1");

      openByClicks(s, 3, s.probCol);
      ASSERT_EQ(QApplication::focusWidget(), s.box);
      plat::qt::test::type(QString::fromStdString(second));
      key(Qt::Key_Return, "\r");
      EXPECT_EQ(g.textMatrix(3, s.probCol), second);
      EXPECT_TRUE(s.box->isHidden());
      EXPECT_EQ(s.form->lblProbTotal2->text(), " 100");
      EXPECT_EQ(QApplication::focusWidget(), &g);

      t.ui.answerMessage(plat::Answer::Yes);
      s.form->cmdCancel->click();
      ASSERT_FALSE(s.form->isVisible());
    }
  }
}

// The new probabilities reach the file: edited by the keyboard in both editors, stored by
// "Exit to AGX Menu", saved and read back.
TEST_F(LawnSchedules, ProbabilitiesEditedInTheGridsAreSaved) {
  using plat::qt::test::key;
  for (int type : {agx::kSA, agx::kPA}) {
    SCOPED_TRACE(type);
    const ScheduleWindow s = open(type);
    plat::qt::FlexGrid& g = *s.grid;
    g.setFocus();
    g.setRow(2);
    g.setCol(s.probCol);
    plat::qt::test::type(type == agx::kSA ? "30" : "25");  // a typed key opens the editor
    key(Qt::Key_Down);                                    // stored; on to schedule 2
    EXPECT_EQ(g.row(), 3);
    plat::qt::test::type(type == agx::kSA ? "70" : "75");
    key(Qt::Key_Return, "\r");
    EXPECT_EQ(s.form->lblProbTotal2->text(), " 100");
    t.ui.clearCalls();
    s.form->cmdReturn->click();
    ASSERT_FALSE(s.form->isVisible()) << plat::testing::firstMessage(t.ui);
  }
  const std::string saved = plat::folderPart(path) + "edited LAWN.AGX";
  t.ui.clearCalls();
  t.ui.answerFile(saved);
  t.w.mnuSaveAs->trigger();
  ASSERT_EQ(plat::testing::firstMessage(t.ui), "Confirmation: File " + saved + " has been saved.");

  skedit10test::Editor back;
  int status = 0;
  skedit10::ReadAGXScenario(back.st, back.ui, saved, 0, status);
  ASSERT_EQ(status, 0) << plat::testing::firstMessage(back.ui);
  const auto& sets = back.st.Scenario.ScheduleSets;
  EXPECT_EQ(sets[agx::kSA].Schedules[1].ScheduleProbability, 0.3f);
  EXPECT_EQ(sets[agx::kSA].Schedules[2].ScheduleProbability, 0.7f);
  EXPECT_EQ(sets[agx::kPA].Schedules[1].ScheduleProbability, 0.25f);
  EXPECT_EQ(sets[agx::kPA].Schedules[2].ScheduleProbability, 0.75f);
}

// A click on a fixed heading ("(0-100)") and a number typed: in both editors the number goes
// into the current cell that can be edited, never into the "#" column, and the editor opens
// over that cell.
TEST_F(LawnSchedules, TypingAfterAClickOnAHeadingEditsTheCurrentCell) {
  using plat::qt::test::key;
  for (int type : {agx::kSA, agx::kPA}) {
    SCOPED_TRACE(type);
    const ScheduleWindow s = open(type);
    plat::qt::FlexGrid& g = *s.grid;
    plat::qt::test::windowClick(&g, g.cellRect(1, s.probCol).center());
    ASSERT_EQ(QApplication::focusWidget(), &g);
    plat::qt::test::type("7");
    ASSERT_FALSE(s.box->isHidden());
    EXPECT_EQ(g.row(), 2);  // schedule 1's name in both
    EXPECT_EQ(g.col(), 1);
    EXPECT_EQ(s.box->geometry(), cellInForm(s, 2, 1));
    key(Qt::Key_Return, "\r");
    EXPECT_EQ(g.textMatrix(2, 1), "7");
    EXPECT_EQ(g.textMatrix(2, 0), " 1");
    EXPECT_EQ(g.textMatrix(1, s.probCol), "(0-100)");
    t.ui.answerMessage(plat::Answer::Yes);
    s.form->cmdCancel->click();
  }
}

}  // namespace
