// The residue distribution list editor driven through its handlers: load, closing, the
// cell editor's rules, the RDF file choice, export / import, maintenance, Compute Dist,
// Print RDL and the help forms; and its cell editor as a person uses it, by clicks through
// the window and keys to the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "drevveze40/forms/frmRDL.h"
#include "drevveze40/tests/rdl_testing.h"
#include "platform/core/scripted_ui.h"
#include "platform/qt/controls.h"
#include "platform/qt/flexgrid.h"
#include "testing/widget_input.h"

using namespace drevveze40;
using plat::Answer;
using plat::qt::FlexGrid;

namespace {

// The residue assignment grid window as the list editor sees it.
struct FakeOwner : RdlOwner {
  QWidget win;
  MemoryGrid res{4, 12};
  int shown = 0, enabledCalls = 0, storeMode = -1, refillMode = -1;
  bool pointerGridVisible = true;
  std::optional<std::string> newName, saveName;
  QWidget* window() override { return &win; }
  void showWindow() override { ++shown; }
  void setWindowEnabled(bool on) override {
    ++enabledCalls;
    win.setEnabled(on);
  }
  CellGrid& pointerCells() override { return res; }
  void setPointerGridVisible(bool on) override { pointerGridVisible = on; }
  int GridToArray(int mode) override {
    storeMode = mode;
    return 0;
  }
  void ShowFoods(int mode) override { refillMode = mode; }
  std::optional<std::string> GetNewFileName(const std::string&, int mode) override {
    EXPECT_EQ(mode, 2);
    return newName;
  }
  std::optional<std::string> SaveAs(const std::string&, int mode) override {
    EXPECT_EQ(mode, 3);
    return saveName;
  }
};

class RdlForm : public ::testing::Test {
 protected:
  void SetUp() override {
    s.ProgramFolder = program.folder();
    s.model = rdltest::smallModel();
    s.model.ResidueFileFolder = residues.folder();
    s.model.ShownPointerColumns = 2;
    s.model.RdlType[1] = common::kRdlConstant;
    s.model.RdlParam[1] = {0, 2.5f, 0, 0};
    s.model.RdlType[3] = 1;
    s.model.RdlParam[3] = {0, 2, 4, 0};
    s.model.RdlCount = 2;
    s.RdlFormOpen = 1;
    form = new frmRDL(s, ui, owner);
    form->load();
  }
  void TearDown() override {
    delete form.data();
    // The form makes the program folder current; it is removed after the test.
    std::filesystem::current_path(startFolder);
  }
  std::filesystem::path startFolder = std::filesystem::current_path();
  FlexGrid& grid() { return *form->grdExposLib; }
  // Makes (r, c) current and clicks it (twice opens it).
  void click(int r, int c) {
    grid().setRow(r);
    grid().setCol(c);
    form->grdExposLib_Click();
  }
  void type(QWidget* w, const QString& text) {
    for (QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(w, &press);
    }
  }
  // The box's text goes into its cell (the grid taking the focus back).
  void leaveBox() {
    form->txtEdit1_LostFocus();
    form->txtEdit1->hide();
  }

  plat::testing::TempFolder program, residues;
  DrevState s;
  plat::ScriptedUi ui;
  FakeOwner owner;
  QPointer<frmRDL> form;
};

}  // namespace

TEST_F(RdlForm, LoadShowsTheModelsList) {
  EXPECT_EQ(form->windowTitle().toStdString(), "Residue Distribution List (for use with the current residue file)");
  EXPECT_EQ(grid().rows(), 501);
  EXPECT_EQ(grid().cols(), 6);
  EXPECT_EQ(grid().textMatrix(0, 5), "Comment (Documentation)");
  EXPECT_EQ(grid().textMatrix(500, 0), " 500");
  EXPECT_EQ(grid().textMatrix(1, 1), "0");
  EXPECT_EQ(grid().textMatrix(1, 2), " 2.5");
  EXPECT_EQ(grid().textMatrix(1, 3), "");
  EXPECT_EQ(grid().textMatrix(3, 3), " 4");
  EXPECT_EQ(grid().row(), 1);
  EXPECT_EQ(grid().col(), 1);
  EXPECT_EQ(form->cmdCancel->text().toStdString(), "Cancel/Close");
  EXPECT_TRUE(form->txtFrom->isHidden());
  EXPECT_FALSE(form->cmdCloseUp->isHidden());
}

