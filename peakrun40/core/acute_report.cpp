/*
 * Takes a finished report file to the destination the user picked, a disk file or the printer. For
 * the disk, AcuteDiskFileStep settles a name in s.Output.DiskFileName and SaveReportCopy copies
 * the report to that name, so the step has to succeed first. Printing needs no such step and takes
 * its path from the caller. Both senders return true only after a box has told the user that the
 * action completed.
 */
#include "peakrun40/core/acute_report.h"

#include <algorithm>

#include "peakrun40/core/acute_startup.h"
#include "platform/core/text.h"
#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/core/report_print.h"
#include "platform/core/textio.h"

namespace peakrun40 {

DiskFileDialog DiskFileDialogOf(int reportKind, int dwlocMode) {
  switch (reportKind) {
    case 1: return {"Save residue file report as:", "Residue file reports (*.AC1)|*.AC1", "AC1"};
    case 2: return {"Save batch file report as:", "Batch file reports (*.AC2)|*.AC2", "AC2"};
    case 3: return {"Save RDF file report as:", "RDF reports (*.AC3)|*.AC3", "AC3"};
    case 4: return {"Save Acute Analysis report as:", "Acute analysis reports (*.AC108)|*.AC10", "AC10"};
    case 6:
      if (dwlocMode == 1) return {"Save Plot file report as:", "Plot file reports (*.DWP)|*.DWP", "DWP"};
      return {"Save Plot file report as:", "Plot file reports (*.PLT)|*.PLT", "PLT"};
    case 7: return {"Save CEC report as:", "CEC reports (*.CEC)|*.CEC", "CEC"};
    // A kind without a case gets empty texts. The empty extension makes AcuteDiskFileStep offer
    // the last name whatever its ending and leave DiskFileName as it was.
    default: return {};
  }
}

bool AcuteDiskFileStep(AcuteRunState& s, plat::Ui& ui) {
  const DiskFileDialog d = DiskFileDialogOf(s.Output.ReportKind, s.DwlocMode);
  if (s.WorkingFolder.empty() && !LocateDietarySetupFile(s, ui)) return false;
  for (;;) {
    std::string offered = s.Output.DiskFileName;
    // A name kept from another kind of report is dropped: for kind 1, RUN.AC3 does not end in AC1,
    // so nothing is offered. The cleared name is stored before the dialog opens, so cancelling
    // does not bring the old one back.
    if (!d.extension.empty() && !plat::endsWithNoCase(offered, d.extension)) offered.clear();
    if (!d.extension.empty()) s.Output.DiskFileName = offered;
    plat::FileDialogSpec spec{d.title, d.filter, 1, s.WorkingFolder, offered};
    const auto chosen = ui.saveFile(spec);
    if (!chosen || chosen->empty()) return false;
    if (plat::fileExists(*chosen)) {
      const plat::Answer a = ui.msg("File " + *chosen + " already exists. Write over?", "Warning!",
                                    plat::Buttons::YesNoCancel, plat::Icon::Question, 2);
      if (a == plat::Answer::Cancel) return false;
      // DiskFileName has not taken the declined name yet, so the dialog reopens with the earlier
      // offer.
      if (a == plat::Answer::No) continue;
    }
    s.Output.DiskFileName = *chosen;
    return true;
  }
}

bool PrintReportFile(const std::string& path, plat::Ui& ui, const ReportTexts& texts,
                     const std::function<void()>& printingEnded) {
  const plat::PrintOutcome outcome = plat::PrintReportFile(ui, path);
  if (printingEnded) printingEnded();
  switch (outcome) {
    case plat::PrintOutcome::Unreadable:
      ui.msg("Can't read the report file " + path + ".", "Printer", plat::Buttons::OK, plat::Icon::Exclamation);
      return false;
    case plat::PrintOutcome::Failed:
      ui.msg("The report could not be printed.", "Printer", plat::Buttons::OK, plat::Icon::Exclamation);
      return false;
    case plat::PrintOutcome::SavedAsPdf:   // the Ui said where the PDF went
    case plat::PrintOutcome::PdfNotSaved:  // ... or why it could not be saved
    case plat::PrintOutcome::Cancelled:
      return false;
    case plat::PrintOutcome::Printed: break;
  }
  ui.msg(texts.printerBox, "Action completed", plat::Buttons::OK, plat::Icon::Information);
  return true;
}

bool SaveReportCopy(const AcuteRunState& s, const std::string& path, plat::Ui& ui, const ReportTexts& texts) {
  const std::string& target = s.Output.DiskFileName;
  if (!plat::copyFile(path, target)) {
    ui.msg(plat::withWriteFailure("The report could not be saved as file " + target + "."), "Warning",
           plat::Buttons::OK, plat::Icon::Information);
    return false;
  }
  // The date is read from the copy, not from the source report, so this must come after the
  // copying.
  ui.msg(texts.diskBox + target + "\r\nNote that this file is dated " + plat::fileDateText(target), "Action completed",
         plat::Buttons::OK, plat::Icon::Information);
  return true;
}

}  // namespace peakrun40
