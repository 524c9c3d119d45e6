#pragma once
// Controls with the event rules the forms of the suite are written for:
//  - CheckBox: Click when its value changes, by the user or from code (setting the value it
//    already has raises nothing);
//  - OptionButton: Click when it becomes selected, by the user or from code (selecting the one
//    already selected raises nothing); deselecting from code is allowed;
//  - TextBox: Change when its text changes, by typing or from code; key, focus and
//    double-click events;
//  - DropDown: Click when the user picks an entry and whenever code sets its index or its text
//    to an entry (even the one already shown); an editable one raises Change as it is typed;
//  - Label: plain text only (a caption is never read as markup).
// Key events pass their code by reference: a handler that sets it to 0 cancels the key.
// Connect to them directly (no queued connections).  Focus events follow the rule of
// FocusEvents below.
//
// ControlArray<T>: controls addressed by index, with index-carrying events and elements
// created at run time.
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <functional>
#include <string>
#include <map>
#include <vector>

class QFocusEvent;

namespace plat::qt {

// ---- focus events ----------------------------------------------------------------------
// GotFocus and LostFocus (of TextBox, DropDown and the widgets FocusEvents watches) are the
// control's own gain and loss of the focus: a click, Tab or an access key of the user, or code
// setting the focus.  They are not raised for
//  - a focus move that comes from a window being activated (the program's own message box or
//    dialog closing gives the focus back to the control it came from; another program's
//    window), or a pop-up opening or closing; nor GotFocus for the focus that the menu bar
//    gives back after it had the keys (Alt) - its taking them does raise LostFocus, so that a
//    box's leave check runs, as no later move would report it;
//  - a focus move in a window while a focus handler of a control of that window runs: the
//    handler's message box coming and going, the focus it puts back into its box, and the
//    control the user was moving to.
// So a handler's message comes once for each time the user moves into (or out of) the box, and
// two leave checks never hand the focus back and forth.  Another window that a handler opens
// (a modal form) raises its own controls' events as usual.

// Whether the focus event of w raises its GotFocus or LostFocus by the rule above.
bool raisesFocusEvent(const QWidget& w, const QFocusEvent& e);

// A focus handler of a control of the window running: held by the controls around their
// GotFocus and LostFocus, and by code that runs such a handler itself (Enter running a box's
// leave check), so that the focus it moves raises no other handler of the window.
class FocusHandlerScope {
 public:
  explicit FocusHandlerScope(const QWidget& control);
  ~FocusHandlerScope();
  FocusHandlerScope(const FocusHandlerScope&) = delete;
  FocusHandlerScope& operator=(const FocusHandlerScope&) = delete;

 private:
  const QWidget* window_;
};

// GotFocus and LostFocus for a widget that is none of the controls here (a multi-line box):
//   connect(&FocusEvents::of(*txtDoc), &FocusEvents::GotFocus, this, ...);
class FocusEvents : public QObject {
  Q_OBJECT
 public:
  // The events of w: made at the first call, owned by w.
  static FocusEvents& of(QWidget& w);
 signals:
  void GotFocus();
  void LostFocus();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  explicit FocusEvents(QWidget& w);
};

class CheckBox : public QCheckBox {
  Q_OBJECT
 public:
  explicit CheckBox(QWidget* parent = nullptr);
  explicit CheckBox(const QString& caption, QWidget* parent = nullptr);
  // 0 unchecked, 1 checked, 2 grayed.
  int value() const;
  void setValue(int v);
 signals:
  void Click();

 protected:
  // A user's click checks a box that is unchecked or grayed and unchecks a checked one;
  // only code sets the grayed value.
  void nextCheckState() override;
};

class OptionButton : public QRadioButton {
  Q_OBJECT
 public:
  explicit OptionButton(QWidget* parent = nullptr);
  explicit OptionButton(const QString& caption, QWidget* parent = nullptr);
  bool value() const { return isChecked(); }
  // true selects it (and deselects the others of its container); false deselects it and
  // leaves the group with none selected.
  void setValue(bool on);
 signals:
  void Click();
};

class TextBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit TextBox(QWidget* parent = nullptr);
  // The grid whose floating editor this box is: when the box is hidden while it has the
  // focus, or Tab leaves it, the focus goes to that grid (and not to whatever control
  // follows the box in the tab order).
  void setPartner(QWidget* w) { partner_ = w; }
  QWidget* partner() const { return partner_; }
 signals:
  void Change();
  void KeyDown(int& keyCode, int shift);
  void KeyPress(int& keyAscii);
  // A key released (its key code; not sent for auto-repeat).
  void KeyUp(int keyCode, int shift);
  void GotFocus();
  void LostFocus();
  void DblClick();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  bool focusNextPrevChild(bool next) override;

