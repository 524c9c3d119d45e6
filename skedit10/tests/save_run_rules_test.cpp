// The save writes no scenario file that an analysis refuses: what the file would hold is read
// back as a run reads it and held to the run's rules (a file opened as someone else wrote it
// carries its values to the save untouched, a route without a library name among them), and a
// schedule served by two residue scenarios of a route is named with its route and both
// scenarios.  A schedule of 0 % needs no residue
// scenario: a run never draws it, even where the probabilities fall just short of 1.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "skedit10/core/main_window.h"
#include "skedit10/core/schedule_checks.h"
#include "skedit10/tests/main_fixture.h"

namespace {

using skedit10test::completeScenario;
using skedit10test::Main;

const std::string kBr = "\r\n";
const std::string kRunRefuses =
    kBr + kBr + "An analysis (Tolvane) refuses a scenario file that holds this." + kBr + kBr +
    "Can't save until it is corrected.";

// completeScenario() with a second, dermal route like its inhalation route, and a second
// self-application schedule (every 8 weeks, 0 %).
agx::AgxScenario twoRoutes() {
  agx::AgxScenario sc = completeScenario();
  sc.RouteIncluded[2] = 1;
  sc.Routes[2] = sc.Routes[1];
  sc.ScheduleSets[agx::kSA].Schedules[2].ScheduleFrequency = 8;
  sc.ScheduleSets[agx::kSA].ScheduleCount = 2;
  return sc;
}

agx::ResidueScenario& scenario(agx::AgxScenario& sc, int route, int s) { return sc.Routes[route].ResidueScenarios[s]; }

// Opens the scenario written as a file of the folder, then Save (or Exit, answering Yes to
// its question): the messages of the save, and whether the file is as it was.
struct SaveCase {
  const char* name;
  std::function<void(agx::AgxScenario&)> change;
  std::string refusal;  // the first paragraph of the message
};

// completeScenario()'s case written as a file of the folder (twoRoutes() changed by the
// case) and opened; then Save, or Exit answering Yes to its question.  The file as it was
// written.
std::string openAndSave(Main& m, const SaveCase& c, bool exit = false) {
  agx::AgxScenario sc = twoRoutes();
  c.change(sc);
  const std::string file = m.writeScenario(sc);
  const std::string before = m.dir.read("lawn.agx");
  m.open(file);
  m.ui.clearCalls();
  if (exit) {
    m.ui.answerMessage(plat::Answer::Yes);
    EXPECT_FALSE(m.main.mnuExit_Click());
    EXPECT_FALSE(m.svc.ended);
  } else {
    m.main.mnuSave_Click();
  }
  return before;
}

// The dermal route's residue scenario by days through the days given (an index each).
std::function<void(agx::AgxScenario&)> dermalByDays(std::vector<int> days) {
  return [days](agx::AgxScenario& sc) {
    agx::ResidueScenario& rs = scenario(sc, 2, 1);
    rs.ScenarioType = agx::kTypeResidueIndices;
    rs.DayEntryCount = static_cast<int>(days.size());
    for (std::size_t j = 0; j < days.size(); ++j) {
      rs.ThruDay[j + 1] = days[j];
      rs.ResidueIndex[j + 1] = 1;
    }
  };
}

// The professional application schedule with the follow-on intervals given (in weeks).
std::function<void(agx::AgxScenario&)> professionalFollowOns(std::vector<int> intervals) {
  return [intervals](agx::AgxScenario& sc) {
    agx::ApplicationSchedule& a = sc.ScheduleSets[agx::kPA].Schedules[1];
    a.ScheduleFrequency = static_cast<int>(intervals.size()) + 1;
    for (std::size_t j = 0; j < intervals.size(); ++j) a.FollowOnInterval[j + 2] = intervals[j];
  };
}

TEST(SaveRunRules, ASaveRefusesWhatAnAnalysisRefusesAndWritesNothing) {
  const SaveCase cases[] = {
      {"a schedule probability below 0",
       [](agx::AgxScenario& sc) {
         sc.ScheduleSets[agx::kSA].Schedules[1].ScheduleProbability = 1.5f;
         sc.ScheduleSets[agx::kSA].Schedules[2].ScheduleProbability = -.5f;
       },
       "The scenario holds the negative value -.5 as the probability of self-application schedule 2, where only "
       "probabilities of 0 or more can stand."},
      {"a day-of-week probability below 0",
       [](agx::AgxScenario& sc) { sc.ScheduleSets[agx::kSA].DayOfWeekProbability = {0, -.1f, 1.1f, 0, 0, 0, 0, 0}; },
       "The scenario holds the negative value -.1 as the self-application probability of Sunday, where only "
       "probabilities of 0 or more can stand."},
      {"a cumulative first-week probability below 0",
       [](agx::AgxScenario& sc) {
         agx::FirstApplicationWeekTable& t = sc.WeekTables[agx::kPA];
         t.WeekRowCount = 2;
         t.ThruWeek[1] = 10;
         t.ThruWeek[2] = 26;
         t.WeekCumulativeProbability[1] = -.2f;
         t.WeekCumulativeProbability[2] = 1;
       },
       "The scenario holds the negative value -.2 as the cumulative probability of row 1 of the "
       "professional-application first-application week table, where only probabilities of 0 or more can stand."},
      {"a schedule no draw reaches",
       [](agx::AgxScenario& sc) { sc.ScheduleSets[agx::kSA].Schedules[2].ScheduleProbability = .5f; },
       "In the scenario, self-application schedules, schedule 2 with the probability .5 after a cumulative "
       "probability of 1: Every schedule with a probability above 0 must be one a run can draw: a run draws among "
       "the schedules up to the one given last and takes the first whose cumulative probability is above its draw, "
       "which is below 1."},
      {"no schedule with a probability, the last one served by none",
       [](agx::AgxScenario& sc) {
         sc.ScheduleSets[agx::kSA].Schedules[1].ScheduleProbability = 0;
         agx::ResidueScenario& rs = scenario(sc, 2, 1);
         rs.SaSchedules[1] = 1;
       },
       "In the scenario, route 2 (Dermal), the self-application schedule 2, the last one given, with the probability "
       "0 (no schedule of the set has a probability above 0: every draw takes the last one given): With route Dermal "
       "the following Self-Application Schedules do not have assigned Residue Assignment Scenarios:  2. A run that "
       "draws such a schedule finds no residue scenario for it and stops."},
      {"a weekday no draw reaches",
       [](agx::AgxScenario& sc) { sc.ScheduleSets[agx::kSA].DayOfWeekProbability = {0, .6f, .4f, .00005f, 0, 0, 0, 0}; },
       "In the scenario, self-application schedules, Tuesday with the probability 5E-05 after a cumulative "
       "probability of 1 (the day-of-week probabilities .6 .4 5E-05 0 0 0 0): Every day of the week with a "
       "probability above 0 must be one a run can draw: a run takes the first day whose cumulative probability is "
       "above its draw, which is below 1."},
      {"seasonal intervals in a unit a run does not read",
       [](agx::AgxScenario& sc) { sc.ScheduleSets[agx::kPA].TimeUnits = 3; },
       "In the scenario, professional-application schedules, schedule model 2 with the time unit 3: The follow-on "
       "intervals of a schedule set are counted in days (time unit 1) or in weeks (2): a run takes those of any "
       "other unit as days, where the scenario editor shows them as weeks."},
      {"a follow-on interval below 0", professionalFollowOns({4, -2}),
       "In the scenario, professional-application schedules, schedule 1 with 3 applications and the follow-on "
       "intervals 4 -2 (weeks): A follow-on interval is 0 or more: a run places each application its interval after "
       "the one before it and takes the dates of a schedule as rising."},
      {"follow-on intervals beyond the year", professionalFollowOns({30, 30}),
       "In the scenario, professional-application schedules, schedule 1 with 3 applications and the follow-on "
       "intervals 30 30 (weeks): The follow-on intervals of a schedule add up to at most 52 weeks: a run moves an "
       "application beyond the year's end into the year once only."},
      {"first-application weeks that do not rise",
       [](agx::AgxScenario& sc) {
         agx::FirstApplicationWeekTable& t = sc.WeekTables[agx::kPA];
         t.WeekRowCount = 2;
         t.ThruWeek[1] = t.ThruWeek[2] = 26;
         t.WeekCumulativeProbability[1] = .5f;
         t.WeekCumulativeProbability[2] = 1;
       },
       "In the scenario, professional-application schedules, row 2 (week 26, cumulative probability 1) of the "
       "first-application week table: The weeks of a first-application week table rise from row to row from week 1 "
       "on: a run spreads the probability of a row over the weeks after the row before it."},
      {"contact periods out of order",
       [](agx::AgxScenario& sc) {
         agx::ContactAssignmentSet& c = sc.Routes[2].ContactSets[1];
         c.PeriodCount = 2;
         c.PeriodThruWeek[1] = 30;
         c.PeriodThruWeek[2] = 10;
         c.ContactIndex[1][2] = c.ContactIndex[6][2] = 1;
       },
       "In the scenario, route 2 (Dermal), the contact periods through the weeks 30 10: The contact periods of a "
       "route run through rising weeks from week 1, and only the last one reaches week 52: a run takes for each day "
       "the first period that runs through its week (the last period after week 51) and gives no contact after the "
       "last period, so a period out of order is used on days that are not its own, or never."},
      {"every schedule after a number",
       [](agx::AgxScenario& sc) {
         agx::ResidueScenario& rs = scenario(sc, 1, 1);
         rs.SaScheduleCount = 2;
         rs.SaSchedules[1] = 1;
         rs.SaSchedules[2] = -1;
       },
       "In the scenario, route 1 (Inhalation), residue scenario 1, the self-application schedule list 1 -1: The "
       "entry -1 (every schedule) stands first in a schedule list: a run looks for it there only, and elsewhere it "
       "serves no schedule."},
      {"a persistence beyond a year", [](agx::AgxScenario& sc) { scenario(sc, 2, 1).MaxPersistenceDays = 400; },
       "In the scenario, route 2 (Dermal), residue scenario 1, the maximum residue persistence 400: The maximum "
       "residue persistence is at most 365 days: a run carries the applications of the previous year into the year, "
       "not those of earlier years."},
      {"through days that do not rise", dermalByDays({0, 14, 7}),
       "In the scenario, route 2 (Dermal), residue scenario 1, the through days 0 14 7: The through days of a residue "
       "scenario start at 0 or later and each is above the one before it: a run takes the columns in turn as the "
       "days pass, so a column out of order is used on days that are not its own, or never."},
      {"residue indices by days without a day column", dermalByDays({}),
       "In the scenario, route 2 (Dermal), residue scenario 1, residue indices by days without a day column: an "
       "analysis finds no residue index for any day of it."},
      {"a hand-to-mouth percentage below 0", [](agx::AgxScenario& sc) { sc.HandToMouth[6].HtmPercent = -5; },
       "The scenario holds the negative value -5 as the hand-to-mouth percentage of population 6, where only "
       "percentages of 0 or more can stand."},
      {"a residue record below 0", [](agx::AgxScenario& sc) { scenario(sc, 2, 1).ResidueIndex[1] = -3; },
       "In the scenario, route 2 (Dermal), the residue record -3: a record number is 0 (no record) or the number of a "
       "record of the route's residue library, which numbers its records from 1."},
      {"a hand-to-mouth contact record below 0", [](agx::AgxScenario& sc) { sc.HandToMouth[1].HtmContactIndex = -2; },
       "In the scenario, route 2 (Dermal), the hand-to-mouth contact record -2: a record number is 0 (no record) or "
       "the number of a record of the route's contact library, which numbers its records from 1."},
      {"a route whose contact library has no name", [](agx::AgxScenario& sc) { sc.Routes[2].ContactLibraryPath.clear(); },
       "In the scenario, route 2 (Dermal), the contact function library has no file name: an analysis loads the "
       "route's contact library by that name. Use the 'Exposure Scenarios' menu item to load one for the route."},
      {"a route whose residue library name is blank", [](agx::AgxScenario& sc) { sc.Routes[1].ResidueLibraryPath = "  "; },
       "In the scenario, route 1 (Inhalation), the residue function library has no file name: an analysis loads the "
       "route's residue library by that name. Use the 'Exposure Scenarios' menu item to load one for the route."},
  };
  for (const SaveCase& c : cases) {
    for (bool exit : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (exit ? ", Exit" : ", Save"));
      Main m;
      const std::string before = openAndSave(m, c, exit);
      ASSERT_NE(m.ui.lastMessage(), nullptr);
      EXPECT_EQ(m.ui.lastMessage()->text, c.refusal + kRunRefuses);
      EXPECT_EQ(m.ui.lastMessage()->title, "Warning");
      EXPECT_EQ(m.ui.lastMessage()->icon, plat::Icon::Exclamation);
      EXPECT_EQ(m.dir.read("lawn.agx"), before);
      EXPECT_EQ(m.st.Session.FileSaved, 0);
    }
  }
}

