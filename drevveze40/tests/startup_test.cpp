// Start-up: the folder question, the support list, the set-up file, the reference
// tables and the programs present.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "drevveze40/core/startup.h"
#include "drevveze40/tests/fixture.h"
#include "drevveze40/tests/startup_profile_checks.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "testing/text_edits.h"

namespace {

using drevveze40::StartupOutcome;

TEST(Startup, InTheSuiteFolderNoQuestionIsAsked) {
  plat::testing::TempFolder dir;
  drevtest::writeTinySuite(dir.path());
  // The program files have to be in the folder before the state is loaded, because the presence
  // flags below are expected from that load alone. No acute program is written, hence its 0. The
  // Scriber file is written in capitals and still has to be found.
  drevtest::writeProgram(dir.file("Longrun40"));
  drevtest::writeProgram(dir.file("SCRIBER4.EXE"));
  drevveze40::DrevState s;
  plat::ScriptedUi ui;
  drevtest::loadTinyState(s, dir.path(), ui);
  EXPECT_TRUE(ui.calls().empty());
  // Both sides are made canonical because the same folder can be spelled in different ways, for
  // instance through a symbolic link to the temporary directory.
  EXPECT_EQ(std::filesystem::canonical(s.ProgramFolder), std::filesystem::canonical(dir.path()));
  EXPECT_EQ(s.ChronicProgramPresent, 1);
  EXPECT_EQ(s.AcuteProgramPresent, 0);
  EXPECT_EQ(s.ScriberPresent, 1);
  EXPECT_EQ(s.support.RacFFVersion, "05-10-c");
  EXPECT_EQ(s.support.SurveyName, "NHANES 2005-2010 test survey");
  EXPECT_EQ(s.model.MaxCommodityIndex, 560);
  EXPECT_EQ(s.CommodityScanCount, 560);  // DrevVEZE40 always loops to MaxCommodityIndex
  EXPECT_EQ(s.model.FoodFormCount, 6);
  EXPECT_EQ(s.setup.SetupLinesPerPage, 60);
  EXPECT_EQ(s.setup.SetupCompanyName, "Test company");
  // Reference columns.
  EXPECT_EQ(s.model.ComCode[560], "1234567   ");
  EXPECT_EQ(s.model.ComName[549], "Example commodity");
  EXPECT_EQ(s.model.ComFFFirst[549], 3);
  EXPECT_EQ(s.model.CodeOrder[2], 531);
  // 549 is the same index at which the name and the first food form are checked above.
  EXPECT_EQ(s.model.AlphaOrder[1], 549);
  EXPECT_EQ(s.model.CropGroupCount, 82);
  EXPECT_EQ(s.model.CropGroupName[0], "All crop groups");
  EXPECT_EQ(s.model.CropGroupName[3], "G3) group 3");
  EXPECT_EQ(s.model.CropGroupFlag[3], 1);
  // Membership: "1AB" counts for groups 2, 3 and 4; "86A" twice for 80 and 81.
  EXPECT_EQ((s.model.ComCropGroups[1]), (dietary::CropGroupRow{3, 2, 3, 4}));
  // In the row above, the leading 3 is the number of groups and 2, 3, 4 are the groups themselves.
  // Group 4 gets its single member from that commodity.
  EXPECT_EQ(s.model.CropGroupMemberCount[4], 1);
  // Repeated membership is counted each time and not collapsed: 1 for "86" plus 2 for "86A" makes
  // 3 here, while group 81 has only the 2 from "86A".
  EXPECT_EQ(s.model.CropGroupMemberCount[80], 3);  // "86" once, "86A" twice
  EXPECT_EQ(s.model.CropGroupMemberCount[81], 2);
}

// The empty function leaves a fresh state as constructed, so these checks run on the defaults of
// DrevState. The folder name goes into the expected prompt of the folder question.
const drevtest::StartupProfile kProfile{"4.02", "DREV-VEZE", [](drevveze40::DrevState&) {}};

TEST(Startup, FolderQuestionLoop) {
  plat::testing::TempFolder suite;
  drevtest::writeTinySuite(suite.path());
  // The folder loop needs an intact support list, as its third answer is accepted only if the
  // folder holds one. The second check rewrites that list in place and puts it back at its end. It
  // also sets the current folder itself, since the loop leaves it on a temporary folder that is
  // gone by then.
  drevtest::ExpectFolderQuestionLoop(kProfile, suite.path());
  drevtest::ExpectNothingAfterTheNamesIsRead(kProfile, suite.path());
}

TEST(Startup, SupportListNamesAreItems) {
  plat::testing::TempFolder suite;
  drevtest::writeTinySuite(suite.path());
  drevtest::ExpectSupportListNamesReadAsItems(kProfile, suite.path());
}

TEST(Startup, SupportListMessages) {
  drevtest::ExpectMissingSupportListEnds(kProfile);
  plat::testing::TempFolder dir;
  // The current folder belongs to the whole process, and the check above left it on its own
  // temporary folder, already removed. It has to be set again before RunStartup looks for the
  // support list.
  ASSERT_TRUE(plat::setCurrentFolder(dir.path()));
  {
    drevtest::TinyOptions o;
    // Two files are left out to show that the start-up collects all missing names into one
    // message, in list order, and does not stop at the first.
    o.skipSupportFile2 = true;
    o.skipSupportFile4 = true;
    drevtest::writeTinySuite(dir.path(), o);
    drevveze40::DrevState s;
    plat::ScriptedUi ui;
    EXPECT_EQ(drevveze40::RunStartup(s, ui, "4.02"), StartupOutcome::EndProgram);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.lastMessage()->title, "Fatal error!");
    EXPECT_EQ(ui.lastMessage()->icon, plat::Icon::Critical);
    EXPECT_EQ(ui.lastMessage()->text,
              "The following support file(s) are missing from the DREV directory:  commod.dat order.dat.   Can't "
              "continue.");
  }
  {
    drevtest::TinyOptions o;
    o.writeSetup = false;
    // The folder is emptied so that nothing from the block above, its set-up file included, is
    // left to be found. This also removes the directory the process is standing in, which is why
    // the current folder is set once more after the files are written.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    drevtest::writeTinySuite(dir.path(), o);
    ASSERT_TRUE(plat::setCurrentFolder(dir.path()));
    drevveze40::DrevState s;
    plat::ScriptedUi ui;
    // Unlike a missing support file, a missing set-up file does not end the start-up: it gives an
    // information message, and the settings keep their initial values, such as 0 lines per page.
    EXPECT_EQ(drevveze40::RunStartup(s, ui, "4.02"), StartupOutcome::Ready);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.lastMessage()->title, "DREV VEZE");
    EXPECT_EQ(ui.lastMessage()->icon, plat::Icon::Information);
    EXPECT_EQ(ui.lastMessage()->text,
              "There is no setup file (SetupNH.fil) available in the current DREV-VEZE folder. The first thing you "
              "should do is create this file by using the 'File|Setup' tab in the main menu.");
    EXPECT_EQ(s.setup.SetupLinesPerPage, 0);
  }
}

