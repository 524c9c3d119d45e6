#pragma once
// A Ui that passes every call on to another Ui: the base of the Ui that change what a few
// calls do and leave the rest as they are (messages held back, messages shown once).
#include <functional>
#include <optional>
#include <string>

#include "platform/core/ui.h"

namespace plat {

class ForwardingUi : public Ui {
 public:
  explicit ForwardingUi(Ui& to) : to_(to) {}
  ForwardingUi(const ForwardingUi&) = delete;
  ForwardingUi& operator=(const ForwardingUi&) = delete;

  Answer message(const MessageSpec& m) override { return to_.message(m); }
  std::string input(const InputSpec& in, bool* cancelled = nullptr) override { return to_.input(in, cancelled); }
  std::optional<std::string> openFile(const FileDialogSpec& d, int* selectedFilterIndex = nullptr) override {
    return to_.openFile(d, selectedFilterIndex);
  }
  std::optional<std::string> saveFile(const FileDialogSpec& d, int* selectedFilterIndex = nullptr) override {
    return to_.saveFile(d, selectedFilterIndex);
  }
  std::optional<std::string> chooseFolder(const std::string& title, const std::string& initialFolder,
                                          const std::string& filter) override {
    return to_.chooseFolder(title, initialFolder, filter);
  }
  void beep() override { to_.beep(); }
  void setBusy(bool busy) override { to_.setBusy(busy); }
  PrintOutcome print(const PrintJob& job) override { return to_.print(job); }
  bool startProgram(const std::string& absolutePath, const std::string& workingFolder) override {
    return to_.startProgram(absolutePath, workingFolder);
  }
  void yield() override { to_.yield(); }
  void waitUntil(const std::function<bool()>& done) override { to_.waitUntil(done); }
  void showTextFile(const std::string& path, const TextView& view) override { to_.showTextFile(path, view); }
  void unloadReportViewer() override { to_.unloadReportViewer(); }
  std::string appTitle() const override { return to_.appTitle(); }

 protected:
  Ui& to() const { return to_; }

 private:
  Ui& to_;
};

}  // namespace plat
