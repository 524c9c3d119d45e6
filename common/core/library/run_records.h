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
//   while (walk.readRecord(r)) runs.note(r, walk.recordPosition(), walk.text());
//   if (runs.refused()) show(runs.refusal());
//
// Lines are counted only for what a refusal names, so that a check of every record of a
// large file stays one pass over it.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "common/core/library/library.h"

namespace library {

// The residue loader's highest type (its types 15 and 16 stand for nothing there).
inline constexpr int kHighestRunResidueType = 14;

// The cumulative table numbers the records of one file give, for the rule that two records
// may not give one: the loaders and RunRecordCheck hold a file to it.
class GivenTables {
 public:
  // Record `record`, whose line begins at position `at` of the file's text, gives its table the
  // number `table`.  When an earlier record gave it: "records 3 (line 7) and 5 (line 9) give
  // their cumulative tables the same number 2"; "" otherwise.
  std::string note(long long table, int record, std::size_t at, std::string_view text);

 private:
  std::map<long long, std::pair<int, std::size_t>> given_;  // table number -> record, its position
};

class RunRecordCheck {
 public:
  // kind: kContact or kResidue; fileType: the file's keyword (kSubsetFile, ...); disk: the
  // file as the disk spells it (the messages name it); folder: the folder of the library,
  // ending in a separator (a type 13 record's file without a folder lies there).
  RunRecordCheck(int kind, int fileType, std::string disk, std::string folder);
  // A record as the walk read it (its number as the file gives it), whose number item begins
  // at position `at` of the file's text.  Only the first refusal is kept.
  void note(const RecordLine& r, std::size_t at, std::string_view text);
  bool refused() const { return !refusal_.empty(); }
  const std::string& refusal() const { return refusal_; }

 private:
  void refuse(std::string text);
  int kind_, fileType_;
  std::string disk_, folder_;
  GivenTables tables_;
  std::string refusal_;
};

}  // namespace library
