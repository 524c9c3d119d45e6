// Reading the RDF files of a run: the value file, the statistics, the cumulative
// chemical index and row check, the refusals and Cancel.
#include <gtest/gtest.h>

#include <cstring>

#include "peakrun40/core/acute_rdf.h"
#include "peakrun40/tests/window_test_support.h"
#include "testing/file_size_limit.h"

namespace {

using acutewin::Folder;
using peakrun40::AcuteRunState;
using plat::ScriptedUi;

// Stands in for the progress window and records what the reading does with it, so tests can check
// captions, texts and the number of end() calls.
class RecordingProgress : public peakrun40::AcuteRdfProgress {
 public:
  void show(const std::string& caption) override { shown.push_back(caption); }
  void setText(const std::string& text) override { texts.push_back(text); }
  // Gives the same answer at each call, so with cancel set the first poll already stops the
  // reading.
  bool cancelRequested() override { return cancel; }
  void clearCancel() override { cleared = true; }
  void end() override { ++ended; }
  std::vector<std::string> shown, texts;
  bool cancel = false, cleared = false;
  int ended = 0;
};

// Gives each test its own folder, run state and recorders. A test lists its files with entry(),
// runs setUp() and then looks at s.Rdf, the messages and the value file.
class AcuteRdfReading : public ::testing::Test {
 protected:
  void SetUp() override {
    s.ProgramFolder = d.path();
    s.WorkingFolder = d.path() + "/";
    s.g_ResFl = "C:\\RES\\EXAMPLE.R10";
    s.Res.List.reset();
    s.Res.AllResiduesFromRdfs = 1;
  }
  // Lists a type 6 entry under this index and writes its file. An empty body leaves the file
  // unwritten, which is how a test gets a missing file. HighestIndex only grows, so entries can be
  // added in any order and with gaps.
  void entry(int index, const std::string& name, const std::string& body) {
    s.Res.List.RdlType[index] = 6;
    s.Res.List.RdlRdfFile[index] = name;
    if (index > s.Res.List.HighestIndex) s.Res.List.HighestIndex = static_cast<int16_t>(index);
    ++s.Res.List.RdlCount;
    if (!body.empty()) d.write(name, body);
  }
  // Runs the code under test; SetUp(), with a capital, only prepares the state. The result is 0
  // for success, 1 for a refusal and 2 for Cancel.
  int setUp(const std::string& valueFile = "") { return peakrun40::SetUpRdfs(s, valueFile, ui, progress); }
  // The value file is bare 4-byte floats with no heading, so its size divided by 4 is the number
  // of records. The bytes are copied with memcpy because a string's buffer need not be aligned for
  // floats.
  std::vector<float> values(const std::string& name = "rdfacute.tmp") {
    const std::string bytes = d.read(name);
    std::vector<float> v(bytes.size() / 4);
    std::memcpy(v.data(), bytes.data(), v.size() * 4);
    return v;
  }

