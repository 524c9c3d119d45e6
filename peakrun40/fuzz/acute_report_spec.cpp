// Fuzz entry point: the acute report specification file AcutSpec.txt, as the window reads
// it and as the launch checks it.
#include <cstdint>
#include <string>

#include "peakrun40/core/acute_report_spec.h"
#include "platform/core/scripted_ui.h"
#include "testing/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plat::testing::writeFuzzFile(peakrun40::kSpecFileName, data, size);
  peakrun40::AcuteRunState s;
  s.ProgramFolder = plat::testing::fuzzFolder().path();
  plat::ScriptedUi ui;
  if (peakrun40::LoadSpecForLaunch(s, ui) && !peakrun40::ValidSummaryPercentiles(s.SpecSumPerc)) __builtin_trap();
  peakrun40::AcuteSpecText(s);
  return 0;
}
