// The shared library format: the walk's records and faults under the options of its
// callers, and the writer's lines.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/core/library/library.h"

namespace {

using namespace library;

// Three records that between them hold a plain value, a cumulative table and references to other
// records. The text is spelled just as the writer spells it (.5 without a leading zero, carriage
// return and line feed at each end), because the first test compares the written bytes with it.
// Record 2 has the pair count 3, the pairs 0/1.2, .25/2 and 1/4, then three texts and the count 2
// for the two quoted lines below it.
const std::string kExample =
    "\"D\"\r\n"
    "CONTACTMASTER\r\n"
    "1,0,.5,\"A\",\"B\",\"C\",0\r\n"
    "2,7,1,3,0,1.2,.25,2,1,4,\"A\",\"B\",\"C\",2\r\n"
    "\"x\"\r\n"
    "\"y\"\r\n"
    "3,8,1,2,0,\"A\",\"B\",\"C\",0\r\n";

// Collects records until the walk ends or a record is refused. The vector looks the same in both
// cases, so callers check failed() or fault() as well. The keyword must have been read before,
// since the first line taken here is read as a record.
std::vector<RecordLine> walkAll(LibraryWalk& w) {
  std::vector<RecordLine> out;
  // One record is reused for the whole walk and copied on each push, so readRecord has to reset
  // what the previous record left in it. The pairs and documentation of record 2 in kExample would
  // otherwise turn up in record 3.
  RecordLine r;
  while (!w.atEnd() && w.readRecord(r)) out.push_back(r);
  return out;
}

TEST(LibraryWalk, ReadsTheRecordsOfEveryParameterForm) {
  LibraryWalk w;
  w.openText(kExample);
  std::vector<std::string> doc;
  ASSERT_EQ(w.readToKeyword(&doc), kMasterFile);
  EXPECT_EQ(doc, std::vector<std::string>{"D"});
  const auto recs = walkAll(w);
  ASSERT_FALSE(w.failed()) << w.fault().describe();
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_FLOAT_EQ(recs[0].param[1], .5f);
  EXPECT_EQ(recs[1].type, 7);
  // The table number is given by the walk in the order tables are met, while param[1] keeps the
  // number the file states. Both are 1 here; the test with a table base tells them apart.
  EXPECT_EQ(recs[1].table, 1);
  EXPECT_FLOAT_EQ(recs[1].param[1], 1);  // the file's table number
  ASSERT_EQ(recs[1].pairs.size(), 3u);
  EXPECT_FLOAT_EQ(recs[1].pairs[1].fraction, .25f);
  EXPECT_FLOAT_EQ(recs[1].pairs[2].amount, 4);
  EXPECT_EQ(recs[1].documentation, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(recs[2].description, "A");
  EXPECT_EQ(recs[2].group, "B");
  EXPECT_EQ(recs[2].source, "C");
  // Documentation lines are not counted as record lines: the file has five lines after its
  // keyword, of which three are records.
  EXPECT_EQ(w.recordLines(), 3);
  EXPECT_EQ(w.tablesRead(), 1);

  // Writing the records back gives the same bytes.
  LibraryWriter out;
  for (const auto& d : doc) out.documentationLine(d);
  out.keyword(kContact, kMasterFile);
  for (const auto& r : recs) out.record(r);
  // Comparing bytes checks more than the values: number spelling, quoting, line ends and the
  // documentation count, which the writer has to derive from the lines the record holds.
  EXPECT_EQ(out.contents(), kExample);
}

// A line that is not an accepted keyword becomes documentation and the search goes on. A leading
// blank, a keyword of the other kind or one left out of the mask is enough for that. Documentation
// loses its outer blanks and one outer pair of quotes, while quotes inside stay, so the fifth row
// yields a "b".
TEST(LibraryWalk, KeywordsAreWholeLinesOfTheKindInAnyCaseAndOnlyTheOnesAsked) {
  struct Case {
    const char* text;
    int kind;
    // A mask with one bit for each accepted keyword. With only the subset bit set, the
    // CONTACTMASTER line is passed over as documentation and the subset line after it ends the
    // search.
    unsigned keywords;
    int expected;
    std::vector<std::string> doc;
  };
  const Case cases[] = {
      {"contactSubset\r\n", kContact, kAllKeywords, kSubsetFile, {}},
      {" CONTACTMASTER\r\n", kContact, kAllKeywords, kNoKeyword, {"CONTACTMASTER"}},
      {"RESIDUEMASTER\r\n", kContact, kAllKeywords, kNoKeyword, {"RESIDUEMASTER"}},
      {"START\r\n", kResidue, kAllKeywords, kNoKeyword, {"START"}},
      {"  \"a \"b\"\" \r\nSTART\r\n", kContact, kAllKeywords, kStartFile, {"a \"b\""}},
      {"CONTACTMASTER\r\nCONTACTSUBSET\r\n", kContact, keywordBit(kSubsetFile), kSubsetFile, {"CONTACTMASTER"}},
      {"", kContact, kAllKeywords, kNoKeyword, {}},
  };
  for (const Case& c : cases) {
    WalkOptions o;
    o.kind = c.kind;
    o.keywords = c.keywords;
    LibraryWalk w(o);
    w.openText(c.text);
    std::vector<std::string> doc;
    // With no accepted keyword the search runs through the whole text and returns kNoKeyword, and
    // the lines it passed are still handed over in doc.
    EXPECT_EQ(w.readToKeyword(&doc), c.expected) << c.text;
    EXPECT_EQ(doc, c.doc) << c.text;
  }
}

// The keyword decides how many items a record line holds. Under START a record ends after its
// description, and a type 7 record carries one index in place of its pairs, so no table is
// numbered or counted. Under CONTACTLIB there is a group and a documentation count but no source.
TEST(LibraryWalk, ObsoleteFormsCarryFewerItems) {
  LibraryWalk w;
  w.openText("START\r\n1,0,2,\"a\"\r\n2,7,3,\" cum \"\r\n");
  ASSERT_EQ(w.readToKeyword(), kStartFile);
  auto recs = walkAll(w);
  ASSERT_FALSE(w.failed()) << w.fault().describe();
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_FLOAT_EQ(recs[1].obsoleteIndex, 3);
  EXPECT_EQ(recs[1].table, 0);
  // The blanks inside the quotes of " cum " are trimmed as well, not just those around the quoted
  // item.
  EXPECT_EQ(recs[1].description, "cum");
  EXPECT_EQ(w.tablesRead(), 0);

  // Opening another text on the same walk starts it afresh, and the keyword has to be read again
  // because it sets the record form for what follows.
  w.openText("CONTACTLIB\r\n1,1,2,3,\"d\",\"g\",1\r\n\"doc\"\r\n");
  ASSERT_EQ(w.readToKeyword(), kContactLibFile);
  recs = walkAll(w);
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].group, "g");
  EXPECT_EQ(recs[0].source, "");
  EXPECT_EQ(recs[0].documentation, std::vector<std::string>{"doc"});
}

