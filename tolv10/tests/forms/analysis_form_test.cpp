// The analysis specification form: opening, clearing, hiding and closing, the analysis
// types, the population interlocks and the Monte Carlo boxes, driven through the handlers.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "testing/widget_input.h"
#include "testing/window_checks.h"
#include "common/forms/frmCalendar.h"
#include "common/forms/frmProgress.h"
#include "platform/qt/qt_text.h"
#include "tolv10/forms/frmAdvWater.h"
#include "tolv10/forms/frmCEC.h"
#include "tolv10/forms/frmDoRu.h"
#include "tolv10/forms/frmTier5Water.h"
#include "tolv10/forms/frmSetUp.h"
#include "tolv10/forms/frmStartUp.h"
#include "tolv10/forms/tolv_app.h"
#include "tolv10/tests/analysis_window.h"

namespace tolv10 {
namespace {

using plat::qt::fromQ;

// Adds nothing to the shared fixture and exists to give the suite its name. The form f(), the
// program's state, app, the scripted ui and the work and suite folders that the tests use come
// from testing::AnalysisWindow, and GoogleTest builds a new fixture object for each test.
struct AnalysisForm : testing::AnalysisWindow {};

// What a control shows: visible and enabled (nothing = not checked), and its value or text.
struct Expect {
  const char* name;
  // An empty optional leaves that property unchecked, which is not the same as an empty string: {}
  // as the value skips the text, while "" demands that the control shows none.
  std::optional<bool> visible;
  std::optional<bool> enabled;
  std::optional<QString> value;  // text, a check box's "0"/"1", an option's "true"/"false"
};

// The first cast that succeeds decides, so the order counts: check boxes and option buttons are
// asked for their state before the QAbstractButton branch, which returns a caption. A widget of
// none of these kinds gives a null QString, which QString compares as equal to "".
QString valueOf(QWidget* w) {
  if (auto* c = qobject_cast<plat::qt::CheckBox*>(w)) return QString::number(c->value());
  if (auto* o = qobject_cast<plat::qt::OptionButton*>(w)) return o->value() ? "true" : "false";
  if (auto* d = qobject_cast<plat::qt::DropDown*>(w)) return d->text();
  if (auto* t = qobject_cast<QLineEdit*>(w)) return t->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  return QString();
}

// Looks each control up by its object name, at any depth below the form. The ASSERT returns from
// this helper alone: an unknown name ends the table there, before the null pointer is used, and
// the calling test carries on with its next line.
void checkAll(frmDoRu& form, const std::vector<Expect>& table) {
  for (const Expect& e : table) {
    auto* w = form.findChild<QWidget*>(e.name);
    ASSERT_NE(w, nullptr) << e.name;
    if (e.visible) {
      // isVisibleTo asks whether the control would show if the form did, counting hidden frames in
      // between, so the table also holds for a form that is not on the screen.
      EXPECT_EQ(w->isVisibleTo(&form), *e.visible) << e.name << " visible";
    }
    if (e.enabled) {
      // A control inside a disabled frame reads as disabled even when its own flag is set.
      EXPECT_EQ(w->isEnabled(), *e.enabled) << e.name << " enabled";
    }
    if (e.value) {
      EXPECT_EQ(valueOf(w), *e.value) << e.name;
    }
  }
}

// The table is built on the first call and handed out by reference afterwards. A row pins just
// what matters at opening: cmdCalendar must be hidden and nothing more, while chkDMF must be
// visible, disabled and unticked.
const std::vector<Expect>& openingState() {
  static const std::vector<Expect> t = {
      {"cmbType", true, true, "1. Single Day Exposure (Random Days)"},
      {"txtAnalysis", true, true, ""},
      {"cmdCalendar", false, {}, {}},
      {"lblweek1", false, {}, {}},
      {"txtWeek1", false, {}, {}},
      {"txtWeek2", false, {}, {}},
      {"txtSlide", false, {}, {}},
      {"chkMaxFile", false, {}, "0"},
      {"txtMaxFileName", false, {}, ""},
      {"chkbw", true, true, "1"},
      {"chkStatWts", true, true, "1"},
      {"chkDietary", true, true, "0"},
      {"txtResFile", false, {}, ""},
      {"txtPotency", false, {}, "1"},
      {"chkAdvancedWater", true, false, "0"},
      {"cmdAdvancedWater", false, {}, {}},
      {"chkDMF", true, false, "0"},
      {"txtDMF", false, {}, {}},
      {"chkDrinkingWaterShared", false, false, "0"},
      {"chkNonDietary", true, true, "0"},
      {"txtAGM", false, {}, ""},
      {"txtApplicatorAge", false, {}, "18"},
      {"txtNSIMS", true, true, "1"},
      {"lblIterations", true, {}, "Iterations: (1-5000)"},
      {"txtSeed", true, true, "1"},
      {"FraRNG", false, {}, {}},
      {"optRNGMS", {}, {}, "true"},
      {"cmbMOE", true, true, "NOEL"},
      {"txtMOEOral", true, true, "1"},
      {"txtMOEInhal", false, {}, "1"},
      {"txtMOEDerm", false, {}, "1"},
      {"lblMoe2", true, {}, "(mg/kg- BodyWt/day)"},
      {"lblMaxexp1", false, {}, "(mg/kg- BodyWt/day)"},
      {"lblMaxExp", false, {}, {}},
      {"cmbMaxExpOral", false, {}, "100"},
      {"cmbMaxExpInhal", false, {}, "100"},
      {"cmbMaxExpDermal", false, {}, "100"},
      {"chkIncludeOral", false, {}, "1"},
      {"chkIncludeDermal", false, {}, "1"},
      {"chkSelfCal", true, true, "1"},
      {"cmbSPD", true, true, "Screen"},
      {"txtSPD", false, {}, ""},
      {"chkSavePlot", true, true, "0"},
      {"lblPlotFN", false, {}, "Plot Filename(*.plt):"},
      {"chkCEC", true, false, "0"},
      {"cmdCEC", false, {}, {}},
      {"chkDataDump", true, true, "0"},
      {"cmdSingleInd", true, true, {}},
      {"cmdZenithcalc", true, false, {}},
      {"lblprintermsg", false, {}, {}},
      {"optInfants", {}, {}, "true"},
      {"optMF", {}, {}, "true"},
      {"optAllInfants", {}, {}, "true"},
      {"optAllFemales", {}, {}, "false"},
      {"optPregnant", {}, {}, "false"},
      {"fraSex", true, true, {}},
      {"fraInfants", true, {}, {}},
      {"fraPregnant", false, {}, {}},
      {"txtOtherYear1", false, false, ""},
      {"chkRaceAll", {}, {}, "1"},
      {"chkRaceHisp", {}, {}, "1"},
      {"chkRaceOther", {}, {}, "1"},
      {"fraSeason", false, {}, {}},
      {"fraSeason2", true, {}, "Season"},
      {"chkSeasonAll", {}, {}, "1"},
      {"chkSummer", {}, {}, "0"},
      {"fraRegion", false, {}, {}},
      {"fraRegion2", true, {}, "Region"},
  };
  return t;
}

TEST_F(AnalysisForm, OpensWithTheDefaultsAndTheProgramWideValues) {
  checkAll(f(), openingState());
  // Index 0 is the "All U.S." box and 1 to 9 are the divisions, so the opening choice has both the
  // whole and each part ticked.
  for (int i = 0; i <= 9; ++i) EXPECT_EQ(f().chkRegion[i]->value(), 1) << "region " << i;
  EXPECT_TRUE(f().isVisible());
  EXPECT_EQ(f().windowTitle(),
            "Run Parameters for Tolvane-VEZE Cumulative and Aggregate Exposure Analysis (NHANES 2005-2010)");
  // focusWidget() gives the child that holds the focus within the form, whether or not the window
  // is the active one, so this test need not activate it first.
  EXPECT_EQ(f().focusWidget(), f().txtAnalysis);
  EXPECT_EQ(f().lbldefaultdir->text().toStdString(),
            "Default folder (directory) to read Tolvane files and write reports: " + state.setup.g_WorkingFolder +
                "\nUse 'File | Set Up' from main menu to change default folder.");
  EXPECT_EQ(state.run.g_AnalysisType, 1);
  EXPECT_EQ(state.run.g_DivideByBodyWeight, 1);
  EXPECT_EQ(state.run.g_UseStatWeights, 1);
  EXPECT_EQ(state.RdfValueFileName, "temprdf.ran");
  EXPECT_EQ(state.EdfValueFileName, "tempedf.ran");
  EXPECT_EQ(state.CdfValueFileName, "tempcdf.ran");
  EXPECT_EQ(state.ConstantValueFileName, "tempcl.ran");
  // The size is asserted because the lines below index the list directly, and an index past the
  // end would be undefined behaviour instead of a failed check.
  ASSERT_EQ(state.AgeGroupNames.size(), 10u);
  // The trailing blank is part of the stored name and of the comparison.
  EXPECT_EQ(state.AgeGroupNames[5], "Teens 13-19 ");
  EXPECT_EQ(state.AgeGroupNames[7], "Other");
  EXPECT_EQ(state.RegionNames[9], "Pacific");
  EXPECT_EQ(f().cmbMaxExpOral->count(), 12);
  EXPECT_EQ(f().cmbMaxExpOral->itemText(7), "1.0");
  EXPECT_EQ(state.DistributionsLoaded, 0);
}

TEST_F(AnalysisForm, FitsTheScreenWithUniqueAccessKeys) {
  // The element type is spelled out because the three pointers have different classes and no
  // common type could be deduced. Each window goes to problemsOf in a list of its own, so it is
  // judged by itself.
  for (QWidget* w : std::initializer_list<QWidget*>{&f(), &*app.frmStartUp, &*app.frmSetUp}) {
    EXPECT_EQ(plat::qt::test::problemsOf({w}), "");
  }
}

// The windows the analysis form and the main menu open, in each state the user brings them
// to, fit the screen, show their texts whole and give each access key once; each dialog
// opens over its owner and closes on Escape.
TEST_F(AnalysisForm, EveryWindowInEachStateFitsAndEachDialogClosesOnEscape) {
  // The host stands in for the user at modal windows: a script given to expectForm receives the
  // form when it opens. The scope is declared after the host and so is destroyed before it.
  plat::qt::ScriptedModalHost host;
  plat::qt::ScopedModalHost scope(host);
  f().show();
  f().move(2, 30);  // away from the screen's corner, its frame on the screen
  namespace qtest = plat::qt::test;
  // Escape comes last because it closes the dialog, and the layout and placement checks need it
  // still open.
  auto dialogChecks = [&](QWidget& d, QWidget& owner) {
    EXPECT_EQ(qtest::problemsOf({&d}), "");
    EXPECT_EQ(qtest::placementProblem(d, owner), "");
    EXPECT_EQ(qtest::escapeProblem(d), "");
  };

  // The form itself for each analysis type, first as opened and then with every input,
  // output and optional box ticked that the type offers (the drinking-water box as a
  // residue file with water shows it), and with the population choices that show the most
  // rows.
  auto tick = [&](plat::qt::CheckBox* box) {
    // Boxes that the current type hides or disables are passed over, so one list of boxes serves
    // all ten types. For type 1, for example, chkMaxFile is hidden and stays unticked, while types
    // 8 and 9 show it.
    if (box->isVisibleTo(&f()) && box->isEnabled()) box->setValue(1);
  };
  const std::vector<std::pair<const char*, std::function<void()>>> states = {
      {"as opened", [] {}},
      {"every box ticked",
       [&] {
         // The two input boxes come before the others because tick() judges a box by its state at
         // that moment, and chkAdvancedWater and chkDMF are disabled on a form as it opens, with
         // both inputs unticked.
         tickQuietly(f().chkDietary);
         tickQuietly(f().chkNonDietary);
         f().chkDrinkingWaterShared->setEnabled(true);
         f().chkDrinkingWaterShared->show();
         for (plat::qt::CheckBox* box : {f().chkAdvancedWater, f().chkDMF, f().chkDrinkingWaterShared,
                                         f().chkUseSecond, f().chkCEC, f().chkMaxFile, f().chkSavePlot,
                                         f().chkDataDump})
           tick(box);
         f().chkSelfCal->setValue(0);
         f().cmbSPD->setText("Disk");
         // The ages go in before Female is chosen, since the pregnancy frame is decided from them
         // at that choice. With 13 and 49 it appears, which adds its rows to the layout under
         // test.
         f().optOther->setValue(true);
         f().txtOtherYear1->setText("13");
         f().txtOtherYear2->setText("49");
         f().optFemale->setValue(true);
       }},
      {"female 13-49", [&] { f().optFemale13_49->setValue(true); }},
      {"infants", [&] { f().optInfants->setValue(true); }},
      {"infant status and pregnancy both",
       [&] {
         // The two frames want different lower ages. Choosing Female needs 13 to 49 for the
         // pregnancy frame, and leaving the age box needs 3 or less for the infant-status frame.
         // So the age is 13 first and is changed to 2 afterwards, with the LostFocus handler
         // called to have it looked at.
         f().optOther->setValue(true);
         f().txtOtherYear1->setText("13");
         f().txtOtherYear2->setText("49");
         f().optFemale->setValue(true);
         f().txtOtherYear1->setText("2");
         f().txtOtherYear1_LostFocus();
       }},
  };
  for (int type = 1; type <= 10; ++type)
    for (const auto& [name, bring] : states) {
      // Each of the 50 pairs of type and state begins from a cleared form, so the choices of one
      // state do not pile up in the next. Clearing does leave some values alone, such as
      // chkSelfCal and the Other ages, and these carry over.
      f().cmdClearForm_Click();
      // List positions count from 0 and types from 1, so type 10 is position 9.
      ASSERT_TRUE(f().cmbType->setListIndex(type - 1));
      bring();
      EXPECT_EQ(qtest::problemsOf({&f()}), "") << "type " << type << ", " << name;
    }
  f().cmdClearForm_Click();

  // The CEC set-up with either kind of bounds.
  for (plat::qt::OptionButton* kind : {app.frmCEC->optExpBounds, app.frmCEC->optPctlBounds}) {
    // The option pointers were taken before the loop and are used again on the second pass, so
    // this relies on Escape closing the CEC window without destroying it.
    f().cmdCEC_Click();
    kind->setValue(true);
    dialogChecks(*app.frmCEC, f());
    // Once Escape has closed the dialog, its owner must accept input again.
    EXPECT_TRUE(f().isEnabled());
  }

  // The water file pair, chosen and shown.
  work.write("w.PE2", std::string(1460, '\0'));
  // Both files must exist and the picker's answer must be waiting before the click, because
  // cmdAdvancedWater_Click asks for the file and opens the window within the one call.
  ui.answerFile(work.write("w.PE1", "/x.csv\r\n 2001          2001 \r\n01-01-2020/00:00:00\r\n\"\"\r\n"));
  // The checks sit inside the script, so they would be skipped without a word if the window never
  // opened. The flag turns that into a failure, and setUpShown below does the same for the set-up
  // form.
  bool waterShown = false;
  host.expectForm<frmAdvWater>([&](frmAdvWater& w) {
    waterShown = true;
    dialogChecks(w, f());
  });
  f().cmdAdvancedWater_Click();
  EXPECT_TRUE(waterShown);

  // The weekly calendar beside the form, the progress window over it.
  app.frmCalendar.show();
  app.frmProgress->setCaption("Tolvane");
  plat::qt::showOwned(*app.frmProgress, f());
  // Passing both windows in one call has them checked together, while they are on the screen at
  // the same time.
  EXPECT_EQ(qtest::problemsOf({&*app.frmCalendar, &*app.frmProgress}), "");
  app.frmCalendar.hide();
  app.frmProgress.unload();

  // The set-up form from the main menu.
  bool setUpShown = false;
  host.expectForm<frmSetUp>([&](frmSetUp& s) {
    setUpShown = true;
    EXPECT_EQ(qtest::escapeProblem(s), "");
  });
  app.LoadSetUpForm();
  EXPECT_TRUE(setUpShown);

  // The water series conversion, empty and with the suite's series open and checked.
  frmTier5Water& t = *app.frmTier5Water;
  app.frmStartUp->mnuTier5_Click();
  EXPECT_EQ(qtest::problemsOf({&t}), "") << "no series";
  // The file answer is queued before mnuOpen_Click, which takes it. cmdRead_Click then works on
  // the series that is open, so the three steps cannot change places.
  ui.answerFile(suite / "water/series.csv");
  t.mnuOpen_Click();
  t.cmdRead_Click();
  EXPECT_EQ(qtest::problemsOf({&t}), "") << "a series checked";
  EXPECT_EQ(qtest::shownPathProblem(*t.lblFileName2), "");
  // The label may shorten a long path, so the whole path is not demanded here, just that the
  // file's own name survives at the end.
  EXPECT_TRUE(t.lblFileName2->shownText().endsWith("/series.csv")) << fromQ(t.lblFileName2->shownText());
  t.mnuClose_Click();
  EXPECT_TRUE(host.problems().isEmpty()) << fromQ(host.problems().join(", "));
}

TEST_F(AnalysisForm, ClearingRestoresTheDefaultsThroughTheHandlers) {
  // A form set up for type 9, with values clearing leaves alone.
  f().cmbType->setText("9. Maximum X-Day Exposure in N Weeks");
  f().txtWeek1->setText("3");
  f().txtOtherYear1->setText("12");
  f().txtApplicatorAge->setText("21");
  f().txtResFile->setText("/x/a.R10");
  f().chkMaxFile->setValue(1);
  f().txtMaxFileName->setText("m.MAX");
  f().optTeens->setValue(true);
  f().optFemale->setValue(true);
  // Makes sure that the frame is showing before the clear. Without this, finding it hidden
  // afterwards would prove nothing.
  ASSERT_TRUE(f().fraPregnant->isVisibleTo(&f()));
  f().chkSeasonAll->setValue(0);
  f().chkRaceHisp->setValue(0);
  f().txtNSIMS->setText("250");
  f().cmbSPD->setText("Disk");
  f().txtSPD->setText("r.TXT");
  f().chkSelfCal->setValue(0);

  f().cmdClearForm_Click();
  EXPECT_EQ(state.run.g_AnalysisType, 1);
  // Clearing is not the same as opening afresh. The MOE boxes end up empty where a new form shows
  // 1, and week 1 keeps its 3 although the return to type 1 hides the box. cmdZenithcalc goes
  // disabled because just types 8 and 9 offer it.
  checkAll(f(), {{"txtWeek1", false, {}, "3"},
                 {"chkMaxFile", false, {}, "0"},
                 {"txtMaxFileName", false, {}, ""},
                 {"cmdZenithcalc", true, false, {}},
                 {"txtMOEOral", true, {}, ""},
                 {"txtMOEInhal", {}, {}, ""},
                 {"txtMOEDerm", {}, {}, ""},
                 {"txtNSIMS", {}, {}, "1"},
                 {"txtSeed", {}, {}, "1"},
                 {"txtSPD", false, {}, ""},
                 {"optInfants", {}, {}, "true"},
                 {"optMF", {}, {}, "true"},
                 {"optAllFemales", {}, {}, "false"},
                 {"fraPregnant", false, {}, {}},
                 {"fraInfants", true, {}, {}},
                 {"chkRaceHisp", {}, {}, "1"},
                 {"chkRaceAll", {}, {}, "1"},
                 {"chkSeasonAll", {}, {}, "1"},
                 {"chkSelfCal", {}, {}, "0"},  // clearing leaves it
                 {"txtOtherYear1", false, {}, "12"},
                 {"txtApplicatorAge", {}, {}, "21"},
                 {"txtResFile", {}, {}, "/x/a.R10"},
                 {"chkDMF", {}, false, "0"}});
}

// DistributionsLoaded and the AGM name serve as markers: the non-dietary handler resets the one to
// 0 and empties the other, so their values after the clear tell whether it ran.
TEST_F(AnalysisForm, ClearingRaisesAHandlerOnlyForAValueThatChanges) {
  // Unchecked already: clearing's unchecking raises nothing.
  state.DistributionsLoaded = 1;
  f().txtAGM->setText("kept.AGM");
  f().cmdClearForm_Click();
  EXPECT_EQ(state.DistributionsLoaded, 1);
  EXPECT_EQ(f().txtAGM->text(), "kept.AGM");
  // Checked: unchecking runs the non-dietary handler, which empties the AGM name.
  state.RecallInProgress = 1;
  // With RecallInProgress set, ticking the box rearranges the form without opening the non-dietary
  // dialog.
  f().chkNonDietary->setValue(1);
  state.RecallInProgress = 0;
  // The markers are set after the box is ticked. Set earlier, they could be changed by the ticking
  // itself, and the test could not tell which of the two steps did it.
  f().txtAGM->setText("list.AGM");
  state.DistributionsLoaded = 1;
  f().cmdClearForm_Click();
  EXPECT_EQ(state.DistributionsLoaded, 0);
  EXPECT_EQ(f().txtAGM->text(), "");
  // The form has two region frames of which one shows at a time. fraRegion2 is the one that a form
  // without non-dietary input shows, so its return confirms that the handler also put the layout
  // back.
  EXPECT_FALSE(f().fraRegion->isVisibleTo(&f()));
  EXPECT_TRUE(f().fraRegion2->isVisibleTo(&f()));
}

TEST_F(AnalysisForm, HidingKeepsEverythingAndClosingStartsAfresh) {
  f().txtAnalysis->setText("kept");
  f().chkbw->setValue(0);
  // These values differ from the 1 that an opening form stores, so finding 1 again at the end
  // shows that the new form wrote them.
  state.run.g_DivideByBodyWeight = 0;
  state.run.g_UseStatWeights = 0;
  // Exit from the menu just hides the form, and Compute brings the same one back with its controls
  // untouched. Closing the window, further down, unloads it.
  f().mnuExit_Click();
  EXPECT_FALSE(f().isVisible());
  app.frmStartUp->mnuCompute_Click();
  EXPECT_TRUE(f().isVisible());
  EXPECT_EQ(f().txtAnalysis->text(), "kept");
  EXPECT_EQ(f().chkbw->value(), 0);

  EXPECT_TRUE(f().close());
  // Lets the events queued by the closing run before isLoaded() is read.
  QApplication::processEvents();
  EXPECT_FALSE(app.frmDoRu.isLoaded());
  app.frmStartUp->mnuCompute_Click();
  // f() is asked again after the reload, here as throughout. A reference or control pointer kept
  // from before the close would point into a form that no longer exists.
  EXPECT_EQ(f().txtAnalysis->text(), "");
  EXPECT_EQ(f().chkbw->value(), 1);
  EXPECT_EQ(state.run.g_DivideByBodyWeight, 1);
  EXPECT_EQ(state.run.g_UseStatWeights, 1);
}

// A working folder of about 200 characters, with dots and blanks and a name ending in a
// blank: the form fits the screen as before, and the default-folder label keeps the folder
// whole on one line of its own, elided in its middle, the whole text as its tool tip; so
// too after the set-up form names the folder.
TEST_F(AnalysisForm, ALongWorkingFolderIsElidedInTheDefaultFolderLabel) {
  // The fixed pieces alone come to 76 + 75 + 52 = 203 characters, so the length asserted below is
  // reached however short the work folder's own path is.
  const std::string longFolder = work.folder() + std::string(70, 'a') + ".v1 2/" + std::string(70, 'b') +
                                 " c.d/" + std::string(50, 'e') + " /";
  ASSERT_GE(longFolder.size(), 200u);
  const auto check = [&](const std::string& text) {
    plat::qt::Label& l = *f().lbldefaultdir;
    // controlText gives the full text that the label holds, while shownText, used below, gives the
    // lines as drawn. The path may be cut in the second but not in the first.
    EXPECT_EQ(plat::qt::controlText(&l), text);
    EXPECT_EQ(plat::qt::test::problemsOf({&f()}), "");
    const QStringList lines = l.shownText().split('\n');
    // In the label's opening text the path follows "reports: " on the same line, so a shown line
    // that starts with a slash exists only if the label has moved the path to a line of its own.
    const auto path = std::find_if(lines.begin(), lines.end(), [](const QString& line) { return line.startsWith('/'); });
    ASSERT_NE(path, lines.end()) << fromQ(l.shownText());
    // U+2026 is the ellipsis. Together with the kept ending, a blank and a slash, it shows that
    // the cut fell before the end of the path.
    EXPECT_TRUE(path->contains(QChar(0x2026))) << fromQ(*path);
    EXPECT_TRUE(path->endsWith(" /")) << fromQ(*path);
    // The measured width of the cut line must fit inside the label, and the label must be as tall
    // as its wrapped lines need, or text would be clipped.
    EXPECT_LE(l.fontMetrics().horizontalAdvance(*path), l.contentsRect().width());
    EXPECT_LE(lines.size(), 5) << fromQ(l.shownText());
    EXPECT_GE(l.height(), l.heightForWidth(l.width()));
    // grab() makes the label paint itself, so the painting code runs on the long text before the
    // tool tip is read.
    l.grab();
    EXPECT_EQ(plat::qt::pathFromQ(l.toolTip()), text);
  };
  state.setup.g_WorkingFolder = longFolder;
  // The open form took its label from the earlier folder, so it is closed and opened again to
  // build the label from the new setting.
  EXPECT_TRUE(f().close());
  QApplication::processEvents();
  app.frmStartUp->mnuCompute_Click();
  check("Default folder (directory) to read Tolvane files and write reports: " + longFolder +
        "\nUse 'File | Set Up' from main menu to change default folder.");

  // The second route to the label: a saved set-up rewrites it with other wording and with the
  // folder already after a line break.
  saveWorkingFolderBySetUp(longFolder);
  check("Default subdirectory to read/write Tolvane-VEZE files = \n" + longFolder);
}

TEST_F(AnalysisForm, TheDefaultFolderLabelFollowsASavedSetUp) {
  plat::qt::ScriptedModalHost host;
  plat::qt::ScopedModalHost scope(host);
  host.expectForm<frmSetUp>([&](frmSetUp& s) {
    // The folder is typed without a closing slash, and the label is expected to show it with one.
    s.txtResFiles->setText(QString::fromStdString(suite.path()));
    s.cmdOkay_Click();
  });
  app.frmStartUp->mnuSetup_Click();
  EXPECT_EQ(f().lbldefaultdir->text().toStdString(),
            "Default subdirectory to read/write Tolvane-VEZE files = \n" + suite.path() + "/");
  EXPECT_FALSE(f().isVisible());
}

// One row per analysis type: the period captions ("" = hidden), the calendar, chkCEC
// shown, cmdSingleInd enabled, the plot captions, chkDataDump enabled, the max file.
struct TypeRow {
  // An empty caption means that the label and its box are both hidden. Captions are compared to
  // the last character, so the blanks and colons that differ between types are part of the table.
  int type;
  QString week1, week2, slide;
  bool calendar, cec, single;
  QString savePlot, plotFN;
  bool dataDump, maxFile;
};

TEST_F(AnalysisForm, EachTypeLaysOutItsPeriodsAndOutputs) {
  const QString plt = "Plot Filename(*.plt):";
  const std::vector<TypeRow> rows = {
      {1, "", "", "", false, true, true, "Save Plot File", plt, true, false},
      {2, "Day of year:", "", "", true, true, true, "Save Plot File", plt, true, false},
      {3, "  First     Day:", "  Last        Day:", "", true, false, false, "Save CSV File", "CVS Filename (*.csv):",
       false, false},
      {4, "First Week:", "", "Number of combined weeks (1-52)", true, true, true, "Save Plot File", plt, true, false},
      {5, "First Week:", "Last Week:", "Number of combined weeks (1-13)", true, false, false, "Save CSV File",
       "CVS Filename(*.csv):", false, false},
      {6, "First Week:", "Last Week:", "Number of combined weeks (2-13)", true, false, false, "Save CSV File:",
       "CVS Filename(*.csv)", false, false},
      {7, "First Week:", "Last Week:", "Number of combined weeks (1-13)", true, false, false, "Save CSV File:",
       "CVS Filename(*.csv)", false, false},
      {8, "First Week:", "", "Number of combined weeks (1-52)", true, true, true, "Save Plot File:", plt, false, true},
      {9, "First Week=", "X Days (2-91)=", "N weeks   (2-52) = ", true, true, true, "Save Plot File", plt, false,
       true},
      {10, "", "", "", false, false, true, "Save Plot File", plt, false, false},
  };
  for (const TypeRow& r : rows) {
    SCOPED_TRACE("type " + std::to_string(r.type));
    // Each pass first ticks the boxes and fills in a plot name, so that the type change has
    // something to undo. The first row chooses type 1, which is already chosen on opening, and
    // still expects the name emptied, so choosing the same entry again must run the handler too.
    f().chkCEC->setValue(1);
    f().chkDataDump->setValue(1);
    f().txtPlotFN->setText("p.PLT");
    ASSERT_TRUE(f().cmbType->setListIndex(r.type - 1));
    EXPECT_EQ(state.run.g_AnalysisType, r.type);
    const std::pair<QLabel*, QLineEdit*> periods[] = {
        {f().lblweek1, f().txtWeek1}, {f().lblweek2, f().txtWeek2}, {f().lblSlide, f().txtSlide}};
    const QString captions[] = {r.week1, r.week2, r.slide};
    for (int i = 0; i < 3; ++i) {
      // The caption, its box and the table entry go together: for type 4 the first and third pairs
      // show and the second is hidden. The text of a hidden label is not compared.
      EXPECT_EQ(periods[i].first->isVisibleTo(&f()), !captions[i].isEmpty()) << i;
      EXPECT_EQ(periods[i].second->isVisibleTo(&f()), !captions[i].isEmpty()) << i;
      if (!captions[i].isEmpty()) {
        EXPECT_EQ(periods[i].first->text(), captions[i]);
      }
    }
    EXPECT_EQ(f().cmdCalendar->isVisibleTo(&f()), r.calendar);
    EXPECT_EQ(f().chkCEC->isVisibleTo(&f()), r.cec);
    // A tick survives where the type offers the box and is removed where it does not, so a hidden
    // box cannot stay ticked. chkDataDump follows the same rule, though it is disabled and not
    // hidden.
    EXPECT_EQ(f().chkCEC->value(), r.cec ? 1 : 0);
    EXPECT_EQ(f().cmdSingleInd->isEnabled(), r.single);
    EXPECT_EQ(f().chkSavePlot->text(), r.savePlot);
    EXPECT_EQ(f().lblPlotFN->text(), r.plotFN);
    EXPECT_EQ(f().txtPlotFN->text(), "");
    EXPECT_EQ(f().chkDataDump->isEnabled(), r.dataDump);
    EXPECT_EQ(f().chkDataDump->value(), r.dataDump ? 1 : 0);
    EXPECT_EQ(f().chkMaxFile->isVisibleTo(&f()), r.maxFile);
    EXPECT_EQ(f().cmdZenithcalc->isEnabled(), r.maxFile);
    // No row ticks non-dietary input, so the season frame stays the same for all ten types. The
    // next test covers the other frame.
    EXPECT_EQ(f().fraSeason2->isVisibleTo(&f()), true);
    EXPECT_EQ(f().fraSeason->isVisibleTo(&f()), false);
  }
}

TEST_F(AnalysisForm, TypeEightToFiveAndTheSeasonFramesOfTypeOne) {
  f().cmbType->setText("8. Maximum 1-Day Exposure in N Weeks");
  // Both boxes are ticked under type 8, which offers them. Type 5 offers neither, so it must
  // untick them as well as hide them.
  f().chkMaxFile->setValue(1);
  f().chkCEC->setValue(1);
  f().cmbType->setText("5. N-Week Avg Exposure (Sequential Series)");
  EXPECT_EQ(f().chkMaxFile->value(), 0);
  EXPECT_FALSE(f().chkMaxFile->isVisibleTo(&f()));
  EXPECT_FALSE(f().cmdZenithcalc->isEnabled());
  EXPECT_EQ(f().chkCEC->value(), 0);
  EXPECT_FALSE(f().chkCEC->isVisibleTo(&f()));
  EXPECT_FALSE(f().cmdCEC->isVisibleTo(&f()));
  EXPECT_FALSE(f().cmdSingleInd->isEnabled());
  EXPECT_EQ(f().chkSavePlot->text(), "Save CSV File");
  EXPECT_EQ(f().lblPlotFN->text(), "CVS Filename(*.csv):");

  state.RecallInProgress = 1;  // no dialog: only the arrangement
  f().chkNonDietary->setValue(1);
  state.RecallInProgress = 0;
  EXPECT_FALSE(f().fraSeason->isVisibleTo(&f())) << "seasons only for type 1";
  // fraSeason needs two things at once, type 1 and non-dietary input. The box was ticked under
  // type 5, so the change of type alone has to bring the frame out, and type 2 has to put it away
  // again.
  f().cmbType->setText("1. Single Day Exposure (Random Days)");
  EXPECT_TRUE(f().fraSeason->isVisibleTo(&f()));
  EXPECT_FALSE(f().fraSeason2->isVisibleTo(&f()));
  f().cmbType->setText("2. Single Day Exposure (Day Specific)");
  EXPECT_FALSE(f().fraSeason->isVisibleTo(&f()));
  EXPECT_TRUE(f().fraSeason2->isVisibleTo(&f()));
}

TEST_F(AnalysisForm, AListTextOfNoTypeChangesNothingAfterTheFirstStep) {
  f().cmbType->setText("4. N-Week Avg Exposure (Week Specific)");
  // Type 4 enables this box, so finding it disabled later is the sign that the handler's first
  // step ran, while the kept plot name and type number show that the later steps did not.
  f().chkDataDump->setValue(1);
  f().txtPlotFN->setText("keep.PLT");
  f().cmbType->addItem("Other analysis");
  f().cmbType->setText("Other analysis");
  EXPECT_EQ(state.run.g_AnalysisType, 4);
  EXPECT_FALSE(f().chkDataDump->isEnabled()) << "step 1 runs";
  EXPECT_EQ(f().txtPlotFN->text(), "keep.PLT");
  EXPECT_EQ(f().lblSlide->text(), "Number of combined weeks (1-52)");
  EXPECT_TRUE(f().txtSlide->isVisibleTo(&f()));
}

TEST_F(AnalysisForm, PopulationChoicesFollowTheirRules) {
  auto visible = [&](QWidget* w) { return w->isVisibleTo(&f()); };
  // Female 13-49, then Adults 50+.
  f().optFemale13_49->setValue(true);
  // The 13-49 choice also picks Female and locks the sex frame. Going on to Adults 50+ unlocks the
  // frame but does not bring back the earlier sex, so Female stays chosen.
  EXPECT_TRUE(f().optFemale->value());
  EXPECT_FALSE(f().fraSex->isEnabled());
  EXPECT_TRUE(visible(f().fraPregnant));
  EXPECT_TRUE(f().optAllFemales->value());
  f().optAdults50->setValue(true);
  EXPECT_TRUE(f().fraSex->isEnabled());
  EXPECT_TRUE(f().optFemale->value());
  EXPECT_FALSE(visible(f().fraPregnant));

  // Other with its ages, then Female only or Both Sexes.
  struct OtherCase {
    const char *low, *high;
    bool pregnancy;
  };
  // Both limits are inclusive: 13 to 49 brings the pregnancy frame, while one year lower at the
  // bottom or one higher at the top does not.
  for (const OtherCase& c : {OtherCase{"13", "49", true}, OtherCase{"12", "49", false}, OtherCase{"13", "50", false}}) {
    // Going back to Both Sexes first makes the later choice of Female a real change, so that its
    // handler runs for each pair of ages.
    f().optMF->setValue(true);
    f().optOther->setValue(true);
    EXPECT_TRUE(visible(f().txtOtherYear1));
    EXPECT_TRUE(f().txtOtherYear1->isEnabled());
    f().txtOtherYear1->setText(c.low);
    f().txtOtherYear2->setText(c.high);
    f().optFemale->setValue(true);
    EXPECT_EQ(visible(f().fraPregnant), c.pregnancy) << c.low << "-" << c.high;
    f().optMF->setValue(true);
    EXPECT_FALSE(visible(f().fraPregnant));
  }
  // The lower Other age and the infant-status frame.
  struct LowCase {
    const char* low;
    bool infants;
  };
  // The order of the rows matters, because a text that is no number leaves the frame as it was.
  // "abc" follows 4, which hid the frame, and so finds it hidden. A leading blank does no harm: "
  // 2" counts as 2.
  for (const LowCase& c : {LowCase{"3", true}, LowCase{"4", false}, LowCase{"abc", false}, LowCase{" 2", true}}) {
    f().txtOtherYear1->setText(c.low);
    f().txtOtherYear1_LostFocus();
    EXPECT_EQ(visible(f().fraInfants), c.infants) << c.low;
  }
  // The same text now follows " 2", which showed the frame, so here it must stay visible.
  f().txtOtherYear1->setText("abc");
  f().txtOtherYear1_LostFocus();
  EXPECT_TRUE(visible(f().fraInfants)) << "a text that is no number leaves the frame";
  int key = 13;
  f().txtOtherYear1->setText("9");
  emit f().txtOtherYear1->KeyPress(key);
  EXPECT_FALSE(visible(f().fraInfants)) << "Enter checks as leaving does";

  f().optChildren1_2->setValue(true);
  EXPECT_TRUE(visible(f().fraInfants));
  EXPECT_FALSE(visible(f().txtOtherYear1));
  f().optChildren3_6->setValue(true);
  EXPECT_FALSE(visible(f().fraInfants));

  // Regions: a division cannot be unchecked under "All U.S.".
  f().chkRegion[9]->setValue(0);
  EXPECT_EQ(f().chkRegion[9]->value(), 1);
  // Unticking "All U.S." keeps the divisions ticked but frees them to be unticked one at a time.
  // Ticking it again restores them all, including number 9.
  f().chkRegion[0]->setValue(0);
  f().chkRegion[9]->setValue(0);
  EXPECT_EQ(f().chkRegion[9]->value(), 0);
  EXPECT_EQ(f().chkRegion[1]->value(), 1);
  f().chkRegion[0]->setValue(1);
  EXPECT_EQ(f().chkRegion[9]->value(), 1);

  // Seasons: only one.
  f().chkSummer->setValue(1);
  // Ticking one season unticks "All", and unticking that season leaves none chosen. "All" does not
  // come back by itself, unlike the race box below, which is ticked again once the four races are.
  EXPECT_EQ(f().chkSeasonAll->value(), 0);
  f().chkSummer->setValue(0);
  for (auto* c : {f().chkSeasonAll, f().chkSpring, f().chkSummer, f().chkFall, f().chkWinter})
    EXPECT_EQ(c->value(), 0);

  // Races.
  f().chkRaceHisp->setValue(0);
  EXPECT_EQ(f().chkRaceAll->value(), 0);
  f().chkRaceHisp->setValue(1);
  EXPECT_EQ(f().chkRaceAll->value(), 1);
  f().chkRaceAll->setValue(0);
  EXPECT_EQ(f().chkRaceAll->value(), 0);
  EXPECT_EQ(f().chkRaceWhite->value(), 1) << "unchecking All leaves the four";
}

TEST_F(AnalysisForm, MonteCarloBoxesCheckWhatIsTyped) {
  // "after" is what the box holds once Enter is pressed. A text that is no number is replaced
  // without a message, by 10 for the iterations and 1 for the seed. A number out of range stays as
  // typed and brings the message.
  struct Case {
    bool iterations;
    QString typed, after;
    bool message;
  };
  const std::vector<Case> cases = {
      {true, "abc", "10", false}, {true, "0", "0", true},     {true, "5001", "5001", true},
      {true, "5000", "5000", false}, {true, "2.5", "2.5", false}, {false, "abc", "1", false},
      {false, "-1", "-1", true},  {false, "1001", "1001", true}, {false, "0", "0", false},
      {false, "1000", "1000", false},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so the count below is that of this case alone and messages()[0] is
    // its own.
    ui.clearCalls();
    plat::qt::TextBox* box = c.iterations ? f().txtNSIMS : f().txtSeed;
    box->setText(c.typed);
    int enter = 13;
    emit box->KeyPress(enter);
    EXPECT_EQ(box->text(), c.after) << c.typed.toStdString();
    ASSERT_EQ(ui.messages().size(), c.message ? 1u : 0u) << c.typed.toStdString();
    if (!c.message) continue;
    EXPECT_EQ(ui.messages()[0].title, c.iterations ? "Invalid Iterations Specification" : "Invalid Seed");
    EXPECT_EQ(ui.messages()[0].text, c.iterations ? "Number of MCA Iterations must be between 1 and 5000."
                                                  : "Seed value for MCA must be between 0 and 1000.");
  }
  // The generator stays the built-in one.
  f().cmdClearForm_Click();
  EXPECT_TRUE(f().optRNGMS->value());
  EXPECT_FALSE(f().FraRNG->isVisibleTo(&f()));
}

// Two Monte Carlo boxes that both hold a refused value (recalled from older run parameters):
// leaving the first refuses it and puts the focus back there, once; the second box, never
// entered, is not checked.
TEST_F(AnalysisForm, TwoRefusedMonteCarloBoxesDoNotHandTheFocusBackAndForth) {
  // Focus moves between controls only in the active window, and the checks hang on a box losing
  // the focus, so the test stops here if the window cannot be activated.
  ASSERT_TRUE(plat::qt::test::activate(f()));
  // Both values are beyond their limits, 9000 against 5000 for the iterations and 5000 against
  // 1000 for the seed. Setting them from code checks nothing; a check comes when a box is left.
  f().txtNSIMS->setText("9000");
  f().txtSeed->setText("5000");
  f().txtNSIMS->setFocus(Qt::MouseFocusReason);
  ui.clearCalls();
  // Focus handed back and forth would ask without end: the window goes after four messages.
  ui.onMessage = [this](const plat::UiCall&) {
    if (ui.messages().size() == 4) f().hide();
  };
  f().txtSeed->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "Invalid Iterations Specification");
  EXPECT_TRUE(f().txtNSIMS->hasFocus());
  // Mended, the first box lets the user on; the second refuses when it is left.
  f().txtNSIMS->setText("100");
  // Entering the seed box is allowed although it still holds 5000. The refusal comes on the next
  // line, when the focus tries to go back to the iterations.
  f().txtSeed->setFocus(Qt::TabFocusReason);
  f().txtNSIMS->setFocus(Qt::MouseFocusReason);
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[1].title, "Invalid Seed");
  EXPECT_TRUE(f().txtSeed->hasFocus());
}

