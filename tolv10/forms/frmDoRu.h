#pragma once
// frmDoRu: the analysis specification form.  Its controls are the only store of an
// analysis's settings while the user edits; the run check reads them when a button needs
// them.  Opening sets the defaults through the controls' own click handlers (a value set
// from code raises the handler as a user's click does), clearing resets them the same way.
//
// "Exit to Main Menu" hides the form and keeps every value; closing the window unloads it,
// and the next opening starts from the defaults again.
//
// Its code: frmDoRu_layout.cpp (the frames and controls built, the handlers connected),
// frmDoRu.cpp (what the controls do), frmDoRu_buttons.cpp and frmDoRu_recall.cpp.
#include <QAction>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/forms/frmCalendar.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "tolv10/core/runsetup/run_check.h"
#include "tolv10/core/runsetup/run_parameters.h"

namespace tolv10 {

class TolvApp;

class frmDoRu : public plat::qt::Form {
  Q_OBJECT
 public:
  explicit frmDoRu(TolvApp& app, QWidget* parent = nullptr);

  // Public methods of the form.
  void cmdClearForm_Click();
  void OtherTextOnOff();
  void mnuExit_Click();

  // Analysis type and periods.
  void cmbType_Click();
  // Population selection.
  void optInfants_Click();
  void optChildren1_2_Click();
  void optChildren3_6_Click();
  void optchildren7_12_Click();
  void optTeens_Click();
  void optAdults20_49_Click();
  void optAdults50_Click();
  void optFemale13_49_Click();
  void optOther_Click();
  void optFemale_Click();
  void optMale_Click();
  void optMF_Click();
  void txtOtherYear1_LostFocus();
  void chkRaceAll_Click();
  void raceBox_Click(plat::qt::CheckBox* box);  // the four race boxes
  void seasonBox_Click(plat::qt::CheckBox* box);  // the five season boxes
  void chkRegion_Click(int index);
  // Monte Carlo boxes.
  void txtNSIMS_LostFocus();
  void txtSeed_LostFocus();
  // Inputs and outputs: the arrangement of the controls that depend on them.
  void chkDietary_Click();
  void chkNonDietary_Click();
  void chkDMF_Click();
  void chkAdvancedWater_Click();
  void cmdAdvancedWater_Click();
  void txtDMF_LostFocus();
  void txtAGM_Change();
  void txtAGM_GotFocus();
  void txtAGM_LostFocus();
  void cmdShowDietaryFile_Click();
  void cmdShowAGM_Click();
  void cmdCEC_Click();
  void chkbw_Click();
  void chkSelfCal_Click();
  void chkCEC_Click();
  void cmbSPD_Click();
  void chkDataDump_Click();
  void chkMaxFile_Click();
  void chkSavePlot_Click();

  // The run check over this form and its CEC dialog: what their controls hold, and the
  // check itself with the form as its services (the period arguments are the state's).
  RunCheckWindow runCheckWindow() const;
  void CheckRunParameters(long participantId, int targetIteration, CheckMode mode, int populationSizeOnly,
                          int& ErrorOut);

  // The run parameters outside the run (frmDoRu_recall.cpp): the check list and the
  // run-parameter file from the settings of the check just passed, and the recall of a
  // file into this form and its dialogs.
  void WriteRunParameterReport(int& status);
  void SaveRunParameterFile(int& status);
  void RecallRunParameterFile(int& status);
  // The recall's setting of the controls, RecallInProgress set, the handlers doing the rest.
  void SetRecalledControls(const RunSettings& run, const RecalledItems& items);
  // The default-folder label: the sentence and the folder after it (kept whole on a line).
  void showDefaultFolder(const std::string& sentence, const std::string& folder, const std::string& after = "");

  using CheckBox = plat::qt::CheckBox;
  using OptionButton = plat::qt::OptionButton;
  using TextBox = plat::qt::TextBox;
  using DropDown = plat::qt::DropDown;
  using Label = plat::qt::Label;

