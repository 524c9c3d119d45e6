#pragma once
// The settings of one aggregate run, as the run check copies them from the analysis form
// and the pass file carries them to the run driver.  The analysis form sets the analysis
// type when it opens and when its type changes; the run check fills the rest.
//
// Integer fields hold 16-bit values, Long fields 32-bit, Single fields float.  A few are
// not carried by the pass file (marked so): the run always follows its check in the same
// program, and the driver and the reports read them from here.
//
// Why the "g_" names: these were the program's global settings.  Here they are plain
// members of one state object (TolvState::run; there are no mutable globals), but they keep
// the names the program's values are known by, so that a value can be followed by one name
// from the analysis form through the pass file and the driver to the reports.  The prefix
// marks a program-wide setting, not a global variable; working values of a run that are
// not settings belong in the run's own structs.
#include <array>
#include <string>

namespace tolv10 {

struct RunSettings {
  std::string g_AnalysisName;      // txtAnalysis as typed
  int g_AnalysisType = 0;          // 1..10
  std::string g_IncludeDietary = "N";     // "Y" / "N"
  std::string g_IncludeNonDietary = "N";  // "Y" / "N"
  std::string g_ResidueFileName;   // txtResFile as entered; not in the pass file
  std::string g_ResidueFile;       // dietary residue file path ("" without dietary exposure)
  int g_ReservedFlag = 0;          // always 0
  std::string g_DmfFile;           // dietary matching file path when one is used, else ""
  int g_DrinkingWaterFromDmf = 0;  // 1: direct water from the matching file's intake records (with a
                                   // matching file only); not in the pass file
  std::string g_AgmFile;           // AGM list path
  std::string g_ReportFile;        // report path when the destination is disk, else ""
  std::string g_PlotFile;          // plot (PLT) or CSV summary path; "" when not saved
  std::string g_PlotFileName;      // that name without the working folder, for the run-parameter file
  std::string g_MoeCsvFile;        // MOE or %RfD CSV path; "" when none
  std::string g_ReportDestination = "S";  // "S" screen, "P" printer, "D" disk
  std::string g_WorkFolder;        // the set-up's working folder, taken by the check (ends with a separator)
  // The PRZM-EXAMS water residue file pair of the advanced water dialog, and the years of
  // its .PE1 (g_NPEYears 0: no water; the years are not in the pass file).
  std::string g_PE1File, g_PE2File;
  int g_NPEYears = 0, g_PEFirstYear = 0, g_PELastYear = 0;
  int g_WaterOption = 0;           // carried after the water files; set only by a recalled file
  int g_DataDumpFlag = 0;          // 1: a data dump is written (types 1, 2 and 4 only)
  std::string g_DataDumpFile;      // working folder & name
  std::string g_DataDumpName;      // the name alone; not in the pass file
  int g_NCommentLines = 1;         // 1..10
  std::array<std::string, 11> g_CommentLines;  // lines 1..10
  std::string g_RunTitle;          // always ""
  std::string g_ToxBasis = "N";    // "R" reference doses, "N" NOELs
  int g_UseSecondFactor = 0;
  float g_DietaryPotency = 1;
  std::string g_ProgramVersion;
  int g_FirstPeriod = 0;           // first day (types 2, 3) or week (4 to 9)
  int g_LastPeriod = 0;            // last day (3), last week (5 to 7) or X days (9)
  int g_CombinedWeeks = 0;         // types 4 to 9
  int g_NIterations = 1;           // 1..5000
  int g_Seed = 1;                  // 0..1000
  int g_RngType = 0;               // 0 built-in, 1 Mersenne Twister, 2 re-seeded per record; not in the pass file
  int g_NRouteRows = 0;            // route rows after the run set-up (0 without non-dietary exposure)
  int g_DivideByBodyWeight = 0;    // 1: exposure per kg body weight
  int g_UseStatWeights = 0;        // 1: the survey's statistical weights
  int g_MinApplicatorAge = 0;      // 14..25
  float g_RfdOral = 0, g_RfdDermal = 0, g_RfdInhal = 0;
  float g_NoelOral = 0, g_NoelDermal = 0, g_NoelInhal = 0;
  float g_MaxExpOral = 0, g_MaxExpDermal = 0, g_MaxExpInhal = 0;
  int g_SelfCalibrate = 0;
  int g_IncludeOral = 0, g_IncludeInhal = 0, g_IncludeDermal = 0;
  int g_IncludedRouteCount = 0;    // routes counted in the total by the check; not in the pass file
  int g_WriteMaxFile = 0;          // types 8 and 9
  std::string g_MaxFileName;       // as typed, blanks trimmed

  // Population selection.
  int g_IncludeMales = 1, g_IncludeFemales = 1;
  int g_AgeLow = 0, g_AgeHigh = 0;
  int g_FemaleStatus = 0;          // 0 n/a, 1 all, 2 neither, 3 pregnant, 4 lactating
  std::array<int, 5> g_Races{};    // 0 all, 1 Hispanic, 2 white, 3 black, 4 other
  std::array<int, 5> g_Seasons{};  // 0 all year, 1 spring .. 4 winter
  std::array<int, 10> g_Regions{}; // 0 all, 1..9 census regions
  int g_IncludeNursing = 1, g_IncludeNonNursing = 1;
  int g_AgeGroupCode = 1;          // 1..9
  std::string g_PopulationName;    // the age-group name of the code
  int g_ApplicatorsInPopulation = 0;  // not in the pass file; the reports read it

  // Critical-exposure set-up.
  std::string g_CecFileName;
  int g_CecBoundsMode = 2;         // 1 exposure bounds, 2 percentile bounds
  float g_CecLowPercentile = 0, g_CecHighPercentile = 0;
  float g_CecLowExposure = 0, g_CecHighExposure = 0;
};

}  // namespace tolv10