TEST(LibraryWalk, AnOffsetMovesRecordNumbersAndReferencesAndTablesFollowTheBase) {
  WalkOptions o;
  // The offset is added to the record's own number and to the parameters that name records of this
  // library, so that the references still point at the moved records.
  o.recordOffset = 100;
  // Tables are numbered on from the base: the first table read becomes 4 + 1 = 5, whatever number
  // the file gives it.
  o.tableBase = 4;
  LibraryWalk w(o);
  w.openText(
      "CONTACTMASTER\r\n"
      "1,8,1,2,0,\"\",\"\",\"\",0\r\n"
      "2,9,1,2,3,\"\",\"\",\"\",0\r\n"
      "3,14,.3,4,5,\"\",\"\",\"\",0\r\n"
      "4,10,1,2,\"\",\"\",\"\",0\r\n"
      "5,16,6,7,\"\",\"\",\"\",0\r\n"
      "6,13,\"x.scn\",4,\"\",\"\",\"\",0\r\n"
      "7,7,9,1,0,5,\"\",\"\",\"\",0\r\n"
      "8,0,3,\"\",\"\",\"\",0\r\n");
  ASSERT_EQ(w.readToKeyword(), kMasterFile);
  const auto recs = walkAll(w);
  ASSERT_FALSE(w.failed()) << w.fault().describe();
  ASSERT_EQ(recs.size(), 8u);
  using P = std::array<float, 4>;
  // Type 8 turns 1,2,0 into 101,102,0: a reference of 0 stays 0, since adding the offset would
  // make it point at record 100. Type 14 keeps its probability .3 and moves only 4 and 5. Type 13
  // keeps 4, which counts in another library, and type 7 keeps the file's table number 9 and its
  // pair count 1.
  const P expected[] = {{0, 101, 102, 0}, {0, 101, 102, 103}, {0, .3f, 104, 105}, {0, 101, 102, 0},
                        {0, 106, 107, 0}, {0, 0, 4, 0},       {0, 9, 1, 0},       {0, 3, 0, 0}};
  for (std::size_t i = 0; i < recs.size(); ++i) {
    EXPECT_EQ(recs[i].number, 101 + static_cast<int>(i));
    EXPECT_EQ(recs[i].param, expected[i]) << "record " << i + 1;
  }
  EXPECT_EQ(recs[6].table, 5);
}

