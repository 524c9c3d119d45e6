/*
 * Takes the output file name and the low and high bounds for a CEC report, the bounds being either
 * percentiles or exposures. The values stay in the form's own controls: nothing here copies them
 * to the run state, and the form is hidden, not unloaded, when the user is done. Each text box is
 * checked when it loses the focus, and both bounds once more on Ok. Ok, Cancel and the close box
 * all end in handBack(), which gives control back to the analysis form; the last two also clear
 * its CEC check box.
 */
#include "tolv10/forms/frmCEC.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"
#include "tolv10/core/runsetup/output_names.h"
#include "tolv10/forms/frmDoRu.h"
#include "tolv10/forms/tolv_app.h"

namespace tolv10 {

namespace {
using namespace plat::qt::builders;
using plat::qt::fromQ;

// The constructor measures this text and the next to reserve the label's height, so making either
// longer can make the dialog taller.
const char* const kPercentileWarning =
    "Warning! If you use 'percentile boundaries' the analysis will take twice as long a Tolvane analysis without "
    "CEC. Thus you may want to reduce the number of iterations that you make for this analysis to reduce the "
    "computation time.";
const char* const kExposureWarning =
    "Warning! If you use 'Exposure Boundaries' you must be careful not to make these boundaries too wide or you will "
    "create several HUGE intermediate files. Best to use exposure boundaries for a specific Region of the exposure "
    "distribution retrieved from a previous analysis with the same set up parameters.";
const char* const kHelpTitle = "Help for CEC Report Set Up";
}  // namespace

frmCEC::frmCEC(TolvApp& app, QWidget* parent) : Form(parent), app_(app) {
  setObjectName("frmCEC");
  setWindowTitle("Tolvane CEC Report Set Up");
  auto* outer = new QVBoxLayout(this);
  // The file name comes first in the tab order.
  auto* fileRow = new QHBoxLayout;
  lblCECFile = addTo(fileRow, makeLabel("lblCECFile", "CEC file name:      (*.CEC)", this));
  txtCECFlName = addTo(fileRow, makeTextBox("txtCECFlName", this));
  plat::qt::setHoldsPath(*txtCECFlName);
  lblCECFile->setBuddy(txtCECFlName);
  outer->addLayout(fileRow);
  // Created here but placed in the button row further down. Qt's default tab order follows
  // creation, so Help comes directly after the file name; moving this line moves it in the tab
  // order.
  Command1 = makeButton("Command1", "&Help", this);
  Frame1 = addTo(outer, makeFrame("Frame1", "CEC Boundaries", this));
  auto* grid = new QGridLayout(Frame1);
  txtHighPctl = makeTextBox("txtHighPctl", Frame1);
  txtLowPctl = makeTextBox("txtLowPctl", Frame1);
  optPctlBounds = makeOption("optPctlBounds", "Percentile Boundaries (2 pass)", Frame1);
  optExpBounds = makeOption("optExpBounds", "Exposure Boundaries (1 pass)", Frame1);
  lblHighPctl = makeLabel("lblHighPctl", "High Percentile (> Low%)", Frame1);
  lblLowPctl = makeLabel("lblLowPctl", "Low Percentile (95-99.9)", Frame1);
  lblHighPctl->setBuddy(txtHighPctl);
  lblLowPctl->setBuddy(txtLowPctl);
  addRow(grid, 0, {optPctlBounds, optExpBounds});
  addRow(grid, 1, {lblLowPctl, txtLowPctl});
  addRow(grid, 2, {lblHighPctl, txtHighPctl});
  lblWarning = addTo(outer, makeLabel("lblWarning", "", this));
  lblWarning->setWordWrap(true);
  lblWarning->setMinimumWidth(420);
  // Room for the longer of the two warnings at the label's narrowest: choosing the other
  // kind of bounds neither squeezes the boundaries' frame nor moves the buttons.
  int warningHeight = 0;
  // Word wrap and the minimum width must be set before this loop, since the measurement depends on
  // both. The larger of the two heights becomes the minimum; a label wider than 420 needs no more
  // lines than that, so the room is enough at greater widths too.
  for (const char* warning : {kPercentileWarning, kExposureWarning}) {
    lblWarning->setText(warning);
    warningHeight = std::max(warningHeight, lblWarning->heightForWidth(lblWarning->minimumWidth()));
  }
  // The texts were set only to be measured; the option handlers put in the one that applies.
  lblWarning->clear();
  lblWarning->setMinimumHeight(warningHeight);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command1);
  buttons->addStretch();
  cndCancel = addTo(buttons, makeButton("cndCancel", "&Cancel CEC", this));
  cmdExit = addTo(buttons, makeButton("cmdExit", "Ok / E&xit", this));
  outer->addLayout(buttons);

