#pragma once
// The analysis form's show-last buttons: each shows again, prints or copies to a disk file
// the last report of its kind, a temporary file in the program folder that the last run or
// tool wrote.  Also the disk-file step of the output chooser as this program has it (a bare
// name with the report's extension, .TXT for the analysis, written in the working folder) and the printing of a report
// with its confirmation.
//
//   ShowLastReport(ShowLast::Plot, state, services, ui);   // cmdLastPlot
//
// A report shorter than 100 bytes is one whose run did not complete, and is refused (the
// critical-exposure group records are only tested for existence).  The chooser proposes
// the last disk name again with this kind's extension; a copy to disk strips the name back
// to the bare file name for the next proposal.  A print is confirmed only when it reached
// the printer, and a copy only when it was written: otherwise a message says what failed.
#include <string>

#include "common/core/output_choice.h"
#include "platform/core/report_print.h"
#include "platform/core/ui.h"
#include "tolv10/core/program_state.h"

namespace tolv10 {

enum class ShowLast { Report, Plot, RdfSummary, CecReport, CecRecords, Zenithcalc };

// One show-last button: its file, the rules and every text it shows.
struct ShowLastKind {
  const char* control;         // "cmdreport"
  const char* file;            // "tolvrept.tmp", in the program folder
  bool needsCompleteReport;    // the 100-byte rule applies
  const char* extension;       // proposed for the disk copy: ".TXT"
  const char* viewerCaption;
  const char* missingTitle;
  const char* missingText;
  const char* shortTitle;
  const char* shortText;
  plat::Icon refusalIcon;      // of the missing and short messages
  const char* chooserCaption;
  const char* chooserPrompt;
  const char* printedText;     // "Tolvane Report sent to Printer"
  const char* savedText;       // "Tolvane Report saved as file " (the path follows)
  const char* what;            // "Tolvane Report": names the report in a failure message
};

const ShowLastKind& ShowLastKindOf(ShowLast button);

// A temporary report shorter than this did not complete.
inline constexpr long long kCompletedReportBytes = 100;

// The file of the kind is there (and long enough where that is asked); otherwise its
// message has been shown.
bool ShowLastFileReady(const ShowLastKind& kind, const std::string& programFolder, plat::Ui& ui);

// The last disk name proposed again: everything from the first point of its file name on
// replaced by the extension ("week1.TXT" -> "week1.PLT"); a name without a point is
// proposed as it is.
std::string ProposedReportName(const std::string& lastName, const std::string& extension);

// The bare file name: the part after the last "\", "/" or ":".
std::string BareReportName(const std::string& name);

// ------------------------------------------------------------------ the chooser's disk step

inline constexpr const char* kFilenameErrorTitle = "Filename Error";

// The check of a typed disk name.  True when it was accepted: choice.DiskFileName holds the
// full path.  False leaves the chooser open, choice.DiskFileName holding what the box then
// shows: nothing done for an empty name; the bare name after a name with a folder (the
// "Filename Error" message); the name as typed after an extension other than the report's
// (the warning); empty after No to the overwrite question.  A name without a point gets the
// extension.  An empty working folder becomes the current folder.  productName:
// "Tolvane-VEZE"; extension: the report's, ".TXT" for the analysis, the one a show-last
// button proposes (".PLT", ".RFS", ".CRC") for its copy.
bool CheckReportDiskName(common::OutputChoice& choice, const std::string& typed, std::string& workingFolder,
                         const std::string& productName, plat::Ui& ui, const std::string& extension = ".TXT");

// The disk step of the chooser: asks for the name (the prompt and caption of the report,
// the proposed name preset) and checks it.  A cancelled input changes nothing.
bool ReportDiskFileStep(common::OutputChoice& choice, const std::string& caption, const std::string& prompt,
                        std::string& workingFolder, const std::string& productName, plat::Ui& ui,
                        const std::string& extension = ".TXT");

// ------------------------------------------------------------------ printing

// What printing a report needs of the analysis form: its printer label, shown while a
// report is printed.
class PrinterLabel {
 public:
  virtual ~PrinterLabel() = default;
  virtual void setPrinterMessageVisible(bool visible) = 0;
};

// Prints a report file in the report font (the program's g_ReportFont) at 8 points and
// confirms it with confirmText (title, the information icon).  A print that failed says so
// instead, naming the report (what); one saved as a PDF or cancelled has been reported by
// the Ui.  With a label, it is shown (and the event loop let run once) before the print and
// hidden after the message.  True when it was printed.
bool PrintReportAndConfirm(const std::string& path, const std::string& what, const std::string& confirmText,
                           const std::string& title, const std::string& reportFont, PrinterLabel* label,
                           plat::Ui& ui);

// Copies a report to target and confirms with savedText followed by target (title
// "Action completed", the information icon); a failed copy says so, naming the temporary
// file that still holds the report.  True when copied.
bool CopyReportAndConfirm(const std::string& path, const std::string& target, const std::string& what,
                          const std::string& savedText, plat::Ui& ui);

// ------------------------------------------------------------------ the buttons

// What a show-last button asks of the analysis form.
class ShowLastServices : public PrinterLabel {
 public:
  // The output chooser, modal over the form, with the caption, the prompt and
  // choice.DiskFileName proposed; its disk step takes names with diskExtension (".PLT"), and
  // its Disk File button is disabled when that is empty.  It leaves the destination (0 to
  // 3) in the choice.
  virtual void chooseOutput(common::OutputChoice& choice, const std::string& caption, const std::string& prompt,
                            const std::string& diskExtension) = 0;
  // The form's screendisplay with the viewer's caption set first.
  virtual void screendisplay(const std::string& path, const std::string& caption) = 0;
};

// The click of a show-last button.
void ShowLastReport(ShowLast button, TolvState& s, ShowLastServices& svc, plat::Ui& ui);

// ------------------------------------------------------------------ Show AGM file

inline constexpr const char* kAgmListingChooserCaption = "Print AGM file listing to:";
inline constexpr const char* kAgmListingViewerCaption = "Current AGM file listing";
inline constexpr const char* kAgmListingPrinted = "AGM Listing sent to Printer";

// The Show AGM file button: the AGM file named in the box (trimmed, also kept as the run's
// AGM file) listed in TempAGM.fil in the program folder, then shown on screen or printed
// (the report font, 8 points); the chooser offers no disk file.  An empty name or a name
// of no file does nothing; a file that cannot be read says so.
void ShowAgmFileListing(const std::string& agmBox, TolvState& s, ShowLastServices& svc, plat::Ui& ui);

}  // namespace tolv10
