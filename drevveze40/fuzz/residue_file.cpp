// Fuzz entry point of the editor's residue file reader: a file read into a small model
// (commodities 1 to 600, each with two food forms) under each tag rule, then written back
// from the model.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "drevveze40/core/profile.h"
#include "drevveze40/core/residuefile.h"
#include "testing/fuzz_folder.h"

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

// The reader's two tag rules: DrevVEZE40's versioned tags, and the older build's fixed
// tags under its three databases (what its reader reads of the profile).
std::vector<drevveze40::Profile> profiles() {
  std::vector<drevveze40::Profile> all{drevveze40::drev40Profile()};
  for (int database : {0, 1, 2}) {
    drevveze40::Profile p = drevveze40::drev40Profile();
    p.ConsumptionDatabase = database;
    p.tagStyle = drevveze40::TagStyle::Fixed;
    p.plainTag = database == 0 ? "VEZE1" : "VEZE3";
    p.listTag = database == 0 ? "VEZEMC1" : "VUDOVA3";
    all.push_back(p);
  }
  return all;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const drevveze40::ResidueFileModel fresh = smallModel();
  static const std::vector<drevveze40::Profile> all = profiles();
  const std::string path = plat::testing::writeFuzzFile("fuzz.R10", data, size);
  // A refused read leaves the model as it was: only a read that succeeded needs a fresh one.
  drevveze40::ResidueFileModel m = fresh;
  for (const drevveze40::Profile& profile : all) {
    const drevveze40::ReadOutcome read = drevveze40::readResidueFileInto(m, path, "05-10-c", profile);
    if (read.status == 0) {
      (void)drevveze40::residueFileText(m, "05-10-c", profile, "01-02-2003/04:05:06");
      m = fresh;
    }
  }
  return 0;
}
