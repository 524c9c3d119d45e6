// The main window's start-up and File menu: New, Open, Append, Save, Save As, the listings,
// Close and Exit with their questions, and the saved-flag rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "testing/file_size_limit.h"
#include "testing/temp_dir.h"
#include "testing/text_edits.h"
#include "skedit10/core/agx_file.h"
#include "skedit10/core/main_window.h"
#include "skedit10/tests/main_fixture.h"

namespace {

using plat::Answer;
using plat::testing::TempFolder;
using skedit10::Ctl;
using skedit10::EditorWindow;
using skedit10test::completeScenario;
using skedit10test::Main;

// The current folder, put back at the end of a test that lets the start-up change it.
struct CurrentFolderGuard {
  // The folder is read when the guard is constructed, so a test must declare the guard before its
  // first call of plat::setCurrentFolder. Declared later, it would put back the temporary folder
  // instead of the one the test program started in.
  std::string saved = plat::currentFolder();
  // Restoring in the destructor also covers a failed ASSERT, which returns from the test at once,
  // and each pass of a loop that declares the guard in its body.
  ~CurrentFolderGuard() { plat::setCurrentFolder(saved); }
};

void placeMainProgram(const TempFolder& dir, const std::string& sub = "") {
  const std::string exe = dir.write(sub + "TOLV10.exe", "placeholder");
  std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
}

// ---------------------------------------------------------------- start-up

TEST(EditorStartUp, InTheMainProgramFolderNothingIsAskedAndTheWorkingFolderIsTheFirstItem) {
  // Each row pairs the text of the set-up file with the working folder expected from its first
  // item. A quoted item keeps its closing backslash, which does not escape the quote after it; an
  // unquoted one ends at the comma, so "/data/work, other" gives /data/work.
  const struct {
    const char* setup;
    const char* working;
  } cases[] = {
      {"\"C:\\TolV\\work\\\",\"C:\\TolV\\cons\\\"\r\n", "C:\\TolV\\work\\"},
      {"/data/work, other\r\n", "/data/work"},
      {"", ""},  // an empty first item is taken as it is
  };
  // The folder, the scripted answers and the editor state are made anew for each row, so no row
  // can pass on what an earlier one left in the session.
  for (const auto& c : cases) {
    CurrentFolderGuard guard;
    TempFolder dir("skedit10");
    placeMainProgram(dir);
    dir.write("SetupTolv.txt", c.setup);
    // The start-up looks for the program in the current folder, so the folder must be changed
    // before the call. With the program found there no input box appears, and the same folder
    // becomes ProgramFolder below.
    ASSERT_TRUE(plat::setCurrentFolder(dir.path()));
    plat::ScriptedUi ui;
    skedit10::EditorState st;
    EXPECT_TRUE(skedit10::EditorStartUp(st, ui)) << c.setup;
    EXPECT_TRUE(ui.calls().empty());
    EXPECT_EQ(st.Session.WorkingFolder, c.working);
    EXPECT_EQ(st.Session.ProgramFolder, dir.path());
    EXPECT_EQ(st.Session.FileOpen, 0);
    // With no file open the saved flag starts at 1, which means nothing is waiting to be written.
    // Exit relies on this to leave without a question.
    EXPECT_EQ(st.Session.FileSaved, 1);
    EXPECT_EQ(skedit10::MainCaption(st.Session), "AGX File Editor (version 10.00)");
  }
}

// The set-up file saved as UTF-16 (with its mark or without), or holding a NUL byte: refused
// as a missing one is, naming it and why, instead of a working folder of NUL-interleaved
// bytes.
TEST(EditorStartUp, ASetUpFileThatIsNoPlainTextIsRefusedNamingIt) {
  // The offset handed to notPlainTextForms is that of "Acme", in the third line. It lies well past
  // the first item, the only one that the working folder is taken from, so damage far down the
  // file has to be noticed too.
  const std::string text = "\"C:\\TolV\\work\\\",\"C:\\TolV\\cons\\\"\r\n/intake/\r\nAcme\r\n";
  for (const auto& c : plat::testing::notPlainTextForms(text, text.find("Acme"))) {
    CurrentFolderGuard guard;
    TempFolder dir("skedit10");
    placeMainProgram(dir);
    const std::string setup = dir.write("SetupTolv.txt", c.bytes);
    ASSERT_TRUE(plat::setCurrentFolder(dir.path()));
    plat::ScriptedUi ui;
    skedit10::EditorState st;
    // The program is in the folder, so the refusal can only come from the set-up file. The single
    // message has to carry the full path and the reason that belongs to this form of the bytes.
    EXPECT_FALSE(skedit10::EditorStartUp(st, ui));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.lastMessage()->title, "Skedit10");
    EXPECT_EQ(ui.lastMessage()->text, "File " + setup + " " + c.reason +
                                          ". Run TOLV10 and use File|Set Up to save this file again. Can't continue "
                                          "without this file.");
    EXPECT_EQ(st.Session.WorkingFolder, "");
  }
}

// Three answers drive three rounds of the folder question. The first two are rejected and the
// question returns; the third is accepted as a folder, but the start-up still returns false
// because no SetupTolv.txt lies beside the program.
TEST(EditorStartUp, ElsewhereTheFolderIsAskedForUntilItHoldsTheMainProgram) {
  CurrentFolderGuard guard;
  TempFolder dir("skedit10");
  placeMainProgram(dir, "tolv/");
  dir.write("empty/keep", "");
  ASSERT_TRUE(plat::setCurrentFolder(dir.file("empty")));
  plat::ScriptedUi ui;
  ui.answerInput("tolv");                       // relative
  ui.answerInput(dir.file("no such folder"));   // missing
  ui.answerInput(dir.file("tolv"));             // holds the program, but no set-up file
  skedit10::EditorState st;
  EXPECT_FALSE(skedit10::EditorStartUp(st, ui));
  const auto& calls = ui.calls();
  // The six calls alternate between input box and message: 0, 2 and 4 are the questions, 1, 3 and
  // 5 the replies to a relative path, to a missing folder and to the absent set-up file. The
  // checks below use these positions.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].inputSpec.title, "Searching for Tolvane Program");
  EXPECT_EQ(calls[0].inputSpec.prompt,
            "Can't find TOLV10.EXE.  Enter directory location of this progam or press cancel to end.");
  EXPECT_EQ(calls[0].inputSpec.defaultText, plat::defaultFolder("c:\\TolV\\"));
  EXPECT_EQ(calls[1].title, "Directory path error");
  EXPECT_EQ(calls[1].text, "Please include drive with TOLV10 directory path (e.g., c:\\TOLV)");
  EXPECT_EQ(calls[3].title, "Error");
  EXPECT_EQ(calls[3].text, "Invalid directory");
  EXPECT_EQ(calls[5].title, "Skedit10");
  EXPECT_EQ(calls[5].text,
            "The SetUpTolv.txt setup file is not located in the the TOLV10 folder.  This file is created and used by "
            "the TOLV10 program.  Can't continue without this file.");

  // Both an empty answer and a lone escape character count as giving up: the start-up returns
  // false with no error box. The current folder is set again before each run, so each starts where
  // the program is absent whatever the previous run left behind.
  for (const char* giveUp : {"", "\x1b"}) {  // Cancel gives an empty answer
    plat::ScriptedUi again;
    again.answerInput(giveUp);
    ASSERT_TRUE(plat::setCurrentFolder(dir.file("empty")));
    EXPECT_FALSE(skedit10::EditorStartUp(st, again));
    EXPECT_TRUE(again.messages().empty());
  }
}

// ---------------------------------------------------------------- New

