/*
 * Takes a finished report from its temporary file to the viewer, the printer or a disk file. A
 * table row per report kind supplies the file name, captions and messages, so one routine,
 * SendReport, serves all the kinds. The state's ReportDestination steers it: 0 ends the sending, 1
 * is the viewer, 2 the printer and 3 a disk file. A 2 set beforehand, as printfile does, skips the
 * chooser. ReportKind has to be set before the chooser opens, because ChooseDiskFile finds its
 * titles and extension through it.
 */
#include "longrun40/core/report_output.h"

#include <algorithm>
#include <cctype>

#include "longrun40/core/chronic_report.h"
#include "longrun40/core/support.h"
#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/core/report_print.h"
#include "platform/core/textio.h"
#include "platform/core/text.h"

namespace longrun40 {

namespace {

// The number after the chooser caption is the destination in force if the chooser changes nothing:
// 0 drops the listing and commodity reports, 1 sends the chronic report to the viewer.
const ReportKindInfo kKinds[] = {
    {kKindListing, kListingTempFile, "Send Residue File report to:", 0, "Current Residue File",
     "Residue File Report saved as file ", "Residue File Report sent to Printer", "Save residue file report as:",
     ".CH1", "Residue file reports (*.CH1)|*.CH1"},
    {kKindCommodity, kCommodityTempFile, "Send Commodity Contribution Report to:", 0,
     "Last Commodity Contribution Report", "Report saved as file ", "Commodity Contribution Report sent to Printer",
     "Save commodity contribution report as:", ".CC10", "Commodity Contribution reports (*.CC10)|*.CC10"},
    {kKindChronic, kChronicTempFile, "Send Chronic Report to:", 1, "Last Chronic Report", "Report saved as file ",
     "Report sent to Printer", "Save Chronic Analysis report as:", ".CH10", "Chronic Analysis reports (*.CH10)|*.CH10"},
};

void printReport(ChronicState& s, plat::Ui& ui, ReportWindow& w, const ReportKindInfo& k) {
  // The destination is cleared before printing, whatever the outcome; a 2 left behind would make
  // the next SendReport print without asking.
  s.ReportDestination = 0;
  w.SetPrinterNote(true);
  const std::string path = ProgramFile(s, k.tempFile);
  // Form feeds start pages in the commodity report only.
  plat::ReportPrintStyle style;
  style.formFeedPages = k.kind == kKindCommodity;
  const plat::PrintOutcome outcome = plat::PrintReportFile(ui, path, style);
  // The printer's note goes with the printing, whatever became of it.
  w.SetPrinterNote(false);
  switch (outcome) {
    case plat::PrintOutcome::Unreadable:
      ui.msg("The report file " + path + " could not be read.", "Printing", plat::Buttons::OK,
             plat::Icon::Exclamation);
      return;
    case plat::PrintOutcome::Printed:
      ui.msg(k.printedMessage, "Action completed", plat::Buttons::OK, plat::Icon::Information);
      break;
    case plat::PrintOutcome::SavedAsPdf:   // the Ui said where the PDF went
    case plat::PrintOutcome::PdfNotSaved:  // ... or why it could not be saved
    case plat::PrintOutcome::Cancelled:
      break;
    case plat::PrintOutcome::Failed:
      ui.msg("The report could not be printed.", "Printing", plat::Buttons::OK, plat::Icon::Exclamation);
      break;
  }
}

}  // namespace

const ReportKindInfo* FindReportKind(int kind) {
  for (const auto& k : kKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

// The order matters: the destination is chosen first, then the listing is written, then the
// temporary file is shown, printed or copied.
void SendReport(ChronicState& s, plat::Ui& ui, ReportWindow& w, int kind, const std::function<bool()>& writeListing) {
  const ReportKindInfo* k = FindReportKind(kind);
  if (!k) return;
  if (s.ReportDestination != 2) {
    s.ReportDestination = k->presetDestination;
    s.ReportKind = kind;
    w.ShowChooser(k->chooserCaption);
    if (s.ReportDestination == 0) return;
  }
  // Runs after the chooser, so giving up there leaves the previous temporary listing untouched.
  if (writeListing && !writeListing()) return;

  const std::string temp = ProgramFile(s, k->tempFile);
  int dest = s.ReportDestination;
  // For the chronic report an unexpected destination falls back to the viewer; for the other kinds
  // it reaches the default case and nothing is sent.
  if (kind == kKindChronic && dest != 0 && dest != 2 && dest != 3) dest = 1;
  switch (dest) {
    case 3: {
      const std::string target = plat::resolveForCreate(s.DiskFileName);
      if (!plat::copyFile(temp, target)) {
        ui.msg(plat::withWriteFailure("The report could not be saved as file " + s.DiskFileName + "."),
               "Action not completed", plat::Buttons::OK, plat::Icon::Exclamation);
        return;
      }
      // The message gives the name as the user chose it, but the date is read from the resolved
      // target.
      ui.msg(std::string(k->savedMessage) + s.DiskFileName + "\r\nNote that this file is dated " +
                 plat::fileDateText(target),
             "Action completed", plat::Buttons::OK, plat::Icon::Information);
      return;
    }
    case 1:
      w.ShowViewer(temp, k->viewerCaption);
      return;
    case 2:
      printReport(s, ui, w, *k);
      return;
    default:
      return;
  }
}

// Loops until a name is accepted or the user gives up. A false result leaves ReportDestination as
// it was.
bool ChooseDiskFile(ChronicState& s, plat::Ui& ui) {
  const ReportKindInfo* k = FindReportKind(s.ReportKind);
  if (s.ResidueFolder.empty()) ReadChronicSetupFile(s);
  for (;;) {
    plat::FileDialogSpec d;
    d.title = k ? k->saveDialogTitle : "";
    d.filter = k ? k->filter : "";
    d.filterIndex = 1;
    d.initialFolder = s.ResidueFolder;
    // The last name is offered again only if it fits this kind. After saving "a.CH10", a commodity
    // report expects ".CC10", so the name is cleared and the dialog starts without one.
    if (k && plat::endsWithNoCase(s.DiskFileName, k->extension))
      d.fileName = s.DiskFileName;
    else
      s.DiskFileName.clear();
    auto chosen = ui.saveFile(d);
    if (!chosen || chosen->empty()) return false;
    if (plat::fileExists(*chosen)) {
      auto answer = ui.msg("File " + *chosen + " already exists. Write over?", "Warning!", plat::Buttons::YesNoCancel,
                           plat::Icon::Question, 2);
      // No goes back to the dialog for another name, while Cancel abandons the choice.
      if (answer == plat::Answer::No) continue;
      if (answer != plat::Answer::Yes) return false;
    }
    s.DiskFileName = *chosen;
    s.ReportDestination = 3;
    return true;
  }
}

void ShowLastReport(ChronicState& s, plat::Ui& ui, ReportWindow& w, int kind) {
  if (kind == kKindChronic) {
    if (!plat::fileExists(kChronicTempFile, s.ProgramFolder)) {
      ui.msg("There is no 'last' Chronic analysis in the current DREV directory to display.",
             "Show last  Chronic Analysis", plat::Buttons::OK, plat::Icon::Information);
      return;
    }
  } else if (!plat::fileExists(kCommodityTempFile, s.ProgramFolder)) {
    ui.msg("There is no 'last' Commodity Contribution report in the current DREV directory to display.",
           "Show last Chronic Analysis", plat::Buttons::OK, plat::Icon::Information);
    return;
  }
  // SendReport sets ReportKind only on the way through the chooser, so it is set here for the
  // direct printing path too.
  s.ReportKind = kind;
  SendReport(s, ui, w, kind);
}

// ReportKind must survive until the report has been sent, since it selects the route; it is
// cleared last.
void printfile(ChronicState& s, plat::Ui& ui, ReportWindow& w, const std::function<void()>& listAgain) {
  w.UnloadViewer();
  s.ReportDestination = 2;
  if (s.ReportKind == kKindListing) {
    if (listAgain) listAgain();
  } else if (s.ReportKind == kKindChronic || s.ReportKind == kKindCommodity) {
    ShowLastReport(s, ui, w, s.ReportKind);
  }
  s.ReportKind = 0;
}

}  // namespace longrun40
