// Enter: the ordered tests of the entry panel, the first failure winning, and what a
// stored record becomes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"
#include "shelver10/core/panel_layout.h"
#include "shelver10/core/record_entry.h"

namespace {

using namespace shelver10;
using plat::testing::TempDir;

// A library with records 1 (type 0), 2 (1), 3 (3), 6 (0), 9 (9), 12 (12) and 14 (7, table
// 1); 7 holds none.  The open file is C:\LIBS\MY.MCN.
struct Library {
  ShelverState s;
  plat::ScriptedUi ui;
  // The grid row of each record is set to its own number, so an entry for record 40 is expected to
  // answer with grid row 40. Record 14 must agree with the table count: its first parameter, 1, is
  // the table number, its second, 2, the number of pairs, and CumulativeTableCount is 1. Cases
  // that expect a new table to be number 2 rest on that. HighestRecord is likewise set by hand to
  // the last record filled.
  explicit Library(ManagerProfile p = standAloneProfile(), LibraryHost* host = nullptr) : s(std::move(p), host) {
    InitLibraryTables(s);
    applyKind(s, library::kContact);
    s.lib.FileName = "C:\\LIBS\\MY.MCN";
    s.lib.FileType = library::kMasterFile;
    for (auto [i, t] : std::initializer_list<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 3}, {6, 0}, {9, 9}, {12, 12}, {14, 7}})
      s.lib.Records[i].RecordType = t;
    s.lib.Records[14].RecordParam = {0, 1, 2, 0};
    s.lib.CumulativeTableCount = 1;
    s.lib.HighestRecord = 14;
    for (int i = 1; i <= library::kMaxRecords; ++i) s.RecordGridRow[i] = i;
  }
  // Builds a panel that passes the description test, so a case fails only by what it changes. The
  // type is chosen by its full list text, as the entry reads the choice from the text and not from
  // a number. Boxes left out stay empty, and the cumulative grid is left blank for withPairs to
  // fill.
  EntryPanel panel(int type, std::string p1 = "", std::string p2 = "", std::string p3 = "") const {
    EntryPanel p;
    p.cmbDistType = s.DistributionTypeNames[type];
    p.txtParam1 = std::move(p1);
    p.txtParam2 = std::move(p2);
    p.txtParam3 = std::move(p3);
    p.txtDocSF = "a record";
    return p;
  }
};

// Puts the pairs into a copy of the panel as typed text. Grid rows count from 1, so rows[0] lands
// in row 1, and pairs past the twentieth are dropped. A pair of empty strings leaves a gap, which
// some cases use to tell a typed row from a stored pair.
EntryPanel withPairs(EntryPanel p, std::vector<std::pair<std::string, std::string>> rows) {
  for (std::size_t r = 0; r < rows.size() && r < 20; ++r) {
    p.cumProbability[r + 1] = rows[r].first;
    p.cumAmount[r + 1] = rows[r].second;
  }
  return p;
}

