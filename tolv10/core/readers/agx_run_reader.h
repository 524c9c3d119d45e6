#pragma once
// The run-time AGX reader: reads one treatment scenario file for one route row of a run
// into the row's scenario tables.  The run's driver calls it once per route row at the
// start of a run; a file with three routes is read three times, each time storing the
// section of the row's route.
//
// The file is read whole with the AGX walk (common/core/agx/walk.h) under the run's rules
// (RunWalkRules), which differ from the scenario editor's in a few places; a fault of the
// walk becomes the run's message for it.  Then the row's contact and residue libraries are
// loaded through the run's loaders, the values the run takes are judged (UnsoundAgxValue,
// agx_run_rules.h) and the scenario is stored into the row's tables by StoreAgxScenarioForRun
// (agx_run_conversion.h), which holds the checks of what it stores.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/core/agx/walk.h"
#include "platform/core/ui.h"
#include "tolv10/core/readers/agx_run_conversion.h"
#include "tolv10/core/residential/agx_tables.h"

namespace tolv10 {

// The library loaders of the run (contact and residue function libraries), in their storing
// mode.  Each reads the library file at path into the row's records of RunLibraryTables and
// its cumulative tables, shows its own message and sets status when it refuses the file.
class RunLibraryLoaders {
 public:
  virtual ~RunLibraryLoaders() = default;
  // cdfCount and highestTable come in as 0 and go out as the row's CDF file count and the
  // highest contact table number.  timeTagMode -1: every time-tagged record is tagged.
  virtual void LoadContactLibrary(const std::string& path, int row, int& cdfCount, int& highestTable, int& status,
                                  int& timeTagMode) = 0;
  // Residue tables are numbered after tableOffset (the contact tables of the row).
  virtual void LoadResidueLibrary(const std::string& path, int row, int& edfCount, int& highestTable,
                                  int tableOffset, int& status) = 0;
};

// What one reading works on besides the file.
struct AgxRunReading {
  AgxScenarioTables& tables;
  RunLibraryTables& libraries;
  RunLibraryLoaders& loaders;
  const std::vector<int16_t>& g_NEDFiles;  // EDF files counted at set-up, by row
  std::string WorkingFolder;               // ends with a separator
  plat::Ui& ui;
};

// The walk's rules of the run-time reading, for a row of route (1 to 3): contact flags read
// as Singles, any model I interval, the WEEKS.PA, ASSIGN. and ORAL lines unchecked and
// OCCEXPOS on 8 characters, population codes of the contact sets checked in the row's own
// route section only, residue scenario types 3 and 4 only, the closing lines as text items.
agx::Rules RunWalkRules(int route);

// Reads a scenario as a run reads it for a row of route `route`, from the walk opened on its
// file (path stands for the file in messages, disk is the file as the disk spells it, for a
// value's refusal): the walk's rules of the run, version 7 and later.  The refusal
// otherwise (a self-application probability above 1 is refused as a value, before the
// sections it decides).  The run check reads the file so too, to judge its values with
// UnsoundAgxValue as the run does.
std::optional<AgxRunRefusal> ReadAgxScenarioForRun(agx::Walk& w, const std::string& path, const std::string& disk,
                                                   int route, AgxRunScenario& read);

// Reads the file at path for route row `row` of route `route` (1 inhalation, 2 dermal,
// 3 oral).  status comes in as 0 and goes out 0, 1 after a message, or a library loader's
// status.  What was stored for the row before a failure stays.
void LoadAgxForRun(const std::string& path, int row, int route, int& status, AgxRunReading& run);
// The same over a file's text already in memory; path stands for the file in messages and
// gives the library folder.
void LoadAgxTextForRun(std::string text, const std::string& path, int row, int route, int& status,
                       AgxRunReading& run);

}  // namespace tolv10
