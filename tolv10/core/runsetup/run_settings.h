#pragma once
// The settings of one aggregate run, as the run check copies them from the analysis form
// and the pass file carries them to the run driver.  The analysis form sets the first
// three when it opens and when its type changes.
#include <string>

namespace tolv10 {

struct RunSettings {
  int g_AnalysisType = 0;          // 1..10
  int g_DivideByBodyWeight = 0;    // 1: exposure per kg body weight
  int g_UseStatWeights = 0;        // 1: the survey's statistical weights
  std::string g_ResidueFile;       // dietary residue file path ("" without dietary exposure)
  std::string g_DmfFile;           // dietary matching file path when one is used, else ""
  std::string g_AgmFile;           // AGM list path
};

}  // namespace tolv10
