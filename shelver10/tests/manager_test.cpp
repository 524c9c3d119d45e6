// The File menu and the kind switch of the library manager, driven through its handlers
// with scripted answers, stand-alone and hosted.
#include <gtest/gtest.h>

#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"
#include "shelver10/core/manager.h"
#include "shelver10/tests/manager_fixture.h"

namespace {

using namespace shelver10;
using plat::Answer;
using plat::UiCall;
using plat::testing::TempDir;

const std::string kMaster = "\"doc\"\r\nCONTACTMASTER\r\n1,0,.5,\"A\",\"B\",\"C\",0\r\n";
const std::string kSubset = "CONTACTSUBSET\r\n2,0,1,\"A\",\"B\",\"C\",0\r\n";

using namespace shelver10::testing;

TEST(FileCommands, SaveAfterNewMasterWritesTheChosenNameWithoutADialog) {
  for (const char* name : {"NEW.MCN", "NOEXT"}) {
    Manager t;
    t.newMaster(name);
    ASSERT_EQ(t.s.LibraryOpen, 1) << name;
    EXPECT_EQ(t.f.lblCFName, t.path(name));
    EXPECT_EQ(t.f.lblFileType2, "Master Contact");
    EXPECT_FALSE(t.f.mnuOpenEnabled);
    EXPECT_FALSE(t.f.mnuFileTypeEnabled);
    EXPECT_TRUE(t.f.xButtonsEnabled);
    EXPECT_TRUE(t.f.fraQuickFindVisible);
    t.ui.clearCalls();
    t.m.mnuSave_Click();
    EXPECT_TRUE(t.dialogs().empty()) << name;
    EXPECT_EQ(TempDir::read(t.path(name)), "CONTACTMASTER\r\n") << name;
    EXPECT_EQ(t.s.LibrarySaved, 1);
    EXPECT_EQ(t.s.SavedAsFlag, 1);
  }
}

TEST(FileCommands, ATemporaryNameIsRefusedBySaveAndQuickSaveDoesNotExit) {
  Manager t;
  t.dir.write("TempCont.SCN", kSubset);
  t.ui.answerFile(t.path("TempCont.SCN"));
  t.m.mnuOpenSubset_Click();
  ASSERT_EQ(t.s.LibraryOpen, 1);
  EXPECT_EQ(t.f.lblFileType2, "Subset Contact");
  t.s.LibrarySaved = 0;
  t.ui.clearCalls();
  t.m.cmdQuickSave_Click();
  ASSERT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.lastMessage()->title, "Can't save with temporary filename for Contact Function Library");
  EXPECT_EQ(t.ui.lastMessage()->text,
            "You must change the temporary contact library file name (TempCont.SCN) to a permanent file name. Use the "
            "'Save As' menu option.");
  EXPECT_EQ(t.f.SaveRefused, 1);
  EXPECT_FALSE(t.w.ended);
  EXPECT_EQ(TempDir::read(t.path("TempCont.SCN")), kSubset);
}

TEST(FileCommands, SaveAsChecksTheExtensionAndTheNameBeforeTheDot) {
  struct Case {
    const char* answer;
    const char* message;     // "" none before the written confirmation
    const char* written;     // file expected, "" none
  };
  const Case cases[] = {
      {"NEW.mcn", "", "NEW.mcn"},
      {"NOEXT", "", "NOEXT.MCN"},
      {"NEW.SCN", "File name extension must be .MCN", ""},
      {".MCN", "No valid file name has been entered for the residue file name.", ""},
      {"a.b.MCN", "File name extension must be .MCN", ""},
  };
  for (const Case& c : cases) {
    Manager t;
    t.newMaster("OLD.MCN");
    t.ui.clearCalls();
    t.ui.answerFile(t.path(c.answer));
    t.ui.answerFile(std::nullopt);  // a refused name shows the dialog again
    t.m.mnuSaveAs_Click();
    const auto texts = t.messageTexts();
    if (*c.written) {
      const std::string target = t.path(c.written);
      EXPECT_EQ(TempDir::read(target), "CONTACTMASTER\r\n") << c.answer;
      EXPECT_EQ(t.s.lib.FileName, target) << c.answer;
      EXPECT_EQ(t.f.lblCFName, target) << c.answer;
      EXPECT_EQ(t.s.SavedContactLibraryPath, target) << c.answer;
      ASSERT_EQ(texts.size(), 1u) << c.answer;
      EXPECT_EQ(texts[0], "Master Contact Library file saved as " + target);
      EXPECT_EQ(t.dialogs().size(), 1u) << c.answer;
    } else {
      ASSERT_EQ(texts.size(), 1u) << c.answer;
      EXPECT_EQ(texts[0], c.message) << c.answer;
      EXPECT_EQ(t.ui.lastMessage()->title, "Warning");
      EXPECT_EQ(t.dialogs().size(), 2u) << c.answer;
      EXPECT_EQ(t.s.lib.FileName, t.path("OLD.MCN")) << c.answer;
    }
  }
}

