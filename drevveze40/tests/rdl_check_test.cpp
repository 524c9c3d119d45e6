// The distribution list in the editor's grid: filling it from the model and the check
// (ReadRDL) that stores it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "drevveze40/core/rdl_check.h"
#include "drevveze40/tests/rdl_testing.h"
#include "platform/core/scripted_ui.h"

using namespace drevveze40;
using Folder = plat::testing::TempFolder;
using rdltest::listOf;

// Moves the distribution list between the model and an in-memory grid in both directions and
// compares the result cell by cell. Grid rows 1 to 500 are the list entries: column 0 shows the
// index, column 1 the type, columns 2 to 4 the parameters or a file name, and column 5 the
// comment. fillRdlGrid carries the model into the grid, and ReadRDL checks the grid and carries it
// back. A refusal must give one message with the failing cell and leave the model as it was,
// though cells already passed stay tidied.
TEST(RdlGrid, FillShowsEachTypeAsEntered) {
  ResidueFileModel m;
  m.RdlType[1] = common::kRdlConstant;
  // Slot 0 stays 0 and params #1 to #3 sit in slots 1 to 3, so 2.5 here is param #1 and shows in
  // column 2.
  m.RdlParam[1] = {0, 2.5f, 0, 0};
  m.RdlType[2] = 1;
  m.RdlParam[2] = {0, 0.5f, 3, 0};
  m.RdlComment[2] = "field data";
  m.RdlType[3] = 5;
  m.RdlParam[3] = {0, 1, 2, 9};
  m.RdlType[4] = common::kRdlRdfValues;
  m.RdlRdfFile[4] = "APPLE.RDF";
  m.RdlType[5] = common::kRdlLegacyCumulative;
  m.RdlParam[5] = {0, 12, 0, 0};
  MemoryGrid g(501, 6);
  // Row 9 has no entry in the model, so the fill has to blank it; otherwise text from an earlier
  // list would stay on screen.
  g.setCell(9, 2, "stale");
  fillRdlGrid(g, m);
  EXPECT_EQ(g.cell(1, 0), " 1");
  EXPECT_EQ(g.cell(500, 0), " 500");
  // Numbers carry a leading blank and no zero before the point (0.5 becomes " .5"), while the
  // constant type is a bare "0". Unused or zero parameters show as empty cells, and a file row
  // shows its name where param #1 would be.
  const std::vector<std::vector<std::string>> want = {
      {"0", " 2.5", "", "", ""},
      {" 1", " .5", " 3", "", "field data"},
      {" 5", " 1", " 2", " 9", ""},
      {" 6", "APPLE.RDF", "", "", ""},
      {" 7", " 12", "", "", ""},
  };
  // The table is zero-based and the grid one-based, so cell (r, c) is compared with want[r - 1][c
  // - 1].
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(g.cell(r, c), want[r - 1][c - 1]) << r << "," << c;
  EXPECT_EQ(g.cell(9, 2), "");
}

// ---------------------------------------------------------------------------------

struct CheckCase {
  const char* name;
  // Needs all five entries, because the test reads row[0] to row[4] without looking at the size.
  std::vector<std::string> row;  // columns 1..5 of list row 3
  // In the cases below, 2 goes with a missing or unusable type, parameter or file name, and 1 with
  // values out of order or a bad optional upper bound.
  int flag;
  // One more than the parameter number: param #3 fails in column 4.
  int col;                       // failing column (flag != 0)
  std::string text;              // message ("" when none); %F stands for the folder
  std::string title = "Warning";
};

class RdlCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(RdlCheck, RefusesTheRowWithItsMessageAndLeavesTheModel) {
  const CheckCase& c = GetParam();
  Folder f;
  // The TypeHalf case names this file, so its refusal can only come from the type 5.5 and not from
  // a missing file.
  f.writeLines("MYDATA.RDF", {"1"});
  ResidueFileModel m;
  m.ResidueFileFolder = f.folder();
  // The grid leaves row 7 empty, so a check that stored rows before all had passed would wipe this
  // entry and fail the comparison with the copy.
  m.RdlType[7] = 2;
  m.RdlParam[7] = {0, 1, 2, 3};
  m.RdlCount = 1;
  const ResidueFileModel before = m;

