// The suite's 8-bit text (Windows-1252) to Qt and back, and the one reading of a text that
// holds 8-bit texts and paths side by side (a report): what a person sees of them.
#include <gtest/gtest.h>

#include <QDir>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QString>
#include <string>
#include <vector>

#include "platform/core/report_print.h"
#include "platform/core/text.h"
#include "platform/qt/form.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_ui.h"
#include "platform/qt/report_viewer.h"
#include "platform/tests/pdf_text.h"
#include "testing/temp_dir.h"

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

  // What an 8-bit text would need to be read otherwise: in a word that holds nothing else
  // beyond ASCII, a capital with an accent running straight into a sign that makes a letter
  // a folder's name holds, "Ã‰" (É); a small letter with an accent running into two.  A
  // byte of the word that is no UTF-8, here the typed ’, makes the whole word typed text.
  EXPECT_EQ(displayText("\xc3\x89T\xc3\x89"), QStringLiteral("ÉTÉ"));
  EXPECT_EQ(displayText("\xe9\x92\x92"), QString(QChar(0x9492)));
  EXPECT_EQ(displayText("L\x92\xc3\x89T\xc3\x89"), QStringLiteral("L’Ã‰TÃ‰"));
}

// Typed texts (8-bit) and paths (UTF-8) as the suite writes them into a report, one a line,
// and what a person must read of them.
struct ReportLine {
  const char* name;
  std::string bytes;
  QString shown;
};

std::vector<ReportLine> typedTextsAndPaths() {
  std::vector<ReportLine> lines;
  auto typed = [&](const char* name, const std::string& bytes) { lines.push_back({name, bytes, toQ(bytes)}); };
  auto path = [&](const char* name, const char* utf8) { lines.push_back({name, utf8, QString::fromUtf8(utf8)}); };
  // Â É Ê Ë each running straight into ’ ‘ “ ” – — … € ™: valid UTF-8, all of them, whose
  // readings are control characters, phonetic and modifier letters.
  const std::string signs = "\x92\x91\x93\x94\x96\x97\x85\x80\x99";
  for (const char* capital : {"\xc2", "\xc9", "\xca", "\xcb"}) {
    std::string line = "N";
    for (char sign : signs) line += std::string(capital) + sign + "S ";
    typed("a capital before each sign", line + "T");
  }
  // A typed analysis name upper-cased for a run's heading.
  typed("an upper-cased name", "TOLVANE-VEZE Exposure Analysis for " + plat::upperText("Caf\xe9\x92s \xe9t\xe9\x97test"));
  typed("French quotes with no-break blanks", "\xab\xa0\xc9T\xc9\xa0\xbb, \x93\xc9T\xc9\x94, l\x92\xc9T\xc9\x85");
  // Other letters of the 8-bit text before a sign: where the word holds a byte that is no
  // UTF-8 (an opening quote, another accented letter), and the ʻokina's bytes before a blank.
  typed("quoted names upper-cased", plat::upperText("\x93Ma\xe7\xe3\x94 \x84Sj\xf6\x93 P\xe4iv\xe4\x94 \xabPur\xea\xbb"));
  typed("a small letter with an accent before two signs", "\xabperch\xe9\x85\xbb, \x93touch\xe9\x85\x94");
  typed("a capital before a closing guillemet", "ELE DISSE: VOC\xca\xbb PUR\xca\xbb.");
  // A typed text and a path written as quoted items, with nothing between them but signs.
  lines.push_back({"quoted items", "\"Caf\xe9\x92s \xc9T\xc9\",\"/home/José/Études d’été/LAWN.AGX\"",
                   QStringLiteral("\"Café’s ÉTÉ\",\"/home/José/Études d’été/LAWN.AGX\"")});
  // Every letter a folder's name holds.
  path("accented Latin", "/home/José/Études d’exposition — été/ÉTÉ ã ó Ł ź/rapport.AGX");
  path("Romanian", "/date/Școală țară ȘȚ/rapport.AGX");
  path("Greek and Cyrillic", "/δεδομένα/Ελληνικά/Кириллица/отчёт.AGX");
  path("combining accents", "/home/Jose\xcc\x81/e\xcc\x81te\xcc\x81/a\xcc\x8a.AGX");
  path("the okina and guillemets", "/Hawaiʻi/« étude »/Ukraїnaʼ.AGX/Oʻahu ʻĀina");
  // Both on one line.
  lines.push_back({"a typed text and a path", "\xc9T\xc9\x97\xc9T\xc9 in /home/José/Études/LAWN.AGX",
                   QStringLiteral("ÉTÉ—ÉTÉ in /home/José/Études/LAWN.AGX")});
  return lines;
}

TEST(EightBitText, TypedTextsShowAsTypedAndPathsKeepEveryLetter) {
  for (const ReportLine& l : typedTextsAndPaths())
    EXPECT_EQ(displayText(l.bytes).toStdString(), l.shown.toStdString()) << l.name;
  EXPECT_EQ(displayText(plat::upperText("Caf\xe9\x92s \xe9t\xe9\x97test")), QStringLiteral("CAFÉ’S ÉTÉ—TEST"));
}

// The same report in the report viewer (the show-last buttons' route) and on paper.
TEST(EightBitText, TheViewerAndThePrinterShowTypedTextsAndPathsAlike) {
  const std::vector<ReportLine> lines = typedTextsAndPaths();
  std::string report;
  QStringList shown;
  for (const ReportLine& l : lines) {
    report += l.bytes + "\r\n";
    shown << l.shown;
  }
  plat::testing::TempDir tmp("qt_text");
  const std::string file = tmp.write("tolvrept.tmp", report);

  QtUi ui("Program");
  ScriptedModalHost host;
  ScopedModalHost scope(host);
  QString viewed;
  host.expectForm<frmReport2>([&](frmReport2& v) { viewed = v.rtbreport->toPlainText(); });
  ui.showTextFile(file, "Last Tolvane Exposure Analysis generated", true);
  EXPECT_TRUE(host.allStepsUsed());
  // (A text box's plain text gives its no-break blanks as blanks.)
  auto read = [](QString s) {
    return s.replace(QChar(0xA0), u' ').normalized(QString::NormalizationForm_C).toStdString();
  };
  const QStringList viewedLines = viewed.split(u'\n');
  ASSERT_EQ(viewedLines.size(), shown.size() + 1) << viewed.toStdString();
  for (qsizetype i = 0; i < shown.size(); ++i)
    EXPECT_EQ(read(viewedLines[i]), read(shown[i])) << lines[static_cast<std::size_t>(i)].name;

  const QString pdf = QDir(pathToQ(tmp.path())).filePath("report.pdf");
  ui.setPrinterForTests({QPageSize(QPageSize::A4), {}}, pdf.toStdString());
  ASSERT_EQ(plat::PrintReportText(ui, report), plat::PrintOutcome::Printed);
  const std::vector<std::vector<plat::testing::PdfLine>> paper = plat::testing::pdfText(pdf);
  ASSERT_EQ(paper.size(), 1u);
  ASSERT_EQ(paper[0].size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(read(paper[0][i].text), read(lines[i].shown)) << lines[i].name;
}

}  // namespace
}  // namespace plat::qt
