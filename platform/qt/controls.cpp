#include "platform/qt/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QValidator>
#include <algorithm>
#include <iterator>

#include "platform/qt/qt_text.h"

namespace plat::qt {

// ---- focus events ----------------------------------------------------------------------

namespace {

// The windows whose focus handlers are running (one entry per running handler).
std::vector<const QWidget*>& handlingWindows() {
  static std::vector<const QWidget*> windows;
  return windows;
}

// Raises a control's focus event (emit) by the rule of raisesFocusEvent, with the window
// marked as handling it while it runs.
template <class Emit>
void raiseFocusEvent(const QWidget& w, const QFocusEvent* e, Emit emitEvent) {
  if (!raisesFocusEvent(w, *e)) return;
  FocusHandlerScope handling(w);
  emitEvent();
}

}  // namespace

bool raisesFocusEvent(const QWidget& w, const QFocusEvent& e) {
  switch (e.reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason: return false;
    // The menu bar giving the keys back: the control had the focus before it took them.  (Its
    // taking them is a leave: a box's leave check runs then, for no later move reports it.)
    case Qt::MenuBarFocusReason:
      if (e.gotFocus()) return false;
      break;
    default: break;
  }
  const std::vector<const QWidget*>& busy = handlingWindows();
  return std::find(busy.begin(), busy.end(), w.window()) == busy.end();
}

FocusHandlerScope::FocusHandlerScope(const QWidget& control) : window_(control.window()) {
  handlingWindows().push_back(window_);
}

FocusHandlerScope::~FocusHandlerScope() {
  std::vector<const QWidget*>& busy = handlingWindows();
  if (auto it = std::find(busy.rbegin(), busy.rend(), window_); it != busy.rend()) busy.erase(std::next(it).base());
}

FocusEvents::FocusEvents(QWidget& w) : QObject(&w) {
  setObjectName(QStringLiteral("plat_focus_events"));
  w.installEventFilter(this);
}

FocusEvents& FocusEvents::of(QWidget& w) {
  if (auto* found = w.findChild<FocusEvents*>(QStringLiteral("plat_focus_events"), Qt::FindDirectChildrenOnly))
    return *found;
  return *new FocusEvents(w);
}

bool FocusEvents::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
    const bool in = e->type() == QEvent::FocusIn;
    raiseFocusEvent(*static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(e), [this, in] {
      if (in)
        emit GotFocus();
      else
        emit LostFocus();
    });
  }
  return false;
}

// ---- CheckBox ---------------------------------------------------------------------------

CheckBox::CheckBox(QWidget* parent) : CheckBox(QString(), parent) {}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
  connect(this, &QCheckBox::stateChanged, this, [this](int) { emit Click(); });
}

int CheckBox::value() const {
  switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
  }
}

void CheckBox::setValue(int v) {
  Qt::CheckState s = v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
  if (s == Qt::PartiallyChecked && !isTristate()) setTristate(true);
  setCheckState(s);  // stateChanged -> Click, only when the state changes
}

void CheckBox::nextCheckState() { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }

// ---- OptionButton -----------------------------------------------------------------------

OptionButton::OptionButton(QWidget* parent) : OptionButton(QString(), parent) {}

OptionButton::OptionButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {
  connect(this, &QRadioButton::toggled, this, [this](bool on) {
    if (on) emit Click();
  });
}

void OptionButton::setValue(bool on) {
  if (on) {
    setChecked(true);  // toggled(true) -> Click, only when it was not selected
    return;
  }
  if (!isChecked()) return;
  // An exclusive group does not let its selected button be cleared: lift the rule for it.
  bool exclusive = autoExclusive();
  setAutoExclusive(false);
  setChecked(false);
  setAutoExclusive(exclusive);
}

// ---- TextBox ----------------------------------------------------------------------------

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this](const QString&) { emit Change(); });
  keepEightBitText(*this);
}

