#pragma once
// Fixtures of the acute window's tests: temporary suite folders (generated sample data
// or hand-made), a start-up state read from them, residue files written as text.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "peakrun40/core/acute_setup_state.h"
#include "peakrun40/core/acute_startup.h"
#include "platform/core/scripted_ui.h"
#include "tools/sampledata/sampledata.h"

namespace acutewin {

class Folder {
 public:
  Folder() {
    std::string t = (std::filesystem::temp_directory_path() / "acute_window_XXXXXX").string();
    path_ = ::mkdtemp(t.data()) ? t : std::string();
  }
  ~Folder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }
  std::string write(const std::string& rel, const std::string& bytes) const {
    std::filesystem::path p = *this / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  std::string read(const std::string& rel) const { return readPath(*this / rel); }
  bool exists(const std::string& rel) const { return std::filesystem::exists(*this / rel); }
  void remove(const std::string& rel) const {
    std::error_code ec;
    std::filesystem::remove(*this / rel, ec);
  }
  static std::string readPath(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::string path_;
};

// A suite folder with generated sample data (small survey, fixed seed).
struct SuiteFolder {
  Folder dir;
  sampledata::Summary summary;
  explicit SuiteFolder(int databaseType = 2) {
    sampledata::Options o;
    o.databaseType = databaseType;
    o.participants = 40;
    std::string error;
    ok = sampledata::generate(o, dir.path(), &error, &summary);
  }
  bool ok = false;
  std::string residues() const { return summary.residueFolder; }
};

// A state after a clean start-up in the folder.
inline bool StartState(peakrun40::AcuteSetupState& s, const std::string& folder, plat::ScriptedUi& ui) {
  s.ProgramFolder = folder;
  return peakrun40::LoadAcuteStartUpState(s, ui) && peakrun40::ReadDietarySetupValues(s);
}

// Joins lines with CR LF, each line ended.
inline std::string crlf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

}  // namespace acutewin
