/*
 * Lets the user name a PRZM-EXAMS residue file and leaves its path and that of its partner file in
 * app_.state.run, where g_PE1File and g_PE2File form the pair. Ticking the box opens the file
 * dialog, and an accepted path goes only into the text box; cmdExit_Click is what reads it back,
 * derives the partner, checks both files and stores them. Clearing the box works at once instead:
 * its handler empties the pair without waiting for OK. The form can therefore hold a path on
 * screen that the program state does not have yet.
 */
#include "tolv10/forms/frmAdvWater.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"
#include "tolv10/core/agm/water_files.h"
#include "tolv10/forms/frmDoRu.h"
#include "tolv10/forms/tolv_app.h"

namespace tolv10 {

namespace {
using namespace plat::qt::builders;
// Caption of the help box and of the refusals in cmdExit_Click; the messages in chooseFile carry
// their own captions.
constexpr const char* kTitle = "Advanced Water Analysis";
}  // namespace

frmAdvWater::frmAdvWater(TolvApp& app, QWidget* parent) : Form(parent), app_(app) {
  setObjectName("frmAdvWater");
  setWindowTitle("Advanced Water Analysis ");
  auto* outer = new QVBoxLayout(this);
  chkPEWaterRes = addTo(outer, makeCheckBox("chkPEWaterRes", "Use PRZM-EXAMS Water Residues", this));
  auto* fileRow = new QHBoxLayout;
  lblPRZMFileName = addTo(fileRow, makeLabel("lblPRZMFileName", "PRZM-EXAMS File:", this));
  txtPRZMFileName = addTo(fileRow, makeTextBox("txtPRZMFileName", this));
  plat::qt::setHoldsPath(*txtPRZMFileName);
  txtPRZMFileName->setMinimumWidth(360);
  cmdShowPRZM = addTo(fileRow, makeButton("cmdShowPRZM", "&Show File Sumary", this));
  outer->addLayout(fileRow);
  fraWater = addTo(outer, makeFrame("fraWater", "Water Consumption Source", this));
  auto* water = new QVBoxLayout(fraWater);
  optBoth = addTo(water, makeOption("optBoth", "Both", fraWater));
  optDrinking = addTo(water, makeOption("optDrinking", "Drinking Water       (8601XXXXXX)", fraWater));
  optFoodBased = addTo(water, makeOption("optFoodBased", "Food-Based Water (8602XXXXXX)", fraWater));
  auto* buttons = new QHBoxLayout;
  cmdHelp = addTo(buttons, makeButton("cmdHelp", "&Help", this));
  buttons->addStretch();
  cmdExit = addTo(buttons, makeButton("cmdExit", "OK / &Exit", this));
  cmdCancel = addTo(buttons, makeButton("cmdCancel", "&Cancel", this));
  outer->addLayout(buttons);
  hideAll({lblPRZMFileName, cmdShowPRZM}, true);
  // The file's row keeps its room while hidden: ticking or clearing the box neither widens
  // the window nor moves the buttons.
  keepPlaceWhenHidden({lblPRZMFileName, txtPRZMFileName, cmdShowPRZM});

  connect(chkPEWaterRes, &plat::qt::CheckBox::Click, this, &frmAdvWater::chkPEWaterRes_Click);
  connect(cmdExit, &QPushButton::clicked, this, &frmAdvWater::cmdExit_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmAdvWater::cmdCancel_Click);
  connect(cmdShowPRZM, &QPushButton::clicked, this, &frmAdvWater::cmdShowPRZM_Click);
  connect(cmdHelp, &QPushButton::clicked, this, &frmAdvWater::cmdHelp_Click);
}

void frmAdvWater::Form_Load() { fraWater->hide(); }

// Works through the box's value so that the cleared branch of chkPEWaterRes_Click does the rest:
// it hides the file row, empties the text box and empties both paths.
void frmAdvWater::clearBox() { chkPEWaterRes->setValue(0); }

void frmAdvWater::chkPEWaterRes_Click() {
  TolvState& s = app_.state;
  if (chkPEWaterRes->value() != 1) {
    hideAll({lblPRZMFileName, txtPRZMFileName, cmdShowPRZM}, true);
    txtPRZMFileName->clear();
    s.run.g_PE1File.clear();
    s.run.g_PE2File.clear();
    return;
  }
  // A path already held in g_PE1File means the tick was not a request for a new file: no dialog
  // opens and the row stays as it is. To choose another file the box has to be cleared first,
  // which empties the path and lets the next tick get past this line.
  if (!s.run.g_PE1File.empty()) return;
  hideAll({lblPRZMFileName, txtPRZMFileName, cmdShowPRZM}, false);
  chooseFile();
}

// Runs inside the box's own Click handler, so each clearBox() below re-enters chkPEWaterRes_Click;
// that nested call takes the cleared branch and returns here.
void frmAdvWater::chooseFile() {
  TolvState& s = app_.state;
  // Taken from the working folder on first use and kept as long as the form exists. It does not
  // follow the folder of a chosen file, so a repeated dialog starts in the same place.
  if (folder_.empty()) folder_ = s.setup.g_WorkingFolder;
  std::string previous;
  for (;;) {
    plat::FileDialogSpec d;
    d.title = "Open PRZM-EXAMS File";
    d.filter = "Residue files (*.PE1)|*.PE1";
    d.initialFolder = folder_;
    // On a repeat the last choice is offered again only if it matches the filter, in either case
    // of letters: "run7.pe1" comes back, "run7.txt" gives an empty name. On the first pass
    // previous is empty, and so is the name.
    d.fileName = plat::endsWithNoCase(previous, ".PE1") ? previous : "";
    const std::optional<std::string> chosen = app_.ui.openFile(d);
    // Done before the answer is looked at, so the current folder is the program folder again after
    // a cancelled dialog as well as after a choice.
    plat::setCurrentFolder(s.g_ProgramFolder);
    if (!chosen) {
      // The box is cleared before the form is unloaded because the clearing handler still works on
      // the form's controls.
      clearBox();
      unload();
      return;
    }
    previous = *chosen;
    if (plat::fileExists(*chosen)) break;
    if (app_.ui.msg("Can't find file " + *chosen +
                        ".  The pathname is probably incorrect. Press 'OK' to return to dialog box and make sure that "
                        "the path name and file name are correctly matched, or press 'Cancel' to return to main menu.",
                    "Path error", plat::Buttons::OKCancel, plat::Icon::Exclamation) != plat::Answer::OK)
      return;
  }
  // An empty partner name counts as a missing partner. Only when both files exist does the path
  // reach the text box; g_PE1File stays empty until OK.
  const std::string partner = PartnerOfPe1(previous);
  if (!partner.empty() && plat::fileExists(partner)) {
    plat::qt::setControlText(txtPRZMFileName, previous);
    return;
  }
  app_.ui.msg("Can't use PRZM-EXAMS file " + previous + " because the partner file " + partner + " is not available.",
              "PRZM-EXAMS file specification", plat::Buttons::OK, plat::Icon::Information);
  // Unlike a cancelled dialog, a missing partner leaves the form open, with the box cleared and
  // ready to be ticked again.
  clearBox();
}

// Without the tick, OK means no PRZM-EXAMS data: the pair is emptied and the analysis form's own
// advanced water box is cleared too. With the tick, the form closes only once both files have been
// found.
void frmAdvWater::cmdExit_Click() {
  TolvState& s = app_.state;
  if (chkPEWaterRes->value() != 1) {
    s.run.g_PE1File.clear();
    s.run.g_PE2File.clear();
    app_.frmDoRu->chkAdvancedWater->setValue(0);
    unload();
    return;
  }
  // Read from the text box because the user may have edited the path since the dialog. It is
  // stored before it is checked, so each refusal below has to empty it again through clearBox().
  // Trimming serves the length test alone: "a.b" has 3 characters and is refused without a look at
  // the disk, while a longer path is looked up exactly as typed.
  s.run.g_PE1File = plat::qt::controlText(txtPRZMFileName);
  // A path too short to hold a name and extension is refused like a missing file.
  if (plat::trim(s.run.g_PE1File).size() < 4 || !plat::fileExists(s.run.g_PE1File)) {
    app_.ui.msg("Can't find file " + s.run.g_PE1File + ". The pathname may be incorrect. ", kTitle, plat::Buttons::OK,
                plat::Icon::Exclamation);
    clearBox();
    chkPEWaterRes->setFocus();
    return;
  }
  // Derived afresh from the text as it now stands, since the partner found by chooseFile belongs
  // to the path chosen then.
  s.run.g_PE2File = PartnerOfPe1(s.run.g_PE1File);
  if (!plat::fileExists(s.run.g_PE2File)) {
    app_.ui.msg("Can't use PRZM-EXAMS file " + s.run.g_PE1File + " because the partner file " + s.run.g_PE2File +
                    " is not available. The pathname may be incorrect. ",
                kTitle, plat::Buttons::OK, plat::Icon::Information);
    clearBox();
    chkPEWaterRes->setFocus();
    return;
  }
  unload();
}

// A path that is only in the text box is dropped, as nothing has copied it to the state. A pair
// emptied by clearing the box stays empty, and the analysis form's check box is not touched.
void frmAdvWater::cmdCancel_Click() { unload(); }

void frmAdvWater::cmdShowPRZM_Click() {
  // Uses the text box and not g_PE1File, so the summary can be seen before OK has stored the path.
  // A blank box is ignored without a message.
  std::string path = plat::qt::controlText(txtPRZMFileName);
  if (plat::trim(path).empty()) return;
  ShowPrzmExamsSummary(path, app_.state.g_ProgramFolder, app_.ui);
}

void frmAdvWater::cmdHelp_Click() {
  const std::string sep = "\n\r\n\r";
  app_.ui.msg(
      "To include a PRZM-EXAMS residue data file for water analysis, click on the box labeled 'Use PRZM-EXAMS Water "
      "Residues'. This will open a dialog box showing files in the current path having the extension 'PE1'; you can "
      "import these files from any folder." +
          sep +
          "To use a different PRZM-EXAMS file than the file currently shown on this form, click the 'Use PRZM-EXAMS' "
          "box twice, once to clear it, then again to make it active; a diaglog box with available PR1 files will "
          "reappear. " +
          sep + "PR1 files are generated using the PRZM-EXAMS file conversion utility with specially formated residue data files." +
          sep +
          "PRZM-EXAMS residue data will only be applied to Direct Water and Indirect Water (except bottled water) if "
          "they are specifically included in the current DREV-VEZE residue file. The residue amounts for all water "
          "types with non-zero residues in the current DREV-VEZE residue file will be replaced by the PRZM-EXAMS "
          "residues (except for bottled water)." +
          sep + "Click on 'Ok/Exit' to return to the analysis set-up screen.",
      kTitle, plat::Buttons::OK, plat::Icon::Information);
}

}  // namespace tolv10
