// The residential model's draws: samplers, individual constants and values of distribution
// files.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/core/random_draws.h"
#include "tolv10/core/residential/samplers.h"
#include "tolv10/core/residential/value_draws.h"
#include "tolv10/tests/scripted_draws.h"

namespace {

using tolv10::testing::ScriptedDraws;

using tolv10::ConstantTables;
using tolv10::DistributionFileStats;
using tolv10::DistributionSet;

// The statistics that draws read.
DistributionFileStats Stats(int32_t first, int32_t stored, int32_t storedLod, int32_t total, float lodValue = 0) {
  // The third count is cumulative: storedLod is the stored values plus the limit-of-detection
  // values, so the zeros are total minus storedLod. For 90, 95 and 100 that makes 90 stored
  // values, 5 at the limit and 5 zeros. Records count from 1.
  DistributionFileStats s;
  s.FirstRecord = first;
  s.StoredCount = stored;
  s.StoredLodCount = storedLod;
  s.TotalCount = total;
  s.LodResidue = lodValue;
  return s;
}

// A constant-library set: 10 values of another file first, then file 1 with 90 stored
// values (0.5, 1, ... 45), 5 limit-of-detection values of 0.001 and 5 zeros.
DistributionSet ConstantFiles() {
  DistributionSet set;
  for (int i = 1; i <= 10; ++i) set.values.push_back(1000.0f + i);
  for (int i = 1; i <= 90; ++i) set.values.push_back(0.5f * i);
  // The blank entry at index 0 makes file number 1 the index of the real file. Its values start at
  // record 11, after the ten of the other file, so a wrong offset shows up as a value above 1000.
  set.files = {DistributionFileStats{}, Stats(11, 90, 95, 100, 0.001f)};
  return set;
}

struct ConstantCase {
  const char* what;
  int16_t type;
  // The meaning of the parameters depends on the type: low and high for uniform, low, mode and
  // high for triangular, the probability in p1 for binary, the file number in p1 for a file. For
  // normal, p3 is the high bound, and 0 there means no bound.
  float p1, p2, p3;
  float u;  // the draw this constant takes (types above 0)
  float expected;
};

// Worked values: uniform gives -2 + 0.25 * 4 = -1, and the triangle 0, 0, 10 gives 10 - sqrt(0.5 *
// 10 * 10) = 2.9289. In the file of 100 members, 0.895 falls on member 90, the last stored value
// (45), 0.905 on member 91, at the limit of detection, and 0.965 on member 97, a zero. Binary
// gives 1 only for a draw strictly below the probability.
const ConstantCase kConstantCases[] = {
    {"fixed value, no draw", tolv10::kConstantFixed, 3.5f, 0, 0, 0, 3.5f},
    {"uniform below 0 is kept", tolv10::kConstantUniform, -2, 2, 0, 0.25f, -1.0f},
    {"triangular low = mode", tolv10::kConstantTriangular, 0, 0, 10, 0.5f, 2.9289322f},
    {"triangular low = high", tolv10::kConstantTriangular, 3, 3, 3, 0.77f, 3.0f},
    {"triangular below 0 is kept", tolv10::kConstantTriangular, -4, -4, -2, 0.0f, -4.0f},
    {"binary just below", tolv10::kConstantBinary, 0.3f, 0, 0, 0.2999f, 1.0f},
    {"binary at the probability", tolv10::kConstantBinary, 0.3f, 0, 0, 0.3f, 0.0f},
    {"normal below 0 becomes 0", tolv10::kConstantNormal, -5, 1, 0, 0.5f, 0.0f},
    {"normal above 0", tolv10::kConstantNormal, 5, 1, 0, 0.5f, 5.0f},
    {"normal high bound", tolv10::kConstantNormal, 5, 1, 4, 0.5f, 4.0f},
    {"Pareto of a negative location keeps its floor", tolv10::kConstantPareto, -3, 2, 0, 0.5f, 0.0f},
    {"lognormal of mean 0", tolv10::kConstantLognormal, 0, 1, 0, 0.5f, 0.0f},
    {"file: last stored value", tolv10::kConstantFile, 1, 0, 0, 0.895f, 45.0f},
    {"file: limit of detection", tolv10::kConstantFile, 1, 0, 0, 0.905f, 0.001f},
    {"file: a zero", tolv10::kConstantFile, 1, 0, 0, 0.965f, 0.0f},
    {"file: first stored value", tolv10::kConstantFile, 1, 0, 0, 0.0f, 0.5f},
    {"file number outside the set", tolv10::kConstantFile, 2, 0, 0, 0.5f, 0.0f},
};

// Every constant in one call: the draws go to the constants of type above 0 in order, one
// each, and each value is its type's.
TEST(SampleConstantParameters, DrawsOncePerRandomConstantInOrder) {
  ConstantTables constants;
  constants.resize(static_cast<int16_t>(std::size(kConstantCases)));
  ScriptedDraws generator;
  for (std::size_t i = 0; i < std::size(kConstantCases); ++i) {
    const ConstantCase& c = kConstantCases[i];
    constants.g_ConstantType[i + 1] = c.type;
    constants.g_ConstantParam[i + 1] = {c.p1, c.p2, c.p3};
    // A fixed constant adds nothing to the script. If the sampler drew for it all the same, every
    // later constant would get its neighbour's draw and the values would no longer match.
    if (c.type > 0) generator.draws.push_back(c.u);
  }
  // The filler -99 is no expected result, so an element the sampler skips, or a write to element
  // 0, is noticed.
  std::vector<float> values(std::size(kConstantCases) + 1, -99.0f);
  tolv10::SampleConstantParameters(generator, constants, ConstantFiles(), values);

  EXPECT_EQ(generator.taken, generator.draws.size());
  EXPECT_EQ(values[0], -99.0f);  // element 0 is not used
  for (std::size_t i = 0; i < std::size(kConstantCases); ++i)
    EXPECT_FLOAT_EQ(values[i + 1], kConstantCases[i].expected) << kConstantCases[i].what;
}

TEST(SampleConstantParameters, FixedConstantsTakeNoDraw) {
  ConstantTables constants;
  constants.resize(3);
  for (int16_t i = 1; i <= 3; ++i) {
    constants.g_ConstantType[i] = tolv10::kConstantFixed;
    constants.g_ConstantParam[i] = {static_cast<float>(i), 0, 0};
  }
  ScriptedDraws generator;
  std::vector<float> values(4, 0.0f);
  // The empty set is enough here, since no constant refers to a file.
  tolv10::SampleConstantParameters(generator, constants, DistributionSet{}, values);
  EXPECT_EQ(generator.taken, 0u);
  EXPECT_EQ(values, (std::vector<float>{0, 1, 2, 3}));

  // A list shorter than the table is filled as far as it goes.
  std::vector<float> shortList(2, 0.0f);
  tolv10::SampleConstantParameters(generator, constants, DistributionSet{}, shortList);
  EXPECT_EQ(shortList, (std::vector<float>{0, 1}));
}

// With the run's generator: one draw per random constant, in order, whichever generator.
TEST(SampleConstantParameters, DrawsFromTheRunsGenerator) {
  ConstantTables constants;
  constants.resize(5);
  // The lists are assigned whole, so they carry the unused element 0 in front of the five
  // constants.
  constants.g_ConstantType = {0, tolv10::kConstantFixed, tolv10::kConstantUniform, tolv10::kConstantFixed,
                              tolv10::kConstantBinary, tolv10::kConstantUniform};
  constants.g_ConstantParam = {{0, 0, 0}, {2, 0, 0}, {0, 10, 0}, {3, 0, 0}, {0.5f, 0, 0}, {-1, 1, 0}};
  for (const bool mersenneTwister : {true, false}) {
    SCOPED_TRACE(mersenneTwister);
    // Two generators with the same seed: run goes through the sampler, while same hands out the
    // identical sequence one draw at a time for comparison.
    common::EngineGenerators run, same;
    run.seedPass(mersenneTwister, 1234, 0);
    same.seedPass(mersenneTwister, 1234, 0);
    std::vector<float> values(6, 0.0f);
    tolv10::SampleConstantParameters(run, constants, DistributionSet{}, values);
    // These are the draws of constants 2, 4 and 5, the random ones. Separate declarators are
    // evaluated left to right, which fixes the order of the draws.
    const float u1 = same.drawUniform(), u2 = same.drawUniform(), u3 = same.drawUniform();
    EXPECT_EQ(values, (std::vector<float>{0, 2, tolv10::SampleUniform(u1, 0, 10), 3, u2 < 0.5f ? 1.0f : 0.0f,
                                          tolv10::SampleUniform(u3, -1, 1)}));
    EXPECT_EQ(run.drawUniform(), same.drawUniform());  // three draws taken, no more
  }
}

// The samplers themselves return negative results. A floor at 0, where a constant type has one, is
// therefore not to be expected from these two functions.
TEST(Samplers, HaveNoFloorAtZero) {
  EXPECT_EQ(tolv10::SampleUniform(0.25f, -2.0f, 2.0f), -1.0f);
  EXPECT_EQ(tolv10::SampleUniform(0.75f, -2.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(tolv10::SampleTriangular(0.5f, 0.0f, 0.0f, 10.0f), 2.9289322f);
  EXPECT_FLOAT_EQ(tolv10::SampleTriangular(0.5f, -10.0f, -10.0f, 0.0f), -7.0710678f);
  // With low, mode and high equal the range is 0, and the result must still be the point itself.
  EXPECT_EQ(tolv10::SampleTriangular(0.0f, 3.0f, 3.0f, 3.0f), 3.0f);
}

// A file of N = 10 members: 6 stored values, 2 at the limit of detection (0.005), 2 zeros.
TEST(DrawFileValue, MapsTheDrawToStoredLodAndZeroMembers) {
  // The two leading 9s belong to no member of the file; reading one means that the first record
  // was taken as an index from 0.
  const std::vector<float> values = {9, 9, 1, 2, 3, 4, 5, 6};  // the file starts at record 3
  const DistributionFileStats file = Stats(3, 6, 8, 10, 0.005f);
  ASSERT_TRUE(tolv10::ValueFileCovers(file, values.size()));
  const struct {
    float u;
    float expected;
  } cases[] = {{0.0f, 1}, {0.55f, 6}, {0.59999f, 6}, {0.6f, 0.005f}, {0.65f, 0.005f}, {0.85f, 0}, {0.99999988f, 0}};
  // The draw times N picks the member: 0.55 * 10 = 5.5 is the sixth, value 6, and 0.6 is the
  // seventh, the first at the limit of detection. From 0.8 on the members are zeros.
  for (const auto& c : cases) EXPECT_EQ(tolv10::DrawFileValue(c.u, file, values), c.expected) << c.u;

  const DistributionFileStats empty;  // N = 0
  for (const float u : {0.0f, 0.5f, 0.99999988f}) EXPECT_EQ(tolv10::DrawFileValue(u, empty, values), 0.0f);
}

// The load's check: no draw of a file that passes it reads outside its value file.
TEST(ValueFileCovers, RefusesFilesOutsideTheirValuesOrWithCountsOutOfOrder) {
  const struct {
    const char* what;
    DistributionFileStats file;
    bool covered;
  } cases[] = {
      {"whole value file", Stats(1, 10, 10, 10), true},
      {"last records", Stats(6, 5, 7, 9), true},
      {"nothing stored, no first record", Stats(0, 0, 3, 5), true},
      {"no members", Stats(0, 0, 0, 0), true},
      {"one record past the end", Stats(6, 6, 6, 6), false},
      {"first record 0", Stats(0, 2, 2, 2), false},
      {"negative stored count", Stats(1, -1, 0, 0), false},
      {"LOD count below stored", Stats(1, 5, 4, 5), false},
      {"total below stored + LOD", Stats(1, 5, 5, 4), false},
      {"negative total", Stats(0, 0, 0, -3), false},
      {"first record near the 32-bit limit", Stats(2147483647, 2, 2, 2), false},
  };
  // The value file has 10 records. Five from record 6 end at 10 and fit, six end at 11 and do not.
  // First record 0 passes only when nothing is stored. Adding 2 to 2147483647 does not fit in 32
  // bits, so that case must be refused without trusting a wrapped sum.
  for (const auto& c : cases) EXPECT_EQ(tolv10::ValueFileCovers(c.file, 10), c.covered) << c.what;

  DistributionSet set;
  set.values.assign(10, 1.0f);
  set.files = {Stats(1, 4, 4, 4), Stats(5, 6, 6, 6)};
  EXPECT_EQ(tolv10::FirstUncoveredFile(set), -1);
  // Record 11 lies past the 10 values. The result is the index in files counted from 0, hence 2
  // for the third entry, and -1 when every file is covered.
  set.files.push_back(Stats(11, 1, 1, 1));
  EXPECT_EQ(tolv10::FirstUncoveredFile(set), 2);
}

}  // namespace
