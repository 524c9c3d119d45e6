// The exposure scenario screen as a window: a route command sets it up and shows it beside
// the main window, the right-button card of an index, the distribution-code card and the
// screen's Cancel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <map>

#include "platform/core/scripted_ui.h"
#include "platform/qt/controls.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/qt_text.h"
#include "testing/widget_input.h"
#include "testing/window_checks.h"
#include "shelver10/forms/frmStandBy.h"
#include "skedit10/tests/window_fixture.h"

namespace {

using plat::qt::fromQ;

// Makes one line of a library file. items holds index, type and parameters and goes in unquoted,
// so it must already have its commas; the description, two more texts and a 0 follow.
std::string record(const std::string& items, const std::string& description) {
  return items + ",\"" + description + "\",\"g\",\"s\",0\r\n";
}

// Base of the screen tests: a named file with one schedule for each kind of application and the
// main window shown. No route is set up yet; the tests do that through the menu commands.
struct Screen : skedit10test::MainWindowFixture {
  Screen() {
    nameFileWithHeader();
    agx::AgxScenario& sc = st.Scenario;
    sc.ScheduleSets[agx::kSA].ScheduleCount = 1;
    sc.ScheduleSets[agx::kSA].Schedules[1] = {4, 1, "", {}};
    sc.ScheduleSets[agx::kPA].ScheduleCount = 1;
    sc.ScheduleSets[agx::kPA].Schedules[1] = {4, 1, "", {}};
    w.show();
  }
};

TEST(ContactForm, ARouteCommandSetsUpAndShowsTheScreen) {
  Screen t;
  // The gap at index 2 is needed further down for the message about a missing distribution.
  t.dir.write("lawn.scn", "CONTACTSUBSET\r\n" + record("1,0,1.5", "Hands") + record("3,5,1.5,.3,0", "Feet"));
  agx::AgxScenario& sc = t.st.Scenario;
  sc.RouteIncluded[2] = 1;
  sc.Routes[2].ContactLibraryPath = t.dir.file("lawn.scn");
  sc.Routes[2].ResidueScenarioCount = 2;
  sc.Routes[2].ContactSets[1].PeriodCount = 1;
  sc.Routes[2].ContactSets[1].PeriodThruWeek[1] = 52;
  // The grid shows population p in row p + 2, below the weeks in row 1 and the divider in row 2,
  // so this index appears in row 8. Row 9 is the applicator.
  sc.Routes[2].ContactSets[1].ContactIndex[6][1] = 3;
  sc.PopulationIncluded[6] = 1;
  t.w.mnuDermal->trigger();
  // ifLoaded gives null while the window does not exist, so it proves that the command created it.
  // Dereferencing contact would create the window here and hide a failure.
  skedit10::frmContact* s = t.w.contact.ifLoaded();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isVisible());
  EXPECT_TRUE(t.w.isEnabled());
  EXPECT_TRUE(t.ui.messages().empty());
  EXPECT_EQ(fromQ(s->windowTitle()), "Contact and Residue Index Assignments: Exposure Route = Dermal");
  EXPECT_EQ(s->cmbSchedule->count(), 2);
  // Rows of the library grid follow the record's index, not its place in the file: Feet is the
  // second record but stands in row 3.
  EXPECT_EQ(s->grdContactLib->textMatrix(3, 1), "Feet");
  EXPECT_EQ(s->grdContactLib->textMatrix(0, 2), "Dist.Type");
  EXPECT_EQ(s->grdConPtr->rows(), 10);
  EXPECT_EQ(s->grdConPtr->textMatrix(1, 1), "52");
  EXPECT_EQ(s->grdConPtr->textMatrix(8, 1), "3");
  EXPECT_EQ(s->grdResPtr->cols(), 3);
  EXPECT_TRUE(s->Label1->isVisible());
  EXPECT_TRUE(s->cmdHtM->isEnabled());

  // The card of index 3, held by the right button; index 2 is not in the library.
  s->grdConPtr->setRow(8);
  s->grdConPtr->setCol(1);
  // The first argument 2 is the right button. The card lives only while it is held: MouseUp
  // unloads the card and moves the grid to the divider row, so row 8 has to be chosen again before
  // the next press.
  emit s->grdConPtr->MouseDown(2, 0, 1, 1);
  ASSERT_NE(s->showDist.ifLoaded(), nullptr);
  EXPECT_NE(fromQ(s->showDist->lblShowDist->text()).find("Distribution type = 5 (Lognormal)"), std::string::npos);
  emit s->grdConPtr->MouseUp(2, 0, 1, 1);
  EXPECT_EQ(s->showDist.ifLoaded(), nullptr);
  EXPECT_EQ(s->grdConPtr->row(), 2);
  s->grdConPtr->setTextMatrix(8, 1, "2");
  s->grdConPtr->setRow(8);
  emit s->grdConPtr->MouseDown(2, 0, 1, 1);
  EXPECT_EQ(t.ui.lastMessage()->text, "No distribution in contact library at index 2");
  EXPECT_EQ(s->showDist.ifLoaded(), nullptr);
}

