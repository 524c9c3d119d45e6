// The support list and the reference tables as the converter reads them.
#include <gtest/gtest.h>

#include "platform/core/scripted_ui.h"
#include "testing/golden.h"
#include "testing/temp_dir.h"
#include "testing/text_edits.h"
#include "recaster10/core/support_tables.h"
#include "recaster10/tests/tables.h"

namespace recaster10 {
namespace {

using plat::testing::TempDir;

// Nothing is written or read in a SetUp, unlike in the R08 fixture: the tests choose the table
// options first, or start with an empty directory.
class Tables : public ::testing::Test {
 protected:
  // Writes the tables with the given options and reads the support list alone. The result is
  // returned and not asserted, since some tests expect false, and tests that need the tables in
  // memory call LoadConverterTables themselves.
  bool startUp(const rctest::TableOptions& o = {}) {
    rctest::writeTables(dir.path(), o);
    return ReadConverterSupportFile(m, ui, dir.path());
  }
  // With no message shown this gives an empty text, so a comparison fails with a readable
  // difference and no null pointer is followed.
  std::string lastText() const { return ui.lastMessage() ? ui.lastMessage()->text : ""; }

  TempDir dir{"recaster10"};
  ConverterModel m;
  plat::ScriptedUi ui;
};

// No tables are written here, so the directory is empty when the support list is looked for.
TEST_F(Tables, WithoutTheSupportListTheStartUpEnds) {
  EXPECT_FALSE(ReadConverterSupportFile(m, ui, dir.path()));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(lastText(), "File DREVSupport.txt is not located in the current directory, can't proceed without this file.");
  EXPECT_EQ(ui.lastMessage()->title, "Starting Recaster08");
  EXPECT_EQ(ui.lastMessage()->icon, plat::Icon::Information);
}

// A sound support list gives the file names and counts without showing a message; the reference
// files themselves are read later.
TEST_F(Tables, SupportListGivesVersionNamesAndCounts) {
  ASSERT_TRUE(startUp());
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(m.RacFFVersion, "05-10-c");
  EXPECT_EQ(m.CropGroupFileName, "cropgrp.txt");
  EXPECT_EQ(m.CommodityMasterName, "racmast.dat");
  EXPECT_EQ(m.FoodFormFileName, "foodform.dat");
  EXPECT_EQ(m.MaxCommodityIndex, 20);
  EXPECT_EQ(m.FoodFormCount, 14);
}

// The number is taken from the end of its line, past trailing blanks and whatever wording stands
// before it: "(old list) 850  " gives 850. The counts need not fit the written tables, because
// those are not loaded here.
TEST_F(Tables, CountsComeFromTheEndsOfTheirLines) {
  ASSERT_TRUE(startUp({.highestLine = "  Highest commodity index (old list) 850  ",
                       .foodFormLine = "Number of RAC/FF combinations: 3217"}));
  EXPECT_EQ(m.MaxCommodityIndex, 850);
  EXPECT_EQ(m.FoodFormCount, 3217);
}

// Each case replaces one line of the otherwise sound support list and gives the full message
// expected for it.
struct SupportFault {
  const char* name;
  rctest::TableOptions options;
  const char* text;
};

void PrintTo(const SupportFault& c, std::ostream* os) { *os << c.name; }

class SupportFaults : public Tables, public ::testing::WithParamInterface<SupportFault> {};

// The start-up must end with exactly one message, so a fault may not be reported a second time
// under another wording.
TEST_P(SupportFaults, NameTheLineAndEndTheStartUp) {
  EXPECT_FALSE(startUp(GetParam().options));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(lastText(), GetParam().text);
  EXPECT_EQ(ui.lastMessage()->title, "Starting Recaster08");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SupportFaults,
    ::testing::Values(
        SupportFault{"NoHighest", {.highestLine = "Commodities = 20"},
                     "The support file DrevSupport.txt cannot be used: line 21: it does not begin with \"Highest\".   "
                     "Can't continue."},
        SupportFault{"NoRacFF", {.foodFormLine = "Food forms = 14"},
                     "The support file DrevSupport.txt cannot be used: line 23: it does not hold \"RAC/FF\".   "
                     "Can't continue."},
        SupportFault{"HighestWithoutNumber", {.highestLine = "Highest commodity index = ?"},
                     "The support file DrevSupport.txt cannot be used: line 21: it gives no highest commodity index.   "
                     "Can't continue."},
        SupportFault{"NegativeCount", {.foodFormLine = "RAC/FF combinations = -14"},
                     "The support file DrevSupport.txt cannot be used: line 23: it gives no food-form count.   "
                     "Can't continue."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tables, ShortSupportListIsRefused) {
  dir.write("DREVSupport.txt", "list\r\ntype\r\n05-10-c\r\nsurvey\r\ncropgrp.txt\r\nracmast.dat\r\nfoodform.dat\r\nx\r\n");
  EXPECT_FALSE(ReadConverterSupportFile(m, ui, dir.path()));
  EXPECT_EQ(lastText(), "The support file DREVSupport.txt cannot be used: the file ends early at line 9.   Can't continue.");
}

// Saved as UTF-16 ("Unicode"), with its mark or without it (either byte order): refused at
// its start, naming it.
TEST_F(Tables, ASupportListSavedAsUtf16IsRefused) {
  rctest::writeTables(dir.path(), {});
  const std::string list = plat::testing::TempDir::read(dir / "DrevSupport.txt");
  // An empty list would turn the cases below into conversions of nothing, so the source text is
  // checked first.
  ASSERT_FALSE(list.empty());
  for (const std::string& saved : {plat::testing::asUtf16(list), plat::testing::asUtf16WithoutMark(list),
                                   plat::testing::asUtf16WithoutMark(list, true)}) {
    dir.write("DrevSupport.txt", saved);
    // Drops the message of the previous form, so that the count of 1 below belongs to this one.
    ui.clearCalls();
    EXPECT_FALSE(ReadConverterSupportFile(m, ui, dir.path()));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(lastText(), "The support file DrevSupport.txt cannot be used: it is saved as UTF-16 (Unicode) text, not "
                          "as plain text (ANSI).   Can't continue.");
  }
}

// The names stand in the order crop groups, commodity master, food forms. The message ends after
// "file " because the missing name is itself empty, and the title depends on which name is
// missing: just the crop-group case has one.
TEST_F(Tables, EmptyReferenceNamesEndTheStartUp) {
  struct Case {
    std::vector<std::string> names;
    const char* title;
  };
  for (const Case& c : {Case{{"cropgrp.txt", "", "foodform.dat"}, ""}, Case{{"cropgrp.txt", "racmast.dat", ""}, ""},
                        Case{{"", "racmast.dat", "foodform.dat"}, "Residue File Conversion"}}) {
    // A new scripted UI for each case keeps the message count at 1; the model and the directory
    // are shared, and the tables are written over each time.
    plat::ScriptedUi fresh;
    rctest::writeTables(dir.path(), {.referenceNames = c.names});
    EXPECT_FALSE(ReadConverterSupportFile(m, fresh, dir.path())) << c.title;
    ASSERT_EQ(fresh.messages().size(), 1u) << c.title;
    EXPECT_EQ(fresh.lastMessage()->text, "Can't procede without file ");
    EXPECT_EQ(fresh.lastMessage()->title, c.title);
  }
}

// Commodity arrays are indexed by the commodity index and food-form arrays by record number.
// ComFFFirst and ComFFCount join the two: commodity 20 starts at record 11 and has 4, so it owns
// records 11 to 14, and 14 is also the food-form count of the support list.
TEST_F(Tables, MasterIsReadUpToTheHighestIndex) {
  ASSERT_TRUE(startUp());
  ASSERT_TRUE(LoadConverterTables(m, ui));
  EXPECT_EQ(m.ComCode[1], "1001000000");
  // The code keeps its trailing blank, which fills it to ten characters; a trimmed code would not
  // match.
  EXPECT_EQ(m.ComCode[2], "200100000 ");
  EXPECT_EQ(m.ComCropGroupCode[2], "1A");
  EXPECT_EQ(m.ComName[2], "Commodity 2");
  EXPECT_EQ(m.ComAdjFactor1[2], 1.5f);
  EXPECT_EQ(m.ComAdjFactor2[2], 1.0f);
  EXPECT_EQ(m.ComFFFirst[20], 11);
  EXPECT_EQ(m.ComFFCount[20], 4);
  // The record of index 0 is passed over; the one after the highest index is not read.
  EXPECT_EQ(m.ComCode[0], "");
  EXPECT_EQ(m.ComCode[7], "");
  // Record 5 holds the food-form code 42; the subscript is the record, not the code.
  EXPECT_EQ(m.FFCode[5], 42);
  EXPECT_EQ(m.FFAdjFactor1[3], 0.5f);
  EXPECT_EQ(m.FFAdjFactor2[3], 1.0f);
}

// Sets one value each in the header, commodity, food-form and list data and loads again. The
// second load works without another start-up, so the file names and counts of the support list
// must outlast the clearing.
TEST_F(Tables, LoadingClearsThePreviousConversion) {
  ASSERT_TRUE(startUp());
  ASSERT_TRUE(LoadConverterTables(m, ui));
  m.ChemicalName = "Old";
  m.ComResidue[1] = 3;
  m.FFResidue[2] = 4;
  m.RdlType[7] = 6;
  ASSERT_TRUE(LoadConverterTables(m, ui));
  EXPECT_EQ(m.ChemicalName, "");
  EXPECT_EQ(m.ComResidue[1], 0);
  EXPECT_EQ(m.FFResidue[2], 0);
  EXPECT_EQ(m.RdlType[7], 0);
}

// Options that spoil one reference file, with the message the load must give for it.
struct TableFaultCase {
  const char* name;
  rctest::TableOptions options;
  const char* text;
};

void PrintTo(const TableFaultCase& c, std::ostream* os) { *os << c.name; }

class TableFaults : public Tables, public ::testing::WithParamInterface<TableFaultCase> {};

// The support list is sound in these cases, so the start-up succeeds and the fault appears when
// the reference files are loaded.
TEST_P(TableFaults, NameFileAndRecordAndConvertNothing) {
  ASSERT_TRUE(startUp(GetParam().options));
  EXPECT_FALSE(LoadConverterTables(m, ui));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(lastText(), GetParam().text);
  EXPECT_EQ(ui.lastMessage()->title, "Residue File Conversion");
}

// A record number in these messages is the place in the file, not the index it carries: record 6
// of the master carries index 21. A default factor of 0 is refused at the load, before any residue
// file is read.
INSTANTIATE_TEST_SUITE_P(
    Records, TableFaults,
    ::testing::Values(
        TableFaultCase{"MasterWithoutHighestIndex", {.masterWithoutHighest = true},
                       "The reference file racmast.dat cannot be used: it ends before the record of the highest "
                       "commodity index 20. The file was not converted."},
        TableFaultCase{"IndexAboveHighest", {.masterIndexAboveHighest = true},
                       "The reference file racmast.dat cannot be used: record 6 carries the index 21, outside 1 to 20. "
                       "The file was not converted."},
        TableFaultCase{"FoodFormFactorZero", {.foodFormFactor6 = 0},
                       "The reference file foodform.dat cannot be used: record 6 has a default adjustment factor of 0. "
                       "The file was not converted."}),
    [](const auto& info) { return std::string(info.param.name); });

// The first subscript is the list, counted from 0, and the second is the digit itself, not the
// place of its line in the list. A digit without a text stays empty, as 9 does in the third list.
TEST_F(Tables, DigitTextsAreIndexedByDigit) {
  ASSERT_TRUE(startUp());
  ASSERT_TRUE(ReadCropGroupFile(m, ui));
  EXPECT_EQ(m.FFDigitText[0][2], "Baked");
  // Digit 4 of the second list lies above that list's count.
  EXPECT_EQ(m.FFDigitText[1][4], "Frozen");
  EXPECT_EQ(m.FFDigitText[2][5], "Imported");
  EXPECT_EQ(m.FFDigitText[2][9], "");
}

// The digit is used as a subscript, so 12 must be refused before it is stored.
TEST_F(Tables, DigitAboveNineNamesItsLine) {
  ASSERT_TRUE(startUp({.digitAboveNine = true}));
  EXPECT_FALSE(ReadCropGroupFile(m, ui));
  EXPECT_EQ(lastText(),
            "The reference file cropgrp.txt cannot be used: line 8: the digit 12 lies outside 0 to 9. The file was not "
            "converted.");
}

// The golden files were converted on the tables of tests/data/tables, which other
// programs' tests read back with: they are the tables this fixture writes.
TEST_F(Tables, CheckedInTablesAreTheFixture) {
  // Written with the default options, as for the reader's tests. A change to what writeTables
  // writes fails here until the checked-in tables hold the same.
  rctest::writeTables(dir.path());
  for (const char* name : {"DrevSupport.txt", "cropgrp.txt", "racmast.dat", "foodform.dat"})
    plat::testing::ExpectGoldenFile(TempDir::readPath(dir / name), rctest::testData("tables"), name);
}

}  // namespace
}  // namespace recaster10
