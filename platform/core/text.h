#pragma once
// Text helpers every program of the suite uses: blanks trimmed, letter case folded, texts
// compared without regard to letter case.  Texts are 8-bit as the files hold them.
//
// The suite's 8-bit text is Windows-1252, the code page of the desktop platform its files
// come from: byte b is the character characterOfByte(b) (the Latin-1 letters, and at 0x80 to
// 0x9F the typographic quotes, dashes, ellipsis, euro sign and the rest of that code page;
// its five unassigned bytes 0x81 0x8D 0x8F 0x90 0x9D stand for U+0081 etc., so every byte
// has its character and comes back as itself).  byteOfCharacter is the way back; a
// character the 8-bit text cannot hold has no byte (-1), and whoever meets one names it.
//
// "Blank" means the space character only: tabs and line ends are kept, so a trimmed item
// keeps a tab that a file holds.  Upper and lower case fold ASCII letters only (keys, file
// names, key words), except upperText, which folds every letter of the 8-bit text that has
// an upper case there (é -> É, š -> Š, œ -> Œ, ž -> Ž, ÿ -> Ÿ): a heading made of a typed name.
// A text written in UTF-8 by another program is no 8-bit text: upperText keeps the bytes of
// every valid multi-byte UTF-8 sequence as they are (its ASCII letters are folded), so that
// "d’été 日本" in UTF-8 keeps each of its characters.  Typed 8-bit text folds as before: its
// small accented letters stand before a letter, a blank or a line end ("été", "d’été"),
// where no UTF-8 sequence can stand, and its capitals before a sign ("É’", "É—"), which are
// valid UTF-8 too, have no other case to take.  Only a small letter running into two or
// three signs ("é…»") or a capital into š, œ or ž ("Éš") is kept as the UTF-8 it also is.
//
// Two families of case-blind comparisons, one for each kind of text:
// - equalsNoCase and the rest fold ASCII letters only.  They serve key words ("START",
//   "TOTALNZ"), file-name extensions and paths: a path is the file system's bytes (UTF-8),
//   whose bytes are no letters of the 8-bit text, so folding them as such would make two
//   different letters one ("Ú" is C3 9A, "Ê" C3 8A).
// - equalsTextNoCase and the rest fold with upperText's mapping.  They serve names and typed
//   texts compared without regard to case (chemical names, commodity names, descriptions):
//   "éthion" and "ÉTHION" are one name.
//
// Names that travel in pass files live here too: a text item is written quoted, so a name
// that holds a double quote or a line end cannot travel (canTravelQuoted), and a free
// comment has its line ends and quotes replaced before it is written (commentForPassFile).
#include <string>
#include <string_view>

namespace plat {

std::string trim(std::string_view s);
std::string trimLeft(std::string_view s);
std::string trimRight(std::string_view s);

std::string upper(std::string_view s);
std::string lower(std::string_view s);
std::string upperText(std::string_view s);

// The length of the valid multi-byte UTF-8 sequence at s[i] (2 to 4; no overlong form, no
// surrogate, nothing beyond U+10FFFF), 0 when none starts there.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i);

// The character of a byte of the 8-bit text (a Unicode code point), and the byte of a
// character (-1 when the 8-bit text cannot hold it).
char32_t characterOfByte(unsigned char b);
int byteOfCharacter(char32_t c);

bool equalsNoCase(std::string_view a, std::string_view b);
bool startsWithNoCase(std::string_view s, std::string_view prefix);
bool endsWithNoCase(std::string_view s, std::string_view suffix);
// 0-based position of the first match, letter case ignored; npos when none.
std::size_t findNoCase(std::string_view s, std::string_view what, std::size_t from = 0);
bool containsNoCase(std::string_view s, std::string_view what);

// Names and typed texts, every letter of the 8-bit text folded as upperText folds it.
bool equalsTextNoCase(std::string_view a, std::string_view b);
// 0-based position of the first match; npos when none.
std::size_t findTextNoCase(std::string_view s, std::string_view what, std::size_t from = 0);
bool containsTextNoCase(std::string_view s, std::string_view what);

// The rule of a one-letter answer box (Y/N, A/D): the text stays only when, upper-cased,
// it is one of the two letters; otherwise "".
std::string filterLetterBox(std::string_view text, char a, char b);

// Every occurrence of from replaced by to (left to right, replacements not searched again).
std::string replaceAll(std::string s, std::string_view from, std::string_view to);

// A caption written for a fixed-width label, whose runs of `run` or more blanks push the
// next words onto a new line: those runs become line breaks ("\n") and each line is trimmed
// ("  a b      c d   " -> "a b\nc d").  Shorter runs stay as they are.
std::string blankRunsAsLineBreaks(std::string_view caption, std::size_t run = 5);

// True when the text can be written as one quoted item and read back as the same item:
// it holds no double quote and no line end (CR or LF).
bool canTravelQuoted(std::string_view s);
// A free comment as a pass file carries it on one line: CR -> "; ", LF dropped, a double
// quote -> an apostrophe.
std::string commentForPassFile(std::string_view s);

// Decimal commas.  Numbers in the suite's files are written with a point; a number written
// with a comma ("0,025", "1,5") reads, by the item rules, as two numbers or as a number and
// a text, so a reader whose line does not read as it should asks whether a decimal comma is
// the cause and says so.  A sound line may hold a comma between two digits too (".5,12" is
// two items of a written list), so this is asked only of a line already refused.
// Which commas between digits count.  DigitsAround: every one.  OneNumber: only one that can
// stand in a number, where the digits before it are a whole number of their own (a sign only
// before them, no point: the comma after "00.000" of a time "0:00:00.000", after "1.5" or
// after the date "2000-01-01" ends an item) and the digits after it end the number (not the
// comma of "2,1.5").
enum class DecimalCommaRule { DigitsAround, OneNumber };
// The first comma outside double quotes with a digit right before it and right after it,
// as the number it stands in ("0,025" in `210 "Cooked", 0,025  1`); "" when none.
std::string decimalCommaIn(std::string_view line, DecimalCommaRule rule = DecimalCommaRule::DigitsAround);
// The sentence that names it: "Line 13 holds a decimal comma (0,6): numbers are written
// with a point."; "" when the line holds none.
std::string decimalCommaText(int lineNumber, std::string_view line,
                             DecimalCommaRule rule = DecimalCommaRule::DigitsAround);
// A line of numbers that holds more items than `due` (items divided by blanks, tabs and
// commas; a note after the numbers is not counted) and, each decimal comma read as a point,
// holds `due` items: its first decimal comma
// ("0,5" in "0,5, 14,5, 1,5" where 3 are due); "" otherwise (the written list "0.5,14.5,1.5"
// holds its 3 items).  Items divided by commas alone are taken so only when they are one
// more than due ("0,6" where 1 is due; not "1,0,1,0,0,0" where 3 are).
std::string decimalCommaAmong(std::string_view line, std::size_t due);

}  // namespace plat
