#pragma once
// The extents that the run set-up's readers raise (AGX files and their libraries) and from
// which the run sizes its tables; they travel in the pass file.
namespace tolv10 {

struct AgxExtents {
  int g_MaxSAScheduleNo = 0, g_MaxPAScheduleNo = 0;
  int g_MaxSAApps = 0, g_MaxPAApps = 0;
  int g_MaxFirstWeekRows = 0;
  int g_MaxContactPeriods = 0;
  int g_MaxScenarios = 0;
  int g_MaxScenarioSAList = 0, g_MaxScenarioPAList = 0;
  int g_MaxPersistenceAll = 0;
  int g_MaxHtMParams = 0;
  int g_DegradationInUse = 0;
  int g_MaxCumulativeTables = 0;
  // Raised by the library loaders.
  int g_MaxResidueIndex = 0, g_MaxContactIndex = 0;
  int g_ResidueDistParamCount = 2, g_ContactDistParamCount = 2;
  int g_MaxCumPairs = 0;
  int g_MaxEdfFiles = 0, g_MaxCdfFiles = 0;
};

}  // namespace tolv10
