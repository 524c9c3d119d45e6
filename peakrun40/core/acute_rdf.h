#pragma once
// Reading the residue distribution files (RDF) of a run: every RDF file that the
// distribution list of s.Res names is checked and its values are stored, one 4-byte
// single per record, in the value file (rdfacute.tmp, or a batch entry's own), with the
// per-entry statistics the pass file carries; for a cumulative run the chemical index
// and the row sums of the files are checked too.
#include <string>

#include "peakrun40/core/acute_run_state.h"
#include "platform/core/ui.h"

namespace peakrun40 {

// The progress window as the reading drives it.  The default does nothing.
class AcuteRdfProgress {
 public:
  virtual ~AcuteRdfProgress() = default;
  // Disables the main window and shows the progress window with this caption.
  virtual void show(const std::string& caption) {}
  virtual void setText(const std::string& text) {}
  virtual void yield() {}
  // The program-wide cancel flag (set by the progress window's Cancel Run).
  virtual bool cancelRequested() { return false; }
  virtual void clearCancel() {}
  // Enables and shows the main window and unloads the progress window.
  virtual void end() {}
};

// SetUpRdfs: 0 success, 1 refused (message shown), 2 cancelled by the user.  The value
// file is batchValueFile when it is not empty, else rdfacute.tmp, in the program folder.
// The caller runs File > Close after status 1 (it does nothing during a launch).
int SetUpRdfs(AcuteRunState& s, const std::string& batchValueFile, plat::Ui& ui, AcuteRdfProgress& progress);

}  // namespace peakrun40