// The button is a toggle that goes by DistTypeShown. The close box has to set that flag back to 0;
// otherwise the next click would try to hide a card that is already gone.
TEST(ContactForm, TheCodeCardTogglesAndComesBackAfterItsCloseBox) {
  Screen t;
  t.w.mnuOral->trigger();
  skedit10::frmContact& s = *t.w.contact.ifLoaded();
  s.cmdShowDistContact->click();
  ASSERT_NE(s.distType.ifLoaded(), nullptr);
  EXPECT_TRUE(s.distType->isVisible());
  EXPECT_EQ(fromQ(s.distType->windowTitle()), "Distribution Types for Contact and Residue Function Libraries");
  s.cmdShowDistContact->click();
  EXPECT_FALSE(s.distType->isVisible());
  s.cmdShowDistContact->click();
  s.distType->close();
  EXPECT_EQ(s.DistTypeShown, 0);
  s.cmdShowDistContact->click();
  EXPECT_TRUE(s.distType->isVisible());
}

TEST(ContactForm, CancelAsksThenClearsAndHides) {
  Screen t;
  t.w.mnuInhalation->trigger();
  skedit10::frmContact& s = *t.w.contact.ifLoaded();
  s.grdConPtr->setTextMatrix(3, 1, "5");
  // The answer has to be given before the click that raises the question. After Yes the window is
  // hidden but not destroyed, so s can still be read below.
  t.ui.answerMessage(plat::Answer::No);
  s.cmdCancel->click();
  EXPECT_TRUE(s.isVisible());
  t.ui.answerMessage(plat::Answer::Yes);
  s.cmdCancel->click();
  EXPECT_FALSE(s.isVisible());
  EXPECT_EQ(s.grdConPtr->textMatrix(3, 1), "");
  EXPECT_EQ(s.grdConPtr->textMatrix(2, 1), "--------");
}

TEST(ContactForm, LibraryFramesNameTheirFileBeforeAnyIsLoaded) {
  Screen t;
  // Dereferencing creates the window without a route command, so the labels still show their first
  // texts, which differ in the case of their letters.
  skedit10::frmContact& s = *t.w.contact;
  EXPECT_EQ(fromQ(s.lblContactFileName2->text()), "No file loaded");
  EXPECT_EQ(fromQ(s.lblResidueFileName2->text()), "No File Loaded");
  int fileNameLabels = 0;
  for (const QLabel* l : s.findChildren<QLabel*>()) fileNameLabels += l->text() == "File Name:";
  EXPECT_EQ(fileNameLabels, 2);
}

TEST(ContactForm, FitsTheScreenWithUniqueAccessKeys) {
  Screen t;
  t.w.mnuDermal->trigger();  // the screen as a route command sets it up
  skedit10::frmContact& s = *t.w.contact;
  // problemsOf returns its findings as text, so a failure prints them and an empty text means
  // none.
  EXPECT_EQ(plat::qt::test::problemsOf({&s}), "");
  // The windows the screen opens: the distribution-code card, the hand-to-mouth window (over
  // the screen, closing on Escape once its question is answered) and the stand-by box.
  s.cmdShowDistContact_Click();
  EXPECT_EQ(plat::qt::test::problemsOf({&*s.distType}), "");
  // The handler toggles, so this second call hides the card before the next window opens.
  s.cmdShowDistContact_Click();
  s.cmdHtM_Click();
  skedit10::frmHtM& h = *s.htm;
  EXPECT_EQ(plat::qt::test::problemsOf({&h}), "");
  EXPECT_EQ(plat::qt::test::placementProblem(h, s), "");
  // Escape raises the window's closing question, so the Yes must be waiting before escapeProblem
  // sends the key.
  t.ui.answerMessage(plat::Answer::Yes);
  EXPECT_EQ(plat::qt::test::escapeProblem(h), "");
  EXPECT_TRUE(s.isEnabled());
  t.w.showStandBy("Please stand by while form is scanned and checked.");
  EXPECT_EQ(plat::qt::test::problemsOf({&*t.w.standBy}), "");
  EXPECT_EQ(plat::qt::test::placementProblem(*t.w.standBy, s), "");
  t.w.hideStandBy();
}

}  // namespace

