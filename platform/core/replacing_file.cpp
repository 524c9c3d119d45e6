// Putting bytes on disk: files replaced whole through a temporary file beside them
// (ReplacingFile, writeFileAtomic), appends, and the reasons of failed writes.
#include "platform/core/replacing_file.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <locale.h>
#include <utility>

#include "platform/core/paths.h"
#include "platform/core/textio.h"

namespace plat {
namespace {

// Writes every byte to a file; false with errno set when the write ends short.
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

// While it lives, a pipe whose reader has gone makes a write fail with EPIPE instead of
// ending the program: SIGPIPE is held back for this thread, and one that a write of this
// thread raised is taken away before it is let through again.
class HeldBrokenPipe {
 public:
  HeldBrokenPipe() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &before_);
    sigset_t pending;
    sigemptyset(&pending);
    pendingBefore_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
  }
  ~HeldBrokenPipe() {
    const int error = errno;  // the write's, which the caller reports
    if (!pendingBefore_) {
      const timespec now{};
      while (sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    errno = error;
  }
  HeldBrokenPipe(const HeldBrokenPipe&) = delete;
  HeldBrokenPipe& operator=(const HeldBrokenPipe&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t before_{};
  bool pendingBefore_ = false;
};

// Writes every byte to a device or a pipe opened without waiting (O_NONBLOCK): while it
// takes nothing, waits for it at most kDeviceWaitSeconds at a time.  False with errno set:
// EPIPE when the reader of a pipe has gone, ETIMEDOUT when it took nothing for that long.
bool writeAllToDevice(int fd, std::string_view bytes) {
  HeldBrokenPipe held;
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n > 0) {
      p += n;
      left -= static_cast<std::size_t>(n);
      continue;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
    pollfd ready{fd, POLLOUT, 0};
    const int r = ::poll(&ready, 1, kDeviceWaitSeconds * 1000);
    if (r == 0) {
      errno = ETIMEDOUT;
      return false;
    }
    if (r < 0 && errno != EINTR) return false;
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

// A named pipe that no program has open for reading: nothing would ever take the bytes.
std::string noReaderText(const std::string& pipe) {
  return "No program reads from " + pipe + ", so nothing could be written to it.";
}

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

// A hidden name beside a file (its temporary file, its earlier file kept aside): the file's
// name (its first 200 bytes, so that a long name stays within what a folder holds) after a
// point, the process and a counter after it.
std::string hiddenNameBeside(const std::string& file) {
  const std::size_t cut = file.rfind('/');
  const std::string folder = cut == std::string::npos ? std::string() : file.substr(0, cut + 1);
  const std::string name = cut == std::string::npos ? file : file.substr(cut + 1);
  return folder + "." + name.substr(0, 200) + ".~" + std::to_string(::getpid()) + "_" +
         std::to_string(tempCounter.fetch_add(1));
}

// Keeps a file under a hidden name beside it that nothing holds yet, so that a file standing
// at such a name is never replaced: a second name of the file itself (a hard link), or, on a
// disk that keeps no second names, the file moved there (moved is set).  The name, or "" with
// errno set.
std::string keepAside(const std::string& file, bool& moved) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string aside = hiddenNameBeside(file);
    if (::link(file.c_str(), aside.c_str()) == 0) return aside;
    if (errno == EEXIST) continue;
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
      moved = true;
      return aside;
    }
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return {};
    // A disk that cannot be asked to leave a name alone: only a name that holds nothing.
    struct stat there {};
    if (::lstat(aside.c_str(), &there) == 0) continue;
    if (::rename(file.c_str(), aside.c_str()) != 0) return {};
    moved = true;
    return aside;
  }
  errno = EEXIST;
  return {};
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Why a write failed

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
    case EPIPE: return "The program reading " + std::string(path) + " stopped reading before the end.";
    case ETIMEDOUT:
      return "The program reading " + std::string(path) + " took nothing for " + std::to_string(kDeviceWaitSeconds) +
             " seconds.";
    default: return "The system reported: " + systemErrorText(error) + ".";
  }
}

// ---------------------------------------------------------------------------------------
// ReplacingFile

