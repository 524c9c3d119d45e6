/*
 * Builds the quarterly exposure report and its plot file from the work file of per-person
 * quarterly records. The records are read in blocks, checked, divided by body weight if asked, and
 * added to one pass per quarter and statistic (1 maximum day, 2 daily average), which holds sums,
 * bins and a margin histogram. The passes are then printed one by one through a shared
 * PeriodResults, while their bins go to small work files. These are saved and read back to lay the
 * four quarters side by side in the plot file, so the sections must be finished before the plot is
 * written. A failure is shown to the user and ends the job with result 1.
 */
#include "tolv10/core/reports/quarterly_reports.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "common/core/picture.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "tolv10/core/reports/bin_tables.h"
#include "tolv10/core/reports/report_header.h"
#include "tolv10/core/reports/summary_tables.h"

namespace tolv10 {

namespace {

constexpr const char* kMessageTitle = "Tolvane Analysis";
// Closes each quarter's list in a bin file. Being negative, it cannot be mistaken for a bin
// number, which runs from 0 to N + 1.
constexpr int kEndMark = -111;

// Dietary (4) and water (5) have no scale of their own and take the oral one. Binning and the
// printed bin edges both come through here, so they agree.
double CategoryScale(const QuarterlyScales& s, int c) {
  switch (c) {
    case 0: return s.CombinedBinScale;
    case 1: return s.InhalationBinScale;
    case 2: return s.DermalBinScale;
    default: return s.OralBinScale;
  }
}

// Categories reported: dietary, water, the routes the scenario files bring, and the
// combined category when more than one of them is.
std::array<bool, kQuarterCategories> ReportedCategories(const ReportContext& ctx, const QuarterlyScales& scales) {
  std::array<bool, kQuarterCategories> reported{};
  reported[4] = ctx.run.IncludeDietary == "Y";
  reported[5] = ctx.run.IncludePrzmExams > 0;
  if (ctx.run.IncludeResidential == "Y")
    for (int r = 1; r <= 3; ++r) reported[static_cast<std::size_t>(r)] = scales.RouteInRun[static_cast<std::size_t>(r)] != 0;
  int count = 0;
  for (int c = 1; c <= 5; ++c) count += reported[static_cast<std::size_t>(c)] ? 1 : 0;
  // With a single source the combined figures would only repeat it: dietary alone leaves this
  // false, dietary and water together make it true.
  reported[0] = count > 1;
  return reported;
}

// The combined margin of exposure of a record: 1 / the sum of its routes' and sources'
// exposure / NOEL, 1,000,000 without any, never above 1,000,000.
float CombinedMargin(const ReportContext& ctx, const std::array<float, 6>& v) {
  // Works from the separate routes, not from the combined value v[0], because each route has its
  // own NOEL; dietary and water use the oral one. Exposures of 0.01 and 0.03 against NOELs of 1
  // give S = 0.04 and a margin of 25. Zero exposures are skipped, so a NOEL of 0 on an unexposed
  // route cannot turn the sum into 0 / 0.
  const ReportSettings& run = ctx.run;
  float S = 0.0f;
  if (run.IncludeResidential == "Y") {
    if (run.IncludeInhalation != 0 && v[1] != 0.0f) S = S + v[1] / run.NoelInhalation;
    if (run.IncludeDermal != 0 && v[2] != 0.0f) S = S + v[2] / run.NoelDermal;
    if (run.IncludeOral != 0 && v[3] != 0.0f) S = S + v[3] / run.NoelOral;
  }
  if (run.IncludeDietary == "Y" && v[4] != 0.0f) S = S + v[4] / run.NoelOral;
  if (run.IncludePrzmExams != 0 && v[5] != 0.0f) S = S + v[5] / run.NoelOral;
  float m = S != 0.0f ? 1.0f / S : 1000000.0f;
  // A very small S gives a huge or infinite reciprocal, which is brought down to the same limit as
  // no exposure.
  if (m > 1000000.0f) m = 1000000.0f;
  return m;
}

// A weight added to a 64-bit sum (wrapping instead of overflowing on absurd weights).
void AddWeight(int64_t& sum, double w) {
  // Converting a double outside the 64-bit range is undefined, so such a weight adds 0, as does a
  // NaN, which fails both comparisons. Fractions are cut off: 2.9 adds 2.
  const int64_t add = w >= -9.2e18 && w <= 9.2e18 ? static_cast<int64_t>(w) : 0;
  // Unsigned addition wraps by definition, where signed overflow would be undefined.
  sum = static_cast<int64_t>(static_cast<uint64_t>(sum) + static_cast<uint64_t>(add));
}

// Int(x) as a cell number 0 to 100 (a negative or undefined margin takes cell 0).
int Cell(double x) {
  // Written as a negated comparison so that a NaN is caught too; x < 0.0 would let it through to
  // the integer conversion.
  if (!(x >= 0.0)) return 0;
  return x >= 100.0 ? 100 : static_cast<int>(std::floor(x));
}

// Picks the decade d and a step k such that the cell's lower edge is 10^(d - 2) x k. A margin of
// 5.37 goes to decade 1, step 53 (edge 5.3), and 250 to decade 3, step 25 (edge 250). Step 100 is
// reached only in decade 6, by the upper limit of 1,000,000.
void EnterMargin(QuarterlyPass& pass, float m, double w) {
  const double md = m;
  int d, k;
  if (m < 10.0f) {
    d = 1;
    k = Cell(md * 10.0);
  } else if (m < 100.0f) {
    d = 2;
    k = Cell(md);
  } else if (m < 1000.0f) {
    d = 3;
    k = Cell(md / 10.0);
  } else if (m < 10000.0f) {
    d = 4;
    k = Cell(md / 100.0);
  } else if (m < 100000.0f) {
    d = 5;
    k = Cell(md / 1000.0);
  } else {
    d = 6;
    k = Cell(md / 10000.0);
  }
  // The total keeps the weight's fraction, while the cell below takes whole weights, so the cells
  // may add up to slightly less than this.
  pass.MoeHistogramWeight += w;
  AddWeight(pass.MoeHistogram[static_cast<std::size_t>(d)][static_cast<std::size_t>(k)], w);
}

// True when the reader stands at the start of a line (or at the end of the text): the
// items just read were the whole line.
bool AtLineStart(const plat::ItemReader& in) {
  // Looks at the character just before the reading position, so it holds once the reader has
  // passed the line end after the last item. A surplus value on the line leaves the position in
  // mid-line and the test fails.
  const std::size_t pos = in.position();
  if (pos == 0 || pos >= in.text().size()) return true;
  const char before = in.text()[pos - 1];
  return before == '\n' || before == '\r';
}

// Reads the six values of categories 0 to 5 and demands that they end their line, so a line with a
// value too many or too few does not silently shift all later ones.
bool ReadValues(plat::ItemReader& in, std::array<float, 6>& v) {
  for (float& x : v)
    if (!in.readSingle(x)) return false;
  return AtLineStart(in);
}

// The reading of QuartMax.tmp: records in blocks of whole records.
class QuarterlyFileReader {
 public:
  // Keeps references to the totals, settings, scales and user interface, which must outlive the
  // reader. A block size of 0 is raised to 1, as reading zero bytes would look like the end of the
  // file.
  QuarterlyFileReader(QuarterlyTotals& totals, const ReportContext& ctx, const QuarterlyScales& scales,
                      std::string path, long long recordsWritten, plat::Ui& ui, std::size_t blockBytes)
      : totals_(totals), ctx_(ctx), scales_(scales), path_(std::move(path)), recordsWritten_(recordsWritten), ui_(ui),
        blockBytes_(std::max<std::size_t>(blockBytes, 1)) {}