 private:
  QPointer<QWidget> partner_;
};

class DropDown : public QComboBox {
  Q_OBJECT
 public:
  explicit DropDown(QWidget* parent = nullptr);
  // -1 when nothing is chosen.
  int listIndex() const { return currentIndex(); }
  // Chooses entry i (-1: none) and raises Click; an index out of range changes nothing and
  // returns false.
  bool setListIndex(int i);
  QString text() const { return currentText(); }
  // A list: chooses the entry with that text (letter case ignored) and raises Click; a text
  // that is no entry changes nothing and returns false.  An editable box takes any text
  // into its edit field (raising Change when it differs).  Call setEditable() before
  // the first setText.
  bool setText(const QString& t);
 signals:
  void Click();
  void Change();
  void GotFocus();
  void LostFocus();

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void hookLineEdit();
  QPointer<QLineEdit> hooked_;
};

// What a person types into a box is the suite's 8-bit text (Windows-1252, qt_text.h): a
// character it cannot hold (→, ✓, a letter of another script) is left out where it is
// typed, pasted or dropped (or set from code), and a note below the box names it with its
// code ("→ (U+2192) cannot be kept ...") with a beep.  The rest of what was typed stays, so a
// pasted comment is not lost for one sign, and the person types what should stand there
// instead.  A box marked as holding a path (setHoldsPath) takes every character.  For a
// line edit (TextBox and DropDown do it themselves, and the input boxes of QtUi), the edit
// field of an editable combo box and a multi-line box (QPlainTextEdit); a line edit keeps
// no other validator.
void keepEightBitText(QWidget& box);
// The note shown at a box for what was left out of it ("" when none is showing).
QString leftOutNote(const QWidget& box);

// The box's whole text is selected when it gets the focus and again by the first click into
// it after that (unless the click drags a selection of its own), so that what is typed then
// replaces the text: also after the program gave the box the focus and the user clicks in.
void selectAllOnEntry(QLineEdit& box);

// The last component of a path: the file's own name, or the last folder's with its closing
// separator ("/a/b.csv" -> "b.csv", "/a/b/" -> "b/"); "\\" and "/" both separate.
QString pathOwnName(const QString& path);
// A path in a room of `width` pixels: whole where it fits, else cut in its folder part with
// "..." so that it still ends with its own name; only where not even "..." and the name fit
// is it cut in its middle.
QString elidedPath(const QFontMetrics& fm, const QString& path, int width);

class Label : public QLabel {
  Q_OBJECT
 public:
  explicit Label(QWidget* parent = nullptr);
  explicit Label(const QString& caption, QWidget* parent = nullptr);
  // A label showing a path or another text of any length: it takes the room the window has
  // and no more (its width is the layout's to give: give it the room its row has).  A
  // single-line label shows each line of a text wider than that with "..." in its middle, a
  // label that holds a path (setHoldsPath) in its folder part, so that it ends with the
  // file's own name (elidedPath).  A word-wrapped label wraps its words at blanks, except the
  // path named by setElidedPath (a folder within a sentence), which is never broken at its
  // blanks: it stays on the current line when it fits there whole, else it takes a line of
  // its own, cut in its folder part when wider than the label (any other word wider than the
  // label is cut in its middle).  Whenever something is cut, the whole text is the tool tip;
  // text() stays the whole text, and the label's height follows the lines it shows.
  void setElidedInMiddle();
  bool elidedInMiddle() const { return elided_; }
  // The path that a word-wrapped eliding label keeps whole on one line, wherever the text
  // holds it (a folder shown as the disk spells it, blanks and all).
  void setElidedPath(const QString& path);
  // The same for several paths of the text (two files named in one sentence).
  void setElidedPaths(const QStringList& paths);
  const QStringList& elidedPaths() const { return paths_; }
  // The text as the label shows it in its present width, lines divided by "\n" (text()
  // when the label does not elide).
  QString shownText() const;

  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
 signals:
  void Click();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  struct Shown {
    QStringList lines;
    bool cut = false;  // something shows with "..."
  };
  Shown shownLines(int width) const;
  bool wrapsElided() const { return elided_ && wordWrap(); }
  int nominalWidth() const;
  bool elided_ = false;
  QStringList paths_;
};

