#pragma once
// The values a residue file holds that a run may take: the sign rule of its amounts
// (residues, adjustment factors, distribution ratios) and the rules of a distribution list
// row (its type and three parameters).  The residue file editor's list check (ReadRDL) and
// every run that reads residue files (the acute launch and engine, the chronic run check,
// the aggregate run check and run set-up) apply these rules; the editors, the documenter and
// the listings show a file as it stands, so that the user can mend it there.
//
// A run refuses, before it writes anything:
//  - a residue, an adjustment factor (1 or 2, whether the run applies factor 2 or not: the
//    commodity reports print it) or a distribution ratio that is negative, not a number or
//    infinite;
//  - when it draws from the list, a distribution pointer that names no row of the list, and
//    a row a pointer names that the list check refuses: a type other than -1 and 1 to 6,
//    parameter #1 below 0, parameter #2 not above 0 (a standard deviation of 0), a
//    triangular row whose #3 is not above 0 or whose parameters are not in increasing
//    order, an upper bound above 0 but below parameter #1, any parameter of the type that
//    is not a number or infinite.
//  - a commodity given in two records, or a food form given in two lines of one commodity's
//    record: the editor keeps one record of each commodity and one line of each of its food
//    forms, while the runs would take the later record (the acute and aggregate runs, which
//    keep values by commodity and food form) or both (the chronic run, which adds up its
//    records), three answers from one file;
//  - when it draws from the list, a food form of residue 0 that carries a ratio above 0 (see
//    DrawsWithoutResidue below);
//  - a commodity record of residue 0 whose food-form lines give a residue above 0 (see
//    ZeroCommodityResidueRefusal below).
// Zeros stand (a residue, a factor, a ratio, a constant or a low bound of 0).  The runs take
// three rows that the editor's check refuses, since their values mean one sound
// distribution: a uniform row whose bounds are given high first (its values run between the
// two bounds all the same), a negative standard deviation (the quantile functions take its
// size) and a negative upper bound.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/core/r10.h"

namespace common {

// ---------------------------------------------------------------- the sign rule

// A residue (ppm), an adjustment factor or a distribution ratio: finite, 0 or more.
bool SoundResidueAmount(float v);

// ---------------------------------------------------------------- a list row

// The rules of a row's parameters, one by one, in the order the list check reads them.
// Parameter #1 of every type but 6 (the constant, a low bound, a location, a mean).
inline bool ListParam1InRange(double p1) { return p1 >= 0; }
// Parameter #2 of types 1 to 5 (a high bound, a shape, a most likely value, a standard
// deviation).
inline bool ListParam2InRange(double p2) { return p2 > 0; }
// Type 1: the high bound not below the low bound (the editor's rule only).
inline bool UniformBoundsInOrder(float low, float high) { return !(high < low); }
// Type 3: the high bound above 0, and low <= most likely <= high.
inline bool TriangularHighInRange(double p3) { return p3 > 0; }
inline bool TriangularInOrder(float low, float mode, float high) { return !(mode < low) && !(high < mode); }
// Types 2, 4 and 5: an upper bound of 0 (none) or below, or one of at least parameter #1.
inline bool UpperBoundInRange(float p1, float p3) { return !(p3 > 0 && p3 < p1); }

// A row's type and parameters #1 to #3 (type 0: no row).
struct ListRowValues {
  int type = 0;
  float p1 = 0, p2 = 0, p3 = 0;
};

// What refuses a row in a run: the parameter at fault (0: the type) and the values that may
// stand there ("values above 0").
struct ListRowFault {
  int param = -1;  // -1: the row passes; 0: its type; 1 to 3: that parameter
  std::string allowed;
  explicit operator bool() const { return param >= 0; }
};
// The rules above, as a run applies them to a row it draws from.
ListRowFault CheckListRow(const ListRowValues& row);

// "uniform", "Pareto", ... ("type 7" for a type without a name).
std::string ListTypeName(int type);
// "parameter #2 (shape)".
std::string ListParamText(int type, int param);

// ---------------------------------------------------------------- a run's check

// "commodity 549 (86011000)", and with a food-form code ", food form 11".
std::string CommodityRecordText(int index, const std::string& code);
std::string FoodFormRecordText(int index, const std::string& code, int foodFormCode);

// The refusal of a value: "Residue file F holds the negative value -.5 as adjustment factor 1
// of commodity 549 (86011000), food form 11, where only values of 0 or more can stand. Correct
// the residue file in the residue file editor and run the analysis again. Can't continue."
// file: the file as the disk spells it.
std::string ResidueValueRefusal(const std::string& file, const std::string& field, const std::string& record,
                                float value, const std::string& allowed);

// The refusal of a record given twice: "Residue file F gives commodity 2 (01020000) in two
// records, on line 9 with the residue .03 and on line 11 with the residue 30. ..."; with a
// food-form code, the food form of that commodity in two lines.
std::string RepeatedRecordRefusal(const std::string& file, int index, const std::string& code,
                                  std::optional<int> foodFormCode, int firstLine, float firstResidue, int line, float residue);

// The refusal of a commodity code given to two records of different commodities: "Residue
// file F gives the commodity code 01020000 to two records, commodity 2 on line 9 and
// commodity 3 on line 11. ..."  A run that matches a record by its code (the chronic run
// takes each record's consumption from a mean consumption record that must carry its code)
// would stop at the second one in the middle of its computation.
std::string RepeatedCodeRefusal(const std::string& file, const std::string& code, int firstIndex, int firstLine,
                                int index, int line);

// ---------------------------------------------------------------- a food form drawn without a residue

// The residue file editor saves a food form whose residue is 0 with pointers and ratios of 0
// (a residue of 0 stands for no residue), while a run that draws from the list draws the
// residues of every combination whose ratios add up to more than 0, whatever its residue: a
// food form of residue 0 that carries a ratio above 0 would be drawn by the run and not once
// the file is saved again.  A run refuses it where it draws (the acute Monte Carlo run, the
// aggregate run); the chronic run takes the residue itself and keeps it.

// True when a record of this residue carries, among its pairCount pairs, a ratio above 0
// while its residue is 0.
bool DrawsWithoutResidue(float residue, const std::array<r10::PointerPair, r10::kMaxPointerPairs>& pairs,
                         int pairCount);
// "Residue file F gives commodity 549 (86011000), food form 11 on line 14 the residue 0 with
// the distribution pointers 3 (ratio .5) and 4 (ratio .5): ..."
std::string ZeroResidueDrawRefusal(const std::string& file, const std::string& record, int line,
                                   const std::array<r10::PointerPair, r10::kMaxPointerPairs>& pairs, int pairCount);

// ---------------------------------------------------------------- a commodity of residue 0 with food-form residues

// A commodity of residue 0 is not in a residue file: the residue file editor writes only the
// commodities that have a residue.  A commodity record of residue 0 whose food-form lines give
// a residue above 0 is read three ways: the editor gives the commodity the residue of the first
// such line (its food forms then stay with it, or, when none of the commodity's own food forms
// has a residue, that residue stands for the whole commodity once the file is saved), the acute
// and chronic runs take the food forms' residues as they stand (the acute run never draws for
// them) and the aggregate run leaves the commodity and its food forms out.  Every run refuses
// it (ResidueValueCheck::foodForm), so that the file gives one answer; a commodity of residue 0
// whose food forms are all 0 stays out of the file in every reading and is kept.

// "Residue file F gives commodity 549 (86011000) the residue 0 on line 12, and its food form 11
// the residue .25 on line 13. ..."  line: the line of the commodity record; foodFormLine and
// foodFormResidue: the first food-form line of that record with a residue above 0.
std::string ZeroCommodityResidueRefusal(const std::string& file, int index, const std::string& code, int line,
                                        int foodFormCode, int foodFormLine, float foodFormResidue);

// Checks the records of one residue file for a run, record by record; the first unsound
// value's refusal is kept.  A run that draws from the list gives rowOf, the list row a
// pointer names (type 0 for none): each record's pointers are checked with their rows then.
class ResidueValueCheck {
 public:
  using RowOf = std::function<ListRowValues(int pointer)>;
  explicit ResidueValueCheck(std::string file, RowOf rowOf = {});

