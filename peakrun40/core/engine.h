#pragma once
// The acute exposure engine: one entry, ComputeAcuteExposure, run on the window's thread
// or headless.  It reads drevpass.tmp from the state's current folder, runs every residue
// file of the run through its analysis passes and hands the results to the report and
// critical-exposure (CEC) steps through the seams below.
#include <cstdint>
#include <string>

#include "peakrun40/core/acute_run_state.h"
#include "platform/core/ui.h"

namespace plat {
class ItemReader;
}

namespace peakrun40 {

struct AcuteEngineRun;

// Status of a step behind a seam: go on, take the failure exit (failed = 1; the step has
// shown its message), or stop on the user's word (no report, failed stays 0).
enum class StepStatus { Ok, Failed, Stopped };

// The progress window (frmProgress) and the main window (frmAcute) as the engine drives
// them.  The default does nothing (headless runs).
class AcuteProgressView {
 public:
  virtual ~AcuteProgressView() = default;
  virtual void showProgress(const std::string& caption) {}
  // Replaces the whole label text (lines separated by CR LF).
  virtual void setProgressText(const std::string& text) {}
  virtual void unloadProgress() {}
  virtual void setMainWindowEnabled(bool enabled) {}
  virtual void showMainWindow() {}
};

// The report writers (acute/DWLOC report, percentile tables, plot file).  The engine
// calls them with its working state after the computing pass of each residue file.
class AcuteReportSteps {
 public:
  virtual ~AcuteReportSteps() = default;
  // mode 0: the report (acute.tmp or dwloc.tmp, built from the work file acute2.tmp);
  // mode 1: CEC exposure windows from the sizing pass's bins; mode 2: final CEC bounds.
  virtual StepStatus WritePopulationReports(AcuteEngineRun& run, int mode) = 0;
  // plot.tmp or DWPlot.tmp, and its copy under the run's plot name.  Sets
  // run.PlotFileSaved when the copy was made.
  virtual StepStatus WriteAcutePlotFile(AcuteEngineRun& run) = 0;
};

// The critical exposure contributor steps.  Called only when the run's CecOn is set.
class AcuteCecSteps {
 public:
  virtual ~AcuteCecSteps() = default;
  // After the CEC sizing pass: record estimate, exposure windows (report mode 1) and
  // the iteration limit, with their messages.  Stopped ends the run without a report.
  virtual StepStatus AfterSizingPass(AcuteEngineRun& run) = 0;
  // Start of the computing pass: opens cec1.tmp and writes its header.
  virtual void WriteCecFileHeader(AcuteEngineRun& run) = 0;
  // Person-day start (CEC record flag on) and end (after its last iteration).
  virtual void BeginPersonDay(AcuteEngineRun& run) = 0;
  virtual void FlushCecRecords(AcuteEngineRun& run) = 0;
  // Once per iteration with the person-day's exposure (every pass while CecOn is set).
  virtual StepStatus BufferCecRecord(AcuteEngineRun& run, int iteration, float exposure) = 0;
  // After the computing pass: the record total line; closes cec1.tmp.
  virtual void EndComputingPass(AcuteEngineRun& run) = 0;
  // After the acute report of a single run: CEC steps 1 to 4.
  virtual StepStatus GenerateCecReport(AcuteEngineRun& run) = 0;
  // "Redo Last CEC": the short pass file is open after its first item.
  virtual void RedoLastCec(AcuteEngineRun& run, plat::ItemReader& passFile) = 0;
};

struct AcuteEngineServices {
  AcuteProgressView* view = nullptr;   // none: headless
  AcuteReportSteps* reports = nullptr; // none: the report writers (report_writers.h)
  AcuteCecSteps* cec = nullptr;        // none: the program's CEC steps (cec_steps.h)
  // Threads of the computing passes; the reports are the same for any number.  0: the
  // machine's cores, or PEAKRUN40_THREADS when that is set to a number above 0.
  int threads = 0;
};

// redo 0: full run; otherwise regenerate the last CEC report.  failed is set to 1 when
// the run was cancelled or a step failed (its message has been shown), and left at 0
// after a completed run or a stop on the user's word.
void ComputeAcuteExposure(AcuteRunState& state, plat::Ui& ui, int16_t redo, int16_t& failed,
                          const AcuteEngineServices& services = {});

// The engine as the main window runs it: ComputeAcuteExposure (DefaultAcuteEngine); a
// window test hands the window a stand-in.
class AcuteEngine {
 public:
  virtual ~AcuteEngine() = default;
  virtual void Compute(AcuteRunState& state, plat::Ui& ui, int16_t redo, int16_t& failed,
                       const AcuteEngineServices& services) = 0;
};
AcuteEngine& DefaultAcuteEngine();

}  // namespace peakrun40