// The index-carrying part of a control array (not a template, so that it can have signals).
class ControlArrayBase : public QObject {
  Q_OBJECT
 public:
  explicit ControlArrayBase(QObject* parent = nullptr) : QObject(parent) {}
  QWidget* widgetAt(int index) const;  // nullptr when no element has that index
  bool contains(int index) const { return widgetAt(index) != nullptr; }
  int count() const;
  int lbound() const;  // -1 when empty
  int ubound() const;  // -1 when empty
  std::vector<int> indices() const;
  int indexOf(const QObject* w) const;  // -1 when not an element
  // Removes and destroys an element.
  void unload(int index);

 signals:
  void Click(int index);
  void Change(int index);
  void GotFocus(int index);
  void LostFocus(int index);
  void KeyPress(int index, int& keyAscii);
  void KeyDown(int index, int& keyCode, int shift);

 protected:
  // Adds an element under an index (replacing none: an index in use is refused).
  bool insert(int index, QWidget* w);

 private:
  void connectElement(int index, QWidget* w);
  std::map<int, QPointer<QWidget>> items_;
};

template <class T>
class ControlArray : public ControlArrayBase {
 public:
  explicit ControlArray(QObject* parent = nullptr) : ControlArrayBase(parent) {}
  bool add(int index, T* w) { return insert(index, w); }
  T* operator[](int index) const { return static_cast<T*>(widgetAt(index)); }
  T* at(int index) const { return static_cast<T*>(widgetAt(index)); }
  // How an element is created at run time; by default a new T in the container of the
  // lowest element, with its font, hidden until the form shows it.
  void setFactory(std::function<T*()> f) { factory_ = std::move(f); }
  // Creates the element with that index at run time (nullptr when the index is in use).
  T* load(int index) {
    if (contains(index)) return nullptr;
    T* w = nullptr;
    if (factory_) {
      w = factory_();
    } else {
      QWidget* first = lbound() >= 0 ? widgetAt(lbound()) : nullptr;
      w = new T(first ? first->parentWidget() : nullptr);
      if (first) w->setFont(first->font());
    }
    w->hide();
    insert(index, w);
    return w;
  }

 private:
  std::function<T*()> factory_;
};

// Paths in controls.  The suite's texts are 8-bit; a path is the bytes the file system
// holds (UTF-8), and a folder's name may hold any letter ("Données", "Übungen").  A control
// that shows a path, or a text that holds one (a folder or file name box, a file list, a
// sentence naming a folder), is marked once when its window is built, and its text goes to
// Qt and back through the path conversion: shown readable (pathControlText), read back as the
// bytes it was set with, and what is typed into it as the file system's bytes.  Every other
// control keeps the 8-bit text conversion (toQ / fromQ).  controlText, setControlText and the
// grids' cell editor honour the mark.
//
// A marked control gives back the bytes it was given, whatever they are: a name written in
// Windows-1252 (a file made on the desktop the files come from) shows readable as "é" as its
// UTF-8 twin does, and comes back as its own byte E9, not as C3 A9.  setControlText keeps the
// bytes it gives beside the control; a box (a line edit, an editable drop-down, a multi-line
// box) follows each edit, so that of an edited text each part left as it stood comes back as
// given and only what was typed or pasted is the file system's bytes (an undo brings the
// bytes back too).  A text set otherwise (setText of a converted text) reads as typed.
// Marking or unmarking a control drops what it was given.
//
// textToControl is the conversion alone (a text to show, a measure); textOfControl reads a
// text of the control (its own, or a part of it) with the bytes it was given.  Code that sets
// a marked control's text sets it with setControlText, so that the bytes are kept.
void setHoldsPath(QWidget& w, bool on = true);
bool holdsPath(const QWidget* w);
QString textToControl(const QWidget* w, const std::string& text);
std::string textOfControl(const QWidget* w, const QString& text);

// A window that hands its controls to core steps by an enum (a view interface such as
// skedit10's MainView) finds the control with its own lookup and reads or sets it through
// these, so each window writes only that lookup.  Text: a line edit's or label's text, a
// drop-down's (setting it chooses the entry, as DropDown::setText does), a button's caption
// or a multi-line box's text (its line ends LF: CR LF, LF CR and a lone CR set become LF;
// every character read as it stands, a no-break space too), converted as the control's path
// mark says; value: a check box at 1 or a chosen option button.  A null control or one of
// another kind reads as "" or false and ignores what is set.
std::string controlText(const QWidget* w);
void setControlText(QWidget* w, const std::string& text);
bool controlValue(const QWidget* w);
void setControlValue(QWidget* w, bool on);
void setControlEnabled(QWidget* w, bool on);
void setControlVisible(QWidget* w, bool on);
void focusControl(QWidget* w);

}  // namespace plat::qt
