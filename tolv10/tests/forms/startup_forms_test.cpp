// Start-up, the main menu and the set-up form, driven through their handlers on a
// generated suite folder with the scripted Ui.
#include <gtest/gtest.h>

#include <filesystem>
#include <QApplication>

#include "platform/qt/form.h"
#include "platform/qt/qt_text.h"
#include "tolv10/core/startup/startup.h"
#include "tolv10/forms/frmSetUp.h"
#include "tolv10/forms/frmStartUp.h"
#include "tolv10/forms/tolv_app.h"
#include "testing/text_edits.h"
#include "tolv10/tests/fixture.h"

namespace tolv10 {
namespace {

using testing::GeneratedSuite;

// A Ui that notes, for every message, whether the main window was on screen.
class WatchingUi : public plat::ScriptedUi {
 public:
  TolvApp* app = nullptr;
  std::vector<bool> windowShown;
  plat::Answer message(const plat::MessageSpec& m) override {
    const auto* w = app ? app->frmStartUp.ifLoaded() : nullptr;
    windowShown.push_back(w && w->isVisible());
    return ScriptedUi::message(m);
  }
};

struct Program {
  TolvState state;
  WatchingUi ui;
  TolvApp app{state, ui};
  int ended = 0;
  Program() {
    ui.app = &app;
    app.endProgram = [this] { ++ended; };
  }
};

void makeExecutable(const std::string& path) {
  std::filesystem::permissions(path, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
}

TEST(StartUp, WithoutTheSupportFileNamesTheFolderAndShowsNoWindow) {
  plat::testing::TempFolder dir("tolv10");
  Program p;
  EXPECT_FALSE(p.app.StartProgram(dir.path()));
  ASSERT_EQ(p.ui.messages().size(), 1u);
  EXPECT_EQ(p.ui.messages()[0].title, "Initializing Tolvane");
  EXPECT_EQ(p.ui.messages()[0].text,
            "File TolvSupport.txt is not in the current directory ( " + dir.path() +
                ").  Please make sure that this file is in the Tolvane folder with the Tolv program and that this is "
                "the current directory. Can't continuue.");
  EXPECT_FALSE(p.app.frmStartUp.isLoaded());
}

TEST(StartUp, InTheGeneratedSuiteShowsTheMainMenuWithoutAnyMessage) {
  GeneratedSuite suite;
  ASSERT_TRUE(suite.ok()) << suite.error();
  Program p;
  ASSERT_TRUE(p.app.StartProgram(suite.path()));
  EXPECT_TRUE(p.ui.messages().empty()) << p.ui.messages()[0].text;
  frmStartUp& w = *p.app.frmStartUp;
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.windowTitle(), "Main Tolvane-VEZE Menu");
  EXPECT_EQ(p.state.setup.g_IntakeDataFolder, suite.summary().intakeFolder);
  EXPECT_EQ(p.state.support.g_MakeCode, "05-10-c");
  EXPECT_EQ(w.lblVersion->text(), " Ver.10.00, 05-10-c");
  // The library manager is not in this folder; the matching-file item is never on.
  EXPECT_FALSE(w.mnuShelver->isEnabled());
  EXPECT_FALSE(w.mnuOstrel->isEnabled());
  // The height model is ready.
  EXPECT_FLOAT_EQ(p.state.height.g_HeightWeightScale[2][4], 10.004f);
  p.app.ExitProgram();
}

TEST(StartUp, WithoutTheSetUpFileWarnsAfterTheWindowAndGoesOn) {
  GeneratedSuite suite;
  ASSERT_TRUE(suite.ok()) << suite.error();
  suite.remove("setuptolv.txt");
  Program p;
  ASSERT_TRUE(p.app.StartProgram(suite.path()));
  // The intake data files are looked for in the program folder: their message, then the
  // set-up file's once the window is there.
  const auto msgs = p.ui.messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0].text.rfind("Can't find the following files needed to run analysis:", 0), 0u);
  EXPECT_EQ(msgs[1].title, "SetUp File needed");
  EXPECT_EQ(msgs[1].text,
            "File setuptolv.txt is missing.  You should immediately go to Files|SetUp and complete the setup form "
            "before proceeding to a Tolvane analysis.");
  EXPECT_EQ(msgs[1].icon, plat::Icon::None);
  EXPECT_EQ(p.ui.windowShown, (std::vector<bool>{false, true}));
  EXPECT_TRUE(p.app.frmStartUp->isVisible());
  // The Analysis item refuses while the intake data files are missing.
  p.ui.clearCalls();
  p.state.DistributionsLoaded = 1;
  p.app.frmStartUp->mnuCompute_Click();
  ASSERT_EQ(p.ui.messages().size(), 1u);
  EXPECT_EQ(p.state.DistributionsLoaded, 1);
  p.app.ExitProgram();
}