TEST(FileCommands, CancelAtTheOverwriteQuestionKeepsTheOldName) {
  Manager t;
  t.dir.write("EXIST.MCN", "old");
  t.newMaster("OLD.MCN");
  t.ui.answerFile(t.path("EXIST.MCN"));
  t.ui.answerMessage(Answer::Cancel);
  t.m.mnuSaveAs_Click();
  EXPECT_EQ(t.ui.lastMessage()->text, "Master Library file already exists with the file name " + t.path("EXIST.MCN") +
                                          ". Do you want to write over this file?");
  EXPECT_EQ(TempDir::read(t.path("EXIST.MCN")), "old");
  EXPECT_EQ(t.s.lib.FileName, t.path("OLD.MCN"));
  EXPECT_EQ(t.f.lblCFName, t.path("OLD.MCN"));
  t.m.mnuSave_Click();
  EXPECT_TRUE(plat::fileExists(t.path("OLD.MCN")));
}

TEST(FileCommands, TheSubsetFolderAdviceShowsOnceAndTheDialogsFollowTheSavedFolders) {
  Manager t;
  t.newMaster("OLD.MCN");
  t.s.lib.FileType = library::kSubsetFile;  // a subset named without the subset dialog
  t.ui.clearCalls();
  t.ui.answerFile(t.path("ONE.SCN"));
  t.m.mnuSaveAs_Click();
  ASSERT_FALSE(t.ui.messages().empty());
  EXPECT_EQ(t.ui.messages()[0].title, "Folder specification for subset files");
  EXPECT_NE(t.ui.messages()[0].text.find("not to the folder (" + t.s.StartFolder + ") where the master files"),
            std::string::npos);
  EXPECT_NE(t.ui.messages()[0].text.find("appear next.\n\r\n\rNote: all referenced"), std::string::npos);
  ASSERT_EQ(t.dialogs().size(), 1u);
  EXPECT_EQ(t.dialogs()[0].dialog.initialFolder, t.s.HomeFolder);
  t.ui.clearCalls();
  t.ui.answerFile(t.path("TWO.SCN"));
  t.m.mnuSaveAs_Click();
  EXPECT_EQ(t.ui.messages().size(), 1u);  // the saved-as confirmation only
  EXPECT_EQ(t.dialogs()[0].dialog.fileName, t.path("ONE.SCN"));

  // A master saved as D:\PROJ\A.MCN (the write fails: there is no such folder here).
  Manager u;
  u.newMaster("OLD.MCN");
  u.ui.answerFile("D:\\PROJ\\A.MCN");
  u.m.mnuSaveAs_Click();
  EXPECT_EQ(u.s.LibrarySaved, 0);
  u.ui.answerMessage(Answer::No);
  u.m.mnuClose_Click();
  u.ui.clearCalls();
  u.ui.answerFile(std::nullopt);
  u.m.mnuOpenMaster_Click();
  u.ui.answerFile(std::nullopt);
  u.m.mnuOpenSubset_Click();
  ASSERT_EQ(u.dialogs().size(), 2u);
  EXPECT_EQ(u.dialogs()[0].dialog.initialFolder, "D:\\PROJ\\");
  EXPECT_EQ(u.dialogs()[0].dialog.title, "Open Existing Contact Master Library File");
  EXPECT_EQ(u.dialogs()[0].dialog.filter, "Contact Library Files (*.MCN)|*.MCN");
  EXPECT_EQ(u.dialogs()[1].dialog.initialFolder, "D:\\PROJ");
  EXPECT_EQ(u.s.LibraryOpen, 0);
}

