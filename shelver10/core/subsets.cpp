// The Write Subset commands: the choice of records, the confirmation frame (a nested wait
// while the other commands of the window do nothing), the file name and documentation,
// and the write as a subset file.  X On All and X Off All set the Extract X marks.
#include "shelver10/core/subsets.h"

#include <algorithm>

#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "shelver10/core/libfile.h"
#include "shelver10/core/manager.h"
#include "shelver10/core/references.h"

namespace shelver10 {

using plat::Buttons;
using plat::Icon;

// Cuts the upper-cased answer from pos to the next comma until no comma is left. "a, C," gives "A"
// and "C": after the last comma pos is 5, the rest is empty and is dropped.
std::vector<std::string> groupCodesOf(const std::string& answer) {
  std::vector<std::string> codes;
  const std::string up = plat::upperText(answer);
  std::size_t pos = 0;
  for (;;) {
    const std::size_t comma = up.find(',', pos);
    if (comma == std::string::npos) {
      const std::string last = plat::trim(std::string_view(up).substr(pos));
      // With pos still 0 the answer held no comma, and its one piece is kept even when blank, so
      // the result has at least one code.
      if (!last.empty() || pos == 0) codes.push_back(last);
      return codes;
    }
    codes.push_back(plat::trim(std::string_view(up).substr(pos, comma - pos)));
    pos = comma + 1;
  }
}

// Marks in two stages: direct choices get level 1, then each pass follows the references of the
// records at its own level and gives the records it reaches the next level. References outside
// 1..highest are ignored, and a level on a record not in use is left out of the count.
SubsetChoice chooseSubset(const ShelverState& s, int mode, const std::vector<std::string>& codes) {
  const library::FunctionLibrary& lib = s.lib;
  const int highest = std::clamp(lib.HighestRecord, 0, library::kMaxRecords);
  SubsetChoice out;
  out.levels.assign(static_cast<std::size_t>(highest) + 1, 0);
  for (int i = 1; i <= highest; ++i) {
    const library::LibraryRecord& r = lib.Records[i];
    if ((mode == kSubsetByGroupCode || mode == kSubsetByBoth) && !r.RecordGroup.empty()) {
      const std::string group = plat::upperText(r.RecordGroup);
      // A code matches anywhere in the group text, so code B selects groups B, AB and b2, while an
      // empty code is found in each non-empty group.
      for (const std::string& code : codes)
        if (group.find(code) != std::string::npos) out.levels[i] = 1;
    }
    if ((mode == kSubsetByExtract || mode == kSubsetByBoth) && r.RecordExtract != 0) out.levels[i] = 1;
  }
  // The records a chosen record refers to, five levels below it.
  for (int pass = 1; pass <= 5; ++pass)
    for (int i = 1; i <= highest; ++i) {
      if (out.levels[i] != pass) continue;
      for (int k = 1; k <= 3; ++k) {
        const int r = referencedRecord(s, i, k);
        // Only an unmarked record takes a level, which keeps the lowest level and ends circles: if
        // chosen record 3 refers to 7 and 7 refers back to 3, record 7 gets 2 and record 3 stays
        // 1. A record reached in pass 1 has level 2 and so waits for pass 2, whatever its number.
        if (r >= 1 && r <= highest && out.levels[r] == 0) out.levels[r] = pass + 1;
      }
    }
  for (int i = 1; i <= highest; ++i) {
    if (!lib.inUse(i) || out.levels[i] == 0) continue;
    ++out.count;
    if (out.levels[i] > 1) out.tookAlong = true;
  }
  return out;
}

// ------------------------------------------------------------------ menu commands

void LibraryManager::mnuGroupCode_Click() { writeSubsetCommand(kSubsetByGroupCode); }
void LibraryManager::mnuExtract_Click() { writeSubsetCommand(kSubsetByExtract); }
void LibraryManager::mnuBoth_Click() { writeSubsetCommand(kSubsetByBoth); }

void LibraryManager::writeSubsetCommand(int mode) {
  if (s_.SubsetConfirmPending) return;
  if (!s_.LibraryOpen) {
    ui_.msg("No Library File is currently open.", "Write Subset", Buttons::OK, Icon::Information);
    return;
  }
  if (!recordSettled()) return;
  w_.hideEntryPanel(f_.SelectedGridRow);
  WriteLibrarySubset(mode);
  w_.setGridRedraw(false);
  // Runs however WriteLibrarySubset ended, so the highlights of a cancelled or a finished write
  // both go.
  for (int row = 1; row <= s_.lib.HighestRecord && row < w_.gridRows(); ++row)
    w_.setCellColour(row, 6, CellColour::Default);
  w_.setGridRedraw(true);
}

// Finds each record's row through RecordGridRow and skips records with no row in the present grid.
// With marked false, the same levels put the default colour back.
void LibraryManager::colourGroupCells(const std::vector<int>& levels, bool marked) {
  w_.setGridRedraw(false);
  const int rows = w_.gridRows();
  for (int i = 1; i < static_cast<int>(levels.size()); ++i) {
    const int row = s_.RecordGridRow[i];
    if (levels[i] == 0 || !s_.lib.inUse(i) || row < 1 || row >= rows) continue;
    const CellColour c = !marked ? CellColour::Default : levels[i] == 1 ? CellColour::Selection : CellColour::TakenAlong;
    w_.setCellColour(row, 6, c);
  }
  w_.setGridRedraw(true);
}

// Repeats the codes, the choice, the value check and the confirmation until a set is accepted,
// then asks for the file name and the documentation and writes. Returns 0 when the user stops or
// the set cannot be used, otherwise the status of WriteLibraryFile.
int LibraryManager::WriteLibrarySubset(int mode) {
  library::FunctionLibrary& lib = s_.lib;
  std::string answer;
  SubsetChoice choice;
  for (;;) {
    std::vector<std::string> codes;
    if (mode == kSubsetByGroupCode || mode == kSubsetByBoth) {
      plat::InputSpec in;
      in.prompt = "Enter group code(s) of records to be included in subset (case insensitive, use commas to separate "
                  "codes).\r\nExample: 'A, C' will include all records with group codes A or C.";
      in.title = "Group Codes";
      // Empty on the first round; after No it brings back the last answer for editing.
      in.defaultText = answer;
      in.x = 3000;
      in.y = 5000;
      const std::string given = ui_.input(in);
      if (given.empty()) return 0;
      answer = given;
      codes = groupCodesOf(answer);
    }
    choice = chooseSubset(s_, mode, codes);
    if (choice.count == 0) {
      ui_.msg("No records have been designated for moving into subset file", "Writing Subset", Buttons::OK,
              Icon::Information);
      return 0;
    }
    // A subset is what a run reads: a record holding a number a run refuses (from a library
    // opened as it stands) is mended before any subset takes it.
    for (int i = 1; i < static_cast<int>(choice.levels.size()); ++i) {
      if (choice.levels[static_cast<std::size_t>(i)] == 0 || !lib.inUse(i)) continue;
      const library::RecordValueFault f = library::recordValueFault(library::recordLineOf(lib, i));
      if (!f) continue;
      ui_.msg("Record" + plat::strForm(i) + " holds " + f.fault.value + " (" + f.field + "), where only " +
                  f.fault.range + " can stand. No subset was written, since a run refuses a library holding it; "
                  "mend the record and write the subset again.",
              "Writing Subset", Buttons::OK, Icon::Information);
      return 0;
    }
    colourGroupCells(choice.levels, true);

    // The confirmation frame: every guarded command does nothing until it is answered.
    s_.SubsetAnswerYes = s_.SubsetAnswerNo = s_.SubsetAnswerCancel = 0;
    s_.SubsetConfirmPending = 1;
    f_.fraSaveSubsetVisible = true;
    f_.lblYellowRecordsVisible = choice.tookAlong;
    f_.lblNrecords = "Records to be written (" + std::to_string(choice.count) +
                     ") are highlighted in the group code column. Do you want to write this set?";
    w_.refresh();
    // The three buttons only set these flags, which were cleared above so that an answer from an
    // earlier round cannot end this wait at once.
    ui_.waitUntil([this] { return s_.SubsetAnswerYes || s_.SubsetAnswerNo || s_.SubsetAnswerCancel; });
    s_.SubsetConfirmPending = 0;
    f_.fraSaveSubsetVisible = false;
    w_.refresh();
    if (s_.SubsetAnswerYes) break;
    // No waits for another group code answer; Cancel (or a wait left unanswered) ends.
    if (!s_.SubsetAnswerNo || mode == kSubsetByExtract) return 0;
    // The next answer may choose other records, so this round's colours go before the new choice
    // replaces the levels.
    colourGroupCells(choice.levels, false);
  }

  const std::string name = GetSubsetFileName("");
  if (name.empty()) return 0;
  const plat::Answer a = ui_.msg("Do you want to include documentation at top of new file? ", "Saving Subset",
                                 Buttons::YesNoCancel, Icon::Question);
  if (a == plat::Answer::Cancel) return 0;
  std::string documentation;
  if (a == plat::Answer::Yes) {
    // Cancel in the editor gives no text, and the subset is then still written, with empty
    // documentation.
    const std::optional<std::string> edited = w_.editDocumentation(name, lib.FileDocumentation);
    if (edited) documentation = *edited;
  }
  // Written as a subset; the open library keeps its own file type.  A subset is not the
  // open library: LibrarySaved keeps its value, so unsaved edits are still asked for.
  const int fileType = lib.FileType;
  lib.FileType = library::kSubsetFile;
  const int status = WriteLibraryFile(s_, ui_, name, choice.levels, documentation);
  lib.FileType = fileType;
  // A failed write leaves LastWriteStatus as it was; only the returned status tells of it.
  if (status == 1) s_.LastWriteStatus = 1;
  return status;
}

// Asks until a name is free or may be written over; "" means the user gave up, and the caller then
// writes nothing. The folder of a chosen file is remembered even when overwriting is refused, so
// the next dialog opens there.
std::string LibraryManager::GetSubsetFileName(std::string name) {
  if (s_.SubsetFolder.empty()) s_.SubsetFolder = s_.StartFolder;
  if (plat::equalsNoCase(s_.SubsetFolder, s_.StartFolder))
    ui_.msg(subsetFolderAdvice(s_.StartFolder, "\n\r\n\r"), "Folder specification for subset files", Buttons::OK,
            Icon::Information);
  const bool contact = s_.lib.Kind == library::kContact;
  const std::string ext = contact ? ".SCN" : ".SRS";
  for (;;) {
    plat::FileDialogSpec d;
    d.title = "Specify Subset File Name to be Saved";
    d.filter = contact ? "Contact Library Files (*.SCN)|*.SCN" : "Residue Library Files (*.SRS)|*.SRS";
    // After No to overwriting, name holds the refused choice and is offered again if it has the
    // kind's extension; otherwise the dialog starts with a blank name.
    d.fileName = plat::endsWithNoCase(name, ext) ? name : "";
    d.initialFolder = s_.SubsetFolder;
    const std::optional<std::string> chosen = ui_.saveFile(d);
    returnToStartFolder();
    if (!chosen) return "";
    name = plat::trim(*chosen);
    if (!name.empty() && plat::lastSeparator(name) > 0) {
      const std::string folder = plat::folderPart(name);
      s_.SubsetFolder = folder.substr(0, folder.size() - 1);
    }
    if (name.empty() || !plat::fileExists(name)) return name;
    const plat::Answer a = ui_.msg(name + " already exists. Are you sure that you want to write over this file?",
                                   "Confirmation", Buttons::YesNoCancel, Icon::Question);
    if (a == plat::Answer::Yes) return name;
    if (a != plat::Answer::No) return "";
  }
}

void LibraryManager::cmdSubsetYes_Click() { s_.SubsetAnswerYes = 1; }
void LibraryManager::cmdSubsetNo_Click() { s_.SubsetAnswerNo = 1; }
void LibraryManager::cmdSubsetCancel_Click() { s_.SubsetAnswerCancel = 1; }

// Takes the record number from column 0 and not from the row, since a record can stand in another
// row than its own number. The record's mark and the X in the grid are set together so that they
// agree.
void LibraryManager::setExtractMarks(int mark) {
  w_.setGridRedraw(false);
  for (int row = 1; row <= s_.lib.HighestRecord && row < w_.gridRows(); ++row) {
    const std::string cell = plat::trim(w_.cellText(row, 0));
    const double v = plat::isNumeric(cell) ? plat::val(cell) : 0;
    // The range is tested before rounding, so the result stays an index of Records: 2.5 gives 2,
    // 3.5 gives 4, and a value above kMaxRecords gives 0 and is skipped.
    const long long record = v >= 1 && v <= library::kMaxRecords ? plat::roundHalfEven(v) : 0;
    if (record < 1) continue;
    s_.lib.Records[static_cast<std::size_t>(record)].RecordExtract = mark;
    w_.setCellText(row, 8, mark ? "X" : "");
  }
  w_.setGridRedraw(true);
}

void LibraryManager::cmdXAll_Click() { setExtractMarks(1); }
void LibraryManager::cmdXOff_Click() { setExtractMarks(0); }

}  // namespace shelver10
