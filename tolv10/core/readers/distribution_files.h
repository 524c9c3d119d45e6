#pragma once
// The distribution files of a run, loaded into the four sets of the DistributionStore:
//   0 RDF set       the residue distribution files of the dietary residue file's list,
//                   by list index (value file temprdf.ran);
//   1 EDF set       the distribution files of each route row's residue library, by (row,
//                   file) (tempedf.ran);
//   2 CDF set       the same of the contact libraries (tempcdf.ran);
//   3 constant set  the distribution files of type-6 constants, by their position in
//                   ConstantDfList (tempcl.ran).
// Each value file holds 4-byte Single records, the values of a set's files one after
// another; each file gets its eight statistics (DistributionFileStats).  The loading also
// writes the summary RDFSum.tmp, one section per list read.
//
// The files are read by the shared distribution-file grammar (rdf::aggregateGrammar()),
// in a checking and counting pass over every file of a list and then a storing pass.  A
// value below 0 (residues, contact amounts and LODRES are never negative) refuses the file
// in the checking pass, naming the file as the disk spells it, the line and the value.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/records.h"
#include "platform/core/textio.h"
#include "platform/core/ui.h"
#include "tolv10/core/readers/library_tables.h"
#include "tolv10/core/readers/residue_readers.h"
#include "tolv10/core/residential/value_draws.h"

namespace tolv10 {

enum DistributionKind { kRdfSet = 0, kEdfSet = 1, kCdfSet = 2, kConstantSet = 3 };

inline constexpr const char* kDistributionSummaryFileName = "RDFSum.tmp";

// A file the store was loaded from, as it was then.
struct LoadedFileStamp {
  std::string path;
  long long length = -1;
  long long modified = -1;
  bool operator==(const LoadedFileStamp&) const = default;
};

// What a load was made from: the names the set-up named and every file read.
struct DistributionInputs {
  std::vector<std::string> rdfNames;                  // by list index (empty without a dietary part)
  std::vector<std::vector<std::string>> edfNames, cdfNames;  // [route row][file]
  std::vector<std::string> constantRefFiles;
  std::vector<int> constantRefRecords;
  std::vector<LoadedFileStamp> files;                 // distribution files and constant libraries
  bool operator==(const DistributionInputs&) const = default;
};

struct DistributionStore {
  std::vector<DistributionFileStats> rdf;                    // list index 1..RdlHighIndex
  std::vector<std::vector<DistributionFileStats>> edf, cdf;  // [route row][1..largest count]
  std::vector<DistributionFileStats> constants;              // 1..ConstantDfCount
  std::vector<std::string> ConstantDfList = std::vector<std::string>(1);
  int ConstantDfCount = 0;
  // The inputs of the last complete load; empty until then.
  bool loaded = false;
  DistributionInputs loadedFrom;
};

// One route row of the run as the linkage check and the EDF / CDF sets see it.
struct DistributionRouteRow {
  std::string agxPath;     // the resolved AGX file
  std::string linkCode;    // "", "1".."4" or a letter
  int saSchedules = 0;     // g_ScheduleCount of the SA and PA schedules
  int paSchedules = 0;
};

// Progress and cancel of the loading (the analysis progress form).
class DistributionProgress {
 public:
  virtual ~DistributionProgress() = default;
  virtual void setText(const std::string& text) {}
  // Lets pending window events run.
  virtual void yield() {}
  virtual bool cancelRequested() { return false; }
  virtual void clearCancel() {}
  // Seconds since midnight.
  virtual double now();
};

// What the loading reads besides the library and list tables.
struct DistributionRequest {
  std::vector<DistributionRouteRow> rows;  // route rows 1..count ([0] unused)
  std::string includeDietary;              // "Y": the RDF set is loaded
  std::string residueFileName;             // the dietary residue file's full name
  std::string workingFolder;               // bare names lie there (ends with a separator)
  std::string programFolder;               // the value files and RDFSum.tmp go there
  std::string RdfValueFileName = "temprdf.ran", EdfValueFileName = "tempedf.ran",
              CdfValueFileName = "tempcdf.ran", ConstantValueFileName = "tempcl.ran";
};

// Checks linked route rows, then loads the four sets.  Status: 0 loaded; 1 refused (after
// the message) or cancelled in a storing pass; 2 cancelled in a checking pass.  Sets a list
// has no files for keep what an earlier load left.
int LoadDistributionFiles(const DistributionRequest& request, LibraryTables& libraries, const RdlTables& rdl,
                          DistributionStore& store, DistributionProgress& progress, plat::Ui& ui);

// The inputs the set-up names now, with the current stamps of their files; the store holds
// for them when it was loaded from exactly these (DistributionStoreHolds).
DistributionInputs CurrentDistributionInputs(const DistributionRequest& request, const LibraryTables& libraries,
                                             const RdlTables& rdl);
bool DistributionStoreHolds(const DistributionStore& store, const DistributionRequest& request,
                            const LibraryTables& libraries, const RdlTables& rdl);

// Where one list's values go and its summary section is written.
struct DistributionListTarget {
  plat::RecordWriter& values;   // the set's value file so far (4-byte records)
  plat::PrintWriter& summary;   // RDFSum.tmp so far
};

// Reads one list (names 1..count, [0] unused) in its two passes: stats (resized to the
// names) receives each file's statistics, the values are appended to target.values and the
// section to target.summary.  context: the residue file (kind 0) or the AGX file (kinds 1,
// 2).  Returns the status (0, 1, 2).
int ReadDistributionFiles(int kind, const std::vector<std::string>& names, std::vector<DistributionFileStats>& stats,
                          const std::string& context, const std::string& workingFolder,
                          DistributionListTarget target, DistributionProgress& progress, plat::Ui& ui);

// The name the summary shows: the file name without its folder, whatever points the
// folders hold.
std::string SummaryFileName(const std::string& listed);

}  // namespace tolv10
