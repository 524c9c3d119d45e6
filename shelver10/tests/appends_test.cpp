// The Append menu: the pre-scans with their limits and messages, the library and *.CDL
// appends, and a failed append leaving the library as it was.
#include <gtest/gtest.h>

#include "platform/core/text.h"
#include "shelver10/core/appends.h"
#include "shelver10/tests/manager_fixture.h"
#include "tools/sampledata/sampledata.h"

namespace {

using namespace shelver10;
using namespace shelver10::testing;
using plat::Answer;

// A contact master holding type 0 records at these numbers.
std::string masterWith(const std::vector<int>& records, const std::string& extra = "") {
  std::string text = "\"appended notes\"\r\nCONTACTMASTER\r\n";
  for (int i : records) text += std::to_string(i) + ",0,1,\"r" + std::to_string(i) + "\",\"G\",\"S\",0\r\n";
  return text + extra;
}

// Both ends are included: range(1, 20) gives 20 numbers. A from above to gives an empty list.
std::vector<int> range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

// An open library whose HighestRecord is `highest`, with `tables` cumulative tables.
struct Appending : Manager {
  // Only the count of tables is set, not their contents, which is enough for the limits and for
  // the numbers that appended tables receive.
  explicit Appending(int highest, int tables = 0) {
    openWith({1, highest});
    s.lib.CumulativeTableCount = tables;
    s.lib.FileDocumentation = "own notes\r\n";
  }
  // The file must be written and the dialog's answer queued before the menu item runs, since the
  // item asks for the name during the call. Without a third argument the master item is used.
  void append(const std::string& name, const std::string& text, void (LibraryManager::*item)() =
                                                                      &LibraryManager::mnuAppendMaster_Click) {
    dir.write(name, text);
    ui.answerFile(path(name));
    (m.*item)();
  }
};

// The sum of the open library's highest number and the file's highest number decides: 950 + 20 =
// 970 is accepted, 950 + 60 = 1010 is refused. The note follows only where the count of records
// would fit: 950 with records 1, 2 and 60 needs just 953 rows, and 100 with 30 records needs 130,
// although 100 + 980 is 1080.
TEST(AppendLibrary, TheRecordLimitCountsTheFilesHighestNumberAndItsLines) {
  struct Case {
    int highest;
    std::vector<int> records;
    bool accepted;
    bool note;
  };
  const Case cases[] = {
      {950, range(1, 20), true, false},
      {950, range(1, 60), false, false},
      {950, {1, 2, 60}, false, true},
      {100, [] { auto v = range(1, 29); v.push_back(980); return v; }(), false, true},
  };
  for (const Case& c : cases) {
    Appending t(c.highest);
    t.append("A.MCN", masterWith(c.records));
    const std::vector<std::string> texts = t.messageTexts();
    if (c.accepted) {
      EXPECT_TRUE(texts.empty()) << c.records.size();
      // Each file number is shifted by the old highest one, so the new highest is 950 + 20 = 970.
      // back() is the file's highest number because the list is in rising order.
      EXPECT_EQ(t.s.lib.HighestRecord, c.highest + c.records.back());
      continue;
    }
    // ASSERT leaves the test here on a wrong count, so texts[0] and texts[1] are not read past the
    // end.
    ASSERT_EQ(texts.size(), c.note ? 2u : 1u) << c.records.size();
    EXPECT_EQ(texts[0], "Sorry. Appending file " + t.path("A.MCN") +
                            " exceeds maximum record capability of this program ( 1000).");
    EXPECT_EQ(t.ui.messages()[0].title, "");
    if (c.note) {
      EXPECT_EQ(texts[1], "Note that if you remove the unused rows in " + t.path("A.MCN") +
                              " there will be enough room in this file to fit within the maximum record capability of "
                              "this program. Load file by itself and use 'Close Up Empty Rows' feature.");
      EXPECT_EQ(t.ui.messages()[1].title, "Append File");
    }
    // A refusal must leave the highest number where it was.
    EXPECT_EQ(t.s.lib.HighestRecord, c.highest);
  }
}

// 490 + 11 = 501 passes the limit of 500. All eleven records name table 1, so it is the type 7
// records that count and not the different table numbers. The record limit stays out of play, as 5
// + 11 is only 16.
TEST(AppendLibrary, TheTableLimitCountsTheFilesCumulativeRecords) {
  Appending t(5, 490);
  std::string extra;
  for (int i = 1; i <= 11; ++i) extra += std::to_string(i) + ",7,1,2,0,1,1,2,\"c\",\"\",\"\",0\r\n";
  t.append("T.MCN", masterWith({}, extra));
  EXPECT_EQ(t.ui.lastMessage()->text,
            "Sorry. Appending file " + t.path("T.MCN") +
                " ( 11 additional cumulative distribution records) exceeds maximum record capability of this program "
                "( 500).");
  EXPECT_EQ(t.s.lib.CumulativeTableCount, 490);
}

// With 40 records and 2 tables open, file record n becomes 40 + n and the file's one table becomes
// table 3. References inside the file move with the records, while a record number that belongs to
// another library must stay as it is.
TEST(AppendLibrary, AppendedRecordsFollowTheHighestRecordWithTheirReferences) {
  Appending t(40, 2);
  // Starts as saved, so that the 0 expected at the end can only come from the append.
  t.s.LibrarySaved = 1;
  t.append("B.MCN", masterWith({2, 3}, "4,8,2,3,0,\"p\",\"\",\"\",0\r\n5,7,9,2,0,1,1,2,\"c\",\"\",\"\",0\r\n"
                                       "6,13,\"x.scn\",3,\"k\",\"\",\"\",0\r\n"));
  const auto& r = t.s.lib.Records;
  EXPECT_TRUE(t.ui.messages().empty());
  EXPECT_EQ(r[42].RecordDescription, "r2");
  // File record 4 referred to records 2 and 3, which are now 42 and 43. A reference of 0 stays 0
  // and is not shifted to 40. Parameters are counted from 1, so element 0 is unused.
  EXPECT_EQ(r[44].RecordParam, (std::array<float, 4>{0, 42, 43, 0}));
  // The file called its table 9; the appended record gets the next free number, 2 + 1 = 3.
  EXPECT_EQ(r[45].RecordParam[1], 3.0f);
  EXPECT_EQ(r[46].RecordParam[2], 3.0f);  // another library's record number
  EXPECT_EQ(t.s.lib.HighestRecord, 46);
  EXPECT_EQ(t.s.lib.CumulativeTableCount, 3);
  // The open library's notes come first, then the file's without their quotes. The library also
  // keeps its own file name, so a later save does not go to the appended file.
  EXPECT_EQ(t.s.lib.FileDocumentation, "own notes\r\nappended notes\r\n");
  EXPECT_EQ(t.s.lib.FileName, t.path("LIB.MCN"));
  EXPECT_EQ(t.f.lblHighestRec, "46");
  // The grid is rewritten before it is positioned. Row 41 is the first after the old highest
  // record, and it is empty here because the file's lowest number is 2.
  EXPECT_EQ(t.w.calls, (std::vector<std::string>{"rewrite 0", "position 41 41"}));
  EXPECT_EQ(t.s.LibrarySaved, 0);
  EXPECT_FALSE(t.w.panelShown);
  const plat::UiCall d = t.dialogs()[0];
  EXPECT_EQ(d.dialog.title, "Append Existing Contact Library File");
  EXPECT_EQ(d.dialog.filter, "Master Contact Library Files (*.MCN)|*.MCN");
  EXPECT_EQ(d.dialog.initialFolder, t.dir.path());
}

// The pre-scan accepts this file, so the failure comes while records are being read in. Number,
// notes, table count and saved mark must then all be as before the append.
TEST(AppendLibrary, AFileThatFailsMidwayLeavesTheLibraryAsItWas) {
  Appending t(10, 1);
  t.s.LibrarySaved = 1;
  // Record number -1 ends the pre-scan's records; the reader stops there.
  t.append("C.MCN", masterWith({1, 2}, "-1,0,1,\"x\",\"\",\"\",0\r\n"));
  ASSERT_EQ(t.ui.messages().size(), 1u);
  // The title tells the two stages apart: the reader's has two spaces and no "for Append", unlike
  // the pre-scan's title in the next test.
  EXPECT_EQ(t.ui.lastMessage()->title, "Reading  Contact File");
  EXPECT_EQ(t.s.lib.HighestRecord, 10);
  // File record 1 would have become 10 + 1 = 11, so a record read before the failure must not stay
  // behind.
  EXPECT_FALSE(t.s.lib.inUse(11));
  EXPECT_EQ(t.s.lib.FileDocumentation, "own notes\r\n");
  EXPECT_EQ(t.s.lib.CumulativeTableCount, 1);
  EXPECT_EQ(t.s.LibrarySaved, 1);
}

// A bad number is reported in two ways: with no good record before it the message gives the
// allowed range, otherwise it names the last valid record, here 4. In the case cut short, "record
// number  2" is the position in the file, while "record 5" is the number that the line itself
// gives.
TEST(AppendLibrary, ThePrescanRefusesWhatTheReaderCannotRead) {
  struct Case {
    const char* name;
    std::string text;
    std::string title;
    std::string message;  // with %F for the file name
  };
  const std::string title = "Reading Contact File for Append";
  const std::string tail = "%F was not completely loaded.";
  const Case cases[] = {
      {"number 0", masterWith({}, "0,0,1,\"x\",\"\",\"\",0\r\n"), title,
       "Contact file %F is invalid. First record number must be between 1 and  1000. " + tail},
      {"not numeric first", masterWith({}, "x,0,1,\"x\",\"\",\"\",0\r\n"), title,
       "Contact file %F is invalid. First record number must be between 1 and  1000. " + tail},
      {"above 1000", masterWith({4}, "1001,0,1,\"x\",\"\",\"\",0\r\n"), title,
       "Contact file %F is invalid. Last valid record number was  4" + tail},
      {"type 17", masterWith({4}, "5,17,1,\"x\",\"\",\"\",0\r\n"), title,
       "Contact file %F is invalid. Distribution type for record number  5 must be between 0 and 16." + tail},
      {"cut short", masterWith({4}, "5,3,1"), title,
       "Contact file %F is invalid at record number  2 (the file ends at line 4, inside record 5)"},
      {"a number given twice", masterWith({4, 6, 4}), title,
       "Contact file %F is invalid: it gives record 4 on lines 3 and 5. Each record number may stand only once. "
       "Nothing was appended, so that no record is dropped; mend the file and append it again."},
      {"no keyword", "\"just\"\r\n\"notes\"\r\n", "Warning", "%F is not a valid Contact Library file."},
  };
  for (const Case& c : cases) {
    Appending t(5);
    t.append("D.MCN", c.text);
    ASSERT_EQ(t.ui.messages().size(), 1u) << c.name;
    EXPECT_EQ(t.ui.lastMessage()->title, c.title) << c.name;
    // The path is known only once the fixture has its folder, so %F is filled in here and not in
    // the table of cases.
    EXPECT_EQ(t.ui.lastMessage()->text, plat::replaceAll(c.message, "%F", t.path("D.MCN"))) << c.name;
    EXPECT_EQ(t.s.lib.HighestRecord, 5);
  }
}

// An appended record would pass into every library saved from this one: a file holding a
// number a run refuses is not appended (its own Open still shows it as it stands).  What a
// run gives a meaning to is appended: a negative standard deviation, a probability of 1,
// amounts of 0.
TEST(AppendLibrary, ARecordARunRefusesIsNotAppended) {
  struct Case {
    const char* name;
    std::string record;  // record 5, on line 4 of the file
    std::string what;    // "" appended
  };
  const std::string values = "where only values of 0 or more can stand.";
  // Each bad record stands after a good record 4. Type 7 lists its pairs as probability then
  // amount, after the table number and the pair count: in 5,7,1,2,0,-1,1,2 the first pair is 0 and
  // -1, so the amount of pair 1 is at fault.
  const Case cases[] = {
      {"a negative mean", "5,5,-2,1,0,\"x\",\"\",\"\",0\r\n",
       "the negative value -2 at line 4 (record 5, parameter #1: the mean), " + values},
      {"a probability of 1.5", "5,12,1.5,\"x\",\"\",\"\",0\r\n",
       "the probability 1.5 at line 4 (record 5, parameter #1: the probability of 1), where only probabilities from "
       "0 to 1 can stand."},
      {"a negative amount", "5,7,1,2,0,-1,1,2,\"x\",\"\",\"\",0\r\n",
       "the negative value -1 at line 4 (record 5, the amount of pair 1), where only amounts of 0 or more can stand."},
      {"a cumulative probability of 1.5", "5,7,1,2,0,1,1.5,2,\"x\",\"\",\"\",0\r\n",
       "the probability 1.5 at line 4 (record 5, the cumulative probability of pair 2), where only probabilities "
       "from 0 to 1 can stand."},
      {"another library's record -3", "5,13,\"x.scn\",-3,\"x\",\"\",\"\",0\r\n",
       "the negative value -3 at line 4 (record 5, parameter #2: the record number), " + values},
      {"a negative standard deviation", "5,5,2,-1,0,\"x\",\"\",\"\",0\r\n", ""},
      {"a probability of 1", "5,12,1,\"x\",\"\",\"\",0\r\n", ""},
      {"amounts of 0", "5,7,1,2,0,0,1,0,\"x\",\"\",\"\",0\r\n", ""},
  };
  for (const Case& c : cases) {
    // Names the case in every failure below, up to the end of this round.
    SCOPED_TRACE(c.name);
    Appending t(10);
    t.append("V.MCN", masterWith({4}, c.record));
    // An empty text marks a record that is accepted; file record 5 then lands on 10 + 5 = 15.
    if (c.what.empty()) {
      EXPECT_TRUE(t.ui.messages().empty());
      EXPECT_EQ(t.s.lib.HighestRecord, 15);
      continue;
    }
    ASSERT_EQ(t.ui.messages().size(), 1u);
    EXPECT_EQ(t.ui.lastMessage()->title, "Reading Contact File for Append");
    EXPECT_EQ(t.ui.lastMessage()->text,
              "File " + t.path("V.MCN") + " holds " + c.what +
                  " Nothing was appended, since a run refuses a library holding it; open the file, mend the record "
                  "and append it again.");
    EXPECT_EQ(t.s.lib.HighestRecord, 10);
    // File record 4 is good and would have become 14. It must be absent too, since one refused
    // record stops the whole append.
    EXPECT_FALSE(t.s.lib.inUse(14));
  }
}

// No library is opened in the loop, so each of the four items must stop with its message before it
// shows a file dialog. The second half opens a residue library, where both items for old files are
// hidden and the filter changes to the residue extension.
TEST(AppendLibrary, EachItemNeedsAnOpenLibraryAndTheResidueKindHasNoOldFiles) {
  for (auto item : {&LibraryManager::mnuAppendMaster_Click, &LibraryManager::mnuAppendSubset_Click,
                    &LibraryManager::mnuAppendContact_Click, &LibraryManager::mnuAppendCumDist_Click}) {
    Manager t;
    (t.m.*item)();
    EXPECT_EQ(t.ui.lastMessage()->text, "No Library File is currently open. You can only append to an open file.");
    EXPECT_EQ(t.ui.lastMessage()->title, "Write Subset");
    EXPECT_TRUE(t.dialogs().empty());
  }
  Manager r;
  r.m.mnuResidue_Click();
  EXPECT_FALSE(r.f.mnuAppendContactVisible);
  EXPECT_FALSE(r.f.mnuAppendCumDistVisible);
  r.openWith({1});
  // An answer of nullopt cancels the dialog; the call is still recorded, so its title and filter
  // can be checked.
  r.ui.answerFile(std::nullopt);
  r.m.mnuAppendSubset_Click();
  EXPECT_EQ(r.dialogs()[0].dialog.title, "Append Existing Residue Library File");
  EXPECT_EQ(r.dialogs()[0].dialog.filter, "Subset Residue Library Files (*.SRS)|*.SRS");
}

// The three answers are used in order: a name that does not exist, OK on the error message, then a
// cancel that ends the asking. Without the cancel there would be no answer for the second dialog.
TEST(AppendLibrary, AMissingFileIsAskedForAgain) {
  Appending t(5);
  t.ui.answerFile(t.path("none.con"));
  t.ui.answerMessage(Answer::OK);
  t.ui.answerFile(std::nullopt);
  t.m.mnuAppendContact_Click();
  EXPECT_EQ(t.ui.messages()[0].title, "Path Error");
  EXPECT_EQ(t.ui.messages()[0].text,
            "Can't find file " + t.path("none.con") +
                ". Press 'OK' to return to dialog box and make sure that the path name and file name are correctly "
                "matched, or press 'Cancel' to start over.");
  const std::vector<plat::UiCall> d = t.dialogs();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].dialog.filter, "Contact Library Files (*.CON)|*.CON");
  // The second dialog starts with the name that failed, so the user can correct it.
  EXPECT_EQ(d[1].dialog.fileName, t.path("none.con"));
}