  MemoryGrid g(501, 6);
  // A valid but padded row ahead of the bad one. Row 2 stays empty, which also shows that a gap
  // does not end the pass before row 3.
  g.setCell(1, 1, " 0 ");
  g.setCell(1, 2, "4");
  for (int col = 1; col <= 5; ++col) g.setCell(3, col, c.row[col - 1]);
  plat::ScriptedUi ui;
  RdlCheckOutcome out = ReadRDL(g, m, ui);

  EXPECT_EQ(out.errorFlag, c.flag);
  EXPECT_EQ(out.row, 3);
  EXPECT_EQ(out.col, c.col);
  // Must be an ASSERT, since the lines after it read messages()[0].
  ASSERT_EQ(ui.messages().size(), 1u);
  std::string text = c.text;
  // The temporary folder is known only at run time. Its name already ends in a separator, so
  // "%Fnothere.RDF" becomes a full path.
  if (auto p = text.find("%F"); p != std::string::npos) text.replace(p, 2, f.folder());
  EXPECT_EQ(ui.messages()[0].text, text);
  EXPECT_EQ(ui.messages()[0].title, c.title);
  EXPECT_EQ(ui.messages()[0].icon, plat::Icon::Information);
  EXPECT_EQ(listOf(m), listOf(before));
  EXPECT_EQ(m.RdlCount, 1);
  EXPECT_EQ(g.cell(1, 1), "0");  // earlier rows are tidied all the same
}

