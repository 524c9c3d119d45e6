/*
 * Turns what was read from one AGX file into the tables of one route row, in the units the
 * residential computation uses. StoreAgxScenarioForRun makes a short-lived Conversion, whose run()
 * stores the header and schedules first and then the route section. The steps share the row's
 * slice of the tables, its texts and one refusal; a failed check leaves them by an exception,
 * which run() turns into the returned refusal. The row's libraries must be loaded beforehand,
 * because the route section takes its record limits and hand-to-mouth parameters from them.
 */
#include "tolv10/core/readers/agx_run_conversion.h"

#include <cmath>

#include "common/core/agx/rules.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "tolv10/core/readers/agx_run_rules.h"

namespace tolv10 {

namespace {

using plat::Icon;

// Ends a conversion: the refusal is set.
struct Refused {};

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Holds references to its arguments and to the row's slice of the tables, so it must not outlive
// the call that made it. The constructor already indexes the tables with row.row, so the row has
// to be valid before any check here can refuse it.
class Conversion {
 public:
  Conversion(const AgxRunScenario& read, const AgxRunRow& row, AgxScenarioTables& tables)
      : sc_(read.scenario), read_(read), c_(row), tables_(tables), r_(tables.rows[at(row.row)]),
        text_(tables.texts[at(row.row)]) {}

  // A route that the file leaves out is no refusal: the header is still stored and the route
  // tables stay as they were. The chemical name and the comment come last, so a refused file does
  // not change them.
  std::optional<AgxRunRefusal> run() {
    try {
      header();
      if (sc_.RouteIncluded[at(c_.route)] != 0) routeSection(sc_.Routes[at(c_.route)]);
      text_.ChemicalName = sc_.ChemicalName;
      text_.ScenarioComment = sc_.Comment;
    } catch (const Refused&) {
      return refusal_;
    }
    return std::nullopt;
  }

 private:
  // The refusal is kept in the member because Refused carries nothing itself. Throwing spares the
  // nested steps a check after each call.
  [[noreturn]] void refuse(AgxRunRefusal refusal) {
    refusal_ = std::move(refusal);
    throw Refused{};
  }
  [[noreturn]] void refuse(std::string text, const char* title, Icon icon) {
    refuse(AgxRunRefusal{std::move(text), title, icon});
  }
  // A rule of the run that the file breaks.
  [[noreturn]] void refuseItem(const std::string& what) {
    refuse("In AGX file " + c_.path + " " + what + ". Can't continue.", kAgxReadingTitle, Icon::Information);
  }
  // A record number of the row's contact or residue library (0: none), within the run's
  // libraries (RecordBeyondLibraries has held the route section to them).
  static int16_t record(int v) { return static_cast<int16_t>(v); }

  // ------------------------------------------------------------------ header and schedules

  void header() {
    text_.TreatmentName = sc_.TreatmentName;
    for (std::size_t i = 0; i <= 9; ++i) r_.HouseholdUseProbability[i] = sc_.HouseholdPercent[i] / 100.0f;
    // A value in entry 0 overrides the other nine: 25 percent there becomes 0.25 in entries 1 to
    // 9, whatever the file gave for them.
    if (r_.HouseholdUseProbability[0] != 0.0f)
      for (std::size_t i = 1; i <= 9; ++i) r_.HouseholdUseProbability[i] = r_.HouseholdUseProbability[0];
    for (std::size_t k = 1; k <= 3; ++k) tables_.FileRouteFlags[k] = static_cast<int16_t>(sc_.RouteIncluded[k]);
    r_.RowRouteCode = static_cast<int16_t>(c_.route);
    // The code for a normalized contact differs by route, 2 for inhalation and 1 for dermal; 0
    // means not normalized. An oral row leaves the code untouched.
    if (c_.route == 1) r_.ContactUnitCode = sc_.ContactNormalized[1] != 0 ? 2 : 0;
    if (c_.route == 2) r_.ContactUnitCode = sc_.ContactNormalized[2] != 0 ? 1 : 0;
    for (std::size_t p = 1; p <= kAgxPopulations; ++p)
      tables_.FilePopulationFlags[p] = static_cast<int16_t>(sc_.PopulationIncluded[p]);

    r_.SelfApplicationProbability = sc_.SelfApplicationProbability;
    const AgxRunSides sides = RunSides(sc_);
    for (int k : {kSelfSide, kProfessionalSide})
      if (sides.schedules[at(k)]) scheduleSet(k);
    if (sides.days[kSelfSide]) dayValues(sc_.ScheduleSets[agx::kSA].DayOfWeekProbability, r_.SaWeekdayCumProbability);
    if (sides.days[kProfessionalSide])
      dayValues(sc_.ScheduleSets[agx::kPA].DayOfWeekProbability, r_.PaWeekdayCumProbability);
    weekTable(kSelfSide);
    weekTable(kProfessionalSide);
  }

