/*
 * Applies a run's refusals to the list rows, commodity records and food-form lines of a residue
 * file, in file order, and keeps the text of the first one met. RunRefusals gathers the rows in a
 * table that its value check reads back through a callback, so the rows come first, then
 * beginRecords(), then each commodity followed by its own food forms. FirstRunRefusal drives that
 * order from a file text and gives back a fault of the walk or a refusal, whichever comes first.
 */
#include "common/core/r10_runs.h"

#include "platform/core/numforms.h"

namespace r10 {

std::string listRowText(int index) {
  return "There is an RDL pointer in this residue file (" + plat::strForm(index) + ")";
}

std::string listRowTypeZeroText(int index) {
  return listRowText(index) +
         " whose distribution type is 0 (no distribution). Can't use this file until this is fixed.";
}

std::string listRowRepeatedText(int index) {
  return listRowText(index) + " that is listed more than once. Can't use this file until this is fixed.";
}

std::string waterDoubleCountText() {
  return "You cannot include both Direct Water All Sources and Direct Water Tap or Bottled in the same analysis "
         "because you will be double counting part or all of the water intake. Can't use this residue file.";
}

RunRefusals::RunRefusals(std::string file)
    : values_(std::move(file), [this](int p) {
        // A pointer outside 1 to kMaxListRows yields an empty row, like a number that no row has
        // filled, so the array is not read out of bounds.
        return p >= 1 && p <= kMaxListRows ? rows_[static_cast<std::size_t>(p)] : common::ListRowValues{};
      }) {}

bool RunRefusals::refuse(const std::string& text) {
  // The first text stays; the result is false in either case so that a check can return it
  // directly.
  if (refusal_.empty()) refusal_ = text;
  return false;
}

bool RunRefusals::values(bool ok) { return ok || refuse(values_.refusal()); }

bool RunRefusals::listRow(const ListRow& row) {
  if (refused()) return false;
  if (row.index < 1 || row.index > kMaxListRows) return true;  // the readers' own range refusal
  hasList_ = true;
  // Type 0 is refused before anything is stored, so a type other than 0 in the table marks a
  // number already taken.
  if (row.type == 0) return refuse(listRowTypeZeroText(row.index));
  common::ListRowValues& r = rows_[static_cast<std::size_t>(row.index)];
  if (r.type != 0) return refuse(listRowRepeatedText(row.index));
  r = {row.type, row.param[0], row.param[1], row.param[2]};
  return true;
}

void RunRefusals::beginRecords(int pairs) { pairs_ = pairs; }

bool RunRefusals::commodity(int index, const CommodityLine& c) {
  if (refused()) return false;
  // Both flags last for the whole file, so the order of the records does not matter: 550 first and
  // 532 later is refused at 532.
  if (index == kWaterAllSources) allSources_ = true;
  if (index >= kWaterPartsFirst && index <= kWaterPartsLast) parts_ = true;
  if (allSources_ && parts_) return refuse(waterDoubleCountText());
  index_ = index;
  code_ = c.code;
  // A run that draws from the list draws the food forms of a commodity with a residue.
  draws_ = hasList_ && pairs_ > 0 && c.residue > 0;
  const std::string record = common::CommodityRecordText(index, c.code);
  // The checks stop at the first that fails. Without list rows the pointer pairs count as 0.
  return values(values_.commodity(index, c.code, c.line, c.residue) && values_.commodityCode(index, c.code, c.line) &&
                values_.record(record, c.residue, c.adjFactor1, c.adjFactor2, c.pairs, hasList_ ? pairs_ : 0));
}

bool RunRefusals::foodForm(const FoodFormLine& f) {
  if (refused()) return false;
  const std::string record = common::FoodFormRecordText(index_, code_, f.code);
  const int pairs = hasList_ ? pairs_ : 0;
  return values(values_.foodForm(f.code, f.line, f.residue) &&
                values_.record(record, f.residue, f.adjFactor1, f.adjFactor2, f.pairs, pairs) &&
                (!draws_ || values_.drawn(record, f.line, f.residue, f.pairs, pairs)));
}

std::string FirstRunRefusal(const std::string& text, const std::string& file) {
  Walk w;
  w.setRunRules(true);
  w.openText(text);
  RunRefusals runs(file);
  const auto fault = [&w] { return w.fault().describe() + "." + w.fault().decimalCommaNote(); };
  Header h;
  if (!w.readOpening(h) || !w.readEndpoints(h)) return fault();
  int count = 0;
  if (tagHasList(h.tag)) {
    if (!w.readListCount(count)) return fault();
    for (int i = 0; i < count; ++i) {
      ListRow row;
      if (!w.readListRow(row)) return fault();
      if (!runs.listRow(row)) return runs.refusal();
    }
  }
  Trailer t;
  if (!w.readTrailer(t)) return fault();
  const int pairs = count != 0 ? t.pointerColumns : 0;
  runs.beginRecords(pairs);
  while (!w.atEnd()) {
    CommodityLine c;
    if (!w.readCommodityIndex(c.index)) return fault();
    // An index of 0 brings no record; reading goes on with the next index.
    if (c.index == 0) continue;
    if (c.index < 0)
      return "line " + std::to_string(w.lastItemLine()) + ": commodity index: " + std::to_string(c.index) +
             " is below 1.";
    if (!w.readCommodityRest(c, pairs, -1)) return fault();
    if (!runs.commodity(c.index, c)) return runs.refusal();
    for (int n = 0; n < c.foodFormLines; ++n) {
      FoodFormLine f;
      if (!w.readFoodForm(f, pairs)) return fault();
      if (!runs.foodForm(f)) return runs.refusal();
    }
  }
  return "";
}

}  // namespace r10
