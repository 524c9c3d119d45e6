#include "platform/qt/qt_text.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStringList>

#include "platform/core/text.h"

namespace plat::qt {

QString toQ(const std::string& s) {
  QString out(static_cast<qsizetype>(s.size()), Qt::Uninitialized);
  QChar* d = out.data();
  for (char c : s) *d++ = QChar(static_cast<char16_t>(plat::characterOfByte(static_cast<unsigned char>(c))));
  return out;
}

std::string fromQ(const QString& s) {
  std::string out;
  out.reserve(static_cast<size_t>(s.size()));
  for (QChar c : s) {
    const int b = plat::byteOfCharacter(c.unicode());
    out.push_back(b >= 0 ? static_cast<char>(b) : '?');
  }
  return out;
}

namespace {

// The characters of a text one by one (a pair of surrogates is one character).
template <class F>
void forEachCharacter(const QString& s, F&& f) {
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
      f(s.mid(i, 2), QChar::surrogateToUcs4(s[i], s[i + 1]));
      ++i;
    } else {
      f(s.mid(i, 1), static_cast<char32_t>(s[i].unicode()));
    }
  }
}

}  // namespace

QString notEightBit(const QString& s) {
  QString out;
  QStringList seen;
  forEachCharacter(s, [&](const QString& ch, char32_t code) {
    if (plat::byteOfCharacter(code) < 0 && !seen.contains(ch)) {
      seen << ch;
      out += ch;
    }
  });
  return out;
}

QString withoutNotEightBit(const QString& s) {
  QString out;
  out.reserve(s.size());
  forEachCharacter(s, [&](const QString& ch, char32_t code) {
    if (plat::byteOfCharacter(code) >= 0) out += ch;
  });
  return out;
}

QString notEightBitNotice(const QString& chars) {
  QStringList named;
  forEachCharacter(chars, [&](const QString& ch, char32_t code) {
    named << QStringLiteral("%1 (U+%2)").arg(ch, QString::number(code, 16).toUpper().rightJustified(4, u'0'));
  });
  return QStringLiteral("%1 cannot be kept: the suite's texts hold only the characters of Windows-1252. %2 left out.")
      .arg(named.join(QStringLiteral(", ")), named.size() == 1 ? QStringLiteral("It was") : QStringLiteral("They were"));
}

QString pathToQ(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string pathFromQ(const QString& path) { return QFile::encodeName(path).toStdString(); }

namespace {

// The length of the valid multi-byte UTF-8 sequence at s[i], 0 when none starts there.
std::size_t utf8SequenceAt(const std::string& s, std::size_t i) { return plat::utf8SequenceLength(s, i); }

// Whether a character of two bytes in UTF-8 (U+0080 to U+07FF) is one that a folder's name
// holds: not the readings of an 8-bit Â, É, Ê or Ë before a sign (see displayText).
bool folderNameHolds(char32_t c) {
  if (c < 0xA0) return false;                                     // control characters
  if (c >= 0x240 && c < 0x300) return c == 0x2BB || c == 0x2BC;  // phonetic, modifiers: ʻ ʼ only
  return true;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// A byte of a word: an ASCII letter or digit, or any byte beyond ASCII.  Blanks, line ends
// and ASCII signs (/ . , " = ...) end words.
bool isWordByte(char c) { return isAsciiLetter(c) || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80; }

// The length of the multi-byte UTF-8 sequence at s[i] that displayText reads as UTF-8 in a
// word that may be a path's, 0 when none starts there.
std::size_t pathSequenceAt(const std::string& s, std::size_t i) {
  const std::size_t n = utf8SequenceAt(s, i);
  if (n != 2) return n;
  const char32_t c = (static_cast<unsigned char>(s[i]) & 0x1Fu) << 6 | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
  if (!folderNameHolds(c)) return 0;
  // The ʻokina is a consonant: a vowel follows it in every word that holds it.  A typed Ê
  // before », as in «VOCÊ», ends a word.
  if (c == 0x2BB && !(i + 2 < s.size() && (isAsciiLetter(s[i + 2]) || static_cast<unsigned char>(s[i + 2]) >= 0x80)))
    return 0;
  return 2;
}

// Whether every byte beyond ASCII of s[from, to) belongs to a valid UTF-8 sequence: a word
// that holds any other such byte is no path's, and typed text throughout.
bool wholeWordIsUtf8(const std::string& s, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to;) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
    } else if (const std::size_t n = utf8SequenceAt(s, i); n > 0) {
      i += n;
    } else {
      return false;
    }
  }
  return true;
}

void appendEightBit(QString& out, char c) {
  out += QChar(static_cast<char16_t>(plat::characterOfByte(static_cast<unsigned char>(c))));
}

}  // namespace

QString displayText(const std::string& s) {
  QString out;
  out.reserve(static_cast<qsizetype>(s.size()));
  for (std::size_t i = 0; i < s.size();) {
    std::size_t end = i;
    while (end < s.size() && isWordByte(s[end])) ++end;
    if (end == i) {
      appendEightBit(out, s[i++]);
      continue;
    }
    const bool mayBePath = wholeWordIsUtf8(s, i, end);
    while (i < end) {
      if (const std::size_t n = mayBePath ? pathSequenceAt(s, i) : 0; n > 0) {
        out += QString::fromUtf8(s.data() + i, static_cast<qsizetype>(n));
        i += n;
      } else {
        appendEightBit(out, s[i++]);
      }
    }
  }
  return out;
}

QString pathControlText(const std::string& s, std::vector<std::size_t>& starts) {
  QString out;
  out.reserve(static_cast<qsizetype>(s.size()));
  starts.clear();
  starts.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t start = i;
    if (const std::size_t n = utf8SequenceAt(s, i); n > 0) {
      out += QString::fromUtf8(s.data() + i, static_cast<qsizetype>(n));
      i += n;
    } else {
      appendEightBit(out, s[i++]);
    }
    starts.resize(static_cast<std::size_t>(out.size()), start);
  }
  return out;
}

QString pathControlText(const std::string& s) {
  std::vector<std::size_t> starts;
  return pathControlText(s, starts);
}

namespace {
// CR LF, LF CR, a lone CR and a lone LF each become one LF, in a QString or in bytes.
template <class Text>
Text withLineFeeds(const Text& s) {
  using Unit = typename Text::value_type;
  const Unit cr(u'\r'), lf(u'\n');
  Text out;
  out.reserve(s.size());
  for (decltype(s.size()) i = 0; i < s.size(); ++i) {
    const Unit c = s[i];
    if (c != cr && c != lf) {
      out += c;
      continue;
    }
    if (i + 1 < s.size() && (s[i + 1] == cr || s[i + 1] == lf) && s[i + 1] != c) ++i;  // CR LF or LF CR: one break
    out += lf;
  }
  return out;
}
}  // namespace

QString normalizeLineBreaks(const QString& s) { return withLineFeeds(s); }
std::string normalizeLineBreaks(const std::string& s) { return withLineFeeds(s); }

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
