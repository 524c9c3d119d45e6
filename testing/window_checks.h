#pragma once
// Checks of a window for the offscreen tests: does it fit the smallest screen the suite is
// used on, does its frame lie on the screen, are its access keys ("&" in captions) unique
// where they compete and present on its menus, does every label, caption, grid heading and
// grid cell show whole (no scroll bar covering a grid that would show whole without it; a
// label that elides its text uses the room its row has, and a path keeps its own name), does
// Escape close a dialog (from each of its controls), does a window open over its owner, and
// does a window keep its layout from one state to the next.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/qt/controls.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/form.h"
#include "platform/qt/qt_text.h"

namespace plat::qt::test {

// The window's size as laid out (its size hint, or its minimum size when larger) fits the
// screen: 1366 x 768 less room for the title bar and the desktop's panel.
inline bool fitsScreen(const QWidget& w, int width = 1366, int height = 768 - 60) {
  const QSize s = w.sizeHint().expandedTo(w.minimumSizeHint());
  return s.width() <= width && s.height() <= height;
}

// The access key of a caption ("E&xit" -> 'x'; "&&" is a plain ampersand), 0 when none.
inline QChar accessKey(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return caption[i + 1].toLower();
  }
  return QChar();
}

// Descriptions of the keys that two captions of the list share ("where: 'a' and 'b'").
inline std::vector<std::string> duplicateKeysAmong(const std::vector<QString>& captions, const QString& where) {
  std::vector<std::string> out;
  std::map<QChar, QString> seen;
  for (const QString& c : captions) {
    const QChar k = accessKey(c);
    if (k.isNull()) continue;
    auto [it, added] = seen.emplace(k, c);
    if (!added) out.push_back((where + ": '" + it->second + "' and '" + c + "'").toStdString());
  }
  return out;
}

// Descriptions of the keys used twice: among the window's controls, frames and menu titles,
// and among the items of each menu.
inline std::vector<std::string> duplicateAccessKeys(const QWidget& w) {
  std::vector<std::string> out;
  auto check = [&out](const std::vector<QString>& captions, const QString& where) {
    for (std::string& d : duplicateKeysAmong(captions, where)) out.push_back(std::move(d));
  };
  std::vector<QString> window;
  for (const QAbstractButton* b : w.findChildren<QAbstractButton*>()) window.push_back(b->text());
  for (const QLabel* l : w.findChildren<QLabel*>())
    if (l->buddy()) window.push_back(l->text());
  for (const QGroupBox* g : w.findChildren<QGroupBox*>()) window.push_back(g->title());
  for (const QMenuBar* bar : w.findChildren<QMenuBar*>())
    for (const QAction* a : bar->actions()) window.push_back(a->text());
  check(window, w.objectName());
  for (const QMenu* m : w.findChildren<QMenu*>()) {
    std::vector<QString> items;
    for (const QAction* a : m->actions()) items.push_back(a->text());
    check(items, m->title());
  }
  return out;
}

namespace detail {

inline QString nameOf(const QWidget& w) {
  return w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
}

inline std::string line(const QWidget& window, const QString& what) { return (nameOf(window) + ": " + what).toStdString(); }

// The caption as shown: with mnemonics "&&" shows one ampersand and a lone "&" none.
inline QString shownCaption(const QString& caption, bool mnemonics) {
  if (!mnemonics) return caption;
  QString out;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

inline int widestLine(const QFontMetrics& fm, const QString& text) {
  int widest = 0;
  for (const QString& l : text.split('\n')) widest = std::max(widest, fm.horizontalAdvance(l));
  return widest;
}

// The words of a text that wraps at blanks.
inline QStringList wordsOf(const QString& text) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  return text.split(blanks, Qt::SkipEmptyParts);
}

// Shown to the user: visible (or, in a window not shown yet, not hidden within it).
inline bool shown(const QWidget& child, const QWidget& window) {
  return window.isVisible() ? child.isVisible() : child.isVisibleTo(&window);
}

// A caption that a hyphen at a line end of a fixed-width box broke in two ("con- sumed").
inline bool leftoverHyphen(const QString& caption) {
  static const QRegularExpression broken(QStringLiteral("[a-z]- [a-z]"));
  return broken.match(caption).hasMatch();
}

// The longest run of blanks between two words of a caption (0 when none).
inline int innerBlankRun(const QString& caption) {
  static const QRegularExpression run(QStringLiteral("\\S( +)(?=\\S)"));
  int longest = 0;
  for (auto it = run.globalMatch(caption); it.hasNext();) longest = std::max<int>(longest, it.next().capturedLength(1));
  return longest;
}

// A wrapped label whose caption breaks its lines with runs of blanks (written for a label
// of one fixed width): eight blanks or more between two words, or five or more where the
// text takes several lines.  A shorter run inside one line lines words up and is left alone.
inline bool blankRunBreak(const QLabel& l, const QString& text) {
  if (!l.wordWrap()) return false;
  const int run = innerBlankRun(text);
  return run >= 8 || (run >= 5 && l.heightForWidth(l.width()) > l.fontMetrics().lineSpacing() + 4);
}

// The widest spacing the layouts of `parent` put between two controls of a row.
inline int rowSpacing(const QWidget& parent) {
  const int own = parent.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &parent);
  int spacing = std::max(own, 0);
  for (const QLayout* l : parent.findChildren<QLayout*>()) {
    if (l->parentWidget() != &parent) continue;
    const auto* grid = qobject_cast<const QGridLayout*>(l);
    spacing = std::max(spacing, grid ? grid->horizontalSpacing() : l->spacing());
  }
  return spacing;
}

