#pragma once
// The commodity and food-form look-up tables of a run, from the shipped commodity records
// (62 bytes) and food-form records (6 bytes) that the support file names: for a commodity
// index its food-form entries in the food-form table, and the code of each entry.  The
// food forms of commodity c are FoodFormCode(CommodityFirstFoodForm(c)) onwards,
// CommodityFoodFormCount(c) of them.
#include <string>
#include <vector>

#include "platform/core/ui.h"
#include "tolv10/core/startup/support_file.h"

namespace tolv10 {

struct CommodityTables {
  std::vector<int> CommodityFoodFormCount;   // 0..g_HighRACIndex
  std::vector<int> CommodityFirstFoodForm;   // 0..g_HighRACIndex
  std::vector<int> FoodFormCode;             // 0..g_NRACFF; the last entry is 11
};

// Recreates and fills the three tables from g_Flx(1) and g_Flx(2) (names relative to
// programFolder).  A file that cannot be read, is not a whole number of records (named with
// its length and the record length) or holds fewer records than the support file counts, a
// commodity whose food forms lie outside the food-form table, a food-form record
// that two commodity records claim, or a food-form code given twice among a commodity's
// records (common/core/dietary/commodity_master.h) is refused with a message naming the
// files and records: false, the tables unchanged.
bool LoadCommodityTables(const SupportSettings& support, const std::string& programFolder, CommodityTables& tables,
                         plat::Ui& ui);

}  // namespace tolv10
