// Start-up of the main window on the generated sample data, offscreen, and a residue
// file written and read back against its reference tables.
#include <gtest/gtest.h>

#include <QLabel>

#include "drevveze40/core/residuefile.h"
#include "drevveze40/forms/frmStartUp.h"
#include "drevveze40/tests/fixture.h"
#include "platform/core/paths.h"
#include "tools/sampledata/sampledata.h"
#include "testing/generated_suite.h"

namespace {

TEST(GeneratedData, MainWindowStartsAndAResidueFileRoundTrips) {
  plat::testing::GeneratedSuite suite;
  ASSERT_TRUE(suite.ok) << suite.error;
  const plat::testing::TempFolder& dir = suite.dir;
  const sampledata::Summary& summary = suite.summary;
  ASSERT_TRUE(plat::setCurrentFolder(dir.path()));

  drevveze40::DrevState s;
  plat::ScriptedUi ui;
  drevveze40::frmStartUp form(s, ui);
  ASSERT_TRUE(form.Form_Load());
  form.show();
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(form.Label12->text().toStdString(), " Ver. 4.02, " + s.support.RacFFVersion);
  EXPECT_EQ(s.support.RacFFVersion.rfind("05-10", 0), 0u);
  EXPECT_EQ(s.model.MaxCommodityIndex, summary.maxCommodityIndex);
  EXPECT_EQ(s.model.FoodFormCount, summary.foodFormCount);
  EXPECT_EQ(s.model.CropGroupCount, 82);
  EXPECT_EQ(s.setup.SetupResidueFolder, summary.residueFolder);
  // Every commodity with a crop-group code belongs to a group.
  int coded = 0;
  for (int n = 1; n <= s.model.MaxCommodityIndex; ++n) {
    if (s.model.ComCropGroupCode[n].empty()) continue;
    ++coded;
    EXPECT_GT(s.model.ComCropGroups[n][0], 0) << n << " '" << s.model.ComCropGroupCode[n] << "'";
  }
  EXPECT_EQ(coded, s.model.CommodityCount);

  // A residue on every commodity with food forms, on its first food form too.
  ASSERT_TRUE(drevveze40::InitResidueData(s, ui));
  s.model.ChemicalName = "Generated";
  int given = 0;
  for (int n = 1; n <= s.model.MaxCommodityIndex; ++n) {
    if (s.model.ComFFCount[n] == 0 || n == 531 || n == 534 || n == 535) continue;
    s.model.ComResidue[n] = 0.25f * static_cast<float>(n % 7 + 1);
    s.model.FFResidue[s.model.ComFFFirst[n]] = 0.5f;
    ++given;
  }
  s.model.ResidueFileName = summary.residueFolder + "generated.R10";
  ASSERT_TRUE(drevveze40::WriteResidueFile(s, ui));
  drevveze40::DrevState t = s;
  ASSERT_TRUE(drevveze40::InitResidueData(t, ui));
  ASSERT_EQ(drevveze40::ReadResidueFile(t, ui), 0);
  EXPECT_EQ(t.model.IncludedCount, given);
  for (int n = 1; n <= s.model.MaxCommodityIndex; ++n) {
    EXPECT_FLOAT_EQ(t.model.ComResidue[n], s.model.ComResidue[n]) << n;
    EXPECT_EQ(t.model.ComNFF[n], s.model.ComNFF[n]) << n;
  }
  for (int r = 1; r <= s.model.FoodFormCount; ++r) EXPECT_FLOAT_EQ(t.model.FFResidue[r], s.model.FFResidue[r]) << r;
}

}  // namespace
