// The maximum-day and maximum-window tracking, the XDayMax.tmp records and header lines,
// and the quarterly tracking with its QuartMax.tmp records.
#include "tolv10/core/driver/max_tracking.h"
#include "platform/core/textio.h"

#include <gtest/gtest.h>

#include "platform/core/numforms.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "tolv10/tests/report_fixture.h"

namespace tolv10 {
namespace {

// Splits on each comma without regard to quotes, so positions count from 0. Empty items are kept:
// "a,,b" gives three items, a trailing comma adds an empty last one, and an empty line gives one
// empty item.
std::vector<std::string> Items(const std::string& line) {
  std::vector<std::string> items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    items.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return items;
    start = comma + 1;
  }
}

// Dietary exposure is left off and the other fields keep their defaults. Tests that need diet,
// water, another basis or a missing route change the returned copy.
ExposureSources ResidentialRun() {
  ExposureSources s;
  s.IncludeNonDietary = true;
  s.IncludeInhal = s.IncludeDermal = s.IncludeOral = true;
  return s;
}

// Daily totals through the inhalation route only (occupant values).
DailyExposureTables Totals(std::initializer_list<float> perDay) {
  DailyExposureTables daily;
  daily.resize(static_cast<int>(perDay.size()));
  int d = 0;
  // Days count from 1, so d is raised before it is used: the first value lands on day 1, not day
  // 0.
  for (float v : perDay) daily.route(0, 1, ++d) = v;
  return daily;
}

// The tests below rely on these values: the record opens with 812, 3, 41 and 25000, and the weight
// of 80 kg turns a mean of 8 into .1 per kg.
IterationIdentity Someone() {
  IterationIdentity who;
  who.ParticipantNumber = 812;
  who.Iteration = 3;
  who.Age = 41;
  who.BodyWeight = 80;
  who.StatisticalWeight = 25000;
  return who;
}

// Writes one record and returns its items, after checking that it is a single line ended by CR LF.
// The record gives days of the year, counted from firstDay: with the default 29, day 1 of the
// period appears as 29 and day 7 as 35.
std::vector<std::string> Record(const MaximumWindow& w, IterationExposureTable x, const ExposureSources& s,
                                int firstDay = 29, std::array<float, 3> risk = {}, bool riskComputed = false) {
  plat::PrintWriter out;
  WriteMaxFileRecord(out, Someone(), w, firstDay, x, s, risk, riskComputed);
  EXPECT_TRUE(plat::endsWithNoCase(out.contents(), "\r\n"));
  const std::vector<std::string> lines = plat::splitLines(out.contents());
  EXPECT_EQ(lines.size(), 1u);
  return Items(lines.at(0));
}

// With nothing above zero the maximum day must still be a real day of the period, so day 1 is
// named and the record shows 29 with a total of 0.
TEST(MaximumWindows, AllZeroTotalsNameTheFirstDay) {
  const DailyExposureTables daily = Totals({0, 0, 0, 0, 0, 0, 0});
  MaximumWindow w;
  TrackMaximumWindows(w, daily, ResidentialRun(), 8, 1);
  EXPECT_EQ(w.MaxDay, 1);
  const auto items = Record(w, {}, ResidentialRun());
  ASSERT_EQ(items.size(), 25u);
  EXPECT_EQ(items[4], "0");
  EXPECT_EQ(items[5], "29");
}

// The largest total, 5, falls on days 3 and 10. Only a strictly larger total may replace the
// maximum found so far, so day 3 stays.
TEST(MaximumWindows, EqualMaximaKeepTheEarliestDay) {
  DailyExposureTables daily = Totals({1, 2, 5, 1, 1, 1, 1, 1, 1, 5, 1, 1, 1, 1});
  MaximumWindow w;
  TrackMaximumWindows(w, daily, ResidentialRun(), 8, 1);
  EXPECT_EQ(w.MaxDay, 3);
  MaximumWindow one;
  TrackMaximumWindows(one, daily, ResidentialRun(), 9, WindowLength(9, 1, daily.days()));
  EXPECT_EQ(one.MaxWindowEnd, 3);  // a 1-day window is type 8's day
  EXPECT_EQ(one.MaximumTotal(), 5.0f);
}

TEST(MaximumWindows, RunningWindowFindsTheLargestSum) {
  // The sums of the windows ending on days 3 to 7 are 7, 7, 8, 8 and 8. The window is known by its
  // last day, so its first day is 5 - 3 + 1 = 3, and the maximum is kept as a mean, 8 / 3, not as
  // a sum.
  const DailyExposureTables daily = Totals({1, 5, 1, 1, 6, 1, 1});
  MaximumWindow w;
  TrackMaximumWindows(w, daily, ResidentialRun(), 9, 3);
  EXPECT_EQ(w.MaxWindowEnd, 5);  // days 3-5 sum 8; later windows of 8 do not replace it
  EXPECT_EQ(w.FirstDay(), 3);
  EXPECT_FLOAT_EQ(w.MaximumTotal(), 8.0f / 3);
}

TEST(MaximumWindows, WindowOfThePeriodIsThePeriodMeanPerKg) {
  const DailyExposureTables daily = Totals({2, 4, 6, 8, 10, 12, 14});
  ExposureSources s = ResidentialRun();
  s.DivideByBodyWeight = false;
  MaximumWindow w;
  // A window as long as the period has one position, days 1 to 7, whose sum of 56 gives a mean of
  // 8.
  TrackMaximumWindows(w, daily, s, 9, WindowLength(9, 7, 7));
  EXPECT_EQ(w.MaxWindowEnd, 7);
  IterationExposureTable x{};
  x[0][1] = 8;  // not per kg: the run does not divide
  const auto items = Record(w, x, s, 29);
  // The total in item 4 is per kg even when the run does not divide by body weight, while the
  // route value in item 7 is written as it was passed in.
  EXPECT_EQ(items[4], ".1");  // mean 8 over 80 kg
  EXPECT_EQ(items[5], "35");  // the period's last day
  EXPECT_EQ(items[7], "8");
  // A window longer than the period covers the period.
  EXPECT_EQ(WindowLength(9, 30, 7), 7);
  EXPECT_EQ(WindowLength(8, 30, 7), 1);
}

// Diet and water enter the daily totals only through the oral flag. With it off the totals stay
// zero and day 1 is taken, although the dietary values peak on day 7; the record must still carry
// the diet and water of day 1.
TEST(MaximumWindows, DietaryOnlyWithTheOralFlagOffHasZeroTotals) {
  ExposureSources s;
  s.IncludeDietary = true;
  s.DietaryPotency = 2;
  for (int waterYears : {3, 0}) {
    s.NWaterYears = waterYears;
    DailyExposureTables daily;
    daily.resize(7);
    for (int d = 1; d <= 7; ++d) {
      daily.dietary(d) = static_cast<float>(d);  // largest on day 7
      daily.water(d) = 0.5f;
    }
    MaximumWindow w;
    TrackMaximumWindows(w, daily, s, 8, 1);
    EXPECT_EQ(w.MaxDay, 1);
    // The values carry the potency factor: on day 1 the diet is 1 * 2 = 2 and the water 0.5 * 2 =
    // 1, together 3.
    const WindowValues v = TakeWindowValues(daily, w, s);
    IterationExposureTable x{};
    x[0][4] = v.Dietary;
    // Without water years the water and combined entries stay 0, and the record is expected to
    // show the diet alone, 2, in the combined positions and 0 in item 12.
    if (s.HasWater()) {
      x[0][5] = v.Water;
      x[0][6] = v.DietaryAndWater;
    }
    const auto items = Record(w, x, s, 1);
    EXPECT_EQ(items[4], "0");
    EXPECT_EQ(items[5], "1");
    EXPECT_EQ(items[6], waterYears ? "3" : "2") << waterYears;   // item 7
    EXPECT_EQ(items[17], waterYears ? "3" : "2") << waterYears;  // item 18
    EXPECT_EQ(items[12], waterYears ? "3" : "0") << waterYears;  // item 13
  }
}

TEST(MaximumWindows, TotalsFollowTheIncludeFlagsAndTheOralFlagBringsDietAndWater) {
  DailyExposureTables daily;
  daily.resize(2);
  daily.route(0, 1, 2) = 1;
  daily.route(1, 2, 2) = 2;
  daily.route(0, 3, 2) = 4;
  daily.dietary(2) = 8;
  daily.water(2) = 16;
  ExposureSources s = ResidentialRun();
  s.IncludeDietary = true;
  s.NWaterYears = 1;
  s.DietaryPotency = 0.5f;
  s.IncludeDermal = false;
  MaximumWindow w;
  TrackMaximumWindows(w, daily, s, 8, 1);
  // Inhalation gives 1 and oral 4, diet 8 * 0.5 = 4 and water 16 * 0.5 = 8. The dermal 2 is left
  // out because its flag is off.
  EXPECT_EQ(w.DailyTotal[2], 1 + 4 + 4 + 8.0f);
  s.IncludeOral = false;
  // Tracking again into the same window object must replace the earlier totals, not add to them.
  // Turning the oral flag off removes the oral route, diet and water together, which leaves the
  // inhalation 1.
  TrackMaximumWindows(w, daily, s, 8, 1);
  EXPECT_EQ(w.DailyTotal[2], 1.0f);
}

TEST(MaximumWindows, WindowValuesAreMeansOverTheWindow) {
  DailyExposureTables daily;
  daily.resize(5);
  for (int d = 1; d <= 5; ++d) {
    daily.route(0, 2, d) = static_cast<float>(d);
    daily.route(1, 3, d) = 1;
    daily.dietary(d) = 3;
  }
  ExposureSources s = ResidentialRun();
  s.IncludeDietary = true;
  s.DietaryPotency = 2;
  MaximumWindow w;
  TrackMaximumWindows(w, daily, s, 9, 2);
  // The daily totals rise with d, so the best two-day window is days 4 and 5. The means checked
  // below depend on that, hence the fatal assertion.
  ASSERT_EQ(w.MaxWindowEnd, 5);
  const WindowValues v = TakeWindowValues(daily, w, s);
  // The mean of 4 and 5. The constant daily diet of 3 becomes 6 through the potency of 2, and with
  // no water in the run the combined value equals the diet.
  EXPECT_EQ(v.Route[0][2], 4.5f);
  EXPECT_EQ(v.Route[1][3], 1.0f);
  EXPECT_EQ(v.Dietary, 6.0f);
  EXPECT_EQ(v.DietaryAndWater, 6.0f);
}

TEST(MaxFileRecord, RiskSumsOnlyOnTheNoelBasisWhenComputed) {
  MaximumWindow w;
  TrackMaximumWindows(w, Totals({1}), ResidentialRun(), 8, 1);
  const std::array<float, 3> risk{0.25f, 0.5f, 0.75f};
  auto items = Record(w, {}, ResidentialRun(), 1, risk, true);
  // The last three items, 22 to 24, hold the risk sums. They are written only if the run is on the
  // NOEL basis and the sums were computed; otherwise they are 0, so the record keeps its 25 items.
  EXPECT_EQ(std::vector<std::string>(items.begin() + 22, items.end()), (std::vector<std::string>{".25", ".5", ".75"}));
  items = Record(w, {}, ResidentialRun(), 1, risk, false);  // one route in the total
  EXPECT_EQ(std::vector<std::string>(items.begin() + 22, items.end()), (std::vector<std::string>{"0", "0", "0"}));
  ExposureSources rfd = ResidentialRun();
  rfd.NoelBasis = false;
  items = Record(w, {}, rfd, 1, risk, true);
  EXPECT_EQ(std::vector<std::string>(items.begin() + 22, items.end()), (std::vector<std::string>{"0", "0", "0"}));
}

// A non-user's record keeps the four leading identity items and fills the other 21 with zeros, so
// an item has the same position in both kinds of record.
TEST(MaxFileRecord, NonUserRecordHasTheUserLayout) {
  plat::PrintWriter out;
  WriteMaxFileZeroRecord(out, Someone());
  const auto items = Items(plat::splitLines(out.contents()).at(0));
  ASSERT_EQ(items.size(), 25u);
  EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 4),
            (std::vector<std::string>{"812", "3", "41", "25000"}));
  for (std::size_t i = 4; i < 25; ++i) EXPECT_EQ(items[i], "0") << i;
}

