#pragma once
// The aggregate program's season and age-group calendar, timekeeper.txt.
#include <string>

#include "common/core/suite_files.h"

namespace sampledata {

inline constexpr const char* kTimekeeperName = suite::kCalendarFile;

// The file's text (CR LF lines): four seasons (3-4-5, 6-7-8, 9-10-11, 12-1-2) and narrow
// age groups from 0 to 99 whose ends match the standard populations' ages, so that every
// standard population retains at least one group; per group and season a few weekday and
// weekend day schedules (probability, hours inside, hours outside) adding to 1.
std::string timekeeperText();

}  // namespace sampledata
