/*
 * Compares a scenario as read from a file with what the editor's windows would make of it, and
 * writes one sentence for each difference. The small ...Held functions each repeat the path of a
 * value through a window: to text, through that window's check, and back to a number. Finder
 * applies them to the header, the schedule sets and the included routes in that order, working
 * from a copy that already carries the header's changes, and gathers the lines.
 * UnheldValuesMessage then sets the lines into the text shown to the user. The scenario itself is
 * not changed.
 */
#include "skedit10/core/unheld_values.h"

#include <algorithm>
#include <map>
#include <optional>

#include "common/core/agx/rules.h"
#include "platform/core/numforms.h"
#include "platform/core/text.h"
#include "skedit10/core/route_grids.h"
#include "skedit10/core/schedule_checks.h"

namespace skedit10 {
namespace {

// Entry 0 is a filler, so that the index runs 1..7 as in DayOfWeekProbability.
const char* const kDayNames[] = {"", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
// Indexed as HouseholdPercent: 0 is the national value, 1..9 are the regions.
const char* const kRegionNames[] = {"the United States", "New England",        "Mid Atlantic",
                                    "East North Central", "West North Central", "South Atlantic",
                                    "East South Central", "West South Central", "Mountain",
                                    "Pacific"};

// Numbers in the texts as messages carry them (" 3", "-1", " 12.5").
std::string num(long long v) { return plat::strForm(v); }
// The number brings its own leading blank when it is not negative, so the words before it end
// without one: "saves" and 12.5 give "saves 12.5 %".
std::string percent(float v) { return plat::strForm(v) + " %"; }
// A Single as a save writes it (7 significant digits).
float written(float v) { return plat::toSingle(plat::val(plat::bareForm(v))); }

// What the windows take back from the text they show of a value.

// A household box (header): out of 0..100 the box is emptied.
float householdHeld(float v) {
  // Worked from the text, since that is what the box holds. A value out of range is not brought to
  // the nearest limit but lost: 120 gives 0, while 100 stays 100.
  const std::string t = plat::plainForm(v);
  const double x = plat::val(t);
  return !plat::isNumeric(t) || x < 0 || x > 100 ? 0.0f : static_cast<float>(x);
}

// The self-application box (header): its percentage brought into 0..100.
float selfApplicationHeld(float sa) {
  // Unlike a household box, this one moves to the nearest limit: 1.5 becomes "150", then "100",
  // and comes back as 1; -0.1 becomes "-10", then "0", and comes back as 0. A text that is not a
  // number is emptied first and so counts as 0.
  std::string t = plat::plainForm(100.0f * sa);
  if (!plat::isNumeric(t)) t.clear();
  const double v = plat::val(t);
  if (v < 0) t = "0";
  if (v > 100) t = "100";
  return static_cast<float>(plat::val(t)) / 100.0f;
}

// A schedule probability (schedule editors, Return): thousandths of a percent; nothing when
// the editor refuses it.
std::optional<float> scheduleProbabilityHeld(float p) {
  // A negative value is refused before the thousandths are taken, one above 100 only after, so the
  // upper limit applies to the value that would be kept. An empty result tells the caller to write
  // no line, because nothing would be stored.
  const std::string t = plat::plainForm(p * 100.0f);
  if (!plat::isNumeric(t) || plat::val(t) < 0) return std::nullopt;
  const float kept = agx::PercentThousandths(plat::val(t));
  if (kept > 100) return std::nullopt;
  return kept / 100.0f;
}

// A day-of-week probability (schedule editors, Return): thousandths of a percent, cut.
std::optional<float> dayHeld(float d) {
  // An example: 0.142857 is shown as 14.2857, cut to 14285 thousandths, and comes back as 14.285
  // %, or 0.14285. The range is tested on the cut whole number, where 100 % is 100000.
  const long long cut = LeadingThousandths(plat::strForm(d * 100.0f));
  if (cut < 0 || cut > 100'000) return std::nullopt;
  return static_cast<float>(static_cast<double>(cut) / 1000.0) / 100.0f;
}

// A cumulative first-week probability (seasonal schedule editor, Return): whole percents.
float weekCumulativeHeld(float c) {
  // The floor drops any part of a percent: 0.505 is shown as 50.5 and kept as 0.50. A full 100 %
  // comes back as exactly 1, which weekTable() relies on to find the end of the table.
  return static_cast<float>(static_cast<double>(plat::floorInt(plat::val(plat::plainForm(c * 100.0f)))) / 100.0);
}

// A list with the single entry -1 stands for every schedule, so it is spelled out; next to other
// entries a -1 is printed as a plain number.
std::string listText(const std::vector<int>& list) {
  if (list.empty()) return "none";
  if (list.size() == 1 && list[0] == -1) return "-1 (every schedule)";
  std::string t;
  for (int v : list) t += (t.empty() ? "" : ", ") + std::to_string(v);
  return t;
}

// Each number brings its own leading blank, so only the comma or "and" is added between them: 1, 2
// and 3 give " 1, 2 and 3". The blank at the front lets the text follow a word directly.
std::string numbersText(const std::vector<int>& values) {
  std::string t;
  for (std::size_t i = 0; i < values.size(); ++i)
    t += (i == 0 ? "" : i + 1 == values.size() ? " and" : ",") + num(values[i]);
  return t;
}

// One pass over one scenario. Original values are read from sc_, while held_ answers what the
// windows go by once the header has been stored, such as whether adults are included. The
// scenario, session and layout are held by reference and must outlive the object. The lines are
// moved out at the end, so a Finder serves for a single run() or runRoute().
class Finder {
 public:
  Finder(const agx::AgxScenario& sc, const EditorSession& s, const ReadLayout& layout)
      : sc_(sc), s_(s), layout_(layout), held_(sc) {
    // What the header stores of the file (readmain runs before every save and every window).
    held_.SelfApplicationProbability = selfApplicationHeld(sc.SelfApplicationProbability);
    // Only a flag of exactly 1 counts as included: a 2 in the file becomes 0 here, and the later
    // checks treat that population as left out.
    for (int p = 1; p <= agx::kPopulationCount; ++p) held_.PopulationIncluded[p] = sc.PopulationIncluded[p] == 1 ? 1 : 0;
  }

  std::vector<std::string> run() {
    header();
    for (int set : {agx::kSA, agx::kPA}) scheduleSet(set);
    // A route whose flag is 0 is not looked at; any other value counts as included, and route()
    // reports it when it is not 1.
    for (int r = 1; r <= agx::kRouteCount; ++r)
      if (sc_.RouteIncluded[r] != 0) route(r);
    return std::move(lines_);
  }
  std::vector<std::string> runRoute(int r) {
    route(r);
    return std::move(lines_);
  }

 private:
  // Adds the colon and the full stop, so callers pass both parts without end punctuation.
  void note(const std::string& where, const std::string& what) { lines_.push_back(where + ": " + what + "."); }

  bool anyRoute() const { return sc_.RouteIncluded[1] != 0 || sc_.RouteIncluded[2] != 0 || sc_.RouteIncluded[3] != 0; }

  void text(const char* where, const std::string& value, bool mayBeEmpty) {
    const std::string trimmed = plat::trim(value);
    // A value made of blanks alone is reported only where an empty text is allowed; for the other
    // fields it is passed over here.
    if (trimmed == value || (trimmed.empty() && !mayBeEmpty)) return;
    note(where, "\"" + value + "\" has blanks before or after it; the editor saves it without them");
  }

  void header() {
    // The limit is the number of lines the file gave, not the size of the table, so unused entries
    // after them are not reported as empty lines.
    for (int i = 1; i <= std::min(layout_.DocLinesRead, agx::kMaxDocLines); ++i)
      if (sc_.DocLines[i].empty())
        note("Documentation line " + std::to_string(i), "the line is empty; the editor drops it");
    text("Treatment", sc_.TreatmentName, false);

    const auto& hh = sc_.HouseholdPercent;
    // A national percentage other than 0 hides the regional ones, so these are listed together in
    // one line as lost, and their own ranges are not checked. Only without a national value is
    // each region checked by itself.
    if (hh[0] != 0) {
      household(0);
      std::string regions;
      for (int i = 1; i <= 9; ++i)
        if (hh[i] != 0) regions += std::string(regions.empty() ? "" : ",") + " " + kRegionNames[i] + percent(hh[i]);
      if (!regions.empty())
        note("Households treated",
             "regional percentages (" + plat::trim(regions) + ") stand beside a national one of" + percent(hh[0]) +
                 "; the window shows the national percentage only, and the editor saves the regional ones as 0 "
                 "(a run takes the national percentage for every region)");
    } else {
      for (int i = 1; i <= 9; ++i) household(i);
    }

    for (int p = 1; p <= agx::kPopulationCount; ++p) {
      const int flag = sc_.PopulationIncluded[p];
      if (flag == 0 || flag == 1) continue;
      // Names what goes with the population: contact indices if some route is included, and the
      // hand-to-mouth entry if the dermal route is.
      std::string without;
      if (anyRoute()) without = ", without its contact indices";
      if (sc_.RouteIncluded[2] != 0) without += " and its hand-to-mouth entry";
      note("Population " + s_.PopulationNames[p],
           "flag" + num(flag) +
               " is neither 0 (not included) nor 1 (included); the window shows the population as not included "
               "and the editor saves 0" +
               without);
    }

    const float sa = sc_.SelfApplicationProbability, keptSa = held_.SelfApplicationProbability;
    // Both sides are compared as a save would write them, so a difference that vanishes in seven
    // digits gives no line. The other comparisons of probabilities here follow the same rule.
    if (written(keptSa) != written(sa)) {
      std::string without;
      // When the value is brought to a limit, one side no longer has any share, and its schedules
      // go with it: 1.5 is kept as 1, which leaves nothing to professional application.
      if (keptSa == 0 && sa != 0) without = ", without the self-application schedules";
      if (keptSa == 1 && sa != 1) without = ", without the professional application schedules";
      note("Self-application probability", plat::plainForm(100.0f * sa) + " %" + (sa < 0 ? " lies below 0 %" : "") +
                                               "; the editor saves" + percent(100.0f * keptSa) + without);
    }
    // The header shows 100 % less the self-application probability in its professional box,
    // and a save writes that, whatever the file gives.
    if (layout_.ProfessionalProbability) {
      // Checked only when the file gave this probability. With self-application at 0.3 and 0.6 in
      // the file for professional application, the line says that 70 % is saved.
      const float pa = *layout_.ProfessionalProbability, keptPa = held_.professionalProbability();
      if (written(keptPa) != written(pa))
        note("Professional application probability",
             plat::plainForm(100.0f * pa) + " % beside a self-application probability of " +
                 plat::plainForm(100.0f * keptSa) +
                 " %; the window shows 100 % less the self-application probability, and the editor saves" +
                 percent(100.0f * keptPa));
    }
    text("Chemical name", sc_.ChemicalName, false);
    text("Comment", sc_.Comment, true);
  }

  void household(int i) {
    const float v = sc_.HouseholdPercent[i];
    const float kept = householdHeld(v);
    if (written(kept) == written(v)) return;
    note(std::string("Households treated, ") + kRegionNames[i],
         plat::plainForm(v) + " % lies outside 0 to 100 %; the window empties its box and the editor saves 0");
  }

  // ---------------------------------------------------------------- schedule sets

  static bool sideUsed(float sa, int set) { return set == agx::kSA ? sa != 0 : 1.0f - sa != 0.0f; }

  void scheduleSet(int set) {
    // A side is examined only if both the file and the stored header give it a share. One that the
    // file uses but the header drops was already reported with the self-application probability,
    // and details of its schedules would add nothing.
    if (!sideUsed(sc_.SelfApplicationProbability, set) || !sideUsed(held_.SelfApplicationProbability, set)) return;
    const agx::ApplicationScheduleSet& s = sc_.ScheduleSets[set];
    const std::string side = set == agx::kSA ? "Self-application schedules" : "Professional application schedules";
    const int model = s.ScheduleModel;
    const bool regular = model == 1;  // the window shows model I only for 1
    if (model != 1 && model != 2) {
      bool intervals = false;
      // A frequency above 1 under the seasonal model means follow-on applications, and these need
      // intervals that such a file does not give; this decides whether the line mentions them.
      for (int k = 1; k <= agx::kScheduleSlots; ++k) intervals = intervals || s.Schedules[k].ScheduleFrequency > 1;
      note(side, "model" + num(model) +
                     " is neither model I (regular intervals) nor model II (seasonal or irregular intervals); the "
                     "editor shows and saves them as model II, each schedule's frequency counting applications per "
                     "year" +
                     (intervals ? ", with follow-on intervals of 0, which the file does not list" : ""));
    }
    if (!agx::TimeUnitsHeld(model, s.TimeUnits)) {
      if (regular)
        note(side, "time units" + num(s.TimeUnits) + (s.TimeUnits == agx::kDaysUnit ? " (days)" : "") +
                       "; regular intervals count in weeks, and the editor saves" + num(agx::kWeeksUnit) +
                       " (weeks)");
      else
        note(side, "time units" + num(s.TimeUnits) + " are neither days (" + std::to_string(agx::kDaysUnit) +
                       ") nor weeks (" + std::to_string(agx::kWeeksUnit) +
                       "); the schedule editor shows weeks and stores" + num(agx::kWeeksUnit) + " at Return");
    }
    listedSlots(side, set);
    slots(side, s, model, layout_.NamedSlots[set]);
    for (int d = 1; d <= 7; ++d) {
      const float v = s.DayOfWeekProbability[d];
      const std::optional<float> kept = dayHeld(v);
      // An empty result means that the editor would refuse the value at Return, so there is no
      // stored value to report.
      if (kept && written(*kept) != written(v))
        note(side + ", " + kDayNames[d],
             "probability" + plat::strForm(v * 100.0f) +
                 " %; the schedule editor keeps thousandths of a percent and stores" + percent(*kept * 100.0f) +
                 " at Return");
    }
    if (!regular) weekTable(side, set);
  }

  // Slots listed twice (the last listing stands) or out of rising order (saved rising).
  void listedSlots(const std::string& side, int set) {
    // An example: schedules listed as 3, 1, 3 give the order 1, 3, since a number counts where it
    // is listed last. That order rises, so the only line is the one on 3 being listed twice.
    const std::vector<int>& named = layout_.NamedSlots[set];
    std::map<int, int> times;
    for (int k : named) ++times[k];
    std::vector<int> order;  // by last listing
    for (std::size_t i = 0; i < named.size(); ++i) {
      const int k = named[i];
      if (std::find(named.begin() + static_cast<std::ptrdiff_t>(i) + 1, named.end(), k) == named.end())
        order.push_back(k);
      // Tests that the number has not occurred earlier, so that a repeated schedule gets one line
      // however often it is listed.
      if (times[k] > 1 && std::find(named.begin(), named.begin() + static_cast<std::ptrdiff_t>(i), k) ==
                              named.begin() + static_cast<std::ptrdiff_t>(i))
        note(side + ", schedule" + num(k), "listed" + num(times[k]) +
                                               " times; the editor keeps the last listing and drops the others");
    }
    if (!std::is_sorted(order.begin(), order.end()))
      note(side, "schedules listed in the order" + numbersText(order) + "; the editor saves them in rising order");
  }

  void slots(const std::string& side, const agx::ApplicationScheduleSet& s, int model, const std::vector<int>& named) {
    for (int k = 1; k <= agx::kScheduleSlots; ++k) {
      const agx::ApplicationSchedule& slot = s.Schedules[k];
      const std::string where = side + ", schedule" + num(k);
      if (slot.ScheduleFrequency == 0) {
        // A frequency of 0 is also how an unused slot looks, so it is reported only if the file
        // listed that slot.
        if (std::find(named.begin(), named.end(), k) == named.end()) continue;
        const std::string what = model == 1   ? "an interval of 0 weeks"
                                 : model == 2 ? "0 applications per year"
                                              : "a frequency of 0";
        note(where, what + " (no schedule); the editor drops the schedule" +
                        (slot.ScheduleName.empty() ? "" : " \"" + slot.ScheduleName + "\"") + " with its probability of" +
                        percent(slot.ScheduleProbability * 100.0f));
        // The whole slot is dropped, so its probability and name need no lines of their own.
        continue;
      }
      const float p = slot.ScheduleProbability;
      const std::optional<float> kept = scheduleProbabilityHeld(p);
      if (kept && written(*kept) != written(p))
        note(where, "probability" + plat::strForm(p * 100.0f) +
                        " %; the schedule editor keeps thousandths of a percent and stores" +
                        percent(*kept * 100.0f) + " at Return");
      if (plat::trim(slot.ScheduleName) != slot.ScheduleName)
        note(where, "the name \"" + slot.ScheduleName +
                        "\" has blanks before or after it; the schedule editor stores it without them at Return");
    }
  }

  // The first-application week table as the seasonal schedule editor shows it and stores it
  // at Return: rows of a week above 0, up to the first that reaches 100 %, in whole percents.
  void weekTable(const std::string& side, int set) {
    const agx::FirstApplicationWeekTable& t = sc_.WeekTables[set];
    const std::string where = side + ", first-application weeks";
    std::vector<int> noWeek, afterFull;
    int rows = 0, lastWeek = 0;
    bool full = false;
    for (int i = 1; i <= std::min(t.WeekRowCount, agx::kMaxWeekRows); ++i) {
      // Rows after the full one are only collected by number; neither their weeks nor their
      // percentages are looked at, since they are dropped whatever they hold.
      if (full) {
        afterFull.push_back(i);
        continue;
      }
      // Tested before the percentage, so a row without a week cannot end the table, even at 100 %.
      if (t.ThruWeek[i] <= 0) {
        noWeek.push_back(i);
        continue;
      }
      const float c = t.WeekCumulativeProbability[i];
      const float kept = weekCumulativeHeld(c);
      if (written(kept) != written(c))
        note(where + ", row" + num(i),
             "week" + num(t.ThruWeek[i]) + " with" + plat::strForm(c * 100.0f) +
                 " %; the schedule editor keeps whole percents and stores" + percent(kept * 100.0f) + " at Return");
      ++rows;
      lastWeek = t.ThruWeek[i];
      // Goes by the kept value, not the one in the file: 99.9 % is kept as 99 % and does not end
      // the table, so the rows after it still count.
      full = kept == 1.0f;
    }
    if (!noWeek.empty())
      note(where, std::string(noWeek.size() == 1 ? "row" : "rows") + numbersText(noWeek) +
                      (noWeek.size() == 1 ? " names" : " name") +
                      " no week (0 or below); the schedule editor drops " + (noWeek.size() == 1 ? "it" : "them") +
                      " at Return");
    if (!afterFull.empty())
      note(where, std::string(afterFull.size() == 1 ? "row" : "rows") + numbersText(afterFull) +
                      (afterFull.size() == 1 ? " follows" : " follow") +
                      " the row that reaches 100 %; the schedule editor drops " + (afterFull.size() == 1 ? "it" : "them") +
                      " at Return");
    // WeekRowCount is tested beside rows so that this line appears only when the file's table has
    // that single row and nothing was dropped from it.
    if (full && rows == 1 && lastWeek == agx::kWeeksInYear && t.WeekRowCount == 1)
      note(where, "the one row, week" + num(agx::kWeeksInYear) +
                      " at 100 %, says that every week is equally likely; the schedule editor stores it as no rows "
                      "at Return");
  }

  // ---------------------------------------------------------------- routes

  bool applicatorOffered() const {
    // Needs both self-application and adults, the last population, and asks the stored header
    // rather than the file: a self-application probability below 0 is kept as 0 and so offers no
    // applicator index.
    return held_.SelfApplicationProbability > 0 && held_.PopulationIncluded[agx::kPopulationCount] == 1;
  }

  void route(int r) {
    const agx::RouteExposure& route = sc_.Routes[r];
    const std::string name = s_.RouteNames[r] + " route";
    const int flag = sc_.RouteIncluded[r];
    if (flag != 1) note(name, "flag" + num(flag) + " (included); the route screen stores 1 at Exit");
    if ((r == 1 || r == 2) && sc_.ContactNormalized[r] != 0 && sc_.ContactNormalized[r] != 1)
      note(name, "normalisation flag" + num(sc_.ContactNormalized[r]) +
                     " is neither 0 nor 1; the route screen shows it ticked and stores 1 with each residue scenario");
    if (route.WeekendSplit != 0 && route.WeekendSplit != 1)
      note(name, "weekend flag" + num(route.WeekendSplit) +
                     " is neither 0 nor 1; the route screen shows weekday and weekend contact tables and stores 1 "
                     "with the weekend table");
    // The applicator's row depends on adults alone. The second contact set is looked at only with
    // a weekend split, for without one the route uses just the first.
    if (held_.PopulationIncluded[agx::kPopulationCount] != 1)
      for (int set = 1; set <= (route.WeekendSplit != 0 ? 2 : 1); ++set) applicatorContacts(name, route, set);
    // The count comes from the file, so it is held to the size of the table before it is used as
    // an index.
    const int count = std::min(route.ResidueScenarioCount, agx::kMaxResidueScenarios);
    for (int s = 1; s <= count; ++s) residueScenario(name + ", residue scenario" + num(s), route.ResidueScenarios[s]);
    if (r == 2) handToMouth(name);
  }

  void applicatorContacts(const std::string& name, const agx::RouteExposure& route, int set) {
    const agx::ContactAssignmentSet& c = route.ContactSets[set];
    std::vector<int> indices, periods;
    // Index 0 means no assignment and loses nothing, so only the other periods are collected, each
    // index together with its period.
    for (int j = 1; j <= std::min(c.PeriodCount, agx::kMaxContactPeriods); ++j)
      if (c.ApplicatorContactIndex[j] != 0) {
        indices.push_back(c.ApplicatorContactIndex[j]);
        periods.push_back(j);
      }
    if (indices.empty()) return;
    const std::string table = route.WeekendSplit == 0 ? "contact table" : set == 1 ? "weekday contact table"
                                                                                 : "weekend contact table";
    note(name + ", " + table, std::string("applicator contact ") + (indices.size() == 1 ? "index" : "indices") +
                                  numbersText(indices) + " (" + (periods.size() == 1 ? "period" : "periods") +
                                  numbersText(periods) +
                                  "); adults are not included, so the route screen shows no applicator row and "
                                  "stores 0");
  }

  // The schedule list the route screen stores from the boxes it ticks for a scenario.
  std::vector<int> listHeld(const agx::ResidueScenario& rs, int type) const {
    // Which boxes are offered depends on held_, so schedules of a side that the header drops are
    // judged as the screen would show them. Box 0 is asked for along with the numbered slots.
    std::array<bool, agx::kScheduleSlots + 1> enabled{};
    for (int box = 0; box <= agx::kScheduleSlots; ++box) enabled[box] = ScheduleBoxOffered(held_, type, box);
    return ScheduleListFromBoxes(ScheduleBoxesTicked(rs, type, enabled), enabled);
  }

  void residueScenario(const std::string& where, const agx::ResidueScenario& rs) {
    if (rs.ScenarioType != agx::kTypeResidueIndices && rs.ScenarioType != agx::kTypeDegradation)
      note(where, "type" + num(rs.ScenarioType) +
                      " is neither residue indices by day (3) nor a degradation function (4); the route screen shows "
                      "it as a degradation function without values, and the editor saves the file only once that "
                      "screen has stored the scenario as one or the other");
    for (int type : {agx::kSA, agx::kPA}) {
      const int n = std::min(type == agx::kSA ? rs.SaScheduleCount : rs.PaScheduleCount, agx::kMaxScheduleList);
      const auto& entries = type == agx::kSA ? rs.SaSchedules : rs.PaSchedules;
      // The table counts from 1, hence the step past its first element; the result counts from 0,
      // as the list from listHeld() does.
      const std::vector<int> list(entries.begin() + 1, entries.begin() + 1 + n);
      const std::vector<int> kept = listHeld(rs, type);
      // The lists are compared entry by entry, so the same schedules in another order also give a
      // line.
      if (kept != list)
        note(where, std::string(type == agx::kSA ? "self-application" : "professional application") +
                        " schedules served " + listText(list) + "; the route screen ticks the boxes of the schedules "
                        "the file has and stores " + listText(kept));
    }
    // Through days that the screen refuses as they stand (not rising) are the user's to mend.
    auto days = rs.ThruDay;
    // Works on a copy with the first day already set to 0, to see whether the rest would then
    // pass. Only in that case does the screen store the scenario with nothing changed but that
    // day, and only then is the line written.
    days[1] = 0;
    if (rs.ScenarioType == agx::kTypeResidueIndices && rs.DayEntryCount >= 1 && rs.ThruDay[1] != 0 &&
        agx::FirstBadThroughDay(days, std::min(rs.DayEntryCount, agx::kMaxDayEntries), agx::kEditorThroughDays) == 0)
      note(where, "first through day" + num(rs.ThruDay[1]) +
                      "; the first column is the application day, and the route screen shows and stores 0");
    if (rs.ApplicatorResidueIndex != 0 && !applicatorOffered())
      note(where, "applicator residue index" + num(rs.ApplicatorResidueIndex) + "; " +
                      (held_.SelfApplicationProbability > 0 ? "adults are not included" : "there is no self-application") +
                      ", so the route screen shows no applicator index and stores 0");
  }

  void handToMouth(const std::string& name) {
    for (int p = 1; p <= agx::kPopulationCount; ++p) {
      // A population that the header leaves out has no entry to show; its loss is already told in
      // header().
      if (held_.PopulationIncluded[p] != 1) continue;
      const agx::HandToMouthEntry& e = sc_.HandToMouth[p];
      const std::string where = name + ", hand-to-mouth of " + s_.PopulationNames[p];
      // An index the window refuses at Ok (below 1) changes nothing.
      if (e.HtmContactIndex > 0 && e.HtmPercent != 0)
        note(where, "both a percentage (" + plat::plainForm(e.HtmPercent) + " %) and a contact index (" +
                        std::to_string(e.HtmContactIndex) +
                        "); the hand-to-mouth window shows the index, and its Ok stores the percentage as 0");
    }
  }

  const agx::AgxScenario& sc_;
  const EditorSession& s_;
  const ReadLayout& layout_;
  agx::AgxScenario held_;
  std::vector<std::string> lines_;
};

}  // namespace

std::vector<std::string> FindUnheldValues(const agx::AgxScenario& sc, const EditorSession& session,
                                          const ReadLayout& layout) {
  // The Finder lives just for this expression; its lines are moved into the result, so nothing
  // refers to the arguments afterwards.
  return Finder(sc, session, layout).run();
}

std::vector<std::string> FindUnheldRouteValues(const agx::AgxScenario& sc, const EditorSession& session, int route) {
  // Guards the tables indexed by route: a number outside 1..kRouteCount gives an empty list
  // instead of a read past their ends.
  if (route < 1 || route > agx::kRouteCount) return {};
  // The route checks do not use the layout, so an empty one will do; it lasts until the expression
  // ends, as long as the Finder that refers to it.
  return Finder(sc, session, ReadLayout{}).runRoute(route);
}

std::string UnheldValuesMessage(const std::string& path, const std::vector<std::string>& lines,
                                const std::string& lineBreak, bool appended) {
  // The text ends with one line break and each line below starts with another, which leaves an
  // empty line before the list. The caller gives the form of the break and says whether a route
  // was appended or a file opened.
  std::string text = "File " + path + " holds values that the editor's windows cannot hold as they are written. " +
                     (appended ? "Its route is appended as it stands" : "The file opens as it stands") +
                     "; this is what the editor makes of them, and what a save writes:" + lineBreak;
  for (const std::string& line : lines) text += lineBreak + line;
  return text + lineBreak + lineBreak + "Close the file without saving it to keep it as it is.";
}

}  // namespace skedit10