TEST(MaxFileHeader, EndsWithTheRuleAndTheWindowLength) {
  const plat::FixedClock clock(testing::kReportClock);
  for (int type : {8, 9}) {
    testing::ReportPeriod p;
    p.ctx.run.AnalysisType = type;
    p.ctx.run.PeriodFirst = 5;
    p.ctx.run.PeriodLast = 7;
    p.ctx.run.CombinedWeeks = 2;
    plat::PrintWriter out;
    // A length of 7 is passed for both types, yet the header for type 8 must end with 1, because
    // that analysis looks at single days.
    WriteMaxFileHeader(out, p.ctx, p.population, type, 7);
    const auto lines = plat::splitLines(out.contents());
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 2], std::string(79, '_'));
    EXPECT_EQ(lines.back(), type == 8 ? " 1 " : " 7 ");
    EXPECT_NE(out.contents().find("Population parameters: "), std::string::npos);
    EXPECT_NE(out.contents().find(type == 8 ? "1-Day Report File for " : "Day Report File for "), std::string::npos);
  }
}

// Quarterly tracking over a year of daily tables.
struct Year {
  DailyExposureTables daily;
  QuarterCalendar calendar = MakeQuarterCalendar();
  // Entries 1 to 4 stand for the quarters and entry 0 is not a quarter. The four diet flags are
  // set by default, because a normal pass with no flagged quarter fails.
  std::array<int, 5> dietFlag{0, 1, 1, 1, 1}, residentialFlag{};
  // Kept outside the quarter results so that a test can read the maxima after a calibration pass.
  QuarterCalibrationMaxima calibration;
  Year() { daily.resize(365); }

