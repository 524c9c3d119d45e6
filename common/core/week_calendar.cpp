/*
 * Builds the week table in a single pass, carrying the current month and the year-day on which it
 * ends from week to week.
 */
#include "common/core/week_calendar.h"

namespace common {

std::array<CalendarWeek, kCalendarWeeks + 1> CalendarWeeks() {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::array<CalendarWeek, kCalendarWeeks + 1> weeks{};
  // Seeds the addition in the loop: -6 + 7 = 1 for week 1.
  weeks[0].firstDay = -6;
  int month = 0, monthEnd = kLengths[0];
  for (int w = 1; w <= kCalendarWeeks; ++w) {
    const int day = 7 * (w - 1) + 1;
    weeks[w].firstDay = weeks[w - 1].firstDay + 7;
    if (day > monthEnd) {
      ++month;
      monthEnd += kLengths[month];
    }
    // Week 6: day 36, monthEnd 59, so 36 - (59 - 28) = 5, "Feb 5".
    weeks[w].label = std::string(kMonths[month]) + " " + std::to_string(day - (monthEnd - kLengths[month]));
  }
  return weeks;
}

}  // namespace common
