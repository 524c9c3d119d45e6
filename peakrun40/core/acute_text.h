#pragma once
// Small text helpers of the acute window's modules: blanks trimmed, ASCII upper case,
// endings compared without regard to case.
#include <string>

namespace peakrun40 {

// The text without the blanks (spaces) at both ends.
std::string TrimBlanks(const std::string& s);
// ASCII upper case.
std::string UpperCase(std::string s);
// The text ends in `ending` (letter case ignored).
bool EndsWithNoCase(const std::string& text, const std::string& ending);

}  // namespace peakrun40