// Index 3 is the row every case is written to. Messages with other wording after the index are
// spelled out in full.
const std::string kIdx = "In Residue Distribution List, index 3";
// The type must be a whole number: 0.4 is refused, not rounded to a constant. Type 3 needs its
// third parameter, while types 2, 4 and 5 may leave it blank or zero. A bound that is given is
// compared with param #1, so in BoundBelowParam1 the 3 fails against 4.
INSTANTIATE_TEST_SUITE_P(
    EveryRefusal, RdlCheck,
    ::testing::Values(
        CheckCase{"Type7", {"7", "1", "", "", ""}, 2, 1, kIdx + ", a valid distribution type (0-6) must be provided."},
        CheckCase{"TypeText", {"two", "1", "2", "", ""}, 2, 1,
                  kIdx + ", a valid distribution type (0-6) must be provided."},
        CheckCase{"TypeFraction", {"0.4", "1", "", "", ""}, 2, 1,
                  kIdx + ", a valid distribution type (0-6) must be provided."},
        CheckCase{"TypeHalf", {"5.5", "MYDATA", "", "", ""}, 2, 1,
                  kIdx + ", a valid distribution type (0-6) must be provided."},
        CheckCase{"ConstantWithoutValue", {"0", "", "", "", ""}, 2, 2,
                  kIdx + ", Param #1, a valid parameter value ( >0) must be provided."},
        CheckCase{"NegativeParam1", {"1", "-0.1", "2", "", ""}, 2, 2,
                  kIdx + ", Param #1, a valid parameter value ( >0) must be provided."},
        CheckCase{"ZeroParam2", {"4", "1", "0", "", ""}, 2, 3,
                  kIdx + ", at param #2, a valid parameter value ( >0 ) must be provided."},
        CheckCase{"UniformDown", {"1", "5", "3", "", ""}, 1, 3,
                  "In Residue Distribution List, at index 3 (distribution type 1) the upper bound (param #2) may not "
                  "be less than the lower bound (param #1).",
                  "Checking RDL"},
        CheckCase{"TriangularNoHigh", {"3", "1", "2", "", ""}, 2, 4,
                  "In Residue Distribution List, index 3 at param #3, a valid parameter value ( >0 ) must be provided."},
        CheckCase{"TriangularOrder", {"3", "1", "3", "2", ""}, 1, 4,
                  "In Residue Distribution List, at index 3 (distribution type 3) the param values must be entered in "
                  "increasing order."},
        CheckCase{"BoundText", {"4", "1", "2", "max", ""}, 1, 4,
                  "In Residue Distribution List, at index 3 (distribution type 2, 4 or 5) param value #3 (the upper "
                  "bound) must be blank, zero or a real number."},
        CheckCase{"BoundBelowParam1", {"5", "4", "2", "3", ""}, 1, 4,
                  "In Residue Distribution List, at index 3 (distribution type 2, 4 or 5) param value #3 (the upper "
                  "bound) must be zero or at least as large as param #1."},
        CheckCase{"NegativeBound", {"4", "1", "2", "-5", ""}, 1, 4,
                  "In Residue Distribution List, at index 3 (distribution type 2, 4 or 5) param value #3 (the upper "
                  "bound) must be zero or at least as large as param #1."},
        CheckCase{"NoFileName", {"6", "  ", "", "", ""}, 2, 2,
                  kIdx + ", Param #1, a valid RDF filename must be provided."},
        CheckCase{"NumericFileName", {"6", "12", "", "", ""}, 2, 2,
                  kIdx + ", a valid filename (with extension .RDF) must be provided."},
        CheckCase{"QuoteInFileName", {"6", "MY\"DATA", "", "", ""}, 2, 2,
                  kIdx + ", the RDF filename MY\"DATA may not contain a double quote (\")."},
        CheckCase{"LineEndInFileName", {"6", "MY\nDATA.RDF", "", "", ""}, 2, 2,
                  kIdx + ", the RDF filename may not contain a line end."},
        CheckCase{"MissingFile", {"6", "nothere", "", "", ""}, 2, 2,
                  kIdx + ", a RDF file %Fnothere.RDF does not exist. This must be corrected before continuing."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RdlCheck, StoresEveryTypeAndTidiesTheCells) {
  Folder f;
  f.writeLines("mydata.RDF", {"1"});
  // A second folder shows that a name with its own path is used as typed and not joined to
  // ResidueFileFolder.
  Folder other;
  other.writeLines("far.rdf", {"1"});
  ResidueFileModel m;
  m.ResidueFileFolder = f.folder();
  // Row 8 was a normal distribution and becomes a file row: its parameters stay.
  m.RdlType[8] = 4;
  m.RdlParam[8] = {0, 1, 2, 0};
  m.RdlType[20] = 3;  // emptied in the grid: the row is freed
  m.RdlParam[20] = {0, 1, 2, 3};
  m.RdlComment[20] = "old";

  MemoryGrid g(501, 6);
  // Several rows sit on a limit that must still pass: three equal values in row 2, a lower bound
  // of 0 in row 3, a zero upper bound in row 5 and equal bounds in row 9. Rows 1, 3 and 6 carry
  // surplus parameters that the check has to drop.
  const std::vector<std::vector<std::string>> rows = {
      /*1*/ {"0", "2.5", "7", "8", "  a constant "},
      /*2*/ {" 3 ", "1", "1", "1", ""},
      /*3*/ {"1", "0", "0.5", "9", ""},
      /*4*/ {"2", "1", "2", "", ""},
      /*5*/ {"4", "1", "2", "0", ""},
      /*6*/ {"6", " mydata ", "1", "2", ""},
      /*7*/ {"6", other.folder() + "far.rdf", "", "", ""},
      /*8*/ {"6", "mydata.RDF", "", "", ""},
      /*9*/ {"1", "3", "3", "", ""},
  };
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int c = 1; c <= 5; ++c) g.setCell(static_cast<int>(r) + 1, c, rows[r][c - 1]);
  g.setCell(12, 2, "left over");  // an empty type cell frees the row and empties its cells
  plat::ScriptedUi ui;
  RdlCheckOutcome out = ReadRDL(g, m, ui);
  ASSERT_EQ(out.errorFlag, 0) << (ui.lastMessage() ? ui.lastMessage()->text : "");
  EXPECT_TRUE(ui.messages().empty());
  // After a clean pass the outcome points at the first cell, not at the last row read.
  EXPECT_EQ(out.row, 1);
  EXPECT_EQ(out.col, 1);

  // Counts the nine filled rows only; row 12, which has no type, and the freed row 20 are left
  // out.
  EXPECT_EQ(m.RdlCount, 9);
  EXPECT_EQ(m.RdlType[1], common::kRdlConstant);
  EXPECT_EQ(m.RdlParam[1], (ParamSlots{0, 2.5f, 0, 0}));
  EXPECT_EQ(m.RdlComment[1], "a constant");
  EXPECT_EQ(m.RdlType[2], 3);
  // The surplus 9 is not stored, because type 1 uses two parameters; slot 3 ends as 0.
  EXPECT_EQ(m.RdlParam[3], (ParamSlots{0, 0, 0.5f, 0}));
  EXPECT_EQ(m.RdlParam[4], (ParamSlots{0, 1, 2, 0}));
  EXPECT_EQ(m.RdlType[6], common::kRdlRdfValues);
  EXPECT_EQ(m.RdlRdfFile[6], "mydata.RDF");
  EXPECT_EQ(m.RdlRdfFile[7], other.folder() + "far.rdf");
  EXPECT_EQ(m.RdlParam[8], (ParamSlots{0, 1, 2, 0}));
  EXPECT_EQ(m.RdlType[20], 0);
  EXPECT_EQ(m.RdlComment[20], "");

  // Cells as the check leaves them.
  EXPECT_EQ(g.cell(1, 3), "");
  EXPECT_EQ(g.cell(1, 4), "");
  EXPECT_EQ(g.cell(2, 1), "3");
  EXPECT_EQ(g.cell(3, 4), "");
  // " mydata " was trimmed and given its extension, and the grid shows the same name that the
  // model stores.
  EXPECT_EQ(g.cell(6, 2), "mydata.RDF");
  EXPECT_EQ(g.cell(6, 3), "");
  EXPECT_EQ(g.cell(7, 2), other.folder() + "far.rdf");
  EXPECT_EQ(g.cell(12, 2), "");
}

// Rows without a type are stored too, as freed entries. If ReadRDL skipped them, the old entry in
// row 4 would outlive its deletion from the grid.
TEST(RdlCheck, AnEmptyGridEmptiesTheList) {
  ResidueFileModel m;
  m.RdlType[4] = 1;
  m.RdlParam[4] = {0, 1, 2, 0};
  m.RdlCount = 1;
  MemoryGrid g(501, 6);
  plat::ScriptedUi ui;
  EXPECT_EQ(ReadRDL(g, m, ui).errorFlag, 0);
  EXPECT_EQ(m.RdlCount, 0);
  EXPECT_EQ(m.RdlType[4], 0);
  EXPECT_EQ(m.RdlParam[4], ParamSlots{});
}

// Rows 1 to 299 are valid and would replace the model's row 2 with a constant of 1. Only the type
// 9 in row 300 stops that, so storing has to wait until the whole grid has passed.
TEST(RdlCheck, AFailureLateInTheListLeavesTheModelAsItWas) {
  ResidueFileModel m;
  m.RdlType[2] = 1;
  m.RdlParam[2] = {0, 1, 2, 0};
  m.RdlCount = 1;
  const auto before = listOf(m);
  MemoryGrid g(501, 6);
  for (int r = 1; r < 300; ++r) {
    g.setCell(r, 1, " 0 ");
    g.setCell(r, 2, " 1");
  }
  g.setCell(300, 1, "9");
  plat::ScriptedUi ui;
  RdlCheckOutcome out = ReadRDL(g, m, ui);
  EXPECT_EQ(out.errorFlag, 2);
  EXPECT_EQ(out.row, 300);
  EXPECT_EQ(listOf(m), before);
  EXPECT_EQ(m.RdlCount, 1);
  // Tidying happens while the rows are read, so it remains in the grid even though nothing was
  // stored.
  EXPECT_EQ(g.cell(299, 1), "0");
  EXPECT_EQ(g.cell(299, 2), "1");
}