  // The schedule set of side k: applications per year and offsets of each slot the file
  // names, in its order; the highest schedule is the slot it names last, and the cumulative
  // probabilities run over the slots up to it.
  void scheduleSet(int k) {
    const bool self = k == kSelfSide;
    const agx::ApplicationScheduleSet& set = sc_.ScheduleSets[at(self ? agx::kSA : agx::kPA)];
    const std::size_t kk = at(k);
    const int model = set.ScheduleModel;
    r_.ScheduleTimeUnit[kk] = static_cast<int16_t>(set.TimeUnits);
    r_.WeekdayRule[kk] = static_cast<int16_t>(set.SameWeekday);
    (self ? r_.SaScheduleModel : r_.PaScheduleModel) = static_cast<int16_t>(model);
    if (r_.WeekdayRule[kk] == 1 && r_.ScheduleTimeUnit[kk] == 1) r_.WeekdayRule[kk] = 0;
    // Offsets are stored in days, so intervals of time unit 2 are multiplied by 7 and others are
    // taken as they are.
    const int weeks = r_.ScheduleTimeUnit[kk] == 2 ? 7 : 1;

    int16_t& highest = self ? r_.SaHighestSchedule : r_.PaHighestSchedule;
    auto& perYear = self ? r_.SaApplicationsPerYear : r_.PaApplicationsPerYear;
    auto& offsets = self ? r_.SaApplicationOffset : r_.PaApplicationOffset;
    auto& cumulative = self ? r_.SaScheduleCumProbability : r_.PaScheduleCumProbability;
    // This count stands only when the file names no slot; otherwise the draw at the end replaces
    // it.
    highest = static_cast<int16_t>(set.ScheduleCount);
    if (std::optional<AgxRunRefusal> none =
            NoScheduleRefusal(self, sc_.SelfApplicationProbability, set.ScheduleCount, c_.path))
      refuse(std::move(*none));
    for (const int s : read_.namedSlots[kk]) {
      const agx::ApplicationSchedule& slot = set.Schedules[at(s)];
      const std::string name = std::string("the ") + (self ? "self-application" : "professional-application") +
                               " schedule" + plat::strForm(s);
      int count = slot.ScheduleFrequency;
      if (model == 1) {
        const int v = count;
        if (v < agx::kLeastRegularInterval)
          refuseItem(name + " has an interval of" + plat::strForm(v) + " (at least" +
                     plat::strForm(agx::kLeastRegularInterval) + " is needed)");
        const float q = static_cast<float>(agx::kWeeksInYear) / static_cast<float>(v);
        count = static_cast<int>(std::floor(q)) + (q != std::floor(q) ? 1 : 0);
        for (int j = 2; j <= count; ++j) offsets[at(s)][at(j)] = v * (j - 1) * weeks;
      } else if (model == 2 && count > 1) {
        // Model II gives the gap before each later application, and the loop adds the gaps up: 3
        // and 4 become offsets 3 and 7. The first application has no gap, so entry 1 is not
        // written.
        for (int j = 2; j <= count; ++j) {
          int32_t& o = offsets[at(s)][at(j)];
          o = slot.FollowOnInterval[at(j)];
          if (j > 2) o += offsets[at(s)][at(j - 1)];
        }
        // Scaling waits until the sums are complete, so that each gap is multiplied once: with
        // time unit 2 the offsets 3 and 7 become 21 and 49 days.
        for (int j = 2; j <= count; ++j) offsets[at(s)][at(j)] *= weeks;
      }
      if (count < 0 || count > kAgxApplications)
        refuseItem(name + " has" + plat::strForm(count) + " applications per year");
      perYear[at(s)] = static_cast<int16_t>(count);
    }
    const agx::ScheduleDraw draw = agx::RunScheduleDraw(set, read_.namedSlots[kk]);
    // A file may skip slots: if it names 1 and then 3, the highest schedule is 3 although only two
    // are given.
    if (!read_.namedSlots[kk].empty()) highest = static_cast<int16_t>(draw.highest);
    for (int s = 1; s <= highest; ++s) cumulative[at(s)] = draw.cumulative[at(s)];
  }

