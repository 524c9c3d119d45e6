// Fuzz entry point: QuartMax.tmp read into the quarterly totals, in small blocks; the first
// byte picks the run's settings and the block size.  The run "wrote" the records that the
// input's lines would make, so that whole inputs are read to their end.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"
#include "tolv10/core/reports/quarterly_reports.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static plat::testing::TempDir dir("tolv10fuzzq");
  const unsigned plan = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  dir.write(tolv10::kQuarterlyWorkFileName, text);
  const long long records = std::count(text.begin(), text.end(), '\n') / tolv10::kQuarterlyRecordLines;
  tolv10::ReportContext ctx;
  ctx.run.AdjustForBodyWeight = plan & 1;
  ctx.run.RiskBasis = plan & 2 ? "N" : "R";
  ctx.run.IncludeResidential = "Y";
  ctx.run.IncludeDietary = "Y";
  ctx.run.IncludePrzmExams = 1;
  ctx.run.IncludeInhalation = ctx.run.IncludeDermal = ctx.run.IncludeOral = 1;
  ctx.run.NoelInhalation = ctx.run.NoelDermal = ctx.run.NoelOral = 10;
  tolv10::QuarterlyScales scales;
  scales.BinCount = 40;
  plat::ScriptedUi ui;
  auto totals = std::make_unique<tolv10::QuarterlyTotals>();
  tolv10::ReadQuarterlyWorkFile(*totals, ctx, scales, dir.path(), records, ui, 1 + (plan >> 2) * 17);
  return 0;
}