TEST(LibraryWalk, FaultsSayWhatStoppedTheWalk) {
  struct Case {
    const char* name;
    std::string records;  // after the keyword line
    WalkOptions opt;
    Fault fault;
    int recordLines;
    int record;
    bool numeric;
    long long value;
    int line;
  };
  // Lowers the highest accepted type to 14, so type 15 is refused as a type before its parameters
  // are read.
  WalkOptions hosted;
  hosted.highestType = 14;
  // With 990 added, record 11 becomes 1001, one past the last record a library can hold. The fault
  // still reports 11, the number that stands in the file.
  WalkOptions offset;
  offset.recordOffset = 990;
  WalkOptions fewTables;
  fewTables.tableBase = 499;
  const std::string one = "1,0,1,\"\",\"\",\"\",0\r\n";
  // Two kinds of fault cover a bad record number. 0, 1001 and text give RecordNumber, while -1,
  // 40000 and a number that passes 1000 only through the offset give Unreadable. Callers that tell
  // the kinds apart depend on this split.
  const Case cases[] = {
      {"zero", one + "0,0,1,\"\",\"\",\"\",0\r\n", {}, Fault::RecordNumber, 2, 0, true, 0, 3},
      {"first not numeric", "x,0,1,\"\",\"\",\"\",0\r\n", {}, Fault::RecordNumber, 1, 0, false, 0, 2},
      {"blank line at the end", one + "\r\n", {}, Fault::RecordNumber, 2, 0, false, 0, 3},
      {"above 1000", one + "1001,0,1,\"\",\"\",\"\",0\r\n", {}, Fault::RecordNumber, 2, 0, true, 1001, 3},
      {"negative", one + "-1,0,1,\"\",\"\",\"\",0\r\n", {}, Fault::Unreadable, 2, 0, true, -1, 3},
      {"beyond 16 bits", "40000,0,1,\"\",\"\",\"\",0\r\n", {}, Fault::Unreadable, 1, 0, true, 40000, 2},
      {"beyond the library after the offset", "11,0,1,\"\",\"\",\"\",0\r\n", offset, Fault::Unreadable, 1, 0,
       true, 11, 2},
      {"type 17", "5,17,1,\"\",\"\",\"\",0\r\n", {}, Fault::Type, 1, 5, true, 17, 2},
      {"type 15 hosted", "5,15,1,2,\"\",\"\",\"\",0\r\n", hosted, Fault::Type, 1, 5, true, 15, 2},
      {"type not numeric", "5,a,1,\"\",\"\",\"\",0\r\n", {}, Fault::Unreadable, 1, 5, false, 0, 2},
      {"parameter not numeric", "5,3,1,x,3,\"\",\"\",\"\",0\r\n", {}, Fault::Unreadable, 1, 5, false, 0, 2},
      {"21 pairs", "5,7,1,21,\"\",\"\",\"\",0\r\n", {}, Fault::Unreadable, 1, 5, false, 0, 2},
      {"table 501", "5,7,1,1,0,1,\"\",\"\",\"\",0\r\n6,7,1,1,0,1,\"\",\"\",\"\",0\r\n", fewTables,
       Fault::TableLimit, 2, 6, false, 0, 3},
      {"ends inside a record", "5,3,1,2", {}, Fault::Unreadable, 1, 5, false, 0, 2},
      {"documentation lines missing", "5,0,1,\"\",\"\",\"\",3\r\n\"a\"\r\n", {}, Fault::Unreadable, 1, 5,
       false, 0, 4},
  };
  for (const Case& c : cases) {
    LibraryWalk w(c.opt);
    w.openText("CONTACTMASTER\r\n" + c.records);
    ASSERT_EQ(w.readToKeyword(), kMasterFile) << c.name;
    walkAll(w);
    const FaultInfo& f = w.fault();
    EXPECT_EQ(f.kind, c.fault) << c.name << ": " << f.describe();
    EXPECT_EQ(f.recordLines, c.recordLines) << c.name;
    EXPECT_EQ(f.record, c.record) << c.name;
    EXPECT_EQ(f.numeric, c.numeric) << c.name;
    EXPECT_EQ(f.value, c.value) << c.name;
    EXPECT_EQ(f.line, c.line) << c.name;
  }
}