// ------------------------------------------------------------------ *.CDL

std::string cdl(const std::string& tables) { return "Old tables\r\nstart-cdl\r\n" + tables; }

// Percentiles here run from 0 to 100, must rise strictly and must end at 100, while amounts may
// not fall. In the case "middle not rising", table 3 has the percentiles 0, 50, 50, 100: pair 3 is
// at fault, and table 1 is the last valid one. Cases that leave the numbers out expect 0, as when
// the index itself is 0 or the start line is absent.
TEST(CumulativeLibrary, TheScanChecksEachTablesIndexPairsAndOrder) {
  using F = CdlScan::Fault;
  struct Case {
    const char* name;
    std::string text;
    F fault;
    int index = 0, pair = 0, lastValid = 0;
  };
  const Case cases[] = {
      {"valid", cdl("1,\"a\",3,0,5,50,5,100,7\r\n2,b,1\r\n0,3\r\n"), F::None},
      {"amount falls", cdl("1,a,3,0,5,50,4,100,7\r\n"), F::Amount, 1, 2},
      {"amount below 0", cdl("1,a,2,0,-1,100,7\r\n"), F::AmountBelowZero, 1, 1},
      {"first not 0", cdl("1,a,2,10,5,100,7\r\n"), F::FirstPercentile, 1, 1},
      {"middle not rising", cdl("1,a,2,0,1,100,2\r\n3,b,4,0,1,50,2,50,3,100,4\r\n"), F::MiddlePercentile, 3, 3, 1},
      {"last not 100", cdl("1,a,2,0,1,99,2\r\n"), F::LastPercentile, 1, 2},
      {"index 0", cdl("0,a,2,0,1,100,2\r\n"), F::IndexZero},
      {"index 501", cdl("1,a,2,0,1,100,2\r\n7,a,2,0,1,100,2\r\n501,a,2,0,1,100,2\r\n"), F::IndexRange, 501, 0, 7},
      {"pair count 21", cdl("2,a,21\r\n"), F::PairCount, 2},
      {"cut short", cdl("2,a,2,0,1,100\r\n"), F::Unreadable, 2, 2},
      {"no start line", "1,a,2,0,1,100,2\r\n", F::NoStart},
  };
  for (const Case& c : cases) {
    const CdlScan s = scanCumulativeText(c.text);
    EXPECT_EQ(s.fault, c.fault) << c.name;
    // For a valid text only the fault is compared; the position fields matter only with a fault.
    if (c.fault == F::None) continue;
    EXPECT_EQ(s.index, c.index) << c.name;
    EXPECT_EQ(s.pair, c.pair) << c.name;
    EXPECT_EQ(s.lastValidIndex, c.lastValid) << c.name;
  }
  // A table of one pair; a double quote in a bare name is kept as an apostrophe.
  const CdlScan ok = scanCumulativeText(cdl("4,say \"x,1,0,3\r\n"));
  // The single pair 0,3 is accepted although its last percentile is not 100. The highest index is
  // 4 with only one table, as it follows the numbers in the file and not their count.
  ASSERT_EQ(ok.tables.size(), 1u);
  EXPECT_EQ(ok.tables[0].name, "say 'x");
  EXPECT_EQ(ok.highestIndex, 4);
}

