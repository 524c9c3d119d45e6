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

// Reads AcutSpec.txt from the program folder into the Spec fields of the state, line by
// line, each line's items in order (three whole numbers / one number / three whole
// numbers); fields read before an unreadable line keep their new values.  A line that does
// not read as its items (one more item where a decimal comma split a number, a word, a
// missing line) is unreadable; *where then names it ("Line 2 holds a decimal comma (0,05):
// numbers are written with a point."); so is a file saved as UTF-16 or holding NUL bytes,
// before any line is read ("File AcutSpec.txt is saved as UTF-16 (Unicode) text, ...").
SpecRead ReadAcuteSpecFile(AcuteRunState& s, std::string* where = nullptr);
// Writes the Spec fields; false when the file cannot be written.
bool WriteAcuteSpecFile(const AcuteRunState& s);
// The file's text for these fields.
std::string AcuteSpecText(const AcuteRunState& s);

// The defaults of the specification window when no file exists yet: users, per capita and
// every header, no minimum contribution, summary percentiles 95%, 99% and 99.9%.
void SetDefaultAcuteSpec(AcuteRunState& s);

// Three distinct indices 0 to 6 in ascending order (what the engine indexes with).
bool ValidSummaryPercentiles(const std::array<int16_t, 3>& indices);

// The launch's read of the file (one step of the run check): false after its message.
bool LoadSpecForLaunch(AcuteRunState& s, plat::Ui& ui);

}  // namespace peakrun40
