// Fuzz entry point: the acute engine's reading of a residue file into its residue tables
// (ReadAcuteResidueFoods), the spreading of commodity residues over their food forms and
// the tables built from them (BuildResidueTables, BuildExposureFactors).  The first byte
// picks the run: bit 0 Monte Carlo, bit 1 a DWLOC run, bit 2 the older survey (R98 tags);
// the rest is the file.  The reference tables give commodities 1 to 600 two food forms
// each, codes 11 and 120; the run's distribution list has a constant (row 1), a uniform
// (row 2) and a lognormal (row 3) distribution.
#include <cstdint>
#include <string>

#include "peakrun40/core/engine_steps.h"
#include "platform/core/scripted_ui.h"
#include "testing/fuzz_folder.h"

namespace {

constexpr int kCommodities = 600;

peakrun40::SurveyLookupTables lookup() {
  peakrun40::SurveyLookupTables t;
  t.MaxCommodityIndex = kCommodities;
  t.FoodFormCount = 2 * kCommodities;
  t.CommodityCode.assign(kCommodities + 1, "86011000");
  t.CommodityFoodFormCount.assign(kCommodities + 1, 2);
  t.CommodityFirstFoodForm.assign(kCommodities + 1, 0);
  t.CombinationCommodity.assign(t.FoodFormCount + 1, 0);
  t.FFCode.assign(t.FoodFormCount + 1, 0);
  t.CommodityFoodFormCount[0] = 0;
  for (int c = 1; c <= kCommodities; ++c) {
    t.CommodityFirstFoodForm[c] = static_cast<int16_t>(2 * c - 1);
    for (int k : {2 * c - 1, 2 * c}) {
      t.CombinationCommodity[k] = static_cast<int16_t>(c);
      t.FFCode[k] = static_cast<int16_t>(k % 2 ? 11 : 120);
    }
  }
  return t;
}

peakrun40::ResidueDistributionList list() {
  peakrun40::ResidueDistributionList l;
  l.resize(3);
  l.RdlCount = 3;
  l.RdlType[1] = -1;
  l.RdlParam[1] = {0.5f, 0, 0};
  l.RdlType[2] = 1;
  l.RdlParam[2] = {0.1f, 0.9f, 0};
  l.RdlType[3] = 5;
  l.RdlParam[3] = {1, 2, 0};
  return l;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const peakrun40::SurveyLookupTables tables = lookup();
  static const peakrun40::ResidueDistributionList rows = list();
  const bool older = data[0] & 4;
  peakrun40::AcuteRunState state;
  state.ProgramFolder = plat::testing::fuzzFolder().path();
  state.ConsumptionDatabase = older ? 0 : 2;
  state.RacFFVersion = older ? "94-98-a" : "05-10-c";
  state.DwlocMode = data[0] & 2 ? 1 : 0;
  plat::ScriptedUi ui;
  peakrun40::AcuteEngineRun run(state, ui, {});
  run.Lookup = tables;
  peakrun40::AcuteRunSettings& s = run.Settings;
  s.ResidueFileName = plat::testing::writeFuzzFile("fuzz.R10", data + 1, size - 1);
  s.MonteCarlo = data[0] & 1;
  s.RunKind = state.DwlocMode;
  s.UseAdjustmentFactor2 = 1;
  s.Rdl = rows;
  try {
    peakrun40::ComputeRdlMeans(run);
    peakrun40::BuildResidueTables(run);
    peakrun40::BuildExposureFactors(run);
  } catch (const peakrun40::EngineStop&) {
    if (ui.messages().empty()) __builtin_trap();  // a stop says why
  }
  return 0;
}
