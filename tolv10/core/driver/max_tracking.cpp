/*
 * Finds the day or run of days with the largest total exposure, takes the iteration's values
 * there, and writes the work file records. For types 8 and 9, TrackMaximumWindows must run first:
 * it fills the MaximumWindow from which TakeWindowValues and WriteMaxFileRecord read the chosen
 * days. The quarterly analysis does its tracking, testing and writing in one call,
 * TrackQuarterlyExposure, with a calendar made beforehand. Zero records repeat the layout of the
 * user records, so each pair of writers must change together.
 */
#include "tolv10/core/driver/max_tracking.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/numforms.h"
#include "tolv10/core/driver/work_file.h"
#include "tolv10/core/residential/computation_error.h"
#include "tolv10/core/reports/report_header.h"

namespace tolv10 {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The total of day d: the included routes of both kinds and, through the oral flag, P x
// dietary and P x water.
float DailyTotalOf(const DailyExposureTables& daily, const ExposureSources& s, int d) {
  // The oral flag gates dietary and water even when the residential block is skipped, so a dietary
  // run with that flag off totals 0.
  float t = 0;
  if (s.IncludeNonDietary) {
    if (s.IncludeInhal) t = daily.route(0, 1, d) + daily.route(1, 1, d);
    if (s.IncludeDermal) t = t + daily.route(0, 2, d) + daily.route(1, 2, d);
    if (s.IncludeOral) t = t + daily.route(0, 3, d) + daily.route(1, 3, d);
  }
  if (s.IncludeDietary && s.IncludeOral) t += s.DietaryPotency * daily.dietary(d);
  if (s.HasWater() && s.IncludeOral) t += s.DietaryPotency * daily.water(d);
  return t;
}

}  // namespace

int WindowLength(int analysisType, int lastPeriod, int days) {
  if (analysisType != 9) return 1;
  // The inner max keeps the upper bound from falling below the lower one, which clamp requires. A
  // length of 7 in a period of 3 days gives 3, and a length of 0 gives 1.
  return std::clamp(lastPeriod, 1, std::max(days, 1));
}

float MaximumWindow::MaximumTotal() const {
  // Neither branch divides by body weight; WriteMaxFileRecord does that.
  if (AnalysisType == 8) return DailyTotal[At(MaxDay)];
  return WindowSum[At(MaxWindowEnd)] / static_cast<float>(X);
}

void TrackMaximumWindows(MaximumWindow& w, const DailyExposureTables& daily, const ExposureSources& s,
                         int analysisType, int X) {
  const int D = daily.days();
  w.AnalysisType = analysisType;
  w.X = analysisType == 9 ? X : 1;
  w.DailyTotal.assign(At(D) + 1, 0.0f);
  w.MaxDay = 1;
  // Only type 9 sizes WindowSum, yet every type other than 8 takes the window branches below, so
  // call this with 8 or 9 only.
  if (analysisType == 9) {
    w.WindowSum.assign(At(D) + 1, 0.0f);
    // The first full window ends on day X and stands as the maximum until a later one exceeds it.
    w.MaxWindowEnd = w.X;
  }
  for (int d = 1; d <= D; ++d) {
    const float t = DailyTotalOf(daily, s, d);
    // Stored before the comparisons, because day 1 is compared with itself and later windows
    // subtract this entry when the day drops out.
    w.DailyTotal[At(d)] = t;
    if (analysisType == 8) {
      if (t > w.DailyTotal[At(w.MaxDay)]) w.MaxDay = d;
    } else if (d <= w.X) {
      // The first X days all add to slot X, the sum of the first full window; the slots below it
      // stay 0.
      w.WindowSum[At(w.X)] += t;
    } else {
      // The window slides by adding the new day and taking off the one that leaves. With X = 3 and
      // totals 1, 2, 6, 4, the sum at day 3 is 9 and at day 4 it is 9 + 4 - 1 = 12, so the window
      // ends on day 4.
      w.WindowSum[At(d)] = w.WindowSum[At(d - 1)] + t - w.DailyTotal[At(d - w.X)];
      if (w.WindowSum[At(d)] > w.WindowSum[At(w.MaxWindowEnd)]) w.MaxWindowEnd = d;
    }
  }
}

