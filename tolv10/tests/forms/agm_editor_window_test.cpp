// The AGM editor window driven through its handlers with the scripted Ui: the file
// commands and their state, clicks and keys on the grid, the add and insert dialogs,
// deletion, the cell editor's checks, and the listing.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>

#include "platform/core/scripted_ui.h"
#include "platform/qt/controls.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/qt_text.h"
#include "testing/temp_dir.h"
#include "testing/widget_input.h"
#include "testing/window_checks.h"
#include "tolv10/forms/frmAGM.h"
#include "tolv10/forms/frmStartUp.h"
#include "tolv10/forms/tolv_app.h"
#include "tolv10/tests/agm_testing.h"
#include "tolv10/tests/fixture.h"

namespace tolv10 {
namespace {

using plat::Answer;
using plat::qt::FlexGrid;
namespace key = plat::qt::key;
using testing::AgxFileSpec;
using testing::agxText;

const QColor kYellow(255, 255, 192);

class AgmEditorWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    state.g_ProgramFolder = dir.path();
    state.setup.g_WorkingFolder = dir.folder();
    dir.write("a.AGX", agxText());
    dir.write("b.AGX", agxText());
    AgxFileSpec plain;
    plain.handToMouth = false;
    dir.write("plain.AGX", agxText(plain));
    AgxFileSpec old;
    old.version = "6.00";
    dir.write("old.AGX", agxText(old));
    other.write("far.AGX", agxText());
    w = &*app.frmAGM;
  }
  FlexGrid& grid() { return *w->grdAGM; }
  std::string cell(int r, int c) { return grid().textMatrix(r, c); }
  bool yellow(int r, int c) { return grid().cellBackColor(r, c) == kYellow; }
  void click(int r, int c) {
    grid().setRow(r);
    grid().setCol(c);
    w->grdAGM_Click();
  }
  void clickTwice(int r, int c) {
    click(r, c);
    click(r, c);
  }
  void press(int r, int c, int k) {
    grid().setRow(r);
    grid().setCol(c);
    w->grdAGM_KeyPress(k);
  }
  void keyDown(int code, int shift = 0) { w->grdAGM_KeyDown(code, shift); }
  // The cell editor's text, committed as the editor loses the focus.
  void typeAndLeave(const std::string& text) {
    w->txtEdit->setText(plat::qt::toQ(text));
    w->txtEdit_LostFocus();
  }
  void newFile(const std::string& name = "list.AGM") {
    ui.answerFile(dir / name);
    w->mnuNew_Click();
    ASSERT_EQ(w->FileOpen, 1);
  }
  // Adds a file below the last one through the add dialog.
  void add(int r, const std::string& path) {
    ui.answerFile(path);
    clickTwice(r, 1);
  }
  std::string lastText() { return ui.lastMessage() ? ui.lastMessage()->text : ""; }

  plat::testing::TempFolder dir{"tolv10_agmform"}, other{"tolv10_agmother"};
  TolvState state;
  plat::ScriptedUi ui;
  TolvApp app{state, ui};
  frmAGM* w = nullptr;
};

TEST_F(AgmEditorWindow, LoadsWithItsGridAndInTheNoFileState) {
  EXPECT_EQ(w->windowTitle().toStdString(),
            "AGM File Editor: Master list of AGX files and their linkage to be included in a Tolvane run");
  EXPECT_EQ(grid().rows(), 51);
  EXPECT_EQ(grid().cols(), 7);
  EXPECT_EQ(cell(0, 1), "AGX File Names");
  EXPECT_EQ(cell(0, 6), "Potency Factor (Oral)");
  EXPECT_EQ(cell(50, 0), "50");
  EXPECT_EQ(grid().colAlignment(1), FlexGrid::LeftCenter);
  EXPECT_EQ(grid().colAlignment(3), FlexGrid::CenterCenter);
  EXPECT_FALSE(w->lblInstructions->isHidden());
  EXPECT_TRUE(w->lblFileName2->isHidden());
  EXPECT_TRUE(w->lblYellowCells->isHidden());
  EXPECT_TRUE(w->lblNotes->text().startsWith("Up to 50 AGX files can be included in the AGM file.\r\nDouble click"));
  EXPECT_EQ(state.AgmFolder, dir.folder());
  EXPECT_EQ(plat::qt::test::problemsOf({w}), "");
  click(1, 1);
  EXPECT_EQ(lastText(), "You must open an existing file or start a new file before you can edit an AGM file.");
  w->mnusave_Click();
  EXPECT_EQ(lastText(), "No file is currently open");
  w->mnuScreen_Click();
  EXPECT_EQ(lastText(), "Can't print AGM documentation until file is opened.");
  w->mnuClose_Click();
  EXPECT_EQ(lastText(), "No AGM file is currently open.");
}

