#pragma once
// The window steps of the run check for tests that need nothing of them.
#include <string>

#include "tolv10/core/runsetup/run_check.h"

namespace tolv10::testing {

using QuietServices = WindowlessServices;

}  // namespace tolv10::testing
