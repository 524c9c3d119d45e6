// The start-up on the older editor's generated data set of each database: the profile the
// support list selects, the commodity master in its record length, and the crop-group
// membership that the scheme's code table gives the master's commodities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/core/dietary/crop_groups.h"
#include "drevveze3/core/profile.h"
#include "drevveze3/tests/older_suite.h"
#include "drevveze40/core/startup.h"
#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "testing/generated_suite.h"
#include "testing/stray_bytes.h"

namespace {

using drev3test::olderSuite;

TEST(OlderGeneratedSuite, StartsWithTheProfileAndSchemeOfItsDatabase) {
  for (int database : {0, 1, 2}) {
    SCOPED_TRACE("database " + std::to_string(database));
    plat::testing::GeneratedSuite suite(olderSuite(database), "drev3");
    drevveze40::DrevState s;
    plat::ScriptedUi ui;
    ASSERT_TRUE(drev3test::startOlder(suite, s, ui));
    EXPECT_EQ(s.profile.ConsumptionDatabase, database);
    EXPECT_FALSE(s.support.SurveyName.empty());
    const drevveze40::ResidueFileModel& m = s.model;
    EXPECT_EQ(m.CommodityCount, m.MaxCommodityIndex);  // every index in use
    EXPECT_GE(m.CommodityCount, 560);
    EXPECT_EQ(s.CommodityScanCount, database == 0 ? m.CommodityCount : m.MaxCommodityIndex);

    // Codes in the width of the database; some 8-character codes are stored with 7.
    const std::size_t width = database == 0 ? 8 : 10;
    int sevenCharacterCodes = 0;
    for (int i = 1; i <= m.MaxCommodityIndex; ++i) {
      EXPECT_LE(plat::trim(m.ComCode[i]).size(), width) << i;
      if (plat::trim(m.ComCode[i]).size() == 7) ++sevenCharacterCodes;
    }
    if (database == 0) {
      EXPECT_GT(sevenCharacterCodes, 0);
    }
    EXPECT_EQ(plat::trim(m.ComCode[532]), "86010000");
    EXPECT_EQ(plat::trim(m.ComCode[533]), "86020000");

    // Every group of the scheme has members, as many as the codes name it.
    const dietary::CropGroupScheme& scheme = *s.profile.cropGroups;
    ASSERT_EQ(m.CropGroupCount, scheme.groupCount);
    std::vector<int> expected(scheme.groupCount + 1, 0);
    int unmatched = 0;
    for (int i = 1; i <= m.MaxCommodityIndex; ++i) {
      const dietary::CropGroupRow row = dietary::CropGroupsOfCode(scheme, plat::trim(m.ComCropGroupCode[i]));
      if (row[0] == 0) ++unmatched;
      for (int k = 1; k <= row[0]; ++k) ++expected[row[k]];
    }
    EXPECT_GT(unmatched, 0);  // "18", "22", an empty code ...
    for (int g = 1; g <= scheme.groupCount; ++g) {
      EXPECT_GT(m.CropGroupMemberCount[g], 0) << "group " << g;
      EXPECT_EQ(m.CropGroupMemberCount[g], expected[g]) << "group " << g;
    }
  }
}

// The commodity master in the record length of each database (60 bytes for the older
// survey, 62 for the others), with stray bytes before its first record or after its last:
// the start-up refuses it naming the file, its length and the record length of its database.
TEST(OlderGeneratedSuite, ACommodityMasterThatIsNotWholeRecordsEndsTheStartUp) {
  for (int database : {0, 1, 2}) {
    plat::testing::GeneratedSuite suite(olderSuite(database), "drev3");
    ASSERT_TRUE(suite.ok) << suite.error;
    const std::string sound = suite.dir.read("racmast.dat");
    const std::size_t length = database == 0 ? 60 : 62;
    ASSERT_EQ(sound.size() % length, 0u);
    for (const plat::testing::StrayBytes& stray : plat::testing::kStrayBytes) {
      SCOPED_TRACE("database " + std::to_string(database) + ", " + stray.name);
      const std::string damaged = plat::testing::WithStrayBytes(sound, stray);
      suite.dir.write("racmast.dat", damaged);
      drevveze40::DrevState s;
      plat::ScriptedUi ui;
      EXPECT_FALSE(drev3test::startOlder(suite, s, ui));
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.messages()[0].text, "The support file racmast.dat cannot be used: it is " +
                                           std::to_string(damaged.size()) +
                                           " bytes long, not a whole number of records of " + std::to_string(length) +
                                           " bytes.   Can't continue.");
    }
    suite.dir.write("racmast.dat", sound);
    drevveze40::DrevState s;
    plat::ScriptedUi ui;
    EXPECT_TRUE(drev3test::startOlder(suite, s, ui));
  }
}

}  // namespace
