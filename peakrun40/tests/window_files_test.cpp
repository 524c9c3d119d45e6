// Opening a residue file or a batch from the main window: the dialog and its retry, the
// residue frame, refusals, the batch layout.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "peakrun40/tests/window_fixture.h"

namespace {

using acutewin::AcuteWindow;
using acutewin::ResidueFileSpec;
using plat::Answer;
using plat::qt::fromQ;

// Opens a file without a residue list after one failed attempt, then compares the frame with the
// values written into the file and checks which controls are shown.
TEST(AcuteWindowFiles, OpenResidueFileFillsTheFrame) {
  AcuteWindow a;
  auto& w = *a.w;
  ResidueFileSpec spec;
  spec.chemical = "Examplafen";
  spec.rfdAcute = 0.05f;
  spec.noelAcute = 10;
  spec.fileComment = "from the field";
  const std::string path = a.residueFile("example.R10", spec);
  // A name that does not exist first: the path message, OK shows the dialog again.
  a.ui.answerFile(a.suite.residues() + "missing.R10");
  // Scripted answers are queued before the click that uses them: the missing file, OK to its
  // message, then the good path that open() adds.
  a.ui.answerMessage(Answer::OK);
  ASSERT_TRUE(a.open(path));
  const auto calls = a.ui.calls();
  // Dialog, path message and second dialog make at least three calls; the ASSERT guards the
  // indexing below.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0].dialog.title, "Open Residue File");
  EXPECT_EQ(calls[0].dialog.filter, "Residue files (*.R10)|*.R10;*.r10");
  EXPECT_EQ(calls[0].dialog.initialFolder, a.suite.residues());
  EXPECT_EQ(calls[1].title, "Path Error");
  EXPECT_EQ(fromQ(w.lblResfl2->text()), "example.R10");
  EXPECT_EQ(fromQ(w.lblChemName2->text()), "Examplafen");
  EXPECT_EQ(fromQ(w.txtComment->toPlainText()), "from the field");
  // The endpoints are single precision, yet must show as short text: 0.05f as "0.05", with no
  // trailing digits.
  EXPECT_EQ(fromQ(w.txtMOE->text()), "10");
  EXPECT_EQ(fromQ(w.txtMOE2->text()), "0.05");
  EXPECT_EQ(fromQ(w.frmParam->title()), "Acute Analysis Parameters");
  EXPECT_EQ(fromQ(w.fraResFile->title()), "Residue File:");
  EXPECT_FALSE(w.lblDate2->text().isEmpty());
  for (QWidget* c : std::initializer_list<QWidget*>{w.fraResFile, w.cmdPrintResFl, w.cmdPrintAnalysis, w.chkSaveRpt,
                                                    w.chkSaveCEC, w.fraCEC, w.fraLineItem})
    EXPECT_TRUE(AcuteWindow::shown(c)) << fromQ(c->objectName());
  // No list: no Monte Carlo, no RDF summary.
  EXPECT_FALSE(AcuteWindow::shown(w.chkMonteCarlo));
  EXPECT_FALSE(AcuteWindow::shown(w.cmdPrintRdfSum));
  EXPECT_FALSE(w.chkCumulative->isEnabled());

  // A second open is refused while one is open.
  a.ui.clearCalls();
  // No file answer is queued, because the refusal has to come before any dialog. The two refusals
  // then add up as messages 0 and 1.
  w.mnuOpenRes_Click();
  EXPECT_EQ(a.ui.messages().at(0).text, "Can't open new residue file before you close the current residue file.");
  w.mnuOpenBatch_Click();
  EXPECT_EQ(a.ui.messages().at(1).text, "Can't open new batch file before you close the current residue file.");
}

TEST(AcuteWindowFiles, MonteCarloFileShowsItsControlsAndEmptyPointerColumnsDoNot) {
  // Both runs have the MC tag and the same row and differ only in the number of pointer columns,
  // so it is that number, not the tag, that brings up the Monte Carlo controls.
  for (int pointerColumns : {1, 0}) {
    AcuteWindow a;
    ResidueFileSpec spec;
    spec.tag = "MC";
    spec.pointerColumns = pointerColumns;
    spec.rows = {ResidueFileSpec::row(1, 4, {1, 0.5f, 3})};
    ASSERT_TRUE(a.open(a.residueFile("mc.R10", spec)));
    EXPECT_EQ(AcuteWindow::shown(a.w->chkMonteCarlo), pointerColumns == 1);
    EXPECT_EQ(AcuteWindow::shown(a.w->cmdPrintRdfSum), pointerColumns == 1);
  }
}

// Three opens end without a file, in turn by an empty file, a cancelled dialog and a cancelled
// path message. The state must stay closed after each.
TEST(AcuteWindowFiles, RefusedOrCancelledOpenLeavesTheWindow) {
  AcuteWindow a;
  auto& w = *a.w;
  ResidueFileSpec empty;
  empty.commodities.clear();
  // Written straight to the folder, since residueFile() would fill an empty commodity list with
  // three commodities and the file would no longer be refused.
  const std::string path = a.suite.dir.write("residues/empty.R10", ResidueFileSpec().text());
  a.ui.answerFile(path);
  w.mnuOpenRes_Click();
  EXPECT_EQ(a.s.ResidueFileOpen, 0);
  EXPECT_EQ(a.ui.messages().at(0).title, "Empty Residue File");
  EXPECT_FALSE(AcuteWindow::shown(w.fraResFile));
  EXPECT_TRUE(AcuteWindow::shown(w.lblStart));
  a.ui.clearCalls();
  // An answer of nullopt stands for the cancelled dialog, which must end the open without a
  // message.
  a.ui.answerFile(std::nullopt);
  w.mnuOpenRes_Click();
  EXPECT_EQ(a.s.ResidueFileOpen, 0);
  EXPECT_TRUE(a.ui.messages().empty());
  // The path message's Cancel ends the open.
  a.ui.answerFile(a.suite.residues() + "none.R10");
  a.ui.answerMessage(Answer::Cancel);
  w.mnuOpenRes_Click();
  EXPECT_EQ(a.s.ResidueFileOpen, 0);
  // A good file still opens afterwards, so the failed attempts left nothing behind that blocks the
  // next one.
  EXPECT_TRUE(a.open(a.residueFile("good.R10")));
}

TEST(AcuteWindowFiles, OpenBatchFileGivesTheBatchLayout) {
  AcuteWindow a;
  auto& w = *a.w;
  ResidueFileSpec mc;
  mc.tag = "MC";
  mc.pointerColumns = 1;
  mc.rows = {ResidueFileSpec::row(2, 1, {0.1f, 0.3f, 0})};
  a.residueFile("A.R10");
  a.residueFile("B.R10", mc);
  // The batch spells a.r10 where the file on disk is A.R10, so the names must be found whatever
  // their case. The line before START is the batch comment.
  const std::string batch = a.suite.dir.write("residues/run.B10", acutewin::crlf({"Two files", "START", " 2 ",
                                                                                   "a.r10, first", "b.R10, second"}));
  a.ui.answerFile(batch);
  w.mnuOpenBatch_Click();
  ASSERT_EQ(a.s.BatchLoaded, 1) << (a.ui.messages().empty() ? "" : a.ui.messages()[0].text);
  EXPECT_EQ(a.s.BatchMode, 1);
  EXPECT_EQ(a.ui.calls().at(0).dialog.title, "Open New Batch File");
  EXPECT_EQ(a.ui.calls().at(0).dialog.filter, "Batch files (*.B10)|*.B10");
  EXPECT_EQ(fromQ(w.fraResFile->title()), "Batch File:");
  EXPECT_EQ(fromQ(w.frmParam->title()), "Batch Analysis Parameters");
  // The comment follows a line break in the box, so the expected text begins with an empty line.
  EXPECT_EQ(fromQ(w.txtComment->toPlainText()), "\nTwo files");
  // A.R10 has no pointer column and B.R10 has one: a single file with a list is enough to offer
  // Monte Carlo.
  EXPECT_TRUE(AcuteWindow::shown(w.chkMonteCarlo));
  EXPECT_TRUE(AcuteWindow::shown(w.cmdBatch));
  EXPECT_TRUE(AcuteWindow::shown(w.chkSavePlot));
  for (QWidget* c : std::initializer_list<QWidget*>{w.txtMOE, w.chkPAD, w.chkSaveRpt, w.chkSaveCEC, w.fraCEC,
                                                    w.cmdPrintAnalysis, w.lblChemName})
    EXPECT_FALSE(AcuteWindow::shown(c)) << fromQ(c->objectName());
  // Batch entries count from 1, so index 2 is B.R10, the second file listed.
  EXPECT_EQ(a.s.Batch.BatchRdlCount[2], 1);
  EXPECT_EQ(a.s.Batch.BatchList[2].RdlType[2], 1);
  // Body weight in a batch does not bring back the endpoints.
  w.chkBW->setValue(0);
  // Unchecked and then checked again so that the handler runs both ways and ends on the side that
  // could show the endpoints.
  w.chkBW->setValue(1);
  EXPECT_FALSE(AcuteWindow::shown(w.txtMOE));
  // Save Acute Rpt keeps the name boxes hidden with a batch.
  w.chkSaveRpt->setValue(1);
  EXPECT_FALSE(AcuteWindow::shown(w.txtRptFile));
}

// The batch names one file that does not exist. The refusal has to undo both the open state and
// the batch mode, leaving the window as if nothing had been opened.
TEST(AcuteWindowFiles, RefusedBatchReturnsToNoInput) {
  AcuteWindow a;
  auto& w = *a.w;
  const std::string batch = a.suite.dir.write("residues/bad.B10", acutewin::crlf({"START", " 1 ", "missing.R10, r"}));
  a.ui.answerFile(batch);
  w.mnuOpenBatch_Click();
  EXPECT_EQ(a.s.ResidueFileOpen, 0);
  EXPECT_EQ(a.s.BatchMode, 0);
  EXPECT_FALSE(AcuteWindow::shown(w.fraResFile));
  // rfind from position 0 returning 0 means the message starts with this text; what follows it is
  // left unchecked.
  EXPECT_EQ(a.ui.messages().at(0).text.rfind("Can't find residue file ", 0), 0u);
  a.ui.clearCalls();
  // Printing after the refusal must find no batch, which shows that the refused one was not kept.
  w.cmdBatch_Click();
  EXPECT_EQ(a.ui.messages().at(0).text, "You need to open a batch file before you print the file.");
}

}  // namespace
