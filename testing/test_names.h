#pragma once
// Readable, stable names for the cases of parameterised tests (a test name holds only
// letters, digits and '_'): a text with its other characters spelled out, a number as
// it is written.
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace plat::testing {

inline std::string testName(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c)) out += ch;
    else if (ch == '.') out += 'p';
    else if (ch == '-') out += "minus";
    else if (ch == '+') out += "plus";
    else if (ch == '#') out += 'd';
    else if (ch == ',') out += 'c';
    else out += '_';
  }
  return out.empty() ? "empty" : out;
}

// 0.25 -> "0p25", -1e-05 -> "minus1eminus05".
inline std::string testName(double value) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.9g", value);
  return testName(std::string_view(buf));
}

}  // namespace plat::testing
