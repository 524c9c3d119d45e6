#pragma once
// Set-up of the aggregate run benchmark: a generated suite of about the real survey's size
// with the aggregate program's files and the shipped residential scenario set, and a
// residue file of point residues and lognormal, normal and uniform list rows on the
// survey's commodities; then, per case, the analysis window filled and checked as a user
// checks it (the check loads the run's inputs and writes the pass file).
#include <string>

#include "platform/core/ui.h"
#include "tolv10/core/program_state.h"

namespace aggregatebench {

inline constexpr const char* kResidueFileName = "bench.R10";
inline constexpr const char* kScenarioFolder = "scenarios";

struct PrepareOptions {
  int participants = 0;   // 0: sampledata::kLargeParticipants
};

// Generates the suite into folder (the survey, the scenario set in kScenarioFolder and the
// residue file).  False with error set.
bool PrepareSuite(const std::string& folder, const PrepareOptions& options, std::string& error);

// A run of the benchmark.
struct BenchCase {
  std::string name;
  int type = 1;
  std::string week1, week2, combined;  // the period boxes
  int iterations = 1;
  bool residential = false;            // the shipped scenario set besides the dietary exposure
};

// The cases: "type1" (dietary, 100 iterations), "type10" (dietary, the 365 days of the
// year, 10 iterations) and "residential" (type 10 with the shipped scenario set, 10
// iterations).  False when there is no case of that name.
bool FindCase(const std::string& name, BenchCase& c);

// Starts the program on the prepared folder and checks the case's run (seed 25, every
// participant aged 0 to 99, survey weights, per kg body weight, generator 0 built-in,
// 1 Mersenne Twister once per run, 2 re-seeded per iteration).  False with error set.
bool CheckRun(const std::string& folder, const BenchCase& c, int generator, tolv10::TolvState& state, plat::Ui& ui,
              std::string& error);

}  // namespace aggregatebench
