#pragma once
// The names of the files that the programs of the suite hand to one another (and that the
// sample generator writes for them), one spelling each.  Every program opens them through
// the case-insensitive resolver (platform/core/paths.h), so a file is found however the
// disk spells it; the spelling here is the one a file gets when a program creates it.
// A message that names one of these files keeps the wording of its own program.
namespace suite {

// The dietary programs' support list, set-up file and the older build's set-up file.
inline constexpr const char* kDietarySupportList = "DrevSupport.txt";
inline constexpr const char* kDietarySetupFile = "SetupDREVNH.txt";
inline constexpr const char* kOlderSetupFile = "setup98.fil";

// The aggregate program's support file and set-up file (common/core/aggregate/setup_file.h),
// its age-group calendar, and the library manager's home-folder file.
inline constexpr const char* kAggregateSupportFile = "TolvSupport.txt";
inline constexpr const char* kAggregateSetupFile = "setuptolv.txt";
inline constexpr const char* kCalendarFile = "timekeeper.txt";
inline constexpr const char* kLibraryHomeFile = "setuptolv.fil";

}  // namespace suite
