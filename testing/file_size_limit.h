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
//   EXPECT_EQ(plat::testing::namesHolding(folder, "report.txt"), {"report.txt"});  // nothing beside it
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// The names of the entries of a folder that hold the text, sorted: a file and whatever a
// write of it left beside it (a temporary file is named after its target).
inline std::vector<std::string> namesHolding(const std::string& folder, std::string_view text) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string().find(text) != std::string::npos) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace plat::testing
