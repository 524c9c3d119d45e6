// Fuzz entry point: one bin work file of the quarterly reports read back; the first byte
// picks the number of bins.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tolv10/core/reports/quarterly_reports.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::vector<std::array<int64_t, 5>> table;
  tolv10::ReadQuarterBinFile(std::string(reinterpret_cast<const char*>(data + 1), size - 1), data[0] % 64, table);
  return 0;
}
