// Fuzz entry point: TolvCEC.tmp read by the CEC report and the CEC records listing (both
// passes, their sums and listings), and once more by the reader alone in small blocks.  The
// first byte picks the run's settings and the block size.
#include <cstdint>
#include <string>

#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"
#include "tolv10/core/reports/cec_record_file.h"
#include "tolv10/core/reports/cec_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static plat::testing::TempDir dir("tolv10fuzzcec");
  const unsigned plan = data[0];
  const std::string path =
      dir.write(tolv10::kCecRecordFileName, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  tolv10::ReportContext ctx;
  ctx.run.IncludeDietary = plan & 1 ? "Y" : "N";
  ctx.run.IncludePrzmExams = plan & 2 ? 2 : 0;
  ctx.run.IncludeResidential = plan & 4 ? "Y" : "N";
  ctx.run.IncludeInhalation = ctx.run.IncludeDermal = ctx.run.IncludeOral = 1;
  ctx.run.ApplicatorsPossible = 1;
  ctx.WorkingFolder = dir.path() + "/";
  ctx.RouteRows.resize(4);
  for (int i = 1; i <= 3; ++i) ctx.RouteRows[static_cast<std::size_t>(i)].Route = i;
  plat::ScriptedUi ui;
  tolv10::PopulationInputs population;
  tolv10::WriteCecReport(ctx, population, 1, "FUZZ.CEC", dir.path(), ui);

  tolv10::CecRecordReader reader(1 + (plan >> 3) * 5);
  if (reader.open(path, tolv10::CecLayoutOf(ctx.run))) {
    tolv10::CecRecord record;
    while (reader.next(record) == tolv10::CecRecordReader::Next::Record) {
    }
  }
  return 0;
}
