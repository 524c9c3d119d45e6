// Start-up of the acute program: support list, set-up file, database settings, the
// fatal messages, the folder questions and the help chain.
#include <gtest/gtest.h>

#include <algorithm>

#include "peakrun40/core/acute_startup.h"
#include "peakrun40/tests/window_test_support.h"
#include "testing/support_list_forms.h"
#include "testing/text_edits.h"

namespace {

using acutewin::Folder;
using acutewin::SuiteFolder;
using peakrun40::AcuteRunState;
using plat::Answer;
using plat::ScriptedUi;

// Starts the program once per database type, each time on a newly generated folder, and compares
// the loaded state with fixed figures and with the summary kept of that folder. A value that only
// one of the two types gets wrong shows up here.
TEST(AcuteStartUp, ReadsGeneratedSupportListOfBothDatabases) {
  struct Case {
    int type;
    int populations, padRows, firstPad;
    const char* batchExt;
    const char* residueExt;
  };
  // Type 2 has to give 24 populations and the extensions B10 and R10, type 0 gives 33 populations
  // with B98 and R98. These figures are written out rather than taken from the summary, so they
  // hold independently of it.
  for (const Case c : {Case{2, 24, 19, 6, "B10", "R10"}, Case{0, 33, 20, 14, "B98", "R98"}}) {
    SuiteFolder suite(c.type);
    ASSERT_TRUE(suite.ok);
    // State and scripted user interface are made anew inside the loop, so nothing loaded for type
    // 2 can make a check for type 0 pass.
    AcuteRunState s;
    ScriptedUi ui;
    ASSERT_TRUE(acutewin::StartState(s, suite.dir.path(), ui)) << c.type;
    // calls() records folder questions as well as message boxes, so an empty list means the start
    // neither asked nor reported anything.
    EXPECT_TRUE(ui.calls().empty());
    EXPECT_EQ(s.ConsumptionDatabase, c.type);
    EXPECT_EQ(s.StandardPopulationCount, c.populations);
    // The state counts names from 1 and the summary from 0: slot 1 is compared with element 0, and
    // for type 2 the last name stands in slot 24, the population count itself.
    EXPECT_EQ(s.StandardPopulationNames[1], suite.summary.populationNames[0]);
    EXPECT_EQ(s.StandardPopulationNames[c.populations], suite.summary.populationNames.back());
    EXPECT_EQ(s.PadRowCount, c.padRows);
    EXPECT_EQ(s.FirstPadPopulation, c.firstPad);
    EXPECT_EQ(s.BatchFileExtension, c.batchExt);
    EXPECT_EQ(s.ResidueFileExtension, c.residueExt);
    EXPECT_EQ(s.MaxCommodityIndex, suite.summary.maxCommodityIndex);
    EXPECT_EQ(s.FoodFormCount, suite.summary.foodFormCount);
    // The same shift by one applies to the file lists, so slot 4 is compared with element 3 of the
    // summary.
    EXPECT_EQ(s.SupportListA[4], suite.summary.dailyTotalFiles[3]);
    EXPECT_EQ(s.SupportListB[1], suite.summary.eatingOccasionFiles[0]);
    // PADs: every standard population and the six custom slots behind them.
    EXPECT_EQ(s.PADValues.size(), static_cast<size_t>(c.populations + 8));
    // The working folder is the residue folder named in the set-up file, which shows that
    // StartState reads that file as well as the support list.
    EXPECT_EQ(s.WorkingFolder, suite.summary.residueFolder);
    EXPECT_EQ(s.SetupPrintComments, "N");
  }
}

// What stands after the last population name (an end-of-file mark older editors leave, a
// note) is not read: the program starts with the list's names.
TEST(AcuteStartUp, ReadsThePopulationNamesAndNothingAfterThem) {
  SuiteFolder suite;
  ASSERT_TRUE(suite.ok);
  // The undamaged list is read once before the loop. Each pass writes that text plus one tail, so
  // tails don't pile up from pass to pass.
  const std::string support = suite.dir.read("DrevSupport.txt");
  for (const std::string& tail : plat::testing::afterTheLastPopulationName()) {
    SCOPED_TRACE(tail);
    suite.dir.write("DrevSupport.txt", support + tail);
    AcuteRunState s;
    ScriptedUi ui;
    // When the start fails, the first message is printed as the reason. The test for an empty list
    // comes first because a start can fail without any message, and element 0 would then not
    // exist.
    ASSERT_TRUE(acutewin::StartState(s, suite.dir.path(), ui)) << (ui.messages().empty() ? "" : ui.messages()[0].text);
    EXPECT_TRUE(ui.calls().empty());
    EXPECT_EQ(s.StandardPopulationCount, 24);
    EXPECT_EQ(s.StandardPopulationNames[24], suite.summary.populationNames.back());
  }
}

// The population names four a line in double quotes start the program with the same names
// as one a line; a list cut inside its last name, a line holding only an end-of-file mark
// among the names and the other damaged name lines end the start-up naming their line.
TEST(AcuteStartUp, SupportListNamesAreItems) {
  SuiteFolder suite;
  ASSERT_TRUE(suite.ok);
  // The callback starts the program on whatever DrevSupport.txt holds at the time of the call and
  // hands back the outcome, the names and the messages. State and user interface are local to it,
  // so one form of the list cannot influence the result of the next.
  plat::testing::ExpectSupportListForms(suite.dir / "DrevSupport.txt", [&] {
    AcuteRunState s;
    ScriptedUi ui;
    plat::testing::SupportListStart r;
    r.started = acutewin::StartState(s, suite.dir.path(), ui);
    // The list of names is created even when the start failed, so the result then carries the
    // names counted so far, possibly none, rather than no list at all.
    r.names.emplace();
    // Names run from 1 up to and including the count; slot 0 is left out because it holds no
    // population name.
    for (int p = 1; p <= s.StandardPopulationCount; ++p) r.names->push_back(s.StandardPopulationNames[p]);
    for (const plat::UiCall& m : ui.messages()) r.messages.push_back(m.text);
    return r;
  });
}

// The caption depends on these three fields alone, so the state is filled by hand and no folder is
// needed. Program version and table version share the brackets, and the survey name follows them.
TEST(AcuteStartUp, CaptionJoinsVersionTablesAndSurvey) {
  AcuteRunState s;
  s.ProgramVersion = "4.02";
  s.RacFFVersion = "05-10-c";
  s.SurveyName = "NHANES";
  EXPECT_EQ(peakrun40::AcuteCaption(s), "DREV-VEZE Acute Analysis (4.02, 05-10-c) NHANES");
}

// Each case damages a good folder in one way, loads it, and expects a failed load with exactly one
// message box of the given title, text and icon. The folder is then repaired, so every case starts
// from the same good files and their order doesn't matter.
TEST(AcuteStartUp, FatalMessagesEndTheProgram) {
  SuiteFolder suite;
  ASSERT_TRUE(suite.ok);
  const Folder& d = suite.dir;
  struct Case {
    const char* name;
    // Runs only when the loop below calls it, not when the table is built. The lambdas capture by
    // reference, so the folder and the saved texts must outlive the table.
    std::function<void()> spoil;
    const char* title;
    std::string text;  // "" not compared
    plat::Icon icon;
  };
  // Both texts are saved before any case runs. The cases build their damaged versions from these
  // copies, and restore() writes them back.
  const std::string support = d.read("DrevSupport.txt");
  const std::string setup = d.read("SetupDREVNH.txt");
  // Puts back only the two text files. The data files renamed by one of the cases are returned
  // separately at the end of the loop.
  auto restore = [&] {
    d.write("DrevSupport.txt", support);
    d.write("SetupDREVNH.txt", setup);
  };
  // Population 12's name written without its quotes: it holds a comma, so it reads as two.
  const std::string quotedName = "\"Females 13-19 (not preg or nursing)\"";
  // This offset serves both to work out the line number and to replace the name in two of the
  // cases, so the quoted name must occur in the generated list exactly as spelled above.
  const std::size_t nameAt = support.find(quotedName);
  const std::string nameLine = std::to_string(std::count(support.begin(), support.begin() + nameAt, '\n') + 1);
  // The 27 is the length of the searched label, including the space after the equals sign. The
  // rest of the file may follow in the substring because stoi stops at the first character that is
  // not part of the number, so a label followed by 24 gives "24".
  const std::string counted = std::to_string(std::stoi(support.substr(support.find("Number of subpopulations = ") + 27)));
  const std::string utf16 = " is saved as UTF-16 (Unicode) text, not as plain text (ANSI).";
  // Shared ending of the two messages about a damaged name line; the cases put the line number,
  // the offending text and the name's position in front of it.
  const std::string nameRule =
      " belongs: a name without double quotes stands alone on its line; names in double quotes may share a line, a "
      "comma between two of them, and hold no double quote. Can't continue.";
  const Case cases[] = {
      {"no support list", [&] { d.remove("DrevSupport.txt"); }, "Starting DREV-VEZE",
       "File DrevSupport.txt is not located in the current directory, can't proceed without this file.",
       plat::Icon::Information},
      {"two support files missing",
       [&] {
         // The files are renamed rather than removed because no copy of their contents is held.
         // Two go missing at once to show that a single message lists them both.
         std::filesystem::rename(d / "racmast.dat", d / "racmast.keep");
         std::filesystem::rename(d / "meanff.dat", d / "meanff.keep");
       },
       "Fatal error!",
       "The following support file(s) are missing from the DREV directory:  racmast.dat meanff.dat.   Can't continue.",
       plat::Icon::Critical},
      {"no set-up file", [&] { d.remove("SetupDREVNH.txt"); }, "Missing Set Up File",
       "Can't find file setupDREVNH.txtin DREVVEZE folder. Run DREVVEZE and use File|Setup feature to create this "
       "file.",
       plat::Icon::Information},
      {"database type 1", [&] { d.write("DrevSupport.txt", std::string(support).replace(support.find("= 2"), 3, "= 1")); },
       "Starting DREV-VEZE",
       "The consumption database type 1 named in DrevSupport.txt is not supported by this program. Only types 0 and 2 "
       "can be analysed. Can't continue.",
       plat::Icon::Critical},
      {"cut short", [&] { d.write("DrevSupport.txt", support.substr(0, support.find("Number of subpop"))); },
       "Starting DREV-VEZE", "", plat::Icon::Critical},
      // Saved as UTF-16 ("Unicode"): refused at start-up, naming the file.
      {"a set-up file saved as UTF-16", [&] { d.write("SetupDREVNH.txt", plat::testing::asUtf16(setup)); },
       "Set Up File",
       "File " + d / "SetupDREVNH.txt" +
           " is saved as UTF-16 (Unicode) text, not as plain text (ANSI). Run DREVVEZE and use File|Setup feature to "
           "save this file again.",
       plat::Icon::Information},
      {"a support list saved as UTF-16", [&] { d.write("DrevSupport.txt", plat::testing::asUtf16(support)); },
       "Starting DREV-VEZE",
       "File DrevSupport.txt is saved as UTF-16 (Unicode) text, not as plain text (ANSI). Can't continue.",
       plat::Icon::Critical},
      // The same without the byte order mark, in either byte order, and NUL bytes of another
      // kind: never read as folders of NUL-interleaved bytes, or as a list of 0 populations.
      {"a set-up file saved as UTF-16 without its mark",
       [&] { d.write("SetupDREVNH.txt", plat::testing::asUtf16WithoutMark(setup)); }, "Set Up File",
       "File " + d / "SetupDREVNH.txt" + utf16 + " Run DREVVEZE and use File|Setup feature to save this file again.",
       plat::Icon::Information},
      {"a set-up file saved as UTF-16 big-endian without its mark",
       [&] { d.write("SetupDREVNH.txt", plat::testing::asUtf16WithoutMark(setup, true)); }, "Set Up File",
       "File " + d / "SetupDREVNH.txt" + utf16 + " Run DREVVEZE and use File|Setup feature to save this file again.",
       plat::Icon::Information},
      {"a set-up file holding a NUL byte", [&] { d.write("SetupDREVNH.txt", std::string(setup).insert(2, 1, '\0')); },
       "Set Up File",
       "File " + d / "SetupDREVNH.txt" +
           " holds NUL bytes (the first on line 1), not plain text (ANSI). Run DREVVEZE and use File|Setup feature to "
           "save this file again.",
       plat::Icon::Information},
      {"a support list saved as UTF-16 big-endian without its mark",
       [&] { d.write("DrevSupport.txt", plat::testing::asUtf16WithoutMark(support, true)); }, "Starting DREV-VEZE",
       std::string("File DrevSupport.txt") + utf16 + " Can't continue.", plat::Icon::Critical},
      {"a population name with a comma, without quotes",
       [&] {
         // Only the name is exchanged and its line break stays, so the lines before and after it
         // keep their numbers and the message must name the line worked out above.
         d.write("DrevSupport.txt",
                 std::string(support).replace(nameAt, quotedName.size(), "Females 13-19, not preg or nursing"));
       },
       "Starting DREV-VEZE",
       "File DrevSupport.txt holds more than one item on line " + nameLine +
           " (Females 13-19, not preg or nursing), where population name 12 of " + counted + nameRule,
       plat::Icon::Critical},
      {"a population name with double quotes inside",
       [&] {
         // The text put into the file and the text expected in the message come from the same
         // constant, so they cannot drift apart.
         d.write("DrevSupport.txt",
                 std::string(support).replace(nameAt, quotedName.size(), plat::testing::kNameLineWithQuotesInside));
       },
       "Starting DREV-VEZE",
       "File DrevSupport.txt holds more than one item on line " + nameLine +
           " (" + plat::testing::kNameLineWithQuotesInside + "), where population name 12 of " + counted + nameRule,
       plat::Icon::Critical},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil();
    AcuteRunState s;
    ScriptedUi ui;
    // The loader is called directly here and takes its folder from the state, so the folder must
    // be set first; StartState is given it as an argument instead.
    s.ProgramFolder = d.path();
    EXPECT_FALSE(peakrun40::LoadAcuteStartUpState(s, ui));
    // Stops the test unless there is exactly one message, because the checks below read element 0.
    // It also shows that loading ends at the first problem instead of reporting several.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, c.title);
    // The list that is cut short gives no text, so for that case only title and icon are checked.
    if (!c.text.empty()) {
      EXPECT_EQ(ui.messages()[0].text, c.text);
    }
    EXPECT_EQ(ui.messages()[0].icon, c.icon);
    restore();
    for (const std::string f : {"racmast", "meanff"}) {
      // The .keep files exist only after the case with two missing files, hence the check; for the
      // other cases nothing is renamed.
      if (d.exists(f + ".keep")) std::filesystem::rename(d / (f + ".keep"), d / (f + ".dat"));
    }
  }
}

// Uses database type 0. With hhlookup.dat gone the load must still succeed in silence, whereas a
// missing racmast.dat ends it in the cases above.
TEST(AcuteStartUp, EmptySeventhSupportNameIsNotMissing) {
  SuiteFolder suite(0);
  ASSERT_TRUE(suite.ok);
  // The older survey's seventh name is not checked; an empty name is never reported.
  std::filesystem::remove(suite.dir / "hhlookup.dat");
  AcuteRunState s;
  ScriptedUi ui;
  s.ProgramFolder = suite.dir.path();
  EXPECT_TRUE(peakrun40::LoadAcuteStartUpState(s, ui));
  EXPECT_TRUE(ui.messages().empty());
}

TEST(AcuteStartUp, FolderQuestionAsksUntilTheSupportListIsFound) {
  SuiteFolder suite;
  ASSERT_TRUE(suite.ok);
  Folder empty;
  AcuteRunState s;
  ScriptedUi ui;
  // The default folder holds no support list, which is what brings up the first question.
  s.ProgramFolder = empty.path();
  ui.answerInput("relative/folder");               // no drive: the path message, asked again
  ui.answerInput(empty.path() + "/nowhere");       // no such folder: "Invalid directory"
  ui.answerInput(suite.dir.path());
  ASSERT_TRUE(peakrun40::FindAcuteProgramFolder(s, ui));
  // The accepted answer replaces the program folder, so later steps look in the folder the user
  // gave.
  EXPECT_EQ(s.ProgramFolder, suite.dir.path());
  const auto& calls = ui.calls();
  // Three questions with a message after each of the two bad answers make five calls: the
  // questions are 0, 2 and 4, the messages 1 and 3.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].kind, plat::UiCall::Kind::Input);
  EXPECT_EQ(calls[0].title, "Directory problem");
  EXPECT_EQ(calls[0].text,
            "Can't find file DrevSupport.txt in default directory. Enter directory location of DREVVEZE or press "
            "cancel to end.");
  EXPECT_EQ(calls[1].text, "Please include drive with DREV directory path (e.g., d:\\DREV)");
  EXPECT_EQ(calls[1].title, "Directory path error");
  EXPECT_EQ(calls[1].icon, plat::Icon::Exclamation);
  EXPECT_EQ(calls[3].text, "Invalid directory");
  EXPECT_EQ(calls[3].title, "Error");

  // Cancel (an empty answer) ends the program without a message.
  AcuteRunState t;
  ScriptedUi cancel;
  t.ProgramFolder = empty.path();
  cancel.answerInput("", true);
  EXPECT_FALSE(peakrun40::FindAcuteProgramFolder(t, cancel));
  EXPECT_TRUE(cancel.messages().empty());
}

// A bad folder is answered with a message and the question comes again, until the set-up file is
// found. The file is then also read.
TEST(AcuteStartUp, LocateDietarySetupFileAsksForItsFolder) {
  SuiteFolder suite;
  ASSERT_TRUE(suite.ok);
  Folder elsewhere;
  AcuteRunState s;
  ScriptedUi ui;
  s.ProgramFolder = elsewhere.path();
  ui.answerInput(elsewhere.path() + "/missing");
  ui.answerInput(suite.dir.path());
  ASSERT_TRUE(peakrun40::LocateDietarySetupFile(s, ui));
  EXPECT_EQ(s.ProgramFolder, suite.dir.path());
  // Being set to the residue folder shows that the file's contents were taken over, not just its
  // place.
  EXPECT_EQ(s.WorkingFolder, suite.summary.residueFolder);
  // messages() leaves the folder questions out, so two questions and one refusal count as one
  // here, while the wording of the first question is looked up in calls().
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Invalid directory");
  EXPECT_EQ(ui.messages()[0].icon, plat::Icon::None);
  EXPECT_EQ(ui.calls()[0].text,
            "Can't find setupDREVNH.txt file in current directory. Enter directory location of \\DREV or press cancel "
            "to end.");
}

// The set-up file saved as UTF-16 after the start: the file commands that read it again
// refuse it naming it (the program then ends), instead of taking a residue folder of bytes.
TEST(AcuteStartUp, LocateDietarySetupFileRefusesAFileSavedAsUtf16) {
  SuiteFolder suite;
  ASSERT_TRUE(suite.ok);
  const std::string setup = suite.dir.read("SetupDREVNH.txt");
  suite.dir.write("SetupDREVNH.txt", plat::testing::asUtf16(setup));
  AcuteRunState s;
  ScriptedUi ui;
  s.ProgramFolder = suite.dir.path();
  EXPECT_FALSE(peakrun40::LocateDietarySetupFile(s, ui));
  // A refused file must leave the working folder as it was, here still empty.
  EXPECT_EQ(s.WorkingFolder, "");
  ASSERT_EQ(ui.messages().size(), 1u);
  // The slash binds tighter than the plus, so folder and file name are joined first. The message
  // therefore gives the file with its folder, unlike those about the support list, which give the
  // bare name.
  EXPECT_EQ(ui.messages()[0].text, "File " + suite.dir / "SetupDREVNH.txt" +
                                       " is saved as UTF-16 (Unicode) text, not as plain text (ANSI). Run DREVVEZE and "
                                       "use File|Setup feature to save this file again.");
  EXPECT_EQ(ui.messages()[0].title, "Set Up File");
}

// Yes leads to the next help page and No ends the chain. The extensions are set because the second
// page prints them.
TEST(AcuteStartUp, HelpChainStopsAtNoAndEndsWithAnOkPage) {
  AcuteRunState s;
  s.ResidueFileExtension = "R10";
  s.BatchFileExtension = "B10";
  ScriptedUi no;
  no.answerMessage(Answer::No);
  peakrun40::ShowAcuteHelp(s, no);
  ASSERT_EQ(no.messages().size(), 1u);
  EXPECT_EQ(no.messages()[0].title, "Acute Help");
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // the text begins with this sentence.
  EXPECT_EQ(no.messages()[0].text.rfind("This is the DREV-VEZE Acute Analysis module.\r\n\r\n", 0), 0u);

  ScriptedUi yes;
  // Four answers are enough for five pages, because the last one has only an OK button and leads
  // nowhere further.
  for (int i = 0; i < 4; ++i) yes.answerMessage(Answer::Yes);
  peakrun40::ShowAcuteHelp(s, yes);
  const auto pages = yes.messages();
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_NE(pages[1].text.find("Residue File extensions: R10.\r\n\r\nBatch File extensions: B10."), std::string::npos);
  EXPECT_EQ(pages[3].title, "Help: Critical Exposure Contribution (CEC) Analysis");
  EXPECT_EQ(pages[4].buttons, plat::Buttons::OK);
  EXPECT_NE(pages[4].text.find("You cannot generate a CEC analysis during a batch run."), std::string::npos);
}

}  // namespace
