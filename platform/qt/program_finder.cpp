/*
 * Looks up a program in one folder, ignoring ASCII case and an optional ".exe" ending, and returns
 * the absolute path of the first match that can be run. The wanted name is cleaned first, then the
 * folder's entries are gathered and tried in a fixed order.
 */
#include "platform/qt/program_finder.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace plat::qt {

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool endsWithExe(const std::string& lowerName) {
  // The length must exceed 4, so a name that is just ".exe" is not cut to nothing.
  return lowerName.size() > 4 && lowerName.compare(lowerName.size() - 4, 4, ".exe") == 0;
}

}  // namespace

std::optional<std::string> findSuiteProgram(const std::string& programFolder, const std::string& name) {
  namespace fs = std::filesystem;
  std::string wanted = name;
  while (!wanted.empty() && wanted.back() == ' ') wanted.pop_back();
  while (!wanted.empty() && wanted.front() == ' ') wanted.erase(wanted.begin());
  if (wanted.empty() || wanted.find_first_of("/\\:") != std::string::npos) return std::nullopt;
  wanted = lower(wanted);
  // " Tool.EXE " has become "tool.exe" by now and gives "tool", so a file named Tool is still
  // preferred to tool.exe.
  const std::string base = endsWithExe(wanted) ? wanted.substr(0, wanted.size() - 4) : wanted;

  std::error_code ec;
  const fs::path folder = fs::absolute(programFolder.empty() ? fs::current_path(ec) : fs::path(programFolder), ec);
  if (ec) return std::nullopt;
  // Candidates: the bare name first, then the name with ".exe".
  std::vector<fs::path> bare, withExe;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = lower(it->path().filename().string());
    if (entry == base)
      bare.push_back(it->path());
    else if (entry == base + ".exe")
      withExe.push_back(it->path());
  }
  for (const auto* list : {&bare, &withExe}) {
    std::vector<fs::path> sorted = *list;
    // Directory order is unspecified; sorting makes the choice repeatable when names differ only
    // in case.
    std::sort(sorted.begin(), sorted.end());
    for (const fs::path& p : sorted) {
      std::error_code e2;
      // Directories can carry execute permission too, so the file type is tested as well.
      if (fs::is_regular_file(p, e2) && ::access(p.c_str(), X_OK) == 0) return fs::absolute(p, e2).string();
    }
  }
  return std::nullopt;
}

}  // namespace plat::qt
