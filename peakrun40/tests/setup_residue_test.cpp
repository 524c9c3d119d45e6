// Reading a residue file: format tags by database type, the distribution list and its
// refusals, the water check, the record tables and the all-from-RDF flag.
#include <gtest/gtest.h>

#include "peakrun40/core/acute_residue.h"
#include "peakrun40/tests/window_test_support.h"
#include "testing/text_edits.h"

namespace {

using acutewin::Folder;
using acutewin::foodForm;
using acutewin::ResidueFileSpec;
using peakrun40::AcuteRunState;
using plat::ScriptedUi;
using plat::testing::withPart;

// Reads a file of this text (or spec's file) with the state's tables; the messages shown,
// in order.
struct ReadResult {
  bool ok;
  std::vector<plat::UiCall> messages;
  peakrun40::ResidueHeader header;
  std::string path;  // the file read
};
// Writes the text to a folder of its own and reads it back. The state is passed as const: what the
// file holds comes back in the header, and the caller's state keeps its values. The messages are
// copied out before the recorder goes out of scope.
ReadResult readText(const AcuteRunState& s, const std::string& text) {
  Folder d;
  ReadResult r;
  r.path = d.write("file.R10", text);
  ScriptedUi ui;
  r.ok = peakrun40::ReadResidueFile(s, r.path, ui, r.header);
  r.messages = ui.messages();
  return r;
}
ReadResult readWith(const AcuteRunState& s, const ResidueFileSpec& spec) { return readText(s, spec.text()); }

// Whether a tag is accepted depends on the database as well: VEZE1 is taken with database 0 and
// refused with 2. Being accepted does not mean being silent, as the tag VEZE is read but still
// shows a message.
TEST(AcuteResidueReader, FormatTagsByDatabaseType) {
  struct Case {
    int database;
    const char* tag;
    bool accepted;
    const char* title;  // of the last message, nullptr: none
    const char* textStart;
  };
  const char* version = "This residue file was saved with the set of RAC and Foodforms at version ";
  const Case cases[] = {
      {2, "05-10-cNH2", true, nullptr, nullptr},
      {2, "05-10-bNH2", true, nullptr, nullptr},
      {2, "03-08-dNH2", false, "Reading Residue File", version},
      {2, "VEZE3", false, "Reading Residue File", version},
      {2, "VEZE1", false, "Reading Residue File", version},
      {0, "VEZE1", true, nullptr, nullptr},
      {0, "VEZE", true, "R98 File Update Not Completed", "This R98 file has not yet been reviewed"},
      {0, "VEZE3", false, "Reading R98 file", "This is an invalid R98 file."},
      {0, "NEW96", false, "Reading R98 file", "This is an invalid R98 file."},
      {1, "05-10-cNH2", false, "Reading 1-day NHANES residue file.",
       "Can't read residue files made with 1-day NHANES database at present."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    AcuteRunState s;
    // Database 1 is given the tables of database 2, and the state's own number is set afterwards.
    // The order matters if the tables' set-up stores the number it was given.
    acutewin::TablesOnly(s, c.database == 1 ? 2 : c.database);
    s.ConsumptionDatabase = static_cast<int16_t>(c.database);
    ResidueFileSpec spec;
    spec.tag = c.tag;
    spec.add(1, 0.5f);
    const ReadResult r = readWith(s, spec);
    EXPECT_EQ(r.ok, c.accepted);
    if (!c.title) {
      EXPECT_TRUE(r.messages.empty());
      continue;
    }
    ASSERT_FALSE(r.messages.empty());
    // Only the last message is checked, and only its start, so other messages may come before it.
    EXPECT_EQ(r.messages.back().title, c.title);
    EXPECT_EQ(r.messages.back().text.rfind(c.textStart, 0), 0u) << r.messages.back().text;
  }
  // The version text of a refused tag, and a monte carlo tag of the older editor.
  AcuteRunState s;
  acutewin::TablesOnly(s);
  ResidueFileSpec spec;
  spec.tag = "VUDOVA3";
  spec.add(1, 0.5f);
  const ReadResult r = readWith(s, spec);
  ASSERT_EQ(r.messages.size(), 1u);
  // The version is looked for inside the message because it stands after the common opening, where
  // the table's check of the start would miss it.
  EXPECT_NE(r.messages[0].text.find("at version 03-08-d. Please load"), std::string::npos);
}

TEST(AcuteResidueReader, DistributionListIndicesAndRefusals) {
  const std::string zero =
      "There is is an RDL pointer in this residue file with a zero value. Can't use this file until this is fixed.";
  struct Case {
    const char* name;
    std::vector<r10::ListRow> rows;
    std::string text;  // "" = accepted
  };
  // Indices 1 to 500 are allowed, and the cases sit on both sides of each end. Positive numbers
  // are printed with a leading blank, so the texts have "( 501)" but "(-2)".
  const Case cases[] = {
      {"index 500", {ResidueFileSpec::row(500, 1, {1, 2, 0})}, ""},
      {"index 501",
       {ResidueFileSpec::row(501, 1, {1, 2, 0})},
       "There is is an RDL pointer in this residue file ( 501) that is higher than the g_c_Maximum number of RDL "
       "pointers allowed (500). Can't use this file until this is fixed."},
      {"index 0", {ResidueFileSpec::row(0, 1, {1, 2, 0})}, zero},
      {"negative index",
       {ResidueFileSpec::row(-2, 1, {1, 2, 0})},
       "There is an RDL pointer in this residue file (-2) that is negative. Can't use this file until this is fixed."},
      {"row of type 0",
       {ResidueFileSpec::row(1, 1, {1, 2, 0}), ResidueFileSpec::row(2, 0)},
       "There is an RDL pointer in this residue file ( 2) whose distribution type is 0 (no distribution). Can't use "
       "this file until this is fixed."},
      {"repeated index",
       {ResidueFileSpec::row(3, 1, {1, 2, 0}), ResidueFileSpec::row(3, 4, {1, 2, 3})},
       "There is an RDL pointer in this residue file ( 3) that is listed more than once. Can't use this file until "
       "this is fixed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcuteRunState s;
    acutewin::TablesOnly(s);
    ResidueFileSpec spec;
    // In these tests list rows go only with a tag that contains MC; the tags without it are used
    // for files that have no list.
    spec.tag = "05-10-cMCNH2";
    spec.rows = c.rows;
    spec.pointerColumns = 1;
    spec.add(1, 0.5f);
    const ReadResult r = readWith(s, spec);
    EXPECT_EQ(r.ok, c.text.empty());
    if (!c.text.empty()) {
      // One message exactly: the reading stops at the first bad row and does not go on to report
      // what follows from it.
      ASSERT_EQ(r.messages.size(), 1u);
      EXPECT_EQ(r.messages[0].text, c.text);
      EXPECT_EQ(r.messages[0].title, "DREV Residue file error");
    }
  }
}

// A list row whose line holds more items than its type carries: the reader took the rest of
// the line for the next row and refused a row number 0 that the file does not hold.  It names
// the row's own line and its type: a type changed to one that carries fewer parameters (type 0
// carries none), or a parameter written with a decimal comma, which reads as two numbers (the
// message names the comma too).
TEST(AcuteResidueReader, ARowWhoseLineHoldsMoreThanItsTypeIsNamedByItsLine) {
  struct Case {
    const char* name;
    std::string row;  // the first row's line, in place of " 1  2  .5  .2  5  0 "
    std::string why;
  };
  // A type 2 row has six items: number, type, three parameters and comment flag. With 0,5 read as
  // 0 and 5 the line holds seven, so one is left over. A type 0 row has only three, so the same
  // line leaves three over.
  const Case cases[] = {
      {"a type changed to 0", " 1  0 .5  .2  5  0 ",
       "line 7: list row 1 of type 0: the line holds more items than a row of this type does (its number, its type "
       "and its comment flag; no parameters))."},
      {"a decimal comma", " 1  2  0,5  .2  5  0 ",
       "line 7: list row 1 of type 2: the line holds more items than a row of this type does (its number, its type, "
       "3 parameters and its comment flag)). Line 7 holds a decimal comma (0,5): numbers are written with a point."},
  };
  AcuteRunState s;
  acutewin::TablesOnly(s);
  ResidueFileSpec spec;
  spec.tag = "05-10-cMCNH2";
  spec.rows = {ResidueFileSpec::row(1, 2, {.5f, .2f, 5}), ResidueFileSpec::row(2, 1, {1, 2, 0})};
  spec.pointerColumns = 1;
  spec.add(1, 0.5f).line.pairs[0] = {2, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The line break before the row ties the match to the start of a line, so the same characters
    // further along a line are not taken. It is put back with the new row, which keeps the line
    // numbers unchanged.
    const ReadResult r = readText(s, withPart(spec.text(), "\r\n 1  2  .5  .2  5  0 ", "\r\n" + c.row));
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text,
              "Residue file " + r.path + " cannot be read (" + c.why + " Can't use this file until this is fixed.");
    EXPECT_EQ(r.messages[0].title, "DREV Residue file error");
  }
}

// A chemical name whose closing quote is missing is named on its line, where the reading took
// the numbers after it into the name and refused a later line ("chronic RfD: not a number").
TEST(AcuteResidueReader, AChemicalNameWithoutItsClosingQuoteIsNamedOnItsLine) {
  AcuteRunState s;
  acutewin::TablesOnly(s);
  ResidueFileSpec spec;
  spec.tag = "05-10-cNH2";
  spec.add(1, 0.5f);
  std::string text = spec.text();
  const std::size_t end = text.find("\r\n");
  // Makes sure that the first line really is a quoted name before it is cut. With end > 1 the
  // closing quote cannot be the opening one counted twice.
  ASSERT_TRUE(end != std::string::npos && end > 1 && text[0] == '"' && text[end - 1] == '"');
  // Takes away only the closing quote, so the line becomes one character shorter. That is why the
  // expected message below quotes the first end - 1 characters: the whole damaged line without its
  // line break.
  text.erase(end - 1, 1);
  const ReadResult r = readText(s, text);
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].text, "Residue file " + r.path +
                                    " cannot be read (line 1: chemical name: its opening double quote has no closing "
                                    "quote on its line (" +
                                    text.substr(0, end - 1) + ")). Can't use this file until this is fixed.");
}

