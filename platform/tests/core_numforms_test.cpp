/*
 * Checks how numbers are written as text and read back, mostly by running tables of values and
 * literal expected strings. The print form keeps a place for the sign in front and a blank behind;
 * the other forms are that text with blanks removed or, for the plain form, with the zero before
 * the point put in. In the other direction, val takes whatever number starts a text, while
 * isNumeric and parseNumber judge the text as a whole. The tests share no state, so they can run
 * in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/numforms.h"

namespace plat {
namespace {

struct SingleCase {
  float v;
  const char* print;
  const char* plain;
};

// Print form of singles: 7 significant digits, no leading zero, exponent form below 1E-4
// and from 1E7.  The plain form is the same number with its leading zero and no blanks.
TEST(NumForms, SinglePrintAndPlainForms) {
  // Negative zero loses its sign. The single just below 1 is 0.99999994, which at seven digits is
  // .9999999 and does not become 1.
  const SingleCase cases[] = {
      {12.0f, " 12 ", "12"},
      {0.5f, " .5 ", "0.5"},
      {-1.0f, "-1 ", "-1"},
      {0.0f, " 0 ", "0"},
      {-0.0f, " 0 ", "0"},
      {-0.25f, "-.25 ", "-0.25"},
      {1E-05f, " 1E-05 ", "1E-05"},
      {0.0001f, " .0001 ", "0.0001"},
      {0.00009999f, " 9.999E-05 ", "9.999E-05"},
      {-0.00001234f, "-1.234E-05 ", "-1.234E-05"},
      {1234567.0f, " 1234567 ", "1234567"},
      {12345678.0f, " 1.234568E+07 ", "1.234568E+07"},
      {123.456789f, " 123.4568 ", "123.4568"},
      {2.0f / 3.0f, " .6666667 ", "0.6666667"},
      {100000.0f, " 100000 ", "100000"},
      {1E+07f, " 1E+07 ", "1E+07"},
      {9999999.0f, " 9999999 ", "9999999"},
      {9999999.5f, " 1E+07 ", "1E+07"},           // the single is 1E7 exactly
      {999999.96875f, " 1000000 ", "1000000"},    // rounds up to 7 digits, stays fixed
      {std::nextafter(1.0f, 0.0f), " .9999999 ", "0.9999999"},
      {0.1f, " .1 ", "0.1"},
      {0.95f, " .95 ", "0.95"},
      {1.5E+38f, " 1.5E+38 ", "1.5E+38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45 ", "1.401298E-45"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.print);
    EXPECT_EQ(printForm(c.v), c.print);
    EXPECT_EQ(plainForm(c.v), c.plain);
    // The other two forms are derived from the print column, so each print string must end in its
    // blank: pop_back drops the last character unseen. " .5 " gives " .5" for strForm and ".5" for
    // bareForm, while "-.25 " gives "-.25" for both.
    std::string str = c.print;
    str.pop_back();
    EXPECT_EQ(strForm(c.v), str);
    EXPECT_EQ(bareForm(c.v), str[0] == ' ' ? str.substr(1) : str);
  }
}

TEST(NumForms, DoublesCarryFifteenDigits) {
  // 0.1 + 0.2 is really 0.30000000000000004, and fifteen digits hide the tail. Whole numbers stay
  // fixed up to fifteen digits, so the exponent form begins at 1E15 here, not at 1E7.
  const std::pair<double, const char*> cases[] = {
      {0.1, " .1 "},
      {0.1 + 0.2, " .3 "},
      {1.0 / 3.0, " .333333333333333 "},
      {12345678.0, " 12345678 "},
      {123456789012345.0, " 123456789012345 "},
      {1E15, " 1E+15 "},
      {1234567890123456.0, " 1.23456789012346E+15 "},
      {1E-05, " 1E-05 "},
      {0.0001, " .0001 "},
      {1E100, " 1E+100 "},
      {-1E-300, "-1E-300 "},
      {-0.0, " 0 "},
  };
  for (const auto& [v, expected] : cases) EXPECT_EQ(printForm(v), expected);
  EXPECT_EQ(plainForm(1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(plainForm(-0.125), "-0.125");
  EXPECT_EQ(plainForm(0.9999999999999999), "1");  // rounds up past the point
  EXPECT_EQ(printForm(0.9999999999999999), " 1 ");
}

TEST(NumForms, IntegersAndNonFiniteValues) {
  EXPECT_EQ(printForm(12), " 12 ");
  EXPECT_EQ(printForm(-5), "-5 ");
  EXPECT_EQ(printForm(0LL), " 0 ");
  EXPECT_EQ(printForm(static_cast<short>(32767)), " 32767 ");
  EXPECT_EQ(strForm(1000), " 1000");
  EXPECT_EQ(bareForm(1000), "1000");
  EXPECT_EQ(plainForm(-7), "-7");
  // The lowest long long has no positive counterpart, so code that negated it before writing the
  // digits would overflow.
  EXPECT_EQ(printForm(std::numeric_limits<long long>::min()), "-9223372036854775808 ");

  EXPECT_EQ(printForm(std::numeric_limits<float>::infinity()), " INF ");
  EXPECT_EQ(strForm(-std::numeric_limits<double>::infinity()), "-INF");
  EXPECT_EQ(plainForm(std::numeric_limits<float>::quiet_NaN()), "NAN");

  std::string out = "x";
  // Appending leaves the text already there alone. Both numbers bring their own blanks, hence two
  // blanks between .5 and 3.
  appendPrintForm(out, 0.5f);
  appendPrintForm(out, 3LL);
  EXPECT_EQ(out, "x .5  3 ");
}

TEST(NumForms, ValReadsTheNumberAtTheStart) {
  const double inf = std::numeric_limits<double>::infinity();
  // An exponent counts only when digits follow it, so "1E" and "1e+" read as 1, and "2.5e3.7"
  // stops at the second point and gives 2500. Blanks are skipped before the sign but not after it.
  const std::pair<const char*, double> cases[] = {
      {"12", 12},       {"  12abc", 12},  {"\t7", 7},       {"-.5x", -0.5},  {"+3", 3},
      {"1E5", 1E5},     {"1e-2", 0.01},   {"1E", 1},        {"1e+", 1},      {"2.5e3.7", 2500},
      {"abc", 0},       {"", 0},          {"   ", 0},       {".", 0},        {"-", 0},
      {"- 3", 0},       {"1.5.3", 1.5},   {"12 34", 12},    {"1,5", 1},      {".5", 0.5},
      {"5.", 5},        {"007", 7},       {"1e999", inf},   {"-1e999", -inf}, {"1e-999", 0},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(val(text), expected);
  }
  EXPECT_EQ(static_cast<float>(val("0.1")), 0.1f);
  // Too small or too large for a double, written out in digits.
  EXPECT_EQ(val("0." + std::string(400, '0') + "1"), 0);
  EXPECT_EQ(val("-1" + std::string(400, '0')), -inf);
  // The value is 1E-405, far below the smallest double, so the result is 0.
  EXPECT_EQ(val("0.00001" + std::string(400, '0') + "e-400"), 0);
}

TEST(NumForms, NumericTestTakesTheWholeTrimmedText) {
  for (const char* yes : {"12", " 12 ", "-.5", "+3", "1E5", "1.", ".5", "1e-05", "\t4\t"})
    EXPECT_TRUE(isNumeric(yes)) << yes;
  for (const char* no : {"", " ", ".", "-", "12abc", "1E", "1 2", "abc", "1,5", "&H10", "1e5.0"})
    EXPECT_FALSE(isNumeric(no)) << no;
  double v = -1;
  EXPECT_FALSE(parseNumber(" 5", v));  // no blanks around a number item
  EXPECT_TRUE(parseNumber("-2.5E-1", v));
  EXPECT_EQ(v, -0.25);
}

TEST(NumForms, RoundingToIntegers) {
  // Ties go to the even neighbour: 1.5 and 2.5 both give 2. Values beyond long long stop at its
  // limits, and NaN gives 0.
  const std::pair<double, long long> halfEven[] = {
      {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
      {2.4999, 2}, {2.5001, 3}, {-7.6, -8}, {1e300, std::numeric_limits<long long>::max()},
      {-1e300, std::numeric_limits<long long>::min()}, {std::nan(""), 0}};
  for (const auto& [v, r] : halfEven) EXPECT_EQ(roundHalfEven(v), r) << v;
  // Rounding goes down, not toward zero, so even -1e-300 gives -1.
  const std::pair<double, long long> floors[] = {{-0.5, -1}, {2.7, 2}, {-2.0, -2}, {0.0, 0}, {-1e-300, -1}};
  for (const auto& [v, r] : floors) EXPECT_EQ(floorInt(v), r) << v;
}

}  // namespace
}  // namespace plat
