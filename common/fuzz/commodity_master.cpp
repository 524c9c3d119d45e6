// Fuzz entry point: the commodity master and the food-form file of the dietary programs,
// in both record layouts, and the runs' rules of their keys (each combination claimed by one
// record, each code once among a commodity's combinations) over the file read as both.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/core/dietary/commodity_master.h"
#include "testing/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = plat::testing::writeFuzzFile("commod.dat", data, size);
  for (const int database : {0, 2}) {
    dietary::CommodityMasterFile master;
    if (!master.open(path, dietary::CommodityMasterLayoutOf(database))) continue;
    const std::size_t length = static_cast<std::size_t>(dietary::CommodityMasterLayoutOf(database).recordLength);
    if (master.lengthFault().empty() != (size % length == 0)) __builtin_trap();
    // The food-form counts are given only for a whole file.
    if (!master.lengthFault().empty() && !dietary::CommodityFoodFormCounts(path, dietary::CommodityMasterLayoutOf(database), 1).empty())
      __builtin_trap();
    for (long r = 0; r <= master.count() + 1 && r <= 2000; ++r) master.read(r);
  }
  dietary::FoodFormFile foodForms;
  // A file that is not a whole number of records is refused by every reader before a record
  // is read; the records are read here all the same, as the readers' own tests read them.
  if (foodForms.open(path) && foodForms.lengthFault().empty() != (size % dietary::kFoodFormRecordLength == 0))
    __builtin_trap();
  if (foodForms.open(path))
    for (long r = 0; r <= foodForms.count() + 1 && r <= 2000; ++r) foodForms.read(r);
  constexpr int kCombinations = 2000;
  std::vector<int> codes(kCombinations + 1, 0);
  for (long k = 1; foodForms.count() > 0 && k <= std::min<long>(foodForms.count(), kCombinations); ++k)
    codes[static_cast<std::size_t>(k)] = foodForms.read(k).code;
  for (const int database : {0, 2}) {
    dietary::CommodityMasterFile master;
    if (!master.open(path, dietary::CommodityMasterLayoutOf(database))) continue;
    dietary::CombinationClaims claims(kCombinations);
    for (long r = 1; r <= master.count() && r <= 2000; ++r) {
      const dietary::CommodityMasterRecord rec = master.read(r);
      const int first = rec.firstFoodForm, count = rec.foodFormCount;
      // The runs' range check comes first.
      if (rec.index == 0 || count < 0 || (count > 0 && (first < 1 || first + count - 1 > kCombinations))) continue;
      if (!claims.claim(r, first, count)) {
        (void)dietary::CombinationClaimedTwiceText("commod.dat", claims.clash());
        break;
      }
      const dietary::FoodFormCodeRepeat repeat = dietary::FindRepeatedFoodFormCode(
          first, count, [&codes](int k) { return codes[static_cast<std::size_t>(k)]; });
      if (repeat) (void)dietary::FoodFormCodeTwiceText("foodform.dat", "commod.dat", r, repeat);
    }
  }
  return 0;
}
