// The run parameters outside the run: the check list TolvRunP.fil against golden files,
// the run-parameter files (*.RP) written, read back and refused, and the save and recall
// procedures with their dialogs and messages, without a window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "testing/file_size_limit.h"
#include "testing/golden.h"
#include "testing/temp_dir.h"
#include "tolv10/core/runsetup/run_parameters.h"
#include "tolv10/tests/report_fixture.h"

namespace tolv10 {
namespace {

using plat::Answer;
using plat::Icon;

// Holds both the golden texts to compare with and full.RP, which the reading tests also load as
// input. An edit to full.RP therefore changes what those tests feed to the reader, not only what
// the writer must produce.
const std::string kData = std::string(TOLV10_TEST_DATA) + "/runparams";

// ------------------------------------------------------------------ the check list

struct CheckList : ::testing::Test {
  // Google Test builds a new fixture for each test, so files and settings left by one test never
  // reach the next.
  plat::testing::TempFolder dir{"checklist"};
  plat::FixedClock clock{testing::kReportClock};
  RunSettings run;
  RunInputs inputs;
  RunReportBoxes boxes;

  // A file of the folder with a fixed change time.
  std::string dated(const std::string& name, int day) {
    // The content is a single letter because the tests only care about the name and the change
    // time. The time is set after the write, since writing would put the current time back. The
    // day alone differs between files, so that a golden list shows which file a date belongs to.
    const std::string path = dir.write(name, "x");
    testing::SetFileTime(path, 2014, 9, day, 15, 45, 27);
    return path;
  }
  void row(const std::string& path, int route, float ri, float rd, float ro) {
    // Rows count from 1: the first call puts an empty row in slot 0, so the first real row lands
    // at index 1. After the four calls of the residential test the vector holds five elements.
    if (inputs.routeRows.empty()) inputs.routeRows.resize(1);
    RouteRow r;
    r.g_AgxFiles = path;
    r.g_RowRoute = route;
    // Slot 0 is filler here too, so the potencies sit at 1 to 3 in the order of the arguments.
    r.g_RowPotency = {0, ri, rd, ro};
    inputs.routeRows.push_back(r);
  }
  std::string text(int first = 0, int last = 0, int combined = 0) {
    std::string t = RunParameterReportText(run, inputs, "NHANES 2005-2010", boxes, first, last, combined);
    // The temporary folder has another name on another run, so its path is replaced by a fixed
    // mark before the golden comparison. The folder text ends in its separator, which is why the
    // mark carries a slash.
    return plat::replaceAll(t, dir.folder(), "<dir>/");
  }
};

// Type 10 with dietary exposure only: no type line, the oral values alone, a potency of
// one half, the Other group of ages 0 to 2, one season, comments and exposure bounds.
TEST_F(CheckList, ADietaryOnlyQuarterlyRun) {
  run.g_AnalysisName = "diet only";
  run.g_AnalysisType = 10;
  run.g_IncludeDietary = "Y";
  run.g_ResidueFile = dated("perm.R10", 26);
  // The dietary potency of one half is set together with this flag; the residential run leaves the
  // flag alone and uses a potency of 1.
  run.g_UseSecondFactor = 1;
  run.g_DietaryPotency = 0.5f;
  run.g_ReportFile = dir.folder() + "out.TXT";
  run.g_ToxBasis = "N";
  // The oral value differs from the two below it, so a list that picked the wrong route would show
  // 7 in place of 5 and fail.
  run.g_NoelOral = 5;
  run.g_NoelDermal = run.g_NoelInhal = 7;  // not shown without non-dietary exposure
  run.g_MaxExpOral = 0.01f;
  run.g_MinApplicatorAge = 0;
  run.g_DivideByBodyWeight = 1;
  run.g_UseStatWeights = 1;
  run.g_NIterations = 100;
  run.g_Seed = 7;
  run.g_AgeGroupCode = 7;
  run.g_AgeLow = 0;
  run.g_AgeHigh = 2;
  run.g_IncludeNursing = 1;
  run.g_IncludeNonNursing = 0;
  // The seasons proper are slots 1 to 4, so this run has slot 2 alone. Slot 0 stands apart from
  // them, and the residential run sets only that one. Regions work alike with 1 to 9, here the
  // first and the last.
  run.g_Seasons = {0, 0, 1, 0, 0};
  run.g_Races.fill(1);
  run.g_Regions = {0, 1, 0, 0, 0, 0, 0, 0, 0, 1};
  // Comment lines count from 1, so a count of 2 means slots 1 and 2. The texts hold an apostrophe
  // and a comma, characters that could upset quoting or splitting.
  run.g_NCommentLines = 2;
  run.g_CommentLines[1] = "first 'quoted' line";
  run.g_CommentLines[2] = "second, with a comma";
  boxes = {1, 1, 1, 1};
  run.g_CecFileName = "crit.CEC";
  // The mode says which pair of bounds counts: 1 goes with the two exposures, 2 with the two
  // percentiles. Set the pair that fits the mode when changing a case.
  run.g_CecBoundsMode = 1;
  run.g_CecLowExposure = 0.5f;
  run.g_CecHighExposure = 2;
  // The period arguments stay at 0 because type 10 has no type line to show them in.
  plat::testing::ExpectGoldenFile(text(), kData, "dietary_type10.fil");
}

// A residential run of three routes with water years, reference doses, a group coded 8,
// percentile bounds, and an AGX file that has gone since the check.
TEST_F(CheckList, AResidentialRunWithWaterAndThreeRoutes) {
  run.g_AnalysisName = "three routes";
  run.g_AnalysisType = 4;
  run.g_IncludeNonDietary = "Y";
  run.g_AgmFile = dated("list.AGM", 20);
  row(dated("lawn.AGX", 21), 1, 2, 0, 0);
  row(dated("pet.AGX", 22), 2, 0, 1.5f, 0.25f);
  // The same file serves two rows with different routes. It is written and dated a second time
  // with the same day, so both rows still see the same change time.
  row(dated("pet.AGX", 22), 3, 0, 0, 0.25f);
  // The path is only put together and nothing is written there, so the report meets a row whose
  // file has no date to show.
  row(dir.folder() + "gone.AGX", 0, 0, 0, 3);  // a route code of its own keeps the text before
  run.g_NPEYears = 30;
  run.g_PE1File = dated("water.PE1", 23);
  run.g_DietaryPotency = 1;
  run.g_PlotFile = dir.folder() + "week.PLT";
  run.g_ToxBasis = "R";
  run.g_RfdOral = 0.25f;
  run.g_RfdInhal = 0.125f;
  run.g_RfdDermal = 1e-5f;
  run.g_MaxExpOral = 10;
  run.g_MaxExpInhal = 1;
  run.g_MaxExpDermal = 1000;
  boxes = {1, 0, 1, 1};
  run.g_MinApplicatorAge = 18;
  run.g_DivideByBodyWeight = 0;
  run.g_UseStatWeights = 0;
  run.g_RngType = 1;
  run.g_AgeGroupCode = 8;
  run.g_AgeLow = 13;
  run.g_AgeHigh = 49;
  run.g_IncludeMales = 0;
  run.g_Seasons[0] = 1;
  run.g_Races = {0, 1, 0, 1, 0};
  run.g_Regions.fill(1);
  run.g_NCommentLines = 0;
  run.g_CecFileName = "crit.CEC";
  run.g_CecBoundsMode = 2;
  run.g_CecLowPercentile = 95;
  run.g_CecHighPercentile = 99.5f;
  // Start week 12 and 3 combined weeks give the type line "Exposure analysis for 3 combined weeks:
  // starting week 12 (of 52)". The end argument stays 0, as type 4 does not show it.
  plat::testing::ExpectGoldenFile(text(12, 0, 3), kData, "residential_routes.fil");
}

// Non-dietary exposure with no include box on has no pathways line; the adults of 50 and
// more show as a custom group; a sequential-day run saves a CSV summary.
TEST_F(CheckList, NoIncludeBoxGivesNoPathwaysLine) {
  run.g_AnalysisName = "no totals";
  run.g_AnalysisType = 3;
  run.g_IncludeNonDietary = "Y";
  run.g_AgmFile = dated("list.AGM", 20);
  row(dated("lawn.AGX", 21), 2, 0, 1, 0);
  run.g_PlotFile = dir.folder() + "days.CSV";
  run.g_NoelOral = run.g_NoelInhal = run.g_NoelDermal = 1;
  run.g_MaxExpOral = run.g_MaxExpInhal = run.g_MaxExpDermal = 100;
  run.g_MinApplicatorAge = 14;
  run.g_RngType = 2;
  run.g_AgeGroupCode = 9;
  run.g_AgeLow = 50;
  run.g_AgeHigh = 99;
  run.g_Races[0] = 1;
  run.g_Regions[0] = 1;
  run.g_NCommentLines = 0;
  // This is what the test is about: non-dietary exposure is on while each box is off, so the
  // report has no pathway to name.
  boxes = {0, 0, 0, 0};
  // Type 3 reads the arguments as a first and a last day, so 5 and 9 appear as "5 to 9".
  plat::testing::ExpectGoldenFile(text(5, 9, 0), kData, "no_pathways.fil");
}

// The meaning of the three numbers depends on the type. Type 9 takes the second one as a count of
// days, so 20, 5, 4 reads as a 5-day maximum over 4 weeks from week 20. Types 4 and 5 change their
// wording when more than one week is combined. Types 10 and 0 give an empty line whatever the
// numbers are. The spacing counts as well: the specific day has two blanks before 45.
TEST(CheckListTypeLines, EachTypeHasItsLine) {
  struct Case {
    int type, first, last, combined;
    const char* line;
  };
  const Case cases[] = {
      {1, 0, 0, 0, "Exposure analysis for non-specific day (random contact days throughout year)"},
      {2, 45, 0, 0, "Exposure analysis for specific contact day  45 (of 365)"},
      {3, 5, 9, 0, "Sequential exposure analyses for single contact days  5 to 9"},
      {4, 12, 0, 1, "Exposure analysis for single week: week 12 (of 52)"},
      {4, 12, 0, 3, "Exposure analysis for 3 combined weeks: starting week 12 (of 52)"},
      {5, 2, 8, 1, "Sequential exposure analyses for single weeks: weeks 2 to 8 (of 52)"},
      {5, 2, 8, 4, "Sequential exposure analyses for combined weeks (4 weeks): weeks 2 to 8 (of 52)"},
      {6, 1, 40, 2, "Sequential exposure analyses for 'sliding week' multiple-week periods (2 weeks): Week 1 to week 40"},
      {7, 3, 30, 13, "Sequential exposure analyses for 'sliding day' multiple-week periods (13 weeks): Week 3 to week 30"},
      {8, 20, 0, 4, "Maximum 1-Day Exposure over 4 combined weeks: starting week 20 (of 52)"},
      {9, 20, 5, 4, "Maximum 5-Day Exposure over 4 combined weeks: starting week 20 (of 52)"},
      {10, 1, 2, 3, ""},
      {0, 1, 2, 3, ""},
  };
  // The check lets the loop go on after a mismatch, and the type is printed because the table has
  // no names.
  for (const Case& c : cases)
    EXPECT_EQ(RunTypeLine(c.type, c.first, c.last, c.combined), c.line) << "type " << c.type;
}

TEST_F(CheckList, TheFileGoesToTheProgramFolderAndReplacesTheOldOne) {
  TolvState s;
  s.g_ProgramFolder = dir.path();
  s.support.g_SurveyName = "SURVEY";
  s.run.g_AnalysisName = "listed";
  s.run.g_AnalysisType = 2;
  // An old list must be there first, or the test could not tell replacing from creating.
  dir.write(kRunParameterReportName, "old list");
  RunCheckWindow w;
  // The status starts at a value that means nothing here. A good write leaves it as it is, so 7
  // must come back; only a failure sets it to 1. A caller has to give it a start value of its own.
  int first = 45, last = 0, combined = 0, status = 7;
  WriteRunParameterReport(s, w, first, last, combined, status);
  EXPECT_EQ(status, 7);
  const std::vector<std::string> lines = plat::splitLines(dir.read(kRunParameterReportName));
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[2], "Exposure analysis for specific contact day  45 (of 365)");
  EXPECT_EQ(lines[3], "SURVEY");

