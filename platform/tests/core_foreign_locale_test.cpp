// The number forms of files, messages and grids do not follow the process's locale: a
// program started in a German desktop session (Qt sets the locale from the environment)
// writes and reads "0.5", never "0,5".
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/numforms.h"
#include "platform/core/textio.h"
#include "testing/temp_dir.h"

namespace plat {
namespace {

// Switches the process to de_DE.UTF-8 for the test.  When the system has no such locale,
// it is generated from the system's locale sources into a temporary folder (LOCPATH).  The
// generator is started without a shell: the folder's path may hold any character (an
// apostrophe, a blank).  Where the locale cannot be had, why() says what went wrong.
class ForeignLocale {
 public:
  ForeignLocale() : saved_(std::setlocale(LC_ALL, nullptr)) {
    if (std::setlocale(LC_ALL, kName)) return;
    if (!generate()) return;
    const char* old = std::getenv("LOCPATH");
    oldLocPath_ = old ? old : "";
    hadLocPath_ = old != nullptr;
    ::setenv("LOCPATH", folder_.path().c_str(), 1);
    if (!std::setlocale(LC_ALL, kName))
      why_ = "localedef made " + folder_.file(kName) + ", but the C library does not take it as a locale";
  }
  ~ForeignLocale() {
    std::setlocale(LC_ALL, saved_.c_str());
    if (hadLocPath_) {
      ::setenv("LOCPATH", oldLocPath_.c_str(), 1);
    } else {
      ::unsetenv("LOCPATH");
    }
  }
  bool active() const { return std::string(std::localeconv()->decimal_point) == ","; }
  const std::string& why() const { return why_; }

 private:
  // Runs localedef -i de_DE -f UTF-8 <folder>/de_DE.UTF-8, its output into a file of the
  // folder (its words are the reason when it fails).
  bool generate() {
    const std::string target = folder_.file(kName);
    const std::string said = folder_.file("localedef output.txt");
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&io, 1, 2);
    std::string a0 = "localedef", a1 = "-i", a2 = "de_DE", a3 = "-f", a4 = "UTF-8", a5 = target;
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), nullptr};
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, "localedef", &io, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&io);
    if (started != 0) {
      why_ = "de_DE.UTF-8 is not installed, and localedef could not be started to make it: " +
             std::string(std::strerror(started));
      return false;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::string output;
    plat::readTextFile(said, output);
    while (!output.empty() && std::isspace(static_cast<unsigned char>(output.back()))) output.pop_back();
    // localedef also ends with 1 when it only warned; the locale it made is what counts.
    if (::access(target.c_str(), F_OK) == 0) return true;
    why_ = "de_DE.UTF-8 is not installed, and localedef -i de_DE -f UTF-8 could not make it (" +
           (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status)) : std::string("killed")) +
           (output.empty() ? "" : ": " + output) + ")";
    return false;
  }

  static constexpr const char* kName = "de_DE.UTF-8";
  std::string saved_;
  testing::TempFolder folder_{"locale"};
  std::string oldLocPath_;
  bool hadLocPath_ = false;
  std::string why_;
};

TEST(ForeignLocale, NumberFormsStayLocaleFree) {
  ForeignLocale german;
  if (!german.active())
    GTEST_SKIP() << (german.why().empty() ? "de_DE.UTF-8 reads numbers with a point, not a comma" : german.why());

  EXPECT_EQ(printForm(0.5f), " .5 ");
  EXPECT_EQ(printForm(-1234.5f), "-1234.5 ");
  EXPECT_EQ(printForm(12345678.0f), " 1.234568E+07 ");
  EXPECT_EQ(printForm(0.1 + 0.2), " .3 ");
  EXPECT_EQ(strForm(2.25f), " 2.25");
  EXPECT_EQ(plainForm(0.5f), "0.5");
  EXPECT_EQ(plainForm(1E-05f), "1E-05");
  EXPECT_EQ(val("1.5,2"), 1.5);
  EXPECT_EQ(val("1,5"), 1.0);
  double v = 0;
  EXPECT_TRUE(parseNumber("2.75", v));
  EXPECT_EQ(v, 2.75);
  EXPECT_FALSE(parseNumber("2,75", v));

  PrintWriter w;
  w.num(0.25f).zone().num(3.5).endl();
  EXPECT_EQ(w.contents(), " .25 " + std::string(9, ' ') + " 3.5 \r\n");  // print zones of 14
  ItemReader r;
  r.openText(" .25 , 3.5\r\n");
  float a = 0;
  double b = 0;
  ASSERT_TRUE(r.readSingle(a));
  ASSERT_TRUE(r.readDouble(b));
  EXPECT_EQ(a, 0.25f);
  EXPECT_EQ(b, 3.5);
}

}  // namespace
}  // namespace plat
