/*
 * Builds the window for a single-person exposure run and joins it to the run logic. The tick boxes
 * keep three output flags on the form, and Get Calculations copies the texts, ticks and flags into
 * a plain struct. That struct goes to GetIndividualCalculations together with a services object,
 * through which the run logic can reach the controls, the analysis form's parameter check, the
 * aggregate run and the report writer. The run state belongs to the application object, so the
 * analysis form and this one work on the same settings.
 */
#include "tolv10/forms/frmIndividualRecs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"
#include "tolv10/forms/frmDoRu.h"
#include "tolv10/forms/tolv_app.h"

namespace tolv10 {

namespace {

using namespace plat::qt::builders;
using plat::qt::fromQ;
using plat::qt::toQ;

// The SEQN range, survey years and iteration limit are literal text here, while Form_Load builds
// the range labels from the support settings. A change of survey data therefore has to be made in
// this text by hand.
const char* const kHelpText =
    "Individual exposure calculations can be made for any individual (SEQN 31127 to 51623) in the NHANES 2005-2010 "
    "data set and for any given iteration (1-5000).  The best way to select an individual is to perform a Tolvane "
    "analysis with CEC (criticial exposure computations) for a specific set of exposure files and demographic "
    "specifications, then display the CEC report and choose an individual (by PID) listed in this report. The total "
    "daily exposure for this individual and iteration number should be the same as in the CEC report for that "
    "individual provided that you have not changed any parameters on the Tolvane Analysis Screen.  You can generate "
    "an Individual Exposure Report without running the entire analysis first. The files and exposure set-up "
    "parameters on the left side of the exposure analysis screen will be used in the individual exposure analysis; "
    "however, the demographic variables on the right side of that screen are overridden by the PID. ";

// The form's boxes and the procedures behind Get Calculations.
class IndividualServices : public IndividualRunServices {
 public:
  IndividualServices(frmIndividualRecs& form, TolvApp& app) : form_(form), app_(app) {}
  void focus(const std::string& control) override {
    // The lookup goes by Qt object name, so renaming a control in the constructor also affects
    // callers that pass its name as a string. A name that finds nothing is ignored without a
    // message.
    if (QWidget* w = form_.findChild<QWidget*>(toQ(control))) w->setFocus();
  }
  void setText(const std::string& control, const std::string& text) override {
    // The search is by type as well as name: the name of a label or tick box finds nothing here,
    // and the text is dropped.
    if (auto* box = form_.findChild<plat::qt::TextBox*>(toQ(control))) plat::qt::setControlText(box, text);
  }
  void CheckRunParameters(long participantId, int targetIteration, int& status) override {
    app_.frmDoRu->CheckRunParameters(participantId, targetIteration, CheckMode::Run, 0, status);
  }
  // The id, iteration and population flag are non-const references, unlike the values taken by
  // CheckRunParameters, so a caller must allow for their being changed by the run.
  void RunAggregateAnalysis(long long& participantId, int& targetIteration, int& populationSizeOnly,
                            int& status) override {
    app_.runAggregateAnalysis(participantId, targetIteration, populationSizeOnly, status);
  }
  // The run closes the files it opened at its end, whatever its status.
  void closeAllFiles() override {}
  void WriteIndividualExposureReport(int& status) override { app_.writeIndividualExposureReport(status); }

