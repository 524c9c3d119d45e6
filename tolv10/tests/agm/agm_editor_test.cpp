// The AGM editor's work without its window: the save's checks as a table of lists, the
// documentation lines, the row moves of deletion and insertion, and the routes of an AGX
// file.
#include <gtest/gtest.h>

#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"
#include "tolv10/core/agm/agm_editor.h"
#include "tolv10/tests/agm_testing.h"

namespace tolv10 {
namespace {

using plat::testing::TempFolder;
using testing::AgxFileSpec;
using testing::agxText;

// Drives the saving, reading back and row moves of an AGM list, and the route look-up of its AGX
// files, on grids held in memory and files in temporary folders. A scripted user interface
// collects the messages that a window would show. One table of cases feeds a single parameterised
// test of refusals and written records, and separate tests cover the rest. Grid rows and list rows
// count from 1. Expected messages are compared whole, so a change of wording in the save has to be
// made here too.
constexpr const char* kFix = " Can't save until this is corrected.";

// Scenario files: a and b alike (every region 40 %, SA schedules of 3 and 4 weeks), c with
// 20 % everywhere, d with one SA schedule, e with a second schedule of 5 weeks.
struct ScenarioFolder {
  TempFolder dir{"tolv10_agm"};
  ScenarioFolder() {
    dir.write("a.AGX", agxText());
    dir.write("b.AGX", agxText());
    // With 20 against the 40 of a, a link of 50 % lies exactly on the limit: 40 x 50 / 100 = 20.
    AgxFileSpec c;
    c.household = " 20  20  20  20  20  20  20  20  20  20 ";
    dir.write("c.AGX", agxText(c));
    // One schedule against the two of a makes the number of schedules differ, which code 2 refuses
    // and code 3 lets pass.
    AgxFileSpec d;
    d.saIntervals = {3};
    dir.write("d.AGX", agxText(d));
    // The first schedule equals that of a and the second is 5 weeks instead of 4, so the mismatch
    // is reported for scenario #2.
    AgxFileSpec e;
    e.saIntervals = {3, 5};
    dir.write("e.AGX", agxText(e));
  }
};

// A grid row: name, code, percentage, three potencies; dermal and oral active.
AgmGridRow gridRow(std::string name, std::string code = "", std::string percent = "", std::string p1 = "",
                   std::string p2 = "1", std::string p3 = "1") {
  AgmGridRow r;
  // Cell 0 is a filler that keeps the indices equal to the grid's columns: 1 name, 2 code, 3
  // percentage, 4 to 6 potencies. The columns expected in the cases rely on this order.
  r.cell = {"", std::move(name), std::move(code), std::move(percent), std::move(p1), std::move(p2), std::move(p3)};
  // Index 0 is unused; 1 is inhalation, 2 dermal and 3 oral. Inhalation is off, which is why a
  // blank first potency is accepted by default.
  r.routeActive = {0, 0, 1, 1};
  return r;
}

// The refusal text decides which half of the test runs: records matter only for a saved list, row
// and col only for a refused one.
struct SaveCase {
  const char* name;
  std::vector<AgmGridRow> rows;
  std::string refusal;        // "" when the list is saved
  // Both stay 0 when the refusal concerns the list or a pair of files and not one cell. A row
  // above 0 also selects the other window title.
  int row = 0, col = 0;       // the cell made current
  // Given without the START7 line, which the test puts in front.
  std::string records = {};   // the record lines written ("" : not compared)
};

// The closing sentence follows a line break here, so it is written out: kFix begins with a space
// and would not match.
std::string linkRule(const std::string& prev, const std::string& cur) {
  return "Because AGX files " + prev + " and " + cur +
         " are linked, the Probability of Treatment for each Region in AGX file " + cur +
         " must be at least as large as the product of (1) the Probability of Treatment for the same Region in AGX "
         "file " +
         prev + " and (2) the Link Percentage declared in the AGM file for AGX file " + cur +
         ".\r\nTry reducing the Link Percentage for " + cur + ".\r\nCan't save until this is corrected.";
}

// The number n is the grid row, counted from 1. The spacing in "< = 100" belongs to the compared
// text.
std::string percentRule(const std::string& name, int n) {
  return "Link Percentage for " + name + " (file #" + std::to_string(n) + ") must be greater than 0 and < = 100." + kFix;
}

// The first part is made a std::string because two character pointers cannot be joined with +.
const std::string kAfterLetter =
    std::string("Link codes 2,3, or 4 cannot be used in the row immediately after a mutually exclusive link code.") +
    kFix;

// Row 1 has no predecessor, so a numeric code there is dropped, yet its percentage is checked
// first: code 2 without one is still refused. The region rule is tried on both sides of its limit.
// File a has 40 and c has 20, so 50 % asks for 20 and passes, while 60 % asks for 24 and stops.
// Cases with a letter or code 1 show that a typed percentage is saved as 0.
std::vector<SaveCase> saveCases() {
  return {
      {"CodeTwoInRowOneIsDroppedSilently", {gridRow("a.AGX", "2", "50")}, "", 0, 0, "\"a.AGX\",\"\",0,0,1,1\r\n"},
      {"CodeTwoInRowOneWithoutPercentageStopsAtThePercentage", {gridRow("a.AGX", "2")}, percentRule("a.AGX", 1), 1, 3},
      {"LetterInRowOneStays",
       {gridRow("a.AGX", "a", "", "0"), gridRow("b.AGX", " A ")},
       "", 0, 0, "\"a.AGX\",\"A\",0,0,1,1\r\n\"b.AGX\",\"A\",0,0,1,1\r\n"},
      {"PercentageOfHundredPasses",
       {gridRow("a.AGX"), gridRow("b.AGX", "2", " 100 ")},
       "", 0, 0, "\"a.AGX\",\"\",0,0,1,1\r\n\"b.AGX\",\"2\",100,0,1,1\r\n"},
      {"PercentageAboveHundredStops", {gridRow("a.AGX"), gridRow("b.AGX", "2", "100.5")}, percentRule("b.AGX", 2), 2, 3},
      {"PercentageZeroStops", {gridRow("a.AGX"), gridRow("b.AGX", "3", "0")}, percentRule("b.AGX", 2), 2, 3},
      {"CodeOneWithAPercentageSavesZero",
       {gridRow("a.AGX"), gridRow("b.AGX", "1", "30")},
       "", 0, 0, "\"a.AGX\",\"\",0,0,1,1\r\n\"b.AGX\",\"1\",0,0,1,1\r\n"},
      {"LetterWithAPercentageSavesZero",
       {gridRow("a.AGX", "B", "30"), gridRow("b.AGX", "B", "40")},
       "", 0, 0, "\"a.AGX\",\"B\",0,0,1,1\r\n\"b.AGX\",\"B\",0,0,1,1\r\n"},
      {"LetterUsedOnceNamesTheFirstInTheAlphabet",
       {gridRow("a.AGX", "C"), gridRow("b.AGX", "A"), gridRow("a.AGX", "B"), gridRow("b.AGX", "B")},
       std::string("Problem with Mutually Exclusive Link Code in this AGM file: the link code 'A' is only used once; "
                   "at least two AGX files must be linked with the same letter code.") +
           kFix},
      {"CodeOneAfterALetterPasses", {gridRow("a.AGX", "A"), gridRow("b.AGX", "A"), gridRow("a.AGX", "1")}, ""},
      {"CodeTwoAfterALetterStops",
       {gridRow("a.AGX", "A"), gridRow("b.AGX", "A"), gridRow("a.AGX", "2", "50")},
       kAfterLetter, 3, 2},
      {"RegionRuleAtTheProductPasses", {gridRow("a.AGX"), gridRow("c.AGX", "2", "50")}, ""},
      {"RegionRuleAboveTheProductStops", {gridRow("a.AGX"), gridRow("c.AGX", "2", "60")}, linkRule("a.AGX", "c.AGX")},
      {"CodeOneNeedsEqualPercentages",
       {gridRow("a.AGX"), gridRow("c.AGX", "1")},
       "AGX file a.AGX and AGX file c.AGX have different probabilities of treatment." + std::string(kFix)},
      {"CodeTwoNeedsAsManySchedules",
       {gridRow("a.AGX"), gridRow("d.AGX", "2", "50")},
       "Number of Self-application scenarios in a.AGX does not match number in d.AGX. Can't link these two files." +
           std::string(kFix)},
      {"CodeTwoNeedsTheSameFrequencies",
       {gridRow("a.AGX"), gridRow("e.AGX", "2", "50")},
       "Frequency of application in SA scenario #2 in a.AGX (file #1) does not match number in e.AGX (file #2). "
       "Can't link these two files." +
           std::string(kFix)},
      {"CodeThreeComparesOnlyTheRegions", {gridRow("a.AGX"), gridRow("d.AGX", "3", "50")}, ""},
      {"MissingUnlinkedFileIsSavedWithItsExtension",
       {gridRow("a.AGX"), gridRow("gone")},
       "", 0, 0, "\"a.AGX\",\"\",0,0,1,1\r\n\"gone.AGX\",\"\",0,0,1,1\r\n"},
      {"MissingPreviousOfALinkedPairStops",
       {gridRow("gone.AGX"), gridRow("a.AGX", "4", "50")},
       "AGX file gone.AGX can't be found or has a format problem." + std::string(kFix)},
      {"PotencyZeroOnAnActiveRouteStops",
       {gridRow("a.AGX"), gridRow("b.AGX", "", "", "", "0")},
       "Potency values for b.AGX must be greater than 0." + std::string(kFix), 2, 5},
      {"PotencyWithADecimalCommaStopsNamingIt",
       {gridRow("a.AGX"), gridRow("b.AGX", "", "", "1,5")},
       "The Inhalation Potency Factor for b.AGX (file #2) holds a decimal comma (1,5): numbers are written with a "
       "point." + std::string(kFix), 2, 4},
      {"PotencyOnAnInactiveRouteThatIsNoNumberStops",
       {gridRow("a.AGX", "", "", "abc")},
       "The Inhalation Potency Factor for a.AGX (file #1) is not a number (abc)." + std::string(kFix), 1, 4},
      {"PercentageWithADecimalCommaStopsNamingIt",
       {gridRow("a.AGX"), gridRow("b.AGX", "2", "12,5")},
       "The Link Percentage for b.AGX (file #2) holds a decimal comma (12,5): numbers are written with a point." +
           std::string(kFix), 2, 3},
      {"PotencyZeroOnAnInactiveRouteIsSaved",
       {gridRow("a.AGX", "", "", "0", "2.5", ".5")},
       "", 0, 0, "\"a.AGX\",\"\",0,0,2.5,.5\r\n"},
  };
}

// Holds no state of its own; it only gives the parameterised test its case type.
class SaveChecks : public ::testing::TestWithParam<SaveCase> {};

// Each case gets a fresh folder and grid, so a list written by one case cannot satisfy another's
// check for a missing file.
TEST_P(SaveChecks, StopWithTheirMessageOrWriteTheList) {
  const SaveCase& c = GetParam();
  ScenarioFolder files;
  AgmGrid grid;
  // The case's rows count from 0 and the grid's from 1; grid rows past the case's last stay
  // unnamed.
  for (std::size_t i = 0; i < c.rows.size(); ++i) grid.rows[i + 1] = c.rows[i];
  AgmList list;
  std::vector<std::string> doc;
  plat::ScriptedUi ui;
  const std::string path = files.dir / "list.AGM";
  const AgmSaveResult r = WriteAGMfl(grid, path, files.dir.folder(), list, doc, ui);
  if (c.refusal.empty()) {
    ASSERT_EQ(r.status, 0) << r.text;
    if (!c.records.empty()) {
      // No documentation is set, so START7 is the first line of the file.
      EXPECT_EQ(files.dir.read("list.AGM"), "START7\r\n" + c.records);
    }
  } else {
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.text, c.refusal);
    // The two titles differ only in their capitals: the first goes with a refusal that points at a
    // cell.
    EXPECT_EQ(r.title, c.row > 0 ? "AGM file editor" : "AGM File Editor");
    EXPECT_EQ(r.row, c.row);
    EXPECT_EQ(r.col, c.col);
    // A refused save must leave no file behind, not even a partial one.
    EXPECT_FALSE(files.dir.exists("list.AGM"));
  }
}

// The case name becomes part of the test name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(AgmEditor, SaveChecks, ::testing::ValuesIn(saveCases()),
                         [](const ::testing::TestParamInfo<SaveCase>& i) { return std::string(i.param.name); });

