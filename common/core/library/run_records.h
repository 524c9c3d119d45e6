#pragma once
// What the aggregate run's library loaders refuse in a record that the library manager reads
// as it stands, one home for both: the library manager names the first such record when it
// opens a file (the user mends it there and saves), and the loaders refuse a repeated table
// number in the words given here.
//
// The loaders refuse (the function loaders read subset files, the constant loader a record of
// any library, so the last three apply to subset files):
//  - a number that no sound library holds (recordValueFault: a negative value, a probability
//    above 1, a number that is not finite, a cumulative pair outside its range);
//  - in a residue library, the types 15 and 16, which the residue loader reads no record of;
//  - a cumulative table number outside 1 to 32767, or one that two records give their tables
//    (the loaders file a record's pairs under the number its line gives: the later record's
//    pairs would stand for both);
//  - a type 13 record whose library file cannot be found (a name without a folder lies in
//    the library's folder).
//
//   library::RunRecordCheck runs(kind, fileType, disk, folder);
//   while (walk.readRecord(r)) runs.note(r, walk.lineAt(walk.recordPosition()));
//   if (runs.refused()) show(runs.refusal());
#include <map>
#include <string>
#include <utility>

#include "common/core/library/library.h"

namespace library {

// The residue loader's highest type (its types 15 and 16 stand for nothing there).
inline constexpr int kHighestRunResidueType = 14;

// "records 3 (line 7) and 5 (line 9) give their cumulative tables the same number 2"
std::string repeatedTableText(int table, int firstRecord, int firstLine, int record, int line);

class RunRecordCheck {
 public:
  // kind: kContact or kResidue; fileType: the file's keyword (kSubsetFile, ...); disk: the
  // file as the disk spells it (the messages name it); folder: the folder of the library,
  // ending in a separator (a type 13 record's file without a folder lies there).
  RunRecordCheck(int kind, int fileType, std::string disk, std::string folder);
  // A record as the walk read it (its number as the file gives it), whose number stands on
  // line `line`.  Only the first refusal is kept.
  void note(const RecordLine& r, int line);
  bool refused() const { return !refusal_.empty(); }
  const std::string& refusal() const { return refusal_; }

 private:
  void refuse(std::string text);
  int kind_, fileType_;
  std::string disk_, folder_;
  std::map<long long, std::pair<int, int>> tables_;  // file's table number -> record, line
  std::string refusal_;
};

}  // namespace library
