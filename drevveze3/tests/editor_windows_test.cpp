// The older editor windows on the generated suite of their database: the window and dialog
// each database gets, the crop-group boxes they hold, the file commands with the flags
// FileOpen, FileIsNew and FileSaved, Open's filters and folders, the header command, the
// checks before every save, and the crop-group boxes' clicks with the two exclusion tables.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drevveze3/core/profile.h"
#include "drevveze3/forms/frmStartUp.h"
#include "drevveze3/tests/older_suite.h"
#include "drevveze40/core/residuefile.h"
#include "drevveze40/core/startup.h"
#include "drevveze40/forms/editor_windows.h"
#include "drevveze40/forms/frmCropGroupRGA.h"
#include "drevveze40/forms/frmHeader.h"
#include "drevveze40/forms/frmResidueRGA.h"
#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "platform/qt/form.h"
#include "platform/qt/qt_text.h"
#include "testing/generated_suite.h"
#include "testing/window_checks.h"
#include "tools/sampledata/residue_samples.h"

namespace {

using drevveze40::DrevState;
using plat::Answer;
using plat::qt::fromQ;

// Indexed by the database number: 0, 1 or 2.
const char* const kExtension[] = {".R98", ".R1D", ".R2D"};

// Qt does not run deferred deletions from a plain processEvents call made outside an event loop,
// so they are sent explicitly. Several rounds catch events posted by the previous round's
// deletions.
void settle() {
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Each test calls start() itself with the database it needs. The window's slots are then called
// directly, the scripted user interface supplies the answers to dialogs and message boxes, and the
// flags in s show the outcome.
class OlderEditorWindows : public ::testing::Test {
 protected:
  // The generated suite of the database with its sample residue files, the program
  // started in it and the editor window shown.
  void start(int database) {
    // The parameter hides the member of the same name. The member must be set first because ext()
    // reads it below.
    this->database = database;
    suite = std::make_unique<plat::testing::GeneratedSuite>(drev3test::olderSuite(database, 10), "drev3ed");
    ASSERT_TRUE(suite->ok) << suite->error;
    std::string error;
    ASSERT_TRUE(sampledata::writeSampleResidueFiles(suite->path(), true, &error, &samples)) << error;
    ASSERT_TRUE(drev3test::startOlder(*suite, s, ui));
    ASSERT_EQ(s.profile.ConsumptionDatabase, database);
    // The folder comes from the set-up, so it can be read only after the program has started.
    residues = plat::withSeparator(s.setup.SetupResidueFolder);
    // A file with the right extension and a single line of text, for the tests in which Open must
    // refuse the content.
    ASSERT_TRUE(plat::writeFileAtomic(residues + "bad" + ext(), "garbage\r\n"));
    // The modal host must be in place before a window can open a dialog; TearDown removes it after
    // the windows are gone.
    modalScope = std::make_unique<plat::qt::ScopedModalHost>(modal);
    w = std::make_unique<drevveze40::EditorWindows>(s, ui, nullptr);
    w->showEditor();
    // Drops what starting up recorded, so that a test counts only its own dialogs and messages.
    ui.clearCalls();
  }
  // Tests that go through several databases also call this by hand before each start(), the first
  // time with no window yet. The null check and the resets make repeated calls harmless.
  void TearDown() override {
    if (w) w->closeAllWindows();
    w.reset();
    modalScope.reset();
    // Deletions the windows have put off are delivered now, while the state they refer to still
    // exists.
    settle();
  }

  std::string ext() const { return kExtension[database]; }
  std::string file(const std::string& name) const { return residues + name; }
  // Both windows are reached through this type; the agency window is derived from it, which is why
  // one table of commands can serve every database.
  drevveze40::frmResidueNH& editor() { return w->editorWindow(); }
  plat::qt::CheckBox& box(int g) { return *editor().chkCG[g]; }

  // Leaves a new file open and unsaved: FileOpen 1, FileIsNew 1, FileSaved 0. The chemical name
  // goes straight into the model, and passing blanks gives the state in which saving is refused.
  void newFile(const std::string& chemical = "Chem") {
    ui.answerFile(file("n" + ext()));
    editor().mnuNew_Click();
    ASSERT_EQ(s.FileOpen, 1);
    s.model.ChemicalName = chemical;
    ui.clearCalls();
  }
  // Leaves an existing file open and unchanged: FileOpen 1, FileIsNew 0, FileSaved 1. The last
  // message is printed on failure because it tells why the file was refused.
  void openSample() {
    ui.answerFile(samples.pointEstimate);
    editor().mnuOpen_Click();
    ASSERT_EQ(s.FileOpen, 1) << (ui.lastMessage() ? ui.lastMessage()->text : "");
    ui.clearCalls();
  }
  // Numbers start at 1, so 0 means that the code was not found.
  int indexOf(const std::string& code) const {
    for (int n = 1; n <= s.model.MaxCommodityIndex; ++n)
      if (plat::trim(s.model.ComCode[n]) == code) return n;
    return 0;
  }
  // Texts in the order shown; comparing the whole list also catches a message too many.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& m : ui.messages()) out.push_back(m.text);
    return out;
  }
  std::vector<std::string> titles() const {
    std::vector<std::string> out;
    for (const auto& m : ui.messages()) out.push_back(m.title);
    return out;
  }

  int database = 0;
  std::unique_ptr<plat::testing::GeneratedSuite> suite;
  sampledata::ResidueSamples samples;
  std::string residues;
  // The windows keep working on s and ui, so both are declared before w. Members are destroyed in
  // reverse order, which ends the windows first even if TearDown did not.
  DrevState s;
  plat::ScriptedUi ui;
  plat::qt::ScriptedModalHost modal;
  std::unique_ptr<plat::qt::ScopedModalHost> modalScope;
  std::unique_ptr<drevveze40::EditorWindows> w;
};

// ---- the windows of each database -------------------------------------------------------

TEST_F(OlderEditorWindows, TheAgencyDatabaseGetsTheAgencyWindowAndDialogWith38UncaptionedBoxes) {
  start(0);
  EXPECT_TRUE(w->frmResidueRGA.isLoaded());
  EXPECT_FALSE(w->frmResidueNH.isLoaded());
  // The reference has the base type, so the cast is what shows that the derived agency window was
  // created.
  EXPECT_NE(qobject_cast<drevveze40::frmResidueRGA*>(&editor()), nullptr);
  EXPECT_EQ(editor().objectName(), "frmResidueRGA");
  EXPECT_EQ(editor().windowTitle(), "DREV Residue File Editor");
  EXPECT_NE(qobject_cast<drevveze40::frmCropGroupRGA*>(&w->cropGroupDialog()), nullptr);
  EXPECT_EQ(w->cropGroupDialog().objectName(), "frmCropGroupRGA");
  EXPECT_FALSE(w->frmCropGroupNH.isLoaded());
  // Boxes 0 to 38 stand without captions until a crop-group view captions them.
  for (int g = 0; g <= 38; ++g) {
    ASSERT_NE(editor().chkCG[g], nullptr) << g;
    EXPECT_TRUE(box(g).text().isEmpty()) << g;
  }
  // One past the last box: the array answers with null for a number that has no control.
  EXPECT_EQ(editor().chkCG[39], nullptr);
  // isHidden tells whether the panel itself was hidden, which isVisible could not separate from a
  // hidden parent.
  EXPECT_TRUE(editor().frameCGChoice->isHidden());
  newFile();
  editor().mnuFoodSelCrop_Click();
  EXPECT_FALSE(editor().frameCGChoice->isHidden());
  // Opening the crop-group view is what gives the boxes their captions: box 0 gets the fixed text,
  // and box g the name of group g.
  EXPECT_EQ(fromQ(box(0).text()), "All crop groups");
  EXPECT_EQ(fromQ(box(6).text()), s.model.CropGroupName[6]);
  // An empty string means that the layout check found nothing to report.
  EXPECT_EQ(plat::qt::test::problemsOf({&editor()}), "");
}

// Three columns of 25 would not fit a 768-line screen with the print options: the boxes
// stand in four columns of 18.
TEST_F(OlderEditorWindows, TheNhDatabasesGetTheNhWindowWith72BoxesInFourColumns) {
  start(1);
  EXPECT_TRUE(w->frmResidueNH.isLoaded());
  EXPECT_FALSE(w->frmResidueRGA.isLoaded());
  EXPECT_EQ(editor().objectName(), "frmResidueNH");
  EXPECT_EQ(w->cropGroupDialog().objectName(), "frmCropGroupNH");
  auto* grid = qobject_cast<QGridLayout*>(editor().frameCGChoice->layout());
  ASSERT_NE(grid, nullptr);
  // Gives column first, then row, in the order the expectations below are written.
  auto place = [grid, this](int g) {
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(&box(g)), &row, &column, &rows, &columns);
    return std::pair{column, row};
  };
  // Unlike the agency window, this one has its captions as soon as it is loaded, box 0 included.
  for (int g = 0; g <= 72; ++g) {
    ASSERT_NE(editor().chkCG[g], nullptr) << g;
    EXPECT_EQ(fromQ(box(g).text()), s.model.CropGroupName[g]) << g;
  }
  EXPECT_EQ(editor().chkCG[73], nullptr);
  // Box 0 has row 0 to itself. Any other box g stands in column (g - 1) / 18 and row (g - 1) % 18
  // + 1: for 37 that is 36 / 18 = 2 and row 1, for 72 it is 71 / 18 = 3 and row 18.
  EXPECT_EQ(place(0), std::pair(0, 0));
  EXPECT_EQ(place(18), std::pair(0, 18));
  EXPECT_EQ(place(19), std::pair(1, 1));
  EXPECT_EQ(place(36), std::pair(1, 18));
  EXPECT_EQ(place(37), std::pair(2, 1));
  EXPECT_EQ(place(55), std::pair(3, 1));
  EXPECT_EQ(place(72), std::pair(3, 18));
  EXPECT_EQ(plat::qt::test::problemsOf({&editor()}), "");
}