// Every case enters one panel into record 5, which the fixture leaves free, so a record in use
// there afterwards can only come from the entry. The expected number names the test that refused
// the panel, which pins the order where a panel breaks more than one rule.
TEST(RecordEntry, TheFirstFailedTestRefusesTheEntryWithItsMessageAndFocus) {
  struct Case {
    const char* name;
    int n;
    EntryPanel panel;
    // These numbers identify a rule and its message; they are not positions in the table below.
    int test;  // 0: stored
    EntryFocus focus;
    std::string title, text;  // "" not checked
    // Row and column of the cumulative cell that gets the focus, both counted from 1: column 1 is
    // the percentile, column 2 the amount. They are compared only when the focus is a cumulative
    // cell.
    int row = 0, col = 0;
  };
  // This library serves only to build panels. The loop makes a new one for each case, so a record
  // stored by one case cannot become a valid reference in the next.
  Library lib;
  auto p = [&](int t, std::string a = "", std::string b = "", std::string c = "") { return lib.panel(t, a, b, c); };
  // Type 0 with the value 1 is a valid entry, so the blank description and the missing type are
  // each the only thing wrong. The description is three spaces rather than empty, which shows that
  // blanks count as no description.
  EntryPanel blank = p(0, "1");
  blank.txtDocSF = "   ";
  EntryPanel noType = p(0, "1");
  noType.cmbDistType = "";
  // Limits are tried from both sides. For type 4 with a first value of 5, a maximum of 4 is
  // refused, 5 is accepted, and 0 is accepted as no maximum. References are rounded: 4.6 becomes
  // 5, the record being entered, and fails as a self-reference. But .5 is not taken as 1, since
  // record 1 is in use and the entry would then be stored. For type 13, d:\elsewhere\my.mcn counts
  // as the open C:\LIBS\MY.MCN, so the comparison leaves out folder and letter case; only then is
  // the record looked up in this library.
  const std::vector<Case> cases = {
      {"blank description", 5, blank, 1, EntryFocus::Description, "Entering Record",
       "Some descriptive material must be entered in the description field"},
      {"no type chosen", 5, noType, 32, EntryFocus::DistType},
      {"type 0 abc", 5, p(0, "abc"), 2, EntryFocus::Param1, "Enter data", "Invalid entry for Parameter #1"},
      {"type 0 -1", 5, p(0, "-1"), 5, EntryFocus::Param1, "Entering Record", "Parameters cannot be set to values < 0."},
      {"type 6 takes no numbers", 5, p(6, "x y.cdf", "abc", "abc"), 0, EntryFocus::Unchanged},
      {"type 2 third box x", 5, p(2, "1", "2", "x"), 4, EntryFocus::Param3, "Enter data", "Invalid entry for Parameter #3"},
      {"type 2 third box blank", 5, p(2, "1", "2", "  "), 0, EntryFocus::Unchanged},
      {"type 1 second box missing", 5, p(1, "1", ""), 3, EntryFocus::Param2},
      {"type 4 maximum 0", 5, p(4, "5", "1", "0"), 0, EntryFocus::Unchanged},
      {"type 4 maximum 4", 5, p(4, "5", "1", "4"), 22, EntryFocus::Param3},
      {"type 4 maximum 5", 5, p(4, "5", "1", "5"), 0, EntryFocus::Unchanged},
      {"type 3 1/1/1", 5, p(3, "1", "1", "1"), 0, EntryFocus::Unchanged},
      {"type 3 2/1/3", 5, p(3, "2", "1", "3"), 21, EntryFocus::Param2, "Entering Record",
       "With triangular distribution, Most Likely Value must be >= Low Value and <= High Value"},
      {"type 3 high below low", 5, p(3, "2", "2", "1"), 20, EntryFocus::Param3},
      {"type 1 high below low", 5, p(1, "2", "1"), 19, EntryFocus::Param2},
      {"type 12 probability 1", 5, p(12, "1"), 23, EntryFocus::Param1},
      {"type 12 probability 0", 5, p(12, "0"), 23, EntryFocus::Param1},
      {"type 12 probability .5", 5, p(12, ".5"), 0, EntryFocus::Unchanged},
      {"type 8 naming itself", 5, p(8, "5", "6"), 8, EntryFocus::Param1, "Save Record",
       "Self-reference of 1st distribution record.  Can't save this record."},
      {"type 8 naming 1001", 5, p(8, "6", "1001"), 6, EntryFocus::Param1, "Entering Record",
       "Records(1) and (2) must be between 1 and 1000."},
      {"type 8 naming an inactive record", 5, p(8, "6", "7"), 12, EntryFocus::Param2, "Save Record",
       "Reference to non-existant distribution by 2nd parameter.  Can't save this record."},
      {"type 8 naming 9 and 12", 5, p(8, "9", "12", "0"), 0, EntryFocus::Unchanged},
      {"type 9 third record itself", 5, p(9, "9", "12", "5"), 10, EntryFocus::Param3},
      {"type 9 third record 1001", 5, p(9, "9", "12", "1001"), 7, EntryFocus::Param3, "Entering Record",
       "Record(3) (optional) must be zero or between 1 and 1000."},
      {"a rounded self-reference", 5, p(10, "4.6", "1"), 8, EntryFocus::Param1},
      {"type 10 with .5", 5, p(10, ".5", "1"), 6, EntryFocus::Param1},
      {"type 15 naming an inactive first record", 5, p(15, "7", "1"), 11, EntryFocus::Param1},
      {"type 14 accepted", 5, p(14, ".3", "2", "3"), 0, EntryFocus::Unchanged},
      {"type 14 with 1001", 5, p(14, ".3", "2", "1001"), 24, EntryFocus::Param1, "Entering Library Record",
       "Parameter #2 and Parameter #3 must both be between 1 and 1000"},
      {"type 14 naming an inactive record", 5, p(14, ".3", "7", "3"), 25, EntryFocus::Param2},
      {"type 13 another subset, record 0", 5, p(13, "other.SCN", "0"), 0, EntryFocus::Unchanged},
      {"type 13 a text file", 5, p(13, "notes.TXT", "1"), 27, EntryFocus::Param1},
      {"type 13 record 1001", 5, p(13, "other.SCN", "1001"), 28, EntryFocus::Param2, "Entering Record",
       "Parameter #2 cannot be set to values < 0 or > 1000 (the highest line record number allowed in any library "
       "file)."},
      {"type 13 the open library naming the record itself", 5, p(13, "d:\\elsewhere\\my.mcn", "5"), 29,
       EntryFocus::Param2},
      {"type 13 the open library, an inactive record", 5, p(13, "my.mcn", "7"), 30, EntryFocus::Param2,
       "Enter Distribution Record", "Sorry. Distribution type 13 error: there is no distribution at record # 7 in this "
       "library file."},
      {"type 13 the open library, a type 9 record", 5, p(13, "MY.MCN", "9"), 31, EntryFocus::Param2},
      {"type 13 the open library, a type 7 record", 5, p(13, "MY.MCN", "14"), 31, EntryFocus::Param2},
      {"type 13 the open library, record 0", 5, p(13, "MY.MCN", "0"), 31, EntryFocus::Param2},
      {"type 13 the open library, a type 12 record", 5, p(13, "MY.MCN", "12"), 0, EntryFocus::Unchanged},
      {"pairs 0/1 50/2 100/3", 5, withPairs(p(7), {{"0", "1"}, {"50", "2"}, {"100", "3"}}), 0, EntryFocus::Unchanged},
      {"a repeated percentile", 5, withPairs(p(7), {{"0", "1"}, {"50", "2"}, {"50", "3"}, {"100", "4"}}), 17,
       EntryFocus::CumulativeCell, "Cumulative Distribution",
       "Each cumulative percentile (after first) must greater than previous entry.", 3, 1},
      {"a falling amount", 5, withPairs(p(7), {{"0", "5"}, {"100", "4"}}), 18, EntryFocus::CumulativeCell, "", "", 2, 2},
      {"a letter as amount", 5, withPairs(p(7), {{"0", "5"}, {"100", "x"}}), 18, EntryFocus::CumulativeCell, "", "", 2,
       2},
      {"a single pair", 5, withPairs(p(7), {{"0", "1"}}), 16, EntryFocus::CumulativeCell, "", "", 1, 1},
      {"a first percentile of 10", 5, withPairs(p(7), {{"10", "1"}, {"100", "2"}}), 15, EntryFocus::CumulativeCell,
       "Cumulative Distribution", "First cumulative percentile must be 0.", 1, 1},
      {"no pair at all", 5, p(7), 33, EntryFocus::CumulativeCell, "", "", 1, 1},
  };
  // Stored cases do not check the messages, because a type 6 or type 13 entry naming a file that
  // cannot be found is stored and still gives a message. Refused cases must give exactly one.
  for (const Case& c : cases) {
    Library t;
    const EntryOutcome out = EnterLibraryRecord(t.s, t.ui, c.panel, c.n);
    EXPECT_EQ(out.test, c.test) << c.name;
    EXPECT_EQ(out.stored, c.test == 0 ? 1 : 0) << c.name;
    EXPECT_EQ(out.focus, c.focus) << c.name;
    if (c.test != 0) {
      EXPECT_FALSE(t.s.lib.inUse(c.n)) << c.name;
      // An ASSERT and not an EXPECT, since the next checks read messages()[0], which must not be
      // reached with an empty list.
      ASSERT_FALSE(t.ui.messages().empty()) << c.name;
      if (!c.title.empty()) {
        EXPECT_EQ(t.ui.messages()[0].title, c.title) << c.name;
      }
      if (!c.text.empty()) {
        EXPECT_EQ(t.ui.messages()[0].text, c.text) << c.name;
      }
      // A second message would mean that the entry went on testing after the first failure.
      EXPECT_EQ(t.ui.messages().size(), 1u) << c.name;
    }
    // In the repeated percentile case the rows are 0, 50, 50 and 100. The second 50 is not greater
    // than the one before it, so the focus goes to row 3, column 1. A falling amount goes to
    // column 2 of the later row.
    if (c.focus == EntryFocus::CumulativeCell) {
      EXPECT_EQ(out.focusRow, c.row) << c.name;
      EXPECT_EQ(out.focusCol, c.col) << c.name;
    }
  }
}