void TextBox::keyPressEvent(QKeyEvent* e) {
  QPointer<TextBox> self(this);
  // A handler that takes the focus away or hides the box (the floating editor's keys) ends
  // the key here.
  const bool hadFocus = hasFocus(), wasHidden = isHidden();
  auto handedOff = [&] { return (hadFocus && !hasFocus()) || (!wasHidden && isHidden()); };
  int code = keyCodeOf(e);
  if (code != 0) {
    emit KeyDown(code, shiftStateOf(e->modifiers()));
    if (!self) return;
    if (code == 0 || handedOff()) {
      e->accept();
      return;
    }
  }
  int ascii = keyAsciiOf(e);
  if (ascii != 0) {
    const int typed = ascii;
    emit KeyPress(ascii);
    if (!self) return;
    if (ascii == 0 || handedOff()) {
      e->accept();
      return;
    }
    if (ascii != typed && ascii >= 32) {
      QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(QChar(ascii)), e->isAutoRepeat());
      QLineEdit::keyPressEvent(&changed);
      e->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(e);
  // Keys the box does not use (Up, Down, Enter ...) stay with it rather than reaching the form;
  // Escape goes on to the window (a dialog closes on it), unless the box is a grid's editor.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && !partner_) {
    e->ignore();
    return;
  }
  e->accept();
}

void TextBox::keyReleaseEvent(QKeyEvent* e) {
  QLineEdit::keyReleaseEvent(e);
  const int code = keyCodeOf(e);
  if (code != 0 && !e->isAutoRepeat()) emit KeyUp(code, shiftStateOf(e->modifiers()));
}

void TextBox::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  raiseFocusEvent(*this, e, [this] { emit GotFocus(); });
}

void TextBox::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  raiseFocusEvent(*this, e, [this] { emit LostFocus(); });
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* e) {
  QLineEdit::mouseDoubleClickEvent(e);
  emit DblClick();
}

