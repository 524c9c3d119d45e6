// The end of a run: the report to its destination, checked copies, the max file's
// hand-over and what the user is told.
#include "tolv10/core/driver/run_finish.h"

#include <gtest/gtest.h>

#include "platform/core/scripted_ui.h"
#include "platform/core/textio.h"
#include "testing/file_size_limit.h"
#include "testing/temp_dir.h"
#include "tolv10/core/driver/run_outputs.h"

namespace tolv10 {
namespace {

struct Finish {
  plat::testing::TempDir dir{"run_finish"};
  plat::ScriptedUi ui;
  Finish() { dir.write(kExposureReportTemp, "report\r\n"); }
  std::string temp() const { return dir / kExposureReportTemp; }
};

TEST(RunFinish, ScreenWithoutOutputsShowsTheReportAndNoSummary) {
  Finish f;
  const bool copied = SendExposureReport("S", f.temp(), "", f.ui);
  ShowRunCompletion(SavedOutputs{}, "", copied, f.dir.path(), f.ui);
  EXPECT_TRUE(f.ui.messages().empty());
  ASSERT_EQ(f.ui.calls().size(), 1u);
  EXPECT_EQ(f.ui.calls()[0].kind, plat::UiCall::Kind::ShowText);
  EXPECT_EQ(f.ui.calls()[0].view.caption, "Last exposure report generated");
  EXPECT_EQ(f.ui.calls()[0].text, f.temp());
}

TEST(RunFinish, DiskCopiesTheReportAndSaysWhere) {
  Finish f;
  const std::string target = f.dir / "SPRING.RPT";
  ASSERT_TRUE(SendExposureReport("D", f.temp(), target, f.ui));
  ShowRunCompletion(SavedOutputs{}, target, true, f.dir.path(), f.ui);
  EXPECT_TRUE(f.dir.exists("SPRING.RPT"));
  ASSERT_EQ(f.ui.calls().size(), 1u);
  const plat::UiCall m = f.ui.calls()[0];
  EXPECT_EQ(m.kind, plat::UiCall::Kind::Message);
  EXPECT_EQ(m.title, "Tolvane-VEZE");
  EXPECT_EQ(m.text, "Analysis Completed. Click on 'Show Last Analysis' to view results.  Exposure Report saved as " +
                        target + ".");
}

TEST(RunFinish, FailedCopyNamesTheTemporaryFileAndIsNotReportedAsSaved) {
  Finish f;
  const std::string target = f.dir / "no folder/SPRING.RPT";
  EXPECT_FALSE(SendExposureReport("D", f.temp(), target, f.ui));
  ASSERT_EQ(f.ui.messages().size(), 1u);
  EXPECT_NE(f.ui.messages()[0].text.find(f.temp()), std::string::npos);
  SavedOutputs saved;
  saved.plotFile = f.dir / "no folder/PLOT.PLT";
  saved.plotSaved = CopyRunOutput("Plot File", f.dir / "PlotFile.tmp", saved.plotFile, f.ui);
  EXPECT_FALSE(saved.plotSaved);
  EXPECT_EQ(SavedFilesSummary(saved), "");
  EXPECT_EQ(f.ui.messages().back().text, "The Plot File could not be saved as " + saved.plotFile + ". It is kept in " +
                                             (f.dir / "PlotFile.tmp") + ".\r\nThe file " + (f.dir / "PlotFile.tmp") +
                                             " cannot be read.");
}

// A disk that fills up while the report is saved over the user's earlier report: that
// report stays byte for byte with nothing left beside it, and the message says why and
// where the new report is kept.
TEST(RunFinish, AReportSavedOnAFullDiskKeepsTheEarlierOneAndSaysWhy) {
  Finish f;
  f.dir.write(kExposureReportTemp, std::string(10000, 'r') + "\r\n");
  const std::string target = f.dir.write("SPRING.RPT", "the earlier report\r\n");
  bool copied = true;
  {
    plat::testing::FileSizeLimit full(4096);
    copied = SendExposureReport("D", f.temp(), target, f.ui);
  }
  EXPECT_FALSE(copied);
  EXPECT_EQ(plat::testing::TempDir::readPath(target), "the earlier report\r\n");
  ASSERT_EQ(f.ui.messages().size(), 1u);
  EXPECT_EQ(f.ui.messages()[0].text, "The Exposure Report could not be saved as " + target + ". It is kept in " +
                                         f.temp() + ".\r\nThe file is larger than the system lets a file grow.");
  EXPECT_EQ(plat::testing::namesHolding(f.dir.path(), "SPRING.RPT"), std::vector<std::string>{"SPRING.RPT"});
}

TEST(RunFinish, FailedPrintIsReported) {
  Finish f;
  f.ui.setPrintResult(false);
  EXPECT_FALSE(SendExposureReport("P", f.temp(), "", f.ui));
  ASSERT_EQ(f.ui.messages().size(), 1u);
  EXPECT_NE(f.ui.messages()[0].text.find("could not be printed"), std::string::npos);
  plat::ScriptedUi printed;
  EXPECT_FALSE(SendExposureReport("P", f.temp(), "", printed));
  EXPECT_TRUE(printed.messages().empty());
  // A PDF that could not be saved has had the Ui's message with its reason: none more.
  plat::ScriptedUi notSaved;
  notSaved.setPrintResult(plat::PrintOutcome::PdfNotSaved);
  EXPECT_FALSE(SendExposureReport("P", f.temp(), "", notSaved));
  EXPECT_TRUE(notSaved.messages().empty());
}

TEST(RunFinish, SummaryLines) {
  SavedOutputs s;
  s.plotFile = "/w/SUM.CSV";
  s.plotSaved = true;
  s.csvSummary = true;
  EXPECT_EQ(SavedFilesSummary(s), "\r\nCSV Summary File saved as /w/SUM.CSV");
  s.csvSummary = false;
  s.cecReportWritten = true;
  s.cecFile = "/w/HIGH.CEC";
  s.maxFile = "/w/MAX.TXT";
  s.maxFileSaved = true;
  EXPECT_EQ(SavedFilesSummary(s),
            "CEC File saved as /w/HIGH.CEC\r\nPlot File saved as /w/SUM.CSV\r\nMax File saved as /w/MAX.TXT");
  s.cecReportWritten = false;  // the bounds could not be computed
  EXPECT_EQ(SavedFilesSummary(s).substr(0, 2), "\r\n");
}

// The run's plot file: written for Show Last Plot; one that cannot be written (a disk that
// fills up) says why, and the plot of the earlier run goes with it, so that Show Last Plot
// never takes it for this run's.
TEST(RunFinish, APlotThatCannotBeWrittenLeavesNoEarlierPlot) {
  Finish f;
  const std::string path = f.dir / kPlotFileTemp;
  plat::PrintWriter plot;
  plot.line(std::string(200, 'p'));
  ASSERT_TRUE(SavePlotWorkFile(plot, path, f.ui));
  EXPECT_EQ(f.dir.read(path), plot.contents());
  EXPECT_TRUE(f.ui.messages().empty());

  f.dir.write(kPlotFileTemp, "the plot of an earlier run");
  {
    plat::testing::FileSizeLimit full(100);
    EXPECT_FALSE(SavePlotWorkFile(plot, path, f.ui));
  }
  EXPECT_FALSE(f.dir.exists(kPlotFileTemp));
  ASSERT_EQ(f.ui.messages().size(), 1u);
  EXPECT_EQ(f.ui.messages()[0].text, "The plot file could not be written to " + path +
                                         ".\r\nThe file is larger than the system lets a file grow.");
  EXPECT_EQ(f.ui.messages()[0].title, "Tolvane Analysis");
  EXPECT_EQ(f.ui.messages()[0].icon, plat::Icon::Exclamation);
}

TEST(RunFinish, MaxFileHandOverNamesTheLastMaxFile) {
  Finish f;
  SavedOutputs s;
  s.maxFile = f.dir / "PEAK.MAX";
  s.maxFileSaved = true;
  ShowRunCompletion(s, "", false, f.dir.path(), f.ui);
  std::string bytes;
  ASSERT_TRUE(plat::readWholeFile(f.dir / "TranMax.tmp", bytes));
  EXPECT_EQ(bytes, s.maxFile + "\r\n");
  ASSERT_EQ(f.ui.messages().size(), 1u);
  EXPECT_EQ(f.ui.messages()[0].title, "Tolvane Analysis Completed");
  EXPECT_EQ(f.ui.messages()[0].text, "\r\nMax File saved as " + s.maxFile);
  ShowRunCompletion(SavedOutputs{}, "", false, f.dir.path(), f.ui);  // a later run without a max file
  ASSERT_TRUE(plat::readWholeFile(f.dir / "TranMax.tmp", bytes));
  EXPECT_EQ(bytes, s.maxFile + "\r\n");

  // A later run whose hand-over cannot be written (a disk that fills up): the hand-over of
  // the earlier run goes with it, so that the maximum-exposure program never takes the
  // earlier max file for this run's.
  f.ui.clearCalls();
  s.maxFile = f.dir / "LATER.MAX";
  {
    plat::testing::FileSizeLimit full(10);
    ShowRunCompletion(s, "", false, f.dir.path(), f.ui);
  }
  EXPECT_FALSE(f.dir.exists("TranMax.tmp"));
  ASSERT_EQ(f.ui.messages().size(), 2u);
  EXPECT_EQ(f.ui.messages()[0].text, "TranMax.tmp could not be written: the maximum-exposure program will not find " +
                                         s.maxFile + ".\r\nThe file is larger than the system lets a file grow.");
}

}  // namespace
}  // namespace tolv10
