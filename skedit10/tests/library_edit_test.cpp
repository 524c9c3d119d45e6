// The route libraries edited in the library manager hosted by the route screen: Edit and
// Create open frmShelver on the route's subset library or on a new one, its Save, Save As,
// Quick Save/Exit, Exit and close box hand the library back, and while it is open the
// library buttons, the route commands and File New, Open, Append and Close only bring it
// to the front.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "platform/core/scripted_ui.h"
#include "platform/qt/controls.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/qt_text.h"
#include "testing/window_checks.h"
#include "skedit10/tests/main_fixture.h"
#include "skedit10/tests/window_fixture.h"

namespace {

using plat::Answer;
using plat::qt::fromQ;
using skedit10::kContactKind;
using skedit10::kResidueKind;

std::string record(const std::string& items, const std::string& description) {
  return items + ",\"" + description + "\",\"g\",\"s\",0\r\n";
}

const std::string kLawn = "CONTACTSUBSET\r\n" + record("1,0,1.5", "Hands") + record("3,5,1.5,.3,0", "Feet");
const std::string kPool = "RESIDUESUBSET\r\n" + record("1,0,4", "Deck") + record("2,0,8", "Lawn");

// The inhalation route's screen shown, its contact library lawn.scn (named bare, as a
// scenario file names a library of its working folder) and its residue library pool.srs.
struct Hosted : skedit10test::MainWindowFixture {
  Hosted() {
    nameFileWithHeader();
    // Schedules and the route's residue scenario as a scenario that can be saved has them.
    const agx::AgxScenario full = skedit10test::completeScenario();
    agx::AgxScenario& sc = st.Scenario;
    sc.ScheduleSets = full.ScheduleSets;
    sc.RouteIncluded[1] = 1;
    sc.Routes[1] = full.Routes[1];
    sc.Routes[1].ContactLibraryPath = "lawn.scn";
    sc.Routes[1].ResidueLibraryPath = "pool.srs";
    dir.write("lawn.scn", kLawn);
    dir.write("pool.srs", kPool);
    w.show();
    w.mnuInhalation->trigger();
    screen = w.contact.ifLoaded();
    EXPECT_NE(screen, nullptr);
    ui.clearCalls();
  }
  shelver10::frmShelver* manager() { return w.shelver.ifLoaded(); }
  std::string& contactPath() { return st.Scenario.Routes[1].ContactLibraryPath; }
  std::string label() const { return plat::qt::controlText(screen->lblContactFileName2); }
  std::string screenCell(int row, int col) const { return screen->grdContactLib->textMatrix(row, col); }
  // Exit of the manager's File menu.
  void exitManager() { manager()->mnuExit->trigger(); }
  // Exit answered No at the save question: the manager gone, the route's contact library
  // lawn.scn as before Edit or Create, in the route, the label and the grid.
  void exitWithoutSavingBackToLawn() {
    ui.answerMessage(Answer::No);
    exitManager();
    EXPECT_EQ(manager(), nullptr);
    EXPECT_EQ(contactPath(), "lawn.scn");
    EXPECT_EQ(label(), "lawn.scn");
    EXPECT_EQ(screenCell(3, 1), "Feet");
  }