namespace {

// The Dermal screen with a contact library of records 1 and 3; Adult 18+ and the applicator
// rows in use.
struct DermalScreen : Screen {
  // Points to a window that w holds. It stays good over Cancel and a new route command, since
  // these hide and show the same window.
  skedit10::frmContact* s = nullptr;
  DermalScreen() {
    dir.write("lawn.scn", "CONTACTSUBSET\r\n" + record("1,0,1.5", "Hands") + record("3,5,1.5,.3,0", "Feet"));
    st.Scenario.RouteIncluded[2] = 1;
    st.Scenario.Routes[2].ContactLibraryPath = dir.file("lawn.scn");
    w.mnuDermal->trigger();
    s = w.contact.ifLoaded();
  }
  // Writes the first period straight into the grid: its last week, the index of population 6 and
  // that of the applicator. The scenario does not change until a command stores the grid.
  void table(const char* week, const char* adult, const char* applicator) {
    s->grdConPtr->setTextMatrix(1, 1, week);
    s->grdConPtr->setTextMatrix(8, 1, adult);
    s->grdConPtr->setTextMatrix(9, 1, applicator);
  }
};

// Weekdays go to ContactSets[1], weekends to ContactSets[2]. WeekendSplit turns to 1 only once the
// weekend table has been stored, so choosing the option or storing the weekdays leaves it 0.
TEST(ContactForm, WeekdayAndWeekendTablesAreStoredByTheToggle) {
  DermalScreen t;
  skedit10::frmContact& s = *t.s;
  agx::RouteExposure& r = t.st.Scenario.Routes[2];
  s.optContactWeekend->setValue(true);
  EXPECT_TRUE(s.cmdContactWeekend->isVisibleTo(&s));
  EXPECT_EQ(fromQ(s.lblWeekend->text()), "Week Days Only");
  EXPECT_EQ(r.WeekendSplit, 0);

  // Show Weekends stores the weekdays (made after a Save: the saved flag drops).
  t.st.Session.FileSaved = 1;
  t.table("20", "1", "3");
  s.cmdContactWeekend->click();
  EXPECT_EQ(r.ContactSets[1].PeriodThruWeek[1], 20);
  EXPECT_EQ(r.WeekendSplit, 0);
  EXPECT_EQ(t.st.Session.FileSaved, 0);
  EXPECT_EQ(fromQ(s.cmdContactWeekend->text()), "Show WeekDays");
  EXPECT_EQ(fromQ(s.lblWeekend->text()), "Weekends Only");
  EXPECT_EQ(s.grdConPtr->textMatrix(1, 1), "");

  // A refused weekend table keeps the split off; a stored one turns it on.
  t.table("52", "2", "3");
  s.cmdContactWeekend->click();
  EXPECT_EQ(t.ui.lastMessage()->title, "Warning");
  EXPECT_EQ(r.WeekendSplit, 0);
  EXPECT_EQ(s.grdConPtr->row(), 8);
  t.table("52", "3", "1");
  s.cmdContactWeekend->click();
  EXPECT_EQ(r.WeekendSplit, 1);
  EXPECT_EQ(r.ContactSets[2].ContactIndex[6][1], 3);
  EXPECT_EQ(s.grdConPtr->textMatrix(1, 1), "20");
  EXPECT_EQ(fromQ(s.lblWeekend->text()), "Week Days Only");

  // All Week drops the unstored edits and the split.
  t.table("30", "3", "3");
  s.optContactWeek->setValue(true);
  EXPECT_EQ(r.WeekendSplit, 0);
  EXPECT_EQ(s.grdConPtr->textMatrix(1, 1), "20");
  EXPECT_FALSE(s.cmdContactWeekend->isVisibleTo(&s));
}

TEST(ContactForm, TheContactGridTabsAndEditsByItsOwnRules) {
  DermalScreen t;
  skedit10::frmContact& s = *t.s;
  // Qt gives keyboard focus only within the active window, so the key checks need this first.
  ASSERT_TRUE(plat::qt::test::activate(s));
  plat::qt::FlexGrid& g = *s.grdConPtr;
  g.setFocus();
  // Column 5 ends a row: Tab goes on to column 0 of the next row, but in row 9, the last, it stays
  // where it is.
  g.setRow(4);
  g.setCol(5);
  plat::qt::test::key(Qt::Key_Tab, "\t", Qt::NoModifier, &g);
  EXPECT_EQ(g.row(), 5);
  EXPECT_EQ(g.col(), 0);
  g.setRow(9);
  g.setCol(5);
  plat::qt::test::key(Qt::Key_Tab, "\t", Qt::NoModifier, &g);
  EXPECT_EQ(g.row(), 9);
  EXPECT_EQ(g.col(), 5);
  // Shift+Tab goes up only from rows 4 to 9, never onto the divider.
  g.setRow(3);
  g.setCol(1);
  plat::qt::test::key(Qt::Key_Backtab, "\t", Qt::ShiftModifier, &g);
  EXPECT_EQ(g.row(), 3);
  // From row 4 the move is a whole row up with the column kept, not one cell to the left.
  g.setRow(4);
  plat::qt::test::key(Qt::Key_Backtab, "\t", Qt::ShiftModifier, &g);
  EXPECT_EQ(g.row(), 3);
  EXPECT_EQ(g.col(), 1);

  // The divider row never opens the editor; two clicks on a cell do.
  g.setRow(2);
  emit g.Click();
  emit g.Click();
  EXPECT_FALSE(s.txtEdit3->isVisible());
  g.setRow(8);
  g.setTextMatrix(8, 1, "12");
  emit g.Click();
  emit g.Click();
  ASSERT_TRUE(s.txtEdit3->isVisible());
  // The old text comes up selected, so the first key typed replaces it.
  EXPECT_EQ(fromQ(s.txtEdit3->selectedText()), "12");
}

// An index typed and left by a click elsewhere (Show Weekends, the persistence box): the
// editor closes with its text in its cell, so that a later click on the grid writes nothing
// into the table shown then.
TEST(ContactForm, AnEditorLeftByAClickElsewhereCloses) {
  using plat::qt::test::windowClick;
  DermalScreen t;
  skedit10::frmContact& s = *t.s;
  s.optContactWeekend->setValue(true);
  t.table("52", "1", "1");
  ASSERT_TRUE(plat::qt::test::activate(s));
  plat::qt::FlexGrid& g = *s.grdConPtr;
  // Clicks go through the window at the cell's centre, so focus moves as with a real mouse.
  // Emitting Click would not take the focus from an open editor.
  auto clickCell = [](plat::qt::FlexGrid& grid, int row, int col) { windowClick(&grid, grid.cellRect(row, col).center()); };
  clickCell(g, 8, 1);
  clickCell(g, 8, 1);
  ASSERT_EQ(QApplication::focusWidget(), s.txtEdit3);
  plat::qt::test::type("3");
  // This click does two things in order: leaving the editor writes 3 into row 8, then the button
  // stores the weekday table. The other way round the old 1 would be stored.
  windowClick(s.cmdContactWeekend, s.cmdContactWeekend->rect().center());
  EXPECT_TRUE(s.txtEdit3->isHidden());
  EXPECT_EQ(t.st.Scenario.Routes[2].ContactSets[1].ContactIndex[6][1], 3);
  EXPECT_EQ(fromQ(s.lblWeekend->text()), "Weekends Only");
  // An editor still open would write its 3 into the weekend table at this click.
  clickCell(g, 5, 1);
  EXPECT_EQ(g.textMatrix(8, 1), "");  // the weekend table
  EXPECT_TRUE(s.txtEdit3->isHidden());

  t.ui.answerMessage(plat::Answer::Yes);
  s.optMap->setValue(true);
  plat::qt::FlexGrid& r = *s.grdResPtr;
  clickCell(r, 2, 2);
  clickCell(r, 2, 2);
  ASSERT_EQ(QApplication::focusWidget(), s.txtEdit2);
  plat::qt::test::type("4");
  // Here the focus goes to a plain box, so leaving the editor must be enough to store its text,
  // with no command reading the grid.
  windowClick(s.txtMaxResPersist, s.txtMaxResPersist->rect().center());
  EXPECT_EQ(QApplication::focusWidget(), s.txtMaxResPersist);
  EXPECT_TRUE(s.txtEdit2->isHidden());
  EXPECT_EQ(r.textMatrix(2, 2), "4");
}

TEST(ContactForm, TheResidueKindSwitchCarriesTheApplicationDayIndex) {
  DermalScreen t;
  skedit10::frmContact& s = *t.s;
  ASSERT_EQ(s.grdResPtr->cols(), 3);  // a new scenario shows the degradation layout
  t.ui.answerMessage(plat::Answer::Yes);
  s.optMap->setValue(true);
  EXPECT_EQ(t.ui.lastMessage()->title, "Confirmation");
  // A label column and 101 entries, against 3 columns in the degradation layout. The application
  // day's index moves between cell (2,1) here and cell (2,0) there.
  ASSERT_EQ(s.grdResPtr->cols(), 102);
  EXPECT_EQ(s.grdResPtr->textMatrix(1, 1), "0");
  EXPECT_EQ(s.grdResPtr->textMatrix(2, 1), " 0");
  // Emptied so that the switch back has no text to carry: it must arrive as the number 0 with its
  // leading blank.
  s.grdResPtr->setTextMatrix(2, 1, "");
  t.ui.answerMessage(plat::Answer::Yes);
  s.optFunction->setValue(true);
  ASSERT_EQ(s.grdResPtr->cols(), 3);
  EXPECT_EQ(s.grdResPtr->textMatrix(2, 0), " 0");
  EXPECT_EQ(s.grdResPtr->textMatrix(0, 2), "Post App");

  // No puts the option back without a second question.
  t.ui.clearCalls();
  t.ui.answerMessage(plat::Answer::No);
  // Putting the option back is itself a change of the option. It must not ask again, hence exactly
  // one message.
  s.optMap->setValue(true);
  EXPECT_EQ(t.ui.messages().size(), 1u);
  EXPECT_TRUE(s.optFunction->value());
  EXPECT_EQ(s.grdResPtr->cols(), 3);

  // The new-scenario guard keeps the question away.
  t.ui.answerMessage(plat::Answer::Yes);
  s.optMap->setValue(true);
  t.ui.clearCalls();
  // While this is 1, changing the option switches the layout without asking. It has to go back to
  // 0, or later changes by the user would pass unasked too.
  s.NewScenarioGuard = 1;
  s.optFunction->setValue(true);
  s.NewScenarioGuard = 0;
  EXPECT_TRUE(t.ui.messages().empty());
}

TEST(ContactForm, TheResidueGridEditorOpensByClickOrKeyAndKeepsEscapedText) {
  DermalScreen t;
  skedit10::frmContact& s = *t.s;
  t.ui.answerMessage(plat::Answer::Yes);
  s.optMap->setValue(true);
  ASSERT_TRUE(plat::qt::test::activate(s));
  plat::qt::FlexGrid& g = *s.grdResPtr;
  g.setFocus();
  g.setRow(2);
  g.setCol(3);
  g.setTextMatrix(2, 3, "44");
  emit g.Click();
  emit g.Click();
  ASSERT_TRUE(s.txtEdit2->isVisible());
  EXPECT_EQ(fromQ(s.txtEdit2->selectedText()), "44");
  // Up from row 2 goes to row 1; from row 1 it stays.
  plat::qt::test::key(Qt::Key_Up, "", Qt::NoModifier, s.txtEdit2);
  QApplication::processEvents();
  EXPECT_EQ(g.row(), 1);
  // A digit pressed on the grid opens the editor with that digit alone, while clicks bring up the
  // cell's old text.
  plat::qt::test::key(Qt::Key_7, "7", Qt::NoModifier, &g);
  ASSERT_TRUE(s.txtEdit2->isVisible());
  EXPECT_EQ(fromQ(s.txtEdit2->text()), "7");
  // The cursor cannot go above row 1, yet the key still writes the editor's text into the cell.
  plat::qt::test::key(Qt::Key_Up, "", Qt::NoModifier, s.txtEdit2);
  QApplication::processEvents();
  EXPECT_EQ(g.row(), 1);
  EXPECT_EQ(g.textMatrix(1, 3), "7");
  plat::qt::test::key(Qt::Key_8, "8", Qt::NoModifier, &g);
  // Escape closes the editor but undoes nothing: the 8 ends up in the cell.
  plat::qt::test::key(Qt::Key_Escape, "", Qt::NoModifier, s.txtEdit2);
  QApplication::processEvents();
  EXPECT_FALSE(s.txtEdit2->isVisible());
  EXPECT_EQ(g.textMatrix(1, 3), "8");
}

TEST(ContactForm, ClearingTheAssignmentGridsKeepsTheDividerAndTheApplicatorRow) {
  DermalScreen t;
  skedit10::frmContact& s = *t.s;
  s.grdResPtr->setTextMatrix(2, 1, "5");
  // In the degradation layout row 1 holds headings, which must survive; the values stand in row 2.
  s.clearpointerschedules();
  EXPECT_EQ(s.grdResPtr->textMatrix(2, 1), "");
  EXPECT_EQ(s.grdResPtr->textMatrix(1, 1), "Degrad. Type");
  t.ui.answerMessage(plat::Answer::Yes);
  s.optMap->setValue(true);
  // In the map layout row 1 holds days, so it is emptied as well, out to the last column, and the
  // label in column 0 stays.
  s.grdResPtr->setTextMatrix(1, 101, "9");
  s.grdResPtr->setTextMatrix(2, 50, "9");
  s.clearpointerschedules();
  EXPECT_EQ(s.grdResPtr->textMatrix(1, 101), "");
  EXPECT_EQ(s.grdResPtr->textMatrix(2, 50), "");
  EXPECT_EQ(s.grdResPtr->textMatrix(1, 0), "  Through Day:");

  // In this grid the heading in row 0 and the population's name in column 0 go too, so they must
  // be written again when the grid is next set up. The applicator's old index stays.
  t.table("10", "1", "3");
  s.clearpointerschedules();
  EXPECT_EQ(s.grdConPtr->textMatrix(1, 1), "");
  EXPECT_EQ(s.grdConPtr->textMatrix(0, 1), "");
  EXPECT_EQ(s.grdConPtr->textMatrix(8, 0), "");
  EXPECT_EQ(s.grdConPtr->textMatrix(8, 1), "");
  EXPECT_EQ(s.grdConPtr->textMatrix(2, 1), "--------");
  EXPECT_EQ(s.grdConPtr->textMatrix(9, 1), "3");
  EXPECT_EQ(s.grdConPtr->textMatrix(9, 0), "Applicator");
}

}  // namespace

