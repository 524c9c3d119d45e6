/*
 * Stateless string helpers that return new text; EndsWithNoCase compares through UpperCase.
 */
#include "peakrun40/core/acute_text.h"

#include <algorithm>

namespace peakrun40 {

std::string TrimBlanks(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  // Without this, text of blanks only would have no start for substr.
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string UpperCase(std::string s) {
  // The unsigned char parameter matters: toupper is undefined for negative values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

bool EndsWithNoCase(const std::string& text, const std::string& ending) {
  // The length test comes first, or the subtraction would wrap.
  return text.size() >= ending.size() && UpperCase(text.substr(text.size() - ending.size())) == UpperCase(ending);
}

}  // namespace peakrun40
