#pragma once
// A step that might wait for ever or end its process (a save onto a named pipe), run in a
// child process of its own: the test neither hangs nor dies with it, and learns how it
// ended.
//
//   const plat::testing::GuardedRun run = plat::testing::runGuarded([&](std::string& said) {
//     const bool ok = plat::writeFileAtomic(pipe, "bytes");
//     said = plat::lastWriteFailure();
//     return ok;
//   });
//   EXPECT_TRUE(run.finished) << "the save hung";  EXPECT_EQ(run.signal, 0);
//
// The step runs in a copy of the test process (fork): what it changes on disk is seen by
// the test, what it changes in memory is not; it reports through its result and its text.
//
// PipeReader is a program reading a named pipe, in a thread of the test: it takes at most
// the bytes it is given (all that come when none), then closes its end of the pipe.  A
// guarded step closes its copy of that end first (readerEnd()): else the copy would read on.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <thread>

namespace plat::testing {

struct GuardedRun {
  bool finished = false;  // ended by itself within the time given
  int signal = 0;         // the signal that ended it (SIGPIPE ...), 0 when it returned
  bool result = false;    // what the step returned
  std::string said;       // the text the step gave back
  double seconds = 0;     // how long it ran
};

inline GuardedRun runGuarded(const std::function<bool(std::string& said)>& step, int timeoutSeconds = 15) {
  GuardedRun run;
  int channel[2];
  if (::pipe(channel) != 0) return run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(channel[0]);
    ::close(channel[1]);
    return run;
  }
  if (child == 0) {
    ::close(channel[0]);
    std::string said;
    const std::string report = std::string(step(said) ? "1" : "0") + said;
    const char* p = report.data();
    std::size_t left = report.size();
    while (left > 0) {
      const ssize_t n = ::write(channel[1], p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string report;
  const auto deadline = start + std::chrono::seconds(timeoutSeconds);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd in{channel[0], POLLIN, 0};
    const int ready = left.count() <= 0 ? 0 : ::poll(&in, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      ::kill(child, SIGKILL);
      break;
    }
    char buf[4096];
    const ssize_t n = ::read(channel[0], buf, sizeof buf);
    if (n <= 0) {
      run.finished = true;
      break;
    }
    report.append(buf, static_cast<std::size_t>(n));
  }
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (WIFSIGNALED(status)) {
    run.signal = WTERMSIG(status);
    if (run.signal == SIGKILL && !run.finished) run.signal = 0;  // stopped here: it hung
    run.finished = run.finished && run.signal == 0;
  }
  run.result = !report.empty() && report[0] == '1';
  run.said = report.empty() ? std::string() : report.substr(1);
  return run;
}

class PipeReader {
 public:
  explicit PipeReader(const std::string& pipe, std::size_t atMost = std::numeric_limits<std::size_t>::max())
      : fd_(::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    thread_ = std::thread([this, atMost] {
      char buf[1 << 16];
      while (fd_ >= 0 && got_.size() < atMost) {
        pollfd in{fd_, POLLIN, 0};
        if (::poll(&in, 1, 10000) != 1) break;
        const ssize_t n = ::read(fd_, buf, std::min(sizeof buf, atMost - got_.size()));
        if (n > 0) got_.append(buf, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EAGAIN) break;  // every writer has closed it
      }
      if (fd_ >= 0) ::close(fd_);
    });
  }
  ~PipeReader() { join(); }
  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;

  bool open() const { return fd_ >= 0; }
  int readerEnd() const { return fd_; }
  // What it took, once it has closed its end.
  const std::string& taken() {
    join();
    return got_;
  }

 private:
  void join() {
    if (thread_.joinable()) thread_.join();
  }
  int fd_;
  std::string got_;
  std::thread thread_;
};

}  // namespace plat::testing