TEST_F(RdlForm, CloseRdlStoresOrKeepsTheFormOpen) {
  grid().setTextMatrix(5, 1, "1");
  grid().setTextMatrix(5, 2, "3");  // no upper bound: refused
  s.FileSaved = 1;
  form->cmdExit_Click();
  EXPECT_TRUE(form->isLoaded());
  EXPECT_EQ(s.RdlFormOpen, 1);
  EXPECT_EQ(grid().row(), 5);
  EXPECT_EQ(grid().col(), 3);
  EXPECT_EQ(form->windowTitle().toStdString(), "Residue Distribution List (for use with the current residue file)");
  EXPECT_EQ(s.model.RdlType[5], 0);
  EXPECT_EQ(s.FileSaved, 1);

  grid().setTextMatrix(5, 3, "7");
  form->cmdExit_Click();
  EXPECT_FALSE(form->isLoaded());
  EXPECT_EQ(s.RdlFormOpen, 0);
  EXPECT_EQ(owner.shown, 1);
  EXPECT_EQ(s.model.RdlType[5], 1);
  EXPECT_EQ(s.model.RdlCount, 3);
  EXPECT_EQ(s.FileSaved, 0);  // the stored list differs from the saved file
}

TEST_F(RdlForm, CancelCloseAsksAndDropsTheEdits) {
  grid().setTextMatrix(5, 1, "0");
  grid().setTextMatrix(5, 2, "1");
  ui.answerMessage(Answer::No);
  form->cmdCancel_Click();
  EXPECT_TRUE(form->isLoaded());
  ui.answerMessage(Answer::Yes);
  form->cmdCancel_Click();
  EXPECT_FALSE(form->isLoaded());
  EXPECT_EQ(s.RdlFormOpen, 0);
  EXPECT_EQ(s.model.RdlType[5], 0);
  EXPECT_EQ(ui.lastMessage()->text,
            "Are you sure you want to exit without saving changes since this form was last displayed?");
}

TEST_F(RdlForm, CloseBoxActsAsTheButtonInForce) {
  grid().setTextMatrix(5, 1, "0");
  grid().setTextMatrix(5, 2, "1");
  ui.answerMessage(Answer::No);
  form->close();  // Cancel/Close's question: No keeps the form
  EXPECT_TRUE(form->isLoaded());
  EXPECT_EQ(ui.lastMessage()->title, "Confirmation");

  // After Del Unused Rows the close box checks and stores like Close RDL.
  ui.answerMessage(Answer::Yes);
  form->cmdCloseUp_Click();
  ASSERT_FALSE(form->cmdCancel->isEnabled());
  EXPECT_EQ(form->cmdCancel->text().toStdString(), "Can't cancel");
  grid().setTextMatrix(4, 1, "4");  // a normal row without its parameters
  const std::size_t messages = ui.messages().size();
  form->close();
  EXPECT_TRUE(form->isLoaded());
  EXPECT_EQ(ui.messages().size(), messages + 1);
  EXPECT_EQ(ui.lastMessage()->text,
            "In Residue Distribution List, index 4, Param #1, a valid parameter value ( >0) must be provided.");
  grid().setTextMatrix(4, 1, "");
  // While the list is busy (disabled under the progress form) the close box does nothing.
  form->setEnabled(false);
  const std::size_t calls = ui.calls().size();
  form->close();
  EXPECT_TRUE(form->isLoaded());
  EXPECT_EQ(ui.calls().size(), calls);
  form->setEnabled(true);
  form->close();
  EXPECT_FALSE(form->isLoaded());
  EXPECT_EQ(s.RdlFormOpen, 0);
  EXPECT_EQ(s.model.RdlType[3], common::kRdlConstant);  // rows 1, 3, 5 closed up to 1, 2, 3
  EXPECT_EQ(s.model.RdlType[2], 1);
  EXPECT_EQ(s.model.RdlCount, 3);
}