  // A day line into its cumulative table; a line of seven zeros leaves the table as it was.
  static void dayValues(const std::array<float, 8>& v, std::array<float, 8>& cumulative) {
    const agx::WeekdayDraw d = agx::RunWeekdayDraw(v);
    if (d.given) cumulative = d.cumulative;
  }

  // The first-application week table of side k, interpolated over weeks 1..52.  The run's
  // rules hold the table of a side that draws its first week from it (agx_run_rules.h); the
  // table of any other side is never drawn from, and whatever it holds interpolates without
  // a fault: a row whose week does not rise above the one before it adds nothing.
  void weekTable(int k) {
    const agx::FirstApplicationWeekTable& t = sc_.WeekTables[at(k == kSelfSide ? agx::kSA : agx::kPA)];
    const int n = t.WeekRowCount;
    // Entry 0 stays at week 0 with probability 0, the point from which the first row rises. The
    // two extra entries make room for it and for a closing row after a full table.
    std::array<int, kAgxWeeks + 2> wk{};
    std::array<float, kAgxWeeks + 2> p{};
    int rows = n;
    if (n == 0) {
      rows = 1;
      wk[1] = agx::kWeeksInYear;
      p[1] = 1.0f;
    } else {
      for (std::size_t i = 1; i <= at(n); ++i) {
        wk[i] = t.ThruWeek[i];
        p[i] = t.WeekCumulativeProbability[i];
      }
      // A table that stops early is closed at probability 1 in the last week. Rows (4, 0.2) and
      // (8, 0.6) get a third, (52, 1): weeks 1 to 4 add 0.05 each, weeks 5 to 8 add 0.1 each and
      // weeks 9 to 52 add 0.4 / 44 each.
      if (wk[at(n)] < agx::kWeeksInYear) {
        rows = n + 1;
        wk[at(rows)] = agx::kWeeksInYear;
        p[at(rows)] = 1.0f;
      }
    }
    const auto slopeTo = [&](std::size_t i) {
      return wk[i] > wk[i - 1] ? (p[i] - p[i - 1]) / static_cast<float>(wk[i] - wk[i - 1]) : 0.0f;
    };
    std::size_t i = 1;
    float slope = slopeTo(1);
    const std::size_t kk = at(k);
    for (std::size_t week = 1; week <= kAgxWeeks; ++week) {
      // Moves on by at most one row a week and not past the last row, whose slope holds for the
      // weeks that remain.
      if (static_cast<int>(week) > wk[i] && i < at(rows)) {
        ++i;
        slope = slopeTo(i);
      }
      r_.FirstWeekCumProbability[week][kk] = r_.FirstWeekCumProbability[week - 1][kk] + slope;
    }
  }

  // ------------------------------------------------------------------ the row's route section

