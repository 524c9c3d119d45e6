#pragma once
// The text on the pages of a PDF that QtUi::print wrote (Qt's own PDF writer): each page's
// drawn lines from top to bottom, their glyphs mapped back to letters through the fonts'
// ToUnicode maps, with where the line's first and last glyphs start (in the printer's
// pixels, from the printable area's left edge); and each page's paper and where its
// printable area lies on it.  A test reads what went onto the paper with it: a glyph that
// starts beyond the printable width is lost there.
//
// It reads what Qt writes (objects "N 0 obj ... endobj"; content streams, deflated, that
// draw glyphs by "<hex> Tj" after "Td" moves, with the font "/F<object>" set by "Tf"), not
// PDF files in general; a file it cannot read gives no pages.
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QPointF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QtEndian>
#include <map>
#include <vector>

namespace plat::testing {

struct PdfLine {
  double y = 0;           // the baseline, from the top
  QString text;           // a blank's glyph reads back as a blank
  double x = 0;           // where the first glyph starts
  double lastGlyphX = 0;  // where the last glyph starts
};

namespace pdf_detail {

inline QByteArray streamOf(const QByteArray& object) {
  const qsizetype start = object.indexOf("stream");
  const qsizetype end = object.lastIndexOf("endstream");
  if (start < 0 || end < start) return {};
  qsizetype from = start + 6;
  if (from < object.size() && object[from] == '\r') ++from;
  if (from < object.size() && object[from] == '\n') ++from;
  QByteArray data = object.mid(from, end - from);
  if (!object.left(start).contains("/FlateDecode")) return data;
  // qUncompress takes the expected size first; it grows its buffer when that is too small.
  QByteArray sized(4, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(data.size() * 8 + 1024), sized.data());
  return qUncompress(sized + data);
}

// The tokens of a content stream or a CMap: names, hex strings, numbers, operators, [ ].
inline std::vector<QByteArray> tokens(const QByteArray& text) {
  static const QRegularExpression re(R"((/[^\s/<>\[\]()]+)|(<[0-9A-Fa-f\s]*>)|([-+]?(?:\d+\.?\d*|\.\d+))|([A-Za-z'"*]+)|([\[\]]))");
  std::vector<QByteArray> out;
  const QString s = QString::fromLatin1(text);
  for (auto it = re.globalMatch(s); it.hasNext();) out.push_back(it.next().captured(0).toLatin1());
  return out;
}

inline QByteArray hexBytes(const QByteArray& token) {
  QByteArray hex = token.mid(1, token.size() - 2);
  hex.replace(" ", "").replace("\n", "").replace("\r", "");
  return QByteArray::fromHex(hex);
}

inline QString utf16(const QByteArray& bytes) {
  QString s;
  for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
    s += QChar(static_cast<char16_t>((static_cast<uchar>(bytes[i]) << 8) | static_cast<uchar>(bytes[i + 1])));
  return s;
}

inline uint code(const QByteArray& bytes) {
  uint c = 0;
  for (char b : bytes) c = (c << 8) | static_cast<uchar>(b);
  return c;
}

// Glyph code -> letters, from a ToUnicode CMap.
inline QHash<uint, QString> toUnicode(const QByteArray& cmap) {
  QHash<uint, QString> map;
  const std::vector<QByteArray> t = tokens(cmap);
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == "beginbfchar") {
      for (++i; i + 1 < t.size() && t[i] != "endbfchar"; i += 2) map[code(hexBytes(t[i]))] = utf16(hexBytes(t[i + 1]));
    } else if (t[i] == "beginbfrange") {
      for (++i; i + 2 < t.size() && t[i] != "endbfrange";) {
        const uint lo = code(hexBytes(t[i])), hi = code(hexBytes(t[i + 1]));
        i += 2;
        if (t[i] == "[") {
          uint c = lo;
          for (++i; i < t.size() && t[i] != "]"; ++i) map[c++] = utf16(hexBytes(t[i]));
          ++i;
        } else {
          QString first = utf16(hexBytes(t[i]));
          for (uint c = lo; c <= hi && !first.isEmpty(); ++c) {
            map[c] = first;
            first.back() = QChar(static_cast<char16_t>(first.back().unicode() + 1));
          }
          ++i;
        }
      }
    }
  }
  return map;
}

// The file's objects by number.
inline QMap<int, QByteArray> objectsOf(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray pdf = f.readAll();
  QMap<int, QByteArray> objects;
  static const QRegularExpression objectStart(R"((?:^|\n)(\d+) 0 obj)");
  for (auto it = objectStart.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
    const auto m = it.next();
    const qsizetype from = m.capturedEnd(0);
    const qsizetype to = pdf.indexOf("endobj", from);
    if (to > from) objects[m.captured(1).toInt()] = pdf.mid(from, to - from);
  }
  return objects;
}

