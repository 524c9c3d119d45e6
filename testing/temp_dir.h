#pragma once
// A fresh temporary folder for one test, removed with everything in it afterwards; the
// process's current folder is restored too (a test may make the folder current).
//
// The folder lies in the temporary folder of the process: under CTest that is the test
// run's own folder (TMPDIR, set by suite_test: inside the TMPDIR the build was configured
// with, else the build tree's test-tmp/; cmake/Suite.cmake), never the system's temporary
// folder itself, and a final check of the test run fails when a test leaves anything
// there.  A folder that cannot be made throws (the test fails naming it).  Its name holds a
// blank, points and letters beyond ASCII, one of them beyond Latin-1 ("suite v1.2 Données
// d’été j.s_Ab3xYz"), as users' folders do ("j.smith", "study v1.2", "Übungen"): every
// test runs where an extension looked for in the whole path, a folder name cut at a blank,
// or a path taken through the suite's 8-bit text conversion, goes wrong.
//
// API:
//   plat::testing::TempFolder dir("prefix");
//   dir.write("a/b.txt", bytes);  dir.writeLines("x.R10", {"line 1", "line 2"});  // CR LF
//   dir.read("a/b.txt");  dir.file("x");  dir.folder() (with "/");  dir.exists("x");
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace plat::testing {

// Letters beyond ASCII as a folder's name holds them (UTF-8): "é" is a Latin-1 letter, "’"
// is beyond Latin-1.
inline constexpr char kLettersBeyondAscii[] = "Données d’été";

class TempDir {
 public:
  // The folder's name starts with the prefix (to tell whose a left-over folder is).
  explicit TempDir(const std::string& prefix = "suite") {
    std::error_code ec;
    cwd_ = std::filesystem::current_path(ec);
    std::string templ =
        (std::filesystem::temp_directory_path() / (prefix + " v1.2 " + kLettersBeyondAscii + " j.s_XXXXXX")).string();
    char* made = ::mkdtemp(templ.data());
    if (!made) throw std::runtime_error("cannot make a temporary folder " + templ);
    // As the path resolver spells it ("/tmp//x/" and "/tmp/./x" are "/tmp/x").
    path_ = std::filesystem::path(made).lexically_normal().string();
  }
  ~TempDir() {
    std::error_code ec;
    if (!cwd_.empty()) std::filesystem::current_path(cwd_, ec);
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // The folder with its trailing separator.
  std::string folder() const { return path_ + "/"; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }
  std::string file(const std::string& rel) const { return *this / rel; }

  // Writes a file (folders created as needed) and returns its path.
  std::string write(const std::string& rel, const std::string& bytes) const {
    std::filesystem::path p = *this / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  // Writes the lines, each ended by CR LF.
  std::string writeLines(const std::string& rel, const std::vector<std::string>& lines) const {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return write(rel, text);
  }
  bool exists(const std::string& rel) const { return std::filesystem::exists(*this / rel); }
  void remove(const std::string& rel) const {
    std::error_code ec;
    std::filesystem::remove(*this / rel, ec);
  }
  // The whole content of a file by its path ("" when it cannot be read).
  static std::string readPath(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static std::string read(const std::string& path) { return readPath(path); }

 private:
  std::string path_;
  std::filesystem::path cwd_;
};

// A temporary folder whose files are read by their names in it.
class TempFolder : public TempDir {
 public:
  using TempDir::TempDir;
  std::string read(const std::string& rel) const { return readPath(*this / rel); }
};

}  // namespace plat::testing
