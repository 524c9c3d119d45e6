// The suite's 8-bit text (Windows-1252) to Qt and back, and the one reading of a text that
// holds 8-bit texts and paths side by side (a report): what a person sees of them.
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "platform/qt/qt_text.h"

namespace plat::qt {
namespace {

TEST(EightBitText, EveryByteGoesToItsCharacterAndBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const QString shown = toQ(all);
  ASSERT_EQ(shown.size(), 256);
  EXPECT_EQ(fromQ(shown), all);
  // The typed signs of the desktop's own code page are kept both ways.
  const QString typed = QStringLiteral("Essai été – d’été … “20 €” — œuvre, Š ž Ÿ ‰ • ™");
  const std::string bytes =
      "Essai \xe9t\xe9 \x96 d\x92\xe9t\xe9 \x85 \x93" "20 \x80\x94 \x97 \x9c" "uvre, \x8a \x9e \x9f \x89 \x95 \x99";
  EXPECT_EQ(fromQ(typed), bytes);
  EXPECT_EQ(toQ(bytes), typed);
  EXPECT_EQ(displayText(bytes), typed);
}

// Characters the 8-bit text cannot hold are found (each once, a pair of surrogates as one
// character), left out, and named with their codes.
TEST(EightBitText, CharactersItCannotHoldAreNamed) {
  const QString text = QStringLiteral("a → b ✓ c → é’ 😀");
  EXPECT_EQ(notEightBit(text), QStringLiteral("→✓😀"));
  EXPECT_EQ(withoutNotEightBit(text), QStringLiteral("a  b  c  é’ "));
  EXPECT_EQ(notEightBit(QStringLiteral("Essai été – d’été")), QString());
  EXPECT_EQ(notEightBitNotice(QStringLiteral("→")),
            QStringLiteral("→ (U+2192) cannot be kept: the suite's texts hold only the characters of Windows-1252. "
                           "It was left out."));
  EXPECT_EQ(notEightBitNotice(QStringLiteral("→😀")),
            QStringLiteral("→ (U+2192), 😀 (U+1F600) cannot be kept: the suite's texts hold only the characters of "
                           "Windows-1252. They were left out."));
}

// A report holds the programs' 8-bit text and paths (UTF-8) side by side, on one line too:
// each reads as it was made, whatever the other parts of the text are.
TEST(EightBitText, AReportReadsItsTypedTextsAndItsPathsSideBySide) {
  const std::string path = "/home/José/Études d’exposition — été 2026/LAWN.AGX";  // UTF-8
  const std::string typed = "Essai \xe9t\xe9 \x96 d\x92\xe9t\xe9";                  // 8-bit
  struct Case {
    const char* name;
    std::string bytes;
    QString shown;
  };
  const QString shownPath = QString::fromUtf8(path), shownTyped = QStringLiteral("Essai été – d’été");
  const Case cases[] = {
      {"a path alone", path, shownPath},
      {"a typed text alone", typed, shownTyped},
      {"both on one line", typed + " in " + path, shownTyped + " in " + shownPath},
      {"on lines of their own", typed + "\r\n" + path + "\r\n", shownTyped + "\r\n" + shownPath + "\r\n"},
      {"a letter before a path's letter", "\xe9" + path, "é" + shownPath},
      // Every byte sequence that is no UTF-8 character is read byte by byte: a lead byte at
      // the end, a lone continuation byte, an overlong form, a surrogate, past U+10FFFF.
      {"no UTF-8 character",
       std::string("\xc3") + " \x80 \xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80 \xc3",
       QStringLiteral("Ã € À¯ í\u00a0€ ô\u0090€€ Ã")},
      {"characters of three and four bytes", "\xe2\x86\x92 \xf0\x9f\x98\x80", QStringLiteral("→ 😀")},
  };
  for (const Case& c : cases) EXPECT_EQ(displayText(c.bytes), c.shown) << c.name;

  // What an 8-bit text would need to be read otherwise: a capital with an accent (or ß)
  // running straight into a typographic sign, "É’"; a small letter with an accent running
  // into two.
  EXPECT_EQ(displayText("L\x92\xc9T\xc9\x92"), QStringLiteral("L’ÉTɒ"));
  EXPECT_EQ(displayText("\xe9\x92\x92"), QString(QChar(0x9492)));
}

}  // namespace
}  // namespace plat::qt
