// Fuzz entry point: an acute batch file (documentation lines, START, the count, then
// residue file and report name pairs).  The folder holds one residue file, A.R10, so that
// entries naming it are read on.
#include <cstdint>
#include <string>

#include "peakrun40/core/acute_batch.h"
#include "platform/core/scripted_ui.h"
#include "testing/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string residue = plat::testing::fuzzFolder().write("A.R10", "");
  (void)residue;
  const std::string path = plat::testing::writeFuzzFile("RUN.B10", data, size);
  peakrun40::AcuteRunState s;
  s.ProgramFolder = plat::testing::fuzzFolder().path();
  s.ResidueFileExtension = "R10";
  plat::ScriptedUi ui;
  if (peakrun40::ReadAcuteBatchFile(s, path, ui)) {
    const auto& b = s.Batch;
    if (b.BatchResidueFiles.size() != static_cast<std::size_t>(b.BatchFileCount) + 1) __builtin_trap();
  }
  return 0;
}
