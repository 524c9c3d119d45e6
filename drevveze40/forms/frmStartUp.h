#pragma once
// frmStartUp: the main window of DrevVEZE40 ("DREV-VEZE Main Menu") with the set-up
// frame fraSetUp.  Its Form_Load is the program's start-up.
#include <QMainWindow>
#include <memory>

#include "drevveze40/core/setup.h"
#include "drevveze40/core/state.h"
#include "drevveze40/forms/editor_host.h"
#include "platform/core/ui.h"

class QAction;
class QFormLayout;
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
  virtual bool Form_Load();
  // The editor layer (made by makeResidueEditorHost when none was set).
  void setEditorHost(std::unique_ptr<ResidueEditorHost> host);
  // True once Exit has ended the program.
  bool programEnded() const { return ended_; }

  // Menu handlers.
  virtual void mnudefaultdir_Click();
  void mnuEditor_Click();
  void mnuExit_Click();
  void mnuExp1_Click();
  void mnuExp4_Click();
  void mnuRunScriber_Click();
  virtual void mnuHelp_Click();
  virtual void mnuAboutDrev_Click();
  // Set-up frame handlers.
  virtual void cmdChangeResPath_Click();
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
  // The set-up frame as a variant sees it: its boxes, the box a refusal puts the focus
  // on, what a refusal changes besides, and the menus set again when the frame closes.
  virtual SetupBoxes setUpBoxes() const;
  virtual QLineEdit* setUpBox(SetupBox which) const;
  virtual void setUpRefused(const SetupRefusal&) {}
  virtual void closeSetUpFrame();
  // The set-up frame's values shown in its boxes (the file read again first).
  void fillSetUpFrame();
  // A folder picker of the frame: the box's folder to start in, the files of the filter
  // shown beside the folders; the chosen folder (with a closing separator) into the box.
  void pickFolder(QLineEdit* box, const std::string& title, const std::string& filter);
  QFormLayout* setUpForm() const { return setUpForm_; }
  DrevState& s_;
  plat::Ui& ui_;
  bool ended_ = false;

  // The GotFocus handlers of the boxes that select their whole text.

 private:
  void buildMenus();
  void buildSetUpFrame();
  void keepWholeOnScreen();
  ResidueEditorHost& editor();

  std::unique_ptr<ResidueEditorHost> editor_;
  QFormLayout* setUpForm_ = nullptr;
  QSize sizeWithoutSetUp_;  // the window's size before the set-up frame showed
};

}  // namespace drevveze40
