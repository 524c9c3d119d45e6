#pragma once
// The run set-up's reading of AGX treatment scenario files (version 7 and later) into the
// set-up's scenario tables, in three passes chosen by the caller:
//   format pass  (pass 1, route -1): per AGX file of the AGM list; the route flags and the
//                hand-to-mouth use of the dermal route;
//   extent pass  (pass 1, route 1..3): per route row; raises the extent counters, checks
//                the row's libraries (their loaders' check pass), what the run's own reading
//                of the file refuses and the values it takes (UnsoundAgxValue, as the run's
//                reading judges them);
//   storing pass (pass 0, route 1..3): per route row, after the tables were sized from the
//                extents; stores the row's tables and its libraries, and holds the row's
//                record numbers to the run's libraries (RecordBeyondLibraries).
// Route 0 reads the whole file without taking any route (the AGM editor's save checks).
//
// Every number the file uses as an index is checked against its table before anything is
// stored; a file that breaks the layout (a missing keyword, a text where a number is due,
// an end inside a block) is refused with a message naming the file, status 1.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ui.h"
#include "tolv10/core/readers/agx_extents.h"
#include "tolv10/core/readers/library_tables.h"
#include "tolv10/core/residential/agx_tables.h"  // kAgxPopulations

namespace tolv10 {

// Schedule sets: 1 self-application (SA), 2 professional application (PA).
inline constexpr int kScheduleSA = 1;
inline constexpr int kSchedulePA = 2;
// Entries of the set-up's fixed tables.
inline constexpr int kAgxScheduleNumbers = 20;   // schedule numbers 1..20
inline constexpr int kAgxWeekRows = 52;           // first-week rows
inline constexpr int kAgxDayEntries = 101;        // through-day entries of a scenario

struct AgxScheduleTables {
  int g_ScheduleModel = 0;   // 1 regular intervals, 2 seasonal or irregular
  int g_TimeUnits = 0;
  int g_SameWeekday = 0;
  int g_ScheduleCount = 0;
  std::vector<int> g_AppsPerYear;                     // schedule 1..max schedule number
  std::vector<std::vector<int>> g_FollowOnInterval;   // [schedule][application 1..max applications]
  std::vector<float> g_ScheduleCumPct;                // 0..max schedule number
  std::array<float, 8> g_DayCumPct{};                 // 0..7, Sunday first
};

// The set-up's tables of one row (an AGX file in the format pass, a route row otherwise).
struct AgxScenarioRow {
  int g_AgxFormatLevel = 0;
  std::string g_Treatment;
  std::array<float, 10> g_HouseholdPct{};             // 0 the nation, 1..9 the census regions
  std::array<int, kAgxPopulations + 1> g_PopulationIncluded{};
  float g_SAProbability = 0;
  std::array<AgxScheduleTables, 3> schedules;         // [kScheduleSA], [kSchedulePA]
  int g_ContactUnitCode = 0;
  int g_HtMUsed = 0;
  std::string g_ContactLibraryPath, g_ResidueLibraryPath;
  // The row's own route, stored in the storing pass.
  int g_ContactSetFlag = 0;
  std::array<int, 3> g_ContactPeriodCount{};                                    // [set 1..2]
  std::array<std::vector<int>, 3> g_ContactThruWeek;                            // [set][period]
  std::array<std::array<std::vector<int>, kAgxPopulations + 1>, 3> g_ContactIndex;  // [set][population][period]
  std::array<std::vector<int>, 3> g_ApplicatorContactIndex;                     // [set][period]
  std::vector<int> g_ScenarioType;                     // scenario 1..max scenarios
  std::vector<int> g_ScenarioSACount, g_ScenarioPACount;
  std::vector<std::vector<int>> g_ScenarioSAList, g_ScenarioPAList;  // [scenario][1..count]
  std::vector<int> g_MaxPersistence, g_ApplicatorResidueIndex;
  std::vector<std::vector<int>> g_ScenarioResidueIndex;  // [scenario][entry 1..101] (population slot 1)
  std::vector<float> g_DegradationParameter;             // [scenario]
  // The extent pass, from the file read as the run reads it: bit s of [kScheduleSA] or
  // [kSchedulePA] is set for schedule s that a draw of the file can give, and for schedule s
  // that the row's route serves with a residue scenario.
  std::array<uint32_t, 3> DrawnSchedules{}, ServedSchedules{};
};

// Values of the file stored last (not per row).
struct AgxScratchTables {
  std::array<std::array<float, kAgxScheduleNumbers + 1>, 3> g_SchedulePct{};  // [set][schedule]
  std::array<std::array<float, 8>, 3> g_DayPct{};                             // [set][day]
  std::array<int, 3> g_FirstWeekRows{};
  std::array<std::array<int, kAgxWeekRows + 1>, 3> g_FirstWeekThru{};        // [set][row]
  std::array<std::array<float, kAgxWeekRows + 1>, 3> g_FirstWeekCumPct{};
  std::vector<int> g_DayEntryCount;                  // [scenario]
  std::vector<std::array<int, kAgxDayEntries + 1>> g_ThruDay;  // [scenario][entry]
};

struct AgxSetupTables {
  std::vector<AgxScenarioRow> rows;      // rows 0..count
  std::array<int, 4> g_RouteIncluded{};  // route flags of the file read last
  AgxScratchTables scratch;

  // Rows 0..count, each empty (before the format pass, and before the extent pass).
  void prepareRows(int count);
  // Adds empty rows up to row t when the tables are shorter.
  void ensureRow(int t);
  // Sizes every per-row table from the extents (after the extent pass), all values 0;
  // what the earlier passes set per row stays.
  void sizeFromExtents(const AgxExtents& e);
};

// What the reader works with besides its own tables.
struct AgxReadContext {
  AgxSetupTables& tables;
  AgxExtents& extents;
  LibraryTables& libraries;
  std::string agmFolder;      // the folder of the AGM list in use (bare names lie there)
  plat::Ui& ui;
};

// Reads one AGX file.  pass: 1 checks and extents, 0 storing; route: -1 format pass, 0
// no route, 1..3 the row's route.  versionOk: 1 when the version is 7 or later.  status is
// set only on failure: 1 (message shown), 2 an empty contact library path or what the run
// refuses as it reads the file (message shown), or a library loader's status.
void ReadAGXFile(AgxReadContext& c, const std::string& path, int t, int pass, int route, int& versionOk,
                 int& status);
// The same on a file's text (fuzzing); name stands for the file in messages.
void ReadAGXText(AgxReadContext& c, const std::string& text, const std::string& name, int t, int pass, int route,
                 int& versionOk, int& status);

}  // namespace tolv10
