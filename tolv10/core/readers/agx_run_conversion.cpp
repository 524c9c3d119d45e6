#include "tolv10/core/readers/agx_run_conversion.h"

#include <cmath>

#include "common/core/agx/rules.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"

namespace tolv10 {

namespace {

using plat::Icon;

// Ends a conversion: the refusal is set.
struct Refused {};

std::size_t at(int i) { return static_cast<std::size_t>(i); }

class Conversion {
 public:
  Conversion(const AgxRunScenario& read, const AgxRunRow& row, AgxScenarioTables& tables)
      : sc_(read.scenario), read_(read), c_(row), tables_(tables), r_(tables.rows[at(row.row)]),
        text_(tables.texts[at(row.row)]) {}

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
  [[noreturn]] void refuse(std::string text, const char* title, Icon icon) {
    refusal_ = AgxRunRefusal{std::move(text), title, icon};
    throw Refused{};
  }
  // A rule of the run that the file breaks.
  [[noreturn]] void refuseItem(const std::string& what) {
    refuse("In AGX file " + c_.path + " " + what + ". Can't continue.", kAgxReadingTitle, Icon::Information);
  }
  // A record number of the row's contact or residue library (0: none).
  int16_t contactRecord(int v, const char* item) {
    if (!c_.libraries->hasContactRecord(v))
      refuseItem(std::string("the ") + item + " " + std::to_string(v) + " is not a record of the run's contact libraries");
    return static_cast<int16_t>(v);
  }
  int16_t residueRecord(int v, const char* item) {
    if (!c_.libraries->hasResidueRecord(v))
      refuseItem(std::string("the ") + item + " " + std::to_string(v) + " is not a record of the run's residue libraries");
    return static_cast<int16_t>(v);
  }

  // ------------------------------------------------------------------ header and schedules

  void header() {
    text_.TreatmentName = sc_.TreatmentName;
    for (std::size_t i = 0; i <= 9; ++i) r_.HouseholdUseProbability[i] = sc_.HouseholdPercent[i] / 100.0f;
    if (r_.HouseholdUseProbability[0] != 0.0f)
      for (std::size_t i = 1; i <= 9; ++i) r_.HouseholdUseProbability[i] = r_.HouseholdUseProbability[0];
    for (std::size_t k = 1; k <= 3; ++k) tables_.FileRouteFlags[k] = static_cast<int16_t>(sc_.RouteIncluded[k]);
    r_.RowRouteCode = static_cast<int16_t>(c_.route);
    if (c_.route == 1) r_.ContactUnitCode = sc_.ContactNormalized[1] != 0 ? 2 : 0;
    if (c_.route == 2) r_.ContactUnitCode = sc_.ContactNormalized[2] != 0 ? 1 : 0;
    for (std::size_t p = 1; p <= kAgxPopulations; ++p)
      tables_.FilePopulationFlags[p] = static_cast<int16_t>(sc_.PopulationIncluded[p]);

    const float sa = sc_.SelfApplicationProbability;
    r_.SelfApplicationProbability = sa;
    if (sa != 0.0f) scheduleSet(kSelfSide);
    if (1.0f - sa != 0.0f) scheduleSet(kProfessionalSide);
    if (sa != 0.0f) dayValues(sc_.ScheduleSets[agx::kSA].DayOfWeekProbability, r_.SaWeekdayCumProbability);
    if (sa < 1.0f) dayValues(sc_.ScheduleSets[agx::kPA].DayOfWeekProbability, r_.PaWeekdayCumProbability);
    weekTable(kSelfSide);
    weekTable(kProfessionalSide);
  }

