// acute_run: runs the acute exposure engine headless from a suite folder and its pass
// file (LoadAcuteRunFromFolder), exactly as the acute program does, and reports its speed
// beside the floor: the same number of uniform draws and quantile evaluations in a tight
// loop.  The options are the window's own ones that the pass file does not carry.
//
//   acute_run FOLDER [--threads N] [--two-day-average] [--hold-residues] [--reversal HOURS]
//                    [--builtin] [--qa-dwloc]
//   acute_run --prepare FOLDER [--iterations N] [--seed S]
//   acute_run --floor FOLDER
// The engine run writes the counts of its draws (acute_run.counts); --floor replays them
// in a process of its own, without and with the binning of each value.  --threads sets the
// engine's threads (default: the machine's cores); the reports are the same for any number.
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <sstream>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/acute_bench_setup.h"
#include "common/core/distributions.h"
#include "common/core/mtrng.h"
#include "common/core/random_draws.h"
#include "peakrun40/core/acute_pass_file.h"
#include "peakrun40/core/acute_run_folder.h"
#include "peakrun40/core/engine.h"
#include "peakrun40/core/engine_steps.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "platform/core/ui.h"

namespace {

// Messages go to the console; nothing waits for an answer.
class ConsoleUi : public plat::SilentUi {
 public:
  plat::Answer message(const plat::MessageSpec& m) override {
    std::printf("[%s] %s\n", m.title.c_str(), m.text.c_str());
    return plat::Answer::OK;
  }
  std::string appTitle() const override { return "Peakrun40"; }
};

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}
// Processor time of this process: steadier than wall time on a shared machine.
double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// What the engine run leaves for the floor (acute_run.counts in the folder): the seed and
// the draws of each kind, so that the floor runs in a process of its own.
struct FloorCounts {
  int seed = 0;
  long long columnDraws = 0, residueDraws = 0, binAdds = 0;
  std::array<long long, 8> byType{};
  int populations = 1;
};

const char* const kCountsFile = "acute_run.counts";

bool writeCounts(const std::string& folder, const FloorCounts& c) {
  std::string text = std::to_string(c.seed) + " " + std::to_string(c.columnDraws) + " " +
                     std::to_string(c.residueDraws) + " " + std::to_string(c.binAdds) + " " +
                     std::to_string(c.populations);
  for (long long n : c.byType) {
    text += ' ';
    text += std::to_string(n);
  }
  return plat::writeFileAtomic(plat::withSeparator(folder) + kCountsFile, text + "\n");
}

bool readCounts(const std::string& folder, FloorCounts& c) {
  std::string text;
  if (!plat::readWholeFile(plat::withSeparator(folder) + kCountsFile, text)) return false;
  std::istringstream in(text);
  in >> c.seed >> c.columnDraws >> c.residueDraws >> c.binAdds >> c.populations;
  for (long long& n : c.byType) in >> n;
  return !in.fail() && c.populations > 0;
}

