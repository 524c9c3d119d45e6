// A button's access key (Alt+letter) acts as a click on it does: the focus leaves the box or
// cell editor being typed in first, its leave check runs, and the command runs only when the
// check let the focus go.  The keys go through the window system's path, where Qt looks for
// shortcuts, as on a screen.  And the keyboard goes on to the window that gets the focus back
// when the window that held it hides.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/qt/app_rules.h"
#include "platform/qt/cell_editor.h"
#include "platform/qt/controls.h"
#include "platform/qt/flexgrid.h"
#include "testing/widget_input.h"

namespace plat::qt {
namespace {

using test::accessKey;
using test::activate;

// A window with a box whose leave check stores what was typed (or refuses it), and the
// controls that read it: a push button, a check box and an option button.
struct BoxWindow {
  QWidget window;
  TextBox* box;
  TextBox* other;
  QPushButton* enter;
  CheckBox* check;
  OptionButton* option;
  OptionButton* option2;
  std::string stored = "2";
  bool refuse = false;        // the leave check refuses and puts the focus back at once
  bool refuseLater = false;   // ... once the focus move has settled (a timer)
  std::vector<std::string> log;  // what ran, in order

  BoxWindow() {
    auto* layout = new QVBoxLayout(&window);
    box = new TextBox;
    other = new TextBox;
    enter = new QPushButton(QStringLiteral("&Enter"));
    check = new CheckBox(QStringLiteral("&Cumulative"));
    option = new OptionButton(QStringLiteral("&Lognormal"));
    option2 = new OptionButton(QStringLiteral("&Normal"));
    for (QWidget* w : std::initializer_list<QWidget*>{box, other, enter, check, option, option2}) layout->addWidget(w);
    option2->setValue(true);
    box->setText(QStringLiteral("2"));
    QObject::connect(box, &TextBox::LostFocus, [this] {
      log.push_back("leave " + box->text().toStdString());
      if (refuse) {
        box->setFocus();
        return;
      }
      if (refuseLater) {
        QTimer::singleShot(0, box, [this] { box->setFocus(); });
        return;
      }
      stored = box->text().toStdString();
    });
    QObject::connect(enter, &QPushButton::clicked, [this] { log.push_back("enter " + stored); });
    QObject::connect(check, &CheckBox::Click, [this] { log.push_back("check " + std::to_string(check->value()) + " " + stored); });
    QObject::connect(option, &OptionButton::Click, [this] { log.push_back("option " + stored); });
    window.resize(300, 260);
    activate(window);
  }
  // The box given the focus and "3" typed over its text.
  void typeThree() {
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    test::type(QStringLiteral("3"));
    log.clear();
  }
};

// A window with a grid (cell (2, 1) holds "8") whose key opens its floating cell editor.
struct GridWindow {
  QWidget window;
  FlexGrid* grid;
  TextBox* box;

