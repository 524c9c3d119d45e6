#pragma once
// A fresh temporary folder for one test, removed with everything in it afterwards.  The
// suite's test fixtures build on it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace plat::testing {

class TempDir {
 public:
  // The folder's name starts with the prefix (to tell whose a left-over folder is).
  explicit TempDir(const std::string& prefix = "platcore") {
    std::string templ = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    char* made = ::mkdtemp(templ.data());
    path_ = made ? std::string(made) : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }
  std::string file(const std::string& rel) const { return *this / rel; }

  // Writes a file (folders created as needed) and returns its path.
  std::string write(const std::string& rel, const std::string& bytes) const {
    std::filesystem::path p = *this / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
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
};

// A temporary folder whose files are read by their names in it.
class TempFolder : public TempDir {
 public:
  using TempDir::TempDir;
  std::string read(const std::string& rel) const { return readPath(*this / rel); }
};

}  // namespace plat::testing
