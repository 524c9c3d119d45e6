/*
 * Takes the edited grid back into the model and decides which cell texts are acceptable.
 * GridToArray walks the rows from the top: a commodity row sets the current commodity, and the
 * food-form rows below it are matched to its records by position alone, so the row order carries
 * meaning. A record in use goes through read, normalise and, when checking is on, check; a refusal
 * is noted while storing goes on. The block fill changes cell texts and the included counts, while
 * includeFoodForms writes straight into the model. ComNFF decides whether a commodity's food-form
 * rows are stored or cleared.
 */
#include "drevveze40/core/grid_store.h"

#include <algorithm>

#include "common/core/dietary/ratio_rule.h"
#include "platform/core/text.h"
#include "platform/core/numforms.h"

namespace drevveze40 {

namespace {

float cellSingle(const CellGrid& g, int r, int c) { return plat::toSingle(plat::val(g.cell(r, c))); }

// Halves round to the even neighbour, so 2.5 reads as 2 and 3.5 as 4. The clamp to the 16-bit
// range comes before the narrowing cast: 40000 becomes 32767, which is still above kRdlRows and so
// is treated by check as out of range.
int cellWhole(const CellGrid& g, int r, int c) {
  const long long v = plat::roundHalfEven(plat::val(g.cell(r, c)));
  return static_cast<int>(std::clamp<long long>(v, -32768, 32767));
}

// Sets a model field, noting whether the model changed.
class Store {
 public:
  // Both arguments must deduce the same T, which is why callers pass 0.0f or std::string() rather
  // than 0 or "". Comparing first keeps changed false when a grid is stored back unaltered, and
  // run relies on that to leave FileSaved alone.
  template <class T>
  void put(T& field, const T& value) {
    if (field != value) {
      field = value;
      changed = true;
    }
  }
  bool changed = false;
};

// One record (commodity or food form) as GridToArray handles it.
struct RecordFields {
  // These point into the model's own tables, so writes through them change the model at once. They
  // stay valid only while those tables are not resized.
  float* residue;
  float* factor1;
  float* factor2;
  PointerSlots* pointer;
  RatioSlots* ratio;
  std::string* comment;
};

class GridStore {
 public:
  GridStore(DrevState& s, const CellGrid& g, int mode, int commentColumn)
      : s_(s), m_(s.model), g_(g), checking_(mode == 0), commentColumn_(commentColumn),
        shown_(std::clamp(s.model.ShownPointerColumns, 1, kPointerSlots)) {
    // Entry 0 is unused, so a pointer value indexes this directly. With RdlCount at 0 everything
    // stays false, and check then refuses any pointer from 1 to 500 on a record it looks at.
    defined_.assign(kRdlRows + 1, false);
    if (m_.RdlCount != 0)
      for (int i = 1; i <= kRdlRows; ++i) defined_[static_cast<std::size_t>(i)] = m_.RdlType[i] != 0;
  }

  GridStoreResult run() {
    int k = 0, ff = 0;
    std::string code;
    for (int r = 1; r < g_.rowCount(); ++r) {
      const int marker = gridMarker(g_, r);
      if (marker != 0) {
        // A marker outside the commodity table gives k = 0, so the food-form rows under it are
        // skipped instead of being stored under the commodity before it.
        k = m_.isCommodity(marker) ? marker : 0;
        ff = 0;
        code = g_.cell(r, 1);
        if (k != 0) commodityRow(r, k, code);
        continue;
      }
      if (k == 0) continue;  // a food-form row without its commodity
      // With a first food form of 12 and three forms, successive rows get records 12, 13 and 14; a
      // fourth would get 15 and is skipped. For a commodity without food forms lastFoodForm is 0,
      // so no row passes.
      const int j = m_.firstFoodForm(k) + ff++;
      if (j > m_.lastFoodForm(k)) continue;
      foodFormRow(r, k, j, code);
    }
    // Assigned directly and not through put, so a new column count does not by itself mark the
    // file as unsaved.
    m_.PointerColumns = highest_;
    if (store_.changed) s_.FileSaved = 0;
    if (refusal_.flag == 0) return GridStoreResult{};
    return refusal_;
  }

