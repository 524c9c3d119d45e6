#pragma once
// Delivering a finished report: saved over ReportFileName through a temporary file, then
// printed, announced as saved, or shown in the report viewer, as ReportDestination says.
#include <string>

#include "platform/core/textio.h"
#include "platform/core/ui.h"
#include "scriber10/core/state.h"

namespace scriber10 {

// The report file can be created where it is to go; otherwise "Could not open file " and
// the name, with the reason (its folder does not exist), title "Scriber", critical, and false.
bool reportFileUsable(const ScriberState& s, plat::Ui& ui);

// False after its message when the report was not delivered (nothing announced).
// caption: the report viewer's caption for the screen.
bool deliverReport(const ScriberState& s, const plat::PrintWriter& report, const std::string& caption, plat::Ui& ui);

}  // namespace scriber10
