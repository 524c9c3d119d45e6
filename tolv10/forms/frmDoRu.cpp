/*
 * Runs the analysis set-up form. Form_Load and cmdClearForm_Click fill in starting values, and the
 * click and lost-focus handlers show, hide, enable or reset the controls that depend on each
 * choice. Because a value set from code raises the same handler as a user's click, one setValue
 * can set off a chain of handlers, and the order of the settings matters. Ticking dietary or
 * non-dietary exposure also asks for its file, except during a recall, and cancelling that file
 * dialog unticks the box. For a check, runCheckWindow copies the controls into a plain structure,
 * and CheckRunParameters passes it to the shared check, which acts on the form through
 * DoRuCheckServices.
 */
#include "tolv10/forms/frmDoRu.h"

#include "common/forms/frmProgress.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"
#include "tolv10/core/runsetup/analysis_types.h"
#include "tolv10/core/agm/agm_file.h"
#include "tolv10/core/reports/residue_listing.h"
#include "tolv10/core/runsetup/input_checks.h"
#include "tolv10/forms/frmAdvWater.h"
#include "tolv10/forms/frmCEC.h"
#include "tolv10/forms/frmIndividualRecs.h"
#include "tolv10/forms/tolv_app.h"

namespace tolv10 {

using plat::qt::fromQ;
using plat::qt::toQ;
using plat::qt::builders::hideAll;

// ------------------------------------------------------------------ opening, clearing, leaving

void frmDoRu::Form_Load() {
  // The lists are filled before a text is chosen from them, and the settings below raise their
  // handlers, so much of the form's opening arrangement comes from those handlers rather than from
  // this method.
  TolvState& s = app_.state;
  optRNGMS->setValue(true);
  for (CheckBox* c : {chkAdvancedWater, chkDMF, chkDrinkingWaterShared}) {
    c->setValue(0);
    c->setEnabled(false);
  }
  chkDrinkingWaterShared->hide();
  setWindowTitle("Run Parameters for Tolvane-VEZE Cumulative and Aggregate Exposure Analysis (NHANES 2005-2010)");
  s.EdfValueFileName = "tempedf.ran";
  s.CdfValueFileName = "tempcdf.ran";
  s.RdfValueFileName = "temprdf.ran";
  s.ConstantValueFileName = "tempcl.ran";
  cmdCalendar->hide();
  showDefaultFolder();
  chkDietary->setValue(0);
  for (const char* t : kAnalysisTypeTexts) cmbType->addItem(t);
  // Raises cmbType_Click, which stores g_AnalysisType and arranges the period boxes for the first
  // type.
  cmbType->setText(kAnalysisTypeTexts[0]);
  cmbMOE->addItem("NOEL");
  cmbMOE->addItem("RfD");
  cmbMOE->setText("NOEL");
  for (TextBox* b : {txtMOEOral, txtMOEDerm, txtMOEInhal}) b->setText("1");
  // Set before the unit text is worked out below, which reads this setting rather than the tick
  // box.
  s.run.g_DivideByBodyWeight = 1;
  chkbw->setValue(1);
  s.run.g_UseStatWeights = 1;
  chkStatWts->setValue(1);
  txtApplicatorAge->setText("18");
  const QString units = s.run.g_DivideByBodyWeight == 1 ? "(mg/kg- BodyWt/day)" : "(mg/day)";
  lblMoe2->setText(units);
  lblMaxexp1->setText(units);
  for (const char* scale : kMaxExposureScales)
    for (DropDown* d : {cmbMaxExpDermal, cmbMaxExpOral, cmbMaxExpInhal}) d->addItem(scale);
  s.AgeGroupNames.assign(kAgeGroupNames.begin(), kAgeGroupNames.end());
  s.RegionNames.assign(kRegionNames.begin(), kRegionNames.end());
  for (DropDown* d : {cmbMaxExpDermal, cmbMaxExpOral, cmbMaxExpInhal}) d->setText("100");
  // Self-calibration starts on, so showMaxExposureScales hides the estimate lists that have just
  // been filled and set to 100.
  chkSelfCal->setValue(1);
  for (const char* d : {"Screen", "Printer", "Disk"}) cmbSPD->addItem(d);
  cmbSPD->setText("Screen");
  optInfants->setValue(true);
  optMF->setValue(true);
  optAllInfants->setValue(true);
  // Box 0 stands for all regions: its handler ticks boxes 1 to 9.
  chkRegion[0]->setValue(1);
  chkSeasonAll->setValue(1);
  chkRaceAll->setValue(1);
  txtPotency->setText("1");
  show();
  chkCEC->setEnabled(false);
  txtAnalysis->setFocus();
  // With infants as the opening age group no pregnancy status applies, so the four options are
  // left unpicked and their frame hidden. optFemale_Click picks optAllFemales once the frame comes
  // into use.
  for (OptionButton* o : {optAllFemales, optPregnant, optLactating, optNotPregLac}) o->setValue(false);
  fraPregnant->hide();
}

// Clearing relies on the handlers as opening does: unticking the two exposure boxes also hides
// their file boxes. It is not a second Form_Load, though: the three MOE amounts end empty rather
// than at 1, and chkSelfCal, the period boxes and the ages of the Other row keep what they hold.
void frmDoRu::cmdClearForm_Click() {
  txtAnalysis->clear();
  cmbType->setText(kAnalysisTypeTexts[0]);
  chkDietary->setValue(0);
  chkNonDietary->setValue(0);
  chkbw->setValue(1);
  chkStatWts->setValue(1);
  chkUseSecond->setValue(0);
  for (TextBox* b : {txtPotency, txtSeed, txtNSIMS}) b->setText("1");
  cmbMOE->setText("NOEL");
  for (TextBox* b : {txtMOEOral, txtMOEDerm, txtMOEInhal}) b->clear();
  cmbSPD->setText("Screen");
  txtSPD->clear();
  chkSavePlot->setValue(0);
  txtPlotFN->clear();
  txtComment->clear();
  for (DropDown* d : {cmbMaxExpDermal, cmbMaxExpOral, cmbMaxExpInhal}) d->setText("100");
  optInfants->setValue(true);
  optMF->setValue(true);
  chkRaceAll->setValue(1);
  optAllInfants->setValue(true);
  chkSeasonAll->setValue(1);
  chkRegion[0]->setValue(1);
  chkCEC->setValue(0);
  chkAdvancedWater->setValue(0);
  cmdAdvancedWater->hide();
  chkDMF->setValue(0);
  chkDrinkingWaterShared->setValue(0);
  chkDMF->setValue(0);
  chkDMF->setEnabled(false);
  chkDataDump->setValue(0);
  chkMaxFile->setValue(0);
  txtMaxFileName->clear();
  // The CEC dialog is only hidden by its own buttons and keeps its values, so its file name and
  // kind of bounds have to be reset from here.
  app_.frmCEC->txtCECFlName->clear();
  app_.frmCEC->optPctlBounds->setValue(true);
}

void frmDoRu::mnuExit_Click() {
  // The single-individual form runs on this form's settings and is shown over it: it goes with
  // the form (hidden, as its own Cancel\Exit hides it, keeping what was typed in it), rather than
  // staying on screen alone, where Get Calculations would load a new analysis form with the
  // opening defaults once this one is closed.
  if (frmIndividualRecs* single = app_.frmIndividualRecs.ifLoaded()) single->hide();
  hide();
}

void frmDoRu::Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) {
  // cancel is left as it came, so the unload goes ahead after the hiding. Going through
  // mnuExit_Click also takes the single-individual form off the screen.
  if (mode == plat::qt::UnloadMode::CloseBox) mnuExit_Click();
}