bool TextBox::focusNextPrevChild(bool next) {
  if (partner_ && partner_->isVisible() && partner_->isEnabled()) {
    partner_->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return QLineEdit::focusNextPrevChild(next);
}

// ---- select on entry ----------------------------------------------------------------------

namespace {

class SelectOnEntry : public QObject {
 public:
  explicit SelectOnEntry(QLineEdit& box) : QObject(&box) {
    setObjectName(QStringLiteral("plat_select_on_entry"));
    box.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* box = static_cast<QLineEdit*>(watched);
    switch (e->type()) {
      case QEvent::FocusIn:
        box->selectAll();
        armed_ = true;
        break;
      case QEvent::MouseButtonRelease:
        if (armed_ && !box->hasSelectedText()) box->selectAll();
        armed_ = false;
        break;
      case QEvent::KeyPress:
      case QEvent::FocusOut: armed_ = false; break;
      default: break;
    }
    return false;
  }

 private:
  bool armed_ = false;
};

}  // namespace

void selectAllOnEntry(QLineEdit& box) {
  if (!box.findChild<QObject*>(QStringLiteral("plat_select_on_entry"), Qt::FindDirectChildrenOnly))
    new SelectOnEntry(box);
}

// ---- texts a person types ----------------------------------------------------------------

namespace {

constexpr char kKeepsEightBit[] = "suiteKeepsEightBitText";
constexpr char kLeftOutNote[] = "plat_left_out_note";

// A box holds a path when it is marked, or is the edit field of a marked drop-down.
bool boxHoldsPath(const QWidget* box) {
  return holdsPath(box) || (box && qobject_cast<const QComboBox*>(box->parentWidget()) && holdsPath(box->parentWidget()));
}

// What was left out, named in a note at the box (with a beep) that stays some seconds, or
// until the box loses the focus or hides.  A note leaves the focus and the typing as they
// are, where a message box would take the focus from the box in the middle of typing and
// run the handlers of its leaving (a grid's floating editor closes on it, boxes check their
// values); the system's tool tip would vanish at the release of the very key typed.
class LeftOutNote : public QLabel {
 public:
  explicit LeftOutNote(QWidget& box) : QLabel(&box, Qt::ToolTip), box_(box) {
    setObjectName(QString::fromLatin1(kLeftOutNote));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setMargin(4);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    hideAfter_.setSingleShot(true);
    connect(&hideAfter_, &QTimer::timeout, this, &QWidget::hide);
    box.installEventFilter(this);
    // A drop-down's edit field hears of the focus through the drop-down.
    if (auto* combo = qobject_cast<QComboBox*>(box.parentWidget())) combo->installEventFilter(this);
  }
  void tell(const QString& text, QPoint at) {
    setText(text);
    setFixedWidth(std::min(sizeHint().width(), 420));
    adjustSize();
    QPoint where = box_.mapToGlobal(at);
    if (const QScreen* screen = box_.screen()) {
      const QRect room = screen->availableGeometry();
      where.setX(std::clamp(where.x(), room.left(), std::max(room.left(), room.right() - width())));
      where.setY(std::clamp(where.y(), room.top(), std::max(room.top(), room.bottom() - height())));
    }
    move(where);
    show();
    raise();
    hideAfter_.start(8000);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusOut || e->type() == QEvent::Hide) hide();
    return false;
  }

 private:
  QWidget& box_;
  QTimer hideAfter_;
};

void tellLeftOut(QWidget& box, const QString& chars, const QPoint& at) {
  QApplication::beep();
  auto* note = static_cast<LeftOutNote*>(
      box.findChild<QLabel*>(QString::fromLatin1(kLeftOutNote), Qt::FindDirectChildrenOnly));
  if (!note) note = new LeftOutNote(box);
  note->tell(notEightBitNotice(chars), at);
}

class EightBitValidator : public QValidator {
 public:
  explicit EightBitValidator(QLineEdit& box) : QValidator(&box), box_(box) {}
  State validate(QString& input, int& pos) const override {
    if (boxHoldsPath(&box_)) return Acceptable;
    const QString left = notEightBit(input);
    if (left.isEmpty()) return Acceptable;
    pos = static_cast<int>(withoutNotEightBit(input.left(pos)).size());
    input = withoutNotEightBit(input);
    tellLeftOut(box_, left, QPoint(0, box_.height()));
    return Acceptable;
  }

 private:
  QLineEdit& box_;
};

// Leaves out of a multi-line box's document, as it changes, what the 8-bit text cannot hold.
void keepEightBitIn(QPlainTextEdit& box) {
  QObject::connect(box.document(), &QTextDocument::contentsChange, &box, [&box](int from, int, int added) {
    if (added <= 0 || boxHoldsPath(&box)) return;
    QTextDocument& doc = *box.document();
    const int end = std::min(from + added, doc.characterCount());
    QString left;
    QTextCursor cursor(&doc);
    for (int at = end - 1; at >= from; --at) {
      const QChar c = doc.characterAt(at);
      // Paragraph ends are line ends of the text; a surrogate pair is taken whole at its
      // first half.
      if (c == QChar::ParagraphSeparator || c.isLowSurrogate()) continue;
      const int length = c.isHighSurrogate() ? 2 : 1;
      const QString ch = length == 2 ? QString(c) + doc.characterAt(at + 1) : QString(c);
      if (notEightBit(ch).isEmpty()) continue;
      if (!left.contains(ch)) left.prepend(ch);
      cursor.setPosition(at);
      cursor.setPosition(at + length, QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
    }
    if (!left.isEmpty()) tellLeftOut(box, left, box.cursorRect().bottomLeft());
  });
}

}  // namespace

void keepEightBitText(QWidget& box) {
  if (box.property(kKeepsEightBit).toBool()) return;
  if (auto* line = qobject_cast<QLineEdit*>(&box)) {
    line->setValidator(new EightBitValidator(*line));
  } else if (auto* combo = qobject_cast<QComboBox*>(&box)) {
    if (!combo->lineEdit()) return;  // a list: only its entries can be chosen
    keepEightBitText(*combo->lineEdit());
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(&box)) {
    keepEightBitIn(*text);
  } else {
    return;
  }
  box.setProperty(kKeepsEightBit, true);
}

QString leftOutNote(const QWidget& box) {
  const QWidget* field = &box;
  if (auto* combo = qobject_cast<const QComboBox*>(&box); combo && combo->lineEdit()) field = combo->lineEdit();
  auto* note = field->findChild<QLabel*>(QString::fromLatin1(kLeftOutNote), Qt::FindDirectChildrenOnly);
  return note && note->isVisible() ? note->text() : QString();
}

// ---- DropDown ---------------------------------------------------------------------------

DropDown::DropDown(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::activated, this, [this](int) { emit Click(); });
  hookLineEdit();
}

void DropDown::hookLineEdit() {
  if (!lineEdit() || hooked_ == lineEdit()) return;
  hooked_ = lineEdit();
  connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString&) { emit Change(); });
  keepEightBitText(*lineEdit());
}

