// Residue and contact records evaluated for a residential call: values by type, nesting,
// draws and their order, values shared between routes, time capture, the applicator
// exposure and the hand-to-mouth percent, and their trace lines.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/textio.h"
#include "common/core/random_draws.h"
#include "tolv10/core/driver/iteration_dietary.h"
#include "tolv10/core/residential/record_evaluation.h"
#include "tolv10/tests/scripted_draws.h"

namespace {

using tolv10::testing::ScriptedDraws;

using tolv10::AppexposCallState;
using tolv10::EvaluationContext;

// One route row with records 0 to 30 on both sides, two residue scenarios and a
// distribution file of 10 stored values (1 to 10), 5 at the limit of detection (0.25) and
// 5 zeros.
class RecordEvaluationTest : public ::testing::Test {
 protected:
  // Sizes each table before anything is written into it, then hands their addresses to the
  // context, so edits a test makes to the library, scenario or file tables are seen by the next
  // evaluation. The closing beginCall lets a test evaluate at once; a test that needs a fresh call
  // within its body repeats it.
  RecordEvaluationTest() {
    lib.resize(1, 30, 30, 2, 4);
    agx.resize(1, 2);
    shared.resize(30, 30);
    state.resize(30, 30);
    files.filesPerRow = 1;
    files.set.files.resize(4);
    for (int v = 1; v <= 10; ++v) files.set.values.push_back(static_cast<float>(v));
    tolv10::DistributionFileStats& f = files.set.files[3];  // row 1, file 1
    // Record numbers start at 1, so record 1 is values[0] and the tenth stored value is 10.
    f.FirstRecord = 1;
    f.StoredCount = 10;
    // The count is cumulative: 10 stored values plus 5 at the limit of detection. Over a total of
    // 20, draws below 0.5 give a stored value, draws from 0.5 to below 0.75 give 0.25, and the
    // rest give 0.
    f.StoredLodCount = 15;
    f.TotalCount = 20;
    f.LodResidue = 0.25f;
    ctx.libraries = &lib;
    ctx.scenarios = &agx;
    ctx.residueFiles = &files;
    ctx.contactFiles = &files;
    ctx.shared = &shared;
    ctx.RouteRow = 1;
    ctx.Route = 2;
    ctx.FirstRouteOfDay = true;
    ctx.IndividualConstants = constants;
    state.beginCall();
  }

  // Writes the type and all three parameters, so a record number reused by a later case of a loop
  // keeps no parameter from the earlier one.
  void set(bool contact, int record, int16_t type, float p1 = 0, float p2 = 0, float p3 = 0) {
    if (contact) {
      lib.contactType(1, record) = type;
      lib.contactParam(1, record, 1) = p1;
      lib.contactParam(1, record, 2) = p2;
      lib.contactParam(1, record, 3) = p3;
    } else {
      lib.residueType(1, record) = type;
      lib.residueParam(1, record, 1) = p1;
      lib.residueParam(1, record, 2) = p2;
      lib.residueParam(1, record, 3) = p3;
    }
  }
  // Does not begin a new call. Two evaluations in a row therefore share the call state unless the
  // test calls beginCall between them.
  float eval(bool contact, int record) {
    return contact ? tolv10::EvaluateContact(ctx, state, draws, record)
                   : tolv10::EvaluateResidue(ctx, state, draws, record);
  }
  // Slot 1 matches the RouteRow of 1 set in the constructor, so changes made through this
  // reference reach the evaluated row.
  tolv10::AgxRowTables& row() { return agx.rows[1]; }

