#include "peakrun40/core/acute_batch.h"

#include <algorithm>

#include "peakrun40/core/acute_residue.h"
#include "platform/core/text.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"

namespace peakrun40 {
namespace {

const char* const kCrLf = "\r\n";
const char* const kNoReportName = "You must specify a common report file name with each residue file name.";

// The run's reader ends the documentation at the first line that holds START in any letter
// case, also inside another word.
bool endsTheRunsDocumentation(const std::string& line) { return plat::containsNoCase(line, "START"); }

// Splits at each CR, skipping the character after it (the LF of CR LF).  Text after the last
// line break is the last line, however short: a last line typed without a line break after
// it ("R10,r", a residue file named as the extension alone, or a documentation line "x") is
// as much a line as any other.
std::vector<std::string> splitAtCarriageReturns(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r', start)) {
    lines.push_back(text.substr(start, cr - start));
    start = cr + 2;
    if (start > text.size()) start = text.size();
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// A line of the file list that holds nothing but blanks and tabs: an empty line between
// entries, which the check passes over.
bool blankLine(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

void warn(plat::Ui& ui, const std::string& text, const std::string& title = "Warning",
          plat::Icon icon = plat::Icon::Information) {
  ui.msg(text, title, plat::Buttons::OK, icon);
}

// The entry as the message names it: its line in the file list, without the blanks around it.
std::string entryNamed(const std::string& line) { return "\r\n\r\nEntry: " + plat::trim(line); }

// An entry line is written as the residue file name, ", " and the report name, and read
// back item by item (an item ends at a comma or a line end; one that begins with a double
// quote runs to the next double quote; tabs at an item's ends are dropped).  The text of a
// refusal when an entry, as the check takes it, cannot be written so that both the editor
// and the run read back the same two names; "" when it can.
std::string unwritableEntry(const std::string& line, const std::string& residue, const std::string& report) {
  const auto tabAtAnEnd = [](const std::string& name) {
    return !name.empty() && (name.front() == '\t' || name.back() == '\t');
  };
  if (residue.find('"') != std::string::npos || report.find('"') != std::string::npos)
    return "The residue file name and the common report file name cannot have a double quote (\")." +
           entryNamed(line);
  if (tabAtAnEnd(residue) || tabAtAnEnd(report))
    return "The residue file name and the common report file name cannot begin or end with a tab." + entryNamed(line);
  return "";
}

std::string readingError(int line) {
  return "Error reading batch file in line" + plat::strForm(line) + " after START keyword. Can't continue.";
}

}  // namespace

bool EndsWithExtension(const std::string& name, const std::string& extension) {
  return name.size() >= 3 && plat::upper(name.substr(name.size() - 3)) == plat::upper(extension);
}

BatchCheckResult CheckBatchEditorText(const std::string& fileListText, const std::string& docText,
                                      const std::string& residueExtension, plat::Ui& ui,
                                      BatchEditorContent& out) {
  BatchCheckResult r;
  BatchEditorContent content;
  for (const std::string& line : splitAtCarriageReturns(fileListText)) {
    const size_t comma = line.find(',');
    if (comma == std::string::npos) {
      if (blankLine(line)) continue;
      // A line that names a file but no report would be left out of the file without a word.
      warn(ui, "A comma must separate the residue file name from the report file name." + entryNamed(line));
      r.bu = 1;
      return r;
    }
    const std::string residue = plat::trim(line.substr(0, comma));
    const std::string report = plat::trim(line.substr(comma + 1));
    content.ResidueFiles.push_back(residue);
    content.ReportNames.push_back(report);
    if (const std::string refusal = unwritableEntry(line, residue, report); !refusal.empty()) {
      warn(ui, refusal);
      r.bu = 1;
      return r;
    }
    if (!EndsWithExtension(residue, residueExtension)) {
      warn(ui, "All residue filenames in the current batch file must include the extension " + residueExtension + ".");
      r.bu = 1;
      return r;
    }
    if (report.find('.') != std::string::npos) {
      warn(ui, "The common report file name cannot have an extension (or a '.').");
      r.bu = 1;
      return r;
    }
    // The comma ends the report name's item when the file is read: the editor would open
    // the rest as a name of its own, and the run would take the report name up to it.
    if (report.find(',') != std::string::npos) {
      warn(ui,
           "The common report file name cannot have a comma (','): the comma separates the residue file name from "
           "the report file name." +
               entryNamed(line));
      r.bu = 1;
      return r;
    }
    // Without a report name, both readers would take the next entry's residue file name
    // as this one's report name.
    if (report.empty()) {
      warn(ui, kNoReportName + entryNamed(line));
      r.bu = 1;
      return r;
    }
  }
  if (content.ResidueFiles.empty()) {
    warn(ui, "Can't save this batch file until at least one residue file name and a corresponding report file name "
             "is specified.");
    r.bu = 1;
    return r;
  }
  for (size_t i = 0; i < content.ResidueFiles.size(); ++i) {
    if (plat::hasFolder(content.ResidueFiles[i]) || plat::hasFolder(content.ReportNames[i])) {
      ui.msg("Do not include path with residue file names and report file names.", "Batch file error");
      r.bu = 1;
      r.focusFileList = true;
      return r;
    }
  }
  content.DocLines = splitAtCarriageReturns(docText);
  // The run ends the documentation at the first line that holds "START" in any letter
  // case, the editor at a line that is that word alone: a documentation line may hold it
  // nowhere.
  for (size_t i = 0; i < content.DocLines.size(); ++i) {
    if (endsTheRunsDocumentation(content.DocLines[i])) {
      warn(ui,
           "A documentation line cannot hold the word START, in any letter case and also inside another word "
           "('Restarted'): when the batch file is read, the first line that holds it ends the documentation.\r\n\r\n"
           "Documentation line " +
               std::to_string(i + 1) + ": " + content.DocLines[i]);
      r.bu = 1;
      return r;
    }
  }
  out = std::move(content);
  return r;
}

std::string BatchFileText(const BatchEditorContent& content) {
  plat::PrintWriter w;
  for (const std::string& line : content.DocLines) w.line(line);
  w.line("START");
  w.num(static_cast<long long>(content.ResidueFiles.size())).endl();
  for (size_t i = 0; i < content.ResidueFiles.size(); ++i) w.line(content.ResidueFiles[i] + ", " + content.ReportNames[i]);
  // A byte order mark at the very start of a file is not read as text: a first
  // documentation line that begins with the mark's bytes (a file saved with two marks) is
  // written after a mark of its own, so that it reads back whole, and the file keeps its bytes.
  if (w.contents().starts_with(plat::kByteOrderMark)) return std::string(plat::kByteOrderMark) + w.contents();
  return w.contents();
}

BatchEditorOpen ParseBatchFileForEditor(const std::string& path, plat::Ui& ui) {
  BatchEditorOpen result;
  plat::ItemReader in;
  if (!in.open(path)) {
    warn(ui, "Can't read batch file " + path + ".");
    return result;
  }
  std::string line;
  bool started = false;
  for (bool first = true; in.readLine(line); first = false) {
    // A second byte order mark before START on the first line is no documentation: the run
    // takes that line for the START line too.
    if (plat::upper(plat::trim(first ? plat::withoutByteOrderMark(line) : std::string_view(line))) == "START") {
      started = true;
      break;
    }
    result.DocText += line + kCrLf;
  }
  if (!started) {
    warn(ui, "Can't find START keyword in batch file " + path);
    return result;
  }
  std::string item;
  if (!in.readText(item)) {
    warn(ui, readingError(1));
    return result;
  }
  bool warned = false;
  for (int entry = 1; !in.atEof(); ++entry) {
    std::string residue, second;
    if (!in.readText(residue) || !in.readText(second)) {
      warn(ui, readingError(entry + 1));
      return result;
    }
    std::string report = second;
    if (second.empty()) {
      if (!in.readText(report)) {
        warn(ui, readingError(entry + 1));
        return result;
      }
    } else if (plat::hasExtension(second)) {
      // An old entry's MCL file name is dropped; any other extension stays, with a warning
      // (one box per opening).
      const bool mcl = plat::upper(plat::extensionOf(second, plat::ExtensionPoint::First)) == ".MCL";
      if (mcl && !in.readText(report)) {
        warn(ui, readingError(entry + 1));
        return result;
      }
      if (!warned)
        warn(ui,
             mcl ? "This is an old-style DREV batch file with MCL file names. The MCL filenames will be dropped. Use "
                   "the 'SaveAs' menu command to change the filename of this new file format unless you want to write "
                   "over the old file."
                 : "This Batch file is not in proper format. The common output filename appearing after the residue "
                   "file name should not have an extension. Please fix this problem before making additional changes "
                   "to this file.",
             "Warning", plat::Icon::Exclamation);
      warned = true;
    }
    result.FileListText += residue + ", " + report + kCrLf;
  }
  result.ok = true;
  return result;
}

std::string ForceBatchExtension(const std::string& name, const std::string& extension) {
  return plat::withExtension(name, "." + extension, plat::ExtensionPoint::First);
}

std::string BatchFolderOf(const std::string& name) { return plat::folderPart(name); }

bool ReadAcuteBatchFile(AcuteRunState& s, const std::string& name, plat::Ui& ui) {
  BatchState& b = s.Batch;
  b.clear();
  b.BatchFileName = name;
  b.BatchFolder = BatchFolderOf(name);
  auto refuse = [&](const std::string& text, const std::string& title = "Warning") {
    ui.msg(text, title);
    b.BatchFileName.clear();
    return false;
  };
  plat::ItemReader in;
  if (!in.open(name)) return refuse("Can't find START keyword in batch file " + name);
  std::string line;
  bool started = false;
  while (in.readLine(line)) {
    if (endsTheRunsDocumentation(line)) {
      started = true;
      break;
    }
    b.Documentation += kCrLf + line;
  }
  if (!started) return refuse("Can't find START keyword in batch file " + name);
  int count = 0;
  if (!in.readInt(count) || count > 32767) return refuse(readingError(1));
  if (count <= 0) return refuse("Stated number of files in batch file " + name + " must > 0.");
  b.BatchResidueFiles.assign(1, "");
  b.BatchReportNames.assign(1, "");
  const std::string ext = plat::upper(s.ResidueFileExtension);
  for (int i = 1; i <= count; ++i) {
    std::string residue, report;
    if (!in.readText(residue) || !in.readText(report)) return refuse(readingError(i + 1));
    residue = plat::upper(plat::trim(residue));
    report = plat::trim(report);
    const std::string residueExt = plat::extensionOf(residue, plat::ExtensionPoint::First);
    if ((residueExt.empty() ? plat::filePart(residue) : residueExt.substr(1)) != ext)
      return refuse("All residue files in the batchfile must have the extension " + s.ResidueFileExtension +
                    ". Can't use this batch file.");
    if (plat::hasFolder(residue))
      return refuse("Residue file " + residue + " contains path; paths not allowed in batch file.", "Batch file error");
    if (!plat::fileExists(b.BatchFolder + residue, s.ProgramFolder))
      return refuse("Can't find residue file " + b.BatchFolder + residue + ". Use Batch File Editor to correct filename.");
    const std::string noReport =
        "Batch file: " + name + "  " + kNoReportName;
    if (report.empty()) {
      if (!in.readText(report)) return refuse(readingError(i + 1));
      report = plat::trim(report);
      if (report.empty()) return refuse(noReport);
    }
    if (plat::hasExtension(report)) {
      if (EndsWithExtension(report, "MCL"))
        return refuse("Batch file: " + name + " DREV-VEZE Acute cannot use batch files with MCL files.");
      if (EndsWithExtension(report, s.ResidueFileExtension)) return refuse(noReport);
      return refuse("Batch file: " + name +
                    "  The output file name for reports cannot have a file extension. It will be assigned an extention "
                    "during the analysis.");
    }
    if (plat::hasFolder(report))
      return refuse("Report filename " + report + " contains path; paths not allowed in batch file.",
                    "Batch file error");
    // Each entry's reports are written under its report name in the batch folder, where
    // names compare without regard to case: a name given twice would have the later
    // analysis write over the earlier one's reports.
    for (int j = 1; j < i; ++j)
      if (plat::upper(b.BatchReportNames[static_cast<std::size_t>(j)]) == plat::upper(report))
        return refuse("Batch file " + name + " gives the report name " + report + " to two residue files, " +
                          b.BatchResidueFiles[static_cast<std::size_t>(j)] + " in line " + std::to_string(j + 1) +
                          " and " + residue + " in line " + std::to_string(i + 1) +
                          " after START keyword: the later analysis would write over the reports of the earlier "
                          "one. Use Batch File Editor to give each residue file a report name of its own.",
                      "Batch file error");
    b.BatchResidueFiles.push_back(residue);
    b.BatchReportNames.push_back(report);
  }
  b.BatchFileCount = static_cast<int16_t>(count);
  return true;
}

bool ReadBatchResidueHeaders(AcuteRunState& s, plat::Ui& ui, bool& anyList) {
  BatchState& b = s.Batch;
  const size_t n = static_cast<size_t>(b.BatchFileCount) + 1;
  b.BatchAcuteRfd.assign(n, 0);
  b.BatchNoel.assign(n, 0);
  b.BatchRdlCount.assign(n, 0);
  b.BatchRdlMaxIndex.assign(n, 0);
  b.BatchAllResiduesFromRdfs.assign(n, 0);
  b.BatchList.assign(1, DistributionList());
  b.BatchResidues.assign(1, ResidueHeader());
  anyList = false;
  for (int i = 1; i <= b.BatchFileCount; ++i) {
    s.g_ResFl = b.BatchFolder + b.BatchResidueFiles[i];
    int status = 0;
    ReadAcuteResidueHeader(s, ui, status);
    if (status != 0) return false;
    b.BatchAcuteRfd[i] = s.Res.RfdAcute;
    b.BatchNoel[i] = s.Res.NoelAcute;
    b.BatchAllResiduesFromRdfs[i] = s.Res.AllResiduesFromRdfs;
    DistributionList entry;
    if (s.Res.List.RdlCount != 0) {
      anyList = true;
      b.BatchRdlCount[i] = s.Res.List.RdlCount;
      b.BatchRdlMaxIndex[i] = s.Res.List.HighestIndex;
      entry = s.Res.List;
    }
    b.BatchList.push_back(std::move(entry));
    b.BatchResidues.push_back(s.Res);
  }
  return true;
}

std::string BatchListingText(const AcuteRunState& s) {
  const BatchState& b = s.Batch;
  plat::PrintWriter w;
  w.line("Batch File Name: " + b.BatchFileName);
  w.endl();
  w.text("Residue Files").tab(40).text("Output Files").endl();
  w.text("-----------------").tab(40).text("-----------------------").endl();
  for (int i = 1; i <= b.BatchFileCount && i < static_cast<int>(b.BatchResidueFiles.size()); ++i)
    w.text(b.BatchResidueFiles[i]).tab(40).text(b.BatchReportNames[i]).endl();
  return w.contents();
}

}  // namespace peakrun40