  explicit GridWindow(QSize size, bool fixedCells) {
    window.resize(size);
    grid = new FlexGrid(&window);
    grid->setGeometry(10, 10, size.width() - 100, size.height() - 150);
    box = new TextBox(&window);
    box->hide();
    grid->setRows(4);
    grid->setCols(3);
    if (fixedCells) {
      grid->setFixedRows(1);
      grid->setFixedCols(1);
    }
    grid->setTextMatrix(2, 1, "8");
    auto* link = new CellEditorLink(*grid, *box);
    QObject::connect(grid, &FlexGrid::KeyPress, grid, [link](int& k) { link->open(k); });
  }
  // Shown, active, the grid with the focus on cell (2, 1).
  bool shownOnTheCell() {
    if (!activate(window)) return false;
    grid->setFocus();
    grid->setRow(2);
    grid->setCol(1);
    return true;
  }
};

TEST(AccessKeys, TheBoxLeftRunsItsLeaveCheckBeforeTheCommandReadsItsValue) {
  struct Case {
    char key;
    bool refuse, refuseLater;
    std::vector<std::string> log;
    bool focusOnBox;
  };
  const Case cases[] = {
      {'e', false, false, {"leave 3", "enter 3"}, false},
      {'c', false, false, {"leave 3", "check 1 3"}, false},
      {'l', false, false, {"leave 3", "option 3"}, false},
      // A check that refuses keeps the focus: nothing is pressed.
      {'e', true, false, {"leave 3"}, true},
      {'c', true, false, {"leave 3"}, true},
      {'l', true, false, {"leave 3"}, true},
      // ... also where it puts the focus back once the move has settled.
      {'e', false, true, {"leave 3"}, true},
      {'c', false, true, {"leave 3"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("Alt+") + c.key + (c.refuse ? " refused" : c.refuseLater ? " refused later" : ""));
    BoxWindow w;
    w.refuse = c.refuse;
    w.refuseLater = c.refuseLater;
    w.typeThree();
    accessKey(w.window, c.key);
    EXPECT_EQ(w.log, c.log);
    if (c.focusOnBox) {
      EXPECT_EQ(QApplication::focusWidget(), w.box);
      EXPECT_EQ(w.check->value(), 0);
      EXPECT_FALSE(w.option->value());
    } else {
      EXPECT_NE(QApplication::focusWidget(), w.box);  // the focus is on the button pressed
      EXPECT_EQ(w.stored, "3");
    }
  }
}

TEST(AccessKeys, AButtonWithTheFocusIsPressedOnceAndTheCheckBoxTurnsBack) {
  BoxWindow w;
  w.enter->setFocus(Qt::MouseFocusReason);
  w.log.clear();
  accessKey(w.window, 'e');
  accessKey(w.window, 'c');
  accessKey(w.window, 'c');
  EXPECT_EQ(w.log, (std::vector<std::string>{"enter 2", "check 1 2", "check 0 2"}));
}

TEST(AccessKeys, AHiddenOrDisabledButtonsKeyDoesNothingAndASharedKeyKeepsQtsRule) {
  for (const char* state : {"hidden", "disabled"}) {
    SCOPED_TRACE(state);
    BoxWindow w;
    w.typeThree();
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{w.enter, w.check, w.option}) {
      if (std::string(state) == "hidden")
        b->hide();
      else
        b->setEnabled(false);
    }
    for (char k : {'e', 'c', 'l'}) accessKey(w.window, k);
    EXPECT_TRUE(w.log.empty());
    EXPECT_EQ(QApplication::focusWidget(), w.box);
    EXPECT_EQ(w.stored, "2");
  }
  // Two buttons with one key: each press moves the focus to the next of them, none is clicked.
  BoxWindow w;
  auto* second = new QPushButton(QStringLiteral("&Edit"), &w.window);
  second->show();
  int clicks = 0;
  QObject::connect(second, &QPushButton::clicked, [&] { ++clicks; });
  w.typeThree();
  accessKey(w.window, 'e');
  EXPECT_EQ(w.log, (std::vector<std::string>{"leave 3"}));
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(QApplication::focusWidget() == w.enter || QApplication::focusWidget() == second);
}

// A button of the active window only: the owner's key does nothing in the window it owns,
// and the owned window's key leaves the box that has its focus (not the owner's).
TEST(AccessKeys, TheKeyActsInTheActiveWindowAndLeavesTheBoxThatHasItsFocus) {
  BoxWindow owner;
  QWidget owned(&owner.window, Qt::Window);
  auto* layout = new QVBoxLayout(&owned);
  auto* first = new TextBox;
  auto* box = new TextBox;
  auto* apply = new QPushButton(QStringLiteral("&Apply"));
  layout->addWidget(first);
  layout->addWidget(box);
  layout->addWidget(apply);
  std::vector<std::string> log;
  QObject::connect(first, &TextBox::LostFocus, [&] { log.push_back("leave first"); });
  QObject::connect(box, &TextBox::LostFocus, [&] { log.push_back("leave " + box->text().toStdString()); });
  QObject::connect(apply, &QPushButton::clicked, [&] { log.push_back("apply " + box->text().toStdString()); });
  owner.box->setFocus();
  box->setFocus();
  ASSERT_TRUE(activate(owned));
  test::type(QStringLiteral("7"));
  accessKey(owned, 'a');
  accessKey(owned, 'e');  // the owner's Enter: not in this window
  EXPECT_EQ(log, (std::vector<std::string>{"leave 7", "apply 7"}));
  EXPECT_TRUE(owner.log.empty());  // the owner's box was not left, its buttons not pressed
  EXPECT_EQ(QApplication::focusWidget(), apply);
}

// A menu's shortcut (Ctrl+letter) stays as it was: the command runs with the focus where it is.
TEST(AccessKeys, AMenuShortcutLeavesTheFocusWhereItIs) {
  BoxWindow w;
  auto* bar = new QMenuBar(&w.window);
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  QAction* save = file->addAction(QStringLiteral("&Save"));
  save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  w.window.addAction(save);
  QObject::connect(save, &QAction::triggered, [&] { w.log.push_back("save"); });
  w.typeThree();
  test::windowKey(w.window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(w.log, (std::vector<std::string>{"save"}));
  EXPECT_EQ(QApplication::focusWidget(), w.box);
}

// A grid with its floating cell editor open: the key stores the typed text into the cell before
// the command reads the grid, and the box closes.
TEST(AccessKeys, AnOpenCellEditorIsStoredBeforeTheCommandReadsTheGrid) {
  GridWindow g(QSize(500, 400), true);
  QWidget& window = g.window;
  FlexGrid* grid = g.grid;
  TextBox* box = g.box;
  auto* exit = new QPushButton(QStringLiteral("E&xit to Menu"), &window);
  exit->setGeometry(10, 300, 150, 30);
  std::string read;
  QObject::connect(exit, &QPushButton::clicked, [&] { read = grid->textMatrix(2, 1); });
  ASSERT_TRUE(g.shownOnTheCell());
  test::key(Qt::Key_3, QStringLiteral("3"));
  ASSERT_TRUE(box->isVisible());
  ASSERT_EQ(QApplication::focusWidget(), box);
  accessKey(window, 'x');
  EXPECT_EQ(read, "3");
  EXPECT_TRUE(box->isHidden());  // no box left open over its cell
  EXPECT_EQ(QApplication::focusWidget(), exit);
}

// An Alt+letter that is no access key of the window types nothing: not into the box being
// typed in, nor into a grid's open cell editor, nor as a key that opens the grid's editor.
TEST(AccessKeys, AnAltLetterThatNoButtonTakesIsNotTyped) {
  BoxWindow w;
  w.typeThree();
  test::windowKey(w.window, Qt::Key_Z, Qt::AltModifier, QStringLiteral("z"));
  test::windowKey(w.window, Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier, QStringLiteral("Q"));
  EXPECT_EQ(w.box->text(), "3");
  EXPECT_TRUE(w.log.empty());
  // A letter without Alt, and one with AltGr (another level of the keyboard), is typed.
  test::windowKey(w.window, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
  test::windowKey(w.window, Qt::Key_At, Qt::GroupSwitchModifier, QStringLiteral("@"));
  EXPECT_EQ(w.box->text(), "34@");

  GridWindow g(QSize(400, 300), false);
  QWidget& window = g.window;
  TextBox* box = g.box;
  ASSERT_TRUE(g.shownOnTheCell());
  test::windowKey(window, Qt::Key_Z, Qt::AltModifier, QStringLiteral("z"));
  EXPECT_TRUE(box->isHidden());
  test::windowKey(window, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
  ASSERT_TRUE(box->isVisible());
  test::windowKey(window, Qt::Key_Z, Qt::AltModifier, QStringLiteral("z"));
  EXPECT_EQ(box->text(), "5");
}

// ... nor into a drop-down box: an editable one's edit field, or a list, where the letter
// would choose the entry it starts.
TEST(AccessKeys, AnAltLetterThatNoButtonTakesIsNotTypedIntoADropDownBox) {
  for (bool editable : {true, false}) {
    SCOPED_TRACE(editable ? "editable" : "list");
    BoxWindow w;
    auto* box = new DropDown(&w.window);
    box->setEditable(editable);
    box->addItems({QStringLiteral("95"), QStringLiteral("98"), QStringLiteral("99.9"), QStringLiteral("zero"),
                   QStringLiteral("wide")});
    box->setText(QStringLiteral("98"));
    box->show();
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), box);
    w.log.clear();
    int changes = 0;
    QObject::connect(box, &QComboBox::currentTextChanged, [&] { ++changes; });
    test::windowKey(w.window, Qt::Key_Z, Qt::AltModifier, QStringLiteral("z"));
    test::windowKey(w.window, Qt::Key_W, Qt::AltModifier | Qt::ShiftModifier, QStringLiteral("W"));
    EXPECT_EQ(box->text(), "98");
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(w.log.empty());
    // A letter without Alt is typed (an editable box) or chooses its entry (a list).
    test::windowKey(w.window, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    EXPECT_EQ(box->text(), editable ? "98z" : "zero");
  }
}

// One press is one click.  Two presses that reach the program together (it was busy) click
// once: the second comes while the first one's click is pending.
TEST(AccessKeysPressedTwice, TwoPressesThatArriveTogetherClickOnce) {
  struct Case {
    char key;
    bool fromTheBox;  // else the button has the focus already
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {'e', true, {"leave 3", "enter 3"}},
      {'c', true, {"leave 3", "check 1 3"}},
      {'e', false, {"enter 2"}},
      {'c', false, {"check 1 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("Alt+") + c.key + (c.fromTheBox ? " from the box" : " on the button"));
    BoxWindow w;
    if (c.fromTheBox) {
      w.typeThree();
    } else {
      (c.key == 'e' ? static_cast<QWidget*>(w.enter) : w.check)->setFocus(Qt::MouseFocusReason);
      w.log.clear();
    }
    ASSERT_TRUE(test::accessKeyOnly(w.window, c.key));
    ASSERT_TRUE(test::accessKeyOnly(w.window, c.key));
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(w.log, c.log);
    // The click has run: the next press is a click again.
    w.log.clear();
    accessKey(w.window, c.key);
    EXPECT_EQ(w.log.size(), 1u);
  }
}

// An access key's press as Qt hands it to the button when the window system still gives the
// keys to the button's window: a modal box just shown over it is not the active window yet (a
// busy program; the offscreen test platform activates a window as it is shown).
void accessKeyUnderABox(QAbstractButton& b) {
  QShortcutEvent e(QKeySequence::mnemonic(b.text()), 0);
  QApplication::sendEvent(&b, &e);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The command asks its question in a modal box.  A press that reaches the window under it
// does nothing: not this button's command a second time inside the first, nor another button's.
TEST(AccessKeysPressedTwice, APressUnderTheCommandsQuestionDoesNothing) {
  BoxWindow w;
  int depth = 0, deepest = 0, asked = 0;
  QObject::connect(w.enter, &QPushButton::clicked, [&] {
    ++asked;
    deepest = std::max(deepest, ++depth);
    QDialog question(&w.window);
    QTimer::singleShot(0, &question, [&] {
      if (depth == 1)
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{w.enter, w.check}) accessKeyUnderABox(*b);
      question.reject();
    });
    question.exec();
    --depth;
  });
  w.typeThree();
  accessKey(w.window, 'e');
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(w.check->value(), 0);
  EXPECT_EQ(w.log, (std::vector<std::string>{"leave 3", "enter 3"}));
  // The question answered, the keys work again.
  ASSERT_TRUE(activate(w.window));
  accessKey(w.window, 'c');
  accessKey(w.window, 'e');
  EXPECT_EQ(w.check->value(), 1);
  EXPECT_EQ(asked, 2);
}

// A modal window keeps the keys from the windows it keeps the mouse from: an application-modal
// one from every window but itself and the windows it owns, a window-modal one from the window
// it belongs to.
TEST(AccessKeysPressedTwice, AModalWindowKeepsTheKeysFromTheWindowsItBlocks) {
  enum class Modal { OfTheApplication, OverTheWindow, OverAnotherWindow };
  struct Case {
    const char* name;
    Modal modal;
    bool pressedInAWindowItOwns;  // else in the window under it
    bool clicks;
  };
  const Case cases[] = {
      {"application-modal, the window under it", Modal::OfTheApplication, false, false},
      {"window-modal over it", Modal::OverTheWindow, false, false},
      {"window-modal over another window", Modal::OverAnotherWindow, false, true},
      {"application-modal, a window it owns", Modal::OfTheApplication, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxWindow w;
    QWidget another;
    another.resize(100, 50);
    another.show();
    QDialog modal(c.modal == Modal::OverAnotherWindow ? &another : &w.window);
    modal.setWindowModality(c.modal == Modal::OfTheApplication ? Qt::ApplicationModal : Qt::WindowModal);
    auto* own = new QPushButton(QStringLiteral("&Yes"), &modal);
    int yes = 0;
    QObject::connect(own, &QPushButton::clicked, [&] { ++yes; });
    w.typeThree();
    ASSERT_TRUE(activate(modal));
    std::vector<std::string> log;
    if (c.pressedInAWindowItOwns) {
      QWidget owned(&modal, Qt::Window);
      auto* apply = new QPushButton(QStringLiteral("&Apply"), &owned);
      QObject::connect(apply, &QPushButton::clicked, [&] { log.push_back("apply"); });
      ASSERT_TRUE(activate(owned));
      accessKey(owned, 'a');
    } else {
      accessKeyUnderABox(*w.enter);
      log = w.log;
    }
    EXPECT_EQ(!log.empty(), c.clicks);
    // The modal window's own key works.
    ASSERT_TRUE(activate(modal));
    accessKey(modal, 'y');
    EXPECT_EQ(yes, 1);
  }
}

// A key held down clicks once: its repeats do nothing.  Let go and pressed again, it clicks again.
TEST(AccessKeysPressedTwice, AKeyHeldDownClicksOnce) {
  BoxWindow w;
  w.typeThree();
  for (char k : {'e', 'c'}) {
    accessKey(w.window, k);
    for (int i = 0; i < 3; ++i) {
      test::accessKeyOnly(w.window, k, true);
      for (int j = 0; j < 5; ++j) QApplication::processEvents();
    }
  }
  EXPECT_EQ(w.log, (std::vector<std::string>{"leave 3", "enter 3", "check 1 3"}));
  accessKey(w.window, 'c');
  EXPECT_EQ(w.check->value(), 0);
}

// A window that holds the keyboard and hides (a screen left by its Exit button) hands it to the
// window that gets the focus back: its owner holds the keyboard at once, its focus widget the
// focus, its keys work without a click into it.  So also when the window system's activation of
// a window (a stand-by note shown for a moment) comes after that window was hidden again.
TEST(KeyboardAfterAWindowCloses, TheWindowThatGetsTheFocusBackHoldsTheKeyboard) {
  BoxWindow owner;
  owner.box->setFocus();
  QWidget owned(&owner.window, Qt::Window), standBy(&owner.window, Qt::Window);
  standBy.resize(200, 80);
  auto* layout = new QVBoxLayout(&owned);
  auto* box = new TextBox;
  auto* exit = new QPushButton(QStringLiteral("E&xit to Menu"));
  layout->addWidget(box);
  layout->addWidget(exit);
  QObject::connect(exit, &QPushButton::clicked, [&] {
    standBy.show();
    standBy.activateWindow();
    standBy.hide();
    owned.hide();
  });
  for (bool lateActivation : {false, true}) {
    SCOPED_TRACE(lateActivation ? "the stand-by note activated after it was hidden" : "the screen hidden");
    owner.log.clear();
    owner.box->setFocus();  // the owner's focus widget, while it is not active
    ASSERT_TRUE(activate(owned));
    box->setFocus(Qt::MouseFocusReason);
    test::type(QStringLiteral("5"));
    accessKey(owned, 'x');
    if (lateActivation) {
      QApplication::setActiveWindow(&standBy);  // as the window system's late activation does
      for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    EXPECT_FALSE(owned.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &owner.window);
    EXPECT_EQ(QApplication::focusWidget(), owner.box);
    accessKey(owner.window, 'e');
    EXPECT_EQ(owner.log, (std::vector<std::string>{"leave 2", "enter 2"}));
  }
}

// The window that a window or dialog opened now belongs to: the active one, else, while the
// window system has not yet activated a window again after a dialog closed, the window last
// active that is still shown; never the window being opened, nor a hidden one.
TEST(OwnerOfNewWindow, TheWindowLastActiveStandsInWhileNoneIsActive) {
  QWidget main, dialog, viewer;
  main.resize(200, 100);
  dialog.resize(100, 50);
  viewer.resize(100, 50);
  ASSERT_TRUE(activate(main));
  EXPECT_EQ(ownerOfNewWindow(), &main);
  ASSERT_TRUE(activate(dialog));
  EXPECT_EQ(ownerOfNewWindow(), &dialog);
  dialog.hide();
  QApplication::setActiveWindow(nullptr);
  EXPECT_EQ(ownerOfNewWindow(), &main);
  ASSERT_TRUE(activate(viewer));
  EXPECT_EQ(ownerOfNewWindow(&viewer), &main);
  main.hide();
  EXPECT_EQ(ownerOfNewWindow(&viewer), nullptr);
}

}  // namespace
}  // namespace plat::qt
