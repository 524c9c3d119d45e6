// The file documentation, the description limit, the help and units pages and the
// distribution file chooser.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/rtf_text.h"
#include "shelver10/tests/manager_fixture.h"

namespace {

using namespace shelver10;
using namespace shelver10::testing;
using plat::Answer;
using plat::testing::TempDir;

// Drives the library manager through scripted windows. Each test puts library and program state
// into the fixture, queues the answers the user would give, runs a command of the manager, then
// checks what was shown and what state is left. Answers have to be queued before the command that
// uses them. Loops over case tables build a fixture for each case, so no state carries over, while
// the chooser tests reuse one on purpose to see what it remembers. The chooser fixture adds the
// folders and files that decide which name a record gets.
TEST(FileDocumentation, DocCompleteKeepsTheTextAndMarksTheLibraryChanged) {
  struct Case {
    const char* name;
    std::optional<std::string> answer;  // nothing: Cancel
    std::string documentation;
    // Expected LibrarySaved afterwards: 0 only where the stored text really differs from the old
    // one.
    int saved;
  };
  // An empty string is a real answer, unlike nothing: it erases the text and marks the library
  // changed. Handing back the same text leaves LibrarySaved at 1.
  const Case cases[] = {
      {"cancel after editing", std::nullopt, "line 1\r\nline 2\r\n", 1},
      {"doc complete emptied", std::string(), "", 0},
      {"doc complete edited", std::string("new\r\ntext"), "new\r\ntext", 0},
      {"doc complete unchanged", std::string("line 1\r\nline 2\r\n"), "line 1\r\nline 2\r\n", 1},
  };
  for (const Case& c : cases) {
    Manager t;
    t.openWith({1});
    // Set directly in the library, so only the command itself can change LibrarySaved.
    t.s.lib.FileDocumentation = "line 1\r\nline 2\r\n";
    t.w.documentationAnswer = c.answer;
    t.m.mnuFileDoc_Click();
    ASSERT_EQ(t.w.documentationShown.size(), 1u) << c.name;
    EXPECT_EQ(t.w.documentationShown[0].first, t.path("LIB.MCN"));
    EXPECT_EQ(t.w.documentationShown[0].second, "line 1\r\nline 2\r\n");
    EXPECT_EQ(t.s.lib.FileDocumentation, c.documentation) << c.name;
    EXPECT_EQ(t.s.LibrarySaved, c.saved) << c.name;
  }
}

// Three refusals in a row on one fixture: no library, a changed record, a subset waiting for its
// answer. The single check at the end covers them all.
TEST(FileDocumentation, NeedsAnOpenLibraryAndASettledRecord) {
  Manager t;
  t.m.mnuFileDoc_Click();
  EXPECT_EQ(t.ui.lastMessage()->text, "No Library File is currently open.");
  EXPECT_EQ(t.ui.lastMessage()->title, "File Documentation");
  t.openWith({1});
  t.f.RecordChanged = 1;
  // Yes to the record-change question stops the command, so the documentation window stays closed.
  t.ui.answerMessage(Answer::Yes);
  t.m.mnuFileDoc_Click();
  t.s.SubsetConfirmPending = 1;
  // The change flag is cleared so that only the pending subset can hold the window back.
  t.f.RecordChanged = 0;
  t.m.mnuFileDoc_Click();
  EXPECT_TRUE(t.w.documentationShown.empty());
}

// The text is cut in place and the result tells whether a cut was made. 60 characters become 50
// and give true; the second call finds exactly 50, gives false and adds no message.
TEST(Description, MoreThan50CharactersAreCutWithOneMessage) {
  Manager t;
  std::string text(60, 'd');
  EXPECT_TRUE(t.m.limitDescription(text));
  EXPECT_EQ(text, std::string(50, 'd'));
  EXPECT_FALSE(t.m.limitDescription(text));
  ASSERT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.lastMessage()->text, "Description cannot exceed 50 characters.");
  EXPECT_EQ(t.ui.lastMessage()->title, "Description Error");
  // Not while a subset waits for its answer.
  t.s.SubsetConfirmPending = 1;
  // One character over the limit, yet with the subset pending it keeps all 51.
  std::string longer(51, 'e');
  EXPECT_FALSE(t.m.limitDescription(longer));
  EXPECT_EQ(longer.size(), 51u);
}

