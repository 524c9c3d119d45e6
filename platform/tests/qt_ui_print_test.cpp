// QtUi's printing: the printer's paper and margins, and the PDF saved where no printer is set
// up, with what the user is told.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFontMetrics>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrinter>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/report_print.h"
#include "platform/core/text.h"
#include "platform/qt/controls.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_ui.h"
#include "platform/qt/printer_defaults.h"
#include "platform/tests/pdf_text.h"
#include "platform/tests/qt_ui_testing.h"
#include "testing/file_size_limit.h"

namespace plat::qt {
namespace {

using test::KeepCurrentFolder;
using test::TempFolder;

// Pages of a PDF written by QtUi::print.
int pdfPages(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray pdf = f.readAll();
  return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page>") +
                          pdf.count("/Type /Page/"));
}

TEST(QtUi, PrintWithoutAPrinterAsksWhereToSaveThePdfAndSaysWhere) {
  QtUi ui("Program");
  ui.setPrintToPdfOnly(true);
  ui.setPaperLocale(QLocale::c());
  TempFolder tmp;
  KeepCurrentFolder keep;
  QDir::setCurrent(tmp.path());
  std::vector<QString> messages;
  QString proposed;
  QString answer;  // the save dialog's answer ("" cancels)
  QMessageBox::StandardButton replace = QMessageBox::No;
  ui.setDialogHook([&](QDialog& d) {
    if (auto* f = dynamic_cast<QFileDialog*>(&d)) {
      proposed = f->selectedFiles().value(0);
      if (answer.isEmpty()) return;  // left open: cancelled
      f->selectFile(answer);
      d.accept();
      return;
    }
    auto& box = dynamic_cast<QMessageBox&>(d);
    messages.push_back(box.text());
    if (QAbstractButton* b = box.button(replace)) b->click();
    d.accept();
  });
  PrintJob job;
  job.lines = {"\f", "Residue file report", "line 2", "\f", "page 2", "\fpage 3", "\f"};
  job.documentName = "acute.tmp";

  // Cancel: nothing written, nothing said, not reported as printed.
  EXPECT_EQ(ui.print(job), PrintOutcome::Cancelled);
  EXPECT_EQ(QFileInfo(proposed).fileName(), "acute.pdf");
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files).isEmpty());

  // A name without an extension gets ".pdf"; the message says where it went.
  answer = QDir(tmp.path()).filePath("report");
  EXPECT_EQ(ui.print(job), PrintOutcome::SavedAsPdf);
  const QString pdf = pathToQ(ui.lastPdf());
  EXPECT_EQ(pdf, answer + ".pdf");
  EXPECT_EQ(pdfPages(pdf), 3);  // leading and trailing form feeds make no empty page
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].contains(pdf)) << messages[0].toStdString();

  // An existing file is replaced only after Yes; a file of the user's named like a partial
  // printout beside it stays as it was.
  const QString usersPart = pdf + ".part";
  {
    QFile f(usersPart);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the user's own");
  }
  messages.clear();
  answer = pdf;
  EXPECT_EQ(ui.print(job), PrintOutcome::Cancelled);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].contains("already exists")) << messages[0].toStdString();
  replace = QMessageBox::Yes;
  EXPECT_EQ(ui.print(job), PrintOutcome::SavedAsPdf);
  EXPECT_EQ(pdfPages(pdf), 3);
  {
    QFile f(usersPart);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("the user's own"));
  }

  // A folder that does not exist: reported as a failure that the Ui has told, with one
  // message naming the folder and none saying the PDF was saved.
  messages.clear();
  answer = QDir(tmp.path()).filePath("gone/report.pdf");
  EXPECT_EQ(ui.print(job), PrintOutcome::PdfNotSaved) << ui.lastPdf();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].contains("The folder " + QDir(tmp.path()).filePath("gone") + " does not exist."))
      << messages[0].toStdString();
  EXPECT_FALSE(messages[0].contains("was saved")) << messages[0].toStdString();
  EXPECT_TRUE(ui.lastPdf().empty());
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            (QStringList{"report.pdf", "report.pdf.part"}));
}

