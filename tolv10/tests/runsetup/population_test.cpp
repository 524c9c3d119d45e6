// The run's population: region shares, the filter table and labels, and the test of one
// participant.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tolv10/core/driver/population.h"
#include "tolv10/core/runsetup/analysis_types.h"

namespace {

using tolv10::ParticipantAttributeList;
using tolv10::PopulationCounters;
using tolv10::PopulationTables;
using tolv10::RunSettings;

// Copies the fixed age-group names into the vector that BuildPopulationTables takes as its third
// argument.
std::vector<std::string> names() { return {tolv10::kAgeGroupNames.begin(), tolv10::kAgeGroupNames.end()}; }

// Baseline for the tests below: adults 20-49 (code 6), with every region and race slot on and only
// slot 0 of the seasons. Fields not set here keep the initial values of RunSettings, and the table
// cases rely on those, since men pass without g_IncludeMales being set.
RunSettings everyone() {
  RunSettings r;
  r.g_Races = {1, 1, 1, 1, 1};
  r.g_Regions = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  r.g_Seasons = {1, 0, 0, 0, 0};
  r.g_AgeGroupCode = 6;
  r.g_AgeLow = 20;
  r.g_AgeHigh = 49;
  return r;
}

TEST(Population, RegionSharesRunOverTheChosenRegions) {
  const tolv10::RegionShares two = tolv10::ComputeRegionShares({0, 1, 0, 1, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(two.SelectedRegionsPopulation, 14444865 + 46421564);
  // 14444865 / (14444865 + 46421564) = 0.2373, the first chosen region's part of the chosen total.
  EXPECT_NEAR(two.RegionCumulativeShare[1], 0.2373, 1e-4);
  // A region left out keeps 0 instead of repeating the running 0.2373, so the shares don't rise
  // steadily from slot to slot.
  EXPECT_EQ(two.RegionCumulativeShare[2], 0.0f);
  EXPECT_NEAR(two.RegionCumulativeShare[3], 1.0, 1e-6);
  // Slot 0 stays 0 here and the nine regions are set one by one; their populations must add up to
  // the total below.
  const tolv10::RegionShares all = tolv10::ComputeRegionShares({0, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  EXPECT_EQ(all.SelectedRegionsPopulation, 308745538);
  EXPECT_NEAR(all.RegionCumulativeShare[9], 1.0, 1e-6);
}

TEST(Population, TheFilterTableAndLabels) {
  RunSettings r = everyone();
  PopulationTables t = tolv10::BuildPopulationTables(r, 9, names());
  EXPECT_EQ(t.PopulationFilter[2][0], 1);
  EXPECT_EQ(t.PopulationFilter[3][0], 1);
  EXPECT_EQ(t.PopulationLabels[1], "Adults (20-49)");
  EXPECT_EQ(t.g_GroupAgeLow, 20);
  r.g_Regions[4] = 0;
  r.g_Seasons = {0, 0, 0, 0, 0};
  r.g_AgeGroupCode = 7;
  r.g_AgeLow = 5;
  r.g_AgeHigh = 10;
  t = tolv10::BuildPopulationTables(r, 9, names());
  EXPECT_EQ(t.PopulationFilter[2][0], 0);
  // The whole row is compared, so a stray entry in a later slot also fails.
  EXPECT_EQ(t.PopulationFilter[1], (std::array<int, 10>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t.PopulationLabels[1], "Ages 5 to 10");
  EXPECT_EQ(t.AgeTestMode, 2);
  EXPECT_EQ(t.g_GroupAgeHigh, 10);
  r.g_AgeLow = r.g_AgeHigh = 0;
  r.g_AgeGroupCode = 1;
  t = tolv10::BuildPopulationTables(r, 9, names());
  EXPECT_EQ(t.AgeTestMode, 1);
  EXPECT_EQ(t.PopulationFilter[6][3], 11);
}

// rawAge holds two units: above 0 it is years, while 0 or below is the negated age in months, so
// -11 is eleven months and 0 a newborn.
struct Person {
  std::string name;
  int rawAge, sex, status, race;
};

// Splits rawAge over two slots: -11 gives a[3] = 11 and a[4] = 0, while 30 gives a[3] = 0 and a[4]
// = 30. The braces zero every slot not assigned here.
ParticipantAttributeList attributes(const Person& p) {
  ParticipantAttributeList a{};
  a[3] = static_cast<int16_t>(p.rawAge <= 0 ? -p.rawAge : 0);
  a[4] = static_cast<int16_t>(p.rawAge > 0 ? p.rawAge : 0);
  a[5] = static_cast<int16_t>(p.sex);
  a[6] = static_cast<int16_t>(p.status);
  a[7] = static_cast<int16_t>(p.race);
  return a;
}

TEST(Population, TestPopulationFiltersTable) {
  struct Case {
    std::string name;
    std::function<void(RunSettings&)> choose;
    Person person;
    bool passes;
  };
  // The range 0 to 0 means under one year: eleven months passes, but twelve months fails just as
  // an age of 1 does.
  const auto infants = [](RunSettings& r) {
    r.g_AgeGroupCode = 1;
    r.g_AgeLow = r.g_AgeHigh = 0;
  };
  const auto other0to5 = [](RunSettings& r) {
    r.g_AgeGroupCode = 7;
    r.g_AgeLow = 0;
    r.g_AgeHigh = 5;
  };
  // The inner lambda captures status by value because it is called long after femaleStatus has
  // returned.
  const auto femaleStatus = [](int status) {
    return [status](RunSettings& r) {
      r.g_IncludeMales = 0;
      r.g_FemaleStatus = status;
    };
  };
  const std::vector<Case> cases = {
      {"InfantOneYearOld", infants, {"", 1, 1, 5, 1}, false},
      {"InfantNewborn", infants, {"", 0, 1, 5, 1}, true},
      {"InfantElevenMonths", infants, {"", -11, 1, 6, 1}, true},
      {"InfantTwelveMonths", infants, {"", -12, 1, 6, 1}, false},
      {"OtherInfantPasses", other0to5, {"", -3, 2, 5, 1}, true},
      {"OtherNursingTestedAtTwo",
       [=](RunSettings& r) { other0to5(r); r.g_IncludeNonNursing = 0; }, {"", 2, 2, 6, 1}, false},
      {"OtherNursingNotTestedAtThree",
       [=](RunSettings& r) { other0to5(r); r.g_IncludeNonNursing = 0; }, {"", 3, 2, 6, 1}, true},
      {"PregnantAndLactatingWithPregnant", femaleStatus(3), {"", 30, 2, 3, 1}, true},
      {"PregnantAndLactatingWithLactating", femaleStatus(4), {"", 30, 2, 3, 1}, true},
      {"PregnantAndLactatingWithNeither", femaleStatus(2), {"", 30, 2, 3, 1}, false},
      {"NeitherWithNeither", femaleStatus(2), {"", 30, 2, 4, 1}, true},
      {"GirlOfTwoNursing",
       [=](RunSettings& r) { other0to5(r); femaleStatus(1)(r); r.g_IncludeNonNursing = 0; }, {"", 2, 2, 5, 1},
       true},
      {"GirlOfTwoNotNursing",
       [=](RunSettings& r) { other0to5(r); femaleStatus(0)(r); r.g_IncludeNonNursing = 0; }, {"", 2, 2, 6, 1},
       false},
      {"SexCode3", [](RunSettings&) {}, {"", 30, 3, 4, 1}, false},
      {"UnchosenRace", [](RunSettings& r) { r.g_Races = {0, 1, 1, 0, 1}; }, {"", 30, 1, 4, 3}, false},
      {"ChosenRace", [](RunSettings& r) { r.g_Races = {0, 1, 1, 0, 1}; }, {"", 30, 1, 4, 2}, true},
      {"AgeOutsideTheRange", [](RunSettings&) {}, {"", 50, 1, 4, 1}, false},
  };
  for (const Case& c : cases) {
    // Each case starts from a new baseline, so no choice leaks into the next one.
    RunSettings r = everyone();
    c.choose(r);
    const PopulationTables t = tolv10::BuildPopulationTables(r, 9, names());
    PopulationCounters count;
    // With the arguments 7 and 3, a pass adds 3 to the unweighted size and 7 * 3 = 21 to the
    // weighted one; a participant who fails must leave both at 0.
    EXPECT_EQ(tolv10::TestPopulationFilters(t, attributes(c.person), c.person.rawAge, 7, 3, count), c.passes)
        << c.name;
    EXPECT_EQ(count.UnweightedPopulation, c.passes ? 3 : 0) << c.name;
    EXPECT_EQ(count.WeightedPopulation, c.passes ? 21 : 0) << c.name;
  }
}

TEST(Population, PopSizeEndsWithItsTwoSizes) {
  RunSettings r = everyone();
  PopulationTables t = tolv10::BuildPopulationTables(r, 9, names());
  // The weighted size comes first in the struct, but the text prints the unweighted one first.
  const PopulationCounters count{12345.5, 27};
  const std::string text = tolv10::PopSizeFileText(t, count, 9);
  EXPECT_EQ(text.substr(0, 47), "Population parameters: Adults (20-49)  All Seas");
  const std::string tail = "\r\n\r\nUnweighted population size =  27 \r\nWeighted population size  =  12345.5 \r\n";
  // If the text were shorter than the tail, the unsigned subtraction below would wrap and substr
  // would throw.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
  EXPECT_EQ(t.PopulationLabels[5], "All Races");
}

}  // namespace
