// The batch file editor window: new file and save, Save As with the forced extension,
// opening an old MCL file, the questions of Close, Exit and Cancel, and the warning of a box
// entered before a file is open (with the real message box too).
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "peakrun40/forms/frmBatchEdit.h"
#include "peakrun40/tests/window_fixture.h"
#include "platform/core/textio.h"
#include "platform/qt/qt_ui.h"
#include "testing/message_boxes.h"
#include "testing/widget_input.h"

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
            crlf({"First run", "of the week", "x", "START", " 3 ", "a.R10, one", "b.R10, two", "c.R10, three"}));
  EXPECT_EQ(a.ui.messages().back().text, "Batch file saved as " + name);
  EXPECT_EQ(a.ui.messages().back().title, "Confirmation");
  EXPECT_EQ(e->EditorSaved, 1);
  // A refused check writes nothing.
  e->txtFileList->setPlainText("a.R98, one");
  e->mnuSave_Click();
  EXPECT_EQ(a.ui.messages().back().text, "All residue filenames in the current batch file must include the extension R10.");
  EXPECT_NE(a.suite.dir.read("residues/week.B10").find("c.R10"), std::string::npos);
}

// The editor's Save with the texts a user types: an entry the batch file cannot carry as
// typed is refused, naming it, and nothing is written; what is saved opens again in the
// editor and for a run with the same entries and documentation.
TEST_F(BatchEditor, WhatSaveWritesOpensAgainInTheEditorAndForARun) {
  a.residueFile("A.R10");
  a.residueFile("B.R10");
  struct Case {
    const char* list;
    const char* doc;
    const char* refusal;  // the start of the message; nullptr: saved
    const char* entry;    // what the message names
    std::vector<std::pair<std::string, std::string>> read;  // the entries read back
    const char* editorList = "";                            // the editor's list once opened again
    const char* editorDoc = nullptr;                        // the documentation then (nullptr: doc)
  };
  const char* comma = "The common report file name cannot have a comma (',')";
  const Case cases[] = {
      {"A.R10, first, low", "", comma, "\r\n\r\nEntry: A.R10, first, low"},
      {"A.R10, first,low\nB.R10, second", "", comma, "\r\n\r\nEntry: A.R10, first,low"},
      {"a.R10, rep, extra", "", comma, "\r\n\r\nEntry: a.R10, rep, extra"},
      {"B.R10, second\nA.R10, \n", "", "You must specify a common report file name with each residue file name.",
       "\r\n\r\nEntry: A.R10,"},
      {"\"A.R10, first", "", "The residue file name and the common report file name cannot have a double quote",
       "\r\n\r\nEntry: \"A.R10, first"},
      {"A.R10, first", "Two files\nRestarted on Monday",
       "A documentation line cannot hold the word START", "\r\n\r\nDocumentation line 2: Restarted on Monday"},
      {"a.R10, first\n\n  b.r10 ,second run\n", "Two files\nof the week\n", nullptr, nullptr,
       {{"A.R10", "first"}, {"B.R10", "second run"}}, "a.R10, first\nb.r10, second run\n"},
      // No typed line is left out without a word: a line without a comma is refused, naming it;
      // a last line without a line break is a line however short (a residue file named as the
      // extension alone, which the run reads; a documentation line of one letter).
      {"A.R10, first\nB.R10 second\n", "", "A comma must separate the residue file name from the report file name.",
       "\r\n\r\nEntry: B.R10 second"},
      {"A.R10, first\na.R10,", "", "You must specify a common report file name with each residue file name.",
       "\r\n\r\nEntry: a.R10,"},
      {"A.R10, first\nR10,r", "Two files\nx", nullptr, nullptr, {{"A.R10", "first"}, {"R10", "r"}},
       "A.R10, first\nR10, r\n", "Two files\nx\n"},
  };
  a.residueFile("R10");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    const std::string rel = "run" + std::to_string(++n) + ".B10";
    const std::string name = a.suite.residues() + rel;
    a.ui.answerFile(name);
    e->mnuNewFile_Click();
    ASSERT_EQ(e->EditorFileOpen, 1);
    e->txtDoc->setPlainText(QString::fromUtf8(c.doc));
    e->txtFileList->setPlainText(QString::fromUtf8(c.list));
    a.ui.clearCalls();
    e->mnuSave_Click();
    ASSERT_EQ(a.ui.messages().size(), 1u);
    const plat::UiCall box = a.ui.messages()[0];
    if (c.refusal) {
      EXPECT_EQ(box.text.rfind(c.refusal, 0), 0u) << box.text;
      EXPECT_TRUE(box.text.size() > std::string(c.entry).size() &&
                  box.text.compare(box.text.size() - std::string(c.entry).size(), std::string::npos, c.entry) == 0)
          << box.text;
      EXPECT_EQ(box.title, "Warning");
      EXPECT_EQ(box.icon, plat::Icon::Information);
      EXPECT_FALSE(a.suite.dir.exists("residues/" + rel));
      EXPECT_EQ(e->EditorSaved, 0);
      a.ui.answerMessage(Answer::No);  // close without saving
      e->mnuClose_Click();
      ASSERT_EQ(e->EditorFileOpen, 0);
      continue;
    }
    EXPECT_EQ(box.text, "Batch file saved as " + name);
    e->mnuClose_Click();
    ASSERT_EQ(e->EditorFileOpen, 0);
    // The editor opens it again as it was saved, without a word.
    a.ui.clearCalls();
    a.ui.answerFile(name);
    e->mnuOpenExisting_Click();
    EXPECT_TRUE(a.ui.messages().empty());
    const std::string doc = c.editorDoc ? c.editorDoc : c.doc;
    EXPECT_EQ(fromQ(e->txtFileList->toPlainText()), c.editorList);
    EXPECT_EQ(fromQ(e->txtDoc->toPlainText()), doc);
    e->mnuClose_Click();
    // The run reads the same entries.
    a.ui.clearCalls();
    a.ui.answerFile(name);
    a.w->mnuOpenBatch_Click();
    ASSERT_EQ(a.s.BatchLoaded, 1) << (a.ui.messages().empty() ? "" : a.ui.messages()[0].text);
    ASSERT_EQ(a.s.Batch.BatchFileCount, static_cast<int>(c.read.size()));
    for (size_t i = 0; i < c.read.size(); ++i) {
      EXPECT_EQ(a.s.Batch.BatchResidueFiles[i + 1], c.read[i].first);
      EXPECT_EQ(a.s.Batch.BatchReportNames[i + 1], c.read[i].second);
    }
    EXPECT_EQ(fromQ(a.w->txtComment->toPlainText()), "\n" + doc.substr(0, doc.size() - 1));
    a.w->mnuClose_Click();
  }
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

