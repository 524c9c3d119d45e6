#pragma once
// Printing a report: the one route from a report file (or its text) to the printer.
//
//   switch (plat::PrintReportFile(ui, path)) {           // "Courier New" 8, form feeds page
//     case plat::PrintOutcome::Printed:    ui.msg("Report sent to Printer", ...); break;
//     case plat::PrintOutcome::Unreadable: ui.msg("Can't read the report file ...", ...); break;
//     case plat::PrintOutcome::Failed:     ui.msg("The report could not be printed.", ...); break;
//     case plat::PrintOutcome::SavedAsPdf:  // no printer: the Ui said where the PDF went
//     case plat::PrintOutcome::Cancelled: break;
//   }
//   if (plat::printFailed(outcome)) ...                  // Unreadable or Failed
//   plat::PrintReportText(ui, text, {.fontSize = 10});   // a report held in memory
//
// The text is split into lines at CR LF (or a lone LF or CR), set in the font and size of
// the style and sent to Ui::print.  With formFeedPages (the default) a line that begins
// with a form feed ends the page and its text after the feed starts the next one (the
// report writers mostly put a form feed on a line of its own); without it form feeds are
// no page breaks and print as nothing.  No text of a line is lost either way.
// The outcome tells the caller which of its own messages to give: nothing may report the
// report as printed unless the outcome is Printed.
#include <string>

#include "platform/core/ui.h"

namespace plat {

struct ReportPrintStyle {
  std::string fontName = "Courier New";
  double fontSize = 8;
  bool formFeedPages = true;
  std::string documentName;  // PrintReportText: the name a PDF is proposed under
};

// The printout failed (the caller says so); the other outcomes need no failure message.
inline bool printFailed(PrintOutcome o) { return o == PrintOutcome::Unreadable || o == PrintOutcome::Failed; }

// Reads the file and prints it; Unreadable when it cannot be read (nothing is printed).
PrintOutcome PrintReportFile(Ui& ui, const std::string& path, const ReportPrintStyle& style = {});
// Prints a report text; Failed when the printer refused it.
PrintOutcome PrintReportText(Ui& ui, const std::string& text, const ReportPrintStyle& style = {});

}  // namespace plat