TEST_F(RdlForm, CellEditorOpensTypesAndLimitsOnlyWhatIsTyped) {
  // A long RDF path opens whole and goes back unchanged.
  const std::string path = residues.folder() + "a/rather/long/folder/APPLES.RDF";
  grid().setTextMatrix(7, 2, path);
  click(7, 2);
  click(7, 2);  // second click: type 0 (no type 6), the editor opens with the cell's text
  ASSERT_FALSE(form->txtEdit1->isHidden());
  EXPECT_EQ(form->txtEdit1->text().toStdString(), path);
  leaveBox();
  EXPECT_EQ(grid().textMatrix(7, 2), path);
  EXPECT_TRUE(ui.calls().empty());

  // Typing beyond 20 characters beeps and keeps what was there.
  click(7, 4);
  int key = '1';
  form->grdExposLib_KeyPress(key);
  EXPECT_EQ(form->txtEdit1->text().toStdString(), "1");
  type(form->txtEdit1, QString(19, QChar('2')));
  EXPECT_EQ(form->txtEdit1->text().size(), 20);
  type(form->txtEdit1, QStringLiteral("3"));
  EXPECT_EQ(form->txtEdit1->text().toStdString(), "1" + std::string(19, '2'));
  EXPECT_EQ(ui.calls().back().kind, plat::UiCall::Kind::Beep);
  leaveBox();

  // A file name's letters beyond ASCII count as one character each; the cut leaves whole
  // letters.
  click(8, 2);
  key = 'a';
  form->grdExposLib_KeyPress(key);
  type(form->txtEdit1, QString(20, QChar(0xE9)));
  EXPECT_EQ(form->txtEdit1->text(), "a" + QString(19, QChar(0xE9)));
  leaveBox();
  std::string letters;
  for (int i = 0; i < 19; ++i) letters += "é";
  EXPECT_EQ(grid().textMatrix(8, 2), "a" + letters);

  // A comment stops at 80.
  click(7, 5);
  key = 'c';
  form->grdExposLib_KeyPress(key);
  type(form->txtEdit1, QString(80, QChar('x')));
  EXPECT_EQ(form->txtEdit1->text().size(), 80);
  leaveBox();
}

TEST_F(RdlForm, TypeColumnRules) {
  grid().setTextMatrix(8, 1, "5");
  grid().setTextMatrix(8, 2, "1");
  grid().setTextMatrix(8, 3, "2");
  grid().setTextMatrix(8, 4, "9");
  click(8, 1);
  form->txtEdit1_GotFocus();  // the box had the focus once: saved text "5"
  int key = '2';
  form->grdExposLib_KeyPress(key);
  EXPECT_EQ(grid().textMatrix(8, 4), "");  // types 0 to 2 have no parameter #3
  EXPECT_EQ(grid().textMatrix(8, 3), "2");
  form->txtEdit1->setText("9");
  ASSERT_NE(ui.lastMessage(), nullptr);
  EXPECT_EQ(ui.lastMessage()->text, "Distribution type must be between 0 and 6");
  EXPECT_EQ(form->txtEdit1->text().toStdString(), "5");
  form->txtEdit1->setText("6");
  EXPECT_EQ(grid().textMatrix(8, 3), "");
  form->txtEdit1->setText("-1");
  EXPECT_EQ(form->txtEdit1->text().toStdString(), "");
  EXPECT_EQ(grid().textMatrix(8, 2), "");
}

TEST_F(RdlForm, DeleteAndTabKeys) {
  grid().setRow(3);
  grid().setCol(4);
  int code = 46;
  ui.answerMessage(Answer::Yes);
  form->grdExposLib_KeyDown(code, 0);
  EXPECT_EQ(ui.lastMessage()->text, "Delete distribution function at index  3?");
  EXPECT_EQ(grid().textMatrix(3, 1), "");
  EXPECT_EQ(grid().textMatrix(3, 2), "");
  EXPECT_EQ(grid().col(), 4);
  EXPECT_EQ(s.model.RdlType[3], 1);  // only the grid changes
  const std::size_t calls = ui.calls().size();
  form->grdExposLib_KeyDown(code, 0);  // an empty type cell ignores Delete
  EXPECT_EQ(ui.calls().size(), calls);

  struct Move { int row, col, shift, wantRow, wantCol; };
  for (const Move& m : {Move{5, 1, 1, 4, 5}, Move{1, 1, 1, 1, 1}, Move{2, 3, 1, 2, 2}, Move{2, 5, 0, 3, 1},
                        Move{500, 5, 0, 500, 5}, Move{4, 2, 0, 4, 3}}) {
    grid().setRow(m.row);
    grid().setCol(m.col);
    int k = 9;
    form->grdExposLib_KeyDown(k, m.shift);
    int a = 9;
    form->grdExposLib_KeyPress(a);
    EXPECT_EQ(grid().row(), m.wantRow) << m.row << "," << m.col << " shift " << m.shift;
    EXPECT_EQ(grid().col(), m.wantCol) << m.row << "," << m.col << " shift " << m.shift;
  }
}