// ------------------------------------------------------------------ analysis type

void frmDoRu::cmbType_Click() {
  // Everything that only some types allow is switched off first, then switched on again from the
  // layout of the chosen type. A new type-dependent control needs both halves, or it keeps the
  // state of the type before.
  chkDataDump->setEnabled(false);
  chkMaxFile->setValue(0);
  chkMaxFile->hide();
  lblMaxFileName->hide();
  txtMaxFileName->hide();
  txtMaxFileName->clear();
  cmdZenithcalc->setEnabled(false);
  const int type = AnalysisTypeOfText(fromQ(cmbType->text()));
  // A text that matches no type gives 0: g_AnalysisType keeps its last value and the controls
  // above stay off.
  if (type == 0) return;
  app_.state.run.g_AnalysisType = type;
  const AnalysisTypeLayout& l = AnalysisTypeLayoutOf(type);
  // A null caption means that the type has no such period, so the label and box are both hidden.
  // The text in a hidden box is not cleared and is there again when a later type shows the box.
  auto period = [](Label* label, TextBox* box, const char* caption) {
    if (caption) label->setText(caption);
    label->setVisible(caption != nullptr);
    box->setVisible(caption != nullptr);
  };
  period(lblweek1, txtWeek1, l.week1);
  period(lblweek2, txtWeek2, l.week2);
  period(lblSlide, txtSlide, l.slide);
  cmdCalendar->setVisible(l.calendar);
  if (l.cec) {
    chkCEC->show();
  } else {
    // Unticked as well as hidden, so that a request for the report made under another type does
    // not reach the run check. The untick also hides cmdCEC through chkCEC_Click.
    chkCEC->setValue(0);
    chkCEC->hide();
  }
  cmdSingleInd->setEnabled(l.singleIndividual);
  chkSavePlot->setText(l.savePlot);
  lblPlotFN->setText(l.plotFileName);
  if (l.dataDump)
    chkDataDump->setEnabled(true);
  else
    chkDataDump->setValue(0);
  if (l.maxFile) {
    // Only the tick box appears here; the file name label and box wait for chkMaxFile_Click.
    chkMaxFile->show();
    cmdZenithcalc->setEnabled(true);
  }
  // fraSeason and fraSeason2 take turns, so exactly one of them is made visible. The season choice
  // needs both a type that allows it and non-dietary exposure ticked.
  const bool seasons = l.seasonFollowsNonDietary && chkNonDietary->value() == 1;
  fraSeason->setVisible(seasons);
  fraSeason2->setVisible(!seasons);
  // A plot file name typed for one type is not carried over to the next.
  txtPlotFN->clear();
}

// ------------------------------------------------------------------ population

void frmDoRu::OtherTextOnOff() {
  // The flag of hideAll means hide, hence the negation: the row's controls show only while
  // optOther is picked.
  hideAll({txtOtherYear1, txtOtherYear2, lblOtherYear2, lblOtherYearto}, !optOther->value());
}

// The steps every age group takes: the sex frame, the infant-status frame, the Other row.
void frmDoRu::agePicked(bool sexEnabled, bool infants) {
  fraSex->setEnabled(sexEnabled);
  fraInfants->setVisible(infants);
  OtherTextOnOff();
}

// Changes only the visibility and keeps the status already picked, whereas optFemale_Click also
// goes back to optAllFemales.
void frmDoRu::showPregnancyIfFemale() { fraPregnant->setVisible(optFemale->value()); }

