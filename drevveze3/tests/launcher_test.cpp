// The older launcher: start-up in the generated folder of each database, the folder
// question and support-list failures, the programs its menus start, the set-up frame
// with its Pelmar folder and setup98.fil, help and About.
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <filesystem>
#include <functional>

#include "common/core/dietary/older_setup_file.h"
#include "drevveze3/core/launcher.h"
#include "drevveze3/core/profile.h"
#include "drevveze3/forms/frmStartUp.h"
#include "drevveze3/tests/older_suite.h"
#include "drevveze40/core/startup.h"
#include "drevveze40/tests/startup_profile_checks.h"
#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/textio.h"
#include "testing/generated_suite.h"
#include "testing/text_edits.h"
#include "testing/window_checks.h"

namespace {

namespace fs = std::filesystem;
using plat::UiCall;

using drev3test::olderState;
using drev3test::olderSuite;

// Writes a stub script and adds the owner's execute bit to the bits the file already has, so the
// stub passes for a program that can be started. The ASSERT leaves only this helper: after a
// failed write no permission is changed, the failure is recorded and the calling test runs on.
void writeProgram(const std::string& path) {
  ASSERT_TRUE(plat::writeFileAtomic(path, "#!/bin/sh\n"));
  fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
}

// Rewrites line `line` (1-based) of the support list.
void setSupportLine(const std::string& folder, int line, const std::string& text) {
  // Precondition: the list has at least `line` lines, since the loop does not check its finds. The
  // whole file is read, changed in memory and written back.
  std::string all;
  ASSERT_TRUE(plat::readWholeFile(folder + "/DrevSupport.txt", all));
  std::size_t at = 0;
  for (int k = 1; k < line; ++k) at = all.find('\n', at) + 1;
  // The replaced stretch stops before the carriage return, so the CRLF and the lines after it stay
  // as they were.
  const std::size_t end = all.find('\r', at);
  all.replace(at, end - at, text);
  ASSERT_TRUE(plat::writeFileAtomic(folder + "/DrevSupport.txt", all));
}

// Fixture for the main window of the older launcher. load() must come before start(), because
// start-up finds its files through the current folder that load() sets. The state and the scripted
// UI outlive a second load(), so tests that go through several databases reset them by hand. The
// form works on s and ui and is declared last, so it is destroyed before them and before the
// generated folder.
class OlderMainWindow : public ::testing::Test {
 protected:
  // Generates the support files of one database in a folder of their own and makes it the current
  // folder. A failed ASSERT returns from load() only, not from the test that called it.
  void load(int database) {
    suite = std::make_unique<plat::testing::GeneratedSuite>(olderSuite(database), "drev3");
    ASSERT_TRUE(suite->ok) << suite->error;
    ASSERT_TRUE(plat::setCurrentFolder(suite->path()));
  }
  // Puts the older profile on s, then builds the window and runs its load. The result is false
  // when start-up must end the program, so tests of fatal support files expect false and the
  // others assert true.
  bool start() {
    olderState(s);
    form = std::make_unique<drevveze3::frmStartUp>(s, ui);
    return form->Form_Load();
  }
  // Full name of a file in the generated folder; the file need not exist, and several tests use it
  // to name one that does not.
  std::string file(const std::string& name) const { return suite->path() + "/" + name; }
  std::unique_ptr<plat::testing::GeneratedSuite> suite;
  drevveze40::DrevState s;
  plat::ScriptedUi ui;
  std::unique_ptr<drevveze3::frmStartUp> form;
};

TEST_F(OlderMainWindow, StartsWithTheCaptionsAndTablesOfEachDatabase) {
  struct Case {
    int database;
    const char *survey, *translations;
    int recordLength;
  };
  // Databases 1 and 2 differ in the survey line only: they share the translation line and the
  // record length of 62, where database 0 has 60.
  const Case cases[] = {
      {0, "Based on CSFII food consumption data for 1994-96, 1998",
       "Food translations based on RGA/USDA VEZE recipe set as of August, 2002", 60},
      {1, "Based on NHANES 1-day food consumption data for 1999-2006",
       "Food translations based on RGA/USDA VEZE recipe set as of March 2011", 62},
      {2, "Based on NHANES 2-day food consumption data for 2003-2006",
       "Food translations based on RGA/USDA VEZE recipe set as of March 2011", 62},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("database " + std::to_string(c.database));
    // A fresh state for each database, so that no table or profile value of the previous turn can
    // satisfy the checks below.
    s = drevveze40::DrevState{};
    load(c.database);
    // The text after << is evaluated only on failure; the null check is needed there because a
    // start can fail without having shown a message.
    ASSERT_TRUE(start()) << (ui.lastMessage() ? ui.lastMessage()->text : "");
    EXPECT_TRUE(ui.calls().empty());  // no set-up file notice
    EXPECT_EQ(form->windowTitle(), "DREV Main Menu");
    EXPECT_EQ(form->Label4->text(), "Drev");
    EXPECT_EQ(form->Label12->text(), " Ver. 3.04");
    EXPECT_EQ(form->Label11->text(), c.survey);
    EXPECT_EQ(form->Label16->text(), c.translations);
    EXPECT_EQ(s.profile.commodityRecordLength, c.recordLength);
    // The scan limit depends on the database: the number of commodities for 0, the highest
    // commodity index for the others.
    EXPECT_EQ(s.CommodityScanCount, c.database == 0 ? s.model.CommodityCount : s.model.MaxCommodityIndex);
    EXPECT_EQ(s.profile.editorKind, c.database == 0 ? drevveze40::EditorKind::RGA : drevveze40::EditorKind::NH);
    EXPECT_EQ(form->mnuRDF->title(), "&Pelmar ");
    EXPECT_TRUE(form->fraSetUp->isHidden());
    // The generated set-up file was read.
    EXPECT_FALSE(s.setup.SetupResidueFolder.empty());
  }
}

// Its own set-up file or the support list saved as UTF-16 ("Unicode"): the set-up file is
// refused naming it, at the start and as the set-up frame opens, and OK saves it again as
// plain text; the support list ends the start-up naming it.
TEST_F(OlderMainWindow, FilesSavedAsUtf16AreRefusedNamingThem) {
  // The test goes through four stages on one folder: start with a bad set-up file, open the frame,
  // save with OK, then start with a bad support list. The messages are cleared between stages so
  // that each count of 1 belongs to its own stage.
  load(2);
  const std::string setup = file("setup98.fil");
  std::string text;
  ASSERT_TRUE(plat::readWholeFile(setup, text));
  ASSERT_TRUE(plat::writeFileAtomic(setup, plat::testing::asUtf16(text)));
  const std::string refused = "File " + plat::withSeparator(plat::currentFolder()) + "setup98.fil" +
                              " is saved as UTF-16 (Unicode) text, not as plain text (ANSI). Its settings are not read: "
                              "enter them in 'File|Setup' in the main menu, whose OK saves them as plain text.";
  // A set-up file that is refused does not stop the program: start-up succeeds with one message
  // and the settings stay empty.
  ASSERT_TRUE(start());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.lastMessage()->text, refused);
  EXPECT_EQ(ui.lastMessage()->title, "DREV VEZE");
  EXPECT_TRUE(s.setup.SetupResidueFolder.empty());
  ui.clearCalls();
  // Opening the frame reads the file again, so the same refusal appears a second time.
  form->mnudefaultdir_Click();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.lastMessage()->text, refused);
  // Nothing was loaded into the boxes, so valid values are entered here; 60 lies within the 50 to
  // 70 lines that OK accepts.
  form->txtNLines->setText("60");
  form->txtPgBrk->setText("Y");
  form->txtSourceYN->setText("N");
  form->txtPercOrder->setText("A");
  form->txtPelmarPath->setText("");
  ui.clearCalls();
  form->cmdOkay_Click();
  EXPECT_TRUE(ui.messages().empty()) << ui.lastMessage()->text;
  dietary::OlderSetupValues read;
  // Reading the file back with the normal reader proves that OK replaced the UTF-16 bytes with
  // text that can be read.
  EXPECT_TRUE(dietary::ReadOlderSetupFile(suite->path(), read));
  EXPECT_EQ(read.SetupLinesPerPage, 60);

  ASSERT_TRUE(plat::readWholeFile(file("DrevSupport.txt"), text));
  ASSERT_TRUE(plat::writeFileAtomic(file("DrevSupport.txt"), plat::testing::asUtf16(text)));
  // The support list is needed for start-up, so here the result is false, unlike with the set-up
  // file above.
  s = drevveze40::DrevState{};
  ui.clearCalls();
  EXPECT_FALSE(start());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.lastMessage()->text,
            "The support file DrevSupport.txt cannot be used: it is saved as UTF-16 (Unicode) text, not as plain text "
            "(ANSI).   Can't continue.");
}

