#pragma once
// The residue file listing of the Show Res File button (tempres.fil): the endpoints to be
// used, then one line per commodity record and food-form line of the open residue file.
#include <string>

#include "longrun40/core/chronic_state.h"
#include "longrun40/core/run_check.h"
#include "platform/core/ui.h"

namespace longrun40 {

// The button's checks before the output chooser: a residue file open, an endpoint
// checked and its values given.  Sets EndpointCode on success.
RunCheckResult CheckListingRequest(ChronicState& s, plat::Ui& ui, const RunForm& form);

// The endpoint code of the listing: the first of NOEL+RfD "NR", NOEL+PAD "NP", NOEL "N",
// RfD "R", Q* "Q", PAD "P" whose boxes are checked ("" for none).
std::string ListingEndpointCode(const RunForm& form);

// Writes the listing into path, taking the endpoint texts, the second-factor box and the
// comment from form (UseSecondAdjustment and RunComment are set from them).  False when
// the file could not be written (a message has been shown).
bool ListChronicResidueFile(ChronicState& s, plat::Ui& ui, const RunForm& form, const std::string& path);

}  // namespace longrun40