// A PDF save answered as the user would: the file the save dialog is given, Yes to replacing
// it; every message box's text kept.
struct PdfSaveAnswers {
  QString file;
  std::vector<QString> messages;
  void answer(QtUi& ui) {
    ui.setDialogHook([this](QDialog& d) {
      if (auto* f = dynamic_cast<QFileDialog*>(&d)) {
        f->selectFile(file);
      } else {
        auto& box = dynamic_cast<QMessageBox&>(d);
        messages.push_back(box.text());
        if (QAbstractButton* yes = box.button(QMessageBox::Yes)) yes->click();
      }
      d.accept();
    });
  }
};

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A report of many pages, which makes a PDF of many kilobytes.
PrintJob longReport() {
  PrintJob job;
  job.documentName = "acute.tmp";
  for (int i = 1; i <= 3000; ++i)
    job.lines.push_back("Line " + std::to_string(i) + ": exposure " + std::to_string(i * 7919 % 100003) +
                        " mg/kg bw-day, participant " + std::to_string(i * 104729 % 1000003));
  return job;
}

// A disk that fills up while the printout is saved as PDF over the user's old report: the
// save fails with one message that says why, the old file stays byte for byte, and nothing
// else is left beside it.
TEST(QtUi, APdfSaveThatEndsShortKeepsTheOldFileAndSaysWhy) {
  TempFolder tmp;
  QtUi ui("Program");
  ui.setPrintToPdfOnly(true);
  ui.setPaperLocale(QLocale::c());
  const PrintJob job = longReport();
  PdfSaveAnswers answers;
  answers.answer(ui);
  // How large the printout is where there is room.
  answers.file = QDir(tmp.path()).filePath("whole.pdf");
  ASSERT_EQ(ui.print(job), PrintOutcome::SavedAsPdf);
  const qint64 whole = QFileInfo(answers.file).size();
  ASSERT_GT(whole, 40000);

  answers.file = QDir(tmp.path()).filePath("report.pdf");
  const QByteArray old = QByteArray("%PDF-1.4 the user's old report ") + QByteArray(7000, 'o') + "\n%%EOF\n";
  {
    QFile f(answers.file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(old);
  }
  answers.messages.clear();
  PrintOutcome outcome = PrintOutcome::Printed;
  {
    plat::testing::FileSizeLimit full(static_cast<std::size_t>(whole / 2));
    outcome = ui.print(job);
  }
  EXPECT_EQ(outcome, PrintOutcome::PdfNotSaved);
  EXPECT_TRUE(ui.lastPdf().empty());
  ASSERT_EQ(answers.messages.size(), 2u);  // replace the old file? then why it failed
  EXPECT_EQ(answers.messages[1], "No printer is set up, and the printout could not be saved as " + answers.file +
                                     ".\nThe file is larger than the system lets a file grow.");
  EXPECT_EQ(bytesOf(answers.file), old);
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            (QStringList{"report.pdf", "whole.pdf"}));

  // With room again the same save replaces it whole.
  answers.messages.clear();
  EXPECT_EQ(ui.print(job), PrintOutcome::SavedAsPdf);
  EXPECT_EQ(bytesOf(answers.file).size(), whole);
  EXPECT_TRUE(bytesOf(answers.file).trimmed().endsWith("%%EOF"));
}

// A printout saved as PDF over a link: the file it leads to is replaced, the link stays.
TEST(QtUi, APdfSavedOverALinkReplacesTheFileItLeadsTo) {
  TempFolder tmp;
  QtUi ui("Program");
  ui.setPrintToPdfOnly(true);
  ui.setPaperLocale(QLocale::c());
  ASSERT_TRUE(QDir(tmp.path()).mkdir("kept reports"));
  const QString real = QDir(tmp.path()).filePath("kept reports/acute été.pdf");
  {
    QFile f(real);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  const QString link = QDir(tmp.path()).filePath("acute.pdf");
  ASSERT_TRUE(QFile::link("kept reports/acute été.pdf", link));
  PdfSaveAnswers answers;
  answers.file = link;
  answers.answer(ui);
  PrintJob job;
  job.lines = {"Acute report", "line 2"};
  EXPECT_EQ(ui.print(job), PrintOutcome::SavedAsPdf);
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(real).absoluteFilePath());
  EXPECT_TRUE(bytesOf(real).startsWith("%PDF"));
  EXPECT_EQ(pdfPages(real), 1);
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            (QStringList{"acute.pdf", "kept reports"}));
  EXPECT_EQ(QDir(tmp.path() + "/kept reports").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"acute été.pdf"});
}

