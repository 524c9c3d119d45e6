// population_run: times the run driver's population sweep, as the population-size count
// runs it (RunAggregateAnalysis with PopulationSizeOnly 1): the intake data sets parsed
// once, then every participant's header, skips, attributes and population test.  The
// survey is generated into a temporary folder (about the size of the real one by default);
// the parse of the intake data is also timed alone, since a run parses once and sweeps up to
// three passes of 365 periods.
//
//   population_run [--participants N] [--repeat R]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/scripted_ui.h"
#include "platform/core/textio.h"
#include "tolv10/core/driver/run_driver.h"
#include "tolv10/core/runsetup/pass_file.h"
#include "tolv10/core/startup/startup.h"
#include "tools/sampledata/sampledata.h"

namespace {

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  int participants = sampledata::kLargeParticipants, repeat = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--participants" && i + 1 < argc) participants = std::atoi(argv[++i]);
    else if (a == "--repeat" && i + 1 < argc) repeat = std::atoi(argv[++i]);
    else {
      std::fprintf(stderr, "usage: population_run [--participants N] [--repeat R]\n");
      return 2;
    }
  }
  if (participants < 1 || repeat < 1) return 2;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "population_run_bench";
  std::filesystem::remove_all(folder);
  sampledata::Options o;
  o.participants = participants;
  o.aggregate = true;
  std::string error;
  if (!sampledata::generate(o, folder.string(), &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  plat::ScriptedUi ui;
  tolv10::TolvState state;
  if (tolv10::StartProgram(state, ui, folder.string()) != tolv10::StartupOutcome::Ready) return 1;
  state.run.g_AgeGroupCode = 6;
  state.run.g_AgeLow = 20;
  state.run.g_AgeHigh = 49;
  state.run.g_Races = {0, 1, 1, 1, 1};
  state.run.g_Regions = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  state.run.g_UseStatWeights = 1;
  if (!tolv10::WritePassFile((folder / tolv10::kPassFileName).string(), state.run, state.inputs, 0, 0, true))
    return 1;

  const auto parseStart = std::chrono::steady_clock::now();
  for (int r = 0; r < repeat; ++r) {
    tolv10::IntakeSurvey survey;
    const tolv10::SupportSettings& s = state.support;
    if (!tolv10::LoadIntakeSurvey(state.setup.g_IntakeDataFolder, s.g_Exp4Fl, s.g_NSetsIntakeData, s.g_NRACFF, survey,
                                  error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  const double parse = seconds(parseStart) / repeat;

  const auto runStart = std::chrono::steady_clock::now();
  for (int r = 0; r < repeat; ++r) {
    long long pid = 0;
    int iteration = 0, popSize = 1, status = 0;
    tolv10::RunAggregateAnalysis(state, ui, pid, iteration, popSize, status);
    if (status != 0) {
      std::fprintf(stderr, "the count stopped with status %d\n", status);
      return 1;
    }
  }
  const double count = seconds(runStart) / repeat;
  std::printf("participants %d: parse %.1f ms, population-size count (parse, sweep, PopSize.tmp) %.1f ms, "
              "%.0f ns per participant\n",
              participants, parse * 1e3, count * 1e3, count / participants * 1e9);
  std::filesystem::remove_all(folder);
  return 0;
}