  // The schedule set of side k: applications per year and offsets of each slot the file
  // names, in its order; the highest schedule is the slot it names last.
  void scheduleSet(int k) {
    const bool self = k == kSelfSide;
    const agx::ApplicationScheduleSet& set = sc_.ScheduleSets[at(self ? agx::kSA : agx::kPA)];
    const std::size_t kk = at(k);
    const int model = set.ScheduleModel;
    r_.ScheduleTimeUnit[kk] = static_cast<int16_t>(set.TimeUnits);
    r_.WeekdayRule[kk] = static_cast<int16_t>(set.SameWeekday);
    (self ? r_.SaScheduleModel : r_.PaScheduleModel) = static_cast<int16_t>(model);
    if (r_.WeekdayRule[kk] == 1 && r_.ScheduleTimeUnit[kk] == 1) r_.WeekdayRule[kk] = 0;
    const int weeks = r_.ScheduleTimeUnit[kk] == 2 ? 7 : 1;

    int16_t& highest = self ? r_.SaHighestSchedule : r_.PaHighestSchedule;
    auto& perYear = self ? r_.SaApplicationsPerYear : r_.PaApplicationsPerYear;
    auto& offsets = self ? r_.SaApplicationOffset : r_.PaApplicationOffset;
    auto& cumulative = self ? r_.SaScheduleCumProbability : r_.PaScheduleCumProbability;
    highest = static_cast<int16_t>(set.ScheduleCount);
    const float sa = sc_.SelfApplicationProbability;
    if (set.ScheduleCount == 0 && (self ? sa > 0.0f : sa < 1.0f)) {
      if (self)
        refuse("There are no self application scenarios but probability of self app > 0 in file " + c_.path +
                   ". Can't continue",
               kAgxModuleTitle, Icon::Information);
      refuse("There are no professional scenarios but probability of prof app > 0 in file " + c_.path +
                 ". Can't continue.",
             kAgxModuleTitle, Icon::Critical);
    }
    std::array<float, kAgxSchedules + 1> probability{};
    for (const int s : read_.namedSlots[kk]) {
      const agx::ApplicationSchedule& slot = set.Schedules[at(s)];
      const std::string name = std::string("the ") + (self ? "self-application" : "professional-application") +
                               " schedule" + plat::strForm(s);
      int count = slot.ScheduleFrequency;
      probability[at(s)] = slot.ScheduleProbability;
      if (model == 1) {
        const int v = count;
        if (v < 1) refuseItem(name + " has an interval of" + plat::strForm(v) + " (at least 1 is needed)");
        const float q = 52.0f / static_cast<float>(v);
        count = static_cast<int>(std::floor(q)) + (q != std::floor(q) ? 1 : 0);
        for (int j = 2; j <= count; ++j) offsets[at(s)][at(j)] = v * (j - 1) * weeks;
      } else if (model == 2 && count > 1) {
        for (int j = 2; j <= count; ++j) {
          int32_t& o = offsets[at(s)][at(j)];
          o = slot.FollowOnInterval[at(j)];
          if (j > 2) o += offsets[at(s)][at(j - 1)];
        }
        for (int j = 2; j <= count; ++j) offsets[at(s)][at(j)] *= weeks;
      }
      if (count < 0 || count > kAgxApplications)
        refuseItem(name + " has" + plat::strForm(count) + " applications per year");
      perYear[at(s)] = static_cast<int16_t>(count);
      highest = static_cast<int16_t>(s);
    }
    for (int s = 1; s <= highest; ++s) cumulative[at(s)] = cumulative[at(s - 1)] + probability[at(s)];
  }

  // A day line into its cumulative table; a line of seven zeros leaves the table.
  static void dayValues(const std::array<float, 8>& v, std::array<float, 8>& cumulative) {
    bool any = false;
    for (std::size_t d = 1; d <= 7; ++d) any = any || v[d] != 0.0f;
    if (any)
      for (std::size_t d = 1; d <= 7; ++d) cumulative[d] = cumulative[d - 1] + v[d];
  }

