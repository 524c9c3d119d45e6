// Fuzz entry point: an AGM file scanned as each of its three readers reads it.
#include <cstdint>
#include <string>

#include "tolv10/core/agm/agm_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte picks the reader: the editor's, the run's or the listing's.
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  tolv10::AgmScanOptions o;
  switch (data[0] % 3) {
    case 0:
      o.maxDocumentation = tolv10::kMaxAgmDocumentation;
      o.maxRecords = tolv10::kMaxAgmRows;
      break;
    case 1:
      o.keywordFromLines = true;
      o.numericCodeInStart = false;
      o.maxRecords = tolv10::kMaxAgmRows;
      break;
    default:
      o.lenient = true;
      break;
  }
  const tolv10::AgmScan s = tolv10::ScanAgmText(text, o);
  for (const tolv10::AgmRecord& r : s.records) tolv10::ResolveAgxName(r.name, "/lists/");
  return 0;
}