// A commodity's food-form line count must be 0 or its number of food forms in the
// commodity master: otherwise the listing would file the next commodity's lines under it.
TEST(AcuteResidueReader, FoodFormCountMustFitTheCommodityMaster) {
  struct Case {
    const char* name;
    const char* tag;
    int foodFormLines;
    bool accepted;
  };
  const Case cases[] = {
      {"all food forms", "05-10-cNH2", 2, true},
      {"none", "05-10-cNH2", 0, true},
      {"one of two", "05-10-cNH2", 1, false},
      {"three of two", "05-10-cNH2", 3, false},
      // A file of the earlier tables the program takes may count the food forms of those.
      {"one of two, earlier tables", "05-10-bNH2", 1, true},
  };
  Folder d;
  // 600 records of 62 bytes, all zero except the two bytes set below; offset 58 still lies inside
  // the first record.
  std::string master(62 * 600, '\0');
  master[0] = 1;       // record 1 is a commodity ...
  master[2 + 10 + 46] = 2;  // ... with two food forms
  d.write("commod.dat", master);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcuteRunState s;
    acutewin::TablesOnly(s);
    s.ProgramFolder = d.path();
    // Points the state at the small master in this test's folder, so the food-form count comes
    // from known data.
    s.SupportDataFile[2] = "commod.dat";
    ResidueFileSpec spec;
    spec.tag = c.tag;
    auto& com = spec.add(1, 0.5f, "01010000");
    for (int f = 0; f < c.foodFormLines; ++f) com.foodForms.push_back(foodForm(11 + f, 0.5f));
    // A second commodity follows so that a wrong count has lines to run into. When the count is
    // accepted, both commodities must be found, as the check for 2 shows.
    spec.add(2, 0.25f, "01020000");
    const ReadResult r = readWith(s, spec);
    EXPECT_EQ(r.ok, c.accepted);
    if (c.accepted) {
      EXPECT_EQ(r.header.ListComCount, 2);
      continue;
    }
    ASSERT_EQ(r.messages.size(), 1u);
    const std::string& text = r.messages[0].text;
    // The message gives the count found as well as the one expected, here 1 or 3 against 2, and
    // the commodity's code, so the place can be found in the file.
    EXPECT_NE(text.find("(line 7: food-form line count of commodity 01010000: " + std::to_string(c.foodFormLines) +
                        " is neither 0 nor the commodity's number of food forms (2))"),
              std::string::npos)
        << text;
  }
}

