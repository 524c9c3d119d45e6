// Sending reports to the screen, the printer or a disk file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "longrun40/core/report_output.h"
#include "longrun40/tests/fixture.h"
#include "testing/file_size_limit.h"

namespace longrun40 {
namespace {

using test::TempDir;

// Stands in for the main window: the chooser runs a scripted choice.
struct FakeWindow : ReportWindow {
  std::function<void()> choose;  // what the user does in the chooser
  std::vector<std::string> chooserCaptions, viewed, events;
  void ShowChooser(const std::string& caption) override {
    chooserCaptions.push_back(caption);
    if (choose) choose();
  }
  void ShowViewer(const std::string& path, const std::string& caption) override {
    viewed.push_back(path + "|" + caption);
  }
  void UnloadViewer() override { events.push_back("unload viewer"); }
  void SetPrinterNote(bool visible) override { events.push_back(visible ? "note on" : "note off"); }
};

struct Output {
  TempDir dir;
  ChronicState s;
  plat::ScriptedUi ui;
  FakeWindow w;
  Output() {
    s.ProgramFolder = dir.path();
    s.ResidueFolder = dir.path() + "/";
    dir.write("chrntemp.txt", "chronic line 1\r\n\fnot a page break here\r\n\r\nlast\r\n");
    dir.write("tempcomm.txt", "page 1\r\n" + std::string(38, ' ') + " 1 \r\n\f\r\npage 2\r\n" +
                                  std::string(38, ' ') + " 2 \r\n\f\r\n");
  }
};

TEST(ChronicReportOutput, ChooserPresetsByKind) {
  Output o;
  ShowLastReport(o.s, o.ui, o.w, kKindChronic);  // chooser closed without a choice: screen
  ASSERT_EQ(o.w.chooserCaptions.size(), 1u);
  EXPECT_EQ(o.w.chooserCaptions[0], "Send Chronic Report to:");
  ASSERT_EQ(o.w.viewed.size(), 1u);
  EXPECT_EQ(o.w.viewed[0], o.dir.file("chrntemp.txt") + "|Last Chronic Report");

  ShowLastReport(o.s, o.ui, o.w, kKindCommodity);  // preset 0: nothing
  EXPECT_EQ(o.w.chooserCaptions[1], "Send Commodity Contribution Report to:");
  EXPECT_EQ(o.w.viewed.size(), 1u);
  o.w.choose = [&] { o.s.ReportDestination = 1; };
  ShowLastReport(o.s, o.ui, o.w, kKindCommodity);
  EXPECT_EQ(o.w.viewed.back(), o.dir.file("tempcomm.txt") + "|Last Commodity Contribution Report");
  EXPECT_TRUE(o.ui.calls().empty());
}

TEST(ChronicReportOutput, ShowLastWithoutTemporaryFile) {
  Output o;
  std::filesystem::remove(o.dir.file("chrntemp.txt"));
  std::filesystem::remove(o.dir.file("tempcomm.txt"));
  ShowLastReport(o.s, o.ui, o.w, kKindChronic);
  ShowLastReport(o.s, o.ui, o.w, kKindCommodity);
  auto m = o.ui.messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].title, "Show last  Chronic Analysis");
  EXPECT_EQ(m[0].text, "There is no 'last' Chronic analysis in the current DREV directory to display.");
  EXPECT_EQ(m[1].title, "Show last Chronic Analysis");
  EXPECT_EQ(m[1].text, "There is no 'last' Commodity Contribution report in the current DREV directory to display.");
  EXPECT_TRUE(o.w.chooserCaptions.empty());
}

