// Fuzz entry point: timekeeper.txt read for a population picked by the first byte; with its
// high bit set, for a single individual of an age the byte gives too (-12 to 115).
#include <cstdint>
#include <string_view>

#include "platform/core/scripted_ui.h"
#include "tolv10/core/readers/timekeeper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The population ranges of the standard age groups, and one custom range.
  static constexpr int kRanges[][2] = {{0, 0}, {1, 2}, {3, 5}, {6, 12}, {13, 19}, {20, 49}, {13, 49}, {50, 99}, {0, 99}};
  const int pick = data[0] & 0x7F;
  const auto& range = kRanges[pick % (sizeof kRanges / sizeof kRanges[0])];
  plat::ScriptedUi ui;
  tolv10::TimekeeperTables tables;
  tolv10::TimekeeperPopulation population{range[0], range[1]};
  if (data[0] & 0x80) population.ParticipantAge = pick - 12;
  int status = 0;
  tolv10::ReadTimekeeperText(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), status, tables,
                             population, ui);
  // Every table the reader filled can be read back.
  for (int k = 0; k <= tables.TimekeeperGroupCount + 1; ++k)
    for (int s = 0; s <= tables.TimekeeperSeasonCount + 1; ++s)
      for (int t = 0; t <= 1; ++t)
        for (int j = 0; j <= tables.scheduleCount(k, s, t) + 1; ++j) (void)tables.ScheduleCumProb(k, s, t, j);
  return 0;
}
