/*
 * Tests the current folder first, so the working folder changes only when the program's folder
 * alone holds the support file.
 */
#include "platform/qt/program_folder.h"

#include "platform/core/paths.h"

namespace plat::qt {

bool enterProgramFolder(const std::string& supportFileName) {
  if (plat::fileExists(supportFileName, plat::currentFolder())) return true;
  if (!plat::fileExists(supportFileName, plat::programFolder())) return false;
  return plat::setCurrentFolder(plat::programFolder());
}

}  // namespace plat::qt
