#pragma once
// Quantile functions of the parametric residue distributions (list types 1 to 5).
//
// Each function maps a sampling value p in [0, 1] and the distribution's parameters to a
// value.  Every argument is a single passed by reference and the result comes back through
// the last one.  Arithmetic between the stored values is done in double precision; the
// intermediate values marked "single" below are rounded to single precision before they are
// used further, and the result is always stored as a single.  The rounding points are part
// of the results: reports and Monte Carlo draws of every engine depend on them bit for bit.
//
//  - a high bound of 0 means "no bound"; any other bound caps the result from above;
//  - the uniform, triangular, Pareto and lognormal values are floored at 0, the normal
//    value is not; the uniform and triangular ones take a floor switch: the aggregate
//    program's samplers use the same arithmetic without the floor (Floor::None);
//  - GetNormalQuantile replaces a p of exactly 0 or 1 in the caller's variable (and
//    GetLognormalQuantile passes the caller's p on to it, so the replacement reaches its
//    caller too).
//
// The functions test no parameter beyond what their steps name.  Parameters that the
// distribution list check refuses (a Pareto shape of 0, p outside [0, 1]) give a non-finite
// or meaningless result; callers keep such values away.  A triangular mode outside
// [low, high] (which the aggregate program's libraries do not refuse) counts as the nearer
// end.  No state, no allocation: safe to call once per sampled residue.
#include <cmath>

