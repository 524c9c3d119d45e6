#include "platform/qt/app_rules.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QPointer>
#include <QShortcutEvent>

namespace plat::qt {

namespace {

// The button whose own access key the event is (nullptr for any other shortcut).
QAbstractButton* accessKeyButton(QObject* receiver, const QShortcutEvent& e) {
  auto* button = qobject_cast<QAbstractButton*>(receiver);
  if (!button) return nullptr;
  const QKeySequence own = QKeySequence::mnemonic(button->text());
  return !own.isEmpty() && e.key() == own ? button : nullptr;
}

// The access key pressed: the focus first, then the click, as the mouse gives them.
void pressByAccessKey(QAbstractButton& button) {
  if (!button.isVisible() || !button.isEnabled()) return;
  QPointer<QAbstractButton> b(&button);
  const bool takesFocus = button.focusPolicy() & Qt::ClickFocus;
  if (takesFocus && !button.hasFocus()) {
    button.setFocus(Qt::ShortcutFocusReason);
    // A leave check that refused has put the focus back into its box.
    if (!b || b->window()->focusWidget() != b) return;
  }
  // What the focus move left to run (a check that refuses once the move has settled) runs
  // first; the command then only when the button still has the focus and can be pressed.
  QMetaObject::invokeMethod(
      b,
      [b, takesFocus] {
        if (!b || !b->isVisible() || !b->isEnabled()) return;
        if (takesFocus && b->window()->focusWidget() != b) return;
        b->click();
      },
      Qt::QueuedConnection);
}

class ApplicationRules : public QObject {
 public:
  explicit ApplicationRules(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("plat_application_rules"));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Shortcut) {
      auto* se = static_cast<QShortcutEvent*>(e);
      if (se->isAmbiguous()) return false;
      if (QAbstractButton* button = accessKeyButton(watched, *se)) {
        pressByAccessKey(*button);
        return true;
      }
    }
    return false;
  }
};

}  // namespace

void installApplicationRules(QApplication& app) {
  if (app.findChild<ApplicationRules*>(QStringLiteral("plat_application_rules"), Qt::FindDirectChildrenOnly)) return;
  app.installEventFilter(new ApplicationRules(&app));
}

}  // namespace plat::qt
