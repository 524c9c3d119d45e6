#pragma once
// Finding a program of the suite in the program folder by the name another program starts
// it by: letter case does not matter, and ".exe" may be given or not ("Longrun40.EXE" finds
// the executable "Longrun40", "scriber4.exe" a file or link named "Scriber4").
#include <optional>
#include <string>

namespace plat {

// The absolute path of the executable, or nothing when the folder holds no executable file of
// that name.  A name holding a folder separator is refused: only programs of the folder are
// started.
std::optional<std::string> findSuiteProgram(const std::string& programFolder, const std::string& name);

}  // namespace plat
