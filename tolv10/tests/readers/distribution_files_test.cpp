// Loading the distribution files of a run: the statistics of one file, the value files of
// the four sets, the summary RDFSum.tmp, the linkage check, cancel, and when a loaded
// store still holds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "testing/golden.h"
#include "testing/temp_dir.h"
#include "tolv10/core/readers/distribution_files.h"

namespace {

using tolv10::DistributionFileStats;

// The folder of the expected summary texts, run.txt and short_lists.txt.
const std::string kGolden = std::string(TOLV10_TEST_DATA) + "/rdfsum";

// A progress display whose clock moves on two seconds at every look and which reports a
// cancel from the given look at the cancel flag on.
class FakeProgress : public tolv10::DistributionProgress {
 public:
  // With cancelAt 0 the display never reports a cancel.
  explicit FakeProgress(int cancelAt = 0) : cancelAt_(cancelAt) {}
  void setText(const std::string& text) override { texts.push_back(text); }
  // The && stops at its first half when cancelAt_ is 0, so looks counts only in a display that is
  // to cancel. From look number cancelAt_ on, every further look reports the cancel too.
  bool cancelRequested() override { return cancelAt_ > 0 && ++looks >= cancelAt_; }
  void clearCancel() override { ++clears; }
  // The first call gives 2, the next 4. Code that waits for time to pass between two displays sees
  // it pass without the test waiting.
  double now() override { return clock += 2; }
  std::vector<std::string> texts;
  int looks = 0, clears = 0;
  double clock = 0;

 private:
  int cancelAt_;
};

// Reads the bytes as consecutive floats of four bytes in the machine's own byte order. Bytes left
// over after the last whole record are dropped by the division. The copy avoids reading floats
// through a char pointer, and the check keeps memcpy away from the data() of an empty vector,
// which may be null.
std::vector<float> Records(const std::string& bytes) {
  std::vector<float> v(bytes.size() / 4);
  if (!v.empty()) std::memcpy(v.data(), bytes.data(), v.size() * 4);
  return v;
}

// Holds the folder, the message list and the display that the tests of single files and of whole
// runs share.
struct DistributionFixture : ::testing::Test {
  plat::testing::TempFolder dir{"tolv10"};
  plat::ScriptedUi ui;
  FakeProgress progress;
  // Ends in a slash because file names are appended to it directly.
  std::string working() const { return dir.path() + "/"; }