TEST(ChronicReportOutput, PrintingPagesOnlyTheCommodityReport) {
  Output o;
  o.w.choose = [&] { o.s.ReportDestination = 2; };
  ShowLastReport(o.s, o.ui, o.w, kKindCommodity);
  ShowLastReport(o.s, o.ui, o.w, kKindChronic);
  std::vector<plat::PrintJob> jobs;
  for (const auto& c : o.ui.calls())
    if (c.kind == plat::UiCall::Kind::Print) jobs.push_back(c.printJob);
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_TRUE(jobs[0].formFeedStartsPage);
  // Form-feed lines go to the printer as page breaks; the one ending the last page starts
  // no empty sheet there (the printer layer starts a page only when a line follows).
  EXPECT_EQ(jobs[0].lines, (std::vector<std::string>{"page 1", std::string(38, ' ') + " 1 ", "\f", "page 2",
                                                     std::string(38, ' ') + " 2 ", "\f"}));
  EXPECT_FALSE(jobs[1].formFeedStartsPage);
  EXPECT_EQ(jobs[1].lines, (std::vector<std::string>{"chronic line 1", "\fnot a page break here", "", "last"}));
  EXPECT_EQ(jobs[1].fontName, "Courier New");
  EXPECT_EQ(jobs[1].fontSize, 8);
  auto m = o.ui.messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].text, "Commodity Contribution Report sent to Printer");
  EXPECT_EQ(m[1].text, "Report sent to Printer");
  EXPECT_EQ(m[1].title, "Action completed");
  EXPECT_EQ(o.w.events, (std::vector<std::string>{"note on", "note off", "note on", "note off"}));
  EXPECT_EQ(o.s.ReportDestination, 0);

  // A failed print is not reported as sent, and gets one message: the program's where the
  // printer refused the job, none more where a PDF could not be saved (the Ui said why).
  // The printer note is gone before any box shows.
  o.ui.onMessage = [&](const plat::UiCall& c) { o.w.events.push_back("box: " + c.text); };
  for (const auto& [outcome, events] :
       {std::pair{plat::PrintOutcome::Failed,
                  std::vector<std::string>{"note on", "note off", "box: The report could not be printed."}},
        std::pair{plat::PrintOutcome::PdfNotSaved, std::vector<std::string>{"note on", "note off"}}}) {
    o.ui.clearCalls();
    o.w.events.clear();
    o.ui.setPrintResult(outcome);
    ShowLastReport(o.s, o.ui, o.w, kKindChronic);
    EXPECT_EQ(o.w.events, events) << static_cast<int>(outcome);
  }
  o.ui.onMessage = nullptr;
}

TEST(ChronicReportOutput, PrintfileSkipsTheChooser) {
  Output o;
  o.s.ReportKind = kKindChronic;
  printfile(o.s, o.ui, o.w);
  EXPECT_TRUE(o.w.chooserCaptions.empty());
  EXPECT_EQ(o.w.events.front(), "unload viewer");
  EXPECT_EQ(o.s.ReportKind, 0);
  ASSERT_EQ(o.ui.messages().size(), 1u);
  EXPECT_EQ(o.ui.messages()[0].text, "Report sent to Printer");
  int listed = 0;
  o.s.ReportKind = kKindListing;
  printfile(o.s, o.ui, o.w, [&] { ++listed; });
  EXPECT_EQ(listed, 1);
}

