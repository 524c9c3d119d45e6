// Start-up of the library manager: code tables, version text, the home folder.
#include <gtest/gtest.h>

#include "testing/temp_dir.h"
#include "shelver10/core/state.h"

namespace {

using namespace shelver10;
using plat::testing::TempDir;

TEST(StartUp, TheHomeFolderComesFromSetuptolvFilOrIsTheCurrentFolder) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: no setuptolv.fil
    std::string expected;  // "{D}" stands for the current folder
  };
  const Case cases[] = {
      {"a drive folder", "D:\\LIBS\r\n", "/LIBS"},
      {"a quoted folder with a comma", "\"D:\\My Libs, old\\\"\r\n", "/My Libs, old/"},
      {"no file", nullptr, "{D}/"},
      {"an empty file", "", "{D}/"},
      {"a blank first line", "   \r\nD:\\LIBS\r\n", "{D}/"},
  };
  for (const Case& c : cases) {
    TempDir dir{"shelver"};
    if (c.file) dir.write("SetupTolv.fil", c.file);
    std::string expected = c.expected;
    if (expected.rfind("{D}", 0) == 0) expected = dir.path() + expected.substr(3);
    ShelverState s;
    LaunchMain(s, dir.path());
    EXPECT_EQ(s.HomeFolder, expected) << c.name;
  }
}

TEST(StartUp, VersionTextRunsMinorAndRevisionTogether) {
  EXPECT_EQ(versionText(10, 0, 0), "10.00");
  EXPECT_EQ(versionText(2, 1, 3), "2.13");
  ShelverState s;
  InitLibraryTables(s);
  EXPECT_EQ(s.VersionText, "10.00");
}

TEST(StartUp, CodeTablesFollowTheBuildAndTheKind) {
  ShelverState s;
  InitLibraryTables(s);
  EXPECT_EQ(s.lib.Kind, 1);
  EXPECT_EQ(s.lib.KindName, "Contact");
  ASSERT_EQ(s.DistributionTypeNames.size(), 17u);
  EXPECT_EQ(s.DistributionTypeNames[0], "0 - Deterministic");
  EXPECT_EQ(s.DistributionTypeNames[6], "6 - CDF File");
  EXPECT_EQ(s.DistributionTypeNames[16], "16 - 'HtM Mass Balance'");
  EXPECT_EQ(s.MasterExtensions[2], ".MRS");
  EXPECT_EQ(s.SubsetExtensions[3], ".SHM");
  applyKind(s, 2);
  EXPECT_EQ(s.lib.KindName, "Residue");
  EXPECT_EQ(s.DistributionTypeNames[6], "6 - RDF/EDF File");
  applyKind(s, 1);
  EXPECT_EQ(s.DistributionTypeNames[6], "6 - CDF File");

  // The scenario editor's build: types 0 to 14, its residue name of type 6, and the kind
  // left to the host.
  ShelverState hosted(hostedProfile());
  hosted.lib.Kind = 2;
  InitLibraryTables(hosted);
  EXPECT_EQ(hosted.lib.Kind, 2);
  ASSERT_EQ(hosted.DistributionTypeNames.size(), 15u);
  EXPECT_EQ(hosted.DistributionTypeNames[14], "14 - Either-Or Index");
  applyKind(hosted, 2);
  EXPECT_EQ(hosted.DistributionTypeNames[6], "6 - RDF File");
}

}  // namespace
