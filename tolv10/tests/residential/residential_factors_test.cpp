// Degradation factors, the cumulative look-up, the body factor and the texts of the
// computation errors.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tolv10/core/residential/body_factor.h"
#include "tolv10/core/residential/computation_error.h"
#include "tolv10/core/residential/cumulative_lookup.h"
#include "tolv10/core/residential/degradation.h"

namespace {

// The half-life factor is 0.5 to the power day / parameter, so day 14 at 7 days gives 0.25. The
// line is 1 - day / parameter, held at 0 once the day passes the parameter. A line with parameter
// 0 gives 0 even on day 0, instead of dividing by it.
TEST(DegradationFactors, HalfLifeAndStraightLine) {
  const struct {
    bool halfLife;
    float parameter;
    int day;
    float expected;
  } cases[] = {
      {true, 7, 0, 1.0f},   {true, 7, 7, 0.5f},   {true, 7, 14, 0.25f}, {true, 2, 1, 0.70710677f},
      {false, 10, 0, 1.0f}, {false, 10, 5, 0.5f}, {false, 10, 10, 0.0f}, {false, 10, 12, 0.0f},
      {false, 0, 0, 0.0f},  {false, 0, 3, 0.0f},  {false, 3, 1, 0.66666663f},  // 1 - 1/3 (single)
  };
  for (const auto& c : cases) {
    const float factor = c.halfLife ? tolv10::HalfLifeFactor(c.day, c.parameter)
                                    : tolv10::LinearDegradationFactor(c.day, c.parameter);
    EXPECT_EQ(factor, c.expected) << (c.halfLife ? "half-life " : "line ") << c.parameter << " day " << c.day;
  }
}

TEST(DegradationFactors, TablesFillOnlyTheirDays) {
  // The index in the list is the day itself. No factor is negative, so -1 marks the days that must
  // stay untouched.
  std::vector<float> list(20, -1.0f);
  tolv10::BuildHalfLifeTable(7, 7, 7.0f, list);
  tolv10::BuildLinearDegradationTable(10, 12, 10.0f, list);
  tolv10::BuildHalfLifeTable(5, 4, 7.0f, list);        // lo > hi: nothing
  tolv10::BuildLinearDegradationTable(18, 25, 1.0f, list);  // days past the list are left out
  std::vector<float> expected(20, -1.0f);
  expected[7] = 0.5f;
  // Day 10 of a 10-day line has just reached 0, and days 11 and 12 stay there.
  expected[10] = expected[11] = expected[12] = 0.0f;
  expected[18] = expected[19] = 0.0f;
  EXPECT_EQ(list, expected);
}

// The run's prepared factors are the functions' own singles on every day the table holds,
// and a day past it, a scenario of another type, a parameter of 0 and a row or scenario
// out of range read as not held (the caller works those out).
TEST(DegradationFactors, PreparedTablesEqualTheFunctions) {
  tolv10::AgxScenarioTables tables;
  tables.resize(2, 3);
  // Rows and scenarios count from 1, as in the calls to days() below; element 0 of each is left
  // alone.
  const auto scenario = [&](int row, int s) -> tolv10::AgxResidueScenario& {
    return tables.rows[static_cast<std::size_t>(row)].scenarios[static_cast<std::size_t>(s)];
  };
  // For type 4, ResidueAssignment[2] selects the curve: 1 is the half-life, 2 the straight line.
  // The parameters are chosen not to divide evenly, so that a different order or precision of the
  // arithmetic would change bits.
  scenario(1, 1).ResidueScenarioType = 4;  // half-life of 7.3 days
  scenario(1, 1).ResidueAssignment[2] = 1;
  scenario(1, 1).DegradationParameter = 7.3f;
  scenario(1, 2).ResidueScenarioType = 4;  // straight line over 45.5 days
  scenario(1, 2).ResidueAssignment[2] = 2;
  scenario(1, 2).DegradationParameter = 45.5f;
  scenario(2, 3).ResidueScenarioType = 4;  // half-life of a third of a day
  scenario(2, 3).ResidueAssignment[2] = 1;
  scenario(2, 3).DegradationParameter = 1.0f / 3.0f;
  scenario(2, 1).ResidueScenarioType = 4;  // no degradation
  // This scenario has a parameter but the wrong type, which shows that the type decides whether a
  // table is held.
  scenario(2, 2).ResidueScenarioType = 3;  // residue records by day
  scenario(2, 2).DegradationParameter = 5.0f;
  tolv10::DegradationTables prepared;
  prepared.prepare(tables);

  const struct {
    int row, scenario;
    bool halfLife;
  } held[] = {{1, 1, true}, {1, 2, false}, {2, 3, true}};
  for (const auto& h : held) {
    const tolv10::AgxResidueScenario& sc = scenario(h.row, h.scenario);
    const std::span<const float> days = prepared.days(h.row, h.scenario);
    // One entry more than kDays, because day 0 is held too.
    ASSERT_EQ(days.size(), static_cast<std::size_t>(tolv10::DegradationTables::kDays) + 1);
    for (int d = 0; d <= tolv10::DegradationTables::kDays; ++d) {
      const float f = h.halfLife ? tolv10::HalfLifeFactor(d, sc.DegradationParameter)
                                 : tolv10::LinearDegradationFactor(d, sc.DegradationParameter);
      // The bits are compared, not the values, so a run gives the same results whether a factor
      // comes from the table or is worked out by the function.
      ASSERT_EQ(std::bit_cast<uint32_t>(days[static_cast<std::size_t>(d)]), std::bit_cast<uint32_t>(f))
          << "row " << h.row << " scenario " << h.scenario << " day " << d;
      // The function that picks the curve from the scenario must agree with the direct call as
      // well.
      ASSERT_EQ(std::bit_cast<uint32_t>(tolv10::ScenarioDegradationFactor(sc, d)), std::bit_cast<uint32_t>(f));
    }
  }
  // In order: no degradation, type 3, a scenario left at its defaults, then rows and scenarios
  // just outside the range and negative ones. The negative indexes matter because a cast to an
  // unsigned size would turn them into huge ones.
  for (const auto& [row, s] : std::vector<std::pair<int, int>>{{2, 1}, {2, 2}, {1, 3}, {0, 1}, {3, 1}, {1, 4}, {-1, 1}, {1, -1}})
    EXPECT_TRUE(prepared.days(row, s).empty()) << "row " << row << " scenario " << s;
  EXPECT_TRUE(tolv10::DegradationTables{}.days(1, 1).empty());  // not prepared
}

// Tables of one route row; each case is one table of (probability, amount) pairs.
struct LookupCase {
  const char* what;
  std::vector<std::pair<float, float>> pairs;
  float u;
  float expected;
};

// Each case runs as a test of its own, with tables built afresh, so no case sees the pairs of
// another.
class CumulativeLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(CumulativeLookup, GivesTheSegmentsValue) {
  const LookupCase& c = GetParam();
  tolv10::CumulativeTables tables;
  // Two rows of three tables with room for 8 pairs each; all three indexes count from 1.
  tables.resize(2, 3, 8);
  // The case's table is table 2 of row 2; the others hold other values.
  tables.pairCount(1, 2) = 2;
  tables.probability(1, 2, 2) = 1.0f;
  // Row 1 has the same table number filled with 99, so a lookup that mixes up the rows gives an
  // amount that no case expects.
  tables.amount(1, 2, 1) = tables.amount(1, 2, 2) = 99.0f;
  tables.pairCount(2, 2) = static_cast<int16_t>(c.pairs.size());
  for (std::size_t j = 0; j < c.pairs.size(); ++j) {
    tables.probability(2, 2, static_cast<int>(j + 1)) = c.pairs[j].first;
    tables.amount(2, 2, static_cast<int>(j + 1)) = c.pairs[j].second;
  }
  EXPECT_FLOAT_EQ(tolv10::LookupCumulativeDistribution(c.u, 2, 2, tables), c.expected);
}

// At 0.75 the segment from 0.5 to 1 gives 10 + 0.25 / 0.5 * 20 = 20.
const std::vector<std::pair<float, float>> kThreePoints = {{0, 0}, {0.5f, 10}, {1, 30}};
// Six points, so that the search has room to go to either side of its middle.
const std::vector<std::pair<float, float>> kTenths = {{0, 0}, {0.1f, 1}, {0.3f, 3}, {0.5f, 5}, {0.8f, 8}, {1, 10}};

// Outside the points the nearest segment is extended as a line: 0.97 gives 20 + 0.02 / 0.45 * 10 =
// 20.44, and 0.1 gives 10 - 0.1 / 0.4 * 10 = 7.5. A negative result becomes 0, as for 0.05, where
// the line gives -1.25. One pair gives its amount for any draw, no pairs give 0, and a last
// segment of zero width gives its last amount, since its slope cannot be worked out.
INSTANTIATE_TEST_SUITE_P(
    Cases, CumulativeLookup,
    ::testing::Values(
        LookupCase{"upper half", kThreePoints, 0.75f, 20.0f},
        LookupCase{"on a point", kThreePoints, 0.5f, 10.0f},
        LookupCase{"first point", kThreePoints, 0.0f, 0.0f},
        LookupCase{"searched down from the middle", kTenths, 0.05f, 0.5f},
        LookupCase{"below the middle", kTenths, 0.2f, 2.0f},
        LookupCase{"above the middle", kTenths, 0.9f, 9.0f},
        LookupCase{"two points", {{0, 1}, {1, 3}}, 0.5f, 2.0f},
        LookupCase{"last segment extended", {{0, 0}, {0.5f, 10}, {0.95f, 20}}, 0.97f, 20.444445f},
        LookupCase{"first segment extended", {{0.2f, 10}, {0.6f, 20}}, 0.1f, 7.5f},
        LookupCase{"extended below 0 gives 0", {{0.1f, 0}, {0.5f, 10}}, 0.05f, 0.0f},
        LookupCase{"negative amounts give 0", {{0, -5}, {1, -1}}, 0.5f, 0.0f},
        LookupCase{"one pair", {{0.5f, 7}}, 0.2f, 7.0f},
        LookupCase{"no pairs", {}, 0.2f, 0.0f},
        LookupCase{"zero-width last segment", {{0, 0}, {0.9f, 10}, {0.9f, 20}}, 0.95f, 20.0f}),
    [](const ::testing::TestParamInfo<LookupCase>& info) {
      std::string name;
      // GoogleTest accepts only letters, digits and underscores in these names and requires them
      // to be unique, so two cases must still differ after the replacement. The cast is needed
      // because isalnum is undefined for negative char values.
      for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST(CumulativeLookupTables, OutsideTheExtentsGivesZero) {
  tolv10::CumulativeTables tables;
  tables.resize(1, 1, 2);
  tables.pairCount(1, 1) = 2;
  tables.probability(1, 1, 2) = 1.0f;
  // Both amounts are 4, so a lookup inside the table gives 4 for any draw, and a 0 can only come
  // from the range check.
  tables.amount(1, 1, 1) = tables.amount(1, 1, 2) = 4.0f;
  EXPECT_EQ(tolv10::LookupCumulativeDistribution(0.5f, 1, 1, tables), 4.0f);
  // Index 0 and the index one past the end, for the row and for the table.
  for (const auto& [row, table] : {std::pair{0, 1}, std::pair{2, 1}, std::pair{1, 0}, std::pair{1, 2}})
    EXPECT_EQ(tolv10::LookupCumulativeDistribution(0.5f, row, table, tables), 0.0f) << row << " " << table;
  tables.pairCount(1, 1) = 9;  // more pairs than the extent: only the extent is read
  EXPECT_EQ(tolv10::LookupCumulativeDistribution(0.5f, 1, 1, tables), 4.0f);
}

// Slots 4 and 5 hold the age and the sex; the remaining slots are zero.
tolv10::ParticipantAttributeList Participant(int16_t age, int16_t sex) {
  tolv10::ParticipantAttributeList a{};
  a[4] = age;
  a[5] = sex;
  return a;
}

TEST(ComputeBodyFactor, BodySurfaceArea) {
  float factor = 0;
  // The body is given as weight in kilograms, then height in centimetres. Mode 1 gives the surface
  // area in square metres times 100. An error object converts to false when the call succeeded.
  EXPECT_FALSE(tolv10::ComputeBodyFactor(1, factor, Participant(35, 1), {70.0f, 170.0f}));
  EXPECT_EQ(factor, 183.12894f);  // 1.8312893 square metres
}

// The resting rate at 70 kg on both sides of every age band.
TEST(ComputeBodyFactor, RestingRateBySexAndAgeBand) {
  // The bands start at ages 3, 10, 18, 30 and 60, and the start belongs to the band: 59 still has
  // the factor of 30, while 60 has a new one. A comparison changed from < to <= would move one of
  // these ages into the neighbouring band. Sex 0 gives a factor too, not an error.
  const struct {
    int16_t sex, age;
    float factor;
  } cases[] = {
      {1, 35, 0.39448127f}, {1, 30, 0.39448127f}, {1, 59, 0.39448127f}, {1, 29, 0.41096249f},
      {1, 18, 0.41096249f}, {1, 17, 0.44628751f}, {1, 10, 0.44628751f}, {1, 9, 0.49275002f},
      {1, 3, 0.49275002f},  {1, 2, 0.97329372f},  {1, 60, 0.33125624f}, {2, 3, 0.44904375f},
      {2, 2, 0.95343757f},  {2, 60, 0.30459374f}, {0, 40, 0.3328875f},
  };
  for (const auto& c : cases) {
    float factor = 0;
    EXPECT_FALSE(tolv10::ComputeBodyFactor(2, factor, Participant(c.age, c.sex), {70.0f, 170.0f}));
    EXPECT_EQ(factor, c.factor) << "sex " << c.sex << " age " << c.age;
  }
}

TEST(ComputeBodyFactor, AnotherModeFailsTheRunWithItsGuardText) {
  for (const int16_t mode : {0, 3, -1}) {
    // The 7 must survive: a refused mode leaves the caller's factor as it was.
    float factor = 7.0f;
    const tolv10::ComputationError e = tolv10::ComputeBodyFactor(mode, factor, Participant(35, 1), {70, 170});
    ASSERT_TRUE(e) << mode;
    EXPECT_TRUE(e.isGuard());
    // A guard's text is the bare position; the file name passed in does not appear in it.
    EXPECT_EQ(e.text("any.agx"), "Error @ 30");
    EXPECT_STREQ(e.title(), "");  // the program's own title
    EXPECT_EQ(factor, 7.0f);
  }
}

// The kept factor is the computed one, worked out anew whenever the body, the age or the
// sex differs, for each mode on its own; another mode keeps nothing and gives its guard.
TEST(ComputeBodyFactor, MemoGivesTheComputedFactorForEveryParticipant) {
  // One memo serves all the calls, so each call meets what the earlier ones left behind. The list
  // repeats a call, switches between the modes, then changes height, weight, age and sex one at a
  // time, each time asking the other mode later with the changed input. A key that omits something
  // its mode depends on would return a stale factor.
  tolv10::BodyFactorMemo memo;
  const struct {
    int16_t mode, age, sex;
    tolv10::ParticipantBody body;
  } calls[] = {
      {1, 35, 1, {70, 170}}, {1, 35, 1, {70, 170}}, {2, 35, 1, {70, 170}}, {1, 35, 1, {70, 170}},
      {2, 35, 1, {70, 170}}, {2, 35, 1, {70, 160}}, {1, 35, 1, {70, 160}}, {1, 35, 1, {71, 160}},
      {2, 35, 1, {71, 160}}, {2, 9, 1, {71, 160}},  {2, 9, 2, {71, 160}},  {1, 9, 2, {71, 160}},
      {1, 9, 2, {-0.0f, 0.0f}}, {1, 9, 2, {0.0f, 0.0f}}, {2, 9, 2, {0.0f, 0.0f}}, {2, 9, 2, {-0.0f, 0.0f}},
  };
  for (const auto& c : calls) {
    // The two start from different values, so a call that fails to write its result cannot pass by
    // chance.
    float expected = 0, kept = -1;
    EXPECT_FALSE(tolv10::ComputeBodyFactor(c.mode, expected, Participant(c.age, c.sex), c.body));
    EXPECT_FALSE(memo.get(c.mode, kept, Participant(c.age, c.sex), c.body));
    // The last calls differ only in the sign of a zero weight. Since -0.0 == 0.0 holds, comparing
    // bits is what reveals a factor kept for the other sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(kept), std::bit_cast<uint32_t>(expected))
        << "mode " << c.mode << " age " << c.age << " sex " << c.sex << " body " << c.body.BodyWeightKg << " "
        << c.body.HeightCm;
  }
  float factor = 7.0f;
  // The memo is already filled here, and an unknown mode must still give the error rather than a
  // kept factor.
  const tolv10::ComputationError e = memo.get(3, factor, Participant(35, 1), {70, 170});
  ASSERT_TRUE(e);
  EXPECT_EQ(e.text("any.agx"), "Error @ 30");
  EXPECT_EQ(factor, 7.0f);
}

TEST(ComputationErrors, TextsByCode) {
  // The ending shared by codes 1 to 6. It begins with a space, so a message that already ends in
  // one has two there. The texts are compared whole, so spaces and spelling count.
  const std::string suffix =
      " This problem indicates a problem in /s/T.AGX that should have been automatically checked when this file "
      "was set up. Is if possible that you edited this file outside of the AGX file editor? If not, this file "
      "should be given to Halvern Software for diagnosis.";
  // Five records, one more than the four levels allowed. The messages with a limit of three levels
  // list the whole chain as well.
  const std::array<int16_t, 5> chain = {3, 8, 12, 15, 21};
  const std::string records = "record 3 refers to record 8 refers to record 12 refers to record 15 refers to record 21";
  // The reporting function depends on what the text needs: the nesting errors carry the chain of
  // records, the population error the code of the group it names, such as 5 for teens, and the
  // others just their number.
  const struct {
    tolv10::ComputationError error;
    std::string text;
  } cases[] = {
      {tolv10::ReportComputationError(1), "Error with SA in Sub Appexpos: ContactScenario = 0" + suffix},
      {tolv10::ReportComputationError(2), "Error with time units in Sub Appexpos: g_tu(t, 1) = 1" + suffix},
      {tolv10::ReportComputationError(3), "w52a = 0 in Sub Appexpos. " + suffix},
      {tolv10::ReportComputationError(4), "X = -1 in Sub Appexpos. " + suffix},
      {tolv10::ReportComputationError(5), "Error with PA in Sub Appexpos: ContactScenario = 0" + suffix},
      {tolv10::ReportComputationError(6), "Illegal assigntype in Sub Appexpos. " + suffix},
      {tolv10::ReportNestingError(7, chain),
       "In AGX file /s/T.AGX Contact distribution recursion is limited to four levels. The following recursion "
       "sequence will not pass this test:  " + records},
      {tolv10::ReportComputationError(8),
       "You are using a cumulative distribution function for oral exposure (as a percent of dermal/oral exposure) "
       "that has a value greater than 100%. This is not allowed. Can't continue. Check AGX file /s/T.AGX"},
      {tolv10::ReportPopulationError(5),
       "In AGX file /s/T.AGX, dermal with hand-to-mouth, the ratio of oral to dermal is greater than 1.0. Check "
       "your data input for population Teens 13-19 "},
      {tolv10::ReportPopulationError(1),
       "In AGX file /s/T.AGX, dermal with hand-to-mouth, the ratio of oral to dermal is greater than 1.0. Check "
       "your data input for population Infants (<1 yr)"},
      {tolv10::ReportNestingError(10, chain),
       "In AGX file /s/T.AGX residue distribution recursion is limited to four levels. The following recursion "
       "sequence will not pass this test: " + records},
      {tolv10::ReportComputationError(11),
       "Recursive distributions not allowed with Hand-to-mouth percent. This is used in AGX file /s/T.AGX"},
      {tolv10::ReportNestingError(12, chain),
       "In AGX file /s/T.AGX residue distribution with 'Either-Or Index' is limited to three levels. The following "
       "recursion sequence will not pass this test: " + records},
      {tolv10::ReportNestingError(13, chain),
       "In AGX file /s/T.AGX contact distribution with 'Either-Or Index' is limited to three levels. The following "
       "recursion sequence will not pass this test: " + records},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.error);
    // These errors are not guards, so they have the module's own title, where a guard has an empty
    // one.
    EXPECT_FALSE(c.error.isGuard());
    EXPECT_EQ(c.error.text("/s/T.AGX"), c.text) << "code " << c.error.code;
    EXPECT_STREQ(c.error.title(), "Tolvane computational module problem");
  }
  // An error made by default means success, which is what the callers test for.
  EXPECT_FALSE(tolv10::ComputationError{});
}

}  // namespace
