// The header block and the population block that open every output of an aggregate run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/textio.h"
#include "testing/temp_dir.h"
#include "tolv10/core/reports/report_header.h"
#include "tolv10/tests/report_fixture.h"

namespace {

using tolv10::ReportContext;
using tolv10::testing::SetFileTime;

// The fields are year, month, day, hour, minute and second. The header prints this reading as
// 03-15-2005/14:07:33, so the minute 7 also checks the padding to two digits.
const plat::ClockReading kRunClock{2005, 3, 15, 14, 7, 33};

// GoogleTest builds a new fixture and runs SetUp before each TEST_F, so a test may change ctx
// without touching the next one. Within a single test the changes add up, and later expectations
// rest on the settings made earlier in it.
class ReportHeader : public ::testing::Test {
 protected:
  void SetUp() override {
    residueFile = dir.write("SPRING.R10", "x");
    waterFile = dir.write("wells.PE1", "x");
    // The time stamps are set after the files are written, since writing stamps a file with the
    // current time. The header shows them as "Last saved", so they have to be fixed for an exact
    // comparison.
    SetFileTime(residueFile, 2005, 3, 1, 10, 0, 0);
    SetFileTime(waterFile, 2004, 12, 31, 23, 59, 58);
    ctx.ProgramVersion = "10.00";
    ctx.g_MakeCode = "05-10-c";
    ctx.CurrentPeriodStart = 45;
    ctx.PeDirectWaterMode = 1;
    ctx.PeIndirectWaterMode = 2;
    // Row 1, column 0 selects all seasons. Here it decides the wording of the period line for
    // analysis type 1.
    ctx.PopulationFilter[1][0] = 1;
    tolv10::ReportSettings& run = ctx.run;
    run.AnalysisName = "spring run";
    run.AnalysisType = 2;
    run.IncludeDietary = "Y";
    run.DietaryResidueFile = residueFile;
    run.DietaryMatchingFile = "/m/match.DMF";
    run.IncludeResidential = "Y";
    run.AgmFile = dir.file("gone.AGM");  // not on disk
    run.IncludePrzmExams = 3;
    run.PrzmExamsFile = waterFile;
    run.RiskBasis = "N";
    // These doses also cover the number format: 5 prints without decimals, 2.5 keeps its fraction,
    // and 0.5 prints as ".5" without the leading zero.
    run.NoelOral = 5;
    run.NoelInhalation = 10;
    run.NoelDermal = 2.5f;
    run.RfdOral = 0.5f;
    run.AdjustForBodyWeight = 1;
    run.EstimatedMaxOral = 100;
    run.EstimatedMaxInhalation = 0.5f;
    run.EstimatedMaxDermal = 1000;
    run.GeneratorType = 2;
    run.UseSurveyWeights = 1;
    run.CommentLineCount = 2;
    // The texts start at index 1 and entry 0 is a placeholder, so CommentLineCount = 2 covers
    // entries 1 and 2.
    run.CommentLines = {"", "first comment", "second comment"};
  }

  // The header's lines; count holds LineCount afterwards.
  std::vector<std::string> Header(int runDetails, int& count, int kind = tolv10::kExposureReport,
                                  bool mainChannel = true) {
    // The clock is not handed to the writer, but it has to exist before the call below: the date
    // line is expected to show this reading, not the time of the test run.
    plat::FixedClock clock(kRunClock);
    plat::PrintWriter out;
    tolv10::WriteReportHeader(out, ctx, runDetails, count, 100, 1234, ctx.run.CommentLines, kind, mainChannel);
    // splitLines returns no empty element for the last line end, so the closing CR LF has to be
    // checked on the raw text. The last element of the returned list is therefore the line of
    // dashes.
    EXPECT_EQ(out.contents().substr(out.contents().size() - 2), "\r\n");
    return plat::splitLines(out.contents());
  }
  // For tests that look at the text alone. The count starts at 0, so the blank first line is
  // present and the indexes are one higher than with a count of 1 at entry.
  std::vector<std::string> Header(int runDetails = 1) {
    int count = 0;
    return Header(runDetails, count);
  }

