// Fuzz entry point: a residue file or RS7 list read for the names of its RDF files.
#include <cstdint>

#include "platform/core/scripted_ui.h"
#include "testing/fuzz_input.h"
#include "scriber10/core/residue_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const plat::testing::FuzzInputFile file(".R10");
  if (!file.write(data, size)) return 0;
  scriber10::ScriberState s;
  s.SourceFileName = file.path();
  plat::ScriptedUi ui;
  scriber10::ReadResidueFileRDFList(s, ui);
  return 0;
}
