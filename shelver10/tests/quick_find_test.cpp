// Quick find: the cyclic text searches with their remembered positions and the record
// number box.
#include <gtest/gtest.h>

#include "shelver10/tests/manager_fixture.h"

namespace {

using namespace shelver10;
using namespace shelver10::testing;

// Records 1 to 4 with group codes AB, C, ab, B; record 4's documentation holds "north".
struct Searched : Manager {
  Searched() {
    // The library starts with four records in use, each described as "record N", which is what the
    // Text searches for "record" rely on.
    openWith({1, 2, 3, 4});
    // Index 0 is a filler so that the index equals the record number.
    const char* groups[] = {"", "AB", "C", "ab", "B"};
    for (int i = 1; i <= 4; ++i) s.lib.Records[i].RecordGroup = groups[i];
    s.lib.Records[2].RecordSource = "Field study";
    s.lib.Records[2].RecordDocumentation = "Relev\xe9s d\x92\xe9t\xe9";  // Relevés d’été
    s.lib.Records[4].RecordDocumentation = "first line\r\nNorth plot";
    // The fields above were set directly in the records, so the grid is rewritten to agree with
    // them before a search starts.
    w.RewriteLibraryGrid(kFullView);
  }
  // The records found by repeated searches (0 for none found).
  std::vector<int> find(QuickFindBox box, const std::string& text, int times) {
    std::vector<int> found;
    for (int k = 0; k < times; ++k) {
      // A miss leaves the selection where it was, so SelectedRecord alone can't tell it from a hit
      // on the same record. A message added during the search is what marks the miss.
      const int before = static_cast<int>(ui.messages().size());
      m.QuickFindText(box, text);
      found.push_back(static_cast<int>(ui.messages().size()) > before ? 0 : f.SelectedRecord);
    }
    return found;
  }
};

// Each expected list holds one entry per repeated search. For "b" the matches are AB (1), ab (3)
// and B (4); record 2 with C is stepped over, and the fourth search wraps to 1.
TEST(QuickFind, TextSearchesStepThroughTheMatchesAndWrap) {
  struct Case {
    QuickFindBox box;
    const char* text;
    std::vector<int> found;
  };
  // Matching ignores case and blanks around the text and accepts a part of the field. A text with
  // a single match, such as "C", is found again at the same record after a full turn, not reported
  // as missing.
  const Case cases[] = {
      {QuickFindBox::Group, "b", {1, 3, 4, 1}},
      {QuickFindBox::Group, "  b ", {1, 3, 4, 1}},
      {QuickFindBox::Group, "C", {2, 2}},
      {QuickFindBox::Group, "X", {0}},
      {QuickFindBox::Text, "NORTH", {4, 4}},
      {QuickFindBox::Text, "record 3", {3}},
      {QuickFindBox::Text, "\xc9T\xc9", {2, 2}},  // ÉTÉ: every letter has its case
      {QuickFindBox::Source, "study", {2}},
  };
  for (const Case& c : cases) {
    Searched t;
    EXPECT_EQ(t.find(c.box, c.text, static_cast<int>(c.found.size())), c.found) << c.text;
  }
}

// In the full view a record's row is its number, so row 40 as the tenth visible row puts row 31 at
// the top (40 - 9).
TEST(QuickFind, AFoundRecordIsSelectedAsTheTenthVisibleRow) {
  Searched t;
  t.put(40, 0, 1);
  t.s.lib.Records[40].RecordGroup = "Z";
  t.w.RewriteLibraryGrid(kFullView);
  t.m.QuickFindText(QuickFindBox::Group, "z");
  EXPECT_EQ(t.w.current, 40);
  EXPECT_EQ(t.w.top, 31);
  EXPECT_EQ(t.f.SelectedGridRow, 40);
  EXPECT_EQ(t.w.calls.back(), "click");
}

TEST(QuickFind, NothingFoundGivesTheBoxesMessageAndRemembersTheSelectedRecord) {
  struct Case {
    QuickFindBox box;
    const char* text;
  };
  const Case cases[] = {
      {QuickFindBox::Group, "No instances of this Group Code found in Group Code column."},
      {QuickFindBox::Text, "No instances of this search string found in Description or Documentation."},
      {QuickFindBox::Source, "No instances of this search string found in Source Column."},
  };
  for (const Case& c : cases) {
    Searched t;
    // The selection is moved off the start so that a position taken from it (3) differs from the
    // initial 0.
    t.select(3);
    t.m.QuickFindText(c.box, "nowhere");
    ASSERT_EQ(t.ui.messages().size(), 1u);
    EXPECT_EQ(t.ui.lastMessage()->text, c.text);
    EXPECT_EQ(t.ui.lastMessage()->title, "Text Search");
    EXPECT_EQ(t.ui.lastMessage()->icon, plat::Icon::Exclamation);
    // The next search starts after the record that was selected.
    const int positions[] = {t.f.QuickFindGroupPosition, t.f.QuickFindTextPosition, t.f.QuickFindSourcePosition};
    // The box's enumerator value is the index here, so the array has to list the positions in
    // enumerator order.
    EXPECT_EQ(positions[static_cast<int>(c.box)], 3);
  }
  // A library without records.
  Manager empty;
  // With no records to go round, the search still has to end, and with the same message title.
  empty.openWith({});
  empty.m.QuickFindText(QuickFindBox::Group, "b");
  EXPECT_EQ(empty.ui.lastMessage()->title, "Text Search");
}

// The group searches stop at 3, the text search then starts from its own position and finds 1, and
// the next group search goes on to 4 as if nothing had come between.
TEST(QuickFind, EachBoxKeepsItsOwnPositionAcrossLibraries) {
  Searched t;
  EXPECT_EQ(t.find(QuickFindBox::Group, "b", 2), (std::vector<int>{1, 3}));
  EXPECT_EQ(t.find(QuickFindBox::Text, "record", 1), std::vector<int>{1});
  EXPECT_EQ(t.find(QuickFindBox::Group, "b", 1), std::vector<int>{4});
  t.select(2);  // a click moves no position
  // The text position is still 1, so the next match is 2. Had the click on 2 moved it, the search
  // would have found 3.
  EXPECT_EQ(t.find(QuickFindBox::Text, "record", 1), std::vector<int>{2});
  // A smaller library: a position above its highest record starts again at 1.
  t.f.QuickFindGroupPosition = 900;
  t.openWith({1, 2});
  t.s.lib.Records[2].RecordGroup = "b";
  EXPECT_EQ(t.find(QuickFindBox::Group, "b", 1), std::vector<int>{2});
}

TEST(QuickFind, TheRecordBoxGoesToANumber) {
  struct Case {
    const char* text;
    int selected;  // -1: the range message; 0: nothing happens
  };
  // 700 lies above the highest record, 200, but is within 1 to 1000, so its empty row is selected.
  // 12.5 goes to 12, a result that cutting off and rounding halves to even both give.
  const Case cases[] = {{"1001", -1}, {"0", -1}, {"-3", -1}, {"99999", -1}, {"12.5", 12},
                        {"abc", 0},   {"", 0},   {"700", 700}, {" 3 ", 3}};
  for (const Case& c : cases) {
    Manager t;
    t.openWith({1, 3, 12, 200});
    t.select(1);
    t.m.QuickFindRecord(c.text);
    if (c.selected < 0) {
      ASSERT_EQ(t.ui.messages().size(), 1u) << c.text;
      EXPECT_EQ(t.ui.lastMessage()->text, "Quick Find Record # must be > 0 and <=  1000");
      EXPECT_EQ(t.ui.lastMessage()->title, "Quick Find");
      EXPECT_EQ(t.f.SelectedRecord, 1);
    } else {
      EXPECT_TRUE(t.ui.messages().empty()) << c.text;
      EXPECT_EQ(t.f.SelectedRecord, c.selected ? c.selected : 1) << c.text;
    }
  }
}

// The close-up view has no row for number 7, which is not in use, so there is nothing to select:
// the selection stays at 20 and no click follows.
TEST(QuickFind, AnEmptyNumberWithoutARowInTheCloseUpViewSelectsNothing) {
  Manager t;
  t.openWith({1, 5, 20});
  t.w.RewriteLibraryGrid(kCloseUpView);
  t.select(20);
  t.m.QuickFindRecord("7");
  EXPECT_EQ(t.f.SelectedRecord, 20);
  EXPECT_FALSE(t.w.panelShown);
  EXPECT_NE(t.w.calls.back(), "click");
}

// Yes means the user wants to keep the edit, so the command is given up before it moves the
// selection or the remembered position.
TEST(QuickFind, AChangedRecordIsAskedForFirst) {
  Searched t;
  t.select(2);
  t.f.RecordChanged = 1;
  t.ui.answerMessage(plat::Answer::Yes);
  t.m.QuickFindText(QuickFindBox::Group, "b");
  EXPECT_EQ(t.f.SelectedRecord, 2);
  EXPECT_EQ(t.f.QuickFindGroupPosition, 0);
  // The change is still pending after the first Yes, so the second command asks again and needs
  // its own answer.
  t.ui.answerMessage(plat::Answer::Yes);
  t.m.QuickFindRecord("4");
  EXPECT_EQ(t.f.SelectedRecord, 2);
}

}  // namespace
