// Reading residue files: format tags, the two record layouts, refusals.
#include <gtest/gtest.h>

#include "longrun40/core/residue_reader.h"
#include "longrun40/tests/fixture.h"
#include "testing/text_edits.h"

namespace longrun40 {
namespace {

using test::R10Commodity;
using test::R10File;
using test::TempDir;
using test::TinySuite;

// A state with the tiny suite loaded, ready to read residue files into. One object can read
// several files in turn, which the refusal test uses to compare the state before and after a bad
// file.
struct Loaded {
  TempDir dir;
  ChronicState s;
  plat::ScriptedUi ui;
  explicit Loaded(int type = 2) { EXPECT_TRUE(test::LoadTiny(TinySuite::Default(type), dir, s, ui)); }
  // Writes text as a residue file and reads it into the state.
  int read(const std::string& text, const std::string& name = "x.R10") {
    // The file goes into the suite's res folder, and a second read under the same name replaces
    // it. Calls are cleared before reading, so the messages a test sees belong to the latest read.
    // The result is 0 when the file was taken and 1 when it was refused.
    dir.write("res/" + name, text);
    s.ResidueFileName = dir.file("res/" + name);
    ui.clearCalls();
    return ReadChronicResidueFile(s, ui);
  }
};

// The blocks from here to kNameWithQuote, apart from kOneRecord, are distribution lists handed to
// R10File for the MC layout, each with one fault. This one claims 501 rows, one more than the
// limit of 500.
const std::string kBigList = " 501 \r\n";
const std::string kOneRecord = R10Commodity(3, "0801000000", 1.5f, 1, 1);
// The quoted name in row 2 holds a line end, so the row covers two lines of the file.
const std::string kNameOverLineEnd = " 2 \r\n 1  1  1  2  0 \r\n 2  6 \"APP\r\nLE.RDF\", 0 \r\n";
const std::string kCountTooHigh = " 2 \r\n 1  1  1  2  0 \r\n";
const std::string kCountTooLow = " 1 \r\n 1  1  1  2  0 \r\n 2  1  1  2  0 \r\n";
const std::string kNameWithQuote = " 2 \r\n 1  1  1  2  0 \r\n 2  6 APPLE\"X.RDF, 0 \r\n";

// Which tags are accepted depends on the consumption database: 05-10-b and 05-10-c pass for type 2
// and are refused for type 0, while the VEZE tags pass for type 0. Type 1 is refused whatever the
// tag says in its one row here.
TEST(ChronicResidueReader, FormatTags) {
  const std::string versionText =
      "This residue file was saved with the set of RAC and Foodforms at version %. Please load this file into the "
      "DREV residue file editor and resave it before you use it to perform a dietary exposure assessment.  Review "
      "RAC/FF additions since that version. Can't use this file until this is done.";
  // Works on a copy, so the template keeps its % for the next row. The version named in the
  // message is the tag without its NH2 or MCNH2 ending: 05-10-aMCNH2 gives 05-10-a, while VEZE1 is
  // named whole.
  auto version = [&](const std::string& v) {
    std::string t = versionText;
    return t.replace(t.find('%'), 1, v);
  };
  struct Case {
    int type;
    std::string tag;
    // Status and message are independent: VEZE and VEZEMC bring up a box but still return 0 and
    // load the file. An empty text beside a title means that the wording is not compared.
    int status;
    std::string title;  // of the one message, "" for none
    std::string text;
  } cases[] = {
      {2, "05-10-cNH2", 0, "", ""},
      {2, "05-10-cMCNH2", 0, "", ""},
      {2, "05-10-bNH2", 0, "", ""},
      {2, "05-10-bMCNH2", 0, "", ""},
      {2, "05-10-aMCNH2", 1, "Reading Residue File", version("05-10-a")},
      {2, "03-08-dNH2", 1, "Reading Residue File", version("03-08-d")},
      {2, "VEZE1", 1, "Reading Residue File", version("VEZE1")},
      {0, "VEZE1", 0, "", ""},
      {0, "VEZEMC1", 0, "", ""},
      {0, "VEZE", 0, "R98 File Update Not Completed", ""},
      {0, "VEZEMC", 0, "R98 File Update Not Completed", ""},
      {0, "NEW96", 1, "Reading R98 file", "This is an invalid R98 file."},
      {0, "05-10-cNH2", 1, "Reading R98 file", "This is an invalid R98 file."},
      {1, "05-10-cNH2", 1, "Reading 1-day NHANES residue file.",
       "Can't read residue files made with 1-day NHANES database at present."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.tag);
    // For type 1 the suite is loaded as type 2, and the state is switched to type 1 just before
    // the read.
    Loaded l(c.type == 1 ? 2 : c.type);
    l.s.ConsumptionDatabase = c.type;
    // Commodity codes have 8 digits for type 0 and 10 for type 2, so the record has to be built to
    // match the database.
    std::string text = R10File(c.tag, R10Commodity(3, c.type == 0 ? "08010000" : "0801000000", 1.5f, 1, 1));
    EXPECT_EQ(l.read(text), c.status);
    auto messages = l.ui.messages();
    if (c.title.empty()) {
      EXPECT_TRUE(messages.empty());
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].title, c.title);
      if (!c.text.empty()) {
        EXPECT_EQ(messages[0].text, c.text);
      }
    }
    // Also covers the rows that show a message and go on: their record must have been loaded. The
    // residue 1.5 is exact in binary, so comparing floats for equality is sound.
    if (c.status == 0) {
      EXPECT_EQ(l.s.Residue.ResidueCommodityCount, 1);
      EXPECT_EQ(l.s.Residue.ResidueCommodityPpm[1], 1.5f);
    }
  }
}

