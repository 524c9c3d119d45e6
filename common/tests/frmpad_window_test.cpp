// The shared PAD entry window: rows, keys, Exit/Save with its check, Clear, close box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "common/forms/frmPAD.h"
#include "platform/core/scripted_ui.h"
#include "platform/qt/form.h"
#include "platform/qt/qt_text.h"

namespace common {
namespace {

using plat::qt::fromQ;
namespace key = plat::qt::key;

// Keeps a loaded PAD window together with the table and names it works on. These are declared
// before the form because the form writes back into values, so they must exist for as long as it
// does.
struct PadWindow {
  plat::ScriptedUi ui;
  std::vector<float> values = std::vector<float>(25, 0.f);
  std::vector<std::string> names;
  QPointer<frmPAD> form;  // an unloaded form deletes itself
  // The default setup starts at population 6 and has 19 rows, so row r shows population r + 6 and
  // row 18 shows the last one, 24.
  explicit PadWindow(PadWindowSetup setup = {"Chronic", "cmdClear", 6, 19}) {
    for (int p = 0; p <= 24; ++p) names.push_back("Population " + std::to_string(p));
    // Only the first and the last row start with a PAD; the other boxes start blank.
    values[6] = .002f;
    values[24] = 1.5f;
    form = new frmPAD(ui, values, names, setup);
    form->load();
    form->show();
    // A widget reports focus only in the active window, so without this focusedRow() could not
    // find a row.
    QApplication::setActiveWindow(form);
    form->activateWindow();
    QApplication::processEvents();
  }
  // The pointer turns null when the form has deleted itself, and deleting null does nothing.
  ~PadWindow() { delete form.data(); }
  void type(int row, const std::string& text) { form->txtPAD[row]->setText(plat::qt::toQ(text)); }
  std::string text(int row) { return fromQ(form->txtPAD[row]->text()); }
  // Gives -1 when no box has the focus. Events are processed first so that a pending focus change
  // is counted.
  int focusedRow() {
    QApplication::processEvents();
    for (int k = 0; k < form->rowCount(); ++k)
      if (form->txtPAD[k]->hasFocus()) return k;
    return -1;
  }
};

TEST(FrmPad, RowsFromTheTable) {
  PadWindow w;
  EXPECT_EQ(w.form->windowTitle(), "Chronic PAD Values");
  ASSERT_EQ(w.form->rowCount(), 19);
  EXPECT_EQ(w.form->lblPop[0]->text(), "Population 6");
  EXPECT_EQ(w.form->lblPop[18]->text(), "Population 24");
  EXPECT_EQ(w.text(0), "0.002");
  EXPECT_EQ(w.text(1), "");  // a PAD of 0 shows blank
  EXPECT_EQ(w.text(18), "1.5");
  EXPECT_EQ(w.form->cmdClear->objectName(), "cmdClear");
  EXPECT_EQ(w.form->cmdClear->text(), "Clear ");
  EXPECT_EQ(w.form->cmdExit->text(), "E&xit/Save");
  EXPECT_EQ(w.form->lblUnits->text(), "mg/kg-bw-day");
  EXPECT_EQ(w.form->lblHelp->text(), "Populations with blank PAD or PAD = 0 will use the current RfD endpoint.");

  // Rows 14 to 33 are asked for but the table ends at 24, which leaves 24 - 14 + 1 = 11 rows.
  PadWindow acute({"Acute", "Command1", 14, 20});  // rows cut to the 24 populations the table holds
  EXPECT_EQ(acute.form->windowTitle(), "Acute PAD Values");
  EXPECT_EQ(acute.form->cmdClear->objectName(), "Command1");
  EXPECT_EQ(acute.form->rowCount(), 11);
}

TEST(FrmPad, KeysMoveOrEmptyTheBox) {
  // A refused text empties its box and keeps the focus there. An accepted or empty one lets the
  // key move on, from the last row to the first and back.
  struct Case {
    const char* name;
    int row;
    std::string typed;
    int key;
    std::string after;
    int focus;
  } cases[] = {
      {"letters then Down", 3, "abc", key::Down, "", 3},
      {"negative then Enter", 3, "-0.5", key::Enter, "", 3},
      {"number then Enter", 3, "0.002", key::Enter, "0.002", 4},
      {"zero then Enter", 5, "0", key::Enter, "0", 6},
      {"empty then Up", 3, "", key::Up, "", 2},
      {"Down in the last row", 18, "", key::Down, "", 0},
      {"Enter in the last row", 18, "2", key::Enter, "2", 0},
      {"Up in the first row", 0, "", key::Up, "", 18},
      {"Up in row 13", 13, "", key::Up, "", 12},
      {"Down in row 12", 12, "", key::Down, "", 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PadWindow w;
    w.form->txtPAD[c.row]->setFocus();
    w.type(c.row, c.typed);
    // The handler takes the key by reference and sets it to 0 once it has dealt with it, so it
    // needs a variable of its own.
    int k = c.key;
    w.form->txtPAD_KeyDown(c.row, k, 0);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(w.text(c.row), c.after);
    EXPECT_EQ(w.focusedRow(), c.focus);
  }
  PadWindow other;  // other keys are left to the box
  int k = key::Right;
  other.form->txtPAD_KeyDown(2, k, 0);
  EXPECT_EQ(k, key::Right);
}

TEST(FrmPad, ExitSaveStoresOnlyAcceptedBoxes) {
  PadWindow w;
  // A good value stands before the bad one, so storing box by box would show in values[6] below.
  w.type(0, "0.01");
  w.type(1, "-1");  // left by mouse: no key check ran
  EXPECT_FALSE(w.form->cmdExit_Click());
  auto m = w.ui.messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].title, "Chronic PAD Values");
  EXPECT_EQ(m[0].text,
            "The PAD of Population 7 must be a number of 0 or more (-1 is not). Leave the box blank or enter 0 for no "
            "PAD.");
  // The focus goes to the refused box: population 7 is row 1.
  EXPECT_EQ(w.focusedRow(), 1);
  EXPECT_EQ(w.values[6], .002f);  // nothing stored
  EXPECT_TRUE(w.form->isLoaded());

