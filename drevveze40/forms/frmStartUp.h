#pragma once
// frmStartUp: the main window of DrevVEZE40 ("DREV-VEZE Main Menu") with the set-up
// frame fraSetUp.  Its Form_Load is the program's start-up.
#include <QMainWindow>
#include <memory>

#include "drevveze40/core/state.h"
#include "drevveze40/forms/editor_host.h"
#include "platform/core/ui.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace drevveze40 {

class frmStartUp : public QMainWindow {
  Q_OBJECT
 public:
  frmStartUp(DrevState& s, plat::Ui& ui, QWidget* parent = nullptr);
  ~frmStartUp() override;

  // The start-up sequence; false when the program is to end (the window is not shown).
  bool Form_Load();
  // The editor layer (made by makeResidueEditorHost when none was set).
  void setEditorHost(std::unique_ptr<ResidueEditorHost> host);
  // True once Exit has ended the program.
  bool programEnded() const { return ended_; }

  // Menu handlers.
  void mnudefaultdir_Click();
  void mnuEditor_Click();
  void mnuExit_Click();
  void mnuExp1_Click();
  void mnuExp4_Click();
  void mnuRunScriber_Click();
  void mnuHelp_Click();
  void mnuAboutDrev_Click();
  // Set-up frame handlers.
  void cmdChangeResPath_Click();
  void cmdChangeFCFpath_Click();
  void cmdOkay_Click();
  void cmdCancel_Click();
  void txtPercOrder_Change();
  void txtPgBrk_Change();
  void txtSourceYN_Change();

  QLabel *lblTitle, *Label1, *Label16, *Label11, *Label12;
  QMenu *mnuFiles, *mnuAnalysis, *mnuScriber, *mnuHlp;
  QAction *mnudefaultdir, *mnuEditor, *mnuExit, *mnuExp1, *mnuExp4, *mnuRunScriber, *mnuHelp, *mnuAboutDrev;
  QGroupBox* fraSetUp;
  QLineEdit *txtresfiles, *txtConsumptionFiles, *txtNLines, *txtPgBrk, *txtSourceYN, *txtPercOrder, *txtCompanyName;
  QLabel* Label13;
  QPushButton *cmdChangeResPath, *cmdChangeFCFpath, *cmdOkay, *cmdCancel;

 protected:
  void closeEvent(QCloseEvent* e) override;
  // The GotFocus handlers of the boxes that select their whole text.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void buildSetUpFrame();
  void closeSetUpFrame();
  void pickFolder(QLineEdit* box, const std::string& title);
  ResidueEditorHost& editor();

  DrevState& s_;
  plat::Ui& ui_;
  std::unique_ptr<ResidueEditorHost> editor_;
  bool ended_ = false;
};

}  // namespace drevveze40
