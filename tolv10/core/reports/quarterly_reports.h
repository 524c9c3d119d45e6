#pragma once
// The exposure report and plot file of analysis type 10: for every quarter and both
// quarterly statistics (the maximum one-day exposure and the average daily exposure) the
// distribution of every reported category over the quarter's users, read from the run's
// work file QuartMax.tmp.
//
// QuartMax.tmp holds nine lines per participant-iteration (a record line, then per quarter
// a maximum line and an average line) and grows to gigabytes in a large run: it is read
// once, in blocks of whole records, into the eight accumulator sets of the quarters and
// statistics, and the report sections, the bin work files BinMax0.tmp ... BinAvg5.tmp and
// the plot file are then written in the order of quarters and statistics.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/textio.h"
#include "platform/core/ui.h"
#include "tolv10/core/reports/distribution_report.h"
#include "tolv10/core/reports/period_results.h"
#include "tolv10/core/reports/report_context.h"
#include "tolv10/core/reports/report_sections.h"

namespace tolv10 {

inline constexpr const char* kQuarterlyWorkFileName = "QuartMax.tmp";
inline constexpr int kQuarterlyRecordLines = 9;  // lines of one participant-iteration
inline constexpr int kQuarterCategories = 6;  // 0 combined, 1 to 3 routes, 4 dietary, 5 water

// The bin scales of the run (settings / 1,000,000) and the residential routes its scenario
// files bring (RouteInRun[1..3] not 0).
struct QuarterlyScales {
  double OralBinScale = 1e-6, DermalBinScale = 1e-6, InhalationBinScale = 1e-6, CombinedBinScale = 1e-6;
  std::array<int, 4> RouteInRun{};
  int BinCount = kRunBinCount;
};

// The accumulators of one quarter and statistic.
struct QuarterlyPass {
  std::array<double, kQuarterCategories> WeightedSum{};         // sum of w v
  std::array<double, kQuarterCategories> WeightedSquares{};     // sum of w v^2
  std::array<float, kQuarterCategories> HighestExposure{};
  std::array<int16_t, kQuarterCategories> BinOverflow{};
  std::vector<int64_t> BinWeights;                              // (category, 0 to N + 1)
  std::array<std::array<int64_t, 101>, 7> MoeHistogram{};       // combined margins (decade, cell)
  double MoeHistogramWeight = 0;

  void reset(int binCount);
  int64_t& bin(int category, int k, int binCount) {
    return BinWeights[static_cast<std::size_t>(category) * static_cast<std::size_t>(binCount + 2) +
                      static_cast<std::size_t>(k)];
  }
};

// Everything the reading of QuartMax.tmp gathers.
struct QuarterlyTotals {
  double PopulationCount = 0, PopulationWeight = 0;
  std::array<double, 5> QuarterUserCount{}, QuarterUserWeight{};  // [1..4]
  std::array<std::array<QuarterlyPass, 3>, 5> passes;               // [quarter 1..4][statistic 1..2]
};

// Adds the values v of one participant-iteration of weight w to a pass: sums, maximum
// and bin of every category when it is a user of the quarter (QuarterUser not 0), and its
// combined margin of exposure under the NOEL basis when QuarterUser is exactly 1.
void AddToQuarterlyPass(QuarterlyPass& pass, const ReportContext& ctx, const QuarterlyScales& scales, double w,
                        int QuarterUser, const std::array<float, 6>& v);

// Adds one participant-iteration of weight w to the totals: the population, the users of
// each quarter and the eight passes, with its values maxima[q][c] and averages[q][c]
// (q = 1..4, already per kg body weight where the run is).
void AddQuarterlyRecord(QuarterlyTotals& totals, const ReportContext& ctx, const QuarterlyScales& scales, double w,
                        const std::array<int, 5>& QuarterUser, const std::array<std::array<float, 6>, 5>& maxima,
                        const std::array<std::array<float, 6>, 5>& averages);

// Reads QuartMax.tmp of folder into totals (sized and cleared first), blockBytes at a
// time.  recordsWritten: the participant-iterations the run wrote into it.  false after
// the message (title "Tolvane Analysis") when the file is missing, damaged, cut short (also
// by whole records: fewer than recordsWritten) or longer than the run wrote, or holds a
// body weight of 0 in a run per kg body weight.
bool ReadQuarterlyWorkFile(QuarterlyTotals& totals, const ReportContext& ctx, const QuarterlyScales& scales,
                           const std::string& folder, long long recordsWritten, plat::Ui& ui,
                           std::size_t blockBytes = 1 << 20);

// The report parts of the four quarters (into report, after its header and population
// block) and the bin work files, then the plot file (into plot) from the work files read
// back.  false after the message when a work file cannot be written or read back.
bool WriteQuarterlySections(plat::PrintWriter& report, plat::PrintWriter& plot, const ReportContext& ctx,
                            int& LineCount, PopulationInputs& population, const QuarterlyTotals& totals,
                            const QuarterlyScales& scales, const std::array<float, kCategories>& NoelByCategory,
                            const std::array<float, kCategories>& RfdByCategory,
                            const std::vector<float>& ReportPercentiles, int PercentileCount,
                            const ExtraPercentiles& extra, const std::string& folder, plat::Ui& ui);

// The whole step: header and population block, the reading (recordsWritten: the records
// the run wrote into QuartMax.tmp), the sections and the plot file.  Returns the status:
// 0, or 1 after its message.
int WriteQuarterlyReports(plat::PrintWriter& report, plat::PrintWriter& plot, const ReportContext& ctx,
                          int& LineCount, PopulationInputs& population,
                          const std::array<float, kCategories>& NoelByCategory,
                          const std::array<float, kCategories>& RfdByCategory,
                          const std::vector<float>& ReportPercentiles, int PercentileCount,
                          const ExtraPercentiles& extra, const QuarterlyScales& scales, const std::string& folder,
                          long long recordsWritten, plat::Ui& ui);

// The plot file from the bin work files of folder.  false after the message when a work
// file is missing or has fewer than four end lines.
bool WriteQuarterlyPlotFile(plat::PrintWriter& plot, const ReportContext& ctx, int& LineCount,
                            PopulationInputs& population, const QuarterlyTotals& totals,
                            const QuarterlyScales& scales, const std::array<bool, kQuarterCategories>& reported,
                            const std::string& folder, plat::Ui& ui);

// Reads one bin work file's text into table[q][k] (q = 1..4, k = 0..N + 1); the number of
// entries read, or -1 when the text is damaged or ends before its fourth end line.
long long ReadQuarterBinFile(const std::string& text, int binCount, std::vector<std::array<int64_t, 5>>& table);

// The work file of statistic t (1 maximum, 2 average) and category c.
std::string QuarterBinFileName(int t, int c);

}  // namespace tolv10