// With no file open the documentation box takes no typing however the focus comes into it:
// its label's access key (Alt+D) and Tab are told what a click is told, once; before, they
// let the user type documentation that New, Open or Exit then dropped without a word.  With a
// file open the same keys lead into the box and it takes what is typed.
TEST_F(AgmEditorWindow, TheDocumentationBoxTakesNoTypingWithNoFileOpen) {
  const char* kNoFile = "You must open an existing file or start a new file before you can edit an AGM file.";
  ASSERT_TRUE(plat::qt::test::activate(*w));
  w->grdAGM->setFocus();
  plat::qt::test::accessKey(*w, 'd');
  EXPECT_TRUE(w->txtDoc->hasFocus());
  EXPECT_EQ(testing::messageTexts(ui), std::vector<std::string>{kNoFile});
  plat::qt::test::windowKey(*w, Qt::Key_A, Qt::NoModifier, "a");
  EXPECT_EQ(w->txtDoc->toPlainText(), "");
  ui.clearCalls();
  w->grdAGM->setFocus();
  w->txtDoc->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(testing::messageTexts(ui), std::vector<std::string>{kNoFile});
  plat::qt::test::windowKey(*w, Qt::Key_A, Qt::NoModifier, "a");
  EXPECT_EQ(w->txtDoc->toPlainText(), "");

  newFile();
  ui.clearCalls();
  w->grdAGM->setFocus();
  plat::qt::test::accessKey(*w, 'd');
  EXPECT_TRUE(w->txtDoc->hasFocus());
  plat::qt::test::windowKey(*w, Qt::Key_A, Qt::NoModifier, "a");
  EXPECT_EQ(w->txtDoc->toPlainText(), "a");
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(w->Saved, 0);
}

TEST_F(AgmEditorWindow, ClicksSelectFirstAndAddFilesBelowTheLastOne) {
  newFile();
  EXPECT_FALSE(w->lblFileName2->isHidden());
  EXPECT_EQ(w->Saved, 0);
  ui.clearCalls();
  click(1, 1);  // a first click only selects
  EXPECT_TRUE(ui.calls().empty());
  ui.answerFile(dir / "a.AGX");
  click(1, 1);
  ASSERT_EQ(ui.calls().size(), 1u);
  EXPECT_EQ(ui.calls()[0].dialog.title, "Add AGX filename to AGM file");
  EXPECT_EQ(ui.calls()[0].dialog.filter, "AGX files (*.AGX)|*.AGX");
  EXPECT_EQ(cell(1, 1), "a.AGX");  // from the list's folder: the bare name
  EXPECT_FALSE(yellow(1, 4));
  EXPECT_TRUE(yellow(1, 5));
  EXPECT_TRUE(yellow(1, 6));  // dermal with hand-to-mouth
  EXPECT_EQ(grid().col(), 2);

  add(2, other / "far.AGX");
  EXPECT_EQ(cell(2, 1), other / "far.AGX");  // from elsewhere: the full path
  add(3, dir / "plain.AGX");
  EXPECT_TRUE(yellow(3, 5));
  EXPECT_FALSE(yellow(3, 6));

  ui.clearCalls();
  clickTwice(5, 1);
  EXPECT_EQ(lastText(), "You can't leave blank rows before you enter an AGX filename.");
  EXPECT_EQ(ui.calls().size(), 1u);
}

TEST_F(AgmEditorWindow, AnOutdatedFileIsRefusedAndANamedRowKeepsItsFile) {
  newFile();
  add(1, dir / "old.AGX");
  const auto* m = ui.lastMessage();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->text, "AGX file " + (dir / "old.AGX") + " does not have a currently valid AGX file format. Can't use "
                     "this file.");
  EXPECT_EQ(m->title, "Warning");
  EXPECT_EQ(m->icon, plat::Icon::Exclamation);
  EXPECT_EQ(cell(1, 1), "");
  add(1, dir / "a.AGX");
  add(1, dir / "old.AGX");  // a second click on the named cell: the add dialog again
  EXPECT_EQ(cell(1, 1), "a.AGX");
  EXPECT_TRUE(yellow(1, 6));
  add(1, dir / "x.txt");
  EXPECT_EQ(lastText(), dir / "x.txt" + " is not a valid AGX file. AGX files must have the extension '.AGX'");
}

