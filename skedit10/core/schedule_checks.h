#pragma once
// Return of the two schedule editors, apart from their windows: the checks of the day-of-
// week boxes and of the grids, in their order and with their messages, and the store into
// the application schedule set (and, for model 2, the first-application week table) of the
// type the editor shows.  The grids come as texts; a check empties the cells it finds not
// numeric in place, as the window then shows them.  Nothing is stored unless every check
// passes.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/agx/scenario.h"
#include "platform/core/ui.h"

namespace skedit10 {

// Cell texts of a grid: cells[row][col], every row as wide as the grid.
using GridTexts = std::vector<std::vector<std::string>>;
GridTexts EmptyGridTexts(int rows, int cols);

// Where a refused Return leaves the editor: the grid given the focus (or none) with its
// current cell (a row or column of -1 stays as it is).
struct CheckFocus {
  enum class Grid { None, Schedules, Weeks };
  Grid grid = Grid::None;
  int row = -1, col = -1;
  bool takesFocus = true;
};

// Thousandths of the number a text begins with (blanks before it skipped; sign, digits,
// decimal point, exponent), cut toward minus infinity and worked in decimal, so that 33.3
// gives 33300 and 33.3339 gives 33333; 0 when the text does not begin with a number.
// Saturates at +-1e15.
long long LeadingThousandths(std::string_view text);

// The day-of-week boxes (Sunday first): each value cut to thousandths and within 0..100,
// the seven adding up to exactly 100; the fractions (cut value / 100) into days[1..7].
// False after its one message. The two schedule editors word the sum's message differently:
// "by DAY OF WEEK" (model 1) and "by day of week" (model 2).
enum class ScheduleEditorKind { Regular, Seasonal };
bool CheckDayOfWeekBoxes(const std::array<std::string, 7>& boxes, plat::Ui& ui, std::array<float, 8>& days,
                         ScheduleEditorKind model);

struct ScheduleEditorInput {
  std::array<std::string, 7> days;  // the day boxes, Sunday first
  bool sameWeekday = false;  // the same-weekday box ticked (schedule_weekday.h)
  bool unitDays = false;      // model 2: "Days" selected (else weeks)
  bool equalWeeks = false;    // model 2: "Equal Probability ..." ticked
};

// Model 1: the schedule grid is 22 x 4 (slot s in row s + 1: name, interval, probability).
bool ReturnModel1(const ScheduleEditorInput& in, GridTexts& grid, agx::ApplicationScheduleSet& set, plat::Ui& ui,
                  CheckFocus& focus);

// Model 2: the schedule grid is 22 x 55 (slot s in row s + 1: name, probability, applications
// per year, the time to application k in column k + 2) and the week grid 54 x 2 (entry row i
// in row i + 1: thru week, cumulative percentage).
bool ReturnModel2(const ScheduleEditorInput& in, GridTexts& grid, GridTexts& weeks, agx::ApplicationScheduleSet& set,
                  agx::FirstApplicationWeekTable& table, plat::Ui& ui, CheckFocus& focus);

}  // namespace skedit10
