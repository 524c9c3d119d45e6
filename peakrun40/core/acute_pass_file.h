#pragma once
// The acute pass file drevpass.tmp: the settings of a run as the launch writes them and
// the engine reads them back.  AcutePassFile is the one type of those settings: the
// launch fills it (BuildPassFile), AcutePassFileText writes it, ReadAcutePassFile reads
// it, and the engine derives the working settings of each residue file from it.  The
// short form of Redo Last CEC has its own struct.
//
//   AcutePassFile p = BuildPassFile(s, window);            // the launch
//   plat::writeFileAtomic(path, AcutePassFileText(p));
//   plat::ItemReader in; in.open(path);                    // the engine
//   AcutePassFile back; PassFileProblem problem;
//   ReadAcutePassFile(in, {standardCount, firstPadPopulation}, back, problem);
//
// Items are written in the print form; names and paths stand in double quotes so that a
// comma in them survives the engine's item reading (a name holding a double quote is
// refused before anything is written: see PassTextProblem).  The run comment is written
// quoted as a whole line; a custom population's name is a whole line of its own.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {
class ItemReader;
}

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
  bool operator==(const PassDistributionLine&) const = default;
};

struct PassCustomPopulation {
  std::string name;  // trimmed
  // codes[category 1..6][code 0..4]; category 5 writes codes 0..2 only
  std::array<std::array<int16_t, 5>, 7> codes{};
  float pad = 0;
  bool operator==(const PassCustomPopulation&) const = default;
};

struct PassBatchEntry {
  std::string residuePath;  // batch folder + residue file
  std::string reportPath;   // batch folder + report name
  int16_t highestIndex = 0;
  std::string valueFile;    // "rdfl" + entry + ".TMP" when the entry has a list
  std::vector<PassDistributionLine> lines;
  bool operator==(const PassBatchEntry&) const = default;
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
  std::string comment;            // RunComment as plat::commentForPassFile leaves it (written between
                                  // double quotes; read back without them)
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
  bool operator==(const AcutePassFile&) const = default;
};

struct RedoPassFile {
  int32_t records = 0;
  double minPercent = 0;
  std::string cecPath;
  int16_t basis = 0;
  float low = 0, high = 0;
  int16_t excel = 0, suppress = 0;
  bool operator==(const RedoPassFile&) const = default;
};

// The texts of the pass files.
std::string AcutePassFileText(const AcutePassFile& p);
std::string RedoPassFileText(const RedoPassFile& p);

// What the support list fixes about a full pass file: the number of standard population
// checks and the first population with a PAD (the PADs run from it to the last standard
// population).
struct PassFileShape {
  int standardPopulations = 0;
  int firstPadPopulation = 1;
};

// Why a pass file could not be read, and where.  entry is the batch entry being read
// (0: before the entries), so that a batch run can go through the entries before it.
struct PassFileProblem {
  enum class Kind { None, Invalid, IndexOutsideList, ListEndsEarly };
  Kind kind = Kind::None;
  int entry = 0;
  int16_t index = 0;     // IndexOutsideList: the index listed
  int16_t highest = 0;   // the list's highest index
  int16_t lastIndex = 0; // ListEndsEarly: the index of the entry's last line
  std::string residueFile;  // ListEndsEarly: the entry's residue file
};

// Reads a full pass file (after its marker has been checked or not: the marker is read
// here too).  False with the problem when an item is missing or malformed, the
// iterations (1..5000) or seed (0..32000) are out of range, a count is negative, a
// distribution index lies outside 1..highest or a batch entry's list does not end at its
// highest index.  What was read before the problem is in out.
bool ReadAcutePassFile(plat::ItemReader& in, const PassFileShape& shape, AcutePassFile& out,
                       PassFileProblem& problem);
// Reads the CEC settings of the short form (the marker read already).
bool ReadRedoPassFile(plat::ItemReader& in, RedoPassFile& out);

// A name that cannot travel as a quoted item (plat::canTravelQuoted): the first text
// holding a double quote or a line end, or "" when every name and path is fine.
std::string PassTextProblem(const AcutePassFile& p);

}  // namespace peakrun40
