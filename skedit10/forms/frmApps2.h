#pragma once
// frmApps2: the editor of seasonal or irregular schedules (model 2) of one application
// type: the schedule grid (slot, name, probability, applications per year and the time to
// each follow-on application), the time units, the day-of-week boxes, the same-weekday box
// and the first-application week table.  The schedule commands of the main window fill
// and show it.
#include "common/forms/frmCalendar.h"
#include "skedit10/forms/schedule_editor_form.h"

namespace plat::qt {
class OptionButton;
}

namespace skedit10 {

class frmApps2 : public ScheduleEditorForm {
  Q_OBJECT
 public:
  // calendar: the program's weekly calendar, toggled by "Show Calendar".
  frmApps2(EditorState& st, plat::Ui& ui, plat::qt::FormHolder<common::frmCalendar>& calendar, QWidget* owner);

  plat::qt::FlexGrid *grdModel2, *grdWeekProb;
  plat::qt::TextBox *txtEdit1, *txtEdit2;
  plat::qt::Label *Label2, *lblProbTotal, *lblMoreInfo, *lblProbInitAp, *lblProbInitAp2;
  QGroupBox* Frame1;
  plat::qt::OptionButton *optWeeks, *optDays;
  plat::qt::CheckBox* chkWeekProbSame;
  QPushButton* cmdCalendar;

  void cmdHelp_Click() override;
  const common::CalendarToggle& calendarToggle() const { return calendarToggle_; }

 protected:
  QWidget* control(ApCtl c) const override;
  bool checkAndStore(GridTexts& schedules, GridTexts& weeks, CheckFocus& focus) override;

 private:
  void optTimeUnits_Click();
  void chkWeekProbSame_Click();

  common::CalendarToggle calendarToggle_;
};

}  // namespace skedit10