// The width the column of a layout grid that holds the control needs for what it shows (the
// widest of its controls and rows that take one column); -1 when no grid of `parent` holds the
// control in one column.
inline int gridColumnNeed(const QWidget& parent, const QWidget& control) {
  for (const QGridLayout* g : parent.findChildren<QGridLayout*>()) {
    if (g->parentWidget() != &parent) continue;
    const int i = g->indexOf(&control);
    if (i < 0) continue;
    int row = 0, col = 0, rows = 0, cols = 0;
    g->getItemPosition(i, &row, &col, &rows, &cols);
    if (cols != 1) return -1;
    int need = g->columnMinimumWidth(col);
    for (int k = 0; k < g->count(); ++k) {
      int r = 0, c = 0, rs = 0, cs = 0;
      g->getItemPosition(k, &r, &c, &rs, &cs);
      if (c == col && cs == 1 && !g->itemAt(k)->isEmpty()) need = std::max(need, g->itemAt(k)->sizeHint().width());
    }
    return need;
  }
  return -1;
}

// The part of its row (its x from, x to) that a control paints: a plain label without frame
// or background of its own paints its text where its alignment puts it, in the width its
// text (or the column of captions it stands in) needs; every other control its whole width.
inline std::pair<int, int> paintedSpan(const QWidget& c) {
  const QRect g = c.geometry();
  const auto* l = qobject_cast<const QLabel*>(&c);
  const auto* own = qobject_cast<const plat::qt::Label*>(&c);
  if (!l || l->wordWrap() || (own && own->elidedInMiddle()) || l->frameShape() != QFrame::NoFrame ||
      l->autoFillBackground() || !c.parentWidget())
    return {g.left(), g.right() + 1};
  int need = l->sizeHint().expandedTo(l->minimumSize()).width();
  need = std::min(std::max(need, gridColumnNeed(*c.parentWidget(), c)), g.width());
  const Qt::Alignment a = l->alignment() & Qt::AlignHorizontal_Mask;
  const int x = (a & Qt::AlignRight) ? g.right() + 1 - need : (a & Qt::AlignHCenter) ? g.left() + (g.width() - need) / 2 : g.left();
  return {x, x + need};
}

