#pragma once
// What the CEC steps share among themselves: the work files' names, a buffered text
// writer for the large work files, item reading that turns a damaged work file into the
// failure exit, the in-window tests and the progress label.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "peakrun40/core/engine_steps.h"

namespace plat {
class ItemReader;
}

namespace peakrun40::cec {

inline constexpr const char* kCrLf = "\r\n";
inline constexpr const char* kRecordFile = "cec1.tmp";
inline constexpr const char* kPopulationFile = "cec2.tmp";
inline constexpr const char* kBinsFile = "expos.tmp";
inline constexpr const char* kSortedFile = "cec3.tmp";
inline constexpr const char* kSplitFile = "cec3b.tmp";
inline constexpr const char* kChemicalRowFile = "cumul.tmp";
inline constexpr const char* kReportFile = "cec4.tmp";
inline constexpr const char* kRunMarkFile = "cecrun.tmp";

// A text work file written through a buffer; lines end with CR LF.  A failed write or
// close ends the run through the failure exit with a message naming the file and why.
class TextOut {
 public:
  TextOut() = default;
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;
  ~TextOut();
  // Creates (or empties) the work file `name` of the run's folder.
  void open(AcuteEngineRun& run, const std::string& name);
  bool isOpen() const { return file_ != nullptr; }
  void write(std::string_view s);
  void line(std::string_view s) {
    write(s);
    write(kCrLf);
  }
  void close();
  // Closes without a check (the failure exit).
  void abandon();

 private:
  void flush();
  // A write or close failed (errno says why): ends the run with a message naming the file.
  [[noreturn]] void writeFailed();
  AcuteEngineRun* run_ = nullptr;
  std::string name_;
  std::FILE* file_ = nullptr;
  std::string buffer_;
  bool failed_ = false;
};

// Reads the work file `name` of the run's folder whole; a missing file ends the run.
void OpenWorkFile(AcuteEngineRun& run, plat::ItemReader& in, const std::string& name);

// Items of a work file: a missing or malformed item ends the run naming file and line.
class WorkItems : public EngineItems {
 public:
  WorkItems(AcuteEngineRun& run, plat::ItemReader& in, const std::string& name);
  double f64();
};

// Number texts: Str form, print form, the picture forms of the reports.
std::string Str(float v);
std::string Str(double v);
std::string Str(long long v);
inline std::string Str(int v) { return Str(static_cast<long long>(v)); }
std::string Pr(float v);
std::string Pr(double v);
std::string Pr(long long v);
inline std::string Pr(int v) { return Pr(static_cast<long long>(v)); }
// The Str form with every blank removed.
std::string NoBlanks(float v);
// Formatted with the picture and aligned on it.
std::string Pic(float v, std::string_view picture);
std::string Pic(long long v, std::string_view picture);
inline std::string Pic(int v, std::string_view picture) { return Pic(static_cast<long long>(v), picture); }

// Positions 1..n of values (entry 0 unused) from the largest value to the smallest, equal
// values in the order the report sort leaves them.
std::vector<int32_t> LargestFirst(const std::vector<float>& values);

// The in-window test of slot p for exposure x (bounds in force; both ends inclusive).
bool AcceptsExposure(const AcuteEngineRun& run, int16_t basis, int p, float x);

// Progress label text (replaces the whole caption).
void Progress(AcuteEngineRun& run, const std::string& text);
// One yield to the event loop; a set cancel flag takes the failure exit.
void YieldTestingCancel(AcuteEngineRun& run);

// A population line of the work files ("1  name", blanks before the number allowed): the
// number and the name, the name taken to the line end so that commas stay in it.
void SplitPopulationLine(const std::string& line, std::string& number, std::string& name);

// Copies a finished report under the user's name; false (after a message naming the
// temporary file that keeps the report) when the copy fails.
bool CopyCecReport(AcuteEngineRun& run, const std::string& target);

// Steps 3 to 4 of the report from cec2.tmp with the bounds in force: the sorted records
// (cec3.tmp), the chemical split of a cumulative run and the report (cec4.tmp and its
// copy).  facts: what the report takes from the run's residue file and RDF files.
void CompleteCecReport(AcuteEngineRun& run, const CecRunFacts& facts);
// The three parts of CompleteCecReport.  SortCecRecords returns the cumulative flag read
// from cec2.tmp.
int16_t SortCecRecords(AcuteEngineRun& run);
void DisaggregateCecByChemical(AcuteEngineRun& run, const CecRunFacts& facts);
void AssembleCecReport(AcuteEngineRun& run, const CecRunFacts& facts);

// Steps 1 and 2, the bins file and the final bounds of a full run, then the rest.
void GenerateCecReportSteps(AcuteEngineRun& run);
// "Redo Last CEC" with the short pass file open after its first item.
void RedoLastCecSteps(AcuteEngineRun& run, plat::ItemReader& passFile);
// Writes cecrun.tmp with a new mark and keeps it in the state with the run's facts.
void RecordCecRun(AcuteEngineRun& run, const CecRunFacts& facts);

}  // namespace peakrun40::cec
