#pragma once
// Golden files: a produced text compared byte for byte with a file of a test data folder.
// With the environment variable SUITE_UPDATE_GOLDEN=1 the produced text is written to the
// file instead (then review the change before committing it).  A difference names the
// first line that differs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "testing/temp_dir.h"

namespace plat::testing {

inline void ExpectGoldenFile(const std::string& produced, const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name;
  if (const char* update = std::getenv("SUITE_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << produced;
    return;
  }
  const std::string golden = TempDir::readPath(path);
  ASSERT_FALSE(golden.empty()) << "missing golden file " << path;
  if (produced == golden) return;
  std::size_t at = 0;
  while (at < produced.size() && at < golden.size() && produced[at] == golden[at]) ++at;
  const std::size_t lineStart = at == 0 ? std::string::npos : golden.rfind('\n', at - 1);
  const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
  const long line = std::count(golden.begin(), golden.begin() + static_cast<long>(from), '\n') + 1;
  const auto lineOf = [from](const std::string& text) {
    if (from >= text.size()) return std::string("(end of text)");
    return text.substr(from, text.find_first_of("\r\n", from) - from);
  };
  ADD_FAILURE() << name << " differs at line " << line << ":\n  golden:   " << lineOf(golden)
                << "\n  produced: " << lineOf(produced);
}

}  // namespace plat::testing
