/*
 * Shows a progress text for running work and passes a confirmed cancel back through a callback.
 * The constructor creates either a label or a line edit and leaves the other pointer null; the
 * later methods choose their branch by that null test. The button, the close box and Escape all
 * lead to cmdCancel_Click, which asks the question and, on Yes, only makes the request. Stopping
 * the work and unloading the form remain the caller's part.
 */
#include "common/forms/frmProgress.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include "platform/qt/controls.h"
#include "platform/qt/qt_text.h"

namespace common {

// The callback keeps a reference to the caller's int and writes 1 into it, so that variable must
// outlive the form.
frmProgress::frmProgress(int& cancelRequested, plat::Ui& ui, ProgressVariant variant, QWidget* parent)
    : frmProgress([&cancelRequested] { cancelRequested = 1; }, ui, std::move(variant), parent) {}

frmProgress::frmProgress(std::function<void()> requestCancel, plat::Ui& ui, ProgressVariant variant, QWidget* parent)
    : Form(parent), requestCancel_(std::move(requestCancel)), ui_(ui), variant_(std::move(variant)) {
  setObjectName("frmProgress");
  setWindowTitle("Progress");
  auto* layout = new QVBoxLayout(this);
  if (variant_.useLabel) {
    lblProgress = new QLabel(this);
    lblProgress->setTextFormat(Qt::PlainText);
    // Without this a label does not paint its own background, and the white set below would not
    // show.
    lblProgress->setAutoFillBackground(true);
    QPalette p = lblProgress->palette();
    p.setColor(QPalette::Window, Qt::white);
    lblProgress->setPalette(p);
    lblProgress->setMinimumWidth(360);
    layout->addWidget(lblProgress);
  } else {
    txtProgress = new QLineEdit(this);
    txtProgress->setReadOnly(true);
    txtProgress->setMinimumWidth(360);
    layout->addWidget(txtProgress);
  }
  // A progress text may name the file being read.
  plat::qt::setHoldsPath(*progressBox());
  cmdCancel = new QPushButton(plat::qt::toQ(variant_.cancelCaption), this);
  cmdCancel->setAutoDefault(false);
  layout->addWidget(cmdCancel, 0, Qt::AlignHCenter);
  connect(cmdCancel, &QPushButton::clicked, this, &frmProgress::cmdCancel_Click);
}

// Relies on the constructor having created exactly one of the two controls.
QWidget* frmProgress::progressBox() const {
  return lblProgress ? static_cast<QWidget*>(lblProgress) : static_cast<QWidget*>(txtProgress);
}

void frmProgress::setCaption(const std::string& caption) { setWindowTitle(plat::qt::toQ(caption)); }

void frmProgress::setProgress(const std::string& text) {
  const QString t = plat::qt::textToControl(progressBox(), text);
  if (lblProgress) {
    lblProgress->setText(QString(t).replace("\r\n", "\n"));
    // The form grows with a longer progress line rather than cut it off.
    lblProgress->setMinimumWidth(std::max(lblProgress->minimumWidth(), lblProgress->sizeHint().width()));
  }
  // A line edit holds a single line, so a line break becomes a blank here, where the label keeps
  // it: "A\r\nB" reads "A B".
  if (txtProgress) txtProgress->setText(QString(t).replace("\r\n", " "));
}

std::string frmProgress::progressText() const {
  return plat::qt::textOfControl(progressBox(), lblProgress ? lblProgress->text() : txtProgress->text());
}

void frmProgress::setCancelVisible(bool visible) { cmdCancel->setVisible(visible); }

void frmProgress::cmdCancel_Click() {
  if (ui_.msg(variant_.question, "Cancel Confirmation", plat::Buttons::YesNo, plat::Icon::Question) ==
      plat::Answer::Yes)
    requestCancel_();
}

void frmProgress::Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) {
  // The work unloads the form from code when it ends; the close box asks.
  if (mode != plat::qt::UnloadMode::CloseBox) return;
  // Refused before the question is asked, so neither answer closes the form under the running
  // work. While the Cancel button is hidden the close is refused without a question.
  cancel = 1;
  if (cmdCancel->isVisible()) cmdCancel_Click();
}

void frmProgress::keyPressEvent(QKeyEvent* e) {
  // Escape: the same as the close box.
  if (e->key() == Qt::Key_Escape) {
    if (cmdCancel->isVisible()) cmdCancel_Click();
    // Escape ends here even when the Cancel button is hidden, so the base class never gets to act
    // on it.
    return;
  }
  Form::keyPressEvent(e);
}

}  // namespace common