// Saved as UTF-16 without the byte order mark (either byte order), or holding a NUL byte:
// refused alike, naming the file and why, instead of folders of NUL-interleaved bytes and 0
// lines a page.
TEST_F(OlderMainWindow, FilesSavedAsUtf16WithoutTheMarkOrHoldingNulBytesAreRefusedNamingThem) {
  load(2);
  std::string setupText, listText;
  ASSERT_TRUE(plat::readWholeFile(file("setup98.fil"), setupText));
  ASSERT_TRUE(plat::readWholeFile(file("DrevSupport.txt"), listText));
  const std::string utf16 = "is saved as UTF-16 (Unicode) text, not as plain text (ANSI)";
  struct Case {
    std::string bytes;
    std::string reason;
  };
  const std::vector<Case> setups = {
      {plat::testing::asUtf16WithoutMark(setupText), utf16},
      {plat::testing::asUtf16WithoutMark(setupText, true), utf16},
      {std::string(setupText).insert(setupText.find('\n') + 1, 1, '\0'),
       "holds NUL bytes (the first on line 2), not plain text (ANSI)"},
  };
  for (const Case& c : setups) {
    ASSERT_TRUE(plat::writeFileAtomic(file("setup98.fil"), c.bytes));
    // With a new state the empty folder and the 0 lines per page checked below show that nothing
    // was taken from the refused file.
    s = drevveze40::DrevState{};
    ui.clearCalls();
    ASSERT_TRUE(start());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.lastMessage()->text, "File " + plat::withSeparator(plat::currentFolder()) + "setup98.fil " +
                                          c.reason +
                                          ". Its settings are not read: enter them in 'File|Setup' in the main menu, "
                                          "whose OK saves them as plain text.");
    EXPECT_TRUE(s.setup.SetupResidueFolder.empty());
    EXPECT_EQ(s.setup.SetupLinesPerPage, 0);
  }
  // The good set-up file is put back first; otherwise its notice would add to the single message
  // expected for the support list.
  ASSERT_TRUE(plat::writeFileAtomic(file("setup98.fil"), setupText));
  const std::vector<Case> lists = {
      {plat::testing::asUtf16WithoutMark(listText), utf16},
      {plat::testing::asUtf16WithoutMark(listText, true), utf16},
  };
  for (const Case& c : lists) {
    ASSERT_TRUE(plat::writeFileAtomic(file("DrevSupport.txt"), c.bytes));
    s = drevveze40::DrevState{};
    ui.clearCalls();
    EXPECT_FALSE(start());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.lastMessage()->text,
              "The support file DrevSupport.txt cannot be used: it " + c.reason + ".   Can't continue.");
  }
}

