#include "common/forms/frmProgress.h"

#include <algorithm>

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include "platform/qt/qt_text.h"

namespace common {

frmProgress::frmProgress(int& cancelRequested, plat::Ui& ui, ProgressVariant variant, QWidget* owner)
    : frmProgress([&cancelRequested] { cancelRequested = 1; }, ui, std::move(variant), owner) {}

frmProgress::frmProgress(std::function<void()> requestCancel, plat::Ui& ui, ProgressVariant variant, QWidget* owner)
    : QDialog(owner), requestCancel_(std::move(requestCancel)), ui_(ui), variant_(std::move(variant)) {
  setObjectName("frmProgress");
  setModal(false);
  setWindowTitle("Progress");
  auto* layout = new QVBoxLayout(this);
  if (variant_.useLabel) {
    lblProgress = new QLabel(this);
    lblProgress->setTextFormat(Qt::PlainText);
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
  cmdCancel = new QPushButton(plat::qt::toQ(variant_.cancelCaption), this);
  cmdCancel->setAutoDefault(false);
  layout->addWidget(cmdCancel, 0, Qt::AlignHCenter);
  connect(cmdCancel, &QPushButton::clicked, this, &frmProgress::cmdCancel_Click);
}

void frmProgress::setCaption(const std::string& caption) { setWindowTitle(plat::qt::toQ(caption)); }

void frmProgress::setProgress(const std::string& text) {
  const QString t = plat::qt::toQ(text);
  if (lblProgress) {
    lblProgress->setText(QString(t).replace("\r\n", "\n"));
    // The form grows with a longer progress line rather than cut it off.
    lblProgress->setMinimumWidth(std::max(lblProgress->minimumWidth(), lblProgress->sizeHint().width()));
  }
  if (txtProgress) txtProgress->setText(QString(t).replace("\r\n", " "));
}

std::string frmProgress::progressText() const {
  return plat::qt::fromQ(lblProgress ? lblProgress->text() : txtProgress->text());
}

void frmProgress::setCancelVisible(bool visible) { cmdCancel->setVisible(visible); }

void frmProgress::cmdCancel_Click() {
  if (ui_.msg(variant_.question, "Cancel Confirmation", plat::Buttons::YesNo, plat::Icon::Question) ==
      plat::Answer::Yes)
    requestCancel_();
}

void frmProgress::closeEvent(QCloseEvent* e) {
  // The work closes the form from code when it ends; a close from the window system asks.
  if (!e->spontaneous()) {
    e->accept();
    return;
  }
  e->ignore();
  if (cmdCancel->isVisible()) cmdCancel_Click();
}

void frmProgress::reject() {
  // Escape: the same as the close box.
  if (cmdCancel->isVisible()) cmdCancel_Click();
}

}  // namespace common
