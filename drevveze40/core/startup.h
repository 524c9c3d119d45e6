#pragma once
// Start-up of DrevVEZE40 and the main menu's commands that need no window: the folder
// question, the support list, set-up file and reference tables, the presence of the
// programs it starts, starting them, and the question before the program ends.
#include <functional>
#include <optional>
#include <string>

#include "drevveze40/core/state.h"
#include "platform/core/ui.h"

namespace drevveze40 {

enum class StartupOutcome { Ready, EndProgram };

// The start-up sequence, in order: settles the program folder (asking for it while the
// support list is missing), reads the support list (ending the program when it or a
// support file is missing), the set-up file, the crop-group definitions, the display
// order and the commodity master, builds the crop-group membership, and notes which
// programs are present.  versionText: the program's version as "4.02".
StartupOutcome RunStartup(DrevState& s, plat::Ui& ui, const std::string& versionText);

// The three steps of the support list on their own (the current folder must hold it).
StartupOutcome ReadSupportList(DrevState& s, plat::Ui& ui);

// Reads the profile's set-up file of folder (the program folder) into s.setup (at start-up
// and as the set-up frame opens).  One saved as UTF-16 is not read: a message names it and
// says that OK in File|Setup saves the settings again.  False when the file was not read.
bool ReadProfileSetupFile(DrevState& s, plat::Ui& ui, const std::string& folder);


// The programs the main menu starts.
enum class SuiteProgram { Chronic, Acute, Scriber };
// Starts the program by its absolute path in the program folder after checking that it
// is there; a missing program (or a start that fails) gets a message naming it.
// The names, messages and titles come from the profile.
bool startSuiteProgram(DrevState& s, plat::Ui& ui, SuiteProgram which);
// Starts the program at an absolute path (its existence checked by the caller); a start
// that fails gets a message with the program's file name and the title.
bool startProgramAt(plat::Ui& ui, const std::string& path, const std::string& folder, const std::string& title);

// Asked before the program ends: when a residue file is open with unsaved changes,
// Yes runs save (true when it saved), No ends without saving, Cancel keeps the program.
// True when the program may end.
bool confirmProgramEnd(DrevState& s, plat::Ui& ui, const std::function<bool()>& save);

// Texts of the main menu.
std::string mainHelpText();
std::string aboutText(const std::string& surveyName);

}  // namespace drevveze40
