// Fuzz entry point: the recall's reading of a run-parameter file (*.RP).
#include <cstdint>
#include <string>

#include "platform/core/textio.h"
#include "tolv10/core/runsetup/run_parameters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plat::ItemReader in;
  in.openText(std::string(reinterpret_cast<const char*>(data), size));
  tolv10::RunSettings run;
  std::string workFolder;
  tolv10::RecalledItems items;
  tolv10::ReadRunParameterFile(in, run, workFolder, items);
  return 0;
}
