#pragma once
// Acute batch files (*.B10, *.B98): documentation lines, "START", the number of
// entries, then one line per entry "residue file, report name".  The batch file editor
// checks and writes them; the run reader (Open Batch File) reads and checks them for an
// analysis, and the batch listing batch.tmp shows what was read.
//
// Texts passed in and out use CR LF line breaks, as the editor's boxes hold them.
#include <string>
#include <vector>

#include "peakrun40/core/acute_run_state.h"
#include "platform/core/ui.h"

namespace peakrun40 {

// --- The batch file editor -----------------------------------------------------------------

struct BatchEditorContent {
  std::vector<std::string> DocLines;      // EditorDocLines
  std::vector<std::string> ResidueFiles;  // EditorResidueFiles
  std::vector<std::string> ReportNames;   // EditorReportNames
};

struct BatchCheckResult {
  int bu = 0;                  // 1 when refused (message shown)
  bool focusFileList = false;  // the refusal puts the focus in the file list
};

// checkbatchfl: splits and checks the two boxes' texts.  On refusal shows its message
// (naming the entry or the documentation line at fault) and fills nothing.  What it
// accepts is written so that the editor's Open and the run's reader read back the same
// entries and documentation: a report name with a comma or none at all, a name with a
// double quote or with a tab at an end, and a documentation line holding "START" are
// refused.  No typed line is left out without a word: a line that is not blank and has no
// comma is refused, and the last line of each box counts however short it is.
BatchCheckResult CheckBatchEditorText(const std::string& fileListText, const std::string& docText,
                                      const std::string& residueExtension, plat::Ui& ui,
                                      BatchEditorContent& out);

// The file text savebatch writes (the documentation lines and names byte for byte; a first
// documentation line that begins with a byte order mark's bytes follows a mark of its own).
std::string BatchFileText(const BatchEditorContent& content);

// What Open Existing File puts into the two boxes.
struct BatchEditorOpen {
  bool ok = false;
  std::string DocText;       // each line followed by CR LF
  std::string FileListText;  // "residue, report" CR LF per entry
};
// Parses a batch file for the editor; old entries with an MCL file lose that item (one
// warning per opening).  A file without START or ending inside an entry is refused
// with a message (ok false).
BatchEditorOpen ParseBatchFileForEditor(const std::string& path, plat::Ui& ui);

// Save As: the batch extension forced on the name proper ("c:\x\abc" and "c:\x\abc.txt"
// both become "c:\x\abc." + extension).
std::string ForceBatchExtension(const std::string& name, const std::string& extension);

// The last three characters of a name, upper-cased, equal the extension.
bool EndsWithExtension(const std::string& name, const std::string& extension);

// --- The run reader ------------------------------------------------------------------------

// The folder of a batch file: up to its last separator, else up to its first ":", else "".
std::string BatchFolderOf(const std::string& name);

// ReadAcuteBatchFile: reads and checks the batch file into s.Batch (names, count,
// folder, documentation).  On refusal shows its message, empties BatchFileName and
// returns false.
bool ReadAcuteBatchFile(AcuteRunState& s, const std::string& name, plat::Ui& ui);

// batchsetup's reading of the residue files of the batch: each entry's header through
// ReadAcuteResidueHeader (g_ResFl set to it), its endpoints and distribution list kept
// per entry.  False when a header was refused (its message shown).  anyList: at least
// one file has a distribution list.
bool ReadBatchResidueHeaders(AcuteRunState& s, plat::Ui& ui, bool& anyList);

// The batch listing of s.Batch.
std::string BatchListingText(const AcuteRunState& s);

}  // namespace peakrun40