TEST(MainFile, NewNamesTheFileAndRemovesTheConvertedLibrariesOfTheLastRoute) {
  // Four files separate the rules of the removal. With CurrentRoute 2 the two files numbered 2 go,
  // in mixed or lower case; tempcon1.scn stays because its number is another route's, and
  // work/tempcon2.scn stays although work/ is the working folder.
  Main m;
  m.st.Session.CurrentRoute = 2;
  m.st.Session.WorkingFolder = m.dir.file("work/");
  for (const char* f : {"TempCon2.SCN", "tempres2.srs", "tempcon1.scn", "work/tempcon2.scn"}) m.dir.write(f, "x");
  m.ui.answerFile(std::string("C:\\AGX\\lawn.agx"));
  m.main.mnuNew_Click();
  EXPECT_FALSE(m.dir.exists("TempCon2.SCN"));
  EXPECT_FALSE(m.dir.exists("tempres2.srs"));
  EXPECT_TRUE(m.dir.exists("tempcon1.scn"));
  EXPECT_TRUE(m.dir.exists("work/tempcon2.scn"));
  EXPECT_EQ(m.svc.libraryLabelsCleared, 1);
  EXPECT_EQ(m.st.Session.FileOpen, 1);
  // New only names a file: the date label says it is not yet saved, and yet the saved flag is 1.
  // Nothing has been entered so far, so there is nothing to ask about.
  EXPECT_EQ(m.st.Session.FileSaved, 1);
  // The session keeps the full path while the labels split it at the last backslash:
  // C:\AGX\lawn.agx shows as lawn.agx and C:\AGX, the folder without its closing backslash.
  EXPECT_EQ(m.st.Session.ScenarioPath, "C:\\AGX\\lawn.agx");
  EXPECT_EQ(m.view.text(Ctl::lblFileName2), "lawn.agx");
  EXPECT_EQ(m.view.text(Ctl::lblPath2), "C:\\AGX");
  EXPECT_EQ(m.view.text(Ctl::lblDate2), "(not yet saved)");
  const plat::UiCall& dialog = m.ui.calls().front();
  EXPECT_EQ(dialog.dialog.title, "New AGX file name");
  EXPECT_EQ(dialog.dialog.filter, "AGX files (*.AGX)|*.AGX");
  EXPECT_EQ(dialog.dialog.initialFolder, m.dir.file("work/"));

  // Saved flag 1: Exit asks nothing.
  m.ui.clearCalls();
  EXPECT_TRUE(m.main.mnuExit_Click());
  EXPECT_TRUE(m.ui.calls().empty());
}

TEST(MainFile, NewRefusedWhileAFileIsNamedAndCancelChangesNothing) {
  Main m;
  // A dialog answered with nullopt stands for Cancel. The view must not have received a single
  // text by then, which shows that New fills the labels only after a name has been chosen.
  m.ui.answerFile(std::nullopt);
  m.main.mnuNew_Click();
  EXPECT_EQ(m.st.Session.FileOpen, 0);
  EXPECT_TRUE(m.view.texts.empty());

  m.ui.answerFile(std::string("lawn.agx"));
  m.main.mnuNew_Click();
  EXPECT_EQ(m.view.text(Ctl::lblFileName2), "lawn.agx");
  // A name without a folder part has no path to show, so the label reads "None" instead of staying
  // empty.
  EXPECT_EQ(m.view.text(Ctl::lblPath2), "None");

  m.ui.clearCalls();
  // One call in all means that the refusal comes before the dialog: the user is not asked for a
  // name that could not be used.
  m.main.mnuNew_Click();
  ASSERT_EQ(m.ui.calls().size(), 1u);
  EXPECT_EQ(m.ui.calls()[0].text, "Can't open new file until current file is closed. (Use 'File/Close'");
  EXPECT_EQ(m.ui.calls()[0].icon, plat::Icon::Critical);
}

// The calls run dialog, question, dialog, question. No returns to the dialog, while Cancel ends
// the command, so the file stays unopened. That order is why the second dialog, with its preset
// name, is call 2.
TEST(MainFile, NewAsksBeforeTakingTheNameOfAnExistingFile) {
  Main m;
  const std::string existing = m.dir.write("old.agx", "x");
  m.ui.answerFile(existing);
  m.ui.answerMessage(Answer::No);  // the dialog again, with the name preset
  m.ui.answerFile(existing);
  m.ui.answerMessage(Answer::Cancel);
  m.main.mnuNew_Click();
  EXPECT_EQ(m.st.Session.FileOpen, 0);
  const auto msgs = m.ui.messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0].text, "File " + existing + " already exists. Write over?");
  EXPECT_EQ(msgs[0].defaultButton, 2);
  EXPECT_EQ(m.ui.calls()[2].dialog.fileName, existing);
}

// ---------------------------------------------------------------- Open

TEST(MainFile, OpenRefusesOtherNamesAndAsksAgainForMissingFiles) {
  Main m;
  // The name is judged before the content: notes.txt was never created, and the message still
  // speaks of the kind of file and not of a missing one.
  m.open(m.dir.file("notes.txt"));
  EXPECT_EQ(m.ui.lastMessage()->text, "File " + m.dir.file("notes.txt") + " is not an AGX file. Can't use this file.");
  EXPECT_EQ(m.ui.lastMessage()->title, "Reading AGX file");

  const std::string missing = m.dir.file("missing.agx");
  m.ui.clearCalls();
  // OK at the path error means another try, so the sequence is dialog, message, dialog, and the
  // last dialog offers the missing name again for correction. The null answer then ends the
  // command.
  m.ui.answerFile(missing);
  m.ui.answerMessage(Answer::OK);
  m.ui.answerFile(std::nullopt);
  m.main.mnuOpen_Click();
  ASSERT_EQ(m.ui.calls().size(), 3u);
  EXPECT_EQ(m.ui.calls()[1].title, "Path Error");
  EXPECT_EQ(m.ui.calls()[1].buttons, plat::Buttons::OKCancel);
  // Searching backwards from position 0 can match only at the start of the text, so a result of 0
  // means that the message begins with these words. The rest of the message is left unchecked.
  EXPECT_EQ(m.ui.calls()[1].text.rfind("Can't find file " + missing + ". The pathname is probably incorrect.", 0), 0u);
  EXPECT_EQ(m.ui.calls()[2].dialog.title, "Open Existing AGX File");
  EXPECT_EQ(m.ui.calls()[2].dialog.fileName, missing);

  // Cancel at the path error ends the command at once: two calls and no second dialog. The busy
  // state has to be cleared on this early way out as well.
  m.ui.clearCalls();
  m.ui.answerFile(missing);
  m.ui.answerMessage(Answer::Cancel);
  m.main.mnuOpen_Click();
  EXPECT_EQ(m.ui.calls().size(), 2u);
  EXPECT_EQ(m.st.Session.FileOpen, 0);
  EXPECT_FALSE(m.ui.busy());
}

TEST(MainFile, OpenOfAnUnreadableFileLeavesNoFileNamedButMovesTheWorkingFolder) {
  Main m;
  const std::string bad = m.dir.write("sub/bad.agx", "not a scenario\r\n");
  m.open(bad);
  // One box: a scenario file that is not valid, and why.
  EXPECT_EQ(m.ui.messages().size(), 1u);
  // The box joins two texts: the general refusal, then after a blank line the reader's own reason.
  // The file has no START line, which the reader needs to find the end of the documentation.
  EXPECT_EQ(m.ui.lastMessage()->text, "File " + bad + " is not a valid AGX file. Try another file name.\r\n\r\nFile " +
                                          bad + " cannot be read: the file ends without a START line.");
  EXPECT_EQ(m.ui.lastMessage()->icon, plat::Icon::Exclamation);
  EXPECT_EQ(m.view.text(Ctl::lblFileName2), "(not yet named)");
  // After a failed Open the session still holds the path and the folder of the bad file. FileOpen
  // is therefore what tells whether a scenario is open; a ScenarioPath that is not empty does not
  // prove it.
  EXPECT_EQ(m.st.Session.FileOpen, 0);
  EXPECT_EQ(m.st.Session.FileSaved, 1);
  EXPECT_EQ(m.st.Session.WorkingFolder, m.dir.file("sub/"));
  EXPECT_EQ(m.st.Session.ScenarioPath, bad);
}

