// Reading library files into the open library (open, append, the obsolete forms, the
// reader's messages) and writing it back.
#include <gtest/gtest.h>

#include "common/core/rdf_reader.h"

#include "platform/core/numforms.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "testing/file_size_limit.h"
#include "testing/temp_dir.h"
#include "shelver10/core/libfile.h"
#include "shelver10/core/record_entry.h"
#include "tools/sampledata/sampledata.h"

namespace {

using namespace shelver10;
using plat::testing::TempDir;

// Three records, each line giving number, type, parameters, three strings and a count of
// documentation lines. Record 2 is type 7: table 1 with 3 pairs of fraction and amount, (0, 1.2),
// (.25, 2) and (1, 4), then a count of 2 for the lines "x" and "y". Record 3 refers to records 1
// and 2. The text must stay in the writer's own form (.5 rather than 0.5, CRLF line ends), because
// the round trip compares bytes.
const std::string kExample =
    "\"D\"\r\n"
    "CONTACTMASTER\r\n"
    "1,0,.5,\"A\",\"B\",\"C\",0\r\n"
    "2,7,1,3,0,1.2,.25,2,1,4,\"A\",\"B\",\"C\",2\r\n"
    "\"x\"\r\n"
    "\"y\"\r\n"
    "3,8,1,2,0,\"A\",\"B\",\"C\",0\r\n";

// A stand-alone manager with its tables built, reading from a temporary folder.
struct Manager {
  // Declared first, so the folder exists before the constructor passes its path on, and is removed
  // only after the state and the ui are gone.
  TempDir dir{"shelver"};
  ShelverState s;
  plat::ScriptedUi ui;
  Manager() {
    LaunchMain(s, dir.path(), ui);
  }
  // Writes the bytes to a real file and reads that. The path has to be a named variable because
  // the reader takes it by reference and may complete it; the completed name is dropped here, so
  // tests that check it call ReadLibraryFile themselves.
  LibraryReadResult read(const std::string& name, const std::string& bytes, int append = 0) {
    std::string path = dir.write(name, bytes);
    return ReadLibraryFile(s, ui, path, append);
  }
  // Writes every record with the documentation now in the state. The result is 1 when the file was
  // saved and 0 when it was not.
  int writeAll(const std::string& name) {
    return WriteLibraryFile(s, ui, dir / name, library::allRecords(), s.lib.FileDocumentation);
  }
};

// A file saved with a byte order mark reads the same, and is saved without it: the mark is
// not part of the first documentation line.
TEST(LibraryFile, AContactMasterReadsAndWritesBackByteForByte) {
  // Both passes expect the very same output, so a mark that slipped into the first documentation
  // line would show up both in FileDocumentation and in the bytes written back.
  for (const std::string lead : {std::string(), std::string(plat::kByteOrderMark)}) {
    SCOPED_TRACE(lead.empty() ? "as written" : "with a byte order mark");
    Manager m;
    const LibraryReadResult r = m.read("EX.MCN", lead + kExample);
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(r.completed);
    const auto& lib = m.s.lib;
    EXPECT_EQ(lib.FileType, library::kMasterFile);
    EXPECT_EQ(lib.HighestRecord, 3);
    EXPECT_EQ(lib.CumulativeTableCount, 1);
    EXPECT_EQ(lib.RecordsRead, 3);
    // File documentation keeps a line end after each line, while record documentation has line
    // ends only between its lines, as "x\r\ny" shows.
    EXPECT_EQ(lib.FileDocumentation, "D\r\n");
    EXPECT_EQ(lib.Records[2].RecordDocumentation, "x\r\ny");
    // The file holds probabilities as fractions and the table holds percents, so .25 becomes 25
    // and 1 becomes 100.
    EXPECT_FLOAT_EQ(lib.Tables[1].CumulativePercent[2], 25);
    EXPECT_FLOAT_EQ(lib.Tables[1].CumulativePercent[3], 100);
    // A read that succeeds is silent, so the single message counted after the write below can only
    // come from the write.
    EXPECT_TRUE(m.ui.messages().empty());

    ASSERT_EQ(m.writeAll("OUT.MCN"), 1);
    EXPECT_EQ(TempDir::read(m.dir / "OUT.MCN"), kExample);
    ASSERT_EQ(m.ui.messages().size(), 1u);
    EXPECT_EQ(m.ui.lastMessage()->title, "Save Library File");
    EXPECT_EQ(m.ui.lastMessage()->text, "Master Contact Library file saved as " + (m.dir / "OUT.MCN"));
    EXPECT_EQ(m.ui.lastMessage()->icon, plat::Icon::Information);
  }
}

TEST(LibraryFile, RecordsAndTablesRoundTripInNumberOrderWithProbabilitiesAsFractions) {
  Manager m;
  auto& lib = m.s.lib;
  lib.FileType = library::kMasterFile;
  // The records are put straight into the array, so the highest number and the table count have to
  // be set by hand to match them.
  lib.HighestRecord = 7;
  lib.CumulativeTableCount = 4;
  // Filled out of order on purpose: the file must list 3, 5, 7. The parameter i / 4 gives .75 for
  // record 3 and 1.75 for record 7; record 5 is given other values below.
  for (int i : {3, 7, 5}) {
    lib.Records[i].RecordType = 0;
    lib.Records[i].RecordParam[1] = static_cast<float>(i) / 4;
  }
  lib.Records[5].RecordType = 7;
  // Index 0 of the parameters is not used. Parameter 1 is the table number, 4, and parameter 2 the
  // number of pairs, 3.
  lib.Records[5].RecordParam = {0, 4, 3, 0};
  // Pairs also start at index 1, so the percents 0, 25 and 100 are written as 0, .25 and 1 beside
  // the amounts 1.2, 2 and 4.
  lib.Tables[4].CumulativePercent = {0, 0, 25, 100};
  lib.Tables[4].CumulativeAmount = {0, 1.2f, 2, 4};
  // The line end after "second" does not open a third line, so the count written is 2. The blanks
  // and line end of record 3 count as no documentation at all and give 0.
  lib.Records[7].RecordDocumentation = "first\r\nsecond\r\n";
  lib.Records[3].RecordDocumentation = "  \r\n  ";
  ASSERT_EQ(m.writeAll("RT.MCN"), 1);
  EXPECT_EQ(TempDir::read(m.dir / "RT.MCN"),
            "CONTACTMASTER\r\n"
            "3,0,.75,\"\",\"\",\"\",0\r\n"
            "5,7,4,3,0,1.2,.25,2,1,4,\"\",\"\",\"\",0\r\n"
            "7,0,1.75,\"\",\"\",\"\",2\r\n\"first\"\r\n\"second\"\r\n");

  std::string path = m.dir / "RT.MCN";
  // Reading without append into the same state replaces what was there. Tables are numbered afresh
  // in the order they are read, so the file's table 4 becomes table 1 and the count drops from 4
  // to 1.
  ASSERT_EQ(ReadLibraryFile(m.s, m.ui, path, 0).status, 0);
  EXPECT_EQ(lib.HighestRecord, 7);
  // Numbers the file skips stay unused; reading does not close the gaps.
  for (int i : {1, 2, 4, 6}) EXPECT_FALSE(lib.inUse(i)) << i;
  EXPECT_FLOAT_EQ(lib.Records[5].RecordParam[1], 1);  // a new table number
  EXPECT_EQ(lib.CumulativeTableCount, 1);
  EXPECT_FLOAT_EQ(lib.Tables[1].CumulativePercent[1], 0);
  EXPECT_FLOAT_EQ(lib.Tables[1].CumulativePercent[2], 25);
  EXPECT_FLOAT_EQ(lib.Tables[1].CumulativePercent[3], 100);
  EXPECT_FLOAT_EQ(lib.Tables[1].CumulativeAmount[1], 1.2f);
}

TEST(LibraryFile, DocumentationBeyondTheLimitsIsDroppedWithOneMessage) {
  Manager m;
  auto& lib = m.s.lib;
  lib.FileType = library::kMasterFile;
  lib.HighestRecord = 2;
  lib.Records[2].RecordType = 0;
  std::string fileDoc, recordDoc;
  // Both texts go one line over their limit, 1001 against 1000 and 101 against 100, so exactly one
  // line of each has to be dropped.
  for (int i = 1; i <= 1001; ++i) fileDoc += "line " + std::to_string(i) + "\r\n";
  for (int i = 1; i <= 101; ++i) recordDoc += "r" + std::to_string(i) + "\r\n";
  lib.Records[2].RecordDocumentation = recordDoc;
  ASSERT_EQ(WriteLibraryFile(m.s, m.ui, m.dir / "DOC.MCN", library::allRecords(), fileDoc), 1);
  const std::string written = TempDir::read(m.dir / "DOC.MCN");
  EXPECT_NE(written.find("\"line 1000\"\r\nCONTACTMASTER\r\n2,0,0,\"\",\"\",\"\",100\r\n\"r1\"\r\n"),
            std::string::npos);
  EXPECT_EQ(written.find("line 1001"), std::string::npos);
  EXPECT_EQ(written.find("\"r101\""), std::string::npos);
  const auto msgs = m.ui.messages();
  // One message for each text that was cut, and then the one a finished save gives.
  ASSERT_EQ(msgs.size(), 3u);
  EXPECT_EQ(msgs[0].title, "Saving Library File");
  EXPECT_EQ(msgs[0].text, "Documentation at top of file cannot exceed 1000 lines. Additional lines are dropped.");
  EXPECT_EQ(msgs[1].text, "Documentation of record 2 cannot exceed 100 lines. Additional lines are dropped.");
  EXPECT_EQ(lib.Records[2].RecordDocumentation, recordDoc);  // the library is not changed
}

TEST(LibraryFile, ASubsetWriteTakesOnlyTheRecordsOfTheIncludeList) {
  Manager m;
  ASSERT_EQ(m.read("EX.MCN", kExample).status, 0);
  // The type set here decides both the keyword written and the word "Subset" in the message; the
  // records themselves were read from a master.
  m.s.lib.FileType = library::kSubsetFile;
  // The include list is indexed by record number, so three records need four entries, and entry 0
  // is not used. The record taken keeps its number 2 in the new file, and the empty documentation
  // leaves the keyword as the first line.
  std::vector<int> include(4, 0);
  include[2] = 1;
  ASSERT_EQ(WriteLibraryFile(m.s, m.ui, m.dir / "SUB.SCN", include, ""), 1);
  EXPECT_EQ(TempDir::read(m.dir / "SUB.SCN"),
            "CONTACTSUBSET\r\n2,7,1,3,0,1.2,.25,2,1,4,\"A\",\"B\",\"C\",2\r\n\"x\"\r\n\"y\"\r\n");
  EXPECT_EQ(m.ui.lastMessage()->text, "Subset Contact Library file saved as " + (m.dir / "SUB.SCN"));
}

TEST(LibraryFile, AFailedWriteKeepsTheOldFileAndSaysSo) {
  Manager m;
  ASSERT_EQ(m.read("EX.MCN", kExample).status, 0);
  // The folder "missing" is never made, so the write fails before there is a target at all, and
  // the message must name that folder as the reason.
  const std::string target = m.dir / "missing/OUT.MCN";
  EXPECT_EQ(WriteLibraryFile(m.s, m.ui, target, library::allRecords(), ""), 0);
  ASSERT_EQ(m.ui.messages().size(), 1u);
  EXPECT_EQ(m.ui.lastMessage()->title, "Save Library File");
  EXPECT_EQ(m.ui.lastMessage()->text, "Library file " + target +
                                          " could not be written. The file on disk was not changed.\r\nThe folder " +
                                          (m.dir / "missing") + " does not exist.");
  EXPECT_EQ(m.ui.lastMessage()->icon, plat::Icon::Critical);
  // A disk that fills up while the library is saved over itself: the file stays byte for
  // byte with nothing left beside it, and the message says why.
  const std::string before = TempDir::read(m.dir / "EX.MCN");
  // Drops the message of the first failure, so that the count below sees only the second.
  m.ui.clearCalls();
  int saved = 1;
  {
    // Half the size of the present file cannot hold the same records, so the write has to break
    // off partway. The limit ends with this block, before the checks and the later writes, and the
    // result is kept outside the block for that reason.
    plat::testing::FileSizeLimit full(before.size() / 2);
    saved = WriteLibraryFile(m.s, m.ui, m.dir / "EX.MCN", library::allRecords(), "");
  }
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(TempDir::read(m.dir / "EX.MCN"), before);
  ASSERT_EQ(m.ui.messages().size(), 1u);
  EXPECT_EQ(m.ui.lastMessage()->text, "Library file " + (m.dir / "EX.MCN") +
                                          " could not be written. The file on disk was not changed.\r\nThe file is "
                                          "larger than the system lets a file grow.");
  // Looks for other names in the folder that contain EX.MCN, such as a half-written copy; only the
  // library itself may be found.
  EXPECT_EQ(plat::testing::namesHolding(m.dir.path(), "EX.MCN"), std::vector<std::string>{"EX.MCN"});
  // A folder stands where the file should go: the write fails and the folder stays.
  m.dir.write("BUSY.MCN/keep", "x");
  EXPECT_EQ(WriteLibraryFile(m.s, m.ui, m.dir / "BUSY.MCN", library::allRecords(), ""), 0);
  EXPECT_EQ(TempDir::read(m.dir / "BUSY.MCN/keep"), "x");
}

// The reader's verdict on small files: status and message (title, text, icon).  {F} stands
// for the completed file name.
TEST(LibraryFile, TheReaderRefusesBadFilesWithItsMessages) {
  const std::string rec = "1,0,1,\"\",\"\",\"\",0\r\n";
  const std::string suffix = "   Contact  library was not completely loaded.";
  // One file and what its reading must give. The kind is 1 for contact and 2 for residue. Status 0
  // means read, 1 a fault in the file and 2 that no fitting keyword was found. An empty text means
  // no message is expected. The last field is the HighestRecord left behind, which shows how far a
  // failed read came.
  struct Case {
    const char* name;
    int kind;
    std::string bytes;
    int status;
    std::string title, text;
    plat::Icon icon;
    int highestRecord;
  };
  // The spacing of the messages is compared exactly, double blanks included. Three countings occur
  // in them. "At line number 2" counts records after the keyword; the numbers in brackets count
  // lines of the file, keyword included; and "Last valid line number was 5" gives a record number,
  // as the file there has a single record, numbered 5, on its second line. A faulty type still
  // raises HighestRecord (8 for type 17), whereas a number out of range does not (1 for 1001).
  const Case cases[] = {
      {"lower-case keyword", 1, "contactmaster\r\n" + rec, 0, "", "", plat::Icon::None, 1},
      {"a keyword after a blank", 1, " CONTACTMASTER\r\n" + rec, 2, "Warning",
       "{F} is not a valid Contact Library file: no line of it reads CONTACTMASTER or CONTACTSUBSET.", plat::Icon::None, 0},
      {"a residue master read as contact", 1, "RESIDUEMASTER\r\n" + rec, 2, "Warning",
       "{F} is not a valid Contact Library file: no line of it reads CONTACTMASTER or CONTACTSUBSET.", plat::Icon::None, 0},
      {"a residue subset read as residue", 2, "RESIDUESUBSET\r\n" + rec, 0, "", "", plat::Icon::None, 1},
      {"an empty file", 1, "", 2, "Warning", "{F} is not a valid Contact Library file: no line of it reads CONTACTMASTER or CONTACTSUBSET.", plat::Icon::None, 0},
      {"no records after the keyword", 1, "CONTACTSUBSET\r\n", 0, "", "", plat::Icon::None, 0},
      {"record number 0 after a record", 1, "CONTACTMASTER\r\n" + rec + "0,0,1,\"\",\"\",\"\",0\r\n", 1,
       "Reading  Contact File",
       "Contact file {F} is invalid. First Record number must be between 1 and 1000. " + suffix,
       plat::Icon::Information, 1},
      {"a first record number that is not a number", 1, "CONTACTMASTER\r\nx,0,1\r\n", 1,
       "Reading  Contact File",
       "Contact file {F} is invalid. First Record number must be between 1 and 1000. " + suffix,
       plat::Icon::Information, 0},
      {"a blank line after the last record", 1, "CONTACTMASTER\r\n5,0,1,\"\",\"\",\"\",0\r\n\r\n", 1,
       "Reading  Contact File", "Contact  file {F} is invalid. Last valid line number was 5" + suffix,
       plat::Icon::Information, 5},
      {"record number 1001", 1, "CONTACTMASTER\r\n" + rec + "1001,0,1,\"\",\"\",\"\",0\r\n", 1,
       "Reading  Contact File", "Contact  file {F} is invalid. Last valid line number was 1" + suffix,
       plat::Icon::Information, 1},
      {"type 17", 1, "CONTACTMASTER\r\n" + rec + "8,17,1,\"\",\"\",\"\",0\r\n", 1, "Reading  Contact File",
       "Contact  file {F} is invalid. Distribution type for Record number 8 must be between 0 and 16." + suffix,
       plat::Icon::Information, 8},
      // A file that ends inside a record says where.
      {"a file ending inside a record", 1, "CONTACTMASTER\r\n" + rec + "2,3,1,2", 1, "Reading  Contact File",
       "Contact  file {F} is invalid at line number 2 (the file ends at line 3, inside record 2)",
       plat::Icon::Information, 2},
      {"a negative record number", 1, "CONTACTMASTER\r\n" + rec + "-1,0,1,\"\",\"\",\"\",0\r\n", 1,
       "Reading  Contact File", "Contact  file {F} is invalid at line number 2", plat::Icon::Information, 1},
      // A documentation line count named where it breaks (the file's lines: keyword, records).
      {"a documentation count one too high", 1,
       "CONTACTMASTER\r\n4,0,1,\"\",\"\",\"\",2\r\n\"doc\"\r\n5,0,1,\"\",\"\",\"\",0\r\n", 1, "Reading  Contact File",
       "Contact  file {F} is invalid at line number 1 (line 4 holds a record line where documentation line 2 is due: "
       "the documentation line count 2 of record 4 (line 2) does not match the documentation lines that follow it)",
       plat::Icon::Information, 4},
      {"a documentation count one too low", 1,
       "CONTACTMASTER\r\n4,0,1,\"\",\"\",\"\",1\r\n\"doc\"\r\n\"more\"\r\n5,0,1,\"\",\"\",\"\",0\r\n", 1,
       "Reading  Contact File",
       "Contact  file {F} is invalid. Last valid line number was 4 (line 4 holds a documentation line where the next "
       "record is due: the documentation line count 1 of record 4 (line 2) does not match the documentation lines "
       "that follow it)" + suffix,
       plat::Icon::Information, 4},
      // A file that ends where a documentation line is due: it was cut, the count is not blamed.
      {"a file ending inside documentation lines", 1, "CONTACTMASTER\r\n4,0,1,\"\",\"\",\"\",2\r\n\"doc\"\r\n", 1,
       "Reading  Contact File",
       "Contact  file {F} is invalid at line number 1 (the file ends at line 4, where documentation line 2 of record 4 "
       "is due)",
       plat::Icon::Information, 4},
  };
  for (const Case& c : cases) {
    // A fresh manager for each case, because a failed read leaves the records it had already taken
    // in the library.
    Manager m;
    // The kind has to be set before the read, as it decides which keywords are accepted and what
    // the messages call the file.
    applyKind(m.s, c.kind);
    const std::string path = m.dir / "T.LIB";
    const LibraryReadResult r = m.read("T.LIB", c.bytes);
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.completed, c.status == 0) << c.name;
    EXPECT_EQ(m.s.lib.HighestRecord, c.highestRecord) << c.name;
    const auto msgs = m.ui.messages();
    if (c.text.empty()) {
      EXPECT_TRUE(msgs.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(msgs.size(), 1u) << c.name;
    EXPECT_EQ(msgs[0].title, c.title) << c.name;
    EXPECT_EQ(msgs[0].text, plat::replaceAll(c.text, "{F}", path)) << c.name;
    EXPECT_EQ(msgs[0].icon, c.icon) << c.name;
  }
}

TEST(LibraryFile, AFileThatCannotBeOpenedOrHoldsTooManyTablesGivesStatusOne) {
  Manager m;
  std::string missing = m.dir / "NONE.MCN";
  EXPECT_EQ(ReadLibraryFile(m.s, m.ui, missing, 0).status, 1);
  EXPECT_EQ(m.ui.lastMessage()->title, "File open error");
  EXPECT_EQ(m.ui.lastMessage()->text, "Can't open " + missing);
  EXPECT_EQ(m.ui.lastMessage()->icon, plat::Icon::Critical);

  // An append to a library whose 500 tables are in use.
  m.s.lib.CumulativeTableCount = 500;
  // With 3 as the highest number, the appended records 1 and 2 become 4 and 5. Record 4 needs no
  // table and is stored; record 5 is type 7 and would need table 501, so the read stops there.
  m.s.lib.HighestRecord = 3;
  const LibraryReadResult r = m.read("CUM.MCN", "CONTACTMASTER\r\n1,0,1,\"\",\"\",\"\",0\r\n2,7,1,1,0,5,\"\",\"\",\"\",0\r\n", 1);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(m.ui.lastMessage()->title, "Reading Existing Library File");
  EXPECT_EQ(m.ui.lastMessage()->text,
            "Sorry. The maximum number of cumulative distributions that can currently be included in a Library "
            "file is currently set at 500. The number of cumulative distribution functions in this file exceeds "
            "this limit. This file cannot be loaded. Please notify Halvern Software (via Quarlen Sciences) if "
            "this is a problem.");
  EXPECT_EQ(m.ui.lastMessage()->icon, plat::Icon::Critical);
  EXPECT_TRUE(m.s.lib.inUse(4));  // read before the fault: it stays
  // The refused table is not counted.
  EXPECT_EQ(m.s.lib.CumulativeTableCount, 500);
}

TEST(LibraryFile, AnAppendRenumbersRecordsReferencesAndTablesAfterTheOpenLibrary) {
  Manager m;
  ASSERT_EQ(m.read("EX.MCN", kExample).status, 0);
  auto& lib = m.s.lib;
  lib.FileName = "EX.MCN";
  // A highest number of 100 makes the shift easy to see: every appended record n becomes 100 + n,
  // so 1 becomes 101 and 9 becomes 109.
  lib.HighestRecord = 100;
  lib.Records[100].RecordType = 0;
  const LibraryReadResult r = m.read("ADD.MCN",
                                     "\"appended doc\"\r\n"
                                     "CONTACTSUBSET\r\n"
                                     "1,8,1,2,0,\"\",\"\",\"\",0\r\n"
                                     "2,14,.3,4,5,\"\",\"\",\"\",0\r\n"
                                     "3,10,1,2,\"\",\"\",\"\",0\r\n"
                                     "4,11,3,4,\"\",\"\",\"\",0\r\n"
                                     "5,15,1,2,\"\",\"\",\"\",0\r\n"
                                     "6,16,2,3,\"\",\"\",\"\",0\r\n"
                                     "7,13,\"c.scn\",4,\"\",\"\",\"\",0\r\n"
                                     "9,7,6,2,0,1,1,3,\"\",\"\",\"\",0\r\n",
                                     1);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.firstAppendedRecord, 101);
  EXPECT_EQ(lib.HighestRecord, 109);
  // Counts the records in the appended file, not the numbers they span: 8 is missing there, so 108
  // stays unused while the highest is 109.
  EXPECT_EQ(lib.RecordsRead, 8);
  using P = std::array<float, 4>;
  // Only parameters that refer to records are shifted. Type 8 with 1 and 2 gets 101 and 102. Type
  // 14 keeps its .3 and has 4 and 5 shifted to 104 and 105. Type 13 keeps the plain number 4, its
  // file name having gone to RecordFileName.
  EXPECT_EQ(lib.Records[101].RecordParam, (P{0, 101, 102, 0}));
  EXPECT_EQ(lib.Records[102].RecordParam, (P{0, .3f, 104, 105}));
  EXPECT_EQ(lib.Records[103].RecordParam, (P{0, 101, 102, 0}));
  EXPECT_EQ(lib.Records[104].RecordParam, (P{0, 103, 104, 0}));
  EXPECT_EQ(lib.Records[105].RecordParam, (P{0, 101, 102, 0}));
  EXPECT_EQ(lib.Records[106].RecordParam, (P{0, 102, 103, 0}));
  EXPECT_EQ(lib.Records[107].RecordParam, (P{0, 0, 4, 0}));
  EXPECT_EQ(lib.Records[107].RecordFileName, "c.scn");
  EXPECT_FALSE(lib.inUse(108));
  EXPECT_FLOAT_EQ(lib.Records[109].RecordParam[1], 2);  // after the open library's one table
  EXPECT_EQ(lib.CumulativeTableCount, 2);
  EXPECT_FLOAT_EQ(lib.Tables[2].CumulativePercent[2], 100);
  // The new documentation follows that of the open library, which also keeps its name and its
  // master type although the appended file is a subset.
  EXPECT_EQ(lib.FileDocumentation, "D\r\nappended doc\r\n");
  EXPECT_EQ(lib.FileName, "EX.MCN");
  EXPECT_EQ(lib.FileType, library::kMasterFile);
  EXPECT_TRUE(lib.inUse(1));
}

// A library keeps one record a number: a file giving a number twice is refused, naming
// the file's numbers and the lines they stand on, on open and on append alike.
TEST(LibraryFile, ARecordNumberGivenTwiceIsRefusedWithItsLines) {
  auto record = [](int n) { return std::to_string(n) + ",0,1,\"r\",\"\",\"\",0\r\n"; };
  struct Case {
    const char* name;
    std::string records;  // after the keyword on line 2
    int append;
    std::string given;
  };
  const Case cases[] = {
      {"open", record(2) + record(3) + record(2) + record(2), 0, "record 2 on lines 2, 4 and 5"},
      {"two numbers", record(4) + record(9) + record(4) + record(9), 0,
       "record 4 on lines 2 and 4; record 9 on lines 3 and 5"},
      {"seven times", [&] { std::string t; for (int i = 0; i < 7; ++i) t += record(1); return t; }(), 0,
       "record 1 on lines 2, 3, 4, 5, 6 and 2 more"},
      {"append: the file's own numbers", record(1) + record(1), 1, "record 1 on lines 2 and 3"},
  };
  for (const Case& c : cases) {
    Manager m;
    // A library is opened first in every case, so that the append case has something to add to.
    ASSERT_EQ(m.read("EX.MCN", kExample).status, 0);
    m.ui.clearCalls();
    const std::string text = "CONTACTMASTER\r\n" + c.records;
    const LibraryReadResult r = m.read("TWICE.MCN", text, c.append);
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_FALSE(r.completed) << c.name;
    ASSERT_EQ(m.ui.messages().size(), 1u) << c.name;
    EXPECT_EQ(m.ui.lastMessage()->title, "Reading  Contact File");
    const std::string verb = c.append ? "append" : "open";
    EXPECT_EQ(m.ui.lastMessage()->text,
              "Contact file " + (m.dir / "TWICE.MCN") + " is invalid: it gives " + c.given +
                  ". Each record number may stand only once. The file was not " + verb + "ed, so that no record is "
                  "dropped; mend it and " + verb + " it again.")
        << c.name;
    // The refusal must leave the file on disk as it was, for the user to mend.
    EXPECT_EQ(TempDir::read(m.dir / "TWICE.MCN"), text) << c.name;
  }
}

TEST(LibraryFile, AnObsoleteStartFileReadsAsAMaster) {
  Manager m;
  // In this older form the keyword is START, and a record ends with a single description, without
  // the other strings or a documentation count.
  ASSERT_EQ(m.read("OLD.CON", "\"old\"\r\nSTART\r\n1,3,1,2,3,\"tri\"\r\n2,7,4,\"cum\"\r\n3,6,\"a.cdf\",\"file\"\r\n")
                .status,
            0);
  const auto& lib = m.s.lib;
  EXPECT_EQ(lib.FileType, library::kMasterFile);
  EXPECT_EQ(lib.HighestRecord, 3);
  // The type 7 record brings no pairs with it here, so no table is taken up for it although its
  // type is kept.
  EXPECT_EQ(lib.CumulativeTableCount, 0);
  EXPECT_EQ(lib.Records[1].RecordDescription, "tri");
  EXPECT_FLOAT_EQ(lib.Records[1].RecordParam[3], 3);
  EXPECT_EQ(lib.Records[2].RecordType, 7);
  EXPECT_EQ(lib.Records[3].RecordFileName, "a.cdf");
}

TEST(LibraryFile, ABareNameIsTakenFromTheHomeFolderOrTheHostsWorkingFolder) {
  Manager m;
  m.dir.write("LIBS/A.MCN", kExample);
  // Given without a closing slash on purpose: the read adds it to HomeFolder itself and also
  // replaces the bare name with the full path.
  m.s.HomeFolder = m.dir / "LIBS";
  std::string name = "A.MCN";
  EXPECT_EQ(ReadLibraryFile(m.s, m.ui, name, 0).status, 0);
  EXPECT_EQ(m.s.HomeFolder, m.dir / "LIBS/");
  EXPECT_EQ(name, m.dir / "LIBS/A.MCN");

  struct Host : LibraryHost {
    std::string folder;
    // Returned by reference, so the reader can put the closing slash into the host's own string,
    // which is checked below.
    std::string& WorkingFolder() override { return folder; }
    void NotifyHostOfLibrary() override {}
  } host;
  host.folder = m.dir / "LIBS";
  // The state is given a pointer to the host, so the host is declared first and outlives it. The
  // tables and the kind are set up by hand here, as LaunchMain is not run for this state.
  ShelverState hosted(hostedProfile(), &host);
  InitLibraryTables(hosted);
  applyKind(hosted, library::kContact);
  // A home folder that does not exist proves that the hosted state looks in the host's working
  // folder instead.
  hosted.HomeFolder = "/nonexistent";
  // The file on disk is A.MCN. It must be found in spite of the lower-case name, and the completed
  // path keeps the name as it was typed.
  name = "a.mcn";
  EXPECT_EQ(ReadLibraryFile(hosted, m.ui, name, 0).status, 0);
  EXPECT_EQ(host.folder, m.dir / "LIBS/");
  EXPECT_EQ(name, m.dir / "LIBS/a.mcn");
}

TEST(LibraryFile, TheHostedBuildRefusesTypesAbove14) {
  Manager m;
  ShelverState hosted(hostedProfile());
  InitLibraryTables(hosted);
  applyKind(hosted, library::kContact);
  // Type 14 in record 1 is the highest this build takes, so the message must name record 2 with
  // type 15. The stand-alone manager goes up to 16.
  std::string path = m.dir.write("H.SCN", "CONTACTSUBSET\r\n1,14,.5,2,3,\"\",\"\",\"\",0\r\n2,15,1,2,\"\",\"\",\"\",0\r\n");
  EXPECT_EQ(ReadLibraryFile(hosted, m.ui, path, 0).status, 1);
  EXPECT_EQ(m.ui.lastMessage()->text,
            "Contact  file " + path +
                " is invalid. Distribution type for Record number 2 must be between 0 and 14.   Contact  library "
                "was not completely loaded.");
}

TEST(LibraryFile, TheGeneratedLibrariesReadBack) {
  TempDir dir{"shelver"};
  sampledata::Options o;
  o.participants = 5;
  sampledata::Summary sum;
  std::string error;
  ASSERT_TRUE(sampledata::generate(o, dir.path(), &error, &sum)) << error;
  struct Case {
    std::string path;
    int kind;
    int fileType;
    int highestType;
  };
  // The contact master reaches type 16, which only the stand-alone profile reads; both subsets
  // stop at 14, the limit of the hosted one. The scenario folder already ends in a slash, the main
  // folder does not.
  const Case cases[] = {
      {sum.folder + "/" + sum.contactMaster, library::kContact, library::kMasterFile, 16},
      {sum.folder + "/" + sum.residueMaster, library::kResidue, library::kMasterFile, 14},
      {sum.scenarioFolder + sum.contactSubset, library::kContact, library::kSubsetFile, 14},
      {sum.scenarioFolder + sum.residueSubset, library::kResidue, library::kSubsetFile, 14},
  };
  for (const Case& c : cases) {
    // The subsets are for the scenario editor: its build reads them too.
    ShelverState s(c.fileType == library::kSubsetFile ? hostedProfile() : standAloneProfile());
    InitLibraryTables(s);
    applyKind(s, c.kind);
    plat::ScriptedUi ui;
    std::string path = c.path;
    ASSERT_EQ(ReadLibraryFile(s, ui, path, 0).status, 0) << path;
    EXPECT_EQ(s.lib.FileType, c.fileType) << path;
    EXPECT_EQ(s.lib.CumulativeTableCount, c.fileType == library::kMasterFile ? 2 : 1) << path;
    // Starts below every valid type, so a library read without records would fail the comparison.
    int highest = -1;
    for (int i = 1; i <= s.lib.HighestRecord; ++i) highest = std::max(highest, s.lib.Records[i].RecordType);
    EXPECT_EQ(highest, c.highestType) << path;
    // Every reference points at a record of the same file, and every distribution file of
    // a master lies beside it and is read as a distribution file.
    for (int i = 1; i <= s.lib.HighestRecord; ++i) {
      const auto& rec = s.lib.Records[i];
      if (rec.RecordType == 6 && c.fileType == library::kMasterFile) {
        rdf::Progress progress;
        const rdf::RdfReadResult read = rdf::ReadRDFFiles({rec.RecordFileName}, sum.folder + "/", {}, ui, progress);
        EXPECT_EQ(read.status, 0) << rec.RecordFileName;
        EXPECT_GT(read.values.size(), 5u) << rec.RecordFileName;
      }
      for (int k = 1; k <= 3; ++k) {
        // isReference tells by type which of the three parameters are record numbers. A parameter
        // of 0 names no record and is skipped.
        if (rec.inUse() && library::isReference(rec.RecordType, k) && rec.RecordParam[k] != 0) {
          EXPECT_TRUE(s.lib.inUse(static_cast<int>(rec.RecordParam[k]))) << path << " record " << i;
        }
      }
    }
    // A master's records that name files, entered again as they stand, find their files:
    // the names are bare and the manager looks them up in its home folder, beside the master.
    if (c.fileType != library::kMasterFile) continue;
    s.HomeFolder = sum.folder;
    for (int i = 1; i <= s.lib.HighestRecord; ++i) {
      // A copy, not a reference, because EnterLibraryRecord stores into this same record while the
      // values are still needed.
      const library::LibraryRecord rec = s.lib.Records[i];
      if (rec.RecordType != 6 && rec.RecordType != 13) continue;
      EntryPanel panel;
      panel.cmbDistType = s.DistributionTypeNames[rec.RecordType];
      panel.txtParam1 = rec.RecordFileName;
      // For type 13 the first field holds the file name and the second a number, which has to be
      // turned back into the text a user would type.
      if (rec.RecordType == 13) panel.txtParam2 = plat::plainForm(rec.RecordParam[2]);
      panel.txtDocSF = rec.RecordDescription;
      ui.clearCalls();
      EXPECT_EQ(EnterLibraryRecord(s, ui, panel, i).stored, 1) << path << " record " << i;
      // The text after the check is built only when the check fails, that is when there is a
      // message, so front() is not called on an empty list.
      EXPECT_TRUE(ui.messages().empty()) << path << " record " << i << ": " << ui.messages().front().text;
    }
  }
}

}  // namespace