TEST_F(AnalysisForm, OutputNameBoxesTakeTheirExtensionOrRefuseAFolder) {
  int enter = 13;
  // A bare name gets the box's own extension, and a name that already ends in a dot gets just the
  // letters, so "top." becomes "top.MAX" and not "top..MAX".
  f().txtSPD->setText("report");
  emit f().txtSPD->KeyPress(enter);
  EXPECT_EQ(f().txtSPD->text(), "report.TXT");
  f().txtMaxFileName->setText("top.");
  emit f().txtMaxFileName->LostFocus();
  EXPECT_EQ(f().txtMaxFileName->text(), "top.MAX");
  EXPECT_TRUE(ui.messages().empty());
  // The backslash makes this a folder path. The name is left exactly as typed, with no extension
  // added, and one message is shown.
  f().txtDataDump->setText("out\\dump");
  emit f().txtDataDump->LostFocus();
  EXPECT_EQ(f().txtDataDump->text(), "out\\dump");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "Tolvane DataDump File");
}

// The boxes that hold file names give the run check what is typed, letters beyond ASCII and
// beyond Latin-1 as the file system holds them; a name the form completes shows readable.
TEST_F(AnalysisForm, FileNameBoxesGiveTheRunCheckTheNamesAsTyped) {
  const char* typed = "Résumé d’été";  // UTF-8
  struct Case {
    plat::qt::TextBox* box;
    // A pointer to member pairs each text box with the RunCheckWindow string it must fill, so a
    // single loop can check eight boxes.
    std::string RunCheckWindow::*field;
  };
  for (const Case& c : {Case{f().txtResFile, &RunCheckWindow::txtResFile}, Case{f().txtDMF, &RunCheckWindow::txtDMF},
                        Case{f().txtAGM, &RunCheckWindow::txtAGM}, Case{f().txtSPD, &RunCheckWindow::txtSPD},
                        Case{f().txtPlotFN, &RunCheckWindow::txtPlotFN},
                        Case{f().txtDataDump, &RunCheckWindow::txtDataDump},
                        Case{f().txtMaxFileName, &RunCheckWindow::txtMaxFileName},
                        Case{app.frmCEC->txtCECFlName, &RunCheckWindow::txtCECFlName}}) {
    c.box->setText(QString::fromUtf8(typed));
    // The call binds before the .* operator, so this reads the chosen field from the window that
    // runCheckWindow() returns. The field is a std::string, so the texts are compared byte by byte
    // as UTF-8.
    EXPECT_EQ(f().runCheckWindow().*c.field, typed) << c.box->objectName().toStdString();
  }
  int enter = 13;
  emit f().txtSPD->KeyPress(enter);
  EXPECT_EQ(f().txtSPD->text(), QString::fromUtf8(typed) + ".TXT");
}

