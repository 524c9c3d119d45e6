/*
 * Turns file names into program-folder paths, preferring a file that exists; a support file number
 * outside 1 to 6 gives an empty path.
 */
#include "drevveze40/core/state.h"

#include "platform/core/paths.h"

namespace drevveze40 {

std::string DrevState::programFile(const std::string& name) const {
  if (auto p = plat::resolveExisting(name, ProgramFolder)) return *p;
  return plat::resolveForCreate(name, ProgramFolder);
}

std::string DrevState::supportFilePath(int i) const {
  if (i < 1 || i > 6) return "";
  return programFile(support.SupportFiles[i]);
}

}  // namespace drevveze40