// A printout goes on the default printer's own paper, or without a printer on the paper of
// the user's locale, inside margins of a quarter inch (or the printer's own wider border);
// its lines wrap, and its pages fill, to those margins.
TEST(QtUi, APrintoutTakesThePrintersPaperOrTheLocalesInsideItsMargins) {
  TempFolder tmp;
  const QString pdf = QDir(tmp.path()).filePath("paper v1.pdf");
  const QMarginsF quarterInch(18, 18, 18, 18);
  struct Case {
    const char* name;
    std::optional<PrinterPaper> printer;  // none: no printer is set up
    const char* locale;
    QSizeF paper;       // points
    QMarginsF margins;  // points
  };
  const Case cases[] = {
      {"no printer, a US locale", {}, "en_US", {612, 792}, quarterInch},
      {"no printer, a Canadian locale", {}, "fr_CA", {612, 792}, quarterInch},
      {"no printer, a French locale", {}, "fr_FR", {595.3, 841.9}, quarterInch},
      {"no printer, the C locale", {}, "C", {595.3, 841.9}, quarterInch},
      {"an A5 printer fed landscape", PrinterPaper{QPageSize(QSizeF(210, 148), QPageSize::Millimeter), {}}, "en_US",
       {595.3, 419.5}, quarterInch},
      {"a printer that cannot print near its top and bottom edges",
       PrinterPaper{QPageSize(QPageSize::A5), QMarginsF(12, 25, 12, 40)}, "en_US", {419.5, 595.3}, {18, 25, 18, 40}},
      // A printer set to landscape: the pages are laid out across the sheet, which turned a
      // quarter left has its bottom edge at the left and its left edge at the top.
      {"an A5 printer set to landscape", PrinterPaper{QPageSize(QPageSize::A5), {}, QPageLayout::Landscape}, "C",
       {595.3, 419.5}, quarterInch},
      {"a landscape printer that cannot print near the sheet's top and bottom edges",
       PrinterPaper{QPageSize(QPageSize::A5), QMarginsF(12, 25, 12, 40), QPageLayout::Landscape}, "C",
       {595.3, 419.5}, {40, 18, 25, 18}},
      {"a printer set to landscape on paper fed landscape",
       PrinterPaper{QPageSize(QSizeF(210, 148), QPageSize::Millimeter), {}, QPageLayout::Landscape}, "C",
       {595.3, 419.5}, quarterInch},
  };
  PrintJob job;
  job.documentName = "paper.tmp";
  job.lines.push_back(std::string(300, 'x'));  // a path with no blank: it fills the line to the margin
  for (int i = 1; i <= 120; ++i) job.lines.push_back("line " + std::to_string(i));
  for (const Case& c : cases) {
    QtUi ui("Program");
    ui.setPaperLocale(QLocale(QString::fromLatin1(c.locale)));
    ui.setDialogHook([&](QDialog& d) {
      if (auto* f = dynamic_cast<QFileDialog*>(&d)) f->selectFile(pdf);
      d.accept();
    });
    QFile::remove(pdf);
    if (c.printer) {
      ui.setPrinterForTests(*c.printer, pdf.toStdString());
      EXPECT_EQ(ui.print(job), PrintOutcome::Printed) << c.name;
    } else {
      ui.setPrintToPdfOnly(true);
      EXPECT_EQ(ui.print(job), PrintOutcome::SavedAsPdf) << c.name;
    }
    const std::vector<plat::testing::PdfPaper> sheets = plat::testing::pdfPaper(pdf);
    const std::vector<std::vector<plat::testing::PdfLine>> text = plat::testing::pdfText(pdf);
    ASSERT_GE(sheets.size(), 2u) << c.name;
    ASSERT_EQ(text.size(), sheets.size()) << c.name;
    const plat::testing::PdfPaper& sheet = sheets[0];
    EXPECT_NEAR(sheet.size.width(), c.paper.width(), 0.5) << c.name;
    EXPECT_NEAR(sheet.size.height(), c.paper.height(), 0.5) << c.name;
    // The font's measures in points, on the paper.
    QPrinter printer{QPrinter::HighResolution};
    const QFontMetricsF fm{suiteFont(job.fontName, job.fontSize), &printer};
    const double pt = sheet.scale, blank = fm.horizontalAdvance(u'x') * pt, lineHeight = fm.lineSpacing() * pt;
    ASSERT_GT(pt, 0) << c.name;
    // The first line's text starts at the left and top margins.
    const plat::testing::PdfLine& first = text[0][0];
    EXPECT_NEAR(sheet.origin.x() + first.x * pt, c.margins.left(), 0.5) << c.name;
    EXPECT_NEAR(sheet.origin.y() + first.y * pt - fm.ascent() * pt, c.margins.top(), 0.5) << c.name;
    // It goes on to the right margin, not beyond.
    const double right = sheet.size.width() - c.margins.right();
    const double end = sheet.origin.x() + first.lastGlyphX * pt + blank;
    EXPECT_LE(end, right + 0.01) << c.name;
    EXPECT_GT(end, right - blank) << c.name;
    // The page holds the lines that fit above the bottom margin.
    const double height = sheet.size.height() - c.margins.top() - c.margins.bottom();
    EXPECT_EQ(text[0].size(), static_cast<std::size_t>(height / lineHeight)) << c.name;
  }
}

