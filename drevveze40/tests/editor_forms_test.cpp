// The residue file editor window: the file commands and their flags, the checks before a
// save (water, the open grid), the header form, the views with the crop-group panel, and
// the residue file report through the print-options panel.
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <functional>
#include <optional>

#include "common/core/r10_runs.h"
#include "common/core/residue_values.h"
#include "drevveze40/core/residuefile.h"
#include "drevveze40/forms/frmHeader.h"
#include "drevveze40/forms/frmRDL.h"
#include "drevveze40/forms/frmResGrid.h"
#include "drevveze40/tests/editor_forms_fixture.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/qt_text.h"
#include "testing/text_edits.h"

namespace {

using drevtest::EditorFormsTest;
using plat::Answer;

// ---- file commands: the flags FileOpen, FileIsNew, FileSaved ------------------------------

enum class Start { NoFile, NewFile, NewFileNoName, OpenedFile, NewFileWithWater };

struct FlagCase {
  const char* name;
  Start start;
  void (drevveze40::frmResidueNH::*command)();
  std::vector<std::optional<std::string>> files;  // dialog answers (names in the test folder)
  std::vector<Answer> answers;                    // question answers
  int fileOpen, fileIsNew, fileSaved;
  const char* lastTitle;   // "" when the command shows no message
  const char* writtenAs;   // a file that must exist afterwards, or ""
};

class EditorFlags : public EditorFormsTest, public ::testing::WithParamInterface<FlagCase> {
 protected:
  void SetUp() override {
    EditorFormsTest::SetUp();
    ASSERT_TRUE(plat::copyFile(drevtest::testData("r10_example_plain.R10"), dir.file("example.R10")));
    ASSERT_TRUE(plat::writeFileAtomic(dir.file("bad.R10"), "garbage\r\n"));
  }
};

TEST_P(EditorFlags, FollowTheCommand) {
  const FlagCase& c = GetParam();
  switch (c.start) {
    case Start::NoFile: break;
    case Start::NewFile: newFile(); break;
    case Start::NewFileNoName: newFile("n.R10", "   "); break;
    case Start::OpenedFile: openExample(); break;
    case Start::NewFileWithWater:
      newFile();
      s.model.ComResidue[532] = 1;
      s.model.ComResidue[549] = 1;
      break;
  }
  const std::string captionBefore = plat::qt::pathFromQ(editor().windowTitle());
  for (const auto& f : c.files) ui.answerFile(f ? std::optional<std::string>(dir.file(*f)) : std::nullopt);
  for (auto a : c.answers) ui.answerMessage(a);
  (editor().*c.command)();
  EXPECT_EQ(s.FileOpen, c.fileOpen);
  EXPECT_EQ(s.FileIsNew, c.fileIsNew);
  EXPECT_EQ(s.FileSaved, c.fileSaved);
  EXPECT_EQ(lastTitle(), c.lastTitle) << lastText();
  EXPECT_TRUE(ui.allAnswersUsed());
  EXPECT_EQ(ui.unexpectedCalls(), 0);
  if (*c.writtenAs) {
    EXPECT_TRUE(plat::fileExists(dir.file(c.writtenAs))) << c.writtenAs;
  }
  if (c.fileOpen == 0) {
    EXPECT_EQ(editor().windowTitle(), "DREV Residue File Editor");
  }
  // A save under a name chosen in the save dialog names the file the window now edits, as
  // Open does; nothing else changes the caption.
  if (c.fileOpen == 1 && c.start != Start::NoFile && c.command != &drevveze40::frmResidueNH::mnuNew_Click) {
    const bool savedUnderChosenName = !c.files.empty() && *c.writtenAs;
    EXPECT_EQ(plat::qt::pathFromQ(editor().windowTitle()),
              savedUnderChosenName ? "Editing existing file: " + dir.file(c.writtenAs) : captionBefore);
  }
}

using R = drevveze40::frmResidueNH;
const FlagCase kFlagCases[] = {
    {"NewStartsAFile", Start::NoFile, &R::mnuNew_Click, {"a.R10"}, {}, 1, 1, 0, "", ""},
    {"NewCancelled", Start::NoFile, &R::mnuNew_Click, {std::nullopt}, {}, 0, 0, 1, "", ""},
    {"NewWhileOpen", Start::NewFile, &R::mnuNew_Click, {}, {}, 1, 1, 0, "Warning!", ""},
    {"OpenReadsTheFile", Start::NoFile, &R::mnuOpen_Click, {"example.R10"}, {}, 1, 0, 1, "Current Residue file:", ""},
    {"OpenMissingThenCancel", Start::NoFile, &R::mnuOpen_Click, {"missing.R10"}, {Answer::Cancel}, 0, 0, 1,
     "Path Error", ""},
    {"OpenInvalidFile", Start::NoFile, &R::mnuOpen_Click, {"bad.R10"}, {}, 0, 0, 1, "Warning", ""},
    {"OpenWhileOpen", Start::OpenedFile, &R::mnuOpen_Click, {}, {}, 1, 0, 1, "Warning!", ""},
    {"SaveWithoutFile", Start::NoFile, &R::mnuSave_Click, {}, {}, 0, 0, 1, "Error", ""},
    {"SaveWithoutChemicalName", Start::NewFileNoName, &R::mnuSave_Click, {}, {}, 1, 1, 0, "Warning", ""},
    {"SaveYesWrites", Start::NewFile, &R::mnuSave_Click, {}, {Answer::Yes}, 1, 1, 1, "File saved", "n.R10"},
    {"SaveNoThenAnotherName", Start::NewFile, &R::mnuSave_Click, {"e.R10"}, {Answer::No}, 1, 1, 1, "File saved",
     "e.R10"},
    {"SaveNoThenDialogCancel", Start::NewFile, &R::mnuSave_Click, {std::nullopt}, {Answer::No}, 1, 1, 0, "Warning!",
     ""},
    {"SaveCancel", Start::NewFile, &R::mnuSave_Click, {}, {Answer::Cancel}, 1, 1, 0, "Warning!", ""},
    {"SaveRefusedByWaterCheck", Start::NewFileWithWater, &R::mnuSave_Click, {}, {}, 1, 1, 0, "Warning!", ""},
    {"SaveAsAnotherName", Start::NewFile, &R::mnuSaveAS_Click, {"b.R10"}, {}, 1, 1, 1, "File saved", "b.R10"},
    {"SaveAsRefusedByWaterCheck", Start::NewFileWithWater, &R::mnuSaveAS_Click, {}, {}, 1, 1, 0, "Warning!", ""},
    {"CloseWithoutFile", Start::NoFile, &R::mnuClose_Click, {}, {}, 0, 0, 1, "Attention!", ""},
    {"CloseSavedFile", Start::OpenedFile, &R::mnuClose_Click, {}, {}, 0, 0, 1, "", ""},
    {"CloseAnsweredNo", Start::NewFile, &R::mnuClose_Click, {}, {Answer::No}, 0, 0, 1, "Hold on a minute!", ""},
    {"CloseAnsweredCancel", Start::NewFile, &R::mnuClose_Click, {}, {Answer::Cancel}, 1, 1, 0, "Hold on a minute!",
     ""},
    {"CloseYesThenDialogCancel", Start::NewFile, &R::mnuClose_Click, {std::nullopt}, {Answer::Yes}, 1, 1, 0,
     "Hold on a minute!", ""},
    {"CloseYesSaves", Start::NewFile, &R::mnuClose_Click, {"c.R10"}, {Answer::Yes}, 0, 0, 1, "File saved", "c.R10"},
    {"CloseYesRefusedByWaterCheck", Start::NewFileWithWater, &R::mnuClose_Click, {}, {Answer::Yes}, 1, 1, 0,
     "Warning!", ""},
    {"ExitSavedFile", Start::OpenedFile, &R::mnuExit2_Click, {}, {}, 0, 0, 1, "", ""},
    {"ExitAnsweredNo", Start::NewFile, &R::mnuExit2_Click, {}, {Answer::No}, 0, 1, 0, "Exiting Residue File Editor",
     ""},
    {"ExitAnsweredCancel", Start::NewFile, &R::mnuExit2_Click, {}, {Answer::Cancel}, 1, 1, 0,
     "Exiting Residue File Editor", ""},
    {"ExitYesSaves", Start::NewFile, &R::mnuExit2_Click, {"d.R10"}, {Answer::Yes}, 0, 1, 1, "File saved", "d.R10"},
    {"ExitYesWithoutChemicalName", Start::NewFileNoName, &R::mnuExit2_Click, {}, {Answer::Yes}, 1, 1, 0, "Warning",
     ""},
};

INSTANTIATE_TEST_SUITE_P(Commands, EditorFlags, ::testing::ValuesIn(kFlagCases),
                         [](const ::testing::TestParamInfo<FlagCase>& i) { return std::string(i.param.name); });

class EditorFiles : public EditorFormsTest {
 protected:
  void SetUp() override {
    EditorFormsTest::SetUp();
    ASSERT_TRUE(plat::writeFileAtomic(dir.file("bad.R10"), "garbage\r\n"));
  }
};

TEST_F(EditorFiles, NewOpenAndSaveAsSetNamesAndCaptions) {
  ui.answerFile(dir.file("a.R10"));
  editor().mnuNew_Click();
  EXPECT_EQ(plat::qt::pathFromQ(editor().windowTitle()), "Creating new file: " + dir.file("a.R10"));
  EXPECT_EQ(s.model.ResidueFileFolder, dir.path() + "/");
  EXPECT_EQ(s.model.PointerColumns, 1);
  EXPECT_FALSE(editor().mnuFoodViewInc->menuAction()->isEnabled());
  s.model.ChemicalName = "Chem";
  ui.answerFile(dir.file("b.R10"));
  editor().mnuSaveAS_Click();
  EXPECT_EQ(s.model.ResidueFileName, dir.file("b.R10"));
  // The window now edits the file saved: its caption names it, as after Open.
  EXPECT_EQ(plat::qt::pathFromQ(editor().windowTitle()), "Editing existing file: " + dir.file("b.R10"));
  ui.clearCalls();
  editor().mnuClose_Click();  // saved: no question
  EXPECT_EQ(s.FileOpen, 0);
  EXPECT_TRUE(ui.messages().empty());

  ui.clearCalls();
  ui.answerFile(dir.file("b.R10"));
  editor().mnuOpen_Click();
  EXPECT_EQ(plat::qt::pathFromQ(editor().windowTitle()), "Editing existing file: " + dir.file("b.R10"));
  EXPECT_EQ(ui.calls()[0].dialog.fileName, dir.file("b.R10"));  // the open name is offered
  EXPECT_EQ(ui.calls()[0].dialog.filter, "Residue files (*.R10)|*.R10;*.r10");

  // The window's close box does nothing.
  editor().close();
  EXPECT_TRUE(w->frmResidueNH.isLoaded());
  EXPECT_TRUE(editor().isVisible());
}

TEST_F(EditorFiles, OpenPathErrorOkShowsTheDialogAgain) {
  ui.answerFile(dir.file("missing.R10"));
  ui.answerMessage(Answer::OK);
  ui.answerFile(dir.file("bad.R10"));
  editor().mnuOpen_Click();
  EXPECT_EQ(titles(), (std::vector<std::string>{"Path Error", "Warning"}));
  // One box: not valid, then why and where.
  EXPECT_EQ(lastText(), "File " + dir.file("bad.R10") +
                            " is not a valid residue file. Try another file name.\r\n\r\n"
                            "Line 2: chronic RfD: the file ends early.");
  EXPECT_EQ(s.FileOpen, 0);
}

// ---- Open against the runs: what an analysis refuses, the editor refuses or names ----------

// The example files with the line that holds `part` written as `line` (or, with an empty
// part, `line` added at the end).
std::string exampleWith(const std::string& example, const std::string& part, const std::string& line) {
  std::string text = drevtest::slurp(drevtest::testData(example));
  if (part.empty()) return text + line + "\r\n";
  return plat::testing::withLine(text, part, line);
}

// One row for each refusal of the acute and chronic runs' reading of a residue file (and of
// their check of its values before a run): the editor's Open refuses the file, in one box
// naming the file, the line and what is wrong, when it could not hold the file as the runs
// read it; a file it can hold and save mended is opened, with the runs' refusal named before
// the summary.
TEST_F(EditorFiles, OpenRefusesOrNamesWhatTheRunsRefuse) {
  const std::string plain = "r10_example_plain.R10", mc = "r10_example_mc.R10";
  struct Case {
    const char* name;
    std::string text;
    bool refused;        // refused at Open; otherwise opened and named
    std::string reason;  // what the box says after the editor's own sentence
  };
  const std::string f = dir.file("case.R10");
  const std::string noCommodity = "Residue file " + f + " holds ";
  const Case cases[] = {
      // Lines whose items the runs refuse (they would be read as other items than the line
      // gives, and saved so).
      {"decimal comma in a food-form line",
       exampleWith(plain, "11 \"Cooked", "     11 \"Cooked Fresh N/S\", 0,025  1  1 \"\""), true,
       "Line 8: food-form comment: the text holds a double quote, which no text of a residue file holds: the line "
       "holds other items than the record due there. Line 8 holds a decimal comma (0,025): numbers are written with a "
       "point."},
      {"decimal comma in the chronic RfD", exampleWith(plain, " .005 ", " 0,005 "), true,
       "Line 2: chronic RfD: the line holds more items than the chronic RfD alone. Line 2 holds a decimal comma "
       "(0,005): numbers are written with a point."},
      {"decimal comma in a commodity residue",
       exampleWith(mc, " 549 ", " 549 \"86011000\",\"86A\", 0,5  1  .4  3  .6  1  1  2 \"Example commodity\", \"\""),
       true,
       "Residue file " + f + " cannot be read (line 12: food-form line count of commodity 86011000: 1 is neither 0 "
       "nor the commodity's number of food forms (2)). Line 12 holds a decimal comma (0,5): numbers are written with "
       "a point."},
      {"a list row whose line holds more than its type", exampleWith(mc, " 1  5 ", " 1  1  .5  .2  5  0 "), true,
       "Line 7: list row 1 of type 1: the line holds more items than a row of this type does (its number, its type, "
       "2 parameters and its comment flag)."},
      {"a chemical name without its closing quote", exampleWith(plain, "\"Examplafen\"", "\"Examplafen"), true,
       "Line 1: chemical name: its opening double quote has no closing quote on its line (\"Examplafen)."},
      {"a marker other than 999", exampleWith(plain, " 999 ", " 998  1 "), true,
       "Line 6: marker: 998 stands where the marker 999 is due."},
      {"a record line that runs on",
       exampleWith(plain, " 550 ", " 550 \"86012000\",\"86A\", 1.5  1  1  0 \"Second\", \"\" 5"), true,
       "Line 10: commodity comment: the line holds more items than a commodity record (its index, code, crop-group "
       "code, residue, two adjustment factors, food-form line count, name and comment)."},
      {"a negative commodity index",
       exampleWith(plain, " 550 ", " -550 \"86012000\",\"86A\", 1.5  1  1  0 \"S\", \"\""), true,
       "Line 10: commodity index: value out of range."},
      // What the editor holds and a save mends: named.
      {"a list row of type 0", exampleWith(mc, " 1  5 ", " 1  0  0 "), false, r10::listRowTypeZeroText(1)},
      {"a list row number given twice", exampleWith(mc, " 3  6 ", " 1  6 \"C:\\RDF\\APPLE.RDF\", 1 "), false,
       r10::listRowRepeatedText(1)},
      {"the drinking water counted twice",
       exampleWith(plain, " 550 ", " 550 \"86012000\",\"86A\", 1.5  1  1  0 \"Second commodity\", \"\"\r\n"
                                   " 532 \"86010000\",\"86\", 1  1  1  0 \"Water\", \"\""),
       false, r10::waterDoubleCountText()},
      {"a commodity in two records", exampleWith(plain, "", " 550 \"86012000\",\"86A\", 2  1  1  0 \"Second\", \"\""),
       false, common::RepeatedRecordRefusal(f, 550, "86012000", std::nullopt, 10, 1.5f, 11, 2)},
      {"a food form in two lines of a record",
       exampleWith(plain, "120 \"", "     11 \"Cooked Frozen N/S\", 0  1  1 \"\""), false,
       common::RepeatedRecordRefusal(f, 549, "86011000", 11, 8, .25f, 9, 0)},
      {"a negative adjustment factor",
       exampleWith(plain, " 550 ", " 550 \"86012000\",\"86A\", 1.5 -1  1  0 \"S\", \"\""), false,
       common::ResidueValueRefusal(f, "adjustment factor 1", "commodity 550 (86012000)", -1, "values of 0 or more")},
      {"a pointer that names no row",
       exampleWith(mc, " 549 ", " 549 \"86011000\",\"86A\", .5  2  .4  3  .6  1  1  2 \"Example commodity\", \"\""),
       false,
       common::ResidueValueRefusal(f, "distribution pointer 1", "commodity 549 (86011000)", 2,
                                   "0 or the number of a row of the distribution list")},
      {"a commodity of residue 0 with a food-form residue",
       exampleWith(plain, " 549 ", " 549 \"86011000\",\"86A\", 0  1  1  2 \"Example commodity\", \"\""), false,
       common::ZeroCommodityResidueRefusal(f, 549, "86011000", 7, 11, 8, .25f)},
      {"a food form of residue 0 drawn from the list",
       exampleWith(mc, "120 \"", "     120 \"Cooked Frozen N/S\", 0  1  .5  0  0  1  1 \"\""), false,
       common::ZeroResidueDrawRefusal(f, "commodity 549 (86011000), food form 120", 14, {{{1, .5f}}}, 2)},
      {"a commodity code given to two commodities",
       exampleWith(plain, " 550 ", " 550 \"86011000\",\"86A\", 1.5  1  1  0 \"Second commodity\", \"\""), false,
       common::RepeatedCodeRefusal(f, "86011000", 549, 7, 550, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(plat::writeFileAtomic(f, c.text));
    ui.clearCalls();
    ui.answerFile(f);
    editor().mnuOpen_Click();
    if (c.refused) {
      EXPECT_EQ(s.FileOpen, 0);
      EXPECT_EQ(titles(), std::vector<std::string>{"Warning"});
      EXPECT_EQ(lastText(), "File " + f + " is not a valid residue file. Try another file name.\r\n\r\n" + c.reason);
      continue;
    }
    EXPECT_EQ(s.FileOpen, 1);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Reading Residue File", "Current Residue file:"}));
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages()[0].text, "The analysis programs refuse residue file " + f +
                                         " as it stands. Mend it here and save it before an analysis.\r\n\r\n" +
                                         c.reason);
    editor().mnuClose_Click();
    ASSERT_EQ(s.FileOpen, 0);
  }
}

// The damaged file of a user, opened and then saved: Open refuses it and Save has no file to
// write, so the user's file keeps every byte (read as it stood, a save wrote the commodity with
// a food-form line count of 0 and dropped its food-form lines).
TEST_F(EditorFiles, AFileTheRunsRefuseIsNeverSavedOverByTheEditor) {
  const std::string f = dir.file("sample.R10");
  const std::string damaged =
      exampleWith("r10_example_plain.R10", "11 \"Cooked", "     11 \"Cooked Fresh N/S\", 0,025  1  1 \"\"");
  ASSERT_TRUE(plat::writeFileAtomic(f, damaged));
  ui.answerFile(f);
  editor().mnuOpen_Click();
  ui.answerMessage(Answer::Yes);  // "Overwrite existing file?", were a file open
  editor().mnuSave_Click();
  EXPECT_EQ(drevtest::slurp(f), damaged);
  EXPECT_EQ(s.FileOpen, 0);
  EXPECT_EQ(titles(), (std::vector<std::string>{"Warning", "Error"}));
  EXPECT_EQ(lastText(), "No file is currently open");
}

TEST_F(EditorFiles, HelpText) {
  editor().mnuHelp_Click();
  EXPECT_EQ(lastTitle(), "Help for Residue File Editor");
  const std::string text = lastText();
  EXPECT_EQ(text.rfind("Use 'File-New' to start a new residue analysis file.\r\n\r\nUse 'File-Open to open", 0), 0u);
  EXPECT_NE(text.find("residue file.\r\n\r\nUse 'Crop Group Actions-Drop Crop Group' to exclude all commodities in a "
                      "given crop group from the current residue file."),
            std::string::npos);
}

// ---- the grid beside the editor ----------------------------------------------------------

class EditorWithGrid : public EditorFormsTest {
 protected:
  drevveze40::frmResGrid& grid() { return *w->frmResGrid; }
  // The grid row of a commodity.
  int rowOf(int commodity) {
    for (int r = 1; r < grid().grdRes->rows(); ++r)
      if (grid().grdRes->textMatrix(r, 0) == std::to_string(commodity)) return r;
    return -1;
  }
};

TEST_F(EditorWithGrid, SaveStoresTheGridFirstAndLaterEditsAreNotLost) {
  newFile();
  editor().mnuFoodSelTAS_Click();
  ASSERT_TRUE(w->frmResGrid.isLoaded());
  EXPECT_EQ(s.FileSaved, 0);
  grid().grdRes->setTextMatrix(rowOf(1), 5, "2.5");
  ui.answerMessage(Answer::Yes);
  editor().mnuSave_Click();
  EXPECT_EQ(s.model.ComResidue[1], 2.5f);
  EXPECT_EQ(s.FileSaved, 1);
  EXPECT_NE(drevtest::slurp(dir.file("n.R10")).find("\"11000000\",\"1AB\", 2.5 "), std::string::npos);
  EXPECT_TRUE(grid().grdRes->isVisible());

  // An edit after the save, the grid's Close, then the editor's Close: the edit is in the
  // model, the file is marked changed and Close asks.
  grid().grdRes->setTextMatrix(rowOf(1), 5, "3");
  grid().cmdOkay_Click();
  drevtest::EditorFormsTest::settle();
  EXPECT_FALSE(w->frmResGrid.isLoaded());
  EXPECT_EQ(s.model.ComResidue[1], 3.0f);
  EXPECT_EQ(s.FileSaved, 0);
  ui.answerMessage(Answer::Cancel);
  editor().mnuClose_Click();
  EXPECT_EQ(lastTitle(), "Hold on a minute!");
  EXPECT_EQ(s.FileOpen, 1);
}

TEST_F(EditorWithGrid, SaveAndCloseAreRefusedWhileTheGridRefuses) {
  newFile();
  editor().mnuFoodSelTAS_Click();
  grid().grdRes->setTextMatrix(rowOf(1), 5, "1");
  grid().grdRes->setTextMatrix(rowOf(1), 8, "-1");
  editor().mnuSave_Click();
  EXPECT_EQ(titles(), std::vector<std::string>{"RDL pointer error"});
  EXPECT_FALSE(plat::fileExists(dir.file("n.R10")));
  ui.clearCalls();
  editor().mnuClose_Click();
  EXPECT_EQ(titles(), std::vector<std::string>{"RDL pointer error"});
  EXPECT_EQ(s.FileOpen, 1);
  EXPECT_EQ(grid().grdRes->row(), rowOf(1));
  EXPECT_EQ(grid().grdRes->col(), 8);

  // Corrected: Close asks, No closes the file and the grid goes with it.
  grid().grdRes->setTextMatrix(rowOf(1), 8, "");
  ui.clearCalls();
  ui.answerMessage(Answer::No);
  editor().mnuClose_Click();
  drevtest::EditorFormsTest::settle();
  EXPECT_EQ(s.FileOpen, 0);
  EXPECT_FALSE(w->frmResGrid.isLoaded());
}

TEST_F(EditorWithGrid, ReportShowsTheValuesOfTheOpenGrid) {
  openExample();
  editor().mnuFoodSelTAS_Click();
  s.FileSaved = 1;
  grid().grdRes->setTextMatrix(rowOf(550), 5, "4.25");
  editor().mnuPrintAllTAS_Click();
  editor().cmdprint_Click();
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_NE(reports()[0].text.find("  4.250000"), std::string::npos);
  EXPECT_EQ(s.model.ComResidue[550], 4.25f);
  EXPECT_EQ(s.FileSaved, 0);
  EXPECT_TRUE(w->frmResGrid.isLoaded());
}

TEST_F(EditorWithGrid, ProgramEndStoresTheOpenGrid) {
  openExample();
  editor().mnuFoodSelTAS_Click();
  s.FileSaved = 1;
  grid().grdRes->setTextMatrix(rowOf(549), 5, "4");
  w->storeOpenGrid();
  EXPECT_EQ(s.model.ComResidue[549], 4.0f);
  EXPECT_EQ(s.FileSaved, 0);
  ui.answerFile(dir.file("end.R10"));
  EXPECT_TRUE(w->saveBeforeProgramEnd());
  EXPECT_TRUE(plat::fileExists(dir.file("end.R10")));
}

// The distribution list editor open with edits not yet stored when the program ends: the
// question keeps them (checked, into the model, so that the file question follows),
// drops them, or keeps the program; a row the check refuses keeps the program too.
TEST_F(EditorWithGrid, ProgramEndAsksAboutUnstoredListEdits) {
  openExample();
  editor().mnuFoodSelTAS_Click();
  grid().cmdShowDist_Click();
  auto* rdl = qobject_cast<drevveze40::frmRDL*>(grid().rdlEditor());
  ASSERT_NE(rdl, nullptr);
  s.FileSaved = 1;
  ui.clearCalls();
  EXPECT_TRUE(w->settleListEdits());  // nothing edited, nothing asked
  EXPECT_TRUE(ui.messages().empty());

  rdl->grdExposLib->setTextMatrix(10, 1, "0");
  rdl->grdExposLib->setTextMatrix(10, 2, "2.5");
  ui.answerMessage(Answer::Cancel);
  EXPECT_FALSE(w->settleListEdits());
  EXPECT_EQ(lastTitle(), "Exiting DREV-VEZE");
  EXPECT_EQ(lastText(), "Keep the changes made in the Residue Distribution List before ending the program?");
  EXPECT_EQ(s.model.RdlType[10], 0);

  ui.answerMessage(Answer::Yes);
  EXPECT_TRUE(w->settleListEdits()) << lastTitle() << ": " << lastText();
  EXPECT_EQ(s.model.RdlType[10], common::kRdlConstant);
  EXPECT_FLOAT_EQ(s.model.RdlParam[10][1], 2.5f);
  EXPECT_EQ(s.FileSaved, 0);
  ui.clearCalls();
  EXPECT_TRUE(w->settleListEdits());  // stored: nothing more to ask
  EXPECT_TRUE(ui.messages().empty());

  rdl->grdExposLib->setTextMatrix(11, 1, "9");
  ui.answerMessage(Answer::Yes);
  EXPECT_FALSE(w->settleListEdits());
  EXPECT_EQ(lastText(), "In Residue Distribution List, index 11, a valid distribution type (0-6) must be provided.");
  ui.answerMessage(Answer::No);
  EXPECT_TRUE(w->settleListEdits());
  EXPECT_EQ(s.model.RdlType[11], 0);
  EXPECT_TRUE(ui.allAnswersUsed());
}

// ---- header form ----------------------------------------------------------------------------

TEST_F(EditorFormsTest, HeaderFormFillsStoresAndRefuses) {
  editor().mnuHeader_Click();
  EXPECT_EQ(lastText(), "Can't start residue file until file is opened,");
  newFile();
  s.model.RfdChronic = 0.5f;
  s.model.QStar = 0.5f;
  s.FileSaved = 1;
  modal.expectForm<drevveze40::frmHeader>([this](drevveze40::frmHeader& h) {
    EXPECT_EQ(h.windowTitle(), "Residue File Header Data");
    EXPECT_EQ(h.txtChemName->text(), "Chem");
    EXPECT_EQ(h.txtRDC->text(), ".500000");
    EXPECT_EQ(h.txtQStar->text(), ".5000");
    EXPECT_EQ(h.txtRDA->text(), ".000000");
    h.txtChemName->setText("   ");
    h.cmdOK_Click();
    EXPECT_EQ(lastText(), "You must enter the chemical name before you can exit this screen.");
    EXPECT_TRUE(h.isVisible());
    h.close();  // the close box does nothing
    EXPECT_TRUE(h.isVisible());
    h.txtChemName->setText("  Newname");
    // A value beyond the single-precision range is refused: nothing is stored.
    h.txtQStar->setText("-1e39");
    h.cmdOK_Click();
    EXPECT_EQ(lastText(), "Q*: the value -1e39 is too large. Values must lie between -3.402823E+38 and 3.402823E+38.");
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(s.model.ChemicalName, "Chem");
    h.txtQStar->setText("3.4E+38");
    h.txtRDA->setText("0.05 mg");
    h.txtNoelC->setText("abc");
    h.txtComment->setText("A comment");
    h.cmdOK_Click();
  });
  editor().mnuHeader_Click();
  EXPECT_TRUE(modal.problems().isEmpty()) << modal.problems().join(";").toStdString();
  EXPECT_EQ(s.model.ChemicalName, "  Newname");
  EXPECT_EQ(s.model.RfdAcute, 0.05f);
  EXPECT_EQ(s.model.NoelChronic, 0.0f);
  EXPECT_EQ(s.model.FileComment, "A comment");
  EXPECT_EQ(s.model.QStar, 3.4E+38f);
  EXPECT_EQ(s.FileSaved, 0);

  s.FileSaved = 1;
  modal.expectForm<drevveze40::frmHeader>([](drevveze40::frmHeader& h) {
    h.txtChemName->setText("Other");
    h.cmdheadercancel_Click();
  });
  editor().mnuHeader_Click();
  EXPECT_EQ(s.model.ChemicalName, "  Newname");
  EXPECT_EQ(s.FileSaved, 0);  // opening the header counts as a change
}

// ---- views and the crop-group panel -------------------------------------------------------------

TEST_F(EditorFormsTest, CropGroupBoxRules) {
  newFile();
  editor().mnuFoodSelCrop_Click();
  auto& box = editor().chkCG;
  auto checked = [&box, this] {
    std::vector<int> out;
    for (int g = 0; g <= s.model.CropGroupCount; ++g)
      if (box[g]->value() == 1) out.push_back(g);
    return out;
  };
  auto set = [&box, this](std::vector<int> on) {
    editor().CheckBoxesBusy = 1;
    for (int g = 0; g <= s.model.CropGroupCount; ++g) box[g]->setValue(0);
    for (int g : on) box[g]->setValue(1);
    editor().CheckBoxesBusy = 0;
  };
  struct Case {
    std::vector<int> before;
    int click;
    int value;  // the clicked box's new state
    std::vector<int> after;
  };
  // In the tiny suite the odd crop groups carry the "All crop groups" flag.
  std::vector<int> flagged;
  for (int g = 1; g <= 82; g += 2) flagged.push_back(g);
  std::vector<int> allAndFlagged = flagged;
  allAndFlagged.insert(allAndFlagged.begin(), 0);
  std::vector<int> allWithout3 = allAndFlagged;
  allWithout3.erase(allWithout3.begin());
  allWithout3.erase(std::find(allWithout3.begin(), allWithout3.end(), 3));
  std::vector<int> allPlus4 = allAndFlagged;
  allPlus4.insert(std::find(allPlus4.begin(), allPlus4.end(), 5), 4);
  const Case cases[] = {
      {{3, 4, 5}, 2, 1, {2}},
      {{2, 4, 5}, 3, 1, {3, 5}},
      {{58, 59, 60}, 57, 1, {57}},
      {{54}, 55, 1, {55}},
      {{2, 3}, 1, 1, {1, 2, 3}},
      {{66}, 67, 1, {66, 67}},
      {{38, 40, 41}, 39, 1, {39, 41}},
      {{2, 3}, 0, 1, [&] {  // "All crop groups" applies no exclusion: 2 stays beside 3
         std::vector<int> v = allAndFlagged;
         v.insert(v.begin() + 2, 2);
         return v;
       }()},
      {allAndFlagged, 0, 0, flagged},
      {allAndFlagged, 3, 0, allWithout3},
      {allPlus4, 4, 0, allAndFlagged},   // an unflagged box leaves "All crop groups" checked
      {allAndFlagged, 2, 1, [&] {        // 2 unchecks the flagged 3 and 5, and "All" with them
         std::vector<int> v{1, 2};
         for (int g = 7; g <= 82; g += 2) v.push_back(g);
         return v;
       }()},
  };
  for (const auto& c : cases) {
    set(c.before);
    box[c.click]->setValue(c.value);
    EXPECT_EQ(checked(), c.after) << "click " << c.click;
  }
  editor().cmdClearAll_Click();
  EXPECT_TRUE(checked().empty());
}

TEST_F(EditorFormsTest, ViewCommandsPanelDisplayAndCancel) {
  editor().mnuFoodSelTAS_Click();
  EXPECT_EQ(lastText(), "Can't start residue file until file is opened,");
  EXPECT_FALSE(w->frmResGrid.isLoaded());

  newFile();
  editor().mnuFoodIncTAS_Click();
  EXPECT_EQ(lastTitle(), "Sorry!");
  EXPECT_FALSE(w->frmResGrid.isLoaded());
  EXPECT_EQ(s.FileSaved, 0);
  ui.clearCalls();
  editor().mnuFoodIncAlph_Click();  // falls back to all commodities with the grid's own message
  EXPECT_EQ(lastTitle(), "Warning");
  ASSERT_TRUE(w->frmResGrid.isLoaded());
  EXPECT_EQ(s.ViewIncludedOnly, 0);
  s.ClosingByButton = 1;
  w->frmResGrid.unload();
  drevtest::EditorFormsTest::settle();

  // The crop-group panel: menus off (Help stays), Display refuses without a box.
  s.model.ComResidue[549] = 1;
  s.model.IncludedCount = 1;
  editor().mnuFoodIncCG_Click();
  EXPECT_FALSE(editor().frameCGChoice->isHidden());
  EXPECT_FALSE(editor().mnuFile->menuAction()->isEnabled());
  EXPECT_FALSE(editor().mnuFood->menuAction()->isEnabled());
  EXPECT_TRUE(editor().mnuHlp->menuAction()->isEnabled());
  EXPECT_TRUE(editor().chkCG[81]->isEnabled());   // 86A holds 549
  EXPECT_TRUE(editor().chkCG[80]->isEnabled());
  EXPECT_FALSE(editor().chkCG[3]->isEnabled());
  ui.clearCalls();
  editor().cmdDisplay_Click();
  EXPECT_EQ(lastText(), "No crop groups are checked!");
  EXPECT_FALSE(editor().frameCGChoice->isHidden());

  // A checked group without commodities of the view: the grid says so and is unloaded.
  editor().chkCG[80]->setEnabled(true);
  editor().chkCG[61]->setEnabled(true);
  editor().chkCG[61]->setValue(1);
  ui.clearCalls();
  editor().cmdDisplay_Click();
  drevtest::EditorFormsTest::settle();
  EXPECT_EQ(lastText(),
            "The current file has no active commodities in the selected food groups and thus cannot be displayed.");
  EXPECT_FALSE(w->frmResGrid.isLoaded());
  EXPECT_EQ(s.GridEmpty, 0);
  EXPECT_TRUE(editor().frameCGChoice->isHidden());
  EXPECT_TRUE(editor().mnuFile->menuAction()->isEnabled());

  // Display with a group holding 549 opens the grid in the crop-group view.
  editor().mnuFoodIncCG_Click();
  editor().chkCG[81]->setValue(1);
  editor().cmdDisplay_Click();
  ASSERT_TRUE(w->frmResGrid.isLoaded());
  EXPECT_EQ(w->frmResGrid->grdRes->rows(), 2);
  s.ClosingByButton = 1;
  w->frmResGrid.unload();
  drevtest::EditorFormsTest::settle();

  // Cancel: the plain view.
  editor().mnuFoodSelCrop_Click();
  EXPECT_TRUE(editor().chkCG[3]->isEnabled());
  editor().cmdCancel_Click();
  EXPECT_EQ(s.ViewByCropGroup, 0);
  ASSERT_TRUE(w->frmResGrid.isLoaded());
  EXPECT_TRUE(w->frmResGrid->grdRes->isVisible());
  EXPECT_TRUE(editor().mnuHlp->menuAction()->isEnabled());
}

// ---- residue file report through the print-options panel -----------------------------------

TEST_F(EditorFormsTest, ReportDestinations) {
  editor().mnuPrintAllTAS_Click();
  EXPECT_EQ(lastText(), "Can't print residue file until file is opened,");
  EXPECT_TRUE(editor().fraPrintOptions->isHidden());
  openExample();

  editor().mnuPrintIncAlpha_Click();
  EXPECT_FALSE(editor().fraPrintOptions->isHidden());
  EXPECT_TRUE(editor().btnScreen->value());
  editor().cmdprint_Click();
  EXPECT_TRUE(editor().fraPrintOptions->isHidden());
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].caption, "Current Residue File");
  EXPECT_EQ(reports()[0].text, drevtest::slurp(dir.file("drev.tmp")));
  EXPECT_NE(reports()[0].text.find("Chemical: Examplafen"), std::string::npos);

