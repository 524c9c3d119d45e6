/*
 * Fills a caller-owned set of coefficient tables and evaluates a regression on them to estimate
 * one person's height. One entry point does both jobs, chosen by its last argument. The filling
 * call must come first: on tables that are still all zeros the computation raises no fault and
 * gives a height of 0 with true.
 */
#include "tolv10/core/startup/height_model.h"

#include <cmath>

namespace tolv10 {

namespace {

// Values by sex (1, 2) and race group (1..4).
using Values = std::array<std::array<float, 4>, 2>;

// v counts from 0 and the tables from 1, so v[1][2] lands in t[row][2][3].
void fill(HeightTables::Table& t, int row, const Values& v) {
  for (int s = 1; s <= 2; ++s)
    for (int g = 1; g <= 4; ++g) t[row][s][g] = v[s - 1][g - 1];
}

void initialise(HeightTables& t) {
  t = HeightTables{};
  fill(t.g_HeightIntercept, 0, {{{24.142f, 22.255f, 24.0f, 25.948f}, {21.476f, 16.704f, 17.157f, 19.687f}}});
  fill(t.g_HeightAgeSlope, 0, {{{0.104f, 0.069f, 0.072f, 0.094f}, {0.101f, 0.103f, 0.126f, 0.151f}}});
  fill(t.g_HeightWeightTerm, 0, {{{59.958f, 62.836f, 61.718f, 59.909f}, {54.939f, 60.693f, 59.205f, 58.239f}}});
  // The scale needs no row because only the formula from one year on has an exponent.
  const Values scale = {{{13.584f, 12.005f, 13.807f, 14.27f}, {10.827f, 8.815f, 9.573f, 10.004f}}};
  for (int s = 1; s <= 2; ++s)
    for (int g = 1; g <= 4; ++g) t.g_HeightWeightScale[s][g] = scale[s - 1][g - 1];
  fill(t.g_HeightIntercept, 1, {{{19.0044f, 18.7149f, 19.0044f, 19.0044f}, {18.9799f, 19.7144f, 18.9799f, 18.9799f}}});
  fill(t.g_HeightAgeSlope, 1, {{{0.2304f, 0.2959f, 0.2304f, 0.2304f}, {0.2232f, 0.1664f, 0.2232f, 0.2232f}}});
  fill(t.g_HeightWeightTerm, 1, {{{0.3281f, 0.2808f, 0.3281f, 0.3281f}, {0.2954f, 0.4494f, 0.2954f, 0.2954f}}});
}

}  // namespace

bool EstimateHeight(HeightTables& tables, int sex, int raceGroup, int ageYears, int ageMonths, float weight,
                    float& height, int initialiseFlag) {
  // Tested before the range checks, so a filling call may pass 0 for sex and race group.
  if (initialiseFlag != 0) {
    initialise(tables);
    return true;
  }
  if (sex < 1 || sex > 2 || raceGroup < 1 || raceGroup > 4 || ageYears < 0) return false;
  double inches;
  if (ageYears == 0) {
    inches = static_cast<double>(tables.g_HeightIntercept[1][sex][raceGroup]) +
             static_cast<double>(tables.g_HeightAgeSlope[1][sex][raceGroup]) * ageMonths +
             static_cast<double>(tables.g_HeightWeightTerm[1][sex][raceGroup]) * static_cast<double>(weight);
  } else {
    // Weight is a divisor in the exponent below. The negated test also refuses a NaN, which
    // "weight <= 0" would let through.
    if (!(weight > 0.0f)) return false;
    const double ageTerm = ageYears <= 18 ? 1.0 : 0.0;
    // Sex 1, group 1, age 30, weight 150: the age term is 0, the exponent is 1 - 13.584 / 150 =
    // 0.9094, and 24.142 + 59.958^0.9094 is about 65.5 inches, or 166.4 cm.
    inches = static_cast<double>(tables.g_HeightIntercept[0][sex][raceGroup]) +
             static_cast<double>(tables.g_HeightAgeSlope[0][sex][raceGroup]) * ageYears * ageTerm +
             std::pow(static_cast<double>(tables.g_HeightWeightTerm[0][sex][raceGroup]),
                      1.0 - static_cast<double>(tables.g_HeightWeightScale[sex][raceGroup]) / weight);
  }
  const float single = static_cast<float>(inches);
  height = static_cast<float>(static_cast<double>(single) * 2.54);
  return true;
}

}  // namespace tolv10
