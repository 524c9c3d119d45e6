/*
 * Builds the suite for the aggregate benchmark and brings the program to the point where a run can
 * start. PrepareSuite generates the survey, the scenarios and the residue file; FindCase supplies
 * a case's settings; CheckRun starts the program, fills the analysis window from the case and has
 * it checked. CheckRun refers to files under the names PrepareSuite used, so the folder has to be
 * prepared first, though another process may do it.
 */
#include "bench/aggregate_bench_setup.h"

#include <array>

#include "bench/bench_residue_header.h"
#include "common/core/r10.h"
#include "common/core/random_draws.h"
#include "platform/core/paths.h"
#include "tolv10/core/runsetup/run_check.h"
#include "tolv10/core/startup/height_model.h"
#include "tolv10/core/startup/startup.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/scenario_set.h"

namespace aggregatebench {

bool PrepareSuite(const std::string& folder, const PrepareOptions& options, std::string& error) {
  sampledata::Options o;
  o.participants = options.participants > 0 ? options.participants : sampledata::kLargeParticipants;
  o.aggregate = true;
  o.scenarioSubfolder = kScenarioFolder;
  sampledata::Summary summary;
  // Generation comes first because the summary it fills gives the scenario set its folder and the
  // commodity loop its upper limit.
  if (!sampledata::generate(o, folder, &error, &summary)) return false;
  if (!sampledata::writeScenarioSet(o, summary.folder, &error)) return false;

  // The residue file: list rows 1 lognormal, 2 normal, 3 uniform; every commodity but
  // water, in turn a point residue or one of the three rows.
  r10::Writer w;
  w.opening(bench::BenchResidueHeader("05-10-cMCNH2"));
  w.listCount(3);
  // Element 0 is a filler, so both arrays are indexed by the list row number.
  const std::array<std::array<float, 3>, 4> params = {{{}, {0.5f, 0.4f, 0}, {0.3f, 0.1f, 0}, {0, 0.6f, 0}}};
  const std::array<int, 4> types = {0, common::kRdlLognormal, common::kRdlNormal, common::kRdlUniform};
  for (int i = 1; i <= 3; ++i) {
    r10::ListRow row;
    row.index = i;
    row.type = types[static_cast<std::size_t>(i)];
    row.param = params[static_cast<std::size_t>(i)];
    w.listRow(row);
  }
  w.pointerLine(1);
  for (int c = 1; c <= summary.maxCommodityIndex; ++c) {
    if (c >= 531 && c <= 556) continue;  // water
    // Commodity 5 gives 1, the lognormal row; commodity 8 gives 0, a point residue of 0.05.
    const int pointer = c % 4;
    r10::CommodityLine line;
    line.index = c;
    line.code = "X";
    line.cropGroupCode = "1A";
    line.residue = pointer ? 1.0f : 0.05f;
    line.pairs[0] = {pointer, pointer ? 1.0f : 0.0f};
    line.adjFactor1 = line.adjFactor2 = 1;
    line.name = "Commodity";
    w.commodity(line, 1);
  }
  if (!w.saveTo(plat::withSeparator(folder) + kResidueFileName)) {
    error = "the residue file could not be written";
    return false;
  }
  return true;
}

bool FindCase(const std::string& name, BenchCase& c) {
  const BenchCase cases[] = {
      {"type1", 1, "", "", "", 1000, false},
      {"type10", 10, "", "", "", 10, false},
      {"residential", 10, "", "", "", 10, true},
  };
  for (const BenchCase& k : cases)
    if (k.name == name) {
      // The caller gets a copy it may alter, as aggregate_run does with the iterations; without a
      // match c stays as it was.
      c = k;
      return true;
    }
  return false;
}

bool CheckRun(const std::string& folder, const BenchCase& c, int generator, tolv10::TolvState& state, plat::Ui& ui,
              std::string& error) {
  if (tolv10::StartProgram(state, ui, folder) != tolv10::StartupOutcome::Ready) {
    error = "the program did not start on the prepared folder " + folder;
    return false;
  }
  float unused = 0;
  // Called for what it leaves in state.height; the result in unused is dropped.
  tolv10::EstimateHeight(state.height, 0, 0, 0, 0, 0, unused, 1);  // the height model's tables
  tolv10::RunCheckWindow w;
  w.txtAnalysis = "aggregate benchmark";
  w.txtSeed = "25";
  w.txtNSIMS = std::to_string(c.iterations);
  // The analysis type goes straight into the run settings, not through a window box, and has to be
  // there before the check.
  state.run.g_AnalysisType = c.type;
  w.txtWeek1 = c.week1;
  w.txtWeek2 = c.week2;
  w.txtSlide = c.combined;
  w.chkbw = 1;
  w.chkStatWts = 1;
  w.txtMOEOral = w.txtMOEDerm = w.txtMOEInhal = "1";
  w.cmbMaxExpOral = "1";
  w.optInfants = false;
  w.optOther = true;
  w.txtOtherYear1 = "0";
  w.txtOtherYear2 = "99";
  // Exactly one flag is set for 0, 1 or 2; another number leaves all three off, and aggregate_run
  // rejects it beforehand.
  w.optRNGMS = generator == 0;
  w.optRNGMT = generator == 1;
  w.optRNGMT2 = generator == 2;
  w.chkDietary = 1;
  w.txtResFile = plat::withSeparator(folder) + kResidueFileName;
  if (c.residential) {
    w.chkNonDietary = 1;
    w.txtApplicatorAge = "18";
    w.chkIncludeOral = w.chkIncludeInhal = w.chkIncludeDermal = 1;
    w.txtAGM = plat::withSeparator(folder) + kScenarioFolder + "/" + sampledata::kScenarioListName;
  }
  tolv10::WindowlessServices window;
  int refused = 0;
  tolv10::RunSettings& r = state.run;
  tolv10::CheckRunParameters(state, w, window, ui, 0, 0, r.g_FirstPeriod, r.g_LastPeriod, r.g_CombinedWeeks,
                             tolv10::CheckMode::Run, 0, refused);
  // The number is all that is read here; aggregate_run prints the last message sent to ui beside
  // this error.
  if (refused != 0) {
    error = "the run check refused the case";
    return false;
  }
  return true;
}

}  // namespace aggregatebench
