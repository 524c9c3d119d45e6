#pragma once
// Date and time texts of the suite.  Tests fix the clock so that reports holding the
// date and time compare byte for byte.
#include <string>

namespace plat {

struct ClockReading {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  double secondsSinceMidnight = 0;  // with fractions, as the platform timer gives
};

ClockReading clockNow();
// Fixes the clock (tests); unfixClock() returns to the real clock.
void fixClock(const ClockReading& r);
void unfixClock();

std::string dateText();           // "mm-dd-yyyy"
std::string timeText();           // "hh:mm:ss"
double timerSeconds();            // seconds since midnight
// Date text of a file's modification time, one fixed form: "mm-dd-yyyy hh:mm:ss".
std::string fileDateText(const std::string& path);

}  // namespace plat
