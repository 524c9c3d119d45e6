#include "platform/qt/form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHideEvent>
#include <QWindow>
#include <algorithm>

namespace plat::qt {

// ---- Form -------------------------------------------------------------------------------------

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {}

Form::~Form() = default;

void Form::load() {
  if (loaded_) return;
  loaded_ = true;
  Form_Load();
}

void Form::showForm() {
  load();
  if (!loaded_) return;
  show();
  raise();
  activateWindow();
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
    f->setWindowModality(Qt::ApplicationModal);
    f->show();
    f->raise();
    f->activateWindow();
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
}

// ---- owned windows ----------------------------------------------------------------------------

namespace {

void keepAbove(QWidget& window, QWidget& owner) {
  QWidget* top = owner.window();
  if (top == &window) return;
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
  if (!window.findChild<OwnerGuard*>(QStringLiteral("plat_owner_guard"), Qt::FindDirectChildrenOnly) ||
      window.isHidden())
    new OwnerGuard(window, owner);
  owner.setEnabled(false);
  showOwned(window, owner);
}

}  // namespace plat::qt
