#pragma once
// The acute program's state, one for the whole program: what start-up reads from the
// support list and the dietary set-up file, the open residue file (or batch) with its
// distribution list, listing tables and RDF statistics, the options a launch takes from
// the window, the report specification, custom subpopulations and population-adjusted
// doses, and what the exposure engine leaves for the window and for Redo Last CEC.
//
// The window fills it and writes the pass file drevpass.tmp; the engine
// (ComputeAcuteExposure) reads the settings of a run from the pass file and everything
// else from here.  A headless run fills it from a suite folder and its pass file
// (LoadAcuteRunFromFolder).  Every table is sized where its data enter, and every index
// into it is checked there.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/core/dietary/support_list.h"
#include "common/core/distributions.h"
#include "common/core/output_choice.h"
#include "common/core/random_draws.h"
#include "common/core/suite_files.h"
#include "platform/core/folder_lock.h"

namespace peakrun40 {

// Highest index of a residue distribution list.
constexpr int kMaxRdlIndex = 500;
// Chemical numbers of a cumulative RDF file and chemicals of a cumulative run.
constexpr int kMaxRdfChemicals = 40;
// Custom subpopulations of a run.
constexpr int kCustomPopulations = 6;

// Names of the files the program reads and writes in its folder.
inline constexpr const char* kSupportFileName = dietary::kSupportListName;
inline constexpr const char* kSetupFileName = suite::kDietarySetupFile;
// The dietary set-up file as this program's messages name it.
inline constexpr const char* kSetupFileShownName = "setupDREVNH.txt";
inline constexpr const char* kSpecFileName = "AcutSpec.txt";
inline constexpr const char* kPassFileName = "drevpass.tmp";
// The title of the run's own messages (not completed, pass file, folder in use).
inline constexpr const char* kAcuteRunTitle = "DREV-VEZE Acute";
inline constexpr const char* kRdfValueFileName = "rdfacute.tmp";

// Per-entry statistics of the RDF files of a distribution list (indexed 1..highest).
struct RdfStatistics {
  std::vector<int32_t> RdfZeroCount, RdfNoFreqCount, RdfLodCount;
  std::vector<float> RdfLodResidue;
  std::vector<int32_t> RdfPairCount;
  std::vector<int32_t> RdfValueCount, RdfValueLodCount, RdfTotalCount, RdfStartRecord;
  std::vector<float> RdfFirstValue;
  std::vector<int32_t> RdfFirstValueRecord;
  std::vector<int64_t> RdfHeaderLineCount;
  std::vector<int16_t> RdfChemicalCount;
  std::vector<std::array<std::string, kMaxRdfChemicals + 1>> RdfChemicalNames;
  // Cumulative chemical index of the run (built when every entry is cumulative).
  int16_t CumulativeChemicalCount = 0;
  std::array<std::string, kMaxRdfChemicals + 1> CumulativeChemicalNames;
  // RdfChemicalPosition[i][j]: chemical number in entry i's file of run chemical j.
  std::vector<std::array<int16_t, kMaxRdfChemicals + 1>> RdfChemicalPosition;
  // RdfHasChemical[i][j]: entry i's file holds run chemical j (stored by entry).
  std::vector<std::array<int16_t, kMaxRdfChemicals + 1>> RdfHasChemical;

