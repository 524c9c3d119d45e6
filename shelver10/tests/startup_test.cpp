// Start-up of the library manager: code tables, version text, the home folder.
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"
#include "testing/text_edits.h"
#include "shelver10/core/state.h"

namespace {

using namespace shelver10;
using plat::testing::TempDir;

// The home folder comes from setuptolv.fil, or is the current folder: without the file, or
// when it holds no folder, without a word; when it is no plain text (saved as UTF-16, with
// its mark or without, or holding NUL bytes), with a message naming it, instead of a folder
// of NUL-interleaved bytes.
TEST(StartUp, TheHomeFolderComesFromSetuptolvFilOrIsTheCurrentFolder) {
  struct Case {
    const char* name;
    std::optional<std::string> file;  // none: no setuptolv.fil
    std::string expected;  // "{D}" stands for the current folder
    std::string refused = "";
  };
  const std::string utf16 = " is saved as UTF-16 (Unicode) text, not as plain text (ANSI).";
  const Case cases[] = {
      {"a drive folder", "D:\\LIBS\r\n", "/LIBS"},
      {"a quoted folder with a comma", "\"D:\\My Libs, old\\\"\r\n", "/My Libs, old/"},
      {"no file", std::nullopt, "{D}/"},
      {"an empty file", "", "{D}/"},
      {"a blank first line", "   \r\nD:\\LIBS\r\n", "{D}/"},
      {"a drive alone", "C:\r\n", "{D}/"},
      {"a quoted drive alone", "\"C:\"\r\n", "{D}/"},
      {"saved as UTF-16", plat::testing::asUtf16("D:\\LIBS\r\n"), "{D}/", utf16},
      {"saved as UTF-16 without its mark", plat::testing::asUtf16WithoutMark("D:\\LIBS\r\n"), "{D}/", utf16},
      {"saved as UTF-16 big-endian without its mark", plat::testing::asUtf16WithoutMark("D:\\LIBS\r\n", true), "{D}/",
       utf16},
      {"a NUL byte", std::string("D:\\LI\0BS\r\n", 9), "{D}/", " holds NUL bytes (the first on line 1), not plain text (ANSI)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir{"shelver"};
    std::string path;
    if (c.file) path = dir.write("SetupTolv.fil", *c.file);
    std::string expected = c.expected;
    if (expected.rfind("{D}", 0) == 0) expected = dir.path() + expected.substr(3);
    ShelverState s;
    plat::ScriptedUi ui;
    LaunchMain(s, dir.path(), ui);
    EXPECT_EQ(s.HomeFolder, expected);
    if (c.refused.empty()) {
      EXPECT_TRUE(ui.calls().empty());
      continue;
    }
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.lastMessage()->title, "Shelver10");
    EXPECT_EQ(ui.lastMessage()->text, "File " + path + c.refused +
                                          " The folder it names is not read: master library files are looked for in " +
                                          expected + ". Save the file again as plain text to use its folder.");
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