WindowValues TakeWindowValues(const DailyExposureTables& daily, const MaximumWindow& w, const ExposureSources& s) {
  WindowValues v;
  float dietary = 0, water = 0, both = 0;
  std::array<std::array<float, 4>, 2> route{};
  // For type 8 the first and last day are the same, so the loop runs once and the sums are that
  // day's values.
  for (int d = w.FirstDay(); d <= w.LastDay(); ++d) {
    dietary += daily.dietary(d);
    water += daily.water(d);
    both += daily.dietary(d) + daily.water(d);
    for (int k = 0; k <= 1; ++k)
      for (int r = 1; r <= 3; ++r) route[At(k)][At(r)] += daily.route(k, r, d);
  }
  const float X = static_cast<float>(w.X);
  const float P = s.DietaryPotency;
  // P is applied here, once; whoever uses these values must not multiply by it again. The routes
  // are taken without it.
  if (w.AnalysisType == 8) {
    v.Dietary = P * dietary;
    v.Water = P * water;
    v.DietaryAndWater = P * both;
    v.Route = route;
  } else {
    v.Dietary = P * dietary / X;
    v.Water = P * water / X;
    v.DietaryAndWater = P * both / X;
    for (int k = 0; k <= 1; ++k)
      for (int r = 1; r <= 3; ++r) v.Route[At(k)][At(r)] = route[At(k)][At(r)] / X;
  }
  return v;
}

void WriteMaxFileRecord(plat::PrintWriter& out, const IterationIdentity& who, const MaximumWindow& w,
                        int periodFirstDay, IterationExposureTable& x, const ExposureSources& s,
                        const std::array<float, 3>& RiskSum, bool riskSumsComputed) {
  WriteFormLine line(out);
  line.item(who.ParticipantNumber).item(who.Iteration).item(who.Age).item(static_cast<long long>(who.StatisticalWeight));
  // Divides by body weight whatever DivideByBodyWeight says, so the weight must not be 0. The day
  // is turned from a day of the period into the period's own numbering: first day 91 and last
  // window day 5 give 95.
  line.item(w.MaximumTotal() / who.BodyWeight).item(periodFirstDay + w.LastDay() - 1);
  // FinalValues returns before it fills category 0 when there is no residential exposure, so the
  // total is made here.
  if (!s.IncludeNonDietary) x[0][0] = x[2][0] = x[0][4] + x[0][5];
  // These three loops write 7, 4 and 5 items; with the 6 before and the 3 after them the line has
  // 25.
  for (int c = 0; c <= 6; ++c) line.item(x[0][At(c)]);
  for (int c = 0; c <= 3; ++c) line.item(x[1][At(c)]);
  for (int c = 0; c <= 4; ++c) line.item(x[2][At(c)]);
  if (s.IncludeNonDietary && s.NoelBasis && riskSumsComputed)
    for (float r : RiskSum) line.item(r);
  else
    for (int i = 0; i < 3; ++i) line.item(0);
  line.end();
}

void WriteMaxFileZeroRecord(plat::PrintWriter& out, const IterationIdentity& who) {
  WriteFormLine line(out);
  line.item(who.ParticipantNumber).item(who.Iteration).item(who.Age).item(static_cast<long long>(who.StatisticalWeight));
  // Numbered by position in the line: 21 zeros follow the four identity items.
  for (int i = 5; i <= 25; ++i) line.item(0);
  line.end();
}

void WriteMaxFileHeader(plat::PrintWriter& out, const ReportContext& ctx, PopulationInputs& population,
                        int analysisType, int X) {
  int LineCount = 0;
  WriteReportHeader(out, ctx, 1, LineCount, ctx.run.Iterations, ctx.run.Seed, ctx.run.CommentLines,
                    analysisType == 8 ? kOneDayMaximum : kWindowMaximum, false);
  WritePopulationParameters(out, LineCount, population.PopulationLabels, ctx.PopulationFilter, population.RegionNames,
                            ctx.RegionCount, population.AgeRangeMode);
  out.line(std::string(79, '_'));
  out.num(analysisType == 8 ? 1 : X).endl();
}

