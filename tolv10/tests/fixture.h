#pragma once
// Fixtures of the tolv10 tests: a generated suite folder (the sample data generator with
// the aggregate program's files) in a temporary folder, and small helpers.
#include <string>

#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"
#include "tools/sampledata/sampledata.h"

namespace tolv10::testing {

// A suite folder of its own (the test may change it), generated with a small survey.
class GeneratedSuite : public plat::testing::TempFolder {
 public:
  explicit GeneratedSuite(int participants = 60, int intakeSets = 3);
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  const sampledata::Summary& summary() const { return summary_; }

 private:
  bool ok_ = false;
  std::string error_;
  sampledata::Summary summary_;
};

// text with the first occurrence of from replaced by to (a test failure when from is not there).
std::string replaced(std::string text, const std::string& from, const std::string& to);

// A file a run wrote as golden files hold it: the suite's folder written as "<suite>/",
// the input files' own dates (the residue file's stamp, the AGM file's time; not the
// clock's) as "<date>".
std::string Portable(std::string text, const std::string& folder);

// The texts of the message boxes shown, in order.
std::vector<std::string> messageTexts(const plat::ScriptedUi& ui);

}  // namespace tolv10::testing
