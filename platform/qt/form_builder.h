#pragma once
// Small builders for the controls of the suite's windows.
//
// Each builder makes the control under its parent with its caption and object name.  The
// name is the member's name (tests and focus code find controls by it); "" leaves the control
// unnamed.  The controls are those of controls.h: labels show their caption as plain text
// (never as markup), and push buttons never act as a dialog's default button (Enter stays
// with the control that has the focus).
//
// Widgets join a window's tab order in the order they are created, so a form builds its
// controls in the order the user tabs through them.
//
// The builders stand in their own namespace, for a form's source to take in whole:
//   using namespace plat::qt::builders;
#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QString>
#include <initializer_list>

#include "platform/qt/controls.h"

class QFrame;
class QGridLayout;
class QGroupBox;
class QPushButton;
class QWidget;

namespace plat::qt::builders {

Label* makeLabel(const QString& name, const QString& caption, QWidget* parent);
// An unnamed label (a fixed caption that no code touches).
Label* makeLabel(const QString& caption, QWidget* parent);
CheckBox* makeCheckBox(const QString& name, const QString& caption, QWidget* parent);
OptionButton* makeOption(const QString& name, const QString& caption, QWidget* parent);
TextBox* makeTextBox(const QString& name, QWidget* parent);
// An editable drop-down list (a combo box that takes typed text as well).
DropDown* makeEditableDropDown(const QString& name, QWidget* parent);
QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent);
// A frame with a caption (a group box: option buttons in it form one group).
QGroupBox* makeFrame(const QString& name, const QString& caption, QWidget* parent);
// A horizontal rule.
QFrame* makeLine(const QString& name, QWidget* parent);

// Gives a text box the width of that many digits (with its frame), at least twips wide.
void fitDigits(QWidget* box, int digits, int twips = 0);

// Adds a new widget to a layout and hands it back: `lbl = addTo(layout, makeLabel(...))`.
template <class T>
T* addTo(QLayout* layout, T* widget) {
  layout->addWidget(widget);
  return widget;
}
// Puts the widgets side by side in one row of a grid, one column each from firstColumn on;
// a nullptr leaves its column empty.
void addRow(QGridLayout* grid, int row, std::initializer_list<QWidget*> widgets, int firstColumn = 0);
// Adds the widgets to a layout in order.
void addAll(QLayout* layout, std::initializer_list<QWidget*> widgets);
// Hides (true) or shows (false) each of the widgets.
void hideAll(std::initializer_list<QWidget*> widgets, bool hidden);
// Keeps each widget's room in its layout while it is hidden: a control that comes and goes
// with the window's state neither grows the window when it shows nor leaves a gap that the
// other controls spread into when it hides.
void keepPlaceWhenHidden(std::initializer_list<QWidget*> widgets);
// Gives a label, button, check box or frame the room of the largest of the captions the
// window gives it from one state to the next (in its present font; a frame's title takes
// height too): a new caption neither grows the window nor moves the controls beside it.
void roomForCaptions(QWidget* control, const QStringList& captions);

// A menu entry whose choice runs a handler of the window.
template <class W>
QAction* addMenuItem(QMenu* menu, const QString& caption, W* window, void (W::*handler)()) {
  QAction* a = menu->addAction(caption);
  QObject::connect(a, &QAction::triggered, window, [window, handler] { (window->*handler)(); });
  return a;
}

}  // namespace plat::qt::builders