bool DropDown::setListIndex(int i) {
  if (i < -1 || i >= count()) return false;
  setCurrentIndex(i);
  emit Click();
  return true;
}

bool DropDown::setText(const QString& t) {
  if (isEditable()) {
    hookLineEdit();
    setEditText(t);
    return true;
  }
  int i = findText(t, Qt::MatchFixedString);  // MatchFixedString ignores letter case
  if (i < 0) return false;
  setCurrentIndex(i);
  emit Click();
  return true;
}

void DropDown::focusInEvent(QFocusEvent* e) {
  hookLineEdit();
  QComboBox::focusInEvent(e);
  raiseFocusEvent(*this, e, [this] { emit GotFocus(); });
}

void DropDown::focusOutEvent(QFocusEvent* e) {
  QComboBox::focusOutEvent(e);
  raiseFocusEvent(*this, e, [this] { emit LostFocus(); });
}

// ---- Label ------------------------------------------------------------------------------

namespace {
bool isPathSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }
}  // namespace

QString pathOwnName(const QString& path) {
  qsizetype end = path.size();
  while (end > 0 && isPathSeparator(path[end - 1])) --end;
  qsizetype start = end;
  while (start > 0 && !isPathSeparator(path[start - 1])) --start;
  return path.mid(start);
}

QString elidedPath(const QFontMetrics& fm, const QString& path, int width) {
  if (fm.horizontalAdvance(path) <= width) return path;
  const QString name = pathOwnName(path);
  const QString folder = path.left(path.size() - name.size());
  const QString dots(QChar(0x2026));
  if (folder.isEmpty() || fm.horizontalAdvance(dots + name) > width) return fm.elidedText(path, Qt::ElideMiddle, width);
  // The folder in the room the name leaves.  Where the two join wider than apart, the folder
  // is cut again to its own width less the excess, so that each round takes a character more
  // (one round or two: the excess is a pixel or so), never a pixel at a time.
  for (int room = width - fm.horizontalAdvance(name); room > 0;) {
    const QString head = fm.elidedText(folder, Qt::ElideMiddle, room);
    if (head.isEmpty() || head == dots) break;
    const int excess = fm.horizontalAdvance(head + name) - width;
    if (excess <= 0) return head + name;
    room = std::min(room, fm.horizontalAdvance(head)) - excess;
  }
  return dots + name;
}

Label::Label(QWidget* parent) : Label(QString(), parent) {}

Label::Label(const QString& caption, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setText(caption);
}

void Label::setElidedInMiddle() {
  elided_ = true;
  QSizePolicy p = sizePolicy();
  p.setHorizontalPolicy(QSizePolicy::Ignored);
  setSizePolicy(p);
  updateGeometry();
}

void Label::setElidedPath(const QString& path) { setElidedPaths(path.isEmpty() ? QStringList() : QStringList{path}); }

void Label::setElidedPaths(const QStringList& paths) {
  paths_ = paths;
  paths_.removeAll(QString());
  // A path that holds another is marked first.
  std::stable_sort(paths_.begin(), paths_.end(),
                   [](const QString& a, const QString& b) { return a.size() > b.size(); });
  updateGeometry();
  update();
}

Label::Shown Label::shownLines(int width) const {
  const QFontMetrics fm = fontMetrics();
  Shown out;
  auto fit = [&](const QString& word, bool path) {
    if (fm.horizontalAdvance(word) <= width) return word;
    out.cut = true;
    return path ? elidedPath(fm, word, width) : fm.elidedText(word, Qt::ElideMiddle, width);
  };
  if (!wordWrap()) {
    // Each line on its own; in a label that holds a path, each line is one.
    const bool paths = holdsPath(this);
    for (const QString& line : text().split(QLatin1Char('\n'))) out.lines << fit(line, paths);
    return out;
  }
  // Each path stands in the text as a private character of its own while the words are split.
  const auto mark = [](qsizetype i) { return QChar(static_cast<char16_t>(0xE000 + i)); };
  QString text = this->text();
  for (qsizetype i = 0; i < paths_.size(); ++i)
    if (const qsizetype at = text.indexOf(paths_[i]); at >= 0) text.replace(at, paths_[i].size(), mark(i));
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    QString line;
    bool started = false;
    for (QString word : paragraph.split(QLatin1Char(' '))) {
      for (qsizetype i = 0; i < paths_.size(); ++i) word.replace(mark(i), paths_[i]);
      const QString joined = started ? line + QLatin1Char(' ') + word : word;
      if (fm.horizontalAdvance(joined) <= width) {
        line = joined;
        started = true;
        continue;
      }
      if (started) out.lines << line;
      line = fit(word, paths_.contains(word));
      started = true;
    }
    out.lines << line;
  }
  return out;
}