 private:
  RecordFields commodityFields(int k) {
    return {&m_.ComResidue[k], &m_.ComAdjFactor1[k], &m_.ComAdjFactor2[k], &m_.ComRdlPointer[k], &m_.ComRdlRatio[k],
            &m_.ComComment[k]};
  }
  RecordFields foodFormFields(int j) {
    return {&m_.FFResidue[j], &m_.FFAdjFactor1[j], &m_.FFAdjFactor2[j], &m_.FFRdlPointer[j], &m_.FFRdlRatio[j],
            &m_.FFComment[j]};
  }

  void read(int r, const RecordFields& f) {
    store_.put(*f.residue, cellSingle(g_, r, 5));
    store_.put(*f.factor1, cellSingle(g_, r, 6));
    store_.put(*f.factor2, cellSingle(g_, r, 7));
    store_.put((*f.pointer)[1], cellWhole(g_, r, 8));
    // With one pair shown there is no ratio column: column 9 is then the comment, and reading it
    // as a ratio would spoil ratio 1. Slots above shown_ are not in the grid and keep their model
    // values. Pair 3 sits in columns 12 and 13.
    if (shown_ >= 2) {
      store_.put((*f.ratio)[1], cellSingle(g_, r, 9));
      for (int i = 2; i <= shown_; ++i) {
        store_.put((*f.pointer)[i], cellWhole(g_, r, 6 + 2 * i));
        store_.put((*f.ratio)[i], cellSingle(g_, r, 7 + 2 * i));
      }
    }
    store_.put(*f.comment, g_.cell(r, commentColumn_));
  }

  // The slot rules of a stored record: ratios of empty slots cleared, pointers moved one
  // slot left over an empty slot (one pass from the right), a lone pointer's ratio 1.
  void normalise(const RecordFields& f) {
    PointerSlots& p = *f.pointer;
    RatioSlots& q = *f.ratio;
    if (checking_) {
      for (int i = 1; i <= shown_; ++i)
        if (p[i] == 0) store_.put(q[i], 0.0f);
      // Going from right to left lets one pointer cross several empty slots in a single pass: 0,
      // 0, 7 becomes 0, 7, 0 and then 7, 0, 0. The ratio travels with its pointer, and the slot
      // left behind is zeroed for both.
      for (int i = shown_; i >= 2; --i) {
        if (p[i] >= 1 && p[i - 1] == 0) {
          store_.put(p[i - 1], p[i]);
          store_.put(q[i - 1], q[i]);
          store_.put(p[i], 0);
          store_.put(q[i], 0.0f);
        }
      }
      // All five pointer slots are tested, not just the shown ones, so a pointer kept in a hidden
      // slot stops the ratio from being completed. With a single pair shown, this supplies the
      // ratio the grid has no column for.
      if (p[1] >= 1 && p[2] == 0 && p[3] == 0 && p[4] == 0 && p[5] == 0 && q[1] == 0) store_.put(q[1], 1.0f);
    }
    // Runs in every mode and after the shift, so a lone pointer moved from slot 2 to slot 1 counts
    // as 1 when checking is on and as 2 when it is off.
    for (int i = 1; i <= shown_; ++i)
      if (p[i] != 0) highest_ = std::max(highest_, i);
  }

  // The first refusal wins, in row order and within a row from slot 1 upwards, with the ratio sum
  // last. Since data rows start at 1, the flag is at least 2 and cannot be mistaken for the 0 of a
  // clean store.
  void refuse(int r, int col, std::string message, const char* title) {
    if (refusal_.flag != 0) return;
    refusal_.flag = r + 1;
    refusal_.row = r;
    refusal_.col = col;
    refusal_.message = std::move(message);
    refusal_.title = title;
  }

