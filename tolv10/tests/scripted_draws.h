#pragma once
// The generator of the residential tests (tolv10/core/residential/generators.h, where the
// model's bodies are compiled for it).
#include "tolv10/core/residential/generators.h"

namespace tolv10::testing {

using tolv10::ScriptedDraws;

}  // namespace tolv10::testing
