// Fuzz entry point: an acute batch file opened in the batch file editor.  What opens and
// passes the editor's check is saved and opened again: the entries and documentation
// lines must come back the same, and saved again, the same bytes.  Entries the saved form
// cannot carry are left out of that comparison: an empty name, or a name holding a comma, a
// double quote, a tab or a line end (the file's entries are bare items, so such a name reads
// back otherwise).  The boxes' texts with their last line typed without a line break after
// it give the same entries and lines: no short last line is left out.
#include <cstdint>
#include <string>
#include <vector>

#include "peakrun40/core/acute_batch.h"
#include "platform/core/scripted_ui.h"
#include "testing/fuzz_folder.h"

namespace {

bool bareItem(const std::string& name) { return !name.empty() && name.find_first_of(",\"\t\r\n") == std::string::npos; }

bool checked(const std::string& fileList, const std::string& doc, peakrun40::BatchEditorContent& content) {
  plat::ScriptedUi ui;
  return peakrun40::CheckBatchEditorText(fileList, doc, "R10", ui, content).bu == 0;
}

// The text with its last line typed without a line break after it: the same lines.  (An
// empty last line has nothing to type: without its break it is no line.)
std::string withoutLastLineBreak(const std::string& text) {
  if (!text.ends_with("\r\n") || text.size() == 2 || text.ends_with("\r\n\r\n")) return text;
  return text.substr(0, text.size() - 2);
}

// The editor's Open, then its check: false when either refuses.  The check of the texts
// without their last line break must take the same.
bool openAndCheck(const std::string& path, peakrun40::BatchEditorContent& content) {
  plat::ScriptedUi ui;
  const peakrun40::BatchEditorOpen opened = peakrun40::ParseBatchFileForEditor(path, ui);
  if (!opened.ok) return false;
  if (!checked(opened.FileListText, opened.DocText, content)) return false;
  peakrun40::BatchEditorContent unbroken;
  if (!checked(withoutLastLineBreak(opened.FileListText), withoutLastLineBreak(opened.DocText), unbroken) ||
      unbroken.ResidueFiles != content.ResidueFiles || unbroken.ReportNames != content.ReportNames ||
      unbroken.DocLines != content.DocLines)
    __builtin_trap();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  peakrun40::BatchEditorContent first;
  if (!openAndCheck(plat::testing::writeFuzzFile("RUN.B10", data, size), first)) return 0;
  for (std::size_t i = 0; i < first.ResidueFiles.size(); ++i)
    if (!bareItem(first.ResidueFiles[i]) || !bareItem(first.ReportNames[i])) return 0;
  const std::string text = peakrun40::BatchFileText(first);
  const std::string saved = plat::testing::fuzzFolder().write("SAVED.B10", text);
  peakrun40::BatchEditorContent second;
  if (!openAndCheck(saved, second)) __builtin_trap();
  if (second.ResidueFiles != first.ResidueFiles || second.ReportNames != first.ReportNames ||
      second.DocLines != first.DocLines)
    __builtin_trap();
  if (peakrun40::BatchFileText(second) != text) __builtin_trap();
  return 0;
}
