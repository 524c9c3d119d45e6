// A value typed into a window beside the main window (the route screen, the Model I and the
// Model II schedule editor) and not yet stored there, on the generated LAWN.AGX: File Close,
// New and Open ask that window's own question before the scenario it would store into goes,
// and the schedule editors' close box asks their Cancel question.  Kept, the window stays
// with the value; dropped, the window goes and the file keeps its old value.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "platform/core/textio.h"
#include "platform/qt/controls.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/qt_text.h"
#include "testing/generated_lawn.h"
#include "testing/shipped_suite.h"
#include "testing/widget_input.h"
#include "skedit10/tests/window_fixture.h"

namespace {

using plat::Answer;
using plat::qt::fromQ;
using skedit10::Ctl;

constexpr const char* kScreenQuestion =
    "When you cancel this form, most information added since this form was displayed will be lost. (Residue "
    "Exposure Scenarios (index and scenario assignments) are saved each time a new scenario # is displayed.)\r\n"
    "Do you want to cancel?";
constexpr const char* kScheduleQuestion =
    "When you cancel this form, all information added since this form was displayed will be lost. Do you want to "
    "cancel?";
constexpr const char* kSaveQuestion = "Do you want to save this file before closing it.";

// The windows and the cell typed into: Dermal, infants in the first period (8 in the file);
// self-application (Model I), schedule 1's probability (50); professional application
// (Model II), schedule 1's probability (60).
enum class Kind { RouteScreen, ModelOne, ModelTwo };

const char* nameOf(Kind k) {
  return k == Kind::RouteScreen ? "route screen" : k == Kind::ModelOne ? "Model I" : "Model II";
}

struct TypedCell {
  plat::qt::Form* form = nullptr;
  plat::qt::FlexGrid* grid = nullptr;
  plat::qt::TextBox* box = nullptr;
  int row = 0, col = 0;
  std::string old, typed;
  const char* question = "";

  // What the window shows in the cell: the open editor's text, else the cell's.
  std::string shown() const { return box->isVisible() ? fromQ(box->text()) : grid->textMatrix(row, col); }
};

struct Lawn {
  plat::testing::GeneratedLawn set;
  skedit10test::MainWindowFixture t;
  const std::string path = set.folder + "LAWN.AGX";

