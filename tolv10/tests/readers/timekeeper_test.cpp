// The season and age-group calendar timekeeper.txt and the day-of-year look-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "testing/temp_dir.h"
#include "tolv10/core/readers/timekeeper.h"
#include "tolv10/tests/timekeeper_edits.h"
#include "tools/sampledata/sampledata.h"

namespace {

using tolv10::TimekeeperPopulation;
using tolv10::TimekeeperTables;

// Two seasons and three age groups (1-12, 13-19, 4-4); every schedule's values are its own.
const std::string kCalendar =
    "NSEASONS: 2\r\n"
    "SEASONMONTHS(1): 3, 4, 5, 6, 7, 8\r\n"
    "SEASONMONTHS(2): 9, 10, 11, 12, 1, 2\r\n"
    "NAGEGROUPS: 3\r\n"
    "AGEGROUP: 1, 1, 12\r\n"
    "SEASON(1) warm\r\n"
    "WEEKDAYS: 2\r\n"
    "0.5, 11, 1\r\n"
    "0.5, 11, 2\r\n"
    "WEEKENDS: 1\r\n"
    "1, 11, 3\r\n"
    "SEASON(2) cold\r\n"
    "WEEKDAYS: 1\r\n"
    "1, 11, 4\r\n"
    "WEEKENDS: 1\r\n"
    "1, 11, 5\r\n"
    "AGEGROUP: 2, 13, 19\r\n"
    "SEASON(1)\r\n"
    "WEEKDAYS: 2\r\n"
    "0.25, 14, 6\r\n"
    "0.75, 16, 8\r\n"
    "WEEKENDS: 1\r\n"
    "1, 12, 6\r\n"
    "SEASON(2)\r\n"
    "WEEKDAYS: 1\r\n"
    "1, 20, 4\r\n"
    "WEEKENDS: 1\r\n"
    "1, 14, 2\r\n"
    "AGEGROUP: 3, 4, 4\r\n"
    "SEASON(1)\r\n"
    "WEEKDAYS: 1\r\n"
    "1, 10, 10\r\n"
    "WEEKENDS: 1\r\n"
    "1, 9, 9\r\n"
    "SEASON(2)\r\n"
    "WEEKDAYS: 1\r\n"
    "1, 8, 8\r\n"
    "WEEKENDS: 1\r\n"
    "1, 7, 7\r\n";

const TimekeeperPopulation kTeensToAdults{13, 49};
const TimekeeperPopulation kEveryAge{0, 99};

// The calendar with the first occurrence of from replaced by to.
std::string Edited(const std::string& from, const std::string& to) {
  std::string text = kCalendar;
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

struct Read {
  int status = 0;
  TimekeeperTables tables;
  plat::ScriptedUi ui;
};

void ReadText(Read& r, const std::string& text, const TimekeeperPopulation& population) {
  tolv10::ReadTimekeeperText(text, r.status, r.tables, population, r.ui);
}

// Reads timekeeper.txt of a folder; returns the timekeeping flag as the reader left it.
int16_t ReadFolder(Read& r, const std::string& folder, const TimekeeperPopulation& population) {
  int16_t inUse = -1;
  tolv10::ReadTimekeeperFile(r.status, r.tables, inUse, population, folder, r.ui);
  return inUse;
}

const std::string kHint = " If this keyword is present, the error may be just above this point.";
const std::string kCant = " Can't continue with this analysis.";

struct FailureCase {
  const char* what;
  std::string text;
  std::string message;
  TimekeeperPopulation population = kTeensToAdults;
};

// Every problem gives its one message (information icon, OK, the reader's title) and status 1.
TEST(ReadTimekeeperFile, RefusesEachProblemWithItsMessage) {
  const std::string lateEnd = "1, 10, 10\r\nWEEKENDS: 1\r\n1, 9, 9\r\nSEASON(2)\r\nWEEKDAYS: 1\r\n1, 8, 8\r\n"
                              "WEEKENDS: 1\r\n1, 7, 7\r\n";
  // The end of the file: where it ends and what was due there.  The file may have been cut,
  // so no count is blamed.
  const auto endAt = [](const std::string& place) {
    return "The timekeeper.txt file ends before all of its seasons, age groups and schedules are read. Its counts "
           "may be specified incorrectly. The file ends at line " + place + kCant;
  };
  const std::string endMessage = endAt("1 where the line NSEASONS: is due.");
  // The refusal of an age-group line that holds a decimal comma.
  const auto agesWithComma = [](int population, int line, const std::string& comma) {
    return "Can't read the lowest and highest ages of population # " + std::to_string(population) + ". Line " +
           std::to_string(line) + " holds a decimal comma (" + comma + "): numbers are written with a point." + kHint +
           kCant;
  };
  // The refusal of a schedule line that holds a decimal comma.
  const auto scheduleWithComma = [](const std::string& schedule, int line, const std::string& comma) {
    return "Can't read schedule # " + schedule + ". Line " + std::to_string(line) + " holds a decimal comma (" + comma +
           "): numbers are written with a point." + kCant;
  };
  const FailureCase cases[] = {
      {"blank line", Edited("NAGEGROUPS: 3\r\n", "   \r\nNAGEGROUPS: 3\r\n"),
       "Blank line encountered in timekeeper.txt file. There should not be any blank lines in this file. "
       "Can't continue."},
      {"no season keyword", Edited("NSEASONS: 2", "SEASONS: 2"),
       "'NSEASONS:' keyword not readable at top of file. " + kCant},
      {"season count not a number", Edited("NSEASONS: 2", "NSEASONS: two"),
       "Number of seasons not readable at top of file. " + kCant},
      {"no SEASONMONTHS keyword", Edited("SEASONMONTHS(1): 3", "SEASONMONTHS(1) 3"),
       "'SEASONMONTHS( )' keyword not readable for season # 1. " + kHint + kCant},
      {"first season numbered 2", Edited("SEASONMONTHS(1)", "SEASONMONTHS(2)"),
       "'SEASONMONTHS(x)' index for season # 1 is out of sequence. " + kCant},
      {"month 13", Edited("6, 7, 8\r\n", "6, 7, 13\r\n"),
       "At least one month in season # 1 is not correct (should be 1-12). " + kCant},
      {"month list ending in a comma", Edited("6, 7, 8\r\n", "6, 7, 8,\r\n"),
       "At least one month in season # 1 is not correct (should be 1-12). " + kCant},
      {"month not a number", Edited("3, 4, 5", "3, four, 5"),
       "At least one month in season # 1 is not a number. " + kCant},
      {"duplicate month", Edited("9, 10, 11", "8, 10, 11"),
       "Error assigning months to season. Duplicate month at  8." + kCant},
      {"months without a season", Edited("9, 10, 11, 12, 1, 2", "10, 11, 12"),
       "The months assignment to seasons in the timekeeper file is missing some months:  1   2   9  . "
       "Can't continue this analysis."},
      {"no age-group count keyword", Edited("NAGEGROUPS: 3", "AGEGROUPS: 3"),
       "'NAGEGROUPS:' keyword not readable near top of file. " + kCant},
      {"age-group count not a number", Edited("NAGEGROUPS: 3", "NAGEGROUPS: x"),
       "Number of age groups not readable near top of file. " + kHint + kCant},
      {"no AGEGROUP keyword", Edited("AGEGROUP: 2, 13, 19", "AGE GROUP: 2, 13, 19"),
       "Can't find keyword 'AGEGROUP:' for population # 2. NAGEGROUPS may be specified incorrectly." + kHint + kCant},
      {"short AGEGROUP line", Edited("AGEGROUP: 2, 13, 19", "AGEGROUP: 2, 13"),
       "Can't read the lowest and highest ages of population # 2." + kHint + kCant},
      {"age not a number", Edited("AGEGROUP: 2, 13, 19", "AGEGROUP: 2, 13, old"),
       "Can't read the lowest and highest ages of population # 2." + kHint + kCant},
      {"season block out of order", Edited("SEASON(2) cold", "SEASON(3) cold"),
       "Can't find keyword 'SEASON(2)' for population # 1." + kHint + kCant},
      {"season block without its bracket", Edited("SEASON(2) cold", "SEASON(2 cold"),
       "Can't find keyword 'SEASON(2)' for population # 1." + kHint + kCant},
      {"no WEEKDAYS keyword", Edited("WEEKDAYS: 2\r\n0.25", "WEEKDAY: 2\r\n0.25"),
       "Can't find keyword 'WEEKDAYS' for population # 2, season # 1." + kHint + kCant},
      {"weekday count not a number", Edited("WEEKDAYS: 2\r\n0.25", "WEEKDAYS: two\r\n0.25"),
       "Can't read the number of weekdays for population # 2, season # 1. Can't continue this analysis."},
      {"no WEEKENDS keyword", Edited("WEEKENDS: 1\r\n1, 9, 9", "WEEKEND: 1\r\n1, 9, 9"),
       "Can't find keyword 'WEEKENDS' for population # 3, season # 1." + kHint + kCant},
      {"weekend count not a number", Edited("WEEKENDS: 1\r\n1, 9, 9", "WEEKENDS: a\r\n1, 9, 9"),
       "Can't read the number of weekends for population # 3, season # 1." + kCant},
      {"schedule item not a number", Edited("0.75, 16, 8", "0.75, x, 8"),
       "Can't read schedule # 2 of the weekday schedules for population # 2, season # 1." + kCant},
      {"16.5 + 8 hours", Edited("0.75, 16, 8", "0.75, 16.5, 8"),
       "Timekeeper file problem: In age group #  2 for Weekday in season # 1, schedule # 2 the sum of the inside "
       "and outside hours = 24.5. Can't be more than 24 hours in one day. Can't continue until this is fixed."},
      {"hours of a group not retained", Edited("1, 11, 5", "1, 11, 15"),
       "Timekeeper file problem: In age group #  1 for Weekend in season # 2, schedule # 1 the sum of the inside "
       "and outside hours = 26. Can't be more than 24 hours in one day. Can't continue until this is fixed."},
      {"probabilities adding to 0.999", Edited("0.25, 14, 6", "0.249, 14, 6"),
       "Timekeeper file problem: In age group #  2 for Weekday in season # 1 the probabilities do not add to 1.0. "
       "Can't continue until this is fixed."},
      {"a set without schedules", Edited("WEEKENDS: 1\r\n1, 14, 2", "WEEKENDS: 0"),
       "Timekeeper file problem: In age group #  2 for Weekend in season # 2 the probabilities do not add to 1.0. "
       "Can't continue until this is fixed."},
      {"sums of every group when every group is retained", Edited("0.5, 11, 2", "0.4, 11, 2"),
       "Timekeeper file problem: In age group #  1 for Weekday in season # 1 the probabilities do not add to 1.0. "
       "Can't continue until this is fixed.",
       kEveryAge},
      {"no group retained", kCalendar,
       "No age group in the timekeeper.txt file has its lowest or highest age within the population's ages 50 to 99." +
           kCant,
       TimekeeperPopulation{50, 99}},
      {"end inside a schedule set", Edited(lateEnd, ""),
       endAt("32 where schedule # 1 of the weekday schedules for population # 3, season # 1 is due."), kEveryAge},
      {"end inside a schedule line", Edited(lateEnd, "1, 10"),
       endAt("32 inside schedule # 1 of the weekday schedules for population # 3, season # 1."), kEveryAge},
      {"end before the second season of the last group", Edited(lateEnd, "1, 10, 10\r\nWEEKENDS: 1\r\n1, 9, 9\r\n"),
       endAt("35 where the line SEASON(2) of population # 3 is due."), kEveryAge},
      {"end before the weekend schedules", Edited(lateEnd, "1, 10, 10\r\n"),
       endAt("33 where the line WEEKENDS: for population # 3, season # 1 is due."), kEveryAge},
      // Cut inside a keyword line: the keyword's own message, and where the file ends.
      {"end inside the line WEEKENDS:", Edited(lateEnd, "1, 10, 10\r\nWEEKE"),
       "Can't find keyword 'WEEKENDS' for population # 3, season # 1." + kHint + " The file ends at line 33." + kCant,
       kEveryAge},
      {"end inside the line NAGEGROUPS:", kCalendar.substr(0, kCalendar.find("NAGEGROUPS:") + 5),
       "'NAGEGROUPS:' keyword not readable near top of file.  The file ends at line 4." + kCant},
      // A count that promises more or fewer lines than follow names itself, its line and the
      // line that holds something else.
      {"more groups announced than given", Edited("NAGEGROUPS: 3", "NAGEGROUPS: 4"),
       endAt("40 where the line AGEGROUP: of population # 4 is due.")},
      {"fewer groups announced than given", Edited("NAGEGROUPS: 3", "NAGEGROUPS: 2"),
       "The timekeeper.txt file gives more age groups than NAGEGROUPS says. Line 29 holds \"AGEGROUP: 3, 4, 4\" "
       "where the end of the file is due: the count \"NAGEGROUPS: 2\" on line 4 does not match the lines that "
       "follow it." + kCant},
      {"more seasons announced than given", Edited("NSEASONS: 2", "NSEASONS: 3"),
       "'SEASONMONTHS( )' keyword not readable for season # 3. Line 4 holds \"NAGEGROUPS: 3\" where season # 3 is "
       "due: the count \"NSEASONS: 3\" on line 1 does not match the lines that follow it. " + kHint + kCant},
      {"fewer seasons announced than given", Edited("NSEASONS: 2", "NSEASONS: 1"),
       "The months assignment to seasons in the timekeeper file is missing some months:  1   2   9   10   11   12  . "
       "Line 3 holds \"SEASONMONTHS(2): 9, 10, 11, 12, 1, 2\" where the line NAGEGROUPS: is due: the count "
       "\"NSEASONS: 1\" on line 1 does not match the lines that follow it. Can't continue this analysis."},
      {"more weekday schedules announced than given", Edited("WEEKDAYS: 2\r\n0.25", "WEEKDAYS: 3\r\n0.25"),
       "Can't read schedule # 3 of the weekday schedules for population # 2, season # 1. Line 22 holds "
       "\"WEEKENDS: 1\" where schedule # 3 is due: the count \"WEEKDAYS: 3\" on line 19 does not match the lines "
       "that follow it." + kCant},
      // A line of no block keyword where a schedule is due: nothing shows that the count is wrong.
      {"a damaged line where a schedule is due", Edited("0.75, 16, 8", "zero.75, 16, 8"),
       "Can't read schedule # 2 of the weekday schedules for population # 2, season # 1." + kCant},
      {"fewer weekday schedules announced than given", Edited("WEEKDAYS: 2\r\n0.25", "WEEKDAYS: 1\r\n0.25"),
       "Can't find keyword 'WEEKENDS' for population # 2, season # 1. Line 21 holds \"0.75, 16, 8\" where the line "
       "WEEKENDS: is due: the count \"WEEKDAYS: 1\" on line 19 does not match the lines that follow it." + kHint +
           kCant},
      {"fewer weekend schedules announced than given", Edited("WEEKENDS: 1\r\n1, 12, 6", "WEEKENDS: 0\r\n1, 12, 6"),
       "Can't find keyword 'SEASON(2)' for population # 2. Line 23 holds \"1, 12, 6\" where the line SEASON(2) is "
       "due: the count \"WEEKENDS: 0\" on line 22 does not match the lines that follow it." + kHint + kCant},
      // After the last set: the end of the file where a schedule stands (passed over without a
      // word, in a group the population leaves out too).
      {"fewer schedules in the last set", Edited("WEEKENDS: 1\r\n1, 7, 7", "WEEKENDS: 0\r\n1, 7, 7"),
       "The timekeeper.txt file gives more schedules than the count of its last schedule set says. Line 39 holds "
       "\"1, 7, 7\" where the end of the file is due: the count \"WEEKENDS: 0\" on line 38 does not match the lines "
       "that follow it." + kCant},
      {"fewer schedules before the next group", Edited("WEEKENDS: 1\r\n1, 14, 2", "WEEKENDS: 0\r\n1, 14, 2"),
       "Can't find keyword 'AGEGROUP:' for population # 3. NAGEGROUPS may be specified incorrectly. Line 28 holds "
       "\"1, 14, 2\" where the line AGEGROUP: is due: the count \"WEEKENDS: 0\" on line 27 does not match the lines "
       "that follow it." + kHint + kCant},
      {"an age group given twice", Edited("AGEGROUP: 3, 4, 4", "AGEGROUP: 3, 13, 19"),
       "Timekeeper file problem: File timekeeper.txt gives the age group of ages 13 to 19 twice: at line 17 "
       "(AGEGROUP: 2, 13, 19) and again at line 29 (AGEGROUP: 3, 13, 19). Each age group stands once in the file: a "
       "person of its ages takes the schedules of one group only. Can't continue until this is fixed.",
       kEveryAge},
      {"an age group given twice in a file saved with a byte order mark",
       std::string(plat::kByteOrderMark) + Edited("AGEGROUP: 3, 4, 4", "AGEGROUP: 3, 13, 19"),
       "Timekeeper file problem: File timekeeper.txt gives the age group of ages 13 to 19 twice: at line 17 "
       "(AGEGROUP: 2, 13, 19) and again at line 29 (AGEGROUP: 3, 13, 19). Each age group stands once in the file: a "
       "person of its ages takes the schedules of one group only. Can't continue until this is fixed.",
       kEveryAge},
      {"empty file", "", endMessage},
      // A number written with a decimal comma, which the items would read as two: a schedule
      // line or an age-group line that holds its numbers only so, and a count refused.
      {"a decimal comma in a weekday schedule", Edited("0.5, 11, 1\r\n", "0,5, 11,5, 1,5\r\n"),
       "Can't read schedule # 1 of the weekday schedules for population # 1, season # 1. Line 8 holds a decimal "
       "comma (0,5): numbers are written with a point." + kCant},
      {"a decimal comma in a later schedule", Edited("0.25, 14, 6", "0,25, 14, 6"),
       "Can't read schedule # 1 of the weekday schedules for population # 2, season # 1. Line 20 holds a decimal "
       "comma (0,25): numbers are written with a point." + kCant},
      {"a decimal comma in an age", Edited("AGEGROUP: 2, 13, 19", "AGEGROUP: 2, 12,5, 19"),
       agesWithComma(2, 17, "12,5")},
      {"a decimal comma in an age before a note", Edited("AGEGROUP: 2, 13, 19", "AGEGROUP: 2, 12,5, 19 teens"),
       agesWithComma(2, 17, "12,5")},
      // Ages run together with commas alone, or followed by a note, that read as other ages:
      // a lowest age above the highest, or a number where the note would stand.  The
      // comma named is the one that joins the ages (or the highest age and that number).
      {"a decimal comma in ages divided by commas alone", Edited("AGEGROUP: 2, 13, 19", "AGEGROUP: 2,12,5,19"),
       agesWithComma(2, 17, "12,5")},
      {"a decimal comma in an age before a note that begins with a number",
       Edited("AGEGROUP: 2, 13, 19", "AGEGROUP: 2, 12,5, 19, 2nd group"),
       agesWithComma(2, 17, "12,5")},
      {"a decimal comma in the highest age, commas alone", Edited("AGEGROUP: 2, 13, 19", "AGEGROUP: 2,13,19,5"),
       agesWithComma(2, 17, "19,5")},
      // In a group the population leaves out too: the line is read for every group.
      {"a decimal comma in a group not retained", Edited("AGEGROUP: 1, 1, 12", "AGEGROUP: 1,1,12,5"),
       agesWithComma(1, 5, "12,5")},
      // A number after ages run together with commas alone, where a comma read as a point
      // gives a group too (13 to 19.12): the line cannot tell which it holds.
      {"a number after ages with commas alone that a decimal comma makes a group",
       Edited("AGEGROUP: 2, 13, 19", "AGEGROUP: 2,13,19,12"), agesWithComma(2, 17, "19,12")},
      // A schedule line of numbers divided by commas alone, one more than a schedule's, that
      // a decimal comma explains: the numbers after it are read one place out, and the fault
      // they lead to (a count that is right, a sum of hours) is not where the file is wrong.
      {"a decimal comma in the hours inside, commas alone",
       Edited("0.25, 14, 6\r\n0.75, 16, 8", "0.2,12,5,2.5\r\n0.8, 16, 8"),
       scheduleWithComma("1 of the weekday schedules for population # 2, season # 1", 20, "12,5")},
      {"a decimal comma in the probability, commas alone",
       Edited("0.25, 14, 6\r\n0.75, 16, 8", "0,5,14.5,1.5\r\n0.5, 16, 8"),
       scheduleWithComma("1 of the weekday schedules for population # 2, season # 1", 20, "0,5")},
      {"a decimal comma in a later schedule, commas alone", Edited("0.75, 16, 8", "0,75,16,8"),
       scheduleWithComma("2 of the weekday schedules for population # 2, season # 1", 21, "0,75")},
      {"a decimal comma in the hours inside of a group not retained",
       Edited("WEEKENDS: 1\r\n1, 11, 3", "WEEKENDS: 2\r\n0.6,13,75,2.25\r\n0.4, 11, 3"),
       scheduleWithComma("1 of the weekend schedules for population # 1, season # 1", 11, "13,75")},
      {"a decimal comma in the hours outside of the only schedule", Edited("1, 20, 4", "1,20,3,5"),
       scheduleWithComma("1 of the weekday schedules for population # 2, season # 2", 26, "3,5")},
      // 0.4, 14, 4 or 0, 4.14, 4 or 0, 4, 14.4: the probability of 0 is the least likely.
      {"a decimal comma in the last set of the file, commas alone",
       Edited("WEEKENDS: 1\r\n1, 7, 7", "WEEKENDS: 2\r\n0,4,14,4\r\n0.6, 7, 7"),
       scheduleWithComma("1 of the weekend schedules for population # 3, season # 2", 39, "0,4"), kEveryAge},
      {"decimal commas in two schedules of a set, commas alone",
       Edited("0.25, 14, 6\r\n0.75, 16, 8", "0,25,14,6\r\n0,75,16,8"),
       scheduleWithComma("1 of the weekday schedules for population # 2, season # 1", 20, "0,25")},
      {"a lowest age above the highest", Edited("AGEGROUP: 2, 13, 19", "AGEGROUP: 2, 19, 13"),
       "Can't read the lowest and highest ages of population # 2. Line 17 (AGEGROUP: 2, 19, 13) gives the lowest age "
       "19 above the highest age 13: such ages make no group." + kCant},
      {"a decimal comma in the weekday count", Edited("WEEKDAYS: 2", "WEEKDAYS: 2,0"),
       "Can't read the number of weekdays for population # 1, season # 1. Line 7 holds a decimal comma (2,0): numbers "
       "are written with a point. Can't continue this analysis."},
      {"a decimal comma in the season count", Edited("NSEASONS: 2", "NSEASONS: 2,0"),
       "Number of seasons not readable at top of file. Line 1 holds a decimal comma (2,0): numbers are written with a "
       "point. " + kCant},
      {"a byte order mark alone", std::string(plat::kByteOrderMark), endMessage},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    Read r;
    ReadText(r, c.text, c.population);
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.ui.messages().size(), 1u);
    const plat::UiCall m = r.ui.messages()[0];
    EXPECT_EQ(m.text, c.message);
    EXPECT_EQ(m.title, "Reading TimeKeeper.Txt file");
    EXPECT_EQ(m.icon, plat::Icon::Information);
    EXPECT_EQ(m.buttons, plat::Buttons::OK);
  }
}

void ExpectAccepted(Read& r) {
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.ui.messages().size(), 1u);
  const plat::UiCall m = r.ui.messages()[0];
  EXPECT_EQ(m.text, "Timekeeper.txt successfully read");
  EXPECT_EQ(m.title, "Tolvane Analysis");
  EXPECT_EQ(m.icon, plat::Icon::Information);
}

