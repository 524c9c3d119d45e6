/*
 * Returns the scenario, cumulative tables and route libraries to their empty state and sets the
 * size limits again. PopulationSlots is taken from the session, which is not reset here, so
 * PopulationCount must be right before the call.
 */
#include "skedit10/core/state.h"

namespace skedit10 {

void ResetScenarioArrays(EditorState& st) {
  ScenarioLimits& lim = st.Limits;
  lim.MaxResidueScenarios = agx::kMaxResidueScenarios;
  st.Scenario = agx::AgxScenario{};
  st.OldCumulativeTables = {};
  st.LibraryHandOverPath.clear();
  lim.MaxThruDayEntries = agx::kMaxDayEntries;
  lim.MaxDayEntries = agx::kMaxDayEntries;
  lim.MaxSaSchedules = agx::kMaxScheduleList;
  lim.MaxPaSchedules = agx::kMaxScheduleList;
  lim.MaxContactPeriods = agx::kMaxContactPeriods;
  lim.MaxContactLibraryRecords = 1000;
  lim.MaxResidueLibraryRecords = 1000;
  lim.LibraryParamCount = 3;
  lim.PopulationSlots = st.Session.PopulationCount;
  st.Libraries = RouteLibraries{};
  // Sized from the limit set above, with one extra slot.
  st.ScenarioTypeWorkingCopy.assign(lim.MaxResidueScenarios + 1, 0);
}

}  // namespace skedit10