  Folder d;
  AcuteRunState s;
  ScriptedUi ui;
  RecordingProgress progress;
};

TEST_F(AcuteRdfReading, StoresValuesWithFrequenciesExpandedAndItsStatistics) {
  entry(1, "first.rdf", acutewin::crlf({"' residues of apples", "TOTALLOD = 4 LODRES = .01", "TOTALZ=10", "", "0.5",
                                        "3, 1.5", "0.7 ' a comment", "2 , 0.2", "0.9"}));
  entry(3, "second.rdf", acutewin::crlf({"'", "'", "'", "'", "1", "2", "3", "4", "5", "6", "7"}));
  ASSERT_EQ(setUp(), 0);
  EXPECT_TRUE(ui.messages().empty());
  const auto& r = s.Rdf;
  // Lines with one number count as values without a frequency (0.5, 0.7, 0.9), lines with two as
  // pairs (3, 1.5 and 2, 0.2). The value count expands the pairs: 3 + 3 + 2 = 8.
  EXPECT_EQ(r.RdfNoFreqCount[1], 3);
  EXPECT_EQ(r.RdfPairCount[1], 2);
  EXPECT_EQ(r.RdfValueCount[1], 8);
  EXPECT_EQ(r.RdfLodCount[1], 4);
  EXPECT_FLOAT_EQ(r.RdfLodResidue[1], 0.01f);
  // 8 values and 4 LOD residues make 12; the 10 zeros of TOTALZ bring the total to 22. Neither the
  // LOD residues nor the zeros are written to the value file.
  EXPECT_EQ(r.RdfValueLodCount[1], 12);
  EXPECT_EQ(r.RdfTotalCount[1], 22);
  EXPECT_EQ(r.RdfStartRecord[1], 1);
  EXPECT_FLOAT_EQ(r.RdfFirstValue[1], 0.5f);
  // Record numbers start at 1 and run on through all files: the first file fills records 1 to 8,
  // so this one starts at 9.
  EXPECT_EQ(r.RdfStartRecord[3], 9);
  EXPECT_EQ(r.RdfValueCount[3], 7);
  EXPECT_EQ(r.RdfFirstValueRecord[3], 9);
  EXPECT_EQ(r.RdfValueCount[2], 0);  // index 2 takes no part
  EXPECT_EQ(values(), (std::vector<float>{0.5f, 1.5f, 1.5f, 1.5f, 0.7f, 0.2f, 0.2f, 0.9f, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(s.CumulativeRdfs, 0);
  ASSERT_EQ(progress.shown.size(), 1u);
  EXPECT_EQ(progress.shown[0], "Acute Analysis Progress Report");
  EXPECT_TRUE(progress.cleared);
  EXPECT_EQ(progress.ended, 1);
  EXPECT_EQ(progress.texts.at(0), "Reading " + d / "first.rdf" + "\r\nFirst pass");
}

TEST_F(AcuteRdfReading, BatchEntryWritesItsOwnValueFile) {
  s.BatchMode = 1;
  entry(1, "a.rdf", acutewin::crlf({"'", "'", "'", "'", "1", "2", "3", "4", "5"}));
  entry(2, "b.rdf", acutewin::crlf({"'", "'", "'", "'", "1", "2", "3", "4", "5", "6", "7"}));
  // The name passed in replaces rdfacute.tmp. The 5 values of the first file put the second file's
  // start at record 6, and 12 values of 4 bytes make 48 bytes.
  ASSERT_EQ(setUp("rdfl2.TMP"), 0);
  EXPECT_EQ(s.Rdf.RdfStartRecord[2], 6);
  EXPECT_EQ(d.read("rdfl2.TMP").size(), 48u);
  EXPECT_FALSE(d.exists("rdfacute.tmp"));
}

// A value file that cannot be written whole (a disk that fills up) stops the run with a
// message naming the file and why; nothing of it is left beside the folder's files.
TEST_F(AcuteRdfReading, AValueFileThatEndsShortSaysWhy) {
  std::string body = acutewin::crlf({"'", "'", "'", "'"});
  // 3000 values need 12000 bytes, well past the limit of 4096 set below. The RDF file is itself
  // longer than that limit, so it has to be written before the limit is in force.
  for (int i = 1; i <= 3000; ++i) body += std::to_string(i) + "\r\n";
  entry(1, "long.rdf", body);
  int status = 0;
  {
    // The limit lasts only to the end of this block, so the second run below can write its file
    // whole.
    plat::testing::FileSizeLimit full(4096);
    status = setUp();
  }
  EXPECT_EQ(status, 1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Can't write the RDF value file " + d / "rdfacute.tmp" +
                                       ". Can't continue.\r\nThe file is larger than the system lets a file grow.");
  // Looks for any name that contains rdfacute, so a partly written file under a longer name would
  // be found too.
  EXPECT_EQ(plat::testing::namesHolding(d.path(), "rdfacute"), std::vector<std::string>{});

  ui.clearCalls();
  // The same state is run again: a failed write must leave nothing in it that hinders the next
  // run.
  ASSERT_EQ(setUp(), 0);
  EXPECT_EQ(values().size(), 3000u);
}

// The ending shared by the three refusals of negative values; what comes before it names the file,
// the value and the line.
const std::string kNegativeTail =
    ", where only residues of 0 or more can stand. Correct the RDF file and run the analysis again. Can't continue.";

// Each case must give status 1 and exactly one message, compared in full with its title. A file
// with two faults would depend on the order of the checks, so a new case should hold a single one.
TEST_F(AcuteRdfReading, RefusalsShowOneMessageAndStopTheRead) {
  struct Case {
    const char* name;
    std::string body;  // "" = file missing
    std::string text;
    const char* title;
  };
  const std::string p = d / "x.rdf";
  const Case cases[] = {
      {"missing files", "",
       "Error: Can't find the following RDF file(s) listed in file C:\\RES\\EXAMPLE.R10: x.rdf  y.rdf  . Can't continue.",
       "DREV-VEZE Acute Module"},
      {"zero frequency", acutewin::crlf({"'", "'", "'", "'", "1", "0, 2"}),
       "Error in RDF file " + p + " at line  6: At least one residue frequency value set to 0.", "Can't continue"},
      {"negative frequency", acutewin::crlf({"'", "'", "'", "'", "-2, 2", "1"}),
       "Error in RDF file " + p + " at line  5: At least one residue frequency value is negative.", "Can't continue"},
      {"TOTALNZ differs", acutewin::crlf({"TOTALNZ = 10", "'", "'", "'", "1", "2", "3", "4", "5", "6", "7", "8", "9"}),
       "Error in RDF file " + p + ": the number of residues without frequencies (9) does not equal declared value "
                                  "(TOTALNZ = 10)",
       "Can't continue"},
      {"values in the first lines", acutewin::crlf({"'", "1, 2", "'", "'", "3"}),
       "It appears that there are residue values located in the first four lines of RDF file " + p +
           ". The first four lines are reserved for comments and keywords. You should review this rdf file and remove "
           "anything that looks like residue values from the first four lines (e.g., a single numeric value or two "
           "numeric values separated by a comma).",
       "Compute RDF distribution"},
      {"LOD without LODRES", acutewin::crlf({"TOTALLOD 3", "'", "'", "'", "1"}),
       "Error in RDF file " + p + ": LODRES set to 0.", "Can't continue."},
      {"TOTALFREQ in a cumulative file", acutewin::crlf({"NCHEMICALS 2", "TOTALFREQ = 1", "'", "'", "1, .5, .5"}),
       "In RDF file " + p + ", you can't use keyword TOTALFREQ with cumulative rdf files.", "RDF file error"},
      {"a residue beyond single precision", acutewin::crlf({"'", "'", "'", "'", "1", "1E39"}),
       "Error in file " + p +
           " at line 6: the value 1E39 lies outside the range of values the file can hold (-3.402823E+38 to "
           "3.402823E+38). Can't continue.",
       "RDF file error"},
      {"chemical 41", acutewin::crlf({"NCHEMICALS 2", "CHEMICAL(41) = X", "'", "'", "1, .5, .5"}),
       "In RDF file " + p + " .  Chemical number must be in range 1-40.", "RDF file error"},
      // Residues are never negative: refused where the RDF file holds the value, not
      // later by the engine naming its value file.
      {"a negative residue", acutewin::crlf({"'", "'", "'", "'", "1", "3, -0.5"}),
       "File " + p + " holds the negative value -.5 at line 6" + kNegativeTail, "RDF file error"},
      {"a negative LODRES", acutewin::crlf({"TOTALLOD 3", "LODRES -.2", "'", "'", "1"}),
       "File " + p + " holds the negative LODRES value -.2 at line 2" + kNegativeTail, "RDF file error"},
      {"a negative chemical residue of a cumulative row", acutewin::crlf({"NCHEMICALS 2", "'", "'", "'", "1, 1.5, -.5"}),
       "File " + p + " holds the negative value -.5 at line 5 (row 1)" + kNegativeTail, "RDF file error"},
      // The passes would take the later count of LOD values.
      {"TOTALLOD given twice", acutewin::crlf({"TOTALLOD 3 LODRES .1", "'", "TOTALLOD = 5", "'", "1"}),
       "File " + p + " gives TOTALLOD twice, on line 1 (3) and on line 3 (5). A distribution file gives each keyword "
       "once. Correct the file and run the analysis again. Can't continue.",
       "RDF file error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture object, so the state is prepared again by hand before each.
    SetUp();
    ui.clearCalls();
    s.Res.List.RdlCount = 0;
    s.Res.List.HighestIndex = 0;
    // entry() writes nothing for an empty body, so a file left by an earlier case would be read in
    // place of the missing one.
    d.remove("x.rdf");
    entry(1, "x.rdf", c.body);
    // A second missing file shows that the names are collected into one message, not reported one
    // at a time.
    if (c.body.empty()) entry(2, "y.rdf", "");
    EXPECT_EQ(setUp(), 1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, c.text);
    EXPECT_EQ(ui.messages()[0].title, c.title);
  }
}

TEST_F(AcuteRdfReading, FilesThatTogetherPassTheRecordNumbersAreRefusedBeforeWriting) {
  // Each file fits on its own; the second takes the value file past 32-bit record numbers.
  entry(1, "big.rdf", acutewin::crlf({"'", "'", "'", "'", "2147483647, 0.5"}));
  // 2147483647 is the largest signed 32-bit number, so this single value makes the total one too
  // many. The message therefore names this file and not the big one.
  entry(2, "one.rdf", acutewin::crlf({"'", "'", "'", "'", "0.7"}));
  EXPECT_EQ(setUp(), 1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text,
            "The RDF files listed in residue file C:\\RES\\EXAMPLE.R10 hold more residue values, with the frequencies "
            "counted, than can be read (at most 2147483647); the limit is passed in RDF file " +
                d / "one.rdf" + ". Can't continue.");
  EXPECT_EQ(ui.messages()[0].title, "RDF file error");
  // The limit has to be checked on the counts alone: writing first would put over two thousand
  // million records on the disk before the refusal.
  EXPECT_EQ(d.read("rdfacute.tmp"), "");
  EXPECT_EQ(progress.ended, 1);
}

// Cancel has a status of its own, so a caller can tell it from a refusal, which gives 1 and a
// message. The progress display is ended all the same.
TEST_F(AcuteRdfReading, CancelGivesStatusTwoWithoutAMessage) {
  entry(1, "a.rdf", acutewin::crlf({"'", "'", "'", "'", "1", "2"}));
  progress.cancel = true;
  EXPECT_EQ(setUp(), 2);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(progress.ended, 1);
}

TEST_F(AcuteRdfReading, CumulativeChemicalIndexAndRowSums) {
  entry(1, "one.rdf",
        acutewin::crlf({"NCHEMICALS = 2", "CHEMICAL(1) = \"A\"", "CHEMICAL(2) = B", "'", "1.0, 0.6, 0.4", "2, 1.5, .5"}));
  // The parts add up to 10000.9 against 10000. The difference of 0.9 is within 0.01 per cent of
  // the total, which is 1, so the row is accepted.
  entry(2, "two.rdf",
        acutewin::crlf({"NCHEMICALS 2", "CHEMICAL(1) = b", "CHEMICAL(2) = C", "'", "10000, 5000, 5000.9", "3, 1, 2"}));
  ASSERT_EQ(setUp(), 0) << (ui.messages().empty() ? "" : ui.messages()[0].text);
  const auto& r = s.Rdf;
  EXPECT_EQ(s.CumulativeRdfs, 1);
  // Names are matched without regard to case and without their quotes: A and B come from the first
  // file, "b" is found again as B, and C is new, which gives 3.
  ASSERT_EQ(r.CumulativeChemicalCount, 3);
  EXPECT_EQ(r.CumulativeChemicalNames[1], "A");
  EXPECT_EQ(r.CumulativeChemicalNames[3], "C");
  // The first subscript is the file's list index, the second the chemical's number in the common
  // index. B is number 2 there but the first chemical of the second file, so its position is 1.
  EXPECT_EQ(r.RdfChemicalPosition[2][2], 1);
  EXPECT_EQ(r.RdfChemicalPosition[2][3], 2);
  EXPECT_EQ(r.RdfHasChemical[2][1], 0);
  EXPECT_EQ(r.RdfHasChemical[2][2], 1);
  // Only the first column, the total of each row, goes into the value file.
  EXPECT_EQ(values(), (std::vector<float>{1, 2, 10000, 3}));

  // A sum off by more than 0.01 per cent is refused in the third pass.
  d.write("one.rdf", acutewin::crlf({"NCHEMICALS = 2", "'", "'", "'", "1.0, 0.6, 0.5"}));
  ui.clearCalls();
  EXPECT_EQ(setUp(), 1);
  EXPECT_EQ(ui.messages().at(0).text, "In rdf file " + d / "one.rdf" +
                                          " in row  1 the total residue value in column 1 does not equal the sum of "
                                          "the  2 residue values that follow in that row.");
  d.write("one.rdf", acutewin::crlf({"NCHEMICALS = 2", "'", "'", "'", "10000, 5000, 5001.1"}));
  // 5000 and 5001.1 make 10001.1, off by 1.1 where 1 is allowed: just past the limit that the
  // accepted row above stays under.
  ui.clearCalls();
  EXPECT_EQ(setUp(), 1);
  // A chemical's residue beyond single precision is no residue value.
  d.write("one.rdf", acutewin::crlf({"NCHEMICALS = 2", "'", "'", "'", "1.0, 1E39, -1E39"}));
  ui.clearCalls();
  EXPECT_EQ(setUp(), 1);
  // The row also holds a negative value, and its parts add up to 0 and not to 1. The range message
  // must come first, since the other checks mean little for a number that cannot be held.
  EXPECT_EQ(ui.messages().at(0).text, "Error in file " + d / "one.rdf" +
                                          " at line 5 (row 1): the value 1E39 lies outside the range of values the "
                                          "file can hold (-3.402823E+38 to 3.402823E+38). Can't continue.");
  // Lines ended by CR alone, a comment line among the rows: the rows are found all the same.
  d.write("one.rdf", "NCHEMICALS = 2\r'\r'\r'\r1.0, 0.6, 0.4\r' a comment\r2, 1.5, .5 ' and another\r");
  ui.clearCalls();
  EXPECT_EQ(setUp(), 0) << (ui.messages().empty() ? "" : ui.messages()[0].text);

  // Not every entry cumulative: no index, no third pass.
  s.Res.List.RdlType[4] = 5;
  // The index is raised by hand because entry() is not used here: this entry is of type 5 and has
  // no file.
  s.Res.List.HighestIndex = 4;
  ui.clearCalls();
  EXPECT_EQ(setUp(), 0);
  // The earlier runs set this to 1 in the same state, so the reading must clear it and not merely
  // leave it alone.
  EXPECT_EQ(s.CumulativeRdfs, 0);
}

}  // namespace
