#pragma once
// The analysis form's action buttons: Start Analysis, the population-size count, the check
// list, the saving and the recall of run parameters.  Each calls the run check, the run and
// the run-parameter procedures in its order and acts on their statuses; the form supplies
// them (AnalysisButtonServices), so the decisions run without a window.
//
// The run's status: 0 the run finished and has shown or saved its report itself; 3 it
// stopped with nothing more to say; any other value "Exposure analysis was not completed.".
// After a failed check or an unfinished run the progress form goes and the analysis form is
// enabled and shown again.
#include <string>

#include "platform/core/ui.h"
#include "tolv10/core/program_state.h"
#include "tolv10/core/runsetup/run_check.h"
#include "tolv10/core/runsetup/show_last.h"

namespace tolv10 {

inline constexpr const char* kRunNotCompleted = "Exposure analysis was not completed.";
inline constexpr const char* kCheckListCaption = "Analysis check list";

// What the buttons ask of the analysis form and of the procedures behind it.
class AnalysisButtonServices : public PrinterLabel {
 public:
  // A check box of the form by its name (value 1 checked), and setting it from code.
  virtual int box(const std::string& control) = 0;
  virtual void setBox(const std::string& control, int value) = 0;
  // The run check over the form with the period values of the run settings.
  virtual void CheckRunParameters(long participantId, int targetIteration, CheckMode mode, int populationSizeOnly,
                                  int& status) = 0;
  virtual void RunAggregateAnalysis(long long& participantId, int& targetIteration, int& populationSizeOnly,
                                    int& status) = 0;
  // The files a stopped run may have left open.
  virtual void closeAllFiles() = 0;
  virtual void unloadProgress() = 0;
  // The analysis form enabled again and shown.
  virtual void showAnalysisForm() = 0;
  virtual void WriteRunParameterReport(int& status) = 0;
  virtual void SaveRunParameterFile(int& status) = 0;
  virtual void RecallRunParameterFile(int& status) = 0;
};

// cmdRun: the type-10 include rule, the check, the run and its status.  The program
// folder's run lock is held from before the check to the run's end; while another run of
// the suite holds the folder, nothing runs (its message, the analysis form shown again).
void StartAnalysis(TolvState& s, AnalysisButtonServices& svc, plat::Ui& ui);
// cmdPopSize: the check and the run, counting the population only (under the run lock).
void ComputePopulationSize(TolvState& s, AnalysisButtonServices& svc, plat::Ui& ui);
// cmdCheck: the check list TolvRunP.fil printed or shown.
void PrintCheckList(const TolvState& s, AnalysisButtonServices& svc, plat::Ui& ui);
// cmdSaveRun and cmdRecallRun.
void SaveRunParameters(AnalysisButtonServices& svc, plat::Ui& ui);
void RecallRunParameters(AnalysisButtonServices& svc, plat::Ui& ui);

}  // namespace tolv10
