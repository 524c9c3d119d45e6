// The period's part of the exposure report: slices, titles, sections and summary table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/golden.h"
#include "tolv10/core/reports/summary_tables.h"
#include "tolv10/tests/report_fixture.h"

namespace {

using tolv10::testing::Lines;
using tolv10::testing::ReportPeriod;

// Tests compare whole lines with this string, so its width has to match the writer's rule exactly:
// with one character more or less, SectionTitles would return an empty list for every report.
const std::string kRule(79, '=');

// Holds the report text of one run together with the values that WriteSummaryTables hands back
// through its reference parameters, so a test can check both from a single call.
struct Written {
  std::string report;
  tolv10::SliceSelection slices;
  tolv10::CsvFiles csv;
  float percentUsers = 0;
  int lineCount = 0;
};

// The clock is built before the report is written and stays in scope until the return, because
// golden files can only match if the time is the same in every run. Each test here leaves
// csvPeriodCount at 0.
Written Write(ReportPeriod& p, int csvPeriodCount = 0) {
  plat::FixedClock clock(tolv10::testing::kReportClock);
  Written w;
  w.csv.CsvPeriodCount = csvPeriodCount;
  plat::PrintWriter out;
  tolv10::WriteSummaryTables(out, p.ctx, w.lineCount, p.population, p.results, p.percentiles,
                             tolv10::kPercentileCount, p.extra, w.slices, w.percentUsers, w.csv);
  w.report = out.contents();
  return w;
}

// The titles of the sections as the single-period types frame them: the line after each rule.
std::vector<std::string> SectionTitles(const std::string& report) {
  const std::vector<std::string> lines = Lines(report);
  std::vector<std::string> titles;
  // Writing the bound as i + 1 < size keeps the look-ahead in range and also handles an empty
  // report, where size - 1 would wrap around. The two-space test skips a rule that is followed by
  // another rule, as at the end of a report.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == kRule && lines[i + 1].rfind("  ", 0) == 0) titles.push_back(lines[i + 1].substr(2));
  return titles;
}

// The lines of the summary table, from its caption on.
std::vector<std::string> SummaryLines(const std::string& report) {
  const std::vector<std::string> lines = Lines(report);
  const auto caption = std::find(lines.begin(), lines.end(), "Summary calculations (mg/kg-BodyWt/day, per capita):");
  // A missing caption gives an empty list instead of a failure here; the ASSERT_NE on the row a
  // test looks for then reports it.
  return caption == lines.end() ? std::vector<std::string>{} : std::vector<std::string>(caption, lines.end());
}

// A residential and dietary run of adults with every route in the total; NOELs alike.
void EveryRoute(ReportPeriod& p) {
  // The first argument is the kind (0 occupant, 1 applicator, 2 total) and the second the category
  // (0 combined, 1 inhalation, 2 dermal, 3 oral, 4 dietary). Occupant amounts rise from 0.01 to
  // 0.05, so exchanged rows would show in the golden file. The applicator stops at 3, having no
  // dietary category.
  for (int c = 0; c <= 4; ++c) p.expose(0, c, 0.01f * static_cast<float>(c + 1), 10 * c);
  for (int c = 0; c <= 3; ++c) p.expose(1, c, 0.02f, 5 * c);
  for (int c = 0; c <= 4; ++c) p.expose(2, c, 0.03f, 7 * c);
}

TEST(SummaryTables, GoldenReportOfEveryRoute) {
  ReportPeriod p;
  EveryRoute(p);
  const Written w = Write(p);
  plat::testing::ExpectGoldenFile(w.report, TOLV10_TEST_DATA "/summary", "every_route.txt");
  EXPECT_EQ(w.slices.FirstCategory, (std::array<int, 4>{0, 0, 0, 0}));
  // One element per kind: the ends 4, 3 and 4 are those of the three loops in EveryRoute, and the
  // fourth element stays 0.
  EXPECT_EQ(w.slices.LastCategory, (std::array<int, 4>{4, 3, 4, 0}));
  // The population block twice in a single-period type.
  const auto lines = Lines(w.report);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("Population parameters: ", 0) == 0; }),
            2);
}

