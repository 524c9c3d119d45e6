#include "platform/qt/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "platform/qt/app_rules.h"

namespace plat::qt {

// ---- Form -------------------------------------------------------------------------------------

namespace {
void keepFrameOnScreenSoon(QWidget& window, int tries, int wait);
void keepAbove(QWidget& window, QWidget& owner);
}  // namespace

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {}

Form::~Form() = default;

namespace {

// The window a window opened from another belongs to: the given one, else the window's
// parent, else the active window or the one last active (nullptr when none is shown).
QWidget* ownerWindow(QWidget& window, const QWidget* given = nullptr) {
  QWidget* owner = given ? given->window()
                   : window.parentWidget() ? window.parentWidget()->window()
                                           : ownerOfNewWindow(&window);
  if (owner) owner = owner->window();
  if (!owner || owner == &window || !owner->isVisible()) return nullptr;
  return owner;
}

// A window opened from another opens over it, unless it was placed already (by its own
// code or an earlier showing). The owner: as ownerWindow gives it.
void placeOverOwner(QWidget& window, const QWidget* owner = nullptr) {
  if (window.isVisible() || window.testAttribute(Qt::WA_Moved)) return;
  owner = ownerWindow(window, owner);
  if (!owner) return;
  window.ensurePolished();
  const QSize size = window.testAttribute(Qt::WA_Resized) ? window.size()
                                                          : window.sizeHint().expandedTo(window.minimumSizeHint());
  placeOver(window, *owner, size);
}

}  // namespace

void Form::load() {
  if (loaded_) return;
  loaded_ = true;
  Form_Load();
}

void Form::showForm() {
  load();
  if (!loaded_) return;
  placeOverOwner(*this);
  showAgain(*this);
}

void Form::setVisible(bool visible) {
  if (visible && (windowState() & Qt::WindowMinimized)) setWindowState(restoredState(windowState()));
  QWidget::setVisible(visible);
}

bool Form::unload(UnloadMode mode) {
  if (!loaded_) return true;
  if (unloading_) return false;  // an unload hook asked for the unload again
  unloading_ = true;
  QPointer<Form> self(this);
  int cancel = 0;
  Form_QueryUnload(cancel, mode);
  if (!self) return true;
  if (cancel == 0) Form_Unload(cancel);
  if (!self) return true;
  unloading_ = false;
  if (cancel != 0) return false;
  loaded_ = false;
  hide();
  emit unloaded();
  if (self) deleteLater();
  return true;
}

void Form::closeEvent(QCloseEvent* e) {
  // Unload by code never goes through close(): a close request is the close box.
  if (!loaded_ || unload(UnloadMode::CloseBox))
    e->accept();
  else
    e->ignore();
}

void Form::keyPressEvent(QKeyEvent* e) {
  // Escape that no control took presses the form's escape button, or else closes a dialog
  // (a window with an owner, or a modal one) as its close box does; a program's main window
  // stays.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && escapeButton_ &&
      escapeButton_->isVisible() && escapeButton_->isEnabled()) {
    e->accept();
    escapeButton_->click();
    return;
  }
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier &&
      (isModal() || parentWidget() || (windowHandle() && windowHandle()->transientParent()))) {
    e->accept();
    close();
    return;
  }
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
      !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (!button || button->window() != this) {
      button = nullptr;
      for (QPushButton* b : findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible() && b->isEnabled() && b->window() == this) {
          button = b;
          break;
        }
    }
    if (button && button->isVisible() && button->isEnabled()) {
      e->accept();
      button->click();
      return;
    }
  }
  QWidget::keyPressEvent(e);
}

void Form::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Not when the user brings back a window (from its icon): it stays where it was left.
  if (e->spontaneous()) return;
  keepFrameOnScreen(*this);
  keepFrameOnScreenSoon(*this, 25, 0);
}

void Form::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  if (!e->spontaneous()) emit hidden();
}

