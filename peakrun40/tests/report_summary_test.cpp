// The percentile table of a population and the summary block of all populations: heads,
// columns and caps for every endpoint code, the order of the labels, page breaks.
#include <gtest/gtest.h>

#include <algorithm>

#include "peakrun40/core/report_writers.h"
#include "peakrun40/tests/report_test_support.h"
#include "platform/core/textio.h"

namespace peakrun40 {
namespace {

using namespace testing;

// A line built by columns, as the report layouts are given: text placed at column n
// (from 1) after blanks.
class Columns {
 public:
  // Blanks are added only while the line is shorter than column - 1; if earlier text already
  // reaches that far, the new text follows it directly. For example, at(5, "10.00") on an empty
  // line fills columns 5 to 9, and at(13, ...) then adds 12 - 9 = 3 blanks. Calls must therefore
  // run from left to right.
  Columns& at(int column, const std::string& text) {
    if (static_cast<int>(line_.size()) < column - 1) line_.append(column - 1 - line_.size(), ' ');
    line_ += text;
    return *this;
  }
  // Returns a reference into the builder. The tables below call it on a temporary and copy the
  // text in the same expression; a reference kept beyond that would dangle.
  const std::string& str() const { return line_; }

 private:
  std::string line_;
};

// Values .001 x level (level 16: .02), margins and percents chosen per level.
struct TableData {
  // Index 0 of the three arrays stays 0, so that an index is the level number itself, 1 to 16.
  std::array<double, 17> values{};
  std::array<int32_t, 17> margins{};
  std::array<float, 17> percents{};
  TableData() {
    for (int j = 1; j <= 15; ++j) {
      values[j] = j * 0.001;
      margins[j] = 1000 + j;
      percents[j] = 1.5f * static_cast<float>(j);
    }
    values[16] = 0.02;
    // Levels 1 and 9 share the first table row, so special values at these two show both halves of
    // it: ">1,000,000" on the left and "123,456" with its separator on the right.
    margins[1] = 1000000;   // capped
    margins[9] = 123456;
    percents[1] = 10000.0f;  // capped for "R" and "P" only
    // Replaces the 13.5 of the loop, so that the expected "12.50" cannot come from the general
    // formula.
    percents[9] = 12.5f;
  }
};

// Runs the writer for population 1 with 15 levels and a line count starting at 0. The label order
// is read from the run at the time of the call, so a test must set PercentileOrderFlag before it
// calls this.
std::vector<std::string> table(ReportRig& r, const TableData& d, int16_t* count = nullptr) {
  plat::PrintWriter out;
  int16_t lineCount = 0;
  WriteAcutePercentileTable(r.run, out, 1, d.values.data(), d.margins.data(), d.percents.data(), 15, lineCount,
                            r.run.PercentileOrderFlag);
  if (count) *count = lineCount;
  return ReportRig::lines(out.contents());
}

TEST(ReportPercentileTable, HeadsColumnsAndCapsByEndpoint) {
  const TableData d;
  // The head and dash texts are compared in each case; an empty row1 or row8 means that the row is
  // not checked. pad becomes the PopulationPAD of population 1.
  struct Case {
    const char* code;
    float pad;
    int runKind;
    std::string head, dash, row1, row8;
  };
  const std::string shortDash = " ----------  ----------  ---------         ----------  ----------  ---------";
  const std::string longDash = "-----  -----------  ------- ----------   ----- -----------  -------  ---------";
  // With codes P and NP the pad decides the heading: .004 gives "% aPAD", 0 falls back to "%
  // aRfD". N shows margins, R and P percents, NR and NP both, and the empty code neither; for that
  // one, run kind 1 changes "Exposure" to "ppm". Percent 10000 reads ">10,000" in the R layout but
  // "10000." in the narrower NR column.
  const Case cases[] = {
      {"N", 0, 0, " Percentile   Exposure      MOE            Percentile   Exposure      MOE   ", shortDash,
       Columns().at(5, "10.00").at(13, "   0.001000").at(25, ">1,000,000").at(47, "90.00").at(55, "   0.009000")
           .at(68, "  123,456").str(),
       Columns().at(5, "80.00").at(13, "   0.008000").at(26, "    1,008").str()},
      {"R", 0, 0, " Percentile   Exposure     % aRfD          Percentile   Exposure     % aRfD ", shortDash,
       Columns().at(5, "10.00").at(13, "   0.001000").at(28, ">10,000").at(47, "90.00").at(55, "   0.009000")
           .at(70, "  12.50").str(),
       ""},
      {"P", 0.004f, 0, " Percentile   Exposure     % aPAD          Percentile   Exposure     % aPAD ", shortDash, "",
       ""},
      {"P", 0, 0, " Percentile   Exposure     % aRfD          Percentile   Exposure     % aRfD ", shortDash, "", ""},
      {"NR", 0, 0, "Perc.   Exposure    % aRfD     MOE       Perc.  Exposure    % aRfD      MOE", longDash,
       Columns().at(1, "10.00").at(8, "   0.001000").at(21, "10000.").at(29, ">1,000,000").at(42, "90.00")
           .at(48, "   0.009000").at(61, "  12.50").at(70, "  123,456").str(),
       ""},
      {"NP", 0.004f, 0, "Perc.   Exposure    % aPAD     MOE       Perc.  Exposure    % aPAD      MOE", longDash, "", ""},
      {"NP", 0, 0, "Perc.   Exposure    % aRfD     MOE       Perc.  Exposure    % aRfD      MOE", longDash, "", ""},
      {"", 0, 0, "      Percentile   Exposure                Percentile   Exposure  ",
       "      ----------  ----------               ----------  ---------- ",
       Columns().at(10, "10.00").at(18, "   0.001000").at(47, "90.00").at(55, "   0.009000").str(), ""},
      {"", 0, 1, "      Percentile      ppm                  Percentile      ppm    ",
       "      ----------  ----------               ----------  ---------- ", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("code '") + c.code + "' run kind " + std::to_string(c.runKind));
    // A new rig per case keeps the code and the pad of one case from reaching the next.
    ReportRig r(1, c.runKind);
    r.run.Settings.EndpointCode = c.code;
    r.run.Settings.PopulationPAD[1] = c.pad;
    int16_t count = 0;
    const auto lines = table(r, d, &count);
    // A blank line, the head, the dashes and 8 rows make 11. The 15 levels fill the left half with
    // 1 to 8 and the right half with 9 to 15. This has to stop the test on failure, because lines
    // up to index 10 are read below.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], c.head);
    EXPECT_EQ(lines[2], c.dash);
    if (!c.row1.empty()) {
      EXPECT_EQ(lines[3], c.row1);
    }
    if (!c.row8.empty()) {
      EXPECT_EQ(lines[10], c.row8);  // row 8 has no right half
    }
    EXPECT_EQ(count, 11);
  }
}

TEST(ReportPercentileTable, OrderOfTheLabels) {
  const TableData d;
  ReportRig r(1);
  // Without an endpoint code there are no margin or percent columns, and the labels stand at
  // columns 10 and 47, where the lambda below looks for them.
  r.run.Settings.EndpointCode = "";
  auto labels = [&](const std::string& line) {
    std::string out;
    // A label is 5 characters wide, so it ends at column + 4. Row 8 ends at column 28, short of
    // 51, and so yields a single label instead of an out-of-range substr.
    for (int column : {10, 47})
      if (static_cast<int>(line.size()) >= column + 4) out += line.substr(column - 1, 5) + " ";
    return out;
  };
  // The flag is left as the rig sets it, which this part expects to be the ascending order.
  auto ascending = table(r, d);
  EXPECT_EQ(labels(ascending[3]), "10.00 90.00 ");
  EXPECT_EQ(labels(ascending[4]), "20.00 95.00 ");
  EXPECT_EQ(labels(ascending[5]), "30.00 97.50 ");
  EXPECT_EQ(labels(ascending[9]), "70.00 99.90 ");
  EXPECT_EQ(labels(ascending[10]), "80.00 ");
  // Flag 0 turns a label into 100 minus itself: 10 becomes 90, 95 becomes 5 and 99.9 becomes 0.1.
  // The rows keep their places and values, as row 8 shows: its label goes from 80 to 20 while its
  // exposure remains .008.
  r.run.PercentileOrderFlag = 0;
  auto descending = table(r, d);
  EXPECT_EQ(labels(descending[3]), "90.00 10.00 ");
  // The double blank belongs to the text: the label is right-aligned to 5 characters, " 5.00".
  EXPECT_EQ(labels(descending[4]), "80.00  5.00 ");
  EXPECT_EQ(labels(descending[9]), "30.00  0.10 ");
  EXPECT_EQ(descending[10], Columns().at(10, "20.00").at(18, "   0.008000").str());
}

// Summary exposures of populations 1 and 2 at every level: .001 x level for population 1,
// 0 for population 2.
std::vector<double> summaryExposures(int populations) {
  // The table is flat, with level j of population p at p * 17 + j. Populations count from 1, so
  // row 0 is unused and one more row than populations is needed.
  std::vector<double> x(static_cast<size_t>(populations + 1) * 17, 0.0);
  for (int j = 0; j < 17; ++j) x[17 + j] = 0.001 * j;
  return x;
}

// The users flag selects the title and is independent of the run kind, which sets the argument 4
// or 2. The line count starts at 0, so page breaks depend on what the summary itself counts.
std::vector<std::string> summary(ReportRig& r, bool users, const std::vector<double>& x) {
  plat::PrintWriter out;
  int16_t lineCount = 0;
  WriteAcuteExposureSummary(r.run, out, users, lineCount, r.run.Settings.RunKind == 1 ? 4 : 2, x,
                            r.run.PercentileOrderFlag);
  return ReportRig::lines(out.contents());
}

// Index of the line after the header's "=" line.
size_t afterHeader(const std::vector<std::string>& lines, size_t from = 0) {
  // The match is exact: 79 equal signs and nothing else. Without one the result is lines.size(),
  // so a caller has to check the bound before it indexes; from lets a caller look for the header
  // of a later page.
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i] == std::string(79, '=')) return i + 1;
  return lines.size();
}

