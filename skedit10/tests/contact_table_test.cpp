// The contact table's check and store, over the grid's texts: the periods of row 1, the
// indices against the route's contact library, the applicator row, and nothing stored by a
// refused check.
#include <gtest/gtest.h>

#include <functional>

#include "skedit10/core/contact_table.h"

namespace {

using skedit10::CheckContactTable;
using skedit10::CommitContactTable;
using skedit10::ContactTableCheck;
using skedit10::EditorState;
using skedit10::GridTexts;

// Route 2 with Child 4-6 (row 5) and Adult 18+ (row 8) included, adults ticked, SA 25 %; a
// contact library whose highest index is 20, without record 5: 7 a .cdf file, 8 an .rdf
// file (type 6), 9 an .srs record, 10 a .txt record (type 13).
struct Table {
  EditorState st;
  // Cells are addressed as [row][column] from 1. Row 1 holds the weeks, a population's indices
  // stand on row population + 2 (population 3 on row 5, population 6 on row 8), and row 9 is the
  // applicator's.
  GridTexts cells = skedit10::EmptyGridTexts(10, 6);

  Table() {
    skedit10::ResetScenarioArrays(st);
    st.Session.CurrentRoute = 2;
    st.Session.AdultsIncluded = 1;
    st.Scenario.SelfApplicationProbability = 0.25f;
    st.Scenario.PopulationIncluded[3] = 1;
    st.Scenario.PopulationIncluded[6] = 1;
    auto& lib = st.Libraries.Contact;
    // The gap at 5 and the jump from 10 to 20 keep two failures apart: 21 lies above the highest
    // index, while 5 lies below it and still has no record.
    const struct {
      int index, type;
      const char* file;
    } recs[] = {{1, 0, ""},      {2, 0, ""},      {3, 0, ""},      {4, 0, ""},       {6, 0, ""},      {7, 6, "a.cdf"},
                {8, 6, "b.rdf"}, {9, 13, "x.SRS"}, {10, 13, "x.txt"}, {20, 0, ""}};
    // Sizing comes first because the loop writes into the row arrays. Rows count from 1, so the
    // ten records fill rows 1 to 10.
    lib.sizeRows(static_cast<int>(std::size(recs)));
    int row = 0;
    for (const auto& r : recs) {
      ++row;
      lib.LoadedIndex[row] = r.index;
      lib.LoadedType[row] = r.type;
      lib.LoadedFileName[row] = r.file;
      // Row and index differ after the gap: index 6 is in row 5 and index 20 in row 10, so code
      // that took an index for a row would read the wrong record.
      lib.RowOfIndex[r.index] = row;
    }
    lib.LoadedCount = row;
    lib.HighestLoadedIndex = 20;
  }
  // Overwrites just the columns it is given, from column 1 on. A case that wants fewer than the
  // three default periods passes empty texts for the rest: {"10", "10", ""} also removes the 52.
  void weeks(std::initializer_list<const char*> w) {
    int c = 0;
    for (const char* t : w) cells[1][++c] = t;
  }
  // Column c: Child 4-6, Adult 18+ and the applicator.
  void column(int c, const char* child, const char* adult, const char* applicator) {
    cells[5][c] = child;
    cells[8][c] = adult;
    cells[9][c] = applicator;
  }
  // Returns a reference into the scenario, so a case can plant old values before the check and
  // read the result after the commit. Set 1 is the weekday table, set 2 the weekend one.
  agx::ContactAssignmentSet& stored(int set = 1) { return st.Scenario.Routes[2].ContactSets[set]; }
};

// setUp is called without a null test and must be given, while expect may be null. row and col are
// compared for refusals only, so passing cases put 0 there.
struct Case {
  const char* name;
  std::function<void(Table&)> setUp;
  int message;  // 0: passes
  int row, col;
  std::function<void(Table&, const ContactTableCheck&)> expect;
};

class ContactTableCase : public ::testing::TestWithParam<Case> {};

TEST_P(ContactTableCase, ChecksAsExpected) {
  const Case& c = GetParam();
  Table t;
  // The defaults form a table that passes, and setUp runs after them, so each case changes no more
  // than what it is about.
  t.weeks({"10", "26", "52"});
  for (int col = 1; col <= 3; ++col) t.column(col, "1", "2", "3");
  c.setUp(t);
  // Copied after setUp, so that values a case plants in the scenario do not count as changes made
  // by the commit.
  const EditorState before = t.st;
  const ContactTableCheck k = CheckContactTable(t.cells, t.st, 0);
  EXPECT_EQ(k.refusal.number, c.message) << k.refusal.text;
  if (c.message != 0) {
    EXPECT_EQ(k.refusal.row, c.row);
    EXPECT_EQ(k.refusal.col, c.col);
  }
  // Called for refused checks too: the commit itself has to recognise the refusal and leave the
  // scenario alone, without relying on its caller to skip it.
  CommitContactTable(t.st, k);
  if (c.message != 0) {
    EXPECT_TRUE(t.st.Scenario == before.Scenario) << "a refused table stores nothing";
  }
  if (c.expect) c.expect(t, k);
}

// The refusal numbers used here are 1 no period, 2 a bad week, 3 an empty index, 4 an index
// without a record, 5 and 6 a record with the wrong file, 7 an applicator index of 0 and 8 an
// unknown applicator index.
const Case kCases[] = {
    {"ThreePeriodsZeroTheUnusedColumns",
     [](Table& t) {
       // Old indices in columns 4 and 5, beyond the three periods. The commit has to zero them, or
       // they would stay behind as indices without a period.
       t.stored().ContactIndex[3][4] = 7;
       t.stored().ContactIndex[6][5] = 7;
       t.stored().ApplicatorContactIndex[4] = 7;
     },
     0, 0, 0,
     [](Table& t, const ContactTableCheck&) {
       EXPECT_EQ(t.stored().PeriodCount, 3);
       EXPECT_EQ(t.stored().PeriodThruWeek[3], 52);
       EXPECT_EQ(t.stored().ContactIndex[3][1], 1);
       EXPECT_EQ(t.stored().ContactIndex[6][2], 2);
       EXPECT_EQ(t.stored().ApplicatorContactIndex[3], 3);
       EXPECT_EQ(t.stored().ContactIndex[3][4], 0);
       EXPECT_EQ(t.stored().ContactIndex[6][5], 0);
       EXPECT_EQ(t.stored().ApplicatorContactIndex[4], 0);
       EXPECT_EQ(t.st.Session.FileSaved, 0);
     }},
    {"RepeatedWeekRefusedOnItsColumn", [](Table& t) { t.weeks({"10", "10", ""}); }, 2, 1, 2, nullptr},
    {"WeekAbove52Refused", [](Table& t) { t.weeks({"53", "", ""}); }, 2, 1, 1, nullptr},
    {"EmptyFirstRowNeedsAPeriod", [](Table& t) { t.weeks({"", "", ""}); }, 1, 1, 1,
     [](Table&, const ContactTableCheck& k) { EXPECT_EQ(k.refusal.title, "Invalid Contact periods"); }},
    {"ZeroAfterTheLastPeriodIsEmptied", [](Table& t) { t.weeks({"10", "26", "0"}); }, 0, 0, 0,
     [](Table& t, const ContactTableCheck&) {
       // The check empties the cell in the grid itself, so the user sees the stray 0 disappear. A
       // 0 in the first column stays, because there is no period before it.
       EXPECT_EQ(t.cells[1][3], "");
       EXPECT_EQ(t.stored().PeriodCount, 2);
       // The index text in column 3 is still "1"; without a week above it, it is not stored.
       EXPECT_EQ(t.stored().ContactIndex[3][3], 0);
     }},
    {"TextAfterTheLastPeriodIsEmptied", [](Table& t) { t.weeks({"10", "26", "abc"}); }, 0, 0, 0,
     [](Table& t, const ContactTableCheck&) { EXPECT_EQ(t.cells[1][3], ""); }},
    {"ZeroAloneStaysAndNeedsAPeriod", [](Table& t) { t.weeks({"0", "", ""}); }, 1, 1, 1,
     [](Table& t, const ContactTableCheck&) { EXPECT_EQ(t.cells[1][1], "0"); }},
    {"TextAloneStaysAndNeedsAPeriod", [](Table& t) { t.weeks({"abc", "", ""}); }, 1, 1, 1,
     [](Table& t, const ContactTableCheck&) { EXPECT_EQ(t.cells[1][1], "abc"); }},
    {"WeekAfterAGapRefused", [](Table& t) { t.weeks({"10", "", "20"}); }, 2, 1, 3, nullptr},
    {"WeekNotANumberAsAWholeRefused", [](Table& t) { t.weeks({"10", "12a", ""}); }, 2, 1, 2, nullptr},
    {"WeekRoundingToZeroRefused", [](Table& t) { t.weeks({"0.3", "", ""}); }, 2, 1, 1, nullptr},
    {"WeekBeyondSixteenBitsRefused", [](Table& t) { t.weeks({"99999", "", ""}); }, 2, 1, 1, nullptr},
    {"EmptyIndexOfAnIncludedPopulation", [](Table& t) { t.cells[8][2] = ""; }, 3, 8, 2,
     [](Table&, const ContactTableCheck& k) {
       EXPECT_EQ(k.refusal.text,
                 "Under Contact Index Assignments, for population Adult 18+, you cannot set contact indices to 0 for "
                 "declared age groups.");
     }},
    {"UntickedPopulationIsNotReadAndKeepsItsIndices",
     [](Table& t) {
       // Row 4 belongs to population 2, which is not included. The text would be refused if it
       // were read, so passing shows that the row is skipped.
       t.cells[4][1] = "abc";
       t.stored().ContactIndex[2][1] = 9;
     },
     0, 0, 0, [](Table& t, const ContactTableCheck&) { EXPECT_EQ(t.stored().ContactIndex[2][1], 9); }},
    {"IndexAboveTheHighest", [](Table& t) { t.cells[5][1] = "21"; }, 4, 5, 1,
     [](Table&, const ContactTableCheck& k) {
       EXPECT_EQ(k.refusal.text,
                 "Under Contact Index Assignments, for population Child 4-6 the contact index 21 is invalid. There is "
                 "no corresponding distribution in the Contact Function Library.");
     }},
    {"IndexWithoutARecord", [](Table& t) { t.cells[5][3] = "5"; }, 4, 5, 3, nullptr},
    {"IndexBeyondSixteenBits", [](Table& t) { t.cells[5][1] = "40000"; }, 4, 5, 1, nullptr},
    {"CdfFileInLowerCaseAccepted", [](Table& t) { t.cells[5][1] = "7"; }, 0, 0, 0, nullptr},
    {"RdfFileRefused", [](Table& t) { t.cells[5][1] = "8"; }, 5, 5, 1, nullptr},
    {"SubsetRecordAccepted", [](Table& t) { t.cells[8][1] = "9"; }, 0, 0, 0, nullptr},
    {"OtherRecordFileRefused", [](Table& t) { t.cells[8][1] = "10"; }, 6, 8, 1, nullptr},
    {"ApplicatorZero", [](Table& t) { t.cells[9][2] = "0"; }, 7, 9, 2, nullptr},
    {"ApplicatorUnknown", [](Table& t) { t.cells[9][2] = "21"; }, 8, 9, 2,
     [](Table&, const ContactTableCheck& k) {
       EXPECT_EQ(k.refusal.text,
                 "Under Contact Index Assignments, for applicator contact, the contact index 21 is invalid. There is "
                 "no corresponding distribution in the Contact Function Library.");
     }},
    {"ApplicatorWithAWrongFileNamesTheApplicator", [](Table& t) { t.cells[9][1] = "8"; }, 5, 9, 1,
     [](Table&, const ContactTableCheck& k) {
       // Refusal 5 is shared with the population rows, so the opening of the text is what tells
       // the user which row is meant.
       EXPECT_EQ(k.refusal.text.rfind("Under Contact Index Assignments, for applicator contact, the CDF file", 0), 0u);
     }},
    {"AdultsUntickedZeroTheApplicator",
     [](Table& t) {
       // The session flag alone decides here: population 6 is still included in the scenario, yet
       // the applicator row is neither read nor kept.
       t.st.Session.AdultsIncluded = 0;
       t.cells[9][1] = "abc";
       t.stored().ApplicatorContactIndex[1] = 7;
     },
     0, 0, 0, [](Table& t, const ContactTableCheck&) { EXPECT_EQ(t.stored().ApplicatorContactIndex[1], 0); }},
    {"NoSelfApplicationKeepsTheApplicator",
     [](Table& t) {
       // With no self-application the applicator row is left alone altogether. Even column 5,
       // beyond the last period, keeps its 7, unlike the unused columns of a row that is stored.
       t.st.Scenario.SelfApplicationProbability = 0;
       t.cells[9][1] = "abc";
       t.stored().ApplicatorContactIndex[1] = 7;
       t.stored().ApplicatorContactIndex[5] = 7;
     },
     0, 0, 0,
     [](Table& t, const ContactTableCheck&) {
       EXPECT_EQ(t.stored().ApplicatorContactIndex[1], 7);
       EXPECT_EQ(t.stored().ApplicatorContactIndex[5], 7);
     }},
    {"RefusalAfterGoodColumnsStoresNothing",
     [](Table& t) {
       // Values unlike the ones on the grid, so that a commit which stored the period row or the
       // first columns before meeting the bad cell would show up in the comparison.
       t.stored().PeriodCount = 1;
       t.stored().PeriodThruWeek[1] = 40;
       t.cells[8][3] = "21";
     },
     4, 8, 3, nullptr},
};

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Contact, ContactTableCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(ContactTable, TheWeekendTableTurnsTheSplitOnOnlyWhenStored) {
  Table t;
  t.weeks({"52"});
  t.column(1, "1", "2", "3");
  const ContactTableCheck k = CheckContactTable(t.cells, t.st, 1);
  EXPECT_EQ(k.targetSet, 2);
  // The check reports its target set but must not touch the route: a refused weekend table would
  // otherwise leave the split on with no table behind it.
  EXPECT_EQ(t.st.Scenario.Routes[2].WeekendSplit, 0);
  CommitContactTable(t.st, k);
  EXPECT_EQ(t.st.Scenario.Routes[2].WeekendSplit, 1);
  EXPECT_EQ(t.stored(2).PeriodCount, 1);
  // Storing the weekend table must not spill into the weekday set, which is still empty here.
  EXPECT_EQ(t.stored(1).PeriodCount, 0);
}

}  // namespace