  // Collects blocks in a buffer and hands on only whole records. A record is nine lines: one for
  // the person, then for each of the four quarters one with the maximum day and one with the
  // averages. The unfinished tail stays in the buffer for the next block, so neither the block
  // size nor where a block ends affects the result.
  bool run() {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path_.c_str(), "rb"), &std::fclose);
    if (!file) return damaged();
    plat::skipByteOrderMark(file.get());
    std::string buffer;
    std::size_t scanned = 0, recordEnd = 0;
    int lines = 0;
    std::vector<char> chunk(blockBytes_);
    for (;;) {
      const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), file.get());
      // Zero bytes mean either the end or a read error; only the error stops here, the end is
      // handled after the buffer has been dealt with.
      if (n == 0 && std::ferror(file.get())) return damaged();
      buffer.append(chunk.data(), n);
      for (; scanned < buffer.size(); ++scanned)
        if (buffer[scanned] == '\n' && ++lines == 9) {
          lines = 0;
          recordEnd = scanned + 1;
        }
      if (recordEnd > 0) {
        if (!parseBlock(buffer.substr(0, recordEnd))) return false;
        buffer.erase(0, recordEnd);
        // The tail's line ends are already in the count, so scanning resumes behind it.
        scanned = buffer.size();
        recordEnd = 0;
      }
      if (n == 0) break;
    }
    // What is left is a record cut short, unless it is only blanks and line ends.
    if (buffer.find_first_not_of(" \t\r\n") != std::string::npos) return damaged();
    // A file that lost whole records (or holds another run's) would report the users it
    // still holds, or none at all, as the run's population: it must hold what the run wrote.
    if (records_ != recordsWritten_) {
      ui_.msg("File " + path_ + " is damaged or incomplete: it holds" + plat::strForm(records_) +
                  " records where the run wrote" + plat::strForm(recordsWritten_) +
                  ". The quarterly exposure report cannot be completed.",
              kMessageTitle, plat::Buttons::OK, plat::Icon::Information);
      return false;
    }
    return true;
  }

 private:
  // Names the number of records accepted so far, so the faulty one is the next. Returning false
  // lets callers report and leave in one statement.
  bool damaged() {
    ui_.msg("File " + path_ + " is damaged or incomplete after record" + plat::strForm(records_) +
                ". The quarterly exposure report cannot be completed.",
            kMessageTitle, plat::Buttons::OK, plat::Icon::Information);
    return false;
  }

  // Expects whole records only. Records parsed before a faulty one have already been added to the
  // totals, so the totals are of use only when the whole reading succeeds.
  bool parseBlock(std::string block) {
    plat::ItemReader in;
    in.openPart(std::move(block));
    while (!in.atEof()) {
      long long participant = 0, weight = 0;
      int iteration = 0, age = 0;
      float bodyWeight = 0;
      std::array<int, 5> user{};
      // The chain stops at the first item that fails, and ok then keeps the loops below from
      // reading on from a wrong position.
      bool ok = in.readLong(participant) && in.readInt(iteration) && in.readInt(age) && in.readSingle(bodyWeight) &&
                in.readLong(weight);
      // Slot 0 of user, maxima and averages stays empty so that the index is the quarter number.
      for (int q = 1; q <= 4 && ok; ++q) ok = in.readInt(user[static_cast<std::size_t>(q)]);
      ok = ok && AtLineStart(in);
      std::array<std::array<float, 6>, 5> maxima{}, averages{};
      for (int q = 1; q <= 4 && ok; ++q) {
        int maxDay = 0;
        ok = in.readInt(maxDay) && ReadValues(in, maxima[static_cast<std::size_t>(q)]) &&
             ReadValues(in, averages[static_cast<std::size_t>(q)]);
      }
      if (!ok) return damaged();
      if (ctx_.run.AdjustForBodyWeight != 0) {
        // Dividing by 0 would put infinities or NaNs into every sum of the run, so the reading
        // ends with a message naming the person.
        if (bodyWeight == 0.0f) {
          ui_.msg("Error @ 1: participant" + plat::strForm(participant) + ", iteration" + plat::strForm(iteration) +
                      " has a body weight of 0 in file " + path_ + ". The quarterly exposure report cannot be completed.",
                  "", plat::Buttons::OK, plat::Icon::None);
          return false;
        }
        // All six categories are divided, the combined one included, before anything is binned; 35
        // at a body weight of 70 is entered as 0.5.
        for (int q = 1; q <= 4; ++q)
          for (int c = 0; c < 6; ++c) {
            maxima[static_cast<std::size_t>(q)][static_cast<std::size_t>(c)] /= bodyWeight;
            averages[static_cast<std::size_t>(q)][static_cast<std::size_t>(c)] /= bodyWeight;
          }
      }
      AddQuarterlyRecord(totals_, ctx_, scales_, static_cast<double>(weight), user, maxima, averages);
      ++records_;
    }
    return true;
  }

  QuarterlyTotals& totals_;
  const ReportContext& ctx_;
  const QuarterlyScales& scales_;
  std::string path_;
  long long recordsWritten_;
  plat::Ui& ui_;
  std::size_t blockBytes_;
  long long records_ = 0;
};

