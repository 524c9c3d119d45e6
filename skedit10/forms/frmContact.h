#pragma once
// frmContact: the exposure scenario screen of one route.  The route's two library grids
// with their labels and buttons, the contact index grid with the weekday/weekend choice,
// the residue scenario chooser with its schedule-use boxes, the residue assignment grid,
// and the buttons to leave the screen.  The main window's route commands set it up through
// ContactScreenView; the right-button card of a library distribution and the card of the
// distribution codes are shown from here.
#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>
#include <memory>

#include "common/forms/frmCalendar.h"
#include "platform/core/ui.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/form.h"
#include "skedit10/core/contact_screen.h"
#include "skedit10/core/contact_table.h"
#include "skedit10/core/residue_scenarios.h"
#include "skedit10/core/state.h"
#include "skedit10/forms/frmHtM.h"
#include "skedit10/forms/library_grids.h"

namespace plat::qt {
class CellEditorLink;
class CheckBox;
class DropDown;
class Label;
class OptionButton;
class TextBox;
template <class T>
class ControlArray;
}  // namespace plat::qt

namespace skedit10 {

// The card of one library distribution, shown while the right button is held on an index.
class frmShowDist : public plat::qt::Form {
  Q_OBJECT
 public:
  explicit frmShowDist(QWidget* parent = nullptr);
  plat::qt::Label* lblShowDist;
};

// The card that explains the distribution type codes.
class frmDistType : public plat::qt::Form {
  Q_OBJECT
 public:
  // shownFlag: the screen's flag, cleared whenever the card goes.
  explicit frmDistType(int& shownFlag, QWidget* parent = nullptr);

 protected:
  void Form_Unload(int& cancel) override;
  void hideEvent(QHideEvent* e) override;

 private:
  int& shown_;
};

class frmContact : public plat::qt::Form, public ContactScreenView, public ScheduleBoxesView {
  Q_OBJECT
 public:
  // host: the main window, whose steps the screen calls back.
  frmContact(EditorState& st, plat::Ui& ui, plat::qt::FormHolder<common::frmCalendar>& calendar, QWidget* owner,
             ContactScreenHost* host = nullptr);
  ~frmContact() override;

  plat::qt::Label *lblFileName, *lblContactFileName2, *lblResidueFileName2, *lblSched2, *lblWeekend,
      *lblApplicatorIndex, *lblMaxResPersist, *Label1;
  plat::qt::FlexGrid *grdContactLib, *grdExposLib, *grdConPtr, *grdResPtr;
  plat::qt::TextBox *txtEdit2, *txtEdit3, *txtMaxResPersist, *txtApplicatorIndex;
  plat::qt::CheckBox* chkNormalize;
  plat::qt::DropDown* cmbSchedule;
  plat::qt::OptionButton *optMap, *optFunction, *optContactWeek, *optContactWeekend;
  plat::qt::ControlArray<plat::qt::CheckBox>*chkScenSA, *chkScenPA;
  QGroupBox *FraSA110, *fraSA1120, *fraPA110, *fraPA1120, *fraMaporDegFunc, *fraContactAssign;
  QPushButton *cmdShowDistContact, *cmdLoadContactLib, *cmdEditContactLib, *cmdNewConLib, *cmdLoadResidueLib,
      *cmdEditResidueLib, *cmdNewResLib, *cmdNewSched, *cmdSA110, *cmdSA1120, *cmdpa110, *cmdpa1120,
      *cmdContactWeekend, *cmdHtM, *cmdShowCalendar, *cmdExit, *cmdCancel, *cmdDeleteRoute;
  QPushButton *cmdHelpContactLib, *cmdHelpResidueLib, *cmdHelpContactIndex, *cmdHelpResidueIndex;

  // The cards (loaded while shown).
  plat::qt::FormHolder<frmShowDist> showDist;
  plat::qt::FormHolder<frmDistType> distType;
  int DistTypeShown = 0;
  // The hand-to-mouth window (loaded afresh by each opening).
  plat::qt::FormHolder<frmHtM> htm;
  void cmdHtM_Click();

  // The floating editors of the two assignment grids (txtEdit3 over grdConPtr, txtEdit2
  // over grdResPtr).
  plat::qt::CellEditorLink *conLink, *resLink;
  // Set while a new scenario selects the degradation layout: its handler then does nothing.
  int NewScenarioGuard = 0;

