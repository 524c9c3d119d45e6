/*
 * Checks the texts typed into the schedule editors and turns them into an application schedule
 * set, through ReturnModel1 for regular intervals in weeks and ReturnModel2 for a number of
 * applications a year with follow-on intervals and a first-application week table. Both check the
 * day-of-week boxes first, then the schedules row by row, and stop at the first refusal with a
 * message and a focus for the caller. The work is done on copies that replace the caller's data
 * after the last check, so a refusal leaves the stored set intact. The grid texts are edited in
 * place, however, and cells emptied before a refusal stay empty.
 */
#include "skedit10/core/schedule_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/core/agx/rules.h"
#include "platform/core/numforms.h"
#include "platform/core/text.h"
#include "skedit10/core/schedule_weekday.h"

namespace skedit10 {

namespace {

// Upper bound for the size of a result of LeadingThousandths. Numbers of up to 16 digits are built
// before being cut back to it, and those fit in a long long.
constexpr long long kSaturate = 1'000'000'000'000'000LL;
// In the order of the day boxes: index 0 is Sunday here and in the boxes, but Sunday is stored at
// 1 in the probabilities.
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Looks for the character, not for a fractional value, so "2.0" is refused as an interval just
// like "2.5".
bool hasPoint(const std::string& t) { return t.find('.') != std::string::npos; }

// A cell that is not numeric is emptied.
void emptyUnlessNumeric(std::string& cell) {
  if (!plat::isNumeric(cell)) cell.clear();
}

// Percentages brought to thousandths as the editors keep them.
float thousandthsOf(double v) { return agx::PercentThousandths(v); }

}  // namespace

GridTexts EmptyGridTexts(int rows, int cols) {
  return GridTexts(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(cols)));
}

// Reads the number at the start of a text as whole thousandths, rounded down, working on the
// decimal digits so that no binary rounding enters. "12.3456" gives 12345 and "14.5abc" gives
// 14500. Rounding goes towards minus infinity: "-0.0001" becomes -1, not 0, so a caller testing
// for below 0 still catches it.
long long LeadingThousandths(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  std::string digits;  // the significant digits, without the point
  int pointShift = 0;  // digits after the point
  bool any = false;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
    digits += t[i++];
    any = true;
  }
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      digits += t[i++];
      ++pointShift;
      any = true;
    }
  }
  // A text without a digit, such as an empty one or a lone sign or point, counts as 0 and not as
  // an error.
  if (!any) return 0;
  long long exponent = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t j = i + 1;
    bool expNegative = false;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) expNegative = t[j++] == '-';
    // The exponent counts only if a digit follows, so "5e" reads as 5. It is held at 100000 while
    // being read, which keeps a long row of digits from overflowing.
    if (j < t.size() && t[j] >= '0' && t[j] <= '9') {
      while (j < t.size() && t[j] >= '0' && t[j] <= '9') exponent = std::min(exponent * 10 + (t[j++] - '0'), 100000LL);
      if (expNegative) exponent = -exponent;
    }
  }
  // Leading zeros have to go because the limits below judge size by the number of digits. A number
  // made up of zeros ends here, whatever its exponent.
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  digits = digits.substr(first);
  // value * 1000 = digits * 10^shift
  const long long shift = exponent - pointShift + 3;
  long long whole = 0;
  bool fraction = false;  // digits cut off below the point
  if (shift >= 0) {
    // Tested before multiplying. With the leading zeros gone, 17 digits mean at least ten times
    // kSaturate, so returning the bound here agrees with the cut made at the end.
    if (static_cast<long long>(digits.size()) + shift > 16) return negative ? -kSaturate : kSaturate;
    for (char c : digits) whole = whole * 10 + (c - '0');
    for (long long k = 0; k < shift; ++k) whole *= 10;
  } else {
    // How many leading digits survive. It is 0 or less for a number below one thousandth; then no
    // digit is kept and the loop merely notes whether something other than zero was cut off.
    const long long keep = static_cast<long long>(digits.size()) + shift;
    if (keep > 16) return negative ? -kSaturate : kSaturate;
    for (long long k = 0; k < static_cast<long long>(digits.size()); ++k) {
      if (k < keep)
        whole = whole * 10 + (digits[static_cast<std::size_t>(k)] - '0');
      else if (digits[static_cast<std::size_t>(k)] != '0')
        fraction = true;
    }
  }
  whole = std::min(whole, kSaturate);
  if (!negative) return whole;
  // One more is taken off when digits were lost, which makes the cut of a negative number a
  // rounding down as well.
  return -(whole + (fraction ? 1 : 0));
}

