// Fuzz entry point: the aggregate set-up file setuptolv.txt.  The values read, written out
// again, read back the same whenever the working folder holds neither a comma nor a double
// quote (the set-up form refuses both there) nor blanks at its ends (a quoted first item
// keeps them; the form trims the box).
#include <cstdint>
#include <string>

#include "common/core/aggregate/setup_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const aggregate::SetupValues v =
      aggregate::ParseSetupFile(std::string(reinterpret_cast<const char*>(data), size));
  const std::string& w = v.WorkingFolder;
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  if (w.find_first_of(",\"") != std::string::npos || (!w.empty() && (blank(w.front()) || blank(w.back()))))
    return 0;
  if (!(aggregate::ParseSetupFile(aggregate::SetupFileText(v)) == v)) __builtin_trap();
  return 0;
}
