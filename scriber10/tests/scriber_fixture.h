#pragma once
// A documenter run on files of a temporary folder, driven with a scripted Ui.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"
#include "scriber10/core/documentation.h"
#include "scriber10/core/state.h"

namespace scriber10::testing {

// Lines joined with CR LF, each ended by one.
inline std::string crlf(std::initializer_list<std::string> lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

class RecordingProgress : public ProgressSink {
 public:
  void setVisible(bool v) override { visible = v; }
  void setText(const std::string& t) override { texts.push_back(t); }
  void yield() override {
    ++yields;
    if (onYield) onYield();
  }
  bool stopRequested() override { return stop; }
  // A clock that advances by step at every reading (0: the real clock).
  double now() override { return step > 0 ? (t += step) : ProgressSink::now(); }
  double step = 0, t = 0;
  std::function<void()> onYield;
  bool visible = false;
  std::vector<std::string> texts;
  int yields = 0;
  bool stop = false;
};

class ScriberRun : public ::testing::Test {
 protected:
  ScriberRun() {
    s.DefaultPath = dir.path() + "/";
    s.ReportFileName = dir / "report.txt";
    s.ReportDestination = kToDiskFile;
  }
  // The path a listed name is opened by.
  std::string path(const std::string& name) const { return dir / name; }
  // Documents one file in the mode given.
  DocumentationResult single(const std::string& name, const std::string& contents, RunMode mode) {
    dir.write(name, contents);
    s.designateSingle(name);
    return DocumentDistributionFiles(s, mode, ui, progress);
  }
  std::string report() const {
    std::ifstream in(s.ReportFileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  plat::testing::TempDir dir{"scriber10"};
  ScriberState s;
  plat::ScriptedUi ui;
  RecordingProgress progress;
};

}  // namespace scriber10::testing