TEST_F(OlderMainWindow, AnyOtherDatabaseKeepsTheDesignCaptionsAndShowsNoAbout) {
  // Starts from the files of database 2 and changes only the number in the support list, so record
  // length and editor kind come out as for database 2. The survey label keeps the text that
  // database 0 also shows.
  load(2);
  setSupportLine(suite->path(), 2, "Database = 3");
  ASSERT_TRUE(start());
  EXPECT_EQ(s.profile.ConsumptionDatabase, 3);
  EXPECT_EQ(form->Label11->text(), "Based on CSFII food consumption data for 1994-96, 1998");
  EXPECT_EQ(s.profile.editorKind, drevveze40::EditorKind::NH);
  EXPECT_EQ(s.profile.commodityRecordLength, 62);
  ui.clearCalls();
  // No About text exists for this database, so the command makes no UI call at all rather than
  // showing an empty box.
  form->mnuAboutDrev_Click();
  EXPECT_TRUE(ui.calls().empty());
}

// The residue-folder picker shows the files of the database (any other value: the
// two-day ones) and sets the editor's folder; the other pickers have their own filters.
TEST_F(OlderMainWindow, FolderPickersShowTheFilesOfTheirKind) {
  struct Case {
    int database;
    const char* filter;
  };
  const Case cases[] = {{0, "Residue file path (*.R98)|*.R98;*.r98"},
                        {1, "Residue file path (*.R1D)|*.R1D;*.r1d"},
                        {2, "Residue file path (*.R2D)|*.R2D;*.r2d"},
                        {3, "Residue file path (*.R2D)|*.R2D;*.r2d"}};
  // Database 3 has no generated files of its own: it borrows those of 2 and only its number in the
  // support list is changed.
  for (const Case& c : cases) {
    SCOPED_TRACE("database " + std::to_string(c.database));
    s = drevveze40::DrevState{};
    ui.clearCalls();
    load(c.database == 3 ? 2 : c.database);
    if (c.database == 3) setSupportLine(suite->path(), 2, "Database = 3");
    ASSERT_TRUE(start());
    fs::create_directories(file("res"));
    form->mnudefaultdir_Click();
    form->txtresfiles->setText(QString::fromStdString(file("res")));
    // An answer of nullopt plays a cancelled dialog. The recorded call still shows what the picker
    // was opened with: the filter of the database and the folder that stood in the box.
    ui.answerFolder(std::nullopt);
    form->cmdChangeResPath_Click();
    ASSERT_EQ(ui.calls().back().kind, UiCall::Kind::ChooseFolder);
    EXPECT_EQ(ui.calls().back().title, "Select path for Residue Files ");
    EXPECT_EQ(ui.calls().back().dialog.filter, c.filter);
    EXPECT_EQ(ui.calls().back().text, file("res"));
    EXPECT_EQ(form->txtresfiles->text().toStdString(), file("res"));  // a cancel keeps the box
    ui.answerFolder(suite->path());
    form->cmdChangeResPath_Click();
    // A chosen folder gets a separator at its end, and the editor's residue folder follows at
    // once, without waiting for OK.
    EXPECT_EQ(form->txtresfiles->text().toStdString(), suite->path() + "/");
    EXPECT_EQ(s.model.ResidueFileFolder, suite->path() + "/");
    // The picker must leave the current folder at the program folder, where start-up looks for its
    // files.
    EXPECT_EQ(plat::currentFolder(), s.ProgramFolder);
  }
  // These two pickers run on the window left by the last turn of the loop; their filters do not
  // depend on the residue file kind.
  ui.answerFolder(std::nullopt);
  form->cmdChangeFCFpath_Click();
  EXPECT_EQ(ui.calls().back().dialog.filter, "Food Consumption File path (Acut*.1)|ACut*.1");
  ui.answerFolder(std::nullopt);
  form->cmdChangePelmarPath_Click();
  EXPECT_EQ(ui.calls().back().title, "Select path for Pelmar ");
  EXPECT_EQ(ui.calls().back().dialog.filter, "Pelmar path (Pelmar.EXE)|Pelmar.exe");
}