QString Label::shownText() const {
  if (!elided_) return text();
  const int m = margin();
  return shownLines(contentsRect().width() - 2 * m).lines.join(QLatin1Char('\n'));
}

// The width a word-wrapped label asks for before it has one (as QLabel does): 80 characters.
int Label::nominalWidth() const { return fontMetrics().averageCharWidth() * 80; }

int Label::heightForWidth(int width) const {
  if (!wrapsElided()) return QLabel::heightForWidth(width);
  const QMargins frame = contentsMargins();
  const int m = margin();
  const int lines = static_cast<int>(shownLines(width - frame.left() - frame.right() - 2 * m).lines.size());
  return lines * fontMetrics().lineSpacing() + frame.top() + frame.bottom() + 2 * m;
}

QSize Label::sizeHint() const {
  if (!wrapsElided()) return QLabel::sizeHint();
  const int w = nominalWidth();
  return {w, heightForWidth(w)};
}

QSize Label::minimumSizeHint() const {
  if (!wrapsElided()) return QLabel::minimumSizeHint();
  return {0, heightForWidth(nominalWidth())};
}

void Label::paintEvent(QPaintEvent* e) {
  if (!elided_) {
    QLabel::paintEvent(e);
    return;
  }
  const int m = margin();
  const QRect room = contentsRect().adjusted(m, m, -m, -m);
  const Shown shown = shownLines(room.width());
  setToolTip(shown.cut ? text() : QString());
  if (!shown.cut && !wordWrap()) {
    QLabel::paintEvent(e);
    return;
  }
  QPainter p(this);
  p.setPen(palette().color(foregroundRole()));
  const int step = fontMetrics().lineSpacing();
  const int height = step * static_cast<int>(shown.lines.size());
  const Qt::Alignment a = alignment();
  int y = room.top();
  if (a & Qt::AlignVCenter) y += (room.height() - height) / 2;
  else if (a & Qt::AlignBottom) y += room.height() - height;
  const int flags = static_cast<int>(a & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextSingleLine;
  for (const QString& line : shown.lines) {
    p.drawText(QRect(room.left(), y, room.width(), step), flags, line);
    y += step;
  }
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}

// ---- ControlArrayBase -------------------------------------------------------------------

QWidget* ControlArrayBase::widgetAt(int index) const {
  auto it = items_.find(index);
  return it == items_.end() ? nullptr : it->second.data();
}

int ControlArrayBase::count() const {
  int n = 0;
  for (const auto& [i, w] : items_)
    if (w) ++n;
  return n;
}

int ControlArrayBase::lbound() const {
  for (const auto& [i, w] : items_)
    if (w) return i;
  return -1;
}

int ControlArrayBase::ubound() const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (it->second) return it->first;
  return -1;
}

std::vector<int> ControlArrayBase::indices() const {
  std::vector<int> out;
  for (const auto& [i, w] : items_)
    if (w) out.push_back(i);
  return out;
}

int ControlArrayBase::indexOf(const QObject* obj) const {
  for (const auto& [i, w] : items_)
    if (w && w.data() == obj) return i;
  return -1;
}

void ControlArrayBase::unload(int index) {
  auto it = items_.find(index);
  if (it == items_.end()) return;
  QPointer<QWidget> w = it->second;
  items_.erase(it);
  delete w.data();
}

bool ControlArrayBase::insert(int index, QWidget* w) {
  if (!w || contains(index)) return false;
  items_[index] = w;
  connectElement(index, w);
  return true;
}

