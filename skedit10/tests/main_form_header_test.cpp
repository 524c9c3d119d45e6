// The main window's header controls and the schedule editors as windows: a change made by
// code runs the control's handler (the adults flag, the SA/PA rule writing the other box,
// readmain writing trimmed text back), and the schedule commands fill and show the editors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <map>

#include "platform/core/scripted_ui.h"
#include "platform/qt/controls.h"
#include "platform/qt/qt_text.h"
#include "testing/temp_dir.h"
#include "testing/window_checks.h"
#include "skedit10/forms/frmAGXmain.h"
#include "skedit10/tests/window_fixture.h"

namespace {

using plat::qt::fromQ;
using skedit10::Ctl;
using skedit10::popBox;
using skedit10::regionBox;

// A named file from the start.
struct Window : skedit10test::MainWindowFixture {
  Window() {
    st.Session.FileOpen = 1;
    st.Session.FileSaved = 1;
  }
};

TEST(MainFormHeader, ChangesFromCodeRunTheHandlers) {
  Window t;
  skedit10::MainView& v = t.w;
  v.setValue(popBox(5), true);
  EXPECT_EQ(t.st.Session.AdultsIncluded, 1);
  EXPECT_EQ(t.st.Session.FileSaved, 0);

  // The rule writes the other box: its change handler clears the saved flag.
  v.setText(Ctl::txtPrSA, "30");
  t.st.Session.FileSaved = 1;
  t.w.main.txtPrSA_LostFocus();
  EXPECT_EQ(fromQ(t.w.txtPrPA->text()), "70");
  EXPECT_EQ(t.st.Session.FileSaved, 0);

  // readmain writing back the trimmed name is a change of the scenario.
  t.nameFileWithHeader();
  v.setText(Ctl::txtChemName, " Chem Y ");
  t.st.Session.FileSaved = 1;
  int err = 0;
  t.w.main.readmain(0, err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(fromQ(t.w.txtChemName->text()), "Chem Y");
  EXPECT_EQ(t.st.Session.FileSaved, 0);
  EXPECT_TRUE(t.ui.messages().empty());
}

TEST(MainFormHeader, WithoutAFileTheGuardKeepsTheUsersChange) {
  Window t;
  t.st.Session.FileOpen = 0;
  t.w.chkPop->at(2)->click();
  EXPECT_EQ(t.w.chkPop->at(2)->value(), 1);
  ASSERT_EQ(t.ui.messages().size(), 1u);
  EXPECT_EQ(t.ui.lastMessage()->title, "Warning");
  EXPECT_EQ(t.st.Session.FileSaved, 1);
}

TEST(MainFormHeader, TheTreatmentListIsRebuiltWithoutChangingTheText) {
  Window t;
  t.w.cmbTreatment->setText("Rose beds");
  t.st.Session.FileSaved = 1;
  t.w.main.cmbTreatment_DropDown();
  ASSERT_EQ(t.w.cmbTreatment->count(), 14);
  EXPECT_EQ(fromQ(t.w.cmbTreatment->itemText(0)), "Rose beds");
  EXPECT_EQ(fromQ(t.w.cmbTreatment->text()), "Rose beds");
  EXPECT_EQ(t.st.Session.FileSaved, 1);
}

TEST(MainFormHeader, TheScheduleCommandsFillAndShowTheEditors) {
  Window t;
  t.w.show();
  t.nameFileWithHeader();
  agx::ApplicationScheduleSet& sa = t.st.Scenario.ScheduleSets[agx::kSA];
  sa.Schedules[3] = {13, 1, "spring", {}};
  sa.DayOfWeekProbability = {0, .5f, 0, 0, 0, 0, 0, .5f};
  t.w.mnuAppScenSA->trigger();
  skedit10::frmApps1* e1 = t.w.apps1.ifLoaded();
  ASSERT_NE(e1, nullptr);
  EXPECT_TRUE(e1->isVisible());
  EXPECT_EQ(e1->grdModel1->textMatrix(4, 1), "spring");
  EXPECT_EQ(e1->grdModel1->textMatrix(4, 0), " 3");
  EXPECT_EQ(fromQ(e1->lblTotal->text()), " 100");
  EXPECT_EQ(fromQ(e1->lblFileName2->text()), "lawn.agx");
  EXPECT_EQ(t.st.Session.FileSaved, 0);

  t.w.optPAModel2->click();
  t.w.mnuAppScenPA->trigger();
  skedit10::frmApps2* e2 = t.w.apps2.ifLoaded();
  ASSERT_NE(e2, nullptr);
  EXPECT_TRUE(e2->isVisible());
  EXPECT_TRUE(e1->isVisible());
  EXPECT_EQ(e2->chkWeekProbSame->value(), 1);
  EXPECT_FALSE(e2->grdWeekProb->isVisible());
  EXPECT_TRUE(e2->lblMoreInfo->isVisible());
  EXPECT_EQ(e2->grdModel2->textMatrix(0, 4), "Weeks to");
  EXPECT_EQ(e2->grdModel2->textMatrix(1, 54), "App # 52");

  // Exit asks the shown editors first.
  t.ui.clearCalls();
  t.ui.answerMessage(plat::Answer::No);
  EXPECT_FALSE(t.w.main.mnuExit_Click());
  EXPECT_TRUE(e1->isVisible());
}

TEST(MainFormHeader, TheScheduleEditorsFitTheScreenWithUniqueAccessKeys) {
  Window t;
  for (QWidget* e : std::initializer_list<QWidget*>{&t.w.apps1.get(), &t.w.apps2.get()}) {
    SCOPED_TRACE(fromQ(e->objectName()));
    EXPECT_EQ(plat::qt::test::problemsOf({e}), "");
  }
}

}  // namespace
