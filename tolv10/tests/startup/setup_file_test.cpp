// The set-up file setuptolv.txt and the decisions of the set-up form: reading, saving with
// its checks, the answer boxes and the two pickers.
#include <gtest/gtest.h>

#include "tolv10/core/startup/setup_file.h"
#include "tolv10/tests/fixture.h"

namespace tolv10 {
namespace {

using plat::testing::TempFolder;

// Puts a file in both folders so that they exist on disk; saving refuses a folder that does not.
struct SetupFolder : TempFolder {
  SetupFolder() : TempFolder("tolv10") {
    write("work/.keep", "");
    write("intake/.keep", "");
  }
  // The working folder lacks its closing separator while the intake folder has one, and the
  // letters are lower case, so one save exercises both the completion and the upper-casing.
  SetUpBoxes boxes() const {
    return SetUpBoxes{path() + "/work", path() + "/intake/", "Acme, Inc.", "y", "a", "/x/m.DMFN"};
  }
};

TEST(SetUpFile, ASavedFileReadsBackWithCommasAndSeparatorsKept) {
  SetupFolder dir;
  plat::ScriptedUi ui;
  SetupSettings s;
  const SetUpSaveResult r = SaveSetUpFile(dir.boxes(), dir.path(), s, ui);
  ASSERT_TRUE(r.saved) << testing::messageTexts(ui).size();
  // The default settings hold a different working folder from the one saved, so the save reports a
  // change.
  EXPECT_TRUE(r.workingFolderChanged);
  // One item per line in a fixed order, each ended by CR LF. The comma in the company name is
  // written as it stands, without quotes, so a line must be read back whole and not split at
  // commas.
  EXPECT_EQ(dir.read(kSetupFileName), dir.path() + "/work/\r\n" + dir.path() +
                                          "/intake/\r\nAcme, Inc.\r\nY\r\nA\r\n/x/m.DMFN\r\n");
  EXPECT_EQ(s.g_PercentilesAscending, 1);

  // Read into fresh settings, so the values can only have come from the file.
  SetupSettings back;
  ASSERT_TRUE(ReadSetUpItems(dir.path(), back));
  EXPECT_EQ(back.g_WorkingFolder, dir.path() + "/work/");
  EXPECT_EQ(back.g_IntakeDataFolder, dir.path() + "/intake/");
  EXPECT_EQ(back.g_CompanyName, "Acme, Inc.");
  EXPECT_EQ(back.g_PrintSources, "Y");
  EXPECT_EQ(back.g_PercentileOrder, "A");
  EXPECT_EQ(back.g_DefaultDMF, "/x/m.DMFN");
  EXPECT_EQ(back.g_PercentilesAscending, 1);
}

TEST(SetUpFile, ReadsShortAndQuotedFilesAndNothingWhenMissing) {
  SetupFolder dir;
  SetupSettings s;
  s.g_CompanyName = "kept";
  // With no file the read returns false and leaves the settings as they were.
  EXPECT_FALSE(ReadSetUpItems(dir.path(), s));
  EXPECT_EQ(s.g_CompanyName, "kept");
  // The name is in capitals and must still be found. Items are taken by position: the blanks
  // around the first line are dropped, the quotes of the second are kept, and "D" on the third
  // becomes the company name, not the percentile order. Items past the last line come back empty.
  dir.write("SETUPTOLV.TXT", "  c:\\tolv\\  \r\n\"d:\\nh\\\"\r\nD\r\n");
  ASSERT_TRUE(ReadSetUpItems(dir.path(), s));
  EXPECT_EQ(s.g_WorkingFolder, "c:\\tolv\\");
  EXPECT_EQ(s.g_IntakeDataFolder, "\"d:\\nh\\\"");
  EXPECT_EQ(s.g_CompanyName, "D");
  EXPECT_EQ(s.g_PrintSources, "");
  EXPECT_EQ(s.g_DefaultDMF, "");
  EXPECT_EQ(s.g_PercentilesAscending, 0);
}

// The added separator follows the path's own style: "c:\data" gains a backslash, "/home/x" a
// slash, and the mixed "a\b/c" a slash. A path that already ends in one is left unchanged, so
// normalising twice does no harm.
TEST(SetUpFile, FolderBoxesAreNormalisedToEndWithASeparator) {
  struct Case {
    std::string typed, saved;
  };
  for (const Case& c : {Case{"c:", "c:\\"}, Case{"c:\\", "c:\\"}, Case{"c:\\data", "c:\\data\\"},
                        Case{"/home/x", "/home/x/"}, Case{"/home/x/", "/home/x/"}, Case{"a\\b/c", "a\\b/c/"}})
    EXPECT_EQ(normaliseSetUpFolder(c.typed), c.saved) << c.typed;
}

TEST(SetUpFile, OkRefusesBadFoldersBeforeStoringAnything) {
  struct Case {
    std::string name;
    // Receives the valid boxes and the temporary folder's path, and spoils a single box, so the
    // refusal can only come from that one.
    std::function<void(SetUpBoxes&, const std::string&)> edit;
    std::string message;
    SetUpBox focus;
  };
  // The missing folders are typed without a closing separator but reported with one, so they are
  // normalised before the check. The folder "a,b" does not exist either, yet the comma is what
  // gets reported, so the character check comes before the existence check.
  const std::vector<Case> cases = {
      {"missing working folder", [](SetUpBoxes& b, const std::string& d) { b.txtResFiles = d + "/nowhere"; },
       "/nowhere/ is not a valid directory for working files. ", SetUpBox::WorkingFolder},
      {"missing intake folder", [](SetUpBoxes& b, const std::string& d) { b.txtConsumptionFiles = d + "/none"; },
       "/none/ is not a valid directory for food consumption files. ", SetUpBox::IntakeFolder},
      {"comma in the working folder", [](SetUpBoxes& b, const std::string& d) { b.txtResFiles = d + "/a,b"; },
       "The working files path must not hold a comma or a double quote.", SetUpBox::WorkingFolder},
      {"quote in the intake folder", [](SetUpBoxes& b, const std::string&) { b.txtConsumptionFiles = "\"x\""; },
       "The NHANES dietary intake data files path must not hold a comma or a double quote.",
       SetUpBox::IntakeFolder},
  };
  for (const Case& c : cases) {
    // A new folder for each case keeps the check for an unwritten file independent of the cases
    // before it.
    SetupFolder dir;
    SetUpBoxes boxes = dir.boxes();
    c.edit(boxes, dir.path());
    plat::ScriptedUi ui;
    SetupSettings s;
    // A marker value: if it survives, the refused save did not touch the settings.
    s.g_WorkingFolder = "old/";
    const SetUpSaveResult r = SaveSetUpFile(boxes, dir.path(), s, ui);
    EXPECT_FALSE(r.saved) << c.name;
    EXPECT_EQ(r.focus, c.focus) << c.name;
    EXPECT_EQ(s.g_WorkingFolder, "old/") << c.name;
    EXPECT_FALSE(dir.exists(kSetupFileName)) << c.name;
    ASSERT_EQ(ui.messages().size(), 1u) << c.name;
    // Searched for within the text, because the folder messages contain the temporary path, which
    // the table cannot hold.
    EXPECT_NE(ui.messages()[0].text.find(c.message), std::string::npos) << ui.messages()[0].text;
    EXPECT_EQ(ui.messages()[0].title, "Warning");
  }
}

// A box of blanks counts as empty, like "", and the stored folder is written in its place. The
// company name keeps its outer blanks, and an empty matching file still takes up a line, so the
// file keeps its six items.
TEST(SetUpFile, EmptyFolderBoxesKeepTheFoldersAndTheLetterBoxesAreUpperCased) {
  SetupFolder dir;
  SetUpBoxes boxes{"  ", "", " Co ", "n", "d", ""};
  SetupSettings s;
  s.g_WorkingFolder = "c:\\old\\";
  s.g_IntakeDataFolder = "c:\\nh\\";
  plat::ScriptedUi ui;
  const SetUpSaveResult r = SaveSetUpFile(boxes, dir.path(), s, ui);
  ASSERT_TRUE(r.saved);
  // The working folder was kept, so no change is reported.
  EXPECT_FALSE(r.workingFolderChanged);
  EXPECT_EQ(dir.read(kSetupFileName), "c:\\old\\\r\nc:\\nh\\\r\n Co \r\nN\r\nD\r\n\r\n");
  EXPECT_EQ(s.g_PercentilesAscending, 0);
}

// Scripts two refused choices and then a good one, and checks the messages and what each dialog
// was opened with. The picker loops until a choice is accepted or the user gives up.
TEST(SetUpFile, TheMatchingFilePickerTakesOnlyExistingDmfnFiles) {
  SetupFolder dir;
  // The extension is looked for in the file name, not in its folder.
  dir.write("m.dmfn/x.dmfn", "");
  plat::ScriptedUi ui;
  ui.answerFile(dir.path() + "/m.dmfn/x.txt");    // wrong extension: message, dialog again
  ui.answerFile(dir.path() + "/m.dmfn/y.DMFN");   // missing: "Path Error", dialog again
  ui.answerMessage(plat::Answer::OK);
  ui.answerFile(dir.path() + "/m.dmfn/x.dmfn");   // taken
  const auto chosen = PickMatchingFile(ui, "old.txt", dir.path());
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, dir.path() + "/m.dmfn/x.dmfn");
  const auto msgs = ui.messages();
  // One message for each refused file; the accepted one shows none.
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0].title, "Loading DMFN file");
  EXPECT_EQ(msgs[0].text, "File " + dir.path() +
                              "/m.dmfn/x.txt is not a valid Dietary Matching File (must have extension 'DMFN'). Can't use "
                              "this file.");
  EXPECT_EQ(msgs[1].title, "Path Error");
  EXPECT_EQ(msgs[1].buttons, plat::Buttons::OKCancel);
  // rfind with position 0 matches only at the start, so this checks the beginning of the message
  // and leaves its remainder open.
  EXPECT_EQ(msgs[1].text.rfind("Can't find file " + dir.path() + "/m.dmfn/y.DMFN. The pathname", 0), 0u);
  // The dialogs: no preset for a name without .DMFN, the folder of the last pass after it.
  std::vector<plat::UiCall> dialogs;
  // calls() records the messages along with the dialogs, so the file dialogs are filtered out
  // before being counted.
  for (const plat::UiCall& c : ui.calls())
    if (c.kind == plat::UiCall::Kind::OpenFile) dialogs.push_back(c);
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[0].dialog.fileName, "");
  EXPECT_EQ(dialogs[0].dialog.initialFolder, dir.path());
  EXPECT_EQ(dialogs[0].dialog.title, "Select Dietary Matching File (*.DMFN)");
  EXPECT_EQ(dialogs[0].dialog.filter, "DMFN file (*.DMFN)|*.DMFN");
  // The third dialog starts from the second answer: its file name is preset and its folder opened,
  // although that file was missing.
  EXPECT_EQ(dialogs[2].dialog.fileName, "y.DMFN");
  EXPECT_EQ(dialogs[2].dialog.initialFolder, dir.path() + "/m.dmfn/");

  // With no answer scripted the dialog counts as cancelled, and the picker returns no value.
  plat::ScriptedUi cancel;
  EXPECT_FALSE(PickMatchingFile(cancel, "", dir.path()).has_value());
}

TEST(SetUpFile, AFolderPickerEndsThePickedFolderWithASeparator) {
  plat::ScriptedUi ui;
  ui.answerFolder(std::string("/data/nh"));
  // The starting folder " /x/ " reaches the dialog trimmed, as the recorded text shows, and the
  // picked "/data/nh" comes back with a slash added.
  EXPECT_EQ(PickSetUpFolder(ui, "Select path for NHANES Files ", " /x/ "), std::optional<std::string>("/data/nh/"));
  EXPECT_EQ(ui.calls().back().title, "Select path for NHANES Files ");
  EXPECT_EQ(ui.calls().back().text, "/x/");
  // The one scripted answer is used up, so this call is a cancel and must give no value, not a
  // bare separator.
  EXPECT_FALSE(PickSetUpFolder(ui, "t", "").has_value());
}

}  // namespace
}  // namespace tolv10