// One message, once the stand-by notice is gone: the file is not valid (why: the reader's
// finding), another is asked for.
TEST(FileCommands, ARefusedFileGetsOneMessageWithTheReadersFindingThenTheDialogAgain) {
  Manager t;
  t.dir.write("RES.MRS", "RESIDUEMASTER\r\n1,0,1,\"\",\"\",\"\",0\r\n");
  t.ui.answerFile(t.path("RES.MRS"));
  t.ui.answerFile(std::nullopt);
  t.m.mnuOpenMaster_Click();
  const auto texts = t.messageTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "File " + t.path("RES.MRS") + " is not a valid Contact Library file. Try another file name.\r\n\r\n" +
                          t.path("RES.MRS") +
                          " is not a valid Contact Library file: no line of it reads CONTACTMASTER or CONTACTSUBSET.");
  EXPECT_EQ(t.ui.messages()[0].icon, plat::Icon::Exclamation);
  EXPECT_EQ(t.w.messagesWhenStandByHidden, std::vector<std::size_t>{0});
  ASSERT_EQ(t.dialogs().size(), 2u);
  EXPECT_EQ(t.dialogs()[1].dialog.filter, "Contact Library Files (*.MCN)|*.MCN");
  EXPECT_EQ(t.s.LibraryOpen, 0);
  EXPECT_EQ(t.s.lib.FileType, library::kMasterFile);
  EXPECT_TRUE(t.f.mnuNewEnabled);
  EXPECT_TRUE(t.f.mnuFileTypeEnabled);
}

// Opening a library that gives a record number twice would drop the earlier record (and a
// save would change the survivor's table number): it is refused, and the file stays as it is.
TEST(FileCommands, ALibraryGivingARecordNumberTwiceIsNotOpened) {
  Manager t;
  const std::string text = "\"doc\"\r\nCONTACTMASTER\r\n1,7,1,2,0,1,1,2,\"a\",\"\",\"\",0\r\n"
                           "1,7,2,2,0,3,1,4,\"b\",\"\",\"\",0\r\n";
  t.dir.write("TWICE.MCN", text);
  t.ui.answerFile(t.path("TWICE.MCN"));
  t.ui.answerFile(std::nullopt);
  t.m.mnuOpenMaster_Click();
  const auto texts = t.messageTexts();
  // One box: the file is not valid, then why and where.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].starts_with("File " + t.path("TWICE.MCN") +
                                   " is not a valid Contact Library file. Try another file name.\r\n\r\n"))
      << texts[0];
  EXPECT_NE(texts[0].find("it gives record 1 on lines 3 and 4."), std::string::npos) << texts[0];
  EXPECT_EQ(t.s.LibraryOpen, 0);
  EXPECT_EQ(plat::testing::TempDir::read(t.path("TWICE.MCN")), text);
}