// The build has to define this macro as the folder of the help pages.
std::string helpFolder() { return SHELVER10_HELP_DIR; }


TEST(HelpPages, APresentPageIsShownAsTextAndAMissingOneOnlyGivesItsMessage) {
  struct Case {
    HelpPage page;
    const char* file;
    const char* caption;
    const char* missing;
    const char* title;
  };
  const Case cases[] = {
      {HelpPage::CommandButtons, "comdhelp.rtf", "Library Manager Help: Command Buttons",
       "Can't find file 'comdhelp.rtf' in current Tolvane directory. ", "Tolvane Help"},
      {HelpPage::LibraryGrid, "gridhelp.rtf", "Library Manager Help: Library Grid",
       "Can't find file 'gridhelp.rtf' in current Tolvane directory. ", "Tolvane Help"},
      {HelpPage::MenuBar, "menuhelp.rtf", "Library Manager Help: Menu Bar",
       "Can't find file 'menuhelp.rtf' in current Tolvane directory. ", "Tolvane Help"},
      {HelpPage::ContactUnits, "ContUnit.rtf", "Contact Units",
       "Can't find file 'ContUnit.rtf' in current directory. This file is needed to display units", "Contact Units"},
      {HelpPage::ResidueUnits, "ResUnits.rtf", "Residue Units",
       "Can't find file 'ResUnits.rtf' in current directory. This file is needed to display units", "Residue Units"},
  };
  // Each page is asked for twice: first with the start folder lacking it, then with the page
  // written there.
  for (const Case& c : cases) {
    Manager t;
    t.s.StartFolder = t.dir.path();
    t.m.ShowHelpPage(c.page);
    ASSERT_EQ(t.ui.calls().size(), 1u) << c.file;
    EXPECT_EQ(t.ui.lastMessage()->text, c.missing);
    EXPECT_EQ(t.ui.lastMessage()->title, c.title);
    EXPECT_EQ(t.ui.lastMessage()->icon, plat::Icon::Exclamation);

    // The shipped page, found whatever the letter case of its name.
    t.ui.clearCalls();
    const std::string page = TempDir::read(helpFolder() + "/" + c.file);
    // An empty read would mean the page was not found, and the checks below would prove nothing.
    ASSERT_FALSE(page.empty()) << c.file;
    std::string lowerName = c.file;
    // The cast to unsigned char is needed because tolower is undefined for negative values.
    for (char& ch : lowerName) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // ContUnit.rtf is written as contunit.rtf, so on a case-sensitive file system a lookup by the
    // exact name would fail. The three names already in lower case do not exercise this.
    t.dir.write(lowerName, page);
    t.m.ShowHelpPage(c.page);
    const plat::UiCall* shown = t.ui.lastShownText();
    ASSERT_NE(shown, nullptr) << c.file;
    EXPECT_EQ(shown->view.caption, c.caption);
    EXPECT_TRUE(shown->view.richText);
    EXPECT_FALSE(shown->view.modal);
    EXPECT_EQ(shown->view.widthTwips, 12000);
    EXPECT_EQ(shown->view.heightTwips, 9000);
    EXPECT_EQ(shown->view.fontName, "Times New Roman");
    const std::string text = plat::rtfToText(shown->contents);
    // A backslash left over would mean RTF control words had reached the text.
    EXPECT_EQ(text.find('\\'), std::string::npos) << c.file;
    // The test is case-sensitive: capital C picks ContUnit.rtf, while comdhelp.rtf falls through
    // to "Help".
    EXPECT_NE(text.find(c.file[0] == 'C' ? "Contact" : c.file[0] == 'R' ? "Residue" : "Help"), std::string::npos);
  }
}

// The chooser of a type 6 record's file, with the library's folder lib/.
struct Chooser : Manager {
  explicit Chooser(int kind = library::kContact, int fileType = library::kSubsetFile) {
    // The kind is switched before the library is opened.
    if (kind == library::kResidue) m.mnuResidue_Click();
    openWith({1});
    // Set after opening, so that the case's file type is the one in force.
    s.lib.FileType = fileType;
    s.SubsetFolder = dir / "lib";
    s.HomeFolder = dir / "home/";
    // The files must exist, because a chosen file that is missing brings up the "Path Error"
    // message instead of a name.
    dir.write("lib/in.cdf", "1\r\n");
    dir.write("other/out.cdf", "1\r\n");
    dir.write("home/h.rdf", "1\r\n");
  }
};