void frmDoRu::optInfants_Click() {
  agePicked(true, true);
  for (OptionButton* o : {optAllFemales, optNotPregLac, optPregnant, optLactating}) o->setValue(false);
  fraPregnant->hide();
}
// Ages 1 to 2 still have the infant-status frame; from the 3 to 6 group upwards it is hidden.
void frmDoRu::optChildren1_2_Click() {
  agePicked(true, true);
  fraPregnant->hide();
}
void frmDoRu::optChildren3_6_Click() {
  agePicked(true, false);
  fraPregnant->hide();
}
void frmDoRu::optchildren7_12_Click() {
  agePicked(true, false);
  fraPregnant->hide();
}
void frmDoRu::optTeens_Click() {
  agePicked(true, false);
  showPregnancyIfFemale();
}
void frmDoRu::optAdults20_49_Click() {
  agePicked(true, false);
  showPregnancyIfFemale();
}
void frmDoRu::optAdults50_Click() {
  agePicked(true, false);
  fraPregnant->hide();
}
void frmDoRu::optFemale13_49_Click() {
  fraInfants->hide();
  OtherTextOnOff();
  // This group is female by definition, so the sex frame is locked and Female is picked for the
  // user. The handlers of the other age groups enable the frame again.
  fraSex->setEnabled(false);
  // Raises optFemale_Click, which finds optFemale13_49 picked and so sets the pregnancy choice to
  // optAllFemales.
  optFemale->setValue(true);
  fraPregnant->show();
}
void frmDoRu::optOther_Click() {
  // The infant-status frame starts hidden for a typed age range; txtOtherYear1_LostFocus shows it
  // once the lower age calls for it.
  fraInfants->hide();
  OtherTextOnOff();
  txtOtherYear1->setEnabled(true);
  txtOtherYear2->setEnabled(true);
  fraSex->setEnabled(true);
  showPregnancyIfFemale();
}

void frmDoRu::optFemale_Click() {
  bool applies = optTeens->value() || optAdults20_49->value() || optFemale13_49->value();
  if (optOther->value()) {
    const double low = plat::val(fromQ(txtOtherYear1->text()));
    const double high = plat::val(fromQ(txtOtherYear2->text()));
    // The whole typed range must lie within 13 to 49: 15 to 49 applies, 15 to 50 and 12 to 40 do
    // not. Testing high against 13 as well turns down a reversed range such as 20 to 10.
    applies = low >= 13 && high >= 13 && high <= 49;
  }
  if (applies) {
    fraPregnant->show();
    // Each pick of Female starts again from all females, replacing an earlier pregnant or
    // lactating choice.
    optAllFemales->setValue(true);
  } else {
    fraPregnant->hide();
  }
}
void frmDoRu::optMale_Click() { fraPregnant->hide(); }
void frmDoRu::optMF_Click() { fraPregnant->hide(); }

void frmDoRu::txtOtherYear1_LostFocus() {
  const std::string text = fromQ(txtOtherYear1->text());
  // Text that is not a number leaves the infant-status frame as it is. Otherwise a lower age of 3
  // shows the frame and 4 hides it.
  if (!plat::isNumeric(text)) return;
  fraInfants->setVisible(plat::val(text) <= 3);
}

void frmDoRu::chkRaceAll_Click() {
  const std::initializer_list<CheckBox*> races = {chkRaceHisp, chkRaceWhite, chkRaceBlack, chkRaceOther};
  // Each tick set here raises raceBox_Click, which may set chkRaceAll in turn. The two handlers
  // come to rest only because setting a box to the value it already holds raises no further click,
  // and a change to setValue must keep that.
  if (chkRaceAll->value() == 1)
    for (CheckBox* c : races) c->setValue(1);
  // After a tick of chkRaceAll this finds nothing to do. When chkRaceAll is unticked by hand the
  // four races stay ticked, so the user can then take away the ones not wanted.
  for (CheckBox* c : races)
    if (c->value() != 1) {
      chkRaceAll->setValue(0);
      break;
    }
}

void frmDoRu::raceBox_Click(CheckBox* box) {
  // Keeps chkRaceAll in step with the four boxes: one box unticked clears it, and the last of the
  // four ticked sets it.
  if (box->value() != 1) chkRaceAll->setValue(0);
  if (chkRaceHisp->value() == 1 && chkRaceWhite->value() == 1 && chkRaceBlack->value() == 1 &&
      chkRaceOther->value() == 1)
    chkRaceAll->setValue(1);
}

void frmDoRu::seasonBox_Click(CheckBox* box) {
  // The boxes act as a single choice, but unticking the chosen one leaves none ticked. This return
  // also ends the chain, since clearing the other boxes below raises this same handler for them
  // with the value 0.
  if (box->value() != 1) return;
  for (CheckBox* c : {chkSeasonAll, chkSpring, chkSummer, chkFall, chkWinter})
    if (c != box) c->setValue(0);
}

void frmDoRu::chkRegion_Click(int) {
  // The index is ignored: whichever region box raised the click, boxes 1 to 9 are ticked again
  // while box 0 is ticked. Unticking box 5 alone therefore puts it straight back, and box 0 has to
  // be cleared first.
  if (chkRegion[0]->value() != 1) return;
  for (int i = 1; i <= 9; ++i) chkRegion[i]->setValue(1);
}

// ------------------------------------------------------------------ Monte Carlo

void frmDoRu::txtNSIMS_LostFocus() {
  // Text that is not a number is replaced without a message, whereas a number out of range, such
  // as 0 or 5001, is kept, reported and given the focus for correction.
  if (!plat::isNumeric(fromQ(txtNSIMS->text()))) txtNSIMS->setText("10");
  const double n = plat::val(fromQ(txtNSIMS->text()));
  if (n < 1 || n > 5000) {
    app_.ui.msg("Number of MCA Iterations must be between 1 and 5000.", "Invalid Iterations Specification",
                plat::Buttons::OK, plat::Icon::Information);
    txtNSIMS->setFocus();
  }
}

