/*
 * Turns a suite folder into a ready Monte Carlo run of the acute engine. The start-up state names
 * the support files, the commodity master maps food combinations to commodities, and the intake
 * files are counted through that map to rank the commodities. The ranking decides which get a
 * distribution and which a fixed residue. The same four distributions go into the residue file and
 * the pass file, so a change to one has to be made in the other.
 */
#include "bench/acute_bench_setup.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <random>

#include "bench/bench_residue_header.h"
#include "common/core/dietary/commodity_master.h"
#include "common/core/r10.h"
#include "peakrun40/core/acute_pass_file.h"
#include "peakrun40/core/acute_startup.h"
#include "peakrun40/core/engine_steps.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace acutebench {
bool PrepareMonteCarloRun(const std::string& folder, const PrepareOptions& options, plat::Ui& ui, std::string& error) {
  peakrun40::AcuteRunState st;
  st.ProgramFolder = folder;
  if (!peakrun40::LoadAcuteStartUpState(st, ui)) {
    error = "the acute program's start-up failed in " + folder;
    return false;
  }
  const int maxc = st.MaxCommodityIndex, nff = st.FoodFormCount;

  // Combination -> commodity from the commodity master.
  dietary::CommodityMasterFile master;
  auto masterPath = plat::resolveExisting(st.SupportDataFile[2], folder);
  if (!masterPath || !master.open(*masterPath, dietary::CommodityMasterLayoutOf(st.ConsumptionDatabase))) {
    error = "commodity master not found";
    return false;
  }
  // Indexed by combination from 1; one that no master record claims stays at 0, a slot the ranking
  // below never looks at.
  std::vector<int> commodityOf(nff + 1, 0);
  std::vector<std::string> code(maxc + 1);
  for (int i = 1; i <= maxc; ++i) {
    const dietary::CommodityMasterRecord rec = master.read(i);
    if (rec.index == 0) continue;
    code[i] = plat::trimRight(rec.code);
    // A record covers a run of consecutive combinations: first 10 with count 3 claims 10, 11 and
    // 12. Both bounds are checked so that a record cannot write outside the vector.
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
  for (int n = st.SupportListFirst; n <= st.SupportListLast; ++n) {
    std::string bytes, parseError;
    auto p = plat::resolveExisting(intakeFolder + st.SupportListA[n], folder);
    if (!p || !plat::readWholeFile(*p, bytes)) {
      error = "intake file " + st.SupportListA[n] + " not found";
      return false;
    }
    peakrun40::SurveyData survey;
    if (!peakrun40::ParseIntakeFile(bytes, st.SupportListA[n], st.ConsumptionDatabase, nff, survey, parseError)) {
      error = parseError;
      return false;
    }
    // Each entry counts once, whatever the amount, so the ranking goes by how often a commodity is
    // reported.
    for (int16_t c : survey.EntryCombination) ++eaten[commodityOf[c]];
  }
  std::vector<int> order;
  for (int c = 1; c <= maxc; ++c)
    if (eaten[c] > 0 && (c < 531 || c > 556)) order.push_back(c);
  // Ties keep ascending commodity order, so the same survey gives the same selection.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return eaten[a] > eaten[b]; });

  // Distribution list: 1 lognormal, 2 normal, 3 uniform, 4 values of an RDF file.
  std::mt19937 gen(static_cast<uint32_t>(options.seed));
  std::lognormal_distribution<float> rdfShape(-2.0f, 0.8f);
  std::vector<float> values(1000);
  for (float& v : values) v = std::max(0.001f, rdfShape(gen));
  // With the 1000 values these make 1500 outcomes: 1000 in 1500 draws take a listed value, 200 the
  // residue 0.005 and 300 zero.
  const int lod = 200, zeros = 300;
  const float lodResidue = 0.005f;

  r10::Writer r10;
  r10.opening(bench::BenchResidueHeader(st.RacFFVersion + "MCNH2"));
  r10.listCount(4);
  auto listRow = [&](int index, int type, std::array<float, 3> param) {
    r10::ListRow row;
    row.index = index;
    row.type = type;
    row.param = param;
    row.rdfFile = "bench.rdf";
    r10.listRow(row);
  };
  // The second argument is the type code, not the row number: row 1 has type 5, lognormal, and row
  // 4 type 6, whose values travel in rdfacute.tmp.
  listRow(1, 5, {0.5f, 0.4f, 0});
  listRow(2, 4, {0.3f, 0.1f, 0});
  listRow(3, 1, {0, 0.6f, 0});
  listRow(4, 6, {});
  r10.pointerLine(1);
  // Both counts shrink to what the survey offers: with the defaults and 70 ranked commodities, 24
  // are distributed and 46 fixed; with 10, all are distributed.
  const int distributed = std::min<int>(options.distributedCommodities, static_cast<int>(order.size()));
  const int fixed = std::min<int>(options.fixedCommodities, static_cast<int>(order.size()) - distributed);
  std::vector<std::pair<int, int>> lines;  // commodity, pointer (0 = fixed residue)
  // Pointers cycle 1, 2, 3, 4 down the ranking, so that no distribution gets just the most
  // reported commodities; the default 24 give six to each.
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
  // Bare 4-byte floats in memory order without a header, 4000 bytes in all; acute_run --floor
  // reads them back the same way.
  std::string valueBytes(values.size() * 4, '\0');
  for (size_t i = 0; i < values.size(); ++i) std::memcpy(&valueBytes[i * 4], &values[i], 4);
  const long long stored = static_cast<long long>(values.size());

  // The pass file as a launch of the window would write it.
  const std::string base = plat::withSeparator(folder);
  peakrun40::AcutePassFile pass;
  // Selector 4 is preferred when the loaded range holds it, otherwise the last one: a range of 1
  // to 6 gives 4, and 1 to 3 gives 3.
  pass.dataFileSelector = static_cast<int16_t>(st.SupportListFirst <= 4 && st.SupportListLast >= 4 ? 4 : st.SupportListLast);
  pass.inputPath = base + "bench.r10";
  pass.workingFolder = base;
  pass.divideByBodyWeight = 1;
  pass.monteCarlo = 1;
  pass.iterations = static_cast<int16_t>(options.iterations);
  pass.seed = static_cast<int16_t>(options.seed);
  pass.rfdAcute = 0.01f;
  pass.noelAcute = 1.0f;
  pass.comment = "Acute engine benchmark";
  pass.standardChecked.assign(static_cast<size_t>(st.StandardPopulationCount), 1);
  pass.highestIndex = 4;
  auto parametric = [](int16_t index, int16_t type, std::array<float, 3> param) {
    peakrun40::PassDistributionLine d;
    d.index = index;
    d.type = type;
    d.param = param;
    return d;
  };
  peakrun40::PassDistributionLine values4;
  values4.index = 4;
  values4.type = 6;
  values4.zeroCount = zeros;
  values4.lodCount = lod;
  values4.lodResidue = lodResidue;
  // The counts are cumulative: 1000 values, 1200 with those at 0.005, 1500 with the zeros.
  values4.valueCount = static_cast<int32_t>(stored);
  values4.valueLodCount = static_cast<int32_t>(stored + lod);
  values4.totalCount = static_cast<int32_t>(stored + lod + zeros);
  values4.startRecord = 1;
  values4.firstValue = values[0];
  values4.firstValueRecord = 1;
  pass.lines = {parametric(1, 5, {0.5f, 0.4f, 0}), parametric(2, 4, {0.3f, 0.1f, 0}), parametric(3, 1, {0, 0.6f, 0}),
                values4};

  plat::PrintWriter spec;
  spec.num(1).zone().num(1).zone().num(1).endl().num(0.0f).endl().num(1).zone().num(3).zone().num(6).endl();

  // The first failed save stops the chain, so files saved before it stay in the folder.
  if (!r10.saveTo(base + "bench.r10") || !plat::writeFileAtomic(base + "rdfacute.tmp", valueBytes) ||
      !plat::writeFileAtomic(base + "drevpass.tmp", peakrun40::AcutePassFileText(pass)) ||
      !spec.saveTo(base + "AcutSpec.txt")) {
    error = "cannot write the run files into " + folder;
    return false;
  }
  return true;
}

}  // namespace acutebench
