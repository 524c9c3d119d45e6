#pragma once
// Program-wide state of the acute program: what the main window fills (support list,
// report specification, options of the window, the open residue file's distribution
// list and RDF statistics) and what the exposure engine reads and leaves for the window.
//
// The engine reads the settings of a run from the pass file drevpass.tmp into
// `Settings`; everything the pass file does not carry it takes from here.  Window-only
// data (the residue file model, grids, batch listings) live with the window.
//
// Before ComputeAcuteExposure the window has filled: the support list values (database
// type, support data files, intake file lists, MaxCommodityIndex, FoodFormCount,
// standard population names and count, FirstPadPopulation), CurrentFolder (the folder of
// drevpass.tmp and the work files), RunKind, ResidueFileName and BatchResidueFiles, the
// options taken at launch (TwoDayAverage, HoldResidues, UseReversal, ReversalHalfLife,
// CecCumulative), the control values (QaDwlocChecked, MersenneTwisterSelected,
// SaveCecChecked), the report specification and, for a cumulative run, the chemicals and
// the cumulative RDF tables.  The engine writes BatchMode, CancelRequested (cleared at the
// start of a run), RunCompleted, RepeatCecVisible, Settings, PopulationPAD and the custom
// entries of PopulationNames, the CEC windows and the record of the last CEC run.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/core/random_draws.h"

namespace peakrun40 {

// A residue distribution list as the window knows it after reading a residue file and
// its RDF files, and as the engine reads it back from the pass file.  Every table is
// indexed 0 .. HighestRdlIndex (entry 0 unused).
struct ResidueDistributionList {
  int16_t RdlCount = 0;          // entries in use (pass-file lines)
  int16_t HighestRdlIndex = 0;
  std::vector<int16_t> RdlType;  // -1 constant, 0 unused, 1 uniform, 2 Pareto, 3 triangular,
                                 // 4 normal, 5 lognormal, 6 values of an RDF file
  std::vector<std::array<float, 3>> RdlParam;
  std::vector<std::string> RdlRdfFile;  // RDF file name per index (window side)
  // RDF statistics of every type-6 entry (see the RDF value file layout).
  std::vector<int32_t> RdfZeroCount, RdfLodCount;
  std::vector<float> RdfLodResidue;
  std::vector<int32_t> RdfStoredCount, RdfNonZeroCount, RdfTotalCount, RdfFirstRecord;
  std::vector<float> RdfFirstValue;
  std::vector<int32_t> RdfFirstValueRecord;
  // Cumulative RDF files (keyword NCHEMICALS), window side: lines before the first value
  // row, chemical residues per value row, and RdfChemicalMap[i][k], the column among the
  // file's chemical residues that holds run chemical k (1..40; 0 = not in the file).
  // The value rows of a cumulative file are its stored values (RdfStoredCount).
  std::vector<int32_t> RdfHeaderLines;
  std::vector<int16_t> RdfChemicalCount;
  std::vector<std::array<int16_t, 41>> RdfChemicalMap;

  // Empties the tables and sizes them for indexes 0 .. highest.
  void resize(int16_t highest);
};

// Settings of one run (or one batch entry) as the engine reads them from drevpass.tmp.
// The window reads them too after a run (report names, endpoints, populations).
struct AcuteRunSettings {
  int16_t IntakeSelector = 0;
  int16_t BatchCount = 0;
  std::string BatchFileName;
  std::string ResidueFileName;
  std::string WorkingFolder;
  int16_t DivideByBodyWeight = 0;
  int16_t UseAdjustmentFactor2 = 0;
  int16_t MonteCarlo = 0;
  int16_t ByEatingOccasion = 0;
  int16_t Iterations = 1;
  int16_t PassIterations = 1;
  int16_t Seed = 0;
  int16_t UseMersenneTwister = 1;
  float ARfD = 0, NOEL = 0;
  int16_t PadOn = 0;
  std::string EndpointCode;  // "N", "NR", "NP", "R", "P" or ""
  int16_t RunKind = 0;       // 0 acute, 1 DWLOC
  int16_t SavePlot = 0;
  int16_t SaveReport = 0;    // save-acute-report or save-DWLOC-report value of the pass file
  std::string AcutePlotFile, DwlocPlotFile, AcuteReportFile, DwlocReportFile;
  std::string BatchEntryReportFile;
  std::array<std::string, 4> RunComment;  // lines 1..3
  std::vector<int16_t> StandardSelected;  // 1..StandardPopulationCount
  int16_t SelectedStandardCount = 0;
  int16_t CustomPopulationCount = 0;
  std::vector<std::string> CustomName;    // 1..6
  // CustomDemographics[c][attribute][option], c 0..6, attribute 0..6, option 0..9.
  std::vector<std::array<std::array<int16_t, 10>, 7>> CustomDemographics;
  std::vector<std::array<int16_t, 2>> CustomAgeUnits;  // [c][0] low, [c][1] high: 1 months, 2 years
  std::vector<int16_t> CustomMale, CustomFemale, CustomNoRestriction;
  ResidueDistributionList Rdl;
  int16_t LastRdfIndex = 0;
  int32_t RdfValueCount = 0;
  std::string RdfValueFile;  // batch entry's value file; single runs use rdfacute.tmp
  // Critical exposure contributors.
  int16_t CecOn = 0;
  int32_t CecMaxRecords = 0;
  float CecMinContribution = 0;
  std::string CecFileName;
  int16_t CecBoundBasis = 0;
  float CecLowTailPercent = 0, CecHighTailPercent = 0;
  float CecLowAmount = 0, CecHighAmount = 0;
  int16_t CecExcelFormat = 0, CecSuppressWarning = 0;
};

// Counters of the last engine run (benchmarks and tests read them).
struct AcuteRunCounters {
  long long PersonDayIterations = 0;  // person-day iterations computed, all passes
  long long ResidueDraws = 0;         // residue draws (one uniform + one value each)
  std::array<long long, 8> DrawsByType{};  // residue draws by distribution type + 1 (-1 .. 6)
  long long ColumnDraws = 0;          // pointer-column draws
  long long ParsedParticipants = 0;   // record groups with presence flag 1
};

struct AcuteRunState {
  // --- Support list (DrevSupport.txt), filled at start-up --------------------------
  int16_t ConsumptionDatabase = 2;  // 0 CSFII 1994-98, 2 NHANES (1 is refused by the window)
  std::string RacFFVersion;
  std::string SurveyName;
  // Support data file names, 1-based: 1 crop-group definitions, 2 commodity master,
  // 3 food-form file, ..., 7 household look-up (CSFII only).
  std::vector<std::string> SupportDataFiles;
  int16_t FirstIntakeFile = 0, LastIntakeFile = 0;
  // Intake file names indexed by file number (FirstIntakeFile .. LastIntakeFile).
  std::vector<std::string> DailyTotalFiles, EatingOccasionFiles;
  int32_t MaxCommodityIndex = 0;
  int32_t FoodFormCount = 0;
  int16_t StandardPopulationCount = 0;
  // Names by population number: standard 1..StandardPopulationCount, custom c at
  // StandardPopulationCount + c (written by the engine).
  std::vector<std::string> PopulationNames;
  int16_t FirstPadPopulation = 1;
  std::vector<float> PopulationPAD;  // by population number

