// The acute main window: opening a residue file or a batch file.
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

// ------------------------------------------------------------------------------ residue file

void frmAcute::chkBW_Click() {
  if (chkBW->value() == 1) {
    // A batch keeps the endpoint boxes hidden, as batchsetup left them, so checking the box must
    // not bring them back.
    if (s_.BatchMode != 0) return;
    lblUnits->setText("mg/kg bw/day");
    lblUnits2->setText("mg/kg bw/day");
    // The false argument makes hideAll show the controls. lblUnits2 is not in the list and is
    // shown separately below.
    hideAll({lblTox0, lblTox1, lblTox2, txtMOE, lblUnits, txtMOE2, chkPAD}, false);
    // The PAD button appears only if chkPAD is still checked from before, since hiding the
    // controls does not clear that choice.
    if (chkPAD->value() == 1) cmdPAD->show();
    lblUnits2->show();
  } else {
    hideTox();
  }
}

void frmAcute::mnuOpenRes_Click() {
  if (s_.AnalysisRunning != 0) return;
  // An open batch also sets ResidueFileOpen, so this one flag blocks both cases and BatchMode only
  // picks the wording.
  if (s_.ResidueFileOpen != 0) {
    ui_.msg(s_.BatchMode != 0 ? "Can't open new residue file before you close the current batch file."
                              : "Can't open new residue file before you close the current residue file.",
            "Warning", plat::Buttons::OK, plat::Icon::Information);
    return;
  }
  s_.DataFileSelector = 4;
  // Must be 0 before chkBW_Click runs at the end, which returns early in batch mode and would
  // leave the endpoint boxes hidden.
  s_.BatchMode = 0;
  if (!LocateDietarySetupFile(s_, ui_)) {
    mnuExit_Click();
    return;
  }
  plat::qt::setControlText(lblDefault, s_.WorkingFolder);
  int status = 0;
  OpenAcuteResidueFile(status);
  // A cancelled or failed open stops here, before the buttons and the redo state are changed.
  if (status != 0) return;
  s_.RedoCecAvailable = 0;
  cmdRepeatCEC->hide();
  hideAll({cmdPrintAnalysis, cmdPrintResFl}, false);
  hideAll({cmdBatch, lblStart}, true);
  hideAll({chkSaveRpt, chkSaveCEC, fraCEC}, false);
  chkCumulative->setEnabled(false);
  fraResFile->setTitle("Residue File:");
  // Both counts must be above zero: with RdlCount 2 and PointerColumns 0, for example, the Monte
  // Carlo option and the summary button stay hidden.
  const bool monteCarlo = s_.Res.List.RdlCount > 0 && s_.Res.PointerColumns > 0;
  chkMonteCarlo->setVisible(monteCarlo);
  cmdPrintRdfSum->setVisible(monteCarlo);
  s_.RdfsRead = 0;
  chkBW->setValue(1);
  // Called directly so the endpoint boxes are shown even when the box was already checked and
  // setting it changes nothing.
  chkBW_Click();
}

void frmAcute::OpenAcuteResidueFile(int& status) {
  // Cleared first and set to 1 only after the header has been read, so a cancel, a refused retry
  // or a failed read leaves no file marked as open.
  s_.ResidueFileOpen = 0;
  for (;;) {
    plat::FileDialogSpec d;
    switch (s_.ConsumptionDatabase) {
      case 0: d.filter = "Residue files (*.R98)|*.R98;*.r98"; break;
      case 1: d.filter = "Residue files (*.R1D)|*.R1D;*.r1d"; break;
      default: d.filter = "Residue files (*.R10)|*.R10;*.r10"; break;
    }
    if (!plat::endsWithNoCase(s_.g_ResFl, ".R98")) s_.g_ResFl.clear();
    d.title = "Open Residue File";
    d.fileName = s_.g_ResFl;
    d.initialFolder = s_.WorkingFolder;
    d.filterIndex = 1;
    const auto chosen = ui_.openFile(d);
    if (!chosen) {
      status = 1;
      return;
    }
    s_.g_ResFl = *chosen;
    if (plat::fileExists(s_.g_ResFl, s_.ProgramFolder)) break;
    // Agreeing to retry goes round the loop and shows the dialog again; declining ends with status
    // 1, the same as a cancel.
    if (!retryPath(ui_, s_.g_ResFl)) {
      status = 1;
      return;
    }
  }
  ReadAcuteResidueHeader(s_, ui_, status);
  if (status != 0) return;
  fraResFile->show();
  lblResfl1->setText("Filename:");
  lblChemName2->show();
  lblChemName->show();
  plat::qt::setControlText(lblResfl2, plat::shortFileLabel(s_.g_ResFl));
  lblDate2->setText(toQ(plat::fileDateText(s_.g_ResFl)));
  lblChemName2->setText(toQ(s_.Res.ChemicalName));
  txtComment->setPlainText(toQ(s_.Res.FileComment));
  frmParam->setTitle("Acute Analysis Parameters");
  setEndpointBoxes();
  s_.ResidueFileOpen = 1;
  // A name without a folder part leaves the working folder as it was. Otherwise the next file
  // dialog starts in the folder of this file.
  if (plat::hasFolder(s_.g_ResFl)) s_.WorkingFolder = plat::folderPart(s_.g_ResFl);
  plat::qt::setControlText(lblDefault, s_.WorkingFolder);
  fraLineItem->show();
}

