// iteration_run: times a participant's Monte Carlo iterations up to the dietary and water
// step as the run driver calls them (SimulateParticipant): per iteration the census region,
// the seeding, the water year, the per-iteration resets and, for each day of the period,
// the survey day with its foods (point residues, residues drawn from the distribution list,
// a water group and the PRZM-EXAMS series).  The participants' survey days are built in
// memory.  It reports the processor time per iteration-day and per food entry and the heap
// allocations of the timed loop (the iterations must make none).
//
//   iteration_run [--participants N] [--iterations I] [--days D] [--foods F] [--generator 0|1|2]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench/heap_count.h"
#include "platform/core/scripted_ui.h"
#include "tolv10/core/driver/iteration.h"

namespace {

using namespace tolv10;

struct Options {
  int participants = 2000, iterations = 100, days = 7, foods = 15, generator = 1;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--participants" && more) o.participants = std::atoi(argv[++i]);
    else if (a == "--iterations" && more) o.iterations = std::atoi(argv[++i]);
    else if (a == "--days" && more) o.days = std::atoi(argv[++i]);
    else if (a == "--foods" && more) o.foods = std::atoi(argv[++i]);
    else if (a == "--generator" && more) o.generator = std::atoi(argv[++i]);
    else return false;
  }
  return o.participants > 1 && o.iterations > 0 && o.days >= 1 && o.days <= 365 && o.foods >= 0 &&
         o.generator >= 0 && o.generator <= 2;
}

// 400 food forms: one in four sampled (two pointer columns over lognormal, triangular, RDF
// values and a constant), forms 390 to 393 water of one group, 394 tap water from the
// series, the rest point residues.
constexpr int kForms = 400;

void fillForms(DietaryFormTables& f, RdlTables& rdl, DistributionSet& rdf) {
  f.resize(kForms, 2, 2);
  for (int ff = 1; ff <= kForms; ++ff) {
    f.FormMultiplier[static_cast<std::size_t>(ff)] = 0.001f * static_cast<float>(1 + ff % 7);
    f.FormResidue[static_cast<std::size_t>(ff)] = 0.01f * static_cast<float>(ff % 13);
    if (ff % 4 == 0) {
      f.pointer(ff, 1) = static_cast<int16_t>(1 + ff % 3);
      f.pointer(ff, 2) = 4;
      f.ratio(ff, 1) = 0.6f;
      f.ratio(ff, 2) = 1.0f;
    }
  }
  for (int ff = 390; ff <= 393; ++ff) {
    f.WaterForm[static_cast<std::size_t>(ff)] = 1;
    f.WaterGroup[static_cast<std::size_t>(ff)] = 1;
    f.pointer(ff, 1) = 1;
    f.ratio(ff, 1) = 1.0f;
    f.ratio(ff, 2) = 1.0f;
  }
  f.WaterForm[394] = 1;
  f.PeWaterForm[394] = 1;
  f.FormResidue[394] = 1;
  f.ratio(394, 1) = f.ratio(394, 2) = 0;
  rdl.recreate();
  rdl.RdlTypes[1] = 5;
  rdl.RdlParams[1] = {0, 0.2f, 0.3f, 0};
  rdl.RdlTypes[2] = 3;
  rdl.RdlParams[2] = {0, 0.0f, 0.1f, 0.5f};
  rdl.RdlTypes[3] = 6;
  rdl.RdlTypes[4] = -1;
  rdl.RdlParams[4] = {0, 0.05f, 0, 0};
  rdl.RdlHighIndex = 4;
  rdf.files.resize(5);
  for (int i = 1; i <= 500; ++i) rdf.values.push_back(0.001f * static_cast<float>(i));
  rdf.files[3].FirstRecord = 1;
  rdf.files[3].StoredCount = 500;
  rdf.files[3].StoredLodCount = 550;
  rdf.files[3].TotalCount = 700;
  rdf.files[3].LodResidue = 0.0005f;
}

