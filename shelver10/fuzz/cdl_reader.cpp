// Fuzz entry point: an old cumulative distribution library (*.CDL) scanned as the append
// reads it.
#include <cstdint>
#include <string>

#include "shelver10/core/appends.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const shelver10::CdlScan s = shelver10::scanCumulativeText(std::string(reinterpret_cast<const char*>(data), size));
  for (const shelver10::CdlTable& t : s.tables) {
    if (t.index < 1 || t.index > library::kMaxTables || t.index > s.highestIndex) __builtin_trap();
    if (t.pairs.empty() || t.pairs.size() > library::kMaxPairs) __builtin_trap();
  }
  return 0;
}
