/*
 * Checks how numbers become report text through pictures such as "###.##", in two stages:
 * FormatWithPicture turns a value into bare text, and AlignDecimalPoint lays that text out as a
 * field whose decimal points line up. FormatAligned must give in one call what the two stages give
 * together. Tables of rows drive the parameterized suites, so a new case is normally a new row
 * rather than a new test body. One suite runs both stages, one checks rounding and scientific text
 * alone, and one feeds the aligner hand-written texts. Single tests cover integers, non-finite
 * values and scientific text in a field.
 */
#include "common/core/picture.h"
#include "testing/test_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using common::AlignDecimalPoint;
using common::FormatAligned;
using common::FormatWithPicture;
using plat::testing::testName;

// A value, its picture text and the aligned field, in one row: the report pattern.
struct ReportNumberCase {
  // A # shows a digit only where the number needs one, while a 0 forces a digit. A 0 after the
  // point also forces the places before it: 0.5 gives ".5" under "###.######" but ".500000" under
  // "###.#####0".
  const char* picture;
  // Held as a single, so rounding starts from the nearest single: 999999.4f is really 999999.375
  // and gives "999,999" under a picture without decimals.
  float value;
  // The text before alignment. A point in the picture stays even when no digit follows it, so 1
  // gives "1." and 0 gives "." alone, while 0 under "###" gives an empty text.
  const char* formatted;
  // The field is as wide as the picture unless the whole part has more places than the picture
  // offers; then the text comes back without padding, as "1000." does for "###.######".
  const char* aligned;
};

// Four instantiations below feed this one suite, so a change to its test body affects the rows of
// all of them.
class ReportNumber : public ::testing::TestWithParam<ReportNumberCase> {};

// googletest needs names that are unique within an instantiation, so a value and picture pair may
// appear once in each table. The same pair may recur in another table, as 0.5 with "###.######"
// does, because the instantiation's prefix differs.
std::string reportNumberName(const ::testing::TestParamInfo<ReportNumberCase>& i) {
  return testName(i.param.value) + "_as_" + testName(i.param.picture);
}

TEST_P(ReportNumber, FormatsThenAligns) {
  const ReportNumberCase& c = GetParam();
  std::string text = FormatWithPicture(c.value, c.picture);
  // Compared before the alignment call, because that call may rewrite the text: "." would already
  // be ".0" afterwards.
  EXPECT_EQ(text, c.formatted);
  std::string result;
  AlignDecimalPoint(c.picture, text, result);
  EXPECT_EQ(result, c.aligned);
  // Starts again from the value, so it holds the one-step call to the same field without relying
  // on the text made above.
  EXPECT_EQ(FormatAligned(c.value, c.picture), c.aligned);
}

// Take 12.5 with "###.######": the text "12.5" has two places before the point and the picture
// three, so one blank goes in front, and zeros fill the right up to ten characters, giving "
// 12.500000". A text that starts with its point gains a leading zero if there is room, so ".25"
// becomes "  0.250000", but "-.5" gets none and ".5" under ".##" has no place for one.
INSTANTIATE_TEST_SUITE_P(
    Worked, ReportNumber,
    ::testing::Values(ReportNumberCase{"###.######", 0.25f, ".25", "  0.250000"},
                      ReportNumberCase{"###.######", 1.0f, "1.", "  1.000000"},
                      ReportNumberCase{"###.######", 12.5f, "12.5", " 12.500000"},
                      ReportNumberCase{"###.######", 0.0f, ".", "  0.000000"},
                      ReportNumberCase{"###.######", 1000.0f, "1000.", "1000."},
                      ReportNumberCase{"###.######", 1.5f, "1.5", "  1.500000"},
                      ReportNumberCase{"###.######", 1234.5f, "1234.5", "1234.5"},
                      ReportNumberCase{"###.######", -0.5f, "-.5", "  -.500000"},
                      ReportNumberCase{"###.######", 0.0125f, ".0125", "  0.012500"},
                      ReportNumberCase{"##.###", 1.0f, "1.", " 1.000"},
                      ReportNumberCase{"##.###", 100.0f, "100.", "100."},
                      ReportNumberCase{"#.####", 0.5f, ".5", "0.5000"},
                      ReportNumberCase{"#.####", 0.0f, ".", "0.0000"},
                      ReportNumberCase{"#.###", 1.0f, "1.", "1.000"},
                      ReportNumberCase{"###", 12.0f, "12", " 12"},
                      ReportNumberCase{"###", 12.6f, "13", " 13"},
                      ReportNumberCase{"###", 0.0f, "", "  0"},
                      ReportNumberCase{"###", 1234.0f, "1234", "1234"},
                      ReportNumberCase{".##", 0.5f, ".5", ".50"},
                      ReportNumberCase{".##", 1.5f, "1.5", "1.5"},
                      ReportNumberCase{"###.##", 1.5f, "1.5", "  1.50"},
                      ReportNumberCase{"####.######", 0.0001234f, ".000123", "   0.000123"}),
    reportNumberName);

