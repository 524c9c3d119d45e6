#pragma once
// Start-up of tolv10 and the main menu's commands that need no window: the support and
// set-up files, the height model, the programs the menu starts, the check before the
// analysis form opens, and the menu's help texts.
#include <string>

#include "platform/core/ui.h"
#include "tolv10/core/program_state.h"

namespace tolv10 {

enum class StartupOutcome { Ready, EndProgram };

// Start-up up to the main window, in order: the program folder (programFolder: the
// current folder), the support file's presence, the set-up file's items (read silently,
// so that the intake data files are looked for in the intake data folder it names), the
// support file (a fault ends the program; missing intake data files only give their
// message), the version label.  EndProgram after the message: no window is to be shown.
StartupOutcome StartProgram(TolvState& s, plat::Ui& ui, const std::string& programFolder);
// Start-up once the main window is shown: the message on a missing set-up file, the
// library manager's presence, the report font and the height model's tables.
void FinishStartProgram(TolvState& s, plat::Ui& ui);

// The version label of the main window: " Ver." + version + ", " + the make code.
std::string versionLabel(const TolvState& s);

// The programs the main menu starts, and the outside maximum-exposure program that the
// analysis form starts.
enum class SuiteProgram { ScenarioEditor, LibraryManager, MatchingFileGenerator, MaximumExposure };
// Starts the program by its absolute path in the program folder after checking that it is
// there; a missing program gets its message.  True when started.
bool startSuiteProgram(const TolvState& s, plat::Ui& ui, SuiteProgram which);

// The Analysis item's check before the analysis form opens: the support data files and
// the intake data files (each missing file named in a message).  True when all are there;
// DistributionsLoaded is then set to 0.  The program never ends here.
bool CheckAnalysisFiles(TolvState& s, plat::Ui& ui);

// The dietary residue files item: its message only.
void ShowDietaryResidueFilesMessage(const TolvState& s, plat::Ui& ui);

// Texts of the Help menu.
std::string mainMenuHelpText();
std::string aboutText(const TolvState& s);

}  // namespace tolv10
