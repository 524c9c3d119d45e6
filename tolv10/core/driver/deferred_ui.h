#pragma once
// The Ui of a worker of a sweep on several threads: the steps of an iteration that stop the
// run show their message through a Ui and return a status; on a worker the message is kept
// (the first one) and the run's thread shows it when the sweep reaches the iteration, so
// that the one message of the one-thread run is shown, for the same participant.  Nothing
// else of a Ui is asked on the way.
#include <optional>
#include <string>

#include "platform/core/ui.h"

namespace tolv10 {

class DeferredUi : public plat::SilentUi {
 public:
  plat::Answer message(const plat::MessageSpec& m) override {
    if (!kept_) kept_ = m;
    return plat::Answer::OK;
  }

  // The message kept (the first since the last clear).
  const std::optional<plat::MessageSpec>& kept() const { return kept_; }
  void clear() { kept_.reset(); }

 private:
  std::optional<plat::MessageSpec> kept_;
};

}  // namespace tolv10
