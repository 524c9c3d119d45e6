// The builders make the suite's controls under their names, and the forms built with them
// keep Enter and markup away from where they do not belong.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>

#include "platform/qt/controls.h"
#include "platform/qt/form_builder.h"
#include "testing/widget_input.h"

namespace plat::qt {
namespace {

using namespace builders;

TEST(FormBuilder, MakesNamedControlsUnderTheirParent) {
  QWidget w;
  QGroupBox* frame = makeFrame("fraOne", "Caption", &w);
  // The tags are there on purpose: a QLabel left at its default AutoText would take this string
  // for rich text and show a bold Name without them.
  Label* named = makeLabel("lblName", "<b>Name</b>", frame);
  Label* unnamed = makeLabel("Fixed", frame);
  CheckBox* check = makeCheckBox("chkOne", "One", frame);
  OptionButton* option = makeOption("optOne", "Option", frame);
  TextBox* text = makeTextBox("txtOne", frame);
  DropDown* list = makeEditableDropDown("cmbOne", frame);
  QFrame* rule = makeLine("lineOne", frame);

  EXPECT_EQ(frame->title(), "Caption");
  // findChild searches the whole tree below w, so it reaches the label although its direct parent
  // is the frame.
  EXPECT_EQ(w.findChild<Label*>("lblName"), named);
  EXPECT_EQ(named->textFormat(), Qt::PlainText);
  EXPECT_EQ(named->text(), "<b>Name</b>");
  EXPECT_TRUE(unnamed->objectName().isEmpty());
  EXPECT_EQ(unnamed->textFormat(), Qt::PlainText);
  EXPECT_EQ(w.findChild<CheckBox*>("chkOne"), check);
  EXPECT_EQ(check->text(), "One");
  EXPECT_EQ(w.findChild<OptionButton*>("optOne"), option);
  EXPECT_EQ(w.findChild<TextBox*>("txtOne"), text);
  EXPECT_EQ(w.findChild<DropDown*>("cmbOne"), list);
  EXPECT_TRUE(list->isEditable());
  EXPECT_EQ(rule->frameShape(), QFrame::HLine);
  EXPECT_EQ(rule->objectName(), "lineOne");
}

// In a dialog, Enter in a text box must not press a button behind the user's back.
TEST(FormBuilder, ButtonsAreNeverTheDialogDefault) {
  // The parent must be a QDialog, because only there do push buttons start out as autoDefault and
  // get clicked by an Enter that the focused box leaves unhandled.
  QDialog d;
  auto* layout = new QGridLayout(&d);
  TextBox* box = makeTextBox("txtOne", &d);
  QPushButton* button = makeButton("cmdOne", "&One", &d);
  addRow(layout, 0, {box, button});
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  // The dialog has to be active before setFocus, or the box would not hold the keyboard focus when
  // Return is sent.
  ASSERT_TRUE(test::activate(d));
  box->setFocus();
  test::key(Qt::Key_Return, "\r");
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->autoDefault());
  EXPECT_EQ(button->objectName(), "cmdOne");
}

TEST(FormBuilder, AddRowLeavesAColumnEmptyForNull) {
  QWidget w;
  auto* grid = new QGridLayout(&w);
  Label* a = makeLabel("a", "A", &w);
  Label* b = makeLabel("b", "B", &w);
  // Starting at column 1 of row 2, a lands in column 1, the null uses up column 2 and b lands in
  // column 3.
  addRow(grid, 2, {a, nullptr, b}, 1);
  EXPECT_EQ(grid->itemAtPosition(2, 1)->widget(), a);
  EXPECT_EQ(grid->itemAtPosition(2, 2), nullptr);
  EXPECT_EQ(grid->itemAtPosition(2, 3)->widget(), b);
  // Children of a window that was never shown still answer false to isHidden until they are hidden
  // explicitly, so the check below does see the effect of this call.
  hideAll({a, b}, true);
  EXPECT_TRUE(a->isHidden() && b->isHidden());
}

TEST(FormBuilder, MenuItemRunsItsHandler) {
  struct Window : QWidget {
    int runs = 0;
    void handler() { ++runs; }
  } w;
  QMenu menu;
  QAction* a = addMenuItem(&menu, "&Run", &w, &Window::handler);
  EXPECT_EQ(a->text(), "&Run");
  // trigger calls the handler directly, without opening the menu or running an event loop, so the
  // count can be read at once.
  a->trigger();
  EXPECT_EQ(w.runs, 1);
}

}  // namespace
}  // namespace plat::qt
