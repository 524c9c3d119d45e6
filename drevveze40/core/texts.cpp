/*
 * Trims, upper-cases, compares and replaces text, working on copies so that the caller's string
 * stays unchanged.
 */
#include "drevveze40/core/texts.h"

#include <cctype>

namespace drev {

// Only the blank counts, so tabs and line ends stay; a text of blanks alone becomes empty.
std::string trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return std::string(s.substr(b, e - b));
}

std::string trimRight(std::string_view s) {
  std::size_t e = s.size();
  while (e > 0 && s[e - 1] == ' ') --e;
  return std::string(s.substr(0, e));
}

std::string upper(std::string_view s) {
  std::string r(s);
  // toupper is undefined for negative values, which a plain char above 127 can have.
  for (auto& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

bool endsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && upper(s.substr(s.size() - suffix.size())) == upper(suffix);
}

std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
  // An empty search text is found at every position, so the loop would not end.
  if (from.empty()) return s;
  // Going on behind the inserted text keeps it from being searched again: replacing a by aa turns
  // aba into aabaa and stops.
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
    s.replace(p, from.size(), to);
  return s;
}

}  // namespace drev
