// The main window: start-up captions and menus, the set-up frame, the program starts,
// help and About, and the question before the program ends.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "drevveze40/core/output.h"
#include "drevveze40/core/startup.h"
#include "drevveze40/forms/frmStartUp.h"
#include "drevveze40/tests/fixture.h"
#include "platform/qt/form.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "testing/text_edits.h"
#include "testing/window_checks.h"

namespace {

using drevveze40::frmStartUp;
namespace qtest = plat::qt::test;

class FakeEditor : public drevveze40::ResidueEditorHost {
 public:
  void showEditor() override { ++shown; }
  bool saveBeforeProgramEnd() override {
    ++saves;
    return saveResult;
  }
  void closeAllWindows() override { ++closed; }
  bool settleListEdits() override { return listSettled; }
  int shown = 0, saves = 0, closed = 0;
  bool saveResult = true, listSettled = true;
};

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drevtest::writeTinySuite(dir.path());
    drevtest::writeProgram(dir.file("Longrun40"));
    ASSERT_TRUE(plat::setCurrentFolder(dir.path()));
    form = std::make_unique<frmStartUp>(s, ui);
    auto e = std::make_unique<FakeEditor>();
    editor = e.get();
    form->setEditorHost(std::move(e));
  }
  plat::testing::TempFolder dir;
  drevveze40::DrevState s;
  plat::ScriptedUi ui;
  std::unique_ptr<frmStartUp> form;
  FakeEditor* editor = nullptr;
};

TEST_F(MainWindowTest, StartUpCaptionsAndMenus) {
  ASSERT_TRUE(form->Form_Load());
  EXPECT_EQ(form->windowTitle(), "DREV-VEZE Main Menu");
  EXPECT_EQ(form->lblTitle->text(), "DREV-VEZE");
  EXPECT_EQ(form->Label12->text(), " Ver. 4.02, 05-10-c");
  EXPECT_EQ(form->Label11->text(), "Based on NHANES 2-day food consumption data for 2005-2010");
  EXPECT_EQ(form->mnuFiles->title(), "&File");
  EXPECT_EQ(form->mnuEditor->text(), "&Residue File Editor...");
  EXPECT_EQ(form->mnuExp4->text(), "Run &Acute...");
  EXPECT_TRUE(form->mnuExp1->isEnabled());   // Longrun40 present
  EXPECT_FALSE(form->mnuExp4->isEnabled());  // Peakrun40 absent
  EXPECT_FALSE(form->mnuScriber->isEnabled());
  EXPECT_TRUE(form->fraSetUp->isHidden());
  form->mnuEditor_Click();
  EXPECT_EQ(editor->shown, 1);
  EXPECT_EQ(s.FileSaved, 1);
}

TEST_F(MainWindowTest, HelpAboutAndScriber) {
  ASSERT_TRUE(form->Form_Load());
  form->mnuHelp_Click();
  EXPECT_EQ(ui.lastMessage()->title, "Help for Main Menu");
  EXPECT_EQ(ui.lastMessage()->text, drevveze40::mainHelpText());
  form->mnuAboutDrev_Click();
  EXPECT_EQ(ui.lastMessage()->title, "About DREV-VEZE");
  EXPECT_NE(ui.lastMessage()->text.find("USDA in its NHANES 2005-2010 test survey\r\n"), std::string::npos);
  form->mnuRunScriber_Click();
  EXPECT_EQ(ui.lastMessage()->text, "Scriber4.exe is not available in the DREV-VEZE folder.");
  ui.clearCalls();
  form->mnuExp1_Click();
  ASSERT_EQ(ui.calls().size(), 1u);
  EXPECT_EQ(ui.calls()[0].kind, plat::UiCall::Kind::Start);
}

