// RDL export files: the text written, reading it back into the list grid, refusals.
#include <gtest/gtest.h>

#include "drevveze40/core/rdl_check.h"
#include "drevveze40/core/rdl_file.h"
#include "drevveze40/tests/rdl_testing.h"
#include "platform/core/scripted_ui.h"

using namespace drevveze40;
using Folder = plat::testing::TempFolder;
using rdltest::listOf;

namespace {

// Tests the text form of a residue distribution list along its whole path: rdlFileText turns the
// model into text, writeRDLfile puts that text in a file, readRDLfile loads the file into a grid,
// and ReadRDL checks the grid and stores it in the model. The round-trip test runs the full chain,
// while the others isolate writing, tolerant reading and refusals. User prompts are scripted, so
// an answer must be queued before the call that asks for it, and the recorded calls are examined
// afterwards. The list built here is shared by the export tests and covers quotes in comments, a
// comma in a file name, missing comments and gaps between rows.
ResidueFileModel sampleList(const std::string& folder) {
  ResidueFileModel m;
  m.ResidueFileFolder = folder;
  m.RdlType[1] = common::kRdlConstant;
  // Slot 0 of a parameter row is a placeholder; parameters start at slot 1, so this constant is
  // written as 2.5.
  m.RdlParam[1] = {0, 2.5f, 0, 0};
  m.RdlComment[1] = "say \"hi\" now";
  m.RdlType[2] = 1;
  m.RdlParam[2] = {0, 0.5f, 3, 0};
  m.RdlType[5] = 2;
  m.RdlParam[5] = {0, 1, 1.5f, 0};
  m.RdlComment[5] = "\"quoted\"";
  m.RdlType[9] = common::kRdlRdfValues;
  m.RdlRdfFile[9] = "APPLE, RED.RDF";
  m.RdlComment[9] = "from trials";
  m.RdlType[10] = 5;
  // The extremes of number formatting: the small value must come out as 1E-05 and the large one
  // with all seven digits.
  m.RdlParam[10] = {0, 1e-05f, 2, 1234567};
  // Counts the used rows (1, 2, 5, 9 and 10), not the highest index.
  m.RdlCount = 5;
  return m;
}

}  // namespace

TEST(RdlFile, ExportText) {
  ResidueFileModel m = sampleList("");
  // The documentation line is trimmed, unused rows are left out and a missing comment is written
  // as three blanks. Double quotes inside a comment become single ones, since a double quote would
  // end the field early; a pair that already encloses the whole comment is not doubled.
  EXPECT_EQ(rdlFileText(m, "  Apples 2024 "),
            "Apples 2024\r\nSTART\r\n"
            "1,0,2.5,\"say 'hi' now\"\r\n"
            "2,1,.5,3,\"   \"\r\n"
            "5,2,1,1.5,0,\"quoted\"\r\n"
            "9,6,\"APPLE, RED.RDF\",\"from trials\"\r\n"
            "10,5,1E-05,2,1234567,\"   \"\r\n"
            "-1\r\n");
  ResidueFileModel legacy;
  legacy.RdlType[3] = common::kRdlLegacyCumulative;
  legacy.RdlParam[3] = {0, 4, 0, 0};
  // A documentation text that equals START in any letter case is written as an empty line;
  // otherwise a reader would take it for the marker and the real START for a record. The type 7
  // row keeps its index, type and comment, but its parameter 4 is not written.
  EXPECT_EQ(rdlFileText(legacy, "sTaRt"), "\r\nSTART\r\n3,7,\"   \"\r\n-1\r\n");
  EXPECT_EQ(rdlFileText(ResidueFileModel{}, ""), "\r\nSTART\r\n-1\r\n");
}

