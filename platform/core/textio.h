#pragma once
// Text files of the suite: item-by-item reading (items end at a comma or line end, quoted
// texts run to the next quote), and the print and write forms the suite's files are
// written in.
//
// Texts are 8-bit as the files hold them; nothing is converted, with one rule for every
// text file the suite reads: a UTF-8 byte order mark at the very start of a file (as some
// text editors save it) is not part of the text.  The readers here drop it; writers never
// write one.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Reads a whole 8-bit text file into memory and hands it out item by item.
//
// Item rules: blanks (and tabs) and line ends before an item are skipped, except that an
//    item starting on an empty line (only blanks before its line end) is an empty item:
//    "" as a text, 0 as a number; the line end is taken with it.
//  - A number item ends at the first blank, comma or line end; the blanks after it and
//    then one comma or one line end are taken with it.  An empty item (a comma where the
//    item would start) reads as 0 and takes its comma.  An item that is not one number as
//    a whole ("abc", "12abc", a quoted text) is the error NotANumber.
//  - A text item that starts with a double quote runs to the next double quote (commas,
//    blanks and line ends inside are kept; a missing closing quote runs to the end of the
//    file); the blanks after it and then one comma or one line end are taken with it.
//  - A text item that starts otherwise runs to the next comma or line end, which is taken
//    with it; blanks at its end are dropped.  A comma where the item would start gives "".
//  - A whole-line read takes everything up to the line end, and the line end.
//  - Line ends are CR LF, LF or a lone CR.
//
// Errors: a read that finds nothing left (only blanks and line ends for an item, no byte at
// all for a whole line) is PastEnd; a number item that is not a number is NotANumber; a
// number too large for the type asked for is OutOfRange.  The first error sticks: every
// later read fails too until clearError(), so a caller may read a record and test once.
// After a failed item read the position stands at the start of the offending item, so
// lineNumber() names its line.
class ItemReader {
 public:
  enum class Error { None, CannotOpen, PastEnd, NotANumber, OutOfRange };

  ItemReader() = default;
  // Reads the file (the name is resolved with resolveExisting) as readTextFile does;
  // false (and error() == CannotOpen) when it cannot be read.
  bool open(const std::string& path);
  // Reads from a text already in memory (a leading byte order mark is dropped).
  void openText(std::string text);
  // Reads from a part of a text (a line, a block of a file read in parts): nothing at its
  // start is dropped, since a mark there is not at the start of the file.
  void openPart(std::string part);

  // End of file: nothing but blanks and line ends is left.
  bool atEof() const;
  // True when no byte at all is left (a file that ends in blanks or a line end is not at
  // its end yet).
  bool atEnd() const { return pos_ >= data_.size(); }

  // Each returns false on failure and sets error(); the value is then untouched.
  bool readDouble(double& v);
  bool readSingle(float& v);       // read as a double, stored as a single
  bool readInt(int& v);            // rounded half to even, as the input statement does
  bool readLong(long long& v);     // the same, 64-bit
  bool readText(std::string& s);
  bool readLine(std::string& s);   // whole line, without its line end

  bool failed() const { return error_ != Error::None; }
  Error error() const { return error_; }
  void clearError() { error_ = Error::None; }
  // 1-based line number of the next unread character (for messages; counts from the
  // start of the file each time).
  int lineNumber() const;
  // The text of the item at the current position, up to a blank, comma or line end: after
  // a number read that failed (not a number, out of range), the item as written.
  std::string itemHere() const;
  std::size_t position() const { return pos_; }
  // Goes back (or on) to a position taken with position(), clearing any error.
  void seek(std::size_t pos) {
    pos_ = pos < data_.size() ? pos : data_.size();
    error_ = Error::None;
  }
  const std::string& text() const { return data_; }

 private:
  bool fail(Error e);
  bool startItem(bool& emptyLine);
  bool readNumber(double& v);
  void skipItemGap();
  std::string data_;
  std::size_t pos_ = 0;
  std::size_t itemStart_ = 0;
  Error error_ = Error::None;
};

