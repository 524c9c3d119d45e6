#pragma once
// Damaged copies of fixed-length record files, and what a refused reading leaves in a
// folder.  A file with stray bytes before its first record reads every field of every
// record shifted; one with bytes after its last record holds a record cut short.  Every
// reader of such files refuses both, naming the file, its length and the record length.
//
// API:
//   for (const StrayBytes& s : kStrayBytes) {
//     suite.write(name, WithStrayBytes(sound, s));
//     const FolderContents before = ReadFolderContents(suite.path());
//     ... the refused reading ...
//     EXPECT_EQ(ChangedFiles(before, ReadFolderContents(suite.path())), "");  // nothing written
//   }
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/core/folder_lock.h"

namespace plat::testing {

struct StrayBytes {
  const char* name;
  std::size_t before, after;
};

inline constexpr StrayBytes kStrayBytes[] = {
    {"3 stray bytes before the first record", 3, 0},
    {"7 stray bytes after the last record", 0, 7},
};

inline std::string WithStrayBytes(const std::string& bytes, const StrayBytes& s) {
  return std::string(s.before, '\x5A') + bytes + std::string(s.after, '\x5A');
}

// Every file under a folder (path relative to it) with its bytes; the empty run-lock file
// an analysis takes before it writes anything, and leaves, is no output of its.
using FolderContents = std::map<std::string, std::string>;

inline FolderContents ReadFolderContents(const std::string& folder) {
  FolderContents out;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file() || it->path().filename() == plat::kRunLockFileName) continue;
    std::ifstream in(it->path(), std::ios::binary);
    out[std::filesystem::relative(it->path(), folder).generic_string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return out;
}

// The files made, changed or removed between two readings of a folder, one name a line
// ("" when none).
inline std::string ChangedFiles(const FolderContents& before, const FolderContents& after) {
  std::string out;
  for (const auto& [name, bytes] : after) {
    const auto was = before.find(name);
    if (was == before.end()) out += "made " + name + "\n";
    else if (was->second != bytes) out += "changed " + name + "\n";
  }
  for (const auto& [name, bytes] : before)
    if (!after.count(name)) out += "removed " + name + "\n";
  return out;
}

}  // namespace plat::testing