  // The first-application week table of side k, interpolated over weeks 1..52.
  void weekTable(int k) {
    const agx::FirstApplicationWeekTable& t = sc_.WeekTables[at(k == kSelfSide ? agx::kSA : agx::kPA)];
    const int n = t.WeekRowCount;
    std::array<int, kAgxWeeks + 2> wk{};
    std::array<float, kAgxWeeks + 2> p{};
    int rows = n;
    if (n == 0) {
      rows = 1;
      wk[1] = 52;
      p[1] = 1.0f;
    } else {
      for (std::size_t i = 1; i <= at(n); ++i) {
        wk[i] = t.ThruWeek[i];
        p[i] = t.WeekCumulativeProbability[i];
      }
      if (wk[at(n)] < 52) {
        rows = n + 1;
        wk[at(rows)] = 52;
        p[at(rows)] = 1.0f;
      }
    }
    for (int i = 1; i <= rows; ++i)
      if (wk[at(i)] <= wk[at(i - 1)])
        refuseItem(std::string("the first-application week table of the ") +
                   (k == kSelfSide ? "self-application" : "professional-application") + " schedules has week" +
                   plat::strForm(wk[at(i)]) + " in row" + plat::strForm(i) + " (the weeks must rise from 1)");
    std::size_t i = 1;
    float slope = (p[1] - p[0]) / static_cast<float>(wk[1] - wk[0]);
    const std::size_t kk = at(k);
    for (std::size_t week = 1; week <= kAgxWeeks; ++week) {
      if (static_cast<int>(week) > wk[i]) {
        ++i;
        slope = (p[i] - p[i - 1]) / static_cast<float>(wk[i] - wk[i - 1]);
      }
      r_.FirstWeekCumProbability[week][kk] = r_.FirstWeekCumProbability[week - 1][kk] + slope;
    }
  }

  // ------------------------------------------------------------------ the row's route section

  void routeSection(const agx::RouteExposure& route) {
    text_.ContactLibraryPath = RowLibraryPath(c_.libraryFolder, route.ContactLibraryPath);
    text_.ResidueLibraryPath = RowLibraryPath(c_.libraryFolder, route.ResidueLibraryPath);
    r_.WeekendSplitFlag = static_cast<int16_t>(route.WeekendSplit);
    contactSet(1, route.ContactSets[1]);
    if (route.WeekendSplit != 0) contactSet(2, route.ContactSets[2]);

    const int S = route.ResidueScenarioCount;
    if (S > tables_.maxScenarios)
      refuseItem("route" + plat::strForm(c_.route) + " has" + plat::strForm(S) + " residue scenarios (the run holds" +
                 plat::strForm(tables_.maxScenarios) + ")");
    r_.ResidueScenarioCount = static_cast<int16_t>(S);
    for (int s = 1; s <= S; ++s) residueScenario(s, route.ResidueScenarios[at(s)], r_.scenarios[at(s)]);

    if (c_.route == 2) handToMouth();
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
        r_.ContactAssignment[c][at(p)][at(j)] = contactRecord(in.ContactIndex[at(p)][at(j)], "contact record");
    }
    for (int j = 1; j <= m; ++j)
      r_.ApplicatorContactAssignment[c][at(j)] =
          contactRecord(in.ApplicatorContactIndex[at(j)], "applicator contact record");
  }

  void residueScenario(int s, const agx::ResidueScenario& in, AgxResidueScenario& sc) {
    const int type = in.ScenarioType;
    sc.ResidueScenarioType = static_cast<int16_t>(type);
    sc.SaScheduleCount = static_cast<int16_t>(in.SaScheduleCount);
    for (int e = 1; e <= in.SaScheduleCount; ++e) sc.SaScheduleList[at(e)] = static_cast<int16_t>(in.SaSchedules[at(e)]);
    sc.PaScheduleCount = static_cast<int16_t>(in.PaScheduleCount);
    for (int e = 1; e <= in.PaScheduleCount; ++e) sc.PaScheduleList[at(e)] = static_cast<int16_t>(in.PaSchedules[at(e)]);
    sc.PersistenceDays = static_cast<int16_t>(in.MaxPersistenceDays);
    sc.ApplicatorResidueRecord = residueRecord(in.ApplicatorResidueIndex, "applicator residue record");
    const int n = type == agx::kTypeResidueIndices ? in.DayEntryCount : 2;
    if (type == agx::kTypeResidueIndices && n == 0)
      refuseItem("residue scenario" + plat::strForm(s) + " of route" + plat::strForm(c_.route) + " has no residue columns");
    sc.ResidueColumnByDay.clear();
    if (type == agx::kTypeResidueIndices) {
      int k = 1;
      for (int d = 0; d < sc.PersistenceDays; ++d) {
        if (d > in.ThruDay[at(k)]) ++k;
        if (k > n) break;
        sc.ResidueColumnByDay.push_back(static_cast<int16_t>(k));
      }
    } else {
      sc.ResidueColumnByDay.assign(1, 1);
    }
    for (int j = 1; j <= n; ++j) {
      // A degradation scenario's second column is its degradation code.
      if (type == agx::kTypeDegradation && j == 2)
        sc.ResidueAssignment[2] = static_cast<int16_t>(in.ResidueIndex[2]);
      else
        sc.ResidueAssignment[at(j)] = residueRecord(in.ResidueIndex[at(j)], "residue record");
    }
    if (type == agx::kTypeDegradation) sc.DegradationParameter = in.DegradationDays;
  }