  connect(Command1, &QPushButton::clicked, this, &frmCEC::Command1_Click);
  connect(optPctlBounds, &plat::qt::OptionButton::Click, this, &frmCEC::optPctlBounds_Click);
  connect(optExpBounds, &plat::qt::OptionButton::Click, this, &frmCEC::optExpBounds_Click);
  connect(cmdExit, &QPushButton::clicked, this, &frmCEC::cmdExit_Click);
  connect(cndCancel, &QPushButton::clicked, this, &frmCEC::cndCancel_Click);
  // Pairs each text box with its check, so that one loop connects them all; a further checked box
  // needs only an entry here.
  const std::pair<plat::qt::TextBox*, void (frmCEC::*)()> checks[] = {
      {txtLowPctl, &frmCEC::txtLowPctl_LostFocus},
      {txtHighPctl, &frmCEC::txtHighPctl_LostFocus},
      {txtCECFlName, &frmCEC::txtCECFlName_LostFocus}};
  for (const auto& [box, handler] : checks) {
    connect(box, &plat::qt::TextBox::LostFocus, this, handler);
    // Key 13 is Enter: in the file name box it runs the same check without the focus leaving. The
    // two bound boxes are checked only on leaving them and on Ok. The handler is copied into h
    // because a structured binding cannot be captured by plain name before C++20.
    if (box == txtCECFlName)
      connect(box, &plat::qt::TextBox::KeyPress, this, [this, h = handler](int& key) {
        if (key == 13) (this->*h)();
      });
  }
}

// Percentiles are the starting kind. The two label texts are repeated in optPctlBounds_Click and
// have to be kept the same in both places.
void frmCEC::Form_Load() {
  optPctlBounds->setValue(true);
  lblLowPctl->setText("Low Percentile (95-99.9)");
  lblHighPctl->setText("High Percentile (> Low%)");
}

// Only the close box is turned into a cancel. Other ways of unloading go through with cancel
// unchanged and leave the analysis form as it is.
void frmCEC::Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) {
  if (mode != plat::qt::UnloadMode::CloseBox) return;
  // The close box cancels the report as the Cancel button does; the dialog stays loaded.
  cancel = 1;
  cndCancel_Click();
}

// The single place where the checks learn how to read the bounds. Anything but a selected exposure
// option counts as percentiles, even if neither option is on.
CecBoundKind frmCEC::boundKind() const {
  return optExpBounds->value() ? CecBoundKind::Exposures : CecBoundKind::Percentiles;
}

void frmCEC::optPctlBounds_Click() {
  lblLowPctl->setText("Low Percentile (95-99.9)");
  lblHighPctl->setText("High Percentile (> Low%)");
  lblWarning->setText(kPercentileWarning);
}

// Changes the wording only; the text boxes keep their contents. A 97 and a 99 typed as percentiles
// are still there afterwards, and the next check reads them as exposures, because boundKind() is
// asked anew each time.
void frmCEC::optExpBounds_Click() {
  lblLowPctl->setText("Low Exposure");
  lblHighPctl->setText("High Exposure");
  lblWarning->setText(kExposureWarning);
}

// Common end of the bound checks. A refusal that tests false means the value passed; otherwise its
// message is shown and the focus goes to the box the refusal names, which need not be the one just
// left. The focus handlers ignore the result, while cmdExit_Click uses it to stay open.
bool frmCEC::accepted(const CecBoundRefusal& r) {
  if (!r) return true;
  app_.ui.msg(r.message, kCecEntryTitle, plat::Buttons::OK, plat::Icon::Information);
  (r.box == CecBoundRefusal::Box::Low ? txtLowPctl : txtHighPctl)->setFocus();
  return false;
}

