// aggregate_run: times a dietary-only aggregate run as the program runs it (pass file,
// run frame, set-up, passes, iterations, bins, report) over a generated survey of about
// the real survey's size, for analysis type 1 (100 iterations) and type 4 (4 weeks, 10
// iterations).  It reports the wall time, participant-iterations per second and food draws
// per second, and beside them the floor: the same number of uniform draws and quantile
// evaluations in a tight loop.
//
//   aggregate_run [--participants N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/aggregate_bench_setup.h"
#include "common/core/random_draws.h"
#include "platform/core/builtin_rng.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/textio.h"
#include "tolv10/core/driver/run_driver_steps.h"
#include "tolv10/core/runsetup/pass_file.h"

namespace {

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The run's own steps, with the participant-iterations and the food draws of the survey
// days they drew counted on the way (a draw per food entry of a sampled combination on each
// analysis day; type 1 has one day per iteration).
struct Counting : tolv10::DriverRunSteps {
  struct Counter : tolv10::IterationSteps {
    tolv10::IterationSteps* real = nullptr;
    const tolv10::IntakeSurvey* survey = nullptr;
    const tolv10::DietaryFormTables* forms = nullptr;
    const tolv10::IntakeParticipant* who = nullptr;
    int days = 1;
    long long iterations = 0, draws = 0;
    void bin(int k, int c, float v) override { real->bin(k, c, v); }
    int dietaryCecRecord() override { return real->dietaryCecRecord(); }
    int dataDumpRows(tolv10::IterationState& s, const tolv10::IterationParticipant& p) override {
      ++iterations;
      if (who && days == 1 && s.diet.LastSurveyDay >= 1) {
        const int day = s.diet.LastSurveyDay;
        const int32_t first = survey->DayFirstEntry(*who, day);
        for (int i = 0; i < who->FoodEntryCount[static_cast<std::size_t>(day)]; ++i) {
          const tolv10::IntakeEntry& e = survey->Entries[static_cast<std::size_t>(first + i)];
          if (forms->holds(e.FoodForm) && forms->pointer(e.FoodForm, 1) != 0) ++draws;
        }
      }
      return real->dataDumpRows(s, p);
    }
    int nonUserRecords(tolv10::IterationState& s, const tolv10::IterationParticipant& p) override {
      return real->nonUserRecords(s, p);
    }
    int trackQuarterlyExposure(tolv10::IterationState& s, const tolv10::IterationParticipant& p) override {
      return real->trackQuarterlyExposure(s, p);
    }
    int residentialCecRecord(tolv10::IterationState& s, const tolv10::IterationParticipant& p) override {
      return real->residentialCecRecord(s, p);
    }
    int marginsOfExposure(tolv10::IterationState& s, const tolv10::IterationParticipant& p) override {
      return real->marginsOfExposure(s, p);
    }
    int maximumExposureRecord(tolv10::IterationState& s, const tolv10::IterationParticipant& p) override {
      return real->maximumExposureRecord(s, p);
    }
  } counter;
  tolv10::IterationSteps& participantSteps(tolv10::DriverRun& run, const tolv10::SweptParticipant& p) override {
    counter.real = &DriverRunSteps::participantSteps(run, p);
    counter.survey = &run.survey;
    counter.forms = &setup.dietaryForms;
    counter.who = p.record;
    counter.days = passes.DaysInPeriod;
    return counter;
  }
};

// The floor: n uniform draws, each with a quantile of the list's three rows in turn.
double floorSeconds(long long n, float& sink) {
  plat::BuiltinRng g;
  g.rnd(-1.0f);
  const auto start = std::chrono::steady_clock::now();
  float acc = 0;
  for (long long i = 0; i < n; ++i) {
    const float u = g.next();
    switch (i % 3) {
      case 0: acc += common::ParametricQuantile(common::kRdlLognormal, u, 0.5f, 0.4f, 0); break;
      case 1: acc += common::ParametricQuantile(common::kRdlNormal, u, 0.3f, 0.1f, 0); break;
      default: acc += common::ParametricQuantile(common::kRdlUniform, u, 0, 0.6f, 0); break;
    }
  }
  sink = acc;
  return seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  aggregatebench::PrepareOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--participants" && i + 1 < argc) {
      options.participants = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: aggregate_run [--participants N]\n");
      return 2;
    }
  }
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "aggregate_run_bench";
  std::filesystem::remove_all(folder);
  plat::ScriptedUi ui;
  tolv10::TolvState state;
  std::string error;
  if (!aggregatebench::PrepareDietaryRun(folder.string(), options, state, ui, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  struct Case {
    const char* name;
    int type, first, weeks, iterations;
  };
  for (const Case& c : {Case{"type 1, 100 iterations", 1, 0, 0, 100}, Case{"type 4, 4 weeks, 10 iterations", 4, 1, 4, 10}}) {
    tolv10::RunSettings& r = state.run;
    r.g_AnalysisType = c.type;
    r.g_FirstPeriod = c.first;
    r.g_CombinedWeeks = c.weeks;
    r.g_NIterations = c.iterations;
    if (!tolv10::WritePassFile((folder / tolv10::kPassFileName).string(), state.run, state.inputs,
                               state.rdl.RdlHighIndex, 0, false))
      return 1;
    Counting steps;
    tolv10::RunHost host;
    long long pid = 0;
    int it = 0, pop = 0, status = -1;
    const auto start = std::chrono::steady_clock::now();
    tolv10::RunAggregateAnalysis(state, ui, host, steps, pid, it, pop, status);
    const double wall = seconds(start);
    if (status != 0) {
      const plat::UiCall* m = ui.lastMessage();
      std::fprintf(stderr, "%s: the run stopped with status %d (%s)\n", c.name, status, m ? m->text.c_str() : "");
      return 1;
    }
    const long long n = steps.counter.iterations;
    std::printf("%s: %.2f s, %lld participant-iterations (%.0f per second)", c.name, wall, n, n / wall);
    if (steps.counter.days == 1) {
      const long long draws = steps.counter.draws;
      float sink = 0;
      const double floor = floorSeconds(draws, sink);
      std::printf(", %lld food draws (%.0f per second, %.0f ns each); floor %.0f ns per draw and quantile (%.3g)",
                  draws, draws / wall, wall / static_cast<double>(draws) * 1e9, floor / static_cast<double>(draws) * 1e9,
                  static_cast<double>(sink));
    }
    std::printf("\n");
  }
  std::filesystem::remove_all(folder);
  return 0;
}
