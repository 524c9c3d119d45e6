// frmDoRu: the action buttons.  Their decisions live in core (run_buttons.h, show_last.h,
// individual_run.h); here the form lends them its controls, the output chooser, the report
// viewer, the progress form and the calendar.
#include "common/forms/frmProgress.h"
#include "common/forms/frmSPD.h"
#include "platform/qt/qt_text.h"
#include "tolv10/core/runsetup/individual_run.h"
#include "tolv10/core/runsetup/run_buttons.h"
#include "tolv10/core/runsetup/show_last.h"
#include "tolv10/core/startup/startup.h"
#include "tolv10/forms/frmDoRu.h"
#include "tolv10/forms/frmIndividualRecs.h"
#include "tolv10/forms/tolv_app.h"

namespace tolv10 {

namespace {

using plat::qt::toQ;

// The printer label of the form.
void showPrinterLabel(frmDoRu& form, bool visible) { form.lblprintermsg->setVisible(visible); }

// The object through which core's button functions reach the form and the application. It holds
// two references and nothing else, and each click handler builds its own on the stack, so no state
// passes from one click to the next and core must not keep it after the call returns.
class DoRuButtons : public AnalysisButtonServices {
 public:
  DoRuButtons(frmDoRu& form, TolvApp& app) : form_(form), app_(app) {}
  // A box is found by its Qt object name, at any depth below the form. A name that matches no
  // CheckBox reads as 0, so a misspelt name looks the same as a box whose value is 0.
  int box(const std::string& control) override {
    auto* b = form_.findChild<plat::qt::CheckBox*>(toQ(control));
    return b ? b->value() : 0;
  }
  // A name that matches no CheckBox is passed over without a message, in step with box().
  void setBox(const std::string& control, int value) override {
    if (auto* b = form_.findChild<plat::qt::CheckBox*>(toQ(control))) b->setValue(value);
  }
  void CheckRunParameters(long participantId, int targetIteration, CheckMode mode, int populationSizeOnly,
                          int& status) override {
    form_.CheckRunParameters(participantId, targetIteration, mode, populationSizeOnly, status);
  }
  void RunAggregateAnalysis(long long& participantId, int& targetIteration, int& populationSizeOnly,
                            int& status) override {
    app_.runAggregateAnalysis(participantId, targetIteration, populationSizeOnly, status);
  }
  // The run closes the files it opened at its end, whatever its status.
  void closeAllFiles() override {}
  void unloadProgress() override { app_.frmProgress.unload(); }
  // Enabled before it is shown: a disabled Qt window takes no input, so showing it alone would not
  // give the user the controls back.
  void showAnalysisForm() override {
    form_.setEnabled(true);
    form_.showForm();
  }
  void WriteRunParameterReport(int& status) override { form_.WriteRunParameterReport(status); }
  void SaveRunParameterFile(int& status) override { form_.SaveRunParameterFile(status); }
  void RecallRunParameterFile(int& status) override { form_.RecallRunParameterFile(status); }
  void setPrinterMessageVisible(bool visible) override { showPrinterLabel(form_, visible); }

 private:
  frmDoRu& form_;
  TolvApp& app_;
};

class DoRuShowLast : public ShowLastServices {
 public:
  DoRuShowLast(frmDoRu& form, TolvApp& app) : form_(form), app_(app) {}
  // The chooser works on the caller's choice, and diskStep captures this function's locals by
  // reference. Both rely on showModal keeping the function from returning while the chooser is
  // open.
  void chooseOutput(common::OutputChoice& choice, const std::string& caption, const std::string& prompt,
                    const std::string& diskExtension) override {
    TolvState& s = app_.state;
    const std::string product = "Tolvane" + s.support.g_ProductSuffix;
    auto diskStep = [&](common::OutputChoice& c) {
      return ReportDiskFileStep(c, caption, prompt, s.setup.g_WorkingFolder, product, app_.ui, diskExtension);
    };
    plat::qt::FormHolder<common::frmSPD> chooser([&] { return new common::frmSPD(choice, diskStep, &form_); });
    chooser->setCaption(caption);
    chooser->setPrompt(prompt);
    // An empty extension marks a report with no disk file to write, so the chooser opens with that
    // option disabled.
    chooser->setDiskFileEnabled(!diskExtension.empty());
    plat::qt::showModal(*chooser);
  }
  // The caption goes first because frmDoRu::screendisplay takes only the path and reads the
  // caption from the form's ReportCaption. In the other order the viewer would open under the
  // previous report's title.
  void screendisplay(const std::string& path, const std::string& caption) override {
    form_.setReportCaption(caption);
    form_.screendisplay(path);
  }
  void setPrinterMessageVisible(bool visible) override { showPrinterLabel(form_, visible); }