  tolv10::RunLibraryTables lib;
  tolv10::AgxScenarioTables agx;
  tolv10::SharedRouteValues shared;
  tolv10::RowDistributionFiles files;
  // Slot 0 is only a filler, as constants are numbered from 1: a type 13 record with first
  // parameter 1 gives 4.5.
  std::vector<float> constants{0, 4.5f};
  AppexposCallState state;
  EvaluationContext ctx;
  ScriptedDraws draws;
};

// A case for both sides: records 1.. as (type, p1, p2, p3), record 1 evaluated at level 1.
struct Record {
  int16_t type;
  float p1 = 0, p2 = 0, p3 = 0;
};
// One set of records serves both sides, so a case may use only types that give the same value and
// draw count on each. Only the nesting codes differ and have a field per side.
struct EvalCase {
  const char* name;
  std::vector<Record> records;
  std::vector<float> draws;
  float value;
  std::size_t drawsTaken;
  // Zero means that no error is expected and the value is compared. Any other code means that the
  // value is not looked at.
  int16_t errorResidue = 0, errorContact = 0;   // nesting error codes
};

// Either-or and binary records compare strictly: a draw equal to the probability counts as not
// below it, so 0.3 against 0.3 gives 0 and 0.29 gives 1. For the file cases, 0.47 x 20 = 9.4 falls
// in the tenth value. A plain value may stand in fifth place, but a fifth record that refers
// onward is an error. Cases with an empty draw list can still expect four draws, because combining
// records draw without using the number.
const EvalCase kEvalCases[] = {
    // Record 1 draws once (unused), record 2 once for its three uses: 0.5 cubed.
    {"MultiplicativeOfOneUniformThreeTimes", {{8, 2, 2, 2}, {1, 0, 2}}, {0.9f, 0.25f}, 0.125f, 2},
    {"EitherOrProbabilityZeroTakesParameterThree", {{14, 0, 2, 3}, {-1, 5}, {-1, 7}}, {0.0f}, 7, 1},
    {"EitherOrProbabilityOneTakesParameterTwo", {{14, 1, 2, 3}, {-1, 5}, {-1, 7}}, {0.99f}, 5, 1},
    {"BinaryAtItsProbabilityGivesZero", {{12, 0.3f}}, {0.3f}, 0, 1},
    {"BinaryBelowItsProbabilityGivesOne", {{12, 0.3f}}, {0.29f}, 1, 1},
    {"DivisionByZeroGivesZero", {{10, 2, 3}, {-1, 4}, {-1, 0}}, {0.5f}, 0, 1},
    {"DivisionOfTwoRecords", {{10, 2, 3}, {-1, 4}, {-1, 8}}, {0.5f}, 0.5f, 1},
    {"ExponentOfANegativeBaseGivesZero", {{11, 2, 3}, {-1, -2}, {-1, 2}}, {0.5f}, 0, 1},
    {"ExponentOfTwoRecords", {{11, 2, 3}, {-1, 3}, {-1, 2}}, {0.5f}, 9, 1},
    {"NormalBelowZeroGivesZero", {{4, -5, 1}}, {0.5f}, 0, 1},
    {"DeterministicDrawsNothing", {{-1, 2.5f}}, {}, 2.5f, 0},
    {"IndividualConstantDrawsOnceUnused", {{13, 1}}, {0.7f}, 4.5f, 1},
    {"NoRecordGivesZero", {{0}}, {}, 0, 0},
    {"FileTenthStoredValue", {{6, 1}}, {0.47f}, 10, 1},
    {"FileLimitOfDetectionFromHalf", {{6, 1}}, {0.5f}, 0.25f, 1},
    {"FileLimitOfDetectionBelowThreeQuarters", {{6, 1}}, {0.74f}, 0.25f, 1},
    {"FileZeroFromThreeQuarters", {{6, 1}}, {0.75f}, 0, 1},
    // Parameters naming no record of the run (above the highest, below 0) are skipped.
    {"ParameterOutsideTheRecordsIsSkipped", {{9, 99, -4, 2}, {-1, 6}}, {0.5f}, 6, 1},
    {"FourLevelsEvaluate", {{8, 2}, {8, 3}, {8, 4}, {8, 5}, {-1, 3}}, {}, 3, 4},
    {"FifthCombiningLevelStops", {{8, 2}, {8, 3}, {8, 4}, {8, 5}, {9, 6}, {-1, 3}}, {}, 0, 4, 10, 7},
    {"FifthEitherOrLevelStops", {{14, 1, 2}, {14, 1, 3}, {14, 1, 4}, {14, 1, 5}, {14, 1, 6}, {-1, 3}}, {}, 0, 4, 12, 13},
    // Own draws first, referenced records depth first in parameter order; record 2's draw
    // is cached: 2 + 40 x 2.
    {"DrawOrderDepthFirst", {{9, 2, 3}, {1, 0, 10}, {8, 4, 2}, {1, 0, 100}}, {0.1f, 0.2f, 0.3f, 0.4f}, 82, 4},
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on a failure, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const EvalCase& c, std::ostream* os) { *os << c.name; }

// The parameter is a pair of case and side; true selects the contact side, the same meaning as the
// flag of set and eval.
class RecordEvaluationCases : public RecordEvaluationTest,
                              public ::testing::WithParamInterface<std::tuple<EvalCase, bool>> {};

TEST_P(RecordEvaluationCases, GivesTheValueWithItsDraws) {
  const auto& [c, contact] = GetParam();
  // Records are numbered from 1 while the list is indexed from 0, hence the shift; parameters in
  // the table refer to these shifted numbers.
  for (std::size_t i = 0; i < c.records.size(); ++i)
    set(contact, static_cast<int>(i) + 1, c.records[i].type, c.records[i].p1, c.records[i].p2, c.records[i].p3);
  draws.draws = c.draws;
  const float value = eval(contact, 1);
  const int16_t error = contact ? c.errorContact : c.errorResidue;
  EXPECT_EQ(state.error.code, error);
  if (error != 0) {
    // The failing cases all link record n to record n + 1, so the reported chain is the same for
    // each of them.
    EXPECT_EQ(state.error.chain, (std::array<int16_t, 5>{1, 2, 3, 4, 5}));
  } else {
    EXPECT_FLOAT_EQ(value, c.value);
  }
  // Checked for failing cases too: the fifth record must be refused before it draws, which leaves
  // the count at 4.
  EXPECT_EQ(draws.taken, c.drawsTaken);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordEvaluationCases,
                         ::testing::Combine(::testing::ValuesIn(kEvalCases), ::testing::Bool()),
                         [](const auto& info) {
                           // Each case is instantiated twice and GoogleTest needs unique names, so
                           // the side is added to the case name.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_Contact" : "_Residue");
                         });

TEST_F(RecordEvaluationTest, ResidueWithTwoParametersReadsOnlyTwoForADivision) {
  set(false, 1, 10, 2, 3, 4);
  set(false, 2, -1, 8);
  set(false, 3, -1, 2);
  set(false, 4, -1, 2);
  // 8 / 2 / 2 = 2. With the parameter count cut to 2 below, the third divisor is left out and 8 /
  // 2 = 4.
  EXPECT_FLOAT_EQ(eval(false, 1), 2.0f);
  lib.g_ResidueDistParamCount = 2;
  // Starts a new call, so that nothing kept from the first evaluation can serve the second.
  state.beginCall();
  EXPECT_FLOAT_EQ(eval(false, 1), 4.0f);
}

TEST_F(RecordEvaluationTest, ContactSubtractionAndMassBalance) {
  // Type 15 takes the first record from the second: 5 - 2 = 3, and an exact 0 is still accepted.
  // Type 16 gives 1 - (1 - first)^second: 1 - 0.9^3 = 0.271. With 1.5 and 0.5 the base is -0.5,
  // whose root is not a real number; the power counts as 0 and the result is 1.
  const struct {
    int16_t type;
    float first, second, value;
  } cases[] = {{15, 2, 5, 3}, {15, 4, 4, 0}, {16, 0.1f, 3, 0.271f}, {16, 0.1f, 0, 0},
               // A negative base to a broken power counts as power 0.
               {16, 1.5f, 0.5f, 1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.type);
    set(true, 1, k.type, 2, 3);
    set(true, 2, -1, k.first);
    set(true, 3, -1, k.second);
    state.beginCall();
    EXPECT_FLOAT_EQ(eval(true, 1), k.value);
    EXPECT_FALSE(state.error);
  }
  set(true, 1, 15, 2, 3);
  set(true, 2, -1, 5);
  set(true, 3, -1, 2);
  state.beginCall();
  // 2 - 5 is below zero, so the result is reported through the error state and the returned value
  // is ignored here.
  eval(true, 1);
  ASSERT_TRUE(state.error.negativeSubtraction);
  EXPECT_EQ(state.error.text("C:\\A.AGX"),
            "Error with subtraction distribution type 15 in AGX file C:\\A.AGX.  Negative result. Can't continue "
            "until this is corrected.");
  EXPECT_STREQ(state.error.title(), "");
  EXPECT_TRUE(state.error.informationIcon());
}

TEST_F(RecordEvaluationTest, NestingMessagesNameFiveRecords) {
  const std::array<int16_t, 5> chain{1, 2, 3, 4, 5};
  // The two messages are not built alike: the contact one starts with a capital and has two spaces
  // before the first record, the residue one has one space. The comparison is exact, so joining
  // the two texts would fail here.
  EXPECT_EQ(tolv10::ReportNestingError(7, chain).text("P"),
            "In AGX file P Contact distribution recursion is limited to four levels. The following recursion "
            "sequence will not pass this test:  record 1 refers to record 2 refers to record 3 refers to record 4 "
            "refers to record 5");
  EXPECT_EQ(tolv10::ReportNestingError(10, chain).text("P"),
            "In AGX file P residue distribution recursion is limited to four levels. The following recursion "
            "sequence will not pass this test: record 1 refers to record 2 refers to record 3 refers to record 4 "
            "refers to record 5");
}

// Sharing code 1, routes 2 and 3: the first route stores, the second takes the value
// without a draw, whatever the value (0 and -1 among them).
TEST_F(RecordEvaluationTest, SharedValuesPassFromTheStoringRoute) {
  for (const bool contact : {false, true}) {
    // 0 and -1 could be mistaken for "nothing stored". Testing them shows that presence is kept
    // apart from the value itself.
    for (const float stored : {0.0f, -1.0f, 2.5f}) {
      SCOPED_TRACE(std::to_string(contact) + " " + std::to_string(stored));
      ctx.ResidueRouteSharing = ctx.ContactRouteSharing = 1;
      tolv10::ClearSharedRouteValues(shared);
      set(contact, 1, 1, stored, stored);  // uniform over a single value
      // Sets the count of taken draws back to zero as well, so the counts below hold for this
      // combination alone.
      draws = {};
      ctx.Route = 2;
      ctx.FirstRouteOfDay = true;
      state.beginCall();
      EXPECT_EQ(eval(contact, 1), stored);
      ctx.Route = 3;
      ctx.FirstRouteOfDay = false;
      // Without a new call the second route might get its value from the call state rather than
      // from the shared values.
      state.beginCall();
      plat::PrintWriter trace;
      ctx.trace = &trace;
      EXPECT_EQ(eval(contact, 1), stored);
      ctx.trace = nullptr;
      // The count still includes the storing route's draw, so 1 means that the reusing route took
      // none.
      EXPECT_EQ(draws.taken, 1u);
      // Skips the heading line and compares the 410 line, which marks a reused value where an
      // evaluated one gives 411. Fourteen characters are fixed and the fifteenth is the sign
      // position: a minus for -1, a blank for 0 and 2.5.
      EXPECT_EQ(trace.contents().substr(trace.contents().find("\r\n") + 2, 15), " 410          " + std::string(1, stored < 0 ? '-' : ' '));
      // A new day empties the shared values: route 3 draws again.
      tolv10::ClearSharedRouteValues(shared);
      state.beginCall();
      eval(contact, 1);
      EXPECT_EQ(draws.taken, 2u);
    }
  }
}

TEST_F(RecordEvaluationTest, SharingCodesChooseTheStoringAndReusingRoutes) {
  // (code, storing route, reusing route)
  const int cases[][3] = {{2, 1, 2}, {3, 1, 3}, {4, 2, 3}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k[0]);
    ctx.ContactRouteSharing = static_cast<int16_t>(k[0]);
    tolv10::ClearSharedRouteValues(shared);
    set(true, 1, 1, 0, 10);
    // The two draws differ on purpose: a uniform from 0 to 10 gives 5 at 0.5 and 7 at 0.7, so a
    // second route that drew for itself would show in the value as well as in the count.
    draws = {{0.5f, 0.7f}};
    ctx.Route = k[1];
    // Stays false for both routes, so with codes 2 to 4 the route number, not this flag, decides
    // which route stores.
    ctx.FirstRouteOfDay = false;
    state.beginCall();
    EXPECT_EQ(eval(true, 1), 5.0f);
    ctx.Route = k[2];
    state.beginCall();
    EXPECT_EQ(eval(true, 1), 5.0f);
    EXPECT_EQ(draws.taken, 1u);
  }
}