TEST(ChronicResidueReader, MonteCarloLayoutAndRecordRules) {
  Loaded l;
  // In this layout four more numbers stand between the residue and the two adjustment factors. For
  // commodity 2 the items are residue .5, then 1 .4 3 .6, then factors 1 and 1, then 3 food-form
  // lines. The list above has two rows, the first followed by a comment line whose comma must not
  // be taken as a separator, and the -1 line carries the file comment.
  const std::string text =
      "\"Examplafen\"\r\n .005 \r\n05-10-cMCNH2, .01 \r\nNOEL,          5  10  .02 \r\n09-26-2014/15:45:27\r\n"
      " 2 \r\n 1  5  .5  .2  5  1 \r\ncomment of row 1, with a comma\r\n 3  6 \"C:\\RDF\\APPLE.RDF\", 0 \r\n"
      "-1  \"Tolerance-level residues\"\r\n 999  2 \r\n"
      " 2 \"102000000\",\"1A\", .5  1  .4  3  .6  1  1  3 \"Carrot\", \"field trials\"\r\n"
      "     110 \"Cooked Fresh N/S\", .25  1  1  0  0  .8  1 \"\"\r\n"
      "     999 \"Cooked Frozen N/S\", 0  0         0  0          0  1  1 \"\"\r\n"
      "     120 \"Dried\", 0  0         0  0          0  1  1 \"\"\r\n"
      " 0 \r\n 0 \r\n"
      " 3 \"0801000000\",\"8\", 1.5  0  0  0  0  1  2  0 \"Tomato\", \"\"\r\n";
  ASSERT_EQ(l.read(text), 0);
  EXPECT_TRUE(l.ui.calls().empty());
  const ResidueTables& t = l.s.Residue;
  EXPECT_EQ(l.s.ChemicalName, "Examplafen");
  EXPECT_EQ(l.s.EndpointRfd, .005f);
  EXPECT_EQ(l.s.EndpointNoel, 5.f);
  EXPECT_EQ(l.s.EndpointQStar, .02f);
  EXPECT_EQ(l.s.SaveStamp, "09-26-2014/15:45:27");
  EXPECT_EQ(l.s.RunComment, "Tolerance-level residues");
  ASSERT_EQ(t.ResidueCommodityCount, 2);
  EXPECT_EQ(t.ResidueRecordCount, 2);
  EXPECT_EQ(t.ResidueCommodityIndex[1], 2);
  EXPECT_EQ(t.ResidueCommodityCode[1], "0102000000");  // 9 characters get a leading 0
  EXPECT_EQ(t.ResidueCommodityPpm[1], .5f);
  EXPECT_EQ(t.ResidueCommodityFactor1[1], 1.f);
  EXPECT_EQ(t.ResidueCommodityComment[1], "field trials");
  EXPECT_EQ(t.ResidueCommodityFFCount[1], 3);
  // Food forms of all commodities share one table counted from 1. A commodity holds the position
  // of its first line there and the number of lines, so commodity 2 owns entries 1 to 3.
  EXPECT_EQ(t.ResidueCommodityFFFirst[1], 1);
  EXPECT_EQ(t.ResidueFoodFormCode[1], 110);
  EXPECT_EQ(t.ResidueFoodFormRecord[1], 2);  // second food form of commodity 2
  EXPECT_EQ(t.ResidueFoodFormPpm[1], .25f);
  EXPECT_EQ(t.ResidueFoodFormFactor1[1], .8f);
  EXPECT_EQ(t.ResidueFoodFormCode[2], 999);
  EXPECT_EQ(t.ResidueFoodFormRecord[2], 0);  // not among the commodity's food forms: kept, record 0
  EXPECT_EQ(t.ResidueCommodityIndex[2], 3);  // the zero items between records do not count
  EXPECT_EQ(t.ResidueCommodityName[2], "Tomato");
  EXPECT_EQ(t.ResidueCommodityFactor2[2], 2.f);
  // A commodity without food-form lines has first position 0, which is no entry of the table.
  EXPECT_EQ(t.ResidueCommodityFFFirst[2], 0);
}

