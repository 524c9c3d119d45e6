#pragma once
// The route screen's residue scenarios apart from the window: the rules of the schedule-use
// boxes (no schedule served by two scenarios of a route, the "All" box of each type), the
// check of the maximum persistence box, and the check and store of the shown residue
// scenario (readschedules) over a snapshot of the screen.  The check stores nothing; the
// commit stores everything a passed check returned, the route's contact table with it.
#include <array>
#include <string>

#include "platform/core/ui.h"
#include "skedit10/core/contact_table.h"
#include "skedit10/core/schedule_checks.h"
#include "skedit10/core/state.h"

namespace skedit10 {

// The schedule-use boxes of the screen: box 0 "All", 1..20, of agx::kSA or kPA.
class ScheduleBoxesView {
 public:
  virtual ~ScheduleBoxesView() = default;
  virtual bool ticked(int type, int box) const = 0;
  virtual bool enabled(int type, int box) const = 0;
  // Changing a box's state runs ScheduleUseRules::changed for it at once (nested); setting
  // the state it has runs nothing.
  virtual void setTicked(int type, int box, bool on) = 0;
};

// What happens when a box's state changes, by the user or by code.  Edits the lists of the
// route's other scenarios (scenarios 1 to the working count except the shown one).
class ScheduleUseRules {
 public:
  ScheduleUseRules(EditorState& st, plat::Ui& ui, ScheduleBoxesView& view) : st_(st), ui_(ui), view_(view) {}
  void changed(int type, int box);
  // Every box unticked, boxes 0 to 20, the SA box before the PA box of each number, with
  // "All" left as it comes (no derivation and no question while the screen is cleared).
  void uncheckAll();

 private:
  void boxTicked(int type, int box);
  void allTicked(int type);
  // "All" ticked when every enabled box 1-20 is ticked, else unticked.
  void deriveAll(int type);
  agx::ResidueScenario& scenario(int s);

  EditorState& st_;
  plat::Ui& ui_;
  ScheduleBoxesView& view_;
  // Per type: no derivation of "All" (while "All" ticks every box, or after No to its question).
  std::array<bool, 3> holdAll_{};
};

// The persistence box's own check on leaving it: 1 to 365 after rounding, else its message.
bool CheckPersistenceBox(const std::string& text, plat::Ui& ui);

// The screen's values that readschedules reads.
struct ResidueScreenSnapshot {
  bool normalize = false;
  std::array<std::array<bool, agx::kScheduleSlots + 1>, 3> ticked{}, enabled{};  // [type][box]
  bool degradation = false;  // "Use degradation functions" selected
  GridTexts residue;         // the residue grid in its layout
  GridTexts contact;         // the contact grid
  std::string persistence, applicator;
};

// Where the focus goes after a refusal (the grids with the refusal's cell current).
enum class ScreenFocus { None, ContactGrid, ResidueGrid, Persistence, Applicator };

struct ResidueScenarioCheck {
  ScreenRefusal refusal;
  ScreenFocus focus = ScreenFocus::None;
  agx::ResidueScenario scenario;  // as it is to be stored
  int normalized = -1;            // the route's normalisation flag to store (-1: untouched)
  ContactTableCheck contact;
};

// Checks the shown residue scenario of the current route (the contact table included).  Grid
// texts that are not numbers are emptied in place where the store empties them on screen.
ResidueScenarioCheck CheckResidueScenario(ResidueScreenSnapshot& snap, const EditorState& st, int scenario,
                                          int shownContactSet);
// Stores a passed check: the scenario, the normalisation flag and the contact table; the
// saved flag is cleared.
void CommitResidueScenario(EditorState& st, int scenario, const ResidueScenarioCheck& check);

// Add new Scenario's changes to the scenario it makes (type 4, two rows, residue entries
// from row 2 emptied); false with the limit message when the route has 40 already.
bool AddResidueScenarioAllowed(const EditorState& st, plat::Ui& ui);
void ResetNewResidueScenario(EditorState& st, int scenario);

// Delete this Route's clearing of the route's data (what stays: contact set 2, the split,
// the count of scenarios and their through-day counts, normalisation, hand-to-mouth).
void ClearRouteForDelete(EditorState& st, int route);

}  // namespace skedit10
