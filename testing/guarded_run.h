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
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>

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

}  // namespace plat::testing