// The run's reading of a batch file: its entries and documentation, or the message that
// refused it.
struct RunReading {
  std::vector<std::string> residues, reports;
  std::string documentation, refusal;
  bool operator==(const RunReading&) const = default;
};

RunReading runReads(AcuteWindow& a, const std::string& file) {
  a.ui.clearCalls();
  a.ui.answerFile(file);
  a.w->mnuOpenBatch_Click();
  RunReading r;
  if (a.s.BatchLoaded != 1) {
    r.refusal = a.ui.messages().empty() ? "refused without a word" : a.ui.messages()[0].text;
    return r;
  }
  r.residues = a.s.Batch.BatchResidueFiles;
  r.reports = a.s.Batch.BatchReportNames;
  r.documentation = a.s.Batch.Documentation;
  a.w->mnuClose_Click();
  return r;
}

// A batch file opened and saved again under another name with nothing edited is written
// byte for byte as it was, and the run reads the copy as it reads the original: names in
// Windows-1252 (a file made on the desktop the files come from) beside names in UTF-8, a
// no-break space in a name and in the documentation, a file saved with two byte order marks.
// A second mark before START alone is no text for either reader.
TEST_F(BatchEditor, OpenThenSaveAsWritesTheBytesItOpened) {
  const std::string mark(plat::kByteOrderMark);
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> residues;  // made in the folder for the run
    std::string saved;                  // "": the file as it was
  };
  const Case cases[] = {
      {"names in Windows-1252 and in UTF-8",
       crlf({"Essai d\x92\xE9t\xE9\xA0: r\xE9sidus", "START", " 4 ", "r\xE9sidu.R10, r\xE9sultat",
             "Donn\xC3\xA9" "es.R10, donn\xC3\xA9" "es", "caf\xE9 \xC3\xA9t\xE9.R10, caf\xE9", "lot\xA0" "2.R10, lot2"}),
       {"r\xE9sidu.R10", "Donn\xC3\xA9" "es.R10", "caf\xE9 \xC3\xA9t\xE9.R10", "lot\xA0" "2.R10"}},
      {"two byte order marks", mark + mark + crlf({"notes", "START", " 1 ", "A.R10, a"}), {"A.R10"}},
      {"two byte order marks before START", mark + mark + crlf({"START", " 1 ", "A.R10, a"}), {"A.R10"},
       crlf({"START", " 1 ", "A.R10, a"})},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& r : c.residues) a.residueFile(r);
    ++n;
    const std::string original = a.suite.dir.write("residues/opened" + std::to_string(n) + ".B10", c.file);
    a.ui.clearCalls();
    a.ui.answerFile(original);
    e->mnuOpenExisting_Click();
    ASSERT_EQ(e->EditorFileOpen, 1);
    EXPECT_TRUE(a.ui.messages().empty()) << a.ui.messages()[0].text;
    const std::string copy = a.suite.residues() + "saved" + std::to_string(n);
    a.ui.answerFile(copy);
    e->mnuSaveAs_Click();
    ASSERT_EQ(a.ui.messages().back().text, "Batch file saved as " + copy + ".B10");
    EXPECT_EQ(a.suite.dir.read("residues/saved" + std::to_string(n) + ".B10"), c.saved.empty() ? c.file : c.saved);
    e->mnuClose_Click();
    ASSERT_EQ(e->EditorFileOpen, 0);
    const RunReading read = runReads(a, original);
    EXPECT_EQ(read.refusal, "");
    EXPECT_EQ(read.residues.size(), c.residues.size() + 1);
    EXPECT_EQ(runReads(a, copy + ".B10"), read);
  }
  // The names show readable, each as its bytes spell it.
  a.ui.answerFile(a.suite.residues() + "opened1.B10");
  e->mnuOpenExisting_Click();
  EXPECT_TRUE(e->txtFileList->toPlainText().startsWith(QString::fromUtf8("résidu.R10, résultat\nDonnées.R10")));
  EXPECT_EQ(e->txtDoc->document()->toRawText(), QString::fromUtf8("Essai d’été\u00A0: résidus\u2029"));
}

