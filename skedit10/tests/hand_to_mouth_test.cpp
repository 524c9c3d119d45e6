// The hand-to-mouth transfer: the exclusive percent and index boxes, Ok/Exit's check of
// every row before one store, and the window owned by the route screen.
#include <gtest/gtest.h>

#include "platform/core/scripted_ui.h"
#include "skedit10/core/hand_to_mouth.h"

namespace {

using namespace skedit10;
using plat::Answer;

// Stands in for the window: the checks read and write these strings, and the last focus request is
// kept for the tests to inspect.
struct Boxes : HandToMouthView {
  // The bool picks the column: 0 holds the percentages, 1 the contact indices. Rows count from 0.
  std::array<std::array<std::string, 6>, 2> t;  // [index][row]
  // Stays -1 until a check moves the focus.
  int focusRow = -1;
  bool focusIndex = false;
  std::string text(bool index, int row) const override { return t[index][row]; }
  void setText(bool index, int row, const std::string& s) override { t[index][row] = s; }
  void setFocus(bool index, int row) override {
    focusIndex = index;
    focusRow = row;
  }
};

// A contact library with records 2 and 4; Child 1-3 (row 1) and Adult 18+ (row 5) ticked.
struct HtM {
  EditorState st;
  plat::ScriptedUi ui;
  Boxes boxes;
  // Built from the three members above, so it must stay declared after them.
  HandToMouthChecks checks{st, ui, boxes};
  HtM() {
    ResetScenarioArrays(st);
    // Indices 1 and 3 get no row, which makes 3 a gap below the highest index.
    st.Libraries.Contact.RowOfIndex[2] = 1;
    st.Libraries.Contact.RowOfIndex[4] = 2;
    st.Libraries.Contact.HighestLoadedIndex = 4;
  }
};

// Only a percentage that is valid is worth a question before it is deleted. With 150 or abc in the
// box, the percentage is cleared without any message.
TEST(HandToMouth, AnIndexBesideAValidPercentAsksFirst) {
  HtM t;
  t.boxes.t[0][1] = "20";
  t.boxes.t[1][1] = "2";
  t.ui.answerMessage(Answer::Yes);
  t.checks.indexBox(1);
  EXPECT_EQ(t.ui.lastMessage()->text,
            "Entering an Index for Child 1-3 will delete the Percentage Value in the left column. Continue?");
  EXPECT_EQ(t.boxes.t[0][1], "");
  EXPECT_EQ(t.boxes.t[1][1], "2");
  for (const char* percent : {"150", "abc"}) {
    HtM u;
    u.boxes.t[0][1] = percent;
    u.boxes.t[1][1] = "2";
    u.checks.indexBox(1);
    EXPECT_TRUE(u.ui.messages().empty());
    EXPECT_EQ(u.boxes.t[0][1], "");
  }
}

TEST(HandToMouth, BoxChecksRefuseOutOfRangeValues) {
  // 40000 would not fit a signed 16-bit integer, yet it must get the same message as 1001.
  for (const char* index : {"1001", "40000"}) {
    HtM t;
    t.boxes.t[1][3] = index;
    t.checks.indexBox(3);
    EXPECT_EQ(t.ui.lastMessage()->text, "Contact Index value cannot be set larger than 1000.");
    EXPECT_EQ(t.boxes.focusRow, 3);
  }
  HtM t;
  t.boxes.t[0][2] = "150";
  t.boxes.t[1][2] = "-3";
  t.checks.percentBox(2);
  EXPECT_EQ(t.ui.lastMessage()->text, "Percentage value must be between 0 and 100.");
  EXPECT_EQ(t.boxes.t[1][2], "") << "an index out of range goes without a question";
  EXPECT_EQ(t.ui.messages().size(), 1u);
}

TEST(HandToMouth, OkStoresAllRowsOrNothing) {
  HtM t;
  t.boxes.t[1][0] = "2.5";
  t.boxes.t[1][1] = "3.5";
  t.boxes.t[0][2] = "12.5";
  EXPECT_TRUE(t.checks.store());
  EXPECT_EQ(t.st.Scenario.HandToMouth[1].HtmContactIndex, 2);
  EXPECT_EQ(t.st.Scenario.HandToMouth[2].HtmContactIndex, 4);
  EXPECT_EQ(t.st.Scenario.HandToMouth[3].HtmPercent, 12.5f);
  EXPECT_EQ(t.st.Scenario.HandToMouth[3].HtmContactIndex, 0);
  // Storing marks the scenario as unsaved.
  EXPECT_EQ(t.st.Session.FileSaved, 0);

  struct Bad {
    int row;
    bool index;
    const char* text;
    const char* message;
  } bad[] = {{4, true, "-2", "There is no distribution record in the current contact library with index number -2."},
             {4, true, "3", "There is no distribution record in the current contact library with index number 3."},
             {5, false, "150", "Percentage value must be between 0 and 100."}};
  for (const Bad& b : bad) {
    HtM u;
    // A valid row above the bad one: if rows were stored as they were checked, this one would
    // already have changed the scenario by the time the bad row is refused.
    u.boxes.t[1][0] = "2";
    u.boxes.t[b.index][b.row] = b.text;
    const agx::AgxScenario before = u.st.Scenario;
    EXPECT_FALSE(u.checks.store()) << b.text;
    EXPECT_EQ(u.ui.lastMessage()->text, b.message);
    EXPECT_EQ(u.boxes.focusRow, b.row);
    EXPECT_EQ(u.boxes.focusIndex, b.index);
    EXPECT_TRUE(u.st.Scenario == before) << "the rows above are not stored either";
  }
}

TEST(HandToMouth, ReopeningShowsTheIndexOrElseThePercent) {
  HtM t;
  t.st.Scenario.HandToMouth[2].HtmContactIndex = 4;
  t.st.Scenario.HandToMouth[6].HtmPercent = 2.5f;
  t.st.Scenario.HandToMouth[1].HtmPercent = 9;
  // The flags follow the box rows, so rows 1 and 5 are ticked. They show entries 2 and 6, while
  // the 9 percent in entry 1 belongs to the unticked row 0 and must not appear.
  t.checks.fill({false, true, false, false, false, true});
  EXPECT_EQ(t.boxes.t[1][1], "4");
  EXPECT_EQ(t.boxes.t[0][1], "");
  EXPECT_EQ(t.boxes.t[0][5], "2.5");
  EXPECT_EQ(t.boxes.t[0][0], "") << "unticked rows stay empty";
  EXPECT_EQ(t.boxes.t[0][2], "");
}

}  // namespace
