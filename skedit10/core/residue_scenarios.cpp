/*
 * Keeps residue scenarios consistent, both while schedule boxes are being ticked and when the
 * screen is stored. ScheduleUseRules edits the lists of the scenarios not on screen directly, so
 * that a schedule claimed here is given up there; the shown scenario's own list is rebuilt from
 * its boxes later. CheckResidueScenario fills a copy from the screen snapshot and stops at the
 * first refusal, and CommitResidueScenario stores that copy if nothing was refused. The remaining
 * functions guard, prepare or empty scenarios in the editor state.
 */
#include "skedit10/core/residue_scenarios.h"

#include <algorithm>

#include "common/core/agx/rules.h"
#include "platform/core/numforms.h"
#include "skedit10/core/route_grids.h"

namespace skedit10 {

namespace {

constexpr int kMinInt16 = -32768, kMaxInt16 = 32767;

// Takes a long long so that a huge typed number is tested before it is narrowed to int.
bool in16(long long v) { return v >= kMinInt16 && v <= kMaxInt16; }

// Both helpers return references, so callers edit the scenario in place. Any type other than kSA
// selects the PA side, and list entries are counted from 1.
int& listCount(agx::ResidueScenario& rs, int type) { return type == agx::kSA ? rs.SaScheduleCount : rs.PaScheduleCount; }
std::array<int, agx::kMaxScheduleList + 1>& listOf(agx::ResidueScenario& rs, int type) {
  return type == agx::kSA ? rs.SaSchedules : rs.PaSchedules;
}

}  // namespace

// ---------------------------------------------------------------- schedule-use boxes

agx::ResidueScenario& ScheduleUseRules::scenario(int s) {
  // The route is clamped but s is not: callers must pass a scenario number within the array, as
  // the loops below do.
  return st_.Scenario.Routes[std::clamp(st_.Session.CurrentRoute, 1, agx::kRouteCount)]
      .ResidueScenarios[static_cast<std::size_t>(s)];
}

// Box 0 is the "All" box, the others are single schedules. Unticking takes nothing from other
// scenarios, so it just works out "All" again.
void ScheduleUseRules::changed(int type, int box) {
  if (type != agx::kSA && type != agx::kPA) return;
  const bool on = view_.ticked(type, box);
  if (box == 0) {
    if (on)
      allTicked(type);
    else
      deriveAll(type);
  } else if (on) {
    boxTicked(type, box);
  } else {
    deriveAll(type);
  }
}

// Holds the derivation of "All" while the boxes are cleared, then restores the previous holds
// rather than false, so a hold already in force outside this call survives it.
void ScheduleUseRules::uncheckAll() {
  const std::array<bool, 3> held = holdAll_;
  holdAll_ = {true, true, true};
  for (int i = 0; i <= agx::kScheduleSlots; ++i)
    for (int type : {agx::kSA, agx::kPA}) view_.setTicked(type, i, false);
  holdAll_ = held;
}

// Disabled boxes are ignored: with slots 1 and 2 enabled and both ticked, "All" is ticked whatever
// the rest show. With no slot enabled it is ticked too.
void ScheduleUseRules::deriveAll(int type) {
  if (holdAll_[type]) return;
  bool every = true;
  for (int i = 1; i <= agx::kScheduleSlots; ++i)
    if (view_.enabled(type, i) && !view_.ticked(type, i)) every = false;
  view_.setTicked(type, 0, every);
}

// Claims one schedule for the shown scenario by taking it out of the others' lists, asking before
// each removal. With fewer than two scenarios there is nobody to take it from.
void ScheduleUseRules::boxTicked(int type, int box) {
  const int count = std::min(st_.Screen.ScenarioCount, agx::kMaxResidueScenarios);
  const int shown = st_.Screen.ShownScenario;
  if (count < 2) {
    deriveAll(type);
    return;
  }
  const bool sa = type == agx::kSA;
  for (int s = 1; s <= count; ++s) {
    if (s == shown) continue;
    agx::ResidueScenario& other = scenario(s);
    int& n = listCount(other, type);
    auto& list = listOf(other, type);
    for (int j = 1; j <= std::min(n, agx::kMaxScheduleList);) {
      // An entry of -1 stands for all schedules at once. The user is told, and the entry stays in
      // the other scenario's list.
      if (list[j] == -1) {
        if (sa) {
          ui_.msg(agx::AllSchedulesAssignedMessage(type, s, shown), "Assigning residue scenarios to application schedules");
          view_.setTicked(type, 0, false);
        } else {
          ui_.msg(agx::AllSchedulesAssignedMessage(type, s, shown), "Sorry!");
          view_.setTicked(type, box, false);
        }
        ++j;
        continue;
      }
      if (list[j] != box) {
        ++j;
        continue;
      }
      const std::string question =
          agx::ScheduleAssignedStatement(type, box, s) + " Are you sure you want to change this assignment?";
      // A No ends the search at once and unticks the box. Removals already agreed to for earlier
      // scenarios stand.
      if (ui_.msg(question, "Warning", plat::Buttons::YesNo) != plat::Answer::Yes) {
        view_.setTicked(type, box, false);
        return;
      }
      // The entries behind it move up; the place it frees is looked at again.
      for (int k = j; k < n && k < agx::kMaxScheduleList; ++k) list[k] = list[k + 1];
      // Clears the slot left over by the shift. With 3, 5, 7 and box 5, the list becomes 3, 7, 0
      // and the count 2; j still points at slot 2, now 7.
      list[std::min(n, agx::kMaxScheduleList)] = 0;
      --n;
      st_.Session.scenarioChanged();
    }
  }
  deriveAll(type);
}

// Gives the shown scenario every enabled schedule. The question is asked just when another
// scenario has entries of this type; otherwise the boxes are ticked straight away.
void ScheduleUseRules::allTicked(int type) {
  const int count = std::min(st_.Screen.ScenarioCount, agx::kMaxResidueScenarios);
  const int shown = st_.Screen.ShownScenario;
  bool othersServe = false;
  for (int s = 1; s <= count; ++s)
    if (s != shown && listCount(scenario(s), type) > 0) othersServe = true;
  if (count >= 2 && othersServe) {
    const std::string kind = type == agx::kSA ? "self-application" : "professional-application";
    if (ui_.msg("Checking 'All' here will turn off all usage checkboxes for all other " + kind + " schedules." +
                    st_.Session.LineBreak + "Are you sure you want to do this?",
                "Warning!", plat::Buttons::YesNo) != plat::Answer::Yes) {
      // "All" stays unticked: not derived again for this change.
      holdAll_[type] = true;
      view_.setTicked(type, 0, false);
      holdAll_[type] = false;
      return;
    }
    for (int s = 1; s <= count; ++s) {
      if (s == shown) continue;
      agx::ResidueScenario& other = scenario(s);
      auto& list = listOf(other, type);
      for (int j = 1; j <= std::min(listCount(other, type), agx::kMaxScheduleList); ++j) list[j] = 0;
      // Zeroed after the loop above, which needs the old count as its limit.
      listCount(other, type) = 0;
    }
    st_.Session.scenarioChanged();
  }
  // Held while the boxes are ticked one by one, so "All" is not worked out from a half-ticked set;
  // it is set directly at the end.
  holdAll_[type] = true;
  for (int i = 1; i <= agx::kScheduleSlots; ++i)
    if (view_.enabled(type, i)) view_.setTicked(type, i, true);
  holdAll_[type] = false;
  view_.setTicked(type, 0, true);
}

// Rounds before testing, with halves going to the even number: 2.5 is tested as 2 and 3.5 as 4. A
// refused value stays in the box for the caller to deal with.
bool CheckPersistenceBox(const std::string& text, plat::Ui& ui) {
  const long long v = plat::roundHalfEven(plat::val(text));
  if (agx::PersistenceInRange(v)) return true;
  ui.msg(agx::PersistenceRangeMessage(), "Residue input parameters",
         plat::Buttons::OK, plat::Icon::Information);
  return false;
}

// ---------------------------------------------------------------- readschedules

namespace {

// Carries one check through its steps. The steps write accepted values to out.scenario and return
// false after recording a refusal. The snapshot is held by reference because some steps also tidy
// its cells, while the editor state is read-only.
struct ScenarioChecker {
  ResidueScreenSnapshot& snap;
  const EditorState& st;
  ResidueScenarioCheck out;

