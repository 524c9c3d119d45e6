// aggregate_run: times an aggregate run as the program runs it (the run check filling the
// pass file, the run frame, set-up, passes, iterations, bins, reports) over a generated
// survey of about the real survey's size, and beside it the floor: the same number of
// uniform draws and quantile evaluations in a tight loop, in a process of its own.
//
//   aggregate_run [--case type1|type10|residential] [--threads N] [--out FOLDER]
//                 [--iterations N] [--generator 0|1|2] [--participants N] [--no-floor]
//   aggregate_run --prepare FOLDER [--participants N]
//   aggregate_run --floor FOLDER
//
// The run takes the suite prepared in FOLDER (--out; prepared there first, in a process
// of its own, when it is not), or a temporary folder removed afterwards.  --threads N:
// the sweep's threads (default: every core).  The run's report, plot and work files stay
// in FOLDER, with aggregate_run.counts: what the run drew, for the floor, which the run
// then starts (`--floor FOLDER`; under taskset both share the pinned core) unless
// --no-floor.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/aggregate_bench_setup.h"
#include "bench/heap_count.h"
#include "common/core/distributions.h"
#include "common/core/mtrng.h"
#include "common/core/random_draws.h"
#include "platform/core/builtin_rng.h"
#include "platform/core/scripted_ui.h"
#include "tolv10/core/driver/run_driver_steps.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPreparedMarker = "aggregate_run.prepared";
constexpr const char* kCountsFile = "aggregate_run.counts";

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double processSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double peakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

double loadAverage() {
  double load[1] = {0};
  return getloadavg(load, 1) == 1 ? load[0] : -1.0;
}

// This program again with args, in a process of its own; its exit status.
int runSelf(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"/proc/self/exe"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::fflush(stdout);
  pid_t child = 0;
  if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) return 1;
  int status = 0;
  if (waitpid(child, &status, 0) < 0) return 1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// The run's own steps, with the heap allocations and the wall time of the population sweeps
// (the iterations and their records; not the set-up nor the reports).
struct TimedSteps : tolv10::DriverRunSteps {
  long long sweepAllocations = 0;
  double sweepWall = 0;
  void Sweep(tolv10::DriverRun& run) override {
    const long long before = bench::HeapAllocations();
    const auto start = std::chrono::steady_clock::now();
    DriverRunSteps::Sweep(run);
    sweepWall += seconds(start);
    sweepAllocations += bench::HeapAllocations() - before;
  }
};

// What a run leaves for its floor.
struct Counts {
  std::string name;
  int generator = 0;
  int threads = 1;
  double cpu = 0, wall = 0;
  tolv10::RunCounts run;
  // By distribution type 1 to 5: the parameters of the run's first list row of the type (a
  // stand-in row for a type the list has none of).
  std::array<std::array<float, 3>, 6> rows{};
};

bool writeCounts(const std::string& path, const Counts& c) {
  std::ofstream out(path);
  out << "case " << c.name << "\ngenerator " << c.generator << "\nthreads " << c.threads << "\ncpu " << c.cpu
      << "\nwall " << c.wall << "\niterations " << c.run.iterations << "\ndraws " << c.run.draws << "\n";
  for (std::size_t k = 1; k < c.run.quantiles.size(); ++k) out << "quantiles" << k << " " << c.run.quantiles[k] << "\n";
  out.precision(9);
  for (std::size_t k = 1; k < c.rows.size(); ++k)
    for (std::size_t p = 0; p < 3; ++p) out << "row" << k << "_" << p + 1 << " " << c.rows[k][p] << "\n";
  return static_cast<bool>(out);
}

bool readCounts(const std::string& path, Counts& c) {
  std::ifstream in(path);
  std::map<std::string, std::string> v;
  std::string key, value;
  while (in >> key >> value) v[key] = value;
  if (!v.count("draws")) return false;
  c.name = v["case"];
  c.generator = std::atoi(v["generator"].c_str());
  c.threads = std::atoi(v["threads"].c_str());
  c.cpu = std::atof(v["cpu"].c_str());
  c.wall = std::atof(v["wall"].c_str());
  c.run.iterations = std::atoll(v["iterations"].c_str());
  c.run.draws = std::atoll(v["draws"].c_str());
  for (std::size_t k = 1; k < c.run.quantiles.size(); ++k)
    c.run.quantiles[k] = std::atoll(v["quantiles" + std::to_string(k)].c_str());
  for (std::size_t k = 1; k < c.rows.size(); ++k)
    for (std::size_t p = 0; p < 3; ++p)
      c.rows[k][p] = std::strtof(v["row" + std::to_string(k) + "_" + std::to_string(p + 1)].c_str(), nullptr);
  return true;
}