void ControlArrayBase::connectElement(int index, QWidget* w) {
  if (auto* c = qobject_cast<CheckBox*>(w)) {
    connect(c, &CheckBox::Click, this, [this, index] { emit Click(index); });
  } else if (auto* o = qobject_cast<OptionButton*>(w)) {
    connect(o, &OptionButton::Click, this, [this, index] { emit Click(index); });
  } else if (auto* t = qobject_cast<TextBox*>(w)) {
    connect(t, &TextBox::Change, this, [this, index] { emit Change(index); });
    connect(t, &TextBox::GotFocus, this, [this, index] { emit GotFocus(index); });
    connect(t, &TextBox::LostFocus, this, [this, index] { emit LostFocus(index); });
    connect(t, &TextBox::KeyPress, this, [this, index](int& k) { emit KeyPress(index, k); });
    connect(t, &TextBox::KeyDown, this, [this, index](int& k, int s) { emit KeyDown(index, k, s); });
  } else if (auto* d = qobject_cast<DropDown*>(w)) {
    connect(d, &DropDown::Click, this, [this, index] { emit Click(index); });
    connect(d, &DropDown::Change, this, [this, index] { emit Change(index); });
    connect(d, &DropDown::GotFocus, this, [this, index] { emit GotFocus(index); });
    connect(d, &DropDown::LostFocus, this, [this, index] { emit LostFocus(index); });
  } else if (auto* l = qobject_cast<Label*>(w)) {
    connect(l, &Label::Click, this, [this, index] { emit Click(index); });
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    connect(b, &QAbstractButton::clicked, this, [this, index] { emit Click(index); });
  }
}

// ---------------------------------------------------------------------------------------
// Controls by a window's own lookup

namespace {

constexpr char kHoldsPath[] = "suiteHoldsPath";
constexpr char kGivenPathBytes[] = "plat_given_path_bytes";

// The text of a multi-line box with "\n" at each line end and every other character as it
// stands (QPlainTextEdit::toPlainText turns a no-break space into a blank).
QString plainTextOf(const QPlainTextEdit& box) {
  QString text = box.document()->toRawText();
  for (QChar& c : text)
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
  return text;
}

// A control whose text controlText reads and setControlText sets.
bool hasText(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QLabel*>(w) || qobject_cast<const DropDown*>(w) ||
         qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// The text a control shows, as controlText reads it.
QString shownTextOf(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* d = qobject_cast<const DropDown*>(w)) return d->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return plainTextOf(*p);
  return {};
}

// The bytes a control marked as holding a path was given.  Its text shows an 8-bit byte and
// a UTF-8 sequence of the same letter alike ("é" is E9 or C3 A9, pathControlText): the shown
// text alone cannot give the bytes back.  So what setControlText gives such a control is kept
// beside it, unit by unit of the shown text, and follows every edit of the box: the control
// gives back the very bytes it was given, and of an edited text the bytes of each part left
// as it stood, whatever they are (a name in Windows-1252 stays so); what is typed or pasted
// is the file system's bytes (pathFromQ).  A text that code puts into the control otherwise
// than through setControlText is taken as typed, as it was before this was kept.
class GivenPathBytes : public QObject {
 public:
  static GivenPathBytes* of(const QWidget* w) {
    return w ? static_cast<GivenPathBytes*>(
                   w->findChild<QObject*>(QString::fromLatin1(kGivenPathBytes), Qt::FindDirectChildrenOnly))
             : nullptr;
  }
  static GivenPathBytes& of(QWidget& w) {
    if (GivenPathBytes* found = of(static_cast<const QWidget*>(&w))) return *found;
    return *new GivenPathBytes(w);
  }

  // The text given; starts as pathControlText gives them.
  void give(std::string bytes, const QString& shown, const std::vector<std::size_t>& starts) {
    given_ = std::move(bytes);
    now_.text = shown;
    now_.units.assign(static_cast<std::size_t>(shown.size()), Unit{});
    for (std::size_t k = 0; k < starts.size(); ++k) {
      const bool continues = k > 0 && starts[k] == starts[k - 1];
      std::size_t end = given_.size();
      for (std::size_t j = k + 1; j < starts.size(); ++j)
        if (starts[j] != starts[k]) {
          end = starts[j];
          break;
        }
      now_.units[k] = Unit{static_cast<long long>(starts[k]), continues ? 0 : end - starts[k]};
    }
    earlier_.clear();
  }

