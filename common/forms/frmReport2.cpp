/*
 * Displays a text file in a read-only viewer with a fixed-width font. showReportFile loads the
 * file before it shows anything, so a file that cannot be read gives false and no window. A modal
 * viewer lives on the stack until exec() returns; a modeless one lives on the heap and is set to
 * delete itself when closed.
 */
#include "common/forms/frmReport2.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/core/textio.h"
#include "platform/qt/qt_text.h"

namespace common {

frmReport2::frmReport2(QWidget* parent) : QDialog(parent) {
  setObjectName("frmReport2");
  rtbreport = new QPlainTextEdit(this);
  rtbreport->setObjectName("rtbreport");
  rtbreport->setReadOnly(true);
  rtbreport->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  setFont(fixed);
  rtbreport->setFont(fixed);
  // The text box gets the key presses while it has the focus; the filter lets the dialog see
  // Escape before it does.
  rtbreport->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(rtbreport);
  resize(900, 600);
}

void frmReport2::setCaption(const std::string& caption) { setWindowTitle(plat::qt::toQ(caption)); }

bool frmReport2::loadFile(const std::string& path) {
  std::string bytes;
  if (!plat::readWholeFile(path, bytes)) return false;
  QString text = plat::qt::normalizeLineBreaks(plat::qt::toQ(bytes));
  // A form feed becomes a line break, so a new page simply starts on a new line.
  text.replace('\f', '\n');
  rtbreport->setPlainText(text);
  return true;
}

void frmReport2::showReport(bool modal) {
  if (modal) {
    exec();
  } else {
    show();
    raise();
    activateWindow();
  }
}

bool frmReport2::rtbreport_KeyPress(int keyAscii) {
  if (keyAscii != 27) return false;
  // For a modal viewer, hiding the dialog also ends exec(), so showReport returns to its caller.
  hide();
  return true;
}

bool frmReport2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == rtbreport && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
    return rtbreport_KeyPress(27);
  return QDialog::eventFilter(watched, event);
}

bool showReportFile(const std::string& path, const std::string& caption, bool modal, QWidget* parent) {
  if (modal) {
    frmReport2 viewer(parent);
    if (!viewer.loadFile(path)) return false;
    viewer.setCaption(caption);
    viewer.showReport(true);
    return true;
  }
  auto* viewer = new frmReport2(parent);
  if (!viewer->loadFile(path)) {
    // The viewer was never shown, so no close event will delete it; it has to be deleted here.
    delete viewer;
    return false;
  }
  viewer->setAttribute(Qt::WA_DeleteOnClose);
  viewer->setCaption(caption);
  viewer->showReport(false);
  return true;
}

}  // namespace common
