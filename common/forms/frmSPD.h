#pragma once
// The output chooser: the user picks where a finished report goes (screen, printer or
// a disk file).  The caller presets choice.ReportDestination (normally 0), sets the
// caption, shows the chooser modally and then acts on the destination.  The Disk File
// button runs the calling program's own disk-file step.
#include <QDialog>
#include <functional>

#include "common/core/output_choice.h"

class QLabel;
class QPushButton;

namespace common {

class frmSPD : public QDialog {
  Q_OBJECT
 public:
  // diskFileStep: true when it accepted a name (into choice.DiskFileName).
  frmSPD(OutputChoice& choice, std::function<bool(OutputChoice&)> diskFileStep, QWidget* parent = nullptr);

  void setCaption(const std::string& caption);
  void setPrompt(const std::string& prompt);
  void setDiskFileEnabled(bool enabled);

  // Handlers.
  void cmdScreen_Click();
  void cmdPrinter_Click();
  void cmdDiskFile_Click();
  void cmdCancel_Click();

  QLabel* lblPrompt;
  QPushButton* cmdScreen;
  QPushButton* cmdPrinter;
  QPushButton* cmdDiskFile;
  QPushButton* cmdCancel;

 private:
  void choose(int destination);
  OutputChoice& choice_;
  std::function<bool(OutputChoice&)> diskFileStep_;
};

// Shows the chooser modally and returns the destination (0 to 3).
int chooseOutput(OutputChoice& choice, const std::string& caption,
                 std::function<bool(OutputChoice&)> diskFileStep, QWidget* parent = nullptr);

}  // namespace common
