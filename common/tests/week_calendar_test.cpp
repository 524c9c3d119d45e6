// The weekly calendar: its week table as a table of known weeks, the window's two blocks
// and the toggle of two calling buttons.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QWindow>

#include "common/core/week_calendar.h"
#include "common/forms/frmCalendar.h"
#include "testing/window_checks.h"

namespace {

TEST(WeekCalendar, WeeksBeginOnTheirDayOfTheFixedYear) {
  const auto weeks = common::CalendarWeeks();
  struct Row {
    int week;
    const char* label;
    int day;
  };
  const Row rows[] = {{1, "Jan 1", 1},   {5, "Jan 29", 29}, {6, "Feb 5", 36},   {9, "Feb 26", 57},
                      {10, "Mar 5", 64}, {18, "Apr 30", 120}, {26, "Jun 25", 176}, {27, "Jul 2", 183},
                      {31, "Jul 30", 211}, {52, "Dec 24", 358}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.week);
    EXPECT_EQ(weeks[r.week].label, r.label);
    EXPECT_EQ(weeks[r.week].firstDay, r.day);
  }
  for (int w = 1; w <= 52; ++w) EXPECT_EQ(weeks[w].firstDay, 7 * w - 6);
}

TEST(WeekCalendar, TheWindowListsTwoBlocksOfWeeks) {
  common::frmCalendar f;
  const plat::qt::FlexGrid& g = *f.grdCalendar;
  ASSERT_EQ(g.rows(), 27);
  ASSERT_EQ(g.cols(), 7);
  const std::vector<std::string> row1{"Jan 1", "1", "1", "", "Jul 2", "27", "183"};
  const std::vector<std::string> row26{"Jun 25", "26", "176", "", "Dec 24", "52", "358"};
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(g.textMatrix(1, c), row1[c]);
    EXPECT_EQ(g.textMatrix(26, c), row26[c]);
  }
  for (int r = 0; r <= 26; ++r) EXPECT_EQ(g.textMatrix(r, 3), "");
  EXPECT_EQ(g.textMatrix(0, 0), "Week of");
  EXPECT_EQ(g.textMatrix(0, 6), "Day #");
  // Shown alone, it fits the screen, shows its headings whole and every week without scrolling.
  f.show();
  EXPECT_EQ(plat::qt::test::problemsOf({&f}), "");
  EXPECT_GE(g.height(), g.heightShowingAllRows());
  EXPECT_FALSE(g.verticalScrollBar()->isVisible());
}

// Each window's button toggles the calendar by its own flag; shown, the calendar is owned by
// the window whose button showed it (the window manager keeps it above that window).
TEST(WeekCalendar, EachButtonTogglesByItsOwnFlag) {
  plat::qt::FormHolder<common::frmCalendar> calendar;
  QWidget schedulesWindow, screenWindow;
  schedulesWindow.show();
  screenWindow.show();
  common::CalendarToggle schedules(calendar, 1000, 500), screen(calendar, 6000, 500);
  schedules.click(schedulesWindow);
  EXPECT_TRUE(calendar->isVisible());
  ASSERT_TRUE(calendar->windowHandle());
  EXPECT_EQ(calendar->windowHandle()->transientParent(), schedulesWindow.windowHandle());
  schedules.click(schedulesWindow);
  EXPECT_FALSE(calendar->isVisible());

  schedules.click(schedulesWindow);
  const QPoint first = calendar->pos();
  screen.click(screenWindow);  // shown again, at the other button's place
  EXPECT_TRUE(calendar->isVisible());
  EXPECT_GT(calendar->pos().x(), first.x());
  schedules.click(schedulesWindow);  // its flag was set: it hides
  EXPECT_FALSE(calendar->isVisible());
  EXPECT_TRUE(screen.shownFlag());
}

}  // namespace
