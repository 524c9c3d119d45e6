/*
 * Pins down the scripted user interface that tests use where a program would show dialogs. A test
 * queues answers first, the code under test then calls the Ui, and each call takes its answer and
 * is recorded for later inspection. A call that finds no fitting answer does not block: it returns
 * a refusal or cancel and raises a counter. Checking that the counter is zero and the queues are
 * used up shows that the script and the calls matched.
 */
#include <gtest/gtest.h>

#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"

namespace plat {
namespace {

TEST(ScriptedUi, MessagesAreRecordedAndAnsweredFromTheQueue) {
  ScriptedUi ui;
  ui.setAppTitle("DREV Residue File Editor");
  // Answers leave in the order they were queued: No goes to "Save changes?", Yes to "Overwrite?".
  ui.answerMessage(Answer::No);
  ui.answerMessage(Answer::Yes);

  // A notice with only OK takes no queued answer.
  EXPECT_EQ(ui.msg("Residue file saved as x.R10", "File saved", Buttons::OK, Icon::Information), Answer::OK);
  EXPECT_EQ(ui.msg("Save changes?\r\nThe file has changed.", "", Buttons::YesNoCancel, Icon::Question, 2),
            Answer::No);
  EXPECT_EQ(ui.msg("Overwrite?", "Save", Buttons::YesNo), Answer::Yes);
  EXPECT_TRUE(ui.allAnswersUsed());
  EXPECT_EQ(ui.unexpectedCalls(), 0);

  const auto msgs = ui.messages();
  ASSERT_EQ(msgs.size(), 3u);
  EXPECT_EQ(msgs[0].title, "File saved");
  EXPECT_EQ(msgs[0].text, "Residue file saved as x.R10");
  EXPECT_EQ(msgs[0].icon, Icon::Information);
  EXPECT_EQ(msgs[1].title, "");  // no title given ...
  EXPECT_EQ(msgs[1].shownTitle, "DREV Residue File Editor");  // ... the program's shown
  EXPECT_EQ(msgs[1].text, "Save changes?\r\nThe file has changed.");
  EXPECT_EQ(msgs[1].buttons, Buttons::YesNoCancel);
  EXPECT_EQ(msgs[1].defaultButton, 2);
  EXPECT_EQ(msgs[1].answer, Answer::No);
  EXPECT_EQ(ui.lastMessage()->text, "Overwrite?");
}

// With nothing queued, a question gets the answer that declines, so code under test does not go on
// to delete or overwrite by default.
TEST(ScriptedUi, UnexpectedCallsGetSafeAnswersAndAreCounted) {
  ScriptedUi ui;
  EXPECT_EQ(ui.msg("Delete?", "t", Buttons::YesNo), Answer::No);
  EXPECT_EQ(ui.msg("Go on?", "t", Buttons::OKCancel), Answer::Cancel);
  ui.answerMessage(Answer::Retry);
  // The queued answer is still handed out, but counts as unexpected because YesNo has no Retry.
  EXPECT_EQ(ui.msg("Sure?", "t", Buttons::YesNo), Answer::Retry);  // not one of its buttons
  bool cancelled = false;
  InputSpec name;
  name.prompt = "Name:";
  EXPECT_EQ(ui.input(name, &cancelled), "");
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(ui.openFile(FileDialogSpec{}));
  EXPECT_FALSE(ui.chooseFolder("Folder", "/tmp"));
  ui.waitUntil([] { return false; });  // no hook: returns instead of hanging
  // Three messages, the input, the file dialog, the folder dialog and the wait without a hook: 3 +
  // 1 + 1 + 1 + 1 = 7.
  EXPECT_EQ(ui.unexpectedCalls(), 7);
  ui.clearCalls();
  EXPECT_TRUE(ui.calls().empty());
  EXPECT_EQ(ui.unexpectedCalls(), 0);
}

TEST(ScriptedUi, DialogsInputsAndDesktopCalls) {
  ScriptedUi ui;
  ui.answerInput("Chlorfen");
  // The second argument makes this a cancelled input, unlike an empty text that was confirmed.
  ui.answerInput("", true);
  ui.answerFile("/data/a.R10", 2);
  ui.answerFile(std::nullopt);
  ui.answerFolder("/data");
  ui.setPrintResult(false);

  // Starts as true so that the check after the first input proves the call cleared it.
  bool cancelled = true;
  EXPECT_EQ(ui.input({"Chemical:", "New file", "x", 100, 200}, &cancelled), "Chlorfen");
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(ui.input(InputSpec{}, &cancelled), "");
  EXPECT_TRUE(cancelled);
  int filter = 0;
  FileDialogSpec spec{"Open residue file", "Residue files (*.R10)|*.R10|All files|*.*", 1, "/data", ""};
  EXPECT_EQ(ui.openFile(spec, &filter), "/data/a.R10");
  EXPECT_EQ(filter, 2);
  // Open and save dialogs draw on the same file queue; the empty entry queued second means
  // cancelled.
  EXPECT_EQ(ui.saveFile(spec, &filter), std::nullopt);
  EXPECT_EQ(ui.chooseFolder("Pick", "/"), "/data");
  ui.beep();
  PrintJob job;
  job.lines = {"line 1", "\f", "line 2"};
  EXPECT_EQ(ui.print(job), PrintOutcome::Failed);
  EXPECT_TRUE(ui.startProgram("/suite/Longrun40", "/suite"));

  plat::testing::TempDir dir;
  const std::string report = dir.write("drev.tmp", "REPORT\r\n");
  ui.showTextFile(report, "Residue file report", true);
  // The record must hold the text as it was when shown, since a report's temporary file may be
  // reused; calls[8].contents is checked against the first bytes.
  dir.write("drev.tmp", "overwritten later");

  const auto& calls = ui.calls();
  ASSERT_EQ(calls.size(), 9u);
  EXPECT_EQ(calls[0].kind, UiCall::Kind::Input);
  EXPECT_EQ(calls[0].text, "Chemical:");
  EXPECT_EQ(calls[0].inputSpec.defaultText, "x");
  EXPECT_EQ(calls[0].inputSpec.y, 200);
  // The default InputSpec names no title and no setAppTitle came before, so the fallback title is
  // shown.
  EXPECT_EQ(calls[1].shownTitle, "Program");
  EXPECT_EQ(calls[2].dialog.initialFolder, "/data");
  EXPECT_EQ(calls[3].kind, UiCall::Kind::SaveFile);
  EXPECT_EQ(calls[5].kind, UiCall::Kind::Beep);
  EXPECT_EQ(calls[6].printJob.lines.size(), 3u);
  EXPECT_EQ(calls[7].text, "/suite/Longrun40");
  EXPECT_EQ(calls[8].title, "Residue file report");
  EXPECT_EQ(calls[8].contents, "REPORT\r\n");
  EXPECT_TRUE(calls[8].modal);
  EXPECT_EQ(ui.unexpectedCalls(), 0);
  EXPECT_TRUE(ui.allAnswersUsed());
}

TEST(ScriptedUi, WaitRunsTheHookUntilDone) {
  ScriptedUi ui;
  int presses = 0;
  // The hook plays the user's part during a wait; each run counts one press, and the wait ends
  // once the condition sees the third.
  ui.onWait = [&] { ++presses; };
  ui.waitUntil([&] { return presses == 3; });
  EXPECT_EQ(presses, 3);
  EXPECT_EQ(ui.unexpectedCalls(), 0);
  ui.setBusy(true);
  EXPECT_TRUE(ui.busy());
}

}  // namespace
}  // namespace plat
