// The main window's route commands: the exposure scenario screen set up for a route
// (SetUpContactForm) and one residue scenario of the route put on it (setupschedule).
#include <algorithm>

#include "skedit10/core/contact_screen.h"
#include "skedit10/core/main_window.h"

namespace skedit10 {

// True for Yes alone, so closing the question any other way keeps the screen. Nothing is cleared
// here; acting on the answer is left to the caller.
bool AskRouteScreenCancel(plat::Ui& ui) {
  return ui.msg("When you cancel this form, most information added since this form was displayed will be lost. "
                "(Residue Exposure Scenarios (index and scenario assignments) are saved each time a new scenario # "
                "is displayed.)\r\nDo you want to cancel?",
                "Warning", plat::Buttons::YesNo) == plat::Answer::Yes;
}

// Asks and reports the answer without touching the assignments, so the caller has to do the
// dropping after a true result. AskSwitchToIndices works the same way for the opposite change.
bool AskSwitchToDegradation(plat::Ui& ui, const EditorSession& s) {
  return ui.msg("Under Post Application Residue Assignment, if you change the schedule type from 'Use residue "
                "indices' to 'Use degradation functions' all index assignments beyond the application day will be "
                "dropped." +
                    s.LineBreak + "Are you sure you want to do this?",
                "Confirmation", plat::Buttons::YesNo, plat::Icon::Question) == plat::Answer::Yes;
}

bool AskSwitchToIndices(plat::Ui& ui, const EditorSession& s) {
  return ui.msg("Under Residue Index Assigment, if you change schedule type from 'Use degradation functions' to "
                "'Use residue indices' the degradation type and parameter will be dropped." +
                    s.LineBreak + "Are you sure you want to do this?",
                "Confirmation", plat::Buttons::YesNo, plat::Icon::Question) == plat::Answer::Yes;
}

// Shows one of the current route's two contact sets. Every value of set other than 2 means set 1.
// The button's caption names the set that is not shown, because a click leads there: with set 1 on
// view it reads "Show Weekends" and ShownContactSet is 0.
void SetContactGrid(EditorState& st, ContactScreenView& screen, int set) {
  const int route = st.Session.CurrentRoute;
  if (route < 1 || route > agx::kRouteCount) return;
  const agx::AgxScenario& sc = st.Scenario;
  GridLayout& contact = screen.contactGrid();
  // The grid is brought to 10 rows by 6 columns before it is filled, and a grid already at least
  // that large keeps its size.
  if (contact.rows() < 10 || contact.cols() < 6) contact.resize(10, 6);
  ShowContactSet(contact, sc, sc.Routes[route].ContactSets[set == 2 ? 2 : 1], ApplicatorOffered(sc, st.Session));
  screen.showContactGrid();
  screen.setText(ScreenCtl::cmdContactWeekend, set == 2 ? "Show WeekDays" : "Show Weekends");
  st.Screen.ShownContactSet = set == 2 ? 1 : 0;
}

void MainWindow::mnuInhalation_Click() { routeCommand(1); }
void MainWindow::mnuDermal_Click() { routeCommand(2); }
void MainWindow::mnuOral_Click() { routeCommand(3); }

// Runs the set-up first and touches the route's caption and normalize box only after it succeeded.
// A null screen or a failed set-up ends the command with these widgets unchanged.
void MainWindow::routeCommand(int route) {
  // The hosted library manager belongs to the shown route until its Exit.
  if (svc_.raiseLibraryManager()) return;
  ContactScreenView* screen = svc_.contactScreen(true);
  if (!screen || !SetUpContactForm(*screen, route)) return;
  // The route's own widgets, once the set-up has passed its checks: a screen never shows
  // one route's data under another route's name.
  const agx::AgxScenario& sc = st_.Scenario;
  screen->setText(ScreenCtl::Caption,
                  "Contact and Residue Index Assignments: Exposure Route = " + st_.Session.RouteNames[route]);
  // Route 3 has no normalizing choice, so its box is hidden. The other two routes share the box
  // under different captions, which is why caption and value are set again on each command.
  if (route == 3) {
    screen->setVisible(ScreenCtl::chkNormalize, false);
  } else {
    screen->setText(ScreenCtl::chkNormalize, route == 1 ? "Contact Amt based on Ratio of average BR to resting BR"
                                                        : "Contact Normalized to Percent of Body Surface Area");
    screen->setValue(ScreenCtl::chkNormalize, sc.ContactNormalized[route] != 0);
    screen->setVisible(ScreenCtl::chkNormalize, true);
  }
  screen->setEnabled(ScreenCtl::cmdHtM, route == 2);
  screen->showFirstBoxes();
  screen->setValue(ScreenCtl::optContactWeekend, sc.Routes[route].WeekendSplit != 0);
}

// Reads the main window, checks that there is something to assign to, loads both libraries and
// puts residue scenario 1 on the screen. The false returns all come before CurrentRoute is
// changed; a library that fails to load does not stop the screen from being shown.
bool MainWindow::SetUpContactForm(ContactScreenView& screen, int route) {
  EditorSession& s = st_.Session;
  agx::AgxScenario& sc = st_.Scenario;
  int err = 0;
  readmain(0, err);
  if (err != 0) return false;
  s.scenarioChanged();
  if (sc.ScheduleSets[agx::kSA].ScheduleCount == 0 && sc.ScheduleSets[agx::kPA].ScheduleCount == 0) {
    ui_.msg("You must set up at least one self-application or professional-application schedule before you can "
            "g_Assign contact/residue schedules to those Schedules.",
            "Warning");
    return false;
  }
  // A screen still showing a route holds what it has not stored: its own question first.
  if (screen.isShown()) {
    // Asked while CurrentRoute still names the route on the screen, since the unsaved entries
    // belong to that one. A refusal leaves both screen and route as they were.
    if (!screen.confirmLeave(ui_)) return false;
    screen.clearScreen();
  }
  // Set before the loads and the filling below, because setupschedule and SetContactGrid take the
  // route from the session and not from a parameter.
  s.CurrentRoute = route;

  // The route's libraries; a failed contact import leaves the residue library unloaded.
  agx::RouteExposure& r = sc.Routes[route];
  RouteLibraries& libs = st_.Libraries;
  RouteLibraryView* view = screen.libraries();
  int status = 0;
  // Both calls share status, so the result of the contact load decides how the residue library is
  // treated. The order of the two calls therefore matters.
  auto load = [&](int kind, std::string& path) {
    LoadedRouteLibrary& lib = libs.of(kind);
    // A route that is not included, or one without a path, gets a fresh library in place of the
    // one loaded for an earlier route. Status stays as it was, so this does not count as a
    // failure.
    if (sc.RouteIncluded[route] == 0 || path.empty()) {
      lib = LoadedRouteLibrary{};
      return;
    }
    if (status == 0) {
      ui_.setBusy(true);
      status = LoadRouteLibrary(st_, ui_, libs, view, kind, path);
      ui_.setBusy(false);
      return;
    }
    // After a failed contact import only the residue file's check runs, over an emptied
    // record map as ever (a map still holding the library an earlier import loaded would
    // find each of its numbers twice).
    lib.clearMap();
    lib.HighestLoadedIndex = 0;
    std::string folder;
    // Mode 1 checks without loading. Status is already nonzero here and the import does not set it
    // back to 0, so the residue grid below stays unfilled whatever this check finds.
    ImportRouteLibrary(st_, ui_, libs, view, kind, path, 1, folder, status);
    lib = LoadedRouteLibrary{};
  };
  // The path goes in by reference: a folder corrected at the prompt lands in the scenario itself,
  // and the label below shows the corrected path.
  load(kContactKind, r.ContactLibraryPath);
  if (status == 0 && view) {
    view->fillGrid(kContactKind, libs.Contact);
    view->showPath(kContactKind, r.ContactLibraryPath);
  }
  load(kResidueKind, r.ResidueLibraryPath);
  if (status == 0 && view) {
    view->fillGrid(kResidueKind, libs.Residue);
    view->showPath(kResidueKind, r.ResidueLibraryPath);
  }

  // The boxes must be enabled or disabled before setupschedule runs, because it reads their state
  // back from the screen to decide which to tick.
  for (int type : {agx::kSA, agx::kPA})
    for (int box = 0; box <= agx::kScheduleSlots; ++box) screen.setBoxEnabled(type, box, ScheduleBoxOffered(sc, type, box));
  screen.layOutLibraryGrids();

  // A route with a count of 0 still offers one scenario. This also keeps the item list from being
  // asked for with no entries, as its front is used below.
  st_.Screen.ScenarioCount = std::clamp(r.ResidueScenarioCount, 1, agx::kMaxResidueScenarios);
  const std::vector<std::string> items = ScenarioListItems(st_.Screen.ScenarioCount);
  screen.setScenarioItems(items);
  st_.Screen.ShownScenario = 1;
  screen.setText(ScreenCtl::cmbSchedule, items.front());
  setupschedule(screen, 1);

  const bool applicator = ApplicatorOffered(sc, s);
  screen.setEnabled(ScreenCtl::txtApplicatorIndex, applicator);
  screen.setEnabled(ScreenCtl::lblApplicatorIndex, applicator);
  screen.show();
  return true;
}

// Puts one stored residue scenario of the current route on the screen. An out-of-range route or
// scenario returns before anything is changed.
void MainWindow::setupschedule(ContactScreenView& screen, int scenario) {
  const EditorSession& s = st_.Session;
  const agx::AgxScenario& sc = st_.Scenario;
  const int route = s.CurrentRoute;
  if (route < 1 || route > agx::kRouteCount || scenario < 1 || scenario > agx::kMaxResidueScenarios) return;
  const agx::RouteExposure& r = sc.Routes[route];
  const agx::ResidueScenario& rs = r.ResidueScenarios[static_cast<std::size_t>(scenario)];

  screen.setText(ScreenCtl::lblFileName, ScreenFileLabel(s.ScenarioPath));
  for (int type : {agx::kSA, agx::kPA}) {
    std::array<bool, agx::kScheduleSlots + 1> enabled{};
    for (int box = 0; box <= agx::kScheduleSlots; ++box) enabled[box] = screen.boxEnabled(type, box);
    const auto ticked = ScheduleBoxesTicked(rs, type, enabled);
    for (int box = 0; box <= agx::kScheduleSlots; ++box)
      if (ticked[box]) screen.tickBox(type, box);
  }

  // Each grid's texts are taken once, changed, then shown.
  GridLayout& residue = screen.residueGrid();
  const bool indices = rs.ScenarioType == agx::kTypeResidueIndices;
  // The layout is remembered for each scenario separately: 3 for residue indices, 4 for
  // degradation functions.
  st_.Screen.ShownResidueLayout[static_cast<std::size_t>(scenario)] = indices ? 3 : 4;
  screen.setValue(indices ? ScreenCtl::optMap : ScreenCtl::optFunction, true);
  if (indices)
    AssignGridMap(residue);
  else
    AssignGridFunction(residue);
  std::array<bool, 6> ticked{};
  for (int i = 0; i < agx::kPopulationCount; ++i) ticked[i] = view_.value(popBox(i));
  const bool applicator = ApplicatorOffered(sc, s);
  // The grid is prepared for the populations ticked in the main window first; SetContactGrid below
  // then writes the contact values into the same grid.
  AssignContactPtrGrid(screen.contactGrid(), s, ticked, applicator);
  screen.showContactGrid();

  if (r.WeekendSplit != 0) {
    screen.setValue(ScreenCtl::optContactWeekend, true);
    screen.setText(ScreenCtl::lblWeekend, "Week Days Only");
  } else {
    screen.setValue(ScreenCtl::optContactWeek, true);
    screen.setText(ScreenCtl::lblWeekend, "All Days of Week");
  }
  // Starts on set 1 even when the route splits off weekends; the button then leads to set 2.
  SetContactGrid(st_, screen, 1);

  // Follows the choice of map or function layout above, since the values go into the grid that
  // layout has prepared.
  ShowResidueValues(residue, rs);
  screen.showResidueGrid();
  screen.setText(ScreenCtl::txtMaxResPersist, std::to_string(rs.MaxPersistenceDays));
  screen.setText(ScreenCtl::txtApplicatorIndex, applicator ? std::to_string(rs.ApplicatorResidueIndex) : "");
}

}  // namespace skedit10