// ------------------------------------------------------------------------------ batch

void frmAcute::mnuOpenBatch_Click() {
  if (s_.AnalysisRunning != 0) return;
  if (s_.ResidueFileOpen != 0) {
    ui_.msg(s_.BatchMode != 0 ? "Can't open new batch file before you close the current batch file."
                              : "Can't open new batch file before you close the current residue file.",
            "Warning", plat::Buttons::OK, plat::Icon::Information);
    return;
  }
  // Set before batchsetup, so the steps it calls already see batch mode; the failure branch below
  // sets it back to 0.
  s_.BatchMode = 1;
  s_.DataFileSelector = 4;
  int bu = 0;
  batchsetup(bu);
  if (bu == 0) {
    chkSavePlot->show();
    fraResFile->setTitle("Batch File:");
  } else {
    fraResFile->hide();
    for (QLabel* l : {lblResfl1, lblDate2, lblResfl2}) l->clear();
    // Needed because OpenAcuteBatchFile may already have set the flag to 1 when
    // ReadBatchResidueHeaders then fails. Left at 1, it would block every later open with the
    // "close the current file" message.
    s_.ResidueFileOpen = 0;
    s_.BatchMode = 0;
  }
}

// Opens the batch file first, then reads the headers of its residue files, and sets bu to 1 if
// either step fails. On success bu is left untouched, so the caller must pass it in as 0.
void frmAcute::batchsetup(int& bu) {
  std::string folder;
  int err = 0;
  OpenAcuteBatchFile(folder, err);
  if (err != 0) {
    cmdBatch->hide();
    cmdPrintAnalysis->show();
    bu = 1;
    return;
  }
  if (chkSavePlot->value() == 1) txtPlotfile->hide();
  if (chkDWLOC->value() == 1) txtDWLOC->hide();
  bool anyList = false;
  if (!ReadBatchResidueHeaders(s_, ui_, anyList)) {
    bu = 1;
    return;
  }
  // One residue file with a list is enough to offer Monte Carlo for the whole batch, going by the
  // flag ReadBatchResidueHeaders fills in.
  chkMonteCarlo->setVisible(anyList);
  hideAll({lblTox0, lblTox1, lblTox2, txtMOE, txtMOE2, chkPAD, cmdPAD, lblUnits, lblUnits2, lblStart, lblPlotFile,
             txtPlotfile, lblRptFile, txtRptFile, chkSaveRpt, chkSaveCEC, chkDWLOC, fraCEC},
            true);
  s_.BatchLoaded = 1;
  cmdBatch->show();
  cmdPrintAnalysis->hide();
  frmParam->setTitle("Batch Analysis Parameters");
}

// Returns its outcome in err, which is set only on failure and so must come in as 0; folder is
// filled only on success.
void frmAcute::OpenAcuteBatchFile(std::string& folder, int& err) {
  if (!LocateDietarySetupFile(s_, ui_)) {
    err = 1;
    mnuExit_Click();
    return;
  }
  // A reference, so each name picked below goes straight into the batch state and, after a retry,
  // is offered again by the dialog.
  std::string& name = s_.Batch.BatchFileName;
  for (;;) {
    s_.ResidueFileOpen = 0;
    cmdBatch->hide();
    // A name left from earlier is offered only if it carries the current batch extension;
    // otherwise the dialog starts with an empty name.
    if (!EndsWithExtension(name, s_.BatchFileExtension)) name.clear();
    plat::FileDialogSpec d{"Open New Batch File",
                           "Batch files (*." + s_.BatchFileExtension + ")|*." + s_.BatchFileExtension, 1,
                           s_.WorkingFolder, name};
    const auto chosen = ui_.openFile(d);
    if (!chosen) {
      err = 1;
      return;
    }
    name = *chosen;
    if (plat::fileExists(name, s_.ProgramFolder)) {
      if (plat::hasFolder(name)) s_.WorkingFolder = plat::folderPart(name);
      break;
    }
    if (!retryPath(ui_, name)) {
      err = 1;
      return;
    }
  }
  plat::qt::setControlText(lblDefault, s_.WorkingFolder);
  // Copied because name refers into s_.Batch, which the reader can change through s_; the copy
  // keeps the path whole during the read.
  const std::string chosenName = name;
  if (!ReadAcuteBatchFile(s_, chosenName, ui_)) {
    err = 1;
    return;
  }
  txtComment->setPlainText(plat::qt::normalizeLineBreaks(toQ(s_.Batch.Documentation)));
  fraLineItem->show();
  fraResFile->show();
  lblResfl1->setText("Filename:");
  lblDate2->setText(toQ(plat::fileDateText(s_.Batch.BatchFileName)));
  plat::qt::setControlText(lblResfl2, plat::shortFileLabel(s_.Batch.BatchFileName));
  lblChemName->hide();
  lblChemName2->hide();
  // Set only once the batch file has been read. From here File > Open refuses another file until
  // this one is closed.
  s_.ResidueFileOpen = 1;
  folder = s_.Batch.BatchFolder;
}

}  // namespace peakrun40
