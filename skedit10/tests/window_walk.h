#pragma once
// An opened scenario as a user goes through it before a save: each schedule editor the header
// allows opened (every text of it whole) and left with Return; each included route's screen
// (every text whole in each residue scenario) left after looking at everything it holds:
// every residue scenario shown in turn (choosing the next stores the one shown), the weekend
// contact table shown where the route has one (which stores the weekday table), the
// hand-to-mouth window closed with its Ok on the dermal route, then Exit (which stores the
// scenario and the table shown and marks the route).  Every store is to pass without a
// message; the Ui's calls are cleared first.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>

#include "skedit10/forms/frmContact.h"
#include "skedit10/tests/window_fixture.h"
#include "testing/shipped_suite.h"
#include "testing/window_checks.h"

namespace skedit10test {

inline void StoreThroughEveryWindow(MainWindowFixture& t) {
  using plat::testing::firstMessage;
  t.ui.clearCalls();
  const agx::AgxScenario opened = t.st.Scenario;
  const struct {
    int type;
    QAction* command;
    float probability;
  } editors[] = {{agx::kSA, t.w.mnuAppScenSA, opened.SelfApplicationProbability},
                 {agx::kPA, t.w.mnuAppScenPA, 1.0f - opened.SelfApplicationProbability}};
  for (const auto& e : editors) {
    if (e.probability == 0) continue;
    SCOPED_TRACE(e.type == agx::kSA ? "self-application schedules" : "professional application schedules");
    e.command->trigger();
    ASSERT_EQ(firstMessage(t.ui), "");
    // The header's option, as the command reads it: model I for 1 only.
    skedit10::ScheduleEditorForm* editor = opened.ScheduleSets[e.type].ScheduleModel == 1
                                               ? static_cast<skedit10::ScheduleEditorForm*>(t.w.apps1.ifLoaded())
                                               : t.w.apps2.ifLoaded();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(plat::qt::test::problemsOf({editor}), "");
    editor->cmdReturn->click();
    ASSERT_EQ(firstMessage(t.ui), "") << "Return";
    EXPECT_FALSE(editor->isVisible());
  }
  QAction* const routeMenus[] = {nullptr, t.w.mnuInhalation, t.w.mnuDermal, t.w.mnuOral};
  plat::qt::Label* const marks[] = {nullptr, t.w.lblInhalation, t.w.lblDermal, t.w.lblOral};
  for (int r = 1; r <= agx::kRouteCount; ++r) {
    if (opened.RouteIncluded[r] == 0) continue;
    SCOPED_TRACE("route " + std::to_string(r));
    const agx::RouteExposure& route = opened.Routes[r];
    routeMenus[r]->trigger();
    skedit10::frmContact* screen = t.w.contact.ifLoaded();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->isVisible());
    ASSERT_EQ(screen->cmbSchedule->count(), route.ResidueScenarioCount);
    for (int s = 2; s <= route.ResidueScenarioCount; ++s) {
      screen->cmbSchedule->setListIndex(s - 1);
      ASSERT_EQ(firstMessage(t.ui), "") << "storing residue scenario " << s - 1;
      ASSERT_EQ(t.st.Screen.ShownScenario, s);
      // Either layout of the residue grid, its rows whole.
      EXPECT_EQ(plat::qt::test::problemsOf({screen}), "") << "residue scenario " << s;
    }
    if (route.WeekendSplit != 0) {
      screen->cmdContactWeekend->click();
      ASSERT_EQ(firstMessage(t.ui), "") << "storing the weekday contact table";
      ASSERT_EQ(t.st.Screen.ShownContactSet, 1);
    }
    if (r == 2) {
      screen->cmdHtM->click();
      skedit10::frmHtM* htm = screen->htm.ifLoaded();
      ASSERT_NE(htm, nullptr);
      htm->cmdClose->click();
      ASSERT_EQ(firstMessage(t.ui), "") << "hand-to-mouth Ok";
      ASSERT_EQ(screen->htm.ifLoaded(), nullptr);
    }
    screen->cmdExit->click();
    ASSERT_EQ(firstMessage(t.ui), "") << "Exit with residue scenario " << route.ResidueScenarioCount;
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(marks[r]->text().toStdString(), " X");
  }
}

}  // namespace skedit10test