TEST(RdlFile, WriteAsksForTheDocumentationLine) {
  Folder f;
  ResidueFileModel m = sampleList("");
  plat::ScriptedUi ui;
  ui.answerInput("my list");
  EXPECT_EQ(writeRDLfile(m, f.file("out.rdl"), ui), 0);
  ASSERT_EQ(ui.calls().size(), 1u);
  EXPECT_EQ(ui.calls()[0].text, "Enter optional documentation text here first:");
  EXPECT_EQ(ui.calls()[0].title, "RDL Documentation");
  EXPECT_EQ(f.read("out.rdl"), rdlFileText(m, "my list"));

  // Cancelling the prompt does not cancel the export: the file is still written and the result is
  // 0, but the first line is empty and the answer's text is dropped.
  ui.answerInput("ignored", /*cancelled=*/true);
  EXPECT_EQ(writeRDLfile(m, f.file("out.rdl"), ui), 0);
  EXPECT_EQ(f.read("out.rdl").substr(0, 7), "\r\nSTART");

  ui.answerInput("");
  // A target that cannot be created gives 1, distinct from the 0 of a finished export.
  EXPECT_EQ(writeRDLfile(m, f.file("no/such/folder/out.rdl"), ui), 1);
}

TEST(RdlFile, RoundTripThroughTheGridAndTheCheck) {
  Folder f;
  // Row 9 names this file, so it is put in the residue folder before the check runs.
  f.writeLines("APPLE, RED.RDF", {"1"});
  ResidueFileModel m = sampleList(f.folder());
  f.writeLines("list.rdl", {});
  plat::ScriptedUi ui;
  ui.answerInput("doc");
  ASSERT_EQ(writeRDLfile(m, f.file("list.rdl"), ui), 0);

  ResidueFileModel other;
  other.ResidueFileFolder = f.folder();
  other.RdlType[300] = 1;  // a row the file does not name: cleared by the import
  other.RdlParam[300] = {0, 1, 2, 0};
  // Row 0 holds the headings and rows 1 to 500 the list. Column 0 is the index, 1 the type, 2 to 4
  // the parameters and 5 the comment.
  MemoryGrid g(501, 6);
  fillRdlGrid(g, other);
  ASSERT_EQ(readRDLfile(g, f.file("list.rdl"), ui), 0);
  EXPECT_EQ(ui.lastMessage()->text, "Residue distribution list file " + f.file("list.rdl") +
                                        " has been loaded into the current residue distribution list grid.");
  EXPECT_EQ(ui.lastMessage()->title, "Residue Distribution File");
  // Numbers enter the grid with a leading blank, while file names and comments go in as they are.
  EXPECT_EQ(g.cell(1, 1), " 0");
  EXPECT_EQ(g.cell(1, 2), " 2.5");
  EXPECT_EQ(g.cell(1, 5), "say 'hi' now");
  EXPECT_EQ(g.cell(2, 5), "   ");
  EXPECT_EQ(g.cell(9, 2), "APPLE, RED.RDF");
  EXPECT_EQ(g.cell(300, 1), "");
  EXPECT_EQ(g.cell(300, 0), " 300");  // the index column stays
  EXPECT_EQ(other.RdlType[300], 1);  // the model follows only at the next check

  // Only this step changes the model. Row 300, emptied in the grid by the import, now leaves the
  // model too, and the three-blank comments become empty again.
  ASSERT_EQ(ReadRDL(g, other, ui).errorFlag, 0) << ui.lastMessage()->text;
  ResidueFileModel want = m;
  // The trip through the file is not lossless for double quotes: inner ones return as single
  // quotes, and an enclosing pair is taken as the field's delimiters and disappears.
  want.RdlComment[1] = "say 'hi' now";
  want.RdlComment[5] = "quoted";
  EXPECT_EQ(listOf(other), listOf(want));
  EXPECT_EQ(other.RdlCount, 5);
}