// The floor, built as the acute engine's: the run's number of uniform draws from its
// generator and, among them, as many quantile evaluations of each distribution type, with
// the parameters of the run's first list row of the type (read at run time, as the run reads
// its list) and the quantile functions any caller takes (ParametricQuantile; a lognormal
// row's shape prepared once), in tight loops.  typed: the quantiles of each type compiled
// into its loop (TypedQuantile), as the dietary step's loops take them.
double floorSeconds(const Counts& c, bool typed, float& sink) {
  plat::BuiltinRng builtin;
  builtin.rnd(-1.0f);
  common::MTRNG mt;
  mt.SeedMersenneTwister(25);
  const bool twister = c.generator != 0;
  const auto draw = [&]() -> float {
    return twister ? common::StoreDrawAsSingle(mt.NextMTReal()) : builtin.next();
  };
  float acc = 0;
  long long quantiles = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int type = 1; type <= 5; ++type) {
    const long long n = c.run.quantiles[static_cast<std::size_t>(type)];
    quantiles += n;
    const std::array<float, 3>& p = c.rows[static_cast<std::size_t>(type)];
    const common::LognormalShape shape = common::PrepareLognormal(p[0], p[1]);
    const auto loop = [&](auto quantile) {
      for (long long i = 0; i < n; ++i) acc += quantile(draw());
    };
    if (type == common::kRdlLognormal) {
      loop([&](float u) { return common::TypedQuantile<common::kRdlLognormal>(u, p[0], p[1], p[2], shape); });
    } else if (!typed) {
      loop([&](float u) { return common::ParametricQuantile(type, u, p[0], p[1], p[2]); });
    } else if (type == common::kRdlUniform) {
      loop([&](float u) { return common::TypedQuantile<common::kRdlUniform>(u, p[0], p[1], p[2], shape); });
    } else if (type == common::kRdlPareto) {
      loop([&](float u) { return common::TypedQuantile<common::kRdlPareto>(u, p[0], p[1], p[2], shape); });
    } else if (type == common::kRdlTriangular) {
      loop([&](float u) { return common::TypedQuantile<common::kRdlTriangular>(u, p[0], p[1], p[2], shape); });
    } else {
      loop([&](float u) { return common::TypedQuantile<common::kRdlNormal>(u, p[0], p[1], p[2], shape); });
    }
  }
  for (long long i = quantiles; i < c.run.draws; ++i) acc += draw();
  sink = acc;
  return seconds(start);
}

int floorMain(const std::string& folder) {
  Counts c;
  if (!readCounts(folder + "/" + kCountsFile, c)) {
    std::fprintf(stderr, "no run of the engine in %s\n", folder.c_str());
    return 1;
  }
  const long long draws = std::max<long long>(c.run.draws, 1);
  std::printf("floor of %s (own process; %lld draws, quantiles: uniform %lld, Pareto %lld, triangular %lld, normal "
              "%lld, lognormal %lld)\n",
              c.name.c_str(), c.run.draws, c.run.quantiles[1], c.run.quantiles[2], c.run.quantiles[3],
              c.run.quantiles[4], c.run.quantiles[5]);
  for (const bool typed : {false, true}) {
    float sink = 0;
    const double cpu0 = processSeconds();
    const double wall = floorSeconds(c, typed, sink);
    const double cpu = processSeconds() - cpu0;
    std::printf("%s: %.2f s (processor time %.2f s), %.1f ns per draw (%.3g)\n",
                typed ? "typed floor (each type's quantile compiled into its loop)" : "floor", wall, cpu,
                cpu / static_cast<double>(draws) * 1e9, static_cast<double>(sink));
    if (c.threads == 1)
      std::printf("run / %s on one thread (processor time): %.2f\n", typed ? "typed floor" : "floor",
                  c.cpu / std::max(cpu, 1e-9));
  }
  std::printf("load average %.2f\n", loadAverage());
  return 0;
}

