// The route commands: the exposure scenario screen set up for a route through a fake screen
// (checks first, libraries, schedule-use boxes, the scenario list, the first scenario, the
// route's own widgets) and a shown screen asked before it is set up again.
#include <gtest/gtest.h>

#include "platform/core/scripted_ui.h"
#include "skedit10/core/main_window.h"
#include "skedit10/tests/main_fixture.h"

namespace {

using plat::Answer;
using skedit10::Ctl;
using skedit10::ScreenCtl;
using skedit10test::Main;

// Builds one library line: the caller's leading numbers, the quoted description, then fixed
// closing fields and CRLF. record("11,0,1.5", "Hand time") gives 11,0,1.5,"Hand time","g","s",0.
// The description goes in unescaped, so a quote inside it would end the field early.
std::string record(const std::string& items, const std::string& description) {
  return items + ",\"" + description + "\",\"g\",\"s\",0\r\n";
}

// A named file, a header readmain accepts (SA 40 %, infants and adults) and SA schedules 1
// and 3 with a PA schedule 2.
void prepare(Main& m) {
  m.st.Session.FileOpen = 1;
  m.st.Session.ScenarioPath = "C:\\AGX\\lawn.agx";
  auto& v = m.view;
  v.texts[Ctl::cmbTreatment] = "Pet";
  v.texts[Ctl::txtChemName] = "Chem X";
  v.texts[skedit10::regionBox(0)] = "10";
  v.values[skedit10::popBox(0)] = true;
  v.values[skedit10::popBox(5)] = true;
  v.texts[Ctl::txtPrSA] = "40";
  v.texts[Ctl::txtPrPA] = "60";
  v.setValue(Ctl::optSAModel1, true);
  v.setValue(Ctl::optPAModel1, true);
  // Schedules sit in the slot of their own number, so ScheduleCount is 2 while the used SA slots
  // are 1 and 3. The gap is deliberate: code that walked slots 1 to ScheduleCount would pass over
  // schedule 3, and the box checks below would fail.
  agx::AgxScenario& sc = m.st.Scenario;
  sc.ScheduleSets[agx::kSA].ScheduleCount = 2;
  sc.ScheduleSets[agx::kSA].Schedules[1] = {4, .5f, "", {}};
  sc.ScheduleSets[agx::kSA].Schedules[3] = {8, .5f, "", {}};
  sc.ScheduleSets[agx::kPA].ScheduleCount = 1;
  sc.ScheduleSets[agx::kPA].Schedules[2] = {4, 1, "", {}};
}

TEST(MainRoutes, AFirstVisitShowsOneEmptyScenarioAndTheRoutesWidgets) {
  Main m;
  prepare(m);
  m.st.Session.AdultsIncluded = 1;
  m.main.mnuDermal_Click();
  auto& s = m.svc.screen;
  // An ASSERT, because the checks that follow mean nothing if the set up stopped before the screen
  // was shown.
  ASSERT_TRUE(s.shown);
  EXPECT_TRUE(m.ui.messages().empty());
  EXPECT_EQ(m.st.Session.CurrentRoute, 2);
  EXPECT_EQ(m.st.Session.FileSaved, 0);
  // The route has no stored scenario here, yet the list must still offer one entry to work on.
  EXPECT_EQ(s.items, (std::vector<std::string>{"Residue Scenario #1"}));
  EXPECT_EQ(s.texts[ScreenCtl::cmbSchedule], "Residue Scenario #1");
  EXPECT_EQ(s.texts[ScreenCtl::Caption], "Contact and Residue Index Assignments: Exposure Route = Dermal");
  EXPECT_EQ(s.texts[ScreenCtl::chkNormalize], "Contact Normalized to Percent of Body Surface Area");
  EXPECT_TRUE(s.visibles[ScreenCtl::chkNormalize]);
  EXPECT_TRUE(s.enables[ScreenCtl::cmdHtM]);
  EXPECT_EQ(s.texts[ScreenCtl::lblFileName], "AGX File: lawn.agx");
  EXPECT_EQ(s.texts[ScreenCtl::lblWeekend], "All Days of Week");
  EXPECT_EQ(s.texts[ScreenCtl::cmdContactWeekend], "Show Weekends");
  EXPECT_EQ(s.firstBoxes, 1);
  // SA .4 with schedules 1 and 3: SA boxes 0, 1 and 3; PA box 0 and 2.
  for (int i = 0; i <= 20; ++i) {
    // Box 0 stands for all schedules and box n for schedule n. A box is enabled when its schedule
    // exists, so SA box 2 stays off between 1 and 3.
    EXPECT_EQ(s.boxEnables[agx::kSA][i], i == 0 || i == 1 || i == 3) << i;
    EXPECT_EQ(s.boxEnables[agx::kPA][i], i == 0 || i == 2) << i;
  }
  // count comes before the operator[] of the next check, which would itself insert a zero entry; a
  // grid that was never filled would then look like one filled from an empty library.
  EXPECT_EQ(s.filled.count(skedit10::kContactKind), 1u);  // an empty library grid
  EXPECT_EQ(s.filled[skedit10::kContactKind], 0);
  EXPECT_TRUE(s.enables[ScreenCtl::txtApplicatorIndex]);
  // Column 0 holds the row labels: row 3 is the first population and row 9 the applicator,
  // labelled here because adults and self-application are both present.
  EXPECT_EQ(s.contact.cells[9][0], "Applicator");
  EXPECT_EQ(s.contact.cells[3][0], "Infants");
  EXPECT_EQ(s.residue.cols(), 3);  // an empty scenario shows the degradation layout

  m.ui.answerMessage(Answer::Yes);  // the shown screen's question
  m.main.mnuOral_Click();
  // The same two controls were visible and enabled for Dermal above, so this shows that a second
  // set up resets them for its own route.
  EXPECT_FALSE(s.visibles[ScreenCtl::chkNormalize]);
  EXPECT_FALSE(s.enables[ScreenCtl::cmdHtM]);
}

TEST(MainRoutes, StoredScenariosAreListedAndTheFirstIsShown) {
  Main m;
  prepare(m);
  m.view.values[skedit10::popBox(5)] = false;  // no adults: no applicator
  // Inhalation is route 1, Dermal 2 and Oral 3; the scenario has to be stored under the number of
  // the route opened below.
  agx::RouteExposure& r = m.st.Scenario.Routes[1];
  // Three scenarios are counted but just the first is filled in, which is enough because the list
  // is built from the count and the first one is shown.
  r.ResidueScenarioCount = 3;
  r.WeekendSplit = 1;
  agx::ResidueScenario& rs = r.ResidueScenarios[1];
  rs.ScenarioType = agx::kTypeResidueIndices;
  rs.DayEntryCount = 3;
  // Entries count from 1, so the leading 0 is an unused slot. Entry 1 is the application day,
  // entry 2 runs through day 7 and entry 3 through day 30, with residue indices 4, 5 and 6 in the
  // same order.
  rs.ThruDay = {0, 0, 7, 30};
  rs.ResidueIndex[1] = 4;
  rs.ResidueIndex[2] = 5;
  rs.ResidueIndex[3] = 6;
  rs.SaScheduleCount = 1;
  // A single entry of -1 means all schedules. The screen turns it into ticks on box 0 and on the
  // boxes of the schedules that exist, 1 and 3, as checked below.
  rs.SaSchedules[1] = -1;
  rs.PaScheduleCount = 1;
  rs.PaSchedules[1] = 2;
  rs.MaxPersistenceDays = 30;
  // Stored on purpose although no adults are included: the screen must leave the applicator box
  // empty and disabled instead of showing this 9.
  rs.ApplicatorResidueIndex = 9;
  m.main.mnuInhalation_Click();
  auto& s = m.svc.screen;
  ASSERT_TRUE(s.shown);
  EXPECT_EQ(s.items.size(), 3u);
  EXPECT_EQ(s.items[2], "Residue Scenario #3");
  EXPECT_EQ(m.st.Screen.ScenarioCount, 3);
  EXPECT_EQ(m.st.Screen.ShownScenario, 1);
  EXPECT_EQ(m.st.Screen.ShownResidueLayout[1], 3);
  EXPECT_TRUE(s.values[ScreenCtl::optMap]);
  EXPECT_TRUE(s.values[ScreenCtl::optContactWeekend]);
  EXPECT_EQ(s.texts[ScreenCtl::lblWeekend], "Week Days Only");
  // Row 1 of the residue grid holds the through days and row 2 the indices; column 3 is entry 3,
  // so it shows 30 above 6.
  EXPECT_EQ(s.residue.cells[1][3], "30");
  EXPECT_EQ(s.residue.cells[2][3], "6");
  for (int i = 0; i <= 20; ++i) EXPECT_EQ(s.boxTicks[agx::kSA][i], i == 0 || i == 1 || i == 3) << i;
  EXPECT_TRUE(s.boxTicks[agx::kPA][2]);
  EXPECT_EQ(s.texts[ScreenCtl::txtMaxResPersist], "30");
  EXPECT_EQ(s.texts[ScreenCtl::txtApplicatorIndex], "");
  EXPECT_FALSE(s.enables[ScreenCtl::txtApplicatorIndex]);
  EXPECT_EQ(s.contact.cells[9][0], "");
  EXPECT_EQ(s.texts[ScreenCtl::chkNormalize], "Contact Amt based on Ratio of average BR to resting BR");
}

TEST(MainRoutes, AStoppedSetUpLeavesTheRouteAndTheScreenAsTheyWere) {
  Main m;
  prepare(m);
  m.main.mnuDermal_Click();
  auto& s = m.svc.screen;
  ASSERT_TRUE(s.shown);
  const std::string caption = s.texts[ScreenCtl::Caption];

  // A readmain refusal while the screen is open for Dermal.
  m.view.texts[Ctl::txtChemName] = "";
  // No answer is prepared for the shown screen's question: the header check has to refuse first,
  // and the last message must be that refusal.
  m.main.mnuOral_Click();
  EXPECT_EQ(m.ui.lastMessage()->text, "Can't proceed without chemical name.");
  EXPECT_EQ(m.st.Session.CurrentRoute, 2);
  EXPECT_EQ(s.texts[ScreenCtl::Caption], caption);
  EXPECT_TRUE(s.enables[ScreenCtl::cmdHtM]);

  // No schedule at all.
  m.view.texts[Ctl::txtChemName] = "Chem X";
  // Just the counts are cleared and the schedule records stay in their slots, so it is the count
  // that decides whether a schedule exists.
  m.st.Scenario.ScheduleSets[agx::kSA].ScheduleCount = 0;
  m.st.Scenario.ScheduleSets[agx::kPA].ScheduleCount = 0;
  m.main.mnuOral_Click();
  EXPECT_EQ(m.ui.lastMessage()->text,
            "You must set up at least one self-application or professional-application schedule before you can "
            "g_Assign contact/residue schedules to those Schedules.");
  EXPECT_EQ(m.st.Session.CurrentRoute, 2);
  EXPECT_EQ(s.texts[ScreenCtl::Caption], caption);
  // Neither refused attempt may get as far as emptying the open screen.
  EXPECT_EQ(s.clears, 0);
}

TEST(MainRoutes, AShownScreenAsksBeforeItIsSetUpAgain) {
  Main m;
  prepare(m);
  m.main.mnuDermal_Click();
  auto& s = m.svc.screen;
  // Set directly on the fake screen as a mark: it must survive the No, since a new set up would
  // begin by clearing the screen.
  s.boxTicks[agx::kSA][1] = true;  // what the screen holds
  // Drops the calls made by the first set up, so that the count of 1 below covers just the
  // question.
  m.ui.clearCalls();
  m.ui.answerMessage(Answer::No);
  m.main.mnuOral_Click();
  ASSERT_EQ(m.ui.messages().size(), 1u);
  EXPECT_EQ(m.ui.lastMessage()->text,
            "When you cancel this form, most information added since this form was displayed will be lost. (Residue "
            "Exposure Scenarios (index and scenario assignments) are saved each time a new scenario # is "
            "displayed.)\r\nDo you want to cancel?");
  EXPECT_EQ(m.st.Session.CurrentRoute, 2);
  EXPECT_TRUE(s.boxTicks[agx::kSA][1]);

  m.ui.answerMessage(Answer::Yes);
  m.main.mnuOral_Click();
  // The count runs from the start of the test, so 1 also shows that the first visit, with no
  // screen open, cleared nothing.
  EXPECT_EQ(s.clears, 1);
  EXPECT_EQ(m.st.Session.CurrentRoute, 3);

  // Exit asks the shown screen too.
  m.ui.answerMessage(Answer::No);
  EXPECT_FALSE(m.main.mnuExit_Click());
  EXPECT_FALSE(m.svc.ended);
}

TEST(MainRoutes, AFailedContactImportLeavesTheResidueLibraryUnloaded) {
  Main m;
  prepare(m);
  // The file exists but lacks the CONTACTSUBSET line that the good library further down starts
  // with, so the import fails on content and not on a missing path.
  m.dir.write("con.scn", "not a library\r\n");
  m.dir.write("res.srs", "RESIDUESUBSET\r\n" + record("21,0,2", "Turf residue"));
  agx::AgxScenario& sc = m.st.Scenario;
  sc.RouteIncluded[1] = 1;
  sc.Routes[1].ContactLibraryPath = m.dir.file("con.scn");
  sc.Routes[1].ResidueLibraryPath = m.dir.file("res.srs");
  m.main.mnuInhalation_Click();
  auto& s = m.svc.screen;
  EXPECT_TRUE(s.shown);
  // Zero entries, not an entry of zero: after a failed import the grid is never filled, unlike the
  // empty library of the first test. The residue file is good, so its absence comes from the
  // contact failure alone.
  EXPECT_EQ(s.filled.count(skedit10::kContactKind), 0u);
  EXPECT_EQ(s.filled.count(skedit10::kResidueKind), 0u);
  EXPECT_EQ(m.st.Libraries.Residue.LoadedCount, 0);

  // With a good contact library both are loaded and shown.
  m.dir.write("con.scn", "CONTACTSUBSET\r\n" + record("11,0,1.5", "Hand time"));
  // Makes the next click a first visit again; a shown screen would ask its question before being
  // set up.
  s.shown = false;
  m.ui.clearCalls();
  m.main.mnuInhalation_Click();
  EXPECT_EQ(s.filled[skedit10::kContactKind], 1);
  EXPECT_EQ(s.filled[skedit10::kResidueKind], 1);
  EXPECT_EQ(s.paths[skedit10::kResidueKind], m.dir.file("res.srs"));
}

}  // namespace
