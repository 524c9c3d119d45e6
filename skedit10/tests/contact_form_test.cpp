// The exposure scenario screen as a window: a route command sets it up and shows it beside
// the main window, the right-button card of an index, the distribution-code card and the
// screen's Cancel.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <map>

#include "platform/core/scripted_ui.h"
#include "platform/qt/controls.h"
#include "platform/qt/qt_text.h"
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
  EXPECT_LE(s.width(), 1366);
  EXPECT_LE(s.height(), 740);
  std::map<QChar, QString> keys;
  for (auto* b : s.findChildren<QAbstractButton*>()) {
    const QChar k = skedit10test::accessKey(b->text());
    if (k.isNull()) continue;
    EXPECT_EQ(keys.count(k), 0u) << fromQ(b->text());
    keys[k] = b->text();
  }
}

}  // namespace