  editor().mnuPrintAllTAS_Click();
  editor().btnPrinter->setValue(true);
  editor().cmdprint_Click();
  const auto& print = ui.calls().back();
  ASSERT_EQ(print.kind, plat::UiCall::Kind::Message);
  EXPECT_EQ(lastText(), "Residue file report sent to printer.");
  EXPECT_EQ(lastTitle(), "Progress report:");
  bool printed = false;
  for (const auto& c : ui.calls())
    if (c.kind == plat::UiCall::Kind::Print) {
      printed = true;
      EXPECT_EQ(c.printJob.fontName, "Courier New");
      EXPECT_EQ(c.printJob.fontSize, 8);
      EXPECT_EQ(c.printJob.lines, plat::splitLines(drevtest::slurp(dir.file("drev.tmp"))));
    }
  EXPECT_TRUE(printed);

  editor().mnuPrintallCG_Click();
  EXPECT_TRUE(editor().btnScreen->value());  // every print command selects the screen again
  editor().btnTextFile->setValue(true);
  ui.answerFile(dir.file("list"));
  const std::string before = s.model.ResidueFileName;
  editor().cmdprint_Click();
  EXPECT_EQ(lastText(), "Residue file report saved to file " + dir.file("list.TXT"));
  EXPECT_EQ(drevtest::slurp(dir.file("list.TXT")), drevtest::slurp(dir.file("drev.tmp")));
  EXPECT_EQ(s.model.ResidueFileName, before);

  editor().mnuPrintAllAlph_Click();
  editor().cmdCancelPrint_Click();
  EXPECT_TRUE(editor().fraPrintOptions->isHidden());
  EXPECT_EQ(editor().PrintOrder, 2);
}

}  // namespace
