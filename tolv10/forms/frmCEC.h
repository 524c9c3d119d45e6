#pragma once
// frmCEC: the set-up of the critical exposure contribution (CEC) report: the kind of
// bounds (percentiles of the run's total exposure, or exposure values), the two bounds and
// the report's file name.  The analysis form shows it modeless and is disabled while it is
// open; its buttons only hide it, so its values persist between openings.  Closing it by
// its close box acts as "Cancel CEC".
#include <QGroupBox>
#include <QPushButton>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "tolv10/core/runsetup/input_checks.h"

namespace tolv10 {

class TolvApp;

class frmCEC : public plat::qt::Form {
  Q_OBJECT
 public:
  explicit frmCEC(TolvApp& app, QWidget* parent = nullptr);

  void Command1_Click();
  void optPctlBounds_Click();
  void optExpBounds_Click();
  void txtLowPctl_LostFocus();
  void txtHighPctl_LostFocus();
  void txtCECFlName_LostFocus();
  void cmdExit_Click();
  void cndCancel_Click();

  CecBoundKind boundKind() const;

  QPushButton* Command1;
  QGroupBox* Frame1;
  plat::qt::TextBox *txtHighPctl, *txtLowPctl, *txtCECFlName;
  plat::qt::OptionButton *optPctlBounds, *optExpBounds;
  plat::qt::Label *lblHighPctl, *lblLowPctl, *lblWarning, *lblCECFile;
  QPushButton *cndCancel, *cmdExit;

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) override;

 private:
  // Shows a refusal and puts the focus back into its box; false when there was one.
  bool accepted(const CecBoundRefusal& r);
  // Hides the dialog and gives the analysis form back.
  void handBack();

  TolvApp& app_;
};

}  // namespace tolv10
