#pragma once
// The launch of an acute run (LaunchAnalysis) and Redo Last CEC: every check of the main
// window's settings in its order, the options the engine takes from the program state,
// the pass file, the call of the engine.  The window hands in what its controls hold (LaunchWindow) and acts on
// the outcome (the control to focus); the reading of RDF files and the engine come
// through LaunchServices, so that the checks run without a window.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "peakrun40/core/acute_pass_file.h"
#include "peakrun40/core/acute_run_state.h"
#include "platform/core/ui.h"

namespace peakrun40 {

// The controls of frmAcute that a launch reads.
struct LaunchWindow {
  bool chkBW = true, chkSecondAdj = false, chkMonteCarlo = false, chkPAD = false;
  bool chkSavePlot = false, chkSaveRpt = false, chkDWLOC = false, chkSaveCEC = false;
  bool chkHoldRes = false, chkReversal = false, chkCumulative = false, chkExcel = false, chkSurpress = false;
  bool optLineItem = false, optPercentile = false, optExpAmt = false;
  bool optMT = false, chkQA = false;  // the Mersenne Twister generator; "QA DWLOC"
  std::string txtPlotfile, txtRptFile, txtDWLOC, txtCECFlName, txtNRecords, txtMinPerc;
  std::string txtLowExpAmt, txtHighExpAmt, cmbLowPctl, cmbHighPctl;
  std::string txtIterations, txtSeed, txtMOE, txtMOE2, txtHalfLife, txtComment;
  std::vector<bool> chkStandard;  // 0 .. StandardPopulationCount - 1
  std::array<std::string, kCustomPopulations> txtCustomName;
};

// What the launch asks of the program around it.
class LaunchServices {
 public:
  virtual ~LaunchServices() = default;
  // SetUpRdfs for the distribution list in s.Res.List (value file: "" = rdfacute.tmp, or
  // a batch entry's own); 0 success, 1 error (message shown), 2 cancelled.
  virtual int SetUpRdfs(AcuteRunState& s, const std::string& batchValueFile) = 0;
  // ComputeAcuteExposure(redo, failed) on the pass file just written.
  virtual void RunEngine(AcuteRunState& s, int16_t redo, int16_t& failed) = 0;
  // The DWLOC question's OK unchecks "Save CEC File" (with its handling).
  virtual void UncheckSaveCec() {}
  // The launch of a single residue file moves the focus to its run button (cmdDWLOC in
  // DWLOC mode, cmdPrintAnalysis else): the box left runs its leave check, which may mend
  // its text.  w receives the controls as the check left them; the result is the name of the
  // box whose check refused and kept the focus ("" when none refused).
  virtual std::string FocusRunButton(const AcuteRunState& s, LaunchWindow& w) { return {}; }
  // Redo Last CEC: the main window disabled and the progress window shown (no Cancel
  // Run button) around the engine's redo.
  virtual void BeginRedo(const std::string& caption) {}
  virtual void EndRedo() {}
};

// Where the window puts the focus after the launch (a control name, "" for none), and
// whether the cursor goes to the start of that box.
struct LaunchOutcome {
  bool engineRan = false;
  int16_t failed = 0;
  std::string focus;
  bool cursorAtStart = false;
};

LaunchOutcome LaunchAnalysis(AcuteRunState& s, LaunchWindow& w, plat::Ui& ui, LaunchServices& svc);
LaunchOutcome RedoLastCec(AcuteRunState& s, const LaunchWindow& w, plat::Ui& ui, LaunchServices& svc);
// After a full run: Redo Last CEC is available exactly when the run left CEC work files
// for it; the Monte Carlo flag of the run.  True when "Red&o Last CEC " is to be shown.
bool TakeEngineResults(AcuteRunState& s);

// The output path rule: the trimmed name, with WorkingFolder in front when it names no
// folder ("\", "/" or ":").
std::string OutputPath(const AcuteRunState& s, const std::string& name);
// A percentile combo's value: the trimmed text up to its first "%", as a single.
float PercentileValue(const std::string& text);

// The pass file of a single residue file or a batch as the launch writes it, from the
// state and the window (after the checks; the batch entries' RDF statistics are those
// SetUpRdfs left in the state, entry by entry, so the launch builds them itself).
AcutePassFile BuildPassFile(const AcuteRunState& s, const LaunchWindow& w);
// The distribution lines of a list and the RDF statistics that go with it.
std::vector<PassDistributionLine> PassDistributionLines(const DistributionList& list, const RdfStatistics& rdf);

}  // namespace peakrun40
