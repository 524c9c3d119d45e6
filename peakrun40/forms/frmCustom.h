#pragma once
// The custom subpopulation definition window: one definition at a time (the custom index
// whose label was clicked), its boxes filled from and stored into CustomDemographics.
// Modeless beside the main window.
#include <string>

#include "peakrun40/core/acute_custom.h"
#include "peakrun40/core/acute_run_state.h"
#include "platform/core/ui.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace peakrun40 {

class frmCustom : public plat::qt::Form {
  Q_OBJECT
 public:
  frmCustom(AcuteRunState& s, plat::Ui& ui, QWidget* parent = nullptr);

  // Shows the stored choices of custom index `customIndex` (1..6) named `name`.
  void openDefinition(int customIndex, const std::string& name);
  // What the boxes hold.
  CustomBoxes boxes() const;

  void cmdComplete_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();
  void chkRegion_Click(int index);

  QGroupBox* frmSex;
  plat::qt::CheckBox* chkMale;
  plat::qt::CheckBox* chkFemale;
  QGroupBox* framPregStat;
  plat::qt::CheckBox* chkFemaleAll;
  plat::qt::CheckBox* chkNotPregNotNurs;
  plat::qt::CheckBox* chkPregnant;
  plat::qt::CheckBox* chkNursing;
  QGroupBox* frmAge;
  plat::qt::CheckBox* chkAgeAll;
  plat::qt::TextBox* txtAge1;
  plat::qt::TextBox* txtAge2;
  QGroupBox* Frame1;
  plat::qt::OptionButton* optMonths1;
  plat::qt::OptionButton* optYears1;
  QGroupBox* Frame2;
  plat::qt::OptionButton* optMonths2;
  plat::qt::OptionButton* optYears2;
  QGroupBox* Frame3;
  plat::qt::CheckBox* chkRaceAll;
  plat::qt::CheckBox* chkHispanic;
  plat::qt::CheckBox* chkNonHispW;
  plat::qt::CheckBox* chkNonHispB;
  plat::qt::CheckBox* chkRaceOther;
  QGroupBox* framInfants;
  plat::qt::CheckBox* chkInfantsAll;
  plat::qt::CheckBox* chkInfantsNonNursing;
  plat::qt::CheckBox* chkInfantsNursing;
  QGroupBox* frmSeason;
  plat::qt::CheckBox* ChkSeasonAll;
  plat::qt::CheckBox* chkSpring;
  plat::qt::CheckBox* chkSummer;
  plat::qt::CheckBox* chkFall;
  plat::qt::CheckBox* chkWinter;
  QGroupBox* framRegions;
  plat::qt::ControlArray<plat::qt::CheckBox> chkRegion;
  QGroupBox* fraPADCustom;
  plat::qt::TextBox* txtPADCustom;
  QLabel* lblNHANES;
  QPushButton* cmdComplete;
  QPushButton* cmdCancel;
  QPushButton* cmdHelp;

 protected:
  void Form_Load() override;

 private:
  void connectRules();
  void focusOn(const std::string& control);
  AcuteRunState& s_;
  plat::Ui& ui_;
  bool settingRegions_ = false;
};

}  // namespace peakrun40
