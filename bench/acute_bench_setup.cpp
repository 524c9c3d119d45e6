#include "bench/acute_bench_setup.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <random>

#include "common/core/dietary/commodity_master.h"
#include "common/core/r10.h"
#include "peakrun40/core/acute_rdf.h"
#include "peakrun40/core/acute_residue.h"
#include "peakrun40/core/acute_spec.h"
#include "peakrun40/core/acute_startup.h"
#include "peakrun40/core/engine_steps.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace acutebench {
namespace {

using peakrun40::AcuteRunState;
using peakrun40::AcuteSetupState;

// Run kind, residue file names and distribution list from the pass file, read by the
// engine's own reader (the window knows all of them when it writes the file).
bool readPassFile(AcuteRunState& st, plat::Ui& ui, std::string& error) {
  peakrun40::AcuteEngineRun run(st, ui, {});
  try {
    run.BatchEntryNumber = 1;  // a single run ignores it; a batch has at least entry 1
    peakrun40::ReadAcuteRunSettings(run);
    const int16_t batch = st.Settings.BatchCount;
    st.BatchResidueFiles.assign(batch + 1, "");
    for (int b = 1; b <= batch; ++b) {
      run.BatchEntryNumber = static_cast<int16_t>(b);
      peakrun40::ReadAcuteRunSettings(run);
      st.BatchResidueFiles[b] = st.Settings.ResidueFileName;
    }
  } catch (const peakrun40::EngineStop&) {
    error = "drevpass.tmp cannot be read";
    return false;
  }
  return true;
}

// The residue file of a single run as the window reads it; with cumulative CEC its RDF
// files as the launch reads them (the value file rdfacute.tmp is written again).
bool readResidueFile(AcuteSetupState& s, plat::Ui& ui, std::string& error) {
  int status = 0;
  peakrun40::ReadAcuteResidueHeader(s, ui, status);
  if (status != 0) {
    error = "the residue file " + s.g_ResFl + " cannot be read";
    return false;
  }
  if (s.CumulativeCec == 0) return true;
  peakrun40::AcuteRdfProgress quiet;
  if (peakrun40::SetUpRdfs(s, "", ui, quiet) != 0) {
    error = "the RDF files of " + s.g_ResFl + " cannot be read";
    return false;
  }
  s.RdfsRead = 1;
  if (s.CumulativeRdfs == 0) {
    error = "the RDF files of " + s.g_ResFl + " are not all cumulative (NCHEMICALS)";
    return false;
  }
  return true;
}

bool startUp(const std::string& folder, AcuteSetupState& s, plat::Ui& ui, std::string& error) {
  s.ProgramFolder = folder;
  if (!peakrun40::LoadAcuteStartUpState(s, ui)) {
    error = "the acute program's start-up failed in " + folder;
    return false;
  }
  return true;
}

}  // namespace

bool LoadSuiteState(const std::string& folder, AcuteSetupState& s, const peakrun40::EngineControls& controls,
                    AcuteRunState& st, plat::Ui& ui, std::string& error) {
  if (!startUp(folder, s, ui, error)) return false;
  // The report specification form's defaults, then the file.
  s.SpecUsers = s.SpecPerCapita = s.SpecHeaderAll = 1;
  s.SpecMinPerc = 0;
  s.SpecSumPerc = {1, 3, 6};
  peakrun40::ReadAcuteSpecFile(s);
  // The pass file's reader needs the support list in the engine's state.
  peakrun40::FillEngineState(s, controls, st);
  if (!readPassFile(st, ui, error)) return false;
  const peakrun40::AcuteRunSettings& run = st.Settings;
  s.DwlocMode = run.RunKind;
  s.WorkingFolder = run.WorkingFolder;
  if (run.BatchCount != 0) {
    s.BatchMode = 1;
    s.Batch.BatchFileName = run.BatchFileName;
    s.Batch.BatchFileCount = run.BatchCount;
    s.Batch.BatchResidueFiles = st.BatchResidueFiles;
  } else {
    s.g_ResFl = run.ResidueFileName;
    if (controls.chkSaveCEC && !readResidueFile(s, ui, error)) return false;
  }
  peakrun40::FillEngineState(s, controls, st);
  return true;
}