// The room beside a control that nothing takes: the stretches of its row in its container that
// no visible control paints, beyond the spacing between two controls (a row where a stretch or
// a wider cell takes the room that the control could show more in).  A control that fills its
// container alone is measured in its container's row of the window.
inline int freeRoomBeside(const QWidget& control) {
  const QWidget* w = &control;
  while (const QWidget* parent = w->isWindow() ? nullptr : w->parentWidget()) {
    QRect area = parent->contentsRect();
    if (const QLayout* l = parent->layout()) area = area.marginsRemoved(l->contentsMargins());
    const QRect at = w->geometry();
    std::vector<std::pair<int, int>> spans;
    for (const QObject* o : parent->children()) {
      const auto* s = qobject_cast<const QWidget*>(o);
      if (!s || s == w || s->isWindow() || !s->isVisible()) continue;
      const QRect g = s->geometry();
      if (g.bottom() >= at.top() && g.top() <= at.bottom() && g.width() > 0) spans.push_back(paintedSpan(*s));
    }
    if (spans.empty() && at.left() <= area.left() + 1 && at.right() >= area.right() - 1) {
      w = parent;
      continue;
    }
    spans.push_back({at.left(), at.right() + 1});
    std::sort(spans.begin(), spans.end());
    const int spacing = rowSpacing(*parent);
    int free = 0, x = area.left();
    for (const auto& [from, to] : spans) {
      free += std::max(0, from - x - spacing);
      x = std::max(x, to);
    }
    return free + std::max(0, area.right() + 1 - x - spacing);
  }
  return 0;
}

// What is wrong with what a label that elides its text paints (plat::qt::Label::shownText): a
// text that shows as nothing or next to nothing, a text cut while its row has room for more,
// a path cut so that it no longer ends with its own name where "..." and the name fit, and a
// wrapped text taller than the label.
inline std::vector<std::string> elidedLabelProblems(const plat::qt::Label& l) {
  std::vector<std::string> out;
  const QChar dots(0x2026);
  const QString shown = l.shownText();
  const QString name = "label " + nameOf(l) + " '" + l.text() + "'";
  const QFontMetrics fm = l.fontMetrics();
  const int room = l.contentsRect().width() - 2 * l.margin();
  auto bare = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
  if (QString(bare(shown)).remove(dots).size() < std::min<qsizetype>(bare(l.text()).size(), 6))
    out.push_back((name + " paints next to nothing ('" + shown + "' in " + QString::number(room) + " px)").toStdString());
  if (bare(shown) != bare(l.text())) {
    const int free = freeRoomBeside(l);
    if (free >= 2 * fm.averageCharWidth())
      out.push_back((name + " is cut ('" + shown + "') with " + QString::number(free) + " px free beside it")
                        .toStdString());
    QStringList paths = l.elidedPaths();
    if (!l.wordWrap() && plat::qt::holdsPath(&l)) paths = l.text().split('\n');
    for (const QString& path : paths) {
      const QString own = plat::qt::pathOwnName(path);
      if (own == path || shown.contains(path) || fm.horizontalAdvance(dots + own) > room) continue;
      bool ends = false;
      for (const QString& line : shown.split('\n')) {
        const qsizetype at = line.lastIndexOf(own);
        ends = ends || (at > 0 && line.left(at).contains(dots));
      }
      if (!ends)
        out.push_back((name + " cuts the name of '" + path + "' ('" + shown + "'): it should end with '" + own + "'")
                          .toStdString());
    }
  }
  if (l.wordWrap() && l.heightForWidth(l.width()) > l.height() + 1)
    out.push_back((name + " is cut at its foot").toStdString());
  return out;
}

}  // namespace detail

// The cells of a grid below its headings whose texts do not show whole, one line each
// ("grdLib cell 3,7 'DERIVED' is cut (53 px in 42)"; the first ten, then how many more), every
// row counted, also those scrolled out of view.  A cell is measured as the grid paints it
// (FlexGrid::cellTextWidth: the text in the grid's font with the cell's margins and grid
// line), the same whatever the alignment: a centred text too wide loses both ends, "ERIVED".
inline std::vector<std::string> cutGridCells(const plat::qt::FlexGrid& g) {
  std::vector<std::string> out;
  int more = 0;
  for (int r = g.fixedRows(); r < g.rows(); ++r) {
    if (g.rowHeight(r) <= 0) continue;
    for (int c = 0; c < g.cols(); ++c) {
      const std::string cell = g.textMatrix(r, c);
      if (cell.empty()) continue;
      const QString text = plat::qt::displayText(cell);  // as the grid shows it
      const int need = g.cellTextWidth(r, c);
      // A column without room for a character keeps keys out of sight (a hidden index).
      const int margins = need - g.fontMetrics().horizontalAdvance(text);
      if (g.colWidth(c) <= margins || need <= g.colWidth(c)) continue;
      if (out.size() < 10)
        out.push_back((g.objectName() + " cell " + QString::number(r) + "," + QString::number(c) + " '" + text +
                       "' is cut (" + QString::number(need) + " px in " + QString::number(g.colWidth(c)) + ")")
                          .toStdString());
      else
        ++more;
    }
  }
  if (more > 0) out.push_back((g.objectName() + ": " + QString::number(more) + " more cells cut").toStdString());
  return out;
}

