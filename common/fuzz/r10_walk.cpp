// Fuzz entry point of the R10 walk: every section in file order, as a reader does it, and
// the writer on whatever was read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/core/r10.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  r10::Walk w;
  w.openText(std::string(reinterpret_cast<const char*>(data), size));
  r10::Writer out;
  r10::Header h;
  if (!w.readOpening(h) || !w.readEndpoints(h)) return 0;
  out.opening(h);
  if (r10::tagHasList(h.tag)) {
    int count = 0;
    if (!w.readListCount(count)) return 0;
    count = std::clamp(count, 0, r10::kMaxListRows);
    out.listCount(count);
    for (int i = 0; i < count; ++i) {
      r10::ListRow row;
      if (!w.readListRow(row)) return 0;
      out.listRow(row);
    }
  }
  r10::Trailer t;
  if (!w.readTrailer(t)) return 0;
  if (t.hasFileComment) out.fileComment(t.fileComment);
  out.pointerLine(t.pointerColumns);
  const int pairs = r10::tagHasList(h.tag) ? std::clamp(t.pointerColumns, 0, r10::kMaxPointerPairs) : 0;
  while (!w.atEnd()) {
    int index = 0;
    if (!w.readCommodityIndex(index)) break;
    if (index <= 0) continue;
    r10::CommodityLine c;
    c.index = index;
    if (!w.readCommodityRest(c, pairs)) break;
    out.commodity(c, pairs);
    const int lines = std::clamp(c.foodFormLines, 0, 1000);
    for (int i = 0; i < lines; ++i) {
      r10::FoodFormLine f;
      if (!w.readFoodForm(f, pairs)) break;
      out.foodForm(f, pairs);
    }
    if (w.failed()) break;
  }
  (void)w.fault().describe();
  (void)r10::versionOfTag(h.tag);
  return 0;
}
