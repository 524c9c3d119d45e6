#pragma once
// The application object of tolv10: the program state, the Ui service and every window
// of the program, each loaded on first reference.  Windows reach one another through it.
#include <functional>

#include "platform/core/ui.h"
#include "platform/qt/form.h"
#include "tolv10/core/program_state.h"

namespace common {
class frmCalendar;
class frmProgress;
}  // namespace common

namespace tolv10 {

class frmStartUp;
class frmSetUp;
class frmDoRu;
class frmAGM;
class frmCEC;
class frmAdvWater;
class frmTier5Water;
class frmIndividualRecs;

class TolvApp {
 public:
  TolvApp(TolvState& state, plat::Ui& ui);
  ~TolvApp();
  TolvApp(const TolvApp&) = delete;
  TolvApp& operator=(const TolvApp&) = delete;

  // The program's start-up (programFolder: the current folder).  False when the program
  // is to end without a window; otherwise the main window is shown.
  bool StartProgram(const std::string& programFolder);
  // Unloads every window in the program's order and ends the program (the event loop
  // quits; endProgram is called).  Also what closing the main window does.
  // Ends the program; false when it did not (the AGM editor's unsaved edits kept).
  bool ExitProgram();
  bool ending() const { return ending_; }

  // File|Set Up: reads the set-up file again and shows the set-up form modal.
  void LoadSetUpForm();
  // Analysis: the check of the support and intake data files, then the analysis form.
  void ShowAnalysisForm();
  // The AGM file editor, modeless over the main menu.
  void ShowAgmEditor();

  TolvState& state;
  plat::Ui& ui;
  plat::qt::FormHolder<::tolv10::frmStartUp> frmStartUp;
  plat::qt::FormHolder<::tolv10::frmSetUp> frmSetUp;
  plat::qt::FormHolder<::tolv10::frmDoRu> frmDoRu;
  plat::qt::FormHolder<::tolv10::frmAGM> frmAGM;
  plat::qt::FormHolder<::tolv10::frmCEC> frmCEC;
  plat::qt::FormHolder<::tolv10::frmAdvWater> frmAdvWater;
  plat::qt::FormHolder<::tolv10::frmTier5Water> frmTier5Water;
  plat::qt::FormHolder<::tolv10::frmIndividualRecs> frmIndividualRecs;
  // The weekly calendar beside the analysis form.
  plat::qt::FormHolder<common::frmCalendar> frmCalendar;
  // The progress form of the run set-up and the run (the analysis variant); its confirmed
  // Cancel sets g_CancelRun, which the work clears before it starts and tests as it goes.
  plat::qt::FormHolder<common::frmProgress> frmProgress;
  int g_CancelRun = 0;

  // The analysis run and the individual exposure report, as the analysis form's buttons
  // and the single-individual form call them (RunAggregateAnalysis: participant id,
  // iteration, population-size flag, status; WriteIndividualExposureReport: status).  The
  // run is the driver's, in the windows; the report is written from the run's trace of
  // the participant.  Tests put their own in.
  std::function<void(long long&, int&, int&, int&)> runAggregateAnalysis;
  std::function<void(int&)> writeIndividualExposureReport;

  // What ends the program once the windows are unloaded (tests replace it).
  std::function<void()> endProgram;

 private:
  bool ending_ = false;
};

}  // namespace tolv10
