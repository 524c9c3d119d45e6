#pragma once
// frmCalendar: the "Weekly Calendar", a read-only list of the 52 weeks of the analysis year
// with the date each begins and its day of the year (weeks 1-26 on the left, 27-52 on the
// right).  It is toggled by a "Show Calendar" button of each window that asks for week
// numbers; each such window keeps its own CalendarToggle.
#include "platform/qt/flexgrid.h"
#include "platform/qt/form.h"

namespace common {

class frmCalendar : public plat::qt::Form {
  Q_OBJECT
 public:
  explicit frmCalendar(QWidget* parent = nullptr);
  plat::qt::FlexGrid* grdCalendar;
};

// The shown flag of one calling window's button.  A click places the calendar at the
// button's screen position (twips), then shows it when the flag is clear (modeless: the
// caller stays usable) and hides it when set.  The flag follows the clicks of this button
// only, not the calendar's real visibility.
class CalendarToggle {
 public:
  CalendarToggle(plat::qt::FormHolder<frmCalendar>& calendar, int leftTwips, int topTwips)
      : calendar_(calendar), left_(leftTwips), top_(topTwips) {}
  // The button of `caller` clicked: the calendar is shown over it, owned by it, so that it stays
  // above the window whose button showed it; or hidden.
  void click(QWidget& caller);
  bool shownFlag() const { return shown_; }

 private:
  plat::qt::FormHolder<frmCalendar>& calendar_;
  int left_, top_;
  bool shown_ = false;
};

}  // namespace common