// Builds a text file in memory with the print form's positioning (items adjacent, print
// zones of 14 columns, Tab(n)), and writes it in one go.  Lines end with CR LF.  Columns
// are 1-based.  A writer of a very large work file may appendTo() and clear() at a line
// end to bound its memory.
class PrintWriter {
 public:
  // Items written adjacently (";").  A text holding line ends restarts the column count.
  PrintWriter& text(std::string_view s);
  PrintWriter& num(float v);        // print form: " 12 ", " .5 ", "-1 "
  PrintWriter& num(double v);
  PrintWriter& num(long long v);
  PrintWriter& num(int v) { return num(static_cast<long long>(v)); }
  PrintWriter& num(short v) { return num(static_cast<long long>(v)); }
  // A quoted text item: '"' + s + '"'.
  PrintWriter& quoted(std::string_view s);
  // "," of the print statement: blanks up to the next zone start strictly after the
  // current column (zones start at columns 1, 15, 29, ...).  From column 6 that is
  // column 15 (9 blanks); from column 1 or 15 a whole zone of 14 blanks.
  PrintWriter& zone();
  // Tab(n): blanks up to column n; a new line first when already past column n; nothing
  // when at column n.  n below 1 counts as 1.
  PrintWriter& tab(int column);
  // Spc(n): n blanks.
  PrintWriter& spc(int n);
  // End of line (CR LF).
  PrintWriter& endl();
  // A whole line: text + CR LF.
  PrintWriter& line(std::string_view s) { return text(s).endl(); }

  // Current 1-based column of the next character.
  int column() const { return column_; }
  const std::string& contents() const { return buf_; }
  void clear() { buf_.clear(); column_ = 1; }

  // Writes the contents to path through a temporary file renamed over it (the name is
  // resolved with resolveForCreate).  False when the file cannot be written (the target
  // is then untouched).
  bool saveTo(const std::string& path) const;
  // Appends the contents to path (created when missing).
  bool appendTo(const std::string& path) const;

 private:
  std::string buf_;
  int column_ = 1;
};

// The write statement's form: quoted texts, bare numbers (".5", "12", "-1", "1E-05"),
// a comma between items, CR LF at the end of each record.
class WriteWriter {
 public:
  WriteWriter& text(std::string_view s);   // "s"
  WriteWriter& bare(std::string_view s);   // s as it stands (a keyword line)
  WriteWriter& num(float v);               // bare form of a single, e.g. .5 or 12
  WriteWriter& num(double v);
  WriteWriter& num(long long v);
  WriteWriter& num(int v) { return num(static_cast<long long>(v)); }
  WriteWriter& num(short v) { return num(static_cast<long long>(v)); }
  WriteWriter& endl();
  const std::string& contents() const { return buf_; }
  bool saveTo(const std::string& path) const;

 private:
  void sep();
  std::string buf_;
  bool first_ = true;
};

// Writes bytes to path through a temporary file in the same folder renamed over it.  The
// name is resolved with resolveForCreate; a symbolic link is written through, also a link
// to a link or to a file not yet made (the file it leads to is replaced or made, the link
// stays).  An existing target keeps its permissions, and its owner and group where the
// system lets them be kept; a file the user may not write is not replaced.  Every byte is
// checked to the end (write, sync, close) before the rename.  False when the file cannot be
// written whole: the target is then untouched, no temporary file is left, and
// lastWriteFailure() says why.
// A device or a pipe at the name (/dev/null) is no file to replace: it takes the bytes
// itself.  No such save waits for ever or ends the program: a pipe that no program reads,
// one whose reader stops reading or takes nothing for a while, is a failed write with its
// reason (ReplacingFile, replacing_file.h).  Two files that belong together are written
// with writeFilePair (file_pair.h).
bool writeFileAtomic(const std::string& path, std::string_view bytes);
// The same, and the file, once written, must pass check (given its path) before it
// replaces the target: a writer reads its file back with its own reader, so that a save
// never replaces a readable file with one that cannot be opened again.  False (target
// untouched, no temporary file left) when the check fails.  Bytes bound for a device or a
// pipe are checked before any of them goes to it.
bool writeFileAtomic(const std::string& path, std::string_view bytes,
                     const std::function<bool(const std::string& writtenPath)>& check);
// The message of a save whose write failed (the file on disk untouched), as every editor
// words it: "The <what> could not be written to <path>. Nothing was saved; check the folder
// and the disk, then save again.", with the reason of the failed write (lastWriteFailure)
// after the first sentence when one is known.
std::string saveFailedText(std::string_view what, std::string_view path);
// Appends bytes to path (created when missing); false on failure (lastWriteFailure says why).
// An append that ends short is taken back: the file keeps its earlier length.  A device or a
// pipe at the name takes the bytes as writeFileAtomic gives them to it.
bool appendToFile(const std::string& path, std::string_view bytes);

