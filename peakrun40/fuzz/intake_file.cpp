// Fuzz entry point: one intake file of the acute engine's survey, parsed into the run's
// arrays.  The first byte picks the layout (bit 0: eating-occasion entries with clock
// times), the database type (bits 1-2) and the highest food-form combination accepted
// (1 + the byte).  A parse that goes through keeps sound values and no person twice.
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "peakrun40/core/engine_steps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int limit = 1 + data[0];
  peakrun40::SurveyData out;
  out.EatingOccasion = (data[0] & 1) != 0;
  std::string error;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  if (!peakrun40::ParseIntakeFile(bytes, "fuzz", (data[0] >> 1) % 3, limit, out, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  // The sweep's walk: every header's persons and every person's entries within the arrays.
  const std::size_t entries = out.EntryCombination.size();
  if (out.EntryGrams.size() != entries || out.EntryClock.size() != (out.EatingOccasion ? entries : 0)) __builtin_trap();
  if (out.Files.size() != 1 || out.Files[0].FirstHeader != 0 ||
      out.Files[0].HeaderCount != static_cast<int32_t>(out.Headers.size()))
    __builtin_trap();
  int32_t nextPerson = 0;
  for (const peakrun40::IntakeHeader& h : out.Headers) {
    if (h.FirstPerson != nextPerson || h.PersonCount < 0) __builtin_trap();
    nextPerson += h.PersonCount;
  }
  if (nextPerson != static_cast<int32_t>(out.Persons.size())) __builtin_trap();
  for (const peakrun40::IntakePerson& p : out.Persons) {
    const std::size_t count = static_cast<std::size_t>(p.K1) + static_cast<std::size_t>(p.K2);
    if (p.K1 < 0 || p.K2 < 0 || static_cast<int>(count) > out.MaxDayEntries) __builtin_trap();
    if (static_cast<std::size_t>(p.FirstEntry) + count > entries) __builtin_trap();
  }
  for (int16_t c : out.EntryCombination)
    if (c < 1 || c > limit) __builtin_trap();
  // No person kept with a negative sample weight, no grams that are no amount.
  for (const peakrun40::IntakePerson& p : out.Persons)
    if (p.SampleWeight < 0) __builtin_trap();
  for (float g : out.EntryGrams)
    if (!(std::isfinite(g) && g >= 0.0f)) __builtin_trap();
  // No person kept twice (by its header's id and its sample person number).
  std::set<std::pair<int32_t, int16_t>> seen;
  for (const peakrun40::IntakePerson& p : out.Persons)
    if (!seen.insert({p.ParticipantId, p.SamplePersonNumber}).second) __builtin_trap();
  return 0;
}
