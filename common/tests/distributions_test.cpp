#include "common/core/distributions.h"
#include "testing/test_names.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace {

using common::GetLognormalQuantile;
using common::GetNormalQuantile;
using common::GetParetoQuantile;
using common::GetTriangularQuantile;
using common::GetUniformQuantile;

// The published results carry six significant digits.
constexpr float kSixDigits = 5e-6f;

float Normal(float p, float mean, float sd, float bound) {
  float result = -999.0f;
  GetNormalQuantile(p, mean, sd, bound, result);
  return result;
}

float Lognormal(float p, float mean, float sd, float bound) {
  float result = -999.0f;
  GetLognormalQuantile(p, mean, sd, bound, result);
  return result;
}

float Pareto(float p, float shape, float location, float bound) {
  float result = -999.0f;
  GetParetoQuantile(p, shape, location, bound, result);
  return result;
}

float Triangular(float p, float low, float mode, float high) {
  float result = -999.0f;
  GetTriangularQuantile(p, low, mode, high, result);
  return result;
}

float Uniform(float p, float low, float high) {
  float result = -999.0f;
  GetUniformQuantile(p, low, high, result);
  return result;
}

struct NormalCase {
  float p;
  float mean;
  float z;
};

class StandardNormal : public ::testing::TestWithParam<NormalCase> {};

