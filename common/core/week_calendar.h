#pragma once
// The weeks of the analysis year as the weekly calendar lists them: a fixed year of 365
// days (no leap day) whose week w covers days 7(w-1)+1 to 7w; week 1 begins on 1 January
// and day 365 belongs to no week.
#include <array>
#include <string>

namespace common {

inline constexpr int kCalendarWeeks = 52;

struct CalendarWeek {
  int firstDay = 0;   // day of the year on which the week begins (1, 8, ..., 358)
  std::string label;  // month abbreviation, a blank and the day of the month: "Jan 1", "Feb 5"
};

// Weeks 1..52 (entry 0 unused).
std::array<CalendarWeek, kCalendarWeeks + 1> CalendarWeeks();

}  // namespace common
