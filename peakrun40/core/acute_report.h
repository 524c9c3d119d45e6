#pragma once
// Report destinations of the acute program: the output chooser's Disk File step (its
// dialog texts by report kind), sending a report file to the printer (a line beginning
// with a form feed starts a page) and copying it to the chosen disk file.
#include <functional>
#include <string>

#include "peakrun40/core/acute_run_state.h"
#include "platform/core/ui.h"

namespace peakrun40 {

// Report kinds: 1 residue listing, 2 batch listing, 3 RDF summary, 4 acute (or DWLOC)
// report, 6 plot file, 7 CEC report.
struct DiskFileDialog {
  std::string title;
  std::string filter;
  std::string extension;  // a name must end in it to be offered again ("" = none)
};
DiskFileDialog DiskFileDialogOf(int reportKind, int dwlocMode);

// frmSPD's Disk File: asks for the file (offering DiskFileName again when its extension
// fits, asking before writing over a file).  True when a name was chosen (DiskFileName
// set); false leaves the chooser open.
bool AcuteDiskFileStep(AcuteRunState& s, plat::Ui& ui);

// The texts of one report's destinations.
struct ReportTexts {
  std::string printerBox;     // "Residue File Report sent to Printer"
  std::string diskBox;        // "Residue File Report saved as file "
  std::string viewerCaption;  // "Current Residue File"
};

// Prints the file in Courier New 8; shows the printer box when it went to the printer, or
// one message when it failed and nothing has said so yet (a PDF that could not be saved has
// had the Ui's message).  printingEnded (when given) runs once the printing is over,
// whatever became of it, before any message: the window's printer note goes.
bool PrintReportFile(const std::string& path, plat::Ui& ui, const ReportTexts& texts,
                     const std::function<void()>& printingEnded = nullptr);
// Copies the file to DiskFileName and shows the disk box with the copy's date, or a
// message when it cannot be copied.
bool SaveReportCopy(const AcuteRunState& s, const std::string& path, plat::Ui& ui, const ReportTexts& texts);

}  // namespace peakrun40
