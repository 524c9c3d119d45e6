// The aggregate set-up file setuptolv.txt: what is written reads back the same, and the
// one reading rule (line 1 by the item rules, the other lines whole) every program shares.
#include <gtest/gtest.h>

#include <string>

#include "common/core/aggregate/setup_file.h"
#include "testing/temp_dir.h"
#include "testing/text_edits.h"

namespace aggregate {
namespace {

using plat::testing::TempFolder;

TEST(AggregateSetupFile, WrittenValuesReadBackTheSame) {
  const SetupValues cases[] = {
      {"/home/a.b/work dir/", "/data/intake/", "Acme, Inc.", "Y", "A", "/x/y z/m.DMFN"},
      {"c:\\tolv\\", "d:\\nh\\", "a  spaced company", "N", "D", ""},
      {"", "", "", "", "", ""},
      {"w/", "", "\"quoted\"", "", "", "m.dmfn"},
  };
  for (const SetupValues& v : cases) {
    TempFolder dir;
    ASSERT_TRUE(WriteSetupFile(dir.path(), v)) << v.WorkingFolder;
    SetupValues back;
    ASSERT_TRUE(ReadSetupFile(dir.path(), back));
    EXPECT_EQ(back, v) << v.WorkingFolder << " / " << v.CompanyName;
    EXPECT_EQ(ParseSetupFile(SetupFileText(v)), v);
  }
  // Six bare lines, CR LF each.
  EXPECT_EQ(SetupFileText(cases[0]),
            "/home/a.b/work dir/\r\n/data/intake/\r\nAcme, Inc.\r\nY\r\nA\r\n/x/y z/m.DMFN\r\n");
}

TEST(AggregateSetupFile, LineOneIsItsFirstItemAndTheOtherLinesAreWhole) {
  const struct {
    const char* text;
    const char* working;
    const char* intake;
    const char* company;
  } cases[] = {
      {"  c:\\tolv\\  \r\n \"d:\\nh\\\" \r\nAcme, Inc.\r\n", "c:\\tolv\\", "\"d:\\nh\\\"", "Acme, Inc."},
      {"\"C:\\TolV\\work\\\",\"C:\\TolV\\cons\\\"\r\n", "C:\\TolV\\work\\", "", ""},
      {"/data/work, other\nintake\ncompany", "/data/work", "intake", "company"},
      {"\"open quote\r\nsecond\r\n", "open quote", "second", ""},  // the item ends with its line
      {"\r\n/intake/\r\n", "", "/intake/", ""},
      {"   ", "", "", ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    const SetupValues v = ParseSetupFile(c.text);
    EXPECT_EQ(v.WorkingFolder, c.working) << c.text;
    EXPECT_EQ(v.IntakeDataFolder, c.intake) << c.text;
    EXPECT_EQ(v.CompanyName, c.company) << c.text;
    EXPECT_EQ(v.DefaultMatchingFile, "") << c.text;
  }
}

TEST(AggregateSetupFile, FoundInAnySpellingAndNothingChangesWhenMissing) {
  TempFolder dir;
  SetupValues v;
  v.CompanyName = "kept";
  EXPECT_FALSE(SetupFileExists(dir.path()));
  EXPECT_FALSE(ReadSetupFile(dir.path(), v));
  EXPECT_EQ(v.CompanyName, "kept");
  dir.write("SetUpTolv.TXT", "/w/\r\n/i/\r\nCo\r\nY\r\nD\r\n/m.DMFN\r\n");
  EXPECT_TRUE(SetupFileExists(dir.path()));
  ASSERT_TRUE(ReadSetupFile(dir.path(), v));
  EXPECT_EQ(v, (SetupValues{"/w/", "/i/", "Co", "Y", "D", "/m.DMFN"}));
  // A save replaces the file under the name it has on disk.
  SetupValues fresh;
  fresh.WorkingFolder = "/new/";
  ASSERT_TRUE(WriteSetupFile(dir.path(), fresh));
  EXPECT_EQ(dir.read("SetUpTolv.TXT"), "/new/\r\n\r\n\r\n\r\n\r\n\r\n");
}

// Saved as UTF-16, with its mark or without, or holding NUL bytes, the file is not read
// (every setting would move a line down, the folders would be NUL-interleaved bytes): the
// values stay as they were, and the refusal names the file as the disk spells it.
TEST(AggregateSetupFile, AFileSavedAsUtf16OrHoldingNulBytesIsRefusedNamingIt) {
  const std::string text = "/w/\r\n/i/\r\nCo\r\nY\r\nD\r\n/m.DMFN\r\n";
  for (const auto& c : plat::testing::notPlainTextForms(text, text.find("Co"))) {
    TempFolder dir;
    const std::string path = dir.write("SetUpTolv.txt", c.bytes);
    SetupValues v;
    v.CompanyName = "kept";
    EXPECT_TRUE(SetupFileExists(dir.path()));
    EXPECT_FALSE(ReadSetupFile(dir.path(), v));
    EXPECT_EQ(v.CompanyName, "kept");
    EXPECT_EQ(SetupFileRefusal(dir.path()), "File " + path + " " + c.reason + ".");
  }
  TempFolder dir;
  EXPECT_EQ(SetupFileRefusal(dir.path()), "");
  dir.write("setuptolv.txt", text);
  EXPECT_EQ(SetupFileRefusal(dir.path()), "");
}

}  // namespace
}  // namespace aggregate
