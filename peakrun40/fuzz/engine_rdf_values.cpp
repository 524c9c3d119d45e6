// Fuzz entry point: the acute engine's RDF value file (rdfacute.tmp, one little-endian
// single per record) loaded against the statistics of the run's distribution list
// (LoadRdfValues), then the means of the list's distributions (ComputeRdlMeans).  The
// first 10 bytes give the statistics: the number of values the run expects, then for
// each of the two RDF rows (1 and 2) its first record, stored values, record of its first
// value and limit-of-detection count, and a flag byte (bit 0: the first value of row 1 is
// given 1.5 times what the file holds); row 3 is a constant.  The rest is the file.
#include <cstdint>
#include <cstring>
#include <string>

#include "common/core/random_draws.h"
#include "peakrun40/core/engine_steps.h"
#include "platform/core/scripted_ui.h"
#include "testing/fuzz_folder.h"

namespace {

constexpr std::size_t kStatistics = 10;

float valueAt(const std::uint8_t* values, std::size_t size, int record) {
  if (record < 1 || static_cast<std::size_t>(record) * 4 > size) return 0;
  float v;
  std::memcpy(&v, values + (record - 1) * 4, 4);  // little-endian, as the machines that run it
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kStatistics) return 0;
  const std::uint8_t* values = data + kStatistics;
  const std::size_t valueBytes = size - kStatistics;
  plat::testing::writeFuzzFile("rdfacute.tmp", values, valueBytes);
  peakrun40::AcuteRunState state;
  state.ProgramFolder = plat::testing::fuzzFolder().path();
  plat::ScriptedUi ui;
  peakrun40::AcuteEngineRun run(state, ui, {});
  peakrun40::AcuteRunSettings& s = run.Settings;
  s.RdfValueCount = data[0];
  peakrun40::ResidueDistributionList& l = s.Rdl;
  l.resize(3);
  l.RdlCount = 3;
  for (int i = 1; i <= 2; ++i) {
    const std::uint8_t* st = data + 1 + 4 * (i - 1);
    l.RdlType[i] = common::kRdlRdfValues;
    l.RdfFirstRecord[i] = st[0];
    l.RdfStoredCount[i] = st[1];
    l.RdfFirstValueRecord[i] = st[2];
    l.RdfLodCount[i] = st[3] % 8;
    l.RdfLodResidue[i] = 0.01f;
    l.RdfZeroCount[i] = st[3] / 8;
    l.RdfNonZeroCount[i] = l.RdfStoredCount[i] + l.RdfLodCount[i];
    l.RdfTotalCount[i] = l.RdfNonZeroCount[i] + l.RdfZeroCount[i];
    l.RdfFirstValue[i] = valueAt(values, valueBytes, st[2]);
  }
  if (data[9] & 1) l.RdfFirstValue[1] *= 1.5f;
  l.RdlType[3] = -1;
  l.RdlParam[3] = {0.25f, 0, 0};
  try {
    peakrun40::LoadRdfValues(run);
    peakrun40::ComputeRdlMeans(run);
  } catch (const peakrun40::EngineStop&) {
    if (ui.messages().empty()) __builtin_trap();  // a stop says why
    return 0;
  }
  if (run.Res.RdfValues.size() != static_cast<std::size_t>(s.RdfValueCount) + 1) __builtin_trap();
  if (valueBytes % 4 != 0) __builtin_trap();  // a file that is not whole values is refused
  return 0;
}
