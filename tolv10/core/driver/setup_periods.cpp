/*
 * Works out the numbers and choices the pass loop acts on: what a calibration pass changes and
 * what its maxima turn into, which periods an analysis type has, and how a period's results are
 * cleared, averaged and handed to the writers. Nothing is kept here between calls; state lives in
 * the caller's arguments. StartPeriodResults has to come before a period's sweep and
 * SummarizePeriod after it.
 */
#include "tolv10/core/driver/setup_periods.h"

#include <algorithm>

#include "tolv10/core/reports/bin_tables.h"

namespace tolv10 {

// ---------------------------------------------------------------- calibration

int CalibrationIterations(int analysisType) { return analysisType >= 1 && analysisType <= 3 ? 5 : 1; }

CalibrationStart StartCalibration(int analysisType, int& NIterations, int CecPass) {
  const CalibrationStart kept{NIterations, CecPass};
  NIterations = CalibrationIterations(analysisType);
  return kept;
}

void EndCalibration(const CalibrationStart& kept, int& SelfCalibrate, int& NIterations, int& CecPass) {
  SelfCalibrate = 0;
  NIterations = kept.NIterations;
  CecPass = kept.CecPass;
}

CalibratedMaxima CalibratedMaximaOf(const PeriodResults& last, const RunSourceFlags& s) {
  CalibratedMaxima m;
  const auto& total = last.HighestExposure[2];
  const auto& occupant = last.HighestExposure[0];
  if (s.IncludeNonDietary) {
    m.Inhal = total[1];
    m.Dermal = total[2];
    m.Oral = total[3];
  }
  // At most one slot is added: 6 when dietary and water are both in the run, otherwise 4 or 5 for
  // the one that is.
  if (s.IncludeDietary && s.NWaterYears > 0)
    m.Oral = m.Oral + occupant[6];
  else if (s.IncludeDietary)
    m.Oral = m.Oral + occupant[4];
  else if (s.NWaterYears != 0)
    m.Oral = m.Oral + occupant[5];
  return m;
}

CalibratedMaxima QuarterlyCalibratedMaxima(float inhal, float dermal, float oral, float diet, float water,
                                           bool divideByBodyWeight, float lastBodyWeight) {
  // Oral 2, diet 3 and water 5 give 10; at 50 kg that becomes 0.2. The weight test also prevents a
  // division by zero.
  CalibratedMaxima m{inhal, dermal, oral + diet + water};
  if (divideByBodyWeight && lastBodyWeight > 0.0f) {
    m.Oral = m.Oral / lastBodyWeight;
    m.Inhal = m.Inhal / lastBodyWeight;
    m.Dermal = m.Dermal / lastBodyWeight;
  }
  return m;
}

void ApplyCalibratedMaxima(const CalibratedMaxima& m, float& MaxExpInhal, float& MaxExpDermal, float& MaxExpOral) {
  // A route that found nothing, or is not in the run, has maximum 0 and takes 100, so
  // ComputeBinScale is not asked to scale a zero.
  const auto scale = [](float v) { return v == 0.0f ? 100.0f : ComputeBinScale(v); };
  MaxExpInhal = scale(m.Inhal);
  MaxExpDermal = scale(m.Dermal);
  MaxExpOral = scale(m.Oral);
}

// ---------------------------------------------------------------- periods

std::string PassProgressCaption(int cecPass) {
  if (cecPass == 1) return "First pass for CEC: ";
  if (cecPass == 2) return "Second pass for CEC: ";
  return "Computing Exposures";
}

PeriodPlan PlanAnalysisPeriods(const RunSettings& run, int periodNumber, bool calibrationPass, int cecPass) {
  PeriodPlan plan;
  const int F = run.g_FirstPeriod, L = run.g_LastPeriod, C = run.g_CombinedWeeks;
  const int type = run.g_AnalysisType;
  const auto add = [&](int number, int first, int days, std::string caption = {}) {
    plan.periods.push_back({number, first, days, std::move(caption)});
  };
  const auto n = [](int v) { return std::to_string(v); };
  switch (type) {
    case 1: add(periodNumber, 0, 1); break;
    case 2: add(F, F, 1); break;
    case 3:
      for (int k = 1; k <= L - F + 1; ++k) add(F + k - 1, F + k - 1, 1, "Sequential day #" + n(k));
      break;
    case 4:
    case 8:
    // Weeks count from 1: F = 3 with C = 2 starts on day 15 and covers 14 days, 15 to 28.
    case 9: add(F, (F - 1) * 7 + 1, C * 7); break;
    // Steps by whole blocks: F = 1, L = 5, C = 2 gives k = 1, 3, 5 and first days 1, 15, 29.
    case 5:
      // A step below 1 would never end the loop: one week at a time then.
      for (int k = 1; k <= L - F + 1; k += std::max(C, 1))
        add(F + k - 1, (F + k - 2) * 7 + 1, C * 7, "Sequential week #" + n(k));
      break;
    case 6:
      // Moves one week at a time whatever C is, so blocks overlap when C is above 1: F = 2, L = 3,
      // C = 2 starts on days 8 and 15, both 14 days long.
      for (int k = 1; k <= L - F + 1; ++k)
        add(F + k - 1, (F + k - 2) * 7 + 1, C * 7,
            " Sequential week series (weekly sliding) #" + n(k) + " of " + n(L - F + 1));
      break;
    case 7:
      // Moves one day at a time; the period number is the index k, not a week. F = L = 2 gives
      // seven periods starting on days 8 to 14.
      for (int k = 1; k <= (L - F + 1) * 7; ++k)
        add(k, (F - 1) * 7 + k, C * 7,
            "Sequential week series (daily-sliding) #" + n(k) + " of " + n((L - F + 1) * 7));
      break;
    case 10: add(1, 1, 365); break;
    default: break;
  }
  if (type == 8) plan.OneDayMaximum = plan.TrackWindows = 1;
  if (type == 9) {
    plan.XDayMaximum = plan.TrackWindows = 1;
    // Type 9 reads g_LastPeriod as the window length in days; its one period above depends on F
    // and C only.
    plan.WindowDays = L;
  }
  if ((type == 3 || type == 5 || type == 6 || type == 7) && !run.g_PlotFile.empty()) plan.CsvSeries = 1;
  plan.dataDumpHeader = (type == 1 || type == 2 || type == 4) && run.g_DataDumpFlag == 1 && !calibrationPass &&
                        cecPass != 2;
  return plan;
}

std::optional<std::array<int, 2>> PeriodCategoryRange(const RunSourceFlags& s) {
  const bool water = s.NWaterYears != 0;
  if (s.IncludeNonDietary) return std::array<int, 2>{0, water ? (s.IncludeDietary ? 6 : 5) : 4};
  if (s.IncludeDietary) return std::array<int, 2>{4, water ? 6 : 4};
  if (water) return std::array<int, 2>{5, 6};
  return std::nullopt;
}

// ---------------------------------------------------------------- one period

void StartPeriodResults(PeriodResults& r, int analysisType) {
  // Whatever must outlive the period is copied across before r is replaced; a field not copied
  // here starts each period at its default.
  PeriodResults fresh;
  fresh.BinScale = r.BinScale;
  fresh.NoelByCategory = r.NoelByCategory;
  fresh.RfdByCategory = r.RfdByCategory;
  if (analysisType != 10) fresh.resizeBins(kRunBinCount);
  r = std::move(fresh);
}

void ComputePeriodMeans(PeriodResults& r, const RunSourceFlags& s, const CategoryRanges& ranges) {
  // Cleared before the early return, so a period without users reports 0 and a source not in the
  // run adds 0 to the all-oral row.
  r.UserMean = {};
  const double W = r.WeightedUsers;
  if (W == 0.0) return;
  const auto mean = [&](int k, int c) {
    const auto kk = static_cast<std::size_t>(k), cc = static_cast<std::size_t>(c);
    r.UserMean[kk][cc] = static_cast<float>(r.ExposureSums[1][kk][cc] / W);
  };
  if (s.IncludeDietary) mean(0, 4);
  if (s.NWaterYears != 0) mean(0, 5);
  if (s.IncludeDietary && s.NWaterYears > 0) mean(0, 6);
  if (s.IncludeNonDietary) {
    for (int k = 0; k < kResultKinds; ++k)
      for (int c = std::max(0, ranges.FirstCategory[static_cast<std::size_t>(k)]); c <= 3; ++c) mean(k, c);
    // The all-oral row: the residential oral mean with the dietary and the water means, the
    // same terms its bins take.
    if (s.IncludeDietary || s.NWaterYears > 0)
      r.UserMean[2][4] = r.UserMean[2][3] + r.UserMean[0][4] + r.UserMean[0][5];
  }
}

int SummarizePeriod(PeriodResults& r, const RunSourceFlags& s, const CategoryRanges& ranges,
                    const PeriodSummaryContext& c, const PeriodSummarySteps& steps) {
  const auto call = [](const std::function<void()>& f) {
    if (f) f();
  };
  if (c.CecFileOpen) call(steps.closeCecRecords);
  if (c.AnalysisType == 10) {
    call(steps.closeQuarterlyFile);
    if (c.SingleIndividual || c.CalibrationPass || !steps.writeQuarterlyReports) return 0;
    return steps.writeQuarterlyReports();
  }
  if (c.AnalysisType < 1 || c.AnalysisType > 9) return 0;
  ComputePeriodMeans(r, s, ranges);
  // The means are ready by now even when nothing is written. A calibration pass has to stop here
  // because the normal pass still needs the AGX tables.
  if (c.SingleIndividual || c.CecPass == 2 || c.CalibrationPass) return 0;
  call(steps.freeAgxTables);
  call(steps.writeSummaryTables);
  return 0;
}

}  // namespace tolv10
