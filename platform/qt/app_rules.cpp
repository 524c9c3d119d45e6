#include "platform/qt/app_rules.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPointer>
#include <QShortcutEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

namespace plat::qt {

namespace {

// The button whose own access key the event is (nullptr for any other shortcut).
QAbstractButton* accessKeyButton(QObject* receiver, const QShortcutEvent& e) {
  auto* button = qobject_cast<QAbstractButton*>(receiver);
  if (!button) return nullptr;
  const QKeySequence own = QKeySequence::mnemonic(button->text());
  return !own.isEmpty() && e.key() == own ? button : nullptr;
}

// Whether the focus of the button's window is on the button (or the widget it hands its focus to).
bool windowFocusOn(const QWidget& button) {
  const QWidget* w = &button;
  while (w->focusProxy()) w = w->focusProxy();
  return button.window()->focusWidget() == w;
}

// Whether a modal window that is open keeps the mouse from the window of w, as Qt keeps it: an
// application-modal window every window but itself and the windows it owns, a window-modal one
// the windows it belongs to.  (The topmost modal window decides: one below it blocks no window
// that the topmost one leaves free.)
bool blockedByModal(const QWidget& w) {
  const QWindow* modal = QGuiApplication::modalWindow();
  const QWindow* own = w.window()->windowHandle();
  if (!modal || !own || modal == own || modal->isAncestorOf(own, QWindow::IncludeTransients)) return false;
  return modal->modality() == Qt::ApplicationModal || own->isAncestorOf(modal, QWindow::IncludeTransients);
}

// An Alt+letter that is no access key of the window (no button or menu took it) and would be
// typed into a box or a grid as the letter: Qt's text boxes type what comes with Alt held
// (only Ctrl is kept out), so a mistaken access key would change the value being typed.
bool typesAnAltKey(QObject* receiver, const QKeyEvent& e) {
  const Qt::KeyboardModifiers m = e.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  if (m != Qt::AltModifier || e.text().isEmpty() || !e.text().at(0).isPrint()) return false;
  auto* w = qobject_cast<QWidget*>(receiver);
  if (!w) return false;
  if (auto* box = qobject_cast<QLineEdit*>(w)) return !box->isReadOnly();
  if (auto* box = qobject_cast<QPlainTextEdit*>(w)) return !box->isReadOnly();
  if (auto* box = qobject_cast<QTextEdit*>(w)) return !box->isReadOnly();
  // A drop-down box takes the key itself: an editable one types it into its edit field, a
  // list chooses the entry that starts with the letter.
  return qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QComboBox*>(w);
}

// Windows that take part in the keyboard's hand-over (not pop-ups, tool tips and the like).
bool isKeyboardWindow(const QWidget& w) {
  if (!w.isWindow()) return false;
  const Qt::WindowType type = w.windowType();
  return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop;
}

class ApplicationRules : public QObject {
 public:
  explicit ApplicationRules(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("plat_application_rules"));
    keyboardCheck_.setSingleShot(true);
    keyboardCheck_.setInterval(0);
    connect(&keyboardCheck_, &QTimer::timeout, this, [this] { handKeyboardOn(); });
  }

