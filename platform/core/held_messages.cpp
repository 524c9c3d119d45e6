/*
 * Keeps OK-only messages in a queue and answers them at once, so the caller goes on before the
 * user has seen them. The other calls overridden here first empty the queue into the wrapped Ui,
 * oldest first, and then forward their own request. The destructor, release() and takeLast() work
 * on that same queue.
 */
#include "platform/core/held_messages.h"

namespace plat {

void HeldMessagesUi::release() {
  std::vector<MessageSpec> held;
  // Emptying held_ before the first box opens means that a call coming back into this object
  // meanwhile neither shows a message twice nor changes the vector being looped over.
  held.swap(held_);
  for (const MessageSpec& m : held) to().message(m);
}

std::string HeldMessagesUi::takeLast() {
  if (held_.empty()) return {};
  // The text has to be moved out before pop_back() destroys its element.
  std::string text = std::move(held_.back().text);
  held_.pop_back();
  return text;
}

Answer HeldMessagesUi::message(const MessageSpec& m) {
  if (m.buttons == Buttons::OK) {
    held_.push_back(m);
    return Answer::OK;
  }
  release();
  return to().message(m);
}

std::string HeldMessagesUi::input(const InputSpec& in, bool* cancelled) {
  release();
  return to().input(in, cancelled);
}

std::optional<std::string> HeldMessagesUi::openFile(const FileDialogSpec& d, int* selectedFilterIndex) {
  release();
  return to().openFile(d, selectedFilterIndex);
}

std::optional<std::string> HeldMessagesUi::saveFile(const FileDialogSpec& d, int* selectedFilterIndex) {
  release();
  return to().saveFile(d, selectedFilterIndex);
}

std::optional<std::string> HeldMessagesUi::chooseFolder(const std::string& title, const std::string& initialFolder,
                                                        const std::string& filter) {
  release();
  return to().chooseFolder(title, initialFolder, filter);
}

PrintOutcome HeldMessagesUi::print(const PrintJob& job) {
  release();
  return to().print(job);
}

void HeldMessagesUi::waitUntil(const std::function<bool()>& done) {
  release();
  to().waitUntil(done);
}

void HeldMessagesUi::showTextFile(const std::string& path, const TextView& view) {
  release();
  to().showTextFile(path, view);
}

std::string withReason(const std::string& text, const std::string& reason) {
  return reason.empty() ? text : text + "\r\n\r\n" + reason;
}

}  // namespace plat
