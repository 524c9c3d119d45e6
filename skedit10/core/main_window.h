#pragma once
// The decisions of the editor's main window frmAGXmain: the start-up, the File menu (New,
// Open, Append, Save, Save As, the listings, Close, Exit), the header's check-and-store
// (readmain), its emptying (clearmain), the save-time checks and the Help menu.
// The code stands in three files: main_window.cpp (start-up, File and Help menus),
// main_window_header.cpp (the header and its controls) and main_window_checks.cpp (the
// schedule commands and the save-time checks).
//
// The window hands its controls to these steps through MainView (text, ticked or selected,
// enabled, shown, focus, by control); setting a control from here runs the window's own
// handler for it, as a user's change does.  What the steps ask of the editor's other
// windows comes through MainServices, and the windows that edit the scenario beside the
// main window put their leave question into Exit, Close, New and Open through EditingWindow.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/held_messages.h"
#include "platform/core/ui.h"
#include "skedit10/core/schedule_editor.h"
#include "skedit10/core/state.h"

namespace skedit10 {

// Controls of frmAGXmain that the steps read or write.  Control arrays take consecutive
// values: txtRegionProb0 + i, chkPop0 + i, routeMark(r).
enum class Ctl {
  cmbTreatment,
  txtChemName,
  txtComment,
  txtDoc,
  txtRegionProb0,
  txtRegionProb9 = txtRegionProb0 + 9,
  chkPop0,
  chkPop5 = chkPop0 + 5,
  txtPrSA,
  txtPrPA,
  optByRegion,
  optUSOverall,
  optSAModel1,
  optSAModel2,
  optPAModel1,
  optPAModel2,
  fraSelfApp,
  fraProfApp,
  fraRegions,
  lblRegion0,
  lblPercentUS,
  mnuAppScenSA,
  mnuAppScenPA,
  mnuAppend,
  lblFileName2,
  lblPath2,
  lblDate2,
  lblInhalation,  // route marks, routes 1..3
  lblDermal,
  lblOral,
  lblStartMsg,    // the start message with its four lines
};

inline Ctl regionBox(int i) { return static_cast<Ctl>(static_cast<int>(Ctl::txtRegionProb0) + i); }
inline Ctl popBox(int i) { return static_cast<Ctl>(static_cast<int>(Ctl::chkPop0) + i); }
inline Ctl routeMark(int route) { return static_cast<Ctl>(static_cast<int>(Ctl::lblInhalation) + route - 1); }

class ContactScreenView;

class MainView {
 public:
  virtual ~MainView() = default;
  virtual std::string text(Ctl c) const = 0;
  virtual void setText(Ctl c, const std::string& t) = 0;
  // A check box ticked, an option selected.
  virtual bool value(Ctl c) const = 0;
  virtual void setValue(Ctl c, bool on) = 0;
  virtual bool enabled(Ctl c) const = 0;
  virtual void setEnabled(Ctl c, bool on) = 0;
  virtual void setVisible(Ctl c, bool on) = 0;
  virtual void setFocus(Ctl c) = 0;
  // Replaces the entries of a list (the treatment list); the box's text is not changed.
  virtual void setListItems(Ctl c, const std::vector<std::string>& items) = 0;
};

// The editor's windows other than the main window, in the order Exit unloads them.
enum class EditorWindow {
  frmApps1,
  frmApps2,
  frmCalendar,
  frmContact,
  frmDistType,
  frmDoc,
  frmHtM,
  frmShelver,
  frmReport3,  // the report viewer of the Ui
  frmShowDist,
  frmStandBy,
};

// What the main window's steps ask of the editor's other windows.
class MainServices {
 public:
  virtual ~MainServices() = default;
  // New: the route screen's library file-name labels emptied.
  virtual void clearRouteLibraryLabels() {}
  // Save As's dialog: the stand-by notice hidden when it is shown.
  virtual void hideStandBy() {}
  // Exit: one window unloaded (nothing when it is not loaded).
  virtual void unloadWindow(EditorWindow w) {}
  // Exit: the main window unloaded and the program ended.
  virtual void endProgram() {}
  // The schedule editor of model 1 (frmApps1) or 2 (frmApps2); loaded when asked, else
  // nullptr while it is not loaded.
  virtual ScheduleEditorView* scheduleEditor(int model, bool load) { return nullptr; }
  // The exposure scenario screen frmContact; loaded when asked, else nullptr while it is
  // not loaded.
  virtual ContactScreenView* contactScreen(bool load) { return nullptr; }
  // While the library manager is hosted: its window brought to the front, and true.
  virtual bool raiseLibraryManager() { return false; }
  // Exit: the hosted library manager's own Exit (its record and save questions, the
  // library handed back); false when the manager stays open.
  virtual bool leaveLibraryManager() { return true; }
};

// The start-up: vocabularies, version text, the main program folder (the folder holding
// the tolv10 executable; asked for while the current folder lacks it) and the working
// folder (the first item of setuptolv.txt there).  False when the program is to end.
bool EditorStartUp(EditorState& st, plat::Ui& ui);

// "AGX File Editor (version 10.00)".
std::string MainCaption(const EditorSession& s);

// The label texts of a path: the name after the last "\", "/" or ":" and the folder before
// it (the whole path and "None" when it has no separator).
struct PathLabels {
  std::string name, folder;
};
PathLabels SplitPathLabels(const std::string& path);

class MainWindow {
 public:
  MainWindow(EditorState& st, MainView& view, plat::Ui& ui, MainServices& services)
      : st_(st), view_(view), ui_(ui), svc_(services) {}