// A record's documentation line count that promises more or fewer lines than follow it is
// named where the promise breaks: its count, its line and the line that holds something else.
// Too high, the next record line would be taken for documentation and its record lost without
// a word; too low, a documentation line stands where the next record is due.
TEST(LibraryWalk, ADocumentationCountThatDoesNotMatchItsLinesIsNamed) {
  const std::string head = "CONTACTMASTER\r\n1,0,.5,\"A\",\"B\",\"C\",0\r\n";
  // Ends just before the documentation count, so that each case can add its own count and lines.
  const std::string second = "2,0,.5,\"A\",\"B\",\"C\",";
  const std::string third = "3,0,.5,\"A\",\"B\",\"C\",0\r\n";
  struct Case {
    const char* name;
    std::string text;
    Fault kind;            // None: read to the end
    std::string describe;  // the walk's fault
    // Records handed out before the fault. A count too high fails inside record 2, which is then
    // not returned, leaving 1. A count too low lets record 2 finish and fails on the line after
    // it, leaving 2.
    std::size_t records = 3;
  };
  // The second row shows that a leading number and a comma do not make a line a record line: "5
  // samples, of 7" is taken as documentation. In the last row the line x,0,1 is neither quoted nor
  // numbered, so the plain fault is given without blaming the count of record 2.
  const Case cases[] = {
      {"counts that match", head + second + "2\r\n\"x\"\r\n\"y\"\r\n" + third, Fault::None, ""},
      {"an unquoted documentation line", head + second + "1\r\n5 samples, of 7\r\n" + third, Fault::None, ""},
      {"one too high", head + second + "3\r\n\"x\"\r\n\"y\"\r\n" + third, Fault::Unreadable,
       "line 6: documentation line: cannot be read (line 6 holds a record line where documentation line 3 is due: "
       "the documentation line count 3 of record 2 (line 3) does not match the documentation lines that follow "
       "it)",
       1},
      // The end of the file where a documentation line is due: the file was cut, the count
      // is not blamed.
      {"one too high at the end of the file", head + second + "2\r\n\"x\"\r\n", Fault::Unreadable,
       "line 5: documentation line: cannot be read (the file ends at line 5, where documentation line 2 of record 2 "
       "is due)",
       1},
      {"one too low", head + second + "1\r\n\"x\"\r\n\"y\"\r\n" + third, Fault::RecordNumber,
       "line 5: record number: record number out of range (line 5 holds a documentation line where the next "
       "record is due: the documentation line count 1 of record 2 (line 3) does not match the documentation lines "
       "that follow it)",
       2},
      {"no number, no documentation line", head + second + "0\r\nx,0,1\r\n", Fault::RecordNumber,
       "line 4: record number: record number out of range", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LibraryWalk w;
    w.openText(c.text);
    ASSERT_EQ(w.readToKeyword(), kMasterFile);
    const auto recs = walkAll(w);
    EXPECT_EQ(w.fault().kind, c.kind);
    EXPECT_EQ(w.fault().describe(), c.describe);
    EXPECT_EQ(recs.size(), c.records);
  }
}

// A cumulative table's pair count one too high, one too low, or 0 where pairs follow: the
// items of the record's line show how many pairs it holds, and the count is named.  A pair
// count of 0 would otherwise take the rest of the record's line for its documentation (its
// pairs, description, group and source lost) and read the file on without a word.  A record
// line that runs on after its documentation line count in any other way is refused too, and
// a file that ends inside a record says where.
TEST(LibraryWalk, APairCountThatDoesNotMatchItsLineIsNamed) {
  const std::string head = "CONTACTMASTER\r\n1,0,.5,\"A\",\"B\",\"C\",0\r\n";
  // What follows the pair count on the line: the three pairs 0/1.2, .25/2 and 1/4, then
  // description, group and source. The documentation count is left for each case to add.
  const std::string table = ",0,1.2,.25,2,1,4,\"Hours\",\"TIME\",\"SURVEY\",";
  const std::string next = "3,0,.5,\"A\",\"B\",\"C\",0\r\n";
  struct Case {
    const char* name;
    std::string text;
    Fault kind;            // None: read to the end
    std::string describe;  // the walk's fault
    std::size_t records;
  };
  // The field named is where reading breaks. With a count of 4 the three pairs are used up and
  // "Hours" stands where the fourth probability is due. With 2, the items 1, 4 and "Hours" are
  // taken for the three texts and "TIME" meets the documentation count. With 0, the texts are 0,
  // 1.2 and .25, the 2 passes for the count, and the line still runs on.
  const Case cases[] = {
      {"a pair count that matches", head + "2,7,1,3" + table + "1\r\n\"doc\"\r\n" + next, Fault::None, "", 3},
      {"one too high", head + "2,7,1,4" + table + "1\r\n\"doc\"\r\n" + next, Fault::Unreadable,
       "line 3: cumulative probability: cannot be read (line 3 holds 3 pairs of record 2: its pair count 4 does not "
       "match the pairs that follow it)",
       1},
      {"one too low", head + "2,7,1,2" + table + "1\r\n\"doc\"\r\n" + next, Fault::Unreadable,
       "line 3: documentation count: cannot be read (line 3 holds 3 pairs of record 2: its pair count 2 does not "
       "match the pairs that follow it)",
       1},
      {"0 where pairs follow", head + "2,7,1,0" + table + "0\r\n" + next, Fault::Unreadable,
       "line 3: documentation count: cannot be read (line 3 holds 3 pairs of record 2: its pair count 0 does not "
       "match the pairs that follow it)",
       1},
      {"0 where pairs follow, the last record", head + "2,7,1,0" + table + "0\r\n", Fault::Unreadable,
       "line 3: documentation count: cannot be read (line 3 holds 3 pairs of record 2: its pair count 0 does not "
       "match the pairs that follow it)",
       1},
      {"items after the documentation line count", head + "2,0,.5,\"A\",\"B\",\"C\",0,7\r\n" + next,
       Fault::Unreadable,
       "line 3: documentation count: cannot be read (line 3 holds items of record 2 after its documentation line "
       "count)",
       1},
      {"cut inside a record", head + "2,7,1,3,0,1.2,.2", Fault::Unreadable,
       "line 3: amount: cannot be read (the file ends at line 3, inside record 2)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LibraryWalk w;
    w.openText(c.text);
    ASSERT_EQ(w.readToKeyword(), kMasterFile);
    const auto recs = walkAll(w);
    EXPECT_EQ(w.fault().kind, c.kind);
    EXPECT_EQ(w.fault().describe(), c.describe);
    EXPECT_EQ(recs.size(), c.records);
  }
}

TEST(LibraryWalk, RecordNumbersRoundHalvesToEven) {
  LibraryWalk w;
  // Rounding halves upwards would give 3 and 4, so 2.5 is the number that shows the difference;
  // 3.5 becomes 4 under both rules.
  w.openText("CONTACTMASTER\r\n2.5,0,1,\"\",\"\",\"\",0\r\n3.5,0,1,\"\",\"\",\"\",0\r\n");
  w.readToKeyword();
  const auto recs = walkAll(w);
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0].number, 2);
  EXPECT_EQ(recs[1].number, 4);
}

