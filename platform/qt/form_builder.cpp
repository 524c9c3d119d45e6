/*
 * Creates controls under a given parent, which then owns them, and passes those that take a name
 * through one shared helper. Other functions place finished controls in grids and layouts, or
 * settle their size and visibility. Nothing is stored between calls, so all lasting state lives in
 * the widgets.
 */
#include "platform/qt/form_builder.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStringList>

#include "platform/qt/controls.h"
#include "platform/qt/qt_text.h"

namespace plat::qt::builders {

namespace {

template <class T>
T* named(T* w, const QString& name) {
  if (!name.isEmpty()) w->setObjectName(name);
  return w;
}

}  // namespace

Label* makeLabel(const QString& name, const QString& caption, QWidget* parent) {
  return named(new Label(caption, parent), name);
}

Label* makeLabel(const QString& caption, QWidget* parent) { return new Label(caption, parent); }

// The wider of two widths wins: the digits in the box's present font plus 12 pixels, or the twips
// converted to pixels. With zeros 8 pixels wide, 4 digits need 44; at 96 dpi, 1440 twips give 96,
// so the box gets 96.
void fitDigits(QWidget* box, int digits, int twipsWide) {
  const int text = box->fontMetrics().horizontalAdvance(QString(digits, QChar('0')));
  box->setFixedWidth(std::max(text + 12, twipsWide > 0 ? twips(twipsWide) : 0));
}

CheckBox* makeCheckBox(const QString& name, const QString& caption, QWidget* parent) {
  return named(new CheckBox(caption, parent), name);
}

OptionButton* makeOption(const QString& name, const QString& caption, QWidget* parent) {
  return named(new OptionButton(caption, parent), name);
}

TextBox* makeTextBox(const QString& name, QWidget* parent) { return named(new TextBox(parent), name); }

DropDown* makeEditableDropDown(const QString& name, QWidget* parent) {
  auto* d = named(new DropDown(parent), name);
  d->setEditable(true);
  return d;
}

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
  auto* b = named(new QPushButton(caption, parent), name);
  b->setAutoDefault(false);
  return b;
}

QGroupBox* makeFrame(const QString& name, const QString& caption, QWidget* parent) {
  return named(new QGroupBox(caption, parent), name);
}

QFrame* makeLine(const QString& name, QWidget* parent) {
  auto* f = named(new QFrame(parent), name);
  f->setFrameShape(QFrame::HLine);
  return f;
}

void addRow(QGridLayout* grid, int row, std::initializer_list<QWidget*> widgets, int firstColumn) {
  int column = firstColumn;
  for (QWidget* w : widgets) {
    if (w) grid->addWidget(w, row, column);
    // The column advances for a nullptr too: {a, nullptr, b} from column 1 puts a in 1 and b in 3.
    ++column;
  }
}

void addAll(QLayout* layout, std::initializer_list<QWidget*> widgets) {
  for (QWidget* w : widgets) layout->addWidget(w);
}

void hideAll(std::initializer_list<QWidget*> widgets, bool hidden) {
  for (QWidget* w : widgets) w->setHidden(hidden);
}

void keepPlaceWhenHidden(std::initializer_list<QWidget*> widgets) {
  for (QWidget* w : widgets) {
    // sizePolicy() returns a copy, so the change takes effect only once it is set back.
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
  }
}

void roomForCaptions(QWidget* control, const QStringList& captions) {
  // Each caption is measured as the control lays it out, the control's own caption last.
  auto* label = qobject_cast<QLabel*>(control);
  auto* button = qobject_cast<QAbstractButton*>(control);
  auto* frame = qobject_cast<QGroupBox*>(control);
  const QString own = label ? label->text() : button ? button->text() : frame ? frame->title() : QString();
  const auto set = [&](const QString& caption) {
    if (label) label->setText(caption);
    if (button) button->setText(caption);
    if (frame) frame->setTitle(caption);
  };
  QSize room;
  // Size hints follow the text a control holds, so each caption is really set and measured. Width
  // and height grow separately: hints of 60x30 and 90x20 give 90x30. The control's own caption is
  // included, so its present text fits as well.
  for (const QString& caption : captions + QStringList{own}) {
    set(caption);
    room = room.expandedTo(control->minimumSizeHint().expandedTo(control->sizeHint()));
  }
  set(own);
  // This replaces an earlier minimum size and is not updated when the font changes later.
  control->setMinimumSize(room);
}

}  // namespace plat::qt::builders