  w.type(1, "");
  // A number at the start is not enough; the whole text must be one.
  w.type(2, "12abc");
  EXPECT_FALSE(w.form->cmdExit_Click());
  // Blanks around the number are accepted.
  w.type(2, " 0 ");
  // Emptying the box of population 24 has to store 0 over its 1.5.
  w.type(18, "");
  EXPECT_TRUE(w.form->cmdExit_Click());
  EXPECT_EQ(w.values[6], .01f);
  EXPECT_EQ(w.values[7], 0.f);
  EXPECT_EQ(w.values[24], 0.f);
}

TEST(FrmPad, CloseBoxStoresLikeExit) {
  PadWindow w;
  w.type(4, "0.3");
  w.type(5, "x");
  w.form->close();  // refused: the window stays
  QApplication::processEvents();
  EXPECT_TRUE(w.form->isVisible());
  // Row 4 is population 10. Its 0.3 is good but is not stored while row 5 is refused.
  EXPECT_EQ(w.values[10], 0.f);
  w.type(5, "");
  w.form->close();
  QApplication::processEvents();
  EXPECT_EQ(w.values[10], .3f);
  EXPECT_TRUE(w.form.isNull());  // unloaded
}

TEST(FrmPad, ClearAsksFirst) {
  PadWindow w;
  w.ui.answerMessage(plat::Answer::No);
  w.form->cmdClear_Click();
  EXPECT_EQ(w.text(0), "0.002");
  w.ui.answerMessage(plat::Answer::Yes);
  // Command1_Click is the same action under the button's other name.
  w.form->Command1_Click();
  EXPECT_EQ(w.text(0), "");
  EXPECT_EQ(w.text(18), "");
  auto m = w.ui.messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].text, "Are you sure that you want to clear all entries in this form?");
  EXPECT_EQ(m[0].title, "Confirmation");
  EXPECT_EQ(m[0].buttons, plat::Buttons::YesNo);
  EXPECT_EQ(m[0].icon, plat::Icon::Question);
  EXPECT_EQ(w.values[6], .002f);  // the table changes only on leaving
  // Leaving stores the emptied boxes as 0.
  EXPECT_TRUE(w.form->cmdExit_Click());
  EXPECT_EQ(w.values[6], 0.f);
  EXPECT_EQ(w.values[24], 0.f);
}

TEST(FrmPad, ShownModal) {
  plat::qt::ScriptedModalHost host;
  plat::qt::ScopedModalHost scope(host);
  plat::ScriptedUi ui;
  std::vector<float> values(34, 0.f);
  std::vector<std::string> names(34, "P");
  host.expectForm<frmPAD>([](frmPAD& f) {
    EXPECT_EQ(f.rowCount(), 20);
    // Row 19 is population 14 + 19 = 33, the last entry of the table.
    f.txtPAD[19]->setText("0.25");
    // Without this the step would end with the form still open and the new value not stored by it.
    f.cmdExit_Click();
  });
  showPadWindow(ui, values, names, {"Chronic", "cmdClear", 14, 20});
  EXPECT_TRUE(host.problems().isEmpty());
  EXPECT_EQ(values[33], .25f);
}

}  // namespace
}  // namespace common
