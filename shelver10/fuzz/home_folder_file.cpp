// Fuzz entry point: the library manager's home folder read from setuptolv.fil (the input) in
// the start folder.  A file that is no plain text (saved as UTF-16, or holding NUL bytes) is
// refused, naming it, and the start folder is the home folder; any other file is read, and
// where its first line holds neither a comma nor a double quote, that line without the blanks
// around it is the home folder, mapped to this system (the start folder when that is empty, as
// for a drive alone).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "shelver10/core/state.h"
#include "testing/fuzz_folder.h"
#include "testing/plain_first_item.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plat::testing::writeFuzzFile(shelver10::kHomeFolderFileName, data, size);
  const std::string start = plat::testing::fuzzFolder().path();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string refused;
  const std::string home = shelver10::readHomeFolder(start, refused);
  if (home.empty()) __builtin_trap();
  if (plat::textFormOf(bytes) != plat::TextForm::Plain) {
    if (refused.find(shelver10::kHomeFolderFileName) == std::string::npos || home != plat::withSeparator(start))
      __builtin_trap();
    return 0;
  }
  if (!refused.empty()) __builtin_trap();
  if (const auto item = plat::testing::plainFirstItem(bytes)) {
    const std::string mapped = plat::normalizePath(*item);
    if (home != (mapped.empty() ? plat::withSeparator(start) : mapped)) __builtin_trap();
  }
  return 0;
}