  // Windows whose leave question Exit, Close, New and Open ask while they are shown (after
  // the schedule editors' and the route screen's, in this order).
  void addEditingWindow(EditingWindow* w) { editing_.push_back(w); }

  // ---- File menu
  void mnufile_Opening();  // the start message hidden
  void mnuNew_Click();
  void mnuOpen_Click();
  void mnuAppend_Click();
  void mnuSave_Click();
  void mnuSaveAs_Click();
  void mnuScreen_Click();
  void mnuPrinter_Click();
  void mnuSendToFile_Click();
  void mnuClose_Click();
  // Exit (menu, close box, final release).  True when the program ended.
  bool mnuExit_Click();

  // ---- Application Schedules and Exposure Scenarios menus
  void mnuAppScenSA_Click();
  void mnuAppScenPA_Click();
  void mnuScheds_Opening();  // the file-named guard only
  void mnuInhalation_Click();
  void mnuDermal_Click();
  void mnuOral_Click();
  // The screen set up for a route: header stored, libraries loaded, lists and the first
  // residue scenario filled, the screen shown.  False when a check stopped it (nothing of
  // the screen or the current route changed).
  bool SetUpContactForm(ContactScreenView& screen, int route);
  // Residue scenario `scenario` of the current route, and the route's contact table, put on
  // the screen.
  void setupschedule(ContactScreenView& screen, int scenario);

  // ---- header controls (a change from code runs these as a user's change does)
  // The file-named guard: true while a file is named, else its message and false.
  bool fileNamed();
  void chkPop_Click(int index);
  void cmbTreatment_Click();
  void cmbTreatment_DropDown();
  // Typing in the treatment, the chemical name or the comment.
  void nameText_Change();
  // A click into one of the header's text boxes (guard only).
  void textBox_Click();
  void txtDoc_Change();
  void txtPrSA_Change();
  void txtPrPA_Change();
  // Leaving the SA or PA box, or Enter in it: the SA/PA rule.
  void txtPrSA_LostFocus();
  void txtPrPA_LostFocus();
  void optSAModel1_Click();
  void optSAModel2_Click();
  void optPAModel1_Click();
  void optPAModel2_Click();
  void optByRegion_Click();
  void optUSOverall_Click();
  void txtRegionProb_Change(int index);
  // Leaving a household box: its rules; Enter also moves on from a regional box.
  void txtRegionProb_LostFocus(int index);
  void txtRegionProb_Enter(int index);
  void cmdHelpPops_Click();
  void cmdPercentHHHelp_Click();

