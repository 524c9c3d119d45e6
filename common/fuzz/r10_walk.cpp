// Fuzz entry point: an R10 residue file walked item by item as every reader of the suite
// walks it (header, distribution list, trailer, commodity and food-form lines), and every
// list row the walk takes is written back and must read back as the same row.
#include <cstdint>
#include <string>

#include "common/core/dietary/format_tag.h"
#include "common/core/r10.h"

namespace {

bool sameRow(const r10::ListRow& a, const r10::ListRow& b) {
  return a.index == b.index && a.type == b.type && a.rdfFile == b.rdfFile && a.hasComment == b.hasComment &&
         a.comment == b.comment;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte gives the commodities' number of food forms (3: not known); the rest
  // is the file.
  const int foodForms = data[0] % 4 == 3 ? -1 : data[0] % 4;
  r10::Walk w;
  w.openText(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  r10::Header h;
  if (!w.readOpening(h) || !w.readEndpoints(h)) return 0;
  int count = 0;
  // The older build's fixed tags announce a list without "MC" ("VUDOVA3").
  if (r10::tagHasList(h.tag) || dietary::OlderTagHasList(h.tag)) {
    if (!w.readListCount(count)) return 0;
    for (int i = 0; i < count && i < r10::kMaxListRows; ++i) {
      r10::ListRow row;
      if (!w.readListRow(row)) return 0;
      r10::Writer out;
      out.listRow(row);
      r10::Walk back;
      back.openText(out.contents());
      r10::ListRow again;
      if (!back.readListRow(again) || !sameRow(row, again)) __builtin_trap();
    }
  }
  r10::Trailer t;
  if (!w.readTrailer(t)) return 0;
  const int pairs = count != 0 ? t.pointerColumns : 0;
  for (int records = 0; records < 10000 && !w.atEnd(); ++records) {
    r10::CommodityLine c;
    if (!w.readCommodityIndex(c.index) || !w.readCommodityRest(c, pairs, foodForms)) return 0;
    for (int i = 0; i < c.foodFormLines; ++i) {
      r10::FoodFormLine f;
      if (!w.readFoodForm(f, pairs)) return 0;
    }
  }
  return 0;
}
