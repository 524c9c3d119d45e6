// Fuzz entry point: the settings taken from a set-up file setuptolv.txt and the folder rule
// of the set-up form.
#include <cstdint>
#include <string>

#include "platform/core/text.h"
#include "tolv10/core/startup/setup_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tolv10::SetupSettings s;
  tolv10::TakeSetUpValues(aggregate::ParseSetupFile(std::string(reinterpret_cast<const char*>(data), size)), s);
  tolv10::normaliseSetUpFolder(s.g_WorkingFolder);
  plat::filterLetterBox(s.g_PercentileOrder, 'A', 'D');
  return 0;
}
