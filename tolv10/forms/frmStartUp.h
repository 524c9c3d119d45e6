#pragma once
// frmStartUp: the main window of tolv10 ("Main Tolvane-VEZE Menu"): the program's labels,
// the version label and the main menu.  Closing it ends the program (ExitProgram).
#include <QAction>
#include <QMenu>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace tolv10 {

class TolvApp;

class frmStartUp : public plat::qt::Form {
  Q_OBJECT
 public:
  explicit frmStartUp(TolvApp& app, QWidget* parent = nullptr);

  // Menu handlers.
  void mnuSetup_Click();
  void mnuR89_Click();
  void mnuAGX_Click();
  void mnuAGM_Click();
  void mnuShelver_Click();
  void mnuTier5_Click();
  void mnuOstrel_Click();
  void mnuExit_Click();
  void mnuCompute_Click();
  void mnuHelp_Click();
  void mnuAboutTolvane_Click();

  QMenu *mnuFiles, *mnuFile, *mnuAnalysis, *mnuHelpGen;
  QAction *mnuSetup, *mnuR89, *mnuAGX, *mnuAGM, *mnuShelver, *mnuTier5, *mnuOstrel, *mnuExit;
  QAction *mnuCompute, *mnuHelp, *mnuAboutTolvane;
  plat::qt::Label *lblTitle, *lblModel, *lblSurvey, *lblTranslations, *lblUseMenu, *lblVersion;

 protected:
  void Form_Load() override;
  // The close box ends the program as Exit does.
  void Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) override;

 private:
  TolvApp& app_;
};

}  // namespace tolv10
