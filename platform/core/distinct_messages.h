#pragma once
// A Ui that shows each plain message (an OK button only) once: a second message with the
// same title, text and icon is answered OK without a box.  A command that runs one reader
// over several names of the same file (the routes of a scenario naming one library) gives
// one box per distinct refusal instead of one per name.  Questions, dialogs and everything
// else go through every time.
//
//   plat::DistinctMessagesUi once(ui);
//   for (...) ImportSomething(once, ...);
#include <set>
#include <string>
#include <tuple>

#include "platform/core/forwarding_ui.h"

namespace plat {

class DistinctMessagesUi : public ForwardingUi {
 public:
  explicit DistinctMessagesUi(Ui& to) : ForwardingUi(to) {}

  Answer message(const MessageSpec& m) override;

 private:
  std::set<std::tuple<std::string, std::string, int>> shown_;  // title, text, icon
};

}  // namespace plat