  skedit10::frmContact* screen = nullptr;
};

TEST(LibraryEdit, EditOpensTheRoutesLibraryAndExitWithoutAWritePutsThePathBack) {
  Hosted t;
  ASSERT_EQ(t.label(), "lawn.scn");
  t.screen->cmdEditContactLib->click();
  shelver10::frmShelver* m = t.manager();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->isVisible());
  EXPECT_TRUE(t.ui.messages().empty());
  EXPECT_EQ(fromQ(m->windowTitle()), "Tolvane Library Manager - Contact Functions");
  EXPECT_EQ(fromQ(m->lblFileType2->text()), "Subset Contact");
  EXPECT_EQ(fromQ(m->cmdShowRDF->text()), "Show Available CDFs");
  EXPECT_EQ(m->cmbDistType->count(), 15);
  EXPECT_EQ(fromQ(m->cmbDistType->itemText(6)), "6 - CDF File");
  EXPECT_TRUE(m->cmdQuickSave->isVisible());
  EXPECT_TRUE(m->fraQuickFind->isVisible());
  for (QAction* a : {m->mnuFileType->menuAction(), m->mnuNew, m->mnuOpen->menuAction(), m->mnuAppend->menuAction(),
                     m->mnuWriteSubset->menuAction(), m->mnuClose})
    EXPECT_FALSE(a->isEnabled()) << fromQ(a->text());
  EXPECT_TRUE(m->mnuSave->isEnabled());
  EXPECT_EQ(m->grdLib->textMatrix(3, 1), "Feet");
  EXPECT_EQ(fromQ(m->txtParam1->text()), "1.5");  // record 1 in the entry fields
  // The bare name was completed with the working folder, and is the route's path now.
  EXPECT_EQ(plat::qt::controlText(m->lblCFName), t.dir.file("lawn.scn"));
  EXPECT_EQ(t.contactPath(), t.dir.file("lawn.scn"));
  EXPECT_EQ(t.label(), t.dir.file("lawn.scn"));
  EXPECT_EQ(t.st.Manager.HostedFlag, 1);
  EXPECT_TRUE(t.screen->isVisible());
  EXPECT_TRUE(t.screen->isEnabled());
  EXPECT_THAT(plat::qt::test::windowProblems(*m), ::testing::IsEmpty());

  // The save question is asked although nothing changed; Cancel stays, No leaves.
  t.ui.answerMessage(Answer::Cancel);
  t.exitManager();
  EXPECT_EQ(t.ui.lastMessage()->title, "Save Current Library File");
  EXPECT_EQ(t.ui.lastMessage()->text, "Do you want to save the current file before exiting?");
  EXPECT_EQ(t.ui.lastMessage()->buttons, plat::Buttons::YesNoCancel);
  EXPECT_EQ(t.manager(), m);
  t.st.Session.FileSaved = 1;
  t.exitWithoutSavingBackToLawn();
  EXPECT_EQ(t.screen->focusWidget(), t.screen->cmdHelpContactLib);
  EXPECT_EQ(t.st.Session.FileSaved, 0);
  EXPECT_EQ(t.st.Session.ExitGuard, 0);
  EXPECT_TRUE(t.screen->isVisible());
  EXPECT_TRUE(t.ui.allAnswersUsed());
}

TEST(LibraryEdit, WhileTheManagerIsOpenTheLibraryButtonsAndRouteCommandsOnlyRaiseIt) {
  Hosted t;
  t.screen->cmdEditResidueLib->click();
  ASSERT_NE(t.manager(), nullptr);
  EXPECT_EQ(fromQ(t.manager()->windowTitle()), "Tolvane Library Manager - Residue Functions");
  EXPECT_EQ(fromQ(t.manager()->cmdShowRDF->text()), "Show Available RDF/EDFs");
  EXPECT_EQ(fromQ(t.manager()->cmbDistType->itemText(6)), "6 - RDF File");
  t.ui.clearCalls();
  const skedit10::LibraryEditRequest request = t.st.EditRequest;
  const agx::AgxScenario scenario = t.st.Scenario;
  const std::string caption = fromQ(t.screen->windowTitle());
  for (QPushButton* b : {t.screen->cmdLoadContactLib, t.screen->cmdEditContactLib, t.screen->cmdNewConLib,
                         t.screen->cmdLoadResidueLib, t.screen->cmdEditResidueLib, t.screen->cmdNewResLib})
    b->click();
  for (QAction* a : {t.w.mnuInhalation, t.w.mnuDermal, t.w.mnuOral}) a->trigger();
  // Nor can another scenario take the place of the one the manager's Exit hands back to.
  t.w.mnuAppend->setEnabled(true);
  for (QAction* a : {t.w.mnuNew, t.w.mnuOpen, t.w.mnuAppend, t.w.mnuClose}) a->trigger();
  EXPECT_EQ(t.st.Session.FileOpen, 1);
  EXPECT_TRUE(t.ui.calls().empty());
  EXPECT_TRUE(t.st.Scenario == scenario);
  EXPECT_EQ(t.st.EditRequest.PreviousLibraryPath, request.PreviousLibraryPath);
  EXPECT_EQ(t.st.Session.CurrentRoute, 1);
  EXPECT_EQ(fromQ(t.screen->windowTitle()), caption);
  EXPECT_EQ(t.manager()->grdLib->textMatrix(2, 1), "Lawn");

  // Once the manager is left, the buttons work again.
  t.ui.answerMessage(Answer::No);
  t.exitManager();
  EXPECT_EQ(t.st.Scenario.Routes[1].ResidueLibraryPath, "pool.srs");
  t.ui.answerMessage(Answer::No);
  t.screen->cmdNewResLib->click();
  EXPECT_EQ(t.ui.lastMessage()->title, "Create New Residue Distribution Library");
  EXPECT_EQ(t.manager(), nullptr);
}

