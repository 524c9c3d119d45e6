// Fuzz entry point: an AGX scenario file walked for the names of its RDF or CDF files
// (every version's layout), with a contact and a residue library beside it that the
// walk may name.  The first byte chooses the kind.
#include <cstdint>

#include "platform/core/scripted_ui.h"
#include "testing/fuzz_folder.h"
#include "scriber10/core/agx_collect.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool libraries = [] {
    plat::testing::fuzzFolder().write("c.mcn", "CONTACTMASTER\r\n1,6,\"a.cdf\",\"d\",\"g\",\"s\",0\r\n");
    plat::testing::fuzzFolder().write("r.mrs", "RESIDUEMASTER\r\n1,6,\"a.rdf\",\"d\",\"g\",\"s\",0\r\n");
    return true;
  }();
  (void)libraries;
  if (size == 0) return 0;
  scriber10::ScriberState s;
  const bool contact = data[0] & 1;
  s.FileTypeCode = contact ? scriber10::kCdfInAgx : scriber10::kRdfInAgx;
  s.DistributionKind = contact ? "CDF" : "RDF";
  s.SourceFileName = plat::testing::writeFuzzFile("scenario.agx", data + 1, size - 1);
  plat::ScriptedUi ui;
  scriber10::ReadAGXDistributionFiles(s, ui);
  return 0;
}