// The columns of the library report: I2, I4, W10, D6, P7, A11, and the hosted ".####".
INSTANTIATE_TEST_SUITE_P(
    LibraryReport, ReportNumber,
    ::testing::Values(ReportNumberCase{"##", 7.0f, "7", " 7"}, ReportNumberCase{"##", 0.0f, "", " 0"},
                      ReportNumberCase{"##", 16.0f, "16", "16"}, ReportNumberCase{"####", 30.0f, "30", "  30"},
                      ReportNumberCase{"####", 0.0f, "", "   0"}, ReportNumberCase{"####", 1000.0f, "1000", "1000"},
                      ReportNumberCase{"###.######", 0.5f, ".5", "  0.500000"},
                      ReportNumberCase{"#.####", 0.25f, ".25", "0.2500"},
                      ReportNumberCase{"###.###", 0.0f, ".", "  0.000"},
                      ReportNumberCase{"###.###", 100.0f, "100.", "100.000"},
                      ReportNumberCase{"###.###", 25.0f, "25.", " 25.000"},
                      ReportNumberCase{"####.######", 0.5f, ".5", "   0.500000"},
                      ReportNumberCase{"####.######", 1.2f, "1.2", "   1.200000"},
                      ReportNumberCase{".####", 0.3f, ".3", ".3000"},
                      ReportNumberCase{".####", 0.25f, ".25", ".2500"}),
    reportNumberName);

// Pictures of the chronic, acute and aggregate reports and of the editors' boxes.
INSTANTIATE_TEST_SUITE_P(
    ReportPictures, ReportNumber,
    ::testing::Values(ReportNumberCase{"#,###,###", 12345.0f, "12,345", "   12,345"},
                      ReportNumberCase{"#,###,###", 1234567.0f, "1,234,567", "1,234,567"},
                      ReportNumberCase{"#,###,###", 999.0f, "999", "      999"},
                      ReportNumberCase{"#,###,###", 0.0f, "", "        0"},
                      ReportNumberCase{"##,###,###", 999999.4f, "999,999", "   999,999"},
                      ReportNumberCase{"###,###", 1000.0f, "1,000", "  1,000"},
                      ReportNumberCase{"###,###.#", 1234.56f, "1,234.6", "  1,234.6"},
                      ReportNumberCase{"###,###.#", 0.04f, ".", "      0.0"},
                      ReportNumberCase{"##,###.##", 12345.678f, "12,345.68", "12,345.68"},
                      ReportNumberCase{"####.##", 99.999f, "100.", " 100.00"},
                      ReportNumberCase{" ####### ", 12345.0f, " 12345 ", "   12345 "},
                      ReportNumberCase{"0.#0", 0.05f, "0.05", "0.05"},
                      ReportNumberCase{"0.#0", 0.5f, "0.50", "0.50"},
                      ReportNumberCase{"0.#0", 0.0f, "0.00", "0.00"},
                      ReportNumberCase{"###.#####0", 0.5f, ".500000", "  0.500000"},
                      ReportNumberCase{"###.#####0", 12.25f, "12.250000", " 12.250000"},
                      ReportNumberCase{"###.#####0", 0.0f, ".000000", "  0.000000"},
                      ReportNumberCase{"##.###0", 0.5f, ".5000", " 0.5000"},
                      ReportNumberCase{"00", 3.0f, "03", "03"}),
    reportNumberName);