namespace {

// The Dermal screen with a residue library of record 1 and a scenario whose checks pass:
// contact week 52 with index 1 for adults and the applicator, degradation index 1, code 1,
// 5 days, persistence 30, applicator residue index 1.
struct StoringScreen : DermalScreen {
  // DermalScreen's constructor has already opened the screen when this body runs, so the residue
  // path comes too late for that set-up. The Yes answers Cancel's question.
  StoringScreen() {
    dir.write("lawn.srs", "RESIDUESUBSET\r\n" + record("1,0,2.5", "Turf"));
    st.Scenario.Routes[2].ResidueLibraryPath = dir.file("lawn.srs");
    // The first set-up loaded no residue library: leave and open again.
    ui.answerMessage(plat::Answer::Yes);
    s->cmdCancel->click();
    w.mnuDermal->trigger();
  }
  // Fills only the grid cells and boxes, nothing in the scenario. Columns 0 to 2 of the
  // degradation row take index, code and days. A newly added scenario starts without these values,
  // so the tests call this again after adding one.
  void fill() {
    table("52", "1", "1");
    s->grdResPtr->setTextMatrix(2, 0, "1");
    s->grdResPtr->setTextMatrix(2, 1, "1");
    s->grdResPtr->setTextMatrix(2, 2, "5");
    s->txtMaxResPersist->setText("30");
    s->txtApplicatorIndex->setText("1");
  }
};

TEST(ContactForm, ExitRefusedKeepsTheScreenAndTheRouteUnmarked) {
  StoringScreen t;
  skedit10::frmContact& s = *t.s;
  t.fill();
  // The other values are valid, so the empty week is the one reason for the refusal. Nothing may
  // be stored before the checks pass: PeriodCount stays 0.
  s.grdConPtr->setTextMatrix(1, 1, "");
  s.cmdExit->click();
  EXPECT_EQ(t.ui.lastMessage()->title, "Invalid Contact periods");
  EXPECT_EQ(fromQ(s.windowTitle()), "Contact and Residue Index Assignments: Exposure Route = Dermal");
  EXPECT_TRUE(s.isVisible());
  EXPECT_EQ(fromQ(t.w.lblDermal->text()), "");
  EXPECT_EQ(t.st.Scenario.Routes[2].ContactSets[1].PeriodCount, 0);
}

// Added scenarios count only on the screen until Exit writes their number. Two additions make
// three scenarios: Exit stores 3, while after Cancel the count is 0 and the next opening lists
// one.
TEST(ContactForm, AddedScenariosAreCountedByExitOnly) {
  for (bool exit : {true, false}) {
    StoringScreen t;
    skedit10::frmContact& s = *t.s;
    t.fill();
    s.cmdNewSched->click();
    EXPECT_EQ(fromQ(s.cmbSchedule->text()), "Scenario #2");
    // After an addition the total has two blanks before it, but only one after a choice from the
    // list.
    EXPECT_EQ(fromQ(s.lblSched2->text()), "Scenario #2 of  2");
    EXPECT_TRUE(s.optFunction->value());
    EXPECT_EQ(fromQ(s.txtApplicatorIndex->text()), "");
    t.fill();
    s.cmdNewSched->click();
    t.fill();
    t.st.Session.FileSaved = 1;
    if (exit) {
      s.cmdExit->click();
      EXPECT_FALSE(s.isVisible());
      EXPECT_EQ(t.st.Scenario.Routes[2].ResidueScenarioCount, 3);
      EXPECT_EQ(t.st.Scenario.RouteIncluded[2], 1);
      EXPECT_EQ(fromQ(t.w.lblDermal->text()), " X");
      EXPECT_EQ(t.st.Session.FileSaved, 0);
    } else {
      t.ui.answerMessage(plat::Answer::Yes);
      s.cmdCancel->click();
      EXPECT_EQ(t.st.Scenario.Routes[2].ResidueScenarioCount, 0);
      t.w.mnuDermal->trigger();
      EXPECT_EQ(s.cmbSchedule->count(), 1);
    }
  }
}

TEST(ContactForm, ChoosingAnotherScenarioStoresTheShownOneFirst) {
  StoringScreen t;
  skedit10::frmContact& s = *t.s;
  t.fill();
  s.cmdNewSched->click();
  t.fill();
  // The code stops scenario 2 from being stored, so the switch must be undone. The list counts
  // from 0 and returns to 1, while ShownScenario counts from 1 and stays 2.
  s.grdResPtr->setTextMatrix(2, 1, "0.5");  // refused code
  s.cmbSchedule->setListIndex(0);
  // rfind at position 0 compares only the beginning of the text.
  EXPECT_EQ(t.ui.lastMessage()->text.rfind("Under Residue Index Assignment, the degradation function code", 0), 0u);
  EXPECT_EQ(t.st.Screen.ShownScenario, 2);
  EXPECT_EQ(s.cmbSchedule->listIndex(), 1);
  EXPECT_EQ(fromQ(s.lblSched2->text()), "Scenario #2 of 2");
  s.grdResPtr->setTextMatrix(2, 1, "2");
  s.cmbSchedule->setListIndex(0);
  EXPECT_EQ(t.st.Screen.ShownScenario, 1);
  EXPECT_EQ(fromQ(s.lblSched2->text()), "Scenario #1 of 2");
  // The code in column 1 of the degradation row is kept as ResidueIndex[2]; ResidueIndex[1] takes
  // the index of column 0.
  EXPECT_EQ(t.st.Scenario.Routes[2].ResidueScenarios[2].ResidueIndex[2], 2);
  EXPECT_EQ(s.grdResPtr->textMatrix(2, 2), "5");  // scenario 1 shown again
}

// Escape while the scenario list is dropped down closes the list alone; the next Escape is
// the screen's Cancel, its question first (No keeps the screen).
TEST(ContactForm, EscapeOnTheOpenScenarioListClosesOnlyTheList) {
  StoringScreen t;
  skedit10::frmContact& s = *t.s;
  t.fill();
  s.cmdNewSched->click();
  ASSERT_TRUE(plat::qt::test::activate(s));
  s.cmbSchedule->setFocus();
  // Alt+Down drops the list down as a popup. Without one open, the first Escape would already
  // reach Cancel and ask.
  plat::qt::test::windowKey(*s.cmbSchedule, Qt::Key_Down, Qt::AltModifier);
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  t.ui.clearCalls();
  plat::qt::test::windowKey(s, Qt::Key_Escape);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_TRUE(t.ui.messages().empty()) << t.ui.lastMessage()->text;
  EXPECT_TRUE(s.isVisible());
  EXPECT_EQ(fromQ(s.cmbSchedule->text()), "Scenario #2");
  EXPECT_EQ(t.st.Screen.ShownScenario, 2);

  t.ui.answerMessage(plat::Answer::No);
  plat::qt::test::windowKey(s, Qt::Key_Escape);
  ASSERT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.lastMessage()->title, "Warning");
  EXPECT_TRUE(s.isVisible());
  EXPECT_EQ(t.st.Screen.ShownScenario, 2);
}