const char* const kQuarterLabels[] = {"", "First Quarter of Year: ", "Second Quarter of Year: ",
                                      "Third Quarter of Year:", "Fourth Quarter of Year :"};
const char* const kStatisticLabels[] = {"", " Maximum One-Day Exposure in this Quarter",
                                        " Average Daily Exposure for this Quarter"};
const char* const kCategoryLabels[] = {" Total for all exposure routes",        " Exposure Route: Inhalation only",
                                       " Exposure Route: Dermal only",          " Exposure Route: Oral only (non-dietary)",
                                       " Exposure Route: Dietary only",         " Exposure Route: PE Water only"};

}  // namespace

// Gives each category N + 2 bins: 0 for zero exposure, 1 to N, and N + 1 for overflow. It must be
// called with the same bin count that later entries use, because that count also sets where a
// category's bins begin.
void QuarterlyPass::reset(int binCount) {
  WeightedSum.fill(0);
  WeightedSquares.fill(0);
  HighestExposure.fill(0);
  BinOverflow.fill(0);
  BinWeights.assign(static_cast<std::size_t>(kQuarterCategories) * static_cast<std::size_t>(binCount + 2), 0);
  for (auto& decade : MoeHistogram) decade.fill(0);
  MoeHistogramWeight = 0;
}

