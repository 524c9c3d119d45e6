#pragma once
// The output chooser: the user picks where a finished report goes (screen, printer or
// a disk file).  The caller presets choice.ReportDestination (normally 0: what closing the
// chooser by its frame leaves) and ReportKind, and calls chooseOutput: it shows a fresh
// chooser modally (showModal, scripted in tests by ScriptedModalHost) and returns the
// destination for the caller to act on.  The Disk File button runs the calling program's
// own disk-file step.
//
//   s.Output.ReportDestination = 0;
//   s.Output.ReportKind = 1;
//   const int d = common::chooseOutput(s.Output, "Send Residue File report to:",
//                                      [&](common::OutputChoice& c) { return MyDiskFileStep(c); }, this);
#include <functional>
#include <string>

#include "common/core/output_choice.h"
#include "platform/qt/form.h"

class QLabel;
class QPushButton;

namespace common {

class frmSPD : public plat::qt::Form {
  Q_OBJECT
 public:
  // diskFileStep: true when it accepted a name (into choice.DiskFileName).
  frmSPD(OutputChoice& choice, std::function<bool(OutputChoice&)> diskFileStep, QWidget* parent = nullptr);

  void setCaption(const std::string& caption);
  void setPrompt(const std::string& prompt);
  void setDiskFileEnabled(bool enabled);

  // Handlers: each button sets the destination and closes the chooser (a cancelled or
  // refused Disk File leaves it open).  The close box leaves the destination as it was.
  void cmdScreen_Click();
  void cmdPrinter_Click();
  void cmdDiskFile_Click();
  void cmdCancel_Click();

  QLabel* lblPrompt;
  QPushButton* cmdScreen;
  QPushButton* cmdPrinter;
  QPushButton* cmdDiskFile;
  QPushButton* cmdCancel;

 protected:
  // Escape is the Cancel button.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void choose(int destination);
  OutputChoice& choice_;
  std::function<bool(OutputChoice&)> diskFileStep_;
};

// Shows a fresh chooser modally over parent and returns the destination (0 to 3), which
// is also left in choice.ReportDestination (the preset when the frame closed it).
int chooseOutput(OutputChoice& choice, const std::string& caption,
                 std::function<bool(OutputChoice&)> diskFileStep, QWidget* parent = nullptr);

}  // namespace common