// The main window, with its set-up frame shown, fits the smallest common laptop screen and
// gives each access key once.
TEST_F(OlderMainWindow, FitsTheScreenWithUniqueAccessKeys) {
  for (int database : {0, 2}) {
    SCOPED_TRACE("database " + std::to_string(database));
    s = drevveze40::DrevState{};
    load(database);
    ASSERT_TRUE(start());
    // The frame is hidden after start-up, so it has to be opened before the check for its boxes
    // and access keys to count.
    form->mnudefaultdir_Click();
    ASSERT_FALSE(form->fraSetUp->isHidden());
    const auto problems = plat::qt::test::windowProblems(*form);
    EXPECT_TRUE(problems.empty()) << problems.front();
  }
}

TEST_F(OlderMainWindow, HelpAndAboutByDatabase) {
  load(0);
  ASSERT_TRUE(start());
  form->mnuHelp_Click();
  ASSERT_NE(ui.lastMessage(), nullptr);
  EXPECT_EQ(ui.lastMessage()->title, "Help for Main Menu");
  EXPECT_NE(ui.lastMessage()->text.find(
                "\r\nUse 'Pelmar' to launch the Kestrow\\Quarlen Sciences Pelmar program (if licensed and installed)."
                "\r\nUse 'Scriber' to launch the Scriber program (if licensed and installed).\r\n"),
            std::string::npos);
  form->mnuAboutDrev_Click();
  EXPECT_EQ(ui.lastMessage()->title, "About DREV-VEZE");
  // A copy, so that the text checked below does not depend on what the scripted UI records later.
  const std::string about0 = ui.lastMessage()->text;
  EXPECT_NE(about0.find("(CSFII) surveys for 1994-96 and 1998.\r\n\r\nTranslation factors"), std::string::npos);
  EXPECT_NE(about0.find("two complete days of intake records.\r\n\r\nThe 1998 CSFII adds 5,304"), std::string::npos);
  EXPECT_NE(about0.find("(extension = '.R98')"), std::string::npos);

  // The other databases are checked through the text function alone, without a window. Its second
  // argument is placed inside the sentence on the surveys, and a database it does not know gives
  // no value, which is the case where About shows nothing.
  const auto about1 = drevveze3::aboutText(1, "NHANES survey");
  ASSERT_TRUE(about1.has_value());
  EXPECT_NE(about1->find("USDA in its NHANES survey\r\n\r\nTranslation factors"), std::string::npos);
  EXPECT_NE(about1->find("(extension = '.R1D')"), std::string::npos);
  EXPECT_NE(drevveze3::aboutText(2, "x")->find("(extension = '.R2D')"), std::string::npos);
  EXPECT_FALSE(drevveze3::aboutText(5, "x").has_value());
}