  // File Open of LAWN.AGX; true when it is open.
  bool open() {
    t.w.show();
    t.ui.answerFile(path);
    t.w.mnuOpen->trigger();
    return t.st.Session.FileOpen == 1;
  }
  // The window of that kind through its command, its cell as the file has it.
  TypedCell window(Kind k) {
    TypedCell c;
    if (k == Kind::RouteScreen) {
      t.w.mnuDermal->trigger();
      skedit10::frmContact* s = t.w.contact.ifLoaded();
      c = {s, s->grdConPtr, s->txtEdit3, 3, 1, "8", "3", kScreenQuestion};
    } else if (k == Kind::ModelOne) {
      t.w.mnuAppScenSA->trigger();
      skedit10::frmApps1* e = t.w.apps1.ifLoaded();
      c = {e, e->grdModel1, e->txtEdit, 2, 3, "50", "40", kScheduleQuestion};
    } else {
      t.w.mnuAppScenPA->trigger();
      skedit10::frmApps2* e = t.w.apps2.ifLoaded();
      c = {e, e->grdModel2, e->txtEdit1, 2, 2, "60", "50", kScheduleQuestion};
    }
    return c;
  }
  // The window's value typed into its cell by the keyboard; the cell's editor left open
  // unless `leave` (Enter).
  TypedCell typeInto(Kind k, bool leave = false) {
    TypedCell c = window(k);
    EXPECT_TRUE(c.form && c.form->isVisible());
    if (!c.form) return c;
    EXPECT_EQ(c.grid->textMatrix(c.row, c.col), c.old);
    EXPECT_TRUE(plat::qt::test::activate(*c.form));
    c.grid->setFocus();
    c.grid->setRow(c.row);
    c.grid->setCol(c.col);
    plat::qt::test::type(QString::fromStdString(c.typed));  // a typed key opens the cell's editor
    EXPECT_TRUE(c.box->isVisible());
    if (leave) plat::qt::test::key(Qt::Key_Return, "\r");
    EXPECT_EQ(c.shown(), c.typed);
    return c;
  }
  std::string file() const {
    std::string text;
    EXPECT_TRUE(plat::readWholeFile(path, text));
    return text;
  }
  // The messages asked since the last clearCalls, as "text" each.
  std::vector<std::string> asked() const {
    std::vector<std::string> out;
    for (const plat::UiCall& m : t.ui.messages()) out.push_back(m.text);
    return out;
  }
};

// File Close with a window holding a typed value: the window's question first (also for the
// route screen after a Save, which the screen's values do not reach), then the save
// question when the scenario is unsaved.  Every answer that keeps the window keeps the file
// open and the value on the screen, where its own Exit still stores it; an answer that lets
// the file go takes the window with it, and the file keeps its old value.
TEST(LeavingTypedValues, CloseAsksTheOpenWindowsQuestionFirst) {
  struct Case {
    Kind kind;
    bool savedFirst;
    std::vector<Answer> answers;
    bool closes;
  };
  const Case cases[] = {
      {Kind::RouteScreen, true, {Answer::Yes}, true},
      {Kind::RouteScreen, true, {Answer::No}, false},
      {Kind::RouteScreen, false, {Answer::Yes, Answer::No}, true},
      {Kind::RouteScreen, false, {Answer::Yes, Answer::Cancel}, false},
      {Kind::ModelOne, true, {Answer::Yes}, true},
      {Kind::ModelOne, true, {Answer::No}, false},
      {Kind::ModelOne, false, {Answer::Yes, Answer::Cancel}, false},
      {Kind::ModelTwo, false, {Answer::Yes, Answer::No}, true},
      {Kind::ModelTwo, true, {Answer::No}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(nameOf(c.kind)) + (c.savedFirst ? ", saved" : ", unsaved") + ", " +
                 std::to_string(c.answers.size()) + " answers, first " +
                 (c.answers[0] == Answer::Yes ? "Yes" : "No"));
    Lawn l;
    ASSERT_TRUE(l.open()) << plat::testing::firstMessage(l.t.ui);
    const TypedCell cell = l.typeInto(c.kind);
    ASSERT_NE(cell.form, nullptr);
    if (c.savedFirst) {
      l.t.ui.clearCalls();
      l.t.w.mnuSave->trigger();
      ASSERT_EQ(plat::testing::firstMessage(l.t.ui), "Confirmation: File " + l.path + " has been saved.");
    }
    const std::string before = l.file();

    l.t.ui.clearCalls();
    for (Answer a : c.answers) l.t.ui.answerMessage(a);
    l.t.w.mnuClose->trigger();
    QApplication::processEvents();
    std::vector<std::string> expected{cell.question};
    if (c.answers.size() > 1) expected.push_back(kSaveQuestion);
    EXPECT_EQ(l.asked(), expected);
    EXPECT_EQ(l.t.ui.unexpectedCalls(), 0);
    EXPECT_EQ(l.file(), before);
    EXPECT_EQ(l.t.st.Session.FileOpen, c.closes ? 0 : 1);
    EXPECT_EQ(cell.form->isVisible(), !c.closes);

    if (!c.closes) {
      EXPECT_EQ(cell.shown(), cell.typed);
      if (c.kind == Kind::RouteScreen) {  // still stored by the screen's own Exit
        static_cast<skedit10::frmContact*>(cell.form)->cmdExit->click();
        EXPECT_FALSE(cell.form->isVisible()) << plat::testing::firstMessage(l.t.ui);
        EXPECT_EQ(l.t.st.Scenario.Routes[2].ContactSets[1].ContactIndex[1][1], 3);
      }
      continue;
    }
    EXPECT_TRUE(cell.box->isHidden());
    EXPECT_EQ(fromQ(l.t.w.lblFileName2->text()), "(not yet named)");
    // Opened again, the file and the window show the old value.
    l.t.ui.clearCalls();
    ASSERT_TRUE(l.open()) << plat::testing::firstMessage(l.t.ui);
    const TypedCell again = l.window(c.kind);
    EXPECT_TRUE(again.form->isVisible());
    EXPECT_EQ(again.shown(), again.old);
  }
}

// The hand-to-mouth window open over the Dermal screen with a typed percentage: Close asks
// its question, then the screen's.  Yes to both (and No to saving) takes both windows away
// and stores nothing; No to the first keeps both, with the percentage.
TEST(LeavingTypedValues, CloseAsksTheHandToMouthWindowThenItsScreen) {
  for (Answer first : {Answer::Yes, Answer::No}) {
    SCOPED_TRACE(first == Answer::Yes ? "Yes" : "No");
    Lawn l;
    ASSERT_TRUE(l.open()) << plat::testing::firstMessage(l.t.ui);
    const TypedCell cell = l.window(Kind::RouteScreen);
    auto& screen = *static_cast<skedit10::frmContact*>(cell.form);
    screen.cmdHtM->click();
    skedit10::frmHtM* h = screen.htm.ifLoaded();
    ASSERT_TRUE(h && h->isVisible());
    h->txtHTMPerc->at(0)->setText("7");
    const agx::HandToMouthEntry kept = l.t.st.Scenario.HandToMouth[1];
    l.t.ui.clearCalls();
    l.t.ui.answerMessage(first);
    if (first == Answer::Yes) {
      l.t.ui.answerMessage(Answer::Yes);  // the screen's question
      l.t.ui.answerMessage(Answer::No);   // not saved
    }
    l.t.w.mnuClose->trigger();
    QApplication::processEvents();
    std::vector<std::string> titles;
    for (const plat::UiCall& m : l.t.ui.messages()) titles.push_back(m.title);
    const std::vector<std::string> expected =
        first == Answer::Yes ? std::vector<std::string>{"Cancel pressed", "Warning", "Hold on a minute!"}
                             : std::vector<std::string>{"Cancel pressed"};
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(l.t.st.Scenario.HandToMouth[1].HtmPercent, kept.HtmPercent);
    if (first == Answer::No) {
      EXPECT_EQ(l.t.st.Session.FileOpen, 1);
      ASSERT_EQ(screen.htm.ifLoaded(), h);
      EXPECT_TRUE(h->isVisible());
      EXPECT_EQ(fromQ(h->txtHTMPerc->at(0)->text()), "7");
      EXPECT_TRUE(screen.isVisible());
      continue;
    }
    EXPECT_EQ(l.t.st.Session.FileOpen, 0);
    EXPECT_EQ(screen.htm.ifLoaded(), nullptr);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_TRUE(screen.isEnabled());
  }
}

// New and Open while a route screen shows values of the scenario in memory: the screen was
// set up before any file was named (after Close, the header typed in again and Exposure
// Scenarios > Dermal chosen; each step warns, none stops it).  The screen's question comes
// before the dialog; No ends the command before it; Yes and a name take the screen away
// with the old scenario, Yes and a cancelled dialog leave both as they were.
TEST(LeavingTypedValues, NewAndOpenAskARouteScreenStillShowingTheScenarioInMemory) {
  struct Case {
    const char* name;
    bool open;  // File Open, else File New
    Answer answer;
    bool dialogCancelled;
  };
  const Case cases[] = {
      {"New, Yes", false, Answer::Yes, false},     {"New, No", false, Answer::No, false},
      {"New, Yes, dialog cancelled", false, Answer::Yes, true},
      {"Open, Yes", true, Answer::Yes, false},     {"Open, No", true, Answer::No, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lawn l;
    ASSERT_TRUE(l.open()) << plat::testing::firstMessage(l.t.ui);
    l.t.ui.answerMessage(Answer::No);  // not saved
    l.t.w.mnuClose->trigger();
    ASSERT_EQ(l.t.st.Session.FileOpen, 0);
    skedit10::MainView& v = l.t.w;
    v.setText(Ctl::cmbTreatment, "Residential Lawns");
    v.setText(Ctl::txtChemName, "Chem X");
    v.setValue(Ctl::optUSOverall, true);
    v.setText(skedit10::regionBox(0), "40");
    for (int i = 0; i < agx::kPopulationCount; ++i) v.setValue(skedit10::popBox(i), true);
    v.setText(Ctl::txtPrSA, "60");
    v.setText(Ctl::txtPrPA, "40");
    const TypedCell cell = l.typeInto(Kind::RouteScreen);
    ASSERT_NE(cell.form, nullptr);
    ASSERT_EQ(l.t.st.Session.FileOpen, 0);
    const std::string before = l.file();

    l.t.ui.clearCalls();
    l.t.ui.answerMessage(c.answer);
    const std::string named = c.open ? l.path : l.t.dir.file("new lawn.agx");
    if (c.answer == Answer::Yes) l.t.ui.answerFile(c.dialogCancelled ? std::nullopt : std::optional(named));
    (c.open ? l.t.w.mnuOpen : l.t.w.mnuNew)->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(l.t.ui.messages().empty());
    EXPECT_EQ(l.t.ui.messages().front().text, kScreenQuestion);
    EXPECT_EQ(l.t.ui.calls().front().kind, plat::UiCall::Kind::Message);  // before the dialog
    EXPECT_EQ(l.t.ui.unexpectedCalls(), 0);
    EXPECT_TRUE(l.t.ui.allAnswersUsed());
    EXPECT_EQ(l.file(), before);
    const bool goes = c.answer == Answer::Yes && !c.dialogCancelled;
    EXPECT_EQ(cell.form->isVisible(), !goes);
    EXPECT_EQ(l.t.st.Session.FileOpen, goes ? 1 : 0);
    if (!goes) {
      EXPECT_EQ(cell.shown(), cell.typed);
      continue;
    }
    EXPECT_EQ(l.t.st.Session.ScenarioPath, named);
    EXPECT_TRUE(cell.box->isHidden());
    if (c.open) {  // the file's own value on the screen opened again
      const TypedCell again = l.window(Kind::RouteScreen);
      EXPECT_EQ(again.shown(), again.old);
    } else {
      EXPECT_EQ(l.t.st.Scenario.RouteIncluded[2], 0);
    }
  }
}

// The schedule editors' close box is their Cancel Changes: the same question whether or not
// anything was typed (in a cell's open editor, or left in the cell).  Yes hides the window
// (kept loaded, as Cancel keeps it) and stores nothing: opened again it shows the file's
// value.  No keeps the window and the typed value.
TEST(LeavingTypedValues, TheScheduleEditorsCloseBoxIsTheirCancel) {
  enum class Typing { InOpenEditor, LeftInCell, Nothing };
  for (Kind kind : {Kind::ModelOne, Kind::ModelTwo})
    for (Typing typing : {Typing::InOpenEditor, Typing::LeftInCell, Typing::Nothing})
      for (Answer answer : {Answer::Yes, Answer::No}) {
        SCOPED_TRACE(std::string(nameOf(kind)) + ", typing " + std::to_string(static_cast<int>(typing)) +
                     (answer == Answer::Yes ? ", Yes" : ", No"));
        Lawn l;
        ASSERT_TRUE(l.open()) << plat::testing::firstMessage(l.t.ui);
        const TypedCell cell =
            typing == Typing::Nothing ? l.window(kind) : l.typeInto(kind, typing == Typing::LeftInCell);
        ASSERT_NE(cell.form, nullptr);
        const agx::AgxScenario kept = l.t.st.Scenario;
        l.t.ui.clearCalls();
        l.t.ui.answerMessage(answer);
        cell.form->close();
        QApplication::processEvents();
        ASSERT_EQ(l.t.ui.messages().size(), 1u);
        const plat::UiCall q = l.t.ui.messages().front();
        EXPECT_EQ(q.text, kScheduleQuestion);
        EXPECT_EQ(q.title, "Warning");
        EXPECT_EQ(q.buttons, plat::Buttons::YesNo);
        EXPECT_EQ(cell.form->isVisible(), answer == Answer::No);
        EXPECT_TRUE(cell.form->isLoaded());
        const std::string expected = typing == Typing::Nothing ? cell.old : cell.typed;
        EXPECT_EQ(l.t.st.Scenario.ScheduleSets[kind == Kind::ModelOne ? agx::kSA : agx::kPA].Schedules[1]
                      .ScheduleProbability,
                  kept.ScheduleSets[kind == Kind::ModelOne ? agx::kSA : agx::kPA].Schedules[1].ScheduleProbability);
        if (answer == Answer::No) {
          EXPECT_EQ(cell.shown(), expected);
          continue;
        }
        EXPECT_TRUE(cell.box->isHidden());
        const TypedCell again = l.window(kind);
        EXPECT_TRUE(again.form->isVisible());
        EXPECT_EQ(again.shown(), again.old);
      }
}

// Escape that no control takes closes a window as its close box does: in a schedule editor
// (from a day box, with a value left in a cell) it asks the Cancel question too.
TEST(LeavingTypedValues, EscapeInAScheduleEditorAsksItsCancelQuestion) {
  for (Kind kind : {Kind::ModelOne, Kind::ModelTwo})
    for (Answer answer : {Answer::Yes, Answer::No}) {
      SCOPED_TRACE(std::string(nameOf(kind)) + (answer == Answer::Yes ? ", Yes" : ", No"));
      Lawn l;
      ASSERT_TRUE(l.open()) << plat::testing::firstMessage(l.t.ui);
      const TypedCell cell = l.typeInto(kind, true);
      ASSERT_NE(cell.form, nullptr);
      auto* editor = static_cast<skedit10::ScheduleEditorForm*>(cell.form);
      editor->txtAppday->at(0)->setFocus();
      ASSERT_EQ(QApplication::focusWidget(), editor->txtAppday->at(0));
      l.t.ui.clearCalls();
      l.t.ui.answerMessage(answer);
      plat::qt::test::key(Qt::Key_Escape, "\x1b");
      QApplication::processEvents();
      ASSERT_EQ(l.t.ui.messages().size(), 1u);
      EXPECT_EQ(l.t.ui.messages().front().text, kScheduleQuestion);
      EXPECT_EQ(cell.form->isVisible(), answer == Answer::No);
      EXPECT_TRUE(cell.form->isLoaded());
      if (answer == Answer::No) EXPECT_EQ(cell.shown(), cell.typed);
    }
}

}  // namespace