TEST_F(MainWindowTest, SetUpFrameOkAndCancel) {
  ASSERT_TRUE(form->Form_Load());
  form->mnudefaultdir_Click();
  EXPECT_FALSE(form->fraSetUp->isHidden());
  EXPECT_FALSE(form->mnuEditor->isEnabled());
  EXPECT_FALSE(form->mnuExit->isEnabled());
  EXPECT_FALSE(form->mnuExp1->isEnabled());
  EXPECT_EQ(form->txtNLines->text(), "60");
  EXPECT_EQ(form->txtCompanyName->text(), "Test company");
  // The one-letter boxes keep only their two letters.
  form->txtPgBrk->setText("x");
  EXPECT_EQ(form->txtPgBrk->text(), "");
  form->txtPgBrk->setText("y");
  EXPECT_EQ(form->txtPgBrk->text(), "y");
  // A refusal keeps the frame open and the file as it was.
  const std::string before = drevtest::slurp(dir.file("SetupDREVNH.txt"));
  form->txtNLines->setText("80");
  form->cmdOkay_Click();
  EXPECT_EQ(ui.lastMessage()->text, "Lines per page for reports must be between 50 and 70.");
  EXPECT_FALSE(form->fraSetUp->isHidden());
  EXPECT_EQ(drevtest::slurp(dir.file("SetupDREVNH.txt")), before);
  form->txtNLines->setText("55");
  form->txtresfiles->setText(QString::fromStdString(dir.path()));
  form->cmdOkay_Click();
  EXPECT_TRUE(form->fraSetUp->isHidden());
  EXPECT_TRUE(form->mnuEditor->isEnabled());
  EXPECT_TRUE(form->mnuExp1->isEnabled());
  EXPECT_FALSE(form->mnuExp4->isEnabled());
  EXPECT_EQ(s.setup.SetupLinesPerPage, 55);
  EXPECT_EQ(s.setup.SetupPageBreaks, "Y");
  EXPECT_EQ(s.setup.SetupResidueFolder, dir.path() + "/");
  EXPECT_EQ(drevtest::slurp(dir.file("SetupDREVNH.txt")),
            dir.path() + "/\r\n 55 \r\nA\r\nTest company\r\n\r\n\r\nY\r\n\r\n\r\nN\r\n");
  // Cancel changes nothing and gives the menus back.
  form->mnudefaultdir_Click();
  form->txtCompanyName->setText("Other");
  form->cmdCancel_Click();
  EXPECT_EQ(s.setup.SetupCompanyName, "Test company");
  EXPECT_TRUE(form->mnuExit->isEnabled());
  // The folder picker: Cancel keeps the box, a choice fills it with the folder.
  form->mnudefaultdir_Click();
  ui.answerFolder(std::nullopt);
  form->cmdChangeFCFpath_Click();
  EXPECT_EQ(form->txtConsumptionFiles->text(), "");
  ui.answerFolder(dir.path());
  form->cmdChangeFCFpath_Click();
  EXPECT_EQ(form->txtConsumptionFiles->text().toStdString(), dir.path() + "/");
  EXPECT_EQ(ui.calls().back().title, "Select path for Food Consumption files");
}

// The window grows by the set-up frame's height where the window manager put it: standing low
// on the screen, it moves up so that the frame's boxes and buttons stay on the screen.
TEST_F(MainWindowTest, TheSetUpFrameKeepsTheWindowWholeOnTheScreen) {
  ASSERT_TRUE(form->Form_Load());
  qtest::layOut(*form);
  const QRect room = form->screen()->availableGeometry();
  const QMargins frame = plat::qt::frameMargins(*form);
  form->setGeometry(QRect(QPoint(room.left() + 20, room.bottom() - frame.bottom() - form->height() - 10), form->size()));
  QApplication::processEvents();
  ASSERT_TRUE(room.contains(plat::qt::frameRect(*form)));
  const int heightBefore = form->height();
  form->mnudefaultdir_Click();
  ASSERT_GT(form->height(), heightBefore + 100);
  EXPECT_TRUE(room.contains(plat::qt::frameRect(*form)))
      << "frame at y " << plat::qt::frameRect(*form).y() << ", height " << plat::qt::frameRect(*form).height()
      << ", screen height " << room.height();
  EXPECT_EQ(plat::qt::frameRect(*form).left(), room.left() + 20 - frame.left());
  EXPECT_EQ(qtest::frameProblem(*form), "");
  form->cmdCancel_Click();
  EXPECT_EQ(form->height(), heightBefore);
}

