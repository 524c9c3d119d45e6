// Fuzz entry point: the acute pass file drevpass.tmp as the engine reads it, for the run
// as a whole or one batch entry (the first byte picks the entry, 0 to 3).
#include <cstdint>
#include <string>

#include "peakrun40/core/engine_steps.h"
#include "platform/core/scripted_ui.h"
#include "platform/testing/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  plat::testing::writeFuzzFile("drevpass.tmp", data + 1, size - 1);
  peakrun40::AcuteRunState state;
  state.ProgramFolder = plat::testing::fuzzFolder().path();
  plat::ScriptedUi ui;
  peakrun40::AcuteEngineRun run(state, ui, {});
  run.BatchEntryNumber = static_cast<int16_t>(data[0] % 4);
  try {
    peakrun40::ReadAcuteRunSettings(run);
  } catch (const peakrun40::EngineStop&) {
  }
  return 0;
}