TEST_F(RdlForm, RdfFileChoice) {
  plat::testing::TempFolder elsewhere;
  grid().setTextMatrix(6, 1, "6");
  grid().setTextMatrix(9, 1, " 6");
  grid().setTextMatrix(9, 2, "PEARS.RDF");
  click(6, 2);
  ui.answerFile(residues.folder() + "APPLES.RDF");
  click(6, 2);
  ASSERT_GE(ui.calls().size(), 2u);
  EXPECT_EQ(ui.calls()[0].dialog.title, "Available RDF files");
  EXPECT_EQ(ui.calls()[0].dialog.filter, "RDF files (*.RDF)|*.RDF;*.rdf");
  EXPECT_EQ(ui.calls()[0].dialog.initialFolder, residues.folder());
  EXPECT_EQ(grid().textMatrix(6, 2), "APPLES.RDF");
  EXPECT_EQ(ui.lastMessage()->text, "File APPLES.RDF added to RDL.");
  EXPECT_EQ(ui.lastMessage()->title, "DREV Residue Distribution List");

  ui.answerFile(elsewhere.folder() + "far.rdf");
  click(6, 2);
  EXPECT_EQ(grid().textMatrix(6, 2), elsewhere.folder() + "far.rdf");

  ui.answerFile(residues.folder() + "PEARS.RDF");
  click(6, 2);
  EXPECT_EQ(ui.lastMessage()->text, "File PEARS.RDF is already used in row 9.");
  EXPECT_EQ(grid().textMatrix(6, 2), elsewhere.folder() + "far.rdf");

  ui.answerFile(residues.folder() + "say\"what.rdf");
  click(6, 2);
  EXPECT_EQ(ui.lastMessage()->text,
            "File say\"what.rdf cannot be used: an RDF file name may not contain a double quote (\").");
  EXPECT_EQ(grid().textMatrix(6, 2), elsewhere.folder() + "far.rdf");

  const std::size_t calls = ui.calls().size();
  ui.answerFile(std::nullopt);
  click(6, 2);
  EXPECT_EQ(ui.calls().size(), calls + 1);  // the dialog only
}

TEST_F(RdlForm, ExportAndImport) {
  owner.newName = residues.file("list.rdl");
  ui.answerInput("my list");
  form->cmdSaveLib_Click();
  EXPECT_EQ(ui.lastMessage()->text, "RDL file was saved to file " + residues.file("list.rdl"));
  EXPECT_EQ(residues.read("list.rdl"), "my list\r\nSTART\r\n1,0,2.5,\"   \"\r\n3,1,2,4,\"   \"\r\n-1\r\n");

  grid().setTextMatrix(3, 1, "");
  ui.answerMessage(Answer::Yes);
  ui.answerFile(residues.file("LIST.RDL"));
  form->cmdLoadLib_Click();
  EXPECT_EQ(grid().textMatrix(3, 1), " 1");
  EXPECT_EQ(ui.lastMessage()->title, "Residue Distribution File");

  // A missing file: OK shows the dialog again, offering the name tried; Cancel ends.
  ui.answerMessage(Answer::Yes);
  ui.answerFile(residues.file("gone.rdl"));
  ui.answerMessage(Answer::OK);
  ui.answerFile(std::nullopt);
  form->cmdLoadLib_Click();
  const auto calls = ui.calls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[calls.size() - 2].title, "Path Error");
  EXPECT_EQ(calls.back().dialog.fileName, residues.file("gone.rdl"));
}

// Comments written without quotes that begin with a number come into the list with the
// import and Close RDL where no parameter can have been split by a decimal comma; a line
// where one can stops the import, naming it, and Close RDL keeps the list it had.
TEST_F(RdlForm, ImportedCommentsThatBeginWithANumberReachTheList) {
  residues.write("A.RDF", "");
  residues.writeLines("trials.rdl",
                      {"trials", "START", "5,2,1,1.5,2.5,2 samples", "3,0,1.5,2019 field trial", "6,6,\"A.RDF\",7 samples",
                       "-1"});
  ui.answerMessage(Answer::Yes);
  ui.answerFile(residues.file("trials.rdl"));
  form->cmdLoadLib_Click();
  EXPECT_EQ(ui.lastMessage()->title, "Residue Distribution File") << ui.lastMessage()->text;
  form->cmdExit_Click();
  ASSERT_FALSE(form->isLoaded()) << ui.lastMessage()->text;
  const ResidueFileModel& m = s.model;
  EXPECT_EQ(m.RdlType[5], 2);
  EXPECT_EQ(m.RdlParam[5][1], 1.0f);
  EXPECT_EQ(m.RdlParam[5][2], 1.5f);
  EXPECT_EQ(m.RdlParam[5][3], 2.5f);
  EXPECT_EQ(m.RdlComment[5], "2 samples");
  EXPECT_EQ(m.RdlType[3], common::kRdlConstant);
  EXPECT_EQ(m.RdlParam[3][1], 1.5f);
  EXPECT_EQ(m.RdlComment[3], "2019 field trial");
  EXPECT_EQ(m.RdlType[6], common::kRdlRdfValues);
  EXPECT_EQ(m.RdlRdfFile[6], "A.RDF");
  EXPECT_EQ(m.RdlComment[6], "7 samples");
  EXPECT_EQ(m.RdlType[1], 0) << "a row the file does not name is emptied";
  EXPECT_EQ(m.RdlCount, 3);
}

