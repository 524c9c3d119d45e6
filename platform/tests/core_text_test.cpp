#include "platform/core/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, TrimTakesBlanksOnlyAndFoldsAsciiCase) {
  EXPECT_EQ(plat::trim("  a b \t "), "a b \t");
  EXPECT_EQ(plat::trimLeft("  a "), "a ");
  EXPECT_EQ(plat::trimRight("  a "), "  a");
  EXPECT_EQ(plat::trim("   "), "");
  EXPECT_EQ(plat::upper("abz\xe9"), "ABZ\xe9");
  EXPECT_EQ(plat::lower("AbZ"), "abz");
}

// The suite's 8-bit text is Windows-1252: every byte has its character and comes back as
// itself; the 27 characters at 0x80 to 0x9F are that code page's, its five unassigned bytes
// stand for the control characters of the same number; nothing else has a byte.
TEST(Text, EightBitTextIsWindows1252) {
  for (int b = 0; b < 256; ++b) {
    const char32_t c = plat::characterOfByte(static_cast<unsigned char>(b));
    EXPECT_EQ(plat::byteOfCharacter(c), b) << b;
    if (b < 0x80 || b >= 0xA0) EXPECT_EQ(c, static_cast<char32_t>(b)) << b;
  }
  const char32_t high[32] = {U'€', 0x81, U'‚', U'ƒ', U'„', U'…', U'†', U'‡', U'ˆ', U'‰', U'Š', U'‹', U'Œ', 0x8D, U'Ž', 0x8F,
                             0x90, U'‘', U'’', U'“', U'”', U'•', U'–', U'—', U'˜', U'™', U'š', U'›', U'œ', 0x9D, U'ž', U'Ÿ'};
  for (int i = 0; i < 32; ++i) EXPECT_EQ(plat::characterOfByte(static_cast<unsigned char>(0x80 + i)), high[i]) << i;
  for (char32_t outside : {U'→', U'✓', U'Ł', U'α', U'\uFFFD', U'😀', char32_t{0x2028}})
    EXPECT_EQ(plat::byteOfCharacter(outside), -1) << static_cast<unsigned>(outside);
}

// A typed name upper-cased for a heading: every letter with an upper case in the 8-bit text,
// the signs and the letters without one (ß, µ, ƒ) as they are.
TEST(Text, UpperTextFoldsTheLettersOfTheEightBitText) {
  struct Case {
    const char* text;
    const char* upper;
  };
  for (const Case& c : {Case{"abz \xe9t\xe9 \x96 d\x92\xe9t\xe9", "ABZ \xc9T\xc9 \x96 D\x92\xc9T\xc9"},
                        Case{"\x9a\x9c\x9e\xff", "\x8a\x8c\x8e\x9f"},  // š œ ž ÿ
                        Case{"\xe0\xfe\xf7\xdf\xb5\x83\x80", "\xc0\xde\xf7\xdf\xb5\x83\x80"}})
    EXPECT_EQ(plat::upperText(c.text), c.upper) << c.text;
}