// A documentation line count that does not match its lines: one too high would take the next
// record's line for documentation and drop that record without a word.  Open refuses the file
// naming the count, its line and the line that holds something else; the file stays as it is.
// So with a cumulative table's pair count, and a file that ends inside a record says where.
TEST(FileCommands, OpenNamesADocumentationCountWhereItBreaks) {
  const std::string head = "\"doc\"\r\nCONTACTMASTER\r\n1,0,1,\"a\",\"\",\"\",";
  const std::string next = "2,0,2,\"b\",\"\",\"\",0\r\n";
  struct Case {
    const char* name;
    std::string text;
    std::string found;  // the reading's message after the file's name
  };
  const Case cases[] = {
      {"one too high", head + "2\r\n\"x\"\r\n" + next,
       " is invalid at line number 1 (line 5 holds a record line where documentation line 2 is due: the "
       "documentation line count 2 of record 1 (line 3) does not match the documentation lines that follow it)"},
      {"one too low", head + "1\r\n\"x\"\r\n\"y\"\r\n" + next,
       " is invalid. Last valid line number was 1 (line 5 holds a documentation line where the next record is due: "
       "the documentation line count 1 of record 1 (line 3) does not match the documentation lines that follow "
       "it)   Contact  library was not completely loaded."},
      // The documentation of the last record cut short: where the file ends, no count blamed.
      {"cut inside the documentation lines", head + "2\r\n\"x\"\r\n",
       " is invalid at line number 1 (the file ends at line 5, where documentation line 2 of record 1 is due)"},
      // A cumulative table's pair count of 0 where pairs follow would take the rest of the
      // record's line for its documentation: the record's pairs, description, group and
      // source lost without a word.
      {"a pair count of 0 where pairs follow",
       "\"doc\"\r\nCONTACTMASTER\r\n1,7,1,0,0,1.2,.25,2,1,4,\"a\",\"\",\"\",0\r\n" + next,
       " is invalid at line number 1 (line 3 holds 3 pairs of record 1: its pair count 0 does not match the pairs "
       "that follow it)"},
      {"cut inside a record", "\"doc\"\r\nCONTACTMASTER\r\n1,7,1,3,0,1.2,.2",
       " is invalid at line number 1 (the file ends at line 3, inside record 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manager t;
    t.dir.write("DOC.MCN", c.text);
    t.ui.answerFile(t.path("DOC.MCN"));
    t.ui.answerFile(std::nullopt);
    t.m.mnuOpenMaster_Click();
    const auto texts = t.messageTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "File " + t.path("DOC.MCN") + " is not a valid Contact Library file. Try another file name."
                        "\r\n\r\nContact  file " + t.path("DOC.MCN") + c.found);
    EXPECT_EQ(t.s.LibraryOpen, 0);
    EXPECT_EQ(plat::testing::TempDir::read(t.path("DOC.MCN")), c.text);
  }
}

TEST(FileCommands, OpenReadsTheFileAndShowsItsFirstRecord) {
  Manager t;
  t.dir.write("LIB.MCN", kMaster);
  t.ui.answerFile(t.path("LIB.MCN"));
  t.m.mnuOpenMaster_Click();
  ASSERT_EQ(t.s.LibraryOpen, 1);
  EXPECT_EQ(t.f.lblCFName, t.path("LIB.MCN"));
  EXPECT_EQ(t.f.lblHighestRec, "1");
  EXPECT_EQ(t.f.lblFileType2, "Master Contact");
  EXPECT_FALSE(t.f.mnuNewEnabled);
  EXPECT_TRUE(t.f.mnuOpenEnabled);
  EXPECT_EQ(t.w.calls, (std::vector<std::string>{"stand by: Please stand by while file is loaded.", "rewrite 0",
                                                 "position 1 1", "click"}));
  EXPECT_EQ(t.s.lib.FileDocumentation, "doc\r\n");
  // Open again while one is open.
  t.m.mnuOpenSubset_Click();
  EXPECT_EQ(t.ui.lastMessage()->title, "Opening New File");
  EXPECT_EQ(t.s.lib.FileType, library::kMasterFile);
}

// A library just opened holds nothing unsaved: Close asks nothing, also after an earlier
// library was closed without saving.
TEST(FileCommands, ClosingALibraryJustOpenedAsksNothing) {
  Manager t;
  t.dir.write("LIB.MCN", kMaster);
  t.newMaster("A.MCN");
  t.ui.answerMessage(Answer::No);
  t.m.mnuClose_Click();
  ASSERT_EQ(t.s.LibraryOpen, 0);
  t.ui.clearCalls();
  t.ui.answerFile(t.path("LIB.MCN"));
  t.m.mnuOpenMaster_Click();
  ASSERT_EQ(t.s.LibraryOpen, 1);
  t.m.mnuClose_Click();
  EXPECT_TRUE(t.ui.messages().empty()) << t.ui.messages().front().text;
  EXPECT_EQ(t.s.LibraryOpen, 0);
}

TEST(FileCommands, NewMasterOnAnExistingName) {
  struct Case {
    Answer answer;
    bool open;
    const char* name;
  };
  const Case cases[] = {{Answer::Yes, true, "E.MCN"}, {Answer::No, true, "F.MCN"}, {Answer::Cancel, false, ""}};
  for (const Case& c : cases) {
    Manager t;
    t.dir.write("E.MCN", kMaster);
    t.ui.answerFile(t.path("E.MCN"));
    t.ui.answerMessage(c.answer);
    if (c.answer == Answer::No) t.ui.answerFile(t.path("F.MCN"));
    t.m.mnuNew_Click();
    EXPECT_EQ(t.ui.messages()[0].title, "Open New Contact File");
    EXPECT_EQ(t.ui.messages()[0].text, "File " + t.path("E.MCN") + " already exits. Write over?");
    EXPECT_EQ(t.s.LibraryOpen, c.open ? 1 : 0);
    EXPECT_EQ(t.s.lib.FileName, *c.name ? t.path(c.name) : "");
    EXPECT_EQ(t.f.lblFileType2, "Master Contact");
    EXPECT_EQ(TempDir::read(t.path("E.MCN")), kMaster);  // replaced only by a save
  }
}

