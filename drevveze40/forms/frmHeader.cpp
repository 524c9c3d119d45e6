/*
 * Takes the chemical name, four dose figures, Q* and a comment from the user and stores them in
 * the residue file model. cmdOK_Click checks all the input before it writes any of it;
 * cmdheadercancel_Click writes nothing. Both set closingAllowed_ before unloading, because
 * Form_QueryUnload refuses to close while that flag is 0.
 */
#include "drevveze40/forms/frmHeader.h"

#include <cmath>
#include <limits>
#include <utility>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include "drevveze40/core/state.h"
#include "platform/core/text.h"
#include "platform/core/numforms.h"
#include "platform/qt/qt_text.h"

namespace drevveze40 {

using plat::qt::fromQ;

frmHeader::frmHeader(DrevState& s, plat::Ui& ui) : s_(s), ui_(ui) {
  setObjectName("frmHeader");
  setWindowTitle("Residue File Header Data");
  auto* grid = new QGridLayout(this);
  // The box is passed as a reference to the pointer, so each call fills in the member named in it.
  // A null unit leaves the third column of that row empty.
  auto row = [this, grid](int r, const char* label, plat::qt::TextBox*& box, const char* unit) {
    grid->addWidget(new plat::qt::Label(label, this), r, 0);
    box = new plat::qt::TextBox(this);
    grid->addWidget(box, r, 1);
    if (unit) grid->addWidget(new plat::qt::Label(unit, this), r, 2);
    plat::qt::selectAllOnEntry(*box);
  };
  grid->addWidget(new plat::qt::Label("You must enter the chemical name to be evaluated. ", this), 0, 1, 1, 2);
  row(1, "Chemical Name:", txtChemName, nullptr);
  row(2, "Reference Dose (Chronic):", txtRDC, "mg/kg body-wt/day");
  row(3, "Reference Dose (Acute):", txtRDA, "mg/kg body-wt/day");
  row(4, "Noel (Chronic):", txtNoelC, "mg/kg body-wt/day");
  row(5, "Noel (Acute):", txtNoelA, "mg/kg body-wt/day");
  row(6, "Q*:", txtQStar, nullptr);
  row(7, "Comment:", txtComment, nullptr);
  txtChemName->setMinimumWidth(300);
  auto* buttons = new QHBoxLayout;
  cmdOK = new QPushButton("&Finished (Exit)", this);
  cmdheadercancel = new QPushButton("&Cancel (Exit)", this);
  cmdOK->setDefault(true);  // Enter finishes
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdheadercancel);
  grid->addLayout(buttons, 8, 0, 1, 3);
  connect(cmdOK, &QPushButton::clicked, this, &frmHeader::cmdOK_Click);
  connect(cmdheadercancel, &QPushButton::clicked, this, &frmHeader::cmdheadercancel_Click);
  setEscapeButton(cmdheadercancel);  // the close box is refused: Escape cancels
}

// Clearing the flag at load makes the form refuse to close until one of the two buttons is used.
void frmHeader::Form_Load() { closingAllowed_ = 0; }

void frmHeader::Form_QueryUnload(int& cancel, plat::qt::UnloadMode) {
  if (closingAllowed_ == 0) cancel = 1;
}

void frmHeader::cmdOK_Click() {
  // A name of blanks alone is refused too. Trimming serves only this test: the name is stored
  // below as typed.
  if (plat::trim(fromQ(txtChemName->text())).empty()) {
    ui_.msg("You must enter the chemical name before you can exit this screen.", "Warning", plat::Buttons::OK,
            plat::Icon::Information);
    txtChemName->setFocus();
    return;
  }
  // A number beyond the single-precision range would be written to the residue file as a
  // text that no reader takes back: it is refused before anything is stored.
  const std::pair<plat::qt::TextBox*, const char*> numbers[] = {{txtRDC, "Reference Dose (Chronic)"},
                                                                {txtRDA, "Reference Dose (Acute)"},
                                                                {txtNoelC, "Noel (Chronic)"},
                                                                {txtNoelA, "Noel (Acute)"},
                                                                {txtQStar, "Q*"}};
  for (const auto& [box, label] : numbers) {
    // Taking the absolute value covers both signs: 1E39 and -1E39 exceed the limit of about 3.4E38
    // and are refused, while the limit itself passes. The first box that fails gets the message
    // and the focus, and the later ones are not looked at.
    if (std::fabs(plat::val(fromQ(box->text()))) <= std::numeric_limits<float>::max()) continue;
    ui_.msg(std::string(label) + ": the value " + plat::trim(fromQ(box->text())) +
                " is too large. Values must lie between -3.402823E+38 and 3.402823E+38.",
            "Warning", plat::Buttons::OK, plat::Icon::Information);
    box->setFocus();
    return;
  }
  // From here on nothing can be refused, so the model receives either all seven values or none.
  ResidueFileModel& m = s_.model;
  auto number = [](plat::qt::TextBox* box) { return plat::toSingle(plat::val(fromQ(box->text()))); };
  m.ChemicalName = fromQ(txtChemName->text());
  m.RfdChronic = number(txtRDC);
  m.RfdAcute = number(txtRDA);
  m.NoelChronic = number(txtNoelC);
  m.NoelAcute = number(txtNoelA);
  m.QStar = number(txtQStar);
  m.FileComment = fromQ(txtComment->text());
  // The flag must be set before unload(), or Form_QueryUnload would cancel the closing.
  closingAllowed_ = 1;
  unload();
}

void frmHeader::cmdheadercancel_Click() {
  // The model is left untouched, so what was typed in the boxes is not stored.
  closingAllowed_ = 1;
  unload();
}

}  // namespace drevveze40