 private:
  frmDoRu& form_;
  TolvApp& app_;
};

void showLastOf(frmDoRu& form, TolvApp& app, ShowLast button) {
  DoRuShowLast services(form, app);
  ShowLastReport(button, app.state, services, app.ui);
}

}  // namespace

void frmDoRu::connectActionButtons() {
  // The buttons must exist by now, so the constructor calls this after the builders. cmdClearForm,
  // cmdAdvancedWater, cmdShowDietaryFile and cmdCEC are not in the table: connectHandlers takes
  // them.
  const std::pair<QPushButton*, void (frmDoRu::*)()> buttons[] = {
      {cmdRun, &frmDoRu::cmdRun_Click},
      {cmdPopSize, &frmDoRu::cmdPopSize_Click},
      {cmdCheck, &frmDoRu::cmdCheck_Click},
      {cmdSaveRun, &frmDoRu::cmdSaveRun_Click},
      {cmdRecallRun, &frmDoRu::cmdRecallRun_Click},
      {cmdreport, &frmDoRu::cmdreport_Click},
      {cmdLastPlot, &frmDoRu::cmdLastPlot_Click},
      {cmdRDFsum, &frmDoRu::cmdRDFsum_Click},
      {cmdShowCEC, &frmDoRu::cmdShowCEC_Click},
      {cmdShowCECRecs, &frmDoRu::cmdShowCECRecs_Click},
      {cmdLastMax, &frmDoRu::cmdLastMax_Click},
      {cmdZenithcalc, &frmDoRu::cmdZenithcalc_Click},
      {cmdCalendar, &frmDoRu::cmdCalendar_Click},
      {cmdSingleInd, &frmDoRu::cmdSingleInd_Click},
      {cmdShowAGM, &frmDoRu::cmdShowAGM_Click},
  };
  for (const auto& [button, handler] : buttons) connect(button, &QPushButton::clicked, this, handler);
}

void frmDoRu::cmdRun_Click() {
  DoRuButtons services(*this, app_);
  StartAnalysis(app_.state, services, app_.ui);
}

void frmDoRu::cmdPopSize_Click() {
  DoRuButtons services(*this, app_);
  ComputePopulationSize(app_.state, services, app_.ui);
}

void frmDoRu::cmdCheck_Click() {
  DoRuButtons services(*this, app_);
  PrintCheckList(app_.state, services, app_.ui);
}

// Unlike the run, population and check buttons, this one hands over no TolvState: core reaches the
// parameter file through the services object, which calls the form's own SaveRunParameterFile.
void frmDoRu::cmdSaveRun_Click() {
  DoRuButtons services(*this, app_);
  SaveRunParameters(services, app_.ui);
}

void frmDoRu::cmdRecallRun_Click() {
  DoRuButtons services(*this, app_);
  RecallRunParameters(services, app_.ui);
}

void frmDoRu::cmdreport_Click() { showLastOf(*this, app_, ShowLast::Report); }
// Lists the file named in txtAGM at the moment of the click, so the box's text goes along as an
// argument instead of a ShowLast value.
void frmDoRu::cmdShowAGM_Click() {
  DoRuShowLast services(*this, app_);
  ShowAgmFileListing(plat::qt::controlText(txtAGM), app_.state, services, app_.ui);
}
void frmDoRu::cmdLastPlot_Click() { showLastOf(*this, app_, ShowLast::Plot); }
void frmDoRu::cmdRDFsum_Click() { showLastOf(*this, app_, ShowLast::RdfSummary); }
void frmDoRu::cmdShowCEC_Click() { showLastOf(*this, app_, ShowLast::CecReport); }
void frmDoRu::cmdShowCECRecs_Click() { showLastOf(*this, app_, ShowLast::CecRecords); }
void frmDoRu::cmdLastMax_Click() { showLastOf(*this, app_, ShowLast::Zenithcalc); }

void frmDoRu::cmdZenithcalc_Click() { startSuiteProgram(app_.state, app_.ui, SuiteProgram::MaximumExposure); }

void frmDoRu::cmdCalendar_Click() { calendarToggle_.click(*this); }

// Both file names are read from the boxes as they stand. When the check refuses, the click ends
// there and the individual records form is not shown.
void frmDoRu::cmdSingleInd_Click() {
  if (!IndividualRunAllowed(plat::qt::controlText(txtResFile), plat::qt::controlText(txtAGM), app_.ui)) return;
  plat::qt::showOwned(*app_.frmIndividualRecs, *this);
}

void frmDoRu::setReportCaption(const std::string& caption) { ReportCaption = caption; }

void frmDoRu::screendisplay(const std::string& FileName) { app_.ui.showTextFile(FileName, ReportCaption, false); }

}  // namespace tolv10
