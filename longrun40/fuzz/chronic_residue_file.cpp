// Fuzz entry point: a residue file opened by the chronic program (ReadChronicResidueFile).
// The first byte picks the survey: even the current one (R10 files of the 05-10-c tables),
// odd the older one (R98 files); the rest is the file.  The reference tables give
// commodities 1 to 600 two food forms each, codes 11 and 120.  A file read must fill the
// tables within their bounds, each food-form line tied to a record of its commodity or to
// none.
#include <cstdint>
#include <string>

#include "longrun40/core/residue_reader.h"
#include "platform/core/scripted_ui.h"
#include "testing/fuzz_folder.h"

namespace {

constexpr int kCommodities = 600;

longrun40::ChronicState stateFor(int database) {
  longrun40::ChronicState s;
  s.ConsumptionDatabase = database;
  s.RacFFVersion = database == 0 ? "94-98-a" : "05-10-c";
  s.CommodityCount = kCommodities;
  s.FoodFormCount = 2 * kCommodities;
  s.FFCode.assign(s.FoodFormCount + 1, 0);
  s.ComFFCount.assign(kCommodities + 1, 0);
  s.ComFFFirst.assign(kCommodities + 1, 0);
  for (int c = 1; c <= kCommodities; ++c) {
    s.ComFFCount[c] = 2;
    s.ComFFFirst[c] = 2 * c - 1;
    s.FFCode[2 * c - 1] = 11;
    s.FFCode[2 * c] = 120;
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const longrun40::ChronicState current = stateFor(2), older = stateFor(0);
  const longrun40::ChronicState& s = data[0] & 1 ? older : current;
  const std::string path = plat::testing::writeFuzzFile("fuzz.R10", data + 1, size - 1);
  plat::ScriptedUi ui;
  longrun40::ResidueFileData out;
  if (longrun40::ReadChronicResidueFile(s, ui, path, out) != 0) {
    if (ui.messages().empty()) __builtin_trap();  // a refusal says why
    return 0;
  }
  longrun40::ChronicState run = s;
  run.ResidueFileName = path;
  longrun40::CommitResidueFile(run, longrun40::ResidueFileData(out));
  (void)longrun40::UnsoundResidueValue(run);  // the run check's look at the values read
  const longrun40::ResidueTables& t = out.tables;
  if (t.ResidueCommodityCount < 1 || t.ResidueCommodityCount > s.CommodityCount ||
      t.ResidueFoodFormLineCount > s.FoodFormCount)
    __builtin_trap();
  for (int i = 1; i <= t.ResidueCommodityCount; ++i) {
    const int k = t.ResidueCommodityIndex[i];
    if (k < 1 || k > s.CommodityCount) __builtin_trap();
    for (int f = t.ResidueCommodityFFFirst[i]; f < t.ResidueCommodityFFFirst[i] + t.ResidueCommodityFFCount[i]; ++f) {
      const int r = t.ResidueFoodFormRecord[f];
      if (r != 0 && (r < s.ComFFFirst[k] || r >= s.ComFFFirst[k] + s.ComFFCount[k] ||
                     s.FFCode[r] != t.ResidueFoodFormCode[f]))
        __builtin_trap();
    }
  }
  return 0;
}
