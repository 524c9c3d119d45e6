#pragma once
// The run check (CheckRunParameters) behind the analysis form's Start Analysis,
// population-size, check-list and save buttons and the single-individual calculation.
//
// The window hands in what its controls hold (RunCheckWindow) and a RunCheckServices it
// implements; the check copies the settings into the program state, refuses the first
// faulty one with its message, its title, its icon and the control to focus, and changes
// the controls it rewrites both in the snapshot and through the services.  So the whole
// check runs without a widget.
//
// The check is a chain of step functions named by what they check, each returning whether
// the check goes on: the run settings (run_check.cpp, in the order of the analysis form),
// the population choice, then the run set-up (run_setup.cpp).
#include <array>
#include <string>

#include "platform/core/ui.h"
#include "tolv10/core/program_state.h"
#include "tolv10/core/readers/distribution_files.h"

namespace tolv10 {

enum class CheckMode { Run = 0, Check = 1, Save = 2 };

// The controls of frmDoRu (and its CEC dialog) that the check reads.  Text and combo
// boxes by their text, check boxes by their value (1 checked), option buttons by whether
// they are chosen.
struct RunCheckWindow {
  // frmDoRu text and combo boxes.
  std::string txtAnalysis, txtSeed = "1", txtDataDump, txtResFile, txtDMF, txtPotency = "1", txtAGM;
  std::string cmbSPD = "Screen", txtSPD, txtWeek1, txtWeek2, txtSlide, txtApplicatorAge, txtPlotFN;
  std::string cmbMOE = "NOEL", txtComment, txtMOEOral, txtMOEDerm, txtMOEInhal, txtNSIMS = "1";
  std::string cmbMaxExpDermal = "100", cmbMaxExpOral = "100", cmbMaxExpInhal = "100";
  std::string txtOtherYear1, txtOtherYear2, txtMaxFileName;
  // Check boxes.
  int chkDataDump = 0, chkAdvancedWater = 0, chkDietary = 0, chkDMF = 0, chkNonDietary = 0, chkSavePlot = 0;
  int chkDrinkingWaterShared = 0;
  int chkIncludeOral = 0, chkIncludeInhal = 0, chkIncludeDermal = 0, chkUseSecond = 0;
  int chkbw = 1, chkStatWts = 1, chkSelfCal = 0, chkCEC = 0, chkMaxFile = 0;
  int chkSeasonAll = 1, chkSpring = 0, chkSummer = 0, chkFall = 0, chkWinter = 0;
  int chkRaceAll = 1, chkRaceHisp = 0, chkRaceWhite = 0, chkRaceBlack = 0, chkRaceOther = 0;
  std::array<int, 10> chkRegion{1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Option buttons.
  bool optRNGMS = false, optRNGMT = true, optRNGMT2 = false;
  bool optMF = true, optMale = false, optFemale = false;
  bool optInfants = true, optChildren1_2 = false, optChildren3_6 = false, optchildren7_12 = false, optTeens = false;
  bool optAdults20_49 = false, optAdults50 = false, optFemale13_49 = false, optOther = false;
  bool optAllInfants = true, optNursing = false, optNonNursing = false;
  bool optAllFemales = true, optNotPregLac = false, optPregnant = false, optLactating = false;
  // frmCEC.
  std::string txtCECFlName, txtLowPctl, txtHighPctl;
  bool optPctlBounds = true, optExpBounds = false;
};

// What the check asks of the windows around it.  Control names are the forms' own
// ("txtSPD", "chkRegion(0)", "frmCEC.txtLowPctl").
class RunCheckServices {
 public:
  virtual ~RunCheckServices() = default;
  // The focus moves to the named control.
  virtual void focus(const std::string& control) = 0;
  // A text box is rewritten (or emptied) by the check.
  virtual void setText(const std::string& control, const std::string& text) = 0;
  // A check box is set by the check (the include-in-total boxes).
  virtual void setCheck(const std::string& control, int value) = 0;
  // frmIndividualRecs is hidden.
  virtual void hideIndividualRecs() = 0;
  // The progress form is unloaded when it is loaded; the analysis form enabled or not,
  // and shown.
  virtual void unloadProgress() = 0;
  virtual void enableAnalysisForm(bool enabled) = 0;
  virtual void showAnalysisForm() = 0;
  // The CEC dialog is shown again (a refused critical-exposure setting).
  virtual void showCecDialog() {}
  // The progress form is shown modeless over the analysis form with this step text.
  virtual void showProgress(const std::string& text) {}
  // The progress form as the distribution loading sees it (text, yield, cancel).
  virtual DistributionProgress& progress() { return noProgress_; }

 private:
  DistributionProgress noProgress_;
};

// The check without windows around it (a headless run, a test that needs nothing of them).
struct WindowlessServices : RunCheckServices {
  void focus(const std::string&) override {}
  void setText(const std::string&, const std::string&) override {}
  void setCheck(const std::string&, int) override {}
  void hideIndividualRecs() override {}
  void unloadProgress() override {}
  void enableAnalysisForm(bool) override {}
  void showAnalysisForm() override {}
};

// The check, and in Run mode the loading of the run's inputs into s.inputs and the pass
// file doru2.tmp in the program folder (the short one in population-size mode).
// firstPeriod, lastPeriod and combinedWeeks are the state's own run fields in
// every caller; ErrorOut comes in 0 and goes out 1 on a refusal, else unchanged.
void CheckRunParameters(TolvState& s, RunCheckWindow& w, RunCheckServices& svc, plat::Ui& ui,
                        long participantId, int targetIteration, int& firstPeriod, int& lastPeriod,
                        int& combinedWeeks, CheckMode mode, int populationSizeOnly, int& ErrorOut);

inline constexpr const char* kRunCheckTitle = "Checking status of run parameters";

// Comment lines as the check keeps them: double quotes turned into apostrophes, cut at
// each carriage return (its line feed skipped) or bare line feed, at most ten lines.
void SplitCommentLines(const std::string& text, RunSettings& run);

}  // namespace tolv10
