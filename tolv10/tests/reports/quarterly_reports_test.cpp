// The quarterly exposure reports and plot file of analysis type 10, from QuartMax.tmp.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/numforms.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/textio.h"
#include "testing/golden.h"
#include "testing/temp_dir.h"
#include "tolv10/core/reports/quarterly_reports.h"
#include "tolv10/tests/report_fixture.h"

namespace {

using tolv10::QuarterlyScales;
using tolv10::QuarterlyTotals;
using tolv10::testing::Lines;
using tolv10::testing::ReportPeriod;

// One participant-iteration of QuartMax.tmp.
struct Record {
  // The fields down to the user flags are in the order of a record's first line in the file.
  long long participant = 1;
  int iteration = 1, age = 30;
  float bodyWeight = 50;
  long long weight = 1;
  std::array<int, 5> user{};                       // [1..4]
  // Index 0 of the quarters stays unused. Category 0 is the combined exposure, 1 to 3 are
  // inhalation, dermal and oral, 4 is dietary and 5 is PE water.
  std::array<std::array<float, 6>, 5> maxima{};    // [1..4][c]
  std::array<std::array<float, 6>, 5> averages{};
};

// Writes nine lines per record: a head line of nine items, then a line of maxima and a line of
// averages for each quarter. The readers rely on this fixed count to find a quarter's lines.
std::string WorkFileText(const std::vector<Record>& records) {
  plat::WriteWriter w;
  for (const Record& r : records) {
    w.num(r.participant).num(r.iteration).num(r.age).num(r.bodyWeight).num(r.weight);
    for (int q = 1; q <= 4; ++q) w.num(r.user[static_cast<std::size_t>(q)]);
    w.endl();
    for (std::size_t q = 1; q <= 4; ++q) {
      // The maxima line starts with a day, here 41 to 44, and so has seven items; the averages
      // line has six.
      w.num(40 + static_cast<int>(q));
      for (const float v : r.maxima[q]) w.num(v);
      w.endl();
      for (const float v : r.averages[q]) w.num(v);
      w.endl();
    }
  }
  return w.contents();
}

// A small year: users spread over the quarters and categories, one non-user, weights 1 to 5.
std::vector<Record> SmallYear() {
  // The values follow from the record number alone, so the golden files can be reproduced.
  std::vector<Record> records;
  for (int i = 0; i < 24; ++i) {
    Record r;
    r.participant = 100 + i;
    r.iteration = 1 + i % 3;
    r.bodyWeight = 20.0f + static_cast<float>(i);
    r.weight = 1 + i % 5;
    for (std::size_t q = 1; q <= 4; ++q) {
      // The four quarters cover the four remainders, so each record sits out exactly one quarter:
      // record 0 the fourth, record 1 the third. Its values there stay 0.
      r.user[q] = (i + static_cast<int>(q)) % 4 == 0 ? 0 : 1;
      if (r.user[q] == 0) continue;
      for (std::size_t c = 1; c < 6; ++c) {
        // Record 0 in quarter 1 and category 1 gets 0.0005 x 1 x 2 = 0.001, so a maximum of 0.003
        // and an average of 0.00075.
        const float base = 0.0005f * static_cast<float>((i + 1) * (c + q));
        // Sets some categories of a user to zero, so that users also land in bin 0.
        r.maxima[q][c] = (i + c) % 7 == 0 ? 0.0f : base * 3;
        r.averages[q][c] = r.maxima[q][c] / 4;
      }
      // The combined exposure is the sum of categories 1 to 4; category 5 is not added.
      r.maxima[q][0] = r.maxima[q][1] + r.maxima[q][2] + r.maxima[q][3] + r.maxima[q][4];
      r.averages[q][0] = r.averages[q][1] + r.averages[q][2] + r.averages[q][3] + r.averages[q][4];
    }
    records.push_back(r);
  }
  // Only the flags are cleared. The exposures of this record stay in the file, so a report that
  // went by the values and not by the flags would count it.
  records[5].user = {0, 0, 0, 0, 0};  // never a user
  return records;
}

// Holds the inputs, the folder and the outputs of one report run. A test changes the settings it
// needs, calls file() and then run(). The two writers are not emptied between runs, so a test that
// runs twice finds both outputs in them.
struct Quarterly {
  ReportPeriod p;
  QuarterlyScales scales;
  plat::testing::TempFolder dir{"tolv10q"};
  plat::ScriptedUi ui;
  plat::PrintWriter report, plot;
  int lineCount = 0;
  long long written = 0;  // the records the run wrote into the work file