TEST(ContactForm, DeleteRemovesTheRouteAndItsValues) {
  StoringScreen t;
  skedit10::frmContact& s = *t.s;
  t.fill();
  // Exit comes first so that there is a stored and marked route to delete. The last opening then
  // shows that the libraries and the scenario are gone, not just the mark.
  s.cmdExit->click();
  ASSERT_EQ(fromQ(t.w.lblDermal->text()), " X");
  t.w.mnuDermal->trigger();
  t.ui.answerMessage(plat::Answer::No);
  s.cmdDeleteRoute->click();
  EXPECT_EQ(t.ui.lastMessage()->text, "Are you sure you want to delete this route (Dermal)?");
  EXPECT_TRUE(s.isVisible());
  t.ui.answerMessage(plat::Answer::Yes);
  s.cmdDeleteRoute->click();
  EXPECT_FALSE(s.isVisible());
  EXPECT_EQ(fromQ(t.w.lblDermal->text()), "");
  t.w.mnuDermal->trigger();
  // One row is the heading alone. The file name is now empty, not the "No file loaded" of a new
  // window.
  EXPECT_EQ(s.grdContactLib->rows(), 1);
  EXPECT_EQ(fromQ(s.lblContactFileName2->text()), "");
  EXPECT_EQ(s.cmbSchedule->count(), 1);
  EXPECT_EQ(s.grdResPtr->textMatrix(2, 1), "");
}

