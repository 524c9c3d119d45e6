#pragma once
// The run-time AGX reader: reads one treatment scenario file for one route row of a run
// into the row's scenario tables (header, schedule sets, day and week tables, the route
// section of the row's route with its libraries), converted into the forms the residential
// computation uses (fractions, application offsets in days, cumulative tables, the
// day-to-column table of each residue scenario).  The run's driver calls it once per route
// row at the start of a run; a file with three routes is read three times.
//
// Items and lines are read through the AGX walk (common/core/agx/walk.h).  Every number
// that indexes a table is checked against the table before it is stored: a file changed
// since the run check, or edited by hand, is refused with a message naming the file and
// the item, never written out of bounds.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ui.h"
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

// Reads the file at path for route row `row` of route `route` (1 inhalation, 2 dermal,
// 3 oral).  status comes in as 0 and goes out 0, 1 after a message, or a library loader's
// status.  What was stored for the row before a failure stays.
void LoadAgxForRun(const std::string& path, int row, int route, int& status, AgxRunReading& run);
// The same over a file's text already in memory; path stands for the file in messages and
// gives the library folder.
void LoadAgxTextForRun(std::string text, const std::string& path, int row, int route, int& status,
                       AgxRunReading& run);

}  // namespace tolv10