// A set-up file saved as UTF-16 ("Unicode"): the start-up says so, naming it, and goes on
// without its settings (no company line of NUL bytes, no 0 lines a page); the set-up frame
// says so again and shows empty boxes, and its OK saves the file as plain text, which the
// next start reads.
TEST_F(MainWindowTest, ASetUpFileSavedAsUtf16IsRefusedAndSavedAgainAsPlainText) {
  const std::string path = dir.file("SetupDREVNH.txt");
  dir.write("SetupDREVNH.txt", plat::testing::asUtf16(drevtest::slurp(path)));
  const std::string refused = "File " + plat::withSeparator(plat::currentFolder()) + "SetupDREVNH.txt" +
                              " is saved as UTF-16 (Unicode) text, not as plain text (ANSI). Its settings are not read: "
                              "enter them in 'File|Setup' in the main menu, whose OK saves them as plain text.";
  ASSERT_TRUE(form->Form_Load());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.lastMessage()->text, refused);
  EXPECT_EQ(ui.lastMessage()->title, "DREV VEZE");
  EXPECT_EQ(ui.lastMessage()->icon, plat::Icon::Information);
  EXPECT_EQ(s.setup.SetupLinesPerPage, 0);
  EXPECT_EQ(s.setup.SetupCompanyName, "");

  ui.clearCalls();
  form->mnudefaultdir_Click();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.lastMessage()->text, refused);
  EXPECT_FALSE(form->fraSetUp->isHidden());
  EXPECT_EQ(form->txtNLines->text(), "0");
  EXPECT_EQ(form->txtCompanyName->text(), "");
  form->txtNLines->setText("60");
  form->txtPgBrk->setText("Y");
  form->txtSourceYN->setText("N");
  form->txtPercOrder->setText("A");
  form->txtCompanyName->setText("Test company");
  form->cmdOkay_Click();
  EXPECT_TRUE(form->fraSetUp->isHidden()) << ui.lastMessage()->text;
  EXPECT_EQ(drevtest::slurp(path), "\r\n 60 \r\nA\r\nTest company\r\n\r\n\r\nY\r\n\r\n\r\nN\r\n");
  drevveze40::DrevState again;
  plat::ScriptedUi quiet;
  drevtest::loadTinyState(again, dir.path(), quiet);
  EXPECT_TRUE(quiet.calls().empty());
  EXPECT_EQ(again.setup.SetupCompanyName, "Test company");
}

TEST_F(MainWindowTest, ExitAsksBeforeDroppingUnsavedChanges) {
  ASSERT_TRUE(form->Form_Load());
  s.FileOpen = 1;
  s.FileSaved = 0;
  form->show();
  ui.answerMessage(plat::Answer::Cancel);
  form->mnuExit_Click();
  EXPECT_FALSE(form->programEnded());
  EXPECT_EQ(ui.lastMessage()->title, "Exiting DREV-VEZE");
  // The close box asks the same question; Cancel keeps the window.
  ui.answerMessage(plat::Answer::Cancel);
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(ui.messages().size(), 2u);
  // The save fails (cancelled in its dialog): the program stays.
  editor->saveResult = false;
  ui.answerMessage(plat::Answer::Yes);
  form->mnuExit_Click();
  EXPECT_FALSE(form->programEnded());
  EXPECT_EQ(editor->saves, 1);
  editor->saveResult = true;
  ui.answerMessage(plat::Answer::Yes);
  form->mnuExit_Click();
  EXPECT_TRUE(form->programEnded());
  EXPECT_EQ(editor->closed, 1);
  EXPECT_FALSE(form->isVisible());
}

