#pragma once
// Small conversions between the suite's 8-bit texts and Qt, and the key codes and
// measures that the forms of the suite are written in.
#include <QFont>
#include <QString>
#include <string>

class QKeyEvent;

namespace plat::qt {

// The suite's texts are 8-bit strings in Windows-1252 (platform/core/text.h): these
// convert them for widgets and back, every byte to its character and back to itself.  A
// character the 8-bit text cannot hold has no byte: fromQ gives '?' for it, so it must not
// get there unnamed.  The controls (controls.h) and input boxes leave such a character out
// where it is typed or pasted and name it (notEightBitNotice).
QString toQ(const std::string& s);
std::string fromQ(const QString& s);

// The characters of a text that the 8-bit text cannot hold, each once, in order.
QString notEightBit(const QString& s);
// The text without them.
QString withoutNotEightBit(const QString& s);
// What a person is told when they are left out: each named with its code,
// "→ (U+2192) cannot be kept: the suite's texts hold only the characters of Windows-1252.
// It was left out."
QString notEightBitNotice(const QString& chars);

// File names are the bytes the file system holds (UTF-8 on Linux), not 8-bit texts: the
// dialogs, the printer and the controls marked as holding a path (controls.h) convert them
// with these and displayText.
QString pathToQ(const std::string& path);
std::string pathFromQ(const QString& path);

// The one reading of a text that may hold both the suite's 8-bit texts and paths (UTF-8),
// side by side and on one line: a report file in the report viewer and on the printer, a
// message, a caption, a grid cell, a control holding a path.  Each valid multi-byte UTF-8
// sequence is its character; every other byte is its character of the 8-bit text.  So a
// path and a typed "Essai été – d’été" on one line both read as they were made.
//
// An 8-bit text reads otherwise only where it holds, with nothing between, one of the
// letters Â to ß (0xC2 to 0xDF: capitals with accents, ß) followed by one of € ‚ ƒ „ … † ‡
// ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ or a sign 0xA0 to 0xBF (« ° ² £ ...), such as
// "É’" or "Ü°"; or one of à to ï followed by two such characters ("é’’"), or ð to ô
// followed by three.  A letter runs into a sign like that in no word; a text made by
// taking UTF-8 bytes as Windows-1252 ("Ã©") would read as what it was made from.
QString displayText(const std::string& s);

// CR LF, LF CR, a lone CR and a lone LF each become one "\n".
QString normalizeLineBreaks(const QString& s);

// Twips (1/1440 inch) to pixels at the screen's logical resolution.
int twips(int t);

// "Courier New" and other fixed-pitch names map to the system's fixed-pitch font; other
// names to that family when it is installed, else to the application font.
QFont suiteFont(const std::string& name, double pointSize);

// Key codes of the forms' key-down handlers.
namespace key {
constexpr int Back = 8, Tab = 9, Enter = 13, Shift = 16, Control = 17, Alt = 18, Escape = 27, Space = 32,
              PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40,
              Insert = 45, Delete = 46, F1 = 112;
}
// Shift state bits of the key and mouse handlers.
constexpr int ShiftMask = 1, CtrlMask = 2, AltMask = 4;
// Mouse button codes of the mouse handlers.
constexpr int LeftButton = 1, RightButton = 2, MiddleButton = 4;

// The key code of a key press (letters as upper-case codes, digits, the keys above);
// 0 for a key without one.
int keyCodeOf(const QKeyEvent* e);
// The character code of a key press (Enter 13, Escape 27, Tab 9, Backspace 8, printable
// characters by their code); 0 when the key gives no character.
int keyAsciiOf(const QKeyEvent* e);
int shiftStateOf(Qt::KeyboardModifiers m);
int buttonCodeOf(Qt::MouseButton b);

}  // namespace plat::qt
