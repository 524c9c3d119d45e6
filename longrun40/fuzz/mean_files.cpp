// Fuzz entry point: the chronic program's mean consumption files.  The first byte picks
// the database (record layout); the rest is both the commodity and the food-form mean
// file.  Every record is read, then the exposure is computed for a residue file of four
// commodities (two of them with two food forms each) whose codes are those of the first
// records, so that the computation gets past the code checks.  A computation that goes
// through finds no exposure below 0 or not a number.
#include <cstdint>
#include <string>

#include "longrun40/core/exposure.h"
#include "platform/core/scripted_ui.h"
#include "testing/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int database = (data[0] & 1u) ? 0 : 2;
  const std::string path = plat::testing::writeFuzzFile("means.dat", data + 1, size - 1);
  longrun40::MeanConsumptionFile file;
  if (!file.open(path, database)) return 0;
  longrun40::MeanConsumptionRecord rec;
  std::string codes[5];
  int foodForms[5] = {};
  for (long n = 0; n <= 200; ++n) {
    file.read(n, rec);
    if (n >= 1 && n <= 4) {
      codes[n] = rec.code;
      foodForms[n] = rec.foodFormCode;
    }
  }

  longrun40::ChronicState s;
  s.ConsumptionDatabase = database;
  s.ProgramFolder = plat::testing::fuzzFolder().path();
  s.CommodityMeanFileName = s.FoodFormMeanFileName = "means.dat";
  s.UseSecondAdjustment = data[0] >> 1 & 1u;
  longrun40::ResidueTables& t = s.Residue;
  t.dimension(4, 4);
  t.ResidueCommodityCount = t.ResidueRecordCount = 4;
  t.ResidueFoodFormLineCount = 4;
  for (int i = 1; i <= 4; ++i) {
    t.ResidueCommodityIndex[i] = i;
    t.ResidueCommodityCode[i] = codes[i];
    t.ResidueCommodityPpm[i] = t.ResidueCommodityFactor1[i] = t.ResidueCommodityFactor2[i] = 1.0f;
    t.ResidueFoodFormRecord[i] = i;
    t.ResidueFoodFormCode[i] = foodForms[i];
    t.ResidueFoodFormPpm[i] = t.ResidueFoodFormFactor1[i] = t.ResidueFoodFormFactor2[i] = 0.5f;
  }
  for (int i : {3, 4}) {
    t.ResidueCommodityFFCount[i] = 2;
    t.ResidueCommodityFFFirst[i] = i == 3 ? 1 : 3;
  }
  plat::ScriptedUi ui;
  int error = 0;
  longrun40::ComputeChronicExposure(s, ui, error);
  // A computation that went through added amounts of 0 or more only: no exposure below 0
  // and none that is not a number (an infinite sum of huge amounts may stand).
  if (error == 0)
    for (float e : s.SubpopulationExposure)
      if (!(e >= 0.0f)) __builtin_trap();
  for (int i = 1; i <= 4; ++i)
    for (int f = 0; f <= 4; ++f) longrun40::UsedConsumption(s, i, f, 1);
  for (const auto& skip : s.MeanSkips) longrun40::DescribeMeanSkip(s, skip);
  return 0;
}
