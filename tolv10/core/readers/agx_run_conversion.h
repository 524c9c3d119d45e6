#pragma once
// A treatment scenario, as the run-time reading took it from its AGX file, stored into one
// route row's scenario tables in the forms the residential computation uses: household
// fractions, applications per year with their offsets in days, cumulative schedule, weekday
// and first-week tables, the day-to-column table of each residue scenario, and the
// hand-to-mouth entries taken from the row's contact library.
//
// The caller has judged the values first (UnsoundAgxValue, agx_run_rules.h).  The conversion
// holds the checks of what it stores: a side with a probability but no schedule, a model I
// interval below 1, applications per year beyond 0..52, more residue scenarios than the run
// holds, a type-3 scenario without columns, record numbers beyond the run's libraries and an
// EDF count other than the set-up's.  A file changed since the run check, or edited by
// hand, is refused there, never stored out of bounds.  Tables are filled in file order, so a
// refusal leaves what was stored before it.
//
// Pure: it reads its arguments and writes the tables; a refusal is returned, not shown.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/core/agx/run_rules.h"
#include "common/core/agx/scenario.h"
#include "platform/core/ui.h"
#include "tolv10/core/residential/agx_tables.h"

namespace tolv10 {

// What the run-time reading took from one file: the scenario (only the row's route section
// and the parts every row reads matter) and the slot numbers each schedule set named, in
// file order ([kSelfSide], [kProfessionalSide]).
using AgxRunScenario = agx::RunReading;

// The route row a scenario is stored for, and what the run's checks compare it with.
struct AgxRunRow {
  std::string path;                   // the file as the caller named it, for messages
  int row = 0;                        // 1..the run's route rows
  int route = 0;                      // 1 inhalation, 2 dermal, 3 oral
  std::string libraryFolder;          // put before a library name without a folder
  const RunLibraryTables* libraries = nullptr;  // with the row's libraries loaded
  int edfCount = 0;                   // EDF files the row's residue library named
  int countedEdfFiles = 0;            // g_NEDFiles(row): the EDF files the set-up counted
};

// A refusal: the message to show with an OK button.
struct AgxRunRefusal {
  std::string text;
  std::string title;
  plat::Icon icon = plat::Icon::Information;
};

inline constexpr const char* kAgxModuleTitle = "Tolvane computational module";
inline constexpr const char* kAgxReadingTitle = "Reading AGX file";

// A side that the self-application probability gives a share of the applications (self
// application: above 0; professional application: below 1) and no schedule: the run's refusal
// of the side, naming path; none otherwise.  The run check holds a file to it too.
std::optional<AgxRunRefusal> NoScheduleRefusal(bool self, float selfProbability, int scheduleCount,
                                               const std::string& path);

// A library named by a route section: as written when it has a folder, else in folder.
std::string RowLibraryPath(const std::string& folder, const std::string& name);

// The refusal of the first record number of the route section of `route` (1..3) that a
// run's libraries do not hold (agx::FirstRecordBeyond: below 0 or above their highest record
// numbers), naming path as the run names it.  The run check holds a file to it once it knows
// the highest record numbers of the run's libraries, so that a file it passes is not refused
// here.
std::optional<AgxRunRefusal> RecordBeyondLibraries(const agx::AgxScenario& sc, int route, const std::string& path,
                                                   int highestContact, int highestResidue);

// Stores read for row.row into tables (the row's slice, and the file's route and population
// flags); the caller has judged its values with UnsoundAgxValue.  On a refusal what was
// stored before it stays.
std::optional<AgxRunRefusal> StoreAgxScenarioForRun(const AgxRunScenario& read, const AgxRunRow& row,
                                                     AgxScenarioTables& tables);

}  // namespace tolv10
