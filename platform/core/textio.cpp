#include "platform/core/textio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <locale.h>

#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/replacing_file.h"

namespace plat {
namespace {

inline bool isBlank(char c) { return c == ' ' || c == '\t'; }
inline bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

bool readFd(int fd, std::string& out) {
  struct stat st {};
  out.clear();
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    out.append(buf, static_cast<std::size_t>(n));
  }
}

// Writes every byte; false with errno set when the write ends short.
bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {  // nothing taken and no error: the disk takes no more
      errno = ENOSPC;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

std::atomic<unsigned> tempCounter{0};

// The reason of the last failed write of this thread ("" after a success).
thread_local std::string t_writeFailure;

// The folder of a path, absolute, without its trailing separator.
std::string folderOf(std::string_view path) {
  std::string folder(path.substr(0, path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/')));
  if (path.starts_with('/') && folder.empty()) return "/";
  if (!path.starts_with('/')) folder = folder.empty() ? currentFolder() : withSeparator(currentFolder()) + folder;
  return folder;
}

// The system's own text of an error number, in English whatever the user's locale.
std::string systemErrorText(int error) {
  static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c ? ::strerror_l(error, c) : "error " + std::to_string(error);
}

bool failWith(int error, std::string_view path) {
  setWriteFailure(error, path);
  return false;
}

bool noName() {
  setWriteFailure("No file name was given.");
  return false;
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
  bool ok = fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode) && readFd(fd, out);
  ::close(fd);
  return ok;
}

std::string_view withoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

void dropByteOrderMark(std::string& text) {
  text.erase(0, text.size() - withoutByteOrderMark(text).size());
}

bool readTextFile(const std::string& path, std::string& out) {
  if (!readWholeFile(path, out)) return false;
  dropByteOrderMark(out);
  return true;
}

std::size_t skipByteOrderMark(std::FILE* file) {
  char head[kByteOrderMark.size()];
  const std::size_t n = std::fread(head, 1, sizeof head, file);
  const std::size_t skip = n - withoutByteOrderMark(std::string_view(head, n)).size();
  return std::fseek(file, static_cast<long>(skip), SEEK_SET) == 0 ? skip : 0;
}

bool writeFileAtomic(const std::string& path, std::string_view bytes) { return writeFileAtomic(path, bytes, nullptr); }

std::string saveFailedText(std::string_view what, std::string_view path) {
  const std::string why = lastWriteFailure();
  return "The " + std::string(what) + " could not be written to " + std::string(path) + "." +
         (why.empty() ? "" : " " + why) + " Nothing was saved; check the folder and the disk, then save again.";
}

std::string lastWriteFailure() { return t_writeFailure; }

std::string withWriteFailure(std::string_view text) {
  return t_writeFailure.empty() ? std::string(text) : std::string(text) + "\r\n" + t_writeFailure;
}

void setWriteFailure(std::string reason) { t_writeFailure = std::move(reason); }

void setWriteFailure(int error, std::string_view path) { t_writeFailure = writeFailureText(error, path); }

std::string writeFailureText(int error, std::string_view path) {
  const std::string folder = folderOf(path);
  switch (error) {
    case ENOSPC:
    case EDQUOT: return "There is no room left on the disk.";
    case EFBIG: return "The file is larger than the system lets a file grow.";
    case EACCES:
    case EPERM: return "The folder " + folder + " cannot be written to.";
    case EROFS: return "The folder " + folder + " cannot be written to: its disk is read-only.";
    case ENOENT: return "The folder " + folder + " does not exist.";
    case ENOTDIR: return folder + " is not a folder.";
    case EISDIR: return std::string(path) + " is a folder.";
    case ENAMETOOLONG: return "The name " + std::string(path) + " is too long.";
    case EIO: return "The disk reported an error while the file was written.";
    case EMFILE:
    case ENFILE: return "Too many files are open.";
    default: return "The system reported: " + systemErrorText(error) + ".";
  }
}

namespace {

// The file a name leads to: symbolic links followed one by one, also a link to a link and a
// link to a file not yet made (whose folder then decides), so that writing replaces or makes
// the file and leaves every link in place.  0, or the error that stopped it.
int followLinks(std::string& target) {
  bool followed = false;
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    if (hops == 40) return ELOOP;
    std::string to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
    const ssize_t n = ::readlink(target.c_str(), to.data(), to.size());
    if (n < 0) return errno;
    to.resize(static_cast<std::size_t>(n));
    if (to.empty()) return ENOENT;
    if (to[0] != '/') to = withSeparator(folderOf(target)) + to;
    target = to;
    followed = true;
  }
  if (followed) {
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::weakly_canonical(target, ec);
    if (!ec) target = real.string();
  }
  return 0;
}

// The name of the temporary file beside a target: the target's name (its first 200 bytes,
// so that a long name stays within what a folder holds) after a point, the process and a
// counter after it.
std::string temporaryName(const std::string& folder, const std::string& name) {
  return folder + "." + name.substr(0, 200) + ".~" + std::to_string(::getpid()) + "_" +
         std::to_string(tempCounter.fetch_add(1));
}

}  // namespace

bool ReplacingFile::fail(int error) { return fail(writeFailureText(error, target_)); }

bool ReplacingFile::fail(std::string reason) {
  if (reason_.empty()) reason_ = std::move(reason);
  t_writeFailure = reason_;
  abandon();
  return false;
}

void ReplacingFile::abandon() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

bool ReplacingFile::open(const std::string& path) {
  abandon();
  t_writeFailure.clear();
  reason_.clear();
  target_.clear();
  if (path.empty()) return fail("No file name was given.");
  target_ = resolveForCreate(path);
  if (const int error = followLinks(target_); error != 0) return fail(error);
  struct stat old {};
  exists_ = ::stat(target_.c_str(), &old) == 0;
  if (exists_ && S_ISDIR(old.st_mode)) return fail(EISDIR);
  temp_.clear();
  if (exists_ && !S_ISREG(old.st_mode)) {
    // A device or a pipe (/dev/null) is no file to replace: the bytes go to it.
    fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    return fd_ >= 0 || fail(errno);
  }
  // A file the user may not write is kept as it is, though its folder would let it be
  // replaced.
  if (exists_ && S_ISREG(old.st_mode) && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0 &&
      (errno == EACCES || errno == EPERM))
    return fail("The file " + target_ + " cannot be written to.");
  mode_ = old.st_mode & 07777;
  owner_ = old.st_uid;
  group_ = old.st_gid;

  const std::size_t cut = target_.rfind('/');
  const std::string folder = cut == std::string::npos ? std::string() : target_.substr(0, cut + 1);
  const std::string name = cut == std::string::npos ? target_ : target_.substr(cut + 1);
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temp_ = temporaryName(folder, name);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) return fail(errno);
  }
  if (fd_ < 0) return fail(EEXIST);
  return true;
}