  // A disk that fills up: the status says so, the reason is kept and the list of the
  // earlier check is gone (never shown as this check's).
  dir.write(kRunParameterReportName, "old list");
  {
    // The limit of 20 bytes is less than the report needs, so the write breaks off part way. It
    // holds only inside this block; the checks after it run with normal limits.
    plat::testing::FileSizeLimit full(20);
    WriteRunParameterReport(s, w, first, last, combined, status);
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(plat::lastWriteFailure(), "The file is larger than the system lets a file grow.");
  // The search is for names that hold the report's name, not for one exact path, so a partly
  // written file left under a longer name would be found too.
  EXPECT_EQ(plat::testing::namesHolding(dir.path(), kRunParameterReportName), std::vector<std::string>{});
}

// ------------------------------------------------------------------ run-parameter files

// A run of every optional group: type 9 with its max file, water years, a dietary
// matching file with drinking water, percentile bounds, a data dump, names with commas.
RunSettings fullRun(const std::string& folder) {
  // The folder is put in front of each file name as it is, so it must end in a separator. Callers
  // choose it: a fixed Windows path for the golden file, the temporary folder for saving, and a
  // made-up one for recalling.
  RunSettings r;
  // The double quotes are there on purpose: the writer turns them into apostrophes, so this name
  // comes back as full, 'every' group.
  r.g_AnalysisName = "full, \"every\" group";
  r.g_AnalysisType = 9;
  r.g_IncludeDietary = "Y";
  r.g_IncludeNonDietary = "Y";
  r.g_ResidueFile = folder + "res, one.R10";
  r.g_AgmFile = folder + "list.AGM";
  r.g_ReportFile = folder + "out.TXT";
  r.g_ReportDestination = "D";
  // Both the full path and the bare name are needed. The file carries only the bare name, so a run
  // read back has plot.PLT as its plot file, without the folder. The data dump below works the
  // same way.
  r.g_PlotFile = folder + "plot.PLT";
  r.g_PlotFileName = "plot.PLT";
  r.g_WorkFolder = folder;
  r.g_NPEYears = 30;
  r.g_PE1File = folder + "w.PE1";
  r.g_PE2File = folder + "w.PE2";
  r.g_NCommentLines = 3;
  r.g_CommentLines[1] = "one, with a comma";
  // An empty line between two filled ones and the leading blanks of the third would be lost by a
  // careless reader, so both must come back unchanged.
  r.g_CommentLines[2] = "";
  r.g_CommentLines[3] = "  three";
  r.g_ToxBasis = "R";
  r.g_UseSecondFactor = 1;
  r.g_DietaryPotency = 0.5f;
  r.g_FirstPeriod = 3;
  r.g_LastPeriod = 5;
  r.g_CombinedWeeks = 4;
  // The refusal test looks for " 250  1000 " in the golden file to spoil it, and likewise for the
  // comment count of 3 and the dose 1234567. If one of these values changes, the golden file and
  // those search texts must change with it, or nothing is replaced and a good file is read.
  r.g_NIterations = 250;
  r.g_Seed = 1000;
  r.g_DivideByBodyWeight = 1;
  r.g_UseStatWeights = 0;
  r.g_MinApplicatorAge = 18;
  r.g_RfdOral = 0.0025f;
  r.g_RfdDermal = 1e-5f;
  r.g_RfdInhal = 1234567;
  r.g_MaxExpOral = 0.1f;
  r.g_MaxExpDermal = 10;
  r.g_MaxExpInhal = 10000;
  r.g_IncludeOral = 1;
  r.g_IncludeDermal = 1;
  r.g_IncludeMales = 0;
  r.g_AgeGroupCode = 7;
  r.g_AgeLow = 13;
  r.g_AgeHigh = 40;
  r.g_Races = {0, 1, 0, 1, 0};
  r.g_Seasons = {0, 0, 0, 1, 0};
  r.g_Regions = {0, 0, 1, 0, 0, 0, 0, 0, 1, 1};
  r.g_IncludeNursing = 0;
  r.g_IncludeNonNursing = 0;
  r.g_WriteMaxFile = 1;
  r.g_MaxFileName = "peak.MAX";
  r.g_CecFileName = "crit.CEC";
  r.g_CecBoundsMode = 2;
  r.g_CecLowPercentile = 95;
  r.g_CecHighPercentile = 99.9f;
  r.g_DmfFile = folder + "match.DMFN";
  r.g_FemaleStatus = 3;
  r.g_DataDumpFlag = 1;
  r.g_DataDumpFile = folder + "dump.txt";
  r.g_DataDumpName = "dump.txt";
  return r;
}

// The settings a file carries compared field by field (line 8 back in g_PlotFile, line 42
// in g_DataDumpFile).
void ExpectCarried(const RunSettings& a, const RunSettings& b) {
  // Here a is the run that was written and b the one read back. The groups for bounds and for the
  // matching file are left to the callers, since whether they are written depends on the boxes,
  // which the settings do not hold.
  EXPECT_EQ(b.g_AnalysisName, plat::replaceAll(a.g_AnalysisName, "\"", "'"));
  EXPECT_EQ(b.g_IncludeDietary, a.g_IncludeDietary);
  EXPECT_EQ(b.g_IncludeNonDietary, a.g_IncludeNonDietary);
  EXPECT_EQ(b.g_ResidueFile, a.g_ResidueFile);
  EXPECT_EQ(b.g_AgmFile, a.g_AgmFile);
  EXPECT_EQ(b.g_PlotFile, a.g_PlotFile.empty() ? "" : a.g_PlotFileName);
  EXPECT_EQ(b.g_ReportDestination, a.g_ReportDestination);
  EXPECT_EQ(b.g_NPEYears, a.g_NPEYears);
  // With no water years the file has no lines for these settings, so there is nothing to compare.
  if (a.g_NPEYears != 0) {
    EXPECT_EQ(b.g_PE1File, a.g_PE1File);
    EXPECT_EQ(b.g_PE2File, a.g_PE2File);
    EXPECT_EQ(b.g_WaterOption, a.g_WaterOption);
  }
  EXPECT_EQ(b.g_NCommentLines, a.g_NCommentLines);
  for (int i = 1; i <= a.g_NCommentLines; ++i) EXPECT_EQ(b.g_CommentLines[i], a.g_CommentLines[i]) << i;
  EXPECT_EQ(b.g_ToxBasis, a.g_ToxBasis);
  EXPECT_EQ(b.g_UseSecondFactor, a.g_UseSecondFactor);
  EXPECT_EQ(b.g_DietaryPotency, a.g_DietaryPotency);
  EXPECT_EQ(b.g_AnalysisType, a.g_AnalysisType);
  EXPECT_EQ(b.g_FirstPeriod, a.g_FirstPeriod);
  EXPECT_EQ(b.g_LastPeriod, a.g_LastPeriod);
  EXPECT_EQ(b.g_CombinedWeeks, a.g_CombinedWeeks);
  EXPECT_EQ(b.g_NIterations, a.g_NIterations);
  EXPECT_EQ(b.g_Seed, a.g_Seed);
  EXPECT_EQ(b.g_DivideByBodyWeight, a.g_DivideByBodyWeight);
  EXPECT_EQ(b.g_UseStatWeights, a.g_UseStatWeights);
  EXPECT_EQ(b.g_MinApplicatorAge, a.g_MinApplicatorAge);
  // The values must be equal to the last bit, although they went through decimal text: 0.0025 and
  // 1E-5 have to give the same Single again. The list holds member pointers of one type only, as a
  // braced list in a loop requires, so the Integers have a list of their own below.
  for (auto f : {&RunSettings::g_RfdOral, &RunSettings::g_NoelOral, &RunSettings::g_RfdDermal,
                 &RunSettings::g_NoelDermal, &RunSettings::g_RfdInhal, &RunSettings::g_NoelInhal,
                 &RunSettings::g_MaxExpOral, &RunSettings::g_MaxExpDermal, &RunSettings::g_MaxExpInhal})
    EXPECT_EQ(b.*f, a.*f);
  for (auto f : {&RunSettings::g_IncludeOral, &RunSettings::g_IncludeInhal, &RunSettings::g_IncludeDermal,
                 &RunSettings::g_IncludeMales, &RunSettings::g_IncludeFemales, &RunSettings::g_AgeLow,
                 &RunSettings::g_AgeHigh, &RunSettings::g_IncludeNursing, &RunSettings::g_IncludeNonNursing,
                 &RunSettings::g_AgeGroupCode, &RunSettings::g_FemaleStatus, &RunSettings::g_DataDumpFlag})
    EXPECT_EQ(b.*f, a.*f);
  // Slot 0 is left out because the file carries four races, four seasons and nine regions. A run
  // with slot 0 set, as the short runs do for regions, would otherwise seem to be lost.
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(b.g_Races[k], a.g_Races[k]);
    EXPECT_EQ(b.g_Seasons[k], a.g_Seasons[k]);
  }
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(b.g_Regions[k], a.g_Regions[k]);
  if (a.g_AnalysisType == 8 || a.g_AnalysisType == 9) {
    EXPECT_EQ(b.g_WriteMaxFile, a.g_WriteMaxFile);
    // The name follows the flag. A type 8 run with the flag off may still hold a name such as
    // never.MAX, which must not be expected back.
    if (a.g_WriteMaxFile != 0) {
      EXPECT_EQ(b.g_MaxFileName, a.g_MaxFileName);
    }
  }
  if (a.g_DataDumpFlag != 0) {
    EXPECT_EQ(b.g_DataDumpFile, a.g_DataDumpName);
  }
}

// Reads from memory, so a test can spoil a text and try it without a file. The reader's results
// come back in three places: the settings, the working folder and the items for the form.
RunParameterRead readText(const std::string& text, RunSettings& r, std::string& folder, RecalledItems& items) {
  plat::ItemReader in;
  in.openText(text);
  return ReadRunParameterFile(in, r, folder, items);
}

TEST(RunParameterFile, EveryGroupIsWrittenAsTheGoldenFileAndReadsBack) {
  // The path is fixed and not a temporary one, so the golden file is the same on each machine and
  // needs no replacing.
  const RunSettings full = fullRun("C:\\runs\\");
  // The boxes are, in order, the bounds, the matching file, the drinking water and
  // self-calibration. The checks below expect 1, 1, 1 and 0 back in the same order.
  const std::string text = RunParameterFileText(full, {1, 1, 1, 0});
  plat::testing::ExpectGoldenFile(text, kData, "full.RP");
  RunSettings back;
  std::string folder;
  RecalledItems items;
  ASSERT_EQ(readText(text, back, folder, items), RunParameterRead::Read);
  ExpectCarried(full, back);
  // The folder and the report file come back outside the settings, so the field comparison does
  // not cover them.
  EXPECT_EQ(folder, "C:\\runs\\");
  EXPECT_EQ(items.reportFile, full.g_ReportFile);
  EXPECT_EQ(items.cecFlag, 1);
  EXPECT_EQ(back.g_CecFileName, "crit.CEC");
  EXPECT_EQ(back.g_CecBoundsMode, 2);
  EXPECT_EQ(back.g_CecLowPercentile, 95);
  EXPECT_EQ(back.g_CecHighPercentile, 99.9f);
  EXPECT_EQ(items.dmfFlag, 1);
  EXPECT_EQ(items.drinkingWaterShared, 1);
  EXPECT_EQ(back.g_DmfFile, full.g_DmfFile);
  EXPECT_EQ(items.selfCalibrate, 0);
}

// A short run: dietary only, type 2, exposure bounds, no matching file, no dump; then the
// variants of the optional lines each read back.
TEST(RunParameterFile, OptionalGroupsFollowTheirConditions) {
  struct Case {
    const char* name;
    // Each case changes a fresh short run, so the cases stay independent and a name tells exactly
    // what differs from plain type 2.
    std::function<void(RunSettings&, RunParameterBoxes&)> set;
  };
  const Case cases[] = {
      {"dietary type 2", [](RunSettings&, RunParameterBoxes&) {}},
      {"exposure bounds", [](RunSettings& r, RunParameterBoxes& b) {
         // The box decides whether the group is written, the mode which pair of bounds goes into
         // it; both are needed for the exposures to come back.
         b.chkCEC = 1;
         r.g_CecBoundsMode = 1;
         r.g_CecLowExposure = 0.001f;
         r.g_CecHighExposure = 3;
       }},
      {"type 8 without its max file", [](RunSettings& r, RunParameterBoxes&) {
         r.g_AnalysisType = 8;
         r.g_WriteMaxFile = 0;
         r.g_MaxFileName = "never.MAX";
       }},
      {"matching file without drinking water", [](RunSettings& r, RunParameterBoxes& b) {
         b.chkDMF = 1;
         r.g_DmfFile = "m.DMFN";
       }},
      {"self-calibration and a dump", [](RunSettings& r, RunParameterBoxes& b) {
         b.chkSelfCal = 1;
         r.g_DataDumpFlag = 1;
         r.g_DataDumpName = "d.txt";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunSettings r;
    r.g_AnalysisName = "short";
    r.g_AnalysisType = 2;
    r.g_FirstPeriod = 100;
    r.g_IncludeDietary = "Y";
    r.g_ResidueFile = "/data/a.R10";
    r.g_NCommentLines = 0;
    r.g_Regions.fill(1);
    RunParameterBoxes boxes;
    c.set(r, boxes);
    const std::string text = RunParameterFileText(r, boxes);
    RunSettings back;
    // The folder starts with a text so that the check below proves something: the empty folder of
    // the file must replace it, not leave it standing.
    std::string folder = "kept/";
    RecalledItems items;
    ASSERT_EQ(readText(text, back, folder, items), RunParameterRead::Read);
    ExpectCarried(r, back);
    EXPECT_EQ(folder, "");
    EXPECT_EQ(items.cecFlag, boxes.chkCEC);
    if (boxes.chkCEC) {
      EXPECT_EQ(back.g_CecBoundsMode, 1);
      EXPECT_EQ(back.g_CecLowExposure, r.g_CecLowExposure);
      EXPECT_EQ(back.g_CecHighExposure, r.g_CecHighExposure);
    }
    EXPECT_EQ(items.dmfFlag, boxes.chkDMF);
    EXPECT_EQ(items.selfCalibrate, boxes.chkSelfCal);
    // A run without the matching file must come back with an empty name, not with one left over.
    EXPECT_EQ(back.g_DmfFile, boxes.chkDMF ? r.g_DmfFile : "");
  }
}

// Lines 29 and 30 only for types 8 and 9: counted from the text itself.
TEST(RunParameterFile, OnlyTypesEightAndNineCarryTheMaxFileLine) {
  for (int type = 1; type <= 10; ++type) {
    RunSettings r;
    r.g_AnalysisType = type;
    r.g_NCommentLines = 0;
    // No comment lines, years or checked boxes, so that the optional groups add nothing and the
    // count depends on the type alone.
    const std::size_t lines = plat::splitLines(RunParameterFileText(r, {})).size();
    // Header, 10 texts, years, comment count, basis, 14 number lines, CEC flag, matching
    // file flag, female status, self-calibration, dump flag.
    const std::size_t base = 1 + 10 + 1 + 1 + 1 + 14 + 1 + 1 + 3;
    // The sum is 33, so types 8 and 9 must give 34 lines and the other eight types 33.
    EXPECT_EQ(lines, base + (type == 8 || type == 9 ? 1 : 0)) << "type " << type;
  }
}

std::string goldenRp(const std::string& name) { return plat::testing::TempDir::readPath(kData + "/" + name); }

TEST(RunParameterFile, ReadingAcceptsOldFormsAndShortFiles) {
  const std::string full = goldenRp("full.RP");
  ASSERT_FALSE(full.empty());
  // The file up to the CEC group (line 37): the optional groups take their defaults.
  const std::size_t cut = full.find(" 95 ");
  ASSERT_NE(cut, std::string::npos);
  // The cut goes behind the line end, two characters for CR and LF. A case below takes those two
  // off again, to show that the last number is read at the very end of the text.
  const std::string upToCec = full.substr(0, full.find("\r\n", cut) + 2);
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"lower-case header with blanks", plat::replaceAll(full, "TOLVANE RUN PARAMETERS", "  tolvane run parameters  ")},
      {"the older header", plat::replaceAll(full, "TOLVANE RUN PARAMETERS", "Tolvane-VEZE Run Parameters")},
      {"ends after the CEC group", upToCec},
      {"ends after the CEC group without its line end", upToCec.substr(0, upToCec.size() - 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunSettings r;
    std::string folder;
    RecalledItems items;
    ASSERT_EQ(readText(c.text, r, folder, items), RunParameterRead::Read);
    EXPECT_EQ(r.g_AnalysisName, "full, 'every' group");
    // This is the last value before the cut, so finding it whole shows that the reader got through
    // the complete group in each case.
    EXPECT_EQ(r.g_CecHighPercentile, 99.9f);
  }
  // A second read of the shortened text looks at what follows the cut. The full file has a
  // matching file, female status 3 and a dump, so the zeros here can only stand for groups that
  // are absent.
  RunSettings r;
  std::string folder;
  RecalledItems items;
  ASSERT_EQ(readText(upToCec, r, folder, items), RunParameterRead::Read);
  EXPECT_EQ(items.dmfFlag, 0);
  EXPECT_EQ(r.g_DmfFile, "");
  EXPECT_EQ(r.g_FemaleStatus, 0);
  EXPECT_EQ(items.selfCalibrate, 0);
  EXPECT_EQ(r.g_DataDumpFlag, 0);
}

// A file written with bare texts (as older saves did) reads the same, and one that ends
// after line 34 with no CEC group too.
TEST(RunParameterFile, BareTextsStillRead) {
  // None of the texts has quotes, and the reader must still take each line as one text. The list
  // stops at the flag for the bounds, which is 0, so no group follows it.
  const std::vector<std::string> lines = {
      "TOLVANE RUN PARAMETERS", "bare run", "N", "Y", "", "/data/list.AGM", "", "", "", "S", "/work/",
      " 0 ", " 1 ", "a comment", "N", " 0             1 ", " 1  0  0  0 ", " 10  1 ", " 1             1 ",
      " 18 ", " 0  1  0  1  0  1 ", " 100  100  100 ", " 1  1  1 ", " 1  1  0  0 ", " 1  1  1  1 ",
      " 0  0  0  0 ", " 1  1  1  1  1  1  1  1  1 ", " 1  1 ", " 1 ", " 0 "};
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  RunSettings r;
  std::string folder;
  RecalledItems items;
  ASSERT_EQ(readText(text, r, folder, items), RunParameterRead::Read);
  EXPECT_EQ(r.g_AnalysisName, "bare run");
  EXPECT_EQ(r.g_IncludeNonDietary, "Y");
  EXPECT_EQ(r.g_AgmFile, "/data/list.AGM");
  EXPECT_EQ(folder, "/work/");
  EXPECT_EQ(r.g_NCommentLines, 1);
  EXPECT_EQ(r.g_CommentLines[1], "a comment");
  EXPECT_EQ(r.g_NIterations, 10);
  EXPECT_EQ(r.g_NoelOral, 1);
  EXPECT_EQ(r.g_MinApplicatorAge, 18);
  EXPECT_EQ(r.g_AgeGroupCode, 1);
  EXPECT_EQ(items.cecFlag, 0);
}

TEST(RunParameterFile, FaultsAreRefused) {
  const std::string full = goldenRp("full.RP");
  struct Case {
    const char* name;
    std::string text;
    RunParameterRead expected;
  };
  // A file that ends before its header can be read counts as failed, not as having the wrong
  // header. The numbers break the limits of their types: 40000 is above 32767, and 1E+300 is far
  // beyond the roughly 3.4E+38 of a Single. The last text ends where the file name is due, after
  // the flag has promised the group, unlike a file that ends cleanly behind it.
  const Case cases[] = {
      {"wrong header", plat::replaceAll(full, "TOLVANE RUN PARAMETERS", "TOLVANE PASS"), RunParameterRead::WrongHeader},
      {"empty file", "", RunParameterRead::Failed},
      {"header only", "TOLVANE RUN PARAMETERS\r\n", RunParameterRead::Failed},
      {"eleven comment lines", plat::replaceAll(full, "\r\n 3 \r\n", "\r\n 11 \r\n"), RunParameterRead::Failed},
      {"a negative comment count", plat::replaceAll(full, "\r\n 3 \r\n", "\r\n-1 \r\n"), RunParameterRead::Failed},
      {"a text where a number is due", plat::replaceAll(full, " 250  1000 ", "many 1000 "), RunParameterRead::Failed},
      {"an Integer beyond 16 bits", plat::replaceAll(full, " 250  1000 ", " 40000  1000 "), RunParameterRead::Failed},
      {"a Single beyond its range", plat::replaceAll(full, " 1234567 ", " 1E+300 "), RunParameterRead::Failed},
      {"cut inside the CEC group", full.substr(0, full.find("crit.CEC")), RunParameterRead::Failed},
  };
  for (const Case& c : cases) {
    RunSettings r;
    std::string folder;
    RecalledItems items;
    EXPECT_EQ(readText(c.text, r, folder, items), c.expected) << c.name;
  }
}

// The table fits this rule: take the smallest power of ten in the list whose 1.1-fold is above the
// value. So 5000 passes 1100 but not 11000 and gives 10000, and 10999 still does, while 11000 is
// past the end and keeps the previous text. Negative values fall to the smallest entry. Zero is
// the exception: it gives 100 and does not keep the previous text.
TEST(RunParameterFile, TheScaleRuleChoosesEachListsText) {
  struct Case {
    float v;
    const char* previous;
    const char* text;
  };
  const Case cases[] = {
      {0, "1", "100"},           {0.05f, "", "0.1"},          {5000, "", "10000"},
      {1e-8f, "", "0.0000001"},  {-3, "", "0.0000001"},       {1.0999999e-7f, "", "0.0000001"},
      {1.1e-7f, "", "0.000001"}, {1, "", "1.0"},              {1.1f, "", "10"},
      {100, "", "100"},          {10999, "", "10000"},        {11000, "1.0", "1.0"},
      {1e6f, "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MaxExposureScaleText(c.v, c.previous), c.text) << c.v;
}

// ------------------------------------------------------------------ saving and recalling

struct Procedures : ::testing::Test {
  plat::testing::TempFolder dir{"rpfiles"};
  TolvState s;
  plat::ScriptedUi ui;
  Procedures() {
    // Both folders are the same temporary one, the program folder without the closing separator
    // and the working folder with it.
    s.g_ProgramFolder = dir.path();
    s.setup.g_WorkingFolder = dir.folder();
    s.run = fullRun(dir.folder());
  }
};

TEST_F(Procedures, TheDialogsProposeOnlyAnRpName) {
  struct Case {
    const char* last;
    const char* proposed;
  };
  // Upper and lower case of the extension are equal, but it must match whole, so .RPX is dropped.
  // Building the dialog also changes the state: a name that is not proposed is cleared there too.
  for (const Case& c : {Case{"old.rp", "old.rp"}, Case{"/x/run.RP", "/x/run.RP"}, Case{"run.RPX", ""},
                        Case{"notes.txt", ""}, Case{"", ""}}) {
    s.g_RunParameterFileName = c.last;
    const plat::FileDialogSpec d = RunParameterDialog(s, "title");
    EXPECT_EQ(d.fileName, c.proposed) << c.last;
    EXPECT_EQ(s.g_RunParameterFileName, c.proposed) << c.last;
    EXPECT_EQ(d.filter, "Tolvane Run Parameter files (*.RP)|*.RP");
    EXPECT_EQ(d.initialFolder, dir.folder());
    EXPECT_EQ(d.title, "title");
  }
}

TEST_F(Procedures, SavingWritesTheFileAndConfirms) {
  const std::string path = dir.folder() + "mine";  // no extension is added
  ui.answerFile(path);
  // A start value other than 0 shows that a successful save sets the status itself, unlike the
  // check list, which leaves it alone.
  int status = 9;
  SaveRunParameterFile(s, {1, 1, 1, 0}, ui, status);
  EXPECT_EQ(status, 0);
  // The expected text comes from the same function as the file, so this only proves that the right
  // run and boxes reach the disk. The format itself is held by the golden file.
  EXPECT_EQ(dir.read("mine"), RunParameterFileText(s.run, {1, 1, 1, 0}));
  // One dialog and one message: a new name brings no question about overwriting.
  ASSERT_EQ(ui.calls().size(), 2u);
  EXPECT_EQ(ui.calls()[0].kind, plat::UiCall::Kind::SaveFile);
  EXPECT_EQ(ui.calls()[0].dialog.title, "Enter Tolvane Run Parameter Filename (Save)");
  const plat::UiCall& m = ui.calls()[1];
  EXPECT_EQ(m.text, "Tolvane Run Parameters saved as file " + path);
  EXPECT_EQ(m.title, "Run Parameter File Save");
  EXPECT_EQ(m.icon, Icon::Information);
  EXPECT_EQ(s.g_RunParameterFileName, path);
}

TEST_F(Procedures, TheOverwriteQuestion) {
  const std::string path = dir.write("old.RP", "old");
  struct Case {
    const char* name;
    std::vector<Answer> answers;
    int status;
    bool written;
  };
  const Case cases[] = {
      {"Yes writes", {Answer::Yes}, 0, true},
      {"Cancel keeps the old file", {Answer::Cancel}, 1, false},
      {"No asks again, then Yes", {Answer::No, Answer::Yes}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The earlier case may have written over the file, and the recorded calls would add up, so
    // both are reset before each case.
    dir.write("old.RP", "old");
    ui.clearCalls();
    // The answers are queued in the order they are asked for: a file, then the reply to the
    // question. After No the dialog comes again, so that case needs two pairs. The closing
    // confirmation takes no queued answer.
    for (Answer a : c.answers) {
      ui.answerFile(path);
      ui.answerMessage(a);
    }
    int status = 0;
    SaveRunParameterFile(s, {}, ui, status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(dir.read("old.RP") != "old", c.written);
    const std::vector<plat::UiCall> m = ui.messages();
    ASSERT_GE(m.size(), 1u);
    EXPECT_EQ(m[0].text, "File " + path + " already exists. Write over?");
    EXPECT_EQ(m[0].title, "Warning!");
    EXPECT_EQ(m[0].buttons, plat::Buttons::YesNoCancel);
    EXPECT_EQ(m[0].defaultButton, 2);
    EXPECT_EQ(m[0].icon, Icon::Question);
    if (c.answers.size() == 2) {
      // The dialog comes back with the chosen name.
      ASSERT_GE(ui.calls().size(), 3u);
      // Call 0 is the first dialog, 1 the question and 2 the second dialog. The path is proposed
      // again only because it ends in .RP; a name without that extension would come back empty.
      EXPECT_EQ(ui.calls()[2].dialog.fileName, path);
    }
    // An answer left over would mean that a dialog or question was skipped, even if the file and
    // status came out right.
    EXPECT_TRUE(ui.allAnswersUsed());
  }
}

TEST_F(Procedures, NothingSavedGivesStatusOne) {
  int status = 0;
  // Cancelling gives no name at all, while the case below gives an empty one. Both must end
  // quietly with status 1.
  ui.answerFile(std::nullopt);
  SaveRunParameterFile(s, {}, ui, status);
  EXPECT_EQ(status, 1);
  ui.answerFile(std::string());
  status = 0;
  SaveRunParameterFile(s, {}, ui, status);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(ui.messages().empty());
  // A file that cannot be written says so; nothing claims it was saved.
  const std::string path = dir.folder() + "no such folder/x.RP";
  ui.answerFile(path);
  status = 0;
  SaveRunParameterFile(s, {}, ui, status);
  EXPECT_EQ(status, 1);
  // The two silent cases above left no messages, so the count of one belongs to this failure
  // alone, and no confirmation followed it.
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Error saving Tolvane Run Parameter File " + path +
                                       ". Can't write this file.\r\nThe folder " + dir.folder() +
                                       "no such folder does not exist.");
  EXPECT_EQ(ui.messages()[0].title, "Run Parameter File Save");
}

// Records what the recall asks of the form.
struct RecordingForm : RecallServices {
  // The form keeps a reference to the state because the recall flag is 1 only while the controls
  // are being set. It has to be looked at inside the call; afterwards it is 0 again.
  TolvState& s;
  explicit RecordingForm(TolvState& state) : s(state) {}
  // The flag starts at -1, which tells a form that was never set from one that was set with the
  // flag at 0.
  int cleared = 0, set = 0, recallFlag = -1;
  RunSettings run;
  RecalledItems items;
  void clearForm() override { ++cleared; }
  void setControls(const RunSettings& r, const RecalledItems& i) override {
    ++set;
    recallFlag = s.RecallInProgress;
    run = r;
    items = i;
  }
};

TEST_F(Procedures, ARecallClearsTheFormAndSetsItsControls) {
  const std::string path = dir.write("run.RP", RunParameterFileText(fullRun("/elsewhere/"), {1, 1, 0, 1}));
  // The run is emptied so that the values found in the form can only come from the file. The file
  // names another folder than the temporary one, which shows that the working folder moves to the
  // recalled one.
  s.run = RunSettings();
  ui.answerFile(path);
  RecordingForm form(s);
  int status = 9;
  RecallRunParameterFile(s, form, ui, status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(ui.messages().empty());
  ASSERT_EQ(ui.calls().size(), 1u);
  EXPECT_EQ(ui.calls()[0].dialog.title, "Enter Existing Tolvane Run Parameter Filename");
  EXPECT_EQ(form.cleared, 1);
  EXPECT_EQ(form.set, 1);
  EXPECT_EQ(form.recallFlag, 1);
  EXPECT_EQ(s.RecallInProgress, 0);
  EXPECT_EQ(s.setup.g_WorkingFolder, "/elsewhere/");
  EXPECT_EQ(form.items.selfCalibrate, 1);
  EXPECT_EQ(form.items.reportFile, "/elsewhere/out.TXT");
  ExpectCarried(fullRun("/elsewhere/"), form.run);
  EXPECT_EQ(s.g_RunParameterFileName, path);
}

TEST_F(Procedures, RecallFailures) {
  const std::string wrong = dir.write("wrong.RP", "TOLVANE PASS\r\n");
  // The header is right and one text follows, so the reader accepts the file at first and fails
  // when the next item is missing.
  const std::string cut = dir.write("cut.RP", "TOLVANE RUN PARAMETERS\r\n\"x\"\r\n");
  struct Case {
    const char* name;
    std::optional<std::string> chosen;
    int status, cleared;
    std::string text, title;
    Icon icon;
  };
  const std::string missing = dir.folder() + "none.RP";
  // The cleared column shows the order of the steps: the file is opened before the form is
  // cleared, so a missing file leaves the form as it was, while a bad header or a broken file is
  // found only when the form is already empty. A wrong header gives status 0 although nothing is
  // loaded, so status 0 does not prove that the controls were set.
  const Case cases[] = {
      {"cancelled", std::nullopt, 1, 0, "", "", Icon::None},
      {"empty name", std::string(), 1, 0, "", "", Icon::None},
      {"cannot open", missing, 1, 0, "Can't open Run Parameter File " + missing, "Read Existing Run Parameter file",
       Icon::Exclamation},
      {"wrong header", wrong, 0, 1,
       "File " + wrong + " is not a valid run parameter file. Can't load parameters from this file into form",
       "Load Run Parameters", Icon::Information},
      {"unreadable", cut, 1, 1, "Indeterminate error reading the existing Run Parameter File " + cut,
       "Reading Existing Run Parameter file", Icon::Exclamation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.clearCalls();
    ui.answerFile(c.chosen);
    RecordingForm form(s);
    // All seasons are switched on before each case, so the zero expected at the end can only come
    // from the recall itself.
    s.run.g_Seasons = {1, 1, 1, 1, 1};
    int status = 7;
    RecallRunParameterFile(s, form, ui, status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(form.cleared, c.cleared);
    EXPECT_EQ(form.set, 0);
    const std::vector<plat::UiCall> m = ui.messages();
    if (c.text.empty()) {
      EXPECT_TRUE(m.empty());
      // The silent cases stop here, before the seasons are looked at, so the test says nothing
      // about them after a cancelled dialog.
      continue;
    }
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].text, c.text);
    EXPECT_EQ(m[0].title, c.title);
    EXPECT_EQ(m[0].icon, c.icon);
    EXPECT_EQ(s.run.g_Seasons[1], 0);  // emptied before the file was opened
  }
}

}  // namespace
}  // namespace tolv10
