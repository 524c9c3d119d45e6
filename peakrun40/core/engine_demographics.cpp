// Demographic codes of a person and the population membership tests.
#include <cmath>

#include "peakrun40/core/engine_steps.h"
#include "platform/core/numforms.h"

namespace peakrun40 {
namespace {

// Turns a person's raw survey fields into fifteen small codes and tests those codes against the
// populations of a run. SetUpPopulationCodes first gives each selected population a slot, the
// standard ones before the custom ones. TestPopulationMembership then compares a person's codes
// with each slot, by one attribute and value for a standard population and by several groups of
// flags for a custom one. It marks the slots that match and adds the person's weight to their
// totals.
int digitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// Attribute and value of each standard population number (index 1..), per survey.
struct PopCode {
  // attribute is an index into a person's Codes and value the code required there: {8, 2} takes
  // those with Codes[8] equal to 2.
  int16_t attribute, value;
};
// Entry 0 only pads the table. Population 1 also has no pair: it takes everyone, without a
// comparison.
constexpr PopCode kCsfiiCodes[34] = {
    {0, 0},  {0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2},  {2, 3}, {2, 4},  {7, 1},  {7, 2},
    {7, 3},  {7, 4}, {12, 2}, {8, 1}, {8, 2}, {8, 5}, {8, 6}, {8, 3},  {8, 4}, {8, 8},  {8, 10}, {12, 3},
    {8, 7},  {8, 9}, {12, 1}, {13, 1}, {13, 2}, {13, 3}, {13, 4}, {13, 5}, {13, 6}, {14, 1}};
constexpr PopCode kNhanesCodes[25] = {
    {0, 0},  {0, 0},  {7, 1},  {7, 2},  {7, 3},  {7, 4},  {8, 1},  {8, 2},  {8, 3},
    {8, 5},  {8, 6},  {8, 7},  {8, 8},  {8, 9},  {8, 10}, {12, 1}, {12, 2}, {12, 3},
    {13, 1}, {13, 2}, {13, 3}, {13, 4}, {13, 5}, {13, 6}, {14, 1}};

bool flag(int16_t v) { return v == 1; }

// Sex, nursing status and age must pass in turn; the first that fails decides.
bool testCustomPopulation(const AcuteRunSettings& s, int c, const IntakePerson& person) {
  const auto& d = s.CustomDemographics[c];
  const auto& code = person.Codes;
  // Sex, with pregnancy and lactation.
  bool sexOk = false;
  if (flag(d[4][0]) && person.SexCode == 1) {
    sexOk = true;
  } else if (person.SexCode == 2 && (flag(d[4][1]) || flag(d[4][2]) || flag(d[4][3]) || flag(d[4][4]))) {
    // Codes 5 and 6 replace the pregnancy code up to age 3, so a girl that young passes only
    // through d[4][1].
    sexOk = flag(d[4][1]) || (flag(d[4][2]) && (code[6] == 0 || code[6] == 4)) ||
            (flag(d[4][3]) && code[6] == 1) || (flag(d[4][4]) && (code[6] == 2 || code[6] == 3));
  }
  if (!sexOk) return false;
  // Nursing status of children up to 3 years.
  if (code[4] <= 3) {
    const bool ok = d[5][0] != 0 || (d[5][1] != 0 && code[6] == 6) || (d[5][2] != 0 && code[6] == 5);
    if (!ok) return false;
  }
  // Age.
  if (d[6][0] != 0) return true;
  const int low = s.CustomAgeUnits[c][0], high = s.CustomAgeUnits[c][1];
  // Both bounds in months. The RawAge test is needed because code[3] is 0 for everyone aged a year
  // or more.
  if (low == 1 && high == 1) return code[3] >= d[6][1] && person.RawAge <= 0 && code[3] <= d[6][3];
  if (low == 1 && high == 2) {
    // From month d[6][1] to year d[6][4]: everyone of a year or more counts as 12 months. With
    // bounds 6 and 2, an infant of 8 months and a child of 2 years pass, an infant of 4 months
    // does not.
    const int months = person.RawAge > 0 ? 12 : code[3];
    return months >= d[6][1] && code[4] <= d[6][4];
  }
  if (low == 2 && high == 2) return code[4] >= d[6][2] && code[4] <= d[6][4];
  return false;
}

}  // namespace

// The seasons change on the 21st: 20 June gives 1, 21 June gives 2. Whatever the three tests leave
// gives 4.
int16_t SurveySeason(int m, int d) {
  if ((m == 3 && d >= 21) || m == 4 || m == 5 || (m == 6 && d <= 20)) return 1;
  if ((m == 6 && d >= 21) || m == 7 || m == 8 || (m == 9 && d <= 20)) return 2;
  if ((m == 9 && d >= 21) || m == 10 || m == 11 || (m == 12 && d <= 20)) return 3;
  return 4;
}

// The order matters: females over 12 are sorted by field10 before the age groups, so a pregnancy
// or lactation code outranks age.
int16_t PopulationCategory(int a, char s, char field10, char field11) {
  if (a <= 0) return field11 == '1' ? 1 : 2;
  if (s == '2' && a > 12) {
    if (field10 == '1') return 3;
    if (field10 == '2' || field10 == '3') return 4;
    return a < 20 ? 8 : 10;
  }
  if (a < 7) return 5;
  if (a < 13) return 6;
  if (s == '1') return a < 20 ? 7 : 9;
  return 0;  // a person-level code: not carried over from the previous person
}

std::array<int16_t, 15> ComputeDemographicCodes(int databaseType, char regionDigit, const RawPersonFields& f) {
  std::array<int16_t, 15> c{};
  const int a = f.RawAge;
  const int sex = digitValue(f.Sex);
  c[5] = static_cast<int16_t>(sex);
  if (databaseType == 0) {
    c[1] = SurveySeason(f.Month, f.Day);
    c[2] = c[11] = static_cast<int16_t>(digitValue(regionDigit));
  }
  // RawAge holds an infant's months as a negative number: -7 gives c[3] = 7 and c[4] = 0, while 5
  // gives 0 and 5.
  c[3] = static_cast<int16_t>(a <= 0 ? -a : 0);
  c[4] = static_cast<int16_t>(a > 0 ? a : 0);
  const int f10 = digitValue(f.PregLact);
  if (f10 <= 4) c[6] = static_cast<int16_t>(f10);
  // Overwrites the code just set from PregLact, so this line must follow it.
  if (a <= 3) c[6] = digitValue(f.Nursing) == 1 ? 5 : 6;
  if (databaseType == 0) {
    if (f.Hispanic >= '1' && f.Hispanic <= '4')
      c[7] = 1;
    else
      c[7] = f.Race == '1' ? 2 : (f.Race == '2' ? 3 : 4);
  } else {
    const int r = digitValue(f.Race);
    if (r >= 1 && r <= 4) c[7] = static_cast<int16_t>(r);
  }
  c[8] = PopulationCategory(a, f.Sex, f.PregLact, f.Nursing);
  const double bw = std::nearbyint(static_cast<double>(f.BodyWeight));
  // Clamped before the cast, since converting a NaN or a value outside the 16-bit range is
  // undefined.
  c[9] = std::isnan(bw) ? 0 : static_cast<int16_t>(bw > 32767 ? 32767 : (bw < -32768 ? -32768 : bw));
  if (sex == 2 && a >= 13 && a <= 50)
    c[12] = 3;
  else if (a <= 0)
    c[12] = 2;
  else if (a >= 55)
    c[12] = 1;
  if (a >= 1 && a <= 2) c[13] = 1;
  else if (a >= 3 && a <= 5) c[13] = 2;
  else if (a >= 6 && a <= 12) c[13] = 3;
  else if (a >= 13 && a <= 19) c[13] = 4;
  else if (a >= 20 && a <= 49) c[13] = 5;
  else if (a >= 50) c[13] = 6;
  // Ends at 49 where c[12] ends at 50: a woman of 50 has c[12] = 3 but c[14] = 0.
  c[14] = (sex == 2 && a >= 13 && a <= 49) ? 1 : 0;
  return c;
}

// Packs the selected populations into slots 1 to Count. With 33 standard populations, 1, 4 and 7
// selected and two custom ones, the slots hold 1, 4, 7, 34 and 35.
void SetUpPopulationCodes(AcuteEngineRun& run) {
  const AcuteRunSettings& s = run.settings();
  const int std = run.state.StandardPopulationCount;
  const bool csfii = run.state.ConsumptionDatabase == 0;
  const PopCode* table = csfii ? kCsfiiCodes : kNhanesCodes;
  const int tableSize = csfii ? 33 : 24;
  PopulationTables& p = run.Pops;
  p.PopulationNumber.resize(std + 8, 0);
  p.PopulationAttribute.assign(std + 8, 0);
  p.PopulationAttributeValue.assign(std + 8, 0);
  int j = 0;
  for (int k = 1; k <= std; ++k) {
    if (s.StandardSelected[k] == 0) continue;
    if (k > tableSize) {
      FailRun(run, "Standard population" + plat::strForm(k) + " of the support list has no population code in this survey (" +
                       plat::strForm(tableSize) + " populations). Can't continue.",
              "DREV");
    }
    ++j;
    p.PopulationNumber[j] = static_cast<int16_t>(k);
    p.PopulationAttribute[j] = table[k].attribute;
    p.PopulationAttributeValue[j] = table[k].value;
  }
  // Custom population c follows the standard ones, numbered after the standard list.
  for (int c = 1; c <= s.CustomPopulationCount; ++c) p.PopulationNumber[j + c] = static_cast<int16_t>(std + c);
  p.Count = static_cast<int16_t>(j + s.CustomPopulationCount);
}

void TestPopulationMembership(AcuteEngineRun& run, const IntakePerson& person) {
  const AcuteRunSettings& s = run.settings();
  PersonDayState& day = run.Day;
  const int npop = run.Pops.Count;
  std::fill(day.PopulationMember.begin(), day.PopulationMember.begin() + npop + 1, 0);
  day.MemberSlots.clear();
  day.AnyMember = false;
  // Weighted for every day pass and iteration at once, so a person is added once per sweep: weight
  // 1000, 2 passes and 500 iterations add 1000000.
  const double w = static_cast<double>(person.SampleWeight) * day.DayPasses * s.PassIterations;
  const double count = static_cast<double>(s.PassIterations) * day.DayPasses;
  auto add = [&](int slot) {
    day.PopulationMember[slot] = 1;
    day.MemberSlots.push_back(static_cast<int16_t>(slot));
    day.AnyMember = true;
    run.Totals.WeightAll[slot] += w;
    run.Totals.CountAll[slot] += count;
  };
  int first = 1;
  if (npop >= 1 && run.Pops.PopulationNumber[1] == 1) {
    add(1);
    first = 2;
  }
  // SelectedStandardCount must equal the number of standard slots packed by SetUpPopulationCodes,
  // as the custom slots start right after it.
  for (int j = first; j <= s.SelectedStandardCount; ++j) {
    if (person.Codes[run.Pops.PopulationAttribute[j]] == run.Pops.PopulationAttributeValue[j]) add(j);
  }
  for (int c = 1; c <= s.CustomPopulationCount; ++c) {
    const auto& d = s.CustomDemographics[c];
    if (s.CustomNoRestriction[c] == 0) {
      // Element 0 admits every code. A person whose code is 0 tests that same element again and so
      // passes only through it.
      if (!flag(d[1][0]) && !flag(d[1][person.Codes[1]])) continue;
      if (!flag(d[2][0]) && !flag(d[2][person.Codes[11]])) continue;
      if (!flag(d[3][0]) && !flag(d[3][person.Codes[7]])) continue;
    }
    if (testCustomPopulation(s, c, person)) add(s.SelectedStandardCount + c);
  }
}

}  // namespace peakrun40
