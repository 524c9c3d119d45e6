#include "tolv10/forms/tolv_app.h"

#include <QCoreApplication>

#include "common/forms/frmCalendar.h"
#include "common/forms/frmProgress.h"

#include "tolv10/core/reports/individual_report.h"
#include "tolv10/core/startup/startup.h"
#include "tolv10/forms/analysis_run_host.h"
#include "tolv10/forms/frmAGM.h"
#include "tolv10/forms/frmAdvWater.h"
#include "tolv10/forms/frmCEC.h"
#include "tolv10/forms/frmDoRu.h"
#include "tolv10/forms/frmIndividualRecs.h"
#include "tolv10/forms/frmSetUp.h"
#include "tolv10/forms/frmStartUp.h"
#include "tolv10/forms/frmTier5Water.h"

namespace tolv10 {

TolvApp::TolvApp(TolvState& s, plat::Ui& u)
    : state(s),
      ui(u),
      frmStartUp([this] { return new ::tolv10::frmStartUp(*this); }),
      frmSetUp([this] { return new ::tolv10::frmSetUp(*this); }),
      frmDoRu([this] { return new ::tolv10::frmDoRu(*this); }),
      frmAGM([this] { return new ::tolv10::frmAGM(*this); }),
      frmCEC([this] { return new ::tolv10::frmCEC(*this); }),
      frmAdvWater([this] { return new ::tolv10::frmAdvWater(*this); }),
      frmTier5Water([this] { return new ::tolv10::frmTier5Water(*this); }),
      frmIndividualRecs([this] { return new ::tolv10::frmIndividualRecs(*this); }),
      frmProgress([this] {
        return new common::frmProgress(g_CancelRun, ui, common::ProgressVariant::analysis());
      }),
      endProgram([] { QCoreApplication::quit(); }) {
  runAggregateAnalysis = [this](long long& participantId, int& iteration, int& populationSizeOnly, int& status) {
    RunAnalysisInWindows(*this, participantId, iteration, populationSizeOnly, status);
  };
  writeIndividualExposureReport = [this](int& status) {
    IndividualReportInputs in = IndividualReportInputsOf(state);
    WriteIndividualExposureReport(status, state.g_ProgramFolder, in, ui);
  };
}

TolvApp::~TolvApp() = default;

bool TolvApp::StartProgram(const std::string& programFolder) {
  if (tolv10::StartProgram(state, ui, programFolder) == StartupOutcome::EndProgram) return false;
  frmStartUp.show();
  FinishStartProgram(state, ui);
  frmStartUp->mnuShelver->setEnabled(state.LibraryManagerPresent);
  return true;
}

bool TolvApp::ExitProgram() {
  if (ending_) return true;
  // The AGM editor's edits are not lost with the program: they are saved or dropped first.
  if (frmAGM.isLoaded() && !frmAGM->SaveBeforeLeaving()) {
    // The editor keeps the program: it comes forward with the keyboard, its cell editor open
    // again over a value its check refused, or its edits still to be saved.
    plat::qt::showAgain(*frmAGM);
    return false;
  }
  ending_ = true;
  // The program's files are closed by the objects that hold them; the windows go in this
  // order, the main window last.
  frmProgress.unload(plat::qt::UnloadMode::AppEnding);
  frmIndividualRecs.unload(plat::qt::UnloadMode::AppEnding);
  frmCalendar.unload(plat::qt::UnloadMode::AppEnding);
  frmDoRu.unload(plat::qt::UnloadMode::AppEnding);
  frmAGM.unload(plat::qt::UnloadMode::AppEnding);
  frmCEC.unload(plat::qt::UnloadMode::AppEnding);
  frmAdvWater.unload(plat::qt::UnloadMode::AppEnding);
  frmTier5Water.unload(plat::qt::UnloadMode::AppEnding);
  frmSetUp.unload(plat::qt::UnloadMode::AppEnding);
  frmStartUp.unload(plat::qt::UnloadMode::AppEnding);
  if (endProgram) endProgram();
  return true;
}

void TolvApp::ShowAnalysisForm() {
  if (!CheckAnalysisFiles(state, ui)) return;
  frmDoRu.show();
  frmCEC->optPctlBounds->setValue(true);
}

void TolvApp::ShowAgmEditor() { plat::qt::showOwned(*frmAGM, *frmStartUp); }

void TolvApp::LoadSetUpForm() {
  ReadSetUpItems(state.g_ProgramFolder, state.setup);
  frmSetUp->fill();
  plat::qt::showModal(*frmSetUp);
}

}  // namespace tolv10
