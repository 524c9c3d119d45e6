#pragma once
// The program's real message boxes (QtUi without a dialog hook runs each in its own modal
// loop), closed as a person closes them, each as soon as it is up.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <utility>

#include "testing/widget_input.h"

namespace plat::qt::test {

// Lets the program run for a moment: its message boxes come and go.
inline void settle(int ms = 60) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Once a message box is gone, the window manager gives the window it came from the activation
// back (the offscreen platform of the tests leaves that to them).
inline void windowManagerGivesBack(QWidget& window) {
  settle();
  if (window.isVisible()) activate(window);
  settle();
}

// How a person closes a message box: Return (its default button), Escape, a click on its
// first button (OK), or the window frame's close (Alt+F4).
enum class CloseBy { Return, Escape, Button, Frame };

// The way's name as a test's name may hold it.
inline const char* nameOf(CloseBy way) {
  switch (way) {
    case CloseBy::Return: return "Return";
    case CloseBy::Escape: return "Escape";
    case CloseBy::Button: return "OkButton";
    case CloseBy::Frame: return "FrameClose";
  }
  return "";
}

// Closes every message box the program shows while it lives, counts them and keeps their
// texts.  A program that shows one box after another without end is held after `limit`
// boxes: `giveUp` runs once (hide the window whose focus keeps bringing them back), so that a
// failing test ends rather than hangs.
class MessageBoxCloser {
 public:
  explicit MessageBoxCloser(CloseBy way, int limit = 4, std::function<void()> giveUp = {})
      : way_(way), limit_(limit), giveUp_(std::move(giveUp)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { closeShown(); });
    timer_.start(10);
  }
  int count() const { return static_cast<int>(texts_.size()); }
  const QStringList& texts() const { return texts_; }

 private:
  void closeShown() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    texts_ << box->text();
    QWidget* at = box->focusWidget() ? box->focusWidget() : box;
    switch (way_) {
      case CloseBy::Return:
      case CloseBy::Escape: {
        const Qt::Key k = way_ == CloseBy::Return ? Qt::Key_Return : Qt::Key_Escape;
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(at, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
        if (box->isVisible()) QApplication::sendEvent(at, &release);
        break;
      }
      case CloseBy::Button:
        if (!box->buttons().isEmpty()) box->buttons().front()->click();
        break;
      case CloseBy::Frame: box->close(); break;
    }
    // (After the box is closed: hiding its window first would hide the box in its loop.)
    if (count() == limit_ && giveUp_) giveUp_();
  }

  CloseBy way_;
  int limit_;
  std::function<void()> giveUp_;
  QTimer timer_;
  QStringList texts_;
};

}  // namespace plat::qt::test
