// Fuzz entry point: the single-individual trace read back into the individual exposure
// report; the first byte picks the dietary potency and the per-kg switch.
#include <cstdint>
#include <string_view>

#include "tolv10/core/reports/individual_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  tolv10::IndividualReportInputs in;
  in.DietaryPotency = (data[0] & 1) ? 0.5f : 1.0f;
  in.AdjustForBodyWeight = (data[0] >> 1) & 1;
  in.FoodCodeList = {"", "1234567", "0"};
  in.FoodFormList = {0, 11, 31};
  (void)tolv10::BuildIndividualReport(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), in);
  return 0;
}
