#pragma once
// The older launcher's own steps and texts (DrevVEZE3's main menu): the version, the
// captions, help and About of each consumption database, the outside distribution
// generator Pelmar (its folder comes from setup98.fil) and the default folder the set-up
// frame proposes for it.  Everything else of the main menu is DrevVEZE40's launcher run
// with the older profile.
#include <optional>
#include <string>

#include "drevveze40/core/state.h"
#include "platform/core/ui.h"

namespace drevveze3 {

inline constexpr int kVersionMajor = 3;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 4;
std::string programVersionText();  // "3.04"

// The survey and food-translation captions of the main window; nothing for a database
// other than 0, 1 and 2 (the window keeps its design captions, those of 0).
struct MainCaptions {
  std::string survey, translations;
};
std::optional<MainCaptions> mainCaptions(int consumptionDatabase);
MainCaptions designCaptions();

std::string mainHelpText();
// The About text; nothing for a database other than 0, 1 and 2 (no box is shown).
std::optional<std::string> aboutText(int consumptionDatabase, const std::string& surveyName);

// Run Pelmar: starts "Pelmar.exe" from SetupPelmarFolder (empty: the program folder) by
// its absolute path; a missing program or a start that fails gets a message.
bool startPelmar(drevveze40::DrevState& s, plat::Ui& ui);

// Set Up with an empty generator folder: the generator's usual install folder when it
// holds the program, else empty.
std::string defaultPelmarFolder(const std::string& programFolder);

}  // namespace drevveze3
