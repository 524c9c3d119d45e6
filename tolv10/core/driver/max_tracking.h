#pragma once
// The analyses that look at single days of the period: the day of largest total exposure
// (type 8), the X consecutive days of largest total (type 9) and, over the year, each
// quarter's largest day and mean (type 10).  The tracking finds the day or window, the
// iteration's exposure is then taken on it, and the records go to XDayMax.tmp (types 8
// and 9) or QuartMax.tmp (type 10).
//
// The per-iteration state (MaximumWindow, QuarterResults) is sized once and refilled for
// every user iteration, so the iterations allocate nothing.
#include <array>
#include <vector>

#include "platform/core/textio.h"
#include "platform/core/ui.h"
#include "tolv10/core/driver/daily_tables.h"
#include "tolv10/core/driver/exposure_sources.h"
#include "tolv10/core/reports/report_context.h"
#include "tolv10/core/reports/report_sections.h"

namespace tolv10 {

inline constexpr const char* kMaxWorkFileName = "XDayMax.tmp";
inline constexpr const char* kMaxFileHandOverName = "TranMax.tmp";
inline constexpr const char* kNoQuarterFlagged = "Error @ 27";

// The window length of a type 9 period of days days: X (g_LastPeriod), held to the
// period, so that a window longer than the period covers the whole period (the mean is
// then the period's mean).  Type 8 has windows of 1 day.
int WindowLength(int analysisType, int lastPeriod, int days);

// The maximum day (type 8) or window (type 9) of one participant-iteration.
struct MaximumWindow {
  int AnalysisType = 8;
  int X = 1;                        // days of the window (1 for type 8)
  std::vector<float> DailyTotal;    // days 1 to D ([0] not used)
  std::vector<float> WindowSum;     // days X to D: the sum of the X days ending there
  int MaxDay = 1;                   // type 8
  int MaxWindowEnd = 1;             // type 9: the window's last day

  int FirstDay() const { return AnalysisType == 8 ? MaxDay : MaxWindowEnd - X + 1; }
  int LastDay() const { return AnalysisType == 8 ? MaxDay : MaxWindowEnd; }
  // The total of the maximum day, or the mean daily total of the maximum window.
  float MaximumTotal() const;
};

// Finds the maximum day or window on the daily totals: the included routes (both kinds)
// and, through the oral flag, P x dietary and P x water.  Strict comparisons keep the
// earliest of equal maxima; the window sums run forward in single precision.  X as
// WindowLength gives it.
void TrackMaximumWindows(MaximumWindow& w, const DailyExposureTables& daily, const ExposureSources& sources,
                         int analysisType, int X);

// The iteration's values on the maximum day or window, before any division by body
// weight: the day's value (type 8) or the window's mean (type 9).
struct WindowValues {
  float Dietary = 0, Water = 0, DietaryAndWater = 0;  // with P
  std::array<std::array<float, 4>, 2> Route{};        // [kind 0 / 1][route 1 to 3]
};
WindowValues TakeWindowValues(const DailyExposureTables& daily, const MaximumWindow& w, const ExposureSources& sources);

// Whether the records of the maximum and quarterly files are written in this pass: not in
// the calibration pass, not in the second critical-exposure pass.
inline bool WritesTrackingRecords(bool calibrationPass, int cecPass) { return !calibrationPass && cecPass < 2; }

// The record line of a user in XDayMax.tmp (25 items, write form).  Without residential
// exposure, category 0 of kinds 0 and 2 is first set to dietary + water (x is changed).
// RiskSum is written when riskSumsComputed on the NOEL basis with residential exposure.
void WriteMaxFileRecord(plat::PrintWriter& out, const IterationIdentity& who, const MaximumWindow& w,
                        int periodFirstDay, IterationExposureTable& x, const ExposureSources& sources,
                        const std::array<float, 3>& RiskSum, bool riskSumsComputed);

// The record of a non-user: the user layout with the statistical weight and zeros.
void WriteMaxFileZeroRecord(plat::PrintWriter& out, const IterationIdentity& who);

// The header of XDayMax.tmp: report header of kind 8 or 9, population block, a line of 79
// "_" and the window length (1 for type 8, X for type 9).
void WriteMaxFileHeader(plat::PrintWriter& out, const ReportContext& ctx, PopulationInputs& population,
                        int analysisType, int X);

// The quarters of the year: days 1-91, 92-182, 183-273, 274-365.
struct QuarterCalendar {
  std::array<int, 366> QuarterOfDay{};  // days 1 to 365
  std::array<int, 5> DaysInQuarter{};   // quarters 1 to 4
};
QuarterCalendar MakeQuarterCalendar();

// One user iteration's quarter results (quarters 1 to 4).
struct QuarterResults {
  std::array<int, 5> MaxDay{}, Flag{};
  std::array<float, 5> MaxTotal{}, TotalSum{}, InhalSum{}, DermalSum{}, OralSum{}, DietSum{}, WaterSum{};
  std::array<float, 5> MaxDayInhal{}, MaxDayDermal{}, MaxDayOral{}, MaxDayDiet{}, MaxDayWater{};
};

// The largest daily values met in the calibration pass, not divided by body weight.
struct QuarterCalibrationMaxima {
  float Inhal = 0, Dermal = 0, Oral = 0, Diet = 0, Water = 0;
};

// The quarterly step of a user iteration (daily tables of 365 days): quarter maxima, sums
// and the values on each quarter's maximum day; in the calibration pass only the
// calibration maxima are kept; otherwise the record goes to out.  Returns 0, or 1 after
// "Error @ 27" when no quarter is flagged as used (nothing written).
int TrackQuarterlyExposure(QuarterResults& q, const DailyExposureTables& daily, const QuarterCalendar& calendar,
                           const ExposureSources& sources, const std::array<int, 5>& QuarterDietFlag,
                           const std::array<int, 5>& QuarterResidentialFlag, bool calibrationPass,
                           QuarterCalibrationMaxima& calibration, const IterationIdentity& who,
                           plat::PrintWriter& out, plat::Ui& ui);

// The nine lines of a user's QuartMax.tmp record.
void WriteQuarterlyRecord(plat::PrintWriter& out, const IterationIdentity& who, const QuarterResults& q,
                          const QuarterCalendar& calendar);
// The record of a non-user: the user layout with the weights and zeros.
void WriteQuarterlyZeroRecord(plat::PrintWriter& out, const IterationIdentity& who);

}  // namespace tolv10
