/*
 * Holds the choices a user makes before a report: which type of file, which file, and where the
 * report goes. StartUp has to run first, as it sets the default folder, the start folder and the
 * initial type on which the dialogs depend. A table row for each type supplies dialog texts and
 * the extension, and choosing a type copies its code and kind into the state. Accepting a source
 * file moves the default folder, while checking the destination settles the report's name and
 * target.
 */
#include "scriber10/core/designation.h"

#include "common/core/aggregate/setup_file.h"
#include "common/core/dietary/program_version.h"
#include "common/core/dietary/setup_file.h"
#include "common/core/suite_files.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "scriber10/core/version.h"

namespace scriber10 {

using plat::Answer;
using plat::Buttons;
using plat::Icon;

namespace {

// The rows stand in the order of the codes, because fileTypeOption finds them by position.
// Extensions are upper case, as the comparison in keepIfOfKind requires. The row with empty dialog
// texts belongs to the type for which selectFile opens no dialog.
const FileTypeOption kOptions[] = {
    {kSingleRdf, "optSingleRDF", "RDF (Residue Values)", "RDF", "Open RDF file", "Residue files (*.RDF)|*.RDF", ".RDF",
     "Path Error"},
    {kSingleCdf, "optSingleCDF", "CDF (Contact Values)", "CDF", "Open CDF file", "Residue files (*.CDF)|*.CDF", ".CDF",
     "Path Error"},
    {kSingleEdf, "optSingleEDF", "EDF (Exposure Values)", "EDF", "Open EDF file", "Residue files (*.EDF)|*.EDF",
     ".EDF", "Path Error"},
    {kRdfInR10, "optRDFinR08", "RDF files in an R10 residue file", "RDF", "Open R10 file",
     "Residue files (*.R10)|*.r10", ".R10", "Scriber Error"},
    {kRdfInAgx, "optRDFinAGX", "RDF files in an AGX file", "RDF", "Open Tolvane Residue Library File",
     "Residue files (*.AGX)|*.AGX", ".AGX", "Path Error"},
    {kCdfInAgx, "optCDFinAGX", "CDF files in an AGX file", "CDF", "Open AGX file", "Residue files (*.AGX)|*.AGX",
     ".AGX", "Path Error"},
    {kEdfInAgx, "optEDFinAGX", "EDF files in an AGX file", "EDF", "", "", "", ""},
    {kRdfInRs7, "optRDFinRS7", "RDF files in an RS7 residue file", "RDF", "Open RS7 file",
     "Residue files (*.RS7)|*.RS7", ".RS7", "Scriber Error"},
    {kRdfInR98, "optRDFinR98", "RDF files in an R98 residue file", "RDF", "Open R98 file",
     "Residue files (*.R98)|*.R98", ".R98", "Scriber Error"},
};

// The folder a dialog opens in: DefaultPath as it exists.
std::string dialogFolder(const ScriberState& s) {
  return plat::resolveExisting(s.DefaultPath).value_or(s.DefaultPath);
}

// Keeps a remembered name only when it ends in the extension.
void keepIfOfKind(std::string& remembered, const std::string& extension) {
  // Compares the last four characters, the dot and three letters: "a.r10" gives ".R10" and is kept
  // for that type. A name shorter than four characters is cleared before substr could be given a
  // wrapped position.
  if (remembered.size() < 4 || plat::upper(remembered.substr(remembered.size() - 4)) != extension) remembered.clear();
}

}  // namespace

const FileTypeOption& fileTypeOption(int code) {
  // A code outside the range falls back to the first row. The row is the code less 1, so code 4
  // takes row 3.
  return kOptions[(code >= kSingleRdf && code <= kRdfInR98 ? code : kSingleRdf) - 1];
}

std::string versionText() { return dietary::MakeProgramVersion(kVersionMajor, kVersionMinor, kVersionRevision); }

std::string mainCaption() { return "Scriber Residue Distribution File Documentation Utility, Version " + versionText(); }

// Looks for the dietary setup file first; if it exists, the aggregate one is not consulted, even
// when the first is refused. False comes only after a message, and the default path, file type and
// report settings are then not set.
bool StartUp(ScriberState& s, plat::Ui& ui, const std::string& folder) {
  s.VersionText = versionText();
  s.StartFolder = folder;
  std::string first;
  if (dietary::SetupFileExists(folder)) {
    if (const std::string refused = dietary::SetupFileRefusal(folder); !refused.empty()) {
      ui.msg(refused + dietary::kSaveSetupFileAgain + " Can't continue.", "Sorry!", Buttons::OK, Icon::Information);
      return false;
    }
    dietary::SetupValues v;
    // A setup file that cannot be read is no reason to stop: first stays empty and the start
    // folder is used below.
    if (dietary::ReadSetupFile(folder, suite::kDietarySetupFile, v, dietary::SetupLineForm::FirstItem))
      first = v.SetupResidueFolder;
  } else if (aggregate::SetupFileExists(folder)) {
    if (const std::string refused = aggregate::SetupFileRefusal(folder); !refused.empty()) {
      ui.msg(refused + aggregate::kSaveSetupFileAgain + " Can't continue.", "Sorry!", Buttons::OK, Icon::Information);
      return false;
    }
    aggregate::SetupValues v;
    if (aggregate::ReadSetupFile(folder, v)) first = v.WorkingFolder;
  } else {
    ui.msg("Can't find either SetUpTolv.txt(with Tolvane) or SetUpDrevNH.txt (with DREV-VEZE). Can't continue.",
           "Sorry!", Buttons::OK, Icon::Information);
    return false;
  }
  // A blank folder from the setup file counts as none. The start folder gets its separator here
  // because bare file names are later joined directly to DefaultPath.
  s.DefaultPath = plat::trim(first).empty() ? plat::withSeparator(folder) : first;
  chooseFileType(s, kSingleRdf);
  s.ReportDestination = kToScreen;
  s.ReportFileName = kTempReportName;
  return true;
}

// Code and kind are set together, since the code selects the source while the kind decides which
// names are collected from it.
void chooseFileType(ScriberState& s, int code) {
  const FileTypeOption& o = fileTypeOption(code);
  s.FileTypeCode = o.code;
  s.DistributionKind = o.kind;
}

void SplitFileName(const std::string& path, std::string& folder, std::string& name, std::string& extension) {
  folder = plat::folderPart(path);
  name = plat::baseName(path, plat::ExtensionPoint::First);
  extension = plat::extensionOf(path, plat::ExtensionPoint::First);
  // Drops the leading dot, so ".RDF" is returned as "RDF".
  if (!extension.empty()) extension.erase(0, 1);
}

// Cancelled means the dialog was left without a file or the type has none; Returned means the user
// gave up at the message about a missing file. Only Designated changes the remembered name,
// designated and DefaultPath, though a remembered name of another type is cleared on the way.
Selection selectFile(ScriberState& s, plat::Ui& ui, std::string& designated) {
  const FileTypeOption& o = fileTypeOption(s.FileTypeCode);
  if (o.code == kEdfInAgx) return Selection::Cancelled;
  // The remembered name changes only when a chosen file is accepted: a typed name that
  // does not exist, then Cancel, leaves the earlier designation as the window shows it.
  std::string& remembered = o.single() ? s.SingleFileName : s.SourceFileName;
  keepIfOfKind(remembered, o.extension);
  std::string candidate = remembered;
  for (;;) {
    // Repeated on each round, so a missing file of the right type is offered again in the dialog,
    // while a name with another extension is not.
    keepIfOfKind(candidate, o.extension);
    plat::FileDialogSpec d;
    d.title = o.dialogTitle;
    d.filter = o.filter;
    d.filterIndex = 1;
    d.initialFolder = dialogFolder(s);
    d.fileName = candidate;
    const auto chosen = ui.openFile(d);
    // Done before the answer is examined, so the current folder is back at StartFolder after a
    // cancelled dialog as well.
    plat::setCurrentFolder(s.StartFolder);
    if (!chosen) return Selection::Cancelled;
    candidate = *chosen;
    if (plat::fileExists(candidate)) break;
    if (ui.msg("Can't find file " + candidate +
                   ". The pathname is probably incorrect. Press 'OK' to return to dialog box and make sure that the "
                   "path name and file name are correctly matched, or press 'Cancel' to return to main menu.",
               o.pathErrorTitle, Buttons::OKCancel, Icon::Critical) != Answer::OK)
      return Selection::Returned;
  }
  remembered = candidate;
  designated = candidate;
  std::string folder, name, extension;
  SplitFileName(designated, folder, name, extension);
  // The next dialog opens where this file was found.
  s.DefaultPath = folder;
  return Selection::Designated;
}

// Printer and screen both use the temporary report name and succeed at once, with any unknown
// destination taken as the screen. A disk file has to pass the checks on its name, its folder and
// overwriting.
bool CheckReportDestination(ScriberState& s, int destination, const std::string& saveName, plat::Ui& ui,
                            bool* focusSaveFile) {
  if (focusSaveFile) *focusSaveFile = false;
  if (destination != kToDiskFile) {
    s.ReportFileName = kTempReportName;
    s.ReportDestination = destination == kToPrinter ? kToPrinter : kToScreen;
    return true;
  }
  // Every refusal with a message of its own also asks for the focus to go to the file name, if the
  // caller passed a place for that flag.
  auto refuse = [&](const std::string& text, const std::string& title, Icon icon) {
    ui.msg(text, title, Buttons::OK, icon);
    if (focusSaveFile) *focusSaveFile = true;
    return false;
  };
  if (plat::trim(saveName).empty())
    return refuse("You must enter a valid filename for saving this file.", "Warning", Icon::Exclamation);
  std::string name = saveName;
  // Completes the name: "out" and "out." both become "out.TXT", while "out.DOC" stays as it is.
  const auto point = plat::extensionPoint(name, plat::ExtensionPoint::First);
  if (point == std::string::npos)
    name += ".TXT";
  else if (point + 1 == name.size())
    name += "TXT";
  // The completed name is stored before the folder and overwrite checks, whereas ReportDestination
  // changes only after both have passed.
  s.ReportFileName = name;
  const std::string folder = plat::folderPart(name);
  if (!folder.empty() && !plat::folderExists(folder))
    return refuse("Path is unavailable or " + saveName +
                      " is an invalid filename. Please check path. If this is ok then use a different filename.",
                  "Scriber ", Icon::Information);
  // Declining to overwrite returns false without setting the focus flag, since the name itself was
  // acceptable.
  if (plat::fileExists(name) && ui.msg("File " + name + " already exists. Write over?", "Warning", Buttons::YesNo,
                                       Icon::Information) != Answer::Yes)
    return false;
  s.ReportDestination = kToDiskFile;
  return true;
}

// Only the answer No opens the dialog again, with the refused name filled in. Yes and Cancel both
// end with the chosen name in saveName, and cancelling the dialog leaves saveName as it last was.
void specifyReportFilename(ScriberState& s, plat::Ui& ui, std::string& saveName) {
  for (;;) {
    plat::FileDialogSpec d;
    d.title = "Specify Report Filename (extension = .TXT)";
    d.filter = "Report files (*.TXT)|*.TXT";
    d.filterIndex = 1;
    d.initialFolder = dialogFolder(s);
    d.fileName = saveName;
    const auto chosen = ui.openFile(d);
    plat::setCurrentFolder(s.StartFolder);
    if (!chosen) return;
    saveName = *chosen;
    if (!plat::fileExists(saveName)) return;
    if (ui.msg("Report file " + saveName + " already exists. Write over?", "Report filename specification",
               Buttons::YesNoCancel, Icon::Question) != Answer::No)
      return;
  }
}

// The help is split over two messages; the first closes by announcing the second, so their order
// matters.
void showHelp(plat::Ui& ui) {
  const std::string gap = "\n\r\n\r";
  ui.msg("At startup the default path is the path in the DREV or Tolvane setup file. The default path is changed in "
         "the dialog box used to select file for documentation." +
             gap +
             "Use the radio buttons to select the type of residue distribution file (and optional source) to be "
             "documented." +
             gap + "Use 'Select File' to display a dialog box with the available files of the type designated." + gap +
             "If a single RDF/CDF/EDF file has been designated, both the 'Generate Report' and 'Generate "
             "Distribution' buttons will be displayed." +
             gap +
             "If an RS7/R10/R98/AGX file has been designated, only the 'Generate Report' button will be displayed." +
             gap +
             "Use the radio buttons under 'Send Report to' to specify report destination. If you select 'Disk File' "
             "a dialog box will appear in which you can specify the report file name." +
             gap + "More help follows...",
         "Scriber Help", Buttons::OK, Icon::Information);
  ui.msg("Click on 'Generate Report' to parse and report the residue values in a single RDF/CDF/EDF file or multiple "
         "files listed in an RS7/R10/R98/AGX file. (This button is available only when a source file has been "
         "designated.)" +
             gap +
             "Click on 'Generate Distribution' to display the residue values that will be derived from a single "
             "RDF/CDF/EDF file given random sampling values from 0 to 1 in .01 increments. (This button is "
             "available only when a single RDF/CDF/EDF file has been designated.)",
         "Scriber Help", Buttons::OK, Icon::Information);
}

}  // namespace scriber10
