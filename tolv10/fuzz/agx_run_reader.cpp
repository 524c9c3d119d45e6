// Fuzz entry point: an AGX file read at run time for the route row of the route picked by
// the first byte, over a fixed pair of small libraries.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "tolv10/core/readers/agx_run_reader.h"

namespace {

// Libraries of records 1..20: contact record 3 a fixed value, residue record 13 likewise.
struct SmallLibraries : tolv10::RunLibraryLoaders {
  tolv10::RunLibraryTables* libraries = nullptr;
  void LoadContactLibrary(const std::string&, int row, int& cdfCount, int& highestTable, int&, int&) override {
    libraries->contactType(row, 3) = -1;
    libraries->contactParam(row, 3, 1) = 0.5f;
    cdfCount = 0;
    highestTable = 1;
  }
  void LoadResidueLibrary(const std::string&, int row, int& edfCount, int& highestTable, int tableOffset,
                          int&) override {
    libraries->residueType(row, 13) = -1;
    edfCount = 1;
    highestTable = tableOffset;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int route = data[0] % 3 + 1;
  plat::ScriptedUi ui;
  tolv10::AgxScenarioTables tables;
  tables.resize(3, 40);
  tolv10::RunLibraryTables libraries;
  libraries.resize(3, 20, 20, 4, 8);
  SmallLibraries loaders;
  loaders.libraries = &libraries;
  const std::vector<int16_t> nedf{0, 1, 1, 1};
  tolv10::AgxRunReading run{tables, libraries, loaders, nedf, "/nonexistent/", ui};
  int status = 0;
  tolv10::LoadAgxTextForRun(std::string(reinterpret_cast<const char*>(data + 1), size - 1), "FUZZ.AGX", route, route,
                            status, run);
  // Every scenario the row holds can be read over its whole persistence.
  const tolv10::AgxRowTables& r = tables.rows[static_cast<std::size_t>(route)];
  int sum = 0;
  for (int s = 1; s <= r.ResidueScenarioCount; ++s)
    for (int d = -1; d <= r.scenarios[static_cast<std::size_t>(s)].PersistenceDays + 1; ++d)
      sum += r.scenarios[static_cast<std::size_t>(s)].columnOnDay(d);
  return sum == -1 ? 1 : 0;
}