TEST(RdlFile, ImportReadsLineByLine) {
  Folder f;
  // Lines before START are skipped; a record without its comment item does not take the
  // next line; a row named twice keeps its last record; a comment without quotes may begin
  // with digits; the reading stops at -1.
  f.writeLines("a.rdl", {"-1", "notes", "start", "2,1,1,2", "3,4,1,.5,0,\"c3\"", "", "2,0,7,\"again\"",
                         "5,0,1.5,2nd try", "-1", "4,1,1,2"});
  MemoryGrid g(501, 6);
  // Row 4 is named only after the closing -1, so its old type must be cleared and nothing may
  // replace it.
  g.setCell(4, 1, "5");
  plat::ScriptedUi ui;
  ASSERT_EQ(readRDLfile(g, f.file("a.rdl"), ui), 0);
  // The second record for row 2 has type 0, which takes one parameter. It replaces the type,
  // parameter 1 and comment but does not touch column 3.
  EXPECT_EQ(g.cell(2, 1), " 0");
  EXPECT_EQ(g.cell(2, 2), " 7");
  EXPECT_EQ(g.cell(2, 3), " 2");  // from the first record of row 2
  EXPECT_EQ(g.cell(2, 5), "again");
  EXPECT_EQ(g.cell(3, 1), " 4");
  EXPECT_EQ(g.cell(3, 3), " .5");
  EXPECT_EQ(g.cell(3, 4), " 0");
  EXPECT_EQ(g.cell(3, 5), "c3");
  EXPECT_EQ(g.cell(5, 2), " 1.5");
  EXPECT_EQ(g.cell(5, 5), "2nd try");
  EXPECT_EQ(g.cell(4, 1), "");
}

