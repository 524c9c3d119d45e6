#include "platform/qt/qt_text.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStringDecoder>

namespace plat::qt {

QString toQ(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

std::string fromQ(const QString& s) {
  std::string out;
  out.reserve(static_cast<size_t>(s.size()));
  for (QChar c : s) out.push_back(c.unicode() < 256 ? static_cast<char>(c.unicode()) : '?');
  return out;
}

QString pathToQ(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string pathFromQ(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString displayText(const std::string& s) {
  bool high = false;
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) { high = true; break; }
  if (!high) return toQ(s);
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString decoded = utf8(QByteArray::fromStdString(s));
  if (!utf8.hasError()) return decoded;
  return toQ(s);
}

QString normalizeLineBreaks(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    QChar c = s[i];
    if (c == u'\r' || c == u'\n') {
      if (i + 1 < s.size()) {
        QChar n = s[i + 1];
        if ((n == u'\r' || n == u'\n') && n != c) ++i;  // CR LF or LF CR: one break
      }
      out += u'\n';
    } else {
      out += c;
    }
  }
  return out;
}

int twips(int t) {
  double dpi = 96;
  if (auto* screen = QGuiApplication::primaryScreen()) dpi = screen->logicalDotsPerInchX();
  return static_cast<int>(t * dpi / 1440.0 + 0.5);
}

namespace {

// The first family of a short list that really renders with a fixed pitch (the system's
// "monospace" can resolve to a font that Qt does not see as fixed).
QFont machineFixedFont() {
  static const QFont chosen = [] {
    for (const char* family : {"Liberation Mono", "DejaVu Sans Mono", "Nimbus Mono PS", "Noto Mono",
                               "Courier", "monospace"}) {
      QFont candidate(QString::fromLatin1(family));
      if (QFontDatabase::hasFamily(candidate.family()) && QFontInfo(candidate).fixedPitch()) return candidate;
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
  }();
  return chosen;
}

}  // namespace

QFont suiteFont(const std::string& name, double pointSize) {
  QString family = toQ(name);
  QFont f;
  QString lower = family.toLower();
  bool fixed = lower.contains(u"courier") || lower.contains(u"mono") || lower.contains(u"console") ||
               lower.contains(u"fixed");
  // A fixed-pitch font asked for by name is used only when this machine has it as a
  // fixed-pitch font; otherwise a fixed-pitch font of the machine stands in.
  if (QFontDatabase::hasFamily(family) && (!fixed || QFontInfo(QFont(family)).fixedPitch())) {
    f = QFont(family);
  } else if (fixed) {
    f = machineFixedFont();
  } else {
    f = QGuiApplication::font();
  }
  if (fixed) {
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
  }
  if (pointSize > 0) f.setPointSizeF(pointSize);
  return f;
}

int keyCodeOf(const QKeyEvent* e) {
  const int k = e->key();
  const bool keypad = e->modifiers() & Qt::KeypadModifier;
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;                      // 65..90
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return keypad ? 96 + (k - Qt::Key_0) : k;
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return key::F1 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return key::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::Enter;
    case Qt::Key_Shift: return key::Shift;
    case Qt::Key_Control: return key::Control;
    case Qt::Key_Alt: return key::Alt;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_Space: return key::Space;
    case Qt::Key_PageUp: return key::PageUp;
    case Qt::Key_PageDown: return key::PageDown;
    case Qt::Key_End: return key::End;
    case Qt::Key_Home: return key::Home;
    case Qt::Key_Left: return key::Left;
    case Qt::Key_Up: return key::Up;
    case Qt::Key_Right: return key::Right;
    case Qt::Key_Down: return key::Down;
    case Qt::Key_Insert: return key::Insert;
    case Qt::Key_Delete: return key::Delete;
    case Qt::Key_Asterisk: return keypad ? 106 : 0;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    default: return 0;
  }
}

int keyAsciiOf(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::Enter;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return key::Tab;
    case Qt::Key_Backspace: return key::Back;
    case Qt::Key_Delete: return 0;
    default: break;
  }
  const QString t = e->text();
  if (t.isEmpty()) {
    // Ctrl with a letter gives its control code.
    if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
      return e->key() - Qt::Key_A + 1;
    return 0;
  }
  const int c = t.at(0).unicode();
  if (c == 127) return 0;
  if (c < 32 && c != key::Back && c != key::Tab && c != key::Enter && c != key::Escape &&
      !(e->modifiers() & Qt::ControlModifier))
    return 0;
  return c;
}

int shiftStateOf(Qt::KeyboardModifiers m) {
  int s = 0;
  if (m & Qt::ShiftModifier) s |= ShiftMask;
  if (m & Qt::ControlModifier) s |= CtrlMask;
  if (m & Qt::AltModifier) s |= AltMask;
  return s;
}

int buttonCodeOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return LeftButton;
    case Qt::RightButton: return RightButton;
    case Qt::MiddleButton: return MiddleButton;
    default: return 0;
  }
}

}  // namespace plat::qt