// The grids whose scroll bar covers what would show whole without it: columns that fit the
// grid's width but lie partly behind its vertical scroll bar ("Cum Pro" for "Cum Prob"), rows
// that fit its height but lie partly behind its horizontal scroll bar (a last row half hidden).
// A grid with more columns or rows than it can show scrolls them, as it should.
inline std::vector<std::string> scrollBarCovers(const plat::qt::FlexGrid& g) {
  std::vector<std::string> out;
  int width = 0, height = 0;
  for (int c = 0; c < g.cols(); ++c) width += std::max(g.colWidth(c), 0);
  for (int r = 0; r < g.rows(); ++r) height += std::max(g.rowHeight(r), 0);
  const int frame = 2 * g.frameWidth();
  const QHeaderView* side = g.verticalHeader();
  const QHeaderView* top = g.horizontalHeader();
  const int shownWidth = g.viewport()->width() + (side && side->isVisible() ? side->width() : 0);
  const int shownHeight = g.viewport()->height() + (top && top->isVisible() ? top->height() : 0);
  auto say = [&](const char* what, int need, int shown) {
    out.push_back((g.objectName() + ": its scroll bar covers its " + what + " (" + QString::number(need) +
                   " px, " + QString::number(shown) + " shown)")
                      .toStdString());
  };
  if (width + frame <= g.width() && width > shownWidth) say("columns", width, shownWidth);
  if (height + frame <= g.height() && height > shownHeight) say("rows", height, shownHeight);
  return out;
}

// A shown window that the program placed (not the window manager, which places a program's
// main window) has its frame (its title bar and borders; on a platform that draws none, the
// frame the tests assume, plat::qt::assumedFrame) in its screen's room (the screen less the
// desktop's panels): its title and its buttons can be reached.  Empty when it does.
inline std::string frameProblem(const QWidget& w) {
  if (!w.isWindow() || !w.isVisible() || !w.screen() || !w.testAttribute(Qt::WA_Moved)) return {};
  const QRect room = w.screen()->availableGeometry();
  const QRect frame = plat::qt::frameRect(w);
  if (room.contains(frame)) return {};
  return detail::line(w, QStringLiteral("frame at %1,%2 %3x%4 is not on the screen (%5,%6 %7x%8)")
                             .arg(frame.x())
                             .arg(frame.y())
                             .arg(frame.width())
                             .arg(frame.height())
                             .arg(room.x())
                             .arg(room.y())
                             .arg(room.width())
                             .arg(room.height()));
}

// Shows the window (a window not shown yet has no sizes) and lays it out, so that its
// controls have the sizes the user sees.
inline void layOut(QWidget& w) {
  if (!w.isVisible()) w.show();
  QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QApplication::processEvents();
}

// How a label that holds a path shows it in its window: the whole path where it fits the
// label's width, else cut ("...") and ending with its own name (the file's, or the last
// folder's).  Empty when it does, else a line naming what shows ("lblFileName2 shows
// '/ho...' of '/home/...' in 412 px").
inline std::string shownPathProblem(plat::qt::Label& l) {
  layOut(*l.window());
  const QString shown = l.shownText();
  const bool fits = l.fontMetrics().horizontalAdvance(l.text()) <= l.contentsRect().width() - 2 * l.margin();
  if (fits ? shown == l.text() : shown.contains(QChar(0x2026)) && shown.endsWith(plat::qt::pathOwnName(l.text())))
    return {};
  return (detail::nameOf(l) + " shows '" + shown + "' of '" + l.text() + "' in " + QString::number(l.width()) + " px")
      .toStdString();
}

// A text box whose text runs off its right edge, to be read behind a sideways scroll bar
// (prose such as a help page wraps at the box's width; a report's columns may scroll):
// "rtbreport: its text runs off its right edge (1250 px in 784)"; empty when it does not.
inline std::string textRunsOffRightEdge(QPlainTextEdit& box) {
  layOut(*box.window());
  const QScrollBar* bar = box.horizontalScrollBar();
  if (!bar || bar->maximum() <= 0) return {};
  return (detail::nameOf(box) + ": its text runs off its right edge (" +
          QString::number(bar->maximum() + bar->pageStep()) + " px in " + QString::number(box.viewport()->width()) +
          ")")
      .toStdString();
}

