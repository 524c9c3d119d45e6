// Fuzz entry point: a daily water residue series checked (mode 1) and, when it passes,
// read for its values (mode 2) as the conversion does.
#include <cstdint>
#include <string>

#include "platform/core/scripted_ui.h"
#include "tolv10/core/agm/water_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  plat::ScriptedUi ui;
  tolv10::PrzmYears years;
  int leap = 0, status = 0;
  tolv10::ReadPrzmExamsText(text, "/water/series.csv", 1, leap, status, years, nullptr, ui);
  if (status != 0) return 0;
  plat::RecordWriter values(4);
  tolv10::ReadPrzmExamsText(text, "/water/series.csv", 2, leap, status, years, &values, ui);
  return 0;
}
