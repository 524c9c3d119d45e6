#pragma once
// Small conversions between the suite's 8-bit texts and Qt, and the key codes and
// measures that the forms of the suite are written in.
#include <QFont>
#include <QString>
#include <string>
#include <vector>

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
// dialogs convert them with these; the printer, the report viewer and the messages read a
// text that may hold them with displayText, the controls marked as holding a path
// (controls.h) with pathControlText.
QString pathToQ(const std::string& path);
std::string pathFromQ(const QString& path);

// The one reading of a text that may hold both the suite's 8-bit texts and paths (UTF-8),
// side by side and on one line: a report file in the report viewer, in Show Last and on the
// printer, a message, a caption, a grid cell.  A valid multi-byte UTF-8 sequence is its
// character where that is one a folder's name holds and its word may be a path's; every
// other byte is its character of the 8-bit text.  So a path and a typed "Essai été – d’été"
// on one line both read as they were made, and so does a typed name upper-cased for a
// heading, "CAFÉ’S ÉTÉ—TEST", whose "É’" and "É—" are valid UTF-8 too.
//
// A word (a run of ASCII letters and digits and bytes beyond ASCII; blanks, line ends and
// the ASCII signs / . , " = ... end it) may be a path's when every byte beyond ASCII in it
// belongs to a valid UTF-8 sequence, as in every name of a path on this system.  A word
// with any other such byte is typed text throughout: “MAÇÃ”, „SJÖ“, PÄIVÄ” and «perché…»
// read as typed, though "Ã”", "Ö“", "Ä”" and "é…»" alone are valid UTF-8.  The typed
// signs ’ “ — ... are bytes beyond ASCII and stay in their word; a path's names end at its
// own "/", so a typed text and a path with a blank or sign between them read each as it was
// made.
//
// The characters of two bytes a folder's name holds are every letter, mark and sign from
// U+00A0 on (accented Latin é É ã ó Ł ź ș ț, « », Greek, Cyrillic, combining accents,
// Hebrew, Arabic ...), except the readings that an 8-bit capital Â, É, Ê or Ë makes with
// the sign after it (’ ‘ “ ” – — … € ™, « ° ² ...): the control characters U+0080 to U+009F
// (Â), the rare Latin letters and the phonetic alphabet U+0240 to U+02AF (É, Ê), and the
// modifier letters U+02B0 to U+02FF (Ê, Ë), of which only the ʻokina ʻ and the apostrophe
// ʼ ("Ê»", "Ê¼") are letters of names and read as such, the ʻokina only before a letter
// (it is a consonant, "Hawaiʻi"; a typed "VOCÊ»" ends there).  Characters of three and four
// bytes are always their character: an 8-bit text makes one only with a small letter à to
// ô running into two or three signs ("é…»").
//
// What stays ambiguous, in a word that holds no byte that is not UTF-8: any other accented
// capital running straight into a sign ("Ã‰", "Â«", "Ä…", "Ü–", "Ó…") is also a character
// in UTF-8 ("É", "«", "ą", "ܖ", "Ӆ") and reads as that, as a path holding it must; so does
// a small letter with an accent running into two signs ("touché…”"); and a path's phonetic
// letters (ə ɛ ɔ ʃ) read as the capital and sign they are made of ("É™"), since a typed
// "É™" reads so.  A text made by taking UTF-8 bytes as Windows-1252 ("Ã©") reads as what
// it was made from.
QString displayText(const std::string& s);

// A control that holds a path (a folder or file name box, a label naming a file, the cell
// editor on a file name, an input box asking for a path) shows it with this reading: each
// valid multi-byte UTF-8 sequence is its character, every other byte its character of the
// 8-bit text.  pathFromQ gives back the very bytes of every path that is valid UTF-8, so a
// path read back from its control is the path set into it, whatever letters it holds (a
// path's ə, ɛ, ʃ are the bytes of a typed "É™", "É›", "Êƒ", which displayText reads so).
QString pathControlText(const std::string& s);
// The same, and where each unit (UTF-16) of the text comes from: starts[k] is the first byte
// of the character that unit k shows (the two units of a character beyond U+FFFF share it).
// A character shows the bytes from its start to the next character's start, one 8-bit byte
// or one UTF-8 sequence: an "é" shows E9 or C3 A9 alike, and only its start tells which.
QString pathControlText(const std::string& s, std::vector<std::size_t>& starts);

// CR LF, LF CR, a lone CR and a lone LF each become one "\n" (of a text, or of its bytes
// before they are shown).
QString normalizeLineBreaks(const QString& s);
std::string normalizeLineBreaks(const std::string& s);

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
