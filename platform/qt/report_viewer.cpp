/*
 * Shows a report's bytes as text in a read-only box that fills the window. A load reads the whole
 * file before it touches the box, so a failed read returns false with the old text still standing.
 * The derived viewer picks the wrapping and turns rich text into plain text first, then shares the
 * same last step.
 */
#include "platform/qt/report_viewer.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/core/rtf_text.h"
#include "platform/core/textio.h"
#include "platform/qt/qt_text.h"

namespace plat::qt {

namespace {
// The report viewer's own size and the size of its font.
constexpr int kReportWidth = 900, kReportHeight = 600;
constexpr double kReportPoints = 10;
}  // namespace

frmReport2::frmReport2(QWidget* parent) : Form(parent) {
  setObjectName("frmReport2");
  rtbreport = new QPlainTextEdit(this);
  rtbreport->setObjectName("rtbreport");
  rtbreport->setReadOnly(true);
  rtbreport->setLineWrapMode(QPlainTextEdit::NoWrap);
  const QFont fixed = suiteFont("Courier New", kReportPoints);
  setFont(fixed);
  rtbreport->setFont(fixed);
  // Keys go to the box that has the focus, not to the form, so the form has to watch the box to
  // see Escape.
  rtbreport->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(rtbreport);
  resize(kReportWidth, kReportHeight);
}

void frmReport2::setCaption(const std::string& caption) { setWindowTitle(displayText(caption)); }

bool frmReport2::loadFile(const std::string& path) {
  std::string bytes;
  if (!plat::readTextFile(path, bytes)) return false;
  showText(bytes);
  return true;
}

void frmReport2::showText(const std::string& bytes) {
  QString text = normalizeLineBreaks(displayText(bytes));
  // Each form feed adds a break to those already there: "a\n\fb" becomes "a\n\nb", a blank line
  // between the pages.
  text.replace(u'\f', u'\n');
  rtbreport->setPlainText(text);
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

frmReport3::frmReport3(QWidget* parent) : frmReport2(parent) { setObjectName("frmReport3"); }

// The wrapping is set on every load that succeeds, since the same box may have held the other kind
// of file before.
bool frmReport3::loadFile(const std::string& path, bool richText) {
  std::string bytes;
  if (!plat::readTextFile(path, bytes)) return false;
  // A page of prose wraps at the window's width; a report keeps its columns on long lines.
  rtbreport->setLineWrapMode(richText ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  showText(richText ? plat::rtfToText(bytes) : bytes);
  return true;
}

void frmReport3::setSizeTwips(int width, int height) {
  // A viewer the user maximised (then perhaps minimised) stays so: a resize would end it.
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  // Each side falls back on its own: (0, 6000) gives 900 pixels by twips(6000).
  resize(width > 0 ? twips(width) : kReportWidth, height > 0 ? twips(height) : kReportHeight);
}

void frmReport3::setBoxFont(const std::string& name) {
  const QFont f = suiteFont(name.empty() ? "Courier New" : name, kReportPoints);
  rtbreport->setFont(f);
}

}  // namespace plat::qt
