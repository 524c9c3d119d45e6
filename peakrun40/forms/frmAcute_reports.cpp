// The acute main window: showing, printing and saving the reports.
#include "peakrun40/forms/frmAcute.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/forms/frmPAD.h"
#include "common/forms/frmProgress.h"
#include "common/forms/frmSPD.h"
#include "common/forms/residue_file_frame.h"
#include "peakrun40/core/acute_batch.h"
#include "peakrun40/core/acute_custom.h"
#include "peakrun40/core/acute_listing.h"
#include "peakrun40/core/acute_residue.h"
#include "peakrun40/core/acute_startup.h"
#include "platform/core/text.h"
#include "peakrun40/core/engine.h"
#include "peakrun40/forms/frmBatchEdit.h"
#include "peakrun40/forms/frmCustom.h"
#include "peakrun40/forms/frmReportSpecs.h"
#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"
#include "peakrun40/forms/frmAcute_helpers.h"

namespace peakrun40 {

using namespace acute_window;

// ------------------------------------------------------------------------------ reports

void frmAcute::sendReport(const std::string& chooserCaption, int kind, int preset, const std::string& file,
                          const ReportTexts& texts, const std::function<bool()>& write) {
  // The preset and the kind go into the shared output settings before the chooser opens, since the
  // chooser is handed those settings.
  s_.Output.ReportDestination = preset;
  s_.Output.ReportKind = kind;
  const int destination = common::chooseOutput(
      s_.Output, chooserCaption, [this](common::OutputChoice&) { return AcuteDiskFileStep(s_, ui_); }, this);
  // 0 means that no destination was chosen. The report is written only after this point, so
  // backing out of the chooser costs no work and leaves the previous temporary file alone.
  if (destination == 0) return;
  // An empty write function means that the file is already on disk, as for the last analysis or
  // plot. A write that returns false ends here, so that an old or partial file is not shown as the
  // new report.
  if (write && !write()) return;
  const std::string path = s_.programFile(file);
  // 2 prints, 3 saves a copy, and any other value opens the viewer.
  if (destination == 2) {
    s_.Output.ReportDestination = 0;
    lblPrinterMsg->show();
    // Printing can keep the window busy, so pending events are handled first to let the message
    // appear. The callback given to PrintReportFile hides it again.
    ui_.yield();
    PrintReportFile(path, ui_, texts, [this] { lblPrinterMsg->hide(); });
  } else if (destination == 3) {
    SaveReportCopy(s_, path, ui_, texts);
  } else {
    ui_.showTextFile(path, texts.viewerCaption, false);
  }
}

void frmAcute::cmdPrintResFl_Click() {
  if (s_.AnalysisRunning != 0) return;
  if (s_.ResidueFileOpen == 0) {
    ui_.msg("You need to open a residue file before you print the file.", "Warning", plat::Buttons::OK,
            plat::Icon::Information);
    return;
  }
  sendReport("Send Residue File report to:", 1, 0, "acuteres.tmp",
             {"Residue File Report sent to Printer", "Residue File Report saved as file ", "Current Residue File"}, [this] {
               // The body weight choice is taken from the box here, after the chooser and right
               // before the listing, so the run state matches what the window shows when the file
               // is written.
               s_.DivideByBodyWeight = chkBW->value() == 1 ? 1 : 0;
               // The two MOE boxes are passed as typed text, so the listing does not depend on
               // their leave handlers having run.
               return ListAcuteResidueFile(s_, ui_, s_.programFile("acuteres.tmp"),
                                           {text(txtMOE), text(txtMOE2), commentText()});
             });
}

void frmAcute::cmdBatch_Click() {
  if (s_.AnalysisRunning != 0) return;
  if (s_.BatchLoaded == 0) {
    ui_.msg("You need to open a batch file before you print the file.", "Warning", plat::Buttons::OK,
            plat::Icon::Information);
    return;
  }
  // The listing is made from the batch held in the run state and written to batch.tmp, which
  // sendReport then prints, copies or shows; both must use the same file name.
  sendReport("Send Batch File report to:", 2, 0, "batch.tmp",
             {"Batch File Report sent to Printer", "Batch File Report saved as file ", "Current Batch File"}, [this] {
               return SaveListing(BatchListingText(s_), s_.programFile("batch.tmp"), ui_);
             });
}

void frmAcute::cmdPrintRdfSum_Click() {
  if (s_.AnalysisRunning != 0) return;
  // The count is tested before the open file, so with no RDF files listed this message comes
  // first, even when no residue file is open.
  if (s_.Res.List.RdlCount == 0) {
    ui_.msg("The current residue file has no RDF files to summarize.", "Sorry!", plat::Buttons::OK,
            plat::Icon::Exclamation);
    return;
  }
  if (s_.ResidueFileOpen == 0) {
    ui_.msg("You need to open a residue file before you can summarize the RDF files in a residue file.", "Warning",
            plat::Buttons::OK, plat::Icon::Information);
    return;
  }
  sendReport("Send RDF File report to:", 3, 0, "rdf.tmp",
             {"RDF Report sent to Printer", "RDF Summary Report saved as file ", "RDF Summary"}, [this] {
               // Reading the RDF files is done once: later summaries find RdfsRead set and go
               // straight to the listing. The folder lock lasts only for this block and is
               // released before the listing is saved.
               if (s_.RdfsRead == 0) {
                 // The value file is written in the folder: not while another run uses it.
                 const plat::FolderLockScope lock(s_.runLock, s_.ProgramFolder);
                 if (!plat::RunLockTaken(lock, ui_, peakrun40::kAcuteRunTitle)) return false;
                 // Any result but 0 stops the report. RdfsRead is set only after a successful
                 // read, so the next attempt reads the files again.
                 if (SetUpRdfsWithProgress("") != 0) return false;
                 s_.RdfsRead = 1;
               }
               const bool written = SaveListing(RdfSummaryText(s_), s_.programFile("rdf.tmp"), ui_);
               // From here the summary counts as made, whether or not the listing could be saved.
               // This is the step that lets chkMonteCarlo_Click and chkSaveCEC_Click enable
               // chkCumulative later on.
               s_.RdfSummaryNotCumulative = 0;
               // Monte Carlo may have been ticked before the summary was made, and its handler
               // will not run again by itself, so the box is enabled from here.
               if (s_.CumulativeRdfs == 1 && chkMonteCarlo->value() == 1) chkCumulative->setEnabled(true);
               return written;
             });
}

// LastReportFile must be set before this is called, and the file must exist: no write step is
// passed, so sendReport takes what is on disk. The acute and the DWLOC analysis both come through
// here.
void frmAcute::showreport() {
  sendReport("Send Acute Analysis Report to:", 4, 0, s_.LastReportFile,
             {"Report sent to Printer", "Report saved as file ", "Last Acute Analysis"}, nullptr);
}

void frmAcute::cmdPrintAnalysis_Click() {
  if (s_.AnalysisRunning != 0) return;
  // The report is whatever the last run left in the program folder, so it can be shown in a new
  // session too, without a residue file being open.
  if (!plat::fileExists("acute.tmp", s_.ProgramFolder)) {
    ui_.msg("There is no Acute analysis in the current directory to display.", "Show last Acute Analysis");
    return;
  }
  // Set before showreport, which reads the name from the run state.
  s_.LastReportFile = "acute.tmp";
  showreport();
}

void frmAcute::cmdDWLOC_Click() {
  if (s_.AnalysisRunning != 0) return;
  if (!plat::fileExists("dwloc.tmp", s_.ProgramFolder)) {
    ui_.msg("There is no DWLOC analysis in the current directory to display.", "Show last DWLOC Analysis");
    return;
  }
  s_.LastReportFile = "dwloc.tmp";
  showreport();
}

void frmAcute::cmdPlotFile_Click() {
  if (s_.AnalysisRunning != 0) return;
  if (!plat::fileExists("plot.tmp", s_.ProgramFolder)) {
    ui_.msg("There is no last plot file in the current directory to display.", "Show Last Plot File");
    return;
  }
  // The plot files use kind 6 and preset 1, where the analysis reports pass kind 4 and preset 0;
  // the DWLOC plot below uses the same pair with its own file.
  sendReport("Send Plot file to:", 6, 1, "plot.tmp",
             {"Plot file sent to Printer", "Plot file saved as file ", "Last Plot File"}, nullptr);
}

void frmAcute::cmdDWLOCPlot_Click() {
  if (s_.AnalysisRunning != 0) return;
  if (!plat::fileExists("DWPlot.tmp", s_.ProgramFolder)) {
    ui_.msg("There is no last DWLOC plot file in the current directory to display.", "Show Last DWLOC Plot File");
    return;
  }
  sendReport("Send DWLOC Plot file to:", 6, 1, "DWPlot.tmp",
             {"DWLOC Plot file sent to Printer", "DWLOC Plot file saved as file ", "Last DWLOC Plot File"}, nullptr);
}

void frmAcute::cmdCECReport_Click() {
  if (s_.AnalysisRunning != 0) return;
  if (!plat::fileExists("cec4.tmp", s_.ProgramFolder)) {
    ui_.msg("There is no CEC file in the current directory to display.", "Show Last CEC File");
    return;
  }
  // The CEC file has a kind of its own, 7, but shares preset 1 with the plot files. It too is sent
  // as the last run left it.
  sendReport("Send CEC file to:", 7, 1, "cec4.tmp", {"CEC report sent to Printer", "Report saved as file ", "Last CEC file"},
             nullptr);
}

}  // namespace peakrun40
