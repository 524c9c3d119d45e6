#pragma once
// Windows of the suite and their life cycle.
//
// A Form is loaded on first reference (its Form_Load runs once), Hide keeps it with its
// values, Unload destroys it so that the next reference loads a fresh one, and a form can
// refuse its unload (Form_QueryUnload, then Form_Unload, each with a cancel flag).  Closing
// the window by its close box goes through the same two hooks (mode CloseBox).
//
//   struct App { FormHolder<frmHeader> frmHeader{[this] { return new ::frmHeader(*this); }}; };
//   app.frmHeader->txtName->setText(...);   // loads the form (Form_Load) without showing it
//   app.frmHeader.show();                   // loads when needed, shows, brings it to the front
//   showModal(*app.frmHeader);              // returns when the form is hidden or unloaded
//   app.frmHeader.unload();                 // false when the form refused
//   app.frmHeader.isLoaded();               // without loading it
//
// Forms live on the heap (a holder or `new` creates them): an unload deletes the form once
// control returns to the event loop.
//
// Modal forms run a nested event loop through the current ModalHost; a test installs a
// ScriptedModalHost (ScopedModalHost) that runs a registered step on the form and closes it,
// so that no test blocks.
#include <QAbstractButton>
#include <QMargins>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <vector>

namespace plat::qt {

// Why a form is being unloaded.
enum class UnloadMode { CloseBox = 0, Code = 1, AppEnding = 2, Owner = 5 };

class Form : public QWidget {
  Q_OBJECT
 public:
  explicit Form(QWidget* parent = nullptr);
  ~Form() override;

  bool isLoaded() const { return loaded_; }
  // Runs Form_Load unless the form is loaded already.
  void load();
  // Loads when needed, shows (modeless) and brings the window to the front, back from its
  // icon when the user had minimised it (showAgain).
  void showForm();
  // Asks Form_QueryUnload and Form_Unload; when neither refuses the form is hidden, reported
  // unloaded and destroyed once control returns to the event loop.  True when unloaded.
  bool unload(UnloadMode mode = UnloadMode::Code);
  // The button that Escape presses when no control took the key (a dialog whose close box
  // is refused closes through its Cancel button); without one Escape closes a dialog as its
  // close box does.
  void setEscapeButton(QAbstractButton* button) { escapeButton_ = button; }

 signals:
  void unloaded();
  // The form was hidden (by Hide, by its unload or by closing it); not sent for minimising.
  void hidden();

 protected:
  virtual void Form_Load() {}
  // Set cancel to non-zero to refuse the unload.
  virtual void Form_QueryUnload(int& cancel, UnloadMode mode) {}
  virtual void Form_Unload(int& cancel) {}

  void closeEvent(QCloseEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  // Every showing of a form by the program (show(), a holder's show, a modal show) brings a
  // minimised form back to the screen, in the state the user left it in before minimising.
  void setVisible(bool visible) override;
  // Keeps the window's frame on the screen (keepFrameOnScreen).
  void showEvent(QShowEvent* e) override;
  // Enter that no control took presses the focused push button, or else the form's
  // default button (QPushButton::setDefault) when it is shown and enabled.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool loaded_ = false;
  bool unloading_ = false;
  QPointer<QAbstractButton> escapeButton_;
};

// Holds one form of a program: loads it on first reference and afresh after an unload.
template <class T>
class FormHolder {
 public:
  explicit FormHolder(std::function<T*()> factory = [] { return new T(); }) : factory_(std::move(factory)) {}
  ~FormHolder() { delete form_.data(); }
  FormHolder(const FormHolder&) = delete;
  FormHolder& operator=(const FormHolder&) = delete;

  // The form, loaded when it was not.
  T& get() {
    if (!isLoaded()) {
      form_ = factory_();
      form_->load();
    }
    return *form_;
  }
  T* operator->() { return &get(); }
  T& operator*() { return get(); }

  bool isLoaded() const { return form_ && form_->isLoaded(); }
  // The form when it is loaded, else nullptr (does not load it).
  T* ifLoaded() const { return isLoaded() ? form_.data() : nullptr; }
  void show() { get().showForm(); }
  void hide() { get().hide(); }
  // Unloads the form when it is loaded; false when it refused.
  bool unload(UnloadMode mode = UnloadMode::Code) { return !isLoaded() || form_->unload(mode); }