// A comment written without quotes is the rest of the line, also where it begins with a
// number: after a parameter that holds its point, the comma before it can be no decimal one,
// and a type-6 row holds no number to split.
TEST(RdlFile, ACommentThatBeginsWithANumberReadsWhereNoParameterCanBeSplit) {
  // In the first case type 2 takes 1, 1.5 and 2.5; as 2.5 already has its point, "2 samples"
  // cannot be its decimals and is the comment. In "4,0,2,3rd lot" the 2 has no point, but "3rd" is
  // no number, so nothing is ambiguous.
  struct Case {
    const char* line;
    int row;
    std::vector<std::string> cells;  // columns 1 to 5
  } cases[] = {
      {"5,2,1,1.5,2.5,2 samples", 5, {" 2", " 1", " 1.5", " 2.5", "2 samples"}},
      {"3,0,1.5,2019 field trial", 3, {" 0", " 1.5", "", "", "2019 field trial"}},
      {"3,6,\"A.RDF\",7 samples", 3, {" 6", "A.RDF", "", "", "7 samples"}},
      {"3,6,A.RDF,7,5 samples", 3, {" 6", "A.RDF", "", "", "7,5 samples"}},
      {"4,1,0.5,5, 2 lots", 4, {" 1", " .5", " 5", "", "2 lots"}},
      {"4,1,1E-05,5.5,3 trials", 4, {" 1", " 1E-05", " 5.5", "", "3 trials"}},
      {"4,5,1,2,0.5,\"3 samples\"", 4, {" 5", " 1", " 2", " .5", "3 samples"}},
      {"4,0,2,3rd lot", 4, {" 0", " 2", "", "", "3rd lot"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Folder f;
    f.writeLines("c.rdl", {"", "START", c.line, "-1"});
    MemoryGrid g(501, 6);
    plat::ScriptedUi ui;
    ASSERT_EQ(readRDLfile(g, f.file("c.rdl"), ui), 0) << ui.lastMessage()->text;
    // The expected cells start at grid column 1, hence the shift by one.
    for (int col = 1; col <= 5; ++col) EXPECT_EQ(g.cell(c.row, col), c.cells[col - 1]) << "column " << col;
  }
}

struct ImportRefusal {
  // Also becomes the test's name, so it must be unique and usable as an identifier. The test body
  // compares it with "NoStart", so renaming that case changes what is expected of the grid.
  const char* name;
  std::vector<std::string> lines;
  std::string text;  // %N: the file name
  std::string title;
};

class RdlImport : public ::testing::TestWithParam<ImportRefusal> {};

TEST_P(RdlImport, RefusesWithItsMessage) {
  const ImportRefusal& c = GetParam();
  Folder f;
  f.writeLines("x.rdl", c.lines);
  MemoryGrid g(501, 6);
  // A marker in a row that no case names: it shows whether the import had begun clearing the grid.
  g.setCell(7, 1, "1");
  plat::ScriptedUi ui;
  EXPECT_EQ(readRDLfile(g, f.file("x.rdl"), ui), 2);
  std::string text = c.text;
  if (auto p = text.find("%N"); p != std::string::npos) text.replace(p, 2, f.file("x.rdl"));
  // A refusal reports once and stops; a second message would mean that reading went on after the
  // bad record.
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, text);
  EXPECT_EQ(ui.messages()[0].title, c.title);
  // The grid is emptied only once START is found. A file without it leaves the current list
  // untouched, while a later refusal has already cleared the old rows.
  const bool started = std::string(c.name) != "NoStart";
  EXPECT_EQ(g.cell(7, 1), started ? "" : "1");
}

const std::string kEnd = "  Residue distribution list was not completely loaded.";
const std::string kTwoNumbers =
    "a number written with a decimal comma reads as two (numbers are written with a point, and a comment that begins "
    "with a number stands in double quotes).";
INSTANTIATE_TEST_SUITE_P(
    Refusals, RdlImport,
    ::testing::Values(
        ImportRefusal{"NoStart", {"1,0,2,\"x\""}, "%N is not a valid residue distribution list file.", "Warning"},
        ImportRefusal{"IndexZero", {"", "START", "0,1,1,2"},
                      "Residue distribution list file %N is invalid. First Function index number must be between 1 and "
                      "500. " + kEnd,
                      "Residue distribution list error"},
        ImportRefusal{"IndexAbove500", {"", "START", "501,1,1,2"},
                      "Residue distribution list file %N is invalid. Function index number 501 must be between 1 and "
                      "500." + kEnd,
                      "Residue distribution list error"},
        ImportRefusal{"Type7", {"", "START", "3,7,\"legacy\""},
                      "Residue distribution list file %N is invalid. Distribution type for index number 3 must be "
                      "between 0 and 6." + kEnd,
                      "Residue distribution list error"},
        ImportRefusal{"NotANumber", {"", "START", "1,0,2,\"\"", "4,1,x,2"},
                      "Residue distribution list file %N is invalid at index number 4" + kEnd,
                      "Residue Distribution List Error"},
        ImportRefusal{"ShortRecord", {"", "START", "5,3,1,2"},
                      "Residue distribution list file %N is invalid at index number 5" + kEnd,
                      "Residue Distribution List Error"},
        // A parameter written with a decimal comma reads as two numbers: one more than the type takes.
        ImportRefusal{"DecimalComma", {"", "START", "1,0,2,\"\"", "4,1,0,5,1,\"c\""},
                      "Residue distribution list file %N is invalid at index number 4. Line 4 holds a number more "
                      "than a distribution of type 1 takes: " + kTwoNumbers + kEnd,
                      "Residue Distribution List Error"},
        ImportRefusal{"DecimalCommaInAConstant", {"", "START", "6,0,2,5"},
                      "Residue distribution list file %N is invalid at index number 6. Line 3 holds a number more "
                      "than a distribution of type 0 takes: " + kTwoNumbers + kEnd,
                      "Residue Distribution List Error"},
        // Where a comma among the parameters and a number that begins the comment can stand in
        // one number, the comment is not read: the parameters may be shifted by it.
        ImportRefusal{"DecimalCommaBeforeAComment", {"", "START", "3,0,0,5 ppm"},
                      "Residue distribution list file %N is invalid at index number 3. Line 3 holds a number more "
                      "than a distribution of type 0 takes: " + kTwoNumbers + kEnd,
                      "Residue Distribution List Error"},
        ImportRefusal{"DecimalCommaAfterAParameterWithItsPoint", {"", "START", "5,2,1,1.5,0,2 samples"},
                      "Residue distribution list file %N is invalid at index number 5. Line 3 holds a number more "
                      "than a distribution of type 2 takes: " + kTwoNumbers + kEnd,
                      "Residue Distribution List Error"},
        ImportRefusal{"DecimalCommaInTheFirstParameter", {"", "START", "5,2,0,5,1.5,2.5 samples"},
                      "Residue distribution list file %N is invalid at index number 5. Line 3 holds a number more "
                      "than a distribution of type 2 takes: " + kTwoNumbers + kEnd,
                      "Residue Distribution List Error"},
        ImportRefusal{"NegativeIndex", {"", "START", "-2,1,1,2"},
                      "Residue distribution list file %N is invalid at index number-2" + kEnd,
                      "Residue Distribution List Error"}),
    [](const auto& info) { return std::string(info.param.name); });