// Texts that do not show whole: a label, caption or frame title wider (or, wrapped, taller)
// than its control, a label that elides its text painting what its room does not allow (see
// elidedLabelProblems), a grid heading or cell wider than its column (a wrapped heading: a
// word wider than its column), a wrapped label breaking its lines with runs of blanks, a label
// showing "&&" for "&", a caption with a hyphen left over from a line break ("con- sumed"),
// and text boxes too narrow for six digits (or for the characters they take, when fewer).
inline std::vector<std::string> cutTexts(QWidget& w) {
  layOut(w);
  using detail::line;
  std::vector<std::string> out;
  auto hyphen = [&](const QString& caption) {
    if (detail::leftoverHyphen(caption)) out.push_back(line(w, "'" + caption + "' keeps a hyphen of a line break"));
  };
  for (const QLabel* l : w.findChildren<QLabel*>()) {
    if (!detail::shown(*l, w) || l->text().isEmpty() || l->textFormat() == Qt::RichText) continue;
    if (const auto* own = qobject_cast<const plat::qt::Label*>(l); own && own->elidedInMiddle()) {
      for (const std::string& d : detail::elidedLabelProblems(*own)) out.push_back(line(w, QString::fromStdString(d)));
      continue;
    }
    hyphen(l->text());
    if (!l->buddy() && l->text().contains(QStringLiteral("&&")))
      out.push_back(line(w, "label '" + l->text() + "' shows a doubled ampersand"));
    const QString text = detail::shownCaption(l->text(), l->buddy() != nullptr);
    const QRect box = l->contentsRect();
    // Runs of blanks that stood for line breaks in a label of a fixed width: wrapped at any
    // other width they show as gaps between columns of words and move the breaks.
    if (detail::blankRunBreak(*l, text))
      out.push_back(line(w, "label '" + l->text() + "' breaks its lines with runs of blanks"));
    if (l->wordWrap()) {
      if (l->heightForWidth(l->width()) > l->height() + 1)
        out.push_back(line(w, "label '" + l->text() + "' is cut at its foot"));
    } else if (detail::widestLine(l->fontMetrics(), text) > box.width() + 1) {
      out.push_back(line(w, "label '" + l->text() + "' is cut (" +
                                QString::number(detail::widestLine(l->fontMetrics(), text)) + " px in " +
                                QString::number(box.width()) + ")"));
    }
  }
  for (const QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
    if (!detail::shown(*b, w) || b->text().isEmpty()) continue;
    hyphen(b->text());
    const int text = detail::widestLine(b->fontMetrics(), detail::shownCaption(b->text(), true));
    const bool cut = qobject_cast<const QPushButton*>(b) ? text + 6 > b->width()
                     : (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b))
                         ? b->sizeHint().width() > b->width() + 1
                         : false;
    if (cut) out.push_back(line(w, "caption '" + b->text() + "' is cut"));
  }
  for (const QGroupBox* g : w.findChildren<QGroupBox*>()) {
    if (!detail::shown(*g, w) || g->title().isEmpty()) continue;
    hyphen(g->title());
    if (g->fontMetrics().horizontalAdvance(detail::shownCaption(g->title(), true)) + 12 > g->width())
      out.push_back(line(w, "frame title '" + g->title() + "' is cut"));
  }
  for (const plat::qt::FlexGrid* g : w.findChildren<plat::qt::FlexGrid*>()) {
    if (!detail::shown(*g, w)) continue;
    const QFontMetrics fm(g->font());
    for (int r = 0; r < std::min(g->fixedRows(), g->rows()); ++r)
      for (int c = 0; c < g->cols(); ++c) {
        const QString text = plat::qt::toQ(g->textMatrix(r, c));  // as the fixed cells show it
        if (text.isEmpty() || g->colWidth(c) <= 0) continue;
        const int margins = g->fixedTextWidth(r, c) - fm.horizontalAdvance(text);
        const int room = g->colWidth(c) - margins;
        // A wrapped heading shows whole when each of its words fits the column's width and
        // its lines the row's height.
        if (g->fixedCellsWrap()) {
          for (const QString& word : detail::wordsOf(text))
            if (fm.horizontalAdvance(word) > room)
              out.push_back(line(w, g->objectName() + " heading '" + text + "' cuts '" + word + "' (" +
                                        QString::number(fm.horizontalAdvance(word) + margins) + " px in " +
                                        QString::number(g->colWidth(c)) + ")"));
        }
        const bool cut = g->fixedCellsWrap()
                             ? fm.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, text).height() >
                                   g->rowHeight(r) - 3
                             : g->fixedTextWidth(r, c) > g->colWidth(c);
        if (cut) out.push_back(line(w, g->objectName() + " heading '" + text + "' is cut"));
      }
  }
  for (const plat::qt::FlexGrid* g : w.findChildren<plat::qt::FlexGrid*>())
    if (detail::shown(*g, w)) {
      for (std::string& d : cutGridCells(*g)) out.push_back(line(w, QString::fromStdString(d)));
      for (std::string& d : scrollBarCovers(*g)) out.push_back(line(w, QString::fromStdString(d)));
    }
  for (const QAbstractItemView* v : w.findChildren<QAbstractItemView*>()) {
    if (qobject_cast<const plat::qt::FlexGrid*>(v) || !detail::shown(*v, w) || !v->model()) continue;
    for (const QHeaderView* h : v->findChildren<QHeaderView*>()) {
      if (h->orientation() != Qt::Horizontal || !detail::shown(*h, w)) continue;
      const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) +
                         (h->isSortIndicatorShown() ? h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) : 0);
      for (int s = 0; s < h->count(); ++s) {
        if (h->isSectionHidden(s) || h->sectionSize(s) <= 0) continue;
        const QString text = v->model()->headerData(s, Qt::Horizontal).toString();
        const QVariant align = v->model()->headerData(s, Qt::Horizontal, Qt::TextAlignmentRole);
        const bool wraps = ((align.isValid() ? align.toInt() : static_cast<int>(h->defaultAlignment())) &
                            Qt::TextWordWrap) != 0;
        // A heading that wraps shows whole when each of its words fits.
        for (const QString& word : wraps ? detail::wordsOf(text) : QStringList{text})
          if (!word.isEmpty() && h->fontMetrics().horizontalAdvance(word) + margin > h->sectionSize(s))
            out.push_back(line(w, "heading '" + text + "' is cut" + (wraps ? " at '" + word + "'" : QString())));
      }
    }
  }
  for (const QLineEdit* e : w.findChildren<QLineEdit*>()) {
    if (!detail::shown(*e, w) || e->isReadOnly() || qobject_cast<const QAbstractSpinBox*>(e->parentWidget()) ||
        qobject_cast<const QComboBox*>(e->parentWidget()))
      continue;
    // The floating editor of a grid takes the size of the cell under it.
    if (const auto* box = qobject_cast<const plat::qt::TextBox*>(e); box && box->partner()) continue;
    if (e->parentWidget() && qobject_cast<const QAbstractItemView*>(e->parentWidget()->parentWidget())) continue;
    const int chars = std::min(e->maxLength(), 6);
    const int need = e->fontMetrics().horizontalAdvance(QString(chars, QChar('0'))) + 8;
    if (e->width() < need)
      out.push_back(line(w, "text box " + e->objectName() + " is " + QString::number(e->width()) +
                                " px wide, too narrow for " + QString::number(chars) + " digits"));
  }
  return out;
}

