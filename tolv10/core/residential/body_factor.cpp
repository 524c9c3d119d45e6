/*
 * Works out a body-dependent multiplier, by a power law or by a straight line in weight, and
 * remembers the last result of each mode. The memo runs the calculation only when the mode's kept
 * inputs differ from the present ones. A mode other than 1 or 2 goes straight to the calculation,
 * which reports the guard and leaves the caller's factor untouched.
 */
#include "tolv10/core/residential/body_factor.h"

#include <bit>
#include <cmath>

namespace tolv10 {

namespace {

struct RateLine {
  double a, c;
};

// By age band: below 3, 3 to 9, 10 to 17, 18 to 29, 30 to 59, 60 and above.
constexpr RateLine kMaleRate[6] = {{0.249, -0.127}, {0.095, 2.11},  {0.074, 2.754},
                                   {0.063, 2.896},  {0.048, 3.653}, {0.049, 2.459}};
constexpr RateLine kFemaleRate[6] = {{0.244, -0.13}, {0.085, 2.033}, {0.056, 2.898},
                                     {0.062, 2.036}, {0.034, 3.538}, {0.038, 2.755}};

// The limits are tested upwards, so a negative age also lands in band 0 and the result stays
// within the six lines of each rate table.
int AgeBand(int age) {
  if (age < 3) return 0;
  if (age <= 9) return 1;
  if (age <= 17) return 2;
  if (age <= 29) return 3;
  if (age <= 59) return 4;
  return 5;
}

}  // namespace

ComputationError ComputeBodyFactor(int16_t mode, float& factor, const ParticipantAttributeList& attributes,
                                   const ParticipantBody& body) {
  const double weight = body.BodyWeightKg;
  if (mode == 1) {
    const float bsa = static_cast<float>(0.0235 * std::pow(static_cast<double>(body.HeightCm), 0.42246) *
                                         std::pow(weight, 0.51456));
    // A surface of 1.9 gives 190, the square centimetres in one percent of it.
    factor = static_cast<float>(static_cast<double>(bsa) * 10000.0 / 100.0);
    return {};
  }
  if (mode == 2) {
    const RateLine& line = (attributes[5] == 1 ? kMaleRate : kFemaleRate)[AgeBand(attributes[4])];
    const float rate = static_cast<float>(line.a * weight + line.c);
    const float scaled = static_cast<float>(static_cast<double>(rate) * 1.35);
    factor = static_cast<float>(static_cast<double>(scaled) / 24.0);
    return {};
  }
  return ReportGuardError(30);
}

ComputationError BodyFactorMemo::get(int16_t mode, float& factor, const ParticipantAttributeList& attributes,
                                     const ParticipantBody& body) {
  // Must come before the indexing below, as modes_ has entries for 0 to 2 only.
  if (mode != 1 && mode != 2) return ComputeBodyFactor(mode, factor, attributes, body);
  Entry& e = modes_[static_cast<std::size_t>(mode)];
  const auto weight = std::bit_cast<uint32_t>(body.BodyWeightKg), height = std::bit_cast<uint32_t>(body.HeightCm);
  if (!e.kept || e.weight != weight || e.height != height || e.age != attributes[4] || e.sex != attributes[5]) {
    float f = 0;
    // Worked into a local, so that an error return changes neither the kept entry nor the caller's
    // factor.
    if (const ComputationError error = ComputeBodyFactor(mode, f, attributes, body)) return error;
    e = Entry{true, weight, height, attributes[4], attributes[5], f};
  }
  factor = e.factor;
  return {};
}

}  // namespace tolv10
