#pragma once
// The run driver's reading of the pass file doru2.tmp (either variant) and the run values
// it derives from it: the matching-file flag, the highest exposure category, the endpoints
// by category with the total's common value, the routes in the total, the max-file path,
// the critical-exposure pass and bounds, and the region shares.
#include <array>
#include <string>

#include "platform/core/ui.h"
#include "tolv10/core/driver/population.h"
#include "tolv10/core/runsetup/pass_file.h"

namespace tolv10 {

struct DriverRunValues {
  int DmfInUse = 0;
  int HighestCategory = 4;           // 4 dietary, 5 water, 6 dietary and water
  int IncludedRouteCount = 0;
  std::array<float, 7> NoelByCategory{}, RfdByCategory{};  // categories 0 (total) .. 6
  std::string MaxFilePath;           // types 8 and 9 with a max file
  int CecPass = 0;                   // 1: a critical-exposure run
  int CecBoundsMode = 0;             // 1 exposure bounds, 2 percentile bounds
  float CecLow = 0, CecHigh = 0;     // exposures, or 100 minus the percentiles
  RegionShares regions;
};

// Reads the pass file at path into data (and the run settings in data.run) and derives the
// values.  titleSuffix: the support file's title suffix ("-VEZE").  Returns the run status:
// 0, or 1 after the message of the fault (a corrupted header, a missing marker, a bounds
// mode other than 1 or 2, a file that cannot be read).  In population-size mode only the
// population selection is read, and the run's iterations, type, non-dietary flag and
// matching-file flag are those of a count.
int ReadRunPassFile(const std::string& path, bool populationSizeOnly, const std::string& titleSuffix, plat::Ui& ui,
                    PassFileData& data, DriverRunValues& values);

// What the run takes from the settings the run check left in the program (checked) besides
// the pass file: the values the pass file does not carry (the generator type, the water
// series' years, the names as entered, the routes the check counted, whether applicators
// are in the population).  In population-size mode the short file carries only the
// population, so the run starts from the checked settings with that population and the
// count's iterations, type and non-dietary flag.
void TakeCheckedSettings(const RunSettings& checked, bool populationSizeOnly, RunSettings& run);

}  // namespace tolv10