// The route screen warns when a box is ticked beside a scenario that serves every schedule of
// its type, and leaves the box ticked: the save names the schedule, its route and both
// scenarios before anything is written.  So does a file that lists a schedule twice.
TEST(SaveRunRules, AScheduleServedTwiceIsNamedAndNothingIsWritten) {
  const std::string tail = kBr + kBr +
                           "Use the 'Exposure Scenarios' menu item to assign each application schedule to one residue "
                           "scenario only." +
                           kBr + kBr + "Can't save until no application schedule has two residue scenarios.";
  const SaveCase cases[] = {
      {"every self-application schedule and one more",
       [](agx::AgxScenario& sc) {
         sc.Routes[2].ResidueScenarioCount = 2;
         agx::ResidueScenario& second = scenario(sc, 2, 2) = scenario(sc, 2, 1);
         second.SaSchedules[1] = 2;
         second.PaScheduleCount = 0;
         second.PaSchedules[1] = 0;
       },
       "With route Dermal the Self-Application Schedule #2 is assigned to two Residue Assignment Scenarios, #1 (all "
       "Self-Application Schedules) and #2: an analysis takes scenario #1 for it and never scenario #2."},
      {"a professional schedule listed by two scenarios",
       [](agx::AgxScenario& sc) {
         agx::ResidueScenario& first = scenario(sc, 1, 1);
         first.PaSchedules[1] = 1;
         sc.Routes[1].ResidueScenarioCount = 2;
         agx::ResidueScenario& second = scenario(sc, 1, 2) = first;
         second.SaScheduleCount = 0;
         second.SaSchedules[1] = 0;
       },
       "With route Inhalation the Professional Application Schedule #1 is assigned to two Residue Assignment "
       "Scenarios, #1 and #2: an analysis takes scenario #1 for it and never scenario #2."},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Main m;
    const std::string before = openAndSave(m, c);
    ASSERT_EQ(m.ui.messages().size(), 1u);
    EXPECT_EQ(m.ui.lastMessage()->text, c.refusal + tail);
    EXPECT_EQ(m.ui.lastMessage()->title, "Warning");
    EXPECT_EQ(m.ui.lastMessage()->icon, plat::Icon::Exclamation);
    EXPECT_EQ(m.dir.read("lawn.agx"), before);
  }
  // A set a save does not write (no self-application) is not looked at.
  Main m;
  openAndSave(m, {"no self-application", [&](agx::AgxScenario& sc) {
                    cases[0].change(sc);
                    sc.SelfApplicationProbability = 0;
                  }, ""});
  EXPECT_EQ(m.ui.lastMessage()->text, "File " + m.dir.file("lawn.agx") + " has been saved.");
}