  // --- Folders ----------------------------------------------------------------------
  // Folder of the work files (drevpass.tmp, setupDREVNH.txt, support files, reports);
  // empty = the process's current folder.
  std::string CurrentFolder;
  std::string ResidueFolder;
  std::string ProgramVersionText;  // "4.0.1": printed after "Ver. " in reports

  // --- The open run -----------------------------------------------------------------
  int16_t RunKind = 0;           // 0 acute, 1 DWLOC (set by the menu handler)
  int16_t AnalysisRunning = 0;
  int16_t BatchMode = 0;         // written by the engine from the pass file
  std::string ResidueFileName;   // open residue file
  std::vector<std::string> BatchResidueFiles;  // 1-based, as the batch file lists them
  std::vector<std::string> CommodityNames;     // of the open residue file, by index

  // Window options taken at launch (not in the pass file).
  int16_t TwoDayAverage = 0;
  int16_t HoldResidues = 0;
  int16_t UseReversal = 0;
  float ReversalHalfLife = 1;  // hours, 0 < h <= 48
  int16_t CecCumulative = 0;
  // Control values the engine reads: chkQA ("QA DWLOC"), optMT (Mersenne Twister
  // selected), chkSaveCEC.
  int16_t QaDwlocChecked = 0;
  int16_t MersenneTwisterSelected = 1;
  int16_t SaveCecChecked = 0;
  // Chemicals of a cumulative run (every RDF of the list has NCHEMICALS): 1..40, names
  // indexed 1..RunChemicalCount.
  int16_t RunChemicalCount = 0;
  std::vector<std::string> RunChemicalNames;

  // Report specification (AcutSpec.txt).
  int16_t ShowUsers = 1, ShowPerCapita = 1, HeaderEveryPopulation = 1;
  float SpecMinPerc = 0;  // fraction
  std::array<int16_t, 3> SpecSumPerc{1, 3, 6};

  // The open residue file's distribution list and RDF statistics (window side).
  ResidueDistributionList Rdl;

  // --- Shared with the engine ---------------------------------------------------------
  int16_t CancelRequested = 0;   // set by the progress window's Cancel
  int16_t RunCompleted = 0;      // set by the engine after a completed full run
  int16_t RepeatCecVisible = 0;  // the engine asks the window to show "Redo Last CEC"
  AcuteRunSettings Settings;     // settings of the last run read by the engine
  // Exposure windows of the last CEC run, per population slot (kept for "Redo Last CEC").
  std::vector<float> CecWindowLow, CecWindowHigh;
  // The last full run that left CEC work files: the mark written beside them (cecrun.tmp)
  // and the commodity labels of its residue file.  Every full run clears the mark; a
  // "Redo Last CEC" is refused unless the work files carry this mark.
  std::string CecRunMark;
  std::vector<std::string> CecComLabel;
  // The engines' generators: state carries over between runs until seeded again.
  common::EngineGenerators Generators;
  AcuteRunCounters LastRunCounters;
};

}  // namespace peakrun40