// In this mode -1 ends the walk as a regular end and not as a fault. Its line is counted, which
// makes three record lines for two records, but no record is returned for it. The 40000 line after
// it is never read, or the walk would have failed.
TEST(LibraryWalk, ThePrescanNumbersEndAtMinusOneAndLetLowerNumbersPass) {
  WalkOptions o;
  o.prescanNumbers = true;
  LibraryWalk w(o);
  w.openText("CONTACTMASTER\r\n-7,0,1,\"\",\"\",\"\",0\r\n3,0,1,\"\",\"\",\"\",0\r\n-1\r\n40000,0\r\n");
  ASSERT_EQ(w.readToKeyword(), kMasterFile);
  const auto recs = walkAll(w);
  EXPECT_FALSE(w.failed());
  EXPECT_TRUE(w.atEnd());
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0].number, -7);
  EXPECT_EQ(w.recordLines(), 3);
  // Beyond 16 bits a number is a record-number error, not one that cannot be stored.
  LibraryWalk big(o);
  big.openText("CONTACTMASTER\r\n40000,0,1,\"\",\"\",\"\",0\r\n");
  big.readToKeyword();
  walkAll(big);
  EXPECT_EQ(big.fault().kind, Fault::RecordNumber);
}

TEST(LibraryWalk, AMissingFileCannotBeOpened) {
  LibraryWalk w;
  // Failure shows in the return value and in the fault, so a caller that goes on to report the
  // fault has something to name.
  EXPECT_FALSE(w.open("/nonexistent/folder/x.mcn"));
  EXPECT_EQ(w.fault().kind, Fault::CannotOpen);
}

// The suite's rule for a record number given twice: every number met more than once, in
// the order of its second use, with the lines it stands on.
TEST(RepeatedRecordNumbers, NameTheNumbersGivenTwiceAndTheirLines) {
  LibraryWalk w;
  w.openText("\"doc\"\r\nCONTACTMASTER\r\n5,0,1,\"a\",\"b\",\"c\",1\r\n\"a line\"\r\n"
             "9,0,1,\"a\",\"b\",\"c\",0\r\n  5,0,2,\"a\",\"b\",\"c\",0\r\n3,0,1,\"a\",\"b\",\"c\",0\r\n"
             "9,0,3,\"a\",\"b\",\"c\",0\r\n9,0,4,\"a\",\"b\",\"c\",0\r\n");
  ASSERT_EQ(w.readToKeyword(), kMasterFile);
  // Numbers are noted as the walk goes and nothing is refused: a repeated number is no fault of
  // the walk itself, so the caller has to ask any() afterwards.
  RepeatedRecordNumbers repeats;
  RecordLine r;
  while (!w.atEnd() && w.readRecord(r)) repeats.note(w, r.number);
  ASSERT_FALSE(w.failed()) << w.fault().describe();
  ASSERT_TRUE(repeats.any());
  EXPECT_EQ(repeats.describe(w), "record 5 on lines 3 and 6; record 9 on lines 5, 8 and 9");

  // At most ten numbers, each with its first five lines.
  std::string text;
  RepeatedRecordNumbers many;
  for (int line = 1; line <= 30; ++line) {
    // This form takes a byte offset into the text, here the start of the line about to be added.
    // The offsets become line numbers only in describe, which must be given the same text.
    many.note(line <= 7 ? 1 : line % 11 + 2, text.size());
    text += "x\n";
  }
  EXPECT_EQ(many.describe(text),
            "record 1 on lines 1, 2, 3, 4, 5 and 2 more; record 10 on lines 8, 19 and 30; record 11 on lines 9 and 20; "
            "record 12 on lines 10 and 21; record 2 on lines 11 and 22; record 3 on lines 12 and 23; record 4 on "
            "lines 13 and 24; record 5 on lines 14 and 25; record 6 on lines 15 and 26; record 7 on lines 16 and 27; "
            "and 2 more record numbers");
  EXPECT_FALSE(RepeatedRecordNumbers{}.any());
}