  void routeSection(const agx::RouteExposure& route) {
    // This has to come before any record number is stored: record() narrows to 16 bits without a
    // test, and handToMouth looks records up in the libraries.
    if (std::optional<AgxRunRefusal> r = RecordBeyondLibraries(sc_, c_.route, c_.path, c_.libraries->g_MaxContactIndex,
                                                               c_.libraries->g_MaxResidueIndex)) {
      refusal_ = std::move(*r);
      throw Refused{};
    }
    text_.ContactLibraryPath = RowLibraryPath(c_.libraryFolder, route.ContactLibraryPath);
    text_.ResidueLibraryPath = RowLibraryPath(c_.libraryFolder, route.ResidueLibraryPath);
    r_.WeekendSplitFlag = static_cast<int16_t>(route.WeekendSplit);
    contactSet(1, route.ContactSets[1]);
    // Without a weekend split the second contact set keeps its earlier content, so
    // WeekendSplitFlag decides whether that set means anything.
    if (route.WeekendSplit != 0) contactSet(2, route.ContactSets[2]);

    const int S = route.ResidueScenarioCount;
    if (S > tables_.maxScenarios)
      refuseItem("route" + plat::strForm(c_.route) + " has" + plat::strForm(S) + " residue scenarios (the run holds" +
                 plat::strForm(tables_.maxScenarios) + ")");
    r_.ResidueScenarioCount = static_cast<int16_t>(S);
    for (int s = 1; s <= S; ++s) residueScenario(s, route.ResidueScenarios[at(s)], r_.scenarios[at(s)]);

    if (c_.route == 2) handToMouth();
    // This check comes last, so the row's contact sets and residue scenarios are already stored
    // when it refuses.
    if (c_.edfCount != c_.countedEdfFiles)
      refuse("QA check nedftest =" + plat::strForm(c_.edfCount) + " <> g_NEDFiles(t) =" +
                 plat::strForm(c_.countedEdfFiles) + " in " + c_.path + ". Can't continue.",
             kAgxModuleTitle, Icon::Critical);
  }

  void contactSet(int set, const agx::ContactAssignmentSet& in) {
    const std::size_t c = at(set);
    const int m = in.PeriodCount;
    r_.ContactPeriodCount[c] = static_cast<int16_t>(m);
    for (int j = 1; j <= m; ++j) r_.ContactPeriodLastWeek[c][at(j)] = static_cast<int16_t>(in.PeriodThruWeek[at(j)]);
    for (int p = 1; p <= kAgxPopulations; ++p) {
      if (sc_.PopulationIncluded[at(p)] == 0) continue;
      for (int j = 1; j <= m; ++j)
        r_.ContactAssignment[c][at(p)][at(j)] = record(in.ContactIndex[at(p)][at(j)]);
    }
    for (int j = 1; j <= m; ++j)
      r_.ApplicatorContactAssignment[c][at(j)] = record(in.ApplicatorContactIndex[at(j)]);
  }

  void residueScenario(int s, const agx::ResidueScenario& in, AgxResidueScenario& sc) {
    const int type = in.ScenarioType;
    sc.ResidueScenarioType = static_cast<int16_t>(type);
    sc.SaScheduleCount = static_cast<int16_t>(in.SaScheduleCount);
    for (int e = 1; e <= in.SaScheduleCount; ++e) sc.SaScheduleList[at(e)] = static_cast<int16_t>(in.SaSchedules[at(e)]);
    sc.PaScheduleCount = static_cast<int16_t>(in.PaScheduleCount);
    for (int e = 1; e <= in.PaScheduleCount; ++e) sc.PaScheduleList[at(e)] = static_cast<int16_t>(in.PaSchedules[at(e)]);
    sc.PersistenceDays = static_cast<int16_t>(in.MaxPersistenceDays);
    sc.ApplicatorResidueRecord = record(in.ApplicatorResidueIndex);
    const int n = type == agx::kTypeResidueIndices ? in.DayEntryCount : 2;
    if (type == agx::kTypeResidueIndices && n == 0)
      refuseItem("residue scenario" + plat::strForm(s) + " of route" + plat::strForm(c_.route) + " has no residue columns");
    sc.ResidueColumnByDay.clear();
    if (type == agx::kTypeResidueIndices) {
      int k = 1;
      // A day takes the first column whose last day is not before it. With ThruDay 2 and 6 and 5
      // persistence days, days 0 to 2 take column 1 and days 3 and 4 take column 2. With 10
      // persistence days the table ends after day 6, so it can be shorter than PersistenceDays.
      // Only one column is passed per day, which relies on ThruDay rising from column to column.
      for (int d = 0; d < sc.PersistenceDays; ++d) {
        if (d > in.ThruDay[at(k)]) ++k;
        if (k > n) break;
        sc.ResidueColumnByDay.push_back(static_cast<int16_t>(k));
      }
    } else {
      // Other types have a single entry for column 1, so the length of this table says nothing
      // about their days.
      sc.ResidueColumnByDay.assign(1, 1);
    }
    for (int j = 1; j <= n; ++j) {
      // A degradation scenario's second column is its degradation code.
      if (type == agx::kTypeDegradation && j == 2)
        sc.ResidueAssignment[2] = static_cast<int16_t>(in.ResidueIndex[2]);
      else
        sc.ResidueAssignment[at(j)] = record(in.ResidueIndex[at(j)]);
    }
    if (type == agx::kTypeDegradation) sc.DegradationParameter = in.DegradationDays;
  }

