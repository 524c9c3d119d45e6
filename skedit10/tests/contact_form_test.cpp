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
#include "platform/qt/qt_text.h"
#include "platform/testing/widget_input.h"
#include "platform/testing/window_checks.h"
#include "skedit10/tests/window_fixture.h"

namespace {

using plat::qt::fromQ;

std::string record(const std::string& items, const std::string& description) {
  return items + ",\"" + description + "\",\"g\",\"s\",0\r\n";
}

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
  t.dir.write("lawn.scn", "CONTACTSUBSET\r\n" + record("1,0,1.5", "Hands") + record("3,5,1.5,.3,0", "Feet"));
  agx::AgxScenario& sc = t.st.Scenario;
  sc.RouteIncluded[2] = 1;
  sc.Routes[2].ContactLibraryPath = t.dir.file("lawn.scn");
  sc.Routes[2].ResidueScenarioCount = 2;
  sc.Routes[2].ContactSets[1].PeriodCount = 1;
  sc.Routes[2].ContactSets[1].PeriodThruWeek[1] = 52;
  sc.Routes[2].ContactSets[1].ContactIndex[6][1] = 3;
  sc.PopulationIncluded[6] = 1;
  t.w.mnuDermal->trigger();
  skedit10::frmContact* s = t.w.contact.ifLoaded();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isVisible());
  EXPECT_TRUE(t.w.isEnabled());
  EXPECT_TRUE(t.ui.messages().empty());
  EXPECT_EQ(fromQ(s->windowTitle()), "Contact and Residue Index Assignments: Exposure Route = Dermal");
  EXPECT_EQ(s->cmbSchedule->count(), 2);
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
  t.ui.answerMessage(plat::Answer::No);
  s.cmdCancel->click();
  EXPECT_TRUE(s.isVisible());
  t.ui.answerMessage(plat::Answer::Yes);
  s.cmdCancel->click();
  EXPECT_FALSE(s.isVisible());
  EXPECT_EQ(s.grdConPtr->textMatrix(3, 1), "");
  EXPECT_EQ(s.grdConPtr->textMatrix(2, 1), "--------");
}

TEST(ContactForm, FitsTheScreenWithUniqueAccessKeys) {
  Screen t;
  skedit10::frmContact& s = *t.w.contact;
  EXPECT_TRUE(plat::qt::test::fitsScreen(s));
  EXPECT_THAT(plat::qt::test::duplicateAccessKeys(s), ::testing::IsEmpty());
}

}  // namespace

namespace {

// The Dermal screen with a contact library of records 1 and 3; Adult 18+ and the applicator
// rows in use.
struct DermalScreen : Screen {
  skedit10::frmContact* s = nullptr;
  DermalScreen() {
    dir.write("lawn.scn", "CONTACTSUBSET\r\n" + record("1,0,1.5", "Hands") + record("3,5,1.5,.3,0", "Feet"));
    st.Scenario.RouteIncluded[2] = 1;
    st.Scenario.Routes[2].ContactLibraryPath = dir.file("lawn.scn");
    w.mnuDermal->trigger();
    s = w.contact.ifLoaded();
  }
  void table(const char* week, const char* adult, const char* applicator) {
    s->grdConPtr->setTextMatrix(1, 1, week);
    s->grdConPtr->setTextMatrix(8, 1, adult);
    s->grdConPtr->setTextMatrix(9, 1, applicator);
  }
};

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
  ASSERT_TRUE(plat::qt::test::activate(s));
  plat::qt::FlexGrid& g = *s.grdConPtr;
  g.setFocus();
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
  EXPECT_EQ(fromQ(s.txtEdit3->selectedText()), "12");
}

TEST(ContactForm, TheResidueKindSwitchCarriesTheApplicationDayIndex) {
  DermalScreen t;
  skedit10::frmContact& s = *t.s;
  ASSERT_EQ(s.grdResPtr->cols(), 3);  // a new scenario shows the degradation layout
  t.ui.answerMessage(plat::Answer::Yes);
  s.optMap->setValue(true);
  EXPECT_EQ(t.ui.lastMessage()->title, "Confirmation");
  ASSERT_EQ(s.grdResPtr->cols(), 102);
  EXPECT_EQ(s.grdResPtr->textMatrix(1, 1), "0");
  EXPECT_EQ(s.grdResPtr->textMatrix(2, 1), " 0");
  s.grdResPtr->setTextMatrix(2, 1, "");
  t.ui.answerMessage(plat::Answer::Yes);
  s.optFunction->setValue(true);
  ASSERT_EQ(s.grdResPtr->cols(), 3);
  EXPECT_EQ(s.grdResPtr->textMatrix(2, 0), " 0");
  EXPECT_EQ(s.grdResPtr->textMatrix(0, 2), "Post App");

  // No puts the option back without a second question.
  t.ui.clearCalls();
  t.ui.answerMessage(plat::Answer::No);
  s.optMap->setValue(true);
  EXPECT_EQ(t.ui.messages().size(), 1u);
  EXPECT_TRUE(s.optFunction->value());
  EXPECT_EQ(s.grdResPtr->cols(), 3);

  // The new-scenario guard keeps the question away.
  t.ui.answerMessage(plat::Answer::Yes);
  s.optMap->setValue(true);
  t.ui.clearCalls();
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
  plat::qt::test::key(Qt::Key_7, "7", Qt::NoModifier, &g);
  ASSERT_TRUE(s.txtEdit2->isVisible());
  EXPECT_EQ(fromQ(s.txtEdit2->text()), "7");
  plat::qt::test::key(Qt::Key_Up, "", Qt::NoModifier, s.txtEdit2);
  QApplication::processEvents();
  EXPECT_EQ(g.row(), 1);
  EXPECT_EQ(g.textMatrix(1, 3), "7");
  plat::qt::test::key(Qt::Key_8, "8", Qt::NoModifier, &g);
  plat::qt::test::key(Qt::Key_Escape, "", Qt::NoModifier, s.txtEdit2);
  QApplication::processEvents();
  EXPECT_FALSE(s.txtEdit2->isVisible());
  EXPECT_EQ(g.textMatrix(1, 3), "8");
}

TEST(ContactForm, ClearingTheAssignmentGridsKeepsTheDividerAndTheApplicatorRow) {
  DermalScreen t;
  skedit10::frmContact& s = *t.s;
  s.grdResPtr->setTextMatrix(2, 1, "5");
  s.clearpointerschedules();
  EXPECT_EQ(s.grdResPtr->textMatrix(2, 1), "");
  EXPECT_EQ(s.grdResPtr->textMatrix(1, 1), "Degrad. Type");
  t.ui.answerMessage(plat::Answer::Yes);
  s.optMap->setValue(true);
  s.grdResPtr->setTextMatrix(1, 101, "9");
  s.grdResPtr->setTextMatrix(2, 50, "9");
  s.clearpointerschedules();
  EXPECT_EQ(s.grdResPtr->textMatrix(1, 101), "");
  EXPECT_EQ(s.grdResPtr->textMatrix(2, 50), "");
  EXPECT_EQ(s.grdResPtr->textMatrix(1, 0), "  Through Day:");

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
