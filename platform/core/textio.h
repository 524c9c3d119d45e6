#pragma once
// Text files of the suite: item-by-item reading with the rules of the original input
// statement, and the print / write forms of the original output statements.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Reads a whole 8-bit text file into memory and hands it out item by item.
//
// Item rules: blanks and line ends before an item are skipped.  A number item ends at
// the first blank, comma or line end; the blanks after it and then one comma or one line
// end are taken with it.  A text item that starts with a double quote runs to the next
// double quote; the blanks after it and then one comma or one line end are taken with it.
// A text item that starts otherwise runs to the next comma or line end (taken with it),
// trailing blanks removed.  A whole-line read takes everything up to the line end.
// Line ends are CR LF, LF or a lone CR.
class ItemReader {
 public:
  enum class Error { None, CannotOpen, PastEnd, NotANumber };

  ItemReader() = default;
  // Reads the file; false (and error() == CannotOpen) when it cannot be read.
  bool open(const std::string& path);
  // Reads from a text already in memory.
  void openText(std::string text);

  // End of file: nothing but blanks and line ends are left.
  bool atEof() const;
  // True when no byte at all is left (a whole-line read would fail).
  bool atEnd() const { return pos_ >= data_.size(); }

  // Each returns false on failure and sets error(); the value is then untouched.
  bool readDouble(double& v);
  bool readSingle(float& v);
  bool readInt(int& v);            // rounded half to even, as the input statement does
  bool readLong(long long& v);
  bool readText(std::string& s);
  bool readLine(std::string& s);   // whole line, without its line end

  Error error() const { return error_; }
  // 1-based line number of the next unread character (for messages).
  int lineNumber() const;
  std::size_t position() const { return pos_; }

 private:
  bool readRawNumberItem(std::string& text);
  void skipItemGap();
  std::string data_;
  std::size_t pos_ = 0;
  Error error_ = Error::None;
};

// Builds a text file with the original print statement's positioning, in memory, and
// writes it in one go.  Lines end with CR LF.  Columns are 1-based.
class PrintWriter {
 public:
  // Items written adjacently (";").
  PrintWriter& text(std::string_view s);
  PrintWriter& num(float v);        // print form
  PrintWriter& num(double v);
  PrintWriter& num(long long v);
  PrintWriter& num(int v) { return num(static_cast<long long>(v)); }
  PrintWriter& num(short v) { return num(static_cast<long long>(v)); }
  // A quoted text item: '"' + s + '"'.
  PrintWriter& quoted(std::string_view s);
  // "," of the print statement: blanks up to the start of the next 14-column zone.
  PrintWriter& zone();
  // Tab(n): blanks up to column n; a new line first when already past column n.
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

  // Writes the contents to path through a temporary file renamed over it.
  // False when the file cannot be written (the target is then untouched).
  bool saveTo(const std::string& path) const;
  // Appends the contents to path (created when missing).
  bool appendTo(const std::string& path) const;

 private:
  std::string buf_;
  int column_ = 1;
};

// The write statement's form: quoted texts, bare numbers, commas between items,
// CR LF at the end of each record.
class WriteWriter {
 public:
  WriteWriter& text(std::string_view s);   // "s"
  WriteWriter& num(float v);               // bare form of a single, e.g. .5 or 12
  WriteWriter& num(double v);
  WriteWriter& num(long long v);
  WriteWriter& num(int v) { return num(static_cast<long long>(v)); }
  WriteWriter& endl();
  const std::string& contents() const { return buf_; }
  bool saveTo(const std::string& path) const;

 private:
  void sep();
  std::string buf_;
  bool first_ = true;
};

// Writes bytes to path through a temporary file in the same folder renamed over it.
bool writeFileAtomic(const std::string& path, std::string_view bytes);
// Reads a whole file; false when it cannot be read.
bool readWholeFile(const std::string& path, std::string& out);
// Splits a text into lines (CR LF, LF or CR ends a line; no empty last line for a
// trailing line end).
std::vector<std::string> splitLines(std::string_view text);

}  // namespace plat