void frmDoRu::txtSeed_LostFocus() {
  if (!plat::isNumeric(fromQ(txtSeed->text()))) txtSeed->setText("1");
  const double n = plat::val(fromQ(txtSeed->text()));
  // Both ends are allowed, so 0 and 1000 pass, and 1001 is refused with the text left in the box.
  if (n < 0 || n > 1000) {
    app_.ui.msg("Seed value for MCA must be between 0 and 1000.", "Invalid Seed", plat::Buttons::OK,
                plat::Icon::Information);
    txtSeed->setFocus();
  }
}

// ------------------------------------------------------------------ inputs and outputs

void frmDoRu::chkDietary_Click() {
  // The source of exposure is changing, so distributions loaded for the earlier choice no longer
  // count as loaded.
  app_.state.DistributionsLoaded = 0;
  if (chkDietary->value() != 1) {
    hideAll({chkUseSecond, lblResFile, lblResFile2, txtResFile}, true);
    // The potency box is shared with advanced water. If that is still ticked the box stays for the
    // moment, and the unticking below hides it through chkAdvancedWater_Click, which by then finds
    // chkDietary off.
    if (chkAdvancedWater->value() != 1) hideAll({lblPotency, txtPotency}, true);
    cmdShowDietaryFile->hide();
    if (chkNonDietary->value() != 1) chkCEC->setEnabled(false);
    // These options depend on dietary exposure, so they are unticked before being disabled. Their
    // handlers then hide the DMF boxes and the advanced water button and set g_NPEYears to 0.
    for (CheckBox* c : {chkAdvancedWater, chkDMF, chkDrinkingWaterShared}) {
      c->setValue(0);
      c->setEnabled(false);
    }
    setDrinkingWaterEnabled(false);
    return;
  }
  chkAdvancedWater->setEnabled(true);
  chkDMF->setEnabled(true);
  if (chkDMF->value() == 1) setDrinkingWaterEnabled(true);
  hideAll({chkUseSecond, lblResFile, lblResFile2, txtResFile, lblPotency, txtPotency}, false);
  // Every tick puts the potency back to 1.0, so code that sets both must tick chkDietary first and
  // write the potency afterwards.
  txtPotency->setText("1.0");
  cmdShowDietaryFile->show();
  // Ticking dietary exposure makes the CEC report available only together with advanced water,
  // whereas non-dietary exposure does so by itself.
  if (chkAdvancedWater->value() == 1) chkCEC->setEnabled(true);
  // A recall ticks this box as part of restoring a run, so the controls are arranged but no file
  // dialog is opened.
  if (app_.state.RecallInProgress != 0) return;
  chooseResidueFile();
}

void frmDoRu::chooseResidueFile() {
  TolvState& s = app_.state;
  std::string previous;
  for (;;) {
    if (s.ResidueFileFolder.empty()) s.ResidueFileFolder = s.setup.g_WorkingFolder;
    plat::FileDialogSpec d;
    d.title = "Open Residue File";
    d.filter = "Residue files (*.R10)|*.R10;*.r10";
    d.initialFolder = s.ResidueFileFolder;
    // After a failed try the earlier name is offered again, but only if it has the residue file
    // extension.
    d.fileName = plat::endsWithNoCase(previous, ".R10") ? previous : "";
    const std::optional<std::string> chosen = app_.ui.openFile(d);
    // A file dialog can move the process's current folder, so it is put back whether or not a file
    // was chosen.
    plat::setCurrentFolder(s.g_ProgramFolder);
    if (!chosen) {
      // Giving up unticks the box, which runs the off branch of chkDietary_Click and hides the
      // residue file controls again.
      chkDietary->setValue(0);
      return;
    }
    previous = *chosen;
    // Kept as a plain character pointer because the first message below uses tail + 1 to skip the
    // leading full stop, having already written its own.
    const char* const tail =
        ". The pathname is probably incorrect. Press 'OK' to return to dialog box and make sure that the path name "
        "and file name are correctly matched, or press 'Cancel' to return to main menu.";
    if (!plat::fileExists(*chosen)) {
      if (app_.ui.msg("Can't find file " + *chosen + ". " + (tail + 1), "Path error", plat::Buttons::OKCancel,
                      plat::Icon::Exclamation) == plat::Answer::OK)
        continue;
      return;
    }
    const FolderAndName f = SplitChosenFile(*chosen, s.setup.g_WorkingFolder);
    // Kept in the shared state, so the next file dialog opens in the folder last used, even if
    // this file is refused further on.
    s.ResidueFileFolder = f.folder;
    if (!plat::fileExists(f.path())) {
      if (app_.ui.msg("Can't find file " + f.path() + tail, "Path Error", plat::Buttons::OKCancel) ==
          plat::Answer::OK)
        continue;
      return;
    }
    const ResidueFormatCheck r = CheckResidueFormatCode(f.path(), s.support.g_MakeCode);
    s.rdl.ResidueChemicalName = r.chemicalName;
    // txtResFile gets a name only after the format code has passed. A failed check does not loop
    // back to the dialog: it empties the box and unticks dietary exposure, while the chemical name
    // read stays in the state.
    if (r.passed) {
      plat::qt::setControlText(txtResFile, f.path());
      return;
    }
    app_.ui.msg(ResidueFormatMessage(r.tag), "Reading Residue File", plat::Buttons::OK, plat::Icon::Information);
    txtResFile->clear();
    chkDietary->setValue(0);
    return;
  }
}