// Typed into the list of an opened file by the keyboard: the names left as they stood keep
// their bytes (Windows-1252), what is typed is the file system's (UTF-8), and the run finds
// every file.
TEST_F(BatchEditor, AnEditedListKeepsTheBytesOfTheNamesLeftAsTheyStood) {
  for (const char* r : {"r\xE9sidu.R10", "na\xEFve.R10", "caf\xC3\xA9.R10"}) a.residueFile(r);
  const std::string file =
      a.suite.dir.write("residues/edit.B10", crlf({"START", " 2 ", "r\xE9sidu.R10, r\xE9sultat", "na\xEFve.R10, na\xEF" "f"}));
  ASSERT_TRUE(plat::qt::test::activate(*e));
  a.ui.answerFile(file);
  e->mnuOpenExisting_Click();
  ASSERT_EQ(e->EditorFileOpen, 1);
  plat::qt::test::windowClick(e->txtFileList->viewport(), QPoint(4, 4));
  ASSERT_TRUE(e->txtFileList->hasFocus());
  using plat::qt::test::key;
  key(Qt::Key_End);
  plat::qt::test::type("2");
  key(Qt::Key_End, {}, Qt::ControlModifier);
  plat::qt::test::type(QString::fromUtf8("café.R10, café"));
  EXPECT_EQ(e->EditorSaved, 0);
  a.ui.clearCalls();
  e->mnuSave_Click();
  ASSERT_EQ(a.ui.messages().back().text, "Batch file saved as " + file);
  EXPECT_EQ(a.suite.dir.read("residues/edit.B10"), crlf({"START", " 3 ", "r\xE9sidu.R10, r\xE9sultat2",
                                                        "na\xEFve.R10, na\xEF" "f", "caf\xC3\xA9.R10, caf\xC3\xA9"}));
  e->mnuClose_Click();
  const RunReading read = runReads(a, file);
  EXPECT_EQ(read.refusal, "");
  EXPECT_EQ(read.reports, (std::vector<std::string>{"", "r\xE9sultat2", "na\xEF" "f", "caf\xC3\xA9"}));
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

// A key that types into a box marks the file changed; the keys that reach the menus (Alt
// alone, Alt+F) do not: a file just saved and closed by the keys is not asked about again.
TEST_F(BatchEditor, KeysThatTypeMarkTheFileChangedAndTheMenuKeysDoNot) {
  using plat::qt::test::windowKey;
  ASSERT_TRUE(plat::qt::test::activate(*e));
  a.ui.answerFile(a.suite.residues() + "keys.B10");
  e->mnuNewFile_Click();
  e->txtFileList->setFocus(Qt::MouseFocusReason);
  plat::qt::test::type("a.R10, one");
  EXPECT_EQ(e->EditorSaved, 0);
  e->mnuSave_Click();
  ASSERT_EQ(e->EditorSaved, 1);
  // Alt+F as the keyboard sends it: Alt, then F with Alt held; the File menu opens.
  windowKey(*e, Qt::Key_Alt, Qt::AltModifier);
  plat::qt::test::accessKey(*e, 'f');
  EXPECT_TRUE(e->mnuFile->isVisible());
  e->mnuFile->close();
  QApplication::processEvents();
  EXPECT_EQ(e->EditorSaved, 1);
  a.ui.clearCalls();
  e->mnuClose_Click();  // nothing changed: no question
  EXPECT_TRUE(a.ui.messages().empty());
  EXPECT_EQ(e->EditorFileOpen, 0);
  // Every key that types, deletes or breaks a line marks it.
  a.ui.answerFile(a.suite.residues() + "keys2.B10");
  e->mnuNewFile_Click();
  const std::pair<Qt::Key, QString> typing[] = {
      {Qt::Key_X, "x"}, {Qt::Key_Backspace, "\b"}, {Qt::Key_Delete, QString()}, {Qt::Key_Return, "\r"}};
  for (const auto& [k, text] : typing) {
    SCOPED_TRACE(k);
    e->EditorSaved = 1;
    e->txtDoc->setFocus(Qt::MouseFocusReason);
    windowKey(*e, k, Qt::NoModifier, text);
    EXPECT_EQ(e->EditorSaved, 0);
  }
}

// Escape in a box and the window's close box leave as Cancel does: asked about what was typed
// since the last save, No keeps the editor and the text; with nothing unsaved it closes at once.
TEST_F(BatchEditor, EscapeAndTheCloseBoxAskBeforeTheyDropWhatWasTyped) {
  using plat::qt::test::windowKey;
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Escape");
    if (!a.w->batchEditor()) a.w->mnuBatchEdit_Click();
    e = a.w->batchEditor();
    ASSERT_NE(e, nullptr);
    const auto leave = [&] {
      if (closeBox)
        e->close();
      else
        windowKey(*e, Qt::Key_Escape);
      QApplication::processEvents();
    };
    ASSERT_TRUE(plat::qt::test::activate(*e));
    const std::string rel = closeBox ? "box.B10" : "esc.B10";
    a.ui.answerFile(a.suite.residues() + rel);
    e->mnuNewFile_Click();
    e->txtFileList->setFocus(Qt::MouseFocusReason);
    plat::qt::test::type("a.R10, one");
    a.ui.clearCalls();
    a.ui.answerMessage(Answer::No);
    leave();
    ASSERT_EQ(a.ui.messages().size(), 1u);
    EXPECT_EQ(a.ui.messages()[0].text.rfind("Are you sure you want to cancel?", 0), 0u);
    ASSERT_NE(a.w->batchEditor(), nullptr);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->txtFileList->toPlainText(), "a.R10, one");
    e->mnuSave_Click();
    EXPECT_NE(a.suite.dir.read("residues/" + rel).find("a.R10, one"), std::string::npos);
    a.ui.clearCalls();
    leave();
    EXPECT_TRUE(a.ui.messages().empty());
    EXPECT_EQ(a.w->batchEditor(), nullptr);
  }
  // Unsaved, Yes to the question: the window goes, and comes back empty.
  a.w->mnuBatchEdit_Click();
  e = a.w->batchEditor();
  a.ui.answerFile(a.suite.residues() + "yes.B10");
  e->mnuNewFile_Click();
  e->txtFileList->setPlainText("a.R10, one");
  a.ui.answerMessage(Answer::Yes);
  e->close();
  QApplication::processEvents();
  EXPECT_EQ(a.w->batchEditor(), nullptr);
  EXPECT_FALSE(a.suite.dir.exists("residues/yes.B10"));
  a.w->mnuBatchEdit_Click();
  EXPECT_TRUE(a.w->batchEditor()->txtFileList->toPlainText().isEmpty());
  EXPECT_EQ(a.w->batchEditor()->EditorFileOpen, 0);
}