TEST(AgmSave, AMissingUnlinkedFileIsReportedAndTheCellsComeBackTrimmed) {
  ScenarioFolder files;
  AgmGrid grid;
  // The code cell " 2x " is cut down to "2". The list then drops that code, since row 1 has
  // nothing to link to.
  grid.rows[1] = gridRow("  a.AGX ", " 2x ", " 50 ");
  // The letters "b" here and "B" in the next row count as the same code; otherwise each would be
  // used only once and the save would be refused.
  grid.rows[2] = gridRow("gone", "b");
  grid.rows[3] = gridRow("d.AGX", "B");
  AgmList list;
  std::vector<std::string> doc;
  plat::ScriptedUi ui;
  const AgmSaveResult r = WriteAGMfl(grid, files.dir / "list.AGM", files.dir.folder(), list, doc, ui);
  ASSERT_EQ(r.status, 0) << r.text;
  // Only the missing file gives a message, and the save still succeeds.
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "AGX file " + files.dir.folder() + "gone.AGX is not available. ");
  EXPECT_EQ(ui.messages()[0].title, "AGM File Editor");
  EXPECT_EQ(grid.rows[1].cell[1], "a.AGX");
  EXPECT_EQ(grid.rows[1].cell[2], "2");
  // The grid keeps the letter as typed; the upper case appears only in the list.
  EXPECT_EQ(grid.rows[2].cell[2], "b");
  EXPECT_EQ(list.Count, 3);
  EXPECT_EQ(list.Rows[2].ListedName, "gone.AGX");
  EXPECT_EQ(list.Rows[2].LinkCode, "B");
  EXPECT_EQ(list.Rows[1].LinkCode, "");  // a numeric code in row 1 is dropped
}