// The distribution list editor keeps the program (its question was cancelled): nothing
// else is asked and nothing closes.
TEST_F(MainWindowTest, ExitStaysWhileTheListEditorKeepsItsEdits) {
  ASSERT_TRUE(form->Form_Load());
  s.FileOpen = 1;
  s.FileSaved = 0;
  form->show();
  editor->listSettled = false;
  form->mnuExit_Click();
  EXPECT_FALSE(form->programEnded());
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(editor->closed, 0);
  editor->listSettled = true;
  ui.answerMessage(plat::Answer::No);
  form->mnuExit_Click();
  EXPECT_TRUE(form->programEnded());
}

TEST_F(MainWindowTest, EditorCommandKeepsTheUnsavedMarkOfAnOpenFile) {
  ASSERT_TRUE(form->Form_Load());
  // After Exit to Main Menu answered No: no file open, the mark is reset.
  s.FileOpen = 0;
  s.FileSaved = 0;
  form->mnuEditor_Click();
  EXPECT_EQ(s.FileSaved, 1);
  // The editor is still open beside the main menu with unsaved changes: they stay marked.
  s.FileOpen = 1;
  s.FileSaved = 0;
  form->mnuEditor_Click();
  EXPECT_EQ(s.FileSaved, 0);
  EXPECT_EQ(editor->shown, 2);
}

TEST_F(MainWindowTest, MissingSupportListEndsTheProgram) {
  std::filesystem::remove(dir.file("DrevSupport.txt"));
  ui.answerInput("");
  EXPECT_FALSE(form->Form_Load());
  EXPECT_TRUE(form->programEnded());
}

TEST(DiskFileStep, CropGroupListDialogAndOverwriteQuestion) {
  plat::testing::TempFolder dir;
  const std::string existing = dir.file("old.CGL");
  ASSERT_TRUE(plat::writeFileAtomic(existing, "x"));
  common::OutputChoice out;
  out.ReportKind = 1;
  plat::ScriptedUi ui;
  // A previous name ending in cgl (any case) is offered again; one ending in txt is not.
  out.DiskFileName = dir.file("prev.cgl");
  ui.answerFile(std::nullopt);
  EXPECT_FALSE(drevveze40::drevDiskFileStep(out, "/res/", dir.path(), ui));
  EXPECT_EQ(ui.calls().back().dialog.fileName, dir.file("prev.cgl"));
  EXPECT_EQ(ui.calls().back().dialog.title, "Save Crop Group List as:");
  EXPECT_EQ(ui.calls().back().dialog.filter, "Crop Group List (*.CGL)|*.CGL");
  EXPECT_EQ(ui.calls().back().dialog.initialFolder, "/res/");
  out.DiskFileName = dir.file("prev.txt");
  ui.answerFile(std::nullopt);
  EXPECT_FALSE(drevveze40::drevDiskFileStep(out, "/res/", dir.path(), ui));
  EXPECT_EQ(ui.calls().back().dialog.fileName, "");
  // An existing file: No shows the dialog again, Cancel gives up, Yes accepts.
  ui.clearCalls();
  ui.answerFile(existing);
  ui.answerMessage(plat::Answer::No);
  ui.answerFile(existing);
  ui.answerMessage(plat::Answer::Cancel);
  EXPECT_FALSE(drevveze40::drevDiskFileStep(out, "/res/", dir.path(), ui));
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[0].text, "File " + existing + " already exists. Write over?");
  EXPECT_EQ(ui.messages()[0].title, "Warning!");
  EXPECT_EQ(ui.messages()[0].defaultButton, 2);
  EXPECT_EQ(out.DiskFileName, "");
  ui.answerFile(existing);
  ui.answerMessage(plat::Answer::Yes);
  EXPECT_TRUE(drevveze40::drevDiskFileStep(out, "/res/", dir.path(), ui));
  EXPECT_EQ(out.DiskFileName, existing);
  // A new name is accepted as typed, without an extension of its own.
  ui.answerFile(dir.file("list"));
  EXPECT_TRUE(drevveze40::drevDiskFileStep(out, "/res/", dir.path(), ui));
  EXPECT_EQ(out.DiskFileName, dir.file("list"));
}

}  // namespace
