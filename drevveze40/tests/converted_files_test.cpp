// The residue files that Recaster10 writes (its golden files) read back by the editor's
// reader on the reference tables they were converted on.
#include <gtest/gtest.h>

#include "drevveze40/core/profile.h"
#include "drevveze40/core/reference.h"
#include "drevveze40/core/residuefile.h"

namespace {

// Reads the converter's own golden files with the editor's reader, so a change to those files or
// to their tables also changes what is expected here. The fixture builds a new model for each
// test: the support list gives the sizes, the tables are sized, and the commodity and food-form
// tables are loaded before a residue file is read into them. One test covers a file with a
// distribution list, the other a file without one.
const std::string kData = std::string(SUITE_SOURCE_DIR) + "/recaster10/tests/data/";

class ConvertedFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dietary::SupportList list;
    drevveze40::ReferenceFault fault;
    ASSERT_TRUE(drevveze40::readSupportFile(kData + "tables/DrevSupport.txt", profile, list, fault)) << fault.detail;
    // The counts must be in the model before sizeTables, and the tables must have their size
    // before the loaders fill them.
    m.MaxCommodityIndex = list.MaxCommodityIndex;
    m.CommodityCount = list.CommodityCount;
    m.FoodFormCount = list.FoodFormCount;
    m.sizeTables();
    ASSERT_TRUE(drevveze40::loadCommodityMaster(kData + "tables/racmast.dat", profile, m, fault)) << fault.detail;
    ASSERT_TRUE(drevveze40::InitResidueData(m, kData + "tables/racmast.dat", kData + "tables/foodform.dat", profile, fault))
        << fault.detail;
  }
  drevveze40::ReadOutcome read(const std::string& name) {
    return drevveze40::readResidueFileInto(m, kData + name, "05-10-c", profile);
  }

  drevveze40::Profile profile = drevveze40::drev40Profile();
  drevveze40::ResidueFileModel m;
};

TEST_F(ConvertedFiles, WithDistributionList) {
  const drevveze40::ReadOutcome o = read("with_list.R10");
  ASSERT_EQ(o.status, 0) << o.fault.describe();
  EXPECT_FALSE(o.otherVersion);
  EXPECT_EQ(m.ChemicalName, "Example chemical");
  EXPECT_FLOAT_EQ(m.QStar, .0015f);
  EXPECT_EQ(m.FileComment, "Converted from the 2008 file");
  // The count is 3 although a comment is found at index 9 below, so the count is no upper bound
  // for list indexes.
  EXPECT_EQ(m.RdlCount, 3);
  EXPECT_EQ(m.RdlRdfFile[1], "C:\\RDF\\APPLE, FRESH.RDF");
  EXPECT_EQ(m.RdlComment[9], "triangular from field trials");
  EXPECT_EQ(m.PointerColumns, 2);
  // Commodity 1: food forms 11, 13 (residue 0) and 14 (added from 13).
  EXPECT_FLOAT_EQ(m.ComResidue[1], 1.5f);
  EXPECT_EQ(m.ComRdlPointer[1][2], 2);
  EXPECT_EQ(m.ComNFF[1], 3);
  // Food-form rows run on from one commodity to the next: 1 to 3 belong to commodity 1, 4 and 5 to
  // commodity 2.
  EXPECT_FLOAT_EQ(m.FFResidue[1], .8f);
  EXPECT_EQ(m.FFRdlPointer[1][1], 2);
  EXPECT_EQ(m.FFComment[1], "peeled");
  EXPECT_FLOAT_EQ(m.FFResidue[3], 0);
  // Commodity 2 (code of 9 characters written with a leading 0): food forms 5 and 42.
  EXPECT_FLOAT_EQ(m.ComAdjFactor1[2], 1.5f);
  EXPECT_FLOAT_EQ(m.FFResidue[4], .25f);
  EXPECT_FLOAT_EQ(m.FFResidue[5], .125f);
  // Commodity 3 without food-form residues, commodity 4 without food forms.
  EXPECT_FLOAT_EQ(m.ComResidue[3], 2);
  EXPECT_EQ(m.ComNFF[3], 0);
  EXPECT_FLOAT_EQ(m.ComAdjFactor2[4], .9f);
  EXPECT_EQ(m.IncludedCount, 4);
}

TEST_F(ConvertedFiles, WithoutDistributionList) {
  const drevveze40::ReadOutcome o = read("without_list.R10");
  ASSERT_EQ(o.status, 0) << o.fault.describe();
  EXPECT_EQ(m.ChemicalName, "Second chemical");
  EXPECT_EQ(m.RdlCount, 0);
  EXPECT_EQ(m.PointerColumns, 1);
  EXPECT_FLOAT_EQ(m.ComResidue[20], .3f);
  EXPECT_EQ(m.ComComment[20], "it's mine");
  // Rows 12 to 14 carry the same .3 as commodity 20, while row 11 just before them must stay
  // untouched.
  for (int r = 12; r <= 14; ++r) EXPECT_FLOAT_EQ(m.FFResidue[r], .3f) << r;
  EXPECT_FLOAT_EQ(m.FFResidue[11], 0);
  EXPECT_FLOAT_EQ(m.ComResidue[5], 1);
  EXPECT_EQ(m.ComNFF[5], 0);
  EXPECT_EQ(m.IncludedCount, 2);
}

}  // namespace
