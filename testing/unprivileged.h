#pragma once
// An ordinary user, for one block of a test: the system's administrator may write any file
// and folder whatever their permissions say, so a process running as the administrator
// takes on, while an Unprivileged lives, the identity of the user "nobody" (its effective
// user and group; the administrator's comes back when it goes).  An ordinary user stays as
// it is.  The test's own folder is opened to that user first; a folder above it that the
// user cannot pass through leaves the block without one (active() is false).
//
//   const std::string kept = dir.write("report.txt", "old");
//   std::filesystem::permissions(kept, std::filesystem::perms::owner_read);
//   {
//     plat::testing::Unprivileged user(dir.path());
//     if (!user.active()) GTEST_SKIP() << user.why();
//     EXPECT_FALSE(plat::writeFileAtomic(kept, "new"));
//   }
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace plat::testing {

class Unprivileged {
 public:
  explicit Unprivileged(const std::string& folder) {
    if (::geteuid() != 0) {
      active_ = true;
      return;
    }
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody || nobody->pw_uid == 0) {
      why_ = "there is no user without privileges (nobody) to act as";
      return;
    }
    ::chmod(folder.c_str(), 0777);
    if (::setegid(nobody->pw_gid) != 0 || ::seteuid(nobody->pw_uid) != 0) {
      why_ = "this process cannot act as another user";
      restore();
      return;
    }
    switched_ = true;
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
      why_ = "the user nobody cannot reach the folder " + folder;
      restore();
      return;
    }
    active_ = true;
  }
  ~Unprivileged() { restore(); }
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;

  bool active() const { return active_; }
  const std::string& why() const { return why_; }

 private:
  void restore() {
    if (switched_) {
      (void)::seteuid(0);
      (void)::setegid(0);
    }
    switched_ = false;
    active_ = false;
  }

  bool active_ = false;
  bool switched_ = false;
  std::string why_;
};

}  // namespace plat::testing
