// The acute main window: the analysis options and the boxes that check what is typed.
#include "peakrun40/forms/frmAcute.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/forms/frmPAD.h"
#include "common/forms/frmProgress.h"
#include "common/forms/frmSPD.h"
#include "common/forms/residue_file_frame.h"
#include "peakrun40/core/acute_batch.h"
#include "peakrun40/core/acute_custom.h"
#include "peakrun40/core/acute_listing.h"
#include "peakrun40/core/acute_residue.h"
#include "peakrun40/core/acute_startup.h"
#include "platform/core/text.h"
#include "peakrun40/core/engine.h"
#include "peakrun40/forms/frmBatchEdit.h"
#include "peakrun40/forms/frmCustom.h"
#include "peakrun40/forms/frmReportSpecs.h"
#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"
#include "peakrun40/forms/frmAcute_helpers.h"

namespace peakrun40 {

using namespace acute_window;

// ------------------------------------------------------------------------------ options

void frmAcute::chkPAD_Click() {
  // The box shows two things at once: the button that opens the PAD window here, and the PAD frame
  // in the custom populations window. Both follow the same tick, so a change to one without the
  // other leaves the two windows disagreeing.
  const bool on = chkPAD->value() == 1;
  cmdPAD->setVisible(on);
  loadCustomWindow().fraPADCustom->setVisible(on);
}

void frmAcute::cmdPAD_Click() {
  // Rows stop with the standard populations: the slots behind them belong to the custom
  // populations of a run.
  const int rows = std::min<int>(s_.PadRowCount, s_.StandardPopulationCount - s_.FirstPadPopulation + 1);
  // The row count includes both ends: with 20 standard populations and a first PAD population of
  // 3, at most 20 - 3 + 1 = 18 rows are shown, fewer when PadRowCount is smaller. A first
  // population beyond the last standard one could give a negative count, which max turns into 0.
  common::PadWindowSetup setup{"Acute", "Command1", s_.FirstPadPopulation, std::max(rows, 0)};
  common::showPadWindow(ui_, s_.PADValues, s_.StandardPopulationNames, setup);
}

// Saving the report and the DWLOC box exclude each other here, so ticking this one clears
// chkDWLOC. The plot box is offered only beside a saved report and starts unticked. In batch mode
// the name box stays hidden, because the batch file's list gives the report names.
void frmAcute::chkSaveRpt_Click() {
  if (chkSaveRpt->value() == 1) {
    chkDWLOC->setValue(0);
    chkSavePlot->show();
    chkSavePlot->setValue(0);
    lblPlotFile->setText("File Name (*.PLT)");
    if (s_.BatchMode == 0) {
      // The last argument of hideAll is the hidden state: false shows the controls, true hides
      // them. The focus moves to the name box only after it has been shown.
      hideAll({lblRptFile, txtRptFile}, false);
      txtRptFile->setFocus();
    } else {
      hideAll({lblRptFile, txtRptFile}, true);
    }
  } else {
    hideAll({lblRptFile, txtRptFile, chkSavePlot, lblPlotFile, txtPlotfile}, true);
  }
}

// The plot name can be typed only when the box is ticked and no batch is in use; either condition
// failing hides the label and the box together.
void frmAcute::chkSavePlot_Click() {
  if (chkSavePlot->value() == 1 && s_.BatchMode == 0) {
    hideAll({lblPlotFile, txtPlotfile}, false);
    txtPlotfile->setFocus();
  } else {
    hideAll({lblPlotFile, txtPlotfile}, true);
  }
}

void frmAcute::chkTwoDayAvg_Click() { s_.TwoDayAverage = chkTwoDayAvg->value() == 1 ? 1 : 0; }

// The reversal, half-life and chkHoldRes options belong to the line item analysis. They are reset
// as well as hidden, so that a value chosen earlier does not stay behind in a control the user can
// no longer see.
void frmAcute::optDaily_Click() {
  chkReversal->hide();
  chkReversal->setValue(0);
  hideAll({lblHalfLife, txtHalfLife}, true);
  txtHalfLife->clear();
  chkHoldRes->hide();
  chkHoldRes->setValue(0);
}

// chkHoldRes needs both this option and Monte Carlo. chkMonteCarlo_Click applies the same rule
// from its side, so the order in which the user picks the two does not matter; change both
// handlers together.
void frmAcute::optLineItem_Click() {
  chkReversal->show();
  if (chkMonteCarlo->value() == 1) {
    chkHoldRes->show();
  } else {
    chkHoldRes->hide();
    chkHoldRes->setValue(0);
  }
}

// The half-life boxes and the CEC frame take turns: ticking shows the first and hides the second.
// On unticking, the frame comes back only when no batch is loaded.
void frmAcute::chkReversal_Click() {
  if (chkReversal->value() == 1) {
    hideAll({lblHalfLife, txtHalfLife}, false);
    fraCEC->hide();
  } else {
    hideAll({lblHalfLife, txtHalfLife}, true);
    if (s_.BatchLoaded == 0) fraCEC->show();
  }
}

void frmAcute::chkMonteCarlo_Click() {
  if (chkMonteCarlo->value() == 1) {
    hideAll({lblIterations, txtIterations, lblSeed, txtSeed}, false);
    txtIterations->setFocus();
    // Four things must hold before chkCumulative can be ticked: Monte Carlo, a saved CEC file, RDF
    // files that allow it (CumulativeRdfs is 1) and an RDF summary already made
    // (RdfSummaryNotCumulative is 0). chkSaveCEC_Click repeats the test, as either box may be
    // ticked last. Enabling does not tick the box.
    if (chkSaveCEC->value() == 1 && s_.RdfSummaryNotCumulative == 0 && s_.CumulativeRdfs == 1) {
      chkCumulative->setEnabled(true);
    } else {
      chkCumulative->setEnabled(false);
      // A disabled box would keep its tick, so it is cleared too.
      chkCumulative->setValue(0);
    }
    if (optLineItem->value()) {
      chkHoldRes->show();
    } else {
      chkHoldRes->hide();
      chkHoldRes->setValue(0);
    }
  } else {
    // Everything that depends on Monte Carlo goes with it: the number boxes, chkCumulative, fraRNG
    // and chkHoldRes. The typed iterations and seed stay in their hidden boxes and are back when
    // the user ticks again.
    hideAll({lblIterations, txtIterations, lblSeed, txtSeed}, true);
    chkCumulative->setEnabled(false);
    chkCumulative->setValue(0);
    fraRNG->hide();
    chkHoldRes->hide();
    chkHoldRes->setValue(0);
  }
}

// Shows or hides the whole set of CEC controls. The low and high limits exist twice, as percentile
// lists and as exposure amount boxes under the same two labels, so exactly one pair is shown,
// chosen by optExpAmt.
void frmAcute::chkSaveCEC_Click() {
  if (chkSaveCEC->value() == 1) {
    hideAll({lblCECFlName, txtCECFlName, lblNrecords, txtNRecords, lblMinPerc, txtMinPerc, chkSurpress,
               chkCumulative},
              false);
    txtCECFlName->setFocus();
    hideAll({lblLowPctl, cmdCumCECHelp, chkExcel}, false);
    chkExcel->setEnabled(true);
    // The repeat button appears only when an earlier run left something to redo; unticking hides
    // it again without touching RedoCecAvailable.
    if (s_.RedoCecAvailable != 0) cmdRepeatCEC->show();
    lblHighPctl->show();
    if (chkMonteCarlo->value() == 1 && s_.RdfSummaryNotCumulative == 0 && s_.CumulativeRdfs == 1) {
      chkCumulative->setEnabled(true);
    } else {
      chkCumulative->setEnabled(false);
      chkCumulative->setValue(0);
    }
    fraCECBase->show();
    if (optExpAmt->value()) {
      hideAll({txtLowExpAmt, txtHighExpAmt}, false);
      hideAll({cmbLowPctl, cmbHighPctl}, true);
    } else {
      // Percentiles are the default whenever exposure amounts are not chosen, so one of the two
      // options is set from here on. The lists are shown explicitly as well, since the option may
      // have been set already and then nothing changes.
      optPercentile->setValue(true);
      hideAll({cmbLowPctl, cmbHighPctl}, false);
      hideAll({txtLowExpAmt, txtHighExpAmt}, true);
    }
  } else {
    hideAll({lblCECFlName, txtCECFlName, lblNrecords, txtNRecords, lblMinPerc, txtMinPerc, chkExcel, chkCumulative,
               chkSurpress, lblLowPctl, cmbLowPctl, lblHighPctl, cmbHighPctl, cmdRepeatCEC, cmdCumCECHelp, fraCECBase,
               txtLowExpAmt, txtHighExpAmt},
              true);
    chkCumulative->setEnabled(false);
    chkCumulative->setValue(0);
  }
}

// The two labels are shared with the percentile lists, so their captions change along with the
// controls that are shown; optPercentile_Click is the mirror image.
void frmAcute::optExpAmt_Click() {
  lblLowPctl->setText("Low Exposure Amt");
  lblHighPctl->setText("High Exposure Amt");
  hideAll({cmbLowPctl, cmbHighPctl}, true);
  hideAll({txtLowExpAmt, txtHighExpAmt}, false);
}

void frmAcute::optPercentile_Click() {
  lblLowPctl->setText("Low Percentile");
  lblHighPctl->setText("High Percentile");
  hideAll({cmbLowPctl, cmbHighPctl}, false);
  hideAll({txtLowExpAmt, txtHighExpAmt}, true);
}

// Ticking exchanges a .CEC ending for .CSV and unticking does the reverse, whatever the letter
// case: run1.cec becomes run1.CSV. A name with neither ending has the wanted one appended, and the
// label follows.
void frmAcute::chkExcel_Click() {
  const bool excel = chkExcel->value() == 1;
  setText(txtCECFlName, withExtension(text(txtCECFlName), excel ? ".CSV" : ".CEC", excel ? ".CEC" : ".CSV"));
  lblCECFlName->setText(excel ? "File Name (*.CSV)" : "File Name (*.CEC)");
}

void frmAcute::cmbHighPctl_Click() { cmbHighPctl->update(); }
void frmAcute::cmbLowPctl_Click() { cmbLowPctl->update(); }

void frmAcute::cmbHighPctl_LostFocus() {
  cmbHighPctl->update();
  const float high = PercentileValue(plat::qt::fromQ(cmbHighPctl->text()));
  const float low = PercentileValue(plat::qt::fromQ(cmbLowPctl->text()));
  // A high value of 95 or less is the fault of this box, so the focus returns here. When the pair
  // is in the wrong order, such as high 97 with low 99, the user is sent to the low box instead.
  if (high <= 95)
    refuseLeave(cmbHighPctl, "High Percentile for CEC records must be greater than 95%.)", "CEC High Percentile");
  else if (high <= low)
    refuseLeave(cmbLowPctl, "High Percentile for CEC records cannot be equal to or less than the Low Percentile.)",
                "CEC Low Percentile");
}

// Rebuilds the high list so that it offers only values above the low one. Each row is the first
// row without its leading entries, padded with blanks to seven entries.
void frmAcute::refillHighPercentiles(float low, float high) {
  static const std::vector<std::vector<const char*>> lists = {
      {"96%", "97%", "97.5%", "98%", "99%", "99.9%", "100%"},
      {"97%", "97.5%", "98%", "99%", "99.9%", "100%", "  "},
      {"97.5%", "98%", "99%", "99.9%", "100%", "  ", "  "},
      {"98%", "99%", "99.9%", "100%", "  ", "  ", "  "},
      {"99%", "99.9%", "100%", "   ", "   ", "   ", "   "},
      {"99.9%", "100%", "   ", "   ", "   ", "   ", "   "},
      {"100%", "   ", "   ", "   ", "   ", "   ", "   "}};
  const float bounds[] = {96, 97, 97.5f, 98, 99, 99.9f};
  // pick counts the bounds that low has reached and so names the row. A low of 95 reaches none and
  // gets the row from 96%; 97.5 passes three and gets the row from 98%; 99.9 passes all six and
  // leaves just 100%. There must be one more row than there are bounds.
  size_t pick = 0;
  while (pick < 6 && low >= bounds[pick]) ++pick;
  cmbHighPctl->clear();
  for (const char* entry : lists[pick]) cmbHighPctl->addItem(entry);
  // The chosen value is written back after the list has been emptied and refilled, otherwise the
  // user's choice would be lost.
  cmbHighPctl->setText(toQ(plat::bareForm(high) + "%"));
}

void frmAcute::cmbLowPctl_LostFocus() {
  cmbLowPctl->update();
  float high = PercentileValue(plat::qt::fromQ(cmbHighPctl->text()));
  const float low = PercentileValue(plat::qt::fromQ(cmbLowPctl->text()));
  // A high value that the new low has reached or passed is raised to 100: moving low to 99.9 while
  // high is 99 leaves 100% selected. This comes before the refill, which writes high back into the
  // box.
  if (high <= low) high = 100;
  // 95 itself is accepted. A refused value returns before the refill, so the high list still fits
  // the earlier low value.
  if (low < 95) {
    refuseLeave(cmbLowPctl, "Low Percentile for CEC records cannot be less than 95%.)", "CEC Low Percentile");
    return;
  }
  refillHighPercentiles(low, high);
}

// Steps (3) to (5) correspond to the tests in chkMonteCarlo_Click and chkSaveCEC_Click; making the
// RDF summary is what sets RdfSummaryNotCumulative to 0. Keep this text in line with those tests.
void frmAcute::cmdCumCECHelp_Click() {
  ui_.msg(
      "The Cumulative CEC function will only be activated when the following conditions are met:\r\n\r\n"
      "(1) Every commodity in the current residue file must have an associated RDF file.\r\n\r\n"
      "(2) Every referenced RDF file in the residue file must have the RDF keyword 'NCHEMCIALS' inside the RDF file "
      "and the appropriate aggregate and disaggregate residue data for each residue observation in the file.\r\n\r\n"
      "(3) You must click on 'Monte Carlo Analysis' and specify the number of iterations and the seed number.\r\n\r\n"
      "(4) You must click on 'Save CEC File' and specify the CEC report criteria.\r\n\r\n"
      "(5) You must click on 'RDF Summary' at the bottom of the form, which will display a list of RDF files "
      "associated with this analysis. If the first 4 criteria are met, then the RDF Summary report will show the "
      "assignment of chemicals in each of the RDF files for use in the cumulative analysis.\r\n\r\n"
      "(6) If all of the above conditions are met, the 'Cumulative CEC' check box will be enabled; you must check "
      "this to perform the cumulative analysis.",
      "Cumulative CEC analysis", plat::Buttons::OK, plat::Icon::Information);
}

void frmAcute::cmdClear_Click() {
  if (s_.AnalysisRunning != 0) return;
  if (ui_.msg("Are you sure you want to clear this form? Note: Use File/Close to clear residue file name and "
              "information.",
              "Confirmation", plat::Buttons::YesNo, plat::Icon::Question) != plat::Answer::Yes)
    return;
  chkMonteCarlo->setValue(0);
  txtIterations->clear();
  txtSeed->clear();
  for (int i : chkStandard.indices()) chkStandard[i]->setValue(0);
  for (int i : txtCustomName.indices()) txtCustomName[i]->clear();
  // The custom populations live in the run state as well as in the name boxes, so their completed
  // flags, saved names and PAD values are emptied together with the boxes.
  s_.CustomDefinitionComplete = {};
  s_.SavedCustomNames = {};
  s_.CustomPAD = {};
  txtMOE->clear();
  txtMOE2->clear();
  txtComment->clear();
  chkPAD->setValue(0);
  cmdPAD->hide();
  chkSavePlot->setValue(0);
  chkSaveRpt->setValue(0);
  chkSaveCEC->setValue(0);
  chkDWLOC->setValue(0);
  txtPlotfile->clear();
  txtRptFile->clear();
  // The form's starting state has this box ticked. Setting 1 on a box that is already ticked
  // changes nothing, so its handler is called directly in that case; either way it runs once.
  if (chkBW->value() == 1)
    chkBW_Click();
  else
    chkBW->setValue(1);
  chkSecondAdj->setValue(0);
  txtMinPerc->clear();
  txtCECFlName->clear();
  chkExcel->setValue(0);
  chkCumulative->setValue(0);
  chkCumulative->setEnabled(false);
  chkCumulative->setValue(0);
  chkSurpress->setValue(0);
  // With a low of 99% the high list may hold only 99.9% and 100%, the same entries
  // refillHighPercentiles would pick for it.
  cmbLowPctl->setText("99%");
  cmbHighPctl->clear();
  cmbHighPctl->addItem("99.9%");
  cmbHighPctl->addItem("100%");
  cmbHighPctl->setText("100%");
  optDaily->setValue(true);
  optPercentile->setValue(true);
  // Choosing optPercentile shows the percentile lists, but the CEC box has just been unticked, so
  // they are hidden again. This has to stay after the option is set.
  hideAll({cmbLowPctl, cmbHighPctl}, true);
}

// A refused leave check: its message, then the focus back in the box.  The focus move
// makes another box lose the focus; run as a focus handler (also from Enter), its own check
// waits for its next leave, so that two refused boxes do not hand the focus back and forth.
void frmAcute::refuseLeave(QWidget* box, const std::string& text, const std::string& title) {
  const plat::qt::FocusHandlerScope handling(*box);
  // Recorded before the message opens, because the message itself can move the focus while it is
  // on the screen.
  leaveRefused_ = box;
  ui_.msg(text, title, plat::Buttons::OK, plat::Icon::Information);
  box->setFocus();
}

// The leave checks of the file name boxes: path, forbidden characters, extension.
void frmAcute::fileNameLeft(TextBox* box, const std::string& pathMessage) {
  const std::string name = plat::trim(text(box));
  // An empty name is no error at this point; the user may leave the box and fill it later.
  if (name.empty()) return;
  // A colon or backslash means that a path was typed, which gets the caller's own message. A
  // forward slash is caught by the next test as a forbidden character.
  if (name.find(':') != std::string::npos || name.find('\\') != std::string::npos) {
    refuseLeave(box, pathMessage, "DREV-VEZE Acute Module");
    return;
  }
  if (name.find_first_of("?*/<>|\"") != std::string::npos) {
    refuseLeave(box, "Illegal character in filename " + name + "  Do not use the following characters: ?*/<>|\"",
                "Illegal filename");
    return;
  }
  // Report names get .AC10 appended unless they have it, so run1.txt becomes run1.txt.AC10. CEC
  // names follow chkExcel. Any other box is treated as the plot box: run1 and run1.DWP both become
  // run1.PLT, run1.txt becomes run1.txt.PLT, and run1.plt stays as typed.
  std::string fixed = name;
  if (box == txtRptFile) {
    if (!plat::endsWithNoCase(name, ".AC10")) fixed = name + ".AC10";
  } else if (box == txtCECFlName) {
    const bool excel = chkExcel->value() == 1;
    fixed = withExtension(name, excel ? ".CSV" : ".CEC", excel ? ".CEC" : ".CSV");
  } else if (!plat::hasExtension(name)) {
    fixed = name + ".PLT";
  } else if (plat::endsWithNoCase(name, ".DWP")) {
    fixed = name.substr(0, name.size() - 4) + ".PLT";
  } else if (!plat::endsWithNoCase(name, ".PLT")) {
    fixed = name + ".PLT";
  }
  // Written back even when no extension was added, which also drops the blanks around the name.
  setText(box, fixed);
}

void frmAcute::txtRptFile_LostFocus() {
  fileNameLeft(txtRptFile,
               "Do not include a path with the report filename (or do not use the characters \\ or : in the filename).");
}

void frmAcute::txtPlotfile_LostFocus() {
  fileNameLeft(txtPlotfile,
               "Do not include a path with the plot filename (or do not use the characters \\ or : in the filename).");
}

void frmAcute::txtCECFlName_LostFocus() {
  // Leaving this box arms the minimum percentage check again, should txtMinPerc_LostFocus have
  // been waiting to let one leave pass.
  MinPercWarned = 0;
  fileNameLeft(txtCECFlName,
               "Do not include a path with the CEC filename (or do not use the characters \\ or : in the filename).");
}

// Both limits are allowed values, so with 1 to 5000 the number 5000 passes and 5001 is refused.
// With numericTest the text must also be a number as a whole; without it only the range of what
// val reads from the text counts. Returns false after a refusal, so that the caller can react.
bool frmAcute::numberLeft(TextBox* box, double low, double high, bool numericTest, const std::string& message,
                          const std::string& title) {
  const std::string t = text(box);
  const double v = plat::val(t);
  if ((numericTest && !plat::isNumeric(t)) || v < low || v > high) {
    refuseLeave(box, message, title);
    return false;
  }
  return true;
}

void frmAcute::txtIterations_LostFocus() {
  if (plat::trim(text(txtIterations)).empty()) return;
  numberLeft(txtIterations, 1, 5000, true, "Number of iterations must be 1-5000.", "Warning");
}

void frmAcute::txtSeed_LostFocus() {
  if (plat::trim(text(txtSeed)).empty()) return;
  numberLeft(txtSeed, 0, 32000, true, "Seed Number must be 0-32000.", "Warning");
}

// A refusal lets the next leave pass unchecked, so the user is not held in the box: 60 is refused
// at the first leave, passes at the second and is checked again at the third. An empty box is
// accepted.
void frmAcute::txtMinPerc_LostFocus() {
  if (MinPercWarned != 0) {
    MinPercWarned = 0;
    return;
  }
  if (plat::trim(text(txtMinPerc)).empty()) return;
  if (!numberLeft(txtMinPerc, 0.1, 50, true,
                  "When generating a CEC file, you must specify a minimum exposure contribution for individual "
                  "ingredient and foodform combination of between .1 and 50%.",
                  "Warning"))
    MinPercWarned = 1;
}

// Unlike the other number boxes this one has no early return for empty text, so the range check
// runs on whatever the box holds.
void frmAcute::txtNRecords_LostFocus() {
  numberLeft(txtNRecords, 1, 40000, false, "Number of printed CEC records must be between 1 and 40000.", "CEC Setup");
}

// A typed value goes into the run state as soon as the box is left, while an empty box leaves the
// stored value as it was. txtMOE2_LostFocus does the same for RfdAcute.
void frmAcute::txtMOE_LostFocus() {
  if (!plat::trim(text(txtMOE)).empty()) s_.Res.NoelAcute = static_cast<float>(plat::val(text(txtMOE)));
}

void frmAcute::txtMOE2_LostFocus() {
  if (!plat::trim(text(txtMOE2)).empty()) s_.Res.RfdAcute = static_cast<float>(plat::val(text(txtMOE2)));
}

}  // namespace peakrun40