// The folder that counts depends on the file type: home/h.rdf becomes h.rdf in a master file, but
// keeps its full path in a subset file, whose own folder is lib.
TEST(DistributionFileChooser, ABareNameForAFileInTheLibrarysFolder) {
  struct Case {
    int kind, fileType;
    const char* chosen;
    const char* result;
  };
  const Case cases[] = {
      {library::kContact, library::kSubsetFile, "lib/in.cdf", "in.cdf"},
      {library::kContact, library::kSubsetFile, "other/out.cdf", "other/out.cdf"},
      {library::kResidue, library::kMasterFile, "home/h.rdf", "h.rdf"},
      {library::kResidue, library::kSubsetFile, "home/h.rdf", "home/h.rdf"},
  };
  for (const Case& c : cases) {
    Chooser t(c.kind, c.fileType);
    t.ui.answerFile(t.path(c.chosen));
    const std::optional<std::string> name = t.m.ChooseDistributionFile("");
    ASSERT_TRUE(name) << c.chosen;
    // A result with a slash is relative to the temporary folder and is expanded first; a bare name
    // is compared as it stands.
    EXPECT_EQ(*name, std::string(c.result).find('/') == std::string::npos ? c.result : t.path(c.result));
  }
}

TEST(DistributionFileChooser, TheDialogFollowsTheKindAndTheLastFolder) {
  Chooser t(library::kResidue);
  t.ui.answerFile(std::nullopt);
  EXPECT_FALSE(t.m.ChooseDistributionFile("C:\\DATA\\X.EDF"));
  const plat::UiCall first = t.dialogs()[0];
  EXPECT_EQ(first.dialog.title, "Available RDF files");
  EXPECT_EQ(first.dialog.filter, "Available RDF Files (*.RDF)|*.RDF");
  EXPECT_EQ(first.dialog.fileName, "");  // an *.EDF name is not offered
  // The folder in the name passed in, C:\DATA, plays no part here.
  EXPECT_EQ(first.dialog.initialFolder, t.path("lib"));
  // The folder of a file chosen elsewhere is where the chooser opens next.
  t.ui.answerFile(t.path("other/out.cdf"));
  t.m.ChooseDistributionFile("");
  EXPECT_EQ(t.s.DistributionFileFolder, t.path("other"));
  t.ui.answerFile(std::nullopt);
  t.m.ChooseDistributionFile("");
  // Index 2 is the third dialog, after the cancelled one and the one that chose out.cdf.
  EXPECT_EQ(t.dialogs()[2].dialog.initialFolder, t.path("other"));

  Chooser c;
  // Played in order: a missing file, OK on the message, then Cancel in the dialog that comes back,
  // which is why no name is returned.
  c.ui.answerFile(c.path("lib/missing.cdf"));
  c.ui.answerMessage(Answer::OK);
  c.ui.answerFile(std::nullopt);
  EXPECT_FALSE(c.m.ChooseDistributionFile("dose.cdf"));
  const std::vector<plat::UiCall> dialogs = c.dialogs();
  // Stops here if the second dialog is absent, since both are indexed below.
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0].dialog.title, "Available CDF files");
  EXPECT_EQ(dialogs[0].dialog.fileName, "dose.cdf");
  EXPECT_EQ(c.ui.messages()[0].title, "Path Error");
  EXPECT_EQ(c.ui.messages()[0].text,
            "Can't find file " + c.path("lib/missing.cdf") +
                ". Press 'OK' to return to dialog box and make sure that the path name and file name are correctly "
                "matched, or press 'Cancel' to return to record.");
  // OK shows the dialog again with the name chosen, in the folder of the last choice.
  EXPECT_EQ(dialogs[1].dialog.fileName, c.path("lib/missing.cdf"));
  EXPECT_EQ(dialogs[1].dialog.initialFolder, c.path("lib"));
  // Without a subset folder the home folder comes first.
  Chooser h;
  h.s.SubsetFolder.clear();
  h.ui.answerFile(std::nullopt);
  h.m.ChooseDistributionFile("");
  EXPECT_EQ(h.dialogs()[0].dialog.initialFolder, h.path("home/"));
}

}  // namespace
