#pragma once
// The fraction of an applied residue that remains d days after the application, for the
// residue scenarios of the degradation-function kind (code 1 half-life, 2 straight line,
// the scenario's parameter in days).
#include <span>

namespace tolv10 {

// 0.5 ^ (d / halfLife): d as a single, the quotient and the power in double precision, the
// result stored as a single.
float HalfLifeFactor(int d, float halfLife);
// 1 - min(d / T, 1), the quotient rounded to a single; 0 for every day when T is 0.
float LinearDegradationFactor(int d, float duration);

// The factors of days lo to hi into list[d] (list indexed by day; days outside it are
// left out).  Nothing when lo > hi.
void BuildHalfLifeTable(int lo, int hi, float halfLife, std::span<float> list);
void BuildLinearDegradationTable(int lo, int hi, float duration, std::span<float> list);

}  // namespace tolv10
