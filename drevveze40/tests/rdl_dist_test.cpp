// Compute Dist: the checks of a grid row, the tables of every type and the report.
#include <gtest/gtest.h>

#include "drevveze40/core/rdl_dist.h"
#include "drevveze40/tests/rdl_testing.h"
#include "platform/core/scripted_ui.h"

using namespace drevveze40;
using Folder = plat::testing::TempFolder;

namespace {

// Computes a distribution from one grid row and examines the table, the report text and the
// messages that come out. Types 1 to 5 work from the parameters in the row, while type 6 reads an
// RDF file from the given folder and reports progress between a begin and an end. The table gives
// residue values for sampling steps of 0.01, with the highest one held apart as top, and
// distReportText turns that result into lines without computing it again. Status 0 comes with a
// result; status 1 comes with a message and the column at fault.
struct RecordingProgress : rdf::Progress {
  std::vector<std::string> events;
  void begin() override { events.push_back("begin"); }
  void note(const std::string& t) override { events.push_back(t); }
  void end() override { events.push_back("end"); }
};

// Holds the grid, the dialogs and the progress record next to the outcome, so a test can look at
// all of them after the call. Messages and events pile up, so each run needs a fresh object.
struct DistRun {
  MemoryGrid grid{501, 6};
  plat::ScriptedUi ui;
  RecordingProgress progress;
  DistOutcome out;
  // The default row 3 is the one named in the expected headings. Call this before reading out or
  // table().
  void compute(const std::vector<std::string>& cells, const std::string& folder = "", int row = 3) {
    // Fills columns 1 to 4 at most; a shorter list leaves the remaining cells untouched.
    for (int c = 1; c <= 4 && c <= static_cast<int>(cells.size()); ++c) grid.setCell(row, c, cells[c - 1]);
    out = ComputeDistribution(grid, row, folder, ui, progress);
  }
  const dist::DistTable& table() const { return out.result.table; }
};

std::vector<std::string> reportLines(const DistComputation& d) {
  std::vector<std::string> lines;
  std::string text = distReportText(d);
  // Every line, the last included, must end in "\r\n". Without a final one b would be npos, b + 2
  // would wrap round to 1 and the loop would start over. An empty line is kept: "ab\r\n\r\n" gives
  // "ab" and "".
  for (std::size_t a = 0, b; a < text.size(); a = b + 2) {
    b = text.find("\r\n", a);
    lines.push_back(text.substr(a, b - a));
  }
  return lines;
}

}  // namespace

TEST(RdlDist, UniformTableAndReport) {
  DistRun run;
  // A uniform distribution takes two parameters, so text in the third must not cause a refusal.
  run.compute({" 1", "2", "4", "ignored"});
  ASSERT_EQ(run.out.status, 0);
  // The values rise evenly from 2 to 4: row k is 2 + 2 * k / 100, which makes row 50 equal to 3.
  EXPECT_EQ(run.table().rows[0], 2);
  EXPECT_EQ(run.table().rows[50], 3);
  EXPECT_FALSE(run.out.result.highValues);
  auto lines = reportLines(run.out.result);
  // Three heading lines, a blank, three caption lines, 101 values from 0.00 to 1.00, then a blank
  // and the footnote: 110 in all.
  ASSERT_EQ(lines.size(), 3u + 1 + 3 + 101 + 2);
  EXPECT_EQ(lines[0], "Uniform Distribution computed from parameters in row3 of the RDL");
  EXPECT_EQ(lines[1], "Lower bound =2");
  EXPECT_EQ(lines[2], "Upper bound =4");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "Random sampling values (RSV) from 0 to 1.00* and resulting residue values");
  EXPECT_EQ(lines[5], "    RSV,        Residue Val");
  EXPECT_EQ(lines[6], "    ---,        -----------");
  // Row k of the table stands in lines[7 + k], so 0.50 is in lines[57] and 1.00 in lines[107].
  EXPECT_EQ(lines[7], "    0.00,        2 ");
  EXPECT_EQ(lines[57], "    0.50,        3 ");
  EXPECT_EQ(lines[107], "    1.00,        4 ");
  EXPECT_EQ(lines[108], "");
  EXPECT_EQ(lines[109], "*highest RSV is actually 0.9999999; 1.0 cannot be generated.");
}