TEST_F(RecordEvaluationTest, TimeCaptureOfContactRecords) {
  ctx.TimekeepingInUse = true;
  ctx.ContactRouteSharing = 1;
  set(true, 1, -1, 0);
  // Tag 1 marks a time-in record and tag 2, used further down, a time-out record.
  lib.contactTimeTag(1, 1) = 1;
  // Route 1: a time-in value of 0 counts as 1; the trace and the shared value keep 0.
  ctx.Route = 1;
  plat::PrintWriter trace;
  ctx.trace = &trace;
  EXPECT_EQ(eval(true, 1), 1.0f);
  EXPECT_EQ(state.TimeInValue, 1.0f);
  EXPECT_EQ(trace.contents(), "CONTACTCALCS\r\n 411  1 -1     0 \r\n");
  EXPECT_TRUE(shared.SharedContactValues.has(1, shared.FileDaySerial));
  // The raw 0 must be stored: the change to 1 belongs to route 1, and a route that reuses the
  // value must not inherit it.
  EXPECT_EQ(shared.SharedContactValues.get(1), 0.0f);
  ctx.trace = nullptr;
  // Route 2: 0 stays 0.
  ctx.Route = 2;
  // With sharing left on, route 2 could take the value stored above instead of evaluating the
  // record.
  ctx.ContactRouteSharing = 0;
  // Puts back -1, the state in which a time is noted, since route 1 has already filled it.
  state.TimeInValue = -1;
  EXPECT_EQ(eval(true, 1), 0.0f);
  EXPECT_EQ(state.TimeInValue, 0.0f);
  // A time-out record under an unmarked product notes its own value; later ones are not noted.
  set(true, 2, 8, 3, 4);
  set(true, 3, -1, 6);
  set(true, 4, -1, 0.5f);
  lib.contactTimeTag(1, 3) = 2;
  state.TimeOutValue = -1;
  // The product is 6 x 0.5 = 3, while the noted time-out is the 6 of the tagged record 3, not the
  // result of the record that refers to it.
  EXPECT_EQ(eval(true, 2), 3.0f);
  EXPECT_EQ(state.TimeOutValue, 6.0f);
  set(true, 5, -1, 9);
  lib.contactTimeTag(1, 5) = 2;
  eval(true, 5);
  EXPECT_EQ(state.TimeOutValue, 6.0f);
}

