/*
 * Sets the clock to known moments and checks the texts and seconds it gives, then stamps a file
 * with a known local time and reads that back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>

#include "platform/core/clock.h"
#include "testing/temp_dir.h"

namespace plat {
namespace {

TEST(Clock, FixedClockGivesTheTexts) {
  {
    FixedClock fixed({2014, 9, 26, 15, 45, 27});
    EXPECT_EQ(dateText(), "09-26-2014");
    EXPECT_EQ(timeText(), "15:45:27");
    EXPECT_EQ(timerSeconds(), 15 * 3600 + 45 * 60 + 27);
    // The seventh value carries the fraction of the seconds since midnight (3:04:05 is 11045); the
    // time text drops it.
    fixClock({2001, 1, 2, 3, 4, 5, 11045.25});
    EXPECT_EQ(dateText() + "/" + timeText(), "01-02-2001/03:04:05");
    EXPECT_EQ(timerSeconds(), 11045.25);
  }
  // The real clock again: the texts keep their form.
  const std::string d = dateText(), t = timeText();
  ASSERT_EQ(d.size(), 10u);
  EXPECT_EQ(d[2], '-');
  EXPECT_EQ(d[5], '-');
  ASSERT_EQ(t.size(), 8u);
  EXPECT_EQ(t[2], ':');
  const double s = timerSeconds();
  EXPECT_GE(s, 0);
  EXPECT_LT(s, 86400);
}

TEST(Clock, FileDateText) {
  plat::testing::TempDir dir;
  const std::string path = dir.write("Stamp.R10", "x");
  std::tm when{};
  when.tm_year = 2014 - 1900;
  when.tm_mon = 8;
  when.tm_mday = 26;
  when.tm_hour = 15;
  when.tm_min = 45;
  when.tm_sec = 27;
  // Lets mktime work out daylight saving time; a wrong fixed value could shift the stamp by an
  // hour.
  when.tm_isdst = -1;
  utimbuf times{};
  times.actime = times.modtime = std::mktime(&when);
  ASSERT_EQ(utime(path.c_str(), &times), 0);
  // The case differs from the name written, yet the file must be found.
  EXPECT_EQ(fileDateText(dir / "STAMP.r10"), "09-26-2014 15:45:27");
  EXPECT_EQ(fileDateText(dir / "none"), "");
}

}  // namespace
}  // namespace plat