TEST(ReadTimekeeperFile, StoresTheRetainedGroupsSchedules) {
  Read r;
  ReadText(r, kCalendar, kEveryAge);
  ExpectAccepted(r);
  const TimekeeperTables& t = r.tables;
  EXPECT_EQ(t.TimekeeperSeasonCount, 2);
  ASSERT_EQ(t.TimekeeperGroupCount, 3);
  EXPECT_EQ(t.TimekeeperGroupLow, (std::vector<int>{0, 1, 13, 4}));
  EXPECT_EQ(t.TimekeeperGroupHigh, (std::vector<int>{0, 12, 19, 4}));
  // Group 2, season 1: weekdays (0.25, 14, 6), (0.75, 16, 8); weekend (1, 12, 6).
  EXPECT_EQ(t.scheduleCount(2, 1, 1), 2);
  EXPECT_EQ(t.scheduleCount(2, 1, 0), 1);
  const struct {
    int group, season, dayType, j;
    float cum, inside, outside;
  } cells[] = {
      {2, 1, 1, 0, 0, 0, 0},   {2, 1, 1, 1, 0.25f, 14, 6}, {2, 1, 1, 2, 1.0f, 16, 8}, {2, 1, 1, 3, 0, 0, 0},
      {2, 1, 0, 1, 1, 12, 6},  {2, 2, 1, 1, 1, 20, 4},     {2, 2, 0, 1, 1, 14, 2},    {1, 1, 1, 2, 1.0f, 11, 2},
      {3, 2, 0, 1, 1, 7, 7},   {4, 1, 1, 1, 0, 0, 0},      {2, 3, 1, 1, 0, 0, 0},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(testing::Message() << c.group << " " << c.season << " " << c.dayType << " " << c.j);
    EXPECT_EQ(t.ScheduleCumProb(c.group, c.season, c.dayType, c.j), c.cum);
    EXPECT_EQ(t.ScheduleInsideHours(c.group, c.season, c.dayType, c.j), c.inside);
    EXPECT_EQ(t.ScheduleOutsideHours(c.group, c.season, c.dayType, c.j), c.outside);
  }
  const auto cum = t.cumProbs(2, 1, 1);
  EXPECT_EQ(std::vector<float>(cum.begin(), cum.end()), (std::vector<float>{0, 0.25f, 1.0f}));
}