// The orientation a print queue was set to, from the options the print system keeps for it
// (the queue's defaults and the user's own).
TEST(QtUi, APrintQueuesOrientationComesFromItsOptions) {
  using Options = std::vector<std::pair<QByteArray, QByteArray>>;
  struct Case {
    const char* name;
    Options options;
    QPageLayout::Orientation orientation;
  };
  const Case cases[] = {
      {"no option", {{"media", "A5"}}, QPageLayout::Portrait},
      {"landscape by number", {{"orientation-requested", "4"}}, QPageLayout::Landscape},
      {"reverse landscape", {{"orientation-requested", "5"}}, QPageLayout::Landscape},
      {"portrait by number", {{"orientation-requested", "3"}}, QPageLayout::Portrait},
      {"reverse portrait", {{"orientation-requested", "6"}}, QPageLayout::Portrait},
      {"landscape by name", {{"orientation-requested", "Landscape"}}, QPageLayout::Landscape},
      {"the landscape option", {{"landscape", ""}}, QPageLayout::Landscape},
      {"the landscape option set to true", {{"landscape", "true"}}, QPageLayout::Landscape},
      {"the landscape option set to false", {{"landscape", "false"}}, QPageLayout::Portrait},
      {"an orientation asked for wins", {{"landscape", "true"}, {"orientation-requested", "3"}}, QPageLayout::Portrait},
      {"a value not known", {{"orientation-requested", "7"}}, QPageLayout::Portrait},
  };
  for (const Case& c : cases) EXPECT_EQ(orientationOfOptions(c.options, QPageLayout::Portrait), c.orientation) << c.name;
  EXPECT_EQ(orientationOfOptions({}, QPageLayout::Landscape), QPageLayout::Landscape);
  // No queue to ask: the orientation Qt gives.
  EXPECT_EQ(printerOrientation("", QPageLayout::Landscape), QPageLayout::Landscape);
}

// The paper of a printout saved as PDF follows the C library's choice of locale for paper.
TEST(QtUi, ThePaperLocaleIsTheOneTheCLibraryTakes) {
  const char* names[] = {"LC_ALL", "LC_PAPER", "LANG"};
  struct Case {
    const char* values[3];  // LC_ALL, LC_PAPER, LANG ("" not set)
    QPageSize::PageSizeId paper;
  };
  const Case cases[] = {
      {{"", "en_US.UTF-8", "fr_FR.UTF-8"}, QPageSize::Letter},
      {{"fr_FR.UTF-8", "en_US.UTF-8", "en_US.UTF-8"}, QPageSize::A4},
      {{"", "", "en_CA.UTF-8"}, QPageSize::Letter},
      {{"", "", "POSIX"}, QPageSize::A4},
      {{"", "", ""}, QPageSize::A4},
  };
  QByteArray saved[3];
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    had[i] = qEnvironmentVariableIsSet(names[i]);
    saved[i] = qgetenv(names[i]);
  }
  for (const Case& c : cases) {
    for (int i = 0; i < 3; ++i)
      if (*c.values[i]) qputenv(names[i], c.values[i]); else qunsetenv(names[i]);
    EXPECT_EQ(localePageLayout(paperLocale()).pageSize().id(), c.paper) << c.values[0] << c.values[1] << c.values[2];
  }
  for (int i = 0; i < 3; ++i)
    if (had[i]) qputenv(names[i], saved[i]); else qunsetenv(names[i]);
}

