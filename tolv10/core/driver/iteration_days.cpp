/*
 * Turns a participant's intake entries into per-day tables of food forms and grams, and prepares
 * each day's residue draws. The form tables are sized and filled first, since reading checks and
 * filters entries against them. A day is then emptied, read entry by entry and, if it has no bad
 * form index, planned: its draws are grouped by type through a counting sort. Days that cannot be
 * planned keep their entries with DayPlanned false.
 */
#include "tolv10/core/driver/iteration_days.h"

#include <algorithm>

#include "platform/core/numforms.h"

namespace tolv10 {

// Rows run from 0 to nracff, so a negative nracff gives empty tables. The pointer tables are flat,
// with columns 0 to PointerColumns per form: nracff 3 and pointerColumns 7 (clamped to 5) give 4 *
// 6 = 24 elements. Earlier contents are lost. Plans is not resized here, and its size must match
// before days can be planned.
void DietaryFormTables::resize(int nracff, int pointerColumns, int waterGroupSlots) {
  g_NRACFF = nracff;
  PointerColumns = std::clamp(pointerColumns, 0, 5);
  WaterGroupSlots = std::max(waterGroupSlots, 0);
  const std::size_t n = static_cast<std::size_t>(std::max(nracff, -1) + 1);
  FormMultiplier.assign(n, 0.0f);
  FormResidue.assign(n, 0.0f);
  PeWaterForm.assign(n, 0);
  WaterForm.assign(n, 0);
  WaterGroup.assign(n, 0);
  FormPointer.assign(n * static_cast<std::size_t>(PointerColumns + 1), 0);
  CumulativeRatio.assign(n * static_cast<std::size_t>(PointerColumns + 1), 0.0f);
}

// Must run before ReadSurveyDay, which adds to DayGramsTotal and writes by index without growing
// the tables. Kept entries count from 1, so slot 0 stays unused.
void SurveyDayTables::prepareDay(int day, std::size_t entries) {
  const auto d = static_cast<std::size_t>(day);
  DayFoodCount[d] = 0;
  DayPeWaterCount[d] = 0;
  DayGramsTotal[d] = 0.0f;
  DayFoodForm[d].assign(entries + 2, 0);
  DayGrams[d].assign(entries + 2, 0.0f);
  DayPlanned[d] = false;
  DayEntries[d].assign(entries + 2, DayEntry{});
  DayProducts[d].assign(entries + 2, 0.0f);
  DayDraws[d].clear();
  DayTypeEnd[d].fill(0);
}

namespace {

// The kinds and draws of survey day d's kept entries, when the forms' plans cover them all.
void PlanSurveyDay(SurveyDayTables& t, std::size_t d, const DietaryFormTables& forms) {
  const std::size_t kept = static_cast<std::size_t>(t.DayFoodCount[d]);
  // A day's draws are numbered in 16 bits: a longer day is taken entry by entry.
  if (forms.Plans.size() != forms.FormMultiplier.size() || kept > 32767) return;
  std::array<int, 6>& end = t.DayTypeEnd[d];
  end.fill(0);
  for (std::size_t k = 1; k <= kept; ++k) {
    const auto f = static_cast<std::size_t>(t.DayFoodForm[d][k]);
    const DietaryFormPlan& plan = forms.Plans[f];
    t.DayProducts[d][k] = forms.FormMultiplier[f] * t.DayGrams[d][k];
    if (plan.kind == DietaryFormPlan::kDrawnRow) {
      t.DayEntries[d][k] = {plan.row, kSampled};
      ++end[static_cast<std::size_t>(plan.type)];
    } else if (plan.kind == DietaryFormPlan::kPointResidue) {
      t.DayEntries[d][k] = {0, kPointResidue};
    } else {
      // One form of another kind leaves the whole day unplanned; entries already filled in above
      // stay behind, so DayPlanned must be checked first.
      end.fill(0);
      return;
    }
  }
  // Counts become end positions: drawn types 2, 1, 2 give ends 0, 1, 3, 3, 3, 3, so type 1 starts
  // at slot 0 and type 2 at slot 1.
  for (std::size_t type = 1; type < end.size(); ++type) end[type] += end[type - 1];
  std::array<int, 6> next{};
  for (std::size_t type = 1; type < end.size(); ++type) next[type] = end[type - 1];
  t.DayDraws[d].resize(static_cast<std::size_t>(end[5]));
  int16_t k = 0;
  for (std::size_t e = 1; e <= kept; ++e) {
    const DietaryFormPlan& plan = forms.Plans[static_cast<std::size_t>(t.DayFoodForm[d][e])];
    if (plan.kind != DietaryFormPlan::kDrawnRow) continue;
    // The slot follows the type, while k keeps the entry order: for types 2, 1, 2 the slots 0, 1,
    // 2 hold k = 1, 0, 2.
    t.DayDraws[d][static_cast<std::size_t>(next[static_cast<std::size_t>(plan.type)]++)] = {plan.row, k++};
  }
  t.DayPlanned[d] = true;
}

}  // namespace

SurveyDayFault ReadSurveyDay(SurveyDayTables& t, int day, std::span<const IntakeEntry> entries,
                             const DietaryFormTables& forms, int nWaterYears, GramScale scale) {
  const auto d = static_cast<std::size_t>(day);
  int kept = 0, water = 0;
  for (const IntakeEntry& e : entries) {
    const int ff = e.FoodForm;
    if (!forms.holds(ff)) {
      t.DayFoodCount[d] = kept;
      t.DayPeWaterCount[d] = water;
      return {ff, true};
    }
    const auto f = static_cast<std::size_t>(ff);
    // Skipped entries take no number: multipliers 1, 0, 2 make the third entry kept entry 2.
    if (forms.FormMultiplier[f] == 0.0f) continue;
    float grams = e.Grams;
    if (scale.apply) {
      // For example, 100 grams with own weight 60 and matched weight 80 become 75.
      grams = grams * scale.ownBodyWeight;
      grams = grams / scale.matchedBodyWeight;
    }
    ++kept;
    t.DayFoodForm[d][static_cast<std::size_t>(kept)] = e.FoodForm;
    t.DayGrams[d][static_cast<std::size_t>(kept)] = grams;
    t.DayGramsTotal[d] = t.DayGramsTotal[d] + grams;
    if (nWaterYears != 0 && forms.FormResidue[f] != 0.0f && forms.PeWaterForm[f] == 1) ++water;
  }
  t.DayFoodCount[d] = kept;
  t.DayPeWaterCount[d] = water;
  PlanSurveyDay(t, d, forms);
  return {};
}

SurveyDayFault LoadParticipantDays(SurveyDayTables& t, const ParticipantIntake& who, const DietaryFormTables& forms,
                                   int nWaterYears) {
  const std::size_t m = std::max(who.Day[1].size(), who.Day[2].size());
  t.DayGramsTotal.fill(0.0f);
  // Both days are emptied before either is read, so a fault on day 1 leaves no earlier
  // participant's entries in day 2.
  for (int day = 1; day <= 2; ++day) t.prepareDay(day, m);
  for (int day = 1; day <= 2; ++day) {
    const SurveyDayFault f = ReadSurveyDay(t, day, who.Day[static_cast<std::size_t>(day)], forms, nWaterYears, {});
    if (f.bad) return f;
  }
  return {};
}

std::string FoodFormFaultText(long long pid, int foodForm, int nracff) {
  return "Participant" + plat::strForm(pid) + ": food form index" + plat::strForm(foodForm) + " lies outside 0 to" +
         plat::strForm(nracff) + ".";
}

}  // namespace tolv10