double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: iteration_run [--participants N] [--iterations I] [--days D] [--foods F] [--generator 0|1|2]\n");
    return 2;
  }
  DietaryFormTables forms;
  RdlTables rdl;
  DistributionSet rdf;
  fillForms(forms, rdl, rdf);
  std::vector<float> series(365 * 30);
  for (std::size_t r = 0; r < series.size(); ++r) series[r] = 0.0001f * static_cast<float>(r % 977);

  // The participants' survey days: day 1 foods entries, day 2 a few fewer.
  std::vector<IntakeEntry> entries;
  std::vector<ParticipantIntake> people(static_cast<std::size_t>(o.participants));
  unsigned state = 12345;
  const auto next = [&state] { return state = state * 1103515245u + 12345u; };
  for (int p = 0; p < o.participants; ++p)
    for (int d = 1; d <= 2; ++d) {
      const int n = d == 1 ? o.foods : o.foods * 2 / 3;
      for (int k = 0; k < n; ++k)
        entries.push_back({static_cast<int16_t>(1 + (next() >> 8) % kForms), 5.0f + static_cast<float>((next() >> 8) % 300)});
    }
  std::size_t at = 0;
  for (int p = 0; p < o.participants; ++p) {
    ParticipantIntake& q = people[static_cast<std::size_t>(p)];
    q.Found = true;
    q.BodyWeight = 60;
    for (int d = 1; d <= 2; ++d) {
      const std::size_t n = static_cast<std::size_t>(d == 1 ? o.foods : o.foods * 2 / 3);
      q.Day[static_cast<std::size_t>(d)] = std::span<const IntakeEntry>(entries).subspan(at, n);
      at += n;
    }
  }

  IterationRun run;
  run.g_NIterations = o.iterations;
  run.g_AnalysisType = o.days == 1 ? 1 : 4;
  run.sources.IncludeDietary = true;
  run.sources.NWaterYears = 30;
  run.sources.IncludeOral = true;
  for (int k = 1; k <= 9; ++k) {
    run.RegionFlags[static_cast<std::size_t>(k)] = 1;
    run.RegionCumulativeShare[static_cast<std::size_t>(k)] = static_cast<float>(k) / 9.0f;
  }
  run.SeasonFlags[0] = 1;
  run.seeding.g_Seed = 25;
  run.dietary.forms = &forms;
  run.dietary.rdl = &rdl;
  run.dietary.rdf = &rdf;
  run.dietary.WaterValues = series;
  IterationPeriod period;
  period.PeriodFirstDay = 1;
  period.DaysInPeriod = o.days;
  IterationState st;
  IterationSteps steps;
  plat::ScriptedUi ui;
  plat::BuiltinRng builtin;
  common::MTRNG mt;
  IterationGenerator g(builtin, mt, o.generator);
  SurveyDayTables days;
  double checksum = 0;

  // The first participant sizes the work tables; the timed loop runs over the others.
  {
    IterationParticipant who;
    who.PID = 1;
    who.BodyWeight = 60;
    LoadParticipantDays(days, people[0], forms, 30);
    who.OwnDays = &days;
    SimulateParticipant(run, period, who, st, g, steps, ui, nullptr);
  }
  const long long allocationsBefore = bench::HeapAllocations();
  const auto wall0 = std::chrono::steady_clock::now();
  const double cpu0 = cpuSeconds();
  for (int p = 1; p < o.participants; ++p) {
    IterationParticipant who;
    who.PID = p + 1;
    who.BodyWeight = 60;
    LoadParticipantDays(days, people[static_cast<std::size_t>(p)], forms, 30);
    who.OwnDays = &days;
    if (SimulateParticipant(run, period, who, st, g, steps, ui, nullptr) != 0) {
      std::fprintf(stderr, "stopped at participant %d\n", p + 1);
      return 1;
    }
    checksum += st.diet.DietarySum + st.diet.WaterSum;
  }
  const double cpu = cpuSeconds() - cpu0;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  const long long allocationsInLoop = bench::HeapAllocations() - allocationsBefore;

  const double iterationDays = static_cast<double>(o.participants - 1) * o.iterations * o.days;
  std::printf("participants x iterations x days: %d x %d x %d, about %d foods a day\n", o.participants,
              o.iterations, o.days, o.foods);
  std::printf("generator: %d\n", o.generator);
  std::printf("wall time: %.2f s, processor time: %.2f s\n", wall, cpu);
  std::printf("ns per iteration-day: %.1f\n", cpu * 1e9 / iterationDays);
  std::printf("ns per food entry: %.1f\n", cpu * 1e9 / (iterationDays * (o.foods + o.foods * 2 / 3) / 2.0));
  std::printf("heap allocations in the timed loop: %lld\n", allocationsInLoop);
  std::printf("checksum: %.6e\n", checksum);
  return 0;
}
