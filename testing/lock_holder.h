#pragma once
// Another process that holds the run lock of a folder, as a second program of the suite
// running there would.  The child is forked and uses system calls only (what is safe after
// a fork in a process with threads): it closes what it inherited, opens the folder's lock
// file, takes the lock without waiting, tells the parent and waits until it is ended.
//
//   plat::testing::LockHolder other;
//   ASSERT_TRUE(other.start(folder));   // the child holds the folder
//   const auto before = plat::testing::FolderFiles(folder);
//   ... a run in folder is refused ...
//   EXPECT_EQ(plat::testing::FolderFiles(folder), before);   // nothing written
//   other.end(SIGKILL);                  // killed, as a crash would end it
//   EXPECT_TRUE(plat::testing::FolderFree(folder));
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "platform/core/folder_lock.h"
#include "platform/core/paths.h"

namespace plat::testing {

class LockHolder {
 public:
  LockHolder() = default;
  ~LockHolder() { end(SIGKILL); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  // True once the child holds the lock of folder; false when it could not take it (the
  // child has then ended).
  bool start(const std::string& folder) {
    end(SIGKILL);
    const std::string path = plat::withSeparator(folder) + plat::kRunLockFileName;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    const pid_t pid = ::fork();
    if (pid < 0) {
      ::close(pipeFds[0]);
      ::close(pipeFds[1]);
      return false;
    }
    if (pid == 0) {
      // An inherited descriptor of a lock the parent holds would keep that lock alive.
      for (int fd = 3; fd < 4096; ++fd)
        if (fd != pipeFds[1]) ::close(fd);
      const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT, 0666);
      const bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
      const char answer = locked ? '1' : '0';
      if (::write(pipeFds[1], &answer, 1) != 1 || !locked) ::_exit(1);
      for (;;) ::pause();
    }
    ::close(pipeFds[1]);
    char answer = 0;
    ssize_t n = 0;
    do n = ::read(pipeFds[0], &answer, 1);
    while (n < 0 && errno == EINTR);
    ::close(pipeFds[0]);
    pid_ = pid;
    if (n == 1 && answer == '1') return true;
    end(SIGKILL);
    return false;
  }

  // Ends the child with sig and waits for it; the exit status as waitpid gives it.
  int end(int sig = SIGTERM) {
    if (pid_ <= 0) return 0;
    ::kill(pid_, sig);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
  }

  bool running() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// Whether a lock of its own could take folder now (and lets it go again).
inline bool FolderFree(const std::string& folder) {
  plat::FolderLock probe;
  return probe.acquire(folder) == plat::FolderLockResult::Taken;
}

// Every file under folder with its size and time of last change: equal before and after a
// step when the step wrote nothing there.
using FolderState = std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>>;
inline FolderState FolderFiles(const std::string& folder) {
  FolderState files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files[e.path().string()] = {e.file_size(), e.last_write_time()};
  return files;
}

}  // namespace plat::testing
