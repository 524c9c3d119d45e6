#pragma once
// The reader of timekeeper.txt, the shipped season and age-group calendar of a run that
// uses timekeeping.
//
// The file, in the program folder: "NSEASONS:" S; S lines "SEASONMONTHS(s): m, m, ...";
// "NAGEGROUPS:" G; G blocks of "AGEGROUP: number, low age, high age" and, per season,
// "SEASON(s)", "WEEKDAYS:" n, n schedules (probability, hours inside, hours outside),
// "WEEKENDS:" m, m schedules.  Keywords begin their lines and are matched after trimming
// and upper-casing.  Only the age groups whose lowest or highest age lies within the
// population's ages are kept; a single individual's run keeps the one group whose hours the
// participant takes whatever population the run names (TimekeeperGroupOfAge over all of the
// file's groups).  An age group (its ages) stands once in the file, its lowest age not above
// its highest; the number a line gives its group is not used, and a note may follow the ages
// (a number there, after numbers divided by commas alone, is the sign of a decimal comma
// when reading one of those commas as a point gives a group too).  A schedule line of
// numbers divided by commas alone that holds one number more than a schedule, where one of
// its commas read as a point gives the schedule and its set then reads right, is refused
// naming that comma.  A schedule's probability and hours are numbers of 0 or more, and its
// hours add up to 24 at most, in every age group; a number that breaks this (30 hours inside
// and -10 outside would pass the sum) is refused naming the file, line and schedule.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/core/suite_files.h"
#include "platform/core/ui.h"
#include "tolv10/core/residential/timekeeper_tables.h"

namespace tolv10 {

inline constexpr const char* kTimekeeperFileName = suite::kCalendarFile;
inline constexpr const char* kTimekeeperTitle = "Reading TimeKeeper.Txt file";

// The population of the run, in whole years; for a single individual's run the participant's
// age too (years, or months as a negative number below one year), which decides alone.
struct TimekeeperPopulation {
  int PopulationAgeLow = 0;
  int PopulationAgeHigh = 0;
  std::optional<int> ParticipantAge{};
};

// Reads timekeeper.txt of folder into tables.  A problem shows its message (title
// kTimekeeperTitle) and sets Status to 1; a good file ends with "Timekeeper.txt successfully
// read" and leaves Status alone.  A missing file asks whether to go on without
// timekeeping: Yes clears TimekeepingInUse (Status unchanged), No sets Status to 1.
void ReadTimekeeperFile(int& Status, TimekeeperTables& tables, int16_t& TimekeepingInUse,
                        const TimekeeperPopulation& population, const std::string& folder, plat::Ui& ui);

// The same on a file's text (the reader proper; no file is involved); name stands for the
// file in messages.
void ReadTimekeeperText(std::string_view text, int& Status, TimekeeperTables& tables,
                        const TimekeeperPopulation& population, plat::Ui& ui,
                        const std::string& name = kTimekeeperFileName);

}  // namespace tolv10