// The approximation's values, not the exact quantiles (-2.32635 at .01).
TEST_P(StandardNormal, GivesTheApproximation) {
  const NormalCase& c = GetParam();
  EXPECT_NEAR(Normal(c.p, c.mean, 1.0f, 0.0f), c.z, kSixDigits * 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, StandardNormal,
                         ::testing::Values(NormalCase{0.01f, 0.0f, -2.32647f},
                                           NormalCase{0.05f, 0.0f, -1.64494f},
                                           NormalCase{0.25f, 0.0f, -0.674576f},
                                           NormalCase{0.99f, 0.0f, 2.32647f},
                                           NormalCase{0.01f, 1.0f, -1.32647f}),  // no floor
                         [](const ::testing::TestParamInfo<NormalCase>& i) {
                           return "p" + plat::testing::testName(i.param.p) + "_mean" +
                                  plat::testing::testName(i.param.mean);
                         });

TEST(GetNormalQuantile, MedianIsExactlyTheMean) {
  EXPECT_EQ(Normal(0.5f, 0.0f, 1.0f, 0.0f), 0.0f);
  EXPECT_EQ(Normal(0.5f, 3.25f, 2.0f, 0.0f), 3.25f);
}

TEST(GetNormalQuantile, ReplacesTheEndsOfTheRangeInTheCallersVariable) {
  float p = 0.0f;
  float result = 0.0f;
  const float mean = 0.0f, sd = 1.0f, noBound = 0.0f;
  GetNormalQuantile(p, mean, sd, noBound, result);
  EXPECT_EQ(p, 1.0000000E-07f);
  EXPECT_NEAR(result, -5.19935f, kSixDigits * 5);

  p = 1.0f;
  GetNormalQuantile(p, mean, sd, noBound, result);
  EXPECT_EQ(p, 0.99999988f);
  EXPECT_EQ(std::bit_cast<uint32_t>(p), 0x3F7FFFFEu);
  EXPECT_NEAR(result, 5.16658f, kSixDigits * 5);

  float nearOne = 0.9999999f;  // the same single
  float sameResult = 0.0f;
  GetNormalQuantile(nearOne, mean, sd, noBound, sameResult);
  EXPECT_EQ(sameResult, result);

  float inside = 0.3f;
  GetNormalQuantile(inside, mean, sd, noBound, result);
  EXPECT_EQ(inside, 0.3f);
}

TEST(GetLognormalQuantile, PassesTheReplacementOnToItsCaller) {
  float p = 0.0f;
  float result = 0.0f;
  const float mean = 2.0f, sd = 1.0f, noBound = 0.0f;
  GetLognormalQuantile(p, mean, sd, noBound, result);
  EXPECT_EQ(p, 1.0000000E-07f);
  EXPECT_GT(result, 0.0f);

  // A mean of 0 or less ends before the normal draw: p stays untouched.
  float untouched = 0.0f;
  const float zeroMean = 0.0f;
  GetLognormalQuantile(untouched, zeroMean, sd, noBound, result);
  EXPECT_EQ(untouched, 0.0f);
  EXPECT_EQ(result, 0.0f);
}

TEST(GetLognormalQuantile, Values) {
  EXPECT_EQ(Lognormal(0.3f, 0.0f, 1.0f, 0.0f), 0.0f);
  EXPECT_EQ(Lognormal(0.3f, -1.0f, 1.0f, 7.0f), 0.0f);
  // With s = 0 every p gives e^(ln m rounded to single): m up to the last bit.
  for (const float p : {0.0f, 0.01f, 0.5f, 0.99f}) {
    EXPECT_EQ(Lognormal(p, 2.0f, 0.0f, 0.0f), 2.0f);
    EXPECT_EQ(Lognormal(p, 100.0f, 0.0f, 0.0f), 100.00001f);
  }
  EXPECT_NEAR(Lognormal(0.5f, 2.0f, 1.0f, 0.0f), 1.78885f, kSixDigits);  // m^2 / sqrt(m^2 + s^2)
  for (const float p : {0.05f, 0.5f, 0.9f}) {
    EXPECT_EQ(Lognormal(p, 2.0f, -1.0f, 0.0f), Lognormal(p, 2.0f, 1.0f, 0.0f));
  }
}

TEST(HighBound, CapsOnlyWhenNotZero) {
  // Normal and lognormal draws of 7, 5 and 3 under a bound of 5.
  EXPECT_EQ(Normal(0.5f, 7.0f, 1.0f, 5.0f), 5.0f);
  EXPECT_EQ(Normal(0.5f, 5.0f, 1.0f, 5.0f), 5.0f);
  EXPECT_EQ(Normal(0.5f, 3.0f, 1.0f, 5.0f), 3.0f);
  EXPECT_EQ(Normal(0.5f, 7.0f, 1.0f, 0.0f), 7.0f);
  EXPECT_EQ(Lognormal(0.5f, 7.0f, 0.0f, 5.0f), 5.0f);
  EXPECT_EQ(Lognormal(0.5f, 3.0f, 0.0f, 5.0f), Lognormal(0.5f, 3.0f, 0.0f, 0.0f));
  EXPECT_EQ(Pareto(0.75f, 2.0f, 1.0f, 1.5f), 1.5f);

  // A negative bound replaces every result above it.
  for (const float p : {0.01f, 0.5f, 0.99f}) {
    EXPECT_EQ(Lognormal(p, 2.0f, 1.0f, -1.0f), -1.0f);
    EXPECT_EQ(Pareto(p, 2.0f, 1.0f, -1.0f), -1.0f);
  }
  EXPECT_EQ(Pareto(1.0f, 2.0f, 1.0f, -1.0f), 0.0f);  // p = 1 ends before the bound
}

TEST(GetParetoQuantile, Values) {
  EXPECT_EQ(Pareto(0.0f, 2.0f, 3.0f, 0.0f), 3.0f);   // the location
  EXPECT_EQ(Pareto(0.75f, 2.0f, 1.0f, 0.0f), 2.0f);  // 1 / 0.25^(1/2)
  EXPECT_EQ(Pareto(1.0f, 2.0f, 3.0f, 10.0f), 0.0f);  // not the bound
  EXPECT_EQ(Pareto(1.5f, 2.0f, 3.0f, 10.0f), 0.0f);
  EXPECT_EQ(Pareto(0.5f, 2.0f, -3.0f, 0.0f), 0.0f);  // floored
}

TEST(GetTriangularQuantile, Values) {
  EXPECT_EQ(Triangular(0.0f, 1.0f, 2.0f, 4.0f), 1.0f);
  EXPECT_EQ(Triangular(1.0f, 1.0f, 2.0f, 4.0f), 4.0f);
  // p equal to fc (1/3 rounded to single) takes the first branch and gives the mode.
  EXPECT_EQ(Triangular(1.0f / 3.0f, 1.0f, 2.0f, 4.0f), 2.0f);
  EXPECT_NEAR(Triangular(0.5f, 1.0f, 2.0f, 4.0f), 2.26795f, kSixDigits);  // 4 - sqrt(3)
  EXPECT_NEAR(Triangular(0.125f, 0.0f, 2.0f, 4.0f), 1.0f, kSixDigits);
  for (const float p : {0.0f, 0.4f, 1.0f}) {
    EXPECT_EQ(Triangular(p, 3.0f, 3.0f, 3.0f), 3.0f);
    EXPECT_EQ(Triangular(p, -2.0f, -2.0f, -2.0f), 0.0f);
  }
}

TEST(GetUniformQuantile, Values) {
  EXPECT_EQ(Uniform(0.0f, 1.0f, 3.0f), 1.0f);
  EXPECT_EQ(Uniform(1.0f, 1.0f, 3.0f), 3.0f);
  EXPECT_EQ(Uniform(0.25f, 1.0f, 3.0f), 1.5f);
  for (const float p : {0.0f, 0.25f, 0.5f}) EXPECT_EQ(Uniform(p, -2.0f, 2.0f), 0.0f);
  EXPECT_EQ(Uniform(0.75f, -2.0f, 2.0f), 1.0f);
}

// Without the floor the same arithmetic gives the same value wherever it is not below 0,
// and the value below 0 where the floored form gives 0.
TEST(FloorSwitch, ChangesOnlyValuesBelowZero) {
  using common::Floor;
  struct Case { float p, low, mode, high; };
  for (const Case& c : {Case{0.25f, -2.0f, 0.0f, 2.0f}, Case{0.75f, -2.0f, 0.0f, 2.0f},
                        Case{0.0f, -3.0f, -3.0f, -1.0f}, Case{0.5f, 0.0f, 0.0f, 10.0f},
                        Case{0.9f, 1.0f, 2.0f, 4.0f}, Case{0.4f, -2.0f, -2.0f, -2.0f}}) {
    float floored = 0, unfloored = 0;
    GetUniformQuantile(c.p, c.low, c.high, floored);
    GetUniformQuantile(c.p, c.low, c.high, unfloored, Floor::None);
    EXPECT_EQ(floored, unfloored < 0.0f ? 0.0f : unfloored) << c.p << " " << c.low << " " << c.high;
    GetTriangularQuantile(c.p, c.low, c.mode, c.high, floored);
    GetTriangularQuantile(c.p, c.low, c.mode, c.high, unfloored, Floor::None);
    EXPECT_EQ(floored, unfloored < 0.0f ? 0.0f : unfloored) << c.p << " " << c.low << " " << c.high;
  }
  float r = 0;
  GetUniformQuantile(0.25f, -2.0f, 2.0f, r, Floor::None);
  EXPECT_EQ(r, -1.0f);
  GetTriangularQuantile(0.4f, -2.0f, -2.0f, -2.0f, r, Floor::None);
  EXPECT_EQ(r, -2.0f);
}

// A mode outside [low, high] counts as the nearer end: a value, never a NaN.
TEST(GetTriangularQuantile, ModeOutsideTheRangeTakesTheNearerEnd) {
  for (const float p : {0.0f, 0.3f, 0.5f, 0.99f}) {
    EXPECT_EQ(Triangular(p, 0.0f, 12.0f, 10.0f), Triangular(p, 0.0f, 10.0f, 10.0f)) << p;
    EXPECT_EQ(Triangular(p, 0.0f, -5.0f, 10.0f), Triangular(p, 0.0f, 0.0f, 10.0f)) << p;
  }
}

// Engines pass the draw and receive the value in one variable.
TEST(QuantileFunctions, ResultMayBeTheSamplingVariable) {
  float v = 0.25f;
  GetUniformQuantile(v, 1.0f, 3.0f, v);
  EXPECT_EQ(v, 1.5f);
  v = 0.0f;
  GetNormalQuantile(v, 0.0f, 1.0f, 0.0f, v);
  EXPECT_NEAR(v, -5.19935f, kSixDigits * 5);
}

}  // namespace
