/*
 * Reads the fixed-length binary records of the commodity master and food-form files and finds two
 * kinds of conflict in their tables. open() keeps the layout from which read() later works out its
 * field offsets, so the layout must be the one the file was written with. CombinationClaims builds
 * up state over a series of claim() calls, while FindRepeatedFoodFormCode looks at one list at a
 * time. The two text functions only word what these find.
 */
#include "common/core/dietary/commodity_master.h"

#include <algorithm>

#include "platform/core/numforms.h"

namespace dietary {

std::vector<int> CommodityFoodFormCounts(const std::string& path, CommodityMasterLayout layout, int maxIndex) {
  CommodityMasterFile file;
  // A maxIndex of 0 passes and gives the single unused entry, so an empty result means failure.
  if (maxIndex < 0 || !file.open(path, layout) || !file.lengthFault().empty() || file.count() < maxIndex) return {};
  std::vector<int> counts(static_cast<std::size_t>(maxIndex) + 1, 0);
  for (int i = 1; i <= maxIndex; ++i) {
    const CommodityMasterRecord rec = file.read(i);
    // The count is filed under the record number i; the stored index only tells whether the record
    // is in use. Unused records keep 0.
    if (rec.index != 0) counts[static_cast<std::size_t>(i)] = rec.foodFormCount;
  }
  return counts;
}

CommodityMasterLayout CommodityMasterLayoutOf(int database) {
  return database == 0 ? CommodityMasterLayout{60, 8} : CommodityMasterLayout{62, 10};
}

bool CommodityMasterFile::open(const std::string& path, CommodityMasterLayout layout) {
  layout_ = layout;
  return file_.open(path, static_cast<std::size_t>(layout.recordLength));
}

CommodityMasterRecord CommodityMasterFile::read(long record) const {
  plat::RecordBuffer rec(static_cast<std::size_t>(layout_.recordLength));
  file_.read(record, rec);
  // The fields after the code shift with its width: for w = 10 the last one starts at 60 and ends
  // the record at 62; for w = 8 it starts at 58 and ends at 60.
  const std::size_t w = static_cast<std::size_t>(layout_.codeWidth);
  CommodityMasterRecord c;
  c.index = rec.i16(0);
  c.code = rec.str(2, w);
  c.cropGroupCode = rec.str(2 + w, 3);
  c.factor1 = rec.f32(5 + w);
  c.name = rec.str(9 + w, 39);
  c.foodFormCount = rec.i16(48 + w);
  c.firstFoodForm = rec.i16(50 + w);
  return c;
}

FoodFormRecord FoodFormFile::read(long record) const {
  plat::RecordBuffer rec(kFoodFormRecordLength);
  file_.read(record, rec);
  return {rec.i16(0), rec.f32(2)};
}

// Slot 0 is spare, so a combination number is its own subscript. A negative number of combinations
// counts as 0.
CombinationClaims::CombinationClaims(int combinations)
    : owner_(static_cast<std::size_t>(std::max(combinations, 0)) + 1, 0) {}

bool CombinationClaims::claim(long record, int first, int count) {
  for (int k = std::max(first, 1); k < first + count && static_cast<std::size_t>(k) < owner_.size(); ++k) {
    long& owner = owner_[static_cast<std::size_t>(k)];
    // 0 marks a free slot, so record numbers must start at 1. After claim(5, 12, 3), claim(9, 14,
    // 2) stops with clash {5, 9, 14}; claims made before the stop remain.
    if (owner != 0) {
      clash_ = {owner, record, k};
      return false;
    }
    owner = record;
  }
  return true;
}

std::string CombinationClaimedTwiceText(const std::string& masterFile, const CombinationClaims::Clash& clash) {
  return "Records" + plat::strForm(static_cast<long long>(clash.firstRecord)) + " and" +
         plat::strForm(static_cast<long long>(clash.secondRecord)) + " of the commodity master file " + masterFile +
         " both give food-form combination" + plat::strForm(clash.combination) +
         ": a combination belongs to one commodity. Restore the shipped commodity master file.";
}

FoodFormCodeRepeat FindRepeatedFoodFormCode(const std::vector<std::pair<int, int>>& codeAndCombination) {
  // Sorted by code, then combination: equal codes stand together, the lowest first.
  std::vector<std::pair<int, int>> sorted = codeAndCombination;
  std::sort(sorted.begin(), sorted.end());
  FoodFormCodeRepeat repeat;
  for (std::size_t j = 1; j < sorted.size(); ++j) {
    if (sorted[j].first != sorted[j - 1].first) continue;
    // Code order is not combination order: with code 11 at 1 and 4 and code 12 at 2 and 3, the
    // pair (1, 4) is found first and then gives way to (2, 3).
    if (!repeat || sorted[j].second < repeat.second) {
      // The first combination of the code (the run takes that one).
      std::size_t i = j - 1;
      while (i > 0 && sorted[i - 1].first == sorted[j].first) --i;
      repeat = {sorted[i].second, sorted[j].second, sorted[j].first};
    }
  }
  return repeat;
}

std::string FoodFormCodeTwiceText(const std::string& foodFormFile, const std::string& masterFile, long masterRecord,
                                  const FoodFormCodeRepeat& repeat) {
  return "Records" + plat::strForm(repeat.first) + " and" + plat::strForm(repeat.second) + " of the food-form file " +
         foodFormFile + " both give food-form code" + plat::strForm(repeat.code) + " to the commodity of record" +
         plat::strForm(static_cast<long long>(masterRecord)) + " of the commodity master file " + masterFile +
         ": a food form stands once among its commodity's food forms (a residue file names it by its code), and the "
         "second would never take a residue. Restore the shipped food-form file.";
}

}  // namespace dietary
