#pragma once
// What the period's reports share besides the run: the population block's inputs and the
// slices the period summary tables chose and titled, which the plot file and the
// comma-separated summaries read afterwards.
#include <array>
#include <string>
#include <vector>

#include "tolv10/core/reports/period_results.h"

namespace tolv10 {

// The inputs of the population block (the filter is the run's, in ReportContext).
struct PopulationInputs {
  // [1] the age group's label; [2] to [6] written by the block.
  std::vector<std::string> PopulationLabels = std::vector<std::string>(7);
  // [1] to [9] the census regions' short names.
  std::vector<std::string> RegionNames = {"",    "NewEng", "MidAtl", "ENC", "WNC",
                                          "SAtl", "ESC",    "WSC",    "Mtn", "Pac"};
  int AgeRangeMode = 1;  // 1 a standard age group, 2 a custom age range
};

// The reported slices of the last period: a title per slice ("" for the others) and the
// first and last category of each result kind ([3] not used).
struct SliceSelection {
  SliceArray<std::string> SliceTitles{};
  std::array<int, 4> FirstCategory{};
  std::array<int, 4> LastCategory{};
};

}  // namespace tolv10
