#pragma once
// The population of a run as the run driver works with it: the census-region tables with
// the chosen regions' population shares, the population filter table the report headers
// print and the participant test reads, the age-group label and bounds, and the test of
// one survey participant (TestPopulationFilters) with the population counters.
//
// Sexes, ages, races and nursing status filter participants; census regions and seasons do
// not (regions are drawn per iteration by their share, seasons choose the analysis day).
#include <array>
#include <string>
#include <vector>

#include "tolv10/core/reports/report_context.h"
#include "tolv10/core/residential/body_factor.h"
#include "tolv10/core/runsetup/run_settings.h"

namespace tolv10 {

// Census regions 1..9 (0 the nation): the codes the headers print and the 2010 counts.
inline constexpr std::array<const char*, 10> kRegionCodes = {"",    "NewEng", "MidAtl", "ENC", "WNC",
                                                             "SAtl", "ESC",    "WSC",    "Mtn", "Pac"};
inline constexpr std::array<long, 10> kRegionPopulation = {308745538, 14444865, 40872375, 46421564, 20505437,
                                                           59777037,  18432505, 36346202, 22065451, 49880102};

struct RegionShares {
  long SelectedRegionsPopulation = 0;
  std::array<float, 10> RegionCumulativeShare{};  // regions 1..9; 0 for regions not chosen
};
// The running share of the chosen regions (regions[1..9] not 0), summed in double precision
// and stored in single precision.
RegionShares ComputeRegionShares(const std::array<int, 10>& regions);

struct PopulationTables {
  PopulationFilterTable PopulationFilter{};  // [attribute 0..6][option 0..9]
  int AllRacesSelected = 0, MalesSelected = 0, FemalesSelected = 0;
  int AgeTestMode = 2;                       // 1 infants (months), 2 years
  std::array<std::string, 7> PopulationLabels;  // label 1 the age group; 2..6 the header writer's
  int g_GroupAgeLow = 0, g_GroupAgeHigh = 0;
};

// The tables of the run's population selection.  regionCount: g_NRegions (9);
// ageGroupNames: by code 1..9.  A selection with no season reads as the whole year.
PopulationTables BuildPopulationTables(const RunSettings& run, int regionCount,
                                       const std::vector<std::string>& ageGroupNames);

struct PopulationCounters {
  double WeightedPopulation = 0;
  double UnweightedPopulation = 0;
};

// One participant: attributes 3 (months under one year), 4 (years), 5 (sex), 6 (status
// code) and 7 (race) as the population sweep set them; rawAge the intake record's age
// field.  True when the participant is in the population, counted then as statWeight x
// iterations (weighted) and iterations (unweighted).
bool TestPopulationFilters(const PopulationTables& t, const ParticipantAttributeList& a, int rawAge,
                           long statWeight, int iterations, PopulationCounters& count);

// PopSize.tmp, the result of the population-size count: the population block of the report
// headers (which fills labels 2 to 6 of t), an empty line and the two sizes.
inline constexpr const char* kPopSizeFileName = "PopSize.tmp";
std::string PopSizeFileText(PopulationTables& t, const PopulationCounters& count, int regionCount);

}  // namespace tolv10