QuarterCalendar MakeQuarterCalendar() {
  QuarterCalendar c;
  for (int d = 1; d <= 365; ++d) c.QuarterOfDay[At(d)] = d <= 91 ? 1 : d <= 182 ? 2 : d <= 273 ? 3 : 4;
  // Must agree with the day limits above: three quarters of 91 days reach day 273, which leaves 92
  // for the fourth.
  c.DaysInQuarter = {0, 91, 91, 91, 92};
  return c;
}

int TrackQuarterlyExposure(QuarterResults& q, const DailyExposureTables& daily, const QuarterCalendar& calendar,
                           const ExposureSources& s, const std::array<int, 5>& QuarterDietFlag,
                           const std::array<int, 5>& QuarterResidentialFlag, bool calibrationPass,
                           QuarterCalibrationMaxima& cal, const IterationIdentity& who, plat::PrintWriter& out,
                           plat::Ui& ui) {
  // Everything from the previous iteration is cleared here. The calibration maxima are not, so
  // they keep growing over the iterations of the pass.
  q = QuarterResults{};
  const float P = s.DietaryPotency;
  // Adds one day's value to its quarter's sum and, in the calibration pass, raises the maximum for
  // that source. The maxima are of single days, not of sums.
  const auto track = [calibrationPass](float v, float& sum, float& calMax) {
    sum += v;
    if (calibrationPass && v > calMax) calMax = v;
  };
  // The calendar covers 365 days, so later days must not be looked up in it.
  const int days = std::min(daily.days(), 365);
  for (int d = 1; d <= days; ++d) {
    const std::size_t k = At(calendar.QuarterOfDay[At(d)]);
    float t = 0;
    if (s.IncludeNonDietary) {
      if (s.IncludeInhal) {
        const float v = daily.bothKinds(1, d);
        t = v;
        track(v, q.InhalSum[k], cal.Inhal);
      }
      if (s.IncludeDermal) {
        const float v = daily.bothKinds(2, d);
        t += v;
        track(v, q.DermalSum[k], cal.Dermal);
      }
      if (s.IncludeOral) {
        const float v = daily.bothKinds(3, d);
        t += v;
        track(v, q.OralSum[k], cal.Oral);
      }
    }
    if (s.IncludeDietary && s.IncludeOral) {
      const float v = P * daily.dietary(d);
      t += v;
      track(v, q.DietSum[k], cal.Diet);
    }
    if (s.HasWater() && s.IncludeOral) {
      const float v = P * daily.water(d);
      t += v;
      track(v, q.WaterSum[k], cal.Water);
    }
    // The strict test keeps the earliest of equal days. A quarter without a day above 0 keeps
    // MaxDay 0.
    if (t > q.MaxTotal[k]) {
      q.MaxDay[k] = d;
      q.MaxTotal[k] = t;
    }
    q.TotalSum[k] += t;
  }
  for (std::size_t k = 1; k <= 4; ++k) {
    const int m = q.MaxDay[k];
    // Day 0 means that no maximum was found, and the quarter's maximum-day values stay 0.
    if (m == 0) continue;
    if (s.IncludeNonDietary) {
      q.MaxDayInhal[k] = daily.bothKinds(1, m);
      q.MaxDayDermal[k] = daily.bothKinds(2, m);
      q.MaxDayOral[k] = daily.bothKinds(3, m);
    }
    if (s.IncludeDietary) q.MaxDayDiet[k] = P * daily.dietary(m);
    if (s.HasWater()) q.MaxDayWater[k] = P * daily.water(m);
  }
  // The calibration pass leaves here, before the finite test, the flag check and the record.
  if (calibrationPass) return 0;
  // A quarter's sum beyond the range of single precision would carry "Inf" into the
  // quarterly file and report (each day's values are finite: the steps that made them test
  // them): one test per participant-iteration.
  const auto finite = [](auto... v) { return (std::isfinite(v) && ...); };
  for (std::size_t k = 1; k <= 4; ++k) {
    if (finite(q.TotalSum[k], q.InhalSum[k], q.DermalSum[k], q.OralSum[k], q.DietSum[k], q.WaterSum[k], q.MaxTotal[k]))
      continue;
    ui.msg(ParticipantText(who.ParticipantNumber, who.HouseholdNumber, who.IntakeFile) + ", iteration" +
               plat::strForm(who.Iteration) + ": the exposure summed over the days of quarter" +
               plat::strForm(static_cast<int>(k)) +
               " is not a finite number: it is " + plat::kBeyondComputationRange + ". Check the run's "
               "residue, water and scenario files, and the grams and body weight of the participant in the intake "
               "data" + (who.IntakeFile && !who.IntakeFile->empty() ? " file " + *who.IntakeFile : std::string()) +
               ". Can't continue.",
           kComputationErrorTitle, plat::Buttons::OK, plat::Icon::Information);
    return 1;
  }
  bool flagged = false;
  for (std::size_t k = 1; k <= 4; ++k) {
    // Either flag marks the quarter as used, and one used quarter is enough to go on. The record
    // still holds all four quarters, with Flag telling them apart.
    q.Flag[k] = QuarterDietFlag[k] == 1 || QuarterResidentialFlag[k] == 1 ? 1 : 0;
    flagged = flagged || q.Flag[k] == 1;
  }
  if (!flagged) {
    ui.msg(kNoQuarterFlagged, "", plat::Buttons::OK, plat::Icon::None);
    return 1;
  }
  WriteQuarterlyRecord(out, who, q, calendar);
  return 0;
}

