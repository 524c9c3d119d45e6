// The main window's header: the file-named guard and which handlers clear the saved flag,
// the SA/PA rule, the household rules, the treatment list, readmain with its refusals, the
// save-time checks and the two application schedule commands with their fillings.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "skedit10/core/main_window.h"
#include "skedit10/tests/main_fixture.h"

namespace {

using plat::Answer;
using skedit10::ApCtl;
using skedit10::Ctl;
using skedit10::MainWindow;
using skedit10::popBox;
using skedit10::regionBox;
using skedit10test::completeScenario;
using skedit10test::FakeScheduleEditor;
using skedit10test::Main;

// The whole text is compared, by the handler table as well as by the schedule commands, so a
// change to the program's wording has to be made here too.
constexpr const char* kGuard =
    "Can't create/edit AGX file until file name is specified. Use menu 'File/New' or 'File/Open' to name file.";

// A header that readmain accepts: Lawn / Chem X, US 10 %, adults, SA 25 / PA 75, model 1.
void fillValidHeader(Main& m) {
  // The texts and the population value go straight into the view's maps, which runs no handler and
  // leaves the saved flag alone. The model options go through setValue because that is what
  // deselects the partner: a later setValue(optPAModel2, true) then really takes optPAModel1 away.
  auto& v = m.view;
  v.texts[Ctl::cmbTreatment] = "Residential Lawns";
  v.texts[Ctl::txtChemName] = "Chem X";
  v.texts[regionBox(0)] = "10";
  v.values[popBox(5)] = true;
  v.texts[Ctl::txtPrSA] = "25";
  v.texts[Ctl::txtPrPA] = "75";
  v.setValue(Ctl::optSAModel1, true);
  v.setValue(Ctl::optPAModel1, true);
}

// Puts the session in the state it has with a named and saved file, without touching the disk.
// FileSaved starts at 1 so that a handler clearing it can be seen. The folder in the default path
// matters as well, since the editors are expected to show just "lawn.agx" from it.
void nameFile(Main& m, const std::string& path = "C:\\AGX\\lawn.agx") {
  m.st.Session.FileOpen = 1;
  m.st.Session.FileSaved = 1;
  m.st.Session.ScenarioPath = path;
}

// ---------------------------------------------------------------- guard and saved flag

struct HandlerCase {
  const char* name;
  std::function<void(MainWindow&)> run;
  bool guarded;           // the guard message while no file is named
  bool clearsWhenNamed;   // the saved flag cleared with a file named
  bool clearsUnnamed;     // ... and while none is named
};

// The flags of a row are independent. "name typed" gives no message without a file but still
// leaves the saved flag, "text box clicked" guards yet changes nothing, and "household typed" is
// the row that clears the flag even while no file is named.
TEST(MainHeader, HandlersGuardAndClearTheSavedFlagByTheirRule) {
  const HandlerCase cases[] = {
      {"population box", [](MainWindow& w) { w.chkPop_Click(2); }, true, true, false},
      {"treatment chosen", [](MainWindow& w) { w.cmbTreatment_Click(); }, true, true, false},
      {"name typed", [](MainWindow& w) { w.nameText_Change(); }, false, true, false},
      {"text box clicked", [](MainWindow& w) { w.textBox_Click(); }, true, false, false},
      {"documentation typed", [](MainWindow& w) { w.txtDoc_Change(); }, true, true, false},
      {"SA typed", [](MainWindow& w) { w.txtPrSA_Change(); }, true, true, false},
      {"PA typed", [](MainWindow& w) { w.txtPrPA_Change(); }, true, true, false},
      {"SA model 1", [](MainWindow& w) { w.optSAModel1_Click(); }, true, true, false},
      {"PA model 2", [](MainWindow& w) { w.optPAModel2_Click(); }, true, true, false},
      {"household typed", [](MainWindow& w) { w.txtRegionProb_Change(4); }, false, true, true},
      {"display switch", [](MainWindow& w) { w.optUSOverall_Click(); }, false, false, false},
  };
  // Each row runs on two fresh fixtures, first without a file and then with one. The first sets no
  // session flag, so its expected FileSaved of 1 rests on a new session counting as saved.
  for (const HandlerCase& c : cases) {
    SCOPED_TRACE(c.name);
    Main m;
    c.run(m.main);
    if (c.guarded) {
      ASSERT_EQ(m.ui.messages().size(), 1u);
      EXPECT_EQ(m.ui.lastMessage()->text, kGuard);
      EXPECT_EQ(m.ui.lastMessage()->title, "Warning");
      EXPECT_EQ(m.ui.lastMessage()->icon, plat::Icon::Critical);
    } else {
      EXPECT_TRUE(m.ui.messages().empty());
    }
    EXPECT_EQ(m.st.Session.FileSaved, c.clearsUnnamed ? 0 : 1);

    Main named;
    nameFile(named);
    c.run(named.main);
    EXPECT_TRUE(named.ui.messages().empty());
    EXPECT_EQ(named.st.Session.FileSaved, c.clearsWhenNamed ? 0 : 1);
  }
}

TEST(MainHeader, PopulationBoxesKeepTheAdultsFlagAndModelOneSetsWeeks) {
  Main m;
  nameFile(m);
  // The view runs no handlers, so the box must hold its new value before chkPop_Click is called;
  // the handler is expected to carry that value into the adults flag in both directions.
  m.view.values[popBox(5)] = true;
  m.main.chkPop_Click(5);
  EXPECT_EQ(m.st.Session.AdultsIncluded, 1);
  m.view.values[popBox(5)] = false;
  m.main.chkPop_Click(5);
  EXPECT_EQ(m.st.Session.AdultsIncluded, 0);

  // Both sets start at 1 so that a write to the wrong one would show. Choosing model 2 leaves the
  // units as they are, while choosing model 1 puts 2 into the set of its own type and leaves the
  // other type's set alone.
  m.st.Scenario.ScheduleSets[agx::kSA].TimeUnits = 1;
  m.st.Scenario.ScheduleSets[agx::kPA].TimeUnits = 1;
  m.main.optSAModel2_Click();
  EXPECT_EQ(m.st.Scenario.ScheduleSets[agx::kSA].TimeUnits, 1);
  m.main.optSAModel1_Click();
  EXPECT_EQ(m.st.Scenario.ScheduleSets[agx::kSA].TimeUnits, 2);
  EXPECT_EQ(m.st.Scenario.ScheduleSets[agx::kPA].TimeUnits, 1);
  m.main.optPAModel1_Click();
  EXPECT_EQ(m.st.Scenario.ScheduleSets[agx::kPA].TimeUnits, 2);
}

// ---------------------------------------------------------------- SA/PA rule

struct SplitCase {
  const char* name;
  bool fromSA;
  const char* typed;
  // The texts expected in the two boxes after the typed one was left, including the box the user
  // did not touch.
  const char* sa;
  const char* pa;
  bool saSide, paSide;  // frames, options and menu items enabled
};

// The typed share is held to 0..100 and the other box gets the rest: 150 becomes 100 and 0, -5
// becomes 0 and 100, 33.3 gives 66.7. Letters count as 0 for the other box but stay in place as
// typed. A side is enabled while its share is above 0, so 99.5 and 0.5 keep both sides on.
TEST(MainHeader, LeavingTheSplitBoxesKeepsTheTwoAtAHundred) {
  const SplitCase cases[] = {
      {"SA above 100", true, "150", "100", "0", true, false},
      {"PA below 0", false, "-5", "100", "0", true, false},
      {"SA letters", true, "abc", "abc", "100", false, true},
      {"SA with a decimal", true, "33.3", "33.3", "66.7", true, true},
      {"PA all", false, "100", "0", "100", false, true},
      {"SA nearly all", true, "99.5", "99.5", "0.5", true, true},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Main m;
    // Just the box being left is filled. The other one reads as empty in the view, so the text
    // expected there must have been written by the handler.
    m.view.texts[c.fromSA ? Ctl::txtPrSA : Ctl::txtPrPA] = c.typed;
    c.fromSA ? m.main.txtPrSA_LostFocus() : m.main.txtPrPA_LostFocus();
    EXPECT_EQ(m.view.text(Ctl::txtPrSA), c.sa);
    EXPECT_EQ(m.view.text(Ctl::txtPrPA), c.pa);
    // The view reports a control that was not written as enabled, so a false here needs an
    // explicit setEnabled, while a true also holds if the handler left the control alone.
    for (Ctl ctl : {Ctl::fraSelfApp, Ctl::mnuAppScenSA, Ctl::optSAModel1, Ctl::optSAModel2})
      EXPECT_EQ(m.view.enabled(ctl), c.saSide);
    for (Ctl ctl : {Ctl::fraProfApp, Ctl::mnuAppScenPA, Ctl::optPAModel1, Ctl::optPAModel2})
      EXPECT_EQ(m.view.enabled(ctl), c.paSide);
    EXPECT_TRUE(m.ui.messages().empty());
  }
}

// ---------------------------------------------------------------- households

struct HouseholdCase {
  const char* name;
  std::vector<std::string> before;  // boxes 0..9
  int box;
  const char* typed;
  std::vector<std::string> after;
};

// Box 0 is the US figure and 1 to 9 are the regions, and the two kinds exclude each other. A
// figure above 0 empties the other kind, so US 10 clears the regions. A 0 is kept but displaces
// nothing. Text that is no number, or a figure outside 0..100, empties its own box and leaves the
// rest, which is why those rows expect the starting texts again.
TEST(MainHeader, LeavingAHouseholdBoxAppliesItsRules) {
  const std::vector<std::string> regions{"", "1", "2", "3", "", "", "", "", "", "9"};
  const HouseholdCase cases[] = {
      {"US value empties the regions", regions, 0, "10", {"10", "", "", "", "", "", "", "", "", ""}},
      {"a region empties the US box", {"10", "", "", "", "", "", "", "", "", ""}, 8, "5",
       {"", "", "", "", "", "", "", "", "5", ""}},
      {"a region of 0 leaves the US box", {"10", "", "", "", "", "", "", "", "", ""}, 2, "0",
       {"10", "", "0", "", "", "", "", "", "", ""}},
      {"above 100 emptied", regions, 4, "101", regions},
      {"below 0 emptied", regions, 4, "-1", regions},
      {"a letter emptied", regions, 4, "x", regions},
      {"US of 0 leaves the regions", regions, 0, "0", {"0", "1", "2", "3", "", "", "", "", "", "9"}},
  };
  for (const HouseholdCase& c : cases) {
    SCOPED_TRACE(c.name);
    Main m;
    for (int i = 0; i <= 9; ++i) m.view.texts[regionBox(i)] = c.before[i];
    // Written after the starting texts, so that it replaces whatever the box held before, as
    // typing over it would.
    m.view.texts[regionBox(c.box)] = c.typed;
    m.main.txtRegionProb_LostFocus(c.box);
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(m.view.text(regionBox(i)), c.after[i]) << "box " << i;
  }
}

TEST(MainHeader, EnterInARegionMovesToTheNextOneAndPacificWrapsAround) {
  Main m;
  m.main.txtRegionProb_Enter(9);
  EXPECT_EQ(m.view.focus, regionBox(1));
  m.main.txtRegionProb_Enter(3);
  EXPECT_EQ(m.view.focus, regionBox(4));
  // The earlier moves have set this flag. It is reset so that the next check shows that Enter in
  // the US box sets no focus at all.
  m.view.focused = false;
  m.main.txtRegionProb_Enter(0);
  EXPECT_FALSE(m.view.focused);
}

TEST(MainHeader, TheDisplaySwitchShowsOneKindOfHouseholdBox) {
  Main m;
  // Setting the option in the view only deselects its partner; the click handler that switches the
  // display has to be called by hand afterwards. The same pair of steps is repeated for the
  // regions below.
  m.view.setValue(Ctl::optUSOverall, true);
  m.main.optUSOverall_Click();
  EXPECT_FALSE(m.view.visibles[Ctl::fraRegions]);
  EXPECT_TRUE(m.view.visibles[regionBox(0)]);
  EXPECT_TRUE(m.view.visibles[Ctl::lblRegion0]);
  m.view.setValue(Ctl::optByRegion, true);
  m.main.optByRegion_Click();
  EXPECT_TRUE(m.view.visibles[Ctl::fraRegions]);
  EXPECT_FALSE(m.view.visibles[regionBox(0)]);
  EXPECT_FALSE(m.view.visibles[Ctl::lblPercentUS]);
}

// The list is built afresh on each drop-down, not extended. An empty box gives the 13 standard
// names, "Rose beds" goes in front of them as a 14th, and "pet" brings the count back to 13, so
// the earlier typed name is gone. The text in the box is left as typed whether or not it earns an
// entry.
TEST(MainHeader, ATypedTreatmentStaysAtTheTopOfTheList) {
  Main m;
  m.main.cmbTreatment_DropDown();
  ASSERT_EQ(m.view.treatmentList.size(), 13u);
  EXPECT_EQ(m.view.treatmentList.front(), "Residential Lawns");

  m.view.texts[Ctl::cmbTreatment] = "Rose beds";
  m.main.cmbTreatment_DropDown();
  ASSERT_EQ(m.view.treatmentList.size(), 14u);
  EXPECT_EQ(m.view.treatmentList.front(), "Rose beds");
  EXPECT_EQ(m.view.text(Ctl::cmbTreatment), "Rose beds");

  m.view.texts[Ctl::cmbTreatment] = "pet";
  m.main.cmbTreatment_DropDown();
  EXPECT_EQ(m.view.treatmentList.size(), 13u);
  EXPECT_EQ(m.view.text(Ctl::cmbTreatment), "pet");
}

// ---------------------------------------------------------------- readmain

struct RefusalCase {
  const char* name;
  // Applied on top of a valid header, so that the step under test is the one that refuses.
  std::function<void(Main&)> change;
  const char* title;
  const char* text;
  std::optional<Ctl> focus;
};

// A refusal sets the error to 1, shows one message without an icon and puts the focus on the
// control to correct, except for the households, where no focus is set. The documentation case
// shows that START is recognised in any mix of upper and lower case and that the line number in
// the message counts from 1.
TEST(MainHeader, ReadmainRefusesInOrderWithItsMessageAndFocus) {
  const RefusalCase cases[] = {
      {"no treatment", [](Main& m) { m.view.texts[Ctl::cmbTreatment] = "  "; }, "Warning!",
       "Can't proceed without treatment name.", Ctl::cmbTreatment},
      {"no chemical", [](Main& m) { m.view.texts[Ctl::txtChemName] = ""; }, "Warning!",
       "Can't proceed without chemical name.", Ctl::txtChemName},
      {"no households",
       [](Main& m) {
         // The US box holds the one household figure of the valid header, so emptying it leaves no
         // usage above 0.
         m.view.texts[regionBox(0)] = "";
         m.view.texts[Ctl::txtComment] = " note ";
       },
       "Warning!", "Can't proceed without setting at least one regional usage to a probability greater than 0.",
       std::nullopt},
      {"no population", [](Main& m) { m.view.values[popBox(5)] = false; }, "Warning!",
       "Can't proceed without choosing at least one population type (age group).", popBox(0)},
      {"no split",
       [](Main& m) {
         // Neither box gives a share above 0 here, and that is what gets refused. Letters in SA
         // alone are accepted as long as PA has a share, as ReadmainChecksBoxesThatWereNotLeft
         // shows with "abc" and "100".
         m.view.texts[Ctl::txtPrSA] = "x";
         m.view.texts[Ctl::txtPrPA] = "0";
       },
       "Warning",
       "You must specify self- and professional-application probabilities before setting up contact/exposure "
       "schedules. Use 'Edit Application Schedules' menu item to display this data form.",
       Ctl::txtPrSA},
      {"a documentation line reading START",
       [](Main& m) { m.view.texts[Ctl::txtDoc] = "one\r\nStart\r\nthree"; }, "Warning!",
       "Documentation line 2 reads START, a word the AGX file keeps for its own use. Change or remove that line.",
       Ctl::txtDoc},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    Main m;
    fillValidHeader(m);
    m.st.Scenario.DocLines[1] = "kept";
    c.change(m);
    int err = 0;
    m.main.readmain(0, err);
    EXPECT_EQ(err, 1);
    ASSERT_EQ(m.ui.messages().size(), 1u);
    EXPECT_EQ(m.ui.lastMessage()->title, c.title);
    EXPECT_EQ(m.ui.lastMessage()->text, c.text);
    EXPECT_EQ(m.ui.lastMessage()->icon, plat::Icon::None);
    // The focused flag tells whether setFocus was called at all; the focus field alone could not,
    // because it holds a control from the start.
    EXPECT_EQ(m.view.focused, c.focus.has_value());
    if (c.focus) {
      EXPECT_EQ(m.view.focus, *c.focus);
    }
    // What earlier steps stored stays; a refused documentation is not stored.
    EXPECT_EQ(m.st.Scenario.DocLines[1], "kept");
  }
  // The household check comes after the names and the comment have been stored. A refusal there
  // does not undo them, and the comment arrives trimmed, " note " as "note".
  Main m;
  fillValidHeader(m);
  m.view.texts[regionBox(0)] = "";
  m.view.texts[Ctl::txtComment] = " note ";
  int err = 0;
  m.main.readmain(0, err);
  EXPECT_EQ(m.st.Scenario.TreatmentName, "Residential Lawns");
  EXPECT_EQ(m.st.Scenario.Comment, "note");
}

// Boxes and stored fields do not share their numbering: population box 5 is stored in
// PopulationIncluded[6]. The time units follow the model, so SA with model 1 gets 2 while PA with
// model 2 keeps the 1 set beforehand.
TEST(MainHeader, ReadmainStoresTheHeaderAsShown) {
  Main m;
  fillValidHeader(m);
  m.view.texts[Ctl::cmbTreatment] = "  My lawn ";
  m.view.texts[regionBox(0)] = "20";
  m.view.texts[regionBox(3)] = "7";  // still there: the US box was not left
  m.view.texts[Ctl::txtPrSA] = "33.3";
  m.view.texts[Ctl::txtPrPA] = "66.7";
  m.view.setValue(Ctl::optPAModel2, true);
  m.st.Scenario.ScheduleSets[agx::kPA].TimeUnits = 1;
  std::string doc;
  for (int i = 1; i <= 12; ++i) doc += "line " + std::to_string(i) + "\r\n";
  m.view.texts[Ctl::txtDoc] = doc;
  int err = 0;
  m.main.readmain(0, err);
  ASSERT_EQ(err, 0);
  const agx::AgxScenario& sc = m.st.Scenario;
  EXPECT_EQ(m.view.text(Ctl::cmbTreatment), "My lawn");
  EXPECT_EQ(sc.TreatmentName, "My lawn");
  EXPECT_EQ(sc.HouseholdPercent[0], 20.0f);
  // The US figure of 20 wins over the 7 still shown for region 3, so the regions are stored as 0
  // and the scenario does not hold both kinds.
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(sc.HouseholdPercent[i], 0.0f);
  // The expected value is computed with the same float division, so an exact comparison is
  // possible for 33.3, which has no exact binary form.
  EXPECT_EQ(sc.SelfApplicationProbability, 33.3f / 100.0f);
  EXPECT_EQ(sc.ScheduleSets[agx::kSA].ScheduleModel, 1);
  EXPECT_EQ(sc.ScheduleSets[agx::kSA].TimeUnits, 2);
  EXPECT_EQ(sc.ScheduleSets[agx::kPA].ScheduleModel, 2);
  EXPECT_EQ(sc.ScheduleSets[agx::kPA].TimeUnits, 1);
  EXPECT_EQ(sc.DocLines[10], "line 10");
  EXPECT_EQ(sc.PopulationIncluded[6], 1);
  EXPECT_EQ(sc.PopulationIncluded[1], 0);

  m.view.texts[Ctl::txtDoc] = "only\r\n";
  m.main.readmain(0, err);
  EXPECT_EQ(sc.DocLines[1], "only");
  EXPECT_EQ(sc.DocLines[2], "");
  EXPECT_EQ(sc.DocLines[3], "");
}

// The texts are put in without a LostFocus call, so readmain has to apply the box rules itself. SA
// 150 is cut to 100 and stored as 1, PA becomes 0 and its menu item is disabled. Regions 150 and
// -2 are emptied, and the 5 in region 2 is enough to pass the household check.
TEST(MainHeader, ReadmainChecksBoxesThatWereNotLeft) {
  Main m;
  fillValidHeader(m);
  m.view.texts[Ctl::txtPrSA] = "150";
  m.view.texts[Ctl::txtPrPA] = "-50";
  m.view.texts[regionBox(0)] = "";
  m.view.texts[regionBox(1)] = "150";
  m.view.texts[regionBox(2)] = "5";
  m.view.texts[regionBox(3)] = "-2";
  int err = 0;
  m.main.readmain(0, err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(m.st.Scenario.SelfApplicationProbability, 1.0f);
  EXPECT_EQ(m.view.text(Ctl::txtPrSA), "100");
  EXPECT_EQ(m.view.text(Ctl::txtPrPA), "0");
  EXPECT_FALSE(m.view.enabled(Ctl::mnuAppScenPA));
  EXPECT_EQ(m.view.text(regionBox(1)), "");
  EXPECT_EQ(m.view.text(regionBox(3)), "");
  EXPECT_EQ(m.st.Scenario.HouseholdPercent[1], 0.0f);
  EXPECT_EQ(m.st.Scenario.HouseholdPercent[2], 5.0f);
  EXPECT_EQ(m.st.Scenario.HouseholdPercent[3], 0.0f);

  // Letters in SA: emptied and stored as 0.
  m.view.texts[Ctl::txtPrSA] = "abc";
  // PA holds the whole share, which keeps the split acceptable. Unlike leaving the SA box, where
  // "abc" stays visible, readmain empties it.
  m.view.texts[Ctl::txtPrPA] = "100";
  m.main.readmain(0, err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(m.view.text(Ctl::txtPrSA), "");
  EXPECT_EQ(m.st.Scenario.SelfApplicationProbability, 0.0f);
}

// ---------------------------------------------------------------- save-time checks

TEST(MainHeader, ScheduleUseNamesTheUnservedSchedulesOfTheFirstRouteWithAny) {
  const std::string br = "\r\n";
  // Closes the message once, after the lists of both types. The comparison is character for
  // character, so the odd spelling inside has to stay.
  const std::string tail = br + br +
                           "Use the 'Application Schedules' menu item above to view assigned Self-Application and "
                           "Professional-Application schedules." +
                           br + br +
                           "Use the 'Exposure Scenarios' menu item to g_Assign the residue scenarios to the "
                           "appropriate application schedules." +
                           br + br + "Can't save until all application schedules have assigned residue scenarios.";
  Main m;
  agx::AgxScenario& sc = m.st.Scenario;
  // A slot needs a residue scenario once its ScheduleProbability is above 0, and that is the one
  // schedule field set here. SA slots 1 and 3 and PA slot 2 qualify; the Dermal scenario serves SA
  // 1, so the message must name SA 3 and PA 2, by slot number and not by position.
  sc.ScheduleSets[agx::kSA].Schedules[1].ScheduleProbability = .5f;
  sc.ScheduleSets[agx::kSA].Schedules[3].ScheduleProbability = .5f;
  sc.ScheduleSets[agx::kPA].Schedules[2].ScheduleProbability = 1;
  sc.RouteIncluded[2] = 1;
  sc.Routes[2].ResidueScenarioCount = 1;
  sc.Routes[2].ResidueScenarios[1].SaScheduleCount = 1;
  sc.Routes[2].ResidueScenarios[1].SaSchedules[1] = 1;
  EXPECT_FALSE(m.main.checkscheduleuse());
  ASSERT_EQ(m.ui.messages().size(), 1u);
  EXPECT_EQ(m.ui.lastMessage()->text,
            "With route Dermal the following Self-Application Schedules do not have assigned Residue Assignment "
            "Scenarios:  3" +
                br +
                "With route Dermal the following Professional Application Schedules do not have assigned Residue "
                "Assignment Scenarios:  2" +
                tail);
  EXPECT_EQ(m.ui.lastMessage()->icon, plat::Icon::Exclamation);

  // -1 serves every schedule of its type.
  sc.Routes[2].ResidueScenarios[1].SaSchedules[1] = -1;
  sc.Routes[2].ResidueScenarios[1].PaScheduleCount = 1;
  sc.Routes[2].ResidueScenarios[1].PaSchedules[1] = -1;
  m.ui.clearCalls();
  EXPECT_TRUE(m.main.checkscheduleuse());
  EXPECT_TRUE(m.ui.messages().empty());

  // Problems on Inhalation and Oral: Inhalation's alone; a route not in use is skipped.
  sc.RouteIncluded[1] = 1;
  // Neither of these routes has a residue scenario, so both leave schedules unserved. The check
  // stops reporting after the first of them, and Dermal, already satisfied, is passed over.
  sc.RouteIncluded[3] = 1;
  EXPECT_FALSE(m.main.checkscheduleuse());
  ASSERT_EQ(m.ui.messages().size(), 1u);
  // Searching backwards from position 0 can match at the very start alone, so this tests that the
  // message begins with the Inhalation line.
  EXPECT_EQ(m.ui.lastMessage()->text.rfind("With route Inhalation the following Self-Application", 0), 0u);
  EXPECT_EQ(m.ui.lastMessage()->text.find("Oral"), std::string::npos);
  sc.RouteIncluded[1] = 0;
  sc.RouteIncluded[3] = 0;
  m.ui.clearCalls();
  EXPECT_TRUE(m.main.checkscheduleuse());
}

// A type is checked while its share is above 0: with SA at 1 a missing PA schedule is accepted,
// with SA at 0 the missing SA schedule is passed over and PA's is reported. The days must add to 1
// within a small tolerance. Seven float sevenths pass, while a sum of .9998 is already refused, as
// is 1.1.
TEST(MainHeader, CheckappsWantsSchedulesAndDaysForEachTypeInUse) {
  struct Case {
    const char* name;
    std::function<void(agx::AgxScenario&)> change;
    const char* refusal;  // nullptr: accepted
  };
  const Case cases[] = {
      {"complete", [](agx::AgxScenario&) {}, nullptr},
      {"SA only needs no PA schedule",
       [](agx::AgxScenario& s) {
         s.SelfApplicationProbability = 1;
         s.ScheduleSets[agx::kPA].ScheduleCount = 0;
       },
       nullptr},
      {"sevenths add up",
       [](agx::AgxScenario& s) { s.ScheduleSets[agx::kSA].DayOfWeekProbability = {0, 1.f / 7, 1.f / 7, 1.f / 7, 1.f / 7, 1.f / 7, 1.f / 7, 1.f / 7}; },
       nullptr},
      {"no SA schedule", [](agx::AgxScenario& s) { s.ScheduleSets[agx::kSA].ScheduleCount = 0; },
       "Since Probability of Self-Application is > 0, you must complete at least one Self-Application Schedule "
       "before saving this file."},
      {"SA days short",
       [](agx::AgxScenario& s) { s.ScheduleSets[agx::kSA].DayOfWeekProbability = {0, .9998f, 0, 0, 0, 0, 0, 0}; },
       "Application day of week probabilities for Self-Application do not add to 100%"},
      {"SA none, PA checked",
       [](agx::AgxScenario& s) {
         s.SelfApplicationProbability = 0;
         s.ScheduleSets[agx::kSA].ScheduleCount = 0;
         s.ScheduleSets[agx::kPA].ScheduleCount = 0;
       },
       "Since Probability of Prof-Application is > 0, you must complete at least one Prof-Application Schedule "
       "before saving this file."},
      {"PA days long",
       [](agx::AgxScenario& s) { s.ScheduleSets[agx::kPA].DayOfWeekProbability = {0, .5f, .5f, .1f, 0, 0, 0, 0}; },
       "Application day of week probabilities for Prof-Application do not add to 100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Main m;
    m.st.Scenario = completeScenario();
    c.change(m.st.Scenario);
    int err = 0;
    m.main.checkapps(err);
    EXPECT_EQ(err, c.refusal ? 1 : 0);
    if (c.refusal) {
      ASSERT_EQ(m.ui.messages().size(), 1u);
      EXPECT_EQ(m.ui.lastMessage()->text, c.refusal);
      EXPECT_EQ(m.ui.lastMessage()->title, "Warning");
    } else {
      EXPECT_TRUE(m.ui.messages().empty());
    }
  }
}

// ---------------------------------------------------------------- schedule commands

TEST(MainSchedules, CommandsNeedAFileAHeaderAndAShareOfTheirType) {
  Main m;
  m.main.mnuAppScenSA_Click();
  m.main.mnuScheds_Opening();
  ASSERT_EQ(m.ui.messages().size(), 2u);
  for (const auto& msg : m.ui.messages()) EXPECT_EQ(msg.text, kGuard);
  // The services set this flag as soon as an editor is requested with loading, so a false shows
  // that the guard stops the command before that point.
  EXPECT_FALSE(m.svc.editorsLoaded);

  nameFile(m);
  fillValidHeader(m);
  // With PA at 0 the header itself is still valid, so the refusal comes from the command and not
  // from readmain. It must leave the saved flag set and the editor closed.
  m.view.texts[Ctl::txtPrSA] = "100";
  m.view.texts[Ctl::txtPrPA] = "0";
  m.ui.clearCalls();
  m.main.mnuAppScenPA_Click();
  ASSERT_EQ(m.ui.messages().size(), 1u);
  EXPECT_EQ(m.ui.lastMessage()->text,
            "Can't set up Prof-Application treatment Schedules while probability of prof-application is set to 0.");
  EXPECT_EQ(m.ui.lastMessage()->title, "Warning!");
  EXPECT_EQ(m.view.focus, Ctl::txtPrPA);
  EXPECT_EQ(m.st.Session.FileSaved, 1);
  EXPECT_FALSE(m.svc.model1.shown);

  m.view.texts[Ctl::txtPrSA] = "0";
  m.view.texts[Ctl::txtPrPA] = "100";
  m.main.mnuAppScenSA_Click();
  EXPECT_EQ(m.ui.lastMessage()->text,
            "Can't set up Self-Application Schedules while probability of self-application is set to 0.");
  EXPECT_EQ(m.view.focus, Ctl::txtPrSA);
  EXPECT_EQ(m.st.Session.ScheduleTargetSA, 0);

  // A readmain refusal opens nothing.
  m.view.texts[Ctl::txtChemName] = "";
  m.ui.clearCalls();
  m.main.mnuAppScenPA_Click();
  EXPECT_EQ(m.ui.lastMessage()->text, "Can't proceed without chemical name.");
  EXPECT_FALSE(m.svc.model1.shown);
}

// Slot n is shown in grid row n + 1, so slot 3 fills row 4 and the unused slot 4 leaves row 5
// empty. Fractions become percentages, .25 as "25" and .005 as "0.5", and the total adds them to
// 100.5. Day box 0 shows DayOfWeekProbability[1]. The day boxes and the total carry a leading
// space; the cells do not.
TEST(MainSchedules, ModelOneFillingShowsTheFilledSlotsInTheirRows) {
  Main m;
  nameFile(m);
  fillValidHeader(m);
  agx::ApplicationScheduleSet& sa = m.st.Scenario.ScheduleSets[agx::kSA];
  sa.Schedules[3] = {13, .25f, "spring", {}};
  sa.Schedules[7] = {26, .75f, "autumn", {}};
  sa.Schedules[9] = {4, .005f, "", {}};
  sa.DayOfWeekProbability = {0, .5f, 0, 0, 0, 0, 0, .5f};
  sa.SameWeekday = 1;
  m.main.mnuAppScenSA_Click();
  FakeScheduleEditor& e = m.svc.model1;
  ASSERT_TRUE(e.shown);
  EXPECT_EQ(m.st.Session.FileSaved, 0);
  EXPECT_EQ(m.st.Session.ScheduleTargetSA, 1);
  EXPECT_EQ(m.st.Session.ScheduleTargetPA, 0);
  EXPECT_EQ(m.st.Session.ScheduleEditorType[1], agx::kSA);
  EXPECT_EQ(e.texts[ApCtl::lblFileName2], "lawn.agx");
  EXPECT_EQ(e.texts[ApCtl::lblTreatName2], "Residential Lawns");
  EXPECT_EQ(e.texts[ApCtl::lblProforSelf], "Self-application Schedules");
  EXPECT_FALSE(e.values[ApCtl::chkRandomWeek]);  // rule 1: a new weekday two weeks on
  EXPECT_EQ(e.texts[skedit10::dayBox(0)], " 50");
  EXPECT_EQ(e.texts[skedit10::dayBox(1)], " 0");
  EXPECT_EQ(e.cell(4, 1), "spring");
  EXPECT_EQ(e.cell(4, 2), "13");
  EXPECT_EQ(e.cell(4, 3), "25");
  EXPECT_EQ(e.cell(8, 3), "75");
  EXPECT_EQ(e.cell(10, 3), "0.5");
  EXPECT_EQ(e.cell(5, 2), "");
  EXPECT_EQ(e.texts[ApCtl::lblProbTotal2], " 100.5");
  EXPECT_EQ(e.current, std::make_pair(-1, -1));  // SA leaves the current cell

  // PA with a path without separators: shown whole; the current cell is row 2, column 1.
  m.st.Session.ScenarioPath = "lawn.agx";
  m.view.texts[Ctl::txtPrSA] = "40";
  m.view.texts[Ctl::txtPrPA] = "60";
  // Marks the editor as closed. While it is shown, the next command would first ask the cancel
  // question instead of filling it.
  e.shown = false;
  m.main.mnuAppScenPA_Click();
  EXPECT_EQ(e.texts[ApCtl::lblFileName2], "lawn.agx");
  EXPECT_EQ(e.texts[ApCtl::lblProforSelf], "Professional-Application Schedules");
  EXPECT_EQ(e.current, std::make_pair(2, 1));
  EXPECT_EQ(e.cell(4, 1), "");  // the grid was emptied before the PA filling
  EXPECT_EQ(m.st.Session.ScheduleEditorType[1], agx::kPA);
}

// Slot 2 again goes to row 3, with the percentage in column 2 and the frequency in column 3.
// FollowOnInterval[k] goes to column k + 2, so interval 2 is in column 4. Row k of the week table
// likewise goes to grid row k + 1, its last week in column 0 and its cumulative percentage in
// column 1.
TEST(MainSchedules, ModelTwoFillingShowsFollowOnsAndTheWeekTable) {
  Main m;
  nameFile(m);
  fillValidHeader(m);
  m.view.setValue(Ctl::optSAModel2, true);
  m.view.setValue(Ctl::optPAModel2, true);
  // Both types get the same data, so that the difference in how their week tables end comes from
  // the command and not from the input. Rows 2 and 3 both have a cumulative probability of 1,
  // which gives PA a row to leave out.
  for (int type : {agx::kSA, agx::kPA}) {
    agx::ApplicationScheduleSet& set = m.st.Scenario.ScheduleSets[type];
    set.TimeUnits = 1;
    set.Schedules[2].ScheduleFrequency = 3;
    set.Schedules[2].ScheduleProbability = 1;
    set.Schedules[2].FollowOnInterval[2] = 10;
    set.Schedules[2].FollowOnInterval[3] = 20;
    agx::FirstApplicationWeekTable& w = m.st.Scenario.WeekTables[type];
    w.WeekRowCount = 3;
    w.ThruWeek = {0, 13, 17, 30};
    w.WeekCumulativeProbability = {0, 0, 1, 1};
  }
  m.main.mnuAppScenSA_Click();
  FakeScheduleEditor& e = m.svc.model2;
  ASSERT_TRUE(e.shown);
  EXPECT_TRUE(e.values[ApCtl::optDays]);
  EXPECT_EQ(e.cell(3, 2), "100");
  EXPECT_EQ(e.cell(3, 3), "3");
  EXPECT_EQ(e.cell(3, 4), "10");
  EXPECT_EQ(e.cell(3, 5), "20");
  EXPECT_EQ(e.cell(3, 6), "");
  EXPECT_FALSE(e.values[ApCtl::chkWeekProbSame]);
  EXPECT_EQ(e.weekCell(2, 0), "13");
  EXPECT_EQ(e.weekCell(3, 1), "100");
  EXPECT_EQ(e.weekCell(4, 0), "30");  // SA shows every row
  EXPECT_EQ(e.weekCurrent, std::make_pair(2, 0));
  EXPECT_EQ(e.texts[ApCtl::lblProforSelf], "Self-application schedules");

  e.shown = false;
  m.main.mnuAppScenPA_Click();
  EXPECT_EQ(e.weekCell(3, 1), "100");
  EXPECT_EQ(e.weekCell(4, 0), "");  // PA stops after its 100 % row

  // Without week rows the box for equal week probabilities is ticked and the controls of the week
  // table are hidden.
  m.st.Scenario.WeekTables[agx::kPA].WeekRowCount = 0;
  e.shown = false;
  m.main.mnuAppScenPA_Click();
  EXPECT_TRUE(e.values[ApCtl::chkWeekProbSame]);
  for (ApCtl c : {ApCtl::lblProbInitAp, ApCtl::lblProbInitAp2, ApCtl::grdWeekProb, ApCtl::txtEdit2, ApCtl::cmdCalendar})
    EXPECT_FALSE(e.visibles[c]);
}

// Both types use model 1 and so share one editor. The clear count and the cell from slot 1 show
// whether the first filling is still there: after No nothing has changed, neither the grid nor the
// target type; after Yes the grids have been emptied exactly once more and the editor belongs to
// PA.
TEST(MainSchedules, ACommandWhoseEditorIsShownAsksItsCancelQuestionFirst) {
  Main m;
  nameFile(m);
  fillValidHeader(m);
  m.st.Scenario.ScheduleSets[agx::kSA].Schedules[1] = {4, 1, "", {}};
  m.main.mnuAppScenSA_Click();
  FakeScheduleEditor& e = m.svc.model1;
  ASSERT_TRUE(e.shown);
  ASSERT_EQ(e.clears, 1);

  m.ui.clearCalls();
  m.ui.answerMessage(Answer::No);
  m.main.mnuAppScenPA_Click();
  ASSERT_EQ(m.ui.messages().size(), 1u);
  EXPECT_EQ(m.ui.lastMessage()->text,
            "When you cancel this form, all information added since this form was displayed will be lost. Do you "
            "want to cancel?");
  EXPECT_EQ(m.ui.lastMessage()->buttons, plat::Buttons::YesNo);
  EXPECT_EQ(e.clears, 1);
  EXPECT_EQ(e.cell(2, 2), "4");
  EXPECT_EQ(m.st.Session.ScheduleTargetSA, 1);
  EXPECT_EQ(m.st.Session.ScheduleEditorType[1], agx::kSA);

  m.ui.answerMessage(Answer::Yes);
  m.main.mnuAppScenPA_Click();
  EXPECT_EQ(e.clears, 2);
  EXPECT_EQ(m.st.Session.ScheduleTargetPA, 1);
  EXPECT_EQ(m.st.Session.ScheduleEditorType[1], agx::kPA);

  // Exit asks the shown editor first; No keeps the program running.
  m.ui.answerMessage(Answer::No);
  EXPECT_FALSE(m.main.mnuExit_Click());
  EXPECT_FALSE(m.svc.ended);
}

TEST(MainSchedules, TheDayTotalIsRoundedAfterEveryAddition) {
  // Rounding at each step loses the fractions: 14.3 gives 14, then 28.3 gives 28, and so on up to
  // 98, though the plain sum is 100.1.
  EXPECT_EQ(skedit10::RunningDayTotal({"14.3", "14.3", "14.3", "14.3", "14.3", "14.3", "14.3"}), 98);
  EXPECT_EQ(skedit10::RunningDayTotal({"50", "", "", "", "", "", "50"}), 100);
  // Halves go to the even number: 0.5 becomes 0, adding 1 gives 1, and 1.5 becomes 2. Empty boxes
  // add nothing.
  EXPECT_EQ(skedit10::RunningDayTotal({"0.5", "1", "0.5", "", "", "", ""}), 2);  // 0, 1, 2
  // A total too large for a 16-bit signed integer is held at its maximum of 32767 instead of
  // overflowing.
  EXPECT_EQ(skedit10::RunningDayTotal({"1e9", "", "", "", "", "", ""}), 32767);
}

}  // namespace