// A support list saved as UTF-16 ("Unicode") ends the start-up, naming it.
TEST(Startup, ASupportListSavedAsUtf16EndsTheStartUpNamingIt) {
  plat::testing::TempFolder dir;
  drevtest::writeTinySuite(dir.path());
  // Only the encoding changes, the content being the sound list, so the refusal cannot come from
  // anything else in the file.
  dir.write("DrevSupport.txt", plat::testing::asUtf16(dir.read("DrevSupport.txt")));
  ASSERT_TRUE(plat::setCurrentFolder(dir.path()));
  drevveze40::DrevState s;
  plat::ScriptedUi ui;
  EXPECT_EQ(drevveze40::RunStartup(s, ui, "4.02"), StartupOutcome::EndProgram);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.lastMessage()->title, "Fatal error!");
  EXPECT_EQ(ui.lastMessage()->text,
            "The support file DrevSupport.txt cannot be used: it is saved as UTF-16 (Unicode) text, not as plain text "
            "(ANSI).   Can't continue.");
}

// The same without the byte order mark (either byte order) or holding a NUL byte, and a
// population name holding a comma written without quotes (every later name would take the
// place of the one before): the start-up ends naming the file and the fault, never a false
// one ("ends early").
TEST(Startup, ASupportListThatIsNoTextOrNamesTooManyPopulationsEndsTheStartUpNamingIt) {
  const std::string head = "The support file DrevSupport.txt cannot be used: it ";
  const std::string utf16 = "is saved as UTF-16 (Unicode) text, not as plain text (ANSI)";
  struct Case {
    const char* what;
    std::function<std::string(std::string)> spoil;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"UTF-16 without its mark", [](std::string t) { return plat::testing::asUtf16WithoutMark(t); }, utf16},
      {"UTF-16 big-endian without its mark", [](std::string t) { return plat::testing::asUtf16WithoutMark(t, true); },
       utf16},
      {"a NUL byte on line 2", [](std::string t) { return t.insert(t.find('\n') + 2, 1, '\0'); },
       "holds NUL bytes (the first on line 2), not plain text (ANSI)"},
      {"a name with a comma, without quotes",
       [](std::string t) { return t.replace(t.find("\"All infants\""), 13, "All infants, 0-1"); },
       "holds more than one item on line " /* filled below */},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new suite for each row, because the row overwrites its support list.
    plat::testing::TempFolder dir;
    drevtest::writeTinySuite(dir.path());
    const std::string list = c.spoil(dir.read("DrevSupport.txt"));
    dir.write("DrevSupport.txt", list);
    std::string reason = c.reason;
    if (reason.ends_with("line ")) {
      const std::size_t at = list.find("All infants, 0-1");
      reason += std::to_string(std::count(list.begin(), list.begin() + static_cast<long>(at), '\n') + 1) +
                " (\"US Population\", All infants, 0-1), where population name 2 of 2 belongs: a name without double "
                "quotes stands alone on its line; names in double quotes may share a line, a comma between two of "
                "them, and hold no double quote";
    }
    ASSERT_TRUE(plat::setCurrentFolder(dir.path()));
    drevveze40::DrevState s;
    plat::ScriptedUi ui;
    EXPECT_EQ(drevveze40::RunStartup(s, ui, "4.02"), StartupOutcome::EndProgram);
    // Exactly one message is allowed, so a second complaint about the same damage would fail the
    // row.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.lastMessage()->title, "Fatal error!");
    EXPECT_EQ(ui.lastMessage()->text, head + reason + ".   Can't continue.");
  }
}