// Shared by the code that saves these files and the code that reads them back; statistic 2 of
// category 3 is BinAvg3.tmp.
std::string QuarterBinFileName(int t, int c) {
  return std::string(t == 1 ? "BinMax" : "BinAvg") + std::to_string(c) + ".tmp";
}

// Enters one person's six values for one quarter and statistic. Each category puts the weight in
// exactly one bin, zero exposure included, so the bins of any category describe all users of the
// quarter and not just those exposed by that route.
void AddToQuarterlyPass(QuarterlyPass& pass, const ReportContext& ctx, const QuarterlyScales& scales, double w,
                        int QuarterUser, const std::array<float, 6>& v) {
  // Someone who is no user in this quarter leaves no trace in the pass, not even in the zero bin.
  if (QuarterUser == 0) return;
  const int N = scales.BinCount;
  for (int c = 0; c < kQuarterCategories; ++c) {
    const std::size_t cc = static_cast<std::size_t>(c);
    const double x = v[cc];
    pass.WeightedSum[cc] += x * w;
    pass.WeightedSquares[cc] += x * x * w;
    if (v[cc] > pass.HighestExposure[cc]) pass.HighestExposure[cc] = v[cc];
    // Zero has no logarithm, so it is given bin 0 without asking for a bin index.
    int k = 0;
    if (v[cc] != 0.0f) {
      const int b = ComputeBinIndex(x, CategoryScale(scales, c));
      if (b < 1) {
        k = 1;  // also a negative value, whose logarithm is not a number
      } else if (b > N) {
        k = N + 1;
        // The flag is kept apart from the bin weight, so an overflow shows even when the weight
        // added is 0.
        pass.BinOverflow[cc] = 1;
      } else {
        k = b;
      }
    }
    AddWeight(pass.bin(c, k, N), w);
  }
  if (ctx.run.RiskBasis == "N" && QuarterUser == 1) EnterMargin(pass, CombinedMargin(ctx, v), w);
}

