#pragma once
// The first item of a text file read item by item, where its first line alone gives it (as
// the set-up files hold their folders): a first line holding neither a comma nor a double
// quote is the item, without the blanks and tabs around it.  Nothing otherwise.  A byte
// order mark at the start of the file is not part of its first line.
//
// API: if (auto item = plat::testing::plainFirstItem(text)) ... *item ...
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/textio.h"

namespace plat::testing {

inline std::optional<std::string> plainFirstItem(std::string_view text) {
  text = plat::withoutByteOrderMark(text);
  const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
  if (line.find_first_of(",\"") != std::string_view::npos) return std::nullopt;
  const std::size_t b = line.find_first_not_of(" \t");
  if (b == std::string_view::npos) return std::string();
  return std::string(line.substr(b, line.find_last_not_of(" \t") - b + 1));
}

}  // namespace plat::testing
