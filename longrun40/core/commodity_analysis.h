#pragma once
// The commodity contribution analysis (Run Analysis > Commodity Analysis) and the
// residue file listing (Show Res File).  The window calls these after its own checks.
#include <string>

#include "longrun40/core/chronic_state.h"
#include "platform/core/ui.h"

namespace longrun {

// What the commodity analysis left for the window to do.
enum class CommodityOutcome {
  Stopped,  // nothing written, or nothing more to do
  Show,     // no report file: show tempcomm.txt (Show Last Commodity Rpt)
  Saved     // also saved under ReportPath and announced: focus to Show Last Commodity Rpt
};

// Runs the analysis for the task codes of the run check; ReportPath as the run check
// built it ("" when not saved).
CommodityOutcome RunCommodityAnalysis(ChronicState& s, plat::Ui& ui, const std::string& ReportPath);

// Writes the residue file listing into path (the window passes tempres.fil in the
// program folder).  False when it could not be written (a message has been shown).
bool ListChronicResidueFile(ChronicState& s, plat::Ui& ui, const std::string& path);

// True when this build carries the commodity analysis and the residue listing.
bool CommodityAnalysisAvailable();

}  // namespace longrun
