/*
 * Lays out the open library as a fixed-width listing and delivers it to the screen, the printer or
 * a file. libraryReport builds the text from the state without changing it. The three menu
 * handlers follow one path: reportAllowed, then writeReportFile, which saves under a fixed name in
 * the start folder, then their own use of that file. Saving to a chosen name is therefore a copy
 * of the file already written.
 */
#include "shelver10/core/report.h"

#include <algorithm>

#include "common/core/picture.h"
#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/report_print.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "shelver10/core/manager.h"

namespace shelver10 {

namespace {

// The report's number fields.
std::string I2(long long v) { return common::FormatAligned(v, "##"); }
// The number in each helper's name is the length of its picture: "####" has 4 characters,
// "###.######" has 10. The column sums below depend on these widths.
std::string I4(float v) { return common::FormatAligned(v, "####"); }
std::string W10(float v) { return common::FormatAligned(v, "###.######"); }
std::string P7(float v) { return common::FormatAligned(v, "###.###"); }
std::string A11(float v) { return common::FormatAligned(v, "####.######"); }

// Pads short text and cuts long text, so a group code of 12 characters shows its first 9 and the
// next column stays in place.
std::string fitted(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

// n must not be negative, as the cast would turn it into a huge length.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The parameter part of a record line, from column 14.
void parameterPart(plat::PrintWriter& w, const ShelverState& s, const library::LibraryRecord& r) {
  // The blanks bring each purely numeric line to 36 characters, for instance 10 + 2 + 10 + 14 or 4
  // + 8 + 4 + 20. Starting at column 14, that ends just before column 50, where the group code
  // begins. A change to one width needs a matching change in the blanks.
  const auto& p = r.RecordParam;
  switch (r.RecordType) {
    case 0:
    case 12: w.text(W10(p[1]) + blanks(26)); break;
    case 1:
    case 2: w.text(W10(p[1]) + blanks(2) + W10(p[2]) + blanks(14)); break;
    case 3:
    case 4:
    case 5: w.text(W10(p[1]) + blanks(2) + W10(p[2]) + blanks(2) + W10(p[3]) + blanks(2)); break;
    case 6: w.text(r.RecordFileName); break;
    case 7:
    case 10:
    case 11:
    case 15:
    case 16: w.text(I4(p[1]) + blanks(8) + I4(p[2]) + blanks(20)); break;
    case 8:
    case 9: w.text(I4(p[1]) + blanks(8) + I4(p[2]) + blanks(8) + I4(p[3]) + blanks(8)); break;
    case 13: w.text(r.RecordFileName).tab(26).text(I4(p[2])); break;
    case 14:
      w.text(blanks(2) + common::FormatAligned(p[1], s.profile.reportProbabilityPicture) + blanks(4) + I4(p[2]) +
             blanks(8) + I4(p[3]) + blanks(8));
      break;
    default: break;
  }
}

}  // namespace

namespace {

plat::PrintWriter libraryReport(const ShelverState& s) {
  const library::FunctionLibrary& lib = s.lib;
  const bool hosted = s.profile.reportDateOnFirstLine;
  // Empty for a library without a file name, so no date is looked up for it.
  const std::string saved = lib.FileName.empty() ? "" : plat::fileDateText(lib.FileName);
  int inUse = 0;
  // Keeps both loops inside Records whatever HighestRecord holds.
  const int highest = std::clamp(lib.HighestRecord, 0, library::kMaxRecords);
  for (int i = 1; i <= highest; ++i)
    if (lib.inUse(i)) ++inUse;

  plat::PrintWriter w;
  w.text(lib.KindName + " Function Library = " + lib.FileName);
  if (hosted) w.text("  Last saved " + saved);
  w.endl();
  // The records in use now (not the count of the last read).
  w.text("Number of functions in library =").num(inUse).endl();
  if (!hosted && !saved.empty()) w.line("File last saved " + saved);
  if (hosted)
    w.line("File reported as of " + plat::timeText() + "  " + plat::dateText());
  else
    w.line("Library status as of " + plat::dateText() + "  " + plat::timeText());
  w.endl();
  if (!plat::trim(lib.FileDocumentation).empty()) {
    w.line("File Documentation:");
    w.line(lib.FileDocumentation);
  } else {
    w.line("No File-level Documentation");
  }
  w.endl();
  w.line("Record Dist.   Param       Param       Param     Group     Source ");
  w.line("  #    Type      #1          #2          #3      Code       Code     Description");
  w.line("------ ----  ----------  ----------  ----------  -----     ------    -----------");
  for (int i = 1; i <= highest; ++i) {
    const library::LibraryRecord& r = lib.Records[i];
    if (!r.inUse()) continue;
    // These fields take 4 + 4 + 2 + 3 = 13 characters, which is why the parameters start at column
    // 14.
    w.text(I4(static_cast<float>(i)) + blanks(4) + I2(r.RecordType) + blanks(3));
    parameterPart(w, s, r);
    w.tab(50).text(fitted(r.RecordGroup, 9) + " " + fitted(r.RecordSource, 9) + " " + r.RecordDescription).endl();
    if (r.RecordType == 7) {
      w.line("             Cumulative Distribution for record " + std::to_string(i) + ":");
      w.line("             Percent       Amount");
      // The pair count and the table number are stored as floats, so they are rounded and bounded
      // before they index anything. A table number out of range leaves the two heading lines with
      // no pairs under them.
      const long long pairs = std::clamp<long long>(plat::roundHalfEven(r.RecordParam[2]), 0, library::kMaxPairs);
      const long long t = plat::roundHalfEven(r.RecordParam[1]);
      if (t >= 0 && t <= library::kMaxTables)
        for (long long j = 1; j <= pairs; ++j)
          w.line(blanks(13) + P7(lib.Tables[t].CumulativePercent[j]) + blanks(4) +
                 A11(lib.Tables[t].CumulativeAmount[j]));
    }
    if (!plat::trim(r.RecordDocumentation).empty()) w.line("   Doc: " + r.RecordDocumentation);
  }
  w.endl();
  return w;
}

}  // namespace

std::string libraryReportText(const ShelverState& s) { return libraryReport(s).contents(); }

int WriteLibraryReport(const ShelverState& s, const std::string& path) { return libraryReport(s).saveTo(path) ? 1 : 0; }

}  // namespace shelver10

// ------------------------------------------------------------------ Print Report

namespace shelver10 {

using plat::Buttons;
using plat::Icon;

// A pending subset confirmation refuses without a message. recordSettled is asked last, once a
// library is known to be open.
bool LibraryManager::reportAllowed() {
  if (s_.SubsetConfirmPending) return false;
  if (!s_.LibraryOpen) {
    ui_.msg("There is no open file to report.", "Print Report", Buttons::OK, Icon::Information);
    return false;
  }
  return recordSettled();
}

// Returns an empty path after showing its own message, so the callers simply stop.
std::string LibraryManager::writeReportFile() {
  const std::string folder = s_.StartFolder.empty() ? plat::currentFolder() : s_.StartFolder;
  const std::string path = plat::withSeparator(folder) + kReportFileName;
  if (WriteLibraryReport(s_, path) == 1) return path;
  ui_.msg(plat::withWriteFailure("The library report could not be written to " + path + "."), "Print Report",
          Buttons::OK, Icon::Exclamation);
  return "";
}

void LibraryManager::mnuReporttoScreen_Click() {
  if (!reportAllowed()) return;
  const std::string path = writeReportFile();
  if (path.empty()) return;
  plat::TextView view;
  view.caption = "Library file listing";
  view.widthTwips = 12000;
  view.heightTwips = 9000;
  view.fontName = "Courier New";
  ui_.showTextFile(path, view);
}

void LibraryManager::mnuReporttoPrinter_Click() {
  if (!reportAllowed()) return;
  const std::string path = writeReportFile();
  if (path.empty()) return;
  // Three results are possible: success is announced, a failure the user has not yet been told of
  // gets a message, and any other outcome passes in silence.
  const plat::PrintOutcome printed = plat::PrintReportFile(ui_, path);
  if (printed == plat::PrintOutcome::Printed)
    ui_.msg("Annotated Library file sent to printer.", "Print Report", Buttons::OK, Icon::Information);
  else if (plat::printFailureUnsaid(printed))
    ui_.msg("The library report could not be printed.", "Print Report", Buttons::OK, Icon::Exclamation);
}

void LibraryManager::mnuReporttoFile_Click() {
  if (!reportAllowed()) return;
  if (s_.SubsetFolder.empty() || plat::equalsNoCase(s_.SubsetFolder, s_.StartFolder)) {
    s_.SubsetFolder = s_.StartFolder;
    ui_.msg(subsetFolderAdvice(s_.StartFolder, "\r\n\r\n"), "Folder specification for subset files", Buttons::OK,
            Icon::Information);
  }
  plat::FileDialogSpec d;
  d.title = "Save As";
  d.filter = "Annotated Library File Report (*.TXT)|*.TXT";
  d.initialFolder = s_.lib.FileType == library::kMasterFile ? s_.StartFolder : s_.SubsetFolder;
  const std::optional<std::string> chosen = ui_.saveFile(d);
  // Runs before the answer is looked at, so it also happens when the dialog is cancelled.
  returnToStartFolder();
  if (!chosen || chosen->empty()) return;
  const std::string& name = *chosen;
  // The question is asked before the report is produced, so a refusal leaves both the existing
  // file and the report file as they were.
  if (plat::fileExists(name) &&
      ui_.msg("File " + name + " already exists. Do you want to write over this file?", "Writing file report",
              Buttons::YesNo, Icon::Question) != plat::Answer::Yes)
    return;
  const std::string path = writeReportFile();
  if (path.empty()) return;
  if (!plat::copyFile(path, name)) {
    ui_.msg(plat::withWriteFailure("The library report could not be copied to " + name + "."), "Print Report",
            Buttons::OK, Icon::Exclamation);
    return;
  }
  ui_.msg("Annotated Library file saved as " + name);
}

}  // namespace shelver10
