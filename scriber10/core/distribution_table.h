#pragma once
// GenerateDistributionTable: the values that random sampling draws from one designated
// distribution file at the sampling values 0.00 to 0.99 and 1.00, written as a report and
// delivered as the documentation report is.
#include <string>

#include "common/core/dist_table.h"
#include "platform/core/ui.h"
#include "scriber10/core/documentation.h"
#include "scriber10/core/state.h"

namespace scriber10 {

// Reads DocFileList(1) in table mode, sorts its values, builds the table and delivers the
// report.  Returns 0 when delivered, 1 otherwise (after the message).
int GenerateDistributionTable(ScriberState& s, plat::Ui& ui, ProgressSink& progress);

// The report text of a built table; listed is the file as listed, r the counts of table
// mode (entry 1) with the values sorted.
std::string distributionReport(const std::string& listed, const DocumentationResult& r, const dist::DistTable& t);

// The report viewer's caption by FileTypeCode.
std::string distributionCaption(int fileTypeCode);

}  // namespace scriber10