TEST(ReportSummary, GroupsByEndpointWithTheirCaps) {
  struct Case {
    const char* code;
    int runKind;
    float arfd;
    std::string title, head, dash, values1, values2;
  };
  // Chosen percentiles 90, 97.5 and 99.9: levels 9, 11 and 15.
  const Case cases[] = {
      {"N", 0, 0.01f, "                   90th Percentile    97.5th Percentile     99.9th Percentile",
       "                   Exposure     MOE     Exposure     MOE     Exposure     MOE  ",
       "                  ---------- --------  ---------- --------  ---------- --------",
       std::string(17, ' ') + "   0.009000      111    0.011000       90    0.015000       66 ",
       std::string(17, ' ') + "   0.000000 >1000000    0.000000 >1000000    0.000000 >1000000 "},
      {"R", 0, 0.01f, "", "                   Exposure   % aRfD    Exposure   % aRfD    Exposure   % aRfD ", "",
       std::string(17, ' ') + "   0.009000    90.00    0.011000   110.00    0.015000   150.00 ",
       std::string(17, ' ') + "   0.000000     0.00    0.000000     0.00    0.000000     0.00 "},
      {"R", 0, 0.0000001f, "", "", "",
       std::string(17, ' ') + "   0.009000    >10000    0.011000    >10000    0.015000    >10000 ",
       std::string(17, ' ') + "   0.000000     0.00    0.000000     0.00    0.000000     0.00 "},
      {"NR", 0, 0.01f, "---   90th Percentile----   --- 97.5th Percentile----     ---99.9th Percentile----",
       " Exposure  % aRfD     MOE    Exposure  % aRfD     MOE    Exposure  % aRfD     MOE  ",
       "---------- ------- -------- ---------- ------- -------- ---------- ------- --------",
       "  0.009000   90.00     111    0.011000  110.00      90    0.015000  150.00      66  ",
       "  0.000000    0.00>1000000    0.000000    0.00>1000000    0.000000    0.00>1000000  "},
      {"NP", 0, 0.0f, "", " Exposure  % aRfD     MOE    Exposure  % aRfD     MOE    Exposure  % aRfD     MOE  ", "",
       "  0.009000  >10000     111    0.011000  >10000      90    0.015000  >10000      66  ",
       "  0.000000  >10000>1000000    0.000000  >10000>1000000    0.000000  >10000>1000000  "},
      {"", 0, 0.01f, "", "                        Exposure             Exposure             Exposure ",
       "                       ----------           ----------           ----------",
       std::string(17, ' ') + "        0.009000             0.011000             0.015000     ", ""},
      {"", 1, 0.01f, "", "                          ppm                  ppm                  ppm", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("code '") + c.code + "'");
    ReportRig r(2, c.runKind);
    r.run.Settings.EndpointCode = c.code;
    r.run.Settings.ARfD = c.arfd;
    // The choices count from 0 starting at level 9, so 0, 2 and 6 mean levels 9, 11 and 15.
    r.state.SpecSumPerc = {0, 2, 6};
    const auto lines = summary(r, c.runKind != 1, summaryExposures(2));
    const size_t at = afterHeader(lines);
    ASSERT_LT(at + 10, lines.size());
    EXPECT_EQ(lines[at], "");
    EXPECT_EQ(lines[at + 1], c.runKind == 1 ? "Summary calculations--per capita:" : "Summary calculations--users:");
    if (c.runKind == 1) continue;  // the DWLOC head is checked below
    if (!c.title.empty()) {
      EXPECT_EQ(lines[at + 3], c.title);
    }
    if (!c.head.empty()) {
      EXPECT_EQ(lines[at + 4], c.head);
    }
    if (!c.dash.empty()) {
      EXPECT_EQ(lines[at + 5], c.dash);
    }
    EXPECT_EQ(lines[at + 6], "Population A:");
    EXPECT_EQ(lines[at + 7], c.values1);
    EXPECT_EQ(lines[at + 8], "Population B:");
    if (!c.values2.empty()) {
      EXPECT_EQ(lines[at + 9], c.values2);
    }
  }
  // The head does not depend on the number of populations, so one is enough here; it stands at the
  // same offset of 4 after the header as for the other codes.
  ReportRig dwloc(1, 1);
  const auto lines = summary(dwloc, false, summaryExposures(1));
  EXPECT_EQ(lines[afterHeader(lines) + 4], "                          ppm                  ppm                  ppm");
}