TEST_F(AgmEditorWindow, InsertionMovesTheFilesBelowWithTheirColours) {
  newFile();
  const char* names[] = {"a.AGX", "b.AGX", "plain.AGX", "a.AGX", "b.AGX"};
  for (int r = 1; r <= 5; ++r) add(r, dir / names[r - 1]);
  grid().setRow(3);
  ui.answerMessage(Answer::Yes);
  ui.answerFile(dir / "b.AGX");
  w->grdAGM_MouseDown(plat::qt::RightButton, 0, 0, 0);
  EXPECT_EQ(ui.messages().back().text, "Do you want to insert a AGX file at row  3?");
  EXPECT_EQ(cell(3, 1), "b.AGX");
  EXPECT_EQ(cell(4, 1), "plain.AGX");
  EXPECT_FALSE(yellow(4, 6));
  EXPECT_TRUE(yellow(5, 6));
  EXPECT_EQ(cell(6, 1), "b.AGX");
  EXPECT_EQ(w->RouteActive[4], (std::array<int, 4>{0, 0, 1, 0}));

  // An outdated file: the files move back up.
  grid().setRow(2);
  ui.answerMessage(Answer::Yes);
  ui.answerFile(dir / "old.AGX");
  w->grdAGM_MouseDown(2, 0, 0, 0);
  EXPECT_EQ(cell(2, 1), "b.AGX");
  EXPECT_EQ(cell(3, 1), "b.AGX");
  EXPECT_EQ(cell(4, 1), "plain.AGX");
  EXPECT_EQ(cell(7, 1), "");

  for (int r = 7; r <= 50; ++r) grid().setTextMatrix(r, 1, "a.AGX");
  ui.clearCalls();
  grid().setRow(3);
  w->grdAGM_MouseDown(2, 0, 0, 0);
  EXPECT_TRUE(ui.calls().empty());  // the list is full
}

TEST_F(AgmEditorWindow, DeletingRowOneWarnsOfTheLinkOfTheFileMovingUp) {
  newFile();
  add(1, dir / "a.AGX");
  add(2, dir / "plain.AGX");
  add(3, dir / "b.AGX");
  grid().setTextMatrix(2, 2, "2");
  grid().setTextMatrix(2, 3, " 50");
  grid().setRow(1);
  grid().setCol(1);
  ui.answerMessage(Answer::Yes);
  keyDown(key::Delete);
  const auto msgs = ui.messages();
  ASSERT_GE(msgs.size(), 2u);
  EXPECT_EQ(msgs[msgs.size() - 2].text, "Are you sure you want to delete the AGX file # 1 from the list?");
  EXPECT_EQ(msgs.back().text,
            "The AGX file at index 1 was linked to the deleted file. Please check this linkage to make sure it is "
            "still valid.");
  EXPECT_EQ(cell(1, 1), "plain.AGX");
  EXPECT_EQ(cell(1, 2), "");
  EXPECT_EQ(cell(1, 3), "");
  EXPECT_FALSE(yellow(1, 6));
  EXPECT_EQ(cell(2, 1), "b.AGX");
  EXPECT_TRUE(yellow(2, 6));
  EXPECT_EQ(cell(3, 1), "");
  EXPECT_FALSE(yellow(3, 5));

  ui.clearCalls();
  grid().setRow(1);
  grid().setCol(1);
  ui.answerMessage(Answer::Yes);
  keyDown(key::Delete);  // b.AGX has no numeric code: no warning
  EXPECT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(grid().row(), 1);
  EXPECT_EQ(grid().col(), 1);
}