  // A record number wins over a percentage: with both given, the type and three parameters come
  // from the contact library. A percentage alone is stored undivided as the first parameter, under
  // type -1. With neither, the population's entries stay as they were. One included population
  // with a positive value is enough to raise the row's flag.
  void handToMouth() {
    for (int p = 1; p <= kAgxPopulations; ++p) {
      const std::size_t pp = at(p);
      if (sc_.PopulationIncluded[pp] == 0) continue;
      const float v = sc_.HandToMouth[pp].HtmPercent;
      const int i = sc_.HandToMouth[pp].HtmContactIndex;
      if (v > 0.0f || i > 0) r_.HandToMouthFlag = 1;
      if (i != 0) {
        r_.HandToMouthType[pp] = c_.libraries->contactType(c_.row, i);
        for (int k = 1; k <= 3; ++k) r_.HandToMouthParam[pp][at(k)] = c_.libraries->contactParam(c_.row, i, k);
      } else if (v != 0.0f) {
        r_.HandToMouthType[pp] = -1;
        r_.HandToMouthParam[pp][1] = v;
      }
    }
  }

  const agx::AgxScenario& sc_;
  const AgxRunScenario& read_;
  const AgxRunRow& c_;
  AgxScenarioTables& tables_;
  AgxRowTables& r_;
  AgxRowTexts& text_;
  AgxRunRefusal refusal_;
};

}  // namespace

std::optional<AgxRunRefusal> NoScheduleRefusal(bool self, float selfProbability, int scheduleCount,
                                               const std::string& path) {
  // At a self-application probability of 0.3 both sides need a schedule, at 1 only self
  // application does, and at 0 only professional application does.
  if (scheduleCount != 0 || !(self ? selfProbability > 0.0f : selfProbability < 1.0f)) return std::nullopt;
  if (self)
    return AgxRunRefusal{"There are no self application scenarios but probability of self app > 0 in file " + path +
                             ". Can't continue",
                         kAgxModuleTitle, Icon::Information};
  return AgxRunRefusal{"There are no professional scenarios but probability of prof app > 0 in file " + path +
                           ". Can't continue.",
                       kAgxModuleTitle, Icon::Critical};
}

std::optional<AgxRunRefusal> RecordBeyondLibraries(const agx::AgxScenario& sc, int route, const std::string& path,
                                                   int highestContact, int highestResidue) {
  const std::optional<agx::RecordBeyond> b = agx::FirstRecordBeyond(sc, route, highestContact, highestResidue);
  if (!b) return std::nullopt;
  return AgxRunRefusal{"In AGX file " + path + " the " + b->item + " " + std::to_string(b->record) +
                           " is not a record of the run's " + (b->contact ? "contact" : "residue") +
                           " libraries. Can't continue.",
                       kAgxReadingTitle, Icon::Information};
}

// The two parts are joined as they are, so folder must end with its separator; an empty folder
// leaves the bare name.
std::string RowLibraryPath(const std::string& folder, const std::string& name) {
  return plat::hasFolder(name) ? name : folder + name;
}

// row.libraries must not be null when the file includes the row's route, since the route section
// uses it without a test. For a route left out it is not touched.
std::optional<AgxRunRefusal> StoreAgxScenarioForRun(const AgxRunScenario& read, const AgxRunRow& row,
                                                     AgxScenarioTables& tables) {
  return Conversion(read, row, tables).run();
}

}  // namespace tolv10
