#pragma once
// Entering the program folder at start-up, the one way every program of the suite does it
// (first thing in main, after the application object exists).
//
// A program started from a folder takes that folder as its program folder and current
// folder.  Started by path from elsewhere, it enters the folder of its executable when the
// current folder lacks the program's support file and the executable's folder holds it;
// otherwise the current folder stays, and the program's own start-up asks for the folder
// or ends as it does when the support file is missing.
//
// API: plat::qt::enterProgramFolder("DrevSupport.txt");   // true: the folder holds it
#include <string>

namespace plat::qt {

bool enterProgramFolder(const std::string& supportFileName);

}  // namespace plat::qt
