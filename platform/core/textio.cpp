/*
 * Loads files into memory, judges whether they are plain text, counts their lines, and reads items
 * from or builds items into memory buffers. ItemReader walks one buffer with a single position:
 * each read takes an item and the separator after it, and the first error sticks, failing later
 * reads until another text is opened. A failed number read leaves the position on the item, so
 * itemHere and lineNumber can describe it. PrintWriter lays text out by column and WriteWriter
 * divides items by commas; both only gather bytes until they are saved.
 */
#include "platform/core/textio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/numforms.h"
#include "platform/core/paths.h"

namespace plat {
namespace {

// Here a tab counts as a blank, unlike in trim, which strips spaces only.
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }
inline bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Empties out first, then appends until read reports the end; on a read error out may hold the
// part that had arrived.
bool readFd(int fd, std::string& out) {
  struct stat st {};
  out.clear();
  // The size serves only to reserve memory. The loop below doesn't rely on it, so a file that
  // grows or reports size 0 is still read to its end.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      // A signal that interrupts read before any byte arrives is no failure, so the same read is
      // tried again.
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    out.append(buf, static_cast<std::size_t>(n));
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Whole files

bool readWholeFile(const std::string& path, std::string& out) {
  auto resolved = resolveExisting(path);
  if (!resolved) return false;
  int fd = ::open(resolved->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // A directory can be opened read-only, so it is refused here by its type. The && chain falls
  // through to the one close below whichever step fails.
  bool ok = fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode) && readFd(fd, out);
  ::close(fd);
  return ok;
}

// The result points into the caller's bytes, which must outlive it. At most one mark is dropped.
std::string_view withoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

void dropByteOrderMark(std::string& text) {
  // Only the size of the shortened view is used, so nothing points into text while erase moves its
  // bytes.
  text.erase(0, text.size() - withoutByteOrderMark(text).size());
}

bool readTextFile(const std::string& path, std::string& out) {
  if (!readWholeFile(path, out)) return false;
  dropByteOrderMark(out);
  return true;
}

// Without a UTF-16 mark, the NULs decide. Latin letters in UTF-16 have a zero byte in every pair,
// always on the same side: "A\0B\0" has 2 NULs at odd positions, of 2 places, and none at even
// ones, so it is Utf16. NULs on both sides, or in fewer than half the places of one side, give
// NulBytes.
TextForm textFormOf(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return TextForm::Utf16;
  std::size_t nuls[2] = {0, 0};
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\0') ++nuls[i % 2];
  if (nuls[0] + nuls[1] == 0) return TextForm::Plain;
  // Positions of each parity: (size + 1) / 2 even ones, size / 2 odd ones.
  const std::size_t places[2] = {(bytes.size() + 1) / 2, bytes.size() / 2};
  // The size test keeps a lone NUL byte, which would fill its one even place, from passing as
  // UTF-16.
  for (int parity = 0; parity < 2 && bytes.size() >= 2; ++parity)
    if (nuls[1 - parity] == 0 && 2 * nuls[parity] >= places[parity]) return TextForm::Utf16;
  return TextForm::NulBytes;
}

std::string notPlainTextReason(std::string_view bytes) {
  switch (textFormOf(bytes)) {
    case TextForm::Plain: return "";
    case TextForm::Utf16: return "is saved as UTF-16 (Unicode) text, not as plain text (ANSI)";
    case TextForm::NulBytes: break;
  }
  // NulBytes is returned only when a NUL was counted, so find has a position to give.
  const int line = lineAtPosition(bytes, bytes.find('\0'));
  return "holds NUL bytes (the first on line " + std::to_string(line) + "), not plain text (ANSI)";
}

std::string notPlainTextRefusal(std::string_view name, std::string_view bytes) {
  const std::string reason = notPlainTextReason(bytes);
  return reason.empty() ? reason : "File " + std::string(name) + " " + reason + ".";
}

// A file that can't be read gives "" just as a plain one does, so an empty answer doesn't prove
// that the file was readable.
std::string notPlainTextFileRefusal(const std::string& path) {
  const auto resolved = resolveExisting(path);
  std::string bytes;
  if (!resolved || !readWholeFile(*resolved, bytes)) return "";
  return notPlainTextRefusal(*resolved, bytes);
}

std::size_t skipByteOrderMark(std::FILE* file) {
  char head[kByteOrderMark.size()];
  const std::size_t n = std::fread(head, 1, sizeof head, file);
  const std::size_t skip = n - withoutByteOrderMark(std::string_view(head, n)).size();
  // The trial read has moved the file position, so it is set from the start of the file: past the
  // mark if there is one, else back to 0. This also clears the end-of-file state that a very short
  // file leaves.
  return std::fseek(file, static_cast<long>(skip), SEEK_SET) == 0 ? skip : 0;
}

namespace {
// Whether the byte at i ends a line: an LF, or a CR not followed by an LF.
bool endsALine(std::string_view text, std::size_t i) {
  return text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'));
}
}  // namespace

int lineAtPosition(std::string_view text, std::size_t pos) {
  pos = std::min(pos, text.size());
  int line = 1;
  for (std::size_t i = 0; i < pos; ++i)
    if (endsALine(text, i)) ++line;
  return line;
}

LineIndex::LineIndex(std::string_view text) : size_(text.size()) {
  // From one LF to the next (a memchr each), and the CRs between them.
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t lf = std::min(text.find('\n', i), text.size());
    const std::string_view part = text.substr(i, lf - i);
    // CRs are added before the LF that follows them, which keeps ends_ ascending as the binary
    // search in lineAt needs. endsALine gets the whole text, not part, so that it sees the LF
    // after a closing CR and CRLF is stored once.
    for (std::size_t cr = part.find('\r'); cr != std::string_view::npos; cr = part.find('\r', cr + 1))
      if (endsALine(text, i + cr)) ends_.push_back(i + cr);
    if (lf < text.size()) ends_.push_back(lf);
    i = lf + 1;
  }
}

int LineIndex::lineAt(std::size_t pos) const {
  // Every line end before pos begins one more line.
  pos = std::min(pos, size_);
  return 1 + static_cast<int>(std::lower_bound(ends_.begin(), ends_.end(), pos) - ends_.begin());
}

// A closing line end starts no further line, but empty lines between others are kept:
// "a\r\n\r\nb\n" gives "a", "" and "b". An empty text gives no lines.
std::vector<std::string> splitLines(std::string_view text) {
  text = withoutByteOrderMark(text);
  std::vector<std::string> lines;
  std::size_t i = 0, n = text.size();
  while (i < n) {
    std::size_t j = i;
    while (j < n && !isLineEnd(text[j])) ++j;
    lines.emplace_back(text.substr(i, j - i));
    if (j < n) {
      if (text[j] == '\r' && j + 1 < n && text[j + 1] == '\n') ++j;
      ++j;
    }
    i = j;
  }
  return lines;
}

// The item comes back as readText takes it: a quoted one without its quotes, commas inside
// included, and a bare one up to the first comma.
std::string firstItemOfLine(std::string_view line) {
  ItemReader r;
  r.openPart(std::string(line));
  std::string item;
  if (r.atEof() || !r.readText(item)) return "";
  return item;
}

// ---------------------------------------------------------------------------------------
// ItemReader

bool ItemReader::open(const std::string& path) {
  data_.clear();
  pos_ = 0;
  error_ = Error::None;
  if (!readTextFile(path, data_)) {
    // A failed read may have left part of the file in data_; clearing it keeps atEof and itemHere
    // from showing it.
    data_.clear();
    error_ = Error::CannotOpen;
    return false;
  }
  return true;
}

void ItemReader::openText(std::string text) {
  data_ = std::move(text);
  dropByteOrderMark(data_);
  pos_ = 0;
  error_ = Error::None;
}

// Unlike openText, this keeps a leading byte order mark, since a part need not be the start of a
// file.
void ItemReader::openPart(std::string part) {
  data_ = std::move(part);
  pos_ = 0;
  error_ = Error::None;
}

// Keeps the first error, the one that explains the rest, and returns false so that a reader can
// fail in one statement.
bool ItemReader::fail(Error e) {
  if (error_ == Error::None) error_ = e;
  return false;
}

// Looks ahead without moving. Empty lines at the end count as nothing left, though a read there
// would still yield an empty item, so loops should ask this before reading.
bool ItemReader::atEof() const {
  for (std::size_t i = pos_; i < data_.size(); ++i)
    if (!isBlank(data_[i]) && !isLineEnd(data_[i])) return false;
  return true;
}

// Doesn't skip blanks: it gives "" when the position is on a blank, comma or line end.
std::string ItemReader::itemHere() const {
  std::size_t e = std::min(pos_, data_.size());
  while (e < data_.size() && !isBlank(data_[e]) && !isLineEnd(data_[e]) && data_[e] != ',') ++e;
  return data_.substr(std::min(pos_, data_.size()), e - std::min(pos_, data_.size()));
}

// After an item that closed its line, the position is already on the next line and so is this
// number. After a failed number read it is the line of the refused item.
int ItemReader::lineNumber() const {
  int line = 1;
  const std::size_t end = std::min(pos_, data_.size());
  for (std::size_t i = 0; i < end; ++i) {
    char c = data_[i];
    if (c == '\n') ++line;
    else if (c == '\r' && !(i + 1 < data_.size() && data_[i + 1] == '\n')) ++line;
  }
  return line;
}

// Skips blanks and line ends before an item; false (PastEnd) when nothing is left.
// An item that starts on an empty line (nothing but blanks before its line end) is an
// empty item: the line end is taken and emptyLine is set, so that an empty line reads as
// an empty text or a 0 (files written with empty items rely on it).
bool ItemReader::startItem(bool& emptyLine) {
  emptyLine = false;
  if (error_ != Error::None) return false;
  const std::size_t n = data_.size();
  const char* d = data_.data();
  // Just past a line end, a further line end means an empty line: "5\n\n7" reads as 5, 0, 7.
  bool lineStart = pos_ == 0 || isLineEnd(d[pos_ - 1]);
  while (pos_ < n) {
    if (isBlank(d[pos_])) {
      ++pos_;
    } else if (isLineEnd(d[pos_])) {
      if (lineStart) {
        if (d[pos_] == '\r' && pos_ + 1 < n && d[pos_ + 1] == '\n') ++pos_;
        ++pos_;
        emptyLine = true;
        return true;
      }
      ++pos_;
      lineStart = true;
    } else {
      break;
    }
  }
  if (pos_ >= n) return fail(Error::PastEnd);
  return true;
}

// After an item: its trailing blanks, then one comma or one line end.
void ItemReader::skipItemGap() {
  const std::size_t n = data_.size();
  while (pos_ < n && isBlank(data_[pos_])) ++pos_;
  if (pos_ >= n) return;
  char c = data_[pos_];
  if (c == ',' || c == '\n') {
    ++pos_;
  } else if (c == '\r') {
    ++pos_;
    if (pos_ < n && data_[pos_] == '\n') ++pos_;
  }
}

bool ItemReader::readNumber(double& v) {
  bool emptyLine;
  if (!startItem(emptyLine)) return false;
  if (emptyLine) {
    v = 0;
    return true;
  }
  const std::size_t n = data_.size();
  if (data_[pos_] == ',') {  // empty item
    ++pos_;
    v = 0;
    return true;
  }
  const std::size_t start = pos_;
  // Kept for the typed readers, which find a value out of range only after pos_ has moved on, and
  // then step back to the item. Empty items don't set it; their 0 passes each range check.
  itemStart_ = start;
  std::size_t end = start;
  while (end < n) {
    char c = data_[end];
    if (isBlank(c) || c == ',' || isLineEnd(c)) break;
    ++end;
  }
  double value;
  // pos_ and v are still unchanged here, so a refused item stays in place.
  if (!parseNumber(std::string_view(data_.data() + start, end - start), value))
    return fail(Error::NotANumber);
  pos_ = end;
  skipItemGap();
  v = value;
  return true;
}

bool ItemReader::readDouble(double& v) {
  double d;
  if (!readNumber(d)) return false;
  if (std::isinf(d)) {
    pos_ = itemStart_;
    return fail(Error::OutOfRange);
  }
  v = d;
  return true;
}

// The range is checked after narrowing: 1e39 is a finite double but becomes infinite as a single.
bool ItemReader::readSingle(float& v) {
  double d;
  if (!readNumber(d)) return false;
  float f = toSingle(d);
  if (std::isinf(f)) {
    pos_ = itemStart_;
    return fail(Error::OutOfRange);
  }
  v = f;
  return true;
}

bool ItemReader::readLong(long long& v) {
  double d;
  if (!readNumber(d)) return false;
  double r = std::nearbyint(d);
  // The upper bound is exclusive because 2^63 - 1 has no exact double; the nearest one is 2^63,
  // which doesn't fit. The negated test also refuses a NaN, as any comparison with it is false.
  if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) {
    pos_ = itemStart_;
    return fail(Error::OutOfRange);
  }
  v = roundHalfEven(d);
  return true;
}