TEST(AgmSave, DocumentationKeepsTenLinesAndWritesTheNonEmptyOnes) {
  TempFolder dir("tolv10_agm");
  AgmGrid grid;
  // Twelve lines, the second of them blank. The blank one counts towards the ten kept, so 11 and
  // 12 fall away and nine lines reach the file. Double quotes inside a line become single ones, as
  // double quotes enclose each line there.
  grid.documentation = "  First line \r\n\r\nthird \"quoted\"\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12  ";
  AgmList list;
  std::vector<std::string> doc;
  plat::ScriptedUi ui;
  ASSERT_EQ(WriteAGMfl(grid, dir / "doc.AGM", dir.folder(), list, doc, ui).status, 0);
  ASSERT_EQ(doc.size(), 10u);
  EXPECT_EQ(doc[1], "");
  EXPECT_EQ(dir.read("doc.AGM"),
            "\"First line\"\r\n\"third 'quoted'\"\r\n\"4\"\r\n\"5\"\r\n\"6\"\r\n\"7\"\r\n\"8\"\r\n\"9\"\r\n\"10\"\r\n"
            "START7\r\n");
  // A grid without files is still a valid list: only the documentation and START7 are written.
  EXPECT_EQ(list.Count, 0);
  EXPECT_TRUE(ui.messages().empty());
}

