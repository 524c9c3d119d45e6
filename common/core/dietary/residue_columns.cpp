/*
 * Copies commodity master records into the editors' columns and checks their food-form ranges.
 */
#include "common/core/dietary/residue_columns.h"

#include "platform/core/text.h"

namespace dietary {

// The columns must already reach row n; nothing is resized here.
void FillFromMasterRecord(ResidueColumns& c, int n, const CommodityMasterRecord& rec) {
  c.ComAdjFactor2[n] = 1.0f;
  c.ComCode[n] = rec.code;
  c.ComCropGroupCode[n] = plat::trim(rec.cropGroupCode);
  c.ComAdjFactor1[n] = rec.factor1;
  c.ComName[n] = plat::trimRight(rec.name);
  c.ComFFCount[n] = rec.foodFormCount;
  c.ComFFFirst[n] = rec.firstFoodForm;
}

bool FoodFormsWithinTable(const CommodityMasterRecord& rec, int foodFormCount) {
  const int count = rec.foodFormCount, first = rec.firstFoodForm;
  // First 5 with count 3 covers 5 to 7, so the table needs 7 rows.
  return count == 0 || (count > 0 && first >= 1 && first + count - 1 <= foodFormCount);
}

}  // namespace dietary