// Pictures of the annotated scenario listing.
INSTANTIATE_TEST_SUITE_P(
    ListingPictures, ReportNumber,
    ::testing::Values(ReportNumberCase{"###.##", 12.5f, "12.5", " 12.50"},
                      ReportNumberCase{"###.##", 0.0f, ".", "  0.00"},
                      ReportNumberCase{"###.##", 100.0f, "100.", "100.00"},
                      ReportNumberCase{"###.##", 1234.5f, "1234.5", "1234.5"},
                      ReportNumberCase{"###.###", 14.2857f, "14.286", " 14.286"},
                      ReportNumberCase{"###.###", 100.0f, "100.", "100.000"},
                      ReportNumberCase{" ###.##", 12.5f, " 12.5", "  12.50"},
                      ReportNumberCase{" ###.##", 100.0f, " 100.", " 100.00"},
                      ReportNumberCase{" ###.##", 0.5f, " .5", "    .50"},
                      ReportNumberCase{"###.######", 0.5f, ".5", "  0.500000"},
                      ReportNumberCase{"#.####", 0.25f, ".25", "0.2500"},
                      ReportNumberCase{"###.#", 30.0f, "30.", " 30.0"},
                      ReportNumberCase{"####", 12.0f, "12", "  12"},
                      ReportNumberCase{"####", 0.0f, "", "   0"},
                      ReportNumberCase{"###", 5.0f, "5", "  5"},
                      ReportNumberCase{"##", 7.0f, "7", " 7"},
                      ReportNumberCase{" ##", 7.0f, " 7", "  7"}),
    reportNumberName);

// Halves round away from zero on the exact binary value of the number.
struct PictureCase {
  // A double holds each single exactly, so one field can serve both precisions.
  double value;
  // Chooses the precision the formatter sees, which can change the digits: 123.4567 as a single
  // shows as 123.456703 at six decimals.
  bool asSingle;
  const char* picture;
  const char* formatted;
};

class PictureText : public ::testing::TestWithParam<PictureCase> {};

// The precision has to be part of the name: 2.675 with "#.##" is listed once as a single and once
// as a double, and the two names would otherwise collide.
std::string pictureName(const ::testing::TestParamInfo<PictureCase>& i) {
  return testName(i.param.value) + (i.param.asSingle ? "_single" : "_double") + "_as_" + testName(i.param.picture);
}

TEST_P(PictureText, RoundsHalvesAwayFromZeroOnTheExactValue) {
  const PictureCase& c = GetParam();
  // The cast rounds to the nearest single before formatting, so 1e-45 becomes the smallest single,
  // about 1.4e-45, and its scientific text is "1.40E-45".
  const std::string text = c.asSingle ? FormatWithPicture(static_cast<float>(c.value), c.picture)
                                      : FormatWithPicture(c.value, c.picture);
  EXPECT_EQ(text, c.formatted);
}

// 0.125 is exactly one eighth, a true half at two decimals, so it goes up to ".13"; 2.675 is
// stored slightly low in both precisions and stays at "2.67". A carry may add a whole digit, as
// 9.9996 does in becoming "10.", and a negative number keeps its sign even when its digits round
// away, giving "-.".
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureText,
    ::testing::Values(PictureCase{0.125, true, "#.##", ".13"},    // exact half: up
                      PictureCase{-0.125, true, "#.##", "-.13"},  // away from zero
                      PictureCase{2.675, true, "#.##", "2.67"},   // 2.67499995...
                      PictureCase{2.675, false, "#.##", "2.67"},  // 2.67499999999999982...
                      PictureCase{2.5, true, "###", "3"},
                      PictureCase{-2.5, true, "###", "-3"},
                      PictureCase{0.5, true, "###", "1"},
                      PictureCase{0.4999999701976776, true, "###", ""},  // largest single < .5
                      PictureCase{9.9996, true, "##.###", "10."},
                      PictureCase{0.9999, true, "#.##", "1."},
                      PictureCase{-0.001, true, "###.##", "-."},
                      PictureCase{123.4567, true, "###.######", "123.456703"},
                      PictureCase{1e-45, true, "###.######", "."},  // smallest single
                      PictureCase{3.4028234663852886e38, true, "###",
                                   "340282346638528859811704183484516925440"},
                      PictureCase{1180591620717411303424.0, false, "#,###", "1,180,591,620,717,411,303,424"}),
    pictureName);

// The named picture: one digit, two decimals, a signed exponent of at least two digits.
INSTANTIATE_TEST_SUITE_P(
    Scientific, PictureText,
    ::testing::Values(PictureCase{0.000123, true, "scientific", "1.23E-04"},
                      PictureCase{1.23e-05, true, "scientific", "1.23E-05"},
                      PictureCase{-1.23e-05, true, "scientific", "-1.23E-05"},
                      PictureCase{0.0, true, "scientific", "0.00E+00"},
                      PictureCase{1.0, true, "Scientific", "1.00E+00"},
                      PictureCase{123456.0, true, "scientific", "1.23E+05"},
                      PictureCase{1.125, true, "scientific", "1.13E+00"},
                      PictureCase{2.675, true, "scientific", "2.67E+00"},
                      PictureCase{9.996, true, "scientific", "1.00E+01"},
                      PictureCase{1e-45, true, "scientific", "1.40E-45"},
                      PictureCase{1e100, false, "SCIENTIFIC", "1.00E+100"}),
    pictureName);