  // Returns false so that a step can record and report its refusal in one statement. Row and
  // column stay -1 when no particular cell is to blame.
  bool refuse(int number, std::string text, std::string title, plat::Icon icon, ScreenFocus focus, int row = -1,
              int col = -1) {
    out.refusal = ScreenRefusal{number, std::move(text), std::move(title), icon, row, col};
    out.focus = focus;
    return false;
  }

  const LoadedRouteLibrary& residue() const { return st.Libraries.Residue; }
  static bool hasRecord(const LoadedRouteLibrary& lib, long long idx) {
    // The bounds come first because the index is then used to look into RowOfIndex. A row of 0
    // there means the library has a gap at that index.
    return idx >= 1 && idx <= lib.HighestLoadedIndex && idx <= kMaxLoadedRecords &&
           lib.RowOfIndex[static_cast<std::size_t>(idx)] > 0;
  }

  // Rebuilds the list from nothing, so schedules unticked since the last store disappear. No
  // ticked box gives a count of 0.
  void scheduleList(int type) {
    agx::ResidueScenario& rs = out.scenario;
    auto& list = listOf(rs, type);
    int& count = listCount(rs, type);
    list.fill(0);
    count = 0;
    for (const int entry : ScheduleListFromBoxes(snap.ticked[type], snap.enabled[type])) list[++count] = entry;
  }

