// The documentation report: its layout for the cases that shape it, its wording by
// what is documented, and its delivery.
#include <fstream>
#include <iterator>
#include <utility>

#include "scriber10/core/report.h"
#include "scriber10/tests/scriber_fixture.h"

namespace scriber10 {
namespace {

using plat::Icon;
using testing::crlf;
using testing::ScriberRun;

// A line with each text starting at its column.
std::string at(std::initializer_list<std::pair<int, std::string>> items) {
  // Columns count from 1. The line is padded up to the column before the next text: "12" at 1 and
  // ".25" at 6 pads "12" to five characters and gives "12   .25". The resize also shortens, so a
  // text that runs into the next column would lose its end; items must come in column order and
  // leave room.
  std::string s;
  for (const auto& [column, text] : items) {
    s.resize(static_cast<std::size_t>(column - 1), ' ');
    s += text;
  }
  return s;
}

// Parentheses matter: with braces the two values would be taken as two characters, not as a length
// and a fill.
const std::string kRule(80, '-');
const std::string kDouble(80, '=');
// Values stand in six columns 14 apart, a 13-character rule and a space: 1, 15, 29, 43, 57 and 71.
const std::string kSixHeadings = at({{1, "Residue Amt"}, {15, "Residue Amt"}, {29, "Residue Amt"}, {43, "Residue Amt"},
                                     {57, "Residue Amt"}, {71, "Residue Amt"}});
const std::string kSixRules = at({{1, "-------------"}, {15, "-------------"}, {29, "-------------"},
                                  {43, "-------------"}, {57, "-------------"}, {71, "-------------"}});

using Report = ScriberRun;

// The first four lines of a file are its header. The report repeats just the first of them here:
// the count keywords turn into totals and the empty line is dropped. Eight values fill one row of
// six and a second of two.
TEST_F(Report, EightValues) {
  ASSERT_EQ(single("e.rdf",
                   crlf({"' eight values", "TOTALZ = 0", "", "TOTALNZ = 8", "1", "2", "3", "4", "5", "6", "7", "8"}),
                   RunMode::Report)
                .status,
            0);
  // The whole file is compared, so the space after a count and the empty lines are part of the
  // layout.
  EXPECT_EQ(report(),
            crlf({"Documentation of " + path("e.rdf"), "", kRule, "Documentation:", "' eight values",
                  "End Documentation", "", "Total declared zero residues = 0 ", "Total declared LOD residues = 0 ",
                  "Total declared non-zero residues = 8 ", "", kSixHeadings, kSixRules, "",
                  at({{1, "1"}, {15, "2"}, {29, "3"}, {43, "4"}, {57, "5"}, {71, "6"}}), at({{1, "7"}, {15, "8"}}),
                  "", "Total residue values with frequency count =  0 ", "", "", kDouble}));
  EXPECT_EQ(ui.lastMessage()->text, "Report saved as " + s.ReportFileName);
  EXPECT_EQ(ui.lastMessage()->title, "Report generation completed.");
  EXPECT_EQ(ui.lastMessage()->icon, Icon::Information);
}

// Headings follow the number of values: three values get three columns. The LOD count and value
// come from one header line, and .005 keeps its form without a leading zero. The non-zero total is
// 3 although no TOTALNZ is declared, so it comes from the values read.
TEST_F(Report, ThreeValuesAndLod) {
  ASSERT_EQ(single("t.rdf", crlf({"TOTALLOD = 3 LODRES = .005", "'", "'", "'", "1.5", "2", "3"}), RunMode::Report).status,
            0);
  EXPECT_EQ(report(),
            crlf({"Documentation of " + path("t.rdf"), "", kRule, "Documentation:", "'", "'", "'", "End Documentation",
                  "", "Total declared zero residues = 0 ", "Total declared LOD residues = 3 LOD value = .005 ",
                  "Total declared non-zero residues = 3 ", "",
                  at({{1, "Residue Amt"}, {15, "Residue Amt"}, {29, "Residue Amt"}}),
                  at({{1, "-------------"}, {15, "-------------"}, {29, "-------------"}}),
                  at({{1, "1.5"}, {15, "2"}, {29, "3"}}), "", "Total residue values with frequency count =  0 ", "",
                  "", kDouble}));
}

// The total counts what the file holds, 1001, while the rows stop at 1000. Since 1000 = 166 * 6 +
// 4, the last of the 167 rows holds 997 to 1000.
TEST_F(Report, OnlyTheFirstThousandValues) {
  std::string f = crlf({"'", "'", "'", "'"});
  for (int i = 1; i <= 1001; ++i) f += std::to_string(i) + "\r\n";
  ASSERT_EQ(single("m.rdf", f, RunMode::Report).status, 0);
  const std::string r = report();
  const std::string total = "Total declared non-zero residues = 1001 \r\n";
  const auto t = r.find(total);
  ASSERT_NE(t, std::string::npos);
  const std::string note = "Only the first 1000 non-zero residue values are displayed here:\r\n";
  EXPECT_EQ(r.substr(t + total.size(), note.size()), note);
  // 167 rows below the rule line and its empty line, the last holding four values.
  const auto rows = r.find(kSixRules + "\r\n\r\n") + kSixRules.size() + 4;
  // The match starts at the line end of the last row, so the loop stops after that row and takes
  // in no empty line.
  const auto end = r.find("\r\n\r\nTotal residue values");
  std::vector<std::string> lines;
  for (std::size_t a = rows; a < end;) {
    const auto b = r.find("\r\n", a);
    lines.push_back(r.substr(a, std::min(b, end) - a));
    a = b + 2;
  }
  ASSERT_EQ(lines.size(), 167u);
  EXPECT_EQ(lines.back(), at({{1, "997"}, {15, "998"}, {29, "999"}, {43, "1000"}}));
  EXPECT_EQ(r.find("1001\r\n", rows), std::string::npos);
}

TEST_F(Report, FivePairsOfContactValues) {
  s.FileTypeCode = kSingleCdf;
  s.DistributionKind = "CDF";
  ASSERT_EQ(single("p.cdf", crlf({"'", "'", "'", "'", "12, .25", "1, .5", "2, .75", "3, 1", "4, 1.25"}),
                   RunMode::Report)
                .status,
            0);
  const std::string r = report();
  // Pairs stand four to a line, 20 columns apart, the amount five columns after its frequency: 1
  // and 6, 21 and 26, and so on. The fifth pair starts a new line. The total 5 counts pairs; the
  // frequencies themselves add up to 22.
  const std::string tables =
      crlf({"Total declared non-zero residues = 0 ", "Total residue values with frequency count =  5 ", "",
            at({{1, "Freq Contact Amt"}, {21, "Freq Contact Amt"}, {41, "Freq Contact Amt"}, {61, "Freq Contact Amt"}}),
            at({{1, "---- ------------"}, {21, "---- ------------"}, {41, "---- ------------"}, {61, "---- ------------"}}),
            at({{1, "12"}, {6, ".25"}, {21, "1"}, {26, ".5"}, {41, "2"}, {46, ".75"}, {61, "3"}, {66, "1"}}),
            at({{1, "4"}, {6, "1.25"}}), "", kDouble});
  // Guards the subtraction below: the sizes are unsigned, and a shorter report would wrap to a
  // huge position.
  ASSERT_GE(r.size(), tables.size());
  EXPECT_EQ(r.substr(r.size() - tables.size()), tables);
}

TEST_F(Report, SixDigitFrequencyPushesItsResidue) {
  ASSERT_EQ(single("f.rdf", crlf({"'", "'", "'", "'", "123456, .5", "2, 3"}), RunMode::Report).status, 0);
  const std::string r = report();
  // A frequency has columns 1 to 5 before its residue. 123456 reaches column 6, so .5 goes to
  // column 6 of the next line and the second pair follows there at 21.
  const std::string rows = crlf({"123456", at({{6, ".5"}, {21, "2"}, {26, "3"}}), "", kDouble});
  EXPECT_EQ(r.substr(r.size() - rows.size()), rows);
}

// Header lines: the count keywords in upper case are not documentation; lower case and
// the cumulative keywords are.
struct HeaderCase {
  const char* name;
  std::string contents;
  std::string documentation;  // the lines between the rule and the zero-count line
};

// WithParamInterface adds the parameter alone; TestWithParam would bring a second ::testing::Test
// base beside the one of ScriberRun.
class Headers : public ScriberRun, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(Headers, DocumentationLines) {
  ASSERT_EQ(single("h.rdf", GetParam().contents, RunMode::Report).status, 0);
  const std::string r = report();
  // From just behind the rule line to the zero-count line. With nothing to document the two touch
  // and the text between is empty.
  const auto a = r.find(kRule + "\r\n") + kRule.size() + 2;
  const auto b = r.find("Total declared zero residues");
  EXPECT_EQ(r.substr(a, b - a), GetParam().documentation);
}

// Each contents has four header lines and one data line. When the header holds nothing but count
// keywords and blanks, the "Documentation:" and "End Documentation" lines go as well. In 10, 4, 6
// the total 10 comes first, then the residues 4 and 6 of the two chemicals.
INSTANTIATE_TEST_SUITE_P(
    Layout, Headers,
    ::testing::Values(
        HeaderCase{"LowerCaseKeywordKept", crlf({"totalnz = 1", "'", "'", "'", "5"}),
                   crlf({"Documentation:", "totalnz = 1", "'", "'", "'", "End Documentation", ""})},
        HeaderCase{"UpperCaseKeywordDropped", crlf({"TOTALNZ = 1", "' kept", "", "", "5"}),
                   crlf({"Documentation:", "' kept", "End Documentation", ""})},
        HeaderCase{"OnlyKeywordsAndBlanks", crlf({"TOTALZ = 1", "", "TOTALLOD = 2 LODRES = .1", "", "5"}), ""},
        HeaderCase{"CumulativeKeywordsShown",
                   crlf({"NCHEMICALS = 2", "CHEMICAL(1) = A.RDF", "CHEMICAL(2) = B.RDF", "", "10, 4, 6"}),
                   crlf({"Documentation:", "NCHEMICALS = 2", "CHEMICAL(1) = A.RDF", "CHEMICAL(2) = B.RDF",
                         "End Documentation", ""})}),
    [](const ::testing::TestParamInfo<HeaderCase>& i) { return std::string(i.param.name); });

// The data line has three numbers but counts as one non-zero residue: NCHEMICALS = 2 makes the
// first the total and the other two its parts.
TEST_F(Report, CumulativeTotalsLines) {
  ASSERT_EQ(single("c.rdf", crlf({"NCHEMICALS = 2", "'", "'", "'", "10, 4, 6"}), RunMode::Report).status, 0);
  EXPECT_NE(report().find(crlf({"Total declared zero residues = 0 ",
                                "This is a cumulative RDF file with 2 rows of chemical-specific residues ",
                                "  following the total cumulative residue in the left-most column of each row.",
                                "Total declared non-zero residues = 1 "})),
            std::string::npos);
}

TEST_F(Report, ResidueFileListWithIndices) {
  dir.write("a.rdf", crlf({"'", "'", "'", "'", "1"}));
  dir.write("b.rdf", crlf({"'", "'", "'", "'", "2"}));
  s.FileTypeCode = kRdfInR10;
  s.SourceFileName = "C:\\X.R10";
  // Entry 0 is unused and an entry's place is its index, so the list has DocFileCount + 1 entries.
  // Empty ones are skipped: the count is 7, yet the report says 2 files, and these keep their
  // indices 2 and 7.
  s.DocFileList = {"", "", "a.rdf", "", "", "", "", "b.rdf"};
  s.DocFileCount = 7;
  ASSERT_EQ(DocumentDistributionFiles(s, RunMode::Report, ui, progress).status, 0);
  const std::string r = report();
  EXPECT_EQ(r.substr(0, r.find(kDouble) + kDouble.size() + 2),
            crlf({"Documentation of RDF files used in C:\\X.R10", "Number of RDF files =  2 ", kDouble}));
  EXPECT_NE(r.find(crlf({kDouble, "RDF file = a.rdf  Index = 2 ", "Documentation:"})), std::string::npos);
  EXPECT_NE(r.find(crlf({kDouble, "RDF file = b.rdf  Index = 7 ", "Documentation:"})), std::string::npos);
}

// The wording by FileTypeCode.
struct Wording {
  int code;
  std::string fileLine, valueHeading, caption;
};

class Wordings : public ::testing::TestWithParam<Wording> {};

TEST_P(Wordings, FollowTheFileType) {
  const Wording& w = GetParam();
  // "RDF" is passed for all nine codes, yet codes 6 and 7 must give CDF and EDF: the file line
  // follows the code. The index 3 shows for codes 4, 8 and 9 alone, and the single-file codes 1 to
  // 3 write no line.
  DocumentationReport r(w.code, "RDF", "");
  r.fileHeading("a.rdf", 3);
  EXPECT_EQ(r.text(), w.fileLine.empty() ? "" : w.fileLine + "\r\n");
  EXPECT_EQ(valueHeading(w.code), w.valueHeading);
  EXPECT_EQ(pairHeading(w.code), "Freq " + w.valueHeading);
  EXPECT_EQ(viewerCaption(w.code), w.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, Wordings,
    ::testing::Values(Wording{1, "", "Residue Amt", "RDF file documentation"},
                      Wording{2, "", "Contact Amt", "CDF file documentation"},
                      Wording{3, "", "Exposure Amt", "EDF file documentation"},
                      Wording{4, "RDF file = a.rdf  Index = 3 ", "Residue Amt", "RDF file documentation for R10 file"},
                      Wording{5, "RDF file = a.rdf", "Residue Amt", "RDF file documentation for AGX file"},
                      Wording{6, "CDF file = a.rdf", "Contact Amt", "CDF file documentation for AGX file"},
                      Wording{7, "EDF file = a.rdf", "Exposure Amt", "EDF file documentation for AGX file"},
                      Wording{8, "RDF file = a.rdf  Index = 3 ", "Residue Amt", "RDF file documentation for RS7 file"},
                      Wording{9, "RDF file = a.rdf  Index = 3 ", "Residue Amt", "RDF file documentation for R98 file"}),
    [](const ::testing::TestParamInfo<Wording>& i) { return "Code" + std::to_string(i.param.code); });

// ---------------------------------------------------------------------------------
// Delivery.

using Delivery = ScriberRun;

TEST_F(Delivery, ScreenPrinterAndDiskGiveTheSameText) {
  const std::string contents = crlf({"' doc", "'", "'", "'", "1", "2, 3"});
  ASSERT_EQ(single("d.rdf", contents, RunMode::Report).status, 0);
  const std::string onDisk = report();

  // The designation made by single() still stands, so the same file is documented again with a new
  // destination.
  s.ReportDestination = kToScreen;
  s.ReportFileName = dir / "temprdf.fil";
  ui.clearCalls();
  ASSERT_EQ(DocumentDistributionFiles(s, RunMode::Report, ui, progress).status, 0);
  ASSERT_EQ(ui.shownTexts().size(), 1u);
  EXPECT_EQ(ui.lastShownText()->contents, onDisk);
  EXPECT_EQ(ui.lastShownText()->title, "RDF file documentation");
  EXPECT_FALSE(ui.lastShownText()->modal);
  // A screen report ends without a message; disk and printer runs announce their completion.
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_FALSE(progress.visible);

  s.ReportDestination = kToPrinter;
  ui.clearCalls();
  ASSERT_EQ(DocumentDistributionFiles(s, RunMode::Report, ui, progress).status, 0);
  const plat::UiCall* print = nullptr;
  for (const auto& c : ui.calls())
    if (c.kind == plat::UiCall::Kind::Print) print = &c;
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->printJob.fontName, "Courier");
  EXPECT_EQ(print->printJob.fontSize, 10);
  std::string printed;
  // The lines of a print job carry no line ends. The printed text has one empty line more than the
  // disk file, at its top.
  for (const auto& l : print->printJob.lines) printed += l + "\r\n";
  EXPECT_EQ(printed, "\r\n" + onDisk);
  EXPECT_EQ(ui.lastMessage()->text, "Report sent to printer.");
  EXPECT_EQ(ui.lastMessage()->title, "Report generation completed.");
}

TEST_F(Delivery, FailuresAreReportedAndNothingIsAnnounced) {
  dir.write("d.rdf", crlf({"'", "'", "'", "'", "1"}));
  s.designateSingle("d.rdf");
  // The message expected is the text, the target and the reason joined. The first target lacks its
  // folder; the second is itself a folder.
  struct Case {
    std::string target, text;
    std::string why;
  } cases[] = {{dir / "no/such/folder/r.txt", "Could not open file ",
                "\r\nThe folder " + (dir / "no/such/folder") + " does not exist."},
               {dir / "afolder", "Error trying to write to file ", "\r\n" + (dir / "afolder") + " is a folder."}};
  dir.write("afolder/x", "");
  for (const Case& c : cases) {
    s.ReportFileName = c.target;
    ui.clearCalls();
    EXPECT_EQ(DocumentDistributionFiles(s, RunMode::Report, ui, progress).status, 1);
    // One message means the failure alone, with no completion message after it.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, c.text + c.target + c.why);
    EXPECT_EQ(ui.messages()[0].title, "Scriber");
    EXPECT_EQ(ui.messages()[0].icon, Icon::Critical);
  }
  s.ReportDestination = kToPrinter;
  s.ReportFileName = dir / "temprdf.fil";
  ui.setPrintResult(false);
  ui.clearCalls();
  EXPECT_EQ(DocumentDistributionFiles(s, RunMode::Report, ui, progress).status, 1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.lastMessage()->text, "The report could not be printed.");
  // A PDF that could not be saved has had the Ui's message with its reason: none more.
  ui.setPrintResult(plat::PrintOutcome::PdfNotSaved);
  ui.clearCalls();
  EXPECT_EQ(DocumentDistributionFiles(s, RunMode::Report, ui, progress).status, 1);
  EXPECT_TRUE(ui.messages().empty());
}

// The fifth line holds x where a value is due, so the run ends with status 1. The report file
// keeps its earlier text, which means it must not be opened for writing before the reading has
// succeeded.
TEST_F(Delivery, StoppedRunLeavesTheUsersFileAlone) {
  dir.write("report.txt", "earlier report");
  EXPECT_EQ(single("bad.rdf", crlf({"'", "'", "'", "'", "x"}), RunMode::Report).status, 1);
  EXPECT_EQ(report(), "earlier report");
}

}  // namespace
}  // namespace scriber10
