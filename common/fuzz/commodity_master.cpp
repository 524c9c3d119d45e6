// Fuzz entry point: the commodity master and the food-form file of the dietary programs,
// in both record layouts.
#include <cstdint>
#include <string>

#include "common/core/dietary/commodity_master.h"
#include "testing/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = plat::testing::writeFuzzFile("commod.dat", data, size);
  for (const int database : {0, 2}) {
    dietary::CommodityMasterFile master;
    if (!master.open(path, dietary::CommodityMasterLayoutOf(database))) continue;
    for (long r = 0; r <= master.count() + 1 && r <= 2000; ++r) master.read(r);
  }
  dietary::FoodFormFile foodForms;
  if (foodForms.open(path))
    for (long r = 0; r <= foodForms.count() + 1 && r <= 2000; ++r) foodForms.read(r);
  return 0;
}
