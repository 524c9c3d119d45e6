#include "platform/core/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, TrimTakesBlanksOnlyAndFoldsAsciiCase) {
  EXPECT_EQ(plat::trim("  a b \t "), "a b \t");
  EXPECT_EQ(plat::trimLeft("  a "), "a ");
  EXPECT_EQ(plat::trimRight("  a "), "  a");
  EXPECT_EQ(plat::trim("   "), "");
  EXPECT_EQ(plat::upper("abz\xe9"), "ABZ\xe9");
  EXPECT_EQ(plat::upperLatin1("a\xe9\xf7\xff"), "A\xc9\xf7\xff");
  EXPECT_EQ(plat::lower("AbZ"), "abz");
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