TEST(ContactForm, BoxesRightPressShowsTheScheduleName) {
  StoringScreen t;
  skedit10::frmContact& s = *t.s;
  // Position 0 stands for all schedules of self-application; the single ones start at 1. The name
  // shows only while the right button is down.
  QWidget* box = s.chkScenSA->at(0);
  plat::qt::test::mouse(box, QEvent::MouseButtonPress, {2, 2}, Qt::RightButton);
  auto* label = s.findChild<QLabel*>("Label12");
  EXPECT_EQ(fromQ(label->text()), "All Self-Application Schedules");
  plat::qt::test::mouse(box, QEvent::MouseButtonRelease, {2, 2}, Qt::RightButton);
  EXPECT_EQ(fromQ(label->text()), "<---Click box to select      available scenarios");
  plat::qt::test::mouse(s.chkScenSA->at(1), QEvent::MouseButtonPress, {2, 2}, Qt::RightButton);
  EXPECT_EQ(fromQ(label->text()), "Not specified");
  // A right press must not tick the box.
  EXPECT_EQ(s.chkScenSA->at(1)->value(), 0);
}

// A value typed into an assignment grid's box and not left, then a button pressed by its
// access key or from code (no focus taken from the box): the command that reads the grid takes
// the value first, as leaving the cell would, and the box closes with the screen, so its
// next opening, for this route or another, shows none and writes no old text into a cell.
TEST(ContactForm, AValueStillBeingTypedIsTakenByTheCommandThatReadsTheGrid) {
  using plat::qt::FlexGrid;
  // The key goes to the grid, which opens its own editor: txtEdit3 for contacts, txtEdit2 for
  // residues. A failed ASSERT leaves only this lambda, and the calling block goes on.
  auto typeInto = [](skedit10::frmContact& s, FlexGrid& g, int row, int col, Qt::Key k, const char* text) {
    ASSERT_TRUE(plat::qt::test::activate(s));
    g.setFocus();
    g.setRow(row);
    g.setCol(col);
    plat::qt::test::key(k, text, Qt::NoModifier, &g);
    ASSERT_EQ(QApplication::focusWidget(), &g == s.grdConPtr ? s.txtEdit3 : s.txtEdit2);
  };
  {
    SCOPED_TRACE("E&xit to AGX  Menu");
    StoringScreen t;
    skedit10::frmContact& s = *t.s;
    t.fill();
    typeInto(s, *s.grdConPtr, 8, 1, Qt::Key_3, "3");
    // click() from code leaves the focus in the editor, so Exit must take the 3 itself before it
    // stores; otherwise the 1 from fill() would be stored.
    s.cmdExit->click();
    EXPECT_FALSE(s.isVisible());
    EXPECT_TRUE(s.txtEdit3->isHidden());
    EXPECT_EQ(t.st.Scenario.Routes[2].ContactSets[1].ContactIndex[6][1], 3);
    EXPECT_EQ(fromQ(t.w.lblDermal->text()), " X");
    t.w.mnuInhalation->trigger();
    ASSERT_TRUE(s.isVisible());
    EXPECT_TRUE(s.txtEdit3->isHidden());
    const std::string before = s.grdConPtr->textMatrix(8, 1);
    s.grdConPtr->setFocus();
    // The same window now serves another route. An editor that had kept its text would write 3
    // into the cell at this click.
    emit s.grdConPtr->Click();
    EXPECT_EQ(s.grdConPtr->textMatrix(8, 1), before);
    EXPECT_NE(before, "3");
  }
  {
    SCOPED_TRACE("&Add new Scenario");
    StoringScreen t;
    skedit10::frmContact& s = *t.s;
    t.fill();
    typeInto(s, *s.grdResPtr, 2, 1, Qt::Key_2, "2");
    // Adding stores scenario 1 before it shows scenario 2, so the typed 2 must land in the first
    // and not turn up in the second.
    plat::qt::test::accessKey(s, 'a');
    EXPECT_EQ(t.st.Screen.ShownScenario, 2);
    EXPECT_TRUE(s.txtEdit2->isHidden());
    EXPECT_EQ(t.st.Scenario.Routes[2].ResidueScenarios[1].ResidueIndex[2], 2);
    const std::string before = s.grdResPtr->textMatrix(2, 1);
    s.grdResPtr->setFocus();
    emit s.grdResPtr->Click();
    EXPECT_EQ(s.grdResPtr->textMatrix(2, 1), before);
  }
  {
    SCOPED_TRACE("close box");
    StoringScreen t;
    skedit10::frmContact& s = *t.s;
    t.fill();
    typeInto(s, *s.grdConPtr, 8, 1, Qt::Key_4, "4");
    t.ui.answerMessage(plat::Answer::Yes);
    // The close box acts as Cancel, so its question comes up and the typed 4 is dropped. The
    // stored index is 0 because fill() changed only the grid.
    s.close();
    EXPECT_FALSE(s.isVisible());
    EXPECT_TRUE(s.txtEdit3->isHidden());
    EXPECT_EQ(t.st.Scenario.Routes[2].ContactSets[1].ContactIndex[6][1], 0);  // Cancel stores nothing
    t.w.mnuDermal->trigger();
    ASSERT_TRUE(s.isVisible());
    EXPECT_TRUE(s.txtEdit3->isHidden());
    s.grdConPtr->setFocus();
    emit s.grdConPtr->Click();
    EXPECT_NE(s.grdConPtr->textMatrix(8, 1), "4");
  }
}

