#pragma once
// frmSetUp: the set-up form ("Set up variables "), modal: the working folder, the intake
// data folder, the company name, the two answer boxes and the default dietary matching
// file.  OK checks and saves the set-up file; Cancel leaves it.
#include <QPushButton>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

class QGroupBox;

namespace tolv10 {

class TolvApp;

class frmSetUp : public plat::qt::Form {
  Q_OBJECT
 public:
  explicit frmSetUp(TolvApp& app, QWidget* parent = nullptr);

  // The boxes from the set-up settings in memory.
  void fill();

  void SelectWorkingFolder();   // cmdWorkingFiles
  void SelectNhanesFolder();    // cmdCSFIIPath
  void cmdDMF_Click();
  void cmdOkay_Click();         // SaveSetUpFile
  void cmdCancel_Click();
  void txtSourceYN_Change();
  void txtPercentiles_Change();

  QGroupBox* fraSetUp;
  plat::qt::TextBox *txtResFiles, *txtConsumptionFiles, *txtCompanyName, *txtSourceYN, *txtPercentiles, *txtDMF;
  QPushButton *cmdWorkingFiles, *cmdCSFIIPath, *cmdDMF, *cmdOkay, *cmdCancel;

 protected:
  void Form_Load() override;

 private:
  TolvApp& app_;
};

}  // namespace tolv10
