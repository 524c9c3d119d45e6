// The distribution table: its rows for the shapes of sample that matter, its report and
// its delivery.
#include <fstream>
#include <iterator>

#include "scriber10/core/distribution_table.h"
#include "scriber10/tests/scriber_fixture.h"

namespace scriber10 {
namespace {

using plat::Icon;
using testing::crlf;
using testing::ScriberRun;

// The value column of the report's 101 rows (0.00 to 0.99, then 1.00), trimmed.
std::vector<std::string> tableValues(const std::string& report) {
  // The search starts at row 0.00, so the column headings above it are not taken for rows. Without
  // that row the result is empty, which the caller's check for 101 values turns into a failure.
  std::vector<std::string> v;
  std::size_t at = report.find("    0.00,");
  while (at != std::string::npos && at < report.size()) {
    const auto end = report.find("\r\n", at);
    const std::string line = report.substr(at, end - at);
    // Counted from 0, a row has four blanks, the RSV in columns 4 to 7, a comma, eight blanks and
    // the value from column 17. The empty line after row 1.00 is too short to be a row and ends
    // the loop before the closing notes.
    if (line.size() < 17 || line.substr(4, 1).find_first_of("01") != 0) break;
    // The cut is one column ahead of the value; the blank it leaves is skipped below, and the
    // blank printed after the value is popped.
    std::string value = line.substr(16);
    while (!value.empty() && value.back() == ' ') value.pop_back();
    v.push_back(value.substr(value.find_first_not_of(' ')));
    at = end + 2;
  }
  return v;
}

// One input file and the table expected from it. Values are compared as printed text, so the
// missing leading zero of .02 is part of the expectation.
struct TableCase {
  const char* name;
  std::string contents;
  // Expected rows, as (first row, value) runs up to the next run; the last entry is the top.
  std::vector<std::pair<int, std::string>> runs;
  // Row 100 is kept apart from the runs because it can differ from row 99: in
  // ZerosEndBelowTheLastRow they are 9 and 7.
  std::string top;
};

class Tables : public ScriberRun, public ::testing::WithParamInterface<TableCase> {};

TEST_P(Tables, RowsFollowTheShares) {
  const TableCase& c = GetParam();
  dir.write("t.rdf", c.contents);
  s.designateSingle("t.rdf");
  ASSERT_EQ(GenerateDistributionTable(s, ui, progress), 0) << (ui.messages().empty() ? "" : ui.messages()[0].text);
  const auto values = tableValues(report());
  // Must stop the test on a short table, since the loops below index rows up to 100 directly.
  ASSERT_EQ(values.size(), 101u);
  for (std::size_t r = 0; r < c.runs.size(); ++r) {
    // A run ends one row before the next one starts, and the last run ends at 99. Starts of 0, 25,
    // 50 and 75 give 0-24, 25-49, 50-74 and 75-99.
    const int last = r + 1 < c.runs.size() ? c.runs[r + 1].first - 1 : 99;
    for (int i = c.runs[r].first; i <= last; ++i) EXPECT_EQ(values[i], c.runs[r].second) << "row " << i;
  }
  EXPECT_EQ(values[100], c.top);
}

const std::string kHead = crlf({"'", "'", "'", "'"});

// A share's upper edge belongs to the next value: with four values, row 24 still shows 1 and row
// 25 already shows 2. With 196 zeros among 198 entries the zeros end at 0.9899, so row 98 shows 0
// and row 99 shows 7. Cumulative rows enter with their first column only, here 10 and 2, and are
// sorted like other values.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Tables,
    ::testing::Values(TableCase{"OnlyDeclaredZeros", crlf({"TOTALZ = 5", "'", "'", "'"}), {{0, "0"}}, "0"},
                      TableCase{"OnlyLodValues", crlf({"TOTALLOD = 4", "LODRES = .02", "'", "'"}), {{0, ".02"}}, ".02"},
                      // Four values: a quarter each, sorted.
                      TableCase{"FourValues", kHead + crlf({"3", "1", "4", "2"}),
                                {{0, "1"}, {25, "2"}, {50, "3"}, {75, "4"}},
                                "4"},
                      // 99 zeros and one value: the zero share ends just below 0.99.
                      // The zero share (196 of 198) ends between 0.98 and 0.99.
                      TableCase{"ZerosEndBelowTheLastRow", crlf({"TOTALZ = 196", "'", "'", "'", "9", "7"}),
                                {{0, "0"}, {99, "7"}},
                                "9"},
                      TableCase{"CumulativeRowTotals", crlf({"NCHEMICALS = 2", "'", "'", "'", "10, 4, 6", "2, 1, 1"}),
                                {{0, "2"}, {50, "10"}},
                                "10"}),
    [](const ::testing::TestParamInfo<TableCase>& i) { return std::string(i.param.name); });

using Distribution = ScriberRun;

// The sample is 0, .5, 2 and 1000: one declared zero, one LOD value and two listed residues.
TEST_F(Distribution, ReportOfAResidueFile) {
  dir.write("r.rdf", crlf({"TOTALZ = 1", "TOTALLOD = 1 LODRES = .5", "'", "'", "2", "1000"}));
  s.designateSingle("r.rdf");
  ASSERT_EQ(GenerateDistributionTable(s, ui, progress), 0);
  const std::string r = report();
  EXPECT_TRUE(r.starts_with(crlf({"Distribution computed from RDF file r.rdf", "Total declared zeros = 1",
                                  "Total declared LOD values = 1  LODRES = .5 ppm", "Total declared residue values = 2",
                                  "", "Random sampling values (RSV) from 0 to 1.00* and resulting residue values",
                                  "    RSV,        Residue Val", "    ---,        -----------",
                                  "    0.00,        0 "})));
  // The closing note follows the 1.00 row after one empty line, which also shows that a top value
  // of exactly 1000 brings no warning.
  EXPECT_TRUE(r.ends_with(crlf({"    1.00,        1000 ", "", "*Highest RSV is actually 0.9999999; 1.0 cannot be generated.",
                                "Note that residue data from this file have been sorted in ascending order before "
                                "computing this distribution. ",
                                "Residue sorting is not performed during a Monte Carlo analysis in Drev and Tolvane."})));
  EXPECT_EQ(ui.lastMessage()->text, "Report saved as " + s.ReportFileName);
}

// A top value of 1000.1 is just over the limit and brings the warning. The window title follows
// the file type, while the heading inside the report says RDF for a contact file too.
TEST_F(Distribution, ReportOfAContactFileOnTheScreenWithTheWarning) {
  s.FileTypeCode = kSingleCdf;
  s.DistributionKind = "CDF";
  s.ReportDestination = kToScreen;
  s.ReportFileName = dir / "temprdf.fil";
  dir.write("c.cdf", kHead + crlf({"1000.1", "5"}));
  s.designateSingle("c.cdf");
  ASSERT_EQ(GenerateDistributionTable(s, ui, progress), 0);
  ASSERT_NE(ui.lastShownText(), nullptr);
  EXPECT_EQ(ui.lastShownText()->title, "CDF file distribution");
  EXPECT_FALSE(ui.lastShownText()->modal);
  const std::string r = ui.lastShownText()->contents;
  EXPECT_TRUE(r.starts_with("Distribution computed from RDF file c.cdf\r\n"));
  EXPECT_NE(r.find(crlf({"    1.00,        1000.1 ", "",
                         "WARNING!! The higher residue values derived from this distribution appear to be too high "
                         "(>1000 ppm).",
                         ""}) + "*Highest RSV"),
            std::string::npos);
  EXPECT_EQ(distributionCaption(kSingleEdf), "EDF file distribution");
  EXPECT_EQ(distributionCaption(kSingleRdf), "RDF file distribution");
}

// The chemicals line comes directly after the zeros, where the LOD line otherwise stands. The row
// 10, 4, 6 counts as one value; its components 4 and 6 are not counted.
TEST_F(Distribution, CumulativeLinesReplaceTheCounts) {
  dir.write("c.rdf", crlf({"NCHEMICALS = 2", "'", "'", "'", "10, 4, 6"}));
  s.designateSingle("c.rdf");
  ASSERT_EQ(GenerateDistributionTable(s, ui, progress), 0);
  EXPECT_NE(report().find(crlf({"Total declared zeros = 0",
                                "This file contains chemical-specific residue data for 2 chemicals to be used for "
                                "cumulative analysis.",
                                "Total cumulative residue values = 1 (not counting chemical-specific residue "
                                "contributions.)",
                                ""})),
            std::string::npos);
}

TEST_F(Distribution, NothingToTabulate) {
  // An earlier report is put in place first, so that the checks below can tell an untouched file
  // from one that was rewritten or emptied.
  dir.write("report.txt", "earlier");
  dir.write("e.rdf", kHead);
  s.designateSingle("e.rdf");
  EXPECT_EQ(GenerateDistributionTable(s, ui, progress), 1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.lastMessage()->text,
            "Distribution file e.rdf holds no residue values and declares no zero or LOD values; no distribution can "
            "be computed.");
  EXPECT_EQ(ui.lastMessage()->title, "Scriber");
  EXPECT_EQ(ui.lastMessage()->icon, Icon::Exclamation);
  EXPECT_EQ(report(), "earlier");

  // A refused file: its own message only, nothing written.
  dir.write("e.rdf", kHead + crlf({"x"}));
  // Clears the first run's message, so that the count of one below belongs to the second run
  // alone.
  ui.clearCalls();
  EXPECT_EQ(GenerateDistributionTable(s, ui, progress), 1);
  EXPECT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(report(), "earlier");
}

}  // namespace
}  // namespace scriber10
