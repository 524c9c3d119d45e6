#pragma once
// The survey days of a participant as the dietary step reads them: per survey day the
// food entries that can carry exposure (food form and grams), the day's total grams and
// the number of entries whose residue the PRZM-EXAMS water series replaces.
//
// The intake data are parsed once per run (every participant, also those the population
// test passes over, since a dietary matching file reads other participants' days); these
// tables are filled from that parsed data for the participant being simulated, and, in a
// run with a dietary matching file, for one survey day of the matched person of each
// analysis day.  The tables keep their capacity between participants, so nothing is
// allocated once they have grown to the survey's longest day.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tolv10 {

// One food entry of a survey day (an IntakeFoodEntry of the intake data).
struct IntakeEntry {
  int16_t FoodForm = 0;   // food-form combination index
  float Grams = 0;
};

// One survey participant of the parsed intake data.
struct ParticipantIntake {
  bool Found = false;                     // false: not in the look-up file (or in set 0)
  float BodyWeight = 0;                   // kg
  std::array<std::span<const IntakeEntry>, 3> Day;   // survey days 1 and 2 ([0] not used)
};

// What an entry of a food form does, worked out once per run (FormPlansOf): a point
// residue, or one draw of a list row of types 1 to 5 (a single pointer column, no water
// group).  Every other form (water, several pointer columns, file and constant rows, a
// row the dietary step cannot sample) is taken entry by entry.
struct DietaryFormPlan {
  enum Kind : int8_t { kEntryByEntry, kPointResidue, kDrawnRow };
  int16_t row = 0;   // kDrawnRow: the list row
  int8_t type = 0;   // kDrawnRow: its distribution type
  Kind kind = kEntryByEntry;
};

// An entry of a survey day as the dietary step adds it up.
enum DayEntryKind : int8_t { kPointResidue, kSampled, kSeriesWater, kNothing };
struct DayEntry {
  int16_t ii = 0;  // kSampled: the list index
  DayEntryKind kind = kNothing;
};
// A residue draw of a survey day whose forms are all planned: its list row and its place
// among the day's draws.
struct DayDraw {
  int16_t row;
  int16_t k;
};

// The food-form tables of the run set-up (FillDietaryFormTables fills them from the
// residue tables), indexed by food-form combination 0 to g_NRACFF.
// Pointer and ratio columns run 1 to PointerColumns (column 0 of the ratios is 0).
struct DietaryFormTables {
  int g_NRACFF = -1;
  int PointerColumns = 0;                 // P, the residue file's pointer columns (0 to 5)
  std::vector<float> FormMultiplier;      // the factor product (0: the form carries nothing)
  std::vector<float> FormResidue;         // point residue, ppm
  std::vector<int16_t> PeWaterForm;       // 1: PRZM-EXAMS water replaces the residue
  std::vector<int16_t> WaterForm;         // 1: any water form
  std::vector<int16_t> WaterGroup;        // slot of the water residue memo (0: none)
  int WaterGroupSlots = 0;                // highest slot of the memo (g_NFFWaterIndirect + 1)
  std::vector<int16_t> FormPointer;       // (form, column 0..P)
  std::vector<float> CumulativeRatio;     // (form, column 0..P)
  std::vector<DietaryFormPlan> Plans;     // by form, once worked out for the run (else empty)

  // Every table for combinations 0 to nracff and P columns, all 0.
  void resize(int nracff, int pointerColumns, int waterGroupSlots);
  bool holds(int ff) const { return ff >= 0 && ff <= g_NRACFF; }
  int16_t& pointer(int ff, int column) { return FormPointer[cell(ff, column)]; }
  int16_t pointer(int ff, int column) const { return FormPointer[cell(ff, column)]; }
  float& ratio(int ff, int column) { return CumulativeRatio[cell(ff, column)]; }
  float ratio(int ff, int column) const { return CumulativeRatio[cell(ff, column)]; }

 private:
  std::size_t cell(int ff, int column) const {
    return static_cast<std::size_t>(ff) * static_cast<std::size_t>(PointerColumns + 1) + static_cast<std::size_t>(column);
  }
};

// The kept entries of survey days 1 and 2.
struct SurveyDayTables {
  std::array<int, 3> DayFoodCount{};
  std::array<int, 3> DayPeWaterCount{};
  std::array<float, 4> DayGramsTotal{};
  std::array<std::vector<int16_t>, 3> DayFoodForm;   // kept entry k at [k], k = 1..count
  std::array<std::vector<float>, 3> DayGrams;
  // With the forms' plans: whether every kept entry of the day is planned, each entry's
  // kind and factor product x grams (at [k]) and the day's residue draws by distribution
  // type: those of type t at DayTypeEnd[t - 1] to DayTypeEnd[t] - 1, in entry order
  // (DayTypeEnd[5]: the day's draws).
  std::array<bool, 3> DayPlanned{};
  std::array<std::vector<DayEntry>, 3> DayEntries;
  std::array<std::vector<DayDraw>, 3> DayDraws;
  std::array<std::array<int, 6>, 3> DayTypeEnd{};
  std::array<std::vector<float>, 3> DayProducts;

  // Day d emptied for up to entries entries (slots 0 to entries + 1).
  void prepareDay(int day, std::size_t entries);
};

// What stops the run while a survey day is read: a food-form index outside the tables.
struct SurveyDayFault {
  int FoodForm = 0;       // the index found
  bool bad = false;
};

// Reads survey day `day` from entries into t: entries whose factor product is 0 are
// dropped; grams are scaled by scale (the participant's body weight / the matched
// person's, in a matched run; scale.apply false keeps them as they stand); PRZM-EXAMS
// water entries are counted when the run has water years and the form has a residue.
struct GramScale {
  bool apply = false;
  float ownBodyWeight = 0, matchedBodyWeight = 0;
};
SurveyDayFault ReadSurveyDay(SurveyDayTables& t, int day, std::span<const IntakeEntry> entries,
                             const DietaryFormTables& forms, int nWaterYears, GramScale scale);

// Both survey days of a participant, before the participant's iterations.
SurveyDayFault LoadParticipantDays(SurveyDayTables& t, const ParticipantIntake& who, const DietaryFormTables& forms,
                                   int nWaterYears);

// The message that ends the run on a food-form index outside the tables.
std::string FoodFormFaultText(long long pid, int foodForm, int nracff);

}  // namespace tolv10
