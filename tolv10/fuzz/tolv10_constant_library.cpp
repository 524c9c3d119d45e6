// Fuzz entry point: a library read for the record an individual constant names.
#include <cstdint>
#include <string>

#include "platform/core/scripted_ui.h"
#include "tolv10/core/readers/constant_library.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte picks the wanted record and the library's kind.
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  static const char* const kPaths[] = {"/LIB/A.SRS", "/LIB/A.SCN", "/LIB/A.MRS", "/LIB/A.MCN"};
  tolv10::LibraryTables tables;
  tables.g_ConstantRefCount = 1;
  tables.g_ConstantRefFile = {"", kPaths[data[0] % 4]};
  tables.g_ConstantRefRecord = {0, 1 + data[0] / 4};
  tables.prepareConstants();
  plat::ScriptedUi ui;
  int status = 0;
  tolv10::LoadConstantLibrary(tables, 1, ui, status, &text);
  return 0;
}
