#pragma once
// The residue file the editor has open, with the reference columns it is edited
// against.  Every table is indexed from 1 and also has an entry 0 that means nothing.
// Commodity tables run 0..MaxCommodityIndex, food-form tables 0..FoodFormCount,
// crop-group tables 0..CropGroupCount, the distribution list 0..500, pointer/ratio
// slots 0..5 (slot k is pointer #k).
#include <array>
#include <string>
#include <vector>

#include "common/core/dietary/crop_groups.h"
#include "common/core/dietary/residue_columns.h"

namespace drevveze40 {

constexpr int kRdlRows = 500;
using dietary::kPointerSlots;

using dietary::PointerSlots;
using dietary::RatioSlots;
using ParamSlots = std::array<float, 4>;  // parameters #1..#3 at 1..3

struct ResidueFileModel : dietary::ResidueColumns {
  // Sizes (start-up).
  int MaxCommodityIndex = 0;
  int CommodityCount = 0;
  int FoodFormCount = 0;
  int CropGroupCount = 0;

  // Header.
  std::string ChemicalName;
  float RfdChronic = 0, RfdAcute = 0, NoelChronic = 0, NoelAcute = 0, QStar = 0;
  std::string FileComment;
  std::string SaveStamp;
  std::string FileVersionText;
  // The older build's client-name switch (1: files carry a client name after the
  // chemical); nothing sets it, and its reports show it after the save stamp.
  int ClientNameMode = 0;
  std::string ResidueFileName;
  std::string ResidueFileFolder;

  // Residue distribution list, rows 1..500.
  std::vector<int> RdlType = std::vector<int>(kRdlRows + 1, 0);
  std::vector<ParamSlots> RdlParam = std::vector<ParamSlots>(kRdlRows + 1, ParamSlots{});
  std::vector<std::string> RdlRdfFile = std::vector<std::string>(kRdlRows + 1);
  std::vector<std::string> RdlComment = std::vector<std::string>(kRdlRows + 1);
  int RdlCount = 0;

  // Commodity and food-form columns: dietary::ResidueColumns (FFCode is loaded by
  // InitResidueData); the crop groups of each commodity beside them.
  std::vector<dietary::CropGroupRow> ComCropGroups;

  // Pointer columns and counts.
  int PointerColumns = 0;
  int ShownPointerColumns = 0;
  int IncludedCount = 0;

  // Reference tables.
  std::vector<int> CodeOrder, AlphaOrder;                 // display positions 0..MaxCommodityIndex
  std::vector<std::string> CropGroupName;                 // 0..CropGroupCount+1, [0] "All crop groups"
  std::vector<int> CropGroupFlag;                         // 0..CropGroupCount
  std::vector<int> CropGroupMemberCount;                  // 0..CropGroupCount
  std::vector<float> CropGroupDefaultResidue;             // 0..CropGroupCount
  std::array<std::vector<std::string>, 3> FFDigitText;    // digit texts of food-form codes

  // Sizes every table from the size fields, all empty or zero (the start-up's step
  // that creates the tables; reference tables loaded later fill them).
  void sizeTables();
  // Index tests.
  bool isCommodity(int n) const { return n >= 1 && n <= MaxCommodityIndex; }
  bool isFoodForm(int r) const { return r >= 1 && r <= FoodFormCount; }
  // The food-form records of commodity n: ComFFFirst(n) .. ComFFFirst(n)+ComFFCount(n)-1,
  // clipped to the food-form table.
  int firstFoodForm(int n) const;
  int lastFoodForm(int n) const;
};

// The recount before a save: RdlCount, every ComNFF, and (only when the list is in use)
// PointerColumns.
void recountBeforeSave(ResidueFileModel& m);

// Number of list rows in use.
int countListRows(const ResidueFileModel& m);

// Food-form code text: pads code in place with leading zeros ("5" -> "005", "42" ->
// "042") and returns the three digit texts joined by single blanks.
std::string GetFoodFormText(const ResidueFileModel& m, std::string& code);

}  // namespace drevveze40
