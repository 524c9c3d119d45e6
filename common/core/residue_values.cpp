/*
 * Decides whether the values of a residue file may enter a run and words the refusal when they may
 * not. The free functions test one amount, list row or food form, or build one message;
 * ResidueValueCheck applies them record by record and keeps what it needs to find repeats. Its
 * methods share one refusal text: once it is set, each later check returns false at once, so the
 * first fault found is the one reported. A commodity must be entered before its food forms, which
 * are compared with the state it leaves.
 */
#include "common/core/residue_values.h"

#include <cmath>

#include "platform/core/numforms.h"
#include "platform/core/text.h"

namespace common {

// The finiteness test is needed for infinity, which would pass the comparison with 0. A negative
// zero passes, as it compares equal to 0.
bool SoundResidueAmount(float v) { return std::isfinite(v) && v >= 0.0f; }

namespace {

std::string bare(float v) { return plat::bareForm(v); }

// "the value 0", "the negative value -1", "a value that is not a number", "an infinite value".
std::string valueText(float v) {
  const std::string unsound = plat::unsoundAmountText(v);
  return unsound.empty() ? "the value " + bare(v) : unsound;
}

ListRowFault fault(int param, std::string allowed) { return {param, std::move(allowed)}; }

}  // namespace

std::string ListTypeName(int type) {
  switch (type) {
    case -1: return "constant";
    case 1: return "uniform";
    case 2: return "Pareto";
    case 3: return "triangular";
    case 4: return "normal";
    case 5: return "lognormal";
    case 6: return "RDF file";
    default: return "type " + std::to_string(type);
  }
}

// The name is added only for a type and parameter inside the table, and only when its entry is not
// empty; otherwise the text stops after the number.
std::string ListParamText(int type, int param) {
  static const char* const kNames[8][3] = {
      {"value", "", ""},                                  // -1
      {"", "", ""},                                       // 0
      {"low bound", "high bound", ""},                    // 1
      {"location", "shape", "upper bound"},               // 2
      {"low bound", "most likely value", "high bound"},   // 3
      {"mean", "standard deviation", "upper bound"},      // 4
      {"mean", "standard deviation", "upper bound"},      // 5
      {"", "", ""}};                                      // 6
  std::string text = "parameter #" + std::to_string(param);
  if (type >= -1 && type <= 6 && param >= 1 && param <= 3) {
    // Types start at -1, so the row is type + 1: type 3 with parameter 2 reads kNames[4][1], "most
    // likely value".
    const char* name = kNames[type + 1][param - 1];
    if (*name) text += std::string(" (") + name + ")";
  }
  return text;
}

// Tests run from the type to the parameters and stop at the first fault, so a row with several
// faults reports one. A default result, with param -1, means that the row passes.
ListRowFault CheckListRow(const ListRowValues& r) {
  const int t = r.type;
  if (t != -1 && (t < 1 || t > 6)) return fault(0, "-1 (constant) and 1 to 6");
  // A row of type 6 passes whatever its three parameters hold.
  if (t == 6) return {};
  const float p[4] = {0, r.p1, r.p2, r.p3};
  const int used = r10::paramCount(t);
  // What each parameter of the type may hold, when not a number or infinite is the fault.
  auto rule = [&](int k) -> std::string {
    if (k == 1) return "values of 0 or more";
    if (k == 2) return t == 4 || t == 5 ? "values other than 0" : "values above 0";
    if (t == 3) return "values above 0";
    return "0 or values of at least parameter #1 (" + bare(r.p1) + ")";
  };
  // This must come before the range rules: a parameter #3 that is not a number makes every
  // comparison in UpperBoundInRange and TriangularInOrder false, and both would accept it. Only
  // the parameters that the type uses are tested.
  for (int k = 1; k <= used; ++k)
    if (!std::isfinite(p[k])) return fault(k, rule(k));
  if (!ListParam1InRange(r.p1)) return fault(1, rule(1));
  // A constant has no further parameter to test.
  if (t == -1) return {};
  // A standard deviation acts by its size: the quantile functions take a negative one as
  // its absolute value.
  if (!ListParam2InRange(t == 4 || t == 5 ? std::fabs(r.p2) : r.p2)) return fault(2, rule(2));
  // The order of the two bounds is not tested here: a uniform row of 5 and 2 passes.
  if (t == 1) return {};
  if (t == 3) {
    if (!TriangularHighInRange(r.p3)) return fault(3, rule(3));
    // The order fault is split so that the message names the parameter out of place: 2, 1, 5
    // blames parameter #2, which should lie from 2 to 5, while 2, 6, 5 gets past this test and
    // blames parameter #3, which must be at least 6.
    if (r.p2 < r.p1)
      return fault(2, "values from parameter #1 (" + bare(r.p1) + ") to parameter #3 (" + bare(r.p3) + ")");
    if (!TriangularInOrder(r.p1, r.p2, r.p3)) return fault(3, "values of at least parameter #2 (" + bare(r.p2) + ")");
    return {};
  }
  // With parameter #1 at 2, an upper bound of 1.5 is refused, while 0, -1 and 2 pass.
  if (!UpperBoundInRange(r.p1, r.p3)) return fault(3, rule(3));
  return {};
}

std::string CommodityRecordText(int index, const std::string& code) {
  std::string text = "commodity " + std::to_string(index);
  // Blanks at both ends of the code are left out; a code that is empty or all blanks gives the
  // index alone, without brackets.
  const auto b = code.find_first_not_of(' ');
  if (b != std::string::npos) text += " (" + code.substr(b, code.find_last_not_of(' ') - b + 1) + ")";
  return text;
}

std::string FoodFormRecordText(int index, const std::string& code, int foodFormCode) {
  return CommodityRecordText(index, code) + ", food form " + std::to_string(foodFormCode);
}

std::string ResidueValueRefusal(const std::string& file, const std::string& field, const std::string& record,
                                float value, const std::string& allowed) {
  return "Residue file " + file + " holds " + valueText(value) + " as " + field + " of " + record + ", where only " +
         allowed + " can stand. Correct the residue file in the residue file editor and run the analysis again. "
                   "Can't continue.";
}

std::string RepeatedRecordRefusal(const std::string& file, int index, const std::string& code,
                                  std::optional<int> foodFormCode, int firstLine, float firstResidue, int line,
                                  float residue) {
  // The presence of a food-form code, not its value, selects the wording, so a code of 0 still
  // speaks of a food form.
  const bool foodForm = foodFormCode.has_value();
  const std::string what = foodForm ? "food form " + std::to_string(*foodFormCode) + " of " +
                                          CommodityRecordText(index, code) + " in two lines"
                                    : CommodityRecordText(index, code) + " in two records";
  const std::string one = foodForm ? "one line of each food form of a commodity" : "one record of each commodity";
  return "Residue file " + file + " gives " + what + ", on line " + std::to_string(firstLine) + " with the residue " +
         bare(firstResidue) + " and on line " + std::to_string(line) + " with the residue " + bare(residue) +
         ". A residue file holds " + one + ". Open the file in the residue file editor, check the " +
         (foodForm ? "food form's" : "commodity's") +
         " values there and save the file, then run the analysis again. Can't continue.";
}

std::string RepeatedCodeRefusal(const std::string& file, const std::string& code, int firstIndex, int firstLine,
                                int index, int line) {
  return "Residue file " + file + " gives the commodity code " + code + " to two records, commodity " +
         std::to_string(firstIndex) + " on line " + std::to_string(firstLine) + " and commodity " +
         std::to_string(index) + " on line " + std::to_string(line) +
         ". Each commodity has a code of its own, by which the analysis finds its consumption. Open the file in the "
         "residue file editor and save it there (the editor writes each commodity's own code), then run the "
         "analysis again. Can't continue.";
}

bool DrawsWithoutResidue(float residue, const std::array<r10::PointerPair, r10::kMaxPointerPairs>& pairs,
                         int pairCount) {
  if (residue != 0.0f) return false;
  // One ratio above 0 is enough. Pointers are not looked at, and pairCount is capped at the size
  // of the array here and in the other loops over pairs.
  for (int k = 0; k < pairCount && k < r10::kMaxPointerPairs; ++k)
    if (pairs[static_cast<std::size_t>(k)].ratio > 0.0f) return true;
  return false;
}

std::string ZeroResidueDrawRefusal(const std::string& file, const std::string& record, int line,
                                   const std::array<r10::PointerPair, r10::kMaxPointerPairs>& pairs, int pairCount) {
  std::vector<std::string> given;
  for (int k = 0; k < pairCount && k < r10::kMaxPointerPairs; ++k) {
    const r10::PointerPair& p = pairs[static_cast<std::size_t>(k)];
    // A pair is listed when either its pointer or its ratio is set; pairs with both at 0 are left
    // out.
    if (p.pointer != 0 || p.ratio != 0.0f)
      given.push_back(std::to_string(p.pointer) + " (ratio " + bare(p.ratio) + ")");
  }
  // Joins the entries with commas and a final "and": three entries read "3 (ratio .5), 4 (ratio
  // .25) and 7 (ratio .25)".
  std::string list;
  for (std::size_t i = 0; i < given.size(); ++i)
    list += (i == 0 ? "" : i + 1 == given.size() ? " and " : ", ") + given[i];
  return "Residue file " + file + " gives " + record + " on line " + std::to_string(line) +
         " the residue 0 with the distribution pointer" + (given.size() == 1 ? " " : "s ") + list +
         ": the run would draw its residues from " + (given.size() == 1 ? "that distribution" : "those distributions") +
         ", while the residue file editor saves a food form of residue 0 without pointers (a residue of 0 stands for "
         "none). Give the food form its residue, or clear its pointers, in the residue file editor and run the "
         "analysis again. Can't continue.";
}

std::string ZeroCommodityResidueRefusal(const std::string& file, int index, const std::string& code, int line,
                                        int foodFormCode, int foodFormLine, float foodFormResidue) {
  return "Residue file " + file + " gives " + CommodityRecordText(index, code) + " the residue 0 on line " +
         std::to_string(line) + ", and its food form " + std::to_string(foodFormCode) + " the residue " +
         bare(foodFormResidue) + " on line " + std::to_string(foodFormLine) +
         ". A commodity of residue 0 is not in a residue file, while the residue file editor gives such a commodity "
         "the residue of its first food form with a residue above 0: the file saved there gives another result. "
         "Open the file in the residue file editor, check the commodity's values there and save the file, then run "
         "the analysis again. Can't continue.";
}

ResidueValueCheck::ResidueValueCheck(std::string file, RowOf rowOf) : file_(std::move(file)), rowOf_(std::move(rowOf)) {}

// Keeps an earlier refusal if there is one, and returns false so that callers can pass the result
// straight on.
bool ResidueValueCheck::refuse(const std::string& field, const std::string& record, float value,
                               const std::string& allowed) {
  if (refusal_.empty()) refusal_ = ResidueValueRefusal(file_, field, record, value, allowed);
  return false;
}

// Amounts are tested in the order residue, factor 1, factor 2, then pair by pair the ratio before
// the pointer's row.
bool ResidueValueCheck::record(const std::string& record, float residue, float factor1, float factor2,
                               const std::array<r10::PointerPair, r10::kMaxPointerPairs>& pairs, int pairCount) {
  if (refused()) return false;
  const char* const amounts = "values of 0 or more";
  if (!SoundResidueAmount(residue)) return refuse("the residue", record, residue, amounts);
  if (!SoundResidueAmount(factor1)) return refuse("adjustment factor 1", record, factor1, amounts);
  if (!SoundResidueAmount(factor2)) return refuse("adjustment factor 2", record, factor2, amounts);
  for (int k = 0; k < pairCount && k < r10::kMaxPointerPairs; ++k) {
    const r10::PointerPair& pair = pairs[static_cast<std::size_t>(k)];
    if (!SoundResidueAmount(pair.ratio))
      return refuse("distribution ratio " + std::to_string(k + 1), record, pair.ratio, amounts);
    // Pointer 0 names no row and is passed over, though its ratio has been tested. Without rowOf_
    // no pointer is looked up.
    if (pair.pointer != 0 && rowOf_ && !row(pair.pointer, record, k + 1)) return false;
  }
  return true;
}

bool ResidueValueCheck::commodity(int index, const std::string& code, int line, float residue) {
  if (refused()) return false;
  index_ = index;
  code_ = code;
  commodityLine_ = line;
  // Kept for foodForm, which compares each later line with it. The list of food forms is emptied
  // below because the same code may occur again under another commodity.
  zeroResidue_ = residue == 0.0f;
  foodForms_.clear();
  // An index below 1 is accepted without being recorded, which also keeps it from being used as a
  // position in commodities_.
  if (index < 1) return true;
  const auto i = static_cast<std::size_t>(index);
  if (commodities_.size() <= i) commodities_.resize(i + 1);
  const Given first = commodities_[i];
  if (first.line != 0) {
    refusal_ = RepeatedRecordRefusal(file_, index, code, std::nullopt, first.line, first.residue, line, residue);
    return false;
  }
  commodities_[i] = {line, residue};
  return true;
}

bool ResidueValueCheck::commodityCode(int index, const std::string& code, int line) {
  if (refused()) return false;
  const std::string key = plat::trim(code);
  if (key.empty()) return true;
  // try_emplace stores the index and line only for a new code; for a known one it leaves the first
  // entry, which the message then names.
  const auto [it, first] = codes_.try_emplace(key, index, line);
  // The same index with the same code passes here, since a repeated commodity is the concern of
  // commodity().
  if (first || it->second.first == index) return true;
  refusal_ = RepeatedCodeRefusal(file_, key, it->second.first, it->second.second, index, line);
  return false;
}

bool ResidueValueCheck::foodForm(int foodFormCode, int line, float residue) {
  if (refused()) return false;
  // The search covers only the lines since the last call of commodity().
  for (const auto& [code, first] : foodForms_)
    if (code == foodFormCode) {
      refusal_ = RepeatedRecordRefusal(file_, index_, code_, foodFormCode, first.line, first.residue, line, residue);
      return false;
    }
  foodForms_.push_back({foodFormCode, {line, residue}});
  // Reached for the first food form above 0 in a commodity of residue 0; lines of residue 0 before
  // it have passed.
  if (zeroResidue_ && residue > 0.0f) {
    refusal_ = ZeroCommodityResidueRefusal(file_, index_, code_, commodityLine_, foodFormCode, line, residue);
    return false;
  }
  return true;
}

bool ResidueValueCheck::row(int pointer, const std::string& user, int column) {
  if (refused()) return false;
  // A pointer outside 1 to kMaxListRows never reaches rowOf_; it becomes a row of type 0, like a
  // pointer to a row that is not there.
  const ListRowValues r = pointer >= 1 && pointer <= r10::kMaxListRows && rowOf_ ? rowOf_(pointer) : ListRowValues{};
  // Type 0 is caught before CheckListRow, which would refuse it as a bad type; here the message
  // blames the pointer in the record instead.
  if (r.type == 0)
    return refuse("distribution pointer " + std::to_string(column), user, static_cast<float>(pointer),
                  "0 or the number of a row of the distribution list");
  const ListRowFault f = CheckListRow(r);
  if (!f) return true;
  const std::string where = "list row " + std::to_string(pointer) + " (" + ListTypeName(r.type) +
                            "), from which " + user + " draws";
  // A bad type is worded without ListTypeName, because the type is itself the value shown as
  // refused.
  if (f.param == 0) return refuse("the distribution type", "list row " + std::to_string(pointer) + ", from which " +
                                      user + " draws", static_cast<float>(r.type), f.allowed);
  // Param is 1, 2 or 3 at this point, so the last choice stands for parameter #3.
  const float value = f.param == 1 ? r.p1 : f.param == 2 ? r.p2 : r.p3;
  return refuse(ListParamText(r.type, f.param), where, value, f.allowed);
}

bool ResidueValueCheck::drawn(const std::string& record, int line, float residue,
                              const std::array<r10::PointerPair, r10::kMaxPointerPairs>& pairs, int pairCount) {
  if (refused()) return false;
  // The amounts are not tested again here: a negative or unreadable ratio does not count as above
  // 0 and is left for record() to refuse.
  if (!DrawsWithoutResidue(residue, pairs, pairCount)) return true;
  refusal_ = ZeroResidueDrawRefusal(file_, record, line, pairs, pairCount);
  return false;
}

}  // namespace common
