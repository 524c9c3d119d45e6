#pragma once
// The run driver's set-up: once per full run, after the pass file was read back and the
// population tables were built, and before the first pass.  It names the value files, builds
// the water food-form tables, fixes the categories each exposure kind reports, fills the
// report percentiles, loads the commodity tables and the dietary residue file into run form,
// applies the PRZM-EXAMS water rules, groups water food forms that share a residue draw,
// loads the scenario tables of every route row with the run-time AGX reader, works out which
// routes of a scenario file share a library, reads the timekeeper file when a contact record
// keeps time, and reads the four value files of the distribution store and the PRZM-EXAMS
// water series into memory (the files stay on disk as the run check found them).
//
//   DriverSetup setup;
//   DriverSetupRequest request{run, pass, state.inputs, state.support, state.rdl, folder};
//   request.IncludedRouteCount = values.IncludedRouteCount;
//   if (SetUpDriver(request, setup, ui) != 0) return 1;   // the message was shown
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ui.h"
#include "tolv10/core/driver/iteration_days.h"
#include "tolv10/core/driver/setup_tables.h"
#include "tolv10/core/readers/agx_extents.h"
#include "tolv10/core/readers/residue_readers.h"
#include "tolv10/core/readers/timekeeper.h"
#include "tolv10/core/reports/distribution_report.h"
#include "tolv10/core/residential/agx_tables.h"
#include "tolv10/core/residential/record_evaluation.h"
#include "tolv10/core/residential/timekeeper_tables.h"
#include "tolv10/core/residential/value_draws.h"
#include "tolv10/core/runsetup/pass_file.h"
#include "tolv10/core/runsetup/run_inputs.h"
#include "tolv10/core/runsetup/run_settings.h"
#include "tolv10/core/startup/commodity_tables.h"
#include "tolv10/core/startup/support_file.h"

namespace tolv10 {

inline constexpr const char* kRdfValueFileName = "temprdf.ran";
inline constexpr const char* kEdfValueFileName = "tempedf.ran";
inline constexpr const char* kCdfValueFileName = "tempcdf.ran";
inline constexpr const char* kConstantValueFileName = "tempcl.ran";

// What the set-up reads: the run settings and the pass file as the driver read them back,
// and what the run check left in memory (route rows by scenario file, the set-up's library
// tables and distribution store, the residue file's distribution list).
struct DriverSetupRequest {
  const RunSettings& run;
  const PassFileData& pass;
  RunInputs& inputs;
  const SupportSettings& support;
  RdlTables& rdl;
  std::string programFolder;  // the support data files, timekeeper.txt and the value files
  int IncludedRouteCount = 0;
  TimekeeperPopulation population;  // the age group's bounds, for the timekeeper file
  std::string constantValueFileName = kConstantValueFileName;  // named by the analysis form
  // A single individual's run: the participant's age, asked for where the timekeeper file is
  // read (the timekeeper keeps the participant's own group, whatever the population).
  std::function<int()> participantAge{};
};

// The run-wide tables the set-up fills; they live until the driver returns.
struct DriverSetup {
  std::string RdfValueFileName, EdfValueFileName, CdfValueFileName, ConstantValueFileName;
  RunSourceFlags sources;
  WaterFormTables water;
  CategoryRanges categories;
  int PercentileCount = kPercentileCount;
  std::vector<float> ReportPercentiles;  // 0..PercentileCount + 1
  ExtraPercentiles CsvPercentilePicks;   // indices 1..10 of the 90 to 0.1 per cent levels
  CommodityTables commodities;
  DriverResidueTables residues;
  DietaryFormTables dietaryForms;     // the residue tables as the dietary step reads them
  // The PRZM-EXAMS water series (with water years): the years of the .PE1 and the values
  // of the .PE2 (record r at [r - 1]).
  int FirstWaterYear = 0, LastWaterYear = 0;
  std::vector<float> WaterValues;

  // Scenario tables by route row (none without route rows), with what the rows bring.
  AgxExtents extents;
  AgxScenarioTables scenarios;
  RunLibraryTables libraries;
  std::vector<std::array<int16_t, kAgxPopulations + 1>> RowPopulationFlags;  // [row][1..6]
  std::array<int, 4> RoutePresent{};  // routes 1..3 of any scenario file
  int ApplicatorPossible = 0;
  std::vector<int> SharedContactLibrary, SharedResidueLibrary;  // scenario files 1..g_NAGXFiles
  int MaxApplicationsPerYear = 0;     // bound of the application-day lists

  // Timekeeping: TimekeepingInUse not 0 when a contact record keeps time and the
  // timekeeper file was read (or cleared when the person chose to go on without it).
  int16_t TimekeepingInUse = 0;
  TimekeeperTables timekeeper;

  // The value files in memory (sets the run does not use stay empty).
  DistributionSet rdfValues;          // files by list index 1..count
  RowDistributionFiles edfValues, cdfValues;
  DistributionSet constantValues;     // files by constant 1..count
};

// Runs the whole set-up.  Returns the run status: 0, or 1 after the message of the step
// that stopped it (a reader's own message, or the set-up's).
int SetUpDriver(DriverSetupRequest& request, DriverSetup& out, plat::Ui& ui);

// The dietary step's food-form tables from the residue and water tables (water groups by
// their number; the memo holds at least g_NFFWaterIndirect + 1 groups).
void FillDietaryFormTables(const DriverResidueTables& t, const WaterFormTables& w, const SupportSettings& support,
                           DietaryFormTables& forms);

// The flags of the run's exposure sources from its settings.
RunSourceFlags SourceFlagsOf(const RunSettings& run, int includedRouteCount);

// Reads a value file of 4-byte singles (record r is values[r - 1]; a last record cut short
// is no value).  False, with no values, when no such file exists or it cannot be read.
bool ReadValueFile(const std::string& name, const std::string& folder, std::vector<float>& values);

}  // namespace tolv10