TEST(MainFile, OpenFillsTheHeaderFromTheScenario) {
  // Each row varies the household percentages, the self-application share and the self-application
  // model. A share of .25 must show as 25 and 75. At 1 or 0 one side has no share, so its frame,
  // options and menu item are disabled.
  const struct {
    const char* name;
    float us, region7, sa;
    int saModel;
    Ctl households;
    const char *shownSA, *shownPA;
    bool saSide, paSide;
  } cases[] = {
      {"quarter", 12.5f, 0, .25f, 1, Ctl::optUSOverall, "25", "75", true, true},
      {"regions", 0, 7, .25f, 2, Ctl::optByRegion, "25", "75", true, true},
      {"all self", 12.5f, 0, 1, 1, Ctl::optUSOverall, "100", "0", true, false},
      {"all professional", 12.5f, 0, 0, 2, Ctl::optUSOverall, "0", "100", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Main m;
    agx::AgxScenario sc = completeScenario();
    sc.HouseholdPercent[0] = c.us;
    sc.HouseholdPercent[7] = c.region7;
    sc.SelfApplicationProbability = c.sa;
    sc.ScheduleSets[agx::kSA].ScheduleModel = c.saModel;
    // Route 3 becomes a copy of route 1 so that two routes are included and route 2 is not. The
    // Inhalation and Oral marks must then appear while the Dermal label stays empty.
    sc.Routes[3] = sc.Routes[1];
    sc.RouteIncluded[3] = 1;
    // The name ends in .bak and still opens, so the test of the name does not demand .agx as the
    // last extension. The notes.txt of the earlier test has no .agx anywhere and is refused.
    const std::string file = m.writeScenario(sc, "lawn.agx.bak");
    m.open(file);
    ASSERT_EQ(m.st.Session.FileOpen, 1);
    // Open leaves the saved flag at 0, unlike New, which leaves it at 1. A file that has just been
    // opened is therefore asked about on Close and Exit even if the user changed nothing.
    EXPECT_EQ(m.st.Session.FileSaved, 0);
    // The working folder keeps its closing slash, while the path label further down shows the same
    // folder without it. Code that joins a file name to the working folder depends on that slash.
    EXPECT_EQ(m.st.Session.WorkingFolder, m.dir.path() + "/");
    EXPECT_EQ(m.view.text(Ctl::cmbTreatment), "Residential Lawns");
    EXPECT_EQ(m.view.text(Ctl::txtChemName), "Chem X");
    EXPECT_EQ(m.view.text(Ctl::txtComment), "a comment");
    EXPECT_TRUE(m.view.value(c.households));
    // The overall percentage decides between the two ways of showing households. At 12.5 it fills
    // box 0 and the box of region 7 stays empty; at 0 the regional option is chosen and the region
    // boxes show their values, a zero included.
    if (c.us != 0) {
      EXPECT_EQ(m.view.text(skedit10::regionBox(0)), "12.5");
      EXPECT_EQ(m.view.text(skedit10::regionBox(7)), "");
    } else {
      EXPECT_EQ(m.view.text(skedit10::regionBox(7)), "7");
      EXPECT_EQ(m.view.text(skedit10::regionBox(1)), "0");
    }
    EXPECT_TRUE(m.view.value(skedit10::popBox(0)));
    EXPECT_FALSE(m.view.value(skedit10::popBox(1)));
    EXPECT_TRUE(m.view.value(skedit10::popBox(5)));
    EXPECT_EQ(m.view.text(Ctl::txtPrSA), c.shownSA);
    EXPECT_EQ(m.view.text(Ctl::txtPrPA), c.shownPA);
    for (Ctl s : {Ctl::fraSelfApp, Ctl::optSAModel1, Ctl::optSAModel2, Ctl::mnuAppScenSA})
      EXPECT_EQ(m.view.enabled(s), c.saSide);
    for (Ctl p : {Ctl::fraProfApp, Ctl::optPAModel1, Ctl::optPAModel2, Ctl::mnuAppScenPA})
      EXPECT_EQ(m.view.enabled(p), c.paSide);
    // The model options are set even on a side that is disabled: in the "all self" row the
    // professional frame is off and its model 2 is still selected. Enabling that side later then
    // shows the scenario's own choice.
    EXPECT_TRUE(m.view.value(c.saModel == 1 ? Ctl::optSAModel1 : Ctl::optSAModel2));
    EXPECT_TRUE(m.view.value(Ctl::optPAModel2));
    EXPECT_EQ(m.view.text(Ctl::txtDoc), "first line\r\nsecond line\r\n");
    EXPECT_FALSE(m.view.enabled(Ctl::mnuAppend));
    EXPECT_EQ(m.view.text(Ctl::lblInhalation), " X");
    EXPECT_EQ(m.view.text(Ctl::lblDermal), "");
    EXPECT_EQ(m.view.text(Ctl::lblOral), " X");
    EXPECT_EQ(m.view.text(Ctl::lblFileName2), "lawn.agx.bak");
    EXPECT_EQ(m.view.text(Ctl::lblPath2), m.dir.path());
    EXPECT_EQ(m.view.text(Ctl::lblDate2), plat::fileDateText(file));
  }
}

TEST(MainFile, OpenImportsTheLibrariesOfEveryRouteInRouteOrder) {
  Main m;
  // The four libraries hold one record each, numbered 1, 4, 7 and 2, so the number found in the
  // store tells which file it came from. One library of each included route is a master, which the
  // import refuses as a route's library.
  agx::AgxScenario sc = completeScenario();
  sc.Routes[3] = sc.Routes[1];
  sc.RouteIncluded[3] = 1;
  sc.Routes[1].ContactLibraryPath = "c1.scn";
  sc.Routes[1].ResidueLibraryPath = "r1.srs";
  sc.Routes[3].ContactLibraryPath = "c3.scn";
  sc.Routes[3].ResidueLibraryPath = "r3.srs";
  m.dir.write("c1.scn", "\"doc\"\r\nCONTACTMASTER\r\n1,0,.5,\"d\",\"g\",\"s\",0\r\n");  // refused: a master
  m.dir.write("r1.srs", "\"doc\"\r\nRESIDUESUBSET\r\n4,0,.5,\"d\",\"g\",\"s\",0\r\n");
  m.dir.write("c3.scn", "\"doc\"\r\nCONTACTSUBSET\r\n7,0,.5,\"d\",\"g\",\"s\",0\r\n");
  m.dir.write("r3.srs", "\"doc\"\r\nRESIDUEMASTER\r\n2,0,.5,\"d\",\"g\",\"s\",0\r\n");  // refused
  m.open(m.writeScenario(sc));
  EXPECT_EQ(m.st.Session.FileOpen, 1);
  // The two import refusals come first, in route order, and the judgement of the record numbers
  // follows as a box of its own. Two libraries refused and one box of missing records give the
  // three messages.
  const auto msgs = m.ui.messages();
  ASSERT_EQ(msgs.size(), 3u);
  EXPECT_NE(msgs[0].text.find("c1.scn"), std::string::npos) << msgs[0].text;
  EXPECT_NE(msgs[1].text.find("r3.srs"), std::string::npos) << msgs[1].text;
  // Route 1's residue records name record 1, which r1.srs (record 4 only) does not hold; its
  // contact library, refused, is not judged.
  EXPECT_NE(msgs[2].text.find("route 1 (Inhalation), the applicator residue record 1: the route's residue library "
                              "r1.srs holds no record 1"),
            std::string::npos)
      << msgs[2].text;
  // The store holds the last route's contact library.
  EXPECT_EQ(m.st.Libraries.Contact.HighestLoadedIndex, 7);
}

// A record number the scenario names and its library does not hold: beyond its highest
// record, or a number the library manager's Delete emptied below it.  An analysis refuses
// either (it would take the record as none and give 0), so Open names it; a deterministic
// record (type 0) is a record like any other.
TEST(MainFile, OpenNamesARecordItsLibraryDoesNotHold) {
  // Records 2 and 3, both deterministic (type 0).
  const std::string library =
      "\"doc\"\r\nCONTACTSUBSET\r\n2,0,.5,\"d\",\"g\",\"s\",0\r\n3,0,.5,\"d\",\"g\",\"s\",0\r\n";
  // The library holds records 2 and 3 only. Record 1 lies below the highest and is absent, record
  // 4 lies beyond the highest, and record 3 is present. The first two get different wordings and
  // the third gets no refusal.
  const struct {
    int record;           // the contact record every contact assignment of the scenario names
    std::string refused;  // "" for none
  } cases[] = {
      {1,
       "In the scenario, route 1 (Inhalation), the contact record 1: the route's contact library c.scn holds no "
       "record 1 (a record deleted from the library), and an analysis refuses a record number that its library "
       "does not hold."},
      {4,
       "In the scenario, route 1 (Inhalation), the contact record 4: the route's contact library c.scn holds records "
       "up to 3, and an analysis refuses a record number beyond the highest record of its libraries."},
      {3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    Main m;
    agx::AgxScenario sc = completeScenario();
    agx::RouteExposure& route = sc.Routes[1];
    route.ContactLibraryPath = "c.scn";
    // The chained assignment gives both population entries and the applicator entry the same
    // record. No other contact number is then left to raise a refusal of its own, and the case
    // depends on c.record alone.
    route.ContactSets[1].ContactIndex[1][1] = route.ContactSets[1].ContactIndex[6][1] =
        route.ContactSets[1].ApplicatorContactIndex[1] = c.record;
    m.dir.write("c.scn", library);
    m.open(m.writeScenario(sc));
    EXPECT_EQ(m.st.Session.FileOpen, 1);
    std::vector<std::string> refusals;
    // Boxes are picked by their title because Open can show others in the same run. A missing
    // residue library, for instance, must not be counted as a refusal of the contact record.
    for (const auto& msg : m.ui.messages())
      if (msg.title == skedit10::kRunRefusalAtOpenTitle) refusals.push_back(msg.text);
    if (c.refused.empty()) {
      EXPECT_TRUE(refusals.empty()) << refusals.front();
    } else {
      ASSERT_EQ(refusals.size(), 1u);
      EXPECT_NE(refusals[0].find(c.refused), std::string::npos) << refusals[0];
      // The save does not judge the libraries: the message does not promise it.
      EXPECT_TRUE(refusals[0].ends_with(
          "\r\n\r\nThe file opens as it stands. Correct the record number or the library before an analysis."))
          << refusals[0];
    }
  }
}

// Routes naming one library that the editor refuses: one box for the whole Open, in the text
// of the import; each route screen set up afterwards is a command of its own, with its box.
TEST(MainFile, OpenShowsTheRefusalOfALibraryNamedByTwoRoutesOnce) {
  Main m;
  agx::AgxScenario sc = completeScenario();
  // Copying route 1 gives both routes the same assignments, and the loop below gives them the same
  // two file names. Open then meets the refused contact library twice, which is the case the
  // single box is about.
  sc.Routes[2] = sc.Routes[1];
  sc.RouteIncluded[2] = 1;
  for (int r : {1, 2}) {
    sc.Routes[r].ContactLibraryPath = "c.scn";
    sc.Routes[r].ResidueLibraryPath = "r.srs";
  }
  // Record 16 of type 15: a type of the library manager that the editor does not know.
  m.dir.write("c.scn", "\"doc\"\r\nCONTACTSUBSET\r\n1,0,.5,\"d\",\"g\",\"s\",0\r\n16,15,1,1,\"e\",\"g\",\"s\",0\r\n");
  m.dir.write("r.srs", "\"doc\"\r\nRESIDUESUBSET\r\n1,0,.5,\"d\",\"g\",\"s\",0\r\n");
  const std::string refusal =
      "Contact file c.scn is invalid. Distribution type for index number 16 must be between 0 and 14.  Contact "
      "library was not completely loaded.";
  m.open(m.writeScenario(sc));
  EXPECT_EQ(m.st.Session.FileOpen, 1);
  // One message also shows that the refused contact library leads to no second box about its
  // record numbers, since records that were not completely loaded cannot be judged.
  ASSERT_EQ(m.ui.messages().size(), 1u);
  EXPECT_EQ(m.ui.messages()[0].text, refusal);
  EXPECT_EQ(m.ui.messages()[0].title, "Contact Function File");
  EXPECT_EQ(m.ui.messages()[0].icon, plat::Icon::Critical);

  m.ui.clearCalls();
  // The residue library, only checked after the contact refusal, is checked afresh (not
  // against the record numbers Open loaded).
  m.main.mnuInhalation_Click();
  ASSERT_EQ(m.ui.messages().size(), 1u);
  EXPECT_EQ(m.ui.messages()[0].text, refusal);
  // The fixture's screen notes which kinds of grid were filled. The contact kind must be absent,
  // so a refused library cannot leave part of its records on show.
  EXPECT_EQ(m.svc.screen.filled.count(skedit10::kContactKind), 0u);  // the grid stays empty
}

// An older Oral file (version 3, embedded libraries) for Append, populations 1 and 6.
std::string olderOralFile() {
  // The lines before START are the documentation, and a file without that line is refused as
  // unreadable. The version line makes the reader take the older layout, which is the kind that
  // Append accepts here.
  return "Old documentation\r\nSTART\r\nVersion 3\r\n05-06-1999/10:11:12\r\nTurf\r\n 0 \r\n"
         " 0  0  0  0  0  0  0  0  0 \r\n 3 \r\n 1 \r\n 1  0  0  0  0  1 \r\nSA\r\n .5 \r\n 1  2  4  0 \r\n 1 \r\n"
         " 1  2  1  0 \r\nPA\r\n .5 \r\n 1  2  4  0 \r\n 1 \r\n 1  2  1  0 \r\nDAYS\r\n 1  0  0  0  0  0  0 \r\n"
         " 0  1  0  0  0  0  0 \r\nWEEKS.SA\r\n 0 \r\nWEEKS.PA\r\n 0 \r\nOCCEXPOS\r\n 1 \r\n 7 -1  1  0 \r\n 0 \r\n"
         "CUMDIST\r\n 0 \r\n 1 \r\nASSIGN.1\r\n 3 \r\n 1  1 \r\n 1  1 \r\n 2  0  7 \r\n 1  8  9 \r\n 6  8  9 \r\n"
         " 1  52 \r\n 1  3 \r\n 6  4 \r\nAPEXPOS\r\n 0 \r\n";
}

TEST(MainFile, AppendAddsARouteMarksItAndLeavesTheScenarioUnsaved) {
  Main m;
  m.open(m.writeScenario(completeScenario()));
  // The value is set after Open so that it exists only in memory. Still finding 25 after the
  // append proves that the route was added to the open scenario, and that the scenario was not
  // read again or replaced.
  m.st.Scenario.HandToMouth[1] = {25, 0};
  m.st.Session.FileSaved = 1;  // as after a Save
  const std::string oral = m.dir.write("oral.agx", olderOralFile());

  m.ui.clearCalls();
  m.ui.answerFile(oral);
  m.main.mnuAppend_Click();
  EXPECT_EQ(m.ui.calls()[0].title, "Append AGX file");
  EXPECT_EQ(m.ui.calls()[1].dialog.title, "Append Existing AGX File");
  EXPECT_EQ(m.st.Scenario.RouteIncluded[3], 1);
  EXPECT_EQ(m.view.text(Ctl::lblOral), " X");
  EXPECT_EQ(m.view.text(Ctl::lblInhalation), " X");
  EXPECT_EQ(m.st.Scenario.HandToMouth[1].HtmPercent, 25.0f);
  EXPECT_EQ(m.st.Session.FileSaved, 0);
  // The path stays that of the first file, so a following Save writes the combined scenario there
  // and not over the appended file.
  EXPECT_EQ(m.st.Session.ScenarioPath, m.dir.file("lawn.agx"));

  // The same route again: the reader's refusal, no message of its own, nothing unsaved.
  m.st.Session.FileSaved = 1;
  // Route 3 is already included by now, so the reader refuses to add it twice. The flag was set to
  // 1 just before and must stay 1: a refused append changes nothing and must not cause a save
  // question later.
  m.ui.clearCalls();
  m.ui.answerFile(oral);
  m.main.mnuAppend_Click();
  EXPECT_EQ(m.ui.lastMessage()->title, "Appending AGX file");
  EXPECT_EQ(m.st.Session.FileSaved, 1);

  // A file the reader cannot use: the warning.
  const std::string bad = m.dir.write("bad.agx", "nothing\r\n");
  m.ui.clearCalls();
  m.ui.answerFile(bad);
  m.main.mnuAppend_Click();
  EXPECT_EQ(m.ui.lastMessage()->text, "File " + bad + " is not a valid AGX file. Try another file name.\r\n\r\nFile " +
                                          bad + " cannot be read: the file ends without a START line.");
  EXPECT_EQ(m.st.Session.FileSaved, 1);
}

// The route an older file adds is judged by the open scenario's schedules, which Append keeps:
// its lists name the only schedule of each type, and the route screen stores them as
// serving every schedule.  Said once, after the reader's own notices, as Open says it.
TEST(MainFile, AppendNamesTheValuesOfTheAddedRouteTheRouteScreenCannotHold) {
  Main m;
  m.open(m.writeScenario(completeScenario()));
  const std::string oral = m.dir.write("oral.agx", olderOralFile());
  // The calls of Open are dropped here, so the messages examined below are those of the append
  // alone.
  m.ui.clearCalls();
  m.ui.answerFile(oral);
  m.main.mnuAppend_Click();
  ASSERT_EQ(m.st.Scenario.RouteIncluded[3], 1);
  const auto messages = m.ui.messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().title, "Appending AGX file");
  EXPECT_EQ(messages.back().icon, plat::Icon::Exclamation);
  EXPECT_EQ(messages.back().text,
            "File " + oral +
                " holds values that the editor's windows cannot hold as they are written. Its route is appended as it "
                "stands; this is what the editor makes of them, and what a save writes:\r\n"
                "\r\nOral route, residue scenario 1: self-application schedules served 1; the route screen ticks the "
                "boxes of the schedules the file has and stores -1 (every schedule)."
                "\r\nOral route, residue scenario 1: professional application schedules served 1; the route screen "
                "ticks the boxes of the schedules the file has and stores -1 (every schedule)."
                "\r\n\r\nClose the file without saving it to keep it as it is.");
  // The reader's own refusals can carry this same title, so a count of one shows both that the
  // notice is not repeated and that the reader did not refuse the route.
  EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                          [](const plat::UiCall& c) { return c.title == "Appending AGX file"; }),
            1);
}