// Why a write failed, for the message that says so.  The writers of this layer
// (writeFileAtomic and the writers' saveTo, appendToFile, copyFile) keep the reason of a
// failure for their thread until its next write; a write that succeeds clears it:
//   if (!w.saveTo(path)) ui.msg(plat::withWriteFailure("File " + path + " could not be written."));
// "" when the last write succeeded or nothing is known.
std::string lastWriteFailure();
// The text, then CR LF and lastWriteFailure() when it is known.
std::string withWriteFailure(std::string_view text);
// The reason of a system error (errno) met while writing the file path, as one sentence:
// "There is no room left on the disk." (ENOSPC, EDQUOT), "The folder <folder> cannot be
// written to." (EACCES, EPERM, EROFS), "The folder <folder> does not exist." (ENOENT), ...
std::string writeFailureText(int error, std::string_view path);
// Keeps a reason for lastWriteFailure (a writer outside this layer that met a failure of
// its own: an error number, or a sentence of its own).
void setWriteFailure(int error, std::string_view path);
void setWriteFailure(std::string reason);
// The UTF-8 byte order mark (EF BB BF).
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The text without a byte order mark at its very start (a mark anywhere else is kept).
std::string_view withoutByteOrderMark(std::string_view text);
// Drops a leading byte order mark from text in place.
void dropByteOrderMark(std::string& text);
// Reads a whole file byte for byte (the name is resolved with resolveExisting); false
// when it cannot be read.  For binary files (records, work files); a text file is read
// with readTextFile.
bool readWholeFile(const std::string& path, std::string& out);
// Reads a whole text file: readWholeFile, then a leading byte order mark is dropped.
bool readTextFile(const std::string& path, std::string& out);
// Whether bytes read as a text file are the 8-bit text that the suite's text files hold.
//   Utf16     saved as UTF-16 ("Unicode" in the desktop's editors): two bytes to a character,
//             so that every letter of the 8-bit text has a NUL byte beside it.  Told by the
//             UTF-16 byte order mark (FF FE, or FE FF) at its very start, or, without a mark,
//             by its NUL bytes: all at even or all at odd positions, and at least half of the
//             bytes at those positions (either byte order).
//   NulBytes  NUL bytes otherwise: no text file of the suite holds one.
// A reader of the suite that would read on through such a file (taking the mark and the NUL
// bytes for text, or a NUL for the end of a value) refuses it at its start, naming the file.
enum class TextForm { Plain, Utf16, NulBytes };
TextForm textFormOf(std::string_view bytes);
// Why such bytes are refused, as the rest of a sentence about the file: "is saved as UTF-16
// (Unicode) text, not as plain text (ANSI)", or "holds NUL bytes (the first on line 3), not
// plain text (ANSI)"; "" for plain text.
std::string notPlainTextReason(std::string_view bytes);
// The refusal: "File " + name + " " + notPlainTextReason(bytes) + "."; "" for plain text.
std::string notPlainTextRefusal(std::string_view name, std::string_view bytes);
// The same for the file at path (resolved with resolveExisting; named as the disk spells
// it); "" when it is plain text, missing or cannot be read.
std::string notPlainTextFileRefusal(const std::string& path);
// For a text file read in parts: at the start of the file, steps over a byte order mark or
// stays at the start.  Returns the bytes stepped over.
std::size_t skipByteOrderMark(std::FILE* file);
// The line (from 1) that position pos of text stands on, as splitLines counts lines (CR LF,
// LF or CR ends a line); a position past the end stands on the last line.
int lineAtPosition(std::string_view text, std::size_t pos);
// The same for many positions of one text: its line ends are found once, each position's
// line looked up among them (a reader that names lines far into a long text).
class LineIndex {
 public:
  explicit LineIndex(std::string_view text);
  int lineAt(std::size_t pos) const;

 private:
  std::vector<std::size_t> ends_;  // each LF, and each CR not followed by an LF
  std::size_t size_ = 0;
};
// Splits a text into lines (CR LF, LF or CR ends a line; no empty last line for a
// trailing line end).  A leading byte order mark is not part of the first line.
std::vector<std::string> splitLines(std::string_view text);
// The first text item of one line by the item rules: a text in double quotes loses them
// (and ends at the line's end when its closing quote is missing); otherwise a comma ends
// it and the blanks around it are dropped.  "" for a line of blanks.
std::string firstItemOfLine(std::string_view line);

}  // namespace plat
