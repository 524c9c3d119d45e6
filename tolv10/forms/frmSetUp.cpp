/*
 * Edits the program's set-up settings in a modal form. Settings in memory are copied to the boxes
 * by fill(), and OK hands all six box texts to SaveSetUpFile, which reports whether they were
 * saved and, if not, which box is at fault. The Change buttons differ: a picked folder goes to the
 * settings and the box together, while a picked matching file only reaches the box. After a save
 * the form closes and the folder shown on the analysis form is brought up to date.
 */
#include "tolv10/forms/frmSetUp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/core/text.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"
#include "tolv10/core/startup/setup_file.h"
#include "tolv10/forms/frmDoRu.h"
#include "tolv10/forms/tolv_app.h"

namespace tolv10 {

namespace {
using namespace plat::qt::builders;
using plat::qt::fromQ;
using plat::qt::toQ;
}  // namespace

frmSetUp::frmSetUp(TolvApp& app, QWidget* parent) : Form(parent), app_(app) {
  setObjectName("frmSetUp");
  setWindowTitle("Set up variables ");
  auto* outer = new QVBoxLayout(this);
  fraSetUp = addTo(outer, makeFrame("fraSetUp", "", this));
  auto* grid = new QGridLayout(fraSetUp);
  // Puts one caption and its box in columns 0 and 1; column 2 is left for a Change button. The box
  // must exist before the call, since the caption takes it as its buddy: that is what lets the
  // caption's & key move the focus to the box.
  auto labelled = [&](int row, const QString& caption, plat::qt::TextBox* box) {
    auto* label = makeLabel(caption, fraSetUp);
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
  };
  txtResFiles = makeTextBox("txtResFiles", fraSetUp);
  labelled(0, "&Working Files Path:", txtResFiles);
  cmdWorkingFiles = makeButton("cmdWorkingFiles", "Change", fraSetUp);
  grid->addWidget(cmdWorkingFiles, 0, 2);
  txtConsumptionFiles = makeTextBox("txtConsumptionFiles", fraSetUp);
  labelled(1, "&NHANES Dietary Intake Data Files Path:", txtConsumptionFiles);
  cmdCSFIIPath = makeButton("cmdCSFIIPath", "Change", fraSetUp);
  grid->addWidget(cmdCSFIIPath, 1, 2);
  // The hint takes row 2, so the company name goes on in row 3.
  grid->addWidget(makeLabel("(For file directories use full path name, e.g. c:\\Tolv\\)", fraSetUp), 2, 1);
  txtCompanyName = makeTextBox("txtCompanyName", fraSetUp);
  labelled(3, "Company Na&me (for reports):", txtCompanyName);
  txtSourceYN = makeTextBox("txtSourceYN", fraSetUp);
  labelled(4, "&Print sources in residue listing  (Y/N)?", txtSourceYN);
  txtPercentiles = makeTextBox("txtPercentiles", fraSetUp);
  labelled(5, "P&ercentiles Ascending or Descending (A/D)?", txtPercentiles);
  txtDMF = makeTextBox("txtDMF", fraSetUp);
  labelled(6, "&Default Dietary Matching File:", txtDMF);
  cmdDMF = makeButton("cmdDMF", "Change", fraSetUp);
  grid->addWidget(cmdDMF, 6, 2);
  for (auto* b : {txtSourceYN, txtPercentiles}) fitDigits(b, 6);
  for (auto* b : {txtResFiles, txtConsumptionFiles, txtCompanyName, txtDMF}) b->setMinimumWidth(420);
  // These three are the boxes read with controlText and written with setControlText; the others
  // use fromQ and toQ. A new path box needs both this mark and that pair of calls.
  for (auto* b : {txtResFiles, txtConsumptionFiles, txtDMF}) plat::qt::setHoldsPath(*b);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdOkay = addTo(buttons, makeButton("cmdOkay", "&OK", this));
  cmdCancel = addTo(buttons, makeButton("cmdCancel", "Cancel", this));
  outer->addLayout(buttons);

  connect(cmdWorkingFiles, &QPushButton::clicked, this, &frmSetUp::SelectWorkingFolder);
  connect(cmdCSFIIPath, &QPushButton::clicked, this, &frmSetUp::SelectNhanesFolder);
  connect(cmdDMF, &QPushButton::clicked, this, &frmSetUp::cmdDMF_Click);
  connect(cmdOkay, &QPushButton::clicked, this, &frmSetUp::cmdOkay_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmSetUp::cmdCancel_Click);
  connect(txtSourceYN, &plat::qt::TextBox::Change, this, &frmSetUp::txtSourceYN_Change);
  connect(txtPercentiles, &plat::qt::TextBox::Change, this, &frmSetUp::txtPercentiles_Change);
}

void frmSetUp::Form_Load() { fill(); }

// Overwrites whatever is typed in the boxes, so it belongs before the form is shown: LoadSetUpForm
// reads the file again, then calls it.
void frmSetUp::fill() {
  const SetupSettings& s = app_.state.setup;
  plat::qt::setControlText(txtResFiles, s.g_WorkingFolder);
  plat::qt::setControlText(txtConsumptionFiles, s.g_IntakeDataFolder);
  txtCompanyName->setText(toQ(s.g_CompanyName));
  // Both answers are shown in capitals whatever their case in the settings, so a stored "y"
  // appears as "Y".
  txtSourceYN->setText(toQ(plat::upper(s.g_PrintSources)));
  txtPercentiles->setText(toQ(plat::upper(s.g_PercentileOrder)));
  plat::qt::setControlText(txtDMF, s.g_DefaultDMF);
}

void frmSetUp::txtSourceYN_Change() {
  const std::string kept = plat::filterLetterBox(fromQ(txtSourceYN->text()), 'Y', 'N');
  // Only the emptiness of the filter's result counts: text with nothing to keep empties the box,
  // other text stays as typed. The second test ends the matter if clearing raises Change again, as
  // the box is then already empty.
  if (kept.empty() && !txtSourceYN->text().isEmpty()) txtSourceYN->setText(QString());
}

void frmSetUp::txtPercentiles_Change() {
  const std::string kept = plat::filterLetterBox(fromQ(txtPercentiles->text()), 'A', 'D');
  if (kept.empty() && !txtPercentiles->text().isEmpty()) txtPercentiles->setText(QString());
}

// A picked folder is in force at once, before OK.
void frmSetUp::SelectWorkingFolder() {
  // The picker gets the box's text, not the setting, so a path typed but not yet saved counts. No
  // choice leaves box and setting as they were.
  if (const auto f = PickSetUpFolder(app_.ui, "Select path for Working Files ", plat::qt::controlText(txtResFiles))) {
    app_.state.setup.g_WorkingFolder = *f;
    plat::qt::setControlText(txtResFiles, *f);
  }
}

void frmSetUp::SelectNhanesFolder() {
  if (const auto f =
          PickSetUpFolder(app_.ui, "Select path for NHANES Files ", plat::qt::controlText(txtConsumptionFiles))) {
    app_.state.setup.g_IntakeDataFolder = *f;
    plat::qt::setControlText(txtConsumptionFiles, *f);
  }
}

void frmSetUp::cmdDMF_Click() {
  if (const auto f = PickMatchingFile(app_.ui, plat::qt::controlText(txtDMF), app_.state.g_ProgramFolder))
    plat::qt::setControlText(txtDMF, *f);
}

void frmSetUp::cmdOkay_Click() {
  // The values are matched to the members of SetUpBoxes by position. All are text, so two swapped
  // here would still compile.
  const SetUpBoxes boxes{plat::qt::controlText(txtResFiles), plat::qt::controlText(txtConsumptionFiles),
                         fromQ(txtCompanyName->text()),       fromQ(txtSourceYN->text()),
                         fromQ(txtPercentiles->text()),       plat::qt::controlText(txtDMF)};
  TolvState& s = app_.state;
  const SetUpSaveResult r = SaveSetUpFile(boxes, s.g_ProgramFolder, s.setup, app_.ui);
  // A refused save keeps the form open with its texts, and puts the focus on the folder box the
  // result names, if it names one.
  if (!r.saved) {
    if (r.focus == SetUpBox::WorkingFolder) txtResFiles->setFocus();
    if (r.focus == SetUpBox::IntakeFolder) txtConsumptionFiles->setFocus();
    return;
  }
  // The folders remembered for the AGM and PRZM files follow a changed working folder; otherwise
  // they stay where the user last browsed.
  if (r.workingFolderChanged) {
    s.AgmFolder = s.setup.g_WorkingFolder;
    s.g_PRZMFolder = s.setup.g_WorkingFolder;
  }
  unload();
  // The analysis form names the folder; it is shown again by the Analysis item, after the
  // check of the intake data files in the folder now set.
  app_.frmDoRu->showDefaultFolder("Default subdirectory to read/write Tolvane" + s.support.g_ProductSuffix +
                                   " files = \n",
                                   s.setup.g_WorkingFolder);
  app_.frmDoRu->hide();
}

// Typed text and a picked matching file are dropped. A folder picked with Change stays in the
// settings until the set-up file is read again, as LoadSetUpForm does.
void frmSetUp::cmdCancel_Click() { unload(); }

}  // namespace tolv10
