#include "tolv10/core/driver/run_driver_steps.h"

namespace tolv10 {

void DriverRunSteps::SetUpDriver(DriverRun& run) {
  TolvState& s = run.state;
  DriverSetupRequest request{run.settings(), run.pass, s.inputs, s.support, s.rdl, s.g_ProgramFolder};
  request.IncludedRouteCount = run.values.IncludedRouteCount;
  request.population = TimekeeperPopulation{run.population.g_GroupAgeLow, run.population.g_GroupAgeHigh};
  if (!s.ConstantValueFileName.empty()) request.constantValueFileName = s.ConstantValueFileName;
  const int status = tolv10::SetUpDriver(request, setup, run.ui);
  if (status != 0) StopRun(status);
  // What the sweep reads of the set-up.
  run.WaterCommodityInFile = setup.residues.WaterCommodityInFile;
  run.TimekeepingInUse = setup.TimekeepingInUse;
  run.timekeeper = setup.timekeeper;
  run.RowPopulationFlags = setup.RowPopulationFlags;
}

void DriverRunSteps::RunAnalysis(DriverRun& run) { RunAnalysisPasses(run, setup, passes, *this); }

}  // namespace tolv10
