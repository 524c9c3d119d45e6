#pragma once
// A fuzz entry point whose reader takes a file name: the input is written to a file of
// the process's own in the system temporary folder, removed when the process ends.
//
//   static plat::testing::FuzzInputFile file(".rdf");
//   if (!file.write(data, size)) return 0;
//   reader(file.path());
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace plat::testing {

class FuzzInputFile {
 public:
  explicit FuzzInputFile(const std::string& extension)
      : path_((std::filesystem::temp_directory_path() / ("fuzz_input_" + std::to_string(::getpid()) + extension))
                  .string()) {}
  ~FuzzInputFile() { std::remove(path_.c_str()); }
  FuzzInputFile(const FuzzInputFile&) = delete;
  FuzzInputFile& operator=(const FuzzInputFile&) = delete;

  const std::string& path() const { return path_; }
  // Replaces the file's contents; false when it cannot be written.
  bool write(const std::uint8_t* data, std::size_t size) const {
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
  }

 private:
  std::string path_;
};

}  // namespace plat::testing