  // Runs one pass over the year with a fresh message recorder, so the messages counted belong to
  // this call alone. A failing status must come with exactly one message; the caller checks the
  // status itself.
  int track(QuarterResults& q, const ExposureSources& s, plat::PrintWriter& out, bool calibrationPass = false) {
    plat::ScriptedUi ui;
    const int status =
        TrackQuarterlyExposure(q, daily, calendar, s, dietFlag, residentialFlag, calibrationPass, calibration, Someone(),
                               out, ui);
    if (status != 0) {
      EXPECT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.messages().front().text, "Error @ 27");
    }
    return status;
  }
};

TEST(QuarterlyTracking, QuarterBoundsAndMeans) {
  Year y;
  EXPECT_EQ(y.calendar.QuarterOfDay[91], 1);
  EXPECT_EQ(y.calendar.QuarterOfDay[92], 2);
  EXPECT_EQ(y.calendar.QuarterOfDay[273], 3);
  EXPECT_EQ(y.calendar.QuarterOfDay[274], 4);
  for (int d = 92; d <= 365; ++d) y.daily.route(0, 1, d) = 1;
  QuarterResults q;
  plat::PrintWriter out;
  ASSERT_EQ(y.track(q, ResidentialRun(), out), 0);
  // Unlike the maximum-day tracking, which falls back to day 1, a quarter without exposure has 0
  // as its maximum day.
  EXPECT_EQ(q.MaxDay[1], 0);  // a quarter of zero totals
  EXPECT_EQ(q.MaxTotal[1], 0.0f);
  EXPECT_EQ(q.MaxDay[2], 92);
  EXPECT_EQ(q.MaxDay[4], 274);
  const auto lines = plat::splitLines(out.contents());
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[1], "0,0,0,0,0,0,0");
  EXPECT_EQ(Items(lines[3])[0], "92");
  EXPECT_EQ(Items(lines[4])[0], "1");                     // 91 days of 1 over 91
  EXPECT_EQ(Items(lines[8])[0], plat::bareForm(92.0f / 92));
  y.daily.route(0, 1, 300) = 0;                            // one day less in the fourth quarter
  plat::PrintWriter again;
  ASSERT_EQ(y.track(q, ResidentialRun(), again), 0);
  // The divisor is the number of calendar days in the quarter, 92 for days 274 to 365, not the
  // number of days with exposure, so one zero day lowers the mean to 91 / 92.
  EXPECT_EQ(Items(plat::splitLines(again.contents())[8])[0], plat::bareForm(91.0f / 92));
}

