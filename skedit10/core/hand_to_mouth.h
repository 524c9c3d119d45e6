#pragma once
// The hand-to-mouth window's decisions apart from the window: its fill from the scenario,
// the checks of its percent and index boxes (a percent and an index exclude each other),
// Ok/Exit's check of all six rows followed by one store, and Cancel/Exit's question.
#include <array>
#include <string>

#include "platform/core/ui.h"
#include "skedit10/core/state.h"

namespace skedit10 {

// The boxes of the window: row 0..5 for populations 1..6; index false: the percent box.
class HandToMouthView {
 public:
  virtual ~HandToMouthView() = default;
  virtual std::string text(bool index, int row) const = 0;
  virtual void setText(bool index, int row, const std::string& t) = 0;
  virtual void setFocus(bool index, int row) = 0;
};

// "Are you sure you want to leave this form without saving changes?" ("Cancel pressed", Yes,
// No and Cancel): true on Yes.
bool AskHandToMouthCancel(plat::Ui& ui);

class HandToMouthChecks {
 public:
  HandToMouthChecks(EditorState& st, plat::Ui& ui, HandToMouthView& view) : st_(st), ui_(ui), view_(view) {}
  // The stored entries of the ticked populations into their boxes: the index when it is
  // not 0, else the percent.
  void fill(const std::array<bool, agx::kPopulationCount>& ticked);
  // A box left, or Enter in it.
  void indexBox(int row);
  void percentBox(int row);
  // Ok/Exit: every row checked (an index the route's contact library lacks, a percent
  // outside 0 to 100), then all six stored.  False after the one refusal (nothing stored).
  bool store();

 private:
  EditorState& st_;
  plat::Ui& ui_;
  HandToMouthView& view_;
  int checking_ = 0;
};

}  // namespace skedit10
