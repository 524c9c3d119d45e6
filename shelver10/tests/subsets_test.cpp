// Write Subset: the choice of records by group code and Extract X mark, the references
// taken along, the confirmation frame's wait, the file name, documentation and write.
#include <gtest/gtest.h>

#include "shelver10/core/subsets.h"
#include "shelver10/tests/manager_fixture.h"

namespace {

using namespace shelver10;
using namespace shelver10::testing;
using plat::Answer;
using plat::testing::TempDir;

// A comma at the end adds no empty code, so "A," gives one code and "," one empty code, while an
// empty piece before or between other pieces is kept. That empty code matters later, when records
// are chosen by it.
TEST(SubsetChoice, GroupCodesAreCommaSeparatedUpperCasedAndTrimmed) {
  struct Case {
    const char* answer;
    std::vector<std::string> codes;
  };
  const Case cases[] = {
      {"a, c", {"A", "C"}}, {",A", {"", "A"}},    {" A", {"A"}},         {"A,", {"A"}},
      {"A,,b", {"A", "", "B"}}, {",", {""}},      {"ab ,  cd", {"AB", "CD"}},
      {"\xe9t\xe9, \xfc", {"\xc9T\xc9", "\xdc"}},  // été, ü: every letter has its case
  };
  for (const Case& c : cases) EXPECT_EQ(groupCodesOf(c.answer), c.codes) << c.answer;
}

// A code matches anywhere in a record's group code, so "a" finds AC, CA and BA. The empty code of
// ",A" is contained in any text and therefore adds record 4 (B), yet record 5, whose group code is
// blank, stays out.
TEST(SubsetChoice, ACodeSelectsTheGroupCodesThatContainIt) {
  Manager t;
  t.openWith({1, 2, 3, 4, 5});
  // Slot 0 is a filler, so that the index is the record number.
  const char* groups[] = {"", "AC", "CA", "BA", "B", ""};
  for (int i = 1; i <= 5; ++i) t.s.lib.Records[i].RecordGroup = groups[i];
  struct Case {
    const char* answer;
    std::vector<int> chosen;
  };
  const Case cases[] = {{"a, c", {1, 2, 3}}, {",A", {1, 2, 3, 4}}, {" A", {1, 2, 3}}, {"b", {3, 4}}, {"x", {}}};
  for (const Case& c : cases) {
    const SubsetChoice choice = chooseSubset(t.s, kSubsetByGroupCode, groupCodesOf(c.answer));
    std::vector<int> chosen;
    // The levels are indexed by record number too, and 0 means that the record stays out of the
    // subset.
    for (int i = 1; i < static_cast<int>(choice.levels.size()); ++i)
      if (choice.levels[i]) chosen.push_back(i);
    EXPECT_EQ(chosen, c.chosen) << c.answer;
    EXPECT_EQ(choice.count, static_cast<int>(c.chosen.size()));
  }
  // A group code with an accented letter, the code typed in the other case.
  t.s.lib.Records[5].RecordGroup = "\xe9t\xe9";
  // The typed code is in capitals already and the record holds small letters, so this passes only
  // if the record's side is compared without regard to case as well.
  const SubsetChoice accented = chooseSubset(t.s, kSubsetByGroupCode, groupCodesOf("\xc9T"));
  EXPECT_EQ(accented.count, 1);
  EXPECT_NE(accented.levels[5], 0);
}

// Records 1 to 7 form a chain in which each refers to the next and to 100. Record 1 is marked and
// gets level 1, record 2 level 2, and so on to record 6 at level 6, where the following stops; 7
// and 8 keep level 0. Record 100 is met again at each step but keeps level 2 from its first
// meeting, and it counts once: 6 + 1 = 7.
TEST(SubsetChoice, ReferencesAreFollowedFiveLevelsBelowTheChosenRecords) {
  Manager t;
  t.openWith({8, 100});
  for (int k = 1; k <= 7; ++k) t.put(k, 10, static_cast<float>(k + 1), 100);
  t.s.lib.Records[1].RecordExtract = 1;
  const SubsetChoice choice = chooseSubset(t.s, kSubsetByExtract, {});
  std::vector<int> levels(choice.levels.begin() + 1, choice.levels.begin() + 9);
  EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 0, 0}));
  EXPECT_EQ(choice.levels[100], 2);
  EXPECT_EQ(choice.count, 7);
  EXPECT_TRUE(choice.tookAlong);

  // Types 13 to 16 are followed too; a reference to an empty number is not counted.
  Manager u;
  // Record 12 refers to 10 and 40, record 10 to 1 and 2, and record 11 to 3. With 11 and 12
  // marked, 3 and 10 come in at level 2 and 1 and 2 at level 3, which makes the six counted
  // records.
  u.openWith({1, 2, 3});
  u.put(10, 14, .5f, 1, 2);
  u.put(11, 13, 0, 3);
  u.s.lib.Records[11].RecordFileName = "lib.mcn";
  u.put(12, 16, 10, 40);
  for (int i : {11, 12}) u.s.lib.Records[i].RecordExtract = 1;
  // No record has the group code NONE, so the marks alone bring in 11 and 12: in the combined mode
  // a record needs to meet just one of the two tests.
  const SubsetChoice more = chooseSubset(u.s, kSubsetByBoth, {"NONE"});
  EXPECT_EQ(more.levels[3], 2);
  EXPECT_EQ(more.levels[10], 2);
  EXPECT_EQ(more.levels[1], 3);
  EXPECT_EQ(more.count, 6);  // 40, above HighestRecord, is not followed
}