  std::string& cell(int r, int c) { return snap.residue[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; }

  bool applicationDay() {
    // The application-day index sits in the first column on the degradation screen and one column
    // further right on the by-day screen.
    const int col = snap.degradation ? 0 : 1;
    long long idx = plat::roundHalfEven(plat::val(cell(2, col)));
    if (idx < 0) idx = 0;
    const int h = residue().HighestLoadedIndex;
    // Splits two kinds of bad index. With a highest index of 40, an unused 17 is refused as a gap,
    // while 41 is refused as out of range; -3 has become 0 above and is also out of range.
    if (idx >= 1 && idx <= h && in16(idx)) {
      if (!hasRecord(residue(), idx))
        return refuse(1,
                      "Under Post Application Residue Assignments, you must specify a valid application day residue "
                      "function index (there is no distribution in the residue library at index" +
                          plat::strForm(idx) + " ).",
                      "Warning", plat::Icon::Information, ScreenFocus::ResidueGrid, 2, col);
      out.scenario.ResidueIndex[1] = static_cast<int>(idx);
      return true;
    }
    return refuse(2,
                  "Under Post Application Residue Assignments, the residue index" + plat::strForm(idx) +
                      " is invalid. There is no corresponding distribution in the Residue Function Library",
                  "Warning", plat::Icon::Information, ScreenFocus::ResidueGrid, 2, col);
  }

  bool degradation() {
    // The code is floored, not rounded, so 2.7 is tested as 2.
    const long long code = plat::floorInt(plat::val(cell(2, 1)));
    if (!agx::DegradationCodeValid(code))
      return refuse(3, agx::DegradationCodeMessage(), "Warning", plat::Icon::None, ScreenFocus::ResidueGrid, 2, 1);
    std::string& p = cell(2, 2);
    if (!plat::isNumeric(p)) p.clear();
    const double days = plat::val(p);
    if (!agx::DegradationDaysValid(days))
      return refuse(4, agx::DegradationParameterMessage(), "Warning", plat::Icon::None, ScreenFocus::ResidueGrid, 2, 2);
    // In a degradation scenario slot 2 holds this code, not a library index as in a by-day one.
    out.scenario.ResidueIndex[2] = static_cast<int>(code);
    out.scenario.DegradationDays = plat::toSingle(days);
    return true;
  }

  bool refuseDay(int col) {
    return refuse(5, agx::ThroughDaysMessage(), "Warning!", plat::Icon::None, ScreenFocus::ResidueGrid, 1, col);
  }

  bool refuseIndex(long long idx, int col) {
    return refuse(6,
                  "Under Post Application Residue Assignments, the residue index" + plat::strForm(idx) +
                      " is invalid. There is no corresponding distribution in the Residue Function Library.",
                  "Warning", plat::Icon::Information, ScreenFocus::ResidueGrid, 2, col);
  }

  // Residue indices by day: a column holds a through day and an index, or neither, so that
  // the k-th day always goes with the k-th index; empty columns close up.
  bool indices() {
    // Works in two passes, days first and then indices. The first refuses an index without a day,
    // the second a day without an index, so both end with the same number of entries.
    agx::ResidueScenario& rs = out.scenario;
    const int cols = std::min(static_cast<int>(snap.residue[1].size()) - 1, agx::kMaxDayEntries);
    cell(1, 1) = "0";
    for (int c = 2; c <= cols; ++c)
      if (!plat::isNumeric(cell(2, c))) cell(2, c).clear();
    rs.ThruDay.fill(0);
    // Starts at 1 because slot 1 is the application day, day 0. The first typed day is therefore
    // compared with 0.
    int count = 1;
    for (int c = 2; c <= cols; ++c) {
      const bool day = plat::val(cell(1, c)) > 0, index = plat::val(cell(2, c)) > 0;
      if (!day) {
        if (index) return refuseDay(c);
        continue;
      }
      const long long d = plat::roundHalfEven(plat::val(cell(1, c)));
      if (!agx::ThroughDayFollows(rs.ThruDay[count], d, agx::kEditorThroughDays)) return refuseDay(c);
      // Days 7, blank, 30 in columns 2 to 4 go to slots 2 and 3, and the count becomes 3. The
      // second pass closes up the indices in the same way.
      rs.ThruDay[++count] = static_cast<int>(d);
    }
    rs.DayEntryCount = count;
    // Begins at slot 2, since slot 1 holds the index that applicationDay() has already stored.
    std::fill(rs.ResidueIndex.begin() + 2, rs.ResidueIndex.end(), 0);
    int k = 1;
    for (int c = 2; c <= cols; ++c) {
      const bool day = plat::val(cell(1, c)) > 0;
      const double v = plat::val(cell(2, c));
      if (!(v > 0)) {
        if (day) return refuseIndex(0, c);
        continue;
      }
      const long long idx = plat::roundHalfEven(v);
      // An entry such as 0.4 is above 0 but rounds to 0, which has no record, so it is refused
      // here.
      if (!in16(idx) || !hasRecord(residue(), idx)) return refuseIndex(idx, c);
      rs.ResidueIndex[++k] = static_cast<int>(idx);
    }
    return true;
  }

  bool handToMouth() {
    // Applies on route 2 alone. It reads the assignments already in the scenario, not the
    // snapshot, and accepts 0 as no assignment.
    if (st.Session.CurrentRoute != 2) return true;
    for (int i = 1; i <= agx::kPopulationCount; ++i) {
      const int idx = st.Scenario.HandToMouth[static_cast<std::size_t>(i)].HtmContactIndex;
      if (idx == 0 || hasRecord(st.Libraries.Contact, idx)) continue;
      return refuse(7,
                    "Under Hand-to-Mouth Assignments, for population " + st.Session.PopulationNames[i] +
                        " the contact index" + plat::strForm(idx) +
                        " is invalid. There is no corresponding distribution in the Contact Function Library.",
                    "Warning", plat::Icon::Information, ScreenFocus::ResidueGrid);
    }
    return true;
  }

  bool persistence() {
    const long long days = plat::roundHalfEven(plat::val(snap.persistence));
    if (!in16(days))
      return refuse(12, agx::PersistenceRangeMessage(), "Residue input parameters",
                    plat::Icon::Information, ScreenFocus::Persistence);
    // Tested after rounding, so 0.4 days is refused like 0.
    if (days == 0)
      return refuse(8, "The maximum active exposure period (days)cannot be set to 0.", "", plat::Icon::None,
                    ScreenFocus::Persistence);
    out.scenario.MaxPersistenceDays = static_cast<int>(days);
    return true;
  }

  bool applicator() {
    // When the index is not offered, a leftover value in the box is ignored and 0 is stored.
    if (!ApplicatorOffered(st.Scenario, st.Session)) {
      out.scenario.ApplicatorResidueIndex = 0;
      return true;
    }
    const long long idx = plat::roundHalfEven(plat::val(snap.applicator));
    const std::string title = "Applicator Residue Index";
    if (idx <= 0)
      return refuse(9, "The Applicator Residue Index cannot be set to zero.", title, plat::Icon::Information,
                    ScreenFocus::Applicator);
    if (idx > residue().HighestLoadedIndex || !in16(idx))
      return refuse(10,
                    "The Applicator Residue Index" + plat::strForm(idx) +
                        " is invalid. There is no corresponding distribution in the Residue Function Library.",
                    title, plat::Icon::Information, ScreenFocus::Applicator);
    if (!hasRecord(residue(), idx))
      return refuse(11,
                    "There is no distribution record in the current residue library with 'Applicator Exposure: "
                    "Residue Index' =" +
                        plat::strForm(idx) + ".",
                    title, plat::Icon::Information, ScreenFocus::Applicator);
    out.scenario.ApplicatorResidueIndex = static_cast<int>(idx);
    return true;
  }
};

}  // namespace

// Starts from a copy of the stored scenario, so fields these steps do not set keep their values.
// Nothing in st changes; the caller passes the result to CommitResidueScenario. The snapshot may
// come back with cells cleared or rows added.
ResidueScenarioCheck CheckResidueScenario(ResidueScreenSnapshot& snap, const EditorState& st, int scenario,
                                          int shownContactSet) {
  const int route = std::clamp(st.Session.CurrentRoute, 1, agx::kRouteCount);
  ScenarioChecker k{snap, st, {}};
  k.out.scenario = st.Scenario.Routes[route].ResidueScenarios[static_cast<std::size_t>(
      std::clamp(scenario, 1, agx::kMaxResidueScenarios))];
  // The steps read as far as row 2, column 2, so smaller grids are widened to three rows and three
  // columns first.
  if (snap.residue.size() < 3) snap.residue.resize(3);
  for (auto& row : snap.residue)
    if (row.size() < 3) row.resize(3);

  if (route == 1 || route == 2) k.out.normalized = snap.normalize ? 1 : 0;
  k.scheduleList(agx::kSA);
  k.scheduleList(agx::kPA);
  k.out.scenario.ScenarioType = snap.degradation ? agx::kTypeDegradation : agx::kTypeResidueIndices;
  k.out.contact = CheckContactTable(snap.contact, st, shownContactSet);
  if (k.out.contact.refusal) {
    // Copied up so that the caller finds a contact refusal in the same place as any other.
    k.out.refusal = k.out.contact.refusal;
    k.out.focus = ScreenFocus::ContactGrid;
    return k.out;
  }
  if (!k.applicationDay()) return k.out;
  if (!(snap.degradation ? k.degradation() : k.indices())) return k.out;
  // The result of applicator() is not needed: if it refuses, the refusal is already in out.
  if (k.handToMouth() && k.persistence()) k.applicator();
  return k.out;
}

// All or nothing: a refused check or a number out of range stores nothing and leaves the changed
// mark alone. Out-of-range numbers are rejected here, not clamped as in the check.
void CommitResidueScenario(EditorState& st, int scenario, const ResidueScenarioCheck& check) {
  const int route = st.Session.CurrentRoute;
  if (check.refusal || route < 1 || route > agx::kRouteCount || scenario < 1 || scenario > agx::kMaxResidueScenarios)
    return;
  // A negative value means the setting was not read for this route, so the stored one stays.
  if (check.normalized >= 0) st.Scenario.ContactNormalized[route] = check.normalized;
  st.Scenario.Routes[route].ResidueScenarios[static_cast<std::size_t>(scenario)] = check.scenario;
  CommitContactTable(st, check.contact);
  st.Session.scenarioChanged();
}

bool AddResidueScenarioAllowed(const EditorState& st, plat::Ui& ui) {
  // Asked before adding, so a count equal to the maximum is already too many.
  if (st.Screen.ScenarioCount < agx::kMaxResidueScenarios) return true;
  ui.msg("Can't have more than" + plat::strForm(agx::kMaxResidueScenarios) + " residue scenarios", "Warning");
  return false;
}

void ResetNewResidueScenario(EditorState& st, int scenario) {
  const int route = std::clamp(st.Session.CurrentRoute, 1, agx::kRouteCount);
  agx::ResidueScenario& rs =
      st.Scenario.Routes[route].ResidueScenarios[static_cast<std::size_t>(std::clamp(scenario, 1, agx::kMaxResidueScenarios))];
  rs.ScenarioType = agx::kTypeDegradation;
  // Uses the old count before it is overwritten below. With 5 entries slots 2 to 5 are zeroed,
  // while slot 1, the application-day index, stays.
  for (int k = 2; k <= std::min(rs.DayEntryCount, agx::kMaxDayEntries); ++k) rs.ResidueIndex[static_cast<std::size_t>(k)] = 0;
  rs.DayEntryCount = 2;
}

void ClearRouteForDelete(EditorState& st, int route) {
  if (route < 1 || route > agx::kRouteCount) return;
  agx::RouteExposure& r = st.Scenario.Routes[route];
  agx::ContactAssignmentSet& set = r.ContactSets[1];
  // Goes through every slot instead of stopping at the number in use, so no old scenario comes
  // back if the route is filled again.
  for (int s = 1; s <= agx::kMaxResidueScenarios; ++s) {
    agx::ResidueScenario& rs = r.ResidueScenarios[static_cast<std::size_t>(s)];
    rs.SaScheduleCount = 0;
    rs.SaSchedules.fill(0);
    rs.PaScheduleCount = 0;
    rs.PaSchedules.fill(0);
    rs.ScenarioType = 0;
    rs.DegradationDays = 0;
    rs.MaxPersistenceDays = 0;
    rs.ApplicatorResidueIndex = 0;
    rs.ThruDay.fill(0);
    rs.ResidueIndex.fill(0);
  }
  // Assigns through the reference, so contact set 1 inside the route is emptied. The stored
  // library paths go as well, but libraries loaded in st.Libraries are not touched.
  set = agx::ContactAssignmentSet{};
  r.ContactLibraryPath.clear();
  r.ResidueLibraryPath.clear();
  st.Session.scenarioChanged();
}

}  // namespace skedit10
