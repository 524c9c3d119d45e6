// Fuzz entry point: a residue file read by each of the aggregate program's three readers,
// the first two as a run reads it too (each record's values through the run's check).
#include <cstdint>
#include <string>

#include "platform/core/scripted_ui.h"
#include "tolv10/core/readers/residue_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  plat::ScriptedUi ui;
  tolv10::SupportSettings support;
  support.g_MakeCode = "05-10-c";
  support.g_HighRACIndex = 600;
  support.g_NRACFF = 60;
  support.g_WaterRACIndex = 532;
  tolv10::CommodityTables commodities;
  commodities.CommodityFoodFormCount.assign(601, 2);
  commodities.CommodityFirstFoodForm.assign(601, 59);
  commodities.FoodFormCode.assign(61, 11);
  const tolv10::ResidueSource file{"fuzz.R10", &text};
  tolv10::RdlTables rdl;
  int status = 0;
  tolv10::ReadResidueRdlPointers(file, rdl, ui, status);
  tolv10::ResidueLoad load;
  load.KeepTexts = 1;
  status = 0;
  tolv10::LoadResidueFile(file, "fuzz.R10", support, commodities, rdl, load, ui, status);
  tolv10::ResidueFileSummary summary;
  tolv10::ReadResidueFileSummary(file, support, rdl, commodities, summary, ui);
  // As the run check and the run's set-up read it: a refusal says why.
  for (int pass = 0; pass < 2; ++pass) {
    tolv10::RunValueCheck records = tolv10::RunValuesOf("fuzz.R10", rdl, "Fuzz");
    plat::ScriptedUi runUi;
    status = 0;
    if (pass == 0) {
      tolv10::ReadResidueRdlPointers(file, rdl, runUi, status, &records);
    } else {
      tolv10::ResidueLoad again;
      tolv10::LoadResidueFile(file, "fuzz.R10", support, commodities, rdl, again, runUi, status, &records);
    }
    if (status != 0 && runUi.messages().empty()) __builtin_trap();
  }
  return 0;
}
