// Fuzz entry point: the support file TolvSupport.txt read key by key.
#include <cstdint>
#include <string>

#include "platform/core/scripted_ui.h"
#include "tolv10/core/startup/support_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plat::ScriptedUi ui;
  tolv10::SupportSettings s;
  tolv10::ParseSupportText(std::string(reinterpret_cast<const char*>(data), size), s, ui);
  return 0;
}
