#pragma once
// A disk that fills up, for one block of a test: while a FileSizeLimit lives, no file of
// this process can grow beyond the limit, so a write that would make it larger ends short
// (the system's EFBIG, with the signal it would send ignored), as on a full disk.  The
// earlier limit and signal handling come back when it goes.
//
//   {
//     plat::testing::FileSizeLimit full(4096);
//     EXPECT_FALSE(writer.saveTo(path));
//   }
#include <signal.h>
#include <sys/resource.h>

#include <cstddef>
#include <stdexcept>

namespace plat::testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::size_t bytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &signal_);
    ::getrlimit(RLIMIT_FSIZE, &limit_);
    rlimit small = limit_;
    small.rlim_cur = static_cast<rlim_t>(bytes);
    if (limit_.rlim_max != RLIM_INFINITY && small.rlim_cur > limit_.rlim_max) small.rlim_cur = limit_.rlim_max;
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) {
      ::sigaction(SIGXFSZ, &signal_, nullptr);
      throw std::runtime_error("cannot limit the size of files");
    }
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &limit_);
    ::sigaction(SIGXFSZ, &signal_, nullptr);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit limit_{};
  struct sigaction signal_ {};
};

}  // namespace plat::testing