bool PrepareMonteCarloRun(const std::string& folder, const PrepareOptions& options, plat::Ui& ui, std::string& error) {
  AcuteSetupState window;
  if (!startUp(folder, window, ui, error)) return false;
  AcuteRunState st;
  peakrun40::FillEngineState(window, {}, st);
  const int maxc = st.MaxCommodityIndex, nff = st.FoodFormCount;

  // Combination -> commodity from the commodity master.
  dietary::CommodityMasterFile master;
  auto masterPath = plat::resolveExisting(st.SupportDataFiles[2], folder);
  if (!masterPath || !master.open(*masterPath, dietary::CommodityMasterLayoutOf(st.ConsumptionDatabase))) {
    error = "commodity master not found";
    return false;
  }
  std::vector<int> commodityOf(nff + 1, 0);
  std::vector<std::string> code(maxc + 1);
  for (int i = 1; i <= maxc; ++i) {
    const dietary::CommodityMasterRecord rec = master.read(i);
    if (rec.index == 0) continue;
    code[i] = plat::trimRight(rec.code);
    for (int k = rec.firstFoodForm; k < rec.firstFoodForm + rec.foodFormCount && k <= nff; ++k)
      if (k >= 1) commodityOf[k] = i;
  }

  // The most eaten commodities of the survey (daily totals), water left out.
  std::string setupText;
  auto setupPath = plat::resolveExisting("setupDREVNH.txt", folder);
  if (!setupPath || !plat::readWholeFile(*setupPath, setupText)) {
    error = "setupDREVNH.txt not found";
    return false;
  }
  const std::vector<std::string> setupLines = plat::splitLines(setupText);
  const std::string intakeFolder = setupLines.size() >= 5 ? setupLines[4] : "";
  std::vector<long long> eaten(maxc + 1, 0);
  for (int n = st.FirstIntakeFile; n <= st.LastIntakeFile; ++n) {
    std::string bytes, parseError;
    auto p = plat::resolveExisting(intakeFolder + st.DailyTotalFiles[n], folder);
    if (!p || !plat::readWholeFile(*p, bytes)) {
      error = "intake file " + st.DailyTotalFiles[n] + " not found";
      return false;
    }
    peakrun40::SurveyData survey;
    if (!peakrun40::ParseIntakeFile(bytes, st.DailyTotalFiles[n], st.ConsumptionDatabase, nff, survey, parseError)) {
      error = parseError;
      return false;
    }
    for (int16_t c : survey.EntryCombination) ++eaten[commodityOf[c]];
  }
  std::vector<int> order;
  for (int c = 1; c <= maxc; ++c)
    if (eaten[c] > 0 && (c < 531 || c > 556)) order.push_back(c);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return eaten[a] > eaten[b]; });

  // Distribution list: 1 lognormal, 2 normal, 3 uniform, 4 values of an RDF file.
  std::mt19937 gen(static_cast<uint32_t>(options.seed));
  std::lognormal_distribution<float> rdfShape(-2.0f, 0.8f);
  std::vector<float> values(1000);
  for (float& v : values) v = std::max(0.001f, rdfShape(gen));
  const int lod = 200, zeros = 300;
  const float lodResidue = 0.005f;

  r10::Writer r10;
  r10::Header header;
  header.chemicalName = "Benchmarkafen";
  header.rfdChronic = 0.005f;
  header.tag = st.RacFFVersion + "MCNH2";
  header.rfdAcute = 0.01f;
  header.noelChronic = 5;
  header.noelAcute = 1;
  header.saveStamp = "01-01-2024/00:00:00";
  r10.opening(header);
  r10.listCount(4);
  auto listRow = [&](int index, int type, std::array<float, 3> param) {
    r10::ListRow row;
    row.index = index;
    row.type = type;
    row.param = param;
    row.rdfFile = "bench.rdf";
    r10.listRow(row);
  };
  listRow(1, 5, {0.5f, 0.4f, 0});
  listRow(2, 4, {0.3f, 0.1f, 0});
  listRow(3, 1, {0, 0.6f, 0});
  listRow(4, 6, {});
  r10.pointerLine(1);
  const int distributed = std::min<int>(options.distributedCommodities, static_cast<int>(order.size()));
  const int fixed = std::min<int>(options.fixedCommodities, static_cast<int>(order.size()) - distributed);
  std::vector<std::pair<int, int>> lines;  // commodity, pointer (0 = fixed residue)
  for (int i = 0; i < distributed + fixed; ++i) lines.push_back({order[i], i < distributed ? i % 4 + 1 : 0});
  std::sort(lines.begin(), lines.end());
  for (auto [c, pointer] : lines) {
    r10::CommodityLine line;
    line.index = c;
    line.code = code[c];
    line.cropGroupCode = "1A";
    line.residue = pointer ? 1.0f : 0.05f;
    line.pairs[0] = {pointer, pointer ? 1.0f : 0.0f};
    line.adjFactor1 = line.adjFactor2 = 1;
    line.name = "Commodity";
    r10.commodity(line, 1);
  }
  std::string valueBytes(values.size() * 4, '\0');
  for (size_t i = 0; i < values.size(); ++i) std::memcpy(&valueBytes[i * 4], &values[i], 4);
  const long long stored = static_cast<long long>(values.size());

  plat::PrintWriter pass;
  pass.line("ACUTE PASS FILE").num(st.FirstIntakeFile <= 4 && st.LastIntakeFile >= 4 ? 4 : st.LastIntakeFile).endl();
  pass.num(0).zone().quoted(plat::withSeparator(folder) + "bench.r10").endl();
  pass.quoted(plat::withSeparator(folder)).endl();
  pass.num(1).num(0).num(1).num(0).endl();
  pass.num(options.iterations).zone().num(options.seed).endl();
  pass.num(0.01f).num(1.0f).zone().num(0).endl();
  pass.num(0).endl().num(0).endl().num(0).endl();
  pass.line("\"Acute engine benchmark\"");
  for (int i = 1; i <= st.StandardPopulationCount; ++i) pass.num(1);
  pass.endl().num(0).endl();
  pass.num(4).endl().num(4).endl();
  pass.line(" 1  5  .5  .4  0 ").line(" 2  4  .3  .1  0 ").line(" 3  1  0  .6  0 ");
  pass.num(4).num(6).num(zeros).num(lod).num(lodResidue).num(stored).num(stored + lod).num(stored + lod + zeros);
  pass.num(1).num(values[0]).num(1).endl();
  pass.num(0).endl();

  plat::PrintWriter spec;
  spec.num(1).zone().num(1).zone().num(1).endl().num(0.0f).endl().num(1).zone().num(3).zone().num(6).endl();

  const std::string base = plat::withSeparator(folder);
  if (!r10.saveTo(base + "bench.r10") || !plat::writeFileAtomic(base + "rdfacute.tmp", valueBytes) ||
      !pass.saveTo(base + "drevpass.tmp") || !spec.saveTo(base + "AcutSpec.txt")) {
    error = "cannot write the run files into " + folder;
    return false;
  }
  return true;
}

}  // namespace acutebench
