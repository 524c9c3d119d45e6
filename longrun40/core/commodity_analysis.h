#pragma once
// The commodity contribution analysis (Run Analysis > Commodity Analysis) and the
// residue file listing (Show Res File).  The window calls these; they are built on the
// chronic core: ComputeChronicExposure (with the per-row mean use it records, see
// UsedConsumption), WriteChronicReportHeader, DescribeFoodForm, the report number texts
// and the report output.
#include <string>

#include "longrun40/core/chronic_state.h"
#include "longrun40/core/run_check.h"
#include "platform/core/ui.h"

namespace longrun {

// What the commodity analysis left for the window to do.
enum class CommodityOutcome {
  Stopped,  // nothing written, or nothing more to do
  Show,     // no report file: show tempcomm.txt (Show Last Commodity Rpt)
  Saved     // also saved under ReportPath and announced: focus to Show Last Commodity Rpt
};

// Runs the analysis for the task codes the run check set; ReportPath as the run check
// built it ("" when not saved).
CommodityOutcome RunCommodityAnalysis(ChronicState& s, plat::Ui& ui, const std::string& ReportPath);

// The Show Res File button's checks before the output chooser (a residue file open, an
// endpoint chosen and its values given); sets the endpoint code of the listing.
RunCheckResult CheckListingRequest(ChronicState& s, plat::Ui& ui, const RunForm& form);

// Writes the residue file listing into path (the window passes tempres.fil in the
// program folder).  False when it could not be written (a message has been shown).
bool ListChronicResidueFile(ChronicState& s, plat::Ui& ui, const std::string& path);

}  // namespace longrun
