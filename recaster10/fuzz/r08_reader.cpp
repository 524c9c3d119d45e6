// Fuzz entry point: an R08 file read onto small reference tables, and, when it was read,
// the converted R10 text built from it and held to the runs' reading, as the converter does.
#include <cstdint>
#include <string>

#include "common/core/r10_runs.h"
#include "recaster10/core/r08_reader.h"
#include "recaster10/core/r10_output.h"

namespace {

// Tables shaped as the test tables: commodities 1, 2, 3 and 20 with food forms, 4 without.
recaster10::ConverterModel tables() {
  recaster10::ConverterModel m;
  m.MaxCommodityIndex = 20;
  m.FoodFormCount = 14;
  m.clearTables();
  const struct {
    int index, count, first;
    const char* code;
  } commodities[] = {{1, 3, 1, "1001000000"}, {2, 2, 4, "200100000 "}, {3, 3, 6, "3001000000"},
                     {4, 0, 0, "4001000000"}, {5, 2, 9, "5001000000"}, {20, 4, 11, "2000100000"}};
  for (const auto& c : commodities) {
    m.ComCode[c.index] = c.code;
    m.ComFFCount[c.index] = c.count;
    m.ComFFFirst[c.index] = c.first;
    m.ComAdjFactor1[c.index] = m.ComAdjFactor2[c.index] = 1;
  }
  const int codes[] = {0, 11, 13, 14, 5, 42, 100, 200, 300, 110, 120, 111, 112, 113, 114};
  for (int r = 1; r <= m.FoodFormCount; ++r) {
    m.FFCode[r] = codes[r];
    m.FFAdjFactor1[r] = m.FFAdjFactor2[r] = 1;
  }
  m.FFDigitText = {{{"Uncooked", "Cooked"}, {"Any", "Fresh"}, {"N/S", "Home"}}};
  return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const recaster10::ConverterModel kTables = tables();
  recaster10::ConverterModel m = kTables;
  const auto reading = recaster10::readR08Text(m, std::string(reinterpret_cast<const char*>(data), size));
  if (!reading.ok()) return 0;
  recaster10::prepareForWriting(m);
  (void)r10::FirstRunRefusal(recaster10::convertedResidueFile(m, "01-01-2000/00:00:00").contents(), "/x.R10");
  return 0;
}
