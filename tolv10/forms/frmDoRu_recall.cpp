// frmDoRu: the check list, the saving of run parameters and their recall into the form.
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/qt/qt_text.h"
#include "tolv10/core/runsetup/analysis_types.h"
#include "tolv10/forms/frmAdvWater.h"
#include "tolv10/forms/frmCEC.h"
#include "tolv10/forms/frmDoRu.h"
#include "tolv10/forms/tolv_app.h"

namespace tolv10 {

namespace {

using plat::plainForm;
using plat::qt::toQ;

// What the recall asks of the analysis form.
class DoRuRecall : public RecallServices {
 public:
  explicit DoRuRecall(frmDoRu& form) : form_(form) {}
  void clearForm() override { form_.cmdClearForm_Click(); }
  void setControls(const RunSettings& run, const RecalledItems& items) override {
    form_.SetRecalledControls(run, items);
  }

 private:
  frmDoRu& form_;
};

int box(int flag) { return flag != 0 ? 1 : 0; }

// A list of scale texts takes the text chosen (an empty one leaves nothing chosen).
void chooseScale(plat::qt::DropDown* list, const std::string& text) {
  if (text.empty())
    list->setListIndex(-1);
  else
    list->setText(toQ(text));
}

}  // namespace

void frmDoRu::WriteRunParameterReport(int& status) {
  RunSettings& run = app_.state.run;
  tolv10::WriteRunParameterReport(app_.state, runCheckWindow(), run.g_FirstPeriod, run.g_LastPeriod,
                                  run.g_CombinedWeeks, status);
}

void frmDoRu::SaveRunParameterFile(int& status) {
  tolv10::SaveRunParameterFile(app_.state, ParameterBoxesOf(runCheckWindow(), chkDrinkingWaterShared->value()),
                               app_.ui, status);
}

void frmDoRu::RecallRunParameterFile(int& status) {
  DoRuRecall form(*this);
  tolv10::RecallRunParameterFile(app_.state, form, app_.ui, status);
}

void frmDoRu::SetRecalledControls(const RunSettings& r, const RecalledItems& items) {
  TolvState& s = app_.state;
  const auto number = [](plat::qt::TextBox* b, auto v) { b->setText(toQ(plainForm(v))); };
  // 1. The name and the working folder.
  txtAnalysis->setText(toQ(r.g_AnalysisName));
  showDefaultFolder();
  // 2. The type and its period boxes.
  for (TextBox* b : {txtWeek1, txtWeek2, txtSlide}) b->hide();
  const int type = r.g_AnalysisType;
  if (type >= 1 && type <= 10) {
    cmbType->setText(kAnalysisTypeTexts[static_cast<std::size_t>(type - 1)]);
    const bool week1 = type >= 2 && type <= 9;
    const bool week2 = type == 3 || type == 5 || type == 6 || type == 7 || type == 9;
    const bool slide = type >= 4 && type <= 9;
    for (auto [b, shown, v] : {std::tuple{txtWeek1, week1, r.g_FirstPeriod}, {txtWeek2, week2, r.g_LastPeriod},
                               {txtSlide, slide, r.g_CombinedWeeks}}) {
      b->setVisible(shown);
      if (shown) number(b, v);
    }
  }
  // 3. The maximum-exposure file of types 8 and 9.
  if (type == 8 || type == 9) {
    if (r.g_WriteMaxFile != 0) {
      chkMaxFile->setValue(1);
      plat::qt::setControlText(txtMaxFileName, r.g_MaxFileName);
    } else {
      chkMaxFile->setValue(0);
    }
  }
  // 4. Non-dietary exposure (the box opens no dialog during a recall).
  if (r.g_IncludeNonDietary == "Y") {
    chkNonDietary->setValue(1);
    plat::qt::setControlText(txtAGM, r.g_AgmFile);
    number(txtApplicatorAge, r.g_MinApplicatorAge);
  } else {
    chkNonDietary->setValue(0);
  }
  // 5. The water residue files: the dialog loaded and left hidden; with the pair known its
  //    box's handler does nothing (a file naming years but no pair leaves the dialog alone,
  //    so that the recall opens no file dialog).  A name too short for an extension leaves
  //    the box empty.
  if (r.g_NPEYears != 0) {
    chkAdvancedWater->setValue(1);
  }
  if (r.g_NPEYears != 0 && !r.g_PE1File.empty()) {
    frmAdvWater& water = *app_.frmAdvWater;
    water.chkPEWaterRes->setValue(1);
    const std::string& pe1 = r.g_PE1File;
    plat::qt::setControlText(water.txtPRZMFileName, pe1.size() < 4 ? std::string() : pe1.substr(0, pe1.size() - 4));
  }
  // 6. Dietary exposure and its matching file (the matching-file box runs its water test).
  if (r.g_IncludeDietary == "Y") {
    chkDietary->setValue(1);
    plat::qt::setControlText(txtResFile, r.g_ResidueFile);
    chkUseSecond->setValue(box(r.g_UseSecondFactor));
    if (items.dmfFlag != 0) {
      chkDMF->setValue(1);
      plat::qt::setControlText(txtDMF, r.g_DmfFile);
      chkDrinkingWaterShared->setValue(box(items.drinkingWaterShared));
    }
  } else {
    chkDietary->setValue(0);
    txtResFile->clear();
    txtPotency->clear();
    chkUseSecond->setValue(0);
    chkDrinkingWaterShared->setValue(0);
  }
  // 7. Monte Carlo, body weight, weights, potency.
  number(txtNSIMS, r.g_NIterations);
  number(txtSeed, r.g_Seed);
  chkbw->setValue(box(r.g_DivideByBodyWeight));
  chkStatWts->setValue(box(r.g_UseStatWeights));
  number(txtPotency, r.g_DietaryPotency);
  // 8. Self-calibration, or the three maximum-exposure scales.
  if (items.selfCalibrate != 0) {
    chkSelfCal->setValue(1);
  } else {
    chkSelfCal->setValue(0);
    const std::string dermal = MaxExposureScaleText(r.g_MaxExpDermal, "");
    const std::string oral = MaxExposureScaleText(r.g_MaxExpOral, dermal);
    const std::string inhal = MaxExposureScaleText(r.g_MaxExpInhal, oral);
    chooseScale(cmbMaxExpDermal, dermal);
    chooseScale(cmbMaxExpOral, oral);
    chooseScale(cmbMaxExpInhal, inhal);
  }
  // 9. The toxicity basis and its three values.
  if (r.g_ToxBasis == "R" || r.g_ToxBasis == "N") {
    const bool rfd = r.g_ToxBasis == "R";
    cmbMOE->setText(rfd ? "RfD" : "NOEL");
    number(txtMOEOral, rfd ? r.g_RfdOral : r.g_NoelOral);
    number(txtMOEDerm, rfd ? r.g_RfdDermal : r.g_NoelDermal);
    number(txtMOEInhal, rfd ? r.g_RfdInhal : r.g_NoelInhal);
  }
  // 10. Routes in the total.
  chkIncludeOral->setValue(box(r.g_IncludeOral));
  chkIncludeDermal->setValue(box(r.g_IncludeDermal));
  chkIncludeInhal->setValue(box(r.g_IncludeInhal));
  // 11. The report destination.  A report file in the working folder goes back into its box
  //     as the bare name the box takes.
  if (r.g_ReportDestination == "S" || r.g_ReportDestination == "P") {
    cmbSPD->setText(r.g_ReportDestination == "S" ? "Screen" : "Printer");
    txtSPD->hide();
  } else if (r.g_ReportDestination == "D") {
    cmbSPD->setText("Disk");
    txtSPD->show();
    const std::string& folder = s.setup.g_WorkingFolder;
    const std::string& report = items.reportFile;
    const bool inFolder = !folder.empty() && report.size() > folder.size() && report.rfind(folder, 0) == 0 &&
                          !plat::hasFolder(report.substr(folder.size()));
    plat::qt::setControlText(txtSPD, inFolder ? report.substr(folder.size()) : report);
  }
  // 12. The plot or CSV file.
  if (!plat::trim(r.g_PlotFile).empty()) {
    chkSavePlot->setValue(1);
    plat::qt::setControlText(txtPlotFN, r.g_PlotFile);
  } else {
    chkSavePlot->setValue(0);
  }
  // 13. The comment, each line followed by a line break.
  std::string comment;
  for (int i = 1; i <= r.g_NCommentLines && i <= 10; ++i) comment += r.g_CommentLines[static_cast<std::size_t>(i)] + "\n";
  txtComment->setPlainText(toQ(comment));
  // 14. The age group.
  OptionButton* const groups[] = {nullptr,         optInfants,     optChildren1_2, optChildren3_6, optchildren7_12,
                                  optTeens,        optAdults20_49, optOther,       optFemale13_49, optAdults50};
  if (r.g_AgeGroupCode >= 1 && r.g_AgeGroupCode <= 9) {
    groups[r.g_AgeGroupCode]->setValue(true);
    if (r.g_AgeGroupCode == 7) {
      number(txtOtherYear1, r.g_AgeLow);
      number(txtOtherYear2, r.g_AgeHigh);
    }
  }
  // 15. The sexes and the status of the females.
  if (r.g_IncludeMales == 1 && r.g_IncludeFemales == 1) {
    optMF->setValue(true);
  } else if (r.g_IncludeMales == 1) {
    optMale->setValue(true);
  } else if (r.g_IncludeFemales == 1) {
    optFemale->setValue(true);
    OptionButton* const status[] = {nullptr, optAllFemales, optNotPregLac, optPregnant, optLactating};
    if (r.g_FemaleStatus != 0) fraPregnant->show();
    if (r.g_FemaleStatus >= 1 && r.g_FemaleStatus <= 4) status[r.g_FemaleStatus]->setValue(true);
  }
  // 16. to 18. Races, seasons (All Year stays as the clearing left it) and regions.
  CheckBox* const races[] = {chkRaceHisp, chkRaceWhite, chkRaceBlack, chkRaceOther};
  bool allRaces = true;
  for (std::size_t i = 0; i < 4; ++i) {
    races[i]->setValue(box(r.g_Races[i + 1]));
    allRaces = allRaces && races[i]->value() == 1;
  }
  chkRaceAll->setValue(allRaces ? 1 : 0);
  CheckBox* const seasons[] = {chkSpring, chkSummer, chkFall, chkWinter};
  for (std::size_t i = 0; i < 4; ++i) seasons[i]->setValue(box(r.g_Seasons[i + 1]));
  for (int i = 0; i <= 9; ++i) chkRegion[i]->setValue(0);
  bool allRegions = true;
  for (int i = 1; i <= 9; ++i) {
    if (r.g_Regions[static_cast<std::size_t>(i)] != 0)
      chkRegion[i]->setValue(1);
    else
      allRegions = false;
  }
  if (allRegions) chkRegion[0]->setValue(1);
  // 19. The infants.
  if (r.g_IncludeNursing == 1 && r.g_IncludeNonNursing == 1)
    optAllInfants->setValue(true);
  else if (r.g_IncludeNursing == 1)
    optNursing->setValue(true);
  else if (r.g_IncludeNonNursing == 1)
    optNonNursing->setValue(true);
  // 20. The critical-exposure set-up.
  if (items.cecFlag != 0) {
    chkCEC->setValue(1);
    frmCEC& cec = *app_.frmCEC;
    plat::qt::setControlText(cec.txtCECFlName, r.g_CecFileName);
    const bool exposure = r.g_CecBoundsMode == 1;
    (exposure ? cec.optExpBounds : cec.optPctlBounds)->setValue(true);
    number(cec.txtLowPctl, exposure ? r.g_CecLowExposure : r.g_CecLowPercentile);
    number(cec.txtHighPctl, exposure ? r.g_CecHighExposure : r.g_CecHighPercentile);
  }
  // 21. The data dump.
  if (r.g_DataDumpFlag != 0) {
    chkDataDump->setValue(1);
    plat::qt::setControlText(txtDataDump, r.g_DataDumpFile);
  } else {
    chkDataDump->setValue(0);
    txtDataDump->clear();
  }
}

}  // namespace tolv10
