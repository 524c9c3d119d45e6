// The record buttons of the entry panel: Copy to, Move to, Delete and Mark Refs.
#include <algorithm>

#include "platform/core/numforms.h"
#include "platform/core/text.h"
#include "shelver10/core/manager.h"
#include "shelver10/core/references.h"

namespace shelver10 {

using plat::Buttons;
using plat::Icon;

namespace {

// The highest record number in use from `from` down, 0 when none.
int highestInUse(const library::FunctionLibrary& lib, int from) {
  // Starting above kMaxRecords is allowed: the start is capped, so the table is not read past its
  // end.
  for (int i = std::min(from, library::kMaxRecords); i >= 1; --i)
    if (lib.inUse(i)) return i;
  return 0;
}

// Row 0 means that the record has no row in the present view, or that the number is out of range;
// callers must test for it before they touch cells.
int rowOf(const ShelverState& s, int record) {
  return record >= 1 && record <= library::kMaxRecords ? s.RecordGridRow[record] : 0;
}

}  // namespace

bool LibraryManager::recordSettled() {
  // Must come first, because taking the open edit can itself mark the record changed.
  w_.takeOpenEdit();
  if (f_.RecordChanged) ConfirmRecordChange(f_.RecordChanged);
  // Read again here, since ConfirmRecordChange works on the flag by reference and clears it when
  // the command may go on.
  return !f_.RecordChanged;
}

void LibraryManager::colourRow(int row, CellColour colour) {
  if (row < 1 || row >= w_.gridRows()) return;
  // Starts at column 1, so a reference mark in column 0 survives.
  for (int c = 1; c < kLibraryGridCols; ++c) w_.setCellColour(row, c, colour);
}

void LibraryManager::selectRecord(int n, int highlightedRow, bool colour) {
  const int row = rowOf(s_, n);
  f_.SelectedGridRow = row;
  w_.selectGridRow(row);
  if (colour) colourRow(row, CellColour::Selection);
  // Set before grdLib_Click, which loads the panel from the row that selectGridRow made current.
  f_.HighlightedGridRow = highlightedRow;
  w_.grdLib_Click();
}

int LibraryManager::askTarget(bool move) {
  const std::string title = move ? "Move Record" : "Copy Record";
  const int source = f_.SelectedRecord;
  if (!s_.lib.inUse(source)) {
    ui_.msg("No record at this location.", title, Buttons::OK, Icon::Information);
    return 0;
  }
  plat::InputSpec in;
  in.prompt = (move ? "Move this record from " : "Copy record from ") + std::to_string(source) + " to Record ...";
  in.title = title;
  const std::string answer = ui_.input(in);
  if (answer.empty()) return 0;
  const double v = plat::isNumeric(answer) ? plat::val(answer) : 0;
  // A text that is not a number arrives as 0 and fails here. The limits apply before rounding: 0.7
  // is refused although it would round to 1, while 1.5 passes and becomes 2.
  if (!(v >= 1 && v <= library::kMaxRecords)) {
    ui_.msg(move ? "Invalid record number." : "Invalid row Record", title, Buttons::OK, Icon::Information);
    return 0;
  }
  const int target = static_cast<int>(plat::roundHalfEven(v));
  // This also stops a record from being copied or moved onto itself, as the source is in use.
  if (s_.lib.inUse(target)) {
    ui_.msg(std::string("This record is already active. You can only ") + (move ? "move" : "copy") +
                " a record to an inactive record.",
            title, Buttons::OK, Icon::Information);
    return 0;
  }
  return target;
}

void LibraryManager::cmdCopy_Click() { copyOrMove(false); }
void LibraryManager::cmdMove_Click() { copyOrMove(true); }

void LibraryManager::copyOrMove(bool move) {
  if (!recordSettled()) return;
  library::FunctionLibrary& lib = s_.lib;
  const int source = f_.SelectedRecord;
  // Taken before the store, which may change HighestRecord; the move below compares the target
  // with the old value.
  const int highestBefore = lib.HighestRecord;
  const int target = askTarget(move);
  if (!target) return;

  // The panel stored as the target record, exactly as Enter stores it.
  const EntryOutcome out = EnterLibraryRecord(s_, ui_, w_.readEntryPanel(), target, source, move ? 1 : 0);
  w_.showEntryOutcome(out);
  // A refused store leaves the source intact, because a move empties it only after this point.
  if (!out.stored) return;
  s_.LibrarySaved = 0;
  f_.lblHighestRec = std::to_string(lib.HighestRecord);

  if (move) {
    // The old number emptied (its table keeps its pairs, no longer referred to), the
    // references to it redirected.
    lib.Records[source] = library::LibraryRecord{};
    const bool redirected = redirectReferences(s_, source, target);
    // Other rows may show the old number in their parameters, so the whole grid is rewritten.
    if (redirected) w_.RewriteLibraryGrid(kFullView);
    // Looked up after the possible rewrite, which can give records other rows.
    const int oldRow = rowOf(s_, source);
    colourRow(oldRow, CellColour::Default);
    if (!redirected && oldRow >= 1 && oldRow < w_.gridRows())
      for (int c = 1; c < kLibraryGridCols; ++c) w_.setCellText(oldRow, c, "");
    // The source may have been the highest record: moving 20 to 5 when the next one in use is 18
    // must bring HighestRecord down to 18.
    if (target < highestBefore) lib.HighestRecord = highestInUse(lib, library::kMaxRecords);
    f_.lblHighestRec = std::to_string(lib.HighestRecord);
  } else {
    // Must precede selectRecord, which replaces SelectedGridRow with the target's row.
    colourRow(f_.SelectedGridRow, CellColour::Default);
  }
  // In the close-up view an empty number below HighestRecord has no row: the view is
  // written again, so that the new record has one.
  if (rowOf(s_, target) == 0) w_.RewriteLibraryGrid(kCloseUpView);
  // Both rows are looked up only now, after any rewrite. A move names the emptied source row as
  // the highlighted one, a copy the new row.
  selectRecord(target, move ? rowOf(s_, source) : rowOf(s_, target), true);
  w_.refresh();
}

void LibraryManager::cmdDelete_Click() {
  // DeleteLibraryRecord sets this only on success, so it has to start at 0. Pending changes are
  // not asked about first; they are dropped only if the record really goes.
  int deleted = 0;
  DeleteLibraryRecord(f_.SelectedRecord, deleted);
  if (deleted) f_.RecordChanged = 0;
  w_.refresh();
}

void LibraryManager::DeleteLibraryRecord(int n, int& deleted) {
  library::FunctionLibrary& lib = s_.lib;
  if (n < 1 || n > library::kMaxRecords) return;
  // Checked before the question, so that no reference is left pointing at an emptied record.
  const std::vector<int> referring = referringRecords(s_, n);
  if (!referring.empty()) {
    ui_.msg("You cannot delete this record because it is referenced recursively by other record(s). See (for "
            "example) record " +
                plat::strForm(referring.front()) +
                ".\r\nUse 'Mark Refs' to see all records that refer to this record.",
            "Delete Record", Buttons::OK, Icon::Information);
    return;
  }
  if (ui_.msg("Are you sure that you want to delete this distribution from the library?", "Delete Confirmation",
              Buttons::YesNo, Icon::Question) != plat::Answer::Yes)
    return;
  w_.hidePanel();
  library::LibraryRecord& rec = lib.Records[n];
  // Kept before the record is cleared: deleting an empty number must not mark the library as
  // unsaved.
  const bool wasInUse = rec.inUse();
  // Runs before the record is reset, since parameters 1 and 2 tell the table and its pair count.
  // With 12 pairs, entries 1 to 12 are zeroed; a table number out of range skips the table but
  // still clears the grid.
  if (rec.RecordType == 7) {
    // The pairs of its table emptied; the table keeps its number and stays counted.
    const long long pairs = std::clamp<long long>(plat::roundHalfEven(rec.RecordParam[2]), 0, library::kMaxPairs);
    const long long t = plat::roundHalfEven(rec.RecordParam[1]);
    if (t >= 1 && t <= library::kMaxTables)
      for (long long j = 1; j <= pairs; ++j) lib.Tables[t].CumulativePercent[j] = lib.Tables[t].CumulativeAmount[j] = 0;
    w_.clearCumulativeGrid(static_cast<int>(pairs));
  }
  rec = library::LibraryRecord{};
  const int row = rowOf(s_, n);
  if (row >= 1 && row < w_.gridRows())
    for (int c = 1; c < kLibraryGridCols; ++c) w_.setCellText(row, c, "");
  // Only removing the top record can lower the limit. With 1, 4 and 9 in use, deleting 9 gives 4,
  // while deleting 4 leaves 9; deleting the last one gives 0.
  if (n == lib.HighestRecord) lib.HighestRecord = highestInUse(lib, n - 1);
  deleted = 1;
  f_.lblHighestRec = std::to_string(lib.HighestRecord);
  if (wasInUse) s_.LibrarySaved = 0;
}

void LibraryManager::removeReferenceMarks(const std::string& caption) {
  w_.setGridRedraw(false);
  // No list of marked rows is kept, so column 0 is repainted throughout the range.
  for (int r = 1; r <= s_.lib.HighestRecord && r < w_.gridRows(); ++r) w_.setCellColour(r, 0, CellColour::Fixed);
  w_.setGridRedraw(true);
  f_.cmdShowRecursive = caption;
  f_.ReferencesMarked = 0;
}

void LibraryManager::cmdShowRecursive_Click() {
  if (!recordSettled()) return;
  const int selected = f_.SelectedRecord;
  // The button is a toggle: a click while marks are shown only removes them.
  if (f_.ReferencesMarked) {
    removeReferenceMarks(kMarkRefsAfterButton);
    w_.refresh();
    return;
  }
  w_.setGridRedraw(false);
  const std::vector<int> referring = referringRecords(s_, selected);
  for (int i : referring) {
    const int row = rowOf(s_, i);
    // A referring record without a row in this view cannot be marked, yet it still counts for the
    // caption and the flag below.
    if (row >= 1 && row < w_.gridRows()) w_.setCellColour(row, 0, CellColour::ReferenceMark);
  }
  const int row = rowOf(s_, selected);
  if (row >= 1 && row < w_.gridRows()) w_.setCurrentRow(row);
  w_.setGridRedraw(true);
  if (!referring.empty()) {
    f_.cmdShowRecursive = kUnmarkRefsCaption;
    f_.ReferencesMarked = 1;
  } else {
    ui_.msg("No other records reference the current function (" + plat::strForm(selected) +
                ") in the current Library.",
            "Mark References", Buttons::OK, Icon::Information);
  }
  w_.refresh();
}

}  // namespace shelver10
