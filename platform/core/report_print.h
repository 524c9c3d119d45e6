#pragma once
// Printing a report: the one route from a report file (or its text) to the printer.
//
//   switch (plat::PrintReportFile(ui, path)) {           // "Courier New" 8, form feeds page
//     case plat::PrintOutcome::Printed:    ui.msg("Report sent to Printer", ...); break;
//     case plat::PrintOutcome::Unreadable: ui.msg("Can't read the report file ...", ...); break;
//     case plat::PrintOutcome::Failed:     ui.msg("The report could not be printed.", ...); break;
//     case plat::PrintOutcome::SavedAsPdf:   // no printer: the Ui said where the PDF went
//     case plat::PrintOutcome::PdfNotSaved:  // ... or why it could not be saved
//     case plat::PrintOutcome::Cancelled: break;
//   }
//   if (plat::printFailureUnsaid(outcome)) ...           // Unreadable or Failed: say so
//   plat::PrintReportText(ui, text, {.fontSize = 10});   // a report held in memory
//
// The text is split into lines at CR LF (or a lone LF or CR), set in the font and size of
// the style and sent to Ui::print.  With formFeedPages (the default) a line that begins
// with a form feed ends the page and its text after the feed starts the next one (the
// report writers mostly put a form feed on a line of its own); without it form feeds are
// no page breaks and print as nothing.  No text of a line is lost either way.
// The outcome tells the caller which of its own messages to give: nothing may report the
// report as printed unless the outcome is Printed, and a failure gets one message: the
// caller's where nothing was said yet (printFailureUnsaid), none more where the Ui has
// said why (a PDF that could not be saved).  A status line or progress text that the
// caller set for the printout is cleared whatever the outcome.
#include <string>

#include "platform/core/ui.h"

namespace plat {

struct ReportPrintStyle {
  std::string fontName = "Courier New";
  double fontSize = 8;
  bool formFeedPages = true;
  std::string documentName;  // PrintReportText: the name a PDF is proposed under
};

// The printout failed.
inline bool printFailed(PrintOutcome o) {
  return o == PrintOutcome::Unreadable || o == PrintOutcome::Failed || o == PrintOutcome::PdfNotSaved;
}
// The printout failed and nobody has said so yet: the caller gives its message.  (A PDF
// that could not be saved has had the Ui's message with the reason.)
inline bool printFailureUnsaid(PrintOutcome o) { return o == PrintOutcome::Unreadable || o == PrintOutcome::Failed; }

// Reads the file and prints it; Unreadable when it cannot be read (nothing is printed).
PrintOutcome PrintReportFile(Ui& ui, const std::string& path, const ReportPrintStyle& style = {});
// Prints a report text; Failed when the printer refused it.
PrintOutcome PrintReportText(Ui& ui, const std::string& text, const ReportPrintStyle& style = {});

}  // namespace plat
