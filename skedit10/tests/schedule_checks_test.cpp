// Return of the schedule editors without their windows: the day-of-week cut, the checks of
// model 1 and model 2 in their order with their messages, what is stored and what a refusal
// leaves unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/scripted_ui.h"
#include "skedit10/core/schedule_checks.h"

namespace {

using plat::Answer;
using skedit10::CheckFocus;
using skedit10::GridTexts;
using skedit10::ScheduleEditorInput;

// The text's leading number comes back as whole thousandths, cut downward and not rounded:
// "33.3339" gives 33333 and "0.0009" gives 0. Text that starts with no number counts as 0.
TEST(ScheduleChecks, LeadingThousandthsAreCutInDecimal) {
  struct Case {
    const char* text;
    long long thousandths;
  };
  // The cut goes toward minus infinity, so "-0.0005" gives -1 and not 0, which keeps a tiny
  // negative below zero. Exponents are read before the cut (0.0025 gives 2), and 1e30 is held at
  // 10^15 thousandths.
  const Case cases[] = {{"33.3", 33300},  {"33.3339", 33333}, {" 50", 50000},   {"1e1", 10000},
                        {"12abc", 12000}, {"abc", 0},         {"", 0},          {"-0.0005", -1},
                        {"-2", -2000},    {"2.5E-3", 2},      {"0.0009", 0},    {".5", 500},
                        {"1e30", 1'000'000'000'000'000LL},    {"100.0001", 100000}};
  for (const Case& c : cases) EXPECT_EQ(skedit10::LeadingThousandths(c.text), c.thousandths) << c.text;
}

struct DayCase {
  const char* name;
  // Box texts in order from Sunday at index 0 to Saturday at index 6; the stored probabilities are
  // shifted by one, see below.
  std::array<std::string, 7> days;
  const char* message;  // nullptr: accepted
};

TEST(ScheduleChecks, DayOfWeekBoxesAddUpExactly) {
  // Sums are compared in whole thousandths, so 33.3 + 33.3 + 33.4 is exactly 100000, while seven
  // times 14.3 is 100100 and is refused as 100.1%. The negative case adds up to 100 on purpose:
  // -10 + 110 passes the sum, so only the range check of each day can catch it, and Sunday is
  // named because it comes first.
  const DayCase cases[] = {
      {"weekend", {"50", "", "", "", "", "", "50"}, nullptr},
      {"typed thirds", {"33.3", "33.3", "33.4", "", "", "", ""}, nullptr},
      {"halves and quarters", {"12.5", "12.5", "12.5", "12.5", "25", "25", "0"}, nullptr},
      {"cut to thousandths", {"33.3339", "33.333", "33.334", "", "", "", ""}, nullptr},
      {"seven of 14.3", {"14.3", "14.3", "14.3", "14.3", "14.3", "14.3", "14.3"},
       "Sum of probabilities of application by DAY OF WEEK is 100.1%. This must equal 100%"},
      {"a negative day", {"-10", "110", "", "", "", "", ""},
       "The probability of application on Sunday is -10%. Each day of week must be between 0 and 100%"},
      {"a day above 100", {"", "", "", "", "", "", "100.5"},
       "The probability of application on Saturday is 100.5%. Each day of week must be between 0 and 100%"},
  };
  for (const DayCase& c : cases) {
    SCOPED_TRACE(c.name);
    plat::ScriptedUi ui;
    // Eight elements for seven days: index 0 stays unused and days 1 to 7 are Sunday to Saturday.
    std::array<float, 8> days{};
    EXPECT_EQ(skedit10::CheckDayOfWeekBoxes(c.days, ui, days, skedit10::ScheduleEditorKind::Regular),
              c.message == nullptr);
    if (c.message) {
      // ASSERT and not EXPECT, because the next lines dereference the pointer.
      ASSERT_NE(ui.lastMessage(), nullptr);
      EXPECT_EQ(ui.lastMessage()->text, c.message);
      EXPECT_EQ(ui.lastMessage()->title, "Warning");
    }
  }
  plat::ScriptedUi ui;
  std::array<float, 8> days{};
  ASSERT_TRUE(skedit10::CheckDayOfWeekBoxes({"50", "", "", "", "", "", "50"}, ui, days,
                                            skedit10::ScheduleEditorKind::Regular));
  // One half is exact in binary, so whole arrays can be compared with ==. The first box lands in
  // element 1 and the last in element 7.
  EXPECT_EQ(days, (std::array<float, 8>{0, .5f, 0, 0, 0, 0, 0, .5f}));
  ASSERT_TRUE(skedit10::CheckDayOfWeekBoxes({"33.3", "33.3", "33.4", "", "", "", ""}, ui, days,
                                            skedit10::ScheduleEditorKind::Seasonal));
  // The expected value repeats the single-precision division, since 33.3 / 100 has no exact float
  // and a literal could differ in the last bit.
  EXPECT_EQ(days[1], 33.3f / 100.0f);
}

// ---------------------------------------------------------------- model 1

struct Model1 {
  plat::ScriptedUi ui;
  ScheduleEditorInput in;
  // Rows 0 and 1 lie above the slots, which leaves rows 2 to 21 for slots 1 to 20.
  GridTexts grid = skedit10::EmptyGridTexts(22, 4);
  agx::ApplicationScheduleSet set;
  CheckFocus focus;
  // Days that add up to 100 let a case reach the slot checks without filling the boxes itself.
  Model1() { in.days = {"50", "", "", "", "", "", "50"}; }
  void slot(int s, const std::string& name, const std::string& interval, const std::string& prob) {
    // Replaces the whole row: name in column 1, interval in column 2, probability in column 3. The
    // focus columns expected after a refusal follow from this.
    grid[s + 1] = {"", name, interval, prob};
  }
  bool run() { return skedit10::ReturnModel1(in, grid, set, ui, focus); }
};

struct Model1Case {
  const char* name;
  std::function<void(Model1&)> fill;
  const char* message;  // nullptr: accepted
  // Grid row and column, so slot s is row s + 1; -1 means that no cell is pointed at.
  int row, col;         // the focus after a refusal
};

TEST(ScheduleChecks, ModelOneRefusesInOrderAndLeavesTheSetUnchanged) {
  // The decimal point itself is refused, even in "12.0", and 0.5 gets that message and not the one
  // about the range. A probability that is empty, unreadable or above 100 gets one shared message,
  // with the focus on column 3 instead of column 2.
  const Model1Case cases[] = {
      {"interval 53", [](Model1& m) { m.slot(2, "", "53", "100"); },
       "For scenario #2 the application frequency (in weeks) must be between 1 and 52.", 3, 2},
      {"interval -1", [](Model1& m) { m.slot(1, "", "-1", "100"); },
       "For scenario #1 the application frequency (in weeks) must be between 1 and 52.", 2, 2},
      {"interval 12.0", [](Model1& m) { m.slot(1, "", "12.0", "100"); },
       "For scenario #1 the application frequency (in weeks) must be an integer (no decimal point allowed).", 2, 2},
      {"interval 0.5", [](Model1& m) { m.slot(4, "", "0.5", "100"); },
       "For scenario #4 the application frequency (in weeks) must be an integer (no decimal point allowed).", 5, 2},
      {"probability 100.5", [](Model1& m) { m.slot(1, "", "4", "100.5"); },
       "For scenario #1 there is no valid probability value.", 2, 3},
      {"probability empty", [](Model1& m) { m.slot(1, "", "4", ""); },
       "For scenario #1 there is no valid probability value.", 2, 3},
      {"probability xyz", [](Model1& m) { m.slot(1, "", "4", "xyz"); },
       "For scenario #1 there is no valid probability value.", 2, 3},
      {"33.33 three times",
       [](Model1& m) {
         // Three times 33.33 is 99.99, short of 100 by ten thousandths. No single slot is wrong,
         // so the focus goes to the probability of the first one.
         for (int s = 1; s <= 3; ++s) m.slot(s, "", "4", "33.33");
       },
       "Total probability of valid application schedules must add to 100.00", 2, 3},
      {"days before slots",
       [](Model1& m) {
         // Both the days and slot 1 are wrong here; the single expected message shows that the
         // days are checked first.
         m.in.days = {"14.3", "14.3", "14.3", "14.3", "14.3", "14.3", "14.3"};
         m.slot(1, "", "53", "100");
       },
       "Sum of probabilities of application by DAY OF WEEK is 100.1%. This must equal 100%", -1, -1},
  };
  for (const Model1Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model1 m;
    // An earlier schedule in the set makes a partial store visible: a refusal that had already
    // written or cleared slot 1 would fail the comparison with the copy.
    m.set.Schedules[1] = {8, .5f, "old", {}};
    m.set.ScheduleCount = 1;
    const agx::ApplicationScheduleSet before = m.set;
    c.fill(m);
    EXPECT_FALSE(m.run());
    // Exactly one message means that the checks stop at the first refusal. The ASSERT also
    // protects the dereferences below.
    ASSERT_EQ(m.ui.messages().size(), 1u);
    EXPECT_EQ(m.ui.lastMessage()->text, c.message);
    EXPECT_EQ(m.ui.lastMessage()->title, "Warning");
    EXPECT_EQ(m.focus.row, c.row);
    EXPECT_EQ(m.focus.col, c.col);
    EXPECT_EQ(m.set, before);
  }
  // A refusal protects the set but not the grid: the unreadable probability is emptied in the
  // caller's texts.
  Model1 m;
  m.slot(1, "", "4", "xyz");
  m.run();
  EXPECT_EQ(m.grid[2][3], "");  // cleared, then refused
}

TEST(ScheduleChecks, ModelOneStoresTheSlotsWhereTheyStand) {
  Model1 m;
  // Slot 5 held a schedule before, so the test can see what dropping a slot clears and what it
  // leaves.
  m.set.Schedules[5] = {8, .5f, "old", {}};
  m.slot(3, "  spring ", "1e1", "33.333");
  // An interval that reads as 0 drops the slot, so its 50 does not count: the total is 33.333 +
  // 33.333 + 33.334 + 0 = 100.
  m.slot(5, "gone", "abc", "50");
  m.slot(6, "", "0", "");
  m.slot(7, "autumn", "26", "33.333");
  m.slot(9, "", "52", "33.334");
  // A typed 0 is a valid probability, unlike an empty cell, so this slot is stored and counted.
  m.slot(10, "", "4", "0");
  m.in.sameWeekday = true;
  ASSERT_TRUE(m.run());
  EXPECT_TRUE(m.ui.messages().empty());
  // Counts the stored slots 3, 7, 9 and 10, not the highest slot number; code that reads the set
  // cannot take the count as the last index.
  EXPECT_EQ(m.set.ScheduleCount, 4);
  EXPECT_EQ(m.set.Schedules[3].ScheduleFrequency, 10);
  EXPECT_EQ(m.set.Schedules[3].ScheduleName, "spring");
  EXPECT_EQ(m.set.Schedules[3].ScheduleProbability, 33.333f / 100.0f);
  // Dropping a slot zeroes its frequency and probability but leaves the old name in the set, so a
  // frequency of 0 is what marks the slot as unused.
  EXPECT_EQ(m.set.Schedules[5].ScheduleFrequency, 0);
  EXPECT_EQ(m.set.Schedules[5].ScheduleProbability, 0.0f);
  EXPECT_EQ(m.set.Schedules[5].ScheduleName, "old");
  EXPECT_EQ(m.set.Schedules[10].ScheduleProbability, 0.0f);
  EXPECT_EQ(m.set.Schedules[10].ScheduleFrequency, 4);
  EXPECT_EQ(m.grid[6], (std::vector<std::string>{"", "", "", ""}));  // the emptied slot's cells
  EXPECT_EQ(m.set.SameWeekday, 0);  // the box ticked: the weekday of the first
  EXPECT_EQ(m.set.DayOfWeekProbability[7], .5f);

  // An empty grid is accepted: the total of 100 is required only when some slot is in use. The
  // earlier schedule is removed.
  Model1 none;
  none.set.Schedules[2] = {8, 1, "", {}};
  ASSERT_TRUE(none.run());
  EXPECT_EQ(none.set.ScheduleCount, 0);
  EXPECT_EQ(none.set.Schedules[2].ScheduleFrequency, 0);
}

// ---------------------------------------------------------------- model 2

struct Model2 {
  plat::ScriptedUi ui;
  ScheduleEditorInput in;
  // Column 1 is the name, 2 the probability, 3 the number of applications, and application n has
  // its interval in column n + 2, so application 52 ends the row at column 54.
  GridTexts grid = skedit10::EmptyGridTexts(22, 55);
  GridTexts weeks = skedit10::EmptyGridTexts(54, 2);
  agx::ApplicationScheduleSet set;
  agx::FirstApplicationWeekTable table;
  CheckFocus focus;
  Model2() {
    in.days = {"50", "", "", "", "", "", "50"};
    // With equal weeks the week grid is not read, so cases about schedules need not fill it.
    in.equalWeeks = true;
  }
  // Schedule s: probability, applications, then the follow-on cells from App # 2 on.
  void slot(int s, const std::string& prob, const std::string& apps, std::vector<std::string> follow = {}) {
    // Sets single cells and leaves the name in column 1 alone, unlike the model 1 helper, so a
    // test may set a name before calling this.
    grid[s + 1][2] = prob;
    grid[s + 1][3] = apps;
    // Element k belongs to application k + 2; an empty string leaves a gap, as in {"", "7"}, which
    // puts 7 in column 5 for application 3.
    for (std::size_t k = 0; k < follow.size(); ++k) grid[s + 1][4 + k] = follow[k];
  }
  void week(int i, const std::string& thru, const std::string& cum) {
    // Filling a week row also unticks the equal-weeks box, so a test that wants it ticked must set
    // it after this call.
    in.equalWeeks = false;
    weeks[i + 1] = {thru, cum};
  }
  bool run() { return skedit10::ReturnModel2(in, grid, weeks, set, table, ui, focus); }
};

// The same-weekday box stores the weekday rule as a run reads it: ticked 0 (every application
// on the weekday of the first), unticked a rule that draws a new weekday (the set's own, else
// 1: two weeks on).  With intervals in days the box does not apply and the rule stays.
TEST(ScheduleChecks, TheSameWeekdayBoxStoresTheRuleARunReadsAsIt) {
  struct Case {
    int model, held;
    bool ticked, days;
    int stored;
  };
  // Unticked, a held 0 cannot stay, because 0 is the ticked rule, and it becomes 1; other held
  // values such as 2 or -1 are kept.
  const Case cases[] = {
      {1, 0, true, false, 0},  {1, 0, false, false, 1}, {1, 1, false, false, 1}, {1, 1, true, false, 0},
      {1, 2, false, false, 2}, {1, -1, false, false, -1}, {2, 3, true, false, 0}, {2, 0, false, false, 1},
      {2, 0, true, true, 0},   {2, 1, false, true, 1},   {2, 2, false, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.model) + " " + std::to_string(c.held) + (c.ticked ? " ticked" : "") +
                 (c.days ? " days" : ""));
    if (c.model == 1) {
      Model1 m;
      m.set.SameWeekday = c.held;
      m.slot(1, "", "4", "100");
      m.in.sameWeekday = c.ticked;
      ASSERT_TRUE(m.run());
      EXPECT_EQ(m.set.SameWeekday, c.stored);
    } else {
      Model2 m;
      m.set.SameWeekday = c.held;
      // One application at 100% needs no follow-on interval and is the shortest schedule that gets
      // as far as the store.
      m.slot(1, "100", "1");
      m.in.sameWeekday = c.ticked;
      m.in.unitDays = c.days;
      ASSERT_TRUE(m.run());
      EXPECT_EQ(m.set.SameWeekday, c.stored);
    }
  }
}

struct Model2Case {
  const char* name;
  std::function<void(Model2&)> fill;
  const char* message;
  // Model 2 has two grids, so a focus needs the grid as well as the cell.
  CheckFocus::Grid grid;
  int row, col;
};

TEST(ScheduleChecks, ModelTwoRefusesInOrderAndLeavesSetAndTableUnchanged) {
  using G = CheckFocus::Grid;
  // With a probability of 100, a count of 52.5 is refused like an empty one, while 2.0 and 0.5 are
  // refused for the decimal point. The declared count must equal one plus the filled intervals,
  // gaps skipped: {"10", "", "20"} makes 3, not 4. The year's limit applies to the running sum,
  // and the focus goes to the interval that passes it: 30 + 23 = 53 at application 3, column 5.
  const Model2Case cases[] = {
      {"days adding to 100.1",
       [](Model2& m) {
         m.in.days = {"14.3", "14.3", "14.3", "14.3", "14.3", "14.3", "14.3"};
         m.slot(1, "100", "1");
       },
       "Sum of probabilities of application by day of week is 100.1%. This must equal 100%", G::None, -1, -1},
      {"probability without applications", [](Model2& m) { m.slot(1, "100", ""); },
       "Schedule #1 has a probability assigned but no applications.", G::Schedules, 2, 3},
      {"52.5 applications", [](Model2& m) { m.slot(1, "100", "52.5"); },
       "Schedule #1 has a probability assigned but no applications.", G::Schedules, 2, 3},
      {"2.0 applications", [](Model2& m) { m.slot(1, "100", "2.0", {"5"}); },
       "For Application Schedule #1 the number of applications per year must be an integer (no decimal point "
       "allowed).",
       G::Schedules, 2, 3},
      {"0.5 applications", [](Model2& m) { m.slot(1, "100", "0.5"); },
       "For Application Schedule #1 the number of applications per year must be an integer (no decimal point "
       "allowed).",
       G::Schedules, 2, 3},
      {"probability above 100", [](Model2& m) { m.slot(2, "150", "1"); },
       "For Application Schedule #2 there is no valid probability value.", G::Schedules, 3, 2},
      {"negative applications", [](Model2& m) { m.slot(3, "", "-3"); },
       "For index 3 the number of applications per year must be between 1 and 52.", G::Schedules, 4, 3},
      {"a decimal interval", [](Model2& m) { m.slot(1, "100", "2", {"", "7.5"}); },
       "For Application Schedule #1 the 'Weeks to application #3' must be an integer (no decimal point allowed).",
       G::Schedules, 2, 5},
      {"weeks beyond the year", [](Model2& m) { m.slot(1, "100", "3", {"30", "23"}); },
       "For Application Schedule # 1 at app # 3 the sum of the application intervals exceeds 52 weeks.", G::Schedules,
       2, 5},
      {"days beyond the year",
       [](Model2& m) {
         // The limit follows the unit: 300 + 66 = 366 is one day over the year, whereas in weeks
         // 300 alone would already be too much.
         m.in.unitDays = true;
         m.slot(1, "100", "3", {"300", "66"});
       },
       "For Application Schedule # 1 at app # 3 the sum of the application intervals exceeds 365 days.", G::Schedules,
       2, 5},
      {"four declared, three entered", [](Model2& m) { m.slot(1, "100", "4", {"10", "", "20"}); },
       "For Application Schedule #1 the number of declared applications (4) does not equal the initial application "
       "plus the number of valid entries in this row (3).",
       G::Schedules, 2, 3},
      {"one declared with an interval", [](Model2& m) { m.slot(1, "100", "1", {"", "", "", "", "3"}); },
       "For Application Schedule #1 the number of declared applications (1) does not equal the initial application "
       "plus the number of valid entries in this row (2).",
       G::Schedules, 2, 3},
      {"thirds cut short",
       [](Model2& m) {
         // As typed the three add up to exactly 100, but each is first cut to 33.333, which makes
         // 99.999.
         for (int s = 1; s <= 3; ++s) m.slot(s, s == 3 ? "33.3334" : "33.3333", "1");
       },
       "The total probability of all Application Schedules does not equal 100.", G::Schedules, 2, -1},
      {"week above 52",
       [](Model2& m) {
         // A schedule that passes, so that the refusal can only come from the week table.
         m.slot(1, "100", "1");
         m.week(1, "60", "100");
       },
       "In the cumulative probability schedule for week of initial application, the week numbers cannot exceed 52.",
       G::Weeks, 2, 0},
      {"week not increasing",
       [](Model2& m) {
         m.slot(1, "100", "1");
         m.week(1, "13", "0");
         m.week(2, "17", "80");
         // Equal to the week above is not enough; weeks must strictly rise. The cumulative 0 in
         // the first row is allowed.
         m.week(3, "17", "100");
       },
       "In the column headed 'Thru week' each successive week listed must be larger than the one above, not to "
       "exceed 52. Once the cumulative probability = 100%, you do not need to continue adding weeks up to 52.",
       G::Weeks, 4, 0},
      // A first week that rounds to 0 (no week of the year) is held like any week not above
      // the one before it; a run would divide by the weeks between them.
      {"a first week rounding to 0",
       [](Model2& m) {
         m.slot(1, "100", "1");
         // The row above is left blank and skipped, yet the focus names grid row 3, where the text
         // stands, not its place among the filled rows.
         m.week(2, "0.4", "100");
       },
       "In the column headed 'Thru week' each successive week listed must be larger than the one above, not to "
       "exceed 52. Once the cumulative probability = 100%, you do not need to continue adding weeks up to 52.",
       G::Weeks, 3, 0},
      {"probability falling",
       [](Model2& m) {
         m.slot(1, "100", "1");
         m.week(1, "20", "50");
         // The weeks rise properly from 20 to 30, so only the fall from 50 to 40 is wrong and the
         // focus goes to column 1.
         m.week(2, "30", "40");
       },
       "In the cumulative probability schedule for week of initial application, each success probability must be >= "
       "the one above, up to 100%. Once the cumulative probability = 100%, you do not need to continue adding weeks "
       "up to 52.",
       G::Weeks, 3, 1},
      {"not ending at 100",
       [](Model2& m) {
         m.slot(1, "100", "1");
         m.week(1, "20", "50");
         m.week(2, "30", "90");
       },
       "In the cumulative probability schedule for week of initial application, the last cumulative probability must "
       "be 100%.",
       G::Weeks, -1, -1},
      {"an empty week table",
       [](Model2& m) {
         m.slot(1, "100", "1");
         // Unticked by hand, because no week row is filled. A table without rows has no last 100%
         // and gets the same message as one that ends at 90.
         m.in.equalWeeks = false;
       },
       "In the cumulative probability schedule for week of initial application, the last cumulative probability must "
       "be 100%.",
       G::Weeks, -1, -1},
  };
  for (const Model2Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model2 m;
    m.set.Schedules[1] = {2, 1, "old", {}};
    m.set.ScheduleCount = 1;
    // The table also starts with valid contents, so that a change to it before a refusal would
    // show.
    m.table.WeekRowCount = 1;
    m.table.ThruWeek[1] = 5;
    m.table.WeekCumulativeProbability[1] = 1;
    const agx::ApplicationScheduleSet before = m.set;
    const agx::FirstApplicationWeekTable beforeTable = m.table;
    c.fill(m);
    EXPECT_FALSE(m.run());
    ASSERT_EQ(m.ui.messages().size(), 1u);
    EXPECT_EQ(m.ui.lastMessage()->text, c.message);
    EXPECT_EQ(m.focus.grid, c.grid);
    EXPECT_EQ(m.focus.row, c.row);
    EXPECT_EQ(m.focus.col, c.col);
    // This must hold for the week-table cases too, where the schedules themselves are valid: the
    // set may be stored only after the week table has passed as well.
    EXPECT_EQ(m.set, before);
    EXPECT_EQ(m.table, beforeTable);
  }
}

TEST(ScheduleChecks, ModelTwoStoresPackedIntervalsAndTheWeekTable) {
  Model2 m;
  m.in.unitDays = false;
  // The gap is closed when stored: 10 and 20 become the intervals of applications 2 and 3, as the
  // declared count of 3 requires.
  m.slot(1, "30", "3", {"10", "", "20"});
  // 30 + 22 is exactly 52 weeks, the largest sum accepted.
  m.slot(3, "40", "3", {"30", "22"});
  m.slot(4, "30", "1");
  m.week(1, "13", "0");
  m.week(2, "", "");
  m.week(3, "17", "80.9");
  m.week(4, "21", "100");
  // Reading stops at the row that reaches 100%, so neither the week above 52 nor the unreadable
  // text here is refused.
  m.week(5, "60", "nonsense after the last row");
  ASSERT_TRUE(m.run());
  EXPECT_EQ(m.set.ScheduleCount, 3);
  EXPECT_EQ(m.set.TimeUnits, 2);
  EXPECT_EQ(m.set.Schedules[1].ScheduleFrequency, 3);
  EXPECT_EQ(m.set.Schedules[1].FollowOnInterval[2], 10);
  EXPECT_EQ(m.set.Schedules[1].FollowOnInterval[3], 20);
  // Schedules keep their grid position, so an empty one stays between 1 and 3; intervals and week
  // rows are packed.
  EXPECT_EQ(m.set.Schedules[2].ScheduleFrequency, 0);
  EXPECT_EQ(m.set.Schedules[3].FollowOnInterval[3], 22);
  EXPECT_EQ(m.set.Schedules[4].ScheduleProbability, .3f);
  EXPECT_EQ(m.table.WeekRowCount, 3);
  EXPECT_EQ(m.table.ThruWeek[2], 17);
  // The cumulative value is cut to a whole percent: 80.9 is stored as 80%, not rounded to 81%. The
  // index is 2 because the blank grid row was skipped.
  EXPECT_EQ(m.table.WeekCumulativeProbability[2], .8f);
  EXPECT_EQ(m.table.WeekCumulativeProbability[3], 1.0f);

  // A lone (52, 100) row is the equal-probability table; the box ticked ignores the grid.
  Model2 lone;
  lone.slot(1, "100", "1");
  lone.week(1, "52", "100");
  ASSERT_TRUE(lone.run());
  EXPECT_EQ(lone.table.WeekRowCount, 0);
  Model2 ticked;
  ticked.slot(1, "100", "1");
  // Would be refused for a week above 52 if the grid were read.
  ticked.week(1, "60", "5");
  ticked.in.equalWeeks = true;
  ASSERT_TRUE(ticked.run());
  EXPECT_EQ(ticked.table.WeekRowCount, 0);
}

TEST(ScheduleChecks, ModelTwoAsksBeforeDroppingARowWithEarlyIntervals) {
  Model2 m;
  m.slot(1, "100", "1");
  m.grid[3][1] = "second";
  // Neither probability nor applications, but an interval for application 3: the row would be
  // dropped with something still typed in it, hence the question.
  m.slot(2, "0", "0", {"", "7"});
  m.ui.answerMessage(Answer::No);
  // "No" counts as a refusal: the call fails and the row keeps its texts for the user to complete.
  EXPECT_FALSE(m.run());
  EXPECT_EQ(m.ui.lastMessage()->text,
            "Do you want to delete Application Schedule #2? If not, click 'No' and then enter a valid number of "
            "applications per year (1-52).");
  EXPECT_EQ(m.ui.lastMessage()->title, "Deleting application schedule");
  EXPECT_EQ(m.grid[3][5], "7");

  // "Yes" empties the row, name included, and the same call carries on to store the remaining
  // schedule.
  m.ui.answerMessage(Answer::Yes);
  ASSERT_TRUE(m.run());
  EXPECT_EQ(m.grid[3][1], "");
  EXPECT_EQ(m.grid[3][5], "");
  EXPECT_EQ(m.set.ScheduleCount, 1);

  // An interval only in App # 10: dropped without a question, the row kept until emptied.
  Model2 late;
  late.slot(1, "100", "1");
  late.slot(2, "", "", {"", "", "", "", "", "", "", "", "9"});
  ASSERT_TRUE(late.run());
  EXPECT_TRUE(late.ui.messages().empty());
  EXPECT_EQ(late.grid[3][12], "9");
  // A probability left empty with applications stores a schedule of probability 0.
  Model2 zero;
  zero.slot(1, "100", "1");
  // Model 1 refuses an empty probability in a slot with an interval; here it counts as 0, and the
  // total stays at 100.
  zero.slot(2, "", "2", {"5"});
  ASSERT_TRUE(zero.run());
  EXPECT_EQ(zero.set.ScheduleCount, 2);
  EXPECT_EQ(zero.set.Schedules[2].ScheduleProbability, 0.0f);
}

}  // namespace
