// Fuzz entry point: an RDL file imported into the list editor's grid.  When the import
// succeeds and no row names an RDF file (the check would open whatever path the row
// gives), the grid is checked into a model; a list that passes is exported, imported
// into an empty grid and checked again, and must come back with the same rows and types.
#include <cstdint>
#include <string>

#include "drevveze40/core/rdl_check.h"
#include "drevveze40/core/rdl_file.h"
#include "platform/core/scripted_ui.h"
#include "testing/fuzz_folder.h"

namespace {

bool namesAnRdfFile(const drevveze40::CellGrid& g) {
  for (int r = 1; r < g.rowCount(); ++r)
    if (drevveze40::cellInteger(g.cell(r, 1)) == common::kRdlRdfValues) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = plat::testing::writeFuzzFile("fuzz.rdl", data, size);
  plat::ScriptedUi ui;
  drevveze40::MemoryGrid grid(drevveze40::kRdlRows + 1, drevveze40::kRdlGridCols);
  if (drevveze40::readRDLfile(grid, path, ui) != 0 || namesAnRdfFile(grid)) return 0;

  drevveze40::ResidueFileModel first;
  first.ResidueFileFolder = plat::testing::fuzzFolder().path();
  if (drevveze40::ReadRDL(grid, first, ui).errorFlag != 0) return 0;
  const std::string again = plat::testing::fuzzFolder().write("again.rdl", drevveze40::rdlFileText(first, "doc"));
  drevveze40::MemoryGrid fresh(drevveze40::kRdlRows + 1, drevveze40::kRdlGridCols);
  if (drevveze40::readRDLfile(fresh, again, ui) != 0) __builtin_trap();
  drevveze40::ResidueFileModel second;
  second.ResidueFileFolder = first.ResidueFileFolder;
  if (drevveze40::ReadRDL(fresh, second, ui).errorFlag != 0) __builtin_trap();
  if (second.RdlType != first.RdlType || second.RdlCount != first.RdlCount) __builtin_trap();
  return 0;
}
