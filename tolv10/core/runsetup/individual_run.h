#pragma once
// The single-individual run: the exposure of one survey participant in one Monte Carlo
// iteration, with every input of the current analysis, and the day-by-day report of that
// person (IndRec.tmp) shown, printed and saved as a *.CLC file.
//
// GetIndividualCalculations is the "Get Calculations" button of frmIndividualRecs: the
// outputs, the report file name, the person and household ids (each looked up in the
// shipped look-up files), the iteration, then the check, the run and the report.  The form
// hands in what its boxes hold and an IndividualRunServices it implements.
#include <string>

#include "platform/core/ui.h"
#include "tolv10/core/program_state.h"

namespace tolv10 {

inline constexpr const char* kIndividualComputationTitle = "Individual Exposure Computation";
inline constexpr const char* kIndividualReportFile = "IndRec.tmp";
inline constexpr const char* kIndividualViewerCaption = "Last Individual Exposure Computation Report generated";
inline constexpr int kMaxIndividualIteration = 5000;

// The Individual Exposure Calcs button: false (after its message) when the analysis form
// names neither a dietary residue file nor an AGM file.
bool IndividualRunAllowed(const std::string& txtResFile, const std::string& txtAGM, plat::Ui& ui);

// The report file name with the extension CLC: "report.txt" -> "report.CLC", "report" ->
// "report.CLC", "report.clc" stays, "data.old\out" -> "data.old\out.CLC" (a point in a
// folder name is no extension).
std::string IndividualReportName(const std::string& typed);

// The id bounds as the form's labels show them: " 31127 to  51623".
std::string IdRangeLabel(long long first, long long last);

// What frmIndividualRecs holds.
struct IndividualRecsWindow {
  std::string txtPID, txtHHID, txtIteration, txtFileName;
  int chkScreen = 1, chkPrinter = 0, chkSaveFile = 0;
  // The output flags that the check boxes' clicks set.
  int ShowOnScreen = 1, SendToPrinter = 0, SaveToDisk = 0;
};

// What the calculation asks of the form and of the procedures behind it.
class IndividualRunServices {
 public:
  virtual ~IndividualRunServices() = default;
  // Control names: "txtPID", "txtHHID", "txtIteration", "txtFileName".
  virtual void focus(const std::string& control) = 0;
  virtual void setText(const std::string& control, const std::string& text) = 0;
  // The run check over the analysis form, with the run settings' period values.
  virtual void CheckRunParameters(long participantId, int targetIteration, int& status) = 0;
  virtual void RunAggregateAnalysis(long long& participantId, int& targetIteration, int& populationSizeOnly,
                                    int& status) = 0;
  virtual void closeAllFiles() = 0;
  virtual void WriteIndividualExposureReport(int& status) = 0;
};

// The Get Calculations button.  The boxes the procedure rewrites change both in w and
// through the services.
void GetIndividualCalculations(TolvState& s, IndividualRecsWindow& w, IndividualRunServices& svc, plat::Ui& ui);

}  // namespace tolv10
