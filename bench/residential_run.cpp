// residential_run: times the aggregate run's residential step (Appexpos) as a run calls
// it: for every participant and iteration, the scenario files in list order and, for each,
// the days of a 365-day period (type 10), one route row per file, the Mersenne Twister
// seeded once as the driver seeds it.  Beside it, the floor: the same number of draws,
// each followed by a lognormal quantile (the dearest distribution of the set), in a tight
// loop.
//
//   residential_run [--participants N] [--iterations I] [--seed S] [--busy]
//
// The scenario set is built in memory: six route rows (regular and seasonal schedules,
// self and professional application, weekend contact sets, hand-to-mouth transfer,
// residue scenarios of both types, link codes empty, 2, 4, 3 and a letter group).  With
// --busy every household uses every file and residues persist all year, so that every
// call evaluates applications.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "bench/heap_count.h"
#include "common/core/distributions.h"
#include "common/core/random_draws.h"
#include "tolv10/core/residential/appexpos.h"

namespace {

using namespace tolv10;

constexpr int kRows = 6;

double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Records of every row: contact 1 (weekday) lognormal, 2 (weekend) triangular,
// 3 applicator uniform; residue 1 lognormal, 2 applicator fixed, 3 uniform.
void fillLibraries(RunLibraryTables& lib) {
  lib.resize(kRows, 3, 3, 0, 0);
  for (int r = 1; r <= kRows; ++r) {
    lib.contactType(r, 1) = kHeldLognormal;
    lib.contactParam(r, 1, 1) = 2.0f;
    lib.contactParam(r, 1, 2) = 1.5f;
    lib.contactParam(r, 1, 3) = 50.0f;
    lib.contactType(r, 2) = kHeldTriangular;
    lib.contactParam(r, 2, 1) = 0.5f;
    lib.contactParam(r, 2, 2) = 1.0f;
    lib.contactParam(r, 2, 3) = 4.0f;
    lib.contactType(r, 3) = kHeldUniform;
    lib.contactParam(r, 3, 1) = 0.1f;
    lib.contactParam(r, 3, 2) = 0.9f;
    lib.residueType(r, 1) = kHeldLognormal;
    lib.residueParam(r, 1, 1) = 0.3f;
    lib.residueParam(r, 1, 2) = 0.2f;
    lib.residueParam(r, 1, 3) = 5.0f;
    lib.residueType(r, 2) = kHeldFixed;
    lib.residueParam(r, 2, 1) = 1.0f;
    lib.residueType(r, 3) = kHeldUniform;
    lib.residueParam(r, 3, 1) = 0.05f;
    lib.residueParam(r, 3, 2) = 0.4f;
  }
}

// A regular schedule set: applications every `weeks` weeks over the year.
void regular(AgxRowTables& r, int side, int weeks) {
  const bool self = side == kSelfSide;
  (self ? r.SaScheduleModel : r.PaScheduleModel) = 1;
  r.ScheduleTimeUnit[static_cast<std::size_t>(side)] = 2;
  (self ? r.SaHighestSchedule : r.PaHighestSchedule) = 1;
  (self ? r.SaScheduleCumProbability : r.PaScheduleCumProbability)[1] = 1.0f;
  const int apps = (52 + weeks - 1) / weeks;
  (self ? r.SaApplicationsPerYear : r.PaApplicationsPerYear)[1] = static_cast<int16_t>(apps);
  auto& offsets = (self ? r.SaApplicationOffset : r.PaApplicationOffset)[1];
  for (int j = 2; j <= apps; ++j) offsets[static_cast<std::size_t>(j)] = 7 * weeks * (j - 1);
  (self ? r.SaWeekdayCumProbability : r.PaWeekdayCumProbability) = {0, .1f, .3f, .5f, .6f, .7f, .9f, 1};
}

// A seasonal schedule set: three applications 30 and 75 days after the first, which falls
// in weeks 10 to 30.
void seasonal(AgxRowTables& r, int side) {
  const bool self = side == kSelfSide;
  (self ? r.SaScheduleModel : r.PaScheduleModel) = 2;
  r.ScheduleTimeUnit[static_cast<std::size_t>(side)] = 2;
  (self ? r.SaHighestSchedule : r.PaHighestSchedule) = 1;
  (self ? r.SaScheduleCumProbability : r.PaScheduleCumProbability)[1] = 1.0f;
  (self ? r.SaApplicationsPerYear : r.PaApplicationsPerYear)[1] = 3;
  auto& offsets = (self ? r.SaApplicationOffset : r.PaApplicationOffset)[1];
  offsets[2] = 30;
  offsets[3] = 75;
  (self ? r.SaWeekdayCumProbability : r.PaWeekdayCumProbability) = {0, 0, .2f, .4f, .6f, .8f, 1, 1};
  for (int w = 1; w <= kAgxWeeks; ++w)
    r.FirstWeekCumProbability[static_cast<std::size_t>(w)][static_cast<std::size_t>(side)] =
        w < 10 ? 0.0f : (w >= 30 ? 1.0f : static_cast<float>(w - 9) / 21.0f);
}

void fillRow(AgxRowTables& r, int row, bool busy) {
  r.RowRouteCode = static_cast<int16_t>(row == 3 ? 1 : (row == 6 ? 3 : 2));
  r.ContactUnitCode = r.RowRouteCode == 2 ? 1 : (r.RowRouteCode == 1 ? 2 : 0);
  r.HouseholdUseProbability.fill(busy ? 1.0f : 0.3f + 0.1f * static_cast<float>(row % 4));
  r.SelfApplicationProbability = row % 2 == 1 ? 0.7f : 0.4f;
  if (row == 1 || row == 2) {
    regular(r, kSelfSide, 2);
    seasonal(r, kProfessionalSide);
  } else if (row == 3) {
    // Linked "3": it takes the first date of row 2, which a regular schedule of its own
    // could not use (a seasonal first date has no week of a regular interval).
    seasonal(r, kSelfSide);
    seasonal(r, kProfessionalSide);
  } else {
    seasonal(r, kSelfSide);
    regular(r, kProfessionalSide, 4);
  }
  r.WeekendSplitFlag = row % 2 == 1 ? 1 : 0;
  for (int set = 1; set <= 2; ++set) {
    r.ContactPeriodCount[static_cast<std::size_t>(set)] = 2;
    r.ContactPeriodLastWeek[static_cast<std::size_t>(set)][1] = 26;
    r.ContactPeriodLastWeek[static_cast<std::size_t>(set)][2] = 52;
    for (int p = 1; p <= kAgxPopulations; ++p)
      for (int j = 1; j <= 2; ++j)
        r.ContactAssignment[static_cast<std::size_t>(set)][static_cast<std::size_t>(p)][static_cast<std::size_t>(j)] =
            static_cast<int16_t>(set);
    r.ApplicatorContactAssignment[static_cast<std::size_t>(set)][1] = 3;
    r.ApplicatorContactAssignment[static_cast<std::size_t>(set)][2] = 3;
  }
  r.ResidueScenarioCount = 1;
  AgxResidueScenario& sc = r.scenarios[1];
  sc.ResidueScenarioType = static_cast<int16_t>(row % 3 == 0 ? 4 : 3);
  sc.SaScheduleCount = sc.PaScheduleCount = 1;
  sc.SaScheduleList[1] = sc.PaScheduleList[1] = kAllSchedules;
  sc.PersistenceDays = static_cast<int16_t>(busy ? 365 : 21);
  sc.ApplicatorResidueRecord = 2;
  if (sc.ResidueScenarioType == 3) {
    // Columns 1 (lognormal) to day 6, then 2 (uniform).
    sc.ResidueColumnByDay.assign(static_cast<std::size_t>(sc.PersistenceDays), 2);
    for (int d = 0; d < 7; ++d) sc.ResidueColumnByDay[static_cast<std::size_t>(d)] = 1;
    sc.ResidueAssignment[1] = 1;
    sc.ResidueAssignment[2] = 3;
  } else {
    sc.ResidueColumnByDay.assign(2, 1);
    sc.ResidueAssignment[1] = 1;
    sc.ResidueAssignment[2] = 1;  // half-life
    sc.DegradationParameter = 7.0f;
  }
  if (r.RowRouteCode == 2 && row == 1) {
    r.HandToMouthFlag = 1;
    for (int p = 1; p <= kAgxPopulations; ++p) {
      r.HandToMouthType[static_cast<std::size_t>(p)] = kHeldTriangular;
      r.HandToMouthParam[static_cast<std::size_t>(p)] = {0, 5, 10, 25};
    }
  }
}

struct Options {
  int participants = 2000;
  int iterations = 10;
  unsigned seed = 25;
  bool busy = false;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--participants" && more) o.participants = std::atoi(argv[++i]);
    else if (a == "--iterations" && more) o.iterations = std::atoi(argv[++i]);
    else if (a == "--seed" && more) o.seed = static_cast<unsigned>(std::atoi(argv[++i]));
    else if (a == "--busy") o.busy = true;
    else return false;
  }
  return o.participants > 0 && o.iterations > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr, "usage: residential_run [--participants N] [--iterations I] [--seed S] [--busy]\n");
    return 2;
  }

  // ---- set-up (allocates)
  AgxScenarioTables tables;
  tables.resize(kRows, 1);
  for (int r = 1; r <= kRows; ++r) fillRow(tables.rows[static_cast<std::size_t>(r)], r, o.busy);
  RunLibraryTables lib;
  fillLibraries(lib);
  std::vector<RowLink> links(kRows + 1);
  const char* codes[kRows + 1] = {"", "", "2", "", "4", "A", "A"};
  for (int r = 1; r <= kRows; ++r) {
    links[static_cast<std::size_t>(r)].LinkCode = codes[r];
    links[static_cast<std::size_t>(r)].LinkPercent = 80;
  }
  links[3].LinkCode = "3";  // the inhalation file takes the first date of file 2
  links[3].LinkPercent = 60;
  links[4].LinkCode = "";
  const int groupCodes = ClassifyLinkCodes(links);
  SharedRouteValues shared;
  shared.resize(3, 3);
  AppexposCallState work;
  work.resize(3, 3);
  TimekeeperTables days;
  BuildDayIsWeekday(days);
  ExclusiveGroups groups;
  groups.resize(groupCodes);
  // What a run prepares once: the lognormal shapes and rounded numbers of the records, the
  // degradation factors by day.
  const LibraryShapes shapes = PrepareLibraryShapes(lib, &tables);
  DegradationTables decay;
  decay.prepare(tables);
  AppexposRun run;
  run.eval.libraries = &lib;
  run.eval.shapes = &shapes;
  run.eval.scenarios = &tables;
  run.eval.shared = &shared;
  run.links = links;
  run.days = &days;
  run.decay = &decay;
  run.groups = &groups;
  AppexposState state;
  InitialResidueTable residues;
  // The run's generator (the Mersenne Twister, seeded once), which counts its draws.
  plat::BuiltinRng builtin;
  common::MTRNG mt;
  mt.SeedMersenneTwister(static_cast<int32_t>(o.seed));
  IterationGenerator gen(builtin, mt, 1);
  AppexposCall call;
  call.PeriodStartDay = 1;
  call.PeriodDays = 365;

  // ---- the residential step of the run
  const long long allocationsBefore = bench::HeapAllocations();
  unsigned long long calls = 0, exposedCalls = 0, errors = 0;
  ComputationError firstError;
  double checksum = 0;
  const double c0 = cpuSeconds();
  const auto w0 = std::chrono::steady_clock::now();
  for (int p = 1; p <= o.participants; ++p) {
    call.PopulationCode = static_cast<int16_t>(1 + p % kAgxPopulations);
    call.ParticipantAttributes[2] = static_cast<int16_t>(1 + p % 9);
    call.ApplicatorFlag = static_cast<int16_t>(p % 3 == 0 ? 1 : 0);
    call.ParticipantAttributes[4] = static_cast<int16_t>(1 + p % 80);
    call.ParticipantAttributes[5] = static_cast<int16_t>(1 + p % 2);
    run.body.BodyWeightKg = 10.0f + static_cast<float>(p % 70);
    run.body.HeightCm = 80.0f + static_cast<float>(p % 100);
    for (int it = 1; it <= o.iterations; ++it) {
      ResetAppexposState(state);
      groups.reset();
      for (int f = 1; f <= kRows; ++f) {
        residues.clear();
        state.ResidueScenarioByRoute.fill(0);
        if (!links[static_cast<std::size_t>(f)].numeric()) {
          state.ApplicationDays.fill(0);
          state.CarryOverDays.fill(0);
        }
        const AgxRowTables& row = tables.rows[static_cast<std::size_t>(f)];
        call.RouteRow = f;
        call.Route = row.RowRouteCode;
        for (int d = 1; d <= call.PeriodDays; ++d) {
          call.DayIndex = d;
          call.FirstRouteOfDay = true;
          AppexposResult out;
          Appexpos(run, call, state, residues, work, out, gen);
          ++calls;
          if (out.Status != 0) {
            if (errors++ == 0) firstError = out.error;
            break;
          }
          exposedCalls += static_cast<unsigned long long>(out.ExposedToday);
          checksum += static_cast<double>(out.OccupantExposure[0]) + static_cast<double>(out.ApplicatorExposure[0]);
          if (state.ApplicationMode == 0) break;  // the file is not used in this iteration
        }
      }
    }
  }
  const double engineCpu = cpuSeconds() - c0;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
  const long long allocationsInLoop = bench::HeapAllocations() - allocationsBefore;

  // ---- the floor: the same draws, each with a lognormal quantile
  common::EngineGenerators floorGen;
  floorGen.seedPass(true, static_cast<int>(o.seed), 0);
  float sink = 0;
  const double f0 = cpuSeconds();
  for (long long i = 0; i < gen.counts().draws; ++i) {
    float u = floorGen.drawUniform(), v = 0;
    common::GetLognormalQuantile(u, 2.0f, 1.5f, 50.0f, v);
    sink += v;
  }
  const double floorCpu = cpuSeconds() - f0;

  const double perCall = calls ? engineCpu * 1e9 / static_cast<double>(calls) : 0;
  const double floorPerCall = calls ? floorCpu * 1e9 / static_cast<double>(calls) : 0;
  std::printf("scenario set: %d route rows (%s)\n", kRows, o.busy ? "busy: every call evaluates" : "mixed use");
  std::printf("participants x iterations: %d x %d, period 365 days\n", o.participants, o.iterations);
  std::printf("calls: %llu (exposed %llu, errors %llu)\n", calls, exposedCalls, errors);
  std::printf("wall time: %.2f s, processor time: %.2f s\n", wall, engineCpu);
  std::printf("calls per second: %.3g\n", engineCpu > 0 ? static_cast<double>(calls) / engineCpu : 0.0);
  std::printf("ns per call: %.1f\n", perCall);
  std::printf("draws: %lld (%.3f per call)\n", gen.counts().draws,
              calls ? static_cast<double>(gen.counts().draws) / static_cast<double>(calls) : 0.0);
  std::printf("floor (same draws, lognormal quantile each): %.1f ns per call\n", floorPerCall);
  std::printf("ratio engine / floor: %.2f\n", floorPerCall > 0 ? perCall / floorPerCall : 0.0);
  std::printf("heap allocations after set-up: %lld\n", allocationsInLoop);
  if (errors != 0) std::printf("first error: %s\n", firstError.text("(in-memory scenario set)").c_str());
  std::printf("checksum of exposures: %.6e (floor sink %.3e)\n", checksum, static_cast<double>(sink));
  return errors == 0 && allocationsInLoop == 0 ? 0 : 1;
}
