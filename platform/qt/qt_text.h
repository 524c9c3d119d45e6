#pragma once
// Small conversions between the suite's 8-bit texts and Qt, and the key codes and
// measures that the forms of the suite are written in.
#include <QFont>
#include <QString>
#include <string>

class QKeyEvent;

namespace plat::qt {

// Texts of the suite are 8-bit (Latin-1) strings; these convert them for widgets and back.
// A character that Latin-1 cannot hold comes back as '?'.
QString toQ(const std::string& s);
std::string fromQ(const QString& s);

// File names are the bytes the file system holds (UTF-8 on Linux), not Latin-1 texts: the
// dialogs, the printer and the controls marked as holding a path (controls.h) convert them
// with these and displayText.
QString pathToQ(const std::string& path);
std::string pathFromQ(const QString& path);

// A text for display in a message, caption or viewer: Latin-1, except that a text that is
// valid UTF-8 with multi-byte characters (a file name picked in a dialog) shows as UTF-8.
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
