// Fuzz entry point: the dietary set-up file SetupDREVNH.txt, read as whole lines and as
// first items; the values written out again read back the same (for values without line
// ends).
#include <cstdint>
#include <string>

#include "common/core/dietary/setup_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const auto form : {dietary::SetupLineForm::WholeLine, dietary::SetupLineForm::FirstItem}) {
    dietary::SetupValues v;
    dietary::ParseSetupFile(text, v, form);
    dietary::SetupValues again;
    dietary::ParseSetupFile(dietary::SetupFileText(v), again);
    if (again.SetupLinesPerPage != v.SetupLinesPerPage) __builtin_trap();
  }
  return 0;
}
