// Shared pieces of the CEC steps: work file writing and reading, number texts, the
// in-window test, progress and the copy of the finished report.
#include <algorithm>
#include <cerrno>

#include "common/core/picture.h"
#include "peakrun40/core/cec_work.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "platform/core/text.h"

namespace peakrun40::cec {

namespace {
// Text is gathered up to 1,048,576 bytes before a disk write. The buffer can go beyond that by the
// length of the last piece added.
constexpr size_t kFlushSize = 1 << 20;
}

// Drops text still in the buffer, so a writer that finished normally has to call close first.
TextOut::~TextOut() { abandon(); }

void TextOut::open(AcuteEngineRun& run, const std::string& name) {
  abandon();
  // Kept as a bare pointer for later failure messages, so the run must outlive the open file.
  run_ = &run;
  name_ = name;
  failed_ = false;
  buffer_.clear();
  const std::string path = plat::resolveForCreate(name, run.state.ProgramFolder);
  // Binary mode, so that the CR LF written by line() reaches the file unchanged on every platform.
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    // Saved at once, before another library call can overwrite errno.
    const int error = errno;
    plat::setWriteFailure(error, path);
    FailRun(run, plat::withWriteFailure("Can't create the CEC work file " + name + ". Can't continue."), "CEC report");
  }
}

void TextOut::write(std::string_view s) {
  buffer_.append(s);
  if (buffer_.size() >= kFlushSize) flush();
}

void TextOut::flush() {
  // Without an open file this does nothing, so the buffered text stays where it is.
  if (!file_ || buffer_.empty()) return;
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) failed_ = true;
  buffer_.clear();
  if (failed_) writeFailed();
}

// Does nothing when already closed. Since the last flush can fail too, success is known only after
// this returns.
void TextOut::close() {
  if (!file_) return;
  flush();
  const bool ok = std::fclose(file_) == 0;
  // Cleared before the failure exit: fclose gives up the stream even when it fails, and abandon
  // would otherwise close it a second time.
  file_ = nullptr;
  if (!ok) writeFailed();
}

void TextOut::writeFailed() {
  const int error = errno;
  plat::setWriteFailure(error, run_->workPath(name_));
  // Has to come before FailRun, which does not return.
  abandon();
  FailRun(*run_, plat::withWriteFailure("Can't write the CEC work file " + name_ + ". Can't continue."), "CEC report");
}

void TextOut::abandon() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  buffer_.clear();
}

// Tries the run's work path first, then searches the program folder for an existing file of that
// name; the run fails when neither opens.
void OpenWorkFile(AcuteEngineRun& run, plat::ItemReader& in, const std::string& name) {
  if (!in.open(run.workPath(name))) {
    auto p = plat::resolveExisting(name, run.state.ProgramFolder);
    if (!p || !in.open(*p)) FailRun(run, "Can't read the CEC work file " + name + ". Can't continue.", "CEC report");
  }
}

WorkItems::WorkItems(AcuteEngineRun& run, plat::ItemReader& in, const std::string& name)
    : EngineItems(run, in, "The CEC work file " + name + " ends early or is damaged at line", "CEC report",
                  ". Can't continue.") {}

double WorkItems::f64() {
  double v = 0;
  if (!reader().readDouble(v)) bad();
  return v;
}

std::string Str(float v) { return plat::strForm(v); }
std::string Str(double v) { return plat::strForm(v); }
std::string Str(long long v) { return plat::strForm(v); }
std::string Pr(float v) { return plat::printForm(v); }
std::string Pr(double v) { return plat::printForm(v); }
std::string Pr(long long v) { return plat::printForm(v); }

std::string NoBlanks(float v) {
  std::string s = plat::strForm(v);
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

std::string Pic(float v, std::string_view picture) { return common::FormatAligned(v, picture); }
std::string Pic(long long v, std::string_view picture) { return common::FormatAligned(v, picture); }

// Basis 0 compares with the bounds of population p, other values with the amounts from the
// settings, where p plays no part. A high setting of 0 leaves the window open at the top: with a
// low amount of 0.2 and a high amount of 0, an exposure of 7 is accepted.
bool AcceptsExposure(const AcuteEngineRun& run, int16_t basis, int p, float x) {
  const AcuteRunSettings& s = run.settings();
  if (basis == 0) {
    const auto& low = run.Report.CecLowBound;
    const auto& high = run.Report.CecHighBound;
    // A slot beyond the table reads as 0 instead of running past its end.
    const float lo = static_cast<size_t>(p) < low.size() ? low[p] : 0.0f;
    const float hi = static_cast<size_t>(p) < high.size() ? high[p] : 0.0f;
    return x >= lo && (s.CecHighTailPercent == 0 || x <= hi);
  }
  return x >= s.CecLowAmount && (s.CecHighAmount == 0 || x <= s.CecHighAmount);
}

void Progress(AcuteEngineRun& run, const std::string& text) { run.services.view->setProgressText(text); }

void YieldTestingCancel(AcuteEngineRun& run) {
  // The yield comes first, because a cancel click is handled during it and is then seen by the
  // test below.
  run.ui.yield();
  if (run.state.CancelRequested) throw EngineStop{StepStatus::Failed};
}

// For example, "  12  Infants, nursing " gives "12" and "Infants, nursing": the comma ends the
// number but not the name, and blanks at the end are dropped.
void SplitPopulationLine(const std::string& line, std::string& number, std::string& name) {
  const std::string t = plat::trimLeft(line);
  size_t i = 0;
  while (i < t.size() && t[i] != ' ' && t[i] != ',') ++i;
  number = t.substr(0, i);
  while (i < t.size() && t[i] == ' ') ++i;
  name = t.substr(i);
  while (!name.empty() && name.back() == ' ') name.pop_back();
}

bool CopyCecReport(AcuteEngineRun& run, const std::string& target) {
  return CopyRunOutput(run, kReportFile, target, "CEC report");
}

void CompleteCecReport(AcuteEngineRun& run, const CecRunFacts& facts) {
  // The sort result is the cumulative flag, so the chemical split is skipped for other runs. The
  // split follows the sort and precedes the assembly, which puts the report together from their
  // results.
  if (SortCecRecords(run) != 0) DisaggregateCecByChemical(run, facts);
  AssembleCecReport(run, facts);
}

}  // namespace peakrun40::cec
