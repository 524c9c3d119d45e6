#include "platform/qt/report_viewer.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/core/textio.h"
#include "platform/qt/qt_text.h"

namespace plat::qt {

frmReport2::frmReport2(QWidget* parent) : Form(parent) {
  setObjectName("frmReport2");
  rtbreport = new QPlainTextEdit(this);
  rtbreport->setObjectName("rtbreport");
  rtbreport->setReadOnly(true);
  rtbreport->setLineWrapMode(QPlainTextEdit::NoWrap);
  const QFont fixed = suiteFont("Courier New", 10);
  setFont(fixed);
  rtbreport->setFont(fixed);
  rtbreport->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(rtbreport);
  resize(900, 600);
}

void frmReport2::setCaption(const std::string& caption) { setWindowTitle(displayText(caption)); }

bool frmReport2::loadFile(const std::string& path) {
  std::string bytes;
  if (!plat::readWholeFile(path, bytes)) return false;
  QString text = normalizeLineBreaks(displayText(bytes));
  text.replace(u'\f', u'\n');
  rtbreport->setPlainText(text);
  return true;
}

bool frmReport2::rtbreport_KeyPress(int keyAscii) {
  if (keyAscii != key::Escape) return false;
  hide();
  return true;
}

bool frmReport2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == rtbreport && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
    return rtbreport_KeyPress(key::Escape);
  return Form::eventFilter(watched, event);
}

}  // namespace plat::qt
