#pragma once
// Small reference tables for the converter's tests, written into a folder:
//
//   DrevSupport.txt  version 05-10-c, highest commodity index 20, 14 food-form records
//   cropgrp.txt      digit texts: list 1 {0 Uncooked, 1 Cooked, 2 Baked},
//                    list 2 {0 Any, 1 Fresh, 4 Frozen} (count 3: digit 4 lies above it),
//                    list 3 {0 N/S, 1 Home, 2 Store, 5 Imported}; two crop groups
//   racmast.dat      record: index  code          food forms (record: code)
//                      1       1   "1001000000"  1:11  2:13  3:14
//                      2       0   (not in use)
//                      3       2   "200100000 "  4:5   5:42          (9-character code)
//                      4       3   "3001000000"  6:100 7:200 8:300
//                      5       4   "4001000000"  none
//                      6       5   "5001000000"  9:110 10:120
//                      7      20   "2000100000"  11:111 12:112 13:113 14:114
//                      8       7   "7001000000"  none (after the highest index: not read)
//   foodform.dat     14 records; default factor 1 except record 3 (0.5) and 13 (2)
//
// Commodity names are "Commodity <index>", crop-group codes "1A" and default factors 1
// except commodity 2 (1.5).
#include <string>
#include <vector>

namespace rctest {

struct TableOptions {
  // Replaces the support list's line 21 / line 23 when not empty.
  std::string highestLine;
  std::string foodFormLine;
  // The master ends before the record of the highest index.
  bool masterWithoutHighest = false;
  // A record carries an index above the highest.
  bool masterIndexAboveHighest = false;
  // Default factor of food-form record 6.
  float foodFormFactor6 = 1.0f;
  // A digit of list 2 above 9.
  bool digitAboveNine = false;
  // Lines 5 to 7 of the support list (the three reference file names) when not empty.
  std::vector<std::string> referenceNames;
};

// Writes the tables into folder (which must exist).
void writeTables(const std::string& folder, const TableOptions& o = {});

// The folder of the checked-in test data.
std::string testData(const std::string& name);

}  // namespace rctest