// Routes of different NOELs under "N": the combined rows take aggregate MOE percentiles.
TEST(SummaryTables, GoldenReportOfRoutesWithDifferentNoels) {
  ReportPeriod p;
  EveryRoute(p);
  // Indexed by category. The combined category 0 gets 0 because its routes share no single NOEL,
  // which is what sends its margins to the histogram.
  p.results.NoelByCategory = {0, 10, 20, 5, 5, 5, 5};
  for (int k = 0; k <= 2; ++k) {
    // The indices are kind, decade and cell, and a cell stands for cell x 10^(decade - 2): decade
    // 3, cell 40 is 40 x 10 = 400, and decade 2, cell 25 is 25 x 1 = 25.
    p.results.MoeHistogram[static_cast<std::size_t>(k)][3][40] = 60;   // MOE 400
    p.results.MoeHistogram[static_cast<std::size_t>(k)][2][25] = 20;   // MOE 25
    // Must equal the sum of the kind's cells, here 60 + 20, since the weight lying outside the
    // histogram is worked out from this total.
    p.results.MoeHistogramWeight[static_cast<std::size_t>(k)] = 80;
  }
  const Written w = Write(p);
  plat::testing::ExpectGoldenFile(w.report, TOLV10_TEST_DATA "/summary", "noels_differ.txt");
  const auto summary = SummaryLines(w.report);
  const auto combined = std::find(summary.begin(), summary.end(), "Total Occupant Inhalation + Dermal + Oral Exposure (including dietary)");
  // The figures stand on the line after the row's name, so a missing name has to stop the test
  // before the iterator is advanced and read.
  ASSERT_NE(combined, summary.end());
  // n/a mean cells and percentile exposures, MOEs from the histogram.
  // Per capita the high exposure percentiles fall on the histogram's smallest margin, 25.
  EXPECT_EQ(*(combined + 1), "    n/a         n/a       n/a            25     n/a            25     n/a            25");
}

struct RunCase {
  const char* what;
  // A plain function pointer is enough because the lambdas capture nothing; each one changes only
  // the period it is given.
  void (*setUp)(ReportPeriod&);
  std::vector<std::string> titles;
};