// Counts the person in the population once, whatever the quarters, and as a user in each quarter
// with a flag. A weight of 500 with use in quarters 1 and 3 adds 500 to the population, 500 to
// each of those two quarters, and enters four passes: maximum and average for both.
void AddQuarterlyRecord(QuarterlyTotals& totals, const ReportContext& ctx, const QuarterlyScales& scales, double w,
                        const std::array<int, 5>& QuarterUser, const std::array<std::array<float, 6>, 5>& maxima,
                        const std::array<std::array<float, 6>, 5>& averages) {
  totals.PopulationCount += 1;
  totals.PopulationWeight += w;
  for (std::size_t q = 1; q <= 4; ++q) {
    if (QuarterUser[q] != 0) {
      totals.QuarterUserCount[q] += 1;
      totals.QuarterUserWeight[q] += w;
    }
    AddToQuarterlyPass(totals.passes[q][1], ctx, scales, w, QuarterUser[q], maxima[q]);
    AddToQuarterlyPass(totals.passes[q][2], ctx, scales, w, QuarterUser[q], averages[q]);
  }
}

bool ReadQuarterlyWorkFile(QuarterlyTotals& totals, const ReportContext& ctx, const QuarterlyScales& scales,
                           const std::string& folder, long long recordsWritten, plat::Ui& ui, std::size_t blockBytes) {
  // Starting afresh and then sizing the bins has to come before reading, as entries are written
  // straight into the bin arrays.
  totals = QuarterlyTotals{};
  for (std::size_t q = 1; q <= 4; ++q)
    for (std::size_t t = 1; t <= 2; ++t) totals.passes[q][t].reset(scales.BinCount);
  const auto path = plat::resolveExisting(kQuarterlyWorkFileName, folder);
  if (!path) {
    ui.msg("File " + plat::withSeparator(folder) + kQuarterlyWorkFileName +
               " cannot be found. The quarterly exposure report cannot be completed.",
           kMessageTitle, plat::Buttons::OK, plat::Icon::Information);
    return false;
  }
  return QuarterlyFileReader(totals, ctx, scales, *path, recordsWritten, ui, blockBytes).run();
}

// Expects four lists, one per quarter, of bin number and weight pairs, each closed by a pair that
// starts with the end mark. Returns the number of entries, where 0 is a valid file without users,
// or -1 when a list is cut short or a bin number is out of range.
long long ReadQuarterBinFile(const std::string& text, int binCount, std::vector<std::array<int64_t, 5>>& table) {
  table.assign(static_cast<std::size_t>(binCount) + 2, std::array<int64_t, 5>{});
  plat::ItemReader in;
  in.openText(text);
  long long entries = 0;
  for (int q = 1; q <= 4; ++q) {
    for (;;) {
      int k = 0;
      long long weight = 0;
      if (!in.readInt(k)) return -1;
      // Tested before the range check, which would refuse the negative mark. Its second number is
      // read as well, or the next quarter would start in the middle of a pair.
      if (k == kEndMark) {
        if (!in.readLong(weight)) return -1;
        break;
      }
      if (!in.readLong(weight) || k < 0 || k > binCount + 1) return -1;
      table[static_cast<std::size_t>(k)][static_cast<std::size_t>(q)] = weight;
      ++entries;
    }
  }
  return entries;
}