  // The window a window opened now belongs to: the active one, else the one last active that
  // is still shown (the window system may not have activated a window again yet when the
  // dialog that was over it has just closed).  nullptr when there is none but `except`.
  QWidget* ownerOfNewWindow(const QWidget* except) const {
    auto usable = [except](QWidget* w) { return w && w != except && w->isVisible() && isKeyboardWindow(*w); };
    if (QWidget* active = QApplication::activeWindow(); usable(active)) return active;
    for (const QPointer<QWidget>& w : recent_)
      if (usable(w.data())) return w.data();
    return nullptr;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::ShortcutOverride:
        // Sent for every key press before Qt looks for its shortcut; the shortcut's own event
        // does not say whether the key is held.
        heldKey_ = static_cast<QKeyEvent*>(e)->isAutoRepeat();
        // Escape while a list or menu is dropped down is that list's own key: no shortcut of
        // the window (its Escape) is looked for, and the key goes to the list, which closes.
        // (A drop-down box's list closes as this event passes it, yet lets Qt go on to the
        // window's shortcut, and the key press itself then reaches the window.)
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape && QApplication::activePopupWidget()) {
          e->accept();
          return true;
        }
        break;
      case QEvent::Shortcut: {
        auto* se = static_cast<QShortcutEvent*>(e);
        const bool held = std::exchange(heldKey_, false);
        if (se->isAmbiguous()) return false;
        if (QAbstractButton* button = accessKeyButton(watched, *se)) {
          if (!held) pressByAccessKey(*button);
          return true;
        }
        break;
      }
      case QEvent::KeyPress:
        if (typesAnAltKey(watched, *static_cast<QKeyEvent*>(e))) {
          QApplication::beep();
          return true;
        }
        break;
      case QEvent::WindowActivate:
        if (auto* w = qobject_cast<QWidget*>(watched); w && isKeyboardWindow(*w)) {
          if (w->isVisible())
            remember(*w);
          else
            keyboardCheck_.start();  // an activation that came after its window was hidden
        }
        break;
      case QEvent::Hide:
        if (auto* w = qobject_cast<QWidget*>(watched); w && !e->spontaneous() && isKeyboardWindow(*w) &&
                                                      holdsKeyboard(*w))
          keyboardCheck_.start();
        break;
      default: break;
    }
    return false;
  }

 private:
  // The access key pressed: the focus first, then the click, as the mouse gives them.  One
  // press is one click: a press while the button's click is pending (the focus move's leave
  // check or the queued click has not finished, or the command runs its own question), or
  // while a modal window keeps the mouse from the button's window, does nothing.
  void pressByAccessKey(QAbstractButton& button) {
    if (!button.isVisible() || !button.isEnabled() || blockedByModal(button) || isPending(button)) return;
    QPointer<QAbstractButton> b(&button);
    pending_.push_back(b);
    const bool takesFocus = button.focusPolicy() & Qt::ClickFocus;
    if (takesFocus && !button.hasFocus()) {
      button.setFocus(Qt::ShortcutFocusReason);
      // A leave check that refused has put the focus back into its box.
      if (!b || !windowFocusOn(*b)) {
        settle(b);
        return;
      }
    }
    // What the focus move left to run (a check that refuses once the move has settled) runs
    // first; the command then only when the button still has the focus and can be pressed.
    QMetaObject::invokeMethod(
        this,
        [this, b, takesFocus] {
          if (b && b->isVisible() && b->isEnabled() && !blockedByModal(*b) && (!takesFocus || windowFocusOn(*b)))
            b->click();
          settle(b);
        },
        Qt::QueuedConnection);
  }

  bool isPending(const QAbstractButton& button) const {
    return std::any_of(pending_.begin(), pending_.end(), [&](const QPointer<QAbstractButton>& p) { return p == &button; });
  }

  // The press of b is over (b may be gone: its command closed its window).
  void settle(const QPointer<QAbstractButton>& b) {
    std::erase_if(pending_, [&](const QPointer<QAbstractButton>& p) { return !p || p == b; });
  }

  static bool holdsKeyboard(const QWidget& w) {
    const QWidget* focus = QApplication::focusWidget();
    return QApplication::activeWindow() == &w || (focus && focus->window() == &w);
  }

  void remember(QWidget& w) {
    std::erase_if(recent_, [&](const QPointer<QWidget>& p) { return !p || p == &w; });
    recent_.insert(recent_.begin(), QPointer<QWidget>(&w));
  }

  // The keyboard held by a window no longer shown goes to the window that gets the focus back:
  // the one the window system gives the focus to, else the hidden window's owner, else the
  // window last active before it (a modal window that is open comes first).  That window is
  // activated, so that its focus widget has the focus and its menu bar and buttons their keys.
  // Nothing happens while the keyboard is with a shown window, or with another program.
  void handKeyboardOn() {
    QWidget* active = QApplication::activeWindow();
    if (!active || active->isVisible()) return;
    QWidget* target = nullptr;
    auto usable = [](QWidget* w) { return w && w->isWindow() && w->isVisible() && isKeyboardWindow(*w) ? w : nullptr; };
    // The window (widget) of a window of the window system.
    auto widgetOf = [](const QWindow* handle) -> QWidget* {
      if (handle)
        for (QWidget* w : QApplication::topLevelWidgets())
          if (w->windowHandle() == handle) return w;
      return nullptr;
    };
    if (QWidget* modal = QApplication::activeModalWidget()) target = usable(modal);
    if (!target) target = usable(widgetOf(QGuiApplication::focusWindow()));
    if (!target && active->windowHandle()) target = usable(widgetOf(active->windowHandle()->transientParent()));
    if (!target && active->parentWidget()) target = usable(active->parentWidget()->window());
    for (const QPointer<QWidget>& w : recent_)
      if (!target) target = usable(w.data());
    if (!target) return;
    target->activateWindow();
    // The window system may hold that window active already (it gave it the focus while the
    // hidden one was still being activated): the application follows it.
    if (QApplication::activeWindow() != target) QApplication::setActiveWindow(target);
  }

  QTimer keyboardCheck_;
  std::vector<QPointer<QWidget>> recent_;  // the last active first
  std::vector<QPointer<QAbstractButton>> pending_;  // buttons whose access key's click is pending
  bool heldKey_ = false;  // the key being looked up for a shortcut is an auto-repeat of a held key
};

ApplicationRules* installedRules() {
  return qApp ? qApp->findChild<ApplicationRules*>(QStringLiteral("plat_application_rules"), Qt::FindDirectChildrenOnly)
              : nullptr;
}

}  // namespace

QWidget* ownerOfNewWindow(const QWidget* except) {
  if (const ApplicationRules* rules = installedRules()) return rules->ownerOfNewWindow(except);
  QWidget* active = QApplication::activeWindow();
  return active && active != except && active->isVisible() ? active : nullptr;
}

void installApplicationRules(QApplication& app) {
  if (app.findChild<ApplicationRules*>(QStringLiteral("plat_application_rules"), Qt::FindDirectChildrenOnly)) return;
  app.installEventFilter(new ApplicationRules(&app));
}

}  // namespace plat::qt