  // The pointer and ratio checks of a record with a residue above 0.
  void check(int r, const RecordFields& f, bool foodForm, const std::string& code, int ffCode) {
    PointerSlots& p = *f.pointer;
    const RatioSlots& q = *f.ratio;
    float sum = 0;
    for (int i = 1; i <= shown_; ++i) {
      // A pointer below -1 can only come from a file: it is refused like -1.
      if (p[i] <= -1) {
        refuse(r, 6 + 2 * i,
               "RDL pointers with temporary value -1 must be changed to 0 or a valid RDL pointer value.",
               "RDL pointer error");
      } else if (p[i] > kRdlRows) {
        // Testing the upper bound before defined_ is read keeps the index inside its 501 entries.
        // The pointer is zeroed without a refusal.
        store_.put(p[i], 0);
      } else if (p[i] >= 1 && !defined_[static_cast<std::size_t>(p[i])]) {
        refuse(r, 6 + 2 * i,
               foodForm ? "The RDL does not have a valid distribution function for pointer" + plat::strForm(p[i]) +
                              " referenced in this residue file.  Use 'Show RDL' to display current list of "
                              "distribution functions."
                        : "The RDL does not have a valid distribution function for pointer" + plat::strForm(p[i]) +
                              " used in this residue file.  Use 'Show RDL' to display a current list of RDL "
                              "distribution functions.",
               "RDL pointer error");
      }
      sum += q[i];
    }
    // normalise has already moved a leftmost pointer of 1 or more into slot 1, so a 0 here means
    // there is no such pointer, or that it was just zeroed above. The sum has no meaning in that
    // case and is not judged.
    if (p[1] == 0 || ratioSumAccepted(sum)) return;
    const std::string tail = sum > 1.0f ? " exceeds 1.0.  You must change this now." : " is less than 1.0.  You must change this now.";
    const std::string s = plat::bareForm(sum);
    std::string text;
    if (!foodForm)
      text = "The sum of distribution ratios for non-zero RDL pointers (" + s + ") for commodity code " + code + tail;
    else
      text = (sum > 1.0f ? "The sum of RDL ratios (" : "The sum of distribution ratios (") + s +
             ") for commodity code " + code + ", food form" + plat::strForm(ffCode) + tail;
    refuse(r, 9, text, "Distribution ratio error");
  }

  void commodityRow(int r, int k, const std::string& code) {
    const RecordFields f = commodityFields(k);
    read(r, f);
    normalise(f);
    if (!checking_ || *f.residue < 0) return;
    // A commodity with residue 0 loses its shown pointers and ratios but keeps its factors and
    // comment. A food-form row with residue 0 keeps its pointers and is simply not checked.
    if (*f.residue == 0) {
      for (int i = 1; i <= shown_; ++i) {
        store_.put((*f.pointer)[i], 0);
        store_.put((*f.ratio)[i], 0.0f);
      }
      return;
    }
    check(r, f, false, code, 0);
  }

  void foodFormRow(int r, int k, int j, const std::string& code) {
    const RecordFields f = foodFormFields(j);
    // While the commodity's food forms are out of use the row's texts are ignored and the record
    // is cleared, except for its pointers and ratios.
    if (m_.ComNFF[k] == 0) {
      store_.put(*f.residue, 0.0f);
      store_.put(*f.factor1, 0.0f);
      store_.put(*f.factor2, 0.0f);
      store_.put(*f.comment, std::string());
      return;
    }
    read(r, f);
    normalise(f);
    if (checking_ && *f.residue > 0) check(r, f, true, code, m_.FFCode[j]);
  }

