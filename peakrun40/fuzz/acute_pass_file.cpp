// Fuzz entry point: the acute pass file drevpass.tmp as the engine reads it (full form and
// the short form of Redo Last CEC), then the working settings of every entry it gives.
// The first byte picks the support list's shape (standard populations, first PAD).
#include <cstdint>
#include <string>

#include "peakrun40/core/acute_pass_file.h"
#include "peakrun40/core/engine_steps.h"
#include "platform/core/textio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const unsigned plan = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  peakrun40::PassFileShape shape{static_cast<int>(plan & 31), static_cast<int>(plan >> 5)};

  plat::ItemReader in;
  in.openText(text);
  peakrun40::AcutePassFile pass;
  peakrun40::PassFileProblem problem;
  const bool ok = peakrun40::ReadAcutePassFile(in, shape, pass, problem);

  peakrun40::AcuteRunState st;
  st.StandardPopulationCount = static_cast<int16_t>(shape.standardPopulations);
  st.FirstPadPopulation = static_cast<int16_t>(shape.firstPadPopulation);
  peakrun40::SizePopulationTables(st);
  if (ok) {
    if (pass.batchCount == 0) {
      (void)peakrun40::EntrySettings(pass, 0, st);
    } else {
      for (int e = 1; e <= static_cast<int>(pass.entries.size()); ++e) (void)peakrun40::EntrySettings(pass, e, st);
    }
  }

  plat::ItemReader redoIn;
  redoIn.openText(text);
  peakrun40::RedoPassFile redo;
  (void)peakrun40::ReadRedoPassFile(redoIn, redo);
  return 0;
}