TEST_F(OlderEditorWindows, TheCloseBoxNeverClosesTheWindowAndExitUnloadsIt) {
  start(0);
  openSample();
  // The window ignores the close request, and the open file stays open with it.
  editor().close();
  EXPECT_TRUE(w->frmResidueRGA.isLoaded());
  EXPECT_TRUE(editor().isVisible());
  EXPECT_EQ(s.FileOpen, 1);

  editor().mnuExit2_Click();  // saved: no question
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(s.FileOpen, 0);
  EXPECT_EQ(w->editorWindowIfLoaded(), nullptr);
  // Lets the unloaded window really be deleted before another one with the same name is loaded.
  settle();
  // The next editor command loads the window afresh, with its flags.
  s.FileIsNew = 1;
  // Together with FileIsNew above, this is the opposite of what loading must set, so the
  // expectations cannot pass on leftover values.
  s.FileSaved = 0;
  w->showEditor();
  EXPECT_EQ(s.FileOpen, 0);
  EXPECT_EQ(s.FileIsNew, 0);
  EXPECT_EQ(s.FileSaved, 1);
  EXPECT_EQ(editor().windowTitle(), "DREV Residue File Editor");
}

// ---- file commands: the flags ----------------------------------------------------------

enum class Start { NoFile, NewFile, NewFileNoName, OpenedFile, DirectWater, IndirectWater };

// One command run from one starting state. The answers must be exactly those the command asks for:
// one left over or one missing fails the case.
struct FlagCase {
  const char* name;
  int database;
  Start start;
  // A pointer to the slot in the base window, called on whichever window the database has.
  void (drevveze40::frmResidueNH::*command)();
  // An entry without a value cancels the dialog.
  std::vector<std::optional<std::string>> files;  // dialog answers: names in the residue folder, "*" for the extension
  std::vector<Answer> answers;
  // The three flags after the command. With no file open after a close or a fresh load they read
  // 0, 0, 1.
  int fileOpen, fileIsNew, fileSaved;
  std::vector<std::string> titles;  // of the messages shown by the command
  // A name without a folder; the star is replaced as in the dialog answers.
  const char* writtenAs;            // "" or the name that must exist afterwards
};

// Failure reports name the case (not its bytes).
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

