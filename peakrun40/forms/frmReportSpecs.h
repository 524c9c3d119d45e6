#pragma once
// "Acute Report Specifications": the distributions reported, header and page numbers,
// the minimum percent contribution of the CEC report and the three summary percentiles,
// kept in AcutSpec.txt.  Shown modally.
#include "peakrun40/core/acute_run_state.h"
#include "platform/core/ui.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace peakrun40 {

class frmReportSpecs : public plat::qt::Form {
  Q_OBJECT
 public:
  frmReportSpecs(AcuteRunState& s, plat::Ui& ui, QWidget* parent = nullptr);

  void chkSumPerc_Click(int index);
  void chkSpecMinPerc_Click();
  void cmdSave_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();

  plat::qt::CheckBox* chkUsers;
  plat::qt::CheckBox* chkPerCapita;
  plat::qt::CheckBox* chkHeaderAll;
  plat::qt::CheckBox* chkSpecMinPerc;
  plat::qt::TextBox* txtMinPerc;
  QLabel* lblPerc;
  QGroupBox* fraSummaryPerc;
  plat::qt::ControlArray<plat::qt::CheckBox> chkSumPerc;
  QLabel* lblNote;
  QPushButton* cmdSave;
  QPushButton* cmdCancel;
  QPushButton* cmdHelp;

 protected:
  void Form_Load() override;

 private:
  AcuteRunState& s_;
  plat::Ui& ui_;
};

}  // namespace peakrun40
