#pragma once
// The texts of the route screen's assignment grids and labels as the route set-up writes
// them, apart from the window: the contact grid's layout and a stored contact set shown in
// it, the residue grid's two layouts and a stored residue scenario shown in them, the file
// label, the scenario list and which schedule-use boxes are offered.
#include <array>
#include <string>
#include <vector>

#include "common/core/agx/scenario.h"
#include "skedit10/core/schedule_checks.h"
#include "skedit10/core/state.h"

namespace skedit10 {

// A grid's texts with its fixed rows and columns.
struct GridLayout {
  GridTexts cells;
  int fixedRows = 0, fixedCols = 0;
  int rows() const { return static_cast<int>(cells.size()); }
  int cols() const { return cells.empty() ? 0 : static_cast<int>(cells[0].size()); }
  // Resizes to rows x cols, keeping the texts of the cells that remain.
  void resize(int rows, int cols);
};

// The contact grid (10 x 6): headings, the divider row, population names for the ticked
// main-window boxes (popTicked[0..5]) and, with the applicator row, "Applicator"; the
// period cells keep their texts.
void AssignContactPtrGrid(GridLayout& g, const EditorSession& s, const std::array<bool, 6>& popTicked,
                          bool applicatorRow);
// A stored contact set shown: rows 1 and 3 to 9 of the period columns emptied, then the
// set's periods written for the included populations (and the applicator with its row).
void ShowContactSet(GridLayout& g, const agx::AgxScenario& sc, const agx::ContactAssignmentSet& set,
                    bool applicatorRow);
// Whether the applicator row and index are offered: self-application possible and adults
// included.
bool ApplicatorOffered(const agx::AgxScenario& sc, const EditorSession& s);

// The residue grid's layouts: residue indices by day (3 x 102) and degradation (3 x 3).
void AssignGridMap(GridLayout& g);
void AssignGridFunction(GridLayout& g);
// A stored residue scenario's values written into its layout.
void ShowResidueValues(GridLayout& g, const agx::ResidueScenario& rs);

// The application-day residue index of a cell text as the layout switch reads it: the
// leading number rounded (halves to even); no number, or one beyond 16 bits, gives 0.
int ApplicationDayIndex(const std::string& text);
// The switch of the residue grid to the degradation layout (the application-day index of
// row 2, column 1 carried over into row 2, column 0 in number text) and back to the index
// layout (through day "0" and the index carried from row 2, column 0).
void SwitchToDegradation(GridLayout& g);
void SwitchToIndices(GridLayout& g);
// The data cells of the assignment grids emptied: the contact grid's rows 0 to 8 of columns
// 0 to 5 except the divider row 2 (row 9 keeps its text), and the residue grid's row 2 of
// the degradation layout or rows 1 and 2 of columns 1 to 101 of the index layout.
void ClearContactGridCells(GridLayout& contact);
void ClearResidueGridCells(GridLayout& residue, bool degradation);

// "AGX File: " and the file name, or "AGX File: ..." and the last 50 characters of a path
// longer than 50.
std::string ScreenFileLabel(const std::string& path);
// "Residue Scenario #1" .. "#count".
std::vector<std::string> ScenarioListItems(int count);
// Whether schedule-use box i (0 "All", 1..20) of a type is offered.
bool ScheduleBoxOffered(const agx::AgxScenario& sc, int type, int box);
// The boxes a stored scenario ticks (among the offered ones, enabled[0..20]).
std::array<bool, agx::kScheduleSlots + 1> ScheduleBoxesTicked(const agx::ResidueScenario& rs, int type,
                                                               const std::array<bool, agx::kScheduleSlots + 1>& enabled);
// The schedule-use list the screen stores from its boxes: -1 alone when "All" (box 0) is
// ticked, or when every offered box 1..20 is and "All" is offered; else the ticked offered
// schedules in rising order.
std::vector<int> ScheduleListFromBoxes(const std::array<bool, agx::kScheduleSlots + 1>& ticked,
                                       const std::array<bool, agx::kScheduleSlots + 1>& enabled);

}  // namespace skedit10
