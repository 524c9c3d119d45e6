// Fuzz entry point: an AGX file read at run time for the route row of the route picked by
// the first byte, over a fixed pair of small libraries.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "testing/small_run_libraries.h"
#include "tolv10/core/readers/agx_run_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int route = data[0] % 3 + 1;
  plat::testing::SmallRunReading reading("/nonexistent/");
  tolv10::AgxScenarioTables& tables = reading.tables;
  int status = 0;
  tolv10::LoadAgxTextForRun(std::string(reinterpret_cast<const char*>(data + 1), size - 1), "FUZZ.AGX", route, route,
                            status, reading.run);
  // Every scenario the row holds can be read over its whole persistence.
  const tolv10::AgxRowTables& r = tables.rows[static_cast<std::size_t>(route)];
  int sum = 0;
  for (int s = 1; s <= r.ResidueScenarioCount; ++s)
    for (int d = -1; d <= r.scenarios[static_cast<std::size_t>(s)].PersistenceDays + 1; ++d)
      sum += r.scenarios[static_cast<std::size_t>(s)].columnOnDay(d);
  return sum == -1 ? 1 : 0;
}
