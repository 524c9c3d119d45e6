/*
 * Prints the food and drinking-water part of the report. dietaryAndWater() goes through the day
 * records of the trace once, printing foods as they come and setting water records aside, because
 * the water section follows after the last food day. That second section works from the stored
 * records and reads nothing more from the trace. Both sections share dayTotals() and
 * periodTotals() for their sums, and foodCode() and foodForm() for looking up the run's food
 * lists.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "common/core/picture.h"
#include "platform/core/numforms.h"
#include "tolv10/core/reports/individual_report_replay.h"

namespace tolv10::individual_report {

// An index outside the list gives an empty code rather than an error. A code of seven characters
// gets a leading zero, so 1234567 prints as 01234567.
std::string Replay::foodCode(int food) const {
  std::string code;
  if (food >= 0 && static_cast<std::size_t>(food) < in_.FoodCodeList.size())
    code = in_.FoodCodeList[static_cast<std::size_t>(food)];
  if (code.size() == 7) code = "0" + code;
  return code;
}
// Tests the index against its own list, so it does not depend on both lists having the same
// length; outside it the form is 0.
int Replay::foodForm(int food) const {
  if (food >= 0 && static_cast<std::size_t>(food) < in_.FoodFormList.size())
    return in_.FoodFormList[static_cast<std::size_t>(food)];
  return 0;
}

// The day total lines of the dietary (or water) section.  The dietary section's
// unadjusted lines keep their per-kg column (blanks up to it) also without per-kg figures;
// the water section's have it only with them.
void Replay::dayTotals(const char* unadjusted, const char* adjusted, const char* plain, int d, int D, float sum,
                       bool water) {
  const float P = in_.DietaryPotency;
  const bool perKg = in_.AdjustForBodyWeight != 0;
  // The pair of unadjusted and adjusted lines appears only for a one-day analysis with a potency
  // other than 1. In longer periods the day line stays unadjusted and periodTotals() applies the
  // factor to the average. With potency 2 and a sum of 0.5, a one-day report shows 0.5 and then 1.
  if (P != 1.0f && D == 1) {
    w_.text(unadjusted).num(d).text("=").tab(50).text(mgText(sum));
    if (perKg || !water) w_.tab(70);
    if (perKg) w_.text(kgText(sum));
    w_.endl();
    w_.text(adjusted).num(d).text("  =").tab(50).text(mgText(sum * P));
    if (perKg) w_.tab(70).text(kgText(sum * P));
    w_.endl();
  } else {
    w_.text(plain).num(d).text("=").tab(50).text(mgText(sum));
    if (perKg) w_.tab(70).text(kgText(sum));
    w_.endl();
  }
  w_.endl();
}

// The total line is never adjusted; the potency enters only the second average. A total of 6 over
// 3 days with potency 2 prints 6, then the averages 2 and 4. D is the divisor, and both callers
// come here only when it is above 1.
void Replay::periodTotals(const char* totalFor, const char* avgPlain, const char* avgUnadjusted,
                          const char* avgAdjusted, int D, float total, bool water) {
  const float P = in_.DietaryPotency;
  const bool perKg = in_.AdjustForBodyWeight != 0;
  const float avg = total / static_cast<float>(D);
  w_.text(totalFor).num(D).text(" days =").tab(50).text(mgText(total));
  if (perKg) w_.tab(70).text(kgText(total));
  w_.endl();
  if (P == 1.0f) {
    w_.text(avgPlain).num(D).text("days =").tab(50).text(mgText(avg));
    if (perKg) w_.tab(70).text(kgText(avg));
    w_.endl();
  } else {
    w_.text(avgUnadjusted).num(D).text("days =").tab(50).text(mgText(avg));
    if (perKg || !water) w_.tab(70);
    if (perKg) w_.text(kgText(avg));
    w_.endl();
    const float adj = total * P / static_cast<float>(D);
    w_.text(avgAdjusted).num(D).text("days   =").tab(50).text(mgText(adj));
    if (perKg) w_.tab(70).text(kgText(adj));
    w_.endl();
  }
}

void Replay::dietaryAndWater() {
  // Read before the switches are tested, because the record is in the trace whatever the run
  // included; the count is also kept in days_.
  const int D = t_.read<trace::PeriodDays>().Days;
  days_ = D;
  // Returns ahead of the Foods keyword, so a run with neither section is taken to have no food
  // block in its trace.
  if (f().IncludeDietary != "Y" && f().IncludePrzmExams <= 0) return;
  t_.keyword(trace::Keyword::Foods);
  const bool dietary = f().IncludeDietary == "Y";
  w_.text("Dietary Potency Factor = ");
  // A factor of 0 leaves the value blank.
  if (in_.DietaryPotency != 0.0f) w_.num(in_.DietaryPotency);
  w_.endl();
  float total = 0;
  // Days count from 1, so slot 0 stays unused. The max keeps a negative day count from turning
  // into a huge vector size.
  std::vector<int> surveyDay(static_cast<std::size_t>(std::max(D, 0)) + 1, 0);
  std::vector<std::vector<trace::WaterFood>> water(surveyDay.size());
  for (int d = 1; d <= D; ++d) {
    const auto day = t_.read<trace::DietDay>();
    // The day records must be numbered 1 to D without a gap; anything else means that the reading
    // has lost its place.
    if (day.Day != d) throw trace::Mismatch{};
    const int sd = day.SurveyDay;
    surveyDay[static_cast<std::size_t>(d)] = sd;
    // Replaces the value from identity(). The water section runs after this loop and so numbers
    // its days from the value in the last day record. With a first day of 100, day 3 prints as day
    // 102 of the year.
    periodFirstDay_ = day.PeriodFirstDay;
    const int R = day.Foods;
    const int W = day.Waters;
    if (dietary) {
      w_.endl();
      w_.text("Day of analysis:").num(d).text("of").num(D).text("(Day of year:").num(periodFirstDay_ + d - 1);
      w_.text("of 365)  ").endl();
      w_.text("Food Consumption from Survey day").num(sd).text(" of 2").endl();
      // The record count R includes the water records, so 12 records with 2 waters show 10 foods.
      // The loop below still has to run over all R of them to stay in step with the trace.
      w_.text("Number of target foods consumed on this day = ").num(R - W).endl();
      if (R != W) {
        w_.line("        Food   FF   Amount(g)  RD      Residue    Adj     Exposure ");
        w_.line("        Code  Code  Consumed  Index     (ppm)    Factor  (mg / Day)");
      }
    }
    float daySum = 0;
    for (int k = 1; k <= R; ++k) {
      // The kind decides which record layout follows, so it is read by itself and then passed to
      // readAfter(), which continues behind it.
      const int kind = t_.integer();
      if (kind == 1) {
        // Kept in trace order for the water section. The continue also keeps water out of the
        // dietary sums.
        water[static_cast<std::size_t>(d)].push_back(t_.readAfter<trace::WaterFood>(kind));
        continue;
      }
      if (kind != 2 && kind != 3) throw trace::Mismatch{};
      const auto entry = t_.readAfter<trace::Food>(kind);
      const int food = entry.FoodForm;
      const float amount = entry.Grams;
      float factor = entry.Factor;
      const float residue = entry.Residue;
      const int rd = entry.ListIndex;
      const float exposure = entry.Exposure;
      // Kind 3 carries the product of residue and factor; a residue of 0 shows factor 0.
      if (kind == 3) factor = residue != 0.0f ? factor / residue : 0.0f;
      if (dietary) {
        w_.tab(6).text(foodCode(food)).tab(18).text(common::FormatAligned(foodForm(food), "###"));
        w_.tab(22).text(common::FormatAligned(amount, "####.#####")).tab(34);
        // A list index of 0 leaves the RD cell blank.
        if (rd != 0) w_.text(common::FormatAligned(rd, "###"));
        w_.tab(39).text(common::FormatAligned(residue, kF7)).tab(52).text(common::FormatAligned(factor, "##.###"));
        w_.tab(59).text(common::FormatAligned(exposure, kF7)).endl();
      }
      // Added up outside the printing branch, so the sums do not depend on whether the food lines
      // are shown.
      daySum += exposure;
      total += exposure;
    }
    if (dietary)
      dayTotals("Total Dietary Exposure (unadjusted for dietary potency) on day",
                "Total Dietary Exposure (adjusted for dietary potency) on day", "Total Dietary Exposure on day", d, D,
                daySum, false);
  }
  // For a single day the day total lines already give the whole result, adjusted line included.
  if (D > 1)
    periodTotals("Total Dietary Exposure for", "Average Daily Dietary Exposure over",
                 "Average Daily Dietary Exposure (unadjusted for Dietary Potency) over",
                 "Average Daily Dietary Exposure (adjusted for Dietary Potency) over", D, total, false);
  if (f().IncludePrzmExams == 0) return;

  w_.endl();
  w_.endl();
  w_.line("Contributions to PRZM-EXAMS Water Exposure");
  w_.text("Dietary Potency Factor (used for water) = ");
  if (in_.DietaryPotency != 0.0f) w_.num(in_.DietaryPotency);
  w_.endl();
  float waterTotal = 0;
  for (int d = 1; d <= D; ++d) {
    const auto& day = water[static_cast<std::size_t>(d)];
    w_.text("Day of analysis:" + plat::strForm(d) + " of" + plat::strForm(D) + " (Day of year:" +
            plat::strForm(periodFirstDay_ + d - 1) + " of 365)   ")
        .endl();
    w_.text("Water Consumption from Survey day").num(surveyDay[static_cast<std::size_t>(d)]).text(" of 2").endl();
    w_.text("Number of target water types consumed on this day =").num(static_cast<int>(day.size())).endl();
    if (!day.empty()) {
      w_.line("        Food     FF   Amount(g)  PE      Residue    Exposure ");
      w_.line("        Code    Code  Consumed  YEAR      (ppm)    (mg / Day)");
    }
    float daySum = 0;
    for (const trace::WaterFood& rec : day) {
      // The default code is written into the list itself, through the reference, before foodCode()
      // looks it up. Later records of the same food then find it there.
      if (rec.FoodForm >= 0 && static_cast<std::size_t>(rec.FoodForm) < in_.FoodCodeList.size()) {
        std::string& code = in_.FoodCodeList[static_cast<std::size_t>(rec.FoodForm)];
        if (plat::val(code) == 0.0) code = in_.DefaultWaterFoodCode;
      }
      w_.tab(6).text(foodCode(rec.FoodForm)).tab(18).text(common::FormatAligned(foodForm(rec.FoodForm), "###"));
      w_.tab(22).text(common::FormatAligned(rec.Grams, "####.#####"));
      w_.tab(33).text(common::FormatAligned(rec.Year, "####"));
      w_.tab(39).text(common::FormatAligned(rec.Residue, kF7)).tab(52).text(common::FormatAligned(rec.Exposure, kF7));
      w_.endl();
      daySum += rec.Exposure;
      waterTotal += rec.Exposure;
    }
    dayTotals("Total Water Exposure (unadjusted for Dietary Potency) on day",
              "Total Water Exposure (adjusted for Dietary Potency) on day", "Total Water Exposure on day", d, D,
              daySum, true);
  }
  if (D > 1)
    periodTotals("Total Water Exposure for", "Average Daily Water Exposure over",
                 "Average Daily Water Exposure (unadjusted for dietary potency) over",
                 "Average Daily Water Exposure (adjusted for dietary potency) over", D, waterTotal, true);
}

}  // namespace tolv10::individual_report
