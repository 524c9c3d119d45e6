#pragma once
// What the per-iteration steps of the run driver (bins, margins of exposure, maximum and
// quarterly tracking, data dump, critical-exposure records) read of the run's settings:
// which sources are in the run and which routes count in the total.  The driver fills it
// once per run from the run settings (SourcesOf) and the water series it loaded.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "tolv10/core/reports/period_results.h"
#include "tolv10/core/runsetup/run_settings.h"

namespace tolv10 {

// IterationExposure(kind 0 to 2, category 0 to 6) of one participant-iteration.
using IterationExposureTable = SliceArray<float>;

// Finite numbers without a branch: a value beyond the range of single precision, or one
// that is not a number, has every exponent bit set, and adding one to its exponent then
// carries into the sign bit (kNotFinite) of FiniteCarry(v); the carries of several values
// are or-ed together and tested once.
inline constexpr uint32_t kNotFinite = 0x80000000u;
inline uint32_t FiniteCarry(float v) { return (std::bit_cast<uint32_t>(v) & 0x7F800000u) + 0x00800000u; }
// Whether the values v[0..n) are all finite numbers.
inline bool AllFinite(const float* v, std::size_t n) {
  uint32_t carries = 0;
  for (std::size_t i = 0; i < n; ++i) carries |= FiniteCarry(v[i]);
  return (carries & kNotFinite) == 0;
}

struct ExposureSources {
  bool IncludeDietary = false;      // dietary exposure from food is in the run
  bool IncludeNonDietary = false;   // residential exposure is in the run
  int NWaterYears = 0;              // years of PRZM-EXAMS drinking water (0: none)
  bool IncludeInhal = false, IncludeDermal = false, IncludeOral = false;  // routes in the total
  float DietaryPotency = 1;         // P, applied to dietary and water exposure
  bool DivideByBodyWeight = false;
  bool NoelBasis = true;            // margins of exposure on NOELs (not reference doses)
  float NoelInhal = 0, NoelDermal = 0, NoelOral = 0;

  bool AnyRouteIncluded() const { return IncludeInhal || IncludeDermal || IncludeOral; }
  int IncludedRouteCount() const { return int{IncludeInhal} + int{IncludeDermal} + int{IncludeOral}; }
  bool HasWater() const { return NWaterYears != 0; }
};

// Who a participant-iteration is, as its records name it (data dump, maximum and
// quarterly files, critical-exposure records).
struct IterationIdentity {
  long long ParticipantNumber = 0;  // sequential number in the survey (the id asked for, for one individual)
  long long HouseholdNumber = 0;    // identifier of the participant's header record
  int SamplePersonNumber = 0;       // of the participant's first day record
  int Iteration = 0;
  int Sex = 0;
  int Age = 0;                      // years
  float BodyWeight = 0;             // kg
  int32_t StatisticalWeight = 1;    // the survey weight when the run uses them, else 1
  int WaterYear = 0;                // the iteration's water year, when the run has water years
  const std::string* IntakeFile = nullptr;  // the intake data file holding the participant (messages)
};

// A participant as the run's messages name it: the survey's id (its header's) and the
// intake data file that holds it, then its participant number (the number a single
// individual is asked for by); the number alone where the id is not known (0).
std::string ParticipantText(long long number, long long surveyId, const std::string* intakeFile);

ExposureSources SourcesOf(const RunSettings& run, int nWaterYears);

// The cell whose exposure the critical-exposure records test: (2, 0) with residential
// exposure, else (0, 6) dietary and water, (0, 4) dietary alone, (0, 5) water alone.
struct ExposureCell {
  int kind = 0, category = 0;
};
ExposureCell CecExposureCell(const ExposureSources& s);

}  // namespace tolv10
