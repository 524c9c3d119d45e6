#pragma once
// The passes and analysis periods of a run as the driver lays them out after its set-up: the
// calibration pass (fewer iterations, bin scales of 1.0, then each route's estimated maximum
// exposure replaced from the maxima it found), the analysis periods of each analysis type
// with their first day, length and progress caption, the category range of a period's
// arrays, the start of a period's results and the period summary (means per user and the
// hand-over to the report writers).
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ui.h"
#include "tolv10/core/driver/setup_tables.h"
#include "tolv10/core/reports/period_results.h"
#include "tolv10/core/runsetup/run_settings.h"

namespace tolv10 {

// ---- calibration pass

// Iterations of the calibration pass: 5 for analysis types 1 to 3, 1 for the others.
int CalibrationIterations(int analysisType);

// What the calibration pass changes of the run and gives back at its end.
struct CalibrationStart {
  int NIterations = 0;
  int CecPass = 0;
};
// Keeps the run's iterations and CEC pass and sets the iterations of the calibration pass.
CalibrationStart StartCalibration(int analysisType, int& NIterations, int CecPass);
// The end of the calibration pass: SelfCalibrate cleared, iterations and CEC pass back.
void EndCalibration(const CalibrationStart& kept, int& SelfCalibrate, int& NIterations, int& CecPass);

// The largest exposures the calibration pass found per route (mg/day, or per kg).
struct CalibratedMaxima {
  float Inhal = 0, Dermal = 0, Oral = 0;
};
// Types 1 to 9, from the last period's maxima: the total kind's routes (with residential
// exposure in the run), the oral one increased by the dietary and water maximum.
CalibratedMaxima CalibratedMaximaOf(const PeriodResults& last, const RunSourceFlags& s);
// Type 10, from the quarterly tracking of the calibration pass: the oral maximum takes the
// dietary and water maxima; per kg body weight they are divided by the body weight of the
// last participant swept (left as they are when that weight is not above 0).
CalibratedMaxima QuarterlyCalibratedMaxima(float inhal, float dermal, float oral, float diet, float water,
                                           bool divideByBodyWeight, float lastBodyWeight);
// Each estimated maximum exposure from its calibrated maximum: 100 for a maximum of 0,
// ComputeBinScale of it otherwise.
void ApplyCalibratedMaxima(const CalibratedMaxima& m, float& MaxExpInhal, float& MaxExpDermal, float& MaxExpOral);

// ---- analysis periods

struct AnalysisPeriod {
  int PeriodNumber = 0;    // day, week, sliding-day index or 1 (type 1: the run's own)
  int PeriodFirstDay = 0;  // 0 for type 1 (each iteration draws its day)
  int DaysInPeriod = 0;
  std::string caption;     // the progress caption of the period; empty: the pass's caption
};

struct PeriodPlan {
  std::vector<AnalysisPeriod> periods;  // none for a type outside 1 to 10
  int OneDayMaximum = 0, XDayMaximum = 0, TrackWindows = 0;
  int WindowDays = 0;   // type 9: X
  int CsvSeries = 0;    // 1: a multi-period type with a CSV summary file
  bool dataDumpHeader = false;  // types 1, 2 and 4 write the data dump header first
};

// The pass's progress caption: "Computing Exposures", "First pass for CEC: " or "Second
// pass for CEC: ".
std::string PassProgressCaption(int cecPass);

// The periods of the run's analysis type (g_FirstPeriod, g_LastPeriod, g_CombinedWeeks).
// periodNumber: the run's period number as it stands (type 1 keeps it).
PeriodPlan PlanAnalysisPeriods(const RunSettings& run, int periodNumber, bool calibrationPass, int cecPass);

// The categories lo..hi a period's arrays hold; nothing when the run has neither dietary,
// water nor residential exposure ("Error @ 12").
std::optional<std::array<int, 2>> PeriodCategoryRange(const RunSourceFlags& s);
inline constexpr const char* kNoExposureSourceMessage = "Error @ 12";

// ---- one period

// A period's results afresh: every counter, sum, maximum, bin and histogram 0 (bins sized
// for types 1 to 9, none for type 10); the pass's bin scales and the endpoints stay.
void StartPeriodResults(PeriodResults& r, int analysisType);

// The means per user of a period (PeriodMeans, held in r.UserMean): the weighted sums of the
// run's reported categories over the users' weight (0 when there is no user), and the total
// kind's dietary mean the sum of its oral and the dietary mean when both are in the run.
void ComputePeriodMeans(PeriodResults& r, const RunSourceFlags& s, const CategoryRanges& ranges);

// The report writers and file steps the period summary calls; the driver owns the files.
struct PeriodSummarySteps {
  std::function<void()> closeCecRecords;          // when the CEC record file is open
  std::function<void()> closeQuarterlyFile;       // type 10
  std::function<int()> writeQuarterlyReports;     // type 10: its status
  std::function<void()> freeAgxTables;
  std::function<void()> writeSummaryTables;
};
struct PeriodSummaryContext {
  int AnalysisType = 1;
  bool SingleIndividual = false;
  bool CalibrationPass = false;  // nothing is written or released in it
  int CecPass = 0;
  bool CecFileOpen = false;
};
// The end of a period.  Returns the run status: 0, or the non-zero status of the quarterly
// reports, which ends the run.
int SummarizePeriod(PeriodResults& r, const RunSourceFlags& s, const CategoryRanges& ranges,
                    const PeriodSummaryContext& c, const PeriodSummarySteps& steps);

}  // namespace tolv10
