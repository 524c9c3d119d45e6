#pragma once
// A small dietary run for the iteration tests: the set-up's food-form tables, a
// distribution list and its RDF values, and a water series.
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
#include <vector>

#include "tolv10/core/driver/iteration_dietary.h"

namespace tolv10::testing {

struct DietaryFixture {
  DriverResidueTables residues;
  WaterFormTables water;
  RdlTables rdl;
  DistributionSet rdf;
  std::vector<float> series;   // PE2 values: record r holds r
  DietaryRun run;

  FoodFormTables forms() const { return FoodFormsOf(residues, water); }
  float& multiplier(int ff) { return residues.FormMultiplier[static_cast<std::size_t>(ff)]; }
  float& residue(int ff) { return residues.file.FFResidue[static_cast<std::size_t>(ff)]; }
  int& pointer(int ff, int k) { return residues.file.FFPointers[static_cast<std::size_t>(ff)][static_cast<std::size_t>(k)]; }
  float& ratio(int ff, int k) { return residues.cumulativeRatio(ff, k); }

  explicit DietaryFixture(int nWaterYears = 0) {
    const std::size_t n = 21;
    residues.DistributionPairs = 2;
    residues.FormMultiplier.assign(n, 0.0f);
    residues.file.FFResidue.assign(n, 0.0f);
    residues.file.FFPointers.assign(n, std::vector<int>(3, 0));
    residues.CumulativeRatio.assign(n * 3, 0.0f);
    residues.WaterGroup.assign(n, 0);
    residues.WaterGroupCount = 1;
    water.PeWaterForm.assign(n, 0);
    water.WaterForm.assign(n, 0);
    water.DirectWaterForm.assign(n, 0);

    multiplier(1) = 0.0015f * 2.0f;
    residue(1) = 2.0f;
    multiplier(3) = 0.001f;
    residue(3) = 1.0f;
    pointer(3, 1) = 1;
    pointer(3, 2) = 6;
    ratio(3, 1) = 0.3f;
    ratio(3, 2) = 1.0f;
    for (int ff : {4, 5}) {
      multiplier(ff) = 0.001f;
      residue(ff) = 1.0f;
      water.WaterForm[static_cast<std::size_t>(ff)] = 1;
      residues.WaterGroup[static_cast<std::size_t>(ff)] = 1;
      pointer(ff, 1) = 2;
      ratio(ff, 1) = 1.0f;
      ratio(ff, 2) = 1.0f;
    }
    multiplier(6) = 0.001f;
    residue(6) = 1.0f;
    water.WaterForm[6] = 1;
    water.PeWaterForm[6] = nWaterYears > 0 ? 1 : 0;
    multiplier(7) = 0.003f;
    residue(7) = 3.0f;
    water.WaterForm[7] = 1;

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

    for (int r = 1; r <= 365 * 3; ++r) series.push_back(static_cast<float>(r));
    run.forms = forms();
    run.rdl = &rdl;
    run.rdf = &rdf;
    run.WaterValues = series;
    run.g_NWaterYears = nWaterYears;
    run.g_FirstWaterYear = 1961;
  }
  DietaryFixture(const DietaryFixture&) = delete;
  DietaryFixture& operator=(const DietaryFixture&) = delete;
};

}  // namespace tolv10::testing
