#pragma once
// The RDL listing: one line per list row in use, always sent to the printer from the
// temporary file RDL.tmp, which is deleted afterwards.
#include <string>

#include "drevveze40/core/model.h"
#include "platform/core/ui.h"

namespace drevveze40 {

// The listing text (lines end with CR LF).
std::string rdlListingText(const ResidueFileModel& m);

// Writes RDL.tmp at tmpPath, prints it in "Courier New" 8, deletes it and reports
// "Distribution sent to printer.".  An empty list gets its message and prints nothing.
// Returns true when the listing was printed.
bool printRdlListing(const ResidueFileModel& m, const std::string& tmpPath, plat::Ui& ui);

}  // namespace drevveze40
