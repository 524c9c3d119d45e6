/*
 * Turns the run's population choices into filter tables, tests participants against them and
 * reports the population counted. BuildPopulationTables comes first; TestPopulationFilters then
 * reads its tables for each participant and adds those who pass to the counters. PopSizeFileText
 * prints the same tables with the counters, so it belongs after the last test. ComputeRegionShares
 * stands apart and needs only the region flags.
 */
#include "tolv10/core/driver/population.h"

#include <algorithm>

#include "platform/core/numforms.h"
#include "platform/core/textio.h"
#include "tolv10/core/reports/report_header.h"

namespace tolv10 {

RegionShares ComputeRegionShares(const std::array<int, 10>& regions) {
  RegionShares s;
  // The full sum is needed before a share can be taken, hence two loops. Two selected regions of
  // 30 and 10 get the cumulative shares 0.75 and 1.
  for (std::size_t i = 1; i <= 9; ++i)
    if (regions[i] != 0) s.SelectedRegionsPopulation += kRegionPopulation[i];
  double sum = 0;
  for (std::size_t i = 1; i <= 9; ++i) {
    // A region not selected keeps its initial share rather than repeating the running sum. With
    // nothing selected, this also avoids a division by zero.
    if (regions[i] == 0 || s.SelectedRegionsPopulation == 0) continue;
    sum += static_cast<double>(kRegionPopulation[i]) / static_cast<double>(s.SelectedRegionsPopulation);
    s.RegionCumulativeShare[i] = static_cast<float>(sum);
  }
  return s;
}

PopulationTables BuildPopulationTables(const RunSettings& run, int regionCount,
                                       const std::vector<std::string>& ageGroupNames) {
  PopulationTables t;
  auto& f = t.PopulationFilter;
  // Seasons: four zeros read as the whole year.
  std::array<int, 5> seasons = run.g_Seasons;
  if (seasons[1] == 0 && seasons[2] == 0 && seasons[3] == 0 && seasons[4] == 0) seasons[0] = 1;
  for (std::size_t k = 0; k <= 4; ++k)
    if (seasons[k] != 0) f[1][k] = 1;
  // Held to 0 to 9 to stay within the region flags. With no regions in use, the entry for all
  // regions is not set.
  const int regionsUsed = std::min(std::max(regionCount, 0), 9);
  bool allRegions = regionsUsed > 0;
  for (int r = 1; r <= regionsUsed; ++r) {
    if (run.g_Regions[static_cast<std::size_t>(r)] != 0) f[2][static_cast<std::size_t>(r)] = 1;
    else allRegions = false;
  }
  if (allRegions) f[2][0] = 1;
  bool allRaces = true;
  for (std::size_t k = 1; k <= 4; ++k) {
    if (run.g_Races[k] != 0) f[3][k] = 1;
    else allRaces = false;
  }
  if (allRaces) f[3][0] = 1;
  t.AllRacesSelected = f[3][0];
  if (run.g_IncludeMales == 1) {
    t.MalesSelected = 1;
    f[4][0] = 1;
  }
  if (run.g_IncludeFemales == 1) {
    t.FemalesSelected = 1;
    const int status = run.g_FemaleStatus;
    // Statuses 2 to 4 pick a narrower group of females; any other value falls back to entry 1,
    // which accepts every female.
    f[4][static_cast<std::size_t>(status >= 2 && status <= 4 ? status : 1)] = 1;
  }
  if (run.g_IncludeNursing != 0) f[5][1] = 1;
  if (run.g_IncludeNonNursing != 0) f[5][2] = 1;
  if (f[5][1] != 0 && f[5][2] != 0) f[5][0] = 1;
  // Two zero ages choose mode 1, which tests a[3] against 0 to 11; otherwise mode 2 tests a[4]
  // against the run's own limits.
  if (run.g_AgeLow == 0 && run.g_AgeHigh == 0) {
    f[6][1] = 0;
    f[6][3] = 11;
    f[6][2] = f[6][4] = 0;
    t.AgeTestMode = 1;
  } else {
    f[6][1] = f[6][3] = 0;
    f[6][2] = run.g_AgeLow;
    f[6][4] = run.g_AgeHigh;
    t.AgeTestMode = 2;
  }
  // A negative code becomes a very large index here, so it gets an empty label and no age bounds.
  const auto code = static_cast<std::size_t>(run.g_AgeGroupCode);
  t.PopulationLabels[1] = code < ageGroupNames.size() ? ageGroupNames[code] : "";
  if (run.g_AgeGroupCode == 7)
    t.PopulationLabels[1] = "Ages" + plat::strForm(static_cast<long long>(run.g_AgeLow)) + " to" +
                             plat::strForm(static_cast<long long>(run.g_AgeHigh));
  // Indexed by age group code: code 3 gives ages 3 to 5. The row for code 7 is not read, as that
  // group takes its ages from the run.
  static constexpr int kBounds[10][2] = {{0, 0},   {0, 0},   {1, 2},   {3, 5},   {6, 12},
                                         {13, 19}, {20, 49}, {0, 0},   {13, 49}, {50, 99}};
  if (run.g_AgeGroupCode == 7) {
    t.g_GroupAgeLow = run.g_AgeLow;
    t.g_GroupAgeHigh = run.g_AgeHigh;
  } else if (code <= 9) {
    t.g_GroupAgeLow = kBounds[code][0];
    t.g_GroupAgeHigh = kBounds[code][1];
  }
  return t;
}

bool TestPopulationFilters(const PopulationTables& t, const ParticipantAttributeList& a, int rawAge,
                           long statWeight, int iterations, PopulationCounters& count) {
  const auto& f = t.PopulationFilter;
  // Keeps the value within the filter's columns before it is used as an index.
  const auto option = [](int v) { return static_cast<std::size_t>(v >= 0 && v <= 9 ? v : 0); };
  if (t.AllRacesSelected == 0 && f[3][0] != 1 && !(a[7] >= 1 && a[7] <= 9 && f[3][option(a[7])] == 1)) return false;
  const int status = a[6];
  bool sex = false;
  if (a[5] == 1) {
    sex = t.MalesSelected == 1;
  } else if (a[5] == 2 && t.FemalesSelected == 1) {
    // The groups overlap: status 3 passes under entry 3 as well as entry 4.
    sex = f[4][1] == 1 || (f[4][2] == 1 && (status == 0 || status == 4)) ||
          (f[4][3] == 1 && (status == 1 || status == 3)) || (f[4][4] == 1 && (status == 2 || status == 3));
  }
  if (!sex) return false;
  // The nursing choice is tested only when a[4] is at most 2; older participants skip it.
  if (a[4] <= 2 &&
      !(f[5][0] != 0 || (f[5][1] != 0 && status == 5) || (f[5][2] != 0 && status == 6)))
    return false;
  if (t.AgeTestMode == 1) {
    if (rawAge > 0 || a[3] < f[6][1] || a[3] > f[6][3]) return false;
  } else if (t.AgeTestMode == 2) {
    if (a[4] < f[6][2] || a[4] > f[6][4]) return false;
  } else {
    return false;
  }
  // Reached only when every test has passed. A weight of 1500 with 20 iterations adds 30000 here
  // and 20 to the unweighted count.
  count.WeightedPopulation += static_cast<double>(statWeight) * static_cast<double>(iterations);
  count.UnweightedPopulation += static_cast<double>(iterations);
  return true;
}

std::string PopSizeFileText(PopulationTables& t, const PopulationCounters& count, int regionCount) {
  plat::PrintWriter out;
  int lines = 0;
  std::vector<std::string> labels(t.PopulationLabels.begin(), t.PopulationLabels.end());
  const std::vector<std::string> codes(kRegionCodes.begin(), kRegionCodes.end());
  WritePopulationParameters(out, lines, labels, t.PopulationFilter, codes, regionCount, t.AgeTestMode);
  // The call works on a copy of the labels, so they are copied back for t to have them as printed.
  std::copy(labels.begin(), labels.begin() + 7, t.PopulationLabels.begin());
  out.endl();
  out.text("Unweighted population size = ").num(count.UnweightedPopulation).endl();
  out.text("Weighted population size  = ").num(count.WeightedPopulation).endl();
  return out.contents();
}

}  // namespace tolv10