// The flags through the life of a library.
TEST(FileCommands, FlagsFollowTheCommands) {
  Manager t;
  t.dir.write("LIB.MCN", kMaster);
  struct Step {
    const char* what;
    std::function<void(Manager&)> act;
    int open, saved, savedAs;
  };
  const Step steps[] = {
      {"new master cancelled", [](Manager& m) { m.ui.answerFile(std::nullopt); m.m.mnuNew_Click(); }, 0, 0, 0},
      {"open", [](Manager& m) { m.ui.answerFile(m.path("LIB.MCN")); m.m.mnuOpenMaster_Click(); }, 1, 1, 0},
      {"save", [](Manager& m) { m.m.mnuSave_Click(); }, 1, 1, 1},
      {"an edit", [](Manager& m) { m.s.LibrarySaved = 0; }, 1, 0, 1},
      {"save as, failing", [](Manager& m) { m.ui.answerFile(m.path("no/X.MCN")); m.m.mnuSaveAs_Click(); }, 1, 0, 1},
      {"save as", [](Manager& m) { m.ui.answerFile(m.path("Y.MCN")); m.m.mnuSaveAs_Click(); }, 1, 1, 1},
      {"close", [](Manager& m) { m.m.mnuClose_Click(); }, 0, 1, 1},
      {"open cancelled", [](Manager& m) { m.ui.answerFile(std::nullopt); m.m.mnuOpenMaster_Click(); }, 0, 1, 0},
      {"new master", [](Manager& m) { m.ui.answerFile(m.path("Z.MCN")); m.m.mnuNew_Click(); }, 1, 1, 0},
      {"exit", [](Manager& m) { m.m.mnuExit_Click(); }, 0, 1, 0},
  };
  for (const Step& st : steps) {
    st.act(t);
    EXPECT_EQ(t.s.LibraryOpen, st.open) << st.what;
    EXPECT_EQ(t.s.LibrarySaved, st.saved) << st.what;
    EXPECT_EQ(t.s.SavedAsFlag, st.savedAs) << st.what;
  }
  EXPECT_TRUE(t.w.ended);
  EXPECT_EQ(t.ui.unexpectedCalls(), 0);
}

TEST(FileCommands, ExitAsksOnlyForAnUnsavedLibraryAndAFailedSaveKeepsEverything) {
  {
    Manager t;
    EXPECT_TRUE(t.m.mnuExit_Click());
    EXPECT_TRUE(t.ui.calls().empty());
    EXPECT_TRUE(t.w.ended);
  }
  {
    Manager t;
    t.newMaster("A.MCN");
    t.s.LibrarySaved = 1;
    t.ui.clearCalls();
    EXPECT_TRUE(t.m.mnuExit_Click());
    EXPECT_TRUE(t.ui.calls().empty());
  }
  // Unsaved: Yes, then Cancel in the Save As dialog keeps the library open and the
  // program running; the same for Close.
  Manager t;
  t.newMaster("A.MCN");
  t.ui.answerMessage(Answer::Yes);
  t.ui.answerFile(std::nullopt);
  EXPECT_FALSE(t.m.mnuExit_Click());
  EXPECT_EQ(t.ui.messages()[0].title, "Exit Library Manager");
  EXPECT_FALSE(t.w.ended);
  EXPECT_EQ(t.s.LibraryOpen, 1);
  t.ui.answerMessage(Answer::Yes);
  t.ui.answerFile(std::nullopt);
  t.m.mnuClose_Click();
  EXPECT_EQ(t.ui.lastMessage()->title, "Save Current Library File");
  EXPECT_EQ(t.s.LibraryOpen, 1);
  EXPECT_EQ(t.s.lib.FileName, t.path("A.MCN"));
  // Cancel at the question itself.
  t.ui.answerMessage(Answer::Cancel);
  EXPECT_FALSE(t.m.mnuExit_Click());
  EXPECT_EQ(t.s.LibraryOpen, 1);
}