void frmCEC::txtLowPctl_LostFocus() { accepted(CheckCecLowBound(boundKind(), fromQ(txtLowPctl->text()))); }

// The low text goes along because the high bound is judged against it, whereas the low check looks
// at the low text alone.
void frmCEC::txtHighPctl_LostFocus() {
  accepted(CheckCecHighBound(boundKind(), fromQ(txtLowPctl->text()), fromQ(txtHighPctl->text())));
}

// The check gets the analysis type and the working folder as well as the name, so the same text
// may be judged differently in another run set-up. A refused name stays in the box for correction,
// with the focus back on it.
void frmCEC::txtCECFlName_LostFocus() {
  const OutputNameCheck r = CheckOutputFileName(OutputNameBox::CecFile, plat::qt::controlText(txtCECFlName),
                                                app_.state.run.g_AnalysisType, app_.state.setup.g_WorkingFolder);
  if (r.refused) {
    app_.ui.msg(r.message, r.title, plat::Buttons::OK, plat::Icon::Information);
    txtCECFlName->setFocus();
    return;
  }
  // An accepted name can come back altered. It is written only when it differs, so an unchanged
  // name does not touch the control.
  if (plat::qt::controlText(txtCECFlName) != r.text) plat::qt::setControlText(txtCECFlName, r.text);
}

// Checks both bounds together, since a box the user never entered has not lost the focus and so
// has not been checked. A refusal keeps the form open with the focus on the box concerned.
void frmCEC::cmdExit_Click() {
  if (!accepted(CheckCecBoundsOnExit(boundKind(), fromQ(txtLowPctl->text()), fromQ(txtHighPctl->text())))) return;
  handBack();
}

// Clearing the analysis form's box is what drops the report. The bounds are not checked, so the
// user can get out with unfinished or refused values in the boxes.
void frmCEC::cndCancel_Click() {
  app_.frmDoRu->chkCEC->setValue(0);
  handBack();
}

// Hiding keeps the entered values in the controls for later reading or another visit. The analysis
// form must be enabled again here, as a disabled Qt window accepts no input.
void frmCEC::handBack() {
  hide();
  frmDoRu& form = *app_.frmDoRu;
  form.setEnabled(true);
  form.show();
}

void frmCEC::Command1_Click() {
  const std::string lf = "\n\r";
  app_.ui.msg("CEC = Critical Exposure Contribution by source and route from all individuals whose total exposures "
              "falls in a user-specified range. CEC is most useful at the high end of total exposure range" +
                  lf + "CEC filename must be specified for output file (*.CEC)." + lf + "CEC Boundaries:" + lf +
                  "Default = 'Percentile boundaries': CEC analysis reports contribution by source (dietary, PE "
                  "water, and AGX file by exposure route) for total exposures in this percentile range (95 to "
                  "100%). Total exposures based on routes included when setting up Tolvane analysis. Enter low and "
                  "high percentile amounts in text boxes as labeled. " +
                  lf + lf +
                  "Exposure Boundaries: CEC analysis reports contribution by source for total exposures in this "
                  "absolute range if you know this in advance (from a previous analysis). BE CAREFUL! If range is "
                  "large, a HUGE intermediate file may be generated without imparting useful information. Enter low "
                  "and high amounts in text boxes as labeled." +
                  lf + lf + "                                            Press OK for more help on CEC report set up.",
              kHelpTitle, plat::Buttons::OK, plat::Icon::Information);
  // Follows once the first message is dismissed. The first text ends by announcing more help, so
  // the two belong together and in this order.
  app_.ui.msg("CEC by Percentile Boundary method requires and extra pass through the analysis to determine exposure "
              "percentiles for this analysis before it can generate the CEC records. Therefore it takes twice as long "
              "as the Exposure Boundary method. This is best done with moderate number of iterations (e.g., < 100). "
              "More iterations are not likely to improve the estimate of CEC.",
              kHelpTitle, plat::Buttons::OK, plat::Icon::Information);
}

}  // namespace tolv10