// The page objects in the order of the page tree.
inline std::vector<QByteArray> pagesOf(const QMap<int, QByteArray>& objects) {
  static const QRegularExpression kids(R"(/Type /Pages\s*/Kids\s*\[([^\]]*)\])");
  static const QRegularExpression ref(R"((\d+)\s+0\s+R)");
  std::vector<QByteArray> pages;
  for (const QByteArray& object : objects) {
    const auto tree = kids.match(QString::fromLatin1(object));
    if (!tree.hasMatch()) continue;
    for (auto k = ref.globalMatch(tree.captured(1)); k.hasNext();) pages.push_back(objects.value(k.next().captured(1).toInt()));
    break;
  }
  return pages;
}

// A page's content stream, inflated.
inline QByteArray contentOf(const QMap<int, QByteArray>& objects, const QByteArray& page) {
  static const QRegularExpression contents(R"(/Contents\s+(\d+)\s+0\s+R)");
  const auto c = contents.match(QString::fromLatin1(page));
  return c.hasMatch() ? streamOf(objects.value(c.captured(1).toInt())) : QByteArray();
}

}  // namespace pdf_detail

// A page's paper and where its printable area lies on it (Qt sets the area's top left
// corner and the size of a printer's pixel once, at the start of each page's contents).
struct PdfPaper {
  QSizeF size;       // the page, in points
  QPointF origin;    // the printable area's top left corner, in points from the page's
  double scale = 0;  // points in a printer's pixel
};

inline std::vector<PdfPaper> pdfPaper(const QString& path) {
  using namespace pdf_detail;
  const QMap<int, QByteArray> objects = objectsOf(path);
  static const QRegularExpression mediaBox(R"(/MediaBox\s*\[\s*(\S+)\s+(\S+)\s+(\S+)\s+(\S+)\s*\])");
  std::vector<PdfPaper> out;
  for (const QByteArray& page : pagesOf(objects)) {
    PdfPaper& paper = out.emplace_back();
    const auto box = mediaBox.match(QString::fromLatin1(page));
    if (box.hasMatch())
      paper.size = QSizeF(box.captured(3).toDouble() - box.captured(1).toDouble(),
                          box.captured(4).toDouble() - box.captured(2).toDouble());
    const std::vector<QByteArray> t = tokens(contentOf(objects, page));
    for (std::size_t i = 6; i < t.size(); ++i)
      if (t[i] == "cm") {
        paper.scale = t[i - 6].toDouble();
        paper.origin = QPointF(t[i - 2].toDouble(), paper.size.height() - t[i - 1].toDouble());
        break;
      }
  }
  return out;
}

inline std::vector<std::vector<PdfLine>> pdfText(const QString& path) {
  using namespace pdf_detail;
  const QMap<int, QByteArray> objects = objectsOf(path);
  // The fonts' letters, by the name the content streams give them.
  QHash<QByteArray, QHash<uint, QString>> fonts;
  static const QRegularExpression toUnicodeRef(R"(/ToUnicode\s+(\d+)\s+0\s+R)");
  for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
    const auto m = toUnicodeRef.match(QString::fromLatin1(it.value()));
    if (m.hasMatch()) fonts["/F" + QByteArray::number(it.key())] = toUnicode(streamOf(objects.value(m.captured(1).toInt())));
  }
  std::vector<std::vector<PdfLine>> pages;
  for (const QByteArray& object : pagesOf(objects)) {
    std::map<double, PdfLine> lines;  // by baseline
    const std::vector<QByteArray> t = tokens(contentOf(objects, object));
    const QHash<uint, QString>* font = nullptr;
    double x = 0, y = 0, flip = 1;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (t[i] == "BT") {
        x = y = 0;
      } else if (t[i] == "Tf" && i >= 2) {
        font = fonts.contains(t[i - 2]) ? &fonts[t[i - 2]] : nullptr;
      } else if (t[i] == "Tm" && i >= 6) {
        flip = t[i - 3].toDouble() < 0 ? -1 : 1;
        x = t[i - 2].toDouble();
        y = t[i - 1].toDouble();
      } else if (t[i] == "Td" && i >= 2) {
        x += t[i - 2].toDouble();
        y += t[i - 1].toDouble();
      } else if (t[i] == "Tj" && i >= 1 && t[i - 1].startsWith('<') && font) {
        const QByteArray glyphs = hexBytes(t[i - 1]);
        const bool first = !lines.contains(flip * y);
        PdfLine& line = lines[flip * y];
        line.y = flip * y;
        for (qsizetype g = 0; g + 1 < glyphs.size(); g += 2) {
          QString letters = font->value(code(glyphs.mid(g, 2)), QStringLiteral("?"));
          if (letters == QStringLiteral("\t")) letters = QStringLiteral(" ");  // the blank's glyph
          line.text += letters;
        }
        line.x = first ? x : std::min(line.x, x);
        line.lastGlyphX = std::max(line.lastGlyphX, x);
      }
    }
    std::vector<PdfLine>& page = pages.emplace_back();
    for (auto& [baseline, line] : lines) page.push_back(line);
  }
  return pages;
}

}  // namespace plat::testing
