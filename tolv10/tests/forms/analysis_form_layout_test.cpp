// The analysis specification form keeps one layout in every state the user brings it to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/form.h"
#include "platform/qt/qt_text.h"
#include "testing/window_checks.h"
#include "tolv10/forms/frmDoRu.h"
#include "tolv10/forms/frmStartUp.h"
#include "tolv10/tests/analysis_window.h"

namespace tolv10 {
namespace {

struct AnalysisFormLayout : testing::AnalysisWindow {};

// From the opening through each analysis type (the period boxes, the calendar button, the
// maximum-exposure file), every input and output ticked, the population choices that show
// the Other ages, the infant status and the pregnancy frame, a report printing, the
// generator frame shown (no command shows it), a long working folder saved by the set-up
// form, and back to the cleared form: the window neither grows nor leaves a gap, its
// controls stay where they were, it fits the screen and its texts show whole.
TEST_F(AnalysisFormLayout, KeepsOneLayoutInEveryState) {
  namespace qtest = plat::qt::test;
  f().show();
  f().move(2, 30);  // placed, so that its frame is checked on the screen
  const qtest::WindowLayout opened = qtest::layoutOf(f());
  // A working folder of about 200 characters, saved by the set-up form.
  const std::string longFolder = work.folder() + std::string(70, 'a') + ".v1 2/" + std::string(70, 'b') + " c.d/";
  const std::vector<qtest::WindowState> states = {
      {"type 2", [&] { f().cmbType->setListIndex(1); }},
      {"type 3", [&] { f().cmbType->setListIndex(2); }},
      {"type 7", [&] { f().cmbType->setListIndex(6); }},
      {"type 9 with its max file",
       [&] {
         f().cmbType->setListIndex(8);
         f().chkMaxFile->setValue(1);
       }},
      {"dietary with water and a matching file",
       [&] {
         tickQuietly(f().chkDietary);
         f().chkAdvancedWater->setValue(1);
         tickQuietly(f().chkDMF);
         f().chkDrinkingWaterShared->setEnabled(true);
         f().chkDrinkingWaterShared->show();
       }},
      {"non-dietary", [&] { tickQuietly(f().chkNonDietary); }},
      {"every estimate list", [&] { f().chkSelfCal->setValue(0); }},
      {"every output",
       [&] {
         f().cmbSPD->setText("Disk");
         f().chkSavePlot->setValue(1);
         f().chkCEC->setValue(1);
       }},
      {"type 1 with its seasons and data dump",
       [&] {
         f().cmbType->setListIndex(0);
         f().chkDataDump->setValue(1);
       }},
      {"female 13-49", [&] { f().optFemale13_49->setValue(true); }},
      {"other ages, female",
       [&] {
         f().optOther->setValue(true);
         f().txtOtherYear1->setText("13");
         f().txtOtherYear2->setText("49");
         f().optFemale->setValue(true);
       }},
      {"infant status and pregnancy both",
       [&] {
         f().txtOtherYear1->setText("2");
         f().txtOtherYear1_LostFocus();
       }},
      {"printing", [&] { f().lblprintermsg->show(); }},
      {"the generator frame", [&] {
         f().lblprintermsg->hide();
         f().FraRNG->show();
       }},
      {"children 3-5", [&] {
         f().FraRNG->hide();
         f().optChildren3_6->setValue(true);
       }},
      {"cleared",
       [&] {
         f().cmdClearForm_Click();
         f().chkNonDietary->setValue(0);
       }},
      {"a long working folder",
       [&] {
         saveWorkingFolderBySetUp(longFolder);
         f().showForm();
       }},
  };
  EXPECT_EQ(qtest::walkStates(f(), opened, states), "");
}

}  // namespace
}  // namespace tolv10
