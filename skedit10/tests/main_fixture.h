#pragma once
// The main window's decisions in a test: the editor of editor_fixture.h, a view that keeps
// the controls' values (an option selected deselects its partner) and services that record
// what the steps asked of the other windows.
#include <map>
#include <string>
#include <vector>

#include "skedit10/core/main_window.h"
#include "skedit10/tests/editor_fixture.h"

namespace skedit10test {

using skedit10::Ctl;

struct FakeView : skedit10::MainView {
  std::map<Ctl, std::string> texts;
  std::map<Ctl, bool> values, enables, visibles;
  Ctl focus = Ctl::lblStartMsg;
  bool focused = false;

  std::string text(Ctl c) const override {
    const auto it = texts.find(c);
    return it == texts.end() ? "" : it->second;
  }
  void setText(Ctl c, const std::string& t) override { texts[c] = t; }
  bool value(Ctl c) const override {
    const auto it = values.find(c);
    return it != values.end() && it->second;
  }
  void setValue(Ctl c, bool on) override {
    values[c] = on;
    if (!on) return;
    for (auto [a, b] : {std::pair{Ctl::optByRegion, Ctl::optUSOverall}, {Ctl::optSAModel1, Ctl::optSAModel2},
                        {Ctl::optPAModel1, Ctl::optPAModel2}}) {
      if (c == a) values[b] = false;
      if (c == b) values[a] = false;
    }
  }
  bool enabled(Ctl c) const override {
    const auto it = enables.find(c);
    return it == enables.end() || it->second;
  }
  void setEnabled(Ctl c, bool on) override { enables[c] = on; }
  void setVisible(Ctl c, bool on) override { visibles[c] = on; }
  void setFocus(Ctl c) override {
    focus = c;
    focused = true;
  }
};

struct FakeServices : skedit10::MainServices {
  std::vector<skedit10::EditorWindow> unloaded;
  int guardAtShelver = -1;  // the exit guard flag when frmShelver was unloaded
  bool ended = false;
  int libraryLabelsCleared = 0;
  const skedit10::EditorState* st = nullptr;

  void clearRouteLibraryLabels() override { ++libraryLabelsCleared; }
  void unloadWindow(skedit10::EditorWindow w) override {
    unloaded.push_back(w);
    if (w == skedit10::EditorWindow::frmShelver && st) guardAtShelver = st->Session.ExitGuard;
  }
  void endProgram() override { ended = true; }
};

// A scenario that passes every check: Lawn / Chem X, US 12.5 %, infants and adults,
// SA .25 with one Model I schedule, PA with one Model II schedule, days adding to 1, the
// inhalation route with one residue scenario serving every schedule.
inline agx::AgxScenario completeScenario() {
  agx::AgxScenario sc;
  sc.TreatmentName = "Residential Lawns";
  sc.ChemicalName = "Chem X";
  sc.Comment = "a comment";
  sc.DocLines[1] = "first line";
  sc.DocLines[2] = "second line";
  sc.HouseholdPercent[0] = 12.5f;
  sc.PopulationIncluded[1] = 1;
  sc.PopulationIncluded[6] = 1;
  sc.SelfApplicationProbability = 0.25f;
  for (int set : {agx::kSA, agx::kPA}) {
    agx::ApplicationScheduleSet& s = sc.ScheduleSets[set];
    s.ScheduleModel = set == agx::kSA ? 1 : 2;
    s.TimeUnits = 2;
    s.ScheduleCount = 1;
    s.Schedules[1].ScheduleFrequency = set == agx::kSA ? 4 : 1;
    s.Schedules[1].ScheduleProbability = 1;
    s.DayOfWeekProbability = {0, 0, .2f, .2f, .2f, .2f, .2f, 0};
  }
  sc.RouteIncluded[1] = 1;
  agx::RouteExposure& r = sc.Routes[1];
  r.ContactSets[1].PeriodCount = 1;
  r.ContactSets[1].PeriodThruWeek[1] = 52;
  r.ContactSets[1].ContactIndex[1][1] = 1;
  r.ContactSets[1].ContactIndex[6][1] = 1;
  r.ResidueScenarioCount = 1;
  agx::ResidueScenario& rs = r.ResidueScenarios[1];
  rs.ScenarioType = agx::kTypeDegradation;
  rs.SaScheduleCount = 1;
  rs.SaSchedules[1] = -1;
  rs.PaScheduleCount = 1;
  rs.PaSchedules[1] = -1;
  rs.DayEntryCount = 2;
  rs.ResidueIndex[1] = 1;
  rs.ResidueIndex[2] = 1;
  rs.MaxPersistenceDays = 30;
  return sc;
}

struct Main : Editor {
  FakeView view;
  FakeServices svc;
  skedit10::MainWindow main{st, view, ui, svc};

  Main() {
    st.Session.ProgramFolder = dir.path();
    svc.st = &st;
  }
  // Writes the scenario as a file of the folder (through the editor's writer) and empties
  // the editor again; the path.
  std::string writeScenario(const agx::AgxScenario& sc, const std::string& name = "lawn.agx") {
    const agx::AgxScenario kept = st.Scenario;
    st.Scenario = sc;
    int error = 0;
    skedit10::WriteAGXScenario(st, ui, path(name), error);
    EXPECT_EQ(error, 0);
    st.Scenario = kept;
    return path(name);
  }
  // File Open of the named file through the scripted dialog.
  void open(const std::string& file) {
    ui.answerFile(file);
    main.mnuOpen_Click();
  }
};

}  // namespace skedit10test