TEST(LibraryEdit, SaveAsThenMoreEditsThenExitWithNoReimportsTheWrittenFile) {
  Hosted t;
  t.screen->cmdEditContactLib->click();
  ASSERT_NE(t.manager(), nullptr);
  t.st.Session.FileSaved = 1;
  // A name the scenario file could not hold is refused, and the dialog shows again.
  t.ui.answerFile(t.dir.file("a\"b.scn"));
  t.ui.answerFile(t.dir.file("new.scn"));
  t.manager()->mnuSaveAs->trigger();
  ASSERT_GE(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.messages()[0].text,
            "The file name " + t.dir.file("a\"b.scn") + " cannot be stored in the AGX file. Choose a name without "
                                                       "double quotes.");
  EXPECT_FALSE(t.dir.exists("a\"b.scn"));
  ASSERT_TRUE(t.dir.exists("new.scn"));
  // The new name is the route's path at once.
  EXPECT_EQ(t.contactPath(), t.dir.file("new.scn"));
  EXPECT_EQ(plat::qt::controlText(t.manager()->lblCFName), t.dir.file("new.scn"));
  EXPECT_EQ(t.st.Manager.SavedAsFlag, 1);
  EXPECT_EQ(t.st.Session.FileSaved, 0);

  // A later edit, not saved: Exit with No brings the written file back into the grid.
  t.st.Manager.lib.Records[3].RecordDescription = "Later";
  t.st.Manager.LibrarySaved = 0;
  t.ui.answerMessage(Answer::No);
  t.exitManager();
  EXPECT_EQ(t.manager(), nullptr);
  EXPECT_EQ(t.contactPath(), t.dir.file("new.scn"));
  EXPECT_EQ(t.label(), t.dir.file("new.scn"));
  EXPECT_EQ(t.screenCell(3, 1), "Feet");
  EXPECT_EQ(t.st.Libraries.Contact.LoadedCount, 2);
  EXPECT_EQ(t.dir.read("lawn.scn"), kLawn);
}

TEST(LibraryEdit, CreateAnsweredNoOnlyMovesTheFocus) {
  Hosted t;
  t.ui.answerMessage(Answer::No);
  t.screen->cmdNewConLib->click();
  ASSERT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.lastMessage()->title, "Create New Contact Distribution Library");
  EXPECT_EQ(t.ui.lastMessage()->text,
            "If you start a new Contact Function Library, the contact distributions displayed on this form will be "
            "replaced with the distributions from the new library.\n\r\n\rAre you sure you want to create a new "
            "Contact Function Library?");
  EXPECT_EQ(t.ui.lastMessage()->icon, plat::Icon::Exclamation);
  EXPECT_EQ(t.manager(), nullptr);
  EXPECT_EQ(t.screen->focusWidget(), t.screen->cmdHelpContactLib);
  EXPECT_EQ(t.contactPath(), "lawn.scn");
}