// The printed lines of the default report font on a page, as QtUi::print lays them out
// (by default on the paper of the C locale, which the tests' QtUi are given).
struct PrintedPageLayout {
  QPrinter printer{QPrinter::HighResolution};
  QFontMetricsF fm{suiteFont("Courier New", 8), &printer};
  QSizeF area;
  explicit PrintedPageLayout(const QPageLayout& layout = localePageLayout(QLocale::c())) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(layout);
    area = printer.pageLayout().paintRectPixels(printer.resolution()).size();
  }
  double width(const QString& s) const { return fm.horizontalAdvance(s); }
  // Lines that fill a page.
  int linesPerPage() const { return static_cast<int>(area.height() / fm.lineSpacing()); }
  // Items repeated, one blank after each, until the line is wider than `pages` widths.
  std::string longLine(const std::string& item, double pages, const std::string& gap = " ") const {
    std::string line;
    while (width(QString::fromStdString(line)) <= pages * area.width()) line += item + gap;
    return line;
  }
  std::vector<QStringList> pages(const std::vector<std::string>& lines) const {
    PrintJob job;
    job.lines = lines;
    return printedPages(job, fm, area);
  }
};

QString withoutTrailingBlanks(QString s) {
  while (!s.isEmpty() && s.back() == u' ') s.chop(1);
  return s;
}

TEST(QtUi, APrintedLineWiderThanThePageGoesOnOnTheNextLinesWithNothingLost) {
  PrintedPageLayout page;
  // What the check lists and listings print with a long folder name: figures after a path,
  // a path with no blank, a listing's line of figures, letters beyond ASCII (a path's UTF-8
  // bytes and the reports' Latin-1 letters).
  const std::string folder = "/home/j.smith/" + std::string(::plat::testing::kLettersBeyondAscii) +
                             " \xe2\x80\x94 2026 (v3.1)/suite clone/build/suite/work/";
  struct Case {
    const char* name;
    std::string line;
    bool wordsWhole;  // the pieces are cut at blanks only
  };
  const Case cases[] = {
      {"a path and a figure", page.longLine(folder, 0.8, "") + "LAWN.AGX Route = Inhalation  Potency Factor = 1.234568E-05", true},
      {"a path with no blank", page.longLine("j.smith_study-v1.2", 1.5, "/"), false},
      {"figures", page.longLine("12345.67", 3.2, "   "), true},
      {"Latin-1 letters", page.longLine("\xe9t\xe9", 2.1), true},
      {"a path in UTF-8", page.longLine(folder, 2.1, ""), true},
  };
  for (const Case& c : cases) {
    const QString line = displayText(c.line);
    ASSERT_GT(page.width(line), page.area.width()) << c.name;
    const std::vector<QStringList> pages = page.pages({c.line});
    ASSERT_EQ(pages.size(), 1u) << c.name;
    const QStringList& pieces = pages[0];
    EXPECT_GE(pieces.size(), 2) << c.name;
    // Nothing lost, nothing added: the pieces put together are the line.
    EXPECT_EQ(pieces.join(""), withoutTrailingBlanks(line)) << c.name;
    for (int i = 0; i < pieces.size(); ++i) {
      EXPECT_LE(page.width(withoutTrailingBlanks(pieces[i])), page.area.width()) << c.name << " piece " << i;
      EXPECT_FALSE(pieces[i].trimmed().isEmpty()) << c.name << " piece " << i;
      if (i + 1 == pieces.size()) break;
      if (c.wordsWhole) {
        EXPECT_TRUE(pieces[i].endsWith(' ')) << c.name << ": " << pieces[i].toStdString();
        EXPECT_NE(pieces[i + 1].front(), u' ') << c.name;
      } else {
        // Cut where the page ends: one more character would not fit.
        EXPECT_GT(page.width(pieces[i] + pieces[i + 1].front()), page.area.width()) << c.name << " piece " << i;
      }
    }
  }
  // A line that fits, or fits but for blanks at its end, is one printed line.
  const std::string fits = page.longLine("1.5", 0.6);
  const std::string blanksPastTheEdge = fits + std::string(400, ' ');
  for (const std::string& line : {fits, blanksPastTheEdge}) {
    const std::vector<QStringList> pages = page.pages({line});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].size(), 1);
  }
}

