// The batch file editor window: new file and save, Save As with the forced extension,
// opening an old MCL file, and the questions of Close, Exit and Cancel.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "peakrun40/forms/frmBatchEdit.h"
#include "peakrun40/tests/window_fixture.h"

namespace {

using acutewin::AcuteWindow;
using acutewin::crlf;
using peakrun40::frmBatchEdit;
using plat::Answer;
using plat::qt::fromQ;

class BatchEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    a.w->mnuBatchEdit_Click();
    ASSERT_NE(a.w->batchEditor(), nullptr);
    e = a.w->batchEditor();
    a.ui.clearCalls();
  }
  AcuteWindow a;
  frmBatchEdit* e = nullptr;
};

TEST_F(BatchEditor, NewFileSavedWithDocumentationStartCountAndEntries) {
  EXPECT_EQ(fromQ(e->lblResFileType->text()), "R10 Files");
  EXPECT_NE(fromQ(e->lblInstructions->text()).find("(e.g., 'resfile.R10, resfile')"), std::string::npos);
  e->boxFocused();
  EXPECT_EQ(a.ui.messages().at(0).text,
            "You must open an existing file or start a new file before entering data into this form.");
  const std::string name = a.suite.residues() + "week.B10";
  a.ui.answerFile(name);
  e->mnuNewFile_Click();
  EXPECT_EQ(e->EditorFileOpen, 1);
  EXPECT_EQ(a.ui.calls().back().dialog.title, "New file name");
  EXPECT_EQ(a.ui.calls().back().dialog.filter, "DREV-VEZE Batch files (*.B10)|*.B10");
  e->txtDoc->setPlainText("First run\nof the week\nx");
  e->txtFileList->setPlainText("a.R10, one\nb.R10,two\nc.R10 , three");
  e->mnuSave_Click();
  EXPECT_EQ(a.suite.dir.read("residues/week.B10"),
            crlf({"First run", "of the week", "START", " 3 ", "a.R10, one", "b.R10, two", "c.R10, three"}));
  EXPECT_EQ(a.ui.messages().back().text, "Batch file saved as " + name);
  EXPECT_EQ(a.ui.messages().back().title, "Confirmation");
  EXPECT_EQ(e->EditorSaved, 1);
  // A refused check writes nothing.
  e->txtFileList->setPlainText("a.R98, one");
  e->mnuSave_Click();
  EXPECT_EQ(a.ui.messages().back().text, "All residue filenames in the current batch file must include the extension R10.");
  EXPECT_NE(a.suite.dir.read("residues/week.B10").find("c.R10"), std::string::npos);
}

TEST_F(BatchEditor, SaveAsForcesTheExtensionAndAsksBeforeWritingOver) {
  a.ui.answerFile(a.suite.residues() + "first");
  e->mnuNewFile_Click();
  EXPECT_EQ(plat::qt::controlText(e->lblFileName2), a.suite.residues() + "first");  // unchanged by New
  e->txtFileList->setPlainText("a.R10, rep");
  a.ui.answerFile(a.suite.residues() + "run.txt");
  e->mnuSaveAs_Click();
  EXPECT_TRUE(a.suite.dir.exists("residues/run.B10"));
  EXPECT_EQ(a.s.EditorBatchFile, a.suite.residues() + "run.B10");
  a.ui.clearCalls();
  a.ui.answerFile(a.suite.residues() + "run");
  a.ui.answerMessage(Answer::Cancel);
  e->mnuSaveAs_Click();
  EXPECT_EQ(a.ui.calls().at(0).dialog.fileName, a.suite.residues() + "run.B10");
  EXPECT_EQ(a.ui.messages().at(0).text, "File " + a.suite.residues() + "run.B10 already exists. Write over?");
  EXPECT_EQ(e->SaveAsCancelled, 1);
}

