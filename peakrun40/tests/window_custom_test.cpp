// Custom subpopulations: Definition Complete's checks in their order, the age rules,
// the definition window's box rules and regions, and the deletion of a definition.
#include <gtest/gtest.h>

#include <QGroupBox>

#include "peakrun40/core/acute_custom.h"
#include "peakrun40/forms/frmCustom.h"
#include "peakrun40/tests/window_fixture.h"
#include "testing/window_checks.h"

namespace {

using acutewin::AcuteWindow;
using peakrun40::AcuteRunState;
using peakrun40::CustomBoxes;
using plat::Answer;
using plat::qt::fromQ;

// Boxes of a definition that passes: males and females of every status, 6 months to
// 2 years, every race, season, region and nursing status.
CustomBoxes passing() {
  CustomBoxes b;
  b.chkMale = b.chkFemale = b.chkFemaleAll = true;
  // The low age is the larger number but the smaller age: 6 months against 2 years, which is 24
  // months. The pair passes only because the units are taken into account.
  b.txtAge1 = "6";
  b.optMonths1 = true;
  b.txtAge2 = "2";
  b.optYears2 = true;
  b.chkRaceAll = b.ChkSeasonAll = b.chkInfantsAll = true;
  b.chkRegion = {true, true, true, true, true};
  return b;
}

// Each case starts from passing() and changes the boxes its name tells of, so the expected message
// and focus come from that change alone. The subpopulation number handed over is 2 while the flag
// read back is CustomDefinitionComplete[1]: numbers count from 1, flags from 0.
TEST(CustomDefinition, ChecksInTheirOrder) {
  struct Case {
    const char* name;
    std::function<void(CustomBoxes&)> change;
    const char* text;  // nullptr: complete
    const char* focus;
    // True for the refusals whose message box has an empty title; the others carry "Warning".
    bool plain = false;
  };
  const Case cases[] = {
      {"no sex", [](CustomBoxes& b) { b.chkMale = b.chkFemale = false; },
       "You must designate sex before subpopulation definition is complete.", "chkMale"},
      {"status without female",
       [](CustomBoxes& b) {
         // Male stays checked here, so the sex check passes and the stray pregnant box is what
         // gets refused.
         b.chkFemale = false;
         b.chkFemaleAll = false;
         b.chkPregnant = true;
       },
       "You cannot check a pregnant/nursing status category without first checking 'females' in the 'Sex' category",
       "chkFemale", true},
      {"female without status", [](CustomBoxes& b) { b.chkFemaleAll = false; },
       "Checking female in under category 'Sex' requires that you check at least one box in the 'Pregnant/Nursing' "
       "category.",
       "chkFemaleAll"},
      {"males only",
       [](CustomBoxes& b) {
         // With female unchecked no pregnant/nursing status is asked for, so clearing both boxes
         // still leaves a complete definition.
         b.chkFemale = b.chkFemaleAll = false;
       },
       nullptr, ""},
      {"empty age", [](CustomBoxes& b) { b.txtAge2 = ""; }, "Both low age and high age must be specified.", "txtAge1",
       true},
      {"no unit for the low age", [](CustomBoxes& b) { b.optMonths1 = false; },
       "You must choose months or years for low age.", "optMonths1"},
      {"no unit for the high age", [](CustomBoxes& b) { b.optYears2 = false; },
       "You must choose months or years for high age.", "optMonths2"},
      {"no season",
       [](CustomBoxes& b) { b.ChkSeasonAll = false; },
       "You must check at least one season category before completing this form.", "ChkSeasonAll"},
      {"no race", [](CustomBoxes& b) { b.chkRaceAll = false; },
       "You must check at least one race category before completing this form.", "chkRaceAll"},
      {"no nursing status with a low age in months", [](CustomBoxes& b) { b.chkInfantsAll = false; },
       "You must check at least one 'nursing status' category before completing this form.", "chkInfantsNonNursing"},
      {"no region", [](CustomBoxes& b) { b.chkRegion = {}; },
       "You must check at least one region before completing this form.", "chkRegion0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcuteRunState s;
    // The flag is set beforehand so that a refusal has something to clear: a refused definition
    // must end at 0 even if it was complete before.
    s.CustomDefinitionComplete[1] = 1;
    CustomBoxes b = passing();
    c.change(b);
    plat::ScriptedUi ui;
    std::string focus;
    EXPECT_EQ(peakrun40::CompleteCustomDefinition(s, 2, b, ui, focus), c.text == nullptr);
    EXPECT_EQ(focus, c.focus);
    EXPECT_EQ(s.CustomDefinitionComplete[1], c.text ? 0 : 1);
    if (!c.text) continue;
    // Exactly one message is expected, as the checks stop at the first one that fails. The ASSERT
    // also guards the indexing below.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, c.text);
    EXPECT_EQ(ui.messages()[0].title, c.plain ? "" : "Warning");
  }
}

// The age texts and units run through the same call as above, now with subpopulation number 1.
// Accepted ages are read back from row 6 of its demographics, refused ones by their message.
TEST(CustomDefinition, AgeRules) {
  struct Case {
    const char *low, *high;
    bool lowMonths, highMonths;
    const char* text;  // nullptr: passes
    // Expected row 6. Slot 1 takes a low age in months, slot 2 a low age in years and slot 4 a
    // high age in years, so 6 months to 2 years gives 0, 6, 0, 0, 2.
    std::array<int16_t, 5> codes{};
  };
  const char* order = "'From age' must be lower than 'to age'. Check months/years options";
  // Borders worth keeping: 0 years to 11 months is refused, while equal ages such as 5 to 5 pass.
  // Halves round to the even number, 2.5 to 2 and 3.5 to 4. Slot 0 becomes 1 for the text "0" to
  // "99" in years, but "0.0" to "99" leaves it 0.
  const Case cases[] = {
      {"0", "11", false, true, order},
      {"6", "2", true, false, nullptr, {0, 6, 0, 0, 2}},
      {"5", "5", false, false, nullptr, {0, 0, 5, 0, 5}},
      {"9", "5", false, false, order},
      {"12", "2", true, false, "Ages in months must be between 0 and 11."},
      {"4", "100", false, false, "Ages in years must be between 0 and 99."},
      {"-1", "5", false, false, "Ages in years must be between 0 and 99."},
      {"2.5", "8", false, false, nullptr, {0, 0, 2, 0, 8}},
      {"3.5", "8", false, false, nullptr, {0, 0, 4, 0, 8}},
      {"0", "99", false, false, nullptr, {1, 0, 0, 0, 99}},
      {"0.0", "99", false, false, nullptr, {0, 0, 0, 0, 99}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.low) + " to " + c.high);
    AcuteRunState s;
    CustomBoxes b = passing();
    b.txtAge1 = c.low;
    b.txtAge2 = c.high;
    b.optMonths1 = c.lowMonths;
    // Both buttons of each pair are written, because passing() has already chosen months for the
    // low age and years for the high one.
    b.optYears1 = !c.lowMonths;
    b.optMonths2 = c.highMonths;
    b.optYears2 = !c.highMonths;
    plat::ScriptedUi ui;
    std::string focus;
    EXPECT_EQ(peakrun40::CompleteCustomDefinition(s, 1, b, ui, focus), c.text == nullptr);
    if (c.text) {
      EXPECT_EQ(ui.messages().at(0).text, c.text);
    } else {
      // The demographics are indexed by the subpopulation number itself, unlike the completion
      // flags, which sit one lower.
      for (int k = 0; k < 5; ++k) EXPECT_EQ(s.CustomDemographics[1][6][k], c.codes[k]) << k;
    }
  }
  // Nursing status: needed for a low age in months or of 3 years or less.
  for (const auto& [low, needed] : {std::pair{"4", false}, std::pair{"3", true}}) {
    AcuteRunState s;
    CustomBoxes b = passing();
    b.txtAge1 = low;
    // The low age has to leave months here, since in months a nursing status is needed whatever
    // the number. The high age of 9 years keeps the order valid for both 3 and 4.
    b.optMonths1 = false;
    b.optYears1 = true;
    b.txtAge2 = "9";
    b.chkInfantsAll = false;
    plat::ScriptedUi ui;
    std::string focus;
    EXPECT_EQ(peakrun40::CompleteCustomDefinition(s, 1, b, ui, focus), !needed) << low;
  }
}

class CustomWindow : public ::testing::Test {
 protected:
  // A label click is refused without a residue file, so one is opened for every test. Clearing the
  // calls lets messages().at(0) mean the first message of the test itself.
  void SetUp() override {
    ASSERT_TRUE(a.open(a.residueFile("one.R10")));
    a.ui.clearCalls();
  }
  // Names the subpopulation and opens its window by the label click. The box counts from 0. The
  // click must succeed, as the window pointer is dereferenced unchecked, and the reference
  // returned is good only until that window is unloaded.
  peakrun40::frmCustom& openFor(int box, const char* name) {
    a.w->txtCustomName[box]->setText(name);
    a.w->lblCustomIndex_Click(box);
    return *a.w->customWindow();
  }
  AcuteWindow a;
};

TEST_F(CustomWindow, LabelClickRefusalsAndTheOpenedWindow) {
  a.w->lblCustomIndex_Click(0);
  EXPECT_EQ(a.ui.messages().at(0).text,
            "You can't define custom subpopulation until you enter a name into the subpopulation name field.");
  // Closing the file that SetUp opened brings up the second refusal; the name is filled in next so
  // that the first one can't answer instead.
  a.w->mnuClose_Click();
  a.w->txtCustomName[0]->setText("Kids");
  a.w->lblCustomIndex_Click(0);
  EXPECT_EQ(a.ui.messages().at(1).text, "Can't show custom population screen until a residue file is loaded.");
  EXPECT_EQ(a.w->customWindow(), nullptr);
  ASSERT_TRUE(a.open(a.residueFile("two.R10")));

  // Box 2 is subpopulation 3, both in the title and in CurrentCustomIndex.
  auto& c = openFor(2, "Teens");
  EXPECT_EQ(fromQ(c.windowTitle()), "Custom Subpopulation: (3) Teens");
  EXPECT_EQ(a.s.CurrentCustomIndex, 3);
  // A definition never stored: no sex, 0 months to 0 months; NHANES frames disabled with
  // every season and region checked.
  EXPECT_EQ(c.chkMale->value() + c.chkFemale->value(), 0);
  EXPECT_EQ(fromQ(c.txtAge1->text()), "0");
  EXPECT_TRUE(c.optMonths1->value());
  EXPECT_FALSE(c.frmSeason->isEnabled());
  EXPECT_FALSE(c.lblNHANES->isHidden());
  EXPECT_EQ(c.ChkSeasonAll->value(), 1);
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(c.chkRegion[i]->value(), 1) << i;
  EXPECT_EQ(fromQ(c.chkRegion[4]->text()), "West");
  EXPECT_TRUE(c.fraPADCustom->isHidden());
  // A second click keeps the one window and its five region boxes.
  openFor(2, "Teens");
  // The reference from the first click is still used here, which holds only because the second
  // click reuses the window instead of building a new one.
  EXPECT_EQ(c.chkRegion.count(), 5);
  EXPECT_EQ(fromQ(c.txtPADCustom->text()), "0");
}

TEST_F(CustomWindow, BoxRulesAndRegionIndices) {
  auto& c = openFor(0, "Mothers");
  // setValue sets off the same rules as a user's click, so each line below starts from the boxes
  // the earlier ones left. Reordering them changes what is tested.
  c.chkPregnant->setValue(1);
  EXPECT_EQ(c.chkFemale->value(), 1);
  c.chkFemaleAll->setValue(1);
  EXPECT_EQ(c.chkNursing->value(), 1);
  c.chkNursing->setValue(0);
  EXPECT_EQ(c.chkFemaleAll->value(), 0);
  c.chkFemale->setValue(0);
  EXPECT_EQ(c.chkPregnant->value() + c.chkNotPregNotNurs->value(), 0);
  c.chkAgeAll->setValue(1);
  EXPECT_FALSE(c.txtAge1->isEnabled());
  EXPECT_TRUE(c.txtAge1->text().isEmpty());
  // Unchecking all ages enables the boxes again and puts both units on years, whatever they were
  // before.
  c.chkAgeAll->setValue(0);
  EXPECT_TRUE(c.txtAge2->isEnabled());
  EXPECT_TRUE(c.optYears1->value() && c.optYears2->value());
  // Text that is not a number is emptied at once, while it is being entered, without waiting for
  // Complete.
  c.txtAge1->setText("x");
  EXPECT_TRUE(c.txtAge1->text().isEmpty());
  c.chkRaceAll->setValue(1);
  EXPECT_EQ(c.chkRaceOther->value(), 1);
  c.chkHispanic->setValue(0);
  EXPECT_EQ(c.chkRaceAll->value(), 0);
  // Regions by their own index: unchecking All leaves the four; one region unchecked
  // unchecks All; the last one checked checks All again.
  c.chkRegion[0]->setValue(0);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(c.chkRegion[i]->value(), 1);
  // All has to be checked again first; otherwise its 0 after region 3 is unchecked would prove
  // nothing.
  c.chkRegion[0]->setValue(1);
  c.chkRegion[3]->setValue(0);
  EXPECT_EQ(c.chkRegion[0]->value(), 0);
  EXPECT_EQ(c.chkRegion[1]->value(), 1);
  c.chkRegion[3]->setValue(1);
  EXPECT_EQ(c.chkRegion[0]->value(), 1);
  // Use PAD shows the aPAD frame of the open window, in the room kept for it: the window keeps
  // its layout, shown and hidden again.
  const plat::qt::test::WindowLayout before = plat::qt::test::layoutOf(c);
  // The box belongs to the main window, yet the custom window already open must follow it.
  a.w->chkPAD->setValue(1);
  EXPECT_FALSE(c.fraPADCustom->isHidden());
  EXPECT_EQ(plat::qt::test::layoutChanges(before, c), std::vector<std::string>{});
  EXPECT_EQ(plat::qt::test::problemsOf({&c}), "");
  a.w->chkPAD->setValue(0);
  EXPECT_EQ(plat::qt::test::layoutChanges(before, c), std::vector<std::string>{});
}

TEST_F(CustomWindow, CompleteStoresReopenShowsAndBlankingDeletes) {
  auto& c = openFor(1, "Women");
  // Only what a new definition lacks is filled in: seasons and regions start checked, and a low
  // age of 20 years needs no nursing status.
  c.chkFemale->setValue(1);
  c.chkNotPregNotNurs->setValue(1);
  c.txtAge1->setText("20");
  c.txtAge2->setText("49");
  c.optYears1->setValue(true);
  c.optYears2->setValue(true);
  c.chkRaceAll->setValue(1);
  c.txtPADCustom->setText("0.25");
  c.cmdComplete_Click();
  // The streamed at(0) is evaluated only when the check fails, so an empty message list does no
  // harm.
  EXPECT_TRUE(a.ui.messages().empty()) << a.ui.messages().at(0).text;
  EXPECT_EQ(a.s.CustomDefinitionComplete[1], 1);
  EXPECT_FLOAT_EQ(a.s.CustomPAD[2], 0.25f);
  // Box 1 is subpopulation 2: its flag is at index 1, its PAD and demographics at index 2. The
  // reference points into the run state, so it outlives the window.
  const auto& d = a.s.CustomDemographics[2];
  // One status box alone sets its own slot of row 4 and leaves slot 0 at 0.
  EXPECT_EQ(d[4][2], 1);
  EXPECT_EQ(d[4][0], 0);
  EXPECT_EQ(d[6][2], 20);
  EXPECT_EQ(d[6][4], 49);
  EXPECT_EQ(d[2][0], 1);
  // Pending events run first so that a deletion queued by the close is carried out. From here on c
  // must not be used.
  QApplication::processEvents();
  EXPECT_EQ(a.w->customWindow(), nullptr);  // unloaded

  auto& again = openFor(1, "Women");
  EXPECT_EQ(again.chkNotPregNotNurs->value(), 1);
  EXPECT_EQ(again.chkFemale->value(), 1);
  EXPECT_EQ(fromQ(again.txtAge2->text()), "49");
  EXPECT_TRUE(again.optYears2->value());
  EXPECT_EQ(fromQ(again.txtPADCustom->text()), "0.25");
  again.cmdCancel_Click();

  // Blanking the name asks; No gives back the name as it stood at the last label click.
  a.w->txtCustomName[1]->setText("renamed");
  a.w->txtCustomName[1]->setText("  ");
  a.ui.answerMessage(Answer::No);
  a.w->txtCustomName_LostFocus(1);
  EXPECT_EQ(fromQ(a.w->txtCustomName[1]->text()), "Women");
  EXPECT_EQ(a.ui.messages().at(0).text,
            "If you leave the name of custom population 2 blank, this custom population will be deleted. Are you sure "
            "you want to delete this custom population?");
  // The No above wrote the name back, so it is blanked again before the question is answered with
  // Yes, which clears the flag, the demographics and the PAD together.
  a.w->txtCustomName[1]->setText("");
  a.ui.answerMessage(Answer::Yes);
  a.w->txtCustomName_LostFocus(1);
  EXPECT_EQ(a.s.CustomDefinitionComplete[1], 0);
  EXPECT_EQ(a.s.CustomDemographics[2][6][4], 0);
  EXPECT_FLOAT_EQ(a.s.CustomPAD[2], 0);
  a.ui.clearCalls();
  a.w->txtCustomName_LostFocus(1);  // not complete any more: nothing is asked
  EXPECT_TRUE(a.ui.calls().empty());
}

}  // namespace