class OlderEditorFlags : public OlderEditorWindows, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(OlderEditorFlags, FollowTheCommand) {
  const FlagCase& c = GetParam();
  start(c.database);
  // Turns "a*" into a.R98 for database 0 and a.R1D for database 1. A name without a star stays
  // bare, which leaves it to the save dialog to add the extension.
  auto named = [this](std::string n) {
    const auto star = n.find('*');
    if (star != std::string::npos) n.replace(star, 1, ext());
    return file(n);
  };
  switch (c.start) {
    case Start::NoFile: break;
    case Start::NewFile: newFile(); break;
    // Blanks count as no chemical name.
    case Start::NewFileNoName: newFile("   "); break;
    case Start::OpenedFile: openSample(); break;
    case Start::DirectWater:
      newFile();
      // Residues go directly into the model, so the flags stay as newFile() left them and the
      // refusal comes from the water check alone.
      s.model.ComResidue[532] = 1;
      s.model.ComResidue[549] = 1;
      break;
    case Start::IndirectWater:
      newFile();
      // This pair is refused in the agency window and accepted in the NH window, so the same start
      // serves both kinds of case.
      s.model.ComResidue[533] = 1;
      s.model.ComResidue[indexOf("86022000")] = 1;
      break;
  }
  for (const auto& f : c.files) ui.answerFile(f ? std::optional<std::string>(named(*f)) : std::nullopt);
  for (auto a : c.answers) ui.answerMessage(a);
  // Fetched before the command runs, since Exit may unload the window.
  drevveze40::frmResidueNH& window = editor();
  (window.*c.command)();
  EXPECT_EQ(s.FileOpen, c.fileOpen);
  EXPECT_EQ(s.FileIsNew, c.fileIsNew);
  EXPECT_EQ(s.FileSaved, c.fileSaved);
  EXPECT_EQ(titles(), c.titles);
  // With the next check this fixes the number of questions: no prepared answer is left over and no
  // dialog came without one.
  EXPECT_TRUE(ui.allAnswersUsed());
  EXPECT_EQ(ui.unexpectedCalls(), 0);
  if (*c.writtenAs) {
    EXPECT_TRUE(plat::fileExists(named(c.writtenAs))) << c.writtenAs;
  }
  // Exit unloads the window only when it goes through. After Cancel, a missing chemical name or a
  // water refusal the file is still open and the window must still be there.
  const bool exited = c.command == &drevveze40::frmResidueNH::mnuExit2_Click && c.fileOpen == 0;
  EXPECT_EQ(w->editorWindowIfLoaded() == nullptr, exited);
  // The window is asked for its caption only if it was not unloaded; without an open file the
  // caption is the plain one again.
  if (c.fileOpen == 0 && !exited) {
    EXPECT_EQ(editor().windowTitle(), "DREV Residue File Editor");
  }
}