TEST(QuarterlyTracking, MaximumLineCarriesTheMaximumDaysValues) {
  Year y;
  y.daily.route(0, 1, 10) = 5;   // largest inhalation, smaller total
  y.daily.route(0, 1, 20) = 1;
  y.daily.route(1, 2, 20) = 10;  // largest total
  ExposureSources s = ResidentialRun();
  QuarterResults q;
  plat::PrintWriter out;
  ASSERT_EQ(y.track(q, s, out), 0);
  // Day 20 totals 1 + 10 = 11 against 5 on day 10. The line shows that day's own inhalation of 1,
  // not the quarter's largest inhalation of 5.
  EXPECT_EQ(q.MaxDay[1], 20);
  EXPECT_EQ(plat::splitLines(out.contents())[1], "20,11,1,10,0,0,0");
  // Without the dermal flag: dermal leaves the totals and sums but stays on the maximum line.
  s.IncludeDermal = false;
  plat::PrintWriter noDermal;
  ASSERT_EQ(y.track(q, s, noDermal), 0);
  // Without dermal, day 20 falls to 1 and day 10 wins with 5. The same results object is used
  // again, so the pass must also clear the earlier dermal sum.
  EXPECT_EQ(q.MaxDay[1], 10);
  EXPECT_EQ(q.DermalSum[1], 0.0f);
  y.daily.route(0, 2, 10) = 3;
  ASSERT_EQ(y.track(q, s, noDermal), 0);
  EXPECT_EQ(q.MaxDayDermal[1], 3.0f);
  EXPECT_EQ(q.DermalSum[1], 0.0f);
}

