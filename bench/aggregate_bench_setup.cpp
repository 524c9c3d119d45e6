#include "bench/aggregate_bench_setup.h"

#include "bench/bench_residue_header.h"
#include "common/core/r10.h"
#include "common/core/random_draws.h"
#include "tolv10/core/startup/height_model.h"
#include "tolv10/core/startup/startup.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/run_population.h"

namespace aggregatebench {

bool PrepareDietaryRun(const std::string& folder, const PrepareOptions& options, tolv10::TolvState& state,
                       plat::Ui& ui, std::string& error) {
  sampledata::Options o;
  o.participants = options.participants > 0 ? options.participants : sampledata::kLargeParticipants;
  o.aggregate = true;
  sampledata::Summary summary;
  if (!sampledata::generate(o, folder, &error, &summary)) return false;
  if (tolv10::StartProgram(state, ui, folder) != tolv10::StartupOutcome::Ready) {
    error = "the program did not start on the generated suite";
    return false;
  }
  float unused = 0;
  tolv10::EstimateHeight(state.height, 0, 0, 0, 0, 0, unused, 1);  // the height model's tables

  // The residue file: list rows 1 lognormal, 2 normal, 3 uniform; every commodity but
  // water, in turn a point residue or one of the three rows.
  r10::Writer w;
  w.opening(bench::BenchResidueHeader("05-10-cMCNH2"));
  w.listCount(3);
  const std::array<std::array<float, 3>, 4> params = {{{}, {0.5f, 0.4f, 0}, {0.3f, 0.1f, 0}, {0, 0.6f, 0}}};
  const std::array<int, 4> types = {0, common::kRdlLognormal, common::kRdlNormal, common::kRdlUniform};
  tolv10::RdlTables& rdl = state.rdl;
  rdl.recreate();
  for (int i = 1; i <= 3; ++i) {
    r10::ListRow row;
    row.index = i;
    row.type = types[static_cast<std::size_t>(i)];
    row.param = params[static_cast<std::size_t>(i)];
    w.listRow(row);
    rdl.RdlTypes[static_cast<std::size_t>(i)] = static_cast<int16_t>(row.type);
    rdl.RdlParams[static_cast<std::size_t>(i)] = {0, row.param[0], row.param[1], row.param[2]};
  }
  rdl.RdlHighIndex = 3;
  w.pointerLine(1);
  for (int c = 1; c <= summary.maxCommodityIndex; ++c) {
    if (c >= 531 && c <= 556) continue;  // water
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
  const std::string residueFile = folder + "/bench.R10";
  if (!w.saveTo(residueFile)) {
    error = "the residue file could not be written";
    return false;
  }

  tolv10::RunSettings& r = state.run;
  r.g_AnalysisName = "aggregate benchmark";
  r.g_IncludeDietary = "Y";
  r.g_IncludeNonDietary = "N";
  r.g_ResidueFile = residueFile;
  r.g_ResidueFileName = "bench.R10";
  r.g_IncludeOral = 1;
  sampledata::SelectEveryone(r);
  r.g_Seasons = {1, 0, 0, 0, 0};
  r.g_Seed = options.seed;
  r.g_RngType = 0;
  r.g_UseStatWeights = 1;
  r.g_DivideByBodyWeight = 1;
  r.g_MaxExpOral = 1;
  r.g_MaxExpDermal = r.g_MaxExpInhal = 100;
  r.g_ReportDestination = "S";
  r.g_WorkFolder = folder + "/";
  return true;
}

}  // namespace aggregatebench
