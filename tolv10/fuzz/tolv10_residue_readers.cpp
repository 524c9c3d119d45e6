// Fuzz entry point: a residue file read by each of the aggregate program's three readers.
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
  return 0;
}