// The set-up file saved as UTF-16 (with its mark or without) or holding a NUL byte: not read
// (every setting would move a line down, the folders be NUL-interleaved bytes, the
// percentile order lost); the program says so naming it, once the window is there, and goes
// on as without the file; the set-up form's OK then saves it as plain text.
TEST(StartUp, ASetUpFileThatIsNoPlainTextIsRefusedNamingItAndTheProgramGoesOn) {
  GeneratedSuite suite;
  ASSERT_TRUE(suite.ok()) << suite.error();
  const std::string text = suite.read("setuptolv.txt");
  for (const auto& c : plat::testing::notPlainTextForms(text, text.find('\n') + 1)) {
    SCOPED_TRACE(c.reason);
    suite.write("setuptolv.txt", c.bytes);
    Program p;
    ASSERT_TRUE(p.app.StartProgram(suite.path()));
    const auto msgs = p.ui.messages();
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[0].text.rfind("Can't find the following files needed to run analysis:", 0), 0u);
    EXPECT_EQ(msgs[1].title, "SetUp File needed");
    EXPECT_EQ(msgs[1].text, "File " + suite.path() + "/setuptolv.txt " + c.reason +
                                ". Its settings are not read: go to Files|SetUp and complete the setup form before "
                                "proceeding to a Tolvane analysis; its OK saves the file again as plain text.");
    EXPECT_EQ(p.ui.windowShown, (std::vector<bool>{false, true}));
    EXPECT_EQ(p.state.setup.g_WorkingFolder, "");
    EXPECT_EQ(p.state.setup.g_PercentileOrder, "");
    EXPECT_EQ(p.state.setup.g_IntakeDataFolder, "");
    p.app.ExitProgram();
  }
}

TEST(StartUp, AFaultySupportFileEndsTheProgramOnlyAtStartUp) {
  GeneratedSuite suite;
  ASSERT_TRUE(suite.ok()) << suite.error();
  Program p;
  ASSERT_TRUE(p.app.StartProgram(suite.path()));
  // A support data file that goes missing later: the Analysis item names it and the
  // program goes on.
  suite.remove("pidlook.dat");
  p.app.frmStartUp->mnuCompute_Click();
  ASSERT_EQ(p.ui.messages().size(), 1u);
  EXPECT_EQ(p.ui.messages()[0].title, "Tolvane Computational Module");
  EXPECT_EQ(p.ended, 0);
  EXPECT_TRUE(p.app.frmStartUp->isVisible());

  Program again;
  EXPECT_FALSE(again.app.StartProgram(suite.path()));
  EXPECT_FALSE(again.app.frmStartUp.isLoaded());
  p.app.ExitProgram();
}

TEST(MainMenu, StartsTheSuitesProgramsByAbsolutePathOrNamesTheMissingOne) {
  GeneratedSuite suite;
  ASSERT_TRUE(suite.ok()) << suite.error();
  suite.write("Skedit10", "#!/bin/sh\n");
  makeExecutable(suite.file("Skedit10"));
  Program p;
  ASSERT_TRUE(p.app.StartProgram(suite.path()));
  frmStartUp& w = *p.app.frmStartUp;
  w.mnuAGX_Click();
  ASSERT_EQ(p.ui.calls().back().kind, plat::UiCall::Kind::Start);
  EXPECT_EQ(p.ui.calls().back().text, suite.file("Skedit10"));
  EXPECT_TRUE(p.ui.messages().empty());

  suite.remove("Skedit10");
  w.mnuAGX_Click();
  w.mnuShelver_Click();
  w.mnuOstrel_Click();
  w.mnuR89_Click();
  const auto msgs = p.ui.messages();
  ASSERT_EQ(msgs.size(), 4u);
  EXPECT_EQ(msgs[0].text, "The Tolvane AGX file building program (SKEDIT10.EXE) is not installed in the current "
                          "directory (" + suite.path() + ")).");
  EXPECT_EQ(msgs[0].title, "Tolvane-VEZE");
  EXPECT_EQ(msgs[1].text, "The Tolvane Library Manager (Shelver10.exe) is not installed in the current directory (" +
                              suite.path() + ").");
  EXPECT_EQ(msgs[2].text, "Ostrel10.exe is not available in the Tolvane folder.");
  EXPECT_EQ(msgs[2].title, "Run Ostrel");
  EXPECT_EQ(msgs[3].title, "DREV Dietary Residue Files");
  EXPECT_EQ(msgs[3].text, "Use the DREV-VEZE Program to create the residue files needed for dietary analysis in the "
                          "Tolvane-VEZE program.");
  p.app.ExitProgram();
}

