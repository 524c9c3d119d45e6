// The one route from a report to the printer: lines, font, form-feed pages and the outcome
// the caller turns into its message.
#include <gtest/gtest.h>

#include "platform/core/report_print.h"
#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"

namespace plat {
namespace {

TEST(ReportPrint, LinesFontAndFormFeedPages) {
  struct Case {
    const char* name;
    ReportPrintStyle style;
    std::vector<std::string> lines;
    bool formFeedStartsPage;
  };
  const std::string report = "page one\r\n\fform feed text\r\n\r\n\f\r\npage two\r\n";
  const Case cases[] = {
      // A line that begins with a form feed ends the page; its text starts the next one.
      {"pages", {}, {"page one", "\fform feed text", "", "\f", "page two"}, true},
      // Without form-feed pages the lines go as they are and the feeds print as nothing.
      {"no pages", {.fontSize = 10, .formFeedPages = false, .documentName = ""}, {"page one", "\fform feed text", "", "\f", "page two"}, false},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    ScriptedUi ui;
    const std::string path = dir.write("report.tmp", report);
    EXPECT_EQ(PrintReportFile(ui, path, c.style), PrintOutcome::Printed) << c.name;
    ASSERT_EQ(ui.calls().size(), 1u) << c.name;
    const PrintJob& job = ui.calls()[0].printJob;
    EXPECT_EQ(job.lines, c.lines) << c.name;
    EXPECT_EQ(job.fontName, c.style.fontName) << c.name;
    EXPECT_EQ(job.fontSize, c.style.fontSize) << c.name;
    EXPECT_EQ(job.formFeedStartsPage, c.formFeedStartsPage) << c.name;
    EXPECT_EQ(job.documentName, "report.tmp") << c.name;  // a PDF of it is proposed as report.pdf
  }
}

TEST(ReportPrint, FailuresAreToldApart) {
  testing::TempDir dir;
  ScriptedUi ui;
  // A file that cannot be read never reaches the printer.
  EXPECT_EQ(PrintReportFile(ui, dir / "missing.tmp"), PrintOutcome::Unreadable);
  EXPECT_TRUE(ui.calls().empty());
  // A printer that refuses the job.
  ui.setPrintResult(false);
  EXPECT_EQ(PrintReportFile(ui, dir.write("r.tmp", "line\r\n")), PrintOutcome::Failed);
  EXPECT_EQ(PrintReportText(ui, "line\r\n"), PrintOutcome::Failed);
  ui.setPrintResult(true);
  EXPECT_EQ(PrintReportText(ui, "one\r\ntwo"), PrintOutcome::Printed);
  EXPECT_EQ(ui.calls().back().printJob.lines, (std::vector<std::string>{"one", "two"}));
  // Without a printer: saved as a PDF, or its dialog cancelled; neither is a failure nor
  // a printout.
  for (PrintOutcome o : {PrintOutcome::SavedAsPdf, PrintOutcome::Cancelled}) {
    ui.setPrintResult(o);
    EXPECT_EQ(PrintReportText(ui, "line\r\n"), o);
    EXPECT_FALSE(printFailed(o));
    EXPECT_FALSE(printFailureUnsaid(o));
  }
  // A failure gets one message: the caller's where nothing was said yet, none where the Ui
  // said why (a PDF that could not be saved).
  const std::pair<PrintOutcome, bool> failures[] = {
      {PrintOutcome::Failed, true}, {PrintOutcome::Unreadable, true}, {PrintOutcome::PdfNotSaved, false}};
  for (const auto& [o, unsaid] : failures) {
    EXPECT_TRUE(printFailed(o));
    EXPECT_EQ(printFailureUnsaid(o), unsaid);
  }
  EXPECT_FALSE(printFailed(PrintOutcome::Printed));
}

}  // namespace
}  // namespace plat
