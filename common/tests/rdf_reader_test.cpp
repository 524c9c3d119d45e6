// The distribution file grammar and the dietary editors' reader: the sample a file
// describes, every refusal with its exact message, progress and cancel, the options of
// the other programs' readers, and the value sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "common/core/rdf_grammar.h"
#include "common/core/rdf_reader.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "testing/temp_dir.h"

namespace fs = std::filesystem;
using namespace rdf;

namespace {

using plat::testing::TempFolder;

// A clock that advances by a fixed step at every reading; cancels after a number of
// progress updates when asked.
class ScriptedProgress : public Progress {
 public:
  // Seconds added to the clock at each call of now(). At the default 0 the clock stands still at
  // 100, so a test that leaves it alone sees no time pass between two lines.
  double step = 0;
  // Counts the calls of cancelRequested() that are still answered with false. A negative value
  // switches cancelling off, 0 cancels at the first request, and 20 lets twenty requests pass and
  // cancels at the twenty-first.
  int cancelAfterUpdates = -1;
  // Stays false when the reader returns before it starts on a file, which is how the test of
  // missing files proves that nothing was opened for reading.
  bool begun = false;
  // The progress texts in the order they were reported, pass starts and line reports mixed, so
  // that a test can compare the whole sequence at once.
  std::vector<std::string> texts;
  void begin() override { begun = true; }
  void passStarted(const std::string& path, int pass) override { texts.push_back(drevProgressText(path, pass)); }
  void atLine(const std::string& path, int pass, int64_t line) override {
    texts.push_back(drevProgressText(path, pass, line));
  }
  // The counter is compared before it is raised: with a limit of 2 the calls see 0, 1 and 2, and
  // the third one answers true. Once reached, the answer stays true, because the counter only
  // grows. With a negative limit the first condition fails and the counter is left alone.
  bool cancelRequested() override { return cancelAfterUpdates >= 0 && updates_++ >= cancelAfterUpdates; }
  // The clock moves before it is read, so with a step of 0.6 the first reading is 100.6 and the
  // second 101.2.
  double now() override { return t_ += step; }

 private:
  double t_ = 100;
  int updates_ = 0;
};

// Keeps the result of a read beside the user interface that received its messages, since a refusal
// has to be checked in both: the status in r, and the text, title and icon in ui.
struct Read {
  RdfReadResult r;
  plat::ScriptedUi ui;
};

// Reads one file by its bare name, with the folder of t as the residue folder. The progress object
// is local and its clock has a step of 0, so tests that go through here can't check progress or
// cancel; those call ReadRDFFiles themselves.
void readOne(Read& out, const TempFolder& t, const std::string& name, const RdfReaderConfig& cfg = {}) {
  ScriptedProgress progress;
  out.r = ReadRDFFiles({name}, t.folder(), cfg, out.ui, progress);
}

}  // namespace

// ---------------------------------------------------------------------------------
// What a file describes.

TEST(RdfReader, KeywordsPairsAndLodsGiveTheSample) {
  TempFolder t;
  t.writeLines("a.rdf", {"DOC residues of apples", "' field trials", "TOTALZ = 12", "TOTALLOD = 3", "LODRES = 0.005",
                    "0.12", "0.5", "2, 0.03"});
  Read rd;
  readOne(rd, t, "a.rdf");
  // An ASSERT rather than an EXPECT, because the lines below index files[0] and would only add
  // noise if the file had been refused.
  ASSERT_EQ(rd.r.status, 0);
  EXPECT_TRUE(rd.ui.messages().empty());
  // The pair "2, 0.03" is a frequency followed by a residue, so 0.03 is listed twice, after the
  // two single values and in file order.
  EXPECT_EQ(rd.r.values, (std::vector<float>{0.12f, 0.5f, 0.03f, 0.03f}));
  const FileCounts& c = rd.r.files[0];
  EXPECT_EQ(c.zeroCount, 12);
  EXPECT_EQ(c.lodCount, 3);
  EXPECT_FLOAT_EQ(c.lodValue, 0.005f);
  EXPECT_EQ(c.singleValueCount, 2);
  EXPECT_EQ(c.pairCount, 1);
  EXPECT_EQ(c.headerLines, 5);
  // Two single values and one pair of frequency 2 make 4 listed values. The 3 LOD values of
  // TOTALLOD bring countWithLod to 7, and the 12 zeros of TOTALZ bring the sample size to 19. LOD
  // values and zeros are counted but not put into r.values.
  EXPECT_EQ(c.listedCount, 4);
  EXPECT_EQ(c.firstPosition, 1);
  EXPECT_EQ(c.countWithLod, 7);
  EXPECT_EQ(c.sampleSize, 19);
  EXPECT_EQ(rd.r.chemicalCount, 0);
}

// A byte order mark at the start of the file is not part of its first line: a keyword
// there is a keyword.
TEST(RdfReader, AFileSavedWithAByteOrderMarkDescribesTheSameSample) {
  // Both rounds must meet the same expectations, so the plain file serves as the control for the
  // one with the mark.
  for (const std::string lead : {std::string(), std::string(plat::kByteOrderMark)}) {
    SCOPED_TRACE(lead.empty() ? "as written" : "with a byte order mark");
    TempFolder t;
    // The mark stands directly before TOTALZ, the worst place for it: if it spoiled the first
    // line, the count of 12 zeros would be lost and the sample size would not be 12 + 3 + 2 = 17.
    // The lines end in CR LF here.
    t.write("a.rdf", lead + "TOTALZ = 12\r\nTOTALLOD = 3\r\nLODRES = 0.005\r\n' field trials\r\n0.12\r\n0.5\r\n");
    Read rd;
    readOne(rd, t, "a.rdf");
    ASSERT_EQ(rd.r.status, 0) << (rd.ui.messages().empty() ? "" : rd.ui.messages()[0].text);
    EXPECT_EQ(rd.r.values, (std::vector<float>{0.12f, 0.5f}));
    const FileCounts& c = rd.r.files[0];
    EXPECT_EQ(c.zeroCount, 12);
    EXPECT_EQ(c.lodCount, 3);
    EXPECT_EQ(c.headerLines, 4);
    EXPECT_EQ(c.sampleSize, 17);
  }
}

TEST(RdfReader, CumulativeRowsGiveTheirTotals) {
  TempFolder t;
  // With NCHEMICALS = 2 a row has three columns, the total and then one residue for each chemical:
  // 1.5 = 1.0 + 0.5, 0.3 = 0.1 + 0.2 and 7.0 = 5 + 2. The commas therefore don't make
  // frequency-residue pairs, and blanks around them or a remark behind the row do no harm.
  t.writeLines("c.rdf", {"' two chemicals", "NCHEMICALS = 2", "CHEMICAL(1) = CHEMA.RDF", "CHEMICAL(2) = CHEMB.RDF",
                    "POTENCY(1) = 2", "1.5, 1.0, 0.5", "0.3,0.1,0.2", "7.0 ,5, 2 ' checked"});
  Read rd;
  readOne(rd, t, "c.rdf");
  ASSERT_EQ(rd.r.status, 0) << (rd.ui.lastMessage() ? rd.ui.lastMessage()->text : "");
  // Only the first column reaches the values; the residues of the chemicals serve to check the
  // row.
  EXPECT_EQ(rd.r.values, (std::vector<float>{1.5f, 0.3f, 7.0f}));
  EXPECT_EQ(rd.r.chemicalCount, 2);
  EXPECT_EQ(rd.r.files[0].headerLines, 5);
  // Each row counts as one single value, not as a pair. The row pass relies on this, as it takes
  // this count for the number of rows to expect.
  EXPECT_EQ(rd.r.files[0].singleValueCount, 3);
}