// A group is retained when its lowest or its highest age lies within the population's ages.
TEST(ReadTimekeeperFile, RetainsGroupsByEitherEndAge) {
  const struct {
    TimekeeperPopulation population;
    std::vector<int> lows, highs;
  } cases[] = {
      {kTeensToAdults, {0, 13}, {0, 19}},  // 13-19 by its lowest age; 1-12 not
      {{3, 5}, {0, 4}, {0, 4}},            // 1-12 has neither end in 3-5
      {{10, 12}, {0, 1}, {0, 12}},         // 1-12 by its highest age
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.population.PopulationAgeLow << "-" << c.population.PopulationAgeHigh);
    Read r;
    ReadText(r, kCalendar, c.population);
    ExpectAccepted(r);
    EXPECT_EQ(r.tables.TimekeeperGroupLow, c.lows);
    EXPECT_EQ(r.tables.TimekeeperGroupHigh, c.highs);
  }
}

TEST(ReadTimekeeperFile, AcceptsTheEdgesOfTheRules) {
  std::string loose;  // keywords in lower case, blanks around every line
  for (const std::string& line : plat::splitLines(kCalendar)) loose += "  " + plat::lower(line) + "  \r\n";
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"keywords in lower case with blanks", loose},
      {"probabilities adding to 0.99995", Edited("0.25, 14, 6", "0.24995, 14, 6")},
      {"exactly 24 hours", Edited("1, 14, 2", "1, 14, 10")},
      {"schedule items over several lines", Edited("0.25, 14, 6\r\n", "0.25\r\n14\r\n6\r\n")},
      {"schedule items divided by commas alone", Edited("0.25, 14, 6", "0.25,14,6")},
      {"a bad sum in a group not retained", Edited("0.5, 11, 2", "0.4, 11, 2")},
      {"text after the season bracket", Edited("SEASON(2)\r\nWEEKDAYS: 1\r\n1, 20", "SEASON(2) winter\r\nWEEKDAYS: 1\r\n1, 20")},
      {"months rounded", Edited("3, 4, 5", "3.2, 4, 4.6")},
      {"a group's number given twice (the number is not used)", Edited("AGEGROUP: 3, 4, 4", "AGEGROUP: 2, 4, 4")},
      // Numbers divided by commas alone, then a note: no decimal comma among them.
      {"ages followed by a note", Edited("AGEGROUP: 2, 13, 19", "AGEGROUP: 2,13,19, ages 13-19")},
      {"ages 0 to 0 followed by a note", Edited("AGEGROUP: 1, 1, 12", "AGEGROUP: 1,0,0, ages 0-0")},
      {"ages followed by a note that begins with a number", Edited("AGEGROUP: 2, 13, 19", "AGEGROUP: 2,13,19, 2nd group")},
      // A number after the ages with no comma between two digits: no decimal comma split them.
      {"ages followed by a number", Edited("AGEGROUP: 2, 13, 19", "AGEGROUP: 2, 13, 19, 7")},
      {"a group of one age", Edited("AGEGROUP: 2, 13, 19", "AGEGROUP: 2, 13, 13")},
      // Commas alone, then a number after a blank: no comma read as a point gives a group
      // (2.13, 19, 12 or 2, 13.19, 12), so the ages are 13 to 19 and the number a note.
      {"ages with commas alone followed by a number", Edited("AGEGROUP: 2, 13, 19", "AGEGROUP: 2,13,19, 12")},
      {"ages with commas alone followed by a smaller number", Edited("AGEGROUP: 2, 13, 19", "AGEGROUP: 2,13,19, 1")},
      // Two schedules over two lines, the first line holding one number more than a schedule
      // (0.5, 11.1, 0.5 would leave the second schedule short): they read as they stand.
      {"schedules over lines of commas alone", Edited("0.5, 11, 1\r\n0.5, 11, 2\r\n", "0.5,11,1,0.5\r\n11,2\r\n")},
      {"saved with a byte order mark", std::string(plat::kByteOrderMark) + kCalendar},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Read r;
    ReadText(r, c.text, kTeensToAdults);
    ExpectAccepted(r);
    EXPECT_EQ(r.tables.TimekeeperGroupCount, 1);
    EXPECT_EQ(r.tables.ScheduleCumProb(1, 2, 1, 1), 1.0f);
  }
}

