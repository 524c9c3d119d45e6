// Escape while a list or menu is dropped down closes only that list: the window's own Escape
// (a shortcut, its escape button, a dialog closing as by its close box) does not run, and the
// next Escape, with nothing dropped down, runs it.  The keys and clicks go through the window
// system's path, where Qt looks for shortcuts, as on a screen.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <string>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "testing/widget_input.h"

namespace plat::qt {
namespace {

using test::activate;
using test::processPending;
using test::windowKey;

// A window with a drop-down list, an editable drop-down box, Qt's own combo box and a text box
// with a context menu, whose Escape counts in `escapes`.  The close box of a dialog is refused,
// so that the window stays for the next key.
class EscapeWindow : public Form {
 public:
  DropDown* list;
  DropDown* editable;
  QComboBox* combo;
  TextBox* box;
  QMenu* menu;
  QPushButton* cancel;
  int escapes = 0;

  explicit EscapeWindow(QWidget* owner) : Form(owner) {
    auto* layout = new QVBoxLayout(this);
    list = new DropDown;
    editable = new DropDown;
    editable->setEditable(true);
    combo = new QComboBox;
    for (QComboBox* c : {static_cast<QComboBox*>(list), static_cast<QComboBox*>(editable), combo})
      c->addItems({QStringLiteral("1 Point Estimate"), QStringLiteral("2 Uniform"), QStringLiteral("3 Triangular")});
    box = new TextBox;
    box->setText(QStringLiteral("typed"));
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    menu = new QMenu(box);
    menu->addAction(QStringLiteral("Copy"));
    menu->addMenu(QStringLiteral("More"))->addAction(QStringLiteral("Paste"));
    connect(box, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu->popup(box->mapToGlobal(at)); });
    cancel = new QPushButton(QStringLiteral("C&ancel"));
    connect(cancel, &QPushButton::clicked, this, [this] { ++escapes; });
    for (QWidget* w : std::initializer_list<QWidget*>{list, editable, combo, box, cancel}) layout->addWidget(w);
    resize(320, 240);
  }

 protected:
  void Form_QueryUnload(int& cancelled, UnloadMode mode) override {
    if (mode != UnloadMode::CloseBox) return;
    ++escapes;
    cancelled = 1;
  }
};

// The ways a window takes Escape.
struct WindowEscape {
  const char* name;
  std::function<void(EscapeWindow&)> setUp;
};

// The ways a list or menu is dropped down, each on the control it belongs to.
struct DropDownWay {
  const char* name;
  std::function<QWidget*(EscapeWindow&)> control;
  std::function<void(QWidget&)> open;
};

TEST(EscapeOnAnOpenList, ClosesOnlyTheListAndTheNextEscapeIsTheWindows) {
  const WindowEscape escapes[] = {
      {"a shortcut of the window",
       [](EscapeWindow& w) {
         auto* s = new QShortcut(QKeySequence(Qt::Key_Escape), &w);
         QObject::connect(s, &QShortcut::activated, &w, [&w] { ++w.escapes; });
       }},
      {"the window's escape button", [](EscapeWindow& w) { w.setEscapeButton(w.cancel); }},
      {"a dialog closing as by its close box", [](EscapeWindow&) {}},
  };
  const auto center = [](QWidget& c) { return c.rect().center(); };
  const DropDownWay ways[] = {
      {"a drop-down list opened by the mouse", [](EscapeWindow& w) -> QWidget* { return w.list; },
       [&](QWidget& c) { test::windowClick(&c, center(c)); }},
      {"a drop-down list opened by Alt+Down", [](EscapeWindow& w) -> QWidget* { return w.list; },
       [](QWidget& c) { windowKey(c, Qt::Key_Down, Qt::AltModifier); }},
      {"an editable drop-down box opened by F4", [](EscapeWindow& w) -> QWidget* { return w.editable; },
       [](QWidget& c) { windowKey(c, Qt::Key_F4); }},
      {"Qt's own combo box opened by Alt+Down", [](EscapeWindow& w) -> QWidget* { return w.combo; },
       [](QWidget& c) { windowKey(c, Qt::Key_Down, Qt::AltModifier); }},
      {"a text box's context menu", [](EscapeWindow& w) -> QWidget* { return w.box; },
       [&](QWidget& c) { test::windowClick(&c, center(c), Qt::RightButton); }},
  };
  QWidget owner;
  owner.resize(400, 300);
  ASSERT_TRUE(activate(owner));
  for (const WindowEscape& escape : escapes) {
    for (const DropDownWay& way : ways) {
      // The key as the window system hands it: to the window that has the keyboard, or to
      // the list, which holds it while it is dropped down.
      for (bool toList : {false, true}) {
        SCOPED_TRACE(std::string(escape.name) + ", " + way.name + (toList ? ", the key to the list" : ""));
        auto w = std::make_unique<EscapeWindow>(&owner);
        w->load();
        escape.setUp(*w);
        ASSERT_TRUE(activate(*w));
        QWidget& control = *way.control(*w);
        control.setFocus();
        const QString shown = w->list->text();
        way.open(control);
        processPending();
        QWidget* dropped = QApplication::activePopupWidget();
        ASSERT_NE(dropped, nullptr);

        windowKey(toList ? *dropped : *w, Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(w->escapes, 0);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->list->text(), shown);
        EXPECT_EQ(w->box->text(), QStringLiteral("typed"));

        // Nothing dropped down: the window's Escape.
        if (!w->isActiveWindow()) activate(*w);
        windowKey(*w, Qt::Key_Escape);
        EXPECT_EQ(w->escapes, 1);
      }
    }
  }
}

// Qt's own dialog that Escape rejects: the file dialog of the open and save boxes, its list of
// file types dropped down.
TEST(EscapeOnAnOpenList, TheFileDialogStaysWhileItsTypeListIsOpen) {
  QFileDialog dialog(nullptr, QStringLiteral("Open"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilters({QStringLiteral("Residue files (*.R10)"), QStringLiteral("All files (*)")});
  int rejected = 0;
  QObject::connect(&dialog, &QDialog::rejected, [&] { ++rejected; });
  ASSERT_TRUE(activate(dialog));
  auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(types, nullptr);
  types->setFocus();
  windowKey(*types, Qt::Key_Down, Qt::AltModifier);
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  windowKey(dialog, Qt::Key_Escape);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(rejected, 0);
  windowKey(dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(rejected, 1);
}

// A menu's submenu: the first Escape closes the submenu, the second the menu, the third is
// the window's.
TEST(EscapeOnAnOpenList, ClosesTheOpenSubmenuFirst) {
  QWidget owner;
  ASSERT_TRUE(activate(owner));
  EscapeWindow w(&owner);
  w.setEscapeButton(w.cancel);
  ASSERT_TRUE(activate(w));
  w.box->setFocus();
  test::windowClick(w.box, w.box->rect().center(), Qt::RightButton);
  processPending();
  ASSERT_EQ(QApplication::activePopupWidget(), w.menu);
  windowKey(*w.menu, Qt::Key_Up);  // the last entry: the submenu
  windowKey(*w.menu, Qt::Key_Right);
  processPending();
  QWidget* sub = QApplication::activePopupWidget();
  ASSERT_NE(sub, w.menu);
  ASSERT_NE(sub, nullptr);
  windowKey(*sub, Qt::Key_Escape);
  EXPECT_EQ(QApplication::activePopupWidget(), w.menu);
  windowKey(*w.menu, Qt::Key_Escape);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(w.escapes, 0);
  windowKey(w, Qt::Key_Escape);
  EXPECT_EQ(w.escapes, 1);
}

}  // namespace
}  // namespace plat::qt
