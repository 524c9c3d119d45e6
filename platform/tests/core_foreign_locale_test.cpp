// The number forms of files, messages and grids do not follow the process's locale: a
// program started in a German desktop session (Qt sets the locale from the environment)
// writes and reads "0.5", never "0,5".
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/core/numforms.h"
#include "platform/core/textio.h"
#include "testing/temp_dir.h"

namespace plat {
namespace {

// Switches the process to de_DE.UTF-8 for the test.  When the system has no such locale,
// it is generated from the system's locale sources into a temporary folder (LOCPATH).
class ForeignLocale {
 public:
  ForeignLocale() : saved_(std::setlocale(LC_ALL, nullptr)) {
    if (std::setlocale(LC_ALL, kName)) return;
    const std::string command = "localedef -i de_DE -f UTF-8 '" + folder_.file(kName) + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return;
    const char* old = std::getenv("LOCPATH");
    oldLocPath_ = old ? old : "";
    hadLocPath_ = old != nullptr;
    ::setenv("LOCPATH", folder_.path().c_str(), 1);
    std::setlocale(LC_ALL, kName);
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

 private:
  static constexpr const char* kName = "de_DE.UTF-8";
  std::string saved_;
  testing::TempFolder folder_{"locale"};
  std::string oldLocPath_;
  bool hadLocPath_ = false;
};

TEST(ForeignLocale, NumberFormsStayLocaleFree) {
  ForeignLocale german;
  if (!german.active()) GTEST_SKIP() << "de_DE.UTF-8 is neither installed nor can it be generated (localedef)";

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
