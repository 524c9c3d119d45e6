/*
 * Sets only the sex, age, race, region and nursing filters of a run so that no respondent is
 * excluded.
 */
#include "tools/sampledata/run_population.h"

namespace sampledata {

void SelectEveryone(tolv10::RunSettings& r) {
  r.g_IncludeMales = r.g_IncludeFemales = 1;
  r.g_FemaleStatus = 1;
  r.g_AgeGroupCode = 7;
  r.g_AgeLow = 0;
  r.g_AgeHigh = 99;
  r.g_Races = {0, 1, 1, 1, 1};
  r.g_Regions = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  r.g_IncludeNursing = r.g_IncludeNonNursing = 1;
}

}  // namespace sampledata