TEST(ChronicResidueReader, EarliestLayoutWithoutNoelLine) {
  Loaded l;
  std::string text = "\"Old\"\r\n .005 \r\n05-10-cNH2, .01 \r\n01-02-2003/04:05:06\r\n 999  1 \r\n" + kOneRecord;
  ASSERT_EQ(l.read(text), 0);
  EXPECT_EQ(l.s.SaveStamp, "01-02-2003/04:05:06");
  EXPECT_EQ(l.s.EndpointNoel, 0.f);
  EXPECT_EQ(l.s.Residue.ResidueCommodityCount, 1);
}

using plat::testing::withLine;

// Each row first loads a good file and then a bad one over it. A refused file must return 1, show
// exactly one message and leave names, comment and tables as the good file set them, so the reader
// may not store values until the whole file has passed.
TEST(ChronicResidueReader, RefusalsLeaveThePreviousFileIntact) {
  // The indexes run 1, 2, 3, 4, 5, 1: each lies within 1 to 5, so the sixth record breaks the
  // limit on the number of records and not the index rule.
  const std::string tooMany = [] {
    std::string r;
    for (int n = 0; n < 6; ++n) r += R10Commodity(1 + n % 5, "0101000000", 1, 1, 1);
    return r;
  }();
  // Correct on its own, with all three food forms of commodity 2. Used twice it gives six
  // food-form lines, one more than the five of the food-form file.
  const std::string threeForms = R10Commodity(2, "0102000000", 0, 1, 1, {{101, .1f}, {110, .2f}, {120, .3f}});
  // Carrot's three food-form lines under another count.
  const auto formsCounted = [&](int n) {
    // The count is the 3 that stands before the quoted commodity name, which is why the search
    // includes the quote. Only the three characters around the digit are replaced, so the quote
    // stays. If the record text changes and the search fails, replace throws std::out_of_range.
    std::string t = threeForms;
    const std::size_t at = t.find(" 3 \"");
    return t.replace(at, 3, " " + std::to_string(n) + " ");
  };
  struct Case {
    const char* name;
    std::string text;
    std::string title;
    std::string problem;  // after "is not a valid residue file: " ("" for the empty-file message)
  } cases[] = {
      {"index outside", R10File("05-10-cNH2", kOneRecord + R10Commodity(6, "0900000000", 1, 1, 1)),
       "Reading Residue File", "the commodity index 6 at line 8 is outside 1 to 5"},
      {"negative index", R10File("05-10-cNH2", R10Commodity(-2, "0900000000", 1, 1, 1)), "Reading Residue File",
       "the commodity index -2 at line 7 is outside 1 to 5"},
      {"more records than the master", R10File("05-10-cNH2", tooMany), "Reading Residue File",
       "it holds more commodity records than the 5 of the commodity master"},
      {"more food-form lines than the food-form file", R10File("05-10-cNH2", threeForms + threeForms),
       "Reading Residue File", "it holds more food-form lines than the 5 of the food-form file"},
      {"truncated record", R10File("05-10-cNH2", kOneRecord.substr(0, 20)), "Reading Residue File",
       "line 7: commodity residue: the file ends early"},
      {"text for a number", R10File("05-10-cNH2", " 3 \"0801000000\",\"8\", abc  1  1  0 \"T\", \"\"\r\n"),
       "Reading Residue File", "line 7: commodity residue: not a number"},
      {"list count", R10File("05-10-cMCNH2", "", "X", "", &kBigList), "Reading Residue File",
       "its distribution list count 501 is outside 0 to 500"},
      {"RDF file name over a line end", R10File("05-10-cMCNH2", kOneRecord, "X", "", &kNameOverLineEnd),
       "Reading Residue File",
       "its distribution list row at line 8 holds an RDF file name with a double quote or a line end"},
      {"RDF file name with a double quote", R10File("05-10-cMCNH2", kOneRecord, "X", "", &kNameWithQuote),
       "Reading Residue File",
       "its distribution list row at line 8 holds an RDF file name with a double quote or a line end"},
      // Carrot has three food forms: with a count of two its third line would be taken
      // for a commodity record.
      {"food-form count of two for three",
       R10File("05-10-cNH2", R10Commodity(2, "0102000000", 0, 1, 1, {{101, .1f}, {110, .2f}}) + kOneRecord),
       "Reading Residue File",
       "line 7: food-form line count of commodity 0102000000: 2 is neither 0 nor the commodity's number of food "
       "forms (3)"},
      // Counts that do not match the lines that follow them are named where they break.
      {"list count one too high", R10File("05-10-cMCNH2", kOneRecord, "X", "X", &kCountTooHigh),
       "Reading Residue File",
       "line 8: list row number: the file comment (-1) stands where list row 2 is due: the list count 2 (line 6) "
       "does not match the rows of the list"},
      {"list count one too low", R10File("05-10-cMCNH2", kOneRecord, "X", "", &kCountTooLow), "Reading Residue File",
       "line 8: marker: 2 stands where the marker 999 is due: the list count 1 (line 6) does not match the rows of "
       "the list"},
      // A file of the earlier tables: its counts are not those of the program's tables.
      {"food-form line count one too high", R10File("05-10-bNH2", formsCounted(4) + kOneRecord),
       "Reading Residue File",
       "line 11: food-form code: a commodity record stands where food-form line 4 is due: the food-form line count 4 "
       "of commodity 0102000000 (line 7) does not match the food-form lines that follow it"},
      {"food-form line count one too low", R10File("05-10-bNH2", formsCounted(2) + kOneRecord),
       "Reading Residue File",
       "line 10: commodity index: a food-form line stands where the next commodity record is due: the food-form line "
       "count 2 of commodity 0102000000 (line 7) does not match the food-form lines that follow it"},
      // A residue written with a decimal comma reads as two numbers: the line that holds it is
      // refused, naming the comma as well as what its items break.
      {"decimal comma in a food-form line",
       R10File("05-10-cNH2",
               withLine(threeForms, "101 \"", "     101 \"Cooked Fresh N/S\", 0,025  1  1 \"\"") + kOneRecord),
       "Reading Residue File",
       "line 8: food-form comment: the text holds a double quote, which no text of a residue file holds: the line "
       "holds other items than the record due there. Line 8 holds a decimal comma (0,025): numbers are written with "
       "a point"},
      {"decimal comma in the acute RfD", withLine(R10File("05-10-cNH2", kOneRecord), ", .01 ", "05-10-cNH2, 0,01 "),
       "Reading Residue File",
       "line 3: acute RfD: the line holds more items than the format tag and the acute RfD. Line 3 holds a decimal "
       "comma (0,01): numbers are written with a point"},
      // A chemical name without its closing quote ran over its line into the numbers after it.
      {"chemical name without its closing quote",
       withLine(R10File("05-10-cNH2", kOneRecord), "\"Examplafen\"", "\"Examplafen"), "Reading Residue File",
       "line 1: chemical name: its opening double quote has no closing quote on its line (\"Examplafen)"},
      {"no records", R10File("05-10-cNH2", ""), "Empty Residue File", ""},
      {"version", R10File("04-01-aNH2", kOneRecord), "Reading Residue File", "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded l;
    // Saved under another name than the bad file, so the path expected in the message below can't
    // be mistaken for the earlier one.
    ASSERT_EQ(l.read(R10File("05-10-cNH2", threeForms + kOneRecord, "First", "first comment"), "first.R10"), 0);
    // A copy, not a reference: a reference would follow the state and the comparisons at the end
    // would always hold.
    const ResidueTables before = l.s.Residue;
    ASSERT_EQ(l.read(c.text), 1);
    auto messages = l.ui.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, c.title);
    const std::string path = l.dir.file("res/x.R10");
    if (c.problem.empty()) {
      EXPECT_EQ(messages[0].text,
                "File " + path + " has no foods or foodforms with residue values. No analysis can be performed.");
    } else if (c.problem != "-") {
      EXPECT_EQ(messages[0].text, "File " + path + " is not a valid residue file: " + c.problem +
                                      ". It cannot be used for an analysis.");
    }
    EXPECT_EQ(l.s.ChemicalName, "First");
    EXPECT_EQ(l.s.RunComment, "first comment");
    EXPECT_EQ(l.s.Residue.ResidueCommodityCount, 2);
    EXPECT_EQ(l.s.Residue.ResidueFoodFormPpm, before.ResidueFoodFormPpm);
    EXPECT_EQ(l.s.Residue.ResidueCommodityCode, before.ResidueCommodityCode);
  }
}