TEST(RdfReader, KeywordOnlyFileDescribesItsZeros) {
  TempFolder t;
  // Four lines fill the part reserved for comments and keywords and no data follows. The file is
  // still accepted: nothing listed and no LOD values, so the sample size is the 100 zeros alone.
  t.writeLines("z.rdf", {"' a", "' b", "' c", "TOTALZ = 100"});
  Read rd;
  readOne(rd, t, "z.rdf");
  ASSERT_EQ(rd.r.status, 0);
  EXPECT_TRUE(rd.r.values.empty());
  EXPECT_EQ(rd.r.files[0].listedCount, 0);
  EXPECT_EQ(rd.r.files[0].sampleSize, 100);
}

TEST(RdfReader, LinesAndCountsOfTheDataPart) {
  TempFolder t;
  // Blank lines and comments anywhere, the three spellings of a pair, a rounded
  // frequency, a value with a trailing comment, a remark that mentions TOTALZ without an
  // apostrophe (a keyword all the same), TOTALLOD and LODRES on one line.
  t.writeLines("d.rdf", {"Apples, the TOTALZ 4 of them not listed", "TOTALLOD = 3  LODRES = 0.01", "", "' x", "1.5",
                    "", "3,0.5", "3 ,0.25", "3, 0.125", "2.6, 0.2", "0.75 'last", "DOC end", "4.5 DOC"});
  Read rd;
  readOne(rd, t, "d.rdf");
  ASSERT_EQ(rd.r.status, 0) << (rd.ui.lastMessage() ? rd.ui.lastMessage()->text : "");
  // The frequency 2.6 is rounded to 3, so 0.2 appears three times. The line "DOC end" is a remark
  // and gives nothing, while "4.5 DOC" gives its value, because the remark starts behind it.
  std::vector<float> want = {1.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.25f, 0.25f, 0.125f, 0.125f, 0.125f,
                             0.2f, 0.2f, 0.2f, 0.75f, 4.5f};
  EXPECT_EQ(rd.r.values, want);
  const FileCounts& c = rd.r.files[0];
  EXPECT_EQ(c.zeroCount, 4);
  EXPECT_EQ(c.lodCount, 3);
  EXPECT_FLOAT_EQ(c.lodValue, 0.01f);
  EXPECT_EQ(c.singleValueCount, 3);
  EXPECT_EQ(c.pairCount, 4);
  // Three single values and four pairs of frequency 3 list 15 values; 3 LOD values make 18, and
  // the 4 zeros make 22.
  EXPECT_EQ(c.countWithLod, 18);
  EXPECT_EQ(c.sampleSize, 22);
}

TEST(RdfReader, DeclaredCountsThatAgreePass) {
  TempFolder t;
  // TOTALNZ declares the number of lines with a single value and TOTALFREQ the number of pair
  // lines, not the values they expand to: "5,3" is one pair although it lists five values. TOTALZ
  // without a number counts as 0 zeros.
  t.writeLines("n.rdf", {"' a", "TOTALNZ = 2 ' two values", "TOTALFREQ=1", "TOTALZ", "1", "2", "5,3"});
  Read rd;
  readOne(rd, t, "n.rdf");
  ASSERT_EQ(rd.r.status, 0) << (rd.ui.lastMessage() ? rd.ui.lastMessage()->text : "");
  EXPECT_EQ(rd.r.files[0].singleValueCount, 2);
  EXPECT_EQ(rd.r.files[0].pairCount, 1);
  EXPECT_EQ(rd.r.files[0].zeroCount, 0);
  // Two single values and five copies of 3.
  EXPECT_EQ(rd.r.values.size(), 7u);
}

TEST(RdfGrammar, KeywordValueText) {
  // The line is given as it stands in a file, kw in capitals as it is searched for, and want is
  // the text expected behind the keyword, still as text and without its remark.
  struct Case { const char* line; const char* kw; const char* want; };
  const Case cases[] = {
      {"TOTALNZ = 25 ' remark", "TOTALNZ", "25"},
      {"TOTALNZ=25", "TOTALNZ", "25"},
      {"TOTALNZ 25", "TOTALNZ", "25"},
      {"totalnz  =25DOC x", "TOTALNZ", "25"},
      {"TOTALNZ", "TOTALNZ", ""},
      {"TOTALNZ   = 25", "TOTALNZ", "="},  // the "=" lies beyond the three characters searched
      {"x TOTALZ = 7 zeros", "TOTALZ", "7"},
  };
  for (const auto& c : cases) {
    std::string line = c.line;
    // The keyword is looked up in a copy in capitals, but its position is used on the line as
    // written, which works as long as upper() keeps the length of the text. This is how "totalnz
    // =25DOC x" is found; its "=" is the third character behind the keyword, just within reach,
    // and DOC ends the value at 25.
    auto pos = plat::upper(line).find(c.kw);
    EXPECT_EQ(keywordValueText(line, pos, std::string(c.kw).size()), c.want) << c.line;
  }
}

TEST(RdfReader, BareNamesAreTakenInTheResidueFolderAndFullNamesAsGiven) {
  TempFolder t, other;
  other.writeLines("far.rdf", {"' a", "' b", "' c", "' d", "1"});
  t.writeLines("near.rdf", {"' a", "' b", "' c", "' d", "2"});
  plat::ScriptedUi ui;
  ScriptedProgress progress;
  // The empty name in the middle is no error. It keeps its place in r.files, so the indices of the
  // result match those of the list passed in, and it adds no values.
  auto r = ReadRDFFiles({"near.rdf", "", other.folder() + "far.rdf"}, t.folder(), {}, ui, progress);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.values, (std::vector<float>{2, 1}));
  EXPECT_EQ(r.files[0].path, t.folder() + "near.rdf");
  EXPECT_EQ(r.files[2].path, other.folder() + "far.rdf");
  // Positions count from 1 over the values of all files together: near.rdf holds position 1, the
  // empty entry takes none, and far.rdf starts at 2.
  EXPECT_EQ(r.files[2].firstPosition, 2);
  EXPECT_EQ(r.files[1].sampleSize, 0);
}

// ---------------------------------------------------------------------------------
// Refusals: one small file each, with the exact message.

struct Refusal {
  // Becomes part of the test's name, so it must be unique within the suite and made of letters,
  // digits or underscores, as GoogleTest demands of such names.
  const char* name;
  std::vector<std::string> lines;
  // Compared character for character, including double blanks such as the one in "at line  6", so
  // a change of wording in the reader has to be repeated here.
  std::string text;  // "%P" stands for the completed path
  std::string title;
  // Rows leave this out unless the message carries another icon; SecondPassCount is the row that
  // asks for Critical.
  plat::Icon icon = plat::Icon::Information;
};

