/*
 * Turns a report into a PrintJob and returns the outcome of Ui::print unchanged; the file route
 * adds reading and a document name, then joins the text route.
 */
#include "platform/core/report_print.h"

#include "platform/core/paths.h"
#include "platform/core/textio.h"

namespace plat {

PrintOutcome PrintReportText(Ui& ui, const std::string& text, const ReportPrintStyle& style) {
  PrintJob job;
  job.fontName = style.fontName;
  job.fontSize = style.fontSize;
  job.formFeedStartsPage = style.formFeedPages;
  job.documentName = style.documentName;
  job.lines = splitLines(text);
  return ui.print(job);
}

PrintOutcome PrintReportFile(Ui& ui, const std::string& path, const ReportPrintStyle& style) {
  std::string text;
  if (!readTextFile(path, text)) return PrintOutcome::Unreadable;
  // The caller's style is const, so a copy takes the file's name, and only where no documentName
  // was given.
  ReportPrintStyle named = style;
  if (named.documentName.empty()) named.documentName = filePart(path);
  return PrintReportText(ui, text, named);
}

}  // namespace plat
