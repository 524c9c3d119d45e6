// Fuzz entry point: a library file walked to its end with the options the readers of the
// suite use (the manager's open and append, the obsolete forms, a subset-only import), each
// record held to what the run's loaders refuse (library::RunRecordCheck).
#include <cstdint>
#include <string>
#include <vector>

#include "common/core/library/library.h"
#include "common/core/library/run_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte picks the options; the rest is the file.
  const unsigned plan = data[0];
  library::WalkOptions opt;
  opt.kind = (plan & 1u) ? library::kResidue : library::kContact;
  if (plan & 2u) opt.keywords = library::keywordBit(library::kSubsetFile);
  opt.highestType = (plan & 4u) ? 14 : 16;
  if (plan & 8u) {
    opt.recordOffset = 900;
    opt.tableBase = 495;
  }
  library::LibraryWalk walk(opt);
  walk.openText(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  std::vector<std::string> documentation;
  if (walk.readToKeyword(&documentation) == library::kNoKeyword) return 0;
  library::FunctionLibrary lib;
  library::RecordLine r;
  library::RunRecordCheck runs(opt.kind, walk.fileType(), "fuzz.SRS", "no such folder/");
  while (!walk.atEnd() && walk.readRecord(r)) {
    runs.note(r, walk.recordPosition(), walk.text());
    if (r.number < 1 || r.number > library::kMaxRecords) __builtin_trap();
    if (r.type == 7 && r.table > library::kMaxTables) __builtin_trap();
    library::LibraryRecord& rec = lib.Records[r.number];
    rec.RecordType = r.type;
    rec.RecordParam = r.param;
    if (r.number > lib.HighestRecord) lib.HighestRecord = r.number;
  }
  (void)walk.fault().describe();
  // What was read writes back.
  (void)library::composeLibraryFile(lib, library::allRecords(), "", library::kMasterFile);
  return 0;
}
