// Fuzz entry point: a dietary matching file held in memory; the first byte picks the
// participant whose record is read.
#include <cstdint>
#include <string>

#include "tolv10/core/driver/iteration_matching.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  tolv10::DietaryMatchingFile file;
  file.bytes.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  if (tolv10::MatchingFileFault("m", file.bytes.size()).empty() != (file.bytes.size() % tolv10::kMatchingRecordLength == 0))
    __builtin_trap();
  tolv10::MatchingEntries entries;
  for (long long pid : {static_cast<long long>(data[0]) - 1, file.records(), file.records() + 1}) {
    file.entriesOf(pid, entries);
    if (entries[0] != 0) __builtin_trap();
  }
  return 0;
}