// The point of "1.23E-05" has one character before it and the picture's has three, so two blanks
// are added. The six characters after the point, exponent included, exactly fill the six decimal
// places, so no zeros follow.
TEST(ScientificPicture, AlignsUnderAPicturePoint) {
  std::string text = FormatWithPicture(1.23e-05f, "scientific");
  std::string result;
  AlignDecimalPoint("###.######", text, result);
  EXPECT_EQ(result, "  1.23E-05");
}

TEST(FormatWithPicture, IntegersUseTheSameRules) {
  EXPECT_EQ(FormatWithPicture(1234, "###.######"), "1234.");
  EXPECT_EQ(FormatWithPicture(0, "###"), "");
  EXPECT_EQ(FormatWithPicture(-5, "###"), "-5");
  EXPECT_EQ(FormatWithPicture(static_cast<short>(7), "00"), "07");
  EXPECT_EQ(FormatWithPicture(1234567890123LL, "#,###,###"), "1,234,567,890,123");
  // The smallest long long has no positive counterpart in its own type, so negating it there to
  // get the digits would overflow.
  EXPECT_EQ(FormatWithPicture(std::numeric_limits<long long>::min(), "###"),
            "-9223372036854775808");
  // 9996 is 9.996 times a thousand; two decimals round that to 10.00, so the digits must shift
  // back to 1.00 and the exponent rise from 3 to 4.
  EXPECT_EQ(FormatWithPicture(9996, "scientific"), "1.00E+04");
  // On some platforms int64_t is long rather than long long, so this call can exercise a further
  // integer type. The sign stands before the first group and takes no comma.
  EXPECT_EQ(FormatWithPicture(int64_t{-1234567}, "#,###,###"), "-1,234,567");
  EXPECT_EQ(FormatAligned(12, "###"), " 12");
}

// These values have no digits to lay out, so the picture has no effect on the name, whether it is
// made of # places or is the scientific one; an infinity keeps its minus sign.
TEST(FormatWithPicture, NonFiniteValuesAreNamed) {
  EXPECT_EQ(FormatWithPicture(std::numeric_limits<float>::infinity(), "###.##"), "Inf");
  EXPECT_EQ(FormatWithPicture(-std::numeric_limits<double>::infinity(), "scientific"), "-Inf");
  EXPECT_EQ(FormatWithPicture(std::nanf(""), "###"), "NaN");
}

// AlignDecimalPoint on texts that picture formatting with the same picture would not give.
struct AlignCase {
  const char* picture;
  const char* text;
  const char* result;
  // The aligner takes the text by reference and may change it, so the caller's string is checked
  // as well as the field.
  const char* textAfter;
};

// Rows supply the text directly, which reaches inputs such as "12" under "###.##", where the
// formatter itself would have written "12.".
class AlignText : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignText, LaysOutTheField) {
  const AlignCase& c = GetParam();
  std::string text = c.text;
  // Starts with content so that an aligner that appended to the result, or left it alone on some
  // path, would fail the comparison.
  std::string result = "stale";
  AlignDecimalPoint(c.picture, text, result);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(text, c.textAfter);
}

// In the first row the field has six characters, so "0.1234567" is cut to "0.1234" while the text
// itself keeps its digits. An empty text becomes "0" even under an empty picture, where the field
// is then wider than the picture.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlignText,
    ::testing::Values(
        AlignCase{"#.####", "0.1234567", "0.1234", "0.1234567"},     // cut, not rounded
        AlignCase{"###.######", ".", "  0.000000", ".0"},            // "." becomes ".0"
        AlignCase{"###", "", "  0", "0"},                            // "" becomes "0"
        AlignCase{"#,###,###", "12,345,678,901", "12,345,678,901", "12,345,678,901"},
        AlignCase{"###", "12345", "12345", "12345"},                 // too long: unchanged
        AlignCase{"###.######", "12.25", " 12.250000", "12.25"},
        AlignCase{"###.######", "1234.5", "1234.5", "1234.5"},       // more before the point
        AlignCase{"###.##", "12", " 12.00", "12"},                   // no point: whole number
        AlignCase{"###.##", "1234", "1234", "1234"},
        AlignCase{".##", "12.5", "12.5", "12.5"},
        AlignCase{"", "", "0", "0"}),
    [](const ::testing::TestParamInfo<AlignCase>& i) {
      // The picture is needed to tell rows apart, since the empty text appears under two of them.
      return testName(i.param.text) + "_in_" + testName(i.param.picture);
    });

}  // namespace