  // Empties every table and sizes it for entries 0..highest.
  void reset(int highest);
};

// A residue distribution list: rows 1..500 by list index.
struct DistributionList {
  int16_t RdlCount = 0;      // rows in the file
  int16_t HighestIndex = 0;  // g_HighestRDL
  std::vector<int16_t> RdlType;  // 0 = no row
  std::vector<std::array<float, 4>> RdlParam;  // parameters 1..3 (0 unused)
  std::vector<std::string> RdlRdfFile;
  std::vector<std::string> RdlComment;
  // Sizes the tables for indices 0..500, cleared.
  void reset();
  // Clears the rows above index `highest` (a list copied in for a batch entry).
  void clearAbove(int highest);
};

// One residue file as the acute program reads it (ReadAcuteResidueHeader): header
// values, distribution list, and the listing tables by commodity record 1..ListComCount
// and food-form record 1..ListFFCount (numbered through the whole file).
struct ResidueHeader {
  std::string ChemicalName;
  float RfdAcute = 0, NoelAcute = 0;
  std::string FileComment;
  std::string SaveStamp;
  DistributionList List;
  int16_t PointerColumns = 0;
  int16_t AllResiduesFromRdfs = 0;
  int32_t ListComCount = 0, ListFFCount = 0;
  std::vector<int16_t> ListComIndex;
  std::vector<std::string> ListComCode, ListComCropGroup, ListComName, ListComComment;
  std::vector<float> ListComResidue, ListComAdjFactor1, ListComAdjFactor2, ListComNFF;
  std::vector<std::array<int16_t, 6>> ListComRdlPointer;  // pairs 1..PointerColumns
  std::vector<std::array<float, 6>> ListComRdlRatio;
  std::vector<int16_t> ListFFCode;
  std::vector<std::string> ListFFText, ListFFComment;
  std::vector<float> ListFFResidue, ListFFAdjFactor1, ListFFAdjFactor2;
  std::vector<std::array<int16_t, 6>> ListFFRdlPointer;
  std::vector<std::array<float, 6>> ListFFRdlRatio;
  std::vector<std::string> CommodityNameByIndex;  // 0..MaxCommodityIndex
  // The line of the file each commodity record and food-form record stands on (by record).
  std::vector<int32_t> ListComLine, ListFFLine;
};

// The run state of a batch of residue files (Open Batch File).
struct BatchState {
  std::string BatchFileName;
  std::string BatchFolder;
  int16_t BatchFileCount = 0;
  std::string Documentation;  // the lines before START, each after CR LF
  std::vector<std::string> BatchResidueFiles;  // 1..count, upper case, no folder
  std::vector<std::string> BatchReportNames;   // 1..count
  // Per entry, from its residue file header.
  std::vector<float> BatchAcuteRfd, BatchNoel;
  std::vector<int16_t> BatchRdlCount, BatchRdlMaxIndex;
  std::vector<int16_t> BatchAllResiduesFromRdfs;
  std::vector<DistributionList> BatchList;  // BatchRdlType / BatchRdfFile / BatchRdlParam
  // Each entry's file as it was read (the launch checks the values a run takes of it).
  std::vector<ResidueHeader> BatchResidues;
  void clear();
};

// A residue distribution list as the engine takes it from the pass file: parameters
// 0..2 and, for type 6, the statistics of the entry's RDF values.  Every table is indexed
// 0 .. HighestRdlIndex (entry 0 unused).
struct ResidueDistributionList {
  int16_t RdlCount = 0;          // entries in use (pass-file lines)
  int16_t HighestRdlIndex = 0;
  std::vector<int16_t> RdlType;  // -1 constant, 0 unused, 1 uniform, 2 Pareto, 3 triangular,
                                 // 4 normal, 5 lognormal, 6 values of an RDF file
  std::vector<std::array<float, 3>> RdlParam;
  // Lognormal entries: the log-scale parameters, worked out once per list.
  std::vector<common::LognormalShape> Lognormal;
  // RDF statistics of every type-6 entry (see the RDF value file layout).
  std::vector<int32_t> RdfZeroCount, RdfLodCount;
  std::vector<float> RdfLodResidue;
  std::vector<int32_t> RdfStoredCount, RdfNonZeroCount, RdfTotalCount, RdfFirstRecord;
  std::vector<float> RdfFirstValue;
  std::vector<int32_t> RdfFirstValueRecord;

  // Empties the tables and sizes them for indexes 0 .. highest.
  void resize(int16_t highest);
};

// The working settings of one residue file of a run (a single run, or one batch entry),
// as the engine derives them from the pass file (AcutePassFile) and the program state.
// The engine keeps them in its run object; the program state keeps a copy of the last
// ones read (LastRunSettings) for the window and for Redo Last CEC.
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
  int16_t CecCumulative = 0;  // the CEC report split by chemical (cumulative RDF files)
  // The run's populations by population number: the standard ones of the support list,
  // custom c at StandardPopulationCount + c; PADs likewise (the pass file's when it has
  // them, else the program's).
  std::vector<std::string> PopulationNames;
  std::vector<float> PopulationPAD;
};