const char* const kNoFileYet =
    "You must open an existing file or start a new file before entering data into this form.";

// The warning comes once for each time the user moves into a box while no file is open: not
// again when the message's window takes the activation and gives it back (here as a window
// manager does), nor when the menu bar takes the keys and gives them back; none once a file
// is started.
TEST_F(BatchEditor, TheNoFileWarningComesOnceForEachMoveIntoABox) {
  ASSERT_TRUE(plat::qt::test::activate(*e));
  e->cmdCancel->setFocus();
  QWidget message;  // stands for the message box's window
  a.ui.onMessage = [&](const plat::UiCall&) {
    if (a.ui.messages().size() > 4) return;  // a warning that keeps coming back: the test fails, and ends
    plat::qt::test::activate(message);
    message.hide();
    plat::qt::test::activate(*e);
  };
  e->txtDoc->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  ASSERT_EQ(a.ui.messages().size(), 1u);
  EXPECT_EQ(a.ui.messages()[0].text, kNoFileYet);
  EXPECT_EQ(a.ui.messages()[0].title, "Warning");
  EXPECT_TRUE(e->txtDoc->hasFocus());
  // Alt alone, then Escape: the menu bar had the keys for a moment.
  e->menu->setFocus(Qt::MenuBarFocusReason);
  e->txtDoc->setFocus(Qt::MenuBarFocusReason);
  EXPECT_EQ(a.ui.messages().size(), 1u);
  e->txtFileList->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(a.ui.messages().size(), 2u);
  EXPECT_TRUE(e->txtFileList->hasFocus());
  a.ui.answerFile(a.suite.residues() + "week.B10");
  e->mnuNewFile->trigger();
  EXPECT_EQ(e->EditorFileOpen, 1);
  e->txtDoc->setFocus(Qt::MouseFocusReason);
  e->txtFileList->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(a.ui.messages().size(), 2u);
}