int usage() {
  std::fprintf(stderr,
               "usage: aggregate_run [--case type1|type10|residential] [--threads N] [--out FOLDER]\n"
               "                     [--iterations N] [--generator 0|1|2] [--participants N] [--no-floor]\n"
               "       aggregate_run --prepare FOLDER [--participants N]\n"
               "       aggregate_run --floor FOLDER\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string caseName = "type1", out, prepare, floor;
  int threads = 0, iterations = 0, generator = 0;
  bool withFloor = true;
  aggregatebench::PrepareOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool more = i + 1 < args.size();
    if (a == "--case" && more) caseName = args[++i];
    else if (a == "--threads" && more) threads = std::atoi(args[++i].c_str());
    else if (a == "--out" && more) out = args[++i];
    else if (a == "--iterations" && more) iterations = std::atoi(args[++i].c_str());
    else if (a == "--generator" && more) generator = std::atoi(args[++i].c_str());
    else if (a == "--participants" && more) options.participants = std::atoi(args[++i].c_str());
    else if (a == "--prepare" && more) prepare = args[++i];
    else if (a == "--floor" && more) floor = args[++i];
    else if (a == "--no-floor") withFloor = false;
    else return usage();
  }
  if (!floor.empty()) return floorMain(floor);
  if (!prepare.empty()) {
    std::string error;
    if (!aggregatebench::PrepareSuite(prepare, options, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    std::ofstream(prepare + "/" + kPreparedMarker) << "prepared\n";
    return 0;
  }
  aggregatebench::BenchCase c;
  if (!aggregatebench::FindCase(caseName, c) || generator < 0 || generator > 2) return usage();
  if (iterations > 0) c.iterations = iterations;

  const bool temporary = out.empty();
  const std::string folder =
      fs::absolute(temporary ? fs::temp_directory_path() / ("aggregate_run_" + std::to_string(getpid())) : fs::path(out))
          .string();
  if (!fs::exists(fs::path(folder) / kPreparedMarker)) {
    std::vector<std::string> child = {"--prepare", folder};
    if (options.participants > 0) child.insert(child.end(), {"--participants", std::to_string(options.participants)});
    if (runSelf(child) != 0) return 1;
  }
  plat::ScriptedUi ui;
  tolv10::TolvState state;
  std::string error;
  if (!aggregatebench::CheckRun(folder, c, generator, state, ui, error)) {
    const plat::UiCall* m = ui.lastMessage();
    std::fprintf(stderr, "%s (%s)\n", error.c_str(), m ? m->text.c_str() : "");
    return 1;
  }
  TimedSteps steps;
  steps.threads = threads;
  tolv10::RunHost host;
  long long pid = 0;
  int it = 0, pop = 0, status = -1;
  const double load = loadAverage();
  const double cpu0 = processSeconds();
  const auto start = std::chrono::steady_clock::now();
  tolv10::RunAggregateAnalysis(state, ui, host, steps, pid, it, pop, status);
  const double wall = seconds(start);
  const double cpu = processSeconds() - cpu0;
  if (status != 0) {
    const plat::UiCall* m = ui.lastMessage();
    std::fprintf(stderr, "%s: the run stopped with status %d (%s)\n", c.name.c_str(), status, m ? m->text.c_str() : "");
    return 1;
  }
  Counts counts;
  counts.name = c.name;
  counts.generator = generator;
  counts.threads = steps.usedThreads();
  counts.cpu = cpu;
  counts.wall = wall;
  counts.run = steps.counts();
  for (std::size_t i = 1; i < state.rdl.RdlTypes.size() && i < state.rdl.RdlParams.size(); ++i) {
    const int type = state.rdl.RdlTypes[i];
    auto& row = counts.rows[static_cast<std::size_t>(std::clamp(type, 0, 5))];
    if (type >= 1 && type <= 5 && row == std::array<float, 3>{})
      row = {state.rdl.RdlParams[i][1], state.rdl.RdlParams[i][2], state.rdl.RdlParams[i][3]};
  }
  // A type the list has no row of (the residential records' Pareto and triangular draws): a
  // row of that type with ordinary parameters (still read at run time), not parameters of 0,
  // whose quantiles take the arithmetic's shortcuts (a Pareto shape of 0) or are not numbers.
  const std::array<std::array<float, 3>, 6> standIns = {{{}, {0.5f, 2.0f, 0}, {1.0f, 3.0f, 0}, {0.2f, 1.0f, 3.0f},
                                                         {1.0f, 0.3f, 0}, {1.0f, 0.5f, 0}}};
  for (std::size_t k = 1; k < counts.rows.size(); ++k)
    if (counts.rows[k] == std::array<float, 3>{} && counts.run.quantiles[k] > 0) counts.rows[k] = standIns[k];
  const long long n = std::max<long long>(counts.run.iterations, 1);
  std::printf("%s (%d iterations, generator %d, %d threads): wall %.2f s, processor time %.2f s, %lld "
              "participant-iterations (%.1f us each, processor time), %lld draws (%.1f ns each), peak memory %.1f MB, "
              "heap allocations in the sweep %lld (%.4f per participant-iteration), load average at the start %.2f\n",
              c.name.c_str(), c.iterations, generator, counts.threads, wall, cpu, counts.run.iterations,
              cpu / static_cast<double>(n) * 1e6, counts.run.draws,
              cpu / static_cast<double>(std::max<long long>(counts.run.draws, 1)) * 1e9, peakMegabytes(),
              steps.sweepAllocations, static_cast<double>(steps.sweepAllocations) / static_cast<double>(n), load);
  // What the run would take with 1,000 iterations: its sweeps grow with the iterations, the
  // rest (set-up, the survey's parsing, the reports) does not.
  if (c.iterations > 0 && c.iterations < 1000)
    std::printf("sweeps %.2f s, the rest of the run %.2f s: with 1,000 iterations %.1f minutes (wall)\n", steps.sweepWall,
                wall - steps.sweepWall,
                ((wall - steps.sweepWall) + steps.sweepWall * 1000.0 / static_cast<double>(c.iterations)) / 60.0);
  if (counts.run.recomputed > 0)
    std::printf("participant-iterations computed again in sweep order (census region): %lld\n", counts.run.recomputed);
  if (!writeCounts(folder + "/" + kCountsFile, counts)) return 1;
  const int floorStatus = withFloor ? runSelf({"--floor", folder}) : 0;
  if (temporary) fs::remove_all(folder);
  return floorStatus;
}