// A master LIB.MCN with records 1 to 6, group codes on 1 (A) and 3 (B); record 5 (type 8)
// refers to 4 and 6.  Subset files go to the folder sub/.
struct Subsetting : Manager {
  Subsetting() {
    openWith({1, 2, 3, 4, 6});
    put(5, 8, 4, 6);
    s.lib.Records[1].RecordGroup = "A";
    s.lib.Records[3].RecordGroup = "B";
    // Record 5 is in group A too. The answer "a" therefore chooses 1 and 5, and 5 brings 4 and 6
    // along, while 2 and 3 stay out; the tests below count on this.
    s.lib.Records[5].RecordGroup = "A";
    s.lib.FileDocumentation = "master notes\r\n";
    // The group codes were put straight into the records, so the grid has to be rewritten to show
    // them.
    w.RewriteLibraryGrid(kFullView);
    s.SubsetFolder = dir / "sub";
    dir.write("sub/keep.txt", "");
  }
  // Answers the frame with the buttons given, in turn; records what it saw while waiting.
  void answerFrame(std::vector<void (LibraryManager::*)()> buttons) {
    // The state is noted before the button is pressed, since the press ends the wait. The counter
    // n lives in the lambda and moves on with each wait; a wait beyond the buttons given makes
    // at() throw instead of going on unnoticed. The lambda holds this, so the fixture must not be
    // copied or moved afterwards.
    ui.onWait = [this, buttons, n = std::size_t(0)]() mutable {
      waited.push_back({f.lblNrecords, f.lblYellowRecordsVisible, f.fraSaveSubsetVisible, w.colour(1, 6),
                        w.colour(4, 6), w.colour(2, 6)});
      (m.*buttons.at(n++))();
    };
  }
  // Filled by position in answerFrame, so the order of the fields must match the order there. The
  // three colours are those of rows 1, 4 and 2 in grid column 6, the group code column.
  struct Waited {
    std::string question;
    bool yellowNote, frame;
    CellColour group1, group4, group2;
  };
  std::vector<Waited> waited;
};