TEST(ContactForm, FileExitAsksTheScreensQuestionFirst) {
  StoringScreen t;
  // The fixture has already raised Cancel's question, which would spoil the count of one.
  t.ui.clearCalls();
  t.ui.answerMessage(plat::Answer::No);
  // False means that the exit was refused, here by the No to the screen's question.
  EXPECT_FALSE(t.w.main.mnuExit_Click());
  EXPECT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.lastMessage()->title, "Warning");
  EXPECT_TRUE(t.s->isVisible());
}

}  // namespace

namespace {

TEST(ContactForm, TheHandToMouthWindowDisablesTheScreenWhileOpen) {
  DermalScreen t;
  skedit10::frmContact& s = *t.s;
  s.cmdHtM->click();
  skedit10::frmHtM* h = s.htm.ifLoaded();
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(h->isVisible());
  EXPECT_FALSE(s.isEnabled());
  // Boxes count from 0 and populations from 1, so position 5 is population 6, which is in use, and
  // position 0 is population 1.
  EXPECT_FALSE(h->txtHTMPerc->at(0)->isEnabled());
  EXPECT_TRUE(h->txtHTMPerc->at(5)->isEnabled());
  // File Exit asks the window's question first; No keeps everything.
  t.ui.answerMessage(plat::Answer::No);
  EXPECT_FALSE(t.w.main.mnuExit_Click());
  EXPECT_EQ(t.ui.lastMessage()->title, "Cancel pressed");
  EXPECT_TRUE(h->isVisible());
  h->txtHTMIndex->at(5)->setText("3");
  t.st.Session.FileSaved = 1;
  // This button stores the boxes without a question, drops the saved flag and enables the screen
  // again.
  h->cmdClose->click();
  EXPECT_EQ(t.st.Scenario.HandToMouth[6].HtmContactIndex, 3);
  EXPECT_EQ(t.st.Session.FileSaved, 0);
  EXPECT_TRUE(s.isEnabled());
  // The close box is Cancel/Exit with its question.
  s.cmdHtM->click();
  // Fetched again, since the pointer from the first opening need not be good after the window was
  // closed.
  h = s.htm.ifLoaded();
  EXPECT_EQ(fromQ(h->txtHTMIndex->at(5)->text()), "3");
  // Cancel as an answer keeps the window open, just as No did above; Yes closes it and frees the
  // screen.
  t.ui.answerMessage(plat::Answer::Cancel);
  h->close();
  EXPECT_TRUE(h->isVisible());
  t.ui.answerMessage(plat::Answer::Yes);
  h->close();
  EXPECT_TRUE(s.isEnabled());
}

}  // namespace
