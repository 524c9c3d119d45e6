// The same-weekday box of the schedule editors, "Reapplication always on same day of week",
// its help and the annotated listing say what a run does with the weekday rule a file keeps
// in its place: 0 keeps every application on the weekday of the first, 1 draws a new
// weekday for an application two weeks or more after the one before, and with intervals in
// days a run keeps the days as entered, where the box does not apply.  The shipped
// LAWN.AGX (self-application every 2 or 4 weeks with the rule 1, a professional program in
// days with 0) opens, goes through both editors and saves byte for byte; a box the user
// ticks stores 0.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/qt/controls.h"
#include "skedit10/forms/frmAGXmain.h"
#include "skedit10/forms/frmApps1.h"
#include "skedit10/forms/frmApps2.h"
#include "skedit10/tests/window_fixture.h"
#include "testing/shipped_suite.h"
#include "testing/window_checks.h"

namespace {

using plat::testing::firstMessage;
using plat::testing::TempFolder;

// The listing's same-weekday lines, self-application first.
std::string weekdayLines(skedit10test::MainWindowFixture& t) {
  t.ui.clearCalls();
  t.w.mnuScreen->trigger();
  EXPECT_EQ(firstMessage(t.ui), "");
  const std::string listing = TempFolder::readPath(plat::withSeparator(t.st.Session.ProgramFolder) + "templist.fil");
  std::string lines;
  const std::string head = "Re-Application always on same day of week: ";
  for (std::size_t at = 0; (at = listing.find(head, at)) != std::string::npos; at += head.size())
    lines += listing.substr(at, listing.find("\r\n", at) - at) + "\n";
  return lines;
}

TEST(SameWeekdayBox, TheShippedLawnShowsWhatARunDoesWithItsRulesAndSavesAsShipped) {
  const plat::testing::ShippedSuite suite;
  ASSERT_TRUE(suite.ok) << suite.error;
  const std::string lawn = skedit10test::shippedLawn(suite);
  ASSERT_FALSE(lawn.empty());
  const std::string shipped = TempFolder::readPath(lawn);
  ASSERT_NE(shipped.find("SA\r\n .6 \r\n 1  2  1 \r\n"), std::string::npos);
  ASSERT_NE(shipped.find("PA\r\n .4 \r\n 2  1  0 \r\n"), std::string::npos);
  const plat::FixedClock clock({2024, 6, 11, 9, 30, 0});  // the stamp the generator writes
  skedit10test::MainWindowFixture t;
  t.w.show();
  t.ui.answerFile(lawn);
  t.w.mnuOpen->trigger();
  ASSERT_EQ(t.st.Session.FileOpen, 1);
  ASSERT_EQ(firstMessage(t.ui), "");
  EXPECT_EQ(weekdayLines(t),
            "Re-Application always on same day of week: No\n"
            "Re-Application always on same day of week: not applied to intervals in days\n");

  // Self-application, regular intervals with the rule 1: unticked, and the help says why.
  t.w.mnuAppScenSA->trigger();
  skedit10::frmApps1& regular = *t.w.apps1.ifLoaded();
  EXPECT_EQ(regular.chkRandomWeek->value(), 0);
  EXPECT_TRUE(regular.chkRandomWeek->isEnabled());
  t.ui.clearCalls();
  regular.cmdHelp->click();
  EXPECT_NE(firstMessage(t.ui).find("Reapplication always on same day of week: If this is checked, all applications "
                                    "will occur on the same day of the week as the first application of the year. If "
                                    "this is not checked, the day of week for apps occurring 2 or more weeks after the "
                                    "previous application will be selected anew using the same prob schedule."),
            std::string::npos);
  regular.cmdReturn->click();
  ASSERT_FALSE(regular.isVisible()) << firstMessage(t.ui);

  // Professional application, intervals in days: the box does not apply.
  t.w.mnuAppScenPA->trigger();
  skedit10::frmApps2& seasonal = *t.w.apps2.ifLoaded();
  EXPECT_TRUE(seasonal.optDays->value());
  EXPECT_EQ(seasonal.chkRandomWeek->value(), 0);
  EXPECT_FALSE(seasonal.chkRandomWeek->isEnabled());
  t.ui.clearCalls();
  t.ui.answerMessage(plat::Answer::No);
  seasonal.cmdHelp->click();
  EXPECT_NE(firstMessage(t.ui).find("Reapplication always on same day of week (time units in weeks): If this is "
                                    "checked, all applications will occur on the same day of the week as the first "
                                    "application of the year. If this is not checked, the day of week for apps "
                                    "occurring 2 or more weeks after the previous application will be selected anew "
                                    "using the same prob schedule. With time units in days, each follow-on "
                                    "application falls the entered number of days after the previous one; this box "
                                    "does not apply."),
            std::string::npos);
  // In weeks the rule 0 keeps the weekday: ticked; back in days it does not apply.
  seasonal.optWeeks->click();
  EXPECT_EQ(seasonal.chkRandomWeek->value(), 1);
  EXPECT_TRUE(seasonal.chkRandomWeek->isEnabled());
  seasonal.optDays->click();
  EXPECT_EQ(seasonal.chkRandomWeek->value(), 0);
  EXPECT_FALSE(seasonal.chkRandomWeek->isEnabled());
  seasonal.cmdReturn->click();
  ASSERT_FALSE(seasonal.isVisible()) << firstMessage(t.ui);

  EXPECT_EQ(t.st.Scenario.ScheduleSets[agx::kSA].SameWeekday, 1);
  EXPECT_EQ(t.st.Scenario.ScheduleSets[agx::kPA].SameWeekday, 0);
  const std::string saved = plat::folderPart(lawn) + "saved again.LAWN.AGX";
  t.ui.clearCalls();
  t.ui.answerFile(saved);
  t.w.mnuSaveAs->trigger();
  ASSERT_EQ(firstMessage(t.ui), "Confirmation: File " + saved + " has been saved.");
  EXPECT_EQ(TempFolder::readPath(saved), shipped);

  // Every self-application on the weekday of the first: the box ticked stores 0.
  t.w.mnuAppScenSA->trigger();
  regular.chkRandomWeek->click();
  EXPECT_EQ(regular.chkRandomWeek->value(), 1);
  regular.cmdReturn->click();
  ASSERT_FALSE(regular.isVisible()) << firstMessage(t.ui);
  EXPECT_EQ(t.st.Scenario.ScheduleSets[agx::kSA].SameWeekday, 0);
  EXPECT_EQ(weekdayLines(t),
            "Re-Application always on same day of week: Yes\n"
            "Re-Application always on same day of week: not applied to intervals in days\n");
}

}  // namespace