TEST(DocumentationLines, SplitAtLineEndsWithinTheLimitAndWithoutTrailingBlankLines) {
  struct Case {
    const char* text;
    int max;
    std::vector<std::string> lines;
    bool cut;
  };
  // Blank lines at the end are dropped before the limit is applied, so two lines and a blank one
  // fit a limit of 2 without being cut. Blank lines between others stay, and so do the blanks
  // within a kept line.
  const Case cases[] = {
      {"", 5, {}, false},
      {"  \r\n  \r\n", 5, {}, false},
      {"a\r\nb\r\n", 5, {"a", "b"}, false},
      {"a\r\n\r\nb", 5, {"a", "", "b"}, false},
      {"a\nb\rc", 5, {"a", "b", "c"}, false},
      {"a\r\nb\r\nc", 2, {"a", "b"}, true},
      {"a\r\nb\r\n \r\n", 2, {"a", "b"}, false},
      {" a \r\n  ", 5, {" a "}, false},
  };
  for (const Case& c : cases) {
    // Starts as true so that the rows expecting false prove that the function writes the flag in
    // every outcome.
    bool cut = true;
    EXPECT_EQ(documentationLines(c.text, c.max, &cut), c.lines) << c.text;
    EXPECT_EQ(cut, c.cut) << c.text;
  }
}

// A double quote inside a text would end the quoted item early and shift the items after it, so it
// is replaced in the file name, the texts and the documentation alike. A type 6 record writes its
// file name where other types have parameters.
TEST(LibraryWriter, QuotesInTextsBecomeApostrophesSoTheFileReadsBack) {
  RecordLine r;
  r.number = 4;
  r.type = 6;
  r.fileName = "a\"b.cdf";
  r.description = "say \"hi\"";
  r.documentation = {"\"quoted\" line"};
  LibraryWriter w;
  w.documentationLine("top \"doc\"");
  w.keyword(kResidue, kSubsetFile);
  w.keyword(kResidue, kStartFile);  // no such keyword: nothing
  w.record(r);
  EXPECT_EQ(w.contents(),
            "\"top 'doc'\"\r\nRESIDUESUBSET\r\n4,6,\"a'b.cdf\",\"say 'hi'\",\"\",\"\",1\r\n\"'quoted' line\"\r\n");
}