// What the CEC report of a run takes from its residue file and RDF files.  The engine
// takes them when the run reaches its CEC report and keeps them beside the CEC work
// files, so that "Redo Last CEC" reports the run that left the work files even after the
// window has opened another residue file or read other RDF files.
struct CecRunFacts {
  std::vector<std::string> ComLabel;        // by commodity index: the commodity's code
  std::vector<std::string> CommodityNames;  // by commodity index
  std::vector<std::string> ChemicalNames;   // 0 .. run chemicals (cumulative runs only)
  // The distribution rows with an RDF file, in index order, as the split by chemical
  // reads them.
  struct RdfRow {
    int16_t index = 0;
    std::string file;
    int64_t headerLines = 0;
    int32_t valueCount = 0;
    std::array<int16_t, kMaxRdfChemicals + 1> chemicalPosition{};
  };
  std::vector<RdfRow> RdfRows;
  int chemicalCount() const { return ChemicalNames.empty() ? 0 : static_cast<int>(ChemicalNames.size()) - 1; }
};

// Counters of the last engine run (benchmarks and tests read them).
struct AcuteRunCounters {
  long long PersonDayIterations = 0;  // person-day iterations computed, all passes
  long long ResidueDraws = 0;         // residue draws (one uniform + one value each)
  std::array<long long, 8> DrawsByType{};  // residue draws by distribution type + 1 (-1 .. 6)
  long long ColumnDraws = 0;          // pointer-column draws
  long long BinAdds = 0;              // exposures added to a population's bins
  long long ThreadedPasses = 0;       // passes swept on several threads
  long long ParsedParticipants = 0;   // record groups with presence flag 1
};

struct AcuteRunState {
  // --- Start-up: the program and its support list -----------------------------------------
  std::string ProgramVersion;      // "4.02"
  std::string ProgramVersionText;  // "4.0.2": printed after "Ver. " in reports
  // The current folder: the support files, drevpass.tmp, the work files and the
  // temporary reports live here.
  std::string ProgramFolder;
  int16_t ConsumptionDatabase = 2;
  std::string RacFFVersion;
  std::string SurveyName;
  // Support data files, 1-based: 1 crop-group definitions, 2 commodity master, 3 food-form
  // file, ..., 7 household look-up (the older survey only).
  std::array<std::string, 8> SupportDataFile;
  // Intake files by file number SupportListFirst..SupportListLast: daily totals (A) and
  // eating occasions (B).
  int16_t SupportListFirst = 0, SupportListLast = 0;
  std::vector<std::string> SupportListA, SupportListB;
  int32_t MaxCommodityIndex = 0, CommodityCount = 0, FoodFormCount = 0;
  int16_t StandardPopulationCount = 0;
  std::vector<std::string> StandardPopulationNames;  // 1..count (sized count + 8)
  int16_t PadRowCount = 19, FirstPadPopulation = 6;
  std::string BatchFileExtension, ResidueFileExtension;

  // --- The dietary set-up file (read before each file dialog) ------------------------------
  std::string WorkingFolder;  // residue folder, ends with a separator
  std::string SetupConsumptionFolder, SetupLine6, SetupPageBreaks, SetupLine8, SetupLine9;
  std::string SetupPrintComments;

  // --- File state -------------------------------------------------------------------------
  int16_t ResidueFileOpen = 0;
  int16_t BatchMode = 0;
  int16_t BatchLoaded = 0;
  int16_t AnalysisRunning = 0;
  int16_t DataFileSelector = 4;
  std::string g_ResFl;
  int16_t MonteCarloRunFlag = 0;

  // --- The residue file read last (and the open batch's last entry) -----------------------
  ResidueHeader Res;

  // --- RDF files of the open residue file -------------------------------------------------
  RdfStatistics Rdf;
  int16_t RdfsRead = 0;
  // The modification time of rdfacute.tmp as SetUpRdfs wrote it for this residue file (-1:
  // none).  Another program in the folder may write the file again between two runs; a run
  // then reads the RDF files again instead of taking another residue file's values.
  long long RdfValueFileStamp = -1;
  int16_t CumulativeRdfs = 0;
  int16_t RdfSummaryNotCumulative = 0;

