#pragma once
// The commodity contribution analysis (Run Analysis > Commodity Analysis): for every
// subpopulation whose task code asks for it, the complete report (every commodity and
// food form of the residue file by crop group, with subtotals and the population total)
// and/or the critical report (the crop groups, foods and food forms whose share of the
// population's exposure reaches the critical values), all in tempcomm.txt.
#include <string>

#include "longrun40/core/chronic_state.h"
#include "platform/core/textio.h"
#include "platform/core/ui.h"

namespace longrun40 {

// What the commodity analysis left for the window to do.
enum class CommodityOutcome {
  Stopped,     // nothing written, or nothing more to do (a message has been shown)
  Show,        // no report file: show tempcomm.txt (Show Last Commodity Rpt)
  Saved,       // also saved under ReportPath and announced: focus to Show Last Commodity Rpt
  InvalidPath  // tempcomm.txt written, the copy under ReportPath failed: focus to the report name
};

// Runs the analysis for the task codes the run check set; ReportPath as the run check
// built it ("" when not saved).  Computes the exposure, assigns the crop groups, writes
// tempcomm.txt in the program folder and, with a ReportPath, copies it there.
CommodityOutcome RunCommodityAnalysis(ChronicState& s, plat::Ui& ui, const std::string& ReportPath);

// The report text of one run into out: exposure computed and crop groups assigned.
void WriteCommodityReports(ChronicState& s, plat::PrintWriter& out);

// The exposure of one residue row for mean-file column `column`, as the totals took it:
// the consumption ComputeChronicExposure used (UsedConsumption) x residue x factor 1 /
// 1000, rounded to single, x factor 2 when UseSecondAdjustment is set.  f is the
// food-form line, 0 for the commodity-level row of record i.
float RowExposure(const ChronicState& s, int i, int f, int column);

}  // namespace longrun40