// Peak resident memory of this process in megabytes.
double peakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// The floor: the engine's number of draws of each distribution type (and of pointer
// columns) as Mersenne Twister draws and quantile evaluations of the run's entries (with
// the row constants worked out once, as the engine does).  With binning, every value is
// also kept and added to the bins of one population in turn, a batch at a time as the
// engine adds a person-day's iterations, as often as the engine added exposures to
// population bins.  Returns wall seconds; cpu receives the processor seconds.
double floorSeconds(const peakrun40::ResidueDistributionList& rdl, const FloorCounts& counts,
                    const std::vector<float>& rdfValues, bool binning, double& cpu) {
  common::MTRNG mt;
  mt.SeedMersenneTwister(counts.seed);
  std::vector<double> bins(static_cast<size_t>(counts.populations) * peakrun40::ExposureBins::kBins, 0.0);
  // The bin additions spread over the draws (at least one draw per addition).
  const long long perAdd = counts.binAdds > 0 ? std::max<long long>(1, counts.residueDraws / counts.binAdds) : 0;
  long long sinceAdd = 0, added = 0;
  int population = 0;
  volatile float sink = 0;
  float acc = 0;
  // The bins as the engine finds them (the look-up of the scale, worked out before the run).
  const peakrun40::AcuteBinLookup lookup = peakrun40::MakeAcuteBinLookup(1.0f);
  // Values binned a batch at a time into one population's bins, as the engine bins the
  // iterations of a person-day.
  constexpr size_t kBatch = 1000;
  std::vector<float> batch;
  batch.reserve(kBatch);
  float largest = 0;
  const auto addBatch = [&] {
    peakrun40::AddExposuresToBins(batch.data(), static_cast<int>(batch.size()), lookup, 1.0,
                                  bins.data() + static_cast<size_t>(population) * peakrun40::ExposureBins::kBins,
                                  largest);
    batch.clear();
    if (++population == counts.populations) population = 0;
  };
  const double c0 = cpuSeconds();
  const auto t0 = std::chrono::steady_clock::now();
  for (long long i = 0; i < counts.columnDraws; ++i) acc += mt.NextMTSingle();
  for (int type = -1; type <= 6; ++type) {
    const long long n = counts.byType[type + 1];
    if (n == 0) continue;
    int entry = 1;
    while (entry <= rdl.HighestRdlIndex && rdl.RdlType[entry] != type) ++entry;
    if (entry > rdl.HighestRdlIndex) continue;
    const auto& p = rdl.RdlParam[entry];
    const common::LognormalShape shape = common::PrepareLognormal(p[0], p[1]);
    for (long long i = 0; i < n; ++i) {
      float u = mt.NextMTSingle();
      float v = 0;
      if (type == common::kRdlRdfValues) {
        int32_t position = 0;
        v = peakrun40::DrawRdfValue(rdl, rdfValues, entry, u, position);
      } else if (type == common::kRdlLognormal) {
        common::GetLognormalQuantile(u, shape, p[2], v);
      } else {
        v = common::ParametricQuantile(type, u, p[0], p[1], p[2]);
      }
      acc += v;
      if (binning && ++sinceAdd >= perAdd && added < counts.binAdds) {
        sinceAdd = 0;
        ++added;
        batch.push_back(acc);
        if (batch.size() == kBatch) addBatch();
        acc = v;
      }
    }
  }
  addBatch();
  sink = acc + largest + static_cast<float>(bins[0]);
  (void)sink;
  const double wall = seconds(t0, std::chrono::steady_clock::now());
  cpu = cpuSeconds() - c0;
  return wall;
}

// The floor of the last engine run of the folder, in this process.
int runFloor(const std::string& folder) {
  ConsoleUi ui;
  peakrun40::AcuteRunState st;
  std::string error;
  FloorCounts counts;
  if (!readCounts(folder, counts)) {
    std::fprintf(stderr, "acute_run: no counts of an engine run in %s (run acute_run %s first)\n", folder.c_str(),
                 folder.c_str());
    return 1;
  }
  if (!peakrun40::LoadAcuteRunFromFolder(folder, st, ui, error)) {
    std::fprintf(stderr, "acute_run: %s\n", error.c_str());
    return 1;
  }
  plat::ItemReader in;
  peakrun40::AcutePassFile pass;
  peakrun40::PassFileProblem problem;
  if (!in.open(st.programFile(peakrun40::kPassFileName)) ||
      !peakrun40::ReadAcutePassFile(in, {st.StandardPopulationCount, st.FirstPadPopulation}, pass, problem) ||
      pass.batchCount != 0) {
    std::fprintf(stderr, "acute_run: the pass file of %s is not a single residue file's\n", folder.c_str());
    return 1;
  }
  const peakrun40::AcuteRunSettings settings = peakrun40::EntrySettings(pass, 0, st);
  std::vector<float> values;
  std::string bytes;
  if (plat::readWholeFile(plat::withSeparator(folder) + "rdfacute.tmp", bytes)) {
    values.assign(bytes.size() / 4 + 1, 0.0f);
    std::memcpy(values.data() + 1, bytes.data(), values.size() * 4 - 4);
  }
  if (counts.residueDraws == 0) return 0;
  double cpu = 0, cpuBinned = 0;
  const double wall = floorSeconds(settings.Rdl, counts, values, false, cpu);
  const double wallBinned = floorSeconds(settings.Rdl, counts, values, true, cpuBinned);
  const double draws = static_cast<double>(counts.residueDraws);
  std::printf("floor (same draws and quantiles in a tight loop): %.2f s (processor time %.2f s), %.1f ns per draw\n",
              wall, cpu, cpu * 1e9 / draws);
  std::printf("floor with binning (%lld bin additions): %.2f s (processor time %.2f s), %.1f ns per draw\n",
              counts.binAdds, wallBinned, cpuBinned, cpuBinned * 1e9 / draws);
  std::printf("peak memory of the floor: %.1f MB\n", peakMegabytes());
  return 0;
}

