#pragma once
// The suite's one rule for the distribution ratios of a residue line with two or more
// pointer columns: they add up to 1 within single-precision rounding.  The bounds are the
// singles nearest 0.999999 and 1.000001.  The engines refuse a total above 0 and below the
// lower bound (a total of 1 or more is valid there); the residue editor also refuses a total
// above the upper bound.
namespace dietary {

inline constexpr float kRatioSumLower = 0.999998986721038818359375f;  // nearest 0.999999
inline constexpr float kRatioSumUpper = 1.00000095367431640625f;      // nearest 1.000001

}  // namespace dietary
