// The documentation run: the counts and values of table mode, the refusals with their
// messages, and the opening steps.
#include <fstream>
#include <iterator>

#include "scriber10/core/messages.h"
#include "scriber10/tests/scriber_fixture.h"

namespace scriber10 {
namespace {

using plat::Answer;
using plat::Icon;
using testing::crlf;
using testing::ScriberRun;

using Documenting = ScriberRun;

// The pair 2, .5 expands to two values and 1, .7 to one, so three data lines give four table
// values in file order, unsorted. The counts stay per line: one value without a frequency and two
// pairs. Results of a single file sit at index 1. Table mode hands everything back in the result,
// so neither a report nor a message may appear.
TEST_F(Documenting, TableModeExpandsPairsInFileOrder) {
  const auto r = single("a.rdf", crlf({"' one", "' two", "' three", "' four", "2, .5", "1, .7", ".9"}), RunMode::Table);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.TableValues, (std::vector<float>{.5f, .5f, .7f, .9f}));
  EXPECT_EQ(r.TableValueCount, 4);
  EXPECT_EQ(r.NonZeroCounts[1], 1);
  EXPECT_EQ(r.PairCounts[1], 2);
  EXPECT_EQ(r.HeaderLineCounts[1], 4);
  EXPECT_FALSE(dir.exists("report.txt"));
  EXPECT_TRUE(ui.calls().empty());
  EXPECT_EQ(s.BusyFlag, 0);
}

// ---------------------------------------------------------------------------------
// Refusals: text, title and icon of each.

struct Refusal {
  // Also serves as the suffix of the test's name, so it must be unique within the list and contain
  // only letters, digits or underscores.
  const char* name;
  std::string contents;
  std::string text;  // "@" stands for the file's path
  std::string title;
  Icon icon;
  // Most refusals do not depend on the mode. Table is set where the case is meant to be met while
  // values are being read into the table, such as the frequency limit of 32767.
  RunMode mode = RunMode::Report;
};

class Refusals : public ScriberRun, public ::testing::WithParamInterface<Refusal> {};

// Each case writes one file, runs it and expects status 1, a released BusyFlag, one message and no
// report. The exact count of messages matters: a refusal must not be followed by a second
// complaint about the same file.
TEST_P(Refusals, StopTheRunWithTheirMessage) {
  const Refusal& c = GetParam();
  const auto r = single("x.rdf", c.contents, c.mode);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(s.BusyFlag, 0);
  ASSERT_EQ(ui.messages().size(), 1u);
  std::string text = c.text;
  // Puts the real path in place of each marker. The search restarts at the beginning after a
  // replacement, so the path itself must not contain the marker, or the loop would not end.
  for (auto at = text.find('@'); at != std::string::npos; at = text.find('@')) text.replace(at, 1, path("x.rdf"));
  EXPECT_EQ(ui.messages()[0].text, text);
  EXPECT_EQ(ui.messages()[0].title, c.title);
  EXPECT_EQ(ui.messages()[0].icon, c.icon);
  EXPECT_FALSE(dir.exists("report.txt"));
  // Every file was closed: the folder can be emptied at once.
  dir.remove("x.rdf");
  EXPECT_FALSE(dir.exists("x.rdf"));
}

const std::string kCumulative = "NCHEMICALS = 2\r\n'\r\n'\r\n'\r\n";

INSTANTIATE_TEST_SUITE_P(
    Table, Refusals,
    ::testing::Values(
        Refusal{"WordProcessingCodes", crlf({"' caf\xe9", "1"}),
                "The RDF file @ appears to have word-processing codes in it (codes that cannot be entered from the "
                "keyboard). This RDF file cannot be used. It needs to be saved as a text file using only characters "
                "from the keyboard.",
                "Problem reading RDF file", Icon::Critical},
        Refusal{"LodAfterNChemicals", crlf({"NCHEMICALS = 2", "TOTALLOD = 2"}),
                "Error in file @: keyword NCHEMICALS can't be used in same RDF file with keywords TOTALLOD. Can't "
                "continue.",
                "Scriber", Icon::Critical},
        Refusal{"FreqAfterNChemicals", crlf({"NCHEMICALS = 2", "TOTALFREQ = 2"}),
                "Error in file @: keyword NCHEMICALS can't be used in same RDF file with keyword TOTALFREQ. Can't "
                "continue.",
                "Scriber", Icon::Critical},
        Refusal{"NChemicalsAfterFreq", crlf({"TOTALFREQ = 2", "NCHEMICALS = 2"}),
                "Error in file @: keyword NCHEMICALS can't be used in same RDF file with keywords TOTALLOD or "
                "TOTALFREQ. Can't continue.",
                "Scriber", Icon::Critical},
        Refusal{"NChemicalsWithoutEquals", crlf({"NCHEMICALS 2"}),
                "Error in file @: keyword NCHEMICALS shown without '= x'  . Can't continue.", "Scriber",
                Icon::Critical},
        Refusal{"NChemicals41", crlf({"NCHEMICALS = 41"}),
                "Error in file @: keyword NCHEMICALS shown with number as 41; Number of chemicals must be between 1 "
                "and 40. Can't continue.",
                "Scriber", Icon::Critical},
        Refusal{"ChemicalWithoutNChemicals", crlf({"CHEMICAL(1) = A.RDF"}),
                "Error in file @: keyword CHEMICAL(X) used without keyword NCHEMICALS. Can't continue.", "Scriber",
                Icon::Critical},
        Refusal{"ChemicalThreeDigitIndex", crlf({"NCHEMICALS = 2", "CHEMICAL(100) = A.RDF"}),
                "Error in file @ keyword shown as CHEMICAL(100) = A.RDF does not have proper index numbering "
                "(should be 'CHEMICAL(i) = FILENAME.RDF'). Can't continue.",
                "Scriber", Icon::Critical},
        Refusal{"ChemicalOutOfSequence", crlf({"NCHEMICALS = 3", "CHEMICAL(1) = A.RDF", "chemical(3) = c.rdf"}),
                "Error in file @ keyword shown as CHEMICAL(3) = C.RDF index numbering is out of sequence. Can't "
                "continue.",
                "Scriber", Icon::Critical},
        // Any text file reads as a distribution file without values: said as Generate
        // Distribution says it, and nothing is documented.
        Refusal{"ShoppingList", crlf({"milk", "eggs", "bread"}),
                "Distribution file @ holds no residue values and declares no zero or LOD values; it is not a "
                "distribution file to document.",
                "Scriber", Icon::Exclamation},
        Refusal{"EmptyFile", "",
                "Distribution file @ holds no residue values and declares no zero or LOD values; it is not a "
                "distribution file to document.",
                "Scriber", Icon::Exclamation},
        Refusal{"LodWithoutLodRes", crlf({"TOTALLOD = 3", "'", "'", "'", "1"}),
                "Error in file @: LODRES set to 0. Can't continue.", "Scriber", Icon::Critical},
        Refusal{"BlankNotSetOff", crlf({"'", "'", "'", "'", "1 2"}),
                "In RDF file @ at line  5 there are comments or some other characters which are not set off with a "
                "(') or (DOC).",
                "RDF file error", Icon::Critical},
        Refusal{"PotencyAfterLineFour", crlf({"NCHEMICALS = 1", "'", "'", "'", "POTENCY(1) = 2"}),
                "In RDF file @ at line  5 there are comments or some other characters which are not set off with a "
                "(') or (DOC).",
                "RDF file error", Icon::Critical},
        Refusal{"Percent", crlf({"'", "'", "'", "'", "1", "5%"}),
                "Error in file @ at line 6. The residue (or contact or exposure) value has a '%' sign attached. This "
                "is not permitted. Can't continue.",
                "Scriber file error", Icon::Critical},
        Refusal{"CumulativeWithoutComponents", kCumulative + "10\r\n",
                "Error in file @ at line 5. This file is designated as containing cumulative residue data but can't "
                "find chemical-specific residues on this line .",
                "Can't continue", Icon::Critical},
        Refusal{"FrequencyZero", crlf({"'", "'", "'", "'", "0, 1"}),
                "Error in file @ at line 5. The residue (or contact or exposure) frequency value is set to 0.",
                "Can't continue", Icon::Critical},
        Refusal{"FrequencyNegative", crlf({"'", "'", "'", "'", "-2, 1"}),
                "Error in file @ at line 5. The residue (or contact or exposure) frequency value is below 1.",
                "Can't continue", Icon::Critical},
        Refusal{"FrequencyAboveTableLimit", crlf({"'", "'", "'", "'", "32768, 1"}),
                "Error in file @ at line 5. The residue (or contact or exposure) frequency value is above 32767.",
                "Can't continue", Icon::Critical, RunMode::Table},
        Refusal{"PairNotNumeric", crlf({"'", "'", "'", "'", "2, x"}),
                "Error in file @ at line 5. There is a non-numeric character string where a frequency-residue pair "
                "is expected. Can't continue.",
                "Scriber file error", Icon::Critical},
        Refusal{"FrequencyBeyond32Bits", crlf({"'", "'", "'", "'", "3000000000, 1"}),
                "Error in file @ at line 5. There is a non-numeric character string where a frequency-residue pair "
                "is expected. Can't continue.",
                "Scriber file error", Icon::Critical},
        Refusal{"ValueNotNumeric", crlf({"'", "'", "'", "'", "abc"}),
                "Error in file @ at line 5. There is a non-numeric character string where a residue value is "
                "expected. Can't continue.",
                "Scriber file error", Icon::Critical},
        Refusal{"ValueBeyondSingleRange", crlf({"'", "'", "'", "'", "1E+39"}),
                "Error in file @ at line 5: the value 1E+39 lies outside the range of values the file can hold "
                "(-3.402823E+38 to 3.402823E+38). Can't continue.",
                "Scriber file error", Icon::Critical},
        Refusal{"TotalNZMismatch", crlf({"TOTALNZ = 3", "'", "'", "'", "1", "2"}),
                "Error in file @: The number of residues without frequencies (2) does not equal declared value "
                "(TOTALNZ = 3)",
                "Can't continue", Icon::Critical},
        Refusal{"TotalNZWithoutData", crlf({"TOTALNZ = 3"}),
                "Error in file @: The number of residues without frequencies (0) does not equal declared value "
                "(TOTALNZ = 3)",
                "Can't continue", Icon::Critical},
        Refusal{"TotalFreqMismatch", crlf({"TOTALFREQ = 2", "'", "'", "'", "2, 1"}),
                "Error in file @: The number of frequency-residue pairs (1) does not equal declared value "
                "(TOTALFREQ = 2)",
                "Can't continue", Icon::Critical},
        Refusal{"ZeroWithTotalZ", crlf({"TOTALZ = 0", "'", "'", "'", "1", "0"}),
                "If you declare TOTALZ in header of file, you cannot place zero values in the list of residues. @ is "
                "an invalid file. Please edit.",
                "Scriber program", Icon::Information},
        Refusal{"RowEndsEarly", kCumulative + "10, 4\r\n",
                "Error reading cumulative RDF file @ at line  5 (from top of file). File end is reached while still "
                "trying to read cumulative residue data. Can't continue.",
                "Cumulative RDF file error", Icon::Exclamation},
        Refusal{"RowSumOff", kCumulative + "10, 4, 6\r\n' between rows\r\n\r\n10, 4, 5.99\r\n",
                "Error reading cumulative RDF file @ at line  8 (from top of file). Sum of component residues on "
                "this line ( 9.99) do not add up to the cumulative residue in the first column ( 10). (Tolerance = "
                "0.01%.) Can't continue.",
                "Cumulative RDF file error", Icon::Exclamation},
        Refusal{"RowTotalNotNumeric", kCumulative + "ten, 4, 6\r\n",
                "Error reading cumulative RDF file @ at line  5 (from top of file). A residue on this line is not a "
                "number. Can't continue.",
                "Cumulative RDF file error", Icon::Exclamation, RunMode::Table}),
    [](const ::testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------------
// Files that pass: what the first pass takes from them.

struct Passing {
  // A file that must be accepted, with the counts and values expected from it. Fields left out of
  // a case stay 0, so they are checked as zero and not skipped.
  const char* name;
  std::string contents;
  // nonZero counts the lines holding a value without a frequency, and a listed 0 is one of them:
  // ZeroWithoutTotalZ expects 2 for 0 and 1. pairs counts lines as well, so 3 ,0.5 is one pair
  // although it yields three values. zeros and lods are the numbers declared in the header, not
  // found in the data.
  int32_t nonZero = 0, pairs = 0, zeros = 0, lods = 0, chemicals = 0;
  // Compared exactly, so a case must give it as a float literal such as .005f; the double .005
  // would first have to be narrowed to the same value.
  float lodValue = 0;
  // Pairs are expanded and file order is kept. Declared zeros and LOD values do not appear here:
  // LodAndLodResOnOneLine declares five of them and expects only the listed 1.
  std::vector<float> values;
};

class Passes : public ScriberRun, public ::testing::WithParamInterface<Passing> {};

// Runs in table mode because only there are the values themselves compared; the counts come from
// the same result. On failure the first message is printed, which tells why the file was refused.
TEST_P(Passes, CountAndRead) {
  const Passing& c = GetParam();
  const auto r = single("p.rdf", c.contents, RunMode::Table);
  ASSERT_EQ(r.status, 0) << (ui.messages().empty() ? "" : ui.messages()[0].text);
  EXPECT_EQ(r.NonZeroCounts[1], c.nonZero);
  EXPECT_EQ(r.PairCounts[1], c.pairs);
  EXPECT_EQ(r.DeclaredZeroCounts[1], c.zeros);
  EXPECT_EQ(r.LodCounts[1], c.lods);
  EXPECT_EQ(r.LodValues[1], c.lodValue);
  EXPECT_EQ(r.ChemicalCounts[1], c.chemicals);
  EXPECT_EQ(r.TableValues, c.values);
}

// Builds n data lines of value 1, to match a declared TOTALNZ without writing the lines out.
std::string ones(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "1\r\n";
  return s;
}

// The TOTALNZ cases show that the equals sign may be missing and that a trailing comment is
// ignored; 25 must then match the 25 lines found. In CumulativeRows the second row sums to
// 10.0009, which is 0.0009 off and inside the 0.001 that 0.01 per cent of 10 allows. Only the row
// totals, 10 and 10, reach the values. The first four lines are header whatever they hold, so in
// FreeLinesOneToFour only the 5 is read.
INSTANTIATE_TEST_SUITE_P(
    Table, Passes,
    ::testing::Values(
        Passing{"TotalNZWithEqualsAndComment", crlf({"TOTALNZ = 25 'x", "'", "'", "'"}) + ones(25), 25, 0, 0, 0, 0, 0,
                std::vector<float>(25, 1.f)},
        Passing{"TotalNZWithoutEquals", crlf({"TOTALNZ 25", "'", "'", "'"}) + ones(25), 25, 0, 0, 0, 0, 0,
                std::vector<float>(25, 1.f)},
        // Nothing after "=" declares nothing: the values found are counted.
        Passing{"TotalNZEqualsAlone", crlf({"TOTALNZ =", "'", "'", "'", "1", "1"}), 2, 0, 0, 0, 0, 0, {1, 1}},
        Passing{"LodAndLodResOnOneLine", crlf({"TOTALLOD = 3 LODRES = 0.005", "TOTALZ = 2", "'", "'", "1"}), 1, 0, 2,
                3, 0, .005f, {1}},
        // Values on lines 1 to 4 are documentation; counting starts on line 5.
        Passing{"FreeLinesOneToFour", crlf({"1", "2", "3, 4", "4", "5"}), 1, 0, 0, 0, 0, 0, {5}},
        Passing{"BlankBeforeTheComma", crlf({"'", "'", "'", "'", "3 ,0.5", "2.5 'a comment"}), 1, 1, 0, 0, 0, 0,
                {.5f, .5f, .5f, 2.5f}},
        Passing{"ZeroWithoutTotalZ", crlf({"'", "'", "'", "'", "0", "1"}), 2, 0, 0, 0, 0, 0, {0, 1}},
        // The documenter shows a file as it stands: negative values too (a run refuses them).
        Passing{"NegativeValuesAsTheyStand", crlf({"TOTALLOD = 1 LODRES = -.5", "'", "'", "'", "-1", "2, -.25"}), 1, 1, 0,
                1, 0, -.5f, {-1, -.25f, -.25f}},
        Passing{"NChemicalsWithComment", crlf({"NCHEMICALS = 3 'three", "'", "'", "'", "6, 1, 2, 3"}), 1, 0, 0, 0, 3,
                0, {6}},
        // Sums within 0.01 per cent pass; comment and blank lines between rows are passed over.
        Passing{"CumulativeRows",
                crlf({"NCHEMICALS = 2", "CHEMICAL(1) = A.RDF", "CHEMICAL(2) = B.RDF", "'", "10, 4, 6", "' between", "",
                      "10, 4, 6.0009 'trailing"}),
                2, 0, 0, 0, 2, 0, {10, 10}}),
    [](const ::testing::TestParamInfo<Passing>& i) { return std::string(i.param.name); });

// The counterpart of FrequencyAboveTableLimit: 40000 is over 32767, but that limit holds for table
// mode only. A report must accept the frequency and show it in full.
TEST_F(Documenting, LargeFrequenciesPassInReportMode) {
  const auto r = single("big.rdf", crlf({"'", "'", "'", "'", "40000, .5"}), RunMode::Report);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(report().find("40000"), std::string::npos);
}

// ---------------------------------------------------------------------------------
// Opening steps.

TEST_F(Documenting, LargeRunAsksFirst) {
  std::string big = crlf({"'", "'", "'", "'"});
  while (big.size() <= 1000000) big += "1.234567\r\n";
  dir.write("big.rdf", big);
  s.designateSingle("big.rdf");
  // The answer has to be set before the call, because the question is asked and answered inside
  // the run.
  ui.answerMessage(Answer::No);
  auto r = DocumentDistributionFiles(s, RunMode::Report, ui, progress);
  // Declining gives the same status as a refusal, but the question is the only message and no
  // report is left behind.
  EXPECT_EQ(r.status, 1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text,
            "There is a very large RDF file being accessed in this run. It may take several minutes to process. Do "
            "you want to continue?");
  EXPECT_EQ(ui.messages()[0].title, "Acute Monte Carlo Analysis");
  EXPECT_EQ(ui.messages()[0].buttons, plat::Buttons::YesNo);
  EXPECT_EQ(ui.messages()[0].icon, Icon::Exclamation);
  EXPECT_FALSE(dir.exists("report.txt"));

  // The same file again with the other answer. The calls are cleared first so that the last
  // message belongs to this run, which must go on to save the report.
  ui.clearCalls();
  ui.answerMessage(Answer::Yes);
  r = DocumentDistributionFiles(s, RunMode::Report, ui, progress);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(ui.lastMessage()->text, "Report saved as " + s.ReportFileName);
}

TEST_F(Documenting, MissingFilesAreListed) {
  dir.write("here.rdf", crlf({"1"}));
  // A folder of its own, given in full in the list, so that one missing entry carries a path and
  // the other does not. The file written into it makes the folder exist while lost.rdf does not.
  const std::string other = dir / "sub/";
  dir.write("sub/keep.txt", "");
  // Entries are used from index 1, so slot 0 is left empty. DocFileCount covers slots 1 to 4
  // including the empty one, which must be passed over and not be reported as missing.
  s.DocFileList = {"", "gone.rdf", "", "here.rdf", other + "lost.rdf"};
  s.DocFileCount = 4;
  s.FileTypeCode = kRdfInR10;
  const auto r = DocumentDistributionFiles(s, RunMode::Report, ui, progress);
  // Missing files have a status of their own, 2, where refused files and declined or stopped runs
  // give 1. Both missing names come in a single message, and here.rdf, which exists, is not among
  // them.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(s.BusyFlag, 0);
  ASSERT_EQ(ui.messages().size(), 1u);
  // DefaultPath only in front of the entry without a folder.
  EXPECT_EQ(ui.messages()[0].text, "Error: Can't find the following RDF file(s): " + path("gone.rdf") + "  " + other +
                                       "lost.rdf   Can't continue.");
  EXPECT_EQ(ui.messages()[0].title, "DREV Acute Module");
  EXPECT_EQ(ui.messages()[0].icon, Icon::Critical);
}

// Slots without a name are not an error. The heading gives the number of names actually present,
// 0, although DocFileCount is 2.
TEST_F(Documenting, EmptyListStillWritesTheHeading) {
  s.DocFileList = {"", "", " "};
  // Slot 2 is emptied here, so the list that is run holds three empty names.
  s.DocFileList[2] = "";
  s.DocFileCount = 2;
  s.FileTypeCode = kRdfInR10;
  s.SourceFileName = "C.R10";
  const auto r = DocumentDistributionFiles(s, RunMode::Report, ui, progress);
  EXPECT_EQ(r.status, 0);
  // Compared as a whole, so the report must consist of the heading alone, with nothing after the
  // rule of 80 equals signs.
  EXPECT_EQ(report(), crlf({"Documentation of RDF files used in C.R10", "Number of RDF files =  0 ",
                            std::string(80, '=')}));
}

// A run to be ended stops at its next progress point, delivering nothing.
TEST_F(Documenting, StopRequestEndsTheRun) {
  // 20000 data lines make the run long enough to reach a progress point before it would finish.
  std::string many = crlf({"'", "'", "'", "'"});
  for (int i = 0; i < 20000; ++i) many += "1\r\n";
  // Set before the run starts, so the first point at which the run looks must already end it.
  progress.stop = true;
  const auto r = single("m.rdf", many, RunMode::Report);
  // A stop shares status 1 with the refusals but shows no message, so a caller can tell the two
  // apart only by the message.
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(ui.calls().empty());
  EXPECT_FALSE(dir.exists("report.txt"));
  EXPECT_EQ(s.BusyFlag, 0);
}

// The caption is rewritten when a second has passed, each time followed by a yield,
// during which the run holds BusyFlag; a stop request ends the run at such a point.
TEST_F(Documenting, ProgressRewritesAndStops) {
  std::string lines = crlf({"'", "'", "'", "'"});
  for (int i = 0; i < 10; ++i) lines += "1\r\n";
  // The clock moves on by 0.6 with a reading: after one, less than a second has passed, after two
  // it is 1.2 and the caption is due.
  progress.step = 0.6;  // two readings per rewrite
  std::vector<int> busy;
  // Takes BusyFlag at the moment of the yield, since after the run it has been reset and could no
  // longer be checked.
  progress.onYield = [&] { busy.push_back(s.BusyFlag); };
  ASSERT_EQ(single("p.rdf", lines, RunMode::Table).status, 0);
  ASSERT_FALSE(progress.texts.empty());
  EXPECT_EQ(progress.texts[0], path("p.rdf") + "\n\r First pass @ line 6");
  // The path is cut off the front, leaving the part that names pass and line. The last text comes
  // from the second pass, so both passes report progress.
  EXPECT_EQ(progress.texts.back().substr(path("p.rdf").size()), "\n\r Second pass @ line 14");
  // One comparison checks two rules: there was exactly one yield for each caption written, and
  // BusyFlag was 1 at all of them.
  EXPECT_EQ(busy, std::vector<int>(progress.texts.size(), 1));
  EXPECT_TRUE(progress.visible);

  // Second run on the same file, with the callback replaced by one that asks for a stop during the
  // first yield. Exactly one caption proves that the request is honoured right after that yield
  // and not at a later rewrite. The texts are cleared because the first run's captions would spoil
  // the count.
  progress.texts.clear();
  progress.onYield = [&] { progress.stop = true; };
  EXPECT_EQ(single("p.rdf", lines, RunMode::Report).status, 1);
  EXPECT_EQ(progress.texts.size(), 1u);
  EXPECT_TRUE(ui.calls().empty());
  // The early exit must release the flag as well, or the program would remain marked as busy.
  EXPECT_EQ(s.BusyFlag, 0);
}

// The text is built from its arguments alone: pass 1 reads First and pass 2 reads Second, and the
// name is kept in the case given. The line break is LF followed by CR, the reverse of the CR LF
// used in the files, and the comparisons depend on that order.
TEST(ProgressText, FileNameThenPassAndLine) {
  EXPECT_EQ(progressText("C:\\A.RDF", 1, 120), "C:\\A.RDF\n\r First pass @ line 120");
  EXPECT_EQ(progressText("a.rdf", 2, 7), "a.rdf\n\r Second pass @ line 7");
}

}  // namespace
}  // namespace scriber10
