// Fuzz entry point: a residue file opened by the acute program (ReadResidueFile), then
// listed.  The first byte picks the survey: even the current one (R10 files of the 05-10-c
// tables, commodity master of 62-byte records), odd the older one (R98 files, 60-byte
// records); the rest is the file.  The program folder holds a commodity master of 600
// commodities with two food forms each, so that the food-form counts of a file of the
// program's tables are checked against it.
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "common/core/dietary/commodity_master.h"
#include "peakrun40/core/acute_listing.h"
#include "peakrun40/core/acute_residue.h"
#include "platform/core/scripted_ui.h"
#include "testing/fuzz_folder.h"

namespace {

constexpr int kCommodities = 600;

std::string commodityMaster(int database) {
  const dietary::CommodityMasterLayout layout = dietary::CommodityMasterLayoutOf(database);
  std::string bytes(static_cast<std::size_t>(kCommodities) * layout.recordLength, ' ');
  const auto put16 = [&](std::size_t at, int v) {
    bytes[at] = static_cast<char>(v & 0xff);
    bytes[at + 1] = static_cast<char>(v >> 8 & 0xff);
  };
  for (int n = 1; n <= kCommodities; ++n) {
    const std::size_t at = static_cast<std::size_t>(n - 1) * layout.recordLength;
    put16(at, n);
    const float factor = 1;
    std::memcpy(&bytes[at + 5 + layout.codeWidth], &factor, 4);
    put16(at + 48 + layout.codeWidth, 2);
    put16(at + 50 + layout.codeWidth, 2 * n - 1);
  }
  return bytes;
}

peakrun40::AcuteRunState stateFor(int database) {
  peakrun40::AcuteRunState s;
  s.ProgramFolder = plat::testing::fuzzFolder().path();
  s.ConsumptionDatabase = static_cast<int16_t>(database);
  s.RacFFVersion = database == 0 ? "94-98-a" : "05-10-c";
  s.SupportDataFile[2] = "racmast" + std::to_string(database) + ".dat";
  plat::testing::fuzzFolder().write(s.SupportDataFile[2], commodityMaster(database));
  s.MaxCommodityIndex = s.CommodityCount = kCommodities;
  s.FoodFormCount = 2 * kCommodities;
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const peakrun40::AcuteRunState current = stateFor(2), older = stateFor(0);
  peakrun40::AcuteRunState s = data[0] & 1 ? older : current;
  const std::string path = plat::testing::writeFuzzFile("fuzz.R10", data + 1, size - 1);
  plat::ScriptedUi ui;
  peakrun40::ResidueHeader h;
  if (!peakrun40::ReadResidueFile(s, path, ui, h)) {
    if (ui.messages().empty()) __builtin_trap();  // a refusal says why
    return 0;
  }
  if (h.ListComCount < 1 || h.ListComCount > s.MaxCommodityIndex || h.ListFFCount > s.FoodFormCount) __builtin_trap();
  for (int c = 1; c <= h.ListComCount; ++c)
    if (h.ListComIndex[c] < 1 || h.ListComIndex[c] > s.MaxCommodityIndex) __builtin_trap();
  if (h.List.HighestIndex < 0 || h.List.HighestIndex > 500) __builtin_trap();
  // A run's check of the values read: with and without the list's rows.
  for (const bool monteCarlo : {false, true})
    for (const bool dwloc : {false, true}) (void)peakrun40::UnsoundResidueValue(h, path, monteCarlo, dwloc);
  s.g_ResFl = path;
  s.Res = std::move(h);
  (void)peakrun40::ResidueListingText(s, peakrun40::ListingBoxes{"5", ".01", s.Res.FileComment});
  return 0;
}
