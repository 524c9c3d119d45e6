// Report destinations of the main window: screen, printer (form feeds start pages),
// disk file (the name offered again for the same kind), the show-last buttons and the
// listings of the inputs.
#include <gtest/gtest.h>

#include "peakrun40/tests/window_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "testing/file_size_limit.h"

namespace {

using acutewin::AcuteWindow;
using acutewin::ResidueFileSpec;
using plat::Answer;

// The report viewer's caption and text of the last report shown on the screen.
std::string viewerCaption(const AcuteWindow& a) {
  const plat::UiCall* shown = a.ui.lastShownText();
  return shown ? shown->title : std::string();
}
std::string viewerText(const AcuteWindow& a) {
  const plat::UiCall* shown = a.ui.lastShownText();
  return shown ? shown->contents : std::string();
}

TEST(AcuteReports, ResidueListingToScreenPrinterAndDisk) {
  AcuteWindow a;
  auto& w = *a.w;
  ASSERT_TRUE(a.open(a.residueFile("one.R10")));
  a.ui.clearCalls();

  a.chooser = [](common::frmSPD& spd) { spd.cmdScreen_Click(); };
  w.cmdPrintResFl_Click();
  EXPECT_EQ(a.chooserCaption, "Send Residue File report to:");
  ASSERT_NE(a.ui.lastShownText(), nullptr);
  EXPECT_FALSE(a.ui.lastShownText()->modal);
  EXPECT_EQ(viewerCaption(a), "Current Residue File");
  EXPECT_NE(viewerText(a).find("DREV-VEZE Acute analysis for EXAMPLAFEN"), std::string::npos);
  EXPECT_TRUE(a.suite.dir.exists("acuteres.tmp"));

  a.chooser = [](common::frmSPD& spd) { spd.cmdPrinter_Click(); };
  w.cmdPrintResFl_Click();
  const auto prints = [&] {
    std::vector<plat::UiCall> v;
    for (const auto& c : a.ui.calls())
      if (c.kind == plat::UiCall::Kind::Print) v.push_back(c);
    return v;
  };
  ASSERT_EQ(prints().size(), 1u);
  EXPECT_EQ(prints()[0].printJob.fontName, "Courier New");
  EXPECT_EQ(prints()[0].printJob.fontSize, 8);
  EXPECT_EQ(a.ui.messages().back().text, "Residue File Report sent to Printer");
  EXPECT_EQ(a.ui.messages().back().title, "Action completed");
  EXPECT_EQ(a.s.Output.ReportDestination, 0);
  EXPECT_TRUE(w.lblPrinterMsg->isHidden());

  // A failed print gets one message, and nothing is reported as sent: the window's own
  // where the printer refused the job, none more where a PDF could not be saved (the Ui has
  // said why).  The printer note is gone by the time a box shows, whatever the outcome.
  struct Failure {
    plat::PrintOutcome outcome;
    std::vector<std::string> messages;
  };
  const Failure failures[] = {
      {plat::PrintOutcome::Failed, {"The report could not be printed."}},
      {plat::PrintOutcome::PdfNotSaved, {}},
      {plat::PrintOutcome::SavedAsPdf, {}},
      {plat::PrintOutcome::Cancelled, {}},
  };
  for (const Failure& f : failures) {
    a.ui.clearCalls();
    a.ui.setPrintResult(f.outcome);
    int shownWithNote = 0;
    a.ui.onMessage = [&](const plat::UiCall&) { shownWithNote += w.lblPrinterMsg->isHidden() ? 0 : 1; };
    w.cmdPrintResFl_Click();
    a.ui.onMessage = nullptr;
    std::vector<std::string> texts;
    for (const plat::UiCall& m : a.ui.messages()) texts.push_back(m.text);
    EXPECT_EQ(texts, f.messages) << static_cast<int>(f.outcome);
    if (!a.ui.messages().empty()) EXPECT_EQ(a.ui.messages()[0].icon, plat::Icon::Exclamation);
    EXPECT_EQ(shownWithNote, 0) << static_cast<int>(f.outcome);
    EXPECT_TRUE(w.lblPrinterMsg->isHidden());
  }
  a.ui.setPrintResult(true);

  // Disk file: the dialog of the kind, the copy and its date.
  a.ui.clearCalls();
  const std::string target = a.suite.dir / "copy.AC1";
  a.ui.answerFile(target);
  a.chooser = [](common::frmSPD& spd) { spd.cmdDiskFile_Click(); };
  w.cmdPrintResFl_Click();
  ASSERT_TRUE(a.suite.dir.exists("copy.AC1"));
  EXPECT_EQ(a.suite.dir.read("copy.AC1"), a.suite.dir.read("acuteres.tmp"));
  const auto& dialog = a.ui.calls().at(0).dialog;
  EXPECT_EQ(dialog.title, "Save residue file report as:");
  EXPECT_EQ(dialog.filter, "Residue file reports (*.AC1)|*.AC1");
  EXPECT_EQ(a.ui.messages().back().text,
            "Residue File Report saved as file " + target + "\r\nNote that this file is dated " +
                plat::fileDateText(target));
  // The same kind offers the name again (and asks before writing over it); another kind
  // offers none.
  a.ui.clearCalls();
  a.ui.answerFile(target);
  a.ui.answerMessage(Answer::Cancel);
  w.cmdPrintResFl_Click();
  EXPECT_EQ(a.ui.calls().at(0).dialog.fileName, target);
  EXPECT_EQ(a.ui.messages().at(0).text, "File " + target + " already exists. Write over?");
  EXPECT_EQ(a.ui.messages().at(0).defaultButton, 2);
  a.suite.dir.write("cec4.tmp", "x");
  a.ui.clearCalls();
  a.ui.answerFile(std::nullopt);
  w.cmdCECReport_Click();
  EXPECT_EQ(a.ui.calls().at(0).dialog.fileName, "");
  EXPECT_EQ(a.ui.calls().at(0).dialog.filter, "CEC reports (*.CEC)|*.CEC");
}

TEST(AcuteReports, ShowLastButtons) {
  AcuteWindow a;
  auto& w = *a.w;
  struct Case {
    std::function<void()> press;
    const char* file;
    const char* text;
    const char* title;
  };
  const Case missing[] = {
      {[&] { w.cmdPrintAnalysis_Click(); }, "acute.tmp", "There is no Acute analysis in the current directory to display.",
       "Show last Acute Analysis"},
      {[&] { w.cmdDWLOC_Click(); }, "dwloc.tmp", "There is no DWLOC analysis in the current directory to display.",
       "Show last DWLOC Analysis"},
      {[&] { w.cmdPlotFile_Click(); }, "plot.tmp", "There is no last plot file in the current directory to display.",
       "Show Last Plot File"},
      {[&] { w.cmdDWLOCPlot_Click(); }, "DWPlot.tmp",
       "There is no last DWLOC plot file in the current directory to display.", "Show Last DWLOC Plot File"},
      {[&] { w.cmdCECReport_Click(); }, "cec4.tmp", "There is no CEC file in the current directory to display.",
       "Show Last CEC File"},
  };
  for (const Case& c : missing) {
    a.ui.clearCalls();
    c.press();
    ASSERT_EQ(a.ui.messages().size(), 1u) << c.file;
    EXPECT_EQ(a.ui.messages()[0].text, c.text);
    EXPECT_EQ(a.ui.messages()[0].title, c.title);
    EXPECT_EQ(a.ui.messages()[0].icon, plat::Icon::None);
  }
  // With the files there: the plot file closed by the frame goes to the screen (preset
  // 1), the DWLOC report does nothing (preset 0) and goes through the acute texts.
  a.suite.dir.write("plot.tmp", "plot line\r\n");
  a.suite.dir.write("dwloc.tmp", "dwloc line\r\n");
  a.chooser = nullptr;
  w.cmdPlotFile_Click();
  EXPECT_EQ(a.chooserCaption, "Send Plot file to:");
  EXPECT_EQ(viewerCaption(a), "Last Plot File");
  EXPECT_EQ(viewerText(a), "plot line\r\n");
  w.cmdDWLOC_Click();
  EXPECT_EQ(a.chooserCaption, "Send Acute Analysis Report to:");
  EXPECT_EQ(viewerText(a), "plot line\r\n");
  a.chooser = [](common::frmSPD& spd) { spd.cmdScreen_Click(); };
  w.cmdDWLOC_Click();
  EXPECT_EQ(viewerCaption(a), "Last Acute Analysis");
  EXPECT_EQ(viewerText(a), "dwloc line\r\n");

  // A line beginning with a form feed starts a new page, its text the first line there.
  a.suite.dir.write("acute.tmp", "page one\r\n\fform feed text\r\n\r\npage two\r\n");
  a.chooser = [](common::frmSPD& spd) { spd.cmdPrinter_Click(); };
  a.ui.clearCalls();
  w.cmdPrintAnalysis_Click();
  const plat::UiCall* print = nullptr;
  for (const auto& c : a.ui.calls())
    if (c.kind == plat::UiCall::Kind::Print) print = &c;
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->printJob.lines, (std::vector<std::string>{"page one", "\fform feed text", "", "page two"}));
  EXPECT_EQ(a.ui.messages().back().text, "Report sent to Printer");
  // Saving the plot file offers the acute plot filter until a DWLOC run was launched.
  a.ui.clearCalls();
  a.ui.answerFile(std::nullopt);
  a.chooser = [](common::frmSPD& spd) { spd.cmdDiskFile_Click(); };
  w.cmdPlotFile_Click();
  EXPECT_EQ(a.ui.calls().at(0).dialog.filter, "Plot file reports (*.PLT)|*.PLT");
}

