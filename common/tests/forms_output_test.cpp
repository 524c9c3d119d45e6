// The shared output chooser and progress form, driven through their handlers and the
// scripted modal host.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/forms/frmPAD.h"
#include "common/forms/frmProgress.h"
#include "common/forms/frmSPD.h"
#include "platform/core/scripted_ui.h"
#include "platform/qt/form.h"
#include "testing/widget_input.h"
#include "testing/window_checks.h"

namespace {

using common::OutputChoice;

TEST(FormsSPD, ButtonsSetTheDestinationAndClose) {
  struct Case {
    // A pointer to the click handler lets one loop drive the three buttons without going through
    // the widgets.
    void (common::frmSPD::*handler)();
    int destination;
  };
  const Case cases[] = {{&common::frmSPD::cmdScreen_Click, 1},
                        {&common::frmSPD::cmdPrinter_Click, 2},
                        {&common::frmSPD::cmdCancel_Click, 0}};
  for (const auto& c : cases) {
    OutputChoice choice;
    // No button stands for 7, so the 0 expected after Cancel must have been set by the handler.
    choice.ReportDestination = 7;
    // The second argument is the step run for a disk file. These three handlers do not need it, so
    // it may be null.
    plat::qt::FormHolder<common::frmSPD> form([&] { return new common::frmSPD(choice, nullptr); });
    form.show();
    ((*form).*c.handler)();
    EXPECT_EQ(choice.ReportDestination, c.destination);
    EXPECT_FALSE(form->isVisible());
  }
}

TEST(FormsSPD, DiskFileRunsTheProgramsStep) {
  OutputChoice choice;
  bool accept = false;
  int calls = 0;
  plat::qt::FormHolder<common::frmSPD> holder([&] {
    // The step captures accept and calls by reference, so the same open form meets a refusal on
    // the first click and an acceptance on the second.
    return new common::frmSPD(choice, [&](OutputChoice& c) {
      ++calls;
      if (accept) c.DiskFileName = "/tmp/list.CGL";
      return accept;
    });
  });
  common::frmSPD& form = *holder;
  form.show();
  form.cmdDiskFile_Click();  // cancelled step: the chooser stays open, nothing changes
  EXPECT_EQ(choice.ReportDestination, 0);
  EXPECT_TRUE(form.isVisible());
  accept = true;
  form.cmdDiskFile_Click();
  // Destination 3 is set only after the step has returned true. The file name comes from the step
  // itself, through the choice passed to it.
  EXPECT_EQ(choice.ReportDestination, 3);
  EXPECT_EQ(choice.DiskFileName, "/tmp/list.CGL");
  EXPECT_FALSE(form.isVisible());
  // The step runs once per click; a refusal is not tried again.
  EXPECT_EQ(calls, 2);
}

TEST(FormsSPD, ModalShowEndsWithTheButtonPressed) {
  plat::qt::ScriptedModalHost host;
  // While this scope lives, modal forms go to the scripted host, so chooseOutput returns without a
  // user.
  plat::qt::ScopedModalHost scope(host);
  OutputChoice choice;
  choice.ReportDestination = 0;
  // A step must be queued before the call that opens the form. It runs while the form is shown,
  // and the click inside it ends the modal show.
  host.expectForm<common::frmSPD>([](common::frmSPD& form) {
    EXPECT_EQ(form.windowTitle(), "Send Crop Group List to:");
    EXPECT_TRUE(form.isVisible());
    form.cmdPrinter->click();
  });
  EXPECT_EQ(common::chooseOutput(choice, "Send Crop Group List to:", nullptr), 2);
  // Closed by its frame (or Escape): the caller's preset stays.
  choice.ReportDestination = 1;
  // This step presses nothing, so the form ends without a choice and chooseOutput returns the
  // preset 1.
  host.expectForm<common::frmSPD>([](common::frmSPD&) {});
  EXPECT_EQ(common::chooseOutput(choice, "Send Plot file to:", nullptr), 1);
  host.expectForm<common::frmSPD>([](common::frmSPD& form) {
    // Escape counts as Cancel, unlike the plain close above: the preset 1 becomes 0.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&form, &esc);
  });
  EXPECT_EQ(common::chooseOutput(choice, "Send Plot file to:", nullptr), 0);
  EXPECT_TRUE(host.problems().isEmpty()) << host.problems().join(", ").toStdString();
  // A queued step that no form used would mean that a dialog did not open.
  EXPECT_TRUE(host.allStepsUsed());
}

TEST(FormsProgress, CancelSetsTheFlagOnlyOnYes) {
  struct Case {
    // The variant decides the wording of the question, the button's caption and whether progress
    // is shown in a label or in a text box.
    common::ProgressVariant variant;
    plat::Answer answer;
    int flag;
    const char* question;
    const char* caption;
  };
  const Case cases[] = {
      {common::ProgressVariant::dietary(), plat::Answer::No, 0,
       "Are you sure that you want to cancel this distribution calculation", "&Cancel"},
      {common::ProgressVariant::dietary(), plat::Answer::Yes, 1,
       "Are you sure that you want to cancel this distribution calculation", "&Cancel"},
      {common::ProgressVariant::analysis(), plat::Answer::No, 0, "Are you sure that you want to cancel this analysis?",
       "&Cancel Run"},
      {common::ProgressVariant::analysis(), plat::Answer::Yes, 1,
       "Are you sure that you want to cancel this analysis?", "&Cancel Run"},
  };
  for (const auto& c : cases) {
    // The form writes its answer into this variable, so it is declared before the holder and
    // outlives the form.
    int cancel = 0;
    plat::ScriptedUi ui;
    // The answer has to be queued before the click, because the handler asks its question at once.
    ui.answerMessage(c.answer);
    plat::qt::FormHolder<common::frmProgress> holder([&] { return new common::frmProgress(cancel, ui, c.variant); });
    common::frmProgress& form = *holder;
    form.show();
    EXPECT_EQ(form.windowTitle(), "Progress");
    EXPECT_EQ(form.cmdCancel->text().toStdString(), c.caption);
    // Exactly one of the two progress widgets exists, the other pointer being null. setProgress
    // and progressText must work with either.
    EXPECT_EQ(form.lblProgress != nullptr, c.variant.useLabel);
    EXPECT_EQ(form.txtProgress == nullptr, c.variant.useLabel);
    form.setProgress("Reading a.rdf");
    EXPECT_EQ(form.progressText(), "Reading a.rdf");
    form.cmdCancel_Click();
    EXPECT_EQ(cancel, c.flag);
    // Even a Yes leaves the form open. It only raises the flag, and the form goes when its holder
    // unloads it.
    EXPECT_TRUE(form.isVisible());
    // An ASSERT, because the lines below dereference lastMessage().
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.lastMessage()->title, "Cancel Confirmation");
    EXPECT_EQ(ui.lastMessage()->text, c.question);
    EXPECT_EQ(ui.lastMessage()->buttons, plat::Buttons::YesNo);
    EXPECT_EQ(ui.lastMessage()->icon, plat::Icon::Question);
    // The close box asks the same question and leaves the form open.
    ui.answerMessage(plat::Answer::No);
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.lastMessage()->text, c.question);
    // Unloading through the holder succeeds where close() has just been refused, so the end of the
    // work does not depend on the user's answer.
    EXPECT_TRUE(holder.unload());  // the work ends
    EXPECT_FALSE(holder.isLoaded());
  }
}

