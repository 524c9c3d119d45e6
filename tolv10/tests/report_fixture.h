#pragma once
// A period of an aggregate run built by hand for the report writers: slices with a small
// distribution each, the run's settings and the report percentiles.
#include <gtest/gtest.h>
#include <utime.h>

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/textio.h"
#include "tolv10/core/reports/distribution_report.h"
#include "tolv10/core/reports/period_results.h"
#include "tolv10/core/reports/report_context.h"
#include "tolv10/core/reports/report_sections.h"

namespace tolv10::testing {

inline const plat::ClockReading kReportClock{2006, 7, 4, 9, 30, 0};

struct ReportPeriod {
  PeriodResults results;
  ReportContext ctx;
  PopulationInputs population;
  std::vector<float> percentiles;
  ExtraPercentiles extra;

  // A residential, dietary run of type 1 for adults 20-49 with every route in the total,
  // NOELs 10 (RfDs 0.1), 100 of 200 population weight users; no slice has exposure yet.
  ReportPeriod() {
    results.resizeBins(kRunBinCount);
    FillReportPercentiles(percentiles);
    ReportSettings& run = ctx.run;
    run.AnalysisName = "report test";
    run.AnalysisType = 1;
    run.IncludeDietary = "Y";
    run.DietaryResidueFile = "/nowhere/DIET.R10";
    run.IncludeResidential = "Y";
    run.AgmFile = "/nowhere/HOME.AGM";
    run.RiskBasis = "N";
    run.AdjustForBodyWeight = 1;
    run.NoelOral = run.NoelDermal = run.NoelInhalation = 10;
    run.RfdOral = run.RfdDermal = run.RfdInhalation = 0.1f;
    run.EstimatedMaxOral = run.EstimatedMaxDermal = run.EstimatedMaxInhalation = 1;
    run.IncludeInhalation = run.IncludeDermal = run.IncludeOral = 1;
    run.ApplicatorsPossible = 1;
    run.AgeGroup = 6;
    run.Iterations = 10;
    run.Seed = 77;
    ctx.ProgramVersion = "10.00";
    ctx.g_MakeCode = "05-10-c";
    ctx.IncludedRouteCount = 3;
    ctx.PopulationUpperAge = 49;
    ctx.PopulationFilter[1][0] = ctx.PopulationFilter[2][0] = ctx.PopulationFilter[3][0] = 1;
    ctx.PopulationFilter[4][0] = ctx.PopulationFilter[4][1] = ctx.PopulationFilter[5][0] = 1;
    population.PopulationLabels[1] = "Adults (20-49)";
    results.NoelByCategory = {10, 10, 10, 10, 10, 10, 10};
    results.RfdByCategory = {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
    for (auto& kind : results.BinScale) kind.fill(1e-6);
    results.WeightedUsers = 100;
    results.WeightedPopulation = 200;
    results.UnweightedUsers = 40;
    results.UnweightedPopulation = 90;
  }

  // Exposure in slice (k, c): 100 users, 20 of them at 0, the others over four bins
  // (shifted by `shift` bins), mean `mean`.
  void expose(int k, int c, float mean = 0.05f, int shift = 0) {
    const std::size_t kk = static_cast<std::size_t>(k), cc = static_cast<std::size_t>(c);
    const int bins[] = {300, 500, 700, 900};
    const int64_t weights[] = {30, 30, 15, 5};
    for (int i = 0; i <= results.BinCount + 1; ++i) results.BinWeights(k, c, i) = 0;
    results.BinWeights(k, c, 0) = 20;
    for (int i = 0; i < 4; ++i) results.BinWeights(k, c, bins[i] + shift) = weights[i];
    results.UserMean[kk][cc] = mean;
    results.HighestExposure[kk][cc] = static_cast<float>(1e-6 * std::pow(1.01, 900 + shift) * 0.9995);
    results.ExposureSums[1][kk][cc] = 100.0 * mean;
    results.ExposureSums[2][kk][cc] = 100.0 * mean * mean * 1.5;
  }
};

// Sets a file's last change to a local date and time.
inline void SetFileTime(const std::string& path, int year, int month, int day, int hour, int minute, int second = 0) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  const std::time_t when = std::mktime(&t);
  utimbuf times{when, when};
  ASSERT_EQ(::utime(path.c_str(), &times), 0) << path;
}

// The lines of a text.
inline std::vector<std::string> Lines(const std::string& text) { return plat::splitLines(text); }

}  // namespace tolv10::testing
