// Fuzz entry point: the header of a water residue file pair (*.PE1).
#include <cstdint>
#include <string>

#include "tolv10/core/agm/water_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tolv10::Pe1Header header;
  tolv10::ReadPe1Text(std::string(reinterpret_cast<const char*>(data), size), header);
  return 0;
}
