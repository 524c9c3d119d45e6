// The older editor's set-up file setup98.fil: the eleven items as written, and reading
// item by item with the optional last two items.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/core/dietary/older_setup_file.h"
#include "testing/temp_dir.h"
#include "testing/text_edits.h"

namespace dietary {
namespace {

using plat::testing::TempFolder;

// The exact bytes are checked before anything is read back, so a writer and a reader that agree on
// a wrong layout still fail.
TEST(OlderSetupFile, WrittenAndReadItemByItem) {
  TempFolder dir;
  OlderSetupValues v;
  v.SetupResidueFolder = "/data/res/";
  v.SetupLinesPerPage = 50;
  v.SetupPercentileOrder = "D";
  v.SetupUseTabs = "Y";
  v.SetupConsumptionFolder = "/data/fcs/";
  v.SetupPageBreaks = "N";
  v.SetupPrintComments = "Y";
  v.SetupPelmarFolder = "d:";
  ASSERT_TRUE(WriteOlderSetupFile(dir.path(), v));
  // Items are known by position alone, so one without a value still takes its line: the sixth is
  // an empty pair of quotes, the eighth and ninth are blank lines. The number stands between
  // spaces, and the single letters have no quotes.
  EXPECT_EQ(dir.read("setup98.fil"),
            "\"/data/res/\"\r\n 50 \r\nD\r\nY\r\n\"/data/fcs/\"\r\n\"\"\r\nN\r\n\r\n\r\nY\r\n\"d:\"\r\n");
  OlderSetupValues r;
  ASSERT_TRUE(ReadOlderSetupFile(dir.path(), r));
  EXPECT_EQ(OlderSetupFileText(r), OlderSetupFileText(v));
  EXPECT_EQ(r.SetupUseTabs, "Y");
  EXPECT_EQ(r.SetupPelmarFolder, "d:");
  EXPECT_TRUE(r.SetupCompanyName.empty());
  // Any spelling of the name; an existing file is replaced under its own name.
  std::filesystem::rename(dir.file("setup98.fil"), dir.file("SETUP98.FIL"));
  ASSERT_TRUE(ReadOlderSetupFile(dir.path(), r));
  // The writer has to find the renamed file itself; a new setup98.fil beside it would fail the
  // next check.
  ASSERT_TRUE(WriteOlderSetupFile(dir.path(), r));
  EXPECT_FALSE(dir.exists("setup98.fil"));
  EXPECT_EQ(dir.read("SETUP98.FIL"), OlderSetupFileText(v));
}

TEST(OlderSetupFile, ShortAndDamagedFiles) {
  struct Case {
    const char* name;
    const char* text;
    bool read;
    const char* printComments;  // after the read (was "N")
    const char* pelmar;         // after the read (was "/p/")
  };
  // Nine items are the fewest that read. The row with "sixty" also has nine, so only its second
  // item can be the cause of the refusal.
  const Case cases[] = {
      {"nine items keep items 10 and 11", "\"r\"\r\n 60 \r\nA\r\nN\r\n\"c\"\r\n\"\"\r\nY\r\n\r\n\r\n", true, "N", "/p/"},
      {"ten items keep item 11", "\"r\"\r\n 60 \r\nA\r\nN\r\n\"c\"\r\n\"\"\r\nY\r\n\r\n\r\ny\r\n", true, "y", "/p/"},
      {"eleven items", "\"r\"\r\n 60 \r\nA\r\nN\r\n\"c\"\r\n\"\"\r\nY\r\n\r\n\r\nY\r\n\"/q/\"\r\n", true, "Y", "/q/"},
      {"eight items", "\"r\"\r\n 60 \r\nA\r\nN\r\n\"c\"\r\n\"\"\r\nY\r\n\r\n", false, "N", "/p/"},
      {"lines per page not a number", "\"r\"\r\nsixty\r\nA\r\nN\r\n\"c\"\r\n\"\"\r\nY\r\n\r\n\r\n", false, "N", "/p/"},
      {"empty", "", false, "N", "/p/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OlderSetupValues v;
    // These presets differ from what the files carry in items 10 and 11, so a kept value can be
    // told from a read one.
    v.SetupPrintComments = "N";
    v.SetupPelmarFolder = "/p/";
    EXPECT_EQ(ParseOlderSetupFile(c.text, v), c.read);
    EXPECT_EQ(v.SetupPrintComments, c.printComments);
    EXPECT_EQ(v.SetupPelmarFolder, c.pelmar);
    // The eight-item text does hold a 60, yet the field stays 0: values may be stored only once
    // the required items have been read.
    EXPECT_EQ(v.SetupLinesPerPage, c.read ? 60 : 0);
  }
  OlderSetupValues none;
  EXPECT_FALSE(ReadOlderSetupFile("/no/such/folder", none));
}

// Saved as UTF-16 ("Unicode"), with its mark or without, the older set-up file is not read,
// and the refusal names it.
TEST(OlderSetupFile, AFileSavedAsUtf16IsRefusedNamingIt) {
  // This text reads as it stands, so below only the encoding can cause the refusal.
  const std::string text = "\"r\"\r\n 60 \r\nA\r\nN\r\n\"c\"\r\n\"\"\r\nY\r\n\r\n\r\nY\r\n\"/q/\"\r\n";
  for (const auto& saved : {plat::testing::asUtf16(text), plat::testing::asUtf16(text, true),
                            plat::testing::asUtf16WithoutMark(text), plat::testing::asUtf16WithoutMark(text, true)}) {
    TempFolder dir;
    const std::string path = dir.write("SETUP98.FIL", saved);
    OlderSetupValues v;
    v.SetupPelmarFolder = "/p/";
    EXPECT_FALSE(ReadOlderSetupFile(dir.path(), v));
    EXPECT_EQ(v.SetupPelmarFolder, "/p/");
    // The path must show the name as it was written to disk, in capitals.
    EXPECT_EQ(SetupFileRefusal(dir.path(), kOlderSetupFileName),
              "File " + path + " is saved as UTF-16 (Unicode) text, not as plain text (ANSI).");
    // Overwriting the same file with plain text clears the refusal, so it follows the present
    // content and is not remembered.
    dir.write("SETUP98.FIL", text);
    EXPECT_TRUE(ReadOlderSetupFile(dir.path(), v));
    EXPECT_EQ(v.SetupPelmarFolder, "/q/");
    EXPECT_EQ(SetupFileRefusal(dir.path(), kOlderSetupFileName), "");
  }
}

}  // namespace
}  // namespace dietary
