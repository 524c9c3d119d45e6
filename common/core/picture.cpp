/*
 * Turns a number into text by way of its exact decimal digits, so that rounding works on a digit
 * string and not in floating point. FormatWithPicture turns a finite value into digits, parses the
 * picture and hands both to RenderPicture, which rounds, pads, groups and adds the literal
 * characters; the scientific picture branches off to a renderer of its own. AlignDecimalPoint is a
 * separate, later step that sees only the picture and the finished text. No state is kept between
 * calls.
 */
#include "common/core/picture.h"

#include <array>
#include <charconv>
#include <cmath>

namespace common {

namespace {

// A value as exact decimal digits: |value| = intDigits.fracDigits, no leading zeros in
// intDigits ("0" for a value below 1).
struct DecimalDigits {
  bool negative = false;
  std::string intDigits = "0";
  std::string fracDigits;
};

bool IsPlaceholder(char c) { return c == '#' || c == '0'; }

bool IsScientific(std::string_view picture) {
  constexpr std::string_view name = "scientific";
  if (picture.size() != name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = picture[i];
    // Only ASCII letters are lowered, by hand, so the locale has no say in which pictures match.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != name[i]) return false;
  }
  return true;
}

// The exact decimal expansion of a finite double.  Every binary fraction has a finite
// decimal expansion with as many fractional digits as it has fractional bits.
DecimalDigits ExactDigits(double value) {
  DecimalDigits d;
  // A negative zero counts as not negative and prints without a minus sign.
  d.negative = std::signbit(value) && value != 0.0;
  const double a = std::fabs(value);
  if (a == 0.0) return d;
  int exponent = 0;
  const double fraction = std::frexp(a, &exponent);  // a = fraction * 2^exponent
  // frexp gives a fraction from 0.5 up to but not including 1, and a double has 53 significant
  // bits, so this product is a whole number and the cast loses nothing.
  long long mantissa = static_cast<long long>(std::ldexp(fraction, 53));
  int binaryExponent = exponent - 53;                  // a = mantissa * 2^binaryExponent
  // Dropping the trailing zero bits leaves the fewest fractional digits that are still exact:
  // 0.125 ends as 1 * 2^-3 and asks to_chars for 3 digits. The loop ends because zero has already
  // returned.
  while ((mantissa & 1) == 0) {
    mantissa >>= 1;
    ++binaryExponent;
  }
  const int fractionalDigits = binaryExponent < 0 ? -binaryExponent : 0;
  // Up to 309 integer digits, a point and 1074 fractional digits.
  std::array<char, 1500> buffer;
  const auto done = std::to_chars(buffer.data(), buffer.data() + buffer.size(), a,
                                  std::chars_format::fixed, fractionalDigits);
  const std::string_view text(buffer.data(), static_cast<size_t>(done.ptr - buffer.data()));
  const size_t point = text.find('.');
  d.intDigits.assign(text.substr(0, point));
  if (point != std::string_view::npos) d.fracDigits.assign(text.substr(point + 1));
  return d;
}

DecimalDigits IntegerDigits(long long value) {
  DecimalDigits d;
  d.negative = value < 0;
  // Negating in unsigned arithmetic also covers the lowest long long, whose magnitude no signed
  // long long can hold.
  unsigned long long magnitude = d.negative ? 0ull - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
  d.intDigits = std::to_string(magnitude);
  return d;
}

// Adds one unit in the last place of a digit string; returns true when it grew by a digit.
bool IncrementDigits(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  // Reached when every digit was a 9: "99" has become "00" and now turns into "100".
  digits.insert(digits.begin(), '1');
  return true;
}

// Rounds to `decimals` fractional digits, halves away from zero (the digits are exact, so
// a first dropped digit of 5 or more means at least a half).
void RoundToDecimals(DecimalDigits& d, int decimals) {
  const size_t keep = static_cast<size_t>(decimals);
  if (d.fracDigits.size() <= keep) {
    d.fracDigits.append(keep - d.fracDigits.size(), '0');
    return;
  }
  const bool up = d.fracDigits[keep] >= '5';
  d.fracDigits.resize(keep);
  if (!up) return;
  // Joining both parts lets a carry cross the point: 9.96 at one decimal is "99" here, becomes
  // "100", and the split counted from the right gives 10 and 0.
  std::string all = d.intDigits + d.fracDigits;
  IncrementDigits(all);
  d.intDigits = all.substr(0, all.size() - keep);
  d.fracDigits = all.substr(all.size() - keep);
}

std::string GroupThousands(const std::string& digits) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (size_t i = 0; i < digits.size(); ++i) {
    // The comma goes in front of a digit when the digits left, this one included, are a multiple
    // of 3: 12345 gets its comma before the 3.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string RenderScientific(DecimalDigits d) {
  std::string mantissa = "000";
  int exponent = 0;
  const std::string all = d.intDigits + d.fracDigits;
  const size_t first = all.find_first_not_of('0');
  if (first != std::string::npos) {
    // The distance of the first nonzero digit from the point: 0.000123 has one integer digit and
    // first = 4, so the exponent is 1 - 1 - 4 = -4.
    exponent = static_cast<int>(d.intDigits.size()) - 1 - static_cast<int>(first);
    // Places past the end of the exact digits are zeros: 5 gives "500" and prints as 5.00E+00.
    for (size_t i = 0; i < 3; ++i) mantissa[i] = first + i < all.size() ? all[first + i] : '0';
    if (first + 3 < all.size() && all[first + 3] >= '5' && IncrementDigits(mantissa)) {
      mantissa.pop_back();  // 9.995 -> 10.00 -> 1.00E+01
      ++exponent;
    }
  }
  std::string out;
  if (d.negative) out += '-';
  out += mantissa[0];
  out += '.';
  out.append(mantissa, 1, 2);
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  const std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
  if (e.size() < 2) out += '0';
  out += e;
  return out;
}

std::string RenderPicture(DecimalDigits d, const NumberPicture& pic) {
  if (pic.kind == NumberPicture::Kind::Scientific) return RenderScientific(std::move(d));
  RoundToDecimals(d, pic.decimals);

  // A lone "0" is dropped here and comes back only through the padding below: 0.5 gives ".5" with
  // "#.#" and "0.5" with "0.#". A zero with "#" gives an empty text, which AlignDecimalPoint turns
  // into "0".
  std::string integer = d.intDigits == "0" ? std::string() : d.intDigits;
  if (static_cast<int>(integer.size()) < pic.minIntegerDigits) {
    integer.insert(0, static_cast<size_t>(pic.minIntegerDigits) - integer.size(), '0');
  }
  // Grouping comes after the padding so that filled zeros are grouped too: 5 with "0,000" gives
  // 0,005.
  if (pic.grouping) integer = GroupThousands(integer);

  std::string out;
  // The sign stands before the literal prefix: -5 with " ##" gives "- 5".
  if (d.negative) out += '-';
  out += pic.prefix;
  out += integer;
  if (pic.hasPoint) {
    size_t shown = d.fracDigits.size();
    // RoundToDecimals has left exactly pic.decimals digits, so only zeros beyond the required ones
    // can go.
    while (shown > static_cast<size_t>(pic.requiredDecimals) && d.fracDigits[shown - 1] == '0') {
      --shown;
    }
    out += '.';
    out.append(d.fracDigits, 0, shown);
  }
  out += pic.suffix;
  return out;
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Inf" : "Inf";
}

}  // namespace

NumberPicture NumberPicture::Parse(std::string_view picture) {
  NumberPicture pic;
  if (IsScientific(picture)) {
    pic.kind = Kind::Scientific;
    return pic;
  }
  const size_t first = picture.find_first_of("#0.");
  if (first == std::string_view::npos) {
    // Without a placeholder the whole picture is prefix, and the value rounded to a whole number
    // follows it.
    pic.prefix.assign(picture);
    return pic;
  }
  const size_t last = picture.find_last_of("#0.");
  pic.prefix.assign(picture.substr(0, first));
  pic.suffix.assign(picture.substr(last + 1));

  const std::string_view body = picture.substr(first, last - first + 1);
  const size_t point = body.find('.');
  pic.hasPoint = point != std::string_view::npos;
  const std::string_view integerPart = body.substr(0, point);
  bool required = false;
  for (size_t i = 0; i < integerPart.size(); ++i) {
    const char c = integerPart[i];
    if (c == '0') required = true;
    if (IsPlaceholder(c) && required) ++pic.minIntegerDigits;
    // A comma with a placeholder after it groups thousands.
    if (c == ',' && integerPart.find_first_of("#0", i) != std::string_view::npos) {
      pic.grouping = true;
    }
  }
  if (pic.hasPoint) {
    for (const char c : body.substr(point + 1)) {
      if (!IsPlaceholder(c)) continue;
      ++pic.decimals;
      // Taking the running count instead of adding one makes a "#" before a later "0" required as
      // well: ".#0" ends with 2.
      if (c == '0') pic.requiredDecimals = pic.decimals;
    }
  }
  return pic;
}

std::string FormatWithPicture(double value, std::string_view picture) {
  if (!std::isfinite(value)) return NonFinite(value);
  return RenderPicture(ExactDigits(value), NumberPicture::Parse(picture));
}

std::string FormatWithPicture(float value, std::string_view picture) {
  // Every single is exactly a double: its decimal digits are the same.
  return FormatWithPicture(static_cast<double>(value), picture);
}

std::string FormatWithPicture(long long value, std::string_view picture) {
  return RenderPicture(IntegerDigits(value), NumberPicture::Parse(picture));
}

void AlignDecimalPoint(std::string_view picture, std::string& text, std::string& result) {
  const size_t width = picture.size();
  const size_t pointAt = picture.find('.');
  if (pointAt == std::string_view::npos) {
    if (text.empty()) text = "0";
    if (text.size() > width) {
      result = text;
    } else {
      result = std::string(width - text.size(), ' ') + text;
    }
    return;
  }
  const size_t p = pointAt + 1;  // positions count from 1
  // Built apart from `result`, which may be the same string as `text` and must not change until
  // the text has been copied.
  std::string field;
  field.reserve(width);
  if (p == 1) {
    field += '.';
  } else {
    field.append(p - 2, ' ');
    field += "0.";
  }
  field.append(width - p, '0');

  if (text == ".") text = ".0";
  const size_t textPoint = text.find('.');
  const size_t q = textPoint == std::string::npos ? text.size() + 1 : textPoint + 1;
  if (q > p) {
    result = text;
    return;
  }
  // With "###.##" p is 4; "12.5" has q = 3, so it is written from index 1 and the field "  0.00"
  // becomes " 12.50".
  for (size_t i = 0, at = p - q; i < text.size() && at < width; ++i, ++at) field[at] = text[i];
  result = std::move(field);
}

}  // namespace common