TEST(FileCommands, AnEditedRecordIsAskedForFirst) {
  Manager t;
  t.newMaster("A.MCN");
  t.f.RecordChanged = 1;
  t.ui.answerMessage(Answer::Yes);
  t.m.mnuSave_Click();
  EXPECT_EQ(t.ui.messages()[0].title, "Record Change Warning");
  EXPECT_EQ(t.ui.messages()[1].title, "Save Record");
  EXPECT_EQ(t.ui.messages()[1].text, "You must click on 'Enter' key to save record.");
  EXPECT_EQ(t.w.calls.back(), "focus Enter");
  EXPECT_FALSE(plat::fileExists(t.path("A.MCN")));
  t.ui.answerMessage(Answer::No);
  t.m.mnuSave_Click();
  EXPECT_EQ(t.f.RecordChanged, 0);
  EXPECT_TRUE(plat::fileExists(t.path("A.MCN")));
}

TEST(FileCommands, NothingHappensWhileASubsetConfirmationIsPending) {
  Manager t;
  t.s.SubsetConfirmPending = 1;
  t.m.mnuNew_Click();
  t.m.mnuOpenMaster_Click();
  t.m.mnuSave_Click();
  t.m.mnuClose_Click();
  t.m.mnuResidue_Click();
  EXPECT_FALSE(t.m.mnuExit_Click());
  EXPECT_TRUE(t.ui.calls().empty());
  EXPECT_FALSE(t.w.ended);
  EXPECT_EQ(t.s.lib.Kind, library::kContact);
}

TEST(KindSwitch, TheKindSetsCaptionsTypeListAndMenuItemsOnlyWhileNoLibraryIsOpen) {
  Manager t;
  EXPECT_EQ(t.f.caption, "Tolvane Library Manager (ver. 10.00) - Contact Functions");
  EXPECT_EQ(t.f.typeList.size(), 17u);
  EXPECT_FALSE(t.f.mnuAppendContactVisible);
  EXPECT_TRUE(t.f.mnuAppendCumDistVisible);
  EXPECT_EQ(t.f.lblFileType2, "Contact");

  t.m.mnuResidue_Click();
  EXPECT_EQ(t.s.lib.Kind, 2);
  EXPECT_EQ(t.f.lblFileType2, "Residue");
  EXPECT_EQ(t.f.caption, "Tolvane Library Manager (ver. 10.00) - Residue Functions");
  EXPECT_EQ(t.f.typeList.size(), 15u);
  EXPECT_EQ(t.f.typeList[6], "6 - RDF/EDF File");
  EXPECT_EQ(t.f.cmdShowRDF, "Show Available RDF/EDFs");
  EXPECT_EQ(t.f.masterItemCaption, "&Master (*.MRS)");
  EXPECT_EQ(t.f.subsetItemCaption, "&Subset (*.SRS)");
  EXPECT_FALSE(t.f.mnuAppendContactVisible);
  EXPECT_FALSE(t.f.mnuAppendCumDistVisible);
  EXPECT_TRUE(t.f.mnuResidueChecked);
  EXPECT_FALSE(t.f.mnuContactChecked);

  t.m.mnuContact_Click();
  EXPECT_EQ(t.f.typeList.size(), 17u);
  EXPECT_EQ(t.f.typeList[6], "6 - CDF File");
  EXPECT_TRUE(t.f.mnuAppendContactVisible);
  EXPECT_TRUE(t.f.mnuAppendCumDistVisible);

  t.newMaster("A.MCN");
  const ShelverForm before = t.f;
  t.m.mnuResidue_Click();
  EXPECT_EQ(t.ui.lastMessage()->title, "Select File Type");
  EXPECT_EQ(t.ui.lastMessage()->text, "You must close the current file before designating a new file type.");
  EXPECT_EQ(t.s.lib.Kind, 1);
  EXPECT_EQ(t.f.typeList, before.typeList);
  EXPECT_EQ(t.f.caption, before.caption);
}