TEST(ComposeLibraryFile, WritesTheSelectedRecordsInNumberOrderWithTablesAsFractions) {
  FunctionLibrary lib;
  lib.Kind = kResidue;
  // The library's arrays are indexed by record number. The slots left untouched up to 7 (1, 2, 4
  // and 6) do not appear in the composed file.
  lib.HighestRecord = 7;
  for (int i : {3, 5, 7}) {
    lib.Records[i].RecordType = 0;
    lib.Records[i].RecordParam[1] = static_cast<float>(i);
  }
  lib.Records[5].RecordType = 7;
  // Turns record 5 into a table record: table 2 with 3 pairs. The table's arrays are used from
  // index 1, so the leading 0 in each of them is a filler.
  lib.Records[5].RecordParam = {0, 2, 3, 0};
  // The library holds percentages and the file holds fractions: 25 is written as .25 and 100 as 1.
  lib.Tables[2].CumulativePercent = {0, 0, 25, 100};
  lib.Tables[2].CumulativeAmount = {0, 1.2f, 2, 4};
  lib.Records[7].RecordDocumentation = "one\r\ntwo\r\n";
  // Nothing but blank lines counts as no documentation, so record 3 is written with the count 0.
  lib.Records[3].RecordDocumentation = " \r\n ";

  const ComposedFile all = composeLibraryFile(lib, allRecords(), "doc\r\n", kMasterFile);
  EXPECT_EQ(all.contents,
            "\"doc\"\r\nRESIDUEMASTER\r\n"
            "3,0,3,\"\",\"\",\"\",0\r\n"
            "5,7,2,3,0,1.2,.25,2,1,4,\"\",\"\",\"\",0\r\n"
            "7,0,7,\"\",\"\",\"\",2\r\n\"one\"\r\n\"two\"\r\n");
  EXPECT_FALSE(all.fileDocumentationCut);

  // The selection is indexed by record number as well, so it needs 8 entries for record 7 to have
  // one.
  std::vector<int> only5(8, 0);
  only5[5] = 1;
  EXPECT_EQ(composeLibraryFile(lib, only5, "", kSubsetFile).contents,
            "RESIDUESUBSET\r\n5,7,2,3,0,1.2,.25,2,1,4,\"\",\"\",\"\",0\r\n");

  std::string many;
  for (int i = 0; i < 101; ++i) many += "l\r\n";
  lib.Records[7].RecordDocumentation = many;
  // 101 lines are too many for one record and ten times as many are too many for the file's own
  // documentation. The two cuts are reported apart, the record's by its number, so a caller can
  // say what was lost.
  const ComposedFile cut = composeLibraryFile(lib, allRecords(), many + many + many + many + many + many + many +
                                                                     many + many + many,
                                              kMasterFile);
  EXPECT_TRUE(cut.fileDocumentationCut);
  EXPECT_EQ(cut.recordDocumentationCut, std::vector<int>{7});
}

// The value rules of a record's parameters: the record entry's sign rule refuses every
// parameter below 0; a run's loaders pass a negative standard deviation (the quantile
// functions take its absolute value) and refuse a probability above 1, keeping 0 and 1.
TEST(ValueRules, EveryParameterStandsForAnAmountAProbabilityOrARecord) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    int type, k;
    float v;
    bool entryRefuses;    // the record entry's sign rule
    const char* run;      // parameterFault: the value as a refusal names it ("" passes)
    const char* field;
  };
  // The two rules differ both ways. A standard deviation of -2 is refused at entry but passes a
  // run, while a probability of 1.5 and an infinite value pass the sign rule and are refused by a
  // run.
  const Case cases[] = {
      {0, 1, -2, true, "the negative value -2", "parameter #1: the value"},
      {0, 1, 0, false, "", "parameter #1: the value"},
      {1, 2, -.5f, true, "the negative value -.5", "parameter #2: the high value"},
      {2, 2, -3, true, "the negative value -3", "parameter #2: the shape"},
      {3, 2, -1, true, "the negative value -1", "parameter #2: the most likely value"},
      {4, 2, -2, true, "", "parameter #2: the standard deviation"},
      {5, 2, -2, true, "", "parameter #2: the standard deviation"},
      {5, 3, -9, true, "the negative value -9", "parameter #3: the maximum value"},
      {8, 3, -1, true, "the negative value -1", "parameter #3: the record number"},
      {12, 1, 1, false, "", "parameter #1: the probability of 1"},
      {12, 1, 1.5f, false, "the probability 1.5", "parameter #1: the probability of 1"},
      {14, 1, -.2f, true, "the negative value -.2", "parameter #1: the probability of the first record"},
      {14, 2, 3, false, "", "parameter #2: the record number"},
      {13, 2, -4, true, "the negative value -4", "parameter #2: the record number"},
      {0, 1, inf, false, "an infinite value", "parameter #1: the value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.k) + "/" + std::to_string(c.v));
    EXPECT_EQ(belowZero(c.type, c.k, c.v), c.entryRefuses);
    EXPECT_EQ(parameterFault(c.type, c.k, c.v).value, c.run);
    EXPECT_EQ(parameterField(c.type, c.k), c.field);
  }
  EXPECT_FALSE(cumulativeProbabilityFault(0) || cumulativeProbabilityFault(1) || amountFault(0));
  EXPECT_EQ(cumulativeProbabilityFault(-.25f).value, "the negative value -.25");
  EXPECT_EQ(cumulativeProbabilityFault(1.5f).value, "the probability 1.5");
  EXPECT_EQ(amountFault(-1).range, "amounts of 0 or more");
  // The closing words come from the fault's range, so the message states the rule that was broken;
  // the caller supplies the file, line, record and field.
  EXPECT_EQ(valueFaultText("/l/a.srs", 7, 5, "parameter #1: the mean", parameterFault(5, 1, -2)),
            "File /l/a.srs holds the negative value -2 at line 7 (record 5, parameter #1: the mean), where only values "
            "of 0 or more can stand.");
}

