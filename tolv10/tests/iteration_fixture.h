#pragma once
// A small dietary run for the iteration tests: food-form tables, a distribution list and
// its RDF values, and a participant's survey days.
//
// Food forms (g_NRACFF 20, two pointer columns):
//   1  point residue 2 ppm, factor 1.5 / 1000: factor product 0.003
//   2  commodity without residue: factor product 0 (dropped when read)
//   3  sampled: pointers 1 (constant 5) and 6 (constant 7), cumulative ratios .3 and 1
//   4, 5  water forms of water group 1, both sampling list entry 2 (uniform 0 to 10)
//   6  tap water replaced by the water series (residue 1, factor 1 / 1000)
//   7  bottled water with a point residue of 3 ppm (factor product 0.003)
// List: 1 constant 5; 2 uniform 0 to 10; 3 RDF values (8 stored 1..8, 2 LODs of 0.25,
// 10 zeros); 4 triangular -1, 0, 1; 5 type 7 (not sampled); 6 constant 7.
//
// Eating(day1, day2): a participant of the parsed intake data with those survey days.
#include <vector>

#include "tolv10/core/driver/iteration_dietary.h"

namespace tolv10::testing {

// A participant found in the intake data whose survey days are views of day1 and day2.
inline ParticipantIntake Eating(const std::vector<IntakeEntry>& day1, const std::vector<IntakeEntry>& day2,
                                float bodyWeight = 60) {
  ParticipantIntake p;
  p.Found = true;
  p.BodyWeight = bodyWeight;
  p.Day[1] = day1;
  p.Day[2] = day2;
  return p;
}

struct DietaryFixture {
  DietaryFormTables forms;
  RdlTables rdl;
  DistributionSet rdf;
  std::vector<float> water;   // PE2 values: record r holds r
  DietaryRun run;

  explicit DietaryFixture(int nWaterYears = 0) {
    forms.resize(20, 2, 2);
    forms.FormMultiplier[1] = 0.0015f * 2.0f;
    forms.FormResidue[1] = 2.0f;
    forms.FormMultiplier[3] = 0.001f;
    forms.FormResidue[3] = 1.0f;
    forms.pointer(3, 1) = 1;
    forms.pointer(3, 2) = 6;
    forms.ratio(3, 1) = 0.3f;
    forms.ratio(3, 2) = 1.0f;
    for (int ff : {4, 5}) {
      forms.FormMultiplier[ff] = 0.001f;
      forms.FormResidue[ff] = 1.0f;
      forms.WaterForm[ff] = 1;
      forms.WaterGroup[ff] = 1;
      forms.pointer(ff, 1) = 2;
      forms.ratio(ff, 1) = 1.0f;
      forms.ratio(ff, 2) = 1.0f;
    }
    forms.FormMultiplier[6] = 0.001f;
    forms.FormResidue[6] = 1.0f;
    forms.WaterForm[6] = 1;
    forms.PeWaterForm[6] = nWaterYears > 0 ? 1 : 0;
    forms.FormMultiplier[7] = 0.003f;
    forms.FormResidue[7] = 3.0f;
    forms.WaterForm[7] = 1;

    rdl.recreate();
    auto entry = [&](int i, int type, float p1, float p2 = 0, float p3 = 0) {
      rdl.RdlTypes[static_cast<std::size_t>(i)] = type;
      rdl.RdlParams[static_cast<std::size_t>(i)] = {0, p1, p2, p3};
    };
    entry(1, -1, 5);
    entry(2, 1, 0, 10);
    entry(3, 6, 0);
    entry(4, 3, -1, 0, 1);
    entry(5, 7, 0);
    entry(6, -1, 7);
    rdl.RdlHighIndex = 6;
    rdf.files.resize(7);
    for (int i = 1; i <= 8; ++i) rdf.values.push_back(static_cast<float>(i));
    DistributionFileStats& s = rdf.files[3];
    s.FirstRecord = 1;
    s.StoredCount = 8;
    s.StoredLodCount = 10;
    s.TotalCount = 20;
    s.LodResidue = 0.25f;

    for (int r = 1; r <= 365 * 3; ++r) water.push_back(static_cast<float>(r));
    run.forms = &forms;
    run.rdl = &rdl;
    run.rdf = &rdf;
    run.WaterValues = water;
    run.g_NWaterYears = nWaterYears;
    run.g_FirstWaterYear = 1961;
  }
};

}  // namespace tolv10::testing
