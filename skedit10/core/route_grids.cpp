/*
 * Builds the cell texts of the route screen's two assignment grids and turns schedule-use boxes
 * into stored lists and back. An Assign function first gives a grid its size, fixed rows and
 * headings; the matching Show function then writes stored values into it and counts on that size.
 * The two Switch functions change the residue grid between its layouts and carry one value across.
 * No state is kept here: results go into the GridLayout passed in or are returned.
 */
#include "skedit10/core/route_grids.h"

#include "platform/core/numforms.h"
#include "platform/core/paths.h"

namespace skedit10 {

void GridLayout::resize(int rows, int cols) {
  cells.resize(static_cast<std::size_t>(rows));
  for (auto& row : cells) row.resize(static_cast<std::size_t>(cols));
}

bool ApplicatorOffered(const agx::AgxScenario& sc, const EditorSession& s) {
  return sc.SelfApplicationProbability > 0 && s.AdultsIncluded == 1;
}

void AssignContactPtrGrid(GridLayout& g, const EditorSession& s, const std::array<bool, 6>& popTicked,
                          bool applicatorRow) {
  g.resize(10, 6);
  g.fixedRows = 1;
  g.fixedCols = 1;
  for (int c = 1; c <= 5; ++c) {
    g.cells[0][c] = "Thru week";
    g.cells[2][c] = "--------";
  }
  g.cells[1][0] = "Week# -->";
  g.cells[2][0] = "--SubPop--";
  // popTicked counts from 0 but PopulationNames from 1, and population p sits in row p + 2, below
  // the through-week row and the divider. An unticked population gets an empty heading but keeps
  // its row, so the row numbers do not shift.
  for (int p = 1; p <= agx::kPopulationCount; ++p) g.cells[p + 2][0] = popTicked[p - 1] ? s.PopulationNames[p] : "";
  if (applicatorRow) g.cells[9][0] = "Applicator";
}

void ShowContactSet(GridLayout& g, const agx::AgxScenario& sc, const agx::ContactAssignmentSet& set,
                    bool applicatorRow) {
  for (int c = 1; c <= 5; ++c)
    for (int r : {1, 3, 4, 5, 6, 7, 8, 9}) g.cells[r][c].clear();
  // The cap bounds the columns written when a stored count is too high; columns past the count
  // stay blank from the clearing above.
  for (int p = 1; p <= std::min(set.PeriodCount, agx::kMaxContactPeriods); ++p) {
    g.cells[1][p] = std::to_string(set.PeriodThruWeek[p]);
    for (int i = 1; i <= agx::kPopulationCount; ++i)
      if (sc.PopulationIncluded[i] != 0) g.cells[i + 2][p] = std::to_string(set.ContactIndex[i][p]);
    if (applicatorRow) g.cells[9][p] = std::to_string(set.ApplicatorContactIndex[p]);
  }
}

void AssignGridMap(GridLayout& g) {
  // Row 1 of the degradation layout holds its headings: laid out for indices, that row holds
  // through days, and a heading left there ("Degrad. Param") would read as one.
  const bool fromDegradation = g.fixedRows == 2 && g.rows() > 1;
  if (fromDegradation)
    for (std::string& cell : g.cells[1]) cell.clear();
  g.resize(3, 102);
  g.fixedRows = 1;
  g.fixedCols = 1;
  g.cells[0][0] = "";
  g.cells[0][1] = "Day of App";
  for (int c = 2; c <= 101; ++c) g.cells[0][c] = "Post App";
  g.cells[1][0] = "  Through Day:";
  g.cells[2][0] = "Residue Index:";
  g.cells[1][1].clear();
  g.cells[2][1].clear();
}

void AssignGridFunction(GridLayout& g) {
  g.resize(3, 3);
  g.fixedRows = 2;
  g.fixedCols = 0;
  g.cells[0][0] = "Day of Applic";
  g.cells[0][1] = "Post App";
  g.cells[1][0] = "Residue Index";
  g.cells[1][1] = "Degrad. Type";
  g.cells[1][2] = "Degrad. Param";
  for (int c = 0; c <= 2; ++c) g.cells[2][c].clear();
}

void ShowResidueValues(GridLayout& g, const agx::ResidueScenario& rs) {
  if (rs.ScenarioType == agx::kTypeResidueIndices) {
    // A list of 4 entries fills through days in columns 2 to 4 and indices in columns 1 to 4; the
    // first through day is written as "0", not read. A count of 0 or 1 still shows two indices,
    // the application day's and the next.
    const int count = std::min(rs.DayEntryCount, agx::kMaxDayEntries);
    g.cells[1][1] = "0";
    for (int k = 2; k <= count && k < g.cols(); ++k) g.cells[1][k] = std::to_string(rs.ThruDay[k]);
    for (int k = 1; k <= std::max(count, 2) && k < g.cols(); ++k) g.cells[2][k] = std::to_string(rs.ResidueIndex[k]);
  } else if (rs.ScenarioType == agx::kTypeDegradation) {
    g.cells[2][0] = std::to_string(rs.ResidueIndex[1]);
    g.cells[2][1] = std::to_string(rs.ResidueIndex[2]);
    g.cells[2][2] = plat::plainForm(rs.DegradationDays);
  }
}

int ApplicationDayIndex(const std::string& text) {
  // 2.5 gives 2 and 3.5 gives 4; 40000 is outside the 16-bit range and gives 0.
  const long long v = plat::roundHalfEven(plat::val(text));
  return v < -32768 || v > 32767 ? 0 : static_cast<int>(v);
}

void SwitchToDegradation(GridLayout& g) {
  // The index is read before the layout changes, because AssignGridFunction shrinks the grid and
  // clears row 2.
  const int idx = g.rows() > 2 && g.cols() > 1 ? ApplicationDayIndex(g.cells[2][1]) : 0;
  AssignGridFunction(g);
  g.cells[2][1].clear();
  g.cells[2][2].clear();
  g.cells[2][0] = plat::strForm(idx);
}

void SwitchToIndices(GridLayout& g) {
  // AssignGridMap writes a row label over row 2, column 0, so the index has to be taken first.
  const int idx = g.rows() > 2 && g.cols() > 0 ? ApplicationDayIndex(g.cells[2][0]) : 0;
  AssignGridMap(g);
  // AssignGridMap leaves row 2, column 2 alone, where the degradation parameter stood; uncleared,
  // it would read as the residue index of the second entry.
  for (int r : {1, 2})
    for (int c : {1, 2}) g.cells[r][c].clear();
  g.cells[1][1] = "0";
  g.cells[2][1] = plat::strForm(idx);
}

void ClearContactGridCells(GridLayout& contact) {
  for (int r = 0; r <= agx::kPopulationCount + 2 && r < contact.rows(); ++r)
    for (int c = 0; c <= 5 && c < contact.cols(); ++c)
      if (r != 2) contact.cells[r][c].clear();
}

void ClearResidueGridCells(GridLayout& residue, bool degradation) {
  if (residue.rows() < 3) return;
  if (degradation) {
    for (int c = 0; c <= 2 && c < residue.cols(); ++c) residue.cells[2][c].clear();
    return;
  }
  for (int r : {1, 2})
    for (int c = 1; c <= 101 && c < residue.cols(); ++c) residue.cells[r][c].clear();
}

std::string ScreenFileLabel(const std::string& path) {
  if (path.size() > 50) return "AGX File: ..." + path.substr(path.size() - 50);
  return "AGX File: " + plat::filePart(path);
}

std::vector<std::string> ScenarioListItems(int count) {
  std::vector<std::string> items;
  for (int n = 1; n <= count; ++n) items.push_back("Residue Scenario #" + std::to_string(n));
  return items;
}

bool ScheduleBoxOffered(const agx::AgxScenario& sc, int type, int box) {
  const float share = type == agx::kSA ? sc.SelfApplicationProbability : sc.professionalProbability();
  if (box == 0) return share != 0;
  return share > 0 && sc.ScheduleSets[type].Schedules[box].ScheduleProbability > 0;
}

std::array<bool, agx::kScheduleSlots + 1> ScheduleBoxesTicked(const agx::ResidueScenario& rs, int type,
                                                               const std::array<bool, agx::kScheduleSlots + 1>& enabled) {
  std::array<bool, agx::kScheduleSlots + 1> ticked{};
  const int count = std::min(type == agx::kSA ? rs.SaScheduleCount : rs.PaScheduleCount, agx::kMaxScheduleList);
  const auto& list = type == agx::kSA ? rs.SaSchedules : rs.PaSchedules;
  // A leading -1 stands for all schedules, so the count is not looked at and box 0 follows
  // enabled[0] like the rest.
  if (list[1] == -1) {
    for (int i = 0; i <= agx::kScheduleSlots; ++i) ticked[i] = enabled[i];
    return ticked;
  }
  // Numbers outside 1 to kScheduleSlots are skipped, which keeps a bad stored entry from indexing
  // past the array.
  for (int j = 1; j <= count; ++j)
    if (list[j] >= 1 && list[j] <= agx::kScheduleSlots) ticked[list[j]] = true;
  return ticked;
}

std::vector<int> ScheduleListFromBoxes(const std::array<bool, agx::kScheduleSlots + 1>& ticked,
                                       const std::array<bool, agx::kScheduleSlots + 1>& enabled) {
  if (ticked[0]) return {-1};
  std::vector<int> list;
  bool every = true;
  for (int i = 1; i <= agx::kScheduleSlots; ++i) {
    if (enabled[i] && ticked[i]) list.push_back(i);
    if (enabled[i] && !ticked[i]) every = false;
  }
  // With boxes 0, 1 and 3 enabled, ticking 1 and 3 gives -1 and ticking 1 alone gives 1. When no
  // schedule is enabled, every stays true, so an enabled "All" box gives -1 even unticked.
  if (every && enabled[0]) return {-1};
  return list;
}

}  // namespace skedit10