TEST(SummaryTables, SlicesAndTitlesByRun) {
  const RunCase cases[] = {
      {"one route in the total",
       [](ReportPeriod& p) {
         // The count is set by hand beside the flags, so the two have to agree: with inhalation
         // and oral off, dermal is the one route left. No combined section is expected then, yet
         // the routes left out of the total keep their own sections.
         p.ctx.IncludedRouteCount = 1;
         p.ctx.run.IncludeInhalation = p.ctx.run.IncludeOral = 0;
         p.ctx.run.IncludeDietary = "N";
         for (int c = 1; c <= 3; ++c) {
           p.expose(0, c);
           p.expose(1, c);
           p.expose(2, c);
         }
       },
       {"Occupant Inhalation Exposure", "Occupant Dermal Exposure", "Occupant Oral/GI Exposure (non-dietary)",
        "Dietary Exposure", "Applicator Inhalation Exposure", "Applicator Dermal Exposure",
        "Applicator Oral/GI Exposure", "Total Inhalation Exposure (Occ. + App.)", "Total Dermal Exposure (Occ. + App.)",
        "Total Oral/GI Exposure (Non-dietary (Occ. + App.))"}},
      {"dietary only",
       [](ReportPeriod& p) {
         p.ctx.run.IncludeResidential = "N";
         p.expose(0, 4);
         p.expose(2, 4);
       },
       {"Dietary Exposure", "Total Oral/GI Exposure (Occ. + Dietary)"}},
      {"dietary and water",
       [](ReportPeriod& p) {
         p.ctx.run.IncludeResidential = "N";
         p.ctx.run.IncludePrzmExams = 2;
         // Categories 4, 5 and 6 are dietary, water and the sum of both, in the order of the
         // expected titles.
         for (int c = 4; c <= 6; ++c) p.expose(0, c);
         p.expose(2, 4);
       },
       {"Dietary Exposure", "PRZM-EXAMS Water Exposure", "Dietary + PRZM-EXAMS Water Exposure",
        "Total Oral/GI Exposure (Occ. + Dietary + PE Water)"}},
      {"water alone",
       [](ReportPeriod& p) {
         p.ctx.run.IncludeResidential = "N";
         p.ctx.run.IncludeDietary = "N";
         p.ctx.run.IncludePrzmExams = 1;
         p.expose(0, 5);
         // The total has exposure here as well, but water alone is expected to give no total
         // section, unlike the dietary-only run.
         p.expose(2, 4);
       },
       {"PRZM-EXAMS Water Exposure"}},
      {"applicator's oral exposure named",
       [](ReportPeriod& p) {
         p.ctx.run.IncludePrzmExams = 1;
         // Only the applicator's oral cell and one total cell are filled, yet sections for the
         // other routes are expected too: they do not depend on exposure.
         p.expose(1, 3);
         p.expose(2, 4);
       },
       {"Total Occupant Inhalation + Dermal + Oral Exposure (including dietary)", "Occupant Inhalation Exposure",
        "Occupant Dermal Exposure", "Occupant Oral/GI Exposure (non-dietary)", "Dietary Exposure",
        "PRZM-EXAMS Water Exposure", "Dietary + PRZM-EXAMS Water Exposure",
        "Total Applicator Inhalation + Dermal + Oral Exposure",
        "Applicator Inhalation Exposure", "Applicator Dermal Exposure", "Applicator Oral/GI Exposure",
        "Total Oral/GI Exposure (Occ. + App. + Dietary + PE Water)"}},
      {"population below the applicator age",
       [](ReportPeriod& p) {
         // This removes the applicator's sections although EveryRoute fills them. The title of the
         // total still names "App.".
         p.ctx.PopulationUpperAge = 12;
         EveryRoute(p);
       },
       {"Total Occupant Inhalation + Dermal + Oral Exposure (including dietary)", "Occupant Inhalation Exposure",
        "Occupant Dermal Exposure", "Occupant Oral/GI Exposure (non-dietary)", "Dietary Exposure",
        "Total Oral/GI Exposure (Occ. + App. + Dietary)"}},
      {"two routes in the total",
       [](ReportPeriod& p) {
         p.ctx.IncludedRouteCount = 2;
         p.ctx.run.IncludeInhalation = 0;
         p.ctx.run.IncludeDietary = "N";
         p.expose(0, 0);
         p.expose(1, 0);
         p.expose(2, 0);
       },
       {"Total Occupant Dermal + Oral Exposure", "Occupant Inhalation Exposure", "Occupant Dermal Exposure",
        "Occupant Oral/GI Exposure (non-dietary)", "Dietary Exposure", "Total Applicator Dermal + Oral Exposure",
        "Applicator Inhalation Exposure", "Applicator Dermal Exposure", "Applicator Oral/GI Exposure",
        "Total Dermal + Oral Exposure (Occ. + App.)"}},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new period for each case keeps the settings of one run from leaking into the next.
    ReportPeriod p;
    c.setUp(p);
    const Written w = Write(p);
    EXPECT_EQ(SectionTitles(w.report), c.titles);
  }
}

// A slice without exposure in a single-period type: the rule, its title and "  No exposure".
TEST(SummaryTables, ZeroMeanSliceOfASinglePeriod) {
  ReportPeriod p;
  p.ctx.run.IncludeResidential = "N";
  p.expose(2, 4);
  const auto lines = Lines(Write(p).report);
  // The two leading spaces matter: section titles are indented, while the rows of the summary
  // table carry the same names without indent.
  const auto title = std::find(lines.begin(), lines.end(), "  Dietary Exposure");
  ASSERT_NE(title, lines.end());
  EXPECT_EQ(*(title - 1), kRule);
  EXPECT_EQ(*(title + 1), "  No exposure");
}

// A period without any 99.9th percentile: "No exposure" under the caption.
TEST(SummaryTables, PeriodWithoutExposure) {
  ReportPeriod p;
  const Written w = Write(p);
  EXPECT_EQ(SummaryLines(w.report), (std::vector<std::string>{"Summary calculations (mg/kg-BodyWt/day, per capita):",
                                                              "", "No exposure", "", kRule, kRule}));
  EXPECT_EQ(w.percentUsers, 0.0f);
}

