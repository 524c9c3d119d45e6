#pragma once
// The chronic analysis report (chrntemp.txt), its common header (shared with the
// commodity contribution report) and the population column heads.
#include <string>

#include "longrun40/core/chronic_state.h"
#include "platform/core/textio.h"
#include "platform/core/ui.h"

namespace longrun40 {

inline constexpr const char* kChronicTempFile = "chrntemp.txt";
// The title of the run's own messages (a report not written, the folder in use).
inline constexpr const char* kChronicRunTitle = "DREV-VEZE Chronic";
inline constexpr const char* kCommodityTempFile = "tempcomm.txt";
inline constexpr const char* kListingTempFile = "tempres.fil";

// The common head of the chronic report and of each section of the commodity report.
// lineCount is raised by the lines written; population is the display position whose
// PAD the endpoint line may show (0: always the RfD line).
void WriteChronicReportHeader(const ChronicState& s, plat::PrintWriter& out, int pageNumber, int& lineCount,
                              int population);

// The three column-head lines of the population table; lineCount + 3.
void WritePopulationColumnHeader(plat::PrintWriter& out, const std::string& code, float qStar, int& lineCount);

// The PAD-labelled row label of display position q ("" PAD suffix when none applies).
std::string PopulationRowLabel(const ChronicState& s, int q, bool& padShown);

// Writes the whole chronic report (steps after the exposure computation) into out.
void WriteChronicReportText(ChronicState& s, plat::PrintWriter& out);

// What WriteChronicReport left for the window to do.
enum class ChronicReportOutcome {
  Stopped,      // exposure failed or chrntemp.txt could not be written: nothing more
  Offer,        // no report file: offer the new report (Show Last Chronic Rpt)
  Saved,        // also saved under ReportPath: focus to Show Last Chronic Rpt
  InvalidPath   // the report file could not be written: focus to the report name box
};

// Computes the exposure, writes chrntemp.txt in the program folder and, with a
// ReportPath, copies it there and says so.
ChronicReportOutcome WriteChronicReport(ChronicState& s, plat::Ui& ui, const std::string& ReportPath);

}  // namespace longrun40
