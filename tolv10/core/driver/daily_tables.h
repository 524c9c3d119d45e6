#pragma once
// The daily exposure of one participant-iteration over the analysis period, as the
// dietary and residential steps leave it for the analyses that look at single days (the
// maximum-day and quarterly analyses, the data dump): unscaled daily values, without the
// dietary potency factor and the body weight, residential values with the route potency
// factors.  Sized once per period and cleared for every pass of an iteration, so that the
// iterations allocate nothing.
#include <algorithm>
#include <vector>

namespace tolv10 {

class DailyExposureTables {
 public:
  // Days 1 to days; every value 0.
  void resize(int days) {
    days_ = days;
    const std::size_t n = static_cast<std::size_t>(days) + 1;
    dietary_.assign(n, 0.0f);
    water_.assign(n, 0.0f);
    route_.assign(6 * n, 0.0f);
  }
  void clear() {
    std::fill(dietary_.begin(), dietary_.end(), 0.0f);
    std::fill(water_.begin(), water_.end(), 0.0f);
    std::fill(route_.begin(), route_.end(), 0.0f);
  }
  // The residential values only (the dietary and water values kept).
  void clearRoutes() { std::fill(route_.begin(), route_.end(), 0.0f); }
  int days() const { return days_; }

  // DailyDietaryExposure(day) and DailyWaterExposure(day).
  float& dietary(int day) { return dietary_[static_cast<std::size_t>(day)]; }
  float dietary(int day) const { return dietary_[static_cast<std::size_t>(day)]; }
  float& water(int day) { return water_[static_cast<std::size_t>(day)]; }
  float water(int day) const { return water_[static_cast<std::size_t>(day)]; }
  // DailyRouteExposure(kind 0 occupant / 1 applicator, route 1 to 3, day).
  float& route(int kind, int route, int day) { return route_[index(kind, route, day)]; }
  float route(int kind, int route, int day) const { return route_[index(kind, route, day)]; }
  // Occupant plus applicator exposure of a route on a day.
  float bothKinds(int route, int day) const { return this->route(0, route, day) + this->route(1, route, day); }

 private:
  std::size_t index(int kind, int route, int day) const {
    return (static_cast<std::size_t>(kind) * 3 + static_cast<std::size_t>(route - 1)) *
               (static_cast<std::size_t>(days_) + 1) + static_cast<std::size_t>(day);
  }
  int days_ = 0;
  std::vector<float> dietary_, water_, route_;
};

}  // namespace tolv10