 private:
  frmIndividualRecs& form_;
  TolvApp& app_;
};

}  // namespace

frmIndividualRecs::frmIndividualRecs(TolvApp& app, QWidget* parent) : Form(parent), app_(app) {
  setObjectName("frmIndividualRecs");
  setWindowTitle("Tolvane Individual Exposure Records");
  auto* outer = new QVBoxLayout(this);
  auto* ids = new QGridLayout;
  outer->addLayout(ids);
  lblPID = makeLabel("lblPID", "PID number", this);
  txtPID = makeTextBox("txtPID", this);
  Label1 = makeLabel("Label1", "", this);
  Label2 = makeLabel("Label2", "or", this);
  lblHHID = makeLabel("lblHHID", "SEQN", this);
  txtHHID = makeTextBox("txtHHID", this);
  lblHHIDBound = makeLabel("lblHHIDBound", "", this);
  addRow(ids, 0, {lblPID, txtPID, Label2, lblHHID, txtHHID});
  // The range labels go under their boxes: the five controls of row 0 take columns 0 to 4, which
  // puts txtPID in column 1 and txtHHID in column 4.
  ids->addWidget(Label1, 1, 1);
  ids->addWidget(lblHHIDBound, 1, 4);
  Survey = addTo(outer, makeLabel("Survey", "", this));
  Survey->setWordWrap(true);
  auto* iterationRow = new QHBoxLayout;
  outer->addLayout(iterationRow);
  lblIteratation = addTo(iterationRow, makeLabel("lblIteratation", "Iteration", this));
  txtIteration = addTo(iterationRow, makeTextBox("txtIteration", this));
  txtIteration->setFixedWidth(70);
  lblnote2 = addTo(iterationRow, makeLabel("lblnote2", "1-5000", this));
  iterationRow->addStretch();
  lblNote1 = addTo(outer, makeLabel("lblNote1",
                                    "Participant ID (PID) overrides any population parameters listed on the Run  "
                                    "Parameter screen. If there are not adequate contact distributions assigned for "
                                    "this individual's age in any AGX file, the analysis cannot be performed.",
                                    this));
  lblNote1->setWordWrap(true);
  lblNote1->setMaximumWidth(520);
  chkScreen = addTo(outer, makeCheckBox("chkScreen", "Display to screen", this));
  chkPrinter = addTo(outer, makeCheckBox("chkPrinter", "Send to Printer", this));
  chkSaveFile = addTo(outer, makeCheckBox("chkSaveFile", "Save Report to Disk", this));
  auto* fileRow = new QHBoxLayout;
  outer->addLayout(fileRow);
  lblFileName = addTo(fileRow, makeLabel("lblFileName", "Filename", this));
  txtFileName = addTo(fileRow, makeTextBox("txtFileName", this));
  plat::qt::setHoldsPath(*txtFileName);
  lblFileName2 = addTo(fileRow, makeLabel("lblFileName2", ".CLC", this));
  // The file row keeps its room while "Save Report to Disk" is not ticked: ticking it shows the
  // row without taking height from the explanation above.
  keepPlaceWhenHidden({lblFileName, txtFileName, lblFileName2});
  // Starts hidden to agree with SaveToDisk, which begins at 0; from then on chkSaveFile_Click
  // keeps the two in step.
  hideAll({lblFileName, txtFileName, lblFileName2}, true);
  auto* buttons = new QHBoxLayout;
  outer->addLayout(buttons);
  cmdIndivCalcs = addTo(buttons, makeButton("cmdIndivCalcs", "Get Calculations", this));
  cmdCancel = addTo(buttons, makeButton("cmdCancel", "Cancel\\Exit", this));
  cmdHelp = addTo(buttons, makeButton("cmdHelp", "Help", this));

  connect(chkScreen, &plat::qt::CheckBox::Click, this, &frmIndividualRecs::chkScreen_Click);
  connect(chkPrinter, &plat::qt::CheckBox::Click, this, &frmIndividualRecs::chkPrinter_Click);
  connect(chkSaveFile, &plat::qt::CheckBox::Click, this, &frmIndividualRecs::chkSaveFile_Click);
  connect(cmdIndivCalcs, &QPushButton::clicked, this, &frmIndividualRecs::cmdIndivCalcs_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmIndividualRecs::cmdCancel_Click);
  connect(cmdHelp, &QPushButton::clicked, this, &frmIndividualRecs::cmdHelp_Click);
}

void frmIndividualRecs::Form_Load() {
  const SupportSettings& sup = app_.state.support;
  // ShowOnScreen begins at 0 and is assigned only in chkScreen_Click, so this default tick reaches
  // the flag through the Click signal connected in the constructor.
  chkScreen->setValue(1);
  Label1->setText(toQ(IdRangeLabel(sup.g_FirstPIDNHANES, sup.g_LastPIDNHANES)));
  lblHHIDBound->setText(toQ(IdRangeLabel(sup.g_FirstHHIDNHANES, sup.g_LastHHIDNHANES)));
  Survey->setText(toQ("SEQNs are the NHANES ID for the valid two-day participants in " + sup.g_SurveyName));
}

void frmIndividualRecs::Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) {
  // Any other reason for unloading leaves cancel untouched, so this form does not hold up that
  // unload.
  if (mode != plat::qt::UnloadMode::CloseBox) return;
  cancel = 1;
  cmdCancel_Click();
}

// Only a value of 1 counts as ticked; a third, greyed state of 2 would give 0.
void frmIndividualRecs::chkScreen_Click() { ShowOnScreen = chkScreen->value() == 1 ? 1 : 0; }
void frmIndividualRecs::chkPrinter_Click() { SendToPrinter = chkPrinter->value() == 1 ? 1 : 0; }

void frmIndividualRecs::chkSaveFile_Click() {
  SaveToDisk = chkSaveFile->value() == 1 ? 1 : 0;
  // The row is shown before the focus moves, because a hidden box cannot take typing.
  hideAll({lblFileName, txtFileName, lblFileName2}, SaveToDisk == 0);
  if (SaveToDisk == 1) txtFileName->setFocus();
}

// Takes a snapshot: texts are copied as typed, with no number parsed, so blank or non-numeric
// entries reach the run logic unchanged.
IndividualRecsWindow frmIndividualRecs::boxes() const {
  IndividualRecsWindow w;
  w.txtPID = fromQ(txtPID->text());
  w.txtHHID = fromQ(txtHHID->text());
  w.txtIteration = fromQ(txtIteration->text());
  w.txtFileName = plat::qt::controlText(txtFileName);
  w.chkScreen = chkScreen->value();
  w.chkPrinter = chkPrinter->value();
  w.chkSaveFile = chkSaveFile->value();
  w.ShowOnScreen = ShowOnScreen;
  w.SendToPrinter = SendToPrinter;
  w.SaveToDisk = SaveToDisk;
  return w;
}

void frmIndividualRecs::cmdIndivCalcs_Click() {
  IndividualRecsWindow w = boxes();
  // Holds references to this form and the application and lives on the stack, so it must not be
  // kept beyond this call. Changes made to w do not show in the window; setText on the services
  // does that.
  IndividualServices services(*this, app_);
  GetIndividualCalculations(app_.state, w, services, app_.ui);
}

void frmIndividualRecs::cmdCancel_Click() {
  hide();
  frmDoRu& analysis = *app_.frmDoRu;
  // Enabled before it is shown, since a disabled window would come back without accepting input.
  analysis.setEnabled(true);
  analysis.showForm();
}

void frmIndividualRecs::cmdHelp_Click() {
  app_.ui.msg(kHelpText, "Tolvane Individual Exposure Report", plat::Buttons::OK, plat::Icon::Information);
}

}  // namespace tolv10