TEST(AgmSave, DocumentationLinesEndAtCarriageReturnsOrLineFeeds) {
  EXPECT_TRUE(AgmDocumentationLines("   ").empty());
  // A blank line between two others is kept as an empty entry.
  EXPECT_EQ(AgmDocumentationLines("a\nb\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
  // The pair \r\n ends one line, not two, and each line is trimmed by itself.
  EXPECT_EQ(AgmDocumentationLines(" a \r\n b "), (std::vector<std::string>{"a", "b"}));
}

TEST(AgmSave, ASavedListReadsBackAsTheSameRows) {
  ScenarioFolder files;
  AgmGrid grid;
  grid.documentation = "Lawn and garden\r\nsecond";
  grid.rows[1] = gridRow("a.AGX", "", "", "", "1.5", ".25");
  // The percentage lies on the region limit: 40 x 50 / 100 = 20, the value c has everywhere.
  grid.rows[2] = gridRow("c.AGX", "4", "50");
  // A name with its full folder has to survive the round trip as well as a bare one.
  grid.rows[3] = gridRow(files.dir / "b.AGX", "A");
  grid.rows[4] = gridRow("d.AGX", "A");
  AgmList list;
  std::vector<std::string> doc;
  plat::ScriptedUi ui;
  const std::string path = files.dir / "round.AGM";
  ASSERT_EQ(WriteAGMfl(grid, path, files.dir.folder(), list, doc, ui).status, 0);
  AgmList back;
  std::vector<std::string> backDoc;
  int rows = 0, status = 0;
  readagmfl(path, back, backDoc, rows, status, ui);
  ASSERT_EQ(status, 0);
  // The reader returns the documentation in upper case, so this text does not come back as typed.
  EXPECT_EQ(backDoc, (std::vector<std::string>{"LAWN AND GARDEN", "SECOND"}));
  ASSERT_EQ(rows, 4);
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(back.Rows[r].ListedName, list.Rows[r].ListedName);
    EXPECT_EQ(back.Rows[r].LinkCode, list.Rows[r].LinkCode);
    EXPECT_EQ(back.Rows[r].LinkPercent, list.Rows[r].LinkPercent);
    EXPECT_EQ(back.Rows[r].Potency, list.Rows[r].Potency);
  }
  // Fixed values are checked too, since the loop would also pass if both lists held the same wrong
  // number. Both 50 and .25 are exact as floats, so plain equality works.
  EXPECT_EQ(back.Rows[2].LinkPercent, 50.0f);
  EXPECT_EQ(back.Rows[1].Potency[3], .25f);
}

TEST(AgmSave, AFileThatCannotBeWrittenStopsTheSave) {
  TempFolder dir("tolv10_agm");
  AgmGrid grid;
  AgmList list;
  std::vector<std::string> doc;
  plat::ScriptedUi ui;
  // The grid is empty, so no check of its rows can stop the save before it reaches the missing
  // folder.
  const std::string path = dir / "no/such/folder.AGM";
  const AgmSaveResult r = WriteAGMfl(grid, path, dir.folder(), list, doc, ui);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.text, "Error while saving AGM file " + path + ". Can't save.\r\nThe folder " + (dir / "no/such") +
                        " does not exist.");
  EXPECT_EQ(r.title, "File save problem");
}