// Table k of the file becomes record 40 + k of type 7 and points to table 2 + k, after the 2
// tables already counted. So "second" is record 42 with table 4.
TEST(CumulativeLibrary, ItsTablesBecomeCumulativeRecordsAfterTheHighestRecord) {
  Appending t(40, 2);
  t.s.LibrarySaved = 1;
  t.append("OLD.CDL", cdl("1,first,2,0,1,100,3\r\n2,second,3,0,1,50,2,100,4\r\n3,third,1,0,9\r\n"),
           &LibraryManager::mnuAppendCumDist_Click);
  EXPECT_TRUE(t.ui.messages().empty());
  const auto& r = t.s.lib.Records;
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(r[40 + k].RecordType, 7);
    EXPECT_EQ(r[40 + k].RecordParam[1], static_cast<float>(2 + k));
  }
  EXPECT_EQ(r[42].RecordDescription, "second");
  // Parameter 2 is the number of pairs, 3 for "second".
  EXPECT_EQ(r[42].RecordParam[2], 3.0f);
  // Pairs are counted from 1: the second pair of "second" is 50,2 and the third is 100,4. The
  // percentile is kept as 50, not as a fraction.
  EXPECT_EQ(t.s.lib.Tables[4].CumulativePercent[2], 50.0f);
  EXPECT_EQ(t.s.lib.Tables[4].CumulativeAmount[3], 4.0f);
  EXPECT_EQ(t.s.lib.HighestRecord, 43);
  EXPECT_EQ(t.s.lib.CumulativeTableCount, 5);
  EXPECT_EQ(t.f.lblHighestRec, "43");
  EXPECT_EQ(t.s.LibrarySaved, 0);
  EXPECT_EQ(t.dialogs()[0].dialog.filter, "Cumulative Distribution Library Files (*.CDL)|*.CDL");
}

