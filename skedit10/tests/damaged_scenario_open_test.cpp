// The scenario editor opens a treatment scenario damaged by a hand edit or a script (copies of
// the generated LAWN.AGX).  A file that breaks one of the editor's save-time rules opens as it
// stands, so that the user can mend it on its screens; where an analysis refuses it as it
// stands, Open names what the analysis refuses in one message, and without a message where
// the analysis reads it.  A file holding values that the editor's windows cannot hold as
// written opens with one message naming each of them, where it stands and what the editor
// makes of it; Save As then writes exactly what the message said, whether at once or after
// the schedule editors, the route screens and the hand-to-mouth window stored what they show.
#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/textio.h"
#include "skedit10/tests/editor_fixture.h"
#include "skedit10/tests/window_walk.h"
#include "testing/generated_lawn.h"

namespace {

// The generated scenario set's LAWN.AGX: its folder (with the set's libraries) and text.
using Lawn = plat::testing::GeneratedLawn;

// Calls the reader directly, without the main window, so that the status and the list of values
// the windows cannot hold can be examined apart from the message box. Each case makes one edit to
// the sound text.
TEST(DamagedScenarios, OpenAsTheyStandNamingWhatAnAnalysisRefuses) {
  const Lawn lawn;
  struct Case {
    std::string from, to;
    // Looks at the damaged field after the read. It proves that the value was taken over as
    // written, neither clamped nor put back to a default.
    std::function<bool(const agx::AgxScenario&)> asWritten;
    std::string refused = "";  // what an analysis refuses, as Open names it ("": the analysis reads it)
  };
  // The silent cases break rules of the editor alone: .4 for Sunday brings the week to 1.2, and .7
  // beside the other schedule's .5 does the same. The refused ones break a rule of the run: 300 +
  // 145 is 445 days, above 365; week 60 is above 52; the days 29 14 7 0 fall where they must rise;
  // and schedule 1 is served by two residue scenarios.
  const Case cases[] = {
      {"DAYS\r\n .2 ", "DAYS\r\n .4 ",
       [](const agx::AgxScenario& s) { return s.ScheduleSets[agx::kSA].DayOfWeekProbability[1] == 0.4f; }},
      {" 1  2  .5  1 ", " 1  2  .7  1 ",
       [](const agx::AgxScenario& s) { return s.ScheduleSets[agx::kSA].Schedules[1].ScheduleProbability == 0.7f; }},
      {" 30  45 ", " 300  145 ",
       [](const agx::AgxScenario& s) { return s.ScheduleSets[agx::kPA].Schedules[1].FollowOnInterval[2] == 300; },
       "In the scenario, professional-application schedules, schedule 1 with 3 applications and the follow-on "
       "intervals 300 145 (days): The follow-on intervals of a schedule add up to at most 365 days: a run moves an "
       "application beyond the year's end into the year once only."},
      {" 16  .5 \r\n 35  1 ", " 16  .5 \r\n 60  1 ",
       [](const agx::AgxScenario& s) { return s.WeekTables[agx::kPA].ThruWeek[2] == 60; },
       "In the scenario, professional-application schedules, row 2 (week 60, cumulative probability 1) of the "
       "first-application week table: The weeks of a first-application week table are weeks of the year, 1 to 52."},
      {" 4  0  7  14  29 ", " 4  29  14  7  0 ",
       [](const agx::AgxScenario& s) { return s.Routes[2].ResidueScenarios[1].ThruDay[1] == 29; },
       "In the scenario, route 2 (Dermal), residue scenario 1, the through days 29 14 7 0: The through days of a "
       "residue scenario start at 0 or later and each is above the one before it: a run takes the columns in turn "
       "as the days pass, so a column out of order is used on days that are not its own, or never."},
      {" 30 \r\n 1 \r\n 4 ", " -30 \r\n 1 \r\n 4 ",
       [](const agx::AgxScenario& s) { return s.Routes[2].ResidueScenarios[1].MaxPersistenceDays == -30; }},
      {" 1  1  2  45 ", " 1  1  3  400 ",
       [](const agx::AgxScenario& s) {
         // One edit changes two neighbouring values on the line, so both are looked at. The day
         // count of 400 is longer than a year and is still read without a message.
         return s.Routes[2].ResidueScenarios[2].ResidueIndex[2] == 3 &&
                s.Routes[2].ResidueScenarios[2].DegradationDays == 400.0f;
       }},
      {" 4 \r\n 1  2 \r\n 0 \r\n 90 ", " 4 \r\n 1  1 \r\n 1  2 \r\n 90 ",
       [](const agx::AgxScenario& s) { return s.Routes[2].ResidueScenarios[2].SaSchedules[1] == 1; },
       "In the scenario, route 2 (Dermal), residue scenario 2, the self-application schedule 1 served by residue "
       "scenarios 1 and 2: A schedule is served by one residue scenario of a route: a run takes the first scenario "
       "that serves it, and never the other."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    // A fresh editor for each case, so that neither messages nor scenario values of the case
    // before it can satisfy the checks.
    skedit10test::Editor e;
    // The copy is written to the folder that also holds the set's libraries, and the working
    // folder points there too, so that the damage is the only thing for the reader to report.
    e.st.Session.WorkingFolder = lawn.folder;
    const std::string copy = lawn.folder + "DAMAGED.AGX";
    ASSERT_TRUE(plat::writeFileAtomic(copy, skedit10test::replaced(lawn.text, c.from, c.to)));
    int status = 0;
    std::vector<std::string> unheld;
    // Values that the windows cannot hold come back through the last argument rather than in a
    // message. These cases break rules but hold nothing of that kind, so the list has to stay
    // empty.
    skedit10::ReadAGXScenario(e.st, e.ui, copy, 0, status, &unheld);
    EXPECT_EQ(status, 0);
    if (c.refused.empty()) {
      // The text after << is evaluated only when the check fails, that is when there is a first
      // message; front() is not reached on an empty list.
      EXPECT_TRUE(e.ui.messages().empty()) << e.ui.messages().front().text;
    } else {
      // An assertion, because the lines below index the first message. The exact count also shows
      // that one refusal does not bring up a second box.
      ASSERT_EQ(e.ui.messages().size(), 1u);
      EXPECT_EQ(e.ui.messages()[0].title, "Opening AGX file");
      EXPECT_EQ(e.ui.messages()[0].icon, plat::Icon::Exclamation);
      EXPECT_EQ(e.ui.messages()[0].text, "File " + copy + " holds what an analysis (Tolvane) refuses:\r\n\r\n" +
                                             c.refused +
                                             "\r\n\r\nThe file opens as it stands. Correct it before an analysis; a "
                                             "save refuses it until then.");
    }
    EXPECT_TRUE(unheld.empty()) << unheld.front();
    // Checked for the refused cases as well: naming a problem must not alter the value that the
    // user is to correct.
    EXPECT_TRUE(c.asWritten(e.st.Scenario));
  }
}

using Edits = std::vector<std::pair<std::string, std::string>>;

// Applies the edits in turn, each to the result of the ones before it, so an edit may rely on text
// that an earlier one put in, and their order counts. An empty list returns the text unchanged,
// which is how the sound file is made.
std::string edited(std::string text, const Edits& edits) {
  for (const auto& [from, to] : edits) text = skedit10test::replaced(text, from, to);
  return text;
}

// Open's message for a file holding such values, as the user reads it.
std::string unheldMessage(const std::string& path, const std::vector<std::string>& lines) {
  std::string text = "File " + path +
                     " holds values that the editor's windows cannot hold as they are written. The file opens as it "
                     "stands; this is what the editor makes of them, and what a save writes:\r\n";
  // Each line brings its own line break in front. With the break that ends the opening sentence,
  // this leaves one blank line before the first value and none between the values.
  for (const std::string& line : lines) text += "\r\n" + line;
  return text + "\r\n\r\nClose the file without saving it to keep it as it is.";
}

// One damaged file and what is expected of it at three points: the message at Open, a save
// straight away, and a save after the windows have stored their contents. The two lists of save
// edits start from the damaged text, not from the sound one, so a value that the editor keeps
// needs no edit.
struct UnheldCase {
  const char* what;
  Edits damage;                    // of LAWN.AGX
  // Empty where Open has nothing to say. That holds for the sound file and also for the weekday
  // rule of 2, which the editor keeps although its box cannot show it.
  std::vector<std::string> lines;  // of the message at Open
  // Not looked at when refusedAtOnce is set. Otherwise an empty list means that the save writes
  // the damaged copy back unchanged, because the value is altered only when a window stores it.
  Edits atOnce;                    // of the damaged copy, by Save As right after Open
  // Of the damaged copy, by Save As after every window stored what it shows; none where a
  // window refuses what it shows (the user then sees why).
  std::optional<Edits> throughWindows;
  // Save As right after Open refuses the copy, writing nothing: an analysis refuses what it
  // holds until a window has stored what it shows.
  bool refusedAtOnce = false;
  // An analysis refuses the copy as it stands: Open names that too, before the values.
  bool runRefuses = false;
};

// The follow-on intervals of 0 show up in the saved file: a schedule with frequency n gets n - 1
// of them. In the case below, frequency 2 adds a line with one 0 and frequency 4 a line with
// three.
const char* const kModel3 =
    "Self-application schedules: model 3 is neither model I (regular intervals) nor model II (seasonal or irregular "
    "intervals); the editor shows and saves them as model II, each schedule's frequency counting applications per "
    "year, with follow-on intervals of 0, which the file does not list.";

// Percentages are cut, not rounded: 12.3456 % becomes 12.345 % and 55.5 % becomes 55 %. The two
// schedule probabilities are chosen so that the cut values, 12.345 and 87.655, add up to 100 %.
// The case of seasonal intervals in time units 3 also shortens the intervals to 3 and 4, since the
// editor stores weeks: 30 and 45 weeks would be 525 days, beyond the 365 a run allows, while 3 and
// 4 make 49.
const UnheldCase kUnheld[] = {
    {"a sound file", {}, {}, {}, Edits{}},
    {"a schedule model other than I and II",
     {{" 1  2  1 \r\n 2 ", " 3  2  1 \r\n 2 "}},
     {kModel3},
     {{" 3  2  1 \r\n 2 ", " 2  2  1 \r\n 2 "},
      {"Regular program\r\n", "Regular program\r\n 0 \r\n"},
      {" 2  4  .5  0 \r\n", " 2  4  .5  0 \r\n 0  0  0 \r\n"}},
     std::nullopt},
    {"a regular interval of 0",
     {{" 2  4  .5  0 ", " 2  0  .5  0 "}},
     {"Self-application schedules, schedule 2: an interval of 0 weeks (no schedule); the editor drops the schedule "
      "with its probability of 50 %."},
     {{"SA\r\n .6 \r\n 1  2  1 \r\n 2 ", "SA\r\n .6 \r\n 1  2  1 \r\n 1 "}, {" 2  0  .5  0 \r\n", ""}},
     std::nullopt},
    {"regular intervals in time units 3",
     {{" 1  2  1 \r\n 2 ", " 1  3  1 \r\n 2 "}},
     {"Self-application schedules: time units 3; regular intervals count in weeks, and the editor saves 2 (weeks)."},
     {{" 1  3  1 \r\n 2 ", " 1  2  1 \r\n 2 "}},
     Edits{{" 1  3  1 \r\n 2 ", " 1  2  1 \r\n 2 "}},
     false,
     true},
    {"seasonal intervals in time units 3",
     {{" 2  1  0 \r\n 2 ", " 2  3  0 \r\n 2 "}, {" 30  45 ", " 3  4 "}},
     {"Professional application schedules: time units 3 are neither days (1) nor weeks (2); the schedule editor "
      "shows weeks and stores 2 at Return."},
     {},
     Edits{{" 2  3  0 \r\n 2 ", " 2  2  0 \r\n 2 "}},
     true,
     true},
    {"a professional-application probability that is not 100 % less the self-application one",
     {{"PA\r\n .4 \r\n", "PA\r\n .5 \r\n"}},
     {"Professional application probability: 50 % beside a self-application probability of 60 %; the window shows "
      "100 % less the self-application probability, and the editor saves 40 %."},
     Edits{{"PA\r\n .5 \r\n", "PA\r\n .4 \r\n"}},
     Edits{{"PA\r\n .5 \r\n", "PA\r\n .4 \r\n"}}},
    {"a self-application probability whose 100 % less is not the professional-application one",
     {{"SA\r\n .6 \r\n", "SA\r\n .6000004 \r\n"}},
     {"Professional application probability: 40 % beside a self-application probability of 60.00004 %; the window "
      "shows 100 % less the self-application probability, and the editor saves 39.99996 %."},
     Edits{{"PA\r\n .4 \r\n", "PA\r\n .3999996 \r\n"}},
     Edits{{"PA\r\n .4 \r\n", "PA\r\n .3999996 \r\n"}}},
    // A rule that draws a new weekday four weeks on: the box shows it unticked and keeps it.
    {"a weekday rule of 2", {{" 1  2  1 \r\n 2 ", " 1  2  2 \r\n 2 "}}, {}, {}, Edits{}},
    {"schedule probabilities beyond thousandths of a percent",
     {{" 1  2  .5  1 ", " 1  2  .123456  1 "}, {" 2  4  .5  0 ", " 2  4  .876554  0 "}},
     {"Self-application schedules, schedule 1: probability 12.3456 %; the schedule editor keeps thousandths of a "
      "percent and stores 12.345 % at Return.",
      "Self-application schedules, schedule 2: probability 87.6554 %; the schedule editor keeps thousandths of a "
      "percent and stores 87.655 % at Return."},
     {},
     Edits{{" .123456 ", " .12345 "}, {" .876554 ", " .87655 "}}},
    {"a day-of-week probability beyond thousandths of a percent",
     {{"DAYS\r\n .2 ", "DAYS\r\n .200005 "}},
     {"Self-application schedules, Sunday: probability 20.0005 %; the schedule editor keeps thousandths of a percent "
      "and stores 20 % at Return."},
     {},
     Edits{{"DAYS\r\n .200005 ", "DAYS\r\n .2 "}}},
    {"first-application weeks in part percents and past 100 %",
     {{"WEEKS.PA\r\n 2 \r\n 16  .5 \r\n 35  1 \r\n", "WEEKS.PA\r\n 3 \r\n 16  .555 \r\n 35  1 \r\n 40  1 \r\n"}},
     {"Professional application schedules, first-application weeks, row 1: week 16 with 55.5 %; the schedule editor "
      "keeps whole percents and stores 55 % at Return.",
      "Professional application schedules, first-application weeks: row 3 follows the row that reaches 100 %; the "
      "schedule editor drops it at Return."},
     {},
     Edits{{" 3 \r\n 16  .555 \r\n 35  1 \r\n 40  1 \r\n", " 2 \r\n 16  .55 \r\n 35  1 \r\n"}}},
    {"schedules listed out of order",
     {{" 2 \r\n 1  3  .6  1 \r\nSeasonal program\r\n 30  45 \r\n 2  1  .4  0 \r\n",
       " 2 \r\n 2  1  .4  0 \r\n 1  3  .6  1 \r\nSeasonal program\r\n 30  45 \r\n"}},
     {"Professional application schedules: schedules listed in the order 2 and 1; the editor saves them in rising "
      "order."},
     {{" 2 \r\n 2  1  .4  0 \r\n 1  3  .6  1 \r\nSeasonal program\r\n 30  45 \r\n",
       " 2 \r\n 1  3  .6  1 \r\nSeasonal program\r\n 30  45 \r\n 2  1  .4  0 \r\n"}},
     Edits{{" 2 \r\n 2  1  .4  0 \r\n 1  3  .6  1 \r\nSeasonal program\r\n 30  45 \r\n",
            " 2 \r\n 1  3  .6  1 \r\nSeasonal program\r\n 30  45 \r\n 2  1  .4  0 \r\n"}},
     false,
     true},
    {"regional household percentages beside a national one",
     {{" 0  0  0  0  0  0  0  0  0 ", " 35  30  45  0  0  0  0  0  33 "}},
     {"Households treated: regional percentages (New England 35 %, Mid Atlantic 30 %, East North Central 45 %, "
      "Pacific 33 %) stand beside a national one of 40 %; the window shows the national percentage only, and the "
      "editor saves the regional ones as 0 (a run takes the national percentage for every region)."},
     {{" 35  30  45  0  0  0  0  0  33 ", " 0  0  0  0  0  0  0  0  0 "}},
     Edits{{" 35  30  45  0  0  0  0  0  33 ", " 0  0  0  0  0  0  0  0  0 "}}},
    {"a regional household percentage above 100",
     {{" 40 \r\n 0  0  0 ", " 0 \r\n 40  150  0 "}},
     {"Households treated, Mid Atlantic: 150 % lies outside 0 to 100 %; the window empties its box and the editor "
      "saves 0."},
     {{" 40  150  0 ", " 40  0  0 "}},
     Edits{{" 40  150  0 ", " 40  0  0 "}}},
    {"a population flag of 5",
     {{" 1  1  1  1  1  1 ", " 1  1  1  1  5  1 "}},
     {"Population Teen 13-17: flag 5 is neither 0 (not included) nor 1 (included); the window shows the population "
      "as not included and the editor saves 0, without its contact indices and its hand-to-mouth entry."},
     {{" 1  1  1  1  5  1 ", " 1  1  1  1  0  1 "},
      {" 5  6  1 \r\n", ""},
      {" 5  2 \r\n", ""},
      {" 5  9 \r\n", ""},
      {" 5  0  0 \r\n", ""}},
     Edits{{" 1  1  1  1  5  1 ", " 1  1  1  1  0  1 "},
           {" 5  6  1 \r\n", ""},
           {" 5  2 \r\n", ""},
           {" 5  9 \r\n", ""},
           {" 5  0  0 \r\n", ""}}},
    {"applicator indices without adults",
     {{" 1  1  1  1  1  1 ", " 1  1  1  1  1  0 "},
      {" 6  6  1 \r\n", ""},
      {" 6  2 \r\n", ""},
      {" 6  9 \r\n", ""},
      {" 6  0  0 \r\n", ""}},
     {"Inhalation route, contact table: applicator contact indices 1 and 20 (periods 1 and 2); adults are not "
      "included, so the route screen shows no applicator row and stores 0.",
      "Inhalation route, residue scenario 1: applicator residue index 4; adults are not included, so the route screen "
      "shows no applicator index and stores 0.",
      "Dermal route, weekday contact table: applicator contact index 4 (period 1); adults are not included, so the "
      "route screen shows no applicator row and stores 0.",
      "Dermal route, weekend contact table: applicator contact index 5 (period 1); adults are not included, so the "
      "route screen shows no applicator row and stores 0.",
      "Dermal route, residue scenario 1: applicator residue index 1; adults are not included, so the route screen "
      "shows no applicator index and stores 0.",
      "Dermal route, residue scenario 2: applicator residue index 15; adults are not included, so the route screen "
      "shows no applicator index and stores 0."},
     {},
     Edits{{" 5  6  1 \r\n 1 \r\n 20 \r\n 1 \r\nASSIGN.1\r\n 4 \r\n 1 -1 \r\n 1 -1 \r\n 60 \r\n 4 ",
            " 5  6  1 \r\n 0 \r\n 0 \r\n 1 \r\nASSIGN.1\r\n 4 \r\n 1 -1 \r\n 1 -1 \r\n 60 \r\n 0 "},
           {" 5  2 \r\n 4 ", " 5  2 \r\n 0 "},
           {" 5  9 \r\n 5 ", " 5  9 \r\n 0 "},
           {" 30 \r\n 1 \r\n 4  0  7", " 30 \r\n 0 \r\n 4  0  7"},
           {" 90 \r\n 15 ", " 90 \r\n 0 "}}},
    {"a route flag and a normalisation flag of 2, a weekend flag of 3",
     {{" 1             1             0 \r\n 0             1 ", " 1             2             0 \r\n 0             2 "},
      {"CONTACT\r\n 1 \r\n", "CONTACT\r\n 3 \r\n"}},
     {"Dermal route: flag 2 (included); the route screen stores 1 at Exit.",
      "Dermal route: normalisation flag 2 is neither 0 nor 1; the route screen shows it ticked and stores 1 with each "
      "residue scenario.",
      "Dermal route: weekend flag 3 is neither 0 nor 1; the route screen shows weekday and weekend contact tables and "
      "stores 1 with the weekend table."},
     {},
     Edits{{" 1             2             0 \r\n 0             2 ", " 1             1             0 \r\n 0             1 "},
           {"CONTACT\r\n 3 \r\n", "CONTACT\r\n 1 \r\n"}}},
    {"residue scenario schedule lists the route screen cannot tick as written",
     {{"ASSIGN.1\r\n 4 \r\n 1 -1 \r\n 1 -1 \r\n", "ASSIGN.1\r\n 4 \r\n 1 -1 \r\n 2  1  2 \r\n"},
      {"ASSIGN.1\r\n 3 \r\n 1  1 \r\n", "ASSIGN.1\r\n 3 \r\n 3  1  1  25 \r\n"}},
     {"Inhalation route, residue scenario 1: professional application schedules served 1, 2; the route screen ticks "
      "the boxes of the schedules the file has and stores -1 (every schedule).",
      "Dermal route, residue scenario 1: self-application schedules served 1, 1, 25; the route screen ticks the boxes "
      "of the schedules the file has and stores 1."},
     {},
     Edits{{" 2  1  2 \r\n", " 1 -1 \r\n"}, {" 3  1  1  25 \r\n", " 1  1 \r\n"}}},
    {"a first through day after the application day",
     {{" 4  0  7  14  29 ", " 4  3  7  14  29 "}},
     {"Dermal route, residue scenario 1: first through day 3; the first column is the application day, and the route "
      "screen shows and stores 0."},
     {},
     Edits{{" 4  3  7  14  29 ", " 4  0  7  14  29 "}}},
    {"a hand-to-mouth percentage beside a contact index",
     {{"ORAL\r\n 1  5  0 \r\n 2  5  0 \r\n 3  5  0 \r\n 4  0  13 ", "ORAL\r\n 1  5  0 \r\n 2  5  0 \r\n 3  5  0 \r\n 4  2.5  13 "}},
     {"Dermal route, hand-to-mouth of Child 7-12: both a percentage (2.5 %) and a contact index (13); the "
      "hand-to-mouth window shows the index, and its Ok stores the percentage as 0."},
     {},
     Edits{{" 4  2.5  13 ", " 4  0  13 "}}},
    {"an empty documentation line and blanks around the treatment",
     {{"service.\r\nPart", "service.\r\n\r\nPart"}, {"Residential Lawns\r\n", " Residential Lawns \r\n"}},
     {"Documentation line 2: the line is empty; the editor drops it.",
      "Treatment: \" Residential Lawns \" has blanks before or after it; the editor saves it without them."},
     {{"service.\r\n\r\nPart", "service.\r\nPart"}, {" Residential Lawns \r\n", "Residential Lawns\r\n"}},
     Edits{{"service.\r\n\r\nPart", "service.\r\nPart"}, {" Residential Lawns \r\n", "Residential Lawns\r\n"}}},
};

// Open of each damaged copy through File Open: the message names what the windows cannot
// hold (a sound file opens silently); Save As at once, and Save As after every window stored
// what it shows, write the damaged copy with exactly the changes the message announced (Save
// As at once refuses a file an analysis would refuse).
TEST(DamagedScenarios, ValuesTheWindowsCannotHoldAreNamedAtOpenAndSavedAsAnnounced) {
  // Generated once for all cases. The sound text is never changed; each case derives its own
  // damaged copy from it.
  const Lawn lawn;
  // The saved file is compared with the generated text byte for byte, so a save has to carry the
  // same time stamp. The clock must therefore outlive every save in the loop.
  const plat::FixedClock clock({2024, 6, 11, 9, 30, 0});  // the generator's stamp
  for (const UnheldCase& c : kUnheld) {
    SCOPED_TRACE(c.what);
    // Kept after writing, because the expected text of both saves is built from it.
    const std::string damaged = edited(lawn.text, c.damage);
    const std::string copy = lawn.folder + "DAMAGED.AGX";
    // Written once for both passes. The saves go to another name, so the second pass opens the
    // same bytes as the first.
    ASSERT_TRUE(plat::writeFileAtomic(copy, damaged));
    // changes: none where the save is to refuse the copy.
    const auto openSaveAs = [&](bool throughWindows, const std::optional<Edits>& changes) {
      SCOPED_TRACE(throughWindows ? "through the windows" : "at once");
      // A new main window for each pass: the second one has to start from what Open reads, not
      // from a scenario that the first save has already normalised.
      skedit10test::MainWindowFixture t;
      t.w.show();
      // The answer is queued before the menu action is triggered, because the action asks for the
      // file name while it runs.
      t.ui.answerFile(copy);
      t.w.mnuOpen->trigger();
      // A failed assertion leaves the lambda only, so the remaining passes and cases still run.
      // Without an open file the rest of this pass would mean nothing.
      ASSERT_EQ(t.st.Session.FileOpen, 1);
      // A copy, because the analysis message is taken off the front below.
      std::vector<plat::UiCall> messages = t.ui.messages();
      if (c.runRefuses) {
        ASSERT_FALSE(messages.empty());
        // Only the opening is compared, since the wording of the refusals has its own test above.
        // What matters here is that this message comes before the one about the values.
        EXPECT_EQ(messages[0].text.rfind("File " + copy + " holds what an analysis (Tolvane) refuses:", 0), 0u)
            << messages[0].text;
        // With that message gone, the checks below are the same for every case: no message, or
        // exactly one that lists the values.
        messages.erase(messages.begin());
      }
      if (c.lines.empty()) {
        EXPECT_TRUE(messages.empty()) << messages.front().text;
      } else {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, "Opening AGX file");
        EXPECT_EQ(messages[0].icon, plat::Icon::Exclamation);
        EXPECT_EQ(messages[0].text, unheldMessage(copy, c.lines));
      }
      if (throughWindows) {
        skedit10test::StoreThroughEveryWindow(t);
        // A fatal failure inside the helper ends the helper, not this lambda. Without this test
        // the pass would go on to save a scenario that only some of the windows had stored.
        if (::testing::Test::HasFatalFailure()) return;
      }
      // The messages of Open are dropped here, so that the first message found below is the one
      // the save gave.
      t.ui.clearCalls();
      // A name of the test's own, new for each save.
      const std::string saved = lawn.folder + "SAVED.AGX";
      // The file of the pass before would make the check that nothing was written fail after a
      // refused save. Removing a file that is not there is no error.
      std::filesystem::remove(saved);
      t.ui.answerFile(saved);
      t.w.mnuSaveAs->trigger();
      // No value and an empty list differ: no value expects the save to refuse, an empty list
      // expects it to write the copy as it stands.
      if (!changes) {
        const std::string refusal = plat::testing::firstMessage(t.ui);
        EXPECT_EQ(refusal.rfind("Warning: In the scenario, ", 0), 0u) << refusal;
        EXPECT_NE(refusal.find("An analysis (Tolvane) refuses a scenario file that holds this."), std::string::npos);
        // The refusal has to come before any writing, so not even a partial file may be left
        // behind.
        EXPECT_FALSE(plat::fileExists(saved));
        return;
      }
      // An assertion, because after a failed save there would be no file to read back. The check
      // also catches a warning that comes up ahead of the confirmation.
      ASSERT_EQ(plat::testing::firstMessage(t.ui), "Confirmation: File " + saved + " has been saved.");
      // Compares the whole file, so a change that the message did not announce fails as surely as
      // an announced one that is missing. For the probability case, the .5 after PA has to become
      // .4 and every other byte has to stay.
      EXPECT_EQ(plat::testing::TempFolder::readPath(saved), edited(damaged, *changes));
    };
    // The optional is spelled out because both branches of the conditional need a common type,
    // which std::nullopt and a plain list do not have.
    openSaveAs(false, c.refusedAtOnce ? std::nullopt : std::optional<Edits>(c.atOnce));
    // Left out for the cases in which a window refuses what it shows, as nothing would then be
    // stored to compare.
    if (c.throughWindows) openSaveAs(true, *c.throughWindows);
  }
}

// A residue scenario type the file format has no layout for: named at Open, and no save
// writes the file until the route screen has stored the scenario as one of the two types.
TEST(DamagedScenarios, AResidueScenarioTypeWithoutALayoutIsNamedAtOpenAndNotSaved) {
  const Lawn lawn;
  const std::string copy = lawn.folder + "TYPE5.AGX";
  // The first edit changes the type from 4 to 5. The second cuts the degradation line to its first
  // value, taking away the residue indices and the 45 days, so the scenario really arrives without
  // the values of either known type.
  ASSERT_TRUE(plat::writeFileAtomic(
      copy, edited(lawn.text, {{"ASSIGN.2\r\n 4 ", "ASSIGN.2\r\n 5 "}, {" 1  1  2  45 \r\n", " 1 \r\n"}})));
  skedit10test::MainWindowFixture t;
  t.w.show();
  t.ui.answerFile(copy);
  t.w.mnuOpen->trigger();
  ASSERT_EQ(t.st.Session.FileOpen, 1);
  // firstMessage puts the title and a colon before the text, so this one comparison covers both.
  EXPECT_EQ(plat::testing::firstMessage(t.ui),
            "Opening AGX file: " +
                unheldMessage(copy, {"Dermal route, residue scenario 2: type 5 is neither residue indices by day (3) "
                                     "nor a degradation function (4); the route screen shows it as a degradation "
                                     "function without values, and the editor saves the file only once that screen "
                                     "has stored the scenario as one or the other."}));
  // Cleared so that the check after the save cannot pick up the message of Open again.
  t.ui.clearCalls();
  const std::string saved = lawn.folder + "SAVED5.AGX";
  t.ui.answerFile(saved);
  t.w.mnuSaveAs->trigger();
  // This refusal comes from the file's layout and not from an analysis rule, hence the wording
  // that differs from the refused saves above. It names the residue scenario, so the user knows
  // which one to store again.
  EXPECT_EQ(plat::testing::firstMessage(t.ui).rfind("Warning: Can't save the AGX file: residue scenario ASSIGN.2", 0), 0u)
      << plat::testing::firstMessage(t.ui);
  // The type is met well into the file, after the parts that could be written, so the check makes
  // sure that no cut-off file remains.
  EXPECT_FALSE(plat::fileExists(saved));
}

}  // namespace