// The set-up file saved as UTF-16 without its byte order mark (either byte order), or
// holding a NUL byte: the start-up says so naming it and goes on with empty settings, never
// with folders of NUL-interleaved bytes and 0 lines a page read as settings.
TEST(Startup, ASetUpFileThatIsNoPlainTextIsRefusedNamingItAndTheStartUpGoesOn) {
  // This suite only supplies the sound text. Each damaged form is written into a suite of its own
  // inside the loop. The offset handed over with the text is the start of its second line.
  plat::testing::TempFolder sound;
  drevtest::writeTinySuite(sound.path());
  const std::string text = sound.read("SetupDREVNH.txt");
  for (const auto& [bytes, reason] : plat::testing::notPlainTextForms(text, text.find('\n') + 1)) {
    SCOPED_TRACE(reason);
    plat::testing::TempFolder dir;
    drevtest::writeTinySuite(dir.path());
    // The path returned by the write is kept because the message has to name the file by it.
    const std::string setup = dir.write("SetupDREVNH.txt", bytes);
    ASSERT_TRUE(plat::setCurrentFolder(dir.path()));
    drevveze40::DrevState s;
    plat::ScriptedUi ui;
    // The outcome is Ready where the same damage in the support list gives EndProgram: the program
    // can run without settings, which the user can enter again from the menu.
    EXPECT_EQ(drevveze40::RunStartup(s, ui, "4.02"), StartupOutcome::Ready);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.lastMessage()->title, "DREV VEZE");
    EXPECT_EQ(ui.lastMessage()->text, "File " + setup + " " + reason +
                                          ". Its settings are not read: enter them in 'File|Setup' in the main menu, "
                                          "whose OK saves them as plain text.");
    // These have to be the values of an untouched state, which shows that no part of the damaged
    // file was taken over before it was refused.
    EXPECT_EQ(s.setup.SetupResidueFolder, "");
    EXPECT_EQ(s.setup.SetupLinesPerPage, 0);
    EXPECT_EQ(s.setup.SetupCompanyName, "");
  }
}

TEST(Startup, BrokenReferenceTablesEndWithAMessageNamingTheFile) {
  plat::testing::TempFolder dir;
  drevtest::TinyOptions o;
  // One group short of the required 82. The rest of the suite is sound, so the start-up gets as
  // far as reading the reference tables before it ends.
  o.cropGroupCount = 81;
  drevtest::writeTinySuite(dir.path(), o);
  ASSERT_TRUE(plat::setCurrentFolder(dir.path()));
  drevveze40::DrevState s;
  plat::ScriptedUi ui;
  EXPECT_EQ(drevveze40::RunStartup(s, ui, "4.02"), StartupOutcome::EndProgram);
  // lastMessage() returns a pointer, so the test has to stop here if there was no message.
  ASSERT_NE(ui.lastMessage(), nullptr);
  EXPECT_EQ(ui.lastMessage()->text,
            "The support file cropgrp.txt cannot be used: it defines 81 crop groups, not 82.   Can't continue.");
}

