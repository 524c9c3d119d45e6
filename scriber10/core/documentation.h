#pragma once
// DocumentDistributionFiles: the one routine of the documenter that reads distribution
// files.  Each listed file is checked and counted (first pass), then read (second pass)
// and, when cumulative, its rows are checked (third pass).  Report mode documents every
// listed file and delivers the report; table mode hands back the counts and the values
// of the first file for the distribution table and writes no report.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ui.h"
#include "scriber10/core/state.h"

namespace scriber10 {

enum class RunMode { Report, Table };

// Largest frequency table mode expands, and most values it holds in memory.
inline constexpr int64_t kTableMaxFrequency = 32767;
inline constexpr int64_t kTableMaxValues = 50000000;

// The progress label of the window (a recorder in tests).
class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void setVisible(bool visible) = 0;
  virtual void setText(const std::string& text) = 0;
  // Lets the window's events run (after each progress rewrite).
  virtual void yield() {}
  // True once the program is to end: the run stops at its next progress point.
  virtual bool stopRequested() { return false; }
  // The clock of the once-a-second rewrites, in seconds: a monotonic clock (the time of
  // day would stop the rewrites at midnight).
  virtual double now();
};

// What a run hands back; the per-file arrays run 0..DocFileCount (entry i belongs to
// list entry i).
struct DocumentationResult {
  int status = 0;  // DocumentationStatus: 0 done, 1 stopped, 2 listed files missing
  std::vector<int32_t> DeclaredZeroCounts, NonZeroCounts, LodCounts;
  std::vector<float> LodValues;
  std::vector<int32_t> PairCounts;
  std::vector<int32_t> ChemicalCounts;
  std::vector<int64_t> HeaderLineCounts;
  // Table mode: every value of the first file in file order (pairs expanded, cumulative
  // rows by their totals).
  std::vector<float> TableValues;
  int64_t TableValueCount = 0;
};

// The name of list entry as opened: DefaultPath in front of a name without a folder.
std::string documentedName(const ScriberState& s, const std::string& entry);

// The run over s.DocFileList.  Takes FileTypeCode and DistributionKind when it starts;
// BusyFlag is 1 while it runs.
DocumentationResult DocumentDistributionFiles(ScriberState& s, RunMode mode, plat::Ui& ui, ProgressSink& progress);

}  // namespace scriber10