TEST_F(RecordEvaluationTest, ScenarioResidueByElapsedDay) {
  tolv10::AgxResidueScenario& sc = row().scenarios[1];
  // Indexed by elapsed day and giving a column, which then picks the residue record: day 1 leads
  // to column 1 and record 3, day 2 to column 2 and record 4.
  sc.ResidueColumnByDay = {1, 1, 2};
  sc.ResidueAssignment[1] = 3;
  sc.ResidueAssignment[2] = 4;
  set(false, 3, -1, 7);
  set(false, 4, 1, 0, 10);
  draws.draws = {0.25f};
  plat::PrintWriter trace;
  ctx.trace = &trace;
  const struct {
    int elapsed, persistence;
    bool self;
    float value;
    const char* lines;
  } cases[] = {
      {5, 5, true, 0, "EXPOSCALCS\r\n 401 \r\n"},
      {5, 5, false, 0, "EXPOSCALCS\r\n 402 \r\n"},
      {3, 5, true, 0, "EXPOSCALCS\r\n 403 \r\n"},
      {1, 2, true, 7, "EXPOSCALCS\r\n 404           1 \r\n 411  3 -1  7 \r\n"},
      {2, 3, false, 2.5f, "EXPOSCALCS\r\n 404           2 \r\n 411  4  1  2.5 \r\n"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.lines);
    trace.clear();
    EXPECT_EQ(tolv10::EvaluateScenarioResidue(ctx, state, draws, 1, k.elapsed, k.persistence, k.self), k.value);
    EXPECT_EQ(trace.contents(), k.lines);
  }
  // Four of the five cases must leave the draws alone: three end before any record is read and one
  // reads a fixed value.
  EXPECT_EQ(draws.taken, 1u);
}