// A single individual's run keeps the one group whose hours the participant takes, whatever
// population the run names and whatever the order of the groups.  kCalendar's groups in
// file order: 1-12, 13-19, 4-4; a person takes the group that holds its age in years (of
// two, the narrower 4-4), an infant (age 0 or below) the nearest group above it, a person
// older than every group the oldest.
TEST(ReadTimekeeperFile, ASingleIndividualKeepsTheGroupOfItsAge) {
  const struct {
    int age;
    int low, high;
    float inside;  // of the group's first weekday schedule in season 1
  } cases[] = {{-5, 1, 12, 11},  {0, 1, 12, 11},   {1, 1, 12, 11},   {4, 4, 4, 10},    {11, 1, 12, 11},
               {12, 1, 12, 11},  {13, 13, 19, 14}, {18, 13, 19, 14}, {19, 13, 19, 14}, {30, 13, 19, 14}};
  for (const std::string& calendar : {kCalendar, tolv10::testing::ReversedGroups(kCalendar)})
  for (const TimekeeperPopulation& named : {kTeensToAdults, TimekeeperPopulation{50, 99}, TimekeeperPopulation{3, 5}})
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "age " << c.age << ", population " << named.PopulationAgeLow << "-"
                                      << named.PopulationAgeHigh << (calendar == kCalendar ? "" : ", reversed"));
      TimekeeperPopulation population = named;
      population.ParticipantAge = c.age;
      Read r;
      ReadText(r, calendar, population);
      ExpectAccepted(r);
      ASSERT_EQ(r.tables.TimekeeperGroupCount, 1);
      EXPECT_EQ(r.tables.TimekeeperGroupLow[1], c.low);
      EXPECT_EQ(r.tables.TimekeeperGroupHigh[1], c.high);
      EXPECT_EQ(r.tables.ScheduleInsideHours(1, 1, 1, 1), c.inside);
    }
  // Only the kept group's probabilities are added up; the hours of every group are checked.
  TimekeeperPopulation teen = kTeensToAdults;
  teen.ParticipantAge = 15;
  Read badSumElsewhere;
  ReadText(badSumElsewhere, Edited("0.5, 11, 2", "0.4, 11, 2"), teen);
  ExpectAccepted(badSumElsewhere);
  Read badHoursElsewhere;
  ReadText(badHoursElsewhere, Edited("1, 11, 5", "1, 11, 15"), teen);
  EXPECT_EQ(badHoursElsewhere.status, 1);
  // A file without age groups has none for the individual either.
  const std::string noGroups = kCalendar.substr(0, kCalendar.find("NAGEGROUPS:")) + "NAGEGROUPS: 0\r\n";
  Read none;
  ReadText(none, noGroups, teen);
  EXPECT_EQ(none.status, 1);
  ASSERT_EQ(none.ui.messages().size(), 1u);
  EXPECT_EQ(none.ui.messages()[0].text,
            "The timekeeper.txt file gives no age group: the individual's hours cannot be taken from it." + kCant);
}