TEST_F(OlderMainWindow, MenusStartTheProgramsFound) {
  load(1);
  // The programs and the Pelmar folder must be in place before start(), since the checks right
  // after it expect the menus to be enabled already.
  for (const char* p : {"Scriber.exe", "Longrun3.EXE", "Peakrun3.EXE"}) writeProgram(file(p));
  fs::create_directories(file("pelmar"));
  writeProgram(file("pelmar/Pelmar.exe"));
  dietary::OlderSetupValues v;
  // The set-up file is read, changed in one value and written back, so the remaining settings stay
  // those of the generated file.
  ASSERT_TRUE(dietary::ReadOlderSetupFile(suite->path(), v));
  v.SetupPelmarFolder = file("pelmar") + "/";
  ASSERT_TRUE(dietary::WriteOlderSetupFile(suite->path(), v));
  ASSERT_TRUE(start());
  EXPECT_TRUE(form->mnuExp1->isEnabled());
  EXPECT_TRUE(form->mnuExp4->isEnabled());
  EXPECT_TRUE(form->mnuScriber->isEnabled());
  EXPECT_TRUE(form->mnuRDF->isEnabled());
  form->mnuExp1_Click();
  form->mnuExp4_Click();
  form->mnuRunScriber_Click();
  form->mnuRunPelmar_Click();
  std::vector<std::string> started;
  // Only the start requests are kept, reduced to file names; their order shows which menu starts
  // which program, for example mnuExp4 starts Peakrun3.EXE.
  for (const UiCall& c : ui.calls())
    if (c.kind == UiCall::Kind::Start) started.push_back(plat::filePart(c.text));
  EXPECT_EQ(started, (std::vector<std::string>{"Longrun3.EXE", "Peakrun3.EXE", "Scriber.exe", "Pelmar.exe"}));
  // Absolute paths keep a start independent of the current folder.
  for (const UiCall& c : ui.calls()) {
    if (c.kind == UiCall::Kind::Start) { EXPECT_TRUE(plat::isAbsolutePath(c.text)) << c.text; }
  }

  // A start that fails is reported and the program runs on.
  ui.setStartResult(false);
  // The menu handler runs as before but the start is now scripted to fail, which must end in a
  // message and not in an exit.
  form->mnuRunPelmar_Click();
  EXPECT_EQ(ui.lastMessage()->title, "Pelmar Launch Command");
  EXPECT_EQ(ui.lastMessage()->text, "Pelmar.exe could not be started.");
}

TEST_F(OlderMainWindow, MissingProgramsGiveTheirMessages) {
  load(2);
  ASSERT_TRUE(start());
  EXPECT_FALSE(form->mnuExp1->isEnabled());
  EXPECT_FALSE(form->mnuExp4->isEnabled());
  EXPECT_FALSE(form->mnuScriber->isEnabled());
  // The handler is called directly although its menu is disabled: it looks for the program itself
  // and must answer with a message when there is none.
  form->mnuRunScriber_Click();
  EXPECT_EQ(ui.lastMessage()->title, "Scriber Launch Command");
  EXPECT_EQ(ui.lastMessage()->text,
            "Scriber is not available in current path. Check path and correct in set up menu.");
  // The folder is changed in the state after start-up, which works because the handler takes it
  // from there at each click.
  s.setup.SetupPelmarFolder = file("nowhere") + "/";
  form->mnuRunPelmar_Click();
  EXPECT_EQ(ui.lastMessage()->title, "Pelmar Launch Command");
  EXPECT_EQ(ui.lastMessage()->text, "Pelmar is not available in path " + file("nowhere") +
                                        "/. Check path and correct in set up menu.");
  // An empty Pelmar folder, or one of blanks only, means the program folder.
  writeProgram(file("Pelmar.exe"));
  for (const char* folder : {"", "   "}) {
    s.setup.SetupPelmarFolder = folder;
    ui.clearCalls();
    form->mnuRunPelmar_Click();
    // Exactly one call means that the program was started and no message was shown along with it.
    ASSERT_EQ(ui.calls().size(), 1u) << "'" << folder << "'";
    EXPECT_EQ(ui.calls()[0].kind, UiCall::Kind::Start);
    // Both sides are resolved to canonical paths, so two spellings of the same file, such as one
    // through a symbolic link, compare equal.
    EXPECT_EQ(fs::canonical(ui.calls()[0].text), fs::canonical(file("Pelmar.exe")));
  }
}

// What the shared start-up checks need to run against the older program; the version is the one
// the main window shows as " Ver. 3.04".
const drevtest::StartupProfile kOlderProfile{"3.04", "DREVVEZE", olderState};

