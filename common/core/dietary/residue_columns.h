#pragma once
// The commodity and food-form columns of a residue file as the editors hold them in memory:
// one row per commodity 0..MaxCommodityIndex and per food-form record 0..FoodFormCount, with
// the distribution-list pointers and ratios of each row (pairs 1..kPointerSlots).  The residue
// editor's model and the converter's model both hold these columns.
#include <array>
#include <string>
#include <vector>

#include "common/core/dietary/commodity_master.h"
#include "common/core/r10.h"

namespace dietary {

inline constexpr int kPointerSlots = r10::kMaxPointerPairs;
using PointerSlots = std::array<int, kPointerSlots + 1>;
using RatioSlots = std::array<float, kPointerSlots + 1>;

struct ResidueColumns {
  // Commodity table: reference columns (ComCode as stored in the master, empty without a
  // master record), then the file's columns.
  std::vector<std::string> ComCode, ComCropGroupCode, ComName;
  std::vector<int> ComFFCount, ComFFFirst;
  std::vector<float> ComResidue, ComAdjFactor1, ComAdjFactor2;
  std::vector<int> ComNFF;
  std::vector<std::string> ComComment;
  std::vector<PointerSlots> ComRdlPointer;
  std::vector<RatioSlots> ComRdlRatio;

  // Food-form table.
  std::vector<int> FFCode;
  std::vector<float> FFResidue, FFAdjFactor1, FFAdjFactor2;
  std::vector<std::string> FFComment;
  std::vector<PointerSlots> FFRdlPointer;
  std::vector<RatioSlots> FFRdlRatio;
};

// The reference columns of commodity n from its commodity master record: ComCode as stored,
// ComCropGroupCode without blanks around it, ComName without trailing blanks, the first
// adjustment factor, the food-form count and first food form, and the second factor 1.
void FillFromMasterRecord(ResidueColumns& c, int n, const CommodityMasterRecord& rec);
// True when the record's food forms (none, or first .. first + count - 1) lie within the
// food-form table 1..foodFormCount.
bool FoodFormsWithinTable(const CommodityMasterRecord& rec, int foodFormCount);

}  // namespace dietary