TEST(Startup, ProgramsAreStartedByAbsolutePathAfterTheCheck) {
  plat::testing::TempFolder dir;
  drevtest::writeTinySuite(dir.path());
  // Only the acute program is written, so one start can succeed and the Scriber one has to be
  // refused within the same state.
  drevtest::writeProgram(dir.file("Peakrun40"));
  drevveze40::DrevState s;
  plat::ScriptedUi ui;
  drevtest::loadTinyState(s, dir.path(), ui);
  EXPECT_TRUE(drevveze40::startSuiteProgram(s, ui, drevveze40::SuiteProgram::Acute));
  // The count of 1 also shows that loading the state asked and reported nothing.
  ASSERT_EQ(ui.calls().size(), 1u);
  EXPECT_EQ(ui.calls()[0].kind, plat::UiCall::Kind::Start);
  // With an absolute path, the program started does not depend on what the current folder is at
  // that moment.
  EXPECT_TRUE(plat::isAbsolutePath(ui.calls()[0].text));
  EXPECT_EQ(plat::filePart(ui.calls()[0].text), "Peakrun40");
  // Without clearing, the successful start would still be in the list and the count below would be
  // 2.
  ui.clearCalls();
  EXPECT_FALSE(drevveze40::startSuiteProgram(s, ui, drevveze40::SuiteProgram::Scriber));
  // The single call is the message, so a program that is not present is never handed to the system
  // to start.
  ASSERT_EQ(ui.calls().size(), 1u);
  EXPECT_EQ(ui.lastMessage()->title, "Scriber Launch Command");
  EXPECT_EQ(ui.lastMessage()->text, "Scriber4.exe is not available in the DREV-VEZE folder.");
}

TEST(Startup, ProgramEndAsksOnlyForAnOpenUnsavedFile) {
  struct Case {
    int fileOpen, fileSaved;
    plat::Answer answer;
    bool saveResult;
    bool ends;
    bool asked;
    bool saved;
  };
  // The first two rows queue a Yes that must go unused, as nothing is open or everything is saved.
  // No ends the program without saving, and Cancel keeps it running. In the last row the user says
  // Yes but the save fails, so the program must stay open and the unsaved file is not lost.
  const Case cases[] = {
      {0, 0, plat::Answer::Yes, true, true, false, false},  {1, 1, plat::Answer::Yes, true, true, false, false},
      {1, 0, plat::Answer::No, true, true, true, false},     {1, 0, plat::Answer::Cancel, true, false, true, false},
      {1, 0, plat::Answer::Yes, true, true, true, true},     {1, 0, plat::Answer::Yes, false, false, true, true},
  };
  for (const auto& c : cases) {
    drevveze40::DrevState s;
    s.FileOpen = c.fileOpen;
    s.FileSaved = c.fileSaved;
    plat::ScriptedUi ui;
    ui.answerMessage(c.answer);
    bool saved = false;
    // The flag is set before the result is returned, so a failed save still counts as attempted.
    EXPECT_EQ(drevveze40::confirmProgramEnd(s, ui, [&] { saved = true; return c.saveResult; }), c.ends);
    EXPECT_EQ(!ui.messages().empty(), c.asked);
    EXPECT_EQ(saved, c.saved);
    // Rows without a question have no last message to look at.
    if (c.asked) {
      EXPECT_EQ(ui.lastMessage()->buttons, plat::Buttons::YesNoCancel);
    }
  }
}

TEST(Startup, TextsOfTheMenu) {
  const std::string help = drevveze40::mainHelpText();
  // Searching backwards from position 0 can only match at the very start, so this checks that the
  // text begins with these words.
  EXPECT_EQ(help.rfind("Main menu features:\r\nUse 'File-Set Up'", 0), 0u);
  // 26 is the length of the expected ending, its line break counted as 2 characters; the two must
  // be changed together.
  EXPECT_EQ(help.substr(help.size() - 26), "\r\nUse 'File-Exit' to Quit.");
  const std::string about = drevveze40::aboutText("Survey X");
  // The survey name is set between fixed words, so the search covers the text on both sides of it.
  EXPECT_NE(about.find("collected by USDA in its Survey X\r\n\r\nTranslation factors"), std::string::npos);
}

}  // namespace