// A line cut where the page ends is never cut inside a letter written with several code
// points (a letter and its accent, a consonant and its vowel sign, an emoji and its skin
// tone), wherever the page's edge falls in it.
TEST(QtUi, APrintedLineIsNeverCutInsideALetter) {
  PrintedPageLayout page;
  const double edge = page.area.width();
  struct Case {
    const char* name;
    const char* letter;  // UTF-8, as in a path
  };
  const Case cases[] = {
      {"an accent", "e\xcc\x81"},
      {"a vowel sign", "\xe0\xa4\x95\xe0\xa4\xbf"},
      {"a skin tone", "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd"},
  };
  int edgeInside = 0;
  std::vector<std::string> lines;
  QStringList printed;
  for (const Case& c : cases) {
    const QString letter = QString::fromUtf8(c.letter);
    // A path with no blank, with the letter where the page's edge falls inside it (part of
    // it fits, the whole does not), else just across the edge.
    auto fits = [&](const std::string& head, const QString& text) {
      return page.width(QString::fromStdString(head) + text) <= edge;
    };
    std::string head = "/";
    while (fits(head, letter)) head += 'x';
    for (std::string h = head; fits(h, letter.left(1)); h += 'x') {
      bool inside = false;
      for (qsizetype j = 1; j < letter.size(); ++j) inside |= fits(h, letter.left(j));
      if (inside) {
        head = h;
        ++edgeInside;
        break;
      }
    }
    const std::string line = head + c.letter + "/" + std::string(::plat::testing::kLettersBeyondAscii) + ".AGX";
    lines.push_back(line);
    const QString text = displayText(line);
    ASSERT_TRUE(text.contains(letter)) << c.name;
    ASSERT_GT(page.width(text), edge) << c.name;
    const QStringList pieces = page.pages({line})[0];
    EXPECT_EQ(pieces.join(""), text) << c.name;
    EXPECT_GE(pieces.size(), 2) << c.name;
    bool whole = false;
    for (const QString& piece : pieces) {
      whole |= piece.contains(letter);
      EXPECT_LE(page.width(piece), edge) << c.name << ": " << piece.toStdString();
    }
    EXPECT_TRUE(whole) << c.name << ": " << pieces.join(" | ").toStdString();
    printed << pieces;
  }
  // The test means something in this font: the edge fell inside a letter at least once.
  EXPECT_GT(edgeInside, 0);

  // On the paper: the lines of the pieces, none beyond the edge, and the letter with its
  // accent drawn as one (the fonts here may have no glyphs for the others, which then do
  // not read back).
  QtUi ui("Program");
  TempFolder tmp;
  const QString pdf = QDir(tmp.path()).filePath("letters.pdf");
  ui.setPrinterForTests({QPageSize(QPageSize::A4), {}}, pdf.toStdString());
  PrintJob job;
  job.lines = lines;
  ASSERT_EQ(ui.print(job), PrintOutcome::Printed);
  const std::vector<std::vector<plat::testing::PdfLine>> paper = plat::testing::pdfText(pdf);
  ASSERT_EQ(paper.size(), 1u);
  ASSERT_EQ(paper[0].size(), static_cast<std::size_t>(printed.size()));
  for (qsizetype i = 0; i < printed.size(); ++i) {
    const plat::testing::PdfLine& line = paper[0][static_cast<std::size_t>(i)];
    EXPECT_LT(line.lastGlyphX, edge) << i;
    if (printed[i].contains(QString::fromUtf8(cases[0].letter))) {
      EXPECT_EQ(line.text, printed[i].normalized(QString::NormalizationForm_C));
    }
  }
}