void frmDoRu::chkNonDietary_Click() {
  app_.state.DistributionsLoaded = 0;
  if (chkNonDietary->value() != 1) {
    txtAGM->clear();
    hideAll({txtAGM, lblAGM, lblAGM2, lblInhal, lblIncludeTot, chkIncludeOral, chkIncludeInhal, chkIncludeDermal,
             txtMOEInhal, cmbMaxExpInhal, lblDermal, txtMOEDerm, cmbMaxExpDermal, lblApplicator, cmdShowAGM,
             txtApplicatorAge},
            true);
    // Dietary exposure or advanced water that is still ticked keeps the CEC box as it is.
    if (chkDietary->value() != 1 && chkAdvancedWater->value() != 1) chkCEC->setEnabled(false);
    fraSeason2->show();
    fraSeason->hide();
    fraRegion2->show();
    fraRegion->hide();
    return;
  }
  // Only analysis type 1 offers the season choice here, starting with all seasons; for the other
  // types the second frame takes its place and chkSeasonAll is cleared.
  if (app_.state.run.g_AnalysisType == 1) {
    fraSeason2->hide();
    fraSeason->show();
    chkSeasonAll->setValue(1);
  } else {
    fraSeason2->show();
    fraSeason->hide();
    chkSeasonAll->setValue(0);
  }
  fraRegion2->hide();
  fraRegion->show();
  // Ticked after the region frame is shown, and its handler ticks all nine regions as the starting
  // choice.
  chkRegion[0]->setValue(1);
  hideAll({txtAGM, lblAGM, lblAGM2, lblInhal, lblIncludeTot, chkIncludeOral, chkIncludeInhal, chkIncludeDermal,
           txtMOEInhal, lblDermal, txtMOEDerm, lblApplicator, txtApplicatorAge, cmdShowAGM},
          false);
  // The inhalation and dermal scale lists are left out of the list above on purpose: whether they
  // show depends on self-calibration too, and this call decides it.
  showMaxExposureScales();
  chkCEC->setEnabled(true);
  if (app_.state.RecallInProgress != 0) return;
  std::string bare;
  // The list is read only for a name that chooseAgmFile accepted. If the reading fails,
  // readAgmList unticks chkNonDietary, and this handler runs again through its off branch.
  if (chooseAgmFile(bare)) readAgmList(bare);
}

void frmDoRu::agmPathError(const std::string& path) {
  app_.ui.msg("Can't find file " + path +
                  ". The pathname is probably incorrect. Press 'OK' to return to dialog box and make sure that the "
                  "path name and file name are correctly matched.",
              "Path Error", plat::Buttons::OKCancel);
}

void frmDoRu::showDefaultFolder() {
  showDefaultFolder("Default folder (directory) to read Tolvane files and write reports: ",
                    app_.state.setup.g_WorkingFolder, "\nUse 'File | Set Up' from main menu to change default folder.");
}

void frmDoRu::showDefaultFolder(const std::string& sentence, const std::string& folder, const std::string& after) {
  lbldefaultdir->setElidedPath(plat::qt::textToControl(lbldefaultdir, folder));
  plat::qt::setControlText(lbldefaultdir, sentence + folder + after);
}

bool frmDoRu::chooseAgmFile(std::string& bareName) {
  TolvState& s = app_.state;
  std::string previous;
  // Leaves the loop only with an existing file or a cancelled dialog; every refusal shows its
  // message and opens the dialog again.
  for (;;) {
    if (s.AgmFolder.empty()) s.AgmFolder = plat::withSeparator(s.setup.g_WorkingFolder);
    plat::FileDialogSpec d;
    d.title = "Select AGM File (*.AGM)";
    d.filter = "AGM file (*.AGM)|*.AGM";
    d.initialFolder = s.AgmFolder;
    d.fileName = plat::endsWithNoCase(previous, ".AGM") ? previous : "";
    const std::optional<std::string> chosen = app_.ui.openFile(d);
    plat::setCurrentFolder(s.g_ProgramFolder);
    if (!chosen) {
      // Runs the off branch of chkNonDietary_Click, which also empties txtAGM of a name shown
      // during a refused try.
      chkNonDietary->setValue(0);
      chkCEC->setValue(0);
      chkCEC->setEnabled(false);
      return false;
    }
    previous = *chosen;
    plat::qt::setControlText(txtAGM, *chosen);
    // Looks only at the file part and ignores case, so a folder named data.AGM does not let a file
    // called list.txt through.
    if (!plat::containsNoCase(plat::filePart(*chosen), ".AGM")) {
      app_.ui.msg("File " + *chosen + " is not an AGM file. Can't use this file.", "Loading AGM file",
                  plat::Buttons::OK, plat::Icon::Information);
      continue;
    }
    const FolderAndName f = SplitChosenFile(*chosen, s.setup.g_WorkingFolder);
    s.AgmFolder = f.folder;
    if (!plat::fileExists(f.path())) {
      agmPathError(f.path());
      continue;
    }
    // Only the bare name goes back to the caller; the folder travels in s.AgmFolder, and
    // readAgmList needs both.
    bareName = f.name;
    return true;
  }
}

void frmDoRu::readAgmList(const std::string& bareName) {
  TolvState& s = app_.state;
  int status = 0;
  ReadAGMFile(s.AgmFolder, bareName, 1, status, s.agmList, app_.ui);
  if (status == 1) {
    app_.ui.msg("File " + bareName + " is not a valid AGM file. Try another file name.", "Warning",
                plat::Buttons::OKCancel);
  }
  // Status 1 has been reported just above, and 2 gets no message from this method. Both empty the
  // box and untick non-dietary exposure; any other status accepts the list.
  if (status == 1 || status == 2) {
    txtAGM->clear();
    chkNonDietary->setValue(0);
    return;
  }
  // Writes the full path, whichever way the name came in. The write raises txtAGM_Change, which is
  // why txtAGM_LostFocus clears AgmNameChanged after this method and not before it.
  plat::qt::setControlText(txtAGM, s.AgmFolder + bareName);
}

// Together with the next two handlers this limits the reading to edited names: gaining the focus
// clears the flag, a change sets it, and losing the focus does nothing unless it is set.
void frmDoRu::txtAGM_Change() { AgmNameChanged = true; }
void frmDoRu::txtAGM_GotFocus() { AgmNameChanged = false; }

