// The report writers in whole runs: copies under the user's names, page lengths, and the
// reported percentiles against an exact weighted percentile of the same person-days.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "peakrun40/core/engine_steps.h"
#include "peakrun40/core/report_writers.h"
#include "peakrun40/tests/report_test_support.h"
#include "platform/core/clock.h"

namespace peakrun40 {
namespace {

using namespace testing;

const plat::ClockReading kClock{2024, 5, 17, 14, 3, 9, 0};

RunSpec plainSpec(const GeneratedSurvey& g) {
  RunSpec spec;
  spec.selected = {1, 2, 24};
  spec.residues = g.residues(false);
  return spec;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Runs spec with the report and the plot file to be saved in a folder that does not exist;
// returns the messages of the run.
std::vector<plat::UiCall> runWithUnwritableNames(GeneratedSurvey& g, const RunSpec& spec, const std::string& report,
                                                 const std::string& plot) {
  g.f.ui.clearCalls();
  g.f.writeRun(spec);
  const std::string pass = g.f.dir.read("drevpass.tmp");
  g.f.dir.write("drevpass.tmp",
                replaced(replaced(pass, g.f.dir.file("saved.ac10"), report), g.f.dir.file("saved.plt"), plot));
  EXPECT_EQ(g.f.run(), 0);
  return g.f.ui.messages();
}

TEST(ReportRun, FailedCopiesSaySoAndAreNotReportedAsSaved) {
  plat::FixedClock clock(kClock);
  GeneratedSurvey g(2, 60, 41);
  ASSERT_TRUE(g.ok);
  RunSpec spec = plainSpec(g);
  spec.saveReport = true;
  spec.savePlot = true;
  const std::string report = g.f.dir.file("no such folder/run.ac10"), plot = g.f.dir.file("no such folder/run.plt");
  const std::string why = "\r\nThe folder " + g.f.dir.file("no such folder") + " does not exist.";
  const auto messages = runWithUnwritableNames(g, spec, report, plot);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].text, "The plot file could not be saved as " + plot + ". It stays in the file plot.tmp." + why);
  EXPECT_EQ(messages[1].text, "The report could not be saved as " + report + ". It stays in the file acute.tmp." + why);
  EXPECT_EQ(messages[2].text, "Analysis Completed. Click on 'Last Acute Rpt' to display analysis.\r\n");
  EXPECT_TRUE(g.f.dir.exists("acute.tmp"));
  EXPECT_TRUE(g.f.dir.exists("plot.tmp"));