ReplacingFile::~ReplacingFile() {
  if (onTrial_) undo();
  abandon();
}

bool ReplacingFile::fail(int error) { return fail(writeFailureText(error, target_)); }

bool ReplacingFile::fail(std::string reason) {
  if (reason_.empty()) reason_ = std::move(reason);
  t_writeFailure = reason_;
  abandon();
  return false;
}

void ReplacingFile::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool ReplacingFile::open(const std::string& path) {
  if (onTrial_) undo();
  abandon();
  t_writeFailure.clear();
  reason_.clear();
  stranded_.clear();
  target_.clear();
  inPlace_ = false;
  if (path.empty()) return fail("No file name was given.");
  target_ = resolveForCreate(path);
  if (const int error = followLinks(target_); error != 0) return fail(error);
  struct stat old {};
  exists_ = ::stat(target_.c_str(), &old) == 0;
  if (exists_ && S_ISDIR(old.st_mode)) return fail(EISDIR);
  if (exists_ && !S_ISREG(old.st_mode)) {
    // A device or a pipe (/dev/null) is no file to replace: the bytes go to it.  It is
    // opened without waiting: a pipe that no program reads would keep the open waiting for
    // ever, and its writes wait only as long as its reader takes bytes.
    inPlace_ = true;
    fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ >= 0) return true;
    if (errno == ENXIO && S_ISFIFO(old.st_mode)) return fail(noReaderText(target_));
    return fail(errno);
  }
  // A file the user may not write is kept as it is, though its folder would let it be
  // replaced.
  if (exists_ && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM))
    return fail("The file " + target_ + " cannot be written to.");
  mode_ = old.st_mode & 07777;
  owner_ = old.st_uid;
  group_ = old.st_gid;

  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temp_ = hiddenNameBeside(target_);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0) {
      const int error = errno;
      temp_.clear();
      if (error != EEXIST) return fail(error);
    }
  }
  if (fd_ < 0) return fail(EEXIST);
  return true;
}

bool ReplacingFile::write(std::string_view bytes) {
  if (failed()) return false;
  if (fd_ < 0) return fail(EBADF);
  if (!(inPlace_ ? writeAllToDevice(fd_, bytes) : writeAll(fd_, bytes))) return fail(errno);
  return true;
}

bool ReplacingFile::finish() {
  if (failed()) return false;
  if (fd_ < 0) return fail(EBADF);
  if (inPlace_) return true;  // closed once the bytes are all taken (place)
  if (exists_) {
    // The target's owner and group where the system lets them be kept (a user may give a
    // file the group it had when the user belongs to it), then its permissions.
    if (::fchown(fd_, owner_, group_) != 0) (void)::fchown(fd_, static_cast<uid_t>(-1), group_);
    (void)::fchmod(fd_, mode_);
  }
  if (::fsync(fd_) != 0) return fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return fail(errno);
  return true;
}

bool ReplacingFile::place(const WriteCheck& check, bool keepEarlier) {
  if (failed()) return false;
  if (inPlace_) {
    if (fd_ < 0) return fail(EBADF);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return fail(errno);
    t_writeFailure.clear();
    return true;
  }
  if (fd_ >= 0 || temp_.empty()) return fail(EBADF);  // not finished
  if (check && !check(temp_))
    // A write inside the check gave its own reason.
    return fail(t_writeFailure.empty() ? "The file written could not be read back as it should." : t_writeFailure);
  earlier_.clear();
  bool movedAside = false;
  if (keepEarlier && exists_) {
    // The earlier file stays whole under a second name (its own file, not a copy), so that
    // undo() can put it back as it was; where the disk keeps no second name for a file (a
    // memory stick's), it is moved aside for the moment the new one takes its place.
    earlier_ = keepAside(target_, movedAside);
    if (earlier_.empty()) return fail(errno);
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    if (movedAside && ::rename(earlier_.c_str(), target_.c_str()) != 0) {
      // The earlier file stays whole under its hidden name; undo() says where.
      const int putBack = errno;
      struct stat there {};
      stranded_ = target_ + (::lstat(target_.c_str(), &there) == 0 ? " does not hold its earlier file, which"
                                                                   : " is missing: its earlier file") +
                  " could not be put back (" + writeFailureText(putBack, target_) + ") and is kept as " + earlier_ +
                  ".";
    } else if (!earlier_.empty() && !movedAside) {
      ::unlink(earlier_.c_str());
    }
    earlier_.clear();
    return fail(error);
  }
  temp_.clear();
  struct stat placed {};
  if (::stat(target_.c_str(), &placed) == 0) {
    placedDevice_ = placed.st_dev;
    placedInode_ = placed.st_ino;
  }
  onTrial_ = keepEarlier;
  t_writeFailure.clear();
  return true;
}