  // Declared first, so the folder is built before and removed after the members that follow; SetUp
  // fills the two paths from it.
  plat::testing::TempDir dir{"tolv10hdr"};
  std::string residueFile, waterFile;
  ReportContext ctx;
};

// Takes the SetUp values unchanged and compares the complete text, which fixes the order of the
// blocks as well as their wording. Other tests index into this same layout, so a line added here
// shifts their indexes too.
TEST_F(ReportHeader, FullHeaderOfTheExposureReport) {
  int count = 0;
  const std::vector<std::string> expected = {
      "",
      std::string(59, ' ') + "ver. 10.00, 05-10-c",
      "TOLVANE-VEZE Analysis for SPRING RUN",
      "Analysis Date 03-15-2005/14:07:33",
      "Exposure analysis for specific Contact day  45 (of 365)",
      "Exposure amounts adjusted for body weight",
      "Dietary Residue file: " + residueFile + "  Last saved: 03-01-2005 10:00:00",
      "Dietary Adjustment factor #2 NOT used.",
      "Dietary Matching File (DMF): /m/match.DMF",
      "  Direct water from participant's intake records",
      "AGM file: " + ctx.run.AgmFile + "  Last saved: date not available",
      "PRZM-EXAMS file: " + waterFile + "  Last saved: 12-31-2004 23:59:58",
      "  PE Analysis applied to Direct Water ",
      "  PE Analysis applied to Indirect Water (except bottled)",
      "NOEL Oral = 5   Inhalation = 10   Dermal = 2.5  mg/kg-BodyWt/day",
      "Est'd max exposure: Oral = 100   Inhalation = .5   Dermal = 1000  mg/kg-BodyWt/day",
      "MC iterations = 100   MC seed =  1234   RNG = Mersenne Twister with reinitialization",
      "NHANES Stat Wghts used.",
      "Analyst Comments:first comment",
      "second comment",
      std::string(79, '-'),
  };
  // 22 is reached as 1 for the blank line, 16 for the part from the version line to the NOEL line
  // plus the dashes, 3 for the run details (max exposure, MC, NHANES) and 2 for the comments.
  EXPECT_EQ(Header(1, count), expected);
  // The dietary block counts 3 for its four lines, the water block its lines and 1 more.
  EXPECT_EQ(count, 22);
}

TEST_F(ReportHeader, LineCountAtEntry) {
  // A count other than 0 at entry leaves out the blank first line, so the version line moves to
  // index 0. What is added drops from 22 to 21 for the same reason.
  int count = 7;
  const auto lines = Header(1, count);
  EXPECT_EQ(lines[0], std::string(59, ' ') + "ver. 10.00, 05-10-c");
  EXPECT_EQ(count, 7 + 21);
}

TEST_F(ReportHeader, TitleByKind) {
  const struct {
    int kind;
    std::string title;  // "" = no title line
  } cases[] = {
      {2, "TOLVANE-VEZE Analysis for SPRING RUN"},
      {3, "TOLVANE-VEZE CSV Summary for SPRING RUN"},
      {4, "TOLVANE-VEZE Plot File for SPRING RUN"},
      {5, "TOLVANE-VEZE CEC Report File for SPRING RUN"},
      {6, "TOLVANE-VEZE CEC Records File for SPRING RUN"},
      {7, "TOLVANE-VEZE MOE Report File for SPRING RUN"},
      {8, "TOLVANE-VEZE Zenithcalc 1-Day Report File for SPRING RUN"},
      {9, "TOLVANE-VEZE Zenithcalc 7-Day Report File for SPRING RUN"},
      {11, "TOLVANE-VEZE Data Dump for SPRING RUN"},
      {0, ""},
      {1, ""},
      {10, ""},
  };
  // Kind 9 is expected to read "7-Day" with this value, while kind 8 reads "1-Day" with the same
  // setting.
  ctx.run.PeriodLast = 7;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    int count = 1;
    const auto lines = Header(0, count, c.kind);
    if (c.title.empty()) {
      // With no title line the date line moves up into its place.
      EXPECT_EQ(lines[1], "Analysis Date 03-15-2005/14:07:33");
    } else {
      EXPECT_EQ(lines[1], c.title);
    }
    EXPECT_EQ(count, 1 + 16);  // a kind without a title still counts its line
  }
  // The basis picks the wording of the risk title: "R" gives %RfD, while the row for kind 7 above,
  // run under "N", gives MOE.
  ctx.run.RiskBasis = "R";
  int count = 1;
  EXPECT_EQ(Header(0, count, tolv10::kRiskCsv)[1], "TOLVANE-VEZE %RfD Report File for SPRING RUN");
}

