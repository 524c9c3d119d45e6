#pragma once
// The progress form of long work: a progress text and a Cancel button whose confirmed
// question sets the caller's cancel flag.  The work shows it without waiting beside the
// window it disables (plat::qt::showOwnedDisabling), writes its progress text now and then
// while it yields, tests the flag at its checks and unloads the form at the end (the owner
// is enabled again however the form goes).  Each program picks its variant (label or text
// box, the button's caption, its question).
#include <functional>
#include <string>

#include "platform/core/ui.h"
#include "platform/qt/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace common {

struct ProgressVariant {
  bool useLabel = false;            // lblProgress (true) or txtProgress
  std::string cancelCaption = "&Cancel";
  std::string question = "Are you sure that you want to cancel this distribution calculation";

  // The dietary editor's form (text box, "&Cancel", the distribution question).
  static ProgressVariant dietary() { return {}; }
  // The acute and aggregate programs' form (label, "&Cancel Run", the analysis question).
  static ProgressVariant analysis() {
    return {true, "&Cancel Run", "Are you sure that you want to cancel this analysis?"};
  }
};

class frmProgress : public plat::qt::Form {
  Q_OBJECT
 public:
  frmProgress(int& cancelRequested, plat::Ui& ui, ProgressVariant variant = ProgressVariant::dietary(),
              QWidget* parent = nullptr);
  // The confirmed Cancel calls requestCancel: for a caller whose work tests flags of its
  // own (of another type, or more than one).
  frmProgress(std::function<void()> requestCancel, plat::Ui& ui, ProgressVariant variant = ProgressVariant::dietary(),
              QWidget* parent = nullptr);

  void setCaption(const std::string& caption);
  void setProgress(const std::string& text);
  std::string progressText() const;
  void setCancelVisible(bool visible);

  // Asks the variant's question; Yes sets the cancel flag (or requests the cancel), No
  // changes nothing.  The form stays open either way.
  void cmdCancel_Click();

  QLabel* lblProgress = nullptr;      // the analysis variant
  QLineEdit* txtProgress = nullptr;   // the dietary variant
  QPushButton* cmdCancel;

 protected:
  // The close box (and Escape) asks the same question as Cancel; the form stays open.  An
  // unload from code (the work ends) goes through.
  void Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QWidget* progressBox() const;  // lblProgress or txtProgress
  std::function<void()> requestCancel_;
  plat::Ui& ui_;
  ProgressVariant variant_;
};

}  // namespace common
