#pragma once
// The converter's program-wide state: the support values read at start-up, the current
// commodity and food-form tables, the residue data of the R08 file being converted and
// the file names of one conversion.
//
// Arrays are indexed from 0.  Index 0 of the commodity and list arrays is never used;
// index 0 of the food-form arrays is the scratch slot of the remapping (the first food
// form of a commodity that the current tables no longer have).
#include <array>
#include <string>
#include <vector>

#include "common/core/dietary/residue_columns.h"
#include "common/core/r10.h"

namespace recaster10 {

// Pointer and ratio columns 0..5 (columns 1..5 hold pointers 1 to 5).
using dietary::kPointerSlots;
using dietary::PointerSlots;
using dietary::RatioSlots;
// Distribution list indices 1..500.
inline constexpr int kListRows = r10::kMaxListRows;
// Digit texts of a food-form code: three lists, each indexed by digit 0 to 9.
using DigitTexts = std::array<std::array<std::string, 10>, 3>;

struct ConverterModel : dietary::ResidueColumns {
  // Support values (start-up).
  std::string SupportFolder;  // folder of the support list; the reference files are found there
  std::string RacFFVersion;
  std::string CropGroupFileName, CommodityMasterName, FoodFormFileName;
  int MaxCommodityIndex = 0;
  int FoodFormCount = 0;

  // Header and distribution list.
  std::string ChemicalName;
  float RfdChronic = 0, RfdAcute = 0, NoelChronic = 0, NoelAcute = 0, QStar = 0;
  std::string SaveStamp;
  std::string FileComment;
  int RdlCount = 0;  // announced by the R08 file; recounted before writing
  std::vector<int> RdlType;
  std::vector<std::array<float, 4>> RdlParam;  // parameters 1..3
  std::vector<std::string> RdlRdfFile;
  std::vector<std::string> RdlComment;
  int PointerColumns = 0;

  // Commodities 0..MaxCommodityIndex and food-form records 0..FoodFormCount:
  // dietary::ResidueColumns.

  DigitTexts FFDigitText;

  // One conversion.
  std::string R08FileName;  // kept from one conversion to the next
  std::string R10FileName;
  std::string NotesFileName;
  int CommoditiesRead = 0;

  // Empties the header and the list and sizes every table to the support counts, empty.
  void clearTables();
  // First and last food-form record of commodity x (last < first when it has none).
  int firstFoodForm(int x) const { return ComFFFirst[x]; }
  int lastFoodForm(int x) const { return ComFFFirst[x] + ComFFCount[x] - 1; }
};

}  // namespace recaster10