TEST(MainMenu, TheLibraryManagerItemFollowsThePresenceOfItsProgram) {
  GeneratedSuite suite;
  ASSERT_TRUE(suite.ok()) << suite.error();
  suite.write("Shelver10", "#!/bin/sh\n");
  makeExecutable(suite.file("Shelver10"));
  Program p;
  ASSERT_TRUE(p.app.StartProgram(suite.path()));
  EXPECT_TRUE(p.app.frmStartUp->mnuShelver->isEnabled());
  EXPECT_FALSE(p.app.frmStartUp->mnuOstrel->isEnabled());
  p.app.frmStartUp->mnuShelver_Click();
  EXPECT_EQ(p.ui.calls().back().text, suite.file("Shelver10"));
  p.app.ExitProgram();
}

TEST(MainMenu, ExitAndTheCloseBoxBothEndTheProgramWithEveryWindowUnloaded) {
  GeneratedSuite suite;
  ASSERT_TRUE(suite.ok()) << suite.error();
  for (bool closeBox : {false, true}) {
    Program p;
    ASSERT_TRUE(p.app.StartProgram(suite.path()));
    p.app.frmSetUp.get();  // a loaded form
    if (closeBox)
      EXPECT_TRUE(p.app.frmStartUp->close());
    else
      p.app.frmStartUp->mnuExit_Click();
    EXPECT_EQ(p.ended, 1) << closeBox;
    EXPECT_FALSE(p.app.frmStartUp.isLoaded()) << closeBox;
    EXPECT_FALSE(p.app.frmSetUp.isLoaded()) << closeBox;
  }
}

TEST(MainMenu, HelpListsTheFeaturesOneParagraphEach) {
  const std::string help = mainMenuHelpText();
  EXPECT_EQ(help.rfind("Main menu features:\r\n\r\nUse 'File|Set Up' to establish", 0), 0u);
  EXPECT_NE(help.find("residential treatments. \r\n\r\nUse 'File|Create/Edit Support Files|AGM File'"),
            std::string::npos);
  EXPECT_EQ(help.substr(help.size() - 28), "\r\n\r\nUse 'File|Exit' to Quit.");
}

// The set-up form, opened from the menu and driven by a scripted modal step.
struct SetUpFormTest : ::testing::Test {
  GeneratedSuite suite;
  Program p;
  plat::qt::ScriptedModalHost host;
  plat::qt::ScopedModalHost scope{host};
  void SetUp() override {
    ASSERT_TRUE(suite.ok()) << suite.error();
    ASSERT_TRUE(p.app.StartProgram(suite.path()));
  }
  void TearDown() override {
    EXPECT_TRUE(host.problems().isEmpty()) << host.problems().join("; ").toStdString();
    p.app.ExitProgram();
  }
};

TEST_F(SetUpFormTest, OpensFilledAndSavesTheSixLines) {
  host.expectForm<frmSetUp>([&](frmSetUp& f) {
    EXPECT_EQ(f.windowTitle(), "Set up variables ");
    EXPECT_EQ(f.txtResFiles->text().toStdString(), suite.summary().aggregate.workFolder);
    EXPECT_EQ(f.txtPercentiles->text(), "A");
    f.txtPercentiles->setText("q");
    EXPECT_EQ(f.txtPercentiles->text(), "") << "only A or D stays";
    f.txtPercentiles->setText("d");
    f.txtResFiles->setText(QString::fromStdString(suite.path()));  // no separator at its end
    f.txtCompanyName->setText("Acme, Inc.");
    f.cmdOkay_Click();
    EXPECT_FALSE(f.isLoaded()) << "a saved form unloads";
  });
  p.app.frmStartUp->mnuSetup_Click();
  EXPECT_EQ(p.state.setup.g_WorkingFolder, suite.path() + "/");
  EXPECT_EQ(p.state.AgmFolder, suite.path() + "/");
  EXPECT_EQ(p.state.g_PRZMFolder, suite.path() + "/");
  EXPECT_EQ(p.state.setup.g_PercentileOrder, "D");
  EXPECT_EQ(p.state.setup.g_PercentilesAscending, 0);
  EXPECT_EQ(suite.read("setuptolv.txt"), suite.path() + "/\r\n" + suite.summary().intakeFolder +
                                             "\r\nAcme, Inc.\r\nY\r\nD\r\n\r\n");

  // The company name with its comma survives a new start.
  Program next;
  ASSERT_TRUE(next.app.StartProgram(suite.path()));
  EXPECT_EQ(next.state.setup.g_CompanyName, "Acme, Inc.");
  EXPECT_EQ(next.state.setup.g_IntakeDataFolder, suite.summary().intakeFolder);
  next.app.ExitProgram();
}