  // The text shown once setControlText has put its text in: a control that shows other than
  // what it was last given (a list's entry in its own letter case) holds that, as typed.
  void settled(const QString& shown) {
    if (shown != now_.text) replaced(shown);
  }

  // The text the control now holds after code set it otherwise: taken as typed.
  void replaced(const QString& now) {
    now_ = Shown{now, std::vector<Unit>(static_cast<std::size_t>(now.size()))};
    earlier_.clear();
  }

  // The bytes of a text of the control: the bytes given for what stands as it was given, the
  // file system's bytes for the rest.
  std::string bytesOf(const QString& text) const {
    if (text == now_.text) return bytesOf(now_);
    if (!tracksEdits_) return pathFromQ(text);
    return bytesOf(aligned(now_, text, -1, -1));
  }

  // Set while setControlText puts the text in: the changes it makes are not edits.
  bool giving = false;

 private:
  // A unit of the shown text: the bytes given from `from`, `length` of them (0 for the second
  // unit of a character beyond U+FFFF); typed (from < 0): the file system's bytes of it.
  struct Unit {
    long long from = -1;
    std::size_t length = 0;
  };
  struct Shown {
    QString text;
    std::vector<Unit> units;
  };

  explicit GivenPathBytes(QWidget& w) : QObject(&w) {
    setObjectName(QString::fromLatin1(kGivenPathBytes));
    QLineEdit* line = qobject_cast<QLineEdit*>(&w);
    if (auto* combo = qobject_cast<QComboBox*>(&w)) line = combo->lineEdit();
    if (line) {
      // A person's edit ends where the caret stands; textEdited comes before textChanged, so
      // a textChanged to a text not yet followed is one that code set.  Each reads the text
      // the box holds when it runs: a handler of the change that ran before it may have set
      // another (through setControlText, whose text is followed already).
      connect(line, &QLineEdit::textEdited, this, [this, line] {
        if (!giving) edited(line->text(), -1, line->cursorPosition());
      });
      connect(line, &QLineEdit::textChanged, this, [this, line] {
        if (!giving && line->text() != now_.text) replaced(line->text());
      });
      tracksEdits_ = true;
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(&w)) {
      // The document says where each change, typed or made by code, stands.
      connect(box->document(), &QTextDocument::contentsChange, this, [this, box](int from, int, int added) {
        if (!giving) edited(plainTextOf(*box), from, from + added);
      });
      tracksEdits_ = true;
    }
  }

  // An edit of the text: what it shares at its start and end with the text before keeps its
  // bytes, the rest is typed.  editStart and editEnd (-1 where not known) bound the edit in the
  // new text, so that a letter typed beside the same letter is the one typed.
  static Shown aligned(const Shown& before, const QString& now, qsizetype editStart, qsizetype editEnd) {
    const QString& old = before.text;
    const qsizetype b = old.size(), n = now.size(), both = std::min(b, n);
    const auto prefix = [&](qsizetype room) {
      qsizetype p = 0;
      while (p < room && old[p] == now[p]) ++p;
      return p;
    };
    const auto suffix = [&](qsizetype room) {
      qsizetype s = 0;
      while (s < room && old[b - 1 - s] == now[n - 1 - s]) ++s;
      return s;
    };
    const qsizetype prefixRoom = editStart >= 0 ? std::min(editStart, both) : both;
    const qsizetype suffixRoom = editEnd >= 0 ? std::clamp<qsizetype>(n - editEnd, 0, both) : both;
    qsizetype p = 0, s = 0;
    if (editStart < 0 && editEnd >= 0) {
      s = suffix(suffixRoom);
      p = prefix(std::min(prefixRoom, both - s));
    } else {
      p = prefix(prefixRoom);
      s = suffix(std::min(suffixRoom, both - p));
    }
    // A character of two units is kept, or typed, whole.
    if (p > 0 && now[p - 1].isHighSurrogate()) --p;
    if (s > 0 && now[n - s].isLowSurrogate()) --s;
    Shown out{now, {}};
    out.units.reserve(static_cast<std::size_t>(n));
    out.units.insert(out.units.end(), before.units.begin(), before.units.begin() + p);
    out.units.insert(out.units.end(), static_cast<std::size_t>(n - p - s), Unit{});
    out.units.insert(out.units.end(), before.units.end() - s, before.units.end());
    return out;
  }