void frmDoRu::txtAGM_LostFocus() {
  if (!AgmNameChanged) return;
  const std::string text = plat::trim(plat::qt::controlText(txtAGM));
  if (text.empty()) {
    // An emptied box means no AGM file: nothing to read.
    AgmNameChanged = false;
    return;
  }
  TolvState& s = app_.state;
  const FolderAndName f = SplitChosenFile(text, s.setup.g_WorkingFolder);
  s.AgmFolder = f.folder;
  if (!plat::fileExists(f.path())) {
    agmPathError(f.path());
    return;
  }
  // Cleared only once the named file is known to exist; a mistyped path leaves loaded
  // distributions in force.
  s.DistributionsLoaded = 0;
  readAgmList(f.name);
  AgmNameChanged = false;
  cmdShowAGM->setFocus();
}

void frmDoRu::cmdShowDietaryFile_Click() {
  TolvState& s = app_.state;
  s.run.g_ResidueFile = plat::qt::controlText(txtResFile);
  if (!plat::fileExists(s.run.g_ResidueFile)) {
    app_.ui.msg("File " + s.run.g_ResidueFile + " is not available. Try another dietary residue file.",
                "Printing Dietary Residue File", plat::Buttons::OK, plat::Icon::Information);
    return;
  }
  // A local copy goes to the listing and its callback, both of which take the name as a variable,
  // so the state's residue file name stays as read from the box.
  std::string name = s.run.g_ResidueFile;
  WriteResidueFileListing(
      name, s.setup.g_PrintSources,
      [&s, this](std::string& path, ResidueFileSummary& summary) {
        return ReadResidueFileSummary(ResidueSource{path}, s.support, s.rdl, s.commodities, summary, app_.ui);
      },
      s.g_ProgramFolder, app_.ui);
}

void frmDoRu::cmdCEC_Click() { plat::qt::showOwnedDisabling(*app_.frmCEC, *this); }

void frmDoRu::setDrinkingWaterEnabled(bool enabled) {
  chkDrinkingWaterShared->setEnabled(enabled);
  chkDrinkingWaterShared->setVisible(enabled);
}

void frmDoRu::chkDMF_Click() {
  if (chkDMF->value() != 1) {
    lblDMFMessage->hide();
    txtDMF->hide();
    // The shared drinking-water box has a meaning only with a DMF file, so it is unticked before
    // it is disabled and hidden.
    chkDrinkingWaterShared->setValue(0);
    setDrinkingWaterEnabled(false);
    return;
  }
  lblDMFMessage->show();
  txtDMF->show();
  TolvState& s = app_.state;
  // The default name is filled in only when the run settings hold no DMF file; otherwise the text
  // already in the box stays.
  if (plat::trim(s.run.g_DmfFile).empty()) plat::qt::setControlText(txtDMF, s.setup.g_DefaultDMF);
  // The box is read into the settings first because the drinking-water test on the next line works
  // on that file name.
  s.run.g_ResidueFile = plat::qt::controlText(txtResFile);
  if (ResidueFileHoldsDrinkingWater(s.run.g_ResidueFile, s.support, app_.ui)) setDrinkingWaterEnabled(true);
}

void frmDoRu::chkAdvancedWater_Click() {
  if (chkAdvancedWater->value() == 1) {
    hideAll({cmdAdvancedWater, lblPotency, txtPotency}, false);
    if (chkDietary->value() == 1) chkCEC->setEnabled(true);
    return;
  }
  cmdAdvancedWater->hide();
  // While dietary exposure is ticked the potency box is still needed and stays in view.
  if (chkDietary->value() != 1) hideAll({lblPotency, txtPotency}, true);
  app_.state.run.g_NPEYears = 0;
  if (chkNonDietary->value() != 1) chkCEC->setEnabled(false);
}

void frmDoRu::cmdAdvancedWater_Click() {
  frmAdvWater& w = *app_.frmAdvWater;
  plat::qt::setControlText(w.txtPRZMFileName, app_.state.run.g_PE1File);
  // The tick runs the dialog's own handler, which may unload the dialog, so w must not be used
  // after this line; the code below looks the dialog up again.
  w.chkPEWaterRes->setValue(1);
  // A cancelled Open dialog unloaded the dialog; a pair without its partner cleared the box.
  frmAdvWater* still = app_.frmAdvWater.ifLoaded();
  if (still == nullptr || still->chkPEWaterRes->value() != 1) {
    if (still != nullptr) still->unload();
    // Takes back the choice on this form as well, which hides the advanced water button and clears
    // g_NPEYears through chkAdvancedWater_Click.
    chkAdvancedWater->setValue(0);
    return;
  }
  hideAll({still->lblPRZMFileName, still->txtPRZMFileName, still->cmdShowPRZM}, false);
  plat::qt::showModal(*still);
}

void frmDoRu::txtDMF_LostFocus() {
  const MatchingFileName m = CheckMatchingFileName(plat::qt::controlText(txtDMF));
  switch (m.action) {
    case MatchingFileName::Action::Uncheck:
      // The untick also hides the DMF box and its message through chkDMF_Click.
      chkDMF->setValue(0);
      chkDrinkingWaterShared->setValue(0);
      break;
    case MatchingFileName::Action::Rewrite:
      plat::qt::setControlText(txtDMF, m.text);
      break;
    case MatchingFileName::Action::Refuse:
      app_.ui.msg(m.message, kMatchingFileTitle, plat::Buttons::OK, plat::Icon::Information);
      txtDMF->setFocus();
      break;
    case MatchingFileName::Action::Accept:
      break;
  }
}

void frmDoRu::chkbw_Click() {
  // Only the unit labels change here; the tick itself reaches the run check through
  // runCheckWindow.
  const QString units = chkbw->value() == 1 ? "(mg/kg- BodyWt/day)" : "(mg/day)";
  lblMoe2->setText(units);
  lblMaxexp1->setText(units);
}