bool ItemReader::readInt(int& v) {
  double d;
  if (!readNumber(d)) return false;
  // Rounded before the check, so 2147483647.4 still fits. In the default rounding mode halves go
  // to the even neighbour: 2.5 gives 2, 3.5 gives 4.
  double r = std::nearbyint(d);
  if (!(r >= INT_MIN && r <= INT_MAX)) {
    pos_ = itemStart_;
    return fail(Error::OutOfRange);
  }
  v = static_cast<int>(r);
  return true;
}

bool ItemReader::readText(std::string& s) {
  bool emptyLine;
  if (!startItem(emptyLine)) return false;
  if (emptyLine) {
    s.clear();
    return true;
  }
  const std::size_t n = data_.size();
  const char* d = data_.data();
  if (d[pos_] == '"') {
    const std::size_t b = pos_ + 1;
    const void* q = std::memchr(d + b, '"', n - b);
    // Without a closing quote the item runs to the end of the data. With one, it may hold commas
    // and line ends.
    const std::size_t e = q ? static_cast<std::size_t>(static_cast<const char*>(q) - d) : n;
    s.assign(d + b, e - b);
    pos_ = q ? e + 1 : n;
    skipItemGap();
    return true;
  }
  // A bare text ends only at a comma or line end, so unlike a number it keeps inner blanks: "a b
  // ,c" gives "a b".
  const std::size_t b = pos_;
  std::size_t e = b;
  while (e < n && d[e] != ',' && !isLineEnd(d[e])) ++e;
  std::size_t t = e;
  while (t > b && isBlank(d[t - 1])) --t;
  s.assign(d + b, t - b);
  pos_ = e;
  if (pos_ < n) {  // the comma or line end ending the item
    if (d[pos_] == '\r' && pos_ + 1 < n && d[pos_ + 1] == '\n') ++pos_;
    ++pos_;
  }
  return true;
}

