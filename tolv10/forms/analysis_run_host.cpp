/*
 * Lets an aggregate analysis run drive the windows through the host interface it is handed: each
 * call is passed straight on to the progress form, the analysis form, the shared cancel flag or
 * the user interface. The host lives on the stack for one call of RunAnalysisInWindows and keeps a
 * plain reference to the application, so it owns none of the forms.
 */
#include "tolv10/forms/analysis_run_host.h"

#include "common/forms/frmProgress.h"
#include "tolv10/core/runsetup/analysis_run.h"
#include "tolv10/forms/frmDoRu.h"
#include "tolv10/forms/tolv_app.h"

namespace tolv10 {

namespace {

class AnalysisRunHost : public RunHost {
 public:
  explicit AnalysisRunHost(TolvApp& app) : app_(app) {}
  void setProgressCaption(const std::string& caption) override { app_.frmProgress->setCaption(caption); }
  void showProgress() override { plat::qt::showOwned(*app_.frmProgress, *app_.frmDoRu); }
  void setProgressText(const std::string& text) override { app_.frmProgress->setProgress(text); }
  void unloadProgress() override { app_.frmProgress.unload(); }
  void yield() override { app_.ui.yield(); }
  // Reading the flag does not reset it; it stays raised until clearCancel or other code puts it
  // back to 0.
  bool cancelRequested() override { return app_.g_CancelRun != 0; }
  void clearCancel() override { app_.g_CancelRun = 0; }
  void setPopSizeEnabled(bool enabled) override { app_.frmDoRu->cmdPopSize->setEnabled(enabled); }
  void showAnalysisForm() override {
    frmDoRu& form = *app_.frmDoRu;
    form.setEnabled(true);
    form.showForm();
  }
  void setReportCaption(const std::string& caption) override { app_.frmDoRu->setReportCaption(caption); }
  void screendisplay(const std::string& path) override { app_.frmDoRu->screendisplay(path); }

 private:
  TolvApp& app_;
};

}  // namespace

void RunAnalysisInWindows(TolvApp& app, long long& participantId, int& targetIteration, int& populationSizeOnly,
                          int& status) {
  AnalysisRunHost host(app);
  RunAnalysisWithDriverSteps(app.state, app.ui, host, participantId, targetIteration, populationSizeOnly, status);
  // A finished run has given the analysis form back; made sure of here, so that no run's
  // end can leave the form disabled behind a progress form that nothing unloads.
  if (status == 0) {
    // Reached on status 0 alone; any other status leaves both forms as the run left them.
    host.unloadProgress();
    app.frmDoRu->setEnabled(true);
  }
}

}  // namespace tolv10