TEST_F(RdlForm, AnImportedDecimalCommaStopsTheImportAndTheListStays) {
  residues.writeLines("comma.rdl", {"", "START", "5,2,1,1.5,2.5,\"fine\"", "7,0,0,5 ppm", "-1"});
  ui.answerMessage(Answer::Yes);
  ui.answerFile(residues.file("comma.rdl"));
  form->cmdLoadLib_Click();
  EXPECT_EQ(ui.lastMessage()->text,
            "Residue distribution list file " + residues.file("comma.rdl") +
                " is invalid at index number 7. Line 4 holds a number more than a distribution of type 0 takes: a "
                "number written with a decimal comma reads as two (numbers are written with a point, and a comment "
                "that begins with a number stands in double quotes).  Residue distribution list was not completely "
                "loaded.");
  EXPECT_EQ(ui.lastMessage()->title, "Residue Distribution List Error");
  EXPECT_EQ(grid().textMatrix(5, 5), "fine") << "the rows read before stay in the grid";
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(grid().textMatrix(7, c), "") << "nothing of the refused record, column " << c;
  ui.answerMessage(Answer::Yes);
  form->cmdCancel_Click();
  EXPECT_EQ(s.model.RdlType[5], 0);
  EXPECT_EQ(s.model.RdlType[1], common::kRdlConstant);
  EXPECT_EQ(s.model.RdlParam[1][1], 2.5f);
  EXPECT_EQ(s.model.RdlCount, 2);
}

TEST_F(RdlForm, DelUnusedRowsRenumbersBothPointerTables) {
  owner.res.setCell(1, 8, "3");
  owner.res.setCell(2, 10, "2");
  s.model.ComRdlPointer[1] = {0, 3, 0, 0, 0, 0};
  s.FileSaved = 1;
  ui.answerMessage(Answer::Yes);
  form->cmdCloseUp_Click();
  EXPECT_EQ(grid().textMatrix(2, 1), "1");
  EXPECT_EQ(grid().textMatrix(2, 3), "4");
  EXPECT_EQ(grid().textMatrix(3, 1), "");
  EXPECT_EQ(owner.res.cell(1, 8), "2");
  EXPECT_EQ(owner.res.cell(2, 10), "-1");
  EXPECT_TRUE(owner.pointerGridVisible);
  EXPECT_EQ(s.model.ComRdlPointer[1][1], 2);
  EXPECT_EQ(s.FileSaved, 0);
  EXPECT_EQ(s.model.RdlType[3], 1);  // the list follows at Close RDL

  ui.answerMessage(Answer::Yes);
  form->cmdExit_Click();
  EXPECT_EQ(s.model.RdlType[2], 1);
  EXPECT_EQ(s.model.RdlType[3], 0);
}

TEST_F(RdlForm, RenumPointers) {
  form->cmdRenumber_Click();  // both empty: the From / To boxes open
  EXPECT_FALSE(form->txtFrom->isHidden());
  EXPECT_TRUE(form->cmdCloseUp->isHidden());
  form->txtFrom->setText("600");
  form->txtTo->setText("1");
  form->cmdRenumber_Click();
  EXPECT_EQ(ui.lastMessage()->text, "From and To values must be between 0 and 500.");
  EXPECT_FALSE(form->txtFrom->isHidden());

  s.model.ComResidue[1] = 1;
  s.model.ComRdlPointer[1] = {0, -1, 0, 0, 0, 0};
  form->txtFrom->setText(" -1");
  form->txtTo->setText("3");
  ui.answerMessage(Answer::Yes);
  form->cmdRenumber_Click();
  EXPECT_EQ(s.model.ComRdlPointer[1][1], 3);
  EXPECT_EQ(owner.storeMode, 1);
  EXPECT_EQ(owner.refillMode, 0);
  EXPECT_TRUE(owner.win.isEnabled());
  const auto msgs = ui.messages();
  EXPECT_EQ(msgs[msgs.size() - 2].text,
            "Are you sure you want to change all distribution pointers in the Residue Assignment Grid from  -1 to 3?");
  EXPECT_EQ(msgs.back().text, "All RDF pointers changed from from  -1 to 3.");
  EXPECT_EQ(msgs.back().title, "Change completed!");
  EXPECT_TRUE(form->txtFrom->isHidden());
  EXPECT_EQ(form->txtFrom->text(), "");
}

