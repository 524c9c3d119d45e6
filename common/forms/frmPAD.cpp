#include "common/forms/frmPAD.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/core/numforms.h"
#include "platform/qt/qt_text.h"

namespace common {

namespace {

std::string trimmed(const std::string& s) {
  auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A box's text is a PAD when it is empty or a number of 0 or more.
bool acceptable(const std::string& text) {
  std::string t = trimmed(text);
  return t.empty() || (plat::isNumeric(t) && plat::val(t) >= 0);
}

}  // namespace

frmPAD::frmPAD(plat::Ui& ui, std::vector<float>& values, const std::vector<std::string>& names, PadWindowSetup setup,
               QWidget* parent)
    : QDialog(parent), lblPop(this), txtPAD(this), ui_(ui), values_(values), names_(names), setup_(std::move(setup)) {
  setObjectName("frmPAD");
  const int available = static_cast<int>(std::min(values_.size(), names_.size())) - setup_.firstPopulation;
  rows_ = std::clamp(std::min(setup_.rowCount, available), 0, 1000);

  auto* outer = new QVBoxLayout(this);
  lblUnits = new QLabel("mg/kg-bw-day", this);
  lblUnits->setObjectName("lblUnits");
  auto* head = new QHBoxLayout;
  head->addStretch();
  head->addWidget(lblUnits);
  outer->addLayout(head);

  auto* grid = new QGridLayout;
  for (int k = 0; k < rows_; ++k) {
    auto* name = new plat::qt::Label(this);
    name->setObjectName(QString("lblPop_%1").arg(k));
    auto* box = new plat::qt::TextBox(this);
    box->setObjectName(QString("txtPAD_%1").arg(k));
    lblPop.add(k, name);
    txtPAD.add(k, box);
    // A gap before the fourteenth row, as the window has always had.
    const int gridRow = k < 13 ? k : k + 1;
    grid->addWidget(name, gridRow, 0);
    grid->addWidget(box, gridRow, 1);
  }
  if (rows_ > 13) grid->setRowMinimumHeight(13, plat::qt::twips(100));
  outer->addLayout(grid);

  lblHelp = new QLabel(this);
  lblHelp->setObjectName("lblHelp");
  lblHelp->setWordWrap(true);
  outer->addWidget(lblHelp);
  auto* buttons = new QHBoxLayout;
  cmdExit = new QPushButton("E&xit/Save", this);
  cmdExit->setObjectName("cmdExit");
  cmdClear = new QPushButton("Clear ", this);
  cmdClear->setObjectName(QString::fromStdString(setup_.clearButtonName));
  cmdClear->setAutoDefault(false);
  cmdExit->setAutoDefault(false);
  buttons->addWidget(cmdExit);
  buttons->addWidget(cmdClear);
  outer->addLayout(buttons);

  connect(&txtPAD, &plat::qt::ControlArrayBase::KeyDown, this,
          [this](int index, int& keyCode, int shift) { txtPAD_KeyDown(index, keyCode, shift); });
  connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
  connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
  Form_Load();
}

void frmPAD::Form_Load() {
  setWindowTitle(plat::qt::toQ(setup_.kindWord + " PAD Values"));
  for (int k = 0; k < rows_; ++k) {
    const int p = setup_.firstPopulation + k;
    lblPop[k]->setText(plat::qt::toQ(names_[p]));
    txtPAD[k]->setText(values_[p] == 0 ? QString() : plat::qt::toQ(plat::plainForm(values_[p])));
  }
  lblHelp->setText("Populations with blank PAD or PAD = 0 will use the current RfD endpoint.");
}

void frmPAD::moveTo(int row) {
  if (rows_ == 0) return;
  row = (row % rows_ + rows_) % rows_;
  txtPAD[row]->setFocus();
}

void frmPAD::txtPAD_KeyDown(int index, int& keyCode, int /*shift*/) {
  using namespace plat::qt::key;
  if (keyCode != Down && keyCode != Enter && keyCode != Up) return;
  const int step = keyCode == Up ? -1 : 1;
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

bool frmPAD::cmdExit_Click() {
  for (int k = 0; k < rows_; ++k) {
    const std::string text = plat::qt::fromQ(txtPAD[k]->text());
    if (acceptable(text)) continue;
    ui_.msg("The PAD of " + names_[setup_.firstPopulation + k] + " must be a number of 0 or more (" + trimmed(text) +
                " is not). Leave the box blank or enter 0 for no PAD.",
            setup_.kindWord + " PAD Values", plat::Buttons::OK, plat::Icon::Information);
    txtPAD[k]->setFocus();
    return false;
  }
  for (int k = 0; k < rows_; ++k)
    values_[setup_.firstPopulation + k] = static_cast<float>(plat::val(plat::qt::fromQ(txtPAD[k]->text())));
  stored_ = true;
  accept();
  return true;
}

void frmPAD::cmdClear_Click() {
  if (ui_.msg("Are you sure that you want to clear all entries in this form?", "Confirmation", plat::Buttons::YesNo,
              plat::Icon::Question) != plat::Answer::Yes)
    return;
  for (int k = 0; k < rows_; ++k) txtPAD[k]->clear();
}

void frmPAD::closeEvent(QCloseEvent* e) {
  // The close box leaves the window as Exit/Save does, with the same check.
  if (stored_ || cmdExit_Click())
    e->accept();
  else
    e->ignore();
}

void frmPAD::reject() {
  if (!stored_) cmdExit_Click();
}

void showPadWindow(plat::Ui& ui, std::vector<float>& values, const std::vector<std::string>& names,
                   const PadWindowSetup& setup, QWidget* parent) {
  frmPAD form(ui, values, names, setup, parent);
  form.exec();
}

}  // namespace common