TEST_F(AnalysisForm, TheRunCheckReadsAndRewritesTheFormsControls) {
  f().txtAnalysis->setText("check");
  int error = 0;
  // With nothing but the analysis name filled in, the check must set the error and stop at its
  // first message.
  f().CheckRunParameters(0, 0, CheckMode::Check, 0, error);
  EXPECT_EQ(error, 1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "Insufficient information to procede");
  // The opening values pass the population choice; the report name the check normalises
  // is written back into its box.
  EXPECT_EQ(f().runCheckWindow().chkRegion[0], 1);
  f().cmbSPD->setText("Disk");
  f().txtSPD->setText("out");
  // A snapshot taken before the check: the name has no extension yet, so the ".TXT" found later
  // was added by CheckRunParameters.
  RunCheckWindow w = f().runCheckWindow();
  EXPECT_EQ(w.txtSPD, "out");
  ui.clearCalls();
  dietarySetUp();
  // The flag still holds 1 from the first check, so it is reset before being passed again.
  error = 0;
  f().CheckRunParameters(0, 0, CheckMode::Save, 0, error);
  EXPECT_EQ(error, 0) << (ui.lastMessage() ? ui.lastMessage()->text : "");
  // The box gets the name with its extension, "out.TXT", while the run state holds it with the
  // working folder in front. The folder is joined on as it stands, so it has to carry its own
  // closing slash.
  EXPECT_EQ(f().txtSPD->text(), "out.TXT");
  EXPECT_EQ(state.run.g_ReportFile, state.setup.g_WorkingFolder + "out.TXT");
}

}  // namespace
}  // namespace tolv10
