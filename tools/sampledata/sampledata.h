#pragma once
// Synthetic survey and reference data for the dietary programs (and, as an option, the
// aggregate program).
//
// generate() writes a complete set of the shipped inputs into one folder: the support
// list DrevSupport.txt, the crop-group definition file, the commodity master, the
// food-form file, the display-order file, the two mean-consumption files, the intake
// data files (daily totals and eating occasions), for the older survey the household
// look-up file, (optionally) a SetupDREVNH.txt pointing at folders inside it, the
// sample distribution libraries (masters in the folder, subsets in its scenario folder)
// and the sample treatment scenario (in the scenario folder, naming the subsets).
//
// The reference tables are the same for every seed; the survey (participants, their
// foods) and the mean-consumption files computed from it follow the seed.
#include <cstdint>
#include <string>
#include <vector>

#include "common/core/suite_files.h"

namespace sampledata {

struct Options {
  // 2 = two-day survey, one participant per header record (62-byte commodity master,
  //     110-byte mean records, 24 standard populations);
  // 0 = older survey, households of several persons (60-byte master, 144-byte mean
  //     records, 33 standard populations, household look-up file).
  int databaseType = 2;
  // Number of persons with survey data (record groups whose presence flag is 1).
  int participants = 300;
  uint32_t seed = 20240611u;
  // Intake data files go into this folder below the output folder ("" = the output
  // folder itself); SetupDREVNH.txt names it as the food consumption folder.
  std::string intakeSubfolder = "consumption";
  // Created empty; SetupDREVNH.txt names it as the residue file folder.
  std::string residueSubfolder = "residues";
  // Write SetupDREVNH.txt (absolute folder paths ending with "/").
  bool writeSetupFile = true;

  // The older editor's data set (DrevVEZE3), for database type 0, 1 (one-day survey,
  // laid out as 2) or 2: the support list without its version line; the crop-group
  // definition file of the RGA scheme (type 0: 38 groups, names with a five-character code
  // prefix) or the older NH scheme (72 groups, "code) text"); every commodity index in use
  // (CommodityCount = MaxCommodityIndex), crop-group codes taking every box label of the
  // scheme in turn and the codes "1a", "18", "22" and "" (no group), 7-character codes
  // among type 0's; setup98.fil (11 items), and a SetupDREVNH.txt naming the same folders
  // for the documenter (kept when one is there).  The other files are written as for the
  // current editor.
  bool olderBuild = false;

  // The aggregate program's files as well (database type 2 only): TolvSupport.txt, the
  // survey as aggregateIntakeSets daily-total intake data sets (3 or 4, in the intake
  // folder) with measured heights, the participant and household look-up files, the season
  // and age-group calendar timekeeper.txt, and setuptolv.txt (unless writeAggregateSetupFile is false) naming the working folder
  // below (created) and the intake folder.  The dietary files stay as they are.
  bool aggregate = false;
  int aggregateIntakeSets = 3;
  bool writeAggregateSetupFile = true;
  // The scenario working folder (setuptolv.txt names it; created in any case): the sample
  // contact and residue subset libraries and the sample scenario go there, the masters
  // into the output folder.
  std::string workSubfolder = "work";

  // The residential scenario set (an AGM list, its AGX files, libraries and distribution
  // files) as well, into scenarioSubfolder below the output folder ("" = the scenario
  // working folder, which setuptolv.txt names).  writeScenarioSet (tools/sampledata/
  // scenario_set.h, library sampledata_scenarios) writes it; the program calls it after
  // generate().
  bool scenarios = false;
  std::string scenarioSubfolder;
};

// What was written for the aggregate program.
struct AggregateSummary {
  std::string supportFile;                  // "TolvSupport.txt"
  std::string makeCode;                     // g_MakeCode (the reference-table version)
  std::vector<std::string> intakeFiles;     // data sets 1..n, in the intake folder
  std::vector<std::string> supportDataFiles;  // g_Flx 1..4: master, food forms, PID and HHID look-up
  int32_t firstHouseholdId = 0, lastHouseholdId = 0;
  int32_t firstParticipantId = 0, lastParticipantId = 0;
  int headerRecords = 0;                    // g_TNHH
  int waterDirectAll = 0, waterIndirectFirst = 0, waterIndirectCount = 0;  // food-form positions
  int waterDirectTap = 0, waterDirectBottled = 0;
  int measuredHeights = 0;                  // participants with a height above 0
  std::string workFolder;                   // absolute, ends with "/"
};

// Participants of the large survey (benchmarks): about the size of the real one.
constexpr int kLargeParticipants = 28000;

// What was written, for callers that go on to read it.
struct Summary {
  int databaseType = 2;
  int maxCommodityIndex = 0;        // highest commodity index (= records in the master)
  int commodityCount = 0;           // master records in use (non-zero index)
  int foodFormCount = 0;            // food-form records (combinations)
  int headerCount = 0;              // header records over all intake files
  int presentPersons = 0;           // record groups with presence flag 1
  int firstIntakeFile = 1;          // file numbers of the two intake lists
  int lastIntakeFile = 4;
  std::string folder;               // absolute output folder
  std::string intakeFolder;         // absolute, ends with "/"
  std::string residueFolder;        // absolute, ends with "/"
  std::vector<std::string> supportFiles;        // names as DrevSupport.txt lists them (6 or 7)
  std::vector<std::string> dailyTotalFiles;     // index 0 = file number firstIntakeFile
  std::vector<std::string> eatingOccasionFiles;
  std::vector<std::string> populationNames;     // standard populations, list order
  bool aggregateWritten = false;
  AggregateSummary aggregate;
  // Sample distribution libraries (names): masters in folder, subsets in scenarioFolder,
  // the working folder (absolute, ends with "/").
  std::string scenarioFolder;
  std::string contactMaster, residueMaster, contactSubset, residueSubset;
  std::string contactFile, residueFile;  // the distribution files the masters' type 6 records name
  std::string oldContact, oldCumulative;  // old *.CON and *.CDL files for appending, in folder
  std::string sampleScenario;  // the sample treatment scenario (name), in scenarioFolder
  // Residue files of the earlier R08 layout (names, in folder; the current build's type 2
  // only): point estimates, then with a distribution list.
  std::vector<std::string> r08Samples;
};

// Writes the data set into folder (created when missing). False with a message in
// *error (when given) on bad options or a file that cannot be written.
bool generate(const Options& options, const std::string& folder, std::string* error,
              Summary* summary = nullptr);

// Fixed names of the files (lower case; the two set-up files keep their spelling).
inline constexpr const char* kSupportListName = suite::kDietarySupportList;
inline constexpr const char* kSetupFileName = suite::kDietarySetupFile;
inline constexpr const char* kOlderSetupFileName = suite::kOlderSetupFile;
inline constexpr const char* kAggregateSupportFileName = suite::kAggregateSupportFile;
inline constexpr const char* kAggregateSetupFileName = suite::kAggregateSetupFile;

}  // namespace sampledata
