// Reading R08 files onto the current tables: the header forms, the remapping of food
// forms with its notes, and the files that are refused.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"
#include "recaster10/core/r08_reader.h"
#include "recaster10/core/support_tables.h"
#include "recaster10/tests/r08_fixture.h"
#include "recaster10/tests/tables.h"

namespace recaster10 {
namespace {

using rctest::r08Commodity;
using rctest::r08FoodForm;
using rctest::r08Head;

// The tables of tables.h, loaded once per test.
class R08 : public ::testing::Test {
 protected:
  // The order matters: the support file gives the table names and counts that LoadConverterTables
  // needs to fill the arrays of m. A failed ASSERT here keeps the test body from running on
  // half-loaded tables.
  void SetUp() override {
    rctest::writeTables(dir.path());
    ASSERT_TRUE(ReadConverterSupportFile(m, ui, dir.path()));
    ASSERT_TRUE(LoadConverterTables(m, ui));
  }
  // The reading lands in m, while the result, problem and notes come back in the R08Reading. A
  // test that reads more than one text calls LoadConverterTables before each, because m keeps what
  // the last reading left.
  R08Reading read(const std::string& text) { return readR08Text(m, text); }

  plat::testing::TempDir dir{"recaster10"};
  ConverterModel m;
  plat::ScriptedUi ui;
};

// The note is compared as a whole string, so the two blanks before the number count. For code
// "1001000000" and food form 12 it gives "RAC 1001000000, Food Form  12 dropped, not used in
// NHANES 2005-2010".
std::string dropped(const char* code, int ff) {
  return "RAC " + std::string(code) + ", Food Form  " + std::to_string(ff) + " dropped, not used in NHANES 2005-2010";
}
std::string added(const char* code, int ff) {
  return "RAC " + std::string(code) + ", Food Form  " + std::to_string(ff) + " added";
}

// What a food-form record holds after the reading.
struct Record {
  // Index into the FF arrays of the model, counted from 1 across all commodities. It is not the
  // food-form code: food form 13 of commodity 1 is record 2.
  int record;
  float residue, factor1, factor2;
  std::string comment;
};

// One text and what must stand in the notes and the model after it is read. Records and
// commodities that a case does not list are not checked.
struct RemapCase {
  const char* name;
  std::string body;  // commodity and food-form lines
  // Expected notes in the order the reader gives them. Drops come as their lines are read and
  // additions follow, so food form 12 is noted as dropped before 13 and 14 are noted as added.
  std::vector<std::string> notes;
  // An added food form copies residue, factors and comment from a reference line of its commodity.
  // A dropped first line can be that reference until a later line with a residue above 0 takes
  // over: .9 on the dropped food form 99 gives way to .2 on food form 13, and records 1 to 3 all
  // end with .2.
  std::vector<Record> records;
  // Commodity index and expected ComResidue. A residue given as 0 is filled from the food forms:
  // commodity 5 with food forms at 0 and .3 ends with .3. A residue above 0 stays, as with
  // commodity 1 at 2 although its food form 11 has .5.
  std::vector<std::pair<int, float>> commodityResidues;
};

// GoogleTest finds this overload by argument type and prints the case name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const RemapCase& c, std::ostream* os) { *os << c.name; }

// Takes SetUp from R08, so each case starts with its own model and newly loaded tables, and no
// residue passes from one case to the next.
class Remap : public R08, public ::testing::WithParamInterface<RemapCase> {};

// In the first case, food form 11 is read with .5, 1.1, 1.2 and "f11", 12 is dropped because the
// tables lack it, and 13 and 14 are added as copies of 11. In the last case, index 21 lies above
// the highest index 20 and index 10 is not in the master. Both are noted and their food-form lines
// passed over, so record 1 keeps residue 0, while the line with index 0 is passed over without a
// note.
TEST_P(Remap, MovesFoodFormsOntoTheCurrentTables) {
  const RemapCase& c = GetParam();
  // This tag brings neither a list nor pointer pairs, so the commodity and food-form lines of the
  // cases go straight from the residue to the factors.
  const R08Reading r = read(r08Head("03-08-dNH2") + c.body);
  // The record checks below would only add noise after a refused reading, so the test ends here
  // and shows the reader's own problem text.
  ASSERT_TRUE(r.ok()) << r.problem;
  // The whole vector is compared: an extra note, a missing one or a changed order fails the case.
  EXPECT_EQ(r.notes, c.notes);
  for (const Record& e : c.records) {
    SCOPED_TRACE("record " + std::to_string(e.record));
    EXPECT_FLOAT_EQ(m.FFResidue[e.record], e.residue);
    // Copied factors replace the defaults of the tables. Where there is no reference the default
    // stays: record 6 keeps 1 when commodity 3 has just food form 200 with residue 0, although
    // record 8 takes the 7 of that line.
    EXPECT_FLOAT_EQ(m.FFAdjFactor1[e.record], e.factor1);
    EXPECT_FLOAT_EQ(m.FFAdjFactor2[e.record], e.factor2);
    EXPECT_EQ(m.FFComment[e.record], e.comment);
  }
  for (const auto& [x, residue] : c.commodityResidues) EXPECT_FLOAT_EQ(m.ComResidue[x], residue) << "commodity " << x;
}

// Commodity 1: food forms 11, 13, 14 (records 1-3); commodity 3: 100, 200, 300 (records
// 6-8, default factor 1); commodity 5: 110, 120 (records 9-10).
INSTANTIATE_TEST_SUITE_P(
    Cases, Remap,
    ::testing::Values(
        RemapCase{"ReadDropAndAddInOrder",
                  r08Commodity(1, "2", 2) + r08FoodForm(11, ".5", "1.1", "1.2", "f11") + r08FoodForm(12, ".7"),
                  {dropped("1001000000", 12), added("1001000000", 13), added("1001000000", 14)},
                  {{1, .5f, 1.1f, 1.2f, "f11"}, {2, .5f, 1.1f, 1.2f, "f11"}, {3, .5f, 1.1f, 1.2f, "f11"}},
                  {{1, 2}}},
        RemapCase{"DroppedFirstLineStandsInForTheFirstFoodForm",
                  r08Commodity(3, "1", 3) + r08FoodForm(999, ".4", "1.3", "1.4", "old") + r08FoodForm(200, "0") +
                      r08FoodForm(300, "0", "3"),
                  {dropped("3001000000", 999), added("3001000000", 100)},
                  {{6, .4f, 1.3f, 1.4f, "old"}, {7, 0, 1, 1, ""}, {8, 0, 3, 1, ""}},
                  {{3, 1}}},
        RemapCase{"LaterResidueReplacesTheDroppedFirstLine",
                  r08Commodity(1, "1", 2) + r08FoodForm(99, ".9", "5") + r08FoodForm(13, ".2", "2", "1", "f13"),
                  {dropped("1001000000", 99), added("1001000000", 11), added("1001000000", 14)},
                  {{1, .2f, 2, 1, "f13"}, {2, .2f, 2, 1, "f13"}, {3, .2f, 2, 1, "f13"}},
                  {{1, 1}}},
        RemapCase{"CommodityWithoutResidueTakesTheFirstPositiveFoodForm",
                  r08Commodity(5, "0", 2) + r08FoodForm(110, "0") + r08FoodForm(120, ".3"),
                  {},
                  {{9, 0, 1, 1, ""}, {10, .3f, 1, 1, ""}},
                  {{5, .3f}}},
        RemapCase{"DroppedFirstLineGivesTheCommodityResidue",
                  r08Commodity(5, "0", 1) + r08FoodForm(7, ".6"),
                  {dropped("5001000000", 7), added("5001000000", 110), added("5001000000", 120)},
                  {{9, .6f, 1, 1, ""}, {10, .6f, 1, 1, ""}},
                  {{5, .6f}}},
        // The reference of commodity 1 does not carry over to commodity 3, which has
        // none: its missing first food form keeps the table's defaults.
        RemapCase{"NoReferenceCopiesNothing",
                  r08Commodity(1, "1", 1) + r08FoodForm(11, ".5", "4", "4", "one") + r08Commodity(3, "1", 1) +
                      r08FoodForm(200, "0", "7", "7", "two"),
                  {added("1001000000", 13), added("1001000000", 14), added("3001000000", 100),
                   added("3001000000", 300)},
                  {{6, 0, 1, 1, ""}, {7, 0, 7, 7, "two"}, {8, 0, 7, 7, "two"}},
                  {{1, 1}, {3, 1}}},
        RemapCase{"IndicesTheTablesCannotTakeAreSkipped",
                  r08Commodity(21, "1", 1) + r08FoodForm(11, ".5") + r08Commodity(10, "1", 1) + r08FoodForm(11, ".5") +
                      r08Commodity(11, "3", 0) + " 0 \r\n" + r08Commodity(5, "2", 0),
                  {"RAC index  21 dropped, not in the current commodity master",
                   "RAC index  10 dropped, not in the current commodity master"},
                  {{1, 0, 1, 1, ""}},
                  {{10, 0}, {11, 3}, {5, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Three commodity records are given, but index 21 is above the highest index 20 and does not
// count, which leaves 2. The records after it are still read, as commodity 4 shows.
TEST_F(R08, CountsTheCommoditiesRead) {
  const R08Reading r = read(r08Head("03-08-dNH2") + r08Commodity(1, "3", 0) + r08Commodity(21, "1", 0) +
                            r08Commodity(4, "2", 0));
  ASSERT_TRUE(r.ok()) << r.problem;
  EXPECT_EQ(m.CommoditiesRead, 2);
  EXPECT_EQ(m.ComResidue[1], 3);
  // The record gives a food-form line count of 0, and that is what the model holds.
  EXPECT_EQ(m.ComNFF[4], 0);
  EXPECT_EQ(m.ComComment[4], "c");
  // The 1.1 and 1.2 are the factors r08Commodity writes into each commodity line.
  EXPECT_FLOAT_EQ(m.ComAdjFactor1[4], 1.1f);
  EXPECT_FLOAT_EQ(m.ComAdjFactor2[4], 1.2f);
}

// The NOEL line may be absent, in which case the save stamp follows the tag line directly and
// NoelAcute stays 0. With "NOEL, 1 2 3" the acute value is the second number, 2. A chemical name
// is cut at "~^~", so "NAME~^~CLIENT" gives "NAME".
TEST_F(R08, HeaderForms) {
  struct Case {
    const char* name;
    std::string text;
    std::string chemical;
    float noelAcute;
    std::string stamp;
  };
  const std::string stamp = "01-02-2008/10:11:12";
  const Case cases[] = {
      {"NOEL line", r08Head("VEZE3", "", 0, "", "Chem"), "Chem", 2, stamp},
      {"without NOEL", "\"Old\"\r\n .1 \r\nVEZE3, .2 \r\n05-06-2007/01:02:03\r\n 999  1 \r\n", "Old", 0,
       "05-06-2007/01:02:03"},
      {"client name", r08Head("VEZE3", "", 0, "", "NAME~^~CLIENT"), "NAME", 2, stamp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves 2 in NoelAcute and the second expects 0, so the model must be cleared
    // between them.
    ASSERT_TRUE(LoadConverterTables(m, ui));
    const R08Reading r = read(c.text);
    ASSERT_TRUE(r.ok()) << r.problem;
    EXPECT_EQ(m.ChemicalName, c.chemical);
    EXPECT_FLOAT_EQ(m.NoelAcute, c.noelAcute);
    EXPECT_EQ(m.SaveStamp, c.stamp);
    EXPECT_FLOAT_EQ(m.RfdAcute, .2f);
  }
}

// Row 3 ends in 1 and a comment line follows it; row 7 ends in 0 and none does. Pairs are a row
// number and a ratio for each pointer column: " 3  .5  7  .25 " puts row 3 with .5 in column 1 and
// row 7 with .25 in column 2.
TEST_F(R08, ListAndPointerPairsFollowTheTag) {
  const std::string list = " 2 \r\n 3  6 \"A.RDF\", 1 \r\nrow comment\r\n 7  1  .5  2  0 \r\n";
  const std::string pairs = " 3  .5  7  .25 ";
  struct Case {
    const char* tag;
    std::string list;
    // True when the text has list rows, which is also when its lines carry pointer pairs. A tag
    // that allows a list may still give the count 0, and then no pairs are due.
    bool listRead;
  };
  for (const Case& c : {Case{"03-08-dMCNH2", list, true}, Case{"VUDOVA3", list, true},
                        Case{"03-08-dMCNH2", " 0 \r\n", false}, Case{"03-08-dNH2", "", false}, Case{"VEZE3", "", false}}) {
    SCOPED_TRACE(std::string(c.tag) + (c.listRead ? " with list" : " without list"));
    ASSERT_TRUE(LoadConverterTables(m, ui));
    // Without list rows the pairs are left out although the marker line still says 2 pointer
    // columns. A reader going by the columns alone would take the factors for pairs.
    const std::string p = c.listRead ? pairs : "";
    const R08Reading r = read(r08Head(c.tag, c.list, 2, "note") + r08Commodity(1, "1", 1, p) +
                              r08FoodForm(11, ".5", "1", "1", "", p));
    ASSERT_TRUE(r.ok()) << r.problem;
    // The marker line is read the same way with or without a list, so the column count is 2 in all
    // five cases.
    EXPECT_EQ(m.PointerColumns, 2);
    EXPECT_EQ(m.FileComment, "note");
    EXPECT_EQ(m.RdlCount, c.listRead ? 2 : 0);
    EXPECT_EQ(m.RdlType[3], c.listRead ? 6 : 0);
    EXPECT_EQ(m.RdlRdfFile[3], c.listRead ? "A.RDF" : "");
    EXPECT_EQ(m.RdlComment[3], c.listRead ? "row comment" : "");
    EXPECT_FLOAT_EQ(m.RdlParam[7][1], c.listRead ? .5f : 0);
    EXPECT_FLOAT_EQ(m.RdlParam[7][2], c.listRead ? 2 : 0);
    // Rows and columns both count from 1: this is commodity 1, second pointer column.
    EXPECT_EQ(m.ComRdlPointer[1][2], c.listRead ? 7 : 0);
    EXPECT_FLOAT_EQ(m.FFRdlRatio[1][1], c.listRead ? .5f : 0);
    // The factors stand after the pairs. Had the pairs been passed over unread, the .5 of the
    // first pair would be taken for this factor.
    EXPECT_FLOAT_EQ(m.FFAdjFactor2[1], 1);
  }
}

// Food form 11 is the single line given, so records 2 and 3 are added and must take over its
// pointers and ratios along with its residue.
TEST_F(R08, AddedFoodFormsCopyTheirPointers) {
  const R08Reading r = read(r08Head("03-08-dMCNH2", " 1 \r\n 4  7  1  0 \r\n", 2) +
                            r08Commodity(1, "1", 1, " 4  1  0  0 ") + r08FoodForm(11, ".5", "1", "1", "", " 4  .5  4  .25 "));
  ASSERT_TRUE(r.ok()) << r.problem;
  // Record 1 is the line read, records 2 and 3 its copies. Column 2 is checked because its ratio
  // .25 differs from the .5 of column 1 and from the 0 in the commodity's own second pair.
  for (int rec = 1; rec <= 3; ++rec) {
    EXPECT_EQ(m.FFRdlPointer[rec][2], 4) << rec;
    EXPECT_FLOAT_EQ(m.FFRdlRatio[rec][2], .25f) << rec;
  }
}

TEST_F(R08, RefusedFiles) {
  struct Case {
    const char* name;
    std::string text;
    // A tag the reader does not know gives WrongTag; faults in a text with a known tag give
    // Malformed.
    R08Reading::Result result;
    std::string problem;
    // Empty unless a case sets it, so the other cases also check that no decimal comma is reported
    // where there is none.
    std::string decimalComma = "";  // the sentence naming the problem line's decimal comma
  };
  const std::string rows = " 1 \r\n";
  const Case cases[] = {
      {"other tag", r08Head("05-10-cNH2"), R08Reading::Result::WrongTag,
       "line 3: format tag \"05-10-cNH2\" is none of an R08 file"},
      {"list row 0", r08Head("03-08-dMCNH2", rows + " 0  7  1  0 \r\n"), R08Reading::Result::Malformed,
       "line 7: list row number: value out of range"},
      {"list row 501", r08Head("03-08-dMCNH2", rows + " 501  7  1  0 \r\n"), R08Reading::Result::Malformed,
       "line 7: list row number: value out of range"},
      {"list count 501", r08Head("03-08-dMCNH2", " 501 \r\n"), R08Reading::Result::Malformed,
       "line 6: list count: value out of range"},
      {"pointer columns 6", r08Head("03-08-dNH2", "", 6), R08Reading::Result::Malformed,
       "line 6: pointer columns: value out of range"},
      {"food-form line missing", r08Head("03-08-dNH2") + r08Commodity(1, "1", 2) + r08FoodForm(11, ".5"),
       R08Reading::Result::Malformed,
       "line 9: food-form code: the file ends early, where food-form line 2 of commodity OLDCODE (line 7) is due"},
      // Counts named where they break, not at the sound line the reading reaches next.
      {"food-form count one too low", r08Head("03-08-dNH2") + r08Commodity(1, "1", 1) + r08FoodForm(11, ".5") +
                                          r08FoodForm(12, ".5") + r08Commodity(2, "1", 0),
       R08Reading::Result::Malformed,
       "line 9: commodity index: a food-form line stands where the next commodity record is due: the food-form "
       "line count 1 of commodity OLDCODE (line 7) does not match the food-form lines that follow it"},
      {"food-form count one too low, with pointer pairs",
       r08Head("03-08-dMCNH2", rows + " 1  -1  .5  0 \r\n", 1) + r08Commodity(1, "1", 1, "1  1 ") +
           r08FoodForm(11, ".5", "1", "1", "", "1  1 ") + r08FoodForm(12, ".5", "1", "1", "", "1  1 ") +
           r08Commodity(2, "1", 0, "1  1 "),
       R08Reading::Result::Malformed,
       "line 11: commodity index: a food-form line stands where the next commodity record is due: the food-form "
       "line count 1 of commodity OLDCODE (line 9) does not match the food-form lines that follow it"},
      {"food-form count one too high", r08Head("03-08-dNH2") + r08Commodity(1, "1", 3) + r08FoodForm(11, ".5") +
                                           r08FoodForm(12, ".5") + r08Commodity(2, "1", 0),
       R08Reading::Result::Malformed,
       "line 10: food-form code: a commodity record stands where food-form line 3 is due: the food-form line count "
       "3 of commodity OLDCODE (line 7) does not match the food-form lines that follow it"},
      {"list count one too high", r08Head("03-08-dMCNH2", " 2 \r\n 1  -1  .5  0 \r\n"), R08Reading::Result::Malformed,
       "line 8: list row number: the marker 999 stands where list row 2 is due: the list count 2 (line 6) does not "
       "match the rows of the list"},
      {"list count one too low", r08Head("03-08-dMCNH2", rows + " 1  -1  .5  0 \r\n 2  -1  .5  0 \r\n"),
       R08Reading::Result::Malformed,
       "line 8: marker: 2 stands where the marker 999 is due: the list count 1 (line 6) does not match the rows of "
       "the list"},
      {"not a number", r08Head("03-08-dNH2") + r08Commodity(1, "x", 0), R08Reading::Result::Malformed,
       "line 7: commodity residue: not a number"},
      // A residue written with a decimal comma reads as two numbers: its line is refused as the
      // runs refuse it, and the comma named.
      {"decimal comma in a food-form line",
       r08Head("03-08-dNH2") + r08Commodity(1, "1", 2) + r08FoodForm(11, ".5") +
           "     210 \"Earlier food form\", 0,02  1  1 \"\"\r\n",
       R08Reading::Result::Malformed,
       "line 9: food-form comment: the text holds a double quote, which no text of a residue file holds: the line "
       "holds other items than the record due there",
       "Line 9 holds a decimal comma (0,02): numbers are written with a point."},
      // A chemical name without its closing quote ran over its line into the numbers after it.
      {"chemical name without its closing quote",
       [] {
         std::string t = r08Head("03-08-dNH2") + r08Commodity(1, "1", 0);
         return t.erase(t.find("\"\r\n"), 1);
       }(),
       R08Reading::Result::Malformed,
       "line 1: chemical name: its opening double quote has no closing quote on its line (\"Chem)"},
      // What the converted file could not carry: one of the two would be dropped without a word.
      {"commodity in two records", r08Head("03-08-dNH2") + r08Commodity(1, "1", 0) + r08Commodity(1, "3", 0),
       R08Reading::Result::Malformed,
       "line 8: commodity index: commodity 1 is given in two records, on line 7 and on line 8"},
      {"food form in two lines",
       r08Head("03-08-dNH2") + r08Commodity(1, "1", 2) + r08FoodForm(11, ".5") + r08FoodForm(11, ".7"),
       R08Reading::Result::Malformed,
       "line 9: food-form code: food form 11 of commodity 1001000000 is given in two lines, on line 8 and on line 9"},
      {"list row number given twice", r08Head("03-08-dMCNH2", " 2 \r\n 1  -1  .5  0 \r\n 1  -1  .7  0 \r\n"),
       R08Reading::Result::Malformed, "line 8: list row number: row 1 is given twice, on line 7 and on line 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each text is read onto newly loaded tables, so no case depends on what an earlier one left
    // in the model.
    ASSERT_TRUE(LoadConverterTables(m, ui));
    const R08Reading r = read(c.text);
    EXPECT_EQ(r.result, c.result);
    EXPECT_EQ(r.problem, c.problem);
    EXPECT_EQ(r.decimalComma, c.decimalComma);
  }
}

}  // namespace
}  // namespace recaster10
