#pragma once
// The CEC report: what makes up the exposure of the participant-iterations within the CEC
// boundaries (TolvCEC.tmp): the boundaries, the weighted average exposure within them, the
// input files, the average and share of each route for occupants and applicators, and the
// average and shares of every AGX route row.  Written to CECRept.tmp of the program folder
// after the CEC records listing, then copied under the user's CEC file name into the
// working folder.
#include <string>

#include "platform/core/ui.h"
#include "tolv10/core/reports/report_context.h"
#include "tolv10/core/reports/report_sections.h"

namespace tolv10 {

inline constexpr const char* kCecReportFileName = "CECRept.tmp";

struct CecReportOutcome {
  // 0 the report was written; 1 the records' weights sum to 0 (the report ends with the
  // no-exposure line, no copy) or a failure after its message; 3 no records (nothing written).
  int status = 0;
  bool copied = false;  // the copy under the user's name was made (only with status 0)
};

// population and ctx.PopulationFilter go to the population block; CecBoundMode is the run's
// boundary mode; CecFileName the user's CEC file name without folder; folder the program's
// current folder (TolvCEC.tmp, PIDRec*.tmp and CECRept.tmp lie there).
CecReportOutcome WriteCecReport(const ReportContext& ctx, PopulationInputs& population, int CecBoundMode,
                                const std::string& CecFileName, const std::string& folder, plat::Ui& ui);

}  // namespace tolv10
