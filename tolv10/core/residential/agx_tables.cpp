/*
 * Sizes and clears the run's tables, with an entry 0 in each numbered dimension so that numbers
 * from 1 index directly. Both resize calls discard stored values, so they must precede the filling
 * of the tables.
 */
#include "tolv10/core/residential/agx_tables.h"

#include <algorithm>

namespace tolv10 {

void AgxScenarioTables::resize(int rowCount, int scenarioCount) {
  const std::size_t n = static_cast<std::size_t>(std::max(rowCount, 0)) + 1;
  maxScenarios = std::max(scenarioCount, 0);
  rows.assign(n, AgxRowTables{});
  for (AgxRowTables& row : rows) row.scenarios.assign(static_cast<std::size_t>(maxScenarios) + 1, AgxResidueScenario{});
  texts.assign(n, AgxRowTexts{});
  FileRouteFlags.fill(0);
  FilePopulationFlags.fill(0);
}

void RunLibraryTables::resize(int rowCount, int maxResidueIndex, int maxContactIndex, int tableCount, int pairCount) {
  rows = std::max(rowCount, 0);
  g_MaxResidueIndex = std::max(maxResidueIndex, 0);
  g_MaxContactIndex = std::max(maxContactIndex, 0);
  const std::size_t r = static_cast<std::size_t>(rows) + 1;
  // Records run from 0, hence the highest number plus one per row. With a highest record of 4,
  // record 3 of row 2 lies at 2 * 5 + 3 = 13.
  const std::size_t residue = r * static_cast<std::size_t>(g_MaxResidueIndex + 1);
  const std::size_t contact = r * static_cast<std::size_t>(g_MaxContactIndex + 1);
  g_ResidueDistType.assign(residue, 0);
  g_ResidueDistParam.assign(residue * 3, 0.0f);
  g_ContactDistType.assign(contact, 0);
  g_ContactDistParam.assign(contact * 3, 0.0f);
  g_ContactTimeTag.assign(contact, 0);
  g_RowHasTimeTags.assign(r, 0);
  cumulative.resize(rows, tableCount, pairCount);
}

}  // namespace tolv10