TEST(WriteSubset, TheChosenRecordsAndTheirReferencesAreWrittenAsASubset) {
  Subsetting t;
  // All answers are laid out beforehand, because the prompt, the frame's wait, the file dialog and
  // the question about documentation all run inside the one call of mnuGroupCode_Click.
  t.answerFrame({&LibraryManager::cmdSubsetYes_Click});
  t.ui.answerInput("a");
  t.ui.answerFile(t.path("sub/part.SCN"));
  t.ui.answerMessage(Answer::No);  // no documentation
  t.m.mnuGroupCode_Click();
  ASSERT_EQ(t.waited.size(), 1u);
  EXPECT_EQ(t.waited[0].question,
            "Records to be written (4) are highlighted in the group code column. Do you want to write this set?");
  EXPECT_TRUE(t.waited[0].yellowNote);
  EXPECT_TRUE(t.waited[0].frame);
  // Row 1 was chosen by its code and row 4 only taken along, hence two different colours; row 2 is
  // not in the subset and keeps the default.
  EXPECT_EQ(t.waited[0].group1, CellColour::Selection);
  EXPECT_EQ(t.waited[0].group4, CellColour::TakenAlong);
  EXPECT_EQ(t.waited[0].group2, CellColour::Default);
  const plat::UiCall& prompt = t.ui.calls().front();
  EXPECT_EQ(prompt.title, "Group Codes");
  EXPECT_EQ(prompt.inputSpec.x, 3000);
  EXPECT_EQ(prompt.inputSpec.y, 5000);
  // The records keep their numbers, with a gap where 2 and 3 were left out, so the 4 and 6 in
  // record 5 still point to the right records. With the documentation declined the file begins at
  // once with its kind.
  EXPECT_EQ(TempDir::read(t.path("sub/part.SCN")),
            "CONTACTSUBSET\r\n"
            "1,0,1,\"record 1\",\"A\",\"\",0\r\n"
            "4,0,4,\"record 4\",\"\",\"\",0\r\n"
            "5,8,4,6,0,\"record 5\",\"A\",\"\",0\r\n"
            "6,0,6,\"record 6\",\"\",\"\",0\r\n");
  EXPECT_EQ(t.ui.lastMessage()->text, "Subset Contact Library file saved as " + t.path("sub/part.SCN"));
  // The frame is gone and the Group colours with it; the master stays a master, and its
  // unsaved state is kept.
  EXPECT_FALSE(t.f.fraSaveSubsetVisible);
  EXPECT_EQ(t.s.SubsetConfirmPending, 0);
  EXPECT_EQ(t.w.colour(1, 6), CellColour::Default);
  EXPECT_EQ(t.w.colour(4, 6), CellColour::Default);
  EXPECT_EQ(t.s.lib.FileType, library::kMasterFile);
  EXPECT_EQ(t.s.LastWriteStatus, 1);
  t.s.LibrarySaved = 0;
  t.m.mnuSave_Click();
  // A later Save shows that nothing of the subset stuck to the open library: LIB.MCN still begins
  // with the master's own notes and the master heading.
  const std::string top = "\"master notes\"\r\nCONTACTMASTER\r\n";
  EXPECT_EQ(TempDir::read(t.path("LIB.MCN")).substr(0, top.size()), top);
}

// A subset is what a run reads: a chosen record (or one taken along) holding a number a run
// refuses, in a library opened as it stands, is named and no subset is written; a subset
// without it is written as before.
TEST(WriteSubset, ARecordARunRefusesIsNamedAndNoSubsetTakesIt) {
  Subsetting t;
  // Record 4 has no group code of its own, so the refusal shows that the check covers the records
  // taken along and not just the chosen ones.
  t.put(4, 5, -2, 1);  // taken along by record 5 (group A)
  t.ui.answerInput("a");
  t.m.mnuGroupCode_Click();
  ASSERT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.lastMessage()->title, "Writing Subset");
  EXPECT_EQ(t.ui.lastMessage()->text,
            "Record 4 holds the negative value -2 (parameter #1: the mean), where only values of 0 or more can stand. "
            "No subset was written, since a run refuses a library holding it; mend the record and write the subset "
            "again.");
  // The check comes before the frame and the save dialog, so the user is not asked for a file name
  // that would go unused.
  EXPECT_TRUE(t.waited.empty());
  EXPECT_TRUE(t.dialogs().empty());
  EXPECT_EQ(t.s.SubsetConfirmPending, 0);

  // Record 4 still holds its -2, but group B is record 3 alone, which refers to nothing. A bad
  // record outside the subset does not block the write.
  t.ui.clearCalls();
  t.answerFrame({&LibraryManager::cmdSubsetYes_Click});
  t.ui.answerInput("b");
  t.ui.answerFile(t.path("sub/b.scn"));
  t.ui.answerMessage(Answer::No);
  t.m.mnuGroupCode_Click();
  EXPECT_EQ(TempDir::read(t.path("sub/b.scn")), "CONTACTSUBSET\r\n3,0,3,\"record 3\",\"B\",\"\",0\r\n");
}

// The subset holds just a part of the library, so writing it must not mark the master's edits as
// saved. Record 3 brings no other record along, and the note about such records stays hidden.
TEST(WriteSubset, ASubsetWriteLeavesUnsavedEditsUnsaved) {
  Subsetting t;
  t.s.LibrarySaved = 0;
  t.answerFrame({&LibraryManager::cmdSubsetYes_Click});
  t.ui.answerInput("B");
  t.ui.answerFile(t.path("sub/b.scn"));
  t.ui.answerMessage(Answer::No);
  t.m.mnuGroupCode_Click();
  ASSERT_TRUE(t.dir.exists("sub/b.scn"));
  EXPECT_EQ(t.s.LibrarySaved, 0);
  EXPECT_FALSE(t.waited[0].yellowNote);
}

