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

class DeferredUi : public plat::Ui {
 public:
  plat::Answer message(const plat::MessageSpec& m) override {
    if (!kept_) kept_ = m;
    return plat::Answer::OK;
  }
  std::string input(const plat::InputSpec&, bool* cancelled) override {
    if (cancelled) *cancelled = true;
    return "";
  }
  std::optional<std::string> openFile(const plat::FileDialogSpec&, int*) override { return std::nullopt; }
  std::optional<std::string> saveFile(const plat::FileDialogSpec&, int*) override { return std::nullopt; }
  std::optional<std::string> chooseFolder(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void beep() override {}
  void setBusy(bool) override {}
  plat::PrintOutcome print(const plat::PrintJob&) override { return plat::PrintOutcome::Failed; }
  bool startProgram(const std::string&, const std::string&) override { return false; }
  void yield() override {}
  void waitUntil(const std::function<bool()>&) override {}
  void showTextFile(const std::string&, const plat::TextView&) override {}
  std::string appTitle() const override { return ""; }

  // The message kept (the first since the last clear).
  const std::optional<plat::MessageSpec>& kept() const { return kept_; }
  void clear() { kept_.reset(); }

 private:
  std::optional<plat::MessageSpec> kept_;
};

}  // namespace tolv10