TEST(RdlDist, NormalRowsBelowZeroShowZeroAndHighValuesWarn) {
  DistRun normal;
  normal.compute({"4", "1", "2", ""});
  ASSERT_EQ(normal.out.status, 0);
  // With mean 1 and deviation 2, zero lies half a deviation below the mean, at a sampling value of
  // about 0.31. Rows 0 to 30 would therefore be negative and are held at 0; row 50 is the median,
  // 1.
  for (int k = 0; k <= 30; ++k) EXPECT_EQ(normal.table().rows[k], 0) << k;
  EXPECT_EQ(normal.table().rows[50], 1);
  // The highest sampling value is 0.9999999, about 5.2 deviations above the mean: 1 + 2 * 5.2 is
  // roughly 11.4. A value of exactly 1 would have no finite result.
  EXPECT_GT(normal.table().top, 11);
  auto lines = reportLines(normal.out.result);
  EXPECT_EQ(lines[0], "Normal Distribution computed from parameters in row3 of the RDL");
  EXPECT_EQ(lines[1], "Mean =1");
  EXPECT_EQ(lines[2], "Standard Deviation =2");
  EXPECT_EQ(lines[3], "");  // no bound, no bound line

  DistRun logn;
  // A bound of "0" counts as none, so the upper tail is not cut off and runs past 1000 ppm.
  logn.compute({"5", "100", "300", "0"});
  ASSERT_EQ(logn.out.status, 0);
  EXPECT_TRUE(logn.out.result.highValues);
  lines = reportLines(logn.out.result);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Log-Normal Distribution computed from parameters in row3 of the RDL");
  // Counted from the end, because the number of heading lines depends on the type and on whether a
  // bound is given. The warning goes between the values and the footnote.
  const std::size_t n = lines.size();
  EXPECT_EQ(lines[n - 3], "WARNING!! The higher residue values derived from this distribution appear to be too high (>1000 ppm).");
  EXPECT_EQ(lines[n - 2], "");
  EXPECT_EQ(lines[n - 1], "*highest RSV is actually 0.9999999; 1.0 cannot be generated.");

  DistRun pareto;
  pareto.compute({"2", "0.5", "2", "8"});
  ASSERT_EQ(pareto.out.status, 0);
  // A Pareto distribution starts at its location, so sampling value 0 gives exactly 0.5.
  EXPECT_EQ(pareto.table().rows[0], 0.5f);
  lines = reportLines(pareto.out.result);
  EXPECT_EQ(lines[1], "Location =0.5");
  EXPECT_EQ(lines[2], "Shape =2");
  EXPECT_EQ(lines[3], "Upper bound =8");
}

struct FileCase {
  const char* name;
  std::vector<std::string> file;
  // The first four lines are the file's header; residue values start on the fifth.
  std::vector<std::pair<int, float>> rows;  // (first row of a run, its value)
  float top;
};

class RdlDistFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(RdlDistFile, TablesTheSortedValuesBehindZerosAndLods) {
  const FileCase& c = GetParam();
  Folder f;
  f.writeLines("APPLES.RDF", c.file);
  DistRun run;
  // The cell holds neither the extension nor the capitals of the file on disk; the name is
  // completed before the lookup and written back to the cell.
  run.compute({"6", "apples", "", ""}, f.folder());
  ASSERT_EQ(run.out.status, 0) << (run.ui.lastMessage() ? run.ui.lastMessage()->text : "");
  EXPECT_EQ(run.grid.cell(3, 2), "APPLES.RDF");
  EXPECT_EQ(run.out.col, 2);
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    const int from = c.rows[i].first;
    // A run lasts until the row before the next one starts, and the last run goes to row 99. In
    // FourValues, {25, 2} is followed by {50, 3} and so covers rows 25 to 49.
    const int to = i + 1 < c.rows.size() ? c.rows[i + 1].first - 1 : 99;
    for (int k = from; k <= to; ++k) EXPECT_EQ(run.table().rows[k], c.rows[i].second) << "row " << k;
  }
  EXPECT_EQ(run.table().top, c.top);
  // Only the first and last events are fixed; notes may come between them.
  EXPECT_EQ(run.progress.events.front(), "begin");
  EXPECT_EQ(run.progress.events.back(), "end");
}

