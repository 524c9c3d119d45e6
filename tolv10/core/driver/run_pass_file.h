#pragma once
// The run driver's reading of the pass file doru2.tmp (either variant) and the run values
// it derives from it: the matching-file flag, the highest exposure category, the endpoints
// by category with the total's common value, the routes in the total, the max-file path,
// the critical-exposure pass and bounds, the region shares, and the run's working values.
//
// The run's settings are what the pass file carries and, for what it does not carry, the
// run's inputs (UncarriedSettings, handed over with the file).  They stay as read for the
// whole run: what a run changes as it goes (its iterations, seed and estimated maxima, its
// critical-exposure pass) are working values of its own, in DriverRunValues.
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

  // Working values, set from the pass file.  Iterations per participant: the calibration
  // pass runs fewer, and a single individual's run takes its target iteration for the rest
  // of the run.  The seed: a critical-exposure run seeded from the clock takes 1 for the
  // rest of the run.  The estimated maximum exposures by route: the calibration pass sets
  // them.
  int NIterations = 1;
  int Seed = 0;
  // The clock as the run started (whole seconds since midnight): with a seed of 0 the
  // iterations of every pass and thread are seeded from it as from a seed given.
  int ClockSeed = 0;
  float MaxExpOral = 0, MaxExpDermal = 0, MaxExpInhal = 0;
};

// Reads the pass file at path into data (the run settings in data.run, completed by what
// the file does not carry: uncarried, handed over with it in the run's inputs) and derives
// the values; the full variant also reads the run's clock seed.  titleSuffix: the support
// file's title suffix ("-VEZE").  Returns the run status: 0, or 1 after the message of the
// fault (a corrupted header, a missing marker, a bounds mode other than 1 or 2, a file
// that cannot be read).  In population-size mode only
// the population selection is read (the statistical-weights flag, which only the full
// variant carries, comes from uncarried), and the run's iterations, type, non-dietary flag
// and matching-file flag are those of a count.
int ReadRunPassFile(const std::string& path, bool populationSizeOnly, const UncarriedSettings& uncarried,
                    const std::string& titleSuffix, plat::Ui& ui, PassFileData& data, DriverRunValues& values);

}  // namespace tolv10