void ReplacingFile::keep() {
  if (!onTrial_) return;
  onTrial_ = false;
  if (!earlier_.empty()) ::unlink(earlier_.c_str());
  earlier_.clear();
}

bool ReplacingFile::undo() {
  if (!stranded_.empty()) {
    reason_ = std::exchange(stranded_, {});
    return false;
  }
  if (!onTrial_) return true;
  onTrial_ = false;
  struct stat now {};
  const bool ours = ::stat(target_.c_str(), &now) == 0 && now.st_dev == placedDevice_ && now.st_ino == placedInode_;
  if (!earlier_.empty()) {
    if (::rename(earlier_.c_str(), target_.c_str()) == 0) {
      earlier_.clear();
      return true;
    }
    reason_ = target_ + " holds the new file: its earlier file could not be put back (" +
              writeFailureText(errno, target_) + ") and is kept as " + earlier_ + ".";
    earlier_.clear();
    return false;
  }
  // There was no file before: the new one goes again (only it, not a file put there since).
  if (!ours || ::unlink(target_.c_str()) == 0) return true;
  reason_ = target_ + " holds the new file: it could not be taken away again (" + writeFailureText(errno, target_) +
            ").";
  return false;
}

bool checkBytes(std::string_view bytes, const WriteCheck& check) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
  std::string path = ((ec ? std::filesystem::path("/tmp") : folder) / "suite-check-XXXXXX").string();
  const int fd = ::mkstemp(path.data());
  if (fd < 0) return failWith(errno, path);
  int error = writeAll(fd, bytes) ? 0 : errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  t_writeFailure.clear();
  const bool passed = error == 0 && check(path);
  ::unlink(path.c_str());
  if (error != 0) return failWith(error, path);
  if (!passed && t_writeFailure.empty()) t_writeFailure = "The file written could not be read back as it should.";
  return passed;
}

// ---------------------------------------------------------------------------------------
// Whole files at once

bool writeFileAtomic(const std::string& path, std::string_view bytes) { return writeFileAtomic(path, bytes, nullptr); }

bool writeFileAtomic(const std::string& path, std::string_view bytes, const WriteCheck& check) {
  ReplacingFile file;
  if (!file.open(path)) return false;
  // A device or a pipe takes the bytes as they go: they are checked before.
  if (file.writesInPlace() && check && !checkBytes(bytes, check)) return false;
  return file.write(bytes) && file.commit(check);
}

bool appendToFile(const std::string& path, std::string_view bytes) {
  t_writeFailure.clear();
  if (path.empty()) return noName();
  std::string target = resolveForCreate(path);
  // Opened without waiting: a named pipe that no program reads would keep it waiting for ever.
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) {
    const int error = errno;
    struct stat st {};
    const bool there = ::stat(target.c_str(), &st) == 0;
    // A file that is there (its folder could be searched) refuses the user itself.
    if ((error == EACCES || error == EPERM) && there && S_ISREG(st.st_mode)) {
      setWriteFailure("The file " + target + " cannot be written to.");
      return false;
    }
    if (error == ENXIO && there && S_ISFIFO(st.st_mode)) {
      setWriteFailure(noReaderText(target));
      return false;
    }
    return failWith(error, target);
  }
  struct stat before {};
  const bool sized = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
  bool ok = sized ? writeAll(fd, bytes) : writeAllToDevice(fd, bytes);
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

}  // namespace plat
