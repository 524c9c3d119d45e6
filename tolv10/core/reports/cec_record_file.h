#pragma once
// TolvCEC.tmp, the run's file of critical-exposure records, as the CEC report and the CEC
// records listing read it: a header (the run's name, boundaries, inputs and route rows),
// then one record per participant-iteration within the boundaries, each with its exposure
// lines by row and category (block 1) and by route row and category (block 2).
//
// The file grows with the records (a long run writes gigabytes), so it is read front to back
// in blocks of whole lines: only the record being read and one block are in memory.
//
// The texts of the header (analysis name, date, residue and AGM file names) stand on lines of
// their own and are read as whole lines without the blanks around them, so that a comma in a
// name or path does not shift the items that follow.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/textio.h"
#include "tolv10/core/reports/report_context.h"

namespace tolv10 {

inline constexpr const char* kCecRecordFileName = "TolvCEC.tmp";

// What the layout of the file depends on, from the run settings that wrote it.
struct CecFileLayout {
  bool dietaryOrWater = false;   // the residue file lines are present
  bool waterYear = false;        // each record line ends with the water year
};
CecFileLayout CecLayoutOf(const ReportSettings& run);

struct CecFileHeader {
  std::string AnalysisName;
  int BoundMode = 1;                              // 1 exposure, 2 percentile boundaries
  float LowPercentAbove = 0, HighPercentAbove = 0;  // mode 2: 100 - the percentiles entered
  float LowBound = 0, HighBound = 0;              // the exposure boundaries in force
  std::string RunDate;
  int Iterations = 0, Seed = 0;
  std::string DietaryResidueFile;                 // when the layout has the residue lines
  int UseAdjustmentFactor2 = 0;
  float DietaryPotency = 1;
  int RouteRowCount = 0;                          // N
  std::string AgmFile;                            // when N > 0
  std::vector<std::string> RouteRowLines;         // [1..N], whole lines ([0] not used)
  int IncludeInhalation = 0, IncludeDermal = 0, IncludeOral = 0;  // when N > 0
};

// One exposure line of a record: block 1 (row 0 occupant / 1 applicator, category 0 to 6) or
// block 2 (route row 1 to N, category 1 to 6).
struct CecExposureLine {
  int row = 0;
  int category = 0;
  float value = 0;
};

struct CecRecord {
  long long PID = 0, HouseholdId = 0;
  int DataSet = 0, SPNUM = 0, Iteration = 0, Sex = 0, Age = 0;  // a negative age holds months
  float BodyWeight = 0;
  long long Weight = 0;                           // statistical weight
  int WaterYear = 0;                              // 0 when the layout has none
  std::vector<CecExposureLine> categories;        // block 1
  std::vector<CecExposureLine> routeRows;         // block 2
};

class CecRecordReader {
 public:
  enum class Next { Record, End, Damaged };

  explicit CecRecordReader(std::size_t blockBytes = std::size_t{1} << 20);

  // Opens the file and reads its header; false when the file cannot be read or its header
  // is damaged (damaged() tells which).
  bool open(const std::string& path, const CecFileLayout& layout);
  const CecFileHeader& header() const { return header_; }

  // The next record into record (its vectors are reused).  A line whose row, route row or
  // category lies outside its range, a negative count, text where a number is due or a
  // record cut short is Damaged.
  Next next(CecRecord& record);

  long long recordsRead() const { return records_; }
  bool damaged() const { return damaged_; }

 private:
  template <class Parse>
  bool parseWithRefill(Parse parse);
  bool readOn(std::size_t from);
  bool readHeader(plat::ItemReader& in);
  bool readRecord(plat::ItemReader& in, CecRecord& record);

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, &std::fclose};
  std::size_t blockBytes_;
  plat::ItemReader text_;       // the whole lines read from the file, parsed in turn
  std::string tail_;            // the bytes after the last line end read, not yet parsed
  bool fileDone_ = true;
  std::size_t fileLeft_ = 0;    // bytes of the file not yet read (SIZE_MAX: not known)
  CecFileLayout layout_;
  CecFileHeader header_;
  long long records_ = 0;
  bool damaged_ = false;
};

}  // namespace tolv10