// Each text names the record and, where a pair is at fault, its place; "1th" and "2th" are part of
// the expected wording. The negative amount is quoted as the file spells it, -.5. A value that
// cannot be read has a title of its own.
TEST(CumulativeLibrary, MessagesNameTheTableAndThePair) {
  struct Case {
    const char* name;
    std::string tables;
    std::string title;
    std::string text;  // %F: the file name
  };
  const std::string p = "Cumulative Distribution file %F is invalid";
  const std::string tail = "  Cumulative distribution library was not completely loaded.";
  const std::string title = "Reading Cumulative Distribution File";
  const Case cases[] = {
      {"amount", "1,a,3,0,5,50,4,100,7\r\n", title,
       p + " at record number  1. The  2th amount is less than the previous amount." + tail},
      {"amount below 0", "1,a,2,0,-.5,100,7\r\n", title,
       p + " at record number  1. The  1th amount is the negative value -.5, where only amounts of 0 or more can "
           "stand." + tail},
      {"first", "1,a,2,10,5,100,7\r\n", title, p + " at record number  1. The first percentile is not 0." + tail},
      {"middle", "2,a,3,0,5,0,6,100,7\r\n", title,
       p + " at record number  2. The  2th percentile is not greater than the previous percentile." + tail},
      {"last", "1,a,2,0,5,90,7\r\n", title, p + " at record number  1. The last percentile is not 100." + tail},
      {"pairs", "3,a,0\r\n", title,
       p + " at record number  3. Number of observations in each cumulative distribution must be between 1 and  20." +
           tail},
      {"index 0", "0,a,1,0,1\r\n", title, p + ". First record number must be between 1 and  500. " + tail},
      {"index 600", "4,a,1,0,1\r\n600,a,1,0,1\r\n", title, p + ". Last valid function record number was  4." + tail},
      {"unreadable", "5,a,2,0,x\r\n", "Cumulative Distribution File", p + " at record number  5." + tail},
  };
  for (const Case& c : cases) {
    Appending t(1);
    t.append("E.CDL", cdl(c.tables), &LibraryManager::mnuAppendCumDist_Click);
    ASSERT_EQ(t.ui.messages().size(), 1u) << c.name;
    EXPECT_EQ(t.ui.lastMessage()->title, c.title) << c.name;
    EXPECT_EQ(t.ui.lastMessage()->text, plat::replaceAll(c.text, "%F", t.path("E.CDL"))) << c.name;
    EXPECT_EQ(t.s.lib.HighestRecord, 1);
  }
  // The text is passed without cdl(), so it lacks the start-cdl line and is refused as a whole.
  Appending w(1);
  w.append("F.CDL", "1,a,1,0,1\r\n", &LibraryManager::mnuAppendCumDist_Click);
  EXPECT_EQ(w.ui.lastMessage()->title, "Warning");
  EXPECT_EQ(w.ui.lastMessage()->text, w.path("F.CDL") + " is not a valid Cumulative Distribution Library file.");
}

