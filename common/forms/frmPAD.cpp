/*
 * Lets the user edit a run of entries of a PAD table in text boxes and writes them back only as a
 * whole. Form_Load turns the entries into rows; from then on the boxes hold the working copy,
 * until store() has checked them and copies them to the table. The Exit button and the close box
 * both go through store(), and stored_ keeps the unload that follows a successful Exit from
 * storing again. showPadWindow runs this cycle from creation to deletion.
 */
#include "common/forms/frmPAD.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/core/numforms.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"
#include "platform/core/text.h"

namespace common {

using namespace plat::qt::builders;

namespace {

// A box's text is a PAD when it is empty or a number of 0 or more.
bool acceptable(const std::string& text) {
  std::string t = plat::trim(text);
  // Blank text passes before the numeric test is reached; "-1" is numeric but fails on its value.
  return t.empty() || (plat::isNumeric(t) && plat::val(t) >= 0);
}

}  // namespace

frmPAD::frmPAD(plat::Ui& ui, std::vector<float>& values, const std::vector<std::string>& names, PadWindowSetup setup,
               QWidget* parent)
    : Form(parent), lblPop(this), txtPAD(this), ui_(ui), values_(values), names_(names), setup_(std::move(setup)) {
  setObjectName("frmPAD");
  setWindowTitle(plat::qt::toQ(setup_.kindWord + " PAD Values"));
  auto* outer = new QVBoxLayout(this);
  lblUnits = makeLabel("lblUnits", "mg/kg-bw-day", this);
  auto* head = new QHBoxLayout;
  head->addStretch();
  head->addWidget(lblUnits);
  outer->addLayout(head);
  // Must stay the second item of the outer layout: Form_Load fetches it by index 1 and casts it
  // without a check.
  outer->addLayout(new QGridLayout);  // the rows, created at load
  lblHelp = makeLabel("lblHelp", "", this);
  lblHelp->setWordWrap(true);
  outer->addWidget(lblHelp);
  auto* buttons = new QHBoxLayout;
  cmdExit = makeButton("cmdExit", "E&xit/Save", this);
  cmdExit->setDefault(true);  // Enter in a box moves on; elsewhere it saves
  cmdClear = makeButton(QString::fromStdString(setup_.clearButtonName), "Clear ", this);
  addAll(buttons, {cmdExit, cmdClear});
  outer->addLayout(buttons);

  // keyCode is handed on by reference, so the 0 that the handler writes gets back to the sender of
  // the signal.
  connect(&txtPAD, &plat::qt::ControlArrayBase::KeyDown, this,
          [this](int index, int& keyCode, int shift) { txtPAD_KeyDown(index, keyCode, shift); });
  connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
  connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
}

void frmPAD::Form_Load() {
  // The size becomes an int before the subtraction, so a first population beyond the tables gives
  // a negative count, which the next line turns into no rows. With 34 names and values and
  // firstPopulation 1, at most 33 rows remain.
  const int available = static_cast<int>(std::min(values_.size(), names_.size())) - setup_.firstPopulation;
  rows_ = std::max(0, std::min(setup_.rowCount, available));
  auto* grid = static_cast<QGridLayout*>(static_cast<QVBoxLayout*>(layout())->itemAt(1)->layout());
  for (int k = 0; k < rows_; ++k) {
    const int p = setup_.firstPopulation + k;
    auto* name = makeLabel(QString("lblPop_%1").arg(k), plat::qt::toQ(names_[p]), this);
    auto* box = makeTextBox(QString("txtPAD_%1").arg(k), this);
    // A stored 0 is shown as an empty box, the same form in which the user enters "no PAD".
    box->setText(values_[p] == 0 ? QString() : plat::qt::toQ(plat::plainForm(values_[p])));
    lblPop.add(k, name);
    txtPAD.add(k, box);
    // The rows from the fourteenth on stand in a second column (the window has always set
    // them apart), so that 33 populations fit a screen 768 pixels high.
    const int gridRow = k < 13 ? k : k - 13;
    // Row 13, the fourteenth, goes to grid row 0, columns 3 and 4; column 2 stays empty as the gap
    // between the two blocks.
    const int gridCol = k < 13 ? 0 : 3;
    grid->addWidget(name, gridRow, gridCol);
    grid->addWidget(box, gridRow, gridCol + 1);
  }
  if (rows_ > 13) grid->setColumnMinimumWidth(2, plat::qt::twips(300));
  lblHelp->setText("Populations with blank PAD or PAD = 0 will use the current RfD endpoint.");
}

// Brings any row number into range before focusing its box. A C++ remainder keeps the sign of the
// dividend, hence the second addition: with 33 rows, -1 becomes 32 and 33 becomes 0. The early
// return also prevents a remainder by zero.
void frmPAD::moveTo(int row) {
  if (rows_ == 0) return;
  row = (row % rows_ + rows_) % rows_;
  txtPAD[row]->setFocus();
}

void frmPAD::txtPAD_KeyDown(int index, int& keyCode, int /*shift*/) {
  using namespace plat::qt::key;
  if (keyCode != Down && keyCode != Enter && keyCode != Up) return;
  const int step = keyCode == Up ? -1 : 1;
  // Cleared before the checks below, so the key counts as handled even when the text is refused
  // and the focus stays. The direction is taken from keyCode first for that reason.
  keyCode = 0;
  plat::qt::TextBox* box = txtPAD[index];
  if (!box) return;
  if (!acceptable(plat::qt::fromQ(box->text()))) {
    box->clear();
    box->setFocus();
    return;
  }
  moveTo(index + step);
}

// Works in two passes: the first stops at the first refused box, and only when it has passed them
// all does the second write. The table therefore never receives part of the boxes.
bool frmPAD::store() {
  for (int k = 0; k < rows_; ++k) {
    const std::string text = plat::qt::fromQ(txtPAD[k]->text());
    if (acceptable(text)) continue;
    ui_.msg("The PAD of " + names_[setup_.firstPopulation + k] + " must be a number of 0 or more (" + plat::trim(text) +
                " is not). Leave the box blank or enter 0 for no PAD.",
            setup_.kindWord + " PAD Values", plat::Buttons::OK, plat::Icon::Information);
    txtPAD[k]->setFocus();
    return false;
  }
  for (int k = 0; k < rows_; ++k)
    values_[setup_.firstPopulation + k] = static_cast<float>(plat::val(plat::qt::fromQ(txtPAD[k]->text())));
  stored_ = true;
  return true;
}

bool frmPAD::cmdExit_Click() {
  if (!store()) return false;
  // stored_ is already set here, so Form_QueryUnload lets this unload through without a second
  // check.
  unload();
  return true;
}

void frmPAD::Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) {
  // When the application is ending the boxes are neither checked nor stored, so no message can
  // hold up the exit.
  if (stored_ || mode == plat::qt::UnloadMode::AppEnding) return;
  if (!store()) cancel = 1;
}

void frmPAD::cmdClear_Click() {
  if (ui_.msg("Are you sure that you want to clear all entries in this form?", "Confirmation", plat::Buttons::YesNo,
              plat::Icon::Question) != plat::Answer::Yes)
    return;
  for (int k = 0; k < rows_; ++k) txtPAD[k]->clear();
}

void showPadWindow(plat::Ui& ui, std::vector<float>& values, const std::vector<std::string>& names,
                   const PadWindowSetup& setup) {
  // The QPointer becomes null if the form is destroyed while it is shown; the delete below then
  // acts on null instead of on a dead object.
  QPointer<frmPAD> form(new frmPAD(ui, values, names, setup));
  plat::qt::showModal(*form);
  delete form.data();
}

}  // namespace common
