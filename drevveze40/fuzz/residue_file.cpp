// Fuzz entry point of the editor's residue file reader: a file read into a small model
// (commodities 1 to 600, each with two food forms), then written back from the model.
#include <cstddef>
#include <cstdint>
#include <string>

#include "drevveze40/core/profile.h"
#include "drevveze40/core/residuefile.h"
#include "platform/testing/fuzz_folder.h"

namespace {
drevveze40::ResidueFileModel smallModel() {
  drevveze40::ResidueFileModel m;
  m.MaxCommodityIndex = 600;
  m.CommodityCount = 600;
  m.FoodFormCount = 1200;
  m.CropGroupCount = 82;
  m.sizeTables();
  for (int n = 1; n <= m.MaxCommodityIndex; ++n) {
    m.ComFFFirst[n] = 2 * n - 1;
    m.ComFFCount[n] = 2;
    m.FFCode[2 * n - 1] = 11;
    m.FFCode[2 * n] = 120;
  }
  return m;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const drevveze40::ResidueFileModel fresh = smallModel();
  static const drevveze40::Profile profile = drevveze40::drev40Profile();
  const std::string path = plat::testing::writeFuzzFile("fuzz.R10", data, size);
  drevveze40::ResidueFileModel m = fresh;
  const drevveze40::ReadOutcome read = drevveze40::readResidueFileInto(m, path, "05-10-c", profile);
  if (read.status == 0) (void)drevveze40::residueFileText(m, "05-10-c", profile, "01-02-2003/04:05:06");
  return 0;
}