TEST(ReportSummary, PopulationAdjustedDosesAndDescendingLabels) {
  ReportRig r(2);
  r.run.Settings.EndpointCode = "P";
  r.run.Settings.ARfD = 0.01f;
  r.run.Settings.PopulationPAD[2] = 0.0000001f;  // population B has a (tiny) aPAD
  // Levels 12, 13 and 14, which are the 99th, 99.5th and 99.75th percentiles in ascending order
  // and are named 1st, 0.5th and 0.25th under flag 0.
  r.state.SpecSumPerc = {3, 4, 5};
  r.run.PercentileOrderFlag = 0;
  std::vector<double> x = summaryExposures(2);
  // Row 2 starts at 34. Population B needs exposures above 0 here, because a 0 would show 0
  // percent instead of the cap.
  for (int j = 0; j < 17; ++j) x[34 + j] = 0.001 * j;
  const auto lines = summary(r, false, x);
  const size_t at = afterHeader(lines);
  EXPECT_EQ(lines[at + 1], "Summary calculations--per capita:");
  EXPECT_EQ(lines[at + 3], "                    1st Percentile     0.5th Percentile      0.25th Percentile");
  // One population with an aPAD is enough to head the percents of all of them by it, although
  // population A below is measured against the aRfD.
  EXPECT_EQ(lines[at + 4], "                   Exposure   % aPAD    Exposure   % aPAD    Exposure   % aPAD ");
  // Population A uses the aRfD, population B its aPAD (with the narrower capped group).
  EXPECT_EQ(lines[at + 7], std::string(17, ' ') + "   0.012000   120.00    0.013000   130.00    0.014000   140.00 ");
  EXPECT_EQ(lines[at + 9], std::string(17, ' ') + "   0.012000   >10000    0.013000   >10000    0.014000   >10000 ");
  // The header of all populations names no single aPAD.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Acute Pop Adjusted Dose (aPAD) varies with population; see individual reports"),
            lines.end());
  // Without any aPAD in use the percents are headed by the aRfD.
  r.run.Settings.PopulationPAD[2] = 0;
  // The summary is written again from the same rig, with nothing but the dose of population B
  // changed.
  EXPECT_EQ(summary(r, false, x)[at + 4],
            "                   Exposure   % aRfD    Exposure   % aRfD    Exposure   % aRfD ");
}

