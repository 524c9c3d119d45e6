// Whole runs over the generated residential scenario set with a count of LAWN.AGX one too
// low: the run check's reading stops at the keyword it meets out of place and names the
// count, its line and the line where it found something else; changed after a sound check,
// the run's own reading names them alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "tolv10/tests/generated_run.h"

namespace tolv10 {
namespace {

using testing::replaced;

class DamagedScenarioCounts : public testing::LawnRun {};

TEST_F(DamagedScenarioCounts, ASelfApplicationScheduleCountOneTooLowIsNamedWithItsLine) {
  // LAWN.AGX's self-application set: SA, the probability, the model line, the count 2, the
  // first schedule with its name line, the second schedule.
  const std::vector<std::string> lines = plat::splitLines(sound_);
  std::size_t sa = 0;
  while (sa < lines.size() && lines[sa] != "SA") ++sa;
  ASSERT_LT(sa + 7, lines.size());
  ASSERT_EQ(lines[sa + 3], " 2 ");
  ASSERT_EQ(lines[sa + 4], " 1  2  .5  1 ");
  ASSERT_EQ(lines[sa + 6], " 2  4  .5  0 ");
  const std::string from = "SA\r\n" + lines[sa + 1] + "\r\n" + lines[sa + 2] + "\r\n 2 \r\n";
  std::string damaged = sound_;
  damaged.replace(damaged.find(from), from.size(), "SA\r\n" + lines[sa + 1] + "\r\n" + lines[sa + 2] + "\r\n 1 \r\n");
  const std::string place = " (line " + std::to_string(sa + 7) + "; the SA schedule count on line " +
                            std::to_string(sa + 4) + " gives 1 schedule)";

  ASSERT_TRUE(plat::writeFileAtomic(path(), damaged));
  ui.clearCalls();
  EXPECT_NE(check(), 0);
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages()[0].text, "In file " + path() + " code PA is missing or out of place" + place + ".");
  EXPECT_EQ(ui.messages()[0].title, "Warning");

