// Fuzz entry point: the pre-scan of a library file chosen for an append.
#include <cstdint>
#include <string>

#include "shelver10/core/appends.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte picks the kind and the highest type; the rest is the file.
  const int kind = (data[0] & 1u) ? library::kResidue : library::kContact;
  const int highestType = (data[0] & 2u) ? 14 : 16;
  const shelver10::AppendScan s =
      shelver10::scanAppendText(kind, highestType, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  if (s.tables > library::kMaxTables || s.highestRecord > library::kMaxRecords || s.recordLines < 0) __builtin_trap();
  return 0;
}
