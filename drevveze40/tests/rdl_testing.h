#pragma once
// Small helpers of the distribution list tests.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "drevveze40/core/model.h"

namespace rdltest {

// A temporary folder, removed at the end of the test.
class Folder {
 public:
  Folder() {
    static int n = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("rdl_test_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
    std::filesystem::create_directories(path_);
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  // The folder with its trailing separator, as ResidueFileFolder holds it.
  std::string folder() const { return path_.string() + "/"; }
  std::string file(const std::string& name) const { return folder() + name; }
  // Writes the lines with CR LF ends.
  void write(const std::string& name, const std::vector<std::string>& lines) const {
    std::ofstream o(path_ / name, std::ios::binary);
    for (const auto& l : lines) o << l << "\r\n";
  }
  std::string read(const std::string& name) const {
    std::ifstream i(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(i), {});
  }

 private:
  std::filesystem::path path_;
};

// The model's list, for comparing it as a whole.
inline auto listOf(const drev::ResidueFileModel& m) {
  return std::make_tuple(m.RdlType, m.RdlParam, m.RdlRdfFile, m.RdlComment);
}

// A model with commodities 1..3 (commodity 2 has food forms 1..2, commodity 3 food forms
// 3..4) and tables sized for them.
inline drev::ResidueFileModel smallModel() {
  drev::ResidueFileModel m;
  m.MaxCommodityIndex = 3;
  m.CommodityCount = 3;
  m.FoodFormCount = 4;
  m.sizeTables();
  m.ComFFFirst[2] = 1;
  m.ComFFCount[2] = 2;
  m.ComFFFirst[3] = 3;
  m.ComFFCount[3] = 2;
  return m;
}

}  // namespace rdltest
