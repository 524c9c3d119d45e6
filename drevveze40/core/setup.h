#pragma once
// The checks of the set-up frame's OK (the set-up file itself is read and written by
// common/core/dietary/setup_file.h).
#include <optional>
#include <string>

#include "common/core/dietary/older_setup_file.h"

namespace drevveze40 {

// The boxes of the set-up frame as typed.
// The older build's frame has a generator (Pelmar) folder box in place of the company name.
struct SetupBoxes {
  std::string txtresfiles, txtConsumptionFiles, txtNLines, txtPgBrk, txtSourceYN, txtPercOrder, txtCompanyName;
  std::optional<std::string> txtPelmarPath = std::nullopt;  // set: the older frame
};
enum class SetupBox {
  None, ResidueFolder, ConsumptionFolder, NLines, PgBrk, SourceYN, PercOrder, CompanyName, PelmarFolder
};

struct SetupRefusal {
  std::string title;
  std::string text;
  SetupBox focus = SetupBox::None;
  bool pelmarMissing = false;  // the generator folder lacks the program: its menu is disabled
};

// The checks of OK, all before anything is stored: on success out holds the new values
// (the reserved lines taken from current); on a refusal nothing is stored.  Folders are
// tested relative to baseFolder; stored trimmed, with a separator at the end.  The older
// frame's folders are written quoted, so only a double quote is refused in them; its
// generator folder must hold the generator when it is not empty, and is stored with a
// separator unless it ends in one or in ":" (a drive).
std::optional<SetupRefusal> checkSetupBoxes(const SetupBoxes& boxes, const dietary::OlderSetupValues& current,
                                            const std::string& baseFolder, dietary::OlderSetupValues& out);

// The generator's program file "Pelmar.exe" in pelmarFolder (empty: the program folder),
// found whatever its letter case; nothing when it is not there.
inline constexpr const char* kPelmarProgram = "Pelmar.exe";
std::optional<std::string> pelmarProgram(const std::string& pelmarFolder, const std::string& programFolder);


}  // namespace drevveze40