// What no run reads is no entry: a number single precision cannot hold (stored, it would
// be written as INF) is refused as the field's invalid entry, a negative cumulative amount
// as a parameter below 0 is; nothing is stored.  Zero amounts and numbers single precision
// holds are stored as typed.
TEST(RecordEntry, ValuesARunRefusesAreRefusedWithTheEntrysMessages) {
  // Here the row and column are compared in every case, so their default of 0 is itself an
  // expectation: an entry that is stored, or refused for a parameter box, must not name a grid
  // cell.
  struct Case {
    const char* name;
    EntryPanel panel;
    int test;  // 0: stored
    std::string title, text;
    EntryFocus focus = EntryFocus::Unchanged;
    int row = 0, col = 0;
  };
  Library lib;
  auto p = [&](int t, std::string a = "", std::string b = "", std::string c = "") { return lib.panel(t, a, b, c); };
  const std::string enter = "Enter data", cumulative = "Cumulative Distribution";
  const std::string belowZero = "Cumulative amounts cannot be set to values < 0.";
  // The largest single is about 3.4028E38, so 3.4E38 is accepted and 1E39 is not, while 1E-50
  // merely becomes 0. The order of tests shows in the numbers. An amount of -1E39 gives 34 and not
  // 35, so size is tested before sign. Amounts 0 and then -5 also fall, yet give 35 and not 18, so
  // sign is tested before order. A type 12 probability of 1E39 gives 2 and not 23, so a box must
  // hold a usable number before its range matters. Rows are those typed: after an empty row 2 the
  // focus is on row 3.
  const std::vector<Case> cases = {
      {"a negative first amount", withPairs(p(7), {{"0", "-1"}, {"100", "2"}}), 35, cumulative, belowZero,
       EntryFocus::CumulativeCell, 1, 2},
      {"every amount negative", withPairs(p(7), {{"0", "-3"}, {"50", "-2"}, {"100", "-1"}}), 35, cumulative, belowZero,
       EntryFocus::CumulativeCell, 1, 2},
      {"a negative amount after an empty row", withPairs(p(7), {{"0", "0"}, {"", ""}, {"100", "-5"}}), 35, cumulative,
       belowZero, EntryFocus::CumulativeCell, 3, 2},
      {"an amount of 1E39", withPairs(p(7), {{"0", "1"}, {"100", "1E39"}}), 34, enter,
       "Invalid entry for cumulative amount in row 2", EntryFocus::CumulativeCell, 2, 2},
      {"an amount of -1E39 in row 3", withPairs(p(7), {{"0", "0"}, {"", ""}, {"100", "-1E39"}}), 34, enter,
       "Invalid entry for cumulative amount in row 3", EntryFocus::CumulativeCell, 3, 2},
      {"type 0 of 1E39", p(0, "1E39"), 2, enter, "Invalid entry for Parameter #1", EntryFocus::Param1},
      {"type 0 of -1E39", p(0, "-1E39"), 2, enter, "Invalid entry for Parameter #1", EntryFocus::Param1},
      {"type 1 high value 1E39", p(1, "1", "1E39"), 3, enter, "Invalid entry for Parameter #2", EntryFocus::Param2},
      {"type 2 shape 1E400", p(2, "1", "1E400"), 3, enter, "Invalid entry for Parameter #2", EntryFocus::Param2},
      {"type 4 maximum 1E39", p(4, "5", "1", "1E39"), 4, enter, "Invalid entry for Parameter #3", EntryFocus::Param3},
      {"type 8 third record 1E39", p(8, "9", "12", "1E39"), 4, enter, "Invalid entry for Parameter #3",
       EntryFocus::Param3},
      {"type 12 probability 1E39", p(12, "1E39"), 2, enter, "Invalid entry for Parameter #1", EntryFocus::Param1},
      {"type 13 record 1E39", p(13, "other.SCN", "1E39"), 3, enter, "Invalid entry for Parameter #2",
       EntryFocus::Param2},
      {"type 14 second record 1E39", p(14, ".3", "2", "1E39"), 4, enter, "Invalid entry for Parameter #3",
       EntryFocus::Param3},
      {"amounts of 0", withPairs(p(7), {{"0", "0"}, {"100", "0"}}), 0, "", ""},
      {"the top of single precision", p(0, "3.4E38"), 0, "", ""},
      {"a value below the least single", p(0, "1E-50"), 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Library t;
    const EntryOutcome out = EnterLibraryRecord(t.s, t.ui, c.panel, 5);
    EXPECT_EQ(out.test, c.test);
    EXPECT_EQ(out.stored, c.test == 0 ? 1 : 0);
    EXPECT_EQ(out.focus, c.focus);
    EXPECT_EQ(out.focusRow, c.row);
    EXPECT_EQ(out.focusCol, c.col);
    // None of the stored cases names a file, so unlike in the test above a message here would be
    // an error.
    if (c.test == 0) {
      EXPECT_TRUE(t.ui.messages().empty());
      // Parameters are held as floats, where a number that is too large would become infinity.
      // Index 0 is not a parameter and is left out.
      for (int k = 1; k <= 3; ++k) EXPECT_TRUE(std::isfinite(t.s.lib.Records[5].RecordParam[k]));
      continue;
    }
    EXPECT_FALSE(t.s.lib.inUse(5));
    // A refused cumulative entry must not use up a table. The fixture starts with one, so 2 here
    // would mean that a table was taken before all tests had passed.
    EXPECT_EQ(t.s.lib.CumulativeTableCount, 1);
    ASSERT_EQ(t.ui.messages().size(), 1u);
    EXPECT_EQ(t.ui.messages()[0].title, c.title);
    EXPECT_EQ(t.ui.messages()[0].text, c.text);
  }
}

// One entry is followed into both places it goes: the record in the library and the texts returned
// for its grid row. The record takes numbers, the row keeps what was typed, so 1.50 is stored as
// 1.5 but shown as 1.50. Double quotes in the description become single ones in both.
TEST(RecordEntry, AStoredRecordGoesIntoTheLibraryAndItsGridRow) {
  Library t;
  EntryPanel panel = t.panel(2, "1.50", "2", "3");
  panel.txtDocSF = "say \"hi\"";
  panel.txtGroupCode = "G";
  panel.rtbDocLF = "one\r\ntwo";
  const EntryOutcome out = EnterLibraryRecord(t.s, t.ui, panel, 40);
  ASSERT_EQ(out.stored, 1);
  const auto& rec = t.s.lib.Records[40];
  EXPECT_EQ(rec.RecordType, 2);
  // The extra brackets keep the commas of the braced list from splitting the macro's arguments.
  // Element 0 stays 0, as parameters are counted from 1.
  EXPECT_EQ(rec.RecordParam, (std::array<float, 4>{0, 1.5f, 2, 3}));
  EXPECT_EQ(rec.RecordDescription, "say 'hi'");
  EXPECT_EQ(rec.RecordDocumentation, "one\r\ntwo");
  EXPECT_EQ(t.s.lib.HighestRecord, 40);
  EXPECT_EQ(out.gridRow, 40);
  EXPECT_EQ(out.cells[1], "say 'hi'");
  EXPECT_EQ(out.cells[2], "2 ");
  EXPECT_EQ(out.cells[3], "1.50");
  EXPECT_EQ(out.cells[5], "3");
  // A cell without a value is one for which the entry returns no text, which is different from an
  // empty text.
  EXPECT_FALSE(out.cells[0].has_value());
  EXPECT_FALSE(out.cells[8].has_value());
  EXPECT_TRUE(t.ui.messages().empty());

  // Record 7 is free and lies below 40, so the highest record must stay 40: it is a maximum and
  // not the record entered last.
  EXPECT_EQ(EnterLibraryRecord(t.s, t.ui, t.panel(0, "1"), 7).stored, 1);
  EXPECT_EQ(t.s.lib.HighestRecord, 40);
}

TEST(RecordEntry, CumulativeRecordsTakeANewTableUnlessTheyHaveOne) {
  Library t;
  // Record 5 is in use with another type, and its first parameter happens to be 3. That 3 is no
  // table number, because the record is not cumulative, so the entry must take a new table: one is
  // counted, and the new one is number 2. Reading the old parameter without looking at the type
  // would have given table 3.
  t.s.lib.Records[5].RecordType = 4;
  t.s.lib.Records[5].RecordParam = {0, 3, 1, 0};
  // Pairs typed in rows 1, 3 and 4 are stored as pairs 1 to 3.
  EntryPanel panel = withPairs(t.panel(7), {{"0", "1"}, {"", ""}, {"50", "2"}, {"100", "3"}});
  EntryOutcome out = EnterLibraryRecord(t.s, t.ui, panel, 5);
  ASSERT_EQ(out.stored, 1);
  EXPECT_EQ(t.s.lib.Records[5].RecordParam, (std::array<float, 4>{0, 2, 3, 0}));
  EXPECT_EQ(t.s.lib.CumulativeTableCount, 2);
  // The gap in row 2 is closed on storing: row 3, with 50 and 2, becomes pair 2, and row 4, with
  // 100 and 3, becomes pair 3. The pair count in parameter 2 is therefore 3 and not 4.
  EXPECT_FLOAT_EQ(t.s.lib.Tables[2].CumulativePercent[2], 50);
  EXPECT_FLOAT_EQ(t.s.lib.Tables[2].CumulativeAmount[3], 3);
  EXPECT_EQ(out.cells[3], "2");
  EXPECT_EQ(out.cells[4], "3");
  EXPECT_EQ(out.lblParam1, "Record = 2");
  EXPECT_EQ(out.lblParam2, "N Pairs = 3");

  // At 500 tables a new one is refused; an existing cumulative record keeps its table.
  t.s.lib.CumulativeTableCount = 500;
  // Only the count was raised to 500 and no tables were filled, so the refusal goes by the count
  // alone. Record 20 is free and would need table 501.
  panel = withPairs(t.panel(7), {{"0", "1"}, {"100", "3"}});
  out = EnterLibraryRecord(t.s, t.ui, panel, 20);
  EXPECT_EQ(out.test, 14);
  EXPECT_EQ(t.ui.lastMessage()->icon, plat::Icon::Critical);
  EXPECT_FALSE(t.s.lib.inUse(20));
  // Record 14 already holds table 1, so the limit does not stop it and its pairs are replaced in
  // place.
  out = EnterLibraryRecord(t.s, t.ui, panel, 14);
  EXPECT_EQ(out.stored, 1);
  EXPECT_FLOAT_EQ(t.s.lib.Records[14].RecordParam[1], 1);
  // The table number did not change, so no new text comes back for its cell, unlike for the new
  // table above.
  EXPECT_FALSE(out.cells[3].has_value());
}

// A missing file is a warning and not a failed test: the entry is stored either way, and only the
// message differs. The name is looked up in the home folder.
TEST(RecordEntry, AMissingFileIsStoredAndNamedWithThePathTried) {
  TempDir dir{"shelver"};
  Library t;
  t.s.HomeFolder = dir.path();
  dir.write("here.cdf", "x");
  EXPECT_EQ(EnterLibraryRecord(t.s, t.ui, t.panel(6, "here.cdf"), 5).stored, 1);
  EXPECT_TRUE(t.ui.messages().empty());
  EXPECT_EQ(EnterLibraryRecord(t.s, t.ui, t.panel(6, "gone.cdf"), 5).stored, 1);
  // The look-up leaves a closing slash on HomeFolder itself and not just on a copy, so later
  // readers of the folder see the changed text.
  EXPECT_EQ(t.s.HomeFolder, dir.path() + "/");
  ASSERT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.lastMessage()->title, "Entering Record");
  EXPECT_EQ(t.ui.lastMessage()->text, "Can't find file " + (dir / "gone.cdf") +
                                          " . This may be a path problem. Before you can run Tolvane with this "
                                          "Contact distribution you will need to create this file or change the path.");
  // The message gives the full path tried, but the record keeps the name as typed, without the
  // home folder.
  EXPECT_EQ(t.s.lib.Records[5].RecordFileName, "gone.cdf");
}