using R = drevveze40::frmResidueNH;
// Stands above the table because objects in one source file are initialised in the order they are
// written, and the table copies it.
const std::vector<std::string> kNone;
// Two differences are easy to miss. Saving does not clear FileIsNew, so a new file reads 1, 1, 1
// afterwards. Close puts all three flags back to 0, 0, 1, while Exit resets just FileOpen:
// answered No it leaves 0, 1, 0, and after a save 0, 1, 1. The other two are set when the editor
// is next loaded. Answering Yes to Close or Exit goes through the file dialog, so those cases need
// a name as well.
const FlagCase kFlagCases[] = {
    {"NewStartsAFile", 0, Start::NoFile, &R::mnuNew_Click, {"a*"}, {}, 1, 1, 0, kNone, ""},
    {"NewCancelled", 0, Start::NoFile, &R::mnuNew_Click, {std::nullopt}, {}, 0, 0, 1, kNone, ""},
    {"NewWhileOpen", 0, Start::NewFile, &R::mnuNew_Click, {}, {}, 1, 1, 0, {"Warning!"}, ""},
    {"OpenReadsTheFile", 0, Start::NoFile, &R::mnuOpen_Click, {"sample*"}, {}, 1, 0, 1, {"Current Residue file:"},
     ""},
    {"OpenReadsTheFileNh", 2, Start::NoFile, &R::mnuOpen_Click, {"sample*"}, {}, 1, 0, 1, {"Current Residue file:"},
     ""},
    {"OpenCancelled", 0, Start::NoFile, &R::mnuOpen_Click, {std::nullopt}, {}, 0, 0, 1, kNone, ""},
    {"OpenMissingThenCancel", 0, Start::NoFile, &R::mnuOpen_Click, {"missing*"}, {Answer::Cancel}, 0, 0, 1,
     {"Path Error"}, ""},
    {"OpenMissingOkThenCancel", 1, Start::NoFile, &R::mnuOpen_Click, {"missing*", std::nullopt}, {Answer::OK}, 0, 0,
     1, {"Path Error"}, ""},
    {"OpenRefusedFile", 0, Start::NoFile, &R::mnuOpen_Click, {"bad*"}, {}, 0, 0, 1, {"Warning"},
     ""},
    {"OpenWhileOpen", 0, Start::OpenedFile, &R::mnuOpen_Click, {}, {}, 1, 0, 1, {"Warning!"}, ""},
    {"SaveWithoutFile", 0, Start::NoFile, &R::mnuSave_Click, {}, {}, 0, 0, 1, {"Error"}, ""},
    {"SaveWithoutChemicalName", 0, Start::NewFileNoName, &R::mnuSave_Click, {}, {}, 1, 1, 0, {"Warning"}, ""},
    {"SaveYesWrites", 0, Start::NewFile, &R::mnuSave_Click, {}, {Answer::Yes}, 1, 1, 1, {"Warning!", "File saved"},
     "n*"},
    {"SaveUnchangedStillAsks", 0, Start::OpenedFile, &R::mnuSave_Click, {}, {Answer::Cancel}, 1, 0, 1, {"Warning!"},
     ""},
    {"SaveNoThenDialogCancel", 0, Start::NewFile, &R::mnuSave_Click, {std::nullopt}, {Answer::No}, 1, 1, 0,
     {"Warning!"}, ""},
    {"SaveNoSavesUnderAnotherName", 1, Start::NewFile, &R::mnuSave_Click, {"other"}, {Answer::No}, 1, 1, 1,
     {"Warning!", "File saved"}, "other*"},
    {"SaveCancel", 0, Start::NewFile, &R::mnuSave_Click, {}, {Answer::Cancel}, 1, 1, 0, {"Warning!"}, ""},
    {"SaveRefusedByDirectWater", 0, Start::DirectWater, &R::mnuSave_Click, {}, {}, 1, 1, 0, {"Warning!"}, ""},
    {"SaveRefusedByDirectWaterNh", 2, Start::DirectWater, &R::mnuSave_Click, {}, {}, 1, 1, 0, {"Warning!"}, ""},
    {"SaveRefusedByIndirectWater", 0, Start::IndirectWater, &R::mnuSave_Click, {}, {}, 1, 1, 0, {"Warning!"}, ""},
    {"SaveIndirectWaterAcceptedNh", 2, Start::IndirectWater, &R::mnuSave_Click, {}, {Answer::Yes}, 1, 1, 1,
     {"Warning!", "File saved"}, "n*"},
    {"SaveAsWithoutFile", 0, Start::NoFile, &R::mnuSaveAS_Click, {}, {}, 0, 0, 1, {"Error"}, ""},
    {"SaveAsWithoutChemicalName", 1, Start::NewFileNoName, &R::mnuSaveAS_Click, {}, {}, 1, 1, 0, {"Warning"}, ""},
    {"SaveAsAnotherName", 0, Start::NewFile, &R::mnuSaveAS_Click, {"b"}, {}, 1, 1, 1, {"File saved"}, "b*"},
    {"SaveAsCancelled", 0, Start::NewFile, &R::mnuSaveAS_Click, {std::nullopt}, {}, 1, 1, 0, kNone, ""},
    {"SaveAsRefusedByWaterNh", 1, Start::DirectWater, &R::mnuSaveAS_Click, {}, {}, 1, 1, 0, {"Warning!"}, ""},
    {"CloseWithoutFile", 0, Start::NoFile, &R::mnuClose_Click, {}, {}, 0, 0, 1, {"Attention!"}, ""},
    {"CloseSavedFileAsksNothing", 0, Start::OpenedFile, &R::mnuClose_Click, {}, {}, 0, 0, 1, kNone, ""},
    {"CloseAnsweredNo", 0, Start::NewFile, &R::mnuClose_Click, {}, {Answer::No}, 0, 0, 1, {"Hold on a minute!"}, ""},
    {"CloseAnsweredCancel", 0, Start::NewFile, &R::mnuClose_Click, {}, {Answer::Cancel}, 1, 1, 0,
     {"Hold on a minute!"}, ""},
    {"CloseYesWithoutChemicalName", 0, Start::NewFileNoName, &R::mnuClose_Click, {}, {Answer::Yes}, 1, 1, 0,
     {"Hold on a minute!", "Warning"}, ""},
    {"CloseYesThenDialogCancel", 0, Start::NewFile, &R::mnuClose_Click, {std::nullopt}, {Answer::Yes}, 1, 1, 0,
     {"Hold on a minute!"}, ""},
    {"CloseYesSaves", 0, Start::NewFile, &R::mnuClose_Click, {"c"}, {Answer::Yes}, 0, 0, 1,
     {"Hold on a minute!", "File saved"}, "c*"},
    {"CloseYesRefusedByWaterNh", 2, Start::DirectWater, &R::mnuClose_Click, {}, {Answer::Yes}, 1, 1, 0,
     {"Hold on a minute!", "Warning!"}, ""},
    {"ExitSavedFileLeavesAtOnce", 0, Start::OpenedFile, &R::mnuExit2_Click, {}, {}, 0, 0, 1, kNone, ""},
    {"ExitWithoutFile", 2, Start::NoFile, &R::mnuExit2_Click, {}, {}, 0, 0, 1, kNone, ""},
    {"ExitAnsweredNo", 0, Start::NewFile, &R::mnuExit2_Click, {}, {Answer::No}, 0, 1, 0,
     {"Exiting Residue File Editor"}, ""},
    {"ExitAnsweredCancel", 0, Start::NewFile, &R::mnuExit2_Click, {}, {Answer::Cancel}, 1, 1, 0,
     {"Exiting Residue File Editor"}, ""},
    {"ExitYesSaves", 1, Start::NewFile, &R::mnuExit2_Click, {"d"}, {Answer::Yes}, 0, 1, 1,
     {"Exiting Residue File Editor", "File saved"}, "d*"},
    {"ExitYesWithoutChemicalName", 0, Start::NewFileNoName, &R::mnuExit2_Click, {}, {Answer::Yes}, 1, 1, 0,
     {"Exiting Residue File Editor", "Warning"}, ""},
    {"ExitYesRefusedByIndirectWater", 0, Start::IndirectWater, &R::mnuExit2_Click, {}, {Answer::Yes}, 1, 1, 0,
     {"Exiting Residue File Editor", "Warning!"}, ""},
    {"ExitYesThenDialogCancel", 2, Start::NewFile, &R::mnuExit2_Click, {std::nullopt}, {Answer::Yes}, 1, 1, 0,
     {"Exiting Residue File Editor"}, ""},
};

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Commands, OlderEditorFlags, ::testing::ValuesIn(kFlagCases),
                         [](const ::testing::TestParamInfo<FlagCase>& i) { return std::string(i.param.name); });

// ---- Open: filters, proposed names, folders ----------------------------------------------