TEST(ChronicResidueReader, OpenDialogLoop) {
  Loaded l;
  l.dir.write("res/Example.R10", R10File("05-10-cNH2", kOneRecord));
  // Never written, so choosing it leads to the Path Error question.
  const std::string missing = l.dir.file("res/missing.R10");
  l.ui.clearCalls();
  // The answers are queued in the order they are used up: the wrong name, OK to go back to the
  // dialog, then the file that exists. That makes the three calls checked below: dialog, message,
  // dialog.
  l.ui.answerFile(missing);
  l.ui.answerMessage(plat::Answer::OK);
  l.ui.answerFile(l.dir.file("res/Example.R10"));
  ASSERT_EQ(OpenChronicResidueFile(l.s, l.ui), 0);
  EXPECT_EQ(l.s.ResidueFileOpen, 1);
  // Opening a file also records its folder, with the trailing slash kept.
  EXPECT_EQ(l.s.ResidueFolder, l.dir.file("res/"));
  const auto& calls = l.ui.calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].dialog.filter, "Residue files (*.R10)|*.R10;*.r10");
  EXPECT_EQ(calls[0].dialog.initialFolder, l.dir.path() + "/res/");
  EXPECT_EQ(calls[1].title, "Path Error");
  EXPECT_EQ(calls[1].buttons, plat::Buttons::OKCancel);
  EXPECT_EQ(calls[1].text, "Can't find file " + missing +
                               ". The pathname is probably incorrect. Press 'OK' to return to dialog box and make sure "
                               "that the path name and file name are correctly matched, or press 'Cancel' to return "
                               "to main menu.");
  EXPECT_EQ(calls[2].dialog.fileName, missing);  // the wrong name is offered again

  // Cancel at the Path Error question: nothing is opened.
  l.s.ResidueFileOpen = 0;
  l.ui.answerFile(missing);
  l.ui.answerMessage(plat::Answer::Cancel);
  EXPECT_EQ(OpenChronicResidueFile(l.s, l.ui), 1);
  EXPECT_EQ(l.s.ResidueFileOpen, 0);
  // A cancelled dialog.
  l.ui.answerFile(std::nullopt);
  EXPECT_EQ(OpenChronicResidueFile(l.s, l.ui), 1);
}

// 0.05f has no exact binary form, so the box text must be the short decimal and not the digits of
// the stored value. Zero shows as "0" and not as an empty box.
TEST(ChronicResidueReader, EndpointBoxText) {
  EXPECT_EQ(EndpointBoxText(0.05f), "0.05");
  EXPECT_EQ(EndpointBoxText(0.f), "0");
}

}  // namespace
}  // namespace longrun40