class RdfRefusal : public ::testing::TestWithParam<Refusal> {};

// Writes the lines of the row to a file, reads it and expects status 1 with exactly one message. A
// second message for the same file would fail the test even if the first one were right.
TEST_P(RdfRefusal, GivesExactlyItsMessage) {
  const Refusal& c = GetParam();
  TempFolder t;
  t.writeLines("r.rdf", c.lines);
  Read rd;
  readOne(rd, t, "r.rdf");
  EXPECT_EQ(rd.r.status, 1);
  std::string text = c.text;
  // The folder is new for each test, so the path can't be written in the table. The first "%P" is
  // replaced; a text without one is compared as it is.
  auto p = text.find("%P");
  if (p != std::string::npos) text.replace(p, 2, t.folder() + "r.rdf");
  auto msgs = rd.ui.messages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].text, text);
  EXPECT_EQ(msgs[0].title, c.title);
  EXPECT_EQ(msgs[0].icon, c.icon);
}

const std::vector<std::string> kHead = {"' a", "' b", "' c", "' d"};
std::vector<std::string> withHead(std::vector<std::string> data) {
  std::vector<std::string> v = kHead;
  v.insert(v.end(), data.begin(), data.end());
  return v;
}

INSTANTIATE_TEST_SUITE_P(
    EveryMessage, RdfRefusal,
    ::testing::Values(
        Refusal{"WordProcessing", {"' a", "' r\xE9sidus", "1"},
                "The RDF file %P appears to have word-processing codes in it (codes that cannot be entered from the "
                "keyboard). This RDF file cannot be used. It needs to be saved as a text file using only characters "
                "from the keyboard.",
                "Problem reading RDF file"},
        Refusal{"ValueOnLine3", {"' a", "' b", "0.5", "' d", "1"},
                "It appears that there are residue values located in the first four lines of RDF file %P. The first "
                "four lines are reserved for comments and keywords. You should review this rdf file and remove "
                "anything that looks like residue values from the first four lines (e.g., a single numeric value or "
                "two numeric values separated by a comma).",
                "Compute RDF distribution"},
        Refusal{"PairOnLine1", {"3 , 0.5", "' b", "' c", "' d", "1"},
                "It appears that there are residue values located in the first four lines of RDF file %P. The first "
                "four lines are reserved for comments and keywords. You should review this rdf file and remove "
                "anything that looks like residue values from the first four lines (e.g., a single numeric value or "
                "two numeric values separated by a comma).",
                "Compute RDF distribution"},
        Refusal{"NChemicalsAfterLod", {"' a", "TOTALLOD = 2", "LODRES = .1", "NCHEMICALS = 2", "1,1"},
                "Error in file %P: keyword NCHEMICALS can't be used in same RDF file with keywords TOTALLOD or "
                "TOTALFREQ. Can't continue.",
                "Reading Residue File"},
        Refusal{"NChemicalsWithoutEquals", {"' a", "NCHEMICALS 2", "' c", "' d", "1,1"},
                "Error in file %P: keyword NCHEMICALS shown without '= x'  . Can't continue.", "Reading Residue File"},
        Refusal{"NChemicals41", {"' a", "NCHEMICALS = 41", "' c", "' d", "1,1"},
                "Error in file %P: keyword NCHEMICALS shown with number as 41; Number of chemicals must be between 1 "
                "and 40. Can't continue.",
                "Reading Residue File"},
        Refusal{"NChemicalsNegative", {"' a", "NCHEMICALS = -2 ' none", "' c", "' d", "1,1"},
                "Error in file %P: keyword NCHEMICALS shown with number as -2; Number of chemicals must be between 1 "
                "and 40. Can't continue.",
                "Reading Residue File"},
        Refusal{"NChemicalsEmpty", {"' a", "NCHEMICALS =", "' c", "' d", "1,1"},
                "Error in file %P: keyword NCHEMICALS shown with number as 0; Number of chemicals must be between 1 "
                "and 40. Can't continue.",
                "Reading Residue File"},
        Refusal{"ChemicalFirst", {"' a", "CHEMICAL(1) = A.RDF", "NCHEMICALS = 1", "' d", "1,1"},
                "Error in file %P: keyword CHEMICAL(X) used without keyword NCHEMICALS. Can't continue.",
                "Reading Residue File"},
        Refusal{"ChemicalIndexFormat", {"' a", "NCHEMICALS = 1", "Chemical(123) = a.rdf", "' d", "1,1"},
                "Error in file %P keyword shown as CHEMICAL(123) = A.RDF does not have proper index numbering "
                "(should be 'CHEMICAL(i) = FILENAME.RDF'). Can't continue.",
                "Reading Residue File"},
        Refusal{"ChemicalSequence",
                {"' a", "NCHEMICALS = 3", "CHEMICAL(1) = A.RDF", "CHEMICAL(2) = B.RDF", "CHEMICAL(4) = D.RDF", "1,1,1,1"},
                "Error in file %P keyword shown as CHEMICAL(4) = D.RDF index numbering is out of sequence. Can't "
                "continue.",
                "Reading Residue File"},
        Refusal{"LodResZero", {"' a", "TOTALLOD = 3", "' c", "' d", "1"}, "Error in RDF file %P: LODRES set to 0.",
                "Can't continue."},
        Refusal{"BlankNotSetOff", withHead({"1", "3 0.5"}),
                "In RDF file %P there are comments or some other characters which are not set off with a (') or "
                "(DOC).",
                "RDF file error"},
        Refusal{"ValueNotNumeric", withHead({"1", "2ppm"}),
                "Error in file %P at line  6. There is a non-numeric character where a residue value is expected.",
                "RDF file error"},
        // A number beyond single precision is named as such, not as a non-numeric character.
        Refusal{"ValueBeyondSinglePrecision", withHead({"1", "1E39"}),
                "Error in file %P at line 6: the value 1E39 lies outside the range of values the file can hold "
                "(-3.402823E+38 to 3.402823E+38). Can't continue.",
                "RDF file error"},
        Refusal{"NegativeValueBeyondSinglePrecision", withHead({"-4E38"}),
                "Error in file %P at line 5: the value -4E38 lies outside the range of values the file can hold "
                "(-3.402823E+38 to 3.402823E+38). Can't continue.",
                "RDF file error"},
        Refusal{"PairResidueBeyondSinglePrecision", withHead({"2, 0.5", "3, 1E39 ' a remark"}),
                "Error in file %P at line 6: the value 1E39 lies outside the range of values the file can hold "
                "(-3.402823E+38 to 3.402823E+38). Can't continue.",
                "RDF file error"},
        Refusal{"CumulativeTotalBeyondSinglePrecision",
                {"' a", "NCHEMICALS = 1", "CHEMICAL(1) = A.RDF", "' d", "1,1", "1E39,1E39"},
                "Error in file %P at line 6: the value 1E39 lies outside the range of values the file can hold "
                "(-3.402823E+38 to 3.402823E+38). Can't continue.",
                "RDF file error"},
        Refusal{"LodResBeyondSinglePrecision", {"' a", "TOTALLOD = 2", "LODRES = 1E39", "' d", "1"},
                "Error in RDF file %P: the value of keyword line LODRES = 1E39 is too large. Can't continue.",
                "RDF file error"},
        Refusal{"PairNotNumeric", withHead({"3,x"}),
                "Error in file %P at line  5. There is a non-numeric character where a frequency-residue pair is "
                "expected. Can't Continue.",
                "RDF file error"},
        Refusal{"FrequencyZero", withHead({"1", "", "0.4, 2"}),
                "Error in RDF file %P at line  7: At least one residue frequency value set to 0.", "Can't continue"},
        Refusal{"FrequencyNegative", withHead({"-3, 2"}),
                "Error in RDF file %P at line  5: At least one residue frequency value is negative.", "Can't continue"},
        Refusal{"TooManyValues", withHead({"1", "30000000, 2", "30000000, 1"}),
                "Error in RDF file %P at line  7: with the frequencies counted, this file holds more residue values "
                "than can be read (at most 50000000).",
                "RDF file error"},
        Refusal{"CumulativeSingleItem", {"' a", "NCHEMICALS = 1", "CHEMICAL(1) = A.RDF", "' d", "1,1", "2"},
                "Error in file %P at line 6. This file is designated as containing cumulative residue data but "
                "can't find chemical-specific residues on this line .",
                "Can't continue"},
        Refusal{"TotalNZ", {"' a", "TOTALNZ = 10", "' c", "' d", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
                "Error in RDF file %P: the number of residues without frequencies (9) does not equal declared value "
                "(TOTALNZ = 10)",
                "RDF file error"},
        Refusal{"TotalFreq", {"' a", "TOTALFREQ = 3", "' c", "' d", "1,1", "2,2"},
                "Error in %P: the number of frequency-residue pairs (2) does not equal declared value (TOTALFREQ = "
                "3)",
                "RDF file error"},
        Refusal{"SecondPassCount", {"' a", "NCHEMICALS = 1", "CHEMICAL(1) = A.RDF", "' d", "1,1", "abc,2"},
                "Error reading RDF file %P.", "RDF file error", plat::Icon::Critical}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole list is checked before the first file is opened. The status is 2 here, unlike the 1 of
// a file that was read and refused, and one message names both missing files as the caller wrote
// them, although here.rdf between them exists.
TEST(RdfReader, MissingFilesAreListedBeforeAnyIsRead) {
  TempFolder t;
  t.writeLines("here.rdf", {"' a", "' b", "' c", "' d", "1"});
  plat::ScriptedUi ui;
  ScriptedProgress progress;
  auto r = ReadRDFFiles({"gone.rdf", "here.rdf", "C:\\RDF\\LOST.RDF"}, t.folder(), {}, ui, progress);
  EXPECT_EQ(r.status, 2);
  // Neither begin() nor a pass was reported, so here.rdf was left unread too.
  EXPECT_FALSE(progress.begun);
  EXPECT_TRUE(progress.texts.empty());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text,
            "Error: Can't find the following RDF file(s): gone.rdf  C:\\RDF\\LOST.RDF   Can't continue.");
  EXPECT_EQ(ui.messages()[0].title, "DREV Acute Module");
}

TEST(RdfReader, OlderBuildWordsItsMessagesDifferently) {
  TempFolder t;
  t.writeLines("r.rdf", {"' a", "NCHEMICALS 2", "' c", "' d", "1,1"});
  t.writeLines("s.rdf", {"' a", "NCHEMICALS = 1", "CHEMICAL(1) = A.RDF", "' d", "1,1", "abc,2"});
  RdfReaderConfig cfg;
  // The message table is part of the configuration: the faults found stay the same and only their
  // wording changes. The two files repeat the NChemicalsWithoutEquals and SecondPassCount rows of
  // the refusal table, which expect other texts or titles for them.
  cfg.messages = drev3Message;
  // Two objects, so that lastMessage() of one read can't be mistaken for that of the other.
  Read a, b;
  readOne(a, t, "r.rdf", cfg);
  readOne(b, t, "s.rdf", cfg);
  ASSERT_NE(a.ui.lastMessage(), nullptr);
  EXPECT_EQ(a.ui.lastMessage()->title, "Scriber");
  ASSERT_NE(b.ui.lastMessage(), nullptr);
  EXPECT_EQ(b.ui.lastMessage()->text,
            "Error reading RDF file " + t.folder() + "s.rdf. Please contact Kestrow\\Quarlen and submit this RDF file.");
}

// ---------------------------------------------------------------------------------
// Progress and cancel.

TEST(RdfReader, ProgressIsShownAtMostOncePerInterval) {
  TempFolder t;
  std::vector<std::string> lines = kHead;
  for (int i = 0; i < 6; ++i) lines.push_back(std::to_string(i));
  t.writeLines("p.rdf", lines);
  plat::ScriptedUi ui;
  ScriptedProgress progress;
  progress.step = 0.6;  // every reading of the clock advances it by 0.6 s
  auto r = ReadRDFFiles({"p.rdf"}, t.folder(), {}, ui, progress);
  ASSERT_EQ(r.status, 0);
  EXPECT_TRUE(progress.begun);
  const std::string path = t.folder() + "p.rdf";
  // The start of a pass is reported whatever the clock says, but line reports are held back: one
  // step of 0.6 s is too short for the next report and two steps, 1.2 s, are enough. The reports
  // therefore come two lines apart, at 6, 8 and 10, and the second pass repeats the pattern of the
  // first.
  std::vector<std::string> want = {
      "Reading " + path + "\r\nFirst pass",
      "Reading " + path + "\r\nFirst pass\r\nAt line 6",
      "Reading " + path + "\r\nFirst pass\r\nAt line 8",
      "Reading " + path + "\r\nFirst pass\r\nAt line 10",
      "Reading " + path + "\r\nSecond pass",
      "Reading " + path + "\r\nSecond pass\r\nAt line 6",
      "Reading " + path + "\r\nSecond pass\r\nAt line 8",
      "Reading " + path + "\r\nSecond pass\r\nAt line 10",
  };
  EXPECT_EQ(progress.texts, want);
}

TEST(RdfReader, ConfirmedCancelStopsEitherPassWithoutMessage) {
  TempFolder t;
  std::vector<std::string> lines = kHead;
  for (int i = 0; i < 20; ++i) lines.push_back("1");
  t.writeLines("p.rdf", lines);
  // The file has 20 data lines. A limit of 0 stops at the first request, and with a limit of 20
  // the requests of the first pass are used up without a cancel, so the stop falls in the second
  // pass.
  for (int after : {0, 20}) {  // at the first update of the first pass; during the second pass
    plat::ScriptedUi ui;
    ScriptedProgress progress;
    progress.step = 1.0;
    progress.cancelAfterUpdates = after;
    auto r = ReadRDFFiles({"p.rdf"}, t.folder(), {}, ui, progress);
    // A cancel shares status 1 with a refused file. What tells them apart is the fault, Cancelled
    // with the number of the pass, and the absence of a message, since the user already knows.
    EXPECT_EQ(r.status, 1) << after;
    EXPECT_EQ(r.fault.fault, Fault::Cancelled);
    EXPECT_EQ(r.fault.pass, after == 0 ? 1 : 2);
    EXPECT_TRUE(ui.messages().empty());
  }
}

// ---------------------------------------------------------------------------------
// The other programs' readers, as options of the same grammar.

namespace {
// Writes the lines to o.rdf, replacing what an earlier call wrote, and runs the first pass and
// then the second with the given options. It returns the first fault met. The row pass is not part
// of it: a test that needs it calls rowPass afterwards on the same o.rdf, with the counts returned
// here.
FaultInfo scanWith(const GrammarOptions& o, const TempFolder& t, const std::vector<std::string>& lines,
                   std::vector<float>* values = nullptr, FileCounts* counts = nullptr) {
  t.writeLines("o.rdf", lines);
  Progress progress;
  Scanner s(o, progress);
  FileCounts c;
  FaultInfo f = s.firstPass(t.folder() + "o.rdf", c);
  // The second pass works from the counts of the first, so it runs only when the first found no
  // fault. After a fault in the first pass *values keeps what it held before.
  if (!f) {
    struct Sink : ValueSink {
      std::vector<float> v;
      // A pair arrives as one call with its frequency: "2, 0.5" calls add(0.5, 2) and is stored as
      // two values, which lets tests compare the full list.
      void add(float x, int32_t n) override { v.insert(v.end(), n, x); }
    } sink;
    f = s.secondPass(t.folder() + "o.rdf", c, 1, sink);
    if (values) *values = sink.v;
  }
  // Handed out after a fault as well; the counts then go only as far as the pass got.
  if (counts) *counts = c;
  return f;
}
}  // namespace

TEST(RdfGrammarOptions, DocumenterRules) {
  TempFolder t;
  std::vector<float> v;
  // Lines 1 to 4 are header whatever they hold.
  EXPECT_EQ(scanWith(scriberGrammar(), t, {"1", "2", "3", "4", "5"}, &v).fault, Fault::None);
  EXPECT_EQ(v, std::vector<float>{5});
  EXPECT_EQ(scanWith(scriberGrammar(), t, withHead({"5%"})).fault, Fault::PercentSign);
  EXPECT_EQ(scanWith(scriberGrammar(), t, {"' a", "NCHEMICALS = 1", "TOTALLOD = 1", "' d", "1,1"}).fault,
            Fault::LodInCumulative);
  EXPECT_EQ(scanWith(scriberGrammar(), t, {"' a", "NCHEMICALS = 1", "TOTALFREQ = 1", "' d", "1,1"}).fault,
            Fault::FreqInCumulative);
  // A listed 0 is accepted by itself. It is the combination with TOTALZ on the next line that the
  // documenter refuses.
  EXPECT_EQ(scanWith(scriberGrammar(), t, withHead({"0"})).fault, Fault::None);
  EXPECT_EQ(scanWith(scriberGrammar(), t, {"TOTALZ = 1", "' b", "' c", "' d", "0"}).fault, Fault::ZeroWithTotalZ);
  // The dietary editors take a listed zero; TOTALLOD after NCHEMICALS they refuse, as the acute
  // run does.
  EXPECT_EQ(scanWith(drevGrammar(), t, {"TOTALZ = 1", "' b", "' c", "' d", "0"}).fault, Fault::None);
  EXPECT_EQ(scanWith(drevGrammar(), t, {"' a", "NCHEMICALS = 1", "TOTALLOD = 1 LODRES=.5", "' d", "1,1"}).fault,
            Fault::LodInCumulative);
}

// The row check of cumulative files: on for the documenter, the acute program and the dietary
// editors (which hold a file to the acute run's rules), off for the aggregate program.
TEST(RdfGrammarOptions, CumulativeRowSums) {
  TempFolder t;
  const std::string path = t.folder() + "r.rdf";
  // Runs the row pass alone, without the two passes that normally produce its counts.
  auto rows = [&](const GrammarOptions& o, const std::vector<std::string>& lines) {
    t.writeLines("r.rdf", lines);
    Progress progress;
    Scanner s(o, progress);
    FileCounts c;
    c.headerLines = 4;
    c.chemicalCount = 2;
    c.singleValueCount = 2;
    return s.rowPass(path, c);
  };
  const std::vector<std::string> off = {"NCHEMICALS = 2", "'", "'", "'", "10, 4, 6", "' between", "", "10, 4, 5.99"};
  EXPECT_EQ(rows(aggregateGrammar(), off).fault, Fault::None);
  for (const GrammarOptions& o : {scriberGrammar(), acuteGrammar(), drevGrammar()}) {
    const FaultInfo f = rows(o, off);
    EXPECT_EQ(f.fault, Fault::RowSumOutside);
    EXPECT_EQ(f.pass, 3);
    EXPECT_EQ(f.row, 2);
    EXPECT_EQ(f.line, 8);
    EXPECT_EQ(f.rowTotal, 10.f);
    // Written as a sum of floats, because 4.f + 5.99f need not be the same float as the literal
    // 9.99f.
    EXPECT_EQ(f.rowSum, 4.f + 5.99f);
    EXPECT_EQ(f.declared, 2);  // the chemical count, which the messages name
  }
  const GrammarOptions o = scriberGrammar();
  EXPECT_EQ(rows(o, {"' a", "'", "'", "'", "10, 4, 6.0009", "2 ' a row over", "1 , 1"}).fault, Fault::None);
  // A missing row: the line after the last; a missing residue: the row's line.
  FaultInfo f = rows(o, {"' a", "'", "'", "'", "10, 4, 6"});
  EXPECT_EQ(f.fault, Fault::RowIncomplete);
  EXPECT_EQ(f.row, 2);
  EXPECT_EQ(f.line, 6);
  f = rows(o, {"' a", "'", "'", "'", "10, 4, 6", "2, 1"});
  EXPECT_EQ(f.fault, Fault::RowIncomplete);
  // The second row has its total and one of two residues when the file ends. The line named is 6,
  // where the row started.
  EXPECT_EQ(f.line, 6);
  f = rows(o, {"' a", "'", "'", "'", "10, 4, 6", "2, x, 1"});
  EXPECT_EQ(f.fault, Fault::RowNotNumeric);
  EXPECT_EQ(f.line, 6);
}

TEST(RdfGrammarOptions, AcuteRules) {
  TempFolder t;
  FileCounts c;
  std::vector<float> v;
  // Looser than the dietary editors in two ways: NCHEMICALS needs no "=", and the CHEMICAL(i)
  // lines can come in any order. Quotes around a name and a remark behind it are taken off.
  auto f = scanWith(acuteGrammar(), t,
                    {"' a", "NCHEMICALS 2", "CHEMICAL(2) = \"B.RDF\"", "CHEMICAL(1)=a.rdf ' first", "POTENCY(1) = 3",
                     "1.5,1,.5"},
                    &v, &c);
  ASSERT_EQ(f.fault, Fault::None);
  EXPECT_EQ(c.chemicalCount, 2);
  // The names are stored by chemical number, so 41 entries cover the numbers 1 to 40 and
  // CHEMICAL(1) is found at index 1. The size is asserted first, as the lines below index into the
  // list.
  ASSERT_EQ(c.chemicalNames.size(), 41u);
  EXPECT_EQ(c.chemicalNames[1], "a.rdf");
  EXPECT_EQ(c.chemicalNames[2], "B.RDF");
  EXPECT_EQ(v, std::vector<float>{1.5f});
  // 41 is the first number past the highest chemical number of 40, and it is refused for that even
  // though NCHEMICALS is only 1.
  EXPECT_EQ(scanWith(acuteGrammar(), t, {"' a", "NCHEMICALS = 1", "CHEMICAL(41) = X", "' d", "1,1"}).fault,
            Fault::ChemicalNumberRange);
  EXPECT_EQ(scanWith(acuteGrammar(), t, {"' a", "NCHEMICALS = 1", "CHEMICAL(1 = X", "' d", "1,1"}).fault,
            Fault::ChemicalNoClosingParen);
  EXPECT_EQ(scanWith(acuteGrammar(), t, {"' a", "NCHEMICALS = 1", "' c", "' d", "x,1"}).fault,
            Fault::ValueNotNumeric);
  // Before NCHEMICALS a CHEMICAL( line is no keyword: free text on lines 1 to 4.
  EXPECT_EQ(scanWith(acuteGrammar(), t, {"CHEMICAL(1) = A", "' b", "' c", "' d", "1"}).fault, Fault::None);
}

// A cumulative run tells the chemicals of its files apart by name, and a name ends at
// its first blank: chemicals whose names agree after that cut refuse the file.
TEST(RdfGrammarOptions, AcuteChemicalNamesMustDifferAfterTheCut) {
  TempFolder t;
  struct Case {
    const char* what;
    std::vector<std::string> chemicalLines;
    Fault want;
  };
  // In the first case both names are cut to "Chem", quotes or not. The comparison ignores case,
  // for accented letters too. It covers the chemicals up to NCHEMICALS = 2, so the X of
  // CHEMICAL(3) may repeat that of CHEMICAL(1), and names left out don't count as equal to each
  // other.
  const Case cases[] = {
      {"cut to one name", {"CHEMICAL(1) = Chem A", "CHEMICAL(2) = \"Chem B\""}, Fault::ChemicalNameRepeated},
      {"same name in another case", {"CHEMICAL(1) = chemx.rdf", "CHEMICAL(2) = CHEMX.RDF"}, Fault::ChemicalNameRepeated},
      // Every letter of the 8-bit text has its case (past line 5, where such letters may stand).
      {"same name with an accented letter in another case",
       {"' c", "' d", "' e", "CHEMICAL(1) = \xe9thion", "CHEMICAL(2) = \xc9THION"}, Fault::ChemicalNameRepeated},
      {"a chemical named again in another case", {"' c", "' d", "' e", "CHEMICAL(1) = \xe9thion",
                                                   "CHEMICAL(1) = \xc9THION", "CHEMICAL(2) = X"}, Fault::None},
      {"distinct names", {"CHEMICAL(1) = ChemA", "CHEMICAL(2) = ChemB"}, Fault::None},
      // A chemical given two names: the run would take the later one (RunLoadersRefuseAKeywordGivenTwice).
      {"a later line gives the chemical another name", {"CHEMICAL(1) = X", "CHEMICAL(1) = Y", "CHEMICAL(2) = X"},
       Fault::KeywordRepeated},
      {"names left out", {"POTENCY(1) = 1", "' no names"}, Fault::None},
      {"a name beyond NCHEMICALS", {"CHEMICAL(1) = X", "CHEMICAL(2) = Y", "CHEMICAL(3) = X"}, Fault::None},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = {"' a", "NCHEMICALS = 2"};
    lines.insert(lines.end(), c.chemicalLines.begin(), c.chemicalLines.end());
    lines.push_back("1.5, 1, .5");
    FaultInfo f = scanWith(acuteGrammar(), t, lines);
    EXPECT_EQ(f.fault, c.want) << c.what;
  }
  // The dietary editors do not read the names: the same file passes there.
  EXPECT_EQ(scanWith(drevGrammar(), t, {"' a", "NCHEMICALS = 2", "CHEMICAL(1) = Chem A", "CHEMICAL(2) = Chem B",
                                        "1.5, 1, .5"})
                .fault,
            Fault::None);

  // Whatever the caller's table, the refusal says what is wrong.
  FaultInfo f = scanWith(acuteGrammar(), t, {"' a", "NCHEMICALS = 2", "CHEMICAL(1) = Chem A", "CHEMICAL(2) = chem B",
                                             "1.5, 1, .5"});
  plat::ScriptedUi ui;
  // The table passed in answers "generic" to whatever it is asked. The text expected below proves
  // that this fault is worded by showFault itself, so a caller's table need not know it.
  showFault(ui, [](const FaultInfo&) { return Message{"generic", "generic"}; }, f);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text,
            "In RDF file " + t.folder() + "o.rdf .  CHEMICAL(1) and CHEMICAL(2) both name the chemical chem. A chemical "
            "name ends at its first blank, so the names of the chemicals of a file must differ before their first "
            "blank. Can't continue.");
  EXPECT_EQ(ui.messages()[0].title, "RDF file error");
  EXPECT_EQ(ui.messages()[0].icon, plat::Icon::Information);
}

// The sample must be countable in a signed 32-bit integer, at most 2147483647. Two frequencies of
// 2000000000 fit one by one but not together, so the running total has to be checked and not just
// the single line.
TEST(RdfGrammarOptions, ValueCountsStayWithin32Bits) {
  TempFolder t;
  FileCounts c;
  // Streamed readers allow 32-bit counts: two frequencies of 2e9 pass that.
  EXPECT_EQ(scanWith(acuteGrammar(), t, withHead({"2000000000, 1", "2000000000, 2"})).fault, Fault::TooManyValues);
  // Here one frequency alone is beyond the range, so it must be caught before it is narrowed to 32
  // bits.
  EXPECT_EQ(scanWith(acuteGrammar(), t, withHead({"1e12, 1"})).fault, Fault::TooManyValues);
  // A count given by a keyword has the same bound but a fault of its own, since 3e9 is wrong
  // before any value is listed.
  EXPECT_EQ(scanWith(acuteGrammar(), t, {"' a", "TOTALZ = 3e9", "' c", "' d", "1"}).fault,
            Fault::KeywordValueTooLarge);
}

TEST(RdfGrammarOptions, AggregateRules) {
  TempFolder t;
  std::vector<float> v;
  EXPECT_EQ(scanWith(aggregateGrammar(), t, {"' a", "NCHEMICALS = 1", "' c", "' d", "1,1"}).fault,
            Fault::NChemicalsRefused);
  ASSERT_EQ(scanWith(aggregateGrammar(), t, {"1", "2", "3", "4", "5%", "2, 0.5% ' x"}, &v).fault, Fault::None);
  EXPECT_EQ(v, (std::vector<float>{5, 0.5f, 0.5f}));
}

// The readers that load a run's values (the acute and the aggregate program) refuse a
// value below 0 where it stands, with its line and value; the editors and the documenter
// take the file as it stands.
TEST(RdfGrammarOptions, RunLoadersRefuseNegativeValues) {
  TempFolder t;
  // The keyword is empty when the negative number is a listed value. Otherwise it names the
  // keyword line it stands on, and value holds the number given there.
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    int64_t line;
    float value;
    const char* keyword;
  };
  const Case cases[] = {
      {"a single value", {"' a", "' b", "' c", "' d", "1", "-0.5 ' x", "2"}, 6, -0.5f, ""},
      {"the residue of a pair", {"' a", "' b", "' c", "' d", "3, 1", "2, -2"}, 6, -2.0f, ""},
      {"LODRES beside TOTALLOD", {"' a", "TOTALLOD = 2 LODRES = -.01", "' c", "' d", "1"}, 2, -0.01f, "LODRES"},
      {"LODRES on its own line", {"' a", "TOTALLOD = 2", "LODRES -1E-3", "' d", "1"}, 3, -0.001f, "LODRES"},
      {"the zeros counted by TOTALZ", {"' a", "TOTALZ = -3", "' c", "' d", "1"}, 2, -3.0f, "TOTALZ"},
      {"the LOD values counted by TOTALLOD", {"' a", "' b", "TOTALLOD = -2 LODRES = .1", "' d", "1"}, 3, -2.0f,
       "TOTALLOD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The dietary editors' options stand in this list as well, so three of the four grammars
    // refuse the file with the same fault, line and value.
    for (const GrammarOptions& o : {acuteGrammar(), aggregateGrammar(), drevGrammar()}) {
      const FaultInfo f = scanWith(o, t, c.lines);
      EXPECT_EQ(f.fault, Fault::NegativeValue);
      EXPECT_EQ(f.pass, 1);
      EXPECT_EQ(f.line, c.line);
      EXPECT_EQ(f.value, c.value);
      // In this fault valueText carries the name of the keyword, not the text of the number.
      EXPECT_EQ(f.valueText, c.keyword);
    }
    // Rules out this one fault and no more, so the documenter stays free to refuse one of the
    // files for another reason.
    EXPECT_NE(scanWith(scriberGrammar(), t, c.lines).fault, Fault::NegativeValue);
  }
  // A zero written with a sign is no negative value.
  EXPECT_EQ(scanWith(aggregateGrammar(), t, withHead({"-0", "1"})).fault, Fault::None);

  // The acute program's cumulative rows: the total in the first pass, a chemical residue
  // in the row pass.
  const std::vector<std::string> head = {"' a", "NCHEMICALS = 2", "' c", "' d"};
  std::vector<std::string> lines = head;
  // The second row adds up, -.5 + -.5 = -1, so its sign is the one thing wrong with it. The total
  // is a listed value, and the first pass stops there.
  lines.insert(lines.end(), {"1, .5, .5", "-1, -.5, -.5"});
  FaultInfo f = scanWith(acuteGrammar(), t, lines);
  EXPECT_EQ(f.fault, Fault::NegativeValue);
  EXPECT_EQ(f.line, 6);
  EXPECT_EQ(f.value, -1.0f);
  lines = head;
  // The second row adds up to its total of 0, so neither the first two passes, which look at the
  // totals, nor the check of the sum can object. The negative residue shows up only when the row
  // pass looks at each residue.
  lines.insert(lines.end(), {"1, .5, .5", "0, 1.5, -1.5"});
  FileCounts c;
  // Must succeed for the next step to mean anything: the counts filled here tell the row pass
  // where the data starts and how many rows and residues to read.
  ASSERT_EQ(scanWith(acuteGrammar(), t, lines, nullptr, &c).fault, Fault::None);
  Progress progress;
  const GrammarOptions acute = acuteGrammar();
  f = Scanner(acute, progress).rowPass(t.folder() + "o.rdf", c);
  EXPECT_EQ(f.fault, Fault::NegativeValue);
  EXPECT_EQ(f.row, 2);
  EXPECT_EQ(f.line, 6);
  EXPECT_EQ(f.value, -1.5f);
  // Worded alike by both programs: the file as the disk spells it, the line, the value.
  EXPECT_EQ(negativeValueText(f), "File " + t.folder() + "o.rdf holds the negative value -1.5 at line 6 (row 2)");
}

// A keyword given twice with two values: the passes take the later one, so the run loaders and
// the dietary editors refuse the file naming both lines and values; the same value given again
// means the same.  The documenter takes the file as it stands.
TEST(RdfGrammarOptions, RunLoadersRefuseAKeywordGivenTwice) {
  TempFolder t;
  // One row for each keyword, with the lines and values of both places. The values are kept as
  // written in the file, such as ".1", because the message quotes them. A null keyword marks a
  // file that has to be read without a fault.
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    const char* keyword;  // nullptr: read
    int64_t firstLine = 0, line = 0;
    const char* firstValue = "";
    const char* secondValue = "";
    // Set for the rows about NCHEMICALS and CHEMICAL(i): the aggregate program refuses NCHEMICALS
    // outright, so it would stop there before the repetition is seen.
    bool acuteOnly = false;
  };
  // Numbers are compared by value, so 12 and 12.0 agree, and names without regard to case, so
  // A.RDF and a.rdf agree. A keyword without a number still counts as given: TOTALFREQ = 1
  // followed by a bare TOTALFREQ is a contradiction, with an empty second value.
  const Case cases[] = {
      {"TOTALZ", {"' a", "TOTALZ = 12", "' c", "TOTALZ 20", "1"}, "TOTALZ", 2, 4, "12", "20"},
      {"TOTALLOD", {"' a", "TOTALLOD = 2 LODRES = .1", "TOTALLOD=3", "' d", "1"}, "TOTALLOD", 2, 3, "2", "3"},
      {"LODRES beside TOTALLOD and on its own line", {"' a", "TOTALLOD = 2 LODRES = .1", "LODRES = .2", "' d", "1"},
       "LODRES", 2, 3, ".1", ".2"},
      {"TOTALNZ", {"' a", "TOTALNZ = 2", "TOTALNZ = 0", "' d", "1", "2"}, "TOTALNZ", 2, 3, "2", "0"},
      {"TOTALFREQ", {"' a", "TOTALFREQ = 1", "TOTALFREQ", "' d", "2, 1"}, "TOTALFREQ", 2, 3, "1", ""},
      {"NCHEMICALS", {"' a", "NCHEMICALS = 1", "NCHEMICALS = 2", "' d", "1, .5, .5"}, "NCHEMICALS", 2, 3, "1", "2",
       true},
      {"CHEMICAL(1) with another name",
       {"NCHEMICALS = 1", "CHEMICAL(1) = A.RDF", "CHEMICAL(1) = B.RDF", "' d", "1, 1"}, "CHEMICAL(1)", 2, 3, "A.RDF",
       "B.RDF", true},
      {"the same TOTALZ twice", {"' a", "TOTALZ = 12", "' c", "TOTALZ = 12.0", "1"}, nullptr},
      {"the same name in another case", {"NCHEMICALS = 1", "CHEMICAL(1) = A.RDF", "CHEMICAL(1) = a.rdf", "' d", "1, 1"},
       nullptr, 0, 0, "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<GrammarOptions> runs = {acuteGrammar()};
    // (The editors read CHEMICAL(i) lines in their sequence, which a repeated one breaks first.)
    if (!c.acuteOnly) runs.insert(runs.end(), {aggregateGrammar(), drevGrammar()});
    for (const GrammarOptions& o : runs) {
      const FaultInfo f = scanWith(o, t, c.lines);
      if (!c.keyword) {
        EXPECT_EQ(f.fault, Fault::None);
        continue;
      }
      ASSERT_EQ(f.fault, Fault::KeywordRepeated);
      EXPECT_EQ(f.keyword, c.keyword);
      EXPECT_EQ(f.firstLine, c.firstLine);
      EXPECT_EQ(f.line, c.line);
      EXPECT_EQ(f.firstValue, c.firstValue);
      EXPECT_EQ(f.secondValue, c.secondValue);
    }
    EXPECT_NE(scanWith(scriberGrammar(), t, c.lines).fault, Fault::KeywordRepeated);
  }
  const FaultInfo f = scanWith(aggregateGrammar(), t, cases[0].lines);
  EXPECT_EQ(repeatedKeywordText(f), "File " + t.folder() +
                                        "o.rdf gives TOTALZ twice, on line 2 (12) and on line 4 (20). A distribution "
                                        "file gives each keyword once. Correct the file and run the analysis again. "
                                        "Can't continue.");
}

// One row for each refusal of the acute run's reading of a distribution file that the dietary
// editors once read without a word: their reader (the distribution table of a list row)
// refuses it too, with one message naming the file and the line or row.
TEST(RdfReader, TheDietaryEditorsRefuseWhatTheAcuteRunRefuses) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string text;  // "%P" stands for the completed path
  };
  const std::vector<std::string> two = {"NCHEMICALS = 2", "'", "'", "'", "10, 4, 6"};
  const auto cumulative = [&](std::vector<std::string> rows) {
    std::vector<std::string> v = two;
    v.insert(v.end(), rows.begin(), rows.end());
    return v;
  };
  const Case cases[] = {
      {"a negative value", withHead({"1", "-0.5"}),
       "File %P holds the negative value -.5 at line 6, where only residues of 0 or more can stand. Correct the RDF "
       "file and run the analysis again. Can't continue."},
      {"a keyword given twice", {"' a", "TOTALZ = 12", "' c", "TOTALZ 20", "1"},
       "File %P gives TOTALZ twice, on line 2 (12) and on line 4 (20). A distribution file gives each keyword once. "
       "Correct the file and run the analysis again. Can't continue."},
      {"TOTALLOD in a cumulative file", {"' a", "NCHEMICALS = 1", "TOTALLOD = 1 LODRES=.5", "' d", "1,1"},
       "RDF file %P .  You cannot use keywords TOTALLOD and NChemicals in the same rdf file."},
      {"TOTALFREQ in a cumulative file", {"' a", "NCHEMICALS = 1", "TOTALFREQ = 1", "' d", "1,1"},
       "In RDF file %P, you can't use keyword TOTALFREQ with cumulative rdf files."},
      {"a row whose total is not its sum", cumulative({"' between", "", "10, 4, 5.99"}),
       "In rdf file %P in row  2 the total residue value in column 1 does not equal the sum of the  2 residue values "
       "that follow in that row."},
      {"a row without its residues", cumulative({"2, 1"}),
       "In rdf file %P in row  2 the total residue value in column 1 is not followed by the 2 residue values of that "
       "row."},
      {"a row holding a word", cumulative({"2, x, 1"}),
       "In rdf file %P in row  2 there is a non-numeric character where a residue value is expected."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder t;
    // The acute run refuses it, in one of its passes.
    FileCounts counts;
    // Covers the first two passes. The counts are kept, as the row pass may need them next.
    FaultInfo acute = scanWith(acuteGrammar(), t, c.lines, nullptr, &counts);
    // The rows with a wrong sum, a missing residue or a word among the residues have a sound
    // total, so the first two passes let them through and the row pass has to find the fault.
    if (!acute) {  // the rows of a cumulative file
      Progress progress;
      const GrammarOptions o = acuteGrammar();
      acute = Scanner(o, progress).rowPass(t.folder() + "o.rdf", counts);
    }
    EXPECT_TRUE(acute) << "the acute run reads it";
    // The editors' reader refuses it with the acute run's words.
    t.writeLines("r.rdf", c.lines);
    // The other half of the check: the same lines through the dietary editors' reader with its
    // default configuration, which must run the row pass by itself.
    Read rd;
    readOne(rd, t, "r.rdf");
    EXPECT_EQ(rd.r.status, 1);
    std::string text = c.text;
    // The replacement is made without a test, so each text in the table has to contain "%P";
    // without it the call would throw.
    text.replace(text.find("%P"), 2, t.folder() + "r.rdf");
    EXPECT_EQ(rd.ui.messages().size(), 1u);
    // Leaves this case before messages()[0] is touched, but goes on with the remaining ones; an
    // ASSERT would end the whole test here.
    if (rd.ui.messages().empty()) continue;
    EXPECT_EQ(rd.ui.messages()[0].text, text);
    EXPECT_EQ(rd.ui.messages()[0].title, "RDF file error");
  }
}

