#pragma once
// Edits of a timekeeper calendar for the tests of its readers and of the runs that read it.
#include <string>
#include <vector>

#include "platform/core/textio.h"

namespace tolv10::testing {

// The calendar with its age-group blocks in the reverse order (the oldest group first).
inline std::string ReversedGroups(const std::string& calendar) {
  std::string head;
  std::vector<std::string> blocks;
  for (const std::string& line : plat::splitLines(calendar)) {
    if (line.rfind("AGEGROUP:", 0) == 0) blocks.emplace_back();
    (blocks.empty() ? head : blocks.back()) += line + "\r\n";
  }
  for (auto b = blocks.rbegin(); b != blocks.rend(); ++b) head += *b;
  return head;
}

}  // namespace tolv10::testing
