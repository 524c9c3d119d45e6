// The plot file: its populations, means, percentile lines and histogram rows.
#include <gtest/gtest.h>

#include "peakrun40/core/report_writers.h"
#include "peakrun40/tests/report_test_support.h"
#include "platform/core/clock.h"
#include "testing/file_size_limit.h"

namespace peakrun40 {
namespace {

using namespace testing;

// Each test installs this reading through a FixedClock before it writes, so text taken from the
// clock cannot vary between runs.
const plat::ClockReading kClock{2024, 5, 17, 14, 3, 9, 0};

// Two populations: A with 1234 weighted user-days in the bin from 25 to 26 (40 percent of
// the user weight and 80 percent of all person-day weight at or below 26) and 100 in the
// bin from 29 to 30, non-users holding 10 percent; B without any person-days.
class PlotRig {
 public:
  TempFolder dir;
  // The constructor's own initializer replaces this default, so the rig always gets the requested
  // run kind.
  ReportRig r{2};

  // Run kind 0 gets a filled histogram for slot 1. Run kind 1 leaves the bins and exceedance
  // tables for the test to fill.
  explicit PlotRig(int runKind = 0) : r(2, runKind) {
    r.state.ProgramFolder = dir.path();
    AcuteReportTables& t = r.run.Report;
    // Three entries because populations count from 1: slot 0 is unused, slot 1 is A and slot 2 is
    // B. B stays at zero in all the tables.
    t.TopBin.assign(3, 0);
    // The tables are flat: bin k of slot s is at s * kBins + k, and percentile level j of slot s
    // is at s * 17 + j.
    t.UserExceedance.assign(3 * ExposureBins::kBins, 0.0);
    t.CapitaExceedance.assign(3 * ExposureBins::kBins, 0.0);
    t.UserPercentiles.assign(3 * 17, 0.0);
    t.CapitaPercentiles.assign(3 * 17, 0.0);
    // Each level gets a different value, so a row printed under the wrong label shows up in the
    // comparison.
    for (int j = 1; j <= 16; ++j) t.UserPercentiles[17 + j] = j;
    PopulationTotals& totals = r.run.Totals;
    totals.WeightAll[1] = 2000;
    totals.CountAll[1] = 20;
    // The sum of the two bin weights set below, 1234 + 100.
    totals.WeightUsers[1] = 1334;
    totals.CountUsers[1] = 5;
    totals.UserMean[1] = 25.5f;
    if (runKind == 1) return;
    r.acuteBounds(1, 100.0f);  // bin k ends at k
    r.run.Bins.weight(1, 26) = 1234;
    r.run.Bins.weight(1, 30) = 100;
    t.TopBin[1] = 30;
    // Exceedance is the percentage above the upper bound of bin k, and the plot prints 100 minus
    // it: 100 - 60 = 40 per user and 100 - 20 = 80 per capita at bin 26. These figures are set by
    // hand, not computed from the bin weights.
    for (int k = 0; k <= 30; ++k) {
      t.UserExceedance[ExposureBins::kBins + k] = k < 26 ? 100 : (k < 30 ? 60 : 0);
      t.CapitaExceedance[ExposureBins::kBins + k] = k < 26 ? 90 : (k < 30 ? 20 : 0);
    }
  }

