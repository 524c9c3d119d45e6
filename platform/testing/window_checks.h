#pragma once
// Checks of a window's layout for the offscreen tests: does it fit the smallest screen the
// suite is used on, and are its access keys ("&" in captions) unique where they compete.
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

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

}  // namespace plat::qt::test