// A progress line longer than the form's width widens the form: the whole line shows.
TEST(FormsProgress, ALongProgressLineWidensTheForm) {
  int cancel = 0;
  plat::ScriptedUi ui;
  plat::qt::FormHolder<common::frmProgress> holder(
      [&] { return new common::frmProgress(cancel, ui, common::ProgressVariant::analysis()); });
  common::frmProgress& form = *holder;
  form.show();
  // Pending layout work has to finish first, or the width taken next would not be that of the
  // settled form.
  QApplication::processEvents();
  const int before = form.width();
  // The text has two lines, broken at the \r\n, so the form must fit the longer of them and not
  // their sum.
  form.setProgress("Residue file: /a/folder/with/a/long/name/residues.R10\r\nCompleting CEC report: step 4 of 4; "
                   "population # 12  Sorting...");
  QApplication::processEvents();
  EXPECT_GT(form.width(), before);
  // A wider form alone does not prove that the text fits, so the label is also held against the
  // width its text asks for.
  EXPECT_GE(form.lblProgress->width(), form.lblProgress->sizeHint().width());
}

}  // namespace

namespace {

// The shared dialogs open over the window that opened them, show their texts whole and
// close on Escape as their Cancel or close box does, changing nothing.
TEST(SharedDialogs, OpenOverTheirOwnerAndCloseOnEscape) {
  plat::qt::ScriptedModalHost host;
  plat::qt::ScopedModalHost scope(host);
  QWidget owner;
  owner.resize(700, 500);
  owner.move(400, 200);
  ASSERT_TRUE(plat::qt::test::activate(owner));
  // Problems are gathered as text and compared with an empty string at the end, so a failure
  // prints what was wrong.
  std::string found;
  // One standing handler serves both dialogs, where expectForm would need a step for each.
  host.always("Form", [&](plat::qt::Form& f) {
    found += plat::qt::test::problemsOf({&f});
    found += plat::qt::test::placementProblem(f, owner);
    found += plat::qt::test::escapeProblem(f);  // last: the dialog may be gone after it
  });

  OutputChoice choice;
  // With a preset of 7, the 0 checked below can only come from Escape.
  choice.ReportDestination = 7;
  common::chooseOutput(choice, "Send report to:", nullptr, &owner);
  EXPECT_EQ(choice.ReportDestination, 0);

  plat::ScriptedUi ui;
  // 20 rows from population 14 end at index 33, the last of these 34 entries.
  std::vector<float> values(34, .5f);
  const std::vector<std::string> names(34, "Population");
  ASSERT_TRUE(plat::qt::test::activate(owner));  // the window that asks is the active one
  common::showPadWindow(ui, values, names, {"Chronic", "cmdClear", 14, 20});
  EXPECT_EQ(values, std::vector<float>(34, .5f));
  // Had a dialog not opened, the handler would have found no problems in it; the list of forms
  // shown rules that out.
  EXPECT_EQ(host.shown(), (QStringList{"frmSPD", "frmPAD"}));
  EXPECT_EQ(found, "");
}

}  // namespace