// Menu titles and menu items without an access key (a menu reached by the keyboard names
// each of its entries).
inline std::vector<std::string> missingMenuKeys(const QWidget& w) {
  std::vector<std::string> out;
  for (const QMenuBar* bar : w.findChildren<QMenuBar*>())
    for (const QAction* a : bar->actions()) {
      if (!a->isVisible() || a->isSeparator() || a->text().isEmpty()) continue;
      if (accessKey(a->text()).isNull()) out.push_back(detail::line(w, "menu '" + a->text() + "' has no access key"));
      if (const QMenu* m = a->menu())
        for (const QAction* item : m->actions())
          if (item->isVisible() && !item->isSeparator() && !item->text().isEmpty() && accessKey(item->text()).isNull())
            out.push_back(detail::line(w, "menu item '" + item->text() + "' has no access key"));
    }
  return out;
}

// Where a window's shown controls lie, to compare two states of the window: its size and the
// place of each control shown in it (in the window's coordinates).
struct WindowLayout {
  QSize size;
  std::map<const QWidget*, QRect> places;
};

inline WindowLayout layoutOf(QWidget& w) {
  layOut(w);
  WindowLayout out{w.size(), {}};
  for (const QWidget* c : w.findChildren<QWidget*>())
    if (c->window() == &w && c->isVisible()) out.places[c] = QRect(c->mapTo(&w, QPoint(0, 0)), c->size());
  return out;
}

