#pragma once
// The dietary and drinking-water step of a participant-iteration (ComputeDietaryExposure):
// for each analysis day a survey day stands for the day's food (one of the participant's
// own two days at random, or the day a dietary matching file assigns), and every food
// eaten adds grams x factor product x residue: a point residue, a value sampled from the
// residue file's distribution list, or the day's PRZM-EXAMS water residue of the
// iteration's water year.  A residue drawn for a water form holds for every water form of
// its group on every day of the iteration.
//
// Draw order within a day: the survey-day draw (no matching file), then per entry in entry
// order the pointer-column draw (more than one column) and the residue draw (sampled and
// not taken from the water group).  A water-series residue and a single pointer column
// take no draw.
//
// Nothing here allocates once the work tables have grown to the survey's longest day.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/core/distributions.h"
#include "common/core/random_draws.h"
#include "platform/core/textio.h"
#include "tolv10/core/driver/daily_tables.h"
#include "tolv10/core/driver/iteration_days.h"
#include "tolv10/core/readers/residue_readers.h"
#include "tolv10/core/residential/samplers.h"
#include "tolv10/core/residential/value_draws.h"
#include "tolv10/core/trace/individual_trace.h"

namespace tolv10 {

// The run's inputs of the dietary step.
struct DietaryRun {
  const DietaryFormTables* forms = nullptr;
  const RdlTables* rdl = nullptr;            // types and parameters by list index
  const DistributionSet* rdf = nullptr;      // temprdf.ran in memory, statistics by list index
  std::span<const common::LognormalShape> RowShapes;  // by list index: the lognormal rows' shapes (RowShapesOf)
  std::span<const float> WaterValues;        // the PE2 series: record r at [r - 1]
  int g_NWaterYears = 0;
  int g_FirstWaterYear = 0;                  // calendar year of water year 1 (trace lines)
  int AnalysisType = 1;
  bool KeepDailyValues = false;              // types 8, 9, 10 and a data dump
  const std::array<int, 366>* QuarterOfDay = nullptr;  // type 10
  // The dietary matching file, when one is in use: every participant of the parsed intake
  // data by PID (index 0 not used).
  bool DmfInUse = false;
  std::string g_DmfFile;
  std::string g_ResidueFile, g_PE2File;      // messages
  std::span<const ParticipantIntake> Participants;
};

// The participant whose iteration runs.
struct DietaryParticipant {
  long long PID = 0;
  float BodyWeight = 0;
  const SurveyDayTables* OwnDays = nullptr;      // loaded before the iterations (no matching file)
  std::span<const int16_t> MatchingEntries;      // DietaryMatchingRecord: day d at [d], d = 1..365
};

// The residues in hand by slot.  The store grows to the most slots a step has held and is
// never shrunk, so taking a planned day's slots is an addition: its values are all written
// by the evaluation before anything reads them.
class ResidueSlots {
 public:
  std::size_t size() const { return used_; }
  float* data() { return store_.data(); }
  float& operator[](std::size_t slot) { return store_[slot]; }
  float& back() { return store_[used_ - 1]; }
  void clear() { used_ = 0; }
  void reserve(std::size_t n) {
    if (n > store_.size()) store_.resize(n);
  }
  void resize(std::size_t n) {
    if (n > store_.size()) store_.resize(std::max(n, 2 * store_.size()));
    used_ = n;
  }
  void push_back(float value) {
    resize(used_ + 1);
    back() = value;
  }

