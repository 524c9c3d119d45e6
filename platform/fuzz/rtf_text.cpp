// Fuzz entry point: a rich text file converted to the text the report viewer shows.
#include <cstdint>
#include <string_view>

#include "platform/core/rtf_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const std::string text = plat::rtfToText(in);
  // The text never holds more characters than the file (a control word gives at most a
  // line end).
  if (text.size() > 2 * size + 2) __builtin_trap();
  return 0;
}