TEST(QtUi, PrintedPagesBreakWhereTheReportAndThePageSay) {
  PrintedPageLayout page;
  const int n = page.linesPerPage();
  ASSERT_GT(n, 20);
  const std::string longLine = page.longLine("Potency Factor = 1.5", 2.5);  // three printed lines
  ASSERT_EQ(page.pages({longLine})[0].size(), 3);
  std::vector<std::string> nearlyFull;
  for (int i = 0; i < n - 1; ++i) nearlyFull.push_back("line " + std::to_string(i + 1));
  auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  auto sizes = [](const std::vector<QStringList>& pages) {
    std::vector<int> out;
    for (const QStringList& p : pages) out.push_back(static_cast<int>(p.size()));
    return out;
  };
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<int> pageSizes;
  };
  const Case cases[] = {
      // A line that goes on where the page is nearly full moves whole to the next page.
      {"moved whole", join(nearlyFull, {longLine, "after"}), {n - 1, 4}},
      // On a fresh page after a form feed, and the form feed still ends the page.
      {"after a form feed", join(nearlyFull, {"\f", longLine, "\f", "page 3"}), {n - 1, 3, 1}},
      // A page full of lines goes on on the next page; blank lines keep their place.
      {"full page", join(nearlyFull, {"", "one too many"}), {n, 1}},
      {"empty", {}, {0}},
  };
  for (const Case& c : cases) {
    const std::vector<QStringList> pages = page.pages(c.lines);
    EXPECT_EQ(sizes(pages), c.pageSizes) << c.name;
  }
  const std::vector<QStringList> moved = page.pages(join(nearlyFull, {longLine, "after"}));
  EXPECT_EQ(moved[1].join(""), withoutTrailingBlanks(QString::fromStdString(longLine)) + "after");
}

// The whole route: a report with lines wider than the page, printed to a PDF, shows every
// letter of them on the paper, on the lines and pages its lines need; its page breaks stay,
// and the text after a form feed starts the next page.
TEST(QtUi, APrintedReportLosesNothingAtThePagesEdge) {
  QtUi ui("Program");
  ui.setPrintToPdfOnly(true);
  ui.setPaperLocale(QLocale::c());
  TempFolder tmp;
  const QString pdf = QDir(tmp.path()).filePath("check list.pdf");
  ui.setDialogHook([&](QDialog& d) {
    if (auto* f = dynamic_cast<QFileDialog*>(&d)) f->selectFile(pdf);
    d.accept();
  });
  PrintedPageLayout page;
  // A path of the temporary folder (letters beyond ASCII in UTF-8) and figures after it, a
  // line with a Latin-1 letter, the report's own page break.
  const std::string path = page.longLine(tmp.dir.path() + "/work/LAWN.AGX", 0.9, "") +
                           " Route = Inhalation  Potency Factor = 1.234568E-05";
  const std::string latin1 = page.longLine("Dur\xe9" "e 365", 1.2);
  std::vector<std::string> lines;
  for (int i = 1; i < page.linesPerPage(); ++i) lines.push_back("line " + std::to_string(i));
  lines.push_back(path);
  lines.push_back(latin1);
  lines.push_back("\fPage 2");
  std::string report;
  for (const std::string& l : lines) report += l + "\r\n";
  EXPECT_EQ(PrintReportText(ui, report, {.documentName = "check list"}), PrintOutcome::SavedAsPdf);

  const std::vector<std::vector<plat::testing::PdfLine>> paper = plat::testing::pdfText(pdf);
  ASSERT_EQ(paper.size(), 3u);
  // Page 1: the short lines; the long ones, which do not fit below them, go to page 2 whole.
  ASSERT_EQ(paper[0].size(), static_cast<std::size_t>(page.linesPerPage() - 1));
  EXPECT_EQ(paper[0].back().text.toStdString(), "line " + std::to_string(paper[0].size()));
  QString second;
  for (const auto& line : paper[1]) second += line.text;
  EXPECT_GE(paper[1].size(), 4u);
  EXPECT_EQ(second, withoutTrailingBlanks(displayText(path)) + withoutTrailingBlanks(displayText(latin1)));
  ASSERT_EQ(paper[2].size(), 1u);
  EXPECT_EQ(paper[2][0].text, "Page 2");
  for (const auto& p : paper)
    for (const auto& line : p) EXPECT_LT(line.lastGlyphX, page.area.width()) << line.text.toStdString();
}

}  // namespace
}  // namespace plat::qt