// Runs the shared start-up checks with the older profile, then removes support files one at a
// time. The first read of the list only serves to learn the file names; each later read uses a new
// state, so it cannot lean on names or results of an earlier one.
TEST(OlderStartup, FolderQuestionAndSupportFiles) {
  plat::testing::GeneratedSuite suite(olderSuite(0), "drev3");
  ASSERT_TRUE(suite.ok) << suite.error;
  drevtest::ExpectFolderQuestionLoop(kOlderProfile, suite.path());
  drevtest::ExpectMissingSupportListEnds(kOlderProfile);
  drevtest::ExpectNothingAfterTheNamesIsRead(kOlderProfile, suite.path());
  drevtest::ExpectSupportListNamesReadAsItems(kOlderProfile, suite.path());
  // Database 0: a missing sixth support file ends the program, a missing seventh does not.
  ASSERT_TRUE(plat::setCurrentFolder(suite.path()));
  drevveze40::DrevState s;
  olderState(s);
  plat::ScriptedUi ui;
  ASSERT_EQ(drevveze40::ReadSupportList(s, ui), drevveze40::StartupOutcome::Ready);
  const std::string sixth = s.support.SupportFiles[6], seventh = s.support.SupportFiles[7];
  ASSERT_FALSE(seventh.empty());
  // The seventh file goes first, while the sixth is still there, so that a successful read proves
  // the seventh optional. It stays missing afterwards, and the final message must still name the
  // sixth alone.
  fs::remove(suite.path() + "/" + seventh);
  drevveze40::DrevState t;
  olderState(t);
  EXPECT_EQ(drevveze40::ReadSupportList(t, ui), drevveze40::StartupOutcome::Ready);
  fs::remove(suite.path() + "/" + sixth);
  drevveze40::DrevState u;
  olderState(u);
  EXPECT_EQ(drevveze40::ReadSupportList(u, ui), drevveze40::StartupOutcome::EndProgram);
  EXPECT_EQ(ui.lastMessage()->title, "Fatal error!");
  EXPECT_EQ(ui.lastMessage()->text,
            "The following support file(s) are missing from the DREV directory:  " + sixth + ".   Can't continue.");
}

// The crop-group definitions must fit the windows: up to 38 groups for the agency scheme,
// exactly 72 for the NH one.
TEST(OlderStartup, CropGroupCountMustFitTheWindows) {
  struct Case {
    int database, count;
    bool accepted;
  };
  // For database 0 the count is an upper limit, so 30 passes and 39 fails; for the NH scheme it
  // must match exactly, so even 71 fails.
  const Case cases[] = {{0, 38, true}, {0, 30, true}, {0, 39, false}, {2, 72, true}, {2, 71, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.database) + " with " + std::to_string(c.count));
    plat::testing::GeneratedSuite suite(olderSuite(c.database), "drev3");
    ASSERT_TRUE(suite.ok) << suite.error;
    ASSERT_TRUE(plat::setCurrentFolder(suite.path()));
    drevveze40::DrevState s;
    olderState(s);
    plat::ScriptedUi ui;
    // This first read supplies only the name of the definition file and the group count of the
    // profile; the start-up under test runs later on a new state.
    ASSERT_EQ(drevveze40::ReadSupportList(s, ui), drevveze40::StartupOutcome::Ready);
    // Rewrite the definition file with c.count groups (names and flags of the first ones,
    // or extra ones appended).
    const std::string path = suite.path() + "/" + s.support.SupportFiles[1];
    std::string text;
    ASSERT_TRUE(plat::readWholeFile(path, text));
    const std::string total = std::to_string(s.profile.cropGroups->groupCount);
    // The count is searched for together with the line ends around it, so the same digits inside a
    // longer line are not taken for it.
    std::size_t at = text.find("\r\n" + total + "\r\n");
    ASSERT_NE(at, std::string::npos);
    std::string head = text.substr(0, at) + "\r\n" + std::to_string(c.count) + "\r\n";
    // Skips the old count and the two line ends around it, 2 bytes each: with a two-digit count
    // that is 2 + 4 = 6 bytes. What remains begins with the line of group 1.
    std::string rest = text.substr(at + total.size() + 4);
    // Moves one line per group from rest to head. For a count below that of the profile the
    // remaining lines are dropped; above it, made-up lines follow, such as 39,0,"99) extra" for
    // group 39. The count in the file therefore always agrees with the lines below it, and only
    // its size can cause a refusal.
    for (int g = 1; g <= c.count; ++g) {
      if (g <= s.profile.cropGroups->groupCount) {
        const std::size_t nl = rest.find("\r\n");
        head += rest.substr(0, nl + 2);
        rest.erase(0, nl + 2);
      } else {
        head += std::to_string(g) + ",0,\"99) extra\"\r\n";
      }
    }
    ASSERT_TRUE(plat::writeFileAtomic(path, head));
    drevveze40::DrevState t;
    olderState(t);
    // The full start-up is run, because reading the support list alone does not show whether the
    // group count is accepted.
    const auto outcome = drevveze40::RunStartup(t, ui, "3.04");
    EXPECT_EQ(outcome == drevveze40::StartupOutcome::Ready, c.accepted)
        << (ui.lastMessage() ? ui.lastMessage()->text : "");
    if (c.accepted) {
      EXPECT_EQ(t.model.CropGroupCount, c.count);
    } else {
      EXPECT_EQ(ui.lastMessage()->title, "Fatal error!");
      EXPECT_NE(ui.lastMessage()->text.find(s.support.SupportFiles[1]), std::string::npos);
    }
  }
}

