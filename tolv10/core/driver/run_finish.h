#pragma once
// The end of a run, the parts that are decided by what was written: sending the exposure
// report to its destination, copying outputs to the user's files, handing the max file to
// the outside maximum-exposure program (TranMax.tmp), and what the user is told.  Every
// copy and printout is checked: a failure says so and names the temporary file that still
// holds the output, and the summary names only the files that were saved.
#include <string>

#include "platform/core/textio.h"
#include "platform/core/ui.h"

namespace tolv10 {

inline constexpr const char* kExposureReportTemp = "tolvrept.tmp";
inline constexpr const char* kRunMessageTitle = "Tolvane Analysis";
inline constexpr const char* kSummaryTitle = "Tolvane Analysis Completed";
inline constexpr const char* kCompletionTitle = "Tolvane-VEZE";
inline constexpr const char* kLastReportCaption = "Last exposure report generated";

// Copies temporaryFile to target; false after a message naming both (what: "Exposure
// Report", "Plot File", "Max File").
bool CopyRunOutput(const std::string& what, const std::string& temporaryFile, const std::string& target,
                   plat::Ui& ui);

// The report to its destination ("D" a copy to reportFile, "P" the printer, "S" nothing
// here).  Returns ReportCopied: true only when the copy to disk succeeded.
bool SendExposureReport(const std::string& destination, const std::string& reportTemp, const std::string& reportFile,
                        plat::Ui& ui);

// The run's plot file PlotFile.tmp at path (Show Last Plot reads it).  False after a
// message with the reason when it cannot be written; the plot of an earlier run is then
// removed.
bool SavePlotWorkFile(const plat::PrintWriter& plot, const std::string& path, plat::Ui& ui);

// TranMax.tmp in folder: one line, the max file's path.  False when it cannot be written (an
// earlier TranMax.tmp is then removed).
bool WriteMaxFileHandOver(const std::string& folder, const std::string& maxFilePath);

// What the finish saved.
struct SavedOutputs {
  bool cecReportWritten = false;   // the CEC report was written and copied
  std::string cecFile;             // its path
  std::string plotFile;            // the plot or CSV summary path ("" when none was asked for)
  bool plotSaved = false;          // it was written or copied
  bool csvSummary = false;         // analysis types 3, 5, 6 and 7 save a CSV summary
  std::string maxFile;             // the max file path ("" when none was asked for)
  bool maxFileSaved = false;
};

// The saved-files summary: "CEC File saved as ..." first, each further line after CR LF;
// "" when nothing was saved.
std::string SavedFilesSummary(const SavedOutputs& saved);

// The completion text, with the report's path when it was copied to disk.
std::string CompletionText(const std::string& reportFile, bool reportCopied);

// The last messages: the summary (when not empty, with TranMax.tmp written in folder when
// the max file was saved), then the completion text when the report was copied, else the
// report in the viewer.
void ShowRunCompletion(const SavedOutputs& saved, const std::string& reportFile, bool reportCopied,
                       const std::string& folder, plat::Ui& ui);

}  // namespace tolv10
