/*
 * Writes a text dump of unscaled daily exposures, one block per participant-iteration.
 * DataDumpRows chooses the exposure rows from the sources and routes of the run; the header
 * numbers and names them, and returns that same layout for WriteDataDumpRows to follow. The header
 * therefore has to be written first and its layout kept for the whole dump, or the values would no
 * longer match their designations.
 */
#include "tolv10/core/driver/data_dump.h"

#include <string>

#include "tolv10/core/reports/report_header.h"

namespace tolv10 {

namespace {

// The label that follows "Row #n" in the header. A new DumpRow needs a case here and in RowValue,
// otherwise it gets an empty label and zeros.
const char* RowText(DumpRow r) {
  switch (r) {
    case DumpRow::Dietary: return ": Dietary";
    case DumpRow::Water: return ": PE Water";
    case DumpRow::InhalPostOcc: return ": Non-Dietary Inhalation PostOcc";
    case DumpRow::InhalApplicator: return ": Non-Dietary Inhalation Applicator";
    case DumpRow::DermalPostOcc: return ": Non-Dietary Dermal PostOcc";
    case DumpRow::DermalApplicator: return ": Non-Dietary Dermal Applicator";
    case DumpRow::OralPostOcc: return ": Non-Dietary Oral PostOcc";
    case DumpRow::OralApplicator: return ": Non-Dietary Oral Applicator";
  }
  return "";
}

float RowValue(const DailyExposureTables& daily, DumpRow r, int d) {
  // The first argument of route is 0 for the occupant and 1 for the applicator, the second is the
  // route: 1 inhalation, 2 dermal, 3 oral.
  switch (r) {
    case DumpRow::Dietary: return daily.dietary(d);
    case DumpRow::Water: return daily.water(d);
    case DumpRow::InhalPostOcc: return daily.route(0, 1, d);
    case DumpRow::InhalApplicator: return daily.route(1, 1, d);
    case DumpRow::DermalPostOcc: return daily.route(0, 2, d);
    case DumpRow::DermalApplicator: return daily.route(1, 2, d);
    case DumpRow::OralPostOcc: return daily.route(0, 3, d);
    case DumpRow::OralApplicator: return daily.route(1, 3, d);
  }
  return 0;
}

}  // namespace

bool WritesDataDump(int dataDumpFlag, int analysisType, bool calibrationPass, int cecPass) {
  // A cecPass of 0 or 1 still writes; from 2 on the dump is left alone.
  return dataDumpFlag != 0 && (analysisType == 1 || analysisType == 2 || analysisType == 4) && !calibrationPass &&
         cecPass < 2;
}

DataDumpLayout DataDumpRows(const ExposureSources& s, const std::array<int, 4>& RoutePresent, bool ApplicatorPossible) {
  DataDumpLayout layout;
  if (s.IncludeDietary) layout.rows.push_back(DumpRow::Dietary);
  if (s.HasWater()) layout.rows.push_back(DumpRow::Water);
  if (s.IncludeNonDietary) {
    static const DumpRow kOccupant[] = {DumpRow::InhalPostOcc, DumpRow::DermalPostOcc, DumpRow::OralPostOcc};
    static const DumpRow kApplicator[] = {DumpRow::InhalApplicator, DumpRow::DermalApplicator,
                                          DumpRow::OralApplicator};
    // Entry 0 of RoutePresent is not read. With dietary exposure, routes 1 and 3 present and
    // applicators possible, the rows are dietary, inhalation occupant, inhalation applicator, oral
    // occupant, oral applicator.
    for (std::size_t r = 1; r <= 3; ++r) {
      if (RoutePresent[r] == 0) continue;
      layout.rows.push_back(kOccupant[r - 1]);
      if (ApplicatorPossible) layout.rows.push_back(kApplicator[r - 1]);
    }
  }
  return layout;
}

DataDumpLayout WriteDataDumpHeader(plat::PrintWriter& out, const ReportContext& ctx, PopulationInputs& population,
                                   const ExposureSources& sources, int PeriodFirstDay, int DaysInPeriod,
                                   const std::array<int, 4>& RoutePresent, bool& ApplicatorPossible,
                                   int minApplicatorAge, int ageHigh) {
  int LineCount = 0;
  WriteReportHeader(out, ctx, 1, LineCount, ctx.run.Iterations, ctx.run.Seed, ctx.run.CommentLines, kDataDump, false);
  WritePopulationParameters(out, LineCount, population.PopulationLabels, ctx.PopulationFilter, population.RegionNames,
                            ctx.RegionCount, population.AgeRangeMode);
  out.line(std::string(79, '-'));
  if (PeriodFirstDay != 0) out.text("First Day of Analysis =").num(PeriodFirstDay).endl();
  out.text("Number of Days in Analysis =").num(DaysInPeriod).endl();
  out.endl();
  out.line("Row Designations");
  out.line("Row #1: PID, HHID, SPNUM, Iteration Number, Age, BodyWt(Kg), StatWt");
  // Must come before the layout is built, so that applicator rows drop out of it. A minimum age of
  // 18 with a highest age of 12 clears the flag, for the caller too; equal ages keep it.
  if (ApplicatorPossible && minApplicatorAge > ageHigh) ApplicatorPossible = false;
  DataDumpLayout layout = DataDumpRows(sources, RoutePresent, ApplicatorPossible);
  int n = 1;
  // The identity line is row 1, so the increment before use numbers the first exposure row 2.
  for (DumpRow r : layout.rows) out.text("Row #" + std::to_string(++n)).text(RowText(r)).endl();
  out.endl();
  return layout;
}

void WriteDataDumpRows(plat::PrintWriter& out, const DataDumpLayout& layout, const IterationIdentity& who,
                       const DailyExposureTables& daily) {
  out.num(who.ParticipantNumber).num(who.HouseholdNumber).num(who.SamplePersonNumber).num(who.Iteration);
  out.num(who.Age).num(who.BodyWeight).num(static_cast<long long>(who.StatisticalWeight)).endl();
  for (DumpRow r : layout.rows) {
    // The number of values comes from the tables, not the layout, so daily must be sized to the
    // day count given in the header. A zero day is written as well, which keeps each value's
    // position equal to its day.
    for (int d = 1; d <= daily.days(); ++d) out.num(RowValue(daily, r, d));
    out.endl();
  }
}

}  // namespace tolv10