// An age group included, or an applicator, without its indices on a route (the route screen
// stores no index of 0 for them; a file opened as someone else wrote it, or a header changed
// after the route was stored, may hold one): an analysis reads it as no contact, or no
// residue, for them.  The save names the route, the age group or the applicator and the
// contact period or residue scenario, and writes nothing.  Where there is no applicator (no
// self-application, or no adults) its indices are not looked at.
TEST(SaveRunRules, AnAgeGroupOrApplicatorWithoutItsIndicesIsNamedAndNothingIsWritten) {
  const std::string tail = kBr + kBr +
                           "Use the 'Exposure Scenarios' menu item to assign the contact indices of every age group "
                           "included, and of the applicator, and the applicator residue index of every residue "
                           "scenario." +
                           kBr + kBr + "Can't save until every age group included, and the applicator, has its indices.";
  const std::string reads = " An analysis reads an index of 0 as no contact, or no residue, for it.";
  struct Case {
    const char* name;
    std::function<void(agx::AgxScenario&)> change;
    std::function<void(Main&)> header;  // after Open
    std::string refusal;                // empty: saved
  };
  const auto none = [](Main&) {};
  const Case cases[] = {
      {"an age group ticked after the routes were stored", [](agx::AgxScenario&) {},
       [](Main& m) {
         m.view.setValue(skedit10::popBox(1), true);
         m.main.chkPop_Click(1);
       },
       "With route Inhalation the age group Child 1-3 has no contact index in contact period 1."},
      {"the applicator's contact index of a weekend",
       [](agx::AgxScenario& sc) {
         sc.Routes[2].WeekendSplit = 1;
         sc.Routes[2].ContactSets[2] = sc.Routes[2].ContactSets[1];
         sc.Routes[2].ContactSets[2].ApplicatorContactIndex[1] = 0;
       },
       none, "With route Dermal the applicator has no contact index in contact period 1 of the weekends."},
      {"an applicator residue index", [](agx::AgxScenario& sc) { scenario(sc, 2, 1).ApplicatorResidueIndex = 0; }, none,
       "With route Dermal residue scenario #1 has no applicator residue index."},
      {"no applicator without self-application",
       [](agx::AgxScenario& sc) {
         sc.SelfApplicationProbability = 0;
         scenario(sc, 2, 1).ApplicatorResidueIndex = 0;
         sc.Routes[1].ContactSets[1].ApplicatorContactIndex[1] = 0;
       },
       none, ""},
      {"no applicator without adults",
       [](agx::AgxScenario& sc) {
         sc.PopulationIncluded[6] = 0;
         scenario(sc, 2, 1).ApplicatorResidueIndex = 0;
       },
       none, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Main m;
    agx::AgxScenario sc = twoRoutes();
    c.change(sc);
    const std::string file = m.writeScenario(sc);
    const std::string before = m.dir.read("lawn.agx");
    m.open(file);
    c.header(m);
    m.ui.clearCalls();
    m.main.mnuSave_Click();
    ASSERT_NE(m.ui.lastMessage(), nullptr);
    if (c.refusal.empty()) {
      EXPECT_EQ(m.ui.lastMessage()->text, "File " + file + " has been saved.");
      continue;
    }
    ASSERT_EQ(m.ui.messages().size(), 1u) << m.ui.lastMessage()->text;
    EXPECT_EQ(m.ui.lastMessage()->text, c.refusal + reads + tail);
    EXPECT_EQ(m.ui.lastMessage()->title, "Warning");
    EXPECT_EQ(m.ui.lastMessage()->icon, plat::Icon::Exclamation);
    EXPECT_EQ(m.dir.read("lawn.agx"), before);
    EXPECT_EQ(m.st.Session.FileSaved, 0);
  }
}

// Schedules of .96, .03, .01 and a fourth of 0 % that no residue scenario serves, stored by
// the regular schedules editor's Return: the probabilities add up to just under 1 in single
// precision, the rest goes to the third schedule, and the file is saved.
TEST(SaveRunRules, AScheduleOfZeroPercentNeedsNoResidueScenario) {
  Main m;
  agx::AgxScenario sc = twoRoutes();
  for (int route : {1, 2}) {
    agx::ResidueScenario& rs = scenario(sc, route, 1);
    rs.SaScheduleCount = 3;
    rs.SaSchedules = {0, 1, 2, 3};
  }
  m.open(m.writeScenario(sc));
  skedit10::GridTexts grid = skedit10::EmptyGridTexts(22, 4);
  const char* rows[][3] = {{"", "2", "96"}, {"", "4", "3"}, {"", "8", "1"}, {"", "13", "0"}};
  for (int k = 0; k < 4; ++k)
    for (int col = 1; col <= 3; ++col) grid[static_cast<std::size_t>(k + 2)][static_cast<std::size_t>(col)] = rows[k][col - 1];
  skedit10::ScheduleEditorInput in;
  in.days = {"", "20", "20", "20", "20", "20", ""};
  skedit10::CheckFocus focus;
  ASSERT_TRUE(skedit10::ReturnModel1(in, grid, m.st.Scenario.ScheduleSets[agx::kSA], m.ui, focus));
  const agx::ApplicationScheduleSet& set = m.st.Scenario.ScheduleSets[agx::kSA];
  ASSERT_EQ(set.Schedules[1].ScheduleProbability + set.Schedules[2].ScheduleProbability +
                set.Schedules[3].ScheduleProbability,
            0.99999994f);
  m.ui.clearCalls();
  m.main.mnuSave_Click();
  ASSERT_EQ(m.ui.messages().size(), 1u);
  EXPECT_EQ(m.ui.lastMessage()->text, "File " + m.dir.file("lawn.agx") + " has been saved.");
  EXPECT_NE(m.dir.read("lawn.agx").find(" 4  13  0  0 \r\n"), std::string::npos);
}

}  // namespace
