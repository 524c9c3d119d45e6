// The library report: temprept.tmp against golden files (clock fixed), and its three
// destinations.
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "shelver10/core/report.h"
#include "shelver10/tests/manager_fixture.h"

namespace {

using namespace shelver10;
using namespace shelver10::testing;
using plat::Answer;
using plat::testing::TempDir;

// The golden files hold text made from this reading, so changing it means making them again.
const plat::ClockReading kNow{2024, 3, 7, 14, 5, 9};

// A golden report with %FILE% for the library's name and %SAVED% for its file date.
std::string golden(const std::string& name, const Manager& t) {
  // The library's path and its file date differ from run to run, so the golden files carry marks
  // in their place. They are filled in from the same library that the report is made from, which
  // is why a test must set up its files before calling this.
  std::string g = TempDir::read(std::string(SHELVER10_TEST_DATA) + "/" + name);
  g = plat::replaceAll(g, "%FILE%", t.s.lib.FileName);
  return plat::replaceAll(g, "%SAVED%", plat::fileDateText(t.s.lib.FileName));
}

// Records of every layout of the record line.
void everyLayout(Manager& t) {
  // The records are set in memory and chosen for their differences: long and short names, a group
  // too long for a narrow column, numbers from .25 to 1234.5, and notes of more than one line.
  // Both layout tests share them, so a change here alters two golden files.
  auto& lib = t.s.lib;
  t.openWith({});
  lib.KindName = "Contact";
  t.put(1, 0, .5f);
  lib.Records[1].RecordGroup = "GRP";
  lib.Records[1].RecordSource = "SRC";
  lib.Records[1].RecordDescription = "Hand contact time";
  t.put(2, 6, 0);
  lib.Records[2].RecordFileName = "c:\\projects\\contact\\files\\doses_long.cdf";  // 40 characters
  lib.Records[2].RecordGroup = "A-VERY-LONG-GROUP";
  t.put(3, 7, 1, 3);
  // Element 0 is not a pair. The three pairs of record 3 are 0 with 1.2, 25 with 2 and 100 with 4,
  // matching the count of 3 in its second parameter.
  lib.Tables[1].CumulativePercent = {0, 0, 25, 100};
  lib.Tables[1].CumulativeAmount = {0, 1.2f, 2, 4};
  t.put(4, 8, 1, 3, 0);
  t.put(5, 13, 0, 3);
  lib.Records[5].RecordFileName = "LIB.MCN";
  t.put(6, 14, .25f, 1, 4);
  lib.Records[6].RecordDocumentation = "first line\r\nsecond line";
  t.put(7, 3, 1, 12.5f, 1234.5f);
  t.put(8, 10, 4, 5);
  lib.FileDocumentation = "Library notes\r\nline two\r\n";
}

TEST(LibraryReport, RecordsInUseOnlyInTheirOrder) {
  plat::FixedClock clock(kNow);
  Manager t;
  t.openWith({3, 7});
  t.s.lib.RecordsRead = 40;  // a stale count: the report counts the records in use
  EXPECT_EQ(libraryReportText(t.s), golden("report_two_records.txt", t));
}

TEST(LibraryReport, EveryRecordLayoutAndTheSavedFilesDate) {
  plat::FixedClock clock(kNow);
  Manager t;
  everyLayout(t);
  // The report takes its records from memory; this file is written so that there is a saved date
  // to print.
  t.dir.write("LIB.MCN", "CONTACTMASTER\r\n");
  EXPECT_EQ(libraryReportText(t.s), golden("report_layouts.txt", t));
}

TEST(LibraryReport, TheHostedProfilePutsTheDatesItsOwnWay) {
  plat::FixedClock clock(kNow);
  Manager t(hostedProfile());
  everyLayout(t);
  t.dir.write("LIB.MCN", "CONTACTMASTER\r\n");
  EXPECT_EQ(libraryReportText(t.s), golden("report_layouts_hosted.txt", t));
}

TEST(PrintReport, TheScreenShowsTheReportInTheViewer) {
  plat::FixedClock clock(kNow);
  Manager t;
  t.openWith({3, 7});
  t.m.mnuReporttoScreen_Click();
  // Exactly one call means that the viewer opens without any message before or after it.
  ASSERT_EQ(t.ui.calls().size(), 1u);
  const plat::UiCall& shown = t.ui.calls()[0];
  EXPECT_EQ(shown.kind, plat::UiCall::Kind::ShowText);
  EXPECT_EQ(shown.text, t.path("temprept.tmp"));
  EXPECT_EQ(shown.view.caption, "Library file listing");
  EXPECT_FALSE(shown.view.modal);
  EXPECT_FALSE(shown.view.richText);
  EXPECT_EQ(shown.view.widthTwips, 12000);
  EXPECT_EQ(shown.view.heightTwips, 9000);
  EXPECT_EQ(shown.view.fontName, "Courier New");
  EXPECT_EQ(shown.contents, golden("report_two_records.txt", t));
}

// What became of the printout gets one message at most: where it went, that the printer
// refused it, or none more where a PDF could not be saved (the Ui said why).
TEST(PrintReport, ThePrinterGetsTheLinesAndAFailureIsSaid) {
  const std::pair<plat::PrintOutcome, std::vector<std::string>> outcomes[] = {
      {plat::PrintOutcome::Printed, {"Annotated Library file sent to printer."}},
      {plat::PrintOutcome::Failed, {"The library report could not be printed."}},
      {plat::PrintOutcome::PdfNotSaved, {}},
  };
  for (const auto& [outcome, messages] : outcomes) {
    Manager t;
    t.openWith({3});
    // Opening the library may have made calls of its own. Clearing them makes the print job the
    // first call, which is read by index below.
    t.ui.clearCalls();
    t.ui.setPrintResult(outcome);
    t.m.mnuReporttoPrinter_Click();
    const plat::UiCall& job = t.ui.calls()[0];
    ASSERT_EQ(job.kind, plat::UiCall::Kind::Print);
    EXPECT_EQ(job.printJob.fontName, "Courier New");
    EXPECT_EQ(job.printJob.fontSize, 8);
    // Only the fixed start of the first line is compared, 27 characters up to the blank after the
    // equals sign. The clock is not fixed in this test, so the lines are not held against a golden
    // file.
    EXPECT_EQ(job.printJob.lines.front().substr(0, 27), "Contact Function Library = ");
    std::vector<std::string> texts;
    for (const plat::UiCall& m : t.ui.messages()) {
      texts.push_back(m.text);
      EXPECT_EQ(m.title, "Print Report");
    }
    // Comparing whole lists also catches a message too many: for PdfNotSaved the list must be
    // empty.
    EXPECT_EQ(texts, messages);
  }
}

TEST(PrintReport, TheFileCopyAsksBeforeWritingOver) {
  plat::FixedClock clock(kNow);
  Manager t;
  t.openWith({3, 7});
  t.s.SubsetFolder.clear();
  t.dir.write("out/old.txt", "old");
  // Answers are queued before the click, in the order the dialogs will ask for them: first the
  // file, then No to writing over it.
  t.ui.answerFile(t.path("out/old.txt"));
  t.ui.answerMessage(Answer::No);
  t.m.mnuReporttoFile_Click();
  const std::vector<plat::UiCall> m = t.ui.messages();
  // The first message tells about the folder and comes before the file dialog; the second is the
  // question about the existing file. After No there is no third one claiming a saved copy.
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].title, "Folder specification for subset files");
  EXPECT_NE(m[0].text.find("appear next.\r\n\r\nNote: all referenced"), std::string::npos);
  EXPECT_EQ(m[1].title, "Writing file report");
  EXPECT_EQ(m[1].text, "File " + t.path("out/old.txt") + " already exists. Do you want to write over this file?");
  EXPECT_EQ(TempDir::read(t.path("out/old.txt")), "old");
  const plat::UiCall d = t.dialogs()[0];
  EXPECT_EQ(d.dialog.title, "Save As");
  EXPECT_EQ(d.dialog.filter, "Annotated Library File Report (*.TXT)|*.TXT");
  EXPECT_EQ(d.dialog.initialFolder, t.dir.path());
  EXPECT_EQ(d.dialog.fileName, "");
  // The cleared folder is set to the library's folder, where the dialog started, and not to the
  // out folder of the file chosen.
  EXPECT_EQ(t.s.SubsetFolder, t.dir.path());

  t.ui.clearCalls();
  // The name has no extension and must be used just as given, without .TXT added.
  t.ui.answerFile(t.path("out/new"));
  t.m.mnuReporttoFile_Click();
  EXPECT_EQ(TempDir::read(t.path("out/new")), golden("report_two_records.txt", t));
  EXPECT_EQ(t.ui.lastMessage()->text, "Annotated Library file saved as " + t.path("out/new"));
  EXPECT_EQ(t.ui.lastMessage()->title, "");
  // A copy that cannot be written says so, and nothing claims it was saved.
  t.ui.clearCalls();
  t.ui.answerFile(t.path("no/such/folder/x.txt"));
  t.m.mnuReporttoFile_Click();
  EXPECT_EQ(t.ui.lastMessage()->text, "The library report could not be copied to " + t.path("no/such/folder/x.txt") +
                                          ".\r\nThe folder " + t.path("no/such/folder") + " does not exist.");
}

TEST(PrintReport, EachItemNeedsAnOpenLibraryAndASettledRecord) {
  // The three menu items are called through member pointers, so each goes through the same two
  // refusals. A new Manager for each item starts with no library open.
  for (auto item : {&LibraryManager::mnuReporttoScreen_Click, &LibraryManager::mnuReporttoPrinter_Click,
                    &LibraryManager::mnuReporttoFile_Click}) {
    Manager t;
    (t.m.*item)();
    EXPECT_EQ(t.ui.lastMessage()->text, "There is no open file to report.");
    EXPECT_EQ(t.ui.lastMessage()->title, "Print Report");
    t.openWith({1});
    // Marks the record as having an unsettled change, which must be dealt with before any report
    // is made.
    t.f.RecordChanged = 1;
    t.ui.clearCalls();
    t.ui.answerMessage(Answer::Yes);
    (t.m.*item)();
    EXPECT_EQ(t.ui.lastMessage()->title, "Save Record");
    // The report goes through this file, so its absence shows that the item stopped before writing
    // anything.
    EXPECT_FALSE(t.dir.exists("temprept.tmp"));
  }
}

}  // namespace