int usage() {
  std::fprintf(stderr,
               "usage: acute_run FOLDER [--threads N] [--two-day-average] [--hold-residues] [--reversal HOURS]\n"
               "                        [--builtin] [--qa-dwloc]\n"
               "       acute_run --prepare FOLDER [--iterations N] [--seed S]\n"
               "       acute_run --floor FOLDER     (after a run of the engine in FOLDER)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  // The folder goes into the pass file as the residue file's folder, which the engine
  // opens from the suite folder: it must not stay relative to the caller's folder.
  const auto absolute = [](std::string& folder) {
    std::error_code ec;
    const auto a = std::filesystem::absolute(folder, ec);
    if (!ec) folder = a.lexically_normal().string();
  };
  std::string error;
  if (args[0] == "--prepare") {
    if (args.size() < 2) return usage();
    absolute(args[1]);
    acutebench::PrepareOptions o;
    for (size_t i = 2; i + 1 < args.size(); i += 2) {
      if (args[i] == "--iterations") o.iterations = std::stoi(args[i + 1]);
      else if (args[i] == "--seed") o.seed = std::stoi(args[i + 1]);
      else return usage();
    }
    ConsoleUi ui;
    if (!acutebench::PrepareMonteCarloRun(args[1], o, ui, error)) {
      std::fprintf(stderr, "acute_run: %s\n", error.c_str());
      return 1;
    }
    std::printf("Monte Carlo run prepared in %s (%d iterations, seed %d)\n", args[1].c_str(), o.iterations, o.seed);
    return 0;
  }

  if (args[0] == "--floor") {
    if (args.size() != 2) return usage();
    absolute(args[1]);
    return runFloor(args[1]);
  }
  absolute(args[0]);
  ConsoleUi ui;
  peakrun40::AcuteRunState st;
  if (!peakrun40::LoadAcuteRunFromFolder(args[0], st, ui, error)) {
    std::fprintf(stderr, "acute_run: %s\n", error.c_str());
    return 1;
  }
  // The window's defaults: no two-day average, no held residues, no reversal, the
  // Mersenne Twister, no QA trace.
  st.MersenneTwisterSelected = 1;
  int threads = 0;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--threads" && i + 1 < args.size()) {
      threads = std::atoi(args[++i].c_str());
      if (threads < 1) return usage();
    } else if (a == "--two-day-average") st.TwoDayAverage = 1;
    else if (a == "--hold-residues") st.HoldResidueConstant = 1;
    else if (a == "--reversal" && i + 1 < args.size()) {
      st.ResidueReversal = 1;
      st.ReversalHalfLife = std::stof(args[++i]);
      if (!(st.ReversalHalfLife > 0 && st.ReversalHalfLife <= 48)) {
        std::fprintf(stderr, "acute_run: Half Life cannot be set to zero or greater than 48 hrs.\n");
        return 2;
      }
    } else if (a == "--builtin") st.MersenneTwisterSelected = 0;
    else if (a == "--qa-dwloc") st.QaDwlocChecked = 1;
    else return usage();
  }

  int16_t failed = 0;
  const double c0 = cpuSeconds();
  const auto t0 = std::chrono::steady_clock::now();
  peakrun40::AcuteEngineServices services;
  services.threads = threads;
  peakrun40::ComputeAcuteExposure(st, ui, 0, failed, services);
  const double wall = seconds(t0, std::chrono::steady_clock::now());
  const double cpu = cpuSeconds() - c0;
  if (failed) {
    std::printf("Acute Analysis was not completed.\n");
    return 1;
  }
  const auto& c = st.LastRunCounters;
  std::printf("participants (record groups with data): %lld\n", c.ParsedParticipants);
  std::printf("threads: %d (passes on several threads: %lld)\n", peakrun40::ResolveEngineThreads(threads),
              c.ThreadedPasses);
  std::printf("wall time: %.2f s (processor time %.2f s)\n", wall, cpu);
  std::printf("person-day iterations: %lld (%.3g per second)\n", c.PersonDayIterations, c.PersonDayIterations / wall);
  std::printf("food draws: %lld residue draws + %lld column draws (%.3g residue draws per second)\n", c.ResidueDraws,
              c.ColumnDraws, c.ResidueDraws / wall);
  std::printf("engine per residue draw (processor time): %.1f ns\n",
              c.ResidueDraws > 0 ? cpu * 1e9 / static_cast<double>(c.ResidueDraws) : 0.0);
  std::printf("peak memory of the engine: %.1f MB\n", peakMegabytes());
  FloorCounts counts;
  counts.seed = st.LastRunSettings.Seed;
  counts.columnDraws = c.ColumnDraws;
  counts.residueDraws = c.ResidueDraws;
  counts.binAdds = c.BinAdds;
  counts.byType = c.DrawsByType;
  counts.populations = std::max(1, st.LastRunSettings.SelectedStandardCount + st.LastRunSettings.CustomPopulationCount);
  if (!writeCounts(args[0], counts)) std::fprintf(stderr, "acute_run: cannot write %s\n", kCountsFile);
  return 0;
}