  DrevState& s_;
  ResidueFileModel& m_;
  const CellGrid& g_;
  bool checking_;
  int commentColumn_, shown_;
  std::vector<bool> defined_;
  int highest_ = 0;
  Store store_;
  GridStoreResult refusal_;
};

}  // namespace

int gridMarker(const CellGrid& g, int r) { return cellWhole(g, r, 0); }

// Moves the mantissa's decimals by the exponent: 1.5E-05 has one decimal and exponent -5, giving 1
// + 5 = 6. Without an E, substr takes the whole text. A large positive exponent would give a
// negative count, which max turns into 0.
int plainDecimalPlaces(float v) {
  const std::string t = plat::bareForm(v);
  const auto e = t.find('E');
  const std::string mantissa = t.substr(0, e);
  const auto point = mantissa.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  if (e == std::string::npos) return decimals;
  const int exponent = static_cast<int>(plat::val(t.substr(e + 1)));
  return std::max(0, decimals - exponent);
}

// Judges one cell by itself; rules that span cells, such as the ratio sum or a pointer's entry in
// the distribution list, wait for GridToArray.
std::optional<EntryRefusal> checkGridEntry(int col, int CommentColumn, const std::string& text) {
  const std::string entry = plat::trim(text);
  const bool numeric = plat::isNumeric(text);
  const double v = plat::val(text);
  if (col == 5) {
    if (entry.empty()) return std::nullopt;
    if (!numeric) return EntryRefusal{"Non-numeric values (" + entry + ") are illegal.", "Residue input error", {}};
    if (v < 0 || v > 1000 || (v > 0 && v < 0.000001))
      return EntryRefusal{"Residue value (" + entry + ") must be 0 or between 0.000001 and 1000",
                          "Residue input error", {}};
    // Counts the digits of the single, since that is the precision GridToArray stores; 0.1234567
    // is refused for its 7 digits.
    if (plainDecimalPlaces(plat::toSingle(v)) > 6)
      return EntryRefusal{
          "Residue value (" + entry + ") cannot have more than 6 digits to the right of the decimal point.",
          "Residue input error", {}};
    return std::nullopt;
  }
  if (col == 6 || col == 7) {
    if (!numeric || v < 0 || v > 1000)
      return EntryRefusal{"Adjustment factors must be between 0 and 1000", "Adjustment factor error", {}};
    return std::nullopt;
  }
  if (col == CommentColumn) {
    if (text.size() > 50) return EntryRefusal{"Source comment cannot exceed 50 characters.", "Warning", text.substr(0, 50)};
    return std::nullopt;
  }
  // Column 17 is the ratio of pair 5, the last one possible. Pointers have the even columns and
  // ratios the odd ones, so 8 and 9 are pair 1.
  if (col >= 8 && col < CommentColumn && col <= 17) {
    if (entry.empty()) return std::nullopt;
    if (col % 2 == 0) {
      if (!numeric || v < 0 || v > 500)
        return EntryRefusal{"RDL pointer (" + entry + ") is out of bounds (Must be 0-500).  Please correct now.",
                            "Distribution index error", {}};
      // Looks at the typed text and not the value, so "5.0" is refused although it is whole.
      if (text.find('.') != std::string::npos)
        return EntryRefusal{"No decimal point allowed in RDL pointer.", "Distribution index error", {}};
      return std::nullopt;
    }
    if (!numeric || v < 0 || v > 1)
      return EntryRefusal{"RDL ratio (" + entry + ") must be in the range of 0-1. Please correct.",
                          "Distribution ratio error.", {}};
  }
  return std::nullopt;
}

bool ratioSumAccepted(float sum) { return sum >= dietary::kRatioSumLower && sum <= dietary::kRatioSumUpper; }

GridStoreResult GridToArray(DrevState& s, const CellGrid& g, int mode, int CommentColumn) {
  return GridStore(s, g, mode, CommentColumn).run();
}

bool blockMixesRowKinds(const CellGrid& g, int top, int bottom) {
  const bool commodity = gridMarker(g, top) >= 1;
  for (int r = top + 1; r <= bottom; ++r)
    if ((gridMarker(g, r) >= 1) != commodity) return true;
  return false;
}

std::string blockFillValue(const std::string& topText, int col, int CommentColumn) {
  if (col == CommentColumn) return topText;
  return plat::plainForm(plat::toSingle(plat::val(topText)));
}

// Expects a block of one row kind, which blockMixesRowKinds can tell beforehand, because the top
// row alone picks the branch. The top row is not written. Records are not stored here: the new
// texts reach them through GridToArray.
void fillGridBlock(DrevState& s, CellGrid& g, int top, int bottom, int col, int CommentColumn,
                   const std::string& value) {
  if (gridMarker(g, top) == 0) {
    if (col != CommentColumn && (col < 5 || col > CommentColumn - 1)) return;
    for (int r = top + 1; r <= bottom; ++r) g.setCell(r, col, value);
    return;
  }
  const double newValue = plat::val(value);
  ResidueFileModel& m = s.model;
  for (int r = top + 1; r <= bottom; ++r) {
    if (col == 5) {
      const int c = gridMarker(g, r);
      // The old value has to be read before setCell below replaces it, or the change between 0 and
      // above 0 would go unseen. Filling 0.5 over 0 raises IncludedCount and one of the two
      // food-form counts; filling 0.5 over 0.2 changes none.
      const double old = plat::val(g.cell(r, 5));
      const bool withForms = m.isCommodity(c) && m.ComNFF[c] != 0;
      if (old == 0 && newValue > 0) {
        ++m.IncludedCount;
        ++(withForms ? s.CountWithFoodforms : s.CountWithoutFoodforms);
      } else if (old > 0 && newValue == 0) {
        --m.IncludedCount;
        --(withForms ? s.CountWithFoodforms : s.CountWithoutFoodforms);
      }
    }
    if (col >= 5 && col <= CommentColumn) g.setCell(r, col, value);
  }
}

// Uses the same column layout as GridStore::read, so the two must change together. Slots that are
// not shown come back as 0, as does ratio 1 when one pair is shown.
GridRowValues readGridRow(const CellGrid& g, int r, int shownPointerColumns, int CommentColumn) {
  GridRowValues v;
  const int shown = std::clamp(shownPointerColumns, 1, kPointerSlots);
  v.residue = cellSingle(g, r, 5);
  v.factor1 = cellSingle(g, r, 6);
  v.factor2 = cellSingle(g, r, 7);
  v.pointer[1] = cellWhole(g, r, 8);
  if (shown >= 2) {
    v.ratio[1] = cellSingle(g, r, 9);
    for (int i = 2; i <= shown; ++i) {
      v.pointer[i] = cellWhole(g, r, 6 + 2 * i);
      v.ratio[i] = cellSingle(g, r, 7 + 2 * i);
    }
  }
  v.comment = g.cell(r, CommentColumn);
  return v;
}

void includeFoodForms(DrevState& s, int c, const GridRowValues& v) {
  ResidueFileModel& m = s.model;
  if (!m.isCommodity(c)) return;
  // Whole slot arrays are copied, so pointers in hidden slots of the food forms are overwritten
  // too, with the zeros readGridRow leaves there.
  for (int f = m.firstFoodForm(c); f <= m.lastFoodForm(c); ++f) {
    m.FFResidue[f] = v.residue;
    m.FFRdlPointer[f] = v.pointer;
    m.FFRdlRatio[f] = v.ratio;
    m.FFAdjFactor1[f] = v.factor1;
    m.FFAdjFactor2[f] = v.factor2;
    m.FFComment[f] = v.comment;
  }
  // Marks the food forms as in use; with ComNFF at 0, foodFormRow would clear these values at the
  // next store.
  m.ComNFF[c] = m.ComFFCount[c];
  s.FileSaved = 0;
}

}  // namespace drevveze40