TEST(Hosted, TheScenarioEditorsBuildDiffersWhereItsHostTakesOver) {
  FakeHost host;
  TempDir work{"shelver"};
  host.folder = work.path();
  host.programFolder = work / "prog";
  Manager t(hostedProfile(), &host);
  t.s.HostedFlag = 1;
  EXPECT_EQ(t.f.caption, "Tolvane(TM) Library Manager (ver. 10.00) - Contact Functions");
  EXPECT_EQ(t.f.typeList.size(), 15u);
  t.m.mnuResidue_Click();
  EXPECT_EQ(t.f.typeList.size(), 15u);
  EXPECT_EQ(t.f.typeList[6], "6 - RDF File");
  t.m.mnuContact_Click();

  // The dialogs start in the host's program folder; a chosen master folder is not kept;
  // a cancel tells the host.
  t.s.lib.FileType = library::kMasterFile;
  t.ui.answerFile(t.path("M.MCN"));
  std::string name;
  t.m.GetLibraryFileName(name, 1);
  EXPECT_EQ(t.dialogs().back().dialog.initialFolder, host.programFolder);
  EXPECT_EQ(t.s.HomeFolder, t.dir.path() + "/");
  t.s.lib.FileType = library::kSubsetFile;
  t.ui.answerFile(std::nullopt);
  t.m.GetLibraryFileName(name, 0);
  EXPECT_EQ(t.dialogs().back().dialog.initialFolder, host.programFolder);
  EXPECT_EQ(name, "");
  EXPECT_EQ(host.calls, std::vector<std::string>{"cancelled"});

  // A subset handed over by the host: Save As advises without the note, stores the name
  // through the host and does not remember the folder.
  t.s.SubsetFolder.clear();
  t.s.lib.FileName = work / "TempCon1.SCN";
  t.s.LibraryOpen = 1;
  t.ui.clearCalls();
  t.ui.answerFile(work / "ROUTE1.SCN");
  t.m.mnuSaveAs_Click();
  ASSERT_GE(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.messages()[0].text.rfind("It is strongly advised that you save your subset file", 0), 0u);
  EXPECT_NE(t.ui.messages()[0].text.find("(" + host.programFolder + ")"), std::string::npos);
  EXPECT_EQ(t.ui.messages()[0].text.find("Note:"), std::string::npos);
  EXPECT_EQ(host.calls.back(), "saved as " + (work / "ROUTE1.SCN"));
  EXPECT_EQ(t.s.SavedContactLibraryPath, "");
  EXPECT_EQ(t.s.SubsetFolder, work.path());
  EXPECT_EQ(t.s.SavedAsFlag, 1);

  // The record warning's Yes text; Exit hands the library back.
  t.f.RecordChanged = 1;
  t.ui.answerMessage(Answer::Yes);
  EXPECT_FALSE(t.m.mnuExit_Click());
  EXPECT_EQ(t.ui.lastMessage()->text, "You must click on the 'Enter' button on this screen to save record.");
  t.f.RecordChanged = 0;
  t.s.LibrarySaved = 0;
  t.ui.answerMessage(Answer::No);
  EXPECT_TRUE(t.m.mnuExit_Click());
  EXPECT_EQ(t.ui.lastMessage()->title, "Save Current Library File");
  EXPECT_FALSE(t.w.ended);
  EXPECT_EQ(std::vector<std::string>(host.calls.end() - 2, host.calls.end()),
            (std::vector<std::string>{"notify", "return"}));

  // Without a Save As the host puts its previous library back.
  t.s.SavedAsFlag = 0;
  t.s.LibraryOpen = 1;
  t.s.LibrarySaved = 1;
  EXPECT_TRUE(t.m.mnuExit_Click());
  EXPECT_EQ(std::vector<std::string>(host.calls.end() - 2, host.calls.end()),
            (std::vector<std::string>{"restore", "return"}));

  // A failed write ends Save As at once: nothing is stored through the host.
  t.s.LibraryOpen = 1;
  const std::size_t calls = host.calls.size();
  t.ui.answerFile(work / "missing/R.SCN");
  t.m.mnuSaveAs_Click();
  EXPECT_EQ(t.s.LibrarySaved, 0);
  EXPECT_EQ(host.calls.size(), calls);
}

}  // namespace
