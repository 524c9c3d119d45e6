#pragma once
// Text of an AGX file by position, for the walk (walk.cpp), its judgement of lines of commas
// alone (walk_comma_lines.cpp) and what it says when it stops (walk_faults.cpp): lines, items
// and keywords as the walk sees them.  Internal to the walk.
#include <string>
#include <string_view>
#include <vector>

#include "common/core/agx/walk.h"

namespace agx::walktext {

// The keyword of a section, as faults name it ("DAYS", "ASSIGN.", "closing lines").
const char* sectionName(Section s);
// The first n characters, upper-cased.
std::string head(const std::string& s, std::size_t n);
inline bool isGap(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
inline bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
// True when the text begins (after blanks) with a number as val() reads one: a sign, then
// digits or a decimal point followed by a digit.
bool beginsWithNumber(std::string_view t);
// Where the line that position pos stands on begins.
std::size_t lineStartOf(const std::string& t, std::size_t pos);
// True when only blanks stand before position pos on its line (a look back over the blanks
// alone: a position far into a long line is judged at once).
bool beginsItsLine(const std::string& t, std::size_t pos);
// Calls f(item) for each item of the line from position pos to its end (divided by blanks,
// tabs and commas), until f returns false.
template <class F>
void forEachItemFrom(std::string_view t, std::size_t pos, F&& f) {
  const auto divides = [](char c) { return c == ' ' || c == '\t' || c == ','; };
  std::size_t i = pos < t.size() ? pos : t.size();
  while (i < t.size() && !isLineEnd(t[i])) {
    while (i < t.size() && divides(t[i])) ++i;
    const std::size_t b = i;
    while (i < t.size() && !isLineEnd(t[i]) && !divides(t[i])) ++i;
    if (i > b && !f(t.substr(b, i - b))) return;
  }
}
// The items of the line from position pos to its end (divided by blanks, tabs and commas),
// the first atMost of them.
std::vector<std::string> itemsFrom(std::string_view t, std::size_t pos, std::size_t atMost = std::string::npos);
// How many items the line holds from position pos on, counted up to atMost (a line that holds
// more gives atMost): a count due is checked in the time of its own items.
std::size_t itemCountFrom(std::string_view t, std::size_t pos, std::size_t atMost = std::string::npos);
// Where the line that position pos stands on ends (its CR or LF, or the end of the text).
std::size_t lineEndFrom(const std::string& t, std::size_t pos);
// The whole line that position pos stands on.
std::string lineAround(const std::string& t, std::size_t pos);

}  // namespace agx::walktext