TEST(WriteSubset, ByExtractXNeedsMarksAndXOnAllMarksEveryRow) {
  Subsetting t;
  t.m.mnuExtract_Click();
  EXPECT_EQ(t.ui.lastMessage()->text, "No records have been designated for moving into subset file");
  EXPECT_EQ(t.ui.lastMessage()->title, "Writing Subset");
  t.m.cmdXAll_Click();
  EXPECT_EQ(t.w.cells[2][8], "X");
  EXPECT_EQ(t.s.lib.Records[2].RecordExtract, 1);
  t.s.lib.Records[3] = {};  // an empty number keeps its mark but is not counted
  t.answerFrame({&LibraryManager::cmdSubsetYes_Click});
  t.ui.answerFile(t.path("sub/all.scn"));
  t.ui.answerMessage(Answer::No);
  t.m.mnuExtract_Click();
  EXPECT_EQ(t.waited[0].question.substr(0, 25), "Records to be written (5)");
  // Six lines are the heading and the five records 1, 2, 4, 5 and 6.
  EXPECT_EQ(plat::splitLines(TempDir::read(t.path("sub/all.scn"))).size(), 6u);
  t.m.cmdXOff_Click();
  EXPECT_EQ(t.w.cells[2][8], "");
  EXPECT_EQ(t.s.lib.Records[2].RecordExtract, 0);
}

TEST(WriteSubset, NoAsksForAnotherGroupCodeAndCancelEndsWithoutWriting) {
  Subsetting t;
  // No sends the user back to the prompt, which then offers the earlier answer "b"; Cancel on the
  // second frame ends the command before a file dialog opens.
  t.answerFrame({&LibraryManager::cmdSubsetNo_Click, &LibraryManager::cmdSubsetCancel_Click});
  t.ui.answerInput("b");
  t.ui.answerInput("a");
  t.m.mnuGroupCode_Click();
  ASSERT_EQ(t.waited.size(), 2u);
  std::vector<plat::UiCall> inputs;
  for (const plat::UiCall& c : t.ui.calls())
    if (c.kind == plat::UiCall::Kind::Input) inputs.push_back(c);
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs[0].inputSpec.defaultText, "");
  EXPECT_EQ(inputs[1].inputSpec.defaultText, "b");
  EXPECT_TRUE(t.dialogs().empty());
  // In mode 2, No ends.
  Subsetting u;
  // With X marks there is no code to ask for again, so No ends the command after a single wait.
  u.m.cmdXAll_Click();
  u.answerFrame({&LibraryManager::cmdSubsetNo_Click});
  u.m.mnuExtract_Click();
  EXPECT_EQ(u.waited.size(), 1u);
  EXPECT_TRUE(u.dialogs().empty());
  EXPECT_TRUE(u.ui.allAnswersUsed());
}

TEST(WriteSubset, CancelInTheSaveDialogWritesNothingAndRestoresTheColours) {
  Subsetting t;
  // Without a subset folder the dialog opens in the start folder, and the advice about a separate
  // folder is shown.
  t.s.SubsetFolder.clear();
  t.s.StartFolder = t.dir.path();
  t.answerFrame({&LibraryManager::cmdSubsetYes_Click});
  t.ui.answerInput("a");
  t.ui.answerFile(std::nullopt);
  t.m.mnuGroupCode_Click();
  // The advice first, as the subset folder is the start folder.
  ASSERT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.lastMessage()->title, "Folder specification for subset files");
  EXPECT_NE(t.ui.lastMessage()->text.find("not to the folder (" + t.dir.path() + ") where"), std::string::npos);
  EXPECT_NE(t.ui.lastMessage()->text.find("appear next.\n\r\n\rNote: all referenced"), std::string::npos);
  const plat::UiCall dialog = t.dialogs().at(0);
  EXPECT_EQ(dialog.dialog.title, "Specify Subset File Name to be Saved");
  EXPECT_EQ(dialog.dialog.filter, "Contact Library Files (*.SCN)|*.SCN");
  EXPECT_EQ(dialog.dialog.initialFolder, t.dir.path());
  // The set was already confirmed with Yes, so the colours have to be restored on this way out as
  // well.
  EXPECT_EQ(t.w.colour(1, 6), CellColour::Default);
  EXPECT_EQ(t.w.colour(4, 6), CellColour::Default);
}