TEST_F(RdlForm, ComputeDistGoesWhereTheDialogSays) {
  plat::qt::ScriptedModalHost host;
  plat::qt::ScopedModalHost scope(host);
  const auto choose = [&](int which) {  // 0 printer, 1 text file, 2 screen, -1 cancel
    host.expectForm<frmPrintOption>([which](frmPrintOption& f) {
      EXPECT_TRUE(f.btnScreen->value());
      if (which < 0) return f.cmdCancelPrint_Click();
      (which == 0 ? f.btnPrinter : which == 1 ? f.btnTextFile : f.btnScreen)->setValue(true);
      f.cmdprint_Click();
    });
  };
  const std::string report = program.file("dist.tmp");
  grid().setRow(3);

  choose(2);
  form->cmdComputeDist_Click();
  ASSERT_EQ(ui.calls().back().kind, plat::UiCall::Kind::ShowText);
  EXPECT_EQ(ui.calls().back().text, report);
  EXPECT_EQ(ui.calls().back().title, "Calculated Residue Distribution");
  EXPECT_NE(program.read("dist.tmp").find("Uniform Distribution computed from parameters in row3 of the RDL"),
            std::string::npos);

  choose(0);
  form->cmdComputeDist_Click();
  EXPECT_EQ(ui.lastMessage()->text, "Distribution sent to printer.");
  const auto& printed = ui.calls()[ui.calls().size() - 2].printJob;
  EXPECT_EQ(printed.fontSize, 8);
  EXPECT_EQ(printed.lines.size(), 110u);

  owner.saveName = residues.file("table.txt");
  choose(1);
  form->cmdComputeDist_Click();
  EXPECT_EQ(ui.lastMessage()->text, "Distribution report saved to file " + residues.file("table.txt"));
  EXPECT_EQ(residues.read("table.txt"), program.read("dist.tmp"));

  const std::size_t calls = ui.calls().size();
  choose(-1);
  form->cmdComputeDist_Click();
  EXPECT_EQ(ui.calls().size(), calls);  // nothing printed, saved or shown
  EXPECT_TRUE(host.problems().isEmpty()) << host.problems().join(", ").toStdString();
  EXPECT_TRUE(host.allStepsUsed());
}

TEST_F(RdlForm, ComputeDistFromAnRdfFileShowsProgress) {
  residues.writeLines("APPLES.RDF", {"' a", "' b", "' c", "' d", "3", "1", "4", "2"});
  plat::qt::ScriptedModalHost host;
  plat::qt::ScopedModalHost scope(host);
  host.expectForm<frmPrintOption>([](frmPrintOption& f) { f.cmdprint_Click(); });
  grid().setTextMatrix(4, 1, "6");
  grid().setTextMatrix(4, 2, "apples");
  grid().setRow(4);
  form->cmdComputeDist_Click();
  EXPECT_EQ(grid().textMatrix(4, 2), "APPLES.RDF");
  EXPECT_TRUE(form->isEnabled());
  const std::string text = program.read("dist.tmp");
  EXPECT_NE(text.find("    0.24,        1 \r\n    0.25,        2 "), std::string::npos);
  EXPECT_EQ(s.model.RdlCount, 2);  // the list count is not touched
}

TEST_F(RdlForm, PrintRdl) {
  form->cmdprint_Click();
  ASSERT_GE(ui.calls().size(), 2u);
  EXPECT_EQ(ui.calls()[0].kind, plat::UiCall::Kind::Print);
  EXPECT_EQ(ui.calls()[0].printJob.lines[0], "RDL indices and parameters for Monte Carlo Analysis:");
  EXPECT_FALSE(std::filesystem::exists(program.file("RDL.tmp")));
  EXPECT_EQ(ui.lastMessage()->text, "Distribution sent to printer.");
}