// Takes its tables from the bin files on disk, not from the totals, which supply only the counts
// at the top. The files must therefore have been saved in the same folder, with the same bin
// count, beforehand.
bool WriteQuarterlyPlotFile(plat::PrintWriter& plot, const ReportContext& ctx, int& LineCount,
                            PopulationInputs& population, const QuarterlyTotals& totals,
                            const QuarterlyScales& scales, const std::array<bool, kQuarterCategories>& reported,
                            const std::string& folder, plat::Ui& ui) {
  const ReportSettings& run = ctx.run;
  WriteReportHeader(plot, ctx, 1, LineCount, run.Iterations, run.Seed, run.CommentLines, kPlotFile, true);
  WritePopulationParameters(plot, LineCount, population.PopulationLabels, ctx.PopulationFilter,
                            population.RegionNames, ctx.RegionCount, population.AgeRangeMode);
  plot.endl();
  const std::string I = std::to_string(run.Iterations);
  if (run.UseSurveyWeights != 0) {
    plot.text("Total individuals (times " + I + " iterations, in 1000s): Weighted =").num(totals.PopulationWeight);
    plot.text("  Unweighted =").num(totals.PopulationCount).endl();
    plot.line("Total users (times " + I + " iterations, in 1000s) by quarter: ");
    for (std::size_t q = 1; q <= 4; ++q)
      plot.text("Quarter #" + std::to_string(q) + " Weighted = ").num(totals.QuarterUserWeight[q])
          .text("; Unweighted = ").num(totals.QuarterUserCount[q]).endl();
  } else {
    plot.text("Total individuals (times " + I + " iterations, in 1000s): Unweighted =").num(totals.PopulationCount).endl();
    plot.line("Total  users (times " + I + " iterations, in 1000s)");
    for (std::size_t q = 1; q <= 4; ++q)
      plot.text("Quarter #" + std::to_string(q) + " Unweighted = ").num(totals.QuarterUserCount[q]).endl();
  }
  plot.endl();

  static const char* const kTitles[] = {
      "Total from all Included Routes", "Inhalation Exposure ", "Dermal Exposure ", "Oral Exposure (NonDietary)",
      "Dietary Exposure", "PEWater Exposure"};
  const int N = scales.BinCount;
  std::vector<std::array<int64_t, 5>> table;
  for (int t = 1; t <= 2; ++t)
    for (int c = 0; c < kQuarterCategories; ++c) {
      bool wanted = false;
      if (c == 0) wanted = reported[0];
      else if (c <= 3) wanted = run.IncludeResidential == "Y" && reported[static_cast<std::size_t>(c)];
      else if (c == 4) wanted = run.IncludeDietary == "Y";
      else wanted = run.IncludePrzmExams != 0;
      if (!wanted) continue;
      plot.endl();
      plot.endl();
      plot.line(std::string(t == 1 ? "Maximum Single Day Exposure - " : "Average Daily Exposure - ") + kTitles[c] +
                ", by Quarter");
      const std::string name = QuarterBinFileName(t, c);
      std::string text;
      const auto path = plat::resolveExisting(name, folder);
      // A missing, unreadable or malformed file all come out as -1 and share one message.
      const long long entries = path && plat::readTextFile(*path, text) ? ReadQuarterBinFile(text, N, table) : -1;
      if (entries < 0) {
        ui.msg("File " + plat::withSeparator(folder) + name +
                   " is missing or incomplete. The quarterly plot file cannot be completed.",
               kMessageTitle, plat::Buttons::OK, plat::Icon::Information);
        return false;
      }
      // Zero exposures are entries too, in bin 0, so this means that no quarter had any weight at
      // all.
      if (entries == 0) {
        plot.line("No Exposure in any quarter");
        continue;
      }
      plot.line("Lower Bin Range, Upper Bin Range,   Quarter = 1,    Quarter = 2,    Quarter = 3,    Quarter = 4");
      const std::vector<float> B = BinBoundaries(CategoryScale(scales, c), N);
      const auto any = [](const std::array<int64_t, 5>& row) { return row[1] > 0 || row[2] > 0 || row[3] > 0 || row[4] > 0; };
      // Bins that are empty in all four quarters are left out. The loop stops at N because the
      // overflow bin has no upper edge; it gets its own line below.
      for (int k = 0; k <= N; ++k) {
        const auto& row = table[static_cast<std::size_t>(k)];
        // Drops the unused slot 0, so the first column is quarter 1.
        if (any(row)) WriteBinRow(plot, B, k, std::span<const int64_t>(row).subspan(1));
      }
      const auto& overflow = table[static_cast<std::size_t>(N) + 1];
      if (any(overflow)) {
        plot.text("     Exceeds max bin");
        // The columns start at 34, 50, 66 and 82.
        for (int q = 1; q <= 4; ++q)
          plot.tab(16 * (q - 1) + 34).text(common::FormatAligned(overflow[static_cast<std::size_t>(q)], "###########")).text(", ");
        plot.endl();
      }
    }
  return true;
}