TEST(CumulativeLibrary, TheLimitsCountTheOpenLibrary) {
  // 500 tables: the highest index counts, with a note when it passes the tables' number.
  Appending t(10, 498);
  // 498 + 5 = 503 passes 500, though the two tables alone would just fit with 498 + 2 = 500. That
  // difference is what brings the second message, about numbering the indices consecutively.
  t.append("G.CDL", cdl("1,a,1,0,1\r\n5,b,1,0,1\r\n"), &LibraryManager::mnuAppendCumDist_Click);
  ASSERT_EQ(t.ui.messages().size(), 2u);
  EXPECT_EQ(t.ui.messages()[0].text,
            "You will not be able to append this cumulative distribution file because it will exceed the number of "
            "cumulative distribution records that can be included in a single Library File ( 500). ");
  EXPECT_EQ(t.ui.messages()[1].text,
            "Note that the highest record value in the appended file ( 5) is higher than the number of distributions "
            "in the appended file. Try adjusting the indices in the appended file so that they are consecutively "
            "numbered.");
  EXPECT_EQ(t.ui.messages()[1].title, "Appending Cumulative Distribution File");
  // 1000 records: the number of tables counts.
  Appending u(999);
  // 999 + 2 = 1001 passes 1000, while the table limit is far away.
  u.append("H.CDL", cdl("1,a,1,0,1\r\n2,b,1,0,1\r\n"), &LibraryManager::mnuAppendCumDist_Click);
  EXPECT_EQ(u.ui.lastMessage()->text,
            "You will not be able to append this cumulative distribution file because it will exceed the total "
            "number of records that can be included in a single Library File ( 1000). ");
  // An index that would pass record 1000 stops the load, which changes nothing.
  Appending v(990, 3);
  // Both counts pass at first, with 990 + 1 records and 3 + 50 tables. Index 50 would then land on
  // record 990 + 50 = 1040, so the load itself fails.
  v.append("I.CDL", cdl("50,a,1,0,1\r\n"), &LibraryManager::mnuAppendCumDist_Click);
  EXPECT_EQ(v.ui.lastMessage()->text, "Problem reading cumulative distribution file.  Could not load file.");
  EXPECT_EQ(v.ui.lastMessage()->title, "Error reading Cumulative Distribution File");
  EXPECT_EQ(v.s.lib.CumulativeTableCount, 3);
  EXPECT_EQ(v.s.lib.HighestRecord, 990);
}

