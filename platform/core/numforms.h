#pragma once
// Number text forms shared by every file writer, report, message and grid of the suite.
//
//  print form : " 12 ", " .5 ", "-1 ", " 1E-05 ", " 1.234568E+07 "  (items of text files)
//  Str form   : the print form without its trailing blank: " 1000", " .5", "-1"
//  bare form  : the Str form without its leading blank: "1000", ".5", "-1"
//  plain form : "0.5", "12", "-0.25"  (grid cells, headings, message texts)
//
// Singles carry 7 significant digits, doubles 15.  The exponent form is used when the
// decimal exponent is below -4 or at least 7 (singles) / 15 (doubles).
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

std::string plainForm(float v);
std::string plainForm(double v);
std::string plainForm(long long v);
inline std::string plainForm(int v) { return plainForm(static_cast<long long>(v)); }
inline std::string plainForm(short v) { return plainForm(static_cast<long long>(v)); }

// The number at the start of a text: leading blanks skipped, optional sign, digits,
// decimal point and exponent read up to the first character that cannot continue the
// number; 0 when there is none.
double val(std::string_view text);

// True when the whole text (blanks around it allowed) is one number.
bool isNumeric(std::string_view text);

// Conversion to an integer: halves to the even neighbour.
long long roundHalfEven(double v);
// Int(): the largest integer not above v.
long long floorInt(double v);

// Rounds a double to single precision (the explicit "rounded to single" step).
inline float toSingle(double v) { return static_cast<float>(v); }

}  // namespace plat
