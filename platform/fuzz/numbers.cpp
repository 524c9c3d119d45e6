// Fuzz entry point: number texts as the files, boxes and messages hold them (Val, the
// numeric test, the strict parse) and the number forms of what was read.
#include <cstdint>
#include <string_view>

#include "platform/core/numforms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  double parsed = 0;
  const bool strict = plat::parseNumber(text, parsed);
  plat::isNumeric(text);
  for (const double v : {plat::val(text), strict ? parsed : 0.0}) {
    plat::printForm(v);
    plat::strForm(v);
    plat::plainForm(v);
    plat::roundHalfEven(v);
    plat::floorInt(v);
    const float single = plat::toSingle(v);
    plat::printForm(single);
    plat::plainForm(single);
    plat::bareForm(single);
  }
  return 0;
}
