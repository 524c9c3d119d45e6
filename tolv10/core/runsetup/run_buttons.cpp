/*
 * Carries out the form's buttons as fixed sequences of service calls, in which a status other than
 * 0 from the run check ends the work. The two buttons that start a run take the run folder lock
 * before the check and keep it until they return. The check list, save and recall buttons take no
 * lock. Starting an analysis brings the form back on every way out except a finished run.
 */
#include "tolv10/core/runsetup/run_buttons.h"

#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "tolv10/core/driver/run_driver.h"
#include "tolv10/core/runsetup/run_parameters.h"

namespace tolv10 {

using plat::Answer;
using plat::Buttons;
using plat::Icon;

namespace {

// Tested and set together by the type-10 rule in StartAnalysis.
constexpr const char* kIncludeBoxes[] = {"chkIncludeOral", "chkIncludeDermal", "chkIncludeInhal"};

void showFormAgain(AnalysisButtonServices& svc) {
  svc.unloadProgress();
  svc.showAnalysisForm();
}

}  // namespace

void StartAnalysis(TolvState& s, AnalysisButtonServices& svc, plat::Ui& ui) {
  // Before the check writes the value files and the pass file, to the run's end.
  const RunFolderLock lock(s, ui);
  if (!lock.held()) {
    showFormAgain(svc);
    return;
  }
  // Done before the check, so that the check meets the boxes as the run will use them. One box
  // that is off is enough: the user gets a single message and all three are set to 1.
  if (s.run.g_AnalysisType == 10 && svc.box("chkNonDietary") == 1) {
    bool allIncluded = true;
    for (const char* box : kIncludeBoxes) allIncluded = allIncluded && svc.box(box) == 1;
    if (!allIncluded) {
      ui.msg("'Include in total exposure calc' check boxes' will all be checked for type 10 analysis",
             "Tolvane Analysis", Buttons::OK, Icon::Information);
      for (const char* box : kIncludeBoxes) svc.setBox(box, 1);
    }
  }
  int checkStatus = 0;
  svc.CheckRunParameters(0, 0, CheckMode::Run, 0, checkStatus);
  if (checkStatus == 0) {
    long long participantId = 0;
    int iteration = 0, populationSizeOnly = 0, runStatus = 0;
    svc.RunAggregateAnalysis(participantId, iteration, populationSizeOnly, runStatus);
    if (runStatus == 0) return;
    // Status 3 skips only the message; the files are closed and the form comes back as for any
    // other unfinished run.
    if (runStatus != 3) ui.msg(kRunNotCompleted, "Tolvane", Buttons::OK, Icon::Exclamation);
    svc.closeAllFiles();
  }
  showFormAgain(svc);
}

// Passes 1 as the population-size flag to both the check and the run, which must agree on it
// because the pass file's two variants differ in layout.
void ComputePopulationSize(TolvState& s, AnalysisButtonServices& svc, plat::Ui& ui) {
  const RunFolderLock lock(s, ui);  // before the check writes the pass file
  if (!lock.held()) return;
  int status = 0;
  svc.CheckRunParameters(0, 0, CheckMode::Run, 1, status);
  if (status != 0) return;
  long long participantId = 0;
  int iteration = 0, populationSizeOnly = 1;
  svc.RunAggregateAnalysis(participantId, iteration, populationSizeOnly, status);
}

void PrintCheckList(const TolvState& s, AnalysisButtonServices& svc, plat::Ui& ui) {
  int status = 0;
  svc.CheckRunParameters(0, 0, CheckMode::Check, 0, status);
  if (status != 0) return;
  int reportStatus = 0;
  svc.WriteRunParameterReport(reportStatus);
  const std::string path = plat::withSeparator(s.g_ProgramFolder) + kRunParameterReportName;
  // A list that could not be written is none to show, though one of an earlier check
  // could not be removed.
  if (reportStatus != 0 || !plat::fileExists(path)) {
    // The write-failure wording is added only when the report gave a status; a file that is merely
    // absent gets the plain text.
    ui.msg(reportStatus != 0 ? plat::withWriteFailure("No file available to show.") : "No file available to show.",
           "Sorry");
    return;
  }
  const Answer answer = ui.msg("Send this check list to printer? If no, it will be displayed to the screen.",
                               "Generate Check List", Buttons::YesNo, Icon::Question, 2);
  if (answer == Answer::Yes) {
    PrintReportAndConfirm(path, "check list", "Check list sent to printer.", "Tolvane", s.g_ReportFont, &svc, ui);
    return;
  }
  // Looked for again because the file can disappear while the question above is open.
  if (!plat::fileExists(path)) {
    ui.msg("There is no analysis check list to display.", kCheckListCaption, Buttons::OK, Icon::Information);
    return;
  }
  ui.showTextFile(path, kCheckListCaption, false);
}

void SaveRunParameters(AnalysisButtonServices& svc, plat::Ui& ui) {
  int status = 0;
  svc.CheckRunParameters(0, 0, CheckMode::Save, 0, status);
  if (status != 0) return;
  // Reached only with a status of 0, so the variable can be used again for the result of the save.
  svc.SaveRunParameterFile(status);
  if (status != 0)
    ui.msg("The file of current settings from this screen could not be saved.", "Save Run Parameters", Buttons::OK,
           Icon::Information);
}

void RecallRunParameters(AnalysisButtonServices& svc, plat::Ui& ui) {
  // The question comes first because the recall replaces the current settings; no run check is
  // made on them beforehand.
  if (ui.msg("Are you sure you want to replace the current set of run parameters with the run parameters from a "
             "previous run?",
             "Read Run Parameter File and Set up Run Parameters", Buttons::YesNo, Icon::Question) == Answer::No)
    return;
  int status = 0;
  svc.RecallRunParameterFile(status);
}

}  // namespace tolv10
