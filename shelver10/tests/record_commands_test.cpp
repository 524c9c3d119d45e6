// The record buttons of the entry panel (Copy to, Move to, Delete, Mark Refs) and the
// reference table they go by, driven through the manager with scripted answers.
#include <gtest/gtest.h>

#include "shelver10/core/references.h"
#include "shelver10/tests/manager_fixture.h"

namespace {

using namespace shelver10;
using namespace shelver10::testing;
using plat::Answer;

// Which parameters name a record depends on the type: 1 and 2 for types 8, 10, 11, 15 and 16, all
// three for 9, 2 and 3 for 14, and only 2 for 13, if its file name is that of the open library.
// Cases with further parameters filled in, such as type 10 with 3, show that the rest are ignored.
TEST(References, TheTableNamesTheRecordsOfEachTypeThatReferToOthers) {
  Manager t;
  t.openWith({1, 2, 3, 4, 5, 6, 7, 8});
  struct Case {
    int type;
    float p1, p2, p3;
    const char* file;
    std::array<int, 4> named;  // [k]: record named by parameter k
  };
  // 0 stands for no reference, and a number above 1000 gives it too: type 8 with 1 and 1001 names
  // only record 1.
  const Case cases[] = {
      {8, 1, 2, 0, "", {0, 1, 2, 0}},
      {9, 3, 4, 5, "", {0, 3, 4, 5}},
      {10, 1, 2, 3, "", {0, 1, 2, 0}},
      {11, 2.5f, 3.5f, 0, "", {0, 2, 4, 0}},  // halves to even
      {14, .3f, 4, 5, "", {0, 0, 4, 5}},
      {15, 6, 7, 0, "", {0, 6, 7, 0}},
      {16, 7, 8, 0, "", {0, 7, 8, 0}},
      {13, 0, 3, 0, "c:\\other\\lib.mcn", {0, 0, 3, 0}},  // the open library's name, any folder
      {13, 0, 3, 0, "OTHER.MCN", {0, 0, 0, 0}},
      {3, 1, 2, 3, "", {0, 0, 0, 0}},
      {8, 1, 1001, 0, "", {0, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    // Each case overwrites record 20, so the file name is set again every time, also to empty, or
    // a type 13 name would carry over.
    t.put(20, c.type, c.p1, c.p2, c.p3);
    t.s.lib.Records[20].RecordFileName = c.file;
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(referencedRecord(t.s, 20, k), c.named[k]) << c.type << " " << k;
  }
  // Record 20 names 3 by its first parameter and record 21 by its third, so the reverse lookup has
  // to try each parameter of a record. Its result is in ascending record order.
  t.put(20, 8, 3, 5, 0);
  t.put(21, 14, .5f, 5, 3);
  EXPECT_EQ(referringRecords(t.s, 3), (std::vector<int>{20, 21}));
  EXPECT_TRUE(referringRecords(t.s, 20).empty());
}

// Copy and Move of record 5 with an answer to the target prompt.
struct Prompted {
  Manager t;
  // The constructor runs the whole command, so a test only looks at the outcome. The answer is
  // queued before the click because the prompt takes it during the click; clearing the calls after
  // the selection makes the prompt the first call recorded.
  explicit Prompted(bool move, const std::string& answer) {
    t.openWith({1, 5, 7, 20});
    t.select(5);
    t.ui.clearCalls();
    t.ui.answerInput(answer);
    if (move)
      t.m.cmdMove_Click();
    else
      t.m.cmdCopy_Click();
  }
};

TEST(CopyAndMove, TheTargetPromptAcceptsWholeNumbersFrom1To1000) {
  struct Case {
    const char* answer;
    int stored;  // the record stored, 0 none
    const char* copyMessage;
    const char* moveMessage;
  };
  // The number is rounded, halves to even, before the range is checked: 12.5 gives 12 and 999.5
  // gives 1000, but 0.4 gives 0 and 1000.6 gives 1001, both out of range. 5 is the source itself
  // and is refused like any other number in use. An empty answer ends the command without a
  // message.
  const Case cases[] = {
      {"12.5", 12, "", ""},
      {"999.5", 1000, "", ""},
      {"0.4", 0, "Invalid row Record", "Invalid record number."},
      {"1000.6", 0, "Invalid row Record", "Invalid record number."},
      {"abc", 0, "Invalid row Record", "Invalid record number."},
      {"7x", 0, "Invalid row Record", "Invalid record number."},
      {"7", 0, "This record is already active. You can only copy a record to an inactive record.",
       "This record is already active. You can only move a record to an inactive record."},
      {"5", 0, "This record is already active. You can only copy a record to an inactive record.",
       "This record is already active. You can only move a record to an inactive record."},
      {"", 0, "", ""},
  };
  for (const Case& c : cases)
    for (bool move : {false, true}) {
      Prompted p(move, c.answer);
      Manager& t = p.t;
      const std::string what = std::string(move ? "move " : "copy ") + c.answer;
      const plat::UiCall& prompt = t.ui.calls().front();
      EXPECT_EQ(prompt.text, move ? "Move this record from 5 to Record ..." : "Copy record from 5 to Record ...");
      EXPECT_EQ(prompt.title, move ? "Move Record" : "Copy Record");
      const std::string expected = move ? c.moveMessage : c.copyMessage;
      if (expected.empty()) {
        EXPECT_TRUE(t.ui.messages().empty()) << what;
      } else {
        ASSERT_EQ(t.ui.messages().size(), 1u) << what;
        EXPECT_EQ(t.ui.lastMessage()->text, expected) << what;
        EXPECT_EQ(t.ui.lastMessage()->title, move ? "Move Record" : "Copy Record");
      }
      if (c.stored) {
        // The description "record 5" identifies the source, so finding it at the target shows that
        // the content arrived.
        EXPECT_EQ(t.s.lib.Records[c.stored].RecordDescription, "record 5") << what;
        // Copy leaves the source in use, Move frees it.
        EXPECT_EQ(t.s.lib.inUse(5), !move) << what;
        EXPECT_EQ(t.f.SelectedRecord, c.stored) << what;
        EXPECT_EQ(t.w.current, c.stored);
        // The target is shown as the tenth visible row: for 12 the top row is 3, for 1000 it is
        // 991.
        EXPECT_EQ(t.w.top, c.stored - 9);
        EXPECT_EQ(t.s.LibrarySaved, 0) << what;
      } else {
        // A refused or cancelled command must not mark the library as unsaved, or Close would ask
        // about a change that was never made.
        EXPECT_EQ(t.s.LibrarySaved, 1) << what;
        EXPECT_TRUE(t.s.lib.inUse(5));
      }
    }
}

TEST(CopyAndMove, AnEmptyNumberHasNothingToCopy) {
  Manager t;
  t.openWith({1});
  // Number 3 can be selected though no record is stored there; the source has to be in use.
  t.select(3);
  t.m.cmdCopy_Click();
  EXPECT_EQ(t.ui.lastMessage()->text, "No record at this location.");
  EXPECT_EQ(t.ui.lastMessage()->title, "Copy Record");
}

TEST(CopyAndMove, ACopyIsStoredAsEnterStoresItAndKeepsTheTargetsMark) {
  Manager t;
  t.openWith({5});
  // The mark is set at number 12 while no record is stored there, so storing the copy must not
  // reset it.
  t.s.lib.Records[12].RecordExtract = 1;
  t.s.lib.Records[5].RecordExtract = 1;
  t.w.RewriteLibraryGrid(kFullView);
  t.select(5);
  t.w.panel.txtParam1 = "2.5";  // an edit answered No at the unsaved-record question
  t.f.RecordChanged = 1;
  t.ui.answerMessage(Answer::No);
  t.ui.answerInput("12");
  t.m.cmdCopy_Click();
  // The copy takes what the panel shows, including the edit that was answered No. Record 5 itself
  // keeps its stored 5, so the edit ends up only in the copy.
  EXPECT_EQ(t.s.lib.Records[12].RecordParam[1], 2.5f);
  EXPECT_EQ(t.s.lib.Records[5].RecordParam[1], 5.0f);
  EXPECT_EQ(t.s.lib.Records[12].RecordExtract, 1);
  // Storing above the old highest record, 5, raises the count and its label to 12.
  EXPECT_EQ(t.s.lib.HighestRecord, 12);
  EXPECT_EQ(t.f.lblHighestRec, "12");
  EXPECT_EQ(t.w.cells[12][3], "2.5");
  EXPECT_EQ(t.w.cells[12][8], "X");
  EXPECT_EQ(t.w.colour(5, 1), CellColour::Default);
}

TEST(CopyAndMove, ACumulativeRecordNeedsATableAndIsRefusedAt500) {
  Manager t;
  t.openWith({});
  // For type 7, parameter 1 is the table number and parameter 2 the number of pairs, here table 1
  // with two pairs.
  t.put(5, 7, 1, 2);
  t.s.lib.Tables[1].CumulativePercent[2] = 100;
  t.s.lib.CumulativeTableCount = 500;
  t.w.RewriteLibraryGrid(kFullView);
  t.select(5);
  // A copy is stored from the panel, so the pairs are put into its fields as well as into the
  // table.
  t.w.panel.cumProbability[1] = "0";
  t.w.panel.cumProbability[2] = "100";
  t.ui.answerInput("8");
  t.m.cmdCopy_Click();
  EXPECT_EQ(t.ui.lastMessage()->title, "Saving Cumulative Distribution");
  // The copy needs a table of its own, since two records must not share one. At 500 none is left,
  // and the refusal has to come before anything is stored: no record 8, the count unchanged, the
  // library still saved.
  EXPECT_FALSE(t.s.lib.inUse(8));
  EXPECT_EQ(t.s.lib.CumulativeTableCount, 500);
  EXPECT_EQ(t.s.LibrarySaved, 1);
  // Below the limit the copy takes the next table.
  t.s.lib.CumulativeTableCount = 3;
  t.ui.answerInput("8");
  t.m.cmdCopy_Click();
  // With three tables taken the copy gets number 4, which is stored as its first parameter.
  EXPECT_EQ(t.s.lib.Records[8].RecordParam[1], 4.0f);
  EXPECT_EQ(t.s.lib.CumulativeTableCount, 4);
}

// Records 20 to 25 refer to 5 through different types and parameter places. Each parameter that
// names 5 becomes 9, and the others keep their values, as the .3 and 6 of record 22 show. A
// reference left behind would point at an empty number.
TEST(CopyAndMove, AMoveRedirectsEveryReferenceAndRewritesTheGrid) {
  Manager t;
  t.openWith({3, 5, 6, 7});
  t.put(20, 8, 5, 7, 0);
  t.put(21, 10, 3, 5);
  t.put(22, 14, .3f, 5, 6);
  t.put(23, 15, 5, 2);
  t.put(24, 13, 0, 5);
  t.s.lib.Records[24].RecordFileName = "lib.mcn";
  t.put(25, 13, 0, 5);
  t.s.lib.Records[25].RecordFileName = "other.mcn";
  t.w.RewriteLibraryGrid(kFullView);
  t.select(5);
  t.ui.answerInput("9");
  t.m.cmdMove_Click();
  const auto& r = t.s.lib.Records;
  EXPECT_EQ(r[20].RecordParam, (std::array<float, 4>{0, 9, 7, 0}));
  EXPECT_EQ(r[21].RecordParam, (std::array<float, 4>{0, 3, 9, 0}));
  EXPECT_EQ(r[22].RecordParam, (std::array<float, 4>{0, .3f, 9, 6}));
  EXPECT_EQ(r[23].RecordParam, (std::array<float, 4>{0, 9, 2, 0}));
  EXPECT_EQ(r[24].RecordParam[2], 9.0f);
  EXPECT_EQ(r[25].RecordParam[2], 5.0f);  // another library's record 5
  EXPECT_FALSE(t.s.lib.inUse(5));
  // The rows of the referring records show their old parameters, so the move rewrites the grid
  // instead of only the two rows; column 3 holds parameter 1.
  EXPECT_EQ(t.w.calls.front(), "rewrite 0");
  EXPECT_EQ(t.w.cells[20][3], "9");
  EXPECT_EQ(t.w.cells[5][1], "");
  EXPECT_EQ(t.f.SelectedRecord, 9);
  EXPECT_EQ(t.s.LibrarySaved, 0);
}

TEST(CopyAndMove, AMoveFollowsTheHighestRecordDownAndUp) {
  struct Case {
    const char* target;
    int highest;
  };
  // Moving 30 to 2 leaves 7 as the highest record in use, so the value has to be searched
  // downwards; moving it to 40 raises it to 40.
  for (const Case c : {Case{"2", 7}, Case{"40", 40}}) {
    Manager t;
    t.openWith({1, 7, 30});
    t.select(30);
    t.ui.answerInput(c.target);
    t.m.cmdMove_Click();
    EXPECT_EQ(t.s.lib.HighestRecord, c.highest) << c.target;
    EXPECT_EQ(t.f.lblHighestRec, std::to_string(c.highest));
    // Nothing referred to 30: its row is emptied without a rewrite.
    EXPECT_EQ(t.w.cells[30][1], "");
    // Only the record's columns are cleared. Column 0 keeps the number, since the full view also
    // shows empty numbers.
    EXPECT_EQ(t.w.cells[30][0], "30");
    EXPECT_TRUE(std::find(t.w.calls.begin(), t.w.calls.end(), "rewrite 0") == t.w.calls.end());
  }
}

TEST(CopyAndMove, InTheCloseUpViewANumberWithoutARowGetsOne) {
  Manager t;
  t.openWith({1, 5, 20});
  t.w.RewriteLibraryGrid(kCloseUpView);
  // Row 0 means that the number has no row, but it is also the index of the heading row. The grid
  // has to be rewritten before the copy's cells are written, or they would land in the heading.
  ASSERT_EQ(t.s.RecordGridRow[12], 0);
  t.select(5);
  t.ui.answerInput("12");
  t.m.cmdCopy_Click();
  EXPECT_EQ(t.w.calls[0], "rewrite 1");
  // Records 1, 5, 12 and 20 now take rows 1 to 4, so 12 is in row 3 and 20 has moved down.
  EXPECT_EQ(t.s.RecordGridRow[12], 3);
  EXPECT_EQ(t.w.cells[3][0], "12");
  EXPECT_EQ(t.w.current, 3);
  EXPECT_EQ(t.f.SelectedRecord, 12);
  EXPECT_EQ(t.w.cells[0][1], "");  // nothing written into the heading row
}

TEST(Delete, ARecordThatAnotherRecordReferencesStays) {
  // Type 9 names record 7 by its third parameter, type 16 by its first; either one blocks the
  // delete.
  for (int type : {9, 16}) {
    Manager t;
    t.openWith({1, 7, 8});
    if (type == 9)
      t.put(30, 9, 1, 8, 7);
    else
      t.put(30, 16, 7, 1);
    // Record 31 refers to 7 as well, but the message names just one example, the lowest referring
    // record, 30.
    t.put(31, 8, 7, 1, 0);
    t.w.RewriteLibraryGrid(kFullView);
    t.select(7);
    t.m.cmdDelete_Click();
    // The single message is the refusal: the confirmation question is not asked for a record that
    // can't be deleted.
    ASSERT_EQ(t.ui.messages().size(), 1u);
    EXPECT_EQ(t.ui.lastMessage()->title, "Delete Record");
    EXPECT_EQ(t.ui.lastMessage()->text,
              "You cannot delete this record because it is referenced recursively by other record(s). See (for "
              "example) record  30.\r\nUse 'Mark Refs' to see all records that refer to this record.");
    EXPECT_TRUE(t.s.lib.inUse(7));
    EXPECT_EQ(t.s.LibrarySaved, 1);
  }
}

TEST(Delete, AConfirmedDeleteEmptiesTheNumberAndLowersTheHighestRecord) {
  Manager t;
  t.openWith({2});
  // Record 4 uses table 3, the last one taken, with three pairs.
  t.put(4, 7, 3, 3);
  t.s.lib.Tables[3].CumulativePercent = {0, 0, 50, 100};
  t.s.lib.Tables[3].CumulativeAmount = {0, 1, 2, 3};
  t.s.lib.CumulativeTableCount = 3;
  t.s.lib.Records[4].RecordExtract = 1;
  t.w.RewriteLibraryGrid(kFullView);
  t.select(4);
  t.f.RecordChanged = 1;  // Delete asks nothing about the panel
  t.ui.answerMessage(Answer::No);
  t.m.cmdDelete_Click();
  EXPECT_EQ(t.ui.lastMessage()->title, "Delete Confirmation");
  // No leaves everything as it was, the pending panel change included.
  EXPECT_TRUE(t.s.lib.inUse(4));
  EXPECT_EQ(t.f.RecordChanged, 1);
  t.ui.answerMessage(Answer::Yes);
  t.m.cmdDelete_Click();
  EXPECT_FALSE(t.s.lib.inUse(4));
  // Unlike a copy onto an empty number, a delete resets the mark too.
  EXPECT_EQ(t.s.lib.Records[4].RecordExtract, 0);
  // The table's values are cleared but the table count stays at 3. Tables are not renumbered here,
  // so the table numbers kept in other records stay right.
  EXPECT_EQ(t.s.lib.Tables[3].CumulativeAmount[3], 0.0f);
  EXPECT_EQ(t.s.lib.CumulativeTableCount, 3);
  EXPECT_EQ(t.w.calls.back(), "clear pairs 3");
  EXPECT_EQ(t.w.cells[4][1], "");
  EXPECT_EQ(t.w.cells[4][8], "");
  EXPECT_EQ(t.w.cells[4][0], "4");
  EXPECT_FALSE(t.w.panelShown);
  // Number 3 is empty, so the highest record goes from 4 straight to 2.
  EXPECT_EQ(t.s.lib.HighestRecord, 2);
  EXPECT_EQ(t.f.lblHighestRec, "2");
  EXPECT_EQ(t.f.RecordChanged, 0);
  EXPECT_EQ(t.s.LibrarySaved, 0);
  // The only record left.
  t.select(2);
  t.ui.answerMessage(Answer::Yes);
  t.m.cmdDelete_Click();
  // With no record left the search for the highest one ends at 0.
  EXPECT_EQ(t.s.lib.HighestRecord, 0);
  EXPECT_EQ(t.f.lblHighestRec, "0");
}

TEST(MarkRefs, MarksTheRecordsThatReferToTheSelectedOneAndTheCaptionFollows) {
  Manager t;
  t.openWith({1, 2, 3});
  // Record 10 names 2 and 3, record 11 names 1 and 2, so both refer to record 2 and none refers to
  // 12.
  t.put(10, 8, 2, 3, 0);
  t.put(11, 14, .5f, 1, 2);
  t.w.RewriteLibraryGrid(kFullView);
  EXPECT_EQ(t.f.cmdShowRecursive, "Mark &Refs");
  t.select(1);
  t.s.lib.Records[1].RecordType = 0;
  t.put(12, 0, 1);
  t.w.RewriteLibraryGrid(kFullView);
  t.select(12);
  t.m.cmdShowRecursive_Click();
  EXPECT_EQ(t.ui.lastMessage()->title, "Mark References");
  EXPECT_EQ(t.ui.lastMessage()->text, "No other records reference the current function ( 12) in the current Library.");
  // When nothing refers to the record, the button must not switch to unmarking, as there is no
  // marking to remove.
  EXPECT_EQ(t.f.cmdShowRecursive, "Mark &Refs");
  EXPECT_EQ(t.f.ReferencesMarked, 0);

  t.select(2);
  t.m.cmdShowRecursive_Click();
  EXPECT_EQ(t.f.cmdShowRecursive, "&Unmark Refs");
  EXPECT_EQ(t.f.ReferencesMarked, 1);
  EXPECT_EQ(t.w.colour(10, 0), CellColour::ReferenceMark);
  EXPECT_EQ(t.w.colour(11, 0), CellColour::ReferenceMark);
  // Record 3 is named by record 10 but does not itself refer to 2, so its number cell is not
  // coloured.
  EXPECT_EQ(t.w.colour(3, 0), CellColour::Default);
  EXPECT_EQ(t.w.current, 2);
  // The button removes the marking ...
  t.m.cmdShowRecursive_Click();
  // The caption differs by how the marking ended: "Mar&k Refs" after the button, "Mark Refs" after
  // a grid click, "Mark &Refs" at the start. The place of the ampersand counts in these
  // comparisons.
  EXPECT_EQ(t.f.cmdShowRecursive, "Mar&k Refs");
  // The number cells go back to the colour of the fixed column, not to Default.
  EXPECT_EQ(t.w.colour(10, 0), CellColour::Fixed);
  // ... and so does a grid click.
  t.m.cmdShowRecursive_Click();
  t.select(3);
  EXPECT_EQ(t.f.cmdShowRecursive, "Mark Refs");
  EXPECT_EQ(t.f.ReferencesMarked, 0);
  EXPECT_EQ(t.w.colour(11, 0), CellColour::Fixed);
  // Marking only changes the display, so the library still counts as saved.
  EXPECT_EQ(t.s.LibrarySaved, 1);
}

}  // namespace