// A disk that fills up while the last report is saved over the user's earlier copy: the
// copy stays byte for byte with nothing left beside it, and the message says why.
TEST(AcuteReports, AReportSavedOnAFullDiskKeepsTheUsersFileAndSaysWhy) {
  AcuteWindow a;
  auto& w = *a.w;
  a.suite.dir.write("acute.tmp", std::string(20000, 'r') + "\r\nend of the report\r\n");
  const std::string old = "the user's earlier report\r\n";
  const std::string target = a.suite.dir.write("run1.AC10", old);
  a.ui.clearCalls();
  a.ui.answerFile(target);
  a.ui.answerMessage(Answer::Yes);  // write over
  a.chooser = [](common::frmSPD& spd) { spd.cmdDiskFile_Click(); };
  {
    plat::testing::FileSizeLimit full(4096);
    w.cmdPrintAnalysis_Click();
  }
  EXPECT_EQ(a.suite.dir.read("run1.AC10"), old);
  ASSERT_NE(a.ui.lastMessage(), nullptr);
  EXPECT_EQ(a.ui.lastMessage()->text, "The report could not be saved as file " + target +
                                          ".\r\nThe file is larger than the system lets a file grow.");
  EXPECT_EQ(plat::testing::namesHolding(a.suite.dir.path(), "run1.AC10"), std::vector<std::string>{"run1.AC10"});
}

