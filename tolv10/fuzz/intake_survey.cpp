// Fuzz entry point: one intake data set parsed for the run's sweep; the first byte picks
// the highest food-form combination accepted.
#include <cmath>
#include <cstdint>
#include <string>
#include <set>
#include <string_view>

#include "tolv10/core/driver/intake_survey.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int limit = data[0] * 8;
  tolv10::IntakeSurvey survey;
  std::string error;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  if (!tolv10::ParseIntakeSet(bytes, 1 + data[0] % 4, "fuzz", limit, survey, error)) return 0;
  // Every participant can be found by its header and its days read back; none stands twice.
  std::set<int32_t> ids;
  for (const tolv10::IntakeParticipant& p : survey.Participants) {
    if (!ids.insert(p.HeaderId).second) __builtin_trap();
    if (survey.FindByHeader(p.Set, p.HeaderPosition) != &p) __builtin_trap();
    if (!p.HasDays) continue;
    // No participant kept with a negative sample weight, no grams that are no amount.
    if (p.SampleWeight < 0) __builtin_trap();
    for (int day = 1; day <= 2; ++day) {
      const auto first = static_cast<std::size_t>(survey.DayFirstEntry(p, day));
      const auto count = static_cast<std::size_t>(p.FoodEntryCount[static_cast<std::size_t>(day)]);
      if (first + count > survey.Entries.size()) __builtin_trap();
      const tolv10::ParticipantIntake intake = survey.IntakeOf(p);
      for (const tolv10::IntakeEntry& e : intake.Day[static_cast<std::size_t>(day)])
        if (e.FoodForm < 0 || e.FoodForm > limit || !(std::isfinite(e.Grams) && e.Grams >= 0.0f)) __builtin_trap();
    }
  }
  return 0;
}