void WriteQuarterlyRecord(plat::PrintWriter& out, const IterationIdentity& who, const QuarterResults& q,
                          const QuarterCalendar& calendar) {
  // One writer serves all nine lines, with end() closing each: a line of identity and flags, then
  // two lines for each quarter.
  WriteFormLine line(out);
  line.item(who.ParticipantNumber).item(who.Iteration).item(who.Age).item(who.BodyWeight);
  line.item(static_cast<long long>(who.StatisticalWeight));
  for (std::size_t k = 1; k <= 4; ++k) line.item(q.Flag[k]);
  line.end();
  for (std::size_t k = 1; k <= 4; ++k) {
    line.item(q.MaxDay[k]).item(q.MaxTotal[k]).item(q.MaxDayInhal[k]).item(q.MaxDayDermal[k]);
    line.item(q.MaxDayOral[k]).item(q.MaxDayDiet[k]).item(q.MaxDayWater[k]);
    line.end();
    // The mean is over all days of the quarter, including those without exposure: a sum of 182
    // over 91 days gives 2. Body weight is not divided out here but stands in the first line.
    const float n = static_cast<float>(calendar.DaysInQuarter[k]);
    line.item(q.TotalSum[k] / n).item(q.InhalSum[k] / n).item(q.DermalSum[k] / n).item(q.OralSum[k] / n);
    line.item(q.DietSum[k] / n).item(q.WaterSum[k] / n);
    line.end();
  }
}

void WriteQuarterlyZeroRecord(plat::PrintWriter& out, const IterationIdentity& who) {
  WriteFormLine line(out);
  line.item(who.ParticipantNumber).item(who.Iteration).item(who.Age).item(who.BodyWeight);
  line.item(static_cast<long long>(who.StatisticalWeight));
  // The counts follow WriteQuarterlyRecord: 4 flags, then 7 maximum items and 6 means for each
  // quarter.
  for (int i = 0; i < 4; ++i) line.item(0);
  line.end();
  for (int k = 1; k <= 4; ++k) {
    for (int i = 0; i < 7; ++i) line.item(0);
    line.end();
    for (int i = 0; i < 6; ++i) line.item(0);
    line.end();
  }
}

}  // namespace tolv10