TEST(ReportSummary, NewPageAfterThePopulationThatFillsIt) {
  // 60 lines per page: the header counts 9 lines and the heads 6, so population 19 brings
  // the count to 53, above 52, and the summary starts a new page after it.
  ReportRig r(20);
  // A population takes two lines, its name and its values: 9 + 6 + 2 x 18 = 51 does not pass 52
  // after population R, while 53 after population S does.
  r.state.SpecSumPerc = {0, 1, 2};
  const auto lines = summary(r, true, std::vector<double>(21 * 17, 0.001));
  const auto s = std::find(lines.begin(), lines.end(), "Population S:");
  ASSERT_NE(s, lines.end());
  const size_t i = static_cast<size_t>(s - lines.begin());
  ASSERT_LT(i + 20, lines.size());
  // The break must not come before population S.
  EXPECT_EQ(std::count(lines.begin(), s, "\f"), 0);
  // The page end of the summary: blank lines up to line 57, no page number, a form feed.
  for (size_t k = i + 2; k <= i + 5; ++k) EXPECT_EQ(lines[k], "") << k;
  EXPECT_EQ(lines[i + 6], "\f");
  // Header, title and the continuation heads, then the next population.
  const size_t at = afterHeader(lines, i + 6);
  // A continued page has its own wording: "(users)" in place of the "--users" of the first page,
  // and heads without the percent sign.
  EXPECT_EQ(lines[at + 1], "Summary calculations (users):");
  EXPECT_EQ(lines[at + 3], "---   90th Percentile----   ---   95th Percentile----     --- 97.5th Percentile----");
  EXPECT_EQ(lines[at + 4], " Exposure   aRfD     MOE     Exposure    aRfD     MOE    Exposure    aRfD      MOE  ");
  EXPECT_EQ(lines[at + 5], "---------- ------- -------- ---------- ------- -------- ---------- -------- --------");
  EXPECT_EQ(lines[at + 6], "Population T:");
  // The end of the summary: a page end of its own.
  EXPECT_EQ(lines.back(), "\f");
  // One form feed from the break after population S and one from the end.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "\f"), 2);
}

}  // namespace
}  // namespace peakrun40