TEST(RecordEntry, TheHostedBuildWordsTwoMessagesItsOwnWayAndNumbersTablesAfresh) {
  // Only the profile differs from the other tests here; the records are the same. The two refusals
  // that follow store nothing, so record 5 is still free when the cumulative part begins.
  Library t(hostedProfile());
  EnterLibraryRecord(t.s, t.ui, t.panel(14, ".3", "2", "1001"), 5);
  EXPECT_EQ(t.ui.lastMessage()->text, "Parameter #2 and Parameter #3 must both be between 1 and 1000.");
  EnterLibraryRecord(t.s, t.ui, t.panel(13, "other.SCN", "1001"), 5);
  EXPECT_EQ(t.ui.lastMessage()->text,
            "Parameter #2 cannot be set to values < 0 or > 1000, the highest line record number allowed in any "
            "library file.");
  // Record 14 holds table 1: a new cumulative record takes table 2, the lowest free one,
  // and re-entering record 14 gives it the lowest number no other record uses.
  t.s.lib.Records[14].RecordParam = {0, 3, 2, 0};
  const EntryPanel panel = withPairs(t.panel(7), {{"0", "1"}, {"100", "3"}});
  EntryOutcome out = EnterLibraryRecord(t.s, t.ui, panel, 5);
  ASSERT_EQ(out.stored, 1);
  // Record 14 was just given table 3, so numbers 1 and 2 are free and record 5 gets 1. Counting on
  // from CumulativeTableCount, as the stand-alone profile does, would have given 2.
  EXPECT_FLOAT_EQ(t.s.lib.Records[5].RecordParam[1], 1);
  EXPECT_FALSE(out.lblParam1.has_value());
  out = EnterLibraryRecord(t.s, t.ui, panel, 14);
  // Record 14 gives up table 3 although it already had one. Record 5 holds 1, so the lowest number
  // left is 2.
  EXPECT_FLOAT_EQ(t.s.lib.Records[14].RecordParam[1], 2);
  // Move keeps the source's table.
  out = EnterLibraryRecord(t.s, t.ui, panel, 30, 14, 1);
  // The arguments 14 and 1 name the source record and ask for a move. Tables 1 and 2 are held by
  // records 5 and 14, so a number of its own would have been 3; record 30 gets 2, that of its
  // source.
  EXPECT_FLOAT_EQ(t.s.lib.Records[30].RecordParam[1], 2);
}

