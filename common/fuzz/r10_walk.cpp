// Fuzz entry point: an R10 residue file walked item by item as every reader of the suite
// walks it (header, distribution list, trailer, commodity and food-form lines), and every
// list row the walk takes is written back and must read back as the same row.  A walk that
// stops says why (a decimal comma of its line named as such); the values and keys of the rows
// and records it took go through a run's check, and the whole text through the runs' reading
// of a file before it is put in place (r10::FirstRunRefusal).
#include <cstdint>
#include <string>

#include <vector>

#include "common/core/dietary/format_tag.h"
#include "common/core/r10.h"
#include "common/core/r10_runs.h"
#include "common/core/residue_values.h"

namespace {

bool sameRow(const r10::ListRow& a, const r10::ListRow& b) {
  return a.index == b.index && a.type == b.type && a.rdfFile == b.rdfFile && a.hasComment == b.hasComment &&
         a.comment == b.comment;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte gives the commodities' number of food forms (3: not known) and, by its
  // third bit, whether the walk applies a run's layout rules; the rest is the file.
  const int foodForms = data[0] % 4 == 3 ? -1 : data[0] % 4;
  const bool runRules = (data[0] & 4) != 0;
  r10::Walk w;
  w.setRunRules(runRules);
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  (void)r10::FirstRunRefusal(text, "fuzz.R10");
  w.openText(text);
  const auto stopped = [&w] {
    if (w.fault().describe().empty()) __builtin_trap();
    if (!w.fault().decimalComma.empty() && w.fault().decimalComma.rfind("Line ", 0) != 0) __builtin_trap();
    return 0;
  };
  std::vector<common::ListRowValues> rows(r10::kMaxListRows + 1);
  common::ResidueValueCheck values("fuzz.R10", [&rows](int p) { return rows[static_cast<std::size_t>(p)]; });
  r10::Header h;
  if (!w.readOpening(h) || !w.readEndpoints(h)) return stopped();
  int count = 0;
  // The older build's fixed tags announce a list without "MC" ("VUDOVA3").
  if (r10::tagHasList(h.tag) || dietary::OlderTagHasList(h.tag)) {
    if (!w.readListCount(count)) return stopped();
    for (int i = 0; i < count && i < r10::kMaxListRows; ++i) {
      r10::ListRow row;
      if (!w.readListRow(row)) return stopped();
      if (row.index >= 1 && row.index <= r10::kMaxListRows)
        rows[static_cast<std::size_t>(row.index)] = {row.type, row.param[0], row.param[1], row.param[2]};
      r10::Writer out;
      out.listRow(row);
      r10::Walk back;
      back.setRunRules(runRules);
      back.openText(out.contents());
      r10::ListRow again;
      if (!back.readListRow(again) || !sameRow(row, again)) __builtin_trap();
    }
  }
  r10::Trailer t;
  if (!w.readTrailer(t)) return stopped();
  const int pairs = count != 0 ? t.pointerColumns : 0;
  for (int records = 0; records < 10000 && !w.atEnd(); ++records) {
    r10::CommodityLine c;
    if (!w.readCommodityIndex(c.index) || !w.readCommodityRest(c, pairs, foodForms)) return stopped();
    const std::string record = common::CommodityRecordText(c.index, c.code);
    if (!values.commodity(c.index, c.code, c.line, c.residue) && values.refusal().empty()) __builtin_trap();
    if (!values.record(record, c.residue, c.adjFactor1, c.adjFactor2, c.pairs, pairs) && values.refusal().empty())
      __builtin_trap();
    for (int i = 0; i < c.foodFormLines; ++i) {
      r10::FoodFormLine f;
      if (!w.readFoodForm(f, pairs)) return stopped();
      values.foodForm(f.code, f.line, f.residue);
      values.record(common::FoodFormRecordText(c.index, c.code, f.code), f.residue, f.adjFactor1, f.adjFactor2,
                    f.pairs, pairs);
    }
  }
  return 0;
}
