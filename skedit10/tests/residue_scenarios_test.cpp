// The route screen's residue scenarios apart from the window: the schedule-use boxes with
// their questions and nested changes, the persistence box, and the check and store of the
// shown scenario (everything or nothing).
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/scripted_ui.h"
#include "skedit10/core/residue_scenarios.h"

namespace {

using namespace skedit10;
using plat::Answer;

// Boxes 0 to 5 of both types enabled; a change runs the rules as the window's boxes do.
struct Boxes : ScheduleBoxesView {
  // Indexed by schedule type, then box. Types are 1 and 2, so row 0 is unused; boxes run from 0
  // (all) to 20.
  std::array<std::array<bool, 21>, 3> on{}, en{};
  ScheduleUseRules* rules = nullptr;
  Boxes() {
    for (int t : {1, 2})
      for (int b = 0; b <= 5; ++b) en[t][b] = true;
  }
  bool ticked(int t, int b) const override { return on[t][b]; }
  bool enabled(int t, int b) const override { return en[t][b]; }
  void setTicked(int t, int b, bool v) override {
    // The rules set boxes from inside changed, which comes back here. Reporting just real changes
    // ends that nesting; otherwise setting a box to the value it has would run the rules again.
    if (on[t][b] == v) return;
    // Stored before the rules run, because they read the boxes back through ticked and must see
    // the new state.
    on[t][b] = v;
    rules->changed(t, b);
  }
};

struct BoxRules {
  EditorState st;
  plat::ScriptedUi ui;
  Boxes boxes;
  // Takes references to the three members above, so those must be declared first. The boxes point
  // back to the rules, so a copied fixture would still refer to the original.
  ScheduleUseRules rules{st, ui, boxes};
  // count is both the number of scenarios and the one shown. With the default 2, scenario 2 is on
  // screen and scenario 1 is the other one that may already serve schedules; with 1 there is no
  // other.
  BoxRules(int count = 2) {
    ResetScenarioArrays(st);
    boxes.rules = &rules;
    st.Session.CurrentRoute = 2;
    st.Screen.ScenarioCount = count;
    st.Screen.ShownScenario = count;
  }
  agx::ResidueScenario& scenario(int s) { return st.Scenario.Routes[2].ResidueScenarios[s]; }
  // Writes the schedules a scenario serves straight into the state, without running the rules.
  // Lists start at slot 1, and a list of just -1 means all schedules. Slots beyond the new list
  // are not cleared.
  void serves(int s, int type, std::vector<int> list) {
    auto& rs = scenario(s);
    (type == agx::kSA ? rs.SaScheduleCount : rs.PaScheduleCount) = static_cast<int>(list.size());
    for (std::size_t j = 0; j < list.size(); ++j) (type == agx::kSA ? rs.SaSchedules : rs.PaSchedules)[j + 1] = list[j];
  }
};

TEST(ScheduleBoxes, OneScenarioNeverAsksAndAllFollowsTheBoxes) {
  BoxRules t(1);
  // Four of the five enabled schedule boxes are not enough to tick All; the fifth, ticked next,
  // is.
  for (int b = 1; b <= 4; ++b) t.boxes.setTicked(agx::kSA, b, true);
  EXPECT_FALSE(t.boxes.on[agx::kSA][0]);
  t.boxes.setTicked(agx::kSA, 5, true);
  EXPECT_TRUE(t.boxes.on[agx::kSA][0]) << "the last enabled box ticks All";
  // The untick runs the rules, which find boxes 1 to 5 still ticked and set box 0 again, so All
  // cannot contradict the boxes.
  t.boxes.setTicked(agx::kSA, 0, false);
  EXPECT_TRUE(t.boxes.on[agx::kSA][0]) << "unticking All with every box ticked ticks it again";
  t.boxes.setTicked(agx::kPA, 0, true);
  for (int b = 1; b <= 5; ++b) EXPECT_TRUE(t.boxes.on[agx::kPA][b]);
  // Box 6 is not enabled, and ticking All passes over such boxes.
  EXPECT_FALSE(t.boxes.on[agx::kPA][6]);
  EXPECT_TRUE(t.ui.messages().empty());
}

TEST(ScheduleBoxes, AScheduleServedElsewhereAsksBeforeMoving) {
  // Each answer gets a fresh fixture, since a Yes changes the lists of scenario 1.
  for (Answer a : {Answer::Yes, Answer::No}) {
    BoxRules t;
    t.serves(1, agx::kSA, {1, 2, 3});
    t.ui.answerMessage(a);
    t.boxes.setTicked(agx::kSA, 2, true);
    ASSERT_EQ(t.ui.messages().size(), 1u);
    EXPECT_EQ(t.ui.lastMessage()->text,
              "Self-Application Schedule #2 has already been assigned to scenario #1. Are you sure you want to change "
              "this assignment?");
    EXPECT_EQ(t.ui.lastMessage()->title, "Warning");
    if (a == Answer::Yes) {
      EXPECT_TRUE(t.boxes.on[agx::kSA][2]);
      EXPECT_EQ(t.scenario(1).SaScheduleCount, 2);
      EXPECT_EQ(t.scenario(1).SaSchedules[1], 1);
      // Taking 2 out of {1, 2, 3} closes the gap: 3 moves down to slot 2, the freed slot 3 becomes
      // 0 and the count drops to 2.
      EXPECT_EQ(t.scenario(1).SaSchedules[2], 3);
      EXPECT_EQ(t.scenario(1).SaSchedules[3], 0);
      EXPECT_EQ(t.st.Session.FileSaved, 0);
    } else {
      // A No takes back the tick that was already set when the question came up, and scenario 1
      // keeps its schedules.
      EXPECT_FALSE(t.boxes.on[agx::kSA][2]);
      EXPECT_EQ(t.scenario(1).SaScheduleCount, 3);
    }
  }
}

TEST(ScheduleBoxes, AnotherScenarioServingAllWarnsByType) {
  BoxRules t;
  t.serves(1, agx::kPA, {-1});
  t.boxes.setTicked(agx::kPA, 5, true);
  EXPECT_EQ(t.ui.lastMessage()->title, "Sorry!");
  EXPECT_EQ(t.ui.lastMessage()->text,
            "All Professional Application schedules are currently assigned to residue scenario #1. You must return to "
            "that scenario and g_Assign individual PA schedules before you can g_Assign scenario #2 to any Professional "
            "Application schedule.");
  // For PA the message is a refusal: the box is unticked again without a choice being offered.
  EXPECT_FALSE(t.boxes.on[agx::kPA][5]);

  t.serves(1, agx::kSA, {-1});
  t.boxes.setTicked(agx::kSA, 5, true);
  EXPECT_EQ(t.ui.lastMessage()->title, "Assigning residue scenarios to application schedules");
  // For SA the same situation gives a warning under another title, and the tick stays.
  EXPECT_TRUE(t.boxes.on[agx::kSA][5]);
}

TEST(ScheduleBoxes, AllAsksWhenOthersServeSchedules) {
  {
    BoxRules t;
    t.serves(1, agx::kSA, {4});
    t.ui.answerMessage(Answer::Yes);
    t.boxes.setTicked(agx::kSA, 0, true);
    EXPECT_EQ(t.ui.lastMessage()->title, "Warning!");
    // Yes takes schedule 4 away from scenario 1, count and slot alike, so that no schedule is
    // served twice once All is ticked here.
    EXPECT_EQ(t.scenario(1).SaScheduleCount, 0);
    EXPECT_EQ(t.scenario(1).SaSchedules[1], 0);
    for (int b = 0; b <= 5; ++b) EXPECT_TRUE(t.boxes.on[agx::kSA][b]) << b;
  }
  {
    BoxRules t;
    t.serves(1, agx::kSA, {4});
    // Set in the array directly, so the rules do not run and no message is counted. It gives the
    // No below an earlier tick to preserve.
    t.boxes.on[agx::kSA][1] = true;
    t.ui.answerMessage(Answer::No);
    t.boxes.setTicked(agx::kSA, 0, true);
    // One question covers the whole change; unticking All after the No must not lead to another.
    EXPECT_EQ(t.ui.messages().size(), 1u);
    EXPECT_FALSE(t.boxes.on[agx::kSA][0]);
    EXPECT_TRUE(t.boxes.on[agx::kSA][1]);
    EXPECT_FALSE(t.boxes.on[agx::kSA][2]);
    EXPECT_EQ(t.scenario(1).SaScheduleCount, 1);
  }
}

TEST(ScheduleBoxes, NoToAllLeavesItUntickedEvenWithEveryBoxTicked) {
  BoxRules t;
  // Schedule 9 matches none of the boxes ticked below, so they raise no question of their own, yet
  // scenario 1 still serves something and All has to ask.
  t.serves(1, agx::kSA, {9});  // a schedule whose box is not enabled
  for (int b = 1; b <= 4; ++b) t.boxes.setTicked(agx::kSA, b, true);
  t.ui.answerMessage(Answer::No);
  // The last enabled box makes the rules tick All, which asks. After the No, box 0 is unticked
  // while boxes 1 to 5 are all ticked, the very state that normally ticks it again; the rules must
  // hold back here or the question would repeat.
  t.boxes.setTicked(agx::kSA, 5, true);
  EXPECT_EQ(t.ui.messages().size(), 1u);
  EXPECT_FALSE(t.boxes.on[agx::kSA][0]);
  EXPECT_TRUE(t.boxes.on[agx::kSA][5]);
}

TEST(ScheduleBoxes, ClearingUnticksEverythingWithoutQuestions) {
  BoxRules t;
  t.serves(1, agx::kSA, {9});
  // Filled directly, because ticking through the rules would ask about schedule 9.
  for (int b = 0; b <= 5; ++b) t.boxes.on[agx::kSA][b] = true;
  // Has to suspend the normal rules: unticking All while the other boxes are ticked would
  // otherwise set it again.
  t.rules.uncheckAll();
  for (int b = 0; b <= 5; ++b) EXPECT_FALSE(t.boxes.on[agx::kSA][b]);
  EXPECT_TRUE(t.ui.messages().empty());
}

TEST(PersistenceBox, AcceptsOneTo365AfterRounding) {
  for (const char* bad : {"0", "366", "99999", "abc"}) {
    plat::ScriptedUi ui;
    EXPECT_FALSE(CheckPersistenceBox(bad, ui)) << bad;
    EXPECT_EQ(ui.lastMessage()->text, "Maximum period of residue persistence must be between 1 and 365.");
    EXPECT_EQ(ui.lastMessage()->title, "Residue input parameters");
  }
  // 0.6 passes because the range is tested on the rounded value, 1.
  for (const char* good : {"365", "1", "0.6"}) {
    plat::ScriptedUi ui;
    EXPECT_TRUE(CheckPersistenceBox(good, ui)) << good;
    EXPECT_TRUE(ui.messages().empty());
  }
}

// The shown scenario 1 of the Dermal route: adults and SA 25 %, Adult 18+ included; a
// contact library with record 1, a residue library whose highest index is 10 without
// record 7; a valid contact table, a degradation scenario with index 1, code 1 and 5 days,
// persistence 30 and applicator index 2.
struct Store {
  EditorState st;
  ResidueScreenSnapshot snap;
  Store() {
    ResetScenarioArrays(st);
    st.Session.CurrentRoute = 2;
    st.Session.AdultsIncluded = 1;
    st.Scenario.SelfApplicationProbability = 0.25f;
    st.Scenario.PopulationIncluded[6] = 1;
    auto add = [](LoadedRouteLibrary& lib, std::vector<int> indices, int highest) {
      lib.sizeRows(static_cast<int>(indices.size()));
      // RowOfIndex leads from a library index to its row, counted from 1. For the residue list
      // without 7, index 8 lies in row 7 and index 7 has no row.
      for (std::size_t r = 0; r < indices.size(); ++r) lib.RowOfIndex[indices[r]] = static_cast<int>(r + 1);
      lib.LoadedCount = static_cast<int>(indices.size());
      lib.HighestLoadedIndex = highest;
    };
    add(st.Libraries.Contact, {1}, 1);
    // The gap at 7 lies below the highest index 10, so an index with no record (7) can be told
    // from one above the range (11).
    add(st.Libraries.Residue, {1, 2, 3, 4, 5, 6, 8, 9, 10}, 10);
    snap.contact = EmptyGridTexts(10, 6);
    // Column 1 is a single period through week 52. Row 8 is the included adult population and row
    // 9 the applicator; both name contact index 1, the sole record of that library.
    snap.contact[1][1] = "52";
    snap.contact[8][1] = "1";
    snap.contact[9][1] = "1";
    degradation("1", "1", "5");
    snap.persistence = "30";
    snap.applicator = "2";
    // Boxes 0 to 5 are enabled for SA and none are set for PA; which boxes are enabled decides
    // when the ticks amount to all schedules.
    snap.enabled[agx::kSA] = {true, true, true, true, true, true};
  }
  void degradation(const char* index, const char* code, const char* days) {
    snap.degradation = true;
    snap.residue = EmptyGridTexts(3, 3);
    // Replaces row 2 as a whole: residue index, degradation code and days in columns 0, 1 and 2.
    snap.residue[2] = {index, code, days};
  }
  // Through days and indices of columns 2 onwards; the application-day index in column 1.
  void indices(const char* day0, std::vector<const char*> days, std::vector<const char*> idx) {
    snap.degradation = false;
    // Column 0 and the application day's column 1 leave 100 through-day columns, 2 to 101.
    snap.residue = EmptyGridTexts(3, 102);
    snap.residue[2][1] = day0;
    // List position i goes to column i + 2, so an empty string leaves a gap in the grid instead of
    // moving the later days up.
    for (std::size_t i = 0; i < days.size(); ++i) snap.residue[1][i + 2] = days[i];
    for (std::size_t i = 0; i < idx.size(); ++i) snap.residue[2][i + 2] = idx[i];
  }
  // Follows the current route, so a case that switches the route in its setUp reads the scenario
  // of that route.
  const agx::ResidueScenario& stored() { return st.Scenario.Routes[st.Session.CurrentRoute].ResidueScenarios[1]; }
};

// One row of the table below: setUp alters a valid Store, message is the expected refusal number
// with 0 for accepted, and expect, which may be null, looks further at the state and the result.
struct StoreCase {
  const char* name;
  std::function<void(Store&)> setUp;
  int message;
  std::function<void(Store&, const ResidueScenarioCheck&)> expect;
};

class ResidueStoreCase : public ::testing::TestWithParam<StoreCase> {};

TEST_P(ResidueStoreCase, ChecksThenStoresAllOrNothing) {
  const StoreCase& c = GetParam();
  Store t;
  c.setUp(t);
  // Copied after setUp and before the check, so the comparison below covers whatever the check or
  // the commit might write.
  const agx::AgxScenario before = t.st.Scenario;
  const ResidueScenarioCheck k = CheckResidueScenario(t.snap, t.st, 1, 0);
  EXPECT_EQ(k.refusal.number, c.message) << k.refusal.text;
  // Called even after a refusal: the commit itself has to see that the check failed and store
  // nothing.
  CommitResidueScenario(t.st, 1, k);
  if (c.message != 0) {
    // Compares the whole scenario and not just the shown entry, so a contact table stored before a
    // residue refusal would be caught too.
    EXPECT_TRUE(t.st.Scenario == before) << "a refusal stores nothing";
  }
  if (c.expect) c.expect(t, k);
}

// The number alone does not name the fault: 1 stands for a refused contact table as well as for an
// application-day index without a record, and the focus tells them apart. For the applicator, an
// empty box gives 9, index 11 above the highest 10 gives 10, and the missing record 7 gives 11.
const StoreCase kStoreCases[] = {
    {"StoresTheDegradationScenarioAndTheContactTable", [](Store&) {}, 0,
     [](Store& t, const ResidueScenarioCheck&) {
       // Type 4 is the degradation layout. It reuses the index slots: slot 1 holds the residue
       // index and slot 2 the degradation code.
       EXPECT_EQ(t.stored().ScenarioType, 4);
       EXPECT_EQ(t.stored().ResidueIndex[1], 1);
       EXPECT_EQ(t.stored().ResidueIndex[2], 1);
       EXPECT_EQ(t.stored().DegradationDays, 5.0f);
       EXPECT_EQ(t.stored().MaxPersistenceDays, 30);
       EXPECT_EQ(t.stored().ApplicatorResidueIndex, 2);
       // The contact table belongs to the route, not to the residue scenario, but the same commit
       // stores it.
       EXPECT_EQ(t.st.Scenario.Routes[2].ContactSets[1].PeriodThruWeek[1], 52);
       EXPECT_EQ(t.st.Session.FileSaved, 0);
     }},
    {"NoResidueLibrary",
     [](Store& t) {
       // A fresh library has nothing loaded, which has its own refusal, 2, apart from the missing
       // record in a loaded one.
       t.st.Libraries.Residue = LoadedRouteLibrary{};
       t.snap.residue[2][0] = "5";
     },
     2,
     [](Store&, const ResidueScenarioCheck& k) {
       EXPECT_EQ(k.refusal.text,
                 "Under Post Application Residue Assignments, the residue index 5 is invalid. There is no "
                 "corresponding distribution in the Residue Function Library");
     }},
    {"ApplicationDayIndexWithoutARecord", [](Store& t) { t.snap.residue[2][0] = "7"; }, 1, nullptr},
    {"ParameterZero", [](Store& t) { t.degradation("1", "2", "0"); }, 0,
     [](Store& t, const ResidueScenarioCheck&) { EXPECT_EQ(t.stored().DegradationDays, 0.0f); }},
    {"Parameter365", [](Store& t) { t.degradation("1", "2", "365"); }, 0,
     [](Store& t, const ResidueScenarioCheck&) { EXPECT_EQ(t.stored().DegradationDays, 365.0f); }},
    {"Parameter365AndAHalf", [](Store& t) { t.degradation("1", "2", "365.5"); }, 4, nullptr},
    {"ParameterNegative", [](Store& t) { t.degradation("1", "2", "-1"); }, 4, nullptr},
    {"ParameterTextIsEmptiedAndStoredAsZero", [](Store& t) { t.degradation("1", "2", "abc"); }, 0,
     [](Store& t, const ResidueScenarioCheck&) {
       // The check corrects the snapshot itself: text that is no number is emptied and counts as
       // 0, which is an allowed parameter.
       EXPECT_EQ(t.snap.residue[2][2], "");
       EXPECT_EQ(t.stored().DegradationDays, 0.0f);
     }},
    {"CodeIsCutDown", [](Store& t) { t.degradation("1", "1.9", "5"); }, 0,
     [](Store& t, const ResidueScenarioCheck&) { EXPECT_EQ(t.stored().ResidueIndex[2], 1); }},
    {"CodeBelowOne", [](Store& t) { t.degradation("1", "0.5", "5"); }, 3, nullptr},
    {"ThroughDaysCloseUpEmptyColumns", [](Store& t) { t.indices("3", {"7", "", "14"}, {"5", "", "6"}); }, 0,
     [](Store& t, const ResidueScenarioCheck&) {
       EXPECT_EQ(t.stored().ScenarioType, 3);
       // Columns 2 to 4 hold 7, nothing and 14. The empty column is dropped, so 7 and 14 become
       // entries 2 and 3 with indices 5 and 6; entry 1 is the application day with index 3.
       EXPECT_EQ(t.stored().DayEntryCount, 3);
       EXPECT_EQ(t.stored().ThruDay[2], 7);
       EXPECT_EQ(t.stored().ThruDay[3], 14);
       EXPECT_EQ(t.stored().ResidueIndex[1], 3);
       EXPECT_EQ(t.stored().ResidueIndex[2], 5);
       EXPECT_EQ(t.stored().ResidueIndex[3], 6);
       // The check also fills in the application day's own through day, which setUp left empty.
       EXPECT_EQ(t.snap.residue[1][1], "0");
     }},
    {"RepeatedThroughDay", [](Store& t) { t.indices("3", {"7", "7"}, {"5", "6"}); }, 5,
     [](Store&, const ResidueScenarioCheck& k) { EXPECT_EQ(k.refusal.col, 3); }},
    {"ThroughDayAbove365", [](Store& t) { t.indices("3", {"400"}, {"5"}); }, 5,
     [](Store&, const ResidueScenarioCheck& k) { EXPECT_EQ(k.refusal.col, 2); }},
    {"ThroughDayRoundingToZero", [](Store& t) { t.indices("3", {"0.3"}, {"5"}); }, 5, nullptr},
    {"ThroughDayWithoutAnIndex", [](Store& t) { t.indices("3", {"7", "14"}, {"", "6"}); }, 6,
     [](Store&, const ResidueScenarioCheck& k) { EXPECT_EQ(k.refusal.col, 2); }},
    {"IndexWithoutAThroughDay", [](Store& t) { t.indices("3", {"", "14"}, {"5", "6"}); }, 5,
     [](Store&, const ResidueScenarioCheck& k) { EXPECT_EQ(k.refusal.col, 2); }},
    {"IndexWithoutARecord", [](Store& t) { t.indices("3", {"7"}, {"7"}); }, 6, nullptr},
    {"OralKeepsTheNormalisationFlag",
     [](Store& t) {
       // Oral has no normalisation box on screen, so the false in the snapshot is not the user's
       // choice and must not overwrite the stored 1.
       t.st.Session.CurrentRoute = 3;
       t.st.Scenario.ContactNormalized[3] = 1;
       t.snap.normalize = false;
     },
     0, [](Store& t, const ResidueScenarioCheck&) { EXPECT_EQ(t.st.Scenario.ContactNormalized[3], 1); }},
    {"EveryEnabledBoxTickedStoresAll",
     [](Store& t) {
       // Box 0 stays unticked here; the five enabled boxes together already count as all
       // schedules.
       for (int b = 1; b <= 5; ++b) t.snap.ticked[agx::kSA][b] = true;
     },
     0,
     [](Store& t, const ResidueScenarioCheck&) {
       EXPECT_EQ(t.stored().SaScheduleCount, 1);
       // All is stored as the single entry -1 and not as the numbers 1 to 5, so the count is 1 and
       // slot 2 stays 0.
       EXPECT_EQ(t.stored().SaSchedules[1], -1);
       EXPECT_EQ(t.stored().SaSchedules[2], 0);
     }},
    {"AllWithSomeBoxesStoresAllOnly",
     [](Store& t) {
       // Box 0 decides: with it ticked, boxes 3 and 5 add no entries of their own.
       t.snap.ticked[agx::kSA][0] = t.snap.ticked[agx::kSA][3] = t.snap.ticked[agx::kSA][5] = true;
     },
     0,
     [](Store& t, const ResidueScenarioCheck&) {
       EXPECT_EQ(t.stored().SaScheduleCount, 1);
       EXPECT_EQ(t.stored().SaSchedules[1], -1);
       EXPECT_EQ(t.stored().SaSchedules[2], 0);
     }},
    {"SomeBoxesStoreTheirNumbers",
     [](Store& t) { t.snap.ticked[agx::kSA][3] = t.snap.ticked[agx::kSA][5] = true; }, 0,
     [](Store& t, const ResidueScenarioCheck&) {
       // Boxes 3 and 5 fill slots 1 and 2 in box order, so the slot number is not the schedule
       // number.
       EXPECT_EQ(t.stored().SaScheduleCount, 2);
       EXPECT_EQ(t.stored().SaSchedules[2], 5);
     }},
    {"NoSelfApplicationStoresApplicatorZero",
     [](Store& t) {
       t.st.Scenario.SelfApplicationProbability = 0;
       // Would be refused if it were checked; with a self-application probability of 0 the box is
       // passed over and 0 is stored.
       t.snap.applicator = "abc";
     },
     0, [](Store& t, const ResidueScenarioCheck&) { EXPECT_EQ(t.stored().ApplicatorResidueIndex, 0); }},
    {"ApplicatorZero", [](Store& t) { t.snap.applicator = ""; }, 9, nullptr},
    {"ApplicatorAboveTheHighest", [](Store& t) { t.snap.applicator = "11"; }, 10, nullptr},
    {"ApplicatorWithoutARecord", [](Store& t) { t.snap.applicator = "7"; }, 11, nullptr},
    {"PersistenceZero", [](Store& t) { t.snap.persistence = "0"; }, 8,
     [](Store&, const ResidueScenarioCheck& k) { EXPECT_EQ(k.focus, ScreenFocus::Persistence); }},
    {"PersistenceNotANumber", [](Store& t) { t.snap.persistence = "abc"; }, 8, nullptr},
    {"ContactTableRefused", [](Store& t) { t.snap.contact[1][1] = ""; }, 1,
     [](Store&, const ResidueScenarioCheck& k) { EXPECT_EQ(k.focus, ScreenFocus::ContactGrid); }},
    {"HandToMouthIndexMissingOnDermal", [](Store& t) { t.st.Scenario.HandToMouth[4].HtmContactIndex = 3; }, 7,
     [](Store&, const ResidueScenarioCheck& k) {
       // Contact index 3 has no record, since the contact library holds index 1 alone. The message
       // names the population of entry 4.
       EXPECT_EQ(k.refusal.text,
                 "Under Hand-to-Mouth Assignments, for population Child 7-12 the contact index 3 is invalid. There is "
                 "no corresponding distribution in the Contact Function Library.");
     }},
    {"HandToMouthNotCheckedOffDermal",
     [](Store& t) {
       t.st.Session.CurrentRoute = 1;
       // The same missing index that is refused for Dermal, so the route is what makes the
       // difference.
       t.st.Scenario.HandToMouth[4].HtmContactIndex = 3;
     },
     0, nullptr},
};

// The case names become test names, so they must be unique and hold just letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Residue, ResidueStoreCase, ::testing::ValuesIn(kStoreCases),
                         [](const ::testing::TestParamInfo<StoreCase>& i) { return std::string(i.param.name); });

TEST(ResidueScenarios, AddingStopsAtForty) {
  EditorState st;
  plat::ScriptedUi ui;
  // The count is taken before adding: 40 is already full, while 39 leaves room for the fortieth.
  st.Screen.ScenarioCount = 40;
  EXPECT_FALSE(AddResidueScenarioAllowed(st, ui));
  EXPECT_EQ(ui.lastMessage()->text, "Can't have more than 40 residue scenarios");
  st.Screen.ScenarioCount = 39;
  EXPECT_TRUE(AddResidueScenarioAllowed(st, ui));
}

}  // namespace
