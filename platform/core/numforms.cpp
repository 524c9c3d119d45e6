#include "platform/core/numforms.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace plat {
namespace {

enum class Frame { Print, Str, Bare, Plain };

// Writes the magnitude |v| (finite, non-zero) rounded to `digits` significant digits in
// the suite's form: no leading zero before the point, "E+07" exponents.  Returns the
// number of characters written to out (at most 32).
std::size_t formatMagnitude(char* out, double a, int digits) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::general, digits);
  const char* p = buf;
  const char* end = res.ptr;
  std::size_t n = 0;
  if (end - p >= 2 && p[0] == '0' && p[1] == '.') ++p;  // "0.5" -> ".5"
  for (; p < end; ++p) out[n++] = (*p == 'e') ? 'E' : *p;
  return n;
}

// Builds the text of one number in the given frame.
template <class Emit>
void formatFloating(double v, int digits, Frame frame, Emit emit) {
  char buf[48];
  std::size_t n = 0;
  const bool neg = std::signbit(v) && v != 0;  // negative zero prints as 0
  if (neg) buf[n++] = '-';
  else if (frame == Frame::Print || frame == Frame::Str) buf[n++] = ' ';
  const double a = std::fabs(v);
  if (std::isnan(v)) {
    std::memcpy(buf + n, "NAN", 3);
    n += 3;
  } else if (std::isinf(v)) {
    std::memcpy(buf + n, "INF", 3);
    n += 3;
  } else if (a == 0) {
    buf[n++] = '0';
  } else {
    if (frame == Frame::Plain && a < 1) {
      // A value below 1 in fixed notation gets its leading zero back; exponent forms
      // (below 1E-4 / 1E-4 rounded) start with a digit anyway.
      std::size_t m = formatMagnitude(buf + n + 1, a, digits);
      if (buf[n + 1] == '.') {
        buf[n] = '0';
        n += m + 1;
      } else {
        std::memmove(buf + n, buf + n + 1, m);
        n += m;
      }
    } else {
      n += formatMagnitude(buf + n, a, digits);
    }
  }
  if (frame == Frame::Print) buf[n++] = ' ';
  emit(buf, n);
}

template <class Emit>
void formatInteger(long long v, Frame frame, Emit emit) {
  char buf[32];
  std::size_t n = 0;
  if (v >= 0 && (frame == Frame::Print || frame == Frame::Str)) buf[n++] = ' ';
  auto res = std::to_chars(buf + n, buf + sizeof buf, v);
  n = static_cast<std::size_t>(res.ptr - buf);
  if (frame == Frame::Print) buf[n++] = ' ';
  emit(buf, n);
}

std::string makeFloating(double v, int digits, Frame frame) {
  std::string s;
  formatFloating(v, digits, frame, [&](const char* p, std::size_t n) { s.assign(p, n); });
  return s;
}

std::string makeInteger(long long v, Frame frame) {
  std::string s;
  formatInteger(v, frame, [&](const char* p, std::size_t n) { s.assign(p, n); });
  return s;
}

constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 15;

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Scans a number from p: optional sign, digits with an optional point (at least one
// digit), optional exponent.  Returns the end of the number, or p when there is none.
const char* scanNumber(const char* p, const char* e) {
  const char* q = p;
  if (q < e && (*q == '+' || *q == '-')) ++q;
  int mantissaDigits = 0;
  while (q < e && isDigit(*q)) ++q, ++mantissaDigits;
  if (q < e && *q == '.') {
    ++q;
    while (q < e && isDigit(*q)) ++q, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return p;
  if (q < e && (*q == 'E' || *q == 'e')) {
    const char* r = q + 1;
    if (r < e && (*r == '+' || *r == '-')) ++r;
    if (r < e && isDigit(*r)) {
      while (r < e && isDigit(*r)) ++r;
      q = r;
    }
  }
  return q;
}

// Value of a span that scanNumber accepted as a whole.
double convertScanned(const char* b, const char* e) {
  bool neg = false;
  if (*b == '+' || *b == '-') neg = (*b++ == '-');
  double v = 0;
  auto res = std::from_chars(b, e, v, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // Decide between overflow and underflow from the decimal magnitude: position of the
    // first significant digit relative to the point, plus the exponent.
    long long mag = 0;
    bool seenPoint = false, seenDigit = false;
    const char* p = b;
    for (; p < e && *p != 'E' && *p != 'e'; ++p) {
      if (*p == '.') { seenPoint = true; continue; }
      if (!seenDigit && *p == '0') { if (seenPoint) --mag; continue; }
      if (!seenDigit) { seenDigit = true; if (seenPoint) --mag; continue; }
      if (!seenPoint) ++mag;
    }
    if (p < e) {
      long long ex = 0;
      bool eneg = false;
      ++p;
      if (p < e && (*p == '+' || *p == '-')) eneg = (*p++ == '-');
      for (; p < e; ++p) ex = std::min<long long>(ex * 10 + (*p - '0'), 1000000000LL);
      mag += eneg ? -ex : ex;
    }
    v = mag >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return neg ? -v : v;
}

long long saturate(double r) {
  if (std::isnan(r)) return 0;
  constexpr double kTop = 9223372036854775808.0;  // 2^63
  if (r >= kTop) return std::numeric_limits<long long>::max();
  if (r < -kTop) return std::numeric_limits<long long>::min();
  return static_cast<long long>(r);
}

}  // namespace

std::string printForm(float v) { return makeFloating(v, kSingleDigits, Frame::Print); }
std::string printForm(double v) { return makeFloating(v, kDoubleDigits, Frame::Print); }
std::string printForm(long long v) { return makeInteger(v, Frame::Print); }

std::string strForm(float v) { return makeFloating(v, kSingleDigits, Frame::Str); }
std::string strForm(double v) { return makeFloating(v, kDoubleDigits, Frame::Str); }
std::string strForm(long long v) { return makeInteger(v, Frame::Str); }

std::string bareForm(float v) { return makeFloating(v, kSingleDigits, Frame::Bare); }
std::string bareForm(double v) { return makeFloating(v, kDoubleDigits, Frame::Bare); }
std::string bareForm(long long v) { return makeInteger(v, Frame::Bare); }

std::string plainForm(float v) { return makeFloating(v, kSingleDigits, Frame::Plain); }
std::string plainForm(double v) { return makeFloating(v, kDoubleDigits, Frame::Plain); }
std::string plainForm(long long v) { return makeInteger(v, Frame::Plain); }

void appendPrintForm(std::string& out, float v) {
  formatFloating(v, kSingleDigits, Frame::Print, [&](const char* p, std::size_t n) { out.append(p, n); });
}
void appendPrintForm(std::string& out, double v) {
  formatFloating(v, kDoubleDigits, Frame::Print, [&](const char* p, std::size_t n) { out.append(p, n); });
}
void appendPrintForm(std::string& out, long long v) {
  formatInteger(v, Frame::Print, [&](const char* p, std::size_t n) { out.append(p, n); });
}

double val(std::string_view text) {
  const char* p = text.data();
  const char* e = p + text.size();
  while (p < e && isBlank(*p)) ++p;
  const char* end = scanNumber(p, e);
  if (end == p) return 0;
  return convertScanned(p, end);
}

bool parseNumber(std::string_view text, double& v) {
  const char* p = text.data();
  const char* e = p + text.size();
  if (p == e) return false;
  const char* end = scanNumber(p, e);
  if (end == p || end != e) return false;
  v = convertScanned(p, end);
  return true;
}

bool isNumeric(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  double v;
  return parseNumber(text.substr(b, e - b), v);
}

long long roundHalfEven(double v) {
  // nearbyint rounds halves to even in the default rounding mode.
  return saturate(std::nearbyint(v));
}

long long floorInt(double v) { return saturate(std::floor(v)); }

std::string unsoundAmountText(float v) {
  if (std::isnan(v)) return "a value that is not a number";
  if (std::isinf(v)) return "an infinite value";
  return v < 0.0f ? "the negative value " + bareForm(v) : std::string();
}

std::string singleRangeBounds() {
  const float most = std::numeric_limits<float>::max();
  return bareForm(-most) + " to " + bareForm(most);
}

std::string singleRangeText() { return "numbers within the range of single precision (" + singleRangeBounds() + ")"; }

}  // namespace plat
