/*
 * Closes up the list and keeps the pointers to its rows in step. planCloseUp works out the new row
 * numbers from the model, and the writing and renumbering functions all take that one plan, so it
 * must be made before the model's list changes. Renum Pointers is separate: it replaces one
 * pointer value and needs no plan.
 */
#include "drevveze40/core/rdl_maint.h"

#include <algorithm>
#include <string>

#include "drevveze40/core/rdl_check.h"
#include "platform/core/numforms.h"

namespace drevveze40 {

CloseUpPlan planCloseUp(const ResidueFileModel& m) {
  CloseUpPlan p;
  // Starting with true keeps row 1 from counting as a gap when it is in use. With rows 2 and 4 in
  // use the map gives 2 to 1 and 4 to 2, and gap is set at row 2.
  bool previousUsed = true;
  for (int i = 1; i <= kRdlRows; ++i) {
    const bool inUse = m.RdlType[i] != common::kRdlUnused;
    if (inUse) {
      p.map[i] = ++p.used;
      p.lastUsed = i;
      if (!previousUsed) p.gap = true;
    }
    previousUsed = inUse;
  }
  return p;
}

// The values come from the model, not from the grid, so writing row k cannot spoil a row still to
// be moved.
void writeClosedUpList(CellGrid& list, const ResidueFileModel& m, const CloseUpPlan& plan) {
  for (int j = 1; j <= kRdlRows; ++j) {
    const int k = plan.map[j];
    if (k == 0) continue;
    const int t = m.RdlType[j];
    const auto& p = m.RdlParam[j];
    list.setCell(k, 1, t == common::kRdlConstant ? "0" : std::to_string(t));
    list.setCell(k, 2, t == common::kRdlRdfValues ? m.RdlRdfFile[j] : plat::plainForm(p[1]));
    list.setCell(k, 3, t >= 1 && t <= 5 ? plat::plainForm(p[2]) : std::string());
    list.setCell(k, 4, t >= 2 && t <= 5 ? plat::plainForm(p[3]) : std::string());
    list.setCell(k, 5, m.RdlComment[j]);
  }
  for (int r = plan.used + 1; r <= plan.lastUsed; ++r)
    for (int c = 1; c < kRdlGridCols; ++c) list.setCell(r, c, "");
}

int renumberedPointer(int v, const CloseUpPlan& plan) {
  if (v < 0 || v > kRdlRows) return v;
  // This also covers pointer 0, which means no row: map[0] is 0, so it stays 0 and does not become
  // -1.
  if (plan.map[v] == v) return v;
  return plan.map[v] != 0 ? plan.map[v] : -1;
}

void renumberGridPointers(CellGrid& resGrid, int shownPointerColumns, const CloseUpPlan& plan) {
  const int pairs = std::clamp(shownPointerColumns, 0, kPointerSlots);
  for (int r = 1; r < resGrid.rowCount(); ++r)
    for (int k = 1; k <= pairs; ++k) {
      const int col = 2 * k + 6;
      const int v = cellInteger(resGrid.cell(r, col));
      const int n = renumberedPointer(v, plan);
      if (n != v) resGrid.setCell(r, col, std::to_string(n));
    }
}

void renumberModelPointers(ResidueFileModel& m, const CloseUpPlan& plan) {
  for (auto& slots : m.ComRdlPointer)
    for (int k = 1; k <= kPointerSlots; ++k) slots[k] = renumberedPointer(slots[k], plan);
  for (auto& slots : m.FFRdlPointer)
    for (int k = 1; k <= kPointerSlots; ++k) slots[k] = renumberedPointer(slots[k], plan);
}

bool renumberRangeOk(double from, double to) { return from >= -1 && from <= 500 && to >= 0 && to <= 500; }

void renumberPointers(ResidueFileModel& m, double from, double to, int shownPointerColumns) {
  const int target = static_cast<int>(plat::roundHalfEven(to));
  const int pairs = std::clamp(shownPointerColumns, 0, kPointerSlots);
  // From is compared unrounded, so 2.5 matches no pointer, while a To of 2.5 is stored as 2.
  const auto apply = [&](PointerSlots& slots) {
    for (int k = 1; k <= pairs; ++k)
      if (slots[k] == from) slots[k] = target;
  };
  for (int i = 1; i <= m.MaxCommodityIndex && i < static_cast<int>(m.ComResidue.size()); ++i) {
    if (!(m.ComResidue[i] > 0)) continue;
    apply(m.ComRdlPointer[i]);
    if (m.ComNFF[i] == 0) continue;
    for (int f = m.firstFoodForm(i); f <= m.lastFoodForm(i); ++f) apply(m.FFRdlPointer[f]);
  }
}

}  // namespace drevveze40
