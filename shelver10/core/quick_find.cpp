// Quick find: the group, text and source boxes search cyclically from the record each
// found last; the record-number box goes to a number.
#include "platform/core/numforms.h"
#include "platform/core/text.h"
#include "shelver10/core/manager.h"

namespace shelver10 {

using plat::Buttons;
using plat::Icon;

namespace {

// An empty field never counts as a hit, whatever the search text.
bool fieldHolds(const std::string& field, const std::string& text) {
  return !field.empty() && plat::containsTextNoCase(field, text);
}

bool matches(const library::LibraryRecord& r, QuickFindBox box, const std::string& text) {
  switch (box) {
    case QuickFindBox::Group: return fieldHolds(r.RecordGroup, text);
    case QuickFindBox::Text:
      return fieldHolds(r.RecordDescription, text) || fieldHolds(r.RecordDocumentation, text);
    case QuickFindBox::Source: return fieldHolds(r.RecordSource, text);
  }
  return false;
}

}  // namespace

void LibraryManager::QuickFindText(QuickFindBox box, const std::string& boxText) {
  const std::string text = plat::trim(boxText);
  if (text.empty()) return;
  if (!recordSettled()) return;
  // A reference, so the assignments below write the box's own position back into the form and the
  // three boxes keep separate places.
  int& position = box == QuickFindBox::Group  ? f_.QuickFindGroupPosition
                  : box == QuickFindBox::Text ? f_.QuickFindTextPosition
                                              : f_.QuickFindSourcePosition;
  const library::FunctionLibrary& lib = s_.lib;
  const int highest = std::min(lib.HighestRecord, library::kMaxRecords);
  // P + 1 .. HighestRecord, then 1 .. P, each number once.
  const int start = position >= 0 && position < highest ? position : 0;
  // With HighestRecord 5 and position 3, start is 3 and i runs 4, 5, 1, 2, 3. The record found
  // last is tested last, so a single match is found again rather than reported missing. With an
  // empty library the loop does not run, and the modulo never divides by 0.
  for (int step = 1; step <= highest; ++step) {
    const int i = (start + step - 1) % highest + 1;
    if (!lib.Records[i].inUse() || !matches(lib.Records[i], box, text)) continue;
    position = i;
    f_.SelectedRecord = i;
    // The highlighted row is passed back unchanged and no colour is asked for, unlike after Copy
    // and Move.
    selectRecord(i, f_.HighlightedGridRow, false);
    w_.refresh();
    return;
  }
  // After a failure the next search in this box starts behind the selected record, not behind the
  // old hit.
  position = f_.SelectedRecord;
  // Indexed by the QuickFindBox value, so the order must stay Group, Text, Source.
  static const char* const messages[] = {"No instances of this Group Code found in Group Code column.",
                                         "No instances of this search string found in Description or Documentation.",
                                         "No instances of this search string found in Source Column."};
  ui_.msg(messages[static_cast<int>(box)], "Text Search", Buttons::OK, Icon::Exclamation);
}

void LibraryManager::QuickFindRecord(const std::string& boxText) {
  if (plat::trim(boxText).empty() || !plat::isNumeric(boxText)) return;
  if (!recordSettled()) return;
  const double v = plat::val(boxText);
  // The range test comes before the rounding so that a huge number cannot overflow; it becomes 0
  // and gets the message below. Halves go to the even number: 2.5 finds record 2, and 0.5 becomes
  // 0 and is refused.
  const long long n = v > -1e9 && v < 1e9 ? plat::roundHalfEven(v) : 0;
  if (n < 1 || n > library::kMaxRecords) {
    ui_.msg("Quick Find Record # must be > 0 and <= " + plat::strForm(library::kMaxRecords), "Quick Find",
            Buttons::OK, Icon::Exclamation);
    return;
  }
  const int record = static_cast<int>(n);
  if (s_.RecordGridRow[record] == 0) {
    // The close-up view has no row for an empty number: nothing is selected.
    if (!s_.SubsetConfirmPending) w_.hideEntryPanel(f_.HighlightedGridRow);
    return;
  }
  f_.SelectedRecord = record;
  selectRecord(record, f_.HighlightedGridRow, false);
  w_.refresh();
}

}  // namespace shelver10
