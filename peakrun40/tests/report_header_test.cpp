// The header block, footnotes and page ends, the custom population description and the
// population code tables of both surveys.
#include <gtest/gtest.h>

#include <functional>

#include "peakrun40/core/engine_steps.h"
#include "peakrun40/core/report_writers.h"
#include "peakrun40/tests/report_test_support.h"
#include "platform/core/clock.h"
#include "platform/core/textio.h"

namespace peakrun40 {
namespace {

using namespace testing;

// Checks the lines printed for the report header, the footnotes and page ends and the custom
// population description, and the codes assigned to the standard populations. Each text check sets
// up a rig, lets a writer print into a fresh PrintWriter and compares the split lines with literal
// text. The line count, and for footnotes the page number, go in by reference and come back
// changed, so a test's start values shape the output as much as its settings do. Header checks
// also run under a fixed clock with this reading, because the block prints the time of the
// analysis: 14, 3 and 9 appear as 14:03:09.
const plat::ClockReading kClock{2024, 5, 17, 14, 3, 9, 0};

// j is the report slot, or 0 for a block that speaks for all populations. The caller sets
// lineCount beforehand and reads the advanced value afterwards. The writer takes the count before
// the kind, the reverse of this helper, and both are int16_t here, so a mix-up of the two may well
// compile.
std::vector<std::string> header(ReportRig& r, int j, int16_t kind, int16_t& lineCount) {
  plat::PrintWriter out;
  WriteAcuteReportHeader(r.run, out, j, lineCount, kind);
  return ReportRig::lines(out.contents());
}

TEST(ReportHeader, BlockOfAnAcuteReport) {
  // The clock is not handed to the writer; it takes effect by being alive, so it must be declared
  // before the block is written and last until then.
  plat::FixedClock clock(kClock);
  ReportRig r(1);
  // Entry 0 is a placeholder, as the comment lines are expected from entry 1 on. The label stands
  // before the first of them alone, the leading quote is printed as it is, and the empty last
  // entry gives no line.
  r.run.Settings.RunComment = {"", "\"A comment", "continued", ""};
  // A count of 0 makes the block open with two blank lines; the variants below start from 1 and
  // get one.
  int16_t count = 0;
  const auto lines = header(r, 1, kAcuteReportHeader, count);
  const std::vector<std::string> expected = {
      "",
      "",
      std::string(60, ' ') + "Ver. 4.0.2, 05-10-c",
      "DREV-VEZE ACUTE Analysis for TESTAFEN                    NHANES 2005-2010",
      "Residue file: FILE.R10" + std::string(28, ' ') + "Adjustment factor #2 NOT used.",
      "Analysis Date: 05-17-2024/14:03:09    Residue file dated: 09-26-2014/15:45:27",
      "NOEL (Acute) =   1.000000 mg/kg body-wt/day",
      "Acute Reference Dose (aRfD) =   0.010000 mg/kg body-wt/day",
      "RAC/FF intake summed over 24 hours",
      "Run Comment: \"A comment",
      "continued",
      std::string(79, '=')};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(count, 11);  // the opening blank line, 10 counted lines (the RAC/FF line is not)
}

TEST(ReportHeader, VariantsOfTheBlock) {
  plat::FixedClock clock(kClock);
  struct Case {
    const char* name;
    std::function<void(ReportRig&)> setup;
    int j;
    int16_t kind;
    std::vector<std::string> present;  // lines that must stand in the block
    std::vector<std::string> absent;   // lines that must not
    int count;                         // from a count of 1
  };
  // The plain acute block gives the base figure for the counts: from 1, add the blank line,
  // version, title, residue file, date, NOEL, aRfD and closing rule, which makes 9. The intake
  // line is printed but not counted. A case that expects another count has gained, lost or merged
  // counted lines against this.
  const Case cases[] = {
      {"a path with ':' but no folder loses up to its first ':'",
       [](ReportRig& r) { r.run.Settings.ResidueFileName = "X:THE.R10"; },
       1, kAcuteReportHeader, {"Residue file: THE.R10" + std::string(29, ' ') + "Adjustment factor #2 NOT used."}, {}, 9},
      {"49 characters keep the adjustment on the line",
       [](ReportRig& r) {
         // The folder is dropped before the width is measured: "Residue file: " has 14 characters
         // and the name 35, so 49 in all. One space then fills the line to column 50, where the
         // adjustment text begins. With 36 characters, in the next case, no filler fits and the
         // adjustment moves to a line of its own, which raises the count from 9 to 10.
         r.run.Settings.ResidueFileName = "/res/" + std::string(35, 'n');
         // The text for a used factor has four leading blanks, so it is 30 characters wide like
         // the "NOT used." text and both end in the same column.
         r.run.Settings.UseAdjustmentFactor2 = 1;
       },
       1, kAcuteReportHeader, {"Residue file: " + std::string(35, 'n') + " " + "    Adjustment factor #2 used."}, {}, 9},
      {"50 characters end their own line",
       [](ReportRig& r) { r.run.Settings.ResidueFileName = "C:\\R\\" + std::string(36, 'n'); },
       1, kAcuteReportHeader, {"Residue file: " + std::string(36, 'n'), "Adjustment factor #2 NOT used."}, {}, 10},
      {"all populations, code NR: no dose line, still counted",
       [](ReportRig& r) {}, 0, kAcuteReportHeader, {"NOEL (Acute) =   1.000000 mg/kg body-wt/day"},
       {"Acute Reference Dose (aRfD) =   0.010000 mg/kg body-wt/day"}, 9},
      {"all populations, code P",
       [](ReportRig& r) { r.run.Settings.EndpointCode = "P"; }, 0, kAcuteReportHeader,
       {"Acute Pop Adjusted Dose (aPAD) varies with population; see individual reports"}, {}, 8},
      {"a population with its aPAD",
       [](ReportRig& r) {
         r.run.Settings.EndpointCode = "NP";
         // The aPAD of the reported population replaces the aRfD on the dose line. The case after
         // this one keeps the same code but sets no aPAD, and the line falls back to the aRfD of
         // 0.01.
         r.run.Settings.PopulationPAD[1] = 0.004f;
       },
       1, kAcuteReportHeader, {"Acute Pop Adjusted Dose (aPAD) =   0.004000 mg/kg body-wt/day"}, {}, 9},
      {"a population of code NP without an aPAD",
       [](ReportRig& r) { r.run.Settings.EndpointCode = "NP"; }, 1, kAcuteReportHeader,
       {"Acute Reference Dose (aRfD) =   0.010000 mg/kg body-wt/day"}, {}, 9},
      {"no endpoints in an acute run",
       [](ReportRig& r) { r.run.Settings.EndpointCode = ""; }, 1, kAcuteReportHeader,
       {"Toxicology endpoints not specified."}, {}, 8},
      {"code N: no dose line", [](ReportRig& r) { r.run.Settings.EndpointCode = "N"; }, 1, kAcuteReportHeader,
       {"NOEL (Acute) =   1.000000 mg/kg body-wt/day"}, {"Acute Reference Dose (aRfD) =   0.010000 mg/kg body-wt/day"},
       9},
      {"exposure per person", [](ReportRig& r) { r.run.Settings.DivideByBodyWeight = 0; }, 1, kAcuteReportHeader,
       {"No body weight adjustment; Toxicology endpoints not used"}, {}, 7},
      {"DWLOC report with an aPAD",
       [](ReportRig& r) {
         r.run.Settings.RunKind = 1;
         // An empty code makes an acute run print that no endpoints are specified; a DWLOC report
         // prints its dose line all the same. It has no NOEL line, hence a count of 8 and not 9.
         r.run.Settings.EndpointCode = "";
         r.run.Settings.PadOn = 1;
         r.run.Settings.PopulationPAD[1] = 0.003f;
       },
       1, kDwlocReportHeader,
       {"DREV-VEZE DWLOC Analysis for TESTAFEN                    NHANES 2005-2010",
        "RGA Acute Population-Adjusted Dose (aPAD) =   0.003000 mg/kg body-wt/day"},
       {}, 8},
      {"DWLOC plot file",
       [](ReportRig& r) {
         r.run.Settings.RunKind = 1;
         r.run.Settings.EndpointCode = "";
       },
       0, kDwlocPlotHeader,
       {"DREV-VEZE DWLOC PLOT FILE for TESTAFEN                   NHANES 2005-2010",
        "RGA Acute Reference Dose (aRfD) =   0.010000 mg/kg body-wt/day"},
       {}, 8},
      {"acute plot file with a long chemical name: the survey on the next line",
       [](ReportRig& r) { r.run.Res.ChemicalName = std::string(28, 'c'); }, 0, kAcutePlotHeader,
       {"DREV-VEZE ACUTE PLOT FILE for " + std::string(28, 'C'), std::string(57, ' ') + "NHANES 2005-2010"}, {}, 9},
      {"Monte Carlo, residues held, two-day average, eating occasions with reversal",
       [](ReportRig& r) {
         AcuteRunSettings& s = r.run.Settings;
         // A filled distribution list makes this a Monte Carlo run, which brings the line with
         // iterations, seed and generator. The expected count is 11, two above the plain block,
         // though more lines than that are added, so the count must not be taken for the number of
         // lines printed.
         s.Rdl.RdlCount = 4;
         s.Iterations = 100;
         s.Seed = 7;
         s.UseMersenneTwister = 0;
         s.ByEatingOccasion = 1;
         r.state.HoldResidueConstant = 1;
         r.state.TwoDayAverage = 1;
         r.state.ResidueReversal = 1;
         r.state.ReversalHalfLife = 24;
       },
       1, kAcuteReportHeader,
       {"Two-Day Average Results Reported", "RAC/FF intake reported by eating occasion",
        "Reversal analysis used with half life = 24 hr(s)",
        "MC iterations = 100; MC list in residue file; MC seed = 7; RNG = Builtin",
        "MC residues held constant for each RAC/FF intake on same day/iteration"},
       {"RAC/FF intake summed over 24 hours"}, 11},
      {"a batch entry's file comment",
       [](ReportRig& r) {
         r.state.BatchMode = 1;
         r.run.Res.FileComment = "Residues of 2019";
       },
       1, kAcuteReportHeader, {"File Comment: Residues of 2019"}, {}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets its own rig, because the setups change settings and state that would
    // otherwise leak into the next case.
    ReportRig r(1);
    c.setup(r);
    int16_t count = 1;
    const auto lines = header(r, c.j, c.kind, count);
    // Whole lines are compared, including padding, but their order is not; the first test above
    // covers the order.
    for (const std::string& l : c.present)
      EXPECT_NE(std::find(lines.begin(), lines.end(), l), lines.end()) << "missing: " << l;
    for (const std::string& l : c.absent) EXPECT_EQ(std::find(lines.begin(), lines.end(), l), lines.end()) << l;
    EXPECT_EQ(lines.front(), "");  // a count above 0: one blank line
    EXPECT_EQ(lines.back(), std::string(79, '='));
    EXPECT_EQ(count, c.count);
  }
}

// first asks for the footnotes themselves and last marks the end of the report. page and count are
// both read and updated, so consecutive calls with the same variables behave like consecutive
// populations of one report.
std::vector<std::string> footnotes(ReportRig& r, bool first, int16_t& page, int16_t& count, bool last) {
  plat::PrintWriter out;
  WriteAcuteFootnotes(r.run, out, first, page, count, last);
  return ReportRig::lines(out.contents());
}

TEST(ReportFootnotes, FootnotesAndPageEnds) {
  const std::string dashes(79, '-');
  const std::string based = "a/ Analysis based on all two-day participant records in NHANES 2005-2010";
  {
    SCOPED_TRACE("first population, page breaks: fill to 57, page number, form feed");
    ReportRig r(1);
    int16_t page = 0, count = 40;
    const auto lines = footnotes(r, true, page, count, false);
    // From a count of 40, three footnote lines lead to 43, 14 blank lines fill the page up to 57,
    // and the page number and form feed follow: 19 lines. The count then restarts at 1 for the
    // next page.
    ASSERT_EQ(lines.size(), 3u + 14u + 2u);
    EXPECT_EQ(lines[0], dashes);
    EXPECT_EQ(lines[1], based + " survey.");
    EXPECT_EQ(lines[2], "2/ Margin of Exposure = NOEL/ Dietary Exposure.");
    for (size_t k = 3; k < 17; ++k) EXPECT_EQ(lines[k], "");  // lines 44 to 57
    EXPECT_EQ(lines[17], std::string(37, ' ') + " 1 ");
    EXPECT_EQ(lines[18], "\f");
    EXPECT_EQ(page, 1);
    EXPECT_EQ(count, 1);
  }
  {
    SCOPED_TRACE("last population: its page number, no form feed; water in the run");
    ReportRig r(1);
    r.run.Res.WaterInFile = 1;
    // With code R the footnote on the margin of exposure is left out, while water in the run
    // splits the survey footnote over two lines.
    r.run.Settings.EndpointCode = "R";
    // The page is already full at 57, so no fill comes between the footnotes and the page number,
    // which goes from 4 to 5.
    int16_t page = 4, count = 57;
    const auto lines = footnotes(r, true, page, count, true);
    const std::vector<std::string> expected = {dashes, based, "   with 2 days of valid drinking water records.",
                                               std::string(37, ' ') + " 5 "};
    EXPECT_EQ(lines, expected);
  }
  {
    SCOPED_TRACE("no page breaks: the fill and one blank line");
    ReportRig r(1);
    r.run.SetupPageBreaks = "N";
    int16_t page = 0, count = 50;
    const auto lines = footnotes(r, false, page, count, false);
    // 50 is filled to 57 with 7 blank lines and one more takes the place of the form feed. No page
    // number is printed, yet page still advances to 1.
    EXPECT_EQ(lines, std::vector<std::string>(7 + 1, ""));
    EXPECT_EQ(page, 1);
  }
  {
    SCOPED_TRACE("summary page end: no page number");
    ReportRig r(1);
    // A page of -1 marks pages without numbers and must stay -1, or the next summary page would be
    // numbered.
    int16_t page = -1, count = 57;
    const auto lines = footnotes(r, false, page, count, false);
    EXPECT_EQ(lines, std::vector<std::string>{"\f"});
    EXPECT_EQ(page, -1);
  }
  {
    SCOPED_TRACE("one header for all populations: no page end");
    ReportRig r(1, 1);
    r.state.SpecHeaderAll = 0;
    int16_t page = 0, count = 30;
    const auto lines = footnotes(r, true, page, count, false);
    EXPECT_EQ(lines, (std::vector<std::string>{dashes, based, "   with 2 days of valid drinking water records."}));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(page, 0);
    // The second call carries on with the page and count left by the first: a later population
    // under a shared header adds neither footnotes nor a page end.
    EXPECT_TRUE(footnotes(r, false, page, count, false).empty());
  }
}

// A custom population (report slot 2 after one standard population) of survey type db.
struct CustomRig {
  ReportRig r{2};
  // options is indexed by attribute: 1 season, 2 region, 3 race, 4 sex, 5 nursing, 6 age, with
  // entry 0 left empty to keep the numbers aligned. Option 0 means "all", except for sex, where it
  // means male. Ages are all, low months, low years, high months, high years; units give 1 for
  // months and 2 for years, for the low and the high end.
  explicit CustomRig(int db, std::array<std::vector<int>, 7> options, std::array<int16_t, 2> units = {0, 0}) {
    r.state.ConsumptionDatabase = static_cast<int16_t>(db);
    AcuteRunSettings& s = r.run.Settings;
    s.SelectedStandardCount = 1;
    s.CustomPopulationCount = 1;
    // The number links the report slot to its name, so the name below must be stored under the
    // same 25.
    r.run.Pops.PopulationNumber[2] = 25;
    r.run.Settings.PopulationNames[25] = "Custom demographics 1: Test";
    for (int a = 1; a <= 6; ++a)
      for (size_t o = 0; o < options[a].size(); ++o) s.CustomDemographics[1][a][o] = static_cast<int16_t>(options[a][o]);
    s.CustomAgeUnits[1] = units;
  }
  std::vector<std::string> lines(int16_t* count = nullptr) {
    plat::PrintWriter out;
    int16_t c = 0;
    WriteCustomPopulationDescription(r.run, out, 2, c);
    if (count) *count = c;
    return ReportRig::lines(out.contents());
  }
};

TEST(ReportCustomDescription, LinesByAttributeAgeUnitsAndSurvey) {
  const std::string dash(27, '-');
  {
    SCOPED_TRACE("household survey: seasons, regions 1 and 3, months");
    CustomRig c(0, {std::vector<int>{}, {0, 1, 0, 1, 1}, {0, 1, 0, 1, 0}, {0, 1, 1, 0, 1}, {1, 0, 1, 1, 0}, {0, 1, 0},
                    {0, 6, 0, 24, 0}},
                {1, 1});
    int16_t count = 0;
    const std::vector<std::string> expected = {" Season(s): Spring/Fall/Winter.",
                                               "Region(s): NorthEastSouth",
                                               "Sex: M/F-NPNN/F-Preg/",
                                               "Race(s): Hispanic/NH White/Other.   Nursing Status (Ages <=3): Non-Nursing/",
                                               "Age-Low: 6 m  High: 24 m",
                                               dash};
    EXPECT_EQ(c.lines(&count), expected);
    EXPECT_EQ(count, 7);  // the open race line counts as a line, the age line does not, the dashes count 2
  }
  {
    SCOPED_TRACE("NHANES: no season or region; a low age of 5 years has no nursing line");
    // The nursing part applies to ages up to 3, so a low age of 5 drops it and the age range goes
    // on the race line instead.
    CustomRig c(2, {std::vector<int>{}, {1}, {1}, {0, 0, 1}, {0, 1}, {1}, {0, 0, 5, 0, 12}}, {2, 2});
    const std::vector<std::string> expected = {"Sex: F-all/", "Race(s): NH White/  Age-Low: 5 yrs   High: 12 yrs",
                                               dash};
    EXPECT_EQ(c.lines(), expected);
  }
  {
    SCOPED_TRACE("all of everything");
    CustomRig c(0, {std::vector<int>{}, {1}, {1}, {1}, {0, 0, 0, 0, 1}, {1}, {1}});
    const std::vector<std::string> expected = {"All Seasons", "All Regions", "Sex: F-Nursing.", "All Races",
                                               "Nursing and Non-Nursing (Ages <= 3)", "All Ages", dash};
    EXPECT_EQ(c.lines(), expected);
  }
  {
    SCOPED_TRACE("months to years; years to months writes no age");
    CustomRig c(2, {std::vector<int>{}, {1}, {1}, {1}, {1}, {0, 0, 1}, {0, 6, 0, 0, 2}}, {1, 2});
    EXPECT_EQ(c.lines()[3], "Age-Low: 6 m  High: 2 yrs");
    EXPECT_EQ(c.lines()[2], "Nursing Status (Ages <=3): Nursing.");
    // A low age of 1 year with a high age of 6 months: the line that would hold the ages is still
    // there, but blank.
    CustomRig d(2, {std::vector<int>{}, {1}, {1}, {1}, {1}, {1}, {0, 0, 1, 6, 0}}, {2, 1});
    EXPECT_EQ(d.lines()[3], "");
  }
}

// The attribute and value of every standard population, per survey.
TEST(ReportPopulationCodes, TablesOfBothSurveys) {
  // Entry k - 1 belongs to population k, so the order matters as much as the pairs. The household
  // table has 33 entries and the NHANES table 24, without attributes 1 and 2 and without the pair
  // 8, 4.
  const std::vector<std::pair<int, int>> csfii = {
      {0, 0},  {1, 1},  {1, 2},  {1, 3},  {1, 4},  {2, 1},  {2, 2}, {2, 3},  {2, 4},  {7, 1},  {7, 2},
      {7, 3},  {7, 4},  {12, 2}, {8, 1},  {8, 2},  {8, 5},  {8, 6}, {8, 3},  {8, 4},  {8, 8},  {8, 10},
      {12, 3}, {8, 7},  {8, 9},  {12, 1}, {13, 1}, {13, 2}, {13, 3}, {13, 4}, {13, 5}, {13, 6}, {14, 1}};
  const std::vector<std::pair<int, int>> nhanes = {
      {0, 0},  {7, 1},  {7, 2},  {7, 3},  {7, 4},  {8, 1},  {8, 2},  {8, 3},  {8, 5},  {8, 6},  {8, 7},  {8, 8},
      {8, 9},  {8, 10}, {12, 1}, {12, 2}, {12, 3}, {13, 1}, {13, 2}, {13, 3}, {13, 4}, {13, 5}, {13, 6}, {14, 1}};
  for (const auto& [db, table] : {std::pair{0, csfii}, std::pair{2, nhanes}}) {
    SCOPED_TRACE(db);
    ReportRig r(1);
    r.state.ConsumptionDatabase = static_cast<int16_t>(db);
    r.state.StandardPopulationCount = static_cast<int16_t>(table.size());
    r.run.Pops.PopulationNumber.assign(table.size() + 8, 0);
    AcuteRunSettings& s = r.run.Settings;
    // Selections are counted from 1, hence one element more than there are populations.
    s.StandardSelected.assign(table.size() + 1, 1);
    s.CustomPopulationCount = 1;
    SetUpPopulationCodes(r.run);
    // The extra one is the custom population, which follows the last selected standard one. The
    // loop below indexes up to this count, so a mismatch ends the test here.
    ASSERT_EQ(r.run.Pops.Count, static_cast<int>(table.size()) + 1);
    for (size_t k = 1; k <= table.size(); ++k) {
      EXPECT_EQ(r.run.Pops.PopulationNumber[k], static_cast<int>(k));
      EXPECT_EQ(r.run.Pops.PopulationAttribute[k], table[k - 1].first) << k;
      EXPECT_EQ(r.run.Pops.PopulationAttributeValue[k], table[k - 1].second) << k;
    }
    EXPECT_EQ(r.run.Pops.PopulationNumber[table.size() + 1], static_cast<int>(table.size()) + 1);
    // A selection of every other population keeps the list order.
    for (size_t k = 1; k <= table.size(); ++k) s.StandardSelected[k] = k % 2;
    // The second call works on the same run and must overwrite the slots of the first. With
    // populations 1, 3, 5 and so on selected, slot 2 holds population 3, whose codes are in
    // table[2]: 1, 2 for the household survey and 7, 2 for NHANES.
    SetUpPopulationCodes(r.run);
    EXPECT_EQ(r.run.Pops.PopulationNumber[2], 3);
    EXPECT_EQ(r.run.Pops.PopulationAttribute[2], table[2].first);
    EXPECT_EQ(r.run.Pops.PopulationAttributeValue[2], table[2].second);
  }
}

}  // namespace
}  // namespace peakrun40