TEST_F(OlderEditorWindows, OpenOffersTheDatabasesFilterAndOnlyANameWithItsExtension) {
  struct Case {
    int database;
    std::string previous;  // ResidueFileName before Open
    // The proposed name is also what ResidueFileName must hold afterwards.
    std::string filter, proposed;
  };
  // Extensions are compared without regard to case, and the name is offered as it was written:
  // x.r1d stays x.r1d in database 1, while x.R2D is dropped there.
  const Case cases[] = {
      {0, "x.R98", "Residue files (*.R98)|*.R98;*.r98", "x.R98"},
      {0, "x.R1D", "Residue files (*.R98)|*.R98;*.r98", ""},
      {1, "x.r1d", "Residue files (*.R1D)|*.R1D;*.r1d", "x.r1d"},
      {1, "x.R2D", "Residue files (*.R1D)|*.R1D;*.r1d", ""},
      {2, "x.R2d", "Residue files (*.R2D)|*.R2D;*.r2d", "x.R2d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.previous + " in database " + std::to_string(c.database));
    TearDown();
    // start() does not reset the state, so a fresh one is put in place for each database after the
    // old windows are gone.
    s = DrevState{};
    start(c.database);
    s.model.ResidueFileName = c.previous;
    ui.answerFile(std::nullopt);
    editor().mnuOpen_Click();
    // Stops here on a wrong count, because the lines below read the first call.
    ASSERT_EQ(ui.calls().size(), 1u);
    EXPECT_EQ(ui.calls()[0].dialog.filter, c.filter);
    EXPECT_EQ(ui.calls()[0].dialog.fileName, c.proposed);
    EXPECT_EQ(ui.calls()[0].dialog.initialFolder, s.setup.SetupResidueFolder);
    EXPECT_EQ(s.model.ResidueFileName, c.proposed);  // a name of another extension is forgotten
    EXPECT_EQ(s.FileOpen, 0);
  }
}

TEST_F(OlderEditorWindows, OpenSetsTheFolderCaptionAndFlagsAndThePathErrorShowsTheDialogAgain) {
  start(0);
  // A file in another folder: its folder with the final separator.
  plat::testing::TempFolder res("RES");
  ASSERT_TRUE(plat::copyFile(samples.pointEstimate, res.file("A.R98")));
  // The three answers are used in turn: the missing file, OK in the path error box, then the file
  // that exists.
  ui.answerFile(res.file("missing.R98"));
  ui.answerMessage(Answer::OK);
  ui.answerFile(res.file("A.R98"));
  editor().mnuOpen_Click();
  ASSERT_EQ(titles(), (std::vector<std::string>{"Path Error", "Current Residue file:"}));
  EXPECT_EQ(ui.messages()[0].text,
            "Can't find file " + res.file("missing.R98") +
                ". The pathname is probably incorrect. Press 'OK' to return to dialog box and make sure that the path "
                "name and file name are correctly matched, or press 'Cancel' to return to main menu.");
  // Call 0 is the first dialog, call 1 the error box and call 2 the dialog shown again.
  EXPECT_EQ(ui.calls()[2].dialog.fileName, res.file("missing.R98"));  // the name offered again
  EXPECT_EQ(s.FileOpen, 1);
  EXPECT_EQ(s.FileSaved, 1);
  EXPECT_EQ(s.model.ResidueFileName, res.file("A.R98"));
  EXPECT_EQ(s.model.ResidueFileFolder, res.path() + "/");
  EXPECT_EQ(plat::qt::pathFromQ(editor().windowTitle()), "Editing existing file: " + res.file("A.R98"));
  // Opening a file elsewhere must not move the program out of its own folder.
  EXPECT_EQ(plat::currentFolder(), suite->path());

  // A name without a folder (a file of the program folder): the set-up's residue folder.
  editor().mnuClose_Click();
  // The program folder is the current one, so the bare name given below finds this copy.
  ASSERT_TRUE(plat::copyFile(samples.pointEstimate, suite->path() + "/B.R98"));
  ui.clearCalls();
  ui.answerFile("B.R98");
  editor().mnuOpen_Click();
  EXPECT_EQ(s.FileOpen, 1) << (ui.lastMessage() ? ui.lastMessage()->text : "");
  // The folder remembered is the one from the set-up, although the file itself was read from the
  // program folder.
  EXPECT_EQ(s.model.ResidueFileFolder, s.setup.SetupResidueFolder);
  EXPECT_EQ(plat::qt::pathFromQ(editor().windowTitle()), "Editing existing file: B.R98");

  // A refused file: one box, the window's text with the reader's finding; no file open.
  editor().mnuClose_Click();
  ui.clearCalls();
  ui.answerFile(file("bad.R98"));
  editor().mnuOpen_Click();
  EXPECT_EQ(s.FileOpen, 0);
  EXPECT_EQ(texts(), (std::vector<std::string>{"File " + file("bad.R98") +
                                               " is not a valid residue file. Try another file name.\r\n\r\n"
                                               "This is an invalid R98 file. (line 2: chronic RfD: the file ends early)"}));
  EXPECT_EQ(editor().windowTitle(), "DREV Residue File Editor");
}

// ---- the texts of the save commands, the header --------------------------------------------

TEST_F(OlderEditorWindows, SaveCommandsAskAndRefuseWithTheirTexts) {
  start(2);
  newFile("  ");
  const std::string noName =
      "You can't save this file until you have entered at least the chemical name in the 'header' form.";
  // Save and Save As must both stop at the missing name, with no other message before or after it.
  for (auto command : {&R::mnuSave_Click, &R::mnuSaveAS_Click}) {
    ui.clearCalls();
    (editor().*command)();
    EXPECT_EQ(texts(), std::vector<std::string>{noName});
  }
  ui.clearCalls();
  ui.answerMessage(Answer::Yes);
  // The refusal comes after the question, and the file stays open, which lets the Exit command
  // below start from the same state.
  editor().mnuClose_Click();
  EXPECT_EQ(texts(), (std::vector<std::string>{"Do you want to save this file before closing it?", noName}));
  ui.clearCalls();
  ui.answerMessage(Answer::Yes);
  // Exit is refused in the same way, so the window is still loaded for the saves that follow.
  editor().mnuExit2_Click();
  EXPECT_EQ(texts(), (std::vector<std::string>{"Save changes to this file?", noName}));

  // Save's question names the open file, also when nothing has changed.
  s.model.ChemicalName = "Chem";
  ui.clearCalls();
  ui.answerMessage(Answer::Yes);
  editor().mnuSave_Click();
  EXPECT_EQ(texts(), (std::vector<std::string>{"Overwrite existing file? (" + file("n.R2D") + ")",
                                                "Residue file saved as " + file("n.R2D")}));
  // Needed for the next step, which has to show that Save asks even when the file is already
  // saved.
  ASSERT_EQ(s.FileSaved, 1);
  ui.clearCalls();
  ui.answerMessage(Answer::Cancel);
  editor().mnuSave_Click();
  EXPECT_EQ(texts(), std::vector<std::string>{"Overwrite existing file? (" + file("n.R2D") + ")"});
}

TEST_F(OlderEditorWindows, OpenHeaderMarksTheFileChangedAndFillsTheBoxesWithTheirPatterns) {
  start(0);
  editor().mnuHeader_Click();
  EXPECT_EQ(texts(), std::vector<std::string>{"Can't start residue file until file is opened,"});
  EXPECT_EQ(titles(), std::vector<std::string>{"Warning"});
  // The command must refuse before it creates the dialog.
  EXPECT_TRUE(modal.shown().isEmpty());

  openSample();
  // The values show the patterns at work: six decimals with no zero before the point, so 0 gives
  // .000000 and 0.0125 gives .012500, and four decimals for QStar.
  s.model.RfdChronic = 0;
  s.model.RfdAcute = 2.5f;
  s.model.NoelChronic = 0.0125f;
  s.model.NoelAcute = 100;
  s.model.QStar = 0.25f;
  s.model.FileComment = "note";
  std::map<std::string, std::string> shown;
  // The function runs while the dialog is up. It copies the texts out and then cancels, so the
  // model keeps its values and the dialog ends.
  modal.expectForm<drevveze40::frmHeader>([&shown](drevveze40::frmHeader& h) {
    shown = {{"chem", fromQ(h.txtChemName->text())}, {"rdc", fromQ(h.txtRDC->text())},
             {"rda", fromQ(h.txtRDA->text())},       {"noelc", fromQ(h.txtNoelC->text())},
             {"noela", fromQ(h.txtNoelA->text())},   {"qstar", fromQ(h.txtQStar->text())},
             {"comment", fromQ(h.txtComment->text())}};
    h.cmdheadercancel_Click();
  });
  // Confirms the starting value, so that the 0 below can only come from the header command.
  ASSERT_EQ(s.FileSaved, 1);
  editor().mnuHeader_Click();
  EXPECT_EQ(s.FileSaved, 0);  // even though nothing was changed
  EXPECT_EQ(shown["chem"], s.model.ChemicalName);
  EXPECT_EQ(shown["rdc"], ".000000");
  EXPECT_EQ(shown["rda"], "2.500000");
  EXPECT_EQ(shown["noelc"], ".012500");
  EXPECT_EQ(shown["noela"], "100.000000");
  EXPECT_EQ(shown["qstar"], ".2500");
  EXPECT_EQ(shown["comment"], "note");
}

// ---- crop-group boxes ----------------------------------------------------------------------

// The boxes each box clears when it becomes checked, per window.
const std::map<int, std::vector<int>> kRgaExclusions = {
    {6, {7, 8, 9, 10}}, {7, {6, 8}},   {8, {6, 7}},      {9, {6, 10}},     {10, {6, 9}},     {13, {14, 15}},
    {14, {13}},         {15, {13}},    {16, {17, 18}},   {17, {16}},       {18, {16}},       {19, {20, 21, 22}},
    {20, {19, 21}},     {21, {19, 20}}, {22, {19}},      {24, {25, 26}},   {25, {24}},       {26, {24}},
    {30, {31, 32}},     {31, {30}},    {32, {30}},       {35, {36, 37}},   {36, {35}},       {37, {35}}};
// Both tables are symmetric: 41 lists 42 and 42 lists 41. Boxes that do not list each other may be
// checked together, such as 3 and 5, although 2 clears both. A box without a row, such as 1 or 7
// here, clears nothing.
const std::map<int, std::vector<int>> kNhExclusions = {
    {2, {3, 4, 5, 6}},   {3, {2, 4}},     {4, {2, 3}},   {5, {2, 6}},   {6, {2, 5}},       {8, {9, 10}},
    {9, {8}},            {10, {8}},       {11, {12, 13}}, {12, {11}},   {13, {11}},        {14, {15, 16}},
    {15, {14}},          {16, {14}},      {17, {18, 19, 20}}, {18, {17, 19}}, {19, {17, 18}}, {20, {17}},
    {21, {22, 23, 24}},  {22, {21}},      {23, {21, 24}}, {24, {21, 23}}, {25, {26, 27}},  {26, {25}},
    {27, {25}},          {28, {29, 30, 31}}, {29, {28}}, {30, {28}},    {31, {28}},        {33, {34, 35, 36}},
    {34, {33}},          {35, {33}},      {36, {33}},    {37, {38, 39, 40, 41, 42, 43, 44, 45}},
    {38, {37}},          {39, {37}},      {40, {37}},    {41, {37, 42, 43}}, {42, {37, 41, 43}},
    {43, {37, 41, 42}},  {44, {37, 45}},  {45, {37, 44}}, {49, {50, 51}}, {50, {49}},      {51, {49}},
    {52, {53, 54, 55}},  {53, {52}},      {54, {52}},    {55, {52}},    {70, {71, 72}},    {71, {70}},
    {72, {70}}};

// Tests of the click rules. A state is put in place with arrange(), one box is changed with
// setValue() so that its click rules run, and checked() gives the result.
class OlderEditorBoxes : public OlderEditorWindows {
 protected:
  void startPanel(int database) {
    start(database);
    newFile();
    editor().mnuFoodSelCrop_Click();
  }
  // Sets boxes without the click rules.
  void arrange(const std::vector<int>& checked) {
    // While this is set, the clicks raised by setValue() apply no rule. That allows combinations a
    // user could not reach by clicking, and it must be back at 0 before the click under test.
    editor().CheckBoxesBusy = 1;
    for (int g = 0; g <= s.model.CropGroupCount; ++g)
      box(g).setValue(std::find(checked.begin(), checked.end(), g) != checked.end() ? 1 : 0);
    editor().CheckBoxesBusy = 0;
  }
  // Numbers come out in ascending order, so expected lists have to be sorted too.
  std::vector<int> checked() {
    std::vector<int> out;
    for (int g = 0; g <= s.model.CropGroupCount; ++g)
      if (box(g).value() == 1) out.push_back(g);
    return out;
  }
};

TEST_F(OlderEditorBoxes, EachCheckedBoxClearsTheBoxesOfItsWindowsTable) {
  for (int database : {0, 2}) {
    SCOPED_TRACE("database " + std::to_string(database));
    // Also runs before the first start(), where there is nothing to take down yet.
    TearDown();
    s = DrevState{};
    startPanel(database);
    const auto& table = database == 0 ? kRgaExclusions : kNhExclusions;
    const int count = s.model.CropGroupCount;
    // The loop below relies on this count to reach every row of the chosen table.
    ASSERT_EQ(count, database == 0 ? 38 : 72);
    // Starts at 1 because box 0 follows rules of its own, tested separately.
    for (int g = 1; g <= count; ++g) {
      // Every other group box checked; checking g clears exactly its row.
      std::vector<int> others;
      for (int k = 1; k <= count; ++k)
        if (k != g) others.push_back(k);
      // Box g itself must be off, as its rules run when it becomes checked.
      arrange(others);
      box(g).setValue(1);
      const auto row = table.find(g);
      // With g = 7 in the agency window, 6 and 8 go and the rest stay, 7 among them. Without a row
      // for g, every group box has to stay checked.
      std::vector<int> expected;
      for (int k = 1; k <= count; ++k) {
        const bool cleared = row != table.end() && std::count(row->second.begin(), row->second.end(), k) > 0;
        if (!cleared) expected.push_back(k);
      }
      EXPECT_EQ(checked(), expected) << "box " << g;
    }
  }
}

TEST_F(OlderEditorBoxes, AgencyWindowKeepsAllCropGroupsChecked) {
  startPanel(0);
  arrange({7, 9});
  // Box 6 clears 7 to 10, so both arranged boxes go; checking 7 afterwards clears 6 in turn.
  box(6).setValue(1);
  EXPECT_EQ(checked(), std::vector<int>{6});
  box(7).setValue(1);
  EXPECT_EQ(checked(), std::vector<int>{7});
  arrange({9});
  box(7).setValue(1);
  EXPECT_EQ(checked(), (std::vector<int>{7, 9}));  // 7 clears 6 and 8 only

  // "All crop groups" checks the flagged groups only and applies no exclusion.
  arrange({7});
  box(0).setValue(1);
  // Box 0, the flagged groups, and 7, which was checked beforehand and must survive.
  std::vector<int> expected{0};
  for (int g = 1; g <= s.model.CropGroupCount; ++g)
    if (s.model.CropGroupFlag[g] != 0 || g == 7) expected.push_back(g);
  EXPECT_EQ(checked(), expected);
  EXPECT_EQ(s.model.CropGroupFlag[6], 1);  // group 1 and its subgroup 1A both stay checked
  // Clearing flagged group boxes leaves "All crop groups" checked here.
  box(6).setValue(0);
  box(7).setValue(1);  // clears 6 (flagged) through the table
  EXPECT_EQ(box(0).value(), 1);
  // Sets box 0 alone; a real click on it would have checked the flagged groups as well.
  arrange({0});
  ui.clearCalls();
  editor().cmdDisplay_Click();  // box 0 alone is a choice: the grid's fill answers
  const std::vector<std::string> shown = texts();
  // Other messages may appear when the grid is filled, so just the absence of this one is tested.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "No crop groups are checked!"), 0);
  EXPECT_TRUE(editor().frameCGChoice->isHidden());
}

TEST_F(OlderEditorBoxes, NhWindowClearsAllCropGroupsWithAFlaggedGroup) {
  startPanel(1);
  arrange({17});
  // Box 20 clears 17 and nothing else, which the next arrangement shows with 18 and 19 still
  // checked.
  box(20).setValue(1);
  EXPECT_EQ(checked(), std::vector<int>{20});
  arrange({18, 19, 17});
  box(20).setValue(1);
  EXPECT_EQ(checked(), (std::vector<int>{18, 19, 20}));
  arrange({37, 42, 43, 44, 45});
  // Box 41 clears 42 and 43 besides 37, and leaves 44 and 45, which belong to another part of the
  // table.
  box(41).setValue(1);
  EXPECT_EQ(checked(), (std::vector<int>{41, 44, 45}));

  // All flagged groups and box 0 checked: clearing a flagged box clears box 0, directly or
  // through the table; clearing an unflagged box does not.
  auto allFlagged = [this] {
    std::vector<int> out{0};
    for (int g = 1; g <= s.model.CropGroupCount; ++g)
      if (s.model.CropGroupFlag[g] == 1) out.push_back(g);
    return out;
  };
  // The steps below depend on these two flags: checking the unflagged 20 has to clear a flagged
  // box through the table.
  ASSERT_EQ(s.model.CropGroupFlag[17], 1);
  ASSERT_EQ(s.model.CropGroupFlag[20], 0);
  arrange({});
  box(0).setValue(1);
  EXPECT_EQ(checked(), allFlagged());
  // The exclusion takes 17 away, so the flagged groups are no longer complete and box 0 must go
  // with it.
  box(20).setValue(1);   // clears 17
  EXPECT_EQ(box(0).value(), 0);
  EXPECT_EQ(box(17).value(), 0);
  arrange(allFlagged());
  box(20).setValue(1);
  arrange(allFlagged());
  // Here the flagged box is cleared directly instead of through the table.
  box(1).setValue(0);
  EXPECT_EQ(box(0).value(), 0);
  std::vector<int> withSubgroup = allFlagged();
  // Group 3 is the unflagged extra. The list is sorted afterwards because it is compared with
  // checked() at the end.
  withSubgroup.push_back(3);
  std::sort(withSubgroup.begin(), withSubgroup.end());
  arrange(withSubgroup);
  box(3).setValue(0);  // an unflagged group
  EXPECT_EQ(box(0).value(), 1);
  // Clearing box 0 changes no group box.
  box(0).setValue(0);
  // After sorting, box 0 is the first entry. It and group 3 have been cleared by now, so both
  // leave the expected list.
  withSubgroup.erase(withSubgroup.begin());
  withSubgroup.erase(std::find(withSubgroup.begin(), withSubgroup.end(), 3));
  EXPECT_EQ(checked(), withSubgroup);
}

TEST_F(OlderEditorBoxes, ClearAllBusyClicksAndDisplay) {
  for (int database : {0, 2}) {
    SCOPED_TRACE("database " + std::to_string(database));
    TearDown();
    s = DrevState{};
    startPanel(database);
    // Clear All: box 0 first, then the groups in order; the clicks it raises change nothing.
    box(0).setValue(1);
    std::vector<int> clicks;
    // Connected after box 0 was clicked, so the list holds just the clicks raised by Clear All.
    QObject::connect(&editor().chkCG, &plat::qt::ControlArrayBase::Click, [&clicks](int i) { clicks.push_back(i); });
    const std::vector<int> before = checked();
    editor().cmdClearAll_Click();
    EXPECT_TRUE(checked().empty());
    // Each checked box clicks once, in ascending order, which is the order checked() returned. A
    // box that was already clear raises no click.
    std::vector<int> expectedClicks;
    for (int g : before) expectedClicks.push_back(g);
    EXPECT_EQ(clicks, expectedClicks);

    // A click raised inside a click (busy) applies no exclusion of its own.
    arrange({database == 0 ? 7 : 3});
    editor().CheckBoxesBusy = 1;
    // Both boxes stay checked, although a normal click on 6 would clear 7, and one on 2 would
    // clear 3.
    box(database == 0 ? 6 : 2).setValue(1);
    editor().CheckBoxesBusy = 0;
    EXPECT_EQ(checked(), (std::vector<int>{database == 0 ? 6 : 2, database == 0 ? 7 : 3}));

    arrange({});
    ui.clearCalls();
    editor().cmdDisplay_Click();
    EXPECT_EQ(texts(), std::vector<std::string>{"No crop groups are checked!"});
    EXPECT_EQ(titles(), std::vector<std::string>{"Warning"});
    // The panel stays open after the warning, so the user can still make a choice.
    EXPECT_FALSE(editor().frameCGChoice->isHidden());

    // Closing the file clears every box.
    arrange({0, 5});
    editor().cmdCancel_Click();
    // The new file was not saved, so Close asks; No closes it without writing.
    ui.answerMessage(Answer::No);
    editor().mnuClose_Click();
    EXPECT_TRUE(checked().empty());
  }
}

// ---- a person at the real windows ------------------------------------------------------------

QAction* actionNamed(QWidget& window, const QString& text) {
  // The text must match exactly, with the ampersand that marks the shortcut key. Null means that
  // there is no such action.
  for (QAction* a : window.findChildren<QAction*>())
    if (a->text() == text) return a;
  return nullptr;
}

// Follows one user from the main window through its menus, so the editor is found among the
// application's windows instead of through the fixture.
TEST(OlderEditorSession, OpenEditHeaderSaveElsewhereCloseAndReturnToTheMainMenu) {
  plat::testing::GeneratedSuite suite(drev3test::olderSuite(0, 10), "drev3session");
  ASSERT_TRUE(suite.ok) << suite.error;
  sampledata::ResidueSamples samples;
  std::string error;
  ASSERT_TRUE(sampledata::writeSampleResidueFiles(suite.path(), true, &error, &samples)) << error;
  ASSERT_TRUE(plat::setCurrentFolder(suite.path()));
  plat::testing::TempFolder elsewhere("saved");
  {
    // The state, the main window and the modal host live in this inner block, so they are gone
    // before the last settle() below.
    DrevState s;
    drev3test::olderState(s);
    plat::ScriptedUi ui;
    plat::qt::ScriptedModalHost modal;
    plat::qt::ScopedModalHost scope(modal);
    drevveze3::frmStartUp main(s, ui);
    ASSERT_TRUE(main.Form_Load());
    main.show();

    actionNamed(main, "&Residue File Editor...")->trigger();
    QWidget* editor = nullptr;
    // The main window owns the editor, so the test looks it up by object name among the visible
    // top-level windows.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == "frmResidueRGA" && top->isVisible()) editor = top;
    ASSERT_NE(editor, nullptr);
    auto menu = [editor](const char* caption) {
      QAction* a = actionNamed(*editor, caption);
      // A missing caption fails the test, and the null check below keeps the session from crashing
      // on it.
      EXPECT_NE(a, nullptr) << caption;
      if (a) a->trigger();
    };

    ui.answerFile(samples.pointEstimate);
    menu("&Open...");
    ASSERT_EQ(s.FileOpen, 1);
    EXPECT_EQ(plat::qt::pathFromQ(editor->windowTitle()), "Editing existing file: " + samples.pointEstimate);

    // Has to be prepared before the menu command, which does not return until the dialog is
    // closed; cmdOK_Click closes it and takes over the texts.
    modal.expectForm<drevveze40::frmHeader>([](drevveze40::frmHeader& h) {
      h.txtChemName->setText("Edited chemical");
      h.txtRDA->setText("0.02");
      h.cmdOK_Click();
    });
    menu("&Open Header");
    EXPECT_EQ(s.model.ChemicalName, "Edited chemical");
    EXPECT_EQ(s.FileSaved, 0);

    // Given without an extension; the save adds .R98, as the name checked below shows.
    ui.answerFile(elsewhere.file("edited"));
    menu("Save &As...");
    const std::string saved = elsewhere.file("edited.R98");
    ASSERT_TRUE(plat::fileExists(saved)) << (ui.lastMessage() ? ui.lastMessage()->text : "");
    EXPECT_EQ(s.model.ResidueFileName, saved);
    EXPECT_EQ(s.FileSaved, 1);

    // The file has just been saved, so Close asks nothing and no answer is prepared.
    menu("&Close");
    EXPECT_EQ(s.FileOpen, 0);
    menu("E&xit to Main Menu");
    // Delivers the put-off deletion, without which the closed editor could still be in the list of
    // windows.
    settle();
    EXPECT_TRUE(main.isVisible());
    for (QWidget* top : QApplication::topLevelWidgets()) EXPECT_NE(top->objectName(), "frmResidueRGA");
    // Proves that the header dialog was really shown, as the step would otherwise be left over.
    EXPECT_TRUE(modal.allStepsUsed());
    EXPECT_TRUE(modal.problems().isEmpty());

    // The saved file reads back with the edits.
    DrevState back = s;
    back.model.ResidueFileName = saved;
    plat::ScriptedUi quiet;
    ASSERT_TRUE(drevveze40::InitResidueData(back, quiet));
    ASSERT_EQ(drevveze40::ReadResidueFile(back, quiet), 0);
    EXPECT_EQ(back.model.ChemicalName, "Edited chemical");
    // The value has gone through text and back, so it is compared as a float with a small
    // tolerance.
    EXPECT_FLOAT_EQ(back.model.RfdAcute, 0.02f);
  }
  // Runs after the main window is destroyed, so that its pending deletions do not reach into a
  // later test.
  settle();
}

}  // namespace
