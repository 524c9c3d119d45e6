#pragma once
// Scaling of a contact amount to the participant: percent of the body surface area to
// square centimetres (mode 1), a ratio to the resting breathing rate to the participant's
// rate (mode 2).
#include <array>
#include <cstdint>

#include "tolv10/core/residential/computation_error.h"

namespace tolv10 {

// The participant attribute list: [2] census region, [4] age in whole years, [5] sex (1
// male, any other value female).
using ParticipantAttributeList = std::array<int16_t, 8>;

// The current participant's body, as the run driver sets it before the participant's
// iterations.
struct ParticipantBody {
  float BodyWeightKg = 0;
  float HeightCm = 0;
};

// Mode 1: the body surface area 0.0235 H^0.42246 W^0.51456 (square metres, rounded to a
// single) x 10000 / 100.  Mode 2: the basal metabolic rate a W + c by sex and age band
// (rounded to a single) x 1.35 (rounded to a single) / 24.  Any other mode leaves factor
// alone and gives the "Error @ 30" guard.
ComputationError ComputeBodyFactor(int16_t mode, float& factor, const ParticipantAttributeList& attributes,
                                   const ParticipantBody& body);

// ComputeBodyFactor with the last factor of each mode kept: a participant's contact
// amounts take the same factor on every day of every file.  A factor is reused only for
// the same body (bit for bit) and the same age and sex; an error is never kept.
class BodyFactorMemo {
 public:
  ComputationError get(int16_t mode, float& factor, const ParticipantAttributeList& attributes,
                       const ParticipantBody& body);

 private:
  struct Entry {
    bool kept = false;
    uint32_t weight = 0, height = 0;
    int16_t age = 0, sex = 0;
    float factor = 0;
  };
  std::array<Entry, 3> modes_{};   // modes 1 and 2
};

}  // namespace tolv10