// ---- rows

AgmGrid fiveFiles() {
  AgmGrid g;
  for (int r = 1; r <= 5; ++r) {
    g.rows[r] = gridRow("f" + std::to_string(r) + ".AGX");
    // Inhalation is active on odd rows only, so a moved row's flags differ from those of its
    // neighbours.
    g.rows[r].routeActive = {0, r % 2, 1, 0};
  }
  return g;
}

// The return value is true because the row that moved up carried a numeric code. Its code and
// percentage are cleared, as row 1 cannot be linked to a row above.
TEST(AgmRows, DeletingRowOneMovesALinkedSuccessorUpWithoutItsLink) {
  AgmGrid g = fiveFiles();
  g.rows[2].cell[2] = "2";
  g.rows[2].cell[3] = "50";
  EXPECT_TRUE(DeleteAgmRow(g, 1));
  EXPECT_EQ(g.rows[1].cell[1], "f2.AGX");
  EXPECT_EQ(g.rows[1].cell[2], "");
  EXPECT_EQ(g.rows[1].cell[3], "");
  EXPECT_EQ(g.rows[4].cell[1], "f5.AGX");
  // These are the flags of f5 (5 % 2 = 1); row 4 held 0 for inhalation before, so the flags moved
  // with the name.
  EXPECT_EQ(g.rows[4].routeActive, (std::array<int, 4>{0, 1, 1, 0}));
  // The row left free at the end is emptied, flags included, and no longer counts as named.
  EXPECT_FALSE(g.rows[5].named());
  EXPECT_EQ(g.rows[5].routeActive, (std::array<int, 4>{}));
  EXPECT_EQ(g.lastNamed(), 4);
}

