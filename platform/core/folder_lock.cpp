/*
 * Keeps runs apart by holding an flock on a file in the folder, with an open descriptor as the
 * sign of ownership. FolderLock counts nested takings of one folder and closes the descriptor when
 * the count reaches zero. FolderLockScope ties one taking to a block, and RunLockTaken turns a
 * refused scope into a message, so a caller builds the scope first and then tests it before
 * writing.
 */
#include "platform/core/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/core/paths.h"

namespace plat {

FolderLock::~FolderLock() { close(); }

// The source is left with descriptor -1, so its destructor closes nothing and the lock changes
// owner without being let go.
FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), depth_(std::exchange(other.depth_, 0)),
      folder_(std::move(other.folder_)), failure_(std::move(other.failure_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    depth_ = std::exchange(other.depth_, 0);
    folder_ = std::move(other.folder_);
    failure_ = std::move(other.failure_);
  }
  return *this;
}

FolderLockResult FolderLock::acquire(const std::string& folder) {
  failure_.clear();
  if (held()) {
    // The names are compared as given, before resolving, so another spelling of the held folder
    // counts as a different one and fails.
    if (folder == folder_) {
      ++depth_;
      return FolderLockResult::Taken;
    }
    failure_ = "this program already holds the run lock of the folder " + folder_;
    return FolderLockResult::Failed;
  }
  const auto onDisk = resolveExisting(folder.empty() ? "." : folder);
  const std::string path = withSeparator(onDisk ? *onDisk : folder) + kRunLockFileName;
  // Read-only is enough for flock, and lets users who share a folder lock one file.
  // Close-on-exec: a program started during a run must not carry the lock on.
  int fd = -1;
  do fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    failure_ = std::strerror(errno);
    return FolderLockResult::Failed;
  }
  int rc = 0;
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // The close that follows may overwrite errno, so the reason is saved before it.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return FolderLockResult::Busy;
    failure_ = std::strerror(err);
    return FolderLockResult::Failed;
  }
  fd_ = fd;
  depth_ = 1;
  folder_ = folder;
  return FolderLockResult::Taken;
}

void FolderLock::release() {
  if (!held()) return;
  // After two takings the depth is 2: the first release only lowers it to 1, the second closes the
  // file.
  if (--depth_ > 0) return;
  close();
}

void FolderLock::close() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor of the file releases the lock
  fd_ = -1;
  depth_ = 0;
  folder_.clear();
}

FolderLockScope::FolderLockScope(FolderLock& lock, const std::string& folder)
    : lock_(lock), folder_(folder), result_(lock.acquire(folder)) {}

FolderLockScope::~FolderLockScope() {
  // A refused scope added nothing to the depth; releasing here regardless would take away the
  // holding of an outer step that uses the same lock object.
  if (result_ == FolderLockResult::Taken) lock_.release();
}

std::string RunLockRefusalText(FolderLockResult result, const std::string& folder, const std::string& failure) {
  if (result == FolderLockResult::Busy)
    return "Another analysis of the suite is running in the folder " + folder +
           ". Only one analysis at a time can run in a folder: wait until it has ended, or start this one from "
           "another folder.";
  return "The analysis cannot start in the folder " + folder + ": its run lock file " + kRunLockFileName +
         " cannot be made or locked (" + failure + ").";
}

bool RunLockTaken(const FolderLockScope& scope, Ui& ui, const std::string& title) {
  if (scope.held()) return true;
  ui.msg(RunLockRefusalText(scope.result(), scope.folder(), scope.failure()), title, Buttons::OK, Icon::Exclamation);
  return false;
}

}  // namespace plat
