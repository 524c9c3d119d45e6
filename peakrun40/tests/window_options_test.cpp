// The analysis options of the main window: the cascades of the check boxes and option
// buttons, Clear Form, the leave checks of the boxes and the percentile lists.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "peakrun40/tests/window_fixture.h"
#include "testing/widget_input.h"

namespace {

using acutewin::AcuteWindow;
using peakrun40::frmAcute;
using plat::Answer;
using plat::qt::fromQ;

// The window with a Monte Carlo residue file open.
struct OpenWindow {
  // Opens a file tagged MC with one row, then drops the calls recorded while opening, so that a
  // test counts only the messages it causes itself. EXPECT stands here because the ASSERT macros
  // return from the function, which a constructor does not allow.
  OpenWindow() {
    acutewin::ResidueFileSpec spec;
    spec.tag = "MC";
    spec.pointerColumns = 1;
    spec.rows = {acutewin::ResidueFileSpec::row(1, 1, {0.5f, 2, 0})};
    EXPECT_TRUE(a.open(a.residueFile("mc.R10", spec)));
    a.ui.clearCalls();
  }
  // Looks a control up by its object name, at any depth under the main window, so that the tables
  // below can list controls as plain strings. A name that matches nothing is reported with its
  // spelling.
  QWidget* find(const char* name) const {
    auto* c = a.w->findChild<QWidget*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  AcuteWindow a;
};

class AcuteOptions : public ::testing::Test {
 protected:
  OpenWindow open;
  // A shorthand into the window above. Members are initialized in the order they are declared, so
  // this reference has to stay after open.
  AcuteWindow& a = open.a;
};

TEST_F(AcuteOptions, CascadesOfTheOptionControls) {
  // One row of the table: act drives the controls, then the lists say how they must look. The rows
  // fill the fields by position, so an empty brace means nothing is checked for that list, and a
  // new field belongs at the end, or every row shifts.
  struct Case {
    const char* name;
    std::function<void(frmAcute&, peakrun40::AcuteRunState&)> act;
    std::vector<const char*> shown, hidden, checked, unchecked, disabled;
    // For what the lists cannot express, such as texts and the state of option buttons; it runs
    // after the lists have been checked.
    std::function<void(frmAcute&)> more = nullptr;
  };
  const Case cases[] = {
      {"Save Acute Rpt checked",
       [](frmAcute& w, auto&) {
         // Ticked first so that there is something to undo: ticking the report box has to clear
         // this one, which the row then expects unchecked.
         w.chkDWLOC->setValue(1);
         w.chkSaveRpt->setValue(1);
       },
       {"lblRptFile", "txtRptFile", "chkSavePlot"}, {"txtPlotfile"}, {"chkSaveRpt"}, {"chkDWLOC", "chkSavePlot"}, {},
       [](frmAcute& w) { EXPECT_EQ(fromQ(w.lblPlotFile->text()), "File Name (*.PLT)"); }},
      {"Save Acute Rpt unchecked keeps the plot box's state",
       [](frmAcute& w, auto&) {
         // Unticking the report box hides the plot box and its file name but leaves the plot tick
         // standing, so the row lists chkSavePlot both as hidden and as checked.
         w.chkSaveRpt->setValue(1);
         w.chkSavePlot->setValue(1);
         w.chkSaveRpt->setValue(0);
       },
       {}, {"lblRptFile", "txtRptFile", "chkSavePlot", "lblPlotFile", "txtPlotfile"}, {"chkSavePlot"}, {}, {}},
      {"eating occasion with Monte Carlo",
       [](frmAcute& w, auto&) {
         w.chkMonteCarlo->setValue(1);
         w.optLineItem->setValue(true);
       },
       {"chkReversal", "chkHoldRes", "txtIterations", "lblSeed"}, {"fraRNG"}, {}, {}, {}},
      {"eating occasion without Monte Carlo", [](frmAcute& w, auto&) { w.optLineItem->setValue(true); },
       {"chkReversal"}, {"chkHoldRes"}, {}, {"chkHoldRes"}, {}},
      {"reversal, then daily total",
       [](frmAcute& w, auto&) {
         // The effects of reversal are checked inside the act, because the change to the daily
         // total undoes them: the CEC frame comes back, the half-life box hides and its 12 is
         // erased.
         w.optLineItem->setValue(true);
         w.chkReversal->setValue(1);
         EXPECT_TRUE(w.fraCEC->isHidden());
         EXPECT_FALSE(w.txtHalfLife->isHidden());
         w.txtHalfLife->setText("12");
         w.optDaily->setValue(true);
       },
       {"fraCEC"}, {"chkReversal", "lblHalfLife", "txtHalfLife", "chkHoldRes"}, {}, {"chkReversal"}, {},
       [](frmAcute& w) { EXPECT_TRUE(w.txtHalfLife->text().isEmpty()); }},
      {"Monte Carlo unchecked keeps the texts",
       [](frmAcute& w, auto&) {
         // Hiding and clearing are separate effects here: the iterations box is hidden with its 10
         // kept for the next tick, while the hold box loses its tick.
         w.chkMonteCarlo->setValue(1);
         w.txtIterations->setText("10");
         w.optLineItem->setValue(true);
         w.chkHoldRes->setValue(1);
         w.chkMonteCarlo->setValue(0);
       },
       {}, {"txtIterations", "lblIterations", "txtSeed", "lblSeed", "fraRNG", "chkHoldRes"}, {}, {"chkHoldRes"},
       {"chkCumulative"}, [](frmAcute& w) { EXPECT_EQ(fromQ(w.txtIterations->text()), "10"); }},
      {"Save CEC File by percentiles",
       [](frmAcute& w, auto&) { w.chkSaveCEC->setValue(1); },
       {"lblCECFlName", "txtCECFlName", "txtNRecords", "txtMinPerc", "chkSurpress", "chkCumulative", "lblLowPctl",
        "cmdCumCECHelp", "chkExcel", "lblHighPctl", "fraCECBase", "cmbLowPctl", "cmbHighPctl"},
       {"txtLowExpAmt", "txtHighExpAmt", "cmdRepeatCEC"}, {}, {}, {"chkCumulative"},
       [](frmAcute& w) { EXPECT_TRUE(w.optPercentile->value()); }},
      {"exposure amounts, then Save CEC File off and on",
       [](frmAcute& w, auto&) {
         // The choice of exposure amounts must outlast the box being switched off: when it is
         // ticked again the two amount boxes return, not the percentile lists, and the labels
         // still speak of amounts.
         w.chkSaveCEC->setValue(1);
         w.optExpAmt->setValue(true);
         EXPECT_EQ(fromQ(w.lblLowPctl->text()), "Low Exposure Amt");
         w.chkSaveCEC->setValue(0);
         EXPECT_TRUE(w.txtLowExpAmt->isHidden());
         EXPECT_TRUE(w.fraCECBase->isHidden());
         w.chkSaveCEC->setValue(1);
       },
       {"txtLowExpAmt", "txtHighExpAmt"}, {"cmbLowPctl", "cmbHighPctl"}, {}, {}, {},
       [](frmAcute& w) { EXPECT_EQ(fromQ(w.lblHighPctl->text()), "High Exposure Amt"); }},
      {"Redo Last CEC shown with its data",
       [](frmAcute& w, auto& s) {
         // Set before the tick, since ticking the CEC box is the only event in this row that can
         // bring the button up. The percentile row above, without this flag, expects the button
         // hidden.
         s.RedoCecAvailable = 1;
         w.chkSaveCEC->setValue(1);
       },
       {"cmdRepeatCEC"}, {}, {}, {}, {}},
      {"Cumulative CEC enabled for cumulative files",
       [](frmAcute& w, auto& s) {
         // The counterpart of the percentile row, which ticks the CEC box alone and finds the
         // cumulative box disabled. Here the state flag and Monte Carlo are both in place before
         // the CEC box is ticked.
         s.CumulativeRdfs = 1;
         w.chkMonteCarlo->setValue(1);
         w.chkSaveCEC->setValue(1);
       },
       {"chkCumulative"}, {}, {}, {}, {}, [](frmAcute& w) { EXPECT_TRUE(w.chkCumulative->isEnabled()); }},
      {"the spreadsheet format exchanges the CEC extension",
       [](frmAcute& w, auto&) {
         // Setting the text moves no focus, so the leave handler is called by hand to add the
         // extension. The name then goes from run to run.CEC, to run.CSV with the spreadsheet
         // tick, and back to run.CEC without it.
         w.chkSaveCEC->setValue(1);
         w.txtCECFlName->setText("run");
         w.txtCECFlName_LostFocus();
         EXPECT_EQ(fromQ(w.txtCECFlName->text()), "run.CEC");
         w.chkExcel->setValue(1);
         EXPECT_EQ(fromQ(w.txtCECFlName->text()), "run.CSV");
         EXPECT_EQ(fromQ(w.lblCECFlName->text()), "File Name (*.CSV)");
         w.chkExcel->setValue(0);
       },
       {}, {}, {}, {"chkExcel"}, {}, [](frmAcute& w) { EXPECT_EQ(fromQ(w.txtCECFlName->text()), "run.CEC"); }},
      {"Two Day Average", [](frmAcute& w, auto&) { w.chkTwoDayAvg->setValue(1); }, {}, {}, {"chkTwoDayAvg"}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window for each row, as ticks and state left by one row would change what the next one
    // shows.
    OpenWindow fresh;
    frmAcute& w = *fresh.a.w;
    c.act(w, fresh.a.s);
    // In Qt isHidden tells whether the widget itself was hidden, not whether it can be seen: a
    // child of a hidden frame still answers false. The check therefore works with the window off
    // the screen, and a row has to name the children as well as the frame.
    for (const char* n : c.shown) EXPECT_FALSE(fresh.find(n)->isHidden()) << n;
    for (const char* n : c.hidden) EXPECT_TRUE(fresh.find(n)->isHidden()) << n;
    for (const char* n : c.checked) EXPECT_EQ(static_cast<plat::qt::CheckBox*>(fresh.find(n))->value(), 1) << n;
    for (const char* n : c.unchecked) EXPECT_EQ(static_cast<plat::qt::CheckBox*>(fresh.find(n))->value(), 0) << n;
    for (const char* n : c.disabled) EXPECT_FALSE(fresh.find(n)->isEnabled()) << n;
    if (c.more) c.more(w);
    // No option change may ask or warn; a message here means that a cascade ran a check.
    EXPECT_TRUE(fresh.a.ui.messages().empty());
  }
  // Checked apart from the table because this tick shows in the run state, and the closing
  // function of a row receives only the window.
  OpenWindow last;
  last.a.w->chkTwoDayAvg->setValue(1);
  EXPECT_EQ(last.a.s.TwoDayAverage, 1);
}

// Fills controls and run state, refuses the clear once, then accepts it twice. The second clear is
// needed because the first one leaves an extension in the CEC name box.
TEST_F(AcuteOptions, ClearFormAsksAndResetsTwiceAlike) {
  auto& w = *a.w;
  w.chkSaveCEC->setValue(1);
  w.chkExcel->setValue(1);
  w.txtCECFlName->setText("x.CSV");
  w.chkStandard[3]->setValue(1);
  w.txtCustomName[0]->setText("Kids");
  // Written straight into the run state, so that the test sees the clear reach past the controls
  // to the population's definition and its PAD value.
  a.s.CustomDefinitionComplete[0] = 1;
  a.s.CustomPAD[1] = 0.5f;
  w.chkMonteCarlo->setValue(1);
  w.txtIterations->setText("100");
  // Answers are queued before the click, since the question is asked and answered inside the
  // handler. After No the ticks must stand.
  a.ui.answerMessage(Answer::No);
  w.cmdClear_Click();
  EXPECT_EQ(w.chkStandard[3]->value(), 1);
  EXPECT_EQ(a.ui.messages().at(0).text,
            "Are you sure you want to clear this form? Note: Use File/Close to clear residue file name and "
            "information.");
  a.ui.answerMessage(Answer::Yes);
  w.cmdClear_Click();
  // The CEC name box, emptied, gets the extension when Excel Format is unchecked after it.
  EXPECT_EQ(fromQ(w.txtCECFlName->text()), ".CEC");
  // This time Excel Format is already unchecked, so no change of extension follows the emptying
  // and the name box ends up empty.
  a.ui.answerMessage(Answer::Yes);
  w.cmdClear_Click();
  EXPECT_EQ(w.chkStandard[3]->value(), 0);
  EXPECT_TRUE(w.txtCustomName[0]->text().isEmpty());
  EXPECT_EQ(a.s.CustomDefinitionComplete[0], 0);
  EXPECT_FLOAT_EQ(a.s.CustomPAD[1], 0);
  EXPECT_EQ(w.chkMonteCarlo->value(), 0);
  EXPECT_TRUE(w.txtIterations->text().isEmpty());
  EXPECT_EQ(w.chkSaveCEC->value(), 0);
  EXPECT_EQ(w.chkExcel->value(), 0);
  EXPECT_TRUE(w.txtCECFlName->text().isEmpty());
  // The percentile lists are reset to 99% and 100% even though they end up hidden, so a later tick
  // of the CEC box starts from the defaults.
  EXPECT_EQ(w.cmbHighPctl->count(), 2);
  EXPECT_EQ(fromQ(w.cmbHighPctl->text()), "100%");
  EXPECT_EQ(fromQ(w.cmbLowPctl->text()), "99%");
  EXPECT_TRUE(w.cmbLowPctl->isHidden());
  EXPECT_TRUE(w.optDaily->value());
  EXPECT_TRUE(w.optPercentile->value());
  EXPECT_EQ(w.chkBW->value(), 1);
  // During a run it neither asks nor clears.
  a.ui.clearCalls();
  // With the run guard up no answer is queued, and the whole call record is compared, not just the
  // messages, so that a question of any kind would fail the test.
  a.s.AnalysisRunning = 1;
  w.cmdClear_Click();
  EXPECT_TRUE(a.ui.calls().empty());
}

TEST_F(AcuteOptions, LeaveChecksOfTheBoxes) {
  auto& w = *a.w;
  struct Case {
    plat::qt::TextBox* box;
    // The handler is called directly, so these rows test the check alone, without focus or an
    // active window; the focus tests below cover the rest.
    std::function<void()> leave;
    const char* typed;
    const char* message;  // nullptr: accepted
    const char* after = nullptr;  // the box's text afterwards (nullptr: as typed)
  };
  const char* iterations = "Number of iterations must be 1-5000.";
  const char* seed = "Seed Number must be 0-32000.";
  const char* records = "Number of printed CEC records must be between 1 and 40000.";
  const char* report = "Do not include a path with the report filename (or do not use the characters \\ or : in the "
                       "filename).";
  // The rows sit on both sides of each limit: 1 and 5000 iterations pass, 0 and 5001 do not. An
  // empty iterations box passes while an empty record count is refused. For file names, a known
  // extension is replaced (plot.dwp becomes plot.PLT), an unknown one is kept and added to
  // (plot.txt.PLT), and outer spaces are trimmed.
  const Case cases[] = {
      {w.txtIterations, [&] { w.txtIterations_LostFocus(); }, "1", nullptr},
      {w.txtIterations, [&] { w.txtIterations_LostFocus(); }, "5000", nullptr},
      {w.txtIterations, [&] { w.txtIterations_LostFocus(); }, "0", iterations},
      {w.txtIterations, [&] { w.txtIterations_LostFocus(); }, "5001", iterations},
      {w.txtIterations, [&] { w.txtIterations_LostFocus(); }, "abc", iterations},
      {w.txtIterations, [&] { w.txtIterations_LostFocus(); }, "", nullptr},
      {w.txtSeed, [&] { w.txtSeed_LostFocus(); }, "0", nullptr},
      {w.txtSeed, [&] { w.txtSeed_LostFocus(); }, "32000", nullptr},
      {w.txtSeed, [&] { w.txtSeed_LostFocus(); }, "-1", seed},
      {w.txtNRecords, [&] { w.txtNRecords_LostFocus(); }, "", records},
      {w.txtNRecords, [&] { w.txtNRecords_LostFocus(); }, "40000", nullptr},
      {w.txtRptFile, [&] { w.txtRptFile_LostFocus(); }, "run1", nullptr, "run1.AC10"},
      {w.txtRptFile, [&] { w.txtRptFile_LostFocus(); }, " run1.ac10 ", nullptr, "run1.ac10"},
      // A name with letters beyond ASCII stands as typed (the file system's bytes).
      {w.txtRptFile, [&] { w.txtRptFile_LostFocus(); }, "Résumé d’été", nullptr, "Résumé d’été.AC10"},
      {w.txtRptFile, [&] { w.txtRptFile_LostFocus(); }, "c:run1", report},
      {w.txtRptFile, [&] { w.txtRptFile_LostFocus(); }, "a?b",
       "Illegal character in filename a?b  Do not use the following characters: ?*/<>|\""},
      {w.txtRptFile, [&] { w.txtRptFile_LostFocus(); }, "out/run",
       "Illegal character in filename out/run  Do not use the following characters: ?*/<>|\""},
      {w.txtPlotfile, [&] { w.txtPlotfile_LostFocus(); }, "plot", nullptr, "plot.PLT"},
      {w.txtPlotfile, [&] { w.txtPlotfile_LostFocus(); }, "plot.dwp", nullptr, "plot.PLT"},
      {w.txtPlotfile, [&] { w.txtPlotfile_LostFocus(); }, "plot.txt", nullptr, "plot.txt.PLT"},
      {w.txtCECFlName, [&] { w.txtCECFlName_LostFocus(); }, "cec.csv", nullptr, "cec.CEC"},
      {w.txtPlotfile, [&] { w.txtPlotfile_LostFocus(); }, "été’s", nullptr, "été’s.PLT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    a.ui.clearCalls();
    c.box->setText(c.typed);
    c.leave();
    if (c.message) {
      ASSERT_EQ(a.ui.messages().size(), 1u);
      EXPECT_EQ(a.ui.messages()[0].text, c.message);
    } else {
      EXPECT_TRUE(a.ui.messages().empty());
    }
    // Holds for refusals too: a refused text stays in the box exactly as typed, for the user to
    // correct.
    EXPECT_EQ(plat::qt::controlText(c.box), c.after ? c.after : c.typed);
  }
  // The minimum contribution warns once: the next leave passes without a check.
  a.ui.clearCalls();
  w.txtMinPerc->setText("0.09");
  // Three leaves with the same 0.09 warn, pass and warn again, so the message count goes 1, 1, 2.
  w.txtMinPerc_LostFocus();
  w.txtMinPerc_LostFocus();
  EXPECT_EQ(a.ui.messages().size(), 1u);
  w.txtMinPerc_LostFocus();
  EXPECT_EQ(a.ui.messages().size(), 2u);
  w.txtMinPerc->setText("50");
  w.txtMinPerc_LostFocus();
  EXPECT_EQ(a.ui.messages().size(), 2u);
  // The endpoint boxes write the state's values.
  w.txtMOE->setText("12.5");
  w.txtMOE_LostFocus();
  EXPECT_FLOAT_EQ(a.s.Res.NoelAcute, 12.5f);
}

TEST_F(AcuteOptions, TwoRefusedBoxesDoNotHandTheFocusBackAndForth) {
  auto& w = *a.w;
  // Qt gives the keyboard focus only within an active window, so without this the focus moves
  // below would raise no leave check.
  ASSERT_TRUE(plat::qt::test::activate(w));
  w.chkMonteCarlo->setValue(1);
  w.txtIterations->setText("0");
  // Both boxes now hold a value their checks refuse: 0 is below 1 iteration and -5 is below the
  // lowest seed. Neither is checked yet, as setText moves no focus.
  w.txtSeed->setText("-5");
  w.txtIterations->setFocus();
  QApplication::processEvents();
  a.ui.clearCalls();
  // Focus handed back and forth would ask without end: the window goes after four messages.
  a.ui.onMessage = [&](const plat::UiCall&) {
    if (a.ui.messages().size() == 4) w.hide();
  };
  // Leaving the iterations box runs its check, which refuses and takes the focus back. That in
  // turn leaves the seed box, whose own check must stay silent, hence one message and not two.
  w.txtSeed->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(a.ui.messages().size(), 1u);
  EXPECT_EQ(a.ui.messages()[0].text, "Number of iterations must be 1-5000.");
  EXPECT_TRUE(w.txtIterations->hasFocus());
  // Enter in a box runs its check at once.
  a.ui.clearCalls();
  plat::qt::test::key(Qt::Key_Return, "\r", Qt::NoModifier, w.txtIterations);
  EXPECT_EQ(a.ui.messages().size(), 1u);
}

// The File menu moves the focus off the box being typed in before it opens, so that its
// check runs before any File command.  Opened by its key (Alt+F), the menu bar then takes the
// keys as well: the box whose check has just refused is not checked a second time for that.
// By key as by the mouse: the check's message once, and the menu opens.
TEST_F(AcuteOptions, TheFileMenuChecksTheBoxLeftOnceByKeyAsByTheMouse) {
  struct Case {
    const char* box;
    const char* tick;
    const char* typed;
    const char* message;
  } cases[] = {
      {"txtIterations", "chkMonteCarlo", "9999", "Number of iterations must be 1-5000."},
      {"txtRptFile", "chkSaveRpt", "a/b", "Illegal character in filename a/b  Do not use the following characters: ?*/<>|\""},
      {"txtNRecords", "chkSaveCEC", "0", "Number of printed CEC records must be between 1 and 40000."},
  };
  // Each box is tried by key and by mouse, as the two ways into the menu move the focus
  // differently but must end alike.
  for (bool byKey : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.box) + (byKey ? " Alt+F" : " mouse"));
      OpenWindow fresh;
      auto& w = *fresh.a.w;
      ASSERT_TRUE(plat::qt::test::activate(w));
      // The tick comes first because it brings up the box, and a hidden box cannot take the focus.
      static_cast<plat::qt::CheckBox*>(fresh.find(c.tick))->setValue(1);
      auto* box = static_cast<plat::qt::TextBox*>(fresh.find(c.box));
      box->setFocus();
      QApplication::processEvents();
      ASSERT_EQ(QApplication::focusWidget(), box);
      // Selected so that the typed keys replace whatever the box already holds. Real key events
      // are used, as the case is about a box still being edited.
      box->selectAll();
      plat::qt::test::type(QString::fromLatin1(c.typed));
      fresh.a.ui.clearCalls();
      if (byKey) {
        plat::qt::test::accessKey(w, 'f');
      } else {
        QMenuBar* bar = w.menuBar();
        // The geometry is in the menu bar's own coordinates, which is what the mouse events sent
        // to the bar need.
        const QPoint at = bar->actionGeometry(w.mnuFile->menuAction()).center();
        plat::qt::test::mouse(bar, QEvent::MouseButtonPress, at, Qt::LeftButton);
        plat::qt::test::mouse(bar, QEvent::MouseButtonRelease, at, Qt::LeftButton);
        // Several rounds, because handling one queued event can post another, and the focus move,
        // the check and the opening of the menu must all be over before the count is taken.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
      }
      ASSERT_EQ(fresh.a.ui.messages().size(), 1u);
      EXPECT_EQ(fresh.a.ui.messages()[0].text, c.message);
      // A refusal does not block the menu: it opens, with the rejected text still in the box.
      EXPECT_TRUE(w.mnuFile->isVisible());
      EXPECT_EQ(fromQ(box->text()), c.typed);
      w.mnuFile->close();
      for (int i = 0; i < 5; ++i) QApplication::processEvents();
      // Closing the menu can hand the focus back to the box, and that must not bring the message
      // up a second time.
      EXPECT_EQ(fresh.a.ui.messages().size(), 1u);
    }
  }
}

TEST_F(AcuteOptions, PercentileCombos) {
  auto& w = *a.w;
  // Reads the high list as it stands now, blank entries included, so that its length and order can
  // be compared after each change of the low percentile.
  auto list = [&] {
    std::vector<std::string> v;
    for (int i = 0; i < w.cmbHighPctl->count(); ++i) v.push_back(fromQ(w.cmbHighPctl->itemText(i)));
    return v;
  };
  w.cmbLowPctl->setText("98%");
  w.cmbLowPctl_LostFocus();
  // Leaving the low box rebuilds the high list: the percentiles above 98% move to the front and
  // blanks fill it up to seven entries. The selection becomes 99.9%.
  EXPECT_EQ(list(), (std::vector<std::string>{"99%", "99.9%", "100%", "   ", "   ", "   ", "   "}));
  EXPECT_EQ(fromQ(w.cmbHighPctl->text()), "99.9%");
  w.cmbLowPctl->setText("99.9%");
  w.cmbLowPctl_LostFocus();
  // Above 99.9% only 100% is left, so the selection moves there; the list still has seven entries.
  EXPECT_EQ(fromQ(w.cmbHighPctl->text()), "100%");
  EXPECT_EQ(list().size(), 7u);
  // Typed without a percent sign, and still read as a number. The refusal leaves the high list as
  // the last accepted value made it, with 100% in front.
  w.cmbLowPctl->setText("94");
  w.cmbLowPctl_LostFocus();
  EXPECT_EQ(a.ui.messages().at(0).text, "Low Percentile for CEC records cannot be less than 95%.)");
  EXPECT_EQ(list()[0], "100%");
  w.cmbLowPctl->setText("99%");
  // 95% is both at the fixed lower limit and below the low percentile of 99%. The message shows
  // that the fixed limit is tested first.
  w.cmbHighPctl->setText("95%");
  w.cmbHighPctl_LostFocus();
  EXPECT_EQ(a.ui.messages().at(1).text, "High Percentile for CEC records must be greater than 95%.)");
  // 98 passes the fixed limit but is not above 99, so this time the comparison with the low
  // percentile refuses it. The messages are not cleared in this test, which makes it the third
  // one.
  w.cmbHighPctl->setText("98");
  w.cmbHighPctl_LostFocus();
  EXPECT_EQ(a.ui.messages().at(2).text,
            "High Percentile for CEC records cannot be equal to or less than the Low Percentile.)");
  EXPECT_EQ(a.ui.messages().at(2).title, "CEC Low Percentile");
}

}  // namespace
