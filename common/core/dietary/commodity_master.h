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
#include <string>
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
// commodity master at path; empty when it cannot be read or holds fewer records.
std::vector<int> CommodityFoodFormCounts(const std::string& path, CommodityMasterLayout layout, int maxIndex);

class FoodFormFile {
 public:
  bool open(const std::string& path) { return file_.open(path, kFoodFormRecordLength); }
  long count() const { return file_.count(); }
  FoodFormRecord read(long record) const;

 private:
  plat::RecordFile file_;
};

}  // namespace dietary
