#pragma once
// Date and time texts of the suite.  Tests fix the clock so that reports holding the
// date and time compare byte for byte.
#include <string>

namespace plat {

struct ClockReading {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  double secondsSinceMidnight = 0;  // with fractions, as the platform timer gives
};

// The local date and time, or the fixed reading while the clock is fixed.
ClockReading clockNow();
// Fixes the clock (tests); unfixClock() returns to the real clock.  A fixed reading whose
// secondsSinceMidnight is 0 gets it from its hour, minute and second.
void fixClock(const ClockReading& r);
void unfixClock();

// Fixes the clock for the life of the object (tests).
class FixedClock {
 public:
  explicit FixedClock(const ClockReading& r) { fixClock(r); }
  ~FixedClock() { unfixClock(); }
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;
};

std::string dateText();           // "mm-dd-yyyy"
std::string timeText();           // "hh:mm:ss"
double timerSeconds();            // seconds since midnight
// Seconds on a clock that only runs forwards (not the fixed clock, never back at
// midnight): for intervals such as a once-a-second progress check.
double monotonicSeconds();
std::string dateText(const ClockReading& r);
std::string timeText(const ClockReading& r);
// Date and time text of a file's last change, one fixed form: "mm-dd-yyyy hh:mm:ss"
// (the name is resolved); "" when the file does not exist.
std::string fileDateText(const std::string& path);

}  // namespace plat