  // Changed after a sound check: the run's own reading names the count alike.
  ASSERT_TRUE(plat::writeFileAtomic(path(), sound_));
  ui.clearCalls();
  ASSERT_EQ(check(), 0) << lastMessage();
  ASSERT_TRUE(plat::writeFileAtomic(path(), damaged));
  ui.clearCalls();
  EXPECT_NE(analyse(), 0);
  ASSERT_EQ(ui.messages().size(), 1u) << lastMessage();
  EXPECT_EQ(ui.messages()[0].text, "QA check PA <>  2 in " + path() + place + ". Can't continue.");
  EXPECT_EQ(ui.messages()[0].title, "Tolvane computational module");
}

// LAWN.AGX's counts each one too high or too low, a keyword out of place after counts that
// are right, and the file cut short: the run check names the count that is wrong (and no
// other), the line where what follows shows it, or where the file ends; changed after a sound
// check, the run's own reading names the same count.  (LAWN.AGX: SA on line 12 with its
// schedule count on 15, PA 19, DAYS 27, the inhalation route's weekend split 0 on line 44 and
// its period line 45 (2 periods, weeks 20 and 40), population lines 46 to 51, the dermal
// route's first residue scenario with its 4 day entries on line 90 and residue indices on 91;
// the self-application schedules are of model 1 (line 14), OCCEXPOS stands on line 39 and the
// inhalation route's ASSIGN.1 on line 55.)
TEST_F(DamagedScenarioCounts, EachCountIsNamedOnlyWhereItIsWrong) {
  const std::vector<std::string> lines = plat::splitLines(sound_);
  ASSERT_GT(lines.size(), 95u);
  ASSERT_EQ(lines[10], " 1  1  1  1  1  1 ");
  ASSERT_EQ(lines[14], " 2 ");
  ASSERT_EQ(lines[43], " 0 ");
  ASSERT_EQ(lines[44], " 2  20  40 ");
  ASSERT_EQ(lines[89], " 4  0  7  14  29 ");
  const std::string days = "DAYS\r\n .2  .1  .1  .1  .1  .1  .3 \r\n 0  .2  .2  .2  .2  .2  0 \r\n";
  ASSERT_NE(sound_.find(days), std::string::npos);
  const std::string pa = sound_.substr(sound_.find("PA\r\n"), sound_.find(days) - sound_.find("PA\r\n"));
  const std::string file = path();
  const std::size_t oralAt = sound_.find("ORAL\r\n"), dermalAssign = sound_.find("ASSIGN.1", sound_.find("ROUTE: Dermal"));
  ASSERT_TRUE(oralAt != std::string::npos && dermalAssign != std::string::npos);
  const std::size_t oralEnd = sound_.find(" 6  0  0 \r\n", oralAt) + 11;
  std::string oralFirst = sound_;
  const std::string oral = oralFirst.substr(oralAt, oralEnd - oralAt);
  oralFirst.erase(oralAt, oral.size());
  oralFirst.insert(dermalAssign, oral);
  struct Case {
    const char* name;
    std::string damaged;
    std::string check;  // the run check's message
    std::string run;    // the run's own reading's message
  };
  const Case cases[] = {
      {"inhalation contact period count one too low", replaced(sound_, " 2  20  40 ", " 1  20  40 "),
       "In file " + file + " code ASSIGN.1 is missing or out of place (line 50; the contact period count on line 45 "
       "gives 1 period, but its line holds 2 thru weeks).",
       "In AGX file " + file + " at ASSIGN.1 the population code for contact weeks is incorrect (line 45; the contact "
       "period count on line 45 gives 1 period, but its line holds 2 thru weeks). Can't use this AGX file until this "
       "is corrected. Can't continue."},
      {"inhalation contact period count one too high", replaced(sound_, " 2  20  40 ", " 3  20  40 "),
       "The AGX file " + file + " cannot be read: line 55, CONTACT: population code is not a number (ASSIGN.1); the "
       "contact period count on line 45 gives 3 periods, but its line holds 2 thru weeks. Can't continue.",
       "In AGX file " + file + " at ASSIGN.1 the population code for contact weeks is incorrect (line 46; the contact "
       "period count on line 45 gives 3 periods, but its line holds 2 thru weeks). Can't use this AGX file until this "
       "is corrected. Can't continue."},
      {"population 6 flagged out with its lines", replaced(sound_, " 1  1  1  1  1  1 ", " 1  1  1  1  1  0 "),
       "In file " + file + " code ASSIGN.1 is missing or out of place (line 52; the population flags on line 11 "
       "include 5 populations, but line 51 holds the line of population 6).",
       "In AGX file " + file + " residue scenario 1 of route 1 has the type 20 (3 or 4 only) (line 53; the population "
       "flags on line 11 include 5 populations, but line 51 holds the line of population 6). Can't continue."},
      {"DAYS before PA", replaced(sound_, pa + days, days + pa),
       "In file " + file + " code PA is missing or out of place (line 19).",
       "QA check PA <> DA in " + file + " (line 19). Can't continue."},
      {"day entry count one too high", replaced(sound_, " 4  0  7  14  29 ", " 5  0  7  14  29 "),
       "In AGX file " + file + " at ASSIGN.1 the row of residue values is not initiated properly (line 91; the day "
       "entry count on line 90 gives 5 day entries, but its line holds 4 thru days). Can't continue.",
       "In file " + file + " at ASSIGN.1 the row of residue values is not initiated properly (line 91; the day entry "
       "count on line 90 gives 5 day entries, but its line holds 4 thru days)."},
      {"day entry count one too low", replaced(sound_, " 4  0  7  14  29 ", " 3  0  7  14  29 "),
       "In AGX file " + file + " at ASSIGN.1 the row of residue values is not initiated properly (line 90; the day "
       "entry count on line 90 gives 3 day entries, but its line holds 4 thru days). Can't continue.",
       "In file " + file + " at ASSIGN.1 the row of residue values is not initiated properly (line 90; the day entry "
       "count on line 90 gives 3 day entries, but its line holds 4 thru days)."},
      // A population line numbered as the next population's (line 46 of population 1 reads 2,
      // the line of population 2 after it): the number is wrong, the population flags are right.
      {"population 1's line numbered 2", replaced(sound_, " 1  6  20 ", " 2  6  20 "),
       "In AGX file " + file + " at ASSIGN.0 the population code for contact weeks is incorrect (line 46). Can't use "
       "this AGX file until this is corrected. Can't continue.",
       "In AGX file " + file + " at ASSIGN.1 the population code for contact weeks is incorrect (line 46). Can't use "
       "this AGX file until this is corrected. Can't continue."},
      // The self-application schedule model 2 where the schedules have no follow-on intervals:
      // the schedule line after the first schedule's name is read as its intervals.  The model
      // is wrong, the schedule count and the frequencies are right: none is named.
      {"self-application schedule model 2 of a set without follow-on intervals",
       replaced(sound_, " 1  2  1 \r\n 2 \r\n", " 2  2  1 \r\n 2 \r\n"),
       "The AGX file " + file + " cannot be read: line 19, SA: name flag is not a number (PA). Can't continue.",
       "AGX file " + file + " cannot be read: line 19, SA: name flag is not a number (PA). Can't continue."},
      // The ORAL part moved before the dermal route's residue scenarios: the scenarios follow
      // it, their count on line 83 is right.
      {"ORAL part before the dermal route's residue scenarios", oralFirst,
       "In file " + file + " code ASSIGN.1 is missing or out of place (line 84).",
       "In AGX file " + file + " residue scenario 1 of route 2 has the type 1 (3 or 4 only) (line 85). Can't "
       "continue."},
      // Cut short: where the file ends, and no count.
      {"cut inside the line ASSIGN.1 of the inhalation route", sound_.substr(0, sound_.find("ASSIGN.1") + 4),
       "In file " + file + " code ASSIGN.1 is missing or out of place (line 55, where the file ends).",
       "AGX file " + file + " cannot be read: line 55, route 1, ASSIGN.1: the file ends before the scenario type. "
       "Can't continue."},
      {"cut inside the line OCCEXPOS", sound_.substr(0, sound_.find("OCCEXPOS") + 4),
       "In file " + file + " code OCCEXPOS is missing or out of place (line 39, where the file ends).",
       "QA check OCCEXPOS <> OCCE in " + file + " (line 39, where the file ends). Can't continue."},
      {"cut inside the second residue scenario", sound_.substr(0, sound_.find(" 90 \r\n")),
       "The AGX file " + file + " cannot be read: line 96, ASSIGN.: the file ends before the maximum persistence. "
       "Can't continue.",
       "AGX file " + file + " cannot be read: line 96, route 2, ASSIGN.2: the file ends before the maximum "
       "persistence. Can't continue."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(plat::writeFileAtomic(path(), c.damaged));
    ui.clearCalls();
    EXPECT_NE(check(), 0);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages()[0].text, c.check);

    // Changed after a sound check: the run's own reading.
    ASSERT_TRUE(plat::writeFileAtomic(path(), sound_));
    ui.clearCalls();
    ASSERT_EQ(check(), 0) << lastMessage();
    ASSERT_TRUE(plat::writeFileAtomic(path(), c.damaged));
    ui.clearCalls();
    EXPECT_NE(analyse(), 0);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages()[0].text, c.run);
    ASSERT_TRUE(plat::writeFileAtomic(path(), sound_));
  }
}