  void edited(const QString& now, qsizetype editStart, qsizetype editEnd) {
    if (now == now_.text) return;
    Shown next = aligned(now_, now, editStart, editEnd);
    // Back to a text it held before (an undo): each unit's bytes as they were then.
    for (auto it = earlier_.rbegin(); it != earlier_.rend(); ++it)
      if (it->text == now) {
        next = *it;
        break;
      }
    constexpr std::size_t kKept = 32;
    if (now_.text.size() <= 100000) {
      if (earlier_.size() == kKept) earlier_.erase(earlier_.begin());
      earlier_.push_back(std::move(now_));
    }
    now_ = std::move(next);
  }

  std::string bytesOf(const Shown& shown) const {
    std::string out;
    QString typed;
    for (qsizetype k = 0; k < shown.text.size(); ++k) {
      const Unit& u = shown.units[static_cast<std::size_t>(k)];
      if (u.from < 0) {
        typed += shown.text[k];
        continue;
      }
      if (!typed.isEmpty()) {
        out += pathFromQ(typed);
        typed.clear();
      }
      out.append(given_, static_cast<std::size_t>(u.from), u.length);
    }
    if (!typed.isEmpty()) out += pathFromQ(typed);
    return out;
  }

  std::string given_;
  Shown now_;
  std::vector<Shown> earlier_;  // the texts before the last edits, for an undo
  bool tracksEdits_ = false;    // a box a person edits: its edits are followed
};

}  // namespace

void setHoldsPath(QWidget& w, bool on) {
  w.setProperty(kHoldsPath, on);
  // What was given belongs to the mark it was given under.
  delete GivenPathBytes::of(static_cast<const QWidget*>(&w));
}

bool holdsPath(const QWidget* w) { return w && w->property(kHoldsPath).toBool(); }

QString textToControl(const QWidget* w, const std::string& text) {
  return holdsPath(w) ? pathControlText(text) : toQ(text);
}

std::string textOfControl(const QWidget* w, const QString& text) {
  if (!holdsPath(w)) return fromQ(text);
  if (const GivenPathBytes* given = GivenPathBytes::of(w)) return given->bytesOf(text);
  return pathFromQ(text);
}

std::string controlText(const QWidget* w) { return hasText(w) ? textOfControl(w, shownTextOf(w)) : std::string(); }

void setControlText(QWidget* w, const std::string& text) {
  if (!hasText(w)) return;
  auto* lines = qobject_cast<QPlainTextEdit*>(w);
  const std::string bytes = lines ? normalizeLineBreaks(text) : text;
  QPointer<GivenPathBytes> given;
  QString q;
  if (holdsPath(w)) {
    std::vector<std::size_t> starts;
    q = pathControlText(bytes, starts);
    // Kept before the text goes in: a handler of its change reads the bytes given.
    given = &GivenPathBytes::of(*w);
    given->give(bytes, q, starts);
  } else {
    q = toQ(bytes);
  }
  const QPointer<QWidget> alive(w);
  const bool wasGiving = given && given->giving;
  if (given) given->giving = true;
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(q);
  else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(q);
  else if (auto* d = qobject_cast<DropDown*>(w)) d->setText(q);
  else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(q);
  else if (lines) lines->setPlainText(q);
  if (!alive || !given) return;
  given->giving = wasGiving;
  if (!wasGiving) given->settled(shownTextOf(w));
}

bool controlValue(const QWidget* w) {
  if (auto* b = qobject_cast<const CheckBox*>(w)) return b->value() == 1;
  if (auto* o = qobject_cast<const OptionButton*>(w)) return o->value();
  return false;
}

void setControlValue(QWidget* w, bool on) {
  if (auto* b = qobject_cast<CheckBox*>(w)) b->setValue(on ? 1 : 0);
  else if (auto* o = qobject_cast<OptionButton*>(w)) o->setValue(on);
}

void setControlEnabled(QWidget* w, bool on) {
  if (w) w->setEnabled(on);
}

void setControlVisible(QWidget* w, bool on) {
  if (w) w->setVisible(on);
}

void focusControl(QWidget* w) {
  if (w) w->setFocus();
}

}  // namespace plat::qt