TEST_F(AgmEditorWindow, KeysOpenTheCellEditorByColumn) {
  newFile();
  add(1, dir / "a.AGX");
  grid().setTextMatrix(1, 5, " 1.5");
  press(1, 1, 'x');
  EXPECT_TRUE(w->txtEdit->isHidden());  // names enter only through the dialogs
  press(1, 5, 'q');
  EXPECT_FALSE(w->txtEdit->isHidden());
  EXPECT_EQ(w->txtEdit->text().toStdString(), "q");
  w->txtEdit->hide();
  press(1, 5, key::Enter);
  EXPECT_EQ(w->txtEdit->text().toStdString(), " 1.5");
  EXPECT_EQ(w->txtEdit->selectedText().toStdString(), " 1.5");
  w->txtEdit->hide();
  grid().setTextMatrix(1, 2, "1");
  ui.clearCalls();
  press(1, 3, '5');
  EXPECT_EQ(lastText(), "Link Percentage can only be used with Link Codes 2,3, and 4");
  EXPECT_TRUE(w->txtEdit->isHidden());
  clickTwice(1, 3);
  EXPECT_EQ(lastText(), "Link Percentages can only be entered for Link Codes 2,3, and 4.");
  EXPECT_FALSE(w->txtEdit->isHidden());
  // Tab and Shift+Tab walk the row.
  w->txtEdit->hide();
  press(1, 6, key::Tab);
  EXPECT_EQ(grid().row(), 2);
  EXPECT_EQ(grid().col(), 1);
  keyDown(key::Tab, plat::qt::ShiftMask);
  press(2, 1, key::Tab);
  EXPECT_EQ(grid().row(), 1);
  EXPECT_EQ(grid().col(), 6);
  keyDown(key::Tab);
  press(50, 6, key::Tab);  // the last cell stays
  EXPECT_EQ(grid().row(), 50);
  EXPECT_EQ(grid().col(), 6);
}

