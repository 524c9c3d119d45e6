#pragma once
// A Ui that holds back the plain messages (an OK button only) shown through it, so that
// the caller shows them when it is ready: after a "Please stand by" notice has gone, or,
// when a reader refused a file, in one box together with the caller's own message, which
// then says why (the reader's finding) and what to do.  Questions, dialogs and everything
// else go through at once, after the messages held so far, so that the order stays.
//
//   plat::HeldMessagesUi held(ui);
//   const int status = ReadSomething(held, ...);
//   const std::string why = status != 0 ? held.takeLast() : "";
//   held.release();
//   if (status != 0) ui.msg(plat::withReason("File x is not a valid ... Try another file name.", why), ...);
#include <string>
#include <vector>

#include "platform/core/forwarding_ui.h"

namespace plat {

class HeldMessagesUi : public ForwardingUi {
 public:
  explicit HeldMessagesUi(Ui& to) : ForwardingUi(to) {}
  // What is still held is shown when the hold ends.
  ~HeldMessagesUi() override { release(); }

  // Shows the held messages in order and forgets them.
  void release();
  // The text of the last message held (a reader's refusal comes last), taken out; "" when
  // none is held.
  std::string takeLast();

  // What asks the user, or shows something, shows the messages held so far first.
  Answer message(const MessageSpec& m) override;
  std::string input(const InputSpec& in, bool* cancelled = nullptr) override;
  std::optional<std::string> openFile(const FileDialogSpec& d, int* selectedFilterIndex = nullptr) override;
  std::optional<std::string> saveFile(const FileDialogSpec& d, int* selectedFilterIndex = nullptr) override;
  std::optional<std::string> chooseFolder(const std::string& title, const std::string& initialFolder,
                                          const std::string& filter) override;
  PrintOutcome print(const PrintJob& job) override;
  void waitUntil(const std::function<bool()>& done) override;
  void showTextFile(const std::string& path, const TextView& view) override;

 private:
  std::vector<MessageSpec> held_;
};

// The one message of a refused file: the caller's text and, after an empty line, the
// reason it was refused (nothing more when there is none).
std::string withReason(const std::string& text, const std::string& reason);

}  // namespace plat