// A text written in UTF-8 by another program keeps every character it holds: the bytes of
// each valid multi-byte sequence stay, the ASCII letters fold.  Typed 8-bit text folds as
// above, and so does a byte that starts no valid sequence (cut short, overlong, a surrogate,
// beyond U+10FFFF).
TEST(Text, UpperTextKeepsEveryUtf8Character) {
  struct Case {
    const char* name;
    const char* text;
    const char* upper;
  };
  const Case cases[] = {
      {"UTF-8 d'ete and two CJK characters", "d\xe2\x80\x99\xc3\xa9t\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac",
       "D\xe2\x80\x99\xc3\xa9T\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac"},
      {"UTF-8 capitals whose second byte is an 8-bit small letter", "\xc3\x9a \xc3\x9c \xc3\x9e \xc5\x9a \xc4\x9e",
       "\xc3\x9a \xc3\x9c \xc3\x9e \xc5\x9a \xc4\x9e"},
      {"UTF-8 naive", "na\xc3\xafve", "NA\xc3\xafVE"},
      {"UTF-8 of four bytes", "ok \xf0\x9f\x98\x80!", "OK \xf0\x9f\x98\x80!"},
      {"8-bit ete", "\xe9t\xe9", "\xc9T\xc9"},
      {"8-bit d'ete, the capital before a sign", "d\x92\xe9t\xe9 caf\xe9\x92s \xe9\x97test",
       "D\x92\xc9T\xc9 CAF\xc9\x92S \xc9\x97TEST"},
      {"8-bit small letters at the end", "\xe0 \xe9", "\xc0 \xc9"},
      {"8-bit s oe z y", "\x9a\x9c\x9e\xff", "\x8a\x8c\x8e\x9f"},
      {"a sequence cut short", "\xe9\x80", "\xc9\x80"},
      {"an overlong form", "\xe0\x80\x80", "\xc0\x80\x80"},
      {"a surrogate", "\xed\xa0\x80", "\xcd\xa0\x80"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80 \xf5", "\xd4\x90\x80\x80 \xd5"},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::upperText(c.text), c.upper) << c.name;
  // The case-blind comparisons fold alike: two UTF-8 capitals are two names.
  EXPECT_FALSE(plat::equalsTextNoCase("\xc3\x9a", "\xc3\x8a"));  // U+00DA, U+00CA
  EXPECT_TRUE(plat::equalsTextNoCase("d\xe2\x80\x99\xc3\xa9t\xc3\xa9", "D\xe2\x80\x99\xc3\xa9T\xc3\xa9"));
  EXPECT_EQ(plat::findTextNoCase("\xc3\x9a \x9a", "\x8a"), 3u);  // not inside the U+00DA
}

TEST(Text, CaseBlindComparisons) {
  EXPECT_TRUE(plat::equalsNoCase("File.R10", "FILE.r10"));
  EXPECT_FALSE(plat::equalsNoCase("a", "ab"));
  EXPECT_TRUE(plat::startsWithNoCase("START rows", "start"));
  EXPECT_TRUE(plat::endsWithNoCase("x.agx", ".AGX"));
  EXPECT_FALSE(plat::endsWithNoCase("x", ".AGX"));
  EXPECT_EQ(plat::findNoCase("abcABC", "Bc", 2), 4u);
  EXPECT_EQ(plat::findNoCase("ab", "abc"), std::string::npos);
  EXPECT_TRUE(plat::containsNoCase("Route Library", "LIBRARY"));
}

// Names and typed texts compared without regard to case fold as upperText folds: for every
// pair of bytes, two texts are the same name exactly when their upper cases are one text.
TEST(Text, NamesAreComparedWithTheMappingOfUpperText) {
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) {
      const std::string x{'n', static_cast<char>(a)}, y{'N', static_cast<char>(b)};
      ASSERT_EQ(plat::equalsTextNoCase(x, y), plat::upperText(x) == plat::upperText(y)) << a << " " << b;
    }
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case names[] = {
      {"\xe9thion", "\xc9THION", true},             // éthion, ÉTHION
      {"\x9a\x9c\x9e\xff", "\x8a\x8c\x8e\x9f", true},  // š œ ž ÿ, Š Œ Ž Ÿ
      {"\xdf", "SS", false},                         // ß has no capital here
      {"\xf7", "\xd7", false},                         // ÷ and × are no letters
      {"\xe9thion", "ethion", false},
      {"\xe9thion", "\xc9THIONS", false},
  };
  for (const Case& c : names) {
    EXPECT_EQ(plat::equalsTextNoCase(c.a, c.b), c.same) << c.a << " " << c.b;
    EXPECT_EQ(plat::containsTextNoCase(std::string("x ") + c.a + " y", c.b), c.same) << c.a << " " << c.b;
  }
  EXPECT_EQ(plat::findTextNoCase("\xc9T\xc9 \xe9t\xe9", "\xe9T\xc9", 1), 4u);
  EXPECT_EQ(plat::findTextNoCase("ab", "abc"), std::string::npos);
  EXPECT_EQ(plat::findTextNoCase("ab", "", 3), std::string::npos);
  // Key words, extensions and paths keep the ASCII rule: a path's bytes are UTF-8, where
  // "Ú" (C3 9A) and "Ê" (C3 8A) are two letters.
  EXPECT_FALSE(plat::equalsNoCase("\xe9thion", "\xc9THION"));
  EXPECT_FALSE(plat::equalsNoCase("/\xc3\x9a", "/\xc3\x8a"));
}

TEST(Text, ReplaceAllDoesNotRescanReplacements) {
  EXPECT_EQ(plat::replaceAll("aXa", "a", "aa"), "aaXaa");
  EXPECT_EQ(plat::replaceAll("abc", "", "z"), "abc");
}

TEST(Text, QuotedItemsCannotHoldQuotesOrLineEnds) {
  EXPECT_TRUE(plat::canTravelQuoted("C:\\a b\\x.rdf"));
  EXPECT_FALSE(plat::canTravelQuoted("a\"b"));
  EXPECT_FALSE(plat::canTravelQuoted("a\nb"));
  EXPECT_FALSE(plat::canTravelQuoted("a\rb"));
  EXPECT_EQ(plat::commentForPassFile("He said \"ok\"\r\nsecond line"), "He said 'ok'; second line");
  EXPECT_EQ(plat::commentForPassFile("a\n\rb"), "a; b");
}

TEST(Text, LongBlankRunsOfACaptionBreakItsLines) {
  const struct {
    const char* caption;
    const char* lines;
  } cases[] = {
      {"  If printer error message is displayed with              'parameter is incorrect' the printer is "
       "probably       off line.    Please correct and try again.              Ignore 'Report sent to printer' "
       "message.            ",
       "If printer error message is displayed with\n'parameter is incorrect' the printer is probably\n"
       "off line.    Please correct and try again.\nIgnore 'Report sent to printer' message."},
      {"one line", "one line"},
      {"     ", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::blankRunsAsLineBreaks(c.caption), c.lines) << c.caption;
}

}  // namespace

TEST(Text, ADecimalCommaIsFoundOutsideQuotesAndNamedWithItsLine) {
  struct Case {
    const char* line;
    const char* number;
  } cases[] = {
      {R"(     210 "Cooked Fresh N/S", 0,025  1  1 "")", "0,025"},
      {"0,5, 14,5, 1,5", "0,5"},
      {"01/01/2000;0,024", "0,024"},
      {" -1,25 ", "-1,25"},
      {R"("1,5 kg", 2)", ""},    // inside a quoted text
      {"1, 5", ""},              // a blank after the comma: two items
      {"NAME,2", ""},            // no digit before the comma
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::decimalCommaIn(c.line), c.number) << c.line;
  EXPECT_EQ(plat::decimalCommaText(13, "0,6"), "Line 13 holds a decimal comma (0,6): numbers are written with a point.");
  EXPECT_EQ(plat::decimalCommaText(13, "0.6"), "");
}

// Where only a comma that can stand in one number counts, a comma after a number that holds
// its point already, after a run that is no number (a date, an exponent) or before a fraction
// that holds a point is passed over, and the next one is named.
TEST(Text, ADecimalCommaInOneNumberPassesOverTheCommasThatEndAnItem) {
  struct Case {
    const char* line;
    const char* digitsAround;  // every comma between digits
    const char* oneNumber;
  } cases[] = {
      {"1/5/2001 0:00:00.000,0,5", "00.000,0", "0,5"},
      {"2000-01-01 00:00:00.000,0.024", "00.000,0", ""},
      {"2000-01-01 00:00:00.000,0,024", "00.000,0", "0,024"},
      {"2000-01-01,0.024", "2000-01-01,0", ""},
      {"2000-01-01,0,024", "2000-01-01,0", "0,024"},
      {"5/5/2001 0:00:00,000, 1.125", "00,000", "00,000"},
      {"1/1/2001;0,024", "0,024", "0,024"},
      {"1,1.5,2.5,2 samples", "1,1", ""},
      {"1,1.5,0,2 samples", "1,1", "0,2"},
      {"1.5,2019 field trial", "1.5,2019", ""},
      {" -1,25 ", "-1,25", "-1,25"},
      {"+0,5", "+0,5", "+0,5"},
      {"1E5,2", "5,2", ""},
      {"0.5,14.5,1.5", "0.5,14", ""},
      {R"("0,5", 1.5)", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat::decimalCommaIn(c.line), c.digitsAround) << c.line;
    EXPECT_EQ(plat::decimalCommaIn(c.line, plat::DecimalCommaRule::OneNumber), c.oneNumber) << c.line;
  }
  EXPECT_EQ(plat::decimalCommaText(5, "1/5/2001 0:00:00.000,0,5", plat::DecimalCommaRule::OneNumber),
            "Line 5 holds a decimal comma (0,5): numbers are written with a point.");
  EXPECT_EQ(plat::decimalCommaText(1, "2000-01-01 00:00:00.000,0.024", plat::DecimalCommaRule::OneNumber), "");
}

// A line of numbers holding more items than due, and just as many with its decimal commas
// read as points, holds a decimal comma; a list written with commas that holds its items, or
// one that holds more items whatever its commas are, does not.
TEST(Text, ADecimalCommaExplainsALineHoldingMoreNumbersThanDue) {
  struct Case {
    const char* line;
    std::size_t due;
    const char* number;
  } cases[] = {
      {"0,5, 14,5, 1,5", 3, "0,5"},
      {" 0,6 ", 1, "0,6"},
      {" 0  0,5  0,5  0  0  0  0 ", 7, "0,5"},
      {" 2  0  7,5 ", 3, "7,5"},
      {"0.5,14.5,1.5", 3, ""},       // three items
      {"1,0,1,0,0,0", 3, ""},        // six items divided by commas alone
      {"10,1,2,3,4,5,6,7,8,9", 1, ""},
      {" 1  3  .6  0 ", 4, ""},      // no comma
      {" 1  3  .6  0  7 ", 4, ""},   // one item more, no comma
      {"0,6", 2, ""},                // as many as due
      {"1,0,0, ages 0-0", 3, ""},    // the numbers due, then a note
      {"2, 12,5, 19 teens", 3, "12,5"},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::decimalCommaAmong(c.line, c.due), c.number) << c.line;
}

// Every decimal comma of the line is read as a point (the first named): commas running one
// number into the next make one item ("1,2,3"), commas inside double quotes stay commas, and
// a long line is judged as a short one of its kind.
TEST(Text, ADecimalCommaAmongReadsEveryCommaBetweenDigitsAsAPoint) {
  std::string blanks, commas;
  for (int i = 0; i < 100000; ++i) blanks += " 0,5";
  for (int i = 0; i < 100000; ++i) commas += "1,";
  struct Case {
    std::string line;
    std::size_t due;
    const char* number;
  } cases[] = {
      {"0,5 1,5 2,5 3,5", 4, "0,5"},
      {"1,2,3 4", 2, "1,2"},  // 1.2.3 and 4
      {"1,2,3 4", 3, ""},
      {"1,5,2,5 x", 2, ""},   // one item, 1.5.2.5
      {"-1,5 +2,5 .5", 3, "-1,5"},
      {"1,5,", 1, "1,5"},
      {",5 1,5", 2, "1,5"},
      {R"(0,5 1,5 "a,b")", 2, "0,5"},  // the numbers end at the quoted text
      // A quote inside a number item: the comma between its quotes stays a comma.
      {R"(1"2,5" 2,5)", 3, "2,5"},
      {R"(1"2,5" 2,5)", 2, ""},
      {blanks, 100000, "0,5"},
      {blanks, 99999, ""},
      {commas + "5 word", 1, "1,1"},  // 100,001 numbers, one with its commas as points
      {commas + "5", 1, ""},          // commas alone: one item more than due at most
  };
  for (const Case& c : cases) EXPECT_EQ(plat::decimalCommaAmong(c.line, c.due), c.number) << c.line.substr(0, 40);
}
