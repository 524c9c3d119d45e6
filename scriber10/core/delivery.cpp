/*
 * Takes a finished report to its destination. The text is saved under the report name in every
 * case, after a check of the folder; then it is printed, announced as saved, or opened in the
 * viewer from that saved file. Each failure shows its message and gives false, and the saved file
 * stays if printing fails afterwards.
 */
#include "scriber10/core/delivery.h"

#include <cerrno>

#include "platform/core/paths.h"
#include "platform/core/report_print.h"
#include "platform/core/textio.h"

namespace scriber10 {

using plat::Buttons;
using plat::Icon;

bool reportFileUsable(const ScriberState& s, plat::Ui& ui) {
  const std::string path = plat::resolveForCreate(s.ReportFileName);
  const std::string folder = plat::folderPart(path);
  // A name without a folder part passes without a check.
  if (folder.empty() || plat::folderExists(folder)) return true;
  // No write has been tried yet, so the reason is set by hand for withWriteFailure to add to the
  // message.
  plat::setWriteFailure(ENOENT, path);
  ui.msg(plat::withWriteFailure("Could not open file " + s.ReportFileName), "Scriber", Buttons::OK, Icon::Critical);
  return false;
}

bool deliverReport(const ScriberState& s, const plat::PrintWriter& report, const std::string& caption, plat::Ui& ui) {
  const std::string& name = s.ReportFileName;
  if (!reportFileUsable(s, ui)) return false;
  if (!report.saveTo(plat::resolveForCreate(name))) {
    ui.msg(plat::withWriteFailure("Error trying to write to file " + name), "Scriber", Buttons::OK, Icon::Critical);
    return false;
  }
  if (s.ReportDestination == kToPrinter) {
    plat::ReportPrintStyle style;
    style.fontName = "Courier";
    style.fontSize = 10;
    style.formFeedPages = false;
    style.documentName = name;
    // The leading line break goes to the printer only; the saved file does not have it.
    const plat::PrintOutcome printed = plat::PrintReportText(ui, "\r\n" + report.contents(), style);
    if (plat::printFailed(printed)) {
      // A PDF that could not be saved has had its message.
      if (plat::printFailureUnsaid(printed))
        ui.msg("The report could not be printed.", "Scriber", Buttons::OK, Icon::Critical);
      return false;
    }
    // Saved as a PDF (no printer; the Ui said where) or the PDF's dialog cancelled.
    if (printed != plat::PrintOutcome::Printed) return printed == plat::PrintOutcome::SavedAsPdf;
    ui.msg("Report sent to printer.", "Report generation completed.", Buttons::OK, Icon::Information);
  } else if (s.ReportDestination == kToDiskFile) {
    ui.msg("Report saved as " + name, "Report generation completed.", Buttons::OK, Icon::Information);
  } else {
    // Shows the file under the name it is found by, or the name as given if that search finds
    // nothing.
    ui.showTextFile(plat::resolveExisting(name).value_or(name), caption, false);
  }
  return true;
}

}  // namespace scriber10
