// Fuzz entry point: a function library loaded by the contact or the residue loader, in
// its check pass and, when that passes, its storing pass.
#include <cstdint>
#include <string>

#include "platform/core/scripted_ui.h"
#include "tolv10/core/readers/library_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte picks the loader (and the run's tagging mode for the contact loader).
  const bool residue = (data[0] & 1) != 0;
  plat::ScriptedUi ui;
  tolv10::LibraryTables tables;
  tolv10::AgxExtents extents;
  tables.prepareRows(1);
  tolv10::LibraryLoad load{tables, extents, "fuzz.lib", "/lists/fuzz.agx", "/lists/", ui,
                           std::string(reinterpret_cast<const char*>(data + 1), size - 1)};
  for (int pass : {1, 0}) {
    int names = 0, count = 0, status = 0;
    int mode = (data[0] & 2) != 0 ? -1 : 0;
    if (residue)
      tolv10::LoadResidueLibrary(load, 1, pass, names, count, 0, status);
    else
      tolv10::LoadContactLibrary(load, 1, pass, names, count, status, mode);
    if (status != 0) return 0;
    if (pass == 1) {
      extents.g_MaxCumulativeTables = count;
      tables.sizeFromExtents(extents);
      tables.g_ConstantRefCount = 0;
    }
  }
  return 0;
}
