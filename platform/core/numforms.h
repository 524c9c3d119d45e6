#pragma once
// Number text forms shared by every file writer, report, message and grid of the suite.
//
//  print form : " 12 ", " .5 ", "-1 ", " 1E-05 ", " 1.234568E+07 "  (items of text files)
//  Str form   : the print form without its trailing blank: " 1000", " .5", "-1"
//  bare form  : the Str form without its leading blank: "1000", ".5", "-1"  (write form,
//               grid cells that carry the bare number)
//  plain form : "0.5", "12", "-0.25", "1E-05", "1.234568E+07"  (grid cells, headings,
//               message texts): the bare form with a "0" before a leading decimal point.
//               Values in exponent form keep it ("1E-05"): the mantissa never starts
//               with a point.
//
// Singles carry 7 significant digits, doubles 15, rounded from the exact binary value;
// trailing zeros of the fraction and a point without fraction are dropped.  The exponent
// form is used when the decimal exponent of the rounded value is below -4 or at least 7
// (singles) / 15 (doubles): 0.0001 -> ".0001", 0.00009999 -> "9.999E-05",
// 9999999 -> "9999999", 1E7 -> "1E+07".  The exponent is written with its sign and at
// least two digits ("E+07", "E-05", "E+100").  Negative zero prints as 0.  A value that
// is not finite prints as "INF", "-INF" or "NAN" in the same frame (" INF ").
//
// Every form is independent of the process locale.
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

std::string printForm(float v);
std::string printForm(double v);
std::string printForm(long long v);
inline std::string printForm(int v) { return printForm(static_cast<long long>(v)); }
inline std::string printForm(short v) { return printForm(static_cast<long long>(v)); }

std::string strForm(float v);
std::string strForm(double v);
std::string strForm(long long v);
inline std::string strForm(int v) { return strForm(static_cast<long long>(v)); }
inline std::string strForm(short v) { return strForm(static_cast<long long>(v)); }

std::string bareForm(float v);
std::string bareForm(double v);
std::string bareForm(long long v);
inline std::string bareForm(int v) { return bareForm(static_cast<long long>(v)); }
inline std::string bareForm(short v) { return bareForm(static_cast<long long>(v)); }

// What a message says of a value that should be an amount (finite, 0 or more) and is not:
// "a value that is not a number", "an infinite value" or "the negative value -1"; "" for
// a sound amount.
std::string unsoundAmountText(float v);
// The bounds of what a single-precision item can hold, as messages give them:
// "-3.402823E+38 to 3.402823E+38".
std::string singleRangeBounds();
// What a message says of the numbers a single-precision item can hold: "numbers within the
// range of single precision (-3.402823E+38 to 3.402823E+38)".
std::string singleRangeText();
// What a message says of a computed figure (an exposure, a sum, a percent) that single
// precision cannot hold: "beyond the range of the computation (3.4E+38)".
inline const std::string kBeyondComputationRange = "beyond the range of the computation (3.4E+38)";

std::string plainForm(float v);
std::string plainForm(double v);
std::string plainForm(long long v);
inline std::string plainForm(int v) { return plainForm(static_cast<long long>(v)); }
inline std::string plainForm(short v) { return plainForm(static_cast<long long>(v)); }

// Appends the print form to out (writers of large files use it to avoid temporaries).
void appendPrintForm(std::string& out, float v);
void appendPrintForm(std::string& out, double v);
void appendPrintForm(std::string& out, long long v);

// The number at the start of a text: leading blanks (and tabs) skipped, optional sign,
// digits with an optional decimal point, and an optional exponent (E or e, optional sign,
// digits), read up to the first character that cannot continue the number; 0 when there
// is none.  "12abc" -> 12, "1E" -> 1, "-.5x" -> -0.5, "abc" -> 0, " " -> 0.  A number too
// large for a double gives +-infinity, one too small gives 0.
double val(std::string_view text);

// The numeric test: true when the text, with blanks around it removed, is one number of
// the form above as a whole (an empty text is not numeric).
bool isNumeric(std::string_view text);

// Reads a text that must be exactly one number (no blanks around it); false when it is
// not.  The item reader uses it for number items.
bool parseNumber(std::string_view text, double& v);

// Conversion to an integer: halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Values beyond the range of long long give its bounds; NaN gives 0.
long long roundHalfEven(double v);
// Int(): the largest integer not above v (-0.5 -> -1).  Bounds as roundHalfEven.
long long floorInt(double v);

// Rounds a double to single precision (the explicit "rounded to single" step).
inline float toSingle(double v) { return static_cast<float>(v); }

}  // namespace plat
