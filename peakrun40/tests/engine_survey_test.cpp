// Intake file layouts, demographic codes and population membership.
#include <gtest/gtest.h>

#include <limits>

#include "peakrun40/core/engine_steps.h"
#include "peakrun40/tests/engine_test_support.h"

namespace peakrun40 {
namespace {

using testing::Food;
using testing::Header;
using testing::IntakeFileBytes;
using testing::Person;

// Entry i carries combination 1, 2, 3 and so on for day 1 and 5, 4, 3 and so on for day 2, both
// cycling within 1 to 5, so a parsed value tells which day and position it came from.
// personWith(3, 2) gives 10, 20 and 30 grams at 800, then 5 and 10 grams at 1900.
Person personWith(int k1, int k2) {
  Person p;
  for (int i = 0; i < k1; ++i) p.day1.push_back({static_cast<int16_t>(1 + i % 5), 10.0f * (i + 1), 800});
  for (int i = 0; i < k2; ++i) p.day2.push_back({static_cast<int16_t>(5 - i % 5), 5.0f * (i + 1), 1900});
  return p;
}

TEST(EngineIntake, WalksHeadersRecordGroupsAndFoodEntries) {
  for (bool eo : {false, true}) {
    SCOPED_TRACE(eo ? "eating occasions" : "daily totals");
    Header a;
    a.id = 101;
    // The middle person is absent and takes up two bytes of flag, which the walk has to step over
    // to reach the third.
    a.persons = {personWith(3, 2), Person{}, personWith(0, 1)};
    a.persons[1].present = false;
    a.persons[1].spn = 2;
    a.persons[2].spn = 3;
    Header notHeader;
    notHeader.id = 0;
    notHeader.persons = {};
    Header empty;
    empty.id = 102;
    std::string bytes = IntakeFileBytes({a}, eo);
    // 33 + (2 + 39 + 35 + 5e) + 2 + (76 + 1e): a group of 3 + 2 entries is 106 or 116 bytes.
    const size_t e = eo ? 8 : 6;
    // For daily totals this is 33 + 106 + 2 + 82 = 223 bytes, for eating occasions 33 + 116 + 2 +
    // 84 = 235.
    ASSERT_EQ(bytes.size(), 33 + (76 + 5 * e) + 2 + (76 + e));
    std::string zeroId = IntakeFileBytes({notHeader}, eo);
    // Byte 29 is the low byte of the count. A record with id 0 must be passed over as its 33 bytes
    // alone: if the 5 were followed, the header of participant 102 behind it would be read as
    // presence flags.
    zeroId[29] = 5;  // a record group count on a record that is not a header
    bytes += zeroId + IntakeFileBytes({empty}, eo);

    SurveyData out;
    out.EatingOccasion = eo;
    std::string error;
    ASSERT_TRUE(ParseIntakeFile(bytes, "intake4.dat", 2, 12, out, error)) << error;
    ASSERT_EQ(out.Headers.size(), 2u);
    // Three record groups are announced in the header, but only the two persons present are
    // counted.
    EXPECT_EQ(out.Headers[0].PersonCount, 2);
    EXPECT_EQ(out.Headers[1].ParticipantId, 102);
    EXPECT_EQ(out.Headers[1].PersonCount, 0);
    ASSERT_EQ(out.Persons.size(), 2u);
    EXPECT_EQ(out.Persons[0].K1, 3);
    EXPECT_EQ(out.Persons[0].K2, 2);
    // Entries are numbered from 0 through the whole file. The first person owns 0 to 4, three of
    // day 1 and then two of day 2, so entry 3 is the 5 grams of day 2 and the next person starts
    // at 5.
    EXPECT_EQ(out.Persons[1].FirstEntry, 5);
    EXPECT_EQ(out.EntryCombination[5], 5);
    EXPECT_FLOAT_EQ(out.EntryGrams[3], 5.0f);
    // Both survey days of a person are added up: 3 + 2 for the first, against 1 for the other.
    EXPECT_EQ(out.MaxDayEntries, 5);
    // Daily totals have no clock field, so the array stays empty instead of holding zeros.
    EXPECT_EQ(out.EntryClock.size(), eo ? 6u : 0u);
    if (eo) {
      EXPECT_EQ(out.EntryClock[4], 1900);
    }
  }
}

TEST(EngineIntake, RefusesDamagedFiles) {
  Header h;
  h.id = 7;
  h.persons = {personWith(2, 0)};
  // The sound file is 33 + 76 + 2 * 6 = 121 bytes. The damaged copies count their offsets from it:
  // byte 33 starts the presence flag and byte 109 the combination of the first food entry.
  const std::string good = IntakeFileBytes({h}, false);
  struct Case {
    const char* name;
    std::string bytes;
    // Only a piece of the message, looked up with find, so the wording around it may change
    // without breaking the case.
    const char* expected;
  } cases[] = {
      {"presence flag 2", [&] { std::string b = good; b[33] = 2; return b; }(), "presence flag 2"},
      {"combination above the food forms", [&] { std::string b = good; b[33 + 76] = 13; return b; }(),
       "food-form combination 13 outside 1 to 12"},
      {"cut inside the food entries", good.substr(0, good.size() - 3), "cut off"},
      {"empty", "", "holds no participant"},
      {"no header but zero records", std::string(2 * 33, '\0'), "holds no participant"},
      {"body weight not a number",
       [&] {
         Header nan = h;
         // The id and sample person differ from those of h, so the message can name them only by
         // taking them from the record.
         nan.id = 4711;
         nan.persons[0].spn = 3;
         nan.persons[0].bodyWeight = std::numeric_limits<float>::quiet_NaN();
         return IntakeFileBytes({nan}, false);
       }(),
       "Body weight that is not a number for participant 4711 (sample person 3)"},
      {"body weight infinite",
       [&] {
         Header inf = h;
         // Infinity is expected under the same wording as a value that is not a number.
         inf.persons[0].bodyWeight = std::numeric_limits<float>::infinity();
         return IntakeFileBytes({inf}, false);
       }(),
       "Body weight that is not a number for participant 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SurveyData out;
    std::string error;
    EXPECT_FALSE(ParseIntakeFile(c.bytes, "intake4.dat", 2, 12, out, error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_NE(error.find("intake4.dat"), std::string::npos);
  }
}

// Trailing bytes too few for a header are no participant: they are counted, not read.
TEST(EngineIntake, ATailShorterThanAHeaderIsCountedAndLeftOut) {
  Header h;
  h.id = 7;
  h.persons = {personWith(2, 0)};
  const std::string good = IntakeFileBytes({h}, false);
  // A header takes 33 bytes, so 32 is the longest tail that cannot hold one, and 0 is the file
  // with nothing to ignore.
  for (std::size_t tail : {0u, 1u, 20u, 32u}) {
    SurveyData out;
    std::string error;
    ASSERT_TRUE(ParseIntakeFile(good + std::string(tail, '\x5a'), "intake4.dat", 2, 12, out, error)) << error;
    ASSERT_EQ(out.Files.size(), 1u);
    EXPECT_EQ(out.Files[0].IgnoredTailBytes, static_cast<int32_t>(tail));
    EXPECT_EQ(out.Headers.size(), 1u);
    EXPECT_EQ(out.Persons.size(), 1u);
  }
}

// A negative age counts months, so -5 is an infant of 5 months. The case names below call f10
// "field 10"; f11 is the nursing field.
RawPersonFields raw(int age, char sex, char f10, char f11, char race = '2', char hisp = ' ', int m = 5, int d = 1,
                    float bw = 70) {
  RawPersonFields f;
  f.RawAge = static_cast<int16_t>(age);
  f.Sex = sex;
  f.PregLact = f10;
  f.Nursing = f11;
  f.Race = race;
  f.Hispanic = hisp;
  f.Month = static_cast<int16_t>(m);
  f.Day = static_cast<int16_t>(d);
  f.BodyWeight = bw;
  return f;
}

TEST(EngineDemographics, CodesFromTheRawFieldsOfBothSurveys) {
  struct Case {
    const char* name;
    int type;
    RawPersonFields f;
    // Only the codes listed here are compared; a case says nothing about the others.
    std::vector<std::pair<int, int>> codes;  // index, value
  };
  // Many cases sit on a border. Code 6 of a 3-year-old comes from the nursing field, that of a
  // 4-year-old from field 10. Seasons turn on the 21st: 20 March still gives 4, 21 March gives 1.
  // A weight of 70.5 gives 70, where rounding half up would give 71.
  const std::vector<Case> cases = {
      {"infant of 5 months, nursing", 2, raw(-5, '1', '4', '1'), {{3, 5}, {4, 0}, {12, 2}, {13, 0}, {8, 1}, {6, 5}}},
      {"infant of 5 months, not nursing", 2, raw(-5, '2', '4', '2'), {{8, 2}, {6, 6}}},
      {"woman of 30, lactating", 2, raw(30, '2', '2', ' '), {{6, 2}, {8, 4}, {12, 3}, {13, 5}, {14, 1}}},
      {"woman of 30, field 10 is 7", 2, raw(30, '2', '7', ' '), {{6, 0}, {8, 10}}},
      {"child of 3, nursing, pregnant field", 2, raw(3, '1', '1', '1'), {{6, 5}, {8, 5}, {13, 2}}},
      {"child of 4 keeps field 10", 2, raw(4, '1', '4', '1'), {{6, 4}}},
      {"NHANES leaves season and region", 2, raw(30, '1', '4', ' ', '1', ' ', 3, 21), {{1, 0}, {2, 0}, {11, 0}, {7, 1}}},
      {"NHANES race outside 1-4 is not carried over", 2, raw(30, '1', '4', ' ', '7'), {{7, 0}}},
      {"sex neither 1 nor 2: no category", 2, raw(40, '9', '4', ' '), {{8, 0}, {5, 9}}},
      {"man of 60", 2, raw(60, '1', '4', ' '), {{8, 9}, {12, 1}, {13, 6}, {14, 0}}},
      {"girl of 16", 2, raw(16, '2', '4', ' '), {{8, 8}, {12, 3}, {13, 4}, {14, 1}}},
      {"body weight rounds half to even", 2, raw(30, '1', '4', ' ', '2', ' ', 5, 1, 70.5f), {{9, 70}}},
      {"21 March is spring", 0, raw(30, '1', '4', ' ', '2', ' ', 3, 21), {{1, 1}, {2, 3}, {11, 3}}},
      {"20 March is winter", 0, raw(30, '1', '4', ' ', '2', ' ', 3, 20), {{1, 4}}},
      {"21 December is winter", 0, raw(30, '1', '4', ' ', '2', ' ', 12, 21), {{1, 4}}},
      {"20 December is fall", 0, raw(30, '1', '4', ' ', '2', ' ', 12, 20), {{1, 3}}},
      {"CSFII Hispanic origin", 0, raw(30, '1', '4', ' ', '1', '3'), {{7, 1}}},
      {"CSFII white, black, other", 0, raw(30, '1', '4', ' ', '2', '5'), {{7, 3}}},
      {"CSFII race other", 0, raw(30, '1', '4', ' ', '9', ' '), {{7, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The region is '3' in every case: CSFII carries it into codes 2 and 11, while NHANES is
    // expected to leave both at 0.
    const auto codes = ComputeDemographicCodes(c.type, '3', c.f);
    for (auto [index, value] : c.codes) EXPECT_EQ(codes[index], value) << "code " << index;
  }
}

// A run state with the given custom populations and no standard population.
struct MembershipRig {
  // state and ui stand before run because members are built in the order of declaration and run is
  // built from both.
  AcuteRunState state;
  plat::ScriptedUi ui;
  AcuteEngineRun run{state, ui, {}};
  // Populations are numbered from 1, so each vector has one slot more than it uses: the 7 custom
  // slots leave room for populations 1 to 6.
  explicit MembershipRig(int databaseType, std::vector<int> standard = {}) {
    state.ConsumptionDatabase = static_cast<int16_t>(databaseType);
    state.StandardPopulationCount = databaseType == 0 ? 33 : 24;
    auto& s = run.Settings;
    s.PassIterations = 1;
    s.StandardSelected.assign(state.StandardPopulationCount + 1, 0);
    for (int k : standard) s.StandardSelected[k] = 1;
    s.SelectedStandardCount = static_cast<int16_t>(standard.size());
    s.CustomPopulationCount = 0;
    s.CustomDemographics.assign(7, {});
    s.CustomAgeUnits.assign(7, {0, 0});
    s.CustomNoRestriction.assign(7, 0);
  }
  // options[attribute] = values of options 0..; all seasons, regions and races unless given.
  void addCustom(std::map<int, std::vector<int>> options) {
    auto& s = run.Settings;
    const int c = ++s.CustomPopulationCount;
    auto& d = s.CustomDemographics[c];
    // Option 0 of these attributes means no restriction. Attribute 4 gets no such default, so a
    // case has to say which sexes it takes.
    for (int a = 1; a <= 3; ++a) d[a][0] = 1;
    d[5][0] = 1;
    d[6][0] = 1;
    for (auto& [a, values] : options) {
      // The default is cleared before the given values go in; otherwise option 0 would stay on
      // beside a restriction that does not mention it.
      for (auto& v : d[a]) v = 0;
      for (size_t o = 0; o < values.size(); ++o) d[a][o] = static_cast<int16_t>(values[o]);
    }
    // With option 0 off, options 1 and 2 are the lower age in months and years, 3 and 4 the upper
    // one. A bound without years is in months (unit 1), else in years (unit 2): {0, 3, 0, 0, 2} is
    // 3 months to 2 years, units 1 and 2.
    if (d[6][0] == 0) {
      s.CustomAgeUnits[c][0] = d[6][2] == 0 ? 1 : 2;
      s.CustomAgeUnits[c][1] = d[6][4] == 0 ? 1 : 2;
    }
    // Season, region and race decide this flag; sex, nursing and age do not enter into it.
    s.CustomNoRestriction[c] = (d[1][0] == 1 && d[2][0] == 1 && d[3][0] == 1) ? 1 : 0;
  }
  std::vector<bool> members(const RawPersonFields& f, int sexCode) {
    // The population codes must be set up first, since their count sizes the arrays below. Totals
    // start at zero on each call, so they describe the last person tested.
    SetUpPopulationCodes(run);
    const int n = run.Pops.Count;
    run.Totals.WeightAll.assign(n + 1, 0);
    run.Totals.CountAll.assign(n + 1, 0);
    run.Day.PopulationMember.assign(n + 1, 0);
    run.Day.DayPasses = 2;
    IntakePerson p;
    p.RawAge = f.RawAge;
    // The sex code is given apart from f.Sex, and the caller has to keep the two in step.
    p.SexCode = static_cast<int16_t>(sexCode);
    p.SampleWeight = 100;
    p.Codes = ComputeDemographicCodes(state.ConsumptionDatabase, '1', f);
    TestPopulationMembership(run, p);
    std::vector<bool> out;
    for (int slot = 1; slot <= n; ++slot) out.push_back(run.Day.PopulationMember[slot] != 0);
    return out;
  }
};

RawPersonFields person(int age, char sex = '1', char f10 = '4', char f11 = '2', char race = '2') {
  return raw(age, sex, f10, f11, race, ' ', 7, 1, 50);
}

TEST(EngineMembership, CustomPopulationsByAgeSexNursingAndSeason) {
  const std::vector<int> bothSexes{1, 1, 0, 0, 0};
  struct Case {
    const char* name;
    std::map<int, std::vector<int>> options;
    RawPersonFields f;
    int sexCode;
    bool member;
  };
  // The last case ticks all four seasons instead of option 0, and still nobody belongs, because
  // the season code is 0 in NHANES. For a 2-year-old, a lower bound of 6 months lets the child in
  // and one of 13 months does not.
  const std::vector<Case> cases = {
      {"5 months in 3 months to 2 years", {{4, bothSexes}, {6, {0, 3, 0, 0, 2}}}, person(-5), 1, true},
      {"5 months in 1 to 2 years", {{4, bothSexes}, {6, {0, 0, 1, 0, 2}}}, person(-5), 1, false},
      {"2 years in 6 months to 3 years", {{4, bothSexes}, {6, {0, 6, 0, 0, 3}}}, person(2), 1, true},
      {"2 years in 13 months to 2 years", {{4, bothSexes}, {6, {0, 13, 0, 0, 2}}}, person(2), 1, false},
      {"months to months takes infants only", {{4, bothSexes}, {6, {0, 0, 0, 11, 0}}}, person(1), 1, false},
      {"lactating woman, nursing option", {{4, {0, 0, 0, 0, 1}}}, person(30, '2', '2'), 2, true},
      {"lactating woman, neither option", {{4, {0, 0, 1, 0, 0}}}, person(30, '2', '2'), 2, false},
      {"field 10 is 7, neither option", {{4, {0, 0, 1, 0, 0}}}, person(30, '2', '7'), 2, true},
      {"a man in a female population", {{4, {0, 1, 0, 0, 0}}}, person(30), 1, false},
      {"nursing child in non-nursing population", {{4, bothSexes}, {5, {0, 1, 0}}}, person(2, '1', '4', '1'), 1, false},
      {"4 years old: no nursing test", {{4, bothSexes}, {5, {0, 0, 1}}}, person(4, '1', '4', '2'), 1, true},
      {"season restriction in NHANES takes nobody", {{1, {0, 1, 1, 1, 1}}, {4, bothSexes}}, person(30), 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MembershipRig rig(2);
    rig.addCustom(c.options);
    EXPECT_EQ(rig.members(c.f, c.sexCode), std::vector<bool>{c.member});
  }
}

TEST(EngineMembership, StandardPopulationsByCodeTables) {
  // NHANES: 1 all, 2 Hispanic (race 1), 16 code 12 = 2 (infants), 24 females 13-49.
  MembershipRig nhanes(2, {1, 2, 16, 24});
  EXPECT_EQ(nhanes.members(person(30, '2', '4', '2', '1'), 2), (std::vector<bool>{true, true, false, true}));
  // These totals have to be read before the next call of members, which clears them.
  EXPECT_EQ(nhanes.run.Totals.WeightAll[1], 200.0);  // sample weight x 2 day passes x 1 iteration
  EXPECT_EQ(nhanes.run.Totals.CountAll[2], 2.0);
  EXPECT_EQ(nhanes.members(person(-3), 1), (std::vector<bool>{true, false, true, false}));
  // CSFII: 2 spring (season 1 from a May date), 6 North East region (1), 33 females 13-49.
  MembershipRig csfii(0, {2, 6, 33});
  RawPersonFields may = person(20, '2');
  // person gives a date of 1 July, so the month is moved to reach the spring population.
  may.Month = 5;
  EXPECT_EQ(csfii.members(may, 2), (std::vector<bool>{true, true, true}));
}

}  // namespace
}  // namespace peakrun40