TEST_F(SetUpFormTest, ARefusedFolderKeepsTheFormOpenAndTheFileAsItWas) {
  const std::string before = suite.read("setuptolv.txt");
  host.expectForm<frmSetUp>([&](frmSetUp& f) {
    f.txtConsumptionFiles->setText(QString::fromStdString(suite.path() + "/nowhere"));
    f.txtResFiles->setText(QString::fromStdString(suite.path()));
    f.cmdOkay_Click();
    EXPECT_TRUE(f.isVisible());
  });
  p.app.frmStartUp->mnuSetup_Click();
  ASSERT_EQ(p.ui.messages().size(), 1u);
  EXPECT_EQ(p.ui.messages()[0].text, suite.path() + "/nowhere/ is not a valid directory for food consumption files. ");
  EXPECT_EQ(suite.read("setuptolv.txt"), before);
  EXPECT_EQ(p.state.setup.g_WorkingFolder, suite.summary().aggregate.workFolder) << "nothing stored";
}

TEST_F(SetUpFormTest, APickedFolderIsInForceAtOnceAndCancelKeepsTheFile) {
  const std::string before = suite.read("setuptolv.txt");
  p.ui.answerFolder(suite.path());
  host.expectForm<frmSetUp>([&](frmSetUp& f) {
    f.SelectNhanesFolder();
    EXPECT_EQ(f.txtConsumptionFiles->text().toStdString(), suite.path() + "/");
    f.cmdCancel_Click();
  });
  p.app.frmStartUp->mnuSetup_Click();
  EXPECT_EQ(p.state.setup.g_IntakeDataFolder, suite.path() + "/");
  EXPECT_EQ(suite.read("setuptolv.txt"), before);
  ASSERT_EQ(p.ui.calls().front().kind, plat::UiCall::Kind::ChooseFolder);
  EXPECT_EQ(p.ui.calls().front().title, "Select path for NHANES Files ");
}

// A working folder is saved as the disk names it, in every letter a folder's name holds:
// Azerbaijani, Akan and phonetic letters too, whose UTF-8 is that of a typed capital and
// sign ("ə" is "É™"), and a name in Windows-1252 (a folder made on the desktop the files
// come from), which shows "é" as UTF-8 does.  Picked, then opened again from the file and
// kept with OK.
TEST_F(SetUpFormTest, AFolderIsSavedAsTheDiskNamesItInEveryLetter) {
  for (const std::string name : {"Sənədlər ɔkɔdɛ ʃ", "Donn\xE9" "es d\x92\xE9t\xE9"}) {
    const std::string work = suite.path() + "/" + name;
    SCOPED_TRACE(work);
    ASSERT_TRUE(std::filesystem::create_directory(work));
    p.ui.clearCalls();
    p.ui.answerFolder(work);
    host.expectForm<frmSetUp>([&](frmSetUp& f) {
      f.SelectWorkingFolder();
      EXPECT_EQ(f.txtResFiles->text(), plat::qt::pathControlText(work + "/"));
      f.cmdOkay_Click();
      EXPECT_FALSE(f.isLoaded()) << "a saved form unloads";
    });
    p.app.frmStartUp->mnuSetup_Click();
    EXPECT_TRUE(p.ui.messages().empty()) << p.ui.messages().front().text;
    EXPECT_EQ(p.state.setup.g_WorkingFolder, work + "/");
    const std::string saved = suite.read("setuptolv.txt");
    EXPECT_EQ(saved.substr(0, saved.find("\r\n")), work + "/");

    host.expectForm<frmSetUp>([&](frmSetUp& f) {
      EXPECT_EQ(f.txtResFiles->text(), plat::qt::pathControlText(work + "/"));
      f.cmdOkay_Click();
    });
    p.app.frmStartUp->mnuSetup_Click();
    EXPECT_TRUE(p.ui.messages().empty()) << p.ui.messages().front().text;
    EXPECT_EQ(suite.read("setuptolv.txt"), saved);
  }
}

}  // namespace
}  // namespace tolv10
