/*
 * Shows, prints or copies the temporary reports in the program folder, and makes and shows a
 * listing of an AGM file. A table row per button supplies the file name and texts, so one click
 * handler serves all six buttons. The handler checks the file, lets the chooser fill the shared
 * OutputChoice in the program state, then acts on the destination number: 1 for the screen, 2 for
 * the printer, 3 for a disk copy. A disk name has to pass the name check first, because the copy
 * uses DiskFileName as its target path just as it stands.
 */
#include "tolv10/core/runsetup/show_last.h"

#include <array>

#include "platform/core/paths.h"
#include "platform/core/report_print.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "tolv10/core/agm/agm_file.h"

namespace tolv10 {

using plat::Answer;
using plat::Buttons;
using plat::Icon;

namespace {

// Shared by the analysis and CEC report rows; the other rows have their own wording.
constexpr const char* kNoFile = "No file available to show.";

// Rows stand in the order of the ShowLast enumerators, because the enumerator's value is the
// index: ShowLast::RdfSummary is 2 and selects RDFSum.tmp. Adding or moving a kind means changing
// both places together. The CEC records row leaves its short-file texts empty since its false flag
// keeps them from being shown.
const std::array<ShowLastKind, 6> kKinds = {{
    {"cmdreport", "tolvrept.tmp", true, ".TXT", "Last Tolvane Exposure Analysis generated", "Sorry", kNoFile,
     "Last Tolvane Analysis", "The last Tolvane analysis was not completed. There is no report.", Icon::None,
     "Send last Tolvane analysis to:",
     "Enter Tolvane report filename (*.TXT); then press Enter or double click to continue.",
     "Tolvane Report sent to Printer", "Tolvane Report saved as file ", "Tolvane Report"},
    {"cmdLastPlot", "PlotFile.tmp", true, ".PLT", "Last plot file generated", "Sorry",
     "No plot file available to show.", "Display Last Plot File",
     "The last Tolvane analysis was not completed. There is no Plot File to display.", Icon::None,
     "Send last Plot File to:", "Enter Plot File filename (*.PLT); then press Enter or double click to continue.",
     "Plot File sent to Printer", "Plot File saved as file ", "Plot File"},
    {"cmdRDFsum", "RDFSum.tmp", true, ".RFS", "Last RDF summary file generated", "Sorry",
     "No RDF summary file available to show.", "Last RDF Summary",
     "The last RDF summary was not completed. There is no report to display.", Icon::None,
     "Send last RDF Summary File to:",
     "Enter RDF Summary filename (*.RFS); then press Enter or double click to continue.",
     "RDF Summary File sent to Printer", "RDF Summary File saved as file ", "RDF Summary File"},
    {"cmdShowCEC", "CECRept.tmp", true, ".TXT", "Last CEC Report generated", "Last CEC Report", kNoFile,
     "Display Last CEC Report", "The last CEC analysis was not completed. There is no CEC report to display.",
     Icon::None, "Send last CEC report to:",
     "Enter CEC report filename (*.TXT); then press Enter or double click to continue.", "CEC Report sent to Printer",
     "CEC Report saved as file ", "CEC Report"},
    {"cmdShowCECRecs", "PIDRec2.tmp", false, ".CRC", "Last CEC Records File generated", "Sorry",
     "No CEC records file available to show.", "", "", Icon::None, "Send last CEC Records File to:",
     "Enter CEC Records filename (*.CRC); then press Enter or double click to continue.",
     "CEC Records File sent to Printer", "CEC Records File saved as file ", "CEC Records File"},
    {"cmdLastMax", "Zenithcalc.tmp", true, ".TXT", "Last Zenithcalc Report", "Last Zenithcalc Report",
     "No last Zenithcalc report is available to display.", "Last Zenithcalc Report",
     "The last Zenithcalc report was not completed. There is no report to display.", Icon::Information,
     "Send last Zenithcalc report to:",
     "Enter Last Zenithcalc report filename (*.TXT); then press Enter or double click to continue.",
     "Last Zenithcalc Report sent to Printer", "Last Zenithcalc Report saved as file ", "Last Zenithcalc Report"},
}};

}  // namespace

// The index is not range checked, so button must be one of the six enumerators. The reference
// points into a constant table and stays valid for the whole run.
const ShowLastKind& ShowLastKindOf(ShowLast button) { return kKinds[static_cast<std::size_t>(button)]; }

bool ShowLastFileReady(const ShowLastKind& kind, const std::string& programFolder, plat::Ui& ui) {
  // A negative length stands for a missing file, so an existing file of 0 bytes passes this test
  // and is left to the length rule below.
  const long long length = plat::fileLength(kind.file, programFolder);
  if (length < 0) {
    ui.msg(kind.missingText, kind.missingTitle, Buttons::OK, kind.refusalIcon);
    return false;
  }
  // With the limit at 100, a file of 99 bytes is refused and one of exactly 100 is accepted.
  if (kind.needsCompleteReport && length < kCompletedReportBytes) {
    ui.msg(kind.shortText, kind.shortTitle, Buttons::OK, kind.refusalIcon);
    return false;
  }
  return true;
}

// The cut is at the first point, not the last, so "week1.old.TXT" with ".PLT" becomes "week1.PLT".
// A name without a point needs no extension here, since the disk-name check appends it later.
std::string ProposedReportName(const std::string& lastName, const std::string& extension) {
  if (!plat::hasExtension(lastName)) return lastName;
  return plat::withExtension(lastName, extension, plat::ExtensionPoint::First);
}

std::string BareReportName(const std::string& name) { return plat::filePart(name); }

// The tests run from the typed text to the disk: empty, folder, extension, then overwrite.
// DiskFileName is rewritten along the way, so its content after a false result depends on which
// test stopped the name.
bool CheckReportDiskName(common::OutputChoice& choice, const std::string& typed, std::string& workingFolder,
                         const std::string& productName, plat::Ui& ui, const std::string& extension) {
  if (plat::trim(typed).empty()) return false;
  // Stored before the remaining tests so that a name refused for its extension is still there to
  // be corrected.
  choice.DiskFileName = typed;
  if (plat::hasFolder(typed)) {
    ui.msg("Do not include path with filename. This file will be saved to path " + workingFolder,
           kFilenameErrorTitle, Buttons::OK, Icon::Information);
    choice.DiskFileName = BareReportName(typed);
    return false;
  }
  std::string name = typed;
  if (plat::hasExtension(name)) {
    // Letter case is ignored, so "run1.txt" passes for ".TXT" and keeps its spelling. The
    // comparison starts at the first point, so "run1.old.TXT" is refused.
    if (!plat::equalsNoCase(plat::extensionOf(name, plat::ExtensionPoint::First), extension)) {
      ui.msg(productName + " Exposure Analysis file names can only have extension " + extension, "Warning",
             Buttons::OK, Icon::Information);
      return false;
    }
  } else {
    name += extension;
  }
  // The folder is passed by reference: the current folder chosen here also stays with the caller
  // for later names.
  if (workingFolder.empty()) workingFolder = plat::withSeparator(plat::currentFolder());
  const std::string full = plat::withSeparator(workingFolder) + name;
  // Set before the overwrite question, so a Yes needs nothing more, while a No has to clear it
  // again.
  choice.DiskFileName = full;
  if (plat::fileExists(full) && ui.msg("File " + full + " already exists. Write over?", "Warning", Buttons::YesNo,
                                       Icon::Question) == Answer::No) {
    choice.DiskFileName.clear();
    return false;
  }
  return true;
}

bool ReportDiskFileStep(common::OutputChoice& choice, const std::string& caption, const std::string& prompt,
                        std::string& workingFolder, const std::string& productName, plat::Ui& ui,
                        const std::string& extension) {
  plat::InputSpec spec;
  spec.prompt = prompt;
  spec.title = caption;
  spec.defaultText = choice.DiskFileName;
  spec.path = true;
  // A separate flag tells a cancelled box from one confirmed with no text; only the latter goes on
  // to the name check.
  bool cancelled = false;
  const std::string typed = ui.input(spec, &cancelled);
  if (cancelled) return false;
  return CheckReportDiskName(choice, typed, workingFolder, productName, ui, extension);
}

bool PrintReportAndConfirm(const std::string& path, const std::string& what, const std::string& confirmText,
                           const std::string& title, const std::string& reportFont, PrinterLabel* label,
                           plat::Ui& ui) {
  // The yield gives the form a chance to paint the label before the print call occupies the
  // thread.
  if (label) {
    label->setPrinterMessageVisible(true);
    ui.yield();
  }
  plat::ReportPrintStyle style;
  style.fontName = reportFont;
  style.fontSize = 8;
  const plat::PrintOutcome outcome = plat::PrintReportFile(ui, path, style);
  // The printer's note goes with the printing, whatever became of it.
  if (label) label->setPrinterMessageVisible(false);
  // Three ways out: printed gives the confirmation, a failure not yet reported gives the message
  // with the kept file's path, and any other outcome adds no second message. Only the first
  // returns true.
  if (outcome == plat::PrintOutcome::Printed)
    ui.msg(confirmText, title, Buttons::OK, Icon::Information);
  else if (plat::printFailureUnsaid(outcome))
    ui.msg("The " + what + " could not be printed. It is kept in " + path + ".", title, Buttons::OK,
           Icon::Exclamation);
  return outcome == plat::PrintOutcome::Printed;
}

bool CopyReportAndConfirm(const std::string& path, const std::string& target, const std::string& what,
                          const std::string& savedText, plat::Ui& ui) {
  if (!plat::copyFile(path, target)) {
    ui.msg(plat::withWriteFailure("The " + what + " could not be saved as " + target + ". It is kept in " + path + "."),
           "Tolvane", Buttons::OK, Icon::Exclamation);
    return false;
  }
  ui.msg(savedText + target, "Action completed", Buttons::OK, Icon::Information);
  return true;
}

void ShowLastReport(ShowLast button, TolvState& s, ShowLastServices& svc, plat::Ui& ui) {
  const ShowLastKind& kind = ShowLastKindOf(button);
  if (!ShowLastFileReady(kind, s.g_ProgramFolder, ui)) return;
  common::OutputChoice& choice = s.Output;
  // Cleared because the choice is shared and still holds the previous destination. If the chooser
  // sets none, the 0 falls through to the default case and nothing is done.
  choice.ReportDestination = 0;
  choice.DiskFileName = ProposedReportName(choice.DiskFileName, kind.extension);
  svc.chooseOutput(choice, kind.chooserCaption, kind.chooserPrompt, kind.extension);
  const std::string path = plat::withSeparator(s.g_ProgramFolder) + kind.file;
  switch (choice.ReportDestination) {
    case 1:
      svc.screendisplay(path, kind.viewerCaption);
      break;
    case 2:
      PrintReportAndConfirm(path, kind.what, kind.printedText, "Tolvane", s.g_ReportFont, &svc, ui);
      break;
    case 3:
      CopyReportAndConfirm(path, choice.DiskFileName, kind.what, kind.savedText, ui);
      // The path is stripped only after the copy, which needs it in full, and also when the copy
      // failed. Otherwise the next proposal would carry a folder, which the disk-name check
      // refuses.
      choice.DiskFileName = BareReportName(choice.DiskFileName);
      break;
    default:
      break;
  }
}

void ShowAgmFileListing(const std::string& agmBox, TolvState& s, ShowLastServices& svc, plat::Ui& ui) {
  // Stored before the existence test, so an empty or unknown name also replaces the run's AGM
  // file. The reference below reads this stored, trimmed name.
  s.run.g_AgmFile = plat::trim(agmBox);
  const std::string& agm = s.run.g_AgmFile;
  if (agm.empty() || !plat::fileExists(agm)) return;
  common::OutputChoice& choice = s.Output;
  choice.ReportDestination = 0;
  svc.chooseOutput(choice, kAgmListingChooserCaption, "", "");
  const int destination = choice.ReportDestination;
  // Leaving here for anything but screen or printer comes before the listing is written, so a
  // cancelled chooser leaves an earlier listing file untouched.
  if (destination != 1 && destination != 2) return;
  const std::string listing = plat::withSeparator(s.g_ProgramFolder) + kAgmListingFileName;
  // The listing is made anew on each request, and the two failures are told apart: an unreadable
  // AGM file is named alone, a failed write also names the listing's path.
  if (const AgmListing written = WriteAgmListing(agm, listing); written != AgmListing::Written) {
    ui.msg(written == AgmListing::AgmUnreadable
               ? "The AGM file " + agm + " cannot be read."
               : plat::withWriteFailure("The listing of the AGM file " + agm + " cannot be written to " + listing +
                                        "."),
           "Tolvane", Buttons::OK, Icon::Exclamation);
    return;
  }
  if (destination == 1) {
    svc.screendisplay(listing, kAgmListingViewerCaption);
    return;
  }
  PrintReportAndConfirm(listing, "AGM file listing", kAgmListingPrinted, "Tolvane", s.g_ReportFont, &svc, ui);
}

}  // namespace tolv10