// Prints each quarter and statistic in turn and gathers its bins for the plot file. A single
// PeriodResults is refilled for every pass, always under result kind 1, so that the distribution
// report can be used unchanged. Whatever differs between passes must be set again inside the loop,
// or the previous pass's figures would be printed.
bool WriteQuarterlySections(plat::PrintWriter& report, plat::PrintWriter& plot, const ReportContext& ctx,
                            int& LineCount, PopulationInputs& population, const QuarterlyTotals& totals,
                            const QuarterlyScales& scales, const std::array<float, kCategories>& NoelByCategory,
                            const std::array<float, kCategories>& RfdByCategory,
                            const std::vector<float>& ReportPercentiles, int PercentileCount,
                            const ExtraPercentiles& extra, const std::string& folder, plat::Ui& ui) {
  const ReportSettings& run = ctx.run;
  const int N = scales.BinCount;
  const std::array<bool, kQuarterCategories> reported = ReportedCategories(ctx, scales);
  PeriodResults r;
  // Has to come before any use of BinWeights, whose index depends on the bin count set here.
  r.resizeBins(N);
  r.NoelByCategory = NoelByCategory;
  r.RfdByCategory = RfdByCategory;
  r.WeightedPopulation = totals.PopulationWeight;
  for (int c = 0; c < kQuarterCategories; ++c) r.BinScale[1][static_cast<std::size_t>(c)] = CategoryScale(scales, c);
  // One writer per statistic and category, kept open over all quarters. As the quarter is the
  // outer loop, each gets its four lists in the order in which ReadQuarterBinFile expects them.
  std::array<std::array<plat::PrintWriter, kQuarterCategories>, 3> workFiles;
  DistributionOutputs outputs;
  float percentUsers = 0;

  for (std::size_t q = 1; q <= 4; ++q)
    for (std::size_t t = 1; t <= 2; ++t) {
      const QuarterlyPass& pass = totals.passes[q][t];
      const double userWeight = totals.QuarterUserWeight[q];
      r.WeightedUsers = userWeight;
      r.MoeHistogram[1] = pass.MoeHistogram;
      r.MoeHistogramWeight[1] = pass.MoeHistogramWeight;
      for (int c = 0; c < kQuarterCategories; ++c) {
        const std::size_t cc = static_cast<std::size_t>(c);
        r.ExposureSums[1][1][cc] = pass.WeightedSum[cc];
        r.ExposureSums[2][1][cc] = pass.WeightedSquares[cc];
        r.HighestExposure[1][cc] = pass.HighestExposure[cc];
        r.BinOverflow[1][cc] = pass.BinOverflow[cc];
        // A quarter without users gets a mean of 0 instead of a division by 0, and is then
        // reported as having no exposure. A weighted sum of 50 over a user weight of 200 gives
        // 0.25.
        r.UserMean[1][cc] = userWeight != 0.0 ? static_cast<float>(pass.WeightedSum[cc] / userWeight) : 0.0f;
        // The copy runs to N + 1 so that the overflow bin comes along, and it writes every bin,
        // zeros too, which clears the previous pass.
        for (int k = 0; k <= N + 1; ++k)
          r.BinWeights(1, c, k) = pass.BinWeights[cc * static_cast<std::size_t>(N + 2) + static_cast<std::size_t>(k)];
      }
      AggregateMoeTable moe{};
      // Only needed when there is no combined NOEL, that is when the routes differ; otherwise the
      // table stays empty.
      if (run.RiskBasis == "N" && NoelByCategory[0] == 0.0f) moe = AggregateMoePercentiles(r, ReportPercentiles, PercentileCount);

      report.endl();
      report.endl();
      for (int c = 0; c < kQuarterCategories; ++c) {
        const std::size_t cc = static_cast<std::size_t>(c);
        if (!reported[cc]) continue;
        report.line(std::string(kQuarterLabels[q]) + kStatisticLabels[t]);
        report.line(kCategoryLabels[c]);
        if (r.UserMean[1][cc] == 0.0f) {
          report.endl();
          report.line("No exposure for this route");
        } else {
          if (run.ReportDestination != "P") LineCount = 0;
          WriteDistributionReport(report, ctx, 1, c, LineCount, r, ReportPercentiles, PercentileCount, moe, extra,
                                  percentUsers, outputs);
        }
        report.endl();
        report.line(std::string(79, '-'));
        plat::PrintWriter& work = workFiles[t][cc];
        for (int k = 0; k <= N + 1; ++k) {
          // Empty bins are not written; the reader starts from a table of zeros, so they come back
          // as 0.
          const int64_t weight = r.BinWeights(1, c, k);
          if (weight != 0) work.num(k).num(static_cast<long long>(weight)).endl();
        }
        // Written even when the list is empty, since the reader counts quarters by these marks.
        // The mark stands twice to keep the file in pairs.
        work.num(kEndMark).zone().num(kEndMark).endl();
      }
    }

  // Saving waits until all four quarters are in, and must be done before the plot file is written
  // from these files.
  for (int t = 1; t <= 2; ++t)
    for (int c = 0; c < kQuarterCategories; ++c) {
      if (!reported[static_cast<std::size_t>(c)]) continue;
      const std::string name = QuarterBinFileName(t, c);
      if (!workFiles[static_cast<std::size_t>(t)][static_cast<std::size_t>(c)].saveTo(
              plat::resolveForCreate(name, folder))) {
        ui.msg(plat::withWriteFailure("File " + plat::withSeparator(folder) + name +
                                      " cannot be written. The quarterly plot file cannot be completed."),
               kMessageTitle, plat::Buttons::OK, plat::Icon::Information);
        return false;
      }
    }
  return WriteQuarterlyPlotFile(plot, ctx, LineCount, population, totals, scales, reported, folder, ui);
}

