#pragma once
// frmContact: the exposure scenario screen of one route.  The route's two library grids
// with their labels and buttons, the contact index grid with the weekday/weekend choice,
// the residue scenario chooser with its schedule-use boxes, the residue assignment grid,
// and the buttons to leave the screen.  The main window's route commands set it up through
// ContactScreenView; the right-button card of a library distribution and the card of the
// distribution codes are shown from here.
#include <QGroupBox>
#include <QPushButton>
#include <memory>

#include "common/forms/frmCalendar.h"
#include "platform/core/ui.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/form.h"
#include "skedit10/core/contact_screen.h"
#include "skedit10/core/state.h"
#include "skedit10/forms/library_grids.h"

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

class frmContact : public plat::qt::Form, public ContactScreenView {
  Q_OBJECT
 public:
  frmContact(EditorState& st, plat::Ui& ui, plat::qt::FormHolder<common::frmCalendar>& calendar, QWidget* owner);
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

  void AssignGridLibrary();
  void cmdSA110_Click();
  void cmdpa110_Click();
  void cmdShowDistContact_Click();
  void cmdCancel_Click();

  // ---- ContactScreenView
  using QWidget::setEnabled;
  using QWidget::setVisible;
  bool isShown() const override { return isVisible(); }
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

 private:
  QWidget* control(ScreenCtl c) const;
  plat::qt::ControlArray<plat::qt::CheckBox>* boxes(int type) const { return type == agx::kPA ? chkScenPA : chkScenSA; }
  // The right-button card of an index cell.
  void showCard(int kind, plat::qt::FlexGrid& grid);

  EditorState& st_;
  plat::Ui& ui_;
  QWidget* owner_;
  common::CalendarToggle calendarToggle_;
  std::unique_ptr<LibraryGridsView> libraryView_;
  GridLayout contactTexts_, residueTexts_;
};

}  // namespace skedit10