TEST(MainFile, OpenOfAnOlderFileEnablesAppend) {
  Main m;
  m.open(m.dir.write("oral.agx", olderOralFile()));
  ASSERT_EQ(m.st.Session.FileOpen, 1);
  // The older file allows Append, whereas the scenarios written by the fixture leave the menu item
  // disabled after Open. The item follows the kind of file that was opened.
  EXPECT_TRUE(m.view.enabled(Ctl::mnuAppend));
  EXPECT_EQ(m.view.text(Ctl::lblOral), " X");
}

// ---------------------------------------------------------------- Save, Save As

TEST(MainFile, SaveAndSaveAsNeedAFile) {
  Main m;
  m.main.mnuSave_Click();
  m.main.mnuSaveAs_Click();
  const auto msgs = m.ui.messages();
  ASSERT_EQ(msgs.size(), 2u);
  for (const auto& msg : msgs) {
    EXPECT_EQ(msg.text, "No file is currently open");
    EXPECT_EQ(msg.title, "Error");
    EXPECT_EQ(msg.icon, plat::Icon::Information);
  }
}

// A route that uses a temporary library name blocks the save, because Open and New may delete or
// replace such files. The rows cover both library kinds through Save and Save As, which differ in
// their titles and advice.
TEST(MainFile, TemporaryLibraryNamesAreNotSaved) {
  const struct {
    int route;
    bool contact;
    bool saveAs;
    const char* title;
    const char* part;
  } cases[] = {
      {1, true, false, "Can't save with temporary filename for Contact Function Library", "click on 'Edit File' in the Contact"},
      {1, true, true, "Can't save Contact Function Library", "'Exposure Scenario/Inhalation ' screen  and click on 'Edit Lib'"},
      {3, false, false, "Can't save with temporary filename for Residue Function Library", "in the Residue Function"},
      {3, false, true, "Can't save Residue Function Library", "'Exposure Scenario/Oral ' screen and click"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Main m;
    agx::AgxScenario sc = completeScenario();
    sc.Routes[3] = sc.Routes[1];
    sc.RouteIncluded[3] = 1;
    m.open(m.writeScenario(sc));
    // The name is changed in the open scenario and not in the file, so Open itself is not
    // affected. One row uses a full path with mixed case and the other a bare lower-case name;
    // both have to be recognised.
    agx::RouteExposure& r = m.st.Scenario.Routes[c.route];
    (c.contact ? r.ContactLibraryPath : r.ResidueLibraryPath) = c.contact ? "C:\\AGX\\TempCon1.SCN" : "tempres3.srs";
    const std::string before = m.dir.read("lawn.agx");
    m.ui.clearCalls();
    c.saveAs ? m.main.mnuSaveAs_Click() : m.main.mnuSave_Click();
    // A single call means that Save As refuses before its dialog appears. Together with the
    // unchanged bytes and the flag still at 0, this shows that the command stopped before any
    // write.
    ASSERT_EQ(m.ui.calls().size(), 1u);
    EXPECT_EQ(m.ui.calls()[0].title, c.title);
    EXPECT_NE(m.ui.calls()[0].text.find(c.part), std::string::npos) << m.ui.calls()[0].text;
    EXPECT_EQ(m.dir.read("lawn.agx"), before);
    EXPECT_EQ(m.st.Session.FileSaved, 0);
  }
}

TEST(MainFile, SaveWritesTheHeaderAsShownOrSaysItCouldNot) {
  Main m;
  m.open(m.writeScenario(completeScenario()));
  // The blanks around the name test the trimming. The save stores "Chem Y" and also writes the
  // trimmed text back to the box, so the screen and the file agree afterwards.
  m.view.setText(Ctl::txtChemName, "  Chem Y ");
  m.main.mnuSave_Click();
  EXPECT_EQ(m.ui.lastMessage()->text, "File " + m.dir.file("lawn.agx") + " has been saved.");
  EXPECT_EQ(m.ui.lastMessage()->title, "Confirmation");
  EXPECT_EQ(m.st.Session.FileSaved, 1);
  EXPECT_NE(m.dir.read("lawn.agx").find("Chem Y\r\n"), std::string::npos);
  EXPECT_EQ(m.view.text(Ctl::txtChemName), "Chem Y");

  // A write that fails names the file and says that nothing was saved, from Save and
  // from Save As alike.
  const std::string unwritable = m.dir.file("no such folder/lawn.agx");
  for (bool saveAs : {false, true}) {
    // The first save set the flag to 1, so it is cleared for each pass. Without that, the check at
    // the end could not tell a failed save that leaves the flag alone from one that wrongly marks
    // the scenario as saved.
    m.st.Session.FileSaved = 0;
    m.st.Session.ScenarioPath = unwritable;
    if (saveAs) {
      m.ui.answerFile(unwritable);
      m.main.mnuSaveAs_Click();
    } else {
      m.main.mnuSave_Click();
    }
    EXPECT_EQ(m.ui.lastMessage()->text, "The AGX file could not be written to " + unwritable + ". The folder " +
                                            m.dir.file("no such folder") +
                                            " does not exist. Nothing was saved; check the folder and the disk, then "
                                            "save again.")
        << saveAs;
    EXPECT_EQ(m.ui.lastMessage()->title, "Warning");
    EXPECT_EQ(m.st.Session.FileSaved, 0);
  }

  // A disk that fills up while the file is saved over itself: the file stays byte for byte
  // with nothing left beside it, and the message says why.
  const std::string saved = m.dir.read("lawn.agx");
  // The loop left the session pointing at the folder that does not exist. The path is put back so
  // that the next save reaches the real file and fails for its size alone.
  m.st.Session.ScenarioPath = m.dir.file("lawn.agx");
  m.view.setText(Ctl::txtChemName, "Chem Z");
  m.ui.clearCalls();
  {
    // Half the length of the present file is too little for the new content, so the write must
    // break off midway. The block ends the limit right after the save, before the checks and any
    // later writing.
    plat::testing::FileSizeLimit full(saved.size() / 2);
    m.main.mnuSave_Click();
  }
  EXPECT_EQ(m.dir.read("lawn.agx"), saved);
  EXPECT_EQ(m.ui.lastMessage()->text, "The AGX file could not be written to " + m.dir.file("lawn.agx") +
                                          ". The file is larger than the system lets a file grow. Nothing was saved; "
                                          "check the folder and the disk, then save again.");
  EXPECT_EQ(m.st.Session.FileSaved, 0);
  // The search covers every name in the folder that contains lawn.agx, so a temporary or backup
  // copy with something added to the name would show up here as a second entry.
  EXPECT_EQ(plat::testing::namesHolding(m.dir.path(), "lawn.agx"), std::vector<std::string>{"lawn.agx"});
}

TEST(MainFile, SaveAsCancelledChangesNothing) {
  // The two passes cancel at different points: first at the dialog, then at the question about
  // writing over a file that exists. Both must leave the path, the label, the flag and the other
  // file as they were.
  for (bool atQuestion : {false, true}) {
    Main m;
    const std::string file = m.writeScenario(completeScenario());
    m.open(file);
    const std::string other = m.dir.write("other.agx", "x");
    m.ui.clearCalls();
    if (atQuestion) {
      m.ui.answerFile(other);
      m.ui.answerMessage(Answer::Cancel);
    } else {
      m.ui.answerFile(std::nullopt);
    }
    m.main.mnuSaveAs_Click();
    EXPECT_EQ(m.st.Session.ScenarioPath, file);
    EXPECT_EQ(m.st.Session.FileSaved, 0);
    EXPECT_EQ(m.view.text(Ctl::lblFileName2), "lawn.agx");
    EXPECT_EQ(m.dir.read("other.agx"), "x");
    EXPECT_EQ(m.ui.calls()[0].dialog.title, "Save As");
    EXPECT_EQ(m.ui.calls()[0].dialog.fileName, file);
  }
}

TEST(MainFile, SaveAsToANewNameShowsTheFullPathAndTheTime) {
  Main m;
  m.open(m.writeScenario(completeScenario()));
  const std::string pathLabel = m.view.text(Ctl::lblPath2);
  const std::string target = m.dir.file("new.agx");
  // The clock is fixed only after Open, so the time in the date label can come from nothing but
  // the save. 15:15:02 on 20 May 2010 must appear as 05-20-2010/15:15:02.
  plat::FixedClock clock({2010, 5, 20, 15, 15, 2});
  m.ui.answerFile(target);
  m.main.mnuSaveAs_Click();
  EXPECT_EQ(m.ui.lastMessage()->text, "File " + target + " has been saved.");
  EXPECT_TRUE(m.dir.exists("new.agx"));
  EXPECT_EQ(m.st.Session.ScenarioPath, target);
  EXPECT_EQ(m.st.Session.FileSaved, 1);
  // After Save As the file name label holds the full path, and the path label keeps the folder
  // shown before. Open and New split the path between the two labels instead, so the labels cannot
  // be used to rebuild the path.
  EXPECT_EQ(m.view.text(Ctl::lblFileName2), target);
  EXPECT_EQ(m.view.text(Ctl::lblPath2), pathLabel);
  EXPECT_EQ(m.view.text(Ctl::lblDate2), "05-20-2010/15:15:02");
}

// ---------------------------------------------------------------- listings

TEST(MainFile, ListingsNeedAFileAndTheFileListingAsksForAName) {
  Main m;
  m.main.mnuScreen_Click();
  EXPECT_EQ(m.ui.lastMessage()->text, "Can't print AGX documentation until file is opened.");
  EXPECT_EQ(m.ui.lastMessage()->icon, plat::Icon::Critical);

  // Both libraries exist and hold record 1, so Open and the listing have files to read. The calls
  // are cleared after Open, which leaves the count below to the listing command alone.
  agx::AgxScenario sc = completeScenario();
  sc.Routes[1].ContactLibraryPath = "c.scn";
  sc.Routes[1].ResidueLibraryPath = "r.srs";
  m.dir.write("c.scn", "\"doc\"\r\nCONTACTSUBSET\r\n1,0,.5,\"d\",\"g\",\"s\",0\r\n");
  m.dir.write("r.srs", "\"doc\"\r\nRESIDUESUBSET\r\n1,0,.5,\"d\",\"g\",\"s\",0\r\n");
  m.open(m.writeScenario(sc));
  m.ui.clearCalls();
  m.ui.answerFile(std::nullopt);
  m.main.mnuSendToFile_Click();
  ASSERT_EQ(m.ui.calls().size(), 1u);
  EXPECT_EQ(m.ui.calls()[0].dialog.title, "Annotated AGX file name");
  EXPECT_EQ(m.ui.calls()[0].dialog.filter, "Annotated AGX files (*.TXT)|*.TXT");

  m.ui.answerFile(m.dir.file("listing.txt"));
  m.main.mnuSendToFile_Click();
  EXPECT_TRUE(m.dir.exists("listing.txt"));
  EXPECT_EQ(m.ui.lastMessage()->text, "Annotated AGX file saved as file " + m.dir.file("listing.txt"));

  // A header the check refuses: no listing.
  m.view.setText(Ctl::txtChemName, "");
  m.ui.clearCalls();
  m.main.mnuScreen_Click();
  ASSERT_EQ(m.ui.calls().size(), 1u);
  EXPECT_EQ(m.ui.calls()[0].text, "Can't proceed without chemical name.");
}

// ---------------------------------------------------------------- Close and Exit

TEST(MainFile, CloseAsksWhileSomethingIsUnsavedAndSavesTheHeaderAsShown) {
  Main m;
  m.main.mnuClose_Click();
  EXPECT_EQ(m.ui.lastMessage()->text, "No AGX file is currently open.");
  EXPECT_EQ(m.ui.lastMessage()->title, "Attention!");

  const std::string file = m.writeScenario(completeScenario());
  m.open(file);
  // Open left the flag at 0, so Close asks and gets Yes. The header check then stops the save
  // before any dialog, and the file must stay open, or the edits would be lost after the user
  // asked to keep them.
  m.view.setText(Ctl::txtChemName, "");  // refused by the header check: nothing written
  m.ui.clearCalls();
  m.ui.answerMessage(Answer::Yes);
  m.main.mnuClose_Click();
  EXPECT_EQ(m.ui.lastMessage()->text, "Can't proceed without chemical name.");
  EXPECT_EQ(m.st.Session.FileOpen, 1);

  m.view.setText(Ctl::txtChemName, "Edited");
  // Yes takes the way of Save As: the save question, the file dialog, then the question about
  // writing over, since the chosen name is the open file. The three answers are queued in that
  // order.
  m.ui.answerMessage(Answer::Yes);
  m.ui.answerFile(file);
  m.ui.answerMessage(Answer::Yes);  // write over
  m.main.mnuClose_Click();
  EXPECT_NE(m.dir.read("lawn.agx").find("Edited\r\n"), std::string::npos);
  EXPECT_EQ(m.st.Session.FileOpen, 1);  // Yes leaves the file open
  EXPECT_EQ(m.st.Session.FileSaved, 1);

  m.ui.clearCalls();
  // The first Close only saved, so a second one is needed to close. It finds the flag at 1, asks
  // nothing, clears the header and shows the start message again.
  m.main.mnuClose_Click();  // saved: no question
  EXPECT_TRUE(m.ui.calls().empty());
  EXPECT_EQ(m.st.Session.FileOpen, 0);
  EXPECT_EQ(m.view.text(Ctl::lblFileName2), "(not yet named)");
  EXPECT_EQ(m.view.text(Ctl::txtChemName), "");
  EXPECT_TRUE(m.view.visibles[Ctl::lblStartMsg]);
}

TEST(MainFile, CloseAndExitRefuseTheTemporaryLibraryNames) {
  Main m;
  m.open(m.writeScenario(completeScenario()));
  m.st.Scenario.Routes[1].ContactLibraryPath = "TempCon1.SCN";
  // The refusal comes only after Yes to the save question and carries the title of Save As,
  // because Close and Exit save that way. Exit returns false, and the program goes on with the
  // scenario still unsaved.
  m.ui.answerMessage(Answer::Yes);
  m.main.mnuClose_Click();
  EXPECT_EQ(m.ui.lastMessage()->title, "Can't save Contact Function Library");
  m.ui.answerMessage(Answer::Yes);
  EXPECT_FALSE(m.main.mnuExit_Click());
  EXPECT_EQ(m.ui.lastMessage()->title, "Can't save Contact Function Library");
  EXPECT_FALSE(m.svc.ended);
  EXPECT_EQ(m.st.Session.FileSaved, 0);
}

TEST(MainFile, ExitUnloadsTheWindowsInOrderWithTheGuardBeforeTheLibraryManager) {
  Main m;
  m.open(m.writeScenario(completeScenario()));
  m.ui.clearCalls();
  // Cancel is tried first on the same fixture, so the empty list of unloaded windows proves that
  // the save question comes before the first unload. Exit after No then starts from untouched
  // windows.
  m.ui.answerMessage(Answer::Cancel);
  EXPECT_FALSE(m.main.mnuExit_Click());
  EXPECT_EQ(m.ui.lastMessage()->text, "Save file first?");
  EXPECT_TRUE(m.svc.unloaded.empty());

  m.ui.answerMessage(Answer::No);
  EXPECT_TRUE(m.main.mnuExit_Click());
  EXPECT_EQ(m.svc.unloaded,
            (std::vector<EditorWindow>{EditorWindow::frmApps1, EditorWindow::frmApps2, EditorWindow::frmCalendar,
                                       EditorWindow::frmContact, EditorWindow::frmDistType, EditorWindow::frmDoc,
                                       EditorWindow::frmHtM, EditorWindow::frmShelver, EditorWindow::frmShowDist,
                                       EditorWindow::frmStandBy}));
  // The fixture notes the value of the guard at the moment frmShelver is unloaded. It must already
  // be 1 by then; setting it after the unloading would be too late for the library manager's own
  // exit handling.
  EXPECT_EQ(m.svc.guardAtShelver, 1);
  EXPECT_EQ(m.ui.viewerUnloads(), 1);
  EXPECT_TRUE(m.svc.ended);
}

// A window beside the main window that stores into the scenario.
struct FakeEditingWindow : skedit10::EditingWindow {
  // The state is borrowed, not owned, so the Main that holds it has to outlive the window. Tests
  // therefore declare the Main first.
  skedit10::EditorState& st;
  bool shown = true;
  int asked = 0, dropped = 0;
  explicit FakeEditingWindow(skedit10::EditorState& s) : st(s) {}
  bool isShown() const override { return shown; }
  // Leaving only hides the window and counts the call. Nothing is stored into the scenario, which
  // is what a window whose entries are dropped has to guarantee.
  void dropAndLeave() override {
    ++dropped;
    shown = false;
  }
  // This only asks and reports the answer; the window stays shown even after Yes. That lets a
  // command question several windows first and drop them later, once no answer can stop it any
  // more.
  bool confirmLeave(plat::Ui& ui) override {
    ++asked;
    return ui.msg("When you cancel this form, all information added since this form was displayed will be lost. "
                  "Do you want to cancel?",
                  "Confirmation", plat::Buttons::YesNo) == Answer::Yes;
  }
  // A store has to call scenarioChanged after writing to the scenario. This sets the saved flag
  // back to 0; without it Close and Exit would drop the stored values with no question.
  void store() {
    st.Scenario.Routes[2].ResidueScenarioCount = 3;
    st.Session.scenarioChanged();
  }
};

TEST(MainFile, ExitAsksTheShownEditingWindowsFirstAndTheirStoresLeaveTheScenarioUnsaved) {
  Main m;
  FakeEditingWindow shown(m.st), hidden(m.st);
  hidden.shown = false;
  // A new file is used because New leaves the flag at 1. The only question Exit can then ask is
  // the window's own, until store() makes the scenario unsaved.
  m.ui.answerFile(m.dir.file("new.agx"));
  m.main.mnuNew_Click();
  ASSERT_EQ(m.st.Session.FileSaved, 1);
  // The windows are registered by address, so they must stay alive for as long as the commands
  // run. The hidden one is added first to show that its turn is skipped and does not end the
  // round.
  m.main.addEditingWindow(&hidden);
  m.main.addEditingWindow(&shown);

  // No to the window's question: everything stays.
  m.ui.answerMessage(Answer::No);
  EXPECT_FALSE(m.main.mnuExit_Click());
  EXPECT_EQ(shown.asked, 1);
  EXPECT_EQ(hidden.asked, 0);
  EXPECT_TRUE(m.svc.unloaded.empty());
  EXPECT_FALSE(m.svc.ended);

  // A store from the window after a save: Close asks again, after the window's own
  // question; Cancel to saving keeps the window with what it holds.
  shown.store();
  EXPECT_EQ(m.st.Session.FileSaved, 0);
  m.ui.clearCalls();
  m.ui.answerMessage(Answer::Yes);     // the window's question
  m.ui.answerMessage(Answer::Cancel);  // save before closing?
  m.main.mnuClose_Click();
  EXPECT_EQ(m.ui.lastMessage()->text, "Do you want to save this file before closing it.");
  EXPECT_EQ(shown.asked, 2);
  // The window answered Yes to losing its entries, but Cancel at the save question called off the
  // Close. A count of 0 shows that the window is dropped only after the last question has been
  // passed.
  EXPECT_EQ(shown.dropped, 0);
  EXPECT_TRUE(shown.shown);
  EXPECT_EQ(m.st.Session.FileOpen, 1);

  m.ui.answerMessage(Answer::Yes);  // the window's question
  m.ui.answerMessage(Answer::No);   // Save file first?
  EXPECT_TRUE(m.main.mnuExit_Click());
  EXPECT_TRUE(m.svc.ended);
}

// Close, New and Open ask every shown window beside the main window its own question, in
// Exit's order (the two schedule editors, the route screen, the windows added), before their
// save question or dialog; the windows go only when the scenario does.  A No from any of them
// ends the command with every window as it was; so does a dialog cancelled after the Yeses.
TEST(MainFile, CloseNewAndOpenAskTheShownEditingWindowsInExitsOrder) {
  enum class Command { Close, New, Open };
  const std::string scheduleQuestion =
      "When you cancel this form, all information added since this form was displayed will be lost. Do you want to "
      "cancel?";
  for (Command command : {Command::Close, Command::New, Command::Open})
    for (int refusing : {0, 1, 2, 3, 4, 5}) {  // the window answered No (5: the dialog cancelled; 0: none)
      // Without a save, Close shows no file dialog that could be cancelled, so case 5 exists for
      // New and Open only.
      if (refusing == 5 && command == Command::Close) continue;
      SCOPED_TRACE(std::to_string(static_cast<int>(command)) + ", refusing " + std::to_string(refusing));
      Main m;
      const std::string file = m.writeScenario(completeScenario());
      // Only Close needs an open file. New is refused while a file is named, so the other commands
      // start without one and can reach the windows' questions.
      if (command == Command::Close) m.open(file);
      m.svc.editorsLoaded = true;
      m.svc.model1.shown = m.svc.model2.shown = m.svc.screen.shown = true;
      FakeEditingWindow other(m.st);
      m.main.addEditingWindow(&other);
      const int fileOpen = m.st.Session.FileOpen;
      m.ui.clearCalls();
      // Queues Yes for the windows before the refusing one and No for that one. With refusing 3
      // the answers are Yes, Yes, No; with 0 or 5 all four are Yes. Answers left over would fail
      // the allAnswersUsed check below.
      for (int k = 1; k <= 4 && (refusing == 0 || k <= refusing); ++k)
        m.ui.answerMessage(k == refusing ? Answer::No : Answer::Yes);
      if (command == Command::Close && refusing == 0) m.ui.answerMessage(Answer::No);  // not saved
      if (command != Command::Close && (refusing == 0 || refusing == 5))
        m.ui.answerFile(refusing == 5 ? std::nullopt
                                      : std::optional(command == Command::New ? m.path("new.agx") : file));
      if (command == Command::Close) m.main.mnuClose_Click();
      if (command == Command::New) m.main.mnuNew_Click();
      if (command == Command::Open) m.main.mnuOpen_Click();

      const auto msgs = m.ui.messages();
      // A refusal at window k ends the round after k questions, so 2 gives two messages. Cases 0
      // and 5 get through all four windows, and any message beyond them belongs to the command
      // itself.
      const std::size_t asked = refusing == 0 || refusing == 5 ? 4 : static_cast<std::size_t>(refusing);
      ASSERT_GE(msgs.size(), asked);
      for (std::size_t k = 0; k < asked; ++k) {
        if (k < 2) EXPECT_EQ(msgs[k].text, scheduleQuestion);
        if (k == 2) EXPECT_NE(msgs[k].text.find("Residue Exposure Scenarios"), std::string::npos);
        if (k == 3) EXPECT_EQ(msgs[k].title, "Confirmation");
      }
      // The added window is last in the order, so it is reached only when the three before it
      // answered Yes, which holds for cases 0, 4 and 5.
      EXPECT_EQ(other.asked, refusing == 0 || refusing >= 4 ? 1 : 0);
      // A dialog only after every Yes.
      std::size_t questions = 0;
      // Counts the messages seen before each file dialog. Exactly four must have come first, so a
      // dialog that opened between two windows' questions would fail here.
      for (const plat::UiCall& c : m.ui.calls()) {
        if (c.kind == plat::UiCall::Kind::Message) ++questions;
        if (c.kind == plat::UiCall::Kind::OpenFile || c.kind == plat::UiCall::Kind::SaveFile)
          EXPECT_EQ(questions, 4u);
      }
      EXPECT_TRUE(m.ui.allAnswersUsed());
      EXPECT_EQ(m.ui.unexpectedCalls(), 0);

      // Only a run without any refusal may remove the windows. In all the others the four must
      // still be shown, with nothing dropped or cleared, including case 5, where each window had
      // already agreed to go.
      const bool goes = refusing == 0;
      for (bool shown : {m.svc.model1.shown, m.svc.model2.shown, m.svc.screen.shown, other.shown})
        EXPECT_EQ(shown, !goes);
      EXPECT_EQ(other.dropped, goes ? 1 : 0);
      EXPECT_EQ(m.svc.screen.clears, goes ? 1 : 0);
      // A refused command must leave FileOpen at its value from before the command, 1 for Close
      // and 0 for New and Open. The checks after this block apply to completed commands only.
      if (!goes) {
        EXPECT_EQ(m.st.Session.FileOpen, fileOpen);
        continue;
      }
      EXPECT_EQ(m.st.Session.FileOpen, command == Command::Close ? 0 : 1);
      if (command == Command::Close) EXPECT_EQ(msgs.back().text, "Do you want to save this file before closing it.");
    }
}

// ---------------------------------------------------------------- Help

TEST(MainFile, DataEntryFormsHelpShowsItsSecondBoxOnlyOnYes) {
  for (Answer a : {Answer::Yes, Answer::No}) {
    Main m;
    m.ui.answerMessage(a);
    m.main.mnuHelpForms_Click();
    const auto msgs = m.ui.messages();
    // The second box depends on the answer to the first: Yes gives two messages, No leaves one.
    // The size is asserted because msgs[1] is read below.
    ASSERT_EQ(msgs.size(), a == Answer::Yes ? 2u : 1u);
    EXPECT_EQ(msgs[0].title, "Help for forms on main AGX screen");
    EXPECT_EQ(msgs[0].buttons, plat::Buttons::YesNo);
    // The run of 45 blanks is part of the text and places the hint within the box. A change of the
    // wording or the spacing in the help text has to be made here as well.
    EXPECT_NE(msgs[0].text.find("automatically calculated.\r\n\r\n" + std::string(45, ' ') +
                                "(Press 'Yes' for more information)"),
              std::string::npos);
    if (a == Answer::Yes) {
      EXPECT_EQ(msgs[1].title, "Help (cont): Application models");
      EXPECT_EQ(msgs[1].text.rfind(std::string(50, ' ') + "Application Schedule Types:\r\n\r\nRegular", 0), 0u);
    }
  }
}

}  // namespace