// Fixture for the set-up frame on database 2. It provides one folder that holds Pelmar.exe and one
// that does not, then starts the window; a test that needs a missing folder uses a name not
// created here.
class OlderSetUpFrame : public OlderMainWindow {
 protected:
  void SetUp() override {
    load(2);
    fs::create_directories(file("res"));
    fs::create_directories(file("pelmar"));
    fs::create_directories(file("empty"));
    writeProgram(file("pelmar/Pelmar.exe"));
    ASSERT_TRUE(start());
  }
  // Opens the frame with good values, lets edit change the boxes and presses OK.
  void okWith(const std::function<void()>& edit) {
    form->mnudefaultdir_Click();
    form->txtresfiles->setText(QString::fromStdString(file("res")));
    form->txtConsumptionFiles->setText("");
    form->txtNLines->setText("60");
    form->txtPgBrk->setText("Y");
    form->txtSourceYN->setText("N");
    form->txtPercOrder->setText("A");
    form->txtPelmarPath->setText("");
    // The edit comes after the good values, so a case departs from an acceptable set only in the
    // box it changes. Clearing the calls next leaves only what OK itself reports.
    edit();
    ui.clearCalls();
    form->cmdOkay_Click();
  }
  // Returns the bytes of the file unparsed, so a comparison also covers quotes, blanks and line
  // ends.
  std::string setupFile() const {
    std::string text;
    plat::readWholeFile(file("setup98.fil"), text);
    return text;
  }
};

