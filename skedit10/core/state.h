#pragma once
// The program-wide state of Skedit10: one instance for the run, passed by reference to
// every window and module.  The scenario and everything the editor keeps beside it live
// here, so that every test builds a fresh editor state.
#include <array>
#include <string>
#include <vector>

#include "common/core/agx/older.h"
#include "common/core/agx/scenario.h"
#include "shelver10/core/state.h"
#include "skedit10/core/library_edit.h"
#include "skedit10/core/route_library.h"
#include "skedit10/core/version.h"

namespace skedit10 {

// The editor's values outside the scenario, set up at start-up.
struct EditorSession {
  int PopulationCount = agx::kPopulationCount;
  // Indexed 1..6 and 1..3 as the scenario's tables.
  std::array<std::string, agx::kPopulationCount + 1> PopulationNames{
      "", "Infants", "Child 1-3", "Child 4-6", "Child 7-12", "Teen 13-17", "Adult 18+"};
  std::array<std::string, agx::kRouteCount + 1> RouteNames{"", "Inhalation", "Dermal", "Oral"};
  std::string VersionText = versionText();

  std::string WorkingFolder;    // folder of scenario files; library files in it are stored by bare name
  std::string ProgramFolder;    // folder of the main program; the current folder
  std::string ScenarioPath;     // the open scenario file; the writer's target
  int CurrentRoute = 0;         // route being edited: 1 Inhalation, 2 Dermal, 3 Oral
  int FileOpen = 0;             // 1 while a scenario is open (named)
  int FileSaved = 1;            // 1 when there is nothing to save
  std::string FileDateText = "(not yet saved)";  // the window's "Date file last modified:" text
  int ExitGuard = 0;            // 1 while the editor's or the manager's Exit unloads the manager's window
  int AdultsIncluded = 0;       // 1 while the main window's "Adults (18+)" box is ticked
  // The application type whose schedule editor the last schedule command filled.
  int ScheduleTargetSA = 0, ScheduleTargetPA = 0;
  // The application type (agx::kSA / kPA) each schedule editor was last filled for, by
  // model (1 frmApps1, 2 frmApps2): an editor's Return stores into that set, whatever
  // the other editor or a later command targets.
  std::array<int, 3> ScheduleEditorType{};
  std::string LineBreak = "\r\n";
  // Indexed 1..13, in list order.
  std::array<std::string, 14> TreatmentNames{"",
                                             "Residential Lawns",
                                             "Garden Plants",
                                             "Trees and Ornamental",
                                             "Swimming Pools",
                                             "Painting and Wood Preserv.",
                                             "Indoor Fogging",
                                             "Crack and Crevice",
                                             "Broadcast",
                                             "Pet",
                                             "Detergent/Handsoap",
                                             "Impregnated Materials",
                                             "Termiticides",
                                             "Pick Your Own Crops"};

  // Every store into the scenario calls this: something is now unsaved, so Close and Exit
  // ask before the scenario is dropped.
  void scenarioChanged() { FileSaved = 0; }
};

// The exposure scenario screen's state beside the session (program-wide, kept while the
// screen is hidden).
struct ScreenState {
  int ShownScenario = 1;     // residue scenario shown, 1..40
  int ScenarioCount = 0;     // the screen's working count of residue scenarios
  int ShownContactSet = 0;   // 0: the contact grid shows set 1, 1: set 2
  // Kind the residue grid shows for residue scenario 0..40: 3 indices, 4 degradation.
  std::array<int, agx::kMaxResidueScenarios + 1> ShownResidueLayout{};
};

// Limits by which the scenario reset sizes the editor's tables; the reset sets each before
// the tables it sizes.
struct ScenarioLimits {
  int MaxResidueScenarios = 0;
  int MaxThruDayEntries = 0;
  int MaxDayEntries = 0;
  int MaxSaSchedules = 0;
  int MaxPaSchedules = 0;
  int MaxContactPeriods = 0;
  int MaxContactLibraryRecords = 0;
  int MaxResidueLibraryRecords = 0;
  int LibraryParamCount = 0;
  int PopulationSlots = 0;
};

struct EditorState {
  agx::AgxScenario Scenario;
  EditorSession Session;
  ScreenState Screen;
  // The library manager shown inside the editor (hosted profile), and the hand-off block
  // of Edit and Create (library_edit.h).
  shelver10::ShelverState Manager{shelver10::hostedProfile()};
  LibraryEditRequest EditRequest;
  ScenarioLimits Limits;
  // The route library path the route screen hands to the library manager and back.
  std::string LibraryHandOverPath;
  // The route screen's working copy of the scenario types of the route being edited (0..40).
  std::vector<int> ScenarioTypeWorkingCopy = std::vector<int>(agx::kMaxResidueScenarios + 1, 0);

  // The current route's loaded libraries (route_library.h) and the route screen's grids
  // of them (none while the screen does not exist).
  RouteLibraries Libraries;
  RouteLibraryView* LibraryView = nullptr;
  std::string LastLibraryFolder;  // the folder last typed into a library path prompt (kept)
  // Cumulative tables of the CUMDIST section of the last older file converted (1..100).
  std::array<agx::OldCumulativeTable, agx::kMaxOldTables + 1> OldCumulativeTables{};
};

// Empties the whole scenario and re-creates every table of the editor at the model's
// sizes: the scenario, the loaded route libraries (record counts 0), the tables of the
// older-file conversion, the route screen's working copy of the scenario types and the
// library hand-over path.  LastLibraryFolder stays.  No failure, no message.
void ResetScenarioArrays(EditorState& st);

}  // namespace skedit10