TEST_F(AgmEditorWindow, TheCellEditorChecksCodesPercentagesAndPotencies) {
  newFile();
  add(1, dir / "a.AGX");
  add(2, dir / "b.AGX");
  press(2, 2, 'b');
  typeAndLeave("b");
  EXPECT_EQ(cell(2, 2), "B");
  EXPECT_TRUE(w->txtEdit->isHidden());

  press(2, 2, '7');
  typeAndLeave("7");
  EXPECT_EQ(lastText(), "Link Code must be 1,2,3,4 or a single alpha character (A-Z)");
  EXPECT_EQ(cell(2, 2), "B");
  QApplication::processEvents();
  EXPECT_FALSE(w->txtEdit->isHidden());  // open again with the former text
  EXPECT_EQ(w->txtEdit->text().toStdString(), "B");
  typeAndLeave("2");
  press(2, 3, '5');
  typeAndLeave("150");
  EXPECT_EQ(lastText(), "Link Percentage must be greater than 0 and < = 100");
  QApplication::processEvents();
  EXPECT_EQ(w->txtEdit->text().toStdString(), "");
  typeAndLeave("50");
  EXPECT_EQ(cell(2, 3), "50");
  press(2, 2, 'A');
  typeAndLeave("A");
  EXPECT_EQ(cell(2, 3), "");  // a letter takes no percentage

  ui.clearCalls();
  press(2, 5, '0');
  typeAndLeave("0");
  EXPECT_EQ(lastText(), "Potency Factor must be greater than zero.");
  EXPECT_EQ(cell(2, 5), "0");  // kept for the save to refuse
  press(2, 4, '0');
  typeAndLeave("0");  // an inactive route takes any value
  EXPECT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(cell(2, 4), "0");

  // A number written with a decimal comma, or a word, is named as the cell is left, on any
  // route, and kept as typed for the save to refuse.
  const struct {
    int col;
    const char* code;  // the link code the row takes first ("" leaves it)
    const char* typed;
    std::string said;
  } cases[] = {
      {4, "", "1,5",
       "The Inhalation Potency Factor for b.AGX (file #2) holds a decimal comma (1,5): numbers are written with a "
       "point."},
      {5, "", "abc", "The Dermal Potency Factor for b.AGX (file #2) is not a number (abc)."},
      {3, "2", "12,5",
       "The Link Percentage for b.AGX (file #2) holds a decimal comma (12,5): numbers are written with a point."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    if (*c.code) {
      press(2, 2, c.code[0]);
      typeAndLeave(c.code);
    }
    ui.clearCalls();
    press(2, c.col, c.typed[0]);
    typeAndLeave(c.typed);
    EXPECT_EQ(lastText(), c.said);
    EXPECT_EQ(cell(2, c.col), c.typed);
    EXPECT_TRUE(w->txtEdit->isHidden());
  }
}

TEST_F(AgmEditorWindow, SaveRefusesAtTheFaultyCellAndASavedListOpensAsTheSameGrid) {
  newFile();
  add(1, dir / "a.AGX");
  add(2, dir / "plain.AGX");
  w->txtDoc->setPlainText("Garden treatments\nsecond line");
  for (int r = 1; r <= 2; ++r)
    for (int c = 4; c <= 6; ++c) grid().setTextMatrix(r, c, "1");
  grid().setTextMatrix(2, 5, "0");
  w->mnusave_Click();
  EXPECT_EQ(lastText(), "Potency values for plain.AGX must be greater than 0. Can't save until this is corrected.");
  EXPECT_EQ(ui.lastMessage()->title, "AGM file editor");
  EXPECT_EQ(grid().row(), 2);
  EXPECT_EQ(grid().col(), 5);
  EXPECT_EQ(w->Saved, 0);
  EXPECT_FALSE(dir.exists("list.AGM"));

  grid().setTextMatrix(2, 5, ".5");
  w->mnusave_Click();
  EXPECT_EQ(lastText(), "AGM file saved as " + (dir / "list.AGM"));
  EXPECT_EQ(ui.lastMessage()->title, "Tolvane AGM File Editor");
  EXPECT_EQ(w->Saved, 1);
  EXPECT_EQ(dir.read("list.AGM"),
            "\"Garden treatments\"\r\n\"second line\"\r\nSTART7\r\n\"a.AGX\",\"\",0,1,1,1\r\n"
            "\"plain.AGX\",\"\",0,1,.5,1\r\n");
  w->mnuClose_Click();
  EXPECT_EQ(w->FileOpen, 0);
  EXPECT_EQ(cell(1, 1), "");

  ui.answerFile(dir / "list.AGM");
  w->mnuOpen_Click();
  ASSERT_EQ(w->FileOpen, 1);
  EXPECT_EQ(w->Saved, 1);
  EXPECT_EQ(w->txtDoc->toPlainText().toStdString(), "GARDEN TREATMENTS\nSECOND LINE\n");
  EXPECT_EQ(cell(2, 1), "plain.AGX");
  EXPECT_EQ(cell(2, 3), "");
  EXPECT_EQ(cell(2, 5), " .5");
  EXPECT_TRUE(yellow(1, 6));
  EXPECT_FALSE(yellow(2, 6));
  EXPECT_EQ(w->lblFileName2->text().toStdString(), dir / "list.AGM");

  ui.answerFile(dir / "list.AGM");
  w->mnuOpen_Click();
  EXPECT_EQ(lastText(), "Can't open file until current file is closed. (Use 'File/Close')");
}

// A documentation line another editor wrote in UTF-8 keeps every character through Open
// and Save: its ASCII letters come back in capitals as every documentation line does, its
// other bytes as they were.  A typed 8-bit line is upper-cased in every letter.
TEST_F(AgmEditorWindow, OpenAndSaveKeepEveryCharacterOfAUtf8DocumentationLine) {
  const std::string records = "START7\r\n\"a.AGX\",\"\",0,1,1,1\r\n";
  dir.write("doc.AGM", "\"d\xe2\x80\x99\xc3\xa9t\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac\"\r\n\"Traitements d'\xe9t\xe9\"\r\n" +
                           records);
  ui.answerFile(dir / "doc.AGM");
  w->mnuOpen_Click();
  ASSERT_EQ(w->FileOpen, 1);
  w->mnusave_Click();
  EXPECT_EQ(lastText(), "AGM file saved as " + (dir / "doc.AGM"));
  EXPECT_EQ(dir.read("doc.AGM"),
            "\"D\xe2\x80\x99\xc3\xa9T\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac\"\r\n\"TRAITEMENTS D'\xc9T\xc9\"\r\n" + records);
}

TEST_F(AgmEditorWindow, OpenRefusesOutdatedFilesAndOtherExtensions) {
  dir.write("old.AGM", "START7\r\n\"a.AGX\",\"\",0,1,1,1\r\n\"old.AGX\",\"\",0,1,1,1\r\n");
  dir.write("list.txt", "START7\r\n");
  ui.answerFile(dir / "list.txt");
  w->mnuOpen_Click();
  EXPECT_EQ(lastText(), dir / "list.txt" + " is not an AGM file. AGM files must have the extension 'AGM'.");
  ui.answerFile(dir / "old.AGM");
  w->mnuOpen_Click();
  EXPECT_EQ(lastText(), "AGX file old.AGX does not have a currently valid AGX file format. Can't continue.");
  EXPECT_EQ(w->FileOpen, 0);
  EXPECT_EQ(cell(1, 1), "");
}

TEST_F(AgmEditorWindow, CloseAndExitKeepUnsavedEditsUnlessTheyAreSavedOrDropped) {
  newFile();
  add(1, dir / "a.AGX");
  for (int c = 5; c <= 6; ++c) grid().setTextMatrix(1, c, "1");
  // Close, Yes, a successful Save As: the file stays open; a second Close closes it.
  ui.answerMessage(Answer::Yes);
  ui.answerFile(dir / "copy.AGM");
  w->mnuClose_Click();
  EXPECT_TRUE(dir.exists("copy.AGM"));
  EXPECT_EQ(w->FileOpen, 1);
  EXPECT_EQ(w->Path, dir / "copy.AGM");
  ui.clearCalls();
  w->mnuClose_Click();
  EXPECT_TRUE(ui.calls().empty());
  EXPECT_EQ(w->FileOpen, 0);

  newFile("third.AGM");
  add(1, dir / "a.AGX");
  // The close box is refused while a file is open.
  EXPECT_FALSE(app.frmAGM.unload(plat::qt::UnloadMode::CloseBox));
  EXPECT_EQ(lastText(), "When a AGM file is open you can only exit this form by clicking on 'File|Exit to Main Menu'");
  // Exit, Yes, a cancelled Save As: the window stays with its edits.
  ui.answerMessage(Answer::Yes);
  ui.answerFile(std::nullopt);
  w->mnuExit_Click();
  ASSERT_TRUE(app.frmAGM.isLoaded());
  EXPECT_EQ(cell(1, 1), "a.AGX");
  EXPECT_EQ(ui.messages().back().text, "Save file first?");
  // No: the window goes.
  ui.answerMessage(Answer::No);
  w->mnuExit_Click();
  EXPECT_FALSE(app.frmAGM.isLoaded());
}

// The program's exit with unsaved edits in the editor asks first: Cancel keeps the program
// and the edits, Yes saves them, and only then does the program end.
TEST_F(AgmEditorWindow, TheProgramsExitDoesNotDropUnsavedEdits) {
  newFile();
  add(1, dir / "a.AGX");
  for (int c = 5; c <= 6; ++c) grid().setTextMatrix(1, c, "1");
  ui.answerMessage(Answer::Cancel);
  EXPECT_FALSE(app.ExitProgram());
  EXPECT_EQ(ui.messages().back().text, "Save file first?");
  EXPECT_FALSE(app.ending());
  ASSERT_TRUE(app.frmAGM.isLoaded());
  EXPECT_EQ(cell(1, 1), "a.AGX");
  EXPECT_FALSE(dir.exists("list.AGM"));
  ui.answerMessage(Answer::Yes);
  ui.answerFile(dir / "list.AGM");
  EXPECT_TRUE(app.ExitProgram());
  EXPECT_TRUE(dir.exists("list.AGM"));
  EXPECT_NE(dir.read("list.AGM").find("a.AGX"), std::string::npos);
  EXPECT_FALSE(app.frmAGM.isLoaded());
}

// A value still in the cell editor when the program ends (the main window's Exit or its
// close box, the editor's box not left): it counts as leaving the cell would count it, so
// the list is changed, "Save file first?" is asked and Yes saves what the grid shows; a value
// that the cell's check refuses stops the exit with the check's message.
TEST_F(AgmEditorWindow, TheProgramsExitTakesAValueStillInTheCellEditor) {
  const struct {
    const char* way;
    std::function<bool(TolvApp&)> exit;
  } ways[] = {
      {"File > Exit", [](TolvApp& a) { return a.ExitProgram(); }},
      {"close box", [](TolvApp& a) { return a.frmStartUp.unload(plat::qt::UnloadMode::CloseBox); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    plat::testing::TempFolder here{"tolv10_agmexit"};
    state.setup.g_WorkingFolder = here.folder();
    state.AgmFolder.clear();
    here.write("a.AGX", agxText());
    TolvApp program{state, ui};
    program.frmStartUp.get();
    frmAGM& e = *program.frmAGM;
    ui.answerFile(here / "list.AGM");
    e.mnuNew_Click();
    ui.answerFile(here / "a.AGX");
    for (int i = 0; i < 2; ++i) {
      e.grdAGM->setRow(1);
      e.grdAGM->setCol(1);
      e.grdAGM_Click();
    }
    for (int c = 4; c <= 6; ++c) e.grdAGM->setTextMatrix(1, c, "1");
    e.mnusave_Click();
    ASSERT_EQ(e.Saved, 1);

    // A refused link percentage: the exit stops with the check's message.
    e.grdAGM->setTextMatrix(1, 2, "2");
    e.grdAGM->setRow(1);
    e.grdAGM->setCol(3);
    int k = '1';
    e.grdAGM_KeyPress(k);
    e.txtEdit->setText("150");
    ui.clearCalls();
    EXPECT_FALSE(way.exit(program));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Link Percentage must be greater than 0 and < = 100");
    EXPECT_FALSE(program.ending());
    ASSERT_TRUE(program.frmAGM.isLoaded());
    QApplication::processEvents();
    e.txtEdit->hide();
    e.grdAGM->setTextMatrix(1, 2, "");

    // A potency typed and not left: asked about, and saved by Yes.
    e.grdAGM->setRow(1);
    e.grdAGM->setCol(6);
    k = '5';
    e.grdAGM_KeyPress(k);
    ASSERT_FALSE(e.txtEdit->isHidden());
    ui.clearCalls();
    ui.answerMessage(Answer::Yes);
    ui.answerFile(here / "out.AGM");
    EXPECT_TRUE(way.exit(program));
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages()[0].text, "Save file first?");
    const std::string saved = here.read("out.AGM");
    EXPECT_NE(saved.find("\"a.AGX\",\"\",0,1,1,5"), std::string::npos) << saved;
    EXPECT_EQ(here.read("list.AGM").find(",5"), std::string::npos);
  }
}

// A list open in the editor shown over the main menu, both on screen, with row 1's link code 2
// and its link percentage cell's editor open holding `typed`, the editor window active.
struct OnScreenList {
  plat::testing::TempFolder here{"tolv10_agmscreen"};
  TolvApp& program;
  frmAGM* e = nullptr;
  OnScreenList(TolvState& state, TolvApp& app, plat::ScriptedUi& ui, const char* typed) : program(app) {
    state.setup.g_WorkingFolder = here.folder();
    state.AgmFolder.clear();
    here.write("a.AGX", agxText());
    e = &*program.frmAGM;
    EXPECT_TRUE(plat::qt::test::activate(*program.frmStartUp));
    program.ShowAgmEditor();
    EXPECT_TRUE(plat::qt::test::activate(*e));
    ui.answerFile(here / "list.AGM");
    e->mnuNew_Click();
    ui.answerFile(here / "a.AGX");
    for (int i = 0; i < 2; ++i) {
      e->grdAGM->setRow(1);
      e->grdAGM->setCol(1);
      e->grdAGM_Click();
    }
    for (int c = 4; c <= 6; ++c) e->grdAGM->setTextMatrix(1, c, "1");
    e->grdAGM->setTextMatrix(1, 2, "2");
    e->grdAGM->setRow(1);
    e->grdAGM->setCol(3);
    int k = '1';
    e->grdAGM_KeyPress(k);
    e->txtEdit->setText(typed);
    ui.clearCalls();
  }
  void settle() {
    for (int i = 0; i < 50; ++i) QApplication::processEvents();
  }
};

// The main window's Exit stopped by a value the editor's check refuses: the message comes
// once and the editor comes forward with the keyboard, its box open again over the cell, so
// that what the user types next goes there (before, the keyboard stayed with the main window
// and the keys went nowhere).
TEST_F(AgmEditorWindow, AnExitStoppedByTheCellEditorsCheckHandsItTheKeyboard) {
  TolvApp program{state, ui};
  OnScreenList list(state, program, ui, "150");
  ASSERT_TRUE(plat::qt::test::activate(*program.frmStartUp));
  EXPECT_FALSE(program.ExitProgram());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Link Percentage must be greater than 0 and < = 100");
  list.settle();
  EXPECT_EQ(QApplication::activeWindow(), list.e);
  ASSERT_FALSE(list.e->txtEdit->isHidden());
  EXPECT_EQ(QApplication::focusWidget(), list.e->txtEdit);
  plat::qt::test::windowKey(*list.e, Qt::Key_7, Qt::NoModifier, "7");
  EXPECT_EQ(list.e->txtEdit->text(), "7");
  EXPECT_EQ(ui.messages().size(), 1u);
  list.e->txtEdit->hide();
}

// The File menu opened (by the mouse or Alt+F) while the cell editor holds a value its check
// refuses: the message comes once, the editor stays open over its cell and the menu does not
// open, so that no Save or Exit is chosen past the refusal.  A value that passes is stored and
// the menu opens.
TEST_F(AgmEditorWindow, TheFileMenuDoesNotOpenPastARefusedCellValue) {
  TolvApp program{state, ui};
  OnScreenList list(state, program, ui, "150");
  list.e->mnuFile->popup(list.e->mapToGlobal(QPoint(0, 0)));
  list.settle();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Link Percentage must be greater than 0 and < = 100");
  EXPECT_FALSE(list.e->mnuFile->isVisible());
  EXPECT_FALSE(list.e->txtEdit->isHidden());
  EXPECT_EQ(list.e->grdAGM->textMatrix(1, 3), "");

  list.e->txtEdit->setText("50");
  ui.clearCalls();
  list.e->mnuFile->popup(list.e->mapToGlobal(QPoint(0, 0)));
  list.settle();
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_TRUE(list.e->mnuFile->isVisible());
  EXPECT_TRUE(list.e->txtEdit->isHidden());
  EXPECT_EQ(list.e->grdAGM->textMatrix(1, 3), "50");
  list.e->mnuFile->close();
}

TEST_F(AgmEditorWindow, NewAsksBeforeWritingOverAndSaveAsRenamesTheList) {
  dir.write("taken.AGM", "START7\r\n");
  ui.answerFile(dir / "taken.AGM");
  ui.answerMessage(Answer::No);
  ui.answerFile(dir / "fresh");
  w->mnuNew_Click();
  EXPECT_EQ(ui.messages()[0].text, "File " + (dir / "taken.AGM") + " already exists. Write over?");
  EXPECT_EQ(w->Path, dir / "fresh.AGM");
  w->mnuNew_Click();
  EXPECT_EQ(lastText(), "Can't open new file until current file is closed. (Use 'File/Close')");
  ui.answerFile(dir / "renamed.AGM");
  w->mnuSaveAs_Click();
  EXPECT_EQ(lastText(), "AGM file saved as " + (dir / "renamed.AGM"));
  EXPECT_EQ(dir.read("renamed.AGM"), "START7\r\n");
  EXPECT_EQ(w->lblFileName2->text().toStdString(), dir / "renamed.AGM");
}

TEST_F(AgmEditorWindow, TheListingIsTheAgmFileItself) {
  newFile();
  add(1, dir / "a.AGX");
  for (int c = 4; c <= 6; ++c) grid().setTextMatrix(1, c, "2");
  w->mnuScreen_Click();
  const plat::UiCall* shown = ui.lastShownText();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->view.caption, "Contents of AGM file: " + (dir / "list.AGM"));
  EXPECT_FALSE(shown->modal);
  EXPECT_EQ(shown->contents, "START7\r\n\"a.AGX\",\"\",0,2,2,2\r\n");
  EXPECT_FALSE(dir.exists("list.AGM"));

  ui.clearCalls();
  w->mnuPrinter_Click();
  ASSERT_EQ(ui.calls().size(), 2u);
  EXPECT_EQ(ui.calls()[0].printJob.lines,
            (std::vector<std::string>{"Contents of AGM file: " + (dir / "list.AGM"), "", "START7",
                                      "\"a.AGX\",\"\",0,2,2,2"}));
  EXPECT_EQ(lastText(), "File listing sent to printer");
  ui.clearCalls();
  ui.setPrintResult(false);
  w->mnuPrinter_Click();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(lastText(), "The file listing could not be printed.");
  // A PDF that could not be saved has had the Ui's message with its reason: none more.
  ui.clearCalls();
  ui.setPrintResult(plat::PrintOutcome::PdfNotSaved);
  w->mnuPrinter_Click();
  EXPECT_TRUE(ui.messages().empty());

  grid().setTextMatrix(1, 5, "0");  // a list that cannot be saved is not listed
  ui.clearCalls();
  w->mnuScreen_Click();
  EXPECT_EQ(ui.lastShownText(), nullptr);
}

TEST_F(AgmEditorWindow, HelpTextsAndTheMainMenuItem) {
  w->cmdShowLinkCodes_Click();
  EXPECT_EQ(ui.lastMessage()->title, "Link Codes used in AGM files to link AGX files temporally");
  w->Command1_Click();
  EXPECT_EQ(ui.lastMessage()->title, "Link Percentages used with numeric link codes");
  w->mnuHelpAGM_Click();
  EXPECT_NE(lastText().find("An AGM file can contain from one to 50 AGX file names. "), std::string::npos);
  w->mnuDiskFile_Click();
  EXPECT_EQ(lastText(), "Can't print AGM documentation until file is opened.");
}

}  // namespace
}  // namespace tolv10
