#pragma once
// What the analysis programs refuse in a residue file beyond the walk's own rules (r10.h,
// read with the run rules on): the rules of the runs' list, records and values in one place,
// for the readers that must know whether a run takes a file they read.
//
// A run refuses (the first refusal is kept, in file order):
//  - a list row of type 0 (no distribution), and a row number given to two rows (the list
//    keeps one row a number: the run would draw from the later row);
//  - the drinking water of all sources (commodity 532) together with a part of it (549 to
//    552): the water would be counted twice;
//  - what common::ResidueValueCheck refuses: a commodity in two records, a food form in two
//    lines of a record, a food form with a residue above 0 under a commodity of residue 0,
//    a commodity code given to two commodities, a residue, factor or ratio below 0 or not
//    finite, and, in a file with a list, a pointer that names no row or an unsound row, and
//    a food form of residue 0 that carries a ratio above 0 under a commodity it draws for.
// The residue file editors name these when they open a file (the user mends it there); the
// converter refuses to write a file a run would refuse.
//
//   r10::RunRefusals runs(file);
//   runs.listRow(row) ... ; runs.beginRecords(pairs);
//   runs.commodity(line) ... runs.foodForm(line) ... ;
//   if (runs.refused()) show(runs.refusal());
#include <array>
#include <string>

#include "common/core/r10.h"
#include "common/core/residue_values.h"

namespace r10 {

// Commodity index of the drinking water of all sources, and the range of its parts.
inline constexpr int kWaterAllSources = 532;
inline constexpr int kWaterPartsFirst = 549, kWaterPartsLast = 552;

// The acute run's words for its refusals (its messages say "RDL pointer" for a row number).
// "There is an RDL pointer in this residue file ( 3)"
std::string listRowText(int index);
// ... " whose distribution type is 0 (no distribution). Can't use this file until this is fixed."
std::string listRowTypeZeroText(int index);
// ... " that is listed more than once. Can't use this file until this is fixed."
std::string listRowRepeatedText(int index);
// "You cannot include both Direct Water All Sources and Direct Water Tap or Bottled ..."
std::string waterDoubleCountText();

class RunRefusals {
 public:
  // file: the residue file as the disk spells it (the value refusals name it).
  explicit RunRefusals(std::string file);
  // The value check reads the rows through this object.
  RunRefusals(const RunRefusals&) = delete;
  RunRefusals& operator=(const RunRefusals&) = delete;

  // A list row as read (its number within 1 to 500).  False once refused.
  bool listRow(const ListRow& row);
  // The records follow, each carrying `pairs` pointer pairs (0 in a file without a list).
  void beginRecords(int pairs);
  // A commodity record (index above 0), then its food-form lines.  False once refused.
  bool commodity(int index, const CommodityLine& c);
  bool foodForm(const FoodFormLine& f);

  bool refused() const { return !refusal_.empty(); }
  const std::string& refusal() const { return refusal_; }

 private:
  bool refuse(const std::string& text);
  bool values(bool ok);

  std::array<common::ListRowValues, kMaxListRows + 1> rows_{};
  bool hasList_ = false;
  int pairs_ = 0;
  common::ResidueValueCheck values_;
  bool allSources_ = false, parts_ = false;
  // The commodity of the food-form lines: its index, code and whether the run draws for it.
  int index_ = 0;
  std::string code_;
  bool draws_ = false;
  std::string refusal_;
};

// Walks a whole residue file text with the run rules and these refusals, as a file that a
// program of the suite writes is checked before it is put in place: "" when a run takes it,
// else the first refusal (a fault of the walk as "line 12: ...", with its decimal comma).
// file: the name the refusals give.
std::string FirstRunRefusal(const std::string& text, const std::string& file);

}  // namespace r10
