/*
 * Supplies the local time, or a reading held in a process-wide override guarded by a mutex, and
 * turns it into text. Both sources meet in clockNow(), so the texts without an argument and
 * timerSeconds() follow a fixed clock, while monotonicSeconds() and file dates bypass it. Those
 * calls each take a new reading, so a date and a time that must agree have to come from one
 * ClockReading.
 */
#include "platform/core/clock.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <optional>

#include "platform/core/paths.h"

namespace plat {
namespace {

// The test override of the clock (not program state).
std::mutex fixedMutex;
std::optional<ClockReading> fixedReading;

// tm counts years from 1900 and months from 0: tm_year 114 with tm_mon 8 becomes 2014 and 9.
ClockReading fromTm(const std::tm& t, double fraction) {
  ClockReading r;
  r.year = t.tm_year + 1900;
  r.month = t.tm_mon + 1;
  r.day = t.tm_mday;
  r.hour = t.tm_hour;
  r.minute = t.tm_min;
  r.second = t.tm_sec;
  r.secondsSinceMidnight = r.hour * 3600.0 + r.minute * 60.0 + r.second + fraction;
  return r;
}

std::string twoDigitsJoined(int a, int b, int c, const char* format) {
  char buf[48];
  std::snprintf(buf, sizeof buf, format, a, b, c);
  return buf;
}

}  // namespace

ClockReading clockNow() {
  {
    std::lock_guard<std::mutex> lock(fixedMutex);
    if (fixedReading) return *fixedReading;
  }
  using namespace std::chrono;
  const auto now = system_clock::now();
  // The broken-down time holds whole seconds only, so the part cut off here travels separately:
  // 15:45:27.25 ends as 56727.25 seconds since midnight.
  const auto secs = time_point_cast<seconds>(now);
  const double fraction = duration<double>(now - secs).count();
  std::time_t t = system_clock::to_time_t(secs);
  std::tm tmv{};
  localtime_r(&t, &tmv);
  return fromTm(tmv, fraction);
}

void fixClock(const ClockReading& r) {
  ClockReading copy = r;
  // Only an exact 0 is filled in; another value stays even where it disagrees with the hour,
  // minute and second.
  if (copy.secondsSinceMidnight == 0)
    copy.secondsSinceMidnight = copy.hour * 3600.0 + copy.minute * 60.0 + copy.second;
  std::lock_guard<std::mutex> lock(fixedMutex);
  fixedReading = copy;
}

void unfixClock() {
  std::lock_guard<std::mutex> lock(fixedMutex);
  fixedReading.reset();
}

std::string dateText(const ClockReading& r) { return twoDigitsJoined(r.month, r.day, r.year, "%02d-%02d-%04d"); }
std::string timeText(const ClockReading& r) { return twoDigitsJoined(r.hour, r.minute, r.second, "%02d:%02d:%02d"); }
std::string dateText() { return dateText(clockNow()); }
std::string timeText() { return timeText(clockNow()); }
double timerSeconds() { return clockNow().secondsSinceMidnight; }

double monotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string fileDateText(const std::string& path) {
  auto resolved = resolveExisting(path);
  if (!resolved) return std::string();
  struct stat st {};
  if (::stat(resolved->c_str(), &st) != 0) return std::string();
  std::time_t t = st.st_mtime;
  std::tm tmv{};
  localtime_r(&t, &tmv);
  ClockReading r = fromTm(tmv, 0);
  return dateText(r) + " " + timeText(r);
}

}  // namespace plat