TEST(DayTables, WeekdaysAndSeasonsOfTheYear) {
  Read r;
  ReadText(r, kCalendar, kTeensToAdults);
  ExpectAccepted(r);
  const TimekeeperTables& t = r.tables;
  for (const int d : {1, 7, 8, 14, 149, 247, 327, 359, 365, 371}) EXPECT_EQ(t.DayIsWeekday[d], 0) << d;
  for (const int d : {2, 3, 6, 9, 150, 248, 360, 363, 366, 370}) EXPECT_EQ(t.DayIsWeekday[d], 1) << d;
  EXPECT_EQ(t.DayIsWeekday[0], 0);
  // Months 12, 1, 2 form season 2, 3 to 8 season 1.
  const struct {
    int day, season;
  } seasons[] = {{0, 0}, {1, 2}, {31, 2}, {59, 2}, {60, 1}, {243, 1}, {244, 2}, {365, 2}, {366, 2}, {425, 1}, {730, 2}};
  for (const auto& s : seasons) EXPECT_EQ(t.DaySeason[s.day], s.season) << s.day;

  // The weekday table does not depend on the file.
  TimekeeperTables fresh;
  tolv10::BuildDayIsWeekday(fresh);
  EXPECT_EQ(fresh.DayIsWeekday, t.DayIsWeekday);
  int weekdays = 0;
  for (int d = 1; d <= 365; ++d) weekdays += fresh.DayIsWeekday[d];
  EXPECT_EQ(weekdays, 365 - 105 - 4);  // 53 + 52 weekend days, four holidays on weekdays
}