TEST(LibraryEdit, CreateOverAnExistingFileStartsEmptyAndExitWithNoRestoresThePreviousLibrary) {
  Hosted t;
  t.dir.write("old.scn", kLawn);
  t.ui.answerMessage(Answer::Yes);
  t.ui.answerFile(t.dir.file("old.scn"));
  t.ui.answerMessage(Answer::Yes);  // "already exits. Write over?"
  t.screen->cmdNewConLib->click();
  shelver10::frmShelver* m = t.manager();
  ASSERT_NE(m, nullptr);
  const auto dialogs = [&t] {
    std::vector<plat::UiCall> out;
    for (const plat::UiCall& c : t.ui.calls())
      if (c.kind == plat::UiCall::Kind::OpenFile) out.push_back(c);
    return out;
  }();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].dialog.title, "Open New Contact Subset Library File");
  EXPECT_EQ(dialogs[0].dialog.initialFolder, t.st.Session.WorkingFolder);
  EXPECT_EQ(t.ui.lastMessage()->text, "File " + t.dir.file("old.scn") + " already exits. Write over?");
  EXPECT_EQ(t.st.EditRequest.NewFileFlag, 1);
  EXPECT_EQ(m->grdLib->rows(), 1001);
  EXPECT_EQ(m->grdLib->textMatrix(3, 0), "3");
  EXPECT_EQ(m->grdLib->textMatrix(3, 1), "");
  EXPECT_EQ(fromQ(m->lblHighestRec->text()), "0");
  EXPECT_EQ(plat::qt::controlText(m->lblCFName), t.dir.file("old.scn"));
  EXPECT_EQ(t.contactPath(), t.dir.file("old.scn"));
  EXPECT_EQ(t.label(), t.dir.file("old.scn"));
  EXPECT_EQ(t.dir.read("old.scn"), kLawn);  // nothing written yet

  t.exitWithoutSavingBackToLawn();
  EXPECT_EQ(t.dir.read("old.scn"), kLawn);
}

TEST(LibraryEdit, EditWithAnEmptyLabelAsksForANewLibraryAndCancelKeepsThePreviousPath) {
  Hosted t;
  // A refused Load empties the label and keeps the route's path.
  t.dir.write("empty.scn", "CONTACTSUBSET\r\n");
  const auto refusedLoad = [&t] {
    t.ui.answerMessage(Answer::Yes);
    t.ui.answerFile(t.dir.file("empty.scn"));
    t.screen->cmdLoadContactLib->click();
    ASSERT_EQ(t.label(), "");
    ASSERT_EQ(t.contactPath(), "lawn.scn");
    t.ui.clearCalls();
  };
  refusedLoad();

  t.ui.answerFile(std::nullopt);
  t.screen->cmdEditContactLib->click();
  ASSERT_EQ(t.ui.calls().size(), 1u);
  EXPECT_EQ(t.ui.calls()[0].dialog.title, "Open New Contact Subset Library File");
  EXPECT_EQ(t.manager(), nullptr);
  EXPECT_EQ(t.contactPath(), "lawn.scn");
  EXPECT_EQ(t.label(), "lawn.scn");
  EXPECT_EQ(t.screen->grdContactLib->rows(), 1);  // the grid as the Load left it
  EXPECT_TRUE(t.screen->isVisible());

  // With a name: an empty library under it; Exit without a write puts the path back.  A
  // name the scenario file could not hold shows the dialog again.
  refusedLoad();
  t.ui.answerFile(t.dir.file("a\"b.scn"));
  t.ui.answerFile(t.dir.file("fresh.scn"));
  t.screen->cmdEditContactLib->click();
  ASSERT_NE(t.manager(), nullptr);
  EXPECT_EQ(t.ui.messages()[0].text.rfind("The file name " + t.dir.file("a\"b.scn") + " cannot be stored", 0), 0u);
  EXPECT_EQ(t.manager()->grdLib->textMatrix(1, 1), "");
  EXPECT_EQ(t.contactPath(), t.dir.file("fresh.scn"));
  EXPECT_EQ(t.label(), t.dir.file("fresh.scn"));
  t.ui.answerMessage(Answer::No);
  t.exitManager();
  EXPECT_EQ(t.contactPath(), "lawn.scn");
  EXPECT_FALSE(t.dir.exists("fresh.scn"));
}

