// The scenario editor's main window and its route screen keep one layout in every state the
// user brings them to.
#include <gtest/gtest.h>

#include <QAction>
#include <string>

#include "platform/core/scripted_ui.h"
#include "skedit10/forms/frmApps2.h"
#include "skedit10/forms/frmContact.h"
#include "skedit10/tests/window_fixture.h"
#include "testing/shipped_suite.h"
#include "testing/window_checks.h"

namespace {

namespace qtest = plat::qt::test;
using qtest::walkStates;

// From the start through the File menu (which takes the start message away), a shipped
// scenario opened from a folder of a long name with blanks, the households of the U.S. overall
// and back by region: the file's lines, the route marks and the frames under the households
// stay where they were, the window keeps its size, fits the screen and shows its texts whole.
TEST(WindowLayout, TheMainWindowKeepsItsLayout) {
  const plat::testing::ShippedSuite suite;
  ASSERT_TRUE(suite.ok) << suite.error;
  skedit10test::MainWindowFixture t;
  t.w.show();
  const qtest::WindowLayout started = qtest::layoutOf(t.w);
  EXPECT_EQ(walkStates(t.w, started,
                 {{"the File menu opened", [&] { emit t.w.mnufile->aboutToShow(); }},
                  {"a scenario opened",
                   [&] {
                     t.ui.answerFile(suite.files({"AGX"}).front());
                     t.w.mnuOpen->trigger();
                     ASSERT_EQ(t.st.Session.FileOpen, 1);
                   }},
                  {"U.S. overall", [&] { t.w.optUSOverall->setValue(true); }},
                  {"by region", [&] { t.w.optByRegion->setValue(true); }}}),
            "");
}

// The route screen: the inhalation route, its contact table by weekday and weekend (the button
// that shows the weekends comes), all week again, residue indices in place of degradation
// functions and back (the residue grid showing either table), then the oral route (without the
// normalising box): the rows and frames beside and under what comes and goes stay put.
TEST(WindowLayout, TheRouteScreenKeepsItsLayout) {
  skedit10test::MainWindowFixture t;
  t.nameFileWithHeader();
  for (int type : {agx::kSA, agx::kPA}) {
    t.st.Scenario.ScheduleSets[type].ScheduleCount = 1;
    t.st.Scenario.ScheduleSets[type].Schedules[1] = {4, 1, "", {}};
  }
  t.w.show();
  t.w.mnuInhalation->trigger();
  skedit10::frmContact& s = *t.w.contact;
  ASSERT_TRUE(s.isVisible());
  // The residue grid itself shows the layout chosen (the indices' columns are more).
  const qtest::WindowLayout first = qtest::without(qtest::layoutOf(s), *s.grdResPtr);
  EXPECT_EQ(walkStates(s, first,
                 {{"by weekday and weekend",
                   [&] {
                     s.optContactWeekend->setValue(true);
                     ASSERT_FALSE(s.cmdContactWeekend->isHidden());
                   }},
                  {"all week", [&] { s.optContactWeek->setValue(true); }},
                  {"residue indices",
                   [&] {
                     t.ui.answerMessage(plat::Answer::Yes);
                     s.optMap->setValue(true);
                   }},
                  {"degradation functions",
                   [&] {
                     t.ui.answerMessage(plat::Answer::Yes);
                     s.optFunction->setValue(true);
                   }},
                  {"the oral route",
                   [&] {
                     s.clearScreen();
                     s.hide();
                     t.w.mnuOral->trigger();
                     ASSERT_TRUE(s.isVisible());
                   }}}),
            "");
}

// The schedule editor of model II: the equal probability of the first application ticked
// (the weekly table and its notes go), cleared again, and the intervals in days and in weeks:
// the schedules' grid, its notes and the boxes under it stay put.
TEST(WindowLayout, TheSeasonalScheduleEditorKeepsItsLayout) {
  skedit10test::MainWindowFixture t;
  t.w.show();
  skedit10::frmApps2& a = *t.w.apps2;
  a.show();
  const qtest::WindowLayout first = qtest::layoutOf(a);
  const int equal = a.chkWeekProbSame->value();
  EXPECT_EQ(walkStates(a, first,
                 {{"equal probability changed", [&] { a.chkWeekProbSame->setValue(1 - equal); }},
                  {"equal probability back", [&] { a.chkWeekProbSame->setValue(equal); }},
                  {"intervals in days", [&] { a.optDays->setValue(true); }},
                  {"intervals in weeks", [&] { a.optWeeks->setValue(true); }}}),
            "");
}

}  // namespace