TEST(AcuteReports, RdfSummaryReadsTheFilesOnce) {
  AcuteWindow a;
  auto& w = *a.w;
  a.suite.dir.write("residues/apple.rdf", acutewin::crlf({"'", "'", "'", "'", "0.5", "2, 0.25"}));
  ResidueFileSpec spec;
  spec.tag = "MC";
  spec.pointerColumns = 1;
  spec.rows = {ResidueFileSpec::row(1, 6, {}, "apple.rdf")};
  ASSERT_TRUE(a.open(a.residueFile("mc.R10", spec)));
  a.chooser = [](common::frmSPD& spd) { spd.cmdScreen_Click(); };
  w.cmdPrintRdfSum_Click();
  EXPECT_EQ(a.chooserCaption, "Send RDF File report to:");
  EXPECT_EQ(a.s.RdfsRead, 1);
  EXPECT_EQ(a.s.Rdf.RdfValueCount[1], 3);
  EXPECT_EQ(a.suite.dir.read("rdfacute.tmp").size(), 12u);
  EXPECT_NE(viewerText(a).find("apple.rdf"), std::string::npos);
  EXPECT_EQ(viewerCaption(a), "RDF Summary");
  EXPECT_EQ(w.progress(), nullptr);
  EXPECT_TRUE(w.isEnabled());
  a.suite.dir.remove("rdfacute.tmp");
  w.cmdPrintRdfSum_Click();
  EXPECT_FALSE(a.suite.dir.exists("rdfacute.tmp"));  // not read again

  // The summary writes the folder's RDF value file: not while another run holds the folder.
  {
    AcuteWindow c;
    c.suite.dir.write("residues/apple.rdf", acutewin::crlf({"'", "'", "'", "'", "0.5", "2, 0.25"}));
    ASSERT_TRUE(c.open(c.residueFile("mc.R10", spec)));
    c.chooser = [](common::frmSPD& spd) { spd.cmdScreen_Click(); };
    plat::FolderLock other;
    ASSERT_EQ(other.acquire(c.suite.dir.path()), plat::FolderLockResult::Taken);
    c.ui.clearCalls();
    c.w->cmdPrintRdfSum_Click();
    ASSERT_EQ(c.ui.messages().size(), 1u);
    EXPECT_EQ(c.ui.messages()[0].title, "DREV-VEZE Acute");
    EXPECT_NE(c.ui.messages()[0].text.find("Another analysis of the suite is running in the folder"),
              std::string::npos);
    EXPECT_FALSE(c.suite.dir.exists("rdfacute.tmp"));
    EXPECT_EQ(c.ui.lastShownText(), nullptr);
    EXPECT_EQ(c.s.RdfsRead, 0);
  }

  // An RDF error met through the summary closes the residue file.
  AcuteWindow b;
  spec.rows = {ResidueFileSpec::row(1, 6, {}, "missing.rdf")};
  ASSERT_TRUE(b.open(b.residueFile("mc.R10", spec)));
  b.chooser = [](common::frmSPD& spd) { spd.cmdScreen_Click(); };
  b.ui.clearCalls();
  b.w->cmdPrintRdfSum_Click();
  EXPECT_EQ(b.ui.messages().at(0).title, "DREV-VEZE Acute Module");
  EXPECT_EQ(b.s.ResidueFileOpen, 0);
  b.ui.clearCalls();
  b.w->cmdPrintRdfSum_Click();
  EXPECT_EQ(b.ui.messages().at(0).text, "The current residue file has no RDF files to summarize.");
}

TEST(AcuteReports, BatchListing) {
  AcuteWindow a;
  a.residueFile("A.R10");
  const std::string batch = a.suite.dir.write("residues/run.B10", acutewin::crlf({"START", " 1 ", "a.R10, first"}));
  a.ui.answerFile(batch);
  a.w->mnuOpenBatch_Click();
  ASSERT_EQ(a.s.BatchLoaded, 1);
  a.chooser = [](common::frmSPD& spd) { spd.cmdScreen_Click(); };
  a.w->cmdBatch_Click();
  EXPECT_EQ(a.chooserCaption, "Send Batch File report to:");
  EXPECT_EQ(viewerCaption(a), "Current Batch File");
  EXPECT_EQ(a.suite.dir.read("batch.tmp"),
            acutewin::crlf({"Batch File Name: " + batch, "", "Residue Files                          Output Files",
                            "-----------------                      -----------------------",
                            "A.R10                                  first"}));
}

}  // namespace