  void AssignGridLibrary();
  // The residue grid laid out for residue indices by day, or for a degradation function.
  void AssignGridMap();
  void AssignGridFunction();
  // The residue kind switch (its question, the application-day index carried over).
  void optFunction_Click();
  void optMap_Click();
  // One contact table for the week, or weekday and weekend tables, and the toggle between
  // the two tables (which stores the shown one first).
  void optContactWeek_Click();
  void optContactWeekend_Click();
  void cmdContactWeekend_Click();
  // The data cells of both assignment grids emptied (nothing stored changes).
  void clearpointerschedules();
  // The contact grid checked (its emptied cells shown); nothing stored.
  ContactTableCheck checkContactTable();
  // The contact grid checked and stored; errorFlag 1 after its one refusal.
  void readcontactschedule(int& errorFlag);
  void cmdSA110_Click();
  void cmdpa110_Click();
  void cmdShowDistContact_Click();
  // The residue scenarios: another one chosen, one added (both store the shown one first).
  void cmbSchedule_Click();
  void cmdNewSched_Click();
  void txtMaxResPersist_LostFocus();
  // Every schedule-use box unticked (SA before PA of each number).
  void ClearScenarioAssignments();
  // The shown residue scenario and the contact table checked and stored together; 1 after
  // the one refusal (its message shown, the focus on the refused widget), else 0 with the
  // scenario's widgets emptied.
  int readschedules();
  // Leaving the screen: Exit stores and marks the route, Cancel drops what is not stored,
  // Delete this Route removes the route.
  void cmdExit_Click();
  void cmdCancel_Click();
  void cmdDeleteRoute_Click();

  // ---- ContactScreenView
  using QWidget::setEnabled;
  using QWidget::setVisible;
  bool isShown() const override { return isVisible(); }
  // The hand-to-mouth window's question first while it is open.
  bool confirmLeave(plat::Ui& ui) override;
  // Cancel's work once answered Yes (the hand-to-mouth window, when open, goes unstored first).
  void dropAndLeave() override;
  void setText(ScreenCtl c, const std::string& t) override;
  void setValue(ScreenCtl c, bool on) override;
  void setEnabled(ScreenCtl c, bool on) override;
  void setVisible(ScreenCtl c, bool on) override;
  void setBoxEnabled(int type, int box, bool on) override;
  bool boxEnabled(int type, int box) const override;
  void tickBox(int type, int box) override;
  void showFirstBoxes() override;
  void setScenarioItems(const std::vector<std::string>& items) override;
  GridLayout& contactGrid() override;
  GridLayout& residueGrid() override;
  void showContactGrid() override;
  void showResidueGrid() override;
  void layOutLibraryGrids() override { AssignGridLibrary(); }
  RouteLibraryView* libraries() override { return libraryView_.get(); }
  void clearScreen() override;
  void show() override;

  // ---- ScheduleBoxesView
  bool ticked(int type, int box) const override;
  bool enabled(int type, int box) const override { return boxEnabled(type, box); }
  void setTicked(int type, int box, bool on) override;

 protected:
  void Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  // The constructor's parts, in tab order.
  QVBoxLayout* buildLibraries();
  void buildContactAssignments(QVBoxLayout* right);
  void buildResidueAssignments(QVBoxLayout* right);
  QHBoxLayout* buildButtonRow();
  void connectHandlers();
  QWidget* control(ScreenCtl c) const;
  plat::qt::ControlArray<plat::qt::CheckBox>* boxes(int type) const { return type == agx::kPA ? chkScenPA : chkScenSA; }
  // The right-button card of an index cell.
  void showCard(int kind, plat::qt::FlexGrid& grid);
  // A grid and its floating editor with the grid's click, key and Tab rules; contact: the
  // contact grid's own (the divider row never edited, Shift+Tab up from rows 4 to 9).
  plat::qt::CellEditorLink* wireAssignGrid(plat::qt::FlexGrid* g, plat::qt::TextBox* box, bool contact);
  // A refusal of a check: the stand-by notice hidden, the message, then the focus on the
  // widget (a grid with the refused cell current).
  void showRefusal(const ScreenRefusal& r, QWidget* focus);
  // A value still being typed in an assignment grid's box goes into its cell as leaving the
  // cell puts it there, and the box closes: the first step of every reading of a grid (so
  // of every command that stores or replaces the shown tables) and of putting the screen
  // away.
  void takeOpenEdit();
  // The screen's values as readschedules reads them.
  ResidueScreenSnapshot snapshot();
  // lblSched2: the text, " of", extra blanks and the working count in number text.
  void showScenarioCaption(const std::string& text, const std::string& of);
  void showScheduleName(int type, int box);

  EditorState& st_;
  plat::Ui& ui_;
  QWidget* owner_;
  ContactScreenHost* host_;
  ScheduleUseRules rules_;
  // Set while the chooser is put back from code.
  bool settingChooser_ = false;
  // Label12's caption and colour while a box's schedule name is shown.
  QString label12Caption_;
  QPalette label12Palette_;
  plat::qt::Label* Label12 = nullptr;
  // ShownResidueLayout of the shown scenario.
  int& shownLayout();
  common::CalendarToggle calendarToggle_;
  std::unique_ptr<LibraryGridsView> libraryView_;
  GridLayout contactTexts_, residueTexts_;
};

}  // namespace skedit10