// Adds the boxes as whole thousandths of a percent, so the sum can be compared exactly. Six boxes
// at 14.286 and one at 14.284 give 100000 and pass; 14.2857 in all seven is cut to 14285 each and
// fails with 99995. The array days is written after both checks, so a refusal leaves it unchanged.
bool CheckDayOfWeekBoxes(const std::array<std::string, 7>& boxes, plat::Ui& ui, std::array<float, 8>& days,
                         ScheduleEditorKind model) {
  std::array<long long, 7> cut{};
  long long sum = 0;
  for (int d = 0; d < 7; ++d) {
    cut[d] = LeadingThousandths(boxes[d]);
    if (cut[d] < 0 || cut[d] > 100'000) {
      ui.msg("The probability of application on " + std::string(kDayNames[d]) + " is " +
                 plat::bareForm(static_cast<double>(cut[d]) / 1000.0) +
                 "%. Each day of week must be between 0 and 100%",
             "Warning");
      return false;
    }
    sum += cut[d];
  }
  if (sum != 100'000) {
    ui.msg(agx::DayOfWeekSumMessage(static_cast<float>(static_cast<double>(sum) / 1000.0),
                                    model == ScheduleEditorKind::Regular),
           "Warning");
    return false;
  }
  // Thousandths become a percentage and then a fraction: 14286 turns into 14.286 and 0.14286. The
  // days take places 1 to 7, and place 0 is not written.
  for (int d = 0; d < 7; ++d) days[d + 1] = static_cast<float>(static_cast<double>(cut[d]) / 1000.0) / 100.0f;
  return true;
}

// ---------------------------------------------------------------- model 1

bool ReturnModel1(const ScheduleEditorInput& in, GridTexts& grid, agx::ApplicationScheduleSet& set, plat::Ui& ui,
                  CheckFocus& focus) {
  // Starting from the stored set carries over whatever the editor has no cell for.
  agx::ApplicationScheduleSet kept = set;
  if (!CheckDayOfWeekBoxes(in.days, ui, kept.DayOfWeekProbability, ScheduleEditorKind::Regular)) {
    focus = {};
    return false;
  }
  // Returns false so that a failing check can leave with the message, the focus and the result in
  // one statement.
  auto refuse = [&](int row, int col, const std::string& text) {
    ui.msg(text, "Warning");
    focus = {CheckFocus::Grid::Schedules, row, col, true};
    return false;
  };
  float total = 0;
  int count = 0;
  for (int s = 1; s <= agx::kScheduleSlots; ++s) {
    // Schedule s stands on grid row s + 1, with its name in column 1, the interval in column 2 and
    // the probability in column 3.
    std::vector<std::string>& row = grid[static_cast<std::size_t>(s + 1)];
    agx::ApplicationSchedule& slot = kept.Schedules[s];
    const std::string slotText = std::to_string(s);
    const std::string interval = row[2];
    // An interval that is blank, not numeric or 0 marks the slot as unused. Its name and
    // probability texts are cleared too, and it takes no part in the count or the total.
    if (interval.empty() || !plat::isNumeric(interval) || plat::val(interval) == 0) {
      row[2].clear();
      row[3].clear();
      row[1].clear();
      slot.ScheduleFrequency = 0;
      slot.ScheduleProbability = 0;
      continue;
    }
    const double v = plat::val(interval);
    // A value such as 0.5 passes this test, which looks for negatives and values above the top,
    // and is then refused for its point.
    if (v > agx::kMostRegularInterval || v < 0)
      return refuse(s + 1, 2,
                    "For scenario #" + slotText + " the application frequency (in weeks) must be between " +
                        std::to_string(agx::kLeastRegularInterval) + " and " +
                        std::to_string(agx::kMostRegularInterval) + ".");
    if (hasPoint(interval))
      return refuse(s + 1, 2,
                    "For scenario #" + slotText +
                        " the application frequency (in weeks) must be an integer (no decimal point allowed).");
    ++count;
    slot.ScheduleFrequency = static_cast<int>(v);
    slot.ScheduleName = plat::trim(row[1]);
    emptyUnlessNumeric(row[3]);
    const double pv = plat::val(row[3]);
    if (row[3].empty() || pv < 0 || pv > 100)
      return refuse(s + 1, 3, "For scenario #" + slotText + " there is no valid probability value.");
    // Brought to thousandths before it is added and stored, so the total checked below is made of
    // the same values the slots keep. A probability of 0 is accepted.
    const float p = thousandthsOf(pv);
    total += p;
    slot.ScheduleProbability = p / 100.0f;
  }
  // A grid without a single schedule is accepted and stored with a count of 0. Otherwise the focus
  // goes to the first schedule's probability.
  if (count > 0 && !agx::ScheduleTotalIs100(total)) return refuse(2, 3, agx::ScheduleTotalMessage(1));
  kept.SameWeekday = StoredWeekdayRule(set.SameWeekday, in.sameWeekday, false);
  kept.ScheduleCount = count;
  set = kept;
  focus = {};
  return true;
}

