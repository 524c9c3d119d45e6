// The main window's schedule commands (the schedule editors filled from the scenario) and
// the save-time checks of the schedules and applications.
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/core/agx/rules.h"
#include "common/core/agx/run_rules.h"
#include "common/core/agx/walk.h"
#include "common/core/agx/writer.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "skedit10/core/agx_file.h"
#include "skedit10/core/main_window.h"
#include "skedit10/core/schedule_weekday.h"

namespace skedit10 {

// ---------------------------------------------------------------- schedule commands

int RunningDayTotal(const std::array<std::string, 7>& boxes) {
  // The total is rounded to a whole number after each box, not once at the end, so fractions can
  // vanish on the way: two boxes of 2.5 give 2, then 4.5 rounded to 4, not 5. The limits are those
  // of a 16-bit integer and also apply at each step, so after 40000 has been held to 32767 a box
  // of -10 gives 32757.
  long long total = 0;
  for (const std::string& b : boxes)
    total = std::clamp<long long>(plat::roundHalfEven(static_cast<double>(total) + plat::val(b)), -32768, 32767);
  return static_cast<int>(total);
}

// Asks only: the caller clears or closes the editor when this returns true. An answer other than
// Yes counts as staying.
bool AskScheduleEditorCancel(plat::Ui& ui) {
  return ui.msg("When you cancel this form, all information added since this form was displayed will be lost. Do "
                "you want to cancel?",
                "Warning", plat::Buttons::YesNo) == plat::Answer::Yes;
}

void MainWindow::mnuAppScenSA_Click() { scheduleCommand(agx::kSA); }
void MainWindow::mnuAppScenPA_Click() { scheduleCommand(agx::kPA); }
void MainWindow::mnuScheds_Opening() { fileNamed(); }

// Both schedule menu items come through here. The header is stored first, because the probability
// tests and the fill steps read the scenario and not the boxes. The editor's leave question comes
// before the session fields are set, so a user who keeps the editor open leaves the schedule
// targets as they were, though the header has been stored by then.
void MainWindow::scheduleCommand(int type) {
  EditorSession& s = st_.Session;
  if (!fileNamed()) return;
  int err = 0;
  readmain(0, err);
  if (err != 0) return;
  // A side with no probability gets no schedules. The focus goes to the box whose value has to
  // change before the command can go on.
  if (type == agx::kSA && st_.Scenario.SelfApplicationProbability == 0) {
    ui_.msg("Can't set up Self-Application Schedules while probability of self-application is set to 0.",
            "Warning!");
    view_.setFocus(Ctl::txtPrSA);
    return;
  }
  if (type == agx::kPA && st_.Scenario.professionalProbability() == 0) {
    ui_.msg("Can't set up Prof-Application treatment Schedules while probability of prof-application is set to 0.",
            "Warning!");
    view_.setFocus(Ctl::txtPrPA);
    return;
  }
  // Model 2 is taken whenever the option for model 1 is not selected; the second option is not
  // read.
  const int model = view_.value(type == agx::kSA ? Ctl::optSAModel1 : Ctl::optPAModel1) ? 1 : 2;
  ScheduleEditorView* editor = svc_.scheduleEditor(model, true);
  // Refilling a shown editor drops what it holds: its own cancel question first.
  if (editor && editor->isShown() && !editor->confirmLeave(ui_)) return;
  // Exactly one of the two targets is 1 after this. They are set, and the change is noted, even
  // when no editor was handed back.
  s.ScheduleTargetSA = type == agx::kSA ? 1 : 0;
  s.ScheduleTargetPA = type == agx::kPA ? 1 : 0;
  s.scenarioChanged();
  if (!editor) return;
  // One editor window per model serves both self and professional application, so the type being
  // edited is kept under the model's number.
  s.ScheduleEditorType[model] = type;
  // The fill steps write only the slots in use, so rows left from the previous type or scenario
  // would stay in the grid without this.
  editor->clearGrids();
  if (model == 1)
    fillModel1(*editor, type);
  else
    fillModel2(*editor, type);
}

// Slot k goes to grid row k + 1, with the name, the frequency and the percentage in columns 1 to
// 3. A slot 3 with frequency 4 and probability 0.25 puts 4 and 25 into row 4.
void MainWindow::fillModel1(ScheduleEditorView& e, int type) {
  const agx::ApplicationScheduleSet& set = st_.Scenario.ScheduleSets[type];
  e.setText(ApCtl::lblFileName2, SplitPathLabels(st_.Session.ScenarioPath).name);
  e.setText(ApCtl::lblTreatName2, st_.Scenario.TreatmentName);
  e.setValue(ApCtl::chkRandomWeek, SameWeekdayBoxTicked(set.SameWeekday, false));
  // The boxes count from 0 and the stored days from 1. The scenario holds fractions and the editor
  // shows percentages, so 0.25 appears as 25.
  for (int d = 0; d < 7; ++d) e.setText(dayBox(d), plat::strForm(set.DayOfWeekProbability[d + 1] * 100.0f));
  float total = 0;
  for (int k = 1; k <= agx::kScheduleSlots; ++k) {
    const agx::ApplicationSchedule& slot = set.Schedules[k];
    // A frequency of 0 marks an unused slot. Its row stays blank, later slots do not move up, and
    // its probability is left out of the total.
    if (slot.ScheduleFrequency == 0) continue;
    e.setCell(ApGrid::Schedules, k + 1, 1, slot.ScheduleName);
    e.setCell(ApGrid::Schedules, k + 1, 2, plat::plainForm(slot.ScheduleFrequency));
    e.setCell(ApGrid::Schedules, k + 1, 3, plat::plainForm(slot.ScheduleProbability * 100.0f));
    total += slot.ScheduleProbability * 100.0f;
  }
  e.setText(ApCtl::lblProbTotal2, plat::strForm(total));
  if (type == agx::kPA) e.setCurrentCell(ApGrid::Schedules, 2, 1, false);
  e.show();
  e.setText(ApCtl::lblProforSelf,
            type == agx::kSA ? "Self-application Schedules" : "Professional-Application Schedules");
}

// Columns 2 and 3 are the other way round from model 1: the percentage comes first, then the
// frequency. Code that copies rows between the two editors must swap them.
void MainWindow::fillModel2(ScheduleEditorView& e, int type) {
  const agx::ApplicationScheduleSet& set = st_.Scenario.ScheduleSets[type];
  const agx::FirstApplicationWeekTable& weeks = st_.Scenario.WeekTables[type];
  e.setText(ApCtl::lblFileName2, SplitPathLabels(st_.Session.ScenarioPath).name);
  e.setText(ApCtl::lblTreatName2, st_.Scenario.TreatmentName);
  // A time unit of 1 means days; any other value selects weeks.
  e.setValue(set.TimeUnits == 1 ? ApCtl::optDays : ApCtl::optWeeks, true);
  e.setValue(ApCtl::chkRandomWeek, SameWeekdayBoxTicked(set.SameWeekday, set.TimeUnits == 1));
  for (int d = 0; d < 7; ++d) e.setText(dayBox(d), plat::strForm(set.DayOfWeekProbability[d + 1] * 100.0f));
  float total = 0;
  for (int k = 1; k <= agx::kScheduleSlots; ++k) {
    const agx::ApplicationSchedule& slot = set.Schedules[k];
    if (slot.ScheduleFrequency == 0) continue;
    e.setCell(ApGrid::Schedules, k + 1, 1, slot.ScheduleName);
    e.setCell(ApGrid::Schedules, k + 1, 2, plat::plainForm(slot.ScheduleProbability * 100.0f));
    e.setCell(ApGrid::Schedules, k + 1, 3, plat::plainForm(slot.ScheduleFrequency));
    // The first application has no interval before it, so the intervals start at j = 2, in column
    // 4. A frequency of 3 fills columns 4 and 5, and a frequency of 1 fills none. The upper limit
    // keeps a large frequency from reading past the interval array.
    for (int j = 2; j <= std::min(slot.ScheduleFrequency, agx::kMaxApplications); ++j)
      e.setCell(ApGrid::Schedules, k + 1, j + 2, plat::plainForm(slot.FollowOnInterval[j]));
    total += slot.ScheduleProbability * 100.0f;
  }
  e.setText(ApCtl::lblProbTotal2, plat::strForm(total));
  // A row count of 0 means there is no week table: the box for equal weeks is ticked and the
  // controls of the table are hidden. The count serves only as this switch, since the loop goes
  // over all the rows.
  if (weeks.WeekRowCount != 0) {
    e.setValue(ApCtl::chkWeekProbSame, false);
    for (int w = 1; w <= agx::kMaxWeekRows; ++w) {
      // An unused week row is skipped but keeps its place, as row w always goes to grid row w + 1.
      if (weeks.ThruWeek[w] == 0) continue;
      e.setCell(ApGrid::Weeks, w + 1, 0, plat::plainForm(weeks.ThruWeek[w]));
      e.setCell(ApGrid::Weeks, w + 1, 1, plat::plainForm(weeks.WeekCumulativeProbability[w] * 100.0f));
      // Professional application's table ends at its 100 % row.
      if (type == agx::kPA && weeks.WeekCumulativeProbability[w] == 1.0f) break;
    }
    e.setCurrentCell(ApGrid::Weeks, 2, 0, true);
  } else {
    e.setValue(ApCtl::chkWeekProbSame, true);
    for (ApCtl c : {ApCtl::lblProbInitAp, ApCtl::lblProbInitAp2, ApCtl::grdWeekProb, ApCtl::txtEdit2,
                    ApCtl::cmdCalendar})
      e.setVisible(c, false);
  }
  e.show();
  e.setText(ApCtl::lblProforSelf,
            type == agx::kSA ? "Self-application schedules" : "Professional-Application Schedules");
}

// ---------------------------------------------------------------- save-time checks

bool MainWindow::checkscheduleuse() {
  const agx::AgxScenario& sc = st_.Scenario;
  const std::string& br = st_.Session.LineBreak;
  // The sets a save writes: an analysis reads their schedules.
  const agx::RunSides written = agx::SidesARunReads(sc);
  for (int r = 1; r <= agx::kRouteCount; ++r) {
    if (sc.RouteIncluded[r] == 0) continue;
    const agx::RouteExposure& route = sc.Routes[r];
    // Lists the slots that have a probability above 0 but no residue scenario on this route, each
    // number with a space before it: slots 2 and 5 give " 2 5". An empty result means that each
    // such slot is served.
    auto unserved = [&](int set) {
      std::string list;
      for (int i = 1; i <= agx::kScheduleSlots; ++i)
        if (sc.ScheduleSets[set].Schedules[i].ScheduleProbability > 0 && agx::ServingScenarios(route, set, i).first == 0)
          list += " " + std::to_string(i);
      return list;
    };
    const std::string saList = unserved(agx::kSA), paList = unserved(agx::kPA);
    const std::string& name = st_.Session.RouteNames[r];
    std::string text;
    if (!saList.empty()) text = agx::UnservedSchedulesStatement(agx::kSA, name, saList);
    if (!paList.empty()) text += br + agx::UnservedSchedulesStatement(agx::kPA, name, paList);
    // The first route with a gap stops the check, with its self and professional lists in one
    // message. Gaps on later routes come up only at the next try.
    if (text.empty()) continue;
    ui_.msg(text + br + br +
                "Use the 'Application Schedules' menu item above to view assigned Self-Application and "
                "Professional-Application schedules." +
                br + br +
                "Use the 'Exposure Scenarios' menu item to g_Assign the residue scenarios to the appropriate "
                "application schedules." +
                br + br + "Can't save until all application schedules have assigned residue scenarios.",
            "Warning", plat::Buttons::OK, plat::Icon::Exclamation);
    return false;
  }
  // A schedule served by two residue scenarios of a route (the route screen warns when a box
  // is ticked beside a scenario that serves every schedule, and leaves it ticked): an
  // analysis would take the first and never the other.
  for (int r = 1; r <= agx::kRouteCount; ++r) {
    if (sc.RouteIncluded[r] == 0) continue;
    for (int set : {agx::kSA, agx::kPA}) {
      if (!written.schedules[set]) continue;
      for (int i = 1; i <= agx::kScheduleSlots; ++i) {
        // This pass goes by frequency, not probability, so a slot that is in use with probability
        // 0 is still held to one residue scenario per route.
        if (sc.ScheduleSets[set].Schedules[i].ScheduleFrequency == 0) continue;
        const agx::ScheduleService use = agx::ServingScenarios(sc.Routes[r], set, i);
        // A second scenario number of 0 means that at most one scenario serves the slot.
        if (use.second == 0) continue;
        ui_.msg(agx::ServedTwiceStatement(set, st_.Session.RouteNames[r], i, use) + br + br +
                    "Use the 'Exposure Scenarios' menu item to assign each application schedule to one residue "
                    "scenario only." +
                    br + br + "Can't save until no application schedule has two residue scenarios.",
                "Warning", plat::Buttons::OK, plat::Icon::Exclamation);
        return false;
      }
    }
  }
  return true;
}

namespace {

// What an analysis would refuse in the file a save writes of the scenario: the text
// written, read back as a run reads it and held to the run's rules; empty when nothing.
// A scenario the writer cannot carry is left to the writer's own refusal.
std::string RunRefusalOfSave(const agx::AgxScenario& sc, const EditorSession& s) {
  // Going through the text means the rules are applied to the values as the file would hold them,
  // not as they stand in memory.
  const std::string text =
      agx::scenarioText(sc, {s.VersionText, plat::withSeparator(s.WorkingFolder), agx::stampNow()});
  if (text.empty()) return "";
  agx::Walk w;
  w.openText(text);
  agx::RunReading read;
  std::vector<std::string> documentation;
  float version = 0;
  if (!w.readDocumentation(documentation) || !w.readVersion(version) || !agx::readCurrentLayout(w, read.scenario))
    return "";
  // The named slots are taken from the walk, so this has to follow the reading of the layout.
  for (int set : {agx::kSA, agx::kPA}) read.namedSlots[set] = w.namedSlots(set);
  return RunRefusalOf(read, s);
}

}  // namespace

// Works on the stored scenario, so changes in the header boxes count only once readmain has stored
// them.
bool MainWindow::checkrunrules() {
  const std::string refusal = RunRefusalOfSave(st_.Scenario, st_.Session);
  if (refusal.empty()) return true;
  const std::string& br = st_.Session.LineBreak;
  ui_.msg(refusal + br + br + "An analysis (Tolvane) refuses a scenario file that holds this." + br + br +
              "Can't save until it is corrected.",
          "Warning", plat::Buttons::OK, plat::Icon::Exclamation);
  return false;
}

bool MainWindow::checkroutecontacts() {
  const agx::AgxScenario& sc = st_.Scenario;
  const EditorSession& s = st_.Session;
  const std::string& br = s.LineBreak;
  // As the route screen offers them: the applicator's indices where there is self-application
  // and adults are included.
  const bool applicator = sc.SelfApplicationProbability > 0 && sc.PopulationIncluded[agx::kPopulationCount] == 1;
  // Holds the message and also ends the search: each loop runs only while it is empty, so the
  // first gap found is the one reported.
  std::string missing;
  for (int r = 1; r <= agx::kRouteCount && missing.empty(); ++r) {
    if (sc.RouteIncluded[r] == 0) continue;
    const agx::RouteExposure& route = sc.Routes[r];
    const std::string with = "With route " + s.RouteNames[r] + " ";
    // Without a weekend split only set 1 is checked; with one, set 1 is the weekdays and set 2 the
    // weekends.
    for (int set = 1; set <= (route.WeekendSplit != 0 ? 2 : 1) && missing.empty(); ++set) {
      const agx::ContactAssignmentSet& c = route.ContactSets[set];
      const std::string table = route.WeekendSplit == 0 ? "" : set == 1 ? " of the weekdays" : " of the weekends";
      // A period is finished, age groups first and then the applicator, before the next begins. If
      // the applicator lacks an index in period 1 and an age group lacks one in period 2, the
      // applicator is reported.
      for (int j = 1; j <= std::min(c.PeriodCount, agx::kMaxContactPeriods) && missing.empty(); ++j) {
        const std::string period = " in contact period" + plat::strForm(j) + table;
        for (int p = 1; p <= agx::kPopulationCount && missing.empty(); ++p)
          if (sc.PopulationIncluded[p] == 1 && c.ContactIndex[p][j] == 0)
            missing = with + "the age group " + s.PopulationNames[p] + " has no contact index" + period + ".";
        if (missing.empty() && applicator && c.ApplicatorContactIndex[j] == 0)
          missing = with + "the applicator has no contact index" + period + ".";
      }
    }
    // Reached with nothing missing only after the route's contact tables have passed. Residue
    // indices are tested for the applicator alone.
    for (int k = 1; k <= std::min(route.ResidueScenarioCount, agx::kMaxResidueScenarios) && missing.empty(); ++k)
      if (applicator && route.ResidueScenarios[k].ApplicatorResidueIndex == 0)
        missing = with + "residue scenario #" + std::to_string(k) + " has no applicator residue index.";
  }
  if (missing.empty()) return true;
  ui_.msg(missing + " An analysis reads an index of 0 as no contact, or no residue, for it." + br + br +
              "Use the 'Exposure Scenarios' menu item to assign the contact indices of every age group included, and "
              "of the applicator, and the applicator residue index of every residue scenario." +
              br + br + "Can't save until every age group included, and the applicator, has its indices.",
          "Warning", plat::Buttons::OK, plat::Icon::Exclamation);
  return false;
}

void MainWindow::checkapps(int& errorFlag) {
  const agx::AgxScenario& sc = st_.Scenario;
  errorFlag = 0;
  auto daysAddUp = [&](int set) { return agx::DayFractionsAddUp(sc.ScheduleSets[set].DayOfWeekProbability); };
  // Returning the call to this leaves checkapps at once, so the user sees one message and the flag
  // is 1. A scenario that passes leaves the flag at the 0 set above.
  auto refuse = [&](const std::string& text) {
    ui_.msg(text, "Warning");
    errorFlag = 1;
  };
  // A side whose probability is 0 is not checked, so it may have no schedules and day fractions
  // that do not add up. Self-application comes first and hides a fault on the professional side
  // until it is put right.
  if (sc.SelfApplicationProbability > 0) {
    if (sc.ScheduleSets[agx::kSA].ScheduleCount == 0)
      return refuse("Since Probability of Self-Application is > 0, you must complete at least one Self-Application "
                    "Schedule before saving this file.");
    if (!daysAddUp(agx::kSA))
      return refuse(agx::DaysNotAddingUpMessage(agx::kSA));
  }
  if (sc.professionalProbability() > 0) {
    if (sc.ScheduleSets[agx::kPA].ScheduleCount == 0)
      return refuse("Since Probability of Prof-Application is > 0, you must complete at least one Prof-Application "
                    "Schedule before saving this file.");
    if (!daysAddUp(agx::kPA))
      return refuse(agx::DaysNotAddingUpMessage(agx::kPA));
  }
}

}  // namespace skedit10
