#pragma once
// A Ui for tests: every answer comes from a queue the test fills, every call is
// recorded so that a test can assert the exact title and text of each message.
//
// - A message box with only an OK button takes no queued answer: it answers OK.  Every
//   other message box takes the next queued message answer; an answer that is not one of
//   its buttons is returned all the same and counted as unexpected.
// - An unexpected call (empty queue) records itself and returns a safe default (Cancel,
//   or No for a Yes/No box, Abort for Abort/Retry/Ignore; a cancelled input ""; no file;
//   no folder), and unexpectedCalls() counts it.
// - The title is recorded as the caller gave it (empty when the caller gave none);
//   shownTitle is what a person would see: the program's title (appTitle()) in its place.
#include <deque>
#include <string>
#include <vector>

#include "platform/core/ui.h"

namespace plat {

struct UiCall {
  enum class Kind { Message, Input, OpenFile, SaveFile, ChooseFolder, Beep, Print, Start, ShowText };
  explicit UiCall(Kind k = Kind::Message) : kind(k) {}
  Kind kind;
  std::string title;          // as given by the caller
  std::string shownTitle;     // as shown: appTitle() when title is empty (messages, inputs)
  std::string text;           // message text, prompt, dialog filter, program path, file path
  std::string contents;       // ShowText: the file's contents at the time of the call;
                              // Start: the working folder
  bool modal = false;         // ShowText: shown modal
  TextView view;              // ShowText: how it was shown (caption, modal, rich text, size, font)
  Answer answer = Answer::OK; // Message: the answer returned
  Buttons buttons = Buttons::OK;
  Icon icon = Icon::None;
  int defaultButton = 1;
  FileDialogSpec dialog;      // for file dialogs
  InputSpec inputSpec;        // for input boxes
  PrintJob printJob;          // for print
};

class ScriptedUi : public Ui {
 public:
  // Queued answers, consumed in order by the kind of call they serve.
  void answerMessage(Answer a) { messages_.push_back(a); }
  void answerInput(std::string text, bool cancelled = false) { inputs_.push_back({std::move(text), cancelled}); }
  void answerFile(std::optional<std::string> path, int filterIndex = 1) { files_.push_back({std::move(path), filterIndex}); }
  void answerFolder(std::optional<std::string> path) { folders_.push_back(std::move(path)); }
  void setPrintResult(bool ok) { print_ = ok ? PrintOutcome::Printed : PrintOutcome::Failed; }
  void setPrintResult(PrintOutcome outcome) { print_ = outcome; }
  void setStartResult(bool ok) { startOk_ = ok; }
  void setAppTitle(std::string t) { title_ = std::move(t); }

  const std::vector<UiCall>& calls() const { return calls_; }
  std::vector<UiCall> messages() const;           // only the message boxes
  const UiCall* lastMessage() const;
  int unexpectedCalls() const { return unexpected_; }
  void clearCalls() { calls_.clear(); unexpected_ = 0; }
  bool allAnswersUsed() const { return messages_.empty() && inputs_.empty() && files_.empty() && folders_.empty(); }

  Answer message(const MessageSpec& m) override;
  std::string input(const InputSpec& in, bool* cancelled = nullptr) override;
  std::optional<std::string> openFile(const FileDialogSpec& d, int* selectedFilterIndex = nullptr) override;
  std::optional<std::string> saveFile(const FileDialogSpec& d, int* selectedFilterIndex = nullptr) override;
  // Records the initial folder as the call's text and the filter as its dialog's.
  using Ui::chooseFolder;
  std::optional<std::string> chooseFolder(const std::string& title, const std::string& initialFolder,
                                          const std::string& filter) override;
  void beep() override;
  void setBusy(bool busy) override { busy_ = busy; }
  bool busy() const { return busy_; }
  PrintOutcome print(const PrintJob& job) override;
  bool startProgram(const std::string& absolutePath, const std::string& workingFolder) override;
  void yield() override {}
  // Runs onWait (a test hook that sets the flag, e.g. presses a button) until done.
  // Without a hook, or when done() stays false after 10000 rounds, it returns and counts
  // an unexpected call (a test never hangs).
  void waitUntil(const std::function<bool()>& done) override;
  std::function<void()> onWait;
  // Runs as each message box is shown, with its recorded call (a test looks at the window
  // behind the box: which status line it shows then).
  std::function<void(const UiCall&)> onMessage;
  using Ui::showTextFile;
  void showTextFile(const std::string& path, const TextView& view) override;
  void unloadReportViewer() override { ++viewerUnloads_; }
  int viewerUnloads() const { return viewerUnloads_; }
  // The ShowText calls since the last clearCalls, and the last of them (nullptr: none).
  std::vector<UiCall> shownTexts() const;
  const UiCall* lastShownText() const;
  std::string appTitle() const override { return title_; }

 private:
  std::optional<std::string> fileDialog(UiCall::Kind kind, const FileDialogSpec& d, int* selectedFilterIndex);
  struct InputAnswer { std::string text; bool cancelled; };
  struct FileAnswer { std::optional<std::string> path; int filterIndex; };
  std::deque<Answer> messages_;
  std::deque<InputAnswer> inputs_;
  std::deque<FileAnswer> files_;
  std::deque<std::optional<std::string>> folders_;
  std::vector<UiCall> calls_;
  std::string title_ = "Program";
  PrintOutcome print_ = PrintOutcome::Printed;
  bool startOk_ = true, busy_ = false;
  int unexpected_ = 0;
  int viewerUnloads_ = 0;
};

}  // namespace plat