TEST(ReadTimekeeperFile, MissingFileAsksWhetherToGoOnWithoutTimekeeping) {
  const std::string question =
      "Can't find file timekeeper.txt in main Tolvane folder. This is required for timekeeping calculations as set "
      "up in at least on of the contact libraries used in this analysis. Do you want to continue without using "
      "timekeeper algorithms?";
  plat::testing::TempDir dir("tolv10tk");
  for (const plat::Answer answer : {plat::Answer::Yes, plat::Answer::No}) {
    plat::ScriptedUi ui;
    ui.answerMessage(answer);
    int status = 0;
    int16_t inUse = -1;
    TimekeeperTables tables;
    tolv10::ReadTimekeeperFile(status, tables, inUse, kTeensToAdults, dir.path(), ui);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, question);
    EXPECT_EQ(ui.messages()[0].title, "Reading TimeKeeper.Txt file");
    EXPECT_EQ(ui.messages()[0].buttons, plat::Buttons::YesNo);
    EXPECT_EQ(ui.messages()[0].icon, plat::Icon::Information);
    EXPECT_EQ(status, answer == plat::Answer::Yes ? 0 : 1);
    EXPECT_EQ(inUse, answer == plat::Answer::Yes ? 0 : -1);
    EXPECT_EQ(tables.TimekeeperGroupCount, 0);
  }
}

