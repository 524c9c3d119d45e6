#pragma once
// The checks of the set-up frame's OK (the set-up file itself is read and written by
// common/core/dietary/setup_file.h).
#include <optional>
#include <string>

#include "common/core/dietary/setup_file.h"

namespace drevveze40 {

// The boxes of the set-up frame as typed.
struct SetupBoxes {
  std::string txtresfiles, txtConsumptionFiles, txtNLines, txtPgBrk, txtSourceYN, txtPercOrder, txtCompanyName;
};
enum class SetupBox { None, ResidueFolder, ConsumptionFolder, NLines, PgBrk, SourceYN, PercOrder, CompanyName };

struct SetupRefusal {
  std::string title;
  std::string text;
  SetupBox focus = SetupBox::None;
};

// The checks of OK, all before anything is stored: on success out holds the new values
// (the reserved lines taken from current); on a refusal nothing is stored.  Folders are
// tested relative to baseFolder; stored trimmed, with a separator at the end.
std::optional<SetupRefusal> checkSetupBoxes(const SetupBoxes& boxes, const dietary::SetupValues& current,
                                            const std::string& baseFolder, dietary::SetupValues& out);


}  // namespace drevveze40