// The estimate lists: shown only without self-calibration, the inhalation and dermal
// ones only with non-dietary exposure.
void frmDoRu::showMaxExposureScales() {
  const bool shown = chkSelfCal->value() != 1;
  const bool routes = shown && chkNonDietary->value() == 1;
  lblMaxExp->setVisible(shown);
  cmbMaxExpOral->setVisible(shown);
  cmbMaxExpDermal->setVisible(routes);
  cmbMaxExpInhal->setVisible(routes);
  lblMaxexp1->setVisible(shown);
}

void frmDoRu::chkSelfCal_Click() { showMaxExposureScales(); }

void frmDoRu::chkCEC_Click() { cmdCEC->setVisible(chkCEC->value() == 1); }

void frmDoRu::cmbSPD_Click() {
  const bool disk = cmbSPD->text() == "Disk";
  lblSPD2->setVisible(disk);
  txtSPD->setVisible(disk);
  // The focus is moved after the box has been made visible, since a hidden box cannot take it at
  // once.
  if (disk) txtSPD->setFocus();
}

void frmDoRu::chkDataDump_Click() {
  const bool on = chkDataDump->value() == 1;
  lblDataDump->setVisible(on);
  txtDataDump->setVisible(on);
  if (on) txtDataDump->setFocus();
}

void frmDoRu::chkMaxFile_Click() {
  const bool on = chkMaxFile->value() == 1;
  lblMaxFileName->setVisible(on);
  txtMaxFileName->setVisible(on);
}

void frmDoRu::chkSavePlot_Click() {
  const bool on = chkSavePlot->value() == 1;
  lblPlotFN->setVisible(on);
  txtPlotFN->setVisible(on);
  if (on) txtPlotFN->setFocus();
}

}  // namespace tolv10

// ------------------------------------------------------------------ the run check

namespace tolv10 {

namespace {

// What the run check does to the analysis form and its dialogs.
class DoRuCheckServices : public RunCheckServices {
 public:
  // Holds references only. CheckRunParameters makes one on its stack for each check, so it must
  // not be kept after that call.
  DoRuCheckServices(frmDoRu& form, TolvApp& app) : form_(form), app_(app) {}

  void focus(const std::string& control) override {
    // A name that matches no control is passed over without a message; setText and setCheck also
    // pass over a control of the wrong kind.
    if (QWidget* w = find(control)) w->setFocus();
  }
  void setText(const std::string& control, const std::string& text) override {
    if (auto* box = dynamic_cast<plat::qt::TextBox*>(find(control))) plat::qt::setControlText(box, text);
  }
  void setCheck(const std::string& control, int value) override {
    if (auto* box = dynamic_cast<plat::qt::CheckBox*>(find(control))) box->setValue(value);
  }
  void hideIndividualRecs() override {
    if (frmIndividualRecs* f = app_.frmIndividualRecs.ifLoaded()) f->hide();
  }
  void unloadProgress() override { app_.frmProgress.unload(); }
  void enableAnalysisForm(bool enabled) override { form_.setEnabled(enabled); }
  void showAnalysisForm() override { form_.show(); }
  void showCecDialog() override { plat::qt::showOwnedDisabling(*app_.frmCEC, form_); }
  // The progress form, modeless over the analysis form.
  void showProgress(const std::string& text) override {
    common::frmProgress& p = *app_.frmProgress;
    // The text is set before the form is shown, so it does not appear with the text of an earlier
    // loading.
    p.setProgress(text);
    plat::qt::showOwned(p, form_);
  }
  DistributionProgress& progress() override { return progress_; }

 private:
  // The loading's progress on the progress form; its Cancel sets g_CancelRun.
  class FormProgress : public DistributionProgress {
   public:
    explicit FormProgress(TolvApp& app) : app_(app) {}
    void setText(const std::string& text) override {
      // The progress form may have been unloaded in the meantime; ifLoaded avoids bringing it back
      // just to change its text.
      if (common::frmProgress* p = app_.frmProgress.ifLoaded()) p->setProgress(text);
    }
    // Lets waiting events through, so that a click on Cancel can set g_CancelRun while the loading
    // is still at work.
    void yield() override { app_.ui.yield(); }
    bool cancelRequested() override { return app_.g_CancelRun != 0; }
    void clearCancel() override { app_.g_CancelRun = 0; }

   private:
    TolvApp& app_;
  };

  QWidget* find(const std::string& control) {
    // Turns the check's control names into widgets. "frmCEC.txtLowPctl" loses its seven-character
    // prefix and txtLowPctl is looked up in the CEC dialog. "chkRegion(3)" leaves "3)", of which
    // atoi reads 3, giving chkRegion[3]. Other names are looked up on this form by object name, so
    // a control's object name must match the name the check uses.
    const std::string cec = "frmCEC.";
    if (control.rfind(cec, 0) == 0)
      return app_.frmCEC->findChild<QWidget*>(toQ(control.substr(cec.size())));
    const std::string region = "chkRegion(";
    if (control.rfind(region, 0) == 0) return form_.chkRegion[std::atoi(control.c_str() + region.size())];
    return form_.findChild<QWidget*>(toQ(control));
  }

