#pragma once
// The program-wide state of tolv10: one object, owned by the program and handed by
// reference to its windows and modules (tests build a fresh one each).  It is grouped by
// the program's shared types; the subsystems add theirs as members (the run settings, the
// AGM list, the scenario, library and distribution tables, the driver's work arrays).
// Members keep the names the program's values are known by.
#include <string>
#include <vector>

#include "common/core/mtrng.h"
#include "common/core/output_choice.h"
#include "platform/core/builtin_rng.h"
#include "platform/core/folder_lock.h"
#include "tolv10/core/agm/agm_file.h"
#include "tolv10/core/readers/residue_readers.h"
#include "tolv10/core/runsetup/run_inputs.h"
#include "tolv10/core/runsetup/run_settings.h"
#include "tolv10/core/startup/commodity_tables.h"
#include "tolv10/core/startup/height_model.h"
#include "tolv10/core/startup/setup_file.h"
#include "tolv10/core/startup/support_file.h"

namespace tolv10 {

struct TolvState {
  // Start-up.
  std::string g_ProgramFolder;      // the current folder when the program started (no trailing separator)
  std::string g_VersionText;        // "10.00"
  std::string g_ReportFont = "Courier New";
  bool SetupFileFound = false;      // setuptolv.txt was read at start-up
  std::string SetupFileRefused;     // why setuptolv.txt was not read at start-up, when it is there
  bool LibraryManagerPresent = false;

  SupportSettings support;          // TolvSupport.txt
  SetupSettings setup;              // setuptolv.txt
  CommodityTables commodities;      // loaded for each run
  HeightTables height;              // filled at start-up
  RdlTables rdl;                    // the distribution list of the residue file read last

  // 0 when the distribution value files of the last run check are no longer valid.
  int DistributionsLoaded = 0;
  // The analysis form.
  RunSettings run;
  int RecallInProgress = 0;          // 1 while a run-parameter file refills the analysis form
  std::string g_RunParameterFileName;  // the last run-parameter file chosen to save or recall
  // The output chooser of the show-last buttons: g_ReportDestination (0 to 3) and the last
  // disk name g_ReportFileName, apart from the run's own destination and report file.
  common::OutputChoice Output;
  // Value files of the distribution sets, named when the analysis form opens.
  std::string RdfValueFileName, EdfValueFileName, CdfValueFileName, ConstantValueFileName;
  std::vector<std::string> AgeGroupNames;  // by population code 1..9 (entry 0 unused)
  std::vector<std::string> RegionNames;    // by census division 1..9 (entry 0 unused)

  // The AGM list read last for the analysis form (or the run).
  AgmList agmList;
  // What the last run set-up loaded for the run driver.
  RunInputs inputs;
  // The food code and the food-form code of each food form of the last run's residue file
  // (the individual exposure report prints them beside the food index the trace names).
  std::vector<std::string> FoodCodeList;
  std::vector<int> FoodFormList;
  // Folder (with its separator) of the residue file last chosen; empty: the working folder.
  std::string ResidueFileFolder;
  // Folders last used by the AGM / AGX dialogs and by the daily water series conversion;
  // a saved set-up resets both to the new working folder.
  std::string AgmFolder;
  std::string g_PRZMFolder;

  // The run's random generators: the Mersenne Twister that the run driver and the
  // residential model share, and the platform's built-in generator.  Both keep their
  // sequence from one run to the next (a run's first draw comes before its seeding).
  common::MTRNG mt;
  plat::BuiltinRng builtinRng;

  // The program folder's run lock while a run goes (RunFolderLock, run_driver.h).
  plat::StateRunLock runLock;
};

}  // namespace tolv10