  void handToMouth() {
    for (int p = 1; p <= kAgxPopulations; ++p) {
      const std::size_t pp = at(p);
      if (sc_.PopulationIncluded[pp] == 0) continue;
      const float v = sc_.HandToMouth[pp].HtmPercent;
      const int i = sc_.HandToMouth[pp].HtmContactIndex;
      if (v > 0.0f || i > 0) r_.HandToMouthFlag = 1;
      if (i != 0) {
        if (!c_.libraries->hasContactRecord(i))
          refuseItem("the hand-to-mouth contact record " + std::to_string(i) +
                     " is not a record of the run's contact libraries");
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

constexpr const char* kSideNames[3] = {"", "self-application", "professional-application"};
constexpr const char* kDayNames[8] = {"", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                      "Saturday"};

// Goes through the values UnsoundAgxValue judges, in file order.
class ValueCheck {
 public:
  ValueCheck(const AgxRunScenario& read, int route) : sc_(read.scenario), read_(read), route_(route) {}

  // The first value at fault: the field it stands in ("the household percentage of census
  // region 3"), its fault ("the negative value -40") and what may stand there.
  bool find(std::string& field, std::string& fault, std::string& range) {
    field_ = &field;
    fault_ = &fault;
    range_ = &range;
    for (std::size_t i = 0; i <= 9; ++i)
      if (bad(sc_.HouseholdPercent[i], i == 0 ? std::string("the national household percentage")
                                              : "the household percentage of census region" + plat::strForm(static_cast<int>(i)),
              "percentages"))
        return true;
    const float sa = sc_.SelfApplicationProbability;
    if (bad(sa, "the self-application probability", "probabilities")) return true;
    if (sa > 1.0f) {
      *field_ = "the self-application probability";
      *fault_ = "the probability " + plat::bareForm(sa);
      *range_ = "probabilities from 0 to 1";
      return true;
    }
    if (sa != 0.0f && side(kSelfSide)) return true;
    if (1.0f - sa != 0.0f && side(kProfessionalSide)) return true;
    if (sa != 0.0f && days(kSelfSide)) return true;
    if (sa < 1.0f && days(kProfessionalSide)) return true;
    if (weeks(kSelfSide) || weeks(kProfessionalSide)) return true;
    if (sc_.RouteIncluded[at(route_)] == 0) return false;
    const agx::RouteExposure& r = sc_.Routes[at(route_)];
    for (int s = 1; s <= r.ResidueScenarioCount && s <= agx::kMaxResidueScenarios; ++s) {
      const agx::ResidueScenario& scenario = r.ResidueScenarios[at(s)];
      if (scenario.ScenarioType == agx::kTypeDegradation &&
          bad(scenario.DegradationDays,
              "the degradation parameter of residue scenario" + plat::strForm(s) + " of route" + plat::strForm(route_),
              "numbers of days"))
        return true;
    }
    if (route_ != 2) return false;
    for (int p = 1; p <= agx::kPopulationCount; ++p)
      if (sc_.PopulationIncluded[at(p)] != 0 &&
          bad(sc_.HandToMouth[at(p)].HtmPercent, "the hand-to-mouth percentage of population" + plat::strForm(p),
              "percentages"))
        return true;
    return false;
  }

 private:
  bool bad(float v, const std::string& field, const char* what) {
    const std::string fault = plat::unsoundAmountText(v);
    if (fault.empty()) return false;
    *field_ = field;
    *fault_ = fault;
    *range_ = std::string(what) + " of 0 or more";
    return true;
  }
  const agx::ApplicationScheduleSet& set(int k) const { return sc_.ScheduleSets[at(k == kSelfSide ? agx::kSA : agx::kPA)]; }
  bool side(int k) {
    for (const int s : read_.namedSlots[at(k)])
      if (s >= 1 && s <= agx::kScheduleSlots &&
          bad(set(k).Schedules[at(s)].ScheduleProbability,
              std::string("the probability of ") + kSideNames[k] + " schedule" + plat::strForm(s), "probabilities"))
        return true;
    return false;
  }
  bool days(int k) {
    for (std::size_t d = 1; d <= 7; ++d)
      if (bad(set(k).DayOfWeekProbability[d], std::string("the ") + kSideNames[k] + " probability of " + kDayNames[d],
              "probabilities"))
        return true;
    return false;
  }
  bool weeks(int k) {
    const agx::FirstApplicationWeekTable& t = sc_.WeekTables[at(k == kSelfSide ? agx::kSA : agx::kPA)];
    for (int i = 1; i <= t.WeekRowCount && i <= agx::kMaxWeekRows; ++i)
      if (bad(t.WeekCumulativeProbability[at(i)],
              "the cumulative probability of row" + plat::strForm(i) + " of the " + kSideNames[k] +
                  " first-application week table",
              "probabilities"))
        return true;
    return false;
  }

  const agx::AgxScenario& sc_;
  const AgxRunScenario& read_;
  int route_;
  std::string* field_ = nullptr;
  std::string* fault_ = nullptr;
  std::string* range_ = nullptr;
};

}  // namespace

std::optional<AgxRunRefusal> UnsoundAgxValue(const AgxRunScenario& read, int route, const std::string& disk) {
  std::string field, fault, range;
  if (ValueCheck(read, route).find(field, fault, range)) return UnsoundAgxValueRefusal(disk, fault, field, range);
  const std::optional<agx::RuleBreach> b = agx::FindSavedRuleBreach(read.scenario, read.namedSlots, route);
  if (!b) return std::nullopt;
  std::string where;
  if (b->route != 0) {
    where = "route" + plat::strForm(b->route) + " (" + agx::routeName(b->route) + ")";
    if (b->scenario != 0) where += ", residue scenario" + plat::strForm(b->scenario);
  } else {
    where = std::string(b->set == agx::kPA ? "professional-application" : "self-application") + " schedules";
  }
  std::string message = b->message;
  while (!message.empty() && message.back() == ' ') message.pop_back();
  if (!message.empty() && message.back() != '.') message += '.';
  return AgxRunRefusal{"In AGX file " + disk + ", " + where + ", " + b->value + ": " + message +
                           " Correct the scenario and run the analysis again. Can't continue.",
                       kAgxReadingTitle, Icon::Information};
}

AgxRunRefusal UnsoundAgxValueRefusal(const std::string& disk, const std::string& fault, const std::string& field,
                                     const std::string& range) {
  return AgxRunRefusal{"File " + disk + " holds " + fault + " as " + field + ", where only " + range +
                           " can stand. Correct the scenario and run the analysis again. Can't continue.",
                       kAgxReadingTitle, Icon::Information};
}

std::string RowLibraryPath(const std::string& folder, const std::string& name) {
  return plat::hasFolder(name) ? name : folder + name;
}

std::optional<AgxRunRefusal> StoreAgxScenarioForRun(const AgxRunScenario& read, const AgxRunRow& row,
                                                     AgxScenarioTables& tables) {
  return Conversion(read, row, tables).run();
}

}  // namespace tolv10
