// Fuzz entry point: the route library import, both passes as its callers run them, contact
// (first byte even) or residue (odd), then the grid texts of every row.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/scripted_ui.h"
#include "skedit10/core/route_library.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int kind = (data[0] & 1) ? skedit10::kResidueKind : skedit10::kContactKind;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  plat::ScriptedUi ui;
  skedit10::RouteLibraries libs;
  skedit10::LoadedRouteLibrary& lib = libs.of(kind);
  int status = 0;
  skedit10::ImportLibraryText(ui, libs, kind, "fuzz.lib", text, 1, status);
  if (status != 0) return 0;
  lib.sizeRows(lib.LoadedCount);
  lib.clearMap();
  lib.sizeTables(libs.LibraryTableCount);
  skedit10::ImportLibraryText(ui, libs, kind, "fuzz.lib", text, 0, status);
  for (int row = 1; row <= lib.LoadedCount; ++row) (void)skedit10::LibraryGridCells(lib, row, kind);
  return 0;
}