  // Reads one file as a one-entry RDF list.
  int readOne(const std::string& text, DistributionFileStats& s, std::vector<float>* values = nullptr) {
    dir.write("one.rdf", text);
    // Four bytes a record, the size Records() takes for each float.
    plat::RecordWriter records(4);
    plat::PrintWriter summary;
    std::vector<DistributionFileStats> stats;
    // The list counts from 1, so the file is entry 1 behind an empty entry 0, and its statistics
    // are read at stats[1].
    const int status = tolv10::ReadDistributionFiles(tolv10::kRdfSet, {"", "one.rdf"}, stats, "res.R10", working(),
                                                     {records, summary}, progress, ui);
    // A refused file may leave no entry 1. In that case s keeps what the caller had in it.
    if (stats.size() > 1) s = stats[1];
    if (values) *values = Records(records.bytes());
    return status;
  }
};

// One file's text with either its expected statistics or its expected refusal. An empty message
// selects the first, and counts then needs all six numbers; with a message, counts stays empty.
struct StatsCase {
  const char* name;
  std::string text;
  // Expected: ZeroCount, NoFreqCount, LodCount, StoredCount, StoredLodCount, TotalCount.
  std::vector<int> counts;
  float lod = 0;
  std::string message = {};  // "" when read; "@" stands for the file's path
  // The title of every refusal in the list but two, which give their own.
  std::string title = "Error reading RDF/EDF/CDF files";
};

TEST_F(DistributionFixture, StatisticsAndRefusalsOfOneFile) {
  const std::string ten = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n";
  // A line "n, value" is a pair and counts n times. In the case of pairs, "3, .5" gives 3, "2%"
  // gives 1 and "2  , .5" gives 2, together 6 stored values of which one has no frequency. Without
  // a header, "1" to "4" are taken as titles and only 5 and 6 are values. A file with fewer than
  // five usable lines fails at its first value.
  const std::vector<StatsCase> cases = {
      {"zeros and LODs", "'header\r\nTOTALZ = 4\r\nTOTALLOD = 2\r\nLODRES = .1\r\n" + ten, {4, 10, 2, 10, 12, 16}, 0.1f},
      {"TOTALLOD and LODRES on one line", "TOTALLOD = 1 LODRES = .25\r\n'\r\n'\r\n'\r\n5\r\n", {0, 1, 1, 1, 2, 2}, 0.25f},
      {"TOTALLOD without LODRES", "TOTALLOD = 3\r\n'\r\n'\r\n'\r\n5\r\n", {},
       0, "Error in RDF file @: LODRES set to 0. Can't continue."},
      {"TOTALNZ without = and a comment", "TOTALNZ 3 ' three values\r\n'\r\n'\r\n'\r\n1\r\n2\r\n3\r\n",
       {0, 3, 0, 3, 3, 3}},
      {"a pair, a trailing % and a value before a comma", "'\r\n'\r\n'\r\n'\r\n3, .5\r\n2%\r\n2  , .5\r\n",
       {0, 1, 0, 6, 6, 6}},
      {"no header: four title lines", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n", {0, 2, 0, 2, 2, 2}},
      {"two numbers with a blank", "'\r\n'\r\n'\r\n'\r\n1 2\r\n", {},
       0, "In RDF file @ there are comments or some other characters which are not set off with a (') or (DOC)."},
      {"a code of 128 in line 3", "'\r\n'\r\nTitle \x80\r\n'\r\n1\r\n", {}, 0,
       "File @ appears to have word-processing codes in it (codes that can not be entered from the standard "
       "keyboard).  This file cannot be used. RDF/CDF/EDF files must be saved as a text (flat ASCII) file using only "
       "standard keyboard characters.",
       "Reading RDF/CDF/EDF files."},
      {"NCHEMICALS", "NCHEMICALS = 2\r\n'\r\n'\r\n'\r\n1\r\n", {}, 0,
       "Tolvane cannot read RDF files containing the keyword 'NCHEMICALS'."},
      {"TOTALNZ mismatch", "TOTALNZ = 5\r\n'\r\n'\r\n'\r\n1\r\n2\r\n", {}, 0,
       "Error in RDF file @: the number of residues without frequencies (2) does not equal declared value "
       "(TOTALNZ = 5)",
       "Can't continue"},
      {"TOTALFREQ mismatch", "TOTALFREQ = 3\r\n'\r\n'\r\n'\r\n2, 1\r\n", {}, 0,
       "Error in @: the number of frequency-residue pairs (1) does not equal declared value (TOTALFREQ = 3). Can't "
       "continue."},
      {"frequency 0", "'\r\n'\r\n'\r\n'\r\n0, 1\r\n", {}, 0,
       "Error in file @ at line  5. At least one residue frequency value set to 0. Can't continue."},
      {"negative frequency", "'\r\n'\r\n'\r\n'\r\n1\r\n-2, 1\r\n", {}, 0,
       "Error in file @ at line  6. At least one residue frequency value is negative. Can't continue."},
      {"header lines only", "'\r\nTOTALZ = 2\r\n\r\n'\r\n\r\n' last\r\n", {}, 0,
       "Problem reading first residue value in file @. Can't continue until this is fixed."},
      {"an empty file", "", {}, 0, "Problem reading first residue value in file @. Can't continue until this is fixed."},
      {"text for a value", "'\r\n'\r\n'\r\n'\r\nabc\r\n", {}, 0,
       "Error in file @ at line  5. Non-numeric character where a frequency-residue pair is expected. Can't "
       "continue."},
      // Residues and contact amounts are never below 0: the file is refused where the value
      // stands, before anything is stored.
      {"a negative value", "'\r\n'\r\n'\r\n'\r\n1\r\n-.5 ' a comment\r\n2\r\n", {}, 0,
       "File @ holds the negative value -.5 at line 6, where only residues and contact values of 0 or more can "
       "stand. Correct the file and run the analysis again. Can't continue."},
      {"a negative residue of a pair", "'\r\n'\r\n'\r\n'\r\n3, -2%\r\n", {}, 0,
       "File @ holds the negative value -2 at line 5, where only residues and contact values of 0 or more can "
       "stand. Correct the file and run the analysis again. Can't continue."},
      {"a negative LODRES", "TOTALLOD = 2\r\nLODRES = -.1\r\n'\r\n'\r\n5\r\n", {}, 0,
       "File @ holds the negative LODRES value -.1 at line 2, where only residues and contact values of 0 or more "
       "can stand. Correct the file and run the analysis again. Can't continue."},
      {"a zero with a sign", "'\r\n'\r\n'\r\n'\r\n-0\r\n1\r\n", {0, 2, 0, 2, 2, 2}},
  };
  for (const StatsCase& c : cases) {
    SCOPED_TRACE(c.name);
    ui = plat::ScriptedUi{};
    DistributionFileStats s;
    std::vector<float> values;
    const int status = readOne(c.text, s, &values);
    if (c.message.empty()) {
      ASSERT_EQ(status, 0) << ui.lastMessage()->text;
      // The order must be that of StatsCase::counts, since the two lists are compared place by
      // place.
      EXPECT_EQ((std::vector<int>{s.ZeroCount, s.NoFreqCount, s.LodCount, s.StoredCount, s.StoredLodCount,
                                  s.TotalCount}),
                c.counts);
      EXPECT_FLOAT_EQ(s.LodResidue, c.lod);
      // The only file of the list, so its values start at the first record.
      EXPECT_EQ(s.FirstRecord, 1);
      // The number of records written is StoredCount. Declared zeros and LODs enter the statistics
      // but are not written as values.
      EXPECT_EQ(values.size(), static_cast<std::size_t>(c.counts[3]));
      continue;
    }
    EXPECT_EQ(status, 1);
    // One message only: reading must stop at the first error of the file.
    ASSERT_EQ(ui.messages().size(), 1u);
    std::string expected = c.message;
    // No message here names the path more than once and the one about NCHEMICALS does not name it,
    // so one replacement at most is enough.
    if (const auto at = expected.find('@'); at != std::string::npos) expected.replace(at, 1, working() + "one.rdf");
    EXPECT_EQ(ui.lastMessage()->text, expected);
    EXPECT_EQ(ui.lastMessage()->title, c.title);
  }
}

// The pair "3, .5" writes 0.5 three times, and the single value writes one record. The % sign is
// dropped without dividing: 1.25% is stored as 1.25.
TEST_F(DistributionFixture, PairsWriteTheirResidueAsOftenAsTheirFrequency) {
  DistributionFileStats s;
  std::vector<float> values;
  ASSERT_EQ(readOne("'\r\n'\r\n'\r\n'\r\n3, .5\r\n1.25%\r\n", s, &values), 0);
  EXPECT_EQ(values, (std::vector<float>{0.5f, 0.5f, 0.5f, 1.25f}));
}

// A run of two route rows, each with EDF and CDF files, an RDF list with a gap, and three
// type-6 constants of which two name the same file.
struct RunFixture : DistributionFixture {
  tolv10::DistributionRequest request;
  tolv10::LibraryTables libraries;
  tolv10::RdlTables rdl;
  tolv10::DistributionStore store;

  RunFixture() {
    const auto values = [](std::initializer_list<const char*> v) {
      std::string t = "' values\r\n'\r\n'\r\n'\r\n";
      for (const char* x : v) t += std::string(x) + "\r\n";
      return t;
    };
    dir.write("a.rdf", values({"1", "2"}));
    // One listed value and two declared zeros: 1 record written, a total of 3.
    dir.write("b.rdf", "' values\r\nTOTALZ = 2\r\n'\r\n'\r\n3\r\n");
    dir.write("e1.edf", values({"10", "11", "12"}));
    dir.write("e2.edf", values({"20"}));
    dir.write("c1.cdf", values({"2, 30"}));
    dir.write("k.rdf", values({"40", "41"}));
    // The names differ only in case. The test needs a file system that keeps them apart, or this
    // write would replace the text of k.rdf.
    dir.write("K.rdf", values({"50"}));
    request.includeDietary = "Y";
    request.residueFileName = dir.path() + "/res.R10";
    request.workingFolder = working();
    request.programFolder = dir.path();
    // Row 0 is a filler, as rows count from 1. The second field is the linkage code, followed by
    // the numbers of self and prof application scenarios. Row 2 is linked and has the same two
    // numbers as row 1, so the linkage check passes.
    request.rows = {{}, {"/agx/one.agx", "", 2, 1}, {"/agx/two.agx", "1", 2, 1}};
    rdl.recreate();
    // Entries 2 and 3 stay empty: the list reaches to 4 but names only two files.
    rdl.RdlHighIndex = 4;
    rdl.RdlRdfName[1] = "a.rdf";
    rdl.RdlRdfName[4] = "b.rdf";
    // Comes before the rows are filled, since rows[1] and rows[2] must exist by then.
    libraries.prepareRows(2);
    libraries.rows[1].g_NEDFiles = 2;
    libraries.rows[1].g_EdfName = {"", "e1.edf", "e2.edf"};
    libraries.rows[2].g_NEDFiles = 1;
    // Row 2 names e2.edf as well, which row 1 already has as its second file.
    libraries.rows[2].g_EdfName = {"", "e2.edf"};
    libraries.rows[2].g_NCDFiles = 1;
    libraries.rows[2].g_CdfName = {"", "c1.cdf"};
    // The count goes first, then prepareConstants, then the entries 1 to 3 are filled.
    libraries.g_ConstantRefCount = 3;
    libraries.prepareConstants();
    // Type 6 is the type whose constant comes from a file, so all three name a distribution file.
    for (int k = 1; k <= 3; ++k) libraries.g_ConstantType[k] = 6;
    libraries.g_ConstantFile = {"", working() + "k.rdf", working() + "K.rdf", working() + "k.rdf"};
  }
  // Loads with the fixture's present inputs. A test changes the request, the lists or the files
  // first and then calls it, as often as it needs.
  int load() { return tolv10::LoadDistributionFiles(request, libraries, rdl, store, progress, ui); }
  std::vector<float> valueFile(const std::string& name) { return Records(dir.read(name)); }
};

TEST_F(RunFixture, EachSetFillsItsValueFileInIndexOrder) {
  ASSERT_EQ(load(), 0) << ui.lastMessage()->text;
  EXPECT_TRUE(ui.messages().empty());
  // The two values of a.rdf, then the one of b.rdf. The empty entries between them write nothing.
  EXPECT_EQ(valueFile("temprdf.ran"), (std::vector<float>{1, 2, 3}));
  // Entry 0 and the four list entries, so that an index of the list is also the index of its
  // statistics.
  ASSERT_EQ(store.rdf.size(), 5u);
  EXPECT_EQ(store.rdf[1].FirstRecord, 1);
  EXPECT_EQ(store.rdf[4].FirstRecord, 3);
  // The two declared zeros and the one stored value.
  EXPECT_EQ(store.rdf[4].TotalCount, 3);
  EXPECT_EQ(store.rdf[2].TotalCount, 0);

  // One record counter for the whole EDF set: row 1's files, then row 2's.
  EXPECT_EQ(valueFile("tempedf.ran"), (std::vector<float>{10, 11, 12, 20, 20}));
  // The three values of e1.edf take records 1 to 3.
  EXPECT_EQ(store.edf[1][2].FirstRecord, 4);
  // Row 2 gets its own copy of e2.edf at record 5 and does not share record 4 with row 1.
  EXPECT_EQ(store.edf[2][1].FirstRecord, 5);
  EXPECT_EQ(valueFile("tempcdf.ran"), (std::vector<float>{30, 30}));
  EXPECT_EQ(store.cdf[2][1].StoredCount, 2);

  // Names compare exactly: k.rdf and K.rdf are two files; the first parameter is the position.
  EXPECT_EQ(store.ConstantDfCount, 2);
  EXPECT_FLOAT_EQ(libraries.g_ConstantParam[1][1], 1);
  EXPECT_FLOAT_EQ(libraries.g_ConstantParam[2][1], 2);
  // The third constant names the same file as the first, so it gets position 1 again and the file
  // is stored once.
  EXPECT_FLOAT_EQ(libraries.g_ConstantParam[3][1], 1);
  EXPECT_EQ(valueFile("tempcl.ran"), (std::vector<float>{40, 41, 50}));
  // The two values of k.rdf take records 1 and 2.
  EXPECT_EQ(store.constants[2].FirstRecord, 3);
  const std::string summary = dir.read("RDFSum.tmp");
  plat::testing::ExpectGoldenFile(
      [&] {
        std::string s = summary;
        // The temporary folder has another name in each run, so its path is replaced before the
        // text is compared with the stored one.
        for (std::size_t at = s.find(dir.path()); at != std::string::npos; at = s.find(dir.path()))
          s.replace(at, dir.path().size(), "<folder>");
        return s;
      }(),
      kGolden, "run.txt");
}

TEST_F(RunFixture, MissingFilesAreNamedTogetherAndNothingIsRead) {
  rdl.RdlRdfName[2] = "gone1.rdf";
  rdl.RdlRdfName[3] = "gone2.rdf";
  EXPECT_EQ(load(), 1);
  ASSERT_EQ(ui.messages().size(), 1u);
  // The full paths follow each other without a separator, and one blank stands before "Can't
  // continue.". All missing files share one message.
  EXPECT_EQ(ui.lastMessage()->text, "Can't find the following file(s): " + working() + "gone1.rdf" + working() +
                                        "gone2.rdf Can't continue.");
  EXPECT_EQ(ui.lastMessage()->title, "Error reading RDF/EDF/CDF files");
  EXPECT_FALSE(store.loaded);
}

// Row 1 has 2 self and 1 prof scenarios. Code 1 with 3 self scenarios and code 2 with 4 prof
// scenarios are refused, each message naming the count that differs. With codes 3 and A both
// counts differ and the load still passes.
TEST_F(RunFixture, LinkedRowsWithOtherScheduleCountsAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    std::string code;
    int sa, pa;
    std::string tail;  // "" passes
  };
  for (const Case& c : {Case{"1", 3, 1, ". Number of Self Application scenarios do not match"},
                        Case{"2", 2, 4, ". Number of Prof Application scenarios do not match"},
                        Case{"3", 3, 4, ""}, Case{"A", 3, 4, ""}}) {
    SCOPED_TRACE(c.code);
    ui = plat::ScriptedUi{};
    request.rows[2] = {"/agx/two.agx", c.code, c.sa, c.pa};
    // Removed before each load, so that a summary found afterwards can only come from this load.
    dir.remove("RDFSum.tmp");
    const int status = load();
    if (c.tail.empty()) {
      EXPECT_EQ(status, 0);
      continue;
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(ui.lastMessage()->text, "Linkage error between files /agx/two.agx and /agx/one.agx" + c.tail);
    EXPECT_EQ(ui.lastMessage()->title, "Tolvane Warning");
    EXPECT_FALSE(dir.exists("RDFSum.tmp"));
  }
}

TEST_F(RunFixture, CancelGivesTwoInTheFirstPassAndOneInTheSecond) {
  // The RDF list's first pass looks at the flag three times (a.rdf's two data lines and
  // b.rdf's one), its second pass next.
  for (const auto& [at, expected] : {std::pair{1, 2}, std::pair{4, 1}}) {
    // A new display for each case, since looks and clears must start at 0.
    FakeProgress cancelling(at);
    EXPECT_EQ(tolv10::LoadDistributionFiles(request, libraries, rdl, store, cancelling, ui), expected) << at;
    // The cancel flag is cleared once when the cancel is taken.
    EXPECT_EQ(cancelling.clears, 1);
    // A cancel gives no message. Status 1 is also the status of a refused file, so the empty
    // message list is what sets the two apart here.
    EXPECT_TRUE(ui.messages().empty());
  }
  EXPECT_FALSE(store.loaded);
}

// All three calls write to the same summary, so their sections follow each other in one text. The
// first list has no entry, the second only an empty name and a blank one; both are read without an
// error. The third has a long name, to show how its line is laid out.
TEST_F(RunFixture, SummarySectionsOfEmptyListsAndOfALongName) {
  plat::RecordWriter records(4);
  plat::PrintWriter summary;
  std::vector<DistributionFileStats> stats;
  EXPECT_EQ(tolv10::ReadDistributionFiles(tolv10::kEdfSet, {""}, stats, "/agx/none.agx", working(),
                                          {records, summary}, progress, ui),
            0);
  EXPECT_EQ(tolv10::ReadDistributionFiles(tolv10::kRdfSet, {"", "", " "}, stats, "res.R10", working(),
                                          {records, summary}, progress, ui),
            0);
  dir.write("a_rather_long_distribution_name.cdf", "' values\r\nTOTALLOD = 2 LODRES = 1.5\r\n'\r\n'\r\n7\r\n");
  EXPECT_EQ(tolv10::ReadDistributionFiles(tolv10::kCdfSet, {"", "a_rather_long_distribution_name.cdf"}, stats,
                                          "/agx/long.agx", working(), {records, summary}, progress, ui),
            0);
  plat::testing::ExpectGoldenFile(summary.contents(), kGolden, "short_lists.txt");
}

// Points in folders ("j.smith", "v1.2") do not change the name shown.
TEST(DistributionSummary, ShowsTheFileNameWithoutItsFolder) {
  struct Case {
    const char* listed;
    const char* shown;
  };
  // A backslash, a slash and the colon of a drive each end the folder part: C:APPLE.RDF, with no
  // slash at all, is shown as APPLE.RDF. Upper and lower case stay as listed.
  for (const Case& c : {Case{"C:\\RDF\\APPLE.RDF", "APPLE.RDF"}, Case{"/data/v1/apple.rdf", "apple.rdf"},
                        Case{"/data/v1.2/apple.rdf", "apple.rdf"}, Case{"/home/j.smith/apple", "apple"},
                        Case{"C:APPLE.RDF", "APPLE.RDF"}, Case{"apple.rdf", "apple.rdf"},
                        Case{"/data/apple", "apple"}})
    EXPECT_EQ(tolv10::SummaryFileName(c.listed), c.shown) << c.listed;
}

TEST_F(RunFixture, TheStoreHoldsUntilTheInputsOrTheirFilesChange) {
  ASSERT_EQ(load(), 0);
  EXPECT_TRUE(tolv10::DistributionStoreHolds(store, request, libraries, rdl));
  // Another name in the residue file's list.
  rdl.RdlRdfName[4] = "a.rdf";
  EXPECT_FALSE(tolv10::DistributionStoreHolds(store, request, libraries, rdl));
  // With the old name back, the store holds again without a new load. The check compares the
  // present inputs with those of the load and leaves no mark in the store.
  rdl.RdlRdfName[4] = "b.rdf";
  EXPECT_TRUE(tolv10::DistributionStoreHolds(store, request, libraries, rdl));
  // A file edited on disk.
  dir.write("e2.edf", "' values\r\n'\r\n'\r\n'\r\n20\r\n21\r\n");
  // The lists are unchanged here and only the content of e2.edf is new, so comparing names would
  // not be enough.
  EXPECT_FALSE(tolv10::DistributionStoreHolds(store, request, libraries, rdl));
  // Loading again takes in the edited file, and the store then holds for it.
  ASSERT_EQ(load(), 0);
  EXPECT_TRUE(tolv10::DistributionStoreHolds(store, request, libraries, rdl));
  // Another constant reference.
  libraries.g_ConstantRefFile = {"", "/LIB/A.SRS", "/LIB/A.SRS", "/LIB/B.SRS"};
  // The types and distribution files of the constants stay as they were. New references alone are
  // enough for the store to hold no longer.
  libraries.g_ConstantRefRecord = {0, 1, 2, 3};
  EXPECT_FALSE(tolv10::DistributionStoreHolds(store, request, libraries, rdl));
}

}  // namespace
