// Whole runs on a generated survey, their reports and plot files against golden files.
#include <gtest/gtest.h>

#include "peakrun40/tests/report_test_support.h"
#include "platform/core/clock.h"
#include "platform/core/textio.h"

namespace peakrun40 {
namespace {

using namespace testing;

const plat::ClockReading kClock{2024, 5, 17, 14, 3, 9, 0};

RunSpec::Custom customPopulation(const std::string& name, std::array<std::vector<int>, 7> options, float pad = 0) {
  RunSpec::Custom c;
  c.name = name;
  c.options = std::move(options);
  c.pad = pad;
  return c;
}

// Boys of 6 to 12 years, and a population without members (no sex chosen).
std::vector<RunSpec::Custom> boysAndNobody() {
  return {customPopulation("Boys 6-12", {std::vector<int>{}, {1}, {1}, {1}, {1, 0, 0, 0, 0}, {1}, {0, 0, 6, 0, 12}}),
          customPopulation("Nobody", {std::vector<int>{}, {1}, {1}, {1}, {0, 0, 0, 0, 0}, {1}, {1}})};
}

// A plain acute run with both distributions, NOEL and aRfD, a header and a page per
// population with page numbers and form feeds, ascending percentiles; report and plot
// file saved under the user's names.
TEST(ReportGolden, PlainAcuteRunWithPagesPerPopulation) {
  plat::FixedClock clock(kClock);
  GeneratedSurvey g(2, 160, 31);
  ASSERT_TRUE(g.ok);
  g.setup(70, "A", "Y");
  RunSpec spec;
  spec.factor2 = true;
  spec.arfd = 0.01f;
  spec.noel = 1.0f;
  spec.selected = {1, 2, 24};
  spec.customs = boysAndNobody();
  spec.residues = g.residues(false);
  spec.comment = "Plain run of the report tests";
  spec.saveReport = true;
  spec.savePlot = true;
  g.f.state.SpecHeaderAll = 1;
  g.f.writeRun(spec);
  ASSERT_EQ(g.f.run(), 0) << g.f.ui.lastMessage()->text;
  const std::string report = g.f.dir.read("acute.tmp");
  ExpectGolden(report, "report_plain_acute.txt");
  ExpectGolden(g.f.dir.read("plot.tmp"), "report_plain_acute_plot.txt");
  EXPECT_EQ(g.f.dir.read("saved.ac10"), report);
  EXPECT_EQ(g.f.dir.read("saved.plt"), g.f.dir.read("plot.tmp"));
  EXPECT_EQ(g.f.ui.lastMessage()->text, "Analysis Completed. Click on 'Last Acute Rpt' to display analysis.\r\n"
                                        "Report saved as file " +
                                            g.f.dir.file("saved.ac10") + "\r\nAcute Plot file saved as " +
                                            g.f.dir.file("saved.plt") + "\r\n");
}

// A residue file saved with a byte order mark gives the same report: the mark is not part
// of the chemical's name.
TEST(ReportGolden, AResidueFileSavedWithAByteOrderMarkGivesTheSameReport) {
  plat::FixedClock clock(kClock);
  GeneratedSurvey g(2, 120, 31);
  ASSERT_TRUE(g.ok);
  g.setup(70, "A", "Y");
  RunSpec spec;
  spec.arfd = 0.01f;
  spec.noel = 1.0f;
  spec.selected = {1};
  spec.residues = g.residues(false);
  std::string reports[2];
  for (int marked = 0; marked < 2; ++marked) {
    g.f.writeRun(spec);
    if (marked) g.f.dir.write(g.f.residueName, std::string(plat::kByteOrderMark) + g.f.dir.read(g.f.residueName));
    ASSERT_EQ(g.f.run(), 0) << g.f.ui.lastMessage()->text;
    reports[marked] = g.f.dir.read("acute.tmp");
  }
  EXPECT_NE(reports[0].find("Analysis for TESTAFEN "), std::string::npos);
  EXPECT_EQ(reports[0].find(plat::kByteOrderMark), std::string::npos);
  EXPECT_EQ(reports[1], reports[0]);
}

// A Monte Carlo run with population-adjusted doses (one population without one), the
// user distribution only, one header for all populations and descending percentiles.
TEST(ReportGolden, MonteCarloRunWithOneHeader) {
  plat::FixedClock clock(kClock);
  GeneratedSurvey g(2, 120, 32);
  ASSERT_TRUE(g.ok);
  g.setup(60, "d", "Y");
  RunSpec spec;
  spec.monteCarlo = true;
  spec.iterations = 20;
  spec.seed = 1234;
  spec.arfd = 0.02f;
  spec.noel = 2.0f;
  spec.pad = true;
  spec.pads.assign(24, 0.0f);
  spec.pads[1] = 0.005f;  // population 2
  spec.selected = {1, 2};
  spec.rdl = {{1, 5, 0.5f, 0.3f, 0}, {2, 1, 0.0f, 1.0f, 0}};
  spec.residues = g.residues(true);
  spec.customs = {boysAndNobody()[0]};
  spec.customs[0].pad = 0.004f;
  AcuteRunState& st = g.f.state;
  st.SpecHeaderAll = 0;
  st.SpecPerCapita = 0;
  st.HoldResidueConstant = 1;
  st.SpecSumPerc = {0, 2, 5};
  g.f.writeRun(spec);
  ASSERT_EQ(g.f.run(), 0) << g.f.ui.lastMessage()->text;
  const std::string report = g.f.dir.read("acute.tmp");
  ExpectGolden(report, "report_monte_carlo_acute.txt");
  // The percentile headings name the dose in use: the aRfD for the population without an
  // aPAD, the aPAD for the others.
  const std::string heading = "    in mg/kg body-wt/day with Margin of Exposure (MOE) and Percent of ";
  EXPECT_NE(report.find(heading + "aRfD\r\n"), std::string::npos);
  EXPECT_NE(report.find(heading + "aPAD\r\n"), std::string::npos);
}

// A DWLOC run on the household survey with a custom population by season and region,
// pages without page breaks, and its plot file.
TEST(ReportGolden, DwlocRunOnHouseholdSurvey) {
  plat::FixedClock clock(kClock);
  GeneratedSurvey g(0, 150, 33);
  ASSERT_TRUE(g.ok);
  g.setup(70, "A", "N");
  RunSpec spec;
  spec.runKind = 1;
  spec.arfd = 0.05f;
  spec.noel = 5.0f;
  spec.selected = {1, 33};
  spec.residues = g.residues(false);
  spec.customs = {customPopulation("Women in spring and summer",
                                   {std::vector<int>{}, {0, 1, 1, 0, 0}, {0, 1, 0, 1, 0}, {1}, {0, 1, 0, 0, 0}, {1},
                                    {0, 0, 20, 0, 60}})};
  spec.savePlot = true;
  g.f.state.SpecHeaderAll = 1;
  g.f.writeRun(spec);
  ASSERT_EQ(g.f.run(), 0) << g.f.ui.lastMessage()->text;
  ExpectGolden(g.f.dir.read("dwloc.tmp"), "report_dwloc.txt");
  ExpectGolden(g.f.dir.read("DWPlot.tmp"), "report_dwloc_plot.txt");
  EXPECT_EQ(g.f.dir.read("saved.plt"), g.f.dir.read("DWPlot.tmp"));
}

}  // namespace
}  // namespace peakrun40