// ---------------------------------------------------------------- model 2

namespace {

// The schedule grid of model 2: a failing check; false.
struct Model2Walk {
  const ScheduleEditorInput& in;
  GridTexts& grid;
  agx::ApplicationScheduleSet& kept;
  plat::Ui& ui;
  CheckFocus& focus;
  // Percentages and used slots added up over the calls of slot. ReturnModel2 reads them once every
  // slot has passed.
  float total = 0;
  int count = 0;

  bool refuse(int row, int col, const std::string& text, const std::string& title = "Warning",
              plat::Icon icon = plat::Icon::None) {
    ui.msg(text, title, plat::Buttons::OK, icon);
    focus = {CheckFocus::Grid::Schedules, row, col, true};
    return false;
  }

  // Checks one schedule row and writes it into the working copy. Column 1 holds the name, 2 the
  // probability, 3 the applications per year, and from column 4 on the intervals to application 2
  // and later. True means the row is valid or unused.
  bool slot(int s) {
    std::vector<std::string>& row = grid[static_cast<std::size_t>(s + 1)];
    agx::ApplicationSchedule& slot = kept.Schedules[s];
    const std::string st = std::to_string(s);
    const int r = s + 1;
    // Set when an interval to application 2, 3 or 4 is filled in. It keeps a row with such entries
    // from being dropped without a question when its number of applications is missing.
    bool early = false;
    for (int c = 4; c <= 6; ++c) {
      emptyUnlessNumeric(row[c]);
      early = early || plat::val(row[c]) != 0;
    }
    emptyUnlessNumeric(row[2]);
    // Comes before the handling of unused rows, so that a row with a probability and no
    // applications is refused instead of being taken for an empty one.
    if (plat::val(row[2]) > 0) {
      emptyUnlessNumeric(row[3]);
      if (!agx::HasApplications(plat::val(row[3])))
        return refuse(r, 3, agx::NoApplicationsMessage(s), "Invalid application schedule", plat::Icon::Exclamation);
    }
    emptyUnlessNumeric(row[3]);
    if (row[3].empty() || plat::val(row[3]) == 0) {
      if (early && ui.msg("Do you want to delete Application Schedule #" + st +
                              "? If not, click 'No' and then enter a valid number of applications per year (1-52).",
                          "Deleting application schedule", plat::Buttons::YesNo) != plat::Answer::Yes) {
        focus = {CheckFocus::Grid::Schedules, r, 3, true};
        return false;
      }
      slot.ScheduleFrequency = 0;
      slot.ScheduleProbability = 0;
      // After a Yes the whole row is emptied except column 0. A row without early intervals is
      // passed as unused with its texts left alone.
      if (early)
        for (std::size_t c = 1; c < row.size(); ++c) row[c].clear();
      return true;
    }
    if (hasPoint(row[3]))
      return refuse(r, 3,
                    "For Application Schedule #" + st +
                        " the number of applications per year must be an integer (no decimal point allowed).");
    ++count;
    const float p = thousandthsOf(plat::val(row[2]));
    if (p < 0 || p > 100) return refuse(r, 2, "For Application Schedule #" + st + " there is no valid probability value.");
    total += p;
    slot.ScheduleProbability = p / 100.0f;
    slot.ScheduleName = plat::trim(row[1]);
    const float a = static_cast<float>(plat::val(row[3]));
    if (!agx::ApplicationsInRange(a)) return refuse(r, 3, agx::ApplicationsRangeMessage(s));
    slot.ScheduleFrequency = static_cast<int>(plat::roundHalfEven(a));
    // The row's intervals above 0, packed in column order into a schedule of their own.
    agx::ApplicationSchedule read;
    // A separate schedule is used because the slot is a copy of the stored one and may still hold
    // its former intervals, which must not enter the checks below.
    read.ScheduleFrequency = slot.ScheduleFrequency;
    int applications = 1;
    // Blank or zero cells are skipped and the gaps closed: intervals in columns 4 and 6 with
    // column 5 empty become those of applications 2 and 3.
    for (int k = 2; k <= agx::kMaxApplications; ++k) {
      const int c = k + 2;
      emptyUnlessNumeric(row[c]);
      if (hasPoint(row[c]))
        return refuse(r, c,
                      "For Application Schedule #" + st + (in.unitDays ? " the 'Days to application #" : " the 'Weeks to application #") +
                          std::to_string(k) + "' must be an integer (no decimal point allowed).");
      const long long v = plat::floorInt(plat::val(row[c]));
      if (v <= 0) continue;
      // An interval beyond the year on its own is refused at once: it is kept just beyond.
      read.FollowOnInterval[++applications] =
          static_cast<int>(std::min<long long>(v, agx::FollowOnLimit(in.unitDays) + 1LL));
      // Checked after each interval is added, so the refusal points at the cell that took the
      // schedule past the year.
      if (agx::FirstApplicationBeyondYear(read, applications, in.unitDays) != 0)
        return refuse(r, c, agx::IntervalSumMessage(s, k, in.unitDays));
    }
    const int counted = agx::CountedApplications(read);
    if (counted != slot.ScheduleFrequency)
      return refuse(r, 3, agx::DeclaredApplicationsMessage(s, slot.ScheduleFrequency, counted));
    // Starts at 2 because the first application has no interval before it. The slot receives the
    // intervals only once their number agrees with the declared one.
    for (int j = 2; j <= counted; ++j) slot.FollowOnInterval[j] = read.FollowOnInterval[j];
    return true;
  }
};

}  // namespace

