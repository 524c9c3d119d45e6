#pragma once
// The height model of the run: a participant's height (cm) from sex, race group, age and
// body weight, for participants whose survey record gives no measured height.
//
// Row 0 of the coefficient tables serves ages of one year and more, row 1 infants:
//   infants:   H = intercept(1) + slope(1) x months + term(1) x W
//   otherwise: H = intercept(0) + slope(0) x years (ages 1 to 18 only) + term(0)^(1 - scale / W)
// in inches, stored as a single, then times 2.54 stored as a single.
#include <array>

namespace tolv10 {

// Coefficient tables by row (0 from one year on, 1 infants), sex 1..2 (1 male) and race
// group 1..4 (Hispanic, non-Hispanic white, non-Hispanic black, other); index 0 of sex and
// race group unused.
struct HeightTables {
  using Table = std::array<std::array<std::array<float, 5>, 3>, 2>;
  Table g_HeightIntercept{};
  Table g_HeightAgeSlope{};
  Table g_HeightWeightTerm{};
  std::array<std::array<float, 5>, 3> g_HeightWeightScale{};  // sex, race group
};

// initialise not 0: fills the tables and returns true (the other arguments untouched).
// initialise 0: the height of one participant into height.  False, with height untouched,
// for a sex or race group outside the tables, a negative age, or (from one year on) a body
// weight of 0 or less, which the model cannot take.
bool EstimateHeight(HeightTables& tables, int sex, int raceGroup, int ageYears, int ageMonths, float weight,
                    float& height, int initialise);

}  // namespace tolv10
