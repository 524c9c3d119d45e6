// Fuzz entry point: the run driver's reading of the pass file doru2.tmp, both variants.
#include <cstdint>
#include <string>

#include "platform/core/textio.h"
#include "tolv10/core/runsetup/pass_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (bool populationSizeOnly : {false, true}) {
    plat::ItemReader in;
    in.openText(text);
    tolv10::PassFileData out;
    std::string problem;
    tolv10::ReadPassFile(in, populationSizeOnly, out, problem);
  }
  return 0;
}
