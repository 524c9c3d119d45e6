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
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/core/distributions.h"
#include "common/core/random_draws.h"
#include "platform/core/textio.h"
#include "tolv10/core/driver/daily_tables.h"
#include "tolv10/core/driver/iteration_days.h"
#include "tolv10/core/readers/residue_readers.h"
#include "tolv10/core/residential/samplers.h"
#include "tolv10/core/residential/value_draws.h"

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
  std::span<const ParticipantIntake> Participants;
};

// The participant whose iteration runs.
struct DietaryParticipant {
  long long PID = 0;
  float BodyWeight = 0;
  const SurveyDayTables* OwnDays = nullptr;      // loaded before the iterations (no matching file)
  std::span<const int16_t> MatchingEntries;      // DietaryMatchingRecord: day d at [d], d = 1..365
};

// What the step leaves for the later steps of the iteration; the work tables keep their
// capacity from one iteration to the next.
struct DietaryResults {
  float DietarySum = 0, WaterSum = 0;
  int HasDietaryRecords = 0;
  std::array<int, 5> QuarterDietFlag{};
  int LastSurveyDay = 0;                          // the survey day of the last analysis day
  // WaterResidueMemo: per water residue group a flag and the residue drawn.
  std::vector<uint8_t> WaterMemoSet;
  std::vector<float> WaterMemoValue;
  SurveyDayTables MatchedDays;                    // the matched person's day (matching file)

