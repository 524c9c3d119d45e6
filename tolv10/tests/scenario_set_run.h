#pragma once
// The generated residential scenario set read as a run reads it (the AGM list, the set-up
// passes over every route row, the run-time reader with the library loaders) and its
// residential step driven as the run driver calls Appexpos: for each participant-iteration
// the files in list order, each day of the period, each route row of the file.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "tolv10/core/agm/agm_file.h"
#include "tolv10/core/readers/agx_setup.h"
#include "tolv10/core/readers/run_library_loaders.h"
#include "tolv10/core/residential/appexpos.h"
#include "tolv10/core/trace/individual_trace.h"

namespace tolv10::testing {

struct SetRouteRow {
  int file = 0;     // 1..files in list order
  int route = 0;    // 1..3
  std::string path;
};

struct LoadedScenarioSet {
  plat::ScriptedUi ui;
  AgmList list;
  std::vector<SetRouteRow> rows;          // 1..n (0 unused)
  std::vector<std::vector<int>> rowsOfFile;  // by file 1..files: its rows in route order
  AgxSetupTables setup;
  AgxExtents extents;
  LibraryTables setupLibraries;
  AgxScenarioTables tables;
  RunLibraryTables libraries;
  std::vector<RowLink> links;
  // By file: the route-sharing codes of its contact and of its residue libraries.
  std::vector<int16_t> contactSharing, residueSharing;
  int groupCodes = 0;

  // Reads folder + listName; a failure names its step and the message shown.
  std::string load(const std::string& folder, const std::string& listName);
};

// What the driver loop gives a call (the participant's part of the arguments).
struct SetParticipant {
  int16_t PopulationCode = 6;
  int16_t ApplicatorFlag = 0;
  int16_t Region = 1;
  int16_t Age = 30, Sex = 1;
  float BodyWeightKg = 70, HeightCm = 170;
};

// One call as the driver saw it.
struct SetCall {
  int file = 0, day = 0, route = 0;
  AppexposResult out;
};

// Runs the residential step of one participant-iteration over `days` days from
// `startDay`; onCall sees each call (the trace, when tracing, holds the call's lines).
// Stops at the first call with a status.
template <class Generator>
void RunSetIteration(LoadedScenarioSet& set, const SetParticipant& p, int startDay, int days, Generator& g,
                     plat::PrintWriter* trace, const std::function<void(const SetCall&)>& onCall) {
  SharedRouteValues shared;
  shared.resize(set.libraries.g_MaxResidueIndex, set.libraries.g_MaxContactIndex);
  AppexposCallState work;
  work.resize(set.libraries.g_MaxResidueIndex, set.libraries.g_MaxContactIndex);
  TimekeeperTables dayTables;
  BuildDayIsWeekday(dayTables);
  ExclusiveGroups groups;
  groups.resize(set.groupCodes);
  AppexposRun run;
  run.eval.libraries = &set.libraries;
  run.eval.scenarios = &set.tables;
  run.eval.shared = &shared;
  run.links = set.links;
  run.days = &dayTables;
  run.groups = &groups;
  run.body.BodyWeightKg = p.BodyWeightKg;
  run.body.HeightCm = p.HeightCm;
  AppexposState state;
  ResetAppexposState(state);
  InitialResidueTable residues;
  AppexposCall call;
  call.trace = trace;
  call.PopulationCode = p.PopulationCode;
  call.ApplicatorFlag = p.ApplicatorFlag;
  call.PeriodStartDay = startDay;
  call.PeriodDays = days;
  call.ParticipantAttributes[2] = p.Region;
  call.ParticipantAttributes[4] = p.Age;
  call.ParticipantAttributes[5] = p.Sex;
  for (int f = 1; f < static_cast<int>(set.rowsOfFile.size()); ++f) {
    const std::vector<int>& rows = set.rowsOfFile[static_cast<std::size_t>(f)];
    if (rows.empty()) continue;
    residues.clear();
    state.ResidueScenarioByRoute.fill(0);
    call.ResidueRouteSharing = set.residueSharing[static_cast<std::size_t>(f)];
    call.ContactRouteSharing = set.contactSharing[static_cast<std::size_t>(f)];
    bool skip = false;
    for (int d = 1; d <= days && !skip; ++d) {
      if (call.ResidueRouteSharing != 0 || call.ContactRouteSharing != 0) ClearSharedRouteValues(shared);
      bool first = true;
      for (int row : rows) {
        if (d == 1 && first && !set.links[static_cast<std::size_t>(row)].numeric()) {
          state.ApplicationDays.fill(0);
          state.CarryOverDays.fill(0);
        }
        trace::TraceWriter(trace).put(trace::RouteSlot{row, set.rows[static_cast<std::size_t>(row)].route});
        call.RouteRow = row;
        call.Route = set.rows[static_cast<std::size_t>(row)].route;
        call.DayIndex = d;
        call.FirstRouteOfDay = first;
        SetCall c;
        c.file = f;
        c.day = d;
        c.route = call.Route;
        Appexpos(run, call, state, residues, work, c.out, g);
        onCall(c);
        if (c.out.Status != 0) return;
        if (first && state.ApplicationMode == 0) {
          skip = true;
          break;
        }
        first = false;
      }
    }
  }
}

}  // namespace tolv10::testing
