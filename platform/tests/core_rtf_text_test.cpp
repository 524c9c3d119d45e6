// The RTF-to-text converter of the report viewer, on small rich texts.
#include <gtest/gtest.h>

#include "platform/core/rtf_text.h"

namespace {

// Each row pairs one RTF rule with its exact output bytes. The rows are independent, so a new rule
// needs only a new row with its own name.
TEST(RtfText, GivesTheTextOfSmallRichTexts) {
  struct Case {
    const char* name;
    const char* rtf;
    // Expected bytes in the 8-bit text. A literal is split after a hex escape where the next
    // letter is itself a hex digit, as in "\xe9" "B", or the escape would swallow that letter.
    const char* text;
  };
  // Code points beyond 32767 are written as negative numbers: -3913 + 65536 = 61623, U+F0B7, whose
  // UTF-8 bytes are EF 82 B7. The count after \bin is bytes to skip, so \bin3 drops "xyz" and
  // keeps "b", while a count beyond the end drops the rest.
  const Case cases[] = {
      {"paragraphs", "{\\rtf1\\ansi Hello\\par World\\par}", "Hello\r\nWorld\r\n"},
      {"formatting dropped", "{\\rtf1{\\b bold} and {\\i\\fs28 big}\\b0  text}", "bold and big text"},
      {"font and colour tables hidden", "{\\rtf1{\\fonttbl{\\f0\\froman Times;}}{\\colortbl;\\red0\\green0\\blue0;}\\f0 A}",
       "A"},
      {"ignorable destination", "{\\rtf1 a{\\*\\generator Writer 1.0;}b}", "ab"},
      {"hex bytes", "{\\rtf1 caf\\'e9 \\'b5g}", "caf\xe9 \xb5g"},
      {"escaped symbols", "{\\rtf1 \\{x\\} a\\\\b c\\~d e\\_f}", "{x} a\\b c d e-f"},
      {"tab and line", "{\\rtf1 a\\tab b\\line c}", "a\tb\r\nc"},
      {"one blank ends a control word", "{\\rtf1\\par  two blanks}", "\r\n two blanks"},
      {"numeric parameter", "{\\rtf1\\fs24 x\\li-720 y}", "xy"},
      {"line ends of the file are no text", "{\\rtf1 one\r\ntwo\npar}", "onetwopar"},
      {"backslash before a line end", "{\\rtf1 a\\\r\nb}", "a\r\nb"},
      // A character the 8-bit text cannot hold comes as its UTF-8 bytes.
      {"unicode with replacement", "{\\rtf1\\uc1 A\\u233?B\\u8364?C\\u8594?D}", "A\xe9" "B\x80" "C\xe2\x86\x92" "D"},
      {"negative unicode", "{\\rtf1\\u-3913?}", "\xef\x82\xb7"},
      {"binary data skipped", "{\\rtf1 a\\bin3 xyzb}", "ab"},
      {"quotes and dashes", "{\\rtf1 \\ldblquote x\\rdblquote\\emdash y\\endash d\\rquote \\lquote e\\rquote\\bullet}",
       "\x93x\x94\x97y\x96" "d\x92\x91" "e\x92\x95"},
      {"not rich text", "plain text\r\n", "plain text\r\n"},
      {"empty", "", ""},
      {"unbalanced braces", "{\\rtf1 a}}}{b", "ab"},
      {"truncated control word", "{\\rtf1 a\\", "a"},
      {"truncated hex", "{\\rtf1 a\\'e", "ae"},
      {"huge parameter", "{\\rtf1 a\\bin99999999999999999999 b}", "a"},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::rtfToText(c.rtf), c.text) << c.name;
}

TEST(RtfText, RecognisesRichTextByItsHeader) {
  EXPECT_TRUE(plat::isRichText("{\\rtf1\\ansi x}"));
  // The header must stand at the very first byte; even one blank before it makes the text plain.
  EXPECT_FALSE(plat::isRichText(" {\\rtf1"));
  EXPECT_FALSE(plat::isRichText("{\\rt"));
}

}  // namespace