TEST_F(BatchEditor, OpensAnOldMclFileWithOneWarning) {
  const std::string old = a.suite.dir.write(
      "residues/old.B10", crlf({"notes", "START", " 3 ", "x.R10, m1.MCL, r1", "y.R10, m2.MCL, r2", "z.R10, m3.MCL, r3"}));
  a.ui.answerFile(old);
  e->mnuOpenExisting_Click();
  EXPECT_EQ(e->EditorFileOpen, 1);
  EXPECT_EQ(e->EditorSaved, 1);
  EXPECT_EQ(fromQ(e->txtFileList->toPlainText()), "x.R10, r1\ny.R10, r2\nz.R10, r3\n");
  EXPECT_EQ(fromQ(e->txtDoc->toPlainText()), "notes\n");
  ASSERT_EQ(a.ui.messages().size(), 1u);
  EXPECT_EQ(a.ui.messages()[0].title, "Warning");
  // Opening again while one is open is refused.
  e->mnuOpenExisting_Click();
  EXPECT_EQ(a.ui.messages().back().text, "You cannot open a batch file until you close the current batch file.");
}

// Residue files named with letters beyond ASCII: the list of an opened batch file shows them
// readable, and what is typed into it is saved as the file system's bytes (the names the
// runs open); the file's own name shows readable too.
TEST_F(BatchEditor, FileNamesBeyondAsciiShowReadableAndAreSavedAsTyped) {
  const std::string file = a.suite.dir.write("residues/été.B10", crlf({"notes", "START", " 1 ", "Données.R10, r1"}));
  a.ui.answerFile(file);
  e->mnuOpenExisting_Click();
  EXPECT_EQ(e->txtFileList->toPlainText(), QString::fromUtf8("Données.R10, r1\n"));
  EXPECT_EQ(e->lblFileName2->text(), QString::fromUtf8(file));
  e->txtFileList->setPlainText(QString::fromUtf8("Données.R10, r1\nd’été.R10, r2"));
  e->mnuSave_Click();
  EXPECT_EQ(a.suite.dir.read("residues/été.B10"), crlf({"notes", "START", " 2 ", "Données.R10, r1", "d’été.R10, r2"}));
}

TEST_F(BatchEditor, CloseExitAndCancelAskWhenUnsaved) {
  e->mnuClose_Click();
  EXPECT_EQ(a.ui.messages().at(0).text, "No batch file is currently open.");
  EXPECT_EQ(a.ui.messages().at(0).title, "Sorry.");
  a.ui.answerFile(a.suite.residues() + "n.B10");
  e->mnuNewFile_Click();
  e->txtFileList->setPlainText("a.R10, r");
  a.ui.clearCalls();
  a.ui.answerMessage(Answer::Cancel);
  e->mnuClose_Click();
  EXPECT_EQ(a.ui.messages().at(0).text, "Do you want to save this Batch file before closing it.");
  EXPECT_EQ(e->EditorFileOpen, 1);
  a.ui.answerMessage(Answer::No);
  e->mnuClose_Click();
  EXPECT_EQ(e->EditorFileOpen, 0);
  EXPECT_TRUE(e->txtFileList->toPlainText().isEmpty());
  // Cancel with the flag cleared asks; No keeps the window.
  a.ui.clearCalls();
  a.ui.answerMessage(Answer::No);
  e->cmdCancel_Click();
  EXPECT_EQ(a.ui.messages().at(0).text,
            "Are you sure you want to cancel? You will loose any changes you have made to the current file since the "
            "last save.");
  EXPECT_TRUE(e->isLoaded());
  a.ui.answerMessage(Answer::Yes);
  e->cmdCancel_Click();
  QApplication::processEvents();
  EXPECT_EQ(a.w->batchEditor(), nullptr);
  // Help names the extension.
  a.w->mnuBatchEdit_Click();
  a.w->batchEditor()->mnuHelpBatch_Click();
  EXPECT_EQ(a.ui.messages().back().title, "Batch File Help");
  EXPECT_EQ(a.ui.messages().back().text.rfind("Batch file names have the extension B10\r\n\r\n", 0), 0u);
}

}  // namespace
