/*
 * Builds the print choice dialog in code and ends it in one of two ways. No option is preselected
 * here and neither button handler looks at the options: frmRDL::sendDistribution sets btnScreen
 * before it shows the dialog modally, and afterwards tests the options one after the other,
 * provided that the form is still loaded.
 */
#include "drevveze40/forms/frmPrintOption.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/controls.h"

namespace drevveze40 {

frmPrintOption::frmPrintOption(QWidget* parent) : plat::qt::Form(parent) {
  setWindowTitle(QStringLiteral("Distribution Computations"));
  setObjectName(QStringLiteral("frmPrintOption"));
  auto* lay = new QVBoxLayout(this);
  fraPrintOptions = new QGroupBox(QStringLiteral("Select print option and press 'Print'"), this);
  auto* frame = new QVBoxLayout(fraPrintOptions);
  btnPrinter = new plat::qt::OptionButton(QStringLiteral("Send to &printer"), fraPrintOptions);
  btnTextFile = new plat::qt::OptionButton(QStringLiteral("Save to &text file "), fraPrintOptions);
  btnScreen = new plat::qt::OptionButton(QStringLiteral("Display to &screen (view only)"), fraPrintOptions);
  for (auto* b : {btnPrinter, btnTextFile, btnScreen}) frame->addWidget(b);
  lay->addWidget(fraPrintOptions);
  // Made without a parent: addLayout below hands it to lay, while both buttons are children of the
  // form itself.
  auto* buttons = new QHBoxLayout;
  cmdprint = new QPushButton(QStringLiteral("P&rint"), this);
  cmdCancelPrint = new QPushButton(QStringLiteral("&Cancel"), this);
  buttons->addWidget(cmdprint);
  buttons->addWidget(cmdCancelPrint);
  lay->addLayout(buttons);
  connect(cmdprint, &QPushButton::clicked, this, &frmPrintOption::cmdprint_Click);
  connect(cmdCancelPrint, &QPushButton::clicked, this, &frmPrintOption::cmdCancelPrint_Click);
}

void frmPrintOption::cmdprint_Click() { hide(); }

void frmPrintOption::cmdCancelPrint_Click() { unload(); }

}  // namespace drevveze40
