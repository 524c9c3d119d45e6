/*
 * Turns one button press into a number in the caller's OutputChoice. chooseOutput builds the form
 * and shows it modally; the click handlers pass through choose, which stores the destination and
 * hides the form, and chooseOutput then reads the result from that same object. The form holds
 * only a reference to it, so the object must outlive the form.
 */
#include "common/forms/frmSPD.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"

namespace common {

using namespace plat::qt::builders;

frmSPD::frmSPD(OutputChoice& choice, std::function<bool(OutputChoice&)> diskFileStep, QWidget* parent)
    : Form(parent), choice_(choice), diskFileStep_(std::move(diskFileStep)) {
  setObjectName("frmSPD");
  lblPrompt = makeLabel("", this);
  lblPrompt->hide();
  cmdScreen = makeButton("", "&Screen", this);
  cmdPrinter = makeButton("", "&Printer", this);
  cmdDiskFile = makeButton("", "&Disk File", this);
  cmdCancel = makeButton("", "&Cancel", this);
  auto* buttons = new QHBoxLayout;
  addAll(buttons, {cmdScreen, cmdPrinter, cmdDiskFile, cmdCancel});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblPrompt);
  layout->addLayout(buttons);
  connect(cmdScreen, &QPushButton::clicked, this, &frmSPD::cmdScreen_Click);
  connect(cmdPrinter, &QPushButton::clicked, this, &frmSPD::cmdPrinter_Click);
  connect(cmdDiskFile, &QPushButton::clicked, this, &frmSPD::cmdDiskFile_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmSPD::cmdCancel_Click);
}

void frmSPD::setCaption(const std::string& caption) { setWindowTitle(plat::qt::displayText(caption)); }

// An empty prompt hides the label again, so the layout gives it no room.
void frmSPD::setPrompt(const std::string& prompt) {
  lblPrompt->setText(plat::qt::toQ(prompt));
  lblPrompt->setVisible(!prompt.empty());
}

void frmSPD::setDiskFileEnabled(bool enabled) { cmdDiskFile->setEnabled(enabled); }

// The destination is stored before hiding, since the caller reads it once the modal show ends.
void frmSPD::choose(int destination) {
  choice_.ReportDestination = destination;
  hide();
}

void frmSPD::cmdScreen_Click() { choose(1); }
void frmSPD::cmdPrinter_Click() { choose(2); }
void frmSPD::cmdCancel_Click() { choose(0); }

// Without a step the button does nothing; 3 is stored only after the step returns true.
void frmSPD::cmdDiskFile_Click() {
  // A cancelled or refused disk-file step leaves the chooser open and nothing changed.
  if (diskFileStep_ && diskFileStep_(choice_)) choose(3);
}

// Escape stores 0 even over a nonzero preset, unlike the close box.
void frmSPD::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    cmdCancel_Click();
    return;
  }
  Form::keyPressEvent(e);
}

int chooseOutput(OutputChoice& choice, const std::string& caption, std::function<bool(OutputChoice&)> diskFileStep,
                 QWidget* parent) {
  // The step is moved into the form, so this factory can serve only once.
  plat::qt::FormHolder<frmSPD> form([&] { return new frmSPD(choice, std::move(diskFileStep), parent); });
  form->setCaption(caption);
  plat::qt::showModal(*form);
  return choice.ReportDestination;
}

}  // namespace common