  // The DWLOC run likewise.
  spec.runKind = 1;
  const auto dwloc = runWithUnwritableNames(g, spec, report, plot);
  ASSERT_EQ(dwloc.size(), 3u);
  EXPECT_EQ(dwloc[0].text, "The plot file could not be saved as " + plot + ". It stays in the file DWPlot.tmp." + why);
  EXPECT_EQ(dwloc[1].text, "The report could not be saved as " + report + ". It stays in the file dwloc.tmp." + why);
  EXPECT_EQ(dwloc[2].text, "Analysis Completed. Click on 'Last DWLOC Rt' to display analysis.\r\n");
}

// With a header per population every page of the body has the same length, the page of a
// population without exposure too.
TEST(ReportRun, PagesOfTheBodyHaveOneLength) {
  plat::FixedClock clock(kClock);
  GeneratedSurvey g(2, 60, 42);
  ASSERT_TRUE(g.ok);
  g.setup(66, "A", "Y");
  RunSpec spec = plainSpec(g);
  spec.customs.resize(1);
  spec.customs[0].name = "Nobody";
  spec.customs[0].options = {std::vector<int>{}, {1}, {1}, {1}, {}, {1}, {1}};
  g.f.writeRun(spec);
  ASSERT_EQ(g.f.run(), 0);
  std::vector<size_t> pages{0};
  for (const std::string& line : ReportRig::lines(g.f.dir.read("acute.tmp"))) {
    if (line == "\f")
      pages.push_back(0);
    else
      ++pages.back();
  }
  // Two summary pages, then the body: its first page opens with one more blank line; the
  // page of the population without exposure (the last) is as long as the others.
  ASSERT_EQ(pages.size(), 2u + 4u);
  EXPECT_EQ(pages[2], pages[3] + 1);
  EXPECT_EQ(pages[3], pages[4]);
  EXPECT_EQ(pages[4], pages[5]);
  EXPECT_EQ(pages[3], 66u - 2u);  // 66 lines a page: the fill, the page number and the form feed
}

// Records every person-day iteration of the computing pass with its weight, whether it
// is a user-day, and the populations of the person.
class ExposureRecorder : public AcuteCecSteps {
 public:
  struct Day {
    float exposure;
    double weight;
    bool user;
    std::vector<int16_t> populations;
  };
  std::vector<Day> days;
  StepStatus AfterSizingPass(AcuteEngineRun&) override { return StepStatus::Ok; }
  void WriteCecFileHeader(AcuteEngineRun&) override {}
  void BeginPersonDay(AcuteEngineRun&) override {}
  void FlushCecRecords(AcuteEngineRun&) override {}
  StepStatus BufferCecRecord(AcuteEngineRun& run, int, float exposure) override {
    if (run.CecRecordFlag)
      days.push_back({exposure, static_cast<double>(run.Day.Person->SampleWeight), run.Day.KeptGrams > 0,
                      run.Day.MemberSlots});
    return StepStatus::Ok;
  }
  void EndComputingPass(AcuteEngineRun&) override {}
  StepStatus GenerateCecReport(AcuteEngineRun&) override { return StepStatus::Ok; }
  void RedoLastCec(AcuteEngineRun&, plat::ItemReader&) override {}
};

// The report writers, keeping the bins and tables of the report.
class KeepingReport : public AcuteReportSteps {
 public:
  std::unique_ptr<AcuteReportSteps> writers = MakeAcuteReportSteps();
  ExposureBins bins;
  AcuteReportTables tables;
  StepStatus WritePopulationReports(AcuteEngineRun& run, int mode) override {
    const StepStatus s = writers->WritePopulationReports(run, mode);
    if (mode == 0) {
      bins = run.Bins;
      tables = run.Report;
    }
    return s;
  }
  StepStatus WriteAcutePlotFile(AcuteEngineRun& run) override { return writers->WriteAcutePlotFile(run); }
};

// The smallest value whose cumulative weight reaches the fraction of the total.
double weightedPercentile(std::vector<std::pair<float, double>> values, double fraction) {
  std::sort(values.begin(), values.end());
  double total = 0;
  for (const auto& v : values) total += v.second;
  double sum = 0;
  for (const auto& v : values) {
    sum += v.second;
    if (sum >= fraction * total) return v.first;
  }
  return values.empty() ? 0.0 : values.back().first;
}

void checkPercentilesAgainstExactOnes(bool monteCarlo) {
  plat::FixedClock clock(kClock);
  GeneratedSurvey g(2, 200, 43);
  ASSERT_TRUE(g.ok);
  RunSpec spec = plainSpec(g);
  spec.cec = true;  // the CEC seam hands over every person-day of the computing pass
  if (monteCarlo) {
    spec.monteCarlo = true;
    spec.iterations = 8;
    spec.rdl = {{1, 5, 0.5f, 0.3f, 0}, {2, 1, 0.0f, 1.0f, 0}};
    spec.residues = g.residues(true);
  }
  g.f.writeRun(spec);
  ExposureRecorder recorder;
  KeepingReport report;
  ASSERT_EQ(g.f.run({nullptr, &report, &recorder}), 0) << g.f.ui.lastMessage()->text;
  ASSERT_FALSE(recorder.days.empty());

  const std::array<float, 17> levels = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 5, 2.5f, 1, 0.5f, 0.25f, 0.1f, 0};
  constexpr int kBins = ExposureBins::kBins;
  for (int p = 1; p <= 3; ++p) {
    SCOPED_TRACE("population slot " + std::to_string(p));
    std::vector<std::pair<float, double>> users, capita;
    for (const auto& d : recorder.days) {
      if (std::find(d.populations.begin(), d.populations.end(), p) == d.populations.end()) continue;
      capita.push_back({d.user ? d.exposure : 0.0f, d.weight});
      if (d.user) users.push_back({d.exposure, d.weight});
    }
    ASSERT_FALSE(users.empty());
    const float m = report.bins.CalibrationMean[p];
    const float* bounds = report.bins.BinUpperBound.data() + static_cast<size_t>(p) * kBins;
    for (int j = 1; j <= 15; ++j) {
      for (const bool perCapita : {false, true}) {
        SCOPED_TRACE(std::string(perCapita ? "per capita" : "per user") + " level " + std::to_string(j));
        const double exact = weightedPercentile(perCapita ? capita : users, (100.0 - levels[j]) / 100.0);
        const auto& table = perCapita ? report.tables.CapitaPercentiles : report.tables.UserPercentiles;
        const double reported = table[static_cast<size_t>(p) * 17 + j];
        const int k = AcuteBinIndex(static_cast<float>(exact), m);
        const double low = k == 0 ? 0.0 : bounds[k - 1], high = bounds[k];
        const double slack = 1e-6 * high;
        EXPECT_GE(reported, low - slack) << "exact " << exact << " in bin " << k;
        EXPECT_LE(reported, high + slack) << "exact " << exact << " in bin " << k;
      }
    }
  }
}

TEST(ReportRun, PercentilesLieInTheBinOfTheExactWeightedPercentile) {
  SCOPED_TRACE("plain run");
  checkPercentilesAgainstExactOnes(false);
}

TEST(ReportRun, MonteCarloPercentilesLieInTheBinOfTheExactWeightedPercentile) {
  SCOPED_TRACE("Monte Carlo run");
  checkPercentilesAgainstExactOnes(true);
}

}  // namespace
}  // namespace peakrun40