// Zeros come first, then the LOD values, then the residues in rising order, each taking an equal
// share of the rows. TwoZeros has four entries, so each fills 25 rows: zeros in 0 to 49, 5 from 50
// and 7 from 75, although the file lists 7 first. With 99 zeros and one value, only row 99 is left
// for the 2.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, RdlDistFile,
    ::testing::Values(
        FileCase{"FourValues", {"' a", "' b", "' c", "' d", "3", "1", "4", "2"}, {{0, 1}, {25, 2}, {50, 3}, {75, 4}}, 4},
        FileCase{"TwoZeros", {"' a", "TOTALZ = 2", "' c", "' d", "7", "5"}, {{0, 0}, {50, 5}, {75, 7}}, 7},
        FileCase{"NinetyNineZeros", {"' a", "TOTALZ = 99", "' c", "' d", "2.5"}, {{0, 0}, {99, 2.5f}}, 2.5f},
        FileCase{"LodsOnly", {"' a", "TOTALZ = 1", "TOTALLOD = 3 LODRES = .02", "' d"}, {{0, 0}, {25, 0.02f}}, 0.02f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RdlDist, FileReportHeadings) {
  Folder f;
  // The two value lines are counted apart in the report, one under TOTALNZ and one under
  // TOTALFREQ.
  f.writeLines("PLAIN.RDF", {"' a", "TOTALZ = 2", "TOTALLOD = 1  LODRES = 0.005", "' d", "3", "2, 4"});
  // NCHEMICALS makes this a cumulative file: the line holds the total 1.5 followed by 1 and .5 for
  // the two chemicals. Only the total goes into the table.
  f.writeLines("CUMUL.RDF", {"' a", "NCHEMICALS = 2", "CHEMICAL(1) = A.RDF", "CHEMICAL(2) = B.RDF", "1.5,1,.5"});
  DistRun plain, cumul;
  plain.compute({"6", "plain.rdf", "", ""}, f.folder(), 12);
  cumul.compute({"6", "CUMUL", "", ""}, f.folder());
  ASSERT_EQ(plain.out.status, 0);
  ASSERT_EQ(cumul.out.status, 0);
  EXPECT_EQ(plain.grid.cell(12, 2), "plain.rdf");  // it had its extension: the cell stays
  auto lines = reportLines(plain.out.result);
  // The heading shows the file name in capitals even though the cell keeps its lower case.
  EXPECT_EQ(lines[0], "Distribution computed from RDF file PLAIN.RDF as designated in row12 of the RDL");
  EXPECT_EQ(lines[1], "TOTALZ =2");
  EXPECT_EQ(lines[2], "TOTALNZ =1");
  EXPECT_EQ(lines[3], "TOTALFREQ =1");
  EXPECT_EQ(lines[4], "TOTALLOD =1  LODRES =0.005 ppm");
  EXPECT_EQ(lines[5], "");
  lines = reportLines(cumul.out.result);
  EXPECT_EQ(lines[2], "TOTALNZ =1");
  EXPECT_EQ(lines[3], "This RDF file contains cumulative residue data for2 chemicals. Only the cumulative (total)");
  EXPECT_EQ(lines[4], "   residue distribution is displayed here. (Note: If this residue file is used in a non-");
  EXPECT_EQ(lines[5], "   cumulative analysis, the chemical-specific (component) residue amounts will be ignored.)");

  // Formats the same result a second time. Str puts a blank before each number and drops the zero
  // before the point, so "row12" becomes "row 12" and "0.005" becomes " .005".
  DistOptions older;
  older.headingNumbers = HeadingNumbers::Str;
  const std::string olderText = distReportText(plain.out.result, older);
  EXPECT_NE(olderText.find("as designated in row 12 of the RDL\r\nTOTALZ = 2\r\n"), std::string::npos);
  EXPECT_NE(olderText.find("LODRES = .005 ppm"), std::string::npos);
}

struct Refusal {
  const char* name;
  std::vector<std::string> cells;
  std::string text;
  std::string title;
  plat::Icon icon;
  int col;
  // True in the cases where a single parameter is empty, not a number, negative or a zero shape;
  // false for a bad type, parameters in the wrong order and file trouble.
  bool focus;
};

class RdlDistRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(RdlDistRefusal, StopsWithItsMessage) {
  const Refusal& c = GetParam();
  Folder f;
  // Four header lines and nothing else, for the case in which a file is found but has nothing to
  // tabulate.
  f.writeLines("EMPTY.RDF", {"' a", "' b", "' c", "' d"});
  DistRun run;
  run.compute(c.cells, f.folder());
  EXPECT_EQ(run.out.status, 1);
  ASSERT_EQ(run.ui.messages().size(), 1u);
  std::string text = c.text;
  if (auto p = text.find("%F"); p != std::string::npos) text.replace(p, 2, f.folder());
  EXPECT_EQ(run.ui.messages()[0].text, text);
  EXPECT_EQ(run.ui.messages()[0].title, c.title);
  EXPECT_EQ(run.ui.messages()[0].icon, c.icon);
  EXPECT_EQ(run.out.col, c.col);
  EXPECT_EQ(run.out.focusGrid, c.focus);
}

using plat::Icon;
// Title shared by the refusals of the type cell; the other cases name their own.
const char* const kType = "Compute Distribution for specified function";
// The type is read more loosely than in ReadRDL: "abc" counts as 0 and 0.4 rounds to 0, so both
// get the message about a constant. The triangular order is checked pair by pair, so 1, 0.5, 3
// fails at the middle value in column 3 and 1, 2, 1.5 at the upper one in column 4.
INSTANTIATE_TEST_SUITE_P(
    Messages, RdlDistRefusal,
    ::testing::Values(
        Refusal{"NoType", {" ", "1", "2", ""}, "There is no distribution type entered in this row.", kType,
                Icon::Exclamation, 1, false},
        Refusal{"Constant", {"0", "1", "", ""}, "Distribution type '0' generates a constant, not a distribution .",
                kType, Icon::Information, 1, false},
        Refusal{"TextType", {"abc", "1", "", ""}, "Distribution type '0' generates a constant, not a distribution .",
                kType, Icon::Information, 1, false},
        Refusal{"FractionRoundingToZero", {"0.4", "1", "", ""},
                "Distribution type '0' generates a constant, not a distribution .", kType, Icon::Information, 1, false},
        Refusal{"Legacy7", {"7", "1", "", ""}, "Distribution type is out of bounds (0-6 only).", kType,
                Icon::Exclamation, 1, false},
        Refusal{"Negative", {"-2", "1", "", ""}, "Distribution type is out of bounds (0-6 only).", kType,
                Icon::Exclamation, 1, false},
        Refusal{"EmptyParam", {"1", "1", "", ""}, "Mandatory data entry field.", "Distribution Calculation",
                Icon::Information, 3, true},
        Refusal{"TextParam", {"3", "x", "", ""}, "Non-numeric values not acceptable.", "Distribution Calculation",
                Icon::Information, 2, true},
        Refusal{"NegativeBound", {"5", "1", "2", "-1"}, "Negative values not acceptable.", "Distribution Calculation",
                Icon::Information, 4, true},
        Refusal{"UniformDown", {"1", "4", "2", ""}, "Upper value must be >= lower value. Fix and try again.",
                "Uniform Distribution", Icon::Information, 3, false},
        Refusal{"TriangularMiddle", {"3", "1", "0.5", "3"}, "Middle value must be >= lower value. Fix and try again.",
                "Uniform Distribution", Icon::Information, 3, false},
        Refusal{"TriangularUpper", {"3", "1", "2", "1.5"}, "Upper value must be >= middle value. Fix and try again.",
                "Uniform Distribution", Icon::Information, 4, false},
        Refusal{"ParetoShape0", {"2", "1", "0", ""},
                "The shape (Param #2) of a Pareto distribution must be greater than 0.", "Distribution Calculation",
                Icon::Information, 3, true},
        Refusal{"MissingFile", {"6", "gone", "", ""}, "Can't find RDF file %FGONE.RDF. Please check the path or filename.",
                "RDF file specification error", Icon::Information, 2, false},
        Refusal{"NothingInFile", {"6", "empty.rdf", "", ""},
                "RDF file %FEMPTY.RDF holds no residue values and no TOTALZ or TOTALLOD count: there is no "
                "distribution to compute.",
                "Compute RDF distribution", Icon::Information, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two numbers with only a blank between them are refused by the reader after progress has begun.
// The end must still follow, or a progress display would stay open.
TEST(RdlDist, ReaderRefusalEndsTheProgressAndWritesNothing) {
  Folder f;
  f.writeLines("BAD.RDF", {"' a", "' b", "' c", "' d", "1 2"});
  DistRun run;
  run.compute({"6", "bad", "", ""}, f.folder());
  EXPECT_EQ(run.out.status, 1);
  EXPECT_EQ(run.ui.lastMessage()->title, "RDF file error");
  EXPECT_EQ(run.progress.events, (std::vector<std::string>{"begin", "end"}));
}