  // One commodity or food-form record (record: CommodityRecordText / FoodFormRecordText);
  // pairs: the pointer pairs the file carries.  False once a value was refused.
  bool record(const std::string& record, float residue, float factor1, float factor2,
              const std::array<r10::PointerPair, r10::kMaxPointerPairs>& pairs, int pairCount);
  // The keys of the records, in file order: a commodity record (its index and code, the line
  // of its index and its residue), then the food-form lines of that record (the food-form
  // code, its line and residue).  A commodity given in an earlier record, or a food form given
  // in an earlier line of the same record, is refused naming both lines, and so is a food-form
  // line of a residue above 0 in the record of a commodity of residue 0
  // (ZeroCommodityResidueRefusal).  Indices below 1 are the caller's to refuse.  False once
  // refused.
  bool commodity(int index, const std::string& code, int line, float residue);
  // For a run that matches records by their commodity code: a code (trimmed; empty codes
  // pass) that an earlier record of another commodity carries is refused naming both
  // records (RepeatedCodeRefusal).  False once refused.
  bool commodityCode(int index, const std::string& code, int line);
  bool foodForm(int foodFormCode, int line, float residue);
  // The row that pointer names, as the record `user` draws from it (rowOf given).  False
  // when refused.
  bool row(int pointer, const std::string& user, int column);
  // A food-form record that the run draws from (the caller knows its commodity draws): one of
  // residue 0 that carries a ratio above 0 is refused (DrawsWithoutResidue).
  bool drawn(const std::string& record, int line, float residue,
             const std::array<r10::PointerPair, r10::kMaxPointerPairs>& pairs, int pairCount);

  bool refused() const { return !refusal_.empty(); }
  const std::string& refusal() const { return refusal_; }

 private:
  bool refuse(const std::string& field, const std::string& record, float value, const std::string& allowed);
  struct Given {
    int line = 0;  // 0: not given yet
    float residue = 0;
  };
  std::string file_;
  RowOf rowOf_;
  std::string refusal_;
  std::vector<Given> commodities_;                  // by commodity index
  int index_ = 0;                                   // the commodity of the food-form lines
  std::string code_;
  int commodityLine_ = 0;                           // the line of its record
  bool zeroResidue_ = false;                        // its record gives it the residue 0
  std::vector<std::pair<int, Given>> foodForms_;    // the food-form lines of its record
  std::map<std::string, std::pair<int, int>> codes_; // commodity code -> its first index and line
};

}  // namespace common