bool ReturnModel2(const ScheduleEditorInput& in, GridTexts& grid, GridTexts& weeks, agx::ApplicationScheduleSet& set,
                  agx::FirstApplicationWeekTable& table, plat::Ui& ui, CheckFocus& focus) {
  agx::ApplicationScheduleSet kept = set;
  // Starts empty, not from the caller's table. With equal weeks chosen it stays so, and an earlier
  // week table is replaced by an empty one.
  agx::FirstApplicationWeekTable keptWeeks;
  focus = {};
  kept.TimeUnits = in.unitDays ? 1 : 2;
  kept.SameWeekday = StoredWeekdayRule(set.SameWeekday, in.sameWeekday, in.unitDays);
  if (!CheckDayOfWeekBoxes(in.days, ui, kept.DayOfWeekProbability, ScheduleEditorKind::Seasonal)) return false;

  Model2Walk walk{in, grid, kept, ui, focus};
  for (int s = 1; s <= agx::kScheduleSlots; ++s)
    if (!walk.slot(s)) return false;
  kept.ScheduleCount = walk.count;
  // Unlike ReturnModel1, this has no exception for a count of 0. The focus names no column, since
  // the fault lies in the total and not in one cell.
  if (!agx::ScheduleTotalIs100(walk.total)) {
    ui.msg(agx::ScheduleTotalMessage(2), "Warning");
    focus = {CheckFocus::Grid::Schedules, 2, -1, false};
    return false;
  }

  auto refuseWeeks = [&](int row, int col, const std::string& text, plat::Icon icon = plat::Icon::None) {
    ui.msg(text, "Warning", plat::Buttons::OK, icon);
    focus = {CheckFocus::Grid::Weeks, row, col, true};
    return false;
  };
  if (!in.equalWeeks) {
    // Entry rows 1 to 52 read into the table: a row whose week reads 0 or less is passed
    // over; the table ends at the first row at 100 %.
    std::array<int, agx::kMaxWeekRows + 1> gridRow{};
    // Rows passed over make table rows and grid rows drift apart: if grid row 2 is blank, table
    // row 1 comes from grid row 3. The array gridRow leads back to the cell. If no row reaches 100
    // %, lastRead stays at the last entry row.
    int m = 0, lastRead = agx::kMaxWeekRows + 1;
    for (int i = 1; i <= agx::kMaxWeekRows; ++i) {
      const std::vector<std::string>& row = weeks[static_cast<std::size_t>(i + 1)];
      const double week = plat::isNumeric(row[0]) ? plat::val(row[0]) : 0;
      if (week <= 0) continue;
      gridRow[++m] = i + 1;
      // A week beyond the year stays beyond it.
      keptWeeks.ThruWeek[m] = static_cast<int>(std::min<long long>(plat::roundHalfEven(week), agx::kWeeksInYear + 1));
      // The percentage is cut to a whole number before division, so 99.9 becomes 0.99 and does not
      // end the table. An entry of 100 gives exactly 1, which is what the comparison below relies
      // on.
      keptWeeks.WeekCumulativeProbability[m] =
          static_cast<float>(static_cast<double>(plat::floorInt(plat::val(row[1]))) / 100.0);
      keptWeeks.WeekRowCount = m;
      if (keptWeeks.WeekCumulativeProbability[m] == 1.0f) {
        lastRead = i + 1;
        break;
      }
    }
    const agx::WeekTableBreak b = agx::FindWeekTableBreak(keptWeeks, agx::WeekTableReading::Editor);
    // The rows looked at: up to the one whose week is refused, else up to the last one read.
    const bool weekRefused = b.fault == agx::WeekFault::WeekBeyondYear || b.fault == agx::WeekFault::WeeksNotRising;
    // Only the week column is tidied, and rows below the last one looked at keep their texts.
    for (int g = 2; g <= (weekRefused ? gridRow[static_cast<std::size_t>(b.row)] : lastRead); ++g)
      emptyUnlessNumeric(weeks[static_cast<std::size_t>(g)][0]);
    switch (b.fault) {
      case agx::WeekFault::WeekBeyondYear:
        return refuseWeeks(gridRow[static_cast<std::size_t>(b.row)], 0, agx::WeekAbove52Message());
      case agx::WeekFault::WeeksNotRising:
        return refuseWeeks(gridRow[static_cast<std::size_t>(b.row)], 0, agx::WeeksNotRisingMessage(),
                           plat::Icon::Information);
      case agx::WeekFault::CumulativeFalling:
        return refuseWeeks(b.row + 1, 1, agx::CumulativeFallingMessage(), plat::Icon::Information);
      case agx::WeekFault::None: break;
      default: return refuseWeeks(-1, -1, agx::LastCumulativeMessage());
    }
    // With the box unchecked, a grid without rows does not reach 100 % either.
    if (m == 0) return refuseWeeks(-1, -1, agx::LastCumulativeMessage());
    // A single row running through the last week of the year says no more than equal weeks do, so
    // it is stored in the same form, as an empty table.
    if (m == 1 && keptWeeks.ThruWeek[1] == agx::kWeeksInYear) keptWeeks = {};
  }
  // Set and table are handed over together after the last check, so the caller does not get one
  // without the other.
  set = kept;
  table = keptWeeks;
  return true;
}

}  // namespace skedit10
