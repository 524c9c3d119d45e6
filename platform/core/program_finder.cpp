#include "platform/core/program_finder.h"

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/core/paths.h"
#include "platform/core/text.h"

namespace plat {

std::optional<std::string> findSuiteProgram(const std::string& programFolder, const std::string& name) {
  namespace fs = std::filesystem;
  const std::string wanted = trim(name);
  // Only programs of the folder itself: no folder part, no drive.
  if (wanted.empty() || wanted.find_first_of("/\\:") != std::string::npos) return std::nullopt;
  std::string base = wanted;
  if (base.size() > 4 && endsWithNoCase(base, ".exe")) base.resize(base.size() - 4);
  std::error_code ec;
  const fs::path folder = fs::absolute(programFolder.empty() ? fs::current_path(ec) : fs::path(programFolder), ec);
  if (ec) return std::nullopt;
  // The bare name first (as the suite folder holds its programs), then with ".exe".
  for (const std::string& candidate : {base, base + ".exe"}) {
    const std::optional<std::string> found = plat::resolveExisting(candidate, folder.string());
    if (!found) continue;
    const fs::path p = fs::absolute(*found, ec);
    if (!ec && fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0) return p.string();
  }
  return std::nullopt;
}

}  // namespace plat