  Quarterly() {
    p.ctx.run.AnalysisType = 10;
    p.ctx.run.IncludePrzmExams = 0;
    // Indexed by category, with index 0 unused: inhalation and dermal are in the run, oral is not.
    scales.RouteInRun = {0, 1, 1, 0};
    scales.OralBinScale = 1e-6;
    // Dermal and combined exposure have a scale ten times that of the others, so the bin limits
    // differ between categories.
    scales.DermalBinScale = 1e-5;
    scales.InhalationBinScale = 1e-6;
    scales.CombinedBinScale = 1e-5;
  }
  // Sets written to match the file, since the report refuses a file with another number of
  // records.
  void file(const std::vector<Record>& records) {
    dir.write(tolv10::kQuarterlyWorkFileName, WorkFileText(records));
    written = static_cast<long long>(records.size());
  }
  // Returns 0 for a complete report and 1 when it had to stop; the reason is then in the messages
  // of ui.
  int run() {
    plat::FixedClock clock(tolv10::testing::kReportClock);
    return tolv10::WriteQuarterlyReports(report, plot, p.ctx, lineCount, p.population, p.results.NoelByCategory,
                                         p.results.RfdByCategory, p.percentiles, tolv10::kPercentileCount, p.extra,
                                         scales, dir.path(), written, ui);
  }
};

TEST(QuarterlyReports, GoldenResidentialAndDietaryRun) {
  Quarterly q;
  q.p.ctx.run.UseSurveyWeights = 1;
  q.p.results.NoelByCategory = {0, 10, 20, 10, 10, 10, 10};  // routes of different NOELs
  // The dermal NOEL stands in two places, here and at index 2 of the table above, and both are set
  // to 20.
  q.p.ctx.run.NoelDermal = 20;
  q.file(SmallYear());
  ASSERT_EQ(q.run(), 0) << (q.ui.lastMessage() ? q.ui.lastMessage()->text : "");
  const std::string folder = TOLV10_TEST_DATA "/quarterly";
  plat::testing::ExpectGoldenFile(q.report.contents(), folder, "residential_report.txt");
  plat::testing::ExpectGoldenFile(q.plot.contents(), folder, "residential_plot.txt");
  plat::testing::ExpectGoldenFile(q.dir.read("BinMax2.tmp"), folder, "residential_BinMax2.tmp");
  // The digit in a work file's name is the category. Oral (3) and PE water (5) are not in this
  // run, so their files must not appear.
  for (const char* absent : {"BinMax3.tmp", "BinAvg3.tmp", "BinMax5.tmp"}) EXPECT_FALSE(q.dir.exists(absent)) << absent;
  EXPECT_TRUE(q.ui.messages().empty());
}

TEST(QuarterlyReports, GoldenDietaryOnlyRun) {
  Quarterly q;
  q.p.ctx.run.IncludeResidential = "N";
  // With "R" no combined margins are collected, so this run covers the other form of the report.
  q.p.ctx.run.RiskBasis = "R";
  q.file(SmallYear());
  ASSERT_EQ(q.run(), 0);
  const std::string folder = TOLV10_TEST_DATA "/quarterly";
  plat::testing::ExpectGoldenFile(q.report.contents(), folder, "dietary_report.txt");
  plat::testing::ExpectGoldenFile(q.plot.contents(), folder, "dietary_plot.txt");
}

// The reported categories and the frame of every section.
TEST(QuarterlyReports, CategoriesAndTheirFrames) {
  const struct {
    const char* what;
    const char* residential;
    const char* dietary;
    int water;
    // The routes count only in a residential run: the first two cases flag three of them and still
    // get no route label. The total is printed only where more than one category is reported.
    std::array<int, 4> routes;
    std::vector<std::string> labels;  // category labels of one pass
  } cases[] = {
      {"dietary only", "N", "Y", 0, {0, 1, 1, 1}, {" Exposure Route: Dietary only"}},
      {"dietary and water", "N", "Y", 1, {0, 1, 1, 1},
       {" Total for all exposure routes", " Exposure Route: Dietary only", " Exposure Route: PE Water only"}},
      {"the routes the scenario files bring", "Y", "N", 0, {0, 0, 1, 1},
       {" Total for all exposure routes", " Exposure Route: Dermal only", " Exposure Route: Oral only (non-dietary)"}},
      {"one route alone", "Y", "N", 0, {0, 1, 0, 0}, {" Exposure Route: Inhalation only"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Quarterly q;
    q.p.ctx.run.IncludeResidential = c.residential;
    q.p.ctx.run.IncludeDietary = c.dietary;
    q.p.ctx.run.IncludePrzmExams = c.water;
    q.scales.RouteInRun = c.routes;
    q.file(SmallYear());
    ASSERT_EQ(q.run(), 0);
    const auto lines = Lines(q.report.contents());
    std::vector<std::string> labels;
    std::vector<std::string> passes;
    // The bound leaves room for lines[i + 1], and adding on the left avoids an unsigned wrap when
    // there are no lines.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      if (lines[i].find("Quarter of Year") == std::string::npos) continue;
      // The heading is repeated for each category of a pass, so a new pass begins only where its
      // text changes.
      if (passes.empty() || passes.back() != lines[i]) {
        passes.push_back(lines[i]);
        // Every pass starts with two empty lines.
        EXPECT_EQ(lines[i - 1], "");
        EXPECT_EQ(lines[i - 2], "");
      }
      // The line below the heading names the category. Collecting in the first pass alone gives
      // each label once.
      if (passes.size() == 1) labels.push_back(lines[i + 1]);
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(passes, (std::vector<std::string>{
                          "First Quarter of Year:  Maximum One-Day Exposure in this Quarter",
                          "First Quarter of Year:  Average Daily Exposure for this Quarter",
                          "Second Quarter of Year:  Maximum One-Day Exposure in this Quarter",
                          "Second Quarter of Year:  Average Daily Exposure for this Quarter",
                          "Third Quarter of Year: Maximum One-Day Exposure in this Quarter",
                          "Third Quarter of Year: Average Daily Exposure for this Quarter",
                          "Fourth Quarter of Year : Maximum One-Day Exposure in this Quarter",
                          "Fourth Quarter of Year : Average Daily Exposure for this Quarter"}));
    // Every section ends with an empty line and 79 dashes.
    const std::string rule(79, '-');
    // Four quarters with two statistics make eight passes with one section per category, and one
    // more rule stands outside the sections. Three categories give 1 + 8 x 3 = 25.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), rule), static_cast<long>(1 + 8 * c.labels.size()));
    EXPECT_EQ(lines.back(), rule);
  }
}

// "No exposure for this route" in place of a section without users or exposure; the work
// file has its four end lines whatever it holds, and only those when no quarter has users.
TEST(QuarterlyReports, NoExposure) {
  // One such line closes the block of each quarter in a work file.
  const std::string end = "-111          -111 \r\n";
  const struct {
    const char* what;
    void (*change)(Record&);
    // With dietary exposure as the one reported category, each pass has one section. A quarter
    // without users empties two of them, its maximum and its average; a change to the whole year
    // empties eight.
    long noExposureSections;
    // Users without exposure are still counted in bin 0, so the work file keeps bin rows in the
    // second case. It shrinks to its end lines only when nobody is a user.
    bool onlyEndLines;
  } cases[] = {
      {"a quarter without users", [](Record& r) { r.user[2] = 0; }, 2, false},
      {"no dietary exposure",
       [](Record& r) {
         for (auto& line : r.maxima) line[4] = 0;
         for (auto& line : r.averages) line[4] = 0;
       },
       8, false},
      {"no users at all", [](Record& r) { r.user = {}; }, 8, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Quarterly q;
    q.p.ctx.run.IncludeResidential = "N";
    std::vector<Record> records = SmallYear();
    for (Record& r : records) c.change(r);
    q.file(records);
    ASSERT_EQ(q.run(), 0);
    const auto lines = Lines(q.report.contents());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "No exposure for this route"), c.noExposureSections);
    // BinMax4.tmp holds the maxima of category 4, the dietary exposure.
    const auto work = Lines(q.dir.read("BinMax4.tmp"));
    EXPECT_EQ(work.size() == 4, c.onlyEndLines);
    // Lines() gives lines without their ends, so the last two characters of the mark are cut off
    // for the comparison.
    EXPECT_EQ(std::count(work.begin(), work.end(), end.substr(0, end.size() - 2)), 4);
    // The plot has this notice exactly when the work file has no bin rows; its absence in the
    // other cases is checked too.
    EXPECT_EQ(q.plot.contents().find("Maximum Single Day Exposure - Dietary Exposure, by Quarter\r\n"
                                     "No Exposure in any quarter\r\n") != std::string::npos,
              c.onlyEndLines);
  }
}

TEST(QuarterlyPass, BinningEdges) {
  ReportPeriod p;
  QuarterlyScales scales;
  // Ten regular bins: index 0 is for zero exposure, 1 to 10 are the bins and 11 takes what lies
  // above them.
  scales.BinCount = 10;
  // One scale for the whole pass, so that the bin depends on the value alone and not on the
  // category.
  scales.OralBinScale = scales.DermalBinScale = scales.InhalationBinScale = scales.CombinedBinScale = 0.5;
  tolv10::QuarterlyPass pass;
  pass.reset(scales.BinCount);
  // Upper limit of bin 10, about 0.5523. Bin n ends at 0.5 x 1.01^n.
  const float top = static_cast<float>(0.5 * std::pow(1.01, 10));
  // Category c gets the value of case c.
  const std::array<float, 6> values = {0.5f, 0.1f, 0.0f, top * 1.0001f, 0.5f * 1.01f * 1.0001f, 1e9f};
  tolv10::AddToQuarterlyPass(pass, p.ctx, scales, 3, 1, values);
  // Values up to 0.505 go to bin 1, also those far below the scale such as 0.1. A value just above
  // 0.505 goes to bin 2, and one just above top goes to the overflow bin together with 1e9.
  const int expectedBin[] = {1, 1, 0, 11, 2, 11};
  for (int c = 0; c < 6; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(pass.bin(c, expectedBin[c], 10), 3);
    // The overflow entry is 1 although the record has weight 3; the weight goes into the bin.
    EXPECT_EQ(pass.BinOverflow[static_cast<std::size_t>(c)], expectedBin[c] == 11 ? 1 : 0);
    EXPECT_EQ(pass.HighestExposure[static_cast<std::size_t>(c)], values[static_cast<std::size_t>(c)]);
    EXPECT_DOUBLE_EQ(pass.WeightedSum[static_cast<std::size_t>(c)], 3.0 * values[static_cast<std::size_t>(c)]);
  }
  // A record that is no user of the quarter adds to the population totals only.
  QuarterlyTotals totals;
  // The bins have to be sized by reset() before a record is added.
  for (auto& quarter : totals.passes)
    for (auto& pass2 : quarter) pass2.reset(10);
  std::array<std::array<float, 6>, 5> v{};
  for (auto& line : v) line = values;
  // The record uses quarters 1, 3 and 4. Its weight of 4 enters the population once and each of
  // these quarters once.
  tolv10::AddQuarterlyRecord(totals, p.ctx, scales, 4, {0, 1, 0, 1, 1}, v, v);
  EXPECT_EQ(totals.PopulationCount, 1);
  EXPECT_EQ(totals.PopulationWeight, 4);
  EXPECT_EQ(totals.QuarterUserWeight, (std::array<double, 5>{0, 4, 0, 4, 4}));
  EXPECT_EQ(totals.passes[2][1].WeightedSum, (std::array<double, 6>{}));
  // Category 2 has the value 0, which would fall into bin 0. For quarter 2 even that bin stays
  // empty, while quarter 3 has the weight of 4 there.
  EXPECT_EQ(totals.passes[2][2].bin(2, 0, 10), 0);
  EXPECT_EQ(totals.passes[3][2].bin(2, 0, 10), 4);
}

// The combined margin's cell: margin k x 10^(d - 2) in decade d.
TEST(QuarterlyPass, CombinedMarginCells) {
  const struct {
    // Read with the formula above, decade 3 and cell 25 are 25 x 10 = 250. The margin 9.99 is cut
    // down to cell 99 of decade 1, which is 9.9, and not rounded up to 10. Margins below 1 also
    // lie in decade 1: 0.5 is cell 5. A record without exposure ends in the topmost case, 100 x
    // 10^4.
    const char* what;
    float inhalation;  // with a NOEL of 10: margin 10 / inhalation
    int decade, cell;
  } cases[] = {{"no exposure: 1,000,000", 0, 6, 100}, {"margin 10", 1, 2, 10}, {"margin 9.99", 1.001001f, 1, 99},
               {"margin 250", 0.04f, 3, 25},          {"margin 0.5", 20, 1, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReportPeriod p;
    // Leaves inhalation as the one source of exposure, so the combined margin is simply 10 /
    // inhalation.
    p.ctx.run.IncludeDietary = "N";
    QuarterlyScales scales;
    tolv10::QuarterlyPass pass;
    pass.reset(scales.BinCount);
    // The combined value in category 0 equals the inhalation value, as it must for a single route.
    tolv10::AddToQuarterlyPass(pass, p.ctx, scales, 2, 1, {c.inhalation, c.inhalation, 0, 0, 0, 0});
    EXPECT_EQ(pass.MoeHistogram[static_cast<std::size_t>(c.decade)][static_cast<std::size_t>(c.cell)], 2);
    EXPECT_EQ(pass.MoeHistogramWeight, 2);
  }
  // Under "R", or for a user that is not exactly 1, no margin is entered.
  ReportPeriod p;
  QuarterlyScales scales;
  tolv10::QuarterlyPass pass;
  pass.reset(scales.BinCount);
  // Each of the two calls breaks one condition only: here the user is 2 under the default basis,
  // below the user is 1 under "R". The sum is checked after both.
  tolv10::AddToQuarterlyPass(pass, p.ctx, scales, 2, 2, {1, 1, 0, 0, 0, 0});
  p.ctx.run.RiskBasis = "R";
  tolv10::AddToQuarterlyPass(pass, p.ctx, scales, 2, 1, {1, 1, 0, 0, 0, 0});
  EXPECT_EQ(pass.MoeHistogramWeight, 0);
}

// The report's eight passes over the file, as test code: each pass reads every record and takes
// the lines of its quarter and statistic.
QuarterlyTotals EightPasses(const std::string& text, const tolv10::ReportContext& ctx, const QuarterlyScales& scales) {
  QuarterlyTotals totals;
  for (auto& quarter : totals.passes)
    for (auto& pass : quarter) pass.reset(scales.BinCount);
  const std::vector<std::string> lines = plat::splitLines(text);
  // Reads numbers until the line ends or an item is not a number; the caller relies on the line
  // having enough items.
  const auto items = [](const std::string& line) {
    std::vector<double> v;
    plat::ItemReader in;
    in.openText(line);
    double x = 0;
    while (!in.atEof() && in.readDouble(x)) v.push_back(x);
    return v;
  };
  for (int q = 1; q <= 4; ++q)
    for (int t = 1; t <= 2; ++t)
      for (std::size_t r = 0; r + 9 <= lines.size(); r += 9) {
        // Items of the head line: 3 is the body weight, 4 the weight, and 5 to 8 are the user
        // flags of quarters 1 to 4.
        const std::vector<double> head = items(lines[r]);
        const double w = head[4];
        const int user = static_cast<int>(head[4 + static_cast<std::size_t>(q)]);
        // The totals must not depend on the number of passes. The population is counted in the
        // first pass only, and the users of a quarter only in its pass over the maxima.
        if (t == 1) {
          if (q == 1) {
            totals.PopulationCount += 1;
            totals.PopulationWeight += w;
          }
          if (user != 0) {
            totals.QuarterUserCount[static_cast<std::size_t>(q)] += 1;
            totals.QuarterUserWeight[static_cast<std::size_t>(q)] += w;
          }
        }
        // Behind the head line each quarter has two lines. The averages of quarter 3 are at r + 1
        // + 4 + 1 = r + 6.
        std::vector<double> line = items(lines[r + 1 + 2 * static_cast<std::size_t>(q - 1) + (t == 1 ? 0 : 1)]);
        // Without this the day would be taken for category 0 and the other values would move up by
        // one.
        if (t == 1) line.erase(line.begin());  // the day of the maximum
        std::array<float, 6> v{};
        for (std::size_t c = 0; c < 6; ++c) {
          v[c] = static_cast<float>(line[c]);
          // Body weights of 0 are not caught here; the records of SmallYear() have 20 to 43.
          if (ctx.run.AdjustForBodyWeight != 0) v[c] /= static_cast<float>(head[3]);
        }
        // Records with a user flag of 0 are handed over as well; leaving them out is the task of
        // AddToQuarterlyPass.
        tolv10::AddToQuarterlyPass(totals.passes[static_cast<std::size_t>(q)][static_cast<std::size_t>(t)], ctx, scales,
                                   w, user, v);
      }
  return totals;
}

// Compares the single reading with EightPasses() on the same file, for three block sizes.
// EightPasses() knows no blocks, so a value lost or split at the end of a block shows as a
// difference.
TEST(QuarterlyReports, OneReadingInBlocksGivesWhatEightPassesGive) {
  for (const std::size_t block : {std::size_t{1} << 20, std::size_t{7}, std::size_t{1000}}) {
    SCOPED_TRACE(block);
    Quarterly q;
    q.p.results.NoelByCategory[0] = 0;
    q.file(SmallYear());
    auto once = std::make_unique<QuarterlyTotals>();
    ASSERT_TRUE(tolv10::ReadQuarterlyWorkFile(*once, q.p.ctx, q.scales, q.dir.path(), q.written, q.ui, block));
    auto eight = std::make_unique<QuarterlyTotals>(EightPasses(q.dir.read(tolv10::kQuarterlyWorkFileName), q.p.ctx, q.scales));
    std::array<std::string, 2> reports, plots, workFiles;
    // Both forms get the same clock, new writers and a new line count, so a difference can come
    // only from the totals.
    for (int form = 0; form < 2; ++form) {
      plat::FixedClock clock(tolv10::testing::kReportClock);
      plat::PrintWriter report, plot;
      int lineCount = 0;
      ASSERT_TRUE(tolv10::WriteQuarterlySections(report, plot, q.p.ctx, lineCount, q.p.population,
                                                 form == 0 ? *once : *eight, q.scales, q.p.results.NoelByCategory,
                                                 q.p.results.RfdByCategory, q.p.percentiles, tolv10::kPercentileCount,
                                                 q.p.extra, q.dir.path(), q.ui));
      reports[static_cast<std::size_t>(form)] = report.contents();
      plots[static_cast<std::size_t>(form)] = plot.contents();
      // Has to be read within the loop: the second form writes files of the same names into the
      // same folder.
      workFiles[static_cast<std::size_t>(form)] = q.dir.read("BinAvg0.tmp") + q.dir.read("BinMax4.tmp");
    }
    EXPECT_EQ(reports[0], reports[1]);
    EXPECT_EQ(plots[0], plots[1]);
    EXPECT_EQ(workFiles[0], workFiles[1]);
    // Two empty reports would be equal too, so the size is checked as well.
    EXPECT_GT(reports[0].size(), 10000u);
  }
}

// Every value is per kg body weight in such a run, a record without combined exposure too;
// a body weight of 0 stops the report there, naming the record, and in mg/day it is read.
TEST(QuarterlyReports, BodyWeights) {
  // With a body weight of 4, a maximum of 8 becomes 2 and an average of 4 becomes 1. Category 0
  // stays 0 here, and the dietary values must be divided all the same.
  Quarterly q;
  q.p.ctx.run.IncludeResidential = "N";
  Record r;
  r.bodyWeight = 4;
  r.user = {0, 1, 1, 1, 1};
  for (std::size_t i = 1; i <= 4; ++i) {
    r.maxima[i] = {0, 0, 0, 0, 8, 0};  // a category outside the total
    r.averages[i] = {0, 0, 0, 0, 4, 0};
  }
  q.file({r, r, r});
  ASSERT_EQ(q.run(), 0);
  auto totals = std::make_unique<QuarterlyTotals>();
  ASSERT_TRUE(tolv10::ReadQuarterlyWorkFile(*totals, q.p.ctx, q.scales, q.dir.path(), q.written, q.ui));
  // The first index is the quarter; the second is the statistic, 1 for maxima and 2 for averages.
  EXPECT_EQ(totals->passes[1][1].HighestExposure[4], 2.0f);
  EXPECT_EQ(totals->passes[3][2].HighestExposure[4], 1.0f);

  Record zero = r;
  zero.participant = 4711;
  zero.iteration = 3;
  zero.bodyWeight = 0;
  // The sound record comes first, so the message has to name the second one.
  q.file({r, zero});
  EXPECT_EQ(q.run(), 1);
  ASSERT_NE(q.ui.lastMessage(), nullptr);
  EXPECT_EQ(q.ui.lastMessage()->text, "Error @ 1: participant 4711, iteration 3 has a body weight of 0 in file " +
                                          q.dir.file(tolv10::kQuarterlyWorkFileName) +
                                          ". The quarterly exposure report cannot be completed.");
  // The file with the zero weight is still in the folder. Without the adjustment the weight is not
  // a divisor, so the same records give a complete report.
  q.p.ctx.run.AdjustForBodyWeight = 0;
  // Drops the message of the failed run, so that the last check sees only what this run reports.
  q.ui.clearCalls();
  EXPECT_EQ(q.run(), 0);
  EXPECT_TRUE(q.ui.messages().empty());
}

// The first n records of a work file's text.
std::string FirstRecords(const std::string& text, int n) {
  std::size_t at = 0;
  // Steps behind one line end after another; 20 records are 180 lines. The text must hold at least
  // n records, because a search without a match would set the position back to the start.
  for (int line = 0; line < n * tolv10::kQuarterlyRecordLines; ++line) at = text.find('\n', at) + 1;
  return text.substr(0, at);
}

// Two kinds of damage are told apart. If the records can be read but their number is wrong, the
// message gives both counts; if one cannot be read, it gives the number of complete records before
// it.
TEST(QuarterlyReports, DamagedWorkFilesEndTheReportWithAMessage) {
  const std::string good = WorkFileText(SmallYear());  // 24 records
  const std::string path = "File <dir>/QuartMax.tmp";
  const std::string incomplete = " is damaged or incomplete: it holds";
  const struct {
    const char* what;
    std::optional<std::string> text;  // none: no file
    std::string message;
  } cases[] = {
      {"missing", std::nullopt, path + " cannot be found. The quarterly exposure report cannot be completed."},
      {"emptied", "",
       path + incomplete + " 0 records where the run wrote 24. The quarterly exposure report cannot be completed."},
      {"cut by whole records", FirstRecords(good, 20),
       path + incomplete + " 20 records where the run wrote 24. The quarterly exposure report cannot be completed."},
      {"a record more", good + FirstRecords(good, 1),
       path + incomplete + " 25 records where the run wrote 24. The quarterly exposure report cannot be completed."},
      {"cut inside a record", good.substr(0, good.size() - 30),
       path + " is damaged or incomplete after record 23. The quarterly exposure report cannot be completed."},
      {"a text where a number is due", "1,1,30,50,x,1,1,1,1\r\n" + good.substr(good.find('\n') + 1),
       path + " is damaged or incomplete after record 0. The quarterly exposure report cannot be completed."},
      {"an item too many", "1,1,30,50,1,1,1,1,1,9\r\n" + good.substr(good.find('\n') + 1),
       path + " is damaged or incomplete after record 0. The quarterly exposure report cannot be completed."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Quarterly q;
    // Set by hand, since file() would take the count from the records written and hide the
    // shortage.
    q.written = 24;
    if (c.text) q.dir.write(tolv10::kQuarterlyWorkFileName, *c.text);
    EXPECT_EQ(q.run(), 1);
    ASSERT_EQ(q.ui.messages().size(), 1u);
    std::string text = q.ui.messages()[0].text;
    // The temporary folder differs from run to run, so its path is replaced before the texts are
    // compared.
    text.replace(text.find(q.dir.path()), q.dir.path().size(), "<dir>");
    EXPECT_EQ(text, c.message);
    EXPECT_EQ(q.ui.messages()[0].title, "Tolvane Analysis");
  }
}

TEST(QuarterBinFile, ReadsFourQuarterBlocks) {
  // Indexed by bin and then by quarter, with the quarters from 1 to 4.
  std::vector<std::array<int64_t, 5>> table;
  const std::string end = "-111          -111 \r\n";
  // Quarter 1 has two rows, quarter 2 none, quarter 3 one and quarter 4 none. The result is the
  // number of rows, 3, without the end lines.
  const std::string four = " 0  3 \r\n 11  7 \r\n" + end + end + " 5  2 \r\n" + end + end;
  EXPECT_EQ(tolv10::ReadQuarterBinFile(four, 10, table), 3);
  EXPECT_EQ(table[0][1], 3);
  EXPECT_EQ(table[11][1], 7);
  EXPECT_EQ(table[5][3], 2);
  // Four blocks without rows are a valid file and give 0, which has to stay distinct from the -1
  // for damage.
  EXPECT_EQ(tolv10::ReadQuarterBinFile(end + end + end + end, 10, table), 0);
  // In turn: the last end line missing, no end line at all, a text in place of a bin, a bin above
  // 11 (the overflow of ten bins), and a negative bin that is not the end mark.
  const std::string damaged[] = {four.substr(0, four.size() - end.size()), " 0  3 \r\n", "x 3\r\n",
                                 " 12  7 \r\n" + four, " -2  7 \r\n" + four};
  for (const std::string& text : damaged) EXPECT_EQ(tolv10::ReadQuarterBinFile(text, 10, table), -1) << text;
}

}  // namespace