// Contact set 1 with periods ending in weeks 10 and 30, set 2 with one period to week 52.
class ApplicatorTest : public RecordEvaluationTest {
 protected:
  ApplicatorTest() {
    tolv10::AgxRowTables& r = row();
    r.RowRouteCode = 2;
    r.ContactPeriodCount = {0, 2, 1};
    // Slot 0 of these lists is a filler, as sets and periods are numbered from 1. Last weeks must
    // rise within a set, since a period runs from the week after the previous one's end.
    r.ContactPeriodLastWeek[1] = {0, 10, 30};
    r.ContactPeriodLastWeek[2] = {0, 52};
    // Set 1 uses contact record 1 (0.1) in its first period and record 2 (0.2) in its second; set
    // 2 uses record 3 (0.3).
    r.ApplicatorContactAssignment[1] = {0, 1, 2};
    r.ApplicatorContactAssignment[2] = {0, 3};
    r.scenarios[1].ApplicatorResidueRecord = 5;
    set(true, 1, -1, 0.1f);
    set(true, 2, 1, 0.2f, 0.2f);
    set(true, 3, -1, 0.3f);
    set(false, 5, 1, 3, 3);
    ctx.trace = &trace;
  }
  // Clears the trace but keeps the exposure array, so successive calls show that a result replaces
  // the earlier one and is not added to it. The parameter named set hides the fixture's method of
  // that name here.
  void apply(int set, int day) {
    trace.clear();
    tolv10::ComputeApplicatorExposure(ctx, state, draws, set, day, 1, std::span<float, 4>(exposure));
  }
  std::array<float, 4> exposure{};
  plat::PrintWriter trace;
};