  // --- The open batch ---------------------------------------------------------------------
  BatchState Batch;
  // The batch file editor's last file name (offered again by its next dialog).
  std::string EditorBatchFile;

  // --- Options of a run --------------------------------------------------------------------
  int16_t DwlocMode = 0;
  int16_t DivideByBodyWeight = 1;
  int16_t TwoDayAverage = 0;
  int16_t EatingOccasionMode = 0;
  int16_t HoldResidueConstant = 0;
  int16_t ResidueReversal = 0;
  float ReversalHalfLife = 0;
  int16_t RandomSeed = 0;
  std::string RunComment;
  std::string DwlocReportPath;
  int16_t CumulativeCec = 0;
  int16_t RedoCecAvailable = 0;
  // Control values a launch takes for the engine: optMT (Mersenne Twister selected),
  // chkQA ("QA DWLOC"), chkSaveCEC.
  int16_t MersenneTwisterSelected = 1;
  int16_t QaDwlocChecked = 0;
  int16_t SaveCecChecked = 0;
  // Set by the progress form's confirmed Cancel; tested by the RDF reading and the engine.
  int CancelRequested = 0;

  // --- Report specification (AcutSpec.txt) -------------------------------------------------
  int16_t SpecUsers = 0, SpecPerCapita = 0, SpecHeaderAll = 0;
  float SpecMinPerc = 0;  // a fraction
  std::array<int16_t, 3> SpecSumPerc{0, 0, 0};

  // --- Custom subpopulations and population-adjusted doses --------------------------------
  // CustomDemographics[custom index 1..6][category 1..6][code 0..4]
  std::array<std::array<std::array<int16_t, 10>, 7>, 7> CustomDemographics{};
  std::array<int16_t, kCustomPopulations> CustomDefinitionComplete{};  // by name box 0..5
  std::array<float, kCustomPopulations + 1> CustomPAD{};              // by custom index 1..6
  int16_t CurrentCustomIndex = 0;
  std::array<std::string, kCustomPopulations> SavedCustomNames;
  std::array<std::string, 5> RegionNames{"", "North East", "North Central", "South", "West"};
  // PAD by standard population number; sized for every standard population and the six
  // custom slots behind them (0 .. StandardPopulationCount + 7).
  std::vector<float> PADValues;

  // --- Report destinations ----------------------------------------------------------------
  common::OutputChoice Output;  // ReportDestination, ReportKind, DiskFileName
  std::string LastReportFile;

  // --- What the engine leaves ----------------------------------------------------------------
  int16_t RunCompleted = 0;      // set by the engine after a completed full run
  int16_t RepeatCecVisible = 0;  // the engine asks the window to show "Redo Last CEC"
  AcuteRunSettings LastRunSettings;  // the settings of the last residue file read by the engine
  // Exposure windows of the last CEC run, per population slot (kept for "Redo Last CEC").
  std::vector<float> CecWindowLow, CecWindowHigh;
  // The last full run that left CEC work files: the mark written beside them (cecrun.tmp)
  // and what its CEC report took from the residue file.  Every full run clears the mark;
  // a "Redo Last CEC" is refused unless the work files carry this mark.
  std::string CecRunMark;
  CecRunFacts CecFacts;
  // The engines' generators: state carries over between runs until seeded again.
  common::EngineGenerators Generators;
  AcuteRunCounters LastRunCounters;
  // The program folder's run lock while a run goes (launch, redo and the engine).
  plat::StateRunLock runLock;

  // A file in the program folder.
  std::string programFile(const std::string& name) const;
};

// Sizes the population tables (names and PADs) for the standard populations.
void SizePopulationTables(AcuteRunState& s);

// The chemicals of a cumulative run (every RDF file of the open residue file read and
// cumulative): their count (0 otherwise) and the name of chemical k (0..count; "" else).
int RunChemicalCount(const AcuteRunState& s);
std::string RunChemicalName(const AcuteRunState& s, int k);
// The CEC report's facts of the open residue file and its RDF files, with the commodity
// labels the engine read.
CecRunFacts CecFactsOfResidueFile(const AcuteRunState& s, const std::vector<std::string>& comLabel);

}  // namespace peakrun40