// Takes what is left of the current line as it stands, quotes and commas included. An empty line
// is a success with ""; only the end of the data fails.
bool ItemReader::readLine(std::string& s) {
  if (error_ != Error::None) return false;
  const std::size_t n = data_.size();
  if (pos_ >= n) return fail(Error::PastEnd);
  const char* d = data_.data();
  std::size_t e = pos_;
  while (e < n && !isLineEnd(d[e])) ++e;
  s.assign(d + pos_, e - pos_);
  pos_ = e;
  if (pos_ < n) {
    if (d[pos_] == '\r' && pos_ + 1 < n && d[pos_ + 1] == '\n') ++pos_;
    ++pos_;
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// PrintWriter

PrintWriter& PrintWriter::text(std::string_view s) {
  buf_.append(s);
  std::size_t last = s.find_last_of("\r\n");
  if (last == std::string_view::npos) column_ += static_cast<int>(s.size());
  else column_ = 1 + static_cast<int>(s.size() - last - 1);
  return *this;
}

PrintWriter& PrintWriter::num(float v) {
  std::size_t before = buf_.size();
  appendPrintForm(buf_, v);
  column_ += static_cast<int>(buf_.size() - before);
  return *this;
}

PrintWriter& PrintWriter::num(double v) {
  std::size_t before = buf_.size();
  appendPrintForm(buf_, v);
  column_ += static_cast<int>(buf_.size() - before);
  return *this;
}

PrintWriter& PrintWriter::num(long long v) {
  std::size_t before = buf_.size();
  appendPrintForm(buf_, v);
  column_ += static_cast<int>(buf_.size() - before);
  return *this;
}

PrintWriter& PrintWriter::quoted(std::string_view s) {
  buf_.push_back('"');
  ++column_;
  text(s);
  buf_.push_back('"');
  ++column_;
  return *this;
}

PrintWriter& PrintWriter::zone() {
  constexpr int kZone = 14;
  // Zones start at columns 1, 15, 29 and so on. From column 14 the target is 15, but from 15 it is
  // 29, so at least one blank is written.
  int target = ((column_ - 1) / kZone + 1) * kZone + 1;
  return spc(target - column_);
}

PrintWriter& PrintWriter::tab(int column) {
  if (column < 1) column = 1;
  // A column already passed is reached on a new line: tab(10) at column 12 ends the line and
  // writes 9 blanks. At column 10 itself nothing is written.
  if (column_ > column) endl();
  return spc(column - column_);
}

PrintWriter& PrintWriter::spc(int n) {
  if (n > 0) {
    buf_.append(static_cast<std::size_t>(n), ' ');
    column_ += n;
  }
  return *this;
}

PrintWriter& PrintWriter::endl() {
  buf_.append("\r\n");
  column_ = 1;
  return *this;
}

bool PrintWriter::saveTo(const std::string& path) const { return writeFileAtomic(path, buf_); }
// The buffer is kept after saving, so a second appendTo hands over the same text again.
bool PrintWriter::appendTo(const std::string& path) const { return appendToFile(path, buf_); }

// ---------------------------------------------------------------------------------------
// WriteWriter

void WriteWriter::sep() {
  if (!first_) buf_.push_back(',');
  first_ = false;
}

// s is written without escaping, and readText ends a quoted item at the next double quote;
// canTravelQuoted tells beforehand whether s holds one.
WriteWriter& WriteWriter::text(std::string_view s) {
  sep();
  buf_.push_back('"');
  buf_.append(s);
  buf_.push_back('"');
  return *this;
}

WriteWriter& WriteWriter::bare(std::string_view s) {
  sep();
  buf_.append(s);
  return *this;
}

WriteWriter& WriteWriter::num(float v) {
  sep();
  buf_.append(bareForm(v));
  return *this;
}

WriteWriter& WriteWriter::num(double v) {
  sep();
  buf_.append(bareForm(v));
  return *this;
}

WriteWriter& WriteWriter::num(long long v) {
  sep();
  buf_.append(bareForm(v));
  return *this;
}

WriteWriter& WriteWriter::endl() {
  buf_.append("\r\n");
  first_ = true;
  return *this;
}

bool WriteWriter::saveTo(const std::string& path) const { return writeFileAtomic(path, buf_); }

}  // namespace plat
