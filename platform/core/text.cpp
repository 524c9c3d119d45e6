#include "platform/core/text.h"

#include <algorithm>

namespace plat {

namespace {
char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The upper case of a byte of the 8-bit text: a-z, à-þ (not ÷), š œ ž and ÿ.
char upperLetter(char c) {
  const auto u = static_cast<unsigned char>(c);
  if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) return static_cast<char>(u - 0x20);
  if (u == 0x9A || u == 0x9C || u == 0x9E) return static_cast<char>(u - 0x10);  // š œ ž
  if (u == 0xFF) return '\x9F';                                                  // ÿ
  return c;
}

// Bytes 0x80 to 0x9F of Windows-1252; the unassigned ones stand for themselves.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

char32_t characterOfByte(unsigned char b) { return b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : b; }

int byteOfCharacter(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == c) return 0x80 + i;
  return -1;
}

std::string trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return std::string(s.substr(b, e - b));
}

std::string trimLeft(std::string_view s) {
  std::size_t b = 0;
  while (b < s.size() && s[b] == ' ') ++b;
  return std::string(s.substr(b));
}

std::string trimRight(std::string_view s) {
  std::size_t e = s.size();
  while (e > 0 && s[e - 1] == ' ') --e;
  return std::string(s.substr(0, e));
}

std::string upper(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = upperAscii(c);
  return r;
}

std::string lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = lowerAscii(c);
  return r;
}

std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
  const auto at = [&](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
  const unsigned b0 = at(i);
  auto cont = [&](std::size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) { return at(k) >= lo && at(k) <= hi; };
  if (b0 >= 0xC2 && b0 <= 0xDF) return cont(i + 1) ? 2 : 0;
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    const unsigned lo = b0 == 0xE0 ? 0xA0 : 0x80, hi = b0 == 0xED ? 0x9F : 0xBF;  // no overlong form, no surrogate
    return cont(i + 1, lo, hi) && cont(i + 2) ? 3 : 0;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    const unsigned lo = b0 == 0xF0 ? 0x90 : 0x80, hi = b0 == 0xF4 ? 0x8F : 0xBF;
    return cont(i + 1, lo, hi) && cont(i + 2) && cont(i + 3) ? 4 : 0;
  }
  return 0;
}

std::string upperText(std::string_view s) {
  std::string r(s);
  // Each position is judged on the bytes not yet folded (those from it on).
  for (std::size_t i = 0; i < r.size();) {
    if (const std::size_t n = utf8SequenceLength(r, i); n > 0) {
      i += n;
    } else {
      r[i] = upperLetter(r[i]);
      ++i;
    }
  }
  return r;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upperAscii(a[i]) != upperAscii(b[i])) return false;
  return true;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && equalsNoCase(s.substr(0, prefix.size()), prefix);
}

bool endsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && equalsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

namespace {
// The first position from `from` on where `what` stands in s, as `equal` compares texts.
template <class Equal>
std::size_t findWith(std::string_view s, std::string_view what, std::size_t from, Equal equal) {
  for (std::size_t i = from; i <= s.size() && what.size() <= s.size() - i; ++i)
    if (equal(s.substr(i, what.size()), what)) return i;
  return std::string_view::npos;
}
}  // namespace

std::size_t findNoCase(std::string_view s, std::string_view what, std::size_t from) {
  return findWith(s, what, from, equalsNoCase);
}

bool containsNoCase(std::string_view s, std::string_view what) {
  return findNoCase(s, what) != std::string_view::npos;
}

bool equalsTextNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && upperText(a) == upperText(b);
}

// Each text folded whole, so that a UTF-8 sequence is told as it stands in the text.
std::size_t findTextNoCase(std::string_view s, std::string_view what, std::size_t from) {
  if (from > s.size()) return std::string_view::npos;
  return upperText(s).find(upperText(what), from);
}

bool containsTextNoCase(std::string_view s, std::string_view what) {
  return findTextNoCase(s, what) != std::string_view::npos;
}

std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
  if (from.empty()) return s;
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
    s.replace(p, from.size(), to);
  return s;
}