TEST_F(RdlForm, HelpTopicsAndTypeCard) {
  plat::qt::ScriptedModalHost host;
  plat::qt::ScopedModalHost scope(host);
  const auto topic = [&](plat::qt::OptionButton* frmDistHelp::*which) {
    host.expectForm<frmDistHelp>([which](frmDistHelp& h) {
      if (which) (h.*which)->setValue(true);
      h.Command1_Click();
    });
    form->cmdHelp_Click();
  };
  topic(nullptr);
  EXPECT_TRUE(ui.messages().empty());
  ui.answerMessage(Answer::No);
  topic(&frmDistHelp::btnCommand);
  EXPECT_EQ(ui.messages().size(), 1u);
  ui.answerMessage(Answer::Yes);
  topic(&frmDistHelp::btnCommand);
  EXPECT_EQ(ui.lastMessage()->title, "Command Button Help Messages (continued)");
  topic(&frmDistHelp::btnGridNav);
  EXPECT_EQ(ui.lastMessage()->title, "Navigation through grid");
  EXPECT_EQ(ui.lastMessage()->text.substr(0, 80),
            "Use the mouse to point and click on any cell in the white area of the grid to hi");
  EXPECT_NE(ui.lastMessage()->text.find("that cell.\r\n\r\nWhile any cell"), std::string::npos);

  host.expectForm<frmDistType>([](frmDistType& t) {
    EXPECT_EQ(t.windowTitle().toStdString(), "Distribution Types for Residue Distribution Functions");
    EXPECT_TRUE(t.Label8->isHidden());
    t.Command1_Click();
  });
  form->cmdShowDisttypes_Click();
  EXPECT_TRUE(host.problems().isEmpty()) << host.problems().join(", ").toStdString();
}

// ---- the cell editor by mouse and keyboard

namespace {

namespace qtest = plat::qt::test;

// The list editor as the active window: clicks go through the window, so the focus moves
// before the grid sees the press, and keys go to the widget that has the focus.  The list of
// the fixture with comments: row 1 a constant ("Constant"), row 3 a uniform ("Uniform"),
// row 2 unused.
class RdlFormByHand : public RdlForm {
 protected:
  void SetUp() override {
    RdlForm::SetUp();
    prepare();
  }
  void prepare() {
    grid().setTextMatrix(1, 5, "Constant");
    grid().setTextMatrix(3, 5, "Uniform");
    ASSERT_TRUE(qtest::activate(*form));
  }
  // A fresh list editor over the fixture's list.
  void restart() {
    delete form.data();
    RdlForm::SetUp();
    prepare();
  }
  QWidget* focus() const { return QApplication::focusWidget(); }
  plat::qt::TextBox& box() { return *form->txtEdit1; }
  void clickCell(int r, int c) {
    grid().showCell(r, c);
    qtest::windowClick(&grid(), grid().cellRect(r, c).center());
  }
  void clickButton(QPushButton* b) { qtest::windowClick(b, b->rect().center()); }
  // A first click selects the cell, a second one opens it.
  void openCell(int r, int c) {
    clickCell(r, c);
    if (box().isHidden()) clickCell(r, c);
    ASSERT_FALSE(box().isHidden());
    ASSERT_EQ(focus(), &box());
  }
  // Types over the cell's text in its box and leaves it by Enter.
  void edit(int r, int c, const QString& text) {
    openCell(r, c);
    qtest::type(text);
    qtest::key(Qt::Key_Return, "\r");
  }
  std::vector<std::string> row(int r) {
    std::vector<std::string> out;
    for (int c = 1; c < kRdlGridCols; ++c) out.push_back(grid().textMatrix(r, c));
    return out;
  }
  void headingClick() { qtest::windowClick(&grid(), grid().cellRect(0, 2).center()); }
};

}  // namespace

