#pragma once
// The population choice of an aggregate run over everyone of the generated survey: both
// sexes with every female status, all ages (group 7, 0 to 99), every race and census
// region, nursing and non-nursing.  The other settings of the run stay as they are.
#include "tolv10/core/runsetup/run_settings.h"

namespace sampledata {

void SelectEveryone(tolv10::RunSettings& r);

}  // namespace sampledata
