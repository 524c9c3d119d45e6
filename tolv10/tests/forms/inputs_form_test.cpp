// The analysis form's dietary and non-dietary inputs (file choices, the format-code and
// matching-file checks, the AGM list, CEC availability) and the CEC report dialog, driven
// through the handlers with the scripted Ui answering.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/core/paths.h"
#include "platform/qt/qt_text.h"
#include "tolv10/forms/frmCEC.h"
#include "tolv10/tests/analysis_window.h"

namespace tolv10 {
namespace {

using plat::Answer;
using plat::qt::fromQ;
using plat::UiCall;

// Adds to the window fixture the helpers these tests share. The tests set control values or call
// handlers directly, then read the controls, the state and the log of calls kept by the scripted
// Ui.
struct InputsForm : testing::AnalysisWindow {
  // Asks whether the control would show if its window did, so the answer does not depend on the
  // window being on screen, but a hidden container still counts as hidden.
  bool shown(QWidget* w) { return w->isVisibleTo(w->window()); }

  std::string makeCode() const { return state.support.g_MakeCode; }
  // Counts file dialogs since the log was last cleared; messages share the same log and are left
  // out. Each comparison adds 0 or 1.
  int openDialogs() const {
    int n = 0;
    for (const UiCall& c : ui.calls()) n += c.kind == UiCall::Kind::OpenFile;
    return n;
  }
};

TEST_F(InputsForm, DietaryDuringARecallShowsItsControlsWithoutADialog) {
  f().txtResFile->setText("/somewhere/recalled.R10");
  // Starts at 1 so that the reset to 0 checked at the end can be seen.
  state.DistributionsLoaded = 1;
  tickQuietly(f().chkDietary);
  EXPECT_EQ(openDialogs(), 0);
  EXPECT_TRUE(shown(f().txtResFile));
  EXPECT_TRUE(shown(f().cmdShowDietaryFile));
  EXPECT_EQ(f().txtPotency->text(), "1.0");
  EXPECT_EQ(f().txtResFile->text(), "/somewhere/recalled.R10");
  EXPECT_EQ(state.DistributionsLoaded, 0);
}

TEST_F(InputsForm, CancellingTheResidueDialogUnchecksDietaryAndItsBoxes) {
  // An empty optional is the scripted form of a cancelled dialog.
  ui.answerFile(std::nullopt);
  f().chkDietary->setValue(1);
  // Stops the test here if no dialog opened, because front() on an empty log is undefined.
  ASSERT_EQ(openDialogs(), 1);
  const plat::FileDialogSpec& d = ui.calls().front().dialog;
  EXPECT_EQ(d.title, "Open Residue File");
  EXPECT_EQ(d.filter, "Residue files (*.R10)|*.R10;*.r10");
  EXPECT_EQ(d.initialFolder, work.folder());
  EXPECT_EQ(f().chkDietary->value(), 0);
  // The boxes that hang on Dietary must be disabled as well as cleared, or they could be ticked
  // without a residue file.
  for (plat::qt::CheckBox* c : {f().chkAdvancedWater, f().chkDMF, f().chkDrinkingWaterShared}) {
    EXPECT_EQ(c->value(), 0) << fromQ(c->objectName());
    EXPECT_FALSE(c->isEnabled()) << fromQ(c->objectName());
  }
  EXPECT_FALSE(shown(f().txtResFile));
  // The dialog started in the working folder, yet the process must end up back in the program
  // folder.
  EXPECT_EQ(plat::currentFolder(), state.g_ProgramFolder);
  // The hint beside the box names the extension that the dialog offers and the check takes.
  EXPECT_EQ(fromQ(f().lblResFile2->text()), "(d:\\path\\*.R10)");
}

TEST_F(InputsForm, ResidueChoiceChecksTheNameAndTheFormatCode) {
  // The make code has a character before it and more text after it and the file is still accepted,
  // so neither an exact nor a prefix comparison would satisfy this test.
  const std::string good = residueFile("good.R10", "x" + makeCode() + "MCNH2");
  const std::string old = residueFile("old.R10", "VEZE3");
  const std::string missing = work / "missing.R10";
  // Begins with the full stop because the two path messages space it differently: the first check
  // below cuts it off and supplies its own, the later one appends this text as it stands.
  const std::string pathTail =
      ". The pathname is probably incorrect. Press 'OK' to return to dialog box and make sure that the path name and "
      "file name are correctly matched, or press 'Cancel' to return to main menu.";
  // A missing name: OK asks again (with the last name proposed), then a good file is taken.
  ui.answerFile(missing);
  ui.answerMessage(Answer::OK);
  ui.answerFile(good);
  f().chkDietary->setValue(1);
  ASSERT_EQ(ui.messages().size(), 1u);
  // substr(1) leaves the blank at the front, so after ". " the expected message has two blanks
  // before "The pathname".
  EXPECT_EQ(ui.messages()[0].text, "Can't find file " + missing + ". " + pathTail.substr(1));
  EXPECT_EQ(ui.messages()[0].title, "Path error");
  EXPECT_EQ(ui.messages()[0].icon, plat::Icon::Exclamation);
  EXPECT_EQ(openDialogs(), 2);
  // The log runs dialog, message, dialog, so back() is the second dialog, and it proposes the name
  // that failed.
  EXPECT_EQ(ui.calls().back().dialog.fileName, missing);
  EXPECT_EQ(plat::qt::controlText(f().txtResFile), good);
  EXPECT_EQ(f().chkDietary->value(), 1);

  // Cancel in the message keeps the box ticked and the name.
  f().chkDietary->setValue(0);
  // Clearing the log makes the message count and index 0 below refer to this case alone.
  ui.clearCalls();
  ui.answerFile(missing);
  ui.answerMessage(Answer::Cancel);
  f().chkDietary->setValue(1);
  EXPECT_EQ(f().chkDietary->value(), 1);
  // This is the name from the first case: neither unticking Dietary nor the failed choice has
  // replaced it.
  EXPECT_EQ(plat::qt::controlText(f().txtResFile), good);

  // A name found in the current folder but not in the working folder.
  f().chkDietary->setValue(0);
  ui.clearCalls();
  suite.write("here.R10", "x");
  ui.answerFile(std::string("here.R10"));
  ui.answerMessage(Answer::Cancel);
  f().chkDietary->setValue(1);
  ASSERT_EQ(ui.messages().size(), 1u);
  // The dialog returned a bare name, and the message shows it joined to the working folder, where
  // it was looked for.
  EXPECT_EQ(ui.messages()[0].text, "Can't find file " + work.folder() + "here.R10" + pathTail);
  // Title and icon differ from the first path message ("Path error", Exclamation), so the two
  // cases need separate expectations.
  EXPECT_EQ(ui.messages()[0].title, "Path Error");
  EXPECT_EQ(ui.messages()[0].icon, plat::Icon::None);

  // An older format code empties the box and unticks Dietary.
  f().chkDietary->setValue(0);
  ui.clearCalls();
  ui.answerFile(old);
  f().chkDietary->setValue(1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "Reading Residue File");
  EXPECT_NE(ui.messages()[0].text.find("at version VEZE3."), std::string::npos);
  EXPECT_EQ(f().txtResFile->text(), "");
  EXPECT_EQ(f().chkDietary->value(), 0);
  EXPECT_EQ(plat::currentFolder(), state.g_ProgramFolder);
}

// The result depends on the order of the steps as well as on the boxes: dietary without water
// leaves CEC disabled when it is ticked first, but enabled when non-dietary has just been
// unticked. Reordering the steps changes what is tested.
TEST_F(InputsForm, CecIsAvailableByTheInputsIncluded) {
  frmDoRu& d = f();
  EXPECT_FALSE(d.chkCEC->isEnabled()) << "disabled at opening";
  tickQuietly(d.chkDietary);
  EXPECT_FALSE(d.chkCEC->isEnabled()) << "dietary alone";
  d.chkAdvancedWater->setValue(1);
  EXPECT_TRUE(d.chkCEC->isEnabled()) << "dietary with PRZM-EXAMS water";
  EXPECT_TRUE(shown(d.cmdAdvancedWater));
  d.chkAdvancedWater->setValue(0);
  EXPECT_FALSE(d.chkCEC->isEnabled());
  tickQuietly(d.chkNonDietary);
  EXPECT_TRUE(d.chkCEC->isEnabled()) << "non-dietary";
  d.chkNonDietary->setValue(0);
  EXPECT_TRUE(d.chkCEC->isEnabled()) << "unchecking non-dietary beside dietary without water leaves it";
  d.chkDietary->setValue(0);
  EXPECT_FALSE(d.chkCEC->isEnabled());
  tickQuietly(d.chkNonDietary);
  EXPECT_TRUE(d.chkCEC->isEnabled()) << "non-dietary whatever the dietary boxes hold";
  d.chkNonDietary->setValue(0);
  EXPECT_FALSE(d.chkCEC->isEnabled());
}

TEST_F(InputsForm, MatchingFileBoxAndTheDrinkingWaterBox) {
  frmDoRu& d = f();
  state.setup.g_DefaultDMF = work.folder() + "default.DMFN";
  // Builds one residue record that differs only in its leading number; record(101) starts with "
  // 101 ".
  const auto record = [](int c) { return " " + std::to_string(c) + " \"0101000000\",\"01\", .5  1  1  0 \"N\", \"\"\r\n"; };
  // The second body adds only record 550, so that record alone accounts for the drinking water box
  // being enabled and shown. The water case runs last, and its file stays in the box for the steps
  // after the loop.
  for (const auto& [body, water] : {std::pair{record(101), false}, std::pair{record(101) + record(550), true}}) {
    SCOPED_TRACE(water);
    plat::qt::setControlText(d.txtResFile, residueFile("r.R10", makeCode() + "NH2", body));
    tickQuietly(d.chkDietary);
    d.chkDMF->setValue(1);
    EXPECT_TRUE(shown(d.txtDMF));
    EXPECT_EQ(plat::qt::controlText(d.txtDMF), state.setup.g_DefaultDMF);
    EXPECT_EQ(d.chkDrinkingWaterShared->isEnabled(), water);
    EXPECT_EQ(shown(d.chkDrinkingWaterShared), water);
    // Unticking hides and disables the water box even when the file holds water, and lets the next
    // pass start from an unticked Dietary.
    d.chkDietary->setValue(0);
    EXPECT_FALSE(d.chkDrinkingWaterShared->isEnabled());
    EXPECT_FALSE(shown(d.chkDrinkingWaterShared));
  }
  tickQuietly(d.chkDietary);
  d.chkDMF->setValue(1);
  d.txtDMF->setText("diet");
  d.txtDMF_LostFocus();
  // A name without an extension is completed, and is accepted although no such file was written.
  EXPECT_EQ(d.txtDMF->text(), "diet.DMFN");
  // The log has not been cleared in this test, so this also shows that the loop above raised no
  // message.
  EXPECT_TRUE(ui.messages().empty()) << "not looked up";
  d.txtDMF->setText("diet.txt");
  d.txtDMF_LostFocus();
  EXPECT_EQ(ui.lastMessage()->text, "Dietary Matching File must have extension 'DMFN'");
  EXPECT_EQ(ui.lastMessage()->title, "Dietary Matching File Specification");
  // The lower-case extension passes the extension check, so this name gets as far as the lookup
  // and fails there.
  d.txtDMF->setText("gone.dmfn");
  d.txtDMF_LostFocus();
  EXPECT_EQ(ui.lastMessage()->text, "Can't find Dietary Matching File (gone.dmfn).");
  // Blanks alone count as an empty box, which withdraws the matching file instead of raising a
  // message.
  d.txtDMF->setText("  ");
  d.txtDMF_LostFocus();
  EXPECT_EQ(d.chkDMF->value(), 0);
  EXPECT_FALSE(shown(d.txtDMF));
}

// An AGM list of one AGX file in folder `sub` of the working folder.
struct AgmForm : InputsForm {
  std::string agm;
  void SetUp() override {
    InputsForm::SetUp();
    work.write("sub/TURF.AGX", "");
    // The list is a heading line, the START7 line and one entry. The entry names its file as turf,
    // without folder or extension, while the file beside the list is TURF.AGX.
    agm = work.write("sub/list.agm", "\"doc\"\r\nSTART7\r\n\"turf\",\"\",0,1,1,1\r\n");
  }
};

TEST_F(AgmForm, ChosenAgmFileIsCheckedAndRead) {
  frmDoRu& d = f();
  state.DistributionsLoaded = 1;
  // This file is never written, yet the message is about its type: the extension is judged before
  // the file is looked for.
  ui.answerFile(work.folder() + "sub/list.txt");
  ui.answerFile(agm);
  ui.answerMessage(Answer::OK);  // the reader's listing of the AGX files
  d.chkNonDietary->setValue(1);
  EXPECT_EQ(state.DistributionsLoaded, 0);
  // Only a minimum is asked for, because the reader's listing adds to the log after the refusal.
  ASSERT_GE(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "File " + work.folder() + "sub/list.txt is not an AGM file. Can't use this file.");
  EXPECT_EQ(ui.messages()[0].title, "Loading AGM file");
  EXPECT_EQ(openDialogs(), 2);
  EXPECT_EQ(ui.calls().front().dialog.title, "Select AGM File (*.AGM)");
  EXPECT_EQ(plat::qt::controlText(d.txtAGM), agm);
  // The folder kept is that of the list itself, with its closing slash, and not the working
  // folder.
  EXPECT_EQ(state.AgmFolder, work.folder() + "sub/");
  EXPECT_EQ(d.chkNonDietary->value(), 1);
  EXPECT_EQ(state.agmList.Count, 1);

  // Cancelled: non-dietary and CEC unticked, CEC disabled.
  d.chkNonDietary->setValue(0);
  ui.answerFile(std::nullopt);
  d.chkNonDietary->setValue(1);
  EXPECT_EQ(d.chkNonDietary->value(), 0);
  EXPECT_EQ(d.chkCEC->value(), 0);
  EXPECT_FALSE(d.chkCEC->isEnabled());
}

TEST_F(AgmForm, ReaderRefusalsEmptyTheBoxAndUntickNonDietary) {
  frmDoRu& d = f();
  // The heading line is as in the good list, but START7 is absent, and the reader refuses the
  // file.
  const std::string bad = work.write("bad.agm", "\"doc\"\r\nnothing here\r\n");
  ui.answerFile(bad);
  ui.answerMessage(Answer::OK);
  d.chkNonDietary->setValue(1);
  ASSERT_FALSE(ui.messages().empty());
  // The dialog gave a full path, but this message names the file without its folder.
  EXPECT_EQ(ui.lastMessage()->text, "File bad.agm is not a valid AGM file. Try another file name.");
  EXPECT_EQ(ui.lastMessage()->title, "Warning");
  EXPECT_EQ(d.txtAGM->text(), "");
  EXPECT_EQ(d.chkNonDietary->value(), 0);

  // Status 2: the user cancels the reader's listing; no message of the handler's own.
  ui.clearCalls();
  ui.answerFile(agm);
  ui.answerMessage(Answer::Cancel);
  d.chkNonDietary->setValue(1);
  // The one message is the listing that was cancelled; the box and the tick end as they do after a
  // refusal.
  EXPECT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(d.txtAGM->text(), "");
  EXPECT_EQ(d.chkNonDietary->value(), 0);
}

TEST_F(AgmForm, TypedNamesAreLookedUpInTheWorkingFolder) {
  frmDoRu& d = f();
  tickQuietly(d.chkNonDietary);
  // The typed list lies in the working folder itself, so its AGX file is needed there too; the one
  // in sub belongs to the other list.
  work.write("TURF.AGX", "");
  work.write("top.agm", "\"doc\"\r\nSTART7\r\n\"turf\",\"\",0,1,1,1\r\n");
  state.DistributionsLoaded = 1;
  // Focus handlers are called by hand in the order a user causes them, before and after the edit,
  // since leaving the box reads the list only when the text has changed.
  d.txtAGM_GotFocus();
  d.txtAGM->setText("nothere.agm");
  d.txtAGM_LostFocus();
  EXPECT_EQ(ui.lastMessage()->title, "Path Error");
  EXPECT_EQ(d.txtAGM->text(), "nothere.agm");
  // A name that is not found leaves the loaded distributions valid; they are dropped only once a
  // new list has been read, as below.
  EXPECT_EQ(state.DistributionsLoaded, 1);
  ui.answerMessage(Answer::OK);
  d.txtAGM->setText("top.agm");
  d.txtAGM_LostFocus();
  // After a successful read the bare name in the box is replaced by its full path.
  EXPECT_EQ(plat::qt::controlText(d.txtAGM), work.folder() + "top.agm");
  EXPECT_EQ(state.DistributionsLoaded, 0);
  // Unchanged since: nothing is read again.
  ui.clearCalls();
  d.txtAGM_LostFocus();
  EXPECT_TRUE(ui.calls().empty());
  // An emptied box reads nothing and says nothing.
  d.txtAGM->setText("");
  d.txtAGM_LostFocus();
  EXPECT_TRUE(ui.calls().empty());
}

TEST_F(InputsForm, ShowDietaryFileNeedsAnExistingFile) {
  plat::qt::setControlText(f().txtResFile, work / "gone.R10");
  f().cmdShowDietaryFile_Click();
  // The / binds tighter than +, so the path is joined first and then placed in the message.
  EXPECT_EQ(ui.lastMessage()->text, "File " + work / "gone.R10" + " is not available. Try another dietary residue file.");
  EXPECT_EQ(ui.lastMessage()->title, "Printing Dietary Residue File");
  // The run settings take the name from the box even though the file was refused.
  EXPECT_EQ(state.run.g_ResidueFile, work / "gone.R10");
}

TEST_F(InputsForm, CecDialogDisablesTheFormUntilEitherButton) {
  frmDoRu& d = f();
  tickQuietly(d.chkNonDietary);
  d.chkCEC->setValue(1);
  EXPECT_TRUE(shown(d.cmdCEC));
  d.cmdCEC_Click();
  // The reference is used to the end of the test, which relies on the dialog staying loaded
  // through OK, Cancel and the close box.
  frmCEC& c = *app.frmCEC;
  EXPECT_FALSE(d.isEnabled());
  EXPECT_TRUE(c.isVisible());
  EXPECT_EQ(c.lblLowPctl->text(), "Low Percentile (95-99.9)");
  EXPECT_TRUE(c.optPctlBounds->value());

  // OK refuses bounds that do not pass and keeps the dialog.
  c.txtLowPctl->setText("96");
  c.txtHighPctl->setText("96");
  c.cmdExit_Click();
  EXPECT_EQ(ui.lastMessage()->text, "High Percentile must be between Low Percentile and 100 %");
  EXPECT_EQ(ui.lastMessage()->title, "Illegal entry");
  EXPECT_FALSE(d.isEnabled());
  c.txtLowPctl->setText("95");
  c.txtHighPctl->setText("100");
  c.cmdExit_Click();
  EXPECT_TRUE(d.isEnabled());
  EXPECT_FALSE(c.isVisible());
  EXPECT_EQ(d.chkCEC->value(), 1);

  // Switching the kind keeps the bounds; Cancel keeps them too and unticks CEC.
  d.cmdCEC_Click();
  c.optExpBounds->setValue(true);
  EXPECT_EQ(c.lblLowPctl->text(), "Low Exposure");
  EXPECT_EQ(c.lblHighPctl->text(), "High Exposure");
  EXPECT_EQ(c.txtLowPctl->text(), "95");
  // Set just before Cancel to show that a cancelled dialog keeps even its latest edit.
  c.txtLowPctl->setText(".001");
  c.cndCancel_Click();
  EXPECT_TRUE(d.isEnabled());
  EXPECT_EQ(d.chkCEC->value(), 0);
  EXPECT_FALSE(shown(d.cmdCEC));
  EXPECT_EQ(c.txtLowPctl->text(), ".001");

  // The close box cancels as well, and the dialog stays loaded with its values.
  d.chkCEC->setValue(1);
  d.cmdCEC_Click();
  c.close();
  EXPECT_TRUE(d.isEnabled());
  EXPECT_EQ(d.chkCEC->value(), 0);
  EXPECT_TRUE(app.frmCEC.isLoaded());
  EXPECT_EQ(app.frmCEC->txtLowPctl->text(), ".001");

  // The CEC name box's rule.
  c.txtCECFlName->setText("x.csv");
  c.txtCECFlName_LostFocus();
  // Another extension is replaced, not added to or refused; the matching-file box, by contrast,
  // refuses one.
  EXPECT_EQ(c.txtCECFlName->text(), "x.CEC");
  // Clearing the form empties the name and selects percentile bounds.
  d.cmdClearForm_Click();
  EXPECT_EQ(c.txtCECFlName->text(), "");
  EXPECT_TRUE(c.optPctlBounds->value());
  // Clearing resets the kind of bounds but not their values, so the exposure figure is still there
  // under the percentile labels.
  EXPECT_EQ(c.txtLowPctl->text(), ".001");
}

TEST_F(InputsForm, CecHelpShowsItsTwoMessages) {
  app.frmCEC->Command1_Click();
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[0].title, "Help for CEC Report Set Up");
  // The line break is line feed then carriage return, and the search needs that exact order.
  EXPECT_NE(ui.messages()[0].text.find("CEC Boundaries:\n\rDefault = 'Percentile boundaries'"), std::string::npos);
  // rfind limited to position 0 is a starts-with test: it gives 0 on a match and npos otherwise.
  EXPECT_EQ(ui.messages()[1].text.rfind("CEC by Percentile Boundary method requires", 0), 0u);
}

}  // namespace
}  // namespace tolv10
