#pragma once
// The main window's decisions in a test: the editor of editor_fixture.h, a view that keeps
// the controls' values (an option selected deselects its partner) and services that record
// what the steps asked of the other windows.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/paths.h"
#include "skedit10/core/contact_screen.h"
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
  std::vector<std::string> treatmentList;
  void setListItems(Ctl, const std::vector<std::string>& items) override { treatmentList = items; }
};

// A schedule editor that keeps what the command wrote into it.
struct FakeScheduleEditor : skedit10::ScheduleEditorView {
  using ApCtl = skedit10::ApCtl;
  using ApGrid = skedit10::ApGrid;
  std::map<ApCtl, std::string> texts;
  std::map<ApCtl, bool> values, visibles;
  std::map<std::pair<int, int>, std::string> cells, weekCells;
  std::pair<int, int> current{-1, -1}, weekCurrent{-1, -1};
  bool shown = false;
  int clears = 0;

  bool isShown() const override { return shown; }
  void setText(ApCtl c, const std::string& t) override { texts[c] = t; }
  void setValue(ApCtl c, bool on) override { values[c] = on; }
  void setVisible(ApCtl c, bool on) override { visibles[c] = on; }
  void setCell(ApGrid g, int row, int col, const std::string& t) override {
    (g == ApGrid::Schedules ? cells : weekCells)[{row, col}] = t;
  }
  void setCurrentCell(ApGrid g, int row, int col, bool) override {
    (g == ApGrid::Schedules ? current : weekCurrent) = {row, col};
  }
  void clearGrids() override {
    cells.clear();
    weekCells.clear();
    ++clears;
  }
  void show() override { shown = true; }
  void dropAndLeave() override {
    clearGrids();
    shown = false;
  }
  std::string cell(int row, int col) const {
    const auto it = cells.find({row, col});
    return it == cells.end() ? "" : it->second;
  }
  std::string weekCell(int row, int col) const {
    const auto it = weekCells.find({row, col});
    return it == weekCells.end() ? "" : it->second;
  }
};

// The route screen, keeping what the set-up wrote into it.
struct FakeContactScreen : skedit10::ContactScreenView, skedit10::RouteLibraryView {
  using ScreenCtl = skedit10::ScreenCtl;
  std::map<ScreenCtl, std::string> texts;
  std::map<ScreenCtl, bool> values, enables, visibles;
  std::array<std::array<bool, 21>, 3> boxEnables{}, boxTicks{};
  std::vector<std::string> items;
  skedit10::GridLayout contact, residue;
  std::map<int, int> filled;  // library kind -> record count shown
  std::map<int, std::string> paths;
  bool shown = false;
  int clears = 0, firstBoxes = 0;

  bool isShown() const override { return shown; }
  void setText(ScreenCtl c, const std::string& t) override { texts[c] = t; }
  void setValue(ScreenCtl c, bool on) override { values[c] = on; }
  void setEnabled(ScreenCtl c, bool on) override { enables[c] = on; }
  void setVisible(ScreenCtl c, bool on) override { visibles[c] = on; }
  void setBoxEnabled(int type, int box, bool on) override { boxEnables[type][box] = on; }
  bool boxEnabled(int type, int box) const override { return boxEnables[type][box]; }
  void tickBox(int type, int box) override { boxTicks[type][box] = true; }
  void showFirstBoxes() override { ++firstBoxes; }
  void setScenarioItems(const std::vector<std::string>& i) override { items = i; }
  skedit10::GridLayout& contactGrid() override { return contact; }
  skedit10::GridLayout& residueGrid() override { return residue; }
  void showContactGrid() override {}
  void showResidueGrid() override {}
  void layOutLibraryGrids() override {}
  skedit10::RouteLibraryView* libraries() override { return this; }
  void clearScreen() override {
    ++clears;
    boxTicks = {};
  }
  void show() override { shown = true; }
  void dropAndLeave() override {
    clearScreen();
    shown = false;
  }
  // RouteLibraryView
  void clearGrid(int kind) override {
    filled.erase(kind);
    paths.erase(kind);
  }
  void fillGrid(int kind, const skedit10::LoadedRouteLibrary& lib) override { filled[kind] = lib.LoadedCount; }
  void showPath(int kind, const std::string& path) override { paths[kind] = path; }
  std::string shownPath(int kind) const override {
    const auto it = paths.find(kind);
    return it == paths.end() ? "" : it->second;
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
  FakeScheduleEditor model1, model2;
  FakeContactScreen screen;
  skedit10::ContactScreenView* contactScreen(bool) override { return &screen; }
  bool editorsLoaded = false;
  skedit10::ScheduleEditorView* scheduleEditor(int model, bool load) override {
    editorsLoaded = editorsLoaded || load;
    if (!editorsLoaded) return nullptr;
    return model == 1 ? static_cast<skedit10::ScheduleEditorView*>(&model1) : &model2;
  }
};

// A scenario that passes every check: Lawn / Chem X, US 12.5 %, infants and adults,
// SA .25 with one Model I schedule, PA with one Model II schedule, days adding to 1, the
// inhalation route with its two libraries (lawn.SCN and lawn.SRS), the
// contact and applicator indices of one period and one residue scenario serving every
// schedule.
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
  r.ContactLibraryPath = "lawn.SCN";
  r.ResidueLibraryPath = "lawn.SRS";
  r.ContactSets[1].PeriodCount = 1;
  r.ContactSets[1].PeriodThruWeek[1] = 52;
  r.ContactSets[1].ContactIndex[1][1] = 1;
  r.ContactSets[1].ContactIndex[6][1] = 1;
  r.ContactSets[1].ApplicatorContactIndex[1] = 1;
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
  rs.ApplicatorResidueIndex = 1;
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
  // the editor again; the path.  A library an included route names without a folder that the
  // folder does not hold is written there too, with record 1, so that Open finds and loads it.
  std::string writeScenario(const agx::AgxScenario& sc, const std::string& name = "lawn.agx") {
    for (int r = 1; r <= agx::kRouteCount; ++r) {
      if (sc.RouteIncluded[r] == 0) continue;
      for (const auto& [library, kind] : {std::pair{sc.Routes[r].ContactLibraryPath, "CONTACTSUBSET"},
                                          std::pair{sc.Routes[r].ResidueLibraryPath, "RESIDUESUBSET"}})
        if (!library.empty() && library.find('/') == std::string::npos && !plat::fileExists(path(library)))
          dir.write(library, std::string(kind) + "\r\n1,0,1.5,\"Record 1\",\"g\",\"s\",0\r\n");
    }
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
