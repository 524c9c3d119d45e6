#pragma once
// The run driver's tables built once per run before the first period: the water food-form
// flags, the exposure categories each kind reports, the report percentiles, the dietary
// residue file in run form (multipliers, cumulative ratios, the codes of every food form),
// the drinking-water rules of a run with a PRZM-EXAMS water series, the groups of water
// food forms that share one drawn residue, and the library-sharing codes of the scenario
// files.  SetUpDriver (setup_driver.h) runs them in order; each is a step of its own here so
// that it can be checked on small tables.
//
// Food forms are the food-form combinations 0..g_NRACFF of the survey's tables; commodity
// c owns the CommodityFoodFormCount(c) combinations from CommodityFirstFoodForm(c).  Every
// index the support file or the commodity tables give is checked against the tables before
// it is used: a bad index touches nothing.
#include <array>
#include <string>
#include <vector>

#include "platform/core/ui.h"
#include "tolv10/core/readers/residue_readers.h"
#include "tolv10/core/startup/commodity_tables.h"
#include "tolv10/core/startup/support_file.h"

namespace tolv10 {

// What kind of exposure the run holds (from the run settings).
struct RunSourceFlags {
  bool IncludeDietary = false;     // g_IncludeDietary "Y"
  bool IncludeNonDietary = false;  // g_IncludeNonDietary "Y"
  int NWaterYears = 0;             // PRZM-EXAMS water years, 0 without
  int IncludedRouteCount = 0;      // routes in the total
};

// ---- water food forms

// Flags by combination 0..g_NRACFF.
struct WaterFormTables {
  std::vector<int> PeWaterForm;      // 1: the residue comes from the PRZM-EXAMS series (only with water years)
  std::vector<int> WaterForm;        // 1: every water combination (direct all, indirect, tap, bottled)
  std::vector<int> DirectWaterForm;  // 1: direct all, tap and bottled
};
WaterFormTables BuildWaterFormTables(const SupportSettings& support, int nWaterYears);

// ---- categories

// FirstCategory(kind) and LastCategory(kind), kinds 0 occupant, 1 applicator, 2 total.
struct CategoryRanges {
  std::array<int, 3> FirstCategory{};
  std::array<int, 3> LastCategory{};
};
CategoryRanges ComputeCategoryRanges(const RunSourceFlags& s);

// ---- the residue file in run form

struct DriverResidueTables {
  // LoadResidueFile's arrays: commodity residues, factors and form-entry counts by
  // commodity 0..g_HighRACIndex, the same by combination 0..g_NRACFF, pointers and ratios
  // [index][1..DistributionPairs] (at least one column), the code texts by commodity.
  ResidueLoad file;
  int DistributionPairs = 1;
  std::vector<float> FormMultiplier;           // by combination
  std::vector<float> CumulativeRatio;          // (combination, 0..DistributionPairs), see cumulativeRatio()
  std::vector<std::string> FormCommodityCode;  // code text of the owning commodity
  std::vector<int> FormCode;                   // food-form code of the combination
  int WaterCommodityInFile = 0;                // 1: the survey's water commodity has a residue
  int PeDirectWaterUsed = 0, PeIndirectWaterUsed = 0;  // for the report header
  // Water groups: WaterGroup by combination (0 none), WaterGroupPointer(g) the first
  // distribution pointer shared by group g = 1..WaterGroupCount.
  std::vector<int> WaterGroup;
  std::vector<int> WaterGroupPointer;
  int WaterGroupCount = 0;

  int columns() const { return DistributionPairs + 1; }
  float& cumulativeRatio(int f, int j) {
    return CumulativeRatio[static_cast<std::size_t>(f) * static_cast<std::size_t>(columns()) +
                           static_cast<std::size_t>(j)];
  }
  float cumulativeRatio(int f, int j) const {
    return CumulativeRatio[static_cast<std::size_t>(f) * static_cast<std::size_t>(columns()) +
                           static_cast<std::size_t>(j)];
  }
  // Whether combination f draws its residue from a distribution.
  bool samples(int f) const { return cumulativeRatio(f, DistributionPairs) > 0.0f; }
};

// Sizes every array of t for the support file's tables, all 0, with one pointer column
// (DistributionPairs 1): the state before LoadResidueFile and, without dietary exposure, the
// tables of the run.
void SizeResidueTables(DriverResidueTables& t, const SupportSettings& support);

// After LoadResidueFile: takes its pointer column count (rdlPointerColumns; the columns a
// record can hold when the file has no list) and makes sure every pointer and ratio row
// holds columns 0..max(1, DistributionPairs).
void TakeResidueFileColumns(DriverResidueTables& t, int rdlPointerColumns);

// The residue index step: a commodity with a residue but no food forms drops out; a
// commodity line without food-form lines is copied to each of its food forms; the
// multiplier factor 1 / 1000 (x factor 2 when useSecondFactor) of every food form of a
// commodity in the file; the codes of every food form the file gives.
void BuildResidueIndex(DriverResidueTables& t, const CommodityTables& c, const SupportSettings& support,
                       bool useSecondFactor);

// The PRZM-EXAMS water rules (with water years only): the water food forms the residue file
// gives a residue take residue and factors 1.0 and are marked used for the report header.
// False after its message (status 1 for the run) when the run has no dietary residue file or
// the file holds no water but bottled water; the "Note:" message when water was found.
bool ApplyPeWaterRules(DriverResidueTables& t, const SupportSettings& support, const RunSourceFlags& s,
                       plat::Ui& ui);

// Cumulative ratios and point residues: running sums of the ratios of every food form of
// a commodity in the file; a PRZM-EXAMS water form samples nothing; a form without a
// distribution takes its residue into its multiplier.
void BuildCumulativeRatios(DriverResidueTables& t, const CommodityTables& c, const WaterFormTables& w,
                           const SupportSettings& support, int nWaterYears);

// Every food form that samples must be able to: each column that can be chosen (column 1
// of a single pointer column; with more columns each column with a positive ratio) points
// to a list row of type -1 or 1 to 6, no positive ratio sits on pointer 0, and ratios of
// more than one column add up to 1 (within single-precision rounding).  False after a
// message naming the residue file, the commodity, the food form and the index at fault.
bool CheckSampledForms(const DriverResidueTables& t, const CommodityTables& c, const SupportSettings& support,
                       const RdlTables& rdl, const std::string& residueFile, plat::Ui& ui);

// Water groups: the water combinations from direct all on whose first pointer is above 0
// (and that the PRZM-EXAMS series does not replace) share one group per first pointer;
// with one such combination or none there are no groups.
void BuildWaterGroups(DriverResidueTables& t, const WaterFormTables& w, const SupportSettings& support,
                      int nWaterYears);

// ---- library sharing of a scenario file

// The sharing code of one file from the library names of its routes 1..3 (present[r] not
// 0 when the file has route r): 0 none; 1 all routes share (two, or all three); three routes
// with only 1 and 2 equal 2, only 3 and 1 equal 3, only 3 and 2 equal 4.  Names compare
// without regard to case.
int LibrarySharingCode(const std::array<std::string, 4>& names, const std::array<int, 4>& present);

}  // namespace tolv10
