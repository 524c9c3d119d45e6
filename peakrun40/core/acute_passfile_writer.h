#pragma once
// The acute pass file drevpass.tmp as the window writes it for the engine: the full form
// of a launch and the short form of Redo Last CEC.
//
// Items are written in the print form; names and paths stand in double quotes so that a
// comma in them survives the engine's item reading (a name holding a double quote is
// refused before anything is written: see PassTextProblem).  The run comment is written
// quoted as a whole line; a custom population's name is a whole line of its own.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace peakrun40 {

// One distribution line: type 6 carries the RDF statistics, any other type its three
// parameters.
struct PassDistributionLine {
  int16_t index = 0;
  int16_t type = 0;
  int32_t zeroCount = 0, lodCount = 0;
  float lodResidue = 0;
  int32_t valueCount = 0, valueLodCount = 0, totalCount = 0, startRecord = 0;
  float firstValue = 0;
  int32_t firstValueRecord = 0;
  std::array<float, 3> param{0, 0, 0};
};

struct PassCustomPopulation {
  std::string name;  // trimmed
  // codes[category 1..6][code 0..4]; category 5 writes codes 0..2 only
  std::array<std::array<int16_t, 5>, 7> codes{};
  float pad = 0;
};

struct PassBatchEntry {
  std::string residuePath;  // batch folder + residue file
  std::string reportPath;   // batch folder + report name
  int16_t highestIndex = 0;
  std::string valueFile;    // "rdfl" + entry + ".TMP" when the entry has a list
  std::vector<PassDistributionLine> lines;
};

struct AcutePassFile {
  int16_t dataFileSelector = 4;
  int16_t batchCount = 0;         // 0: a single residue file
  std::string inputPath;          // the residue file or the batch file
  std::string workingFolder;
  int16_t divideByBodyWeight = 0, secondAdjustment = 0, monteCarlo = 0, eatingOccasion = 0;
  int16_t iterations = 0, seed = 0;
  float rfdAcute = 0, noelAcute = 0;
  int16_t usePad = 0;
  std::vector<float> pads;        // standard populations FirstPadPopulation .. count
  int16_t dwlocMode = 0;
  int16_t savePlot = 0;
  std::string plotPath;           // written for a single file when savePlot is 1
  int16_t saveReport = 0;
  std::string reportPath;         // written for a single file when saveReport is 1
  std::string comment;            // RunComment (written between double quotes)
  std::vector<int16_t> standardChecked;  // chkStandard(0 .. count - 1)
  std::vector<PassCustomPopulation> customs;
  // Single residue file: distribution list (Monte Carlo) and CEC section.
  int16_t highestIndex = 0;
  std::vector<PassDistributionLine> lines;
  int16_t cecOn = 0;
  int32_t cecRecords = 0;
  double cecMinPercent = 0;
  std::string cecPath;
  int16_t cecBasis = 0;
  float cecLow = 0, cecHigh = 0;
  int16_t cecExcel = 0, cecSuppress = 0, cecCumulative = 0;
  // Batch.
  std::vector<PassBatchEntry> entries;
};

struct RedoPassFile {
  int32_t records = 0;
  double minPercent = 0;
  std::string cecPath;
  int16_t basis = 0;
  float low = 0, high = 0;
  int16_t excel = 0, suppress = 0;
};

// The texts of the pass files.
std::string AcutePassFileText(const AcutePassFile& p);
std::string RedoPassFileText(const RedoPassFile& p);

// A name that cannot travel as a quoted item (plat::canTravelQuoted): the first text
// holding a double quote or a line end, or "" when every name and path is fine.
std::string PassTextProblem(const AcutePassFile& p);

}  // namespace peakrun40