// A mean MOE of exactly 1,000,000 is capped; a percentile MOE of exactly 1,000,000 is not.
TEST(SummaryTables, CapsOfTheMeanAndThePercentileMargins) {
  ReportPeriod p;
  p.ctx.run.IncludeDietary = "N";
  // With the population equal to the users, the per capita mean stays at 0.05 and is not diluted
  // by non-users, so the margin lands exactly on the limit.
  p.results.WeightedPopulation = 100;  // all users
  p.expose(0, 1, 0.05f);
  p.results.NoelByCategory[1] = 50000;  // 50000 / 0.05
  p.expose(0, 0, 0.05f);
  p.results.NoelByCategory[0] = 0;
  // Decade 6, cell 100 is 100 x 10^4 = 1,000,000.
  p.results.MoeHistogram[0][6][100] = 100;  // every weight at MOE 1,000,000
  p.results.MoeHistogramWeight[0] = 100;
  const auto summary = SummaryLines(Write(p).report);
  const auto inhalation = std::find(summary.begin(), summary.end(), "Occupant Inhalation Exposure");
  ASSERT_NE(inhalation, summary.end());
  EXPECT_EQ((inhalation + 1)->substr(0, 21), "   0.050000  >1000000");
  const auto combined = std::find(summary.begin(), summary.end(), "Total Occupant Inhalation + Dermal + Oral Exposure");
  ASSERT_NE(combined, summary.end());
  // Position 66 begins the last of the three pairs of percentile exposure and margin.
  EXPECT_EQ((combined + 1)->substr(66), "    n/a       1000000");
}

// Under "R" the mean's percent of the RfD is the printed mean x 100 / RfD: with half the
// population users, half the per-user value.
TEST(SummaryTables, PercentOfTheRfdOfTheMean) {
  ReportPeriod p;
  p.ctx.run.RiskBasis = "R";
  p.ctx.run.IncludeDietary = "N";
  p.expose(0, 2, 0.05f);
  const Written w = Write(p);
  EXPECT_EQ(w.percentUsers, 50.0f);
  const auto summary = SummaryLines(w.report);
  const auto dermal = std::find(summary.begin(), summary.end(), "Occupant Dermal Exposure");
  ASSERT_NE(dermal, summary.end());
  // 0.05 per user over twice as many people is 0.025, and 25 % of the RfD follows from an RfD of
  // 0.1. The trailing blank in the comparison rules out a longer number such as 250.
  EXPECT_EQ((dermal + 1)->substr(0, 22), "   0.025000        25 ");
}

// The table is indexed by base (0 users, 1 per capita), kind and percentile. Weight is added up
// from the largest margin down, with the weight outside the histogram counted first. A percentile
// reached within that outside weight gives -1; per capita, non-users belong to it too: (200 - 50)
// / 200 = 75 %.
TEST(AggregateMoePercentiles, SearchesTheHistogramFromTheLargestMargin) {
  ReportPeriod p;
  p.results.WeightedUsers = 100;
  p.results.WeightedPopulation = 200;
  p.results.MoeHistogram[0][2][50] = 30;  // MOE 50
  p.results.MoeHistogram[0][1][5] = 20;   // MOE 0.5
  p.results.MoeHistogramWeight[0] = 50;   // 50 of the users' weight lies outside the histogram
  // Fifteen percentiles fill elements 1 to 15; elements 0 and 16 stay 0 in this case.
  const tolv10::AggregateMoeTable t = tolv10::AggregateMoePercentiles(p.results, p.percentiles, 15);
  // Users: weight at or above: outside 50 %, 50 80 %, 0.5 100 %.
  const std::vector<float> users = {0, -1, -1, -1, -1, -1, 50, 50, 50, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0};
  // Per capita over 200: outside 75 %, 50 90 %, 0.5 100 %.
  const std::vector<float> capita = {0, -1, -1, -1, -1, -1, -1, -1, 50, 50, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0};
  EXPECT_EQ(std::vector<float>(t[0][0].begin(), t[0][0].end()), users);
  EXPECT_EQ(std::vector<float>(t[1][0].begin(), t[1][0].end()), capita);
  EXPECT_EQ(t[0][1], (std::array<float, 17>{}));  // a kind without histogram weight

  // The histogram is still filled, but without users no share can be formed. Both bases then hold
  // -1 for every kind, including those without histogram weight, and element 16 is -1 as well.
  p.results.WeightedUsers = 0;
  const tolv10::AggregateMoeTable none = tolv10::AggregateMoePercentiles(p.results, p.percentiles, 15);
  for (const auto& base : none)
    for (const auto& kind : base) {
      EXPECT_EQ(kind[0], 0.0f);
      for (int j = 1; j <= 16; ++j) EXPECT_EQ(kind[static_cast<std::size_t>(j)], -1.0f) << j;
    }
}

}  // namespace
