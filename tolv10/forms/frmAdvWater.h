#pragma once
// frmAdvWater: the choice of the PRZM-EXAMS water residue file pair of an analysis (modal,
// from "Set Up Water Analysis" of the analysis form).  It lives only while shown; a recall
// of run parameters leaves it loaded and hidden.
#include <QGroupBox>
#include <QPushButton>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace tolv10 {

class TolvApp;

class frmAdvWater : public plat::qt::Form {
  Q_OBJECT
 public:
  explicit frmAdvWater(TolvApp& app, QWidget* parent = nullptr);

  void chkPEWaterRes_Click();
  void cmdExit_Click();
  void cmdCancel_Click();
  void cmdShowPRZM_Click();
  void cmdHelp_Click();

  plat::qt::CheckBox* chkPEWaterRes;
  plat::qt::Label* lblPRZMFileName;
  plat::qt::TextBox* txtPRZMFileName;
  QPushButton *cmdShowPRZM, *cmdExit, *cmdCancel, *cmdHelp;
  QGroupBox* fraWater;
  plat::qt::OptionButton *optBoth, *optDrinking, *optFoodBased;

 protected:
  void Form_Load() override;

 private:
  // The file chosen in the Open dialog, or the box cleared.
  void chooseFile();
  // Clears the box (its handler empties the program's pair).
  void clearBox();

  TolvApp& app_;
  std::string folder_;  // where the Open dialog starts
};

}  // namespace tolv10