  // The per-iteration reset of the memo (slots 0 to the forms' highest group slot).
  void resetMemo(int highestSlot) {
    const std::size_t n = static_cast<std::size_t>(std::max(highestSlot, 0)) + 1;
    WaterMemoSet.assign(n, 0);
    WaterMemoValue.assign(n, 0.0f);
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
};
struct DietaryStop {
  DietaryFault fault = DietaryFault::None;
  int DayOfYear = 0;
  long long MatchedPid = 0;
  int FoodForm = 0;
  int ListIndex = 0;
  explicit operator bool() const { return fault != DietaryFault::None; }
};

// The message that ends the run for a stop of participant pid.
std::string DietaryStopText(const DietaryStop& stop, const DietaryRun& run, long long pid);

// The residue of list entry ii at the draw u (types -1, 1 to 6); false for a type the step
// cannot sample.  A negative value becomes 0.  A lognormal row takes its shape from shapes
// when they hold it (the value is the same).
bool ListResidue(const RdlTables& rdl, const DistributionSet* rdf, int ii, float u, float& residue,
                 std::span<const common::LognormalShape> shapes = {});
// The log-scale shapes of the list's lognormal rows, worked out once per run (by list index).
std::vector<common::LognormalShape> RowShapesOf(const RdlTables& rdl);

namespace detail {
void TraceDayLine(plat::PrintWriter& w, int a, int surveyDay, int periodFirstDay, int foods, int water);
void TraceFoodLine(plat::PrintWriter& w, int code, int ff, float grams, float factor, float value, int second,
                   float product, float sofar);
}  // namespace detail

// ComputeDietaryExposure over days 1 to daysInPeriod from periodFirstDay.  daily is sized
// for the period; its dietary and water days are written when run.KeepDailyValues.
// Returns a stop when the run must end (the results are then incomplete).
template <class Generator>
DietaryStop ComputeDietaryExposure(Generator& g, const DietaryRun& run, const DietaryParticipant& who,
                                   int periodFirstDay, int daysInPeriod, int WaterYearIndex,
                                   DietaryResults& out, DailyExposureTables* daily, plat::PrintWriter* trace) {
  const DietaryFormTables& forms = *run.forms;
  const int P = forms.PointerColumns;
  out.DietarySum = 0.0f;
  out.WaterSum = 0.0f;
  if (trace) trace->line("FOODS");
  if (run.KeepDailyValues && daily) {
    for (int a = 1; a <= daysInPeriod && a <= daily->days(); ++a) daily->dietary(a) = daily->water(a) = 0.0f;
  }
  for (int a = 1; a <= daysInPeriod; ++a) {
    float dayDiet = 0.0f, dayWater = 0.0f;
    const int doy = periodFirstDay + a - 1;
    int surveyDay = 0;
    const SurveyDayTables* days = who.OwnDays;
    if (!run.DmfInUse) {
      const float u = g.drawUniform();
      surveyDay = static_cast<int>(2.0f * u) + 1;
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
    if (trace) detail::TraceDayLine(*trace, a, surveyDay, periodFirstDay, count, days->DayPeWaterCount[sd]);
    if (count > 0) {
      out.HasDietaryRecords = 1;
      if (run.AnalysisType == 10 && run.QuarterOfDay && doy >= 1 && doy <= 365)
        out.QuarterDietFlag[static_cast<std::size_t>((*run.QuarterOfDay)[static_cast<std::size_t>(doy)])] = 1;
    }
    const int16_t* foodForm = days->DayFoodForm[sd].data();
    const float* gramsOf = days->DayGrams[sd].data();
    for (int e = 1; e <= count; ++e) {
      const int ff = foodForm[e];
      const auto f = static_cast<std::size_t>(ff);
      const float grams = gramsOf[e];
      const float factor = forms.FormMultiplier[f];
      int ii = 0;
      if (run.g_NWaterYears > 0 && forms.PeWaterForm[f] == 1 && forms.FormResidue[f] > 0.0f) {
        const long long record = static_cast<long long>(WaterYearIndex - 1) * 365 + doy;
        const float w = record >= 1 && record <= static_cast<long long>(run.WaterValues.size())
                            ? run.WaterValues[static_cast<std::size_t>(record - 1)]
                            : 0.0f;
        float t = factor * grams;
        t = t * w;
        dayWater = dayWater + t;
        ii = -1;
        if (trace)
          detail::TraceFoodLine(*trace, 1, ff, grams, factor, w, run.g_FirstWaterYear + WaterYearIndex - 1, t,
                                dayWater);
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
          stop.DayOfYear = doy;
          stop.FoodForm = ff;
          return stop;
        }
      }
      if (ii > 0) {
        float residue = 0.0f;
        const bool water = forms.WaterForm[f] == 1;
        const auto slot = static_cast<std::size_t>(std::max<int>(forms.WaterGroup[f], 0));
        if (water && slot < out.WaterMemoSet.size() && out.WaterMemoSet[slot] != 0) {
          residue = out.WaterMemoValue[slot];
        } else {
          const float u = g.drawUniform();
          if (!ListResidue(*run.rdl, run.rdf, ii, u, residue, run.RowShapes)) {
            DietaryStop stop;
            stop.fault = DietaryFault::BadListEntry;
            stop.DayOfYear = doy;
            stop.FoodForm = ff;
            stop.ListIndex = ii;
            return stop;
          }
          CountQuantile(g, run.rdl->RdlTypes[static_cast<std::size_t>(ii)]);
          if (water && slot < out.WaterMemoSet.size()) {
            out.WaterMemoSet[slot] = 1;
            out.WaterMemoValue[slot] = residue;
          }
        }
        float t = factor * grams;
        t = t * residue;
        dayDiet = dayDiet + t;
        if (trace) detail::TraceFoodLine(*trace, 2, ff, grams, factor, residue, ii, t, dayDiet);
      } else if (ii == 0) {
        const float t = factor * grams;
        dayDiet = dayDiet + t;
        if (trace) detail::TraceFoodLine(*trace, 3, ff, grams, factor, forms.FormResidue[f], 0, t, dayDiet);
      }
    }
    out.DietarySum = out.DietarySum + dayDiet;
    out.WaterSum = out.WaterSum + dayWater;
    if (run.KeepDailyValues && daily && a <= daily->days()) {
      daily->dietary(a) = dayDiet;
      daily->water(a) = dayWater;
    }
  }
  return {};
}

}  // namespace tolv10
