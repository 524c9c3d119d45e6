/*
 * Brings a run's results to the user and tells what became of them. Each copy or save returns a
 * flag, and the caller gathers these flags in SavedOutputs, from which SavedFilesSummary builds
 * its text. ShowRunCompletion comes last, because it trusts those flags. Output is first written
 * to a temporary file and then copied, so a failed copy still leaves the result on disk.
 */
#include "tolv10/core/driver/run_finish.h"

#include "platform/core/paths.h"
#include "platform/core/report_print.h"
#include "platform/core/textio.h"

namespace tolv10 {

namespace {

void Tell(plat::Ui& ui, const std::string& text) {
  ui.msg(text, kRunMessageTitle, plat::Buttons::OK, plat::Icon::Exclamation);
}

}  // namespace

bool CopyRunOutput(const std::string& what, const std::string& temporaryFile, const std::string& target,
                   plat::Ui& ui) {
  if (plat::copyFile(temporaryFile, target)) return true;
  Tell(ui, plat::withWriteFailure("The " + what + " could not be saved as " + target + ". It is kept in " +
                                  temporaryFile + "."));
  return false;
}

// Printing returns false whether or not it worked, so ShowRunCompletion then opens the report in
// the viewer as well.
bool SendExposureReport(const std::string& destination, const std::string& reportTemp, const std::string& reportFile,
                        plat::Ui& ui) {
  if (destination == "D") return CopyRunOutput("Exposure Report", reportTemp, reportFile, ui);
  if (destination == "P" && plat::printFailureUnsaid(plat::PrintReportFile(ui, reportTemp)))
    Tell(ui, "The exposure report could not be printed. It is kept in " + reportTemp + ".");
  return false;
}

bool SavePlotWorkFile(const plat::PrintWriter& plot, const std::string& path, plat::Ui& ui) {
  if (plot.saveTo(path)) return true;
  // The plot of an earlier run goes, so that Show Last Plot never takes it for this one's
  // (the reason of the failed write stays).
  plat::deleteFile(path);
  Tell(ui, plat::withWriteFailure("The plot file could not be written to " + path + "."));
  return false;
}

bool WriteMaxFileHandOver(const std::string& folder, const std::string& maxFilePath) {
  plat::PrintWriter out;
  out.line(maxFilePath);
  const std::string path = plat::withSeparator(folder) + "TranMax.tmp";
  if (out.saveTo(path)) return true;
  // The hand-over of an earlier run goes: the maximum-exposure program would take its file
  // for this run's (the reason of the failed write stays).
  plat::deleteFile(path);
  return false;
}

// A plot or max file is named only when its path is set and its flag is true; the CEC line depends
// on its flag alone. An empty result tells ShowRunCompletion to leave the summary message out.
std::string SavedFilesSummary(const SavedOutputs& s) {
  std::string text;
  if (s.cecReportWritten) text = "CEC File saved as " + s.cecFile;
  if (!s.plotFile.empty() && s.plotSaved)
    text += std::string("\r\n") + (s.csvSummary ? "CSV Summary File saved as " : "Plot File saved as ") + s.plotFile;
  if (!s.maxFile.empty() && s.maxFileSaved) text += "\r\nMax File saved as " + s.maxFile;
  return text;
}

std::string CompletionText(const std::string& reportFile, bool reportCopied) {
  std::string text = "Analysis Completed. Click on 'Show Last Analysis' to view results.";
  if (!reportFile.empty() && reportCopied) text += "  Exposure Report saved as " + reportFile + ".";
  return text;
}

void ShowRunCompletion(const SavedOutputs& saved, const std::string& reportFile, bool reportCopied,
                       const std::string& folder, plat::Ui& ui) {
  const std::string summary = SavedFilesSummary(saved);
  // The hand-over is written only for a max file that was saved. If it fails, the user hears of it
  // before the summary, which still names the max file because that copy exists.
  if (!saved.maxFile.empty() && saved.maxFileSaved && !WriteMaxFileHandOver(folder, saved.maxFile))
    Tell(ui, plat::withWriteFailure("TranMax.tmp could not be written: the maximum-exposure program will not find " +
                                    saved.maxFile + "."));
  if (!summary.empty()) ui.msg(summary, kSummaryTitle, plat::Buttons::OK, plat::Icon::Information);
  if (reportCopied) {
    ui.msg(CompletionText(reportFile, reportCopied), kCompletionTitle, plat::Buttons::OK, plat::Icon::Information);
    return;
  }
  // Without a copied report the temporary one is shown, so folder must be the one in which the
  // report was created.
  plat::TextView view;
  view.caption = kLastReportCaption;
  ui.showTextFile(plat::withSeparator(folder) + kExposureReportTemp, view);
}

}  // namespace tolv10
