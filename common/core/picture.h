#pragma once
// Report numbers: picture formatting and alignment on the picture's decimal point.
//
// Every report writer prints a number in two steps: the value is formatted with a digit
// picture (FormatWithPicture), then the text is laid out by AlignDecimalPoint in a field
// shaped like the same picture.  FormatAligned does both.
//
// Pictures (the decimal point is always ".", whatever the locale):
//   "#"   a digit shown only when significant: no digit before the point for a value below 1,
//         and after the point trailing zeros are dropped;
//   "0"   a digit always shown: in the integer part, every placeholder from the first "0" to
//         the point is filled ("00" writes 5 as 05); after the point, every decimal up to the
//         last "0" is shown ("0.#0" writes 0.5 as 0.50, "###.#####0" writes 2.5 as 2.500000);
//   "."   the decimal point, always written when the picture has one ("1." and "." for 1 and
//         0 with "###.###");
//   ","   in the integer part: thousands grouping ("#,###,###" writes 12345 as 12,345);
//   other characters before the first or after the last placeholder are copied as they stand
//         (" ####### " writes 12345 as " 12345 "); other characters between placeholders are
//         not part of any picture of the suite and are skipped;
//   "scientific" (any letter case): one digit, the point, two decimals, "E", the exponent's
//         sign and at least two exponent digits (0.000123 gives 1.23E-04, 0 gives 0.00E+00).
// The value is rounded to as many decimals as the picture has placeholders after its point
// (none without a point), halves away from zero.  The number of placeholders before the point
// never limits the digits written.  A negative value gets "-" in front (also when it rounds to
// zero: -0.001 with "###.##" gives "-.").  Non-finite values give "NaN", "Inf" or "-Inf".
//
// Rounding is decimal-exact on the value's binary value: a single such as 2.675f, which is
// really 2.67499995..., gives 2.67 with "#.##", while 0.125f (exact) gives .13.  Doubles are
// treated the same way, on their full binary value.
//
// Adding a picture element: extend NumberPicture (parse) and RenderPicture in picture.cpp;
// both work on a value already turned into exact decimal digits.
#include <concepts>
#include <string>
#include <string_view>

namespace common {

// A picture, parsed.
struct NumberPicture {
  enum class Kind { Digits, Scientific };
  Kind kind = Kind::Digits;
  std::string prefix;        // literal characters before the first placeholder
  std::string suffix;        // literal characters after the last placeholder
  int minIntegerDigits = 0;  // placeholders from the first "0" of the integer part to the point
  bool grouping = false;     // a "," in the integer part
  bool hasPoint = false;
  int decimals = 0;          // placeholders after the point: the rounding place
  int requiredDecimals = 0;  // placeholders after the point up to the last "0"

  static NumberPicture Parse(std::string_view picture);
};

std::string FormatWithPicture(float value, std::string_view picture);
std::string FormatWithPicture(double value, std::string_view picture);
std::string FormatWithPicture(long long value, std::string_view picture);
// Every other integer type (16-, 32-bit counts) goes through the long long form.
template <std::integral T>
std::string FormatWithPicture(T value, std::string_view picture) {
  return FormatWithPicture(static_cast<long long>(value), picture);
}

// Lays `text` (a number formatted with `picture`) out in a field shaped like the picture, the
// text's point under the picture's point.
//  Picture with a "." at position p (from 1), length L: the field is p - 2 blanks, "0." and
//  L - p zeros (".", then L - 1 zeros when p = 1).  A text that is "." alone becomes ".0" (in
//  `text` too).  With q the position of the text's first ".": when q > p the result is the
//  text unchanged; otherwise the text is written over the field from position p - q + 1,
//  characters past the field's end dropped (decimals beyond the picture are cut, not
//  rounded).  A text without "." counts as a whole number ending just before the point.
//  Picture without ".": an empty text becomes "0" (in `text` too); a text longer than the
//  picture is the result unchanged; otherwise the text right-aligned in L characters.
// `result` may be the same string as `text`.
void AlignDecimalPoint(std::string_view picture, std::string& text, std::string& result);

// FormatWithPicture, then AlignDecimalPoint with the same picture: the field to print.
template <typename T>
std::string FormatAligned(T value, std::string_view picture) {
  std::string text = FormatWithPicture(value, picture);
  AlignDecimalPoint(picture, text, text);
  return text;
}

}  // namespace common
