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

#include "platform/core/ui.h"

namespace plat {

class DistinctMessagesUi : public Ui {
 public:
  explicit DistinctMessagesUi(Ui& to) : to_(to) {}
  DistinctMessagesUi(const DistinctMessagesUi&) = delete;
  DistinctMessagesUi& operator=(const DistinctMessagesUi&) = delete;

  Answer message(const MessageSpec& m) override;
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

 private:
  Ui& to_;
  std::set<std::tuple<std::string, std::string, int>> shown_;  // title, text, icon
};

}  // namespace plat
