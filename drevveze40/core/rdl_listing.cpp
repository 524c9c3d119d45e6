/*
 * Prints the model's distribution list by way of a temporary file. When countListRows finds no
 * rows the user gets a message and nothing is written; otherwise the text is built in memory,
 * written to the temporary path, passed to PrintReportFile and the file deleted. The model is only
 * read. The result is true for the outcomes Printed and SavedAsPdf alone.
 */
#include "drevveze40/core/rdl_listing.h"

#include "drevveze40/core/rdl_check.h"
#include "platform/core/paths.h"
#include "platform/core/report_print.h"
#include "platform/core/textio.h"

namespace drevveze40 {

std::string rdlListingText(const ResidueFileModel& m) {
  plat::PrintWriter w;
  w.line("RDL indices and parameters for Monte Carlo Analysis:");
  w.text("Index").tab(7).text("Dist").tab(12).text("Parameter #1").tab(32).text("Param #2").tab(42).text("Param #3");
  w.tab(52).text("Comment").endl();
  w.text("  #  ").tab(7).text("Code").tab(12).endl();
  w.text("-----").tab(7).text("----").tab(12).text("------------").tab(32).text("--------").tab(42).text("--------");
  w.tab(52).text("-------").endl();
  for (int i = 1; i <= kRdlRows; ++i) {
    const int t = m.RdlType[i];
    // The constant has its own test and is shown as code 0 below, whatever its stored value; other
    // types must lie in 1 to kRdlRdfValues.
    if (t != common::kRdlConstant && (t < 1 || t > common::kRdlRdfValues)) continue;
    const auto& p = m.RdlParam[i];
    w.tab(2).text(std::to_string(i)).tab(8).text(t == common::kRdlConstant ? "0" : std::to_string(t)).tab(12);
    if (t == common::kRdlRdfValues) {
      w.text(m.RdlRdfFile[i]);
    } else {
      w.num(p[1]);
      // Type 1 prints parameters 1 and 2, a type from 2 up prints all three, and a type below 1
      // prints parameter 1 alone.
      if (t >= 1) w.tab(32).num(p[2]);
      if (t >= 2) w.tab(42).num(p[3]);
    }
    w.tab(52).text(m.RdlComment[i]).endl();
  }
  w.endl();
  return w.contents();
}

bool printRdlListing(const ResidueFileModel& m, const std::string& tmpPath, plat::Ui& ui) {
  if (countListRows(m) == 0) {
    ui.msg("There are no distributions to print in the current RDL.", "Print RDL", plat::Buttons::OK,
           plat::Icon::Information);
    return false;
  }
  const std::string text = rdlListingText(m);
  if (!plat::writeFileAtomic(tmpPath, text)) {
    ui.msg(plat::withWriteFailure("The listing file " + tmpPath + " could not be written."), "Print RDL",
           plat::Buttons::OK, plat::Icon::Information);
    return false;
  }
  const plat::PrintOutcome printed = plat::PrintReportFile(ui, tmpPath);
  // Deleted before the outcome is looked at, so that each return below is covered.
  plat::deleteFile(tmpPath);
  // Saved as a PDF (no printer; the Ui said where, or why it could not be saved) or the
  // PDF's dialog cancelled.
  if (printed == plat::PrintOutcome::SavedAsPdf || printed == plat::PrintOutcome::Cancelled ||
      printed == plat::PrintOutcome::PdfNotSaved)
    return printed == plat::PrintOutcome::SavedAsPdf;
  if (printed != plat::PrintOutcome::Printed) {
    ui.msg("The residue distribution list could not be printed.", "Print RDL", plat::Buttons::OK,
           plat::Icon::Information);
    return false;
  }
  ui.msg("Distribution sent to printer.", "Progress report:", plat::Buttons::OK, plat::Icon::Information);
  return true;
}

}  // namespace drevveze40