TEST(WriteSubset, TheSubsetsDocumentationComesFromTheDocumentationWindow) {
  struct Case {
    std::optional<std::string> edited;  // nothing: Cancel in the window
    const char* top;
  };
  const Case cases[] = {{std::string("subset notes"), "\"subset notes\"\r\nCONTACTSUBSET"},
                        {std::nullopt, "CONTACTSUBSET"}};
  // Both cases first refuse to overwrite old.scn. The file dialog then comes back with the refused
  // name filled in, and the second name is taken without a further question.
  for (const Case& c : cases) {
    Subsetting t;
    t.dir.write("sub/old.scn", "old");
    t.answerFrame({&LibraryManager::cmdSubsetYes_Click});
    t.ui.answerInput("b");
    t.ui.answerFile(t.path("sub/old.scn"));
    t.ui.answerMessage(Answer::No);  // not over the old file ...
    t.ui.answerFile(t.path("sub/new.scn"));
    t.ui.answerMessage(Answer::Yes);  // documentation
    t.w.documentationAnswer = c.edited;
    t.m.mnuGroupCode_Click();
    EXPECT_EQ(t.ui.messages()[0].title, "Confirmation");
    EXPECT_EQ(t.ui.messages()[0].text,
              t.path("sub/old.scn") + " already exists. Are you sure that you want to write over this file?");
    EXPECT_EQ(t.dialogs()[1].dialog.fileName, t.path("sub/old.scn"));
    EXPECT_EQ(TempDir::read(t.path("sub/old.scn")), "old");
    ASSERT_EQ(t.w.documentationShown.size(), 1u);
    EXPECT_EQ(t.w.documentationShown[0].first, t.path("sub/new.scn"));
    // The window starts from the master's notes. After Cancel the subset gets no notes at all,
    // rather than the master's, and in both cases the master's own text stays as it was.
    EXPECT_EQ(t.w.documentationShown[0].second, "master notes\r\n");
    EXPECT_EQ(TempDir::read(t.path("sub/new.scn")).substr(0, std::string(c.top).size()), c.top);
    EXPECT_EQ(t.s.lib.FileDocumentation, "master notes\r\n");
  }
}

TEST(WriteSubset, WhileTheFrameWaitsTheGuardedCommandsDoNothing) {
  Subsetting t;
  t.s.StartFolder = t.dir.path();
  // Gives the quick find below a record to land on that is not part of the subset question.
  t.s.lib.Records[6].RecordGroup = "Z";
  t.ui.answerInput("a");
  // Shows that the callback ran; without it the test would pass with none of the checks inside
  // made.
  bool checked = false;
  t.ui.onWait = [&] {
    // Drops the group code prompt from the list, so that any call found below comes from a guarded
    // command.
    t.ui.clearCalls();
    const auto before = t.s.lib.FileName;
    t.m.mnuNew_Click();
    t.m.mnuOpenMaster_Click();
    t.m.mnuSave_Click();
    t.m.mnuSaveAs_Click();
    t.m.mnuClose_Click();
    EXPECT_FALSE(t.m.mnuExit_Click());
    t.m.mnuResidue_Click();
    t.m.mnuAppendMaster_Click();
    t.m.mnuAppendCumDist_Click();
    t.m.mnuReporttoScreen_Click();
    t.m.mnuReporttoFile_Click();
    t.m.mnuFileDoc_Click();
    t.m.mnuExtract_Click();
    EXPECT_TRUE(t.ui.calls().empty());
    EXPECT_EQ(t.s.LibraryOpen, 1);
    EXPECT_EQ(t.s.lib.Kind, library::kContact);
    EXPECT_FALSE(t.w.ended);
    // Help, the X buttons and quick find still work; a find selects no record.
    t.m.ShowHelpPage(HelpPage::MenuBar);
    EXPECT_EQ(t.ui.calls().size(), 1u);
    t.m.cmdXAll_Click();
    EXPECT_EQ(t.s.lib.Records[2].RecordExtract, 1);
    t.m.QuickFindText(QuickFindBox::Group, "z");
    EXPECT_EQ(t.w.current, 6);
    EXPECT_FALSE(t.w.panelShown);
    checked = true;
    // The wait lasts until one of the frame's buttons is pressed, so the callback has to end with
    // one.
    t.m.cmdSubsetCancel_Click();
  };
  t.m.mnuGroupCode_Click();
  EXPECT_TRUE(checked);
  EXPECT_EQ(t.s.SubsetConfirmPending, 0);
}

}  // namespace
