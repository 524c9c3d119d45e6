#pragma once
// The route screen's contact table (the contact grid, 10 x 6) checked and stored apart
// from the window: the check reads a snapshot of the grid's texts and returns the set to
// store, or the one refusal with its message and cell; the commit stores what a passed
// check returned.  A refused check stores nothing, so a half-written set never reaches the
// scenario.
#include <string>

#include "platform/core/ui.h"
#include "skedit10/core/schedule_checks.h"
#include "skedit10/core/state.h"

namespace skedit10 {

// A refusal of a check of the route screen: its message and where the focus goes.
struct ScreenRefusal {
  int number = 0;  // the check's message number; 0: no refusal
  std::string text, title;
  plat::Icon icon = plat::Icon::None;
  int row = -1, col = -1;  // the grid cell made current (-1: none)

  explicit operator bool() const { return number != 0; }
  void show(plat::Ui& ui) const { ui.msg(text, title, plat::Buttons::OK, icon); }
};

struct ContactTableCheck {
  ScreenRefusal refusal;
  int targetSet = 1;            // 1 all days or weekdays, 2 weekends
  agx::ContactAssignmentSet set;  // the target set as it is to be stored
};

// Checks the contact grid's texts (cells[row][col]) for the current route; shownSet is the
// screen's shown contact set (0 set 1, 1 set 2).  Row-1 texts that are not numbers, or are
// 0, are emptied in place as the store empties them on screen.
ContactTableCheck CheckContactTable(GridTexts& cells, const EditorState& st, int shownSet);

// Stores a passed check into the current route (the weekend set also turns the route's
// weekday/weekend split on) and clears the saved flag.
void CommitContactTable(EditorState& st, const ContactTableCheck& check);

}  // namespace skedit10
