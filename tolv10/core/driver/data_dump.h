#pragma once
// The data dump: every participant-iteration of the analysis period with its identity and,
// for every exposure source of the run, its unscaled daily values (one line per source).
// Written for analysis types 1, 2 and 4 only, outside the calibration pass and the second
// critical-exposure pass.
#include <array>
#include <string>
#include <vector>

#include "platform/core/textio.h"
#include "tolv10/core/driver/daily_tables.h"
#include "tolv10/core/driver/exposure_sources.h"
#include "tolv10/core/reports/report_context.h"
#include "tolv10/core/reports/report_sections.h"

namespace tolv10 {

// Whether the pass writes the dump.
bool WritesDataDump(int dataDumpFlag, int analysisType, bool calibrationPass, int cecPass);

// The rows of the dump after the identity row, in their order.
enum class DumpRow { Dietary, Water, InhalPostOcc, InhalApplicator, DermalPostOcc, DermalApplicator, OralPostOcc,
                     OralApplicator };

struct DataDumpLayout {
  std::vector<DumpRow> rows;
};

// The rows the run has: dietary, water, then per residential route present (1 to 3) its
// occupant row and, when applicators are possible, its applicator row.
DataDumpLayout DataDumpRows(const ExposureSources& sources, const std::array<int, 4>& RoutePresent,
                            bool ApplicatorPossible);

// The header: report header of kind 11, population block, a line of 79 "-", the first day
// (not when PeriodFirstDay is 0), the number of days and the row designations.  Clears
// ApplicatorPossible when the minimum applicator age exceeds the population's highest age
// (ageHigh); returns the layout the rows then follow.
DataDumpLayout WriteDataDumpHeader(plat::PrintWriter& out, const ReportContext& ctx, PopulationInputs& population,
                                   const ExposureSources& sources, int PeriodFirstDay, int DaysInPeriod,
                                   const std::array<int, 4>& RoutePresent, bool& ApplicatorPossible,
                                   int minApplicatorAge, int ageHigh);

// One participant-iteration: the identity line, then one line of D daily values per row.
void WriteDataDumpRows(plat::PrintWriter& out, const DataDumpLayout& layout, const IterationIdentity& who,
                       const DailyExposureTables& daily);

}  // namespace tolv10