TEST(ReadTimekeeperFile, ReadsTheFileOfTheFolderWhateverItsLetterCase) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"TimeKeeper.TXT", kCalendar},
      {"timekeeper.txt", std::string(plat::kByteOrderMark) + kCalendar},  // as some editors save it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::testing::TempDir dir("tolv10tk");
    dir.write(c.name, c.bytes);
    Read r;
    EXPECT_EQ(ReadFolder(r, dir.path(), kTeensToAdults), -1);
    ExpectAccepted(r);
    EXPECT_EQ(r.tables.TimekeeperGroupCount, 1);
    EXPECT_EQ(r.tables.TimekeeperSeasonCount, 2);
    EXPECT_EQ(r.tables.ScheduleInsideHours(1, 1, 1, 2), 16);
  }
}

// A generated suite (with its shipped calendar) in dir.
testing::AssertionResult GenerateSample(const plat::testing::TempDir& dir) {
  sampledata::Options options;
  options.participants = 20;
  options.aggregate = true;
  std::string error;
  if (sampledata::generate(options, dir.path(), &error)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << error;
}

// The shipped calendar cut short inside its seventh age group: the reading says where the file
// ends and what was due there, and blames none of the counts, which are right.
TEST(ReadTimekeeperFile, ACutSampleCalendarSaysWhereItEnds) {
  plat::testing::TempDir dir("tolv10tk");
  ASSERT_TRUE(GenerateSample(dir));
  std::string sound;
  ASSERT_TRUE(plat::readWholeFile(dir.path() + "/timekeeper.txt", sound));
  const std::size_t group = sound.find("AGEGROUP: 7");
  ASSERT_NE(group, std::string::npos);
  const std::size_t weekdays = sound.find("WEEKDAYS:", group);
  ASSERT_NE(weekdays, std::string::npos);
  const std::size_t firstSchedule = sound.find('\n', weekdays) + 1;
  const std::size_t secondSchedule = sound.find('\n', firstSchedule) + 1;
  const int line = static_cast<int>(std::count(sound.begin(), sound.begin() + static_cast<long>(secondSchedule), '\n')) + 1;
  const struct {
    const char* name;
    std::size_t keep;
    std::string place;
  } cases[] = {
      {"after a schedule line", secondSchedule, " where schedule # 2 of the weekday schedules for population # 7, "
                                                "season # 1 is due."},
      {"inside a schedule line", secondSchedule + 3, " inside schedule # 2 of the weekday schedules for "
                                                     "population # 7, season # 1."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(plat::writeFileAtomic(dir.path() + "/timekeeper.txt", sound.substr(0, c.keep)));
    Read r;
    ReadFolder(r, dir.path(), TimekeeperPopulation{50, 99});
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.ui.messages().size(), 1u);
    EXPECT_EQ(r.ui.messages()[0].text,
              "The timekeeper.txt file ends before all of its seasons, age groups and schedules are read. Its counts "
              "may be specified incorrectly. The file ends at line " + std::to_string(line) + c.place + kCant);
  }
}

// On the shipped sample calendar, a single individual of every age keeps the group, with its
// schedules, that a population of every age would give it, whatever population the run names
// and with the groups in the file oldest first too: the group that holds its age in years
// (an infant's, 0), the oldest one above them all.
TEST(ReadTimekeeperFile, ASingleIndividualTakesTheHoursThePopulationOfEveryAgeGivesIt) {
  plat::testing::TempDir dir("tolv10tk");
  ASSERT_TRUE(GenerateSample(dir));
  Read everyAge;
  ReadFolder(everyAge, dir.path(), TimekeeperPopulation{0, 100});
  ExpectAccepted(everyAge);
  const TimekeeperTables& all = everyAge.tables;
  ASSERT_GT(all.TimekeeperGroupCount, 2);
  std::string sample;
  ASSERT_TRUE(plat::readWholeFile(dir.path() + "/timekeeper.txt", sample));
  plat::testing::TempDir reversed("tolv10tk");
  ASSERT_TRUE(plat::writeFileAtomic(reversed.path() + "/timekeeper.txt", tolv10::testing::ReversedGroups(sample)));
  const auto schedules = [](const TimekeeperTables& t, int k) {
    std::vector<float> v;
    for (int s = 1; s <= t.TimekeeperSeasonCount; ++s)
      for (int type = 0; type <= 1; ++type)
        for (int j = 1; j <= t.scheduleCount(k, s, type); ++j)
          v.insert(v.end(), {t.ScheduleCumProb(k, s, type, j), t.ScheduleInsideHours(k, s, type, j),
                             t.ScheduleOutsideHours(k, s, type, j)});
    return v;
  };
  for (int age = -11; age <= 110; ++age) {
    SCOPED_TRACE(age);
    const int k = tolv10::TimekeeperGroupOfAge(all.TimekeeperGroupLow, all.TimekeeperGroupHigh, age);
    const std::size_t own = static_cast<std::size_t>(k);
    if (age <= 99) {
      EXPECT_LE(all.TimekeeperGroupLow[own], std::max(age, 0));
      EXPECT_GE(all.TimekeeperGroupHigh[own], std::max(age, 0));
    } else {
      EXPECT_EQ(all.TimekeeperGroupHigh[own], 99);
    }
    for (const std::string& folder : {dir.path(), reversed.path()})
    for (const TimekeeperPopulation& named : {TimekeeperPopulation{20, 49}, TimekeeperPopulation{1, 2}}) {
      TimekeeperPopulation population = named;
      population.ParticipantAge = age;
      Read one;
      ReadFolder(one, folder, population);
      ExpectAccepted(one);
      ASSERT_EQ(one.tables.TimekeeperGroupCount, 1);
      EXPECT_EQ(one.tables.TimekeeperGroupLow[1], all.TimekeeperGroupLow[static_cast<std::size_t>(k)]);
      EXPECT_EQ(one.tables.TimekeeperGroupHigh[1], all.TimekeeperGroupHigh[static_cast<std::size_t>(k)]);
      EXPECT_EQ(schedules(one.tables, 1), schedules(all, k));
      EXPECT_EQ(one.tables.DaySeason, all.DaySeason);
    }
  }
}

// Every schedule line of the shipped sample calendar written with its numbers divided by
// commas alone reads as it stands; each such line with one of its numbers written with a
// decimal comma is refused naming its schedule, its line and that number, whatever
// fault the numbers read one place out would meet after it.
TEST(ReadTimekeeperFile, ScheduleLinesOfCommasAloneReadOrNameTheirDecimalComma) {
  plat::testing::TempDir dir("tolv10tk");
  ASSERT_TRUE(GenerateSample(dir));
  std::string sample;
  ASSERT_TRUE(plat::readWholeFile(dir.path() + "/timekeeper.txt", sample));
  Read sound;
  ReadText(sound, sample, kEveryAge);
  ExpectAccepted(sound);
  std::vector<std::string> lines = plat::splitLines(sample);
  const auto join = [](const std::vector<std::string>& v) {
    std::string text;
    for (const std::string& l : v) text += l + "\r\n";
    return text;
  };
  // Where each schedule line stands: its group, season, day kind and number in its set.
  struct Place {
    std::size_t line;
    int group, season, j;
    std::string kind;
  };
  std::vector<Place> places;
  int group = 0, season = 0, j = 0;
  std::string kind;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.rfind("AGEGROUP:", 0) == 0) ++group;
    if (l.rfind("SEASON(", 0) == 0) season = std::stoi(l.substr(7));
    if (l.rfind("WEEKDAYS:", 0) == 0 || l.rfind("WEEKENDS:", 0) == 0) {
      kind = l[4] == 'D' ? "weekday" : "weekend";
      j = 0;
    }
    if (group > 0 && !l.empty() && std::isdigit(static_cast<unsigned char>(l[0])))
      places.push_back({i, group, season, ++j, kind});
  }
  ASSERT_EQ(places.size(), 9u * 4u * 5u);
  // The numbers of a line, as written.
  const auto numbers = [](const std::string& line) {
    std::vector<std::string> v;
    std::size_t from = 0;
    for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1)
      v.push_back(plat::trim(line.substr(from, comma - from)));
    v.push_back(plat::trim(line.substr(from)));
    return v;
  };
  std::vector<std::string> commasAlone = lines;
  int refused = 0;
  for (const Place& p : places) {
    const std::vector<std::string> n = numbers(lines[p.line]);
    ASSERT_EQ(n.size(), 3u) << lines[p.line];
    commasAlone[p.line] = n[0] + "," + n[1] + "," + n[2];
    for (std::size_t k = 0; k < 3; ++k) {
      if (n[k].find('.') == std::string::npos) continue;
      std::vector<std::string> m = n;
      if (m[k][0] == '.') m[k].insert(0, "0");  // ".5" with a decimal comma: "0,5"
      m[k][m[k].find('.')] = ',';
      std::vector<std::string> damaged = lines;
      damaged[p.line] = m[0] + "," + m[1] + "," + m[2];
      SCOPED_TRACE(damaged[p.line] + " at line " + std::to_string(p.line + 1));
      Read r;
      ReadText(r, join(damaged), kEveryAge);
      EXPECT_EQ(r.status, 1);
      ASSERT_EQ(r.ui.messages().size(), 1u);
      EXPECT_EQ(r.ui.messages()[0].text,
                "Can't read schedule # " + std::to_string(p.j) + " of the " + p.kind + " schedules for population # " +
                    std::to_string(p.group) + ", season # " + std::to_string(p.season) + ". Line " +
                    std::to_string(p.line + 1) + " holds a decimal comma (" + m[k] +
                    "): numbers are written with a point." + kCant);
      ++refused;
    }
    Read one;
    std::vector<std::string> alone = lines;
    alone[p.line] = commasAlone[p.line];
    ReadText(one, join(alone), kEveryAge);
    ExpectAccepted(one);
  }
  EXPECT_GT(refused, 200);
  Read all;
  ReadText(all, join(commasAlone), kEveryAge);
  ExpectAccepted(all);
  for (int k = 1; k <= 9; ++k)
    for (int s = 1; s <= 4; ++s)
      for (int t = 0; t <= 1; ++t) {
        const auto a = all.tables.cumProbs(k, s, t), b = sound.tables.cumProbs(k, s, t);
        EXPECT_EQ(std::vector<float>(a.begin(), a.end()), std::vector<float>(b.begin(), b.end()));
        for (int j = 1; j <= sound.tables.scheduleCount(k, s, t); ++j) {
          EXPECT_EQ(all.tables.ScheduleInsideHours(k, s, t, j), sound.tables.ScheduleInsideHours(k, s, t, j));
          EXPECT_EQ(all.tables.ScheduleOutsideHours(k, s, t, j), sound.tables.ScheduleOutsideHours(k, s, t, j));
        }
      }
}

// The shipped sample calendar serves every standard population.
TEST(ReadTimekeeperFile, SampleCalendarServesEveryStandardPopulation) {
  plat::testing::TempDir dir("tolv10tk");
  ASSERT_TRUE(GenerateSample(dir));
  const TimekeeperPopulation populations[] = {{0, 0},   {1, 2},   {3, 5},   {6, 12},
                                              {13, 19}, {20, 49}, {13, 49}, {50, 99}};
  for (const TimekeeperPopulation& p : populations) {
    SCOPED_TRACE(testing::Message() << p.PopulationAgeLow << "-" << p.PopulationAgeHigh);
    plat::ScriptedUi ui;
    int status = 0;
    int16_t inUse = -1;
    TimekeeperTables tables;
    tolv10::ReadTimekeeperFile(status, tables, inUse, p, dir.path(), ui);
    EXPECT_EQ(status, 0);
    ASSERT_GE(tables.TimekeeperGroupCount, 1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Timekeeper.txt successfully read");
    EXPECT_EQ(tables.TimekeeperSeasonCount, 4);
    EXPECT_EQ(tables.DaySeason[1], 4);
    EXPECT_EQ(tables.DaySeason[182], 2);
  }
}

}  // namespace