 private:
  std::vector<float> store_;
  std::size_t used_ = 0;
};

// The days of a step in hand: their draws are made in the step's order and their sampled
// residues evaluated together before the days' sums are added up in entry order.  A planned
// day keeps its draws at its residue slots (uniforms) and its first slot among the planned
// days of its survey day (plannedBases): every residue of a list row at one place of a survey
// day is then evaluated in one loop over those days, the row's parameters held in registers.
// With the built-in generator's state in hand a planned day's draws can be left to be made
// with the evaluation (plannedStates), survey day by survey day: the same values, each run of
// draws as long as the one before.  The entries of other days are queued by distribution
// type (byType).  The buffers keep their capacity from one iteration to the next.
struct DietaryDraws {
  static constexpr std::size_t kSlots = 1024;  // entries in hand (more for a longer day)
  struct Draw {
    float u;
    int32_t row;   // list index
    int32_t slot;  // in residues
  };
  struct Copy {
    int32_t to, from;  // a water group's residue drawn earlier among the days in hand
  };
  // Every kSampled entry takes the next residue slot, in entry order.
  struct Day {
    const SurveyDayTables* tables;
    int a, doy, surveyDay;
    bool planned;    // the entries' kinds are the survey day's (DayEntries), else in entries
    int firstEntry;  // in entries
    int upTo;        // entries 1 to upTo in hand
    bool whole;      // false for the day a stop cut short: traced, not added
    float sum = 0;   // the day's dietary exposure, once added up (kept until the next day is added)
  };
  std::array<std::vector<Draw>, 6> byType;  // types 1 to 5, each sized to room
  std::array<std::size_t, 6> queued{};      // draws of each type in hand
  std::vector<float> uniforms;              // planned days' draws, by residue slot (room)
  std::array<std::vector<int32_t>, 3> plannedBases;  // by survey day: the planned days' first slots
  // By survey day: the built-in generator's state before each planned day's draws, when they
  // are made later (then one per planned day of the survey day).
  std::array<std::vector<uint32_t>, 3> plannedStates;
  std::array<std::vector<int32_t>, 3> plannedDays;  // by survey day: the planned days' places in days
  const SurveyDayTables* plannedTables = nullptr;   // the planned days' tables (one at a time)
  ResidueSlots residues;  // by slot, and one more (read, never used, by an entry without one)
  std::vector<DayEntry> entries;
  std::vector<Copy> copies;
  std::array<Day, 367> days{};
  std::size_t dayCount = 0;
  std::vector<int> memoInHand;  // water groups whose residue is drawn among the days in hand
  std::size_t room = 0;         // entries the buffers hold without growing
  std::size_t inHand = 0;       // entries of the days in hand
  int periodFirstDay = 0;

  // Empty, with room for at least n entries.
  void clear(std::size_t n) {
    if (n > room) {
      room = n;
      for (std::vector<Draw>& d : byType) d.resize(room);
      uniforms.resize(room);
      for (std::vector<int32_t>& b : plannedBases) b.reserve(room);
      for (std::vector<uint32_t>& b : plannedStates) b.reserve(days.size());
      for (std::vector<int32_t>& b : plannedDays) b.reserve(days.size());
      residues.reserve(room + 1);
      entries.reserve(room);
      copies.reserve(room);
    }
    queued.fill(0);
    for (std::vector<int32_t>& b : plannedBases) b.clear();
    for (std::vector<uint32_t>& b : plannedStates) b.clear();
    for (std::vector<int32_t>& b : plannedDays) b.clear();
    plannedTables = nullptr;
    residues.clear();
    entries.clear();
    copies.clear();
    dayCount = 0;
    memoInHand.clear();
    inHand = 0;
  }
  void queue(int type, const Draw& d) { byType[static_cast<std::size_t>(type)][queued[static_cast<std::size_t>(type)]++] = d; }
  Day& addDay(const Day& d) { return days[dayCount++] = d; }
  Day& lastDay() { return days[dayCount - 1]; }
};

// The first day in hand whose dietary or drinking-water exposure is not a finite number
// (beyond the range of single precision), with the entry whose share is not (or, when each
// share is, the day's sum).
struct UnsoundDietaryDay {
  bool set = false;
  std::size_t dayInHand = 0;
  int DayOfYear = 0;
  bool Water = false;     // the drinking-water sum, else the dietary one
  bool Sum = false;       // every share finite, their sum not
  int SurveyDay = 0;      // the survey day (1 or 2) that gave the day its foods
  // The entry beyond the range, or (Sum) the largest share: its food form, grams and residue
  // (or water residue), and (Sum) the share.
  int FoodForm = 0;
  float Grams = 0, Value = 0, Share = 0;
};

// What the step leaves for the later steps of the iteration; the work tables keep their
// capacity from one iteration to the next.
struct DietaryResults {
  float DietarySum = 0, WaterSum = 0;
  int HasDietaryRecords = 0;
  std::array<int, 5> QuarterDietFlag{};
  int LastSurveyDay = 0;                          // the survey day of the last analysis day
  // WaterResidueMemo: per water residue group a flag and the residue drawn (flag 2: drawn
  // among the days in hand, into residue slot WaterMemoSlot).
  std::vector<uint8_t> WaterMemoSet;
  std::vector<float> WaterMemoValue;
  std::vector<int32_t> WaterMemoSlot;
  SurveyDayTables MatchedDays;                    // the matched person's day (matching file)
  DietaryDraws draws;
  UnsoundDietaryDay Unsound;                      // set by AddUpDaysInHand

