// GotFocus and LostFocus come for the user's and the program's own focus moves only: a
// handler that shows a message shows it once for each time the user moves into (or out of)
// its box, the focus coming back from the real message box raises nothing, and two boxes
// whose leave checks refuse never hand the focus back and forth.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/qt/controls.h"
#include "platform/qt/qt_ui.h"
#include "testing/message_boxes.h"
#include "testing/widget_input.h"

namespace plat::qt {
namespace {

using test::CloseBy;
using test::MessageBoxCloser;
using test::settle;
using test::windowManagerGivesBack;

TEST(FocusEvents, RaisedForTheUsersAndTheProgramsOwnMovesOnly) {
  struct Case {
    Qt::FocusReason reason;
    bool got, lost;  // raised
    const char* what;
  };
  const Case cases[] = {
      {Qt::MouseFocusReason, true, true, "a click"},
      {Qt::TabFocusReason, true, true, "Tab"},
      {Qt::BacktabFocusReason, true, true, "Shift+Tab"},
      {Qt::ShortcutFocusReason, true, true, "an access key"},
      {Qt::OtherFocusReason, true, true, "the program's setFocus"},
      {Qt::ActiveWindowFocusReason, false, false, "a window activated (a message box closing)"},
      {Qt::PopupFocusReason, false, false, "a pop-up"},
      {Qt::MenuBarFocusReason, false, true, "the menu bar taking the keys (Alt) and giving them back"},
  };
  QWidget window, other;
  auto* text = new TextBox(&window);
  auto* drop = new DropDown(&window);
  auto* multi = new QPlainTextEdit(&window);
  auto* elsewhere = new TextBox(&other);
  struct Watched {
    QWidget* w;
    int got = 0, lost = 0;
  };
  Watched watched[] = {{text}, {drop}, {multi}, {elsewhere}};
  QObject::connect(text, &TextBox::GotFocus, [&] { ++watched[0].got; });
  QObject::connect(text, &TextBox::LostFocus, [&] { ++watched[0].lost; });
  QObject::connect(drop, &DropDown::GotFocus, [&] { ++watched[1].got; });
  QObject::connect(drop, &DropDown::LostFocus, [&] { ++watched[1].lost; });
  QObject::connect(&FocusEvents::of(*multi), &FocusEvents::GotFocus, [&] { ++watched[2].got; });
  QObject::connect(&FocusEvents::of(*multi), &FocusEvents::LostFocus, [&] { ++watched[2].lost; });
  EXPECT_EQ(&FocusEvents::of(*multi), &FocusEvents::of(*multi));  // one watcher per widget
  QObject::connect(elsewhere, &TextBox::GotFocus, [&] { ++watched[3].got; });
  QObject::connect(elsewhere, &TextBox::LostFocus, [&] { ++watched[3].lost; });
  auto send = [](QWidget* w, Qt::FocusReason reason) {
    QFocusEvent in(QEvent::FocusIn, reason), out(QEvent::FocusOut, reason);
    QApplication::sendEvent(w, &in);
    QApplication::sendEvent(w, &out);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (Watched& x : watched) {
      x.got = x.lost = 0;
      send(x.w, c.reason);
      EXPECT_EQ(x.got, c.got ? 1 : 0) << x.w->metaObject()->className();
      EXPECT_EQ(x.lost, c.lost ? 1 : 0) << x.w->metaObject()->className();
    }
  }
  // While a focus handler of the window runs, its controls raise nothing; another window's do.
  {
    const FocusHandlerScope handling(*text);
    for (Watched& x : watched) {
      x.got = x.lost = 0;
      send(x.w, Qt::MouseFocusReason);
    }
  }
  EXPECT_EQ(watched[0].got + watched[1].got + watched[2].got + watched[0].lost + watched[1].lost + watched[2].lost, 0);
  EXPECT_EQ(watched[3].got, 1);
  EXPECT_EQ(watched[3].lost, 1);
  // And once it has ended, they do again.
  send(drop, Qt::MouseFocusReason);
  EXPECT_EQ(watched[1].got, 1);
}

// A box whose GotFocus shows a real message box while no file is open (the batch editor's
// warning), in a window with a box before it: a one-line box or a multi-line one.
struct WarningWindow {
  QtUi ui{"Program"};
  QWidget window;
  TextBox* before = new TextBox(&window);
  QWidget* box = nullptr;
  int handled = 0;
  explicit WarningWindow(bool multiLine) {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    if (multiLine) {
      box = new QPlainTextEdit(&window);
      QObject::connect(&FocusEvents::of(*box), &FocusEvents::GotFocus, [this] { warn(); });
    } else {
      box = new TextBox(&window);
      QObject::connect(static_cast<TextBox*>(box), &TextBox::GotFocus, [this] { warn(); });
    }
    layout->addWidget(box);
    window.resize(300, 200);
  }
  void warn() {
    ++handled;
    ui.msg("You must open a file first.", "Warning", plat::Buttons::OK, plat::Icon::Information);
  }
  QString typed() const {
    if (auto* e = qobject_cast<QPlainTextEdit*>(box)) return e->toPlainText();
    return static_cast<TextBox*>(box)->text();
  }
};

class RealMessageFromGotFocus : public ::testing::TestWithParam<std::tuple<CloseBy, bool>> {};

TEST_P(RealMessageFromGotFocus, ComesOnceForEachMoveIntoTheBox) {
  const auto [way, multiLine] = GetParam();
  WarningWindow w(multiLine);
  ASSERT_TRUE(test::activate(w.window));
  w.before->setFocus(Qt::OtherFocusReason);
  // A window that brought its box back without end is hidden after four boxes.
  MessageBoxCloser closer(way, 4, [&] { w.window.hide(); });

  w.box->setFocus(Qt::MouseFocusReason);  // the user clicks into the box
  windowManagerGivesBack(w.window);
  EXPECT_EQ(closer.count(), 1) << closer.texts().join(" | ").toStdString();
  EXPECT_EQ(w.handled, 1);
  ASSERT_TRUE(w.window.isVisible());
  EXPECT_EQ(QApplication::activeWindow(), &w.window);
  EXPECT_TRUE(w.box->hasFocus());
  // The user goes on typing in the box, and leaves it without another word.
  test::type("ab");
  EXPECT_EQ(w.typed(), "ab");
  w.before->setFocus(Qt::TabFocusReason);
  settle();
  EXPECT_EQ(closer.count(), 1);

  // Coming back into the box warns again, once.
  w.box->setFocus(Qt::BacktabFocusReason);
  windowManagerGivesBack(w.window);
  EXPECT_EQ(closer.count(), 2);
  EXPECT_EQ(w.handled, 2);
  EXPECT_TRUE(w.box->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Ways, RealMessageFromGotFocus,
                         ::testing::Combine(::testing::Values(CloseBy::Return, CloseBy::Escape, CloseBy::Button,
                                                              CloseBy::Frame),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(test::nameOf(std::get<0>(info.param))) +
                                  (std::get<1>(info.param) ? "MultiLine" : "OneLine");
                         });

// Two boxes whose leave checks refuse what they hold: a real message, then the focus back in
// the box (the leave checks of the analysis windows).
TEST(RealMessageFromLostFocus, TwoRefusedBoxesDoNotHandTheFocusBackAndForth) {
  QtUi ui("Program");
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  TextBox* boxes[2] = {new TextBox(&window), new TextBox(&window)};
  int checks[2] = {0, 0};
  for (int i : {0, 1}) {
    layout->addWidget(boxes[i]);
    boxes[i]->setText("0");
    QObject::connect(boxes[i], &TextBox::LostFocus, [&, i] {
      if (boxes[i]->text().toInt() >= 1) return;
      ++checks[i];
      ui.msg("The value must be at least 1.", "Warning", plat::Buttons::OK, plat::Icon::Information);
      boxes[i]->setFocus();
    });
  }
  ASSERT_TRUE(test::activate(window));
  boxes[0]->setFocus(Qt::MouseFocusReason);
  MessageBoxCloser closer(CloseBy::Return, 4, [&] { window.hide(); });

  boxes[1]->setFocus(Qt::TabFocusReason);  // the user tabs on from the first box
  windowManagerGivesBack(window);
  EXPECT_EQ(closer.count(), 1);
  EXPECT_EQ(checks[0], 1);
  EXPECT_EQ(checks[1], 0);  // never entered, so never left
  ASSERT_TRUE(window.isVisible());
  EXPECT_TRUE(boxes[0]->hasFocus());

  // Mended, the first box lets the user go; the second refuses in its turn when left.
  boxes[0]->setText("5");
  boxes[1]->setFocus(Qt::TabFocusReason);
  settle();
  EXPECT_TRUE(boxes[1]->hasFocus());
  boxes[0]->setFocus(Qt::MouseFocusReason);
  windowManagerGivesBack(window);
  EXPECT_EQ(closer.count(), 2);
  EXPECT_EQ(checks[0], 1);
  EXPECT_EQ(checks[1], 1);
  EXPECT_TRUE(boxes[1]->hasFocus());
  window.hide();  // while the closer runs: a box that its going brought would be closed too
  settle();
}

}  // namespace
}  // namespace plat::qt