// ---- modal hosts ------------------------------------------------------------------------------

namespace {

class EventLoopModalHost : public ModalHost {
 public:
  void runModal(Form& form) override {
    QPointer<Form> f(&form);
    if (f->isVisible()) f->hide();
    if (!f || !f->isLoaded()) return;
    QEventLoop loop;
    QObject::connect(f, &Form::hidden, &loop, &QEventLoop::quit);
    QObject::connect(f, &Form::unloaded, &loop, &QEventLoop::quit);
    QObject::connect(f, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (QWidget* owner = ownerWindow(*f)) keepAbove(*f, *owner);
    f->setWindowModality(Qt::ApplicationModal);
    placeOverOwner(*f);
    showAgain(*f);
    loop.exec(QEventLoop::DialogExec);
    if (f) {
      if (f->isVisible()) f->hide();
      f->setWindowModality(Qt::NonModal);
    }
  }
};

EventLoopModalHost& eventLoopHost() {
  static EventLoopModalHost host;
  return host;
}

ModalHost* installedHost = nullptr;

}  // namespace

ModalHost& currentModalHost() { return installedHost ? *installedHost : eventLoopHost(); }

void showModal(Form& form) {
  form.load();
  if (!form.isLoaded()) return;
  currentModalHost().runModal(form);
}

ScopedModalHost::ScopedModalHost(ModalHost& host) : previous_(installedHost) { installedHost = &host; }

ScopedModalHost::~ScopedModalHost() { installedHost = previous_; }

namespace {
// "ns::frmX" -> "frmX"
QString shortClassName(const QString& name) {
  const qsizetype i = name.lastIndexOf(QStringLiteral("::"));
  return i < 0 ? name : name.mid(i + 2);
}
// True when the form is of that class or derives from it (a step for a base class serves
// its derived windows too).
bool isOfClass(const Form& form, const QString& className) {
  const QString wanted = shortClassName(className);
  for (const QMetaObject* m = form.metaObject(); m; m = m->superClass())
    if (shortClassName(QString::fromLatin1(m->className())) == wanted) return true;
  return false;
}
}  // namespace

void ScriptedModalHost::expect(const QString& className, Step step) {
  steps_.push_back({className, std::move(step)});
}

void ScriptedModalHost::always(const QString& className, Step step) {
  const QString cls = shortClassName(className);
  std::erase_if(standing_, [&](const Entry& e) { return e.className == cls; });
  standing_.push_back({cls, std::move(step)});
}

void ScriptedModalHost::runModal(Form& form) {
  QPointer<Form> f(&form);
  const QString cls = shortClassName(QString::fromLatin1(form.metaObject()->className()));
  shown_ << cls;
  if (QWidget* owner = ownerWindow(*f)) keepAbove(*f, *owner);
  placeOverOwner(*f);
  f->setWindowModality(Qt::ApplicationModal);  // as the program shows it
  f->show();
  const auto standing =
      std::find_if(standing_.begin(), standing_.end(), [&](const Entry& e) { return isOfClass(*f, e.className); });
  if (standing != standing_.end()) {
    const Step step = standing->step;  // a copy: the step may change the standing steps
    if (step) step(*f);
  } else if (steps_.empty()) {
    problems_ << QStringLiteral("no step for %1").arg(cls);
  } else {
    Entry e = std::move(steps_.front());
    steps_.pop_front();
    if (!e.className.isEmpty() && !isOfClass(*f, e.className))
      problems_ << QStringLiteral("expected %1, shown %2").arg(e.className, cls);
    else if (e.step)
      e.step(*f);
  }
  if (f && f->isLoaded() && f->isVisible()) {
    f->close();
    if (f && f->isLoaded() && f->isVisible()) {
      problems_ << QStringLiteral("%1 stayed open").arg(cls);
      f->hide();
    }
  }
  if (f) f->setWindowModality(Qt::NonModal);
}

// ---- owned windows ----------------------------------------------------------------------------

namespace {

// The window system is told the window's owner, so that the window manager keeps the window
// above it (a click on the owner does not bring the owner over it) and takes it along when the
// owner is minimised.  On X11 Qt writes the owner (WM_TRANSIENT_FOR) only for windows of the
// dialog kinds, never for a plain window (Qt::Window), whatever its transient parent: such a
// window becomes a dialog-kind window, with the title bar buttons it had (minimise, maximise,
// close) and its place and size kept.  Main windows are never shown owned: they stay plain
// windows with no owner.
void keepAbove(QWidget& window, QWidget& owner) {
  QWidget* top = owner.window();
  if (top == &window || !window.isWindow()) return;
  if (window.windowType() == Qt::Window) {
    Qt::WindowFlags flags = (window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog;
    if (!(flags & Qt::CustomizeWindowHint))
      flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    const bool visible = window.isVisible();
    const QRect geometry = window.geometry();
    const bool moved = window.testAttribute(Qt::WA_Moved), resized = window.testAttribute(Qt::WA_Resized);
    window.setWindowFlags(flags);  // hides a shown window
    if (moved || resized) window.setGeometry(geometry);
    window.setAttribute(Qt::WA_Moved, moved);
    window.setAttribute(Qt::WA_Resized, resized);
    if (visible) window.show();
  }
  window.winId();
  top->winId();
  if (window.windowHandle() && top->windowHandle()) window.windowHandle()->setTransientParent(top->windowHandle());
}

// Enables the owner again when the owned window goes.
class OwnerGuard : public QObject {
 public:
  OwnerGuard(QWidget& window, QWidget& owner) : QObject(&window), owner_(&owner) {
    setObjectName(QStringLiteral("plat_owner_guard"));
    window.installEventFilter(this);
    connect(&window, &QObject::destroyed, this, [this] { release(); });
  }
  ~OwnerGuard() override { release(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Hide && !e->spontaneous()) {
      release();
      deleteLater();
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  void release() {
    if (owner_) owner_->setEnabled(true);
    owner_ = nullptr;
  }
  QPointer<QWidget> owner_;
};

}  // namespace

void showOwned(QWidget& window, QWidget& owner) {
  if (auto* form = qobject_cast<Form*>(&window)) {
    form->load();
    if (!form->isLoaded()) return;
  }
  keepAbove(window, owner);
  placeOverOwner(window, &owner);
  showAgain(window);
}

Qt::WindowStates restoredState(Qt::WindowStates state) { return state & ~Qt::WindowMinimized; }

void showAgain(QWidget& window) {
  // Qt keeps the maximised (or full-screen) mark beside the minimised one: without the
  // latter the window comes back as the user had it.
  if (window.windowState() & Qt::WindowMinimized) window.setWindowState(restoredState(window.windowState()));
  window.show();
  window.raise();
  window.activateWindow();
}

void showOwnedDisabling(QWidget& window, QWidget& owner) {
  QPointer<QWidget> w(&window);
  if (auto* form = qobject_cast<Form*>(&window)) {
    form->load();
    if (!w || !form->isLoaded()) return;
  }
  // Made an owned window before the guard is set: a window shown already, unowned, is hidden
  // for a moment as it becomes one, which must not enable the owner again.
  keepAbove(window, owner);
  if (!w) return;
  if (!window.findChild<OwnerGuard*>(QStringLiteral("plat_owner_guard"), Qt::FindDirectChildrenOnly) ||
      window.isHidden())
    new OwnerGuard(window, owner);
  owner.setEnabled(false);
  showOwned(window, owner);
}

void placeOver(QWidget& window, const QWidget& owner, QSize size) {
  const QWidget* top = owner.window();
  const QScreen* screen = top->screen();
  const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
  const QMargins frame = frameMargins(window, top);
  const QSize around(frame.left() + frame.right(), frame.top() + frame.bottom());
  const QSize client = size.boundedTo(room.size() - around).expandedTo(window.minimumSize());
  const QRect at = frameCentredOver(client + around, frameRect(*top), room);
  // The client area's geometry: where it goes does not hang on how the window system reads
  // a position given before it has drawn the frame.
  window.setGeometry(QRect(at.topLeft() + QPoint(frame.left(), frame.top()), client));
}

// ---- frames -----------------------------------------------------------------------------------

namespace {

QMargins assumed;

// Windows drawn without a title bar or borders.
bool drawnWithoutFrame(const QWidget& w) {
  if (w.windowFlags() & Qt::FramelessWindowHint) return true;
  const Qt::WindowType type = w.windowType();
  return type == Qt::ToolTip || type == Qt::Popup || type == Qt::SplashScreen || type == Qt::Desktop;
}

// The frame the window system reports for a window it has shown (none before it has).
QMargins reportedFrame(const QWidget& w) {
  const QRect f = w.frameGeometry(), g = w.geometry();
  return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

// A window the user has maximised, made full-screen or minimised: the program leaves its
// geometry alone (a move or resize by the program would end that state).
bool keptByUser(const QWidget& w) {
  return w.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized);
}

// The rectangle moved into room; its top-left corner in room when it is larger.
QRect movedInto(QRect r, const QRect& room) {
  r.moveRight(std::min(r.right(), room.right()));
  r.moveBottom(std::min(r.bottom(), room.bottom()));
  r.moveLeft(std::max(r.left(), room.left()));
  r.moveTop(std::max(r.top(), room.top()));
  return r;
}

// Once more when the events of the showing have run (the window's layout may have changed its
// size), and then a little later again and again, for a while, until the window system has
// reported the frame.
void keepFrameOnScreenSoon(QWidget& window, int tries, int wait) {
  QPointer<QWidget> w(&window);
  QTimer::singleShot(wait, &window, [w, tries] {
    if (w && w->isVisible() && !keepFrameOnScreen(*w) && tries > 1) keepFrameOnScreenSoon(*w, tries - 1, 40);
  });
}

}  // namespace

QMargins frameMargins(const QWidget& window, const QWidget* owner) {
  if (!window.isWindow() || drawnWithoutFrame(window)) return {};
  QMargins m = reportedFrame(window);
  if (m.isNull() && owner && owner->window() != &window && !drawnWithoutFrame(*owner->window()))
    m = reportedFrame(*owner->window());
  return {std::max(m.left(), assumed.left()), std::max(m.top(), assumed.top()), std::max(m.right(), assumed.right()),
          std::max(m.bottom(), assumed.bottom())};
}

QRect frameRect(const QWidget& window) { return window.geometry().marginsAdded(frameMargins(window)); }

void setAssumedFrame(const QMargins& frame) { assumed = frame; }

QMargins assumedFrame() { return assumed; }

QRect frameCentredOver(QSize frameSize, const QRect& ownerFrame, const QRect& room) {
  QRect r(QPoint(0, 0), frameSize);
  r.moveCenter(ownerFrame.center());
  return movedInto(r, room);
}

bool keepFrameOnScreen(QWidget& window) {
  // A window the program did not place is placed by the window manager, on the screen; so is
  // one the user maximised (or minimised): moving it would take it out of that state.
  if (!window.isWindow() || !window.isVisible() || !window.testAttribute(Qt::WA_Moved) || keptByUser(window))
    return true;
  const QMargins frame = frameMargins(window);
  if (frame.isNull() && !drawnWithoutFrame(window)) return false;
  const QScreen* screen = window.screen();
  if (!screen) return true;
  const QRect at = window.geometry().marginsAdded(frame);
  const QRect to = movedInto(at, screen->availableGeometry());
  if (to != at) window.setGeometry(window.geometry().translated(to.topLeft() - at.topLeft()));
  return true;
}

}  // namespace plat::qt