  // The per-iteration reset of the memo (slots 0 to the forms' highest group slot).
  void resetMemo(int highestSlot) {
    const std::size_t n = static_cast<std::size_t>(std::max(highestSlot, 0)) + 1;
    WaterMemoSet.assign(n, 0);
    WaterMemoValue.assign(n, 0.0f);
    WaterMemoSlot.assign(n, 0);
  }
};

// Why the step stopped the run.
enum class DietaryFault {
  None,
  NoMatch,            // a matching entry of 0 for the day
  MatchedNotFound,    // the matched PID is not in the look-up file (or in set 0)
  MatchedNoWeight,    // the matched person's body weight is 0
  FoodFormOutside,    // a food-form index outside 0 to g_NRACFF
  NoColumn,           // no pointer column can take the draw ("Error selecting ii")
  BadListEntry,       // a list entry the step cannot sample ("Error @ 26")
  NotFinite,          // a day's exposure beyond the range of single precision (Unsound)
};
struct DietaryStop {
  DietaryFault fault = DietaryFault::None;
  int DayOfYear = 0;
  long long MatchedPid = 0;
  int FoodForm = 0;
  int ListIndex = 0;
  UnsoundDietaryDay Unsound;  // NotFinite
  explicit operator bool() const { return fault != DietaryFault::None; }
};
// The stop of a day whose exposure is not a finite number.
inline DietaryStop UnsoundDayStop(const UnsoundDietaryDay& day) {
  DietaryStop stop;
  stop.fault = DietaryFault::NotFinite;
  stop.DayOfYear = day.DayOfYear;
  stop.FoodForm = day.FoodForm;
  stop.Unsound = day;
  return stop;
}

// The message that ends the run for a stop of participant pid (surveyId: its header's id in
// the survey, intakeFile: the intake data file holding it; named where known).
std::string DietaryStopText(const DietaryStop& stop, const DietaryRun& run, long long pid, long long surveyId = 0,
                            const std::string* intakeFile = nullptr);

// A list entry's value as the step keeps it: a negative value becomes 0.
inline float KeptResidue(float value) { return value < 0.0f ? 0.0f : value; }

// The residue of list entry ii at the draw u (types -1, 1 to 6); false for a type the step
// cannot sample.  A negative value becomes 0.  A lognormal row takes its shape from shapes
// when they hold it (the value is the same).
bool ListResidue(const RdlTables& rdl, const DistributionSet* rdf, int ii, float u, float& residue,
                 std::span<const common::LognormalShape> shapes = {});
// The log-scale shapes of the list's lognormal rows, worked out once per run (by list index).
std::vector<common::LognormalShape> RowShapesOf(const RdlTables& rdl);

// The plans of the food forms 0 to forms.g_NRACFF.
std::vector<DietaryFormPlan> FormPlansOf(const DietaryFormTables& forms, const RdlTables& rdl, int nWaterYears);

// The days in hand to the step's sums: their residues evaluated, the water groups drawn
// among them kept, the days added up in entry order (and traced); out.draws emptied.  The
// first whole day whose dietary or drinking-water sum is not a finite number is kept in
// out.Unsound (when it holds none yet): the caller stops there.
void AddUpDaysInHand(const DietaryRun& run, DietaryResults& out, DailyExposureTables* daily, trace::TraceWriter trace,
                     int WaterYearIndex);

// The entries of a survey day not every one of whose forms is planned, one by one: their
// draws in hand (out.draws) and their kinds in out.draws.entries.  On a stop the day in
// hand ends before the entry that stopped it.
template <class Generator>
DietaryStop TakeEntriesOneByOne(Generator& g, const DietaryRun& run, const SurveyDayTables& days, int surveyDay,
                              int doy, DietaryResults& out) {
  const DietaryFormTables& forms = *run.forms;
  const RdlTables& rdl = *run.rdl;
  const int P = forms.PointerColumns;
  DietaryDraws& q = out.draws;
  const auto sd = static_cast<std::size_t>(surveyDay);
  const int count = days.DayFoodCount[sd];
  const int16_t* foodForm = days.DayFoodForm[sd].data();
  const std::size_t planned = forms.Plans.size();
  const auto stopAt = [&](int e, DietaryStop stop) {
    stop.DayOfYear = doy;
    q.lastDay().upTo = e - 1;
    q.lastDay().whole = false;
    return stop;
  };
  for (int e = 1; e <= count; ++e) {
    const int ff = foodForm[e];
    const auto f = static_cast<std::size_t>(ff);
    if (f < planned) {
      const DietaryFormPlan& plan = forms.Plans[f];
      if (plan.kind == DietaryFormPlan::kDrawnRow) {
        const float u = g.drawUniform();
        q.queue(plan.type, {u, plan.row, static_cast<int32_t>(q.residues.size())});
        q.residues.push_back(0.0f);
        q.entries.push_back({plan.row, kSampled});
        CountQuantile(g, plan.type);
        continue;
      }
      if (plan.kind == DietaryFormPlan::kPointResidue) {
        q.entries.push_back({0, kPointResidue});
        continue;
      }
    }
    int ii = 0;
    DayEntry entry{0, kNothing};
    if (run.g_NWaterYears > 0 && forms.PeWaterForm[f] == 1 && forms.FormResidue[f] > 0.0f) {
      entry.kind = kSeriesWater;
      ii = -1;
    }
    if (P >= 1 && ii != -1 && forms.ratio(ff, P) > 0.0f) {
      if (P == 1) {
        ii = forms.pointer(ff, 1);
      } else {
        const float u = g.drawUniform();
        int last = 0;
        for (int k = 1; k <= P; ++k) {
          if (u < forms.ratio(ff, k)) {
            ii = forms.pointer(ff, k);
            last = -1;
            break;
          }
          if (forms.ratio(ff, k) > forms.ratio(ff, k - 1)) last = k;
        }
        // Ratios summed in single precision may end just below 1.
        if (last > 0) ii = forms.pointer(ff, last);
      }
      if (ii == 0) {
        DietaryStop stop;
        stop.fault = DietaryFault::NoColumn;
        stop.FoodForm = ff;
        return stopAt(e, stop);
      }
    }
    if (ii > 0) {
      entry.kind = kSampled;
      entry.ii = static_cast<int16_t>(ii);
      const bool water = forms.WaterForm[f] == 1;
      const auto memo = static_cast<std::size_t>(std::max<int>(forms.WaterGroup[f], 0));
      const bool memoed = water && memo < out.WaterMemoSet.size();
      const auto slot = static_cast<int32_t>(q.residues.size());
      q.residues.push_back(0.0f);
      if (memoed && out.WaterMemoSet[memo] == 2) {
        q.copies.push_back({slot, out.WaterMemoSlot[memo]});
      } else if (memoed && out.WaterMemoSet[memo] == 1) {
        q.residues.back() = out.WaterMemoValue[memo];
      } else {
        const float u = g.drawUniform();
        const auto i = static_cast<std::size_t>(ii);
        const int type = i < rdl.RdlTypes.size() && i < rdl.RdlParams.size() ? rdl.RdlTypes[i] : 0;
        if (type >= common::kRdlUniform && type <= common::kRdlLognormal) {
          q.queue(type, {u, ii, slot});
        } else if (!ListResidue(rdl, run.rdf, ii, u, q.residues.back(), run.RowShapes)) {
          DietaryStop stop;
          stop.fault = DietaryFault::BadListEntry;
          stop.FoodForm = ff;
          stop.ListIndex = ii;
          return stopAt(e, stop);
        }
        CountQuantile(g, type);
        if (memoed) {
          out.WaterMemoSet[memo] = 2;
          out.WaterMemoSlot[memo] = slot;
          q.memoInHand.push_back(static_cast<int>(memo));
        }
      }
    } else if (ii == 0) {
      entry.kind = kPointResidue;
    }
    q.entries.push_back(entry);
  }
  return {};
}

// A survey day every one of whose entries is planned, taken into hand as analysis day a:
// its draws in one go at its residue slots, no entry looked at.  The caller has checked
// that the entries fit (q.room) and that the planned days in hand share days' tables.
template <class Generator>
void TakePlannedDay(Generator& g, const SurveyDayTables& days, int surveyDay, int a, int doy, DietaryDraws& q) {
  const auto sd = static_cast<std::size_t>(surveyDay);
  const std::array<int, 6>& end = days.DayTypeEnd[sd];
  const auto n = static_cast<std::size_t>(end[5]);
  const auto base = static_cast<int32_t>(q.residues.size());
  float* u = q.uniforms.data() + base;
  if constexpr (requires { g.drawUniformsLater(sd, n); }) {
    q.plannedStates[sd].push_back(g.drawUniformsLater(sd, n));
  } else if constexpr (requires { g.drawUniforms(u, n); }) {
    g.drawUniforms(u, n);
  } else {
    for (std::size_t k = 0; k < n; ++k) u[k] = g.drawUniform();
  }
  q.residues.resize(q.residues.size() + n);
  q.plannedBases[sd].push_back(base);
  q.plannedDays[sd].push_back(static_cast<int32_t>(q.dayCount));
  q.plannedTables = &days;
  for (int type = common::kRdlUniform; type <= common::kRdlLognormal; ++type)
    CountQuantile(g, type, end[static_cast<std::size_t>(type)] - end[static_cast<std::size_t>(type) - 1]);
  q.addDay({&days, a, doy, surveyDay, true, 0, days.DayFoodCount[sd], true});
}

// The survey day (1 or 2) an analysis day without a matching file draws.
template <class Generator>
int DrawSurveyDay(Generator& g) {
  const float u = g.drawUniform();
  return static_cast<int>(2.0f * u) + 1;
}

// ComputeDietaryExposure over days 1 to daysInPeriod from periodFirstDay.  daily is sized
// for the period; its dietary and water days are written when run.KeepDailyValues.
// Returns a stop when the run must end (the results are then incomplete).
template <class Generator>
DietaryStop ComputeDietaryExposure(Generator& g, const DietaryRun& run, const DietaryParticipant& who,
                                   int periodFirstDay, int daysInPeriod, int WaterYearIndex,
                                   DietaryResults& out, DailyExposureTables* daily, trace::TraceWriter trace) {
  const DietaryFormTables& forms = *run.forms;
  out.DietarySum = 0.0f;
  out.WaterSum = 0.0f;
  trace.keyword(trace::Keyword::Foods);
  if (run.KeepDailyValues && daily) {
    for (int a = 1; a <= daysInPeriod && a <= daily->days(); ++a) daily->dietary(a) = daily->water(a) = 0.0f;
  }
  DietaryDraws& q = out.draws;
  q.clear(DietaryDraws::kSlots);
  q.periodFirstDay = periodFirstDay;
  out.Unsound = UnsoundDietaryDay{};
  // The days in hand added up; true when one of them is not a finite number.
  const auto addUp = [&]() {
    AddUpDaysInHand(run, out, daily, trace, WaterYearIndex);
    return out.Unsound.set;
  };
  // Ends the step at a stop: the days in hand (the last one cut short) added up first; a
  // whole day among them that is not a finite number comes before it.
  const auto stopHere = [&](const DietaryStop& stop) { return addUp() ? UnsoundDayStop(out.Unsound) : stop; };
  for (int a = 1; a <= daysInPeriod; ++a) {
    const int doy = periodFirstDay + a - 1;
    int surveyDay = 0;
    const SurveyDayTables* days = who.OwnDays;
    if (!run.DmfInUse) {
      surveyDay = DrawSurveyDay(g);
    } else {
      const int entry = doy >= 1 && static_cast<std::size_t>(doy) < who.MatchingEntries.size()
                            ? who.MatchingEntries[static_cast<std::size_t>(doy)]
                            : 0;
      DietaryStop stop;
      stop.DayOfYear = doy;
      if (entry == 0) {
        stop.fault = DietaryFault::NoMatch;
        return stop;
      }
      surveyDay = entry > 0 ? 1 : 2;
      const long long matched = entry > 0 ? entry : -static_cast<long long>(entry);
      stop.MatchedPid = matched;
      if (matched >= static_cast<long long>(run.Participants.size()) ||
          !run.Participants[static_cast<std::size_t>(matched)].Found) {
        stop.fault = DietaryFault::MatchedNotFound;
        return stop;
      }
      const ParticipantIntake& m = run.Participants[static_cast<std::size_t>(matched)];
      if (!(m.BodyWeight > 0.0f)) {
        stop.fault = DietaryFault::MatchedNoWeight;
        return stop;
      }
      const std::span<const IntakeEntry> entries = m.Day[static_cast<std::size_t>(surveyDay)];
      out.MatchedDays.prepareDay(surveyDay, entries.size());
      const SurveyDayFault f = ReadSurveyDay(out.MatchedDays, surveyDay, entries, forms, run.g_NWaterYears,
                                             GramScale{true, who.BodyWeight, m.BodyWeight});
      if (f.bad) {
        stop.fault = DietaryFault::FoodFormOutside;
        stop.FoodForm = f.FoodForm;
        return stop;
      }
      days = &out.MatchedDays;
    }
    out.LastSurveyDay = surveyDay;
    const auto sd = static_cast<std::size_t>(surveyDay);
    const int count = days->DayFoodCount[sd];
    if (count > 0) {
      out.HasDietaryRecords = 1;
      if (run.AnalysisType == 10 && run.QuarterOfDay && doy >= 1 && doy <= 365)
        out.QuarterDietFlag[static_cast<std::size_t>((*run.QuarterOfDay)[static_cast<std::size_t>(doy)])] = 1;
    }
    // Each entry takes at most one residue slot; the planned days in hand share their tables.
    const auto need = static_cast<std::size_t>(std::max(count, 0));
    const bool planned = days->DayPlanned[sd];
    if (q.dayCount > 0 &&
        (q.inHand + need > q.room || (planned && q.plannedTables && q.plannedTables != days)) && addUp())
      return UnsoundDayStop(out.Unsound);
    if (need > q.room) q.clear(need);
    q.inHand += need;
    if (planned) {
      TakePlannedDay(g, *days, surveyDay, a, doy, q);
    } else {
      q.addDay({days, a, doy, surveyDay, false, static_cast<int>(q.entries.size()), count, true});
      if (const DietaryStop stop = TakeEntriesOneByOne(g, run, *days, surveyDay, doy, out)) return stopHere(stop);
    }
    // A matched day is added up before the next one is read.
    if (run.DmfInUse && addUp()) return UnsoundDayStop(out.Unsound);
  }
  if (addUp()) return UnsoundDayStop(out.Unsound);
  return {};
}

}  // namespace tolv10