// The scenario set's residue library with its cumulative table's pair count (record 8, line
// 12: table 1, 3 pairs) 0 or one too high: the run check refuses it naming the pair count and
// the pairs its line holds (0 took the rest of the line for documentation, and the record's
// description for the next record's number); changed after a sound check, the run's own
// loading names it alike.
TEST_F(DamagedScenarioCounts, ALibraryPairCountIsNamedWhereItsLineShowsItWrong) {
  const std::string library = scenarioSet.folder + "resresi.srs";
  std::string sound;
  ASSERT_TRUE(plat::readWholeFile(library, sound));
  ASSERT_EQ(plat::splitLines(sound)[11].substr(0, 8), "8,7,1,3,");
  for (const int count : {0, 4}) {
    SCOPED_TRACE(count);
    const std::string damaged = replaced(sound, "8,7,1,3,", "8,7,1," + std::to_string(count) + ",");
    const std::string refusal = "Residue file " + library + " is invalid: line 12 holds 3 pairs of record 8: its "
                                "pair count " + std::to_string(count) + " does not match the pairs that follow it.  "
                                "Residue library was not completely loaded.";
    ASSERT_TRUE(plat::writeFileAtomic(library, damaged));
    ui.clearCalls();
    EXPECT_NE(check(), 0);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages()[0].text, refusal);
    EXPECT_EQ(ui.messages()[0].title, "Residue Function File");

    ASSERT_TRUE(plat::writeFileAtomic(library, sound));
    ui.clearCalls();
    ASSERT_EQ(check(), 0) << lastMessage();
    ASSERT_TRUE(plat::writeFileAtomic(library, damaged));
    ui.clearCalls();
    EXPECT_NE(analyse(), 0);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(lastMessage(), refusal);
    ASSERT_TRUE(plat::writeFileAtomic(library, sound));
  }
}

}  // namespace
}  // namespace tolv10