TEST(ChronicReportOutput, DiskFileIsCheckedCopy) {
  Output o;
  const std::string target = o.dir.file("a.CH10");
  o.w.choose = [&] {
    o.ui.answerFile(target);
    EXPECT_TRUE(ChooseDiskFile(o.s, o.ui));
  };
  ShowLastReport(o.s, o.ui, o.w, kKindChronic);
  EXPECT_EQ(o.dir.read("a.CH10"), o.dir.read("chrntemp.txt"));
  auto m = o.ui.messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].title, "Action completed");
  EXPECT_EQ(m[0].text.rfind("Report saved as file " + target + "\r\nNote that this file is dated ", 0), 0u);
  auto dialogs = o.ui.calls();
  EXPECT_EQ(dialogs[0].dialog.title, "Save Chronic Analysis report as:");
  EXPECT_EQ(dialogs[0].dialog.filter, "Chronic Analysis reports (*.CH10)|*.CH10");

  // A copy that fails says so instead of "saved".
  o.ui.clearCalls();
  const std::string bad = o.dir.file("missing/b.CH10");
  o.w.choose = [&] {
    o.ui.answerFile(bad);
    EXPECT_TRUE(ChooseDiskFile(o.s, o.ui));
  };
  ShowLastReport(o.s, o.ui, o.w, kKindChronic);
  m = o.ui.messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].text, "The report could not be saved as file " + bad + ".\r\nThe folder " + o.dir.file("missing") +
                           " does not exist.");

  // A disk that fills up while the report is saved over the earlier copy: the copy stays
  // byte for byte, and the message says why.
  o.ui.clearCalls();
  o.dir.write("chrntemp.txt", std::string(10000, 'c') + "\r\n");
  const std::string earlier = o.dir.read("a.CH10");
  o.w.choose = [&] {
    o.ui.answerFile(target);
    o.ui.answerMessage(plat::Answer::Yes);  // write over
    EXPECT_TRUE(ChooseDiskFile(o.s, o.ui));
  };
  {
    plat::testing::FileSizeLimit full(4096);
    ShowLastReport(o.s, o.ui, o.w, kKindChronic);
  }
  EXPECT_EQ(o.dir.read("a.CH10"), earlier);
  ASSERT_NE(o.ui.lastMessage(), nullptr);
  EXPECT_EQ(o.ui.lastMessage()->text, "The report could not be saved as file " + target +
                                          ".\r\nThe file is larger than the system lets a file grow.");
}

TEST(ChronicReportOutput, DiskFileDialogNames) {
  Output o;
  o.s.ReportKind = kKindChronic;
  o.s.DiskFileName = o.dir.file("a.CH10");
  o.ui.answerFile(std::nullopt);  // cancel: the chooser stays open
  EXPECT_FALSE(ChooseDiskFile(o.s, o.ui));
  EXPECT_EQ(o.ui.calls().back().dialog.fileName, o.dir.file("a.CH10"));

  // An existing file: No shows the dialog again with the earlier name, Yes accepts.
  o.dir.write("b.CH10", "x");
  o.ui.clearCalls();
  o.ui.answerFile(o.dir.file("b.CH10"));
  o.ui.answerMessage(plat::Answer::No);
  o.ui.answerFile(o.dir.file("b.CH10"));
  o.ui.answerMessage(plat::Answer::Yes);
  EXPECT_TRUE(ChooseDiskFile(o.s, o.ui));
  const auto& calls = o.ui.calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[1].text, "File " + o.dir.file("b.CH10") + " already exists. Write over?");
  EXPECT_EQ(calls[1].title, "Warning!");
  EXPECT_EQ(calls[1].buttons, plat::Buttons::YesNoCancel);
  EXPECT_EQ(calls[2].dialog.fileName, o.dir.file("a.CH10"));
  EXPECT_EQ(o.s.DiskFileName, o.dir.file("b.CH10"));
  EXPECT_EQ(o.s.ReportDestination, 3);

  // A commodity report forgets a chronic name; a listing keeps a lower-case .ch1.
  o.s.ReportKind = kKindCommodity;
  o.ui.answerFile(std::nullopt);
  EXPECT_FALSE(ChooseDiskFile(o.s, o.ui));
  EXPECT_EQ(o.ui.calls().back().dialog.fileName, "");
  EXPECT_EQ(o.s.DiskFileName, "");
  o.s.ReportKind = kKindListing;
  o.s.DiskFileName = o.dir.file("list.ch1");
  o.ui.answerFile(std::nullopt);
  ChooseDiskFile(o.s, o.ui);
  EXPECT_EQ(o.ui.calls().back().dialog.fileName, o.dir.file("list.ch1"));
  EXPECT_EQ(o.ui.calls().back().dialog.title, "Save residue file report as:");
}

}  // namespace
}  // namespace longrun40