  // ---- Help menu
  void mnuHelpMenu_Click();
  void mnuHelpForms_Click();
  void mnuAbout_Click();

  // ---- public steps of the window
  // The save dialog of a new scenario file (kind 1) or a listing file (kind 2): the chosen
  // name into fileName, or cancelled 1.
  void GetFileName(std::string& fileName, int kind, int& cancelled);
  // The Save As dialog and write: error 0 written (saved flag 1), 1 cancelled, declined or
  // not written, 2 refused by the writer before writing.
  void SaveAs2(std::string& fileName, int& error);
  // The save dialog until a name is settled: a name that exists needs Yes to be written over,
  // No asks again with it, Cancel gives nothing.  hideStandBy: the stand-by note goes before
  // the question.
  std::optional<std::string> askSaveName(plat::FileDialogSpec& d, std::string preset, bool hideStandBy);
  // Checks the header controls and stores them into the scenario; errorFlag 1 after one
  // refusal (its message shown, the focus on the offending control).
  void readmain(int checkScheduleUse, int& errorFlag);
  void clearmain();
  // Save-time checks of the scenario (read only); false after one message.
  bool checkscheduleuse();
  void checkapps(int& errorFlag);
  // The file a save would write, held to what an analysis reads (common/core/agx/
  // run_rules.h, and a day column in each residue scenario by days); false after one
  // message.
  bool checkrunrules();
  // The save: every included age group, and the applicator where there is one, has its
  // contact and residue indices on every route (the route screen stores no 0 there); false
  // after its message.
  bool checkroutecontacts();

 private:
  void guardedListing(int destination);
  // The scenario filled into the header controls after Open.
  void fillHeader();
  // The one message of a scenario file the reader refused (status 1): the reader's finding,
  // held until now, in the box that asks for another file.
  void refuseScenarioFile(plat::HeldMessagesUi& held, const std::string& name);
  void showRouteMarks();
  void setPathLabels(const std::string& path);
  // The open or append dialog until an existing *.AGX file is chosen; false when the
  // command ends.
  bool chooseScenarioFile(const std::string& title, std::string& name);
  // A route library still under the converted temporary name: its message (Save's texts or
  // Save As's) and true.
  bool refusesTemporaryLibraries(bool saveAsTexts);
  // Save's and Save As's checks before writing (a file named, the header, the schedules, what
  // an analysis reads, no temporary library names); false after one message.
  bool readyToSave(bool saveAsTexts);
  // Close's and Exit's save: readmain, what an analysis reads, the temporary names, SaveAs2.
  // True when written.
  bool saveBeforeLeaving();
  void returnToProgramFolder();
  // The windows beside the main window that hold what they have not stored (the schedule
  // editors, the route screen, the windows added), each that is shown: its own question,
  // in that order.  False at the first that the user keeps; nothing is dropped then.
  bool askEditingWindows();
  // Each of them that is shown dropped and put away, as its Cancel does once answered Yes:
  // the scenario they would store into is going.
  void dropEditingWindows();
  // The SA/PA rule from one box (the other box gets 100 - value).
  void applySplitRule(bool fromSA);
  // The household rules of one box (no message).
  void applyHouseholdRules(int index);
  void scheduleCommand(int type);
  void routeCommand(int route);
  void fillModel1(ScheduleEditorView& e, int type);
  void fillModel2(ScheduleEditorView& e, int type);

  EditorState& st_;
  MainView& view_;
  plat::Ui& ui_;
  MainServices& svc_;
  std::vector<EditingWindow*> editing_;
  // The treatment text kept while the list is rebuilt.
  std::string treatmentKept_;
};

}  // namespace skedit10