// The layout without the places of a control and of the controls inside it: a control whose
// own size may change from one state to the next (a grid that gives its lower rows to a
// panel), the rest of the window still held to its places.
inline WindowLayout without(WindowLayout layout, const QWidget& control) {
  std::erase_if(layout.places,
                [&](const auto& place) { return place.first == &control || control.isAncestorOf(place.first); });
  return layout;
}

// How the window's layout changed since `before` (a window that keeps its layout whole in every
// state neither grows nor shrinks, and its controls stay where they were): "frmX: 414 x 294
// became 414 x 322", "frmX: lblNote1 at 9,80 392 x 56 is now at 9,80 392 x 35" for the
// controls shown in both states (the first ten, then how many more).  Empty when it kept it.
inline std::vector<std::string> layoutChanges(const WindowLayout& before, QWidget& w) {
  const WindowLayout now = layoutOf(w);
  std::vector<std::string> out;
  auto rect = [](const QRect& r) {
    return QStringLiteral("%1,%2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  };
  if (now.size != before.size)
    out.push_back(detail::line(w, QStringLiteral("%1 x %2 became %3 x %4")
                                      .arg(before.size.width())
                                      .arg(before.size.height())
                                      .arg(now.size.width())
                                      .arg(now.size.height())));
  int more = 0;
  for (const auto& [c, at] : now.places) {
    const auto was = before.places.find(c);
    if (was == before.places.end() || was->second == at) continue;
    if (out.size() < 10)
      out.push_back(detail::line(w, detail::nameOf(*c) + " at " + rect(was->second) + " is now at " + rect(at)));
    else
      ++more;
  }
  if (more > 0) out.push_back(detail::line(w, QString::number(more) + " more controls moved"));
  return out;
}

// Everything the checks above find wrong with a window, one line each ("frmX: 1400 x 700
// does not fit the screen", "frmX: '&Save' and '&Set'", "frmX: label 'Recor' is cut"):
// empty when the window is fine.
inline std::vector<std::string> windowProblems(QWidget& w) {
  std::vector<std::string> out;
  const QString name = detail::nameOf(w);
  if (!fitsScreen(w)) {
    const QSize s = w.sizeHint().expandedTo(w.minimumSizeHint());
    out.push_back((name + ": " + QString::number(s.width()) + " x " + QString::number(s.height()) +
                   " does not fit the screen")
                      .toStdString());
  }
  for (const std::string& d : duplicateAccessKeys(w)) out.push_back(d);
  for (const std::string& d : missingMenuKeys(w)) out.push_back(d);
  for (const std::string& d : cutTexts(w)) out.push_back(d);
  if (std::string d = frameProblem(w); !d.empty()) out.push_back(d);
  return out;
}

// The problems of several windows (each as windowProblems), one line each.
inline std::string problemsOf(std::initializer_list<QWidget*> windows) {
  std::string all;
  for (QWidget* w : windows)
    for (const std::string& p : windowProblems(*w)) all += p + "\n";
  return all;
}

// A dialog closes on Escape: shown (modal, as the program shows a dialog) and given the
// focus, Escape sent to the control that has the focus leaves it hidden. Empty when it does,
// else the line that says it does not.
inline std::string escapeProblem(QWidget& dialog) {
  if (!dialog.isVisible()) dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  dialog.activateWindow();
  for (int i = 0; i < 50 && QApplication::activeWindow() != &dialog; ++i) QApplication::processEvents();
  QWidget* to = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(to, &press);
  const std::string name = detail::nameOf(dialog).toStdString();
  QPointer<QWidget> alive(&dialog);
  QApplication::processEvents();
  if (!alive) return {};
  if (!dialog.isVisible()) {
    dialog.setWindowModality(Qt::NonModal);
    return {};
  }
  return name + ": Escape does not close it";
}

// A dialog closes on Escape whichever of its controls holds the focus (a text box that
// filters the keys typed into it must let Escape through): each control that takes the focus
// in turn, the dialog shown again before each.  Empty when it does, else the line naming the
// first control from which it does not.  The floating editor of a grid keeps Escape (it ends
// the cell's edit) and is left out.
inline std::string escapeProblemFromEachControl(QWidget& dialog) {
  QPointer<QWidget> alive(&dialog);
  auto showIt = [&] {
    if (!dialog.isVisible()) dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    dialog.activateWindow();
    for (int i = 0; i < 50 && QApplication::activeWindow() != &dialog; ++i) QApplication::processEvents();
  };
  showIt();
  std::vector<QPointer<QWidget>> controls;
  for (QWidget* c : dialog.findChildren<QWidget*>()) {
    if (!(c->focusPolicy() & Qt::TabFocus) || !c->isEnabled() || !c->isVisible() || c->window() != &dialog) continue;
    if (const auto* box = qobject_cast<const plat::qt::TextBox*>(c); box && box->partner()) continue;
    controls.emplace_back(c);
  }
  const std::string name = detail::nameOf(dialog).toStdString();
  for (const QPointer<QWidget>& c : controls) {
    if (!alive) return {};
    if (!c || !c->isEnabled()) continue;
    showIt();
    if (!c->isVisible()) continue;
    c->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : c.data();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QApplication::sendEvent(to, &press);
    QApplication::processEvents();
    if (alive && dialog.isVisible())
      return name + ": Escape in " + detail::nameOf(*to).toStdString() + " does not close it";
  }
  if (alive) dialog.setWindowModality(Qt::NonModal);
  return {};
}

// A window shown for an owner opens over it: its centre lies inside the owner's window.
inline std::string placementProblem(const QWidget& window, const QWidget& owner) {
  const QRect over = owner.window()->frameGeometry();
  if (over.contains(window.frameGeometry().center())) return {};
  const QRect at = window.frameGeometry();
  return detail::line(window, QStringLiteral("opens at %1,%2 %3x%4, not over %5 at %6,%7 %8x%9")
                                  .arg(at.x())
                                  .arg(at.y())
                                  .arg(at.width())
                                  .arg(at.height())
                                  .arg(detail::nameOf(*owner.window()))
                                  .arg(over.x())
                                  .arg(over.y())
                                  .arg(over.width())
                                  .arg(over.height()));
}

// What is wrong with a window in a state the user brought it to, one line each prefixed with
// the state ("print options: frmX: 900 x 600 became 900 x 790"): its problems (as
// windowProblems) and, where it keeps its layout in that state, how the layout changed since
// `first` (as layoutChanges).  Empty when the window is fine.
inline std::string stateProblems(const WindowLayout& first, QWidget& w, const std::string& state,
                                 bool keepsLayout = true) {
  std::string out;
  if (keepsLayout)
    for (const std::string& c : layoutChanges(first, w)) out += state + ": " + c + "\n";
  for (const std::string& p : windowProblems(w)) out += state + ": " + p + "\n";
  return out;
}

// A state a test brings a window to: its name, the step that brings it, and whether the window
// keeps its layout in it (false: it grows to show what the state adds).
struct WindowState {
  std::string name;
  std::function<void()> bring;
  bool keepsLayout = true;
};

// Brings the window to each state in turn: what is wrong with it in each (stateProblems), its
// layout held to `first`.  Empty when nothing is.
//   EXPECT_EQ(walkStates(w, layoutOf(w), {{"a file open", [&] { w.open(path); }}}), "");
inline std::string walkStates(QWidget& w, const WindowLayout& first, const std::vector<WindowState>& states) {
  std::string out;
  for (const WindowState& state : states) {
    state.bring();
    out += stateProblems(first, w, state.name, state.keepsLayout);
  }
  return out;
}

// The same from the window as it stands, shown: its problems as opened, then each state's,
// its layout held to the one it opened with.
inline std::string walkStates(QWidget& w, const std::vector<WindowState>& states) {
  w.show();
  const WindowLayout first = layoutOf(w);
  return stateProblems(first, w, "as opened") + walkStates(w, first, states);
}

}  // namespace plat::qt::test