TEST_F(ApplicatorTest, PeriodOfTheDayAndContactTimesResidue) {
  // Weeks have seven days, so day 210 is the last of week 30 and day 211 opens week 31, past the
  // last period of set 1. Nothing is evaluated or drawn.
  apply(1, 211);
  EXPECT_EQ(trace.contents(), " 3101 \r\n");
  EXPECT_EQ(draws.taken, 0u);
  EXPECT_EQ(exposure[2], 0.0f);

  apply(1, 210);  // period 2: contact 0.2 (one draw), residue 3 (one draw)
  EXPECT_EQ(trace.contents(),
            " 3102  2 \r\nCONTACTCALCS\r\n 411  2  1     .2 \r\n 1001  .2 \r\nEXPOSCALCS\r\n 411  5  1  3 \r\n"
            " 1002  2  3 \r\n");
  EXPECT_EQ(draws.taken, 2u);
  EXPECT_EQ(exposure[2], 0.2f * 3.0f);
  EXPECT_EQ(exposure[0], 0.0f);

  apply(1, 70);  // period 1: the second application of the day replaces the first
  EXPECT_EQ(trace.contents().substr(0, 10), " 3102  1 \r");
  EXPECT_EQ(exposure[2], 0.1f * 3.0f);
  // Day 70 closes week 10 and day 71 opens week 11, so this pair pins the edge between the two
  // periods.
  apply(1, 71);
  EXPECT_EQ(trace.contents().substr(0, 10), " 3102  2 \r");

  // The weekend set ends in week 52: nothing is cut, day 360 takes its last period.
  apply(2, 360);
  // Days 358 to 364 make up week 52, so day 360 is still inside the single period of set 2.
  EXPECT_EQ(trace.contents().substr(0, 10), " 3102  1 \r");
  EXPECT_EQ(exposure[2], 0.3f * 3.0f);
}

TEST_F(ApplicatorTest, ContactRecordZeroDrawsNoResidue) {
  row().ApplicatorContactAssignment[1][1] = 0;
  apply(1, 5);
  // The trace stops after the contact value, with no residue heading. Residue record 5 is a
  // uniform and would have taken a draw if it had been evaluated.
  EXPECT_EQ(trace.contents(), " 3102  1 \r\nCONTACTCALCS\r\n 411  0  0     0 \r\n 1001  0 \r\n");
  EXPECT_EQ(draws.taken, 0u);
  EXPECT_EQ(exposure[2], 0.0f);
}