bool canTravelQuoted(std::string_view s) {
  return s.find_first_of("\"\r\n") == std::string_view::npos;
}

std::string commentForPassFile(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '\r')
      out += "; ";
    else if (c != '\n')
      out += c == '"' ? '\'' : c;
  }
  return out;
}

std::string filterLetterBox(std::string_view text, char a, char b) {
  const std::string u = upper(text);
  return (u.size() == 1 && (u[0] == a || u[0] == b)) ? std::string(text) : std::string();
}

std::string blankRunsAsLineBreaks(std::string_view caption, std::size_t run) {
  const std::string breaking(std::max<std::size_t>(run, 1), ' ');
  std::string out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = std::min(caption.find(breaking, from), caption.size());
    const std::string line = trim(caption.substr(from, at - from));
    if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
    from = caption.find_first_not_of(' ', at);
    if (from == std::string_view::npos) return out;
  }
}

std::string decimalCommaIn(std::string_view line, DecimalCommaRule rule) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') quoted = !quoted;
    if (quoted || c != ',' || i == 0 || i + 1 >= line.size() || !digit(line[i - 1]) || !digit(line[i + 1]))
      continue;
    std::size_t from = i, to = i + 1;
    auto partOfNumber = [&](char d) { return digit(d) || d == '.' || d == '-' || d == '+'; };
    while (from > 0 && partOfNumber(line[from - 1])) --from;
    while (to < line.size() && digit(line[to])) ++to;
    if (rule == DecimalCommaRule::OneNumber) {
      std::string_view before = line.substr(from, i - from);
      if (before.front() == '-' || before.front() == '+') before.remove_prefix(1);
      const bool whole = !before.empty() && before.find_first_not_of("0123456789") == std::string_view::npos &&
                         (from == 0 || !letter(line[from - 1]));
      if (!whole || (to < line.size() && line[to] == '.')) continue;
    }
    return std::string(line.substr(from, to - from));
  }
  return "";
}

namespace {
// The numbers that a line of items divided by blanks, tabs and commas begins with: a note
// after them ("1,0,0, ages 0-0") is no number of the line.
std::size_t itemCount(std::string_view line) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t n = 0;
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == ',')) ++i;
    if (i >= line.size()) return n;
    const std::size_t from = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != ',') ++i;
    const std::string_view item = line.substr(from, i - from);
    std::size_t lead = item.find_first_not_of("+-");
    if (lead == std::string_view::npos || lead > 1) return n;
    if (item[lead] == '.') ++lead;
    if (lead >= item.size() || !digit(item[lead])) return n;
    ++n;
  }
}
}  // namespace

std::string decimalCommaAmong(std::string_view line, std::size_t due) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const std::string first = decimalCommaIn(line);
  const std::size_t items = itemCount(line);
  if (first.empty() || items <= due) return "";
  // Items divided by commas alone ("1,0,1,0,0,0") tell no separator from a decimal comma:
  // only one item more than due is taken for one.
  const std::string inner = trim(line);
  if (inner.find_first_of(" \t") == std::string::npos && items != due + 1) return "";
  // Every decimal comma read as a point, in one pass: a comma outside double quotes with a
  // digit right before and after it (a point put in its place changes no digit around
  // another).  A comma inside double quotes stays a comma.
  std::string asPoints(line);
  bool quoted = false;
  for (std::size_t i = 0; i < asPoints.size(); ++i) {
    const char c = asPoints[i];
    if (c == '"') quoted = !quoted;
    if (!quoted && c == ',' && i > 0 && i + 1 < asPoints.size() && digit(asPoints[i - 1]) && digit(asPoints[i + 1]))
      asPoints[i] = '.';
  }
  return itemCount(asPoints) == due ? first : "";
}

std::string decimalCommaText(int lineNumber, std::string_view line, DecimalCommaRule rule) {
  const std::string number = decimalCommaIn(line, rule);
  if (number.empty()) return "";
  return "Line " + std::to_string(lineNumber) + " holds a decimal comma (" + number +
         "): numbers are written with a point.";
}

}  // namespace plat