// ---------------------------------------------------------------------------------

TEST(SortResidueValues, SortsInPlaceBetweenPositions) {
  std::vector<float> v = {3, 1, 2};
  // Positions count from 1 and the last one is included, so 1 to 3 covers the whole vector.
  SortResidueValues(v, 1, 3);
  EXPECT_EQ(v, (std::vector<float>{1, 2, 3}));
  std::vector<float> one = {5};
  // First and last position are the same: a range of one value, which must come back unchanged.
  SortResidueValues(one, 1, 1);
  EXPECT_EQ(one, std::vector<float>{5});
  std::vector<float> part = {9, 4, 4, 1, 4, 0};
  // Positions 2 to 5 hold 4, 4, 1, 4 and become 1, 4, 4, 4. The 9 before them and the 0 behind
  // them are out of order on purpose, so a sort that strays over its bounds is noticed.
  SortResidueValues(part, 2, 5);  // position 1 and 6 stay
  EXPECT_EQ(part, (std::vector<float>{9, 1, 4, 4, 4, 0}));

  // The seed is fixed, so that a failure can be repeated with the same numbers.
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> d(0, 50);
  std::vector<float> big(20000);
  // There are 51 possible values, 0 to 12.5 in quarters, for 20000 places, so each one is repeated
  // some 390 times on average. Quarters are exact in a float, and the comparison with std::sort
  // can be made without a tolerance.
  for (auto& x : big) x = static_cast<float>(d(gen)) / 4;
  std::vector<float> want = big;
  std::sort(want.begin(), want.end());
  SortResidueValues(big, 1, static_cast<int64_t>(big.size()));
  EXPECT_EQ(big, want);
  std::vector<float> same(5000, 2.5f);  // many equal values: no deep recursion, no fault
  SortResidueValues(same, 1, 5000);
  EXPECT_EQ(same, std::vector<float>(5000, 2.5f));
}
