#pragma once
// frmAGXmain: the editor's main window.  The file information with the route marks, the
// scenario header (treatment, chemical, comment, documentation, households, populations,
// the split between self- and professional application and the schedule models) and the
// menus.  Its decisions are MainWindow's (skedit10/core/main_window.h); the window hands
// its controls to them as a MainView and the other windows as MainServices.
#include <QMainWindow>
#include <map>
#include <memory>

#include "platform/core/ui.h"
#include "platform/qt/form.h"
#include "shelver10/forms/frmShelver.h"
#include "shelver10/forms/frmStandBy.h"
#include "skedit10/forms/frmApps1.h"
#include "skedit10/forms/frmApps2.h"
#include "skedit10/forms/frmContact.h"
#include "skedit10/core/library_edit.h"
#include "skedit10/core/main_window.h"
#include "skedit10/core/state.h"

class QAction;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QFrame;

namespace plat::qt {
class CheckBox;
class DropDown;
class Label;
class OptionButton;
class TextBox;
template <class T>
class ControlArray;
}  // namespace plat::qt

namespace skedit10 {

class frmAGXmain : public QMainWindow,
                   public MainView,
                   public MainServices,
                   public ContactScreenHost,
                   public ManagerWindows {
  Q_OBJECT
 public:
  frmAGXmain(EditorState& st, plat::Ui& ui, QWidget* parent = nullptr);
  ~frmAGXmain() override;

  // ---- menus
  QMenu *mnufile, *mnuPrint, *mnuAppScen, *mnuScheds, *mnuHelp;
  QAction *mnuNew, *mnuOpen, *mnuAppend, *mnuSave, *mnuSaveAs, *mnuScreen, *mnuPrinter, *mnuSendToFile, *mnuClose,
      *mnuExit, *mnuAppScenSA, *mnuAppScenPA, *mnuInhalation, *mnuOral, *mnuDermal, *mnuHelpMenu, *mnuHelpForms,
      *mnuAbout;

  // ---- file information
  plat::qt::Label *lblStartMsg, *lblFileName2, *lblPath2, *lblDate2, *lblInhalation, *lblDermal, *lblOral;
  QFrame *Line3, *Line5, *Line6, *Line4;

  // ---- header
  plat::qt::DropDown* cmbTreatment;
  plat::qt::TextBox *txtChemName, *txtComment, *txtPrSA, *txtPrPA;
  QPlainTextEdit* txtDoc;
  QGroupBox *fraRegion, *fraRegions, *fraPops, *fraSelfApp, *fraProfApp;
  plat::qt::OptionButton *optByRegion, *optUSOverall, *optSAModel1, *optSAModel2, *optPAModel1, *optPAModel2;
  plat::qt::ControlArray<plat::qt::TextBox>* txtRegionProb;
  plat::qt::ControlArray<plat::qt::CheckBox>* chkPop;
  plat::qt::Label *lblRegion0, *lblPercentUS;
  QPushButton *cmdPercentHHHelp, *cmdHelpPops;

  // The window's decisions.
  MainWindow main;
  // The stand-by notice of the library manager (loaded on first use).
  plat::qt::FormHolder<shelver10::frmStandBy> standBy;
  // The schedule editors (loaded on first use).
  plat::qt::FormHolder<frmApps1> apps1;
  plat::qt::FormHolder<frmApps2> apps2;
  // The weekly calendar the week-number windows toggle.
  plat::qt::FormHolder<common::frmCalendar> calendar;
  // The exposure scenario screen (loaded on first use).
  plat::qt::FormHolder<frmContact> contact;
  // The library manager's window, hosted by Edit and Create of the route screen (loaded
  // afresh by each of them, unloaded by its Exit).
  plat::qt::FormHolder<shelver10::frmShelver> shelver;

  // True once Exit has ended the program.
  bool programEnded() const { return ended_; }

  // ---- MainView
  std::string text(Ctl c) const override;
  void setText(Ctl c, const std::string& t) override;
  bool value(Ctl c) const override;
  void setValue(Ctl c, bool on) override;
  bool enabled(Ctl c) const override;
  void setEnabled(Ctl c, bool on) override;
  void setVisible(Ctl c, bool on) override;
  void setFocus(Ctl c) override;
  void setListItems(Ctl c, const std::vector<std::string>& items) override;

  // ---- MainServices
  void clearRouteLibraryLabels() override;
  void hideStandBy() override;
  void unloadWindow(EditorWindow w) override;
  void endProgram() override;
  ScheduleEditorView* scheduleEditor(int model, bool load) override;
  ContactScreenView* contactScreen(bool load) override;
  bool raiseLibraryManager() override { return RaiseHostedManager(*this); }
  bool leaveLibraryManager() override;

  // ---- ContactScreenHost
  void setupschedule(int scenario) override;
  void showStandBy(const std::string& text) override;
  void setRouteMark(int route, const std::string& mark) override;
  void showMain() override;
  bool populationTicked(int i) const override { return value(popBox(i)); }
  ManagerWindows* managerWindows() override { return this; }

  // ---- ManagerWindows
  void showManager() override;
  shelver10::LibraryManager& manager() override { return shelver->manager; }
  shelver10::LibraryWindow& managerWindow() override { return *shelver; }
  bool managerOpen() const override { return shelver.isLoaded(); }
  void raiseManager() override;
  void unloadManager() override { shelver.unload(); }
  void runManagerExit() override;
  void unloadManagerCompanions() override;
  void focusLibraryHelp(int kind) override;
  void showScreen() override;

 signals:
  // Exit ended the program: the application quits.
  void programEnd();

 protected:
  void closeEvent(QCloseEvent* e) override;
  // A click into a header text box runs the file-named guard.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void buildMenus();
  QWidget* buildFileInformation();
  QWidget* buildHeader();
  QWidget* widget(Ctl c) const;
  void connectHeader();

  EditorState& st_;
  plat::Ui& ui_;
  // The editor's side of the hosted library manager (st_.Manager.host while this window lives).
  EditorLibraryHost libraryHost_;
  bool ended_ = false;
  // True while the treatment list is rebuilt (its text is kept: no change).
  bool rebuildingList_ = false;
};

}  // namespace skedit10