TEST(AgmRows, DeletingWarnsOnlyWhenTheSuccessorCarriesANumericCode) {
  AgmGrid g = fiveFiles();
  g.rows[4].cell[2] = "A";
  g.rows[5].cell[2] = "1";
  EXPECT_FALSE(DeleteAgmRow(g, 3));  // f4 with a letter moves into row 3
  EXPECT_EQ(g.rows[3].cell[2], "A");
  // Row 3 still has a predecessor, so the code is kept here, unlike in row 1, and the caller is
  // only warned.
  EXPECT_TRUE(DeleteAgmRow(g, 3));   // then f5 with code 1
  EXPECT_EQ(g.rows[3].cell[2], "1");
  // With no successor there is nothing to warn of, although the deleted row itself carries code 1.
  EXPECT_FALSE(DeleteAgmRow(g, 3));  // the last file
  EXPECT_EQ(g.lastNamed(), 2);
}

TEST(AgmRows, InsertingMovesTheRowsBelowDownAndBackUp) {
  AgmGrid g = fiveFiles();
  // A full copy, against which both the shifted and the restored rows are compared.
  const AgmGrid before = g;
  ASSERT_TRUE(OpenAgmRow(g, 3));
  EXPECT_FALSE(g.rows[3].named());
  EXPECT_EQ(g.rows[3].routeActive, (std::array<int, 4>{}));
  for (int r = 3; r <= 5; ++r) {
    EXPECT_EQ(g.rows[r + 1].cell, before.rows[r].cell);
    EXPECT_EQ(g.rows[r + 1].routeActive, before.rows[r].routeActive);
  }
  CloseAgmRow(g, 3);
  // Goes one row past the five files to see that row 6, filled by the insertion, is empty again.
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(g.rows[r].cell, before.rows[r].cell) << r;

  EXPECT_FALSE(OpenAgmRow(g, 6));  // an empty row
  // Fills the grid to its last row, so that a shift would push a file off the end.
  for (int r = 6; r <= kMaxAgmRows; ++r) g.rows[r] = gridRow("x.AGX");
  EXPECT_FALSE(OpenAgmRow(g, 3));  // the list is full
  // A refused insertion leaves the rows where they were.
  EXPECT_EQ(g.rows[3].cell[1], "f3.AGX");
}

// ---- routes

TEST(AgmRoutes, FollowTheFilesRouteFlagsAndHandToMouth) {
  TempFolder dir("tolv10_agm");
  AgxFileSpec dermal;
  dir.write("htm.AGX", agxText(dermal));
  // Only this flag changes between the two files, so the oral route must come from hand-to-mouth
  // alone.
  dermal.handToMouth = false;
  dir.write("plain.AGX", agxText(dermal));
  AgxFileSpec inhalation;
  inhalation.dermal = false;
  inhalation.inhalation = true;
  dir.write("inhal.AGX", agxText(inhalation));
  AgxFileSpec old;
  old.version = "6.00";
  dir.write("old.AGX", agxText(old));
  plat::ScriptedUi ui;
  EXPECT_EQ(ReadAgxRoutes("htm.AGX", dir.folder(), ui).routeActive, (std::array<int, 4>{0, 0, 1, 1}));
  EXPECT_EQ(ReadAgxRoutes("plain.AGX", dir.folder(), ui).routeActive, (std::array<int, 4>{0, 0, 1, 0}));
  // A name with its own path is found with an empty folder argument.
  EXPECT_EQ(ReadAgxRoutes(dir / "inhal.AGX", "", ui).routeActive, (std::array<int, 4>{0, 1, 0, 0}));
  // Checked before the two failing reads, so it speaks only for the files that were accepted.
  EXPECT_TRUE(ui.messages().empty());
  // A file marked version 6.00 is refused with the same status as one that does not exist.
  EXPECT_EQ(ReadAgxRoutes("old.AGX", dir.folder(), ui).status, 1);
  EXPECT_EQ(ReadAgxRoutes("none.AGX", dir.folder(), ui).status, 1);
}

}  // namespace
}  // namespace tolv10