TEST_F(OlderSetUpFrame, OkChecksTheBoxes) {
  struct Case {
    const char* what;
    std::function<void(drevveze3::frmStartUp&)> edit;
    const char* title;  // "" = accepted
    std::string text;
  };
  const std::string lines = "Lines per page for reports must be between 50 and 70.";
  // Both limits are accepted, and 49 and 71 are the nearest refused values; an empty box and a
  // very large number get the same text. The message on a folder without the program shows the
  // path with a separator added, the one on a missing folder shows it as typed.
  const Case cases[] = {
      {"50", [](auto& f) { f.txtNLines->setText("50"); }, "", ""},
      {"70", [](auto& f) { f.txtNLines->setText("70"); }, "", ""},
      {"49", [](auto& f) { f.txtNLines->setText("49"); }, "Warning", lines},
      {"71", [](auto& f) { f.txtNLines->setText("71"); }, "Warning", lines},
      {"empty", [](auto& f) { f.txtNLines->setText(""); }, "Warning", lines},
      {"100000", [](auto& f) { f.txtNLines->setText("100000"); }, "Warning", lines},
      {"Pelmar folder holding it", [this](auto& f) { f.txtPelmarPath->setText(QString::fromStdString(file("pelmar"))); },
       "", ""},
      {"Pelmar folder without it",
       [this](auto& f) { f.txtPelmarPath->setText(QString::fromStdString(file("empty"))); },
       "Directory Specification Error",
       "Can't locate file Pelmar.exe in directory " + file("empty") +
           "/. Leave the data field blank if you do not have this program on your computer."},
      {"missing Pelmar folder",
       [this](auto& f) { f.txtPelmarPath->setText(QString::fromStdString(file("gone"))); }, "Warning",
       file("gone") + " is not a valid path for Pelmar location."},
      {"quote in the Pelmar folder", [](auto& f) { f.txtPelmarPath->setText("a\"b"); }, "Warning",
       "The Pelmar path must not hold a double quote."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    okWith([&] { c.edit(*form); });
    // An accepted OK closes the frame without a message, while a refused one leaves it open for
    // correction.
    if (std::string(c.title).empty()) {
      EXPECT_TRUE(ui.messages().empty()) << ui.lastMessage()->text;
      EXPECT_TRUE(form->fraSetUp->isHidden());
    } else {
      ASSERT_NE(ui.lastMessage(), nullptr);
      EXPECT_EQ(ui.lastMessage()->title, c.title);
      EXPECT_EQ(ui.lastMessage()->text, c.text);
      EXPECT_FALSE(form->fraSetUp->isHidden());
      // Closes the refused frame, so the next case opens it anew.
      form->cmdCancel_Click();
    }
  }
  // A Pelmar folder without the program disables its menu.
  okWith([this] { form->txtPelmarPath->setText(QString::fromStdString(file("empty"))); });
  // Checked while the refused frame is still open, before Cancel closes it.
  EXPECT_FALSE(form->mnuRDF->isEnabled());
  form->cmdCancel_Click();
}

TEST_F(OlderSetUpFrame, StoresAndWritesElevenItems) {
  // A nine-item file with item 4 "Y".
  ASSERT_TRUE(plat::writeFileAtomic(file("setup98.fil"),
                                    "\"" + file("res") + "/\"\r\n 55 \r\nD\r\nY\r\n\"\"\r\n\"six\"\r\nN\r\n8\r\n9\r\n"));
  // The file was rewritten after start-up, so the 55 and D expected below show that opening the
  // frame reads it again instead of using the settings already loaded.
  form->mnudefaultdir_Click();
  EXPECT_FALSE(form->fraSetUp->isHidden());
  // These menus are off while the frame is open and come back once OK has closed it.
  EXPECT_FALSE(form->mnuEditor->isEnabled());
  EXPECT_FALSE(form->mnuExit->isEnabled());
  EXPECT_FALSE(form->mnuExp1->isEnabled());
  EXPECT_EQ(form->txtNLines->text(), "55");
  EXPECT_EQ(form->txtPercOrder->text(), "D");
  // A letter that is not allowed is removed as soon as it is entered, before OK; a lower-case y is
  // accepted.
  form->txtSourceYN->setText("x");
  EXPECT_EQ(form->txtSourceYN->text(), "");  // emptied at once
  form->txtSourceYN->setText("y");
  form->txtPelmarPath->setText(QString::fromStdString(file("pelmar")));
  ui.clearCalls();
  form->cmdOkay_Click();
  ASSERT_TRUE(ui.messages().empty()) << ui.lastMessage()->text;
  EXPECT_TRUE(form->fraSetUp->isHidden());
  EXPECT_TRUE(form->mnuEditor->isEnabled());
  EXPECT_TRUE(form->mnuRDF->isEnabled());
  EXPECT_EQ(s.setup.SetupPrintComments, "Y");
  // The first nine items come back byte for byte, including the blanks around 55 and the items
  // "six", 8 and 9. Two items are added behind them: a Y as the tenth and the Pelmar folder, now
  // with its separator, as the eleventh.
  EXPECT_EQ(setupFile(), "\"" + file("res") + "/\"\r\n 55 \r\nD\r\nY\r\n\"\"\r\n\"six\"\r\nN\r\n8\r\n9\r\nY\r\n\"" +
                             file("pelmar") + "/\"\r\n");
}

TEST_F(OlderSetUpFrame, DriveFolderKeptWithoutSeparatorAndFailedWriteReported) {
  // A bare drive is the current folder of the drive (here the program folder) and is
  // kept without a separator.
  drevveze40::SetupBoxes b{"", "", "60", "Y", "N", "A", "", std::string("d:")};
  dietary::OlderSetupValues out;
  // The check is called without the window. It returns a refusal, or no value when the boxes are
  // accepted, in which case the settings to store are in out.
  const auto refusal = drevveze40::checkSetupBoxes(b, s.setup, s.ProgramFolder, out);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->text,
            "Can't locate file Pelmar.exe in directory d:. Leave the data field blank if you do not have this "
            "program on your computer.");
  // With the program now in the program folder the same boxes pass, which shows that the bare
  // drive was looked up there.
  writeProgram(file("Pelmar.exe"));
  ASSERT_FALSE(drevveze40::checkSetupBoxes(b, s.setup, s.ProgramFolder, out).has_value());
  EXPECT_EQ(out.SetupPelmarFolder, "d:");

  // setup98.fil cannot be replaced: the frame stays open, nothing is stored.
  const std::string before = s.setup.SetupPercentileOrder;
  // A folder with the name of the set-up file makes the write fail; the file has to go first,
  // since a folder cannot be created in its place.
  fs::remove(file("setup98.fil"));
  fs::create_directories(file("setup98.fil"));
  // The order is switched to the other letter, D if A was stored, because an unchanged value could
  // not show whether the failed OK had stored anything.
  okWith([this, &before] { form->txtPercOrder->setText(before == "A" ? "D" : "A"); });
  ASSERT_NE(ui.lastMessage(), nullptr);
  EXPECT_EQ(ui.lastMessage()->title, "Setup Warning");
  EXPECT_FALSE(form->fraSetUp->isHidden());
  EXPECT_EQ(s.setup.SetupPercentileOrder, before);
}

}  // namespace