TEST(LibraryEdit, AConvertedLibraryIsSavedUnderItsTemporaryNameAndTheScenarioSaveRefusesIt) {
  Hosted t;
  t.dir.write("TempCon1.SCN", kLawn);
  t.contactPath() = t.dir.file("TempCon1.SCN");
  t.st.LibraryView->showPath(kContactKind, t.contactPath());
  t.screen->cmdEditContactLib->click();
  ASSERT_NE(t.manager(), nullptr);
  t.st.Manager.lib.Records[3].RecordDescription = "Ankles";
  t.manager()->cmdQuickSave->click();  // Save, then Exit: no question after the write
  EXPECT_EQ(t.manager(), nullptr);
  EXPECT_EQ(t.contactPath(), t.dir.file("TempCon1.SCN"));
  EXPECT_EQ(t.screenCell(3, 1), "Ankles");
  for (const plat::UiCall& c : t.ui.messages()) EXPECT_NE(c.title, "Save Current Library File");

  t.ui.clearCalls();
  t.w.main.mnuSave_Click();
  ASSERT_NE(t.ui.lastMessage(), nullptr);
  EXPECT_EQ(t.ui.lastMessage()->text.rfind("You must change the temporary contact library file name", 0), 0u);
  EXPECT_FALSE(t.dir.exists("lawn.agx"));
}

TEST(LibraryEdit, TheCloseBoxActsAsExitAndAFailedSaveAsKeepsTheManagerOpen) {
  Hosted t;
  t.screen->cmdEditContactLib->click();
  shelver10::frmShelver* m = t.manager();
  ASSERT_NE(m, nullptr);
  t.st.Manager.lib.Records[3].RecordDescription = "Later";
  // Yes, then a cancelled Save As: nothing is lost, the manager stays.
  t.ui.answerMessage(Answer::Yes);
  t.ui.answerFile(std::nullopt);
  m->close();
  EXPECT_EQ(t.manager(), m);
  EXPECT_TRUE(m->isVisible());
  EXPECT_EQ(t.contactPath(), t.dir.file("lawn.scn"));
  EXPECT_EQ(t.st.Manager.lib.Records[3].RecordDescription, "Later");
  // No: the close box leaves like Exit.
  t.ui.answerMessage(Answer::No);
  m->close();
  EXPECT_EQ(t.manager(), nullptr);
  EXPECT_EQ(t.contactPath(), "lawn.scn");
  EXPECT_TRUE(t.screen->isVisible());
  EXPECT_TRUE(t.ui.allAnswersUsed());
}

TEST(LibraryEdit, AFileTheManagerRefusesClosesItAndKeepsTheOldPathAndGrid) {
  Hosted t;
  t.dir.write("lawn.scn", "CONTACTSUBSET\r\n" + record("1,99,1", "Bad"));
  t.screen->cmdEditContactLib->click();
  EXPECT_EQ(t.manager(), nullptr);
  EXPECT_FALSE(t.ui.messages().empty());
  EXPECT_EQ(t.contactPath(), "lawn.scn");
  EXPECT_EQ(t.label(), "lawn.scn");
  EXPECT_EQ(t.screenCell(3, 1), "Feet");
  EXPECT_TRUE(t.screen->isVisible());
}

TEST(LibraryEdit, FileExitAsksTheManagersSaveQuestionFirst) {
  Hosted t;
  t.screen->cmdEditContactLib->click();
  ASSERT_NE(t.manager(), nullptr);
  t.ui.answerMessage(Answer::Cancel);
  EXPECT_FALSE(t.w.main.mnuExit_Click());
  EXPECT_FALSE(t.w.programEnded());
  ASSERT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.lastMessage()->title, "Save Current Library File");
  EXPECT_NE(t.manager(), nullptr);

  // No at the manager, then the route screen's and the editor's own questions.
  t.ui.answerMessage(Answer::No);
  t.ui.answerMessage(Answer::Yes);  // the route screen's cancel question
  t.ui.answerMessage(Answer::No);   // "Save file first?"
  EXPECT_TRUE(t.w.main.mnuExit_Click());
  EXPECT_TRUE(t.w.programEnded());
  const std::vector<plat::UiCall> asked = t.ui.messages();
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[1].title, "Save Current Library File");
  EXPECT_EQ(asked[2].title, "Warning");
  EXPECT_EQ(asked[3].text, "Save file first?");
  EXPECT_EQ(t.manager(), nullptr);
}

}  // namespace