// For types 3, 5, 6 and 7 the mainChannel flag chooses between the current period (start) and the
// whole series (first to last). Type 7 turns weeks into days: first 3 and last 10 give days (3 -
// 1) * 7 + 1 = 15 to 10 * 7 = 70, and start 2 is the second day of that series, day 16.
TEST_F(ReportHeader, PeriodLineByTypeAndOutput) {
  const struct {
    int type, combined, first, last, start;
    bool mainChannel;
    int allSeasons;
    std::string line;
  } cases[] = {
      {1, 1, 0, 0, 1, true, 1, "Exposure analysis for non-specific day (Contact dates throughout year)"},
      {1, 1, 0, 0, 1, true, 0, "Exposure analysis for non-specific day (Contact dates throughout selected season)"},
      {2, 1, 0, 0, 45, false, 1, "Exposure analysis for specific Contact day  45 (of 365)"},
      {3, 1, 10, 20, 12, true, 1, "Exposure analysis for specific Contact day  12 (of 365)"},
      {3, 1, 10, 20, 12, false, 1, "Exposure analysis for Contact days  10 to  20 (of 365)"},
      {4, 1, 0, 0, 3, true, 1, "Exposure analysis for single Contact week: week 3 (of 52)"},
      {4, 2, 0, 0, 3, true, 1, "Exposure analysis for 2 combined weeks: starting week 3 (of 52)"},
      {5, 1, 1, 26, 3, true, 1, "Exposure analysis for single Contact week: week 3 (of 52)"},
      {5, 2, 1, 26, 3, true, 1, "Exposure analysis for 2 combined Contact weeks: starting week 3 (of 52)"},
      {5, 2, 1, 26, 3, false, 1,
       "Exposure analysis for 2 consecutive Contact weeks; sequential series: weeks 1 to 26 (of 52)"},
      {6, 1, 1, 26, 3, true, 1, "Exposure analysis for 1 combined weeks: starting week 3 (of 52)"},
      {6, 2, 1, 26, 3, false, 1,
       "Exposure analysis for 2 consecutive Contact weeks; sliding week series: weeks 1 to 26 (of 52)"},
      {7, 1, 3, 10, 2, true, 1, "Exposure analysis for single week starting on day 16"},
      {7, 2, 3, 10, 2, true, 1, "Exposure analysis for 2 combined weeks: starting on day 16"},
      {7, 2, 3, 10, 2, false, 1, "Exposure analysis for 2 consecutive Contact week(s); sliding day series: days 15 to 70"},
      {8, 2, 0, 0, 5, false, 1, "Maximum 1-Day Exposure over 2 combined weeks: starting week 5 (of 52)"},
      {9, 4, 0, 7, 5, true, 1, "Maximum 7-Day Exposure over 4 combined weeks, starting week 5 (of 52)"},
      {10, 1, 0, 0, 1, true, 1, "Quarterly Maximum and Average Daily Exposures (4 Quarters)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Each row sets all the fields it depends on, so nothing is carried over from the row before,
    // although ctx is shared by the whole loop.
    ctx.run.AnalysisType = c.type;
    ctx.run.CombinedWeeks = c.combined;
    ctx.run.PeriodFirst = c.first;
    ctx.run.PeriodLast = c.last;
    ctx.CurrentPeriodStart = c.start;
    ctx.PopulationFilter[1][0] = c.allSeasons;
    int count = 1;
    // Index 3 follows version, title and date. It holds because the count starts at 1 and this
    // kind has a title.
    EXPECT_EQ(Header(0, count, tolv10::kCsvSummary, c.mainChannel)[3], c.line);
  }
  ctx.run.AnalysisType = 0;  // no period line, but its count
  int count = 1;
  const auto lines = Header(0, count, tolv10::kCsvSummary);
  EXPECT_EQ(lines[3], "Exposure amounts adjusted for body weight");
  EXPECT_EQ(count, 1 + 16);
}

TEST_F(ReportHeader, InputBlocks) {
  // Without a matching file the dietary block has three lines, without dietary one.
  ctx.run.DietaryMatchingFile = "";
  // Switches the factor line from "NOT used." to "used." while the line itself stays in place.
  ctx.run.UseAdjustmentFactor2 = 1;
  int count = 0;
  auto lines = Header(0, count);
  EXPECT_EQ(lines[7], "Dietary Adjustment factor #2 used.");
  EXPECT_EQ(lines[8], "Dietary Matching File not used.");
  // Same count as with a matching file (1 + 16): the dietary block adds 3 whether it prints three
  // lines or four.
  EXPECT_EQ(count, 17);

  // The water source line belongs to the matching file, so the file name has to be restored before
  // the source can be checked.
  ctx.run.DietaryMatchingFile = "/m/match.DMF";
  ctx.run.DirectWaterFromDmf = 1;
  count = 0;
  EXPECT_EQ(Header(0, count)[9], "  Direct water from matching DMF intake records");

  ctx.run.IncludeDietary = "y";  // the comparison is exact
  ctx.run.IncludePrzmExams = 0;
  // Each block that is switched off shrinks to one "No ..." line, which puts the three refusals at
  // indexes 6 to 8. Leaving out residential also cuts the NOEL line down to its oral value.
  ctx.run.IncludeResidential = "N";
  count = 0;
  lines = Header(0, count);
  EXPECT_EQ(lines[6], "No dietary analysis");
  EXPECT_EQ(lines[7], "No non-dietary (residential) analysis");
  EXPECT_EQ(lines[8], "No PRZM-EXAMS analysis");
  EXPECT_EQ(lines[9], "NOEL Oral = 5  mg/kg-BodyWt/day");  // oral only
  // The nine ones are the blank line, version, title, date, period, body weight and the three "No
  // ..." lines. The 2 is for the NOEL line and the last 1 for the dashes, 12 in all.
  EXPECT_EQ(count, 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 2 + 1);

  // Water with no direct or indirect mode: the file line and one count more.
  ctx.run.IncludePrzmExams = 1;
  ctx.PeDirectWaterMode = 0;
  ctx.PeIndirectWaterMode = 0;
  count = 0;
  lines = Header(0, count);
  EXPECT_EQ(lines[8], "PRZM-EXAMS file: " + waterFile + "  Last saved: 12-31-2004 23:59:58");
  EXPECT_EQ(lines[9], "NOEL Oral = 5  mg/kg-BodyWt/day");
  // One more than the 12 above: the "No PRZM-EXAMS analysis" line counted 1, and the file line
  // that replaces it counts 2.
  EXPECT_EQ(count, 13);
}

TEST_F(ReportHeader, RiskLineAndRunDetails) {
  ctx.run.RiskBasis = "R";
  // Without the body weight adjustment the unit changes from mg/kg-BodyWt/day to mg/day on both
  // the risk line and the maximum exposure line.
  ctx.run.AdjustForBodyWeight = 0;
  ctx.run.IncludeResidential = "N";
  ctx.run.GeneratorType = 0;
  ctx.run.UseSurveyWeights = 0;
  int count = 0;
  auto lines = Header(1, count);
  // The index is the same as for the NOEL line of the full header, because the "No non-dietary"
  // line takes the place of the AGM line.
  EXPECT_EQ(lines[14], "RfD Oral = .5  mg/day");
  EXPECT_EQ(lines[15], "Est'd max exposure: Oral = 100  mg/day");
  EXPECT_EQ(lines[16], "MC iterations = 100   MC seed =  1234   RNG = Builtin");
  EXPECT_EQ(lines[17], "NHANES Stat Wghts NOT used.");

  // A basis other than "R" and "N" leaves the unit text alone on its line.
  ctx.run.RiskBasis = "X";
  count = 0;
  lines = Header(1, count);
  EXPECT_EQ(lines[14], " mg/day");
  // One less than the full header's 22: the bare unit line counts 1 where a NOEL line counts 2.
  EXPECT_EQ(count, 21);

  // One comment: an empty second line.
  ctx.run.RiskBasis = "N";
  ctx.run.CommentLineCount = 1;
  ctx.run.CommentLines = {"", "only one", ""};
  lines = Header(1);
  // Counted from the end: the dashes are last, the empty second comment line stands before them,
  // and the one comment before that.
  EXPECT_EQ(lines[lines.size() - 3], "Analyst Comments:only one");
  EXPECT_EQ(lines[lines.size() - 2], "");
}

TEST_F(ReportHeader, RunDetailsOnlyWhereAsked) {
  // Generator type 1 is the "w/o reinitialization" text. Type 2 in SetUp gives "with", and type 0
  // in the test above gives "Builtin".
  ctx.run.GeneratorType = 1;
  // CEC records file: no details, no comments.
  int count = 0;
  auto lines = Header(0, count, tolv10::kCecRecords);
  // The NOEL line stands directly before the dashes, which shows that the maximum exposure line
  // belongs to the run details and goes when they do.
  EXPECT_EQ(lines[lines.size() - 2], "NOEL Oral = 5   Inhalation = 10   Dermal = 2.5  mg/kg-BodyWt/day");
  EXPECT_EQ(count, 17);
  // Comments only in the exposure report.
  count = 0;
  lines = Header(1, count, tolv10::kCsvSummary);
  EXPECT_EQ(lines[lines.size() - 2], "NHANES Stat Wghts used.");
  EXPECT_EQ(lines[lines.size() - 3], "MC iterations = 100   MC seed =  1234   RNG = Mersenne Twister w/o reinitialization");
  // Type 10 always has the details: kind 0, no title, no comments.
  ctx.run.AnalysisType = 10;
  count = 0;
  lines = Header(0, count, tolv10::kQuarterlyReport);
  EXPECT_EQ(lines[2], "Analysis Date 03-15-2005/14:07:33");
  EXPECT_EQ(lines[lines.size() - 2], "NHANES Stat Wghts used.");
  // 17 for the header without details, with the absent title still counted, plus 3 for the detail
  // lines.
  EXPECT_EQ(count, 20);
  count = 0;
  // runDetails is 0 here as well, so the details come from analysis type 10 alone, even for a kind
  // that had none a few lines up.
  const auto cec = Header(0, count, tolv10::kCecRecords);
  EXPECT_EQ(cec[cec.size() - 2], "NHANES Stat Wghts used.");
}

// One call of the writer: the filter and age mode that go in, the printed lines, and the label
// texts stored alongside them.
struct PopulationCase {
  const char* what;
  tolv10::PopulationFilterTable filter;
  int ageRangeMode;
  std::vector<std::string> lines;
  std::vector<std::string> labels;  // 2 to 6
};

// Column 0 is the "all" choice of rows 1, 2, 3 and 5. Row 4 differs: column 0 is males and column
// 1 all females, so both are needed for everyone. The empty braces zero the remaining cells.
tolv10::PopulationFilterTable AllOf() {
  tolv10::PopulationFilterTable f{};
  f[1][0] = f[2][0] = f[3][0] = f[5][0] = 1;
  f[4][0] = f[4][1] = 1;
  return f;
}

TEST(PopulationParameters, LinesAndLabels) {
  // Region names start at index 1 to match the filter columns. Selecting columns 1 and 9 below
  // covers both ends of the nine regions passed to the writer.
  const std::vector<std::string> regions = {"",    "NewEng", "MidAtl", "ENC", "WNC",
                                            "SAtl", "ESC",    "WSC",    "Mtn", "Pac"};
  tolv10::PopulationFilterTable some{};
  some[1][1] = some[1][3] = 1;           // spring, fall
  some[2][1] = some[2][9] = 1;           // two regions
  some[3][1] = some[3][4] = 1;           // Hispanic, other
  some[4][2] = some[4][4] = 1;           // two female options
  some[5][2] = 1;                        // non-nursing only
  // Copied once "some" is complete, so regions, race and nursing carry over and only season and
  // sex are changed.
  tolv10::PopulationFilterTable none = some;
  none[1] = {};                          // no season selected
  none[4][1] = 1;                        // all females: the other female options are not named
  tolv10::PopulationFilterTable custom = AllOf();
  custom[6][2] = 3;                      // a custom range from 3 years: no nursing line
  tolv10::PopulationFilterTable young = AllOf();
  young[6][2] = 2;
  const PopulationCase cases[] = {
      {"all of everything", AllOf(), 1,
       {"Population parameters: Children 1-2  All Seasons", "All Regions  Sex: M F-all ", "All Races",
        "Nursing Status: Nursing and Non-Nursing"},
       {"All Seasons", "All Regions", "Sex: M F-all ", "All Races", "Nursing Status: Nursing and Non-Nursing"}},
      {"selected options", some, 1,
       {"Population parameters: Children 1-2  Season(Scenario): Spring Fall ",
        "Region(Scenario): NewEng Pac  Sex: F-NPNL F-Lactating ", "Race(Scenario): Hispanic Other  ",
        "Nursing Status: Non-Nursing only"},
       {"Spring Fall ", "Region(Scenario): NewEng Pac", "Sex: F-NPNL F-Lactating ", "Race(Scenario): Hispanic Other  ",
        "Nursing Status: Non-Nursing only"}},
      {"no season, all females", none, 1,
       {"Population parameters: Children 1-2  Season(Scenario): ", "Region(Scenario): NewEng Pac  Sex: F-all ",
        "Race(Scenario): Hispanic Other  ", "Nursing Status: Non-Nursing only"},
       {"", "Region(Scenario): NewEng Pac", "Sex: F-all ", "Race(Scenario): Hispanic Other  ",
        "Nursing Status: Non-Nursing only"}},
      {"custom range from 3 years", custom, 2,
       {"Population parameters: Children 1-2  All Seasons", "All Regions  Sex: M F-all ", "All Races"},
       {"All Seasons", "All Regions", "Sex: M F-all ", "All Races", "untouched"}},
      {"custom range from 2 years", young, 2,
       {"Population parameters: Children 1-2  All Seasons", "All Regions  Sex: M F-all ", "All Races",
        "Nursing Status: Nursing and Non-Nursing"},
       {"All Seasons", "All Regions", "Sex: M F-all ", "All Races", "Nursing Status: Nursing and Non-Nursing"}},
  };
  for (const PopulationCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, so no label survives from the one before. Entry 1 goes in as the
    // population name, and "untouched" in entry 6 shows whether the nursing label was written: it
    // stays when the custom range starts at 3 years and is replaced when it starts at 2.
    std::vector<std::string> labels = {"", "Children 1-2", "", "", "", "", "untouched"};
    plat::PrintWriter out;
    int count = 10;
    tolv10::WritePopulationParameters(out, count, labels, c.filter, regions, 9, c.ageRangeMode);
    EXPECT_EQ(plat::splitLines(out.contents()), c.lines);
    // The block adds its lines and 2 more, so from 10 the count goes to 16 with four lines and to
    // 15 when the nursing line is left out.
    EXPECT_EQ(count, 10 + 2 + static_cast<int>(c.lines.size()));
    // The labels are not plain copies of the lines: the season label drops its "Season(Scenario):
    // " heading and is empty with no season selected, while region and race keep theirs.
    EXPECT_EQ(std::vector<std::string>(labels.begin() + 2, labels.end()), c.labels);
    EXPECT_EQ(labels[1], "Children 1-2");
  }
}

}  // namespace