TEST(QuarterlyTracking, NonUserRecordMatchesTheUserLineLengths) {
  Year y;
  y.daily.dietary(5) = 1;
  ExposureSources s;
  s.IncludeDietary = s.IncludeOral = true;
  QuarterResults q;
  plat::PrintWriter user, nonUser;
  ASSERT_EQ(y.track(q, s, user), 0);
  WriteQuarterlyZeroRecord(nonUser, Someone());
  const auto a = plat::splitLines(user.contents()), b = plat::splitLines(nonUser.contents());
  ASSERT_EQ(a.size(), 9u);
  ASSERT_EQ(b.size(), 9u);
  // Zero records must match user records line by line in item count, so that both can be read by
  // position.
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(Items(a[i]).size(), Items(b[i]).size()) << i;
  EXPECT_EQ(b[0], "812,3,41,80,25000,0,0,0,0");
  EXPECT_EQ(a[0], "812,3,41,80,25000,1,1,1,1");
}

TEST(QuarterlyTracking, CalibrationPassWritesNothingAndKeepsTheMaxima) {
  Year y;
  ExposureSources s = ResidentialRun();
  s.IncludeDietary = true;
  s.NWaterYears = 1;
  s.DietaryPotency = 2;
  y.daily.route(0, 1, 3) = 1;
  y.daily.route(1, 1, 3) = 1;
  y.daily.route(0, 2, 100) = 4;
  y.daily.route(0, 3, 200) = 5;
  y.daily.dietary(300) = 3;
  y.daily.water(301) = 0.25f;
  y.dietFlag = {};
  QuarterResults q;
  plat::PrintWriter out;
  ASSERT_EQ(y.track(q, s, out, true), 0);  // no flagged quarter is no fault in this pass
  EXPECT_TRUE(out.contents().empty());
  // Each maximum is the largest daily value of its own source over the year, and here each falls
  // on a different day. Inhalation adds both persons on day 3, 1 + 1 = 2; diet and water carry the
  // potency, 3 * 2 = 6 and 0.25 * 2 = 0.5.
  EXPECT_EQ(y.calibration.Inhal, 2.0f);
  EXPECT_EQ(y.calibration.Dermal, 4.0f);
  EXPECT_EQ(y.calibration.Oral, 5.0f);
  EXPECT_EQ(y.calibration.Diet, 6.0f);
  EXPECT_EQ(y.calibration.Water, 0.5f);
}

// The residential flags are zero by default, so clearing the diet flags leaves no quarter to
// report. The normal pass must then return 1 before it writes even the identity line.
TEST(QuarterlyTracking, NoFlaggedQuarterEndsTheRun) {
  Year y;
  y.dietFlag = {};
  QuarterResults q;
  plat::PrintWriter out;
  EXPECT_EQ(y.track(q, ResidentialRun(), out), 1);
  EXPECT_TRUE(out.contents().empty());
}

}  // namespace
}  // namespace tolv10