  frmDoRu& form_;
  TolvApp& app_;
  // Must stay below app_: members are initialised in the order they are declared, and this one is
  // built from app_.
  FormProgress progress_{app_};
};

}  // namespace

RunCheckWindow frmDoRu::runCheckWindow() const {
  RunCheckWindow w;
  // Texts are copied as they stand in the boxes, with no conversion to numbers and no range test;
  // judging them is left to the check.
  const auto t = [](const plat::qt::TextBox* box) { return plat::qt::controlText(box); };
  const auto d = [](const plat::qt::DropDown* box) { return fromQ(box->text()); };
  w.txtAnalysis = t(txtAnalysis);
  w.txtSeed = t(txtSeed);
  w.txtDataDump = t(txtDataDump);
  w.txtResFile = t(txtResFile);
  w.txtDMF = t(txtDMF);
  w.txtPotency = t(txtPotency);
  w.txtAGM = t(txtAGM);
  w.cmbSPD = d(cmbSPD);
  w.txtSPD = t(txtSPD);
  w.txtWeek1 = t(txtWeek1);
  w.txtWeek2 = t(txtWeek2);
  w.txtSlide = t(txtSlide);
  w.txtApplicatorAge = t(txtApplicatorAge);
  w.txtPlotFN = t(txtPlotFN);
  w.cmbMOE = d(cmbMOE);
  // The box's line ends are LF; the check cuts the comment into lines at CR LF, the line
  // end of every text file the suite writes.
  w.txtComment = plat::replaceAll(fromQ(txtComment->toPlainText()), "\n", "\r\n");
  w.txtMOEOral = t(txtMOEOral);
  w.txtMOEDerm = t(txtMOEDerm);
  w.txtMOEInhal = t(txtMOEInhal);
  w.txtNSIMS = t(txtNSIMS);
  w.cmbMaxExpDermal = d(cmbMaxExpDermal);
  w.cmbMaxExpOral = d(cmbMaxExpOral);
  w.cmbMaxExpInhal = d(cmbMaxExpInhal);
  w.txtOtherYear1 = t(txtOtherYear1);
  w.txtOtherYear2 = t(txtOtherYear2);
  w.txtMaxFileName = t(txtMaxFileName);
  // Pairs each field with its box. A new tick box needs a row here, or the check does not see its
  // value. The first pair is spelled out so that the type of the whole list can be deduced.
  for (auto [to, box] : {std::pair{&w.chkDataDump, chkDataDump}, {&w.chkAdvancedWater, chkAdvancedWater},
                         {&w.chkDietary, chkDietary}, {&w.chkDMF, chkDMF},
                         {&w.chkDrinkingWaterShared, chkDrinkingWaterShared}, {&w.chkNonDietary, chkNonDietary},
                         {&w.chkSavePlot, chkSavePlot}, {&w.chkIncludeOral, chkIncludeOral},
                         {&w.chkIncludeInhal, chkIncludeInhal}, {&w.chkIncludeDermal, chkIncludeDermal},
                         {&w.chkUseSecond, chkUseSecond}, {&w.chkbw, chkbw}, {&w.chkStatWts, chkStatWts},
                         {&w.chkSelfCal, chkSelfCal}, {&w.chkCEC, chkCEC}, {&w.chkMaxFile, chkMaxFile},
                         {&w.chkSeasonAll, chkSeasonAll}, {&w.chkSpring, chkSpring}, {&w.chkSummer, chkSummer},
                         {&w.chkFall, chkFall}, {&w.chkWinter, chkWinter}, {&w.chkRaceAll, chkRaceAll},
                         {&w.chkRaceHisp, chkRaceHisp}, {&w.chkRaceWhite, chkRaceWhite},
                         {&w.chkRaceBlack, chkRaceBlack}, {&w.chkRaceOther, chkRaceOther}})
    *to = box->value();
  // An index with no box counts as unticked. Element 0 is the box for all regions.
  for (int k = 0; k < 10; ++k) w.chkRegion[static_cast<std::size_t>(k)] = chkRegion[k] ? chkRegion[k]->value() : 0;
  for (auto [to, option] :
       {std::pair{&w.optRNGMS, optRNGMS}, {&w.optRNGMT, optRNGMT}, {&w.optRNGMT2, optRNGMT2}, {&w.optMF, optMF},
        {&w.optMale, optMale}, {&w.optFemale, optFemale}, {&w.optInfants, optInfants},
        {&w.optChildren1_2, optChildren1_2}, {&w.optChildren3_6, optChildren3_6},
        {&w.optchildren7_12, optchildren7_12}, {&w.optTeens, optTeens}, {&w.optAdults20_49, optAdults20_49},
        {&w.optAdults50, optAdults50}, {&w.optFemale13_49, optFemale13_49}, {&w.optOther, optOther},
        {&w.optAllInfants, optAllInfants}, {&w.optNursing, optNursing}, {&w.optNonNursing, optNonNursing},
        {&w.optAllFemales, optAllFemales}, {&w.optNotPregLac, optNotPregLac}, {&w.optPregnant, optPregnant},
        {&w.optLactating, optLactating}})
    *to = option->value();
  // Read even when the dialog is hidden, as it normally is during a check; it keeps its values
  // between openings.
  const frmCEC& cec = *app_.frmCEC;
  w.txtCECFlName = t(cec.txtCECFlName);
  w.txtLowPctl = t(cec.txtLowPctl);
  w.txtHighPctl = t(cec.txtHighPctl);
  w.optPctlBounds = cec.optPctlBounds->value();
  w.optExpBounds = cec.optExpBounds->value();
  return w;
}

void frmDoRu::CheckRunParameters(long participantId, int targetIteration, CheckMode mode, int populationSizeOnly,
                                 int& ErrorOut) {
  // The controls are read once, before the check starts. What the check then changes on the form
  // through the services is not copied back into w here.
  RunCheckWindow w = runCheckWindow();
  DoRuCheckServices services(*this, app_);
  RunSettings& run = app_.state.run;
  // The namespace has to be written out: inside this method the plain name would find the member
  // function of the same name instead of the shared check.
  tolv10::CheckRunParameters(app_.state, w, services, app_.ui, participantId, targetIteration, run.g_FirstPeriod,
                             run.g_LastPeriod, run.g_CombinedWeeks, mode, populationSizeOnly, ErrorOut);
}

}  // namespace tolv10
