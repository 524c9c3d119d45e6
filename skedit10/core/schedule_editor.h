#pragma once
// The windows that edit the scenario beside the main window, as the main window's steps
// see them: their leave question (asked by Exit and before a refill) and, for the two
// schedule editors frmApps1 (model 1) and frmApps2 (model 2), the controls the schedule
// commands fill.
#include <array>
#include <string>

#include "platform/core/ui.h"

namespace skedit10 {

// A window that edits the scenario beside the main window (a schedule editor, the route
// screen, the hand-to-mouth window): while it is shown, Exit, Close, New and Open first ask
// its own leave question, since their save does not hold what the window has not stored
// and the scenario it would store into goes.
class EditingWindow {
 public:
  virtual ~EditingWindow() = default;
  virtual bool isShown() const = 0;
  // Asks the window's cancel question; true when the user agrees to drop what it holds.
  virtual bool confirmLeave(plat::Ui& ui) = 0;
  // What its Cancel does once answered Yes, without asking again: what it holds (a value
  // still being typed into a grid's editor with it) is dropped, nothing is stored, and the
  // window is put away.
  virtual void dropAndLeave() = 0;
};

// The day-of-week total a schedule editor shows beside its seven day boxes (Sunday first):
// the values added to a whole-number running total rounded after every addition (halves
// to even), so seven boxes of 14.3 show 98.  Kept within the 16-bit range.
int RunningDayTotal(const std::array<std::string, 7>& boxes);

// The schedule editors' cancel question ("Warning", Yes and No): true on Yes.
bool AskScheduleEditorCancel(plat::Ui& ui);

// Controls of a schedule editor that the schedule commands write.  The model 1 editor has
// no time units and no week grid: it ignores those.
enum class ApCtl {
  lblFileName2,
  lblTreatName2,
  lblProbTotal2,
  lblProforSelf,
  chkRandomWeek,
  txtAppday0,  // Sunday .. txtAppday0 + 6 Saturday
  txtAppday6 = txtAppday0 + 6,
  optDays,
  optWeeks,
  chkWeekProbSame,
  lblProbInitAp,
  lblProbInitAp2,
  grdWeekProb,
  txtEdit2,
  cmdCalendar,
};

inline ApCtl dayBox(int day) { return static_cast<ApCtl>(static_cast<int>(ApCtl::txtAppday0) + day); }

// The grids of a schedule editor.
enum class ApGrid { Schedules, Weeks };

class ScheduleEditorView : public EditingWindow {
 public:
  // Setting a control runs the window's own handler for it, as a user's change does.
  virtual void setText(ApCtl c, const std::string& t) = 0;
  virtual void setValue(ApCtl c, bool on) = 0;
  virtual void setVisible(ApCtl c, bool on) = 0;
  virtual void setCell(ApGrid g, int row, int col, const std::string& t) = 0;
  // The current cell; scrolled so that it is the grid's top-left cell when asked.
  virtual void setCurrentCell(ApGrid g, int row, int col, bool scrollToTop) = 0;
  // Empties the data cells of the schedule rows (and of the week grid's entry rows).
  virtual void clearGrids() = 0;
  // Shown modeless beside the main window.
  virtual void show() = 0;
  bool confirmLeave(plat::Ui& ui) override { return AskScheduleEditorCancel(ui); }
};

}  // namespace skedit10