TEST(RecordEntry, TheHostedBuildLooksFilesUpInTheHostsWorkingFolder) {
  // WorkingFolder returns a reference, so the library can change the host's own string, and the
  // slash expected on host.folder below arrives that way. The host is declared before the library
  // that holds its pointer, and so outlives it.
  struct Host : LibraryHost {
    std::string folder;
    std::string& WorkingFolder() override { return folder; }
  } host;
  TempDir work{"shelver"};
  host.folder = work.path();
  work.write("route.cdf", "x");
  work.write("c.scn", "x");
  Library t(hostedProfile(), &host);
  // A home folder that does not exist makes a look-up in the wrong place visible, since it would
  // give a message.
  t.s.HomeFolder = "/nonexistent";
  EXPECT_EQ(EnterLibraryRecord(t.s, t.ui, t.panel(6, "route.cdf"), 5).stored, 1);
  EXPECT_EQ(EnterLibraryRecord(t.s, t.ui, t.panel(13, "c.scn", "1"), 5).stored, 1);
  EXPECT_TRUE(t.ui.messages().empty());
  EXPECT_EQ(host.folder, work.path() + "/");
  // A type-13 name with a folder or a drive is looked up as entered.
  EnterLibraryRecord(t.s, t.ui, t.panel(13, "Q:c.scn", "1"), 5);
  ASSERT_EQ(t.ui.messages().size(), 1u);
  // Comparing rfind from position 0 with 0 tests that the message begins with this text. The name
  // stands there without the working folder in front of it.
  EXPECT_EQ(t.ui.lastMessage()->text.rfind("Can't find file Q:c.scn .", 0), 0u);
}

