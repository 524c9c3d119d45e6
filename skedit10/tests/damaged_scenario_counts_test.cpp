// The scenario editor opens copies of the generated LAWN.AGX whose counts do not match the
// lines that follow them: Open refuses each, naming the count that is wrong where what
// follows shows it, and no count where the counts are right (a keyword out of place, a file
// cut short).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/textio.h"
#include "skedit10/tests/main_fixture.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/scenario_set.h"

namespace {

using skedit10test::replaced;

// LAWN.AGX: SA on line 12 with its schedule count on 15 (model 1, line 14), PA 19, DAYS 27, the
// inhalation route's weekend split on line 44 and its period line 45 (2 periods), population
// lines 46 to 51, its ASSIGN.1 on line 55, the dermal route's first residue scenario with its 4
// day entries on line 90.
TEST(DamagedScenarioCounts, OpenNamesTheCountThatIsWrong) {
  plat::testing::TempFolder set{"scenarios"};
  sampledata::Options o;
  std::string error;
  sampledata::ScenarioSetSummary summary;
  ASSERT_TRUE(sampledata::writeScenarioSet(o, set.path(), &error, &summary)) << error;
  std::string sound;
  ASSERT_TRUE(plat::readWholeFile(summary.folder + "LAWN.AGX", sound));
  const std::vector<std::string> lines = plat::splitLines(sound);
  ASSERT_GT(lines.size(), 95u);
  ASSERT_EQ(lines[44], " 2  20  40 ");
  ASSERT_EQ(lines[89], " 4  0  7  14  29 ");
  const std::string days = "DAYS\r\n .2  .1  .1  .1  .1  .1  .3 \r\n 0  .2  .2  .2  .2  .2  0 \r\n";
  const std::size_t paAt = sound.find("PA\r\n"), daysAt = sound.find(days);
  ASSERT_TRUE(paAt != std::string::npos && daysAt != std::string::npos && paAt < daysAt);
  const std::string pa = sound.substr(paAt, daysAt - paAt);
  // The ORAL part moved before the dermal route's residue scenarios (ASSIGN.1 on line 84).
  const std::size_t oralAt = sound.find("ORAL\r\n"), dermalAssign = sound.find("ASSIGN.1", sound.find("ROUTE: Dermal"));
  ASSERT_TRUE(oralAt != std::string::npos && dermalAssign != std::string::npos);
  std::string oralFirst = sound;
  const std::string oral = oralFirst.substr(oralAt, sound.find(" 6  0  0 \r\n", oralAt) + 11 - oralAt);
  oralFirst.erase(oralAt, oral.size());
  oralFirst.insert(dermalAssign, oral);
  struct Case {
    const char* name;
    std::string damaged;
    std::string reason;  // why, after the opening of the message (% the file)
  };
  const Case cases[] = {
      {"contact period count one too low", replaced(sound, " 2  20  40 ", " 1  20  40 "),
       "In file % the population code in contact set 1 of the Inhalation route is incorrect (line 45; the contact "
       "period count "
       "on line 45 gives 1 period, but its line holds 2 thru weeks)."},
      {"contact period count one too high", replaced(sound, " 2  20  40 ", " 3  20  40 "),
       "In file % the population code in contact set 1 of the Inhalation route is incorrect (line 46; the contact "
       "period count "
       "on line 45 gives 3 periods, but its line holds 2 thru weeks)."},
      {"population 6 flagged out with its lines", replaced(sound, " 1  1  1  1  1  1 ", " 1  1  1  1  1  0 "),
       "In file % code ASSIGN.1 is missing or out of place (line 52; the population flags on line 11 include 5 "
       "populations, "
       "but line 51 holds the line of population 6)."},
      {"DAYS before PA", replaced(sound, pa + days, days + pa), "In file % code PA is missing or out of place (line 19)."},
      {"day entry count one too high", replaced(sound, " 4  0  7  14  29 ", " 5  0  7  14  29 "),
       "In file % at ASSIGN.1 the row of residue values is not ititiated properly (line 91; the day entry count on "
       "line 90 "
       "gives 5 day entries, but its line holds 4 thru days)."},
      {"day entry count one too low", replaced(sound, " 4  0  7  14  29 ", " 3  0  7  14  29 "),
       "In file % at ASSIGN.1 the row of residue values is not ititiated properly (line 90; the day entry count on "
       "line 90 "
       "gives 3 day entries, but its line holds 4 thru days)."},
      // A population line numbered as the next population's: the number is wrong, the
      // population flags are right.
      {"population 1's line numbered 2", replaced(sound, " 1  6  20 ", " 2  6  20 "),
       "In file % the population code in contact set 1 of the Inhalation route is incorrect (line 46)."},
      // The self-application schedules of model 2 without follow-on intervals: the model is
      // wrong, the schedule count and the frequencies are right.
      {"self-application schedule model 2 of a set without follow-on intervals",
       replaced(sound, " 1  2  1 \r\n 2 \r\n", " 2  2  1 \r\n 2 \r\n"),
       "File % cannot be read: line 19, SA: name flag is not a number (PA)."},
      {"ORAL part before the dermal route's residue scenarios", oralFirst,
       "In file % code ASSIGN.1 is missing or out of place (line 84)."},
      {"cut inside the line ASSIGN.1 of the inhalation route", sound.substr(0, sound.find("ASSIGN.1") + 4),
       "In file % code ASSIGN.1 is missing or out of place (line 55, where the file ends)."},
      {"cut inside the second residue scenario", sound.substr(0, sound.find(" 90 \r\n")),
       "File % cannot be read: line 96, route 2, ASSIGN.2: the file ends before the maximum persistence."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    skedit10test::Main m;
    const std::string copy = m.dir.write("DAMAGED.AGX", c.damaged);
    m.open(copy);
    ASSERT_EQ(m.ui.messages().size(), 1u);
    std::string reason = c.reason;
    reason.replace(reason.find('%'), 1, copy);
    EXPECT_EQ(m.ui.messages()[0].text,
              "File " + copy + " is not a valid AGX file. Try another file name.\r\n\r\n" + reason);
    EXPECT_EQ(m.st.Session.FileOpen, 0);
  }
}

}  // namespace
