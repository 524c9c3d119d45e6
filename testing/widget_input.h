#pragma once
// Helpers of the offscreen widget tests: window activation and synthetic input.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

// A key as the window system hands it to a window (Qt's own test library declares it so): the
// shortcuts (access keys, menu shortcuts) are looked for before the key reaches a widget.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

namespace plat::qt::test {

// Shows the window and makes it the active window, so that focus changes are delivered.
inline bool activate(QWidget& w) {
  w.show();
  w.activateWindow();
  for (int i = 0; i < 200 && QApplication::activeWindow() != &w; ++i) QApplication::processEvents();
  return QApplication::activeWindow() == &w;
}

// Runs the events that input left (a list dropping down, a click posted by a shortcut).
inline void processPending() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A key press and release sent to the widget that has the focus (or to `to`).
inline void key(Qt::Key k, const QString& text = {}, Qt::KeyboardModifiers m = Qt::NoModifier,
                QWidget* to = nullptr) {
  QWidget* w = to ? to : QApplication::focusWidget();
  if (!w) return;
  QKeyEvent press(QEvent::KeyPress, k, m, text);
  QApplication::sendEvent(w, &press);
  QWidget* after = to ? to : QApplication::focusWidget();
  QKeyEvent release(QEvent::KeyRelease, k, m, text);
  if (after) QApplication::sendEvent(after, &release);
}

// A key pressed and released as the window system hands it to the window of w (which must be
// shown and active), without running the events it leaves: keys that reach a busy program
// together.  `held`: the repeat of a key held down (the window system repeats its release and
// press).
inline bool windowKeyOnly(QWidget& w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {},
                          bool held = false) {
  QWindow* handle = w.window()->windowHandle();
  if (!handle) {
    ADD_FAILURE() << "windowKey: the window of " << w.objectName().toStdString() << " is not shown";
    return false;
  }
  qt_handleKeyEvent(handle, QEvent::KeyPress, k, m, text, held);
  qt_handleKeyEvent(handle, QEvent::KeyRelease, k, m, text, held);
  return true;
}

// A key pressed and released as the window system delivers it to the window of w (which must
// be shown and active): a shortcut it makes (Alt+letter of a button, Ctrl+S of a menu) acts
// as on a screen, where key() sends the key to a widget past them.  Then the events it left
// run.
inline void windowKey(QWidget& w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {}) {
  if (!windowKeyOnly(w, k, m, text)) return;
  processPending();
}

// The access key Alt+letter pressed in the window of w (only the key: see windowKeyOnly).
inline bool accessKeyOnly(QWidget& w, char letter, bool held = false) {
  const QChar c = QChar::fromLatin1(letter).toUpper();
  return windowKeyOnly(w, static_cast<Qt::Key>(c.unicode()), Qt::AltModifier, QString(QChar::fromLatin1(letter).toLower()),
                       held);
}

// The access key Alt+letter pressed in the window of w, and the events it left run.
inline void accessKey(QWidget& w, char letter) {
  if (!accessKeyOnly(w, letter)) return;
  processPending();
}

inline void type(const QString& chars) {
  for (QChar c : chars) key(static_cast<Qt::Key>(c.toUpper().unicode()), QString(c));
}

inline void mouse(QWidget* w, QEvent::Type t, QPoint pos, Qt::MouseButton b,
                  Qt::KeyboardModifiers m = Qt::NoModifier) {
  const Qt::MouseButtons held = t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b);
  QMouseEvent e(t, QPointF(pos), QPointF(w->mapToGlobal(pos)), b, held, m);
  QApplication::sendEvent(w, &e);
}

inline void click(QWidget* w, QPoint pos, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier) {
  mouse(w, QEvent::MouseButtonPress, pos, b, m);
  mouse(w, QEvent::MouseButtonRelease, pos, b, m);
}

// A mouse event as the window system delivers it: to the widget's window, which gives the
// focus by the focus policies (before the widget sees the press, as on a screen) and hands
// the event to the widget under the mouse.  pos is in w's coordinates; w must be shown.
inline void windowMouse(QWidget* w, QEvent::Type t, QPoint pos, Qt::MouseButton b,
                        Qt::KeyboardModifiers m = Qt::NoModifier) {
  QWidget* top = w->window();
  QWindow* handle = top->windowHandle();
  // A window not shown has no handle: the click would go nowhere, and the test on without it.
  if (!handle) {
    ADD_FAILURE() << "windowMouse: the window of " << w->objectName().toStdString() << " is not shown";
    return;
  }
  const QPointF at(w->mapTo(top, pos));
  const Qt::MouseButtons held = t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b);
  QMouseEvent e(t, at, at, QPointF(w->mapToGlobal(pos)), b, held, m);
  QApplication::sendEvent(handle, &e);
}

inline void windowClick(QWidget* w, QPoint pos, Qt::MouseButton b = Qt::LeftButton) {
  windowMouse(w, QEvent::MouseButtonPress, pos, b);
  windowMouse(w, QEvent::MouseButtonRelease, pos, b);
}

}  // namespace plat::qt::test