// ------------------------------------------------------------------ the generated files

TEST(AppendSampleFiles, TheOldContactAndCumulativeFilesAppendToTheContactMaster) {
  Manager t;
  sampledata::Options o;
  o.participants = 5;
  sampledata::Summary sum;
  std::string error;
  ASSERT_TRUE(sampledata::generate(o, t.dir.path(), &error, &sum)) << error;
  t.ui.answerFile(t.path(sum.contactMaster));
  t.m.mnuOpenMaster_Click();
  // lastMessage() may hold nothing when the open failed silently, so it is tested before its text
  // is read.
  ASSERT_EQ(t.s.LibraryOpen, 1) << (t.ui.lastMessage() ? t.ui.lastMessage()->text : "");
  // Both numbers are taken before the appends, as everything expected below is counted from them.
  const int highest = t.s.lib.HighestRecord;
  const int tables = t.s.lib.CumulativeTableCount;
  // Drops the calls made while opening, so the check for messages covers only the two appends.
  t.ui.clearCalls();

  t.ui.answerFile(t.path(sum.oldContact));
  t.m.mnuAppendContact_Click();
  t.ui.answerFile(t.path(sum.oldCumulative));
  t.m.mnuAppendCumDist_Click();
  // The part after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(t.messageTexts().empty()) << t.messageTexts().front();
  const auto& r = t.s.lib.Records;
  // The old contact records follow the master's, their references renumbered with them.
  EXPECT_EQ(r[highest + 4].RecordType, 8);
  // The reference to old record 3 must point to the same record at its new place, highest + 3.
  EXPECT_EQ(r[highest + 4].RecordParam[3], static_cast<float>(highest + 3));
  // Number 5 is unused in the old file, and the gap is kept instead of being closed up.
  EXPECT_FALSE(t.s.lib.inUse(highest + 5));
  // The three old tables become cumulative records after them.
  const int afterContact = highest + 6;
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(r[afterContact + k].RecordType, 7) << k;
    EXPECT_EQ(r[afterContact + k].RecordParam[1], static_cast<float>(tables + k)) << k;
  }
  // The old contact file ends at number 6, so the cumulative records take highest + 7 to highest +
  // 9.
  EXPECT_EQ(t.s.lib.HighestRecord, afterContact + 3);
  EXPECT_EQ(t.s.lib.CumulativeTableCount, tables + 3);
}

}  // namespace