  QAction* mnuExit;
  // Command buttons, note and default-folder labels of the right column.
  QPushButton *cmdRun, *cmdreport, *cmdRDFsum, *cmdCheck, *cmdClearForm, *cmdLastPlot, *cmdShowCEC, *cmdSaveRun,
      *cmdRecallRun, *cmdShowCECRecs, *cmdSingleInd, *cmdZenithcalc, *cmdLastMax, *cmdPopSize;
  Label *Label4, *lbldefaultdir, *lblprintermsg;
  // General.
  QGroupBox* Frame3;
  Label *lblAnalysis, *lblType, *lblweek1, *lblweek2, *lblSlide, *lblMaxFileName;
  TextBox *txtAnalysis, *txtWeek1, *txtWeek2, *txtSlide, *txtMaxFileName;
  DropDown* cmbType;
  QPushButton* cmdCalendar;
  CheckBox *chkMaxFile, *chkbw, *chkStatWts;
  // Dietary.
  QGroupBox* Frame4;
  CheckBox *chkDietary, *chkUseSecond, *chkAdvancedWater, *chkDMF, *chkDrinkingWaterShared;
  Label *lblResFile, *lblResFile2, *lblPotency, *lblDMFMessage;
  TextBox *txtResFile, *txtPotency, *txtDMF;
  QPushButton *cmdShowDietaryFile, *cmdAdvancedWater;
  // Non-dietary.
  QGroupBox* Frame5;
  CheckBox* chkNonDietary;
  Label *lblAGM, *lblAGM2, *lblApplicator;
  TextBox *txtAGM, *txtApplicatorAge;
  QPushButton* cmdShowAGM;
  // Monte Carlo Analysis.
  QGroupBox *Frame6, *FraRNG;
  Label *lblIterations, *lblSeed;
  TextBox *txtNSIMS, *txtSeed;
  OptionButton *optRNGMS, *optRNGMT, *optRNGMT2;
  // Margin of Exposure Calculations.
  QGroupBox* Frame7;
  Label *Label3, *lblMOEAmount, *lblOral, *lblInhal, *lblDermal, *lblMoe2, *lblMaxExp, *lblMaxexp1, *lblIncludeTot;
  DropDown *cmbMOE, *cmbMaxExpOral, *cmbMaxExpInhal, *cmbMaxExpDermal;
  TextBox *txtMOEOral, *txtMOEInhal, *txtMOEDerm;
  CheckBox *chkIncludeOral, *chkIncludeInhal, *chkIncludeDermal, *chkSelfCal;
  // Reports.
  QGroupBox* Frame8;
  Label *lblSPD, *lblSPD2, *lblPlotFN, *Label1, *lblDataDump;
  DropDown* cmbSPD;
  TextBox *txtSPD, *txtPlotFN, *txtDataDump;
  CheckBox *chkSavePlot, *chkCEC, *chkDataDump;
  QPushButton* cmdCEC;
  QPlainTextEdit* txtComment;
  // Population Specifications.
  QGroupBox *Frame1, *fraAge, *fraSex, *fraInfants, *fraPregnant, *fraRace, *fraSeason, *fraSeason2, *fraRegion,
      *fraRegion2;
  OptionButton *optInfants, *optChildren1_2, *optChildren3_6, *optchildren7_12, *optTeens, *optAdults20_49,
      *optAdults50, *optFemale13_49, *optOther;
  TextBox *txtOtherYear1, *txtOtherYear2;
  Label *lblOtherYearto, *lblOtherYear2, *Label5, *lblSeasonNote, *lblRegionNote;
  OptionButton *optMF, *optMale, *optFemale;
  OptionButton *optAllInfants, *optNursing, *optNonNursing;
  OptionButton *optAllFemales, *optNotPregLac, *optPregnant, *optLactating;
  CheckBox *chkRaceAll, *chkRaceHisp, *chkRaceWhite, *chkRaceBlack, *chkRaceOther;
  CheckBox *chkSeasonAll, *chkSpring, *chkSummer, *chkFall, *chkWinter;
  plat::qt::ControlArray<CheckBox> chkRegion;

  // The action buttons (frmDoRu_buttons.cpp): run, population size, check list, save and
  // recall, the six show-last buttons, the maximum-exposure program, the calendar and the
  // single individual.
  void cmdRun_Click();
  void cmdPopSize_Click();
  void cmdCheck_Click();
  void cmdSaveRun_Click();
  void cmdRecallRun_Click();
  void cmdreport_Click();
  void cmdLastPlot_Click();
  void cmdRDFsum_Click();
  void cmdShowCEC_Click();
  void cmdShowCECRecs_Click();
  void cmdLastMax_Click();
  void cmdZenithcalc_Click();
  void cmdCalendar_Click();
  void cmdSingleInd_Click();
  // The report viewer, modeless, with the caption set last by setReportCaption.
  void setReportCaption(const std::string& caption);
  void screendisplay(const std::string& FileName);
  // 1 while this form's calendar button has shown the calendar.
  int CalendarShown() const { return calendarToggle_.shownFlag() ? 1 : 0; }

 protected:
  void Form_Load() override;
  // The close box hides the form as "Exit to Main Menu" does, and lets it unload.
  void Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) override;

 private:
  void buildRightColumn(QWidget* column);
  void buildGeneral();
  void buildDietary();
  void buildNonDietary();
  void buildMonteCarlo();
  void buildMoe();
  void buildReports();
  void buildPopulation();
  void connectHandlers();
  // The room kept for the controls that come and go, and for the captions that change.
  void keepOneLayout();
  // The pregnancy frame after an age group or sex choice.
  void showPregnancyIfFemale();
  void agePicked(bool sexEnabled, bool infants);
  void showMaxExposureScales();
  // The drinking-water box is shown exactly while it is enabled.
  void setDrinkingWaterEnabled(bool enabled);
  // The residue file choice of the Dietary box and its format-code check.
  void chooseResidueFile();
  // The AGM file choice of the Non-dietary box (false: given up), and the reading of the
  // chosen list.
  bool chooseAgmFile(std::string& bareName);
  void readAgmList(const std::string& bareName);
  // The "Path Error" message of an AGM name that names no file.
  void agmPathError(const std::string& path);
  // The default-folder label with the working folder (the opening and a recall).
  void showDefaultFolder();

  TolvApp& app_;
  bool AgmNameChanged = false;

  // The action buttons' connections and state (frmDoRu_buttons.cpp).
  void connectActionButtons();
  common::CalendarToggle calendarToggle_;
  std::string ReportCaption;
};

}  // namespace tolv10
