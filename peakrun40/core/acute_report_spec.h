#pragma once
// The acute report specification file AcutSpec.txt: three lines written item by item in
// print zones (users, per capita, header flags / minimum percent contribution as a
// fraction / the three summary percentile indices).
#include <array>
#include <cstdint>
#include <string>

#include "peakrun40/core/acute_run_state.h"
#include "platform/core/ui.h"

namespace peakrun40 {

// Captions of the summary percentile boxes by index (index 5 has no percent sign).
extern const std::array<const char*, 7> kSummaryPercentileCaptions;

enum class SpecRead { Ok, Missing, Unreadable };

// Reads AcutSpec.txt from the program folder into the Spec fields of the state, item by
// item; fields read before an unreadable item keep their new values.
SpecRead ReadAcuteSpecFile(AcuteRunState& s);
// Writes the Spec fields; false when the file cannot be written.
bool WriteAcuteSpecFile(const AcuteRunState& s);
// The file's text for these fields.
std::string AcuteSpecText(const AcuteRunState& s);

// Three distinct indices 0 to 6 in ascending order (what the engine indexes with).
bool ValidSummaryPercentiles(const std::array<int16_t, 3>& indices);

// The launch's read of the file (one step of the run check): false after its message.
bool LoadSpecForLaunch(AcuteRunState& s, plat::Ui& ui);

}  // namespace peakrun40