// A record line as a run judges it: the first number the value rules refuse, in the order
// the line holds them; a negative standard deviation, a probability of 1 and amounts of 0
// pass.  A number single precision cannot hold is none a library holds.
TEST(ValueRules, ARecordLineIsJudgedNumberByNumberAsARunJudgesIt) {
  // Parameters are numbered from 1, so entry 0 of the array is a filler.
  auto line = [](int type, std::array<float, 4> p, std::vector<CumulativePair> pairs = {}) {
    RecordLine r;
    r.type = type;
    r.param = p;
    r.pairs = std::move(pairs);
    return r;
  };
  struct Case {
    const char* name;
    RecordLine r;
    const char* field;  // "" sound
    const char* value;
  };
  // Where several numbers are bad, the first on the line is named: the mean -1 before the maximum
  // -3, and in pair 2 the probability 1.5 before the amount -2. A file record has no numeric
  // parameters, so leftovers in param are not judged.
  const Case cases[] = {
      {"a negative standard deviation", line(5, {0, 1, -2, 0}), "", ""},
      {"a negative mean", line(5, {0, -1, -2, -3}), "parameter #1: the mean", "the negative value -1"},
      {"a negative maximum", line(4, {0, 1, 1, -3}), "parameter #3: the maximum value", "the negative value -3"},
      {"a probability of 1", line(12, {0, 1, 0, 0}), "", ""},
      {"a probability of 1.5", line(12, {0, 1.5f, 0, 0}), "parameter #1: the probability of 1", "the probability 1.5"},
      {"another library's record -3", line(13, {0, 0, -3, 0}), "parameter #2: the record number",
       "the negative value -3"},
      {"a file record", line(6, {0, -1, -1, -1}), "", ""},
      {"amounts of 0", line(7, {0, 1, 2, 0}, {{0, 0}, {1, 0}}), "", ""},
      {"a negative first amount", line(7, {0, 1, 2, 0}, {{0, -1}, {1, 2}}), "the amount of pair 1",
       "the negative value -1"},
      {"a probability of 1.5 in pair 2", line(7, {0, 1, 2, 0}, {{0, 1}, {1.5f, -2}}),
       "the cumulative probability of pair 2", "the probability 1.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordValueFault f = recordValueFault(c.r);
    EXPECT_EQ(static_cast<bool>(f), *c.field != 0);
    EXPECT_EQ(f.field, c.field);
    EXPECT_EQ(f.fault.value, c.value);
  }
  // A recognisable value, to show that a refused number leaves the output as it was.
  float v = 7;
  // The literal 1e400 is beyond double precision too and arrives as infinity. 1e39 is a finite
  // double but lies above the largest single, about 3.4e38.
  for (double beyond : {1e39, -1e39, 1e400, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(librarySingle(beyond, v)) << beyond;
    EXPECT_EQ(v, 7.0f);
  }
  ASSERT_TRUE(librarySingle(3.4e38, v));
  EXPECT_EQ(v, 3.4e38f);
  // Too small is not refused: 1e-50 becomes 0 and is accepted.
  ASSERT_TRUE(librarySingle(1e-50, v));
  EXPECT_EQ(v, 0.0f);
}

// The residue and constant loaders end a library's records at the first item that is no
// record number: blank lines may follow, nothing else.
TEST(AfterRecords, OnlyBlanksMayFollowTheEndOfTheRecords) {
  const std::string records = "\"notes\"\r\nRESIDUESUBSET\r\n1,0,1,\"a\",\"\",\"\",0\r\n";
  struct Case {
    const char* name;
    std::string rest;
    int line;  // 0: nothing to refuse
    std::string what;
  };
  const Case cases[] = {
      {"the end of the file", "", 0, ""},
      {"blank lines", "\r\n  \r\n\t\r\n", 0, ""},
      {"the keyword again", "RESIDUESUBSET\r\n2,0,1,\"b\",\"\",\"\",0\r\n", 4,
       "the keyword line RESIDUESUBSET stands a second time, and a library has one record section"},
      {"the keyword again after a blank line", "\r\n residuesubset \r\n", 5,
       "the keyword line RESIDUESUBSET stands a second time, and a library has one record section"},
      {"a text", "end of records, really\r\n", 4, "\"end of records\" stands where a record number is due"},
      {"records after a blank line", "\r\n\r\n2,0,1,\"b\",\"\",\"\",0\r\n", 6,
       "the records end at the empty line 4, yet the file goes on"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gets the whole text and the offset at which the records ended, not just the rest, because
    // the line numbers count from the start of the file.
    const AfterRecords a = afterRecords(records + c.rest, records.size(), "RESIDUESUBSET");
    EXPECT_EQ(static_cast<bool>(a), c.line != 0);
    EXPECT_EQ(a.line, c.line);
    EXPECT_EQ(a.what, c.what);
  }
}

}  // namespace
