// Fuzz entry point: an AGX file read by the run set-up in its format pass and, when that
// passes, in a check pass and a storing pass that take no route (libraries are not read).
#include <cstdint>
#include <string>

#include "platform/core/scripted_ui.h"
#include "tolv10/core/readers/agx_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  plat::ScriptedUi ui;
  tolv10::AgxSetupTables tables;
  tolv10::AgxExtents extents;
  tolv10::LibraryTables libraries;
  tolv10::AgxReadContext c{tables, extents, libraries, "/lists/", ui};
  tables.prepareRows(1);
  libraries.prepareRows(1);
  int version = 0, status = 0;
  tolv10::ReadAGXText(c, text, "fuzz.agx", 1, 1, -1, version, status);
  if (status != 0) return 0;
  tolv10::ReadAGXText(c, text, "fuzz.agx", 1, 1, 0, version, status);
  if (status != 0) return 0;
  tables.sizeFromExtents(extents);
  tolv10::ReadAGXText(c, text, "fuzz.agx", 1, 0, 0, version, status);
  return 0;
}
