/*
 * Sizes the model's tables, finds the food-form records that belong to a commodity, and brings the
 * derived counts up to date before a save. Food forms of one commodity lie side by side in shared
 * tables, and firstFoodForm and lastFoodForm give the range that loops here and in the grid code
 * run over.
 */
#include "drevveze40/core/model.h"

#include <algorithm>

#include "common/core/foodform_text.h"

namespace drevveze40 {

// The size fields must be set first; a negative one counts as 0. The extra entry is the unused
// index 0. Since assign replaces all contents, a later call wipes these tables.
void ResidueFileModel::sizeTables() {
  const std::size_t nc = static_cast<std::size_t>(std::max(MaxCommodityIndex, 0)) + 1;
  const std::size_t nf = static_cast<std::size_t>(std::max(FoodFormCount, 0)) + 1;
  const std::size_t ng = static_cast<std::size_t>(std::max(CropGroupCount, 0)) + 1;
  ComCode.assign(nc, "");
  ComCropGroupCode.assign(nc, "");
  ComName.assign(nc, "");
  ComFFCount.assign(nc, 0);
  ComFFFirst.assign(nc, 0);
  ComCropGroups.assign(nc, dietary::CropGroupRow{});
  ComResidue.assign(nc, 0);
  ComAdjFactor1.assign(nc, 0);
  ComAdjFactor2.assign(nc, 0);
  ComNFF.assign(nc, 0);
  ComComment.assign(nc, "");
  ComRdlPointer.assign(nc, PointerSlots{});
  ComRdlRatio.assign(nc, RatioSlots{});
  FFCode.assign(nf, 0);
  FFResidue.assign(nf, 0);
  FFAdjFactor1.assign(nf, 0);
  FFAdjFactor2.assign(nf, 0);
  FFComment.assign(nf, "");
  FFRdlPointer.assign(nf, PointerSlots{});
  FFRdlRatio.assign(nf, RatioSlots{});
  CodeOrder.assign(nc, 0);
  AlphaOrder.assign(nc, 0);
  CropGroupFlag.assign(ng, 0);
  CropGroupMemberCount.assign(ng, 0);
  CropGroupDefaultResidue.assign(ng, 0);
  CropGroupName.assign(ng + 1, "");
  CropGroupName[0] = "All crop groups";
}

int ResidueFileModel::firstFoodForm(int n) const {
  if (!isCommodity(n) || static_cast<std::size_t>(n) >= ComFFFirst.size()) return 1;
  return std::max(ComFFFirst[n], 1);
}

// Returns 0 when there are no food forms, and as firstFoodForm is at least 1, a loop from first to
// last then does nothing. First 12 with 3 forms gives 14, or 13 if the table ends there.
int ResidueFileModel::lastFoodForm(int n) const {
  if (!isCommodity(n) || static_cast<std::size_t>(n) >= ComFFCount.size() || ComFFCount[n] <= 0) return 0;
  return std::min(ComFFFirst[n] + ComFFCount[n] - 1, FoodFormCount);
}

int countListRows(const ResidueFileModel& m) {
  int count = 0;
  for (int i = 1; i <= kRdlRows; ++i)
    if (m.RdlType[i] != 0) ++count;
  return count;
}

void recountBeforeSave(ResidueFileModel& m) {
  m.RdlCount = countListRows(m);
  for (int n = 1; n <= m.MaxCommodityIndex; ++n) {
    bool anyFoodFormResidue = false;
    for (int r = m.firstFoodForm(n); r <= m.lastFoodForm(n); ++r)
      if (m.FFResidue[r] != 0) anyFoodFormResidue = true;
    m.ComNFF[n] = (m.ComFFCount[n] != 0 && m.ComResidue[n] > 0 && anyFoodFormResidue) ? m.ComFFCount[n] : 0;
  }
  // With an empty distribution list, PointerColumns keeps its earlier value.
  if (m.RdlCount == 0) return;
  int highest = 0;
  for (int n = 1; n <= m.MaxCommodityIndex; ++n) {
    if (m.ComResidue[n] > 0) {
      // Only slots above the highest so far are tested: with highest at 2, slots 5, 4 and 3. A hit
      // in slot 4 raises highest to 4 and so ends the loop.
      for (int k = kPointerSlots; k > highest; --k)
        if (m.ComRdlPointer[n][k] != 0) highest = k;
    }
    if (m.ComNFF[n] != 0) {
      for (int r = m.firstFoodForm(n); r <= m.lastFoodForm(n); ++r)
        for (int k = kPointerSlots; k > highest; --k)
          if (m.FFRdlPointer[r][k] != 0) highest = k;
    }
  }
  m.PointerColumns = highest;
}

std::string GetFoodFormText(const ResidueFileModel& m, std::string& code) {
  return common::GetFoodFormText(code, m.FFDigitText[0], m.FFDigitText[1], m.FFDigitText[2]);
}

}  // namespace drevveze40