// The hand-to-mouth percent of population 3.
TEST_F(RecordEvaluationTest, HandToMouthPercent) {
  // Both points of the cumulative table hold 100.5, so the draw does not matter: the percent is
  // above 100 and the case gives error 8.
  lib.cumulative.pairCount(1, 1) = 2;
  lib.cumulative.probability(1, 1, 1) = 0;
  lib.cumulative.probability(1, 1, 2) = 1;
  lib.cumulative.amount(1, 1, 1) = 100.5f;
  lib.cumulative.amount(1, 1, 2) = 100.5f;
  ctx.PopulationCode = 3;
  // A fixed 105 is cut to 100 without an error, while 110 gives 0 with error 9. Values that would
  // fall below zero give 0 quietly. An additive entry is refused with error 11, but only after its
  // draw has been taken; a binary entry gives 0 with no error.
  const struct {
    const char* name;
    int16_t type;
    float p1, p2;
    float value;
    std::size_t draws;
    int16_t error = 0;
  } cases[] = {
      {"Percent", -1, 25, 0, 25, 0},
      {"PercentCutTo100", -1, 105, 0, 100, 0},
      {"PercentOf110", -1, 110, 0, 0, 0, 9},
      {"NormalBelowZero", 4, -3, 0.001f, 0, 1},
      {"LognormalMeanZero", 5, 0, 1, 0, 1},
      {"CumulativeAbove100", 7, 1, 0, 0, 1, 8},
      {"Additive", 9, 1, 2, 0, 1, 11},
      {"Binary", 12, 1, 0, 0, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    row().HandToMouthType[3] = k.type;
    // Parameters start at slot 1 here, so the leading 0 is a filler.
    row().HandToMouthParam[3] = {0, k.p1, k.p2, 0};
    draws = {};
    state.beginCall();
    EXPECT_EQ(tolv10::DrawHandToMouthPercent(ctx, state, draws), k.value);
    EXPECT_EQ(draws.taken, k.draws);
    EXPECT_EQ(state.error.code, k.error);
  }
  EXPECT_EQ(tolv10::ReportPopulationError(3).text("P"),
            "In AGX file P, dermal with hand-to-mouth, the ratio of oral to dermal is greater than 1.0. Check your data "
            "input for population Children 3-5");
}

// A Pareto row is stored as location, shape, high bound by the residue distribution list
// and by the contact, residue and constant libraries (and copied from a contact record
// into the hand-to-mouth entries): location 2 and shape 3 at u = 0.5 give
// 2 / 0.5^(1/3) in every reader.
TEST_F(RecordEvaluationTest, EveryReaderTakesAParetoRowAsLocationAndShape) {
  const float location = 2, shape = 3, u = 0.5f;
  // About 2.52. A reader that swapped the two parameters would give 3 / 0.5^(1/2), about 4.24, so
  // the unequal location and shape make a mix-up visible.
  const float expected = static_cast<float>(2.0 / std::pow(0.5, 1.0 / 3.0));
  tolv10::RdlTables rdl;
  rdl.recreate();
  rdl.RdlTypes[1] = common::kRdlPareto;
  rdl.RdlParams[1] = {0, location, shape, 0};
  tolv10::DistributionSet noFiles;
  // The readers are stored as functions and run only in the loop below, after the draws and the
  // call state are reset; each then writes its own record and draw.
  const struct {
    const char* reader;
    std::function<float()> value;
  } cases[] = {
      {"dietary list row",
       [&] {
         float residue = -1;
         // An ASSERT cannot be used in a lambda that returns a value, so a failed read leaves the
         // -1, which then fails the comparison too.
         EXPECT_TRUE(tolv10::ListResidue(rdl, nullptr, 1, u, residue));
         return residue;
       }},
      {"contact library record",
       [&] {
         set(true, 1, tolv10::kHeldPareto, location, shape);
         draws.draws = {u};
         return eval(true, 1);
       }},
      {"residue library record",
       [&] {
         set(false, 1, tolv10::kHeldPareto, location, shape);
         draws.draws = {u};
         return eval(false, 1);
       }},
      {"hand-to-mouth entry",
       [&] {
         ctx.PopulationCode = 3;
         row().HandToMouthType[3] = tolv10::kHeldPareto;
         row().HandToMouthParam[3] = {0, location, shape, 0};
         draws.draws = {u};
         return tolv10::DrawHandToMouthPercent(ctx, state, draws);
       }},
      {"constant library record",
       [&] { return tolv10::ConstantValue(tolv10::kConstantPareto, {location, shape, 0}, u, noFiles); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reader);
    draws = {};
    state.beginCall();
    EXPECT_FLOAT_EQ(c.value(), expected);
    EXPECT_EQ(state.error.code, 0);
  }
}

// A lognormal row's log-scale shape is worked out once per run: the list rows, both
// library sides, the constants and the hand-to-mouth entries give, from their prepared
// shapes, the values their parameters give bit for bit, each record (population) from its
// own row's shape.
TEST_F(RecordEvaluationTest, LognormalShapesPreparedOnceGiveTheRowsOwnValues) {
  // The rows cover a mean of 0, a high bound just above the mean, a spread wider than the mean,
  // very small values and a mean above 100 percent. They differ from each other so that a shape
  // taken from a neighbouring row would change the result.
  const struct {
    float mean, sd, bound;
  } rows[] = {{0.5f, 0.4f, 0}, {3, 10, 0}, {2, 0.1f, 2.05f}, {0, 1, 0}, {1e-3f, 5e-4f, 0}, {120, 0.5f, 0}};
  // Includes both ends of the draw range: 0 and the largest float below 1.
  const float draws01[] = {0.0f, 0.001f, 0.3f, 0.5f, 0.97f, 0.99999994f};
  tolv10::RdlTables rdl;
  rdl.recreate();
  // Hides the fixture's member of the same name, which holds the individual constants and plays no
  // part here.
  tolv10::ConstantTables constants;
  constants.resize(static_cast<int16_t>(std::size(rows)));
  for (std::size_t k = 0; k < std::size(rows); ++k) {
    const int record = static_cast<int>(k) + 1;
    rdl.RdlTypes[k + 1] = common::kRdlLognormal;
    rdl.RdlParams[k + 1] = {0, rows[k].mean, rows[k].sd, rows[k].bound};
    set(true, record, tolv10::kHeldLognormal, rows[k].mean, rows[k].sd, rows[k].bound);
    set(false, record, tolv10::kHeldLognormal, rows[k].mean, rows[k].sd, rows[k].bound);
    constants.g_ConstantType[k + 1] = tolv10::kConstantLognormal;
    constants.g_ConstantParam[k + 1] = {rows[k].mean, rows[k].sd, rows[k].bound};
    row().HandToMouthType[k + 1] = tolv10::kHeldLognormal;  // population k + 1
    row().HandToMouthParam[k + 1] = {0, rows[k].mean, rows[k].sd, rows[k].bound};
  }
  // The shapes are worked out from the rows as they stand, so this must follow the loop that fills
  // them; a row changed afterwards would no longer match its shape.
  const std::vector<common::LognormalShape> listShapes = tolv10::RowShapesOf(rdl);
  const tolv10::LibraryShapes libraryShapes = tolv10::PrepareLibraryShapes(lib, &agx);
  constants.PrepareShapes();
  tolv10::DistributionSet noFiles;
  for (std::size_t k = 0; k < std::size(rows); ++k) {
    const int record = static_cast<int>(k) + 1;
    for (const float u : draws01) {
      SCOPED_TRACE("row " + std::to_string(record) + ", u " + std::to_string(u));
      float expected = 0, listValue = -1;
      float v = u;
      common::GetLognormalQuantile(v, rows[k].mean, rows[k].sd, rows[k].bound, expected);
      ASSERT_TRUE(tolv10::ListResidue(rdl, nullptr, record, u, listValue, listShapes));
      // Exact equality, not the tolerant float comparison: a prepared shape must not move the
      // value even in the last bit.
      EXPECT_EQ(listValue, expected);
      for (const bool contact : {true, false}) {
        ctx.shapes = &libraryShapes;
        draws = {{u}};
        state.beginCall();
        EXPECT_EQ(eval(contact, record), expected) << (contact ? "contact" : "residue");
      }
      EXPECT_EQ(tolv10::ConstantValue(tolv10::kConstantLognormal, constants.g_ConstantParam[k + 1], u, noFiles,
                                      &constants.shapes[k + 1]),
                expected);
      ctx.PopulationCode = static_cast<int16_t>(record);
      float percent[2];
      int16_t error[2];
      // Runs the same entry without and with prepared shapes and compares the two runs with each
      // other. The raw quantile would not do as the expected value, since percents are cut or
      // refused above 100, as with the row of mean 120.
      for (const bool prepared : {false, true}) {
        ctx.shapes = prepared ? &libraryShapes : nullptr;
        draws = {{u}};
        state.beginCall();
        percent[prepared] = tolv10::DrawHandToMouthPercent(ctx, state, draws);
        error[prepared] = state.error.code;
      }
      // Comparing the bits also tells 0 from -0 and would accept two equal NaN patterns, neither
      // of which a float comparison does.
      EXPECT_EQ(std::bit_cast<uint32_t>(percent[1]), std::bit_cast<uint32_t>(percent[0])) << "hand to mouth";
      EXPECT_EQ(error[1], error[0]);
    }
  }
}

TEST_F(RecordEvaluationTest, TracingChangesNoValueAndNoDraw) {
  set(true, 1, 9, 2, 3);
  set(true, 2, 5, 2, 1);
  set(true, 3, 3, 0, 1, 4);
  std::vector<float> values[2];
  std::size_t taken[2];
  for (int traced = 0; traced < 2; ++traced) {
    plat::PrintWriter trace;
    ctx.trace = traced ? &trace : nullptr;
    // Each call takes three draws, one for the sum itself and one for each of its two records, so
    // two calls use up all six.
    draws = {{0.1f, 0.6f, 0.3f, 0.8f, 0.2f, 0.9f}};
    for (int call = 0; call < 2; ++call) {
      // Begins a new call each time, so the second evaluation draws afresh instead of reusing
      // values kept from the first.
      state.beginCall();
      values[traced].push_back(eval(true, 1));
    }
    taken[traced] = draws.taken;
  }
  EXPECT_EQ(values[0], values[1]);
  EXPECT_EQ(taken[0], taken[1]);
  // Guards the two comparisons above: they would also hold if neither pass had drawn anything.
  EXPECT_EQ(taken[0], 6u);
}

}  // namespace
