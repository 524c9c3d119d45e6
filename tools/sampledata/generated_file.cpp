/*
 * Finds a file by name through plat::resolveExisting and compares its whole contents byte for
 * byte; placeGeneratedFile uses the outcome to decide whether to write, while holdsFile only
 * reports it.
 */
#include "tools/sampledata/generated_file.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/core/paths.h"
#include "platform/core/textio.h"

namespace sampledata {

bool placeGeneratedFile(const std::string& folder, const std::string& name, const std::string& bytes,
                        const std::vector<std::string>& earlier, std::string* error) {
  std::string target = (std::filesystem::path(folder) / name).string();
  if (const std::optional<std::string> there = plat::resolveExisting(name, folder)) {
    std::string held;
    // An empty `earlier` list keeps whatever is there, and so does a file that cannot be read;
    // both count as success.
    if (earlier.empty() || !plat::readWholeFile(*there, held) ||
        std::find(earlier.begin(), earlier.end(), held) == earlier.end())
      return true;
    // Writes to the path found, so the existing spelling of the name stays and no second file
    // appears beside it.
    target = *there;
  }
  if (plat::writeFileAtomic(target, bytes)) return true;
  if (error) *error = "cannot write " + target;
  return false;
}

bool holdsFile(const std::string& folder, const std::string& name, const std::string& bytes) {
  const std::optional<std::string> there = plat::resolveExisting(name, folder);
  std::string held;
  return there && plat::readWholeFile(*there, held) && held == bytes;
}

}  // namespace sampledata