bool ReplacingFile::write(std::string_view bytes) {
  if (failed()) return false;
  if (fd_ < 0) return fail(EBADF);
  if (!writeAll(fd_, bytes)) return fail(errno);
  return true;
}

bool ReplacingFile::commit(const std::function<bool(const std::string& writtenPath)>& check) {
  if (failed()) return false;
  if (fd_ < 0) return fail(EBADF);
  if (temp_.empty()) {  // a device or a pipe, written in place
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 || fail(errno);
  }
  if (exists_) {
    // The target's owner and group where the system lets them be kept (a user may give a
    // file the group it had when the user belongs to it), then its permissions.
    if (::fchown(fd_, owner_, group_) != 0) (void)::fchown(fd_, static_cast<uid_t>(-1), group_);
    (void)::fchmod(fd_, mode_);
  }
  if (::fsync(fd_) != 0) return fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp_.c_str());
    return fail(error);
  }
  if (check && !check(temp_)) {
    ::unlink(temp_.c_str());
    // A write inside the check (a file written beside this one) gave its own reason.
    return fail(t_writeFailure.empty() ? "The file written could not be read back as it should." : t_writeFailure);
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp_.c_str());
    return fail(error);
  }
  t_writeFailure.clear();
  return true;
}

bool writeFileAtomic(const std::string& path, std::string_view bytes,
                     const std::function<bool(const std::string& writtenPath)>& check) {
  ReplacingFile file;
  return file.open(path) && file.write(bytes) && file.commit(check);
}

bool appendToFile(const std::string& path, std::string_view bytes) {
  t_writeFailure.clear();
  if (path.empty()) return noName();
  std::string target = resolveForCreate(path);
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int error = errno;
    struct stat st {};
    // A file that is there (its folder could be searched) refuses the user itself.
    if ((error == EACCES || error == EPERM) && ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      setWriteFailure("The file " + target + " cannot be written to.");
      return false;
    }
    return failWith(error, target);
  }
  struct stat before {};
  const bool sized = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
  bool ok = writeAll(fd, bytes);
  int error = ok ? 0 : errno;
  if (ok && sized && ::fsync(fd) != 0) {
    ok = false;
    error = errno;
  }
  // What an append that ended short added is taken back.
  if (!ok && sized) (void)::ftruncate(fd, before.st_size);
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) setWriteFailure(error, target);
  return ok;
}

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

void ItemReader::openPart(std::string part) {
  data_ = std::move(part);
  pos_ = 0;
  error_ = Error::None;
}

bool ItemReader::fail(Error e) {
  if (error_ == Error::None) error_ = e;
  return false;
}

bool ItemReader::atEof() const {
  for (std::size_t i = pos_; i < data_.size(); ++i)
    if (!isBlank(data_[i]) && !isLineEnd(data_[i])) return false;
  return true;
}

std::string ItemReader::itemHere() const {
  std::size_t e = std::min(pos_, data_.size());
  while (e < data_.size() && !isBlank(data_[e]) && !isLineEnd(data_[e]) && data_[e] != ',') ++e;
  return data_.substr(std::min(pos_, data_.size()), e - std::min(pos_, data_.size()));
}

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
  itemStart_ = start;
  std::size_t end = start;
  while (end < n) {
    char c = data_[end];
    if (isBlank(c) || c == ',' || isLineEnd(c)) break;
    ++end;
  }
  double value;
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
    const std::size_t e = q ? static_cast<std::size_t>(static_cast<const char*>(q) - d) : n;
    s.assign(d + b, e - b);
    pos_ = q ? e + 1 : n;
    skipItemGap();
    return true;
  }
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
  int target = ((column_ - 1) / kZone + 1) * kZone + 1;
  return spc(target - column_);
}

PrintWriter& PrintWriter::tab(int column) {
  if (column < 1) column = 1;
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
bool PrintWriter::appendTo(const std::string& path) const { return appendToFile(path, buf_); }

// ---------------------------------------------------------------------------------------
// WriteWriter

void WriteWriter::sep() {
  if (!first_) buf_.push_back(',');
  first_ = false;
}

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
