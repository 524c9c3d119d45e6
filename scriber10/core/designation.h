#pragma once
// What the window designates for documentation: the file-type options, the start-up,
// the file selection methods, the report destination and the report file name.  Each
// works on the program state and asks through plat::Ui; the window mirrors the outcome
// in its controls.
#include <string>

#include "platform/core/ui.h"
#include "scriber10/core/state.h"

namespace scriber10 {

// One file-type option of the window.
struct FileTypeOption {
  int code;
  const char* option;   // control name
  const char* caption;
  const char* kind;     // DistributionKind
  // The selection method's dialog: title, filter, the extension a remembered name must
  // end in, and the title of the path-error question.
  const char* dialogTitle;
  const char* filter;
  const char* extension;
  const char* pathErrorTitle;
  bool single() const { return code <= kSingleEdf; }
};

// The nine options in FileTypeCode order (code 7 has no selection method).
const FileTypeOption& fileTypeOption(int code);

// The window's caption with the version text.
std::string versionText();
std::string mainCaption();

// Start-up: VersionText, StartFolder (folder), DefaultPath from the first item of the
// dietary set-up file, else of the aggregate set-up file (its working folder).  False after its message when
// neither exists: the program ends.
bool StartUp(ScriberState& s, plat::Ui& ui, const std::string& folder);

// A file-type option click.
void chooseFileType(ScriberState& s, int code);

// SplitFileName: folder (up to and including the last separator, spelt as given), name
// (the file part up to its first point) and extension (after it).
void SplitFileName(const std::string& path, std::string& folder, std::string& name, std::string& extension);

// What a selection method did.
enum class Selection {
  Designated,  // a file exists and is designated
  Cancelled,   // the dialog was cancelled
  Returned     // Cancel at the path-error question: the window stays as it stands
};

// The selection method of the current FileTypeCode: the dialog loop, the remembered
// name, and on success the new DefaultPath.  designated receives the chosen name.
Selection selectFile(ScriberState& s, plat::Ui& ui, std::string& designated);

// CheckReportDestination: ReportFileName and ReportDestination from the destination
// (kToScreen, kToPrinter, kToDiskFile) and, for a disk file, the report name shown
// (saveName).  False (cancel 1) after its message or the user's No; focusSaveFile is
// then set when the focus goes to Specify Report Filename.
bool CheckReportDestination(ScriberState& s, int destination, const std::string& saveName, plat::Ui& ui,
                            bool* focusSaveFile = nullptr);

// Specify Report Filename: the dialog loop; saveName keeps the shown name and receives
// the chosen one.
void specifyReportFilename(ScriberState& s, plat::Ui& ui, std::string& saveName);

// Help: the two boxes.
void showHelp(plat::Ui& ui);

}  // namespace scriber10