TEST(AcuteResidueReader, RefusesWaterTwiceEmptyFilesAndRecordsOutsideTheTables) {
  struct Case {
    const char* name;
    // Each case changes the file, the state or both: a limit can be tested by lowering the table
    // size, without writing a file of hundreds of records.
    std::function<void(ResidueFileSpec&, AcuteRunState&)> make;
    const char* textStart;  // nullptr: accepted
    // Cases that give no title of their own are checked against this one.
    const char* title = "DREV Residue file error";
  };
  const Case cases[] = {
      {"532 then 550",
       [](ResidueFileSpec& f, AcuteRunState&) {
         f.add(532, 1);
         f.add(550, 1);
       },
       "You cannot include both Direct Water All Sources and Direct Water Tap or Bottled", "Reading Residue File"},
      {"549 and 552 without 532",
       [](ResidueFileSpec& f, AcuteRunState&) {
         f.add(549, 1);
         f.add(552, 1);
       },
       nullptr},
      {"no commodity", [](ResidueFileSpec&, AcuteRunState&) {}, "File ", "Empty Residue File"},
      {"commodity index above the tables",
       [](ResidueFileSpec& f, AcuteRunState&) { f.add(601, 1); },
       "There is a commodity index in this residue file ( 601) that is not between 1 and the highest commodity"},
      {"more commodity records than the tables",
       [](ResidueFileSpec& f, AcuteRunState& s) {
         // The indices 1, 2 and 2 are all within the lowered limit, so only the number of records,
         // 3 against 2, can cause the refusal.
         s.MaxCommodityIndex = 2;
         f.add(1, 1);
         f.add(2, 1);
         f.add(2, 1);
       },
       "Residue file "},
      {"more food-form records than the tables",
       [](ResidueFileSpec& f, AcuteRunState& s) {
         // Three food forms against room for two. Without this check the third would be stored
         // past the end of the table.
         s.FoodFormCount = 2;
         f.add(1, 1).foodForms = {foodForm(11, 1), foodForm(12, 1), foodForm(13, 1)};
       },
       "Residue file "},
      {"cut inside a record",
       [](ResidueFileSpec& f, AcuteRunState&) { f.add(1, 1).foodForms = {foodForm(11, 1)}; }, "Residue file "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcuteRunState s;
    acutewin::TablesOnly(s);
    ResidueFileSpec spec;
    // Comes after the tables are set up, because two of the cases lower a limit that the set-up
    // would otherwise put back.
    c.make(spec, s);
    std::string text = spec.text();
    // This case needs the finished text: dropping the last 12 characters ends the file within its
    // last record, where the reader still expects items. The name is turned into a string so that
    // its characters are compared, not the pointers.
    if (std::string(c.name) == "cut inside a record") text = text.substr(0, text.size() - 12);
    const ReadResult r = readText(s, text);
    EXPECT_EQ(r.ok, c.textStart == nullptr);
    if (c.textStart) {
      ASSERT_EQ(r.messages.size(), 1u);
      EXPECT_EQ(r.messages[0].text.rfind(c.textStart, 0), 0u) << r.messages[0].text;
      EXPECT_EQ(r.messages[0].title, c.title);
    }
  }
}

TEST(AcuteResidueReader, FillsTablesAndTheAllFromRdfFlag) {
  AcuteRunState s;
  acutewin::TablesOnly(s);
  ResidueFileSpec spec;
  spec.tag = "05-10-cMCNH2";
  spec.fileComment = "Tolerance-level residues";
  // The apple record below points to two rows, so two columns are needed. A pair holds a row index
  // and its share, here 0.6 and 0.4, together 1.
  spec.pointerColumns = 2;
  spec.rows = {ResidueFileSpec::row(1, 6, {}, "C:\\RDF\\APPLE.RDF", "Field trial residues"),
               ResidueFileSpec::row(3, 6, {}, "pear.rdf")};
  auto& apple = spec.add(11, 0.5f, "1010000");
  apple.line.pairs[0] = {1, 0.6f};
  apple.line.pairs[1] = {3, 0.4f};
  auto& pear = spec.add(12, 0.2f);
  // The commodity line of pear has no pointer itself; its food forms have one each. That is enough
  // for the all-from-RDF flag expected below.
  pear.foodForms = {foodForm(21, 0.3f), foodForm(22, 0.4f)};
  pear.foodForms[0].pairs[0] = {3, 1};
  pear.foodForms[1].pairs[0] = {1, 1};
  ReadResult r = readWith(s, spec);
  ASSERT_TRUE(r.ok);
  const peakrun40::ResidueHeader& h = r.header;
  EXPECT_EQ(h.ChemicalName, "Examplafen");
  EXPECT_FLOAT_EQ(h.NoelAcute, 10);
  EXPECT_EQ(h.FileComment, "Tolerance-level residues");
  EXPECT_EQ(h.List.RdlCount, 2);
  // Rows 1 and 3 are listed, so the highest index is greater than the count. Loops over the list
  // must go to HighestIndex and allow for the gap at 2.
  EXPECT_EQ(h.List.HighestIndex, 3);
  EXPECT_EQ(h.List.RdlRdfFile[1], "C:\\RDF\\APPLE.RDF");
  EXPECT_EQ(h.List.RdlComment[1], "Field trial residues");
  EXPECT_EQ(h.ListComCount, 2);
  EXPECT_EQ(h.ListFFCount, 2);
  // Subscripts start at 1: the second pointer of the first commodity record, which is row 3.
  // Food-form records are numbered the same way, in file order across the commodities.
  EXPECT_EQ(h.ListComRdlPointer[1][2], 3);
  EXPECT_FLOAT_EQ(h.ListFFResidue[2], 0.4f);
  // Names are stored by commodity index, not by record number: this commodity is the second record
  // but is found under 12.
  EXPECT_EQ(h.CommodityNameByIndex[12], "Commodity 12");
  EXPECT_EQ(h.AllResiduesFromRdfs, 1);

  // One constant row, or one food form without pointers, clears the flag.
  spec.rows.push_back(ResidueFileSpec::row(4, -1, {2, 0, 0}));
  // The constant row clears the flag although no record points to it, so the flag depends on the
  // types of all listed rows as well as on the pointers.
  EXPECT_EQ(readWith(s, spec).header.AllResiduesFromRdfs, 0);
  // Takes the constant row out again, so that the next check can fail only because of the food
  // form without a pointer.
  spec.rows.pop_back();
  spec.commodities[1].foodForms[1].pairs[0] = {0, 0};
  EXPECT_EQ(readWith(s, spec).header.AllResiduesFromRdfs, 0);
}

// A refused file must not leave the state half filled. The same state reads a sound file first and
// then one without commodities.
TEST(AcuteResidueReader, RefusedFileLeavesTheStateAsItWas) {
  Folder d;
  AcuteRunState s;
  acutewin::TablesOnly(s);
  ResidueFileSpec good;
  good.add(1, 0.5f);
  ResidueFileSpec empty;
  s.g_ResFl = d.write("good.R10", good.text());
  int status = 0;
  ScriptedUi ui;
  peakrun40::ReadAcuteResidueHeader(s, ui, status);
  ASSERT_EQ(status, 0);
  s.g_ResFl = d.write("empty.R10", empty.text());
  // The status variable still holds 0 from the first reading, so the 1 checked next must have been
  // set by this call.
  peakrun40::ReadAcuteResidueHeader(s, ui, status);
  EXPECT_EQ(status, 1);
  // The empty file has no commodities, so a count of 1 can only be what the first file left.
  EXPECT_EQ(s.Res.ListComCount, 1);
}

}  // namespace
