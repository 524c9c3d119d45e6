// Start-up of the main window on the generated sample data, offscreen, and a residue
// file written and read back against its reference tables.
#include <gtest/gtest.h>

#include <QLabel>

#include <string>
#include <vector>

#include "drevveze40/core/residuefile.h"
#include "drevveze40/core/startup.h"
#include "drevveze40/forms/frmStartUp.h"
#include "drevveze40/tests/fixture.h"
#include "platform/core/paths.h"
#include "tools/sampledata/sampledata.h"
#include "testing/generated_suite.h"
#include "testing/stray_bytes.h"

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

// A reference table with stray bytes before its first record (every field of every record
// read shifted) or after its last (a record cut short) is damaged: the start-up refuses the
// display order and the commodity master, and a new residue file the food-form file, with
// one message naming the file, its length and the record length.  Nothing is written.
TEST(GeneratedData, AReferenceTableThatIsNotWholeRecordsIsRefused) {
  plat::testing::GeneratedSuite suite;
  ASSERT_TRUE(suite.ok) << suite.error;
  struct Case {
    const char* file;
    int recordLength;
    bool atStartUp;  // else when a residue file is made
  };
  const Case cases[] = {{"racmast.dat", 62, true}, {"racorder.dat", 4, true}, {"foodform.dat", 6, false}};
  for (const Case& c : cases) {
    const std::string sound = suite.dir.read(c.file);
    ASSERT_EQ(sound.size() % static_cast<std::size_t>(c.recordLength), 0u) << c.file;
    for (const plat::testing::StrayBytes& stray : plat::testing::kStrayBytes) {
      SCOPED_TRACE(std::string(c.file) + ", " + stray.name);
      const std::string damaged = plat::testing::WithStrayBytes(sound, stray);
      suite.dir.write(c.file, damaged);
      ASSERT_TRUE(plat::setCurrentFolder(suite.path()));
      const plat::testing::FolderContents before = plat::testing::ReadFolderContents(suite.path());
      const std::string fault = "it is " + std::to_string(damaged.size()) +
                                " bytes long, not a whole number of records of " + std::to_string(c.recordLength) +
                                " bytes";
      drevveze40::DrevState s;
      plat::ScriptedUi ui;
      std::string expected;
      if (c.atStartUp) {
        EXPECT_EQ(drevveze40::RunStartup(s, ui, "4.02"), drevveze40::StartupOutcome::EndProgram);
        expected = "The support file " + std::string(c.file) + " cannot be used: " + fault + ".   Can't continue.";
      } else {
        ASSERT_EQ(drevveze40::RunStartup(s, ui, "4.02"), drevveze40::StartupOutcome::Ready);
        EXPECT_FALSE(drevveze40::InitResidueData(s, ui));
        expected = "The reference file " + std::string(c.file) + " cannot be used: " + fault +
                   ". No residue file can be opened or created until it is repaired.";
      }
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.messages()[0].text, expected);
      EXPECT_EQ(plat::testing::ChangedFiles(before, plat::testing::ReadFolderContents(suite.path())), "");
    }
    suite.dir.write(c.file, sound);
  }
  // Mended, the program starts and a residue file can be made.
  drevveze40::DrevState s;
  plat::ScriptedUi ui;
  ASSERT_EQ(drevveze40::RunStartup(s, ui, "4.02"), drevveze40::StartupOutcome::Ready);
  EXPECT_TRUE(drevveze40::InitResidueData(s, ui));
  EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
