/*
 * Checks the time claimed on each day against the time available, and turns an iteration's sums
 * into its final exposure table. CheckTimekeeping leaves its ratios in the shared work tables and
 * reports whether some claim was too large. CombineIterationExposure works in two stages over one
 * table: FinalValues fills it and tests every final value, then HandOn passes the values to the
 * sink. The sink is not called until the whole table has passed the test.
 */
#include "tolv10/core/driver/iteration_totals.h"

#include <algorithm>
#include <cmath>

namespace tolv10 {

bool CheckTimekeeping(TimekeepingWork& t, const TimekeeperTables& days, int periodFirstDay, int daysInPeriod) {
  const int last = std::clamp(daysInPeriod, 0, kPeriodDayLimit);
  for (int d = 0; d <= last; ++d) {
    // Entries that the loop below doesn't set, such as all of day 0 and route 1 of ratioIn, stay 0
    // and can't keep a ratio from an earlier iteration.
    t.ratioIn[static_cast<std::size_t>(d)].fill(0.0f);
    t.ratioOut[static_cast<std::size_t>(d)].fill(0.0f);
  }
  bool again = false;
  for (int d = 1; d <= last; ++d) {
    const int y = periodFirstDay + d - 1;
    // A day outside the table gets season 0 and so no available time: a positive claim on it gets
    // ratio 0 and asks for another pass.
    const bool known = y >= 0 && y <= kDayTableLastDay;
    const int s = known ? days.DaySeason[static_cast<std::size_t>(y)] : 0;
    const int type = known ? days.DayIsWeekday[static_cast<std::size_t>(y)] : 1;
    const bool season = s >= 1 && s <= t.seasons;
    const float availableIn = season ? t.inside(s, type) : 0.0f;
    const float availableOut = season ? t.outside(s, type) : 0.0f;
    const auto dd = static_cast<std::size_t>(d);
    for (int r = 1; r <= 3; ++r) {
      const auto rr = static_cast<std::size_t>(r);
      if (r >= 2) {
        const float claimed = t.claimedIn[rr][dd];
        // With available time not negative, the strict test means claimed is above 0 when it
        // divides. A claim of 6 against 4 gives 0.667.
        if (claimed > availableIn) {
          t.ratioIn[dd][rr] = availableIn / claimed;
          again = true;
        } else {
          t.ratioIn[dd][rr] = -1.0f;
        }
      }
      const float claimed = t.claimedOut[rr][dd];
      if (claimed > availableOut) {
        t.ratioOut[dd][rr] = availableOut / claimed;
        again = true;
      } else {
        t.ratioOut[dd][rr] = -1.0f;
      }
    }
  }
  return again;
}

namespace {

// The final values into x; true when every one is a finite number.
inline bool FinalValues(const IterationTotals& in, IterationExposureTable& x) {
  const ExposureSources& s = in.sources;
  const int type = in.AnalysisType;
  const bool window = (type == 8 || type == 9) && in.window;
  const float P = s.DietaryPotency;
  const int D = in.DaysInPeriod;
  // Window values are already a day's value or a daily mean, so only types up to 7 divide by D.
  // The D > 1 test also keeps a period of 0 days from dividing by zero.
  const auto perDay = [&](float v) { return type <= 7 && D > 1 ? v / static_cast<float>(D) : v; };
  const auto perKg = [&](float v) { return s.DivideByBodyWeight ? v / in.BodyWeight : v; };
  uint32_t carries = 0;  // of every final value
  const auto final = [&carries](float& at, float v) {
    at = v;
    carries |= FiniteCarry(v);
  };
  float dietaryPart = 0.0f, waterPart = 0.0f;  // the contributions to the total (before per kg)

  if (s.IncludeDietary) {
    // The window values already contain P; the period sums don't.
    dietaryPart = window ? in.window->Dietary : P * in.DietarySum;
    final(x[0][4], perKg(perDay(dietaryPart)));
  }
  if (s.HasWater()) {
    waterPart = window ? in.window->Water : P * in.WaterSum;
    final(x[0][5], perKg(perDay(waterPart)));
  }
  if (s.IncludeDietary && s.NWaterYears > 0)
    final(x[0][6], perKg(perDay(window ? in.window->DietaryAndWater : P * (in.DietarySum + in.WaterSum))));
  if (!s.IncludeNonDietary) return (carries & kNotFinite) == 0;

  if (window)
    for (int k = 0; k <= 1; ++k)
      for (int r = 1; r <= 3; ++r)
        x[static_cast<std::size_t>(k)][static_cast<std::size_t>(r)] =
            in.window->Route[static_cast<std::size_t>(k)][static_cast<std::size_t>(r)];
  const bool total = s.AnyRouteIncluded();
  if (total) {
    // The totals are built from undivided parts and divided once in the loop below. Dietary and
    // water enter kind 0 only, under the oral flag: routes 1, 2 and 3 with dietary 4 give 10.
    for (int k = 0; k <= 1; ++k) {
      auto& row = x[static_cast<std::size_t>(k)];
      float t = 0.0f;
      if (s.IncludeInhal) t = t + row[1];
      if (s.IncludeDermal) t = t + row[2];
      if (s.IncludeOral) {
        t = t + row[3];
        if (k == 0) {
          if (s.IncludeDietary) t = t + dietaryPart;
          if (s.HasWater()) t = t + waterPart;
        }
      }
      row[0] = t;
    }
  }
  const int first = total ? 0 : 1;
  for (int k = 0; k <= 1; ++k) {
    auto& row = x[static_cast<std::size_t>(k)];
    for (int c = first; c <= 3; ++c) {
      float& v = row[static_cast<std::size_t>(c)];
      final(v, perKg(perDay(v)));
    }
  }
  // Kind 2 adds values that are already divided, so it must follow the loop above.
  for (int c = 1; c <= 3; ++c) {
    const auto cc = static_cast<std::size_t>(c);
    final(x[2][cc], x[0][cc] + x[1][cc]);
  }
  // Both slots are read whatever the source flags say, so the caller must hand them in as 0 for a
  // source that is off.
  final(x[2][4], x[2][3] + x[0][4] + x[0][5]);
  if (total) final(x[2][0], x[0][0] + x[1][0]);
  return (carries & kNotFinite) == 0;
}

// Each final value handed on in order.
inline int HandOn(const IterationTotals& in, const IterationExposureTable& x, ExposureSink& sink) {
  const ExposureSources& s = in.sources;
  if (s.IncludeDietary) sink.bin(0, 4, x[0][4]);
  if (s.HasWater()) sink.bin(0, 5, x[0][5]);
  if (s.IncludeDietary && s.NWaterYears > 0) sink.bin(0, 6, x[0][6]);
  if (!s.IncludeNonDietary) return in.CecAnalysis ? sink.dietaryCecRecord() : 0;
  const bool total = s.AnyRouteIncluded();
  const int first = total ? 0 : 1;
  for (int k = 0; k <= 1; ++k)
    for (int c = first; c <= 3; ++c) sink.bin(k, c, x[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)]);
  for (int c = 1; c <= 3; ++c) sink.bin(2, c, x[2][static_cast<std::size_t>(c)]);
  sink.bin(2, 4, x[2][4]);
  if (total) sink.bin(2, 0, x[2][0]);
  return 0;
}

}  // namespace

int CombineIterationExposure(const IterationTotals& in, IterationExposureTable& x, ExposureSink& sink) {
  if (!FinalValues(in, x)) return kUnsoundIterationExposure;
  return HandOn(in, x, sink);
}

std::pair<int, int> FirstUnsoundExposure(const IterationExposureTable& x) {
  for (std::size_t k = 0; k < x.size(); ++k)
    for (std::size_t c = 0; c < x[k].size(); ++c)
      if (!std::isfinite(x[k][c])) return {static_cast<int>(k), static_cast<int>(c)};
  return {-1, -1};
}

}  // namespace tolv10