// The same with the desktop's own message box, closed as a person closes it: once, the
// focus stays in the box, typing goes on and File > Open New file is reached.
class BatchEditorRealMessage : public ::testing::TestWithParam<plat::qt::test::CloseBy> {};

TEST_P(BatchEditorRealMessage, ComesOnceAndTheEditorStaysUsable) {
  using namespace plat::qt::test;
  AcuteWindow a;
  plat::qt::QtUi ui("DREV-VEZE Acute");
  frmBatchEdit e(a.s, ui);
  // An editor that brought its warning back without end is hidden after four boxes.
  MessageBoxCloser closer(GetParam(), 4, [&] { e.hide(); });
  e.load();
  e.showForm();
  ASSERT_TRUE(activate(e));
  e.cmdCancel->setFocus();
  ASSERT_EQ(closer.count(), 0);  // the window's activation warns of nothing
  e.txtDoc->setFocus(Qt::MouseFocusReason);  // the click into the documentation box
  windowManagerGivesBack(e);
  EXPECT_EQ(closer.texts(), QStringList{QString::fromLatin1(kNoFileYet)});
  ASSERT_TRUE(e.isVisible());
  EXPECT_EQ(QApplication::activeWindow(), &e);
  EXPECT_TRUE(e.txtDoc->hasFocus());
  type("notes");
  EXPECT_EQ(e.txtDoc->toPlainText(), "notes");
  // File > Open New file: its dialog comes, and a file is started.
  EXPECT_TRUE(e.menu->isEnabled() && e.mnuNewFile->isEnabled());
  const QString chosen = plat::qt::pathToQ(a.suite.residues() + "week.B10");
  ui.setDialogHook([&](QDialog& d) {
    auto& f = dynamic_cast<QFileDialog&>(d);
    f.selectFile(chosen);
    static_cast<QDialog&>(f).accept();
  });
  e.mnuNewFile->trigger();
  ui.setDialogHook({});
  EXPECT_EQ(e.EditorFileOpen, 1);
  EXPECT_EQ(e.lblFileName2->text(), chosen);
  e.txtFileList->setFocus(Qt::TabFocusReason);
  windowManagerGivesBack(e);
  EXPECT_EQ(closer.count(), 1);
  EXPECT_EQ(e.txtDoc->toPlainText(), "notes");
}

INSTANTIATE_TEST_SUITE_P(Ways, BatchEditorRealMessage,
                         ::testing::Values(plat::qt::test::CloseBy::Return, plat::qt::test::CloseBy::Escape,
                                           plat::qt::test::CloseBy::Button, plat::qt::test::CloseBy::Frame),
                         [](const auto& info) { return std::string(plat::qt::test::nameOf(info.param)); });

}  // namespace
