// The comma-separated summaries of a sequential analysis.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "testing/file_size_limit.h"
#include "testing/golden.h"
#include "testing/guarded_run.h"
#include "testing/temp_dir.h"
#include "tolv10/core/reports/csv_summaries.h"
#include "tolv10/core/reports/summary_tables.h"
#include "tolv10/tests/report_fixture.h"

namespace {

using tolv10::testing::Lines;
using tolv10::testing::ReportPeriod;

// A week series (type 5) of adults with every route and dietary exposure: two periods
// through the summary tables.
TEST(CsvSummaries, GoldenFilesOfTwoPeriods) {
  // The slice data in p and the files in csv live across both periods. The report writer, slices
  // and counters are made afresh for each.
  ReportPeriod p;
  p.ctx.run.AnalysisType = 5;
  p.ctx.run.CombinedWeeks = 2;
  p.ctx.run.PeriodFirst = 1;
  p.ctx.run.PeriodLast = 26;
  for (int c = 0; c <= 4; ++c) p.expose(0, c, 0.01f, 10 * c);
  for (int c = 0; c <= 3; ++c) p.expose(1, c, 0.02f, 5 * c);
  for (int c = 0; c <= 4; ++c) p.expose(2, c, 0.03f, 7 * c);
  // Held fixed for as long as the tables are written, so the golden comparison does not depend on
  // when the test runs.
  plat::FixedClock clock(tolv10::testing::kReportClock);
  tolv10::CsvFiles csv;
  // Counting must start at 1. With 0, WriteCsvPeriodLines writes nothing and leaves the count at
  // 0, as the last test checks.
  csv.CsvPeriodCount = 1;
  for (const int week : {3, 5}) {
    p.ctx.CurrentPeriodStart = week;
    plat::PrintWriter report;
    tolv10::SliceSelection slices;
    float percentUsers = 0;
    int lineCount = 0;
    tolv10::WriteSummaryTables(report, p.ctx, lineCount, p.population, p.results, p.percentiles,
                               tolv10::kPercentileCount, p.extra, slices, percentUsers, csv);
    // This comes after the tables are written, so week 3 is printed without it and week 5 with it.
    // Rows that repeated the first period's figures would therefore show up in the golden files.
    p.expose(2, 0, 0.04f, 40);  // the second period differs
  }
  // One step for each period written: 1 + 2 = 3.
  EXPECT_EQ(csv.CsvPeriodCount, 3);
  plat::testing::ExpectGoldenFile(csv.exposure.contents(), TOLV10_TEST_DATA "/csv", "type5_exposure.csv");
  plat::testing::ExpectGoldenFile(csv.risk.contents(), TOLV10_TEST_DATA "/csv", "type5_moe.csv");

  plat::testing::TempDir dir("tolv10csv");
  p.ctx.run.CsvFileName = dir.file("series.csv");
  p.ctx.run.RiskCsvFileName = dir.file("seriesMOE.CSV");
  EXPECT_TRUE(tolv10::SaveCsvFiles(csv, p.ctx.run));
  EXPECT_EQ(dir.read(p.ctx.run.CsvFileName), csv.exposure.contents());
  EXPECT_EQ(dir.read(p.ctx.run.RiskCsvFileName), csv.risk.contents());

  // A disk that fills up under either file of the pair: neither is replaced, the pair of an
  // earlier run stays as it was, and nothing is left beside it.
  const std::size_t sizes[] = {csv.exposure.contents().size(), csv.risk.contents().size()};
  // One byte below the smaller size stops both files; one byte below the larger lets the smaller
  // one fit. With sizes 700 and 900 the limits are 699 and 899, and under 899 the 700-byte file
  // could be written in full, yet must not replace its earlier version.
  for (const std::size_t limit : {std::min(sizes[0], sizes[1]) - 1, std::max(sizes[0], sizes[1]) - 1}) {
    SCOPED_TRACE(limit);
    // Both earlier files are written again for each limit, so the second round does not rest on
    // what the first one left.
    dir.write("series.csv", "earlier exposure summary");
    dir.write("seriesMOE.CSV", "earlier risk summary");
    {
      // The inner block ends the limit's lifetime before the checks and before the next round
      // writes its files.
      plat::testing::FileSizeLimit full(limit);
      EXPECT_FALSE(tolv10::SaveCsvFiles(csv, p.ctx.run));
    }
    EXPECT_EQ(plat::lastWriteFailure(), "The file is larger than the system lets a file grow. Neither file was changed.");
    EXPECT_EQ(dir.read(p.ctx.run.CsvFileName), "earlier exposure summary");
    EXPECT_EQ(dir.read(p.ctx.run.RiskCsvFileName), "earlier risk summary");
    // The whole listing is compared, so a temporary file left by the failed save would fail the
    // test.
    EXPECT_EQ(plat::testing::namesHolding(dir.path(), ""), (std::vector<std::string>{"series.csv", "seriesMOE.CSV"}));
  }
}

// Whatever stands at either name, the pair is saved whole or not at all, and no save waits
// for ever: /dev/null (or a pipe a program reads) at the exposure summary's name takes it
// while the risk summary is saved; a pipe that no program reads or a full device at either
// name leaves both earlier summaries as they were.
TEST(CsvSummaries, ThePairIsSavedWholeWhateverStandsAtItsNames) {
  plat::testing::TempDir dir("tolv10csv");
  tolv10::CsvFiles csv;
  csv.exposure.line("exposure summary");
  csv.risk.line("risk summary");
  tolv10::ReportSettings run;
  run.CsvFileName = dir.file("SUM.CSV");
  run.RiskCsvFileName = dir.file("SUMMOE.CSV");
  // These refer to the strings inside run, so run must outlive them. Each Case takes its own copy
  // in at.
  const std::string& exposure = run.CsvFileName;
  const std::string& risk = run.RiskCsvFileName;
  // Calling link does not create anything yet: it returns a function that makes the symlink once
  // the loop passes it a name.
  const auto link = [](const char* to) {
    return [to](const std::string& name) { std::filesystem::create_symlink(to, name); };
  };
  // ASSERT_EQ returns only from this lambda. A failed mkfifo is recorded as a failure, but the
  // loop in the test goes on.
  const auto pipe = [](const std::string& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); };
  struct Case {
    const char* name;
    std::string at;  // the name something else stands at
    std::function<void(const std::string&)> stand;
    bool read;       // a program reads the pipe
    std::string why; // "" when the pair is saved
  };
  const std::vector<Case> cases = {
      {"/dev/null at the exposure summary's name", exposure, link("/dev/null"), false, ""},
      {"a pipe that a program reads", exposure, pipe, true, ""},
      {"a pipe that no program reads", exposure, pipe, false,
       "No program reads from " + exposure + ", so nothing could be written to it."},
      {"a pipe that no program reads at the risk summary's name", risk, pipe, false,
       "No program reads from " + risk + ", so nothing could be written to it."},
      {"a full device", exposure, link("/dev/full"), false, "There is no room left on the disk."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case removes one of the two names at its end and may have replaced the other, so both
    // are set up again here.
    dir.write("SUM.CSV", "earlier exposure summary");
    dir.write("SUMMOE.CSV", "earlier risk summary");
    // Neither create_symlink nor mkfifo replaces an existing name, so the earlier summary has to
    // go first.
    std::filesystem::remove(c.at);
    c.stand(c.at);
    // The reader can only be attached once the pipe stands at its name, hence after c.stand. It
    // stays empty in the other cases, which is how the code below tells them apart.
    std::optional<plat::testing::PipeReader> reader;
    if (c.read) reader.emplace(c.at);
    const plat::testing::GuardedRun saved = plat::testing::runGuarded([&](std::string& said) {
      // A pipe counts as read while any descriptor holds its read end open. The saving side gives
      // up its own before the save, so that it is not itself the reader.
      if (reader) ::close(reader->readerEnd());
      const bool ok = tolv10::SaveCsvFiles(csv, run);
      // The reason is fetched right beside the save it describes and handed out through said; the
      // checks below use that copy.
      said = plat::lastWriteFailure();
      return ok;
    });
    // An ASSERT, because result and said tell nothing about a save that did not finish.
    ASSERT_TRUE(saved.finished) << "the save waited " << saved.seconds << " s (signal " << saved.signal << ")";
    // For a symlink this removes the link and not the device it points to. It also leaves just one
    // of the two names, which the count of 1 at the end of the loop relies on.
    std::filesystem::remove(c.at);
    if (c.why.empty()) {
      EXPECT_TRUE(saved.result) << saved.said;
      EXPECT_EQ(dir.read(risk), csv.risk.contents());
      // What went into the pipe can only be checked from the reader's side. For /dev/null there is
      // nothing to compare.
      if (reader) EXPECT_EQ(reader->taken(), csv.exposure.contents());
      continue;
    }
    EXPECT_FALSE(saved.result);
    EXPECT_EQ(saved.said, c.why + " Neither file was changed.");
    // Just one of these two checks runs in each failing case: the one for the name where the
    // ordinary file still stands.
    if (c.at != risk) EXPECT_EQ(dir.read(risk), "earlier risk summary");
    if (c.at != exposure) EXPECT_EQ(dir.read(exposure), "earlier exposure summary");
    EXPECT_EQ(plat::testing::namesHolding(dir.path(), "SUM").size(), 1u) << "nothing beside them";
  }
}

// The lines after the header block of a file: label/title, percentiles, rule, periods.
std::vector<std::string> TableLines(const std::string& text) {
  // Skips to the population line, then to the first empty line after it, and returns what follows.
  // With the population line at index 2 and the empty line at 5, the result starts at 6. If either
  // is not found, i reaches the end and the min keeps the range valid, giving an empty result.
  const std::vector<std::string> lines = Lines(text);
  std::size_t i = 0;
  while (i < lines.size() && lines[i].rfind("Population parameters: ", 0) != 0) ++i;
  while (i < lines.size() && !lines[i].empty()) ++i;
  return std::vector<std::string>(lines.begin() + static_cast<long>(std::min(i + 1, lines.size())), lines.end());
}

// Drives WriteCsvPeriodLines directly, without the summary tables, so a test can set the outputs
// by hand. Settings have to be changed before period(), and each call adds a period to the same
// csv.
struct Series {
  ReportPeriod p;
  tolv10::CsvFiles csv;
  tolv10::SliceSelection slices;
  tolv10::DistributionOutputs outputs;
  Series() {
    csv.CsvPeriodCount = 1;
    p.ctx.run.AnalysisType = 3;
    slices.SliceTitles[0] = {"T0", "T1", "T2", "T3", "Diet", "Water", "Both"};
    slices.SliceTitles[2][4] = "Oral";
  }
  void period(int start) {
    plat::FixedClock clock(tolv10::testing::kReportClock);
    p.ctx.CurrentPeriodStart = start;
    int lineCount = 0;
    // A copy is passed, so p.extra keeps its values from one period to the next.
    tolv10::ExtraPercentiles extra = p.extra;
    tolv10::WriteCsvPeriodLines(csv, p.ctx, lineCount, p.percentiles, extra, p.population, slices, outputs);
  }
};

// The line begins with the expected text.
void ExpectStart(const std::string& line, const std::string& expected) {
  // A line shorter than expected yields a shorter substring and fails the comparison; it does not
  // throw.
  EXPECT_EQ(line.substr(0, expected.size()), expected);
}

// Places each text at its column, counted from 1. For {1, " Day,"} and {8, "Water"} the first
// takes 5 characters, 2 spaces fill up to 7, and "Water" starts at column 8. Cells must come in
// ascending order: a column already passed gets no padding and its text is simply appended.
std::string Cols(std::vector<std::pair<int, std::string>> cells) {
  std::string s;
  for (const auto& [column, text] : cells) {
    if (static_cast<int>(s.size()) < column - 1) s += std::string(static_cast<std::size_t>(column - 1) - s.size(), ' ');
    s += text;
  }
  return s;
}

TEST(CsvSummaries, PeriodLabelsAndNumbers) {
  // Types 3, 5 and 6 print the start they are given, while type 7, given 1 with a first period of
  // 3, prints 15. Only type 3 has no average line.
  const struct {
    int type, first, start;
    std::string label, number, average;
  } cases[] = {
      {3, 0, 45, " Day,", " 45 ,", ""},
      {7, 3, 1, " Day,", " 15 ,", "Average daily exposure (MOE) over 1 week(s) starting:"},
      {5, 1, 4, "Week,", " 4 ,", "Average daily exposure (MOE) over 1 week(s) starting:"},
      {6, 1, 9, "Week,", " 9 ,", "Average daily exposure (MOE) over 1 week(s) starting:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Series s;
    s.p.ctx.run.AnalysisType = c.type;
    s.p.ctx.run.PeriodFirst = c.first;
    s.period(c.start);
    const auto lines = TableLines(s.csv.exposure.contents());
    // The average line, where there is one, pushes the table down by one. The first period's row
    // is then three below the label: label, percentiles, rule, period.
    std::size_t i = 0;
    if (!c.average.empty()) {
      EXPECT_EQ(lines[i], c.average);
      ++i;
    }
    ExpectStart(lines[i], c.label);
    ExpectStart(lines[i + 3], c.number);
    EXPECT_EQ(s.csv.CsvPeriodCount, 2);
  }
}

// Residential groups: the total kind under the applicator rule where its 99.9th percentile
// is not 0, the occupant otherwise; one route in the total leaves category 0 untitled.
TEST(CsvSummaries, ResidentialGroupsByTheApplicatorRule) {
  // For the custom range (7) the upper age decides: 30 brings the rule in, 18 does not.
  const struct {
    const char* what;
    int ageGroup, upperAge;
    bool rule;
  } cases[] = {{"adults 20-49", 6, 49, true}, {"teens", 5, 19, false}, {"custom range above", 7, 30, true},
               {"custom range at the age", 7, 18, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Series s;
    s.p.ctx.run.AgeGroup = c.ageGroup;
    s.p.ctx.PopulationUpperAge = c.upperAge;
    s.p.ctx.run.IncludeDietary = "N";
    s.slices.SliceTitles[0][0] = "";
    // Kinds 0 and 2 get different values, so a printed cell shows which kind was chosen: its first
    // cell is 0.001 for kind 0 and 0.002 for kind 2. All ten cells of kind 2 are above 0, which
    // the applicator rule needs to choose it.
    for (int m = 1; m <= 10; ++m) {
      s.outputs.ExtraExposure[0][1][static_cast<std::size_t>(m)] = 0.001f * static_cast<float>(m);
      s.outputs.ExtraExposure[2][1][static_cast<std::size_t>(m)] = 0.002f * static_cast<float>(m);
      s.outputs.ExtraRisk[0][1][static_cast<std::size_t>(m)] = -1;
      s.outputs.ExtraRisk[2][1][static_cast<std::size_t>(m)] = -1;
    }
    s.period(1);
    const auto lines = TableLines(s.csv.exposure.contents());
    const std::string app = c.rule ? " (Occ. + App.)" : "";
    // Nine commas after a title let it head ten cells, one for each m filled above.
    EXPECT_EQ(lines[0], Cols({{1, " Day,"},
                              {8, ",Total exposure not calculated because routes are not combined" + app + ",,,,,,,,,"},
                              {133, ",T1" + app + ",,,,,,,,,"},
                              {258, ",T2" + app + ",,,,,,,,,"},
                              {383, ",T3" + app + ",,,,,,,,,"}}));
    // Category 1's first cells: its 10th percentile; category 0 has none.
    ExpectStart(lines[3], Cols({{1, " 1 ,"}, {8, "  0.000000,"}}));
    // Offset 132 counts from 0 and is column 133, where T1 stands in the title line.
    EXPECT_EQ(lines[3].substr(132, 11), c.rule ? "  0.002000," : "  0.001000,");
    const auto risk = TableLines(s.csv.risk.contents());
    // The two kinds also space their "n/a" differently, so the risk file shows the choice even
    // though both risks are -1.
    const std::string na = c.rule ? "  n/a," : "  n/a  ,";
    EXPECT_EQ(risk[3].substr(132, na.size()), na);
  }
}

// Non-residential runs: their groups and columns.
TEST(CsvSummaries, GroupsOfNonResidentialRuns) {
  const struct {
    const char* what;
    const char* dietary;
    int water;
    std::string titles;
  } cases[] = {
      {"dietary only", "Y", 0, Cols({{1, " Day,"}, {8, "Diet,,,,,,,,,"}})},
      {"dietary and water", "Y", 1, Cols({{1, " Day,"}, {8, "Diet,,,,,,,,,"}, {133, ",Water"}})},
      {"water only", "N", 1, Cols({{1, " Day,"}, {8, "Water"}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Series s;
    s.p.ctx.run.IncludeResidential = "N";
    s.p.ctx.run.IncludeDietary = c.dietary;
    s.p.ctx.run.IncludePrzmExams = c.water;
    s.period(2);
    const auto lines = TableLines(s.csv.exposure.contents());
    // The whole line is compared here, so an extra group or trailing commas after the last title
    // would fail. The lines below are checked only at their start.
    EXPECT_EQ(lines[0], c.titles);
    ExpectStart(lines[1], Cols({{1, "  #,"}, {8, " 10 ,"}, {20, " 30 ,"}}));
    ExpectStart(lines[2], Cols({{1, "-----,"}, {7, "----------,"}, {19, "----------,"}}));
    ExpectStart(lines[3], Cols({{1, " 2 ,"}, {7, "  0.000000,"}, {19, "  0.000000,"}}));
  }
}

TEST(CsvSummaries, RiskCells) {
  Series s;
  s.p.ctx.run.IncludeResidential = "N";
  // Index 0 is a filler, since cells are counted from 1. Values up to 10 keep one decimal and
  // larger ones none. Exact halves go up: 10.5 prints as 11 and 0.25 as 0.3, where rounding to
  // even would give 10 and 0.2. -1 stands for "n/a", and 1234567 is printed in full.
  const float risks[] = {0, 10, 10.5f, 0.25f, -1, 1234567, 3, 3, 3, 3, 3};
  for (int m = 1; m <= 10; ++m) s.outputs.ExtraRisk[0][4][static_cast<std::size_t>(m)] = risks[m];
  s.period(1);
  const auto lines = TableLines(s.csv.risk.contents());
  ExpectStart(lines[3], Cols({{1, " 1 ,"},
                                          {7, "      10.0,"},
                                          {19, "        11,"},
                                          {31, "       0.3,"},
                                          {43, "  n/a  ,"},
                                          {55, "   1234567,"},
                                          {67, "       3.0,"}}));
}

TEST(CsvSummaries, RiskFileUnderRfdAndNothingWithoutAFileName) {
  Series s;
  s.p.ctx.run.RiskBasis = "R";
  s.p.ctx.run.AnalysisType = 5;
  s.period(1);
  const auto lines = Lines(s.csv.risk.contents());
  // Guards the fixed index below.
  ASSERT_GE(lines.size(), 3u);
  // The two headers share the report's line count: only the first starts with an empty line.
  EXPECT_EQ(lines[1], "TOLVANE-VEZE %RfD Report File for REPORT TEST");
  EXPECT_EQ(TableLines(s.csv.risk.contents())[0], "Average daily exposure (%RfD) over 1 week(s) starting:");
  EXPECT_EQ(Lines(s.csv.exposure.contents())[2], "TOLVANE-VEZE CSV Summary for REPORT TEST");

  Series none;
  // The count is the switch: at 0 the call leaves both files empty and does not start counting.
  none.csv.CsvPeriodCount = 0;
  none.period(1);
  EXPECT_EQ(none.csv.exposure.contents(), "");
  EXPECT_EQ(none.csv.risk.contents(), "");
  EXPECT_EQ(none.csv.CsvPeriodCount, 0);
}

}  // namespace