TEST(PanelLayout, TypesAreFoundByTheirLeadingCharactersInOrder) {
  ShelverState s;
  InitLibraryTables(s);
  // Types 10 to 16 begin with the same digit as type 1, so this loop fails if a shorter number is
  // matched first.
  for (int t = 0; t <= 16; ++t) EXPECT_EQ(typeOfChoice(s.DistributionTypeNames[t]), t) << t;
  EXPECT_EQ(typeOfChoice(""), -1);
  // The text after the number need not be that of the list, as long as the leading characters fit.
  EXPECT_EQ(typeOfChoice("6 - RDF/EDF File"), 6);
}

TEST(PanelLayout, EveryTypeHasItsCaptionsClosedBoxesAndNotes) {
  struct Row {
    int type;
    const char* caption1;
    // True closes the box of that number. Element 0 belongs to no box and stays false, so the list
    // for type 0, {false, false, true, true}, leaves only box 1 open.
    std::array<bool, 4> off;
    int left1, width1, left2;
    bool optional, arithmetic, libraryFile, chooser, cumulative;
  };
  // Type 7 closes all three boxes, because its table number and pair count come from the entry and
  // its values from the cumulative grid. It is the one type here with the cumulative flag.
  const Row rows[] = {
      {0, "#1.     Value:", {false, false, true, true}, 1920, 1000, 1920, false, false, false, false, false},
      {1, "#1.  Low Value:", {false, false, false, true}, 1920, 1000, 1920, false, false, false, false, false},
      {2, "#1.    Location:", {false, false, false, true}, 1920, 1000, 1920, false, false, false, false, false},
      {3, "#1.   Low Value:", {false, false, false, false}, 1920, 1000, 1920, false, false, false, false, false},
      {4, "#1.  Mean*:", {false, false, false, false}, 1920, 1000, 2500, true, true, false, false, false},
      {5, "#1.  Mean*:", {false, false, false, false}, 1920, 1000, 2500, true, true, false, false, false},
      {6, "#1.  File name:", {false, false, true, true}, 1920, 2300, 1920, false, false, false, true, false},
      {7, "#1.   Record:", {false, true, true, true}, 1920, 1000, 1920, false, false, false, false, true},
      {8, "#1.          Record", {false, false, false, false}, 1920, 1000, 1920, true, false, false, false, false},
      {9, "#1.          Record", {false, false, false, false}, 1920, 1000, 1920, true, false, false, false, false},
      {10, "#1.          Record", {false, false, false, true}, 1920, 1000, 1920, false, false, false, false, false},
      {11, "#1.          Record", {false, false, false, true}, 1920, 1000, 1920, false, false, false, false, false},
      {12, "#1. Prob. of 1 (0<x<1):", {false, false, true, true}, 2100, 1000, 1920, false, false, false, false, false},
      {13, "#1.  File name*:", {false, false, false, true}, 1920, 2300, 1920, false, false, true, false, false},
      {14, "#1. Prob of 1st Index (0<x<1)", {false, false, false, false}, 2700, 1000, 1920, false, false, false, false,
       false},
      {15, "#1. Subtract record", {false, false, false, true}, 1920, 1000, 1920, false, false, false, false, false},
      {16, "#1. TE Record                               Transfer Eff", {false, false, false, true}, 1920, 1000, 1920,
       false, false, false, false, false},
  };
  for (const Row& r : rows) {
    const PanelLayout l = panelLayout(r.type);
    EXPECT_EQ(l.caption[1], r.caption1) << r.type;
    EXPECT_EQ(l.off, r.off) << r.type;
    EXPECT_EQ(l.param1Left, r.left1) << r.type;
    EXPECT_EQ(l.param1Width, r.width1) << r.type;
    EXPECT_EQ(l.param2Left, r.left2) << r.type;
    EXPECT_EQ(l.optionalNote, r.optional) << r.type;
    EXPECT_EQ(l.arithmeticNote, r.arithmetic) << r.type;
    EXPECT_EQ(l.libraryFileNote, r.libraryFile) << r.type;
    EXPECT_EQ(l.fileChooser, r.chooser) << r.type;
    EXPECT_EQ(l.cumulative, r.cumulative) << r.type;
  }
  // Type -1, which typeOfChoice gives for an empty choice, yields a neutral panel: no first
  // caption and no box closed.
  const PanelLayout reset = panelLayout(-1);
  EXPECT_EQ(reset.caption[1], "");
  EXPECT_EQ(reset.off, (std::array<bool, 4>{}));
}

}  // namespace
