/*
 * Stands in for a user: each call is written to calls_ and answered from the queue for its kind,
 * or with a fixed result where there is no queue. When a queue that is needed is empty, the call
 * counts as unexpected and gets a harmless answer instead of blocking. Queues are used from the
 * front, so a test must fill them in the order in which the program will ask. Messages, inputs,
 * files and folders have separate queues, so their order relative to one another does not matter.
 */
#include "platform/core/scripted_ui.h"

#include "platform/core/textio.h"

namespace plat {
namespace {

bool answerFits(Buttons b, Answer a) {
  switch (b) {
    case Buttons::OK: return a == Answer::OK;
    case Buttons::OKCancel: return a == Answer::OK || a == Answer::Cancel;
    case Buttons::YesNo: return a == Answer::Yes || a == Answer::No;
    case Buttons::YesNoCancel: return a == Answer::Yes || a == Answer::No || a == Answer::Cancel;
    case Buttons::RetryCancel: return a == Answer::Retry || a == Answer::Cancel;
    case Buttons::AbortRetryIgnore: return a == Answer::Abort || a == Answer::Retry || a == Answer::Ignore;
  }
  return false;
}

// The default branch covers the boxes that have a Cancel button: OKCancel, YesNoCancel and
// RetryCancel.
Answer safeDefault(Buttons b) {
  switch (b) {
    case Buttons::OK: return Answer::OK;
    case Buttons::YesNo: return Answer::No;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    default: return Answer::Cancel;
  }
}

}  // namespace

std::vector<UiCall> ScriptedUi::messages() const {
  std::vector<UiCall> out;
  for (const auto& c : calls_)
    if (c.kind == UiCall::Kind::Message) out.push_back(c);
  return out;
}

// Points into calls_, so the result holds only until the next recorded call or clearCalls();
// messages() returns copies, which last.
const UiCall* ScriptedUi::lastMessage() const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
    if (it->kind == UiCall::Kind::Message) return &*it;
  return nullptr;
}

Answer ScriptedUi::message(const MessageSpec& m) {
  UiCall call{UiCall::Kind::Message};
  call.title = m.title;
  call.shownTitle = m.title.empty() ? title_ : m.title;
  call.text = m.text;
  call.buttons = m.buttons;
  call.icon = m.icon;
  call.defaultButton = m.defaultButton;
  Answer a = Answer::OK;
  if (m.buttons != Buttons::OK) {
    if (messages_.empty()) {
      ++unexpected_;
      a = safeDefault(m.buttons);
    } else {
      a = messages_.front();
      messages_.pop_front();
      // The misfit is counted but still returned, so the test sees how the caller handles exactly
      // the answer it queued.
      if (!answerFits(m.buttons, a)) ++unexpected_;
    }
  }
  call.answer = a;
  calls_.push_back(std::move(call));
  // Runs after the call is recorded with its answer, so the hook cannot change what is returned.
  // Its reference is into calls_ and may dangle once the hook causes another recorded call.
  if (onMessage) onMessage(calls_.back());
  return a;
}

std::string ScriptedUi::input(const InputSpec& in, bool* cancelled) {
  UiCall call{UiCall::Kind::Input};
  call.title = in.title;
  call.shownTitle = in.title.empty() ? title_ : in.title;
  call.text = in.prompt;
  call.inputSpec = in;
  calls_.push_back(std::move(call));
  // Starts as cancelled, which is what an empty queue leaves in place.
  InputAnswer ans{"", true};
  if (inputs_.empty()) {
    ++unexpected_;
  } else {
    ans = std::move(inputs_.front());
    inputs_.pop_front();
  }
  if (cancelled) *cancelled = ans.cancelled;
  // A cancelled answer gives "" even if text was queued with it; the caller tells it from an empty
  // entry by the cancelled flag.
  return ans.cancelled ? std::string() : ans.text;
}

// Shared by openFile and saveFile, which draw on the same queue. A queued nullopt plays a user who
// cancels and is not counted as unexpected, unlike an empty queue. The filter index is set in
// either case.
std::optional<std::string> ScriptedUi::fileDialog(UiCall::Kind kind, const FileDialogSpec& d,
                                                  int* selectedFilterIndex) {
  UiCall call{kind};
  call.title = d.title;
  call.shownTitle = d.title;
  call.text = d.filter;
  call.dialog = d;
  calls_.push_back(std::move(call));
  if (files_.empty()) {
    ++unexpected_;
    if (selectedFilterIndex) *selectedFilterIndex = d.filterIndex;
    return std::nullopt;
  }
  FileAnswer ans = std::move(files_.front());
  files_.pop_front();
  if (selectedFilterIndex) *selectedFilterIndex = ans.filterIndex;
  return ans.path;
}

std::optional<std::string> ScriptedUi::openFile(const FileDialogSpec& d, int* selectedFilterIndex) {
  return fileDialog(UiCall::Kind::OpenFile, d, selectedFilterIndex);
}

std::optional<std::string> ScriptedUi::saveFile(const FileDialogSpec& d, int* selectedFilterIndex) {
  return fileDialog(UiCall::Kind::SaveFile, d, selectedFilterIndex);
}

std::optional<std::string> ScriptedUi::chooseFolder(const std::string& title, const std::string& initialFolder,
                                                    const std::string& filter) {
  UiCall call{UiCall::Kind::ChooseFolder};
  call.title = title;
  call.shownTitle = title;
  call.text = initialFolder;
  call.dialog = FileDialogSpec{title, filter, 1, initialFolder, ""};
  calls_.push_back(std::move(call));
  if (folders_.empty()) {
    ++unexpected_;
    return std::nullopt;
  }
  auto ans = std::move(folders_.front());
  folders_.pop_front();
  return ans;
}

void ScriptedUi::beep() { calls_.push_back(UiCall{UiCall::Kind::Beep}); }

PrintOutcome ScriptedUi::print(const PrintJob& job) {
  UiCall call{UiCall::Kind::Print};
  call.printJob = job;
  calls_.push_back(std::move(call));
  // Not a queue: the same outcome is given for each printout until setPrintResult changes it.
  return print_;
}

// Starts nothing; it only records the request and returns the result set beforehand.
bool ScriptedUi::startProgram(const std::string& absolutePath, const std::string& workingFolder) {
  UiCall call{UiCall::Kind::Start};
  call.text = absolutePath;
  call.contents = workingFolder;
  calls_.push_back(std::move(call));
  return startOk_;
}

void ScriptedUi::waitUntil(const std::function<bool()>& done) {
  // done() is asked before each round, so a condition that already holds needs no hook. onWait
  // runs at most 10000 times, and done() is asked once more after the last run before giving up.
  for (int round = 0; !done(); ++round) {
    if (!onWait || round >= 10000) {
      ++unexpected_;
      return;
    }
    onWait();
  }
}

void ScriptedUi::showTextFile(const std::string& path, const TextView& view) {
  UiCall call{UiCall::Kind::ShowText};
  call.title = view.caption;
  call.shownTitle = view.caption;
  call.text = path;
  call.modal = view.modal;
  call.view = view;
  // Read now, because the program may overwrite or delete the file before the test looks at the
  // record.
  readTextFile(path, call.contents);
  calls_.push_back(std::move(call));
}

std::vector<UiCall> ScriptedUi::shownTexts() const {
  std::vector<UiCall> out;
  for (const UiCall& c : calls_)
    if (c.kind == UiCall::Kind::ShowText) out.push_back(c);
  return out;
}

const UiCall* ScriptedUi::lastShownText() const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
    if (it->kind == UiCall::Kind::ShowText) return &*it;
  return nullptr;
}

}  // namespace plat