// Returns 0 when both outputs are complete and 1 when a step failed and told the user. The report
// may then already hold its header and some sections.
int WriteQuarterlyReports(plat::PrintWriter& report, plat::PrintWriter& plot, const ReportContext& ctx,
                          int& LineCount, PopulationInputs& population,
                          const std::array<float, kCategories>& NoelByCategory,
                          const std::array<float, kCategories>& RfdByCategory,
                          const std::vector<float>& ReportPercentiles, int PercentileCount,
                          const ExtraPercentiles& extra, const QuarterlyScales& scales, const std::string& folder,
                          long long recordsWritten, plat::Ui& ui) {
  const ReportSettings& run = ctx.run;
  WriteReportHeader(report, ctx, 0, LineCount, run.Iterations, run.Seed, run.CommentLines, kQuarterlyReport, true);
  WritePopulationParameters(report, LineCount, population.PopulationLabels, ctx.PopulationFilter,
                            population.RegionNames, ctx.RegionCount, population.AgeRangeMode);
  // Held on the heap because every pass carries a 7 by 101 table of 64-bit cells, some 45 KB over
  // the eight passes in use.
  auto totals = std::make_unique<QuarterlyTotals>();
  if (!ReadQuarterlyWorkFile(*totals, ctx, scales, folder, recordsWritten, ui)) return 1;
  // Cleared only after the records have been read in full, so a failed reading leaves the plot
  // writer as it was.
  plot.clear();
  return WriteQuarterlySections(report, plot, ctx, LineCount, population, *totals, scales, NoelByCategory,
                                RfdByCategory, ReportPercentiles, PercentileCount, extra, folder, ui)
             ? 0
             : 1;
}

}  // namespace tolv10