  // Runs the step and returns the lines of the working file, whose name depends on the run kind.
  // The step must return Ok even when the copy under the user's name fails.
  std::vector<std::string> write() {
    EXPECT_EQ(WriteAcutePlotFileStep(r.run), StepStatus::Ok);
    return ReportRig::lines(dir.read(r.run.Settings.RunKind == 1 ? "DWPlot.tmp" : "plot.tmp"));
  }
};

// Returns the index of the line after the first rule of 79 equals signs. Without such a rule it
// returns lines.size(), so a range taken from there to the end is empty.
size_t afterHeader(const std::vector<std::string>& lines) {
  const auto it = std::find(lines.begin(), lines.end(), std::string(79, '='));
  return it == lines.end() ? lines.size() : static_cast<size_t>(it - lines.begin()) + 1;
}

TEST(ReportPlotFile, PopulationsMeansPercentilesAndBins) {
  plat::FixedClock clock(kClock);
  PlotRig p;
  const auto lines = p.write();
  ASSERT_NE(std::find(lines.begin(), lines.end(),
                      "DREV-VEZE ACUTE PLOT FILE for TESTAFEN                   NHANES 2005-2010"),
            lines.end());
  std::vector<std::string> expected = {"",
                                       "Number of populations included in this file: 2 ",
                                       "Populations:",
                                       "",
                                       "   1 = Population A",
                                       "   2 = Population B",
                                       "",
                                       "Populations:,        1,           2,    ",
                                       "User Means,   25.500000,    0.000000,",
                                       "Pctl(Users)"};
  // Entry 0 is a filler, so that labels and percentile tables share the index j from 1 to 16.
  const char* labels[] = {"",       " 10.00", " 20.00", " 30.00", " 40.00", " 50.00", " 60.00", " 70.00", " 80.00",
                          " 90.00", " 95.00", " 97.50", " 99.00", " 99.50", " 99.75", " 99.90", "100.00"};
  for (int j = 1; j <= 16; ++j) {
    // Pads to twelve characters: four spaces before "9.000000", three before "10.000000".
    std::string value = (j < 10 ? "    " : "   ") + std::to_string(j) + ".000000";
    expected.push_back(std::string("   ") + labels[j] + ", " + value + ",    0.000000,");
  }
  // Of bins 0 to 30 only three give rows: bin 0, which is printed even with no weight, and the two
  // bins that hold weight. B has top bin 0 and zero exceedance, so its single row reads 100
  // percent.
  const std::vector<std::string> populations = {
      "",
      "Population A",
      "Total person days (weighted & unweighted) =,         2000,           20",
      "Total user days   (weighted & unweighted) =,         1334,            5",
      "Bin Totals:",
      "    Users  ,   ---------Exposure Bin--------,  Cumulative Percentiles",
      "   (Wghtd) ,   Low Bound,       High bound  ,  Per User,  Per Capita ",
      "           0,     0.0       ,     0.00000000,     0.000,    10.000",
      "        1234,    25.00000000,    26.00000000,    40.000,    80.000",
      "         100,    29.00000000,    30.00000000,   100.000,   100.000",
      "",
      "Population B",
      "Total person days (weighted & unweighted) =,            0,            0",
      "Total user days   (weighted & unweighted) =,            0,            0",
      "Bin Totals:",
      "    Users  ,   ---------Exposure Bin--------,  Cumulative Percentiles",
      "   (Wghtd) ,   Low Bound,       High bound  ,  Per User,  Per Capita ",
      "           0,     0.0       ,     0.00000000,   100.000,   100.000",
      ""};
  expected.insert(expected.end(), populations.begin(), populations.end());
  // Compares everything up to the end of the file, so an extra or missing line fails too.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(afterHeader(lines)), lines.end()), expected);
  // Ten lines up to "Pctl(Users)", sixteen percentile rows, then index 9 of the population lines:
  // the row for the bin from 29 to 30.
  EXPECT_EQ(lines[afterHeader(lines) + 10 + 16 + 9].size(), 66u);  // the row of the example
}

TEST(ReportPlotFile, PadLineIterationsAndDwlocRows) {
  plat::FixedClock clock(kClock);
  {
    SCOPED_TRACE("aPADs, with the aRfD for a population without one; Monte Carlo totals");
    PlotRig p;
    p.r.run.Settings.PadOn = 1;
    // Only B gets a value of its own; the line for A must then show 0.010000.
    p.r.run.Settings.PopulationPAD[2] = 0.003f;
    // Totals are divided by the iterations: 2000 / 20 = 100 weighted and 20 / 20 = 1 unweighted
    // person-days.
    p.r.run.Settings.PassIterations = 20;
    const auto lines = p.write();
    const size_t at = afterHeader(lines);
    // The PAD line takes the place right after the means and moves the percentile heading from
    // index 9 to 10.
    EXPECT_EQ(lines[at + 9], "PAD:  ,     0.010000,    0.003000,");
    EXPECT_EQ(lines[at + 10], "Pctl(Users)");
    const auto a = std::find(lines.begin(), lines.end(), "Population A");
    ASSERT_NE(a, lines.end());
    EXPECT_EQ(a[1], "Total person days (weighted & unweighted) =,          100,            1");
    EXPECT_EQ(a[3], "Bin totals based on 20 iterations.");
  }
  {
    SCOPED_TRACE("DWLOC: no user-day line, no row for bin 0, bounds from high to low");
    PlotRig p(1);
    AcuteReportTables& t = p.r.run.Report;
    // The top bin lies far above the only filled bins, so the empty ones in between must be
    // skipped.
    t.TopBin[1] = 1476;
    p.r.run.Bins.bound(1, 0) = 1000;
    // Bounds fall as the bin number rises: bin 50 runs from the bound of bin 49, 559, down to its
    // own, 550.
    p.r.run.Bins.bound(1, 49) = 559;
    p.r.run.Bins.bound(1, 50) = 550;
    // Weight in bin 0 must not produce a row in this run kind.
    p.r.run.Bins.weight(1, 0) = 5;
    p.r.run.Bins.weight(1, 50) = 10;
    // Printed as it stands, 30.000, where the other run kind would print 100 minus it.
    t.UserExceedance[ExposureBins::kBins + 50] = 30;
    const auto lines = p.write();
    EXPECT_EQ(lines[afterHeader(lines) + 9], "Pctl");
    const auto a = std::find(lines.begin(), lines.end(), "Population A");
    ASSERT_NE(a, lines.end());
    const std::vector<std::string> block = {"Population A",
                                            "Total person days (weighted & unweighted) =,         2000,           20",
                                            "Bin Totals:",
                                            "    Users  ,   ---------Exposure Bin--------,  Cumulative Percentiles",
                                            "   (Wghtd) ,   High bound,      Low bound   ,      (Per Capita)",
                                            "          10,   559.00000000,   550.00000000,         30.000",
                                            ""};
    EXPECT_EQ(std::vector<std::string>(a, a + 7), block);
    // The last line is blank, so the column heading just before it shows that no row follows for
    // B.
    EXPECT_EQ(lines[lines.size() - 2], "   (Wghtd) ,   High bound,      Low bound   ,      (Per Capita)");  // B: no rows
  }
}

TEST(ReportPlotFile, CopyUnderTheUsersName) {
  plat::FixedClock clock(kClock);
  PlotRig p;
  p.r.run.Settings.AcutePlotFile = p.dir.file("run.plt");
  p.write();
  EXPECT_TRUE(p.r.run.PlotFileSaved);
  EXPECT_EQ(p.dir.read("run.plt"), p.dir.read("plot.tmp"));
  // A copy that fails says so and names the file that keeps the plot.
  p.r.run.PlotFileSaved = false;
  p.r.run.Settings.AcutePlotFile = p.dir.file("missing/run.plt");
  p.write();
  EXPECT_FALSE(p.r.run.PlotFileSaved);
  ASSERT_NE(p.r.ui.lastMessage(), nullptr);
  EXPECT_EQ(p.r.ui.lastMessage()->text,
            "The plot file could not be saved as " + p.dir.file("missing/run.plt") +
                ". It stays in the file plot.tmp.\r\nThe folder " + p.dir.file("missing") + " does not exist.");
  EXPECT_EQ(p.r.ui.lastMessage()->title, "DREV-VEZE Acute Module");
}

// A plot file that cannot be written (a disk that fills up) says why, and the plot of an
// earlier run goes with it: Show Last Plot never takes the earlier plot for this run's, and
// no copy under the user's name is made.
TEST(ReportPlotFile, APlotThatCannotBeWrittenLeavesNoEarlierPlot) {
  plat::FixedClock clock(kClock);
  for (const int runKind : {0, 1}) {
    SCOPED_TRACE(runKind);
    PlotRig p(runKind);
    const std::string name = runKind == 1 ? "DWPlot.tmp" : "plot.tmp";
    p.dir.write(name, "the plot of an earlier run");
    p.dir.write("run.plt", "the user's plot of an earlier run");
    (runKind == 1 ? p.r.run.Settings.DwlocPlotFile : p.r.run.Settings.AcutePlotFile) = p.dir.file("run.plt");
    {
      // The limit lasts only for this block, so the checks below run without it.
      plat::testing::FileSizeLimit full(100);
      // Calls the step directly because write() would go on to read a plot file that must no
      // longer exist.
      EXPECT_EQ(WriteAcutePlotFileStep(p.r.run), StepStatus::Ok);
    }
    EXPECT_FALSE(p.dir.exists(name));
    EXPECT_FALSE(p.r.run.PlotFileSaved);
    EXPECT_EQ(p.dir.read("run.plt"), "the user's plot of an earlier run");
    // Exactly one message: the failed write is reported, and no second one about the copy follows.
    ASSERT_EQ(p.r.ui.messages().size(), 1u);
    EXPECT_EQ(p.r.ui.messages()[0].text, "The plot file could not be written to the file " + name +
                                             ".\r\nThe file is larger than the system lets a file grow.");
  }
}

}  // namespace
}  // namespace peakrun40