namespace common {

// Sampling values that stand in for the ends of [0, 1] in GetNormalQuantile.
inline constexpr float kNormalLowestP = 1.0000000E-07f;   // single nearest to 1E-7
inline constexpr float kNormalHighestP = 0.99999988f;     // 1 - 2^-23 (0x3F7FFFFE)

// Whether a uniform or triangular value below 0 becomes 0.
enum class Floor : bool { None = false, AtZero = true };

// Type 1: low + p (high - low), floored at 0 unless asked not to.
inline void GetUniformQuantile(const float& p, const float& low, const float& high, float& result,
                               Floor floor = Floor::AtZero) {
  const double lo = low;
  float r = static_cast<float>(lo + static_cast<double>(p) * (static_cast<double>(high) - lo));
  if (floor == Floor::AtZero && r < 0.0f) r = 0.0f;
  result = r;
}

// Type 2: location / (1 - p)^(1 / shape); 0 for p >= 1 (no bound then), floored at 0,
// capped at a non-zero high bound.  Shape comes before location.
inline void GetParetoQuantile(const float& p, const float& shape, const float& location,
                              const float& highBound, float& result) {
  const double pd = p;
  if (pd >= 1.0) {
    result = 0.0f;
    return;
  }
  const float bound = highBound;
  float r = static_cast<float>(static_cast<double>(location) /
                               std::pow(1.0 - pd, 1.0 / static_cast<double>(shape)));
  if (r < 0.0f) r = 0.0f;
  if (bound != 0.0f && r > bound) r = bound;
  result = r;
}

// The Pareto value of a stored row.  Every list and library of the suite stores a Pareto
// row as location (parameter 1), shape (parameter 2) and high bound (parameter 3, 0 =
// none), and every reader of such a row (the residue distribution list, the contact and
// residue libraries, the hand-to-mouth entries copied from them, the individual
// constants) takes its value here, so that one row gives one value wherever it is read.
inline float StoredParetoValue(const float& p, const float& location, const float& shape, const float& highBound) {
  float result = 0;
  GetParetoQuantile(p, shape, location, highBound, result);
  return result;
}

// Type 3: the inverse of the triangular distribution on [low, high] with the given mode,
// floored at 0 unless asked not to.  high = low gives that value for every p.  A mode
// outside [low, high] is taken as the nearer end (the mode's fraction fc kept within 0 to 1),
// so no square root ever receives a negative argument.
inline void GetTriangularQuantile(const float& p, const float& low, const float& mode,
                                  const float& high, float& result, Floor floor = Floor::AtZero) {
  const double lo = low, hi = high, pd = p;
  float r;
  if (high == low) {
    r = high;
  } else {
    double fc = static_cast<float>((static_cast<double>(mode) - lo) / (hi - lo));  // single
    if (!(fc >= 0.0)) fc = 0.0;  // also a NaN fraction
    if (fc > 1.0) fc = 1.0;
    double f;
    if (pd <= fc) {
      f = std::sqrt(fc * pd);
    } else {
      f = 1.0 - std::sqrt(1.0 - fc - pd + fc * pd);  // (1 - fc)(1 - p), expanded
    }
    r = static_cast<float>(lo + f * (hi - lo));
  }
  if (floor == Floor::AtZero && r < 0.0f) r = 0.0f;
  result = r;
}

// Type 4: mean + sd z, with z from a rational approximation of the standard normal quantile.
// A p of exactly 0 or 1 is replaced, in the caller's variable, by kNormalLowestP or
// kNormalHighestP.  No floor; capped at a non-zero high bound.
inline void GetNormalQuantile(float& p, const float& mean, const float& sd, const float& highBound,
                              float& result) {
  if (p == 0.0f) {
    p = kNormalLowestP;
  } else if (p == 1.0f) {
    p = kNormalHighestP;
  }
  const double pd = p;
  const double md = mean, sdd = sd;
  const float bound = highBound;

  const double q = pd > 0.5 ? 1.0 - pd : pd;
  const double y = static_cast<float>(-std::log(2.0 * q));  // single
  double z = 0.0;
  if (y != 0.0) {
    // y is a single, so y*y is exact in double and y*y*y, y*y*y*y are each one correctly
    // rounded product: the same values as the powers taken in double precision.
    const double y2 = y * y;
    const double y3 = y2 * y;
    const double y4 = y2 * y2;
    const double num = static_cast<float>(4.0 * y4 + 100.0 * y3 + 205.0 * y2);         // single
    const double den = static_cast<float>(2.0 * y3 + 56.0 * y2 + 192.0 * y + 131.0);   // single
    const double ratio = static_cast<float>(num / den);                                 // single
    z = static_cast<float>(std::sqrt(ratio));                                           // single
    if (pd <= 0.5) z = -z;
  }
  float r = static_cast<float>(md + sdd * z);
  if (bound != 0.0f && r > bound) r = bound;
  result = r;
}

// Type 5: lognormal given by its arithmetic mean and standard deviation: e to the normal
// draw on the log scale.  A mean of 0 or less gives 0 (p untouched, no bound).  Floored at
// 0, capped at a non-zero high bound.
//
// The log-scale parameters depend on the row alone: a caller that draws many values of
// one row works them out once (PrepareLognormal) and passes them; the value is the same,
// bit for bit.
struct LognormalShape {
  bool zero = true;  // a mean of 0 or less: every value is 0
  float mu = 0, sigma = 0;
};

inline LognormalShape PrepareLognormal(const float& mean, const float& sd) {
  LognormalShape shape;
  if (mean <= 0.0f) return shape;
  const double m = mean, s = sd;
  shape.zero = false;
  shape.mu = static_cast<float>(std::log(m * m / std::sqrt(m * m + s * s)));
  const double ratio = s / m;
  shape.sigma = static_cast<float>(std::sqrt(std::log(ratio * ratio + 1.0)));
  return shape;
}

inline void GetLognormalQuantile(float& p, const LognormalShape& shape, const float& highBound, float& result) {
  if (shape.zero) {
    result = 0.0f;
    return;
  }
  const float bound = highBound;
  const float noBound = 0.0f;
  float logValue = 0.0f;
  GetNormalQuantile(p, shape.mu, shape.sigma, noBound, logValue);
  float r = static_cast<float>(std::exp(static_cast<double>(logValue)));
  if (r < 0.0f) r = 0.0f;
  if (bound != 0.0f && r > bound) r = bound;
  result = r;
}

inline void GetLognormalQuantile(float& p, const float& mean, const float& sd, const float& highBound,
                                 float& result) {
  GetLognormalQuantile(p, PrepareLognormal(mean, sd), highBound, result);
}

}  // namespace common
