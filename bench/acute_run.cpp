// acute_run: runs the acute exposure engine headless from a suite folder and its pass
// file (LoadAcuteRunFromFolder), exactly as the acute program does, and reports its speed
// beside the floor: the same number of uniform draws and quantile evaluations in a tight
// loop.  The options are the window's own ones that the pass file does not carry.
//
//   acute_run FOLDER [--two-day-average] [--hold-residues] [--reversal HOURS] [--builtin]
//                    [--qa-dwloc]
//   acute_run --prepare FOLDER [--iterations N] [--seed S]
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/acute_bench_setup.h"
#include "common/core/distributions.h"
#include "common/core/mtrng.h"
#include "common/core/random_draws.h"
#include "peakrun40/core/acute_run_folder.h"
#include "peakrun40/core/engine.h"
#include "peakrun40/core/engine_steps.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "platform/core/ui.h"

namespace {

// Messages go to the console; nothing waits for an answer.
class ConsoleUi : public plat::Ui {
 public:
  plat::Answer message(const plat::MessageSpec& m) override {
    std::printf("[%s] %s\n", m.title.c_str(), m.text.c_str());
    return plat::Answer::OK;
  }
  std::string input(const plat::InputSpec&, bool* cancelled) override {
    if (cancelled) *cancelled = true;
    return "";
  }
  std::optional<std::string> openFile(const plat::FileDialogSpec&, int*) override { return std::nullopt; }
  std::optional<std::string> saveFile(const plat::FileDialogSpec&, int*) override { return std::nullopt; }
  std::optional<std::string> chooseFolder(const std::string&, const std::string&) override { return std::nullopt; }
  void beep() override {}
  void setBusy(bool) override {}
  plat::PrintOutcome print(const plat::PrintJob&) override { return plat::PrintOutcome::Failed; }
  bool startProgram(const std::string&, const std::string&) override { return false; }
  void yield() override {}
  void waitUntil(const std::function<bool()>& done) override {}
  void showTextFile(const std::string&, const plat::TextView&) override {}
  std::string appTitle() const override { return "Peakrun40"; }
};

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}
// Processor time of this process: steadier than wall time on a shared machine.
double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// The floor: the engine's number of draws of each distribution type (and of pointer
// columns) as Mersenne Twister draws and quantile evaluations of the run's entries.
// Returns wall seconds; cpu receives the processor seconds.
double floorSeconds(const peakrun40::AcuteRunState& st, const std::vector<float>& rdfValues, double& cpu) {
  const auto& rdl = st.LastRunSettings.Rdl;
  const auto& byType = st.LastRunCounters.DrawsByType;
  common::MTRNG mt;
  mt.SeedMersenneTwister(st.LastRunSettings.Seed);
  volatile float sink = 0;
  float acc = 0;
  const double c0 = cpuSeconds();
  const auto t0 = std::chrono::steady_clock::now();
  for (long long i = 0; i < st.LastRunCounters.ColumnDraws; ++i) acc += mt.NextMTSingle();
  for (int type = -1; type <= 6; ++type) {
    const long long n = byType[type + 1];
    if (n == 0) continue;
    int entry = 1;
    while (entry <= rdl.HighestRdlIndex && rdl.RdlType[entry] != type) ++entry;
    if (entry > rdl.HighestRdlIndex) continue;
    const auto& p = rdl.RdlParam[entry];
    for (long long i = 0; i < n; ++i) {
      const float u = mt.NextMTSingle();
      if (type == common::kRdlRdfValues) {
        int32_t position = 0;
        acc += peakrun40::DrawRdfValue(rdl, rdfValues, entry, u, position);
      } else {
        acc += common::ParametricQuantile(type, u, p[0], p[1], p[2]);
      }
    }
  }
  sink = acc;
  (void)sink;
  const double wall = seconds(t0, std::chrono::steady_clock::now());
  cpu = cpuSeconds() - c0;
  return wall;
}

int usage() {
  std::fprintf(stderr,
               "usage: acute_run FOLDER [--two-day-average] [--hold-residues] [--reversal HOURS] [--builtin]\n"
               "                        [--qa-dwloc]\n"
               "       acute_run --prepare FOLDER [--iterations N] [--seed S]\n");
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
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--two-day-average") st.TwoDayAverage = 1;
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
  peakrun40::ComputeAcuteExposure(st, ui, 0, failed);
  const double wall = seconds(t0, std::chrono::steady_clock::now());
  const double cpu = cpuSeconds() - c0;
  if (failed) {
    std::printf("Acute Analysis was not completed.\n");
    return 1;
  }
  const auto& c = st.LastRunCounters;
  std::printf("participants (record groups with data): %lld\n", c.ParsedParticipants);
  std::printf("wall time: %.2f s (processor time %.2f s)\n", wall, cpu);
  std::printf("person-day iterations: %lld (%.3g per second)\n", c.PersonDayIterations, c.PersonDayIterations / wall);
  std::printf("food draws: %lld residue draws + %lld column draws (%.3g residue draws per second)\n", c.ResidueDraws,
              c.ColumnDraws, c.ResidueDraws / wall);
  if (c.ResidueDraws > 0) {
    std::vector<float> values;
    std::string bytes;
    if (plat::readWholeFile(plat::withSeparator(args[0]) + "rdfacute.tmp", bytes)) {
      values.assign(bytes.size() / 4 + 1, 0.0f);
      std::memcpy(values.data() + 1, bytes.data(), values.size() * 4 - 4);
    }
    double floorCpu = 0;
    const double floor = floorSeconds(st, values, floorCpu);
    const double engineNs = cpu * 1e9 / c.ResidueDraws, floorNs = floorCpu * 1e9 / c.ResidueDraws;
    std::printf("floor (same draws and quantiles in a tight loop): %.2f s (processor time %.2f s)\n", floor, floorCpu);
    std::printf("per food draw (processor time): engine %.1f ns, floor %.1f ns, ratio %.2f\n", engineNs, floorNs,
                engineNs / floorNs);
  }
  return 0;
}
