/*
 * Turns the binned exposures of a first pass into a low and a high bound, and writes the
 * participant-iterations that lie between the bounds in force. ComputeCecBounds builds a falling
 * curve of the per cent of the population above each bin edge, and BoundAt reads a bound off it. A
 * record lists non-zero exposures, then non-zero contributions by route row, each list after its
 * count. CecRowTable carries those contributions, summed over days beforehand for window analyses.
 */
#include "tolv10/core/driver/cec_output.h"

#include "platform/core/clock.h"
#include "tolv10/core/reports/bin_tables.h"

namespace tolv10 {

namespace {

int Fail(plat::Ui& ui, const char* text) {
  ui.msg(text, kCecComputationTitle, plat::Buttons::OK, plat::Icon::Information);
  return 1;
}

// The exposure at which the per cent of the population above falls to p: 0 when it is
// reached at bin 0, else interpolated within the bin where it is reached.  The search
// compares in single precision.
float BoundAt(const std::vector<float>& upper, const std::vector<double>& above, int last, float p) {
  int i = 0;
  while (static_cast<float>(above[static_cast<std::size_t>(i)]) > p && i < last) ++i;
  // The per cent above is already at or below p at zero exposure; the caller turns this 0 into a
  // message.
  if (i == 0) return 0.0f;
  const std::size_t k = static_cast<std::size_t>(i);
  const double span = above[k - 1] - above[k];
  // With 12 per cent above the lower edge, 8 above the upper edge and p = 10, t is 2 / 4 = 0.5,
  // midway between the edges. A flat bin would divide by zero, so its upper edge is taken.
  const double t = span != 0.0 ? (above[k - 1] - p) / span : 1.0;
  return static_cast<float>(upper[k - 1] + static_cast<double>(upper[k] - upper[k - 1]) * t);
}

void WriteCategoryLine(plat::PrintWriter& out, int kind, int category, float value) {
  out.num(kind).num(category).num(value).endl();
}

}  // namespace

int ComputeCecBounds(const PeriodResults& r, ExposureCell cell, float lowPercentAbove, float highPercentAbove,
                     float& CecLowBound, float& CecHighBound, plat::Ui& ui) {
  const int N = r.BinCount;
  const std::size_t kk = static_cast<std::size_t>(cell.kind), cc = static_cast<std::size_t>(cell.category);
  const float maximum = r.HighestExposure[kk][cc];
  std::vector<float> upper = BinBoundaries(r.BinScale[kk][cc], N);
  int last = N;
  // Bin N + 1 holds what lies beyond the last boundary and has no upper edge of its own, so the
  // highest exposure closes it.
  if (maximum > upper[static_cast<std::size_t>(N)]) {
    upper.push_back(maximum);
    last = N + 1;
  }
  std::vector<int64_t> weight(static_cast<std::size_t>(last) + 1);
  int occupied = 0;
  for (int k = 0; k <= last; ++k) {
    weight[static_cast<std::size_t>(k)] = r.BinWeights(cell.kind, cell.category, k);
    if (weight[static_cast<std::size_t>(k)] != 0) ++occupied;
  }
  // Bin 0 counts as one of the three, so at least two bins of non-zero exposure must hold weight.
  if (occupied < 3) return Fail(ui, kCecNotEnoughVariation);
  while (last > 1 && weight[static_cast<std::size_t>(last)] == 0) --last;
  if (upper[static_cast<std::size_t>(N)] > maximum) upper[static_cast<std::size_t>(N)] = maximum;

  const double W = r.WeightedPopulation, U = r.WeightedUsers;
  std::vector<double> above(static_cast<std::size_t>(last) + 1);
  // Non-users, W - U, count as zero exposures beside the weight of bin 0. With W = 1000, U = 400
  // and 100 in bin 0, 70 per cent lie at zero and above[0] is 30.
  above[0] = 100.0 - ((W - U + static_cast<double>(weight[0])) / W) * 100.0;
  for (std::size_t k = 1; k <= static_cast<std::size_t>(last); ++k) {
    above[k] = above[k - 1] - (static_cast<double>(weight[k]) / W) * 100.0;
    if (above[k] < 0.0) above[k] = 0.0;
  }

  const float low = BoundAt(upper, above, last, lowPercentAbove);
  if (low == 0.0f) return Fail(ui, kCecLowBoundZero);
  // Zero per cent above asks for the highest exposure itself, which needs no interpolation.
  const float high = highPercentAbove == 0.0f ? maximum : BoundAt(upper, above, last, highPercentAbove);
  if (high == 0.0f) return Fail(ui, kCecHighBoundZero);
  CecLowBound = low;
  CecHighBound = high;
  return 0;
}

void CecRowTable::resize(int rows, int days) {
  rows_ = rows;
  days_ = days;
  // Row 0 and category 0 take up space so that callers can index from 1: 3 rows without days give
  // 4 * 7 * 1 = 28 values. Earlier contents are lost.
  data_.assign(static_cast<std::size_t>(rows + 1) * 7 * static_cast<std::size_t>(days + 1), 0.0f);
}

void CecRowTable::clear() { std::fill(data_.begin(), data_.end(), 0.0f); }

// Adds to what rows already holds at day 0, so a caller wanting one window alone clears rows
// first. Both end days are included and must exist in daily, since the index is not checked.
void AddCecWindowContributions(CecRowTable& rows, const CecRowTable& daily, int firstDay, int lastDay) {
  for (int r = 1; r <= rows.rows() && r <= daily.rows(); ++r)
    for (int c = 1; c <= 6; ++c)
      for (int d = firstDay; d <= lastDay; ++d) rows.at(r, c) += daily.at(r, c, d);
}

bool WriteCecRecord(plat::PrintWriter& out, const ExposureSources& s, const IterationIdentity& who,
                    const IterationExposureTable& x, const std::array<int, 2>& LastCategory, const CecRowTable& rows,
                    float CecLowBound, float CecHighBound) {
  const ExposureCell cell = CecExposureCell(s);
  const float E = x[static_cast<std::size_t>(cell.kind)][static_cast<std::size_t>(cell.category)];
  if (E < CecLowBound || E > CecHighBound) return false;
  out.num(who.ParticipantNumber).num(who.HouseholdNumber).num(1).num(who.SamplePersonNumber).num(who.Iteration);
  out.num(who.Sex).num(who.Age).num(who.BodyWeight).num(static_cast<long long>(who.StatisticalWeight));
  if (s.HasWater()) out.num(who.WaterYear);
  out.endl();
  if (!s.IncludeNonDietary) {
    // The count precedes its lines, so the counting and writing loops must keep the same non-zero
    // test.
    int n = 0;
    for (int c = 4; c <= 6; ++c) n += x[0][static_cast<std::size_t>(c)] != 0.0f;
    out.num(n).endl();
    for (int c = 4; c <= 6; ++c)
      if (x[0][static_cast<std::size_t>(c)] != 0.0f) WriteCategoryLine(out, 0, c, x[0][static_cast<std::size_t>(c)]);
  } else {
    int n = 0;
    for (int k = 0; k <= 1; ++k)
      for (int c = 0; c <= LastCategory[static_cast<std::size_t>(k)]; ++c)
        n += x[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] != 0.0f;
    out.num(n).endl();
    for (int k = 0; k <= 1; ++k)
      for (int c = 0; c <= LastCategory[static_cast<std::size_t>(k)]; ++c) {
        const float v = x[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
        if (v != 0.0f) WriteCategoryLine(out, k, c, v);
      }
  }
  WriteCecContributions(out, rows);
  return true;
}

void WriteCecContributions(plat::PrintWriter& out, const CecRowTable& rows) {
  int n = 0;
  for (int r = 1; r <= rows.rows(); ++r)
    for (int c = 1; c <= 6; ++c) n += rows.at(r, c) != 0.0f;
  out.num(n).endl();
  if (n == 0) return;
  // The route row number stands where the exposure lines have the kind.
  for (int r = 1; r <= rows.rows(); ++r)
    for (int c = 1; c <= 6; ++c)
      if (rows.at(r, c) != 0.0f) WriteCategoryLine(out, r, c, rows.at(r, c));
}

void WriteCecFileHeader(plat::PrintWriter& out, const CecFileFacts& f, const ExposureSources& s) {
  out.line(f.AnalysisName);
  out.num(f.BoundsMode).endl();
  if (f.BoundsMode == 2) out.num(f.LowPercentAbove).num(f.HighPercentAbove).endl();
  out.num(f.LowBound).num(f.HighBound).endl();
  out.line(plat::dateText() + "/" + plat::timeText());
  out.num(f.Iterations).num(f.Seed).endl();
  if (s.IncludeDietary || s.NWaterYears > 0) {
    out.line(f.ResidueFile);
    out.num(f.UseSecondFactor).zone().num(f.DietaryPotency).endl();
  }
  const int N = static_cast<int>(f.RouteRows.size());
  out.num(N).endl();
  // Without route rows the header ends here, with no scenario file, row lines or route flags.
  if (N == 0) return;
  out.line(f.AgmFile);
  static const char* const kRouteTexts[] = {"", "Inhalation", "Dermal", "Oral", "Dermal + HTM"};
  // Declared outside the loop, so a route code outside 1 to 4 repeats the previous row's text,
  // empty at the start.
  std::string routeText;
  for (int r = 1; r <= N; ++r) {
    const CecRouteRowText& row = f.RouteRows[static_cast<std::size_t>(r - 1)];
    if (row.RouteCode >= 1 && row.RouteCode <= 4) routeText = kRouteTexts[row.RouteCode];
    out.num(r).text(row.AgxPath).text(", ").text(row.ChemicalName + ": " + row.TreatmentText + " \\ " + routeText).endl();
  }
  out.num(int{s.IncludeInhal}).zone().num(int{s.IncludeDermal}).zone().num(int{s.IncludeOral}).endl();
}

}  // namespace tolv10
