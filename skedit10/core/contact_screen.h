#pragma once
// The exposure scenario screen frmContact as the route commands of the main window see it:
// the controls the set-up writes, its schedule-use boxes, its two assignment grids (whose
// texts the set-up composes, route_grids.h) and its library grids.
#include <string>
#include <vector>

#include "skedit10/core/library_edit.h"
#include "skedit10/core/route_grids.h"
#include "skedit10/core/route_library.h"
#include "skedit10/core/schedule_editor.h"

namespace skedit10 {

// Controls of the screen that the route set-up writes.
enum class ScreenCtl {
  Caption,             // the window caption
  lblFileName,
  chkNormalize,        // caption, ticked, shown
  cmdHtM,
  optMap,
  optFunction,
  optContactWeek,
  optContactWeekend,
  lblWeekend,
  cmdContactWeekend,   // caption
  txtMaxResPersist,
  txtApplicatorIndex,
  lblApplicatorIndex,
  cmbSchedule,         // the text shown
};

// The route screen's cancel question ("Warning", Yes and No): true on Yes.
bool AskRouteScreenCancel(plat::Ui& ui);

// The residue kind switch questions ("Confirmation", Yes and No): true on Yes.
bool AskSwitchToDegradation(plat::Ui& ui, const EditorSession& s);
bool AskSwitchToIndices(plat::Ui& ui, const EditorSession& s);

// What the route screen asks of the main window and the editor's other windows.
class ContactScreenHost {
 public:
  virtual ~ContactScreenHost() = default;
  // Residue scenario n of the current route, and the route's contact table, put on the screen.
  virtual void setupschedule(int scenario) = 0;
  // The stand-by notice with its text, painted at once; hidden.
  virtual void showStandBy(const std::string& text) = 0;
  virtual void hideStandBy() = 0;
  // The main window's mark of a route (" X" or "").
  virtual void setRouteMark(int route, const std::string& mark) = 0;
  // The main window shown and brought forward.
  virtual void showMain() = 0;
  // Whether the main window's box of population i (0..5) is ticked.
  virtual bool populationTicked(int i) const = 0;
  // The windows of the hosted library manager (Edit and Create).
  virtual ManagerWindows* managerWindows() { return nullptr; }
};

class ContactScreenView : public EditingWindow {
 public:
  // Setting a control runs the screen's own handler for it, as a user's change does.
  virtual void setText(ScreenCtl c, const std::string& t) = 0;
  virtual void setValue(ScreenCtl c, bool on) = 0;
  virtual void setEnabled(ScreenCtl c, bool on) = 0;
  virtual void setVisible(ScreenCtl c, bool on) = 0;
  // Schedule-use box i (0 "All", 1..20) of a type (agx::kSA / kPA).
  virtual void setBoxEnabled(int type, int box, bool on) = 0;
  virtual bool boxEnabled(int type, int box) const = 0;
  // Ticks a box (its state-change handling runs).
  virtual void tickBox(int type, int box) = 0;
  // Boxes 1-10 of both types brought into view.
  virtual void showFirstBoxes() = 0;
  virtual void setScenarioItems(const std::vector<std::string>& items) = 0;
  // The assignment grids: their current texts, taken once by a step, changed, then shown.
  virtual GridLayout& contactGrid() = 0;
  virtual GridLayout& residueGrid() = 0;
  virtual void showContactGrid() = 0;
  virtual void showResidueGrid() = 0;
  // The library grids' columns and headings (AssignGridLibrary); their rows and labels.
  virtual void layOutLibraryGrids() = 0;
  virtual RouteLibraryView* libraries() = 0;
  // What Cancel does once answered Yes: the boxes unticked, the grids and libraries emptied.
  virtual void clearScreen() = 0;
  // Shown modeless beside the main window.
  virtual void show() = 0;
  bool confirmLeave(plat::Ui& ui) override { return AskRouteScreenCancel(ui); }
};

// Contact set 1 or 2 of the current route shown in the screen's contact grid, with the
// toggle's caption ("Show Weekends" / "Show WeekDays") and the screen's shown contact set.
void SetContactGrid(EditorState& st, ContactScreenView& screen, int set);

}  // namespace skedit10