// A type above 6 typed on a cell that no click opened (a comment edited, then the arrow keys,
// or Del Unused Rows and a click on a heading, then 9 typed) is refused, and the box holds
// the type cell's own text again, never the text of a cell the box edited before: leaving
// it leaves the cell as it was.  So does a type cell that a first click only selected.
TEST_F(RdlFormByHand, ATypeAboveSixPutsBackTheCellsOwnText) {
  struct Road {
    const char* name;
    std::function<void()> reach;  // ends with the grid's focus on the type cell
    int row;
    std::string typeText;
  };
  const Road roads[] = {
      {"arrow keys from an edited comment",
       [this] {
         edit(1, 5, "Kept");
         for (int i = 0; i < 4; ++i) qtest::key(Qt::Key_Left);
       },
       1, "0"},
      {"Del Unused Rows, then a heading",
       [this] {
         edit(3, 5, "Moved up");
         ui.answerMessage(Answer::Yes);
         clickButton(form->cmdCloseUp);
         headingClick();
       },
       1, "0"},
      {"a heading after the cell's own edit",
       [this] {
         edit(3, 1, "2");
         headingClick();
       },
       3, "2"},
      {"a first click on the cell", [this] { clickCell(3, 1); }, 3, " 1"},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    if (&road != roads) restart();
    road.reach();
    ASSERT_EQ(focus(), &grid());
    ASSERT_EQ(grid().row(), road.row);
    ASSERT_EQ(grid().col(), 1);
    const std::vector<std::string> before = row(road.row);
    ASSERT_EQ(before[0], road.typeText);
    ui.clearCalls();
    qtest::type("9");
    ASSERT_NE(ui.lastMessage(), nullptr);
    EXPECT_EQ(ui.lastMessage()->text, "Distribution type must be between 0 and 6");
    EXPECT_EQ(box().text().toStdString(), road.typeText);
    qtest::key(Qt::Key_Return, "\r");
    EXPECT_TRUE(box().isHidden());
    EXPECT_EQ(row(road.row), before);
  }

  // A legacy type-7 row: its type is refused as the box opens on it, and the row stays.
  restart();
  grid().setTextMatrix(4, 1, " 7");
  grid().setTextMatrix(4, 2, " 3");
  const std::vector<std::string> legacy = row(4);
  ui.clearCalls();
  openCell(4, 1);
  ASSERT_NE(ui.lastMessage(), nullptr);
  EXPECT_EQ(ui.lastMessage()->text, "Distribution type must be between 0 and 6");
  EXPECT_EQ(box().text().toStdString(), " 7");
  qtest::key(Qt::Key_Return, "\r");
  EXPECT_EQ(row(4), legacy);
}

// Escape closes the box without its text: the cell keeps its own, and a type typed and
// taken back by Escape leaves the parameters its rules emptied.  Enter stores.
TEST_F(RdlFormByHand, EscapeLeavesTheRowAsTheBoxFoundIt) {
  struct Case {
    int row, col;
    const char* typed;
    std::vector<std::string> afterEnter;  // the row when the same text is left by Enter
  };
  const Case cases[] = {
      {1, 5, "other", {"0", " 2.5", "", "", "other"}},
      {3, 1, "0", {"0", " 2", "", "", "Uniform"}},  // a constant has no parameters #2 and #3
      {3, 1, "-1", {"", "", "", "", "Uniform"}},    // below 0: the row's parameters go
      {3, 3, "7", {" 1", " 2", "7", "", "Uniform"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col) + " typed " + c.typed);
    const std::vector<std::string> before = row(c.row);
    openCell(c.row, c.col);
    qtest::type(QString::fromLatin1(c.typed));
    qtest::key(Qt::Key_Escape, "\x1b");
    EXPECT_TRUE(box().isHidden());
    EXPECT_EQ(focus(), &grid());
    EXPECT_EQ(row(c.row), before);

    openCell(c.row, c.col);
    qtest::type(QString::fromLatin1(c.typed));
    qtest::key(Qt::Key_Return, "\r");
    EXPECT_EQ(row(c.row), c.afterEnter);
    for (int col = 1; col < kRdlGridCols; ++col) grid().setTextMatrix(c.row, col, before[col - 1]);
  }
}

// A box left for a button goes into its cell and closes: a command that rewrites the list
// afterwards (Import RDL) keeps what it wrote when the grid takes the focus again.
TEST_F(RdlFormByHand, ABoxLeftForAButtonClosesWithItsText) {
  const std::string list =
      residues.write("imported.RDL",
                     "Imported list\r\nSTART\r\n1,0,2.5,\"From the file\"\r\n3,1,2,4,\"Third\"\r\n-1\r\n");
  openCell(1, 5);
  qtest::type("Typed note");
  ui.answerMessage(Answer::Yes);
  ui.answerFile(list);
  clickButton(form->cmdLoadLib);
  EXPECT_EQ(ui.lastMessage()->title, "Residue Distribution File");
  EXPECT_TRUE(box().isHidden());
  EXPECT_EQ(grid().textMatrix(1, 5), "From the file");
  clickCell(4, 2);
  EXPECT_EQ(focus(), &grid());
  EXPECT_EQ(grid().textMatrix(1, 5), "From the file");

  // Typed, then the window's close box after Del Unused Rows: the check reads the typed text.
  ui.answerMessage(Answer::Yes);
  clickButton(form->cmdCloseUp);
  ASSERT_FALSE(form->cmdCancel->isEnabled());
  openCell(1, 5);
  qtest::type("Last word");
  form->close();
  EXPECT_FALSE(form->isLoaded());
  EXPECT_EQ(s.model.RdlComment[1], "Last word");
}