 private:
  std::function<T*()> factory_;
  QPointer<T> form_;
};

// Runs modal forms.
class ModalHost {
 public:
  virtual ~ModalHost() = default;
  // Shows the form modal and returns when it is hidden or unloaded.
  virtual void runModal(Form& form) = 0;
};

// Loads the form when needed and shows it modal through the current host.
void showModal(Form& form);
ModalHost& currentModalHost();

// Installs a host for its lifetime (tests).
class ScopedModalHost {
 public:
  explicit ScopedModalHost(ModalHost& host);
  ~ScopedModalHost();
  ScopedModalHost(const ScopedModalHost&) = delete;
  ScopedModalHost& operator=(const ScopedModalHost&) = delete;

 private:
  ModalHost* previous_;
};

// A host for tests: each modal show runs the next registered step on the form (the step
// presses buttons, fills boxes ...).  A form still open after its step is closed by its close
// box; one that refuses even that is hidden and reported in problems().  A form shown again
// and again (the output chooser of every report) can have a standing step instead.
class ScriptedModalHost : public ModalHost {
 public:
  using Step = std::function<void(Form&)>;
  // The next modal form must be of that class or derive from it (empty: any form;
  // namespaces are ignored).
  void expect(const QString& className, Step step);
  template <class F, class Fn>
  void expectForm(Fn fn) {
    expect(QString::fromLatin1(F::staticMetaObject.className()), [fn](Form& f) { fn(static_cast<F&>(f)); });
  }
  // Every modal show of that class runs this step (an empty step: the form is closed by its
  // close box); the queued steps serve the other forms.
  void always(const QString& className, Step step);
  template <class F, class Fn>
  void alwaysForm(Fn fn) {
    always(QString::fromLatin1(F::staticMetaObject.className()), [fn](Form& f) { fn(static_cast<F&>(f)); });
  }
  void runModal(Form& form) override;

  // Class names (without namespaces) of the forms shown modal, in order.
  const QStringList& shown() const { return shown_; }
  // Forms without a step, of the wrong class, or that could not be closed.
  const QStringList& problems() const { return problems_; }
  bool allStepsUsed() const { return steps_.empty(); }

 private:
  struct Entry {
    QString className;
    Step step;
  };
  std::deque<Entry> steps_;
  std::vector<Entry> standing_;
  QStringList shown_, problems_;
};

// Shows a window the program already has, as the user left it: a window the user minimised
// comes back from its icon (maximised again when it was maximised before, else at its normal
// size and place), and is shown, raised and made active.
void showAgain(QWidget& window);
// The window's state without its minimised mark: the state it comes back to from its icon.
Qt::WindowStates restoredState(Qt::WindowStates state);

// Shows a window modeless with an owner: it stays above the owner.  A Form is loaded first.
void showOwned(QWidget& window, QWidget& owner);
// The same, and the owner is disabled while the window is open: it is enabled again however
// the window goes (hidden, closed, unloaded or destroyed).
void showOwnedDisabling(QWidget& window, QWidget& owner);
// Sizes a top-level window to size (no larger than the owner's screen) and centres it over
// the owner's window, its frame (title bar and borders) kept inside that screen's room (the
// screen less the desktop's panels).
void placeOver(QWidget& window, const QWidget& owner, QSize size);

// ---- frames -----------------------------------------------------------------------------------
// A window's frame is the title bar and borders that the window system draws around its client
// area.  Its size is known once the window has been shown with it; before, the frame of the
// owner (drawn by the same window system) stands for it.  Every Form placed by the program,
// once shown, moves itself so that its whole frame lies in its screen's room, wherever it was
// put (a window system that reports its frame late is waited for a moment).

// The frame around a top-level window's client area: the window's own once known, else its
// owner's, and at least the assumed frame; none for a window drawn without a frame (a
// tooltip card).
QMargins frameMargins(const QWidget& window, const QWidget* owner = nullptr);
// The window's frame on the screen: its client area with frameMargins around it.
QRect frameRect(const QWidget& window);
// The least frame to assume, whatever the window system reports: the offscreen platform of
// the tests draws no title bar, so the tests assume a frame as a window manager draws it.
// None by default.
void setAssumedFrame(const QMargins& frame);
QMargins assumedFrame();
// Where a window goes whose frame is frameSize, centred over ownerFrame and moved into room
// (its top-left corner kept in room when the frame is larger than room): the frame's
// rectangle.
QRect frameCentredOver(QSize frameSize, const QRect& ownerFrame, const QRect& room);
// Moves a shown top-level window that the program placed (by code, or over its owner) so that
// its whole frame lies in its screen's room (its top-left corner first when it is larger);
// the window manager places the others.  False when its frame is not known yet.
bool keepFrameOnScreen(QWidget& window);

}  // namespace plat::qt
