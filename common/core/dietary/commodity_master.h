#pragma once
// The shipped commodity master and food-form file of the dietary programs (fixed-length
// random-access records, little-endian, record numbers from 1).
//
// Commodity master record (second support file):
//   0            16-bit commodity index (0: record not in use)
//   2            code, codeWidth characters (10; 8 for the CSFII 1994-98 master)
//   2 + w        crop-group code, 3 characters
//   5 + w        single: default adjustment factor 1
//   9 + w        name, 39 characters
//   48 + w       16-bit number of food forms
//   50 + w       16-bit first food-form record
// Food-form record (third support file, 6 bytes): 16-bit three-digit code, single default
// adjustment factor 1.
//
// API:
//   dietary::CommodityMasterFile m;
//   m.open(path, dietary::CommodityMasterLayoutOf(database));
//   for (long r = 1; r <= m.count(); ++r) { CommodityMasterRecord c = m.read(r); ... }
// Fields come as stored (texts with their blanks); each program keeps its own rules of
// which records it takes and how it checks them.  A record past the end reads as empty.
// A file that is not a whole number of records (lengthFault() not empty) is damaged: every
// reader refuses it before reading a record (platform/core/records.h gives the wording).
#include <string>
#include <utility>
#include <vector>

#include "platform/core/records.h"

namespace dietary {

struct CommodityMasterLayout {
  int recordLength = 62;
  int codeWidth = 10;
};
// 60 bytes and 8-character codes for database 0, else 62 and 10.
CommodityMasterLayout CommodityMasterLayoutOf(int database);

struct CommodityMasterRecord {
  int index = 0;
  std::string code;           // as stored
  std::string cropGroupCode;  // as stored (3 characters)
  float factor1 = 0;
  std::string name;           // as stored (39 characters)
  int foodFormCount = 0;
  int firstFoodForm = 0;
};

class CommodityMasterFile {
 public:
  bool open(const std::string& path, CommodityMasterLayout layout);
  long count() const { return file_.count(); }
  std::string lengthFault() const { return file_.lengthFault(); }
  CommodityMasterRecord read(long record) const;

 private:
  plat::RecordFile file_;
  CommodityMasterLayout layout_;
};

inline constexpr int kFoodFormRecordLength = 6;

struct FoodFormRecord {
  int code = 0;
  float factor1 = 0;
};

// The number of food forms of each commodity 1..maxIndex (entry 0 unused) of the
// commodity master at path; empty when it cannot be read, is not a whole number of records
// or holds fewer records.
std::vector<int> CommodityFoodFormCounts(const std::string& path, CommodityMasterLayout layout, int maxIndex);

class FoodFormFile {
 public:
  bool open(const std::string& path) { return file_.open(path, kFoodFormRecordLength); }
  long count() const { return file_.count(); }
  std::string lengthFault() const { return file_.lengthFault(); }
  FoodFormRecord read(long record) const;

 private:
  plat::RecordFile file_;
};

// --- Each combination and food form once ---------------------------------------------------
// A food-form combination (a record of the food-form file) belongs to one commodity, and a
// food-form code stands once among a commodity's combinations: a residue file names a food
// form by its commodity and its code.  A combination that a second commodity record claims
// as well would be taken by the later record without a word (its foods counted under the
// other commodity); a code given to two combinations of one commodity would leave the second
// without the residue its line gives (a run takes the first combination of the code).  The
// runs refuse both where they read the tables, once per run.

// The commodity record that claims each combination 1..combinations, in reading order.
class CombinationClaims {
 public:
  struct Clash {
    long firstRecord = 0, secondRecord = 0;  // commodity master records
    int combination = 0;
    explicit operator bool() const { return secondRecord != 0; }
  };
  explicit CombinationClaims(int combinations);
  // Claims first..first+count-1 (within 1..combinations: the caller's range check comes
  // first) for record.  False when one of them is claimed by an earlier record: clash() names
  // the lowest such combination and both records.
  bool claim(long record, int first, int count);
  const Clash& clash() const { return clash_; }

 private:
  std::vector<long> owner_;
  Clash clash_;
};

// "Records 5 and 9 of the commodity master file racmast.dat both give food-form combination
// 12: a combination belongs to one commodity. Restore the shipped commodity master file."
// (masterFile: as the disk spells it; the caller adds how the run ends).
std::string CombinationClaimedTwiceText(const std::string& masterFile, const CombinationClaims::Clash& clash);

// Two combinations of one commodity that give one food-form code.
struct FoodFormCodeRepeat {
  int first = 0, second = 0;  // combinations (food-form records), first < second
  int code = 0;
  explicit operator bool() const { return second != 0; }
};
// The repeat with the lowest second combination among the combinations first..first+count-1,
// whose codes codeOf(k) gives; none when count < 2.
template <typename CodeOf>
FoodFormCodeRepeat FindRepeatedFoodFormCode(int first, int count, CodeOf codeOf);
FoodFormCodeRepeat FindRepeatedFoodFormCode(const std::vector<std::pair<int, int>>& codeAndCombination);

// "Records 12 and 14 of the food-form file foodform.dat both give food-form code 11 to the
// commodity of record 5 of the commodity master file racmast.dat: a food form stands once
// among its commodity's food forms (a residue file names it by its code), and the second
// would never take a residue. Restore the shipped food-form file."
std::string FoodFormCodeTwiceText(const std::string& foodFormFile, const std::string& masterFile, long masterRecord,
                                  const FoodFormCodeRepeat& repeat);

template <typename CodeOf>
FoodFormCodeRepeat FindRepeatedFoodFormCode(int first, int count, CodeOf codeOf) {
  if (count < 2) return {};
  std::vector<std::pair<int, int>> codes;
  codes.reserve(static_cast<std::size_t>(count));
  for (int k = first; k < first + count; ++k) codes.emplace_back(static_cast<int>(codeOf(k)), k);
  return FindRepeatedFoodFormCode(codes);
}

}  // namespace dietary
